// Runs the fuzz targets without libFuzzer: writes their seed corpora and replays inputs through them, so
// the ordinary (sanitized) test build checks every corpus.
//
//   qel_fuzz_replay --list
//   qel_fuzz_replay --write-seeds <target> <folder>
//   qel_fuzz_replay --write-all-seeds <folder>        (one sub-folder per target)
//   qel_fuzz_replay <target> [--optional] <file|folder>...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/fuzz_replay_table.h"

namespace {

namespace fs = std::filesystem;

const qelfuzz::ReplayTarget* FindTarget(const char* szName) {
    for (size_t u = 0; u < qelfuzz::g_uReplayTargetCount; ++u) {
        if (std::strcmp(qelfuzz::g_aReplayTargets[u].szName, szName) == 0) {
            return &qelfuzz::g_aReplayTargets[u];
        }
    }
    std::fprintf(stderr, "qel_fuzz_replay: no fuzz target named '%s' (--list shows them)\n", szName);
    return nullptr;
}

int WriteSeeds(const qelfuzz::ReplayTarget& target, const fs::path& folder) {
    // A corpus folder holds exactly the current seeds: a seed renamed or dropped must not linger.
    std::error_code ec;
    fs::remove_all(folder, ec);
    std::string strError;
    if (!qelfuzz::WriteSeedFolder(target.pfnSeeds, folder, strError)) {
        std::fprintf(stderr, "qel_fuzz_replay: %s: %s\n", target.szName, strError.c_str());
        return 1;
    }
    return 0;
}

bool ReadWhole(const fs::path& path, std::vector<uint8_t>& vBytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    vBytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

struct ReplayTotals {
    size_t uInputs = 0;
    double dSlowestMs = 0.0;
    std::string strSlowest;
};

bool ReplayFile(const qelfuzz::ReplayTarget& target, const fs::path& path, ReplayTotals& totals) {
    std::vector<uint8_t> vBytes;
    if (!ReadWhole(path, vBytes)) {
        std::fprintf(stderr, "qel_fuzz_replay: cannot read %s\n", path.string().c_str());
        return false;
    }
    // An allocation of exactly the input's size, so the sanitizer sees a read one byte past the end.
    std::unique_ptr<uint8_t[]> pCopy(new uint8_t[std::max<size_t>(vBytes.size(), 1)]);
    std::copy(vBytes.begin(), vBytes.end(), pCopy.get());
    std::printf("%s: %s (%zu bytes)\n", target.szName, path.string().c_str(), vBytes.size());
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    target.pfnTestOneInput(vBytes.empty() ? nullptr : pCopy.get(), vBytes.size());
    const double dMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++totals.uInputs;
    if (dMs > totals.dSlowestMs) {
        totals.dSlowestMs = dMs;
        totals.strSlowest = path.filename().string();
    }
    return true;
}

int Replay(const qelfuzz::ReplayTarget& target, int argc, char** argv) {
    ReplayTotals totals;
    bool bOk = true;
    // Targets may make a game folder of their own the current folder: resolve every input first.
    // "--optional <path>" names inputs that may be missing (a target without committed inputs).
    std::vector<fs::path> vPaths;
    for (int n = 0; n < argc; ++n) {
        std::error_code ec;
        const bool bOptional = std::strcmp(argv[n], "--optional") == 0 && n + 1 < argc;
        n += bOptional ? 1 : 0;
        const fs::path path = fs::absolute(argv[n], ec);
        if (!bOptional || fs::exists(path, ec)) {
            vPaths.push_back(path);
        }
    }
    for (const fs::path& path : vPaths) {
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            std::vector<fs::path> vFiles;
            for (const auto& entry : fs::recursive_directory_iterator(path, ec)) {
                if (entry.is_regular_file()) {
                    vFiles.push_back(entry.path());
                }
            }
            std::sort(vFiles.begin(), vFiles.end()); // the same order on every run
            for (const auto& file : vFiles) {
                bOk = ReplayFile(target, file, totals) && bOk;
            }
        } else if (fs::is_regular_file(path, ec)) {
            bOk = ReplayFile(target, path, totals) && bOk;
        } else {
            std::fprintf(stderr, "qel_fuzz_replay: no such input %s\n", path.string().c_str());
            bOk = false;
        }
    }
    if (totals.uInputs == 0) {
        std::fprintf(stderr, "qel_fuzz_replay: %s: no inputs to replay\n", target.szName);
        return 1;
    }
    std::printf("%s: %zu inputs replayed, slowest %.2f ms (%s)\n", target.szName, totals.uInputs,
                totals.dSlowestMs, totals.strSlowest.c_str());
    return bOk ? 0 : 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: qel_fuzz_replay --list\n"
                 "       qel_fuzz_replay --write-seeds <target> <folder>\n"
                 "       qel_fuzz_replay --write-all-seeds <folder>\n"
                 "       qel_fuzz_replay <target> [--optional] <file|folder>...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (size_t u = 0; u < qelfuzz::g_uReplayTargetCount; ++u) {
            std::printf("%s\n", qelfuzz::g_aReplayTargets[u].szName);
        }
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--write-seeds") == 0) {
        const qelfuzz::ReplayTarget* pTarget = FindTarget(argv[2]);
        return pTarget != nullptr ? WriteSeeds(*pTarget, fs::absolute(argv[3])) : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--write-all-seeds") == 0) {
        int nResult = 0;
        for (size_t u = 0; u < qelfuzz::g_uReplayTargetCount; ++u) {
            const qelfuzz::ReplayTarget& target = qelfuzz::g_aReplayTargets[u];
            nResult |= WriteSeeds(target, fs::absolute(argv[2]) / target.szName);
        }
        return nResult;
    }
    if (argc >= 3 && argv[1][0] != '-') {
        const qelfuzz::ReplayTarget* pTarget = FindTarget(argv[1]);
        return pTarget != nullptr ? Replay(*pTarget, argc - 2, argv + 2) : 1;
    }
    return Usage();
}
