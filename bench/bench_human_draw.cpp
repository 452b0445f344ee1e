// The character drawing: the frame update and Draw of 100 dressed characters (a third of them winged, a
// few riding) on the null back end, per character; and the same frame on the GL back end (Mesa's
// llvmpipe in CI), the whole frame with its clear and present.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_character_world.h"
#include "characters/kx_human.h"
#include "characters/kx_human_wing.h"
#include "characters/wing_lookup.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "models/skeleton_defs.h"
#include "models/skinned_model.h"
#include "platform/gfx/device_gl_bench.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/data_files.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_wings.h"

namespace {

using benchsupport::g_uBenchClock;

// Both benchmarks build this many characters and multiply their iterations by it, so the reported
// item rate is per character and not per frame.
constexpr int kCharacters = 100;
constexpr int kGlWidth = 640;
constexpr int kGlHeight = 480;

// The character type's culling mesh: every character within its radius of the camera is in view.
KXMesh* g_pCullMesh = nullptr;
// Stands in for the normal lookup while a run has it installed through SetMeshLookup. Number 3
// answers with g_pCullMesh whatever the other two arguments are, so that pointer has to be set
// before the lookup goes in. Other numbers pass through to the mesh manager, or give null when
// there is none.
KXMesh* BenchMeshLookup(int32_t nMesh, int32_t bEffect, uint32_t uKeep) {
    if (nMesh == 3) {
        return g_pCullMesh;
    }
    return g_pMeshManager != nullptr ? g_pMeshManager->GetMesh(nMesh, bEffect, uKeep) : nullptr;
}

// Handed to GameFolder by the GL run. The chain stops at the first writer that fails, and the sets
// after it are then not written.
bool WriteFiles(const std::string& strPath) {
    return sampledata::WriteRenderFiles(strPath) && sampledata::WriteModelFiles(strPath) &&
           sampledata::WriteModels2Files(strPath) && sampledata::WriteEffectSampleFiles(strPath) &&
           sampledata::WriteItemFiles(strPath) && sampledata::WriteWingFiles(strPath);
}

// Players in rows of ten facing the camera; every third wears the sample wing, every tenth rides.
void DressForDrawing(KXHuman& h, int i) {
    benchsupport::Dress(h, i);
    // Both tests must hold: 0, 9, 12 and 21 pass, while 3 fails on 3 % 4 = 3 and 6 on 6 % 4 = 2.
    // That gives 17 winged characters out of 100.
    if (i % 4 <= 1 && i % 3 == 0) {
        h.m_sWingItem = int16_t(sampledata::kSampleWingItem);
    }
    // Picks the last character of each row of ten. Index 9 passes the wing test as well, so it is
    // drawn both winged and mounted.
    if (i % 10 == 9) {
        h.m_bMounted = 1;
        h.m_nMountModelType = 0;
    }
}

// The returned vector owns the characters, while the scene is only borrowed and must outlive them.
// Look and id are set before InitObject, so it runs on a character that is already dressed.
std::vector<std::unique_ptr<KXHuman>> MakeCharacters(SceneInterface* pScene) {
    std::vector<std::unique_ptr<KXHuman>> v;
    for (int i = 0; i < kCharacters; ++i) {
        auto p = std::make_unique<KXHuman>(pScene);
        DressForDrawing(*p, i);
        p->m_nValue = 1000 + i;
        p->InitObject();
        p->SetAngle(1.5707963f, 0.3f * float(i), 0.0f);
        // Column and row come from the index: 27 is column 7, row 2, so x = 7 * 1.5 - 7 = 3.5 and
        // z = 2 * 1.5 + 2 = 5. The whole grid spans x from -7 to 6.5 and z from 2 to 15.5.
        p->SetPosition(float(i % 10) * 1.5f - 7.0f, 0.0f, float(i / 10) * 1.5f + 2.0f);
        v.push_back(std::move(p));
    }
    return v;
}

// One frame for both back ends. Each character is updated, its wing animated if it has one, and
// then drawn, before the next one starts.
void Frame(std::vector<std::unique_ptr<KXHuman>>& v) {
    for (auto& p : v) {
        p->FrameUpdate(g_uBenchClock);
        if (p->m_pWingModel != nullptr) {
            p->m_pWingModel->UpdateAnimation();
        }
        p->Draw();
    }
    // Advanced once, after the last character, so all of them see the same time within a frame.
    g_uBenchClock += 16;
}

void BM_UpdateAndDrawCharactersNull(benchmark::State& state) {
    benchsupport::BenchWorld world;
    if (!world.Ready() || !sampledata::WriteItemFiles(".") || !sampledata::WriteWingFiles(".") ||
        LoadItemList() != 1) {
        state.SkipWithError("sample files, device or skeletons");
        return;
    }
    // The wing skeleton was written after the world loaded the others.
    MeshManager meshes;
    for (SkeletonDef& rDef : g_aSkeletonDefs) {
        rDef.Clear();
    }
    meshes.LoadBoneAnimations();
    ResetWingFileState();
    ResetWingModelTypes();
    KXMesh cull;
    cull.m_fRadius = 1000.0f;
    g_pCullMesh = &cull;
    // The previous lookup is kept so that it can be put back after the run.
    const MeshLookup pfnOld = SetMeshLookup(BenchMeshLookup);
    auto v = MakeCharacters(world.Scene());
    for (auto _ : state) {
        Frame(v);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters);
    // The characters go first, while the lookup and the cull mesh are still in place. The lookup
    // is then restored before its pointer is cleared, because cull is a local of this function.
    v.clear();
    SetMeshLookup(pfnOld);
    g_pCullMesh = nullptr;
    benchsupport::ClearGroup(world.Scene()->m_pEffectGroup);
    benchsupport::ClearGroup(world.Scene()->m_pGroundEffectGroup);
}
BENCHMARK(BM_UpdateAndDrawCharactersNull)->Unit(benchmark::kMicrosecond);

void BM_FrameOfCharactersGl(benchmark::State& state) {
    benchsupport::GameFolder folder(WriteFiles);
    plat::HWND hWnd = plat::OpenGlBenchWindow(kGlWidth, kGlHeight);
    if (!folder.Ready() || hWnd == nullptr || !plat::SelectGfxBackend(plat::GfxBackendKind::OpenGL)) {
        state.SkipWithError("no GL context or sample files");
        return;
    }
    {
        // When the run finishes, leaving this block destroys the manager, the device and the
        // timer, in that order, while the window still exists.
        TimerManager timer(benchsupport::BenchTicks, benchsupport::BenchWall);
        RenderDevice device(kGlWidth, kGlHeight, 32, 0);
        ObjectManager manager;
        if (device.Init(hWnd) != 1 || LoadItemList() != 1) {
            state.SkipWithError("no GL device");
            plat::CloseGlBenchWindow(hWnd);
            return;
        }
        // Held by pointer so that it can be destroyed by hand below, before the skeleton table is
        // cleared and the device goes.
        auto pMeshes = std::make_unique<MeshManager>();
        for (SkeletonDef& rDef : g_aSkeletonDefs) {
            rDef.Clear();
        }
        pMeshes->LoadBoneAnimations();
        g_pTextureManager->LoadModelTextureList();
        ResetWingFileState();
        ResetWingModelTypes();
        KXMesh cull;
        cull.m_fRadius = 1000.0f;
        g_pCullMesh = &cull;
        const MeshLookup pfnOld = SetMeshLookup(BenchMeshLookup);
        auto* pScene = new benchsupport::BenchFieldScene();
        g_pCurrentScene = pScene;
        {
            // The inner block ends the characters' lives before their scene is deleted.
            auto v = MakeCharacters(pScene);
            for (auto _ : state) {
                // If BeginFrame does not return 1, nothing is drawn and the game clock stays where
                // it is for that iteration.
                if (device.BeginFrame(1) == 1) {
                    device.SetCameraView(0.0f, 6.0f, -8.0f, 0.0f, 1.0f, 8.0f);
                    device.SetProjection();
                    Frame(v);
                    device.EndFrame(1);
                }
            }
            state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters);
        }
        // Cleared before the delete, so the global does not point at a destroyed scene.
        g_pCurrentScene = nullptr;
        delete pScene;
        SetMeshLookup(pfnOld);
        g_pCullMesh = nullptr;
        pMeshes.reset();
        // The table is global and outlives this run, so it is emptied again for whatever loads
        // skeletons next.
        for (SkeletonDef& rDef : g_aSkeletonDefs) {
            rDef.Clear();
        }
    }
    plat::CloseGlBenchWindow(hWnd);
}
BENCHMARK(BM_FrameOfCharactersGl)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
