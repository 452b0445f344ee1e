// What the character benchmarks share: a game clock they move by hand, a field scene, the sample files,
// the null device and the skeletons, and a mix of dressed player and monster bodies.
#pragma once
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

namespace benchsupport {


inline uint32_t g_uBenchClock = 1000;
inline uint32_t BenchTicks() {
    return g_uBenchClock;
}
inline int64_t BenchWall() {
    return int64_t(g_uBenchClock / 1000);
}

class BenchFieldScene : public KXScene {
public:
    BenchFieldScene() { m_nSceneId = kSceneKindField; }
    int OnControlEvent(int32_t, int32_t) override { return 0; }
};

// Deletes what the characters left in a group (their effects and shadows).
inline void ClearGroup(TreeNode* pGroup) {
    while (pGroup != nullptr && pGroup->GetFirstChild() != nullptr) {
        delete pGroup->GetFirstChild();
    }
}

inline void Dress(KXHuman& h, int i) {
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
        m_pScene = new BenchFieldScene();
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
    BenchFieldScene* Scene() const { return m_pScene; }

private:
    benchsupport::GameFolder m_folder;
    TimerManager m_timer;
    std::unique_ptr<RenderDevice> m_pDevice;
    ObjectManager m_manager;
    std::unique_ptr<MeshManager> m_pMeshes;
    BenchFieldScene* m_pScene = nullptr;
    bool m_bReady = false;
};

} // namespace benchsupport
