// The character frame update: 500 initialised characters (players and monsters) walking routes of
// twelve cells on a field scene with a flat ground grid, in view, on the null back end; one iteration is
// one frame of all of them, 16 ms of game time apart.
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
#include "world/kx_ground.h"

namespace {

constexpr int kCharacters = 500;

uint32_t g_uBenchClock = 1000;
uint32_t BenchTicks() {
    return g_uBenchClock;
}
int64_t BenchWall() {
    return int64_t(g_uBenchClock / 1000);
}

class BenchFrameScene : public KXScene {
public:
    BenchFrameScene() { m_nSceneId = kSceneKindField; }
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
        m_pScene = new BenchFrameScene();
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
    BenchFrameScene* Scene() const { return m_pScene; }

private:
    benchsupport::GameFolder m_folder;
    TimerManager m_timer;
    std::unique_ptr<RenderDevice> m_pDevice;
    ObjectManager m_manager;
    std::unique_ptr<MeshManager> m_pMeshes;
    BenchFrameScene* m_pScene = nullptr;
    bool m_bReady = false;
};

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
    BenchFrameScene* pScene = world.Scene();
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
