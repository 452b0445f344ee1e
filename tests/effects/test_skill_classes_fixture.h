// The fixture of the skill class tests: the skill fixture with silent entries for every sound these
// classes play, the program-wide throttles cleared, and a mesh lookup that answers recording meshes for
// the numbers a test offers (every other number is missing).
#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "effects/skill_blade.h"
#include "effects/skill_fixture.h"
#include "effects/skill_flight.h"
#include "effects/skill_meteor.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"

namespace qeltest {

// SetUp writes a sound file for each number here and ClassSounds asks about the same numbers. A
// sound that is not listed gets no entry from this fixture and does not show up in ClassSounds.
inline const int32_t kClassSounds[] = {4, 38, 152, 153, 154, 155, 156, 158, 159, 160, 161, 166, 167, 309};

// One RenderAt call as the mesh saw it, with the scales it held then.
struct MeshDraw {
    float x, y, z, fYaw, fPitch, fRoll, fScaleXZ, fScaleY;
    int32_t nTexture;
};

class RecordingMesh : public KXMesh {
public:
    int32_t RenderAt(float x, float y, float z, float fYaw, float fPitch, float fRoll, int32_t, int32_t) override {
        // Scales and texture are copied at the moment of the call, because they are members of a
        // shared mesh and the next draw may change them.
        m_vDraws.push_back({x, y, z, fYaw, fPitch, fRoll, m_fScaleXZ, m_fScaleY, m_aTextureIndex[0]});
        return 1;
    }
    // The colour of vertex 0.
    uint32_t Color() {
        void* p = nullptr;
        uint32_t dw = 0;
        if (m_pVertexBuffer != nullptr && m_pVertexBuffer->Lock(0, 0, &p, 0) == plat::D3D_OK) {
            // The colour follows the three floats of the position, hence byte 12. Without a
            // buffer, or when the lock fails, the result stays 0.
            std::memcpy(&dw, static_cast<uint8_t*>(p) + 12, 4);
            m_pVertexBuffer->Unlock();
        }
        return dw;
    }
    std::vector<MeshDraw> m_vDraws;
};

// These pointers do not own their meshes; m_vMeshes in the fixture does.
inline std::map<int32_t, RecordingMesh*> g_mapClassMeshes;
// Every lookup is noted, including those for numbers that no test has offered.
inline std::vector<std::pair<int32_t, int32_t>> g_vMeshAsks;
inline KXMesh* LookupClassMesh(int32_t nMesh, int32_t bEffect, uint32_t) {
    g_vMeshAsks.emplace_back(nMesh, bEffect);
    auto it = g_mapClassMeshes.find(nMesh);
    return it != g_mapClassMeshes.end() ? it->second : nullptr;
}

class SkillClassTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        std::string strList;
        for (int32_t n : kClassSounds) {
            const std::string strName = "sound/class" + std::to_string(n) + ".wav";
            // A row reads, for example, 4, tab, sound/class4.wav, tab, 1, and ends in a carriage
            // return and line feed.
            strList += std::to_string(n) + "\t" + strName + "\t1\r\n";
            ScopedGameFolder::Write(strName, sampledata::BuildToneWave(22050, 16, 1, 22050, 0.0));
        }
        ScopedGameFolder::Write("sound/soundlist.txt", strList);
        // The old manager is destroyed before the new one is built, and both happen after the
        // files are written so that the new one can find them.
        m_pSounds.reset();
        m_pSounds = std::make_unique<SoundManager>();
        ASSERT_EQ(m_pSounds->Initialize(nullptr, plat::DSSCL_PRIORITY, 2, 22050, 16), plat::DS_OK);
        // These times are globals and outlive a test. Left standing, they could hold back the
        // first trail or spark of the next one.
        g_dwLastMagicArrowTrailTime = 0;
        g_dwLastFreezeBladeSparkTime = 0;
        g_dwLastMeteorTrailTime = 0;
        g_mapClassMeshes.clear();
        g_vMeshAsks.clear();
        m_pfnOldLookup = SetMeshLookup(LookupClassMesh);
    }
    void TearDown() override {
        // The scene goes first, while the lookup and the meshes its effects may use still exist.
        // The meshes are freed only after the lookup can no longer hand them out.
        DropScene();
        SetMeshLookup(m_pfnOldLookup);
        g_mapClassMeshes.clear();
        m_vMeshes.clear();
        SkillTest::TearDown();
    }

    std::vector<int32_t> ClassSounds() {
        std::vector<int32_t> v;
        // The result follows the order of kClassSounds and not the order of playing, with each
        // number at most once.
        for (int32_t n : kClassSounds) {
            if (Played(n)) {
                v.push_back(n);
            }
        }
        return v;
    }

    // Offers a coloured mesh of three vertices under the number.
    RecordingMesh* OfferMesh(int32_t nMesh, float fRadius = 1.0f) {
        auto pMesh = std::make_unique<RecordingMesh>();
        pMesh->m_dwFVF = 0x142;
        pMesh->m_dwVertexSize = 24;
        pMesh->m_uVertexCount = 3;
        pMesh->m_fRadius = fRadius;
        // 72 bytes are three vertices of 24.
        EXPECT_EQ(m_pDevice->m_pDevice->CreateVertexBuffer(72, 0, 0x142, plat::D3DPOOL_MANAGED, &pMesh->m_pVertexBuffer,
                                                           nullptr),
                  plat::D3D_OK);
        RecordingMesh* p = pMesh.get();
        // Offering a number again redirects the lookup to the new mesh; the earlier one lives on
        // in m_vMeshes until TearDown.
        g_mapClassMeshes[nMesh] = p;
        m_vMeshes.push_back(std::move(pMesh));
        return p;
    }
    // Only the lookup forgets the mesh, so a pointer the test got from OfferMesh stays valid.
    void WithdrawMesh(int32_t nMesh) { g_mapClassMeshes.erase(nMesh); }

    void At(uint32_t uMs) { SetClock(kSkillClockStart + uMs); }
    template <class T> T* Add(T* p) {
        Effects()->AddChild(p);
        return p;
    }

    std::vector<std::unique_ptr<RecordingMesh>> m_vMeshes;

private:
    MeshLookup m_pfnOldLookup = nullptr;
};

} // namespace qeltest
