// The hunting skill cast: its refusals in order, the cooldown and mana checks, the area lists (cone and
// circles), the side rules, the message by target count, the local copy and the ground-item fallback.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "field_hunt_fixture.h"
#include "rules/string_table.h"
#include "ui/s_panel.h"
#include "world/kx_item.h"

namespace fieldtest {
namespace {

// The test skills (class 0, so the own record has learned them).
constexpr int32_t kSingle = 4;      // single target, range 3, hostile
constexpr int32_t kFriendly = 14;   // single target, friendly
constexpr int32_t kCircleAimed = 7; // radius 2 around an aimed point in range 5
constexpr int32_t kCircleSelf = 8;  // radius 1 around the caster
constexpr int32_t kCone = 10;       // cone in front
constexpr int32_t kSelfKind = 13;   // kind 0, no list

// Set so that a plain Cast(m_pMonster) succeeds: the monster stands two cells away, kSingle
// reaches three, and the own record has learned it. A case then changes one thing and sees whether
// the cast still goes through. A change to these defaults therefore shifts what the refusal and
// side tables prove.
class SkillCastTest : public HuntTest {
protected:
    void SetUp() override {
        HuntTest::SetUp();
        // After the skill number come the kind (1 single, 4 aimed circle, 3 circle around the
        // caster, 5 cone, 0 neither) and the range. The last three arguments are the mana base of
        // 10, the hostile flag and the target count, which later picks the message type.
        DefineSkill(kSingle, 1, 3, 1, 10, 1, 1);
        DefineSkill(kFriendly, 1, 3, 1, 10, 0, 1);
        DefineSkill(kCircleAimed, 4, 5, 1, 10, 1, 5);
        DefineSkill(kCircleSelf, 3, 0, 1, 10, 1, 13);
        DefineSkill(kCone, 5, 0, 1, 10, 1, 20);
        DefineSkill(kSelfKind, 0, 0, 1, 10, 0, 3);
        SelectSkill(kSingle);
        // The number matters: 1500 is treated as a monster, while cases that need a player use a
        // low number such as 42.
        m_pMonster = AddCharacter(1500, kOwnX + 2, kOwnY);
    }

public:
    // What the cases of the tables below set up.
    using HuntTest::DefineSkill;
    using HuntTest::m_pManager;
    using HuntTest::m_pOwn;
    using HuntTest::SelectSkill;
    using HuntTest::SetAttribute;
    // The lambdas of the case tables are no members of the fixture, so they reach only what stands
    // in this public section.
    KXHuman* m_pMonster = nullptr;
};

// ---- refusals ----

struct RefusalCase {
    const char* szName;
    // The target comes as a reference to the pointer, so a row can change the character or, as
    // NoTarget does, replace it with null.
    std::function<void(SkillCastTest&, KXHuman*&)> fnSetUp;
};

class SkillCastRefusals : public SkillCastTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal must leave no trace on either road: no message to the server and no local copy handed
// to the scene. The unchanged set-up would cast, so the row's own change is what refuses.
TEST_P(SkillCastRefusals, NothingIsSentAndTheResultIsZero) {
    // A local copy of the pointer, so that a row which sets it to null leaves m_pMonster as it
    // was.
    KXHuman* pTarget = m_pMonster;
    GetParam().fnSetUp(*this, pTarget);
    EXPECT_EQ(Cast(pTarget), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_pScene->m_vHanded.empty());
}

const RefusalCase kRefusals[] = {
    {"LookFlag", [](SkillCastTest& t, KXHuman*&) { t.m_pOwn->m_bUntargetable = 1; }},
    {"PeacefulTarget", [](SkillCastTest&, KXHuman*& p) { p->m_Score.m_byFlags = 3; }},
    {"FriendlyNpcTarget", [](SkillCastTest&, KXHuman*& p) { p->m_bHostile = 1; }},
    {"DeadTarget", [](SkillCastTest&, KXHuman*& p) { p->m_bDead = 1; }},
    {"OwnSafeZone", [](SkillCastTest& t, KXHuman*&) { t.SetAttribute(kOwnX, kOwnY, kAttributeSafeZone); }},
    {"ActingWithTheSwitchOff",
     [](SkillCastTest& t, KXHuman*&) {
         // Both values are needed. Motion 3 alone still casts with the switch as the fixture
         // leaves it, which MotionThreeCastsWhileTheSwitchIsOn shows.
         g_nCastWhileActingSwitch = 0;
         t.m_pOwn->m_nMotion = 3;
     }},
    {"ActionLock", [](SkillCastTest& t, KXHuman*&) { t.m_pOwn->m_bAttackBlocked = 1; }},
    {"Kind44Sub219",
     [](SkillCastTest&, KXHuman*& p) {
         p->m_nModelClass = 44;
         p->m_sFaceCode = 219;
     }},
    {"SkillLock", [](SkillCastTest& t, KXHuman*&) { t.m_pOwn->m_bAffect5 = 1; }},
    {"NoTarget", [](SkillCastTest&, KXHuman*& p) { p = nullptr; }},
    {"HiddenKind66",
     [](SkillCastTest&, KXHuman*& p) {
         p->m_bInvisible = 1;
         p->m_nModelClass = 66;
     }},
    {"EmptySlot", [](SkillCastTest& t, KXHuman*&) { t.SelectSkill(kEmptySkillBarSlot); }},
    // 160 + 95 = 255: past the table, an empty slot.
    {"NumberPastTheTable", [](SkillCastTest& t, KXHuman*&) { t.SelectSkill(160); }},
    {"Skill6OnKind66",
     [](SkillCastTest& t, KXHuman*& p) {
         // Skill 6 gets the same values as kSingle, so only its number and the target's class 66
         // can make the difference.
         t.DefineSkill(6, 1, 3, 1, 10, 1, 1);
         t.SelectSkill(6);
         p->m_nModelClass = 66;
     }},
    {"SkillOnAPlayer", [](SkillCastTest&, KXHuman*& p) { p->m_nValue = 42; }},
    {"SharedAffectWithLook",
     [](SkillCastTest& t, KXHuman*&) {
         // Skills outside class 0 need the own class changed as well, or the cast could fail for
         // being unlearned. The pairs used here follow number / 24: 64 goes with class 2, 79 with
         // class 3, and 27, 29 and 44 with class 1.
         t.DefineSkill(64, 1, 3, 1, 10, 1, 1);
         t.m_pManager->m_OwnCharacter.m_nClass = 2;
         t.SelectSkill(64);
         t.m_pOwn->m_anWornItemCodes[12] = 4160;
     }},
    {"NotLearned", [](SkillCastTest& t, KXHuman*&) { t.m_pManager->m_OwnCharacter.m_dwLearnedMask = 0; }},
    {"NoHuntSquare",
     [](SkillCastTest& t, KXHuman*&) {
         t.m_pOwn->m_fX = 2365.5f;
         t.m_pOwn->m_fZ = 3930.5f;
     }},
    {"Skill79WithoutItsWeapon",
     [](SkillCastTest& t, KXHuman*&) {
         t.DefineSkill(79, 4, 5, 1, 10, 1, 5);
         t.m_pManager->m_OwnCharacter.m_nClass = 3;
         t.SelectSkill(79);
     }},
};
// The generator makes szName the end of the test name, as in
// Field/SkillCastRefusals.NothingIsSentAndTheResultIsZero/LookFlag. Names must therefore be unique
// within a table and free of spaces and punctuation, or googletest stops at registration.
INSTANTIATE_TEST_SUITE_P(Field, SkillCastRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SkillCastTest, MotionThreeCastsWhileTheSwitchIsOn) {
    m_pOwn->m_nMotion = 3;
    EXPECT_EQ(Cast(m_pMonster), 1);
    EXPECT_EQ(SentOfType(MSG_AttackSingle).size(), 1u);
}

// The empty slot refuses the cast, so a null pointer afterwards proves that the pending pick-up is
// dropped before the slot is looked at. It also keeps the scene from holding the address of the
// local item once the test ends.
TEST_F(SkillCastTest, TheCastClearsThePendingPickUpEvenWhenRefusedLater) {
    KXItem item;
    m_pScene->m_pPickUpItem = &item;
    SelectSkill(kEmptySkillBarSlot);
    EXPECT_EQ(Cast(m_pMonster), 0);
    EXPECT_EQ(m_pScene->m_pPickUpItem, nullptr);
}

// ---- cooldown ----

struct CooldownCase {
    const char* szName;
    // In seconds, while the two ages below are in milliseconds.
    int32_t nCooldown;
    // Level 9 takes one second off the cooldown and level 8 takes none.
    int32_t nRefine;
    int32_t bCooldownAffect;
    // Age of the last attack by any means; it must reach 1000 whatever the skill's own cooldown
    // is.
    uint32_t uSinceLastAttack;
    // Age of the last cast of this very skill, measured against the cooldown left after the
    // reductions.
    uint32_t uSinceLastCast;
    int32_t nExpected;
};

class SkillCastCooldown : public SkillCastTest, public ::testing::WithParamInterface<CooldownCase> {};

// Two separate waits must both be over. With a cooldown of 1, ages of 999 and 5000 fail on the
// attack pace, and ages of 5000 and 999 fail on the skill's own time.
TEST_P(SkillCastCooldown, TheCastWaitsForTheCooldownAndTheAttackPace) {
    const CooldownCase& c = GetParam();
    // Written straight into the shared skill table; SetUp defines kSingle anew for the next test.
    g_aSkillDefs[kSingle].m_nCooldown = c.nCooldown;
    m_pScene->m_nSlot4RefineLevel = c.nRefine;
    m_pOwn->m_bAffect8 = uint8_t(c.bCooldownAffect);
    m_pScene->m_nLastAttackTime = Now() - c.uSinceLastAttack;
    m_pScene->m_aSkillCastTime[kSingle] = Now() - c.uSinceLastCast;
    EXPECT_EQ(Cast(m_pMonster), c.nExpected);
    // A cast that goes through restarts both waits at the current time.
    if (c.nExpected == 1) {
        EXPECT_EQ(m_pScene->m_nLastAttackTime, Now());
        EXPECT_EQ(m_pScene->m_aSkillCastTime[kSingle], Now());
    }
}

// The limits are inclusive: 1000 ms is enough for one second and 999 is not. BothTakeTwo gives 3 -
// 1 - 1 = 1 second, so 1000 passes. NeverBelowOneSecond would give 1 - 1 - 1 = -1 but is held at
// 1, so 999 is refused, and a cooldown of 0 is raised to 1 in the same way.
const CooldownCase kCooldowns[] = {
    {"OneSecondJustReady", 1, 0, 0, 5000, 1000, 1},   {"OneSecondTooSoon", 1, 0, 0, 5000, 999, 0},
    {"AttackPaceTooSoon", 1, 0, 0, 999, 5000, 0},     {"AttackPaceJustReady", 1, 0, 0, 1000, 5000, 1},
    {"ThreeSecondsTooSoon", 3, 0, 0, 5000, 2999, 0},  {"RefineNineTakesASecond", 3, 9, 0, 5000, 2000, 1},
    {"RefineEightTakesNone", 3, 8, 0, 5000, 2000, 0}, {"CooldownAffectTakesASecond", 3, 0, 1, 5000, 2000, 1},
    {"BothTakeTwo", 3, 9, 1, 5000, 1000, 1},          {"NeverBelowOneSecond", 1, 9, 1, 5000, 999, 0},
    {"ZeroCountsAsOne", 0, 0, 0, 5000, 999, 0},
};
INSTANTIATE_TEST_SUITE_P(Field, SkillCastCooldown, ::testing::ValuesIn(kCooldowns),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- mana ----

struct ManaCase {
    const char* szName;
    int32_t nSkill;
    int32_t nMp;
    // The result alone does not tell a shortage from a cast: a single-target skill returns 1 for
    // both, while an aimed circle returns 0 when mana is short.
    int32_t nExpected;
    // Whether the shortage line is expected in the chat list; this is what separates the two
    // outcomes.
    bool bLine;
};

class SkillCastMana : public SkillCastTest, public ::testing::WithParamInterface<ManaCase> {};

TEST_P(SkillCastMana, AShortageWritesTextThirtyAndNothingIsSent) {
    const ManaCase& c = GetParam();
    // The test supplies text 30 itself, so the comparison below does not depend on the contents of
    // a loaded string table.
    SetText(30, "Not enough mana");
    SelectSkill(c.nSkill);
    // Cost of base 10 at mastery 0 is 10.
    m_pManager->m_OwnCharacter.m_nMp = c.nMp;
    // The point is the middle of the monster's cell, two cells away and so within the range of 5
    // of the aimed circle. It lets the same call serve both skills of the table.
    EXPECT_EQ(Cast(m_pMonster, kOwnX + 2.5f, kOwnY + 0.5f), c.nExpected);
    // Must be an ASSERT: GetItem(0) below would otherwise be read from an empty list.
    ASSERT_EQ(m_pChat->GetItemCount(), c.bLine ? 1 : 0);
    if (c.bLine) {
        EXPECT_STREQ(m_pChat->GetItem(0)->GetText(), "Not enough mana");
        EXPECT_EQ(m_pChat->GetItem(0)->m_aLabels[0].m_dwTextColor, 0xffffaaaau);
        EXPECT_TRUE(Sent().empty());
        // A shortage does not start the skill's cooldown, so the skill is ready as soon as the
        // mana is there.
        EXPECT_EQ(m_pScene->m_aSkillCastTime[c.nSkill], 0u);
    } else {
        EXPECT_FALSE(Sent().empty());
    }
}

// The cost is 10, so 9 is the largest amount that falls short and 10 the smallest that casts.
const ManaCase kMana[] = {
    {"SingleShortReturnsOne", kSingle, 9, 1, true},
    {"SingleExactCasts", kSingle, 10, 1, false},
    {"AreaShortReturnsZero", kCircleAimed, 9, 0, true},
    {"AreaExactCasts", kCircleAimed, 10, 1, false},
};
INSTANTIATE_TEST_SUITE_P(Field, SkillCastMana, ::testing::ValuesIn(kMana),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- message type and bytes ----

struct MessageCase {
    const char* szName;
    int32_t nTargets;
    uint16_t wType;
    // The sizes grow by 8 bytes an entry: 72 for one, 80 for two, and 72 + 12 * 8 = 168 for
    // thirteen. Thirteen is also the most that the cone test finds listed.
    size_t uSize;
};

class SkillCastMessage : public SkillCastTest, public ::testing::WithParamInterface<MessageCase> {};

// The type follows the target count of the skill's definition, not the number of characters found.
// Only one monster stands here, yet a count of 5 sends the long message 871 with its full 168
// bytes.
TEST_P(SkillCastMessage, TheTargetCountChoosesTheMessage) {
    const MessageCase& c = GetParam();
    g_aSkillDefs[kSingle].m_nUseCount = c.nTargets;
    m_pScene->m_nMoveDestX = kOwnX + 1;
    m_pScene->m_nMoveDestY = kOwnY;
    ASSERT_EQ(Cast(m_pMonster), 1);
    const auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    const std::vector<uint8_t>& m = v[0];
    // Checked before the fields are read, since the offsets below would run past the end of a
    // shorter message.
    ASSERT_EQ(m.size(), c.uSize);
    EXPECT_EQ(GetMsgType(m.data()), c.wType);
    EXPECT_EQ(GetMsgId(m.data()), kOwnId);
    // Skill 4 is not skill 0: all four cells are the last move destination.
    EXPECT_EQ(GetMsgU16(m.data(), 34), kOwnX + 1);
    EXPECT_EQ(GetMsgU16(m.data(), 36), kOwnY);
    EXPECT_EQ(GetMsgU16(m.data(), 38), kOwnX + 1);
    EXPECT_EQ(GetMsgU16(m.data(), 40), kOwnY);
    EXPECT_EQ(GetMsgU16(m.data(), 42), kOwnId);
    EXPECT_EQ(GetMsgU16(m.data(), 44), 0);
    EXPECT_EQ(m[46], 255);
    // Zero in what the server gets; the copy handed to the scene carries 1 in this byte.
    EXPECT_EQ(m[47], 0);
    EXPECT_EQ(GetMsgU32(m.data(), 52), 0xffffffffu);
    EXPECT_EQ(GetMsgU16(m.data(), 56), kSingle);
    // The target entries start at offset 60, eight bytes apart, with the character's number first
    // and a 32-bit value four bytes further on.
    EXPECT_EQ(GetMsgU16(m.data(), 60), 1500);
    EXPECT_EQ(GetMsgU32(m.data(), 64), 0xffffffffu);
}

const MessageCase kMessages[] = {
    {"OneTarget", 1, 925, 72},
    {"TwoTargets", 2, 926, 80},
    {"FiveTargets", 5, 871, 168},
};
INSTANTIATE_TEST_SUITE_P(Field, SkillCastMessage, ::testing::ValuesIn(kMessages),
                         [](const auto& info) { return std::string(info.param.szName); });

// The cells come from the last move destination, which this case leaves unset. They are not filled
// from the caster or the target instead.
TEST_F(SkillCastTest, WithoutAMoveTheCellsOfASkillOtherThanZeroAreZero) {
    ASSERT_EQ(Cast(m_pMonster), 1);
    const auto v = SentOfType(MSG_AttackSingle);
    ASSERT_EQ(v.size(), 1u);
    for (size_t o : {34u, 36u, 38u, 40u}) {
        EXPECT_EQ(GetMsgU16(v[0].data(), o), 0) << o;
    }
}

// Skill 0 splits the two cells that other single skills fill alike. The first pair is still the
// move destination, one cell off in both directions, while the second is the monster's own cell at
// kOwnX + 2, kOwnY.
TEST_F(SkillCastTest, SkillZeroKeepsTheOwnAndTheTargetCell) {
    DefineSkill(0, 1, 3, 1, 10, 1, 1);
    SelectSkill(0);
    m_pScene->m_nMoveDestX = kOwnX + 1;
    m_pScene->m_nMoveDestY = kOwnY + 1;
    ASSERT_EQ(Cast(m_pMonster), 1);
    const auto v = SentOfType(MSG_AttackSingle);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 34), kOwnX + 1);
    EXPECT_EQ(GetMsgU16(v[0].data(), 36), kOwnY + 1);
    EXPECT_EQ(GetMsgU16(v[0].data(), 38), kOwnX + 2);
    EXPECT_EQ(GetMsgU16(v[0].data(), 40), kOwnY);
}

// One cast gives two buffers: 72 bytes go to the server under the own number, and the scene gets a
// 168-byte copy whose header number is the scene's value instead.
TEST_F(SkillCastTest, TheLocalCopyCarriesTheSceneValueAndTheReplayFlags) {
    m_pScene->m_nValue = 0x1234;
    // Added with |= because the mask also holds the learned bits of the test skills; clearing
    // those makes the cast refuse, as NotLearned shows.
    m_pManager->m_OwnCharacter.m_dwLearnedMask |= 1u << 29;
    ASSERT_EQ(Cast(m_pMonster), 1);
    const auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(m_pScene->m_vHandedTypes, std::vector<int32_t>{925});
    const std::vector<uint8_t>& copy = m_pScene->m_vHanded[0];
    EXPECT_EQ(GetMsgId(copy.data()), 0x1234);
    EXPECT_EQ(copy[47], 1);
    EXPECT_EQ(copy[48] & 0x08, 0x08);
    EXPECT_EQ(GetMsgU16(copy.data(), 60), 1500);
    // The rest of the 168 bytes is zero past the sent size.
    for (size_t i = 72; i < kAttackMultiBytes; ++i) {
        ASSERT_EQ(copy[i], 0) << i;
    }
}

// The other half of the case above: without bit 29 in the learned mask, bit 0x08 of byte 48 is not
// set.
TEST_F(SkillCastTest, WithoutTheBonusBitThirdBitStaysClear) {
    ASSERT_EQ(Cast(m_pMonster), 1);
    ASSERT_EQ(m_pScene->m_vHanded.size(), 1u);
    EXPECT_EQ(m_pScene->m_vHanded[0][48] & 0x08, 0);
}

// The same monster takes both entries: the counter entry at offset 60 and the normal one at 68.
// That needs room for two, hence the target count of 2 and the area message. The counter value 77
// travels at offset 44.
TEST_F(SkillCastTest, ARangeOfMinusOneListsTheCounterEntryFirst) {
    DefineSkill(kSingle, 1, -1, 1, 10, 1, 2);
    g_nAttackCounter = 77;
    m_pMonster->m_fX = kOwnX + 1.5f; // reach 0 + 1 for range -1
    m_pManager->m_OwnCharacter.m_dwLearnedMask |= 1u << 29;
    ASSERT_EQ(Cast(m_pMonster), 1);
    const auto v = SentOfType(MSG_AttackArea);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 44), 77);
    EXPECT_EQ(GetMsgU16(v[0].data(), 60), 1500);
    EXPECT_EQ(static_cast<int32_t>(GetMsgU32(v[0].data(), 64)), kSkillTargetCounter);
    EXPECT_EQ(GetMsgU16(v[0].data(), 68), 1500);
    EXPECT_EQ(static_cast<int32_t>(GetMsgU32(v[0].data(), 72)), kSkillTargetNormal);
}

// The second monster stands one cell behind the target on the same line from the caster. The
// target count of 2 leaves room for it, and the aimed target stays first.
TEST_F(SkillCastTest, SkillTwoAlsoHitsTheMonsterBeyondTheTarget) {
    DefineSkill(2, 1, 3, 1, 10, 1, 2);
    SelectSkill(2);
    AddCharacter(1600, kOwnX + 3, kOwnY);
    ASSERT_EQ(Cast(m_pMonster), 1);
    const auto v = SentOfType(MSG_AttackArea);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(EntryIds(v[0]), (std::vector<uint16_t>{1500, 1600}));
}

// The refused try at 999 ms must not restart the wait. If it did, the third cast, only 1 ms later,
// would be refused too.
TEST_F(SkillCastTest, AfterACastTheNextOneWaitsASecond) {
    ASSERT_EQ(Cast(m_pMonster), 1);
    SetNow(Now() + 999);
    EXPECT_EQ(Cast(m_pMonster), 0);
    SetNow(Now() + 1);
    EXPECT_EQ(Cast(m_pMonster), 1);
}

// ---- range and the ground-item fallback ----

TEST_F(SkillCastTest, OutOfRangeFallsBackOnTheGroundItemUnderTheMouse) {
    // Four cells away, one more than the range of 3.
    m_pMonster->m_fX = kOwnX + 4.5f;
    KXItem item;
    item.m_nValue = 3210;
    item.m_bHovered = 1;
    item.m_Item.m_nItemCode = 500;
    item.m_Item.m_aEffects[0] = {34, 5};
    m_pScene->m_pPickedGroundItem = &item;
    // A result of 0 here does not mean that nothing was sent: the cast is given up, but the item
    // message still goes out.
    EXPECT_EQ(Cast(m_pMonster), 0);
    const auto v = Sent();
    // Cleared before the first ASSERT, because a failing ASSERT leaves the function at once and
    // the scene would keep a pointer to the local item.
    m_pScene->m_pPickedGroundItem = nullptr;
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), kObjectEffectBytes);
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_ObjectEffect884);
    EXPECT_EQ(GetMsgId(v[0].data()), kOwnId);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 3210u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 16), 1);
    EXPECT_EQ(m_pScene->m_nLastItemActionTime, Now());
}

TEST_F(SkillCastTest, ABlockedLineRefusesTheSingleTarget) {
    // Three cells is still within range, so only the raised cell in between can refuse the cast.
    m_pMonster->m_fX = kOwnX + 3.5f;
    RaiseCell(kOwnX + 2, kOwnY);
    EXPECT_EQ(Cast(m_pMonster), 0);
    EXPECT_TRUE(Sent().empty());
}

// Class 56 stands 14 cells away, and 14 - 12 = 2 is within the range of 3. Without the allowance
// the same distance would be refused.
TEST_F(SkillCastTest, ALargeMonsterCountsTwelveCellsLess) {
    m_pMonster->m_nModelClass = 56;
    m_pMonster->m_fX = kOwnX + 14.5f;
    EXPECT_EQ(Cast(m_pMonster), 1);
}

// ---- cone ----

TEST_F(SkillCastTest, AConeOfTargetCountTwentyListsThirteen) {
    // With the monster of the set-up there are 20 candidates, as many as the skill's target count,
    // but the message has room for 13 entries only.
    SelectSkill(kCone);
    // Depth 3 + min(value / 75, 3): 6 with 450.
    m_pOwn->m_Score.m_nValue46 = 450;
    // Fills columns 2 to 6 ahead of the caster, in rows -1, 0 and 1. For i = 15 to 18, i / 5 is 3
    // and 3 % 3 is 0, so the last four share cells with the first row. Column 6 just fits the
    // depth of 6.
    for (int i = 0; i < 19; ++i) {
        AddCharacter(2000 + i, kOwnX + 2 + i % 5, kOwnY + (i / 5) % 3 - 1);
    }
    // The point lies beyond the depth of the cone; it gives the direction and does not have to be
    // reached.
    ASSERT_EQ(Cast(m_pMonster, kOwnX + 10.5f, kOwnY + 0.5f), 1);
    const auto v = SentOfType(MSG_AttackMulti);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(EntryIds(v[0]).size(), 13u);
}

TEST_F(SkillCastTest, TheConeLeavesOutObjectsBehindAndPlayers) {
    SelectSkill(kCone);
    AddCharacter(2001, kOwnX - 2, kOwnY); // behind
    AddCharacter(42, kOwnX + 1, kOwnY);   // a player
    // Added after the monster and so listed before it, although it stands farther away.
    KXHuman* pFar = AddCharacter(2002, kOwnX + 3, kOwnY + 1);
    ASSERT_EQ(Cast(m_pMonster, kOwnX + 10.5f, kOwnY + 0.5f), 1);
    const auto v = SentOfType(MSG_AttackMulti);
    ASSERT_EQ(v.size(), 1u);
    // The object group lists the newest first.
    EXPECT_EQ(EntryIds(v[0]), (std::vector<uint16_t>{2002, 1500}));
    // The second cell is the last listed object's.
    EXPECT_EQ(GetMsgU16(v[0].data(), 38), int32_t(m_pMonster->m_fX));
    // Guards against the cell of the first entry being used, which would give kOwnX + 3 in place
    // of kOwnX + 2.
    EXPECT_NE(GetMsgU16(v[0].data(), 38), int32_t(pFar->m_fX));
}

// ---- circles ----

TEST_F(SkillCastTest, ACircleAroundTheCasterSkipsObjectsBehindABlockedLine) {
    // The three characters are within radius 1, so the raised cell is the only reason for 2002 to
    // be missing. The monster is older than 2001 yet comes first, unlike in the cone, because the
    // target is put at the head.
    SelectSkill(kCircleSelf);
    AddCharacter(2001, kOwnX - 1, kOwnY);
    AddCharacter(2002, kOwnX, kOwnY + 1);
    m_pMonster->m_fX = kOwnX + 1.5f;
    RaiseCell(kOwnX, kOwnY + 1); // the object's own cell stands above its neighbours
    ASSERT_EQ(Cast(m_pMonster), 1);
    const auto v = SentOfType(MSG_AttackMulti);
    ASSERT_EQ(v.size(), 1u);
    // The target leads the list.
    EXPECT_EQ(EntryIds(v[0]), (std::vector<uint16_t>{1500, 2001}));
    // The second cell is the centre of the circle, here the caster's own cell.
    EXPECT_EQ(GetMsgU16(v[0].data(), 38), kOwnX);
    EXPECT_EQ(GetMsgU16(v[0].data(), 40), kOwnY);
}

TEST_F(SkillCastTest, AnAimedCircleOutOfRangeCastsNothing) {
    SelectSkill(kCircleAimed);
    // The monster moves along with the point, nine cells out against a range of 5.
    m_pMonster->m_fX = kOwnX + 9.5f;
    EXPECT_EQ(Cast(m_pMonster, kOwnX + 9.5f, kOwnY + 0.5f), 0);
    EXPECT_TRUE(Sent().empty());
}

// The point is four cells away and within range, so what refuses is the raised cell between the
// caster and the point.
TEST_F(SkillCastTest, AnAimedCircleBehindABlockedLineCastsNothing) {
    SelectSkill(kCircleAimed);
    m_pMonster->m_fX = kOwnX + 4.5f;
    RaiseCell(kOwnX + 2, kOwnY);
    EXPECT_EQ(Cast(m_pMonster, kOwnX + 4.5f, kOwnY + 0.5f), 0);
    EXPECT_TRUE(Sent().empty());
}

// Distances count from the point, not from the caster: 2001 is one cell off in both directions and
// inside radius 2, while 2002 is three cells short of the point and outside it.
TEST_F(SkillCastTest, AnAimedCircleListsAroundThePoint) {
    SelectSkill(kCircleAimed);
    m_pMonster->m_fX = kOwnX + 4.5f;
    AddCharacter(2001, kOwnX + 5, kOwnY + 1);
    AddCharacter(2002, kOwnX + 1, kOwnY); // near the caster, far from the point
    ASSERT_EQ(Cast(m_pMonster, kOwnX + 4.5f, kOwnY + 0.5f), 1);
    const auto v = SentOfType(MSG_AttackMulti);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(EntryIds(v[0]), (std::vector<uint16_t>{1500, 2001}));
    // The aimed point cut down to its cell: kOwnX + 4.5 becomes kOwnX + 4.
    EXPECT_EQ(GetMsgU16(v[0].data(), 38), kOwnX + 4);
}

// Kind 0 builds no list by itself. Skills 27 and 29 below are of kind 0 too, but they do get
// targets.
TEST_F(SkillCastTest, AKindZeroSkillWithoutAListCastsNothing) {
    SelectSkill(kSelfKind);
    EXPECT_EQ(Cast(m_pMonster), 0);
    EXPECT_TRUE(Sent().empty());
}

// A result of 1 is no proof of a message. The target is six cells away against a range of 2, and
// nothing goes to the server or to the scene.
TEST_F(SkillCastTest, SkillTwentySevenOutOfReachSendsNothingButReturnsOne) {
    m_pManager->m_OwnCharacter.m_nClass = 1;
    DefineSkill(27, 0, 2, 1, 10, 0, 1);
    SelectSkill(27);
    m_pMonster->m_fX = kOwnX + 6.5f;
    EXPECT_EQ(Cast(m_pMonster), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_pScene->m_vHanded.empty());
}

// Skill 27 differs from the plain single skills in three ways. It takes a monster though its
// hostile flag is 0, where kFriendly is refused; it sends the multi message for a count of 1; and
// both cells are the caster's.
TEST_F(SkillCastTest, SkillTwentySevenInReachSendsTheTargetAlone) {
    m_pManager->m_OwnCharacter.m_nClass = 1;
    DefineSkill(27, 0, 2, 1, 10, 0, 1);
    SelectSkill(27);
    EXPECT_EQ(Cast(m_pMonster), 1);
    const auto v = SentOfType(MSG_AttackMulti);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(EntryIds(v[0]), std::vector<uint16_t>{1500});
    EXPECT_EQ(GetMsgU16(v[0].data(), 34), kOwnX);
    EXPECT_EQ(GetMsgU16(v[0].data(), 38), kOwnX);
}

// The monster passed as the target plays no part: without a party the list holds the caster's own
// number.
TEST_F(SkillCastTest, SkillTwentyNineWithoutAPartyListsTheCaster) {
    m_pManager->m_OwnCharacter.m_nClass = 1;
    DefineSkill(29, 0, 4, 1, 10, 0, 3);
    SelectSkill(29);
    EXPECT_EQ(Cast(m_pMonster), 1);
    const auto v = SentOfType(MSG_AttackMulti);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(EntryIds(v[0]), std::vector<uint16_t>{kOwnId});
}

// The members stand 3, 1, 2 and 9 cells away. With a count of 2 the nearest two, 32 and 33, are
// taken in order of distance; 31 is within the range of 4 but finds no place, and 34 is beyond it.
TEST_F(SkillCastTest, SkillTwentyNineListsTheNearestPartyMembers) {
    m_pManager->m_OwnCharacter.m_nClass = 1;
    DefineSkill(29, 0, 4, 1, 10, 0, 2);
    SelectSkill(29);
    // The caster's own flag marks the party as present; the caster is not listed in this case,
    // unlike in the one without a party.
    m_pOwn->m_bPartyMember = 1;
    AddCharacter(31, kOwnX + 3, kOwnY)->m_bPartyMember = 1;
    AddCharacter(32, kOwnX + 1, kOwnY)->m_bPartyMember = 1;
    AddCharacter(33, kOwnX + 2, kOwnY)->m_bPartyMember = 1;
    AddCharacter(34, kOwnX + 9, kOwnY)->m_bPartyMember = 1;
    EXPECT_EQ(Cast(m_pMonster), 1);
    const auto v = SentOfType(MSG_AttackMulti);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(EntryIds(v[0]), (std::vector<uint16_t>{32, 33}));
}

// ---- side rules ----

struct SideCase {
    const char* szName;
    int32_t nSkill;
    std::function<void(SkillCastTest&, KXHuman&)> fnSetUp;
    int32_t nExpected;
};

class SkillCastSides : public SkillCastTest, public ::testing::WithParamInterface<SideCase> {};

// The skill is selected before the row's set-up runs, and the rows for skill 44 define it only
// there. Cast therefore has to read the definition at the time of the call.
TEST_P(SkillCastSides, TheSideRulesDecideTheCast) {
    const SideCase& c = GetParam();
    SelectSkill(c.nSkill);
    c.fnSetUp(*this, *m_pMonster);
    EXPECT_EQ(Cast(m_pMonster), c.nExpected);
    EXPECT_EQ(Sent().empty(), c.nExpected == 0);
}

// Marks the caster's cell and the target's. The target's cell is taken from its position at the
// time of the call, so a target must be moved before this, not after.
void BothInPvp(SkillCastTest& t, KXHuman& m) {
    t.SetAttribute(kOwnX, kOwnY, kAttributePvp);
    t.SetAttribute(int32_t(m.m_fX), int32_t(m.m_fZ), kAttributePvp);
}

const SideCase kSides[] = {
    {"HostileOnAMonster", kSingle, [](SkillCastTest&, KXHuman&) {}, 1},
    {"HostileOnATargetInASafeZone", kSingle,
     [](SkillCastTest& t, KXHuman& m) { t.SetAttribute(int32_t(m.m_fX), int32_t(m.m_fZ), 1); }, 0},
    {"HostileOnAPartyMemberOutsidePvp", kSingle, [](SkillCastTest&, KXHuman& m) { m.m_bPartyMember = 1; }, 0},
    {"FriendlyOnAMonster", kFriendly, [](SkillCastTest&, KXHuman&) {}, 0},
    {"FriendlyOnAPartyMember", kFriendly, [](SkillCastTest&, KXHuman& m) { m.m_bPartyMember = 1; }, 1},
    {"FriendlyOnATargetInPvpWhileOutside", kFriendly,
     [](SkillCastTest& t, KXHuman& m) {
         // The party flag alone would allow the friendly cast, as the row above shows. What
         // refuses is that one side stands in PvP and the other does not.
         m.m_bPartyMember = 1;
         t.SetAttribute(int32_t(m.m_fX), int32_t(m.m_fZ), kAttributePvp);
     },
     0},
    {"HostileOnTheOwnGuild", kSingle,
     [](SkillCastTest& t, KXHuman& m) {
         // The two signs must be equal for the refusal; a target with sign 14 and no matching own
         // or allied sign is still hit.
         t.m_pManager->m_wOwnGroupSign = 12;
         m.m_sGroupSign = 12;
     },
     0},
    {"HostileOnTheAlliedGuild", kSingle,
     [](SkillCastTest&, KXHuman& m) {
         g_pObjectManager->m_nAllyGuildWord = 13;
         m.m_sGroupSign = 13;
     },
     0},
    {"HostileOnAnotherGuildsMonster", kSingle, [](SkillCastTest&, KXHuman& m) { m.m_sGroupSign = 14; }, 1},
    // The skill-block flag refuses every single cast, friendly ones and those of the attack-all mode too.
    {"HostileOnASkillBlockedMonster", kSingle, [](SkillCastTest&, KXHuman& m) { m.m_bExcludedTarget = 1; }, 0},
    {"FriendlyOnASkillBlockedPartyMember", kFriendly,
     [](SkillCastTest&, KXHuman& m) {
         // The party flag takes away the other ground for a refusal, so the skill-block flag is
         // what decides.
         m.m_bPartyMember = 1;
         m.m_bExcludedTarget = 1;
     },
     0},
    {"AttackAllOnASkillBlockedMonster", kSingle,
     [](SkillCastTest&, KXHuman& m) {
         // Attack-all lifts the arena team rule further down but not this flag.
         g_bAttackAllMode = 1;
         m.m_bExcludedTarget = 1;
     },
     0},
    {"HostileOnASpecialMonsterWithoutATeam", kSingle, [](SkillCastTest&, KXHuman& m) { m.m_Score.m_byFlags = 15; }, 0},
    {"HostileOnASpecialMonsterOfAnotherTeam", kSingle,
     [](SkillCastTest& t, KXHuman& m) {
         // The same flags are refused when no team is set; two different teams, 1 and 2, open the
         // target.
         m.m_Score.m_byFlags = 15;
         t.m_pOwn->m_cTeam = 1;
         m.m_cTeam = 2;
     },
     1},
    {"ArenaTeamThreeOnATeamedMonster", kSingle,
     [](SkillCastTest& t, KXHuman& m) {
         // On the arena tiles team 3 may not hit team 1 but may hit team 4, so differing team
         // numbers alone are not enough there.
         g_bInArenaTiles = 1;
         t.m_pOwn->m_cTeam = 3;
         m.m_cTeam = 1;
     },
     0},
    {"ArenaTeamThreeOnTeamFour", kSingle,
     [](SkillCastTest& t, KXHuman& m) {
         g_bInArenaTiles = 1;
         t.m_pOwn->m_cTeam = 3;
         m.m_cTeam = 4;
     },
     1},
    {"ArenaSameTeam", kSingle,
     [](SkillCastTest& t, KXHuman& m) {
         g_bInArenaTiles = 1;
         t.m_pOwn->m_cTeam = 2;
         m.m_cTeam = 2;
     },
     0},
    {"AttackAllSkipsTheArenaTeams", kSingle,
     [](SkillCastTest& t, KXHuman& m) {
         // The same teams as in ArenaTeamThreeOnATeamedMonster, which refuses; only the attack-all
         // mode turns the result to 1.
         g_bInArenaTiles = 1;
         g_bAttackAllMode = 1;
         t.m_pOwn->m_cTeam = 3;
         m.m_cTeam = 1;
     },
     1},
    {"SkillFortyFourOnAPlayerOfAnotherGuildInPvp", 44,
     [](SkillCastTest& t, KXHuman& m) {
         t.m_pManager->m_OwnCharacter.m_nClass = 1;
         t.DefineSkill(44, 1, 3, 1, 10, 1, 1);
         // Changing the number is what turns the monster into a player for the rules. The guild
         // sign 5 then refuses the cast even with both sides in PvP, where the guildless player of
         // the next row is hit.
         m.m_nValue = 42;
         m.m_sGroupSign = 5;
         BothInPvp(t, m);
     },
     0},
    {"SkillFortyFourOnAGuildlessPlayerInPvp", 44,
     [](SkillCastTest& t, KXHuman& m) {
         t.m_pManager->m_OwnCharacter.m_nClass = 1;
         t.DefineSkill(44, 1, 3, 1, 10, 1, 1);
         m.m_nValue = 42;
         BothInPvp(t, m);
         t.m_pOwn->m_cTeam = 1;
     },
     1},
    {"SkillFortyFourOnAPlayerOutsidePvp", 44,
     [](SkillCastTest& t, KXHuman& m) {
         t.m_pManager->m_OwnCharacter.m_nClass = 1;
         t.DefineSkill(44, 1, 3, 1, 10, 1, 1);
         m.m_nValue = 42;
     },
     0},
};
INSTANTIATE_TEST_SUITE_P(Field, SkillCastSides, ::testing::ValuesIn(kSides),
                         [](const auto& info) { return std::string(info.param.szName); });

struct AreaSideCase {
    const char* szName;
    std::function<void(SkillCastTest&, KXHuman&)> fnSetUp;
    // Only the second object's place in the list is in question: the monster stays a valid target,
    // so the cast itself succeeds in both outcomes.
    bool bListed;
};

class SkillCastAreaSides : public SkillCastTest, public ::testing::WithParamInterface<AreaSideCase> {};

TEST_P(SkillCastAreaSides, TheAreaRulesSkipOrKeepTheSecondObject) {
    SelectSkill(kCircleSelf);
    // Brought to one cell away to fit the circle's radius of 1; the second object stands one cell
    // off on the other axis.
    m_pMonster->m_fX = kOwnX + 1.5f;
    KXHuman* pOther = AddCharacter(2001, kOwnX, kOwnY + 1);
    GetParam().fnSetUp(*this, *pOther);
    ASSERT_EQ(Cast(m_pMonster), 1);
    const auto v = SentOfType(MSG_AttackMulti);
    ASSERT_EQ(v.size(), 1u);
    const std::vector<uint16_t> ids = EntryIds(v[0]);
    // The number is read after the row's set-up because some rows change it to 42. A search for
    // 2001 would then find nothing and let the rows that expect false pass without testing a rule.
    EXPECT_EQ(std::find(ids.begin(), ids.end(), pOther->m_nValue) != ids.end(), GetParam().bListed);
}

const AreaSideCase kAreaSides[] = {
    {"AMonster", [](SkillCastTest&, KXHuman&) {}, true},
    {"TheDead", [](SkillCastTest&, KXHuman& o) { o.m_bDead = 1; }, false},
    {"APeacefulNpc", [](SkillCastTest&, KXHuman& o) { o.m_Score.m_byFlags = 2; }, false},
    {"AFriendlyNpc", [](SkillCastTest&, KXHuman& o) { o.m_bHostile = 1; }, false},
    {"InASafeZone", [](SkillCastTest& t, KXHuman& o) { t.SetAttribute(int32_t(o.m_fX), int32_t(o.m_fZ), 1); }, false},
    {"APlayerOutsidePvp", [](SkillCastTest&, KXHuman& o) { o.m_nValue = 42; }, false},
    {"AGuildlessPlayerInPvp",
     [](SkillCastTest& t, KXHuman& o) {
         // Only the object's cell is marked as PvP here and the caster's is not; for the circle
         // that is enough to list a guildless player.
         o.m_nValue = 42;
         t.SetAttribute(int32_t(o.m_fX), int32_t(o.m_fZ), kAttributePvp);
     },
     true},
    {"APlayerOfAnotherGuildInPvp",
     [](SkillCastTest& t, KXHuman& o) {
         o.m_nValue = 42;
         // The one difference from the row above: a guild sign that is not the own one takes the
         // player off the list.
         o.m_sGroupSign = 9;
         t.SetAttribute(int32_t(o.m_fX), int32_t(o.m_fZ), kAttributePvp);
     },
     false},
    {"APartyMemberInPvp",
     [](SkillCastTest& t, KXHuman& o) {
         // The number stays 2001, so it is the party flag and not the rule for players that leaves
         // the object out.
         o.m_bPartyMember = 1;
         t.SetAttribute(int32_t(o.m_fX), int32_t(o.m_fZ), kAttributePvp);
     },
     false},
    {"TheOwnGuild",
     [](SkillCastTest& t, KXHuman& o) {
         t.m_pManager->m_wOwnGroupSign = 4;
         o.m_sGroupSign = 4;
     },
     false},
    {"OnTheArenaTilesOfTheOwnTeam",
     [](SkillCastTest& t, KXHuman& o) {
         g_bInArenaTiles = 1;
         t.m_pOwn->m_cTeam = 2;
         o.m_cTeam = 2;
         t.SetAttribute(int32_t(o.m_fX), int32_t(o.m_fZ), kAttributePvp);
     },
     false},
};
INSTANTIATE_TEST_SUITE_P(Field, SkillCastAreaSides, ::testing::ValuesIn(kAreaSides),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
} // namespace fieldtest
