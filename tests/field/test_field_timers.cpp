// The field scene's timed HUD steps on a fake clock: both countdowns and the prize text's formats, the
// announcement and timed-text time-outs by zone kind, the zone label's countdown, the news lines, the chat
// auto-clear, the point buttons' auto-repeat, the affect time labels and their colours, and the fade.
#include <climits>
#include <cstring>
#include <string>

#include "core/event_translator.h"
#include "core/msg_header.h"
#include "field/field_affect_icons.h"
#include "field/field_sky_state.h"
#include "field/field_timers.h"
#include "field_hud_support.h"
#include "packs/settings.h"

namespace {

using fieldtest::FieldHudTest;

// The base must not be zero: a zero stamp means that no fade, zone label or button press is being
// timed, so a start of 0 would read as idle.
constexpr uint32_t kStart = 500000;

// ---- countdowns ----

struct PrizeCase {
    // Becomes the test's name in the runner, so it must be unique within the table and hold just
    // letters, digits and underscores.
    const char* szName;
    int32_t nTotalSeconds;
    // Milliseconds, while the total is in seconds. The step drops the part of a second: 999 ms
    // elapsed still leaves the full 65 seconds.
    uint32_t uElapsedMs;
    const char* szDataText; // text 1941, null for none
    int32_t nPrize;
    // Matters at 100 minutes or more, where the step writes the text but leaves the visibility as
    // it found it.
    int32_t bVisibleBefore;
    const char* szExpected; // null: the text is not set
    int32_t bVisibleAfter;
};

// The text is shown from below 100 minutes: 5999 s is 99 : 59 and appears, while 6000 s is written
// as 100 : 00 but stays hidden if it was hidden. With zero or less left, the text is hidden and
// not rewritten. A format from the text table is used just when it has two or three integer
// conversions (minutes, seconds, then optionally the prize); otherwise the built-in "Premio"
// format takes over, since a mismatched format would read arguments that were not passed, and %n
// would write through one.
const PrizeCase kPrizeCases[] = {
    {"MinutesNinetyNineShow", 5999, 0, nullptr, 0, 0, "Premio 99 : 59", 1},
    {"HundredMinutesKeepHidden", 6000, 0, nullptr, 0, 0, "Premio 100 : 00", 0},
    {"HundredMinutesKeepShown", 6000, 0, nullptr, 0, 1, "Premio 100 : 00", 1},
    {"PartOfASecondIsNotCounted", 65, 999, nullptr, 0, 0, "Premio 01 : 05", 1},
    {"OneSecondLeft", 65, 64000, nullptr, 0, 0, "Premio 00 : 01", 1},
    {"NoneLeftHides", 65, 65000, nullptr, 0, 1, nullptr, 0},
    {"ElapsedPastTheTotalHides", 10, 3600000, nullptr, 0, 1, nullptr, 0},
    {"DataTextWithTwoValues", 125, 0, "Prize in %d min %02d s", 9, 0, "Prize in 2 min 05 s", 1},
    {"DataTextMayShowThePrize", 125, 0, "%02d:%02d for %d gold", 750, 0, "02:05 for 750 gold", 1},
    {"DataTextWithATextConversionIsRefused", 125, 0, "%s %d", 9, 0, "Premio 02 : 05", 1},
    {"DataTextWithFourValuesIsRefused", 125, 0, "%d %d %d %d", 9, 0, "Premio 02 : 05", 1},
    {"DataTextWithOneValueIsRefused", 125, 0, "%d left", 9, 0, "Premio 02 : 05", 1},
    {"DataTextWritingMemoryIsRefused", 125, 0, "%d%d%n", 9, 0, "Premio 02 : 05", 1},
};

class PrizeCountdown : public FieldHudTest, public testing::WithParamInterface<PrizeCase> {};

// Runs a single frame at the given elapsed time. The text starts as "before", so a row that
// expects no write can tell an untouched text from one that was rewritten.
TEST_P(PrizeCountdown, FormatsAndShows) {
    const PrizeCase& c = GetParam();
    if (c.szDataText != nullptr) {
        SetText(1941, c.szDataText);
    }
    // A global rather than a member of the field, so the test puts it back to 0 at its end. The
    // checks between are EXPECTs, which do not return early and so cannot skip that reset.
    g_nPrizeValue = c.nPrize;
    SText* pText = AddText("before");
    pText->SetVisible(c.bVisibleBefore);
    Field().m_pPrizeCountdownText = pText;
    Field().m_bPrizeCountdown = 1;
    Field().m_nPrizeCountdownStart = kStart;
    Field().m_nCountdownSeconds = c.nTotalSeconds;
    Field().UpdatePrizeCountdown(kStart + c.uElapsedMs);
    EXPECT_STREQ(pText->GetText(), c.szExpected != nullptr ? c.szExpected : "before");
    EXPECT_EQ(pText->IsVisible(), c.bVisibleAfter);
    EXPECT_EQ(Field().m_bPrizeCountdown, 1); // never cleared here
    g_nPrizeValue = 0;
}

INSTANTIATE_TEST_SUITE_P(Cases, PrizeCountdown, testing::ValuesIn(kPrizeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// One m_nCountdownSeconds serves both countdowns, and just the start stamps differ. At 90 s the
// prize has run 90 of 300 seconds, leaving 210 or 3:30; the event started 60 s later and has run
// 30, leaving 270 or 04 : 30.
TEST_F(FieldHudTest, BothCountdownsShareTheSecondsWithTheirOwnStarts) {
    SetText(1941, "P %d:%02d");
    SText* pPrize = AddText();
    SText* pEvent = AddText();
    Field().m_pPrizeCountdownText = pPrize;
    Field().m_pEventCountdownText = pEvent;
    Field().m_bPrizeCountdown = 1;
    Field().m_bEventCountdown = 1;
    Field().m_nCountdownSeconds = 300;
    Field().m_nPrizeCountdownStart = kStart;
    Field().m_nEventCountdownStart = kStart + 60000;
    Field().UpdatePrizeCountdown(kStart + 90000);
    Field().UpdateEventCountdown(kStart + 90000);
    EXPECT_STREQ(pPrize->GetText(), "P 3:30");
    // The event countdown has its fixed format: no text-table lookup.
    EXPECT_STREQ(pEvent->GetText(), "04 : 30");
    EXPECT_EQ(pEvent->IsVisible(), 1);
    // 360 s after kStart is exactly 300 s after the event's own start, so nothing is left and the
    // text hides.
    Field().UpdateEventCountdown(kStart + 360000);
    EXPECT_EQ(pEvent->IsVisible(), 0);
}

// 929 carries the seconds from the server: anywhere in 32 bits, read against a clock anywhere in 32 bits.
struct DominationCase {
    const char* szName;
    int32_t nSeconds;
    // Written over the start stamp after the message is handled, which places the countdown
    // anywhere on the 32-bit clock.
    uint32_t uStart;
    const char* szExpected; // null: hidden
};

// The expected texts are those of the last frame, 2000 ms in: 300 s becomes 298, or 04 : 58.
// INT32_MAX is 35791394 minutes and 7 seconds, so 5 seconds remain, and minutes are not carried
// into hours. 0xFFFFFC18 is 1000 below the wrap, so the second frame reads clock 0 and the third
// 1000; unsigned subtraction still gives 2000 ms elapsed.
const DominationCase kDominationCases[] = {
    {"IntMinHides", INT32_MIN, kStart, nullptr},
    {"MinusOneHides", -1, 0x80000000u, nullptr},
    {"IntMaxCounts", INT32_MAX, kStart, "35791394 : 05"},
    {"IntMaxAtTheClocksTop", INT32_MAX, 0xFFFFFC18u, "35791394 : 05"},
    {"FiveMinutesAcrossTheWrap", 300, 0xFFFFFC18u, "04 : 58"},
    {"FiveMinutesFromHalfTheClock", 300, 0x7FFFFFFFu, "04 : 58"},
};

class DominationCountdown : public FieldHudTest, public testing::WithParamInterface<DominationCase> {};

TEST_P(DominationCountdown, TheFramesAfterTheMessageShowTheTimeLeft) {
    const DominationCase& c = GetParam();
    SText* pText = AddText("before");
    Field().m_pEventCountdownText = pText;
    // The message is 16 bytes: its size in the first two, and the seconds as a 32-bit value at
    // offset 12, the last four.
    uint8_t aby[16] = {};
    SetMsgU16(aby, 0, sizeof(aby));
    SetMsgType(aby, 929);
    // The cast keeps the bit pattern, so -1 travels as 0xFFFFFFFF and the handler has to read it
    // back as signed for the hidden rows to hold.
    SetMsgU32(aby, 12, uint32_t(c.nSeconds));
    // ASSERT rather than EXPECT: if the message is refused or the flag stays off, the frames below
    // would do nothing and their checks would mean little.
    ASSERT_EQ(Field().OnReceiveDominationTime(aby), 1);
    ASSERT_EQ(Field().m_bEventCountdown, 1);
    Field().m_nEventCountdownStart = c.uStart;
    // Several frames run because a start near the top of the clock wraps between them. The time
    // left has to stay right on both sides of the wrap.
    for (uint32_t uStep : {0u, 1000u, 2000u}) {
        Field().UpdateEventCountdown(c.uStart + uStep);
    }
    if (c.szExpected == nullptr) {
        EXPECT_EQ(pText->IsVisible(), 0);
    } else {
        EXPECT_STREQ(pText->GetText(), c.szExpected);
    }
}

INSTANTIATE_TEST_SUITE_P(Seconds, DominationCountdown, testing::ValuesIn(kDominationCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The flag and the text pointer are separate conditions. With 100 seconds set, a step that ignored
// the flag would replace "kept" with a time.
TEST_F(FieldHudTest, ACountdownWithoutItsFlagOrTextDoesNothing) {
    SText* pText = AddText("kept");
    // Hidden beforehand, so a step that shows the text by mistake is noticed as well as one that
    // rewrites it.
    pText->SetVisible(0);
    Field().m_pEventCountdownText = pText;
    Field().m_nCountdownSeconds = 100;
    Field().UpdateEventCountdown(kStart); // flag off
    EXPECT_STREQ(pText->GetText(), "kept");
    Field().m_bPrizeCountdown = 1;
    // The prize flag is on but its text pointer was not set. The step must return without using
    // the pointer, and must not fall back on the event text.
    Field().UpdatePrizeCountdown(kStart); // no prize text
    EXPECT_EQ(pText->IsVisible(), 0);
}

// ---- time-outs ----

struct TimeoutCase {
    const char* szName;
    // Kind 4 has a limit of 15 minutes and kind 5 has none; the other kinds tried here, 0 and 2,
    // use six seconds.
    int32_t nZoneKind;
    uint32_t uElapsedMs;
    int32_t bStillShown;
};

// Both limits are inclusive: the text is still shown at exactly 6000 ms or 900000 ms and goes one
// millisecond later. The kind 5 row waits 50000000 ms, nearly 14 hours, to show that no longer
// limit applies there.
const TimeoutCase kTimedTextCases[] = {
    {"PlainZoneAtSixSeconds", 0, 6000, 1},          {"PlainZoneJustAfter", 0, 6001, 0},
    {"ArenaKeepsItPastSixSeconds", 4, 6001, 1},     {"ArenaAtFifteenMinutes", 4, 900000, 1},
    {"ArenaJustAfterFifteenMinutes", 4, 900001, 0}, {"TimedZoneNeverHidesIt", 5, 50000000, 1},
    {"OtherZoneKindIsPlain", 2, 6001, 0},
};

// The zone kind is a global that outlives the fixture. Resetting it in TearDown keeps a kind 4 or
// 5 row from changing the time-outs of the tests that run after it.
class TimedHudText : public FieldHudTest, public testing::WithParamInterface<TimeoutCase> {
protected:
    void TearDown() override {
        g_nMapZoneKind = 0;
        FieldHudTest::TearDown();
    }
};

TEST_P(TimedHudText, HidesByZoneKind) {
    const TimeoutCase& c = GetParam();
    g_nMapZoneKind = c.nZoneKind;
    SText* pText = AddText("notice");
    Field().m_pTimedNoticeText = pText;
    // The notice's age is measured from this counter stamp, not from a stamp of the text's own.
    Field().m_nHudCounterTime = kStart;
    Field().UpdateTimedHudText(kStart + c.uElapsedMs);
    EXPECT_EQ(pText->IsVisible(), c.bStillShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedHudText, testing::ValuesIn(kTimedTextCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The label runs on the test tick counter and not on the time passed to the step, which stays at
// kStart throughout. A nonzero shown-at stamp marks the countdown as running; the label's
// visibility does not.
TEST_F(FieldHudTest, TheTimedZoneRunsTheZoneLabelCountdownAndOtherZonesHideTheLabel) {
    SText* pLabel = AddText();
    Field().m_pZoneLabel = pLabel;
    uitest::g_uTestTicks = 2000000;
    Field().ShowZoneLabel(1);
    EXPECT_EQ(Field().m_dwZoneLabelShownAt, 2000000u);
    // Hides the label but leaves its stamp, so the next step in the timed zone has to show it
    // again.
    pLabel->SetVisible(0);
    g_nMapZoneKind = 5;
    uitest::g_uTestTicks += 61000;
    Field().UpdateTimedHudText(kStart);
    // 61 of the 900 seconds have passed, leaving 839, which is 13 minutes and 59 seconds.
    EXPECT_STREQ(pLabel->GetText(), "[13:59]");
    EXPECT_EQ(pLabel->IsVisible(), 1);
    // Past the 900 seconds the count stops at zero and keeps being shown.
    uitest::g_uTestTicks += 900000;
    Field().UpdateTimedHudText(kStart);
    EXPECT_STREQ(pLabel->GetText(), "[00:00]");
    g_nMapZoneKind = 0;
    Field().UpdateTimedHudText(kStart);
    EXPECT_EQ(pLabel->IsVisible(), 0);
    // Leaving the timed zone clears the stamp as well as hiding the label. That is why returning
    // to kind 5 below does not bring the old countdown back.
    EXPECT_EQ(Field().m_dwZoneLabelShownAt, 0u);
    // A hidden label's countdown does nothing.
    g_nMapZoneKind = 5;
    pLabel->SetText("idle", 0);
    Field().UpdateTimedHudText(kStart);
    EXPECT_STREQ(pLabel->GetText(), "idle");
    EXPECT_EQ(pLabel->IsVisible(), 0);
    // This test uses the plain fixture, which is not the one that resets the zone kind, so it
    // restores the global itself.
    g_nMapZoneKind = 0;
}

// The limit is inclusive, as with the timed texts: 5000 ms still shows the panel and 5001 ms hides
// it.
TEST_F(FieldHudTest, TheAnnouncementHidesAfterFiveSeconds) {
    SPanel* pPanel = AddPanel(100, 40);
    Field().m_pAnnouncePanel = pPanel;
    Field().m_nAnnounceTime = kStart;
    Field().UpdateAnnounceTimeout(kStart + 5000);
    EXPECT_EQ(pPanel->IsVisible(), 1);
    Field().UpdateAnnounceTimeout(kStart + 5001);
    EXPECT_EQ(pPanel->IsVisible(), 0);
    Field().m_pAnnouncePanel = nullptr;
    Field().UpdateAnnounceTimeout(kStart + 9000); // no panel: nothing
}

// ---- news lines and chat auto-clear ----

TEST_F(FieldHudTest, NewsLinesAreCopiedEveryThreeMinutesLastLineFirst) {
    SListBox* pList = AddList(65944);
    Field().m_pNoticeList = pList;
    std::snprintf(Field().m_aNewsLines[0], 128, "first");
    std::snprintf(Field().m_aNewsLines[2], 128, "third");
    std::snprintf(Field().m_aNewsLines[3], 128, "fourth");
    Field().UpdateNewsLines(180000); // the clock starts at 0: not above three minutes yet
    // The stamp is 0 at first, so 180000 is exactly three minutes and copies nothing; 180001 is
    // the first time that does.
    EXPECT_EQ(pList->GetItemCount(), 0);
    Field().UpdateNewsLines(180001);
    EXPECT_EQ(Rows(pList), (std::vector<std::string>{"fourth", "third", "first"}));
    EXPECT_EQ(pList->GetItem(0)->m_aLabels[0].m_dwTextColor, 0xFFFFF6A6u);
    EXPECT_EQ(Field().m_nLastNewsTime, 180001u);
    // Measured from the last copy at 180001, this is exactly 180000 ms and so too early. One
    // millisecond later the three lines are added again below the old rows, as the list is not
    // cleared first.
    Field().UpdateNewsLines(360001);
    EXPECT_EQ(pList->GetItemCount(), 3);
    Field().UpdateNewsLines(360002);
    EXPECT_EQ(pList->GetItemCount(), 6);
}

// The stamp moves whenever the interval has passed, even if there was nothing to copy or nowhere
// to put it. Otherwise lines arriving later would appear at once instead of at the next interval.
TEST_F(FieldHudTest, EmptyNewsLinesStillRestartTheClockAndAFullLineStaysInsideItsField) {
    SListBox* pList = AddList(65944);
    Field().m_pNoticeList = pList;
    Field().UpdateNewsLines(200000);
    EXPECT_EQ(pList->GetItemCount(), 0);
    EXPECT_EQ(Field().m_nLastNewsTime, 200000u);
    // A line that fills all 128 bytes, the next line right after it.
    std::memset(Field().m_aNewsLines[1], 'x', 128);
    // Sits directly behind the unterminated line. A copy that looked for a terminator instead of
    // stopping at 128 bytes would run on into "next".
    std::snprintf(Field().m_aNewsLines[2], 128, "next");
    Field().UpdateNewsLines(380001);
    ASSERT_EQ(pList->GetItemCount(), 2);
    EXPECT_STREQ(pList->GetItem(0)->GetText(), "next");
    EXPECT_EQ(std::string(pList->GetItem(1)->GetText()), std::string(128, 'x'));
    // Without the list the clock still moves.
    Field().m_pNoticeList = nullptr;
    // 219999 ms after the previous stamp, so the interval has passed and the step really reaches
    // the missing list.
    Field().UpdateNewsLines(600000);
    EXPECT_EQ(Field().m_nLastNewsTime, 600000u);
}

struct ChatClearCase {
    const char* szName;
    // Just the value 1 turns the feature on; 2 counts as off, so this is not a plain nonzero test.
    int nSetting;
    uint32_t uElapsedMs;
    bool bWithList;
    int nRowsAdded;
    // True when the step moves the clear stamp to the current time. This goes together with adding
    // a row: without the list neither happens, unlike the news clock.
    bool bStamped;
};

// Ten seconds must be exceeded, not just reached: 10000 ms does nothing and 10001 ms adds the row.
const ChatClearCase kChatClearCases[] = {
    {"OnAfterTenSeconds", 1, 10001, true, 1, true},    {"OnAtTenSeconds", 1, 10000, true, 0, false},
    {"OffIsZero", 0, 50000, true, 0, false},           {"AnyOtherValueIsOff", 2, 50000, true, 0, false},
    {"NoListNoRowNoStamp", 1, 50000, false, 0, false},
};

class ChatAutoClear : public FieldHudTest, public testing::WithParamInterface<ChatClearCase> {};

TEST_P(ChatAutoClear, AddsAnEmptyRow) {
    const ChatClearCase& c = GetParam();
    GetSettings().m_nChatAutoClear = c.nSetting;
    // The list is made even in the row without one, but is then not given to the field. Its count
    // staying at 1 shows that the step did not find it some other way.
    SListBox* pList = AddList(65667);
    pList->AddItem(new SListBoxItem("hello", 0xFFFFFFFF, 0, 0, 300, 16, 0, 0, 1, 0));
    if (c.bWithList) {
        Field().m_pChatList = pList;
    }
    Field().m_nLastChatClearTime = kStart;
    Field().UpdateChatAutoClear(kStart + c.uElapsedMs);
    // The auto-clear removes nothing: "hello" stays as row 0 and the empty row is appended after
    // it.
    EXPECT_EQ(pList->GetItemCount(), 1 + c.nRowsAdded);
    EXPECT_EQ(Field().m_nLastChatClearTime, c.bStamped ? kStart + c.uElapsedMs : kStart);
    if (c.nRowsAdded == 1) {
        EXPECT_STREQ(pList->GetItem(1)->GetText(), "");
        EXPECT_EQ(pList->GetItem(1)->m_aLineSprites[0].m_dwColor, 0xFFAAFFAAu);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChatAutoClear, testing::ValuesIn(kChatClearCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- point-button auto-repeat ----

class PointRepeat : public FieldHudTest {
protected:
    // The order of the ids is the index that Hover takes: 0 is 65716, 1 is 65719, 5 is 65757 and 6
    // is 65760. The expected events depend on it.
    void SetUp() override {
        FieldHudTest::SetUp();
        m_pTranslator = std::make_unique<EventTranslator>();
        m_pWindow = AddPanel(300, 400, 65696);
        Field().m_pCharacterWindow = m_pWindow;
        for (int32_t nId : {65716, 65719, 65722, 65725, 65754, 65757, 65760, 65763}) {
            m_apButtons.push_back(AddPanel(16, 16, nId));
        }
    }
    void TearDown() override {
        // Destroyed before the base fixture is torn down, the reverse of the order in SetUp.
        m_pTranslator.reset();
        FieldHudTest::TearDown();
    }
    // Marks one button as hovered and clears the others. An index of -1 matches none, which stands
    // for a pointer that has left the buttons.
    void Hover(int nIndex) {
        for (size_t i = 0; i < m_apButtons.size(); ++i) {
            m_apButtons[i]->m_bHovered = int(i) == nIndex ? 1 : 0;
        }
    }
    // Frames every 10 ms from t0 to t1 (inclusive); the events they fired.
    std::vector<std::pair<int32_t, int32_t>> Run(uint32_t t0, uint32_t t1) {
        // Drops earlier events so that the result covers this run alone. The repeat flag and stamp
        // are kept, so a second Run continues a press begun in the first.
        Field().m_vEvents.clear();
        for (uint32_t t = t0; t <= t1; t += 10) {
            Field().UpdatePointButtonRepeat(t);
        }
        return Field().m_vEvents;
    }

    std::unique_ptr<EventTranslator> m_pTranslator;
    SPanel* m_pWindow = nullptr;
    std::vector<SPanel*> m_apButtons;
};

// The first held frame sets the stamp. More than 1500 ms later the repeat begins and the stamp
// moves to that moment, after which each event moves it again.
TEST_F(PointRepeat, NoRepeatBeforeTheDelayThenOneEventPerHundredMs) {
    Hover(1);
    m_pTranslator->m_nLeftButton = 1;
    EXPECT_TRUE(Run(kStart, kStart + 1500).empty());
    EXPECT_EQ(Field().m_bRepeating, 0);
    Field().UpdatePointButtonRepeat(kStart + 1501);
    EXPECT_EQ(Field().m_bRepeating, 1);
    // The stamp must be passed by more than 100 ms: 1501 + 100 does not fire, 1602 does.
    Field().m_vEvents.clear();
    Field().UpdatePointButtonRepeat(kStart + 1601);
    EXPECT_TRUE(Field().m_vEvents.empty());
    Field().UpdatePointButtonRepeat(kStart + 1602);
    ASSERT_EQ(Field().m_vEvents.size(), 1u);
    EXPECT_EQ(Field().m_vEvents[0], std::make_pair(65719, 0));
    // At 100 frames a second: one event per 110 ms.
    EXPECT_EQ(Run(kStart + 1610, kStart + 2710).size(), 10u);
}

// In 10 ms frames the repeat begins at 1510 and fires at 1620 and 1730, so the next event is due
// at 1840. The second run lasts 120 ms, far less than the first delay, so an event in it proves
// that the delay was not restarted.
TEST_F(PointRepeat, AnotherButtonWhileHeldSwitchesTheIdWithoutANewDelay) {
    Hover(0);
    m_pTranslator->m_nLeftButton = 1;
    Run(kStart, kStart + 1800);
    EXPECT_EQ(Field().m_bRepeating, 1);
    Hover(6);
    const auto v = Run(kStart + 1810, kStart + 1930);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front().first, 65760);
}

// Indexes 2 and 5 are both hovered, and the event carries the id of index 5, the later one. The
// step does not stop at its first match.
TEST_F(PointRepeat, TheLastHoveredInTheOrderWins) {
    m_apButtons[2]->m_bHovered = 1;
    m_apButtons[5]->m_bHovered = 1;
    m_pTranslator->m_nLeftButton = 1;
    const auto v = Run(kStart, kStart + 2000);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front().first, 65757);
}

struct RepeatStopCase {
    const char* szName;
    int nHovered;
    int nLeftButton;
    int bWindowVisible;
    bool bWithWindow;
    bool bKeepsState; // the step did not run at all
};

// Releasing the button or leaving the buttons ends the press and clears both flag and stamp. A
// hidden or missing window makes the step return before it looks at them, so the old state
// survives.
const RepeatStopCase kRepeatStopCases[] = {
    {"ButtonReleased", 3, 0, 1, true, false},
    {"PointerLeftTheButtons", -1, 1, 1, true, false},
    {"WindowHidden", 3, 1, 0, true, true},
    {"NoWindow", 3, 1, 1, false, true},
};

class PointRepeatStops : public PointRepeat, public testing::WithParamInterface<RepeatStopCase> {};

TEST_P(PointRepeatStops, NoEventAndTheState) {
    const RepeatStopCase& c = GetParam();
    Hover(c.nHovered);
    m_pTranslator->m_nLeftButton = c.nLeftButton;
    m_pWindow->SetVisible(c.bWindowVisible);
    if (!c.bWithWindow) {
        Field().m_pCharacterWindow = nullptr;
    }
    // Starts in mid-repeat with a stamp already 500 ms old at the first frame. Any frame that
    // still took the button as held would fire at once.
    Field().m_bRepeating = 1;
    Field().m_nRepeatStamp = kStart;
    EXPECT_TRUE(Run(kStart + 500, kStart + 900).empty());
    EXPECT_EQ(Field().m_bRepeating, c.bKeepsState ? 1 : 0);
    EXPECT_EQ(Field().m_nRepeatStamp, c.bKeepsState ? kStart : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointRepeatStops, testing::ValuesIn(kRepeatStopCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The nonzero stamp is cleared as on a release, although a button is hovered. The step must
// therefore check for the translator before reading its button state.
TEST_F(PointRepeat, WithoutTheInputTranslatorTheButtonCountsAsUp) {
    m_pTranslator.reset();
    Hover(0);
    Field().m_nRepeatStamp = kStart;
    Field().UpdatePointButtonRepeat(kStart + 5000);
    EXPECT_EQ(Field().m_nRepeatStamp, 0u);
}

// ---- affect time labels ----

struct AffectTimerCase {
    const char* szName;
    int nSlot;
    // Signed here but compared as a byte: -56 is 200, which is above the 50 limit and gives frame
    // 0. Read as signed it would pass for a type below 50.
    int8_t nType;
    // Counted in units of eight seconds for ordinary types: 13 is 104 seconds, and 4000 ms later
    // 100 remain. Type 9 instead packs a code, a year and a day as code * 1000000 + year * 10000 +
    // day.
    int32_t nValue;
    uint32_t uElapsedMs;
    const char* szExpected;
    uint32_t dwExpectedColor; // kUntouched: slot colour not set
    int32_t nExpectedFrame;   // kUntouched: icon not touched
};

// Preset on the label and different from the colours the step sets, so finding it afterwards
// proves that no colour was written. The frame value below does the same for the icon.
constexpr uint32_t kUntouchedColor = 0xFF123456;
constexpr int32_t kUntouchedFrame = 77;
// In the same two-digit form as the year inside a dated value, so that the two can be subtracted
// directly.
constexpr int32_t kServerYear = 26;
constexpr int32_t kServerDay = 120;

// Up to 600 seconds the label is the plain number padded to five places, then whole minutes up to
// 3600, whole hours up to 86400, and days above that. Each limit belongs to the smaller unit: 450
// * 8 = 3600 gives 60M, while 451 * 8 - 7 = 3601 gives 1H. Dated values show span minus days
// passed, with spans of 7, 15 and 30 for codes 4, 5 and 6: a code 4 dated one day ago gives 6D.
// The result may go below zero.
const AffectTimerCase kAffectTimerCases[] = {
    {"Type34HundredSecondsIsBlack", 0, 34, 13, 4000, "  100", 0xFF000000, 164},
    {"Type34At119SecondsIsBlack", 0, 34, 15, 1000, "  119", 0xFF000000, 164},
    {"Type34At120SecondsIsMagenta", 0, 34, 15, 0, "  120", 0xFFFF00FF, 164},
    {"Type34At4000SecondsIsLightBlue", 0, 34, 500, 0, "1H", 0xFFAAAAFF, 164},
    {"Type34At7374SecondsIsWhite", 0, 34, 922, 2000, "2H", 0xFFFFFFFF, 164},
    {"Type34At8000SecondsIsWhite", 0, 34, 1000, 0, "2H", 0xFFFFFFFF, 164},
    {"OtherTypesAreWhite", 0, 5, 13, 4000, "  100", 0xFFFFFFFF, 119},
    {"OnlySlotZeroIsColoured", 1, 34, 13, 4000, "  100", kUntouchedColor, 164},
    {"SixHundredSecondsInFivePlaces", 2, 3, 75, 0, "  600", kUntouchedColor, 16},
    {"SixHundredAndOneAreMinutes", 2, 3, 76, 7000, "10M", kUntouchedColor, 16},
    {"ThreeThousandSixHundredAreMinutes", 2, 3, 450, 0, "60M", kUntouchedColor, 16},
    {"ThreeThousandSixHundredAndOneAreHours", 2, 3, 451, 7000, "1H", kUntouchedColor, 16},
    {"OneDayIsHours", 2, 3, 10800, 0, "24H", kUntouchedColor, 16},
    {"OneDayAndASecondIsADay", 2, 3, 10801, 7000, "1D", kUntouchedColor, 16},
    {"DatedCodeFiveOnItsDayIsFifteen", 3, 9, 5 * 1000000 + kServerYear * 10000 + kServerDay, 0, "15D", kUntouchedColor,
     44},
    {"DatedCodeFourADayLater", 3, 9, 4 * 1000000 + kServerYear * 10000 + kServerDay - 1, 0, "6D", kUntouchedColor, 44},
    {"DatedCodeSixAcrossTheYearEnd", 3, 9, 6 * 1000000 + 25 * 10000 + 355, 0, "-100D", kUntouchedColor, 44},
    {"DatedCodeFiveFromALeapYear", 3, 9, 5 * 1000000 + 24 * 10000 + 355, 0, "-482D", kUntouchedColor, 44},
    {"DatedOtherCodeHasNoSpan", 3, 9, 1 * 1000000 + kServerYear * 10000 + kServerDay + 2, 0, "2D", kUntouchedColor, 44},
    {"TypeFiftyAndAboveGetFrameZero", 4, 50, 13, 0, "  104", kUntouchedColor, 0},
    {"TypeAbove127CountsAsAByte", 4, -56, 13, 0, "  104", kUntouchedColor, 0},
    {"NoneLeftSlotZeroBlackZero", 0, 5, 2, 16000, "    0", 0xFF000000, kUntouchedFrame},
    {"NoneLeftOtherSlotZero", 5, 5, 2, 17000, "    0", kUntouchedColor, kUntouchedFrame},
};

class AffectTimers : public FieldHudTest, public testing::WithParamInterface<AffectTimerCase> {};

// One slot is given its label, box and icon, and the step runs once. The box ends up hidden in
// each row, whether or not time is left.
TEST_P(AffectTimers, WritesTheLabelAndHidesTheBox) {
    const AffectTimerCase& c = GetParam();
    Field().m_nServerYear = kServerYear;
    Field().m_nServerDayOfYear = kServerDay;
    // Needed for the icon checks, because the step leaves icons alone while this window is
    // missing.
    Field().m_pAffectWindow = AddPanel(400, 40, 65788);
    SText* pText = AddText("old");
    pText->SetTextColor(kUntouchedColor);
    SPanel* pBox = AddPanel(30, 16);
    SPanel* pIcon = AddPanel(24, 24);
    pIcon->m_Sprite.m_nFrame = kUntouchedFrame;
    Field().m_apAffectTimeText[c.nSlot] = pText;
    Field().m_apAffectBox[c.nSlot] = pBox;
    Field().m_apAffectIcon[c.nSlot] = pIcon;
    SetOwnAffect(c.nSlot, c.nType, c.nValue, kStart);
    Field().UpdateAffectTimers(kStart + c.uElapsedMs);
    EXPECT_STREQ(pText->GetText(), c.szExpected);
    EXPECT_EQ(pText->m_aLabels[0].m_dwTextColor, c.dwExpectedColor);
    EXPECT_EQ(pBox->IsVisible(), 0);
    // With no time left the icon keeps its preset frame, although the label is still set to zero.
    EXPECT_EQ(pIcon->m_Sprite.m_nFrame, c.nExpectedFrame);
    if (c.nExpectedFrame != kUntouchedFrame) {
        EXPECT_EQ(pIcon->m_Sprite.m_nPicture, kAffectIconPictureSet);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AffectTimers, testing::ValuesIn(kAffectTimerCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Slot 7 holds no affect and slot 8 does. The highlight is cleared for the empty slot alone, and
// the empty slot's label keeps its old text even though its box is hidden.
TEST_F(FieldHudTest, AnEmptyAffectSlotHidesItsBoxAndClearsItsHighlight) {
    SPanel* pBox = AddPanel(30, 16);
    SText* pText = AddText("kept");
    Field().m_apAffectBox[7] = pBox;
    Field().m_apAffectTimeText[7] = pText;
    Field().m_aAffectHighlight[7] = 5;
    Field().m_aAffectHighlight[8] = 5;
    SetOwnAffect(8, 3, 100, kStart);
    Field().UpdateAffectTimers(kStart);
    EXPECT_EQ(pBox->IsVisible(), 0);
    EXPECT_STREQ(pText->GetText(), "kept");
    EXPECT_EQ(Field().m_aAffectHighlight[7], 0);
    EXPECT_EQ(Field().m_aAffectHighlight[8], 5);
}

TEST_F(FieldHudTest, AffectTimersWithoutBoxesOrWindowTouchNothingAndNeedAPlayer) {
    SText* pText = AddText("kept");
    SPanel* pIcon = AddPanel(24, 24);
    pIcon->m_Sprite.m_nFrame = kUntouchedFrame;
    Field().m_apAffectTimeText[0] = pText;
    Field().m_apAffectIcon[0] = pIcon;
    SetOwnAffect(0, 34, 13, kStart);
    Field().UpdateAffectTimers(kStart);
    EXPECT_STREQ(pText->GetText(), "kept");               // the label is written only through its box
    EXPECT_EQ(pIcon->m_Sprite.m_nFrame, kUntouchedFrame); // the icon only while the affect window exists
    // There is no check after this; the test passes if the step returns without using the null
    // player.
    Field().m_pMyHuman = nullptr;
    Field().UpdateAffectTimers(kStart);
}

// ---- the fade ----

struct FadeCase {
    const char* szName;
    float fDuration;
    uint32_t uElapsedMs;
    uint32_t dwExpected;
    bool bEnded;
};

// The panel is dark from one tenth of the duration up to, but not including, nine tenths. For 2000
// ms that is 200 to 1799; outside it the colour is fully transparent. There is no gradual change
// between the two. A duration of zero or less is taken as 1 ms, so it ends at elapsed 1 and not at
// 0.
const FadeCase kFadeCases[] = {
    {"Start", 2000.0f, 0, 0x00000000, false},
    {"BeforeATenth", 2000.0f, 199, 0x00000000, false},
    {"ATenth", 2000.0f, 200, 0xDD000000, false},
    {"Half", 2000.0f, 1000, 0xDD000000, false},
    {"JustBeforeNineTenths", 2000.0f, 1799, 0xDD000000, false},
    {"NineTenths", 2000.0f, 1800, 0x00000000, false},
    {"JustBeforeTheEnd", 2000.0f, 1999, 0x00000000, false},
    {"TheEnd", 2000.0f, 2000, 0x00000000, true},
    {"ZeroDurationEndsAfterOneMs", 0.0f, 1, 0x00000000, true},
    {"ZeroDurationAtItsStart", 0.0f, 0, 0x00000000, false},
    {"NegativeDurationIsOneMs", -5.0f, 1, 0x00000000, true},
};

class ScreenFade : public FieldHudTest, public testing::WithParamInterface<FadeCase> {};

TEST_P(ScreenFade, ColourAndEnd) {
    const FadeCase& c = GetParam();
    SPanel* pPanel = AddPanel(1024, 768);
    // Neither of the two colours a fade can set, so each row also proves that the step wrote the
    // panel.
    pPanel->m_Sprite.m_dwColor = 0x12345678;
    Field().m_pFadePanel = pPanel;
    Field().m_fFadeDuration = c.fDuration;
    Field().m_nFadeStartTime = kStart;
    KXHuman target;
    Field().m_pAttackTarget = &target;
    Field().UpdateScreenFade(kStart + c.uElapsedMs);
    EXPECT_EQ(pPanel->m_Sprite.m_dwColor, c.dwExpected);
    EXPECT_EQ(Field().m_nFadeStartTime, c.bEnded ? 0u : kStart);
    // The target is dropped on every frame of a running fade, including the very first at elapsed
    // 0, and not just when the fade ends.
    EXPECT_EQ(Field().m_pAttackTarget, nullptr);
    if (c.fDuration <= 0.0f) {
        // The corrected duration is stored back in the field, not just used for this frame.
        EXPECT_FLOAT_EQ(Field().m_fFadeDuration, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenFade, testing::ValuesIn(kFadeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// First the start stamp is 0, which means no fade, so the target is kept. Then a fade is started
// without a panel: the colour is skipped, but the target is still dropped and the stamp is cleared
// at the end.
TEST_F(FieldHudTest, WithoutAFadeTheAttackTargetStaysAndAMissingPanelIsSkipped) {
    KXHuman target;
    Field().m_pAttackTarget = &target;
    Field().UpdateScreenFade(kStart);
    EXPECT_EQ(Field().m_pAttackTarget, &target);
    Field().m_nFadeStartTime = kStart;
    Field().UpdateScreenFade(kStart + 5000);
    EXPECT_EQ(Field().m_pAttackTarget, nullptr);
    EXPECT_EQ(Field().m_nFadeStartTime, 0u);
    // The target is a local that dies before the fixture is torn down. Clearing the pointer here
    // keeps the field from holding a dangling one even if the check above failed.
    Field().m_pAttackTarget = nullptr;
}

} // namespace
