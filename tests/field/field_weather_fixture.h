// The weather tests' fixture: the effect fixture (fake clock, scripted rand(), null back end with
// recording on, an object manager) with a field scene made current, an own character on a ground tile of
// a chosen kind, a sky whose dome is a stand-in mesh (so its type changes can be read back), three
// weather layers, a recording of the effects added to the scene's groups and a recording sound manager.
#pragma once
#include <memory>
#include <vector>

#include "characters/human_fx_recorder.h"
#include "characters/kx_human.h"
#include "effects/effect_fixture.h"
#include "field/field_scene.h"
#include "field/field_sky_state.h"
#include "field/field_weather.h"
#include "field/field_zones.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "platform/gfx/device_null.h"
#include "rules/map_attribute.h"
#include "scenes/sky_state.h"
#include "world/kx_ground.h"
#include "world/sky.h"

namespace fieldtest {

inline KXMesh* g_pStandInDome = nullptr;
inline KXMesh* StandInDomeLookup(int32_t nMesh, int32_t bEffectTextures, uint32_t dwKeepTime) {
    if (nMesh == kSkyDomeMesh) {
        return g_pStandInDome;
    }
    return g_pMeshManager != nullptr ? g_pMeshManager->GetMesh(nMesh, bEffectTextures, dwKeepTime) : nullptr;
}

class FieldWeatherTest : public qeltest::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        DropScene();
        m_pDome = std::make_unique<KXMesh>();
        g_pStandInDome = m_pDome.get();
        m_pfnOldLookup = SetMeshLookup(StandInDomeLookup);
        m_pField = new KXFieldScene();
        g_pCurrentScene = m_pField;
        m_pHuman = std::make_unique<KXHuman>();
        m_pGround = std::make_unique<KXGround>();
        m_pSky = std::make_unique<KXSky>();
        m_pField->m_pMyHuman = m_pHuman.get();
        m_pField->m_pCurrentGround = m_pGround.get();
        m_pField->m_pSky = m_pSky.get();
        for (auto& p : m_apLayers) {
            p = std::make_unique<KXEffect>();
        }
        m_pField->m_pRain = m_apLayers[0].get();
        m_pField->m_pSnow = m_apLayers[1].get();
        m_pField->m_pSnow2 = m_apLayers[2].get();
        m_nSavedSkyState = g_nSkyState;
        g_nSkyState = 0;
        g_nMapZoneKind = 0;
        g_bEventFieldMode = 0;
        g_bEffectsOff = 0;
        ASSERT_TRUE(m_sounds.Start());
        m_effects.Mark();
    }
    void TearDown() override {
        for (int nCell : m_vAttributeCells) {
            g_aAttributeMap[nCell] = 0;
        }
        m_pField->m_pMyHuman = nullptr;
        m_pField->m_pCurrentGround = nullptr;
        m_pField->m_pSky = nullptr;
        m_pField->m_pRain = m_pField->m_pSnow = m_pField->m_pSnow2 = nullptr;
        g_pCurrentScene = nullptr;
        delete m_pField;
        m_pField = nullptr;
        m_sounds.Stop();
        SetMeshLookup(m_pfnOldLookup);
        g_pStandInDome = nullptr;
        g_nSkyState = m_nSavedSkyState;
        g_nMapZoneKind = 0;
        g_bEventFieldMode = 0;
        g_bEffectsOff = 0;
        EffectTest::TearDown();
    }

    // The own character at a world point (x, height, world z) on a ground tile of the weather kind.
    void StandAt(float fX, float fY, int32_t nGroundKind = 0, float fHeight = 0.0f) {
        m_pHuman->m_fX = fX;
        m_pHuman->m_fZ = fY;
        m_pHuman->m_fHeight = fHeight;
        m_pGround->m_nZone = nGroundKind;
        m_pGround->m_nTileX = static_cast<int32_t>(fX) / 128;
        m_pGround->m_nTileY = static_cast<int32_t>(fY) / 128;
    }
    void SetLayers(int32_t bRain, int32_t bSnow, int32_t bSnow2) {
        m_apLayers[0]->m_bEnabled = bRain;
        m_apLayers[1]->m_bEnabled = bSnow;
        m_apLayers[2]->m_bEnabled = bSnow2;
    }
    std::vector<int32_t> Layers() const {
        return {m_apLayers[0]->m_bEnabled, m_apLayers[1]->m_bEnabled, m_apLayers[2]->m_bEnabled};
    }
    void Script(std::vector<int32_t> v) {
        qeltest::g_vScriptedRand = std::move(v);
        qeltest::g_uScriptedRandNext = 0;
    }
    // Marks the attribute cell under a world point (cleared after the test).
    void SetAttribute(int32_t x, int32_t y, uint8_t byBits) {
        const int nCell = (y / kAttributeCellUnits) * kAttributeMapSide + x / kAttributeCellUnits;
        g_aAttributeMap[nCell] = byBits;
        m_vAttributeCells.push_back(nCell);
    }
    // One weather step at the game time (the effects read the same clock).
    void Step(uint32_t uNow) {
        SetClock(uNow);
        m_pField->UpdateSkyAndWeather(uNow);
    }
    // The children of the scene's effect group (cheap, for loops over many frames).
    size_t EffectCount() const {
        size_t n = 0;
        for (TreeNode* p = m_pField->m_pEffectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            ++n;
        }
        return n;
    }
    size_t Fresh(const char* szClass) { return m_effects.Fresh(szClass).size(); }
    // The starts of one sound since the last call.
    int Starts(int32_t nSound, const std::vector<int32_t>& vStarts) const {
        int n = 0;
        for (int32_t s : vStarts) {
            n += s == nSound ? 1 : 0;
        }
        return n;
    }

    KXFieldScene* m_pField = nullptr;
    std::unique_ptr<KXHuman> m_pHuman;
    std::unique_ptr<KXGround> m_pGround;
    std::unique_ptr<KXSky> m_pSky;
    std::unique_ptr<KXEffect> m_apLayers[3];
    std::unique_ptr<KXMesh> m_pDome;
    plat::ScopedNullRecording m_nullRecording;
    humanfx::EffectRecorder m_effects;
    humanfx::SoundRecorder m_sounds;

private:
    MeshLookup m_pfnOldLookup = nullptr;
    int32_t m_nSavedSkyState = 0;
    std::vector<int> m_vAttributeCells;
};

} // namespace fieldtest
