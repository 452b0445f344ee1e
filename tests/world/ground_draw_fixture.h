// The terrain draw tests' fixture: the effect fixture with the terrain draw sample files written before
// the device starts, the sample tile, and a camera focused on a chosen cell; draws are read back from the
// null back end's record as cells (corner 0 and corner 3 in grid units).
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "effects/effect_fixture.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "sampledata/sample_terrain_draw.h"
#include "world/kx_ground.h"

namespace qeltest {

struct DrawnCell {
    float x0, z0, x3, z3;
};

class GroundDrawTest : public EffectTest {
protected:
    void MakeEffectDevice() override {
        ASSERT_TRUE(sampledata::WriteTerrainDrawFiles(m_folder.Path()));
        MakeDevice(1024, 768, 32);
    }
    void SetUp() override {
        EffectTest::SetUp();
        m_pGround = LoadSampleTile(0);
        m_pScene->m_pCurrentGround = m_pGround.get();
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_fPitch = -0.5f;
        pCamera->m_fYaw = 0.0f;
        pCamera->m_fDistance = 20.0f;
        FocusOnCell(32, 32);
        // Everything in front of the camera: world x and height scaled into the view, depth 0.5.
        plat::D3DXMatrixIdentity(&m_pDevice->m_matView);
        plat::D3DXMATRIX& m = m_pDevice->m_matProjection;
        plat::D3DXMatrixIdentity(&m);
        m._11 = 1.0f / 5000.0f;
        m._22 = 1.0f / 5000.0f;
        m._33 = 0.0f;
        m._43 = 0.5f;
        for (int n : sampledata::SampleTerrainEnvTextures()) {
            ASSERT_NE(EnvHandle(n), 0u) << "environment texture " << n << ": " << Log();
        }
    }
    void TearDown() override {
        m_pScene->m_pCurrentGround = nullptr;
        m_pGround.reset();
        EffectTest::TearDown();
    }

    // The camera's look-at point over the middle of vertex cell (column, row) of the tile.
    void FocusOnCell(int32_t nColumn, int32_t nRow) {
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_afFocusPoint[0] = m_pGround->m_fOriginX + 2.0f * float(nColumn) + 0.5f;
        pCamera->m_afFocusPoint[1] = m_pGround->m_fOriginZ + 2.0f * float(nRow) + 0.5f;
    }

    // Draws the tile once at the clock time and answers the draws it made.
    const std::vector<plat::NullDrawRecord>& DrawAt(uint32_t uTime) {
        SetClock(uTime);
        Backend()->ClearLog();
        m_pGround->FrameUpdate(0);
        EXPECT_EQ(m_pGround->Draw(), 1);
        return Backend()->Draws();
    }

    template <class V> static V Corner(const plat::NullDrawRecord& r, int k) {
        V v{};
        std::memcpy(&v, r.vVertices.data() + sizeof(V) * size_t(k), sizeof(V));
        return v;
    }
    // The cells of a draw list: full-path draws (44-byte vertices) and simple ones (24 bytes).
    static std::vector<DrawnCell> Cells(const std::vector<plat::NullDrawRecord>& vDraws) {
        std::vector<DrawnCell> v;
        for (const plat::NullDrawRecord& r : vDraws) {
            if (r.vVertices.size() == 4 * sizeof(TerrainQuadVertex)) {
                const auto a = Corner<TerrainQuadVertex>(r, 0), d = Corner<TerrainQuadVertex>(r, 3);
                v.push_back({a.x, a.z, d.x, d.z});
            } else if (r.vVertices.size() == 4 * sizeof(TerrainSimpleVertex)) {
                const auto a = Corner<TerrainSimpleVertex>(r, 0), d = Corner<TerrainSimpleVertex>(r, 3);
                v.push_back({a.x, a.z, d.x, d.z});
            }
        }
        return v;
    }
    // The draws of the cell whose corner 0 is (column, row).
    static std::vector<const plat::NullDrawRecord*> DrawsOf(const std::vector<plat::NullDrawRecord>& vDraws,
                                                            int32_t nColumn, int32_t nRow) {
        std::vector<const plat::NullDrawRecord*> v;
        for (const plat::NullDrawRecord& r : vDraws) {
            float af[3] = {};
            if (r.vVertices.size() >= 12) {
                std::memcpy(af, r.vVertices.data(), 12);
            }
            if (af[0] == float(nColumn) && af[2] == float(nRow)) {
                v.push_back(&r);
            }
        }
        return v;
    }
    plat::GfxHandle EnvHandle(int32_t nTexture) {
        plat::IDirect3DTexture9* p = g_pTextureManager->GetEnvTexture(nTexture, 5000);
        return p != nullptr ? p->BackendHandle() : 0;
    }

    std::unique_ptr<KXGround> m_pGround;
};

} // namespace qeltest
