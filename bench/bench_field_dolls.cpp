// ShouldHideDoll for every one of 500 characters in view, 200 of them other players' dolls, under a limit of
// 20 nearest dolls: once with the hidden set kept (the 500 ms between rebuilds) and once rebuilt every pass.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_field_world.h"
#include "characters/kx_human.h"
#include "field/field_dolls.h"

namespace {

using benchsupport::g_uClock;
using benchsupport::Ticks;
using benchsupport::Wall;

constexpr int kCharacters = 500;
constexpr int kDolls = 200;
constexpr int32_t kLimit = 20;

struct DollWorld : benchsupport::FieldBenchWorld {
    DollWorld() : FieldBenchWorld(Ticks, Wall) {
        if (!Open() || pScene->m_pObjectGroup == nullptr) {
            return;
        }
        own.m_nValue = 42;
        own.m_fX = 1000.0f;
        own.m_fZ = 1000.0f;
        pScene->m_pMyHuman = &own;
        for (int i = 0; i < kCharacters; ++i) {
            auto* p = new KXHuman();
            p->m_nValue = 1001 + i;
            // Spread on a spiral so the distances differ.
            p->m_fX = 1000.0f + float((i * 37) % 101) - 50.0f;
            p->m_fZ = 1000.0f + float((i * 53) % 97) - 48.0f;
            p->m_nDollNumber = i < kDolls ? 100 + i % 800 : 0;
            pScene->m_pObjectGroup->AddChild(p);
            vCharacters.push_back(p);
        }
        g_OtherDolls.m_nMode = kDollModeAll;
        g_OtherDolls.m_nLimit = kLimit;
        g_OtherDolls.m_bRebuilt = false;
        bReady = true;
    }
    std::vector<KXHuman*> vCharacters; // owned by the object group
    bool bReady = false;
};

void RunDolls(benchmark::State& state, uint32_t uClockStep) {
    DollWorld world;
    if (!world.bReady) {
        state.SkipWithError("the doll world could not be built");
        return;
    }
    int64_t nHidden = 0;
    for (auto _ : state) {
        g_uClock += uClockStep;
        world.timer.GetServerTime();
        for (KXHuman* p : world.vCharacters) {
            nHidden += ShouldHideDoll(*p) ? 1 : 0;
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(nHidden);
    state.counters["hidden"] = double(g_OtherDolls.m_HiddenIds.size());
    state.SetItemsProcessed(state.iterations() * kCharacters);
}

void BM_ShouldHideDollKeptSet(benchmark::State& state) {
    RunDolls(state, 0);
}
void BM_ShouldHideDollRebuiltEachPass(benchmark::State& state) {
    RunDolls(state, 500);
}
BENCHMARK(BM_ShouldHideDollKeptSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShouldHideDollRebuiltEachPass)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
