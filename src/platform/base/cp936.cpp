// Code page 936 conversions over iconv, one converter per direction and thread.
#include "platform/base/cp936.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace plat {
namespace {

// One iconv descriptor; iconv descriptors are not thread-safe, so each thread keeps its own.
class Converter {
public:
    Converter(const char* szTo, const char* szFrom) : m_cd(iconv_open(szTo, szFrom)) {}
    ~Converter() {
        if (Valid()) {
            iconv_close(m_cd);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; on an input sequence it cannot convert, calls onBad with the
    // remaining input, which returns how many input bytes to skip and appends its replacement.
    template <typename OnBad> void Run(const char* pIn, size_t uInLen, std::string& out, OnBad onBad) {
        if (!Valid()) {
            return;
        }
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char aBuf[1024];
        char* pSrc = const_cast<char*>(pIn);
        size_t uLeft = uInLen;
        while (uLeft > 0) {
            char* pDst = aBuf;
            size_t uRoom = sizeof(aBuf);
            size_t r = iconv(m_cd, &pSrc, &uLeft, &pDst, &uRoom);
            out.append(aBuf, static_cast<size_t>(pDst - aBuf));
            if (r != static_cast<size_t>(-1)) {
                continue;
            }
            if (errno == E2BIG) {
                continue;
            }
            // EILSEQ or EINVAL (a truncated sequence at the end): replace and skip.
            size_t uSkip = onBad(pSrc, uLeft, out);
            if (uSkip == 0 || uSkip > uLeft) {
                uSkip = uLeft;
            }
            pSrc += uSkip;
            uLeft -= uSkip;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        char* pDst = aBuf;
        size_t uRoom = sizeof(aBuf);
        iconv(m_cd, nullptr, nullptr, &pDst, &uRoom);
        out.append(aBuf, static_cast<size_t>(pDst - aBuf));
    }

private:
    iconv_t m_cd;
};

Converter& FromCp936() {
    thread_local Converter conv("UTF-8", "CP936");
    return conv;
}
Converter& ToCp936() {
    thread_local Converter conv("CP936", "UTF-8");
    return conv;
}

// Length of the UTF-8 sequence that starts at p, or 1 for a byte that cannot start one.
size_t Utf8SequenceLength(const char* p, size_t uLeft) {
    auto by = static_cast<unsigned char>(p[0]);
    size_t uLen = by < 0x80 ? 1 : (by >> 5) == 0x6 ? 2 : (by >> 4) == 0xE ? 3 : (by >> 3) == 0x1E ? 4 : 1;
    // A sequence cut short by the end of the text is one bad character, like a malformed one.
    uLen = uLen < uLeft ? uLen : uLeft;
    for (size_t i = 1; i < uLen; ++i) {
        if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) {
            return i;
        }
    }
    return uLen;
}

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes well-formed UTF-8 (our own converter's output) to code points.
std::u32string DecodeUtf8(std::string_view str) {
    std::u32string out;
    out.reserve(str.size());
    for (size_t i = 0; i < str.size();) {
        auto by = static_cast<unsigned char>(str[i]);
        size_t uLen = Utf8SequenceLength(str.data() + i, str.size() - i);
        char32_t c = 0;
        if (uLen == 1) {
            c = by < 0x80 ? by : U'\uFFFD';
        } else {
            c = by & (0x7F >> uLen);
            for (size_t k = 1; k < uLen; ++k) {
                c = (c << 6) | (static_cast<unsigned char>(str[i + k]) & 0x3F);
            }
        }
        out += c;
        i += uLen;
    }
    return out;
}

} // namespace

bool IsAscii(std::string_view str) {
    for (char c : str) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

std::string Cp936ToUtf8(std::string_view strCp936) {
    if (IsAscii(strCp936)) {
        return std::string(strCp936);
    }
    std::string out;
    out.reserve(strCp936.size() * 3 / 2);
    FromCp936().Run(strCp936.data(), strCp936.size(), out, [](const char* p, size_t uLeft, std::string& o) {
        o += '?';
        // A lead byte followed by an invalid trail consumes only the lead byte, as the trail may
        // start a character of its own.
        (void)p;
        (void)uLeft;
        return size_t{1};
    });
    return out;
}

std::u32string Cp936ToUtf32(std::string_view strCp936) {
    return DecodeUtf8(Cp936ToUtf8(strCp936));
}

std::u16string Cp936ToUtf16(std::string_view strCp936) {
    std::u16string out;
    for (char32_t c : Cp936ToUtf32(strCp936)) {
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf8ToCp936(std::string_view strUtf8) {
    if (IsAscii(strUtf8)) {
        return std::string(strUtf8);
    }
    std::string out;
    out.reserve(strUtf8.size());
    ToCp936().Run(strUtf8.data(), strUtf8.size(), out, [](const char* p, size_t uLeft, std::string& o) {
        o += kCp936DefaultChar;
        return Utf8SequenceLength(p, uLeft);
    });
    return out;
}

std::string Utf32ToCp936(std::u32string_view strUtf32) {
    std::string utf8;
    utf8.reserve(strUtf32.size() * 3);
    for (char32_t c : strUtf32) {
        bool bValid = c < 0x110000 && (c < 0xD800 || c > 0xDFFF);
        AppendUtf8(bValid ? c : U'?', utf8);
    }
    return Utf8ToCp936(utf8);
}

std::string Utf16ToCp936(std::u16string_view strUtf16) {
    std::u32string points;
    points.reserve(strUtf16.size());
    for (size_t i = 0; i < strUtf16.size(); ++i) {
        char32_t c = strUtf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < strUtf16.size() && strUtf16[i + 1] >= 0xDC00 &&
            strUtf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (strUtf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = U'?';
        }
        points += c;
    }
    return Utf32ToCp936(points);
}

} // namespace plat
