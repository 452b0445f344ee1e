// The mercenary challenge driven by a run of steps on a built companion window: each step of 96 bytes is a
// clock step and an action byte (a window button, a command, or a list reply with a result code), then a
// MSG_MercenaryUpdate4090 body through the field's dispatcher. After every step the room and result windows
// and the Challenge page are brought up to date, and the machine keeps its own bounds: the choice within the
// six mercenaries and the maximum, the request queue within 8, the room window shown only in a room kind.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_challenge.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "sampledata/sample_mercenaries.h"
#include "ui/s_control_container.h"

namespace {

constexpr size_t kStepBytes = 4 + kMercenaryUpdate4090Bytes;
constexpr int kMostSteps = 64;

// Made anew for every input on a fresh state, so that a finding replays alone (one input holds the
// whole run of steps).
struct FuzzChallengeField {
    FuzzChallengeField() {
        ResetState();
        field.pScene->BuildMercenaryWindow();
    }
    ~FuzzChallengeField() { ResetState(); }
    static void ResetState() {
        ResetMercenaryKit();
        g_MercenaryWindowControls.Reset();
        ResetMercenaryStores();
        ResetMercenaryChallenge();
        ResetChainSynthesis();
    }
    qelfuzz::QuietManager manager;
    qelfuzz::FuzzFieldScene field;
};

// Both parts on, the challenge open, the sample list kept and the window shown on the Challenge page.
void Open(KXFieldScene& rScene) {
    ResetMercenaryChallenge();
    rScene.OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart);
    const sampledata::Bytes vSettings = sampledata::BuildMercenarySettingsMessage(kMercenaryOptionChallenge, 500);
    rScene.OnReceiveMercenaryUpdate4088(vSettings.data());
    const MercenaryListMessage list = sampledata::SampleMercenaryList(1, 1);
    std::memcpy(&g_MercenaryState.m_Message, &list, sizeof(list));
    g_MercenaryState.m_bReceived = true;
    g_MercenaryState.m_dwReceiptMs = GetGameClockMs();
    if (SFlatWindow* pWindow = GetMercenaryWindowPanel()) {
        pWindow->SetVisible(1);
    }
    g_MercenaryWindow.m_nPage = 7;
}

void Act(KXFieldScene& rScene, uint8_t byAction, uint8_t byValue) {
    switch (byAction % 8) {
    case 0:
        rScene.OnMercenaryControl(kChallengeRoomWindowId + 1 + byValue % 5);
        break;
    case 1:
    case 2:
    case 3:
        RunMercenaryCommand(rScene, MercenaryCommand{48 + byAction % 8 - 1, int32_t(int8_t(byValue)), 0});
        break;
    case 4: {
        MercenaryListMessage reply = g_MercenaryState.m_Message;
        reply.m_nResultCode = int32_t(int8_t(byValue));
        reply.m_nResultDetail = byValue >> 4;
        static constexpr int32_t kActions[] = {0, 22, 23, 24};
        g_nMercenaryLastAction = kActions[byValue & 3];
        OnChallengeReply(reinterpret_cast<const uint8_t*>(&reply));
        break;
    }
    case 5:
        g_MercenaryWindow.m_nPage = byValue % 8;
        break;
    default:
        break;
    }
}

void CheckBounds() {
    const ChallengeState& c = g_ChallengeState;
    if (c.m_nRequestCount < 0 || c.m_nRequestCount > kChallengeRequestQueue || c.m_nChosenLevel < 0 ||
        c.m_nChosenLevel > 2) {
        __builtin_trap();
    }
    SControlContainer* pContainer = g_MercenaryWindowControls.m_pScene->m_pControlContainer.get();
    SControl* pRoom = pContainer->FindControl(kChallengeRoomWindowId);
    const int32_t nKind = c.m_RoomState.m_nKind;
    if (pRoom == nullptr || (pRoom->IsVisible() != 0 && (!c.m_bInRoom || nKind < 1 || nKind > 3))) {
        __builtin_trap();
    }
}

void Deliver(FuzzChallengeField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.field.pScene;
    Open(rScene);
    for (int nStep = 0; nStep < kMostSteps && uSize >= kStepBytes; ++nStep, pData += kStepBytes, uSize -= kStepBytes) {
        // Up to 25.5 s a step, so the room and the requests age in a few steps.
        g_nGameTime += uint32_t(pData[0]) * 100u + pData[1];
        Act(rScene, pData[2], pData[3]);
        std::vector<uint8_t> v(pData + 4, pData + kStepBytes);
        SetMsgU16(v.data(), 0, kMercenaryUpdate4090Bytes);
        SetMsgType(v.data(), MSG_MercenaryUpdate4090);
        if (rScene.OnPacketEvent(0, v.data()) != 1) {
            __builtin_trap();
        }
        rScene.UpdateMercenaryWindow(g_nGameTime);
        const int32_t nMax = GetMaxChallengeMercenaries();
        BeginMercenaryUiFrame();
        DrawMercenaryChallengePage();
        HideUnusedPoolControls();
        const int32_t nBits = g_ChallengeState.m_nChosenBits;
        if ((nBits & ~0x3F) != 0 || CountBits(uint32_t(nBits)) > nMax || nMax < 1 || nMax > 6) {
            __builtin_trap();
        }
        CheckBounds();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzChallengeField fuzz;
    Deliver(fuzz, pData, uSize);
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Step = [](std::vector<uint8_t>& v, uint8_t byTenths, uint8_t byAction, uint8_t byValue,
                   const sampledata::Bytes& vMessage) {
        v.insert(v.end(), {byTenths, 0, byAction, byValue});
        v.insert(v.end(), vMessage.begin(), vMessage.end());
    };
    auto Message = [](int32_t nSubCode, int32_t nKind, int32_t nLevel,
                      std::initializer_list<std::pair<size_t, int32_t>> fields) {
        sampledata::Bytes v = sampledata::BuildMercenaryChallengeMessage(nSubCode, nKind);
        SetMsgU32(v.data(), 20, uint32_t(nLevel));
        for (const auto& [uOffset, nValue] : fields) {
            SetMsgU32(v.data(), uOffset, uint32_t(nValue));
        }
        return v;
    };
    // The information road, the start, the waves with a boss at 40 %, and the result.
    std::vector<uint8_t> vRun;
    for (int32_t nLevel = 0; nLevel < 3; ++nLevel) {
        Step(vRun, 1, 7, 0, Message(1, 0, nLevel, {{28, 5}, {36, 20 + nLevel}, {40, 600}}));
    }
    Step(vRun, 3, 4, 3, Message(1, 0, 1, {{28, 5}, {36, 21}, {40, 600}}));
    Step(vRun, 1, 3, 0, Message(1, 1, 1, {{40, 600}, {64, 0x03}}));
    Step(vRun, 10, 7, 0, Message(1, 2, 1, {{24, 1}, {28, 5}, {36, 8}, {40, 590}, {64, 0x03}}));
    Step(vRun, 10, 0, 0, Message(1, 2, 1, {{24, 5}, {28, 5}, {32, 3}, {36, 8}, {40, 300}, {64, 0x03}, {68, 40}}));
    Step(vRun, 10, 0, 1, Message(1, 3, 1, {{24, 5}, {28, 5}, {40, 290}, {44, 5}, {64, 0x03}}));
    Step(vRun, 10, 7, 0, Message(1, 4, 1, {{48, 1}, {52, 1500}, {56, 700}, {60, 30}, {72, 10}}));
    Step(vRun, 50, 0, 4, Message(1, 0, -1, {}));
    sink.Add("challenge_run", vRun);

    std::vector<uint8_t> vHostile;
    Step(vHostile, 0, 7, 0, Message(2, 7, 5, {}));
    Step(vHostile, 0, 7, 0, Message(1, 7, 5, {}));
    Step(vHostile, 0, 7, 0,
         Message(1, 2, 5,
                 {{24, INT32_MIN}, {32, INT32_MIN}, {40, INT32_MIN}, {44, INT32_MIN}, {64, -1}, {68, INT32_MAX}}));
    Step(vHostile, 0, 0, 0, Message(1, 3, -7, {{40, INT32_MAX}, {44, INT32_MIN}, {64, -1}}));
    Step(vHostile, 255, 7, 0,
         Message(1, 4, 9, {{48, 9}, {52, INT32_MAX}, {56, INT32_MIN}, {60, INT32_MIN}, {72, INT32_MIN}}));
    sink.Add("challenge_hostile", vHostile);

    std::vector<uint8_t> vRequests;
    for (uint8_t i = 0; i < 12; ++i) {
        Step(vRequests, uint8_t(i % 3), uint8_t(1 + i % 3), i, Message(1, 0, i % 3, {{28, 5}, {36, 9}, {40, 61}}));
        Step(vRequests, 0, 4, uint8_t(3 | (i << 4)), Message(0, 0, 0, {}));
    }
    sink.Add("challenge_requests", vRequests);
}
