// The environment per frame: the sky's update (fog, lights, far clip, the dome's vertex colours rewritten
// in its locked buffer) for a steady sky, a fade and a night sky with its stars, and the rain's and the
// snow's update and draw, on the null back end with recording off.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_game_folder.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "models/mesh_manager.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "sampledata/sample_effects.h"
#include "sampledata/sample_render.h"
#include "sampledata/sample_sky.h"
#include "world/kx_weather.h"
#include "world/sky.h"
#include "world/terrain_zone.h"

namespace {

uint32_t g_uBenchClock = 1000;
uint32_t BenchTicks() {
    return g_uBenchClock;
}

struct BenchFolder : benchsupport::GameFolder {
    BenchFolder()
        : GameFolder([](const std::string& f) {
              return sampledata::WriteRenderFiles(f) && sampledata::WriteEffectSampleFiles(f) &&
                     sampledata::WriteSkyFiles(f);
          }) {}
};

// The device, the dome mesh and the camera, with the player at the middle of a field tile.
struct Environment {
    Environment() {
        plat::SelectGfxBackend(plat::GfxBackendKind::Null);
        pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
        bReady = folder.Ready() && pDevice->Init(nullptr) == 1;
        if (!bReady) {
            return;
        }
        plat::GetNullBackend(pDevice->m_pDevice)->SetRecording(false);
        pMeshes = std::make_unique<MeshManager>();
        pMeshes->ReadMeshListText(sampledata::BuildSkyMeshListLines());
        pManager = std::make_unique<ObjectManager>();
        player.SetPosition(1300.0f, 0.0f, 1300.0f);
        KXCamera* pCamera = pManager->GetCamera();
        pCamera->SetFocus(&player);
        pDevice->SetCameraView(1295.0f, 6.0f, 1295.0f, 1300.0f, 1.0f, 1300.0f);
        pDevice->SetProjection();
        g_nTerrainZone = 0;
        bReady = GetManagedMesh(kSkyDomeMesh, 1, MinutesToMilliseconds(3)) != nullptr;
    }
    ~Environment() {
        if (pManager != nullptr) {
            pManager->GetCamera()->SetFocus(nullptr);
        }
    }
    BenchFolder folder;
    TimerManager timer{BenchTicks};
    std::unique_ptr<RenderDevice> pDevice;
    std::unique_ptr<MeshManager> pMeshes;
    std::unique_ptr<ObjectManager> pManager;
    KXObject player;
    bool bReady = false;
};

// Argument: 0 a steady day, 1 a fade toward night (restarted before it ends), 2 the night with its stars.
void BM_SkyFrameUpdate(benchmark::State& state) {
    Environment env;
    if (!env.bReady) {
        state.SkipWithError("render device or dome did not start");
        return;
    }
    KXSky sky;
    const int nKind = int(state.range(0));
    sky.SetSkyType(nKind == 2 ? 3 : 0);
    if (nKind == 1) {
        sky.SetSkyType(13);
    }
    for (auto _ : state) {
        g_uBenchClock += 16;
        if (nKind == 1 && g_uBenchClock - sky.m_dwTypeTime > 1900) {
            sky.SetSkyType(13);
        }
        benchmark::DoNotOptimize(sky.FrameUpdate(0));
    }
}
BENCHMARK(BM_SkyFrameUpdate)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SkyDraw(benchmark::State& state) {
    Environment env;
    if (!env.bReady) {
        state.SkipWithError("render device or dome did not start");
        return;
    }
    KXSky sky;
    sky.SetSkyType(0);
    sky.FrameUpdate(0);
    env.pDevice->m_pDevice->BeginScene();
    for (auto _ : state) {
        benchmark::DoNotOptimize(sky.Draw());
    }
    env.pDevice->m_pDevice->EndScene();
}
BENCHMARK(BM_SkyDraw)->Unit(benchmark::kMicrosecond);

// One frame of the weather: update and draw. Argument: 0 rain (50 drops), 1 snow (200 flakes).
void BM_WeatherFrame(benchmark::State& state) {
    Environment env;
    if (!env.bReady) {
        state.SkipWithError("render device did not start");
        return;
    }
    std::unique_ptr<KXEffect> pWeather;
    if (state.range(0) == 0) {
        pWeather = std::make_unique<KXRain>();
    } else {
        pWeather = std::make_unique<KXSnow>(1.0f);
    }
    pWeather->m_bInView = 1;
    env.pDevice->m_pDevice->BeginScene();
    for (auto _ : state) {
        g_uBenchClock += 16;
        pWeather->FrameUpdate(0);
        pWeather->Draw();
    }
    env.pDevice->m_pDevice->EndScene();
    state.SetItemsProcessed(state.iterations() * (state.range(0) == 0 ? kRainDropCount : kSnowFlakeCount));
}
BENCHMARK(BM_WeatherFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
