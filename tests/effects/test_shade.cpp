// KXShade: the mesh and its index order, the snapping to the 2-unit grid, heights from the current tile
// (raised floors, the neighbour link, the character-select rule), the plain shadow, the fades, and the
// states and indexed list it draws.
#include <cstring>

#include "effects/effect_fixture.h"
#include "effects/shade.h"

namespace {

using qeltest::EffectTest;
using namespace plat;

// The fixture keeps the ground tile alive because the scene holds only a raw pointer to it; tests
// that never call MakeGround run without a tile from here.
class ShadeTest : public EffectTest {
protected:
    // Tile (0, 0), flat at height byte 10, walk cells 10, current in the scene.
    KXGround* MakeGround() {
        // Uses whatever scene m_pScene points to at the time, so a test that switches scenes has
        // to do so before calling this. Height bytes count in tenths: byte 10 gives 1.0, and the
        // decal sits 0.05 above that.
        m_pGround = std::make_unique<KXGround>();
        m_pGround->SetTilePosition(0, 0);
        for (TerrainVertex& rVertex : m_pGround->m_aVertices) {
            rVertex.m_cHeight = 10;
        }
        std::memset(m_pGround->m_aCellHeights, 10, sizeof(m_pGround->m_aCellHeights));
        m_pScene->m_pCurrentGround = m_pGround.get();
        return m_pGround.get();
    }
    // The scene's pointer is cleared first, since the tile dies with this fixture. m_pScene can be
    // null here, because a test may have dropped the scene.
    void TearDown() override {
        if (m_pScene != nullptr) {
            m_pScene->m_pCurrentGround = nullptr;
        }
        EffectTest::TearDown();
    }
    std::unique_ptr<KXGround> m_pGround;
};

TEST_F(ShadeTest, FewerThanTwoCellsGiveTwo) {
    // Two cells a side make 3 x 3 = 9 vertices and 2 x 2 cells of two triangles, 24 indices. A
    // count of 0 or 1 is raised to this size.
    for (int32_t nCells : {0, 1, 2}) {
        KXShade shade(nCells, 7, 1.0f);
        EXPECT_EQ(shade.m_nCells, 2);
        EXPECT_EQ(shade.m_nVertexCount, 9);
        EXPECT_EQ(shade.m_nIndexCount, 24);
        // With three vertices to a row, the first cell has the corners 0, 1, 3 and 4. Its
        // triangles 0-3-1 and 3-4-1 share the edge from 3 to 1.
        const uint16_t kFirstCell[6] = {0, 3, 1, 3, 4, 1};
        EXPECT_EQ(std::memcmp(shade.m_pIndices.get(), kFirstCell, sizeof(kFirstCell)), 0);
        EXPECT_EQ(shade.m_pIndices[23], 5); // last cell: (k + 1) + j w with k = j = 1
        EXPECT_EQ(shade.m_pVertices[8].m_dwColor, 0xFFFFFFFFu);
    }
}

TEST_F(ShadeTest, SnapsToTheGridWhileThePictureStaysCentred) {
    DropScene(); // no scene: heights 0.05 inside the first tile's grid
    KXShade shade(4, 7, 1.0f);
    ASSERT_EQ(shade.SetPosition(10.0f, 10.0f), 1);
    // trunc(10 / 2) - 2 = 3, and 10 - 8 > 10 - 10, so the first column is 4: x from 8 to 16.
    EXPECT_EQ(shade.m_pVertices[0].m_vPosition.x, 8.0f);
    EXPECT_EQ(shade.m_pVertices[4].m_vPosition.x, 16.0f);
    // Vertices run along x first, so with five to a row vertex 5 opens the second row, one grid
    // step further in z.
    EXPECT_EQ(shade.m_pVertices[5].m_vPosition.z, 10.0f);
    EXPECT_EQ(shade.m_pVertices[0].m_vPosition.y, 0.05f);
    // The texture spans the 8 units centred on (10, 10): the vertex (8, 8) lies a quarter of the way
    // from the centre on both axes, the centre line maps to -0.5.
    EXPECT_FLOAT_EQ(shade.m_pVertices[0].m_fU, -0.75f);
    // U and V run in opposite directions: two units below the centre is 2 / 8 = 0.25, which gives
    // -0.5 - 0.25 for U but -0.5 + 0.25 for V.
    EXPECT_FLOAT_EQ(shade.m_pVertices[0].m_fV, -0.25f);
    EXPECT_FLOAT_EQ(shade.m_pVertices[1].m_fU, -0.5f);
    // The stored position is the requested centre with height 0, not the snapped corner at 8.
    EXPECT_EQ(shade.m_vPosition, (Vector3{10.0f, 0.0f, 10.0f}));
    // Negative positions snap the other way.
    shade.SetPosition(-10.0f, 3.0f);
    // trunc(-10 / 2) - 2 = -7, and here the first column is not moved up by one, so x starts at -7
    // x 2 = -14.
    EXPECT_EQ(shade.m_pVertices[0].m_vPosition.x, -14.0f);
}

struct FloorCase {
    const char* szName;
    // Walk-cell bytes for the cell under the centre and its four neighbours; the expected height
    // already includes the 0.05 lift.
    int8_t cCentre, cRowUp, cRowDown, cColUp, cColDown;
    float fHeight;
};

// The ground is at byte 10. A walk cell of 12 is ignored and one of 13 is taken, so a floor has to
// be at least 3 higher to count. Byte 127 marks a blocked cell: a low neighbour (5 or 9) brings
// the decal back to the ground at 1.05, while four neighbours at 40 leave the 127 itself, 12.7 +
// 0.05 = 12.75.
const FloorCase kFloors[] = {
    {"ground", 10, 10, 10, 10, 10, 1.05f},
    {"raised_floor", 50, 10, 10, 10, 10, 5.05f},
    {"just_below_the_raise", 12, 12, 12, 12, 12, 1.05f},
    {"at_the_raise", 13, 13, 13, 13, 13, 1.35f},
    {"blocked_takes_the_row_above", 127, 5, 40, 40, 40, 1.05f},
    {"blocked_takes_the_column_below", 127, 40, 40, 40, 9, 1.05f},
    {"blocked_everywhere", 127, 40, 40, 40, 40, 12.75f},
};

class ShadeFloorTest : public ShadeTest, public testing::WithParamInterface<FloorCase> {};

TEST_P(ShadeFloorTest, HeightsFollowTheFloorUnderTheCentre) {
    const FloorCase& c = GetParam();
    KXGround* pGround = MakeGround();
    pGround->m_aCellHeights[10][10] = c.cCentre;
    pGround->m_aCellHeights[11][10] = c.cRowUp;
    pGround->m_aCellHeights[9][10] = c.cRowDown;
    pGround->m_aCellHeights[10][11] = c.cColUp;
    pGround->m_aCellHeights[10][9] = c.cColDown;
    KXShade shade(4, 7, 1.0f);
    // 10.5 falls into walk cell 10 on both axes, the cell set to cCentre above.
    shade.SetPosition(10.5f, 10.5f);
    // Only five walk cells differ from the tile, yet all 25 vertices must agree: the cell under
    // the centre decides the height of the whole mesh.
    for (int32_t n = 0; n < shade.m_nVertexCount; ++n) {
        EXPECT_NEAR(shade.m_pVertices[n].m_vPosition.y, c.fHeight, 1e-5f) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Floors, ShadeFloorTest, testing::ValuesIn(kFloors),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ShadeTest, EdgeVerticesTakeTheNeighbourTileAndTheRestKeepTheirHeight) {
    KXGround* pGround = MakeGround();
    KXGround east;
    east.SetTilePosition(1, 0);
    for (TerrainVertex& rVertex : east.m_aVertices) {
        rVertex.m_cHeight = 30;
    }
    // The neighbour is a local object, so the link to it has to be cleared before the test
    // returns.
    pGround->m_pEast = &east;
    KXShade shade(4, 7, 1.0f);
    // Columns 124 to 132: grid indices 62, 63, 64 (counted as 63), then the neighbour's 1 and 2.
    shade.SetPosition(127.0f, -3.0f);
    const int w = 5;
    for (int i = 0; i < w; ++i) {
        const float fZ = shade.m_pVertices[i * w].m_vPosition.z;
        for (int j = 0; j < w; ++j) {
            const float fY = shade.m_pVertices[i * w + j].m_vPosition.y;
            // A centre at z = -3 puts some rows at negative z, where neither tile reaches. Those
            // vertices keep the 0 they had before SetPosition.
            if (fZ < 0.0f) {
                EXPECT_EQ(fY, 0.0f) << i << "," << j; // in neither tile: left as it was
            } else if (j < 3) {
                EXPECT_NEAR(fY, 1.05f, 1e-5f) << i << "," << j;
            } else {
                // The neighbour's byte 30 gives 3.0 + 0.05. The column at x = 128 still reads the
                // first tile, so the step comes between columns 2 and 3.
                EXPECT_NEAR(fY, 3.05f, 1e-5f) << i << "," << j;
            }
        }
    }
    pGround->m_pEast = nullptr;
}

TEST_F(ShadeTest, GlowingDecalsOfTheCharacterSelectSceneRise) {
    // The scene is switched before MakeGround, which attaches the tile to the scene that is
    // current at that moment.
    UseScene(kSceneKindSelectChar);
    KXGround* pGround = MakeGround();
    KXShade glow(2, 7, 1.0f);
    glow.m_nBlendMode = 1;
    glow.SetPosition(10.5f, 10.5f);
    // In this scene a glowing decal is lifted by 0.15 instead of 0.05: 1.0 + 0.15.
    EXPECT_NEAR(glow.m_pVertices[0].m_vPosition.y, 1.15f, 1e-5f);
    std::memset(pGround->m_aCellHeights, 127, sizeof(pGround->m_aCellHeights));
    glow.SetPosition(10.5f, 10.5f);
    // When every walk cell is blocked, the glow falls back to a fixed 0.5. The plain shadow below
    // stays with the usual rule and rises to 12.75 on the same tile.
    EXPECT_NEAR(glow.m_pVertices[0].m_vPosition.y, 0.5f, 1e-5f);
    KXShade shadow(2, 7, 1.0f);
    shadow.SetPosition(10.5f, 10.5f);
    EXPECT_NEAR(shadow.m_pVertices[0].m_vPosition.y, 12.75f, 1e-5f);
}

TEST_F(ShadeTest, APlainShadowIgnoresItsColour) {
    KXShade shade(2, 7, 1.0f);
    shade.SetColor(0x80FF0000);
    shade.FrameUpdate(1);
    // Vertex 4 is the middle of the 3 x 3 mesh, away from the last corner whose vertices
    // FrameUpdate clears. The colour given to SetColor has been replaced by white.
    EXPECT_EQ(shade.m_pVertices[4].m_dwColor, 0xFFFFFFFFu);
    g_nTerrainZone = 3;
    shade.FrameUpdate(1);
    // Terrain zone 3 dims the shadow, alpha included.
    EXPECT_EQ(shade.m_pVertices[4].m_dwColor, 0xA0A0A0A0u);
    // A glowing decal keeps its colour.
    shade.m_nBlendMode = 1;
    // The colour is set again because the shadow updates above have written their own colour into
    // the vertices.
    shade.SetColor(0x80FF0000);
    shade.FrameUpdate(1);
    EXPECT_EQ(shade.m_pVertices[4].m_dwColor, 0x80FF0000u);
}

struct FadeCase {
    const char* szName;
    int32_t nFadeMode;
    int32_t bAlphaOnly;
    uint32_t uElapsed;
    // The colour expected on vertices outside the cleared corner.
    uint32_t dwColor;
    bool bDead;
};

// Over a lifetime of 3000 ms, mode 1 rises from nothing to the full colour at 1500 and falls back,
// while mode 0 starts full and only falls. The alpha-only fade leaves 804020 untouched and scales
// just the top byte. At exactly 3000 the shade is still alive; it dies at 3001.
const FadeCase kFades[] = {
    {"in_out_start", 1, 0, 0, 0x00000000, false},   {"in_out_middle", 1, 0, 1500, 0xFF804020, false},
    {"in_out_end", 1, 0, 3000, 0x00000000, false},  {"out_start", 0, 0, 0, 0xFF804020, false},
    {"out_end", 0, 0, 3000, 0x00000000, false},     {"alpha_only_start", 1, 1, 0, 0x00804020, false},
    {"past_the_end", 1, 0, 3001, 0x00000000, true},
};

class ShadeFadeTest : public ShadeTest, public testing::WithParamInterface<FadeCase> {};

TEST_P(ShadeFadeTest, FadesOverTheLifetime) {
    const FadeCase& c = GetParam();
    // The clock is set before the shade is built, since its start time is taken from it and the
    // fade is measured from there.
    SetClock(1000);
    auto* pShade = new KXShade(3, 7, 1.0f);
    Effects()->AddChild(pShade);
    EXPECT_EQ(pShade->m_nStartTime, 1000u);
    pShade->m_nLifeTime = 3000;
    pShade->m_nFadeMode = c.nFadeMode;
    pShade->m_bFadeAlphaOnly = c.bAlphaOnly;
    pShade->SetColor(0xFF804020);
    SetClock(1000 + c.uElapsed);
    EXPECT_EQ(pShade->FrameUpdate(1), 1);
    EXPECT_EQ(pShade->m_pVertices[0].m_dwColor, c.dwColor) << std::hex << pShade->m_pVertices[0].m_dwColor;
    // The three vertices at the corner of the last row and column are cleared.
    EXPECT_EQ(pShade->m_pVertices[15].m_dwColor, 0u);
    EXPECT_EQ(pShade->m_pVertices[14].m_dwColor, 0u);
    EXPECT_EQ(pShade->m_pVertices[11].m_dwColor, 0u);
    EXPECT_EQ(pShade->m_pVertices[13].m_dwColor, c.dwColor);
    EXPECT_EQ(pShade->IsDead(), c.bDead);
}

INSTANTIATE_TEST_SUITE_P(Fades, ShadeFadeTest, testing::ValuesIn(kFades),
                         [](const auto& info) { return std::string(info.param.szName); });

// The first argument matches the device's m_nNvidiaAdapter flag and the second its colour depth.
// The draw test below finds two of these results again in D3DRS_ALPHAREF.
TEST(ShadeAlphaRef, ByAdapterAndColourDepth) {
    EXPECT_EQ(ShadeAlphaRef(1, 32), 0xFF000000u);
    EXPECT_EQ(ShadeAlphaRef(1, 16), 0xF000u);
    EXPECT_EQ(ShadeAlphaRef(0, 32), 221u);
    EXPECT_EQ(ShadeAlphaRef(0, 16), 13u);
}

TEST_F(ShadeTest, DrawsOneIndexedListWithItsStates) {
    m_pDevice->m_nNvidiaAdapter = 1;
    auto* pShade = new KXShade(3, 7, 1.0f);
    Effects()->AddChild(pShade);
    pShade->SetPosition(10.0f, 10.0f);
    // Clears the log so that the count below covers this one Draw.
    Backend()->ClearLog();
    EXPECT_EQ(pShade->Draw(), 1);
    ASSERT_EQ(Backend()->Draws().size(), 1u);
    const NullDrawRecord& r = Backend()->Draws().back();
    EXPECT_TRUE(r.call.bIndexed);
    EXPECT_EQ(r.call.eType, D3DPT_TRIANGLELIST);
    // 3 x 3 cells of two triangles make 18 primitives over 4 x 4 vertices, with 54 indices of two
    // bytes, the 108 bytes compared below.
    EXPECT_EQ(r.call.uPrimitiveCount, 18u);
    EXPECT_EQ(r.call.uNumVertices, 16u);
    EXPECT_EQ(r.call.eUpIndexFormat, D3DFMT_INDEX16);
    EXPECT_EQ(r.vIndices.size(), 54u * 2u);
    EXPECT_EQ(std::memcmp(r.vIndices.data(), pShade->m_pIndices.get(), 108), 0);
    // 0x142 is D3DFVF_XYZ, D3DFVF_DIFFUSE and D3DFVF_TEX1 together: position, colour and one
    // texture coordinate pair.
    EXPECT_EQ(r.dwFVF, 0x142u);
    EXPECT_EQ(r.aRender[D3DRS_ALPHAREF], 0xFF000000u);
    EXPECT_EQ(r.aRender[D3DRS_DESTBLEND], uint32_t(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(r.aRender[D3DRS_FOGVERTEXMODE], uint32_t(D3DFOG_LINEAR));
    EXPECT_EQ(r.aStage[0][D3DTSS_COLOROP], uint32_t(D3DTOP_MODULATE));
    EXPECT_EQ(r.aRender[D3DRS_LIGHTING], 0u);
    EXPECT_EQ(r.aRender[D3DRS_ZWRITEENABLE], 0u);
    // The vertices already hold world coordinates, so any other world matrix would move the decal
    // a second time.
    D3DXMATRIX matIdentity;
    D3DXMatrixIdentity(&matIdentity);
    EXPECT_EQ(std::memcmp(&r.matWorld, &matIdentity, sizeof(D3DMATRIX)), 0);
    // The record holds the states at the moment of the draw; the device cache shows what is left
    // afterwards. Draw has to put back the stage operation and depth writes, or whatever is drawn
    // next inherits the shade's settings.
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[0][D3DTSS_COLOROP], int32_t(D3DTOP_SELECTARG1));
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_ZWRITEENABLE], 1);

    // Glowing, on another adapter at 16 bits.
    m_pDevice->m_nNvidiaAdapter = 0;
    m_pDevice->m_uColorDepth = 16;
    pShade->m_nBlendMode = 1;
    Backend()->ClearLog();
    pShade->Draw();
    ASSERT_EQ(Backend()->Draws().size(), 1u);
    EXPECT_EQ(Backend()->Draws().back().aRender[D3DRS_ALPHAREF], 13u);
    // A glow is added to the picture (ONE) instead of blended over it, and is drawn with fog off.
    EXPECT_EQ(Backend()->Draws().back().aRender[D3DRS_DESTBLEND], uint32_t(D3DBLEND_ONE));
    EXPECT_EQ(Backend()->Draws().back().aRender[D3DRS_FOGENABLE], 0u);
    EXPECT_EQ(Backend()->Draws().back().aStage[0][D3DTSS_COLOROP], uint32_t(D3DTOP_SELECTARG1));

    // Reduced effects: neither the shade nor its children.
    g_bReducedEffects = 1;
    Backend()->ClearLog();
    EXPECT_EQ(pShade->Draw(), 0);
    EXPECT_EQ(Backend()->Draws().size(), 0u);
}

} // namespace
