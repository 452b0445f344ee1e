// The mercenary list of the second doll generation as the valued pages read it: byte 0 picks the page (4 or
// 5), the synthesis tier, the material mode and the recycling option, bytes 1..5 the chosen slot, stack
// kind, main pick, look and ability (out-of-range values included); the rest is a MSG_MercenaryList body
// (made 2216 bytes) through the field's dispatcher to a built, shown window. Whatever the valued records,
// the out byte and the counts say, every pool stays within its size, the materials are stack dolls or valued
// slots in use of the tier that are neither the main nor the out doll, and a sent synthesis carries them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "mercenaries/valued_dolls.h"
#include "sampledata/sample_mercenaries.h"

namespace {

constexpr size_t kHeadBytes = 6;

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzValuedField {
    FuzzValuedField() {
        ResetState();
        field.pScene->BuildMercenaryWindow();
    }
    ~FuzzValuedField() { ResetState(); }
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

void CheckMaterials(int32_t nTier, int32_t nMain) {
    int32_t anMaterials[kValuedMaterials] = {};
    int32_t nValued = -1;
    const int32_t n = PickValuedMaterials(nTier, nMain, anMaterials, &nValued);
    if (n < 0 || n > kValuedMaterials || nValued < 0 || nValued > n) {
        __builtin_trap();
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t m = anMaterials[i];
        if (m >= 0 && m < kDollIndexCount) {
            if (GetDollTier(m) != nTier || GetDollCount(m) < 1) {
                __builtin_trap();
            }
            continue;
        }
        const ValuedDollRecord* p = GetValuedSlot(m - kValuedMainOffset);
        if (p == nullptr || p->m_byTier != nTier || m == nMain || m - kValuedMainOffset == GetValuedOutSlot()) {
            __builtin_trap();
        }
    }
}

void Deliver(FuzzValuedField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.field.pScene;
    if (uSize < kHeadBytes) {
        return;
    }
    rScene.OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart |
                                   kMercenaryFlagSecondGeneration);
    std::vector<uint8_t> vSettings(kMercenaryUpdate4088Bytes, 0);
    SetMsgU16(vSettings.data(), 0, kMercenaryUpdate4088Bytes);
    SetMsgType(vSettings.data(), MSG_MercenaryUpdate4088);
    SetMsgU32(vSettings.data(), 20, (pData[0] & 0x10) != 0 ? uint32_t(kMercenaryOptionRecycling) : 0u);
    if (rScene.OnPacketEvent(0, vSettings.data()) != 1) {
        __builtin_trap();
    }
    std::vector<uint8_t> v(pData + kHeadBytes, pData + std::min<size_t>(uSize, kHeadBytes + kMercenaryListBytes));
    v.resize(kMercenaryListBytes);
    SetMsgU16(v.data(), 0, kMercenaryListBytes);
    SetMsgType(v.data(), MSG_MercenaryList);
    SetMsgU32(v.data(), 24, 1);
    if (rScene.OnPacketEvent(0, v.data()) != 1) {
        __builtin_trap();
    }
    MercenaryWindowState& w = g_MercenaryWindow;
    w.m_nPage = 4 + (pData[0] & 1);
    w.m_nOverlayMode = 0;
    g_MercenarySynthesis.m_nTier = 1 + ((pData[0] >> 1) & 3);
    w.m_bMaterialMode = (pData[0] & 8) != 0;
    w.m_nChosenValuedSlot = int8_t(pData[1]);
    w.m_nChosenStackKind = int8_t(pData[2]);
    w.m_nValuedMainChoice = int8_t(pData[3]) < 0 ? int32_t(int8_t(pData[3])) : 970 + pData[3] % 100;
    w.m_nLookChoice = int32_t(pData[4] % 9) - 1;
    w.m_nAbilityChoice = int32_t(pData[5] % 9) - 1;
    w.m_nValuedListPage = pData[0] >> 5;
    w.m_nStackPage = pData[1] >> 4;
    RedrawMercenaryWindow();
    const MercenaryKit& k = g_MercenaryKit;
    if (k.m_nLabelsUsed > kMercenaryLabelPool || k.m_nButtonsUsed > kMercenaryButtonPool ||
        k.m_nClickAreasUsed > kMercenaryClickAreaPool || k.m_nPanelsUsed > kMercenaryPanelPool) {
        __builtin_trap();
    }
    // The list page is clamped where the Dolls page draws it; a "closed" reply (code 2) switches the parts
    // off, and then the window shows the closed notice and leaves the page as it was.
    const bool bDollPageDrawn = IsMercenaryWindowShown() && g_MercenaryState.m_bReceived &&
                                g_MercenaryFlags.m_bDollPart && g_MercenaryFlags.m_bSecondGeneration;
    if (CountValuedDolls() < 0 || CountValuedDolls() > kValuedDollSlots ||
        (w.m_nPage == 4 && bDollPageDrawn && w.m_nValuedListPage > 1)) {
        __builtin_trap();
    }
    for (int32_t s = 0; s < kValuedDollSlots; ++s) {
        if (const ValuedDollRecord* p = GetValuedSlot(s); p != nullptr && GetValuedDollPower(*p) < 0) {
            __builtin_trap();
        }
    }
    for (int32_t t = 0; t <= 6; ++t) {
        CheckMaterials(t, w.m_nValuedMainChoice);
        CheckMaterials(t, int32_t(pData[3] % 50));
    }
    SendValuedSynthesis();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzValuedField fuzz;
    for (std::span<const uint8_t> part : qelfuzz::SplitParts(pData, uSize)) {
        Deliver(fuzz, part.data(), part.size());
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const std::string& strName, std::vector<uint8_t> vHead, const MercenaryListMessage& m) {
        const sampledata::Bytes vList = sampledata::BuildMercenaryListMessage(m);
        vHead.insert(vHead.end(), vList.begin(), vList.end());
        sink.Add(strName, vHead);
    };
    MercenaryListMessage m = sampledata::SampleMercenaryList(0, 1);
    MercenaryBlock& b = m.m_block;
    for (int s = 0; s < 6; ++s) {
        ValuedDollRecord& r = b.m_aValuedDolls[s];
        r.m_byTier = uint8_t(1 + s % 5);
        r.m_byShiny = uint8_t(s == 4);
        for (int t = 0; t < 5; ++t) {
            r.m_abyLine[t] = uint8_t((s + t) % 6);
        }
        r.m_byPassives = s == 4 ? 0x21 : 0;
        for (int i = 0; i < 4; ++i) {
            r.m_abyPick[i] = uint8_t((s + i) % 6);
            r.m_abyPickRoll[i] = uint8_t(40 * s);
        }
        for (int i = 0; i < 6; ++i) {
            r.m_abyBaseRoll[i] = uint8_t(50 * i);
        }
    }
    b.m_byValuedDollOut = 2;
    b.m_awDollCounts[0] = 3;
    b.m_awDollCounts[11] = 2;
    // Doll page on the out doll; the Synthesis page of tier 2 with a valued main, in ability mode, look 1,
    // ability 3; the same in material mode with a stack main; recycling on.
    Add("doll_page", {0x10, 0xFF, 0xFF, 0xFF, 2, 4}, m);
    Add("doll_page_stack", {0x10, 0xFF, 11, 0xFF, 2, 4}, m);
    Add("synthesis_valued_main", {0x03, 0xFF, 0xFF, 31, 2, 4}, m);
    Add("synthesis_stack_main", {0x0B, 0xFF, 0xFF, 41, 2, 4}, m);
    // Every slot filled with odd tier bytes (0, 6, 255 empty), the out byte past the slots, the shiny bit at
    // tier 4, nibbles above 10 and lines past 5.
    MercenaryListMessage odd = m;
    for (int s = 0; s < kValuedDollSlots; ++s) {
        ValuedDollRecord& r = odd.m_block.m_aValuedDolls[s];
        r.m_byTier = uint8_t(s % 8 == 7 ? 255 : s % 7);
        r.m_byShiny = 0xFF;
        std::memset(r.m_abyLine, 0xFF, sizeof(r.m_abyLine));
        r.m_byPassives = 0xBF;
        std::memset(r.m_abyPick, 0xFF, sizeof(r.m_abyPick));
    }
    odd.m_block.m_byValuedDollOut = 255;
    odd.m_anRules[14] = 2147483647;
    for (uint16_t& w : odd.m_block.m_awDollCounts) {
        w = 65535;
    }
    Add("odd_doll_page", {0xF0, 59, 49, 0xFF, 8, 8}, odd);
    Add("odd_synthesis", {0xE7, 0x7F, 0x7F, 99, 0, 0}, odd);
}
