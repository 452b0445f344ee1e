// The challenge machine on a fake clock: the default choice and its toggles, the paced information
// requests and their replies, start and leave, what each challenge update leaves, and the open test.
#include "mercenary_challenge_support.h"

namespace {

using challengetest::ChallengeTest;
using challengetest::SentAction;
using challengetest::Update;

// One row of the default choice table. The test builds a state message from the row, opens the
// window, plants the choice and its flag, runs the picker once and compares the resulting mask. In
// the masks bit n stands for mercenary n, so 0x14 means mercenaries 2 and 4.
struct DefaultCase {
    const char* szName;
    int32_t nChosen;
    bool bChanged;
    // With 0 the limit is three: 0x17 holds four mercenaries and comes back as 0x07, the highest
    // one dropped. A value of 4 leaves 0x17 whole, and 1 keeps just the first slot that is out.
    int32_t nMaxRule; // T[15]
    int32_t anOut[3]; // mercenary of each out slot, -1 unused
    int32_t nFallen;  // a mercenary fallen for a minute, -1 none
    int32_t nExpected;
};

// Found by argument-dependent lookup, so it has to stay in the namespace of DefaultCase;
// GoogleTest then prints the row's name on a failure instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const DefaultCase& c) {
    return os << c.szName;
}

// Mercenaries 0, 1, 2 and 4 are hired.
constexpr DefaultCase kDefaultCases[] = {
    {.szName = "NobodyOutTakesTheFirstThatCanFight",
     .nChosen = 0,
     .bChanged = false,
     .nMaxRule = 0,
     .anOut = {-1, -1, -1},
     .nFallen = -1,
     .nExpected = 0x01},
    {.szName = "AFallenFirstIsPassedOver",
     .nChosen = 0,
     .bChanged = false,
     .nMaxRule = 0,
     .anOut = {-1, -1, -1},
     .nFallen = 0,
     .nExpected = 0x02},
    {.szName = "TheOutSlotsInOrder",
     .nChosen = 0,
     .bChanged = false,
     .nMaxRule = 0,
     .anOut = {4, -1, 2},
     .nFallen = -1,
     .nExpected = 0x14},
    {.szName = "TheOutSlotsUpToTheMaximum",
     .nChosen = 0,
     .bChanged = false,
     .nMaxRule = 1,
     .anOut = {4, 2, 1},
     .nFallen = -1,
     .nExpected = 0x10},
    {.szName = "AnOutMercenaryNotHiredIsSkipped",
     .nChosen = 0,
     .bChanged = false,
     .nMaxRule = 0,
     .anOut = {3, 1, -1},
     .nFallen = -1,
     .nExpected = 0x02},
    {.szName = "FourChosenDropTheHighest",
     .nChosen = 0x17,
     .bChanged = true,
     .nMaxRule = 0,
     .anOut = {-1, -1, -1},
     .nFallen = -1,
     .nExpected = 0x07},
    {.szName = "TheRuleAllowsFour",
     .nChosen = 0x17,
     .bChanged = true,
     .nMaxRule = 4,
     .anOut = {-1, -1, -1},
     .nFallen = -1,
     .nExpected = 0x17},
    {.szName = "ARuleAboveSixCountsAsSix",
     .nChosen = 0x17,
     .bChanged = true,
     .nMaxRule = 9,
     .anOut = {-1, -1, -1},
     .nFallen = -1,
     .nExpected = 0x17},
    {.szName = "AChosenMercenaryThatFellIsDropped",
     .nChosen = 0x06,
     .bChanged = true,
     .nMaxRule = 0,
     .anOut = {-1, -1, -1},
     .nFallen = 2,
     .nExpected = 0x02},
    {.szName = "AChosenMercenaryNotHiredIsDropped",
     .nChosen = 0x09,
     .bChanged = true,
     .nMaxRule = 0,
     .anOut = {-1, -1, -1},
     .nFallen = -1,
     .nExpected = 0x01},
    {.szName = "OnceThePlayerChoseNothingStaysNothing",
     .nChosen = 0,
     .bChanged = true,
     .nMaxRule = 0,
     .anOut = {4, -1, -1},
     .nFallen = -1,
     .nExpected = 0x00},
    {.szName = "ADroppedChoiceOfThePlayerIsNotRefilled",
     .nChosen = 0x08,
     .bChanged = true,
     .nMaxRule = 0,
     .anOut = {4, -1, -1},
     .nFallen = -1,
     .nExpected = 0x00},
};

class ChallengeDefaultTest : public ChallengeTest, public testing::WithParamInterface<DefaultCase> {};

// The message is completed before Open and the choice is planted after it, so the picker sees
// exactly the row's mask and flag whatever opening did to them.
TEST_P(ChallengeDefaultTest, TheChoiceIsKeptValidAndPreChosen) {
    const DefaultCase& c = GetParam();
    MercenaryListMessage m = State();
    m.m_anRules[15] = c.nMaxRule;
    for (int k = 0; k < 3; ++k) {
        // An unused slot carries index 0 with its first field 0, so the index alone can't tell it
        // from mercenary 0. In the row {4, -1, 2} the middle slot must add nothing: the result is
        // 0x14, not 0x15.
        m.m_aOutSlots[k] = MercenaryOutSlot{c.anOut[k] >= 0 ? 1 : 0, std::max(0, c.anOut[k]), 100, {}};
    }
    if (c.nFallen >= 0) {
        // The end of the fall is counted from the server time in the same message, so the
        // mercenary is still down for 60 seconds when the picker runs.
        m.m_block.m_aEntries[c.nFallen].m_nFallenUntil = int32_t(m.m_dwServerSeconds + 60);
    }
    Open(m);
    g_ChallengeState.m_nChosenBits = c.nChosen;
    g_ChallengeState.m_bChoiceChanged = c.bChanged;
    PickDefaultChallengeMercenaries();
    EXPECT_EQ(g_ChallengeState.m_nChosenBits, c.nExpected);
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, ChallengeDefaultTest, testing::ValuesIn(kDefaultCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Command 49 toggles one mercenary. Choosing 0, 1 and 2 gives 0x07, and a fourth is refused while
// the limit is three. Toggling 1 off leaves 0x05, which makes room for 4 and gives 0x15.
TEST_F(ChallengeTest, AFourthToggleIsRefusedAndAMercenaryThatCannotFightIsNotTaken) {
    Open();
    ChallengeState& c = g_ChallengeState;
    for (int32_t m : {0, 1, 2}) {
        Command(49, m);
    }
    EXPECT_TRUE(c.m_bChoiceChanged);
    EXPECT_EQ(c.m_nChosenBits, 0x07);
    Command(49, 4);
    EXPECT_EQ(c.m_nChosenBits, 0x07);
    Command(49, 1);
    EXPECT_EQ(c.m_nChosenBits, 0x05);
    Command(49, 4);
    EXPECT_EQ(c.m_nChosenBits, 0x15);

    // Not hired, or outside 0..5: no bit and no change of the flag.
    c.m_bChoiceChanged = false;
    for (int32_t m : {3, 6, -1}) {
        Command(49, m);
    }
    EXPECT_EQ(c.m_nChosenBits, 0x15);
    EXPECT_FALSE(c.m_bChoiceChanged);
    Command(48, 2);
    // Levels 3 and -1 lie outside 0..2 and must leave the level chosen just before them in place.
    Command(48, 3);
    Command(48, -1);
    EXPECT_EQ(c.m_nChosenLevel, 2);
    // The key packs level and choice into one number. Six mercenaries need six bits, so the mask
    // stays below 64 and can't run into the level: 2 * 64 + 21 = 149.
    EXPECT_EQ(GetChallengeKey(), 2 * 64 + 0x15);
}

// An empty mask has two meanings, told apart by the changed flag: nothing picked yet, which the
// picker fills, and emptied by the player, which it leaves alone. Toggling 0 off causes the
// second; pressing the tab of page 7 returns to the first.
TEST_F(ChallengeTest, TheChallengeTabForgetsThePlayersChoiceSoTheDefaultReturns) {
    Open();
    PickDefaultChallengeMercenaries();
    EXPECT_EQ(g_ChallengeState.m_nChosenBits, 0x01);
    Command(49, 0);
    EXPECT_EQ(g_ChallengeState.m_nChosenBits, 0);
    PickDefaultChallengeMercenaries();
    EXPECT_EQ(g_ChallengeState.m_nChosenBits, 0);
    m_pField->OnMercenaryControl(GetMercenaryTabControlId(7));
    PickDefaultChallengeMercenaries();
    EXPECT_EQ(g_ChallengeState.m_nChosenBits, 0x01);
}

// Frame(n) moves the clock by n ms and runs one frame, and Actions() returns what was sent since
// its last call. Each wait is tested on both sides of its limit.
TEST_F(ChallengeTest, RequestsArePacedBy250MsAndRepeatedAfter3000UnansweredOr20000Answered) {
    Open();
    ChallengeState& c = g_ChallengeState;
    c.m_nChosenBits = 0x03;
    Frame(0);
    EXPECT_EQ(Actions(), (std::vector<SentAction>{{24, 1, 0x03}}));
    // The level is 1 here without any command, so the key is 1 * 64 + 3 = 67.
    EXPECT_EQ(c.m_nLastRequestedKey, 64 + 3);

    // A new choice waits for the spacing.
    Command(48, 0);
    Frame(249);
    EXPECT_TRUE(Actions().empty());
    // The spacing limit is inclusive: 249 ms is too early and exactly 250 ms is enough.
    Frame(1);
    EXPECT_EQ(Actions(), (std::vector<SentAction>{{24, 0, 0x03}}));
    EXPECT_EQ(c.m_nRequestCount, 2);

    // Unanswered: again after more than 3000 ms, with the queue emptied first.
    Frame(3000);
    EXPECT_TRUE(Actions().empty());
    // The repeat limit is strict, unlike the spacing: at 3000 ms nothing goes out, at 3001 ms the
    // same key is asked again.
    Frame(1);
    EXPECT_EQ(Actions(), (std::vector<SentAction>{{24, 0, 0x03}}));
    // The count falls from 2 to 1 because the two unanswered keys are thrown away before the
    // repeat is queued.
    EXPECT_EQ(c.m_nRequestCount, 1);

    EXPECT_TRUE(Reply(1));
    EXPECT_TRUE(c.m_bInfoReceived);
    // Level 0 with mask 0x03 gives key 3, the key of the repeated request.
    EXPECT_EQ(c.m_nAnsweredKey, 3);
    EXPECT_EQ(g_nMercenaryLastAction, 0);
    Frame(20000);
    EXPECT_TRUE(Actions().empty());
    Frame(1);
    EXPECT_EQ(Actions(), (std::vector<SentAction>{{24, 0, 0x03}}));
    // Asking again withdraws the earlier answer, so the information counts as missing until the
    // new reply arrives.
    EXPECT_FALSE(c.m_bInfoReceived);
}

// The game clock is the server's and can stand anywhere in 32 bits: the first request goes out at once and
// the spacing holds, across 2^31 and the wrap alike.
class ChallengeClockTest : public ChallengeTest, public testing::WithParamInterface<uint32_t> {};

// The clock is set before Open so that opening already runs on the tested time. The steps are the
// same as in the pacing test, so the result must not depend on where the clock stands.
TEST_P(ChallengeClockTest, TheFirstRequestGoesOutAndTheSpacingHolds) {
    g_nGameTime = GetParam();
    Open();
    ChallengeState& c = g_ChallengeState;
    c.m_nChosenBits = 0x03;
    Frame(0);
    EXPECT_EQ(Actions(), (std::vector<SentAction>{{24, 1, 0x03}}));
    EXPECT_TRUE(Reply(1));
    EXPECT_TRUE(c.m_bInfoReceived);
    Command(48, 0);
    Frame(249);
    EXPECT_TRUE(Actions().empty());
    Frame(1);
    EXPECT_EQ(Actions(), (std::vector<SentAction>{{24, 0, 0x03}}));
}

// The values sit around the two places where a plain comparison of times goes wrong. From
// 0x7FFFFFFF the 250 ms wait crosses into the sign bit; from 0xFFFFFFFF - 100 it wraps round to
// 149.
INSTANTIATE_TEST_SUITE_P(Clocks, ChallengeClockTest,
                         testing::Values(0u, 0x7FFFFFFFu, 0x80000000u, 0x80000000u + 1000u, 0xFFFFFFFFu - 999u,
                                         0xFFFFFFFFu - 100u));

// One condition is broken at a time with the others met: first another page, then an empty choice,
// then a wave in progress. The last step shows that the request was held back and not lost.
TEST_F(ChallengeTest, RequestsWaitForThePageTheOpenChallengeAChoiceAndTheRoom) {
    Open();
    g_ChallengeState.m_nChosenBits = 0x01;
    g_MercenaryWindow.m_nPage = 2;
    Frame(0);
    EXPECT_TRUE(Actions().empty());
    g_MercenaryWindow.m_nPage = 7;
    g_ChallengeState.m_nChosenBits = 0;
    Frame(0);
    EXPECT_TRUE(Actions().empty());
    g_ChallengeState.m_nChosenBits = 0x01;
    Receive(Update(kChallengeKindWave));
    Frame(0);
    EXPECT_TRUE(Actions().empty());
    // The room state ages out after 12000 ms; then the page asks again.
    Frame(12000);
    EXPECT_EQ(Actions(), (std::vector<SentAction>{{24, 1, 0x01}}));
}

// Both requests are made directly at the same clock time, so the frame's spacing plays no part.
// Replies are matched to the queued keys in order: the first answers key 65, which is no longer
// the latest, and the second answers 66.
TEST_F(ChallengeTest, OnlyTheReplyToTheLatestKeyCountsAsTheAnswer) {
    Open();
    ChallengeState& c = g_ChallengeState;
    c.m_nChosenBits = 0x01;
    RequestChallengeInfo(GetGameClockMs());
    c.m_nChosenBits = 0x02;
    RequestChallengeInfo(GetGameClockMs());
    Actions();
    EXPECT_TRUE(Reply(29, 2));
    EXPECT_FALSE(c.m_bInfoReceived);
    EXPECT_EQ(c.m_nRequestCount, 1);
    // One request is still outstanding, so the last action has to stay; clearing it here would
    // leave the second reply unrecognised.
    EXPECT_EQ(g_nMercenaryLastAction, kMercenaryActionChallengeInfo);
    EXPECT_TRUE(Reply(29, 3));
    EXPECT_TRUE(c.m_bInfoReceived);
    EXPECT_EQ(c.m_nAnsweredKey, 64 + 2);
    EXPECT_EQ(c.m_nAnsweredCode, 29);
    EXPECT_EQ(c.m_nAnsweredDetail, 3);
    // Nothing left to answer: the reply is not the challenge's.
    g_nMercenaryLastAction = kMercenaryActionChallengeInfo;
    // The last action was set again just before, so the refusal comes from the empty queue and not
    // from a different action.
    EXPECT_FALSE(Reply(1));
}

// The queue holds eight keys. With i % 6 the last two repeat the first two, so equal keys each
// take a place. The ninth empties the queue and lands at index 0.
TEST_F(ChallengeTest, AFullQueueIsEmptiedBeforeTheNinthKey) {
    Open();
    ChallengeState& c = g_ChallengeState;
    for (int i = 0; i < 8; ++i) {
        c.m_nChosenBits = 1 << (i % 6);
        RequestChallengeInfo(GetGameClockMs());
    }
    EXPECT_EQ(c.m_nRequestCount, 8);
    c.m_nChosenBits = 0x21;
    RequestChallengeInfo(GetGameClockMs());
    EXPECT_EQ(c.m_nRequestCount, 1);
    EXPECT_EQ(c.m_anRequestKeys[0], 64 + 0x21);
}

TEST_F(ChallengeTest, AStartIsSentOnceAndItsPendingFlagLapsesAfter12000Ms) {
    Open();
    ChallengeState& c = g_ChallengeState;
    // Away from page 7 the frames send no information requests, which would otherwise mix with the
    // starts that Actions() returns.
    g_MercenaryWindow.m_nPage = 0;
    Command(50, 0);
    EXPECT_TRUE(Actions().empty()) << "nothing chosen";
    c.m_nChosenLevel = 2;
    c.m_nChosenBits = 0x05;
    Command(50, 0);
    Command(50, 0);
    // Two presses give one message: the pending flag set by the first holds back the second.
    EXPECT_EQ(Actions(), (std::vector<SentAction>{{22, 2, 0x05}}));
    EXPECT_TRUE(c.m_bStartPending);
    Frame(12000);
    EXPECT_TRUE(c.m_bStartPending);
    // The flag outlives exactly 12000 ms and falls at 12001; after that the same start may be sent
    // again.
    Frame(1);
    EXPECT_FALSE(c.m_bStartPending);
    Command(50, 0);
    EXPECT_EQ(Actions(), (std::vector<SentAction>{{22, 2, 0x05}}));
}

TEST_F(ChallengeTest, NoStartInTheRoomOrWithTheChallengeClosed) {
    Open();
    g_ChallengeState.m_nChosenBits = 0x01;
    Receive(Update(kChallengeKindPreparing));
    Command(50, 0);
    EXPECT_TRUE(Actions().empty());
    // Level -1 ends the room state, so the second refusal can only come from the cleared option
    // bits.
    Receive(Update(kChallengeKindLevelInfo, -1));
    g_MercenarySettings.m_nOptionBits = 0;
    Command(50, 0);
    EXPECT_TRUE(Actions().empty());
}

TEST_F(ChallengeTest, AStartRefusalShowsItsTextInRedAndAsksAgain) {
    Open();
    ChallengeState& c = g_ChallengeState;
    c.m_nChosenBits = 0x01;
    Command(50, 0);
    // The key is set by hand so that the -1 expected below can only come from the refusal. The
    // accepted start further down must leave it as it is.
    c.m_nLastRequestedKey = GetChallengeKey();
    EXPECT_TRUE(Reply(30, 2));
    EXPECT_FALSE(c.m_bStartPending);
    EXPECT_EQ(c.m_nLastRequestedKey, -1);
    EXPECT_STREQ(g_MercenaryWindow.m_szNotice, "The elite challenge was already done today.");
    EXPECT_EQ(g_MercenaryWindow.m_dwNoticeColour, 0xFFFF8A7Au);
    EXPECT_EQ(g_nMercenaryLastAction, 0);

    // Emptied so that the text of the refusal can't be mistaken for a notice of the accepted
    // start.
    g_MercenaryWindow.m_szNotice[0] = '\0';
    Command(50, 0);
    c.m_nLastRequestedKey = GetChallengeKey();
    EXPECT_TRUE(Reply(1));
    EXPECT_FALSE(c.m_bStartPending);
    EXPECT_EQ(c.m_nLastRequestedKey, GetChallengeKey());
    EXPECT_STREQ(g_MercenaryWindow.m_szNotice, "");
}

// bTaken is the expected return of Reply: true when the challenge code has dealt with the result
// itself, false when the caller still has to show it.
struct LeaveReplyCase {
    int32_t nCode;
    bool bTaken;
};

class ChallengeLeaveReplyTest : public ChallengeTest, public testing::WithParamInterface<LeaveReplyCase> {};

TEST_P(ChallengeLeaveReplyTest, OnlyResultsZeroAndOneNeedNoNotice) {
    Open();
    g_nMercenaryLastAction = kMercenaryActionLeaveChallenge;
    EXPECT_EQ(Reply(GetParam().nCode), GetParam().bTaken);
    // The last action is cleared in both cases, even when the reply is handed back.
    EXPECT_EQ(g_nMercenaryLastAction, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChallengeLeaveReplyTest,
                         testing::Values(LeaveReplyCase{0, true}, LeaveReplyCase{1, true}, LeaveReplyCase{2, false},
                                         LeaveReplyCase{29, false}));

// For an action that isn't its own the challenge must refuse the reply and also leave the last
// action untouched, so other code can still tell what the reply belongs to.
TEST_F(ChallengeTest, RepliesToOtherActionsAreNotTheChallenges) {
    Open();
    for (int32_t nAction : {0, kMercenaryActionOpen, kMercenaryActionSendOut, 21}) {
        g_nMercenaryLastAction = nAction;
        EXPECT_FALSE(Reply(1)) << nAction;
        EXPECT_EQ(g_nMercenaryLastAction, nAction);
    }
}

// Leaving takes two steps: the leave button only arms, and the confirm button sends. Cancelling
// disarms without a message, and arming has no effect outside the room.
TEST_F(ChallengeTest, LeaveAsksFirstAndSendsOnlyInTheRoom) {
    Open();
    ChallengeState& c = g_ChallengeState;
    m_pField->OnMercenaryControl(kChallengeLeaveButtonId);
    EXPECT_FALSE(c.m_bLeaveArmed) << "not in the room";
    Receive(Update(kChallengeKindBetweenWaves));
    m_pField->OnMercenaryControl(kChallengeLeaveButtonId);
    EXPECT_TRUE(c.m_bLeaveArmed);
    m_pField->OnMercenaryControl(kChallengeLeaveCancelButtonId);
    EXPECT_FALSE(c.m_bLeaveArmed);
    EXPECT_TRUE(Actions().empty());
    m_pField->OnMercenaryControl(kChallengeLeaveButtonId);
    m_pField->OnMercenaryControl(kChallengeLeaveConfirmButtonId);
    EXPECT_FALSE(c.m_bLeaveArmed);
    EXPECT_EQ(Actions(), (std::vector<SentAction>{{23, 0, 0}}));
    // After the result the confirmation sends nothing.
    Receive(Update(kChallengeKindResult));
    m_pField->OnMercenaryControl(kChallengeLeaveConfirmButtonId);
    EXPECT_TRUE(Actions().empty());
}

TEST_F(ChallengeTest, LevelInformationIsKeptPerLevelAndAnythingElseOfKindZeroResetsTheRoom) {
    Open();
    ChallengeState& c = g_ChallengeState;
    for (int32_t nLevel = 0; nLevel < 3; ++nLevel) {
        MSG_MercenaryUpdate4090Record r = Update(kChallengeKindLevelInfo, nLevel);
        r.m_nWaves = 5;
        r.m_nMonsters = 20 + nLevel;
        r.m_nSecondsLeft = 600 + nLevel;
        Receive(r);
    }
    EXPECT_TRUE(c.m_aLevels[2].m_bValid);
    EXPECT_EQ(c.m_aLevels[2].m_nMonsters, 22);
    EXPECT_EQ(c.m_aLevels[1].m_nTimeLimitSeconds, 601);

    struct ResetCase {
        int32_t nLevel;
        int32_t nWaves;
        int32_t nMonsters;
    };
    // The first two rows have a level outside 0..2; the others have a valid level but no waves or
    // no monsters. Each round enters the room and sets the flags anew, so every row has something
    // to reset.
    for (const ResetCase& rc : {ResetCase{3, 5, 20}, ResetCase{-1, 5, 20}, ResetCase{1, 0, 20}, ResetCase{1, 5, 0}}) {
        Receive(Update(kChallengeKindWave));
        c.m_bLeaveArmed = true;
        c.m_bStartPending = true;
        c.m_nLastRequestedKey = 70;
        MSG_MercenaryUpdate4090Record r = Update(kChallengeKindLevelInfo, rc.nLevel);
        r.m_nWaves = rc.nWaves;
        r.m_nMonsters = rc.nMonsters;
        Receive(r);
        EXPECT_FALSE(c.m_bInRoom) << rc.nLevel;
        EXPECT_EQ(c.m_RoomState.m_nKind, 0);
        EXPECT_FALSE(c.m_bLeaveArmed);
        EXPECT_FALSE(c.m_bStartPending);
        EXPECT_EQ(c.m_nLastRequestedKey, -1);
        EXPECT_FALSE(IsInChallenge());
    }
    // Two of the reset rows name level 1 with other numbers, yet the 21 monsters stored by the
    // first loop remain.
    EXPECT_EQ(c.m_aLevels[1].m_nMonsters, 21) << "a reset keeps the level records";
}

TEST_F(ChallengeTest, OtherSubCodesAndKindsAboveFourAreIgnored) {
    Open();
    MSG_MercenaryUpdate4090Record r = Update(kChallengeKindWave);
    r.m_nSubCode = 2;
    Receive(r);
    EXPECT_FALSE(g_ChallengeState.m_bInRoom);
    r = Update(7, 5);
    Receive(r);
    EXPECT_FALSE(g_ChallengeState.m_bInRoom);
    EXPECT_EQ(g_ChallengeState.m_RoomState.m_nKind, 0);
}

TEST_F(ChallengeTest, AResultIsShownOnceUntilCloseAndThenUntilTheNextPreparation) {
    Open();
    ChallengeState& c = g_ChallengeState;
    Receive(Update(kChallengeKindPreparing));
    // Set after the preparation update so that its clearing below is the work of the result.
    c.m_bStartPending = true;
    Receive(Update(kChallengeKindResult));
    EXPECT_TRUE(c.m_bResultShown);
    EXPECT_FALSE(c.m_bResultClosed);
    EXPECT_FALSE(c.m_bStartPending);
    EXPECT_TRUE(IsInChallenge()) << "a result is a state of the room";
    m_pField->OnMercenaryControl(kChallengeResultCloseButtonId);
    EXPECT_TRUE(c.m_bResultClosed);
    // A repeated result does not bring the closed window back.
    Receive(Update(kChallengeKindResult));
    EXPECT_TRUE(c.m_bResultClosed);
    Receive(Update(kChallengeKindPreparing));
    EXPECT_FALSE(c.m_bResultShown);
    EXPECT_FALSE(c.m_bResultClosed);
}

// The limit is inclusive: the room is gone at exactly 12000 ms, whereas a pending start survives
// that moment and lapses 1 ms later.
TEST_F(ChallengeTest, TheRoomAgesOut12000MsAfterTheLastState) {
    Open();
    Receive(Update(kChallengeKindWave));
    Frame(11999);
    EXPECT_TRUE(IsInChallenge());
    Frame(1);
    EXPECT_FALSE(IsInChallenge());
}

TEST_F(ChallengeTest, UpdatesBeforeTheWindowBuildAreDropped) {
    g_bMercenaryWindowBuilt = false;
    Receive(Update(kChallengeKindWave));
    EXPECT_FALSE(g_ChallengeState.m_bInRoom);
}

// The first four conditions must hold together for bOpen. The rows are filled by position, so the
// order of the three neighbouring flags matters: swapping two would still compile.
struct OpenCase {
    const char* szName;
    bool bState;
    bool bPart;
    bool bSettings;
    int32_t nOptions;
    bool bOpen;
};

std::ostream& operator<<(std::ostream& os, const OpenCase& c) {
    return os << c.szName;
}

class ChallengeOpenTest : public ChallengeTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(ChallengeOpenTest, OpenNeedsTheStateThePartTheSettingsAndTheOptionBit) {
    const OpenCase& c = GetParam();
    g_MercenaryState.m_bReceived = c.bState;
    g_MercenaryFlags.m_bMercenaryPart = c.bPart;
    g_MercenarySettings.m_bReceived = c.bSettings;
    g_MercenarySettings.m_nOptionBits = c.nOptions;
    EXPECT_EQ(IsChallengeOpen(), c.bOpen);
}

// The row All meets every condition and the others each break one. 0x2F sets five bits but not
// 0x10, which shows that this single bit decides and not just any nonzero option value.
INSTANTIATE_TEST_SUITE_P(Cases, ChallengeOpenTest,
                         testing::Values(OpenCase{"All", true, true, true, 0x10, true},
                                         OpenCase{"OtherBits", true, true, true, 0x2F, false},
                                         OpenCase{"NoState", false, true, true, 0x10, false},
                                         OpenCase{"PartOff", true, false, true, 0x10, false},
                                         OpenCase{"NoSettings", true, true, false, 0x10, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
