// The tile streaming's hot paths on the sample map: a frame's edge test with nothing to load, a neighbour
// load with the grid rebuild (file reads included), a switch across a border, and the ground queries
// characters and effects ask every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game_folder.h"
#include "characters/kx_human.h"
#include "platform/gfx/d3d9.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_map.h"
#include "scenes/scene.h"
#include "scenes/scene_tiles.h"
#include "world/kx_ground.h"

namespace {

class BenchScene : public KXScene {
public:
    int OnControlEvent(int32_t, int32_t) override { return 0; }
};

const float kStartX = float(sampledata::kSampleStartCellX) + 0.5f;
const float kStartZ = float(sampledata::kSampleStartCellY) + 0.5f;
const float kTileX0 = float((sampledata::kSampleStartCellX >> 7) * 128);

// A current scene started on the sample map's start tile with the own character on it.
struct MapScene {
    MapScene() {
        g_pCurrentScene = &scene;
        scene.m_pMyHuman = &human;
        human.m_fX = kStartX;
        human.m_fZ = kStartZ;
        scene.LoadStartTile("env\\Field1716.trn", "env\\Field1716.dat");
    }
    ~MapScene() {
        scene.m_pMyHuman = nullptr;
        g_pCurrentScene = nullptr;
    }
    KXHuman human;
    BenchScene scene;
};

benchsupport::GameFolder& Folder() {
    static benchsupport::GameFolder s_folder(
        [](const std::string& strFolder) { return sampledata::WriteSampleData(strFolder); });
    return s_folder;
}

void BM_FrameEdgeTestNothingToLoad(benchmark::State& state) {
    Folder();
    MapScene map;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.scene.FrameUpdate(0));
    }
}
BENCHMARK(BM_FrameEdgeTestNothingToLoad);

void BM_NeighbourLoadWithGridRebuild(benchmark::State& state) {
    Folder();
    MapScene map;
    for (auto _ : state) {
        // Alternate west and east: each load replaces the other slot.
        map.human.m_fX = kTileX0 + 5.0f;
        map.scene.FrameUpdate(0);
        map.human.m_fX = kTileX0 + 123.0f;
        map.scene.FrameUpdate(0);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_NeighbourLoadWithGridRebuild)->Unit(benchmark::kMillisecond);

void BM_SwitchAcrossABorder(benchmark::State& state) {
    Folder();
    MapScene map;
    map.human.m_fX = kTileX0 + 5.0f;
    map.scene.FrameUpdate(0);
    for (auto _ : state) {
        map.human.m_fX = kTileX0 - 1.0f;
        map.scene.FrameUpdate(0);
        map.human.m_fX = kTileX0 + 1.0f;
        map.scene.FrameUpdate(0);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SwitchAcrossABorder)->Unit(benchmark::kMicrosecond);

void BM_GroundQueries(benchmark::State& state) {
    Folder();
    MapScene map;
    map.human.m_fX = kTileX0 + 123.0f;
    map.scene.FrameUpdate(0);
    float fOut = 0.0f;
    int i = 0;
    for (auto _ : state) {
        const float fX = kTileX0 + float(i % 250);
        const float fZ = kStartZ + float(i % 37);
        benchmark::DoNotOptimize(map.scene.GetTerrainHeight(fX, fZ));
        benchmark::DoNotOptimize(map.scene.GetCellHeight(fX, fZ));
        benchmark::DoNotOptimize(map.scene.GetGroundColor(fX, fZ));
        benchmark::DoNotOptimize(map.scene.GetWaterHeightAtCell(fX, fZ, &fOut));
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_GroundQueries);

} // namespace

int main(int argc, char** argv) {
    plat::SelectGfxBackend(plat::GfxBackendKind::Null);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
