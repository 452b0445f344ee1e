// Linked into each libFuzzer binary: `fuzz_<name> --write-seeds <folder>` writes the target's seed
// corpus and exits. Other command lines go to libFuzzer, with their folders and files made absolute
// (a target may make a game folder of its own the current folder) and crash files written to the
// folder the fuzzer was started in. Before fuzzing, the target runs once on an empty input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/fuzz_seed_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize);

namespace {

std::vector<std::string>& Arguments() {
    static std::vector<std::string> s_v;
    return s_v;
}

std::vector<char*>& ArgumentPointers() {
    static std::vector<char*> s_v;
    return s_v;
}

} // namespace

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
    std::error_code ec;
    const std::string strHere = std::filesystem::current_path(ec).string();
    bool bHasArtifactPrefix = false;
    std::vector<std::string>& vArgs = Arguments();
    for (int n = 0; n < *pArgc; ++n) {
        std::string str = argv[n];
        if (n > 0 && !str.empty() && str[0] != '-') {
            str = std::filesystem::absolute(str, ec).string();
        }
        bHasArtifactPrefix = bHasArtifactPrefix || str.rfind("-artifact_prefix=", 0) == 0;
        vArgs.push_back(str);
    }
    if (!bHasArtifactPrefix && !strHere.empty()) {
        vArgs.push_back("-artifact_prefix=" + strHere + "/");
    }
    for (std::string& str : vArgs) {
        ArgumentPointers().push_back(str.data());
    }
    ArgumentPointers().push_back(nullptr);
    *pArgc = static_cast<int>(vArgs.size());
    *pArgv = ArgumentPointers().data();
    // One empty input before fuzzing starts: a target's one-time set-up (a game folder, the sample data) is
    // not counted against the first input's time limit.
    static const uint8_t s_byNothing = 0;
    LLVMFuzzerTestOneInput(&s_byNothing, 0);
    return 0;
}
