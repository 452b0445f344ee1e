// Layer geometry: each kind's corners, texture coordinates, colours and vertex lists from its parameters;
// ground lists and lift, tilt, orbit, bone anchoring, insets, the generator and the scattered kinds.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "effects/fx3d_bones.h"
#include "effects/fx3d_fixture.h"

namespace {

using namespace qeltest;

// Drives the build step of a KXEffectFx3D node directly and reads the vertex lists it fills;
// nothing is drawn. A layer's parameters, the node's camera axes and its time go in, and six
// vertices per quad come out in the list picked by the cell's atlas, or seven lists further on for
// a disc lying on the ground. Table cases get a fresh node each, while the tests on the Fx3DBuild
// fixture share one node within a test, so a setting changed halfway holds until the test ends.
// The last tests pile up layers to check the vertex and work caps through counts and log lines.
constexpr float kIn4 = 1.0f / 1024.0f;
// Inset for cells of the 8 x 8 atlases, half that of the 4 x 4 ones. It keeps texture coordinates
// off the cell's edge: cell 0 of a 4 x 4 atlas runs from 1/1024 to 0.25 - 1/1024.
constexpr float kIn8 = 1.0f / 2048.0f;

// One row: a layer's inputs and the first quad expected from them. A row with uVertices 0 leaves
// the corners and texture coordinates empty, since the test returns before it reads them.
struct GeoCase {
    const char* szName;
    int nKind;
    int nCell;
    std::vector<std::pair<int, float>> vParams;
    float fTime;
    bool bGroundDepthTest;
    int nList;        // the only list that gets vertices
    size_t uVertices; // in that list
    Vector3 vCorner0; // world position of vertex 0
    Vector3 vCorner2; // of vertex 2 (corner 2 of the first quad)
    float fU0, fV0;   // texture coordinates of vertex 0
    uint32_t dwColor0;
    bool bSkipCorners = false; // scattered by the generator
};

class Fx3DGeometry : public Fx3DTest, public testing::WithParamInterface<GeoCase> {};

TEST_P(Fx3DGeometry, LayerToQuads) {
    const GeoCase& c = GetParam();
    // The origin (10, 1, 20) differs on each axis, so a swapped axis shows up. A disc with r0 = 1
    // expects corner 0 at x = 10 - 1 = 9 and z = 20 - 1 = 19.
    KXEffectFx3D node(0, 0, 10.0f, 1.0f, 20.0f, 1.0f, 0);
    // The camera axes are set to the world axes by hand, which lets sprite corners be worked out
    // directly: right moves only x and up moves only y.
    node.m_vCamRight = Vector3{1.0f, 0.0f, 0.0f};
    node.m_vCamUp = Vector3{0.0f, 1.0f, 0.0f};
    node.m_vCamForward = Vector3{0.0f, 0.0f, 1.0f};
    node.m_bGroundDepthTest = c.bGroundDepthTest;
    node.m_fTime = c.fTime;
    Fx3Layer layer;
    layer.m_nKind = c.nKind;
    layer.m_nCell = c.nCell;
    layer.m_dwColor = 0x80FF4020u;
    for (const auto& [k, v] : c.vParams) {
        layer.SetParam(k, v);
    }
    node.BuildLayer(layer, 1.0f);
    // Seven atlas lists and their seven ground counterparts are all checked, so a quad that lands
    // in a wrong list fails even when the expected list is right.
    for (int j = 0; j < 14; ++j) {
        EXPECT_EQ(node.m_aVertexLists[j].size(), j == c.nList ? c.uVertices : 0u) << "list " << j;
    }
    // Needed before v[0] is read, because the list is empty in these cases.
    if (c.uVertices == 0) {
        return;
    }
    const std::vector<EffectVertex>& v = node.m_aVertexLists[c.nList];
    EXPECT_NEAR(v[0].m_fU, c.fU0, 1e-6f);
    EXPECT_NEAR(v[0].m_fV, c.fV0, 1e-6f);
    EXPECT_EQ(v[0].m_dwColor, c.dwColor0);
    // Scattered quads are still held to their count, texture coordinates and colour above; only
    // the position depends on the random numbers.
    if (c.bSkipCorners) {
        return;
    }
    EXPECT_NEAR(v[0].m_vPosition.x, c.vCorner0.x, 1e-4f);
    EXPECT_NEAR(v[0].m_vPosition.y, c.vCorner0.y, 1e-4f);
    EXPECT_NEAR(v[0].m_vPosition.z, c.vCorner0.z, 1e-4f);
    EXPECT_NEAR(v[2].m_vPosition.x, c.vCorner2.x, 1e-4f);
    EXPECT_NEAR(v[2].m_vPosition.y, c.vCorner2.y, 1e-4f);
    EXPECT_NEAR(v[2].m_vPosition.z, c.vCorner2.z, 1e-4f);
    // Triangles (0, 1, 2) and (0, 2, 3).
    EXPECT_EQ(v[3].m_vPosition, v[0].m_vPosition);
    EXPECT_EQ(v[4].m_vPosition, v[2].m_vPosition);
}

// Fades of zero length keep the layer's alpha at its full 0x80 throughout its life. This must stay
// above kGeometry: both are filled at start-up in order of definition, and With reads this vector
// while kGeometry is being built.
const std::vector<std::pair<int, float>> kNoFade = {{kFxFi, 0.0f}, {kFxFo, 0.0f}};
// Adds the zero fades to a case's own parameters. The cases about fading pass their list without
// it and so get the default fades.
std::vector<std::pair<int, float>> With(std::vector<std::pair<int, float>> v) {
    v.insert(v.end(), kNoFade.begin(), kNoFade.end());
    return v;
}

// Time 500 is the middle of the default life of 1000 ms. Counts are quads times six: the cylinder
// has 3 segments (18), the beam 4 blades (24), the helix 4 segments on 2 strands (48), and the
// sphere 10 bands of 20 segments, each 18 degrees wide (1200). In height_curve the height has
// covered a quarter of the way from 1 to 3 at half time, so y = 1 + 1.5 = 2.5. The beam's first
// blade stands at x = 10 + 2, half a unit to either side.
const GeoCase kGeometry[] = {
    // A disc of half side 1 at height 0 hugs the ground: list 0 + 7, lifted 0.05.
    {"disc_on_ground",
     kFx3DDisc,
     0,
     With({{kFxR0, 1.0f}}),
     500.0f,
     false,
     7,
     6,
     {9.0f, 1.05f, 19.0f},
     {11.0f, 1.05f, 21.0f},
     kIn4,
     0.25f - kIn4,
     0x80FF4020u},
    {"disc_ground_depth_lift",
     kFx3DDisc,
     0,
     With({{kFxR0, 1.0f}}),
     500.0f,
     true,
     7,
     6,
     {9.0f, 1.1f, 19.0f},
     {11.0f, 1.1f, 21.0f},
     kIn4,
     0.25f - kIn4,
     0x80FF4020u},
    {"disc_raised",
     kFx3DDisc,
     17,
     With({{kFxR0, 1.0f}, {kFxY, 0.3f}}),
     500.0f,
     false,
     1,
     6,
     {9.0f, 1.3f, 19.0f},
     {11.0f, 1.3f, 21.0f},
     0.25f + kIn4,
     0.25f - kIn4,
     0x80FF4020u},
    // Turned by 90 degrees: corner 0 = (Sn - C, H, -Sn - C) = (1, 0, -1).
    {"disc_rot",
     kFx3DDisc,
     0,
     With({{kFxR0, 1.0f}, {kFxRot, 90.0f}, {kFxY, 1.0f}}),
     500.0f,
     false,
     0,
     6,
     {11.0f, 2.0f, 19.0f},
     {9.0f, 2.0f, 21.0f},
     kIn4,
     0.25f - kIn4,
     0x80FF4020u},
    // Pitch 90 stands the disc up about the x axis (and keeps it off the ground list).
    {"disc_pitch",
     kFx3DDisc,
     0,
     With({{kFxR0, 1.0f}, {kFxPitch, 90.0f}}),
     500.0f,
     false,
     0,
     6,
     {9.0f, 2.0f, 20.0f},
     {11.0f, 0.0f, 20.0f},
     kIn4,
     0.25f - kIn4,
     0x80FF4020u},
    {"disc_orbit",
     kFx3DDisc,
     0,
     With({{kFxR0, 1.0f}, {kFxY, 1.0f}, {kFxOrb, 2.0f}, {kFxOrbPh, 90.0f}}),
     500.0f,
     false,
     0,
     6,
     {9.0f, 2.0f, 21.0f},
     {11.0f, 2.0f, 23.0f},
     kIn4,
     0.25f - kIn4,
     0x80FF4020u},
    // Growth: r0 1 to r1 3 with grow 0.5 at u = 0.25 gives EaseOutCubic(0.5) = 0.875, so r = 2.75.
    {"disc_growth",
     kFx3DDisc,
     0,
     With({{kFxR0, 1.0f}, {kFxR1, 3.0f}, {kFxGrow, 0.5f}, {kFxY, 1.0f}}),
     250.0f,
     false,
     0,
     6,
     {7.25f, 2.0f, 17.25f},
     {12.75f, 2.0f, 22.75f},
     kIn4,
     0.25f - kIn4,
     0x80FF4020u},
    // Default fades: at u = 0.075 the alpha is half of 0x80.
    {"disc_fade_in",
     kFx3DDisc,
     0,
     {{kFxR0, 1.0f}, {kFxY, 1.0f}},
     75.0f,
     false,
     0,
     6,
     {9.0f, 2.0f, 19.0f},
     {11.0f, 2.0f, 21.0f},
     kIn4,
     0.25f - kIn4,
     0x40FF4020u},
    {"before_life", kFx3DDisc, 0, With({{kFxR0, 1.0f}, {kFxT, 100.0f}}), 99.0f, false, 0, 0, {}, {}, 0, 0, 0},
    {"after_life", kFx3DDisc, 0, With({{kFxR0, 1.0f}, {kFxD, 500.0f}}), 500.5f, false, 0, 0, {}, {}, 0, 0, 0},
    {"transparent_at_start", kFx3DDisc, 0, {{kFxR0, 1.0f}}, 0.0f, false, 0, 0, {}, {}, 0, 0, 0},
    {"height_curve",
     kFx3DDisc,
     0,
     With({{kFxR0, 1.0f}, {kFxY, 1.0f}, {kFxY1, 3.0f}, {kFxMove, 1.0f}}),
     500.0f,
     false,
     0,
     6,
     {9.0f, 2.5f, 19.0f},
     {11.0f, 2.5f, 21.0f},
     kIn4,
     0.25f - kIn4,
     0x80FF4020u},
    // A camera-facing sprite at x = 2: corners M -/+ right -/+ up.
    {"sprite",
     kFx3DSprite,
     0,
     With({{kFxR0, 1.0f}, {kFxX, 2.0f}, {kFxY, 1.0f}}),
     500.0f,
     false,
     0,
     6,
     {11.0f, 1.0f, 20.0f},
     {13.0f, 3.0f, 20.0f},
     kIn4,
     0.25f - kIn4,
     0x80FF4020u},
    // Cell 85 lies in slot 5 (8 x 8): column 5, row 0, inset 1/2048.
    {"sprite_large_atlas",
     kFx3DSprite,
     85,
     With({{kFxR0, 1.0f}}),
     500.0f,
     false,
     5,
     6,
     {9.0f, 0.0f, 20.0f},
     {11.0f, 2.0f, 20.0f},
     0.625f + kIn8,
     0.125f - kIn8,
     0x80FF4020u},
    {"sprite_last_cell",
     kFx3DSprite,
     207,
     With({{kFxR0, 1.0f}}),
     500.0f,
     false,
     6,
     6,
     {9.0f, 0.0f, 20.0f},
     {11.0f, 2.0f, 20.0f},
     0.875f + kIn8,
     1.0f - kIn8,
     0x80FF4020u},
    // "seg" 1 gives 3 segments; "rep" above "seg" gives every segment the whole picture.
    {"cyl_three_segments",
     kFx3DCyl,
     29,
     With({{kFxR0, 1.0f}, {kFxH0, 2.0f}, {kFxSeg, 1.0f}, {kFxRep, 9.0f}}),
     500.0f,
     false,
     1,
     18,
     {11.0f, 1.0f, 20.0f},
     {10.0f - 0.5f, 3.0f, 20.0f + 0.8660254f},
     0.25f + kIn4,
     1.0f - kIn4,
     0x80FF4020u},
    {"sphere_fixed_grid",
     kFx3DSphere,
     0,
     With({{kFxR0, 1.0f}}),
     500.0f,
     false,
     0,
     1200,
     {10.0f, 0.0f, 20.0f},
     {10.0f + 0.95105652f * 0.30901699f, 1.0f - 0.95105652f, 20.0f + 0.30901699f * 0.30901699f},
     kIn4,
     0.25f - kIn4,
     0x80FF4020u},
    {"cross_n_zero", kFx3DCross, 0, With({{kFxN, 0.0f}}), 500.0f, false, 0, 0, {}, {}, 0, 0, 0},
    {"cross_k_zero_one_sheet",
     kFx3DCross,
     0,
     With({{kFxK, 0.0f}, {kFxH0, 1.0f}}),
     500.0f,
     false,
     0,
     6,
     {},
     {},
     kIn4,
     0.25f - kIn4,
     0x80FF4020u,
     true},
    {"beam_ring",
     kFx3DBeam,
     0,
     With({{kFxN, 4.0f}, {kFxBigR, 2.0f}, {kFxH0, 3.0f}}),
     500.0f,
     false,
     0,
     24,
     {11.5f, 1.0f, 20.0f},
     {12.5f, 4.0f, 20.0f},
     kIn4,
     0.25f - kIn4,
     0x80FF4020u},
    {"helix_four_segments",
     kFx3DHelix,
     0,
     With({{kFxSeg, 1.0f}, {kFxStrands, 2.0f}}),
     500.0f,
     false,
     0,
     48,
     {11.0f, 0.8f, 20.0f},
     {9.0f, 1.95f, 20.0f},
     kIn4,
     0.25f - kIn4,
     0x80FF4020u},
    {"streak",
     kFx3DStreak,
     0,
     With({{kFxH0, 2.0f}, {kFxH1, 1.0f}, {kFxGrow, 0.01f}}),
     500.0f,
     false,
     0,
     6,
     {11.0f, 0.85f, 20.0f},
     {8.0f, 1.15f, 20.0f},
     kIn4,
     kIn4,
     0x80FF4020u},
};
// The name becomes part of the test's name, so it has to be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Fx3DGeometry, testing::ValuesIn(kGeometry),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(Fx3DRandomTest, BitExact) {
    Fx3DRandom r;
    r.Seed(1);
    // Next steps the state to state x 1103515245 + 12345, kept to 31 bits, and returns it divided
    // by 2^31: 1103527590 / 2147483648 = 0.51387.
    EXPECT_NEAR(r.Next(), 0.51387f, 0.00001f);
    EXPECT_EQ(r.State(), 1103527590u);
    // A negative seed keeps its low 31 bits, so -1 becomes 2147483647.
    r.Seed(-1);
    EXPECT_EQ(r.State(), 2147483647u);
    r.Next();
    // The unsigned product wraps at 2^32, which leaves the low 31 bits correct for the mask.
    EXPECT_EQ(r.State(), (2147483647u * 1103515245u + 12345u) & 0x7FFFFFFFu);
}

TEST(Fx3DShared, FadeGrowthAndCells) {
    // An untouched layer carries the default fades: alpha rises until u = 0.15, holds until 0.7
    // and falls to zero at 1.
    Fx3Layer l;
    EXPECT_FLOAT_EQ(GetFx3DLayerFade(l, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(GetFx3DLayerFade(l, 0.15f), 1.0f);
    EXPECT_FLOAT_EQ(GetFx3DLayerFade(l, 0.7f), 1.0f);
    EXPECT_FLOAT_EQ(GetFx3DLayerFade(l, 1.0f), 0.0f);
    // The input is clamped to 0..1. Without that, 1 - (1 - x)^3 would give 2 for an input of 2 and
    // -7 for -1.
    EXPECT_FLOAT_EQ(EaseOutCubic(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseOutCubic(-1.0f), 0.0f);
    // Both sides of each change of atlas size: five atlases of 16 cells cover 0 to 79, then two of
    // 64 cover 80 to 207. Cell 79 is 4 x 16 + 15, and cell 144 is 80 + 64, the first of slot 6.
    for (auto [nCell, nSlot, nIndex] :
         {std::tuple{0, 0, 0}, {79, 4, 15}, {80, 5, 0}, {143, 5, 63}, {144, 6, 0}, {207, 6, 63}}) {
        EXPECT_EQ(GetFx3DCellAtlas(nCell), nSlot) << nCell;
        EXPECT_EQ(GetFx3DCellIndex(nCell), nIndex) << nCell;
    }
    EXPECT_EQ(GetFx3DAtlasGrid(4), 4);
    EXPECT_EQ(GetFx3DAtlasGrid(5), 8);
}

// Keeps one node at the world origin, so expected positions are the layer's own offsets with
// nothing added.
class Fx3DBuild : public Fx3DTest {
protected:
    KXEffectFx3D m_node{0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0};
    void SetUp() override {
        Fx3DTest::SetUp();
        m_node.m_vCamRight = Vector3{1.0f, 0.0f, 0.0f};
        m_node.m_vCamUp = Vector3{0.0f, 1.0f, 0.0f};
        m_node.m_vCamForward = Vector3{0.0f, 0.0f, 1.0f};
    }
    // Builds a single layer at the given time. The lists are emptied first, so a test can build
    // again and again and count only the newest quads.
    std::vector<EffectVertex> Build(const Fx3Layer& rLayer, float fTime) {
        for (auto& r : m_node.m_aVertexLists) {
            r.clear();
        }
        m_node.m_fTime = fTime;
        m_node.BuildLayer(rLayer, 1.0f);
        // Returned as a copy, so an earlier result stays valid for comparison after the next
        // build. Only the normal list is read; a disc on the ground in world space would come back
        // empty here.
        return m_node.m_aVertexLists[GetFx3DCellAtlas(rLayer.m_nCell)];
    }
    static Fx3Layer Layer(int nKind, std::vector<std::pair<int, float>> v) {
        Fx3Layer l;
        l.m_nKind = nKind;
        for (const auto& [k, f] : v) {
            l.SetParam(k, f);
        }
        return l;
    }
};

TEST_F(Fx3DBuild, StaggerNeverMovesTheOtherBlades) {
    auto Feet = [](const std::vector<EffectVertex>& v) {
        std::set<std::pair<int, int>> s;
        // With k = 1 a blade is a single quad, so each step of six vertices is one blade.
        for (size_t i = 0; i + 5 < v.size(); i += 6) {
            // Corners 0 and 1 straddle the blade's foot.
            s.insert({int(std::lround((v[i].m_vPosition.x + v[i + 1].m_vPosition.x) * 500.0f)),
                      int(std::lround((v[i].m_vPosition.z + v[i + 1].m_vPosition.z) * 500.0f))});
        }
        return s;
    };
    const auto vAll = Feet(Build(Layer(kFx3DCross, {{kFxN, 8}, {kFxK, 1}, {kFxBigR, 3}, {kFxH0, 1}, {kFxFi, 0}}), 500));
    ASSERT_EQ(vAll.size(), 8u);
    // At 500 ms, with a stagger of 900, some blades have begun and others still wait.
    const auto vSome = Feet(
        Build(Layer(kFx3DCross, {{kFxN, 8}, {kFxK, 1}, {kFxBigR, 3}, {kFxH0, 1}, {kFxFi, 0}, {kFxStagger, 900}}), 500));
    // Both bounds matter: all eight blades would mean that none waited, and an empty set would let
    // the loop below pass without checking a thing.
    EXPECT_LT(vSome.size(), 8u);
    EXPECT_GT(vSome.size(), 0u);
    for (const auto& p : vSome) {
        // A waiting blade skipped before it took its random numbers would shift the numbers of the
        // blades after it, and their feet would no longer be found among the full set.
        EXPECT_EQ(vAll.count(p), 1u);
    }
}

TEST_F(Fx3DBuild, ParticlesAreRebornWhenLooping) {
    // The layer lives 10000 ms, far beyond the times used, so only the particle's own life of 100
    // ms can end it.
    const Fx3Layer l = Layer(kFx3DPart, {{kFxN, 1}, {kFxLife, 100}, {kFxVy, 10}, {kFxD, 10000}, {kFxFi, 0}});
    const auto v1 = Build(l, 50.0f);
    ASSERT_EQ(v1.size(), 6u);
    EXPECT_TRUE(Build(l, 150.0f).empty());
    m_node.m_bLoopParticles = true;
    // Age 150 wraps to 150 - 100 = 50, the same point of the particle's flight as in the first
    // build, hence the same height.
    const auto v2 = Build(l, 150.0f);
    ASSERT_EQ(v2.size(), 6u);
    EXPECT_FLOAT_EQ(v2[0].m_vPosition.y, v1[0].m_vPosition.y);
}

TEST_F(Fx3DBuild, DiscParticlesOnAVerticalLineWithoutSpeed) {
    const auto v = Build(Layer(kFx3DPart, {{kFxN, 5}, {kFxVy, 2}, {kFxD, 10000}, {kFxLife, 800}}), 400.0f);
    ASSERT_EQ(v.size(), 30u);
    for (size_t i = 0; i < v.size(); i += 6) {
        // Vertices 0 and 2 are opposite corners, so their x values cancel out when the particle is
        // centred on x = 0.
        EXPECT_NEAR(v[i].m_vPosition.x + v[i + 2].m_vPosition.x, 0.0f, 1e-5f) << "centred on the axis";
    }
}

TEST_F(Fx3DBuild, StreakAlongTheViewAddsNothing) {
    // The direction equals the camera's forward axis, which leaves no sideways direction on screen
    // to give the streak its width.
    m_node.m_vStreakDirection = Vector3{0.0f, 0.0f, 1.0f};
    EXPECT_TRUE(Build(Layer(kFx3DStreak, {{kFxH0, 2}}), 500).empty());
    m_node.m_vStreakDirection = Vector3{1.0f, 0.0f, 0.0f};
    m_node.m_fTrailLength = 6.0f;
    // The tail is trail times trail length, 0.5 x 6 = 3 units behind the node. The layer sets no
    // h1, so nothing reaches ahead of it.
    const auto v = Build(Layer(kFx3DStreak, {{kFxTrail, 0.5f}, {kFxFi, 0}}), 500);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(v[2].m_vPosition.x, -3.0f, 1e-5f) << "the tail follows the trail length";
    EXPECT_NEAR(v[0].m_vPosition.x, 0.0f, 1e-5f) << "no head";
}

TEST_F(Fx3DBuild, BoneLayersFollowAFreshBoneOnly) {
    KXObject owner(7);
    m_node.m_pOwnerObject = &owner;
    const Fx3Layer l = Layer(kFx3DSprite, {{kFxR0, 1}, {kFxBone, 3}, {kFxFi, 0}});
    EXPECT_TRUE(Build(l, 500).empty()) << "no record";
    SetClock(1000);
    StoreFx3DBonePosition(&owner, 3, 5.0f, 6.0f, 7.0f);
    // A store for bone -1 must leave slot 3 as it was; the sprite below still stands at (5, 6, 7).
    StoreFx3DBonePosition(&owner, -1, 1.0f, 1.0f, 1.0f);
    // Exactly 500 ms after the store, the last moment at which the position still counts as fresh.
    SetClock(1500);
    const auto v = Build(l, 500);
    ASSERT_EQ(v.size(), 6u);
    // The bone's x of 5 less the half side of 1; y is 6 - 1 in the same way.
    EXPECT_FLOAT_EQ(v[0].m_vPosition.x, 4.0f);
    EXPECT_FLOAT_EQ(v[0].m_vPosition.y, 5.0f);
    SetClock(1501);
    EXPECT_TRUE(Build(l, 500).empty()) << "stale after 500 ms";
    // Back to the time of the store, so the record is fresh again and only the missing slot can
    // explain an empty result.
    SetClock(1000);
    EXPECT_TRUE(Build(Layer(kFx3DSprite, {{kFxR0, 1}, {kFxBone, 4}, {kFxFi, 0}}), 500).empty()) << "slot unset";
    EXPECT_TRUE(Build(Layer(kFx3DSprite, {{kFxR0, 1}, {kFxBone, 64}, {kFxFi, 0}}), 500).empty());
    // The owner is a local whose address may be reused once the test ends, so its record is
    // dropped while it still exists.
    ForgetFx3DBoneRecord(&owner);
}

TEST_F(Fx3DBuild, LocalSpaceSwapsYAndZAndPicksTheColourSet) {
    m_node.m_bLocalSpace = true;
    // The attachment moves the layer by 10 along x, which turns corner 0 from x = -1 into 9.
    plat::D3DXMatrixTranslation(&m_node.m_matAttach, 10.0f, 0.0f, 0.0f);
    // Colour set 6 is expected to read entry 1 of the layer's extra colours, filled below.
    m_node.m_nColorSet = 6;
    Fx3Layer l = Layer(kFx3DDisc, {{kFxR0, 1}, {kFxFi, 0}, {kFxFo, 0}});
    l.m_dwColorN[1] = 0xFF00FF00u;
    l.m_bHasColorN[1] = true;
    const auto v = Build(l, 500);
    ASSERT_EQ(v.size(), 6u) << "a ground disc stays in the normal list in local space";
    EXPECT_FLOAT_EQ(v[0].m_vPosition.x, 9.0f);
    EXPECT_FLOAT_EQ(v[0].m_vPosition.y, -1.0f) << "the layer's z became y";
    EXPECT_FLOAT_EQ(v[0].m_vPosition.z, 0.0f) << "no lift";
    EXPECT_EQ(v[0].m_dwColor, 0xFF00FF00u);
    m_node.m_fAlphaScale = 0.5f;
    // 255 x 0.5 = 127.5 is cut to 127, which is 0x7F.
    EXPECT_EQ(Build(l, 500)[0].m_dwColor, 0x7F00FF00u);
}

TEST_F(Fx3DBuild, HostileNumbersStayBounded) {
    // Comparisons with NaN are false, so it can slip through a plain range check, and converting
    // NaN or 1e30 to int is undefined. Counts have to be bounded while they are still floats.
    const float fNan = std::nanf("");
    for (int nKind : {kFx3DCyl, kFx3DCross, kFx3DBeam, kFx3DHelix, kFx3DPart, kFx3DSphere}) {
        const auto v = Build(Layer(nKind, {{kFxSeg, 1e30f},
                                           {kFxN, 1e30f},
                                           {kFxK, fNan},
                                           {kFxStrands, -1e30f},
                                           {kFxRep, fNan},
                                           {kFxSeed, 1e30f},
                                           {kFxFi, 0}}),
                             500);
        // Six vertices for every sheet of every element at the largest allowed counts.
        EXPECT_LE(v.size(), size_t(6 * kFx3DMaxElements * kFx3DMaxSheets)) << nKind;
    }
}

} // namespace

namespace {

using namespace qeltest;

TEST_F(Fx3DTest, OneNodeBuildsAtMostItsVertexCap) {
    KXEffectFx3D node(0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0);
    node.m_fTime = 500.0f;
    Fx3Layer l;
    l.m_nKind = kFx3DCross;
    for (auto [k, v] : {std::pair{kFxN, 4096.0f}, {kFxK, 64.0f}, {kFxH0, 1.0f}, {kFxFi, 0.0f}}) {
        l.SetParam(k, v);
    }
    Fx3Def def;
    // One such layer asks for 4096 x 64 x 6 = 1572864 vertices. With two, the cap has to hold for
    // the whole node, and the second layer must not log again.
    def.m_vLayers = {l, l};
    node.BuildAllLayers(def);
    EXPECT_EQ(node.VertexCount(), size_t(kFx3DMaxNodeVertices));
    EXPECT_EQ(CountInLog("vertices in one frame"), 1u);
}

// Forty lines of the largest crosses a file may ask for: the build stops at its work cap, whether the
// blades are shown (the vertex cap is reached first) or every one waits behind a huge stagger.
struct HeavyFileCase {
    const char* szName;
    // Added to the end of each L line; empty leaves the line unchanged.
    const char* szExtra;
    size_t uVertices;
    const char* szLog;
};

class Fx3DHeavyFile : public Fx3DTest, public testing::WithParamInterface<HeavyFileCase> {};

TEST_P(Fx3DHeavyFile, FortyCrossLinesCostOneCapOfWork) {
    const HeavyFileCase& c = GetParam();
    std::string strText = "SKILL 200 1000 1\n";
    for (int i = 0; i < 40; ++i) {
        strText += std::string("L CROSS cell=slash_03 n=4096 k=64 h0=1 fi=0 ") + c.szExtra + "\n";
    }
    ParseMain(strText);
    // Makes sure the parser kept all forty lines, so the limit seen below is that of the build.
    // Skill 200 is the first record, index 0.
    ASSERT_EQ(g_aFx3Defs[0].m_vLayers.size(), 40u);
    KXEffectFx3D node(0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0);
    node.m_fTime = 500.0f;
    // Repeated frames show that the counters start afresh: a total carried over would leave later
    // frames without vertices or push the work past its cap.
    for (int nFrame = 0; nFrame < 3; ++nFrame) {
        node.BuildAllLayers(g_aFx3Defs[0]);
        // Waiting blades cost work too: forty lines of 4096 make 163840 blades to step through
        // even when none is shown.
        EXPECT_LE(node.BuildWork(), uint32_t(kFx3DMaxNodeWork) + 1u);
        EXPECT_EQ(node.VertexCount(), c.uVertices);
    }
    EXPECT_EQ(CountInLog(c.szLog), 3u) << Log();
}

const HeavyFileCase kHeavyFiles[] = {
    {.szName = "shown", .szExtra = "", .uVertices = size_t(kFx3DMaxNodeVertices), .szLog = "vertices in one frame"},
    {.szName = "all_waiting", .szExtra = "stagger=1e9", .uVertices = 0, .szLog = "build steps in one frame"},
};
INSTANTIATE_TEST_SUITE_P(Lines, Fx3DHeavyFile, testing::ValuesIn(kHeavyFiles),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
