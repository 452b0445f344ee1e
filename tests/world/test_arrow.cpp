// The arrow: its type table (meshes, flight times, glows, trails), the flight with its spin, bob, puffs and
// swirls, the trail steered and retracted, the impacts by element, critical and plain shots, the sounds,
// the view region, a missing mesh and a clock set back under a steered trail.
#include <cmath>
#include <numbers>

#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "effects/effect_particle.h"
#include "effects/shade.h"
#include "world/arrow_fixture.h"
#include "world/kx_arrow.h"

namespace {

using qeltest::ArrowTest;
using namespace plat;

constexpr float kPi = std::numbers::pi_v<float>;

// The channels are shifted and joined without masking, so each must lie in 0 to 255: a larger or
// negative value would spill into the channels above it. ArgbOf(0x80, 255, 255, 255) gives
// 0x80FFFFFF.
uint32_t ArgbOf(int32_t a, int32_t r, int32_t g, int32_t b) {
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}
// Alpha is part of the compared value. An expected 0x777777 in the tables below therefore demands
// alpha 0 as well as the three grey channels, while 0xFF7777FF demands 255.
uint32_t ColorOf(const KXEffectBillBoard3& r) {
    return ArgbOf(r.m_nAlpha, r.m_nRed, r.m_nGreen, r.m_nBlue);
}
uint32_t ColorOf(const KXShade& r) {
    return ArgbOf(r.m_nAlpha, r.m_nRed, r.m_nGreen, r.m_nBlue);
}

// An arrow along +x from the origin, added to the effect group like its creators do.
ArrowDesc Along(float fDistance, int32_t nType, int32_t nSubKind = 0, int32_t nElement = 0) {
    ArrowDesc desc;
    // Start and end share the height 1 and z 0, so in every test that keeps this description the
    // position is read from x alone and any change of y comes from the arrow's own motion.
    desc.vStart = Vector3{0.0f, 1.0f, 0.0f};
    desc.vEnd = Vector3{fDistance, 1.0f, 0.0f};
    desc.nType = nType;
    desc.nSubKind = nSubKind;
    desc.nElement = nElement;
    return desc;
}

// One row of the type table: the first fields feed the constructor, the rest are what the new
// arrow must hold before any frame has run. A mesh number of 0 means the type has no mesh.
struct TypeCase {
    const char* szName;
    int32_t nType;
    int32_t nSubKind;
    float fDistance;
    int32_t nMesh;
    uint32_t uFlightTime;
    uint32_t dwGlowColor; // 0: no glow mesh
    float fGlowScale;
    float fTrailWidth; // 0: no trail
    uint32_t dwTrailColor;
    int32_t nElement;
};

class ArrowTypeTest : public ArrowTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(ArrowTypeTest, BuildsMeshFlightTimeGlowAndTrailByType) {
    const TypeCase& c = GetParam();
    // A start clock other than 0 shows that the arrow stamps its start time from the clock and
    // does not just leave the field at zero.
    SetClock(5000);
    // Arrows that go into the effect group are made with new and not deleted by the test, because
    // the tree deletes its dead nodes itself. Tests that keep an arrow out of the tree put it on
    // the stack instead.
    auto* pArrow = new KXArrow(Along(c.fDistance, c.nType, c.nSubKind));
    Effects()->AddChild(pArrow);
    EXPECT_EQ(pArrow->m_nMesh, c.nMesh);
    EXPECT_EQ(pArrow->m_nFlightTime, c.uFlightTime);
    EXPECT_EQ(pArrow->m_dwStartTime, 5000u);
    EXPECT_EQ(pArrow->m_nElement, c.nElement);
    if (c.dwGlowColor == 0) {
        EXPECT_EQ(pArrow->m_pGlow, nullptr);
    } else {
        ASSERT_NE(pArrow->m_pGlow, nullptr);
        EXPECT_EQ(pArrow->m_pGlow->m_nMesh, 28);
        EXPECT_EQ(pArrow->m_pGlow->m_dwColor, c.dwGlowColor);
        EXPECT_EQ(pArrow->m_pGlow->m_nKind, 1);
        EXPECT_FLOAT_EQ(pArrow->m_pGlow->m_fScaleX, c.fGlowScale);
        EXPECT_FLOAT_EQ(pArrow->m_pGlow->m_fScaleY, c.fGlowScale);
        EXPECT_EQ(pArrow->m_pGlow->GetParent(), nullptr) << "the arrow keeps its glow out of the tree";
    }
    const auto vTrails = EffectsOf<KXEffectBillBoard3>();
    if (c.fTrailWidth == 0.0f) {
        EXPECT_TRUE(vTrails.empty());
        EXPECT_FALSE(pArrow->m_pTrail);
    } else {
        ASSERT_EQ(vTrails.size(), 1u);
        const KXEffectBillBoard3& rTrail = *vTrails[0];
        // The beam is a node of the effect group in its own right, and the arrow holds just a
        // reference to it. The two can therefore end at different times, which the retraction and
        // clock tests below depend on.
        EXPECT_EQ(pArrow->m_pTrail.Get(), &rTrail);
        EXPECT_FLOAT_EQ(rTrail.m_fWidth, c.fTrailWidth);
        EXPECT_FLOAT_EQ(rTrail.m_fHalfWidth, c.fTrailWidth);
        EXPECT_EQ(ColorOf(rTrail), c.dwTrailColor);
        EXPECT_EQ(rTrail.m_nTexture, 410);
        EXPECT_EQ(rTrail.m_nBlendMode, 1);
        EXPECT_EQ(rTrail.m_bFade, 1);
        // The beam is given 2000 ms more than the flight, for example 2500 for a 500 ms bow shot,
        // so it cannot run out while it is being steered. The arrival cuts this short.
        EXPECT_EQ(rTrail.m_nLifeTime, c.uFlightTime + 2000);
    }
}

// Bow flight time is 50 ms for each whole unit: 7.9 units count as 7 and give 350, and 120 units
// would give 6000 but stop at 5000. Distance zero and an unknown type give 1, so elapsed time over
// flight time has a divisor other than zero. Bow sub-kind 4 glows like sub-kind 1, since the three
// glow colours repeat.
const TypeCase kTypes[] = {
    {"Bow7_9Units", 151, 0, 7.9f, 800, 350, 0, 0.0f, 0.08f, 0x777777, 0},
    {"Bow120UnitsCapped", 151, 0, 120.0f, 800, 5000, 0, 0.0f, 0.08f, 0x777777, 0},
    {"BowSubKind1Glows", 151, 1, 10.0f, 800, 500, 0x885522, 1.3f, 0.08f, 0x777777, 0},
    {"BowSubKind3Glows", 151, 3, 10.0f, 800, 500, 0xAA00FF, 1.3f, 0.08f, 0x777777, 0},
    {"BowSubKind4WrapsColours", 151, 4, 10.0f, 800, 500, 0x885522, 1.3f, 0.08f, 0x777777, 0},
    {"CrossbowSubKind0", 152, 0, 10.0f, 871, 500, 0, 0.0f, 0.1f, 0x777777, 0},
    {"CrossbowSubKind1", 152, 1, 10.0f, 872, 500, 0, 0.0f, 0.1f, 0x777777, 0},
    {"CrossbowSubKind2", 152, 2, 10.0f, 863, 700, 0xFF001020, 2.0f, 0.1f, 0x777777, 0},
    {"ThrownSubKind9", 153, 9, 10.0f, 37, 1000, 0, 0.0f, 0.4f, 0x777777, 0},
    {"ThrownSubKind99", 153, 99, 10.0f, 2921, 1000, 0, 0.0f, 0.4f, 0x777777, 0},
    {"ThrownSubKindOutside", 153, 12, 10.0f, 0, 1000, 0, 0.0f, 0.4f, 0x777777, 0},
    {"Dart", 104, 0, 10.0f, 879, 1500, 0, 0.0f, 0.0f, 0, 0},
    {"StarSubKind1", 105, 1, 10.0f, 919, 1000, 0, 0.0f, 0.0f, 0, 0},
    {"StarSubKind2", 105, 2, 10.0f, 0, 1000, 0, 0.0f, 0.0f, 0, 0},
    {"TrailOnly", 10000, 0, 10.0f, 0, 500, 0, 0.0f, 0.05f, 0xFFAAAAFF, 0},
    {"Bolt", 10001, 0, 10.0f, 2840, 1000, 0, 0.0f, 0.5f, 0xFF7777FF, 5},
    {"Swirl", 10002, 0, 10.0f, 2840, 1000, 0, 0.0f, 0.0f, 0, 5},
    {"SwirlWide", 10003, 0, 10.0f, 800, 800, 0, 0.0f, 0.0f, 0, 5},
    {"UnknownType", 999, 0, 10.0f, 0, 1, 0, 0.0f, 0.0f, 0, 0},
    {"DistanceZero", 151, 0, 0.0f, 800, 1, 0, 0.0f, 0.08f, 0x777777, 0},
};
// The row's name becomes part of the test's name, so names must be unique and hold no dots or
// spaces, which is why 7.9 is written 7_9.
INSTANTIATE_TEST_SUITE_P(Types, ArrowTypeTest, testing::ValuesIn(kTypes),
                         [](const testing::TestParamInfo<TypeCase>& i) { return std::string(i.param.szName); });

// Position is start plus t times the way, with t the elapsed time over the flight time: 250 / 500
// gives x = 5, and 499 / 500 gives 9.98. Once t reaches 1 the arrow dies without moving to the end
// point.
TEST_F(ArrowTest, FliesStraightAndArrivesAtTheEndOfItsFlightTime) {
    SetClock(1000);
    auto* pArrow = new KXArrow(Along(10.0f, 151)); // 500 ms
    Effects()->AddChild(pArrow);
    SetClock(1250);
    RunFrame();
    EXPECT_NEAR(pArrow->m_vCurrent.x, 5.0f, 1e-5f);
    EXPECT_NEAR(pArrow->m_vCurrent.y, 1.0f, 1e-6f);
    EXPECT_NEAR(pArrow->m_fYaw, kPi, 1e-5f) << "atan2(10, 0) + pi / 2";
    EXPECT_NEAR(pArrow->m_fPitch, kPi / 2.0f, 1e-5f) << "atan2(10, 0)";
    SetClock(1499);
    RunFrame();
    EXPECT_FALSE(pArrow->IsDead());
    EXPECT_EQ(m_pScene->m_pEffectGroup->GetFirstChild() != nullptr, true);
    SetClock(1500);
    // Updates through the manager and not RunFrame, which also deletes dead nodes: pArrow would
    // dangle at the two checks below. The dead arrow is then removed by hand.
    m_pManager->FrameUpdate(1500);
    EXPECT_TRUE(pArrow->IsDead()) << "t reached 1";
    EXPECT_NEAR(pArrow->m_vCurrent.x, 9.98f, 1e-4f) << "the last position stays where the frame at 1499 left it";
    m_pManager->DeleteDeadNodes();
}

// A way of length zero still gets a flight time of 1 ms, so a clock one millisecond on already
// makes t = 1 and the full impact is left behind.
TEST_F(ArrowTest, DistanceZeroArrivesOnTheFirstUpdate) {
    SetClock(700);
    auto* pArrow = new KXArrow(Along(0.0f, 151));
    Effects()->AddChild(pArrow);
    SetClock(701);
    m_pManager->FrameUpdate(701);
    EXPECT_TRUE(pArrow->IsDead());
    EXPECT_EQ(EffectsOf<KXEffectMesh>().size(), 1u) << "the flash";
    m_pManager->DeleteDeadNodes();
}

TEST_F(ArrowTest, ThrownKindTurnsOnceEvery300MsWhateverItsDirection) {
    // The second end point lies in another direction and at another distance, so a yaw taken from
    // the flight direction, as the bow's is, would fail here.
    for (const Vector3& vEnd : {Vector3{10.0f, 1.0f, 0.0f}, Vector3{-3.0f, 1.0f, 9.0f}}) {
        SetClock(10000);
        ArrowDesc desc = Along(10.0f, 153, 0);
        desc.vEnd = vEnd;
        KXArrow arrow(desc);
        // The spin comes from the clock itself and not from the time since launch: at 10000, 10000
        // mod 300 = 100 gives a third of a turn although the arrow has just started. 10300 gives
        // the same angle again, one full period later.
        for (uint32_t uClock : {10000u, 10075u, 10150u, 10300u, 10375u}) {
            SetClock(uClock);
            arrow.FrameUpdate(1);
            EXPECT_NEAR(arrow.m_fYaw, float(uClock % 300u) / 300.0f * 2.0f * kPi, 1e-5f) << uClock;
        }
    }
}

// The height is 1 + 0.1 sin(4 pi t), two full waves over the flight. Arrival at 700 ms must then
// leave two ground shades, the one special to this kind first.
TEST_F(ArrowTest, CrossbowSubKind2BobsInHeightAndLeavesItsGroundGlow) {
    SetClock(0);
    auto* pArrow = new KXArrow(Along(10.0f, 152, 2)); // 700 ms
    Effects()->AddChild(pArrow);
    SetClock(175); // t = 0.25: sin(pi) = 0
    pArrow->FrameUpdate(1);
    EXPECT_NEAR(pArrow->m_vCurrent.y, 1.0f, 1e-5f);
    // The clock goes back from 175 to 88 here. That works because position and height are worked
    // out afresh from the start time at each update and nothing is added up from frame to frame.
    SetClock(88); // t ~ 0.1257: sin(4 pi t) ~ 0.9999
    pArrow->FrameUpdate(1);
    EXPECT_NEAR(pArrow->m_vCurrent.y, 1.0f + 0.1f * std::sin(4.0f * kPi * 88.0f / 700.0f), 1e-5f);
    SetClock(700);
    pArrow->FrameUpdate(1);
    const auto vShades = EffectsOf<KXShade>();
    ASSERT_EQ(vShades.size(), 2u) << "the shade of 152/2, then the common ground glow";
    EXPECT_EQ(ColorOf(*vShades[0]), 0xFF003377u);
    EXPECT_EQ(vShades[0]->m_nCells, 2) << "one cell becomes two";
    EXPECT_EQ(vShades[0]->m_nLifeTime, 800u);
    EXPECT_EQ(vShades[0]->m_nBlendMode, 1);
    int nGlows = 0;
    for (KXEffectBillBoard* pBoard : EffectsOf<KXEffectBillBoard>()) {
        // Picks the glows by their texture, since other billboards may lie in the same group.
        if (pBoard->m_nTexture == 56) {
            EXPECT_EQ(pBoard->m_nLifeTime, 700);
            // EffectsOf lists the oldest node first, so the running count doubles as the index:
            // the first glow is 0.5 wide and the second 0.7.
            EXPECT_FLOAT_EQ(pBoard->m_vSize.x, 0.5f + 0.2f * float(nGlows));
            EXPECT_EQ(pBoard->m_nColorMode, 1);
            ++nGlows;
        }
    }
    EXPECT_EQ(nGlows, 2);
}

TEST_F(ArrowTest, OnePuffEveryFrameSizedByRandAndColouredByKind) {
    struct PuffCase {
        int32_t nType, nSubKind;
        uint32_t dwColor;
    };
    const PuffCase kPuffs[] = {{151, 1, 0xFFFFAA00}, {151, 2, 0xFF00AA00}, {151, 0, 0xFFAAAAEE}, {104, 0, 0xFFAAAAEE}};
    for (const PuffCase& c : kPuffs) {
        // A fresh scene for each case empties the effect group; otherwise the puffs of the case
        // before would be counted too and the expected two would not hold.
        UseScene(kSceneKindField);
        // Each puff takes one number, and its size is 0.2 x (rand mod 5) + 0.2, so sizes run from
        // 0.2 to 1.0. Another rand call in the constructor or before a puff would shift the script
        // and change the sizes checked below.
        qeltest::g_vScriptedRand = {3, 9};
        qeltest::g_uScriptedRandNext = 0;
        SetClock(0);
        auto* pArrow = new KXArrow(Along(10.0f, c.nType, c.nSubKind));
        Effects()->AddChild(pArrow);
        SetClock(100);
        pArrow->FrameUpdate(1);
        SetClock(120);
        pArrow->FrameUpdate(1);
        std::vector<KXEffectBillBoard*> vPuffs;
        for (KXEffectBillBoard* p : EffectsOf<KXEffectBillBoard>()) {
            if (p->m_nTexture == 0) {
                vPuffs.push_back(p);
            }
        }
        ASSERT_EQ(vPuffs.size(), 2u) << c.nType;
        EXPECT_FLOAT_EQ(vPuffs[0]->m_vSize.x, 0.8f) << "rand 3: 0.2 x 3 + 0.2";
        EXPECT_FLOAT_EQ(vPuffs[1]->m_vSize.y, 1.0f) << "rand 9 mod 5 = 4";
        EXPECT_EQ(vPuffs[0]->m_aVertices[0].m_dwColor, c.dwColor);
        EXPECT_EQ(vPuffs[0]->m_bLiftHalfHeight, 1);
        EXPECT_EQ(vPuffs[0]->m_nBlendMode, 1);
        EXPECT_EQ(vPuffs[0]->m_nLifeTime, 1000);
        EXPECT_NEAR(vPuffs[0]->m_vPosition.y, 0.5f, 1e-6f) << "half a unit under the arrow";
        // The first puff stays where it was dropped at 100 ms, although the arrow has moved on by
        // the second update. For the bow that is 10 x 100 / 500 = 2, for the dart with its 1500 ms
        // about 0.67.
        EXPECT_NEAR(vPuffs[0]->m_vPosition.x, 10.0f * 100.0f / float(pArrow->m_nFlightTime), 1e-5f);
    }
}

TEST_F(ArrowTest, TrailOnlyMakesNoPuffs) {
    SetClock(0);
    auto* pArrow = new KXArrow(Along(10.0f, kArrowTrailOnly));
    Effects()->AddChild(pArrow);
    SetClock(100);
    pArrow->FrameUpdate(1);
    EXPECT_TRUE(EffectsOf<KXEffectBillBoard>().empty());
}

// The bound is exclusive: at 200 of 1000 ms, t = 0.2 still gives no spark, and one millisecond
// later the first appears, at the arrow's own place 2.01.
TEST_F(ArrowTest, StarSubKind1ThrowsSparksAfterAFifthOfTheWay) {
    SetClock(0);
    auto* pArrow = new KXArrow(Along(10.0f, 105, 1)); // 1000 ms
    Effects()->AddChild(pArrow);
    auto Sparks = [&] {
        size_t n = 0;
        for (KXEffectBillBoard* p : EffectsOf<KXEffectBillBoard>()) {
            n += p->m_nTexture == 11 ? 1 : 0;
        }
        return n;
    };
    SetClock(200);
    pArrow->FrameUpdate(1);
    EXPECT_EQ(Sparks(), 0u);
    SetClock(201);
    pArrow->FrameUpdate(1);
    ASSERT_EQ(Sparks(), 1u);
    for (KXEffectBillBoard* p : EffectsOf<KXEffectBillBoard>()) {
        if (p->m_nTexture == 11) {
            EXPECT_EQ(p->m_nMotion, 1);
            EXPECT_FLOAT_EQ(p->m_fMoveY, 1.0f);
            EXPECT_EQ(p->m_aVertices[0].m_dwColor, 0xFFAA8855u);
            EXPECT_NEAR(p->m_vBase.x, 2.01f, 1e-5f);
        }
    }
}

// The texture steps by one every 80 ms and wraps after four. 1010 and 1170 lie two steps apart, so
// 11 becomes 13; 1250 and 1330 lie one step apart across the wrap, so 104 goes back to 101.
TEST_F(ArrowTest, GlowFollowsTheHeadWithFourTextureFramesOf80Ms) {
    struct GlowCase {
        int32_t nType, nSubKind;
        uint32_t uClock;
        int32_t nTexture;
    };
    for (const GlowCase& c : {GlowCase{151, 1, 1010, 11}, GlowCase{151, 1, 1170, 13}, GlowCase{152, 2, 1250, 104},
                              GlowCase{152, 2, 1330, 101}}) {
        SetClock(1000);
        KXArrow arrow(Along(10.0f, c.nType, c.nSubKind));
        SetClock(c.uClock);
        arrow.FrameUpdate(1);
        ASSERT_NE(arrow.m_pGlow, nullptr);
        EXPECT_EQ(arrow.m_pGlow->m_nTexture, c.nTexture) << c.uClock;
        // The glow is outside the tree and gets no update from it, so the arrow's own FrameUpdate
        // has to copy position and yaw to it, the yaw turned by half a circle.
        EXPECT_NEAR(arrow.m_pGlow->m_fYaw, arrow.m_fYaw + kPi, 1e-5f);
        EXPECT_EQ(arrow.m_pGlow->m_vPosition, arrow.m_vCurrent);
    }
}

TEST_F(ArrowTest, TrailRunsFromTheHeadBackToAThirdOfTheWayThenRetractsWithin100Ms) {
    SetClock(0);
    auto* pArrow = new KXArrow(Along(12.0f, 151)); // 600 ms
    Effects()->AddChild(pArrow);
    // Keeps a plain pointer, which stays usable after the arrow has died because the beam lives on
    // until 700 ms.
    KXEffectBillBoard3* pTrail = pArrow->m_pTrail.Get();
    ASSERT_NE(pTrail, nullptr);
    SetClock(120); // t = 0.2: not yet steered
    pArrow->FrameUpdate(1);
    EXPECT_FLOAT_EQ(pTrail->m_aVertices[1].m_vPosition.x, 0.0f);
    // Vertex 0 is the head and vertex 1 the tail. The head is at 0.5 x 12 = 6 with the arrow,
    // while the tail has left the start point and follows 4 units behind.
    SetClock(300); // t = 0.5: head at 6, tail at 2
    pArrow->FrameUpdate(1);
    EXPECT_NEAR(pTrail->m_aVertices[0].m_vPosition.x, 6.0f, 1e-5f);
    EXPECT_NEAR(pTrail->m_aVertices[1].m_vPosition.x, 2.0f, 1e-5f);
    SetClock(600);
    pArrow->FrameUpdate(1);
    EXPECT_EQ(pTrail->m_nShrinkStart, 600u);
    // The lifetime counts from the beam's own start at 0, not from now. Setting it to 100 alone
    // would make the beam already 500 ms overdue and it would vanish at once instead of shrinking.
    EXPECT_EQ(pTrail->m_nLifeTime, 700u) << "now - its start + 100";
    m_pManager->DeleteDeadNodes();
    SetClock(701);
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectBillBoard3>().empty()) << "the beam is gone 100 ms after the arrival";
}

// At t = 0.5 a bow's tail has already moved up behind the head; the bolt's beam still reaches back
// to the start point and just its head moves.
TEST_F(ArrowTest, BoltTrailKeepsItsTailAtTheStart) {
    SetClock(0);
    KXArrow arrow(Along(10.0f, kArrowBolt)); // 1000 ms
    SetClock(500);
    arrow.FrameUpdate(1);
    ASSERT_TRUE(arrow.m_pTrail);
    EXPECT_NEAR(arrow.m_pTrail->m_aVertices[0].m_vPosition.x, 5.0f, 1e-5f);
    EXPECT_NEAR(arrow.m_pTrail->m_aVertices[1].m_vPosition.x, 0.0f, 1e-5f);
}

// The arrow must hold its beam through a reference that clears itself when the beam is deleted.
// With a plain pointer the next update would steer a deleted node.
TEST_F(ArrowTest, AClockSetBackEndsTheTrailWhileTheArrowStillSteersIt) {
    SetClock(10000);
    auto* pArrow = new KXArrow(Along(40.0f, 151)); // 2000 ms
    Effects()->AddChild(pArrow);
    SetClock(10500);
    RunFrame();
    ASSERT_TRUE(pArrow->m_pTrail);
    // The beam started at 10000, so its unsigned age is 9000 - 10000 = 4294966296, far above its
    // lifetime of 4000, and it dies in this frame. The arrow, started at the same time, has to
    // survive the same step back.
    SetClock(9000); // the beam's age wraps past its lifetime
    RunFrame();
    EXPECT_FALSE(pArrow->m_pTrail) << "the deleted beam cleared the arrow's reference";
    SetClock(11000);
    RunFrame();
    // The setback leaves no trace in the position: (11000 - 10000) / 2000 = 0.5, and half of 40
    // units is 20.
    EXPECT_NEAR(pArrow->m_vCurrent.x, 20.0f, 1e-4f) << "the arrow flies on";
    SetClock(12000);
    RunFrame();
    // Arrival must cope with the beam already being gone. RunFrame has deleted the arrow by now,
    // so the check asks the group and does not touch pArrow.
    EXPECT_TRUE(EffectsOf<KXArrow>().empty());
}

// The three offsets run on a circle whose radius k - t shrinks with time, at phases half a unit
// apart. For the first kind at t = 0.25 the radius is 1.25, so offset 0 is 1.25 sin(1) = 1.05 and
// 1.25 cos(1) = 0.68.
TEST_F(ArrowTest, SwirlsCircleThreeOffsetsAndArriveOnlyPastTheirTime) {
    struct SwirlCase {
        int32_t nType;
        float k;
        uint32_t uFlight;
    };
    for (const SwirlCase& c : {SwirlCase{kArrowSwirl, 1.5f, 1000}, SwirlCase{kArrowSwirlWide, 1.9f, 800}}) {
        UseScene(kSceneKindField);
        SetClock(0);
        auto* pArrow = new KXArrow(Along(10.0f, c.nType));
        Effects()->AddChild(pArrow);
        const uint32_t uQuarter = c.uFlight / 4;
        SetClock(uQuarter);
        EXPECT_EQ(pArrow->FrameUpdate(1), 0) << "the swirl has no children to walk";
        const float t = 0.25f;
        const float afPhase[3] = {t, t - 0.5f, t - 1.0f};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(pArrow->m_avSwirl[i][0], std::sin(4.0f * afPhase[i]) * (c.k - t), 1e-5f) << i;
            EXPECT_NEAR(pArrow->m_avSwirl[i][1], std::cos(4.0f * afPhase[i]) * (c.k - t), 1e-5f) << i;
        }
        EXPECT_EQ(pArrow->m_vCurrent, (Vector3{0.0f, 1.0f, 0.0f})) << "a swirl stays at its point";
        // Swirls arrive when t is greater than 1, where the other kinds tested arrive at t = 1.
        // One millisecond separates the two here, so a comparison changed to include 1 fails this
        // check.
        SetClock(c.uFlight);
        pArrow->FrameUpdate(1);
        EXPECT_FALSE(pArrow->IsDead()) << "t = 1 is not past";
        SetClock(c.uFlight + 1);
        pArrow->FrameUpdate(1);
        EXPECT_TRUE(pArrow->IsDead());
        // Only the wide swirl leaves a ground shade. The plain one ends without any, and neither
        // may leave the flash of an ordinary impact.
        const auto vShades = EffectsOf<KXShade>();
        if (c.nType == kArrowSwirlWide) {
            ASSERT_EQ(vShades.size(), 1u);
            EXPECT_EQ(ColorOf(*vShades[0]), 0x80FFFFFFu);
            EXPECT_EQ(vShades[0]->m_nCells, 3);
            EXPECT_EQ(vShades[0]->m_nLifeTime, 400u);
        } else {
            EXPECT_TRUE(vShades.empty());
        }
        EXPECT_TRUE(EffectsOf<KXEffectMesh>().empty()) << "no flash";
    }
}

struct ArrivalCase {
    const char* szName;
    int32_t nType;
    int32_t nSubKind;
    int nSound; // 0: silent
    bool bFlash;
};

class ArrowArrivalTest : public ArrowTest, public testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrowArrivalTest, PlaysItsSoundAndLeavesItsImpact) {
    const ArrivalCase& c = GetParam();
    SetClock(0);
    auto* pArrow = new KXArrow(Along(1.0f, c.nType, c.nSubKind));
    Effects()->AddChild(pArrow);
    // Building the arrow may already have started a launch sound. Stopping the arrow sounds here
    // means that what plays after the frame was started by the arrival.
    StopSounds();
    // One unit is flown long before 5000 ms, so a single frame takes every type straight to its
    // arrival, the swirls included, which need a time past their end.
    SetClock(5000);
    RunFrame();
    // Both impact sounds are checked in each case, so playing the wrong one beside the right one
    // fails too; with nSound 0 both must be silent.
    for (int nSound : {24, 26}) {
        EXPECT_EQ(SoundPlaying(nSound), nSound == c.nSound) << nSound;
    }
    EXPECT_EQ(EffectsOf<KXEffectMesh>().size(), c.bFlash ? 1u : 0u);
}

// Star and bolt share the second sound and leave no flash, trail-only and swirl end in silence,
// and an unknown type is treated on arrival like a bow shot.
const ArrivalCase kArrivals[] = {
    {"Bow", 151, 0, 24, true},
    {"Crossbow", 152, 0, 24, true},
    {"Thrown", 153, 0, 24, true},
    {"Dart", 104, 0, 24, true},
    {"Star", 105, 0, 26, false},
    {"Bolt", kArrowBolt, 0, 26, false},
    {"TrailOnly", kArrowTrailOnly, 0, 0, false},
    {"Swirl", kArrowSwirl, 0, 0, false},
    {"UnknownType", 999, 0, 24, true},
};
INSTANTIATE_TEST_SUITE_P(Arrivals, ArrowArrivalTest, testing::ValuesIn(kArrivals),
                         [](const testing::TestParamInfo<ArrivalCase>& i) { return std::string(i.param.szName); });

TEST_F(ArrowTest, LaunchSoundsBelongToTheTwoBows) {
    for (int32_t nType : {151, 152, 153}) {
        // Stops the sound of the type before, which would otherwise still be playing and be taken
        // for this one. The launch sound starts in the constructor, so no frame is needed.
        StopSounds();
        KXArrow arrow(Along(10.0f, nType));
        EXPECT_EQ(SoundPlaying(133), nType == 151) << nType;
        EXPECT_EQ(SoundPlaying(134), nType == 152) << nType;
    }
}

TEST_F(ArrowTest, BoltArrivalLaysARingAndAGroundGlowAtTheEndPoint) {
    SetClock(0);
    auto* pArrow = new KXArrow(Along(3.0f, kArrowBolt));
    Effects()->AddChild(pArrow);
    SetClock(3000);
    RunFrame();
    const auto vRings = EffectsOf<KXEffectBillBoard2>();
    ASSERT_EQ(vRings.size(), 1u);
    EXPECT_EQ(vRings[0]->m_nTexture, 8);
    // No frame ran in mid-flight, so the ring cannot owe x = 3 to the last drawn position: it is
    // laid at the end point of the description, unlike the flash of a bow shot.
    EXPECT_FLOAT_EQ(vRings[0]->m_vPosition.x, 3.0f);
    EXPECT_NEAR(vRings[0]->m_vPosition.y, 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(vRings[0]->m_fGrowth, 0.003f);
    const auto vShades = EffectsOf<KXShade>();
    ASSERT_EQ(vShades.size(), 1u);
    EXPECT_EQ(ColorOf(*vShades[0]), 0xFF7777FFu);
    EXPECT_EQ(vShades[0]->m_nCells, 4);
}

struct ImpactCase {
    const char* szName;
    int32_t nElement;
    int8_t bPlain;
    int32_t bCritical;
    uint32_t dwFlash;
    uint32_t dwGround;
};

class ArrowImpactTest : public ArrowTest, public testing::WithParamInterface<ImpactCase> {};

TEST_P(ArrowImpactTest, ColoursTheFlashAndGroundByElementCriticalAndPlainShots) {
    const ImpactCase& c = GetParam();
    KXHuman* pShooter = AddCharacter(501);
    // Whether a shot is critical is not part of its description: on impact it is read from the
    // shooter, who is looked up by server id in the objects group. Shooter and target must both be
    // in the scene before the arrow arrives.
    pShooter->m_bHeavyHit = c.bCritical;
    KXHuman* pTarget = AddCharacter(502);
    SetClock(100);
    ArrowDesc desc = Along(4.0f, 151, 0, c.nElement);
    desc.bPlainImpact = c.bPlain;
    desc.nTargetId = 502;
    auto* pArrow = new KXArrow(desc);
    // The shooter's id is set on the arrow after construction and has to be there before the
    // arriving frame.
    pArrow->m_nShooterId = 501;
    Effects()->AddChild(pArrow);
    // Four units take 200 ms, so this frame stands at t = 0.5 and fixes the position from which
    // flash, ground glow and blades are then placed. Without it the impact would lie at the start
    // point.
    SetClock(200);
    RunFrame(); // t = 0.5: at x 2
    SetClock(300);
    RunFrame(); // arrives where the last frame left it
    const auto vFlashes = EffectsOf<KXEffectMesh>();
    ASSERT_EQ(vFlashes.size(), 1u);
    const KXEffectMesh& rFlash = *vFlashes[0];
    EXPECT_EQ(rFlash.m_nMesh, 531);
    EXPECT_EQ(rFlash.m_dwColor, c.dwFlash);
    EXPECT_EQ(rFlash.m_nKind, 4);
    EXPECT_EQ(rFlash.m_nTexture, 229);
    EXPECT_EQ(rFlash.m_nLifeTime, 200u);
    EXPECT_EQ(rFlash.m_nPeriod, 200u);
    EXPECT_EQ(rFlash.m_bPulse, 0);
    EXPECT_EQ(rFlash.m_vPosition, (Vector3{2.0f, 1.0f, 0.0f}));
    EXPECT_NEAR(rFlash.m_fYaw, kPi, 1e-5f);
    const auto vShades = EffectsOf<KXShade>();
    ASSERT_EQ(vShades.size(), 1u);
    EXPECT_EQ(ColorOf(*vShades[0]), c.dwGround);
    EXPECT_EQ(vShades[0]->m_nTexture, 118);
    EXPECT_EQ(vShades[0]->m_nCells, 7);
    EXPECT_EQ(vShades[0]->m_nLifeTime, 200u);
    EXPECT_NEAR(vShades[0]->m_vPosition.x, 2.5f, 1e-5f) << "half a unit on towards the end point";
    // The flash mark goes to the target with the arrival time, and the shooter, whose id the arrow
    // also carries, must stay unmarked.
    EXPECT_EQ(pTarget->m_bHitFlash, 1);
    EXPECT_EQ(pTarget->m_dwHitFlashTime, 300u);
    EXPECT_EQ(pShooter->m_bHitFlash, 0);

    const auto vBursts = EffectsOf<KXEffectParticle>();
    std::vector<KXEffectBillBoard*> vBlades;
    for (KXEffectBillBoard* p : EffectsOf<KXEffectBillBoard>()) {
        if (p->m_nTexture == 230) {
            vBlades.push_back(p);
        }
    }
    // The particle burst and the two blades belong to critical shots alone, so the other cases end
    // here once their absence is proved.
    if (c.bCritical == 0) {
        EXPECT_TRUE(vBursts.empty());
        EXPECT_TRUE(vBlades.empty());
        return;
    }
    ASSERT_EQ(vBursts.size(), 1u);
    EXPECT_EQ(vBursts[0]->m_nKind, 5);
    EXPECT_EQ(vBursts[0]->m_nLifeTime, 300u);
    ASSERT_EQ(vBlades.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const KXEffectBillBoard& r = *vBlades[size_t(i)];
        EXPECT_EQ(r.m_nMotion, 14 + i);
        EXPECT_EQ(r.m_bFaceCamera, 0);
        // The arrow's yaw is pi, so the blades stand at 3 pi / 2, tilted 0.05 to either side, and
        // turn about the flight direction (1, 0, 0). Their motions differ as well, 14 and 15.
        EXPECT_NEAR(r.m_fAngle, kPi + kPi / 2.0f + (i == 0 ? 0.05f : -0.05f), 1e-5f);
        EXPECT_EQ(r.m_vSpinAxis, (Vector3{1.0f, 0.0f, 0.0f}));
        EXPECT_EQ(r.m_vPosition, (Vector3{2.5f, 1.0f, 0.0f}));
        EXPECT_FLOAT_EQ(r.m_vGrowth.z, 0.002f);
        EXPECT_EQ(r.m_aVertices[0].m_dwColor, 0x00883333u);
        EXPECT_EQ(r.m_nLifeTime, 600);
    }
}

// A critical shot changes just the ground colour and leaves the flash alone. A plain shot turns
// both white whatever its element, but critical still wins on the ground, as the last row shows.
// Element 9 falls back to the colours of no element.
const ImpactCase kImpacts[] = {
    {"NoElement", 0, 0, 0, 0x80FFFFFF, 0x334388},     {"Element5", 5, 0, 0, 0x80CCCCFF, 0x222288},
    {"Element6", 6, 0, 0, 0x80CCFFCC, 0x338843},      {"Element7", 7, 0, 0, 0x80FFCCFF, 0x884388},
    {"Element8", 8, 0, 0, 0x80FFCCCC, 0x883333},      {"Element9IsNone", 9, 0, 0, 0x80FFFFFF, 0x334388},
    {"Plain", 6, 1, 0, 0xFFFFFFFF, 0xFFFFFFFF},       {"Critical", 0, 0, 1, 0x80FFFFFF, 0x883333},
    {"PlainCritical", 6, 1, 1, 0xFFFFFFFF, 0x883333},
};
INSTANTIATE_TEST_SUITE_P(Impacts, ArrowImpactTest, testing::ValuesIn(kImpacts),
                         [](const testing::TestParamInfo<ImpactCase>& i) { return std::string(i.param.szName); });

TEST_F(ArrowTest, CriticalFlagIsReadOnlyFromACharacter) {
    KXHuman* pHuman = AddCharacter(40);
    pHuman->m_bHeavyHit = 1;
    // Another node of the objects group answering to a server id.
    m_pScene->GetObjectGroup()->AddChild(new TreeNode(41));
    EXPECT_EQ(GetCriticalFlagOf(40), 1);
    // Id 41 is found in the group, but the node is a bare TreeNode without the flag. The lookup
    // has to check the class before reading, or it would read past the object; an id that is not
    // there also gives 0.
    EXPECT_EQ(GetCriticalFlagOf(41), 0);
    EXPECT_EQ(GetCriticalFlagOf(42), 0);
    EXPECT_EQ(GetCriticalFlagOf(0), 0);
    // The flag is read anew at each call, so clearing it on the character shows at once.
    pHuman->m_bHeavyHit = 0;
    EXPECT_EQ(GetCriticalFlagOf(40), 0);
}

TEST_F(ArrowTest, ElementSixTrailAndLayer) {
    SetClock(0);
    auto* pArrow = new KXArrow(Along(10.0f, 151, 0, 6));
    Effects()->AddChild(pArrow);
    ASSERT_TRUE(pArrow->m_pTrail);
    // The element replaces the grey 0x777777 a bow's trail has otherwise, with the same colour
    // that element 6 gives to the ground on impact.
    EXPECT_EQ(ColorOf(*pArrow->m_pTrail.Get()), 0x338843u);
}

struct LayerCase {
    int32_t nElement;
    int32_t bLimited;
    int32_t nTexture; // -1: none
    int32_t nColorOp;
};

TEST_F(ArrowTest, ElementTexturesGoOnStageOneAddedByAdapter) {
    // Draw skips an arrow outside the view region. With the camera's point at the origin, the
    // arrow at x = 2 after 100 ms is well inside.
    LookAt(0.0f, 0.0f);
    const LayerCase kLayers[] = {
        {0, 0, -1, D3DTOP_DISABLE},    {5, 0, 163, D3DTOP_ADDSMOOTH}, {6, 0, 176, D3DTOP_ADDSMOOTH},
        {7, 0, 256, D3DTOP_ADDSMOOTH}, {8, 0, 270, D3DTOP_ADDSMOOTH}, {6, 1, 176, D3DTOP_ADD},
    };
    for (const LayerCase& c : kLayers) {
        // With this flag set, the element texture is blended by a plain add in place of the smooth
        // add; the texture itself stays the same, as the two rows for element 6 show.
        m_pDevice->m_nMatroxAdapter = c.bLimited;
        m_pMesh->m_vDraws.clear();
        SetClock(0);
        KXArrow arrow(Along(10.0f, 151, 0, c.nElement));
        SetClock(100);
        arrow.FrameUpdate(1);
        ASSERT_EQ(arrow.m_bVisible, 1);
        arrow.Draw();
        ASSERT_EQ(m_pMesh->m_vDraws.size(), 1u) << c.nElement;
        const qeltest::RecordedMeshDraw& d = m_pMesh->m_vDraws[0];
        EXPECT_EQ(d.nStage1ColorOp, c.nColorOp) << c.nElement;
        if (c.nTexture < 0) {
            EXPECT_EQ(d.pStage1Texture, nullptr);
        } else {
            EXPECT_EQ(d.nStage0ColorOp, D3DTOP_MODULATE);
            IDirect3DTexture9* pExpected = g_pTextureManager->GetEffectTexture(c.nTexture, 5000);
            ASSERT_NE(pExpected, nullptr) << c.nTexture;
            // Compares pointers, which relies on the texture manager handing out the same object
            // for a number it has already loaded.
            EXPECT_EQ(d.pStage1Texture, pExpected) << c.nElement;
        }
        // After the draw, stage 1 must be off and without a texture, its coordinate index at 1 and
        // the alpha test on. Anything left over would show up on whatever is drawn next with the
        // same device.
        EXPECT_EQ(m_pDevice->m_anTextureStageCache[1][D3DTSS_COLOROP], D3DTOP_DISABLE);
        EXPECT_EQ(m_pDevice->m_apTextureCache[1], nullptr);
        EXPECT_EQ(m_pDevice->m_anTextureStageCache[1][D3DTSS_TEXCOORDINDEX], 1);
        EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_ALPHATESTENABLE], 1);
    }
    // Puts the adapter flag back, since it sits on the device and not on an arrow.
    m_pDevice->m_nMatroxAdapter = 0;
}

struct PoseCase {
    const char* szName;
    int32_t nType;
    float fYawShift, fPitch, fRoll; // pitch NaN: the arrow's own pitch - pi / 2
};

TEST_F(ArrowTest, MeshIsPosedByType) {
    LookAt(0.0f, 0.0f);
    // A marker far outside any pitch used here. Rows that carry it are compared with the arrow's
    // own pitch less pi / 2, the others with their fixed pitch; for this level bow shot that comes
    // to pi / 2 - pi / 2 = 0.
    const float kOwnPitch = -100.0f;
    const PoseCase kPoses[] = {
        {"Bow", 151, 0.0f, kOwnPitch, 0.0f},          {"Crossbow", 152, -kPi / 2.0f, kPi / 2.0f, 0.0f},
        {"Dart", 104, -kPi / 2.0f, kPi / 2.0f, 0.0f}, {"Bolt", kArrowBolt, -kPi / 2.0f, -0.6981317f, 0.7853982f},
        {"Star", 105, 0.0f, kPi / 2.0f, 0.0f},
    };
    for (const PoseCase& c : kPoses) {
        m_pMesh->m_vDraws.clear();
        SetClock(0);
        KXArrow arrow(Along(10.0f, c.nType));
        SetClock(100);
        arrow.FrameUpdate(1);
        arrow.Draw();
        ASSERT_EQ(m_pMesh->m_vDraws.size(), 1u) << c.szName;
        const qeltest::RecordedMeshDraw& d = m_pMesh->m_vDraws[0];
        // The expected yaw is relative to the arrow's yaw at this moment, so the spinning star
        // fits the same check as the kinds that point along their flight.
        EXPECT_NEAR(d.fYaw, arrow.m_fYaw + c.fYawShift, 1e-5f) << c.szName;
        EXPECT_NEAR(d.fPitch, c.fPitch == kOwnPitch ? arrow.m_fPitch - kPi / 2.0f : c.fPitch, 1e-5f) << c.szName;
        EXPECT_NEAR(d.fRoll, c.fRoll, 1e-6f) << c.szName;
        EXPECT_EQ((Vector3{d.x, d.y, d.z}), arrow.m_vCurrent) << c.szName;
    }
    // The trail-only kind draws no mesh.
    m_pMesh->m_vDraws.clear();
    // The clock still stands at 100 from the loop, so this arrow is at t = 0 and in view: that
    // nothing is drawn is due to its type and not to its place.
    KXArrow trail(Along(10.0f, kArrowTrailOnly));
    trail.FrameUpdate(1);
    trail.Draw();
    EXPECT_TRUE(m_pMesh->m_vDraws.empty());
}

TEST_F(ArrowTest, SwirlsDrawThreeMeshesAroundTheirPoint) {
    LookAt(0.0f, 0.0f);
    SetClock(0);
    KXArrow swirl(Along(10.0f, kArrowSwirl));
    SetClock(250);
    swirl.FrameUpdate(1);
    swirl.Draw();
    ASSERT_EQ(m_pMesh->m_vDraws.size(), 3u);
    // All three meshes take their height from the first one's x offset. At t = 0.25 that offset is
    // about 1.05, so h is 0.65 and each mesh is drawn at y = 1.65.
    const float h = swirl.m_avSwirl[0][0] / 3.0f + 0.3f;
    for (int i = 0; i < 3; ++i) {
        const qeltest::RecordedMeshDraw& d = m_pMesh->m_vDraws[size_t(i)];
        EXPECT_NEAR(d.x, swirl.m_avSwirl[i][0], 1e-6f);
        EXPECT_NEAR(d.z, swirl.m_avSwirl[i][1], 1e-6f);
        EXPECT_NEAR(d.y, 1.0f + h, 1e-6f);
        EXPECT_NEAR(d.fYaw, 4.0f * swirl.m_avSwirl[i][0], 1e-6f);
        EXPECT_FLOAT_EQ(d.fScaleXZ, 0.55f);
    }
    m_pMesh->m_vDraws.clear();
    // Built at clock 250 and updated at the same time, so t = 0: the offsets have their full
    // radius of 1.9 and the first x is 0, which leaves the yaw shift of -1.6 alone in the first
    // draw.
    KXArrow wide(Along(10.0f, kArrowSwirlWide));
    wide.FrameUpdate(1);
    wide.Draw();
    ASSERT_EQ(m_pMesh->m_vDraws.size(), 3u);
    const float afShift[3] = {-1.6f, 0.0f, 4.2f};
    for (int i = 0; i < 3; ++i) {
        const qeltest::RecordedMeshDraw& d = m_pMesh->m_vDraws[size_t(i)];
        const float x = wide.m_avSwirl[i][0];
        EXPECT_NEAR(d.fYaw, 2.0f * x + afShift[i], 1e-5f);
        EXPECT_NEAR(d.fPitch, 2.0f * x, 1e-5f);
        EXPECT_NEAR(d.fRoll, x / 2.0f, 1e-6f);
        EXPECT_FLOAT_EQ(d.fScaleY, 1.5f);
        EXPECT_EQ(d.nStage0ColorOp, D3DTOP_ADDSMOOTH);
        EXPECT_EQ(d.nStage1ColorOp, D3DTOP_ADDSIGNED2X);
        EXPECT_EQ(d.pStage1Texture, g_pTextureManager->GetEffectTexture(6, 5000));
    }
    // The shared mesh is left as the swirls found it: a bow arrow drawn next keeps its own size.
    EXPECT_FLOAT_EQ(m_pMesh->m_fScaleXZ, 1.0f);
    EXPECT_FLOAT_EQ(m_pMesh->m_fScaleY, 1.0f);
}

// Flight and arrival depend on the clock alone. With the lookup answering null, the frames must
// still move the arrow, draw nothing for it and leave the impact flash in the group.
TEST_F(ArrowTest, MissingMeshStillFliesAndArrivesByItsClockWithoutDrawing) {
    LoseMeshes();
    SetClock(0);
    auto* pArrow = new KXArrow(Along(10.0f, 151)); // 500 ms
    Effects()->AddChild(pArrow);
    SetClock(250);
    RunFrame(true);
    EXPECT_NEAR(pArrow->m_vCurrent.x, 5.0f, 1e-5f);
    EXPECT_FALSE(qeltest::g_vAskedMeshes.empty());
    // The lookup is asked although it has nothing to give, so the number recorded last shows which
    // mesh the flight wanted.
    EXPECT_EQ(qeltest::g_vAskedMeshes.back(), 800);
    EXPECT_EQ(qeltest::g_vAskedTables.back(), 0) << "the flight asks with the mesh texture table";
    SetClock(500);
    RunFrame(true);
    EXPECT_TRUE(EffectsOf<KXArrow>().empty()) << "arrived and deleted";
    EXPECT_EQ(EffectsOf<KXEffectMesh>().size(), 1u) << "the flash of the impact";
}

// Parity 1 selects the test around a point and uses afLookAhead; parity 0 selects the rectangle
// and uses afRect. Each row fills the one it needs and leaves the other at zero.
struct RegionCase {
    const char* szName;
    int32_t nScene;
    int32_t nParity;
    float afLookAhead[2];
    float afRect[4];
    float x, z;
    int32_t nVisible;
};

// In point mode the distance is the sum of the x and z differences, not the straight line: 15 is
// in view and 18 is not. In rectangle mode a point on the edge counts as outside. Outside the
// field scene neither test applies and the arrow shows.
TEST_F(ArrowTest, VisibilityFollowsTheCamerasViewRegion) {
    const RegionCase kRegions[] = {
        {"OutsideTheField", kSceneKindSelectChar, 1, {100.0f, 100.0f}, {}, 0.0f, 0.0f, 1},
        {"PointNear", kSceneKindField, 1, {10.0f, 10.0f}, {}, 2.0f, 3.0f, 1},       // 8 + 7 = 15
        {"PointAtTheLimit", kSceneKindField, 1, {10.0f, 10.0f}, {}, 1.0f, 1.0f, 0}, // 9 + 9 = 18
        {"PointFar", kSceneKindField, 1, {10.0f, 10.0f}, {}, 30.0f, 10.0f, 0},
        {"RectInside", kSceneKindField, 0, {}, {0.0f, 0.0f, 20.0f, 20.0f}, 5.0f, 5.0f, 1},
        {"RectOnTheEdge", kSceneKindField, 0, {}, {0.0f, 0.0f, 20.0f, 20.0f}, 0.0f, 5.0f, 0},
        {"RectOutside", kSceneKindField, 0, {}, {0.0f, 0.0f, 20.0f, 20.0f}, 25.0f, 5.0f, 0},
    };
    for (const RegionCase& c : kRegions) {
        UseScene(c.nScene);
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_nFacingParity = c.nParity;
        pCamera->m_afLookAhead[0] = c.afLookAhead[0];
        pCamera->m_afLookAhead[1] = c.afLookAhead[1];
        for (int i = 0; i < 4; ++i) {
            pCamera->m_afViewRect[i] = c.afRect[i];
        }
        ArrowDesc desc = Along(0.0f, 151);
        // Start and end are the same point, so the arrow is at the place under test from its
        // construction on and needs no frame.
        desc.vStart = desc.vEnd = Vector3{c.x, 1.0f, c.z};
        KXArrow arrow(desc);
        EXPECT_EQ(arrow.UpdateVisibility(), c.nVisible) << c.szName;
        EXPECT_EQ(arrow.m_bVisible, c.nVisible) << c.szName;
        m_pMesh->m_vDraws.clear();
        arrow.Draw();
        // nVisible is 0 or 1 and so also serves as the number of draws expected from a single
        // mesh.
        EXPECT_EQ(m_pMesh->m_vDraws.size(), size_t(c.nVisible)) << c.szName;
    }
}

// The constructor, the update and the arrival each want to add effects to the group, and each has
// to do without one here. OnArrive is also called directly, so that path is taken whatever the
// update decides.
TEST_F(ArrowTest, WithoutAnEffectGroupNothingIsLeftBehind) {
    DropScene();
    KXArrow arrow(Along(10.0f, 151, 0, 6));
    EXPECT_FALSE(arrow.m_pTrail);
    SetClock(100000);
    arrow.FrameUpdate(1);
    arrow.OnArrive();
    EXPECT_EQ(arrow.m_pGlow, nullptr);
}

} // namespace

namespace {

TEST_F(ArrowTest, LookingDownTheArrowMustProjectIntoTheView) {
    UseScene(kSceneKindField);
    LookAt(0.0f, 0.0f);
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_fPitch = -0.5f; // below -pi/8: the screen test projects
    // The screen test projects through the device's matrices, so view and projection have to be
    // set before any arrow asks for its visibility. The view looks along +x and down.
    m_pDevice->SetCameraView(0.0f, 6.0f, 0.0f, 10.0f, 0.0f, 0.0f);
    m_pDevice->SetProjection();
    struct ScreenCase {
        float x, z;
        int32_t nVisible;
    };
    // The sums of the differences are 10, 10, 14 and 9, all under the 15 that passes the point
    // test above, so the two hidden arrows fail by projection alone: one lies behind the camera,
    // the other far to its side.
    for (const ScreenCase& c : {ScreenCase{10.0f, 0.0f, 1}, ScreenCase{-10.0f, 0.0f, 0}, ScreenCase{2.0f, 12.0f, 0},
                                ScreenCase{8.0f, 1.0f, 1}}) {
        ArrowDesc desc = Along(0.0f, 151);
        desc.vStart = desc.vEnd = Vector3{c.x, 1.0f, c.z};
        KXArrow arrow(desc);
        EXPECT_EQ(arrow.UpdateVisibility(), c.nVisible) << c.x << ", " << c.z;
    }
}

} // namespace

namespace {

TEST_F(ArrowTest, TheSampleSetHasAMeshForEveryProjectileAndImpact) {
    // Takes the recording lookup away so that the meshes come from the real manager and the sample
    // files, and keeps it to put back at the end.
    const MeshLookup pfnTest = SetMeshLookup(nullptr);
    ASSERT_EQ(m_pDevice->InitMeshManager(), 1) << Log();
    for (int nMesh : sampledata::SampleArrowMeshes()) {
        KXMesh* pMesh = GetManagedMesh(nMesh, 0, kArrowMeshKeepMs);
        ASSERT_NE(pMesh, nullptr) << nMesh << "\n" << Log();
        // A mesh object alone proves little, since it can carry a failed load; the flag and the
        // vertex count show that its file was read.
        EXPECT_EQ(pMesh->m_bLoadFailed, 0) << nMesh;
        EXPECT_GT(pMesh->m_uVertexCount, 0u) << nMesh;
    }
    // Every mesh number the type table names is among them.
    for (int32_t nType : {151, 152, 153, 104, 105, kArrowBolt, kArrowSwirl, kArrowSwirlWide}) {
        for (int32_t nSubKind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99}) {
            const int32_t nMesh = ArrowMeshOf(nType, nSubKind);
            // A mesh number of 0 means that the type has no mesh for this sub-kind, such as 105
            // with 2, so there is nothing to look up.
            if (nMesh != 0) {
                EXPECT_NE(GetManagedMesh(nMesh, 0, kArrowMeshKeepMs), nullptr) << nType << "/" << nSubKind;
            }
        }
    }
    SetMeshLookup(pfnTest);
}

} // namespace
