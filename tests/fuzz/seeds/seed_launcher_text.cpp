// Seeds of fuzz_launcher_text: the sample GM.ini's launcher values, the launcher's own format texts
// with file names of the update list, and broken UTF-8.
#include "launcher/launcher_texts.h"
#include "sampledata/sample_launcher.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The mode goes out as one raw byte ahead of the body, so '\0' and '\1' are the values 0 and 1,
// not digits.
void WriteSeed(const std::filesystem::path& folder, const std::string& strName, char cMode,
               const std::string& strBody) {
    std::ofstream file(folder / strName, std::ios::binary);
    file << cMode << strBody;
}

} // namespace

bool WriteLauncherTextSeeds(const std::filesystem::path& folder) {
    std::error_code error;
    // With an error code passed in, a failure here does not throw.
    std::filesystem::create_directories(folder, error);
    // The counter runs on through both loops: the settings seeds are gm_ini_0 to gm_ini_2 and the
    // format seeds format_3 to format_8.
    int n = 0;
    for (const char* szLanguage : {"en", "zh-TW", "zh-CN"}) {
        WriteSeed(folder, "gm_ini_" + std::to_string(n++), '\0', sampledata::BuildLauncherGmIni(szLanguage));
    }
    WriteSeed(folder, "broken_utf8", '\0', "ok \xE5\x95 \xFF\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 end");
    for (int nLanguage = 0; nLanguage < 3; ++nLanguage) {
        for (int nId : {kLT_Downloading, kLT_Countdown}) {
            const std::string strFormat = WideToUtf8(GetLauncherTextIn(nLanguage, nId));
            // The zero byte between format and file name is built by count, since a "\0" literal
            // would convert to an empty string and drop the separator.
            WriteSeed(folder, "format_" + std::to_string(n++), '\1',
                      strFormat + std::string(1, '\0') + "UI\\\xB2\xE2\xCA\xD4.bin");
        }
    }
    WriteSeed(folder, "format_signed", '\1', std::string("%+d %% %hs %x") + std::string(1, '\0') + "name");
    return true;
}
