// Ambient creatures: one update of 1,000 of them (butterflies of the four kinds, fish and bobbing floats
// about anchors spread over the active cells) with the game clock moving 16 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "world/kx_creatures.h"

namespace {

// Milliseconds, moved only by the benchmark loop. BenchWall derives whole seconds from it, so 1000
// reads as 1 and 1999 still as 1.
uint32_t g_uBenchClock = 1000;
uint32_t BenchTicks() {
    return g_uBenchClock;
}
int64_t BenchWall() {
    return int64_t(g_uBenchClock / 1000);
}

void BM_CreaturesFrameUpdate(benchmark::State& state) {
    // The timer and object manager are declared before the creatures, so they are destroyed after
    // them.
    TimerManager timer(BenchTicks, BenchWall);
    ObjectManager manager;
    for (int32_t& rKey : g_aActiveCellKeys) {
        rKey = -1;
    }
    const int nCount = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<KXObject>> vCreatures;
    vCreatures.reserve(size_t(nCount));
    for (int i = 0; i < nCount; ++i) {
        std::unique_ptr<KXObject> p;
        // Six cases in turn give half butterflies, a third fish and a sixth floats; 1,000
        // creatures are 501, 333 and 166.
        switch (i % 6) {
        case 0:
            p = std::make_unique<KXButterFly>(343, 0, nullptr);
            break;
        case 1:
            p = std::make_unique<KXButterFly>(4, 1, nullptr);
            break;
        case 2:
            p = std::make_unique<KXButterFly>(7, 2, nullptr);
            break;
        case 3:
            // Here i is 3, 9, 15 and so on, always odd, so i % 4 gives 3 and 1 in turn.
            p = std::make_unique<KXFish>(344, i % 4);
            break;
        case 4:
            p = std::make_unique<KXFish>(12, 3);
            break;
        default:
            p = std::make_unique<KXFloat>(3);
            break;
        }
        p->InitObject();
        // Rows of 64, one unit apart: creature 130 stands at x 2, z 2, and creature 999 at x 39, z
        // 15.
        p->SetPosition(float(i % 64), 1.0f, float(i / 64));
        vCreatures.push_back(std::move(p));
    }
    for (auto _ : state) {
        g_uBenchClock += 16;
        for (auto& p : vCreatures) {
            benchmark::DoNotOptimize(p->FrameUpdate(g_uBenchClock));
        }
    }
    // An item is one creature's update, not one frame.
    state.SetItemsProcessed(state.iterations() * nCount);
}
BENCHMARK(BM_CreaturesFrameUpdate)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
