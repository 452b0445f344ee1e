// The fixture of the character drawing tests: the character initialisation fixture (sample models, the
// skeletons, the recording null back end) with a mesh lookup that answers the character type's culling mesh
// (so a character near the camera is in view) and the two statue meshes with recording stand-ins.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "characters/kx_human_wing.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "models/skinned_model.h"
#include "packs/settings.h"
#include "platform/gfx/device_null.h"
#include "test_human_init_fixture.h"

namespace drawtest {

// A static mesh that records how it was asked to draw.
class RecordingMesh : public KXMesh {
public:
    struct Call {
        bool bBright;
        float x, y, z, fYaw;
        float fScaleXZ, fScaleY;
    };
    int32_t RenderAt(float x, float y, float z, float fYaw, float, float, int32_t, int32_t) override {
        m_vCalls.push_back({false, x, y, z, fYaw, m_fScaleXZ, m_fScaleY});
        return 1;
    }
    int32_t RenderBright(float x, float y, float z, float fYaw, float, float, float, int32_t) override {
        m_vCalls.push_back({true, x, y, z, fYaw, m_fScaleXZ, m_fScaleY});
        return 1;
    }
    std::vector<Call> m_vCalls;
};

inline RecordingMesh* g_pCullMesh = nullptr;
inline RecordingMesh* g_apStatues[2] = {};
inline bool g_bStatuesLoaded = true;

inline KXMesh* DrawTestMeshLookup(int32_t nMesh, int32_t, uint32_t) {
    if (nMesh == 3) {
        return g_pCullMesh;
    }
    if (g_bStatuesLoaded && (nMesh == 2888 || nMesh == 2889)) {
        return g_apStatues[nMesh - 2888];
    }
    return nullptr;
}

class HumanDrawTest : public qeltest::HumanInitTest {
protected:
    void SetUp() override {
        HumanInitTest::SetUp();
        m_cull.m_fRadius = 100000.0f;
        g_pCullMesh = &m_cull;
        g_apStatues[0] = &m_statues[0];
        g_apStatues[1] = &m_statues[1];
        g_bStatuesLoaded = true;
        m_pfnOldLookup = SetMeshLookup(DrawTestMeshLookup);
        ResetWingFileState();
        GetSettings().m_nWingMotion = 1; // no sway unless a test asks for it
    }
    void TearDown() override {
        SetMeshLookup(m_pfnOldLookup);
        g_pCullMesh = nullptr;
        g_apStatues[0] = g_apStatues[1] = nullptr;
        ResetWingFileState();
        HumanInitTest::TearDown();
    }

    // A character with an unbuilt body model (its render states and matrices are set, nothing is drawn).
    KXHuman* MakeDrawnHuman(int32_t nKind = 1, int32_t nSkeleton = 0) {
        KXHuman* p = MakeHuman(nKind, nSkeleton);
        p->m_pModel = new SkinnedModel(nullptr, nullptr, nSkeleton, 0, nullptr, 1, 0, 0);
        p->SetPosition(1.0f, 0.0f, 2.0f);
        return p;
    }
    static SkinnedModel* MakeModel(int32_t nType) { return new SkinnedModel(nullptr, nullptr, nType, 0, nullptr, 1, 0, 0); }

    // The render-state calls since the caches were forgotten, with the draw under test.
    std::vector<std::pair<uint32_t, uint32_t>> StatesOfDraw(KXHuman& h, int* pnResult = nullptr) {
        m_pDevice->ResetStateCaches();
        Backend()->ClearLog();
        const int n = h.Draw();
        if (pnResult != nullptr) {
            *pnResult = n;
        }
        return Backend()->RenderStateCalls();
    }

    plat::ScopedNullRecording m_recording;
    RecordingMesh m_cull;
    RecordingMesh m_statues[2];
    MeshLookup m_pfnOldLookup = nullptr;
};

} // namespace drawtest
