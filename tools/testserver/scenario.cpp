// The scenario reader and the record building of its steps.
#include "testserver/scenario.h"

#include "core/msg_header.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace testserver {

namespace {

constexpr size_t kMaxRecordBytes = 0xFFFF;
constexpr int64_t kMaxDelayMs = 600000;

struct KindName {
    const char* szName;
    ScenarioField::Kind eKind;
    size_t uWidth;
};
constexpr KindName kKinds[] = {
    {"u8", ScenarioField::Kind::U8, 1},   {"u16", ScenarioField::Kind::U16, 2}, {"u32", ScenarioField::Kind::U32, 4},
    {"i8", ScenarioField::Kind::I8, 1},   {"i16", ScenarioField::Kind::I16, 2}, {"i32", ScenarioField::Kind::I32, 4},
    {"i64", ScenarioField::Kind::I64, 8}, {"f32", ScenarioField::Kind::F32, 4},
};

// Takes the whole string or nothing. Base 0 lets strtoll read decimal, 0x hex and leading-zero
// octal, so "16", "0x10" and "020" all give 16. An empty string, trailing characters or a number
// outside the long long range fail and leave rOut as it was.
bool ParseInteger(const std::string& str, int64_t& rOut) {
    if (str.empty()) {
        return false;
    }
    // strtoll reports overflow through errno but does not clear it on success, so an old value
    // must be wiped first.
    errno = 0;
    char* pEnd = nullptr;
    const long long n = std::strtoll(str.c_str(), &pEnd, 0);
    if (errno != 0 || pEnd == str.c_str() || *pEnd != '\0') {
        return false;
    }
    rOut = n;
    return true;
}

// Both ends are allowed. rOut is already written when the range test fails, so callers may use it
// only after a true result.
bool ParseBounded(const std::string& str, int64_t nMin, int64_t nMax, int64_t& rOut) {
    return ParseInteger(str, rOut) && rOut >= nMin && rOut <= nMax;
}

// Joins the rest of the line before pairing digits, so spaces may fall anywhere: "1 2 34" becomes
// the bytes 0x12 and 0x34. An odd count of digits, a character that is not hex, or a record
// shorter than its header or longer than kMaxRecordBytes fails.
bool ParseHexWords(std::istringstream& in, std::vector<uint8_t>& vOut) {
    std::string strDigits;
    std::string strWord;
    while (in >> strWord) {
        strDigits += strWord;
    }
    if (strDigits.empty() || strDigits.size() % 2 != 0) {
        return false;
    }
    for (size_t i = 0; i < strDigits.size(); i += 2) {
        int64_t n = 0;
        if (!std::isxdigit(static_cast<unsigned char>(strDigits[i])) ||
            !std::isxdigit(static_cast<unsigned char>(strDigits[i + 1])) ||
            !ParseInteger("0x" + strDigits.substr(i, 2), n)) {
            return false;
        }
        vOut.push_back(static_cast<uint8_t>(n));
    }
    return vOut.size() >= static_cast<size_t>(kMsgHeaderSize) && vOut.size() <= kMaxRecordBytes;
}

using Constants = std::map<std::string, int64_t>;

// "${name}", "${name+N}" or "${name-N}": a variable of the run or a constant of the file.
bool ParseVariable(const std::string& str, const Constants& rConstants, ScenarioValue& rOut) {
    if (str.size() < 4 || str.rfind("${", 0) != 0 || str.back() != '}') {
        return false;
    }
    // Drops "${" and "}". For "${own_id+5}" this leaves "own_id+5", which is cut at the sign into
    // the name own_id and an nAdd of 5.
    std::string strName = str.substr(2, str.size() - 3);
    int64_t nAdd = 0;
    const size_t uSign = strName.find_first_of("+-");
    if (uSign != std::string::npos) {
        if (!ParseBounded(strName.substr(uSign + 1), 0, 0xFFFF, nAdd)) {
            return false;
        }
        if (strName[uSign] == '-') {
            nAdd = -nAdd;
        }
        strName.resize(uSign);
    }
    static constexpr struct {
        const char* szName;
        ScenarioValue::Kind eKind;
    } kVariables[] = {{"own_id", ScenarioValue::Kind::OwnId},
                      {"cell_x", ScenarioValue::Kind::CellX},
                      {"cell_y", ScenarioValue::Kind::CellY},
                      {"port2", ScenarioValue::Kind::Port2}};
    // The run's variables have no value while the file is read, so only their kind and the amount
    // to add are kept; ResolveField does the sum later.
    for (const auto& r : kVariables) {
        if (strName == r.szName) {
            rOut.eKind = r.eKind;
            rOut.nNumber = nAdd;
            return true;
        }
    }
    // A constant is worked out on the spot, so a 'set' line acts only on the lines below it, and a
    // later 'set' of the same name leaves earlier steps unchanged.
    const auto it = rConstants.find(strName);
    if (it == rConstants.end()) {
        return false;
    }
    rOut.eKind = ScenarioValue::Kind::Number;
    rOut.nNumber = it->second + nAdd;
    // An f32 field takes its number from dNumber, so the constant is stored in both forms.
    rOut.dNumber = static_cast<double>(rOut.nNumber);
    return true;
}

// Picks the form by prefix: "${" for a variable, "copy@N" for the bytes from N on in the
// triggering message, otherwise a literal. Only f32 literals go through strtod and fill dNumber;
// the other kinds fill nNumber.
bool ParseValue(const std::string& str, ScenarioField::Kind eKind, const Constants& rConstants, ScenarioValue& rOut) {
    if (str.rfind("${", 0) == 0) {
        return ParseVariable(str, rConstants, rOut);
    }
    if (str.rfind("copy@", 0) == 0) {
        rOut.eKind = ScenarioValue::Kind::Copy;
        return ParseBounded(str.substr(5), 0, int64_t(kMaxRecordBytes), rOut.nNumber);
    }
    rOut.eKind = ScenarioValue::Kind::Number;
    if (eKind == ScenarioField::Kind::F32) {
        char* pEnd = nullptr;
        rOut.dNumber = std::strtod(str.c_str(), &pEnd);
        return !str.empty() && pEnd != str.c_str() && *pEnd == '\0';
    }
    return ParseInteger(str, rOut.nNumber);
}

// KIND@OFFSET=VALUE or text@OFFSET:WIDTH=WORD.
bool ParseField(const std::string& strWord, const Constants& rConstants, ScenarioField& rOut, std::string& strWhy) {
    // The first '@' and the first '=' split the word, so the value may hold more of them:
    // "u32@20=copy@16" gives kind u32, offset 20 and value "copy@16".
    const size_t uAt = strWord.find('@');
    const size_t uEq = strWord.find('=');
    if (uAt == std::string::npos || uEq == std::string::npos || uEq < uAt) {
        strWhy = "a field is KIND@OFFSET=VALUE: " + strWord;
        return false;
    }
    const std::string strKind = strWord.substr(0, uAt);
    std::string strOffset = strWord.substr(uAt + 1, uEq - uAt - 1);
    const std::string strValue = strWord.substr(uEq + 1);
    int64_t nOffset = 0;
    if (strKind == "text") {
        const size_t uColon = strOffset.find(':');
        int64_t nWidth = 0;
        if (uColon == std::string::npos || !ParseBounded(strOffset.substr(uColon + 1), 1, 4096, nWidth)) {
            strWhy = "a text field is text@OFFSET:WIDTH=WORD: " + strWord;
            return false;
        }
        strOffset.resize(uColon);
        std::string strText = strValue;
        if (!strText.empty() && strText.front() == '"') {
            if (strText.size() < 2 || strText.back() != '"') {
                strWhy = "a quoted text needs its closing quote: " + strWord;
                return false;
            }
            strText = strText.substr(1, strText.size() - 2);
        }
        // At least one zero byte must follow the text, so a width of 32 takes 31 characters at
        // most. ResolveField relies on this when it copies the text into a buffer of the full
        // width.
        if (static_cast<int64_t>(strText.size()) >= nWidth) {
            strWhy = "the text does not fit its width with its end: " + strWord;
            return false;
        }
        rOut.eKind = ScenarioField::Kind::Text;
        rOut.uWidth = static_cast<size_t>(nWidth);
        rOut.strText = strText;
    } else {
        bool bKnown = false;
        for (const KindName& r : kKinds) {
            if (strKind == r.szName) {
                rOut.eKind = r.eKind;
                rOut.uWidth = r.uWidth;
                bKnown = true;
            }
        }
        if (!bKnown) {
            strWhy = "unknown field kind " + strKind;
            return false;
        }
        if (!ParseValue(strValue, rOut.eKind, rConstants, rOut.value)) {
            strWhy = "bad value " + strValue;
            return false;
        }
    }
    if (!ParseBounded(strOffset, 0, int64_t(kMaxRecordBytes), nOffset)) {
        strWhy = "bad offset " + strOffset;
        return false;
    }
    rOut.uOffset = static_cast<size_t>(nOffset);
    // The size, type, key index and check byte belong to the framing.
    const bool bHeaderField = (rOut.uOffset == 6 && rOut.uWidth == 2 && rOut.eKind != ScenarioField::Kind::Text) ||
                              (rOut.uOffset == 8 && rOut.uWidth == 4 && rOut.eKind != ScenarioField::Kind::Text);
    // Offsets 6 and 8 are the only starts allowed inside the 12-byte header, and only with the
    // exact width, so u8@6 and i64@8 fail. A field that starts at 10 and runs on into the body
    // fails as well.
    if (rOut.uOffset < static_cast<size_t>(kMsgHeaderSize) && !bHeaderField) {
        strWhy = "the header takes only u16@6 (id) and u32@8 (time): " + strWord;
        return false;
    }
    return true;
}

// The next word; a text value in double quotes ("text@20:32=\"Two words\"") runs to its closing quote.
bool NextWord(std::istringstream& in, std::string& strWord) {
    if (!(in >> strWord)) {
        return false;
    }
    const size_t uQuote = strWord.find("=\"");
    if (uQuote == std::string::npos) {
        return true;
    }
    // uQuote + 3 is the shortest length with both quotes present; without that test a lone opening
    // quote would count as the closing one. For "Two words" the first read ends after Two, and get
    // then adds the space and the letters one by one, keeping spaces as they are.
    while (strWord.size() < uQuote + 3 || strWord.back() != '"') {
        const int c = in.get();
        if (c == EOF) {
            return true; // no closing quote: the field parser says so
        }
        strWord += static_cast<char>(c);
    }
    return true;
}

// Reads words until the line ends. Only expect and await take "size="; in other steps that word
// goes to ParseField, which refuses it. The step's eKind must therefore be set before this is
// called.
bool ParseFields(std::istringstream& in, const Constants& rConstants, ScenarioStep& rStep, std::string& strWhy) {
    std::string strWord;
    while (NextWord(in, strWord)) {
        if (strWord.rfind("size=", 0) == 0 &&
            (rStep.eKind == ScenarioStep::Kind::Expect || rStep.eKind == ScenarioStep::Kind::Await)) {
            int64_t n = 0;
            if (!ParseBounded(strWord.substr(5), kMsgHeaderSize, int64_t(kMaxRecordBytes), n)) {
                strWhy = "size= needs a size 12..65535";
                return false;
            }
            rStep.nWantedSize = static_cast<int>(n);
            continue;
        }
        ScenarioField field;
        if (!ParseField(strWord, rConstants, field, strWhy)) {
            return false;
        }
        rStep.vFields.push_back(std::move(field));
    }
    return true;
}

bool ParseType(const std::string& str, uint16_t& rOut) {
    int64_t n = 0;
    if (!ParseBounded(str, 0, 0xFFFF, n)) {
        return false;
    }
    rOut = static_cast<uint16_t>(n);
    return true;
}

// Carries the state from line to line: the constants so far, the rule that steps are added to, and
// the delay and instance the next step will get. Line sorts by the first word: settings go
// straight into the scenario, 'on' and 'connect' start a rule, and unmatched words are passed to
// Step.
struct Reader {
    Scenario& rScenario;
    Constants constants;
    // Points into rScenario.vRules, whose growth may move its rules, so it is good only until the
    // next rule is added; NewRule sets it anew each time. Null means no rule is open for steps.
    ScenarioRule* pRule = nullptr;
    uint32_t uDelayMs = 0;
    int nInstance = 1;

    ScenarioRule& NewRule(int nLine) {
        rScenario.vRules.emplace_back();
        pRule = &rScenario.vRules.back();
        pRule->nLine = nLine;
        uDelayMs = 0;
        nInstance = 1;
        return *pRule;
    }

    bool Line(int nLine, const std::string& strLine, std::string& strWhy) {
        std::istringstream in(strLine);
        std::string strWord;
        if (!(in >> strWord)) {
            return true;
        }
        if (strWord == "set") {
            std::string strName;
            std::string strValue;
            int64_t nValue = 0;
            // ParseVariable cuts a name at the first + or -, so a constant with such a character
            // in its name could not be looked up.
            if (!(in >> strName >> strValue) || strName.empty() ||
                strName.find_first_of("${}+-@=") != std::string::npos || !ParseInteger(strValue, nValue)) {
                strWhy = "set needs a name and a number";
                return false;
            }
            // ParseVariable matches these four before it looks at the constants, so a constant of
            // the same name would never be used.
            if (strName == "own_id" || strName == "cell_x" || strName == "cell_y" || strName == "port2") {
                strWhy = "set cannot change the run's variable " + strName;
                return false;
            }
            constants[strName] = nValue;
            return NoMore(in, strWhy);
        }
        if (strWord == "second-instance") {
            rScenario.bSecondInstance = true;
            return NoMore(in, strWhy);
        }
        if (strWord == "start-cell") {
            std::string strX;
            std::string strY;
            int64_t nX = 0;
            int64_t nY = 0;
            if (!(in >> strX >> strY) || !ParseBounded(strX, 0, 0x7FFF, nX) || !ParseBounded(strY, 0, 0x7FFF, nY)) {
                strWhy = "start-cell needs two cells 0..32767";
                return false;
            }
            rScenario.bStartCell = true;
            rScenario.wStartCellX = static_cast<uint16_t>(nX);
            rScenario.wStartCellY = static_cast<uint16_t>(nY);
            return NoMore(in, strWhy);
        }
        if (strWord == "start-check") {
            std::string strWhat;
            in >> strWhat;
            if (strWhat == "reconnect") {
                rScenario.bCheckReconnect = true;
                return NoMore(in, strWhy);
            }
            std::string strCode;
            int64_t nCode = 0;
            if (strWhat == "fault" && (in >> strCode) && ParseBounded(strCode, 0, 1000000, nCode)) {
                rScenario.nExpectedFaultCode = static_cast<int>(nCode);
                return NoMore(in, strWhy);
            }
            strWhy = "start-check takes reconnect or fault CODE";
            return false;
        }
        if (strWord == "connect") {
            ScenarioRule& rRule = NewRule(nLine);
            rRule.bHello = true;
            return LegacyRecord(in, nLine, strWhy);
        }
        if (strWord == "on") {
            std::string strType;
            in >> strType;
            ScenarioRule& rRule = NewRule(nLine);
            if (strType == "hello") {
                rRule.bHello = true;
            } else if (!ParseType(strType, rRule.wType)) {
                strWhy = "'on' needs a message type 0..65535 or hello";
                return false;
            }
            std::string strRest;
            std::vector<std::string> vWords;
            while (in >> strRest) {
                vWords.push_back(strRest);
            }
            // The line is hex only if there are words and each character in them is a hex digit.
            // "once" and "second" hold letters past f and fields hold an '@', so none of them can
            // pass for hex.
            bool bLegacy = !vWords.empty();
            for (const std::string& str : vWords) {
                for (char c : str) {
                    bLegacy = bLegacy && std::isxdigit(static_cast<unsigned char>(c));
                }
            }
            size_t uKnown = 0;
            for (const std::string& str : vWords) {
                if (str == "once") {
                    rRule.bOnce = true;
                } else if (str == "second") {
                    rRule.nInstance = 2;
                } else if (str.find('@') != std::string::npos) {
                    ScenarioField field;
                    if (!ParseField(str, constants, field, strWhy)) {
                        return false;
                    }
                    rRule.vFields.push_back(std::move(field));
                } else {
                    continue;
                }
                ++uKnown;
            }
            if (bLegacy) {
                // "on TYPE HEX...": an answer of the older scripts.
                std::string strHex;
                for (const std::string& str : vWords) {
                    strHex += str;
                }
                std::istringstream hex(strHex);
                return LegacyRecord(hex, nLine, strWhy);
            }
            if (uKnown != vWords.size()) {
                strWhy = "'on TYPE' takes only once, second and fields";
                return false;
            }
            if (rRule.bHello && !rRule.vFields.empty()) {
                strWhy = "a hello has no fields to test";
                return false;
            }
            if (rRule.nInstance == 2 && !rScenario.bSecondInstance) {
                strWhy = "a rule of the second instance needs second-instance above it";
                return false;
            }
            // Its steps answer on the instance that triggered it unless a "to" line says otherwise.
            nInstance = rRule.nInstance;
            return true;
        }
        // Also reached after a one-line rule, since LegacyRecord clears pRule.
        if (pRule == nullptr) {
            strWhy = "the step " + strWord + " needs an 'on' line above it";
            return false;
        }
        return Step(strWord, in, nLine, strWhy);
    }

    // Serves 'connect HEX' and 'on TYPE HEX'. It needs the rule NewRule has just made, and adds
    // one hex step to it.
    bool LegacyRecord(std::istringstream& in, int nLine, std::string& strWhy) {
        ScenarioStep step;
        step.eKind = ScenarioStep::Kind::Hex;
        step.nLine = nLine;
        if (!ParseHexWords(in, step.vHex)) {
            strWhy = "a record needs 12 to 65535 bytes of hex";
            return false;
        }
        pRule->vSteps.push_back(std::move(step));
        pRule = nullptr; // a one-line rule has no steps below it
        return true;
    }

    // Called once a line has given all it may hold, so that a stray word is an error and not
    // silently dropped.
    bool NoMore(std::istringstream& in, std::string& strWhy) {
        std::string strExtra;
        if (in >> strExtra) {
            strWhy = "unexpected word " + strExtra;
            return false;
        }
        return true;
    }

    // Reads one line under an 'on'. 'after' and 'to' change the state for the steps below and
    // return early; the others fill the local step, which joins the rule only at the end, once the
    // line has been read without error.
    bool Step(const std::string& strWord, std::istringstream& in, int nLine, std::string& strWhy) {
        ScenarioStep step;
        step.nLine = nLine;
        step.uDelayMs = uDelayMs;
        step.nInstance = nInstance;
        std::string strA;
        std::string strB;
        int64_t n = 0;
        if (strWord == "after") {
            // The limit is on the sum, which is done in 64 bits and cannot wrap. 'after 100', a
            // send, 'after 200' and another send give the two steps delays of 100 and 300 ms.
            if (!(in >> strA) || !ParseBounded(strA, 0, kMaxDelayMs, n) || uDelayMs + n > kMaxDelayMs) {
                strWhy = "after needs a time 0..600000 ms (in all)";
                return false;
            }
            uDelayMs += static_cast<uint32_t>(n);
            return NoMore(in, strWhy);
        }
        if (strWord == "to") {
            in >> strA;
            if (strA == "main") {
                nInstance = 1;
            } else if (strA == "second" && rScenario.bSecondInstance) {
                nInstance = 2;
            } else {
                strWhy = "to takes main, or second after second-instance";
                return false;
            }
            return NoMore(in, strWhy);
        }
        if (strWord == "send" || strWord == "oversize") {
            step.eKind = strWord == "send" ? ScenarioStep::Kind::Send : ScenarioStep::Kind::Oversize;
            if (!(in >> strA >> strB) || !ParseType(strA, step.wType) ||
                !ParseBounded(strB, kMsgHeaderSize, int64_t(kMaxRecordBytes), n)) {
                strWhy = strWord + " needs a type and a size 12..65535";
                return false;
            }
            step.uSize = static_cast<size_t>(n);
            if (step.eKind == ScenarioStep::Kind::Oversize) {
                if (!NoMore(in, strWhy)) {
                    return false;
                }
            } else if (!ParseFields(in, constants, step, strWhy)) {
                return false;
            }
            // Both tests catch at reading time what would otherwise make BuildScenarioRecord fail
            // during the run. A field at 20 of width 4 needs a size of 24 or more.
            for (const ScenarioField& rField : step.vFields) {
                if (rField.value.eKind == ScenarioValue::Kind::Copy && pRule->bHello) {
                    strWhy = "a hello rule has no message to copy from";
                    return false;
                }
                if (rField.uOffset + rField.uWidth > step.uSize) {
                    strWhy = "a field ends past the record's " + std::to_string(step.uSize) + " bytes";
                    return false;
                }
            }
        } else if (strWord == "hex") {
            step.eKind = ScenarioStep::Kind::Hex;
            if (!ParseHexWords(in, step.vHex)) {
                strWhy = "a record needs 12 to 65535 bytes of hex";
                return false;
            }
        } else if (strWord == "sweep") {
            step.eKind = ScenarioStep::Kind::Sweep;
            if (!(in >> strA >> strB) || !ParseType(strA, step.wType)) {
                strWhy = "sweep needs a type and a form (any, =N or >=N)";
                return false;
            }
            if (strB == "any") {
                step.nSweepForm = 0;
            } else if (strB.rfind(">=", 0) == 0 && ParseBounded(strB.substr(2), kMsgHeaderSize, 0xFFFF, n)) {
                step.nSweepForm = 2;
                step.uSize = static_cast<size_t>(n);
            } else if (strB.rfind("=", 0) == 0 && ParseBounded(strB.substr(1), kMsgHeaderSize, 0xFFFE, n)) {
                // The limit for N is one below the largest record, as SweepSizes adds N + 1 for
                // this form and that must still fit.
                step.nSweepForm = 1;
                step.uSize = static_cast<size_t>(n);
            } else {
                strWhy = "sweep's form is any, =N or >=N with N of 12 or more";
                return false;
            }
            // Fields (the id, say) are set in each size they fit in.
            if (!ParseFields(in, constants, step, strWhy)) {
                return false;
            }
        } else if (strWord == "expect" || strWord == "await") {
            step.eKind = strWord == "expect" ? ScenarioStep::Kind::Expect : ScenarioStep::Kind::Await;
            std::string strWithin;
            if (!(in >> strA >> strWithin >> strB) || !ParseType(strA, step.wType) || strWithin != "within" ||
                !ParseBounded(strB, 1, kMaxDelayMs, n)) {
                strWhy = strWord + " needs a type, 'within' and a time 1..600000 ms";
                return false;
            }
            step.uWindowMs = static_cast<uint32_t>(n);
            if (!ParseFields(in, constants, step, strWhy)) {
                return false;
            }
        } else if (strWord == "close") {
            step.eKind = ScenarioStep::Kind::Close;
            if (!NoMore(in, strWhy)) {
                return false;
            }
        } else if (strWord == "login-reply") {
            step.eKind = ScenarioStep::Kind::LoginReply;
            if (!NoMore(in, strWhy)) {
                return false;
            }
        } else if (strWord == "enter-world") {
            step.eKind = ScenarioStep::Kind::EnterWorld;
            if (!(in >> strA) || !ParseBounded(strA, 0, 3, n)) {
                strWhy = "enter-world needs a slot 0..3";
                return false;
            }
            // uSize doubles as the slot number for this kind of step; it is no byte count here.
            step.uSize = static_cast<size_t>(n);
            if (!NoMore(in, strWhy)) {
                return false;
            }
        } else {
            strWhy = "unknown word " + strWord;
            return false;
        }
        pRule->vSteps.push_back(std::move(step));
        return true;
    }
};

// Stores the value's bytes in the machine's own order. BuildScenarioRecord checks the room by
// uWidth but copies vBytes.size() bytes, so T must be as wide as the field's row in kKinds.
template <typename T> void PutValue(std::vector<uint8_t>& v, T value) {
    v.resize(sizeof(T));
    std::memcpy(v.data(), &value, sizeof(T));
}

} // namespace

// Stops at the first bad line. The reader fills rOut directly after it is cleared, so a false
// result can leave it holding the part read before the error.
bool ReadScenario(std::istream& in, Scenario& rOut, std::string& strError) {
    rOut = Scenario{};
    Reader reader{rOut, {}};
    std::string strLine;
    int nLine = 0;
    while (std::getline(in, strLine)) {
        ++nLine;
        const size_t uHash = strLine.find('#');
        if (uHash != std::string::npos) {
            strLine.resize(uHash);
        }
        std::string strWhy;
        if (!reader.Line(nLine, strLine, strWhy)) {
            strError = "line " + std::to_string(nLine) + ": " + strWhy;
            return false;
        }
    }
    return true;
}

// True for a rule that can be answered with fixed bytes at once, each time its trigger comes. A
// step for the second instance, a delayed step or one that is not hex makes it false, and so does
// a rule with no steps.
bool IsPlainReplyRule(const ScenarioRule& rRule) {
    if (rRule.nInstance != 1 || rRule.bOnce || !rRule.vFields.empty() || rRule.vSteps.empty()) {
        return false;
    }
    for (const ScenarioStep& rStep : rRule.vSteps) {
        if (rStep.eKind != ScenarioStep::Kind::Hex || rStep.uDelayMs != 0 || rStep.nInstance != 1) {
            return false;
        }
    }
    return true;
}

bool ReadScenarioFile(const std::string& strPath, Scenario& rOut, std::string& strError) {
    std::ifstream file(strPath);
    if (!file) {
        strError = "cannot open " + strPath;
        return false;
    }
    return ReadScenario(file, rOut, strError);
}

// Turns a field into the exact bytes to write or compare, uWidth of them. It fails only for a copy
// that runs past the end of the trigger, so with an empty trigger no copy succeeds.
bool ResolveField(const ScenarioField& rField, const ScenarioVariables& rVars, const std::vector<uint8_t>& vTrigger,
                  std::vector<uint8_t>& vBytes) {
    if (rField.eKind == ScenarioField::Kind::Text) {
        vBytes.assign(rField.uWidth, 0);
        std::memcpy(vBytes.data(), rField.strText.data(), rField.strText.size());
        return true;
    }
    const ScenarioValue& rValue = rField.value;
    // The bytes are taken over with no conversion, so a copy into an f32 keeps the bit pattern.
    // copy@16 for a u32 field takes bytes 16 to 19 and needs a trigger of 20 bytes or more.
    if (rValue.eKind == ScenarioValue::Kind::Copy) {
        const size_t uFrom = static_cast<size_t>(rValue.nNumber);
        if (uFrom + rField.uWidth > vTrigger.size()) {
            return false;
        }
        vBytes.assign(vTrigger.begin() + static_cast<std::ptrdiff_t>(uFrom),
                      vTrigger.begin() + static_cast<std::ptrdiff_t>(uFrom + rField.uWidth));
        return true;
    }
    // For a plain number this is the value itself; for a run variable it is the amount to add,
    // which the switch replaces with the sum. With an own id of 100, "${own_id+5}" gives 105.
    int64_t n = rValue.nNumber;
    switch (rValue.eKind) {
    case ScenarioValue::Kind::OwnId:
        n = rVars.wOwnId + rValue.nNumber;
        break;
    case ScenarioValue::Kind::CellX:
        n = rVars.wCellX + rValue.nNumber;
        break;
    case ScenarioValue::Kind::CellY:
        n = rVars.wCellY + rValue.nNumber;
        break;
    case ScenarioValue::Kind::Port2:
        n = rVars.wPort2 + rValue.nNumber;
        break;
    default:
        break;
    }
    // The casts keep the low bytes, which are the same for a signed and an unsigned field, so each
    // pair can share a case: -2 in an i16 or a u16 is stored as 0xFFFE.
    switch (rField.eKind) {
    case ScenarioField::Kind::U8:
    case ScenarioField::Kind::I8:
        PutValue(vBytes, static_cast<uint8_t>(n));
        break;
    case ScenarioField::Kind::U16:
    case ScenarioField::Kind::I16:
        PutValue(vBytes, static_cast<uint16_t>(n));
        break;
    case ScenarioField::Kind::U32:
    case ScenarioField::Kind::I32:
        PutValue(vBytes, static_cast<uint32_t>(n));
        break;
    case ScenarioField::Kind::I64:
        PutValue(vBytes, static_cast<uint64_t>(n));
        break;
    case ScenarioField::Kind::F32:
        // A literal or constant has its fraction in dNumber, while a run variable exists only as
        // the whole number n.
        PutValue(vBytes, rValue.eKind == ScenarioValue::Kind::Number ? static_cast<float>(rValue.dNumber)
                                                                     : static_cast<float>(n));
        break;
    case ScenarioField::Kind::Text:
        break;
    }
    return true;
}

// Makes the record in layers: filler, a zeroed header, the type, then the fields in the order
// written, so a later field wins where two overlap. A false result can leave vRecord partly
// filled.
bool BuildScenarioRecord(const ScenarioStep& rStep, const ScenarioVariables& rVars,
                         const std::vector<uint8_t>& vTrigger, std::vector<uint8_t>& vRecord) {
    vRecord.assign(rStep.uSize, rStep.eKind == ScenarioStep::Kind::Oversize ? uint8_t('A') : uint8_t(0));
    // Guards the memset and SetMsgType below, which write into the header and need its 12 bytes to
    // exist.
    if (vRecord.size() < static_cast<size_t>(kMsgHeaderSize)) {
        return false;
    }
    // Clears the header of an oversize record too, whose first 12 bytes are 'A' at this point.
    std::memset(vRecord.data(), 0, kMsgHeaderSize);
    SetMsgType(vRecord.data(), rStep.wType);
    for (const ScenarioField& rField : rStep.vFields) {
        std::vector<uint8_t> vBytes;
        // Send steps had their fields checked for room when read, but a sweep's fields did not, so
        // the test is needed before the memcpy.
        if (rField.uOffset + rField.uWidth > vRecord.size() || !ResolveField(rField, rVars, vTrigger, vBytes)) {
            return false;
        }
        std::memcpy(vRecord.data() + rField.uOffset, vBytes.data(), vBytes.size());
    }
    return true;
}

// Gives the record lengths to try, the bare header first. For "=20" the list is 12, 19 and 21; for
// ">=20" it is 12 and 19; for "any" just 12.
std::vector<size_t> SweepSizes(const ScenarioStep& rStep) {
    std::vector<size_t> v = {static_cast<size_t>(kMsgHeaderSize)};
    // With N of 13 the size below it is 12, which is already in the list, and with N of 12 it
    // would be shorter than a header.
    if (rStep.nSweepForm != 0 && rStep.uSize > static_cast<size_t>(kMsgHeaderSize) + 1) {
        v.push_back(rStep.uSize - 1);
    }
    if (rStep.nSweepForm == 1) {
        v.push_back(rStep.uSize + 1);
    }
    return v;
}

// The length test comes first because the type is read from the header. A negative nWantedSize
// means no size is asked for.
bool MeetsExpectation(const ScenarioStep& rStep, const ScenarioVariables& rVars, const std::vector<uint8_t>& vTrigger,
                      const std::vector<uint8_t>& vMessage) {
    if (vMessage.size() < static_cast<size_t>(kMsgHeaderSize) || GetMsgType(vMessage.data()) != rStep.wType ||
        (rStep.nWantedSize >= 0 && vMessage.size() != static_cast<size_t>(rStep.nWantedSize))) {
        return false;
    }
    return MeetsFields(rStep.vFields, rVars, vTrigger, vMessage);
}

// Each field must match, and an empty list matches any message. The comparison is byte for byte
// over the full width, so a text field also requires the zero padding after its text, and an f32
// must have the same bit pattern. A field past the end of the message, or a copy past the end of
// the trigger, counts as a mismatch.
bool MeetsFields(const std::vector<ScenarioField>& vFields, const ScenarioVariables& rVars,
                 const std::vector<uint8_t>& vTrigger, const std::vector<uint8_t>& vMessage) {
    for (const ScenarioField& rField : vFields) {
        std::vector<uint8_t> vWanted;
        if (rField.uOffset + rField.uWidth > vMessage.size() || !ResolveField(rField, rVars, vTrigger, vWanted)) {
            return false;
        }
        if (std::memcmp(vMessage.data() + rField.uOffset, vWanted.data(), vWanted.size()) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace testserver
