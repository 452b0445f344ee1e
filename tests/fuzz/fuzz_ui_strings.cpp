// "UI\UIString.txt": number and word lines for the interface words.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "rules/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::WriteGameFile("UI\\UIString.txt", pData, uSize);
    // The table is global and outlives an input, so it is cleared to keep the words of one input
    // from showing up in the next.
    std::memset(g_aUIStrings, 0, sizeof(g_aUIStrings));
    LoadUIStrings();
    for (const char* sz : g_aUIStrings) {
        // strnlen stops at the entry size, so reaching it means the entry has no terminating zero.
        if (strnlen(sz, kUIStringEntrySize) >= kUIStringEntrySize) {
            __builtin_trap();
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("words.txt", "0 OK\r\n1 Cancel\r\n999 Last\r\n1000 Outside\r\n-1 Negative\r\n");
    sink.AddText("long.txt", "5 " + std::string(200, 'w') + "\r\n6 after\r\n");
}
