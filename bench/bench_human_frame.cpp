// The character frame update: 500 initialised characters (players and monsters) walking routes of
// twelve cells on a field scene with a flat ground grid, in view, on the null back end; one iteration is
// one frame of all of them, 16 ms of game time apart.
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
#include "world/kx_ground.h"

namespace {

using benchsupport::BenchWorld;
using benchsupport::ClearGroup;
using benchsupport::Dress;
using benchsupport::g_uBenchClock;

constexpr int kCharacters = 500;

// A route of twelve cells from the character's start, east then north, from now on.
void StartRoute(KXHuman& h, int i, uint32_t uNow) {
    const float fX = float(i % 25) * 4.0f + 0.5f;
    const float fZ = float(i / 25) * 4.0f + 0.5f;
    for (int k = 0; k < kHumanRoutePoints; ++k) {
        const int s = k < 12 ? k : 12;
        h.m_avRoute[k] = {fX + float(s < 6 ? s : 6), fZ + float(s < 6 ? 0 : s - 6)};
    }
    h.m_nRouteLength = 12;
    h.m_nRouteStep = 47;
    h.m_dwRouteStart = uNow;
    h.m_fMoveSpeed = 2.0f + float(i % 3);
}

void BM_FrameUpdateOfMovingCharacters(benchmark::State& state) {
    BenchWorld world;
    if (!world.Ready()) {
        state.SkipWithError("sample files, device or skeletons");
        return;
    }
    benchsupport::BenchFieldScene* pScene = world.Scene();
    KXGround ground;
    pScene->m_pCurrentGround = &ground;
    std::vector<std::unique_ptr<KXHuman>> vHumans;
    for (int i = 0; i < kCharacters; ++i) {
        auto p = std::make_unique<KXHuman>(pScene);
        Dress(*p, i);
        p->m_nValue = i < 250 ? 1 + i : 1000 + i;
        p->m_nLifeState = 4;
        p->InitObject();
        p->m_bInView = 1;
        StartRoute(*p, i, g_uBenchClock);
        vHumans.push_back(std::move(p));
    }
    for (auto _ : state) {
        for (int i = 0; i < kCharacters; ++i) {
            KXHuman& h = *vHumans[size_t(i)];
            h.FrameUpdate(g_uBenchClock);
            if (h.m_bMoving == 0) {
                StartRoute(h, i, g_uBenchClock);
            }
        }
        g_uBenchClock += 16;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters);
    vHumans.clear();
    pScene->m_pCurrentGround = nullptr;
    ClearGroup(pScene->m_pEffectGroup);
    ClearGroup(pScene->m_pGroundEffectGroup);
}
BENCHMARK(BM_FrameUpdateOfMovingCharacters)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
