// The reply notices of MSG_MercenaryList as one table of (code, detail, flags, last action) -> notice and
// effect, the prices and timers, the out plates and the numbers of the skill descriptions.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/mercenary_list.h"
#include "mercenaries/mercenary_pages_support.h"
#include "mercenaries/mercenary_rules.h"
#include "mercenaries/mercenary_window_seams.h"
#include "rules/string_table.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"

namespace {

using mercpages::MercenaryPagesTest;

// Green marks success and the "Out" label, red a refusal, a failure or a fallen mercenary, and
// blue a line spoken by a doll.
constexpr uint32_t kGreen = 0xFF8CD46A;
constexpr uint32_t kRed = 0xFFFF8A7A;
constexpr uint32_t kBlue = 0xFF9CD8FF;

// One row of the table: the reply and the client state before it, then what must hold afterwards.
// The members with defaults stand for "nothing happens", so a row names only the effects it
// expects.
struct ReplyCase {
    const char* szName;
    int32_t nCode;
    int32_t nDetail;
    int32_t nFlags;
    int32_t nLastAction;
    const char* szNotice; // "" : no notice
    // Compared only when a notice is expected; the 0 in rows without one is not checked.
    uint32_t dwColour;
    // Becomes 0 when a code 1 reply answers action 14, 17, 18, 22, 23 or 26, so that a later reply
    // is not taken for the same request. Other rows keep the action, including a refused rename,
    // code 24 after action 18.
    int32_t nLastActionAfter;
    int32_t nOverlayBefore = 0;
    // A reply closes only its own overlay: recycling closes mode 3 and renaming mode 4. A recycle
    // reply that finds mode 4 open leaves it at 4.
    int32_t nOverlayAfter = 0;
    // A success, shiny or not, sets the main slot and the materials to -1.
    bool bSynthesisAllEmptied = false;
    // A failure sets only the materials to -1, because the main doll is kept.
    bool bMaterialsEmptied = false;
    // The chosen gear slot goes back to -1 after a dismissal instead of staying at the 2 set
    // before the reply.
    bool bGearSlotReset = false;
    // Depends on the request as well as on the code: code 33 releases the lock after action 34 but
    // not after action 2, and code 21 after action 31 leaves it held.
    bool bLockReleased = false;
};

// GoogleTest finds this by the type's namespace and prints the row's name in a failure instead of
// its raw bytes.
void PrintTo(const ReplyCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// Doll 0 is out (the talk reply), doll names come from the doll list.
const ReplyCase kReplyCases[] = {
    {.szName = "NothingForCodeZero",
     .nCode = 0,
     .nDetail = 3,
     .nFlags = 0,
     .nLastAction = 2,
     .szNotice = "",
     .dwColour = 0,
     .nLastActionAfter = 2},
    {.szName = "GearRefusedUnknownDetailReadsAsOne",
     .nCode = 32,
     .nDetail = 7,
     .nFlags = 0,
     .nLastAction = 32,
     .szNotice = "That slot or bag item cannot be used",
     .dwColour = kRed,
     .nLastActionAfter = 32,
     .bLockReleased = true},
    {.szName = "GearRefusedClass",
     .nCode = 32,
     .nDetail = 3,
     .nFlags = 0,
     .nLastAction = 33,
     .szNotice = "That item is not for this mercenary's class",
     .dwColour = kRed,
     .nLastActionAfter = 33,
     .bLockReleased = true},
    {.szName = "GearRefusedNotOpen",
     .nCode = 32,
     .nDetail = 5,
     .nFlags = 0,
     .nLastAction = 36,
     .szNotice = "Mercenary gear is not open yet",
     .dwColour = kRed,
     .nLastActionAfter = 36,
     .bLockReleased = true},
    {.szName = "Dismissed",
     .nCode = 33,
     .nDetail = 1,
     .nFlags = 0,
     .nLastAction = 34,
     .szNotice = "Galewind the Shadow Archer was dismissed.",
     .dwColour = kGreen,
     .nLastActionAfter = 34,
     .bGearSlotReset = true,
     .bLockReleased = true},
    {.szName = "DismissedOutsideTheSixHasNoName",
     .nCode = 33,
     .nDetail = 9,
     .nFlags = 0,
     .nLastAction = 2,
     .szNotice = " was dismissed.",
     .dwColour = kGreen,
     .nLastActionAfter = 2,
     .bGearSlotReset = true},
    // Replies to the challenge's start and leave are the challenge's: no table notice, the action is done.
    {.szName = "AStartReplyIsTakenByTheChallengeFirst",
     .nCode = 1,
     .nDetail = 0,
     .nFlags = 0,
     .nLastAction = 22,
     .szNotice = "",
     .dwColour = 0,
     .nLastActionAfter = 0},
    {.szName = "ALeaveReplyIsTakenByTheChallengeFirst",
     .nCode = 1,
     .nDetail = 0,
     .nFlags = 0,
     .nLastAction = 23,
     .szNotice = "",
     .dwColour = 0,
     .nLastActionAfter = 0},
    {.szName = "ReplyToAnotherRequestKeepsTheLock",
     .nCode = 21,
     .nDetail = 0,
     .nFlags = 0,
     .nLastAction = 31,
     .szNotice = "Done.",
     .dwColour = kGreen,
     .nLastActionAfter = 31},
    {.szName = "RecycledAfterAction14",
     .nCode = 1,
     .nDetail = 12,
     .nFlags = 3,
     .nLastAction = 14,
     .szNotice = "Recycled 3 dolls, got 12 mercenary coins.",
     .dwColour = kGreen,
     .nLastActionAfter = 0,
     .nOverlayBefore = 3,
     .nOverlayAfter = 0},
    {.szName = "OpenedAfterAction26",
     .nCode = 1,
     .nDetail = 2,
     .nFlags = 0,
     .nLastAction = 26,
     .szNotice = "Opened 2 doll(s) into valued slots",
     .dwColour = kGreen,
     .nLastActionAfter = 0},
    {.szName = "RenamedAfterAction18ClosesTheConfirmation",
     .nCode = 1,
     .nDetail = 0,
     .nFlags = 0,
     .nLastAction = 18,
     .szNotice = "The name was changed.",
     .dwColour = kGreen,
     .nLastActionAfter = 0,
     .nOverlayBefore = 4,
     .nOverlayAfter = 0},
    {.szName = "RecycleReplyLeavesARenameOverlay",
     .nCode = 1,
     .nDetail = 1,
     .nFlags = 1,
     .nLastAction = 14,
     .szNotice = "Recycled 1 dolls, got 1 mercenary coins.",
     .dwColour = kGreen,
     .nLastActionAfter = 0,
     .nOverlayBefore = 4,
     .nOverlayAfter = 4},
    {.szName = "TalkDetail14ShowsNothing",
     .nCode = 1,
     .nDetail = 14,
     .nFlags = 0,
     .nLastAction = 17,
     .szNotice = "",
     .dwColour = 0,
     .nLastActionAfter = 0},
    {.szName = "TalkDetail0",
     .nCode = 1,
     .nDetail = 0,
     .nFlags = 0,
     .nLastAction = 17,
     .szNotice = "@doll0: Awoo! I smell an adventure ahead!",
     .dwColour = kBlue,
     .nLastActionAfter = 0},
    {.szName = "RenameRefusedDetail0UsesTheResultTable",
     .nCode = 24,
     .nDetail = 0,
     .nFlags = 0,
     .nLastAction = 18,
     .szNotice = "That name cannot be used.",
     .dwColour = kRed,
     .nLastActionAfter = 18},
    {.szName = "RenameRefusedTaken",
     .nCode = 24,
     .nDetail = 4,
     .nFlags = 0,
     .nLastAction = 18,
     .szNotice = "That name is already taken.",
     .dwColour = kRed,
     .nLastActionAfter = 18},
    {.szName = "CoinsShortFillsTheDetail",
     .nCode = 9,
     .nDetail = 35,
     .nFlags = 0,
     .nLastAction = 4,
     .szNotice = "You need 35 more mercenary coins.",
     .dwColour = kRed,
     .nLastActionAfter = 4},
    {.szName = "DoneForAnyOtherRequestIsGreen",
     .nCode = 1,
     .nDetail = 0,
     .nFlags = 0,
     .nLastAction = 2,
     .szNotice = "Done.",
     .dwColour = kGreen,
     .nLastActionAfter = 2},
    {.szName = "FallenSeconds",
     .nCode = 4,
     .nDetail = 75,
     .nFlags = 0,
     .nLastAction = 2,
     .szNotice = "It is fallen: 75 s left.",
     .dwColour = kRed,
     .nLastActionAfter = 2},
    {.szName = "ChallengeCodeWithoutATableText",
     .nCode = 29,
     .nDetail = 2,
     .nFlags = 0,
     .nLastAction = 2,
     .szNotice = "",
     .dwColour = 0,
     .nLastActionAfter = 2},
    {.szName = "CodeOutsideTheTable",
     .nCode = 40,
     .nDetail = 0,
     .nFlags = 0,
     .nLastAction = 2,
     .szNotice = "",
     .dwColour = 0,
     .nLastActionAfter = 2},
    {.szName = "SynthesisSuccessEmptiesAllFourSlots",
     .nCode = 15,
     .nDetail = 3,
     .nFlags = 1,
     .nLastAction = 15,
     .szNotice = "Success! You got @doll3 (tier 1). (guaranteed)",
     .dwColour = kGreen,
     .nLastActionAfter = 15,
     .bSynthesisAllEmptied = true},
    {.szName = "ShinySuccessNamesTheShinyDoll",
     .nCode = 15,
     .nDetail = 3,
     .nFlags = 2,
     .nLastAction = 15,
     .szNotice = "SHINY! You got @doll103 (tier 1)!",
     .dwColour = kGreen,
     .nLastActionAfter = 15,
     .bSynthesisAllEmptied = true},
    // The detail at the ends of its type names no doll.
    {.szName = "ShinySuccessWithTheLargestDetail",
     .nCode = 15,
     .nDetail = INT32_MAX,
     .nFlags = 2,
     .nLastAction = 15,
     .szNotice = "SHINY! You got  (tier 0)!",
     .dwColour = kGreen,
     .nLastActionAfter = 15,
     .bSynthesisAllEmptied = true},
    {.szName = "ShinySuccessWithTheSmallestDetail",
     .nCode = 15,
     .nDetail = INT32_MIN,
     .nFlags = 2,
     .nLastAction = 15,
     .szNotice = "SHINY! You got  (tier 0)!",
     .dwColour = kGreen,
     .nLastActionAfter = 15,
     .bSynthesisAllEmptied = true},
    {.szName = "SynthesisFailedEmptiesTheMaterials",
     .nCode = 16,
     .nDetail = 3,
     .nFlags = 0,
     .nLastAction = 15,
     .szNotice = "It failed. Your main doll @doll3 (tier 1) stays.",
     .dwColour = kRed,
     .nLastActionAfter = 15,
     .bMaterialsEmptied = true},
};

// "@dollN" in an expectation stands for doll N's name.
std::string WithDollNames(std::string str) {
    // Each pass replaces one mark and searches again from the start, so the loop ends when none is
    // left; a doll name must therefore not contain "@doll" itself. In "SHINY! You got @doll103
    // (tier 1)!" the mark starts at 15, the digits run from 20 up to 23, and doll 103 is looked
    // up.
    for (size_t u = str.find("@doll"); u != std::string::npos; u = str.find("@doll")) {
        size_t uEnd = u + 5;
        // All digits are taken, so "@doll103" is not read as doll 1 followed by "03". The cast to
        // unsigned char is needed because isdigit is undefined for negative values.
        while (uEnd < str.size() && std::isdigit(static_cast<unsigned char>(str[uEnd])) != 0) {
            ++uEnd;
        }
        // At least one digit must follow the mark, as std::stoi throws on an empty string.
        str.replace(u, uEnd - u, GetDollName(std::stoi(str.substr(u + 5, uEnd - u - 5))));
    }
    return str;
}

// Joins the page fixture to the table, so each row runs on a freshly set up client and no row
// depends on the one before it.
class MercenaryReplyNoticeTest : public MercenaryPagesTest, public testing::WithParamInterface<ReplyCase> {};

TEST_P(MercenaryReplyNoticeTest, TheReplyShowsItsNoticeAndEffect) {
    const ReplyCase& c = GetParam();
    MercenaryListMessage m = State();
    // The value 1 puts doll 0 out, which is the speaker the talk rows expect.
    m.m_block.m_byDollOut = 1;
    Receive(m);
    // The gear slot and synthesis slots get values other than -1, so that a slot being emptied and
    // a slot being left alone give different results.
    g_MercenaryWindow.m_nChosenGearSlot = 2;
    g_MercenaryWindow.m_nOverlayMode = c.nOverlayBefore;
    g_MercenarySynthesis.m_anSlots[0] = 3;
    g_MercenarySynthesis.m_anSlots[1] = 4;
    g_MercenarySynthesis.m_anSlots[3] = 5;
    // Starting from an empty notice lets the rows that expect "" show that nothing was written.
    g_MercenaryWindow.m_szNotice[0] = '\0';
    SetGearActionBusy();
    // Set directly, without sending a request: the same code 1 gives a different notice for each
    // action, so this value chooses the branch under test.
    g_nMercenaryLastAction = c.nLastAction;

    m.m_nResultCode = c.nCode;
    m.m_nResultDetail = c.nDetail;
    m.m_nResultFlags = c.nFlags;
    // The reply goes straight to the notice function and not through Receive, so the effects
    // checked below are its own.
    ShowMercenaryReplyNotice(reinterpret_cast<const uint8_t*>(&m));

    EXPECT_EQ(std::string(g_MercenaryWindow.m_szNotice), WithDollNames(c.szNotice));
    if (c.szNotice[0] != '\0') {
        EXPECT_EQ(g_MercenaryWindow.m_dwNoticeColour, c.dwColour);
    }
    EXPECT_EQ(g_nMercenaryLastAction, c.nLastActionAfter);
    EXPECT_EQ(g_MercenaryWindow.m_nOverlayMode, c.nOverlayAfter);
    EXPECT_EQ(g_MercenaryWindow.m_nChosenGearSlot, c.bGearSlotReset ? -1 : 2);
    // The game clock does not move in this test, so the lock cannot have lapsed by time; if it is
    // free, the reply released it.
    EXPECT_EQ(IsGearActionBusy(), !c.bLockReleased);
    // Three outcomes are possible: a success gives -1 for main and materials, a failure keeps main
    // at 3 and gives -1 for the materials, and any other reply leaves 3, 4 and 5.
    const int32_t nMain = c.bSynthesisAllEmptied ? -1 : 3;
    const int32_t nMaterial = c.bSynthesisAllEmptied || c.bMaterialsEmptied ? -1 : 4;
    EXPECT_EQ(g_MercenarySynthesis.m_anSlots[0], nMain);
    EXPECT_EQ(g_MercenarySynthesis.m_anSlots[1], nMaterial);
    EXPECT_EQ(g_MercenarySynthesis.m_anSlots[3], c.bSynthesisAllEmptied || c.bMaterialsEmptied ? -1 : 5);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Replies, MercenaryReplyNoticeTest, testing::ValuesIn(kReplyCases),
                         [](const testing::TestParamInfo<ReplyCase>& r) { return std::string(r.param.szName); });

TEST_F(MercenaryPagesTest, ATalkLineGoesToTheMessagePanelOnlyWhileTheWindowIsHidden) {
    MercenaryListMessage m = State();
    m.m_block.m_byDollOut = 1;
    Receive(m);
    ASSERT_NE(m_pField->GetMessagePanel(), nullptr);
    m.m_nResultCode = 1;
    m.m_nResultDetail = 13;
    g_nMercenaryLastAction = kMercenaryActionTalk;
    ShowMercenaryReplyNotice(reinterpret_cast<const uint8_t*>(&m));
    // The text number is 4719 plus the detail: 13 gives 4732 here, and 2 gives 4721 further down.
    // Detail 14 shows nothing, as its row in the table says.
    const std::string strLine = GetDollName(0) + ": " + GetListedText(4732);
    EXPECT_EQ(std::string(g_MercenaryWindow.m_szNotice), strLine);
    // With the window hidden the line is both stored as the window's notice and shown on the
    // message panel.
    EXPECT_EQ(scenetest::NoticeText(*m_pField), strLine);
    EXPECT_EQ(m_pField->GetMessagePanel()->IsVisible(), 1);
    EXPECT_EQ(m_pField->GetMessagePanel()->m_dwDuration, 2000u);

    GetMercenaryWindowPanel()->SetVisible(1);
    m.m_nResultDetail = 2;
    // The first reply used up the action and set it to 0, so it has to be set again for the second
    // reply to count as a talk line.
    g_nMercenaryLastAction = kMercenaryActionTalk;
    ShowMercenaryReplyNotice(reinterpret_cast<const uint8_t*>(&m));
    EXPECT_EQ(std::string(g_MercenaryWindow.m_szNotice), GetDollName(0) + ": " + GetListedText(4721));
    // The panel still holds the first line, so the second one went to the window's notice alone.
    EXPECT_EQ(scenetest::NoticeText(*m_pField), strLine);
}

TEST_F(MercenaryPagesTest, ATextWhoseConversionsDifferFromTheDefaultFallsBackToIt) {
    // A data text taking a string where the program passes numbers would read past the arguments.
    SetText(4681, "Recycled %s dolls");
    // The opposite mismatch to the text above: the default takes the name as a string, and %d
    // would be given a pointer.
    SetText(4866, "%d dismissed");
    MercenaryListMessage m = State();
    Receive(m);
    m.m_nResultCode = 1;
    m.m_nResultDetail = 8;
    // The flags carry the number of dolls and the detail the coins, so 2 and 8 give "Recycled 2
    // dolls, got 8".
    m.m_nResultFlags = 2;
    g_nMercenaryLastAction = 14;
    ShowMercenaryReplyNotice(reinterpret_cast<const uint8_t*>(&m));
    EXPECT_STREQ(g_MercenaryWindow.m_szNotice, "Recycled 2 dolls, got 8 mercenary coins.");
    m.m_nResultCode = 33;
    // For code 33 the detail is the index of the dismissed mercenary; 0 is Ironwall.
    m.m_nResultDetail = 0;
    ShowMercenaryReplyNotice(reinterpret_cast<const uint8_t*>(&m));
    EXPECT_STREQ(g_MercenaryWindow.m_szNotice, "Ironwall the Heavy Guard was dismissed.");
    // A well-formed replacement is used as it stands.
    SetText(4866, "Farewell, %s.");
    // The same message is shown again without a reload, so a replaced text has to take effect at
    // the next notice.
    ShowMercenaryReplyNotice(reinterpret_cast<const uint8_t*>(&m));
    EXPECT_STREQ(g_MercenaryWindow.m_szNotice, "Farewell, Ironwall the Heavy Guard.");
}

TEST_F(MercenaryPagesTest, AResultTextWithMoreConversionsThanItsDefaultFallsBack) {
    // The first conversion matches the default, but the second would read an argument that is not
    // passed. The number of conversions therefore has to agree as well as their kinds.
    SetText(4433, "Need %d coins (%d)");
    MercenaryListMessage m = State();
    Receive(m);
    m.m_nResultCode = 9;
    m.m_nResultDetail = 41;
    ShowMercenaryReplyNotice(reinterpret_cast<const uint8_t*>(&m));
    EXPECT_STREQ(g_MercenaryWindow.m_szNotice, "You need 41 more mercenary coins.");
    // The wording may differ freely as long as the conversions are those of the default, here a
    // single %d.
    SetText(4433, "Short by %d coins");
    ShowMercenaryReplyNotice(reinterpret_cast<const uint8_t*>(&m));
    EXPECT_STREQ(g_MercenaryWindow.m_szNotice, "Short by 41 coins");
}

// Prices and timers.

struct BuyOutCase {
    const char* szName;
    int32_t nMercenary;
    // A positive rule is a fixed price; a negative one is a price per level with the sign dropped,
    // so -500 at level 12 gives 6000.
    int32_t nRuleLow;  // offset 140: mercenaries 0..2
    int32_t nRuleHigh; // offset 144: mercenaries 3..5
    int32_t nLevel;
    // Stored one below the level that counts: 50 stands for level 51, and the cap lies 5 below
    // that, at 46.
    int32_t nOwnLevel; // the own character's level (the cap of a level-0 mercenary)
    // Needs 64 bits: 2,000,000 a level at level 2000 is 4,000,000,000 before the limit, which
    // would overflow a 32-bit product and slip under the cap.
    int64_t nPrice;
};

void PrintTo(const BuyOutCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// The level-0 row takes the cap as its level and gives 500 x 46 = 23,000. The row for mercenary 4
// sets the first rule to 9 and the second to -3, so only the second can give 3 x 5 = 15. An index
// outside 0..5 costs 0.
const BuyOutCase kBuyOutCases[] = {
    {"FixedPrice", 0, 500, 7, 10, 50, 500},
    {"PerLevel", 2, -500, 7, 12, 50, 6000},
    {"LevelZeroUsesTheLevelCap", 1, -500, 7, 0, 50, 500 * (51 - 5)},
    {"CappedAtTwoBillion", 0, -2000000, 7, 2000, 50, 2000000000},
    {"UpperThreeUseTheSecondRule", 4, 9, -3, 5, 50, 15},
    {"OutsideTheSix", 6, 500, 500, 10, 50, 0},
    {"NegativeIndex", -1, 500, 500, 10, 50, 0},
};

class MercenaryBuyOutTest : public MercenaryPagesTest, public testing::WithParamInterface<BuyOutCase> {};

TEST_P(MercenaryBuyOutTest, ThePriceFollowsTheRule) {
    const BuyOutCase& c = GetParam();
    // Must be set for the level-0 row, whose price comes from the own character and not from the
    // mercenary.
    m_pManager->m_OwnCharacter.m_nLevel = c.nOwnLevel;
    MercenaryListMessage m = State();
    // All six get the same level, so the index in a row decides only which of the two rules
    // applies.
    for (MercenaryEntry& e : m.m_block.m_aEntries) {
        e.m_wLevel = uint16_t(c.nLevel);
    }
    Receive(m);
    std::vector<uint8_t> v = scenetest::MakeMessage(MSG_MercenaryUpdate4088, 0, kMercenaryUpdate4088Bytes);
    SetMsgU32(v.data(), 20, kMercenaryOptionGoldServices);
    // The rules travel as unsigned words, and the client has to read them back as signed for the
    // per-level form to work.
    SetMsgU32(v.data(), 140, uint32_t(c.nRuleLow));
    SetMsgU32(v.data(), 144, uint32_t(c.nRuleHigh));
    m_pField->OnReceiveMercenaryUpdate4088(v.data());
    EXPECT_EQ(GetBuyOutPrice(c.nMercenary), c.nPrice);
}

INSTANTIATE_TEST_SUITE_P(Prices, MercenaryBuyOutTest, testing::ValuesIn(kBuyOutCases),
                         [](const testing::TestParamInfo<BuyOutCase>& r) { return std::string(r.param.szName); });

TEST_F(MercenaryPagesTest, TheGearLockHoldsFor2999MsAndLapsesAt3000) {
    SetGearActionBusy();
    g_nGameTime += 2999;
    // The limit is exclusive: 2999 ms after it was set the lock still holds, at 3000 it is gone.
    EXPECT_TRUE(IsGearActionBusy());
    g_nGameTime += 1;
    EXPECT_FALSE(IsGearActionBusy());
    // Set just before the clock wraps, it still lapses 3000 ms later.
    g_nGameTime = 0xFFFFFF00u;
    // The clock wraps after 256 ms, so 2999 ms later it reads 2743, far below the start. Only the
    // unsigned difference between now and the start gives 2999; comparing with a stored end time
    // would go wrong here.
    SetGearActionBusy();
    g_nGameTime += 2999;
    EXPECT_TRUE(IsGearActionBusy());
    g_nGameTime += 1;
    EXPECT_FALSE(IsGearActionBusy());
}

TEST_F(MercenaryPagesTest, AFallenMercenaryThatIsOutShowsItsTimeInRedBeforeOut) {
    MercenaryListMessage m = State();
    // The last field is the server second at which it stands up again: 1075, which is 75 s after
    // the time given in the list.
    m.m_block.m_aEntries[2] = MercenaryEntry{1, 0, 30, {0, 0, 0, 0}, 0, 100000, 1075};
    m.m_aOutSlots[0] = MercenaryOutSlot{1, 2, 0, {}};
    Show(m, 0, 0);
    EXPECT_EQ(GetFallenSecondsLeft(2), 75);
    // 75 s is shown as minutes and seconds, 1:15. While it is fallen this label takes the place of
    // "Out", although the out slot is in use.
    EXPECT_EQ(Label("Fallen 1:15"), (mercpages::ShownLabel{"Fallen 1:15", kRed}));
    EXPECT_FALSE(HasLabel("Out"));
    // 75 s later it stands up and shows that it is out.
    g_nGameTime += 75000;
    // No new list arrives in between: the client counts the time down from its own clock, and the
    // redraw changes the label.
    RedrawMercenaryWindow();
    EXPECT_EQ(GetFallenSecondsLeft(2), 0);
    EXPECT_EQ(Label("Out"), (mercpages::ShownLabel{"Out", kGreen}));
}

TEST_F(MercenaryPagesTest, TheGoldRevivePriceIsLevelTimesStepPlusBase) {
    MercenaryListMessage m = State();
    Receive(m);
    // Base 1000 and step 50, so mercenary 0 at level 10 costs 10 x 50 + 1000 = 1500.
    Settings(kMercenaryOptionGoldServices, 0, 1000, 50);
    EXPECT_EQ(GetGoldRevivePrice(0), 10 * 50 + 1000);
    // At level 0 only the base is left; unlike the buy-out price, the level cap is not put in its
    // place. An index past the six gives 0.
    EXPECT_EQ(GetGoldRevivePrice(3), 1000);
    EXPECT_EQ(GetGoldRevivePrice(6), 0);
}

TEST_F(MercenaryPagesTest, TheCarriedGoldIsTheUnsignedFieldOfTheOwnRecord) {
    // Above the signed 32-bit maximum of 2,147,483,647: read as a signed field it would come out
    // as -1,294,967,296.
    const uint32_t dwGold = 3000000000u;
    // Written by byte offset because the gold is read from a fixed place in the record, byte 24;
    // moving the members in front of it breaks this.
    std::memcpy(reinterpret_cast<uint8_t*>(&m_pManager->m_OwnCharacter) + 24, &dwGold, sizeof(dwGold));
    EXPECT_EQ(GetCarriedGold(), int64_t(3000000000));
}

TEST_F(MercenaryPagesTest, QuestStepsAreBuiltInUntilTheServerSendsItsTable) {
    EXPECT_EQ(GetQuestStep(3, 2).m_nCoins, 130);
    EXPECT_EQ(GetQuestStep(1, 0).m_nAmount, 30);
    // A first index of 4 and a second index of 3 lie outside the table and give an empty step with
    // amount 0, not a read past its end.
    EXPECT_EQ(GetQuestStep(4, 0).m_nAmount, 0);
    EXPECT_EQ(GetQuestStep(0, 3).m_nAmount, 0);
    // The message has an empty body, so after it is received the same step gives 0 coins instead
    // of the built-in 130. A received table replaces the built-in one even where its entries are
    // zero.
    std::vector<uint8_t> v = scenetest::MakeMessage(MSG_MercenaryUpdate4086, 0, kMercenaryUpdate4086Bytes);
    m_pField->OnReceiveMercenaryUpdate4086(v.data());
    ASSERT_TRUE(g_MercenaryQuestTable.m_bReceived);
    EXPECT_EQ(GetQuestStep(3, 2).m_nCoins, 0);
}

// Out plates.

class MercenaryPlatesTest : public MercenaryPagesTest {
protected:
    SPanel* Plate(int32_t q) { return dynamic_cast<SPanel*>(Control(GetMercenaryPlateControlId(q))); }
    // The plate's texts and bar fill, found as RefreshOutPlates finds them: the texts by kind, the fill as
    // the one panel in the bar's colour.
    std::vector<std::string> PlateTexts(int32_t q) {
        std::vector<std::string> v;
        for (TreeNode* p = Plate(q)->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (auto* pText = dynamic_cast<SText*>(p)) {
                // Inserting at the front reverses the order of the children, which makes the
                // result name first and level second.
                v.insert(v.begin(), pText->GetText());
            }
        }
        return v;
    }
    SPanel* PlateFill(int32_t q) {
        for (TreeNode* p = Plate(q)->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            auto* pPanel = dynamic_cast<SPanel*>(p);
            // Buttons and texts are ruled out explicitly, since the cast to SPanel alone does not
            // tell them from a plain panel. The colour then separates the fill from the bar's
            // background. Null means that no child matched, so tests check the result before using
            // it.
            if (pPanel != nullptr && dynamic_cast<SButton*>(p) == nullptr && dynamic_cast<SText*>(p) == nullptr &&
                pPanel->m_Sprite.m_dwColor == 0xFFC0463C) {
                return pPanel;
            }
        }
        return nullptr;
    }
};

TEST_F(MercenaryPlatesTest, TwoOutSlotsFillTheFirstTwoPlatesInSlotOrder) {
    MercenaryListMessage m = State();
    m.m_block.m_aEntries[3] = MercenaryEntry{2, 0, 42, {0, 0, 0, 0}, 0, 0, 0};
    std::strcpy(m.m_block.m_aszNames[3], "Banner");
    m.m_aOutSlots[0] = MercenaryOutSlot{1, 3, 150, {}};
    // The first field is 0, so this slot is not in use, although it names mercenary 1 and has
    // health.
    m.m_aOutSlots[1] = MercenaryOutSlot{0, 1, 50, {}};
    m.m_aOutSlots[2] = MercenaryOutSlot{1, 0, -5, {}};
    // Slots 0 and 2 are in use and take plates 0 and 1: plates are filled without gaps, so a
    // plate's number is not its slot's number.
    Receive(m);
    EXPECT_EQ(Plate(0)->IsVisible(), 1);
    EXPECT_EQ(Plate(1)->IsVisible(), 1);
    EXPECT_EQ(Plate(2)->IsVisible(), 0);
    // Mercenary 3 has a name of its own and shows it; mercenary 0 has none and shows its default
    // name.
    EXPECT_EQ(PlateTexts(0), (std::vector<std::string>{"Banner", "Lv.42"}));
    EXPECT_EQ(PlateTexts(1), (std::vector<std::string>{"Ironwall the Heavy Guard", "Lv.10"}));
    ASSERT_NE(PlateFill(0), nullptr);
    ASSERT_NE(PlateFill(1), nullptr);
    // 150 % is a full bar, -5 % an empty one.
    EXPECT_FLOAT_EQ(PlateFill(0)->m_fWidth, ScaleMercenaryX(160));
    EXPECT_FLOAT_EQ(PlateFill(1)->m_fWidth, 0.0f);
    // The bar is 160 x 6 in layout units, and both sizes are scaled to the screen before they are
    // compared.
    EXPECT_FLOAT_EQ(PlateFill(0)->m_fHeight, ScaleMercenaryY(6));

    // A slot naming no mercenary 0..5 gives no plate; the part switched off hides them all.
    m.m_aOutSlots[2].m_nMercenary = 6;
    // With slot 2 naming mercenary 6, only slot 0 still counts, and the plate it used before has
    // to be hidden again.
    Receive(m);
    EXPECT_EQ(Plate(1)->IsVisible(), 0);
    // The flags now lack the mercenary part, which hides the plate although the list still has a
    // mercenary out.
    m_pField->OnReceiveMercenaryFlags(kMercenaryFlagDollPart);
    RefreshOutPlates();
    EXPECT_EQ(Plate(0)->IsVisible(), 0);
}

TEST_F(MercenaryPlatesTest, PlateTextsAreSetOnlyWhenTheMercenaryLevelOrNameChanges) {
    MercenaryListMessage m = State();
    m.m_aOutSlots[0] = MercenaryOutSlot{1, 0, 80, {}};
    Receive(m);
    ASSERT_EQ(PlateTexts(0), (std::vector<std::string>{"Ironwall the Heavy Guard", "Lv.10"}));
    // Marks on the texts stay while nothing they show changed, the bar follows the health.
    for (TreeNode* p = Plate(0)->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        if (auto* pText = dynamic_cast<SText*>(p)) {
            // Overwriting the texts by hand makes a later write visible: if the refresh sets a
            // text again, the mark is gone.
            pText->SetText("mark", 0);
        }
    }
    m.m_aOutSlots[0].m_nHealthPercent = 40;
    Receive(m);
    EXPECT_EQ(PlateTexts(0), (std::vector<std::string>{"mark", "mark"}));
    // 40 % of 160 units is 64 before scaling. The bar is set at each refresh, apart from the
    // cached texts.
    EXPECT_FLOAT_EQ(PlateFill(0)->m_fWidth, ScaleMercenaryX(160) * 0.4f);
    m.m_block.m_aEntries[0].m_wLevel = 11;
    Receive(m);
    // A change of level alone writes both texts again, so neither of the marks is left.
    EXPECT_EQ(PlateTexts(0), (std::vector<std::string>{"Ironwall the Heavy Guard", "Lv.11"}));
    std::strcpy(m.m_block.m_aszNames[0], "Rock");
    Receive(m);
    EXPECT_EQ(PlateTexts(0), (std::vector<std::string>{"Rock", "Lv.11"}));
    // A new window build forgets the caches.
    for (TreeNode* p = Plate(0)->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        if (auto* pText = dynamic_cast<SText*>(p)) {
            pText->SetText("mark", 0);
        }
    }
    // A new build makes new text controls. If the caches still matched the mercenary, the refresh
    // would skip those texts and leave them unset.
    ResetOutPlateCaches();
    RefreshOutPlates();
    EXPECT_EQ(PlateTexts(0), (std::vector<std::string>{"Rock", "Lv.11"}));
}

TEST_F(MercenaryPlatesTest, AListAfterTheWindowsSceneIsGoneLeavesThePlatesAlone) {
    MercenaryListMessage m = State();
    m.m_aOutSlots[0] = MercenaryOutSlot{1, 0, 80, {}};
    Receive(m);
    // The scene goes with its window and plates; the built flag of the stores stays until the next build.
    LeaveScene();
    ASSERT_EQ(GetMercenaryWindowPanel(), nullptr);
    // The panel is gone at this point, so the refresh has to find that out and return without
    // following pointers to the old plates.
    RefreshOutPlates();
    auto pOther = std::make_unique<KXFieldScene>();
    // A second scene that has not built its window receives the list: the data must be taken in
    // although there are no plates to fill.
    pOther->OnReceiveMercenaryList(reinterpret_cast<const uint8_t*>(&m));
    EXPECT_TRUE(g_MercenaryState.m_bReceived);
}

// Skill numbers.

struct SkillNumberCase {
    const char* szName;
    uint8_t byKind;
    // With d = 35 and s = 13, kinds 3, 12 and 13 give d / 10 = 3 and s. Kinds 8, 10 and 14 split d
    // into 3 and 5 for one decimal and drop s. Kind 4 takes d per cent off 180 s: 180 - 63 = 117.
    // Kinds 1 and 17 pass both on.
    int32_t anExpected[2];
};

void PrintTo(const SkillNumberCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// First value 23 + 4 x level, second 7 + 2 x level; at level 3: d = 35, s = 13.
const SkillNumberCase kSkillNumberCases[] = {
    {"Kind3TenthsAndSecond", 3, {3, 13}},
    {"Kind12", 12, {3, 13}},
    {"Kind13", 13, {3, 13}},
    {"Kind4StandUpSeconds", 4, {117, 0}},
    {"Kind8OneDecimal", 8, {3, 5}},
    {"Kind10", 10, {3, 5}},
    {"Kind14", 14, {3, 5}},
    {"Kind1Plain", 1, {35, 13}},
    {"Kind17Plain", 17, {35, 13}},
};

class MercenarySkillNumbersTest : public testing::TestWithParam<SkillNumberCase> {};

TEST_P(MercenarySkillNumbersTest, TheEffectKindShapesTheTwoNumbers) {
    const SkillNumberCase& c = GetParam();
    MercenarySkillRecord r{};
    r.m_byEffectKind = c.byKind;
    r.m_nFirstBase = 23;
    r.m_nFirstStep = 4;
    r.m_nSecondBase = 7;
    r.m_nSecondStep = 2;
    // Starting from -1 shows that both numbers are written, also the 0 that kind 4 gives as its
    // second.
    int32_t an[2] = {-1, -1};
    // At level 3 the two values are 23 + 4 x 3 = 35 and 7 + 2 x 3 = 13, before the kind shapes
    // them.
    GetSkillNumbers(r, 3, an);
    EXPECT_EQ(an[0], c.anExpected[0]);
    EXPECT_EQ(an[1], c.anExpected[1]);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MercenarySkillNumbersTest, testing::ValuesIn(kSkillNumberCases),
                         [](const testing::TestParamInfo<SkillNumberCase>& r) { return std::string(r.param.szName); });

TEST(MercenarySkillTextTest, DescriptionsAreFormattedWithTheSkillsNumbers) {
    // The last argument is the level. 162 s is 10 % off the 180 s base and 90 s at level 5 is 50 %
    // off, so this skill gains 10 % a level.
    EXPECT_EQ(FormatMercenarySkillText(0, 3, 1), "Stands up 162 s after a fall (180 s base)");
    EXPECT_EQ(FormatMercenarySkillText(0, 3, 5), "Stands up 90 s after a fall (180 s base)");
    // The decimal comes from a value kept in tenths: 35 is split into 3 and 5 and printed as 3.5.
    EXPECT_EQ(FormatMercenarySkillText(2, 0, 2), "Heals the owner 3.5% of max HP");
    EXPECT_EQ(FormatMercenarySkillText(0, 2, 1), "Owner defense +35% for 8 s");
    EXPECT_EQ(FormatMercenarySkillText(3, 0, 1), "Owner attack +6% for 20 s");
}

} // namespace
