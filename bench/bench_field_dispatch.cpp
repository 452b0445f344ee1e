// The field scene's message dispatcher on a headless field scene with the sample field layout: a mixed
// stream of field messages (one of each listed type at its own size, unlisted types, and messages the
// size rules refuse), and the lookup alone.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "bench_field_world.h"
#include "fieldinput/field_dispatch.h"
#include "sampledata/sample_field_dispatch.h"

namespace {

using benchsupport::g_uClock;
using benchsupport::Ticks;
using benchsupport::Wall;

constexpr int kStreamMessages = 4096;

// Every listed type at a size it takes, a refused size for the sized ones, and a few unlisted types.
std::vector<std::pair<uint16_t, size_t>> MixedKinds() {
    std::vector<std::pair<uint16_t, size_t>> v;
    for (const FieldDispatchRow& r : GetFieldDispatchRows()) {
        v.emplace_back(r.wType, r.eSize == FieldSizeRule::Any ? 64 : r.wBytes);
        if (r.eSize == FieldSizeRule::Exact) {
            v.emplace_back(r.wType, r.wBytes + 1u);
        }
    }
    for (uint16_t w : {777, 3000, 9999, 60000}) {
        v.emplace_back(w, 40);
    }
    return v;
}

struct DispatchWorld : benchsupport::FieldBenchWorld {
    DispatchWorld() : FieldBenchWorld(Ticks, Wall) {
        if (!Open()) {
            return;
        }
        own.m_fX = 500.0f;
        own.m_fZ = 700.0f;
        pScene->m_pMyHuman = &own;
        vStream = sampledata::BuildFieldMessageStream(MixedKinds(), kStreamMessages);
        bReady = true;
    }
    std::vector<sampledata::Bytes> vStream;
    bool bReady = false;
};

void BM_FieldDispatchMixedStream(benchmark::State& state) {
    DispatchWorld world;
    if (!world.bReady) {
        state.SkipWithError("the field world could not be built");
        return;
    }
    size_t uNext = 0;
    int64_t nTaken = 0;
    for (auto _ : state) {
        const sampledata::Bytes& v = world.vStream[uNext];
        uNext = (uNext + 1) % world.vStream.size();
        nTaken += world.pScene->OnPacketEvent(0, v.data());
    }
    benchmark::DoNotOptimize(nTaken);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FieldDispatchMixedStream)->Unit(benchmark::kNanosecond);

void BM_FieldDispatchLookup(benchmark::State& state) {
    const std::vector<std::pair<uint16_t, size_t>> vKinds = MixedKinds();
    size_t uNext = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindFieldDispatchRow(vKinds[uNext].first));
        uNext = (uNext + 1) % vKinds.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FieldDispatchLookup)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
