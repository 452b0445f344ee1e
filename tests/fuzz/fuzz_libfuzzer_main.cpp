// Linked into each libFuzzer binary: `fuzz_<name> --write-seeds <folder>` writes the target's seed
// corpus and exits; every other command line goes to libFuzzer unchanged.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_seed_files.h"

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    char** argv = *pArgv;
    for (int n = 1; n + 1 < *pArgc; ++n) {
        if (std::strcmp(argv[n], "--write-seeds") == 0) {
            std::string strError;
            if (!qelfuzz::WriteSeedFolder(&QEL_FUZZ_SEED_FUNCTION, argv[n + 1], strError)) {
                std::fprintf(stderr, "%s: %s\n", argv[0], strError.c_str());
                std::exit(1);
            }
            std::exit(0);
        }
    }
    return 0;
}
