// The transformation ghosts: the three after-images with their stagger, colours and lives, the shade's
// colour over the life, the particle bursts and their direction, the server-select scene, the kind-1
// sparks, the wing ghost and the routines that make them.
#include <cmath>
#include <numbers>

#include "effects/effect_billboard.h"
#include "effects/shade.h"
#include "effects/skill_spchange.h"
#include "test_effect_skinmesh_fixture.h"

namespace {

using namespace plat;
using qeltest::SkinMeshTest;

constexpr float kPi = std::numbers::pi_v<float>;

// The tests on this fixture drive time by hand: SetClock fixes the millisecond clock, RunFrame
// lets the scene's effects act on it, and the helpers below read what was left in the scene. Start
// times and lives are checked to the millisecond, so the clock must be set before an effect is
// made.
class SpChangeTest : public SkinMeshTest {
protected:
    // The colour of a shade's first vertex.
    static uint32_t ShadeColor(const KXShade* pShade) {
        // A shade without vertices answers a marker colour instead of reading past an empty array,
        // so a comparison fails cleanly.
        return pShade->m_nVertexCount > 0 ? pShade->m_pVertices[0].m_dwColor : 0xDEADBEEFu;
    }
    // The spark billboards of the newest bursts: kind 5, texture 231.
    std::vector<KXEffectBillBoard*> Sparks() const {
        std::vector<KXEffectBillBoard*> v;
        for (KXEffectBillBoard* p : EffectsOf<KXEffectBillBoard>()) {
            // The texture alone selects a spark. The order of EffectsOf is kept, newest first,
            // which the kind-1 test relies on when it reads the first two.
            if (p->m_nTexture == 231) {
                v.push_back(p);
            }
        }
        return v;
    }
    // Where a kind-5 burst sends a spark along d when rand() answers 0: d turned by 0.7 about the vertical.
    static D3DXVECTOR3 SparkDirection(float dx, float dz) {
        // With row vectors this gives x' = x cos 0.7 + z sin 0.7 and z' = z cos 0.7 - x sin 0.7,
        // so (1, 0, 0) becomes about (0.765, 0, -0.644).
        D3DXMATRIX m;
        D3DXMatrixRotationY(&m, 0.7f);
        const D3DXVECTOR3 d(dx, 0.0f, dz);
        D3DXVECTOR3 v;
        D3DXVec3TransformCoord(&v, &d, &m);
        return v;
    }
    // Effects keep this address in m_pLink, so the character is a member of the fixture and not a
    // local: it has to outlive the effects that follow it.
    KXHuman m_character;
};

TEST_F(SpChangeTest, ThreeAfterImagesFourHundredMsApart) {
    m_character.m_fYaw = 0.6f;
    SetClock(5000);
    auto* pChange = new KXSkillSpChange(1.0f, 2.0f, 3.0f, 0, &m_character);
    Effects()->AddChild(pChange);
    EXPECT_EQ(pChange->m_dwDuration, 2000u);
    EXPECT_FLOAT_EQ(pChange->m_fYaw, 0.6f);
    auto vGhosts = EffectsOf<KXEffectSkinMesh>();
    ASSERT_EQ(vGhosts.size(), 3u);
    std::reverse(vGhosts.begin(), vGhosts.end()); // the first made is the last child
    // For ghost i the start is 5000 + 400 i, the life 2000 - 200 i and the grey level 0.2 + 0.4 i.
    // The ends are therefore staggered as well: 7000, 7200 and 7400.
    const struct {
        uint32_t uStart, uDuration;
        float fColor;
    } aExpected[] = {{5000, 2000, 0.2f}, {5400, 1800, 0.6f}, {5800, 1600, 1.0f}};
    for (size_t i = 0; i < 3; ++i) {
        const KXEffectSkinMesh* g = vGhosts[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(g->m_dwStartTime, aExpected[i].uStart);
        EXPECT_EQ(g->m_dwDuration, aExpected[i].uDuration);
        EXPECT_FLOAT_EQ(g->m_vColorFrom.r, aExpected[i].fColor);
        EXPECT_FLOAT_EQ(g->m_vColorTo.b, aExpected[i].fColor);
        EXPECT_EQ(g->m_nModelType, 86);
        EXPECT_EQ(g->m_nKind, 3);
        EXPECT_EQ(g->m_nMotion, 10);
        EXPECT_EQ(g->m_nDrawMode, 2);
        EXPECT_EQ(g->m_nFadeMode, 2);
        EXPECT_FLOAT_EQ(g->m_fYaw, 0.6f);
        EXPECT_EQ(g->m_pLink, &m_character);
        EXPECT_FLOAT_EQ(g->m_vStart.y, 2.0f);
        EXPECT_FLOAT_EQ(g->m_vEnd.z, 3.0f);
        ASSERT_NE(g->m_pModel, nullptr);
        EXPECT_GT(MeshCount(g->m_pModel), 0);
        // The model's motion clock starts with its own ghost, so a late ghost plays the motion
        // from the beginning and not from the middle.
        EXPECT_EQ(uint32_t(g->m_pModel->m_nMotionStart), aExpected[i].uStart);
        EXPECT_FLOAT_EQ(g->m_pModel->m_vScale.z, 1.0f);
    }
    // The second waits its 400 ms; the first follows the character meanwhile.
    m_character.m_aAnchors[1] = Vector3{7.0f, 1.5f, 7.0f};
    m_character.m_aAnchors[2] = Vector3{9.0f, 0.0f, 9.0f};
    SetClock(5000);
    RunFrame();
    // One millisecond before the second ghost's start at 5400: it must still be unplaced, with no
    // pose made.
    SetClock(5399);
    RunFrame();
    // 8 lies midway between the two anchors' x values, 7 and 9. The change itself was made at x =
    // 1, so this position can only come from the linked character.
    EXPECT_FLOAT_EQ(vGhosts[0]->m_fX, 8.0f);
    EXPECT_FLOAT_EQ(vGhosts[1]->m_fX, 0.0f) << "not placed before its start";
    EXPECT_EQ(vGhosts[1]->m_pModel->m_bPoseReady, 0);
    SetClock(5400 + 100);
    RunFrame();
    EXPECT_FLOAT_EQ(vGhosts[1]->m_fX, 8.0f);
    // Each lives its own duration after its own start.
    SetClock(5800 + 1601);
    // 7401 is one past 5800 + 1600, the latest of the three ends, so a single frame has to clear
    // the three ghosts.
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectSkinMesh>().empty());
}

TEST_F(SpChangeTest, ShadeUnderTheChangeLivesUntilItEnds) {
    SetClock(1000);
    auto* pChange = new KXSkillSpChange(10.0f, 0.0f, 20.0f, 0, nullptr);
    Effects()->AddChild(pChange);
    KXShade* pShade = pChange->GetShade();
    ASSERT_NE(pShade, nullptr);
    EXPECT_EQ(pShade->m_nCells, 6);
    EXPECT_EQ(pShade->m_nTexture, 7);
    EXPECT_EQ(pShade->m_nBlendMode, 1);
    // The shade has no time limit of its own; its end comes from the change that made it.
    EXPECT_EQ(pShade->m_nLifeTime, 0u);
    EXPECT_TRUE(InEffects(pShade));
    // One past 1000 + 2000. The change is still alive at exactly 2000 ms, as the End case of the
    // shade colours needs, and goes on the first frame after that. The shade is checked only after
    // a second frame.
    SetClock(3001);
    RunFrame();
    EXPECT_FALSE(InEffects(pChange));
    RunFrame();
    EXPECT_FALSE(InEffects(pShade)) << "ended with the change";
}

struct ShadeCase {
    const char* szName;
    uint32_t uElapsed;
    // Alpha, red, green and blue from the top byte down.
    uint32_t dwColor;
};
class SpChangeShade : public SpChangeTest, public testing::WithParamInterface<ShadeCase> {};

TEST_P(SpChangeShade, BlueToRedThenFading) {
    const ShadeCase& c = GetParam();
    SetClock(1000);
    auto* pChange = new KXSkillSpChange(0.0f, 0.0f, 0.0f, 0, nullptr);
    Effects()->AddChild(pChange);
    SetClock(1000 + c.uElapsed);
    RunFrame();
    ASSERT_NE(pChange->GetShade(), nullptr);
    // The channels are packed into one number to compare them together. An alpha of 255 in the top
    // byte makes the signed result negative, so the expected colour is cast to int32_t to match.
    // The first vertex's colour is only printed on failure, not checked.
    EXPECT_EQ(pChange->GetShade()->m_nAlpha << 24 | pChange->GetShade()->m_nRed << 16 |
                  pChange->GetShade()->m_nGreen << 8 | pChange->GetShade()->m_nBlue,
              int32_t(c.dwColor))
        << std::hex << ShadeColor(pChange->GetShade());
}

// Up to p = 0.7 red is 255 p and blue 255 (1 - p), cut to whole numbers: at 0.7 that is 178 (0xB2)
// and 76 (0x4C). After that each channel loses the share (p - 0.7) / 0.3 of itself. At 0.85 the
// share is a half and the loss is what gets cut: 255 - 127 = 128 (0x80), 216 - 108 = 108 (0x6C),
// 38 - 19 = 19 (0x13).
const ShadeCase kShadeCases[] = {
    {"Start", 0, 0xFF0000FF},
    {"HalfWay", 1000, 0xFF7F007F}, // (255, 127, 0, 127)
    {"AtSeventyPercent", 1400, 0xFFB2004C},
    {"EightyFivePercentHalved", 1700, 0x806C0013}, // 255, 216, 0, 38 each less half
    {"End", 2000, 0x00000000},
};
// GoogleTest builds the test names from these strings, so they must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Shades, SpChangeShade, testing::ValuesIn(kShadeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

struct HeadingCase {
    const char* szName;
    float fYaw;
    float fDx, fDz; // the burst's direction
};
class SpChangeHeading : public SpChangeTest, public testing::WithParamInterface<HeadingCase> {};

TEST_P(SpChangeHeading, OneBurstPastHalfWayAlongTheHeading) {
    const HeadingCase& c = GetParam();
    // The character stands away from the effect, which is made at the origin, so the sparks' base
    // tells which of the two they start from. The expected height 3 is the character's 1 plus 2.
    m_character.m_fX = 4.0f, m_character.m_fHeight = 1.0f, m_character.m_fZ = 5.0f;
    m_character.m_fYaw = c.fYaw;
    SetClock(1000);
    auto* pChange = new KXSkillSpChange(0.0f, 0.0f, 0.0f, 0, &m_character);
    Effects()->AddChild(pChange);
    SetClock(2000); // p = 0.5: not yet
    RunFrame();
    EXPECT_EQ(pChange->GetParticle(), nullptr);
    EXPECT_TRUE(Sparks().empty());
    SetClock(2001);
    RunFrame();
    ASSERT_NE(pChange->GetParticle(), nullptr);
    EXPECT_EQ(pChange->GetParticle()->m_nLifeTime, 2400u);
    const auto vSparks = Sparks();
    ASSERT_EQ(vSparks.size(), 20u);
    // The sparks of the burst share one direction here, because the random part of each is the
    // same.
    const D3DXVECTOR3 vExpected = SparkDirection(c.fDx, c.fDz);
    for (const KXEffectBillBoard* s : vSparks) {
        EXPECT_NEAR(s->m_vDirection.x, vExpected.x, 1e-4f);
        EXPECT_NEAR(s->m_vDirection.y, 0.0f, 1e-4f);
        EXPECT_NEAR(s->m_vDirection.z, vExpected.z, 1e-4f);
        EXPECT_NEAR(s->m_vBase.x, 4.0f, 1e-4f) << "from above the character";
        EXPECT_NEAR(s->m_vBase.y, 3.0f, 1e-4f);
        EXPECT_EQ(s->m_nBlendMode, 1);
        EXPECT_EQ(s->m_nGreen, 0x77);
    }
    // The change is still running and still past its half, so an unchanged count shows that the
    // burst is held back by having been made, not by the time.
    SetClock(2500);
    RunFrame();
    EXPECT_EQ(Sparks().size(), 20u) << "only once";
}

// The direction is (cos yaw, -sin yaw) in x and z: a yaw of pi / 2 gives (0, -1).
const HeadingCase kHeadingCases[] = {
    {"HeadingZeroAlongPlusX", 0.0f, 1.0f, 0.0f},
    {"HeadingHalfPiAlongMinusZ", kPi / 2, 0.0f, -1.0f},
    {"HeadingPiAlongMinusX", kPi, -1.0f, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(Headings, SpChangeHeading, testing::ValuesIn(kHeadingCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SpChangeTest, InTheServerSelectSceneTheBurstStartsAtTheEffect) {
    UseScene(kSceneKindSelectServer);
    m_character.m_fX = 40.0f, m_character.m_fZ = 40.0f;
    SetClock(1000);
    auto* pChange = new KXSkillSpChange(2.0f, 0.5f, 3.0f, 0, &m_character);
    Effects()->AddChild(pChange);
    // 1100 of 2000 ms, past the half where the burst is due.
    SetClock(2100);
    RunFrame();
    EXPECT_EQ(pChange->m_pLink, nullptr) << "the owner link is let go";
    const auto vSparks = Sparks();
    ASSERT_EQ(vSparks.size(), 20u);
    // The base is the effect's own position with nothing added to its height, although the
    // character stands at (40, 40).
    EXPECT_NEAR(vSparks[0]->m_vBase.x, 2.0f, 1e-4f);
    EXPECT_NEAR(vSparks[0]->m_vBase.y, 0.5f, 1e-4f);
    EXPECT_NEAR(vSparks[0]->m_vBase.z, 3.0f, 1e-4f);
}

TEST_F(SpChangeTest, KindOneWithoutOwnerShadeAndSparksEveryFrame) {
    SetClock(1000);
    auto* pChange = new KXSkillSpChange(1.0f, 2.0f, 1.0f, 1, nullptr);
    Effects()->AddChild(pChange);
    EXPECT_EQ(pChange->m_dwDuration, 1500u);
    EXPECT_TRUE(EffectsOf<KXEffectSkinMesh>().empty()) << "no ghosts";
    ASSERT_NE(pChange->GetShade(), nullptr);
    EXPECT_EQ(pChange->GetShade()->m_nCells, 3);
    // Read before any frame has run, so this is the colour the shade is made with.
    EXPECT_EQ(ShadeColor(pChange->GetShade()), 0x33555555u);

    // These are p = 0.1, 0.25, 0.5, 0.75 and 1; the last shows that a burst is still made on the
    // final millisecond.
    const struct { uint32_t uElapsed; } aFrames[] = {{150}, {375}, {750}, {1125}, {1500}};
    SpChangeParticle* pLast = nullptr;
    for (const auto& f : aFrames) {
        SetClock(1000 + f.uElapsed);
        RunFrame();
        const float p = float(f.uElapsed) / 1500.0f;
        SCOPED_TRACE(p);
        ASSERT_NE(pChange->GetParticle(), nullptr);
        // Frames are at most 375 ms apart, less than a burst's life of 700 ms, so the previous
        // burst has not run out when the two pointers are compared.
        EXPECT_NE(pChange->GetParticle(), pLast) << "a new burst every frame";
        pLast = pChange->GetParticle();
        EXPECT_EQ(pLast->m_nLifeTime, 700u);
        EXPECT_FLOAT_EQ(pLast->m_vPosition.y, 2.0f);
        const auto vSparks = Sparks();
        // Each frame adds two sparks while older ones may still be alive, hence a lower bound and
        // not an exact count.
        ASSERT_GE(vSparks.size(), 2u);
        // The newest two: colour 0xFF777700 scaled as one number, direction turned by 14 p.
        const uint32_t dwColor = uint32_t(4286019328.0 * double(p));
        const D3DXVECTOR3 vExpected = SparkDirection(std::cos(14.0f * p), -std::sin(14.0f * p));
        for (int i = 0; i < 2; ++i) {
            const KXEffectBillBoard* s = vSparks[size_t(i)];
            // Scaling the whole number lets bits spill from one channel into the next. At p = 0.5,
            // 0xFF777700 becomes 0x7FBBBB80: red and green rise to 0xBB and blue to 0x80, where
            // halving each channel would give 0x3B, 0x3B and 0.
            EXPECT_EQ(uint32_t(s->m_nAlpha << 24 | s->m_nRed << 16 | s->m_nGreen << 8 | s->m_nBlue), dwColor);
            EXPECT_NEAR(s->m_vDirection.x, vExpected.x, 1e-3f);
            EXPECT_NEAR(s->m_vDirection.z, vExpected.z, 1e-3f);
        }
    }
    SetClock(2501);
    RunFrame();
    EXPECT_FALSE(InEffects(pChange));
}

TEST_F(SpChangeTest, OtherKindsMakeNoShadeNoGhostsNoSparks) {
    SetClock(1000);
    auto* pChange = new KXSkillSpChange(0.0f, 0.0f, 0.0f, 2, nullptr);
    Effects()->AddChild(pChange);
    EXPECT_EQ(pChange->GetShade(), nullptr);
    SetClock(2500);
    // 1500 ms is past the half of a kind-0 change and the full life of a kind-1 change, so the
    // sparks of either would have shown by now.
    RunFrame();
    EXPECT_TRUE(Sparks().empty());
    EXPECT_TRUE(EffectsOf<KXEffectSkinMesh>().empty());
}

TEST_F(SpChangeTest, TheRingsOfThreeKindOneChanges) {
    m_character.m_fX = 3.0f, m_character.m_fHeight = 1.0f, m_character.m_fZ = 4.0f;
    SetClock(1000);
    EXPECT_EQ(SpawnSpChangeRings(&m_character), 3);
    auto v = EffectsOf<KXSkillSpChange>();
    ASSERT_EQ(v.size(), 3u);
    std::reverse(v.begin(), v.end());
    // The rings last 700, 1000 and 1300 ms in place of the 1500 ms a kind-1 change is made with,
    // and stand at heights 1.0, 1.7 and 2.4, rising from the character's own height.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(v[i]->m_dwDuration, 700u + 300u * i);
        EXPECT_NEAR(v[i]->m_vPosition.y, 1.0f + 0.7f * float(i), 1e-5f);
        EXPECT_EQ(v[i]->m_pLink, &m_character);
        EXPECT_EQ(v[i]->m_nKind, 1);
    }
    DropScene();
    EXPECT_EQ(SpawnSpChangeRings(&m_character), 0) << "none without a scene";
}

// ---- The wing ghost ----

TEST_F(SpChangeTest, WingGhostFollowsUnfaded) {
    m_character.m_fYaw = 1.1f;
    m_character.m_aAnchors[1] = Vector3{0.0f, 1.7f, 0.0f};
    m_character.m_aAnchors[2] = Vector3{2.0f, 0.0f, 6.0f};
    SetClock(3000);
    {
        // The wing is a local that is not added to the scene and is destroyed at the end of this
        // block. Its constructor has already put the ghost into the scene, which is why the ghost
        // can outlast it.
        KXSkillSpChangeWing wing(1.0f, 0.0f, 1.0f, 0, &m_character);
        EXPECT_EQ(wing.m_dwDuration, 1000u);
        EXPECT_EQ(wing.m_pShade, nullptr);
    }
    const auto v = EffectsOf<KXEffectSkinMesh>();
    ASSERT_EQ(v.size(), 1u) << "the ghost outlives the wing";
    KXEffectSkinMesh* g = v[0];
    EXPECT_EQ(g->m_nMotion, 11);
    EXPECT_EQ(g->m_nFadeMode, 3);
    EXPECT_EQ(g->m_nDrawMode, 0);
    EXPECT_EQ(g->m_dwDuration, 1000u);
    EXPECT_EQ(g->m_dwStartTime, 3000u);
    EXPECT_FLOAT_EQ(g->m_fYaw, 1.1f);
    SetClock(3500);
    RunFrame();
    // x and z come from the second anchor and the height from the first, not from the point (1, 0,
    // 1) the wing was given.
    EXPECT_FLOAT_EQ(g->m_fX, 2.0f);
    EXPECT_FLOAT_EQ(g->m_fZ, 6.0f);
    EXPECT_FLOAT_EQ(g->m_fHeight, 1.7f);
    EXPECT_FLOAT_EQ(g->m_vColor.r, 1.0f) << "no fade";
    EXPECT_EQ(g->m_pModel->m_nFrameTime, 20);
    SetClock(4001);
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectSkinMesh>().empty());
}

struct WingKindCase {
    const char* szName;
    int32_t nKind;
    uint32_t uDuration;
    size_t uGhosts;
};
class SpChangeWingKind : public SpChangeTest, public testing::WithParamInterface<WingKindCase> {};

// Kind 0 alone leaves a ghost, and does so without a character too. Kinds other than 0 and 1,
// negative ones included, fall back to 100 ms.
TEST_P(SpChangeWingKind, DurationAndGhostByKind) {
    const WingKindCase& c = GetParam();
    KXSkillSpChangeWing wing(0.0f, 0.0f, 0.0f, c.nKind, nullptr);
    EXPECT_EQ(wing.m_dwDuration, c.uDuration);
    EXPECT_EQ(EffectsOf<KXEffectSkinMesh>().size(), c.uGhosts);
}

const WingKindCase kWingKindCases[] = {
    {"KindZero", 0, 1000, 1}, {"KindOne", 1, 990, 0}, {"KindTwo", 2, 100, 0}, {"Negative", -3, 100, 0}};
INSTANTIATE_TEST_SUITE_P(WingKinds, SpChangeWingKind, testing::ValuesIn(kWingKindCases),
                         [](const auto& info) { return std::string(info.param.szName); });

struct WingDueCase {
    const char* szName;
    uint32_t uLast;
    uint32_t uNow;
    bool bDue;
};
class SpChangeWingDue : public SpChangeTest, public testing::WithParamInterface<WingDueCase> {};

// A ghost is due when now - last, taken unsigned, is more than 980 ms. Only then is the caller's
// time moved to now; otherwise it stays, so the wait is not restarted by asking.
TEST_P(SpChangeWingDue, OneGhostAboutEverySecond) {
    const WingDueCase& c = GetParam();
    uint32_t uLast = c.uLast;
    SetClock(c.uNow);
    EXPECT_EQ(LeaveWingGhostWhenDue(&m_character, &uLast), c.bDue);
    EXPECT_EQ(EffectsOf<KXEffectSkinMesh>().size(), c.bDue ? 1u : 0u);
    EXPECT_TRUE(EffectsOf<KXSkillSpChangeWing>().empty()) << "the wing itself is deleted at once";
    EXPECT_EQ(uLast, c.bDue ? c.uNow : c.uLast);
}

// 980 is not yet due and 981 is. With the clock 1000 ms behind, the difference wraps to
// 4294966296, so a ghost is left at once and the stored time falls back into step with the clock.
const WingDueCase kWingDueCases[] = {
    {"NineEightyAfter", 10000, 10980, false},
    {"NineEightyOneAfter", 10000, 10981, true},
    {"ClockBehindTheLastTime", 10000, 9000, true}, // the unsigned difference is huge
    {"FirstEver", 0, 5000, true},
};
INSTANTIATE_TEST_SUITE_P(WingDue, SpChangeWingDue, testing::ValuesIn(kWingDueCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SpChangeTest, WingWithoutASceneNotesTheTimeAndLeavesNothing) {
    DropScene();
    uint32_t uLast = 0;
    SetClock(2000);
    // Without a scene the call still answers true and stores the time, so the next ghost is due
    // only after another full wait.
    EXPECT_TRUE(LeaveWingGhostWhenDue(&m_character, &uLast));
    EXPECT_EQ(uLast, 2000u);
}

} // namespace
