// One frame of a large fight on the null back end with recording off: 200 arrows in flight (with their
// trails and the puffs they leave, about 60 per arrow at 60 frames a second) and 300 floating hit texts,
// updated and drawn through the object manager's walks; what arrives or ends is replaced after the frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench_game_folder.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "packs/settings.h"
#include "platform/base/file.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "sampledata/sample_data.h"
#include "scenes/scene.h"
#include "world/kx_arrow.h"
#include "world/kx_font3.h"

namespace {

uint32_t g_uBenchClock = 1000;
uint32_t BenchTicks() {
    return g_uBenchClock;
}
int64_t BenchWallClock() {
    return int64_t(g_uBenchClock / 1000);
}

class BenchScene : public KXScene {
public:
    BenchScene() { m_nSceneId = kSceneKindField; }
    int OnControlEvent(int32_t, int32_t) override { return 0; }
};

// A game folder with the whole sample set, made current.
struct BenchFolder : benchsupport::GameFolder {
    BenchFolder() : GameFolder([](const std::string& f) { return sampledata::WriteSampleData(f); }) {}
};

int CountChildren(const TreeNode* pGroup) {
    int n = 0;
    for (const TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        ++n;
    }
    return n;
}

void AddArrow(TreeNode* pGroup, int n) {
    static const int32_t kTypes[5] = {151, 152, 153, 104, 10001};
    ArrowDesc desc;
    const float fAngle = float(n % 36) * 0.1745f;
    // Around the centre of the camera's view region.
    desc.vStart = Vector3{16.5f + std::cos(fAngle) * 8.0f, 1.5f, std::sin(fAngle) * 8.0f};
    desc.vEnd = Vector3{16.5f + std::cos(fAngle + 3.0f) * 3.0f, 1.0f, std::sin(fAngle + 3.0f) * 3.0f};
    desc.nType = kTypes[n % 5];
    desc.nSubKind = n % 3;
    desc.nElement = 4 + n % 5;
    pGroup->AddChild(new KXArrow(desc));
}

void AddHitText(TreeNode* pGroup, int n) {
    static const char* const kTexts[4] = {"1234", "Exp +15", "miss", "98765"};
    static const int32_t kStyles[4] = {5, 1, 4, 2};
    auto* p = new KXFont3(kTexts[n % 4], 100 + n % 800, 150 + n % 500, 0xFFFFFF00, 1.0f, 0, int16_t(1 + n % 9), 1200,
                          n % 7 == 0 ? 1 : 0, kStyles[n % 4]);
    if (kStyles[n % 4] == 5) {
        p->SetHitStyle(n % 2);
    }
    pGroup->AddChild(p);
}

void BM_FightFrame(benchmark::State& state) {
    BenchFolder folder;
    plat::SelectGfxBackend(plat::GfxBackendKind::Null);
    TimerManager timer(BenchTicks, BenchWallClock);
    auto pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
    if (!folder.Ready() || pDevice->Init(nullptr) != 1 || pDevice->InitMeshManager() != 1) {
        state.SkipWithError("render device did not start");
        return;
    }
    plat::GetNullBackend(pDevice->m_pDevice)->SetRecording(false);
    GetSettings().m_nCritFx = 0;
    auto pManager = std::make_unique<ObjectManager>();
    auto* pScene = new BenchScene();
    g_pCurrentScene = pScene;
    KXCamera* pCamera = pManager->GetCamera();
    pCamera->m_nFacingParity = 1;
    const int nArrows = int(state.range(0));
    const int nTexts = int(state.range(1));
    int nMade = 0;
    // Warm up into the steady state: a second of fighting, so the puffs' numbers have settled.
    auto Frame = [&] {
        g_uBenchClock += 16;
        pManager->FrameUpdate(g_uBenchClock);
        pManager->Draw();
        pManager->DeleteDeadNodes();
    };
    auto TopUp = [&] {
        int nLiveArrows = 0;
        for (TreeNode* p = pScene->m_pEffectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            nLiveArrows += dynamic_cast<KXArrow*>(p) != nullptr ? 1 : 0;
        }
        for (; nLiveArrows < nArrows; ++nLiveArrows) {
            AddArrow(pScene->m_pEffectGroup, nMade++);
        }
        for (int n = CountChildren(pScene->m_pTextGroup); n < nTexts; ++n) {
            AddHitText(pScene->m_pTextGroup, nMade++);
        }
    };
    // The view region in point mode around the fight, the camera level (every point is on screen).
    pCamera->m_afLookAhead[0] = 16.5f;
    pCamera->m_afLookAhead[1] = 0.0f;
    pCamera->m_fPitch = 0.0f;
    pDevice->m_pDevice->BeginScene();
    for (int i = 0; i < 70; ++i) {
        TopUp();
        Frame();
    }
    for (auto _ : state) {
        state.PauseTiming();
        TopUp();
        state.ResumeTiming();
        Frame();
    }
    int nVisible = 0;
    for (TreeNode* p = pScene->m_pEffectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        const auto* pArrow = dynamic_cast<KXArrow*>(p);
        nVisible += pArrow != nullptr && pArrow->m_bVisible != 0 ? 1 : 0;
    }
    state.counters["effects"] = double(CountChildren(pScene->m_pEffectGroup));
    state.counters["visible_arrows"] = double(nVisible);
    pDevice->m_pDevice->EndScene();
    g_pCurrentScene = nullptr;
    delete pScene;
    pManager.reset();
    state.SetItemsProcessed(state.iterations());
}
// The whole fight, and its two halves apart.
BENCHMARK(BM_FightFrame)->Args({200, 300})->Args({200, 0})->Args({0, 300})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
