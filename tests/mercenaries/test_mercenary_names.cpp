// Mercenary names (custom names read at most 12 bytes of whole characters), hire and out tests, level cap
// and experience rules, the rename cooldown, doll line counts, the tactic hover boxes, and the gold,
// fallen and gear-lock rules over the stores.
#include "mercenary_test_support.h"

namespace {

class MercenaryNamesTest : public merctest::MercenaryTest {
protected:
    // The length is passed so that a name may hold a zero byte or fill its field without a
    // terminator. The field is cleared first, or the tail of a longer earlier name would remain.
    // Neither the index nor the length is checked.
    static void SetName(int32_t m, const char* p, size_t n) {
        std::memset(Block().m_aszNames[m], 0, kMercenaryCustomNameBytes);
        std::memcpy(Block().m_aszNames[m], p, n);
    }
    void SetOwnLevel(int16_t nLevel) { g_pObjectManager->m_OwnCharacter.m_nLevel = nLevel; }
};

// A custom name replaces both the long and the short default. Valid indexes are 0 to 5; anything
// outside gives an empty name.
TEST_F(MercenaryNamesTest, CustomNamesOrTheListedDefaults) {
    EXPECT_EQ(GetMercenaryDisplayName(0), "Ironwall the Heavy Guard");
    EXPECT_EQ(GetMercenaryDisplayName(5), "Longnight the Arcane Sage");
    EXPECT_EQ(GetMercenaryShortName(3), "Blazebanner");
    SetName(3, "Blaze", 5);
    EXPECT_EQ(GetMercenaryDisplayName(3), "Blaze");
    EXPECT_EQ(GetMercenaryShortName(3), "Blaze");
    SetName(3, "\0Hidden", 7);
    EXPECT_EQ(GetMercenaryDisplayName(3), "Blazebanner the War Commander") << "a first byte of 0 is no name";
    EXPECT_EQ(GetMercenaryDisplayName(6), "");
    EXPECT_EQ(GetMercenaryDisplayName(-1), "");
}

TEST_F(MercenaryNamesTest, ACustomNameIsReadAtMostTwelveBytesOfWholeCharacters) {
    const char kSix[] = "\xB0\xA1\xB0\xA2\xB0\xA3\xB0\xA4\xB0\xA5\xB0\xA6";
    SetName(1, kSix, 12);
    EXPECT_EQ(GetMercenaryDisplayName(1), kSix) << "six double-byte characters whole";
    // Thirteen bytes without a terminator, the next mercenary's name right after them.
    SetName(1, "ABCDEFGHIJKLM", 13);
    // The neighbour's name is filled in so that a read running past the field would show up as
    // extra letters.
    SetName(2, "Next", 4);
    EXPECT_EQ(GetMercenaryDisplayName(1), "ABCDEFGHIJKL");
    // Eleven letters then a double-byte character that would pass 12 bytes: left out.
    SetName(1, "ABCDEFGHIJK\xB0\xA1", 13);
    // The pair would end at byte 13, so the name stops at 11 bytes rather than showing half a
    // character.
    EXPECT_EQ(GetMercenaryDisplayName(1), "ABCDEFGHIJK");
}

// Both parts are required: a contract without a level and a level without a contract each count as
// not hired. Contract values 1 and 2 are both accepted.
TEST_F(MercenaryNamesTest, HiredNeedsAContractAndALevel) {
    struct Case {
        uint8_t byContract;
        uint16_t wLevel;
        bool bHired;
    };
    for (const Case& c : {Case{1, 0, false}, Case{0, 5, false}, Case{1, 1, true}, Case{2, 100, true}}) {
        Block().m_aEntries[4].m_byContract = c.byContract;
        Block().m_aEntries[4].m_wLevel = c.wLevel;
        EXPECT_EQ(IsMercenaryHired(4), c.bHired) << int(c.byContract) << "/" << c.wLevel;
    }
    EXPECT_FALSE(IsMercenaryHired(6));
    EXPECT_FALSE(IsMercenaryHired(-1));
}

// The first value of a slot marks it as in use and the second names the mercenary. Slot 0 names
// mercenary 3 without being in use, so the search has to go on to slot 2.
TEST_F(MercenaryNamesTest, OutMeansAnOutSlotInUseHoldsIt) {
    MercenaryListMessage& r = g_MercenaryState.m_Message;
    r.m_aOutSlots[0] = {0, 3, 50, {}};
    r.m_aOutSlots[2] = {1, 3, 50, {}};
    r.m_aOutSlots[1] = {1, 5, 20, {}};
    EXPECT_EQ(FindMercenaryDeploySlot(3), 2) << "slot 0 is not in use";
    EXPECT_EQ(FindMercenaryDeploySlot(5), 1);
    EXPECT_TRUE(IsMercenaryOut(3));
    EXPECT_FALSE(IsMercenaryOut(0));
    // Index 0 needs care, since a zeroed slot would also name mercenary 0; the in-use mark keeps
    // it from matching.
    EXPECT_EQ(FindMercenaryDeploySlot(0), -1);
}

// The cap is the own level less 4, held between 1 and 100: level 10 gives 6, level 2 gives 1 and
// level 200 gives 100. The server's cap replaces it if the settings have been received, the option
// bit is set and the value is above 0.
TEST_F(MercenaryNamesTest, LevelCapFromTheOwnLevelOrTheServer) {
    for (const auto& [nLevel, nCap] : {std::pair<int16_t, int32_t>{2, 1}, {200, 100}, {10, 6}, {104, 100}, {0, 1}}) {
        SetOwnLevel(nLevel);
        EXPECT_EQ(GetMercenaryLevelCap(), nCap) << nLevel;
    }
    SetOwnLevel(50);
    g_MercenarySettings.m_nServerLevelCap = 70;
    g_MercenarySettings.m_nOptionBits = kMercenaryOptionServerLevelCap;
    EXPECT_EQ(GetMercenaryLevelCap(), 46) << "settings not received";
    g_MercenarySettings.m_bReceived = true;
    EXPECT_EQ(GetMercenaryLevelCap(), 70);
    g_MercenarySettings.m_nServerLevelCap = 0;
    EXPECT_EQ(GetMercenaryLevelCap(), 46);
    g_MercenarySettings.m_nServerLevelCap = 150;
    g_MercenarySettings.m_nOptionBits = 0;
    EXPECT_EQ(GetMercenaryLevelCap(), 46) << "without bit 0x2000";
}

// Without a factor the need is 2000 per level, and a level below 1 counts as 1: level 7 needs
// 14000, level -3 needs 2000. Mercenary 3 has the largest 32-bit factor, so its product needs 64
// bits before it is brought down to the result.
TEST_F(MercenaryNamesTest, ExperienceNeededInSixtyFourBits) {
    g_MercenarySettings.m_bReceived = true;
    g_MercenarySettings.m_anExpFactor[0] = 50;
    g_MercenarySettings.m_anExpFactor[1] = 1;
    g_MercenarySettings.m_anExpFactor[3] = 2147483647;
    struct Case {
        int32_t nMercenary;
        int32_t nLevel;
        int64_t nNeeded;
    };
    const Case kCases[] = {
        {0, 10, 14},          {1, 1, 1},       {2, 7, 14000}, {2, 0, 2000}, {2, -3, 2000},
        {3, 100, 2000000000}, {3, 1, 4294967}, {6, 5, 10000},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(GetMercenaryExpNeeded(c.nMercenary, c.nLevel), c.nNeeded) << c.nMercenary << " L" << c.nLevel;
    }
    g_MercenarySettings.m_bReceived = false;
    EXPECT_EQ(GetMercenaryExpNeeded(0, 10), 20000) << "factors count once received";
}

// The settings carry a duration, not an end time, so the receipt time is the starting point: 3725
// - 25 = 3700 seconds, or 1 hour, 1 minute and 40 seconds. Once over, the result may be zero or
// below, and callers must accept both.
TEST_F(MercenaryNamesTest, RenameCooldownCountsFromTheSettingsReceipt) {
    m_pTimer->SetServerTime(0xFFFFFF00u);
    g_MercenarySettings.m_bReceived = true;
    g_MercenarySettings.m_dwReceiptMs = GetGameClockMs();
    g_MercenarySettings.m_nRenameCooldownSeconds = 3725;
    SetNow(25000);
    const int32_t nLeft = GetRenameSecondsLeft();
    EXPECT_EQ(nLeft, 3700) << "25 s across the clock's wrap";
    EXPECT_EQ(nLeft / 3600, 1);
    EXPECT_EQ(nLeft / 60 % 60, 1);
    SetNow(3725 * 1000 + 5000);
    EXPECT_LE(GetRenameSecondsLeft(), 0);
}

TEST_F(MercenaryNamesTest, ADollLineCountsItsFiveTiers) {
    for (int t = 0; t < 5; ++t) {
        Block().m_awDollCounts[3 + 10 * t] = uint16_t(t + 1);
    }
    Block().m_awDollCounts[4] = 100;
    Block().m_awDollCounts[53] = 7; // the shiny doll of line 3 is not a tier
    EXPECT_EQ(CountDollLine(3), 15);
    EXPECT_EQ(CountDollLine(4), 100);
    EXPECT_EQ(CountDollLine(10), 0);
    EXPECT_EQ(CountDollLine(-1), 0);
}

// The lookup uses the boxes stored by the last drawing, so it finds nothing before the row is
// drawn. A box includes its left and top edges and excludes the others: the first runs from 294 up
// to 420, and y 232 is already below the row.
TEST_F(MercenaryNamesTest, TheHoveredTacticIsTheBoxHoldingThePoint) {
    EXPECT_EQ(FindHoveredTactic(300.0f, 200.0f), -1) << "nothing drawn yet";
    g_MercenarySettings.m_bReceived = true;
    g_MercenarySettings.m_nOptionBits = kMercenaryOptionTactic;
    Block().m_aEntries[1] = {1, 3, 5, {}, 0, 0, 0};
    DrawMercenaryTacticRow(232.0f, 200.0f, 454.0f, 1, true);
    EXPECT_TRUE(g_MercenaryTacticHover.m_bDrawn);
    // Boxes at x 294, 424, 554, each 126 x 32.
    EXPECT_EQ(FindHoveredTactic(294.0f, 200.0f), 0);
    EXPECT_EQ(FindHoveredTactic(419.9f, 231.9f), 0);
    EXPECT_EQ(FindHoveredTactic(421.0f, 210.0f), -1) << "between the boxes";
    EXPECT_EQ(FindHoveredTactic(424.0f, 210.0f), 1);
    EXPECT_EQ(FindHoveredTactic(679.9f, 210.0f), 2);
    EXPECT_EQ(FindHoveredTactic(600.0f, 232.0f), -1);
}

// The settings are received here, but with no option bit the drawing leaves the hover boxes unset.
TEST_F(MercenaryNamesTest, TheTacticRowNeedsItsOptionBit) {
    g_MercenarySettings.m_bReceived = true;
    DrawMercenaryTacticRow(232.0f, 200.0f, 454.0f, 1, true);
    EXPECT_FALSE(g_MercenaryTacticHover.m_bDrawn);
}

TEST_F(MercenaryNamesTest, FallenSecondsCountToTheFallenUntilTime) {
    MercenaryListMessage msg = sampledata::SampleMercenaryList(0, 0);
    msg.m_block.m_aEntries[2].m_nFallenUntil = int32_t(msg.m_dwServerSeconds + 90);
    Keep(msg);
    EXPECT_EQ(GetFallenSecondsLeft(2), 90);
    // A started second counts in full: with one millisecond left the answer is still 1, and it
    // becomes 0 at exactly 90000.
    SetNow(GetGameClockMs() + 89999);
    EXPECT_EQ(GetFallenSecondsLeft(2), 1);
    SetNow(GetGameClockMs() + 1);
    EXPECT_EQ(GetFallenSecondsLeft(2), 0);
    EXPECT_EQ(GetFallenSecondsLeft(0), 0);
    EXPECT_EQ(GetFallenSecondsLeft(6), 0);
    // Read as unsigned this is 4278190080, so the difference is too large for the signed result
    // and is held at its maximum.
    Block().m_aEntries[2].m_nFallenUntil = -16777216;
    EXPECT_EQ(GetFallenSecondsLeft(2), 2147483647) << "compared unsigned: far ahead, never a negative count";
}

// A positive rule is a fixed price and a negative one a price per level: -300 at level 7 gives
// 2100. Without a level the cap of 20 - 4 = 16 is used, which gives 4800. Mercenary 1 follows rule
// 0 here, while 4 and 5 share rule 1.
TEST_F(MercenaryNamesTest, BuyOutPriceFixedOrPerLevel) {
    MercenarySettings& s = g_MercenarySettings;
    s.m_anBuyOutRule[0] = 5000;
    s.m_anBuyOutRule[1] = -300;
    Block().m_aEntries[1].m_wLevel = 7;
    Block().m_aEntries[4].m_wLevel = 7;
    SetOwnLevel(20); // cap 16
    EXPECT_EQ(GetBuyOutPrice(1), 5000);
    EXPECT_EQ(GetBuyOutPrice(4), 2100);
    EXPECT_EQ(GetBuyOutPrice(5), 300 * 16) << "no level: the level cap";
    // The lowest 32-bit number has no positive counterpart in 32 bits, so the price has to be
    // worked out in a wider type before it is capped.
    s.m_anBuyOutRule[1] = int32_t(0x80000000);
    EXPECT_EQ(GetBuyOutPrice(4), 2000000000) << "capped";
    EXPECT_EQ(GetBuyOutPrice(6), 0);
    EXPECT_FALSE(AreGoldServicesOpen());
    s.m_nOptionBits = kMercenaryOptionGoldServices;
    EXPECT_FALSE(AreGoldServicesOpen()) << "not received";
    s.m_bReceived = true;
    EXPECT_TRUE(AreGoldServicesOpen());
}

// The lock ends by time alone, so a missing reply cannot block gear actions for good: it holds at
// 2999 ms and is gone at 3000. A release ends it at once, whatever time is left.
TEST_F(MercenaryNamesTest, TheGearLockLapsesAfter3000Ms) {
    SetNow(0xFFFFF000u);
    EXPECT_FALSE(IsGearActionBusy());
    SetGearActionBusy();
    SetNow(0xFFFFF000u + 2999u);
    EXPECT_TRUE(IsGearActionBusy()) << "across the clock's wrap";
    SetNow(0xFFFFF000u + 3000u);
    EXPECT_FALSE(IsGearActionBusy());
    SetGearActionBusy();
    ReleaseGearActionBusy();
    EXPECT_FALSE(IsGearActionBusy());
}

} // namespace
