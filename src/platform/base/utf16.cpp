// The lenient UTF-8 <-> UTF-16 conversions; the sequence rules are RFC 3629's.
#include "platform/base/utf16.h"

namespace plat {

// Never fails: each malformed sequence becomes U+FFFD and decoding carries on behind it.
std::u16string Utf8ToUtf16Lenient(std::string_view strUtf8) {
    std::u16string strOut;
    size_t i = 0;
    while (i < strUtf8.size()) {
        const unsigned char c0 = static_cast<unsigned char>(strUtf8[i]);
        // This default stands when no branch below matches: a stray continuation byte or a lead of
        // 0xF8 and up, which uses up one byte.
        char32_t c = 0xFFFD;
        int nExtra = 0;
        // Smallest code point that needs this sequence length. It exposes overlong forms: C0 80
        // decodes to 0, below 0x80, and is replaced.
        char32_t cMin = 0;
        if (c0 < 0x80) {
            c = c0;
        } else if ((c0 & 0xE0) == 0xC0) {
            c = c0 & 0x1F;
            nExtra = 1;
            cMin = 0x80;
        } else if ((c0 & 0xF0) == 0xE0) {
            c = c0 & 0x0F;
            nExtra = 2;
            cMin = 0x800;
        } else if ((c0 & 0xF8) == 0xF0) {
            c = c0 & 0x07;
            nExtra = 3;
            cMin = 0x10000;
        }
        ++i;
        for (int k = 0; k < nExtra; ++k) {
            // The offending byte is not consumed, so it starts the next sequence: E4 41 gives
            // U+FFFD and then 'A'.
            if (i >= strUtf8.size() || (static_cast<unsigned char>(strUtf8[i]) & 0xC0) != 0x80) {
                c = 0xFFFD;
                nExtra = 0;
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(strUtf8[i++]) & 0x3F);
        }
        if (nExtra > 0 && (c < cMin || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
            c = 0xFFFD;
        }
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give the pair
            // D83D DE00.
            c -= 0x10000;
            strOut.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            strOut.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            strOut.push_back(static_cast<char16_t>(c));
        }
    }
    return strOut;
}

std::string Utf16ToUtf8Lenient(std::u16string_view strUtf16) {
    std::string strOut;
    strOut.reserve(strUtf16.size());
    for (size_t i = 0; i < strUtf16.size(); ++i) {
        char32_t c = strUtf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < strUtf16.size() && strUtf16[i + 1] >= 0xDC00 &&
            strUtf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (strUtf16[i + 1] - 0xDC00);
            // The low half is already used; without this step it would be read again as a lone
            // surrogate.
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Reached by a high surrogate without a low one behind it, or a low one on its own.
            c = 0xFFFD;
        }
        if (c < 0x80) {
            strOut.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            strOut.push_back(static_cast<char>(0xC0 | (c >> 6)));
            strOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // U+4E2D splits into 4, 0x38 and 0x2D, giving E4 B8 AD.
            strOut.push_back(static_cast<char>(0xE0 | (c >> 12)));
            strOut.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            strOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            // Only a joined pair gets here, at most U+10FFFF, so four bytes are enough.
            strOut.push_back(static_cast<char>(0xF0 | (c >> 18)));
            strOut.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            strOut.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            strOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return strOut;
}

} // namespace plat
