// "serverlist.bin": ten groups of eleven 64-byte entries, each shifted by the key; every entry ends as a text.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "fuzz/seeds/table_seeds.h"
#include "rules/data_files.h"
#include "sampledata/sample_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::WriteGameFile(kServerListFile, pData, uSize);
    if (LoadServerList() != 1) {
        __builtin_trap();
    }
    for (const auto& rGroup : g_aServerList) {
        for (const char* szEntry : rGroup) {
            if (strnlen(szEntry, kServerEntrySize) >= kServerEntrySize) {
                __builtin_trap();
            }
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    qelfuzz::AddCutFile(sink, "sample.bin", sampledata::BuildServerListFile(), 1u << 20, kServerEntrySize);
}
