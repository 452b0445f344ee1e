// Strict base64 decoding; whitespace between groups is allowed so a key may be wrapped.
#include "platform/crypto/base64.h"

namespace plat {
namespace {

// Decodes base64 text by shifting six bits per character into uGroup and emitting up to three
// bytes at each fourth character. DigitValue gives 0 to 63, or -1 outside the alphabet;
// DecodeBase64 handles blanks and padding itself and clears vOut on each failure.
int DigitValue(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

} // namespace

bool DecodeBase64(std::string_view strText, std::vector<uint8_t>& vOut) {
    vOut.clear();
    uint32_t uGroup = 0;
    int nDigits = 0;
    int nPadding = 0;
    for (char c : strText) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
        if (c == '=') {
            // Padding only in the last two places of the last group.
            if (nDigits < 2) {
                vOut.clear();
                return false;
            }
            ++nPadding;
            uGroup <<= 6;
            if (++nDigits == 4) {
                vOut.push_back(static_cast<uint8_t>(uGroup >> 16));
                // One '=' leaves two bytes in the group and two leave one: "TWE=" gives 4D 61,
                // "TQ==" gives 4D.
                if (nPadding == 1) {
                    vOut.push_back(static_cast<uint8_t>(uGroup >> 8));
                }
                nDigits = 0;
                uGroup = 0;
            }
            continue;
        }
        int nValue = DigitValue(c);
        // nPadding is not reset between groups, so no digit may follow a '=', not even in a new
        // group.
        if (nValue < 0 || nPadding > 0) {
            vOut.clear();
            return false;
        }
        uGroup = (uGroup << 6) | static_cast<uint32_t>(nValue);
        if (++nDigits == 4) {
            vOut.push_back(static_cast<uint8_t>(uGroup >> 16));
            vOut.push_back(static_cast<uint8_t>(uGroup >> 8));
            vOut.push_back(static_cast<uint8_t>(uGroup));
            nDigits = 0;
            uGroup = 0;
        }
    }
    // Digits left over mean an incomplete group, as in "TWE".
    if (nDigits != 0) {
        vOut.clear();
        return false;
    }
    return true;
}

} // namespace plat
