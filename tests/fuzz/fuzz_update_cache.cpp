// "QEL_update.cache": MD5, size, time and path lines the updater keeps between runs. What is read is
// written back and reads again to the same cache.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "packs/updater.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::WriteGameFile("QEL_update.cache", pData, uSize);
    LoadHashCache();
    const std::map<std::string, HashCacheEntry> mFirst = GetHashCache();
    SaveHashCache();
    LoadHashCache();
    const std::map<std::string, HashCacheEntry>& mSecond = GetHashCache();
    if (mFirst.size() != mSecond.size()) {
        __builtin_trap();
    }
    for (auto itA = mFirst.begin(), itB = mSecond.begin(); itA != mFirst.end(); ++itA, ++itB) {
        if (itA->first != itB->first || itA->second.strMd5 != itB->second.strMd5 ||
            itA->second.uSize != itB->second.uSize || itA->second.uTime != itB->second.uTime) {
            __builtin_trap(); // the cache survives its own writing
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("cache.txt", "0cc175b9c0f1b6a831c399e269772661\t1\t1700000000\tqel\n"
                              "d41d8cd98f00b204e9800998ecf8427e\t0\t0\tLang\\en.pak\n"
                              "900150983cd24fb0d6963f7d28e17f72\t18446744073709551615\t5\tUI\\STRDEF.BIN\r\n");
    sink.AddText("bad_lines.txt", "\t1\t2\tx\nabc\t-1\t2\tx\nabc\t1\tnot\tx\n" + std::string(2000, 'L') + "\nabc\t1\t2\n");
}
