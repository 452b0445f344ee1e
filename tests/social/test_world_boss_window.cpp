// The world boss window against the server's 4009: states, time left, HP, the rows and the own line, the
// request throttles, the announcement and the shared text helpers.
#include <gtest/gtest.h>

#include "ui/ui_messages.h"
#include "world_boss_fixture.h"

namespace {

using namespace bosstest;

// The source width limits what is read and the destination size limits what is written, terminator
// included. With "ABC" and one double-byte character, 3 + 2 + 1 = 6 bytes are needed, so a
// destination of 5 keeps just "ABC" and one of 6 keeps the whole text.
TEST(WorldBossTexts, CopyFixedTextKeepsDoubleByteCharactersWholeInsideTheSourceWidth) {
    struct Case {
        const char* szSource;
        int nWidth;
        size_t uDestination;
        const char* szExpected;
    };
    const Case aCases[] = {
        {"ABCDEFGHIJKLMNOP", 16, 40, "ABCDEFGHIJKLMNOP"}, // a full 16-byte field, no NUL in it
        {"ABCDEFGHIJKLMNOP", 16, 16, "ABCDEFGHIJKLMNO"},  // room for the terminator
        {"ABC\xb0\xa1", 16, 5, "ABC"},                    // the character would leave no room for the NUL
        {"ABC\xb0\xa1", 16, 6, "ABC\xb0\xa1"},
        {"ABCDEFGHIJKLMNO\xb0\xa1", 16, 40, "ABCDEFGHIJKLMNO"}, // its second byte lies outside the field
        {"AB\xb0", 16, 40, "AB\xb0"},                           // a lead byte before the NUL counts as one
    };
    for (const Case& c : aCases) {
        char sz[40];
        // Filled with a visible character, so a missing terminator shows up as trailing x in the
        // comparison.
        std::memset(sz, 'x', sizeof(sz));
        CopyFixedText(sz, c.uDestination, c.szSource, c.nWidth);
        EXPECT_STREQ(sz, c.szExpected) << c.szSource << " into " << c.uDestination;
    }
}

// Pieces are counted from 0 and split at the bar. A size of 4 leaves three characters and the
// terminator, so "Share" becomes "Sha"; an index past the last piece or a null text gives an empty
// string.
TEST(WorldBossTexts, TextPiecesAreCutAndMissingPiecesAreEmpty) {
    char sz[8];
    GetTextPiece("Rank|Name|Damage", 1, sz, sizeof(sz));
    EXPECT_STREQ(sz, "Name");
    GetTextPiece("Rank|Name|Damage|Share", 3, sz, 4);
    EXPECT_STREQ(sz, "Sha");
    GetTextPiece("Rank|Name", 2, sz, sizeof(sz));
    EXPECT_STREQ(sz, "");
    GetTextPiece(nullptr, 0, sz, sizeof(sz));
    EXPECT_STREQ(sz, "");
}

class WorldBossWindow : public WorldBossTest {};

TEST_F(WorldBossWindow, IsBuiltHiddenWithItsPoolsAndTheAnnouncementAndBanner) {
    ASSERT_NE(St().window, nullptr);
    EXPECT_FALSE(Visible(St().window));
    EXPECT_FALSE(Visible(St().announcement));
    EXPECT_FALSE(Visible(St().banner));
    EXPECT_EQ(St().window->GetControlId(), 62150);
    EXPECT_EQ(St().announcement->GetControlId(), 62606);
    for (int32_t r = 0; r < 20; ++r) {
        for (int32_t c = 0; c < 5; ++c) {
            ASSERT_NE(St().cells[r][c], nullptr);
        }
    }
    // The hovered row starts at -2, a different value from the -1 that closing the window sets.
    EXPECT_EQ(St().hoveredRow, -2);
    EXPECT_EQ(St().dismissedBossKey, -1);
    // Control ids 62150 and 62199 belong to the window and 62610 to the announcement's group;
    // 62200 and 62600 lie just outside and must be left to other handlers.
    EXPECT_TRUE(KXFieldScene::IsWorldBossControl(62150));
    EXPECT_TRUE(KXFieldScene::IsWorldBossControl(62199));
    EXPECT_TRUE(KXFieldScene::IsWorldBossControl(62610));
    EXPECT_FALSE(KXFieldScene::IsWorldBossControl(62200));
    EXPECT_FALSE(KXFieldScene::IsWorldBossControl(62600));
}

TEST_F(WorldBossWindow, MessagesBeforeTheBuildAreConsumedAndNotKept) {
    // A default state has no controls, which puts the scene back to the time before the build. The
    // messages must then neither set the received flags nor cause a detail request, even with the
    // opening flag set.
    g_WorldBossWindowState = WorldBossWindowState{};
    Receive(Ranking({.nFlags = 1}));
    ReceiveRewards(Rewards({{.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 5}}));
    EXPECT_FALSE(g_WorldBossStatus.received);
    EXPECT_FALSE(g_WorldBossRewardList.received);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(WorldBossWindow, StateZeroShowsOnlyTheNoBossLine) {
    // One row is sent along on purpose: state 0 has to hide it, whatever the message's row count
    // says.
    Receive(Ranking({.nFlags = 1, .nState = 0, .vRows = {{"A", 10, 5}}}));
    ASSERT_TRUE(Visible(St().window));
    EXPECT_TRUE(Visible(St().noBossText));
    EXPECT_EQ(TextOf(St().noBossText), "No world boss right now.");
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(Visible(St().statusTexts[i])) << i;
        EXPECT_FALSE(Visible(St().headers[i])) << i;
        EXPECT_FALSE(Visible(St().cells[0][i])) << i;
    }
    EXPECT_FALSE(Visible(St().ownBackground));
    EXPECT_FALSE(Visible(St().hpFill));
}

// One state value with the texts expected for time and state, the state's colour and whether the
// HP bar shows.
struct StateCase {
    const char* szName;
    int32_t nState;
    const char* szTime;
    const char* szState;
    uint32_t dwState;
    bool bFill;
};

class WorldBossStates : public WorldBossTest, public testing::WithParamInterface<StateCase> {};

TEST_P(WorldBossStates, ShowTheirStatusLine) {
    const StateCase& c = GetParam();
    // Only the state differs between the cases. HP is in tenths of a percent, so 250 reads "HP
    // 25.0%", and 61 seconds read "1:01 left"; states other than fighting blank the HP text even
    // though the value was sent.
    Receive(Ranking({.nFlags = 1, .nState = c.nState, .nHp = 250, .nSecondsLeft = 61, .vRows = {{"A", 10, 5}}}));
    EXPECT_EQ(TextOf(St().statusTexts[0]), "Dragon");
    EXPECT_EQ(TextOf(St().statusTexts[1]), c.nState == 1 ? "HP 25.0%" : "");
    EXPECT_EQ(TextOf(St().statusTexts[2]), c.szTime);
    EXPECT_EQ(TextOf(St().statusTexts[3]), "12 players");
    EXPECT_EQ(TextOf(St().statusTexts[4]), c.szState);
    EXPECT_EQ(ColourOf(St().statusTexts[4]), c.dwState);
    EXPECT_EQ(Visible(St().hpFill), c.bFill);
    EXPECT_TRUE(Visible(St().cells[0][1])) << "the rows stay";
}

// The value -3 stands for a state the client does not know: it takes the same branch as 5 instead
// of being treated as no boss.
const StateCase kStateCases[] = {
    {"Fighting", 1, "1:01 left", "Fighting", 0xFF8CD46A, true},
    {"Defeated", 2, "Final result", "Defeated", 0xFFF0C878, false},
    {"LeftNotDefeated", 5, "", "Left (not defeated)", 0xFFFF8A7A, false},
    {"NegativeState", -3, "", "Left (not defeated)", 0xFFFF8A7A, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, WorldBossStates, testing::ValuesIn(kStateCases),
                         [](const testing::TestParamInfo<StateCase>& i) { return std::string(i.param.szName); });

// The time is worked out from the moment of receipt: 125 s less 5 s gives 2:00. After 205 s in
// total the result would be negative and is held at 0:00, as is a negative value from the server.
TEST_F(WorldBossWindow, TimeLeftCountsDownFromTheReceiptAndStopsAtZero) {
    Receive(Ranking({.nFlags = 1, .nSecondsLeft = 125}));
    Later(5000);
    RefreshWorldBossRanking();
    EXPECT_EQ(TextOf(St().statusTexts[2]), "2:00 left");
    Later(200000);
    RefreshWorldBossRanking();
    EXPECT_EQ(TextOf(St().statusTexts[2]), "0:00 left");
    Receive(Ranking({.nFlags = 1, .nSecondsLeft = -40}));
    EXPECT_EQ(TextOf(St().statusTexts[2]), "0:00 left");
}

// An HP value in tenths of a percent, with the text and bar width expected in the window and in
// the announcement.
struct HpCase {
    int32_t nHp;
    const char* szWindow;
    float fFill;
    const char* szAnnouncement;
    float fAnnouncementFill;
};

class WorldBossHp : public WorldBossTest, public testing::WithParamInterface<HpCase> {};

TEST_P(WorldBossHp, ReadsAsTheWindowAndTheAnnouncementShowIt) {
    const HpCase& c = GetParam();
    // Flag 1 opens the window and flag 8 brings up the progress announcement, so one message fills
    // both displays.
    Receive(Ranking({.nFlags = 1 | 8, .nHp = c.nHp}));
    EXPECT_EQ(TextOf(St().statusTexts[1]), c.szWindow);
    EXPECT_FLOAT_EQ(St().hpFill->m_fWidth, c.fFill);
    ASSERT_EQ(St().announcementMode, 2);
    EXPECT_EQ(TextOf(St().annHp), c.szAnnouncement);
    EXPECT_FLOAT_EQ(St().annHpFill->m_fWidth, c.fAnnouncementFill);
}

// The full bars are 492 and 110 wide: 999 gives 492 * 0.999 = 491.508 and 110 * 0.999 = 109.89.
// The window's text shows the value as sent, even 120.0% or -5.0%, while its bar is held between
// empty and full. The announcement holds its text to 0-100% as well and rounds it, so 99.9 becomes
// 100% and 99.4 becomes 99%.
INSTANTIATE_TEST_SUITE_P(Cases, WorldBossHp,
                         testing::Values(HpCase{999, "HP 99.9%", 491.508f, "100%", 109.89f},
                                         HpCase{1200, "HP 120.0%", 492.0f, "100%", 110.0f},
                                         HpCase{0, "HP 0.0%", 0.0f, "0%", 0.0f},
                                         HpCase{-50, "HP -5.0%", 0.0f, "0%", 0.0f},
                                         HpCase{994, "HP 99.4%", 489.048f, "99%", 109.34f}));

// The rank colour depends on the row's place, but the own row's colour goes over it: "Me" is third
// and still cyan in its first four columns. Shares are tenths of a percent, so 456 reads 45.6%.
TEST_F(WorldBossWindow, RowsGetMedalColoursAndTheOwnRowIsCyanButItsReward) {
    Receive(Ranking(
        {.nFlags = 1,
         .vRows =
             {{"Ann", 1234567, 456, "Gold"}, {"Bob", 1000, 5}, {"Me", 999, 3, "Box"}, {"Dee", 10, 1}, {"Eve", 5, 0}},
         .nOwnRank = 3,
         .nOwnDamage = 999,
         .nOwnShare = 3,
         .szOwnReward = "Box"}));
    EXPECT_EQ(TextOf(St().cells[0][0]), "1");
    EXPECT_EQ(ColourOf(St().cells[0][0]), 0xFFF0C878u);
    EXPECT_EQ(ColourOf(St().cells[1][0]), 0xFFD8D8E0u);
    EXPECT_EQ(ColourOf(St().cells[3][0]), 0xFFF2EEE6u);
    EXPECT_EQ(TextOf(St().cells[0][2]), "1,234,567");
    EXPECT_EQ(TextOf(St().cells[0][3]), "45.6%");
    EXPECT_EQ(TextOf(St().cells[0][4]), "Gold");
    for (int32_t c = 0; c < 4; ++c) {
        EXPECT_EQ(ColourOf(St().cells[2][c]), 0xFF5CE1FFu) << c;
    }
    // The reward column keeps its own colour in the own row too.
    EXPECT_EQ(ColourOf(St().cells[2][4]), 0xFF8CD46Au);
    EXPECT_EQ(ColourOf(St().cells[1][2]), 0xFFE0E0E0u);
    // Five rows were sent, so index 4 is the last one visible and index 5 hides both its cells and
    // its background.
    EXPECT_TRUE(Visible(St().cells[4][0]));
    EXPECT_FALSE(Visible(St().cells[5][0]));
    EXPECT_FALSE(Visible(St().rowBackgrounds[5]));
    EXPECT_EQ(TextOf(St().ownTexts[0]), "You: rank 3");
    EXPECT_EQ(TextOf(St().ownTexts[1]), "999");
    EXPECT_EQ(TextOf(St().ownTexts[2]), "0.3%");
    EXPECT_EQ(TextOf(St().ownTexts[3]), "Box");
}

TEST_F(WorldBossWindow, AnUnrankedPlayerHasEmptyDamageAndShare) {
    // Damage and share are sent without a rank; the rank decides, so the values must not appear.
    Receive(Ranking({.nFlags = 1, .vRows = {{"Ann", 10, 5}}, .nOwnDamage = 50, .nOwnShare = 7}));
    EXPECT_EQ(TextOf(St().ownTexts[0]), "You: not ranked");
    EXPECT_EQ(TextOf(St().ownTexts[1]), "");
    EXPECT_EQ(TextOf(St().ownTexts[2]), "");
}

TEST_F(WorldBossWindow, RowCountsOutsideTheTableShowNoRows) {
    for (int32_t nCount : {21, -1, 1000000}) {
        Status s{.nFlags = 1, .vRows = {{"Ann", 10, 5}}};
        s.nRowCount = nCount == -1 ? 0 : nCount;
        Message m = Ranking(s);
        // The count at offset 48 is overwritten after the message is built, so it disagrees with
        // the rows really present. A count outside 0 to 20 is stored as 0, not cut to 20, and the
        // one valid row stays hidden too.
        m.I32(48, nCount);
        Receive(m);
        EXPECT_EQ(WorldBossField(wbrank::kRowCount), 0) << nCount;
        EXPECT_FALSE(Visible(St().cells[0][0])) << nCount;
    }
}

TEST_F(WorldBossWindow, NamesFillingTheirFieldStayInsideIt) {
    // The boss name has 17 characters and the row name 20, so neither field of 16 bytes holds a
    // terminator and the reader has to stop at the width.
    Receive(Ranking({.nFlags = 1,
                     .szName = "BOSSNAMEBOSSNAMEX",
                     .vRows = {{"ABCDEFGHIJKLMNOPQRST", 10, 5, "0123456789012345678901234567890123"}}}));
    // The boss name's field ends at 16 bytes; the next field (HP 500) is not read as text.
    EXPECT_EQ(TextOf(St().statusTexts[0]), "BOSSNAMEBOSSNAME");
    EXPECT_EQ(TextOf(St().cells[0][1]), "ABCDEFGHIJKLMNOP");
}

TEST_F(WorldBossWindow, WithAUiFontOfTwentyTheRowsReachBelowTheWindow) {
    g_nUIFontHeight = 20;
    // The row height follows the font at build time, so the window is built again after the
    // change.
    m_pField->BuildWorldBossWindow();
    EXPECT_FLOAT_EQ(GetWorldBossRowHeight(), 30.0f);
    EXPECT_FLOAT_EQ(St().rowBackgrounds[19]->m_fY, 91 + 19 * 30.0f);
    // The own line lands at 94 + 600 + 6 = 700, and the window's height does not grow with the
    // rows.
    EXPECT_FLOAT_EQ(St().ownBackground->m_fY, 94 + 20 * 30.0f + 6);
    EXPECT_GT(St().ownBackground->m_fY, St().window->m_fHeight);
}

// Request 1 asks for details. Opening sends one; the same flag on an open window sends none; flag
// 2 sends one after just 400 ms, past the throttle. That request restarts the throttle for the
// Rewards tab.
TEST_F(WorldBossWindow, FlagBitOneAsksForDetailsAgainWithinTheSecondButBitZeroAloneDoesNot) {
    Receive(Ranking({.nFlags = 1}));
    EXPECT_EQ(Requests(), std::vector<uint32_t>{1});
    Later(200);
    Receive(Ranking({.nFlags = 1}));
    EXPECT_TRUE(Requests().empty()) << "open already: nothing";
    Later(200);
    Receive(Ranking({.nFlags = 2}));
    EXPECT_EQ(Requests(), std::vector<uint32_t>{1});
    Later(100);
    m_pField->OnWorldBossControl(62153);
    EXPECT_TRUE(Requests().empty()) << "the Rewards tab within 1000 ms of the last detail request";
    // Now 1100 ms after the last detail request, so the tab may ask again.
    Later(1000);
    m_pField->OnWorldBossControl(62153);
    EXPECT_EQ(Requests(), std::vector<uint32_t>{1});
}

TEST_F(WorldBossWindow, ViewRankingSendsThePeriodicAndTheDetailRequest) {
    m_pField->OnWorldBossControl(62601);
    EXPECT_TRUE(Visible(St().window));
    EXPECT_EQ(Requests(), (std::vector<uint32_t>{0, 1}));
    // The second press comes 500 ms later: the periodic request 0 goes out again, but the detail
    // request is still held back by its 1000 ms throttle.
    Later(500);
    m_pField->OnWorldBossControl(62601);
    EXPECT_EQ(Requests(), (std::vector<uint32_t>{0}));
    m_pField->OnWorldBossControl(62151);
    EXPECT_FALSE(Visible(St().window));
    EXPECT_EQ(St().hoveredRow, -1);
}

TEST_F(WorldBossWindow, AnOpenWindowAsksEveryThreeSecondsAndRedrawsEverySecondWhileFighting) {
    Receive(Ranking({.nFlags = 1, .nSecondsLeft = 100}));
    // Takes out the request that opening sent, so the checks below see new ones alone.
    Requests();
    // Starts the three-second interval at this moment; 999 + 2001 ms then reaches it exactly, and
    // 2999 ms after that falls one short.
    g_WorldBossStatus.lastRequestAt = g_nGameTime;
    Later(999);
    Frame();
    EXPECT_TRUE(Requests().empty());
    Later(2001);
    Frame();
    EXPECT_EQ(Requests(), std::vector<uint32_t>{0});
    // Three seconds have passed since the receipt, so 100 s has become 97 s.
    EXPECT_EQ(TextOf(St().statusTexts[2]), "1:37 left");
    Later(2999);
    Frame();
    EXPECT_TRUE(Requests().empty());
    // Another state: the last message stays, nothing is asked.
    Receive(Ranking({.nState = 2}));
    Later(10000);
    Frame();
    EXPECT_TRUE(Requests().empty());
}

TEST_F(WorldBossWindow, TheAppearanceAnnouncementRestartsForTheSameKeyAndXSilencesThatKey) {
    Receive(Ranking({.nFlags = 4, .nKey = 7}));
    EXPECT_EQ(St().announcementMode, 1);
    EXPECT_TRUE(Visible(St().announcement));
    EXPECT_TRUE(Visible(St().annAppearance));
    EXPECT_EQ(TextOf(St().annAppearance), "Appeared at (300, 400)!");
    EXPECT_FALSE(Visible(St().annHp));
    Later(6000);
    Receive(Ranking({.nFlags = 4, .nKey = 7}));
    // This is 15999 ms after the first message but 9999 ms after the second, so the ten seconds
    // must have started again.
    Later(9999);
    Frame();
    EXPECT_EQ(St().announcementMode, 1) << "restarted by the second message";
    Later(1);
    Frame();
    EXPECT_EQ(St().announcementMode, 0);
    EXPECT_FALSE(Visible(St().announcement));
    Receive(Ranking({.nFlags = 4, .nKey = 7}));
    // Closing with X remembers key 7. Further messages for that boss stay silent, even with flag 8
    // and own damage, until a message brings another key.
    m_pField->OnWorldBossControl(62602);
    EXPECT_FALSE(Visible(St().announcement));
    Receive(Ranking({.nFlags = 4 | 8, .nOwnDamage = 5, .nKey = 7}));
    EXPECT_FALSE(Visible(St().announcement)) << "the dismissed boss";
    Receive(Ranking({.nFlags = 4, .nKey = 8}));
    EXPECT_TRUE(Visible(St().announcement));
    EXPECT_EQ(St().announcementMode, 1);
}

TEST_F(WorldBossWindow, TheProgressAnnouncementShowsRankAndTimeAndEndsWithTheFight) {
    // No flag is given here: the own rank and damage in a running fight bring up the progress
    // announcement.
    Receive(Ranking({.nSecondsLeft = 90, .nOwnRank = 4, .nOwnDamage = 12345}));
    EXPECT_EQ(St().announcementMode, 2);
    EXPECT_EQ(TextOf(St().annOwnRank), "Rank 4  12,345");
    EXPECT_EQ(ColourOf(St().annOwnRank), 0xFF5CE1FFu);
    EXPECT_EQ(TextOf(St().annTime), "1:30");
    EXPECT_FALSE(Visible(St().annAppearance));
    EXPECT_TRUE(Visible(St().annHpTrack));
    Requests();
    g_WorldBossStatus.lastRequestAt = g_nGameTime;
    // The announcement alone keeps the periodic requests and the countdown going; the window was
    // not opened.
    Later(3000);
    Frame();
    EXPECT_EQ(Requests(), std::vector<uint32_t>{0});
    EXPECT_EQ(TextOf(St().annTime), "1:27");
    // With flag 8 it also appears for a player without a rank.
    Receive(Ranking({.nFlags = 8, .nOwnRank = 0}));
    EXPECT_EQ(TextOf(St().annOwnRank), "Not ranked");
    Receive(Ranking({.nState = 2, .nOwnRank = 4, .nOwnDamage = 5}));
    EXPECT_EQ(St().announcementMode, 0);
    EXPECT_FALSE(Visible(St().announcement));
}

TEST_F(WorldBossWindow, TheBannerSettingKeepsTheAnnouncementHidden) {
    // Set before the message arrives; with the value 1, neither the appearance nor the progress
    // announcement starts.
    GetSettings().m_nWorldBossBanner = 1;
    Receive(Ranking({.nFlags = 4 | 8, .nOwnDamage = 3}));
    EXPECT_EQ(St().announcementMode, 0);
    EXPECT_FALSE(Visible(St().announcement));
}

TEST_F(WorldBossWindow, ThePlacementKeepsTheWindowOnTheScreen) {
    PlaceWorldBossWindow();
    // The left edge comes to 512 - 260 = 252. The lower limit for the top edge is 100, so 92.16
    // stands as it is.
    EXPECT_FLOAT_EQ(St().window->m_fX, 1024 * 0.5f - 260);
    EXPECT_FLOAT_EQ(St().window->m_fY, 768 * 0.12f) << "92.16, below the limit of 768 - 598 - 70";
}

} // namespace
