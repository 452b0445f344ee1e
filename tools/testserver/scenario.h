// Scenario files of the test server: what it sends and expects in the field, as data. A scenario is read
// line by line; '#' starts a comment, words are separated by blanks, steps are indented or not as one
// likes (a step belongs to the last "on" line above it).
//
// Settings (before or between rules):
//   set NAME NUMBER             a constant of the file, used as ${NAME} (an item code, say)
//   second-instance             a second listening instance; ${port2} is its port
//   start-cell X Y              the cell of the enter-world message (default: the sample start cell)
//   start-check reconnect       the field start must send 2463 (+12 = 1) before its language code 1953
//   start-check fault CODE      the field start must report exactly one fault 700 with this code
// Rules:
//   on TYPE [once] [second] [FIELD...]  the steps below run when the client sends TYPE whose bytes meet the
//                               fields (on the second instance with "second"; "once": the first time
//                               only); TYPE "hello" is a good hello
//   connect HEX...              legacy one-line rule: on hello, send the hex record
//   on TYPE HEX...              legacy one-line rule: on TYPE, send the hex record
// Steps:
//   send TYPE SIZE [FIELD...]   a record of SIZE bytes (12..65535, zero-filled) with the fields set
//   hex HEX...                  a whole record as hex (size, key index and check byte are filled in)
//   oversize TYPE SIZE          a record of SIZE bytes filled with 'A' (texts without an end)
//   sweep TYPE FORM [FIELD...]  the short forms of a dispatcher row: FORM "any" sends the bare 12-byte
//                               header; "=N" the sizes 12, N-1 and N+1; ">=N" the sizes 12 and N-1; the
//                               id is the own id unless a field sets it; fields are set where they fit
//   after MS                    the following steps of the rule wait MS more (after the trigger)
//   expect TYPE within MS [size=N] [FIELD...]  the client sends TYPE (of N bytes) with these fields by MS
//                               after this step (what it sent since the trigger counts too)
//   await TYPE within MS [size=N] [FIELD...]  the rule's following steps wait until the client sends TYPE (of
//                               N bytes) with these fields, MS at most after this step (what it sent since
//                               the trigger counts too); their "after" times count from that message. Not
//                               met in time: a FAULT line, and the rest of the rule is dropped
//   close                       the server closes the client's connection
//   login-reply                 the login road's reply 266 for the sample account (its characters and
//                               storage), as a server the client moved to logs it in (w11-move)
//   enter-world SLOT            the enter-world message 276 of the sample list's slot 0..3 (w11-move)
//   to second / to main         the following steps of the rule go to that instance
// A FIELD is KIND@OFFSET=VALUE with KIND u8 u16 u32 i8 i16 i32 i64 f32, or text@OFFSET:WIDTH=WORD (at most
// WIDTH-1 characters, NUL-filled; a WORD with blanks is written in double quotes, and no text holds a '#').
// The header's id is u16@6 and its time u32@8. A VALUE is a number (decimal, 0x hex, negative), a variable
// ${own_id} ${cell_x} ${cell_y} ${port2} or a constant ${NAME}, each with an optional +N or -N
// (${cell_x+2}), or copy@OFFSET: the same kind read from the triggering message at OFFSET. A scenario file is outside
// input: every size, offset and time is bounded and checked.
#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace testserver {

struct ScenarioValue {
    enum class Kind { Number, OwnId, CellX, CellY, Port2, Copy };
    Kind eKind = Kind::Number;
    int64_t nNumber = 0; // Number; a variable: what is added to it; Copy: the offset in the triggering message
    double dNumber = 0;  // f32 fields
};

struct ScenarioField {
    enum class Kind { U8, U16, U32, I8, I16, I32, I64, F32, Text };
    Kind eKind = Kind::U8;
    size_t uOffset = 0;
    size_t uWidth = 1; // bytes
    ScenarioValue value;
    std::string strText;
};

struct ScenarioStep {
    enum class Kind { Send, Hex, Oversize, Sweep, Expect, Await, Close, LoginReply, EnterWorld };
    Kind eKind = Kind::Send;
    int nLine = 0;
    uint32_t uDelayMs = 0; // after the trigger
    int nInstance = 1;     // 1 main, 2 second
    uint16_t wType = 0;
    size_t uSize = 0;       // Send, Oversize; Sweep: the form's size
    int nSweepForm = 0;     // 0 any, 1 exact, 2 at least
    uint32_t uWindowMs = 0; // Expect, Await
    int nWantedSize = -1;   // Expect, Await: the message's size, -1 any
    std::vector<uint8_t> vHex;
    std::vector<ScenarioField> vFields;
};

struct ScenarioRule {
    int nLine = 0;
    bool bHello = false;
    uint16_t wType = 0;
    bool bOnce = false;
    int nInstance = 1;
    std::vector<ScenarioField> vFields; // the triggering message must meet them
    std::vector<ScenarioStep> vSteps;
};

struct Scenario {
    bool bSecondInstance = false;
    bool bStartCell = false;
    uint16_t wStartCellX = 0;
    uint16_t wStartCellY = 0;
    bool bCheckReconnect = false;
    int nExpectedFaultCode = -1;
    std::vector<ScenarioRule> vRules;
};

// A rule of the main instance that only answers each message (or hello) at once with hex records, as the
// older script lines do.
bool IsPlainReplyRule(const ScenarioRule& rRule);

// Reads a scenario; on a bad line false, with "line N: what is wrong" in strError.
bool ReadScenario(std::istream& in, Scenario& rOut, std::string& strError);
bool ReadScenarioFile(const std::string& strPath, Scenario& rOut, std::string& strError);

// The variables a scenario's values name.
struct ScenarioVariables {
    uint16_t wOwnId = 0;
    uint16_t wCellX = 0;
    uint16_t wCellY = 0;
    uint16_t wPort2 = 0;
};
// The field's bytes for a record (Send) or the value an expectation wants, from the triggering message; false
// when a copy reads past the triggering message's end.
bool ResolveField(const ScenarioField& rField, const ScenarioVariables& rVars, const std::vector<uint8_t>& vTrigger,
                  std::vector<uint8_t>& vBytes);
// Builds a Send step's record; false when a field does not fit in it or a copy cannot be made.
bool BuildScenarioRecord(const ScenarioStep& rStep, const ScenarioVariables& rVars,
                         const std::vector<uint8_t>& vTrigger, std::vector<uint8_t>& vRecord);
// The sizes a Sweep step sends.
std::vector<size_t> SweepSizes(const ScenarioStep& rStep);
// Whether a message's bytes meet the fields (a field past its end does not).
bool MeetsFields(const std::vector<ScenarioField>& vFields, const ScenarioVariables& rVars,
                 const std::vector<uint8_t>& vTrigger, const std::vector<uint8_t>& vMessage);
// Whether a received message meets an Expect step's type and fields.
bool MeetsExpectation(const ScenarioStep& rStep, const ScenarioVariables& rVars, const std::vector<uint8_t>& vTrigger,
                      const std::vector<uint8_t>& vMessage);

} // namespace testserver
