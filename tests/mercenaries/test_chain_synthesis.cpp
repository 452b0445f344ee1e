// Chain synthesis on a fake game clock with scripted replies: the request flags and pacing, the too-fast
// retries, every stop reason, the start conditions, and the auto fill of the Synthesis page.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "chain_test_support.h"
#include "fieldtools/listed_texts.h"

namespace {

using chaintest::ChainTest;
using chaintest::SentSynthesis;

// Drives the chain synthesis as a state machine on a clock the tests set by hand. Command 31 opens
// the setup, 32 sets the mode and the number of tries, and 34 starts; from then on StepAt moves
// the clock and returns what was sent, and ReplyAt delivers the server's verdict. A step sends
// nothing while a reply is pending, so the tests alternate the two. Chain, slots, settings and
// window are globals, which the checks read directly.
constexpr uint32_t kStart = 100000;
// Each chain request carries 4 and 256; 512 is added on the first try and 1024 on the last, giving
// 772, 260 and 1284.
constexpr int32_t kFirstFlags = 4 | 256 | 512;
constexpr int32_t kPlainFlags = 4 | 256;
constexpr int32_t kLastFlags = 4 | 256 | 1024;

// Starts every test with enough dolls in tiers 1 and 4 for several tries. Kinds are numbered ten
// to a tier, so tier 4 begins at 30.
class ChainMachineTest : public ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        // Tier 1: kind 0 x4, kinds 1 and 2 x3; tier 4: kind 30 x4, kinds 31 and 32 x3.
        for (int32_t nFirst : {0, 30}) {
            m_anCounts[nFirst] = 4;
            m_anCounts[nFirst + 1] = 3;
            m_anCounts[nFirst + 2] = 3;
        }
        KeepDolls();
    }
    // The setup screen, the mode and the start, with nMain in slot 0 of tier nTier.
    void Start(int32_t nMode, int32_t nTries, int32_t nTier = 1, int32_t nMain = 0) {
        // Tier and main doll are written before the setup is opened, because the start is refused
        // without a doll in slot 0.
        g_MercenarySynthesis.m_nTier = nTier;
        g_MercenarySynthesis.m_anSlots[0] = nMain;
        Command(31);
        // Mode 1 runs a fixed number of tries. Mode 0 goes on until a success and does not use
        // nTries as its limit.
        Command(32, nMode, nTries);
        Command(34);
    }
    // Steps at dwNow and expects exactly one request; returns its flags.
    int32_t RequestAt(uint32_t dwNow) {
        const std::vector<SentSynthesis> v = StepAt(dwNow);
        EXPECT_EQ(v.size(), 1u) << "at " << dwNow;
        if (v.size() != 1) {
            // No valid flags are negative, so the caller's comparison fails too, and the empty
            // list is not read.
            return -1;
        }
        EXPECT_EQ(v[0].nAction, 12);
        return v[0].nValue2;
    }
    // The clock is set before the reply is delivered, since the next interval counts from that
    // moment. Clearing the sent messages afterwards leaves the next step to report its own request
    // alone.
    void ReplyAt(uint32_t dwNow, int32_t nCode, int32_t nDetail = 0, int32_t nFlags = 0) {
        g_nGameTime = dwNow;
        Reply(nCode, nDetail, nFlags);
        Sent();
    }
};

// One row of the interval table; the times are in milliseconds.
struct IntervalCase {
    const char* szName;
    bool bGiven;
    int32_t nSetting;
    int32_t nExtraWait;
    int32_t nExpected;
};
std::ostream& operator<<(std::ostream& os, const IntervalCase& c) {
    return os << c.szName;
}

// A given setting gets 40 ms on top, so 300 becomes 340, and 0 is raised to the floor of 200. A
// missing or negative setting gives 450. The extra wait counts when it is the longer one: 620
// beats 340, but 100 does not. INT32_MAX plus 40 would overflow, so the result stays at INT32_MAX.
constexpr IntervalCase kIntervalCases[] = {
    {.szName = "WithoutSettings", .bGiven = false, .nSetting = 0, .nExtraWait = 0, .nExpected = 450},
    {.szName = "SettingZero", .bGiven = true, .nSetting = 0, .nExtraWait = 0, .nExpected = 200},
    {.szName = "Setting300", .bGiven = true, .nSetting = 300, .nExtraWait = 0, .nExpected = 340},
    {.szName = "NegativeSetting", .bGiven = true, .nSetting = -5, .nExtraWait = 0, .nExpected = 450},
    {.szName = "ExtraWaitAbove", .bGiven = true, .nSetting = 300, .nExtraWait = 620, .nExpected = 620},
    {.szName = "ExtraWaitBelow", .bGiven = true, .nSetting = 300, .nExtraWait = 100, .nExpected = 340},
    {.szName = "HugeSettingStaysPositive",
     .bGiven = true,
     .nSetting = INT32_MAX,
     .nExtraWait = 0,
     .nExpected = INT32_MAX},
};

class ChainIntervalTest : public ChainTest, public testing::WithParamInterface<IntervalCase> {};

// Sets the three inputs directly and asks for the interval, so no chain has to run.
TEST_P(ChainIntervalTest, TheIntervalFollowsTheSettingAndTheExtraWait) {
    const IntervalCase& c = GetParam();
    g_MercenarySettings.m_bChainIntervalGiven = c.bGiven;
    g_MercenarySettings.m_nChainIntervalMs = c.nSetting;
    g_ChainSynthesis.m_nExtraWaitMs = c.nExtraWait;
    EXPECT_EQ(GetChainRequestInterval(), c.nExpected);
}
// The case name becomes part of the test name, so it must be unique in its table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Intervals, ChainIntervalTest, testing::ValuesIn(kIntervalCases),
                         [](const auto& i) { return std::string(i.param.szName); });

TEST_F(ChainMachineTest, FiveTriesArePacedAndTheFirstAndLastCarryTheirFlags) {
    g_nGameTime = kStart;
    Start(1, 5);
    EXPECT_TRUE(g_ChainSynthesis.m_bRunning);
    EXPECT_EQ(g_MercenaryWindow.m_nOverlayMode, 2);
    const std::vector<SentSynthesis> vFirst = StepAt(kStart);
    ASSERT_EQ(vFirst.size(), 1u);
    EXPECT_EQ(vFirst[0].nValue, 1);
    EXPECT_EQ(vFirst[0].nValue2, kFirstFlags);
    EXPECT_EQ(vFirst[0].anPicks[0], 0);
    // 5000 ms is still within the 6000 ms limit for an answer, so the chain neither repeats the
    // request nor gives up.
    EXPECT_TRUE(StepAt(kStart + 5000).empty()) << "only one request is ever out";
    uint32_t dwNow = kStart + 5000;
    for (int32_t nTry = 2; nTry <= 5; ++nTry) {
        ReplyAt(dwNow, 16);
        // Without settings the interval is 450 ms from the reply: nothing goes out at 449, and the
        // request follows at 450.
        EXPECT_TRUE(StepAt(dwNow + 449).empty());
        EXPECT_EQ(RequestAt(dwNow + 450), nTry == 5 ? kLastFlags : kPlainFlags) << "try " << nTry;
        dwNow += 1000;
    }
    // The reply to the fifth try ends the chain by itself, with no further step needed.
    ReplyAt(dwNow, 16);
    EXPECT_FALSE(g_ChainSynthesis.m_bRunning);
    EXPECT_EQ(g_ChainSynthesis.m_nStopReason, 4654);
    EXPECT_EQ(g_ChainSynthesis.m_nTries, 5);
    // A try in tier 1 costs 1000 gold, and failed tries are charged too.
    EXPECT_EQ(g_ChainSynthesis.m_nGoldSpent, 5000);
    EXPECT_EQ(g_ChainSynthesis.m_nLogCount, 5);
    // The log holds the doll received, or -1 for a failure.
    EXPECT_EQ(g_ChainSynthesis.m_aLog[4].m_nResult, -1);
}

TEST_F(ChainMachineTest, TooFastRepliesWaitLongerEachTimeAndTheFourthStops) {
    g_nGameTime = kStart;
    Start(0, 5);
    RequestAt(kStart);
    uint32_t dwNow = kStart + 10;
    // The wait is the server's 500 plus 40, plus 80 for each refusal in a row: 500 + 80 + 40 =
    // 620, then 700, then 780. A refused request is not counted as a try, so the count is still 0
    // when the fourth refusal stops the chain.
    for (const uint32_t dwWait : {620u, 700u, 780u}) {
        ReplyAt(dwNow, 28, 500);
        EXPECT_TRUE(g_ChainSynthesis.m_bRunning);
        EXPECT_TRUE(StepAt(dwNow + dwWait - 1).empty()) << dwWait;
        EXPECT_EQ(RequestAt(dwNow + dwWait), kFirstFlags) << "a retry is still the first try";
        dwNow += dwWait + 10;
    }
    ReplyAt(dwNow, 28, 500);
    EXPECT_FALSE(g_ChainSynthesis.m_bRunning);
    EXPECT_EQ(g_ChainSynthesis.m_nStopReason, 4662);
    EXPECT_EQ(g_ChainSynthesis.m_nTries, 0);
}

TEST_F(ChainMachineTest, AHugeTooFastWaitStaysAPositiveInterval) {
    g_nGameTime = kStart;
    Start(1, 5);
    RequestAt(kStart);
    // Adding the 80 and 40 ms to this detail would overflow. A wait wrapped to a negative number
    // would let the next request out at once.
    ReplyAt(kStart + 10, 28, INT32_MAX);
    EXPECT_EQ(g_ChainSynthesis.m_nExtraWaitMs, INT32_MAX);
    EXPECT_EQ(GetChainRequestInterval(), INT32_MAX);
    EXPECT_TRUE(StepAt(kStart + 10 + 100000).empty()) << "the wait is not read as past";
}

TEST_F(ChainMachineTest, ANegativeTooFastDetailKeepsTheBaseInterval) {
    g_nGameTime = kStart;
    Start(1, 5);
    RequestAt(kStart);
    // -100000 + 80 + 40 is below zero, so the extra wait is held at 0 and the usual 450 ms apply.
    ReplyAt(kStart + 10, 28, -100000);
    EXPECT_EQ(g_ChainSynthesis.m_nExtraWaitMs, 0);
    EXPECT_TRUE(StepAt(kStart + 10 + 449).empty());
    RequestAt(kStart + 10 + 450);
}

// A counted try clears the row of refusals but not the longer wait, so the chain keeps to the pace
// the server has asked for.
TEST_F(ChainMachineTest, ATryAfterTooFastResetsTheRetriesButKeepsTheWait) {
    g_nGameTime = kStart;
    Start(1, 10);
    RequestAt(kStart);
    ReplyAt(kStart + 10, 28, 500);
    // The refusal came at 10 and asks for 620 ms, so 630 is the earliest moment for the retry.
    RequestAt(kStart + 630);
    ReplyAt(kStart + 700, 16);
    EXPECT_EQ(g_ChainSynthesis.m_nTooFastRetries, 0);
    EXPECT_TRUE(StepAt(kStart + 700 + 619).empty());
    RequestAt(kStart + 700 + 620);
}

// The reply arrives at 0xFFFFFF10, and 450 ms later the 32-bit clock has wrapped to 0xD2. Elapsed
// time must be an unsigned difference: 0xD2 - 0xFFFFFF10 is 450, while comparing the two clock
// values directly would fail.
TEST_F(ChainMachineTest, PacingAndTheNoAnswerTimeCrossTheClockWrap) {
    const uint32_t dwBefore = 0xFFFFFF00u;
    g_nGameTime = dwBefore;
    Start(1, 5);
    RequestAt(dwBefore);
    ReplyAt(dwBefore + 0x10, 16);
    // Next request at 0x000000D2, after the wrap.
    EXPECT_TRUE(StepAt(0xFFFFFFF0u).empty());
    RequestAt(0x000000D2u);
    EXPECT_TRUE(StepAt(0x000000D2u + 6000).empty());
    EXPECT_TRUE(g_ChainSynthesis.m_bRunning);
}

// The limit is exclusive: at exactly 6000 ms the chain still waits, and at 6001 it stops.
TEST_F(ChainMachineTest, SixSecondsWithoutAnAnswerStop) {
    g_nGameTime = kStart;
    Start(1, 5);
    RequestAt(kStart);
    EXPECT_TRUE(StepAt(kStart + 6000).empty());
    EXPECT_TRUE(g_ChainSynthesis.m_bRunning);
    StepAt(kStart + 6001);
    EXPECT_FALSE(g_ChainSynthesis.m_bRunning);
    EXPECT_EQ(g_ChainSynthesis.m_nStopReason, 4661);
}

TEST_F(ChainMachineTest, PlainStatePushesWhileWaitingAreIgnored) {
    g_nGameTime = kStart;
    Start(1, 5);
    RequestAt(kStart);
    // Code 0 is a state message without a verdict. It must not end the waiting, or a second
    // request could go out before the first is answered.
    ReplyAt(kStart + 100, 0);
    EXPECT_TRUE(g_ChainSynthesis.m_bWaiting);
    EXPECT_TRUE(StepAt(kStart + 3000).empty());
    ReplyAt(kStart + 3000, 16);
    EXPECT_EQ(g_ChainSynthesis.m_nTries, 1);
}

// One reply to the first request of a chain and the stop reason it should lead to.
struct StopCase {
    const char* szName;
    int32_t nMode;
    int32_t nTier;
    int32_t nMain;
    int32_t nCode;
    // For code 15, a success, this is the doll received; the failure row with code 16 leaves it 0.
    int32_t nDetail;
    // Bit 2 marks a shiny result. Bit 1 alone doesn't stop a chain, as the failure row shows.
    int32_t nFlags;
    int32_t nReason; // 0: still running
};
std::ostream& operator<<(std::ostream& os, const StopCase& c) {
    return os << c.szName;
}

// The order of the checks shows in the rows. A shiny success gives 4656 even when the doll is also
// of tier 5, and a tier 5 doll (40 is the first) gives 4655 even in mode 0, where a plain success
// gives 4653. Codes other than 15 and 16 end the chain.
constexpr StopCase kStopCases[] = {
    {.szName = "SuccessUntilSuccess",
     .nMode = 0,
     .nTier = 1,
     .nMain = 0,
     .nCode = 15,
     .nDetail = 10,
     .nFlags = 0,
     .nReason = 4653},
    {.szName = "TierFiveBeforeItWorked",
     .nMode = 0,
     .nTier = 4,
     .nMain = 30,
     .nCode = 15,
     .nDetail = 40,
     .nFlags = 0,
     .nReason = 4655},
    {.szName = "TierFiveInFixedTries",
     .nMode = 1,
     .nTier = 4,
     .nMain = 30,
     .nCode = 15,
     .nDetail = 40,
     .nFlags = 0,
     .nReason = 4655},
    {.szName = "ShinyUntilSuccess",
     .nMode = 0,
     .nTier = 4,
     .nMain = 30,
     .nCode = 15,
     .nDetail = 40,
     .nFlags = 3,
     .nReason = 4656},
    {.szName = "ShinyInFixedTries",
     .nMode = 1,
     .nTier = 4,
     .nMain = 30,
     .nCode = 15,
     .nDetail = 40,
     .nFlags = 2,
     .nReason = 4656},
    {.szName = "SuccessInFixedTriesGoesOn",
     .nMode = 1,
     .nTier = 1,
     .nMain = 0,
     .nCode = 15,
     .nDetail = 10,
     .nFlags = 0,
     .nReason = 0},
    {.szName = "FailureGoesOn",
     .nMode = 0,
     .nTier = 1,
     .nMain = 0,
     .nCode = 16,
     .nDetail = 0,
     .nFlags = 1,
     .nReason = 0},
    {.szName = "NoGold", .nMode = 1, .nTier = 1, .nMain = 0, .nCode = 10, .nDetail = 0, .nFlags = 0, .nReason = 4657},
    {.szName = "NoMaterials",
     .nMode = 1,
     .nTier = 1,
     .nMain = 0,
     .nCode = 12,
     .nDetail = 0,
     .nFlags = 0,
     .nReason = 4658},
    {.szName = "AnyOtherCode",
     .nMode = 1,
     .nTier = 1,
     .nMain = 0,
     .nCode = 7,
     .nDetail = 0,
     .nFlags = 0,
     .nReason = 4660},
};

class ChainStopTest : public ChainMachineTest, public testing::WithParamInterface<StopCase> {};

TEST_P(ChainStopTest, TheReplyDecidesWhetherTheChainGoesOn) {
    const StopCase& c = GetParam();
    g_nGameTime = kStart;
    Start(c.nMode, 5, c.nTier, c.nMain);
    RequestAt(kStart);
    ReplyAt(kStart + 100, c.nCode, c.nDetail, c.nFlags);
    EXPECT_EQ(g_ChainSynthesis.m_bRunning, c.nReason == 0);
    EXPECT_EQ(g_ChainSynthesis.m_nStopReason, c.nReason);
    if (c.nCode == 15 || c.nCode == 16) {
        EXPECT_EQ(g_ChainSynthesis.m_nLogCount, 1);
        EXPECT_EQ(g_ChainSynthesis.m_aLog[0].m_nResult, c.nCode == 15 ? c.nDetail : -1);
        // The log keeps the two low bits of the reply's flags.
        EXPECT_EQ(g_ChainSynthesis.m_aLog[0].m_byFlags, c.nFlags & 3);
        // The price grows with the tier: 1000 in tier 1 and 4000 in tier 4.
        EXPECT_EQ(g_ChainSynthesis.m_nGoldSpent, 1000 * c.nTier);
    } else {
        // A refusal ends the chain without counting as a try.
        EXPECT_EQ(g_ChainSynthesis.m_nTries, 0);
    }
    // One row gets here, the plain success in fixed tries. The second of five tries is neither
    // first nor last, so it carries the plain flags.
    if (c.nCode == 15 && c.nReason == 0) {
        EXPECT_EQ(g_ChainSynthesis.m_nMainDoll, -1) << "the next try chooses its main doll again";
        EXPECT_EQ(RequestAt(kStart + 100 + 450), kPlainFlags);
    }
}
INSTANTIATE_TEST_SUITE_P(Replies, ChainStopTest, testing::ValuesIn(kStopCases),
                         [](const auto& i) { return std::string(i.param.szName); });

// One combination of the start conditions; bStarts is the outcome.
struct StartCase {
    const char* szName;
    int32_t nMain;
    int32_t nCap;
    bool bOpenSetup;
    bool bStarts;
};
std::ostream& operator<<(std::ostream& os, const StartCase& c) {
    return os << c.szName;
}

// The first row meets every condition, and each of the others takes one away.
constexpr StartCase kStartCases[] = {
    {.szName = "MainAndCap", .nMain = 0, .nCap = 30, .bOpenSetup = true, .bStarts = true},
    {.szName = "NoMainDoll", .nMain = -1, .nCap = 30, .bOpenSetup = true, .bStarts = false},
    {.szName = "CapZero", .nMain = 0, .nCap = 0, .bOpenSetup = true, .bStarts = false},
    {.szName = "SetupNotOpen", .nMain = 0, .nCap = 30, .bOpenSetup = false, .bStarts = false},
};

class ChainStartTest : public ChainMachineTest, public testing::WithParamInterface<StartCase> {};

TEST_P(ChainStartTest, StartNeedsTheSetupAMainDollAndACap) {
    const StartCase& c = GetParam();
    m_nCap = c.nCap;
    KeepDolls();
    g_MercenarySynthesis.m_anSlots[0] = c.nMain;
    if (c.bOpenSetup) {
        Command(31);
    }
    Command(34);
    EXPECT_EQ(g_ChainSynthesis.m_bRunning, c.bStarts);
    // The overlay tells the three outcomes apart: 2 for a running chain, 1 for a setup left open
    // by a refused start, and 0 when no setup was opened.
    EXPECT_EQ(g_MercenaryWindow.m_nOverlayMode, c.bStarts ? 2 : c.bOpenSetup ? 1 : 0);
    EXPECT_EQ(StepAt(kStart + 1).size(), c.bStarts ? 1u : 0u);
}
INSTANTIATE_TEST_SUITE_P(Starts, ChainStartTest, testing::ValuesIn(kStartCases),
                         [](const auto& i) { return std::string(i.param.szName); });

TEST_F(ChainMachineTest, TooLittleGoldStopsBeforeARequest) {
    // One gold less than a try in tier 1 costs, so the client stops without asking the server.
    SetGold(999);
    g_nGameTime = kStart;
    Start(1, 5);
    EXPECT_TRUE(StepAt(kStart).empty());
    EXPECT_EQ(g_ChainSynthesis.m_nStopReason, 4657);
}

TEST_F(ChainMachineTest, LosingTheDollPartOrTheStateStops) {
    g_nGameTime = kStart;
    Start(1, 5);
    // The new flags leave out the doll part, and the next step notices it before it sends
    // anything.
    m_pField->OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart);
    StepAt(kStart);
    EXPECT_EQ(g_ChainSynthesis.m_nStopReason, 4660);
}

TEST_F(ChainMachineTest, NoDollLeftStopsWithNoMainDoll) {
    g_nGameTime = kStart;
    Start(1, 5);
    RequestAt(kStart);
    // The emptied counts reach the client with the reply below. That reply counts as an ordinary
    // failure, so it is the next step that finds no main doll.
    std::fill(std::begin(m_anCounts), std::end(m_anCounts), 0);
    ReplyAt(kStart + 10, 16);
    StepAt(kStart + 1000);
    EXPECT_EQ(g_ChainSynthesis.m_nStopReason, 4659);
}

TEST_F(ChainMachineTest, OnlyLastCopiesStopUnlessTheOptionAllowsThem) {
    std::fill(std::begin(m_anCounts), std::end(m_anCounts), 0);
    // With one copy of kind 0 as the main doll, a single spare is left for three material slots,
    // since kinds 1 to 3 have just their last copies. Once last copies are allowed, there are four
    // materials to choose from.
    m_anCounts[0] = 2;
    m_anCounts[1] = m_anCounts[2] = m_anCounts[3] = 1;
    KeepDolls();
    g_nGameTime = kStart;
    Start(1, 5);
    StepAt(kStart);
    EXPECT_EQ(g_ChainSynthesis.m_nStopReason, 4658);
    Command(31);
    // Command 33 switches the option for last copies, and the setup has to be open again before
    // the new start.
    Command(33);
    Command(34);
    EXPECT_TRUE(g_ChainSynthesis.m_bAllowLastCopy) << "starting keeps the option";
    EXPECT_EQ(RequestAt(kStart + 1), kFirstFlags);
}

TEST_F(ChainMachineTest, AFullLogStopsAChainThatNeverSucceeds) {
    g_nGameTime = kStart;
    Start(0, 5);
    uint32_t dwNow = kStart;
    // Mode 0 has no fixed number of tries, so the log's capacity is the limit. It stops with the
    // same reason as a fixed run that has used all its tries.
    for (int32_t i = 0; i < kChainLogCapacity; ++i) {
        RequestAt(dwNow);
        ReplyAt(dwNow + 10, 16);
        dwNow += 1000;
    }
    EXPECT_FALSE(g_ChainSynthesis.m_bRunning);
    EXPECT_EQ(g_ChainSynthesis.m_nStopReason, 4654);
    EXPECT_EQ(g_ChainSynthesis.m_nLogCount, 64);
}

// Opening the setup checks the stored number against the current cap: 20 is above 15 and falls
// back to mode 0, while 10 fits and is kept.
TEST_F(ChainMachineTest, OpeningTheSetupDropsAFixedModeAboveTheCap) {
    Command(32, 1, 20);
    m_nCap = 15;
    KeepDolls();
    Command(31);
    EXPECT_EQ(g_ChainSynthesis.m_nStopMode, 0);
    EXPECT_EQ(g_MercenaryWindow.m_nOverlayMode, 1);
    Command(32, 1, 10);
    Command(31);
    EXPECT_EQ(g_ChainSynthesis.m_nStopMode, 1);
}

TEST_F(ChainMachineTest, StopAndCloseCommands) {
    g_nGameTime = kStart;
    Start(1, 5);
    // Stopping leaves the chain's screen up so its result can be read; command 36 then closes it.
    Command(35);
    EXPECT_EQ(g_ChainSynthesis.m_nStopReason, 4652);
    EXPECT_EQ(g_MercenaryWindow.m_nOverlayMode, 2);
    Command(36);
    EXPECT_EQ(g_MercenaryWindow.m_nOverlayMode, 0);
    EXPECT_EQ(g_ChainSynthesis.m_nStopReason, 4652) << "a stopped chain keeps its reason";
}

TEST_F(ChainMachineTest, TheMainDollIsTheKindWithMostCopiesLowerIndexFirst) {
    std::fill(std::begin(m_anCounts), std::end(m_anCounts), 0);
    // Kinds 2 and 7 tie at five copies, and the lower index wins.
    m_anCounts[1] = 4;
    m_anCounts[2] = 5;
    m_anCounts[7] = 5;
    KeepDolls();
    int32_t anPicks[kSynthesisSlots];
    int32_t nReason = 0;
    EXPECT_EQ(FindChainMainDoll(1, false, anPicks, nReason), 2);
    EXPECT_EQ(anPicks[0], 2);
    std::fill(std::begin(m_anCounts), std::end(m_anCounts), 0);
    // Two copies of a single kind can't fill a main slot and three material slots, so there is no
    // main doll and the reason is set instead.
    m_anCounts[4] = 2;
    KeepDolls();
    EXPECT_EQ(FindChainMainDoll(1, false, anPicks, nReason), -1);
    EXPECT_EQ(nReason, 2);
}

// One row of inputs for the number of tries shown before a start. nExpected is worked out for a
// request of 7 tries.
struct PlannedCase {
    const char* szName;
    int32_t nMode;
    int32_t nCap;
    int32_t nPity;
    int32_t nFailures;
    int32_t nExpected;
};
std::ostream& operator<<(std::ostream& os, const PlannedCase& c) {
    return os << c.szName;
}

// Mode 1 returns the 7 passed in. Mode 0 takes the smaller of the cap and the tries left until
// pity, 5 - 2 + 1 = 4 in the second row, and keeps the result within 1 to 63. A pity of 0 or below
// is ignored. With INT32_MAX the + 1 must not overflow.
constexpr PlannedCase kPlannedCases[] = {
    {.szName = "FixedTries", .nMode = 1, .nCap = 30, .nPity = 5, .nFailures = 0, .nExpected = 7},
    {.szName = "PityFirst", .nMode = 0, .nCap = 30, .nPity = 5, .nFailures = 2, .nExpected = 4},
    {.szName = "CapFirst", .nMode = 0, .nCap = 3, .nPity = 5, .nFailures = 0, .nExpected = 3},
    {.szName = "NoPity", .nMode = 0, .nCap = 30, .nPity = 0, .nFailures = 0, .nExpected = 30},
    {.szName = "PityPassedIsOne", .nMode = 0, .nCap = 30, .nPity = 5, .nFailures = 9, .nExpected = 1},
    {.szName = "CapAbove63", .nMode = 0, .nCap = 100, .nPity = 0, .nFailures = 0, .nExpected = 63},
    // The server's words at the ends of their types.
    {.szName = "PityIntMax", .nMode = 0, .nCap = 30, .nPity = INT32_MAX, .nFailures = 0, .nExpected = 30},
    {.szName = "PityIntMin", .nMode = 0, .nCap = 30, .nPity = INT32_MIN, .nFailures = 0, .nExpected = 30},
    {.szName = "CapIntMax", .nMode = 0, .nCap = INT32_MAX, .nPity = INT32_MAX, .nFailures = 255, .nExpected = 63},
    {.szName = "CapIntMin", .nMode = 0, .nCap = INT32_MIN, .nPity = 5, .nFailures = 0, .nExpected = 1},
};

class ChainPlannedTest : public ChainTest, public testing::WithParamInterface<PlannedCase> {};

TEST_P(ChainPlannedTest, PlannedTries) {
    const PlannedCase& c = GetParam();
    MercenaryListMessage m = DollState();
    // The cap and the pity are words 16 and 9 of the rules the list message brings. The failure
    // count is a byte for each tier, with tier 1 at index 0.
    m.m_anRules[16] = c.nCap;
    m.m_anRules[9] = c.nPity;
    m.m_block.m_abyFailStreak[0] = uint8_t(c.nFailures);
    Receive(m);
    EXPECT_EQ(GetPlannedChainTries(c.nMode, 7, 1), c.nExpected);
}
INSTANTIATE_TEST_SUITE_P(Plans, ChainPlannedTest, testing::ValuesIn(kPlannedCases),
                         [](const auto& i) { return std::string(i.param.szName); });

// One auto fill: the copies owned, the slots before and after, and the notice. Counts left out of
// a row are 0.
struct AutoFillCase {
    const char* szName;
    int32_t anCounts[10]; // tier 1
    int32_t anSlots[4];
    int32_t anExpected[4];
    int32_t nNotice; // listed text, 0 none
    uint32_t dwColour;
};
std::ostream& operator<<(std::ostream& os, const AutoFillCase& c) {
    return os << c.szName;
}

// Spares are used first, from the kind with most copies left, lower index on a tie. With {1, 2, 2,
// 0, 3} and kind 0 as the main doll, kind 4 goes in and drops to 2, then kind 1 wins the tie at 2,
// then kind 2. Last copies are taken when spares run out, with notice 4622. If slots still stay
// empty, the notice is 4623.
constexpr AutoFillCase kAutoFillCases[] = {
    {.szName = "NoMainDoll",
     .anCounts = {3, 3, 3},
     .anSlots = {-1, -1, -1, -1},
     .anExpected = {-1, -1, -1, -1},
     .nNotice = 4621,
     .dwColour = 0xFFFF8A7A},
    {.szName = "TwoCopiesPassZeroThenPassOne",
     .anCounts = {1, 1, 0, 2},
     .anSlots = {0, 1, -1, -1},
     .anExpected = {0, 1, 3, 3},
     .nNotice = 4622,
     .dwColour = 0xFFF0C878},
    {.szName = "TooFewLeavesASlotEmpty",
     .anCounts = {0, 0, 0, 3},
     .anSlots = {3, -1, -1, -1},
     .anExpected = {3, 3, 3, -1},
     .nNotice = 4623,
     .dwColour = 0xFFFF8A7A},
    {.szName = "SparesKeepOneOfEachKind",
     .anCounts = {1, 2, 2, 0, 3},
     .anSlots = {0, -1, -1, -1},
     .anExpected = {0, 4, 1, 2},
     .nNotice = 0,
     .dwColour = 0},
    {.szName = "NoEmptySlotDoesNothing",
     .anCounts = {4},
     .anSlots = {0, 0, 0, 0},
     .anExpected = {0, 0, 0, 0},
     .nNotice = 0,
     .dwColour = 0},
};

class AutoFillTest : public ChainTest, public testing::WithParamInterface<AutoFillCase> {};

TEST_P(AutoFillTest, FillsTheEmptyMaterialSlots) {
    const AutoFillCase& c = GetParam();
    for (int i = 0; i < 10; ++i) {
        m_anCounts[i] = uint16_t(c.anCounts[i]);
    }
    KeepDolls();
    // Cleared first, so a case without a notice proves that the command wrote none.
    g_MercenaryWindow.m_szNotice[0] = '\0';
    std::copy(std::begin(c.anSlots), std::end(c.anSlots), g_MercenarySynthesis.m_anSlots);
    // Command 20 is the auto fill. It works on the slots just copied in and leaves filled ones as
    // they are.
    Command(20);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g_MercenarySynthesis.m_anSlots[i], c.anExpected[i]) << "slot " << i;
    }
    EXPECT_EQ(std::string(g_MercenaryWindow.m_szNotice), c.nNotice == 0 ? "" : GetListedText(c.nNotice));
    // Without a notice the colour has no defined value to compare, so it is skipped.
    if (c.nNotice != 0) {
        EXPECT_EQ(g_MercenaryWindow.m_dwNoticeColour, c.dwColour);
    }
}
INSTANTIATE_TEST_SUITE_P(AutoFill, AutoFillTest, testing::ValuesIn(kAutoFillCases),
                         [](const auto& i) { return std::string(i.param.szName); });

} // namespace
