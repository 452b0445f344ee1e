// The fixture of the arrow and hit-text tests: the effect fixture with the whole sample set written before
// the device loads its texture lists, a sound manager on the dummy driver, and a recording mesh
// that stands in for every static mesh (or none, for the missing-mesh cases).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "characters/kx_human.h"
#include "core/sound_manager.h"
#include "effects/effect_fixture.h"
#include "models/mesh_manager.h"
#include "platform/audio/audio_output.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_hit_text.h"

namespace qeltest {

struct RecordedMeshDraw {
    float x, y, z, fYaw, fPitch, fRoll;
    float fScaleXZ, fScaleY;
    int32_t nStage0ColorOp, nStage1ColorOp;
    plat::IDirect3DBaseTexture9* pStage1Texture;
};

// Records each RenderAt with the device's cached stage states at that moment; draws nothing.
class RecordingMesh : public KXMesh {
public:
    int32_t RenderAt(float x, float y, float z, float fYaw, float fPitch, float fRoll, int32_t, int32_t) override {
        RenderDevice* p = g_pRenderDevice;
        m_vDraws.push_back({x, y, z, fYaw, fPitch, fRoll, m_fScaleXZ, m_fScaleY,
                            p->m_anTextureStageCache[0][plat::D3DTSS_COLOROP],
                            p->m_anTextureStageCache[1][plat::D3DTSS_COLOROP], p->m_apTextureCache[1]});
        return 1;
    }
    std::vector<RecordedMeshDraw> m_vDraws;
};

inline RecordingMesh* g_pArrowTestMesh = nullptr;
inline std::vector<int32_t> g_vAskedMeshes;
inline std::vector<int32_t> g_vAskedTables;
inline KXMesh* ArrowTestMeshLookup(int32_t nMesh, int32_t bEffectTextures, uint32_t) {
    g_vAskedMeshes.push_back(nMesh);
    g_vAskedTables.push_back(bEffectTextures);
    return g_pArrowTestMesh;
}

class ArrowTest : public EffectTest {
protected:
    void MakeEffectDevice() override {
        // The whole set: some of the pictures the arrows name come from the other writers.
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
        EffectTest::MakeEffectDevice();
    }
    void SetUp() override {
        EffectTest::SetUp();
        g_vAskedMeshes.clear();
        g_vAskedTables.clear();
        m_pMesh = std::make_unique<RecordingMesh>();
        g_pArrowTestMesh = m_pMesh.get();
        m_pfnOldLookup = SetMeshLookup(ArrowTestMeshLookup);
        plat::SelectAudioDriver(plat::AudioDriverKind::Dummy);
        m_pSounds = std::make_unique<SoundManager>();
        ASSERT_EQ(m_pSounds->Initialize(nullptr, plat::DSSCL_PRIORITY, 2, 22050, 16), plat::DS_OK);
    }
    void TearDown() override {
        DropScene();
        m_pSounds.reset();
        SetMeshLookup(m_pfnOldLookup);
        g_pArrowTestMesh = nullptr;
        m_pMesh.reset();
        EffectTest::TearDown();
    }
    // The camera's view region in point mode around (x, z).
    void LookAt(float fX, float fZ) {
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_nFacingParity = 1;
        pCamera->m_afLookAhead[0] = fX;
        pCamera->m_afLookAhead[1] = fZ;
    }
    // No static mesh can be had from now on.
    void LoseMeshes() { g_pArrowTestMesh = nullptr; }
    bool SoundPlaying(int nSound) {
        CSound* pSound = m_pSounds->GetSound(nSound);
        return pSound != nullptr && pSound->IsPlaying();
    }
    void StopSounds() {
        for (int nSound : sampledata::kArrowSounds) {
            if (CSound* pSound = m_pSounds->GetSound(nSound)) {
                pSound->Stop();
            }
        }
    }
    // A character in the scene's objects group with that server id.
    KXHuman* AddCharacter(int32_t nId) {
        auto* pHuman = new KXHuman();
        pHuman->m_nValue = nId;
        m_pScene->GetObjectGroup()->AddChild(pHuman);
        return pHuman;
    }
    // The live nodes of a class directly under the effect group, oldest first.
    template <class T> std::vector<T*> EffectsOf() const {
        std::vector<T*> v;
        for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (auto* pTyped = dynamic_cast<T*>(p); pTyped != nullptr && !p->IsDead()) {
                v.insert(v.begin(), pTyped);
            }
        }
        return v;
    }

    std::unique_ptr<RecordingMesh> m_pMesh;
    std::unique_ptr<SoundManager> m_pSounds;

private:
    MeshLookup m_pfnOldLookup = nullptr;
};

} // namespace qeltest
