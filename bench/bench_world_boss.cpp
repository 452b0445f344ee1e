// One frame of the world boss window (no render device: the null back end's sizes) with the window open on
// a fight of 20 rows and the reward list, 32 characters lifted at once and each lift read once, as the
// characters do every frame: a frame with nothing due, and one a second later that redraws the Ranking
// tab (or the Rewards tab) and asks for the ranking again.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/game_clock.h"
#include "field/field_scene.h"
#include "sampledata/sample_world_boss.h"
#include "social/world_boss.h"

namespace {

constexpr uint32_t kStart = 500000;

void NoSpawn(int, float, float, float, uint32_t) {}

std::unique_ptr<KXFieldScene> OpenFight(int32_t nTab) {
    g_pTimerManager = nullptr;
    g_nGameTime = kStart;
    g_pfnWorldBossSpawn = &NoSpawn;
    auto pScene = std::make_unique<KXFieldScene>();
    pScene->BuildWorldBossWindow();
    pScene->OnReceiveWorldBossRewards(
        sampledata::BuildWorldBossRewardsMessage(sampledata::SampleBossRewards(), "Hero01").data());
    pScene->OnReceiveWorldBossRanking(
        sampledata::BuildWorldBossRankingMessage(sampledata::SampleBossFight(20, 3, 1)).data());
    if (nTab == 1) {
        pScene->OnWorldBossControl(62153);
    }
    return pScene;
}

void StartLifts() {
    for (int32_t i = 0; i < kWorldBossLiftSlots; ++i) {
        g_aWorldBossLiftSlots[i].objectId = 100 + i;
        g_aWorldBossLiftSlots[i].start = g_nGameTime;
        g_aWorldBossLiftSlots[i].duration = 6000;
        g_aWorldBossLiftSlots[i].height = 3.0f;
        g_aWorldBossLiftSlots[i].done = false;
    }
}

void Close(std::unique_ptr<KXFieldScene>& pScene) {
    pScene.reset();
    g_WorldBossWindowState = WorldBossWindowState{};
    ResetWorldBossEvents();
}

// range(0): 0 a frame with nothing due, 1 a redraw second on the Ranking tab, 2 on the Rewards tab.
void BM_WorldBossFrame(benchmark::State& state) {
    const int32_t nMode = static_cast<int32_t>(state.range(0));
    auto pScene = OpenFight(nMode == 2 ? 1 : 0);
    StartLifts();
    float fSum = 0;
    for (auto _ : state) {
        if (nMode != 0) {
            g_nGameTime += 1000;
            StartLifts();
        }
        pScene->UpdateWorldBossWindow(g_nGameTime);
        for (int32_t i = 0; i < kWorldBossLiftSlots; ++i) {
            fSum += GetWorldBossLift(100 + i);
        }
    }
    benchmark::DoNotOptimize(fSum);
    Close(pScene);
}

} // namespace

BENCHMARK(BM_WorldBossFrame)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK_MAIN();
