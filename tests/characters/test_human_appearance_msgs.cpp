// The look and presence messages on the recording effect and sound fixture: the appearance with its high
// bits, effects and sound; the removal by reason and life state; the emotes by model kind; the mesh
// effect; every short size of the five types.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/kx_human_appearance_msgs.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "effects/shade.h"
#include "human_fx_recorder.h"
#include "human_item_msg_builders.h"
#include "rules/item_defs.h"

namespace {

using humanitem::AppearanceMsg;
using humanitem::EmoteMsg;
using humanitem::RemoveMsg;
using humanitem::SpecialEffectMsg;

// The test ids are derived from this one: 322 and 326 for second characters, 1321 for the twin in
// MotionOf. The emote table uses 1500 where a row needs a non-player id, so this value has to stay
// in the player range.
constexpr uint16_t kId = 321;

// Each test sends a built message straight into one character's OnPacketEvent, then reads back
// that character's fields and whatever the two recorders caught. Nothing runs frame updates in
// between, so the results are those of the message handler alone.
class LookMsgTest : public humanfx::HumanFxTest {
protected:
    void SetUp() override {
        HumanFxTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function. Without this check the
        // lines below would go on with a half-built fixture.
        ASSERT_FALSE(HasFatalFailure());
        m_pHuman = AddHuman(kId, 0);
        // The removal tests depend on this start value: from -1 a removal acts by its reason,
        // while a character already in state 2 is removed outright.
        m_pHuman->m_nLifeState = -1;
        m_pHuman->m_nModelClass = 1;
        m_pHuman->m_fX = 10.0f;
        m_pHuman->m_fHeight = 2.0f;
        m_pHuman->m_fZ = 20.0f;
        // Some tests overwrite entries of the global item table, so the whole table is copied here
        // and put back in TearDown.
        m_vSavedDefs.assign(g_aItemDefs, g_aItemDefs + kItemDefCount);
        // These two calls come last so that effects and sounds from the set-up above are not
        // counted as the message's work.
        m_effects.Mark();
        m_sounds.Take();
    }
    void TearDown() override {
        std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs);
        HumanFxTest::TearDown();
    }
    // The type comes from the message's own header, so the builder decides which handler runs. A
    // result of 1 does not prove that the message was acted on: short messages that are dropped
    // return 1 too.
    static int Send(KXHuman* p, const std::vector<uint8_t>& v) {
        return p->OnPacketEvent(GetMsgType(v.data()), v.data());
    }
    size_t Count(const char* szClass) const { return m_effects.Fresh(szClass).size(); }
    // Filters by texture and lifetime because other shades may be laid by the same message;
    // counting by class alone would mix them in.
    std::vector<KXShade*> Decals(int32_t nTexture, uint32_t uLife) const {
        std::vector<KXShade*> v;
        for (KXShade* p : m_effects.FreshOf<KXShade>("KXShade")) {
            if (p->m_nTexture == nTexture && p->m_nLifeTime == uLife) {
                v.push_back(p);
            }
        }
        return v;
    }
    // The motion a twin character of the same kind shows after SetMotion (nMotion).
    int32_t MotionOf(int32_t nMotion) {
        // SetMotion may store another number than the one asked for, so expected values are taken
        // from a real call on a twin instead of being written down. The twin copies model type and
        // class, so a test must set both on m_pHuman before calling this.
        KXHuman* pTwin = AddHuman(kId + 1000, m_pHuman->m_nModelType);
        pTwin->m_nModelClass = m_pHuman->m_nModelClass;
        pTwin->SetMotion(nMotion, 0);
        const int32_t n = pTwin->m_nMotion;
        // Gives up the id, so that the twin of a later call does not share 1321 with this one.
        pTwin->m_nValue = 0;
        return n;
    }
    std::vector<ItemDef> m_vSavedDefs;
};

// ---- appearance ----

TEST_F(LookMsgTest, AppearanceOf76BytesTakesTheHighBitsAnd75KeepsThem) {
    // Both sizes are accepted, but the four high-bit bytes count only when the message is large
    // enough to hold all of them: at 75 the last one is missing and the old values stay.
    const uint16_t awItems[20] = {};
    const uint8_t abyHigh[4] = {0x12, 0x34, 0x56, 0x78};
    // A marker that differs from the 0x12 in the message, so an early overwrite at 75 bytes would
    // show.
    m_pHuman->m_acItemCodeHigh[0] = 0xAA;
    EXPECT_EQ(Send(m_pHuman, AppearanceMsg(kId, awItems, 75, abyHigh)), 1);
    EXPECT_EQ(m_pHuman->m_acItemCodeHigh[0], 0xAA);
    EXPECT_EQ(Send(m_pHuman, AppearanceMsg(kId, awItems, 76, abyHigh)), 1);
    EXPECT_EQ(std::vector<uint8_t>(m_pHuman->m_acItemCodeHigh, m_pHuman->m_acItemCodeHigh + 4),
              std::vector<uint8_t>(abyHigh, abyHigh + 4));
}

// The sound is searched for in the recorded list rather than compared with the whole list, because
// the glow may add sounds of its own.
TEST_F(LookMsgTest, AppearanceShowsTheDecalTheGlowAndItsSound) {
    const uint16_t awItems[20] = {};
    Send(m_pHuman, AppearanceMsg(kId, awItems));
    // The level-up glow lays a decal of the same look as the message's own.
    EXPECT_EQ(Decals(7, 3000).size(), 2u) << m_effects.Describe();
    EXPECT_EQ(Count("KXEffectLevelUp"), 1u);
    const std::vector<int32_t> vSounds = m_sounds.Take();
    EXPECT_NE(std::find(vSounds.begin(), vSounds.end(), 158), vSounds.end());
}

// The flag suppresses only the glow. The matching decals therefore drop from two to one, the one
// the message lays itself.
TEST_F(LookMsgTest, UntargetableCharacterGetsNoLevelUpGlow) {
    m_pHuman->m_bUntargetable = 1;
    const uint16_t awItems[20] = {};
    Send(m_pHuman, AppearanceMsg(kId, awItems));
    EXPECT_EQ(Count("KXEffectLevelUp"), 0u);
    // The message's own decal is left alone.
    EXPECT_EQ(Decals(7, 3000).size(), 1u);
}

// Item 25 is given mesh 9. With part 0 already at 9 the face is unchanged and nothing bursts; with
// part 0 at 4 the same message changes the face and makes one particle effect.
TEST_F(LookMsgTest, ChangedFaceBurstsParticlesAndASameFaceDoesNot) {
    g_aItemDefs[25] = ItemDef{};
    g_aItemDefs[25].m_nMeshNumber = 9;
    uint16_t awItems[20] = {};
    awItems[0] = 25;
    m_pHuman->m_asPart[0] = 9;
    m_pHuman->m_nModelClass = 0;
    Send(m_pHuman, AppearanceMsg(kId, awItems));
    EXPECT_EQ(Count("KXEffectParticle"), 0u) << m_effects.Describe();
    // Moves the mark forward so the second count covers the second message only. Part and model
    // class are set again for the same reason: both sends start from a known state.
    m_effects.Mark();
    m_pHuman->m_asPart[0] = 4;
    m_pHuman->m_nModelClass = 0;
    Send(m_pHuman, AppearanceMsg(kId, awItems));
    EXPECT_EQ(Count("KXEffectParticle"), 1u) << m_effects.Describe();
}

// A word's code with its two high bits above 9999 is no item: the face counts as empty.
TEST_F(LookMsgTest, FaceCodeAboveTheItemTableCountsAsEmpty) {
    // An empty face takes its mesh from entry 0. Setting that to 0, equal to the part the
    // character already has, means that no burst is expected if 12287 is treated as empty.
    g_aItemDefs[0] = ItemDef{};
    g_aItemDefs[0].m_nMeshNumber = 0;
    uint16_t awItems[20] = {};
    awItems[0] = 0x0FFF; // 4095 | 2 << 12 = 12287
    const uint8_t abyHigh[4] = {0x02, 0, 0, 0};
    m_pHuman->m_asPart[0] = 0;
    m_pHuman->m_nModelClass = 0;
    Send(m_pHuman, AppearanceMsg(kId, awItems, 76, abyHigh));
    EXPECT_EQ(Count("KXEffectParticle"), 0u) << m_effects.Describe();
}

// Only a message handled by the own character may write the equipment record. The second send goes
// to another character with code 18, and the record must still hold 17.
TEST_F(LookMsgTest, OwnAppearanceWritesTheFaceIntoTheRecord) {
    MakeOwn(m_pHuman);
    uint16_t awItems[20] = {};
    awItems[0] = 17;
    Send(m_pHuman, AppearanceMsg(kId, awItems));
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_aEquipment[0].m_nItemCode, 17);
    KXHuman* pOther = AddHuman(kId + 1, 0);
    awItems[0] = 18;
    Send(pOther, AppearanceMsg(kId + 1, awItems));
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_aEquipment[0].m_nItemCode, 17);
}

// ---- removal ----

struct RemoveCase {
    const char* szName;
    // Negative values are valid input and count as a portal, as the -7 row shows.
    int32_t nReason;
    int32_t nModelType;
    // Compared only when the character stays; in rows with bRemoved set, the -1 is a filler.
    int32_t nExpectedLifeState;
    bool bRemoved;
    bool bDead;
    // An offset in game time, added to the time read before the send. Zero is a real offset,
    // meaning death at this moment, so "no time" needs a value of its own.
    uint32_t uDeathTimeAfterNow; // kNoTime: stays 0
    const char* szEffect;        // null: none expected
};
constexpr uint32_t kNoTime = 0xFFFFFFFF;
// Reasons 0 to 2 are stored as the life state and keep the character, 3 removes it, and 4 or a
// negative value removes it with a portal. Model type 37 overrides the outcome but not the stored
// state: with reason 2 it ends in state 2, yet dead at once, with no 1000 delay and no start
// effect.
const RemoveCase kRemoveCases[] = {
    {"OutOfSightStays", 0, 0, 0, false, false, kNoTime, nullptr},
    {"DeathMakesACorpse", 1, 0, 1, false, true, 0, nullptr},
    {"VanishFadesWithStartEffects", 2, 0, 2, false, false, 1000, "KXEffectStart"},
    {"LeaveGoesAtOnce", 3, 0, -1, true, false, kNoTime, nullptr},
    {"PortalShowsATownPortal", 4, 0, -1, true, false, kNoTime, "KXSkillTownPortal"},
    {"NegativeReasonIsAPortal", -7, 0, -1, true, false, kNoTime, "KXSkillTownPortal"},
    {"ModelType37DiesWhateverTheReason", 0, 37, 0, false, true, 0, nullptr},
    {"ModelType37DiesOnVanishToo", 2, 37, 2, false, true, 0, nullptr},
};

// Inheriting the fixture gives each row a fresh character, so no row sees the life state another
// one left behind.
class RemoveCaseTest : public LookMsgTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveCaseTest, ReasonDecidesCorpseFadeOrRemoval) {
    const RemoveCase& c = GetParam();
    m_pHuman->m_nModelType = c.nModelType;
    // Read before the send and compared exactly afterwards, so the check relies on the game clock
    // not moving while the message is handled.
    const uint32_t uNow = GetGameTimeNow();
    EXPECT_EQ(Send(m_pHuman, RemoveMsg(kId, c.nReason)), 1);
    EXPECT_EQ(m_pHuman->IsRemoved(), c.bRemoved);
    if (!c.bRemoved) {
        EXPECT_EQ(m_pHuman->m_nLifeState, c.nExpectedLifeState);
    }
    EXPECT_EQ(m_pHuman->m_bDead != 0, c.bDead);
    if (c.bDead) {
        EXPECT_EQ(m_pHuman->m_Score.m_nHp, 0);
    }
    EXPECT_EQ(m_pHuman->m_dwDeathTime, c.uDeathTimeAfterNow == kNoTime ? 0u : uNow + c.uDeathTimeAfterNow);
    if (c.szEffect != nullptr) {
        EXPECT_GE(Count(c.szEffect), 1u) << m_effects.Describe();
    } else {
        // Rules out only these two classes; a row with a null effect may still make effects of
        // another kind.
        EXPECT_EQ(Count("KXSkillTownPortal") + Count("KXEffectStart"), 0u) << m_effects.Describe();
    }
}

// The row names become test names, so they must be unique and consist of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Reasons, RemoveCaseTest, ::testing::ValuesIn(kRemoveCases),
                         [](const ::testing::TestParamInfo<RemoveCase>& i) { return std::string(i.param.szName); });

TEST_F(LookMsgTest, VanishOfAPlayerBodyAddsTheGroundGlowAndTheFollowedOneASound) {
    // Another character is made the own one, and the camera is then pointed at m_pHuman. The sound
    // is thus tied to being followed by the camera, not to being the own character.
    MakeOwn(AddHuman(kId + 5, 0));
    m_pManager->GetCamera()->m_pFocusNode = m_pHuman;
    m_sounds.Take();
    Send(m_pHuman, RemoveMsg(kId, 2));
    // The start flash brings a ring of its own; the vanish adds a second one of the same look.
    size_t uGlows = 0;
    for (KXEffectBillBoard2* p : m_effects.FreshOf<KXEffectBillBoard2>("KXEffectBillBoard2")) {
        uGlows += p->m_nTexture == 1 && p->m_nLifeTime == 2000 && p->m_fGrowth == 0.002f ? 1 : 0;
    }
    EXPECT_EQ(uGlows, 2u) << m_effects.Describe();
    EXPECT_EQ(Count("KXEffectStart"), 1u);
    const std::vector<int32_t> vSounds = m_sounds.Take();
    EXPECT_NE(std::find(vSounds.begin(), vSounds.end(), 4), vSounds.end());
}

// The flag takes away the portal effect but not the removal itself.
TEST_F(LookMsgTest, UntargetableLeavesThroughNoPortal) {
    m_pHuman->m_bUntargetable = 1;
    Send(m_pHuman, RemoveMsg(kId, 4));
    EXPECT_TRUE(m_pHuman->IsRemoved());
    EXPECT_EQ(Count("KXSkillTownPortal"), 0u);
}

// A corpse whose death time is 0 is treated as not yet timed: the repeated removal sets now +
// 1000, where a first death in the table above gets now + 0. The character remains in both sends.
TEST_F(LookMsgTest, SecondRemovalOfACorpseWithoutTimeDiesAgainAndSetsIt) {
    m_pHuman->m_nLifeState = 1;
    m_pHuman->m_bDead = 1;
    m_pHuman->m_dwDeathTime = 0;
    Send(m_pHuman, RemoveMsg(kId, 1));
    EXPECT_FALSE(m_pHuman->IsRemoved());
    EXPECT_EQ(m_pHuman->m_bDead, 1);
    EXPECT_EQ(m_pHuman->m_dwDeathTime, GetGameTimeNow() + 1000);
    // With its time set the corpse waits for the frame update.
    Send(m_pHuman, RemoveMsg(kId, 1));
    EXPECT_FALSE(m_pHuman->IsRemoved());
    EXPECT_EQ(m_pHuman->m_dwDeathTime, GetGameTimeNow() + 1000);
}

// Reason 0 leaves a character in state -1 standing, so here it is the life state 2 that causes the
// removal.
TEST_F(LookMsgTest, RemovalInAnyOtherStateRemoves) {
    m_pHuman->m_nLifeState = 2;
    Send(m_pHuman, RemoveMsg(kId, 0));
    EXPECT_TRUE(m_pHuman->IsRemoved());
}

// While the own character has HP, none of the five reasons changes it. Death needs both HP at 0
// and m_sBackStage at 0; the two sends with reason 1 differ only in the latter. Even then it is
// marked dead and not removed.
TEST_F(LookMsgTest, OwnCharacterIsNeverRemovedAndDiesOnlyWithoutHp) {
    MakeOwn(m_pHuman);
    for (int32_t nReason : {0, 1, 2, 3, 4}) {
        Send(m_pHuman, RemoveMsg(kId, nReason));
    }
    EXPECT_FALSE(m_pHuman->IsRemoved());
    EXPECT_EQ(m_pHuman->m_bDead, 0);
    EXPECT_EQ(m_pHuman->m_nLifeState, -1);
    m_pHuman->m_Score.m_nHp = 0;
    m_pHuman->m_sBackStage = 1;
    Send(m_pHuman, RemoveMsg(kId, 1));
    EXPECT_EQ(m_pHuman->m_bDead, 0);
    m_pHuman->m_sBackStage = 0;
    Send(m_pHuman, RemoveMsg(kId, 1));
    EXPECT_EQ(m_pHuman->m_bDead, 1);
    EXPECT_FALSE(m_pHuman->IsRemoved());
}

// ---- emote ----

struct EmoteCase {
    const char* szName;
    int32_t nModelClass;
    int32_t nModelType;
    int32_t nId;
    int16_t nMotion;
    int16_t nKind;
    // The number handed to SetMotion, not the one it stores; the test translates it through
    // MotionOf.
    int32_t nExpectedMotion; // -1: no motion started
};
// Kind 1 works for model type 0 and for class 56, but not for class 36 or for type 5 in class 1.
// The type 3 and type 8 rows swap or drop single motions for player ids; id 1500 with type 3 keeps
// 20. The last two rows lie just outside the motion range: 28 is one past the end, and -3 is below
// zero.
const EmoteCase kEmoteCases[] = {
    {"KindOnePlainBody", 1, 0, kId, 6, 1, 6},
    {"KindOneClass36Ignored", 36, 0, kId, 6, 1, -1},
    {"KindOneOtherTypeIgnored", 1, 5, kId, 6, 1, -1},
    {"KindOneClass56WithoutFace", 56, 5, kId, 6, 1, 6},
    {"PlayerType3Motion20Becomes6", 1, 3, kId, 20, 2, 6},
    {"PlayerType3Motion13StartsNothing", 1, 3, kId, 13, 2, -1},
    {"PlayerType8Motion15Becomes1", 1, 8, kId, 15, 0, 1},
    {"NonPlayerType3KeepsMotion20", 1, 3, 1500, 20, 2, 20},
    {"MotionPast27StartsNothing", 1, 0, kId, 28, 2, -1},
    {"NegativeMotionStartsNothing", 1, 0, kId, -3, 2, -1},
};

class EmoteCaseTest : public LookMsgTest, public ::testing::WithParamInterface<EmoteCase> {};

TEST_P(EmoteCaseTest, MotionFollowsTheKindAndTheModel) {
    const EmoteCase& c = GetParam();
    m_pHuman->m_nModelClass = c.nModelClass;
    m_pHuman->m_nModelType = c.nModelType;
    m_pHuman->m_nValue = c.nId;
    // Worked out after the model fields are set, since the twin copies them. The motion is then
    // set to -1, so a row that starts nothing is seen as unchanged.
    const int32_t nExpected = c.nExpectedMotion >= 0 ? MotionOf(c.nExpectedMotion) : -1;
    m_pHuman->m_nMotion = -1;
    EXPECT_EQ(Send(m_pHuman, EmoteMsg(uint16_t(c.nId), c.nMotion, c.nKind)), 1);
    EXPECT_EQ(m_pHuman->m_nMotion, nExpected);
}

INSTANTIATE_TEST_SUITE_P(Emotes, EmoteCaseTest, ::testing::ValuesIn(kEmoteCases),
                         [](const ::testing::TestParamInfo<EmoteCase>& i) { return std::string(i.param.szName); });

TEST_F(LookMsgTest, AnEmoteStartsItsMotionButNothingOnARemovedCharacter) {
    m_pHuman->m_nModelClass = 1;
    m_pHuman->m_nModelType = 0;
    m_pHuman->m_nMotion = -1;
    Send(m_pHuman, EmoteMsg(kId, 6, 1));
    EXPECT_EQ(m_pHuman->m_nMotion, MotionOf(6));
    // A non-zero remove time marks the character as removed. The second emote asks for motion 7,
    // so the check that motion 6 is still showing proves that it was ignored.
    m_pHuman->m_dwRemoveTime = 1;
    Send(m_pHuman, EmoteMsg(kId, 7, 2));
    EXPECT_EQ(m_pHuman->m_nMotion, MotionOf(6));
}

// Kind 3 normally glows, as a later test shows with motion 300; the number 100 gives a firework
// instead. It is also past 27, so no motion starts.
TEST_F(LookMsgTest, FireworkEmoteMakesAFireworkAndNoMotion) {
    m_pHuman->m_nMotion = -1;
    Send(m_pHuman, EmoteMsg(kId, 100, 3));
    EXPECT_EQ(Count("KXEffectFireWork"), 1u) << m_effects.Describe();
    EXPECT_EQ(m_pHuman->m_nMotion, -1);
}

TEST_F(LookMsgTest, Class39FlipsToMotion16WithItsSoundOnAnEvenDraw) {
    m_pHuman->m_nModelClass = 39;
    // Both expected motions are taken before any draw is scripted, so the twins cannot use up a
    // scripted value.
    const int32_t nFlip = MotionOf(16);
    const int32_t nPlain = MotionOf(6);
    // The draw's parity decides: 4 is even and turns motion 6 into 16 with sound 267, while 7 is
    // odd and leaves 6 without that sound.
    qeltest::g_vScriptedRand = {4};
    Send(m_pHuman, EmoteMsg(kId, 6, 1));
    EXPECT_EQ(m_pHuman->m_nMotion, nFlip);
    std::vector<int32_t> vSounds = m_sounds.Take();
    EXPECT_NE(std::find(vSounds.begin(), vSounds.end(), 267), vSounds.end());
    qeltest::g_vScriptedRand = {7};
    Send(m_pHuman, EmoteMsg(kId, 6, 1));
    EXPECT_EQ(m_pHuman->m_nMotion, nPlain);
    vSounds = m_sounds.Take();
    EXPECT_EQ(std::find(vSounds.begin(), vSounds.end(), 267), vSounds.end());
}

// Motion 300 is out of range, which leaves only the side effects of the kind: 2 clears m_bDead and
// 3 makes the glow.
TEST_F(LookMsgTest, KindTwoRaisesTheDeadAndKindThreeGlows) {
    m_pHuman->m_bDead = 1;
    Send(m_pHuman, EmoteMsg(kId, 300, 2));
    EXPECT_EQ(m_pHuman->m_bDead, 0);
    Send(m_pHuman, EmoteMsg(kId, 300, 3));
    EXPECT_EQ(Count("KXEffectLevelUp"), 1u);
}

TEST_F(LookMsgTest, EmoteAboutTheOwnClientIdForgetsThePreviousMotion) {
    // The id is compared with the manager's client id, and MakeOwn is not needed for it. With a
    // match the previous motion becomes -1; with kId + 1 it keeps its 5.
    m_pManager->m_nOwnClientId = kId;
    m_pHuman->m_nMotionPrev = 5;
    Send(m_pHuman, EmoteMsg(kId, 200, 0));
    EXPECT_EQ(m_pHuman->m_nMotionPrev, -1);
    m_pManager->m_nOwnClientId = kId + 1;
    m_pHuman->m_nMotionPrev = 5;
    Send(m_pHuman, EmoteMsg(kId, 200, 0));
    EXPECT_EQ(m_pHuman->m_nMotionPrev, 5);
}

// ---- the mesh effect ----

class SpecialEffectTest : public LookMsgTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(SpecialEffectTest, OnlyValueOneShowsTheMeshes) {
    const int32_t nValue = GetParam();
    EXPECT_EQ(Send(m_pHuman, SpecialEffectMsg(kId, nValue)), 1);
    const auto vMeshes = m_effects.FreshOf<KXEffectMesh>("KXEffectMesh");
    const std::vector<int32_t> vSounds = m_sounds.Take();
    if (nValue != 1) {
        // Fresh without a class name covers effects of every class, so the other values must make
        // nothing at all.
        EXPECT_TRUE(m_effects.Fresh().empty()) << m_effects.Describe();
        EXPECT_TRUE(vSounds.empty());
        return;
    }
    ASSERT_EQ(vMeshes.size(), 3u) << m_effects.Describe();
    for (size_t i = 0; i < 3; ++i) {
        // The three meshes lie on a diagonal through the character: steps -0.2, 0 and 0.2 give x
        // 9.8, 10 and 10.2, and z 19.8, 20 and 20.2. The loop also fixes their order of creation.
        const float fStep = 0.2f * (float(i) - 1.0f);
        EXPECT_EQ(vMeshes[i]->m_nMesh, 506);
        EXPECT_FLOAT_EQ(vMeshes[i]->m_vPosition.x, 10.0f + fStep);
        EXPECT_FLOAT_EQ(vMeshes[i]->m_vPosition.z, 20.0f + fStep);
        EXPECT_EQ(vMeshes[i]->m_nLifeTime, 8000u);
        EXPECT_FLOAT_EQ(vMeshes[i]->m_fScaleY, 2.5f);
    }
    const auto vShades = m_effects.FreshOf<KXShade>("KXShade");
    ASSERT_EQ(vShades.size(), 1u);
    EXPECT_EQ(vShades[0]->m_nTexture, 118);
    EXPECT_EQ(vShades[0]->m_nLifeTime, 8000u);
    EXPECT_NE(std::find(vSounds.begin(), vSounds.end(), 1), vSounds.end());
}

INSTANTIATE_TEST_SUITE_P(Values, SpecialEffectTest, ::testing::Values(1, 0, 2, -1));

// ---- every short size: the dispatch drops it before anything of the character changes ----

struct LookShortCase {
    uint16_t wType;
    // The smallest size that is accepted. The loop stops one below it, so for 16 the sizes 0 to 15
    // are sent.
    size_t uMinSize;
};
const LookShortCase kLookShortCases[] = {{875, 68}, {357, 16}, {874, 20}, {941, 16}, {927, 20}};

class LookShortTest : public LookMsgTest, public ::testing::WithParamInterface<LookShortCase> {};

TEST_P(LookShortTest, EveryShortSizeLeavesTheCharacterAlone) {
    const LookShortCase& c = GetParam();
    std::vector<uint8_t> v = humanitem::Message(c.wType, kId, c.uMinSize);
    // Starts behind the first 12 bytes so that the type and id stay intact. The non-zero payload
    // makes a handler that ran in spite of the size likely to leave a trace.
    for (size_t i = 12; i < v.size(); ++i) {
        v[i] = 1;
    }
    m_pHuman->m_nMotion = -1;
    for (size_t uSize = 0; uSize < c.uMinSize; ++uSize) {
        // Only the size field shrinks while the buffer keeps its full length, so even a handler
        // that read on would stay within the vector.
        SetMsgU16(v.data(), 0, uint16_t(uSize));
        EXPECT_EQ(Send(m_pHuman, v), 1) << uSize;
    }
    EXPECT_FALSE(m_pHuman->IsRemoved());
    EXPECT_EQ(m_pHuman->m_nLifeState, -1);
    EXPECT_EQ(m_pHuman->m_nMotion, -1);
    EXPECT_TRUE(m_effects.Fresh().empty()) << m_effects.Describe();
    EXPECT_TRUE(m_sounds.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Types, LookShortTest, ::testing::ValuesIn(kLookShortCases),
                         [](const ::testing::TestParamInfo<LookShortCase>& i) {
                             return std::to_string(i.param.wType);
                         });

} // namespace
