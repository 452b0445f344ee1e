// Characters: creating and initialising 500 of them (half players on the sample character's files with a
// team cloak, the rest monsters with glows, rotating meshes or butterflies), placed and turned, on the
// null back end; then deleting them with their effects. And InitObject alone, rebuilding 500 characters.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_character_world.h"
#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "models/mesh_manager.h"
#include "models/skeleton_defs.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "sampledata/sample_effects.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_models2.h"
#include "sampledata/sample_render.h"
#include "scenes/scene.h"

namespace {

using benchsupport::BenchWorld;
using benchsupport::ClearGroup;
using benchsupport::Dress;
using benchsupport::g_uBenchClock;

constexpr int kCharacters = 500;

void BM_CreateAndInitialiseCharacters(benchmark::State& state) {
    BenchWorld world;
    if (!world.Ready()) {
        state.SkipWithError("sample files, device or skeletons");
        return;
    }
    benchsupport::BenchFieldScene* pScene = world.Scene();
    std::vector<std::unique_ptr<KXHuman>> vHumans;
    vHumans.reserve(kCharacters);
    for (auto _ : state) {
        for (int i = 0; i < kCharacters; ++i) {
            auto p = std::make_unique<KXHuman>(pScene);
            Dress(*p, i);
            p->InitObject();
            p->SetAngle(0.0f, float(i % 8) * 0.785f, 0.0f);
            p->SetPosition(float(i % 25) * 2.0f + 0.5f, 0.0f, float(i / 25) * 2.0f + 0.5f);
            vHumans.push_back(std::move(p));
        }
        vHumans.clear();
        ClearGroup(pScene->m_pEffectGroup);
        ClearGroup(pScene->m_pGroundEffectGroup);
        g_uBenchClock += 16;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters);
}
BENCHMARK(BM_CreateAndInitialiseCharacters)->Unit(benchmark::kMillisecond);

// InitObject alone: 500 characters made once and rebuilt every iteration (the old models and effects go).
void BM_ReinitialiseCharacters(benchmark::State& state) {
    BenchWorld world;
    if (!world.Ready()) {
        state.SkipWithError("sample files, device or skeletons");
        return;
    }
    benchsupport::BenchFieldScene* pScene = world.Scene();
    ObjectManager* pManager = g_pObjectManager;
    std::vector<std::unique_ptr<KXHuman>> vHumans;
    for (int i = 0; i < kCharacters; ++i) {
        vHumans.push_back(std::make_unique<KXHuman>(pScene));
        Dress(*vHumans.back(), i);
    }
    for (auto _ : state) {
        for (auto& p : vHumans) {
            p->InitObject();
        }
        state.PauseTiming();
        if (pManager != nullptr) {
            pManager->DeleteDeadNodes();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters);
    vHumans.clear();
    ClearGroup(pScene->m_pEffectGroup);
    ClearGroup(pScene->m_pGroundEffectGroup);
}
BENCHMARK(BM_ReinitialiseCharacters)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
