// The test server's scenario files: a bad line is refused with its number; a good scenario's rules send
// their records at their times with the fields, variables and copies they name; expectations are met by
// the client's messages within their windows and reported as faults after them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/msg_header.h"
#include "testserver/login_road.h"
#include "testserver/scenario.h"
#include "testserver/scenario_runner.h"
#include "testserver/select_road.h"

namespace {

using testserver::ReadScenario;
using testserver::Scenario;
using testserver::ScenarioRunner;
using testserver::ScenarioVariables;

// Drives the scenario language from its text to the records it sends. ReadScenario turns text into
// a Scenario or refuses it with a message; RunnerHarness hands a good one to a ScenarioRunner and
// records what it sends and closes. Tests then play the client by calling OnHello or OnMessage
// with records built by Message and State, and look at the recorded sends or at the runner's log
// lines. Steps without a delay have run when OnMessage returns, so their results are read at once;
// delayed steps and time windows are followed with WaitForLine or a sleep. The tables hold one
// scenario per case and feed the parameterized tests.
struct BadCase {
    const char* szName;
    const char* szText;
    const char* szError; // the start of the message
};

// GoogleTest finds this overload by argument lookup and prints the case's name in place of its raw
// bytes.
void PrintTo(const BadCase& r, std::ostream* pOut) {
    *pOut << r.szName;
}

const BadCase kBadCases[] = {
    {"StepBeforeAnyRule", "# nothing yet\nsend 868 20\n", "line 2: the step send needs an 'on' line"},
    {"UnknownWord", "on 531\n  fly 3\n", "line 2: unknown word fly"},
    {"TypeOutOfRange", "on 70000\n", "line 1: 'on' needs a message type"},
    {"SizeBelowHeader", "on 531\nsend 868 11\n", "line 2: send needs a type and a size 12..65535"},
    {"SizeAboveFrame", "on 531\nsend 868 65536\n", "line 2: send needs a type and a size"},
    {"FieldPastTheRecord", "on 531\n\nsend 868 20 u32@17=1\n", "line 3: a field ends past the record's 20 bytes"},
    {"FieldInTheFraming", "on 531\nsend 868 20 u16@4=1\n", "line 2: the header takes only u16@6 (id) and u32@8"},
    {"UnknownKind", "on 531\nsend 868 20 u24@12=1\n", "line 2: unknown field kind u24"},
    {"BadValue", "on 531\nsend 868 20 u8@12=twelve\n", "line 2: bad value twelve"},
    {"UnknownVariable", "on 531\nsend 868 20 u16@12=${their_id}\n", "line 2: bad value ${their_id}"},
    {"TextWithoutItsEnd", "on 531\nsend 868 40 text@12:4=Wolf\n", "line 2: the text does not fit"},
    {"OddHex", "on 531\nhex 0C00 0000 6403 0000 0000 000\n", "line 2: a record needs 12 to 65535 bytes of hex"},
    {"ShortHex", "connect 0C00\n", "line 1: a record needs 12 to 65535 bytes of hex"},
    {"LegacyHexNotHex", "on 276 0C00000064030000000000ZZ\n", "line 1: 'on TYPE' takes only once, second"},
    {"LegacyHexOdd", "on 276 0C000000 6403000000000\n", "line 1: a record needs 12 to 65535 bytes of hex"},
    {"LegacyHexShort", "on 276 0C000000 64030000\n", "line 1: a record needs 12 to 65535 bytes of hex"},
    {"ExpectWithoutWithin", "on 531\nexpect 4034 3000\n", "line 2: expect needs a type, 'within'"},
    {"ExpectZeroWindow", "on 531\nexpect 4034 within 0\n", "line 2: expect needs a type"},
    {"AwaitWithoutWithin", "on 531\nawait 4034\n", "line 2: await needs a type, 'within'"},
    {"AfterTooLong", "on 531\nafter 400000\nafter 300000\n", "line 3: after needs a time"},
    {"SweepBadForm", "on 531\nsweep 839 <20\n", "line 2: sweep's form is any"},
    {"SweepFormBelowHeader", "on 531\nsweep 839 =8\n", "line 2: sweep's form is any"},
    {"SecondWithoutInstance", "on 531 second\n", "line 1: a rule of the second instance needs second-instance"},
    {"ToSecondWithoutInstance", "on 531\nto second\n", "line 2: to takes main"},
    {"StartCellNegative", "start-cell -1 5\n", "line 1: start-cell needs two cells"},
    {"StartCheckUnknown", "start-check everything\n", "line 1: start-check takes reconnect or fault CODE"},
    {"CloseWithWords", "on 531\nclose now\n", "line 2: unexpected word now"},
    {"UnknownConstant", "on 531\nsend 868 20 u16@12=${gate_item}\n", "line 2: bad value ${gate_item}"},
    {"SetWithoutNumber", "set gate_item many\n", "line 1: set needs a name and a number"},
    {"SetOfARunVariable", "set own_id 3\n", "line 1: set cannot change the run's variable own_id"},
    {"VariableWithABadOffset", "on 531\nsend 868 20 u16@12=${cell_x*2}\n", "line 2: bad value ${cell_x*2}"},
    {"QuoteWithoutItsEnd", "on 531\nsend 3989 156 text@28:128=\"Three towns\n", "line 2: a quoted text needs its"},
    {"SizeOnASend", "on 531\nsend 3989 156 size=20\n", "line 2: a field is KIND@OFFSET=VALUE"},
    {"ExpectSizeBelowHeader", "on 531\nexpect 3987 within 100 size=8\n", "line 2: size= needs a size"},
    {"UnknownRuleWord", "on 531 sometimes\n", "line 1: 'on TYPE' takes only once, second and fields"},
    {"HelloWithFields", "on hello u16@6=1\n", "line 1: a hello has no fields to test"},
    {"CopyInAHelloRule", "on hello\nsend 928 16 u32@12=copy@12\n", "line 2: a hello rule has no message to copy"},
    {"RuleFieldInTheFraming", "on 928 u8@0=1\n", "line 1: the header takes only"},
    {"StepsBelowALegacyLine", "on 531 0C000000640300000000000000\nclose\n", "line 2: the step close needs"},
    {"EnterWorldSlotPastTheList", "on 525\nenter-world 4\n", "line 2: enter-world needs a slot 0..3"},
    {"EnterWorldWithoutSlot", "on 525\nenter-world\n", "line 2: enter-world needs a slot 0..3"},
    {"LoginReplyWithWords", "on 525\nlogin-reply now\n", "line 2: unexpected word now"},
};

class ScenarioRefused : public testing::TestWithParam<BadCase> {};

TEST_P(ScenarioRefused, WithTheLineNumberAndWhy) {
    std::istringstream in(GetParam().szText);
    Scenario scenario;
    std::string strError;
    EXPECT_FALSE(ReadScenario(in, scenario, strError));
    // rfind with position 0 matches only at the very start, so this is a prefix test; the rest of
    // the message may be reworded freely.
    EXPECT_EQ(strError.rfind(GetParam().szError, 0), 0u) << strError;
}

INSTANTIATE_TEST_SUITE_P(BadLines, ScenarioRefused, testing::ValuesIn(kBadCases),
                         [](const testing::TestParamInfo<BadCase>& info) { return info.param.szName; });

// A runner whose sends and closes are recorded.
class RunnerHarness {
public:
    // The variables are, in order, own_id, cell_x, cell_y and port2; the expected bytes in the
    // tables below are worked out from these defaults.
    explicit RunnerHarness(const std::string& strText, ScenarioVariables vars = {7, 1040, 1724, 0}) {
        std::istringstream in(strText);
        std::string strError;
        m_bRead = ReadScenario(in, m_scenario, strError);
        EXPECT_TRUE(m_bRead) << strError;
        m_pRunner = std::make_unique<ScenarioRunner>(
            m_scenario, vars,
            [this](int nInstance, std::vector<uint8_t> v) {
                // Both callbacks take the lock, so a delayed step may send from another thread
                // while the test reads the lists.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_vSent.push_back({nInstance, std::move(v)});
                return true;
            },
            [this](int nInstance) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_vClosed.push_back(nInstance);
            });
    }
    struct Sent {
        int nInstance;
        std::vector<uint8_t> vBytes;
    };
    // Returns a copy made under the lock, so a caller can go through it while further records
    // arrive; each call is a new snapshot.
    std::vector<Sent> GetSent() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vSent;
    }
    std::vector<int> GetClosed() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vClosed;
    }
    ScenarioRunner& Runner() { return *m_pRunner; }

private:
    Scenario m_scenario;
    bool m_bRead = false;
    std::mutex m_mutex;
    std::vector<Sent> m_vSent;
    std::vector<int> m_vClosed;
    // Declared last and so destroyed first: its callbacks use the mutex and the lists above, which
    // must outlive it.
    std::unique_ptr<ScenarioRunner> m_pRunner;
};

// A zeroed record with its own size in the first two bytes, then its type and id. The size must
// cover the 12-byte header and fit 16 bits. The default id 7 equals the harness's own_id, so such
// a message counts as coming from the own character.
std::vector<uint8_t> Message(uint16_t wType, size_t uSize, uint16_t wId = 7) {
    std::vector<uint8_t> v(uSize, 0);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), wId);
    return v;
}

// What one client message (or hello) makes the runner send at once.
struct SendCase {
    const char* szName;
    const char* szText;
    // When set, the rule is started by OnHello and vTrigger is not used.
    bool bHello;
    std::vector<uint8_t> vTrigger;
    // Each record sent: its type, size and some bytes at offsets.
    struct Record {
        uint16_t wType;
        size_t uSize;
        // Only the offsets listed are compared, so a case names just the bytes it is about.
        std::vector<std::pair<size_t, uint8_t>> vBytes;
    };
    // An empty list means the trigger must send nothing at all.
    std::vector<Record> vRecords;
};

std::vector<uint8_t> PingWithStamp() {
    std::vector<uint8_t> v = Message(928, 16);
    // Four different bytes, so a copy in the wrong order or from the wrong place shows; stored low
    // byte first, 0xD4 lands at +12 and 0xA1 at +15.
    SetMsgU32(v.data(), 12, 0xA1B2C3D4u);
    return v;
}

void PrintTo(const SendCase& r, std::ostream* pOut) {
    *pOut << r.szName;
}

// Values are little-endian: i16 -2 is 0xFFFE, so FE then FF, and f32 1.5 is 0x3FC00000, so its
// last bytes are C0 and 3F. A sweep sends the sizes its form forbids, from the bare header up: =16
// gives 12, 15 and 17; >=1632 gives 12 and 1631; any gives 12. For =13 the header and the size one
// below are both 12, which is sent once. A sweep field that does not fit a record is left out, as
// u8@13 is at sizes 12 and 13. A rule field past the trigger's end does not match, even when it
// wants 0.
const SendCase kSendCases[] = {
    {"FieldsOfEveryKind",
     "on 531\nsend 868 40 u8@12=0xFE i16@13=-2 u32@15=0x01020304 i64@19=-1 f32@27=1.5 text@31:8=Wolf\n",
     false,
     Message(531, 32),
     {{868,
       40,
       {{12, 0xFE},
        {13, 0xFE},
        {14, 0xFF},
        {15, 4},
        {18, 1},
        {19, 0xFF},
        {26, 0xFF},
        {27, 0},
        {29, 0xC0},
        {30, 0x3F},
        {31, 'W'},
        {34, 'f'},
        {35, 0},
        {38, 0},
        {39, 0}}}}},
    {"VariablesOfTheOwnCharacter",
     "on 531\nsend 868 20 u16@6=${own_id} u16@12=${own_id} u16@14=${cell_x} u16@16=${cell_y}\n",
     false,
     Message(531, 32),
     {{868, 20, {{6, 7}, {12, 7}, {14, 1040 & 0xFF}, {15, 1040 >> 8}, {16, 1724 & 0xFF}, {17, 1724 >> 8}}}}},
    {"QuotedTextWithBlanks",
     "on 531\nsend 3989 40 text@16:20=\"O X  quiz\" u8@36=7\n",
     false,
     Message(531, 32),
     {{3989, 40, {{16, 'O'}, {17, ' '}, {18, 'X'}, {19, ' '}, {20, ' '}, {21, 'q'}, {24, 'z'}, {25, 0}, {36, 7}}}}},
    {"ConstantsAndOffsets",
     "set gate_item 3147\non 531\nsend 622 30 u16@12=${cell_x+2} u16@14=${cell_y-3} i16@18=${gate_item} "
     "u16@20=${gate_item+1}\n",
     false,
     Message(531, 32),
     {{622,
       30,
       {{12, 1042 & 0xFF},
        {13, 1042 >> 8},
        {14, 1721 & 0xFF},
        {15, 1721 >> 8},
        {18, 3147 & 0xFF},
        {19, 3147 >> 8},
        {20, 3148 & 0xFF}}}}},
    {"TheStampOfThePingIsEchoed",
     "on 928\nsend 928 16 u32@12=copy@12 u32@8=copy@12\n",
     false,
     PingWithStamp(),
     {{928, 16, {{12, 0xD4}, {15, 0xA1}, {8, 0xD4}, {11, 0xA1}}}}},
    {"OtherTypesStayUnanswered", "on 4034\nsend 4033 20\n", false, Message(928, 16), {}},
    {"HelloRule", "on hello\nsend 65000 16\n", true, {}, {{65000, 16, {}}}},
    {"LegacyLines",
     "connect 0C0000007B00000000000000\non 531 10000000 7C000000 00000000 05000000\n",
     false,
     Message(531, 32),
     {{124, 16, {{12, 5}}}}},
    {"OversizeIsFilledWithoutAnEnd",
     "on 531\noversize 397 300\n",
     false,
     Message(531, 32),
     {{397, 300, {{11, 0}, {12, 'A'}, {299, 'A'}}}}},
    {"SweepOfAnExactRow",
     "on 531\nsweep 2463 =16\n",
     false,
     Message(531, 32),
     {{2463, 12, {{6, 7}}}, {2463, 15, {}}, {2463, 17, {}}}},
    {"SweepOfAnAtLeastRow", "on 531\nsweep 276 >=1632\n", false, Message(531, 32), {{276, 12, {}}, {276, 1631, {}}}},
    {"SweepOfAnAnyRow", "on 531\nsweep 868 any\n", false, Message(531, 32), {{868, 12, {}}}},
    {"RuleFieldsLetTheOwnKeepAliveThrough",
     "on 928 u16@6=${own_id}\nsend 1001 12\n",
     false,
     Message(928, 16, 7),
     {{1001, 12, {}}}},
    {"RuleFieldsStopAnotherId", "on 928 u16@6=${own_id}\nsend 1001 12\n", false, Message(928, 16, 0), {}},
    {"RuleFieldPastTheTrigger", "on 928 u32@12=0\nsend 1001 12\n", false, Message(928, 12, 0), {}},
    {"SweepWithItsOwnId",
     "on 531\nsweep 278 >=14 u16@6=1 u8@13=9\n",
     false,
     Message(531, 32),
     {{278, 12, {{6, 1}, {7, 0}}}, {278, 13, {{6, 1}}}}},
    {"SweepOfAThirteenByteRow", "on 531\nsweep 4040 =13\n", false, Message(531, 32), {{4040, 12, {}}, {4040, 14, {}}}},
};

class ScenarioSends : public testing::TestWithParam<SendCase> {};

// None of these scenarios has a delay, so the complete result can be read as soon as the call
// returns.
TEST_P(ScenarioSends, TheRecordsOfTheTriggeredRule) {
    const SendCase& rCase = GetParam();
    RunnerHarness harness(rCase.szText);
    if (rCase.bHello) {
        harness.Runner().OnHello(1);
    } else {
        harness.Runner().OnMessage(1, rCase.vTrigger);
    }
    const std::vector<RunnerHarness::Sent> vSent = harness.GetSent();
    // Fatal, because the loop indexes the expected records by the position of the sent ones.
    ASSERT_EQ(vSent.size(), rCase.vRecords.size());
    for (size_t i = 0; i < vSent.size(); ++i) {
        const std::vector<uint8_t>& v = vSent[i].vBytes;
        // Fatal as well: the byte checks below index into the record and rely on it having the
        // expected size.
        ASSERT_EQ(v.size(), rCase.vRecords[i].uSize) << i;
        EXPECT_EQ(GetMsgType(v.data()), rCase.vRecords[i].wType) << i;
        for (const auto& [uOffset, byValue] : rCase.vRecords[i].vBytes) {
            EXPECT_EQ(v[uOffset], byValue) << "record " << i << " at +" << uOffset;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, ScenarioSends, testing::ValuesIn(kSendCases),
                         [](const testing::TestParamInfo<SendCase>& info) { return info.param.szName; });

// The copy needs bytes 12 to 15 of a trigger that ends at 12. The step must be dropped whole and
// leave one line in the log, not send a record with a made-up value.
TEST(ScenarioRunner, ACopyPastTheTriggeringMessageIsAFaultAndSendsNothing) {
    RunnerHarness harness("on 928\nsend 928 16 u32@12=copy@12\n");
    harness.Runner().OnMessage(1, Message(928, 12));
    EXPECT_TRUE(harness.GetSent().empty());
    ASSERT_EQ(harness.Runner().GetLines().size(), 1u);
    EXPECT_EQ(harness.Runner().GetLines()[0].rfind("FAULT the triggering message is too short", 0), 0u);
}

TEST(ScenarioRunner, AOnceRuleRunsOnTheFirstMessageOnlyAndAPlainRuleOnEach) {
    RunnerHarness harness("on 531 once\nsend 1001 12\non 531\nsend 1002 12\n");
    harness.Runner().OnMessage(1, Message(531, 32));
    harness.Runner().OnMessage(1, Message(531, 32));
    std::vector<uint16_t> vTypes;
    for (const auto& r : harness.GetSent()) {
        vTypes.push_back(GetMsgType(r.vBytes.data()));
    }
    // Rules run in the order of the file: the first message sets off both, giving 1001 and 1002,
    // and the second only the plain one, giving 1002 again.
    EXPECT_EQ(vTypes, (std::vector<uint16_t>{1001, 1002, 1002}));
}

// A rule without "second" listens to instance 1 and one with it to instance 2. "to second"
// redirects all steps after it in its rule, here both the send of 1002 and the close.
TEST(ScenarioRunner, RulesOfTheSecondInstanceSeeItsMessagesOnlyAndStepsGoWhereToSays) {
    RunnerHarness harness("second-instance\n"
                          "on 531\nsend 1001 12\nto second\nsend 1002 16 u16@12=${port2}\nclose\n"
                          "on 531 second\nsend 1003 12\n",
                          ScenarioVariables{7, 1, 2, 4567});
    // Instance 2 speaks first, so 1003 must be the first record; had the plain rule heard this
    // message too, there would be more than three sends.
    harness.Runner().OnMessage(2, Message(531, 32));
    harness.Runner().OnMessage(1, Message(531, 32));
    const auto vSent = harness.GetSent();
    ASSERT_EQ(vSent.size(), 3u);
    EXPECT_EQ(GetMsgType(vSent[0].vBytes.data()), 1003);
    EXPECT_EQ(vSent[0].nInstance, 2);
    EXPECT_EQ(vSent[1].nInstance, 1);
    EXPECT_EQ(vSent[2].nInstance, 2);
    EXPECT_EQ(GetMsgU16(vSent[2].vBytes.data(), 12), 4567);
    EXPECT_EQ(harness.GetClosed(), std::vector<int>{2});
}

TEST(ScenarioRunner, AfterDelaysTheFollowingStepsOfTheRule) {
    // Delays add up within the rule: 1001 goes at once, 1002 after 150 ms and the close after 250
    // ms.
    RunnerHarness harness("on 531\nsend 1001 12\nafter 150\nsend 1002 12\nafter 100\nclose\n");
    // Taken before the trigger, so the measured time cannot come out shorter than the delays
    // themselves.
    const auto start = std::chrono::steady_clock::now();
    harness.Runner().OnMessage(1, Message(531, 32));
    EXPECT_EQ(harness.GetSent().size(), 1u);
    // The close is the last step, so once its line is there both sends have been recorded.
    ASSERT_TRUE(harness.Runner().WaitForLine("closed the connection", 3000));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    ASSERT_EQ(harness.GetSent().size(), 2u);
    EXPECT_EQ(GetMsgType(harness.GetSent()[1].vBytes.data()), 1002);
}

// Expectations: the client's answers that meet them, and those that do not.
struct ExpectCase {
    const char* szName;
    const char* szText;
    std::vector<std::vector<uint8_t>> vAnswers; // sent by the client after the trigger, at once
    // False means that the window must run out with a fault and without a met line.
    bool bMet;
};

// A 16-byte message with one value at +12, the place that most of the expectations test; a
// negative number keeps its two's complement bits.
std::vector<uint8_t> State(uint16_t wType, int32_t n, uint16_t wId = 7) {
    std::vector<uint8_t> v = Message(wType, 16, wId);
    SetMsgU32(v.data(), 12, static_cast<uint32_t>(n));
    return v;
}

void PrintTo(const ExpectCase& r, std::ostream* pOut) {
    *pOut << r.szName;
}

// Field, id, type and size must all fit for an expectation to be met. A field past the message's
// end does not match: i32@14 would end at 18 of 16 bytes. With size=20 a 16-byte message is
// refused although its value 77 is right. An answer that comes before a delayed expect is reached
// still counts, as the runner remembers what has arrived since the trigger.
const ExpectCase kExpectCases[] = {
    {"TheTypeAlone", "on 531\nexpect 4034 within 500\n", {State(4034, 0)}, true},
    {"AFieldThatMatches", "on 531\nexpect 4034 within 500 i32@12=1 u16@6=${own_id}\n", {State(4034, 1)}, true},
    {"AFieldThatDiffers", "on 531\nexpect 4034 within 300 i32@12=1\n", {State(4034, 2)}, false},
    {"AnotherId", "on 531\nexpect 4034 within 300 u16@6=${own_id}\n", {State(4034, 1, 8)}, false},
    {"AFieldPastTheMessage", "on 531\nexpect 4034 within 300 i32@14=1\n", {State(4034, 1)}, false},
    {"AnotherType", "on 531\nexpect 4034 within 300\n", {State(4035, 1)}, false},
    {"AnEchoOfTheTrigger", "on 531\nexpect 928 within 500 u32@12=copy@12\n", {State(928, 0x31)}, true},
    {"AnAnswerBeforeTheDelayedStep", "on 531\nafter 200\nexpect 4034 within 300\n", {State(4034, 0)}, true},
    {"TheSizeItWants", "on 531\nexpect 3987 within 500 size=20 i32@12=77\n", {State(3987, 77)}, false},
    {"TheSizeItWantsMet", "on 531\nexpect 4034 within 500 size=16 i32@12=77\n", {State(4034, 77)}, true},
    {"NothingAtAll", "on 531\nexpect 4034 within 300\n", {}, false},
};

// The lines of met expectations ("expect TYPE met (line N)"; a fault line begins with "FAULT").
int CountMet(const ScenarioRunner& rRunner) {
    int n = 0;
    for (const std::string& str : rRunner.GetLines()) {
        // The comparison adds 1 for a line that starts with "expect "; lines of faults and awaits
        // start with other words and add nothing.
        n += str.rfind("expect ", 0) == 0;
    }
    return n;
}

class ScenarioExpects : public testing::TestWithParam<ExpectCase> {};

TEST_P(ScenarioExpects, MetWithinTheWindowOrAFaultAfterIt) {
    const ExpectCase& rCase = GetParam();
    RunnerHarness harness(rCase.szText);
    std::vector<uint8_t> vTrigger = Message(531, 32);
    // Gives copy@12 a value to find: the echo case answers with the same 0x31, so its expectation
    // takes the number from the trigger.
    SetMsgU32(vTrigger.data(), 12, 0x31);
    harness.Runner().OnMessage(1, vTrigger);
    for (const std::vector<uint8_t>& v : rCase.vAnswers) {
        harness.Runner().OnMessage(1, v);
    }
    if (rCase.bMet) {
        EXPECT_TRUE(harness.Runner().WaitForLine(" met (line", 2000));
        // Waits past the longest window, 500 ms from the trigger (also 200 of delay plus 300), so
        // a fault raised for an expectation already met would be caught.
        EXPECT_FALSE(harness.Runner().WaitForLine("FAULT", 600));
    } else {
        // The longest window here is 300 ms, so 2000 leaves ample room on a slow machine.
        EXPECT_TRUE(harness.Runner().WaitForLine("FAULT expect", 2000));
        EXPECT_EQ(CountMet(harness.Runner()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScenarioExpects, testing::ValuesIn(kExpectCases),
                         [](const testing::TestParamInfo<ExpectCase>& info) { return info.param.szName; });

TEST(ScenarioRunner, AnAnswerAfterTheWindowDoesNotMeetIt) {
    RunnerHarness harness("on 531\nexpect 4034 within 100\n");
    harness.Runner().OnMessage(1, Message(531, 32));
    // Waiting for the fault proves that the window has closed before the late answer is sent.
    ASSERT_TRUE(harness.Runner().WaitForLine("FAULT expect 4034 within 100 ms not met (line 2)", 2000));
    harness.Runner().OnMessage(1, State(4034, 1));
    // Gives the runner time to log a met line wrongly, which the count would then show.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(CountMet(harness.Runner()), 0);
}

// An await holds the rule's later steps until the client's message; their times count from it.
TEST(ScenarioRunner, AnAwaitHoldsTheLaterStepsUntilTheClientsMessage) {
    // The window of a minute is far longer than the test, so running out of time plays no part;
    // only the message with 5 at +12 can release the later steps.
    RunnerHarness harness("on 531\nsend 1001 12\nawait 4034 within 60000 i32@12=5\nsend 1002 12\n"
                          "after 150\nsend 1003 12\n");
    harness.Runner().OnMessage(1, Message(531, 32));
    harness.Runner().OnMessage(1, State(4034, 4)); // not the wanted field
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The message with the value 4 must neither release the await nor end it.
    ASSERT_EQ(harness.GetSent().size(), 1u);
    // Taken before the releasing message, so the 150 ms are measured from the await being met and
    // not from the rule's trigger.
    const auto met = std::chrono::steady_clock::now();
    harness.Runner().OnMessage(1, State(4034, 5));
    // The step right behind the await runs within the call that meets it, so no wait is needed
    // before this check.
    ASSERT_GE(harness.GetSent().size(), 2u);
    EXPECT_EQ(GetMsgType(harness.GetSent()[1].vBytes.data()), 1002);
    ASSERT_TRUE(harness.Runner().WaitForLine("sent 1003", 3000));
    EXPECT_GE(std::chrono::steady_clock::now() - met, std::chrono::milliseconds(150));
    EXPECT_TRUE(harness.Runner().WaitForLine("await 4034 met (line 3)", 100));
    EXPECT_FALSE(harness.Runner().WaitForLine("FAULT", 10));
}

TEST(ScenarioRunner, AnAwaitMetByAMessageBeforeItWasReached) {
    // The answer arrives at about 0 ms and the await is reached at 200; the earlier message must
    // meet it, or 1002 would not be sent.
    RunnerHarness harness("on 531\nafter 200\nawait 4034 within 500\nsend 1002 12\n");
    harness.Runner().OnMessage(1, Message(531, 32));
    harness.Runner().OnMessage(1, State(4034, 0));
    ASSERT_TRUE(harness.Runner().WaitForLine("sent 1002", 3000));
}

TEST(ScenarioRunner, AnAwaitNotMetInTimeDropsTheRest) {
    RunnerHarness harness("on 531\nawait 4034 within 100\nsend 1002 12\n");
    harness.Runner().OnMessage(1, Message(531, 32));
    ASSERT_TRUE(harness.Runner().WaitForLine("FAULT await 4034 within 100 ms not met", 2000));
    // The wanted message, but too late: the rule has given up, and its remaining send must not be
    // revived.
    harness.Runner().OnMessage(1, State(4034, 0));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(harness.GetSent().empty());
}

TEST(ScenarioRunner, FinishReportsTheOpenExpectations) {
    // The window is much longer than the test, so the fault can only come from Finish closing the
    // expectation early; its text says "at the end" and names no time.
    RunnerHarness harness("on 531\nexpect 4034 within 60000\n");
    harness.Runner().OnMessage(1, Message(531, 32));
    const std::vector<std::string> v = harness.Runner().Finish();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], "FAULT expect 4034 not met at the end (line 2)");
}

struct PlainCase {
    const char* szName;
    const char* szText;
    bool bPlain;
};
void PrintTo(const PlainCase& r, std::ostream* pOut) {
    *pOut << r.szName;
}
// A rule is plain when it consists of hex records sent at once on each message of its type. Once,
// a delay, a record built by fields, a condition on the trigger or no step at all makes it a rule
// for the runner instead. The older one-line forms, with the hex behind "on TYPE" or "connect",
// count as plain too.
const PlainCase kPlainCases[] = {
    {"LegacyAnswer", "on 531 0C000000640300000000000000\n", true},
    {"LegacyConnect", "connect 0C0000007B00000000000000\n", true},
    {"HexSteps", "on 531\nhex 0C0000006403000000000000\nhex 0C0000006503000000000000\n", true},
    {"Once", "on 531 once\nhex 0C0000006403000000000000\n", false},
    {"Delayed", "on 531\nafter 10\nhex 0C0000006403000000000000\n", false},
    {"ByField", "on 531\nsend 868 20\n", false},
    {"WithFields", "on 531 u16@6=7\nhex 0C0000006403000000000000\n", false},
    {"Empty", "on 531\n", false},
};
class PlainReply : public testing::TestWithParam<PlainCase> {};
TEST_P(PlainReply, OnlyImmediateHexAnswersAreTheServersOwnReplies) {
    std::istringstream in(GetParam().szText);
    Scenario scenario;
    std::string strError;
    ASSERT_TRUE(ReadScenario(in, scenario, strError)) << strError;
    // Each text must give exactly one rule, the connect line included, which also makes the access
    // to vRules[0] valid.
    ASSERT_EQ(scenario.vRules.size(), 1u);
    EXPECT_EQ(testserver::IsPlainReplyRule(scenario.vRules[0]), GetParam().bPlain);
}
INSTANTIATE_TEST_SUITE_P(Rules, PlainReply, testing::ValuesIn(kPlainCases),
                         [](const testing::TestParamInfo<PlainCase>& info) { return info.param.szName; });

TEST(ScenarioReader, TheSettingsAreRead) {
    // The text after '#' is dropped even behind a setting, and a second start-check adds to the
    // first instead of replacing it: both the reconnect check and the fault code must be there at
    // the end.
    std::istringstream in("second-instance\nstart-cell 100 120 # a tile without terrain\n"
                          "start-check reconnect\nstart-check fault 2\n");
    Scenario scenario;
    std::string strError;
    ASSERT_TRUE(ReadScenario(in, scenario, strError)) << strError;
    EXPECT_TRUE(scenario.bSecondInstance);
    EXPECT_TRUE(scenario.bStartCell);
    EXPECT_EQ(scenario.wStartCellX, 100);
    EXPECT_EQ(scenario.wStartCellY, 120);
    EXPECT_TRUE(scenario.bCheckReconnect);
    EXPECT_EQ(scenario.nExpectedFaultCode, 2);
}

// Every scenario the tests and the README use reads without a fault.
TEST(ScenarioReader, TheShippedScenariosRead) {
    const std::filesystem::path folder = std::filesystem::path(QEL_SOURCE_DIR) / "tools/testserver/scenarios";
    int nFiles = 0;
    for (const auto& rEntry : std::filesystem::directory_iterator(folder)) {
        if (rEntry.path().extension() != ".txt") {
            continue;
        }
        ++nFiles;
        Scenario scenario;
        std::string strError;
        EXPECT_TRUE(testserver::ReadScenarioFile(rEntry.path().string(), scenario, strError))
            << rEntry.path() << ": " << strError;
        // A scenario without rules is accepted only when it sets a start cell; otherwise it would
        // do nothing.
        EXPECT_FALSE(scenario.vRules.empty() && !scenario.bStartCell) << rEntry.path();
    }
    // Without this an empty folder would pass, since the loop would have nothing to check.
    EXPECT_GT(nFiles, 0);
}

// A server the client moved to logs it in with the road's own records (w11-move).
TEST(ScenarioRunner, TheLoginReplyAndEnterWorldStepsSendTheRoadsRecords) {
    // The runner's cell, 1050 and 1730, is given again to the SelectRoadOptions below; the two
    // must agree for the enter-world records to match.
    RunnerHarness harness("on 525\nlogin-reply\nenter-world 1\n", ScenarioVariables{7, 1050, 1730, 0});
    harness.Runner().OnMessage(1, Message(525, 120));
    const auto vSent = harness.GetSent();
    ASSERT_EQ(vSent.size(), 2u);
    testserver::LoginRoadOptions login;
    login.vCharacterBlock = testserver::BuildSampleCharacterList();
    login.vStorageBlock = testserver::BuildSampleStorageBlock();
    uint8_t abyKeys[16] = {};
    // Whole records are compared, so the step has to produce just what the login road builds from
    // the same sample blocks.
    EXPECT_EQ(vSent[0].vBytes, testserver::BuildLoginReply(login, abyKeys));
    testserver::SelectRoadOptions select;
    select.wStartCellX = 1050;
    select.wStartCellY = 1730;
    EXPECT_EQ(vSent[1].vBytes, testserver::SelectRoad(select).BuildEnterWorld(1));
    // Shows that the records of slots 0 and 1 differ; if they were alike, the check above would
    // pass even with the slot ignored.
    EXPECT_NE(vSent[1].vBytes, testserver::SelectRoad(select).BuildEnterWorld(0)) << "the slot chooses the character";
}

} // namespace
