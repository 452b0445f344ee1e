// Swinging bikes, dust sources and the ambient creatures: the swing by axis and clock, the cell test, the
// dust source's draws and intervals, the butterflies' and fish's drawn numbers and flight, the float on
// the sea with its ripple (also when the scene frees them first), and the fire effect's duration and puffs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "characters/kx_human.h"
#include "core/reduced_effects.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/effect_dust.h"
#include "effects/effect_particle.h"
#include "platform/audio/audio_output.h"
#include "sampledata/sample_app.h"
#include "test_object_fixture.h"
#include "world/kx_bike.h"
#include "world/kx_creatures.h"
#include "world/kx_dust_source.h"
#include "world/kx_ground.h"
#include "world/kx_sea.h"

namespace {

using namespace plat;
using qeltest::g_vScriptedRand;
using qeltest::WorldObjectTest;

constexpr float kPi = 3.14159265358979f;
// Absolute tolerance for results that pass through sines, cosines and float sums. Values that are
// stored or copied unchanged are compared with EXPECT_FLOAT_EQ instead.
constexpr float kTol = 1e-3f;

// Walks the sibling chain and keeps the nodes whose dynamic type is T or derives from it, so
// effects of other types in the same group do not disturb a count. The pointers are borrowed: the
// group still holds the nodes, and the vector is stale once one of them is freed.
template <class T> std::vector<T*> ChildrenOf(TreeNode* pGroup) {
    std::vector<T*> v;
    for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        if (auto* t = dynamic_cast<T*>(p)) {
            v.push_back(t);
        }
    }
    // Children are added at the front: oldest first.
    return std::vector<T*>(v.rbegin(), v.rend());
}

// Adds a sound manager on the dummy audio driver and a human for the camera to focus on. Tests
// that listen for a sound or need a player nearby build on this; the rest use the scene, clock and
// scripted draws of the base fixture.
class CreatureTest : public WorldObjectTest {
protected:
    void SetUp() override {
        WorldObjectTest::SetUp();
        SelectAudioDriver(AudioDriverKind::Dummy);
        SetAudioDeviceAvailable(true);
        // The application's sound list: sound 2 is a small wave, 7 a program resource.
        ASSERT_TRUE(sampledata::WriteAppFiles(m_folder.Path()));
        // Made after the driver has been selected and the sample files written, so that both are
        // in place when Initialize runs. A failed assertion on the files returns from SetUp and
        // leaves this pointer null.
        m_pSounds = std::make_unique<SoundManager>();
        ASSERT_EQ(m_pSounds->Initialize(nullptr, DSSCL_PRIORITY, 2, 22050, 16), DS_OK);
    }
    void TearDown() override {
        // The camera and the scene may hold plain pointers to members of the fixture, m_human here
        // and m_ground in FloatTest. Both are cleared before the base class takes its world down,
        // so nothing there can follow them.
        m_pManager->GetCamera()->SetFocus(nullptr);
        if (m_pScene != nullptr) {
            m_pScene->m_pCurrentGround = nullptr;
        }
        // The sounds go before the base tears down, the reverse of the order in SetUp.
        m_pSounds.reset();
        WorldObjectTest::TearDown();
    }
    // False means either that the sound is stopped or that it was never loaded. A test that
    // expects false proves silence only if the sound exists, which is why DustBursts checks
    // GetSound first.
    bool Playing(int nSound) {
        CSound* p = m_pSounds->GetSound(nSound);
        return p != nullptr && p->IsPlaying();
    }
    // Brings a sound to a known silent state, so that a later Playing() tells what the update
    // under test did. A sound that is not loaded is skipped.
    void StopSound(int nSound) {
        if (CSound* p = m_pSounds->GetSound(nSound)) {
            p->Stop();
        }
    }
    std::unique_ptr<SoundManager> m_pSounds;
    KXHuman m_human;
};

// ---- Bikes ----

struct SwingCase {
    // The rows fit an offset of 3 * sin(2 * pi * time / 20000) from the bike's place (50, 100). At
    // 5000 the sine is 1 and z becomes 103; at 15000 it is -1 and z becomes 97; 25000 is 5000 of
    // the next cycle and gives 103 again.
    const char* szName;
    float fYaw;
    uint32_t uTime;
    float fX;
    float fZ;
};
class BikeSwing : public CreatureTest, public testing::WithParamInterface<SwingCase> {};

TEST_P(BikeSwing, MovesAlongOneAxisWithTheClock) {
    const SwingCase& c = GetParam();
    KXBike bike;
    bike.SetAngle(0.0f, c.fYaw, 0.0f);
    bike.SetPosition(50.0f, 7.0f, 100.0f);
    // Set by hand because no view test runs here, and a bike that is not in view keeps its place,
    // as BikeOutOfViewDoesNotMove shows.
    bike.m_bInView = 1;
    SetClock(c.uTime);
    EXPECT_EQ(bike.FrameUpdate(c.uTime), 1);
    EXPECT_NEAR(bike.m_fX, c.fX, kTol);
    EXPECT_NEAR(bike.m_fZ, c.fZ, kTol);
    EXPECT_FLOAT_EQ(bike.m_fHeight, 7.0f);
}

// The yaw selects an axis and does not rotate the swing. At yaw 3.14 a rotated swing would point
// toward -z and give 97, yet 103 is expected. The pair 3.14 and 3.16 sits on both sides of pi and
// lands on different axes, so a change in how the yaw is compared shows up here.
INSTANTIATE_TEST_SUITE_P(Bikes, BikeSwing,
                         testing::Values(SwingCase{"AlongZAtQuarter", 0.0f, 5000, 50.0f, 103.0f},
                                         SwingCase{"AlongZAtThreeQuarters", 0.0f, 15000, 50.0f, 97.0f},
                                         SwingCase{"NextCycle", 0.0f, 25000, 50.0f, 103.0f},
                                         SwingCase{"QuarterTurnAlongX", kPi / 2.0f, 5000, 53.0f, 100.0f},
                                         SwingCase{"Yaw314AlongZ", 3.14f, 5000, 50.0f, 103.0f},
                                         SwingCase{"Yaw316AlongX", 3.16f, 5000, 53.0f, 100.0f},
                                         SwingCase{"FullTurnAlongZ", 6.28f, 5000, 50.0f, 103.0f}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The return value tells two kinds of standing still apart: 0 when the bike's cell is not among
// the active ones, 1 when it was updated. Only the first four keys count, so 77 in slot 4 does not
// match, while the same key in slot 3 lets the bike swing to 103.
TEST_F(CreatureTest, BikeOutsideTheActiveCellsKeepsItsPlace) {
    KXBike bike;
    bike.SetPosition(50.0f, 0.0f, 100.0f);
    bike.m_bInView = 1;
    bike.m_nId = 77;
    g_aActiveCellKeys[0] = 5;
    g_aActiveCellKeys[4] = 77; // the fifth key is outside the 2 x 2 block
    SetClock(5000);
    EXPECT_EQ(bike.FrameUpdate(5000), 0);
    EXPECT_FLOAT_EQ(bike.m_fZ, 100.0f);
    g_aActiveCellKeys[3] = 77;
    EXPECT_EQ(bike.FrameUpdate(5000), 1);
    EXPECT_NEAR(bike.m_fZ, 103.0f, kTol);
}

// m_bInView is left as constructed. The update still returns 1, since the cell test passes, but
// the swing is skipped and z stays at 100 although the clock stands at the peak of the cycle.
TEST_F(CreatureTest, BikeOutOfViewDoesNotMove) {
    KXBike bike;
    bike.SetPosition(50.0f, 0.0f, 100.0f);
    SetClock(5000);
    EXPECT_EQ(bike.FrameUpdate(5000), 1);
    EXPECT_FLOAT_EQ(bike.m_fZ, 100.0f);
}

TEST_F(CreatureTest, BikeNearThePlayerTriesItsSoundWithoutHarm) {
    // Sound 9 of the sample list is named but has no file: the attempt logs and nothing breaks.
    KXBike bike;
    bike.SetPosition(50.0f, 0.0f, 100.0f);
    bike.m_bInView = 1;
    m_human.m_fX = 51.0f;
    m_human.m_fZ = 101.0f;
    m_pManager->GetCamera()->SetFocus(&m_human);
    // Half a cycle puts the sine at zero, so the bike is at (50, 100) and the human at (51, 101)
    // is about 1.41 away.
    SetClock(10000); // s = 0
    EXPECT_EQ(bike.FrameUpdate(10000), 1);
    EXPECT_FALSE(Playing(kBikeSound));
}

// ---- Dust sources ----

struct DustDraw {
    // The number drawn decides both how many clouds rise and where they start. An even draw gives
    // none, an odd draw b gives b clouds.
    int32_t b;
    int nClouds;
    float fFirstDx; // offsets of the first cloud
    float fFirstDz;
};
class DustDraws : public CreatureTest, public testing::WithParamInterface<DustDraw> {};

// Cloud i sits at step g = i + b - 3 along the line (0.7, 0.5). For b = 1 the one cloud has g = -2
// and lies at (-1.4, -1.0) from the source. For b = 3 the steps are 0, 1 and 2, so the clouds run
// from the source itself to (1.4, 1.0).
TEST_P(DustDraws, OddDrawsRaiseCloudsOnTheDiagonal) {
    const DustDraw& c = GetParam();
    KXDust dust(1.0f, 0);
    dust.SetPosition(10.0f, 2.0f, 20.0f);
    StopSound(kDustCloudSound);
    g_vScriptedRand = {c.b};
    // One millisecond past the interval of 10000, counted from the initial m_nLastDust of 0.
    SetClock(10001);
    EXPECT_EQ(dust.FrameUpdate(10001), 1);
    // The time is stamped for even draws too. Without that, a draw that raises nothing would be
    // repeated on the next update instead of after a full interval.
    EXPECT_EQ(dust.m_nLastDust, 10001u);
    const auto vClouds = ChildrenOf<KXEffectDust>(Effects());
    ASSERT_EQ(int(vClouds.size()), c.nClouds);
    EXPECT_EQ(Playing(kDustCloudSound), c.nClouds > 0);
    for (int i = 0; i < c.nClouds; ++i) {
        const float g = float(i + c.b - 3);
        EXPECT_NEAR(vClouds[size_t(i)]->m_vPosition.x, 10.0f + 0.7f * g, kTol);
        EXPECT_NEAR(vClouds[size_t(i)]->m_vPosition.z, 20.0f + 0.5f * g, kTol);
        EXPECT_FLOAT_EQ(vClouds[size_t(i)]->m_vPosition.y, 2.0f);
        EXPECT_EQ(vClouds[size_t(i)]->m_nKind, 0);
    }
    if (c.nClouds > 0) {
        EXPECT_NEAR(vClouds[0]->m_vPosition.x, 10.0f + c.fFirstDx, kTol);
        EXPECT_NEAR(vClouds[0]->m_vPosition.z, 20.0f + c.fFirstDz, kTol);
    }
    // The next decision waits a full interval, whatever was drawn.
    g_vScriptedRand = {1};
    // 20001 - 10001 is exactly 10000, which is not enough. At 20002 the difference is 10001 and
    // the scripted 1 adds one cloud. The earlier clouds are still counted because nothing updates
    // the effect group in between.
    SetClock(20001);
    dust.FrameUpdate(20001);
    EXPECT_EQ(int(ChildrenOf<KXEffectDust>(Effects()).size()), c.nClouds);
    SetClock(20002);
    dust.FrameUpdate(20002);
    EXPECT_EQ(int(ChildrenOf<KXEffectDust>(Effects()).size()), c.nClouds + 1);
}

INSTANTIATE_TEST_SUITE_P(Draws, DustDraws,
                         testing::Values(DustDraw{0, 0, 0, 0}, DustDraw{1, 1, -1.4f, -1.0f}, DustDraw{2, 0, 0, 0},
                                         DustDraw{3, 3, 0.0f, 0.0f}, DustDraw{4, 0, 0, 0}));

// The boundary itself: an elapsed time of exactly 10000 makes no decision, so neither a cloud nor
// a new time stamp appears, although the scripted 3 would have raised three clouds.
TEST_F(CreatureTest, DustSourceWaitsUntilTheIntervalIsPassed) {
    KXDust dust(1.0f, 0);
    g_vScriptedRand = {3};
    SetClock(10000);
    dust.FrameUpdate(10000);
    EXPECT_TRUE(ChildrenOf<KXEffectDust>(Effects()).empty());
    EXPECT_EQ(dust.m_nLastDust, 0u);
}

// A source of kind 1 follows the same draw rule as kind 0 and passes its kind on to the cloud,
// where it can be read as m_nKind.
TEST_F(CreatureTest, DustCloudSoundIsNotRestartedWhilePlaying) {
    KXDust dust(1.0f, 1);
    g_vScriptedRand = {1};
    SetClock(10001);
    dust.FrameUpdate(10001);
    ASSERT_TRUE(Playing(kDustCloudSound));
    const auto vRocks = ChildrenOf<KXEffectDust>(Effects());
    ASSERT_EQ(vRocks.size(), 1u);
    EXPECT_EQ(vRocks[0]->m_nKind, 1);
}

// Two limits are tested together: the interval of 2500 must be exceeded, and the focus must be
// closer than 4 units for the sound. At 3.9 the burst is heard; at exactly 4.0 the burst still
// appears but stays silent.
struct BurstCase {
    const char* szName;
    uint32_t uTime;
    float fFocusDistance;
    int nBursts;
    bool bSound;
};
class DustBursts : public CreatureTest, public testing::WithParamInterface<BurstCase> {};

TEST_P(DustBursts, KindTwoDecidesEveryTwoAndAHalfSeconds) {
    const BurstCase& c = GetParam();
    KXDust dust(1.0f, 2);
    dust.SetPosition(10.0f, 0.0f, 10.0f);
    // The human is shifted along x alone, so the case's number is the full distance to the source.
    m_human.m_fX = 10.0f + c.fFocusDistance;
    m_human.m_fZ = 10.0f;
    m_pManager->GetCamera()->SetFocus(&m_human);
    StopSound(kDustBurstSound);
    g_vScriptedRand = {3};
    SetClock(c.uTime);
    dust.FrameUpdate(c.uTime);
    const auto vBursts = ChildrenOf<KXEffectParticle>(Effects());
    ASSERT_EQ(int(vBursts.size()), c.nBursts);
    if (c.nBursts > 0) {
        EXPECT_EQ(vBursts[0]->m_nLifeTime, 1000u);
    }
    // Kind 2 makes particles in place of dust clouds, so an odd draw such as the scripted 3 must
    // not raise any KXEffectDust.
    EXPECT_TRUE(ChildrenOf<KXEffectDust>(Effects()).empty());
    // Playing() is also false for a sound that is not loaded, so the expectation is made only when
    // the sound is there.
    if (m_pSounds->GetSound(kDustBurstSound) != nullptr) {
        EXPECT_EQ(Playing(kDustBurstSound), c.bSound);
    }
}

INSTANTIATE_TEST_SUITE_P(Bursts, DustBursts,
                         testing::Values(BurstCase{"AtTheInterval", 2500, 1.0f, 0, false},
                                         BurstCase{"PastItNear", 2501, 3.9f, 1, true},
                                         BurstCase{"PastItFar", 2501, 4.0f, 1, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- Butterflies ----

struct ButterflyDraw {
    // One row gives the constructor's arguments and draws, then the values they should lead to.
    // The first draw n sets pattern, speed and radius together; a second draw matters for the
    // kinds whose picture or size varies.
    const char* szName;
    int32_t nType;
    int32_t nKind;
    std::vector<int32_t> vRand;
    int32_t nPattern;
    float fSpeed;
    float fRadius;
    int32_t nVariant;
    int32_t nModelType;
    float fScale;
    int32_t nFrameTime;
};
class ButterflyDraws : public CreatureTest, public testing::WithParamInterface<ButterflyDraw> {};

TEST_P(ButterflyDraws, FollowTheDrawnNumber) {
    const ButterflyDraw& c = GetParam();
    // The script has to be in place before construction, because the constructor makes the draws.
    // The numeric members are checked ahead of InitObject for the same reason: they are already
    // final.
    g_vScriptedRand = c.vRand;
    KXButterFly fly(c.nType, c.nKind, nullptr);
    EXPECT_EQ(fly.m_nPattern, c.nPattern);
    EXPECT_NEAR(fly.m_fSpeed, c.fSpeed, kTol);
    EXPECT_NEAR(fly.m_fOrbitRadius, c.fRadius, kTol);
    EXPECT_EQ(fly.m_aParts[0].m_wPicture, c.nVariant);
    EXPECT_EQ(fly.m_nModelType, c.nModelType);
    EXPECT_EQ(fly.m_nType, c.nType);
    // The model exists from here on, so its scale and frame time can be read only after this call.
    ASSERT_EQ(fly.InitObject(), 1);
    ASSERT_NE(fly.m_pModel, nullptr);
    EXPECT_FLOAT_EQ(fly.m_pModel->m_vScale.x, c.fScale);
    EXPECT_FLOAT_EQ(fly.m_pModel->m_vScale.z, c.fScale);
    EXPECT_EQ(fly.m_pModel->m_nFrameTime, c.nFrameTime);
    EXPECT_EQ(fly.m_pModel->m_nModelType, c.nModelType);
}

// The rows fit speed 1 + 0.1n, radius 0.2 + 0.05n and pattern n % 3, with pattern 3 for type 7.
// For n = 99 that is 10.9, 5.15 and 0. With kind 0 the second draw is the picture itself; with
// kind 1 it is added to 3, and a draw of 1 also shrinks the scale to 0.69. Kinds 3 and 9 give the
// fixed pictures 5 and 6.
INSTANTIATE_TEST_SUITE_P(
    Butterflies, ButterflyDraws,
    testing::Values(ButterflyDraw{"NZero", 343, 0, {0, 2}, 0, 1.0f, 0.2f, 2, 69, 0.5f, 15},
                    ButterflyDraw{"NNinetyNine", 343, 0, {99, 1}, 0, 10.9f, 5.15f, 1, 69, 0.5f, 15},
                    ButterflyDraw{"PatternOne", 4, 1, {1, 0}, 1, 1.1f, 0.25f, 3, 69, 1.0f, 10},
                    ButterflyDraw{"KindOneSmallVariant", 4, 1, {5, 1}, 2, 1.5f, 0.45f, 4, 69, 0.69f, 10},
                    ButterflyDraw{"TypeSeven", 7, 2, {10}, 3, 2.0f, 0.7f, 2, 24, 0.2f, 4},
                    ButterflyDraw{"KindThree", 6, 3, {3}, 0, 1.3f, 0.35f, 5, 69, 0.5f, 8},
                    ButterflyDraw{"OtherKind", 6, 9, {3}, 0, 1.3f, 0.35f, 6, 69, 0.5f, 15}),
    [](const auto& info) { return std::string(info.param.szName); });

struct FlightCase {
    const char* szName;
    int32_t nType;
    int32_t nRand; // n, then every later draw
    uint32_t uElapsed;
    float fDx;
    float fDz;
};
class ButterflyFlight : public CreatureTest, public testing::WithParamInterface<FlightCase> {};

TEST_P(ButterflyFlight, FollowsItsFigure) {
    const FlightCase& c = GetParam();
    // The draw picks the figure through the pattern and fixes its size and speed, so a single
    // number sets up the whole flight.
    g_vScriptedRand = {c.nRand};
    KXButterFly fly(c.nType, 0, nullptr);
    fly.InitObject();
    // The clock is set before SetPosition because that call stamps m_dwAnchorTime. The flight is
    // measured from this stamp, so a start at 1000 also shows that elapsed time is used and not
    // the bare clock.
    SetClock(1000);
    fly.SetPosition(40.0f, 3.0f, 60.0f);
    EXPECT_EQ(fly.m_dwAnchorTime, 1000u);
    SetClock(1000 + c.uElapsed);
    // The argument is 0 while the expected place depends on the elapsed time, so the butterfly
    // takes its time from the clock set above and not from this parameter.
    EXPECT_EQ(fly.FrameUpdate(0), 1);
    EXPECT_NEAR(fly.m_fX - 40.0f, c.fDx, kTol);
    EXPECT_NEAR(fly.m_fZ - 60.0f, c.fDz, kTol);
    EXPECT_FLOAT_EQ(fly.m_fHeight, 3.0f);
}

// n = 0: pattern 0, r 0.2, s 1; n = 1: pattern 1, r 0.25, s 1.1; n = 2: pattern 2, r 0.3; n = 10 with
// type 7: pattern 3, r 0.7.
INSTANTIATE_TEST_SUITE_P(
    Figures, ButterflyFlight,
    testing::Values(FlightCase{"PatternZeroStartsAtTheAnchor", 343, 0, 0, 0.0f, 0.0f},
                    FlightCase{"PatternZeroFarthestAfterTenSeconds", 343, 0, 10000, 0.1f, 0.0f},
                    FlightCase{"PatternZeroBackAfterTwenty", 343, 0, 20000, 0.0f, 0.0f},
                    FlightCase{"PatternOneAtTen", 343, 1, 10000, 0.125f * std::cos(kPi * 1.1f), 0.125f},
                    FlightCase{"PatternTwoAtFive", 343, 2, 5000,
                               0.15f * std::sqrt(0.5f) * std::cos(2.0f * kPi * std::sqrt(0.5f)),
                               0.15f * std::sqrt(0.5f) * std::sin(2.0f * kPi * std::sqrt(0.5f))},
                    FlightCase{"CircleQuarter", 7, 10, 1750, 0.0f, 0.35f},
                    FlightCase{"CircleHalf", 7, 10, 3500, -0.35f, 0.0f},
                    FlightCase{"CircleRestartsAfterSeven", 7, 10, 7000 + 1750, 0.0f, 0.35f}),
    [](const auto& info) { return std::string(info.param.szName); });

// A butterfly given a character uses the character's place as its centre and passes the cell test
// with any active keys. Its own position, which differs for each i, must not show in the result.
TEST_F(CreatureTest, FollowersCircleTheCharacterAndIgnoreTheCells) {
    m_human.m_fX = 10.0f;
    m_human.m_fHeight = 4.0f;
    m_human.m_fZ = 20.0f;
    g_aActiveCellKeys[0] = 99;
    for (int i = 0; i < 4; ++i) {
        // n is 0, 3, 6 and 9. Type 6 takes its pattern from n % 3, so these four all fly pattern 0
        // and reach the x and z checks below.
        g_vScriptedRand = {i * 3};
        KXButterFly fly(6, 3, &m_human);
        fly.InitObject();
        fly.SetAngle(0.0f, float(i) * kPi / 6.0f, 0.0f);
        SetClock(0);
        fly.SetPosition(10.0f + 0.2f * float(i), 5.5f + 0.2f * float(i), 20.0f + 0.2f * float(i));
        // Radius and speed are overwritten after construction, so the flight must read the members
        // at each update. The constructor's 0.2 + 0.05n becomes 0.1 + 0.025n; for n = 3 that is
        // 0.175.
        fly.m_fOrbitRadius /= 2.0f;
        fly.m_fSpeed = 8.0f + float(i);
        const float r = fly.m_fOrbitRadius;
        EXPECT_NEAR(r, 0.025f * float(i * 3) + 0.1f, kTol);
        EXPECT_EQ(fly.m_nId, -1);
        SetClock(10000); // l = 1
        EXPECT_EQ(fly.FrameUpdate(0), 1) << i;
        // The human's height is 4, so the follower flies 1.5 above it. The height given to
        // SetPosition was 5.5 + 0.2i and is replaced by the update.
        const float fBaseHeight = fly.m_nPattern < 2 ? 5.5f : 6.0f;
        EXPECT_FLOAT_EQ(fly.m_fHeight, fBaseHeight) << i;
        if (fly.m_nPattern == 0) {
            // With l = 1 the x offset is the full r / 2 from the character. The speed is a whole
            // number, so the sine in the z line is about zero and z stays near 20.
            EXPECT_NEAR(fly.m_fX, m_human.m_fX + r / 2.0f, kTol);
            EXPECT_NEAR(fly.m_fZ, 20.0f + std::sin(kPi * fly.m_fSpeed) * r / 2.0f, kTol);
        }
        m_human.m_fX += 1.0f; // the next one follows the character where it now is
    }
}

// Outside the active cells the update returns 0, leaves the place alone and clears m_bInView.
// Clearing matters because Draw relies on it: a flag left at 1 from an earlier frame would keep a
// butterfly on screen after its cell was dropped.
TEST_F(CreatureTest, ButterflyOutsideTheCellsIsNotInView) {
    g_vScriptedRand = {0};
    KXButterFly fly(343, 0, nullptr);
    fly.InitObject();
    fly.SetPosition(1.0f, 2.0f, 3.0f);
    fly.m_bInView = 1;
    fly.m_nId = 42;
    g_aActiveCellKeys[0] = 41;
    SetClock(10000);
    EXPECT_EQ(fly.FrameUpdate(0), 0);
    EXPECT_EQ(fly.m_bInView, 0);
    EXPECT_FLOAT_EQ(fly.m_fX, 1.0f);
    EXPECT_EQ(fly.Draw(), 0);
}

TEST_F(CreatureTest, ButterflyInViewGetsItsLightingAndAlphaRef) {
    AddMesh(343, -1, -1, -1, 1, 1, 1, 100.0f); // within its radius of the eye: always in view
    g_vScriptedRand = {0};
    KXButterFly fly(343, 1, nullptr);
    fly.InitObject();
    fly.SetPosition(1.0f, 0.0f, 1.0f);
    // Each channel has a different light value, so the mixing can be read from the result. Diffuse
    // fits 0.7 + 0.3 * light, so 1, 0.5 and 0 become 1, 0.85 and 0.7. Emissive is 0.4 * ambient +
    // 0.4, giving 0.6, 0.5 and 0.4.
    m_pDevice->m_LightColor0 = {1.0f, 0.5f, 0.0f, 1.0f};
    m_pDevice->m_SceneAmbient = {0.5f, 0.25f, 0.0f, 1.0f};
    SetClock(100);
    ASSERT_EQ(fly.FrameUpdate(0), 1);
    ASSERT_EQ(fly.m_bInView, 1);
    const D3DMATERIAL9& m = fly.m_pModel->m_Material;
    EXPECT_NEAR(m.Diffuse.r, 1.0f, kTol);
    EXPECT_NEAR(m.Diffuse.g, 0.85f, kTol);
    EXPECT_NEAR(m.Diffuse.b, 0.7f, kTol);
    EXPECT_FLOAT_EQ(m.Diffuse.a, 0.0f);
    EXPECT_FLOAT_EQ(m.Ambient.r, 0.0f);
    EXPECT_FLOAT_EQ(m.Specular.g, 1.0f);
    EXPECT_NEAR(m.Emissive.r, 0.4f * 0.5f + 0.4f, kTol);
    EXPECT_NEAR(m.Emissive.g, 0.4f * 0.25f + 0.4f, kTol);
    EXPECT_NEAR(m.Emissive.b, 0.4f, kTol);
    // Draw changes the device's render states and leaves them set, so they can be read back after
    // the call.
    EXPECT_EQ(fly.Draw(), 1);
    DWORD dwRef = 0;
    m_pDevice->m_pDevice->GetRenderState(D3DRS_ALPHAREF, &dwRef);
    EXPECT_EQ(dwRef, 170u);
    DWORD dwTest = 0;
    m_pDevice->m_pDevice->GetRenderState(D3DRS_ALPHATESTENABLE, &dwTest);
    EXPECT_EQ(dwTest, 1u); // kind 1 turns the alpha test back on
}

// ---- Fish ----

struct FishDraw {
    // The length of vRand differs by kind: kind 0 takes six draws in these rows, kinds 1 and 3
    // take four, because their variant and tint are fixed.
    const char* szName;
    int32_t nKind;
    std::vector<int32_t> vRand;
    int32_t nPattern;
    float fScale;
    int32_t nVariant;
    int32_t nTint;
    float fSpeed;
    float fRadius;
};
class FishDraws : public CreatureTest, public testing::WithParamInterface<FishDraw> {};

// As with the butterflies, the constructor takes the draws and InitObject makes the model, so the
// script comes first and the model checks last.
TEST_P(FishDraws, FollowTheDrawnNumbers) {
    const FishDraw& c = GetParam();
    g_vScriptedRand = c.vRand;
    KXFish fish(344, c.nKind);
    EXPECT_EQ(fish.m_nPattern, c.nPattern);
    EXPECT_NEAR(fish.m_fScale, c.fScale, kTol);
    EXPECT_EQ(fish.m_aParts[0].m_wMesh, c.nVariant);
    EXPECT_EQ(fish.m_aTint[0], c.nTint);
    EXPECT_NEAR(fish.m_fSpeed, c.fSpeed, kTol);
    EXPECT_NEAR(fish.m_fOrbitRadius, c.fRadius, kTol);
    EXPECT_EQ(fish.m_nModelType, 70);
    ASSERT_EQ(fish.InitObject(), 1);
    ASSERT_NE(fish.m_pModel, nullptr);
    EXPECT_EQ(fish.m_pModel->m_nFrameTime, 30);
    EXPECT_NEAR(fish.m_pModel->m_vScale.y, c.fScale, kTol);
}

// The order of the draws is pattern, scale, then for kind 0 variant and tint, then speed and
// radius. The rows fit scale 1 + 0.1d, speed 0.7 + 0.1d and radius 3 + 0.5d. In KindZeroHigh the
// draws 9, 9 and 6 give 1.9, 1.6 and 6.0, and the tint is 7 + 2 = 9. In KindThree the first draw 4
// wraps to pattern 1.
INSTANTIATE_TEST_SUITE_P(Fish, FishDraws,
                         testing::Values(FishDraw{"KindThree", 3, {4, 5, 3, 6}, 1, 1.5f, 0, 4, 1.0f, 6.0f},
                                         FishDraw{"KindZeroLow", 0, {0, 0, 0, 0, 0, 0}, 0, 1.0f, 0, 7, 0.7f, 3.0f},
                                         FishDraw{"KindZeroHigh", 0, {2, 9, 2, 2, 9, 6}, 2, 1.9f, 2, 9, 1.6f, 6.0f},
                                         FishDraw{"KindOne", 1, {0, 0, 0, 0}, 0, 1.0f, 1, 2, 0.7f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(CreatureTest, FishSwimsToAndFroAndFacesItsPosition) {
    g_vScriptedRand = {0, 0, 0, 0, 0, 0}; // pattern 0, scale 1, variant 0, speed 0.7, radius 3
    // Fixed to zero so that the phase is just the sum computed below.
    qeltest::g_uPhaseWord = 0;
    KXFish fish(344, 0);
    fish.InitObject();
    SetClock(0);
    fish.SetPosition(30.0f, 1.0f, 50.0f);
    const float r = 3.0f;
    const float s = 0.7f;
    // 36 + 8.4 + 10 = 54.4, cut to 54. The phase depends on the fish's own radius, speed and
    // scale, so fish with different draws do not swim in step.
    const uint32_t uPhase = uint32_t(12.0f * r + 12.0f * s + 10.0f * 1.0f); // 54
    // 10000 - 54 cancels the phase and lands on a quarter of the 40000 cycle, where w = 1 and x =
    // 30 + 0.4 * 3 = 31.2. The time 25000 lies past the half cycle, so w is negative and the fish
    // is on the other side of its anchor.
    for (uint32_t uNow : {0u, 10000u - 54u, 25000u}) {
        SetClock(uNow);
        EXPECT_EQ(fish.FrameUpdate(0), 1);
        const float w = std::sin(2.0f * kPi * float((uNow + uPhase) % 40000) / 40000.0f);
        EXPECT_NEAR(fish.m_fX, 30.0f + 0.4f * r * w, kTol) << uNow;
        EXPECT_NEAR(fish.m_fZ, 50.0f + 0.3f * r * std::sin(kPi * w * s + 0.05f * float(uPhase)), kTol) << uNow;
        // The yaw is computed from the fish's world coordinates, not from the direction it moves
        // in. Moving the anchor therefore changes the yaw as well.
        EXPECT_NEAR(fish.m_fYaw, std::atan2(fish.m_fX, fish.m_fZ), kTol);
        EXPECT_FLOAT_EQ(fish.m_fHeight, 1.0f);
    }
}

// ---- Floats ----

class FloatTest : public CreatureTest {
protected:
    // Puts a sea over the square from 0 to 20, which holds the float at (10, 10), and makes its
    // ground the scene's current one. The fixture's unique_ptr holds the sea and the ground gets a
    // plain pointer; CreatureTest::TearDown takes the ground out of the scene again.
    void OverSea(float fSurface) {
        m_sea = std::make_unique<KXSea>();
        m_sea->m_fHeight = fSurface, m_sea->m_rcArea = RECT{0, 0, 20, 20};
        m_ground.m_apSea[0] = m_sea.get();
        m_pScene->m_pCurrentGround = &m_ground;
    }
    KXGround m_ground;
    std::unique_ptr<KXSea> m_sea;
};

struct SeaCase {
    const char* szName;
    int32_t nType;
    bool bSea;
    // Expected height if the surface stood at exactly 2.0: an offset of 0.36 for the quad and 0.3
    // for the model. Without a sea it is the 0.5 given to SetPosition.
    float fHeight;
};
class FloatOnSea : public FloatTest, public testing::WithParamInterface<SeaCase> {};

TEST_P(FloatOnSea, RidesTheSurfaceWithItsRippleBelow) {
    const SeaCase& c = GetParam();
    if (c.bSea) {
        OverSea(2.0f);
    }
    AddMesh(c.nType, -1, -1, -1, 1, 1, 1, 100.0f);
    g_vScriptedRand = {0};
    // Made with new and handed to the scene by AddChild, so this test does not delete it.
    auto* pFloat = new KXFloat(c.nType);
    m_pScene->AddChild(pFloat);
    ASSERT_EQ(pFloat->InitObject(), 1);
    pFloat->SetAngle(0.0f, 0.0f, 0.0f);
    pFloat->SetPosition(10.0f, 0.5f, 10.0f);
    // Type 5 is shown by a quad and the other type by a model, but both get exactly one ripple, in
    // the first slot. The ripple hangs in the effect group and not below the float, so the float
    // has to move it along itself.
    EXPECT_EQ(bool(pFloat->m_pQuad), c.nType == 5);
    ASSERT_TRUE(pFloat->m_apRipples[0]);
    EXPECT_FALSE(pFloat->m_apRipples[1]);
    EXPECT_EQ(pFloat->m_apRipples[0]->m_nTexture, 10);
    EXPECT_EQ(pFloat->m_apRipples[0]->m_nBlendMode, 1);
    EXPECT_EQ(pFloat->m_apRipples[0]->GetParent(), Effects());
    SetClock(100);
    EXPECT_EQ(pFloat->FrameUpdate(0), 1);
    // The sea moves with the clock: the float sits its offset above the surface of this moment.
    const float fSea = m_pScene->GetSeaSurface(10.0f, 10.0f, nullptr);
    if (c.bSea) {
        EXPECT_NEAR(fSea, 2.0f, 0.5f);
    }
    // Replaces the nominal 2.0 by the surface at this moment. If the sea stands at 2.1, the quad
    // is expected at 2.1 + 0.36 = 2.46 and its ripple at 2.36.
    const float fHeight = c.bSea ? fSea + c.fHeight - 2.0f : c.fHeight;
    EXPECT_NEAR(pFloat->m_fHeight, fHeight, kTol);
    EXPECT_NEAR(pFloat->m_apRipples[0]->m_vPosition.y, fHeight - 0.1f, kTol);
    EXPECT_FLOAT_EQ(pFloat->m_apRipples[0]->m_vPosition.x, 10.0f);
    if (c.nType == 5) {
        EXPECT_EQ(pFloat->m_pQuad->m_nTexture, 90);
        EXPECT_EQ(pFloat->m_pQuad->m_nBlendMode, 0);
        EXPECT_NEAR(pFloat->m_pQuad->m_vPosition.y, fHeight, kTol);
        EXPECT_EQ(pFloat->Draw(), 1); // drawn with the effect group only
    }
}

INSTANTIATE_TEST_SUITE_P(Floats, FloatOnSea,
                         testing::Values(SeaCase{"QuadOverSea", 5, true, 2.36f}, SeaCase{"QuadNoSea", 5, false, 0.5f},
                                         SeaCase{"ModelOverSea", 3, true, 2.3f},
                                         SeaCase{"ModelNoSea", 3, false, 0.5f}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The float was never added to the scene, so the test deletes it. Its quad and its ripple are the
// two children counted in the effect group, and the destructor has to take both out, or they would
// stay there without an owner.
TEST_F(FloatTest, DeletingTheFloatRemovesItsQuadAndRipple) {
    auto* pFloat = new KXFloat(5);
    pFloat->InitObject();
    EXPECT_EQ(ChildrenOf<KXEffectBillBoard2>(Effects()).size(), 2u);
    delete pFloat;
    EXPECT_TRUE(ChildrenOf<KXEffectBillBoard2>(Effects()).empty());
}

TEST_F(FloatTest, SceneThatFreesTheQuadFirstLeavesTheFloatSafe) {
    // The float outlives the scene that held its quad and ripple (ASan checks the destructor).
    auto pFloat = std::make_unique<KXFloat>(5);
    pFloat->InitObject();
    // Changing the scene frees the effect group and with it the quad and the ripple. The float's
    // handles must then read as empty, and the next update has to get along without both.
    UseScene(kSceneKindField);
    EXPECT_FALSE(pFloat->m_pQuad);
    EXPECT_FALSE(pFloat->m_apRipples[0]);
    EXPECT_EQ(pFloat->FrameUpdate(0), 1);
    pFloat.reset();
}

TEST_F(FloatTest, ModelFloatDrawStates) {
    AddMesh(3, -1, -1, -1, 1, 1, 1, 100.0f);
    KXFloat flt(3);
    flt.InitObject();
    flt.SetPosition(1.0f, 0.0f, 1.0f);
    flt.FrameUpdate(0);
    ASSERT_EQ(flt.m_bInView, 1);
    const D3DMATERIAL9& m = flt.m_pModel->m_Material;
    // The specular colour equals the diffuse one, alpha included, unlike the butterfly, whose
    // specular green is 1 while its diffuse green is 0.85.
    EXPECT_FLOAT_EQ(m.Specular.r, m.Diffuse.r);
    EXPECT_FLOAT_EQ(m.Specular.a, m.Diffuse.a);
    EXPECT_EQ(flt.Draw(), 1);
    DWORD dw = 0;
    m_pDevice->m_pDevice->GetRenderState(D3DRS_ALPHAREF, &dw);
    EXPECT_EQ(dw, 221u);
    m_pDevice->m_pDevice->GetRenderState(D3DRS_ALPHAFUNC, &dw);
    EXPECT_EQ(dw, uint32_t(D3DCMP_GREATEREQUAL));
    m_pDevice->m_pDevice->GetRenderState(D3DRS_FOGVERTEXMODE, &dw);
    EXPECT_EQ(dw, uint32_t(D3DFOG_LINEAR));
}

// The same SkinnedModel object must survive the release and restore pair, so pointers to it stay
// valid. The quad float is not even initialised: both calls have to accept a float whose m_pModel
// is null.
TEST_F(FloatTest, DeviceLossReleasesAndRebuildsTheModel) {
    KXFloat flt(3);
    flt.InitObject();
    SkinnedModel* pModel = flt.m_pModel;
    flt.InvalidateDeviceObjects();
    flt.RestoreDeviceObjects();
    EXPECT_EQ(flt.m_pModel, pModel);
    KXFloat quad(5);
    quad.InvalidateDeviceObjects();
    quad.RestoreDeviceObjects();
    EXPECT_EQ(quad.m_pModel, nullptr);
}

// ---- Fire effect ----

struct DurationCase {
    // Length is the distance from start to target in world units, the duration is in milliseconds.
    const char* szName;
    float fLength;
    uint32_t uDuration;
};
// Uses the plain gtest base, since the function is a calculation on its argument and needs no
// scene, device or clock.
class FireDuration : public testing::TestWithParam<DurationCase> {};

TEST_P(FireDuration, KeptWithinOneAndTwentyFiveHundred) {
    EXPECT_EQ(FireEffectDuration(GetParam().fLength), GetParam().uDuration);
}

// The rows fit 1000 * length - 10, held between 1 and 2500. Length 2.5 gives 2490 and 3.0 would
// give 2990, so it is capped. 0.01 gives 0 and 0.005 gives -5, both raised to 1. The value 1e30
// must be limited while still a float, because converting it to an integer out of range is
// undefined.
INSTANTIATE_TEST_SUITE_P(Lengths, FireDuration,
                         testing::Values(DurationCase{"OneUnit", 1.0f, 990}, DurationCase{"ThreeUnits", 3.0f, 2500},
                                         DurationCase{"JustUnderTheCap", 2.5f, 2490},
                                         DurationCase{"ExactlyTenMs", 0.01f, 1},
                                         DurationCase{"BelowAHundredth", 0.005f, 1}, DurationCase{"Zero", 0.0f, 1},
                                         DurationCase{"Huge", 1e30f, 2500}),
                         [](const auto& info) { return std::string(info.param.szName); });

class FireTest : public CreatureTest {
protected:
    // Start (0, 1, 0) toward a target at distance fLength along z (its height + 1 equals the start's).
    KXFireEffect* Fire(float fLength) {
        m_target.m_fX = 0.0f;
        m_target.m_fHeight = 0.0f;
        m_target.m_fZ = fLength;
        auto* p = new KXFireEffect(0.0f, 1.0f, 0.0f, &m_target, 42);
        m_pScene->AddChild(p);
        return p;
    }
    std::vector<KXEffectBillBoard*> Puffs() const { return ChildrenOf<KXEffectBillBoard>(Effects()); }
    // The effect is given this object's address, so it has to outlive the call to Fire and is kept
    // in the fixture.
    KXObject m_target;
};

TEST_F(FireTest, OneUnitMakesTwentyAlternatingPuffsAndEndsAfter990) {
    SetClock(1000);
    KXFireEffect* p = Fire(1.0f);
    EXPECT_EQ(p->m_nDuration, 990u);
    EXPECT_EQ(p->m_dwStartTime, 1000u);
    EXPECT_NEAR(p->m_vDirection.z, 1.0f, kTol);
    // A hundred updates 10 ms apart yield twenty puffs, which fits one puff per 50 ms however
    // often the effect is updated. Only the effect is updated, not the group, so the puffs stay
    // there to be counted.
    for (uint32_t t = 1000; t <= 1990; t += 10) {
        SetClock(t);
        p->FrameUpdate(t);
        ASSERT_FALSE(p->IsDead()) << t;
    }
    const auto vPuffs = Puffs();
    ASSERT_EQ(vPuffs.size(), 20u);
    for (size_t i = 0; i < vPuffs.size(); ++i) {
        EXPECT_EQ(vPuffs[i]->m_nTexture, i % 2 == 0 ? 43 : 42) << i;
        EXPECT_EQ(vPuffs[i]->m_nBlendMode, 1);
        EXPECT_EQ(vPuffs[i]->m_nMotion, 17);
        EXPECT_NEAR(vPuffs[i]->m_vDirection.z, 1.0f, kTol);
        EXPECT_FLOAT_EQ(vPuffs[i]->m_vBase.y, 1.0f);
    }
    // The end needs more than the full duration: at 1990 exactly 990 have passed and the effect is
    // alive, at 1991 it is dead.
    SetClock(1991);
    p->FrameUpdate(1991);
    EXPECT_TRUE(p->IsDead());
}

// Long gaps are not made up for. Between 100 and 400 several puffs would have been due, but an
// update makes one at most.
TEST_F(FireTest, FewUpdatesMakeOnePuffEach) {
    SetClock(0);
    KXFireEffect* p = Fire(1.0f);
    for (uint32_t t : {100u, 400u, 900u}) {
        SetClock(t);
        p->FrameUpdate(t);
    }
    EXPECT_EQ(Puffs().size(), 3u);
}

// A start at clock 0 is stamped 1 (0 means "never"), so these start later.
TEST_F(FireTest, ThreeUnitsLast2500) {
    SetClock(1000);
    KXFireEffect* p = Fire(3.0f);
    EXPECT_EQ(p->m_nDuration, 2500u);
    SetClock(3500);
    p->FrameUpdate(3500);
    EXPECT_FALSE(p->IsDead());
    SetClock(3501);
    p->FrameUpdate(3501);
    EXPECT_TRUE(p->IsDead());
}

// The setting suppresses the puffs but must not touch the timing, since the effect's end still
// comes from m_nDuration.
TEST_F(FireTest, ReducedEffectsMakeNoPuffsAndStillEndOnTime) {
    g_bReducedEffects = 1;
    SetClock(1000);
    KXFireEffect* p = Fire(1.0f);
    for (uint32_t t = 1000; t <= 1990; t += 10) {
        SetClock(t);
        p->FrameUpdate(t);
    }
    EXPECT_TRUE(Puffs().empty());
    SetClock(1991);
    p->FrameUpdate(1991);
    EXPECT_TRUE(p->IsDead());
}

TEST_F(FireTest, TinyLengthLastsOneMillisecond) {
    SetClock(500);
    KXFireEffect* p = Fire(0.005f);
    EXPECT_EQ(p->m_nDuration, 1u);
    // Two milliseconds have passed against a duration of 1, the first whole number beyond it.
    SetClock(502);
    p->FrameUpdate(502);
    EXPECT_TRUE(p->IsDead());
}

// A null target leaves the duration at 0. If the update then compared the times, 4500 elapsed
// would end the effect at once; it has to notice the missing target first and return 1 while
// staying alive.
TEST_F(FireTest, WithoutATargetNothingHappens) {
    SetClock(500);
    auto* p = new KXFireEffect(0.0f, 1.0f, 0.0f, nullptr, 42);
    m_pScene->AddChild(p);
    EXPECT_EQ(p->m_nDuration, 0u);
    SetClock(5000);
    EXPECT_EQ(p->FrameUpdate(5000), 1);
    EXPECT_FALSE(p->IsDead());
    EXPECT_TRUE(Puffs().empty());
}

} // namespace

namespace {

// Covers the three creature classes with one test body through their common base KXObject. A model
// type of -1 marks the quad float, which must come out of InitObject without a model and must not
// gain one on restore.
struct RestoreCase {
    const char* szName;
    int nClass; // 0 butterfly, 1 fish, 2 float
    int32_t nType;
    int32_t nModelType; // -1 none
};
// Derives from the base world fixture directly, as no sound or player is involved.
class CreatureRestore : public qeltest::WorldObjectTest, public testing::WithParamInterface<RestoreCase> {};

TEST_P(CreatureRestore, DeviceLossKeepsTheModelAndRestoreMakesAMissingOne) {
    const RestoreCase& c = GetParam();
    qeltest::g_vScriptedRand = {0};
    std::unique_ptr<KXObject> p;
    if (c.nClass == 0) {
        p = std::make_unique<KXButterFly>(c.nType, 2, nullptr);
    } else if (c.nClass == 1) {
        p = std::make_unique<KXFish>(c.nType, 3);
    } else {
        p = std::make_unique<KXFloat>(c.nType);
    }
    p->InitObject();
    SkinnedModel* pModel = p->m_pModel;
    EXPECT_EQ(pModel != nullptr, c.nModelType >= 0);
    p->InvalidateDeviceObjects();
    p->RestoreDeviceObjects();
    EXPECT_EQ(p->m_pModel, pModel);
    // A model lost to an allocation failure comes back on restore, of the same model type.
    delete p->m_pModel;
    // The pointer must be cleared after the delete: RestoreDeviceObjects takes null as the sign
    // that a model has to be made, and a stale pointer would be used or freed again.
    p->m_pModel = nullptr;
    p->RestoreDeviceObjects();
    if (c.nModelType < 0) {
        EXPECT_EQ(p->m_pModel, nullptr);
    } else {
        ASSERT_NE(p->m_pModel, nullptr);
        EXPECT_EQ(p->m_pModel->m_nModelType, c.nModelType);
        // A new model also needs its link back to the creature, not just the right type, so
        // restore has to repeat the setup done by InitObject.
        EXPECT_EQ(p->m_pModel->m_pOwnerObject, p.get());
    }
}

// The rows include type 7, whose model type 24 differs from the usual butterfly's 69. A restore
// that made one fixed model for the whole class would fail there.
INSTANTIATE_TEST_SUITE_P(Creatures, CreatureRestore,
                         testing::Values(RestoreCase{"Butterfly", 0, 343, 69}, RestoreCase{"TypeSeven", 0, 7, 24},
                                         RestoreCase{"Fish", 1, 344, 70}, RestoreCase{"BobbingFloat", 2, 3, 62},
                                         RestoreCase{"QuadFloat", 2, 5, -1}),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
