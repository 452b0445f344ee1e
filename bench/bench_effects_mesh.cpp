// Mesh and trail effects: one frame (FrameUpdate and Draw) of 1,000 mesh effects sharing the sample
// decoration mesh on the null back end with recording off, and one rebuild of a swing trail's ribbon (five
// key conversions, sixteen slerps).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_game_folder.h"
#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "effects/effect_mesh.h"
#include "effects/effect_swswing.h"
#include "models/mesh_manager.h"
#include "models/skinned_model.h"
#include "platform/base/file.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "sampledata/sample_effects.h"
#include "sampledata/sample_effects_mesh.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_render.h"

namespace {

// Both benchmarks share this clock. The mesh frames add 16 to it, while the ribbon rebuild assigns
// it outright, so the ribbon's times do not depend on which benchmark ran before.
uint32_t g_uBenchClock = 1000;
uint32_t BenchTicks() {
    return g_uBenchClock;
}

// A game folder with the render, model and effect sample files, made current.
struct BenchFolder : benchsupport::GameFolder {
    BenchFolder()
        : GameFolder([](const std::string& f) {
              return sampledata::WriteRenderFiles(f) && sampledata::WriteModelFiles(f) &&
                     sampledata::WriteEffectSampleFiles(f);
          }) {}
};

void BM_MeshEffectFrame(benchmark::State& state) {
    BenchFolder folder;
    plat::SelectGfxBackend(plat::GfxBackendKind::Null);
    TimerManager timer(BenchTicks);
    auto pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
    // Ready is checked before Init, and m_pDevice is used below only once Init has returned 1.
    if (!folder.Ready() || pDevice->Init(nullptr) != 1) {
        state.SkipWithError("render device did not start");
        return;
    }
    plat::GetNullBackend(pDevice->m_pDevice)->SetRecording(false);
    auto pMeshes = std::make_unique<MeshManager>();
    // The list comes from text built in memory and is read before the first effect names the
    // sample mesh.
    pMeshes->ReadMeshListText(sampledata::BuildMeshListText());
    const int nCount = int(state.range(0));
    TreeNode group(0);
    std::vector<KXEffectMesh*> vMeshes;
    for (int n = 0; n < nCount; ++n) {
        // The last argument cycles through 0 to 5. Since 6 is even, the pulse set below goes only
        // with 1, 3 and 5: n = 7 gives 1 with pulse on, n = 8 gives 2 with pulse off.
        auto* p = new KXEffectMesh(sampledata::kSampleDecorationMesh, 0xFF80C0FF, 0.0f, n % 6);
        p->m_bPulse = uint8_t(n % 2);
        p->m_nTexture = 120;
        // Rows of 40 without wrapping, so no two effects share a place: n = 999 stands at x 19.5,
        // z 12.0.
        p->m_vPosition = Vector3{float(n % 40) * 0.5f, 0.0f, float(n / 40) * 0.5f};
        group.AddChild(p);
        vMeshes.push_back(p);
    }
    pDevice->m_pDevice->BeginScene();
    for (auto _ : state) {
        g_uBenchClock += 16;
        // All effects are updated before the first is drawn, so the frame is two full passes over
        // the list.
        for (KXEffectMesh* p : vMeshes) {
            p->FrameUpdate(g_uBenchClock);
        }
        for (KXEffectMesh* p : vMeshes) {
            p->Draw();
        }
    }
    pDevice->m_pDevice->EndScene();
    state.SetItemsProcessed(state.iterations() * nCount);
}
BENCHMARK(BM_MeshEffectFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

// Needs neither game folder nor render device, because it calls FrameUpdate and not Draw. The
// owner, model and trail are locals joined by raw pointers.
void BM_SwingRibbonRebuild(benchmark::State& state) {
    TimerManager timer(BenchTicks);
    KXHuman owner;
    owner.m_bInView = 1;
    SkinnedModel model(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    model.m_pOwnerObject = &owner;
    KXEffectSWSwing trail;
    trail.m_pModel = &model;
    trail.m_nKeyCount = 30;
    trail.m_fBladeLength = 1.2f;
    trail.m_nMotion = 1;
    plat::D3DXMatrixTranslation(&trail.m_matWorld, 3.0f, 1.0f, 4.0f);
    plat::D3DXMatrixIdentity(&trail.m_matHand);
    plat::D3DXMatrixIdentity(&trail.m_matRoot);
    // Gives each key its own rotation, so neighbouring keys differ and there is a real turn to
    // interpolate. Key 10 turns 1.3 radians about Y and 0.5 about X.
    for (int j = 0; j < kSwingSampleCount; ++j) {
        plat::D3DXMATRIX a, b;
        plat::D3DXMatrixRotationY(&a, 0.13f * float(j));
        plat::D3DXMatrixRotationX(&b, 0.05f * float(j));
        trail.m_aKeyMatrix[j] = a * b;
    }
    uint32_t uStep = 0;
    for (auto _ : state) {
        // Walks the swing's keys 4 to 14, each frame a full rebuild.
        trail.m_nSwingStart = 100000;
        // The time since the swing start runs from 400 to 1499 in steps of one and then begins
        // again: step 1100 is back at 400.
        g_uBenchClock = 100000 + 400 + (uStep++ % 1100);
        trail.FrameUpdate(0);
        // Marking one vertex as used keeps the result observable to the optimiser.
        benchmark::DoNotOptimize(trail.m_aVertices[31]);
    }
    // The trail is destroyed first, then the model, then the owner. Both links are cut beforehand
    // so that neither destructor can reach the other object through them.
    model.m_apTrails[0] = nullptr;
    trail.m_pModel = nullptr;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SwingRibbonRebuild)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
