// The Sic Bo and prize machine receivers fed random bodies through the field scene: byte 0 picks the
// message (3941, 3943, 4026, 4028, 4043) and byte 1 a clock step; the rest is the message, exactly as long
// as given (its size field kept within the bytes, as the receive layer guarantees), so a short one must be
// refused before a handler reads it. After each message both windows run frames and clicks; the Sic Bo
// currency and amount must stay within the table and the prize machine's counters within their ranges.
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
#include "sampledata/sample_sic_bo_gacha.h"
#include "ui/s_text.h"

namespace {

constexpr uint16_t kTypes[5] = {3941, 3943, 4026, 4028, 4043};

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
    const uint16_t wType = kTypes[pData[0] % 5];
    const uint32_t uStep = uint32_t(pData[1]) * 40;
    const size_t uBody = std::min<size_t>(uSize - 2, 0xFFFF);

    auto pScene = std::make_unique<KXFieldScene>();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene.get();
    TimerManager* pOldTimer = g_pTimerManager;
    g_pTimerManager = nullptr;
    g_nGameTime = 1000000;
    pScene->BuildSicBoWindow();
    pScene->BuildGachaWindow();
    // Both windows open with a play in flight, so a result has something to end.
    pScene->OnReceiveSicBoOpen(sampledata::BuildSicBoStateMessage({}).data());
    pScene->OnSicBoControl(61420);
    pScene->OnReceiveGachaInfo(sampledata::BuildGachaStateMessage({}).data());
    pScene->OnGachaControl(62253);

    Deliver(*pScene, pData + 2, uBody, wType);
    for (int i = 0; i < 6; ++i) {
        g_nGameTime += uStep * uint32_t(i + 1);
        pScene->UpdateSicBoWindow(g_nGameTime);
        pScene->UpdateGachaWindow(g_nGameTime);
        pScene->OnSicBoControl(61414 + i % 6);
        pScene->OnSicBoControl(61422 + (i * 7) % 29);
        pScene->OnGachaControl(i % 2 == 0 ? 62253 : 62390);
    }
    pScene->OnSicBoControl(61421);
    const SicBoWindowState& s = pScene->m_SicBoWindowState;
    Check(s.currency >= 0 && s.currency <= 2);
    if (s.minBet[s.currency] <= s.maxBet[s.currency]) {
        Check(s.betAmount >= s.minBet[s.currency] && s.betAmount <= s.maxBet[s.currency]);
    }
    Check(s.betKind >= 0 && s.betKind <= 5);
    for (SText* p : s.diceLabels) {
        Check(std::strlen(p->GetText()) < 16);
    }
    const GachaWindowState& g = pScene->m_Gacha;
    Check(g.state.m_nPrizeCount >= 0 && g.state.m_nPrizeCount <= 30);
    Check(g.state.m_szName[31] == '\0');
    Check(g.animStep >= 0 && g.animStep <= 36);
    pScene->CloseGachaWindow();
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
    Add("sicbo_state", 0, 5, sampledata::BuildSicBoStateMessage({}));
    sampledata::SampleSicBoTable unpaid;
    unpaid.anPays.fill(0);
    unpaid.anEnabled = {0, 0, 1};
    unpaid.anMinBet = {0, 0, 900};
    unpaid.anMaxBet = {0, 0, 100};
    Add("sicbo_state_unpaid_inverted", 0, 5, sampledata::BuildSicBoStateMessage(unpaid));
    Add("sicbo_triple", 1, 30, sampledata::BuildSicBoResultMessage({}));
    sampledata::SampleSicBoRoll odd;
    odd.anDice = {0, 7, INT32_MIN};
    odd.nPaid = INT32_MAX;
    odd.nStake = INT32_MIN;
    odd.nCurrency = 9;
    Add("sicbo_odd_dice", 1, 30, sampledata::BuildSicBoResultMessage(odd));
    sampledata::SampleSicBoRoll error;
    error.nCode = 8;
    Add("sicbo_code_8", 1, 1, sampledata::BuildSicBoResultMessage(error));
    std::vector<uint8_t> vShort = sampledata::BuildSicBoStateMessage({});
    vShort.resize(207);
    Add("sicbo_state_short", 0, 1, vShort);
    Add("gacha_state", 2, 5, sampledata::BuildGachaStateMessage({}));
    sampledata::SampleGachaMachine wide;
    wide.nPrizeCount = 31;
    wide.nMultiPlays = 11;
    wide.strName = std::string(40, 'N');
    wide.nKind = 1;
    Add("gacha_state_31_prizes", 2, 5, sampledata::BuildGachaStateMessage(wide));
    Add("gacha_single", 3, 10, sampledata::BuildGachaResultMessage({}));
    sampledata::SampleGachaPlay index30;
    index30.nPrizeIndex = 30;
    Add("gacha_single_index_30", 3, 10, sampledata::BuildGachaResultMessage(index30));
    sampledata::SampleGachaPlay refusal;
    refusal.nResult = -10;
    Add("gacha_single_refusal_10", 3, 10, sampledata::BuildGachaResultMessage(refusal));
    Add("gacha_multi_12", 4, 10, sampledata::BuildGachaMultiResultMessage({}));
    std::vector<uint8_t> vLong = sampledata::BuildGachaResultMessage({});
    vLong.resize(81);
    Add("gacha_single_81", 3, 1, vLong);
}
