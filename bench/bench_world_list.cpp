// The map object list and the sea: loading a full list of 4,096 records (plain objects, houses, trees,
// leaves, billboards with their ground tint, lights, creatures) from its file into a tile's container, and
// one frame of waves of a sea (the whole vertex buffer locked and rewritten) on the null back end.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_game_folder.h"
#include "core/game_clock.h"
#include "models/kx_mesh.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "sampledata/sample_render.h"
#include "sampledata/sample_terrain.h"
#include "sampledata/sample_world_list.h"
#include "world/kx_ground.h"
#include "world/kx_object_container.h"
#include "world/kx_sea.h"
#include "world/terrain_zone.h"

namespace {

uint32_t g_uBenchClock = 1000;
uint32_t BenchTicks() {
    return g_uBenchClock;
}

constexpr const char* kListName = "env\\Field1716.dat";

// 4,096 records of a tile, most of them plain objects and scenery as a real list holds them.
std::vector<sampledata::SampleObjectRecord> FullList() {
    static constexpr uint32_t kTypes[] = {600, 600, 600, 251, 331, 311, 487, 195, 501, 344, 9999, 343, 511, 1528};
    std::vector<sampledata::SampleObjectRecord> v;
    for (int n = 0; n < kContainerMaxObjects; ++n) {
        const uint32_t t = kTypes[n % 14];
        v.push_back({t, 0.5f + float(n % 64) * 2.0f, 0.5f + float(n / 64 % 64) * 2.0f, 1.0f, float(n % 7) * 0.9f, 0, 0,
                     1.0f, 1.0f});
    }
    return v;
}

struct ListWorld {
    ListWorld()
        : folder([](const std::string& f) {
              return sampledata::WriteRenderFiles(f) && sampledata::WriteTerrainFiles(f) &&
                     sampledata::WriteFileBytes(f + "/env/Field1716.dat", sampledata::BuildObjectListFile(FullList()));
          }) {
        plat::SelectGfxBackend(plat::GfxBackendKind::Null);
        pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
        bReady = folder.Ready() && pDevice->Init(nullptr) == 1;
        if (bReady) {
            plat::GetNullBackend(pDevice->m_pDevice)->SetRecording(false);
        }
        ground.SetTilePosition(sampledata::kSampleTileX, sampledata::kSampleTileY);
    }
    benchsupport::GameFolder folder;
    TimerManager timer{BenchTicks};
    std::unique_ptr<RenderDevice> pDevice;
    KXGround ground;
    bool bReady = false;
};

void BM_LoadFullObjectList(benchmark::State& state) {
    ListWorld world;
    if (!world.bReady) {
        state.SkipWithError("render device did not start");
        return;
    }
    int64_t nObjects = 0;
    for (auto _ : state) {
        world.ground.m_nSeaCount = 0;
        auto pContainer = std::make_unique<KXObjectContainer>(&world.ground);
        if (pContainer->LoadObjectList(kListName) != 1) {
            state.SkipWithError("list not found");
            return;
        }
        nObjects = pContainer->m_nObjectCount;
        state.PauseTiming();
        pContainer.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = double(nObjects);
    state.SetItemsProcessed(state.iterations() * nObjects);
}
BENCHMARK(BM_LoadFullObjectList)->Unit(benchmark::kMillisecond);

// Argument: cells along x and z (the sample sea is 24 x 20, the largest grid 255 x 255).
void BM_SeaFrame(benchmark::State& state) {
    ListWorld world;
    if (!world.bReady) {
        state.SkipWithError("render device did not start");
        return;
    }
    g_nTerrainZone = int32_t(state.range(2));
    KXSea sea;
    sea.m_nParam1 = int32_t(state.range(1)) * 2;
    sea.m_nParam2 = int32_t(state.range(0)) * 2;
    if (sea.InitObject() != 1) {
        state.SkipWithError("no sea grid");
        return;
    }
    sea.SetPosition(2240.0f, 1.0f, 2100.0f);
    for (auto _ : state) {
        g_uBenchClock += 16;
        sea.FrameUpdate(0);
    }
    g_nTerrainZone = 0;
    state.SetItemsProcessed(state.iterations() * int64_t(sea.m_pMesh->m_uVertexCount));
}
BENCHMARK(BM_SeaFrame)->Args({24, 20, 0})->Args({24, 20, 1})->Args({255, 255, 0})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
