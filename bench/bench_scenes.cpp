// The scene base's hot paths: building a large control file (a field-scene-sized layout of 2,000
// controls), the common message handling every received message passes first, and a scene's
// construction and destruction (each scene switch).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/msg_header.h"
#include "platform/gfx/d3d9.h"
#include "sampledata/sample_scenes_controls.h"
#include "scenes/scene.h"
#include "scenes/scene_controls.h"

namespace {

class BenchScene : public KXScene {
public:
    int OnControlEvent(int32_t, int32_t) override { return 0; }
};

std::vector<uint8_t> LargeLayout() {
    sampledata::ControlFileWriter w;
    for (int32_t nWindow = 0; nWindow < 100; ++nWindow) {
        const int32_t nId = 10000 + nWindow * 100;
        w.Panel(nId, 0, -1, 10 * nWindow % 900, 20, 300, 200, 0xFFFFFFFF, 4, 1);
        for (int32_t i = 1; i < 20; ++i) {
            if (i % 3 == 0) {
                w.Button(nId + i, nId, -1, 5, 10 * i, 60, 20, 0xFF00FF00, 1, i);
            } else if (i % 3 == 1) {
                w.Text(nId + i, nId, -2, 70, 10 * i, 120, 16, 0xFFFFFFFF, 0, 0, 1, 0, i);
            } else {
                w.Panel(nId + i, nId, -1, 200, 10 * i, 16, 16, 0xFFFFFFFF, 4, 0);
            }
        }
    }
    return w.GetBytes();
}

void BM_BuildLargeControlFile(benchmark::State& state) {
    const std::vector<uint8_t> vLayout = LargeLayout();
    for (auto _ : state) {
        BenchScene scene;
        benchmark::DoNotOptimize(CreateControlsFromBytes(scene, vLayout.data(), vLayout.size(), "bench.bin"));
    }
    state.counters["controls"] = 2000;
}
BENCHMARK(BM_BuildLargeControlFile)->Unit(benchmark::kMillisecond);

void BM_CommonMessagePassesThrough(benchmark::State& state) {
    BenchScene scene;
    g_pCurrentScene = &scene;
    uint8_t abyMessage[64] = {};
    SetMsgU16(abyMessage, 0, sizeof(abyMessage));
    SetMsgType(abyMessage, 876); // a field message the common handling does not take
    SetMsgId(abyMessage, 1200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.OnPacketEvent(876, abyMessage));
    }
    g_pCurrentScene = nullptr;
}
BENCHMARK(BM_CommonMessagePassesThrough);

void BM_SceneConstructAndDestroy(benchmark::State& state) {
    for (auto _ : state) {
        BenchScene scene;
        benchmark::DoNotOptimize(&scene);
    }
}
BENCHMARK(BM_SceneConstructAndDestroy)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Controls draw nothing here; the null back end takes whatever they would.
    plat::SelectGfxBackend(plat::GfxBackendKind::Null);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
