// The challenge's in-room and result windows on a fake clock: their build, how long a state keeps the room
// window up, the lines of each kind, the boss and mercenary bars, the leave question, and the result lines.
#include "mercenary_challenge_support.h"
#include "ui/s_flat_window.h"

namespace {

using challengetest::ChallengeTest;
using challengetest::Update;

// Drives the room window and the result window with state records and a clock the tests move, then
// reads their texts, colours, bars and buttons back from the control tree. A test opens the
// mercenary window, receives a record and runs a frame; the frame is what turns the state into
// visible controls, so a check before it would see the old picture. Controls have no names here:
// texts are found by position and width, bars by position and colour, buttons by id. Three tables
// cover the age limits, the room's lines and the results.
class ChallengeWindowTest : public ChallengeTest {
protected:
    // The cast gives null when the control is absent or of another type, which the build test
    // checks.
    SFlatWindow* Room() { return dynamic_cast<SFlatWindow*>(Control(kChallengeRoomWindowId)); }
    SFlatWindow* Result() { return dynamic_cast<SFlatWindow*>(Control(kChallengeResultWindowId)); }
    static std::vector<SControl*> Children(SControl* pWindow) {
        std::vector<SControl*> v;
        for (TreeNode* p = pWindow->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            // A node that is no SControl goes in as null, so users of the list have to allow for
            // null entries.
            v.push_back(dynamic_cast<SControl*>(p));
        }
        return v;
    }
    // Position alone is not enough: the wave text and the leave question both start at (8, 26) and
    // differ in width, 100 against 216. Buttons are left out because they can pass as texts as
    // well. The floats are compared exactly, which works for the whole numbers used here.
    static SText* TextAt(SControl* pWindow, float fX, float fY, float fWidth) {
        for (SControl* p : Children(pWindow)) {
            auto* pText = dynamic_cast<SText*>(p);
            if (pText != nullptr && dynamic_cast<SButton*>(p) == nullptr && pText->m_fX == fX && pText->m_fY == fY &&
                pText->m_fWidth == fWidth) {
                return pText;
            }
        }
        ADD_FAILURE() << "no text at " << fX << ", " << fY;
        return nullptr;
    }
    static std::string Line(SControl* pWindow, float fX, float fY, float fWidth) {
        SText* p = TextAt(pWindow, fX, fY, fWidth);
        // A missing text gives "?" and not "", so it cannot satisfy a check for an empty line.
        return p != nullptr ? p->GetText() : "?";
    }
    static uint32_t Colour(SControl* pWindow, float fX, float fY, float fWidth) {
        SText* p = TextAt(pWindow, fX, fY, fWidth);
        return p != nullptr ? p->m_aLabels[0].m_dwTextColor : 0;
    }
    // The bar panel of that colour at (x, y).
    static SPanel* BarAt(SControl* pWindow, float fX, float fY, uint32_t dwColour) {
        // Fill and background share one position, so the colour tells them apart. Texts and
        // buttons are skipped because they can be panels too.
        for (SControl* p : Children(pWindow)) {
            auto* pPanel = dynamic_cast<SPanel*>(p);
            if (pPanel != nullptr && dynamic_cast<SText*>(p) == nullptr && dynamic_cast<SButton*>(p) == nullptr &&
                pPanel->m_fX == fX && pPanel->m_fY == fY && pPanel->m_Sprite.m_dwColor == dwColour) {
                return pPanel;
            }
        }
        ADD_FAILURE() << "no bar at " << fX << ", " << fY;
        return nullptr;
    }
    // Unlike the two searches above, this one reports no failure itself; a missing id simply gives
    // null.
    static SControl* Button(SControl* pWindow, int32_t nId) {
        for (SControl* p : Children(pWindow)) {
            if (p != nullptr && p->m_nControlId == nId) {
                return p;
            }
        }
        return nullptr;
    }
    // A mercenary out in slot 1 with the health.
    void PutOut(int32_t m, int32_t nHealth) {
        // Writes straight into the stored list, so the health takes effect at the next frame
        // without another message.
        g_MercenaryState.m_Message.m_aOutSlots[1] = MercenaryOutSlot{1, m, nHealth, {}};
    }
};

TEST_F(ChallengeWindowTest, BothWindowsAreBuiltHiddenOnTheScenesContainer) {
    SFlatWindow* pRoom = Room();
    SFlatWindow* pResult = Result();
    ASSERT_NE(pRoom, nullptr);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pRoom->IsVisible(), 0);
    EXPECT_EQ(pResult->IsVisible(), 0);
    EXPECT_FLOAT_EQ(pRoom->m_fX, 196.0f);
    EXPECT_FLOAT_EQ(pRoom->m_fY, 150.0f);
    EXPECT_FLOAT_EQ(pRoom->m_fWidth, 232.0f);
    EXPECT_FLOAT_EQ(pRoom->m_fHeight, 128.0f);
    // The alpha of 0xC0 lets the scene show through the room window, while the result window below
    // is opaque with 0xFF.
    EXPECT_EQ(pRoom->m_dwFillColor, 0xC01E1A16u);
    EXPECT_FLOAT_EQ(pResult->m_fTitleHeight, 30.0f);
    EXPECT_FLOAT_EQ(pResult->m_fWidth, 380.0f);
    EXPECT_EQ(pResult->m_dwFillColor, 0xFF1E1A16u);
    // The room window must not hang under the mercenary window, or it would depend on that panel
    // being shown.
    EXPECT_NE(pRoom->GetParent(), GetMercenaryWindowPanel());
    for (int32_t nId : {kChallengeLeaveButtonId, kChallengeLeaveConfirmButtonId, kChallengeLeaveCancelButtonId}) {
        EXPECT_NE(Button(pRoom, nId), nullptr) << nId;
    }
    EXPECT_NE(Button(pResult, kChallengeResultCloseButtonId), nullptr);
}

struct AgeCase {
    const char* szName;
    int32_t nKind;
    uint32_t uAgeMs;
    // Whether the window is still up after uAgeMs, not at the moment the state arrives.
    bool bShown;
};

std::ostream& operator<<(std::ostream& os, const AgeCase& c) {
    return os << c.szName;
}

class ChallengeRoomAgeTest : public ChallengeWindowTest, public testing::WithParamInterface<AgeCase> {};

TEST_P(ChallengeRoomAgeTest, TheRoomWindowStaysUpWhileItsStateIsFresh) {
    const AgeCase& c = GetParam();
    Open();
    Receive(Update(c.nKind));
    // Armed by hand so that the last check can tell whether hiding the window clears it.
    g_ChallengeState.m_bLeaveArmed = true;
    Frame(0);
    // At age 0 the kinds 1 to 3 show the window; kind 4 is a result and belongs to the other
    // window.
    EXPECT_EQ(Room()->IsVisible(), c.nKind >= 1 && c.nKind <= 3 ? 1 : 0);
    // Moves the clock on without a new record, so the same state grows old.
    Frame(c.uAgeMs);
    EXPECT_EQ(Room()->IsVisible(), c.bShown ? 1 : 0);
    EXPECT_EQ(g_ChallengeState.m_bLeaveArmed, c.bShown) << "a hidden room window forgets the question";
}

// The limit is 6000 ms for waves and the pause between them and 12000 ms for preparing. The limit
// itself already hides the window: 5999 is shown, 6000 is not. At 7000 ms the two limits give
// different answers for kinds 2 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChallengeRoomAgeTest,
    testing::Values(AgeCase{"WaveAt5999", 2, 5999, true}, AgeCase{"WaveAt6000", 2, 6000, false},
                    AgeCase{"WaveAt7000", 2, 7000, false}, AgeCase{"BetweenWavesAt6000", 3, 6000, false},
                    AgeCase{"PreparingAt7000", 1, 7000, true}, AgeCase{"PreparingAt11999", 1, 11999, true},
                    AgeCase{"PreparingAt12000", 1, 12000, false}, AgeCase{"ResultAtOnce", 4, 0, false}),
    [](const auto& info) { return std::string(info.param.szName); });

struct RoomCase {
    const char* szName;
    int32_t nKind;
    int32_t nWave;
    int32_t nKilled;
    int32_t nSecondsLeft;
    int32_t nNextWave;
    int32_t nBoss;
    uint32_t uAgeMs;
    const char* szWave;
    // Empty means that the line is blank; its colour is then not checked, so the colour beside it
    // has no effect.
    const char* szCounter;
    uint32_t dwCounter;
    const char* szTime;
    uint32_t dwTime;
    const char* szBoss;
    float fBossFill; // < 0: the boss bar hidden
};

std::ostream& operator<<(std::ostream& os, const RoomCase& c) {
    return os << c.szName;
}

constexpr uint32_t kBlue = 0xFF9CD8FF;
constexpr uint32_t kRed = 0xFFFF8A7A;
constexpr uint32_t kPlain = 0xFFF2EEE6;

// Times count down by the whole seconds since the record arrived: 61 s after 1000 ms is 1:00,
// which is red because the last 60 s are, and 2 s after 3500 ms stops at 0:00. In kind 3 the
// monster counter gives way to the next wave, 9 - 2 = 7 s. A wave of 0 reads as 1, -4 killed as 0
// and a boss of 250 as 100 %. The boss shows in kind 2 with health above 0. INT32_MIN less 3 would
// overflow 32 bits, yet must end at 0.
constexpr RoomCase kRoomCases[] = {
    {"Preparing", 1, 0, 0, 300, 0, 50, 0, "Please wait...", "", kPlain, "", kBlue, "", -1},
    {"FirstWaveShownAsOne", 2, 0, -4, 125, 0, 0, 0, "Wave 1 / 5", "Monsters 0 / 12", kPlain, "Time left 2:05", kBlue,
     "", -1},
    {"SixtyOneSecondsIsBlue", 2, 3, 7, 61, 0, 0, 0, "Wave 3 / 5", "Monsters 7 / 12", kPlain, "Time left 1:01", kBlue,
     "", -1},
    {"SixtySecondsIsRed", 2, 3, 7, 61, 0, 0, 1000, "Wave 3 / 5", "Monsters 7 / 12", kPlain, "Time left 1:00", kRed, "",
     -1},
    {"TimeNeverBelowZero", 2, 3, 7, 2, 0, 0, 3500, "Wave 3 / 5", "Monsters 7 / 12", kPlain, "Time left 0:00", kRed, "",
     -1},
    {"BossAtFortyPercent", 2, 5, 0, 200, 0, 40, 0, "Wave 5 / 5", "Monsters 0 / 12", kPlain, "Time left 3:20", kBlue,
     "Boss 40%", 154.0f * 0.4f},
    {"BossAboveAHundredIsCut", 2, 5, 0, 200, 0, 250, 0, "Wave 5 / 5", "Monsters 0 / 12", kPlain, "Time left 3:20",
     kBlue, "Boss 100%", 154.0f},
    {"NextWaveCountsDown", 3, 2, 12, 400, 9, 40, 2000, "Wave 2 / 5", "Next wave in 7 s", kBlue, "Time left 6:38", kBlue,
     "", -1},
    {"NextWaveNeverBelowZero", 3, 2, 12, 400, 1, 0, 4000, "Wave 2 / 5", "Next wave in 0 s", kBlue, "Time left 6:36",
     kBlue, "", -1},
    {"HostileSecondsDoNotWrap", 3, 2, 12, INT32_MIN, INT32_MIN, 0, 3000, "Wave 2 / 5", "Next wave in 0 s", kBlue,
     "Time left 0:00", kRed, "", -1},
};

class ChallengeRoomTextTest : public ChallengeWindowTest, public testing::WithParamInterface<RoomCase> {};

TEST_P(ChallengeRoomTextTest, EachKindShowsItsLines) {
    const RoomCase& c = GetParam();
    Open();
    MSG_MercenaryUpdate4090Record r = Update(c.nKind, 2);
    r.m_nWave = c.nWave;
    // Waves and monsters are the same for every case, hence the "/ 5" and "/ 12" in the expected
    // texts.
    r.m_nWaves = 5;
    r.m_nKilled = c.nKilled;
    r.m_nMonsters = 12;
    r.m_nSecondsLeft = c.nSecondsLeft;
    r.m_nNextWaveSeconds = c.nNextWave;
    r.m_nBossHealth = c.nBoss;
    Receive(r);
    // The ages in the table stay below the limits for a fresh state, so the window is still up
    // afterwards.
    Frame(c.uAgeMs);
    SFlatWindow* p = Room();
    ASSERT_EQ(p->IsVisible(), 1);
    EXPECT_EQ(Line(p, 8, 6, 160), "Challenge: Elite");
    EXPECT_EQ(Colour(p, 8, 6, 160), 0xFFF0C878u);
    EXPECT_EQ(Line(p, 8, 26, 100), c.szWave);
    EXPECT_EQ(Line(p, 112, 26, 112), c.szCounter);
    if (c.szCounter[0] != '\0') {
        EXPECT_EQ(Colour(p, 112, 26, 112), c.dwCounter);
    }
    EXPECT_EQ(Line(p, 8, 44, 216), c.szTime);
    if (c.szTime[0] != '\0') {
        EXPECT_EQ(Colour(p, 8, 44, 216), c.dwTime);
    }
    EXPECT_EQ(Line(p, 8, 62, 60), c.szBoss);
    // The place of the leave question stays blank until the leave button is pressed.
    EXPECT_EQ(Line(p, 8, 26, 216), "");
    // A hidden bar stays in the tree, so both panels are found in every case and their visibility
    // is checked apart.
    SPanel* pFill = BarAt(p, 70, 66, 0xFFE0802A);
    SPanel* pBack = BarAt(p, 70, 66, 0xFF2E2822);
    ASSERT_NE(pFill, nullptr);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pFill->IsVisible(), c.fBossFill >= 0 ? 1 : 0);
    EXPECT_EQ(pBack->IsVisible(), c.fBossFill >= 0 ? 1 : 0);
    if (c.fBossFill >= 0) {
        // 154 x 40 / 100 = 61.6 has no exact float, hence the tolerance.
        EXPECT_NEAR(pFill->m_fWidth, c.fBossFill, 0.01f);
        EXPECT_FLOAT_EQ(pFill->m_fHeight, 6.0f);
        EXPECT_FLOAT_EQ(pBack->m_fWidth, 154.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChallengeRoomTextTest, testing::ValuesIn(kRoomCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ChallengeWindowTest, MercenaryRowsFollowTheRoomsBitsWithTheirOutHealth) {
    Open();
    PutOut(2, 130);
    MSG_MercenaryUpdate4090Record r = Update(kChallengeKindWave, 0);
    r.m_nMercenaryBits = 0x35; // 0, 2, 4 and 5: three rows at most
    Receive(r);
    Frame(0);
    SFlatWindow* p = Room();
    // Rows go to the set bits from the lowest up, 14 apart: 0, 2 and 4 take y = 80, 94 and 108,
    // and 5 finds no row left.
    EXPECT_EQ(Line(p, 8, 80, 90), "Ironwall the Heavy Guard");
    EXPECT_EQ(Colour(p, 8, 80, 90), kRed) << "not out";
    EXPECT_EQ(Line(p, 8, 94, 90), "Dawn the Holy Caster");
    EXPECT_EQ(Colour(p, 8, 94, 90), 0xFF8CD46Au);
    EXPECT_EQ(Line(p, 8, 108, 90), "Fallstar the Cloudpiercer");
    // A mercenary that is not out keeps its row and a visible bar, with a fill of width 0.
    EXPECT_FLOAT_EQ(BarAt(p, 100, 84, 0xFFC0463C)->m_fWidth, 0.0f);
    EXPECT_EQ(BarAt(p, 100, 84, 0xFFC0463C)->IsVisible(), 1);
    // 130 would give 161.2 of the bar's 124, so the health is limited before the width is worked
    // out.
    EXPECT_FLOAT_EQ(BarAt(p, 100, 98, 0xFFC0463C)->m_fWidth, 124.0f) << "health cut to 100";

    PutOut(2, -5);
    // With bit 2 alone, Dawn moves up from the second row to the first, and the second must lose
    // its text and both panels. The health of -5 counts as 0 and not as a negative width.
    r.m_nMercenaryBits = 0x04;
    Receive(r);
    Frame(0);
    EXPECT_EQ(Line(p, 8, 80, 90), "Dawn the Holy Caster");
    EXPECT_FLOAT_EQ(BarAt(p, 100, 84, 0xFFC0463C)->m_fWidth, 0.0f);
    EXPECT_EQ(Line(p, 8, 94, 90), "");
    EXPECT_EQ(BarAt(p, 100, 98, 0xFFC0463C)->IsVisible(), 0);
    EXPECT_EQ(BarAt(p, 100, 98, 0xFF2E2822)->IsVisible(), 0);
}

TEST_F(ChallengeWindowTest, TheLeaveQuestionReplacesTheTitleAndTheWaveLines) {
    Open();
    MSG_MercenaryUpdate4090Record r = Update(kChallengeKindWave, 0);
    r.m_nWaves = 5;
    r.m_nMonsters = 8;
    r.m_nSecondsLeft = 90;
    Receive(r);
    Frame(0);
    SFlatWindow* p = Room();
    EXPECT_EQ(Button(p, kChallengeLeaveButtonId)->IsVisible(), 1);
    EXPECT_EQ(Button(p, kChallengeLeaveConfirmButtonId)->IsVisible(), 0);
    EXPECT_EQ(Button(p, kChallengeLeaveCancelButtonId)->IsVisible(), 0);
    // The click changes the state only; texts and buttons switch at the frame after it.
    m_pField->OnMercenaryControl(kChallengeLeaveButtonId);
    Frame(0);
    EXPECT_EQ(Line(p, 8, 6, 160), "");
    EXPECT_EQ(Line(p, 8, 26, 100), "");
    EXPECT_EQ(Line(p, 112, 26, 112), "");
    // This text lies over the place of the two wave lines, so those have to be blank while it is
    // shown.
    EXPECT_EQ(Line(p, 8, 26, 216), "Leave now? The fee is not refunded.");
    // The time goes on showing during the question: 90 s = 1:30.
    EXPECT_EQ(Line(p, 8, 44, 216), "Time left 1:30");
    EXPECT_EQ(Button(p, kChallengeLeaveButtonId)->IsVisible(), 0);
    EXPECT_EQ(Button(p, kChallengeLeaveConfirmButtonId)->IsVisible(), 1);
    EXPECT_EQ(Button(p, kChallengeLeaveCancelButtonId)->IsVisible(), 1);
    m_pField->OnMercenaryControl(kChallengeLeaveCancelButtonId);
    Frame(0);
    // Cancelling brings the title back although it was blanked in between, so the blank counts as
    // a change too.
    EXPECT_EQ(Line(p, 8, 6, 160), "Challenge: Normal");
    EXPECT_EQ(Line(p, 8, 26, 216), "");
}

TEST_F(ChallengeWindowTest, TextsAreSetOnlyWhenTheyChange) {
    Open();
    Receive(Update(kChallengeKindPreparing, 0));
    Frame(0);
    SText* pTitle = TextAt(Room(), 8, 6, 160);
    // Changed behind the window's back. The next frame works out the same title as before and does
    // not write it, so the planted text survives; a window that wrote its texts on each frame
    // would replace it. Code that sets such a text directly must expect the same.
    pTitle->SetText("stale", 0);
    Frame(100);
    EXPECT_STREQ(pTitle->GetText(), "stale");
}

struct ResultCase {
    const char* szName;
    int32_t nOutcome;
    int32_t nExp;
    // Shown in brackets behind the normal reward and not on a line of its own.
    int32_t nFirstClear;
    int32_t nCoins;
    const char* szOutcome;
    uint32_t dwOutcome;
    const char* szExp;
    const char* szCoins;
};

std::ostream& operator<<(std::ostream& os, const ResultCase& c) {
    return os << c.szName;
}

// Outcome 1 is the green one and the one with rewards: PlayerFell carries 900 exp and shows none.
// A reward of 0 leaves its line blank, and without normal exp the first-clear part goes too, as
// with 0 and 500. A code outside the known ones, such as 9, gets the same text as 6.
constexpr ResultCase kResultCases[] = {
    {"Cleared", 1, 12500, 0, 30, "Challenge cleared!", 0xFF8CD46A, "Mercenary exp +12,500 each", "Mercenary coins +30"},
    {"ClearedFirstTime", 1, 1500, 1234567, 0, "Challenge cleared!", 0xFF8CD46A,
     "Mercenary exp +1,500 each (first clear +1,234,567)", ""},
    {"ClearedWithoutExp", 1, 0, 500, 5, "Challenge cleared!", 0xFF8CD46A, "", "Mercenary coins +5"},
    {"PlayerFell", 2, 900, 0, 0, "Failed: you fell.", kRed, "", ""},
    {"MercenariesFell", 3, 0, 0, 0, "Failed: all mercenaries fell.", kRed, "", ""},
    {"TimeUp", 4, 0, 0, 0, "Failed: time is up.", kRed, "", ""},
    {"Left", 5, 0, 0, 0, "Failed: you left the room.", kRed, "", ""},
    {"ClosedByServer", 6, 0, 0, 0, "The challenge was closed by the server.", kRed, "", ""},
    {"OutcomeNine", 9, 0, 0, 0, "The challenge was closed by the server.", kRed, "", ""},
};

class ChallengeResultTest : public ChallengeWindowTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(ChallengeResultTest, TheResultWindowShowsTheOutcomeAndTheRewards) {
    const ResultCase& c = GetParam();
    Open();
    // Level 1, hence "Challenge: Advanced" in the title of each case.
    MSG_MercenaryUpdate4090Record r = Update(kChallengeKindResult, 1);
    r.m_nOutcome = c.nOutcome;
    r.m_nExp = c.nExp;
    r.m_nFirstClearExp = c.nFirstClear;
    r.m_nCoins = c.nCoins;
    r.m_nReturnSeconds = 10;
    Receive(r);
    Frame(0);
    SFlatWindow* p = Result();
    ASSERT_EQ(p->IsVisible(), 1);
    EXPECT_EQ(Line(p, 10, 8, 300), "Challenge: Advanced");
    EXPECT_EQ(Line(p, 10, 52, 360), c.szOutcome);
    EXPECT_EQ(Colour(p, 10, 52, 360), c.dwOutcome);
    EXPECT_EQ(TextAt(p, 10, 52, 360)->m_nAlignment, kTextAlignCentre);
    EXPECT_EQ(Line(p, 10, 88, 360), c.szExp);
    EXPECT_EQ(Line(p, 10, 110, 360), c.szCoins);
    // No time has passed since the record, so the full 10 s are shown.
    EXPECT_EQ(Line(p, 10, 140, 360), "Back to the plaza in 10 s");
    EXPECT_EQ(Colour(p, 10, 140, 360), 0xFFA89F92u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChallengeResultTest, testing::ValuesIn(kResultCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ChallengeWindowTest, TheResultWindowIsCentredCountsDownAndStaysClosedAfterClose) {
    Open();
    MSG_MercenaryUpdate4090Record r = Update(kChallengeKindResult, 0);
    r.m_nOutcome = 1;
    r.m_nReturnSeconds = 3;
    Receive(r);
    Frame(0);
    SFlatWindow* p = Result();
    ASSERT_EQ(p->IsVisible(), 1);
    // 1024 x 768: ((1024 - 380) x 0.5, (768 - 214) x 0.3).
    ASSERT_FLOAT_EQ(GetRenderWidth(), 1024.0f);
    ASSERT_FLOAT_EQ(GetRenderHeight(), 768.0f);
    // 644 x 0.5 = 322 and 554 x 0.3 = 166.2, so the window sits above the middle of the height.
    EXPECT_FLOAT_EQ(p->m_fX, 322.0f);
    EXPECT_FLOAT_EQ(p->m_fY, 166.2f);
    EXPECT_EQ(Room()->IsVisible(), 0);
    // 1999 ms count as one whole second: 3 - 1 = 2.
    Frame(1999);
    EXPECT_EQ(Line(p, 10, 140, 360), "Back to the plaza in 2 s");
    // Together with the frame before this makes 3000 ms. At 3 - 3 = 0 the line goes blank instead
    // of showing 0 s, while the window itself stays until it is closed.
    Frame(1001);
    EXPECT_EQ(Line(p, 10, 140, 360), "");
    m_pField->OnMercenaryControl(kChallengeResultCloseButtonId);
    Frame(0);
    EXPECT_EQ(p->IsVisible(), 0);
    // The same result arriving once more must not bring back a window the player has closed.
    Receive(r);
    Frame(0);
    EXPECT_EQ(p->IsVisible(), 0);
}

TEST_F(ChallengeWindowTest, AStateWithALevelOutsideTheThreeIsLoggedAndShownWithoutAName) {
    Open();
    // Levels run from 0 to 2, so 5 has no name; it must not be used to look one up.
    MSG_MercenaryUpdate4090Record r = Update(kChallengeKindWave, 5);
    r.m_nWaves = 5;
    r.m_nMonsters = 7;
    Receive(r);
    Frame(0);
    EXPECT_EQ(Line(Room(), 8, 6, 160), "Challenge: ");
    // The odd level costs the name alone: the counters are still shown from the record.
    EXPECT_EQ(Line(Room(), 112, 26, 112), "Monsters 0 / 7");
    EXPECT_NE(Log().find("Mercenary challenge state kind 2 with level 5"), std::string::npos) << Log();
}

} // namespace
