// The update list ("update.txt", after its signature): text lines of MD5, size and path. Whatever a
// line holds, an accepted entry names a place inside the game folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "packs/updater_internal.h"
#include "platform/base/path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    const std::string_view strText(reinterpret_cast<const char*>(pData), uSize);
    for (std::string_view strLine : SplitTextLines(strText)) {
        UpdateEntry entry;
        const char* szReason = nullptr;
        const ListLineKind eKind = ParseUpdateListLine(strLine, entry, &szReason);
        if (szReason == nullptr) {
            __builtin_trap();
        }
        PrintablePath(entry.strPath);
        if (eKind == ListLineKind::Entry) {
            // The game folder has no links, so where the path leads is its lexical form. (The folder check
            // may still refuse a path the file system cannot take, such as a name over 255 bytes.)
            StaysInsideGameFolder(entry.strPath);
            const std::filesystem::path base(qelfuzz::EnterGameFolder());
            const std::filesystem::path place = (base / plat::ResolvePath(entry.strPath)).lexically_normal();
            const std::filesystem::path inside = place.lexically_relative(base);
            if (inside.empty() || *inside.begin() == ".." || inside == ".") {
                __builtin_trap(); // an accepted path that leads out of the game folder, or to the folder itself
            }
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("list.txt", "# QEL update list\r\n"
                             "0cc175b9c0f1b6a831c399e269772661\t1\tqel\r\n"
                             "d41d8cd98f00b204e9800998ecf8427e\t0\tLang\\en.pak\r\n"
                             "900150983cd24fb0d6963f7d28e17f72\t-1\tUI/strdef.bin\r\n"
                             "900150983cd24fb0d6963f7d28e17f72\t-9223372036854775808\tsound\\hit.wav\n");
    sink.AddText("unsafe.txt", "0cc175b9c0f1b6a831c399e269772661\t1\t..\\qel\n"
                               "0cc175b9c0f1b6a831c399e269772661\t1\t/etc/passwd\n"
                               "0cc175b9c0f1b6a831c399e269772661\t1\tC:\\game\\qel\n"
                               "0cc175b9c0f1b6a831c399e269772661\t1\tUI\\.\\..\\..\\x\n"
                               "0cc175b9c0f1b6a831c399e269772661\t99999999999999999999\tx\n"
                               "no tabs here\n\t\t\n");
}
