// The Challenge page as the list of controls it places: the level cards, the mercenary cards with their
// states and click areas, the attempts and rules, and the status line with the start button by case.
#include "mercenary_challenge_support.h"

namespace {

using challengetest::ChallengeTest;
using challengetest::Placed;
using challengetest::Update;

// Draws the challenge page from the shared challenge state and settings, and checks the labels,
// buttons and click areas it places. The fixture brings in a mercenary list, settings and one
// level record; the tests then change the globals directly and draw again. The helpers for the
// status line and the start button draw the page themselves, so they show the state at the moment
// of the call. A draw can also change the choice of mercenaries, so a test sets its state before
// it.
constexpr uint32_t kGold = 0xFFF0C878;
constexpr uint32_t kPlain = 0xFFF2EEE6;
constexpr uint32_t kHint = 0xFFA89F92;
constexpr uint32_t kBlue = 0xFF9CD8FF;
constexpr uint32_t kGreen = 0xFF8CD46A;
constexpr uint32_t kRed = 0xFFFF8A7A;
constexpr uint32_t kLevel = 0xFFBFB5A5;

// A confirmed check of the current choice with the code and detail.
void Confirm(int32_t nCode, int32_t nDetail = 0) {
    ChallengeState& c = g_ChallengeState;
    c.m_bInfoReceived = true;
    // The key is taken from the level and mercenaries chosen at this moment. A case that changes
    // the choice afterwards leaves this answer stale; one that needs it valid changes the choice
    // first.
    c.m_nAnsweredKey = GetChallengeKey();
    c.m_nAnsweredCode = nCode;
    c.m_nAnsweredDetail = nDetail;
}

class ChallengePageTest : public ChallengeTest {
protected:
    // 22 coins; mercenary 2 fallen for 75 s, mercenary 4 out; level 0 known; level 1 gives 12,345 exp; the
    // elite's weekly first clear taken; attempts used 1 normal and 1 elite.
    void SetUp() override {
        ChallengeTest::SetUp();
        MercenaryListMessage m = State();
        m.m_block.m_nCoins = 22;
        // The end of the fall is a time on the server's clock, not a duration: 75 s past the
        // message's own time is drawn as "Fallen 1:15".
        m.m_block.m_aEntries[2].m_nFallenUntil = int32_t(m.m_dwServerSeconds + 75);
        m.m_aOutSlots[0] = MercenaryOutSlot{1, 4, 80, {}};
        Open(m);
        MercenarySettings& s = g_MercenarySettings;
        s.m_anChallengeExp[1] = 12345;
        // Bit 2 stands for level 2, the elite; the other two levels still offer their bonus.
        s.m_nFirstClearTakenBits = 0x4;
        // The daily limit counts the levels together: 1 + 1 used of 3 leaves 1, and one more on
        // level 1, as two status cases add, uses up the day.
        s.m_anChallengeAttemptsUsed[0] = 1;
        s.m_anChallengeAttemptsUsed[2] = 1;
        MSG_MercenaryUpdate4090Record r = Update(kChallengeKindLevelInfo, 0);
        r.m_nWaves = 5;
        r.m_nMonsters = 20;
        // One second past ten minutes, so the card has to round up to 11 min.
        r.m_nSecondsLeft = 601;
        Receive(r);
    }
    // The status line's text and colour, "" when none is drawn; and the start button.
    static std::pair<std::string, uint32_t> Status() {
        DrawPage();
        const MercenaryKit& k = g_MercenaryKit;
        for (int i = 0; i < k.m_nLabelsUsed; ++i) {
            // The line is known by its y alone. If the page moves it, this returns the empty
            // result, which the status cases take for "ready to start".
            if (k.m_apLabels[i]->m_fY == 379.0f) {
                return {k.m_apLabels[i]->GetText(), k.m_apLabels[i]->m_aLabels[0].m_dwTextColor};
            }
        }
        return {"", 0};
    }
    // at(0) throws when the page placed no button, so a missing one cannot pass for a disabled
    // one.
    static Placed StartButton() { return Only(DrawPage(), 'B').at(0); }
};

TEST_F(ChallengePageTest, ThePagePlacesTheCardsAttemptsRulesStatusAndStart) {
    const std::vector<Placed> v = DrawPage();
    // The test chose nobody, so the draw itself picked mercenary 4: 1 << 4 = 0x10.
    EXPECT_EQ(g_ChallengeState.m_nChosenBits, 0x10) << "the mercenary that is out";
    const std::vector<Placed> vLabels = Only(v, 'L');
    // The vectors are compared element by element, so the order counts too. Level 1 is the chosen
    // one and has the gold name; level 0 alone has a line of waves, as its record alone was
    // received. The elite's fee of 25 is red against 22 coins.
    const std::vector<Placed> vExpected = {
        {'L', "Normal", kPlain, 0, 0, true},
        {'L', "5 waves, 20 monsters, 11 min", kHint, 0, 0, true},
        {'L', "Entry fee: 15 coins", kGold, 0, 0, true},
        {'L', "Weekly 1st clear: +50% exp", kGreen, 0, 0, true},
        {'L', "Advanced", kGold, 0, 0, true},
        {'L', "Entry fee: 20 coins", kGold, 0, 0, true},
        {'L', "Clear: 12,345 exp each", kBlue, 0, 0, true},
        {'L', "Weekly 1st clear: +50% exp", kGreen, 0, 0, true},
        {'L', "Elite", kPlain, 0, 0, true},
        {'L', "Entry fee: 25 coins", kRed, 0, 0, true},
        {'L', "Weekly 1st clear: taken", kHint, 0, 0, true},
        {'L', "Mercenaries to send (1 / 3)", kGold, 0, 0, true},
        {'L', "Ironwall", kPlain, 0, 0, true},
        {'L', "Lv.10", kLevel, 0, 0, true},
        {'L', "Contracted", kBlue, 0, 0, true},
        {'L', "Galewind", kPlain, 0, 0, true},
        {'L', "Lv.11", kLevel, 0, 0, true},
        {'L', "Contracted", kBlue, 0, 0, true},
        {'L', "Dawn", kHint, 0, 0, true},
        {'L', "Lv.12", kLevel, 0, 0, true},
        {'L', "Fallen 1:15", kRed, 0, 0, true},
        {'L', "Blazebanner", kHint, 0, 0, true},
        {'L', "No contract", kHint, 0, 0, true},
        {'L', "Fallstar", kPlain, 0, 0, true},
        {'L', "Lv.14", kLevel, 0, 0, true},
        {'L', "Out", kGreen, 0, 0, true},
        {'L', "Longnight", kHint, 0, 0, true},
        {'L', "No contract", kHint, 0, 0, true},
        {'L', "Attempts left today: 1 / 3 (elite 1 per day, used 1)", 0xFFE0E0E0, 0, 0, true},
        {'L', "Only your mercenaries fight; you cannot attack (heals, buffs and potions work). Clear 5 waves", kLevel,
         0, 0, true},
        {'L', "before time is up.", kLevel, 0, 0, true},
        {'L', "The fee is not refunded if you fail. A clear gives mercenary exp; the first clear of each level", kLevel,
         0, 0, true},
        {'L', "each week gives more.", kLevel, 0, 0, true},
        {'L', "Please wait...", kHint, 0, 0, true},
    };
    EXPECT_EQ(vLabels, vExpected);
    // Disabled, the start button carries no command; the fallen and the unhired get no click area.
    EXPECT_EQ(Only(v, 'B'), (std::vector<Placed>{{'B', "Start challenge", 0, 0, 0, false}}));
    // Command 48 carries a level and 49 a mercenary's index. Indices 2, 3 and 5 are absent from
    // the second group.
    EXPECT_EQ(Only(v, 'C'), (std::vector<Placed>{{'C', "", 0, 48, 0, true},
                                                 {'C', "", 0, 48, 1, true},
                                                 {'C', "", 0, 48, 2, true},
                                                 {'C', "", 0, 49, 0, true},
                                                 {'C', "", 0, 49, 1, true},
                                                 {'C', "", 0, 49, 4, true}}));
    // The chosen mark: a 9 x 9 panel at the card's x + 92.
    const MercenaryKit& k = g_MercenaryKit;
    int nMarks = 0;
    for (int i = 0; i < k.m_nPanelsUsed; ++i) {
        const SPanel* p = k.m_apPanels[i];
        if (p->m_Sprite.m_dwColor == 0xFFD8AA55u) {
            ++nMarks;
            // Cards stand 112 apart from x = 14, so the mark of card 4 is at 14 + 448 + 92 = 554.
            EXPECT_FLOAT_EQ(p->m_fX, 14.0f + 112.0f * 4 + 92.0f);
            EXPECT_FLOAT_EQ(p->m_fY, 212.0f);
            EXPECT_FLOAT_EQ(p->m_fWidth, 9.0f);
        }
    }
    // Without this count a page with no mark would pass, as the checks inside the loop would not
    // run.
    EXPECT_EQ(nMarks, 1);
}

TEST_F(ChallengePageTest, AChosenMercenaryThatFallsIsDroppedFromTheChoice) {
    // Bits 0 and 2. Mercenary 2 is the one SetUp made fall, so the draw clears its bit and keeps
    // bit 0.
    g_ChallengeState.m_nChosenBits = 0x05;
    g_ChallengeState.m_bChoiceChanged = true;
    DrawPage();
    EXPECT_EQ(g_ChallengeState.m_nChosenBits, 0x01);
}

TEST_F(ChallengePageTest, TheTimeLimitCountsAPartOfAMinuteAsWhole) {
    // Rounding up turns 1 s into 1 min, while a full 600 s stays at 10 and 0 must not become a
    // minute.
    for (auto [nSeconds, szLine] :
         {std::pair{600, "5 waves, 20 monsters, 10 min"}, std::pair{1, "5 waves, 20 monsters, 1 min"},
          std::pair{0, "5 waves, 20 monsters, 0 min"}}) {
        g_ChallengeState.m_aLevels[0].m_nTimeLimitSeconds = nSeconds;
        EXPECT_EQ(Only(DrawPage(), 'L').at(1).strText, szLine);
    }
}

struct StatusCase {
    const char* szName;
    std::function<void()> setUp;
    // Empty stands for no status line, and the test then expects an enabled start button.
    std::string strText;
    uint32_t dwColour;
};

// GoogleTest prints a parameter through this operator, so a failure names the case.
std::ostream& operator<<(std::ostream& os, const StatusCase& c) {
    return os << c.szName;
}

// Each case starts from level 1 with mercenary 4 chosen and no answer received. Several blocking
// cases call Confirm as well, to show that the obstacle wins over a valid confirmation.
const StatusCase kStatusCases[] = {
    {"Running",
     [] {
         g_ChallengeState.m_bInRoom = true;
         g_ChallengeState.m_RoomState.m_nKind = 2;
         // A room state ages out, so it has to be stamped with the present time to count as
         // running.
         g_ChallengeState.m_dwRoomStateMs = GetGameClockMs();
         Confirm(1);
     },
     "A challenge is already running.", kRed},
    {"StartPending",
     [] {
         g_ChallengeState.m_bStartPending = true;
         Confirm(1);
     },
     "Please wait...", kHint},
    {"NobodyChosen",
     [] {
         // With this flag set the draw leaves the empty choice alone; otherwise it would pick the
         // mercenary that is out.
         g_ChallengeState.m_bChoiceChanged = true;
         g_ChallengeState.m_nChosenBits = 0;
     },
     "Pick a mercenary that can fight.", kRed},
    {"NoAttemptsLeft",
     [] {
         g_MercenarySettings.m_anChallengeAttemptsUsed[1] = 1;
         Confirm(1);
     },
     "No attempts left today (3 per day).", kRed},
    {"NoAttemptsOfAZeroRuleCountAsThree",
     [] {
         g_MercenarySettings.m_nChallengeAttemptsPerDay = 0;
         g_MercenarySettings.m_anChallengeAttemptsUsed[1] = 1;
     },
     "No attempts left today (3 per day).", kRed},
    {"CoinsShortEvenWhenConfirmed",
     [] {
         // The level is set before Confirm so that the answer fits the choice; the fee of 25
         // against 22 coins still blocks the start.
         g_ChallengeState.m_nChosenLevel = 2;
         Confirm(1);
     },
     "You need 3 more mercenary coins.", kRed},
    {"Confirmed", [] { Confirm(1); }, "", 0},
    {"ConfirmedAnotherChoice",
     [] {
         // The reverse order is the point here: the answer was for level 1, so it does not count
         // for level 0.
         Confirm(1);
         g_ChallengeState.m_nChosenLevel = 0;
     },
     "Please wait...", kHint},
    {"ConfirmedButAskedAgain",
     [] {
         Confirm(1);
         // The key still fits, but the cleared flag alone is enough to make the page wait.
         g_ChallengeState.m_bInfoReceived = false;
     },
     "Please wait...", kHint},
    {"RefusedHere", [] { Confirm(29, 3); }, "You cannot start a challenge here.", kRed},
    {"RefusedElite", [] { Confirm(30, 2); }, "The elite challenge was already done today.", kRed},
    {"NotAskedYet", [] {}, "Please wait...", kHint},
};

class ChallengeStatusTest : public ChallengePageTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(ChallengeStatusTest, TheStatusLineAndTheStartButtonFollowTheFirstCaseThatApplies) {
    const StatusCase& c = GetParam();
    // Set before the case's own setup, which may replace the choice.
    g_ChallengeState.m_nChosenBits = 0x10;
    g_ChallengeState.m_bChoiceChanged = true;
    c.setUp();
    const auto [strText, dwColour] = Status();
    EXPECT_EQ(strText, c.strText);
    EXPECT_EQ(dwColour, c.dwColour);
    const bool bReady = c.strText.empty();
    // The button carries command 50 exactly when no status text is drawn, and no command
    // otherwise.
    EXPECT_EQ(StartButton(), (Placed{'B', "Start challenge", 0, bReady ? 50 : 0, 0, bReady}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChallengeStatusTest, testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ChallengePageTest, TheStartButtonSendsTheChosenLevelAndMercenaries) {
    // Bits 1 and 4, both able to fight, so the draw keeps them.
    g_ChallengeState.m_nChosenBits = 0x12;
    g_ChallengeState.m_bChoiceChanged = true;
    Confirm(1);
    // The draw gives the first button its command; the click below names the control's id only.
    const Placed button = StartButton();
    ASSERT_TRUE(button.bEnabled);
    // Takes away what was sent so far, so that the next call returns the start request alone.
    Actions();
    m_pField->OnMercenaryControl(kMercenaryFirstButtonId);
    EXPECT_EQ(Actions(), (std::vector<challengetest::SentAction>{{22, 1, 0x12}}));
    // The confirmation still fits the choice, but the pending start now comes first and prevents a
    // second click.
    EXPECT_EQ(Status(), (std::pair<std::string, uint32_t>{"Please wait...", kHint}));
}

} // namespace
