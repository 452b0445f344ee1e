// The whole field start (KXFieldScene::InitializeScene) on the sample data and the null back end: both
// layouts, every build hook, the bindings, the start tile with its objects, the own character, the grids.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench_field_world.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "sampledata/sample_map.h"

namespace {

using benchsupport::g_uClock;
using benchsupport::Ticks;
using benchsupport::Wall;

void BM_FieldStart(benchmark::State& state) {
    benchsupport::FieldBenchWorld world(Ticks, Wall);
    if (!world.Open()) {
        state.SkipWithError("the sample field scene did not open");
        return;
    }
    CharacterRecord& rRecord = world.manager.m_OwnCharacter;
    for (auto _ : state) {
        std::snprintf(rRecord.m_szName, sizeof(rRecord.m_szName), "%s", "Hero");
        rRecord.m_nPositionX = sampledata::kSampleStartCellX;
        rRecord.m_nPositionY = sampledata::kSampleStartCellY;
        auto pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = pScene.get();
        benchmark::DoNotOptimize(pScene->InitializeScene());
        state.PauseTiming();
        // A scene goes while it is current: its controls leave the scene's lists.
        pScene.reset();
        world.manager.DeleteDeadNodes();
        g_pCurrentScene = world.pScene.get();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FieldStart)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
