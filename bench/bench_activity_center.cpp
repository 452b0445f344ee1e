// One redraw of the Activity Center (no render device: the null back end's sizes) from the sample state:
// the Events tab, the Sign-in tab, and the Commands tab with 30 entries; and a redraw whose texts are
// all unchanged against one where every text changes (the cache's worth).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/game_clock.h"
#include "field/field_scene.h"
#include "sampledata/sample_activity_messages.h"
#include "social/activity_center_kit.h"

namespace {

constexpr uint32_t kStart = 500000;

std::unique_ptr<KXFieldScene> OpenCenter(int32_t nTab) {
    g_pTimerManager = nullptr;
    g_nGameTime = kStart;
    auto pScene = std::make_unique<KXFieldScene>();
    pScene->BuildActivityCenterWindow();
    pScene->OnActivityCenterKey(120);
    pScene->OnReceiveActivityCenterState(sampledata::BuildActivityStateMessage().data());
    ActivityListState& l = g_ActivityCenterState.m_aLists[1];
    l.m_bPending = 1;
    l.m_nNextPage = 0;
    for (int32_t nPage = 0; nPage < 3; ++nPage) {
        pScene->OnReceiveActivityCenterListPage(
            sampledata::BuildActivityListPageMessage(1, nPage, 30, nPage == 2 ? 6 : 12).data());
    }
    g_ActivityCenterState.m_nCurrentTab = nTab;
    return pScene;
}

void Close(std::unique_ptr<KXFieldScene>& pScene) {
    ForgetActivityCenterControls();
    ResetActivityCenterState();
    pScene.reset();
}

void BM_ActivityRedraw(benchmark::State& state) {
    auto pScene = OpenCenter(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        RefreshActivityCenterWindow();
    }
    state.counters["texts"] = g_ActivityPools.nTextsUsed;
    state.counters["rects"] = g_ActivityPools.nRectsUsed;
    Close(pScene);
}

// Every redraw a new second: the countdown texts change.
void BM_ActivityRedrawTicking(benchmark::State& state) {
    auto pScene = OpenCenter(1);
    for (auto _ : state) {
        g_nGameTime += 1000;
        RefreshActivityCenterWindow();
    }
    Close(pScene);
}

} // namespace

BENCHMARK(BM_ActivityRedraw)->Arg(1)->Arg(2)->Arg(7);
BENCHMARK(BM_ActivityRedrawTicking);
BENCHMARK_MAIN();
