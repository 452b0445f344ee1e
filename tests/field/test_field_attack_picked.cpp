// Attacking the picked character: the refusal rules as one table of own and target states (party, guilds,
// zones, teams, battlefield), the pacing, the bytes of 925 and 926 with the local copy, the motion cycle, the
// model-kind-33 and left-hand skills, the second target of class 3, the move report 715 first while walking,
// the walk into reach with Shift and the blocked line, and the ground item without a target.
#include <functional>
#include <string>

#include "core/event_translator.h"
#include "core/object_manager.h"
#include "field/field_attack_picked.h"
#include "field/hunt_mode_globals.h"
#include "field_hunt_fixture.h"
#include "platform/win/window.h"
#include "rules/item_defs.h"

namespace {

using fieldtest::HuntTest;
using fieldtest::kOwnX;
using fieldtest::kOwnY;

// The cases treat 1200 and 1300 as monsters, while rows that need a player overwrite m_nValue with
// 300 or 400. The id alone therefore decides which rule set a target falls under, so a new default
// id must stay on the monster side.
constexpr int32_t kTargetId = 1200;

// The arranging helpers are public because the table rows are free lambdas that get the fixture by
// reference and cannot reach protected members.
class AttackPicked : public HuntTest {
public:
    // The table rows arrange through these.
    using HuntTest::SetAttribute;
    // The second-target rows use this to set the manager's guild word, which is kept apart from
    // the guild word on the own character.
    ObjectManager& Manager() { return *m_pManager; }
    // The own and the target's cells lie in attribute cells of their own.
    void BothInPvp() {
        // Both cells are marked because one alone is refused: the row that marks only the target's
        // cell expects no attack.
        SetAttribute(kOwnX, kOwnY, kAttributePvp);
        SetAttribute(kOwnX + 1, kOwnY, kAttributePvp);
    }

protected:
    // The base set-up runs first, since every later step works on the inherited manager and scene.
    // It leaves a monster one cell east, within reach 1, already selected and with no pacing
    // pending, so a bare Click() attacks. Each test then changes only what it is about.
    void SetUp() override {
        HuntTest::SetUp();
        // Reach 1: the range bonus of bit 29.
        m_pManager->m_OwnCharacter.m_dwLearnedMask = 1u << 29;
        // Zero means no own guild for the second-target rule. The rows about the clicked target
        // set m_sGroupSign on the own character instead.
        m_pManager->m_wOwnGroupSign = 0;
        // The cycle is global and would carry over from an earlier test. Starting from 0, the
        // first ordinary attack sends motion 5, which the byte and motion tests rely on.
        g_nAttackCycle = 0;
        g_nAutoHuntMode = 0;
        m_pTarget = AddCharacter(kTargetId, kOwnX + 1, kOwnY);
        m_pScene->m_pSelectedTarget = m_pTarget;
        // The pacing compares the clock with this time, so zero keeps the first click from being
        // swallowed.
        m_pScene->m_dwLastSkillRequest = 0;
    }
    // The scene's ground may be the address of a plain int, so it has to be taken out before the
    // base tears the scene down. The globals are reset here as well, so that tests outside this
    // fixture do not inherit them.
    void TearDown() override {
        m_pScene->m_pCurrentGround = nullptr;
        m_pScene->m_pSelectedTarget = nullptr;
        g_nAttackCycle = 0;
        g_nAutoHuntMode = 0;
        HuntTest::TearDown();
    }
    // Clicks on the target's current place, so a test moves the target first and clicks
    // afterwards. A result of 1 means the click was used up, not that an attack went out: paced,
    // blocked and walking clicks also return 1. Check Attacks() as well to tell them apart.
    int32_t Click(uint32_t uKeys = 0, float fY = 0.0f) {
        m_pTimer->GetServerTime(); // the paced sender reads the last computed game time
        return m_pScene->AttackPickedTarget(uKeys, m_pTarget->m_fX, fY, m_pTarget->m_fZ, Now());
    }
    // The attack messages (925 and 926) sent since the last call.
    std::vector<std::vector<uint8_t>> Attacks() {
        // Sent() hands over what has piled up and starts afresh, so each call sees only new
        // messages. Messages of other types are dropped here for good; a test that cares about
        // them, or about the order between types, must call Sent() itself.
        std::vector<std::vector<uint8_t>> v;
        for (std::vector<uint8_t>& m : Sent()) {
            const uint16_t w = GetMsgType(m.data());
            if (w == MSG_AttackSingle || w == MSG_AttackArea) {
                v.push_back(std::move(m));
            }
        }
        return v;
    }
    // A stand-in ground: only whether the scene has one is read.
    void GiveGround() { m_pScene->m_pCurrentGround = reinterpret_cast<KXGround*>(&m_nGroundToken); }

    KXHuman* m_pTarget = nullptr;
    // Only the address of this member is used, as a non-null ground pointer. Nothing may read a
    // ground through it.
    int m_nGroundToken = 0;
};

// The result and the attack are separate columns because a click can be used up without an attack,
// as for the green character without a guild (1, false).
struct RuleCase {
    // This becomes part of the GoogleTest name, so it must be unique within the table and hold
    // only letters, digits and underscores.
    const char* szName;
    std::function<void(AttackPicked&, KXHuman& me, KXHuman& t)> fnArrange;
    int32_t nResult;
    bool bAttacks;
};

// Each row gets a fresh fixture, so a row describes only its difference from the attackable
// monster of SetUp.
class AttackRules : public AttackPicked, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(AttackRules, TheRulesDecideWhoIsAttacked) {
    const RuleCase& c = GetParam();
    // The row runs after SetUp and before the click, so it can override any default, including the
    // target's id and guild word.
    c.fnArrange(*this, *m_pOwn, *m_pTarget);
    EXPECT_EQ(Click(), c.nResult);
    EXPECT_EQ(Attacks().size(), c.bAttacks ? 1u : 0u);
    // The local copy must go with the message: an attack is handed over once, and a refused or
    // swallowed click hands over nothing.
    EXPECT_EQ(m_pScene->m_vHanded.size(), c.bAttacks ? 1u : 0u);
}

// The body is a single macro argument, so statements are separated by semicolons; a comma outside
// parentheses would split it. An empty body is valid and leaves the defaults. The void casts keep
// rows that use only some of the parameters free of unused-parameter warnings.
#define ARRANGE(body) [](AttackPicked & f, KXHuman & me, KXHuman & t) { (void)f; (void)me; (void)t; body; }

// Neighbouring rows differ in one condition to show which one decides. For a player, both cells in
// PvP still give 0, and adding attack-all gives 1 with an attack. Attack-all does not lift the
// team rule: team 2 on team 2 stays refused with it. With flags 15 the own team matters: no team,
// team 3 and the same team are refused, while team 2 against team 1 attacks.
const RuleCase kRuleCases[] = {
    {"AMonster", ARRANGE(), 1, true},
    {"ANightCreatureAtNight", ARRANGE(t.m_nModelClass = 66; t.m_bInvisible = 1), 0, false},
    {"ANightCreatureByDay", ARRANGE(t.m_nModelClass = 66; t.m_bInvisible = 1; me.m_bDayTime = 1), 1, true},
    {"APartyMember", ARRANGE(t.m_bPartyMember = 1), 0, false},
    {"TheOwnGuild", ARRANGE(t.m_sGroupSign = 5; me.m_sGroupSign = 5), 0, false},
    {"TheAlliedGuild", ARRANGE(t.m_sGroupSign = 9; g_pObjectManager->m_nAllyGuildWord = 9), 0, false},
    {"APlayerOutsideAPvpZone", ARRANGE(t.m_nValue = 300), 0, false},
    {"APlayerInAPvpZoneAloneIsNotEnough",
     ARRANGE(t.m_nValue = 300; f.SetAttribute(kOwnX + 1, kOwnY, kAttributePvp)), 0, false},
    {"APlayerBothInPvpWithoutAttackAll",
     ARRANGE(t.m_nValue = 300; f.BothInPvp()), 0, false},
    {"APlayerBothInPvpWithAttackAll",
     ARRANGE(t.m_nValue = 300; f.BothInPvp(); g_bAttackAllMode = 1), 1, true},
    {"HeldStill", ARRANGE(me.m_bMoveBlocked = 1), 0, false},
    {"AGreenWithoutGuildIsSwallowed", ARRANGE(t.m_bHostile = 1), 1, false},
    {"AGreenOfAnotherGuild", ARRANGE(t.m_bHostile = 1; t.m_sGroupSign = 4), 0, false},
    {"AGreenOfAnotherGuildWithAttackAll",
     ARRANGE(t.m_bHostile = 1; t.m_sGroupSign = 4; g_bAttackAllMode = 1), 1, false},
    {"AGreenOfTheSameTeamInTheBattlefield",
     ARRANGE(t.m_bHostile = 1; g_bInArenaTiles = 1; me.m_cTeam = 2; t.m_cTeam = 2), 0, false},
    {"APeacefulNpc", ARRANGE(t.m_Score.m_byFlags = 3), 0, false},
    {"APeacefulLook", ARRANGE(t.m_sFaceCode = 51), 0, false},
    {"KindFifteenWithoutATeam", ARRANGE(t.m_Score.m_byFlags = 15), 0, false},
    {"KindFifteenFromTeamThree", ARRANGE(t.m_Score.m_byFlags = 15; me.m_cTeam = 3), 0, false},
    {"KindFifteenOfTheOwnTeam", ARRANGE(t.m_Score.m_byFlags = 15; me.m_cTeam = 2; t.m_cTeam = 2), 0, false},
    {"KindFifteenOfAnotherTeam", ARRANGE(t.m_Score.m_byFlags = 15; me.m_cTeam = 2; t.m_cTeam = 1), 1, true},
    {"APlayerShop", ARRANGE(std::snprintf(t.m_szShopTitle, sizeof(t.m_szShopTitle), "cheap")), 0, false},
    {"TheOwnCellIsSafe", ARRANGE(f.SetAttribute(kOwnX, kOwnY, kAttributeSafeZone)), 0, false},
    {"TheTargetsCellIsSafe", ARRANGE(f.SetAttribute(kOwnX + 1, kOwnY, kAttributeSafeZone)), 0, false},
    {"TheSameTeamInTheBattlefield", ARRANGE(g_bInArenaTiles = 1; me.m_cTeam = 2; t.m_cTeam = 2), 0, false},
    {"TheSameTeamOffTheBattleCellsWithAttackAll",
     ARRANGE(g_bInArenaTiles = 1; me.m_cTeam = 2; t.m_cTeam = 2; g_bAttackAllMode = 1), 0, false},
    {"AnotherTeamInTheBattlefield", ARRANGE(g_bInArenaTiles = 1; me.m_cTeam = 2; t.m_cTeam = 1), 1, true},
    {"TeamThreeOnATeamTwoMonster", ARRANGE(g_bInArenaTiles = 1; me.m_cTeam = 3; t.m_cTeam = 2), 0, false},
    {"TeamThreeOnATeamFourMonster", ARRANGE(g_bInArenaTiles = 1; me.m_cTeam = 3; t.m_cTeam = 4), 1, true},
    {"APlayerOffTheBattleCells",
     ARRANGE(t.m_nValue = 300; f.BothInPvp(); g_bInArenaTiles = 1; me.m_cTeam = 1;
             t.m_cTeam = 2),
     0, false},
};
INSTANTIATE_TEST_SUITE_P(Targets, AttackRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(AttackPicked, ThePlainAttacksBytesAndItsLocalCopy) {
    // The message carries the last move destination at bytes 34 and 36, not the cell the character
    // stands on. Values far from the target's cell make a mix-up visible.
    m_pScene->m_nMoveDestX = 2100;
    m_pScene->m_nMoveDestY = 2101;
    // The roll changes the counter, so the message has to take its value beforehand: 17 must
    // arrive at byte 44 even though the global has moved on afterwards.
    g_nAttackCounter = 17;
    ASSERT_EQ(Click(), 1);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    const std::vector<uint8_t>& m = v[0];
    ASSERT_EQ(m.size(), kAttackSingleBytes);
    EXPECT_EQ(GetMsgType(m.data()), MSG_AttackSingle);
    EXPECT_EQ(GetMsgId(m.data()), fieldtest::kOwnId);
    EXPECT_EQ(GetMsgU16(m.data(), 34), 2100);
    EXPECT_EQ(GetMsgU16(m.data(), 36), 2101);
    EXPECT_EQ(GetMsgU16(m.data(), 38), kOwnX + 1);
    EXPECT_EQ(GetMsgU16(m.data(), 40), kOwnY);
    EXPECT_EQ(GetMsgU16(m.data(), 42), fieldtest::kOwnId);
    EXPECT_EQ(GetMsgU16(m.data(), 44), 17) << "the counter before the roll";
    EXPECT_EQ(m[46], 5) << "motion 4 + cycle 1";
    EXPECT_EQ(m[47], 0);
    EXPECT_EQ(m[49], 0);
    EXPECT_EQ(GetMsgU32(m.data(), 52), 0xFFFFFFFFu);
    EXPECT_EQ(static_cast<int16_t>(GetMsgU16(m.data(), 56)), -1) << "no skill";
    EXPECT_EQ(GetMsgU16(m.data(), 60), kTargetId);
    // A target takes eight bytes, the id at 60 and a 32-bit result at 64. The client sends -2 as
    // the result; the area form repeats the pair at 68 and 72.
    EXPECT_EQ(static_cast<int32_t>(GetMsgU32(m.data(), 64)), -2);
    EXPECT_NE(g_nAttackCounter, 17) << "the roll advanced it";
    ASSERT_EQ(m_pScene->m_vHandedTypes, std::vector<int32_t>{MSG_AttackSingle});
    const std::vector<uint8_t>& c = m_pScene->m_vHanded[0];
    EXPECT_EQ(c[47], 1) << "the echo byte";
    // Compared with the sent byte rather than a constant, because the roll may set other bits in
    // it. The copy adds 0x08 because SetUp gave the character learned bit 29.
    EXPECT_EQ(c[48], m[48] | 0x08) << "the range bonus bit";
    // The comparison starts after the 12 header bytes and ends before byte 47, the first one that
    // differs on purpose (0 sent, 1 in the copy).
    EXPECT_TRUE(std::equal(m.begin() + 12, m.begin() + 47, c.begin() + 12)) << "the body up to the echo byte";
    EXPECT_EQ(GetMsgType(c.data()), MSG_AttackSingle);
    EXPECT_EQ(m_pOwn->m_nAttackTargetId, kTargetId);
    // This stored time is what the next click's pacing is measured from.
    EXPECT_EQ(m_pScene->m_dwLastSkillRequest, Now());
}

// The limit is exclusive: with an attack at T, a click at T + 1000 is swallowed and one at T +
// 1001 attacks. The swallowed click must not restart the wait, or the third click, 1 ms later,
// would be swallowed too.
TEST_F(AttackPicked, TwoClicksWithin1000MsSendOneAttack) {
    EXPECT_EQ(Click(), 1);
    SetNow(Now() + 1000);
    EXPECT_EQ(Click(), 1) << "swallowed";
    EXPECT_EQ(Attacks().size(), 1u);
    SetNow(Now() + 1);
    EXPECT_EQ(Click(), 1);
    EXPECT_EQ(Attacks().size(), 1u);
}

// The motion is 4 plus a cycle that advances before use and wraps after 2: 1, 2, 0, 1 gives 5, 6,
// 4, 5. Each round steps 1001 ms so that pacing drops none of them.
TEST_F(AttackPicked, TheMotionRunsFiveSixFour) {
    std::vector<int> vMotions;
    for (int i = 0; i < 4; ++i) {
        SetNow(Now() + 1001);
        Click();
        for (const std::vector<uint8_t>& m : Attacks()) {
            vMotions.push_back(m[46]);
        }
    }
    EXPECT_EQ(vMotions, (std::vector<int>{5, 6, 4, 5}));
}

TEST_F(AttackPicked, ModelKind33StrikesCloseAndShootsSkill105FromAfar) {
    m_pOwn->m_nModelClass = 33;
    Click();
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0][46], 4) << "closer than two cells";
    EXPECT_EQ(static_cast<int16_t>(GetMsgU16(v[0].data(), 56)), -1);
    // A worn item of reach 2 more lets it shoot from two cells away.
    constexpr int kItem = 9902;
    // The item table is global, so the entry is saved and put back straight after the click. That
    // happens before the ASSERT, which leaves the test on failure and would otherwise leave the
    // changed entry to later tests.
    ItemDef saved = g_aItemDefs[kItem];
    g_aItemDefs[kItem] = ItemDef{};
    // Effect code 27 adds its value to the reach: 1 from the learned bit plus 2 gives 3.
    g_aItemDefs[kItem].m_aEffects[0].m_nCode = 27;
    g_aItemDefs[kItem].m_aEffects[0].m_nValue = 2;
    m_pManager->m_OwnCharacter.m_aEquipment[2] = ItemSlot{};
    m_pManager->m_OwnCharacter.m_aEquipment[2].m_nItemCode = kItem;
    // The half places the target in the middle of its cell, so 2.5 means two cells away, which is
    // where the shot replaces the close strike.
    m_pTarget->m_fX = kOwnX + 2.5f;
    SetNow(Now() + 1001);
    Click();
    g_aItemDefs[kItem] = saved;
    v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0][46], 5);
    EXPECT_EQ(GetMsgU16(v[0].data(), 56), 105);
    EXPECT_EQ(v[0][49], 2);
}

// nAbility is the value given to the weapon's effect code 21 and nMesh its mesh number; nSkill and
// nSub are expected at bytes 56 and 49.
struct HandCase {
    int32_t nAbility;
    int16_t nMesh;
    int32_t nSkill;
    int32_t nSub;
};

class LeftHand : public AttackPicked, public ::testing::WithParamInterface<HandCase> {};

TEST_P(LeftHand, TheLeftHandWeaponGivesTheSkillAndSubValue) {
    const HandCase& c = GetParam();
    constexpr int kItem = 9901;
    ItemDef saved = g_aItemDefs[kItem];
    g_aItemDefs[kItem] = ItemDef{};
    g_aItemDefs[kItem].m_nMeshNumber = c.nMesh;
    g_aItemDefs[kItem].m_aEffects[0].m_nCode = 21;
    g_aItemDefs[kItem].m_aEffects[0].m_nValue = static_cast<int16_t>(c.nAbility);
    // Slot 6 is the left hand, whose weapon is looked up in the item table by its code.
    m_pManager->m_OwnCharacter.m_aEquipment[6] = ItemSlot{};
    m_pManager->m_OwnCharacter.m_aEquipment[6].m_nItemCode = kItem;
    Click();
    g_aItemDefs[kItem] = saved;
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(static_cast<int16_t>(GetMsgU16(v[0].data(), 56)), c.nSkill);
    EXPECT_EQ(v[0][49], c.nSub);
}

// Abilities 101 to 103 send the ability plus 50 (103 gives 153), while 104 is sent as it is. The
// mesh number picks the sub value within an ability, for example 872 gives 1 under 102. Ability 55
// gives no skill, and its sub value stays 0 although mesh 879 gives 1 under 104.
INSTANTIATE_TEST_SUITE_P(Weapons, LeftHand,
                         ::testing::Values(HandCase{101, 0, 151, 0}, HandCase{102, 871, 152, 0},
                                           HandCase{102, 872, 152, 1}, HandCase{103, 873, 153, 0},
                                           HandCase{103, 892, 153, 5}, HandCase{103, 37, 153, 9},
                                           HandCase{103, 2814, 153, 11}, HandCase{104, 878, 104, 0},
                                           HandCase{104, 879, 104, 1}, HandCase{55, 879, -1, 0}));

// Bit 21 alone selects the area form, so the message is the longer one even when nobody stands
// beyond the target. The second id is then 0.
TEST_F(AttackPicked, ClassThreeWithBit21SendsTheAreaForm) {
    m_pManager->m_OwnCharacter.m_nClass = 3;
    // The bit is added with an OR because SetUp's bit 29 has to stay: it provides the reach of 1
    // that the attack needs.
    m_pManager->m_OwnCharacter.m_dwLearnedMask |= 1u << 21;
    Click();
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_AttackArea);
    EXPECT_EQ(v[0].size(), kAttackAreaBytes);
    EXPECT_EQ(GetMsgU16(v[0].data(), 68), 0) << "no second target found";
}

struct SecondCase {
    const char* szName;
    std::function<void(AttackPicked&, KXHuman& w)> fnArrange;
    bool bSecond;
};

class SecondTarget : public AttackPicked, public ::testing::WithParamInterface<SecondCase> {};

// The own character, the target and the second one stand in a row at kOwnX, +1 and +2. Unlike bit
// 21, bit 6 falls back to the single form when the one beyond does not qualify, so the message
// type itself shows the decision.
TEST_P(SecondTarget, ClassThreeWithBit6AlsoHitsTheOneBeyond) {
    m_pManager->m_OwnCharacter.m_nClass = 3;
    m_pManager->m_OwnCharacter.m_dwLearnedMask |= 1u << 6;
    KXHuman* pW = AddCharacter(1300, kOwnX + 2, kOwnY);
    pW->m_sGroupSign = 3; // a guild word: non-players without one are skipped
    GetParam().fnArrange(*this, *pW);
    Click();
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    if (GetParam().bSecond) {
        EXPECT_EQ(GetMsgType(v[0].data()), MSG_AttackArea);
        // Compared with the character's current id, not 1300, because rows turn it into a player
        // by changing m_nValue.
        EXPECT_EQ(GetMsgU16(v[0].data(), 68), pW->m_nValue);
        EXPECT_EQ(static_cast<int32_t>(GetMsgU32(v[0].data(), 72)), -2);
    } else {
        EXPECT_EQ(GetMsgType(v[0].data()), MSG_AttackSingle);
        EXPECT_EQ(v[0].size(), kAttackSingleBytes);
    }
}

// Every row starts from a character exactly beyond the target with guild word 3, which qualifies
// as it is.
const SecondCase kSecondCases[] = {
    {"AMonsterWithAGuildWord", [](AttackPicked&, KXHuman&) {}, true},
    {"AMonsterWithoutAGuildWord", [](AttackPicked&, KXHuman& w) { w.m_sGroupSign = 0; }, false},
    {"AGreenOfAnotherGuild", [](AttackPicked&, KXHuman& w) { w.m_bHostile = 1; }, false},
    {"AGreenOfAnotherGuildWithAttackAll",
     [](AttackPicked&, KXHuman& w) {
         w.m_bHostile = 1;
         g_bAttackAllMode = 1;
     },
     true},
    {"NotExactlyBeyond", [](AttackPicked&, KXHuman& w) { w.m_fZ += 1.0f; }, false},
    {"APartyPlayerOutsidePvp",
     [](AttackPicked&, KXHuman& w) {
         w.m_nValue = 400;
         w.m_bPartyMember = 1;
         // Attack-all is on so that its absence cannot be the reason for the refusal.
         g_bAttackAllMode = 1;
     },
     false},
    {"APlayerOfAnotherGuild", [](AttackPicked&, KXHuman& w) { w.m_nValue = 400; }, false},
    {"APlayerOfTheOwnGuild",
     [](AttackPicked& f, KXHuman& w) {
         w.m_nValue = 400;
         // The rule reads the manager's guild word: with 3 there and 3 on the character beyond, it
         // is taken. In the row before, that word is still 0 from SetUp and the player is left
         // out.
         f.Manager().m_wOwnGroupSign = 3;
     },
     true},
};
INSTANTIATE_TEST_SUITE_P(Beyond, SecondTarget, ::testing::ValuesIn(kSecondCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(AttackPicked, WhileWalkingItsRouteTheMoveReportGoesFirst) {
    m_pOwn->m_bMoving = 1;
    m_pScene->m_nMoveDestX = 2110;
    m_pScene->m_nMoveDestY = 2111;
    m_pScene->m_nLastMoveFromX = 2090;
    m_pScene->m_nLastMoveFromY = 2091;
    Click();
    // Sent() is used instead of Attacks(), which would discard the 715 and with it the order being
    // tested.
    std::vector<std::vector<uint8_t>> v = Sent();
    ASSERT_EQ(v.size(), 2u);
    ASSERT_EQ(GetMsgType(v[0].data()), MSG_FieldRequest715);
    ASSERT_EQ(v[0].size(), size_t(kFieldRequest715Size));
    EXPECT_EQ(GetMsgId(v[0].data()), fieldtest::kOwnId);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 2110u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), 2111u);
    // The report holds the destination twice, at bytes 12 and 20, followed by the cell the last
    // move started from at 28.
    EXPECT_EQ(GetMsgU32(v[0].data(), 20), 2110u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 24), 2111u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 28), 2090u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 32), 2091u);
    EXPECT_EQ(GetMsgType(v[1].data()), MSG_AttackSingle);
}

TEST_F(AttackPicked, OnlyTheAutoHuntSwitchKeepsTheClickedTarget) {
    struct Case {
        const char* szName;
        uint8_t bSwitch;
        int32_t nMode;
        bool bKept;
    };
    for (const Case& c : {Case{"SwitchOn", 1, 0, true}, Case{"HuntingModeAlone", 0, 1, false}}) {
        // The previous round's target has to be cleared, or the second case would find it still
        // kept and fail.
        m_pScene->m_pAttackTarget.Reset();
        m_pScene->m_dwLastSkillRequest = 0;
        m_pScene->m_bAutoHunt = c.bSwitch;
        g_nAutoHuntMode = c.nMode;
        EXPECT_EQ(Click(), 1) << c.szName;
        EXPECT_EQ(m_pScene->m_pAttackTarget.Get() == m_pTarget, c.bKept) << c.szName;
        SetNow(Now() + 1001);
    }
    m_pScene->m_bAutoHunt = 0;
}

// The target's cell is +3 and reach is 1, so the click becomes a walk to +2, the cell beside it.
// The click returns 1, remembers the target as pending and notes the start time, but sends no
// attack yet.
TEST_F(AttackPicked, ATargetTwoCellsAwayWalksTheOwnCharacterNextToIt) {
    GiveGround();
    m_pTarget->m_fX = kOwnX + 3.5f; // three cells east
    EXPECT_EQ(Click(), 1);
    EXPECT_TRUE(Attacks().empty());
    EXPECT_EQ(m_pScene->m_nMoveTargetX, kOwnX + 2);
    EXPECT_EQ(m_pScene->m_nMoveTargetY, kOwnY);
    EXPECT_EQ(m_pOwn->m_pPendingClickTarget.Get(), m_pTarget);
    EXPECT_EQ(m_pScene->m_dwApproachStart, Now());
}

TEST_F(AttackPicked, TheWalkStartsFromTheLastMoveDestination) {
    GiveGround();
    m_pTarget->m_fX = kOwnX + 6.5f;
    m_pTarget->m_fZ = kOwnY + 3.5f;
    // The route starts at (kOwnX, kOwnY - 2) and the target's cell is (kOwnX + 6, kOwnY + 3). Five
    // diagonal steps close the z distance of 5 and bring x to +5, one cell short of the target,
    // where the walk ends.
    m_pScene->m_nMoveDestX = kOwnX;
    m_pScene->m_nMoveDestY = kOwnY - 2;
    EXPECT_EQ(Click(), 1);
    // Diagonal steps until the z axis matches, then along x: (+1,-1), (+2,0)... until one cell away.
    EXPECT_EQ(m_pScene->m_nMoveTargetX, kOwnX + 5);
    EXPECT_EQ(m_pScene->m_nMoveTargetY, kOwnY + 3);
}

// Four separate reasons stop the walk, and only the action hold returns 0; the others use the
// click up. The clock need not advance between clicks because none of them attacks, so the pacing
// never starts. A move target still at 0 shows that no walk was chosen.
TEST_F(AttackPicked, OutOfReachTheWalkIsRefusedOrSwallowed) {
    m_pTarget->m_fX = kOwnX + 3.5f;
    EXPECT_EQ(Click(plat::MK_SHIFT), 1) << "Shift held";
    EXPECT_EQ(m_pScene->m_nMoveTargetX, 0);
    EXPECT_EQ(Click(), 1) << "no field tile data";
    EXPECT_EQ(m_pScene->m_nMoveTargetX, 0);
    GiveGround();
    m_pOwn->m_bAttackBlocked = 1;
    EXPECT_EQ(Click(), 0) << "the action hold";
    m_pOwn->m_bAttackBlocked = 0;
    EventTranslator input;
    input.m_nLeftButton = 1;
    PlayAttackMotion(Now());
    EXPECT_EQ(Click(), 1) << "the attack-motion lock";
    EXPECT_EQ(m_pScene->m_nMoveTargetX, 0);
    EXPECT_EQ(m_pOwn->m_pPendingClickTarget.Get(), nullptr);
}

TEST_F(AttackPicked, ABlockedLineIsNotAttackedFromAfar) {
    constexpr int kItem = 9903;
    ItemDef saved = g_aItemDefs[kItem];
    g_aItemDefs[kItem] = ItemDef{};
    g_aItemDefs[kItem].m_aEffects[0].m_nCode = 27;
    // The reach becomes 1 + 3 = 4, so the target three cells away is within it and only the raised
    // cell at +2 stands in the way.
    g_aItemDefs[kItem].m_aEffects[0].m_nValue = 3;
    m_pManager->m_OwnCharacter.m_aEquipment[2].m_nItemCode = kItem;
    m_pTarget->m_fX = kOwnX + 3.5f;
    RaiseCell(kOwnX + 2, kOwnY);
    // With a ground present, a walk would be possible, so the missing walk is due to the target
    // being in reach and not to missing tile data.
    GiveGround();
    EXPECT_EQ(Click(), 1);
    g_aItemDefs[kItem] = saved;
    EXPECT_TRUE(Attacks().empty());
    EXPECT_EQ(m_pScene->m_nMoveTargetX, 0) << "within reach: nothing to walk";
}

// Nine cells away would be far outside reach 1, but twelve cells less puts this model class within
// it, so the click attacks at once.
TEST_F(AttackPicked, TheLargeMonsterCountsTwelveCellsLess) {
    m_pTarget->m_nModelClass = 56;
    m_pTarget->m_fX = kOwnX + 9.5f;
    Click();
    EXPECT_EQ(Attacks().size(), 1u);
}

TEST_F(AttackPicked, WithoutAPickableTargetTheGroundItemIsOffered) {
    // A pick state of 0 makes the target unpickable. The click then also drops it from the
    // selection instead of keeping it for the next one.
    m_pTarget->m_nPickState = 0;
    EXPECT_EQ(Click(), 0) << "no ground item under the mouse";
    EXPECT_EQ(m_pScene->m_pSelectedTarget, nullptr);
    m_pScene->m_pSelectedTarget = nullptr;
    // Repeats the click with no selection at all; the target now only supplies the coordinates.
    // Both paths must end without a message of any type, hence Sent() below.
    EXPECT_EQ(Click(), 0);
    EXPECT_TRUE(Sent().empty());
}

// The area is two by two tiles of 128 cells: x from 1024 to 1279 and y from 1920 to 2175. Lower
// bounds are inclusive and upper ones exclusive, so x = 1280 and y = 2176 are already outside.
TEST(AttackPickedHelpers, TheBattleCellsAreFourTiles) {
    EXPECT_TRUE(IsOnBattleCells(8 * 128, 15 * 128));
    EXPECT_TRUE(IsOnBattleCells(10 * 128 - 1, 17 * 128 - 1));
    EXPECT_FALSE(IsOnBattleCells(10 * 128, 16 * 128));
    EXPECT_FALSE(IsOnBattleCells(9 * 128, 17 * 128));
    EXPECT_FALSE(IsOnBattleCells(8 * 128 - 1, 15 * 128));
    EXPECT_EQ(ThrowerSubValue(909), 8);
    EXPECT_EQ(ThrowerSubValue(767), 10);
    // A mesh number without a sub value gives -1, since 0 is a valid sub value.
    EXPECT_EQ(ThrowerSubValue(1), -1);
}

} // namespace
