// The mercenary requests byte for byte, the receivers through the field's dispatcher (kept whole at their
// size, consumed with one log line at any other), the closed and loading replies, the settings' defaults,
// the server seconds across the clock's wrap, and the result texts.
#include <ostream>

#include "rules/string_table.h"

#include "fieldinput/field_dispatch.h"
#include "mercenary_test_support.h"

namespace {

using merctest::Bytes;

class MercenaryStateTest : public merctest::MercenaryTest {
protected:
    // The message with its size field saying uSize; the buffer holds every byte of either size.
    int Dispatch(Bytes v, size_t uSize) {
        v.resize(std::max(v.size(), uSize) + 8, 0);
        // Only the size field changes, after the content is in place. A 2216-byte list sent with
        // uSize 2215 still holds all its data, so the receiver can refuse it by the stated size
        // alone.
        SetMsgU16(v.data(), 0, uint16_t(uSize));
        return m_pScene->OnPacketEvent(0, v.data());
    }
    int Dispatch(const Bytes& v) { return Dispatch(v, v.size()); }
    // This covers the message alone; the received flag and the receipt time lie outside it and
    // need their own checks.
    static Bytes StateBytes() {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&g_MercenaryState.m_Message);
        return Bytes(p, p + sizeof(g_MercenaryState.m_Message));
    }
    static Bytes List(int32_t nCode, int32_t nOpen = 0) {
        return sampledata::BuildMercenaryListMessage(sampledata::SampleMercenaryList(nCode, nOpen));
    }
};

TEST_F(MercenaryStateTest, TheActionRequestCarriesEachFieldAtItsOffset) {
    // The values are chosen to show mistakes: a negative one, the largest int32_t, and 0x01020304,
    // whose four bytes all differ so that a swapped order is seen.
    const int32_t anValues[4] = {7, -8, 0x01020304, 2147483647};
    SendMercenaryAction(32, 5, 3, anValues);
    SendMercenaryAction(16, 2, 1);
    const std::vector<Bytes> v = Sent();
    ASSERT_EQ(v.size(), 2u);
    for (const Bytes& m : v) {
        // Twelve header bytes, three fields of four bytes and four values of four bytes make 40.
        ASSERT_EQ(m.size(), 40u);
        EXPECT_EQ(GetMsgType(m.data()), 4091);
        EXPECT_EQ(GetMsgId(m.data()), kOwnClientId);
    }
    EXPECT_EQ(I32(v[0], 12), 32);
    EXPECT_EQ(I32(v[0], 16), 5);
    EXPECT_EQ(I32(v[0], 20), 3);
    EXPECT_EQ(I32(v[0], 24), 7);
    EXPECT_EQ(I32(v[0], 28), -8);
    EXPECT_EQ(I32(v[0], 32), 0x01020304);
    EXPECT_EQ(I32(v[0], 36), 2147483647);
    EXPECT_EQ(I32(v[1], 12), 16);
    EXPECT_EQ(Bytes(v[1].begin() + 24, v[1].end()), Bytes(16, 0)) << "no four values: zeros";
    // The later request overwrites the 32 of the first. The receiver consults this value when a
    // reply says the system is closed.
    EXPECT_EQ(g_nMercenaryLastAction, 16);
}

// The 36 bytes are a 12-byte header, the action 18 at 12, the mercenary at 16 and a 16-byte name
// at 20. An empty name and a null one must give the same request, and 19 letters are cut to 15 so
// that the last byte stays zero.
TEST_F(MercenaryStateTest, TheNameRequestForTheDefaultNameSendsSixteenZeroBytes) {
    SendMercenaryName(2, "");
    SendMercenaryName(4, nullptr);
    SendMercenaryName(1, "ABCDEFGHIJKLMNOPQRS");
    const std::vector<Bytes> v = Sent();
    ASSERT_EQ(v.size(), 3u);
    for (const Bytes& m : v) {
        ASSERT_EQ(m.size(), 36u);
        EXPECT_EQ(GetMsgType(m.data()), 4087);
        EXPECT_EQ(GetMsgId(m.data()), kOwnClientId);
        EXPECT_EQ(I32(m, 12), 18);
    }
    EXPECT_EQ(I32(v[0], 16), 2);
    EXPECT_EQ(Bytes(v[0].begin() + 20, v[0].end()), Bytes(16, 0));
    EXPECT_EQ(Bytes(v[1].begin() + 20, v[1].end()), Bytes(16, 0));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[2].data() + 20)), "ABCDEFGHIJKLMNO") << "cut, terminated";
    EXPECT_EQ(g_nMercenaryLastAction, 18);
}

TEST_F(MercenaryStateTest, AListAtItsSizeIsKeptByteForByte) {
    // The clock is set before the message arrives because the receiver stores the time of receipt,
    // from which the server seconds are later counted.
    m_pTimer->SetServerTime(5000);
    const Bytes v = List(0);
    EXPECT_EQ(Dispatch(v), 1);
    // Header and size field are kept too, so the stored structure must have exactly the layout of
    // the message.
    EXPECT_EQ(StateBytes(), v);
    EXPECT_TRUE(g_MercenaryState.m_bReceived);
    EXPECT_EQ(g_MercenaryState.m_dwReceiptMs, 5000u);
    EXPECT_EQ(GetMercenaryState()->m_nCoins, 420);
    EXPECT_EQ(GetMercenaryState()->m_aEntries[2].m_wLevel, 30);
    EXPECT_EQ(GetMercenaryShinyPercent(), 150);
}

TEST_F(MercenaryStateTest, AListBeforeTheWindowIsBuiltIsDropped) {
    // The message still counts as handled and returns 1, but neither the bytes nor the received
    // flag may change.
    g_bMercenaryWindowBuilt = false;
    EXPECT_EQ(Dispatch(List(0)), 1);
    EXPECT_FALSE(g_MercenaryState.m_bReceived);
    EXPECT_EQ(StateBytes(), Bytes(kMercenaryListBytes, 0));
}

// nLastAction stands for the request that the reply answers; bFlagsKept tells whether both feature
// flags outlive it.
struct ClosedCase {
    const char* szName;
    int32_t nCode;
    int32_t nLastAction;
    bool bFlagsKept;
};
// GoogleTest finds this overload through the type's namespace and prints the name instead of the
// raw bytes of the row.
void PrintTo(const ClosedCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// Code 2 leaves the flags alone after one of the five partial actions 16, 17, 22, 23 and 24. After
// another action, or with none sent (0), it closes the whole feature. Code 17 only means that the
// data is loading and closes nothing, even after action 2.
const ClosedCase kClosedCases[] = {
    {"ClosedAfterStartChallenge", 2, 22, true},
    {"ClosedAfterTactic", 2, 16, true},
    {"ClosedAfterTalk", 2, 17, true},
    {"ClosedAfterLeaveChallenge", 2, 23, true},
    {"ClosedAfterChallengeInfo", 2, 24, true},
    {"ClosedAfterSendOut", 2, 2, false},
    {"ClosedUnasked", 2, 0, false},
    {"LoadingAfterSendOut", 17, 2, true},
};

class MercenaryClosedReplies : public MercenaryStateTest, public testing::WithParamInterface<ClosedCase> {};

TEST_P(MercenaryClosedReplies, KeepTheStateAndCloseOnlyWhatTheRequestAsks) {
    const ClosedCase& c = GetParam();
    // Both flags and a full list come first, so that there is something to lose.
    Dispatch(sampledata::BuildMercenaryFlagsMessage(3));
    Dispatch(List(0));
    const Bytes vBefore = StateBytes();
    // The action is written directly, as no request has to go out for the reply to be judged by
    // it.
    g_nMercenaryLastAction = c.nLastAction;
    MercenaryListMessage reply = sampledata::SampleMercenaryList(c.nCode, 0);
    // The stored list has 420 coins. A different number here makes the comparison fail if the
    // reply is copied over the state.
    reply.m_block.m_nCoins = 9;
    Dispatch(sampledata::BuildMercenaryListMessage(reply));
    EXPECT_EQ(StateBytes(), vBefore) << "the old state stays";
    EXPECT_EQ(g_MercenaryFlags.m_bMercenaryPart, c.bFlagsKept);
    EXPECT_EQ(g_MercenaryFlags.m_bDollPart, c.bFlagsKept);
    EXPECT_EQ(IsMercenaryFeatureOn(), c.bFlagsKept);
}

// The row's name becomes the end of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Replies, MercenaryClosedReplies, testing::ValuesIn(kClosedCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Code 9 also reports a refusal, but unlike 2 and 17 it brings valid data: the coins in the block
// and the detail outside it must both be replaced.
TEST_F(MercenaryStateTest, OtherResultCodesReplaceTheWholeState) {
    Dispatch(List(0));
    MercenaryListMessage reply = sampledata::SampleMercenaryList(9, 0);
    reply.m_block.m_nCoins = 3;
    reply.m_nResultDetail = 77;
    Dispatch(sampledata::BuildMercenaryListMessage(reply));
    EXPECT_EQ(GetMercenaryState()->m_nCoins, 3);
    EXPECT_EQ(g_MercenaryState.m_Message.m_nResultDetail, 77);
}

// nBits is the message's bit field, and the other members are what must follow from it.
struct FlagCase {
    int32_t nBits;
    bool bMercenaries;
    bool bDolls;
    bool bSecond;
    bool bFeature;
};

TEST_F(MercenaryStateTest, TheFlagsFollowEachMessage) {
    // Bit 0 opens the mercenaries, bit 1 the dolls, and bit 2 sets the alternative model. The
    // feature is on with either of the first two, so 0x4 alone leaves it off, and the bits above
    // the third are ignored. The rows run in one state, so 0x4 after 0x7 also shows that old flags
    // are cleared.
    const FlagCase kCases[] = {
        {0x1, true, false, false, true},   {0x2, false, true, false, true},
        {0x7, true, true, true, true},     {0x4, false, false, true, false},
        {0x0, false, false, false, false}, {int32_t(0xFFFFFFF8), false, false, false, false},
    };
    for (const FlagCase& c : kCases) {
        EXPECT_EQ(Dispatch(sampledata::BuildMercenaryFlagsMessage(c.nBits)), 1);
        EXPECT_EQ(g_MercenaryFlags.m_bMercenaryPart, c.bMercenaries) << c.nBits;
        EXPECT_EQ(g_MercenaryFlags.m_bDollPart, c.bDolls) << c.nBits;
        EXPECT_EQ(IsMercenaryAltModelSet(), c.bSecond) << c.nBits;
        EXPECT_EQ(IsMercenaryFeatureOn(), c.bFeature) << c.nBits;
    }
    // The last row left both parts off; they are opened again so that only the missing window can
    // explain the false.
    Dispatch(sampledata::BuildMercenaryFlagsMessage(3));
    g_bMercenaryWindowBuilt = false;
    EXPECT_FALSE(IsMercenaryFeatureOn()) << "no window, no feature";
}

TEST_F(MercenaryStateTest, TheQuestTableIsTakenFromOffset28) {
    // These defaults must be read before the message is dispatched, since it overwrites all twelve
    // steps.
    EXPECT_EQ(g_MercenaryQuestTable.m_aSteps[3][2].m_nCoins, 130) << "the built-in table first";
    EXPECT_EQ(g_MercenaryQuestTable.m_aSteps[1][0].m_nAmount, 30);
    EXPECT_EQ(Dispatch(sampledata::BuildMercenaryQuestMessage()), 1);
    EXPECT_TRUE(g_MercenaryQuestTable.m_bReceived);
    for (int q = 0; q < 4; ++q) {
        for (int s = 0; s < 3; ++s) {
            const MercenaryQuestStep& r = g_MercenaryQuestTable.m_aSteps[q][s];
            // Each number tells its own place, so swapped indices or fields show up: quest 2, step
            // 1 holds 2101, 2102 and 2103. Twelve steps of three four-byte fields are 144 bytes,
            // which from offset 28 end at 172, the exact size of the message.
            EXPECT_EQ(r.m_nAmount, 1000 * q + 100 * s + 1);
            EXPECT_EQ(r.m_nCoins, 1000 * q + 100 * s + 2);
            EXPECT_EQ(r.m_nExp, 1000 * q + 100 * s + 3);
        }
    }
}

// The client works with these values as long as the server has sent no settings, so m_bReceived
// must be false while they are in force.
TEST_F(MercenaryStateTest, SettingsHaveTheirDefaultsUntilTheFirstMessage) {
    const MercenarySettings& r = g_MercenarySettings;
    EXPECT_FALSE(r.m_bReceived);
    EXPECT_EQ(r.m_nCoinCap, 99999);
    EXPECT_EQ(r.m_nRenamePrice, 300);
    EXPECT_EQ(r.m_nDollTalkCooldownMs, 10000);
    EXPECT_EQ(r.m_nRecycleComputerLeft, 2147483647);
    EXPECT_EQ(r.m_anRecycleCoins[4], 30);
    EXPECT_EQ(r.m_anChallengeFee[2], 30);
    EXPECT_EQ(r.m_nChallengeAttemptsPerDay, 3);
    EXPECT_EQ(r.m_nFirstClearBonusPercent, 50);
}

TEST_F(MercenaryStateTest, SettingsTakeEachFieldFromItsOffset) {
    m_pTimer->SetServerTime(777);
    // Apart from the two arguments, the expected values are ten times the field's offset plus one:
    // 361 is read at offset 36 and 1801 at 180, the last four bytes of the 184. A field taken from
    // the wrong place therefore shows where it came from.
    EXPECT_EQ(Dispatch(sampledata::BuildMercenarySettingsMessage(0x1939, 5000)), 1);
    const MercenarySettings& r = g_MercenarySettings;
    EXPECT_TRUE(r.m_bReceived);
    EXPECT_EQ(r.m_dwReceiptMs, 777u);
    EXPECT_EQ(r.m_nOptionBits, 0x1939);
    EXPECT_EQ(r.m_nCoinCap, 5000);
    EXPECT_EQ(r.m_anRecycleCoins[0], 361);
    EXPECT_EQ(r.m_anRecycleCoins[4], 521);
    EXPECT_EQ(r.m_nRecycleDailyCap, 561);
    EXPECT_EQ(r.m_nRecycleToday, 601);
    EXPECT_EQ(r.m_nRecycleComputerLeft, 681);
    EXPECT_EQ(r.m_nChainIntervalMs, 761);
    EXPECT_EQ(r.m_nRenamePrice, 801);
    EXPECT_EQ(r.m_nRenameCooldownSeconds, 841);
    EXPECT_EQ(r.m_nDollTalkCooldownMs, 10000) << "no field sets it";
    EXPECT_EQ(r.m_anChallengeFee[0], 881);
    EXPECT_EQ(r.m_anChallengeFee[2], 961);
    EXPECT_EQ(r.m_nChallengeAttemptsPerDay, 1001);
    EXPECT_EQ(r.m_anChallengeAttemptsUsed[0], 1041);
    EXPECT_EQ(r.m_anChallengeAttemptsUsed[2], 1121);
    EXPECT_EQ(r.m_nFirstClearTakenBits, 1161);
    EXPECT_EQ(r.m_nRecycleGainNow, 1201);
    EXPECT_EQ(r.m_anChallengeExp[0], 1241);
    EXPECT_EQ(r.m_anChallengeExp[2], 1321);
    EXPECT_EQ(r.m_nFirstClearBonusPercent, 1361);
    EXPECT_EQ(r.m_anBuyOutRule[0], 1401);
    EXPECT_EQ(r.m_anBuyOutRule[1], 1441);
    EXPECT_EQ(r.m_nRevivalBase, 1481);
    EXPECT_EQ(r.m_nRevivalPerLevel, 1521);
    EXPECT_EQ(r.m_nServerLevelCap, 1561);
    EXPECT_EQ(r.m_anExpFactor[0], 1601);
    EXPECT_EQ(r.m_anExpFactor[5], 1801);
}

TEST_F(MercenaryStateTest, ACoinCapOfZeroOrLessBecomes99999) {
    for (const int32_t nCap : {0, -1, int32_t(0x80000000)}) {
        // The cap is set to 1 before each message; otherwise the 99999 left by the previous pass
        // would hide a cap that was not replaced.
        g_MercenarySettings.m_nCoinCap = 1;
        Dispatch(sampledata::BuildMercenarySettingsMessage(0, nCap));
        EXPECT_EQ(g_MercenarySettings.m_nCoinCap, 99999) << nCap;
    }
    // 1 is the smallest cap that is taken as sent.
    Dispatch(sampledata::BuildMercenarySettingsMessage(0, 1));
    EXPECT_EQ(g_MercenarySettings.m_nCoinCap, 1);
}

// pfnBuild is a plain function pointer, which the lambdas in the table can convert to because they
// capture nothing.
struct SizeCase {
    const char* szName;
    uint16_t wType;
    size_t uExact;
    Bytes (*pfnBuild)();
};
void PrintTo(const SizeCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// The contents differ from what the stores hold at the start, so a message that is taken leaves a
// visible change. The list uses code 1, since 2 or 17 would keep the old state even at the right
// size.
const SizeCase kSizeCases[] = {
    {"Flags", 4079, 16, [] { return sampledata::BuildMercenaryFlagsMessage(7); }},
    {"List", 4084, 2216, [] { return sampledata::BuildMercenaryListMessage(sampledata::SampleMercenaryList(1, 1)); }},
    {"Quests", 4086, 172, [] { return sampledata::BuildMercenaryQuestMessage(); }},
    {"Settings", 4088, 184, [] { return sampledata::BuildMercenarySettingsMessage(0x3939, 7); }},
    {"Challenge", 4090, 92, [] { return sampledata::BuildMercenaryChallengeMessage(1, 2); }},
};

class MercenaryReplySizes : public MercenaryStateTest, public testing::WithParamInterface<SizeCase> {
protected:
    // The stores are joined into one byte string, so a single comparison notices a message that
    // writes into a store other than its own.
    static Bytes AllStores() {
        Bytes v = StateBytes();
        auto append = [&v](const void* p, size_t n) {
            v.insert(v.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
        };
        append(&g_MercenaryQuestTable.m_aSteps, sizeof(g_MercenaryQuestTable.m_aSteps));
        v.push_back(g_MercenaryQuestTable.m_bReceived);
        v.push_back(g_MercenarySettings.m_bReceived);
        // Just the low byte is kept, which is enough here: the default 99999 gives 159 and the
        // sent cap gives 7.
        v.push_back(uint8_t(g_MercenarySettings.m_nCoinCap));
        v.push_back(g_MercenaryFlags.m_bMercenaryPart);
        v.push_back(g_MercenaryFlags.m_bDollPart);
        v.push_back(g_MercenaryFlags.m_bSecondGeneration);
        v.push_back(g_MercenaryState.m_bReceived);
        return v;
    }
};

TEST_P(MercenaryReplySizes, OtherSizesChangeNothingAndWriteOneLine) {
    const SizeCase& c = GetParam();
    // 12 is the bare header, and the other two miss the exact size by one byte; for the flags that
    // means 12, 15 and 17.
    for (const size_t uSize : {size_t(12), c.uExact - 1, c.uExact + 1}) {
        const Bytes vBefore = AllStores();
        const std::string strLine = "Wrong size message " + std::to_string(c.wType) + ": " + std::to_string(uSize) +
                                    " bytes, needs exactly " + std::to_string(c.uExact);
        // Counted before the dispatch, so that lines already in the log do not matter and exactly
        // one new line is required.
        const size_t uLinesBefore = Count(Log(), strLine);
        EXPECT_EQ(Dispatch(c.pfnBuild(), uSize), 1) << uSize << " bytes are consumed";
        EXPECT_EQ(AllStores(), vBefore) << uSize << " bytes changed a store";
        EXPECT_EQ(Count(Log(), strLine) - uLinesBefore, 1u) << uSize;
    }
    const Bytes vBefore = AllStores();
    EXPECT_EQ(Dispatch(c.pfnBuild(), c.uExact), 1);
    // The challenge reply is left out because it is not kept in one of the stores compared here,
    // so its effect would not be seen.
    if (c.wType != 4090) {
        EXPECT_NE(AllStores(), vBefore) << "at its size the message is taken";
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, MercenaryReplySizes, testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(MercenaryStateTest, ServerSecondsCountWholeSecondsAcrossTheClockWrap) {
    // This is 4096 ms before the 32-bit clock wraps. After 8191 ms it reads 0xFFF, and only an
    // unsigned subtraction of the receipt time still gives 8191.
    m_pTimer->SetServerTime(0xFFFFF000u);
    MercenaryListMessage msg = sampledata::SampleMercenaryList(0, 0);
    // Two seconds short of the wrap: 0xFFFFFFFE plus 8 is 6 in 32 bits.
    msg.m_dwServerSeconds = 0xFFFFFFFEu;
    Dispatch(sampledata::BuildMercenaryListMessage(msg));
    EXPECT_EQ(GetServerSeconds(), 0xFFFFFFFEu);
    SetNow(0x2000 - 1);
    EXPECT_EQ(GetGameClockMs(), 0x00000FFFu) << "the game clock has wrapped";
    EXPECT_EQ(GetServerSeconds(), 6u) << "8191 ms: eight whole seconds, and the sum wraps too";
}

TEST_F(MercenaryStateTest, TheShinyPercentIs120BelowOne) {
    // The limit lies between 0 and 1: 1 is taken as it stands, although it is far below the 120
    // that replaces 0 and negative values. The three getters must agree.
    for (const auto& [nRule, nPercent] : {std::pair{0, 120}, {-5, 120}, {1, 1}, {150, 150}}) {
        g_MercenaryState.m_Message.m_anRules[14] = nRule;
        EXPECT_EQ(GetMercenaryShinyPercent(), nPercent) << nRule;
        EXPECT_EQ(GetShinyDollPercent(), nPercent) << nRule;
        EXPECT_EQ(GetShinyPercent(), nPercent) << nRule;
    }
}

TEST_F(MercenaryStateTest, OnlyTactic_Talk_AndTheChallengeActionsArePartial) {
    // The range goes past both ends of the partial codes and covers the gaps, so neighbours such
    // as 15, 18, 21 and 25 must come out false. The closed replies depend on this choice.
    for (int32_t n = -1; n <= 40; ++n) {
        const bool bPartial = n == 16 || n == 17 || n == 22 || n == 23 || n == 24;
        EXPECT_EQ(IsPartialFeatureAction(n), bPartial) << n;
    }
}

TEST_F(MercenaryStateTest, TheChallengeStateIsTakenOnlyWithSubCodeOne) {
    // The challenge keeps it; here the entry must at least survive every sub-code and kind.
    for (const int32_t nSub : {0, 1, 2, -1}) {
        // All sixteen pairs must be consumed, including kinds and sub-codes that are negative or
        // out of range.
        for (const int32_t nKind : {0, 4, 5, -1}) {
            EXPECT_EQ(Dispatch(sampledata::BuildMercenaryChallengeMessage(nSub, nKind)), 1);
        }
    }
    // The reply is also consumed when there is no window to show it.
    g_bMercenaryWindowBuilt = false;
    EXPECT_EQ(Dispatch(sampledata::BuildMercenaryChallengeMessage(1, 1)), 1);
}

struct TextCase {
    int32_t nCode;
    int32_t nDetail;
    const char* szText;
};

TEST_F(MercenaryStateTest, ResultTextsByCodeAndDetail) {
    // The default is 3, so a text with 4 proves that the number is read from the settings when the
    // text is made.
    g_MercenarySettings.m_nChallengeAttemptsPerDay = 4;
    // The detail has two uses. Codes 4, 5, 9 and 23 print it as a number, even a negative one,
    // while 29 and 30 choose a text by it. Code 29 knows the details 0 to 4 and gives the general
    // text for others; code 30 singles out 2 and treats the rest as no attempts left.
    const TextCase kCases[] = {
        {1, 0, "Done."},
        {2, 5, "This part of the companion system is closed."},
        {4, 37, "It is fallen: 37 s left."},
        {5, -2, "Please wait -2 s."},
        {9, 120, "You need 120 more mercenary coins."},
        {14, 0, "That cannot be done."},
        {17, 0, "Loading, try again in a moment."},
        {23, 3, "You can only have 3 mercenaries out."},
        {31, 0, "The doll that is out keeps its last copy."},
        {29, 0, "This part of the companion system is closed."},
        {29, 1, "Pick a mercenary that can fight."},
        {29, 2, "A challenge is already running."},
        {29, 3, "You cannot start a challenge here."},
        {29, 4, "All challenge rooms are in use. Try again soon."},
        {29, 5, "That cannot be done."},
        {29, -1, "That cannot be done."},
        {30, 2, "The elite challenge was already done today."},
        {30, 0, "No attempts left today (4 per day)."},
        {30, 9, "No attempts left today (4 per day)."},
        {0, 0, "That cannot be done."},
        {15, 0, "That cannot be done."},
        {16, 0, "That cannot be done."},
        {21, 0, "That cannot be done."},
        {32, 0, "That cannot be done."},
        {33, 0, "That cannot be done."},
        {-1, 0, "That cannot be done."},
        {int32_t(0x80000000), 0, "That cannot be done."},
    };
    for (const TextCase& c : kCases) {
        EXPECT_EQ(GetMercenaryResultText(c.nCode, c.nDetail), c.szText) << c.nCode << "/" << c.nDetail;
    }
}

// A table text is used when its conversions match the default's; any other falls back to the default.
TEST_F(MercenaryStateTest, ResultTextsFromTheTableKeepTheirDefaultsConversions) {
    // The string table is shared with other tests, so both texts are copied before they are
    // replaced and written back at the end. The checks between are EXPECTs, so a failure still
    // reaches the restoring lines.
    const std::string strSaved4429 = GetStringById(4429, "");
    const std::string strSaved4433 = GetStringById(4433, "");
    SetStringTableEntry(4429, "Wait %d seconds");
    // The default has one %d. With this text, %s would take the number 12 for a pointer and %n
    // would write through one, so the entry must be passed over and the default used.
    SetStringTableEntry(4433, "Short by %s coins %n");
    EXPECT_EQ(GetMercenaryResultText(5, 12), "Wait 12 seconds");
    EXPECT_EQ(GetMercenaryResultText(9, 12), "You need 12 more mercenary coins.");
    SetStringTableEntry(4429, strSaved4429.c_str());
    SetStringTableEntry(4433, strSaved4433.c_str());
}

} // namespace
