// The field frame's minimap pass (the 256 marks of the sample "minimap.dat" and empty records placed
// around the followed own character, on the large and the small minimap) with the 100-entry fixed-object
// proximity pass, on the null back end with the sample field layout.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "bench_field_world.h"
#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_minimap.h"
#include "field/field_objects.h"
#include "field/field_scene.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "sampledata/sample_data.h"

namespace {

using benchsupport::g_uClock;
using benchsupport::Ticks;
using benchsupport::Wall;

struct MinimapWorld : benchsupport::FieldBenchWorld {
    MinimapWorld() : FieldBenchWorld(Ticks, Wall) {
        if (!Open()) {
            return;
        }
        own.m_fX = 1040.0f;
        own.m_fZ = 1724.0f;
        pScene->m_pMyHuman = &own;
        manager.GetCamera()->SetFocus(&own);
        pScene->LoadMinimapData();
        pScene->BuildMinimapMarkControls();
        // 100 fixed objects, all beyond reach of the player, so the pass is the distance tests alone.
        std::memcpy(aSavedObjects, FieldObjectTable, sizeof(aSavedObjects));
        for (int i = 0; i < kFieldObjectCount; ++i) {
            FieldObjectTable[i] = FieldObjectEntry{uint16_t(2000 + 3 * i), uint16_t(3000 + i), 1, 0, 0};
        }
        bReady = pScene->m_pMinimapPanel != nullptr;
    }
    ~MinimapWorld() {
        std::memcpy(FieldObjectTable, aSavedObjects, sizeof(aSavedObjects));
        manager.GetCamera()->SetFocus(nullptr);
    }

    FieldObjectEntry aSavedObjects[kFieldObjectCount] = {};
    bool bReady = false;
};

void RunMinimap(benchmark::State& state, float fScale, bool bMarks, bool bObjects, bool bTexts = true) {
    MinimapWorld world;
    if (!world.bReady) {
        state.SkipWithError("the minimap world could not be built");
        return;
    }
    const float fSaved = g_fMinimapScale;
    g_fMinimapScale = fScale;
    for (auto _ : state) {
        // The player drifts, so the marks move each frame.
        world.own.m_fX += 0.01f;
        if (bMarks) {
            world.pScene->UpdateCompass();
            world.pScene->UpdateMinimapMarks();
        }
        if (bMarks && bTexts) {
            world.pScene->UpdatePositionText();
        }
        if (bObjects) {
            world.pScene->UpdateNearbyFieldObjects();
        }
        benchmark::ClobberMemory();
    }
    g_fMinimapScale = fSaved;
    state.SetItemsProcessed(state.iterations());
}

void BM_MinimapPassLarge(benchmark::State& state) {
    RunMinimap(state, 1.5f, true, false);
}
void BM_MinimapPassSmall(benchmark::State& state) {
    RunMinimap(state, 0.6f, true, false);
}
void BM_FieldObjectProximity(benchmark::State& state) {
    RunMinimap(state, 1.5f, false, true);
}
void BM_MinimapAndProximity(benchmark::State& state) {
    RunMinimap(state, 1.5f, true, true);
}
// The marks and the compass without the two texts.
void BM_MinimapMarksOnly(benchmark::State& state) {
    RunMinimap(state, 1.5f, true, false, false);
}
BENCHMARK(BM_MinimapMarksOnly)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_MinimapPassLarge)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_MinimapPassSmall)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FieldObjectProximity)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_MinimapAndProximity)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
