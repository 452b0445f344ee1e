// The field scene's message dispatcher over every listed type: the size rule of each row (exact, minimum,
// the mended minimums and exact sizes with their log line), which step ran and how the handler's result
// became the dispatcher's; every short size of every sized row; the kept server move on a lost connection;
// the default route with the field's page code; the scroll macro's bookkeeping; the rows that act themselves.
#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/object_manager.h"
#include "field/exit_countdown.h"
#include "field/field_frame_support.h"
#include "fieldinput/field_dispatch.h"
#include "fieldtools/fieldtools_field_receivers.h"
#include "sampledata/sample_point_shop.h"
#include "scenes/login_state.h"
#include "social/cash_honor_labels.h"
#include "social/social_field_receivers.h"
#include "trade/player_shop_state.h"

namespace {

// One step as the dispatcher reported it: the message type, the kind of step and the number that
// step gave back. Calls are kept in the order they came in, so a test can tell Handler followed by
// DefaultRoute from the two the other way round.
struct ProbeCall {
    uint16_t wType;
    FieldDispatchStep eStep;
    int32_t nResult;
};
// The probe is a plain function without a context argument, so this pointer tells it where to
// write. It points at the running fixture's m_vCalls from SetUp until TearDown.
std::vector<ProbeCall>* g_pProbeCalls = nullptr;
// Follows g_pProbeCalls without a null test, so it may be installed only while that pointer is
// set.
void RecordProbe(uint16_t wType, FieldDispatchStep eStep, int32_t nResult) {
    g_pProbeCalls->push_back({wType, eStep, nResult});
}

// A message of wType whose size field says uSize; the buffer always holds at least 24 bytes so that a
// wrong size never reads outside it.
std::vector<uint8_t> Message(uint16_t wType, size_t uSize, uint16_t wId = 5) {
    // The size field and the buffer length may differ: uSize 0 gives a zero-filled buffer of 24
    // bytes whose size field says 0.
    std::vector<uint8_t> v(std::max<size_t>(uSize, 24), 0);
    // The field has 16 bits, so uSize must not exceed 65535; 65536 would be written as 0.
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), wId);
    return v;
}

// Common ground of the dispatcher tests: it hooks the probe into the scene of FieldFrameTest,
// sends messages through the scene's own entry point and keeps the steps of the last one for Steps
// and ResultOf. The globals that the handlers write outlive a test, so they are put back around
// each one.
class FieldDispatchTest : public fieldtest::FieldFrameTest {
protected:
    // The pointer is set before the probe goes in, since RecordProbe would otherwise write through
    // null on the first message.
    void SetUp() override {
        FieldFrameTest::SetUp();
        g_pProbeCalls = &m_vCalls;
        SetFieldDispatchProbe(RecordProbe);
        // Off is the starting state the Reconnect rows are tested from; a test that wants their
        // handlers to run switches it on itself.
        g_bAutoReconnect = 0;
        g_nScrollMacroX = 0;
        g_nScrollMacroZ = 0;
        g_nScrollMacroRefreshPending = 0;
    }
    // Undoes SetUp in the opposite order: the probe goes before the pointer it writes through. The
    // shop flags and the exit countdown are then cleared because messages such as 14706 and 276
    // change them and the next test must not see that.
    void TearDown() override {
        SetFieldDispatchProbe(nullptr);
        g_pProbeCalls = nullptr;
        g_nScrollMacroRefreshPending = 0;
        g_bPlayerShopOpen = 0;
        g_bPlayerShopShowMyListings = 0;
        g_bExitCountdownRunning = 0;
        g_nExitConfirmed = 0;
        FieldFrameTest::TearDown();
    }
    // Empties the list first, so that Steps and ResultOf speak of this message alone. The return
    // value is the scene's answer untouched, which the tests compare with the results the probe
    // saw.
    int Dispatch(const std::vector<uint8_t>& v) {
        m_vCalls.clear();
        return m_pScene->OnPacketEvent(0, v.data());
    }
    // Sends a message with nothing but zeros after its header. Handlers therefore run on an
    // all-zero body, and the expected results in the tables hold for such a body.
    int Dispatch(uint16_t wType, size_t uSize) { return Dispatch(Message(wType, uSize)); }
    // The steps the probe saw for the last message.
    std::vector<FieldDispatchStep> Steps() const {
        std::vector<FieldDispatchStep> v;
        for (const ProbeCall& c : m_vCalls) {
            v.push_back(c.eStep);
        }
        return v;
    }
    // Gives the result of the first step of that kind. ADD_FAILURE marks the test as failed but
    // does not leave the function, so the -1 is there only to end it.
    int32_t ResultOf(FieldDispatchStep eStep) const {
        for (const ProbeCall& c : m_vCalls) {
            if (c.eStep == eStep) {
                return c.nResult;
            }
        }
        ADD_FAILURE() << "no such step";
        return -1;
    }
    // Searches again one character after each hit, so overlapping hits count too: "aa" is found
    // twice in "aaa".
    static size_t Count(const std::string& strText, const std::string& strPart) {
        size_t n = 0;
        for (size_t u = strText.find(strPart); u != std::string::npos; u = strText.find(strPart, u + 1)) {
            ++n;
        }
        return n;
    }
    // The colon closes the number, so that looking for type 406 does not also count the lines of
    // type 4061.
    static std::string ShortLine(uint16_t wType) { return "Short message " + std::to_string(wType) + ":"; }
    static std::string WrongSizeLine(uint16_t wType) { return "Wrong size message " + std::to_string(wType) + ":"; }

    // Filled through g_pProbeCalls, so it must stay in place for as long as the probe is
    // installed.
    std::vector<ProbeCall> m_vCalls;
};

using Step = FieldDispatchStep;

// The rows as the server protocol gives them, written apart from the dispatcher's own table.
enum class S { Any, Exact, AtLeast, Logged, Own, ExactLogged };
// What becomes of the handler's result. One and Zero are fixed answers whatever the handler gave,
// Own returns its number as it is, and Bool turns any number but zero into 1. Default runs the
// default route after the handler and returns that route's result. Reconnect does the same while
// g_bAutoReconnect is set and runs no step while it is 0.
enum class R { One, Zero, Own, Bool, Default, Reconnect };
// One row as expected. wBytes is the one allowed size or the least size, depending on eSize, and 0
// where no size is asked. A row marked Own is not checked by the dispatcher, but still names the
// size its handler wants, such as 1632 for type 276.
struct RowCase {
    uint16_t wType;
    S eSize;
    uint16_t wBytes;
    R eResult;
};
// clang-format off
const RowCase kRowCases[] = {
    {261, S::Any, 0, R::Zero},
    {262, S::Any, 0, R::Zero},
    {266, S::Logged, 2348, R::One},
    {276, S::Own, 1632, R::One},
    {278, S::Logged, 12, R::One},
    {367, S::Logged, 16, R::One},
    {369, S::Logged, 28, R::One},
    {373, S::Logged, 20, R::One},
    {380, S::Any, 0, R::One},
    {395, S::Any, 0, R::One},
    {397, S::Any, 0, R::One},
    {406, S::Any, 0, R::One},
    {412, S::Any, 0, R::One},
    {447, S::Any, 0, R::Zero},
    {449, S::Any, 0, R::Zero},
    {450, S::Any, 0, R::One},
    {453, S::Any, 0, R::One},
    {454, S::Any, 0, R::One},
    {464, S::Any, 0, R::One},
    {622, S::Logged, 30, R::One},
    {658, S::Logged, 18, R::One},
    {712, S::Any, 0, R::Zero},
    {819, S::Any, 0, R::Zero},
    {820, S::Any, 0, R::Own},
    {824, S::Any, 0, R::One},
    {825, S::Logged, 16, R::One},
    {839, S::Logged, 352, R::Own},
    {867, S::Logged, 263, R::Own},
    {868, S::Logged, 244, R::Own},
    {870, S::Logged, 12, R::Own},
    {871, S::Any, 0, R::Own},
    {876, S::Logged, 12, R::Own},
    {884, S::Logged, 19, R::One},
    {886, S::Logged, 16, R::One},
    {888, S::Logged, 32, R::One},
    {889, S::Any, 0, R::One},
    {890, S::Logged, 18, R::One},
    {893, S::Any, 0, R::One},
    {894, S::Any, 0, R::One},
    {895, S::Any, 0, R::One},
    {903, S::Logged, 16, R::One},
    {904, S::Logged, 16, R::One},
    {923, S::Any, 0, R::One},
    {925, S::Any, 0, R::Own},
    {926, S::Any, 0, R::Own},
    {929, S::Any, 0, R::One},
    {930, S::Logged, 22, R::One},
    {931, S::Any, 0, R::One},
    {932, S::Any, 0, R::One},
    {935, S::Any, 0, R::One},
    {936, S::Any, 0, R::One},
    {940, S::Any, 0, R::One},
    {942, S::Logged, 12, R::Zero},
    {944, S::Any, 0, R::One},
    {946, S::Any, 0, R::One},
    {947, S::Any, 0, R::One},
    {955, S::Any, 0, R::One},
    {975, S::Any, 0, R::One},
    {976, S::Any, 0, R::One},
    {1000, S::Any, 0, R::One},
    {1002, S::Logged, 86, R::One},
    {1009, S::Any, 0, R::One},
    {1159, S::Any, 0, R::Default},
    {1320, S::Logged, 1784, R::Default},
    {1321, S::Logged, 1784, R::Default},
    {1322, S::Logged, 80, R::One},
    {1328, S::Logged, 1784, R::Default},
    {1649, S::Any, 0, R::One},
    {1664, S::AtLeast, 52, R::One},
    {1681, S::Any, 0, R::Default},
    {1712, S::AtLeast, 72, R::One},
    {1877, S::Any, 0, R::One},
    {1969, S::Any, 0, R::One},
    {1985, S::Logged, 16, R::One},
    {2458, S::Logged, 12, R::Reconnect},
    {2459, S::Logged, 34, R::One},
    {2460, S::Logged, 12, R::Reconnect},
    {2568, S::Logged, 16, R::Own},
    {3057, S::Own, 24, R::Own}, // a short one is logged by its handler and passed on
    {3523, S::Any, 0, R::One},
    {3809, S::Any, 0, R::One},
    {3845, S::Logged, 104, R::Bool},
    {3846, S::Logged, 218, R::Bool},
    {3904, S::Logged, 56, R::Own},
    {3906, S::Logged, 60, R::Own},
    {3920, S::Logged, 88, R::Own},
    {3922, S::Logged, 56, R::Own},
    {3923, S::Any, 0, R::Own},
    {3926, S::Logged, 220, R::Own},
    {3927, S::Own, 32, R::Own},
    {3937, S::Logged, 348, R::Own},
    {3941, S::Logged, 208, R::Own},
    {3943, S::Logged, 64, R::Own},
    {3944, S::Logged, 76, R::Own},
    {3946, S::Logged, 44, R::Own},
    {3947, S::Logged, 68, R::Own},
    {3949, S::Logged, 180, R::Own},
    {3956, S::Logged, 96, R::Own},
    {3958, S::Logged, 112, R::Own},
    {3959, S::Logged, 68, R::Own},
    {3961, S::Logged, 160, R::Own},
    {3962, S::Logged, 360, R::Own},
    {3965, S::Exact, 684, R::Own},
    {3969, S::ExactLogged, 680, R::Own},
    {3970, S::ExactLogged, 56, R::Own},
    {3971, S::ExactLogged, 100, R::Own},
    {3973, S::ExactLogged, 552, R::Own},
    {3974, S::ExactLogged, 456, R::Own},
    {3975, S::ExactLogged, 1268, R::Own},
    {3976, S::ExactLogged, 320, R::Own},
    {3986, S::Exact, 492, R::Own},
    {3988, S::Exact, 60, R::Own},
    {3989, S::Exact, 156, R::Own},
    {3991, S::Exact, 604, R::Own},
    {3992, S::Exact, 1436, R::Own},
    {3993, S::Exact, 1516, R::Own},
    {3995, S::ExactLogged, 16, R::One},
    {3997, S::Exact, 744, R::Own},
    {4002, S::Exact, 720, R::One},
    {4003, S::ExactLogged, 1700, R::Own},
    {4004, S::Exact, 2576, R::One},
    {4006, S::ExactLogged, 1156, R::Own},
    {4007, S::Exact, 16, R::Own},
    {4008, S::Exact, 104, R::Own},
    {4009, S::Exact, 1228, R::Own},
    {4014, S::Exact, 492, R::Own},
    {4015, S::Exact, 16, R::Own},
    {4020, S::Exact, 2220, R::Own},
    {4021, S::Exact, 272, R::Own},
    {4024, S::Exact, 92, R::Own},
    {4026, S::Exact, 716, R::Own},
    {4028, S::Exact, 80, R::Own},
    {4029, S::Exact, 16, R::One},
    {4030, S::ExactLogged, 320, R::Own},
    {4032, S::Exact, 16, R::One},
    {4033, S::Exact, 24, R::Own},
    {4035, S::Exact, 28, R::Own},
    {4038, S::ExactLogged, 1836, R::Own},
    {4039, S::ExactLogged, 2032, R::Own},
    {4040, S::ExactLogged, 44, R::Own},
    {4042, S::Exact, 16, R::Own},
    {4043, S::Exact, 340, R::Own},
    {4045, S::Own, 40, R::Own}, // another size is logged by the link module
    {4046, S::ExactLogged, 24, R::Own},
    {4056, S::Exact, 16, R::One},
    {4057, S::Exact, 1392, R::Own},
    {4061, S::Exact, 116, R::Own},
    {4064, S::Exact, 532, R::Own},
    {4065, S::Exact, 32, R::Own},
    {4067, S::Exact, 44, R::Own},
    {4069, S::ExactLogged, 44, R::Own},
    {4070, S::ExactLogged, 76, R::Own},
    {4072, S::Exact, 368, R::Own},
    {4073, S::Exact, 16, R::Own},
    {4074, S::Exact, 20, R::One},
    {4078, S::Exact, 1728, R::Own},
    {4079, S::ExactLogged, 16, R::Own},
    {4083, S::Exact, 2336, R::Own},
    {4084, S::ExactLogged, 2216, R::Own},
    {4085, S::Exact, 200, R::Own},
    {4086, S::ExactLogged, 172, R::Own},
    {4088, S::ExactLogged, 184, R::Own},
    {4089, S::Any, 0, R::Own},
    {4090, S::ExactLogged, 92, R::Own},
    {4093, S::Any, 0, R::Own},
    {5269, S::Any, 0, R::Default},
    {6095, S::Any, 0, R::One},
    {8498, S::Any, 0, R::One},
    {14706, S::Logged, 16, R::One},
    {14707, S::Logged, 16, R::One},
    {14715, S::Logged, 2516, R::Own},
    {16321, S::Any, 0, R::One},
    {20589, S::Logged, 216, R::Own},
    {39329, S::Logged, 12, R::Reconnect},
    {39361, S::Logged, 12, R::Reconnect},
    {39362, S::Logged, 12, R::Reconnect},
    {43761, S::Logged, 16, R::One},
    {50801, S::Any, 0, R::One},
    {52657, S::Any, 0, R::Own},
    {53040, S::Logged, 524, R::Own},
};
// clang-format on

std::string RowName(const testing::TestParamInfo<RowCase>& info) {
    // Test names must be unique and made of letters, digits and underscores; since no type stands
    // twice in the table, a name like Type3965 meets both.
    return "Type" + std::to_string(info.param.wType);
}

// The size a row's handler runs at: the exact or least size, 24 bytes where no size is asked.
size_t GoodSize(const RowCase& c) {
    // Own rows take wBytes as well, so their handlers get a whole record here. For the rest 24 is
    // also the smallest buffer Message makes, so the size field matches the buffer.
    return c.eSize == S::Any ? 24 : c.wBytes;
}

// Compares the two tables in both directions, so a row added to or dropped from either side fails.
// Whoever adds a type to the dispatcher has to add it to kRowCases too.
TEST(FieldDispatchTable, ListsExactlyTheProtocolsTypes) {
    std::set<uint16_t> expected;
    for (const RowCase& c : kRowCases) {
        expected.insert(c.wType);
    }
    std::set<uint16_t> listed;
    for (const FieldDispatchRow& r : GetFieldDispatchRows()) {
        // A set swallows duplicates, so the comparison below would not notice a type listed twice;
        // the result of insert does.
        EXPECT_TRUE(listed.insert(r.wType).second) << "type " << r.wType << " listed twice";
    }
    EXPECT_EQ(listed, expected);
    // An unlisted type must give null and not a neighbouring row. 777 lies between the listed 712
    // and 819, while 0 and 65535 are the two ends of the 16-bit range.
    EXPECT_EQ(FindFieldDispatchRow(777), nullptr);
    EXPECT_EQ(FindFieldDispatchRow(0), nullptr);
    EXPECT_EQ(FindFieldDispatchRow(65535), nullptr);
}

// WithParamInterface rather than TestWithParam, because the fixture already is a testing::Test and
// a second such base would be ambiguous.
class FieldDispatchRowTest : public FieldDispatchTest, public testing::WithParamInterface<RowCase> {};

// Sends each row's message at a fitting size and compares the scene's answer with what the probe
// saw. The handler's number itself is not fixed here except through the rule of the row.
TEST_P(FieldDispatchRowTest, TheRowsHandlerRunsAndItsResultFollowsTheRow) {
    const RowCase& c = GetParam();
    const int nResult = Dispatch(c.wType, GoodSize(c));
    if (c.eResult == R::Reconnect) {
        // Auto reconnect is off: nothing runs.
        EXPECT_EQ(nResult, 0);
        EXPECT_TRUE(m_vCalls.empty());
        // The same message once more with the switch on: now the handler runs and the default
        // route after it decides the answer.
        g_bAutoReconnect = 1;
        const int nOn = Dispatch(c.wType, GoodSize(c));
        // ASSERT, because the next line looks up the DefaultRoute step and makes sense only if
        // that step ran.
        ASSERT_EQ(Steps(), (std::vector<Step>{Step::Handler, Step::DefaultRoute}));
        EXPECT_EQ(nOn, ResultOf(Step::DefaultRoute));
        return;
    }
    // The scene base sees a message before the dispatcher does, and one it takes leaves no probe
    // call. Stopping here also protects the reads of m_vCalls[0] below.
    ASSERT_FALSE(m_vCalls.empty()) << "the scene base took the message";
    EXPECT_EQ(m_vCalls[0].wType, c.wType);
    EXPECT_EQ(m_vCalls[0].eStep, Step::Handler);
    // The number before the row's rule is applied, for the Own and Bool comparisons.
    const int32_t nHandler = m_vCalls[0].nResult;
    switch (c.eResult) {
    case R::One:
        EXPECT_EQ(nResult, 1);
        EXPECT_EQ(m_vCalls.size(), 1u);
        break;
    case R::Zero:
        EXPECT_EQ(nResult, 0);
        EXPECT_EQ(m_vCalls.size(), 1u);
        break;
    case R::Own:
        // No fixed number can be given for these rows, as it is up to each handler; what counts is
        // that the dispatcher passes it through unchanged and adds no second step.
        EXPECT_EQ(nResult, nHandler);
        EXPECT_EQ(m_vCalls.size(), 1u);
        break;
    case R::Bool:
        // A handler result of 5, say, has to come out as 1.
        EXPECT_EQ(nResult, nHandler != 0 ? 1 : 0);
        break;
    case R::Default:
        // The order matters as well as the steps: the handler must have done its work before the
        // default route looks at the message.
        ASSERT_EQ(Steps(), (std::vector<Step>{Step::Handler, Step::DefaultRoute}));
        EXPECT_EQ(nResult, ResultOf(Step::DefaultRoute));
        EXPECT_EQ(nResult, 0) << "no default hook takes this type";
        break;
    // Cannot be reached, since these rows returned above; it keeps the switch complete for every
    // value of R.
    case R::Reconnect:
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(AllRows, FieldDispatchRowTest, testing::ValuesIn(kRowCases), RowName);

// The rows whose size the dispatcher checks.
std::vector<RowCase> SizedRows() {
    std::vector<RowCase> v;
    // Any has no size to break, and Own rows are handed to their handlers at whatever size they
    // come, so neither can yield a SizeRefused step.
    std::copy_if(std::begin(kRowCases), std::end(kRowCases), std::back_inserter(v),
                 [](const RowCase& c) { return c.eSize != S::Any && c.eSize != S::Own; });
    return v;
}

// A class of its own so that it can be instantiated with the sized rows alone.
class FieldDispatchShortSizes : public FieldDispatchTest, public testing::WithParamInterface<RowCase> {};

// Tries every size below the limit and, for exact rows, three above it. Type 3965 with its 684
// bytes gets the sizes 0 to 683 and then 685, 691 and 65535, which makes 687 messages that must
// all be answered with 1 and never reach the handler.
TEST_P(FieldDispatchShortSizes, EveryShortSizeIsConsumedWithoutItsHandler) {
    const RowCase& c = GetParam();
    std::vector<size_t> vSizes;
    // Starts at 0, below even the header's length. The type can still be read then, because
    // Message never makes a buffer shorter than 24 bytes.
    for (size_t u = 0; u < c.wBytes; ++u) {
        vSizes.push_back(u);
    }
    // ExactLogged differs from Exact only in the line it writes, so both refuse larger sizes too.
    const bool bExact = c.eSize == S::Exact || c.eSize == S::ExactLogged;
    if (bExact) {
        vSizes.push_back(c.wBytes + 1u);
        vSizes.push_back(c.wBytes + 7u);
        // The largest size the 16-bit field can carry.
        vSizes.push_back(65535u);
    }
    // The log may already hold lines from earlier, so the counts are taken before and after and
    // only the difference is judged.
    const size_t uLinesBefore = Count(Log(), ShortLine(c.wType));
    const size_t uWrongBefore = Count(Log(), WrongSizeLine(c.wType));
    // With the switch off a Reconnect row such as 2458 runs no step even at a fitting size, so its
    // size rule would not show.
    g_bAutoReconnect = 1;
    // The scene base already refuses a gacha result of another size.
    const std::vector<Step> vRefused = c.wType == 4028 ? std::vector<Step>{} : std::vector<Step>{Step::SizeRefused};
    // ASSERT ends the loop at the first wrong size; otherwise one broken row could report the same
    // failure hundreds of times.
    for (size_t u : vSizes) {
        ASSERT_EQ(Dispatch(c.wType, u), 1) << u << " bytes";
        ASSERT_EQ(Steps(), vRefused) << u << " bytes";
    }
    // One line for each refused message and none for the other kinds of row. Type 1320 needs 1784
    // bytes, so its sizes 0 to 1783 must add exactly 1784 lines.
    const size_t uLines = Count(Log(), ShortLine(c.wType)) - uLinesBefore;
    EXPECT_EQ(uLines, c.eSize == S::Logged ? vSizes.size() : 0u) << "only the mended minimums write a line";
    // Here the sizes that are too large count as well: type 3995 wants 16 bytes, so 16 short sizes
    // and 3 long ones make 19 lines.
    const size_t uWrong = Count(Log(), WrongSizeLine(c.wType)) - uWrongBefore;
    EXPECT_EQ(uWrong, c.eSize == S::ExactLogged ? vSizes.size() : 0u) << "only the mended exact sizes write a line";
    // For a minimum, more bytes are fine: type 1664 needs 52 and is sent with 92. Just the first
    // step is looked at, because some of these rows go on to the default route.
    if (!bExact) {
        Dispatch(c.wType, c.wBytes + 40u);
        EXPECT_FALSE(m_vCalls.empty());
        EXPECT_EQ(m_vCalls[0].eStep, Step::Handler) << "a longer message still runs";
    }
}

INSTANTIATE_TEST_SUITE_P(SizedRows, FieldDispatchShortSizes, testing::ValuesIn(SizedRows()), RowName);

// A null message is how the scene hears of a lost connection. If a server move was kept, the
// dispatcher plays that message again and the scene base does not get to see the loss.
TEST_F(FieldDispatchTest, ALostConnectionReplaysTheKeptServerMoveInsteadOfTheSceneBase) {
    // On, so that the scene base would start its own reconnect if it were asked; the untouched
    // start time further down then proves that it was not.
    g_bAutoReconnect = 1;
    m_pScene->m_bServerMovePending = 1;
    m_pScene->m_nChannelChangeTime = 4321;
    // The type alone is written into the kept message. The probe reports 1322 below, which shows
    // that the replay works from this buffer and not from the null pointer.
    SetMsgType(m_pScene->m_ServerMoveMessage, 1322);
    m_vCalls.clear();
    EXPECT_EQ(m_pScene->OnPacketEvent(0, nullptr), 1);
    EXPECT_EQ(Steps(), std::vector<Step>{Step::ServerMoveReplay});
    EXPECT_EQ(m_vCalls[0].wType, 1322);
    // Clearing the flag is what makes the replay happen once; if it stayed set, every later loss
    // would be swallowed too.
    EXPECT_EQ(m_pScene->m_bServerMovePending, 0);
    EXPECT_EQ(m_pScene->m_nChannelChangeTime, 0u);
    EXPECT_EQ(g_nReconnectStartTime, 0u) << "the scene base's reconnect did not start";
    // Once only: the next loss is the scene base's.
    SetNow(50);
    // Without this the step of the first loss would still be in the list and the check for an
    // empty one would fail.
    m_vCalls.clear();
    EXPECT_EQ(m_pScene->OnPacketEvent(0, nullptr), 1);
    EXPECT_TRUE(m_vCalls.empty());
    EXPECT_NE(g_nReconnectStartTime, 0u);
}

TEST_F(FieldDispatchTest, ALostConnectionWithoutAKeptMoveIsTheSceneBases) {
    g_bAutoReconnect = 1;
    // A clock other than zero, so that a started reconnect can be told from the 0 that stands for
    // not started.
    SetNow(70);
    m_pScene->m_nChannelChangeTime = 99;
    m_vCalls.clear();
    EXPECT_EQ(m_pScene->OnPacketEvent(0, nullptr), 1);
    EXPECT_TRUE(m_vCalls.empty());
    EXPECT_NE(g_nReconnectStartTime, 0u);
    // The replay sets this time to 0, so the 99 still being there shows that the replay path was
    // not entered.
    EXPECT_EQ(m_pScene->m_nChannelChangeTime, 99u);
}

// The fixture's scene stays the current one while a second scene is given the messages. Type 453
// is one the current scene answers with 1, so the 0 here comes from the scene and not from the
// type.
TEST_F(FieldDispatchTest, AFieldSceneThatIsNotCurrentTakesNothing) {
    KXFieldScene other;
    other.m_bServerMovePending = 1;
    EXPECT_EQ(other.OnPacketEvent(0, nullptr), 0);
    EXPECT_EQ(other.m_bServerMovePending, 1) << "only the current scene replays";
    EXPECT_EQ(other.OnPacketEvent(0, Message(453, 16).data()), 0);
    EXPECT_TRUE(m_vCalls.empty());
}

// Types without a row go to the default route, whose hooks also look at a page code. The test
// shows which code the dispatcher passes by using a message that just one code lets through.
TEST_F(FieldDispatchTest, AnUnlistedTypeTakesTheDefaultRouteWithTheFieldsPageCode) {
    EXPECT_EQ(Dispatch(777, 16), 0);
    EXPECT_EQ(Steps(), std::vector<Step>{Step::DefaultRoute});
    // 945 is the point-shop list's: only page code 30000 reaches it.
    const std::vector<uint8_t> vBalance = sampledata::BuildPointBalanceMessage(64);
    // The same bytes under page code 30001 are turned down, so the 1 on the next line can come
    // only from the dispatcher passing the field's code.
    EXPECT_EQ(OnReceiveHudLockStatus(30001, vBalance.data()), 0);
    EXPECT_EQ(Dispatch(vBalance), 1);
    EXPECT_EQ(Steps(), std::vector<Step>{Step::DefaultRoute});
    // Neither 3253 nor 3888 has a row in the table, so these answers too come from hooks on the
    // default route.
    EXPECT_EQ(Dispatch(3253, 16), 1) << "the drop list's hook";
    EXPECT_EQ(Dispatch(3888, 20), 1) << "the HUD lock's flags";
}

// A message together with the answer the scene must give. The bookkeeping expected is the same for
// every case and so is not part of it.
struct BookkeepingCase {
    const char* szName;
    uint16_t wType;
    size_t uSize;
    int nResult;
};
class FieldDispatchBookkeeping : public FieldDispatchTest, public testing::WithParamInterface<BookkeepingCase> {};

// The dispatcher notes the own character's position and clears the pending refresh for each
// message that reaches it, whether the message is then handled, refused, passed on or unknown.
TEST_P(FieldDispatchBookkeeping, EveryMessagePastTheSceneBaseKeepsTheMacroPosition) {
    const BookkeepingCase& c = GetParam();
    // The macro keeps whole numbers and drops the fraction: 612.5 becomes 612 and 88.25 becomes
    // 88.
    m_pOwn->m_fX = 612.5f;
    m_pOwn->m_fZ = 88.25f;
    // Raised beforehand, since SetUp leaves it at 0 and the clearing could not be seen otherwise.
    g_nScrollMacroRefreshPending = 1;
    EXPECT_EQ(Dispatch(c.wType, c.uSize), c.nResult);
    EXPECT_EQ(g_nScrollMacroX, 612);
    EXPECT_EQ(g_nScrollMacroZ, 88);
    EXPECT_EQ(g_nScrollMacroRefreshPending, 0);
}

// One case for each way out of the dispatcher, so that an early return placed ahead of the
// bookkeeping would fail at least one of them. The refused sizes are 683 where 684 is wanted and
// 100 where 1784 is the least.
const BookkeepingCase kBookkeepingCases[] = {
    {.szName = "Unlisted", .wType = 777, .uSize = 16, .nResult = 0},
    {.szName = "ExactSizeRefused", .wType = 3965, .uSize = 683, .nResult = 1},
    {.szName = "MendedMinimumRefused", .wType = 1320, .uSize = 100, .nResult = 1},
    {.szName = "Consumed", .wType = 453, .uSize = 16, .nResult = 1},
    {.szName = "PassedOn", .wType = 712, .uSize = 16, .nResult = 0},
    {.szName = "ReconnectRowWhileOff", .wType = 2458, .uSize = 12, .nResult = 0},
};
INSTANTIATE_TEST_SUITE_P(Messages, FieldDispatchBookkeeping, testing::ValuesIn(kBookkeepingCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The counterpart of the cases above. A message that ends in the scene base never reaches the
// bookkeeping, so the refresh is still pending and the position still holds the 0 from SetUp.
TEST_F(FieldDispatchTest, AMessageTheSceneBaseTakesSkipsTheBookkeeping) {
    g_nScrollMacroRefreshPending = 1;
    // A wrong-sized gacha result is the scene base's.
    EXPECT_EQ(Dispatch(4028, 79), 1);
    EXPECT_TRUE(m_vCalls.empty());
    EXPECT_EQ(g_nScrollMacroX, 0);
    EXPECT_EQ(g_nScrollMacroRefreshPending, 1);
}

// One size on or near a row's limit, written out by hand so that a wrong number in the table of
// rows is noticed here too.
struct SizeEdgeCase {
    const char* szName;
    uint16_t wType;
    size_t uSize;
    bool bHandler;
    // What the walk is told: 1 for a refused size, else the handler's own result.
    int32_t nResult = 1;
};
class FieldDispatchSizeEdges : public FieldDispatchTest, public testing::WithParamInterface<SizeEdgeCase> {};

// An exact row accepts one size: 3965 refuses 683 and 685 and runs at 684. A minimum accepts
// everything from its limit up: 1664 refuses 51 and runs at 52 and at 60.
TEST_P(FieldDispatchSizeEdges, TheHandlerRunsOnlyAtAFittingSize) {
    const SizeEdgeCase& c = GetParam();
    EXPECT_EQ(Dispatch(c.wType, c.uSize), c.nResult);
    // Comparing the whole list also proves that no second step ran; none of the types used here
    // goes on to the default route.
    EXPECT_EQ(Steps(), std::vector<Step>{c.bHandler ? Step::Handler : Step::SizeRefused});
}

// Type 839 at 352 bytes is the one case with another result: its handler runs and gives 0 for an
// empty body, which the row passes on.
const SizeEdgeCase kSizeEdgeCases[] = {
    {.szName = "CasinoHistory683", .wType = 3965, .uSize = 683, .bHandler = false},
    {.szName = "CasinoHistory684", .wType = 3965, .uSize = 684, .bHandler = true},
    {.szName = "CasinoHistory685", .wType = 3965, .uSize = 685, .bHandler = false},
    {.szName = "GamblingRanking347", .wType = 3937, .uSize = 347, .bHandler = false},
    {.szName = "GamblingRanking348", .wType = 3937, .uSize = 348, .bHandler = true},
    {.szName = "GuildInvite51", .wType = 1664, .uSize = 51, .bHandler = false},
    {.szName = "GuildInvite52", .wType = 1664, .uSize = 52, .bHandler = true},
    {.szName = "GuildInvite60", .wType = 1664, .uSize = 60, .bHandler = true},
    {.szName = "EventTimer71", .wType = 1712, .uSize = 71, .bHandler = false},
    {.szName = "EventTimer72", .wType = 1712, .uSize = 72, .bHandler = true},
    {.szName = "QuestNotice351", .wType = 839, .uSize = 351, .bHandler = false},
    {.szName = "QuestNotice352", .wType = 839, .uSize = 352, .bHandler = true, .nResult = 0},
    {.szName = "QuestText523", .wType = 53040, .uSize = 523, .bHandler = false},
    {.szName = "CreateHumanFull243", .wType = 868, .uSize = 243, .bHandler = false},
    {.szName = "CreateHumanBrief263", .wType = 867, .uSize = 263, .bHandler = true},
    {.szName = "BlackjackState67", .wType = 3947, .uSize = 67, .bHandler = false},
    {.szName = "BlackjackState68", .wType = 3947, .uSize = 68, .bHandler = true},
    {.szName = "BlackjackResult179", .wType = 3949, .uSize = 179, .bHandler = false},
    {.szName = "BlackjackResult180", .wType = 3949, .uSize = 180, .bHandler = true},
    // (w17-bacc) the baccarat and Hi-Lo messages are read at a fixed layout
    {.szName = "BaccaratState95", .wType = 3956, .uSize = 95, .bHandler = false},
    {.szName = "BaccaratState96", .wType = 3956, .uSize = 96, .bHandler = true},
    {.szName = "BaccaratResult111", .wType = 3958, .uSize = 111, .bHandler = false},
    {.szName = "BaccaratResult112", .wType = 3958, .uSize = 112, .bHandler = true},
    {.szName = "HiLoState67", .wType = 3959, .uSize = 67, .bHandler = false},
    {.szName = "HiLoState68", .wType = 3959, .uSize = 68, .bHandler = true},
    {.szName = "HiLoResult159", .wType = 3961, .uSize = 159, .bHandler = false},
    {.szName = "HiLoResult160", .wType = 3961, .uSize = 160, .bHandler = true},
    {.szName = "HiLoResult200", .wType = 3961, .uSize = 200, .bHandler = true},
};
INSTANTIATE_TEST_SUITE_P(Edges, FieldDispatchSizeEdges, testing::ValuesIn(kSizeEdgeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The handler's own result is dropped for this type. The 0 is the default route's answer, as no
// hook there takes 1159.
TEST_F(FieldDispatchTest, InspectRunsThenTheDefaultRouteDecides) {
    EXPECT_EQ(Dispatch(1159, 16), 0);
    EXPECT_EQ(Steps(), (std::vector<Step>{Step::Handler, Step::DefaultRoute}));
}

// The 0 is the row's fixed answer and leaves the message unconsumed for whoever comes after the
// scene. Handler being the only step shows that it does not come from the default route.
TEST_F(FieldDispatchTest, ServerTextAndChatSayAlwaysGoOnToTheSpeaker) {
    EXPECT_EQ(Dispatch(261, 40), 0);
    EXPECT_EQ(Steps(), std::vector<Step>{Step::Handler});
    EXPECT_EQ(Dispatch(819, 40), 0);
    EXPECT_EQ(Steps(), std::vector<Step>{Step::Handler});
}

// The answer is 0 with the switch on or off, so the steps are the only way to see whether the
// handler ran.
TEST_F(FieldDispatchTest, PositionRecoveryFailedWhileAutoReconnectIsOffShowsNothing) {
    g_bAutoReconnect = 0;
    EXPECT_EQ(Dispatch(2458, 12), 0);
    EXPECT_TRUE(m_vCalls.empty());
    g_bAutoReconnect = 1;
    EXPECT_EQ(Dispatch(2458, 12), 0);
    EXPECT_EQ(Steps(), (std::vector<Step>{Step::Handler, Step::DefaultRoute}));
}

TEST_F(FieldDispatchTest, TheRankingRowsCopyTheWholeRecord) {
    // Filled with a value of its own first, so that bytes the handler leaves alone would differ
    // from the message.
    std::memset(g_abRankingRecord, 0xEE, kRankingRecordBytes);
    std::vector<uint8_t> v = Message(1321, kRankingRecordBytes);
    // Gives each byte after the 12-byte header a value that depends on its place, modulo 256: byte
    // 12 holds 84 and byte 37 holds 3. A copy that is shifted or cut short would then not compare
    // equal.
    for (size_t u = 12; u < v.size(); ++u) {
        v[u] = static_cast<uint8_t>(u * 7);
    }
    EXPECT_EQ(Dispatch(v), 0);
    EXPECT_EQ(Steps(), (std::vector<Step>{Step::Handler, Step::DefaultRoute}));
    // The comparison starts at byte 0, so the record holds the message's header as well as its
    // body.
    EXPECT_TRUE(std::equal(v.begin(), v.end(), g_abRankingRecord));
    // One byte short: dropped with its line, the record kept.
    std::vector<uint8_t> vShort = Message(1328, kRankingRecordBytes - 1);
    EXPECT_EQ(Dispatch(vShort), 1);
    EXPECT_EQ(Steps(), std::vector<Step>{Step::SizeRefused});
    // The short message has zeros for a body, so even a partly made copy would have disturbed the
    // pattern from before.
    EXPECT_TRUE(std::equal(v.begin(), v.end(), g_abRankingRecord));
    EXPECT_EQ(Count(Log(), "Short message 1328: 1783 bytes, needs 1784"), 1u);
}

// The flags take the 32-bit value as it is and not as a yes or no: 3 stays 3, and 0xFFFFFFFF reads
// as -1 in the signed variable.
TEST_F(FieldDispatchTest, ThePlayerShopFlagsTakeTheValueAtTwelve) {
    std::vector<uint8_t> v = Message(14706, 16);
    SetMsgU32(v.data(), 12, 3);
    EXPECT_EQ(Dispatch(v), 1);
    v = Message(14707, 16);
    SetMsgU32(v.data(), 12, 0xFFFFFFFFu);
    EXPECT_EQ(Dispatch(v), 1);
    EXPECT_EQ(g_bPlayerShopOpen, 3);
    EXPECT_EQ(g_bPlayerShopShowMyListings, -1);
    // The value fills bytes 12 to 15, so a message of 15 bytes lacks its last byte. The 9 does lie
    // in the buffer, which has 24 bytes, so the flag keeps its 3 only if the size field is obeyed.
    v = Message(14706, 15);
    SetMsgU32(v.data(), 12, 9);
    EXPECT_EQ(Dispatch(v), 1);
    EXPECT_EQ(g_bPlayerShopOpen, 3) << "a message without the value changes nothing";
}

// Type 464 raises the shop flag and 380 does not, though both are answered with 1. The flag is the
// only difference this test can see between them.
TEST_F(FieldDispatchTest, TheAlternativeShopListMarksTheShopActive) {
    g_pObjectManager->m_bNpcShopActive = 0;
    EXPECT_EQ(Dispatch(464, 16), 1);
    EXPECT_EQ(g_pObjectManager->m_bNpcShopActive, 1);
    // Lowered again, or the 1 left by type 464 would hide what type 380 does.
    g_pObjectManager->m_bNpcShopActive = 0;
    EXPECT_EQ(Dispatch(380, 16), 1);
    EXPECT_EQ(g_pObjectManager->m_bNpcShopActive, 0);
}

// A size for message 276 and whether a record of that size must reset the exit countdown.
struct EnterWorldCase {
    const char* szName;
    size_t uSize;
    bool bReset;
};
class FieldDispatchEnterWorld : public FieldDispatchTest, public testing::WithParamInterface<EnterWorldCase> {};

// The enter-world handler reports a short record with its own line, so the dispatcher hands it every
// size; only a whole record resets the exit countdown.
TEST_P(FieldDispatchEnterWorld, OnlyAWholeRecordResetsTheExitCountdown) {
    const EnterWorldCase& c = GetParam();
    // Both start at 1, so that a reset shows as a change and a short record as none.
    g_bExitCountdownEnabled = 1;
    g_nExitConfirmed = 1;
    EXPECT_EQ(Dispatch(276, c.uSize), 1);
    // Handler even for 12 bytes: refusing a short record is this handler's own task, so
    // SizeRefused must not appear at any size.
    EXPECT_EQ(Steps(), std::vector<Step>{Step::Handler});
    EXPECT_EQ(g_bExitCountdownEnabled, c.bReset ? 0 : 1);
    EXPECT_EQ(g_nExitConfirmed, c.bReset ? 0 : 1);
}

// The limit is 1632 bytes: 1631 is still short, and a longer record counts as whole.
const EnterWorldCase kEnterWorldCases[] = {
    {.szName = "HeaderOnly", .uSize = 12, .bReset = false},
    {.szName = "OneShort", .uSize = 1631, .bReset = false},
    {.szName = "Whole", .uSize = 1632, .bReset = true},
    {.szName = "Longer", .uSize = 1700, .bReset = true},
};
INSTANTIATE_TEST_SUITE_P(Sizes, FieldDispatchEnterWorld, testing::ValuesIn(kEnterWorldCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// A slot number for one of the two item roll messages, with the answer that slot must give.
struct ItemRollCase {
    const char* szName;
    uint16_t wType;
    uint8_t bySlot;
    int nResult;
};
class FieldDispatchItemRoll : public FieldDispatchTest, public testing::WithParamInterface<ItemRollCase> {};

// Both rows turn the handler's result into 1 or 0, and here the handler decides by the slot in
// byte 14. Type 3845 accepts the slots 0 to 99 and type 3846 the slots 0 to 19.
TEST_P(FieldDispatchItemRoll, TheSlotByteDecidesTheResult) {
    const ItemRollCase& c = GetParam();
    // The least sizes of the two rows; with fewer bytes the dispatcher would answer 1 itself and
    // the slot would never be looked at.
    std::vector<uint8_t> v = Message(c.wType, c.wType == 3845 ? 104 : 218);
    v[14] = c.bySlot;
    EXPECT_EQ(Dispatch(v), c.nResult);
}

// Covers the last good slot and the first bad one of each message. 255 and 200 are there because a
// signed byte would read them as -1 and -56, which would slip past a test against the upper limit
// alone.
const ItemRollCase kItemRollCases[] = {
    {.szName = "BoxSlot0", .wType = 3845, .bySlot = 0, .nResult = 1},
    {.szName = "BoxSlot99", .wType = 3845, .bySlot = 99, .nResult = 1},
    {.szName = "BoxSlot100", .wType = 3845, .bySlot = 100, .nResult = 0},
    {.szName = "BoxSlot255", .wType = 3845, .bySlot = 255, .nResult = 0},
    {.szName = "ResultSlot19", .wType = 3846, .bySlot = 19, .nResult = 1},
    {.szName = "ResultSlot20", .wType = 3846, .bySlot = 20, .nResult = 0},
    {.szName = "ResultSlot200", .wType = 3846, .bySlot = 200, .nResult = 0},
};
INSTANTIATE_TEST_SUITE_P(Slots, FieldDispatchItemRoll, testing::ValuesIn(kItemRollCases),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
