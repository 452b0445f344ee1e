// The test server's check of the field start: the language code comes last with id 0 and a language number
// + 1; an auto-reconnect start sends its state first; the fault reports are counted by their code.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "testserver/field_start_check.h"

namespace {

using testserver::FieldStartCheck;
using testserver::FieldStartOptions;

// Builds raw messages byte by byte, feeds them to a FieldStartCheck and compares the text lines it
// gives back. The small builders all go through one function that zero-fills a buffer and sets
// type, id and the value at +12. A table of cases drives one parameterised test: Handle takes the
// messages in order, then Finish is asked once for what is still missing. A separate test calls
// Restart between entries, because the order is judged per entry.
std::vector<uint8_t> Message(uint16_t wType, size_t uSize, uint16_t wId, int32_t nValue) {
    std::vector<uint8_t> v(uSize, 0);
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), wId);
    // A 12-byte message ends with its header, so writing four bytes at +12 would run past the
    // buffer. ShortReconnectState builds such a message, and its value is simply dropped.
    if (uSize >= 16) {
        SetMsgU32(v.data(), 12, static_cast<uint32_t>(nValue));
    }
    return v;
}
// n goes on the wire as it is, so 1 stands for language number 0. The id defaults to 0, the only
// id the cases accept without a fault; LanguageWithTheOwnId passes 7 to provoke one.
std::vector<uint8_t> Language(int32_t n, uint16_t wId = 0) {
    return Message(1953, 16, wId, n);
}
std::vector<uint8_t> Reconnect(int32_t n) {
    return Message(2463, 16, 7, n);
}
// The word is copied without its terminator, and the zero bytes behind it end the string. Keep
// words shorter than the 16-byte field, since the copy is not limited to it.
std::vector<uint8_t> ChatCommand(const char* szWord) {
    std::vector<uint8_t> v = Message(820, 288, 7, 0);
    std::memset(v.data() + 12, 0, 16);
    std::memcpy(v.data() + 12, szWord, std::strlen(szWord));
    return v;
}
// The text gets what the header leaves: 140 - 12 = 128 bytes. A text of 200 characters is cut to
// 128 and so has no terminator, which is the point of FaultTextWithoutItsEnd. uSize must be at
// least 12, or the unsigned subtraction wraps.
std::vector<uint8_t> Fault(const char* szText, size_t uSize = 140) {
    std::vector<uint8_t> v = Message(700, uSize, 7, 0);
    std::memset(v.data() + 12, 0, uSize - 12);
    std::memcpy(v.data() + 12, szText, std::min(std::strlen(szText), uSize - 12));
    return v;
}
// The code is the last number of the text: for 2 it reads "00000000 , Critical Data Err
// Cl,0,0,1040,1724,0, 2". The check must find it behind the other numbers.
std::vector<uint8_t> DataFault(int nCode) {
    char sz[128];
    std::snprintf(sz, sizeof(sz), "%08d , Critical Data Err Cl,%d,%d,%d,%d,%d, %d", 0, 0, 0, 1040, 1724, 0, nCode);
    return Fault(sz);
}

// The options say whether an auto-reconnect state is expected and which fault code must come
// exactly once, -1 for none. Omissions are kept apart in vFinished because they are certain only
// after the last message.
struct StartCase {
    const char* szName;
    FieldStartOptions options;
    std::vector<std::vector<uint8_t>> vMessages;
    std::vector<std::string> vLines;    // every line, in order
    std::vector<std::string> vFinished; // the faults at the end
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const StartCase& r, std::ostream* pOut) {
    *pOut << r.szName;
}

// The place of a fault line matters. A message that comes too late gives its fault before its own
// line, while a wrong value or id in the language code gives it after. A message of the wrong size
// gives the fault alone and does not count as received, so LanguageOfTwentyBytes also ends with
// the missing language code.
const StartCase kStartCases[] = {
    {"LanguageLast", {}, {Language(1)}, {"start message 1953 language 1"}, {}},
    {"ReconnectThenLanguage",
     {true, -1},
     {Reconnect(1), Language(2)},
     {"start message 2463 state 1", "start message 1953 language 2"},
     {}},
    {"ReconnectExpectedButMissing",
     {true, -1},
     {Language(1)},
     {"start message 1953 language 1", "FAULT language code 1953 before the auto-reconnect state 2463"},
     {"FAULT no auto-reconnect state 2463 from the field start"}},
    {"ReconnectAfterTheLanguage",
     {},
     {Language(1), Reconnect(1)},
     {"start message 1953 language 1", "FAULT start message 2463 after the language code 1953",
      "start message 2463 state 1"},
     {}},
    {"TabCommandAfterTheLanguage",
     {},
     {Language(1), ChatCommand("tab")},
     {"start message 1953 language 1", "FAULT start message 820 after the language code 1953", "start message 820"},
     {}},
    {"TabCommandThenLanguage", {}, {ChatCommand("tab"), Language(1)},
     {"start message 820", "start message 1953 language 1"}, {}},
    // Other chat commands are ordinary requests, whenever they come.
    {"TimeAndDayQueriesAfterTheLanguage", {}, {Language(1), ChatCommand("time"), ChatCommand("day"), ChatCommand("tabs")},
     {"start message 1953 language 1"}, {}},
    {"ReconnectStateZero", {}, {Reconnect(0)}, {"start message 2463 state 0", "FAULT auto-reconnect state 0 at +12, not 1"},
     {"FAULT no language code 1953 from the field start"}},
    {"ShortReconnectState", {}, {Message(2463, 12, 7, 0)}, {"FAULT auto-reconnect state of 12 bytes, not 16"},
     {"FAULT no language code 1953 from the field start"}},
    {"LanguageWithTheOwnId",
     {},
     {Language(1, 7)},
     {"start message 1953 language 1", "FAULT language code with id 7, not 0"},
     {}},
    {"LanguageIndexNotPlusOne",
     {},
     {Language(0)},
     {"start message 1953 language 0", "FAULT language code 0 at +12, not a language number + 1"},
     {}},
    {"LanguageOfTwentyBytes", {}, {Message(1953, 20, 0, 1)}, {"FAULT language code of 20 bytes, not 16"},
     {"FAULT no language code 1953 from the field start"}},
    {"OneTerrainFault", {false, 2}, {DataFault(2), Language(1)},
     {"client fault code 2", "start message 1953 language 1"}, {}},
    {"TwoTerrainFaults",
     {false, 2},
     {DataFault(2), DataFault(2), Language(1)},
     {"client fault code 2", "client fault code 2", "FAULT client fault code 2 reported 2 times, not once",
      "start message 1953 language 1"},
     {}},
    {"TheFaultOfAnotherCode",
     {false, 2},
     {DataFault(3), Language(1)},
     {"client fault code 3", "start message 1953 language 1"},
     {"FAULT no client fault code 2 from the field start"}},
    {"TileMapFault", {}, {Fault("00000000 , Load Tile Map Fail"), Language(1)},
     {"client fault code 10", "start message 1953 language 1"}, {}},
    {"FaultTextWithoutItsEnd", {}, {Fault(std::string(200, 'x').c_str()), Language(1)},
     {"client fault code -1", "start message 1953 language 1"}, {}},
    {"ShortFault", {}, {Fault("00000000 , Load Tile Map Fail", 60), Language(1)},
     {"client fault code -1", "start message 1953 language 1"}, {}},
    {"OtherMessagesAreNotLookedAt", {}, {Message(876, 52, 7, 0), Language(1)}, {"start message 1953 language 1"}, {}},
};

TEST(FieldStartCheck, ANewEntryChecksTheOrderAfresh) {
    FieldStartCheck check(FieldStartOptions{true, -1});
    // One line means the message was recorded without a fault, since a fault would add a second.
    EXPECT_EQ(check.Handle(Reconnect(1)).size(), 1u);
    EXPECT_EQ(check.Handle(Language(1)).size(), 1u);
    // The client enters again (after a reconnect): its state and language code come again, in order.
    check.Restart();
    EXPECT_EQ(check.Handle(Reconnect(1)), std::vector<std::string>{"start message 2463 state 1"});
    EXPECT_EQ(check.Handle(Language(1)), std::vector<std::string>{"start message 1953 language 1"});
    // Without the restart the second state would come after the language code.
    EXPECT_EQ(check.Handle(Reconnect(1)).front(), "FAULT start message 2463 after the language code 1953");
    // The state sent just above belongs to the entry before this restart, so the language code
    // that follows counts as coming without one.
    check.Restart();
    EXPECT_EQ(check.Handle(Language(1)).back(), "FAULT language code 1953 before the auto-reconnect state 2463");
    // Finish looks at the whole run, not at the last entry: a state did arrive earlier, so none is
    // reported missing, unlike in ReconnectExpectedButMissing.
    EXPECT_TRUE(check.Finish().empty());
}

class FieldStartChecked : public testing::TestWithParam<StartCase> {};

TEST_P(FieldStartChecked, LinesInOrderAndTheMissingAtTheEnd) {
    const StartCase& rCase = GetParam();
    FieldStartCheck check(rCase.options);
    std::vector<std::string> vLines;
    for (const std::vector<uint8_t>& v : rCase.vMessages) {
        for (std::string& str : check.Handle(v)) {
            vLines.push_back(std::move(str));
        }
    }
    EXPECT_EQ(vLines, rCase.vLines);
    EXPECT_EQ(check.Finish(), rCase.vFinished);
}

// The case names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Starts, FieldStartChecked, testing::ValuesIn(kStartCases),
                         [](const testing::TestParamInfo<StartCase>& info) { return info.param.szName; });

} // namespace
