// One terrain Draw of the sample tile on the null back end with recording off: the full path with its
// detail pass, and the simple path. Counters: the cells drawn per frame and the time per cell.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench_game_folder.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "packs/settings.h"
#include "platform/base/file.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_terrain.h"
#include "world/kx_ground.h"

namespace {

// Times the ground's Draw for one loaded tile under a fixed camera, so every iteration asks for
// the same view. Setup starts the device, loads the tile, places the camera and runs FrameUpdate
// once; an untimed Draw then yields the draw count from which the cell counters are worked out.
// The argument selects the full path (0) or the simple one (1). The clock here stands still during
// the run.
uint32_t g_uBenchClock = 102500;
uint32_t BenchTicks() {
    return g_uBenchClock;
}

struct BenchFolder : benchsupport::GameFolder {
    BenchFolder() : GameFolder([](const std::string& f) { return sampledata::WriteSampleData(f); }) {}
};

void BM_TerrainDraw(benchmark::State& state) {
    const bool bSimple = state.range(0) != 0;
    // Declared first so that it is destroyed last: the ground, managers, device and timer all go
    // before the folder does.
    BenchFolder folder;
    plat::SelectGfxBackend(plat::GfxBackendKind::Null);
    TimerManager timer(BenchTicks);
    auto pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
    if (!folder.Ready() || pDevice->Init(nullptr) != 1) {
        state.SkipWithError("render device did not start");
        return;
    }
    plat::NullBackend* pNull = plat::GetNullBackend(pDevice->m_pDevice);
    pNull->SetRecording(false);
    auto pManager = std::make_unique<ObjectManager>();
    auto pGround = std::make_unique<KXGround>();
    const std::string strName = sampledata::TerrainFileName(sampledata::kSampleTileX, sampledata::kSampleTileY);
    if (pGround->LoadTerrain(strName.c_str()) != 1) {
        state.SkipWithError("sample tile not loaded");
        return;
    }
    // A copy of the global settings, put back at the end. The early returns above come before the
    // change, so they have nothing to restore.
    const ClientSettings saved = GetSettings();
    GetSettings().m_nTerrainDetail = 1;
    pDevice->m_bSimpleRendering = bSimple ? 1 : 0;
    // The play view: 20 behind and looking down at the middle of the tile, northwards.
    const float fX = pGround->m_fOriginX + 64.0f;
    const float fZ = pGround->m_fOriginZ + 64.0f;
    KXCamera* pCamera = pManager->GetCamera();
    pCamera->m_fYaw = 3.14159265f / 2.0f;
    pCamera->m_fPitch = -0.5f;
    pCamera->m_fDistance = 20.0f;
    pCamera->m_afFocusPoint[0] = fX;
    // Index 1 of the focus point takes z, not a height.
    pCamera->m_afFocusPoint[1] = fZ;
    pDevice->m_pDevice->BeginScene();
    // The eye is 12 up and 20 back in z, so it looks down at atan(12 / 20), about 31 degrees,
    // close to the camera object's pitch of -0.5 radians (about 29 degrees).
    pDevice->SetCameraView(fX, 12.0f, fZ - 20.0f, fX, 0.0f, fZ);
    pDevice->SetProjection();
    pGround->FrameUpdate(0);
    // DrawCount is a running total, so one frame's draws are the difference around a single Draw.
    const uint32_t uBefore = pNull->DrawCount();
    pGround->Draw();
    const uint32_t uDrawsPerFrame = pNull->DrawCount() - uBefore;
    // The full path counts two draws per cell, the base and the detail pass, so 90 draws mean 45
    // cells; on the simple path 90 draws mean 90 cells.
    const double dCells = bSimple ? double(uDrawsPerFrame) : double(uDrawsPerFrame) / 2.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pGround->Draw());
    }
    pDevice->m_pDevice->EndScene();
    state.counters["cells"] = dCells;
    // As an inverted rate this reports seconds per cell: 45 cells over 1000 iterations in 0.09 s
    // give 0.09 / 45000, or 2 microseconds.
    state.counters["per_cell"] = benchmark::Counter(dCells * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    GetSettings() = saved;
}
BENCHMARK(BM_TerrainDraw)->Arg(0)->Arg(1)->ArgName("simple")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
