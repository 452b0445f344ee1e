// The mercenary list as the pages read it: byte 0 picks the page (0..3) and the last action the list is
// taken to answer, bytes 1..4 the option bits of the rule values, the rest is a MSG_MercenaryList body
// (made 2216 bytes). The list goes through the field's dispatcher to a built, shown companion window;
// a daily quest table may follow the list's bytes; then the page, the out plates and the reply notice are
// drawn from whatever was kept and the window runs its frames: every pool stays
// within its size, the notice is a terminated text within its bytes and no plate shows a mercenary outside
// the six.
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
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_list.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "sampledata/sample_mercenaries.h"
#include "ui/s_control_container.h"

namespace {

constexpr size_t kHeadBytes = 5;
// The requests whose replies have rows of their own, and one without.
constexpr int32_t kLastActions[] = {0, 2, 14, 17, 18, 21, 26, 32, 33, 36};
constexpr size_t kLastActionCount = sizeof(kLastActions) / sizeof(kLastActions[0]);

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzPagesField {
    FuzzPagesField() {
        ResetState();
        field.pScene->BuildMercenaryWindow();
        field.pScene->OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart);
    }
    ~FuzzPagesField() { ResetState(); }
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

void Deliver(FuzzPagesField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.field.pScene;
    if (uSize < kHeadBytes) {
        return;
    }
    // A "closed" reply of an earlier input switched the parts off.
    rScene.OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart);
    std::vector<uint8_t> vSettings(kMercenaryUpdate4088Bytes, 0);
    SetMsgU16(vSettings.data(), 0, kMercenaryUpdate4088Bytes);
    SetMsgType(vSettings.data(), MSG_MercenaryUpdate4088);
    std::memcpy(vSettings.data() + 20, pData + 1, 4);
    // The price rules come from the body's own bytes, so that their extremes are reached too.
    for (size_t o = 140; o < 156 && kHeadBytes + o < uSize; o += 4) {
        std::memcpy(vSettings.data() + o, pData + kHeadBytes + o, std::min<size_t>(4, uSize - kHeadBytes - o));
    }
    if (rScene.OnPacketEvent(0, vSettings.data()) != 1) {
        __builtin_trap();
    }
    std::vector<uint8_t> v(pData + kHeadBytes, pData + std::min<size_t>(uSize, kHeadBytes + kMercenaryListBytes));
    v.resize(kMercenaryListBytes);
    SetMsgU16(v.data(), 0, kMercenaryListBytes);
    SetMsgType(v.data(), MSG_MercenaryList);
    SetMsgU32(v.data(), 24, 1); // the open flag: the window shows
    g_nMercenaryLastAction = kLastActions[(pData[0] >> 2) % kLastActionCount];
    if (rScene.OnPacketEvent(0, v.data()) != 1) {
        __builtin_trap();
    }
    // The daily quest table from the bytes after the list (or the list's own when the input ends there).
    std::vector<uint8_t> vQuests(kMercenaryUpdate4086Bytes, 0);
    const size_t uQuestsFrom = std::min(uSize, kHeadBytes + kMercenaryListBytes);
    std::memcpy(vQuests.data(), pData + uQuestsFrom, std::min<size_t>(uSize - uQuestsFrom, kMercenaryUpdate4086Bytes));
    SetMsgU16(vQuests.data(), 0, kMercenaryUpdate4086Bytes);
    SetMsgType(vQuests.data(), MSG_MercenaryUpdate4086);
    if (uQuestsFrom < uSize && rScene.OnPacketEvent(0, vQuests.data()) != 1) {
        __builtin_trap();
    }
    g_MercenaryWindow.m_nPage = pData[0] & 3;
    g_MercenaryWindow.m_nSelectedMercenary = (pData[0] >> 2) % kMercenaryCount;
    g_MercenaryWindow.m_nChosenGearSlot = int32_t(pData[0] >> 5) - 1;
    RedrawMercenaryWindow();
    RefreshOutPlates();
    // The frames after the messages: values the list left are read again on every redraw, with the clock
    // past 2^31 as the server may send it.
    for (uint32_t uNow : {0x7FFFFF00u, 0x80000000u, 0x80000400u}) {
        rScene.UpdateMercenaryWindow(uNow);
    }
    const MercenaryKit& k = g_MercenaryKit;
    if (k.m_nLabelsUsed > kMercenaryLabelPool || k.m_nButtonsUsed > kMercenaryButtonPool ||
        k.m_nClickAreasUsed > kMercenaryClickAreaPool || k.m_nPanelsUsed > kMercenaryPanelPool) {
        __builtin_trap();
    }
    if (std::memchr(g_MercenaryWindow.m_szNotice, 0, kMercenaryNoticeBytes) == nullptr) {
        __builtin_trap();
    }
    // A rule of 0 or more is the price as given; a price per level is capped at 2,000,000,000.
    const int32_t nMercenary = g_MercenaryWindow.m_nSelectedMercenary;
    const int32_t nRule = g_MercenarySettings.m_anBuyOutRule[nMercenary < 3 ? 0 : 1];
    const int64_t nPrice = GetBuyOutPrice(nMercenary);
    if (nRule >= 0 ? nPrice != nRule : (nPrice < 1 || nPrice > 2000000000)) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzPagesField fuzz;
    for (std::span<const uint8_t> part : qelfuzz::SplitParts(pData, uSize)) {
        Deliver(fuzz, part.data(), part.size());
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const std::string& strName, uint8_t byPick, uint32_t dwOptions, const MercenaryListMessage& m) {
        std::vector<uint8_t> v{byPick};
        for (int i = 0; i < 4; ++i) {
            v.push_back(uint8_t(dwOptions >> (8 * i)));
        }
        const sampledata::Bytes vList = sampledata::BuildMercenaryListMessage(m);
        v.insert(v.end(), vList.begin(), vList.end());
        sink.Add(strName, v);
    };
    const uint32_t dwAll = 0x3939;
    for (uint8_t byPage = 0; byPage < 4; ++byPage) {
        Add("page" + std::to_string(byPage), byPage, dwAll, sampledata::SampleMercenaryList(0, 1));
    }
    // The reply rows: (code, detail, flags) against the last action the pick selects.
    struct Reply {
        const char* szName;
        uint8_t byPick;
        int32_t nCode;
        int32_t nDetail;
        int32_t nFlags;
    };
    for (const Reply& r : {Reply{"gear_refused", 7 << 2, 32, 7, 0}, Reply{"dismissed_far", 8 << 2, 33, -9, 0},
                           Reply{"shiny_guaranteed", 0, 15, 49, 3}, Reply{"synthesis_failed", 0, 16, -1, 1},
                           Reply{"recycled", 2 << 2, 1, 12, 3}, Reply{"talk_line", 3 << 2, 1, 13, 0},
                           Reply{"talk_past_lines", 3 << 2, 1, 14, 0}, Reply{"rename_refused", 4 << 2, 24, 5, 0},
                           Reply{"fallen_text", 1 << 2, 4, 75, 0}, Reply{"code_far", 0, 0x7FFFFFFF, 0, 0}}) {
        MercenaryListMessage m = sampledata::SampleMercenaryList(r.nCode, 1);
        m.m_nResultDetail = r.nDetail;
        m.m_nResultFlags = r.nFlags;
        Add("reply_" + std::string(r.szName), r.byPick, dwAll, m);
    }
    // Out slots naming mercenaries past the six, health past both ends, the largest level and experience.
    MercenaryListMessage odd = sampledata::SampleMercenaryList(0, 1);
    odd.m_aOutSlots[0] = {1, 9, 1000, {}};
    odd.m_aOutSlots[1] = {1, -1, -50, {}};
    odd.m_aOutSlots[2] = {-1, 5, 50, {}};
    odd.m_block.m_aEntries[5] = {1, 3, 65535, {9, 9, 9, 9}, 0xFFFFFFFFu, -1, -1};
    odd.m_block.m_awQuestProgress[0] = 65535;
    odd.m_block.m_abyQuestClaimed[1] = 255;
    odd.m_block.m_abyBoughtToday[0] = 255;
    odd.m_block.m_aGear[5][0].m_nItemCode = -1;
    odd.m_block.m_aGear[5][1].m_nItemCode = 32767;
    for (uint8_t byPage = 0; byPage < 4; ++byPage) {
        Add("odd_page" + std::to_string(byPage), uint8_t(byPage | (5 << 2)), 0xFFFFFFFFu, odd);
    }
    Add("empty_list_top_pick", 0xFF, 0xFFFFFFFFu, MercenaryListMessage{});
    // The server's words at their limits: a shiny result of the largest detail, pity limits of INT32_MAX, and
    // a quest table of extreme targets and coins after the list (the Quests page is page 2).
    MercenaryListMessage limits = sampledata::SampleMercenaryList(15, 1);
    limits.m_nResultDetail = 0x7FFFFFFF;
    limits.m_nResultFlags = 2;
    for (int32_t t = 9; t <= 12; ++t) {
        limits.m_anRules[t] = 0x7FFFFFFF;
    }
    limits.m_anRules[16] = 0x7FFFFFFF;
    Add("reply_shiny_largest_detail", 0, dwAll, limits);
    std::vector<uint8_t> vQuestPage{2, 0x39, 0x39, 0, 0};
    const sampledata::Bytes vList = sampledata::BuildMercenaryListMessage(sampledata::SampleMercenaryList(0, 1));
    vQuestPage.insert(vQuestPage.end(), vList.begin(), vList.end());
    std::vector<uint8_t> vQuests(kMercenaryUpdate4086Bytes, 0);
    for (size_t o = 28; o + 12 <= vQuests.size(); o += 12) {
        const uint32_t aWords[3] = {o % 36 == 28 ? 0x80000000u : 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu};
        std::memcpy(vQuests.data() + o, aWords, sizeof(aWords));
    }
    vQuestPage.insert(vQuestPage.end(), vQuests.begin(), vQuests.end());
    sink.Add("quests_at_the_limits", vQuestPage);
}
