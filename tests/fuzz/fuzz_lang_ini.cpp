// "Lang\lang.ini": the language chosen at start when the user settings name none.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "packs/language.h"
#include "packs/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::WriteGameFile("Lang\\lang.ini", pData, uSize);
    GetSettings() = ClientSettings{};
    SelectLanguage();
    if (GetSelectedLanguageCode() == nullptr || FindLanguage(GetSelectedLanguageCode()) < 0) {
        __builtin_trap(); // always one of the known languages
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("english.ini", "[Language]\r\nlang=en\r\n");
    sink.AddText("chinese.ini", "  lang = zh-CN\n");
    sink.AddText("unknown_then_known.ini", "lang=xx\r\nlang=zh-TW\r\n");
}
