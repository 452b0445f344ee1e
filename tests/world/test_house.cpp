// Houses and buildings: the kinds of the type codes, the spin and the wheel offsets, the paced bursts of
// sparkles, spray and flames (with effects off too), the spray's sound stamp, and what each kind draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/effect_billboard.h"
#include "effects/effect_particle.h"
#include "field/field_world_globals.h"
#include "render/render_device.h"
#include "test_object_fixture.h"
#include "world/kx_ground.h"
#include "world/kx_house.h"

namespace {

using namespace plat;
using qeltest::WorldObjectTest;

constexpr float kPi = 3.14159265358979f;
constexpr int32_t kBurstTexture = 56;

// One row gives a type code with the kind and overlay mesh expected for it. The kind alone does
// not decide the overlay: types 195 and 273 are both kind 2 but expect 196 and 280. In these rows
// the overlay is either the type code plus one or 280.
struct KindCase {
    int32_t nType;
    int32_t nKind;
    int16_t nOverlay;
};
class HouseKinds : public testing::TestWithParam<KindCase> {};

// Both lookups take nothing but the type code, so this suite runs without a scene or a device.
TEST_P(HouseKinds, FollowTheTypeCode) {
    EXPECT_EQ(GetHouseKind(GetParam().nType), GetParam().nKind);
    EXPECT_EQ(GetHouseOverlayMesh(GetParam().nType), GetParam().nOverlay);
}

// Type 250 is the row without a kind: it expects -1, right beside 251 with kind 0, and still gets
// overlay 280.
INSTANTIATE_TEST_SUITE_P(Types, HouseKinds,
                         testing::Values(KindCase{251, 0, 280}, KindCase{1696, 0, 280}, KindCase{474, 1, 280},
                                         KindCase{195, 2, 196}, KindCase{273, 2, 280}, KindCase{1993, 2, 1994},
                                         KindCase{292, 3, 293}, KindCase{2005, 3, 2006}, KindCase{607, 4, 280},
                                         KindCase{610, 5, 280}, KindCase{614, 6, 280}, KindCase{1750, 7, 280},
                                         KindCase{1739, 8, 280}, KindCase{1711, 9, 280}, KindCase{1855, 11, 280},
                                         KindCase{250, -1, 280}, KindCase{1526, 3, 1527}));

// Houses stand 20 units ahead of the camera, while m_focus plays the player's position. It starts
// far away at (50, 50), and a test moves it close when a rule depends on the player's distance or
// cell.
class Houses : public WorldObjectTest {
protected:
    void SetUp() override {
        WorldObjectTest::SetUp();
        // The sound stamp is a global that outlives a test. Cases that expect it to stay 0, such
        // as type 1665, need it cleared here.
        g_dwHouseSoundTime = 0;
        LookAt(0.0f, 3.0f, 0.0f, 20.0f, 0.0f, 0.0f);
        m_focus.SetPosition(50.0f, 0.0f, 50.0f);
        m_pManager->GetCamera()->SetFocus(&m_focus);
        // No cell is indoors at the start; a test marks the single cell it needs.
        std::memset(g_aAttributeMap, 0, sizeof(g_aAttributeMap));
    }
    void TearDown() override {
        // The camera holds a pointer to m_focus, which dies with the fixture, so the link is cut
        // first. The houses then go while the scene of the base fixture still stands.
        m_pManager->GetCamera()->SetFocus(nullptr);
        m_vHouses.clear();
        WorldObjectTest::TearDown();
    }
    // A house as the object list loader makes one, in view 20 units ahead unless placed elsewhere.
    KXHouse& Build(int32_t nType, float x = 20.0f, float z = 0.0f, float fYaw = 0.0f) {
        // Registers the house mesh, the two numbers after it and the overlay. The lookup keeps a
        // mesh that is already there: for type 195 the overlay 196 was just added as nType + 1,
        // and a second house of one type shares the first one's meshes.
        for (int32_t n : {nType, nType + 1, nType + 2, int32_t(GetHouseOverlayMesh(nType))}) {
            if (m_mapMeshes.count(n) == 0) {
                AddMesh(n, -1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 2.0f, 1.0f);
            }
        }
        // The kind is fixed at construction, and the type and both parameters are set before
        // InitObject. Angle and position follow it. The wheel test relies on this order, as it
        // reads offsets that include fYaw straight after Build, with no frame run.
        m_vHouses.push_back(std::make_unique<KXHouse>(GetHouseKind(nType)));
        KXHouse& r = *m_vHouses.back();
        r.m_nType = nType;
        r.m_nParam1 = 0;
        r.m_nParam2 = 0;
        r.InitObject();
        r.SetAngle(0.0f, fYaw, 0.0f);
        r.SetPosition(x, 0.0f, z);
        return r;
    }
    // The billboards the houses made themselves (a particle burst may put its own, of texture 56, beside them).
    std::vector<KXEffectBillBoard*> Billboards() const {
        // Walks the direct children of the effect group in list order, so v[0] is the first one in
        // the list. The pointers still belong to the group and dangle after ClearEffects.
        std::vector<KXEffectBillBoard*> v;
        for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            auto* b = dynamic_cast<KXEffectBillBoard*>(p);
            if (b != nullptr && b->m_nTexture != kBurstTexture) {
                v.push_back(b);
            }
        }
        return v;
    }
    size_t Bursts() const {
        size_t n = 0;
        for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            // Counts particle nodes only. A burst's own billboards of texture 56 are left out both
            // here and in Billboards.
            n += dynamic_cast<KXEffectParticle*>(p) != nullptr ? 1 : 0;
        }
        return n;
    }
    void ClearEffects() {
        // Reads the first child afresh each round, because the loop ends only when deleting a node
        // also takes it out of its parent's list.
        while (TreeNode* p = Effects()->GetFirstChild()) {
            delete p;
        }
    }
    // World transforms set since the log was cleared: one per mesh drawn.
    size_t MeshDraws() const {
        size_t n = 0;
        for (const auto& c : qeltest::CallsOf(Backend(), GfxCall::SetTransform)) {
            // The first argument of the logged call tells which matrix was set, so view and
            // projection changes do not count. Clear the log just before the draw, or earlier
            // draws are added in.
            n += c.a == D3DTS_WORLD ? 1 : 0;
        }
        return n;
    }
    KXObject m_focus;
    std::vector<std::unique_ptr<KXHouse>> m_vHouses;
};

TEST_F(Houses, AreNeverCulledByCellAndSpinOnceInTwentySeconds) {
    KXHouse& r = Build(474);
    EXPECT_EQ(r.m_bCellCulled, 0);
    EXPECT_EQ(r.m_cKind, 1);
    // One turn takes 20000 ms: 45000 leaves 5000 after two full turns, a quarter turn or pi / 2.
    // At 59999 the remainder is 19999, just short of a full turn, which shows that the angle wraps
    // instead of growing.
    SetClock(45000);
    r.FrameUpdate(0);
    EXPECT_FLOAT_EQ(r.m_fSpin, 0.5f * kPi);
    SetClock(59999);
    r.FrameUpdate(0);
    EXPECT_NEAR(r.m_fSpin, 1.9999f * kPi, 1e-4f);
    EXPECT_EQ(r.m_bInView, 1);
}

TEST_F(Houses, TheTwoWheelsStandAtASeventhOfATurn) {
    KXHouse& r = Build(610, 20.0f, 0.0f, 0.4f);
    // The yaw is subtracted from the seventh of a turn, and the second wheel is mirrored through
    // the minus signs. With a = 0.8976 and yaw 0.4, the offsets are about (1.582, 0.859) and
    // (-0.486, 1.733) at radius 1.8.
    const float a = 2.0f * kPi / 7.0f;
    EXPECT_NEAR(r.m_vWheelOffset1.x, std::cos(a - 0.4f) * 1.8f, 1e-5f);
    EXPECT_NEAR(r.m_vWheelOffset1.y, std::sin(a - 0.4f) * 1.8f, 1e-5f);
    EXPECT_NEAR(r.m_vWheelOffset2.x, -std::cos(-0.4f - a) * 1.8f, 1e-5f);
    EXPECT_NEAR(r.m_vWheelOffset2.y, -std::sin(-0.4f - a) * 1.8f, 1e-5f);
    // The same yaw is used for a windmill, so an offset worked out for the wrong kind would not be
    // 0.
    EXPECT_EQ(Build(474, 20.0f, 0.0f, 0.4f).m_vWheelOffset1.x, 0.0f) << "only kind 5 has wheels";
}

TEST_F(Houses, ThePlayersIndoorFlagFollowsTheCellUnderIt) {
    KXHouse& r = Build(251);
    r.FrameUpdate(0);
    EXPECT_EQ(r.m_bPlayerIndoors, 0);
    // Map cells are 4 units wide, so 50 / 4 gives row 12 and column 12 by integer division. The
    // flag is read again on each of the two frames, so marking the cell is enough to change it.
    g_aAttributeMap[(50 / 4) * kAttributeMapSide + 50 / 4] = kAttributeIndoors;
    r.FrameUpdate(0);
    EXPECT_EQ(r.m_bPlayerIndoors, 1);
}

struct SparkleCase {
    int32_t nType;
    size_t uCount;
};
class Sparkles : public Houses, public testing::WithParamInterface<SparkleCase> {};

TEST_P(Sparkles, EachTypeHasItsOwnNumberOfPoints) {
    KXHouse& r = Build(GetParam().nType);
    SetClock(1000);
    r.FrameUpdate(0);
    EXPECT_EQ(Billboards().size(), GetParam().uCount);
    // The time is stamped even for the types with 0 points, so the stamp alone does not prove that
    // anything was made.
    EXPECT_EQ(r.m_dwLastEffectTime, 1000u);
}

INSTANTIATE_TEST_SUITE_P(Types, Sparkles,
                         testing::Values(SparkleCase{273, 5}, SparkleCase{274, 1}, SparkleCase{195, 4},
                                         SparkleCase{697, 1}, SparkleCase{699, 4}, SparkleCase{1520, 0},
                                         SparkleCase{1535, 0}, SparkleCase{1695, 0}, SparkleCase{1993, 4}));

TEST_F(Houses, SparklesComeEveryTwoHundredMillisecondsWithTheirSizesAndPlaces) {
    qeltest::g_vScriptedRand = {3};
    KXHouse& r = Build(274, 20.0f, 0.0f, 0.0f); // point 0 only, radius 1
    // The house has made nothing yet and its last effect time is 0, so the clock value is also the
    // time waited.
    SetClock(200);
    r.FrameUpdate(0);
    EXPECT_TRUE(Billboards().empty()) << "200 ms are not more than 200";
    SetClock(201);
    r.FrameUpdate(0);
    const std::vector<KXEffectBillBoard*> v = Billboards();
    ASSERT_EQ(v.size(), 1u);
    const KXEffectBillBoard& b = *v[0];
    EXPECT_EQ(b.m_nTexture, 151);
    EXPECT_EQ(b.m_nLifeTime, 1500);
    EXPECT_FLOAT_EQ(b.m_vSize.x, 0.4f);
    EXPECT_FLOAT_EQ(b.m_vSize.y, 0.57f);
    EXPECT_EQ(b.m_bLiftHalfHeight, 1);
    EXPECT_EQ(b.m_nBlendMode, 0);
    // Angle T[0] = -3 pi / 7: (x - cos R - 0.15, height + 0.3, z + sin R - 0.15).
    EXPECT_NEAR(b.m_vPosition.x, 20.0f - std::cos(-1.3463968f) - 0.15f, 1e-5f);
    // The house stands at height 0, which leaves just the lift of 0.3.
    EXPECT_NEAR(b.m_vPosition.y, 0.3f, 1e-6f);
    // The sine of -1.3464 is about -0.975, so z comes to about -1.125; x comes to about 19.628.
    EXPECT_NEAR(b.m_vPosition.z, std::sin(-1.3463968f) - 0.15f, 1e-5f);
    // Only 99 ms have passed since the stamp at 201, so the count stays at one.
    SetClock(300);
    r.FrameUpdate(0);
    EXPECT_EQ(Billboards().size(), 1u);
}

TEST_F(Houses, WithEffectsOffTheBurstsAreSkippedButStillTimed) {
    g_bReducedEffects = 1;
    KXHouse& glass = Build(195);
    KXHouse& spray = Build(292, 20.0f, 2.0f);
    KXHouse& fire = Build(607, 20.0f, -2.0f);
    // Puts the player exactly on the sound point of the spray house at (20, 2), which works out as
    // (20, 5.2), so that the sound stamp is due.
    m_focus.SetPosition(20.0f - std::cos(kPi / 2) * 3.2f, 0.0f, 2.0f + std::sin(kPi / 2) * 3.2f);
    SetClock(5000);
    // Each house keeps its own effect time, and all three kinds must move it on although nothing
    // is created.
    for (KXHouse* p : {&glass, &spray, &fire}) {
        p->FrameUpdate(0);
        EXPECT_EQ(p->m_dwLastEffectTime, 5000u) << p->m_nType;
    }
    EXPECT_TRUE(Billboards().empty());
    EXPECT_EQ(Bursts(), 0u);
    EXPECT_EQ(g_dwHouseSoundTime, 5000u) << "the spray's sound still runs";
}

struct SprayCase {
    const char* szName;
    int32_t nType;
    uint32_t uWait; // ms between two sprays
    size_t uCount;
};
class Sprays : public Houses, public testing::WithParamInterface<SprayCase> {};

TEST_P(Sprays, ArePacedByTypeAndCountTheirBillboards) {
    const SprayCase& c = GetParam();
    KXHouse& r = Build(c.nType);
    SetClock(10000);
    r.FrameUpdate(0);
    EXPECT_EQ(Billboards().size(), c.uCount);
    ClearEffects();
    // Unlike the sparkles, a spray comes as soon as the wait is reached: for type 292, 99 ms give
    // nothing and 100 ms give two billboards. The old ones were deleted above, so the count covers
    // the new spray alone.
    SetClock(10000 + c.uWait - 1);
    r.FrameUpdate(0);
    EXPECT_TRUE(Billboards().empty());
    SetClock(10000 + c.uWait);
    r.FrameUpdate(0);
    EXPECT_EQ(Billboards().size(), c.uCount);
    for (KXEffectBillBoard* p : Billboards()) {
        EXPECT_EQ(p->m_nColorMode, 3);
        EXPECT_EQ(p->m_bLiftHalfHeight, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, Sprays,
                         testing::Values(SprayCase{"Fountain292", 292, 100, 2}, SprayCase{"Fall1526", 1526, 300, 4},
                                         SprayCase{"Fall2005", 2005, 300, 4}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(Houses, Type1665MakesNoSprayNoSoundAndNoStamp) {
    KXHouse& r = Build(1665);
    // The player stands where type 292 at this position has its sound point, so distance cannot
    // explain the silence.
    m_focus.SetPosition(20.0f, 0.0f, 3.2f);
    SetClock(10000);
    r.FrameUpdate(0);
    EXPECT_TRUE(Billboards().empty());
    EXPECT_EQ(r.m_dwLastEffectTime, 0u);
    EXPECT_EQ(g_dwHouseSoundTime, 0u);
}

TEST_F(Houses, TheSpraySoundPointIsStampedWhileThePlayerIsWithinSeven) {
    KXHouse& r = Build(292); // sound point (x - cos(pi/2) 3.2, z + sin(pi/2) 3.2) = (20, 3.2)
    // The limit of 7 is tried from both sides, at 6.9 and then at 7.1. The clock moves to 10200 in
    // between, so a second stamp would show as a new value.
    m_focus.SetPosition(20.0f, 0.0f, 3.2f + 6.9f);
    SetClock(10000);
    r.FrameUpdate(0);
    EXPECT_EQ(g_dwHouseSoundTime, 10000u);
    m_focus.SetPosition(20.0f, 0.0f, 3.2f + 7.1f);
    SetClock(10200);
    r.FrameUpdate(0);
    EXPECT_EQ(g_dwHouseSoundTime, 10000u);
}

TEST_F(Houses, InTile9_28TheFallRisesFromTheHousesOwnHeight) {
    qeltest::g_vScriptedRand = {0};
    auto pTile = std::make_unique<KXGround>();
    pTile->m_nTileX = 9;
    pTile->m_nTileY = 28;
    KXHouse& r = Build(1526);
    // At height 5 the two starting heights differ clearly: 3.1 outside the tile, which is 1.9
    // below the house, and 5.0 once the tile is current.
    r.SetPosition(20.0f, 5.0f, 0.0f);
    SetClock(10000);
    r.FrameUpdate(0);
    for (KXEffectBillBoard* p : Billboards()) {
        EXPECT_FLOAT_EQ(p->m_vPosition.y, 5.0f - 1.9f);
    }
    ClearEffects();
    m_pScene->m_pCurrentGround = pTile.get();
    SetClock(20000);
    r.FrameUpdate(0);
    ASSERT_FALSE(Billboards().empty());
    for (KXEffectBillBoard* p : Billboards()) {
        EXPECT_FLOAT_EQ(p->m_vPosition.y, 5.0f);
    }
    // The tile is a local object, so the scene must drop its pointer before the test returns and
    // frees it.
    m_pScene->m_pCurrentGround = nullptr;
}

TEST_F(Houses, FlamesRiseEvenOutOfViewWithTheirParticles) {
    qeltest::g_vScriptedRand = {7};        // r = 2 for every flame
    KXHouse& r = Build(607, -40.0f, 0.0f); // behind the camera
    SetClock(1000);
    r.FrameUpdate(0);
    EXPECT_EQ(r.m_bInView, 0);
    const std::vector<KXEffectBillBoard*> v = Billboards();
    // Five flames come with five particle bursts, one for each, even though the house was just
    // found to be out of view.
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(Bursts(), 5u);
    const KXEffectBillBoard& b = *v[0];
    EXPECT_EQ(b.m_nTexture, 0);
    EXPECT_EQ(b.m_nBlendMode, 1);
    EXPECT_EQ(b.m_nLifeTime, 1700);
    EXPECT_FLOAT_EQ(b.m_vSize.y, 2.7f);
    EXPECT_EQ(b.m_nMotion, 1);
    EXPECT_FLOAT_EQ(b.m_fMoveY, 1.5f);
    EXPECT_FLOAT_EQ(b.m_vBase.y, 1.0f);
    EXPECT_FLOAT_EQ(b.m_vBase.x, -40.0f + 0.1f);
    EXPECT_EQ(PackArgb(b.m_nAlpha, b.m_nRed, b.m_nGreen, b.m_nBlue), 0xff00aaffu);
    SetClock(1200);
    r.FrameUpdate(0);
    EXPECT_EQ(Billboards().size(), 5u) << "200 ms are not more than 200";
}

// The contrast is with the ordinary flames of the test above: texture 151 for 0, blend mode 0 for
// 1, and white for the 0xff00aaff tint.
TEST_F(Houses, InZoneTwoTheFlamesAreWhiteAndNotAdditive) {
    g_nTerrainZone = 2;
    KXHouse& r = Build(607);
    SetClock(1000);
    r.FrameUpdate(0);
    ASSERT_FALSE(Billboards().empty());
    const KXEffectBillBoard& b = *Billboards()[0];
    EXPECT_EQ(b.m_nTexture, 151);
    EXPECT_EQ(b.m_nBlendMode, 0);
    EXPECT_EQ(PackArgb(b.m_nAlpha, b.m_nRed, b.m_nGreen, b.m_nBlue), 0xffffffffu);
}

// ---- The draws ----

TEST_F(Houses, TheRoofHidesWhileThePlayerIsIndoorsAndIsSeeThroughNearby) {
    KXHouse& r = Build(251);
    // The player is still at (50, 50), about 58 units from the house, so the roof is drawn in its
    // distant form.
    r.FrameUpdate(0);
    Backend()->ClearLog();
    ASSERT_EQ(r.Draw(), 1);
    EXPECT_EQ(MeshDraws(), 2u) << "the house and its roof";
    DWORD dw = 0;
    m_pDevice->m_pDevice->GetRenderState(D3DRS_ALPHABLENDENABLE, &dw);
    EXPECT_EQ(dw, 1u) << "blending on when the draw ends";

    // Near: the roof blends with the destination colour.
    m_focus.SetPosition(24.0f, 0.0f, 5.0f);
    r.FrameUpdate(0);
    Backend()->ClearLog();
    ASSERT_EQ(r.Draw(), 1);
    bool bDestColour = false;
    for (const auto& c : qeltest::CallsOf(Backend(), GfxCall::SetRenderState)) {
        bDestColour |= c.a == D3DRS_DESTBLEND && c.b == D3DBLEND_DESTCOLOR;
    }
    EXPECT_TRUE(bDestColour);

    // Indoors: no roof.
    g_aAttributeMap[(5 / 4) * kAttributeMapSide + 24 / 4] = kAttributeIndoors;
    r.FrameUpdate(0);
    ASSERT_EQ(r.m_bPlayerIndoors, 1);
    Backend()->ClearLog();
    ASSERT_EQ(r.Draw(), 1);
    EXPECT_EQ(MeshDraws(), 1u);

    // A missing roof mesh ends the draw with 0.
    m_mapMeshes.erase(252);
    // The cell under (24, 5) is row 1, column 6. Its indoor mark has to go, because indoors the
    // roof is skipped and its absent mesh would never be looked for.
    g_aAttributeMap[(5 / 4) * kAttributeMapSide + 24 / 4] = 0;
    r.FrameUpdate(0);
    EXPECT_EQ(r.Draw(), 0);
}

struct DrawCase {
    const char* szName;
    int32_t nType;
    size_t uMeshes; // meshes drawn in view
};
class KindDraws : public Houses, public testing::WithParamInterface<DrawCase> {};

TEST_P(KindDraws, DrawTheirExtraMeshes) {
    const DrawCase& c = GetParam();
    KXHouse& r = Build(c.nType);
    // Build registers the type, the next two numbers and the overlay. Some kinds draw meshes
    // further on, so all three offsets are added for each row, whether or not its type uses them.
    for (int32_t n : {c.nType + 20, c.nType + 32, c.nType + 61}) {
        AddMesh(n, -1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 2.0f, 1.0f);
    }
    r.FrameUpdate(0);
    ASSERT_EQ(r.m_bInView, 1);
    Backend()->ClearLog();
    EXPECT_EQ(r.Draw(), 1);
    EXPECT_EQ(MeshDraws(), c.uMeshes);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindDraws,
                         testing::Values(DrawCase{"Windmill", 474, 2}, DrawCase{"Glass", 195, 2},
                                         DrawCase{"Spray", 292, 2}, DrawCase{"Fountain", 607, 4},
                                         DrawCase{"Wheels", 610, 4}, DrawCase{"Scroll6", 614, 2},
                                         DrawCase{"Scroll101", 1750, 2}, DrawCase{"Scroll100", 1739, 2},
                                         DrawCase{"Scroll61", 1711, 2}, DrawCase{"NearOnly", 1855, 1}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(Houses, TheOverlayOfTheDarkZonesBlendsByAlphaWithPicture8Or1) {
    g_nTerrainZone = 1;
    KXHouse& glass = Build(195);
    KXHouse& spray = Build(292, 20.0f, 2.0f);
    KXMesh& rGlassOverlay = *m_mapMeshes[196];
    KXMesh& rSprayOverlay = *m_mapMeshes[293];
    // With an attribute count of 1 the overlay has one texture slot in use, slot 0, and the
    // picture chosen by the draw can be read back from it.
    rGlassOverlay.m_dwAttributeCount = 1;
    rSprayOverlay.m_dwAttributeCount = 1;
    for (KXHouse* p : {&glass, &spray}) {
        p->FrameUpdate(0);
        ASSERT_EQ(p->Draw(), 1);
    }
    EXPECT_EQ(rGlassOverlay.m_aTextureIndex[0], 8);
    EXPECT_EQ(rSprayOverlay.m_aTextureIndex[0], 1);
    // The zone is read at draw time, so the same house changes from picture 8 to picture 2 without
    // a new frame update. The cull and blend states read below are what this last draw leaves
    // behind.
    g_nTerrainZone = 0;
    glass.Draw();
    EXPECT_EQ(rGlassOverlay.m_aTextureIndex[0], 2);
    DWORD dwCull = 0, dwDest = 0;
    m_pDevice->m_pDevice->GetRenderState(D3DRS_CULLMODE, &dwCull);
    m_pDevice->m_pDevice->GetRenderState(D3DRS_DESTBLEND, &dwDest);
    EXPECT_EQ(dwCull, DWORD(D3DCULL_CCW));
    EXPECT_EQ(dwDest, DWORD(D3DBLEND_INVSRCALPHA));
}

} // namespace
