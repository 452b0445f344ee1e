// The mercenary list as chain synthesis, the overlays and the classic doll pages read it: byte 0 picks the
// screen (Dolls, Synthesis or Collection page, chain setup, chain progress, recycling, rename) and the second
// doll generation, byte 1 the chosen doll and the hovered collection cell, byte 2 the synthesis tier and main
// doll, byte 3 the chain's mode, try limit and the settings' interval; the rest is a MSG_MercenaryList body
// (made 2216 bytes). The list is kept, a chain is started and stepped, the same list answers it as a reply,
// the chain is stepped on past its waits, and the screen is drawn: the chain's counts stay within their
// ranges, the slots hold dolls of their tier, the recycle figures are not negative and every pool stays
// within its size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "mercenaries/chain_synthesis.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "sampledata/sample_mercenaries.h"

namespace {

constexpr size_t kHeadBytes = 4;
// Page and overlay mode of each screen.
constexpr int32_t kScreens[7][2] = {{4, 0}, {5, 0}, {6, 0}, {5, 1}, {5, 2}, {4, 3}, {0, 4}};

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzDollsField {
    FuzzDollsField() {
        ResetState();
        field.pScene->BuildMercenaryWindow();
    }
    ~FuzzDollsField() { ResetState(); }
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

void Trap(bool bFault) {
    if (bFault) {
        __builtin_trap();
    }
}

void CheckChain() {
    const ChainSynthesisState& c = g_ChainSynthesis;
    Trap(c.m_nLogCount < 0 || c.m_nLogCount > kChainLogCapacity || c.m_nTries < 0 || c.m_nSuccesses < 0 ||
         c.m_nSuccesses > c.m_nTries || c.m_nTooFastRetries < 0 || c.m_nTooFastRetries > kChainMaxTooFastRetries ||
         c.m_nExtraWaitMs < 0 || GetChainRequestInterval() < 41);
    Trap(c.m_bWaiting && !c.m_bRunning);
    Trap(!c.m_bRunning && c.m_nStopReason != 0 && (c.m_nStopReason < 4652 || c.m_nStopReason > 4662));
}

void CheckSlots() {
    for (int32_t n : g_MercenarySynthesis.m_anSlots) {
        Trap(n != -1 && (n < 0 || n >= kDollIndexCount || GetDollTier(n) != g_MercenarySynthesis.m_nTier));
    }
}

void Deliver(FuzzDollsField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.field.pScene;
    if (uSize < kHeadBytes) {
        return;
    }
    const bool bSecond = (pData[0] & 0x80) != 0;
    rScene.OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart |
                                   (bSecond ? kMercenaryFlagSecondGeneration : 0));
    std::vector<uint8_t> vSettings(kMercenaryUpdate4088Bytes, 0);
    SetMsgU16(vSettings.data(), 0, kMercenaryUpdate4088Bytes);
    SetMsgType(vSettings.data(), MSG_MercenaryUpdate4088);
    SetMsgU32(vSettings.data(), 20, kMercenaryOptionRecycling | kMercenaryOptionDollTalk);
    SetMsgU32(vSettings.data(), 76, uint32_t(int32_t(pData[3] >> 4) * 100 - 100));
    // Recycle gains and coins from the body's own bytes, so that their extremes are reached too.
    for (size_t o = 36; o < 124 && kHeadBytes + o + 4 <= uSize; o += 4) {
        if (o != 76) {
            std::memcpy(vSettings.data() + o, pData + kHeadBytes + o, 4);
        }
    }
    Trap(rScene.OnPacketEvent(0, vSettings.data()) != 1);
    std::vector<uint8_t> v(pData + kHeadBytes, pData + std::min<size_t>(uSize, kHeadBytes + kMercenaryListBytes));
    v.resize(kMercenaryListBytes);
    SetMsgU16(v.data(), 0, kMercenaryListBytes);
    SetMsgType(v.data(), MSG_MercenaryList);
    SetMsgU32(v.data(), 24, 1);
    // First as a plain state push, then as the reply to the chain's request.
    std::vector<uint8_t> vState = v;
    SetMsgU32(vState.data(), 12, 0);
    Trap(rScene.OnPacketEvent(0, vState.data()) != 1);

    g_nGameTime += 10000;
    g_MercenarySynthesis.m_nTier = 1 + (pData[2] & 3);
    ClearSynthesisSlots();
    g_MercenarySynthesis.m_anSlots[0] = int32_t(pData[2] >> 2) - 4;
    ValidateSynthesisSlots();
    StartChainSynthesis(pData[3] & 1, (pData[3] >> 1) & 7);
    StepChainSynthesis();
    CheckChain();
    g_nGameTime += 50;
    Trap(rScene.OnPacketEvent(0, v.data()) != 1);
    CheckChain();
    for (const uint32_t dwStep : {100u, 900u, 7000u}) {
        g_nGameTime += dwStep;
        StepChainSynthesis();
        CheckChain();
    }

    const int32_t(&screen)[2] = kScreens[(pData[0] & 0x7F) % 7];
    MercenaryWindowState& w = g_MercenaryWindow;
    w.m_nPage = screen[0];
    w.m_nOverlayMode = screen[1];
    w.m_nChosenDoll = int32_t(pData[1]) - 60;
    w.m_nRecycleDoll = int32_t(pData[1]) - 60;
    w.m_nRecycleAmount = int32_t(pData[1] & 15) - 2;
    w.m_nHoveredCollectionCell = int32_t(pData[1] >> 1) - 10;
    w.m_nCollectionPage = pData[1] & 1;
    w.m_nDollListScroll = pData[1] & 7;
    GetMercenaryWindowPanel()->SetVisible(1);
    RedrawMercenaryWindow();
    const MercenaryKit& k = g_MercenaryKit;
    Trap(k.m_nLabelsUsed > kMercenaryLabelPool || k.m_nButtonsUsed > kMercenaryButtonPool ||
         k.m_nClickAreasUsed > kMercenaryClickAreaPool || k.m_nPanelsUsed > kMercenaryPanelPool);
    const RecycleInfo r = GetRecycleInfo();
    Trap(r.m_nMost < 0 || r.m_nCoinsNow < 0 || (r.m_byShiny != 0 && r.m_nMost != 0));
    AutoFillSynthesisMaterials();
    CheckSlots();
    Trap(std::memchr(w.m_szNotice, 0, kMercenaryNoticeBytes) == nullptr);
    StopChainSynthesis(4652);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzDollsField fuzz;
    for (std::span<const uint8_t> part : qelfuzz::SplitParts(pData, uSize)) {
        Deliver(fuzz, part.data(), part.size());
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    // Tier 1 kinds 0..3 and tier 4 kinds 30..32 owned, rules for every tier, chain cap 30.
    auto Dolls = [](int32_t nCode, int32_t nDetail, int32_t nFlags) {
        MercenaryListMessage m = sampledata::SampleMercenaryList(nCode, 1);
        for (int t = 1; t <= 4; ++t) {
            m.m_anRules[t] = 50;
            m.m_anRules[4 + t] = 0;
            m.m_anRules[8 + t] = 5;
        }
        m.m_anRules[13] = 25;
        m.m_anRules[16] = 30;
        m.m_block.m_awDollCounts[0] = 4;
        m.m_block.m_awDollCounts[1] = 3;
        m.m_block.m_awDollCounts[2] = 3;
        m.m_block.m_awDollCounts[30] = 4;
        m.m_block.m_awDollCounts[31] = 3;
        m.m_block.m_awDollCounts[32] = 3;
        m.m_block.m_abySeenBits[0] = 0xFF;
        m.m_nResultDetail = nDetail;
        m.m_nResultFlags = nFlags;
        return m;
    };
    auto Add = [&](const std::string& strName, uint8_t byScreen, uint8_t byChosen, uint8_t byTierMain, uint8_t byChain,
                   const MercenaryListMessage& m) {
        std::vector<uint8_t> v{byScreen, byChosen, byTierMain, byChain};
        const sampledata::Bytes vList = sampledata::BuildMercenaryListMessage(m);
        v.insert(v.end(), vList.begin(), vList.end());
        sink.Add(strName, v);
    };
    // Tier 1 with main 0 (byte 2 = 4 << 2), tier 4 with main 30 (byte 2 = 3 | 34 << 2).
    const uint8_t byTier1 = 4 << 2;
    const uint8_t byTier4 = uint8_t(3 | (34 << 2));
    for (uint8_t byScreen = 0; byScreen < 7; ++byScreen) {
        Add("screen" + std::to_string(byScreen), byScreen, 72, byTier1, 0x2B, Dolls(16, 0, 0));
        Add("valued_screen" + std::to_string(byScreen), uint8_t(byScreen | 0x80), 61, byTier1, 0x2B, Dolls(16, 0, 0));
    }
    Add("success", 4, 60, byTier1, 0x20, Dolls(15, 10, 1));
    Add("tier5", 4, 100, byTier4, 0x21, Dolls(15, 40, 0));
    Add("shiny", 4, 200, byTier4, 0x2B, Dolls(15, 40, 2));
    Add("too_fast", 4, 60, byTier1, 0x1B, Dolls(28, 500, 0));
    Add("too_fast_far", 4, 60, byTier1, 0x1B, Dolls(28, 0x7FFFFFFF, 0));
    Add("no_gold", 4, 60, byTier1, 0x01, Dolls(10, 0, 0));
    Add("no_materials", 3, 60, byTier1, 0x01, Dolls(12, 0, 0));
    Add("code_far", 4, 60, byTier1, 0xF1, Dolls(int32_t(0x80000000), -1, -1));
    Add("collection_hover", 2, 99, byTier1, 0, Dolls(0, 0, 0));
    Add("recycle_tier5", 5, 100, byTier1, 0, Dolls(1, 0, 0));
    Add("empty_list", 0, 0xFF, 0xFF, 0xFF, MercenaryListMessage{});
}
