// Characters: creating and initialising 500 of them (half players on the sample character's files with a
// team cloak, the rest monsters with glows, rotating meshes or butterflies), placed and turned, on the
// null back end; then deleting them with their effects. And InitObject alone, rebuilding 500 characters.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_game_folder.h"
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

constexpr int kCharacters = 500;

uint32_t g_uBenchClock = 1000;
uint32_t BenchTicks() {
    return g_uBenchClock;
}
int64_t BenchWall() {
    return int64_t(g_uBenchClock / 1000);
}

class BenchCharacterScene : public KXScene {
public:
    BenchCharacterScene() { m_nSceneId = kSceneKindField; }
    int OnControlEvent(int32_t, int32_t) override { return 0; }
};

// Deletes what the characters left in a group (their effects and shadows).
void ClearGroup(TreeNode* pGroup) {
    while (pGroup != nullptr && pGroup->GetFirstChild() != nullptr) {
        delete pGroup->GetFirstChild();
    }
}

void Dress(KXHuman& h, int i) {
    h.m_Score.m_nHp = 100;
    switch (i % 4) {
    case 0:
    case 1:
        h.m_nModelClass = 1 + i % 8;
        h.m_nModelType = 0;
        h.m_asPart[12] = int16_t(sampledata::kSampleWeaponMesh);
        h.m_cTeam = uint8_t(1 + i % 2);
        break;
    case 2:
        h.m_nModelClass = 36;
        h.m_nModelType = 60;
        h.m_asPart[2] = 10;
        break;
    default:
        h.m_nModelClass = 21;
        h.m_nModelType = 60;
        h.m_asPart[0] = 10;
        break;
    }
}

// The sample files, the null device, the skeletons and a field scene, for as long as a benchmark runs.
class BenchWorld {
public:
    BenchWorld()
        : m_folder([](const std::string& strPath) {
              return sampledata::WriteRenderFiles(strPath) && sampledata::WriteModelFiles(strPath) &&
                     sampledata::WriteModels2Files(strPath) && sampledata::WriteEffectSampleFiles(strPath);
          }),
          m_timer(BenchTicks, BenchWall) {
        if (!m_folder.Ready() || !plat::SelectGfxBackend(plat::GfxBackendKind::Null)) {
            return;
        }
        m_pDevice = std::make_unique<RenderDevice>(640, 480, 32, 0);
        if (m_pDevice->Init(nullptr) != 1) {
            return;
        }
        if (plat::NullBackend* pNull = plat::GetNullBackend(m_pDevice->m_pDevice)) {
            pNull->SetRecording(false);
        }
        m_pMeshes = std::make_unique<MeshManager>();
        if (m_pMeshes->LoadBoneAnimations() != 1) {
            return;
        }
        m_pScene = new BenchCharacterScene();
        g_pCurrentScene = m_pScene;
        m_bReady = true;
    }
    ~BenchWorld() {
        g_pCurrentScene = nullptr;
        delete m_pScene;
        m_pMeshes.reset();
        for (SkeletonDef& rDef : g_aSkeletonDefs) {
            rDef.Clear();
        }
        m_pDevice.reset();
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;
    bool Ready() const { return m_bReady; }
    BenchCharacterScene* Scene() const { return m_pScene; }

private:
    benchsupport::GameFolder m_folder;
    TimerManager m_timer;
    std::unique_ptr<RenderDevice> m_pDevice;
    ObjectManager m_manager;
    std::unique_ptr<MeshManager> m_pMeshes;
    BenchCharacterScene* m_pScene = nullptr;
    bool m_bReady = false;
};

void BM_CreateAndInitialiseCharacters(benchmark::State& state) {
    BenchWorld world;
    if (!world.Ready()) {
        state.SkipWithError("sample files, device or skeletons");
        return;
    }
    BenchCharacterScene* pScene = world.Scene();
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
    BenchCharacterScene* pScene = world.Scene();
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
