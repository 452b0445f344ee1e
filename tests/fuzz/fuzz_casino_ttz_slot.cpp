// The Tui Tong Zi and slot machine receivers fed random bodies through the field dispatcher: byte 0 picks
// the table's settings or result of either game (3904, 3906, 3920, 3922) and byte 1 a clock step; the rest
// is the message, exactly as long as given (its size field kept within the bytes, as the receive layer
// guarantees), so a short one must be refused before a handler reads it. After each message the windows
// run a few frames and clicks; the chosen currency and the bet must stay within the table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/game_clock.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "sampledata/sample_ttz_slot.h"
#include "ui/s_text.h"

namespace {

constexpr uint16_t kTypes[4] = {3904, 3906, 3920, 3922};

void Check(bool b) {
    if (!b) {
        __builtin_trap();
    }
}

template <typename S> void CheckBet(const S& s, const int32_t* pnMin, const int32_t* pnMax) {
    Check(s.currency >= 0 && s.currency <= 2);
    if (pnMin[s.currency] <= pnMax[s.currency] && s.bet != 0) {
        Check(s.bet >= pnMin[s.currency] && s.bet <= pnMax[s.currency]);
    }
}

void Deliver(KXFieldScene& rScene, const uint8_t* pData, size_t uSize, uint16_t wType) {
    std::unique_ptr<uint8_t[]> p(new uint8_t[uSize]);
    std::memcpy(p.get(), pData, uSize);
    SetMsgType(p.get(), wType);
    if (GetMsgSize(p.get()) > uSize) {
        SetMsgU16(p.get(), 0, static_cast<uint16_t>(uSize));
    }
    rScene.OnPacketEvent(0, p.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static ObjectManager* s_pManager = new ObjectManager();
    (void)s_pManager;
    if (uSize < 2 + kMsgHeaderSize) {
        return 0;
    }
    const uint16_t wType = kTypes[pData[0] % 4];
    const uint32_t uStep = uint32_t(pData[1]) * 40;
    const size_t uBody = std::min<size_t>(uSize - 2, 0xFFFF);

    auto pScene = std::make_unique<KXFieldScene>();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene.get();
    TimerManager* pOldTimer = g_pTimerManager;
    g_pTimerManager = nullptr;
    g_nGameTime = 1000000;
    pScene->BuildTuiTongZiWindow();
    pScene->BuildSlotMachineWindow();
    // Both tables open with a spin in flight, so a result has something to stop.
    pScene->OnReceiveTuiTongZiOpen(sampledata::BuildTuiTongZiStateMessage({}).data());
    pScene->OnReceiveSlotMachineOpen(sampledata::BuildSlotMachineStateMessage({}).data());
    pScene->OnSlotMachineControl(61181);

    Deliver(*pScene, pData + 2, uBody, wType);
    for (int i = 0; i < 4; ++i) {
        g_nGameTime += uStep * uint32_t(i + 1);
        pScene->UpdateSlotMachineWindow(g_nGameTime);
        pScene->OnSlotMachineControl(61171 + i % 6);
        pScene->OnTuiTongZiControl(61121 + i % 6);
    }
    pScene->OnSlotMachineControl(61182);
    const TuiTongZiState& t = pScene->m_TuiTongZi;
    CheckBet(t, t.minBet, t.maxBet);
    const SlotMachineWindowState& s = pScene->m_SlotMachine;
    CheckBet(s, s.minBet, s.maxBet);
    for (SText* p : s.reelTexts) {
        Check(std::strlen(p->GetText()) < 32);
    }
    pScene.reset();
    g_pCurrentScene = pOld;
    g_pTimerManager = pOldTimer;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const char* szName, uint8_t byPick, uint8_t byStep, const std::vector<uint8_t>& vBody) {
        std::vector<uint8_t> v{byPick, byStep};
        v.insert(v.end(), vBody.begin(), vBody.end());
        sink.Add(szName, v);
    };
    sampledata::SampleTuiTongZiTable cashOnly;
    cashOnly.anOffered = {0, 1, 0};
    cashOnly.anMinBet = {0, 500, 0};
    cashOnly.anMaxBet = {0, 300, 0};
    Add("ttz_state", 0, 5, sampledata::BuildTuiTongZiStateMessage({}));
    Add("ttz_state_cash_inverted", 0, 5, sampledata::BuildTuiTongZiStateMessage(cashOnly));
    Add("ttz_win", 1, 5, sampledata::BuildTuiTongZiResultMessage({}));
    sampledata::SampleTuiTongZiRound odd;
    odd.anPlayerTiles = {10, -5};
    odd.anBankerTiles = {INT32_MIN, 9};
    odd.nCurrency = 3;
    odd.nOutcome = 0;
    odd.nNet = INT32_MIN;
    Add("ttz_odd_tiles", 1, 5, sampledata::BuildTuiTongZiResultMessage(odd));
    sampledata::SampleTuiTongZiRound error;
    error.nCode = 4;
    Add("ttz_error", 1, 5, sampledata::BuildTuiTongZiResultMessage(error));
    Add("slot_state", 2, 5, sampledata::BuildSlotMachineStateMessage({}));
    Add("slot_win", 3, 10, sampledata::BuildSlotMachineResultMessage({}));
    sampledata::SampleSlotMachineSpin nine;
    nine.anReels = {9, -1, 5};
    nine.nPayout = 0;
    Add("slot_symbol_9", 3, 10, sampledata::BuildSlotMachineResultMessage(nine));
    sampledata::SampleSlotMachineSpin eight;
    eight.nCode = 8;
    Add("slot_code_8", 3, 1, sampledata::BuildSlotMachineResultMessage(eight));
    std::vector<uint8_t> vShort = sampledata::BuildSlotMachineResultMessage({});
    vShort.resize(55);
    Add("slot_result_short", 3, 1, vShort);
}
