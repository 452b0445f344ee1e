// Checked formatting of data texts: conversion lists compared against the program's default format.
#include "rules/safe_format.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "rules/string_table.h"

namespace {

// The argument a conversion takes, by the type it is read as.
enum class ArgKind : unsigned char {
    Int,
    Long,
    LongLong,
    IntMax,
    Size,
    PtrDiff,
    Double,
    LongDouble,
    String,
    WideString,
    Pointer
};

// The data files write a 64-bit integer conversion as "%I64d"; it takes the argument "%lld" takes.
bool IsI64Length(const char* p) {
    // The comparisons stop at the first mismatch, so a format ending in "%I" is not read past its
    // terminator.
    return p[0] == 'I' && p[1] == '6' && p[2] == '4';
}

// The format with every I64 length written as ll, which the C library knows. Only called on a format that
// ListArguments accepted.
std::string RewriteI64(const char* szFormat) {
    std::string strOut;
    const char* p = szFormat;
    while (*p != '\0') {
        if (*p != '%') {
            strOut += *p++;
            continue;
        }
        strOut += *p++;
        // An escaped percent is copied as a pair. Otherwise its second sign would start a
        // conversion, and the literal text in "%%I64d" would be rewritten.
        if (*p == '%') {
            strOut += *p++;
            continue;
        }
        // The test for the terminator is needed because strchr also finds '\0' in the set and
        // would let the loop run past the end.
        while (*p != '\0' && std::strchr("-+ #0123456789.*", *p) != nullptr) {
            strOut += *p++;
        }
        if (IsI64Length(p)) {
            // The conversion letter is left for the outer loop to copy, so "%08I64X" becomes
            // "%08llX".
            strOut += "ll";
            p += 3;
        }
    }
    return strOut;
}

// Fills vKinds with one entry per argument; false for a format we refuse to pass to vsnprintf.
bool ListArguments(const char* szFormat, std::vector<ArgKind>& vKinds) {
    vKinds.clear();
    const char* p = szFormat;
    while (*p != '\0') {
        if (*p != '%') {
            ++p;
            continue;
        }
        ++p;
        if (*p == '%') {
            ++p;
            continue;
        }
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
            ++p;
        }
        // A star takes an int of its own, ahead of the value being converted: "%*.*f" lists Int,
        // Int, Double.
        if (*p == '*') {
            vKinds.push_back(ArgKind::Int);
            ++p;
        } else {
            while (*p >= '0' && *p <= '9') {
                ++p;
            }
        }
        // The digits of "%1$s" have just been consumed as a width, so the dollar sign can only be
        // recognised after that loop.
        if (*p == '$') {
            return false; // positional arguments
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                vKinds.push_back(ArgKind::Int);
                ++p;
            } else {
                while (*p >= '0' && *p <= '9') {
                    ++p;
                }
            }
        }
        // Length: 0 none, 'H' hh, 'h', 'l', 'L' ll (also the data files' I64), 'j', 'z', 't', 'D' long double.
        char cLength = 0;
        // I64 and ll share one code, which is what makes "%I64d" and "%lld" compare as equal.
        if (IsI64Length(p)) {
            cLength = 'L';
            p += 3;
        } else if (p[0] == 'h' && p[1] == 'h') {
            // The doubled letters must be tested before the single ones; otherwise the second h of
            // "%hhd" would be taken for the conversion and the format refused.
            cLength = 'H';
            p += 2;
        } else if (p[0] == 'l' && p[1] == 'l') {
            cLength = 'L';
            p += 2;
        } else if (*p == 'h' || *p == 'l' || *p == 'j' || *p == 'z' || *p == 't') {
            cLength = *p++;
        } else if (*p == 'L') {
            cLength = 'D';
            ++p;
        }
        char cConversion = *p;
        // A format that ends inside a conversion, such as "50%", is refused before p can step over
        // the terminator.
        if (cConversion == '\0') {
            return false;
        }
        ++p;
        switch (cConversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            switch (cLength) {
            // Arguments shorter than int are promoted when passed through an ellipsis, so h and hh
            // read an int too. Signedness is not recorded: "%d" and "%x" count as the same kind.
            case 0:
            case 'H':
            case 'h':
                vKinds.push_back(ArgKind::Int);
                break;
            case 'l':
                vKinds.push_back(ArgKind::Long);
                break;
            case 'L':
                vKinds.push_back(ArgKind::LongLong);
                break;
            case 'j':
                vKinds.push_back(ArgKind::IntMax);
                break;
            case 'z':
                vKinds.push_back(ArgKind::Size);
                break;
            case 't':
                vKinds.push_back(ArgKind::PtrDiff);
                break;
            default:
                return false;
            }
            break;
        case 'c':
            if (cLength != 0 && cLength != 'l') {
                return false;
            }
            vKinds.push_back(ArgKind::Int);
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            // A long double is passed differently from a double and needs its own kind, while l
            // has no effect on a floating-point conversion.
            if (cLength == 'D') {
                vKinds.push_back(ArgKind::LongDouble);
            } else if (cLength == 0 || cLength == 'l') {
                vKinds.push_back(ArgKind::Double);
            } else {
                return false;
            }
            break;
        case 's':
            if (cLength == 0) {
                vKinds.push_back(ArgKind::String);
            } else if (cLength == 'l') {
                vKinds.push_back(ArgKind::WideString);
            } else {
                return false;
            }
            break;
        case 'p':
            if (cLength != 0) {
                return false;
            }
            vKinds.push_back(ArgKind::Pointer);
            break;
        default:
            // %n would make vsnprintf write through an argument instead of reading it.
            return false; // %n and anything unknown
        }
    }
    return true;
}

// Cuts a lead byte left alone at the end of a truncated text.
void TrimCutCharacter(char* szText, size_t uLength) {
    // The scan has to start at the front, because a trail byte can have a value in the lead range
    // and the last byte alone does not tell which it is. In B0 A1 B0 the first two bytes pair up
    // and the third is cut.
    size_t i = 0;
    while (i < uLength) {
        uint8_t by = static_cast<uint8_t>(szText[i]);
        if (by >= 0x81 && by <= 0xFE) {
            if (i + 1 >= uLength) {
                szText[i] = '\0';
                return;
            }
            i += 2;
        } else {
            ++i;
        }
    }
}

} // namespace

// The kinds must agree in number and order, while wording, flags and fixed widths may differ. "%5d
// of %s" fits "%d/%s", but "%s %d" does not. A null on either side is never compatible.
bool IsFormatCompatible(const char* szCandidate, const char* szReference) {
    if (szCandidate == nullptr || szReference == nullptr) {
        return false;
    }
    std::vector<ArgKind> vCandidate, vReference;
    return ListArguments(szCandidate, vCandidate) && ListArguments(szReference, vReference) && vCandidate == vReference;
}

// The arguments must suit szDefault, since a candidate is used only when it takes the same list;
// any other candidate is silently replaced by the default. The result is the length in bytes of
// the text stored.
int VFormatDataText(char* szOut, size_t uCapacity, const char* szCandidate, const char* szDefault, va_list args) {
    if (szOut == nullptr || uCapacity == 0) {
        return 0;
    }
    const char* szFormat = szDefault;
    // Without a default nothing describes the arguments, so the candidate is compared with an
    // empty format and passes only if it takes none.
    if (szCandidate != nullptr && szCandidate != szDefault &&
        (szDefault == nullptr ? IsFormatCompatible(szCandidate, "") : IsFormatCompatible(szCandidate, szDefault))) {
        szFormat = szCandidate;
    }
    if (szFormat == nullptr) {
        szOut[0] = '\0';
        return 0;
    }
    const std::string strFormat = std::strstr(szFormat, "I64") != nullptr ? RewriteI64(szFormat) : szFormat;
    va_list copy;
    // vsnprintf consumes the copy, so the caller's list stays usable and the caller still ends it.
    va_copy(copy, args);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int nWanted = std::vsnprintf(szOut, uCapacity, strFormat.c_str(), copy);
#pragma GCC diagnostic pop
    va_end(copy);
    if (nWanted < 0) {
        szOut[0] = '\0';
        return 0;
    }
    size_t uLength = static_cast<size_t>(nWanted);
    // vsnprintf returns the length the full text would have. With capacity 16 and 20 bytes wanted,
    // 15 are stored; 16 wanted bytes are cut as well, because the terminator needs a place.
    if (uLength >= uCapacity) {
        uLength = uCapacity - 1;
        TrimCutCharacter(szOut, uLength);
    }
    // Measured again because trimming may have removed one more byte than the cut itself.
    return static_cast<int>(std::strlen(szOut));
}

int FormatDataText(char* szOut, size_t uCapacity, const char* szCandidate, const char* szDefault, ...) {
    va_list args;
    va_start(args, szDefault);
    int n = VFormatDataText(szOut, uCapacity, szCandidate, szDefault, args);
    va_end(args);
    return n;
}

int FormatStringById(char* szOut, size_t uCapacity, int nId, const char* szDefault, ...) {
    va_list args;
    va_start(args, szDefault);
    // The default serves both as the lookup's fallback and as the pattern that the table text must
    // match. If the lookup returns that same pointer, the comparison is skipped.
    int n = VFormatDataText(szOut, uCapacity, GetStringById(nId, szDefault), szDefault, args);
    va_end(args);
    return n;
}
