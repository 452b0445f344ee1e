// The launcher's text handling on arbitrary bytes: the settings' and the notice's UTF-8 decoded to
// UTF-16 and back, and its format texts filled with an update list's file name (code page 936).
// Byte 0 chooses the path; the rest is the input (for formats: the format in UTF-8, a NUL, the name).
#include "fuzz/fuzz_target.h"
#include "launcher/launcher_texts.h"
#include "sampledata/sample_launcher.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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

namespace {

void AddSeed(qelfuzz::SeedSink& sink, const std::string& strName, char cMode, const std::string& strBody) {
    std::string strBytes(1, cMode);
    strBytes += strBody;
    sink.AddText(strName, strBytes);
}

} // namespace

// The sample GM.ini's launcher values, the launcher's own format texts with file names of the update
// list, and broken UTF-8.
QEL_FUZZ_SEEDS(sink) {
    int n = 0;
    for (const char* szLanguage : {"en", "zh-TW", "zh-CN"}) {
        AddSeed(sink, "gm_ini_" + std::to_string(n++), '\0', sampledata::BuildLauncherGmIni(szLanguage));
    }
    AddSeed(sink, "broken_utf8", '\0', "ok \xE5\x95 \xFF\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 end");
    for (int nLanguage = 0; nLanguage < 3; ++nLanguage) {
        for (int nId : {kLT_Downloading, kLT_Countdown}) {
            const std::string strFormat = WideToUtf8(GetLauncherTextIn(nLanguage, nId));
            AddSeed(sink, "format_" + std::to_string(n++), '\1',
                    strFormat + std::string(1, '\0') + "UI\\\xB2\xE2\xCA\xD4.bin");
        }
    }
    AddSeed(sink, "format_signed", '\1', std::string("%+d %% %hs %x") + std::string(1, '\0') + "name");
}
