// The launcher's text handling on arbitrary bytes: the settings' and the notice's UTF-8 decoded to
// UTF-16 and back, and its format texts filled with an update list's file name (code page 936).
// Byte 0 chooses the path; the rest is the input (for formats: the format in UTF-8, a NUL, the name).
#include "launcher/launcher_texts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    if (uSize == 0) {
        return 0;
    }
    const std::string strInput(reinterpret_cast<const char*>(pData) + 1, uSize - 1);
    if ((pData[0] & 1) == 0) {
        const std::u16string strWide = Utf8ToWide(strInput.c_str());
        // The decoder gives whole characters only: every high surrogate has its low half.
        for (size_t i = 0; i < strWide.size(); ++i) {
            const char16_t c = strWide[i];
            if (c >= 0xD800 && c <= 0xDBFF) {
                if (i + 1 >= strWide.size() || strWide[i + 1] < 0xDC00 || strWide[i + 1] > 0xDFFF) {
                    std::abort();
                }
                ++i;
            } else if (c >= 0xDC00 && c <= 0xDFFF) {
                std::abort();
            }
        }
        // What it made survives the way back and forth unchanged.
        if (Utf8ToWide(WideToUtf8(strWide).c_str()) != strWide) {
            std::abort();
        }
        return 0;
    }
    const size_t uNul = strInput.find('\0');
    const std::string strFormat = strInput.substr(0, uNul);
    const std::string strName = uNul == std::string::npos ? std::string() : strInput.substr(uNul + 1);
    const std::u16string strText = FormatLauncherText(Utf8ToWide(strFormat.c_str()),
                                                      {static_cast<int>(uSize), -7, strName.c_str(), 2147483647}, 512);
    if (strText.size() > 511) {
        std::abort();
    }
    return 0;
}
