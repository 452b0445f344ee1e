// The flying skills (double swing, ice spear, magic bolt) and the ice and stone blades.
#include <cmath>

#include "core/reduced_effects.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "effects/shade.h"
#include "effects/skill_fire.h"
#include "effects/skill_held.h"
#include "effects/test_skill_classes_fixture.h"
#include "world/kx_object.h"

namespace {

using qeltest::g_vScriptedRand;
using qeltest::kSkillClockStart;
using qeltest::SkillClassTest;

constexpr float kPi = 3.14159265f;

// Packs a flight from start to target. Without an owner the target stays where it is; with one,
// the skill follows the owner for the first half of its flight.
SkillFlight Flight(Vector3 vFrom, Vector3 vTo, int32_t nKind, TreeNode* pOwner = nullptr) {
    return SkillFlight{vFrom, vTo, nKind, pOwner};
}

// ---- double swing ----

struct SwingCase {
    int32_t nKind;
    int32_t nMesh;
    float fEndFactor; // distance from the start at the end, in flight distances
    size_t uGlows;
    uint32_t dwShade;
    int32_t nShadeCells;
};

class DoubleSwings : public SkillClassTest, public testing::WithParamInterface<SwingCase> {};

TEST_P(DoubleSwings, LastThreeHundredMsAUnitAndOvershootTheTarget) {
    const SwingCase& c = GetParam();
    OfferMesh(c.nMesh);
    // 2.5 units: trunc 2, 600 ms.
    auto* pSwing = Add(new KXSkillDoubleSwing(Flight({0, 1, 0}, {2.5f, 1, 0}, c.nKind)));
    EXPECT_EQ(pSwing->m_nMesh, c.nMesh);
    // The length is cut to whole units before the 300 ms per unit are applied, so 2.5 units last
    // 600 ms and not 750.
    EXPECT_EQ(pSwing->m_dwDuration, 600u);
    EXPECT_EQ(ClassSounds(), std::vector<int32_t>{160});
    ASSERT_NE(pSwing->GetShade(), nullptr);
    EXPECT_EQ(pSwing->GetShade()->m_nCells, c.nShadeCells);
    // Rebuilds the shade's colour from its three channels, with blue in the lowest byte and red in
    // the third. The top byte of the expected colour is masked off because it is not compared.
    EXPECT_EQ(
        uint32_t(pSwing->GetShade()->m_nBlue | pSwing->GetShade()->m_nGreen << 8 | pSwing->GetShade()->m_nRed << 16),
        c.dwShade & 0xFFFFFF);
    EXPECT_EQ(Count<KXHeldBillBoard>(), c.uGlows);
    At(300);
    ASSERT_EQ(pSwing->FrameUpdate(0), 1);
    // Halfway through its life the blade is (1 + k) / 2 distances out: at 2.5 x 4 / 2.
    EXPECT_NEAR(pSwing->m_vPosition.x, 2.5f * c.fEndFactor / 2.0f, 1e-4f);
    EXPECT_NEAR(pSwing->m_fYaw, 0.0f, 1e-6f); // straight along +x
    EXPECT_NEAR(pSwing->GetShade()->m_vPosition.x, pSwing->m_vPosition.x, 1e-4f);
    for (KXHeldBillBoard* pGlow : Pieces<KXHeldBillBoard>()) {
        EXPECT_NEAR(pGlow->m_vPosition.x, pSwing->m_vPosition.x, 1e-4f);
    }
    At(599);
    pSwing->FrameUpdate(0);
    EXPECT_NEAR(pSwing->m_vPosition.x, 2.5f * c.fEndFactor * 599.0f / 600.0f, 1e-3f);
    // A swing ends on the frame where the elapsed time equals its life, unlike the bash, which is
    // still there at exactly its duration.
    At(600);
    RunFrame();
    EXPECT_EQ(Count<KXSkillDoubleSwing>(), 0u);
    // The glows and the shade end with the blade.
    EXPECT_EQ(Count<KXHeldBillBoard>(), 0u);
    EXPECT_EQ(Count<KXShade>(), 0u);
}

// Each kind flies four times the distance to its target. Only kinds 2 and 3 carry the three glows,
// and kind 2 alone uses mesh 12.
const SwingCase kSwings[] = {
    {0, 702, 4.0f, 0, 0x00005533, 3},
    {1, 702, 4.0f, 0, 0x00770000, 5},
    {2, 12, 4.0f, 3, 0x00003355, 3},
    {3, 702, 4.0f, 3, 0x00553355, 3},
};
INSTANTIATE_TEST_SUITE_P(SkillClassTest, DoubleSwings, testing::ValuesIn(kSwings));

TEST_F(SkillClassTest, KindFourSwingEndsPastHalfAndLeavesItsFireAtTheEndPoint) {
    OfferMesh(702);
    auto* pSwing = Add(new KXSkillDoubleSwing(Flight({0, 0, 0}, {0, 0, 10.0f}, 4)));
    EXPECT_EQ(pSwing->m_dwDuration, 3000u);
    // 1500 of 3000 ms is exactly half and the swing stays. At 1503 the progress is 0.501 and it
    // ends, long before its duration.
    At(1500);
    RunFrame();
    EXPECT_EQ(Count<KXSkillDoubleSwing>(), 1u);
    At(1503);
    RunFrame();
    EXPECT_EQ(Count<KXSkillDoubleSwing>(), 0u);
    const auto vFires = Pieces<KXSkillFire>();
    ASSERT_EQ(vFires.size(), 1u);
    EXPECT_EQ(vFires[0]->m_nKind, 0);
    // The fire stands at the target of the flight, not at the place the blade had reached.
    EXPECT_FLOAT_EQ(vFires[0]->m_vPosition.z, 10.0f);
    EXPECT_EQ(vFires[0]->m_dwFlameColor, 0xFFFFFFFFu);
    EXPECT_EQ(vFires[0]->m_dwShadeColor, 0x22331100u);
}

// No mesh is offered here. Progress and life run on the clock alone, the radius keeps its value of
// 1, and Draw reports 0 because it has nothing to draw.
TEST_F(SkillClassTest, SwingWithoutItsMeshStillFliesAndEndsOnTime) {
    auto* pSwing = Add(new KXSkillDoubleSwing(Flight({0, 0, 0}, {1.0f, 0, 0}, 0)));
    At(150);
    EXPECT_EQ(pSwing->FrameUpdate(0), 1);
    EXPECT_FLOAT_EQ(pSwing->m_fProgress, 0.5f);
    EXPECT_FLOAT_EQ(pSwing->m_fRadius, 1.0f);
    EXPECT_EQ(pSwing->Draw(), 0);
    At(300);
    RunFrame(true);
    EXPECT_EQ(Count<KXSkillDoubleSwing>(), 0u);
}

TEST_F(SkillClassTest, SwingPaintsAndDrawsItsBladeWithTheKindsScale) {
    qeltest::RecordingMesh* pMesh = OfferMesh(702, 2.0f);
    auto* pSwing = Add(new KXSkillDoubleSwing(Flight({0, 0, 0}, {5.0f, 0, 0}, 1)));
    At(500);
    pSwing->FrameUpdate(0);
    // The radius follows the offered mesh, which is 2 here. The colour is read before Draw is
    // called, so it is the update that paints the mesh.
    EXPECT_FLOAT_EQ(pSwing->m_fRadius, 2.0f);
    EXPECT_EQ(pMesh->Color(), 0xFFFF0000u);
    EXPECT_EQ(pSwing->Draw(), 1);
    ASSERT_EQ(pMesh->m_vDraws.size(), 1u);
    EXPECT_FLOAT_EQ(pMesh->m_vDraws[0].fScaleXZ, 5.0f);
    EXPECT_FLOAT_EQ(pMesh->m_vDraws[0].fScaleY, 2.0f);
    EXPECT_FLOAT_EQ(pMesh->m_vDraws[0].fRoll, kPi / 2.0f);
    EXPECT_EQ(pMesh->m_vDraws[0].nTexture, 91);
}

TEST_F(SkillClassTest, SwingGlowRemovedFirstIsNotTouchedAgain) {
    OfferMesh(12);
    auto* pSwing = Add(new KXSkillDoubleSwing(Flight({0, 0, 0}, {5.0f, 0, 0}, 2)));
    KXHeldBillBoard* pGlow = pSwing->GetGlow(1);
    ASSERT_NE(pGlow, nullptr);
    // The glow is taken out of its group and then deleted behind the swing's back. GetGlow must
    // answer null from then on, so that neither the later update nor the end of the swing reaches
    // freed memory.
    pGlow->Unlink();
    delete pGlow;
    EXPECT_EQ(pSwing->GetGlow(1), nullptr);
    At(100);
    EXPECT_EQ(pSwing->FrameUpdate(0), 1);
    At(2000);
    RunFrame();
    EXPECT_EQ(Count<KXSkillDoubleSwing>(), 0u);
}

TEST_F(SkillClassTest, SwingHomesOnItsOwnerOnlyInTheFirstHalf) {
    KXObject owner;
    owner.m_afPosition[0] = 10.0f;
    owner.m_afPosition[1] = 0.0f;
    owner.m_afPosition[2] = 0.0f;
    // Ten units last 3000 ms, so the first half ends at 1500: the frames at 1000 and 1400 follow
    // the owner and the one at 1600 does not.
    auto* pSwing = Add(new KXSkillDoubleSwing(Flight({0, 1, 0}, {10, 1, 0}, 3, &owner)));
    At(1000);
    pSwing->FrameUpdate(0);
    owner.m_afPosition[2] = 4.0f;
    At(1400);
    pSwing->FrameUpdate(0);
    EXPECT_FLOAT_EQ(pSwing->m_vTo.z, 4.0f);
    // The target keeps its height of 1 although the owner stands at 0.
    EXPECT_FLOAT_EQ(pSwing->m_vTo.y, 1.0f);
    owner.m_afPosition[2] = 8.0f;
    At(1600);
    // The owner has moved on to z 8, but this frame is past half: it drops the link and leaves the
    // target at 4.
    pSwing->FrameUpdate(0);
    EXPECT_EQ(pSwing->m_pLink, nullptr);
    EXPECT_FLOAT_EQ(pSwing->m_vTo.z, 4.0f);
}

TEST_F(SkillClassTest, SwingSparksEveryHundredMsButKindThreeLaysNone) {
    OfferMesh(702);
    Add(new KXSkillDoubleSwing(Flight({0, 0, 0}, {10, 0, 0}, 0)));
    Add(new KXSkillDoubleSwing(Flight({0, 0, 0}, {10, 0, 0}, 3)));
    RunUntil(1000, 20);
    // Each swing has its own time: sparks at 0, 120, 240 ... 960 for kind 0 alone.
    const auto vSparks = Pieces<KXEffectBillBoard>();
    std::vector<KXEffectBillBoard*> vTrail;
    for (KXEffectBillBoard* p : vSparks) {
        // A glow is a KXEffectBillBoard too, so the three glows of the kind 3 swing have to be
        // sorted out before the sparks are counted.
        if (dynamic_cast<KXHeldBillBoard*>(p) == nullptr) {
            vTrail.push_back(p);
        }
    }
    ASSERT_EQ(vTrail.size(), 9u);
    EXPECT_EQ(vTrail[0]->m_nRed, 0xAA);
    EXPECT_EQ(vTrail[0]->m_nGreen, 0xFF);
    EXPECT_EQ(vTrail[0]->m_nBlendMode, 1);
    EXPECT_EQ(vTrail[0]->m_bLiftHalfHeight, 1);
}

// ---- ice spear ----

TEST_F(SkillClassTest, SpearLandsOnItsOwnersLastPointOfTheFirstHalfAndLeavesABlade) {
    KXObject owner;
    owner.m_afPosition[0] = 20.0f;
    auto* pSpear = Add(new KXSkillIceSpear(Flight({0, 1, 0}, {20, 1, 0}, 0, &owner)));
    // A spear takes 100 ms for each whole unit, so 20 units last 2000 ms.
    EXPECT_EQ(pSpear->m_dwDuration, 2000u);
    EXPECT_EQ(ClassSounds(), (std::vector<int32_t>{154, 160}));
    // The shade belongs to the spear alone.
    EXPECT_EQ(Count<KXShade>(), 0u);
    At(900);
    RunFrame();
    owner.m_afPosition[0] = 10.0f;
    // Exactly half the life still counts as the first half, so the owner's x of 10 is taken. The
    // move to 30 is seen at 1100, too late to matter.
    At(1000);
    RunFrame();
    owner.m_afPosition[0] = 30.0f;
    At(1100);
    RunFrame();
    EXPECT_FLOAT_EQ(pSpear->m_vTo.x, 10.0f);
    At(1999);
    RunFrame();
    // The position is copied now because the next frame deletes the spear. The blade is expected
    // at this very x, about 9.995, so the ending frame does not move the spear on to its target
    // first.
    const float fLastX = pSpear->m_vPosition.x;
    EXPECT_NEAR(fLastX, 10.0f, 0.01f);
    At(2000);
    RunFrame();
    EXPECT_EQ(Count<KXSkillIceSpear>(), 0u);
    const auto vBlades = Pieces<KXSkillFreezeBlade>();
    ASSERT_EQ(vBlades.size(), 1u);
    EXPECT_EQ(vBlades[0]->m_nKind, 1);
    EXPECT_FLOAT_EQ(vBlades[0]->m_vPosition.x, fLastX);
    EXPECT_FLOAT_EQ(vBlades[0]->m_vPosition.y, 0.0f);
}

// Both lengths are cut to 0 units, which would mean a life of 0 ms; the duration is held at 1 ms
// instead. The swing's flight is purely vertical, so height counts towards the length.
TEST_F(SkillClassTest, SpearsAndSwingsUnderOneUnitLastOneMs) {
    auto* pSpear = Add(new KXSkillIceSpear(Flight({0, 0, 0}, {0.5f, 0, 0}, 0)));
    auto* pSwing = Add(new KXSkillDoubleSwing(Flight({0, 0, 0}, {0, 0.9f, 0}, 0)));
    EXPECT_EQ(pSpear->m_dwDuration, 1u);
    EXPECT_EQ(pSwing->m_dwDuration, 1u);
    At(1);
    RunFrame();
    EXPECT_EQ(Count<KXSkillIceSpear>(), 0u);
    EXPECT_EQ(Count<KXSkillDoubleSwing>(), 0u);
}

// ---- magic bolt ----

struct BoltCase {
    int32_t nKind;
    float fDistance;
    uint32_t uDuration;
    int32_t nMesh;
    int32_t nLaunchSound; // 0 silent
    bool bShade;
};

class MagicBolts : public SkillClassTest, public testing::WithParamInterface<BoltCase> {};

TEST_P(MagicBolts, FlyForTheirKindsTime) {
    const BoltCase& c = GetParam();
    auto* pBolt = Add(new KXSkillMagicArrow(Flight({0, 1, 0}, {c.fDistance, 1, 0}, c.nKind)));
    EXPECT_EQ(pBolt->m_dwDuration, c.uDuration);
    ASSERT_NE(pBolt->m_pMesh, nullptr);
    EXPECT_EQ(pBolt->m_pMesh->m_nMesh, c.nMesh);
    EXPECT_EQ(pBolt->m_pShade != nullptr, c.bShade);
    // A launch sound of 0 stands for silence and has to become an empty list, since a list holding
    // 0 would mean that sound 0 was played.
    EXPECT_EQ(ClassSounds(), c.nLaunchSound != 0 ? std::vector<int32_t>{c.nLaunchSound} : std::vector<int32_t>{});
    At(c.uDuration - 1);
    RunFrame();
    EXPECT_EQ(Count<KXSkillMagicArrow>(), 1u);
    At(c.uDuration);
    RunFrame();
    EXPECT_EQ(Count<KXSkillMagicArrow>(), 0u);
}

// The distance does not set the time of kind 3: it lasts 4000 ms over 50 units and over 0.5 alike.
// Kind 1 does depend on it, with 1200 ms for 10 units and 5000 for 50.
const BoltCase kBolts[] = {
    {0, 10.0f, 500, 701, 161, true}, {1, 10.0f, 1200, 8, 155, true},  {1, 50.0f, 5000, 8, 155, true},
    {2, 3.5f, 600, 8, 155, true},    {3, 50.0f, 4000, 505, 0, false}, {3, 0.5f, 4000, 505, 0, false},
    {4, 10.0f, 4000, 504, 0, false}, {5, 10.0f, 2000, 8, 0, false},
};
INSTANTIATE_TEST_SUITE_P(SkillClassTest, MagicBolts, testing::ValuesIn(kBolts));

TEST_F(SkillClassTest, KindThreeBoltWeavesTwiceToEachSide) {
    auto* pBolt = Add(new KXSkillMagicArrow(Flight({0, 0, 0}, {0, 0, 40.0f}, 3)));
    struct Step {
        uint32_t uAt;
        float fX;
    };
    // The sideways offset is the sine of two full turns over the 4000 ms life. At 500 ms, an
    // eighth of it, the angle is a quarter turn and x is 1; at 1500 it is three quarters and x is
    // -1.
    const Step kSteps[] = {{0, 0.0f}, {500, 1.0f}, {1000, 0.0f}, {1500, -1.0f}, {2500, 1.0f}, {3500, -1.0f}};
    for (const Step& s : kSteps) {
        At(s.uAt);
        pBolt->FrameUpdate(0);
        EXPECT_NEAR(pBolt->m_vPosition.x, s.fX, 1e-3f) << s.uAt;
    }
    EXPECT_NEAR(pBolt->m_vPosition.z, 35.0f, 1e-3f);
    // Kinds 3 and 4 turn their mesh about.
    EXPECT_NEAR(pBolt->m_pMesh->m_fYaw, pBolt->m_fYaw + kPi, 1e-5f);
}

TEST_F(SkillClassTest, AllBoltsTogetherLayOneTrailPerThirtyMs) {
    g_vScriptedRand = {2};
    Add(new KXSkillMagicArrow(Flight({0, 1, 0}, {40, 1, 0}, 0)));
    Add(new KXSkillMagicArrow(Flight({0, 1, 0}, {0, 1, 40}, 0)));
    // Frames every 10 ms for 300 ms: trails at 0, 40, 80 ... 280 (more than 30 ms apart), three sparks each.
    RunUntil(300, 10);
    // The trail time is shared by the bolts: two of them in flight still leave eight trails and
    // not sixteen. Swings differ in this, as each keeps its own time.
    EXPECT_EQ(Count<KXEffectBillBoard>(), 8u * 3u);
    const KXEffectBillBoard* pSpark = Pieces<KXEffectBillBoard>()[0];
    EXPECT_EQ(pSpark->m_nRed, 0x44);
    EXPECT_EQ(pSpark->m_nBlue, 0xAA);
    EXPECT_FLOAT_EQ(pSpark->m_vSize.x, 0.7f);
}

TEST_F(SkillClassTest, FireBoltsLayFiresOnTheGroundAsTheirTrail) {
    auto* pBolt = Add(new KXSkillMagicArrow(Flight({0, 3, 0}, {10, 3, 0}, 2)));
    At(0);
    RunFrame();
    const auto vFires = Pieces<KXSkillFire>();
    ASSERT_EQ(vFires.size(), 1u);
    EXPECT_EQ(vFires[0]->m_nKind, 6);
    EXPECT_EQ(vFires[0]->m_dwFlameColor, 0x00004488u);
    EXPECT_EQ(vFires[0]->m_dwShadeColor, 0x00004488u);
    const auto* pScene = m_pScene;
    // The height comes from the ground under the bolt, in tenths of a unit plus 0.4, and not from
    // the flight height of 3.
    EXPECT_FLOAT_EQ(vFires[0]->m_vPosition.y, float(pScene->GetCellHeight(0.0f, 0.0f)) * 0.1f + 0.4f);
    (void)pBolt;
}

// What a bolt leaves when it ends. uBursts counts billboards with texture 71 alone, so sparks of a
// trail with another texture do not disturb it, and bSound refers to sound 154.
struct ImpactCase {
    int32_t nKind;
    bool bReduced;
    size_t uBursts;
    size_t uExplosions;
    bool bSound;
};

class BoltImpacts : public SkillClassTest, public testing::WithParamInterface<ImpactCase> {};

TEST_P(BoltImpacts, LeaveTheirKindsFollowUpUnlessEffectsAreReduced) {
    const ImpactCase& c = GetParam();
    g_bReducedEffects = c.bReduced ? 1 : 0;
    Add(new KXSkillMagicArrow(Flight({0, 0, 0}, {2, 0, 0}, c.nKind)));
    // A fresh sound manager forgets what the launch played, so the check at the end sees the
    // impact alone. The old one is destroyed before the new one is built, so the two never exist
    // together.
    m_pSounds.reset();
    m_pSounds = std::make_unique<SoundManager>();
    ASSERT_EQ(m_pSounds->Initialize(nullptr, plat::DSSCL_PRIORITY, 2, 22050, 16), plat::DS_OK);
    // One jump ends the bolt of each row; the slowest known here, kind 3, takes 4000 ms however
    // short its flight.
    At(5000);
    RunFrame();
    EXPECT_EQ(Count<KXSkillMagicArrow>(), 0u);
    size_t uBursts = 0;
    for (KXEffectBillBoard* p : Pieces<KXEffectBillBoard>()) {
        uBursts += p->m_nTexture == 71 ? 1 : 0;
    }
    EXPECT_EQ(uBursts, c.uBursts);
    EXPECT_EQ(Count<KXSkillExplosion2>(), c.uExplosions);
    EXPECT_EQ(Played(154), c.bSound);
}

// Kind 5 leaves only its sound and kind 3 nothing at all. Reduced effects take away the sound
// along with the burst or explosion.
const ImpactCase kImpacts[] = {
    {0, false, 1, 0, true}, {1, false, 0, 1, true}, {2, false, 0, 1, true}, {3, false, 0, 0, false},
    {5, false, 0, 0, true}, {0, true, 0, 0, false}, {1, true, 0, 0, false}, {2, true, 0, 0, false},
};
INSTANTIATE_TEST_SUITE_P(SkillClassTest, BoltImpacts, testing::ValuesIn(kImpacts));

TEST_F(SkillClassTest, SpearUnderReducedEffectsLeavesNoBlade) {
    g_bReducedEffects = 1;
    Add(new KXSkillIceSpear(Flight({0, 0, 0}, {3, 0, 0}, 0)));
    // Three units last 300 ms, so the spear ends on this frame, where it would otherwise leave its
    // blade.
    At(300);
    RunFrame();
    EXPECT_EQ(Count<KXSkillIceSpear>(), 0u);
    EXPECT_EQ(Count<KXSkillFreezeBlade>(), 0u);
}

// ---- blades ----

TEST_F(SkillClassTest, DelayedCrystalWaitsItsRandomDelayThenRises) {
    // The delay is the random number modulo 1000: 1234 gives 234 ms, which is added to the start
    // time.
    g_vScriptedRand = {1234};
    auto* pBlade = Add(new KXSkillFreezeBlade(Vector3{3, 0, 3}, 8, 1, 0));
    EXPECT_EQ(pBlade->m_nMesh, 2818);
    EXPECT_EQ(pBlade->m_dwStartTime, kSkillClockStart + 234);
    EXPECT_EQ(pBlade->m_bChained, 1);
    EXPECT_EQ(pBlade->m_dwDuration, 2000u);
    EXPECT_TRUE(ClassSounds().empty());
    EXPECT_EQ(Count<KXEffectBillBoard2>(), 0u);
    // The clock is still 1 ms short of the start time. Progress must be held at 0 here, because an
    // unsigned difference of 233 - 234 would wrap round to a huge age and end the blade.
    At(233);
    EXPECT_EQ(pBlade->FrameUpdate(0), 1);
    EXPECT_FLOAT_EQ(pBlade->m_fProgress, 0.0f);
    EXPECT_EQ(Count<KXEffectBillBoard>(), 0u);
    At(234 + 1000);
    RunFrame();
    EXPECT_FLOAT_EQ(pBlade->m_fProgress, 0.5f);
    At(234 + 2000);
    RunFrame();
    EXPECT_EQ(Count<KXSkillFreezeBlade>(), 0u);
}

TEST_F(SkillClassTest, StoneRowRunsFromKindTwoToEightOneStepApart) {
    auto* pFirst = Add(new KXSkillFreezeBlade(Vector3{1, 0, 2}, 2, 0, 0));
    // The step is set after construction but before the first frame, so it is in place when the
    // row begins to grow. Each new blade takes it over and stands one step beyond the one before.
    pFirst->m_vStep = Vector2{0.5f, -0.25f};
    EXPECT_EQ(pFirst->m_nMesh, 712);
    EXPECT_EQ(pFirst->m_dwDuration, 1500u);
    EXPECT_EQ(Count<KXEffectBillBoard2>(), 0u);
    std::vector<KXSkillFreezeBlade*> vSeen{pFirst};
    for (uint32_t t = 0; t <= 4000; t += 20) {
        At(t);
        RunFrame();
        for (KXSkillFreezeBlade* p : Pieces<KXSkillFreezeBlade>()) {
            if (std::find(vSeen.begin(), vSeen.end(), p) == vSeen.end()) {
                vSeen.push_back(p);
                // The new blade is already in the list, so the second one seen has size 2 and must
                // be kind 3. Kinds 2 to 8 make seven blades in all.
                EXPECT_EQ(p->m_nKind, int32_t(vSeen.size()) + 1);
                EXPECT_EQ(p->m_nMesh, 710 + p->m_nKind);
                EXPECT_NEAR(p->m_vPosition.x, 1.0f + 0.5f * float(vSeen.size() - 1), 1e-4f);
                EXPECT_NEAR(p->m_vPosition.z, 2.0f - 0.25f * float(vSeen.size() - 1), 1e-4f);
                EXPECT_EQ(p->m_vStep, (Vector2{0.5f, -0.25f}));
            }
        }
    }
    ASSERT_EQ(vSeen.size(), 7u);
    EXPECT_EQ(Count<KXSkillFreezeBlade>(), 0u);
}

TEST_F(SkillClassTest, StoneBladesAskTheirMeshWithoutTheEffectFlagAndWearStone) {
    qeltest::RecordingMesh* pMesh = OfferMesh(714);
    auto* pBlade = Add(new KXSkillFreezeBlade(Vector3{0, 0, 0}, 4, 0, 0));
    pBlade->m_bChained = 1;
    At(75);
    pBlade->FrameUpdate(0);
    EXPECT_EQ(qeltest::g_vMeshAsks.back(), std::make_pair(714, 0));
    // 75 of 1500 ms is a progress of 0.05, which gives a height scale of 0.65. The frame at 1425
    // is as far from the end and gives 0.65 again, as the blade sinks the way it rose.
    EXPECT_FLOAT_EQ(pMesh->m_fScaleY, 11.0f * 0.05f + 0.1f);
    EXPECT_EQ(pMesh->m_aTextureIndex[0], g_pTextureManager->FindModelTexture("mesh\\stone01.qes"));
    At(1425);
    pBlade->FrameUpdate(0);
    EXPECT_NEAR(pMesh->m_fScaleY, 1.2f - 11.0f * 0.05f, 1e-4f);
    EXPECT_EQ(pBlade->Draw(), 1);
    // Stone is drawn opaque and the states are left as the restore has them.
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[plat::D3DRS_DESTBLEND], plat::D3DBLEND_INVSRCALPHA);
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[plat::D3DRS_ALPHABLENDENABLE], 1);
}

struct FadeCase {
    uint32_t uAt;
    uint32_t dwColor;
};

class IceFades : public SkillClassTest, public testing::WithParamInterface<FadeCase> {};

TEST_P(IceFades, KeepFullColourUntilSixTenthsThenFadeToNothing) {
    qeltest::RecordingMesh* pMesh = OfferMesh(707);
    auto* pBlade = Add(new KXSkillFreezeBlade(Vector3{0, 0, 0}, 1, 0, 0));
    At(GetParam().uAt);
    pBlade->FrameUpdate(0);
    // All four bytes, alpha included, are scaled and cut, not rounded: at 1800 ms 85 x 0.38268 is
    // 32.5 and becomes 32, or 0x20. At 1999 the factor is about 0.002, so each byte falls to 0.
    EXPECT_EQ(pMesh->Color(), GetParam().dwColor);
    EXPECT_EQ(pMesh->m_aTextureIndex[0], 19);
    EXPECT_EQ(qeltest::g_vMeshAsks.back(), std::make_pair(707, 1));
}

// cos((p - 0.6) x 1.25 pi): 0.7 -> 0.92388 (85 -> 78, 17 -> 15, 51 -> 47, 102 -> 94); 0.9 -> 0.38268.
const FadeCase kFades[] = {
    {0, 0x55113366}, {1200, 0x55113366}, {1400, 0x4E0F2F5E}, {1800, 0x20061327}, {1999, 0x00000000},
};
INSTANTIATE_TEST_SUITE_P(SkillClassTest, IceFades, testing::ValuesIn(kFades));

TEST_F(SkillClassTest, IceBladeRisesFastAndLaysAGroundGlow) {
    qeltest::RecordingMesh* pMesh = OfferMesh(706);
    auto* pBlade = Add(new KXSkillFreezeBlade(Vector3{0, 2, 0}, 0, 0, 0));
    EXPECT_EQ(ClassSounds(), std::vector<int32_t>{160});
    const auto vGlows = Pieces<KXEffectBillBoard2>();
    ASSERT_EQ(vGlows.size(), 1u);
    EXPECT_EQ(vGlows[0]->m_nTexture, 2);
    EXPECT_FLOAT_EQ(vGlows[0]->m_vPosition.y, 2.3f);
    EXPECT_EQ(vGlows[0]->m_nBlue, 0xAA);
    At(100);
    pBlade->FrameUpdate(0);
    // 100 of 2000 ms is a progress of 0.05, so the scale is 0.95 after a twentieth of the life.
    EXPECT_FLOAT_EQ(pMesh->m_fScaleY, 15.0f * 0.05f + 0.2f);
    // A value the blade would not set itself. It is still there after the frame at 400 ms, which
    // shows that the rise is over and the scale is no longer written.
    pMesh->m_fScaleY = 7.0f;
    At(400);
    pBlade->FrameUpdate(0);
    EXPECT_FLOAT_EQ(pMesh->m_fScaleY, 7.0f);
}

TEST_F(SkillClassTest, SpinningBladeTurnsFiveRadiansAndGrowsToThreeTimes) {
    qeltest::RecordingMesh* pMesh = OfferMesh(707);
    auto* pBlade = Add(new KXSkillFreezeBlade(Vector3{0, 0, 0}, 1, 0, 1));
    At(1000);
    pBlade->FrameUpdate(0);
    // The height is three times the progress and the width twice: halfway through the life they
    // are 1.5 and 1.0.
    EXPECT_FLOAT_EQ(pMesh->m_fScaleY, 1.5f);
    EXPECT_FLOAT_EQ(pMesh->m_fScaleXZ, 1.0f);
    pBlade->Draw();
    At(1999);
    pBlade->FrameUpdate(0);
    EXPECT_NEAR(pMesh->m_fScaleY, 3.0f, 0.01f);
    pBlade->Draw();
    ASSERT_EQ(pMesh->m_vDraws.size(), 2u);
    // The first draw was made at half the life, where five radians have come to 2.5; a quarter
    // turn is added to the angle. The second, at 1999 of 2000 ms, has a progress of 0.9995.
    EXPECT_NEAR(pMesh->m_vDraws[0].fYaw, 2.5f + kPi / 2.0f, 1e-4f);
    EXPECT_NEAR(pMesh->m_vDraws[1].fRoll, 5.0f * 0.9995f + kPi / 2.0f, 1e-3f);
}

TEST_F(SkillClassTest, AllBladesTogetherShedOneSparkPerHundredMs) {
    Add(new KXSkillFreezeBlade(Vector3{0, 0, 0}, 0, 0, 0));
    Add(new KXSkillFreezeBlade(Vector3{2, 0, 0}, 1, 0, 0));
    auto* pStone = Add(new KXSkillFreezeBlade(Vector3{4, 0, 0}, 8, 0, 0));
    (void)pStone;
    // Frames every 25 ms for a second: sparks at 0, 125, 250 ... 1000.
    RunUntil(1000, 25);
    size_t uSparks = 0;
    for (KXEffectBillBoard* p : Pieces<KXEffectBillBoard>()) {
        // Texture 0 marks the sparks. The nine found are one shared sequence: 1000 / 125 + 1,
        // whatever the number of blades standing.
        uSparks += p->m_nTexture == 0 ? 1 : 0;
    }
    EXPECT_EQ(uSparks, 9u);
}

// The row does not wait for a mesh: by 400 ms the kind 7 blade has been joined by its successor.
// At 1501 the first has passed its 1500 ms, while kind 8 started later, is still standing and adds
// no further blade.
TEST_F(SkillClassTest, BladeWithoutItsMeshKeepsItsClockAndItsRow) {
    auto* pFirst = Add(new KXSkillFreezeBlade(Vector3{0, 0, 0}, 7, 0, 0));
    At(400);
    RunFrame(true);
    EXPECT_EQ(Count<KXSkillFreezeBlade>(), 2u);
    EXPECT_EQ(pFirst->Draw(), 0);
    At(1501);
    RunFrame();
    const auto vLeft = Pieces<KXSkillFreezeBlade>();
    ASSERT_EQ(vLeft.size(), 1u);
    EXPECT_EQ(vLeft[0]->m_nKind, 8);
}

} // namespace
