// The enchant window's work per info message over a full outcome table (160 entries of the sample table):
// the odds alone, and the odds with the rows of one page (0 Overview, 1 Values, 2 Top results).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "progression/enchant_state.h"
#include "sampledata/sample_enchant.h"

namespace {

void KeepFullInfo() {
    ResetEnchantWindow();
    sampledata::SampleEnchantInfo info;
    info.vEntries = sampledata::MakeSampleEnchantEntries(160);
    const sampledata::Bytes v = sampledata::BuildEnchantInfoMessage(info);
    std::memcpy(GetEnchantState().m_abyInfo, v.data(), kEnchantInfoSize);
}

void BM_RebuildEnchantOdds(benchmark::State& state) {
    KeepFullInfo();
    for (auto _ : state) {
        RebuildEnchantOdds();
        benchmark::DoNotOptimize(GetEnchantState().m_vOdds.data());
    }
    ResetEnchantWindow();
}
BENCHMARK(BM_RebuildEnchantOdds);

void BM_RebuildEnchantOddsWithRows(benchmark::State& state) {
    KeepFullInfo();
    GetEnchantState().m_nPage = int32_t(state.range(0));
    std::vector<EnchantRow> vRows;
    std::string astrHeaders[4];
    for (auto _ : state) {
        RebuildEnchantOdds();
        BuildEnchantRows(vRows, astrHeaders);
        benchmark::DoNotOptimize(vRows.data());
    }
    state.counters["rows"] = double(vRows.size());
    ResetEnchantWindow();
}
BENCHMARK(BM_RebuildEnchantOddsWithRows)->Arg(0)->Arg(1)->Arg(2);

} // namespace

BENCHMARK_MAIN();
