// Parsing and loading of the protocol profile; the built-in text equals data/protocol.ini.
#include "core/protocol_profile.h"

#include "rules/client_log.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

// Turns key=value text into a profile and keeps the one profile the program uses. The parser edits
// a copy, lets Prepare derive the difference table from the parsed table and derivations, and
// hands the copy over only after the last line was accepted. The built-in text goes through the
// same parser once, and its result is the base for file loads, so a file may override just some
// keys. The first GetProtocolProfile call loads the file unless a load or a set came earlier.
const char* const kDefaultProtocolProfileText =
    "hello=0x314C4551\n"
    "key_mask=0xA7\n"
    "derive=+3 -1 +7 -2\n"
    "table="
    "964E36E8B7EA8AA3E74E5D99E9784A3E03947CBEB709F8E03300ACD361A4FA63CE09C73272B74F049B9F5C841915891A5B0AE704B273E7B7C0"
    "664FAF1E6128D3A5D51C085DB57C86B1A28E3487D044D90804E216D4C6ED9488370FC94CD5856F0407E828F7CEDD40E05F95AB59AF31F3C6D0"
    "2CC622E2368E00E903012F2ACB01"
    "BEFB0BAA94E2D23957C2B2C230F57D80FFE75F3A36DAB2FFAC4578D9A61A5E773D341DEDC88D39B5D80DD2862E3F8683A0A607E170F312C302"
    "81EF4E5E62510BCF07F63F62A1F6B7358438978BB8032264B23E7865792DAC0D612BE1E97E05D174B9672C30EE49703961EA3D619B0A9BD04C"
    "D4F0F40A34EFC4B97D58219E9CDB"
    "5B862A55C906FA7C870317E29E96D73C2C14890A6C470C39A699F6CCBD17A6CCF55963ED86A94F35781F02C0BB44C6C82B0CF739B759C22301"
    "80B8D4D810CBC1876FCABC37F91CF4776D87068B9BC5E2B475509562B87A41B15CA8E5178BFE77BB2F0E2F80B34EAE7100BB4BB895B8AB260C"
    "6C5D422606B55D9F38E9F64C4DC1"
    "BFE4947DC8169FD88209DD2BB89286ABE057675F05264A0A66CA5DF68AC053CB48FBB6F97550A24B381BEA74B966F4F1694B71A64D2FD8747D"
    "71613AB300B6890AAFB0D2A1FAAB57B2CC9FE426BB3073694FE66E36CDEB0CB27BFDD05C3800D212E5B23FEEA5ED1B18AE37BF3D25C6A00855"
    "F1BB9BBB0B6D9F4EA734DDA25A00\n";

// Must run again after a change to the table or the derivations, since the differences are stored
// and not computed on lookup.
void ProtocolProfile::Prepare() {
    for (int nPhase = 0; nPhase < 4; ++nPhase) {
        const ScrambleDerivation& rDerive = m_aDerive[nPhase];
        for (int nPos = 0; nPos < 256; ++nPos) {
            unsigned uAmount = Amount(static_cast<uint8_t>(nPos));
            // The low byte is what counts, so a subtraction is stored as its complement modulo
            // 256. For amount 0x10, +3 gives 0x30 and -1 gives 0 - 8 = 0xF8; adding 0xF8 to a byte
            // is the same as taking 8 away.
            unsigned uDiff = rDerive.m_bAdd ? uAmount * rDerive.m_byFactor : 0u - (uAmount >> rDerive.m_byFactor);
            m_aabyDifference[nPhase][nPos] = static_cast<uint8_t>(uDiff);
        }
    }
}

namespace {

constexpr size_t kMaxProfileFileBytes = 64 * 1024;

std::string_view Trim(std::string_view sv) {
    // The cast matters: isspace is undefined for a negative char, which bytes from 0x80 up can be.
    while (!sv.empty() && std::isspace(static_cast<unsigned char>(sv.front())) != 0) {
        sv.remove_prefix(1);
    }
    while (!sv.empty() && std::isspace(static_cast<unsigned char>(sv.back())) != 0) {
        sv.remove_suffix(1);
    }
    return sv;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "0x" followed by exactly nDigits hex digits.
bool ParsePrefixedHex(std::string_view sv, size_t uDigits, uint32_t& rOut) {
    // The exact length keeps the shifts below within 32 bits, as callers ask for 8 digits at most.
    // "0xA7" with uDigits 2 has size 4 and builds 0xA, then 0xA7.
    if (sv.size() != uDigits + 2 || sv[0] != '0' || (sv[1] != 'x' && sv[1] != 'X')) {
        return false;
    }
    uint32_t uValue = 0;
    for (size_t i = 2; i < sv.size(); ++i) {
        int n = HexDigit(sv[i]);
        if (n < 0) {
            return false;
        }
        uValue = (uValue << 4) | static_cast<uint32_t>(n);
    }
    rOut = uValue;
    return true;
}

bool ParseDerivation(std::string_view sv, ScrambleDerivation& rOut) {
    // A sign and one to three digits, so the value stays at or below 999 and cannot overflow.
    if (sv.size() < 2 || sv.size() > 4 || (sv[0] != '+' && sv[0] != '-')) {
        return false;
    }
    unsigned uValue = 0;
    for (size_t i = 1; i < sv.size(); ++i) {
        if (sv[i] < '0' || sv[i] > '9') {
            return false;
        }
        uValue = uValue * 10 + static_cast<unsigned>(sv[i] - '0');
    }
    bool bAdd = sv[0] == '+';
    // A factor has to fit its byte, while a shift of 7 already reduces an 8-bit amount to 0 or 1.
    if ((bAdd && uValue > 255) || (!bAdd && uValue > 7)) {
        return false;
    }
    rOut.m_bAdd = bAdd;
    rOut.m_byFactor = static_cast<uint8_t>(uValue);
    return true;
}

bool ParseDerivations(std::string_view sv, ScrambleDerivation (&aOut)[4]) {
    ScrambleDerivation aParsed[4];
    int nCount = 0;
    while (true) {
        sv = Trim(sv);
        if (sv.empty()) {
            break;
        }
        size_t uEnd = 0;
        while (uEnd < sv.size() && std::isspace(static_cast<unsigned char>(sv[uEnd])) == 0) {
            ++uEnd;
        }
        // The count is tested first, so a fifth entry is refused before it could index past
        // aParsed.
        if (nCount == 4 || !ParseDerivation(sv.substr(0, uEnd), aParsed[nCount])) {
            return false;
        }
        ++nCount;
        sv.remove_prefix(uEnd);
    }
    if (nCount != 4) {
        return false;
    }
    std::memcpy(aOut, aParsed, sizeof(aParsed));
    return true;
}

bool ParseTable(std::string_view sv, uint8_t (&aOut)[512]) {
    // Two digits for each of the 512 bytes, on one line with no spaces between them.
    if (sv.size() != 1024) {
        return false;
    }
    uint8_t aParsed[512];
    for (size_t i = 0; i < 512; ++i) {
        int nHigh = HexDigit(sv[2 * i]);
        int nLow = HexDigit(sv[2 * i + 1]);
        // Both digits are checked before they are combined, because HexDigit reports a bad
        // character as -1.
        if (nHigh < 0 || nLow < 0) {
            return false;
        }
        aParsed[i] = static_cast<uint8_t>((nHigh << 4) | nLow);
    }
    std::memcpy(aOut, aParsed, sizeof(aParsed));
    return true;
}

std::string LineError(int nLine, const char* szWhat) {
    return "line " + std::to_string(nLine) + ": " + szWhat;
}

bool g_bProtocolProfileReady = false;

// A local static is built on first use, so the profile exists even for a caller that runs during
// static initialisation.
ProtocolProfile& ActiveProfile() {
    static ProtocolProfile s_profile;
    return s_profile;
}

} // namespace

bool ParseProtocolProfile(const char* pText, size_t uLength, ProtocolProfile& rOut, std::string& strError) {
    ProtocolProfile profile = rOut;
    // Null text counts as empty, which parses successfully and changes no key.
    std::string_view svText(pText != nullptr ? pText : "", pText != nullptr ? uLength : 0);
    // A UTF-8 signature from an editor is not part of the first key.
    if (svText.size() >= 3 && std::memcmp(svText.data(), "\xEF\xBB\xBF", 3) == 0) {
        svText.remove_prefix(3);
    }
    bool abSeen[4] = {};
    int nLine = 0;
    while (!svText.empty()) {
        size_t uEnd = svText.find('\n');
        // On a last line without a newline uEnd is npos, and substr then takes all that remains.
        // The '\r' of a Windows line ending goes with the Trim below.
        std::string_view svLine = svText.substr(0, uEnd);
        svText.remove_prefix(uEnd == std::string_view::npos ? svText.size() : uEnd + 1);
        // Counted before blank and comment lines are skipped, so error messages match the line
        // numbers of an editor.
        ++nLine;
        size_t uHash = svLine.find('#');
        if (uHash != std::string_view::npos) {
            svLine = svLine.substr(0, uHash);
        }
        svLine = Trim(svLine);
        if (svLine.empty()) {
            continue;
        }
        size_t uEq = svLine.find('=');
        if (uEq == std::string_view::npos) {
            strError = LineError(nLine, "no '='");
            return false;
        }
        std::string_view svKey = Trim(svLine.substr(0, uEq));
        std::string_view svValue = Trim(svLine.substr(uEq + 1));
        // The order must match the case numbers of the switch below; the table is its default
        // case.
        static const char* const s_aszKeys[4] = {"hello", "key_mask", "derive", "table"};
        int nKey = -1;
        for (int i = 0; i < 4; ++i) {
            if (EqualsNoCase(svKey, s_aszKeys[i])) {
                nKey = i;
            }
        }
        if (nKey < 0) {
            strError = LineError(nLine, "unknown key");
            return false;
        }
        // Names compare without case, so "Hello" after "hello" is a repeat too.
        if (abSeen[nKey]) {
            strError = LineError(nLine, "key given twice");
            return false;
        }
        abSeen[nKey] = true;
        uint32_t uValue = 0;
        switch (nKey) {
        case 0:
            if (!ParsePrefixedHex(svValue, 8, uValue)) {
                strError = LineError(nLine, "hello needs 0x and 8 hex digits");
                return false;
            }
            profile.m_dwHello = uValue;
            break;
        case 1:
            if (!ParsePrefixedHex(svValue, 2, uValue)) {
                strError = LineError(nLine, "key_mask needs 0x and 2 hex digits");
                return false;
            }
            profile.m_byKeyMask = static_cast<uint8_t>(uValue);
            break;
        case 2:
            if (!ParseDerivations(svValue, profile.m_aDerive)) {
                strError = LineError(nLine, "derive needs four entries +N (0..255) or -N (0..7)");
                return false;
            }
            break;
        default:
            if (!ParseTable(svValue, profile.m_aPacketScrambleTable)) {
                strError = LineError(nLine, "table needs 1024 hex digits");
                return false;
            }
            break;
        }
    }
    // Done before the copy is handed over, so the caller never gets new keys with old differences.
    profile.Prepare();
    rOut = profile;
    return true;
}

const ProtocolProfile& GetDefaultProtocolProfile() {
    // The initialiser runs once, on the first call; later calls return the same object.
    static const ProtocolProfile s_profile = [] {
        ProtocolProfile profile;
        std::string strError;
        ParseProtocolProfile(kDefaultProtocolProfileText, std::strlen(kDefaultProtocolProfileText), profile, strError);
        return profile;
    }();
    return s_profile;
}

const ProtocolProfile& GetProtocolProfile() {
    // Loading sets the flag whatever its outcome, so this branch tries the file once.
    if (!g_bProtocolProfileReady) {
        LoadProtocolProfile("protocol.ini");
    }
    return ActiveProfile();
}

void SetProtocolProfile(const ProtocolProfile& rProfile) {
    ActiveProfile() = rProfile;
    // The caller may have changed fields without calling Prepare, so the differences are rebuilt
    // here.
    ActiveProfile().Prepare();
    g_bProtocolProfileReady = true;
}

bool LoadProtocolProfile(const char* szPath) {
    g_bProtocolProfileReady = true;
    // The defaults go in first, so every failing path below can simply return and leave them in
    // use.
    ActiveProfile() = GetDefaultProtocolProfile();
    // A null path and a file that cannot be opened are handled alike, as no file.
    FILE* pFile = szPath != nullptr ? std::fopen(szPath, "rb") : nullptr;
    if (pFile == nullptr) {
        return true;
    }
    // The extra byte reveals a file over the limit: one of 65536 bytes reads as 65536 and is
    // parsed, a longer one reads as 65537 and is refused.
    std::vector<char> vText(kMaxProfileFileBytes + 1);
    size_t uRead = std::fread(vText.data(), 1, vText.size(), pFile);
    std::fclose(pFile);
    std::string strError;
    if (uRead > kMaxProfileFileBytes) {
        strError = "file too large";
    } else {
        // Starting from the defaults and not from the active profile keeps keys of an earlier load
        // or set from leaking into this one.
        ProtocolProfile profile = GetDefaultProtocolProfile();
        if (ParseProtocolProfile(vText.data(), uRead, profile, strError)) {
            ActiveProfile() = profile;
            return true;
        }
    }
    WriteLogLine("Bad protocol profile %s (%s), using the built-in one\r\n", szPath, strError.c_str());
    return false;
}
