// The bounded line reader over a 1 MiB text of 80-byte lines, against plain fgets as the ceiling.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "rules/text_lines.h"

namespace {

// Reads the same in-memory text to its end in every iteration, with ReadTextLine or fgets as the
// template flag says, and reports bytes per second. The text is built once, untimed.
std::string MakeText() {
    std::string str;
    while (str.size() < (1u << 20)) {
        // 78 equal letters plus CR LF make 80 bytes. The letter follows the size so far: the first
        // line is all 'a', the second has 80 % 26 = 2 and is all 'c'.
        str += std::string(78, 'a' + char(str.size() % 26)) + "\r\n";
    }
    return str;
}

template <bool bFgets> void BM_ReadLines(benchmark::State& state) {
    std::string strText = MakeText();
    char szLine[512];
    for (auto _ : state) {
        // A new stream each time starts again at the first byte; opening and closing it is timed
        // in both variants.
        FILE* pFile = fmemopen(strText.data(), strText.size(), "r");
        size_t uLines = 0;
        if constexpr (bFgets) {
            while (std::fgets(szLine, sizeof(szLine), pFile) != nullptr) {
                ++uLines;
            }
        } else {
            while (ReadTextLine(pFile, szLine, sizeof(szLine))) {
                ++uLines;
            }
        }
        std::fclose(pFile);
        benchmark::DoNotOptimize(uLines);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(strText.size()));
}

BENCHMARK_TEMPLATE(BM_ReadLines, false)->Name("ReadTextLine/1MiB");
BENCHMARK_TEMPLATE(BM_ReadLines, true)->Name("fgets/1MiB");

} // namespace

BENCHMARK_MAIN();
