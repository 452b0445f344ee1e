// KXGround::PickPoint with fixed rays: the first pass over the walk grid (first hit in row order wins,
// blocked cells stand 40 high), the remembered point, and the second pass over the terrain triangles.
#include <cmath>

#include "effects/effect_fixture.h"
#include "platform/gfx/d3dx9_math.h"
#include "ui/s_cursor.h"

namespace {

using qeltest::EffectTest;

class PickTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        m_pGround = std::make_unique<KXGround>();
        // Tile (1, 1): every side free, flat at height byte 10 (walk cells 10, height 1.0).
        m_pGround->SetTilePosition(1, 1);
        for (TerrainVertex& rVertex : m_pGround->m_aVertices) {
            rVertex.m_cHeight = 10;
        }
        for (auto& rRow : m_pGround->m_aCellHeights) {
            for (int8_t& rCell : rRow) {
                rCell = 10;
            }
        }
        // A narrow lens (projection _11 = _22 = 20); the ray through pixel (0, 0) points
        // (-0.05, -1, 0.05) in world axes when looking down.
        plat::D3DXMatrixPerspectiveFovLH(&m_pDevice->m_matProjection, 2.0f * std::atan(1.0f / 20.0f), 1.0f, 0.5f,
                                         200.0f);
        m_pManager->GetCamera()->m_fPitch = -0.5f;
        KXGround::RememberedPickPoint() = Vector3{0.0f, -10000.0f, 0.0f};
    }

    // The eye above a local point of the tile, looking straight down; the window centre elsewhere.
    void Aim(float fEyeX, float fEyeHeight, float fEyeZ, float fCentreX, float fCentreZ) {
        const plat::D3DXVECTOR3 vEye{128.0f + fEyeX, fEyeHeight, 128.0f + fEyeZ};
        const plat::D3DXVECTOR3 vAt{vEye.x, vEye.y - 10.0f, vEye.z};
        const plat::D3DXVECTOR3 vUp{0.0f, 0.0f, 1.0f};
        plat::D3DXMatrixLookAtLH(&m_pDevice->m_matView, &vEye, &vAt, &vUp);
        m_pDevice->m_vTarget = plat::D3DXVECTOR3{128.0f + fCentreX, 0.0f, 128.0f + fCentreZ};
        // The scene's cursor, at the top-left pixel.
        ASSERT_NE(g_pCursor, nullptr);
        g_pCursor->m_fX = 0.0f;
        g_pCursor->m_fY = 0.0f;
    }

    Vector3 Pick() {
        Vector3 v;
        m_pGround->PickPoint(&v);
        return v;
    }

    std::unique_ptr<KXGround> m_pGround;
};

void ExpectPoint(const Vector3& v, float fX, float fY, float fZ) {
    EXPECT_NEAR(v.x, fX, 2e-3f);
    EXPECT_NEAR(v.y, fY, 2e-3f);
    EXPECT_NEAR(v.z, fZ, 2e-3f);
}

TEST_F(PickTest, FirstPassHitsTheWalkGrid) {
    Aim(50.5f, 20.0f, 50.5f, 50.0f, 50.0f);
    // 19 units down to height 1.0: 0.95 to the west and to the north.
    ExpectPoint(Pick(), 128.0f + 49.55f, 1.0f, 128.0f + 51.45f);
    ExpectPoint(KXGround::RememberedPickPoint(), 128.0f + 49.55f, 1.0f, 128.0f + 51.45f);
}

TEST_F(PickTest, BlockedCellsStandFortyHigh) {
    // From height 50 the ray crosses height 40 over cell (50, 50) and reaches the floor over (48, 52).
    m_pGround->m_aCellHeights[50][50] = kBlockedCell;
    Aim(50.7f, 50.0f, 50.3f, 50.0f, 50.0f);
    ExpectPoint(Pick(), 128.0f + 50.2f, 40.0f, 128.0f + 50.8f);
}

TEST_F(PickTest, MissesFallBackToTheRememberedPointOrNothing) {
    // An eye under the ground sees nothing above it.
    Aim(50.5f, -5.0f, 50.5f, 50.0f, 50.0f);
    KXGround::RememberedPickPoint() = Vector3{1.0f, 2.0f, 3.0f};
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_fPitch = 0.3f;
    EXPECT_EQ(Pick(), (Vector3{1.0f, 2.0f, 3.0f}));
    pCamera->m_fPitch = -0.5f;
    g_nFieldCameraMode = 1;
    EXPECT_EQ(Pick(), (Vector3{1.0f, 2.0f, 3.0f}));
    g_nFieldCameraMode = 0;
    EXPECT_EQ(Pick(), (Vector3{0.0f, -10000.0f, 0.0f}));
    // Nothing found leaves the remembered point as it was.
    EXPECT_EQ(KXGround::RememberedPickPoint(), (Vector3{1.0f, 2.0f, 3.0f}));
}

TEST_F(PickTest, SecondPassFindsTerrainBehindTheWalkWindow) {
    // The walk window starts 12 cells behind the centre (60, 60); the terrain window 24 units behind it.
    Aim(41.5f, 20.0f, 59.5f, 60.0f, 60.0f);
    ExpectPoint(Pick(), 128.0f + 40.55f, 1.0f, 128.0f + 60.45f);
}

TEST_F(PickTest, SecondPassSkipsTerrainCellsFarFromTheWalkCellAtTheirLowerCorner) {
    Aim(41.5f, 20.0f, 59.5f, 60.0f, 60.0f);
    // The hit terrain cell is vertex (20, 30): its walk cell (40, 60) is compared.
    m_pGround->m_aCellHeights[60][40] = 50;
    EXPECT_EQ(Pick(), (Vector3{0.0f, -10000.0f, 0.0f}));
    m_pGround->m_aCellHeights[60][40] = 10;
    m_pGround->m_aCellHeights[61][41] = 50; // another cell under it changes nothing
    ExpectPoint(Pick(), 128.0f + 40.55f, 1.0f, 128.0f + 60.45f);
}

TEST_F(PickTest, AnEarlierRowWinsOverANearerHit) {
    // Through the bottom-left pixel the ray leans south: it crosses height 40 over cell (50, 49) but the
    // floor over (48, 47) comes first in row order, though it is farther along the ray.
    m_pGround->m_aCellHeights[49][50] = kBlockedCell;
    Aim(50.7f, 50.0f, 50.3f, 50.0f, 50.0f);
    g_pCursor->m_fY = float(m_pDevice->m_uRenderHeight);
    ExpectPoint(Pick(), 128.0f + 48.25f, 1.0f, 128.0f + 47.85f);
}

} // namespace
