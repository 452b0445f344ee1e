// KXEffectSpark and KXEffectSpark2: segment counts, the joints' jitter range, the target's point, a removed
// target, shades and the crackle only with a target, the lifetimes (short ones included), and the bone
// bolt with and without a model or bone.
#include <memory>

#include "core/sound_manager.h"
#include "effect_mesh_fixture.h"
#include "effects/effect_spark.h"
#include "models/skeleton_frame.h"
#include "platform/audio/audio_output.h"

namespace {

using qeltest::g_vScriptedRand;
using qeltest::MeshEffectTest;
using namespace plat;

// Fixture for both bolt types. It adds a dummy audio device and a linked target to the mesh scene,
// so a test can ask whether the crackle is playing without real sound hardware. A bolt is a
// controlling node that holds its beams and shades in slots, and the tests read the geometry back
// from those slots.
class SparkTest : public MeshEffectTest {
protected:
    // The driver has to be chosen and marked available before the manager is initialised. A failed
    // Initialize ends SetUp through the ASSERT, so the target would keep its default position.
    void SetUp() override {
        MeshEffectTest::SetUp();
        SelectAudioDriver(AudioDriverKind::Dummy);
        SetAudioDeviceAvailable(true);
        m_pSounds = std::make_unique<SoundManager>();
        ASSERT_EQ(m_pSounds->Initialize(nullptr, DSSCL_PRIORITY, 2, 22050, 16), DS_OK);
        m_target.m_afPosition[0] = 10.0f;
        m_target.m_afPosition[1] = 2.0f;
        m_target.m_afPosition[2] = 0.0f;
    }
    // The scene goes first, while the sound manager and m_target still exist, because bolts in it
    // may be linked to the target and may have started the crackle.
    void TearDown() override {
        DropScene();
        m_pSounds.reset();
        MeshEffectTest::TearDown();
    }
    // Builds a bolt from (0, 1, 0) to (5, 1, 5), which gives round joint positions: with five
    // segments the joints lie at 1, 2, 3, 4 and 5 on x and z. The node is handed to the effect
    // tree, and no test deletes the returned pointer itself.
    KXEffectSpark* Spark(KXObject* pTarget, int32_t nCount, uint32_t uLife = 1000, float fFirst = 0.5f) {
        auto* p = new KXEffectSpark(0.0f, 1.0f, 0.0f, pTarget, 5.0f, 1.0f, 5.0f, 0xFF8080FF, 0xFF202040, uLife, 1.0f,
                                    nCount, fFirst);
        Effects()->AddChild(p);
        return p;
    }
    // A beam's two ends (its vertical quad is built half a width below and above them).
    static Vector3 BeamStart(const KXEffectBillBoard3* b) {
        // Vertex 0 is the lower corner at the start, so adding the half width brings it back to
        // the centre line. A beam 0.8 wide that starts at y = 1 has this corner at y = 0.6.
        return b->m_aVertices[0].m_vPosition + Vector3{0.0f, b->m_fHalfWidth, 0.0f};
    }
    static Vector3 BeamEnd(const KXEffectBillBoard3* b) {
        return b->m_aVertices[1].m_vPosition + Vector3{0.0f, b->m_fHalfWidth, 0.0f};
    }
    static void ExpectNear(const Vector3& a, const Vector3& b, const char* szWhat) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << szWhat;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << szWhat;
        EXPECT_NEAR(a.z, b.z, 1e-4f) << szWhat;
    }
    // A sound that cannot be found counts as silent, so the tests expecting no crackle also pass
    // when nothing was loaded for it.
    bool CracklePlaying() {
        CSound* p = m_pSounds->GetSound(kSparkSound);
        return p != nullptr && p->IsPlaying();
    }

    std::unique_ptr<SoundManager> m_pSounds;
    KXHuman m_target;
};

// The count is capped at five segments. With one segment, joint 0 is also the last joint, and the
// last joint is pinned to the end point, so even the largest downward jitter leaves the bolt
// straight.
TEST_F(SparkTest, CountSevenMakesFiveSegmentsAndCountOneAStraightBolt) {
    KXEffectSpark* p7 = Spark(nullptr, 7);
    EXPECT_EQ(p7->m_nCount, 5);
    EXPECT_EQ(EffectsOf<KXEffectBillBoard3>().size(), 5u);
    // p7 must not be used after the dead nodes are deleted.
    MarkEffectDead(p7);
    m_pManager->DeleteDeadNodes();

    g_vScriptedRand = {0}; // would push every joint 5 steps down
    KXEffectSpark* p1 = Spark(nullptr, 1);
    p1->FrameUpdate(0);
    // The beam is read through the node's own slot and not by searching the scene, because beams
    // can outlive their node and the first bolt's five may still be there.
    const KXEffectBillBoard3* b = p1->m_apBeam[0].Get();
    ASSERT_NE(b, nullptr);
    ExpectNear(BeamStart(b), Vector3{0.0f, 1.0f, 0.0f}, "start");
    ExpectNear(BeamEnd(b), Vector3{5.0f, 1.0f, 5.0f}, "the last joint stays on the end");
    EXPECT_EQ(b->m_nTexture, kSparkBeamTexture);
    EXPECT_FLOAT_EQ(b->m_fWidth, 0.8f);
    EXPECT_EQ(b->m_nBlendMode, 1);
    EXPECT_FLOAT_EQ(b->m_aVertices2[0].m_fV, 1.0f);
}

// The beams are checked as the constructor left them, with no update in between. Joint k lies at
// (k + 1) times the fraction, so 0.25 puts the joints at 0.25 and 0.5 of the way, and the bolt
// stops short of its end. The count-one test shows that a later update reaches the end whatever
// the fraction was.
TEST_F(SparkTest, TheFirstFractionShapesOnlyTheFirstFrame) {
    KXEffectSpark* p = Spark(nullptr, 2, 1000, 0.25f);
    ExpectNear(BeamEnd(p->m_apBeam[0].Get()), Vector3{1.25f, 1.0f, 1.25f}, "first segment ends at a quarter");
    ExpectNear(BeamStart(p->m_apBeam[1].Get()), Vector3{1.25f, 1.0f, 1.25f}, "second starts there");
    ExpectNear(BeamEnd(p->m_apBeam[1].Get()), Vector3{2.5f, 1.0f, 2.5f}, "and ends halfway");
}

struct JitterCase {
    int32_t nRand;
    float fJitter;
    // the offsets of joint 0 (e = 0.5) and joint 3 (e = 0.3) on each axis
    float fOffset0, fOffset3;
};

class SparkJitter : public SparkTest, public testing::WithParamInterface<JitterCase> {};

// An offset is (rand - 5) x jitter x e, where e depends on the joint. With rand 0 and jitter 1,
// joint 0 moves by -5 x 0.5 = -2.5 and joint 3 by -5 x 0.3 = -1.5.
TEST_P(SparkJitter, JointsMoveFromMinusFiveToPlusThreeSteps) {
    const JitterCase& c = GetParam();
    // One scripted value serves every draw, so the three axes get the same offset. The jitter is
    // set after construction and takes effect in the FrameUpdate below.
    g_vScriptedRand = {c.nRand};
    KXEffectSpark* p = Spark(nullptr, 5);
    p->m_fJitter = c.fJitter;
    p->FrameUpdate(0);
    // Without jitter, joint 0 is a fifth of the way along, at (1, 1, 1), and joint 3 is four
    // fifths along, at (4, 1, 4). Subtracting those points leaves the offset alone.
    const Vector3 d0 = BeamEnd(p->m_apBeam[0].Get()) - Vector3{1.0f, 1.0f, 1.0f};
    const Vector3 d3 = BeamEnd(p->m_apBeam[3].Get()) - Vector3{4.0f, 1.0f, 4.0f};
    ExpectNear(d0, Vector3{c.fOffset0, c.fOffset0, c.fOffset0}, "joint 0");
    ExpectNear(d3, Vector3{c.fOffset3, c.fOffset3, c.fOffset3}, "joint 3");
    ExpectNear(BeamEnd(p->m_apBeam[4].Get()), Vector3{5.0f, 1.0f, 5.0f}, "the end");
    // Neighbouring segments must share the moved joint; a separate random offset for each side
    // would tear the bolt apart.
    ExpectNear(BeamStart(p->m_apBeam[1].Get()), BeamEnd(p->m_apBeam[0].Get()), "joined");
}

// The value 5 is the neutral one, and other tests script it to switch jitter off. The last row
// scales the first by 0.13: -2.5 x 0.13 = -0.325.
INSTANTIATE_TEST_SUITE_P(Table, SparkJitter,
                         testing::Values(JitterCase{0, 1.0f, -2.5f, -1.5f}, JitterCase{8, 1.0f, 1.5f, 0.9f},
                                         JitterCase{5, 1.0f, 0.0f, 0.0f}, JitterCase{0, 0.13f, -0.325f, -0.195f}));

TEST_F(SparkTest, ATargetEndsTheBoltLaysShadesAndCrackles) {
    g_vScriptedRand = {5}; // no jitter
    KXEffectSpark* p = Spark(&m_target, 5);
    // The target replaces the end point passed to the constructor. The bolt aims one unit above
    // the target's position, so y = 2 becomes 3.
    EXPECT_EQ(p->m_vEnd, (Vector3{10.0f, 3.0f, 0.0f}));
    EXPECT_TRUE(CracklePlaying());
    std::vector<KXShade*> vShades = EffectsOf<KXShade>();
    ASSERT_EQ(vShades.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        KXShade* s = p->m_apShade[i].Get();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_nCells, 3);
        EXPECT_EQ(s->m_nTexture, 7);
        EXPECT_EQ(s->m_nBlendMode, 1);
        // Shades get the full lifetime passed in, as the beams do, and not the node's shorter one.
        EXPECT_EQ(s->m_nLifeTime, 1000u);
        EXPECT_EQ(PackArgb(s->m_nAlpha, s->m_nRed, s->m_nGreen, s->m_nBlue), 0xFF202040u);
    }
    // The target moves: the bolt follows it; each shade sits under its segment's middle.
    m_target.m_afPosition[0] = 20.0f;
    p->FrameUpdate(0);
    ExpectNear(BeamEnd(p->m_apBeam[4].Get()), Vector3{20.0f, 3.0f, 0.0f}, "the target's point");
    // From x = 0 to x = 20 a segment is 4 long, so the first middle is at 2 and the last at 18.
    EXPECT_NEAR(p->m_apShade[0].Get()->m_vPosition.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p->m_apShade[4].Get()->m_vPosition.x, 18.0f, 1e-4f);
    // The target goes: the bolt keeps striking its last point.
    p->m_pLink = nullptr;
    // Moving the target after the link is cut proves that the bolt uses its stored end point and
    // no longer reads the object.
    m_target.m_afPosition[0] = 30.0f;
    p->FrameUpdate(0);
    ExpectNear(BeamEnd(p->m_apBeam[4].Get()), Vector3{20.0f, 3.0f, 0.0f}, "the last point");
}

TEST_F(SparkTest, WithoutATargetNoShadesAndNoSound) {
    Spark(nullptr, 5);
    EXPECT_TRUE(EffectsOf<KXShade>().empty());
    EXPECT_FALSE(CracklePlaying());
}

// The node's lifetime is the requested one less 100 ms, but at least 1: 1000 gives 900, 101 gives
// 1, and 50 also gives 1 because the unsigned subtraction must not go below zero.
struct LifeCase {
    uint32_t uLife;
    uint32_t uNodeLife;
};

class SparkLife : public SparkTest, public testing::WithParamInterface<LifeCase> {};

TEST_P(SparkLife, TheNodeEndsAHundredMillisecondsBeforeItsBeams) {
    const LifeCase& c = GetParam();
    SetClock(1000);
    KXEffectSpark* p = Spark(nullptr, 3, c.uLife);
    EXPECT_EQ(p->m_nLifeTime, c.uNodeLife);
    EXPECT_EQ(p->m_apBeam[0].Get()->m_nLifeTime, c.uLife);
    // The limit is inclusive: the node is still there when its age equals its lifetime and goes
    // one millisecond later.
    SetClock(1000 + c.uNodeLife);
    RunFrame();
    ASSERT_EQ(EffectsOf<KXEffectSpark>().size(), 1u);
    SetClock(1000 + c.uNodeLife + 1);
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectSpark>().empty());
    EXPECT_EQ(EffectsOf<KXEffectBillBoard3>().size(), 3u) << "the beams outlive the node";
}

INSTANTIATE_TEST_SUITE_P(Table, SparkLife,
                         // 100 ms or less no longer wraps to about 49 days
                         testing::Values(LifeCase{1000, 900}, LifeCase{101, 1}, LifeCase{50, 1}, LifeCase{0, 1}));

// The slots turn null when their node is deleted elsewhere. FrameUpdate has to skip an empty slot,
// must not refill it, and must still handle the remaining segment.
TEST_F(SparkTest, BeamsDeletedFirstAreNotFollowed) {
    KXEffectSpark* p = Spark(&m_target, 2);
    delete p->m_apBeam[0].Get();
    delete p->m_apShade[1].Get();
    p->FrameUpdate(0);
    EXPECT_EQ(p->m_apBeam[0].Get(), nullptr);
    EXPECT_NE(p->m_apBeam[1].Get(), nullptr);
}

// ---- Along a bone ----

class Spark2Test : public SparkTest {
protected:
    // The lengths 0.5 and 1.5 run along the bone's z axis: the bolt starts at -0.5 and ends at
    // +1.5, so it is 2.0 long in bone space.
    KXEffectSpark2* Bolt(KXObject* pOwner, int32_t nBone) {
        auto* p = new KXEffectSpark2(pOwner, nBone, 0.5f, 1.5f, 0xFF3030FF, 0xFFFFFFFF, 0.3f);
        Effects()->AddChild(p);
        return p;
    }
};

TEST_F(Spark2Test, WithoutAModelOrBoneTheBeamsStayAtTheirBoneSpacePoints) {
    KXHuman noModel;
    SkinnedModel model(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    // The skeleton holds only frame 1, so a search for bone 7 finds nothing. This is the third way
    // to have no matrix, after no owner and no model.
    model.m_pRoot = new SkeletonFrame(1);
    KXHuman otherBone;
    otherBone.m_pSkinnedModel = &model;
    for (KXObject* pOwner :
         {static_cast<KXObject*>(nullptr), static_cast<KXObject*>(&noModel), static_cast<KXObject*>(&otherBone)}) {
        KXEffectSpark2* p = Bolt(pOwner, 7);
        EXPECT_EQ(p->FrameUpdate(0), 1);
        // Without a bone matrix the joints are never spread out, so all five beams span the full
        // length from -0.5 to 1.5, and FrameUpdate still returns 1.
        for (int k = 0; k < kSparkSegments; ++k) {
            const KXEffectBillBoard3* b = p->m_apBeam[k].Get();
            ExpectNear(BeamStart(b), Vector3{0.0f, 0.0f, -0.5f}, "start");
            ExpectNear(BeamEnd(b), Vector3{0.0f, 0.0f, 1.5f}, "end");
            EXPECT_EQ(b->m_bFade, 1);
            EXPECT_EQ(b->m_nLifeTime, 1000u);
            EXPECT_FLOAT_EQ(b->m_fWidth, 0.24f);
        }
        // The bolts stay in the scene until TearDown, when these local owners are already gone, so
        // the link is cut here.
        p->m_pLink = nullptr;
    }
    // The model is a local that the human only borrows, so it is detached before either is
    // destroyed.
    otherBone.m_pSkinnedModel = nullptr;
}

TEST_F(Spark2Test, TheBoltRunsAlongTheBonesWorldMatrixAndEndsAt900) {
    SkinnedModel model(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    model.m_pRoot = new SkeletonFrame(1);
    auto* pBone = new SkeletonFrame(7);
    model.m_pRoot->AddChild(pBone);
    // The combined matrix is written directly, so no animation has to run. A pure translation
    // keeps the bolt along z, where it is easy to check.
    D3DXMatrixTranslation(&pBone->m_matCombined, 3.0f, 4.0f, 5.0f);
    KXHuman owner;
    owner.m_pSkinnedModel = &model;
    g_vScriptedRand = {5}; // no jitter
    SetClock(1000);
    KXEffectSpark2* p = Bolt(&owner, 7);
    SetClock(1900);
    RunFrame();
    // The bone's z of 5 gives a start of 5 - 0.5 = 4.5 and an end of 5 + 1.5 = 6.5. One fifth of
    // the length 2.0 is 0.4, so the first joint is at 4.9.
    ExpectNear(BeamStart(p->m_apBeam[0].Get()), Vector3{3.0f, 4.0f, 4.5f}, "from the bone's -0.5");
    ExpectNear(BeamEnd(p->m_apBeam[0].Get()), Vector3{3.0f, 4.0f, 4.9f}, "a fifth along");
    ExpectNear(BeamEnd(p->m_apBeam[4].Get()), Vector3{3.0f, 4.0f, 6.5f}, "to the bone's 1.5");
    SetClock(1901);
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectSpark2>().empty());
    EXPECT_EQ(EffectsOf<KXEffectBillBoard3>().size(), 5u) << "the beams live their 1000 ms";
    owner.m_pSkinnedModel = nullptr;
}

} // namespace
