// The field's value messages: each value with its clamps and edge cases, the tooltip tables and records,
// the HUD counter texts, the domination count-down, cash and honour with the unterminated currency text,
// the guild words by size, the daily reward grids, and every message shorter than what its handler reads.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "core/game_clock.h"
#include "field/field_hunt_common.h"
#include "field/field_item_state.h"
#include "field/field_rules.h"
#include "field/field_sort_buttons.h"
#include "field/field_start.h"
#include "field_own_data_support.h"
#include "fieldinput/field_hud_values.h"
#include "platform/base/clock.h"
#include "rules/item_defs.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "scenes/login_state.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"

namespace {

using owndata::Bytes;
using Handler = int32_t (KXFieldScene::*)(const uint8_t*);

// Local time the tests choose; PinnedLocalTime copies it out whenever the platform asks, so the
// expected minute offsets don't depend on the machine's clock or time zone.
plat::SystemTime g_LocalNow{};
void PinnedLocalTime(plat::SystemTime* p) {
    *p = g_LocalNow;
}

// Calls the value handlers directly on a field scene. Many of the results are process-wide
// globals, so SetUp keeps their old values in the members below and TearDown writes them back; a
// test that changes another global has to be added to both lists, or its value reaches the tests
// that follow.
class FieldHudValuesTest : public owndata::OwnDataTest {
protected:
    void SetUp() override {
        OwnDataTest::SetUp();
        m_nPacing = g_nMovePacing;
        m_bSchedule = g_bEventScheduleKnown;
        m_nPeriod = g_nEventPeriod;
        m_nMask = g_nEventHourMask;
        m_nOffset = g_nEventMinuteOffset;
        m_nCash = g_nCashPoints;
        m_nHonor = g_nHonorPoints;
        m_nGrace = g_nReconnectGraceEnd;
        m_nTrack = g_nFieldMusicTrack;
        m_nGameTime = g_nGameTime;
        // The call returns the source that was active before, which TearDown needs to give the
        // platform its own clock back.
        m_pfnOldLocal = plat::SetLocalTimeSource(PinnedLocalTime);
        // Both tables are emptied, so a count or text found in them later can only come from the
        // message under test.
        std::memset(g_TooltipTableA, 0, sizeof(g_TooltipTableA));
        std::memset(g_TooltipTableB, 0, sizeof(g_TooltipTableB));
        g_bPartySlotsChanged = false;
        // Two recognisable guild words that differ from the words the guild messages carry. The
        // cases that must change nothing expect exactly 0x1234 and 0x4321 back.
        m_pManager->m_wOwnGroupSign = 0x1234;
        m_pManager->m_nAllyGuildWord = 0x4321;
        g_nGameTime = 70000;
        // The counter text is handed to the field through its pointer, so the handlers write to it
        // without a lookup by id. CounterWithoutItsTextIsKeptOnly sets the same pointer to null.
        m_pCounter = FieldText(-77);
        m_pField->m_pTimedNoticeText = m_pCounter;
    }
    void TearDown() override {
        plat::SetLocalTimeSource(m_pfnOldLocal);
        g_nMovePacing = m_nPacing;
        g_bEventScheduleKnown = m_bSchedule;
        g_nEventPeriod = m_nPeriod;
        g_nEventHourMask = m_nMask;
        g_nEventMinuteOffset = m_nOffset;
        g_nCashPoints = m_nCash;
        g_nHonorPoints = m_nHonor;
        g_nReconnectGraceEnd = m_nGrace;
        g_nFieldMusicTrack = m_nTrack;
        g_nGameTime = m_nGameTime;
        // SetUp pointed the field at the fixture's text, so the pointer is dropped before the base
        // class takes its own objects down.
        m_pField->m_pTimedNoticeText = nullptr;
        OwnDataTest::TearDown();
    }
    // Builds the common shape of these messages: a 12-byte header and one 32-bit value at offset
    // 12, which makes the default 16 bytes.
    static Bytes Value(uint16_t wType, int32_t nValue, size_t uSize = 16) {
        Bytes v = Message(wType, uSize);
        PutI32(v, 12, nValue);
        return v;
    }
    // Calls the handler through its member pointer and skips the packet dispatch, so the returned
    // number is the handler's own answer; 1 means the message was consumed.
    int32_t Run(Handler pfn, const Bytes& v) { return (m_pField.get()->*pfn)(v.data()); }

    SText* m_pCounter = nullptr;
    int32_t m_nPacing = 0;
    bool m_bSchedule = false;
    int m_nPeriod = 0;
    int m_nMask = 0;
    int m_nOffset = 0;
    int32_t m_nCash = 0;
    int32_t m_nHonor = 0;
    uint32_t m_nGrace = 0;
    int32_t m_nTrack = 0;
    uint32_t m_nGameTime = 0;
    plat::LocalTimeSource m_pfnOldLocal = nullptr;
};

// One input value and what three unrelated handlers make of it: the pacing, the bonus and the
// flag.
struct ClampCase {
    int32_t nValue;
    int32_t nPacing;
    int32_t nBonus;
    int32_t bFlag4029;
};

// Pacing is held to 100..900, the bonus to 0..3, and the flag is 1 for the value 0 alone. So 7
// gives 100, 3 and 0, while -5 gives 100, 0 and 0. The rows 900 and 901 stand on both sides of the
// upper pacing limit, and INT_MIN and INT_MAX show that the clamps hold at the ends of the type.
const ClampCase kClampCases[] = {
    {50, 100, 3, 0},     {100, 100, 3, 0},   {600, 600, 3, 0}, {900, 900, 3, 0},
    {901, 900, 3, 0},    {5000, 900, 3, 0},  {-5, 100, 0, 0},  {0, 100, 0, 1},
    {1, 100, 1, 0},      {3, 100, 3, 0},     {7, 100, 3, 0},   {INT_MIN, 100, 0, 0},
    {INT_MAX, 900, 3, 0}, {2, 100, 2, 0},
};

// Each row goes through all three messages in turn. The stored results are checked after every
// call, so a value left by the previous row would show as soon as the next row expects another
// one.
TEST_F(FieldHudValuesTest, PacingBonusAndFlagKeepTheirRanges) {
    for (const ClampCase& c : kClampCases) {
        EXPECT_EQ(Run(&KXFieldScene::OnReceiveMovePacing, Value(4032, c.nValue)), 1);
        EXPECT_EQ(g_nMovePacing, c.nPacing) << c.nValue;
        EXPECT_EQ(Run(&KXFieldScene::OnReceiveFieldValue4056, Value(4056, c.nValue)), 1);
        EXPECT_EQ(g_nClassSkillBonus, c.nBonus) << c.nValue;
        EXPECT_EQ(Run(&KXFieldScene::OnReceiveFieldFlag4029, Value(4029, c.nValue)), 1);
        EXPECT_EQ(g_bFieldFlag4029, c.bFlag4029) << c.nValue;
    }
}

// The server's divisor and time of day, the local time it is compared with, and the period and
// minute offset that must come out.
struct EventTimerCase {
    const char* szName;
    int32_t nDivisor;
    int32_t nHour;
    int32_t nMinute;
    uint16_t wLocalHour;
    uint16_t wLocalMinute;
    int32_t nPeriod;
    int32_t nOffset;
};

class FieldEventTimerTest : public FieldHudValuesTest, public testing::WithParamInterface<EventTimerCase> {};

// The offset is the server's time minus the local time in minutes, kept as a remainder within one
// day of 1440 minutes. A server at 8:15 against a local 9:45 gives 495 - 585 = -90. The period is
// the divisor itself when it is positive, and 900 when it is zero or negative.
TEST_P(FieldEventTimerTest, ScheduleDivisorAndMinuteOffset) {
    const EventTimerCase& c = GetParam();
    g_LocalNow = {};
    g_LocalNow.wHour = c.wLocalHour;
    g_LocalNow.wMinute = c.wLocalMinute;
    // Cleared first, so the check below proves that the message itself marks the schedule as
    // known.
    g_bEventScheduleKnown = false;
    Bytes v = Message(1712, 72);
    PutI32(v, 16, 1);
    PutI32(v, 20, c.nDivisor);
    // The hour mask has no clamp in this test: it must arrive unchanged.
    PutI32(v, 24, 0x00F00F);
    PutI32(v, 28, c.nHour);
    PutI32(v, 32, c.nMinute);
    EXPECT_EQ(Run(&KXFieldScene::OnReceiveEventTimer, v), 1);
    EXPECT_TRUE(g_bEventScheduleKnown);
    EXPECT_EQ(g_nSkillMotionSwitch, 1);
    EXPECT_EQ(g_nEventPeriod, c.nPeriod);
    EXPECT_EQ(g_nEventHourMask, 0x00F00F);
    EXPECT_EQ(g_nEventMinuteOffset, c.nOffset);
}

// The last two rows need the day remainder. INT_MAX hours leave 7 after whole days, so the offset
// is 7 * 60 = 420, and multiplying by 60 in 32 bits before reducing would overflow. For -30 hours
// against a local 1:00 the difference is -31 hours, which leaves -7 hours or -420 minutes; the
// sign is kept.
INSTANTIATE_TEST_SUITE_P(Table, FieldEventTimerTest,
                         testing::Values(EventTimerCase{"divisor_zero", 0, 12, 30, 12, 0, 900, 30},
                                         EventTimerCase{"divisor_negative", -4, 0, 0, 23, 59, 900, -1439},
                                         EventTimerCase{"divisor_one", 1, 10, 0, 10, 0, 1, 0},
                                         EventTimerCase{"server_behind", 450, 8, 15, 9, 45, 450, -90},
                                         EventTimerCase{"huge_hour_within_a_day", 600, INT_MAX, 0, 0, 0, 600, 420},
                                         EventTimerCase{"two_days_behind", 600, -30, 0, 1, 0, 600, -420}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Both tables carry their entry count at offset 12. A count above the table's limit, or a negative
// one, is stored as 0 and not cut down to the limit, so the table then reads as empty.
TEST_F(FieldHudValuesTest, TooltipTablesKeepTheirCountsInRange) {
    Bytes b = Message(4004, kTooltipTableBBytes);
    PutI32(b, 12, 65);
    // Fills each 40-byte entry to its last byte, so no text arrives with a terminator. The handler
    // has to put a zero into byte 39 and leave byte 38 alone, and it does so even though the count
    // of 65 was refused.
    std::memset(b.data() + 16, 'x', kTooltipTableBBytes - 16);
    Run(&KXFieldScene::OnReceiveEventRecord4004, b);
    EXPECT_EQ(GetMsgU32(g_TooltipTableB, 12), 0u);
    for (int i = 0; i < kTooltipTableBEntries; ++i) {
        EXPECT_EQ(g_TooltipTableB[16 + size_t(i) * 40 + 39], 0) << i;
        EXPECT_EQ(g_TooltipTableB[16 + size_t(i) * 40 + 38], 'x') << i;
    }
    // 64 is the largest count the second table accepts, one below the refused 65.
    PutI32(b, 12, 64);
    Run(&KXFieldScene::OnReceiveEventRecord4004, b);
    EXPECT_EQ(GetMsgU32(g_TooltipTableB, 12), 64u);

    Bytes a = Message(4002, kTooltipTableABytes);
    // The first table's limit is 16, so 16 is kept while 17 and -1 both give 0 below.
    PutI32(a, 12, 16);
    Run(&KXFieldScene::OnReceiveEventRecord4002, a);
    EXPECT_EQ(GetMsgU32(g_TooltipTableA, 12), 16u);
    // The first table's arrival empties the second one's count.
    EXPECT_EQ(GetMsgU32(g_TooltipTableB, 12), 0u);
    PutI32(a, 12, 17);
    Run(&KXFieldScene::OnReceiveEventRecord4002, a);
    EXPECT_EQ(GetMsgU32(g_TooltipTableA, 12), 0u);
    PutI32(a, 12, -1);
    Run(&KXFieldScene::OnReceiveEventRecord4002, a);
    EXPECT_EQ(GetMsgU32(g_TooltipTableA, 12), 0u);
}

// 3523 fills the object manager's party slots, which the party-slot tooltips read.
TEST_F(FieldHudValuesTest, PartySlotRecordsByKeyThenFreeThenFirst) {
    // Sends the record through the object manager's dispatch, not through a field handler. The key
    // is at offset 12 and the mark is the last of the 56 bytes, so finding the mark in a slot
    // shows that the record was copied to its end.
    auto Dispatch = [&](uint32_t uKey, uint8_t byMark) {
        Bytes v = Message(3523, 56);
        PutI32(v, 12, int32_t(uKey));
        v[55] = byMark;
        m_pManager->DispatchPacket(GetMsgType(v.data()), v.data());
    };
    auto& aSlots = m_pManager->m_aabyPartySlots;
    // Fills eleven of the twelve slots in order, key k * 10 landing in slot k - 1. That is why key
    // 30 is looked for in slot 2 and key 110 in slot 10, and why one slot is still free for key
    // 120.
    for (uint32_t k = 1; k <= 11; ++k) {
        Dispatch(k * 10, uint8_t(k));
    }
    EXPECT_TRUE(g_bPartySlotsChanged);
    EXPECT_EQ(GetMsgU32(aSlots[10], 12), 110u);
    Dispatch(30, 99); // the same key replaces its record
    EXPECT_EQ(aSlots[2][55], 99);
    Dispatch(120, 7); // the last free one
    EXPECT_EQ(GetMsgU32(aSlots[11], 12), 120u);
    Dispatch(130, 8); // all full: slot 0
    EXPECT_EQ(GetMsgU32(aSlots[0], 12), 130u);
    EXPECT_EQ(aSlots[0][55], 8);
}

// The messages share one text control and differ in what they touch: 944 and 955 write the text
// and stamp the time, 975 also shows or hides it and keeps the total, and 976 writes the text
// alone.
TEST_F(FieldHudValuesTest, CounterTexts) {
    // The label in front of the number comes from entry 230 of the string table, so the test fills
    // that entry before sending 944.
    std::snprintf(g_aStringTable[230], kStringTableEntrySize, "%s", "Pontos");
    g_nGameTime = 1234;
    Run(&KXFieldScene::OnReceiveFieldValue944, Value(944, 77));
    EXPECT_STREQ(m_pCounter->GetText(), "Pontos 77");
    EXPECT_EQ(g_nHudCounterValue, 77);
    EXPECT_EQ(m_pField->m_nHudCounterTime, 1234u);
    EXPECT_EQ(m_pCounter->IsVisible(), 1);

    g_nGameTime = 2000;
    // The two numbers are packed into one value, 0x002812FF here. The low byte gives 255 and the
    // high word 0x0028 gives 40. The 0x12 in the second byte must be ignored: reading the whole
    // low word would show 4863.
    Run(&KXFieldScene::OnReceiveFieldCounter955, Value(955, int32_t(0x002800FF | 0x00001200)));
    EXPECT_STREQ(m_pCounter->GetText(), "255 / 40");
    EXPECT_EQ(m_pField->m_nHudCounterTime, 2000u);

    Run(&KXFieldScene::OnReceiveFieldCounter975, Value(975, 0));
    EXPECT_EQ(m_pCounter->IsVisible(), 0);
    EXPECT_STREQ(m_pCounter->GetText(), "255 / 40"); // hiding keeps the text
    // A total above zero shows the text again and starts the count at 0.
    Run(&KXFieldScene::OnReceiveFieldCounter975, Value(975, 40));
    EXPECT_EQ(m_pCounter->IsVisible(), 1);
    EXPECT_STREQ(m_pCounter->GetText(), "0 / 40");
    EXPECT_EQ(m_pField->m_nHudCounterTotal, 40);
    // The text is placed 130 units from the right edge, so its position follows the render width.
    EXPECT_FLOAT_EQ(m_pCounter->m_fX, GetRenderWidth() - 130.0f);

    // Hidden beforehand, because after 975 the text is visible and a wrong show by 976 could not
    // be noticed.
    m_pCounter->SetVisible(0);
    Bytes v = Message(976, 20);
    PutI32(v, 12, 3);
    PutI32(v, 16, 40);
    Run(&KXFieldScene::OnReceiveFieldCounter976, v);
    EXPECT_STREQ(m_pCounter->GetText(), "3 / 40");
    EXPECT_EQ(m_pCounter->IsVisible(), 0); // 976 only writes the text
}

// With no text control the handlers must still store the value and consume the message; the null
// pointer only skips the drawing part.
TEST_F(FieldHudValuesTest, CounterWithoutItsTextIsKeptOnly) {
    m_pField->m_pTimedNoticeText = nullptr;
    EXPECT_EQ(Run(&KXFieldScene::OnReceiveFieldValue944, Value(944, 5)), 1);
    EXPECT_EQ(g_nHudCounterValue, 5);
    EXPECT_EQ(Run(&KXFieldScene::OnReceiveFieldCounter975, Value(975, 9)), 1);
    EXPECT_EQ(m_pField->m_nHudCounterTotal, 9);
}

// One handler serves three message types and tells them apart by the type in the header: 929 and
// 16321 start the event count-down, 1009 starts or stops the prize count-down. The start is the
// game time at arrival, so each part uses another g_nGameTime to prove that a new stamp was taken.
TEST_F(FieldHudValuesTest, DominationTimes) {
    g_nGameTime = 5000;
    Run(&KXFieldScene::OnReceiveDominationTime, Value(929, 300));
    EXPECT_EQ(m_pField->m_nCountdownSeconds, 300);
    EXPECT_EQ(m_pField->m_nEventCountdownStart, 5000u);
    EXPECT_EQ(m_pField->m_bEventCountdown, 1);

    g_nGameTime = 6000;
    // Reset by hand, since 929 has already set it and 16321 must be seen to set it again.
    m_pField->m_bEventCountdown = 0;
    Run(&KXFieldScene::OnReceiveDominationTime, Value(16321, 90));
    EXPECT_EQ(m_pField->m_nCountdownSeconds, 90);
    EXPECT_EQ(m_pField->m_nEventCountdownStart, 6000u);
    EXPECT_EQ(m_pField->m_bEventCountdown, 1);

    // Starting the prize count-down must leave this old text as it is; only the value 0 empties
    // and hides it and clears the running flag.
    SText* pValue = FieldText(-78, "12:00");
    m_pField->m_pPrizeCountdownText = pValue;
    g_nGameTime = 7000;
    Run(&KXFieldScene::OnReceiveDominationTime, Value(1009, 45));
    EXPECT_EQ(m_pField->m_bPrizeCountdown, 1);
    EXPECT_EQ(m_pField->m_nPrizeCountdownStart, 7000u);
    EXPECT_STREQ(pValue->GetText(), "12:00");
    Run(&KXFieldScene::OnReceiveDominationTime, Value(1009, 0));
    EXPECT_EQ(m_pField->m_bPrizeCountdown, 0);
    EXPECT_STREQ(pValue->GetText(), "");
    EXPECT_EQ(pValue->IsVisible(), 0);
    m_pField->m_pPrizeCountdownText = nullptr;
}

// The fields read here are the cash at offset 28, a 12-byte text at 32 and the honour at 48. The
// 777 at offset 44 lies directly behind the text.
TEST_F(FieldHudValuesTest, CurrencyTextIsTerminatedInItsField) {
    SText* pCash = FieldText(6000069);
    Bytes v = Message(8498, 52);
    PutI32(v, 28, 1500);
    // With all twelve bytes in use, the handler must add the terminator in its own buffer. A plain
    // string copy would run on into the bytes of 777, 0x09 and 0x03, and the text would be longer
    // than twelve characters.
    std::memset(v.data() + 32, 'Z', 12); // no terminator in the field
    PutI32(v, 44, 777);
    PutI32(v, 48, 42);
    EXPECT_EQ(Run(&KXFieldScene::OnReceiveCurrencyInfo, v), 1);
    EXPECT_EQ(g_nCashPoints, 1500);
    EXPECT_EQ(g_nHonorPoints, 42);
    EXPECT_STREQ(g_szCurrencyText, "ZZZZZZZZZZZZ");
    // The cash is also written to the text control with id 6000069, as a plain number without
    // digit grouping.
    EXPECT_STREQ(pCash->GetText(), "1500");
}

// The declared message size and own guild value, followed by the three results expected from that
// size.
struct GuildCase {
    const char* szName;
    uint16_t wSize;
    uint32_t uOwn;
    uint16_t wOwnWord;
    uint8_t byRelation;
    uint16_t wAlly;
};

class FieldGuildWordsTest : public FieldHudValuesTest, public testing::WithParamInterface<GuildCase> {};

TEST_P(FieldGuildWordsTest, BySize) {
    const GuildCase& c = GetParam();
    // Differs from the 5 in the message, so 9 afterwards means the relation byte was not taken.
    m_pField->m_byGuildRelation = 9;
    Bytes v = Message(936, c.wSize);
    // Gives the buffer 24 bytes in each case, so the writes below fit even for the 12-byte
    // message. The header still declares the size under test, and the handler has to go by that.
    v.resize(24, 0);
    PutI32(v, 12, int32_t(c.uOwn));
    v[16] = 5;
    Put16(v, 20, 0x0ABC);
    EXPECT_EQ(Run(&KXFieldScene::OnReceiveGuildWords, v), 1);
    // The words the skill and attack rules compare guilds with.
    EXPECT_EQ(fieldhunt::OwnGuild(), c.wOwnWord);
    EXPECT_EQ(m_pField->m_byGuildRelation, c.byRelation);
    EXPECT_EQ(fieldhunt::AlliedGuild(), c.wAlly);
}

// Only three sizes are accepted, and each larger one adds a field: 16 gives the own word, 20 also
// the relation, 24 also the ally. The own word is the low half of the value, 0x00050077 giving
// 0x0077. No guild, 0xFFFF, results only when all 32 bits are zero: 0x10000 has a zero low half
// and still gives 0x0000.
INSTANTIATE_TEST_SUITE_P(Table, FieldGuildWordsTest,
                         testing::Values(GuildCase{"size_16", 16, 0x00050077, 0x0077, 9, 0x4321},
                                         GuildCase{"size_16_no_guild", 16, 0, 0xFFFF, 9, 0x4321},
                                         GuildCase{"size_20", 20, 0x10000, 0x0000, 5, 0x4321},
                                         GuildCase{"size_24", 24, 0x33, 0x0033, 5, 0x0ABC},
                                         GuildCase{"size_18_nothing", 18, 0x33, 0x1234, 9, 0x4321},
                                         GuildCase{"size_12_nothing", 12, 0x33, 0x1234, 9, 0x4321},
                                         GuildCase{"size_28_nothing", 28, 0x33, 0x1234, 9, 0x4321}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Handlers with one simple effect each, checked in one test. 43761 stores its value as it is,
// negative ones included.
TEST_F(FieldHudValuesTest, SingleValues) {
    Run(&KXFieldScene::OnReceiveFieldValue43761, Value(43761, -8));
    EXPECT_EQ(m_pField->m_nFieldValue43761, -8);

    // A track other than -1 is set first: the value 3 must leave it alone, while the value 0
    // resets it to -1.
    g_nFieldMusicTrack = 4;
    Run(&KXFieldScene::OnReceiveFieldValue940, Value(940, 3));
    EXPECT_EQ(g_nFieldValue940, 3);
    EXPECT_EQ(g_nFieldMusicTrack, 4);
    Run(&KXFieldScene::OnReceiveFieldValue940, Value(940, 0));
    EXPECT_EQ(g_nFieldValue940, 0);
    EXPECT_EQ(g_nFieldMusicTrack, -1);

    // Message 450 always prices the same two items, 412 from offset 12 and 413 from offset 16. The
    // starting price of 1 differs from both new prices.
    GetItemDef(412).m_nPrice = 1;
    GetItemDef(413).m_nPrice = 1;
    Bytes p = Message(450, 20);
    PutI32(p, 12, 250);
    PutI32(p, 16, 9000);
    Run(&KXFieldScene::OnReceiveItemPrices450, p);
    EXPECT_EQ(GetItemDef(412).m_nPrice, 250);
    EXPECT_EQ(GetItemDef(413).m_nPrice, 9000);
    // The item table is shared with other tests, so the prices are cleared again.
    GetItemDef(412).m_nPrice = 0;
    GetItemDef(413).m_nPrice = 0;

    // The handler finds the button by id 299; the value 1 selects it and 2 deselects it.
    auto* pButton = FieldControl(new SButton(-1, 0, 0, 10, 10, 0xffffffff, 0, " "), 299);
    Run(&KXFieldScene::OnReceiveWindowToggle932, Value(932, 1));
    EXPECT_EQ(pButton->m_bSelected, 1);
    Run(&KXFieldScene::OnReceiveWindowToggle932, Value(932, 2));
    EXPECT_EQ(pButton->m_bSelected, 0);
}

// A show request that arrives before the grace end is swallowed once: it clears the grace and
// leaves the control hidden, so the same request sent again shows it.
TEST_F(FieldHudValuesTest, Timer50801WithinTheReconnectGrace) {
    SText* pControl = FieldText(15715);
    pControl->SetVisible(0);
    g_nGameTime = 1000;
    g_nReconnectGraceEnd = 2000;
    Run(&KXFieldScene::OnReceiveFieldTimer50801, Value(50801, 1));
    EXPECT_EQ(g_nReconnectGraceEnd, 0u);
    EXPECT_EQ(pControl->IsVisible(), 0);
    Run(&KXFieldScene::OnReceiveFieldTimer50801, Value(50801, 1));
    EXPECT_EQ(pControl->IsVisible(), 1);
    g_nReconnectGraceEnd = 2000;
    Run(&KXFieldScene::OnReceiveFieldTimer50801, Value(50801, 0)); // hiding ignores the grace
    EXPECT_EQ(pControl->IsVisible(), 0);
    EXPECT_EQ(g_nReconnectGraceEnd, 2000u);
    // The game time now equals the grace end, and that already counts as over: the control is
    // shown at the first request.
    g_nGameTime = 2000;
    Run(&KXFieldScene::OnReceiveFieldTimer50801, Value(50801, 1)); // the grace is over
    EXPECT_EQ(pControl->IsVisible(), 1);
}

// Adds the controls the daily reward message fills: one grid with seven day cells, four
// single-cell reward grids with a text each, and the text for the total.
class FieldRewardDaysTest : public FieldHudValuesTest {
protected:
    void SetUp() override {
        FieldHudValuesTest::SetUp();
        m_pDays = FieldGrid(15718, 1, 7);
        // The ids do not follow the reward order. Reward 1 uses grid 15722 with text 15726 and
        // reward 2 uses 15721 with 15725, so counting upward from 15720 would swap the two.
        const int32_t aGrids[4] = {15720, 15722, 15721, 15723};
        const int32_t aTexts[4] = {15724, 15726, 15725, 15727};
        for (int r = 0; r < 4; ++r) {
            m_apGrids[r] = FieldGrid(aGrids[r], 1, 1);
            // The placeholder makes it visible when the handler empties the text of a reward that
            // has no item.
            m_apTexts[r] = FieldText(aTexts[r], "old");
        }
        m_pTotal = FieldText(15728);
        std::snprintf(DefineItem(2001, 0).m_szName, kItemNameSize, "%s", "Elixir");
        std::snprintf(DefineItem(2002, 0).m_szName, kItemNameSize, "%s", "Pergaminho");
    }
    // Builds message 1649. Seven days of four 8-byte items fill offsets 12 to 235, a claimed flag
    // for each day follows from 236, and the selected day is the byte at 244. Days count from 0.
    Bytes Rewards(int nSelected, std::initializer_list<int> claimed) {
        Bytes v = Message(1649, 248);
        for (int d : claimed) {
            v[236 + size_t(d)] = 1;
        }
        v[244] = uint8_t(nSelected);
        return v;
    }
    SGridControl* m_pDays = nullptr;
    SGridControl* m_apGrids[4] = {};
    SText* m_apTexts[4] = {};
    SText* m_pTotal = nullptr;
};

TEST_F(FieldRewardDaysTest, DaysClaimedAndTheSelectedDaysRewards) {
    Bytes v = Rewards(2, {0, 3});
    ItemSlot stack{};
    stack.m_nItemCode = 2001;
    // Effect 61 carries the stack size, which the reward text shows as "x5". The second item has
    // no such effect, so its text is the bare name.
    stack.m_aEffects[0] = {61, 5};
    // An item's offset is 12 + 32 * day + 8 * reward, so day 2 has reward 0 at 76, reward 2 at 92
    // and reward 3 at 100. Reward 1 stays zero and must leave its grid and text empty.
    PutSlot(v, 12 + 32 * 2 + 8 * 0, stack);
    ItemSlot single{};
    single.m_nItemCode = 2002;
    PutSlot(v, 12 + 32 * 2 + 8 * 2, single);
    ItemSlot outOfRange{};
    outOfRange.m_nItemCode = 10000;
    PutSlot(v, 12 + 32 * 2 + 8 * 3, outOfRange);
    EXPECT_EQ(Run(&KXFieldScene::OnReceiveRewardDays, v), 1);

    EXPECT_EQ(m_pDays->m_nGridKind, 5);
    ASSERT_EQ(m_pDays->m_nItemCount, 7);
    for (int d = 0; d < 7; ++d) {
        SGridControlItem* pDay = m_pDays->PickItemAt(d, 0);
        ASSERT_NE(pDay, nullptr) << d;
        const bool bClaimed = d == 0 || d == 3;
        // A claimed day shows item 6107 with the value 0; an open one shows 6100 + day with the
        // day number counted from 1. Day 2 is therefore item 6102 with the value 3.
        EXPECT_EQ(pDay->GetItemCode(), bClaimed ? 6107 : 6100 + d);
        EXPECT_EQ(pDay->GetItem()->m_aEffects[0].m_byCode, 99);
        EXPECT_EQ(pDay->GetItem()->m_aEffects[0].m_byValue, bClaimed ? 0 : d + 1);
    }
    // The total counts the claimed flags, here days 0 and 3, and does not depend on the selected
    // day.
    EXPECT_STREQ(m_pTotal->GetText(), "Total de dias resgatados: 2");
    ASSERT_EQ(m_apGrids[0]->m_nItemCount, 1);
    EXPECT_STREQ(m_apTexts[0]->GetText(), "Elixir x5");
    EXPECT_EQ(m_apGrids[1]->m_nItemCount, 0);
    EXPECT_STREQ(m_apTexts[1]->GetText(), "");
    ASSERT_EQ(m_apGrids[2]->m_nItemCount, 1);
    EXPECT_STREQ(m_apTexts[2]->GetText(), "Pergaminho");
    EXPECT_EQ(m_apGrids[3]->m_nItemCount, 0); // code 10000 is no item
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(m_apGrids[r]->m_nGridKind, 5);
    }
}

// Days run from 0 to 6, so 7 is the first invalid selection. Every real day is filled with items,
// which makes a wrongly chosen day visible; using 7 as an index would read offset 236, where the
// claimed flags begin.
TEST_F(FieldRewardDaysTest, SelectedDaySevenFillsNoRewardGrid) {
    Bytes v = Rewards(7, {});
    ItemSlot stack{};
    stack.m_nItemCode = 2001;
    for (int d = 0; d < 7; ++d) {
        for (int r = 0; r < 4; ++r) {
            PutSlot(v, 12 + 32 * size_t(d) + 8 * size_t(r), stack);
        }
    }
    Run(&KXFieldScene::OnReceiveRewardDays, v);
    EXPECT_EQ(m_pDays->m_nItemCount, 7);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(m_apGrids[r]->m_nItemCount, 0);
        EXPECT_STREQ(m_apTexts[r]->GetText(), "");
    }
    // A second message replaces the first one's items instead of adding to them.
    Bytes w = Rewards(0, {});
    PutSlot(w, 12, stack);
    Run(&KXFieldScene::OnReceiveRewardDays, w);
    Run(&KXFieldScene::OnReceiveRewardDays, w);
    EXPECT_EQ(m_pDays->m_nItemCount, 7);
    EXPECT_EQ(m_apGrids[0]->m_nItemCount, 1);
}

// The day grid is the precondition for the whole message: without it the handler stops before the
// rewards, although grid 15720 exists and day 0 has an item for it.
TEST_F(FieldHudValuesTest, RewardDaysWithoutTheDayGridDoNothing) {
    SGridControl* pReward = FieldGrid(15720, 1, 1);
    Bytes v = Message(1649, 248);
    ItemSlot s{};
    s.m_nItemCode = 2001;
    PutSlot(v, 12, s);
    EXPECT_EQ(Run(&KXFieldScene::OnReceiveRewardDays, v), 1);
    EXPECT_EQ(pReward->m_nItemCount, 0);
}

// A handler, the message type it is called with and the smallest size it accepts.
struct ShortCase {
    const char* szName;
    Handler pfn;
    uint16_t wType;
    uint16_t wNeeded;
};

class FieldShortValueTest : public FieldHudValuesTest, public testing::WithParamInterface<ShortCase> {};

// One byte short of what the handler reads: consumed with one log line and nothing changed. The buffer
// is exactly the declared size, so a read past it is a sanitizer fault.
TEST_P(FieldShortValueTest, ConsumedWithOneLineAndNoChange) {
    const ShortCase& c = GetParam();
    // Known values in the places that several of these handlers write, so an early write before
    // the size check would be seen.
    m_pCounter->SetText("before", 0);
    m_pCounter->SetVisible(0);
    g_nFieldValue940 = 11;
    g_nCashPoints = 12;
    m_pField->m_nCountdownSeconds = 13;
    // Filled with 0xFF, so a field read by mistake would mostly come out as -1 and differ from the
    // values set above. The size in bytes 0 and 1 and the type in bytes 4 and 5 are then written
    // low byte first.
    Bytes v(c.wNeeded - 1u, 0xFF);
    v[0] = uint8_t(c.wNeeded - 1);
    v[1] = uint8_t((c.wNeeded - 1) >> 8);
    v[4] = uint8_t(c.wType);
    v[5] = uint8_t(c.wType >> 8);
    EXPECT_EQ(Run(c.pfn, v), 1);
    const std::string strLog = Log();
    EXPECT_EQ(CountLines(strLog), 1) << strLog;
    // 1877 goes through the scroll macro's own reader, which names the message in its line.
    const std::string strLine =
        c.wType == 1877 ? std::string("MSG_FieldValues1877: ") : "Short message " + std::to_string(c.wType);
    EXPECT_NE(strLog.find(strLine), std::string::npos) << strLog;
    EXPECT_STREQ(m_pCounter->GetText(), "before");
    EXPECT_EQ(m_pCounter->IsVisible(), 0);
    EXPECT_EQ(g_nFieldValue940, 11);
    EXPECT_EQ(g_nCashPoints, 12);
    EXPECT_EQ(m_pField->m_nCountdownSeconds, 13);
}

// The needed size ends at the last byte the handler reads, which can be less than the size sent
// elsewhere: 1649 needs 245 because the selected day at offset 244 is its last field, while
// Rewards builds 248. A needed size of 12 means the header alone.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldShortValueTest,
    testing::Values(ShortCase{"tooltip_record_3523", &KXFieldScene::OnReceiveTooltipRecord, 3523, 56},
                    ShortCase{"timer_50801", &KXFieldScene::OnReceiveFieldTimer50801, 50801, 16},
                    ShortCase{"value_940", &KXFieldScene::OnReceiveFieldValue940, 940, 16},
                    ShortCase{"value_944", &KXFieldScene::OnReceiveFieldValue944, 944, 16},
                    ShortCase{"counter_955", &KXFieldScene::OnReceiveFieldCounter955, 955, 16},
                    ShortCase{"counter_975", &KXFieldScene::OnReceiveFieldCounter975, 975, 16},
                    ShortCase{"counter_976", &KXFieldScene::OnReceiveFieldCounter976, 976, 20},
                    ShortCase{"domination_929", &KXFieldScene::OnReceiveDominationTime, 929, 16},
                    ShortCase{"domination_1009", &KXFieldScene::OnReceiveDominationTime, 1009, 16},
                    ShortCase{"domination_16321", &KXFieldScene::OnReceiveDominationTime, 16321, 16},
                    ShortCase{"prices_450", &KXFieldScene::OnReceiveItemPrices450, 450, 20},
                    ShortCase{"currency_8498", &KXFieldScene::OnReceiveCurrencyInfo, 8498, 52},
                    ShortCase{"sky_395", &KXFieldScene::OnReceiveFieldValue395, 395, 16},
                    ShortCase{"sound_931", &KXFieldScene::OnReceiveFieldValue931, 931, 16},
                    ShortCase{"toggle_932", &KXFieldScene::OnReceiveWindowToggle932, 932, 16},
                    ShortCase{"values_1877", &KXFieldScene::OnReceiveFieldValues1877, 1877, 28},
                    ShortCase{"reward_days_1649", &KXFieldScene::OnReceiveRewardDays, 1649, 245},
                    ShortCase{"shop_list_380", &KXFieldScene::OnReceiveNpcShopList, 380, 236},
                    ShortCase{"shop_list_464", &KXFieldScene::OnReceiveNpcShopList, 464, 236},
                    ShortCase{"shop_list_6095", &KXFieldScene::OnReceiveNpcShopList6095, 6095, 236},
                    ShortCase{"price_page_1000", &KXFieldScene::OnReceiveNpcShopPage, 1000, 176},
                    ShortCase{"shop_close_406", &KXFieldScene::OnReceiveNpcShopClose, 406, 12},
                    ShortCase{"cargo_close_412", &KXFieldScene::OnReceiveCargoClose, 412, 12},
                    ShortCase{"craft_close_935", &KXFieldScene::OnReceiveCloseCraftWindows, 935, 12},
                    ShortCase{"shop_sold_923", &KXFieldScene::OnReceiveShopItemSold, 923, 20}),
    [](const auto& info) { return std::string(info.param.szName); });

// A null message must be answered with 1 before anything is read from it, the size included.
TEST_F(FieldHudValuesTest, NullMessagesAreConsumed) {
    const Handler aHandlers[] = {&KXFieldScene::OnReceiveFieldValue944, &KXFieldScene::OnReceiveGuildWords,
                                 &KXFieldScene::OnReceiveRewardDays, &KXFieldScene::OnReceiveNpcShopList,
                                 &KXFieldScene::OnReceiveShopItemSold};
    for (Handler pfn : aHandlers) {
        EXPECT_EQ((m_pField.get()->*pfn)(nullptr), 1);
    }
}

} // namespace
