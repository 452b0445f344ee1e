// The sea: its grid for a table of record sizes (the refused ones too), the waves of each look at chosen
// clock values, the wave-height query at the rectangle's edges, the visibility rules and the draw states
// of the three looks, on the null back end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "models/kx_mesh.h"
#include "platform/gfx/d3d9.h"
#include "test_object_fixture.h"
#include "world/kx_sea.h"
#include "world/terrain_zone.h"

namespace {

using namespace plat;
using qeltest::WorldObjectTest;

// Builds seas through one fixture helper that keeps the setup order InitObject, SetAngle,
// SetPosition, then compares the mesh buffers or the recorded draw with values worked out
// separately here. The wave tests set the terrain zone and the clock before FrameUpdate, which
// picks the look from zone and tile and stores the time that the vertices and GetWaveHeight are
// computed from. The visibility tests move the camera's focus object, whose distance decides what
// UpdateVisibility stores in m_bInView and Draw returns. The terrain zone, the clock, the camera
// focus and the back end's log are shared state, so a test sets what it depends on before the call
// it checks.
constexpr double kPi = std::numbers::pi;

// The two readers copy the buffers into vectors, so expectations run with no lock held and a copy
// taken before a frame can be compared with one taken after it.
class SeaTest : public WorldObjectTest {
protected:
    // Tests hand the camera a pointer to an object on their own stack. It is dropped here first,
    // so the base teardown does not run with a focus whose object has already gone.
    void TearDown() override {
        m_pManager->GetCamera()->SetFocus(nullptr);
        WorldObjectTest::TearDown();
    }
    // A sea made as the object list makes it: record integers p1 (first) and p2 (second), placed at (x, h, z).
    std::unique_ptr<KXSea> MakeSea(int32_t p1, int32_t p2, float x = 50.0f, float h = 1.0f, float z = 60.0f,
                                   int32_t* pnInit = nullptr) {
        auto p = std::make_unique<KXSea>();
        // The two integers are crossed and halved: p2 gives the cells along x and p1 those along
        // z, fractions dropped. Record (5, 7) therefore makes 3 cells in x and 2 in z.
        p->m_nParam1 = p1;
        p->m_nParam2 = p2;
        const int32_t nInit = p->InitObject();
        if (pnInit != nullptr) {
            *pnInit = nInit;
        }
        // The placing follows InitObject because m_rcArea is expected around this position with
        // the cell counts already known: x = 50 with 10 cells gives 40 to 60.
        p->SetAngle(0.0f, 0.0f, 0.0f);
        p->SetPosition(x, h, z);
        return p;
    }
    // Needs a sea whose mesh was built. Offset 0 and size 0 lock the whole buffer, and the
    // vertices are copied before Unlock because the pointer is not valid after it.
    static std::vector<SeaVertex> Vertices(const KXSea& rSea) {
        void* p = nullptr;
        EXPECT_EQ(rSea.m_pMesh->m_pVertexBuffer->Lock(0, 0, &p, D3DLOCK_READONLY), D3D_OK);
        const auto* pv = static_cast<const SeaVertex*>(p);
        std::vector<SeaVertex> v(pv, pv + rSea.m_pMesh->m_uVertexCount);
        rSea.m_pMesh->m_pVertexBuffer->Unlock();
        return v;
    }
    static std::vector<uint16_t> Indices(const KXSea& rSea) {
        void* p = nullptr;
        EXPECT_EQ(rSea.m_pMesh->m_pIndexBuffer->Lock(0, 0, &p, D3DLOCK_READONLY), D3D_OK);
        const auto* pi = static_cast<const uint16_t*>(p);
        std::vector<uint16_t> v(pi, pi + rSea.m_pMesh->m_uIndexCount);
        rSea.m_pMesh->m_pIndexBuffer->Unlock();
        return v;
    }
};

// ---- the grid ----

struct GridCase {
    const char* szName;
    // The record integers as MakeSea takes them, depth first and width second.
    int32_t p1, p2;
    // Expected cell counts. They are stored for refused sizes too, zero and negative ones
    // included, so the test can check them before it looks at bBuilt.
    int32_t nCellsX, nCellsZ;
    bool bBuilt;
};

class SeaGrid : public SeaTest, public testing::WithParamInterface<GridCase> {};

// Runs both outcomes through one body: the counts, the cleared parameter and the return value are
// checked for all sizes, then a refused size stops at the early return and a built one goes on to
// its buffers.
TEST_P(SeaGrid, BuiltOnlyForSizesThatFit) {
    const GridCase& k = GetParam();
    // Starts at a value InitObject is not expected to return, so the check below cannot pass on an
    // untouched variable.
    int32_t nInit = -1;
    auto pSea = MakeSea(k.p1, k.p2, 50.0f, 1.0f, 60.0f, &nInit);
    EXPECT_EQ(pSea->m_nCellsX, k.nCellsX);
    EXPECT_EQ(pSea->m_nCellsZ, k.nCellsZ);
    EXPECT_EQ(pSea->m_nParam2, 0);
    EXPECT_EQ(nInit, k.bBuilt ? 1 : 0);
    EXPECT_EQ(IsSeaGridSizeAllowed(k.nCellsX, k.nCellsZ), k.bBuilt);
    if (!k.bBuilt) {
        EXPECT_EQ(pSea->m_pMesh, nullptr);
        // The refusal writes exactly one log line; the whole log is printed when the count
        // differs.
        EXPECT_EQ(CountInLog("Sea grid "), 1u) << Log();
        // Nothing to wave or draw, and no harm in trying.
        EXPECT_EQ(pSea->FrameUpdate(0), 1);
        return;
    }
    const KXMesh& m = *pSea->m_pMesh;
    // The casts come after the early return, so a negative count such as -20 does not reach them
    // and turn into a huge unsigned number.
    const uint32_t W = uint32_t(k.nCellsX), D = uint32_t(k.nCellsZ);
    EXPECT_EQ(m.m_uVertexCount, (W + 1) * (D + 1));
    // Two triangles of three indices a cell: 10 x 20 cells give 1200 indices and 400 faces, over
    // 11 x 21 = 231 vertices.
    EXPECT_EQ(m.m_uIndexCount, 6 * W * D);
    EXPECT_EQ(m.m_dwFVF, kSeaVertexFvf);
    EXPECT_EQ(m.m_dwVertexSize, 32u);
    EXPECT_EQ(m.m_dwAttributeCount, 1u);
    EXPECT_EQ(m.m_aTextureIndex[0], 3);
    EXPECT_EQ(m.m_aAttributeRanges[0].m_uFaceCount, 2 * W * D);
    EXPECT_EQ(m.m_aAttributeRanges[0].m_uVertexCount, (W + 1) * (D + 1));
    const std::vector<SeaVertex> v = Vertices(*pSea);
    // Centred for odd counts too: the corners lie at -W..W and -D..D.
    EXPECT_FLOAT_EQ(v.front().x, -float(W));
    EXPECT_FLOAT_EQ(v.front().z, -float(D));
    EXPECT_FLOAT_EQ(v.back().x, float(W));
    EXPECT_FLOAT_EQ(v.back().z, float(D));
    // A cell is 2 units wide, which is why W cells span -W to W, and 3 cells reach from -3 to 3
    // without a half unit.
    EXPECT_FLOAT_EQ(v[1].x - v[0].x, 2.0f);
    // The first texture pair repeats once in 2 cells and the second once in 12, so 10 columns end
    // at u0 = 5 and 20 rows at v1 = 20 / 12.
    EXPECT_FLOAT_EQ(v.back().u0, float(W) / 2.0f);
    EXPECT_FLOAT_EQ(v.back().v1, float(D) / 12.0f);
    const std::vector<uint16_t> vi = Indices(*pSea);
    ASSERT_GE(vi.size(), 6u);
    const std::vector<uint16_t> vFirst(vi.begin(), vi.begin() + 6);
    // The first cell as two triangles sharing an edge. With W = 10 a row holds 11 vertices, giving
    // 0, 11, 1 and 11, 12, 1.
    EXPECT_EQ(vFirst, (std::vector<uint16_t>{0, uint16_t(W + 1), 1, uint16_t(W + 1), uint16_t(W + 2), 1}));
    // The last index is the corner of the last cell on its nearer row: for 10 x 20 cells, 11 x 19
    // + 10 = 219.
    EXPECT_EQ(vi.back(), uint16_t((W + 1) * (D - 1) + W));
    // The rectangle: x from trunc(x - W) to trunc(x + W), z likewise.
    EXPECT_EQ(pSea->m_rcArea.left, 50 - int32_t(W));
    EXPECT_EQ(pSea->m_rcArea.right, 50 + int32_t(W));
    EXPECT_EQ(pSea->m_rcArea.top, 60 - int32_t(D));
    EXPECT_EQ(pSea->m_rcArea.bottom, 60 + int32_t(D));
}

// The limit is the reach of a 16-bit index: 255 x 255 cells need 256 x 256 = 65536 vertices, the
// last numbered 65535, while 256 x 255 cells need 65792. The 65536 x 65536 case has a cell count
// of exactly 2 to the 32nd, which is 0 in 32-bit arithmetic, so a size check on such a product
// would let it through.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SeaGrid,
    testing::Values(GridCase{"record40by20", 40, 20, 10, 20, true}, GridCase{"oddCounts", 5, 7, 3, 2, true},
                    GridCase{"oneCell", 2, 3, 1, 1, true}, GridCase{"largest", 510, 511, 255, 255, true},
                    GridCase{"oneRowTooMany", 510, 512, 256, 255, false}, GridCase{"zeroWidth", 4, 1, 0, 2, false},
                    GridCase{"zeroDepth", 0, 8, 4, 0, false}, GridCase{"negative", -40, 20, 10, -20, false},
                    GridCase{"huge", 2147483647, 2147483647, 1073741823, 1073741823, false},
                    GridCase{"wraps32Bits", 131072, 131072, 65536, 65536, false}),
    [](const testing::TestParamInfo<GridCase>& i) { return std::string(i.param.szName); });

TEST_F(SeaTest, ASecondInitKeepsTheMesh) {
    auto pSea = MakeSea(8, 8);
    KXMesh* pMesh = pSea->m_pMesh;
    ASSERT_NE(pMesh, nullptr);
    // The first InitObject cleared this field, so it is filled again to give the second call a
    // size it could build from. The return value 0 and the same pointer show that the existing
    // mesh is kept.
    pSea->m_nParam2 = 8;
    EXPECT_EQ(pSea->InitObject(), 0);
    EXPECT_EQ(pSea->m_pMesh, pMesh);
}

TEST_F(SeaTest, WithoutADeviceTheVertexBufferFailureIsLogged) {
    // The size is one the grid accepts, so the failure can come only from the absent device. The
    // global is put back before the first expectation, so the checks and the Draw call run with
    // the device in place.
    RenderDevice* pSaved = g_pRenderDevice;
    g_pRenderDevice = nullptr;
    int32_t nInit = -1;
    auto pSea = MakeSea(8, 8, 50.0f, 1.0f, 60.0f, &nInit);
    g_pRenderDevice = pSaved;
    EXPECT_EQ(nInit, 0);
    EXPECT_EQ(pSea->m_pMesh, nullptr);
    EXPECT_EQ(CountInLog("Can't Create Vertex Buffer in SeaMesh\r\n"), 1u);
    // With no mesh Draw still reports the visibility flag.
    EXPECT_EQ(pSea->Draw(), pSea->m_bInView);
}

// ---- waves ----

struct WaveCase {
    const char* szName;
    // Zones 1, 2 and 5 take the closed look; 0, 3 and 4 take the open one.
    int32_t nZone;
    // Puts the sea on a special water tile, which outranks the zone: the case at 20000 runs in
    // zone 1 and still expects the special look.
    bool bSpecial;
    uint32_t uTime;
};

class SeaWaves : public SeaTest, public testing::WithParamInterface<WaveCase> {};

// Starts from the texture coordinates the grid was built with and overwrites those the look in
// question writes, so a coordinate the look should leave alone is checked against its built value.
TEST_P(SeaWaves, EachLookByItsFormula) {
    const WaveCase& k = GetParam();
    g_nTerrainZone = k.nZone;
    // Tile (28, 22) is special water.
    const float x = k.bSpecial ? 28.0f * 128.0f + 40.0f : 50.0f;
    const float z = k.bSpecial ? 22.0f * 128.0f + 40.0f : 60.0f;
    // Record (6, 8) gives 4 cells along x and 3 along z, the W and D used below.
    auto pSea = MakeSea(6, 8, x, 1.0f, z);
    ASSERT_EQ(pSea->IsSpecialWater(), k.bSpecial);
    SetClock(k.uTime);
    EXPECT_EQ(pSea->FrameUpdate(0), 1);
    EXPECT_EQ(pSea->m_dwTime, k.uTime);
    const std::vector<SeaVertex> v = Vertices(*pSea);
    const int32_t W = 4, D = 3;
    // The special look runs on two periods: at 20000 the wave uses 20000 % 12000 = 8000 and the
    // scroll 20000 % 18000 = 2000, a shift of 1/9 of the texture. The case at 11999 sits just
    // before the shorter period wraps.
    const double t12 = double(k.uTime % 12000), t18 = double(k.uTime % 18000);
    for (int32_t i = 0; i <= D; ++i) {
        for (int32_t j = 0; j <= W; ++j) {
            // Vertices lie row by row along z, W + 1 = 5 to a row, so row 2, column 3 is vertex
            // 13.
            const SeaVertex& s = v[size_t((W + 1) * i + j)];
            double y, u0 = j / 2.0, v0 = i / 2.0, u1 = j / 12.0, v1 = i / 12.0;
            if (k.bSpecial) {
                v0 = i / 9.5 + t18 / 18000.0, u0 = j / 9.5, v1 = i / 3.8, u1 = j / 3.8 + t18 / 18000.0;
                y = std::sin(j * kPi / 4.5 + 2.0 * t12 / 6000.0) * 0.9 - 0.1;
            } else {
                // The closed look rewrites the first texture pair and scrolls v0; the open look
                // touches v1 alone.
                if (k.nZone == 1 || k.nZone == 2 || k.nZone == 5) {
                    v0 = i / 1.2 + t12 / 12000.0, u0 = j / 1.8;
                } else {
                    v1 = i / 3.0 + t12 / 12000.0;
                }
                // The wave depends on the column, not on the row. It repeats after 4 columns and
                // after 6000 ms: at 1500 the phase is a quarter turn, so column 0 stands at 0.05 -
                // 0.1 = -0.05. Zone 2 lies 0.05 higher.
                const double s5 = std::sin(j * kPi / 2.0 + t12 / 6000.0 * 2.0 * kPi) * 0.05;
                y = k.nZone == 2 ? s5 - 0.05 : s5 - 0.1;
            }
            EXPECT_NEAR(s.y, y, 1e-5) << i << "," << j;
            EXPECT_NEAR(s.u0, u0, 1e-5) << i << "," << j;
            EXPECT_NEAR(s.v0, v0, 1e-5) << i << "," << j;
            EXPECT_NEAR(s.u1, u1, 1e-5) << i << "," << j;
            EXPECT_NEAR(s.v1, v1, 1e-5) << i << "," << j;
            // Never written by the sea; positions keep their grid.
            EXPECT_FLOAT_EQ(s.x, float(2 * j - W));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, SeaWaves,
                         testing::Values(WaveCase{"openAt0", 0, false, 0}, WaveCase{"openAt1500", 0, false, 1500},
                                         WaveCase{"zone3At13000", 3, false, 13000},
                                         WaveCase{"zone4At7777", 4, false, 7777},
                                         WaveCase{"closedAt3000", 1, false, 3000},
                                         WaveCase{"zone2At4500", 2, false, 4500},
                                         WaveCase{"zone5At11999", 5, false, 11999},
                                         WaveCase{"specialAt0", 0, true, 0},
                                         WaveCase{"specialAt20000", 1, true, 20000}),
                         [](const testing::TestParamInfo<WaveCase>& i) { return std::string(i.param.szName); });

TEST_F(SeaTest, SwitchingLooksKeepsTheOtherLooksCoordinates) {
    auto pSea = MakeSea(6, 8);
    g_nTerrainZone = 1;
    SetClock(6000);
    pSea->FrameUpdate(0);
    // Vertex 6 is row 1, column 1 of the 5-vertex rows. The closed look at 6000 has written its
    // v0, which the open look must leave in the buffer.
    const float fClosedV0 = Vertices(*pSea)[6].v0; // row 1, column 1
    g_nTerrainZone = 0;
    SetClock(9000);
    pSea->FrameUpdate(0);
    const SeaVertex s = Vertices(*pSea)[6];
    EXPECT_FLOAT_EQ(s.v0, fClosedV0);
    // Row 1 gives 1/3, and 9000 of 12000 ms adds 0.75 of scroll.
    EXPECT_NEAR(s.v1, 1.0 / 3.0 + 9000.0 / 12000.0, 1e-5);
}

// ---- the wave height ----

struct HeightCase {
    const char* szName;
    float fX, fZ;
    uint32_t uTime;
    // The water height, or -100 for a point outside the rectangle.
    float fExpected;
};

class SeaWaveHeight : public SeaTest, public testing::WithParamInterface<HeightCase> {};

// The query does not sample the mesh: its wave repeats every 4 units with a swing of 0.1, where
// the vertices repeat every 8 units with 0.05. Changing one formula does not change the other.
TEST_P(SeaWaveHeight, ByItsOwnFormula) {
    const HeightCase& k = GetParam();
    auto pSea = MakeSea(20, 40); // W = 20, D = 10: x 30..70, z 50..70
    SetClock(k.uTime);
    pSea->FrameUpdate(0);
    EXPECT_NEAR(pSea->GetWaveHeight(k.fX, k.fZ), k.fExpected, 1e-5f);
}

// The rectangle takes in its left and top edges and leaves out the right and bottom ones. One unit
// in from the left is a quarter wave, so 31 gives 0.1 - 0.1 = 0; 1500 ms does the same at the edge
// itself, and 12000 ms is two whole periods, back to -0.1. NaN coordinates count as outside.
INSTANTIATE_TEST_SUITE_P(
    Points, SeaWaveHeight,
    testing::Values(HeightCase{"leftEdgeAt0", 30.0f, 60.0f, 0, -0.1f},
                    HeightCase{"oneOutsideLeft", 29.0f, 60.0f, 0, -100.0f},
                    HeightCase{"truncatedOutsideLeft", 29.5f, 60.0f, 0, -100.0f},
                    HeightCase{"halfUnitIn", 30.5f, 60.0f, 0, float(std::sin(0.5 * kPi / 2) * 0.1 - 0.1)},
                    HeightCase{"rightEdgeIsOutside", 70.0f, 60.0f, 0, -100.0f},
                    HeightCase{"lastInsideRight", 69.9f, 60.0f, 0, float(std::sin(39.9 * kPi / 2) * 0.1 - 0.1)},
                    HeightCase{"topEdge", 30.0f, 50.0f, 0, -0.1f},
                    HeightCase{"bottomEdgeIsOutside", 30.0f, 70.0f, 0, -100.0f},
                    HeightCase{"oneUnitInAt0", 31.0f, 60.0f, 0, 0.0f},
                    HeightCase{"quarterWaveLater", 30.0f, 60.0f, 1500, 0.0f},
                    HeightCase{"nextPeriod", 30.0f, 60.0f, 12000, -0.1f},
                    HeightCase{"nanPoint", std::nanf(""), std::nanf(""), 0, -100.0f}),
    [](const testing::TestParamInfo<HeightCase>& i) { return std::string(i.param.szName); });

TEST_F(SeaTest, TheWaveHeightFollowsTheLastFrameNotTheClock) {
    auto pSea = MakeSea(20, 40);
    SetClock(1500);
    // The clock already reads 1500, but the new sea still answers for time 0; FrameUpdate is what
    // takes the clock value over.
    EXPECT_NEAR(pSea->GetWaveHeight(30.0f, 60.0f), -0.1f, 1e-6f);
    pSea->FrameUpdate(0);
    EXPECT_NEAR(pSea->GetWaveHeight(30.0f, 60.0f), 0.0f, 1e-6f);
}

// ---- visibility ----

TEST_F(SeaTest, InTheServerSelectSceneEverySeaCountsAsVisible) {
    UseScene(kSceneKindSelectServer);
    auto pSea = MakeSea(8, 8);
    pSea->m_bInView = 0;
    EXPECT_EQ(pSea->UpdateVisibility(), 1);
    EXPECT_EQ(pSea->m_bInView, 0);
    // Neither 0 nor 7 may change. A 7 is no result of the visibility rules, so a store of 0 or 1
    // would show.
    pSea->m_bInView = 7;
    EXPECT_EQ(pSea->UpdateVisibility(), 1);
    EXPECT_EQ(pSea->m_bInView, 7);
}

struct NearCase {
    float fDistance;
    int32_t nExpected;
};

class SeaNearFocus : public SeaTest, public testing::WithParamInterface<NearCase> {};

// The limit itself is outside: 35.9 counts as near and 36.0 does not.
TEST_P(SeaNearFocus, CountsAsInViewWithin36Units) {
    auto pSea = MakeSea(8, 8); // no static mesh of type 2: only the near rule
    KXObject focus;
    // Offsets of 0.6 and 0.8 make a right triangle with hypotenuse 1, so the focus is fDistance
    // away in the ground plane: 100 gives 60 in x and 80 in z.
    focus.m_fX = 50.0f + GetParam().fDistance * 0.6f;
    focus.m_fZ = 60.0f + GetParam().fDistance * 0.8f;
    focus.m_fHeight = 500.0f; // the height plays no part
    m_pManager->GetCamera()->SetFocus(&focus);
    EXPECT_EQ(pSea->UpdateVisibility(), GetParam().nExpected);
    EXPECT_EQ(pSea->m_bInView, GetParam().nExpected);
    EXPECT_EQ(pSea->Draw(), GetParam().nExpected);
    m_pManager->GetCamera()->SetFocus(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Distances, SeaNearFocus,
                         testing::Values(NearCase{0.0f, 1}, NearCase{35.9f, 1}, NearCase{36.0f, 0},
                                         NearCase{100.0f, 0}));

TEST_F(SeaTest, WithoutAFocusObjectASeaOffTheScreenIsHidden) {
    auto pSea = MakeSea(8, 8);
    // Set beforehand so that the 0 below must have been written by UpdateVisibility.
    pSea->m_bInView = 1;
    EXPECT_EQ(pSea->UpdateVisibility(), 0);
    EXPECT_EQ(pSea->m_bInView, 0);
    EXPECT_EQ(pSea->Draw(), 0);
}

// ---- the three looks' draw ----

struct LookCase {
    const char* szName;
    int32_t nZone;
    bool bSpecial;
    // The sea's own blend flag going in, as opposed to dwBlend, the state expected in the draw.
    // The open look follows the flag, while the special look blends although its flag is 0.
    int32_t bAlphaBlend;
    uint32_t dwBlend, dwSrc, dwDest, dwCull, dwStage1Op;
    float fDiffuse, fDiffuseA, fEmissive;
    int32_t nTexture;
    int32_t bEffectTextures;
};

class SeaLooks : public SeaTest, public testing::WithParamInterface<LookCase> {};

// Reads most states from the record of the one draw, because Draw changes them again before it
// returns; the device caches at the end show what it leaves.
TEST_P(SeaLooks, DrawWithTheirStates) {
    const LookCase& k = GetParam();
    g_nTerrainZone = k.nZone;
    // Tile (29, 23), the diagonal neighbour of the tile used in the wave tests, is special water
    // as well.
    const float x = k.bSpecial ? 29.0f * 128.0f + 10.0f : 50.0f;
    const float z = k.bSpecial ? 23.0f * 128.0f + 10.0f : 60.0f;
    auto pSea = MakeSea(8, 8, x, 1.5f, z);
    pSea->m_bAlphaBlend = k.bAlphaBlend;
    // An alpha none of the looks sets, so it can be recognised when it turns up in the specular
    // colour.
    pSea->m_Material.Diffuse.a = 0.25f;
    KXObject focus;
    // The focus stands on the sea's centre, well inside the 36 units, so visibility cannot
    // suppress the draw.
    focus.m_fX = x, focus.m_fZ = z;
    m_pManager->GetCamera()->SetFocus(&focus);
    // Drops earlier records, so the single draw expected below is the sea's.
    Backend()->ClearLog();
    EXPECT_EQ(pSea->Draw(), 1);
    m_pManager->GetCamera()->SetFocus(nullptr);
    const std::vector<NullDrawRecord>& vDraws = Backend()->Draws();
    ASSERT_EQ(vDraws.size(), 1u);
    const NullDrawRecord& d = vDraws[0];
    EXPECT_TRUE(d.call.bIndexed);
    EXPECT_EQ(d.call.uPrimitiveCount, 2u * 4u * 4u);
    EXPECT_EQ(d.dwFVF, kSeaVertexFvf);
    EXPECT_EQ(d.aRender[D3DRS_ALPHABLENDENABLE], k.dwBlend);
    EXPECT_EQ(d.aRender[D3DRS_SRCBLEND], k.dwSrc);
    EXPECT_EQ(d.aRender[D3DRS_DESTBLEND], k.dwDest);
    EXPECT_EQ(d.aRender[D3DRS_CULLMODE], k.dwCull);
    EXPECT_EQ(d.aRender[D3DRS_FOGENABLE], 0u);
    EXPECT_EQ(d.aStage[1][D3DTSS_COLOROP], k.dwStage1Op);
    EXPECT_EQ(d.aStage[1][D3DTSS_TEXCOORDINDEX], 1u);
    EXPECT_EQ(d.aStage[0][D3DTSS_COLOROP], uint32_t(D3DTOP_MODULATE));
    EXPECT_FLOAT_EQ(d.material.Diffuse.r, k.fDiffuse);
    EXPECT_FLOAT_EQ(d.material.Diffuse.a, k.fDiffuseA);
    EXPECT_FLOAT_EQ(d.material.Specular.g, k.fDiffuse);
    // The specular alpha is what the diffuse alpha held before the draw.
    EXPECT_FLOAT_EQ(d.material.Specular.a, 0.25f);
    EXPECT_FLOAT_EQ(d.material.Emissive.b, k.fEmissive);
    EXPECT_FLOAT_EQ(d.material.Power, 0.0f);
    // The world: the sea's position.
    EXPECT_FLOAT_EQ(d.matWorld.m[3][0], x);
    EXPECT_FLOAT_EQ(d.matWorld.m[3][1], 1.5f);
    EXPECT_FLOAT_EQ(d.matWorld.m[3][2], z);
    // The grid was built with texture 3, so the look's number here shows that Draw sets it.
    EXPECT_EQ(pSea->m_pMesh->m_aTextureIndex[0], k.nTexture);
    EXPECT_EQ(pSea->m_pMesh->m_bEffectTextures, k.bEffectTextures);
    if (k.nZone == 1 && !k.bSpecial) {
        EXPECT_EQ(d.aRender[D3DRS_LIGHTING], 1u);
        EXPECT_EQ(d.aRender[D3DRS_ZWRITEENABLE], 0u);
        EXPECT_EQ(d.aRender[D3DRS_ALPHATESTENABLE], 0u);
        EXPECT_EQ(d.aStage[0][D3DTSS_ALPHAOP], uint32_t(D3DTOP_SELECTARG1));
    }
    // Left behind for the next draw.
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_CULLMODE], int32_t(D3DCULL_CCW));
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_SRCBLEND], int32_t(D3DBLEND_ONE));
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_DESTBLEND], int32_t(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[1][D3DTSS_COLOROP], int32_t(D3DTOP_DISABLE));
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[1][D3DTSS_ALPHAOP], int32_t(D3DTOP_SELECTARG1));
}

// The first two cases differ in the blend flag alone: the blend factors are set even when blending
// is off.
INSTANTIATE_TEST_SUITE_P(
    Looks, SeaLooks,
    testing::Values(LookCase{"open", 0, false, 1, 1, D3DBLEND_SRCCOLOR, D3DBLEND_DESTALPHA, D3DCULL_NONE,
                             D3DTOP_MODULATE2X, 0.5f, 0.9f, 0.1f, 2, 0},
                    LookCase{"openUnblended", 3, false, 0, 0, D3DBLEND_SRCCOLOR, D3DBLEND_DESTALPHA, D3DCULL_NONE,
                             D3DTOP_MODULATE2X, 0.5f, 0.9f, 0.1f, 2, 0},
                    LookCase{"closed", 1, false, 1, 1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DCULL_NONE,
                             D3DTOP_DISABLE, 0.5f, 0.5f, 0.0f, 8, 0},
                    LookCase{"special", 0, true, 0, 1, D3DBLEND_INVSRCCOLOR, D3DBLEND_SRCCOLOR, D3DCULL_CCW,
                             D3DTOP_MODULATE, 0.9f, 0.9f, 0.9f, 406, 1}),
    [](const testing::TestParamInfo<LookCase>& i) { return std::string(i.param.szName); });

} // namespace
