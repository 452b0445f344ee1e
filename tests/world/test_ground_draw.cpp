// The terrain draw pass as the null back end records it: the drawn window and its coarse distance,
// the edge strips, the skipped frames, lava in the enclosed zones with its effects, water, the quake
// wave, the simple path's colours, the detail stage with its texture matrix and filter, and the world
// transform.
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "effects/effect_billboard.h"
#include "effects/skill_fire.h"
#include "packs/settings.h"
#include "render/generated_textures.h"
#include "world/ground_draw_fixture.h"

namespace {

using qeltest::DrawnCell;
using qeltest::GroundDrawTest;
using namespace plat;

constexpr float kPi = 3.14159265f;
// 102500 mod 10000 is 2500, a quarter of the cycle, and that is where the 0.25 texture offsets
// expected for lava and water below come from. The quake test also feeds this value into its
// cosine, so a new value changes those expectations.
constexpr uint32_t kNow = 102500; // 2500 into the 10 s scroll cycle

// The four bounds are inclusive and count cells of the tile, so 23 to 57 means that the first and
// last drawn cells start at columns 23 and 57.
struct WindowCase {
    const char* szName;
    int32_t nTileX, nTileY; // where the tile is placed (the look-at tile decides the extra reach)
    float fYaw, fPitch, fDistance;
    int32_t nMinCol, nMaxCol, nMinRow, nMaxRow; // corner 0 of the drawn cells
};

class GroundWindows : public GroundDrawTest, public testing::WithParamInterface<WindowCase> {};

// Takes the bounding box of corner 0 over the recorded cells and compares its four sides. Cells
// left out inside the box do not show here; the column cases further down cover the skipping.
TEST_P(GroundWindows, CoverTheCellsInFrontOfTheCamera) {
    const WindowCase& c = GetParam();
    m_pDevice->m_bSimpleRendering = 1;
    m_pGround->SetTilePosition(c.nTileX, c.nTileY);
    // Set after the tile is placed, so the case runs in zone 0 whatever SetTilePosition leaves
    // behind.
    m_pGround->m_nZone = 0;
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_fYaw = c.fYaw;
    pCamera->m_fPitch = c.fPitch;
    pCamera->m_fDistance = c.fDistance;
    FocusOnCell(32, 32);
    const std::vector<DrawnCell> vCells = Cells(DrawAt(kNow));
    // With no cells the bounds would stay at plus and minus 1e9 and say nothing useful, so the
    // test stops here.
    ASSERT_FALSE(vCells.empty());
    float fMinX = 1e9f, fMaxX = -1e9f, fMinZ = 1e9f, fMaxZ = -1e9f;
    for (const DrawnCell& d : vCells) {
        fMinX = std::min(fMinX, d.x0), fMaxX = std::max(fMaxX, d.x0);
        fMinZ = std::min(fMinZ, d.z0), fMaxZ = std::max(fMaxZ, d.z0);
    }
    EXPECT_EQ(int32_t(fMinX), c.nMinCol) << c.szName;
    EXPECT_EQ(int32_t(fMaxX), c.nMaxCol) << c.szName;
    EXPECT_EQ(int32_t(fMinZ), c.nMinRow) << c.szName;
    EXPECT_EQ(int32_t(fMaxZ), c.nMaxRow) << c.szName;
}

// A side runs from centre minus half-size to centre plus half-size minus one, and is then trimmed.
// In the first case the columns are 41 - 18 = 23 to 58, but 58 is even and more than 16 from
// column 32, so 57 is the last. In the far area 44 + 25 - 1 = 68 is cut to the tile's last column,
// 63. The quarter turn moves the lead of 4 cells from the columns to the rows: 32 + 4 - 8 = 28.
const WindowCase kWindows[] = {
    // Zone 0, distance 20, pitch -0.5: half-size 13 + 2 + 3 = 18, the window from (41, 32); the coarse
    // distance keeps odd rows and columns beyond 16.
    {"half-size 18", 17, 16, 0.0f, -0.5f, 20.0f, 23, 57, 15, 49},
    // Pitch -0.8, distance 4: max(5, 6) + 2 = 8, from (36, 32).
    {"half-size 8", 17, 16, 0.0f, -0.8f, 4.0f, 28, 43, 24, 39},
    {"turned a quarter", 17, 16, kPi / 2.0f, -0.8f, 4.0f, 24, 39, 28, 43},
    // The enclosed area of tiles 27..30 x 21..24 reaches 10 further: 25, from (44, 32).
    {"far area", 28, 22, 0.0f, -0.5f, 20.0f, 19, 63, 7, 55},
    // There a pitch of -0.65 adds 4: 19, from (41, 32).
    {"far area, steeper", 28, 22, 0.0f, -0.65f, 20.0f, 22, 59, 13, 49},
};
// GoogleTest takes only letters, digits and underscores in a parameter name, and the case names
// hold spaces and commas. The index therefore names the test, while szName appears in the failure
// text.
INSTANTIATE_TEST_SUITE_P(GroundDrawTest, GroundWindows, testing::ValuesIn(kWindows),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A step of 1 is a cell one column wide, and a step of 2 is a coarse cell that also covers the
// column after it.
struct ColumnCase {
    int32_t nCameraColumn;
    int32_t nColumn;
    int32_t nStep; // 0: skipped
};

class GroundColumns : public GroundDrawTest, public testing::WithParamInterface<ColumnCase> {};

// Reads the width of a cell from its far corner, number 3, whose x is the column plus the step.
// Row 32 is the camera's own row, so the depth stays one row and z is 33 in every drawn case.
TEST_P(GroundColumns, TurnCoarseBeyondSixteenOrSeventeen) {
    const ColumnCase& c = GetParam();
    m_pDevice->m_bSimpleRendering = 1;
    FocusOnCell(c.nCameraColumn, 32);
    const auto vDraws = DrawsOf(DrawAt(kNow), c.nColumn, 32);
    if (c.nStep == 0) {
        EXPECT_TRUE(vDraws.empty());
        return;
    }
    ASSERT_EQ(vDraws.size(), 1u);
    const auto d = Corner<TerrainSimpleVertex>(*vDraws[0], 3);
    EXPECT_FLOAT_EQ(d.x, float(c.nColumn + c.nStep));
    EXPECT_FLOAT_EQ(d.z, 33.0f);
}

// Coarse cells start on odd columns, so the limit depends on the camera column. From 20, column 36
// is 16 away and fine, 37 is coarse and covers 38, which is skipped. From 21, column 38 is 17 away
// but even; it stays fine, because no coarse cell starts at 37 to cover it, and the coarse ones
// begin at 39.
const ColumnCase kColumns[] = {
    {20, 36, 1}, {20, 37, 2}, {20, 38, 0}, {20, 39, 2}, {21, 38, 1}, {21, 39, 2}, {21, 40, 0}, {21, 41, 2},
};
INSTANTIATE_TEST_SUITE_P(GroundDrawTest, GroundColumns, testing::ValuesIn(kColumns));

// Column and row 63 are the last with vertices of their own, yet their cells reach to 64. The
// outer corners repeat the height of the nearest edge vertex, which makes the strip flat across
// the edge.
TEST_F(GroundDrawTest, TheEdgeCellsAreFlatStripsToTheTilesEdge) {
    m_pDevice->m_bSimpleRendering = 1;
    // Three different heights, so a corner that takes its height from the wrong vertex gives a
    // wrong number.
    m_pGround->Vertex(63, 63).m_cHeight = 50;
    m_pGround->Vertex(63, 62).m_cHeight = 30;
    m_pGround->Vertex(62, 63).m_cHeight = 20;
    // Close to the edge, so that columns and rows 62 and 63 are drawn one cell wide and not as
    // coarse cells.
    FocusOnCell(60, 60);
    const auto& vAll = DrawAt(kNow);
    // Corners go in the order (column, row), (column, row + 1), (column + 1, row), (column + 1,
    // row + 1). The other tests rely on the same numbering when they ask for corner 1 or 3.
    struct Expect {
        int32_t nCol, nRow;
        float afX[4], afZ[4], afY[4];
    };
    // Cell (63, 62) has 30 at row 62 and 50 at row 63, and repeats both at x = 64. Cell (62, 63)
    // has 20 and 50 along x, and repeats both at z = 64.
    const Expect kCells[] = {
        {63, 63, {63, 63, 64, 64}, {63, 64, 63, 64}, {50, 50, 50, 50}},
        {63, 62, {63, 63, 64, 64}, {62, 63, 62, 63}, {30, 50, 30, 50}},
        {62, 63, {62, 62, 63, 63}, {63, 64, 63, 64}, {20, 20, 50, 50}},
    };
    for (const Expect& e : kCells) {
        const auto vDraws = DrawsOf(vAll, e.nCol, e.nRow);
        ASSERT_EQ(vDraws.size(), 1u) << e.nCol << "," << e.nRow;
        for (int k = 0; k < 4; ++k) {
            const auto v = Corner<TerrainSimpleVertex>(*vDraws[0], k);
            EXPECT_FLOAT_EQ(v.x, e.afX[k]) << e.nCol << "," << e.nRow << " corner " << k;
            EXPECT_FLOAT_EQ(v.z, e.afZ[k]) << e.nCol << "," << e.nRow << " corner " << k;
            EXPECT_FLOAT_EQ(v.y, e.afY[k]) << e.nCol << "," << e.nRow << " corner " << k;
        }
    }
}

// The pitch limit is exclusive: 0.4 itself still draws and 0.41 does not.
TEST_F(GroundDrawTest, NothingIsDrawnLookingUpOrInCharacterSelection) {
    m_pManager->GetCamera()->m_fPitch = 0.41f;
    EXPECT_TRUE(DrawAt(kNow).empty());
    m_pManager->GetCamera()->m_fPitch = 0.4f;
    EXPECT_FALSE(DrawAt(kNow).empty());
    // Back to a pitch that draws, so that only the kind of scene can be the reason for the empty
    // result below.
    m_pManager->GetCamera()->m_fPitch = -0.5f;
    UseScene(kSceneKindSelectChar);
    EXPECT_TRUE(DrawAt(kNow).empty());
}

TEST_F(GroundDrawTest, TheWorldTransformScalesGridUnitsToTheTile) {
    const auto& vDraws = DrawAt(kNow);
    ASSERT_FALSE(vDraws.empty());
    const D3DMATRIX& m = vDraws[0].matWorld;
    // A cell is 2 world units wide and a height step is 0.1. The tile's 64 cells make 128 units,
    // which is why the translation is the tile number times 128.
    EXPECT_FLOAT_EQ(m._11, 2.0f);
    EXPECT_FLOAT_EQ(m._22, 0.1f);
    EXPECT_FLOAT_EQ(m._33, 2.0f);
    EXPECT_FLOAT_EQ(m._41, 17.0f * 128.0f);
    EXPECT_FLOAT_EQ(m._43, 16.0f * 128.0f);
    EXPECT_EQ(vDraws[0].dwFVF, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX2);
    EXPECT_FLOAT_EQ(vDraws[0].material.Emissive.r, 0.3f);
}

TEST_F(GroundDrawTest, TheFullPathDrawsBothLayersInTheOpenZones) {
    const auto& vAll = DrawAt(kNow);
    const auto vDraws = DrawsOf(vAll, 32, 32);
    ASSERT_EQ(vDraws.size(), 1u);
    const NullDrawRecord& r = *vDraws[0];
    EXPECT_EQ(r.aStage[1][D3DTSS_COLOROP], DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(r.aStage[1][D3DTSS_TEXCOORDINDEX], 1u);
    EXPECT_EQ(r.aTexture[0], EnvHandle(10));
    EXPECT_EQ(r.aTexture[1], EnvHandle(256));
    // Two zero handles would also compare equal in the check above, so this one shows that a
    // texture is really bound.
    EXPECT_NE(r.aTexture[1], 0u);
    EXPECT_EQ(r.aRender[D3DRS_COLORVERTEX], 1u);
    EXPECT_EQ(r.aRender[D3DRS_ALPHATESTENABLE], 0u);
    EXPECT_EQ(r.aRender[D3DRS_RANGEFOGENABLE], 0u);
    EXPECT_EQ(r.aRender[D3DRS_FOGVERTEXMODE], DWORD(D3DFOG_LINEAR));
    // Orientation (32 + 32) mod 8 = 0 and placement 0 + 8: the first corner of each set.
    const auto v = Corner<TerrainQuadVertex>(r, 1);
    // The base layer indexes the table by its orientation directly, while the second layer adds 8
    // to its placement, so placement 0 reads set 8.
    EXPECT_FLOAT_EQ(v.u1, g_aTerrainUvSets[0].m_afUV[1][0]);
    EXPECT_FLOAT_EQ(v.v1, g_aTerrainUvSets[0].m_afUV[1][1]);
    EXPECT_FLOAT_EQ(v.u2, g_aTerrainUvSets[8].m_afUV[1][0]);
    EXPECT_FLOAT_EQ(v.v2, g_aTerrainUvSets[8].m_afUV[1][1]);
    // Corner 1 of cell (32, 32) is vertex (32, 33). Its stored colour arrives unchanged here,
    // whereas the simple path works the light into it.
    EXPECT_EQ(v.dwColor, m_pGround->Vertex(32, 33).m_dwColor);
    // The exit states.
    const int32_t* s = m_pDevice->m_anRenderStateCache;
    // The record holds the states at the moment of the draw; the cache read here holds what the
    // pass leaves for whatever is drawn next.
    EXPECT_EQ(s[D3DRS_COLORVERTEX], 0);
    EXPECT_EQ(s[D3DRS_ALPHABLENDENABLE], 1);
    EXPECT_EQ(s[D3DRS_ALPHATESTENABLE], 1);
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[1][D3DTSS_COLOROP], int32_t(D3DTOP_DISABLE));
}

TEST_F(GroundDrawTest, CellsWithNoCornerOnScreenAreSkipped) {
    // The camera looks down +z from just before row 40: everything behind it has negative depth.
    D3DXMatrixTranslation(&m_pDevice->m_matView, 0.0f, 0.0f, -(m_pGround->m_fOriginZ + 80.0f));
    // With _43 at zero the depth is a small multiple of the view-space z, so its sign alone tells
    // whether a corner lies in front of the camera.
    m_pDevice->m_matProjection._33 = 0.001f;
    m_pDevice->m_matProjection._43 = 0.0f;
    const std::vector<DrawnCell> vCells = Cells(DrawAt(kNow));
    ASSERT_FALSE(vCells.empty());
    for (const DrawnCell& d : vCells) {
        // One corner on screen is enough to keep a cell, so the far edge is compared and not the
        // near one.
        EXPECT_GE(d.z3, 40.0f) << d.x0 << "," << d.z0;
    }
    // Row 39 ends at row 40, where the depth is exactly 0 and still counts as on screen. Row 38
    // ends at row 39, 2 units behind the camera.
    EXPECT_FALSE(DrawsOf(DrawAt(kNow), 32, 39).empty());
    EXPECT_TRUE(DrawsOf(DrawAt(kNow), 32, 38).empty());
}

struct LavaCase {
    int32_t nZone;
    bool bScrolls;
    bool bEffects;
};

class GroundLava : public GroundDrawTest, public testing::WithParamInterface<LavaCase> {};

// Draws once with a scripted random value, then checks two results apart: the recorded quad for
// texture, stage and scroll, and the children of the effect list for what the draw created.
TEST_P(GroundLava, ScrollsAndBubblesOnlyInTheEnclosedZones) {
    const LavaCase& c = GetParam();
    qeltest::g_vScriptedRand = {0};
    m_pGround->m_nZone = c.nZone;
    FocusOnCell(30, 30);
    const auto vDraws = DrawsOf(DrawAt(kNow), 30, 30);
    ASSERT_EQ(vDraws.size(), 1u);
    const NullDrawRecord& r = *vDraws[0];
    // The scroll is added to the coordinates of the cell's own orientation set, so the expected u
    // starts from that set and gains 2500 / 10000 = 0.25.
    const int nOrient = m_pGround->Vertex(30, 30).m_byBaseOrient;
    const auto v = Corner<TerrainQuadVertex>(r, 2);
    EXPECT_NEAR(v.u1, g_aTerrainUvSets[nOrient].m_afUV[2][0] + (c.bScrolls ? 0.25f : 0.0f), 1e-6f);
    EXPECT_EQ(r.aStage[1][D3DTSS_COLOROP], DWORD(c.nZone == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE));
    EXPECT_EQ(r.aTexture[0], EnvHandle(170));
    // Rand 0: a bubble at every corner of the four lava cells, and at the four corners of cell (30, 30)
    // (even column, row a multiple of 3) two embers and a fire, since no burst came in the last 2 s.
    size_t uBubbles = 0, uEmbers = 0;
    for (TreeNode* n = Effects()->GetFirstChild(); n != nullptr; n = n->GetNextSibling()) {
        if (auto* b = dynamic_cast<KXEffectBillBoard*>(n)) {
            // Bubbles and embers share one class here; texture 0 marks the bubbles.
            if (b->m_nTexture == 0) {
                ++uBubbles;
                EXPECT_FLOAT_EQ(b->m_fMoveY, 0.7f);
                EXPECT_EQ(b->m_nMotion, 1);
            } else {
                ++uEmbers;
                EXPECT_EQ(b->m_nLifeTime, 20000);
                EXPECT_EQ(b->m_nMotion, 6);
            }
        }
    }
    size_t uFires = 0;
    for (TreeNode* n = Effects()->GetFirstChild(); n != nullptr; n = n->GetNextSibling()) {
        if (auto* f = dynamic_cast<KXSkillFire*>(n)) {
            ++uFires;
            EXPECT_EQ(f->m_nKind, 1);
            // Column 30 starts at 30 x 2 = 60 units, and the fire stands 0.5 further.
            EXPECT_FLOAT_EQ(f->m_vPosition.x, m_pGround->m_fOriginX + 60.5f);
            EXPECT_FLOAT_EQ(f->m_vPosition.y, 1.0f + 1.5f);
        }
    }
    // Four lava cells with four corners each give 16 bubbles. The single cell (30, 30) gives two
    // embers and one fire per corner, hence 8 and 4.
    EXPECT_EQ(uBubbles, c.bEffects ? 16u : 0u);
    EXPECT_EQ(uEmbers, c.bEffects ? 8u : 0u);
    EXPECT_EQ(uFires, c.bEffects ? 4u : 0u);
    // The time is expected in zones 0 and 5 as well, although no effect is made there.
    EXPECT_EQ(m_pGround->m_nLastLavaEffect, kNow);
}

// Zone 5 has the second stage off like zones 1 and 2, but its lava neither scrolls nor makes
// effects.
const LavaCase kLava[] = {{0, false, false}, {1, true, true}, {2, true, true}, {5, false, false}};
INSTANTIATE_TEST_SUITE_P(GroundDrawTest, GroundLava, testing::ValuesIn(kLava));

// The wait must be longer than 2000 ms, not equal to it. The draw at 2000 must also leave the
// timer alone: had it restarted the wait, the draw at 2001 would be 1 ms into it and give no
// embers.
TEST_F(GroundDrawTest, EmbersWaitTwoSecondsAndReducedEffectsStopEverything) {
    qeltest::g_vScriptedRand = {0};
    m_pGround->m_nZone = 2;
    FocusOnCell(30, 30);
    DrawAt(kNow);
    // Counts bubbles and embers together; the fires are of another class and are left out.
    auto Count = [&] {
        size_t u = 0;
        for (TreeNode* n = Effects()->GetFirstChild(); n != nullptr; n = n->GetNextSibling()) {
            u += dynamic_cast<KXEffectBillBoard*>(n) != nullptr ? 1 : 0;
        }
        return u;
    };
    const size_t uFirst = Count();
    DrawAt(kNow + 2000);
    EXPECT_EQ(Count(), uFirst + 16); // bubbles only
    DrawAt(kNow + 2001);
    EXPECT_EQ(Count(), uFirst + 16 + 16 + 8);
    // At 5000 the last burst is 2999 ms old, so both bubbles and embers would be due; the
    // unchanged count comes from the flag alone.
    g_bReducedEffects = 1;
    DrawAt(kNow + 5000);
    EXPECT_EQ(Count(), uFirst + 16 + 16 + 8);
}

// nStage0 and nStage1 are environment texture numbers, turned into handles through EnvHandle for
// the comparison.
struct WaterCase {
    int32_t nZone;
    int32_t nStage0;
    int32_t nStage1;
    DWORD dwOp;
};

class GroundWater : public GroundDrawTest, public testing::WithParamInterface<WaterCase> {};

TEST_P(GroundWater, FlowsInTheEnclosedZones) {
    const WaterCase& c = GetParam();
    m_pGround->m_nZone = c.nZone;
    FocusOnCell(40, 40);
    const auto vDraws = DrawsOf(DrawAt(kNow), 40, 40);
    ASSERT_EQ(vDraws.size(), 1u);
    const NullDrawRecord& r = *vDraws[0];
    EXPECT_EQ(r.aTexture[0], EnvHandle(c.nStage0));
    EXPECT_EQ(r.aTexture[1], EnvHandle(c.nStage1));
    EXPECT_EQ(r.aStage[1][D3DTSS_COLOROP], c.dwOp);
    if (c.nZone == 2) {
        // The second set is the plain unit square with the scroll of 0.25 added to v only, so the
        // picture moves along the rows. It passes 1 at the far corners and relies on the texture
        // repeating.
        const float kFlow[4][2] = {{0, 0.25f}, {0, 1.25f}, {1, 0.25f}, {1, 1.25f}};
        for (int k = 0; k < 4; ++k) {
            const auto v = Corner<TerrainQuadVertex>(r, k);
            EXPECT_FLOAT_EQ(v.u2, kFlow[k][0]) << k;
            EXPECT_FLOAT_EQ(v.v2, kFlow[k][1]) << k;
        }
    }
}

const WaterCase kWater[] = {{0, 38, 256, D3DTOP_MODULATE}, {2, 130, 344, D3DTOP_MODULATE2X}};
INSTANTIATE_TEST_SUITE_P(GroundDrawTest, GroundWater, testing::ValuesIn(kWater));

// Tries one number of the range, 63: picture 131 sits in stage 0, and stage 1 doubles the product.
TEST_F(GroundDrawTest, TexturesSixtyTwoToSixtyFiveModulateTheirEnvironmentPicture) {
    m_pGround->m_nZone = 1;
    m_pGround->Vertex(32, 32).m_byBaseTexture = 53; // drawn 63
    const auto vDraws = DrawsOf(DrawAt(kNow), 32, 32);
    ASSERT_EQ(vDraws.size(), 1u);
    EXPECT_EQ(vDraws[0]->aTexture[0], EnvHandle(131));
    EXPECT_EQ(vDraws[0]->aStage[1][D3DTSS_COLOROP], DWORD(D3DTOP_MODULATE2X));
    const auto v = Corner<TerrainQuadVertex>(*vDraws[0], 3);
    // Both coordinate sets are equal, so the two pictures lie exactly on top of each other.
    EXPECT_FLOAT_EQ(v.u2, v.u1);
    EXPECT_FLOAT_EQ(v.v2, v.v1);
}

// The amplitude shrinks in a straight line to 0 at 2000 ms, and height units are tenths of a world
// unit, so the -4 at half time moves a corner by at most 0.4. The phase uses (10 - 32) x (20 - 34)
// = 308; with the axes swapped it would be 288, so a mix-up shows.
TEST_F(GroundDrawTest, TheQuakeWaveMovesTheCornersForTwoSeconds) {
    m_pDevice->m_bSimpleRendering = 1;
    m_pGround->m_nQuakeStart = kNow - 1000;
    m_pGround->m_vQuakeCentre = Vector2{10.0f, 20.0f};
    const auto vDraws = DrawsOf(DrawAt(kNow), 32, 33);
    ASSERT_EQ(vDraws.size(), 1u);
    // A = 4 x 2 x (1000 - 2000) / 2000 = -4; corner 1 is (32, 34).
    const float fExpected = float(m_pGround->Vertex(32, 34).m_cHeight) +
                            std::cos((10.0f - 32.0f) * (20.0f - 34.0f) / 10.0f + float(kNow) / 300.0f) * -4.0f;
    EXPECT_NEAR(Corner<TerrainSimpleVertex>(*vDraws[0], 1).y, fExpected, 1e-3f);
    // Exactly 2000 ms after the start the wave adds nothing, and the corner is back at its stored
    // height.
    m_pGround->m_nQuakeStart = kNow - 2000;
    const auto vLater = DrawsOf(DrawAt(kNow), 32, 33);
    ASSERT_EQ(vLater.size(), 1u);
    EXPECT_FLOAT_EQ(Corner<TerrainSimpleVertex>(*vLater[0], 1).y, float(m_pGround->Vertex(32, 34).m_cHeight));
}

// Each channel is the vertex colour / 256 x 0.3 plus the light x 0.28, scaled by 256 and cut to a
// whole number: 0.3925 x 256 = 100.48 becomes 100. The alpha byte is 0.
TEST_F(GroundDrawTest, TheSimplePathLightsTheColoursTowardTheSceneLight) {
    m_pDevice->m_bSimpleRendering = 1;
    const auto vDraws = DrawsOf(DrawAt(kNow), 32, 32);
    ASSERT_EQ(vDraws.size(), 1u);
    const NullDrawRecord& r = *vDraws[0];
    EXPECT_EQ(r.dwFVF, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    // These vertices carry no normal and their colours already hold the light, so device lighting
    // is off for the pass. The last check of this test sees it on again.
    EXPECT_EQ(r.aRender[D3DRS_LIGHTING], 0u);
    EXPECT_EQ(r.aTexture[0], EnvHandle(10));
    // Vertex (32, 32) is 0x608060: red 96 / 256 x 0.3 + 0.28 = 0.3925 -> 100; green 0.43 -> 110.
    EXPECT_EQ(Corner<TerrainSimpleVertex>(r, 0).dwColor, 0x00646E64u);
    // A different light per channel shows that it scales only the 0.28 part: red has no light and
    // still keeps its 0.1125 from the vertex.
    m_pDevice->m_LightColor0 = D3DCOLORVALUE{0.0f, 0.5f, 1.0f, 1.0f};
    const auto vDim = DrawsOf(DrawAt(kNow), 32, 32);
    ASSERT_EQ(vDim.size(), 1u);
    // Red 0.1125 -> 28; green 0.15 + 0.14 -> 74; blue 0.1125 + 0.28 -> 100.
    EXPECT_EQ(Corner<TerrainSimpleVertex>(*vDim[0], 0).dwColor, 0x001C4A64u);
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_LIGHTING], 1);
}

// nStage is the first stage the layers leave free: 2 where both layers are drawn, 1 in zone 5
// where only the base is.
struct DetailCase {
    int32_t nZone;
    int32_t nAnisotropy;
    int32_t nStage;
};

class GroundDetail : public GroundDrawTest, public testing::WithParamInterface<DetailCase> {};

TEST_P(GroundDetail, AddsTheNoiseByCameraSpacePosition) {
    const DetailCase& c = GetParam();
    GetSettings().m_nTerrainDetail = 1;
    m_pDevice->m_nAnisotropy = c.nAnisotropy;
    m_pGround->m_nZone = c.nZone;
    D3DXMatrixTranslation(&m_pDevice->m_matView, 1.0f, 2.0f, 3.0f);
    const auto vDraws = DrawsOf(DrawAt(kNow), 32, 32);
    // With detail on, the cell is recorded twice, and the second record is the one with the noise
    // stage.
    ASSERT_EQ(vDraws.size(), 2u);
    const NullDrawRecord& r = *vDraws[1];
    const int s = c.nStage;
    IDirect3DTexture9* pNoise = GetNoiseTexture(*g_pTextureManager);
    ASSERT_NE(pNoise, nullptr);
    EXPECT_EQ(r.aTexture[s], pNoise->BackendHandle());
    EXPECT_EQ(r.aStage[s][D3DTSS_COLOROP], DWORD(D3DTOP_MODULATE2X));
    EXPECT_EQ(r.aStage[s][D3DTSS_COLORARG1], DWORD(D3DTA_TEXTURE));
    EXPECT_EQ(r.aStage[s][D3DTSS_COLORARG2], DWORD(D3DTA_CURRENT));
    EXPECT_EQ(r.aStage[s][D3DTSS_ALPHAOP], DWORD(D3DTOP_SELECTARG1));
    // The high bits make the device generate coordinates from the camera-space position, so the
    // vertices need no extra set; the low bits still name the stage's own index.
    EXPECT_EQ(r.aStage[s][D3DTSS_TEXCOORDINDEX], D3DTSS_TCI_CAMERASPACEPOSITION | DWORD(s));
    EXPECT_EQ(r.aStage[s][D3DTSS_TEXTURETRANSFORMFLAGS], DWORD(D3DTTFF_COUNT2));
    // An anisotropy of 1 is the same as none, so the switch comes above 1. Only magnification
    // changes; the other two filters stay linear.
    EXPECT_EQ(r.aSampler[s][D3DSAMP_MAGFILTER], DWORD(c.nAnisotropy > 1 ? D3DTEXF_ANISOTROPIC : D3DTEXF_LINEAR));
    EXPECT_EQ(r.aSampler[s][D3DSAMP_MINFILTER], DWORD(D3DTEXF_LINEAR));
    EXPECT_EQ(r.aSampler[s][D3DSAMP_MIPFILTER], DWORD(D3DTEXF_LINEAR));
    EXPECT_EQ(r.aSampler[s][D3DSAMP_ADDRESSU], DWORD(D3DTADDRESS_WRAP));
    if (c.nAnisotropy > 1) {
        EXPECT_EQ(r.aSampler[s][D3DSAMP_MAXANISOTROPY], DWORD(c.nAnisotropy));
    }
    // Camera space back to the world, then (x, z): the view moved by (1, 2, 3) gives u = x - 1, v = z - 3.
    D3DMATRIX m{};
    m_pDevice->m_pDevice->GetTransform(s == 1 ? D3DTS_TEXTURE1 : D3DTS_TEXTURE2, &m);
    EXPECT_FLOAT_EQ(m._11, 1.0f);
    // In row-vector form v takes its value from the third row, so z feeds v and the height feeds
    // neither. A camera-space point with x = 5 and z = 9 gives u = 4 and v = 6.
    EXPECT_FLOAT_EQ(m._32, 1.0f);
    EXPECT_FLOAT_EQ(m._22, 0.0f);
    EXPECT_FLOAT_EQ(m._41, -1.0f);
    EXPECT_FLOAT_EQ(m._42, -3.0f);
    // After the pass the stage is off again; stage 1 keeps the picture it had.
    const auto* pStages = m_pDevice->m_anTextureStageCache;
    // From here on the cached states are read, as the pass leaves them.
    EXPECT_EQ(pStages[s][D3DTSS_COLOROP], int32_t(D3DTOP_DISABLE));
    EXPECT_EQ(pStages[s][D3DTSS_TEXCOORDINDEX], s);
    EXPECT_EQ(pStages[s][D3DTSS_TEXTURETRANSFORMFLAGS], int32_t(D3DTTFF_DISABLE));
    // The two stages are left differently: stage 1 goes back to the settings of the second layer,
    // while stage 2 also has its alpha operation turned off and its texture released.
    if (s == 1) {
        EXPECT_EQ(pStages[1][D3DTSS_ALPHAARG1], int32_t(D3DTA_TEXTURE));
        EXPECT_EQ(m_pDevice->m_anSamplerCache[1][D3DSAMP_MIPFILTER], int32_t(D3DTEXF_NONE));
    } else {
        EXPECT_EQ(pStages[2][D3DTSS_ALPHAOP], int32_t(D3DTOP_DISABLE));
        EXPECT_EQ(m_pDevice->m_apTextureCache[2], nullptr);
    }
}

// Each stage is tried once with linear and once with anisotropic magnification; 0 and 1 both count
// as off.
const DetailCase kDetails[] = {{0, 0, 2}, {0, 4, 2}, {5, 1, 1}, {5, 8, 1}};
INSTANTIATE_TEST_SUITE_P(GroundDrawTest, GroundDetail, testing::ValuesIn(kDetails));

TEST_F(GroundDrawTest, NoDetailWhenTheSettingIsOffOrOnTheSimplePath) {
    GetSettings().m_nTerrainDetail = 0;
    EXPECT_EQ(DrawsOf(DrawAt(kNow), 32, 32).size(), 1u);
    // A detail setting that is not zero, so only the simple path can keep the count at one draw.
    GetSettings().m_nTerrainDetail = 2;
    m_pDevice->m_bSimpleRendering = 1;
    EXPECT_EQ(DrawsOf(DrawAt(kNow), 32, 32).size(), 1u);
}

} // namespace
