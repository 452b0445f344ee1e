// The world boss status (4009), reward list (4083) and events (4008) fed through the field's dispatcher to
// a built world boss window: byte 0 picks the type, byte 1 whether the size field is the type's size, one
// less, one more or the input's own; the rest is the body. After each message the window's Ranking and
// Rewards tabs are refilled (bit 6 of byte 1 picks the tab), a row's tooltip is shown and a frame runs with the
// characters' lifts read. The dispatcher never writes into the message; the kept row and entry counts stay in their
// tables, every shown text ends inside its control's buffer, the lift slots keep their bounds and the reward groups
// cover only real entries.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "sampledata/sample_world_boss.h"
#include "social/world_boss.h"
#include "ui/s_text.h"

namespace {

constexpr qelfuzz::SizedMessageType kTypes[] = {{4009, 1228}, {4083, 2336}, {4008, 104}};
constexpr size_t kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

void NoSpawn(int, float, float, float, uint32_t) {}

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzField {
    FuzzField() {
        ResetState();
        g_pfnWorldBossSpawn = &NoSpawn;
        own.m_nValue = 7;
        pScene->m_pMyHuman = &own;
        pScene->BuildWorldBossWindow();
    }
    ~FuzzField() {
        pScene->m_pMyHuman = nullptr;
        ResetState();
    }
    static void ResetState() {
        g_WorldBossWindowState = WorldBossWindowState{};
        g_WorldBossStatus = WorldBossStatus{};
        g_WorldBossRewardList.received = false;
        g_WorldBossRewardList.groups.clear();
        ResetWorldBossEvents();
    }
    qelfuzz::QuietManager manager;
    KXHuman own;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
};

void Check() {
    const int32_t nRows = WorldBossField(wbrank::kRowCount);
    if (g_WorldBossStatus.received && (nRows < 0 || nRows > kWorldBossRows)) {
        __builtin_trap();
    }
    const int32_t nEntries = int32_t(GetMsgU32(g_WorldBossRewardList.message, wbreward::kCount));
    if (g_WorldBossRewardList.received && (nEntries < 0 || nEntries > kWorldBossRewardEntries)) {
        __builtin_trap();
    }
    for (const WorldBossRewardGroup& g : g_WorldBossRewardList.groups) {
        for (int32_t i : g.entries) {
            if (i < 0 || i >= nEntries) {
                __builtin_trap();
            }
        }
    }
    const WorldBossWindowState& st = g_WorldBossWindowState;
    if (st.labelCount < 0 || st.labelCount > kWorldBossRewardLabels) {
        __builtin_trap();
    }
    for (const WorldBossLiftSlot& s : g_aWorldBossLiftSlots) {
        if (!s.done &&
            (s.objectId <= 0 || s.duration <= 0 || s.duration > 6000 || s.effectCode < 200 || s.effectCode > 327)) {
            __builtin_trap();
        }
    }
    for (SText* p : {st.statusTexts[0], st.cells[0][1], st.cells[0][4], st.ownTexts[3], st.bannerText}) {
        if (p != nullptr && std::strlen(p->GetText()) > 255) {
            __builtin_trap();
        }
    }
}

void Deliver(FuzzField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.pScene;
    if (uSize < 2) {
        return;
    }
    const qelfuzz::SizedMessageType& type = kTypes[pData[0] % kTypeCount];
    std::vector<uint8_t> v = qelfuzz::BuildSizedMessage(type, pData[1] % 4, pData + 2, uSize - 2);
    qelfuzz::DispatchUnchanged(rScene, v);
    g_nGameTime += 700;
    rScene.OnWorldBossControl(pData[1] & 0x40 ? 62153 : 62152);
    ShowWorldBossRewardTooltip(int32_t(pData[1] % 24) - 2, 600, 300);
    rScene.UpdateWorldBossWindow(g_nGameTime);
    rScene.UpdateWorldBossMusic(g_nGameTime, pData[1] & 0x80 ? 1 : 0);
    for (int32_t n : {1, 7, 42, int32_t(GetMsgU32(v.data(), v.size() >= 20 ? 16 : 0))}) {
        const float f = GetWorldBossLift(n);
        if (!(f >= 0.0f && f <= 1e9f)) {
            __builtin_trap();
        }
    }
    Check();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzField fuzz;
    for (std::span<const uint8_t> part : qelfuzz::SplitParts(pData, uSize)) {
        Deliver(fuzz, part.data(), part.size());
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    using namespace sampledata;
    qelfuzz::AddSizedSeeds(sink, "ranking_fight", 0, BuildWorldBossRankingMessage(SampleBossFight(20, 3, 1 | 4)));
    qelfuzz::AddSizedSeed(sink, "ranking_progress", 0, 0, BuildWorldBossRankingMessage(SampleBossFight(5, 2, 8)));
    SampleBossStatus over = SampleBossFight(4, 0, 2);
    over.nState = 2;
    qelfuzz::AddSizedSeed(sink, "ranking_defeated", 0, 0, BuildWorldBossRankingMessage(over));
    SampleBossStatus bad = SampleBossFight(3, 1, 1);
    bad.nRowCount = 21;
    bad.strName = "ABCDEFGHIJKLMNOPQRS";
    qelfuzz::AddSizedSeed(sink, "ranking_rows21", 0, 0, BuildWorldBossRankingMessage(bad));
    qelfuzz::AddSizedSeeds(sink, "rewards", 1, BuildWorldBossRewardsMessage(SampleBossRewards(), "Hero01"));
    // Size mode byte 0x40: the exact size, shown on the Rewards tab.
    qelfuzz::AddSizedSeed(sink, "rewards_tab", 1, 0x40, BuildWorldBossRewardsMessage(SampleBossRewards(), "Hero01"));
    qelfuzz::AddSizedSeed(sink, "rewards_count49", 1, 0, BuildWorldBossRewardsMessage(SampleBossRewards(), "", 49));
    qelfuzz::AddSizedSeed(sink, "rewards_odd_kinds", 1, 0x40,
                          BuildWorldBossRewardsMessage({{.nFirst = 1, .nLast = 2147483647, .nKind = -7, .nItem = 99999},
                                                        {.nFirst = -5, .nLast = 3, .nKind = 9, .nItem = 5}},
                                                       "ABCDEFGHIJKLMNOP"));
    qelfuzz::AddSizedSeeds(sink, "lift", 2, BuildWorldBossEventMessage(3, 7, 0, 30, 2000, kSampleBossLandingEffect));
    qelfuzz::AddSizedSeed(sink, "lift_nine_seconds", 2, 0, BuildWorldBossEventMessage(3, 42, 0, -1, 90000, 150));
    qelfuzz::AddSizedSeed(sink, "ground", 2, 0, BuildWorldBossEventMessage(1, 10, 20, 2, 800, kSampleBossGroundEffect));
    qelfuzz::AddSizedSeed(sink, "ground_edge", 2, 0, BuildWorldBossEventMessage(1, 4096, 0, 0, 1, 0));
    qelfuzz::AddSizedSeed(sink, "banner", 2, 0,
                          BuildWorldBossEventMessage(2, 0, 0, 0, 3000, 0, 0, std::string(64, 'W')));
    qelfuzz::AddSizedSeed(sink, "kind9", 2, 0, BuildWorldBossEventMessage(9, 1, 1, 1, 1, 1));
}
