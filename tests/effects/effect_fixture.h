// The headless fixture of the effect and world-object tests: a game folder with the render, terrain and
// effect sample files, the null back end with recording switched on, a render device, a fake game clock
// moved by hand, a scripted random source, a fixed object phase, an object manager with its camera, and a
// current scene of a chosen kind.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/camera.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/object_phase.h"
#include "core/reduced_effects.h"
#include "field/field_camera_mode.h"
#include "render/render_fixture.h"
#include "sampledata/sample_effects.h"
#include "sampledata/sample_terrain.h"
#include "scenes/scene.h"
#include "world/kx_ground.h"
#include "world/terrain_zone.h"

namespace qeltest {

inline uint32_t g_uEffectClock = 0;
inline uint32_t EffectClockTicks() {
    return g_uEffectClock;
}
inline int64_t EffectWallClock() {
    return int64_t(g_uEffectClock / 1000);
}

// The random numbers rand() answers, in order, repeated from the start when used up (0 when empty).
inline std::vector<int32_t> g_vScriptedRand;
inline size_t g_uScriptedRandNext = 0;
inline int32_t ScriptedRand() {
    if (g_vScriptedRand.empty()) {
        return 0;
    }
    const int32_t n = g_vScriptedRand[g_uScriptedRandNext % g_vScriptedRand.size()];
    ++g_uScriptedRandNext;
    return n;
}

// The address word every object answers to the phase function.
inline uint32_t g_uPhaseWord = 0;
inline uint32_t FixedPhaseWord(const void*) {
    return g_uPhaseWord;
}

class EffectTestScene : public KXScene {
public:
    explicit EffectTestScene(int32_t nSceneId) { m_nSceneId = nSceneId; }
    int OnControlEvent(int32_t, int32_t) override { return 0; }
};

class EffectTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(sampledata::WriteTerrainFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteEffectSampleFiles(m_folder.Path()));
        g_uEffectClock = 0;
        m_pTimer = std::make_unique<TimerManager>(EffectClockTicks, EffectWallClock);
        MakeEffectDevice();
        if (m_pDevice != nullptr && Backend() != nullptr) {
            Backend()->SetRecording(true);
        }
        // Effects draw inside the frame's scene.
        if (m_pDevice != nullptr && m_pDevice->m_pDevice != nullptr) {
            m_pDevice->m_pDevice->BeginScene();
        }
        m_pManager = std::make_unique<ObjectManager>();
        g_vScriptedRand.clear();
        g_uScriptedRandNext = 0;
        g_uPhaseWord = 0;
        m_pfnOldRand = SetRandSource(ScriptedRand);
        m_pfnOldPhase = SetObjectPhaseSource(FixedPhaseWord);
        g_bReducedEffects = 0;
        g_nTerrainZone = 0;
        g_nFieldCameraMode = 0;
        g_bTerrainUvFilePending = 1;
        for (int32_t& rKey : g_aActiveCellKeys) {
            rKey = -1;
        }
        UseScene(kSceneKindField);
        // The camera's eye over the origin; billboards are drawn within 45 units of it.
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_afEye[0] = pCamera->m_afEye[1] = pCamera->m_afEye[2] = 0.0f;
        pCamera->m_fYaw = 0.0f;
        pCamera->m_fPitch = 0.0f;
    }

    void TearDown() override {
        DropScene();
        m_pManager.reset();
        g_pCurrentScene = nullptr;
        SetRandSource(m_pfnOldRand);
        SetObjectPhaseSource(m_pfnOldPhase);
        g_bReducedEffects = 0;
        g_nTerrainZone = 0;
        g_nFieldCameraMode = 0;
        m_pTimer.reset();
        if (m_pDevice != nullptr && m_pDevice->m_pDevice != nullptr) {
            m_pDevice->m_pDevice->EndScene();
        }
        RenderTest::TearDown();
    }

    // The null device unless a test draws on another back end.
    virtual void MakeEffectDevice() { MakeDevice(1024, 768, 32); }

    // Makes a fresh scene of the kind current (the old one is deleted with its effects).
    EffectTestScene* UseScene(int32_t nSceneId) {
        DropScene();
        m_pScene = new EffectTestScene(nSceneId);
        g_pCurrentScene = m_pScene;
        return m_pScene;
    }
    void DropScene() {
        if (m_pScene != nullptr) {
            g_pCurrentScene = nullptr;
            delete m_pScene;
            m_pScene = nullptr;
        }
    }

    static void SetClock(uint32_t uMs) { g_uEffectClock = uMs; }
    TreeNode* Effects() const { return m_pScene->m_pEffectGroup; }
    // One frame of the scene graph: the update walk, the draw walk, then the deletion of dead nodes.
    void RunFrame(bool bDraw = false) {
        m_pManager->FrameUpdate(g_uEffectClock);
        if (bDraw) {
            m_pManager->Draw();
        }
        m_pManager->DeleteDeadNodes();
    }
    // A tile loaded from the sample files (nIndex 0 or 1), owned by the test.
    std::unique_ptr<KXGround> LoadSampleTile(int nIndex) {
        auto pGround = std::make_unique<KXGround>();
        const std::string strName =
            sampledata::TerrainFileName(sampledata::kSampleTileX + nIndex, sampledata::kSampleTileY);
        EXPECT_EQ(pGround->LoadTerrain(strName.c_str()), 1) << Log();
        return pGround;
    }

    std::unique_ptr<TimerManager> m_pTimer;
    std::unique_ptr<ObjectManager> m_pManager;
    EffectTestScene* m_pScene = nullptr;

private:
    RandSource m_pfnOldRand = nullptr;
    ObjectPhaseSource m_pfnOldPhase = nullptr;
};

} // namespace qeltest
