// The horse race and roulette receivers fed random bodies through the field dispatcher: byte 0 picks the
// race state or the roulette table's settings or result (3962, 3944, 3946) and byte 1 a clock step; the
// rest is the message, exactly as long as given (its size field kept within the bytes, as the receive
// layer guarantees), so a short one must be refused before a handler reads it. After each message the
// windows run a few frames and clicks; the currencies, the horses' places and the history must stay sound.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "casino/horse_race.h"
#include "casino/roulette_state.h"
#include "core/game_clock.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "sampledata/sample_horse_roulette.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

constexpr uint16_t kTypes[3] = {3962, 3944, 3946};

void Check(bool b) {
    if (!b) {
        __builtin_trap();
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
    const uint16_t wType = kTypes[pData[0] % 3];
    const uint32_t uStep = uint32_t(pData[1]) * 90;
    const size_t uBody = std::min<size_t>(uSize - 2, 0xFFFF);

    auto pScene = std::make_unique<KXFieldScene>();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene.get();
    TimerManager* pOldTimer = g_pTimerManager;
    g_pTimerManager = nullptr;
    g_nGameTime = 1000000;
    ResetHorseRaceWindowState();
    pScene->BuildHorseRaceWindow();
    pScene->BuildRouletteWindow();
    // Both tables open, a race running and a spin in flight, so every message has something to change.
    sampledata::SampleHorseRace race;
    race.nPhase = 2;
    pScene->OnReceiveHorseRaceState(sampledata::BuildHorseRaceStateMessage(race).data());
    pScene->OnReceiveRouletteOpen(sampledata::BuildRouletteStateMessage({}).data());
    pScene->OnRouletteControl(61474 + 17);
    pScene->OnRouletteControl(61470);

    Deliver(*pScene, pData + 2, uBody, wType);
    for (int i = 0; i < 5; ++i) {
        g_nGameTime += uStep * uint32_t(i + 1);
        pScene->UpdateHorseRaceWindow(g_nGameTime);
        pScene->UpdateRouletteWindow(g_nGameTime);
        pScene->OnHorseRaceControl(61711 + i * 3);
        pScene->OnRouletteControl(61461 + i * 3);
        // A spot click adds the chip the kept minimum and maximum allow.
        pScene->OnRouletteControl(61474 + (i * 11) % 46);
    }
    pScene->OnRouletteControl(61472);

    const HorseRaceWindowState& h = g_HorseRaceWindowState;
    Check(h.currency >= 0 && h.currency <= 2);
    const float fRender = GetRenderWidth() / 1024.0f;
    for (SPanel* p : h.horses) {
        Check(p->m_fX >= 26.0f * fRender - 0.5f && p->m_fX <= 502.0f * fRender + 0.5f);
    }
    const RouletteWindowState& r = pScene->m_RouletteWindowState;
    Check(r.currency >= 0 && r.currency <= 2);
    Check(r.historyCount >= 0 && r.historyCount <= kRouletteHistorySize);
    for (int i = 0; i < r.historyCount; ++i) {
        Check(r.history[i] >= 0 && r.history[i] <= 36);
    }
    Check(std::strlen(r.infoTexts[2]->GetText()) <= 76);
    pScene.reset();
    ResetHorseRaceWindowState();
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
    sampledata::SampleHorseRace betting;
    Add("horse_betting", 0, 12, sampledata::BuildHorseRaceStateMessage(betting));
    sampledata::SampleHorseRace finished;
    finished.nPhase = 3;
    finished.anGoldStake = {300, 0, 200, 0, 0, 0};
    finished.anPayout = {1900, 0, 0};
    Add("horse_finished", 0, 12, sampledata::BuildHorseRaceStateMessage(finished));
    sampledata::SampleHorseRace odd;
    odd.nPhase = 2;
    odd.nDuration = 0;
    odd.nMsRun = INT32_MIN;
    odd.anFinishOrder = {9, -1, INT32_MAX, 0, 0, 0};
    odd.anLastWinners = {7, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    odd.anEnabled = {0, 0, 0};
    Add("horse_odd_indices", 0, 255, sampledata::BuildHorseRaceStateMessage(odd));
    sampledata::SampleHorseRace error;
    error.nResultCode = 10;
    error.nOpen = 0;
    Add("horse_error", 0, 3, sampledata::BuildHorseRaceStateMessage(error));
    std::vector<uint8_t> vShort = sampledata::BuildHorseRaceStateMessage(betting);
    vShort.resize(359);
    Add("horse_state_short", 0, 3, vShort);
    Add("roulette_state", 1, 5, sampledata::BuildRouletteStateMessage({}));
    // The state at its size with every word at INT32_MAX: the odds' product passes 64 bits.
    std::vector<uint8_t> vMax = sampledata::BuildHorseRaceStateMessage(betting);
    for (size_t u = kMsgHeaderSize; u + 4 <= vMax.size(); u += 4) {
        SetMsgU32(vMax.data(), u, 0x7FFFFFFFu);
    }
    Add("horse_every_word_max", 0, 12, vMax);
    sampledata::SampleRouletteTable negative;
    negative.anMinPerSpot = {INT32_MIN, -1, 0};
    negative.anMaxPerRound = {INT32_MAX, 2000, 0};
    Add("roulette_state_negative_minimum", 1, 5, sampledata::BuildRouletteStateMessage(negative));
    sampledata::SampleRouletteTable noDozens;
    noDozens.anPays = {200, 0, 3600};
    noDozens.anMaxPerRound = {50, 0, 0};
    Add("roulette_state_no_dozens", 1, 5, sampledata::BuildRouletteStateMessage(noDozens));
    Add("roulette_result_17", 2, 200, sampledata::BuildRouletteResultMessage({}));
    sampledata::SampleRouletteRound zero;
    zero.nNumber = 0;
    zero.nPaid = 0;
    Add("roulette_result_0", 2, 200, sampledata::BuildRouletteResultMessage(zero));
    sampledata::SampleRouletteRound wild;
    wild.nNumber = 37;
    Add("roulette_result_37", 2, 70, sampledata::BuildRouletteResultMessage(wild));
    sampledata::SampleRouletteRound eight;
    eight.nCode = 8;
    Add("roulette_code_8", 2, 1, sampledata::BuildRouletteResultMessage(eight));
    std::vector<uint8_t> vShortResult = sampledata::BuildRouletteResultMessage({});
    vShortResult.resize(43);
    Add("roulette_result_short", 2, 1, vShortResult);
    std::vector<uint8_t> vShortState = sampledata::BuildRouletteStateMessage({});
    vShortState.resize(75);
    Add("roulette_state_short", 1, 1, vShortState);
}
