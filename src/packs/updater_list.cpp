// The list's lines and the rules that keep every listed path inside the game folder.
#include "packs/updater_internal.h"
#include "platform/base/utf16.h"

#include "platform/base/path.h"
#include "platform/win/process.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Turns the text of an update list into entries and decides whether a listed path may be used.
// SplitTextLines cuts the text, and ParseUpdateListLine checks the fields of one line and then the
// spelling of its path. StaysInsideGameFolder is the second barrier: it looks at the real folders
// on disk and follows symbolic links, which the spelling cannot reveal. The remaining functions
// prepare the arguments for a restart and convert text for the log and the display.
constexpr size_t kMaxLineLength = 1023;
constexpr size_t kMaxMd5Length = 63;
constexpr size_t kMaxPathLength = 511;

// Accepts an optional sign and then digits up to the end. An empty text, a lone sign, a blank or
// an overflow gives false and leaves rOut unchanged.
bool ParseSignedSize(std::string_view str, int64_t& rOut) {
    size_t u = 0;
    bool bNegative = false;
    if (u < str.size() && (str[u] == '-' || str[u] == '+')) {
        bNegative = str[u] == '-';
        ++u;
    }
    if (u == str.size()) {
        return false;
    }
    // The sign is known before the range is: INT64_MIN has no positive counterpart.
    const uint64_t uLimit = bNegative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    uint64_t uValue = 0;
    for (; u < str.size(); ++u) {
        if (str[u] < '0' || str[u] > '9') {
            return false;
        }
        const auto uDigit = static_cast<uint64_t>(str[u] - '0');
        // Tested before multiplying, so uValue cannot pass the limit. For positive numbers,
        // 922337203685477580 may still take the digit 7, giving INT64_MAX, but not 8.
        if (uValue > (uLimit - uDigit) / 10) {
            return false;
        }
        uValue = uValue * 10 + uDigit;
    }
    // The negation is done in unsigned arithmetic, where it wraps in a defined way; negating
    // INT64_MIN's magnitude as a signed number would overflow.
    rOut = bNegative ? static_cast<int64_t>(0 - uValue) : static_cast<int64_t>(uValue);
    return true;
}

const char* UnsafePathReason(std::string_view strPath) {
    // Deliberately broad: ".." is refused even inside a name such as "a..b", and ':' rules out
    // drive letters.
    if (strPath.find("..") != std::string_view::npos || strPath.find(':') != std::string_view::npos) {
        return "\"..\" or ':' in the path";
    }
    // Reading the first byte needs a path that is not empty; ParseUpdateListLine has already
    // refused an empty one.
    if (strPath[0] == '/' || strPath[0] == '\\') {
        return "absolute path";
    }
    for (char c : strPath) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and look like control
        // bytes without this cast.
        auto by = static_cast<unsigned char>(c);
        if (by < 0x20 || by == 0x7F) {
            return "control byte in the path";
        }
    }
    // Every component must be a name: no empty ones ("a//b", a trailing separator), no ".".
    size_t uStart = 0;
    // Runs one step past the last byte so that the final name is checked too. For "a/b/" that step
    // finds an empty part and refuses the path.
    for (size_t u = 0; u <= strPath.size(); ++u) {
        if (u == strPath.size() || strPath[u] == '/' || strPath[u] == '\\') {
            std::string_view strPart = strPath.substr(uStart, u - uStart);
            if (strPart.empty() || strPart == ".") {
                return "empty name in the path";
            }
            uStart = u + 1;
        }
    }
    return nullptr;
}

bool IsInside(const std::filesystem::path& base, const std::filesystem::path& p) {
    // Compares whole names, not characters, so "/game2/x" is not taken to be inside "/game". The
    // base folder itself does not count as inside.
    auto [itBase, itPath] = std::mismatch(base.begin(), base.end(), p.begin(), p.end());
    return itBase == base.end() && itPath != p.end();
}

} // namespace

std::vector<std::string_view> SplitTextLines(std::string_view strText) {
    std::vector<std::string_view> vLines;
    size_t uStart = 0;
    // A line end at the very end adds no extra line: "a\n\nb\n" gives "a", "" and "b". The views
    // point into strText, which must outlive them.
    while (uStart < strText.size()) {
        size_t uEnd = strText.find('\n', uStart);
        if (uEnd == std::string_view::npos) {
            uEnd = strText.size();
        }
        std::string_view strLine = strText.substr(uStart, uEnd - uStart);
        if (!strLine.empty() && strLine.back() == '\r') {
            strLine.remove_suffix(1);
        }
        vLines.push_back(strLine);
        uStart = uEnd + 1;
    }
    return vLines;
}

ListLineKind ParseUpdateListLine(std::string_view strLine, UpdateEntry& rEntry, const char** pszReason) {
    *pszReason = "";
    if (!strLine.empty() && strLine.back() == '\r') {
        strLine.remove_suffix(1);
    }
    if (!strLine.empty() && strLine[0] == '#') {
        return ListLineKind::Comment;
    }
    if (strLine.size() > kMaxLineLength) {
        *pszReason = "line longer than 1023 bytes";
        return ListLineKind::Malformed;
    }
    size_t uTab1 = strLine.find('\t');
    size_t uTab2 = uTab1 == std::string_view::npos ? uTab1 : strLine.find('\t', uTab1 + 1);
    // The last test refuses a line whose path field is empty.
    if (uTab2 == std::string_view::npos || uTab1 == 0 || uTab2 + 1 >= strLine.size()) {
        *pszReason = "not MD5, size and path separated by tabs";
        return ListLineKind::Malformed;
    }
    std::string_view strMd5 = strLine.substr(0, uTab1);
    std::string_view strSize = strLine.substr(uTab1 + 1, uTab2 - uTab1 - 1);
    std::string_view strPath = strLine.substr(uTab2 + 1);
    int64_t nSize = 0;
    if (strMd5.size() > kMaxMd5Length || !ParseSignedSize(strSize, nSize)) {
        *pszReason = "bad MD5 or size field";
        return ListLineKind::Malformed;
    }
    if (strPath.size() > kMaxPathLength) {
        *pszReason = "path longer than 511 bytes";
        return ListLineKind::Malformed;
    }
    // Filled before the path check, so an Unsafe line still carries its path as listed. Only an
    // accepted path gets its separators changed to '\'.
    rEntry.strMd5.assign(strMd5);
    rEntry.nListedSize = nSize;
    rEntry.strPath.assign(strPath);
    if (const char* szUnsafe = UnsafePathReason(strPath)) {
        *pszReason = szUnsafe;
        return ListLineKind::Unsafe;
    }
    std::replace(rEntry.strPath.begin(), rEntry.strPath.end(), '/', '\\');
    return ListLineKind::Entry;
}

bool StaysInsideGameFolder(const std::string& strGamePath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The base must have its own links resolved, because the targets compared with it below are
    // resolved as well.
    fs::path base = fs::canonical(fs::current_path(ec), ec);
    if (ec) {
        return false;
    }
    fs::path relative = plat::ResolvePath(strGamePath);
    if (relative.empty() || relative.is_absolute()) {
        return false;
    }
    // Each folder on the way that is a link must lead to a place inside.
    fs::path prefix = base;
    for (auto it = relative.begin(); it != relative.end(); ++it) {
        prefix /= *it;
        // The last name is left to the check after the loop, since the file may not exist yet.
        if (std::next(it) == relative.end()) {
            break;
        }
        if (fs::is_symlink(fs::symlink_status(prefix, ec))) {
            fs::path target = fs::canonical(prefix, ec);
            // A link whose target cannot be resolved is refused, just like one that leads outside.
            if (ec || !IsInside(base, target)) {
                return false;
            }
        }
    }
    // Resolves the part of the path that exists and appends the rest, so a file still to be
    // created can be checked. A link at the last name is followed here.
    fs::path resolved = fs::weakly_canonical(base / relative, ec);
    return !ec && IsInside(base, resolved);
}

std::string StripProgramName(const char* szCommandLine) {
    if (szCommandLine == nullptr) {
        return {};
    }
    const char* p = szCommandLine;
    // For a line beginning with "My Game.exe" in quotes and followed by -x, the result is " -x",
    // with its leading blank.
    if (*p == '"') {
        const char* pClose = std::strchr(p + 1, '"');
        return pClose != nullptr ? std::string(pClose + 1) : std::string();
    }
    while (*p != '\0' && *p != ' ' && *p != '\t') {
        ++p;
    }
    return std::string(p);
}

std::vector<std::string> BuildRestartArguments(const char* szCommandLine) {
    std::string strArguments = StripProgramName(szCommandLine);
    if (strArguments.find("-noupdate") == std::string::npos) {
        // The leading blank keeps the option a separate argument whatever the text before it ends
        // with.
        strArguments += " -noupdate";
    }
    return plat::SplitCommandLine(strArguments.c_str());
}

std::string PrintablePath(std::string_view strPath) {
    std::string str(strPath);
    for (char& c : str) {
        auto by = static_cast<unsigned char>(c);
        // Replaced byte for byte, so the length stays the same, and a line break in a path cannot
        // start a new log line.
        if (by < 0x20 || by == 0x7F) {
            c = '?';
        }
    }
    return str;
}

std::u16string Utf8ToUtf16(std::string_view strUtf8) {
    return plat::Utf8ToUtf16Lenient(strUtf8);
}
