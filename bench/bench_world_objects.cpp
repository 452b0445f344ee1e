// Placed objects: one frame of 2,000 objects of the sample house and item meshes spread around the camera
// (the visibility decision with its screen test, then the default draw of those in view) on the null back
// end with recording off, and the visibility decision alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_game_folder.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "models/mesh_manager.h"
#include "platform/base/file.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_render.h"
#include "sampledata/sample_world_objects.h"
#include "world/kx_object.h"

namespace {

uint32_t g_uBenchClock = 1000;
uint32_t BenchTicks() {
    return g_uBenchClock;
}

// A game folder with the render, model and placed-object sample files, made current.
struct BenchFolder : benchsupport::GameFolder {
    BenchFolder()
        : GameFolder([](const std::string& f) {
              return sampledata::WriteRenderFiles(f) && sampledata::WriteModelFiles(f) &&
                     sampledata::WriteWorldObjectFiles(f);
          }) {}
};

// The device, the meshes, the camera and the objects of one benchmark.
struct PlacedWorld {
    explicit PlacedWorld(int nCount) {
        plat::SelectGfxBackend(plat::GfxBackendKind::Null);
        pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
        bReady = folder.Ready() && pDevice->Init(nullptr) == 1;
        if (!bReady) {
            return;
        }
        plat::GetNullBackend(pDevice->m_pDevice)->SetRecording(false);
        pMeshes = std::make_unique<MeshManager>();
        pMeshes->ReadMeshListText(sampledata::BuildMeshListText() + sampledata::BuildWorldObjectMeshListText());
        pManager = std::make_unique<ObjectManager>();
        // The eye 12 units up at the middle of the field, looking north-east and down.
        const float ex = 64.0f, ey = 12.0f, ez = 64.0f, tx = 80.0f, ty = 0.0f, tz = 80.0f;
        KXCamera* pCamera = pManager->GetCamera();
        pCamera->m_afEye[0] = ex, pCamera->m_afEye[1] = ey, pCamera->m_afEye[2] = ez;
        const float dx = tx - ex, dy = ty - ey, dz = tz - ez;
        const float f = std::sqrt(dx * dx + dy * dy + dz * dz);
        pCamera->m_afDirection[0] = dx / f, pCamera->m_afDirection[1] = dy / f, pCamera->m_afDirection[2] = dz / f;
        pDevice->SetCameraView(ex, ey, ez, tx, ty, tz);
        pDevice->SetProjection();
        static constexpr int kTypes[] = {sampledata::kSampleRoofHouse, sampledata::kSampleGlassHouse,
                                         sampledata::kSampleFountain,  sampledata::kSampleWindmill,
                                         sampledata::kSampleItemSack,  sampledata::kSampleRoofHouse + 1};
        // A 45 x 45 grid 2.8 units apart around the eye: about a quarter lies in view.
        for (int n = 0; n < nCount; ++n) {
            auto p = std::make_unique<KXObject>();
            p->m_nType = kTypes[n % 6];
            p->SetAngle(0.0f, float(n % 7) * 0.9f, 0.0f);
            p->SetPosition(1.0f + float(n % 45) * 2.8f, 0.0f, 1.0f + float(n / 45 % 45) * 2.8f);
            vObjects.push_back(std::move(p));
        }
    }
    BenchFolder folder;
    TimerManager timer{BenchTicks};
    std::unique_ptr<RenderDevice> pDevice;
    std::unique_ptr<MeshManager> pMeshes;
    std::unique_ptr<ObjectManager> pManager;
    std::vector<std::unique_ptr<KXObject>> vObjects;
    bool bReady = false;
};

void BM_PlacedObjectsFrame(benchmark::State& state) {
    PlacedWorld world(int(state.range(0)));
    if (!world.bReady) {
        state.SkipWithError("render device did not start");
        return;
    }
    world.pDevice->m_pDevice->BeginScene();
    int64_t nInView = 0;
    for (auto _ : state) {
        g_uBenchClock += 16;
        nInView = 0;
        for (const auto& p : world.vObjects) {
            p->Draw();
            nInView += p->m_bInView;
        }
    }
    world.pDevice->m_pDevice->EndScene();
    state.counters["in_view"] = double(nInView);
    state.SetItemsProcessed(state.iterations() * int64_t(world.vObjects.size()));
}
BENCHMARK(BM_PlacedObjectsFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_PlacedObjectsVisibility(benchmark::State& state) {
    PlacedWorld world(int(state.range(0)));
    if (!world.bReady) {
        state.SkipWithError("render device did not start");
        return;
    }
    for (auto _ : state) {
        int32_t nInView = 0;
        for (const auto& p : world.vObjects) {
            nInView += p->UpdateVisibility();
        }
        benchmark::DoNotOptimize(nInView);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(world.vObjects.size()));
}
BENCHMARK(BM_PlacedObjectsVisibility)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
