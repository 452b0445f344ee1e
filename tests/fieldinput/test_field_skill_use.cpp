// Right-click skill use: every refusal and every fall back to the ground item as one table, the cooldown
// with the refine level and the affect, the empty bar slots, the mastery of the mana cost, the request
// bytes of the three sizes with the local copy before (position skills) or after (target skills) them,
// and the walk into reach.
#include <cstring>
#include <functional>
#include <string>

#include "core/event_translator.h"
#include "field/field_zones.h"
#include "skill_use_fixture.h"
#include "ui/s_panel.h"

namespace fieldtest {
namespace {

// The plain test skill: one target, range 3, 2 s cooldown, mana 10, hostile, one target.
constexpr int32_t kSingleSkill = 10;
// A self skill (kind 0, not hostile).
constexpr int32_t kSelfSkill = 5;

// Adds the two standard skills and a target to the base fixture. The helpers are public because
// the table's arrange functions are lambdas outside the class and could not reach protected
// members through a SkillUse reference.
class SkillUse : public SkillUseTest {
public:
    using HuntTest::DefineSkill;
    using HuntTest::SelectSkill;
    using HuntTest::SetAttribute;
    static uint32_t Clock() { return HuntTest::Now(); }
    KXFieldScene* Scene() { return m_pScene; }
    ObjectManager& Manager() { return *m_pManager; }
    CharacterRecord& Record() { return m_pManager->m_OwnCharacter; }
    // The window must be visible as well as present under its id; the first refusal row uses it
    // with id 12544.
    void AddWindow(int32_t nId) {
        auto* p = new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 0);
        p->SetControlId(nId);
        p->SetVisible(1);
        m_pScene->m_pControlContainer->AddControl(p);
    }

protected:
    // Leaves a state in which a click can succeed: the hostile skill is selected and the target
    // stands one cell away, inside its range of 3. A test then changes just what it is about.
    // DefineSkill takes number, kind, range, cooldown in seconds, mana, hostile flag and target
    // count, in that order.
    void SetUp() override {
        SkillUseTest::SetUp();
        DefineSkill(kSingleSkill, 1, 3, 2, 10, 1, 1);
        DefineSkill(kSelfSkill, 0, 1, 2, 10, 0, 1);
        SelectSkill(kSingleSkill);
        m_pTarget = AddCharacter(kTargetId, kOwnX + 1, kOwnY);
        m_pScene->m_pSelectedTarget = m_pTarget;
    }
    KXHuman* m_pTarget = nullptr;
};

// One row is a single change to the working state and the answer expected from the click.
struct RefusalCase {
    const char* szName;
    std::function<void(SkillUse&, KXHuman& me, KXHuman& t)> fnArrange;
    int32_t nResult; // 0 refused, 1 the ground item took it
};

class SkillRefusals : public SkillUse, public ::testing::WithParamInterface<RefusalCase> {};

// Whichever result is expected, neither a request nor a local copy may appear. The two results
// must stay distinct, because 0 ends the click while 1 means that the ground item got its turn.
TEST_P(SkillRefusals, NothingIsSentAndTheResultTellsWhoTookTheClick) {
    const RefusalCase& c = GetParam();
    c.fnArrange(*this, *m_pOwn, *m_pTarget);
    EXPECT_EQ(UseAt(nullptr, kOwnX + 1, kOwnY), c.nResult);
    EXPECT_TRUE(Attacks().empty());
    EXPECT_TRUE(m_pScene->m_vHanded.empty());
    // The Alt row creates a translator with new and keeps no pointer to it, so it is released
    // through the global; otherwise the held key would carry over into later cases.
    if (g_pEventTranslator != nullptr) {
        delete g_pEventTranslator;
    }
}

// Wraps statements into a lambda without captures, so a body can use its three parameters, globals
// and constants but no locals. The void casts silence unused parameter warnings. Statements are
// separated by semicolons; a comma is fine inside parentheses, but one outside them would split
// the macro argument.
#define ARRANGE(body)                                                                                                  \
    [](SkillUse& f, KXHuman& me, KXHuman& t) {                                                                         \
        (void)f;                                                                                                       \
        (void)me;                                                                                                      \
        (void)t;                                                                                                       \
        body;                                                                                                          \
    }

// Several rows sit right on a limit or come in pairs. A use 1999 ms ago is 1 ms short of the 2 s
// cooldown and refuses, while a last request exactly 1000 ms ago still counts as within the second
// and falls back. With 5 mana for a cost of 10, an area skill (kind 3) refuses with 0 but a target
// skill falls back with 1. Bar bytes 248 and 255 both act as an empty slot, and byte 200 would
// stand for skill 295.
const RefusalCase kRefusals[] = {
    {"TheFlightRouteWindowShows", ARRANGE(f.AddWindow(12544)), 0},
    {"AltIsHeld", ARRANGE((new EventTranslator())->m_nAltHeld = 1), 0},
    {"TheOwnCharacterIsInvisible", ARRANGE(me.m_bInvisible = 1), 0},
    {"AnAffectBlocksAttacks", ARRANGE(me.m_bAttackBlocked = 1), 0},
    {"AffectFiveOrForty", ARRANGE(me.m_bAffect5 = 1), 0},
    {"ANightCreatureAtNight", ARRANGE(t.m_nModelClass = 66; t.m_bInvisible = 1), 0},
    {"SkillSixOnModelKind66", ARRANGE(f.DefineSkill(6, 1, 3, 2, 10, 1, 1); f.SelectSkill(6); t.m_nModelClass = 66), 0},
    {"TheClassSkillIsNotLearned", ARRANGE(f.Record().m_dwLearnedMask = 0), 0},
    {"Skill75WithoutItsLeftHand",
     ARRANGE(f.Record().m_nClass = 3; f.DefineSkill(75, 1, 3, 2, 10, 1, 1); f.SelectSkill(75)), 0},
    {"Skill92WithoutItsLeftHand",
     ARRANGE(f.Record().m_nClass = 3; f.DefineSkill(92, 1, 3, 2, 10, 1, 1); f.SelectSkill(92)), 0},
    {"Skill83", ARRANGE(f.Record().m_nClass = 3; f.DefineSkill(83, 1, 3, 2, 10, 1, 1); f.SelectSkill(83)), 0},
    {"Skill99", ARRANGE(f.DefineSkill(99, 1, 3, 2, 10, 1, 1); f.SelectSkill(99)), 0},
    {"Skill97WithoutItsMarkerFallsBack", ARRANGE(f.DefineSkill(97, 3, 3, 2, 10, 1, 1); f.SelectSkill(97)), 1},
    {"ActingWhileTheSwitchIsOff", ARRANGE(g_nSkillMotionSwitch = 0; me.m_nMotion = 3), 0},
    {"ActingWhileTheSwitchIsOnGoesOn", ARRANGE(me.m_nMotion = 3), 1},
    {"ABarByteOf248IsAnEmptySlot", ARRANGE(f.Manager().m_abySkillBar[0] = 248), 1},
    {"TheEmptySlot", ARRANGE(f.Manager().m_abySkillBar[0] = 255), 1},
    {"ABarBytePastTheTable", ARRANGE(f.Manager().m_abySkillBar[0] = 200), 1},
    {"NotForTheSkillBar", ARRANGE(g_aSkillDefs[kSingleSkill].m_nNoSkillBar = 1), 1},
    {"APartyMarkedTarget", ARRANGE(t.m_bPartyMember = 1), 1},
    {"TheAlliedGuildsTarget", ARRANGE(me.m_sGroupSign = 5; g_pObjectManager->m_nAllyGuildWord = 9; t.m_sGroupSign = 9),
     1},
    {"TheOwnGuildsTarget", ARRANGE(me.m_sGroupSign = 5; g_pObjectManager->m_nAllyGuildWord = 9; t.m_sGroupSign = 5), 1},
    {"AGreenOfAnotherGuild", ARRANGE(t.m_bHostile = 1; t.m_sGroupSign = 4), 1},
    {"ATeamlessPlayerInAPvpZone",
     ARRANGE(me.m_cTeam = 2; t.m_nValue = 300; f.SetAttribute(kOwnX + 1, kOwnY, kAttributePvp)), 1},
    {"APlayerOfTheOwnTeamInTheBattlefield",
     ARRANGE(g_bInBattleField = 1; me.m_cTeam = 2; t.m_cTeam = 2; t.m_nValue = 300;
             f.SetAttribute(kOwnX + 1, kOwnY, kAttributePvp)),
     1},
    {"BeforeTheCooldown", ARRANGE(f.Scene()->m_adwSkillUsedAt[kSingleSkill] = f.Clock() - 1999), 0},
    {"OnTheNoHuntSquare", ARRANGE(me.m_fX = 2365.5f; me.m_fZ = 3930.5f), 0},
    {"ShortOfManaForAnArea", ARRANGE(f.DefineSkill(kSingleSkill, 3, 3, 2, 10, 1, 1); f.Record().m_nMp = 5), 0},
    {"AHostileAreaInASafeZone",
     ARRANGE(f.DefineSkill(kSingleSkill, 3, 3, 2, 10, 1, 1); f.SetAttribute(kOwnX, kOwnY, kAttributeSafeZone)), 0},
    {"ShortOfManaForATarget", ARRANGE(f.Record().m_nMp = 5), 1},
    {"ATargetInAPvpZoneFromOutside", ARRANGE(f.SetAttribute(kOwnX + 1, kOwnY, kAttributePvp)), 1},
    {"APlayerShop", ARRANGE(std::snprintf(t.m_szShopTitle, sizeof(t.m_szShopTitle), "cheap")), 1},
    {"APeacefulNpc", ARRANGE(t.m_Score.m_byFlags = 3), 1},
    {"KindFifteenWithoutATeam", ARRANGE(t.m_Score.m_byFlags = 15), 1},
    {"AnUnpickableTarget", ARRANGE(t.m_nPickState = 0), 1},
    {"WithinASecondOfTheLastRequest", ARRANGE(f.Scene()->m_dwLastSkillRequest = f.Clock() - 1000), 1},
};
INSTANTIATE_TEST_SUITE_P(Clicks, SkillRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.szName); });

// uSince is the time in ms since the skill's last use, whereas nCooldown is in seconds.
struct CooldownCase {
    const char* szName;
    int32_t nCooldown;
    int32_t nRefine;
    uint8_t bAffect8;
    uint32_t uSince;
    bool bUsed;
};

class SkillCooldown : public SkillUse, public ::testing::WithParamInterface<CooldownCase> {};

// Uses the self skill so that no target check can affect the outcome. The last use is set back
// from the current clock by uSince, and a used skill must both return 1 and send exactly one
// request.
TEST_P(SkillCooldown, TheSkillWaitsItsSeconds) {
    const CooldownCase& c = GetParam();
    DefineSkill(kSelfSkill, 0, 1, c.nCooldown, 10, 0, 1);
    SelectSkill(kSelfSkill);
    m_pScene->m_nCooldownLevel = c.nRefine;
    m_pOwn->m_bAffect8 = c.bAffect8;
    m_pScene->m_adwSkillUsedAt[kSelfSkill] = Now() - c.uSince;
    EXPECT_EQ(UseAt(nullptr, kOwnX, kOwnY), c.bUsed ? 1 : 0);
    EXPECT_EQ(Attacks().size(), c.bUsed ? 1u : 0u);
}

// Each limit is tested 1 ms before and at the moment it passes, or on one side of it. Refine 9
// takes a second off and the affect another, but the wait stays at least 1 s: 3 s becomes 2000 ms
// with refine 9 and 1000 ms with the affect as well, while 1 s and 0 s both end at 1000 ms. Refine
// 8 takes nothing off.
const CooldownCase kCooldowns[] = {
    {"OneSecondStaysOneWithRefineNine", 1, 9, 0, 999, false},
    {"OneSecondPassed", 1, 9, 0, 1000, true},
    {"ThreeSecondsLoseOneWithRefineNine", 3, 9, 0, 1999, false},
    {"TwoSecondsPassedWithRefineNine", 3, 9, 0, 2000, true},
    {"RefineEightKeepsAll", 3, 8, 0, 2999, false},
    {"RefineEightAfterThree", 3, 8, 0, 3000, true},
    {"TheAffectTakesOneMore", 3, 9, 1, 1000, true},
    {"NeverBelowOneSecond", 0, 9, 1, 999, false},
};
INSTANTIATE_TEST_SUITE_P(Seconds, SkillCooldown, ::testing::ValuesIn(kCooldowns),
                         [](const auto& info) { return std::string(info.param.szName); });

// Calls the mastery lookup directly, without a click. Skills below 96 belong to classes in blocks
// of 24, and each block has three trees of 8: skill 47 is number 23 of class 1, so it reads the
// third mastery, 33. Skill 30 belongs to class 1 and gives class 0 nothing. From 96 on the
// character's level, 77, is used for whatever class.
TEST_F(SkillUse, TheMasteryOfAnotherClassesTreeIsNone) {
    struct Row {
        int32_t nClass;
        int32_t s;
        int32_t nExpected;
    };
    Record().m_awMastery[0] = 11;
    Record().m_awMastery[1] = 22;
    Record().m_awMastery[2] = 33;
    m_pOwn->m_Score.m_nLevel = 77;
    const Row kRows[] = {{0, 0, 11}, {0, 9, 22}, {0, 23, 33}, {1, 47, 33}, {1, 3, 0},
                         {0, 30, 0}, {0, 95, 0}, {0, 96, 77}, {3, 200, 77}};
    for (const Row& r : kRows) {
        Record().m_nClass = static_cast<int8_t>(r.nClass);
        // Fills in just the character, the record and the skill number, which is what this lookup
        // gets to work with.
        skilluse::Click c;
        c.pMe = m_pOwn.get();
        c.pRecord = &Record();
        c.s = r.s;
        EXPECT_EQ(skilluse::MasteryOf(c), r.nExpected) << "class " << r.nClass << " skill " << r.s;
    }
}

// The bar byte and the skill number differ by 95 here: byte 105 is skill 200. Both the request and
// the cooldown stamp must use 200, not the byte.
TEST_F(SkillUse, BarBytesAbove104StandForTheSkillsFrom200) {
    DefineSkill(200, 0, 1, 2, 10, 0, 1);
    Manager().m_abySkillBar[0] = 105;
    EXPECT_EQ(UseAt(nullptr, kOwnX, kOwnY), 1);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 56), 200);
    EXPECT_EQ(m_pScene->m_adwSkillUsedAt[200], Now());
}

// A copy of the bytes the request and its local copy must hold.
std::vector<uint8_t> Expected(size_t uSize, uint16_t wType, int32_t s) {
    // Starting from zeros makes the comparison strict: a field that no line sets must be 0 in the
    // request too.
    std::vector<uint8_t> v(uSize, 0);
    SetMsgU16(v.data(), 0, uint16_t(uSize));
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), kOwnId);
    SetMsgU16(v.data(), 42, kOwnId);
    v[46] = 0xFF;
    SetMsgU32(v.data(), 52, 0xFFFFFFFFu);
    SetMsgU16(v.data(), 56, uint16_t(s));
    return v;
}
// The own cell comes first and the effect cell second, each as a 16-bit x and y. A test that skips
// this call expects all four to be 0.
void PutCells(std::vector<uint8_t>& v, int32_t nOwnX, int32_t nOwnY, int32_t nEffectX, int32_t nEffectY) {
    SetMsgU16(v.data(), 34, uint16_t(nOwnX));
    SetMsgU16(v.data(), 36, uint16_t(nOwnY));
    SetMsgU16(v.data(), 38, uint16_t(nEffectX));
    SetMsgU16(v.data(), 40, uint16_t(nEffectY));
}
// Entries are 8 bytes long from offset 60: entry 1 has its id at 68 and its value at 72. A
// negative value is stored as its unsigned 32-bit pattern, so -1 becomes 0xFFFFFFFF.
void PutEntry(std::vector<uint8_t>& v, int i, uint16_t wId, int32_t nValue) {
    SetMsgU16(v.data(), 60 + size_t(i) * 8, wId);
    SetMsgU32(v.data(), 64 + size_t(i) * 8, uint32_t(nValue));
}
// The local copy: the scene's value word as its id, the echo byte and the range bonus bit.
std::vector<uint8_t> LocalCopyOf(std::vector<uint8_t> v, uint16_t wSceneValue, bool bBonus) {
    // The copy grows to the multi-target length, but its size field is left as the request had it.
    v.resize(kAttackMultiBytes, 0);
    SetMsgId(v.data(), wSceneValue);
    v[47] = 1;
    if (bBonus) {
        v[48] |= 0x08;
    }
    return v;
}

// A target skill sends its request before handing the copy to the scene, the reverse of a self
// skill.
TEST_F(SkillUse, ATargetSkillSends925ThenItsLocalCopy) {
    Record().m_dwLearnedMask |= 1u << 29; // the range bonus
    // The request takes its cells from the scene's move cell, so this must be set for the own and
    // effect cells to be filled.
    m_pScene->m_nMoveCellX = kOwnX;
    m_pScene->m_nMoveCellY = kOwnY;
    m_pScene->m_nValue = 0x4242;
    ASSERT_EQ(UseAt(nullptr, kOwnX + 1, kOwnY), 1);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    std::vector<uint8_t> want = Expected(kAttackSingleBytes, MSG_AttackSingle, kSingleSkill);
    PutCells(want, kOwnX, kOwnY, kOwnX, kOwnY);
    PutEntry(want, 0, kTargetId, -1);
    EXPECT_EQ(Unstamped(v[0]), want);
    ASSERT_EQ(m_pScene->m_vHanded.size(), 1u);
    std::vector<uint8_t> copy = LocalCopyOf(want, 0x4242, true);
    PutEntry(copy, 1, 0, 0); // the entries beyond the target count are cleared in the copy too
    // The first 72 bytes cover the header, entry 0 at 60..67 and the id of entry 1 at 68; the
    // value of entry 1 starts at 72 and is not compared.
    EXPECT_EQ(std::vector<uint8_t>(m_pScene->m_vHanded[0].begin(), m_pScene->m_vHanded[0].begin() + 72),
              std::vector<uint8_t>(copy.begin(), copy.begin() + 72));
    EXPECT_EQ(m_pScene->m_vHandedTypes, std::vector<int32_t>{MSG_AttackSingle});
    EXPECT_EQ(m_pUseScene->m_vSentBeforeCopy, std::vector<uint16_t>{MSG_AttackSingle}) << "the request went first";
    EXPECT_EQ(m_pScene->m_dwLastSkillRequest, Now());
    EXPECT_EQ(m_pScene->m_adwSkillUsedAt[kSingleSkill], Now());
}

TEST_F(SkillUse, TheCounterSkillNamesItsTargetTwice) {
    Record().m_dwLearnedMask |= 1u << 29; // a weapon reach of 1
    // Range -1 makes the skill use the weapon's reach, which the learned bit raises to 1, just
    // enough for the target in the next cell. Allowing two targets selects the area message.
    DefineSkill(kSingleSkill, 1, -1, 2, 10, 1, 2);
    g_nAttackCounter = 321;
    ASSERT_EQ(UseAt(nullptr, kOwnX + 1, kOwnY), 1);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    std::vector<uint8_t> want = Expected(kAttackAreaBytes, MSG_AttackArea, kSingleSkill);
    SetMsgU16(want.data(), 44, 321);
    // The same id fills both entries, and the values tell them apart: -2 in the first, -1 in the
    // second.
    PutEntry(want, 0, kTargetId, -2);
    PutEntry(want, 1, kTargetId, -1);
    EXPECT_EQ(Unstamped(v[0]), want) << "no move cell set: the own and effect cells are 0";
}

// The own character, the target and 1301 stand in a row at x, x + 1 and x + 2, so 1301 is the one
// beyond the target. 1300 at x - 1 is equally near but on the wrong side, and must not take the
// second entry.
TEST_F(SkillUse, SkillTwoAlsoHitsTheCharacterBeyondItsTarget) {
    DefineSkill(2, 1, 3, 2, 10, 1, 2);
    SelectSkill(2);
    AddCharacter(1300, kOwnX - 1, kOwnY); // behind the own character
    AddCharacter(1301, kOwnX + 2, kOwnY);
    ASSERT_EQ(UseAt(nullptr, kOwnX + 1, kOwnY), 1);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].size(), kAttackAreaBytes);
    EXPECT_EQ(EntryIds(v[0]), (std::vector<uint16_t>{kTargetId, 1301}));
}

// The click lands four cells away on both axes, yet the request names the own cell twice and the
// own character as its target: the clicked place plays no part. The move cell is not set here, so
// unlike a target skill this one does not depend on it.
TEST_F(SkillUse, ASelfSkillSendsItsLocalCopyFirst) {
    SelectSkill(kSelfSkill);
    m_pScene->m_nValue = 0x1717;
    ASSERT_EQ(UseAt(nullptr, kOwnX + 4, kOwnY + 4), 1);
    std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), 1u);
    std::vector<uint8_t> want = Expected(kAttackSingleBytes, MSG_AttackSingle, kSelfSkill);
    PutCells(want, kOwnX, kOwnY, kOwnX, kOwnY);
    PutEntry(want, 0, kOwnId, -1);
    EXPECT_EQ(Unstamped(v[0]), want);
    ASSERT_EQ(m_pScene->m_vHanded.size(), 1u);
    const std::vector<uint8_t> copy = LocalCopyOf(want, 0x1717, false);
    EXPECT_EQ(std::vector<uint8_t>(m_pScene->m_vHanded[0].begin(), m_pScene->m_vHanded[0].begin() + 72),
              std::vector<uint8_t>(copy.begin(), copy.begin() + 72));
    EXPECT_EQ(m_pUseScene->m_vSentBeforeCopy, std::vector<uint16_t>{0}) << "nothing was sent before the copy";
}

// 56, 63, 200 and 216 stamp the move time; 55, just below the group, must leave it at 0.
TEST_F(SkillUse, SelfSkillsOfTheMoveGroupStampTheMoveTime) {
    for (int32_t s : {56, 63, 200, 216, 55}) {
        DefineSkill(s, 0, 1, 0, 0, 0, 1);
        // Skills below 96 need the matching class: 55, 56 and 63 all give 2. The later ones belong
        // to no class, and are selected by bar byte, so 200 becomes 105 and 216 becomes 121.
        Record().m_nClass = static_cast<int8_t>(s < 96 ? s / 24 : 0);
        SelectSkill(s < 200 ? s : s - 95);
        m_pOwn->m_dwLastMoveRequest = 0;
        // Moves past the second that follows the previous round's request, which would otherwise
        // block this one. It also gives each round its own time to compare with.
        SetNow(Now() + 5000);
        ASSERT_EQ(UseAt(nullptr, kOwnX, kOwnY), 1) << s;
        EXPECT_EQ(m_pOwn->m_dwLastMoveRequest, s == 55 ? 0u : Now()) << s;
    }
}

// Mana equal to the cost is enough: 49 of 50 refuses, 50 of 50 works. The second click comes at
// the same clock time and still succeeds, so a refusal must not start the cooldown.
TEST_F(SkillUse, ShortOfManaTheListSaysSoWithItsSound) {
    SetText(30, "no mana");
    DefineSkill(kSelfSkill, 0, 1, 2, 50, 0, 1);
    SelectSkill(kSelfSkill);
    Record().m_nMp = 49;
    EXPECT_EQ(UseAt(nullptr, kOwnX, kOwnY), 0);
    ASSERT_EQ(m_pChat->GetItemCount(), 1);
    EXPECT_STREQ(m_pChat->GetItem(0)->GetText(), "no mana");
    Record().m_nMp = 50;
    EXPECT_EQ(UseAt(nullptr, kOwnX, kOwnY), 1);
}

// Skill 42 lies in the block of class 1, hence the class. It only shows a notice and sends
// nothing, and as the second click at the same time also works, it must not start a cooldown
// either.
TEST_F(SkillUse, Skill42ShowsWhetherTheOwnCharacterIsInAParty) {
    SetText(31, "in a party");
    SetText(32, "alone");
    Record().m_nClass = 1;
    DefineSkill(42, 0, 1, 0, 0, 0, 1);
    SelectSkill(42);
    EXPECT_EQ(UseAt(nullptr, kOwnX, kOwnY), 1);
    EXPECT_EQ(scenetest::NoticeText(*m_pScene), "alone");
    m_pOwn->m_bPartyMember = 1;
    EXPECT_EQ(UseAt(nullptr, kOwnX, kOwnY), 1);
    EXPECT_EQ(scenetest::NoticeText(*m_pScene), "in a party");
    EXPECT_TRUE(Attacks().empty());
}

// Unlike an unlearned class skill, which returns 0, this one returns 1 and shows a notice, though
// neither sends a request.
TEST_F(SkillUse, Skill102WithoutItsLearnedSkillsShowsItsText) {
    SetText(357, "learn first");
    DefineSkill(102, 0, 1, 0, 0, 0, 1);
    SelectSkill(102);
    Record().m_dwLearnedMask = 0;
    EXPECT_EQ(UseAt(nullptr, kOwnX, kOwnY), 1);
    EXPECT_EQ(scenetest::NoticeText(*m_pScene), "learn first");
    EXPECT_TRUE(Attacks().empty());
}

// ---- the walk into reach ----

struct ApproachCase {
    const char* szName;
    // Passed as the last argument of the click; 0 stands for Shift being held.
    int32_t bWalk;
    bool bGround;
    uint8_t bMoveBlocked;
    int32_t nResult;
    int32_t nWalkTargetX; // 0: unchanged
    // Whether the target is remembered for the arrival, which can be so even when no walk starts.
    bool bPending;
};

class SkillApproach : public SkillUse, public ::testing::WithParamInterface<ApproachCase> {};

// The target is in the cell six away while the skill reaches three, so the walk should end at 6 -
// 3 = 3 cells from the start, still in reach but no closer. No request may go out at the click
// itself.
TEST_P(SkillApproach, OutOfReachTheOwnCharacterWalksOrTheGroundItemTakesIt) {
    const ApproachCase& c = GetParam();
    m_pTarget->m_fX = kOwnX + 6.5f;
    if (c.bGround) {
        GiveGround();
    }
    m_pOwn->m_bMoveBlocked = c.bMoveBlocked;
    m_pGroundItem->m_bHovered = 0; // the ground item answers 0
    EXPECT_EQ(UseAt(nullptr, kOwnX + 6, kOwnY, c.bWalk), c.nResult);
    EXPECT_TRUE(Attacks().empty());
    EXPECT_EQ(m_pScene->m_nWalkTargetX, c.nWalkTargetX);
    EXPECT_EQ(m_pOwn->m_pPendingClickTarget.Get() == m_pTarget, c.bPending);
    // The approach time is checked only with a remembered target, since it measures how long that
    // target is kept.
    if (c.bPending) {
        EXPECT_EQ(m_pScene->m_dwApproachStart, Now());
    }
}

// Walking needs both the walk flag and a ground. A character held still gets no walk target but
// keeps the pending one, so the two columns have to be checked separately.
const ApproachCase kApproaches[] = {
    {"WalksToTheReach", 1, true, 0, 0, kOwnX + 3, true},
    {"ShiftKeepsItStanding", 0, true, 0, 0, 0, false},
    {"WithoutGroundNothingWalks", 1, false, 0, 0, 0, false},
    {"HeldStillItOnlyRemembers", 1, true, 1, 0, 0, true},
};
INSTANTIATE_TEST_SUITE_P(Walks, SkillApproach, ::testing::ValuesIn(kApproaches),
                         [](const auto& info) { return std::string(info.param.szName); });

// The walk toward the target starts a frame after the click: the own character's idle frames in between
// keep the pending target for the approach's 1000 ms, so that its arrival still uses the skill; later an
// idle frame forgets it.
TEST_F(SkillUse, TheIdleFramesBeforeTheApproachWalkKeepItsTarget) {
    m_pTarget->m_fX = kOwnX + 6.5f;
    GiveGround();
    m_pGroundItem->m_bHovered = 0;
    EXPECT_EQ(UseAt(nullptr, kOwnX + 6, kOwnY), 0);
    ASSERT_EQ(m_pOwn->m_pPendingClickTarget.Get(), m_pTarget);
    // The frames read no ground here: the approach only needed one to be there.
    m_pScene->m_pCurrentGround = nullptr;
    // Puts the character in its idle motion, the state in which a frame may drop the pending
    // target.
    m_pOwn->m_nMotion = 1;
    const uint32_t uClick = m_pScene->m_dwApproachStart;
    SetNow(uClick + 16);
    m_pOwn->FrameUpdate(Now());
    EXPECT_EQ(m_pOwn->m_pPendingClickTarget.Get(), m_pTarget) << "the first idle frame after the click";
    // 999 ms is the last moment inside the wait; one millisecond later the next idle frame forgets
    // the target.
    SetNow(uClick + 999);
    m_pOwn->FrameUpdate(Now());
    EXPECT_EQ(m_pOwn->m_pPendingClickTarget.Get(), m_pTarget);
    SetNow(uClick + 1000);
    m_pOwn->FrameUpdate(Now());
    EXPECT_EQ(m_pOwn->m_pPendingClickTarget.Get(), nullptr) << "standing past the approach wait";
    EXPECT_TRUE(Attacks().empty());
}

// Same distance and ground as in the approach cases, but the attack motion is playing: the click
// returns 1 and sets no walk target.
TEST_F(SkillUse, TheAttackMotionLockKeepsTheClick) {
    m_pTarget->m_fX = kOwnX + 6.5f;
    GiveGround();
    EventTranslator input;
    input.m_nLeftButton = 1;
    PlayAttackMotion(Now());
    EXPECT_EQ(UseAt(nullptr, kOwnX + 6, kOwnY), 1);
    EXPECT_EQ(m_pScene->m_nWalkTargetX, 0);
}

// The target is three cells away and so within range 3, but the raised cell between them blocks
// the line. Walking is for lack of reach only, so nothing is sent and no walk starts.
TEST_F(SkillUse, ABlockedLineDoesNotWalk) {
    m_pTarget->m_fX = kOwnX + 3.5f;
    RaiseCell(kOwnX + 2, kOwnY);
    GiveGround();
    m_pGroundItem->m_bHovered = 0;
    EXPECT_EQ(UseAt(nullptr, kOwnX + 3, kOwnY), 0);
    EXPECT_TRUE(Attacks().empty());
    EXPECT_EQ(m_pScene->m_nWalkTargetX, 0);
}

// The skill is redefined as hostile with range 3 and no cooldown, so that what holds it back is
// the last request 999 ms ago. It is then treated as a target skill and ends at the ground item,
// hence 1 without a request.
TEST_F(SkillUse, TheLastRequestsSecondSendsPositionSkillsToTheTargetSteps) {
    DefineSkill(kSelfSkill, 0, 3, 0, 0, 1, 1);
    SelectSkill(kSelfSkill);
    m_pScene->m_dwLastSkillRequest = Now() - 999;
    EXPECT_EQ(UseAt(nullptr, kOwnX + 1, kOwnY), 1) << "the ground item";
    EXPECT_TRUE(Attacks().empty());
}

} // namespace
} // namespace fieldtest
