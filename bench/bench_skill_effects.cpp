// The skill effect classes: one frame (FrameUpdate and Draw) of 50 meteor storms of the mesh-drawing kinds
// 1, 2 and 3 with the sample meshes, on the null back end with recording off. There is no scene, so the
// trail puffs are made and dropped at once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_game_folder.h"
#include "core/game_clock.h"
#include "effects/skill_meteor.h"
#include "models/mesh_manager.h"
#include "platform/base/file.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "sampledata/sample_effects.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_render.h"
#include "sampledata/sample_skill_meshes.h"

namespace {

uint32_t g_uBenchClock = 100000;
uint32_t BenchTicks() {
    return g_uBenchClock;
}

// A game folder with the render, effect, model and skill sample files, made current.
struct BenchFolder : benchsupport::GameFolder {
    BenchFolder()
        : GameFolder([](const std::string& f) {
              return sampledata::WriteRenderFiles(f) && sampledata::WriteEffectSampleFiles(f) &&
                     sampledata::WriteModelFiles(f) && sampledata::WriteSkillMeshFiles(f);
          }) {}
};

void BM_MeteorStormFrame(benchmark::State& state) {
    BenchFolder folder;
    plat::SelectGfxBackend(plat::GfxBackendKind::Null);
    TimerManager timer(BenchTicks);
    auto pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
    if (!folder.Ready() || pDevice->Init(nullptr) != 1 || g_pTextureManager == nullptr) {
        state.SkipWithError("render device did not start");
        return;
    }
    plat::GetNullBackend(pDevice->m_pDevice)->SetRecording(false);
    auto pMeshes = std::make_unique<MeshManager>();
    if (pMeshes->LoadMeshList() != 1) {
        state.SkipWithError("mesh list not read");
        return;
    }
    const int nCount = int(state.range(0));
    TreeNode group(0);
    std::vector<KXSkillMeteorStorm*> vStorms;
    static const int32_t kKinds[3] = {1, 2, 3};
    for (int n = 0; n < nCount; ++n) {
        const float fX = float(n % 10) * 2.0f;
        const float fZ = float(n / 10) * 2.0f;
        SkillFlight flight{Vector3{fX - 40.0f, 20.0f, fZ - 40.0f}, Vector3{fX, 0.0f, fZ}, kKinds[n % 3], nullptr};
        auto* p = new KXSkillMeteorStorm(flight);
        p->m_fViewerDistance = 50.0f;
        group.AddChild(p);
        vStorms.push_back(p);
    }
    pDevice->m_pDevice->BeginScene();
    for (auto _ : state) {
        g_uBenchClock += 16;
        for (KXSkillMeteorStorm* p : vStorms) {
            // Always a fifth of a second into the flight: every storm flies, trails and draws.
            p->m_dwStartTime = g_uBenchClock - 200;
            p->FrameUpdate(g_uBenchClock);
        }
        for (KXSkillMeteorStorm* p : vStorms) {
            p->Draw();
        }
    }
    pDevice->m_pDevice->EndScene();
    state.SetItemsProcessed(state.iterations() * nCount);
    // The storms' impacts go nowhere without a scene.
    while (TreeNode* p = group.GetFirstChild()) {
        p->Unlink();
        delete p;
    }
}
BENCHMARK(BM_MeteorStormFrame)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
