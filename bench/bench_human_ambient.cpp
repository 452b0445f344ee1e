// The per-frame ambient effects and light of 100 characters on the null back end: monsters of the timed
// and per-frame spark recipes and winged players. One iteration is one frame of all of them, 16 ms of game
// time apart; the sparks each frame adds are deleted inside the iteration, as the effects' own end would.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_character_world.h"
#include "characters/kx_human.h"
#include "models/skinned_model.h"

namespace {

using benchsupport::BenchWorld;
using benchsupport::ClearGroup;
using benchsupport::g_uBenchClock;

constexpr int kCharacters = 100;

struct Body {
    int32_t nKind;
    int16_t nMesh;
    int16_t nTexture;
};
// Recipes D, J, T, S, I, H, U, B and a plain player.
constexpr Body kBodies[] = {{16, 6, 0}, {22, 0, 0}, {66, 0, 0}, {56, 0, 0}, {28, 2, 0},
                            {25, 12, 0}, {67, 0, 0}, {32, 1, 0}, {1, 0, 0}, {1, 0, 0}};

std::vector<std::unique_ptr<KXHuman>> MakeBodies(benchsupport::BenchFieldScene* pScene) {
    std::vector<std::unique_ptr<KXHuman>> v;
    for (int i = 0; i < kCharacters; ++i) {
        auto p = std::make_unique<KXHuman>(pScene);
        const Body& b = kBodies[i % 10];
        p->m_nValue = b.nKind == 1 ? 1 + i : 1000 + i;
        p->m_nModelClass = b.nKind;
        p->m_asPart[0] = b.nMesh;
        p->m_asPart[1] = b.nTexture;
        p->m_fX = float(i % 10) * 3.0f;
        p->m_fZ = float(i / 10) * 3.0f;
        for (int k = 0; k < 11; ++k) {
            p->m_aAnchors[k] = Vector3{p->m_fX, 1.0f + 0.1f * float(k), p->m_fZ};
        }
        p->m_pModel = new SkinnedModel(nullptr, nullptr, 10, 0, nullptr, 0, 0, 0);
        if (b.nKind == 1) {
            p->m_pWingModel = new SkinnedModel(nullptr, nullptr, 150, 0, nullptr, 0, 0, 0);
            p->m_cWingSparkRate = 3;
            p->m_nMotion = 3;
        }
        v.push_back(std::move(p));
    }
    return v;
}

void BM_AmbientEffectsOf100Characters(benchmark::State& state) {
    BenchWorld world;
    if (!world.Ready()) {
        state.SkipWithError("sample files, device or skeletons");
        return;
    }
    auto vHumans = MakeBodies(world.Scene());
    for (auto _ : state) {
        for (auto& p : vHumans) {
            p->UpdateAmbientEffects();
        }
        ClearGroup(world.Scene()->m_pEffectGroup);
        ClearGroup(world.Scene()->m_pGroundEffectGroup);
        g_uBenchClock += 16;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters);
    vHumans.clear();
}
BENCHMARK(BM_AmbientEffectsOf100Characters)->Unit(benchmark::kMicrosecond);

void BM_LightAndWingOf100Characters(benchmark::State& state) {
    BenchWorld world;
    if (!world.Ready()) {
        state.SkipWithError("sample files, device or skeletons");
        return;
    }
    auto vHumans = MakeBodies(world.Scene());
    for (auto _ : state) {
        for (auto& p : vHumans) {
            p->UpdateModelLighting();
        }
        ClearGroup(world.Scene()->m_pEffectGroup);
        g_uBenchClock += 16;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters);
    vHumans.clear();
}
BENCHMARK(BM_LightAndWingOf100Characters)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
