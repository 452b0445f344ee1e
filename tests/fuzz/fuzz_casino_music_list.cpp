// "UI\casino_bgm.txt" on any bytes: every accepted path stays inside the music folder and is terminated.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "casino/casino_music.h"
#include "fuzz/fuzz_target.h"
#include "sampledata/sample_casino_shell.h"

// Parses the raw bytes into a local state and inspects each path slot, trapping on one that breaks
// the rules; an empty slot is valid. The termination test comes first because the later string
// searches rely on it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    CasinoMusicState s;
    ParseCasinoMusicList(s, reinterpret_cast<const char*>(pData), uSize);
    for (const char* szPath : s.paths) {
        const size_t uLength = strnlen(szPath, kCasinoMusicPathSize);
        if (uLength == kCasinoMusicPathSize) {
            __builtin_trap();
        }
        if (uLength == 0) {
            continue;
        }
        // Something must follow the six-character prefix, and it may not start with a separator:
        // "music\a" passes, "music\" alone traps.
        if (std::strncmp(szPath, "music\\", 6) != 0 || uLength == 6 || std::strstr(szPath, "..") != nullptr ||
            std::strchr(szPath, ':') != nullptr || szPath[6] == '\\' || szPath[6] == '/') {
            __builtin_trap();
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("sample.txt", sampledata::BuildCasinoMusicListText());
    sink.AddText("all_keys.txt", "ENABLE 1\nTTZ a\nSLOT b\nSICBO c\nROULETTE d\nBLACKJACK e\nBACCARAT f\nHILO g\n"
                                 "HORSERACE h\n");
    sink.AddText("refusals.txt", "SLOT ..\\x\nSLOT C:x\nSLOT \\x\nSLOT /x\nSLOT\n");
    // Overlong names and lines test the length limits.
    sink.AddText("long.txt", "TTZ " + std::string(600, 'a') + "\n" + std::string(1100, 'b') + "\nENABLE 9\n");
}
