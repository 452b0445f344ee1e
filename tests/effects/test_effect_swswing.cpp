// KXEffectSWSwing: the blade multipliers, the ribbon built from known key matrices (zero width, motion 33,
// colours, a trail tint), the model's frame time, the grade sparks, a paused trail, the emitters and the
// hand glow under reduced effects, an owner out of view, and the ring matrices by aura mode.
#include <cmath>
#include <numbers>

#include "effect_mesh_fixture.h"
#include "effects/effect_spark.h"
#include "effects/effect_swswing.h"
#include "models/kx_mesh.h"

namespace {

using qeltest::g_vScriptedRand;
using qeltest::MeshEffectTest;
using namespace plat;

// A length other than 1 makes a missing multiplication visible; the ribbon tests and the grade
// sparks both expect it.
constexpr float kBlade = 2.0f;

// Fixture with one trail wired to a model and an owner, and with key matrices simple enough to
// compute vertices by hand. The trail belongs to the scene, while the human and the model are
// members that outlive it.
class SwingTest : public MeshEffectTest {
protected:
    void SetUp() override {
        MeshEffectTest::SetUp();
        // A trail whose owner is out of view does nothing in FrameUpdate or Draw, so this flag is
        // a precondition for nearly everything below.
        m_human.m_bInView = 1;
        m_human.m_nTypeCode = 3;
        m_model.m_pOwnerObject = &m_human;
        m_pTrail = new KXEffectSWSwing();
        m_pTrail->m_pModel = &m_model;
        // The link runs both ways: the trail points to its model, and the model keeps the trail in
        // a slot that is cleared when the trail is destroyed.
        m_model.m_apTrails[0] = m_pTrail;
        Effects()->AddChild(m_pTrail);
        // The hand at (1, 2, 3); every key turns the blade 0.1 radians further about y.
        D3DXMatrixTranslation(&m_pTrail->m_matWorld, 1.0f, 2.0f, 3.0f);
        // Identity hand and root matrices leave the key matrices as the only source of rotation.
        D3DXMatrixIdentity(&m_pTrail->m_matHand);
        D3DXMatrixIdentity(&m_pTrail->m_matRoot);
        for (int j = 0; j < kSwingSampleCount; ++j) {
            D3DXMatrixRotationY(&m_pTrail->m_aKeyMatrix[j], 0.1f * float(j));
        }
        // With 20 keys the ribbon shows up to key 20 - 6 = 14, so there is room on both sides of
        // the window to test its limits.
        m_pTrail->m_nKeyCount = 20;
        m_pTrail->m_fBladeLength = kBlade;
        m_pTrail->m_nMotion = 1;
        m_pTrail->m_nBone = 19;
    }
    void TearDown() override {
        DropScene();
        MeshEffectTest::TearDown();
    }
    // Starts a swing at 10000 and updates at 10000 + elapsed.
    void SwingTo(uint32_t uElapsed) {
        // A start of 0 means that no swing is running, which is why the clock base is 10000. Later
        // calls continue the same swing, but a call after the swing has ended begins a new one.
        if (m_pTrail->m_nSwingStart == 0) {
            m_pTrail->m_nSwingStart = 10000;
        }
        SetClock(10000 + uElapsed);
        m_pTrail->FrameUpdate(0);
    }
    Vector3 Vertex(int n) const { return m_pTrail->m_aVertices[n].m_vPosition; }
    static void ExpectNear(const Vector3& a, const Vector3& b, const std::string& strWhat) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << strWhat;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << strWhat;
        EXPECT_NEAR(a.z, b.z, 1e-4f) << strWhat;
    }
    std::vector<KXEffectBillBoard*> Billboards() const { return EffectsOf<KXEffectBillBoard>(); }

    KXHuman m_human;
    SkinnedModel m_model{nullptr, nullptr, 0, 0, nullptr, 0, 0, 0};
    KXEffectSWSwing* m_pTrail = nullptr;
};

// The trail here is a local outside the scene and without a model, so only the constructor has
// touched its values.
TEST_F(SwingTest, TheConstructorsRibbonAndDefaults) {
    KXEffectSWSwing t;
    EXPECT_EQ(t.m_nBlendMode, 1);
    EXPECT_EQ(t.m_nTexture, 221);
    EXPECT_EQ(t.m_nKeyCount, 15);
    EXPECT_FLOAT_EQ(t.m_aVertices[0].m_fU, 1.0f);
    EXPECT_FLOAT_EQ(t.m_aVertices[1].m_fV, 0.0f);
    EXPECT_EQ(t.m_aVertices[30].m_dwColor, 0x007F7F7Fu) << "trunc(255 x 15 / 30)";
    EXPECT_FLOAT_EQ(t.m_aRootMatrix[47]._11, 1.0f);
    EXPECT_FLOAT_EQ(t.m_aKeyMatrix[0]._44, 1.0f);
    EXPECT_FLOAT_EQ(t.m_matWorld._11, 0.0f) << "the model writes it";
}

// The scan from -5 to 299 counts the motions with a blade, so one added or dropped by mistake is
// caught even if the table below does not list it. The table then checks the values on both sides
// of the group limits.
TEST(SwingMultiplier, TwentyTwoMotionsHaveABlade) {
    const struct {
        int32_t nMotion;
        float fMultiplier;
    } kCases[] = {{0, 0.0f},  {1, 1.0f},   {3, 1.0f},   {4, 0.0f},   {13, 1.0f},  {31, 1.0f}, {32, 1.0f},
                  {33, 1.3f}, {34, 0.0f},  {41, 1.0f},  {42, 0.0f},  {51, 1.0f},  {61, 1.0f}, {63, 1.0f},
                  {64, 0.0f}, {100, 0.0f}, {101, 1.0f}, {105, 1.0f}, {106, 0.0f}, {-1, 0.0f}};
    int nWithBlade = 0;
    for (int32_t m = -5; m < 300; ++m) {
        nWithBlade += KXEffectSWSwing::BladeMultiplier(m) != 0.0f ? 1 : 0;
    }
    EXPECT_EQ(nWithBlade, 22);
    for (const auto& c : kCases) {
        EXPECT_FLOAT_EQ(KXEffectSWSwing::BladeMultiplier(c.nMotion), c.fMultiplier) << c.nMotion;
    }
}

// One row changes the motion or the tint. The motion acts only on the length, through its
// multiplier, and the tint only on the colours.
struct RibbonCase {
    const char* szName;
    int32_t nMotion;
    uint32_t dwTrailColor;
    float fLength; // from the hand to the blade vertex
    uint32_t dwNewestColor;
};

class SwingRibbon : public SwingTest, public testing::WithParamInterface<RibbonCase> {};

TEST_P(SwingRibbon, SixteenSlerpedPairsFanOutFromTheHand) {
    const RibbonCase& c = GetParam();
    // Both values must be in place before SwingTo, because the ribbon is built inside that update.
    m_pTrail->m_nMotion = c.nMotion;
    m_pTrail->m_dwTrailColor = c.dwTrailColor;
    SwingTo(500); // t = 500, key 5
    // ASSERT stops the test if the ribbon is not shown, since the vertex checks below would then
    // say little.
    ASSERT_EQ(m_pTrail->m_bTrailActive, 1);
    for (int i = 0; i < 16; ++i) {
        // Keys about one axis slerp to the linear angle: 0.1 per 100 of normalized time.
        const float a = 0.001f * (250.0f + 8.0f * float(i));
        // The samples lag behind the current time: at 500 they cover 250 to 370 in steps of 8, so
        // the blade angles run from 0.25 to 0.37 radians.
        const std::string strAt = "pair " + std::to_string(i);
        ExpectNear(Vertex(2 * i), Vector3{1.0f, 2.0f, 3.0f}, strAt + " hand");
        // The blade points along +z before it is turned, so a rotation about y gives the sine on x
        // and the cosine on z, and the height stays 2. For pair 0 with length 2 this is about
        // (1.495, 2, 4.938).
        ExpectNear(Vertex(2 * i + 1), Vector3{1.0f + c.fLength * std::sin(a), 2.0f, 3.0f + c.fLength * std::cos(a)},
                   strAt + " blade");
        const float x = std::min(float(2 * i) / 30.0f, 1.0f);
        // u falls from 1 at the oldest pair to 0 at the newest; pair 5 has 1 - 10 / 30, about
        // 0.667.
        EXPECT_NEAR(m_pTrail->m_aVertices[2 * i].m_fU, 1.0f - x, 1e-6f);
        EXPECT_FLOAT_EQ(m_pTrail->m_aVertices[2 * i].m_fV, 1.0f);
        EXPECT_FLOAT_EQ(m_pTrail->m_aVertices[2 * i + 1].m_fV, 0.2f);
    }
    EXPECT_EQ(m_pTrail->m_aVertices[0].m_dwColor, 0u) << "the oldest pair is black";
    // The newest pair is grey 180 (0xB4), scaled by the tint for each channel. For 0x00FF8040 that
    // is 180 x 128 / 255 = 90 (0x5A) for green and 180 x 64 / 255 = 45 (0x2D) for blue. A tint of
    // 0 means plain grey, not black.
    EXPECT_EQ(m_pTrail->m_aVertices[31].m_dwColor, c.dwNewestColor);
}

INSTANTIATE_TEST_SUITE_P(Table, SwingRibbon,
                         testing::Values(RibbonCase{"Grey", 1, 0, kBlade, 0x00B4B4B4},
                                         RibbonCase{"Tinted", 1, 0x00FF8040, kBlade, 0x00B45A2D},
                                         RibbonCase{"Motion33IsLonger", 33, 0, 1.3f * kBlade, 0x00B4B4B4},
                                         // a motion without a blade: every vertex sits at the hand
                                         RibbonCase{"NoWidth", 5, 0, 0.0f, 0x00B4B4B4}),
                         [](const testing::TestParamInfo<RibbonCase>& rInfo) {
                             return std::string(rInfo.param.szName);
                         });

TEST_F(SwingTest, TheRootMatrixOfTheKeyTurnsTheRibbon) {
    // The hand stays at (1, 2, 3), so the root may turn the blade's direction but must not swing
    // the ribbon about the world origin.
    D3DXMatrixRotationY(&m_pTrail->m_matRoot, 0.5f);
    SwingTo(500);
    const float a = 0.25f + 0.5f; // the first sample's angle, then the root's
    ExpectNear(Vertex(1), Vector3{1.0f + kBlade * std::sin(a), 2.0f, 3.0f + kBlade * std::cos(a)}, "blade 0");
    // The update stores the current root matrix under the key of the moment, 500 / 100 = 5.
    EXPECT_FLOAT_EQ(m_pTrail->m_aRootMatrix[5]._11, m_pTrail->m_matRoot._11);
}

// Two clocks are at work. The ribbon follows normalized time, so 800 ms counts as 400 and builds
// it, and 1000 ms counts as 500 and shows it. The end of the swing follows real time: it is over
// at 1501 ms although normalized time is only 750.
TEST_F(SwingTest, AFrameTimeOf60HalvesTheNormalizedTime) {
    m_model.m_nFrameTime = 60;
    const struct {
        uint32_t uElapsed;
        bool bRebuilt; // the blade vertex left the origin
        int32_t bActive;
        bool bSwinging;
    } kSteps[] = {{799, false, 0, true},
                  {800, true, 0, true},
                  {1000, true, 1, true},
                  {1500, true, 1, true},
                  {1501, true, 1, false}};
    // The steps share one swing, so they have to stay in rising order; once the ribbon is built,
    // its vertices remain for the later rows.
    for (const auto& s : kSteps) {
        SwingTo(s.uElapsed);
        EXPECT_EQ(Vertex(1) != Vector3{}, s.bRebuilt) << s.uElapsed;
        EXPECT_EQ(m_pTrail->m_bTrailActive, s.bActive) << s.uElapsed;
        EXPECT_EQ(m_pTrail->m_nSwingStart != 0, s.bSwinging) << s.uElapsed;
    }
}

// The window includes both ends: key 5 at 500 ms and key 14 at 1400 ms are shown, keys 4 and 15
// are not. Being hidden is not enough to reset the tables, which takes a key further past the end.
TEST_F(SwingTest, TheTrailShowsFromKeyFiveToTheLastKeyMinusSixAndResetsItsTables) {
    const struct {
        uint32_t uElapsed;
        int32_t bActive;
        bool bReset;
    } kSteps[] = {{400, 0, false}, {500, 1, false}, {1400, 1, false}, {1500, 0, false}};
    for (const auto& s : kSteps) {
        SwingTo(s.uElapsed);
        EXPECT_EQ(m_pTrail->m_bTrailActive, s.bActive) << s.uElapsed;
    }
    // Key 16 is past the last key plus one (20 - 6 + 1): the tables go back to the identity.
    m_pTrail->m_nKeyCount = 10;
    // With 10 keys the limit is 10 - 6 + 1 = 5, and 1500 ms is key 15. The swing itself is still
    // running, because it ends only after 1500 ms.
    SwingTo(1500);
    // SetUp gave key 3 a turn of 0.3 radians, whose _13 is about -0.296, so a 0 here can only come
    // from the reset.
    EXPECT_FLOAT_EQ(m_pTrail->m_aKeyMatrix[3]._13, 0.0f);
    EXPECT_FLOAT_EQ(m_pTrail->m_aRootMatrix[15]._11, 1.0f);
}

// The expected colours follow the grade's place in its group of sixteen: 80 and 128 are at place 0
// and give black, while 95, 111 and 143 are at place 15 and give the full colour. The rows with an
// aura mode also start the bolt a blade length behind the hand.
struct GradeCase {
    uint8_t nGrade;
    uint8_t nAuraMode;
    bool bSpark;
    uint32_t dwColor;
    float fStartLength;
};

class SwingGrades : public SwingTest, public testing::WithParamInterface<GradeCase> {};

TEST_P(SwingGrades, GradesEightyTo143MakeSparksAlongTheBlade) {
    const GradeCase& c = GetParam();
    m_pTrail->m_nGrade = c.nGrade;
    m_pTrail->m_nAuraMode = c.nAuraMode;
    SwingTo(500);
    // This second update is only 50 ms after the first, so the spark count stays at one.
    SwingTo(550); // within 100 ms of the last: no second spark
    const std::vector<KXEffectSpark2*> v = EffectsOf<KXEffectSpark2>();
    ASSERT_EQ(v.size(), c.bSpark ? 1u : 0u);
    if (!c.bSpark) {
        return;
    }
    const KXEffectSpark2* s = v[0];
    // The bolt is linked to the model's owner and to the trail's bone, so it can follow the weapon
    // after it has been made.
    EXPECT_EQ(s->m_pLink, &m_human);
    EXPECT_EQ(s->m_nBone, 19);
    EXPECT_EQ(s->m_dwBeamColor, c.dwColor);
    EXPECT_FLOAT_EQ(s->m_fJitter, 0.13f);
    EXPECT_FLOAT_EQ(s->m_fWidth, 0.3f);
    // The start length is stored as a negative z. With an aura and a blade of 2, the bolt runs
    // from -2 to 2, and without an aura from 0 to 2.
    EXPECT_FLOAT_EQ(s->m_vBoneStart.z, -c.fStartLength);
    EXPECT_FLOAT_EQ(s->m_vBoneEnd.z, kBlade);
    // The time is that of the first spark; the suppressed one at 10550 must not push it forward,
    // or frequent updates would hold sparks back for good.
    EXPECT_EQ(m_pTrail->m_nLastSpark, 10500u);
}

INSTANTIATE_TEST_SUITE_P(Table, SwingGrades,
                         testing::Values(GradeCase{79, 0, false, 0, 0}, GradeCase{80, 0, true, 0, 0},
                                         GradeCase{95, 0, true, 0x002A2AE1, 0},
                                         GradeCase{111, 2, true, 0x0000A0A0, kBlade},
                                         // strength 0 makes a black spark
                                         GradeCase{128, 0, true, 0, 0}, GradeCase{143, 4, true, 0x00E10E0E, kBlade},
                                         GradeCase{144, 0, false, 0, 0}));

TEST_F(SwingTest, NoSparksUnderReducedEffects) {
    // Grade 100 lies inside the range of 80 to 143, so the reduced effects alone explain the
    // missing spark.
    m_pTrail->m_nGrade = 100;
    g_bReducedEffects = 1;
    SwingTo(500);
    EXPECT_TRUE(EffectsOf<KXEffectSpark2>().empty());
    EXPECT_EQ(m_pTrail->m_bTrailActive, 1) << "the ribbon still runs";
}

TEST_F(SwingTest, APausedTrailRunsItsEmittersButNeitherRibbonNorSparksNorItsEnd) {
    m_pTrail->m_bPaused = 1;
    m_pTrail->m_nGrade = 100;
    m_pTrail->m_bTipGlow = 1;
    SwingTo(500);
    // An unpaused swing would have ended long before 5000 ms, and the swing start checked below
    // has to survive that.
    SwingTo(5000);
    EXPECT_EQ(m_pTrail->m_bTrailActive, 0);
    EXPECT_EQ(Vertex(1), Vector3{});
    EXPECT_TRUE(EffectsOf<KXEffectSpark2>().empty());
    EXPECT_EQ(m_pTrail->m_nSwingStart, 10000u) << "never ended by time";
    // Two updates make two billboards. SwingTo updates only the trail and runs no full frame, so
    // the first one is not cleaned up in between.
    EXPECT_EQ(Billboards().size(), 2u) << "the tip glow every frame";
}

TEST_F(SwingTest, ASwingEndsAfter1500msAndClearsGlowModeFourAndTheAura) {
    m_pTrail->m_nGlowMode = 4;
    m_pTrail->m_nAuraMode = 3;
    SwingTo(1501);
    EXPECT_EQ(m_pTrail->m_nSwingStart, 0u);
    EXPECT_EQ(m_pTrail->m_nGlowMode, 0);
    EXPECT_EQ(m_pTrail->m_nAuraMode, 0);
    m_pTrail->m_nGlowMode = 1;
    // The swing start is 0 after the end above, so this call begins a fresh swing at 10000.
    // Clearing the start by hand then gives an update with no swing running.
    SwingTo(0);
    m_pTrail->m_nSwingStart = 0;
    m_pTrail->FrameUpdate(0);
    EXPECT_EQ(m_pTrail->m_nGlowMode, 1) << "only mode 4 goes back to 0";
}

// The switch is a plain function pointer, which works because the lambdas in the table capture
// nothing.
struct EmitterCase {
    const char* szName;
    void (*pfnSwitch)(KXEffectSWSwing*);
    std::vector<std::pair<int32_t, uint32_t>> vBillboards; // texture, colour, in the order made
    float fHeight;                                         // of the last one
};

class SwingEmitters : public SwingTest, public testing::WithParamInterface<EmitterCase> {};

// No swing is started here, so the test also shows that the emitters run without one.
TEST_P(SwingEmitters, EachSwitchEmitsItsBillboards) {
    const EmitterCase& c = GetParam();
    // A constant random value fixes any scatter, so the positions and colours can be compared
    // exactly.
    g_vScriptedRand = {0};
    c.pfnSwitch(m_pTrail);
    // This is set for every row, though the sparkles are the ones named for it; the other rows
    // must give their result regardless.
    m_pTrail->m_fSparkleLength = 1.0f;
    SetClock(1000);
    EXPECT_EQ(m_pTrail->FrameUpdate(0), 1);
    std::vector<KXEffectBillBoard*> v = Billboards();
    // The scene returns the newest effect first, while the table lists them in the order made.
    std::reverse(v.begin(), v.end());
    // ASSERT is needed because the loop below uses the same index for both lists.
    ASSERT_EQ(v.size(), c.vBillboards.size());
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(v[i]->m_nTexture, c.vBillboards[i].first) << i;
        EXPECT_EQ(PackArgb(v[i]->m_nAlpha, v[i]->m_nRed, v[i]->m_nGreen, v[i]->m_nBlue), c.vBillboards[i].second) << i;
        EXPECT_EQ(v[i]->m_nBlendMode, 1);
    }
    EXPECT_NEAR(v.back()->m_vPosition.y, c.fHeight, 1e-5f);
    // Under reduced effects nothing is emitted (the hand glow excepted, which is already there).
    g_bReducedEffects = 1;
    SetClock(5000);
    m_pTrail->FrameUpdate(0);
    // An unchanged count means that nothing new was added. The billboards from the first update
    // are still in the scene, because only the trail is updated here.
    EXPECT_EQ(Billboards().size(), c.vBillboards.size());
}

// A row turns on one switch and lists all that one update makes. For the hand glow this is the
// lasting glow with texture 0, then a mote with texture 56, and the height belongs to the mote.
INSTANTIATE_TEST_SUITE_P(
    Table, SwingEmitters,
    testing::Values(
        EmitterCase{
            "GlowModeOneSmokesAtTheHand", [](KXEffectSWSwing* p) { p->m_nGlowMode = 1; }, {{11, 0xFF111105}}, 2.0f},
        EmitterCase{
            "GlowModeFourLightsTheTip", [](KXEffectSWSwing* p) { p->m_nGlowMode = 4; }, {{11, 0xFF0055FF}}, 2.2f},
        EmitterCase{"TipGlow", [](KXEffectSWSwing* p) { p->m_bTipGlow = 1; }, {{11, 0xFF0055FF}}, 2.2f},
        EmitterCase{"Embers", [](KXEffectSWSwing* p) { p->m_bEmbers = 1; }, {{56, 0xFF550000}, {60, 0xFF553333}}, 2.2f},
        EmitterCase{"Sparkles",
                    [](KXEffectSWSwing* p) { p->m_bSparkle = 1; },
                    {{56, 0xFF333355}, {56, 0xFF333355}, {56, 0xFF333355}},
                    2.0f},
        EmitterCase{
            "Flares", [](KXEffectSWSwing* p) { p->m_bFlare = 1; }, {{101, 0xFF5500FF}, {101, 0xFFFFFFFF}}, 2.2f},
        EmitterCase{
            "HandGlow", [](KXEffectSWSwing* p) { p->m_bHandGlow = 1; }, {{0, 0xFF55AAFF}, {56, 0xFF55AAFF}}, 2.2f},
        EmitterCase{"FallingMotes", [](KXEffectSWSwing* p) { p->m_bMotes = 1; }, {{0, 0xFFFFFF55}}, 2.0f}),
    [](const testing::TestParamInfo<EmitterCase>& rInfo) { return std::string(rInfo.param.szName); });

// The glow is a single billboard that the trail holds on to, unlike the emitted ones. It is made
// when the switch is on and the slot is empty, kept over later updates, and ended when the switch
// goes off.
TEST_F(SwingTest, TheHandGlowComesAndGoesEvenUnderReducedEffects) {
    g_bReducedEffects = 1;
    m_pTrail->m_bHandGlow = 1;
    m_pTrail->FrameUpdate(0);
    KXEffectBillBoard* pGlow = m_pTrail->m_pHandGlow.Get();
    ASSERT_NE(pGlow, nullptr);
    // The glow is given a lifetime of 0 and stays until the trail ends it.
    EXPECT_EQ(pGlow->m_nLifeTime, 0);
    EXPECT_EQ(pGlow->m_nColorMode, 0);
    EXPECT_EQ(Billboards().size(), 1u) << "no rising mote";
    m_pTrail->FrameUpdate(0);
    EXPECT_EQ(m_pTrail->m_pHandGlow.Get(), pGlow) << "one glow, where it was made";
    m_pTrail->m_bHandGlow = 0;
    m_pTrail->FrameUpdate(0);
    EXPECT_EQ(m_pTrail->m_pHandGlow.Get(), nullptr);
    // The billboard is only marked dead, and no dead nodes are deleted here, so the old pointer
    // can still be read.
    EXPECT_TRUE(pGlow->IsDead());
}

TEST_F(SwingTest, ATrailThatGoesEndsItsHandGlow) {
    m_pTrail->m_bHandGlow = 1;
    m_pTrail->FrameUpdate(0);
    KXEffectBillBoard* pGlow = m_pTrail->m_pHandGlow.Get();
    ASSERT_NE(pGlow, nullptr);
    // The trail is deleted directly to test its destructor, which has to clear the model's slot
    // and end the glow. Without the first the model would keep a dangling pointer, and without the
    // second the glow would stay in the scene for good.
    delete m_pTrail;
    m_pTrail = nullptr;
    EXPECT_EQ(m_model.m_apTrails[0], nullptr);
    EXPECT_TRUE(pGlow->IsDead());
}

TEST_F(SwingTest, AnOwnerOutOfViewStopsEverything) {
    m_human.m_bInView = 0;
    // With the tip glow and an aura switched on, both the update and the draw would have something
    // to show if the view check let them through.
    m_pTrail->m_bTipGlow = 1;
    m_pTrail->m_nAuraMode = 3;
    EXPECT_EQ(m_pTrail->FrameUpdate(0), 0);
    SwingTo(500);
    EXPECT_EQ(m_pTrail->m_bTrailActive, 0);
    EXPECT_TRUE(Billboards().empty());
    ClearDraws();
    EXPECT_EQ(m_pTrail->Draw(), 0);
    EXPECT_TRUE(Draws().empty());
    // A model with no owner is treated like an owner out of view: the update returns 0.
    m_model.m_pOwnerObject = nullptr;
    EXPECT_EQ(m_pTrail->FrameUpdate(0), 0);
}

TEST_F(SwingTest, TheRibbonDrawsAsOneStripOf30Triangles) {
    // The override is set before drawing, and the check further down asks only that some texture
    // is bound at stage 0.
    m_pTrail->m_nTextureOverride = 120;
    SwingTo(500);
    ClearDraws();
    ASSERT_EQ(m_pTrail->Draw(), 1);
    ASSERT_EQ(Draws().size(), 1u);
    const NullDrawRecord& d = Draws()[0];
    EXPECT_EQ(d.call.eType, D3DPT_TRIANGLESTRIP);
    // Sixteen pairs are 32 vertices, and a strip of n vertices makes n - 2 triangles.
    EXPECT_EQ(d.call.uPrimitiveCount, 30u);
    // 322 is position (2) plus diffuse colour (64) plus one texture coordinate set (256).
    EXPECT_EQ(d.dwFVF, 322u);
    EXPECT_EQ(d.aRender[D3DRS_DESTBLEND], DWORD(D3DBLEND_ONE));
    EXPECT_EQ(d.aRender[D3DRS_CULLMODE], DWORD(D3DCULL_NONE));
    EXPECT_EQ(d.aStage[0][D3DTSS_ALPHAOP], DWORD(D3DTOP_SELECTARG1));
    EXPECT_NE(d.aTexture[0], 0u);
    // The vertices already contain the hand's position, so a world translation would apply it
    // twice.
    EXPECT_FLOAT_EQ(d.matWorld._41, 0.0f) << "the ribbon is in world coordinates";
    // Draw has to put back normal blending and culling, or whatever is drawn next would inherit
    // the ribbon's additive, two-sided state.
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_DESTBLEND], int32_t(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_CULLMODE], int32_t(D3DCULL_CCW));
}

struct RingCase {
    uint8_t nMode;
    // rows of the ring-0 world matrix's upper 3 x 3 (spin and the mode-4 turn are 0 at this clock)
    float m[9];
};

class SwingRings : public SwingTest, public testing::WithParamInterface<RingCase> {};

TEST_P(SwingRings, RingMatricesByAuraMode) {
    const RingCase& c = GetParam();
    m_pTrail->m_nAuraMode = c.nMode;
    // The swing is 1500 ms old at the clock set below. Draw is called without an update, so no
    // ribbon is active and the three recorded draws are the rings.
    m_pTrail->m_nSwingStart = 62800 - 1500;
    SetClock(62800); // a multiple of 6280: no spin
    ClearDraws();
    ASSERT_EQ(m_pTrail->Draw(), 1);
    ASSERT_EQ(Draws().size(), 3u) << Log();
    const D3DMATRIX& w = Draws()[0].matWorld;
    // The upper 3 x 3 holds scale and turn together; the translation is checked separately below
    // and must be the hand's position.
    const float aGot[9] = {w._11, w._12, w._13, w._21, w._22, w._23, w._31, w._32, w._33};
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(aGot[i], c.m[i], 1e-5f) << "entry " << i;
    }
    EXPECT_FLOAT_EQ(w._41, 1.0f);
    EXPECT_FLOAT_EQ(w._42, 2.0f);
    EXPECT_FLOAT_EQ(w._43, 3.0f);
    // Ring colours fade: half-way through 3000 ms (5000 in mode 2), no alpha.
    const float fFade = c.nMode == 2 ? 0.7f : 0.5f;
    // The fade is 1 - 1500 / 3000 = 0.5, or 1 - 1500 / 5000 = 0.7 in mode 2, and the products are
    // cut to whole numbers: red 51 becomes 25 or 35.
    EXPECT_EQ(FirstColor(Mesh(10)), PackArgb(0, int32_t(51 * fFade), int32_t(34 * fFade), int32_t(68 * fFade)));
    EXPECT_EQ(FirstColor(Mesh(20)), PackArgb(0, 0, int32_t(51 * fFade), int32_t(136 * fFade)));
    EXPECT_EQ(Mesh(20)->m_aTextureIndex[0], 201);
    // Mesh 19 still has the sample picture, so the texture change on mesh 20 did not spread to it.
    EXPECT_EQ(Mesh(19)->m_aTextureIndex[0], sampledata::kSampleMeshPicture);
}

// Modes 2, 3 and 5 are a scale followed by the turn of 3 pi / 2, where the sine is -1 and the
// cosine 0. That moves the x scale to _13 and the negated z scale to _31, so mode 3 with (0.2,
// 0.2, 17) gives 0.2 and -17. Modes 4 and 7 have no turn here and show their scale on the
// diagonal.
INSTANTIATE_TEST_SUITE_P(Table, SwingRings,
                         testing::Values(
                             // mode 2: (0.08, 0.08, 2.8) then a turn of 3 pi / 2 about y
                             RingCase{2, {0, 0, 0.08f, 0, 0.08f, 0, -2.8f, 0, 0}},
                             RingCase{3, {0, 0, 0.2f, 0, 0.2f, 0, -17.0f, 0, 0}},
                             RingCase{4, {0.2f, 0, 0, 0, 0.2f, 0, 0, 0, 3.0f}},
                             RingCase{5, {0, 0, 0.2f, 0, 0.2f, 0, -0.5f, 0, 0}},
                             RingCase{7, {0.08f, 0, 0, 0, 0.08f, 0, 0, 0, 3.0f}}));

// The two conditions are tested apart: first no aura with full effects, then an aura with reduced
// effects. The draw list is cleared once, so the second check covers both draws.
TEST_F(SwingTest, NoRingsUnderReducedEffectsOrWithoutAnAura) {
    m_pTrail->m_nSwingStart = 62800 - 1500;
    SetClock(62800);
    m_pTrail->m_nAuraMode = 0;
    ClearDraws();
    m_pTrail->Draw();
    EXPECT_TRUE(Draws().empty());
    m_pTrail->m_nAuraMode = 3;
    g_bReducedEffects = 1;
    m_pTrail->Draw();
    EXPECT_TRUE(Draws().empty());
    // Nothing at all without a swing or an aura.
    m_pTrail->m_nSwingStart = 0;
    m_pTrail->m_nAuraMode = 0;
    // Draw returns 1 although nothing is drawn; 0 is what it returned for an owner out of view.
    EXPECT_EQ(m_pTrail->Draw(), 1);
}

} // namespace
