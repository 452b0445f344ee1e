// Right-click position skills: the cone capped by the target count and by 13, the areas' radii and the
// kind-3 cap, the clicked target leading the list, the counter entry, skill 0's distance along a row or a
// column, the candidate rules in a player-versus-player zone, the party skills nearest first, and the
// dash once per 1000 ms with its 872 bytes.
#include <algorithm>
#include <cstring>
#include <string>

#include "characters/kx_human_motion.h"
#include "field/field_zones.h"
#include "skill_use_fixture.h"
#include "ui/s_list_box_rows.h"

namespace fieldtest {
namespace {

// The tests define skills 20 and 21 themselves before each use, so the numbers only have to
// differ. The kind passed to DefineSkill decides the shape: 5 gives the cone, while 3, 4 and 6
// give areas.
constexpr int32_t kConeSkill = 20;
constexpr int32_t kAreaSkill = 21;

// Shared base for the click tests. It gives the scene ground on top of what SkillUseTest sets up,
// and places monsters relative to the own cell so that expected ids and distances can be read
// straight from the offsets.
class PositionSkill : public SkillUseTest {
protected:
    void SetUp() override {
        SkillUseTest::SetUp();
        GiveGround();
    }
    // Monsters from id nFirst on at the given cells, one each.
    void AddMonsters(int32_t nFirst, std::initializer_list<std::pair<int32_t, int32_t>> cells) {
        // Ids follow the order of the list: {{3, 0}, {4, 0}} from 1300 puts 1300 three cells away
        // and 1301 four cells away. Reordering the cells of a test therefore changes the ids it
        // has to expect.
        int32_t nId = nFirst;
        for (auto [dx, dy] : cells) {
            AddCharacter(nId++, kOwnX + dx, kOwnY + dy);
        }
    }
};

// One target count with the message it should produce: uSize is the length of the whole message in
// bytes, uEntries the number of target ids read back from it.
struct ConeCase {
    const char* szName;
    int32_t nTargetCount;
    size_t uSize;
    size_t uEntries;
};

class ConeSkill : public PositionSkill, public ::testing::WithParamInterface<ConeCase> {};

// More monsters stand in front than any case may take, so a short list comes from the limits and
// not from a lack of targets.
TEST_P(ConeSkill, TheConeTakesAtMostItsCountAndNeverMoreThan13) {
    const ConeCase& c = GetParam();
    DefineSkill(kConeSkill, 5, 1, 0, 0, 1, c.nTargetCount);
    SelectSkill(kConeSkill);
    // 20 monsters within three cells in front (along +x), 3 behind, 2 beside.
    for (int i = 0; i < 20; ++i) {
        // Spreads the 20 over three columns. i = 7 gives dx = 1 + 1 = 2 and dy = 2 % 3 - 1 = 1. In
        // the nearest column dy is forced to 0, which keeps those monsters straight ahead. Several
        // share a cell, which is allowed.
        const int32_t dx = 1 + i % 3;
        const int32_t dy = (i / 3) % 3 - 1;
        AddCharacter(1300 + i, kOwnX + dx, kOwnY + (dx == 1 ? 0 : dy));
    }
    // These get ids 1400 to 1404, so one comparison against 1400 is enough to tell whether
    // anything behind or beside the character was hit.
    AddMonsters(1400, {{-1, 0}, {-2, 0}, {-3, 1}, {0, 3}, {0, -3}});
    ASSERT_EQ(UseAt(nullptr, kOwnX + 5, kOwnY), 1);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].size(), c.uSize);
    const std::vector<uint16_t> vIds = EntryIds(v[0]);
    EXPECT_EQ(vIds.size(), c.uEntries);
    for (uint16_t w : vIds) {
        EXPECT_LT(w, 1400) << "only the monsters in front";
    }
}

// The message grows in steps: one target uses the single form, two the area form, and five or more
// the multi form. The last case asks for 20, has 20 in front and still gets 13, in a message no
// longer than the one for five.
const ConeCase kCones[] = {
    {"One", 1, kAttackSingleBytes, 1},
    {"Two", 2, kAttackAreaBytes, 2},
    {"Five", 5, kAttackMultiBytes, 5},
    {"ThirteenAtMost", 20, kAttackMultiBytes, 13},
};
INSTANTIATE_TEST_SUITE_P(Counts, ConeSkill, ::testing::ValuesIn(kCones),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PositionSkill, TheConeLeavesAnExcludedCharacterOut) {
    DefineSkill(kConeSkill, 5, 1, 0, 0, 1, 5);
    SelectSkill(kConeSkill);
    // The excluded monster is the nearer of the two, so distance cannot be the reason it is
    // missing from the list.
    AddCharacter(1300, kOwnX + 1, kOwnY)->m_bExcludedTarget = 1;
    AddCharacter(1301, kOwnX + 2, kOwnY);
    ASSERT_EQ(UseAt(nullptr, kOwnX + 5, kOwnY), 1);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(EntryIds(v[0]), std::vector<uint16_t>{1301});
}

TEST_F(PositionSkill, TheConesReachGrowsWithTheScoreValueUpToThreeMore) {
    // A count of 12 is well above the four monsters, which leaves reach as the only limit in this
    // test.
    DefineSkill(kConeSkill, 5, 1, 0, 0, 1, 12);
    SelectSkill(kConeSkill);
    AddMonsters(1300, {{3, 0}, {4, 0}, {6, 0}, {7, 0}});
    // The results fit a base reach of three cells: 3 + 2 = 5 takes the monsters at 3 and 4 and
    // leaves the one at 6. With the capped bonus, 3 + 3 = 6 takes that one too and leaves the one
    // at 7.
    m_pOwn->m_Score.m_nValue46 = 150; // two cells more
    ASSERT_EQ(UseAt(nullptr, kOwnX + 9, kOwnY), 1);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    std::vector<uint16_t> vIds = EntryIds(v[0]);
    ASSERT_EQ(vIds.size(), 2u);
    // This has to run before the sort, because vIds.back() is the last taken only while the ids
    // are still in message order.
    EXPECT_EQ(GetMsgU16(v[0].data(), 38), vIds.back() == 1300 ? kOwnX + 3 : kOwnX + 4) << "the last taken's cell";
    std::sort(vIds.begin(), vIds.end());
    EXPECT_EQ(vIds, (std::vector<uint16_t>{1300, 1301}));
    // Moves the clock on so that limits on the time between two uses play no part. The earlier
    // message was already consumed by Attacks(), which is why exactly one is expected again below.
    SetNow(Now() + 5000);
    m_pOwn->m_Score.m_nValue46 = 30000; // capped at three more
    ASSERT_EQ(UseAt(nullptr, kOwnX + 9, kOwnY), 1);
    v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    vIds = EntryIds(v[0]);
    std::sort(vIds.begin(), vIds.end());
    EXPECT_EQ(vIds, (std::vector<uint16_t>{1300, 1301, 1302}));
}

TEST_F(PositionSkill, AConeWithoutAnObjectGroupEndsTheClick) {
    DefineSkill(kConeSkill, 5, 1, 0, 0, 1, 3);
    SelectSkill(kConeSkill);
    TreeNode* pGroup = m_pScene->m_pObjectGroup;
    m_pScene->m_pObjectGroup = nullptr;
    // EXPECT rather than ASSERT: a failed ASSERT would leave the function here and the scene would
    // keep its null object group into TearDown.
    EXPECT_EQ(UseAt(nullptr, kOwnX + 5, kOwnY), 1);
    m_pScene->m_pObjectGroup = pGroup;
    EXPECT_TRUE(Attacks().empty());
}

// The expected ids must be listed in ascending order, since the test sorts the ids it reads before
// comparing them.
struct AreaCase {
    const char* szName;
    int32_t nKind;
    std::vector<uint16_t> vIds;
};

class AreaSkill : public PositionSkill, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaSkill, TheRadiusFollowsTheKindAroundTheOwnCell) {
    const AreaCase& c = GetParam();
    DefineSkill(kAreaSkill, c.nKind, 5, 0, 0, 1, 12);
    SelectSkill(kAreaSkill);
    // One monster at each distance from 1 to 4. The click lands at +4, so if it were the centre,
    // kind 3 with its one cell would hit 1303 at +3 instead of 1301 at +1. The monster at -4 is
    // outside every radius tested.
    AddMonsters(1301, {{1, 0}, {0, -2}, {3, 0}, {-4, 0}});
    // The picked point is not the centre of a skill outside the aimed ones.
    ASSERT_EQ(UseAt(nullptr, kOwnX + 4, kOwnY), 1);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    std::vector<uint16_t> vIds = EntryIds(v[0]);
    std::sort(vIds.begin(), vIds.end());
    EXPECT_EQ(vIds, c.vIds);
    // Offsets 38 and 40 hold the cell the skill is centred on, here the own cell and not the
    // clicked one.
    EXPECT_EQ(GetMsgU16(v[0].data(), 38), kOwnX);
    EXPECT_EQ(GetMsgU16(v[0].data(), 40), kOwnY);
}

// Each larger radius keeps the earlier ids and adds one, so a radius that is off by one cell shows
// up as one id too many or too few.
const AreaCase kAreas[] = {
    {"KindThreeOneCell", 3, {1301}},
    {"KindFourTwoCells", 4, {1301, 1302}},
    {"KindSixThreeCells", 6, {1301, 1302, 1303}},
};
INSTANTIATE_TEST_SUITE_P(Kinds, AreaSkill, ::testing::ValuesIn(kAreas),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PositionSkill, KindThreeStopsAfterEightEntries) {
    DefineSkill(kAreaSkill, 3, 5, 0, 0, 1, 12);
    SelectSkill(kAreaSkill);
    // Ten monsters on the eight neighbouring cells, the last two doubling up on (1, 0) and (0, 1).
    // All are within one cell and the skill allows 12 targets, so only the cap of this kind can
    // bring the list down to eight.
    AddMonsters(1301, {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {0, 1}});
    ASSERT_EQ(UseAt(nullptr, kOwnX, kOwnY), 1);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(EntryIds(v[0]).size(), 8u);
}

TEST_F(PositionSkill, TheClickedTargetLeadsAndACounterSkillMarksTheFirst) {
    DefineSkill(kAreaSkill, 4, -1, 0, 0, 1, 12);
    SelectSkill(kAreaSkill);
    // Bit 29 of the learned mask and the counter value must both be in place before the click. The
    // message then carries 99 at offset 44, and the first entry is marked with -2 where a later
    // one has -1.
    m_pManager->m_OwnCharacter.m_dwLearnedMask |= 1u << 29;
    g_nAttackCounter = 99;
    // The group is scanned newest first: the clicked target, added first, is taken last.
    KXHuman* pClicked = AddCharacter(1303, kOwnX + 1, kOwnY + 1);
    AddMonsters(1301, {{1, 0}, {0, 1}});
    m_pScene->m_pSelectedTarget = pClicked;
    ASSERT_EQ(UseAt(nullptr, kOwnX, kOwnY), 1);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    // The scan meets 1302, 1301, 1303. The clicked target changes places with the first entry,
    // giving 1303, 1301, 1302; moving it to the front and shifting the rest would give 1303, 1302,
    // 1301 and fail here.
    EXPECT_EQ(EntryIds(v[0]), (std::vector<uint16_t>{1303, 1301, 1302}));
    EXPECT_EQ(GetMsgU16(v[0].data(), 44), 99);
    EXPECT_EQ(static_cast<int32_t>(GetMsgU32(v[0].data(), 64)), -2) << "the first entry keeps the counter value";
    EXPECT_EQ(static_cast<int32_t>(GetMsgU32(v[0].data(), 80)), -1);
}

// dx and dy are the target's offset from the own cell. nResult is what the click returns, and
// bSent tells whether an attack message goes out.
struct SkillZeroCase {
    const char* szName;
    int32_t dx;
    int32_t dy;
    int32_t nResult;
    bool bSent;
};

class SkillZeroDistance : public PositionSkill, public ::testing::WithParamInterface<SkillZeroCase> {};

// The skill is defined with a reach of 1, so the two-cell cases pass only through the special
// distance rule of skill 0. The clicks pass 0 as the walk flag, and a target out of reach then
// returns 0 and sends nothing.
TEST_P(SkillZeroDistance, TwoCellsAlongARowOrAColumnCountAsOne) {
    const SkillZeroCase& c = GetParam();
    DefineSkill(0, 3, 1, 0, 0, 1, 3);
    SelectSkill(0);
    KXHuman* pTarget = AddCharacter(kTargetId, kOwnX + c.dx, kOwnY + c.dy);
    m_pGroundItem->m_bHovered = 0;
    EXPECT_EQ(UseAt(pTarget, kOwnX + c.dx, kOwnY + c.dy, 0), c.nResult);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), c.bSent ? 1u : 0u);
    if (c.bSent) {
        EXPECT_EQ(EntryIds(v[0]).front(), kTargetId);
        // For an aimed skill offset 38 follows the target, unlike the area kinds above, which
        // report the own cell.
        EXPECT_EQ(GetMsgU16(v[0].data(), 38), kOwnX + c.dx) << "the target's cell is the centre";
    }
}

// (2, 0) and (0, -2) lie on a line through the own cell and count as one cell. (2, 1) is also two
// columns away but off both lines, and (3, 0) is on the line but too far, so both are refused.
const SkillZeroCase kSkillZero[] = {
    {"AlongTheRow", 2, 0, 1, true},          {"AlongTheColumn", 0, -2, 1, true},   {"OneCellAway", 1, 1, 1, true},
    {"TwoCellsOffTheLines", 2, 1, 0, false}, {"ThreeAlongTheRow", 3, 0, 0, false},
};
INSTANTIATE_TEST_SUITE_P(Cells, SkillZeroDistance, ::testing::ValuesIn(kSkillZero),
                         [](const auto& info) { return std::string(info.param.szName); });

// The missing target gives 1, while a target out of reach gives 0. Both send nothing, so the
// return value is what tells them apart.
TEST_F(PositionSkill, AnAimedSkillWithoutATargetEndsTheClick) {
    DefineSkill(0, 3, 1, 0, 0, 1, 3);
    SelectSkill(0);
    EXPECT_EQ(UseAt(nullptr, kOwnX + 1, kOwnY), 1);
    EXPECT_TRUE(Attacks().empty());
}

TEST_F(PositionSkill, AnAimedSkillOutOfReachWalksWithTheWalkFlag) {
    DefineSkill(7, 3, 1, 0, 0, 1, 3);
    SelectSkill(7);
    KXHuman* pTarget = AddCharacter(kTargetId, kOwnX + 5, kOwnY);
    EXPECT_EQ(UseAt(pTarget, kOwnX + 5, kOwnY, 1), 0);
    // With a reach of 1 and the target five cells away, the walk goes to 5 - 1 = 4 cells. The
    // target is kept as the pending click target and no attack is sent yet.
    EXPECT_EQ(m_pScene->m_nWalkTargetX, kOwnX + 4);
    EXPECT_EQ(m_pOwn->m_pPendingClickTarget.Get(), pTarget);
    EXPECT_TRUE(Attacks().empty());
}

// fnArrange receives the fixture, the own character and the candidate, and changes just what its
// rule looks at before the skill is used.
struct CandidateCase {
    const char* szName;
    std::function<void(PositionSkill&, KXHuman& me, KXHuman& c)> fnArrange;
    bool bTaken;
};

// The using declaration makes the inherited SetAttribute public, because BothPvp and the case
// lambdas call it from outside the class. Their casts from PositionSkill hold only because these
// cases run on this fixture alone.
class AreaCandidates : public PositionSkill, public ::testing::WithParamInterface<CandidateCase> {
public:
    using HuntTest::SetAttribute;
};

TEST_P(AreaCandidates, TheRulesChooseWhoIsHit) {
    const CandidateCase& c = GetParam();
    DefineSkill(kAreaSkill, 4, 5, 0, 0, 1, 12);
    SelectSkill(kAreaSkill);
    KXHuman* pC = AddCharacter(1301, kOwnX + 1, kOwnY);
    c.fnArrange(*this, *m_pOwn, *pC);
    UseAt(nullptr, kOwnX, kOwnY);
    std::vector<std::vector<uint8_t>> v = Attacks();
    // No message, an empty list and another id in first place all count as not taken. The
    // comparison uses m_nValue rather than 1301 because some cases change the id to 300.
    const bool bTaken = !v.empty() && !EntryIds(v[0]).empty() && EntryIds(v[0])[0] == pC->m_nValue;
    EXPECT_EQ(bTaken, c.bTaken);
}

// The body becomes the statements of a lambda without captures, and an empty body is valid. Commas
// in it must stay inside parentheses, otherwise the preprocessor splits the argument. The casts to
// void silence warnings about parameters a case does not use.
#define CANDIDATE(body)                                                                                                \
    [](PositionSkill& f, KXHuman& me, KXHuman& o) {                                                                    \
        (void)f;                                                                                                       \
        (void)me;                                                                                                      \
        (void)o;                                                                                                       \
        body;                                                                                                          \
    }
// Marks the cell of the own character and that of the candidate, so that both stand in the zone.
void BothPvp(PositionSkill& f) {
    static_cast<AreaCandidates&>(f).SetAttribute(kOwnX, kOwnY, kAttributePvp);
    static_cast<AreaCandidates&>(f).SetAttribute(kOwnX + 1, kOwnY, kAttributePvp);
}

// Neighbouring rows differ in one condition. A player of another guild in the zone is refused
// until attack-all is on, and a party member is refused even then. In the battlefield an own team
// of 3 spares a candidate of team 2 and hits one of team 4.
const CandidateCase kCandidates[] = {
    {"AMonster", CANDIDATE(), true},
    {"ADeadMonster", CANDIDATE(o.m_bDead = 1), false},
    {"AnExcludedMonster", CANDIDATE(o.m_bExcludedTarget = 1), false},
    {"APeacefulNpc", CANDIDATE(o.m_Score.m_byFlags = 2), false},
    {"TheOwnGuild", CANDIDATE(o.m_sGroupSign = 4; me.m_sGroupSign = 4), false},
    {"APlayerOutsideAPvpZone", CANDIDATE(o.m_nValue = 300), false},
    {"AGreenNpc", CANDIDATE(o.m_bHostile = 1), false},
    {"APlayerOfAnotherGuildInPvp", CANDIDATE(o.m_nValue = 300; o.m_sGroupSign = 8; BothPvp(f)), false},
    {"APlayerOfAnotherGuildInPvpWithAttackAll",
     CANDIDATE(o.m_nValue = 300; o.m_sGroupSign = 8; BothPvp(f); g_bAttackAllMode = 1), true},
    {"APartyMemberInPvpWithAttackAll",
     CANDIDATE(o.m_nValue = 300; o.m_bPartyMember = 1; BothPvp(f); g_bAttackAllMode = 1), false},
    {"ATeamThreeMonsterInTheBattlefield", CANDIDATE(BothPvp(f); g_bInBattleField = 1; me.m_cTeam = 3; o.m_cTeam = 2),
     false},
    {"ATeamFourMonsterInTheBattlefield", CANDIDATE(BothPvp(f); g_bInBattleField = 1; me.m_cTeam = 3; o.m_cTeam = 4),
     true},
    {"AMonsterInASafeZone",
     CANDIDATE(static_cast<AreaCandidates&>(f).SetAttribute(kOwnX + 1, kOwnY, kAttributeSafeZone)), false},
};
INSTANTIATE_TEST_SUITE_P(Rules, AreaCandidates, ::testing::ValuesIn(kCandidates),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PositionSkill, TheAreaScanFollowsNoOtherNodeAsACharacter) {
    DefineSkill(kAreaSkill, 4, 5, 0, 0, 1, 12);
    SelectSkill(kAreaSkill);
    // The item lies on the same cell as the monster and hangs in the same object group. The scan
    // has to check what a node is before treating it as a character; otherwise 1299 could enter
    // the list.
    auto* pItem = new KXItem();
    pItem->m_nValue = 1299;
    pItem->m_fX = kOwnX + 1.5f;
    pItem->m_fZ = kOwnY + 0.5f;
    m_pScene->m_pObjectGroup->AddChild(pItem);
    AddMonsters(1301, {{1, 0}});
    ASSERT_EQ(UseAt(nullptr, kOwnX, kOwnY), 1);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(EntryIds(v[0]), std::vector<uint16_t>{1301});
}

TEST_F(PositionSkill, PartySkillsTakeTheNearestMembersWithinReach) {
    m_pManager->m_OwnCharacter.m_nClass = 1;
    DefineSkill(29, 0, 4, 0, 0, 0, 3);
    SelectSkill(29);
    m_pOwn->m_bPartyMember = 1;
    // The list is a local that the scene only points at, so the pointer is cleared again before
    // the second half of the test.
    SListBox list(-1, 100, 3, 10, 150, 300, 48, 0, 4, 1, 0, 0);
    m_pScene->m_pPartyList = &list;
    struct Member {
        int32_t nId;
        int32_t dx;
    };
    // Sorted by distance the members are 15 (0), 12 (1), 14 (2), 11 (3) and 13 (5). The count of 3
    // ends the list after 14, and 13 is also beyond the reach of 4. They are added out of order so
    // that list order cannot pass for distance order.
    for (Member m : {Member{11, 3}, Member{12, 1}, Member{13, 5}, Member{14, 2}, Member{15, 0}}) {
        AddCharacter(m.nId, kOwnX + m.dx, kOwnY);
        list.AddItem(new SListBoxPartyItem("m", 0xFFFFFFFF, 0, 0, 100, 20, m.nId, 0, 0, 0, 0));
    }
    // Id 16 has a row in the party list but no character in the field, so it must be skipped
    // without taking up one of the three places.
    list.AddItem(new SListBoxPartyItem("gone", 0xFFFFFFFF, 0, 0, 100, 20, 16, 0, 0, 0, 0));
    ASSERT_EQ(UseAt(nullptr, kOwnX, kOwnY), 1);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(EntryIds(v[0]), (std::vector<uint16_t>{15, 12, 14})) << "nearest first, three of them";
    m_pScene->m_pPartyList = nullptr;

    SetNow(Now() + 5000);
    m_pOwn->m_bPartyMember = 0;
    ASSERT_EQ(UseAt(nullptr, kOwnX, kOwnY), 1);
    v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(EntryIds(v[0]), std::vector<uint16_t>{kOwnId}) << "alone: the own character";
}

// ---- the dash ----

class Dash : public PositionSkill {
protected:
    // The own move speed is a global, so it is saved here and put back in TearDown; otherwise
    // later tests in the same process would run with 3.
    void SetUp() override {
        PositionSkill::SetUp();
        m_pManager->m_OwnCharacter.m_nClass = 3;
        DefineSkill(kDashSkill, 0, 8, 0, 20, 0, 1);
        SelectSkill(kDashSkill);
        m_nSavedSpeed = g_nOwnMoveSpeed;
        g_nOwnMoveSpeed = 3;
    }
    void TearDown() override {
        g_nOwnMoveSpeed = m_nSavedSpeed;
        PositionSkill::TearDown();
    }
    // Keeps the move clicks and drops every other message. Reading also consumes what was sent, so
    // a second call returns only the messages sent since the first.
    std::vector<std::vector<uint8_t>> Dashes() {
        std::vector<std::vector<uint8_t>> v;
        for (std::vector<uint8_t>& m : Sent()) {
            if (GetMsgType(m.data()) == MSG_MoveClick) {
                v.push_back(std::move(m));
            }
        }
        return v;
    }
    int32_t m_nSavedSpeed = 0;
};

TEST_F(Dash, TheDashSendsItsMoveClick) {
    ASSERT_EQ(UseAt(nullptr, kOwnX + 3, kOwnY - 2), 1);
    std::vector<std::vector<uint8_t>> v = Dashes();
    ASSERT_EQ(v.size(), 1u);
    // The whole message is compared with a zeroed buffer, so a stray value in any field not set
    // below fails the test too.
    std::vector<uint8_t> want(kMoveClickBytes, 0);
    SetMsgU16(want.data(), 0, kMoveClickBytes);
    SetMsgType(want.data(), MSG_MoveClick);
    SetMsgId(want.data(), kOwnId);
    SetMsgU16(want.data(), 12, kOwnX);
    SetMsgU16(want.data(), 14, kOwnY);
    SetMsgU32(want.data(), 16, 6);
    // The speed travels as a float although the global is an integer, so its four bytes are copied
    // in unchanged.
    const float fSpeed = 3.0f;
    std::memcpy(want.data() + 20, &fSpeed, 4);
    SetMsgU16(want.data(), 48, kOwnX + 3);
    SetMsgU16(want.data(), 50, kOwnY - 2);
    EXPECT_EQ(Unstamped(v[0]), want);
    EXPECT_TRUE(m_pScene->m_vHanded.empty());
    EXPECT_EQ(m_pScene->m_nMoveFromX, kOwnX);
    EXPECT_EQ(m_pScene->m_nMoveFromY, kOwnY);
    EXPECT_EQ(m_pScene->m_nMoveCellX, kOwnX + 3);
    EXPECT_EQ(m_pScene->m_nMoveCellY, kOwnY - 2);
    EXPECT_EQ(m_pScene->m_adwSkillUsedAt[kDashSkill], Now());
    EXPECT_EQ(m_pOwn->m_dwLastMoveRequest, Now());
}

TEST_F(Dash, OnceAThousandMilliseconds) {
    ASSERT_EQ(UseAt(nullptr, kOwnX + 3, kOwnY), 1);
    SetNow(Now() + 1000);
    // Clears the general skill delay, leaving the dash's own limit as the only thing that can stop
    // the second click.
    m_pScene->m_dwLastSkillRequest = 0;
    ASSERT_EQ(UseAt(nullptr, kOwnX + 5, kOwnY), 1);
    // Exactly 1000 ms is still too early: this one message is from the first click. One
    // millisecond later the next dash goes out, and since the first has been read, the count is 1
    // again.
    EXPECT_EQ(Dashes().size(), 1u);
    SetNow(Now() + 1);
    ASSERT_EQ(UseAt(nullptr, kOwnX + 5, kOwnY), 1);
    EXPECT_EQ(Dashes().size(), 1u);
}

TEST_F(Dash, TheRouteEndsWhereTheGroundStopsIt) {
    // Raises a wall of 19 cells two columns ahead, long enough that the route cannot simply go
    // round it. The end must fall short of the clicked cell, and the message and the scene must
    // agree on where it is.
    for (int32_t dy = -9; dy <= 9; ++dy) {
        RaiseCell(kOwnX + 2, kOwnY + dy);
    }
    ASSERT_EQ(UseAt(nullptr, kOwnX + 4, kOwnY), 1);
    std::vector<std::vector<uint8_t>> v = Dashes();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_LT(GetMsgU16(v[0].data(), 48), kOwnX + 4);
    EXPECT_EQ(GetMsgU16(v[0].data(), 48), m_pScene->m_nMoveCellX);
}

TEST_F(Dash, NoManaOrNoRouteSendsNothing) {
    m_pManager->m_OwnCharacter.m_byManaReduction = 50; // the cost is 10, the dash still needs its 20
    // 19 is enough for the reduced cost of 10 but below the full 20, so this fails if the check
    // uses the reduced cost.
    m_pManager->m_OwnCharacter.m_nMp = 19;
    EXPECT_EQ(UseAt(nullptr, kOwnX + 3, kOwnY), 1);
    m_pManager->m_OwnCharacter.m_nMp = 1000;
    EXPECT_EQ(UseAt(nullptr, kOwnX, kOwnY), 1) << "the own cell: an empty route";
    EXPECT_TRUE(Dashes().empty());
    EXPECT_EQ(m_pScene->m_nMoveCellX, 0);
}

} // namespace
} // namespace fieldtest
