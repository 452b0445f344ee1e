// Effects and terrain: LoadTerrain of a full tile with its normals and walk grid, and one frame (FrameUpdate
// and Draw) of 5,000 billboards on the null back end with recording off.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_game_folder.h"
#include "core/game_clock.h"
#include "effects/effect_billboard.h"
#include "platform/base/file.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "sampledata/sample_effects.h"
#include "sampledata/sample_render.h"
#include "sampledata/sample_terrain.h"
#include "world/kx_ground.h"

namespace {

// Simulated time: it starts at 1000 and moves only when the frame loop adds 16, so what the
// effects see does not depend on how fast the machine runs.
uint32_t g_uBenchClock = 1000;
uint32_t BenchTicks() {
    return g_uBenchClock;
}

// A game folder with the render, terrain and effect sample files, made current.
struct BenchFolder : benchsupport::GameFolder {
    BenchFolder()
        : GameFolder([](const std::string& f) {
              // The chain stops at the first writer that fails, and the lambda then returns false.
              return sampledata::WriteRenderFiles(f) && sampledata::WriteTerrainFiles(f) &&
                     sampledata::WriteEffectSampleFiles(f);
          }) {}
};

void BM_LoadTerrainTile(benchmark::State& state) {
    BenchFolder folder;
    if (!folder.Ready()) {
        state.SkipWithError("sample files not written");
        return;
    }
    const std::string strName = sampledata::TerrainFileName(sampledata::kSampleTileX, sampledata::kSampleTileY);
    // One ground object serves all iterations, so from the second one on the load runs into an
    // object that has already been loaded, and construction stays untimed.
    auto pGround = std::make_unique<KXGround>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pGround->LoadTerrain(strName.c_str()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadTerrainTile)->Unit(benchmark::kMicrosecond);

void BM_BillboardFrame(benchmark::State& state) {
    BenchFolder folder;
    plat::SelectGfxBackend(plat::GfxBackendKind::Null);
    TimerManager timer(BenchTicks);
    auto pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
    // The folder is tested first, so Init is not attempted without sample files.
    if (!folder.Ready() || pDevice->Init(nullptr) != 1) {
        state.SkipWithError("render device did not start");
        return;
    }
    plat::GetNullBackend(pDevice->m_pDevice)->SetRecording(false);
    const int nCount = int(state.range(0));
    // Declared after the timer and the device, so it is destroyed before them.
    TreeNode group(0);
    std::vector<KXEffectBillBoard*> vBillboards;
    for (int n = 0; n < nCount; ++n) {
        auto* p = new KXEffectBillBoard(56, 0, 1.0f, 1.0f, 1.0f, 0.0f, 1, 80);
        // The mix repeats every 12 billboards: n = 0 gives 0, 0, 10 and n = 5 gives 2, 1, 0.
        p->m_nColorMode = n % 3;
        p->m_nBlendMode = n % 2;
        p->m_nMotion = n % 4 == 0 ? 10 : 0;
        // A grid of 60 by 60 at half-unit steps: n = 125 stands at x 2.5, z 1.0. From n = 3600 on
        // the positions repeat, so 1,400 of the 5,000 share a place with an earlier one.
        p->m_vPosition = Vector3{float(n % 60) * 0.5f, 1.0f, float(n / 60 % 60) * 0.5f};
        group.AddChild(p);
        vBillboards.push_back(p);
    }
    // One scene spans all iterations, which keeps BeginScene and EndScene out of the measured
    // frame.
    pDevice->m_pDevice->BeginScene();
    for (auto _ : state) {
        g_uBenchClock += 16;
        for (KXEffectBillBoard* p : vBillboards) {
            p->FrameUpdate(g_uBenchClock);
        }
        for (KXEffectBillBoard* p : vBillboards) {
            p->Draw();
        }
    }
    pDevice->m_pDevice->EndScene();
    state.SetItemsProcessed(state.iterations() * nCount);
}
BENCHMARK(BM_BillboardFrame)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
