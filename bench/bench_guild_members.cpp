// The Guild Panel's member order: a stable sort of the most members a gathered list can hold (64 pages of
// 40, 2,560), from the server's order and from an already sorted list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "social/guild_panel_state.h"

namespace {

std::vector<GuildMemberEntry> Members() {
    std::vector<GuildMemberEntry> v(64 * 40);
    uint32_t uSeed = 12345;
    for (size_t i = 0; i < v.size(); ++i) {
        // The fixed seed gives the same list on every run, so timings can be compared. The fields
        // below take different shifts of one value.
        uSeed = uSeed * 1103515245u + 12345u;
        GuildMemberEntry& r = v[i];
        // At most five digits, so a name has six characters, such as M00042. Names can repeat.
        std::snprintf(r.m_szName, sizeof(r.m_szName), "M%05u", (uSeed >> 8) % 100000);
        // The first member gets rank 9, about one in ten of the others rank 4, and the rest 0, so
        // many entries tie on rank.
        r.m_nRank = i == 0 ? 9 : (uSeed >> 4) % 10 == 0 ? 4 : 0;
        r.m_nLevel = int32_t((uSeed >> 12) % 100);
        r.m_nChannel = int32_t((uSeed >> 20) % 4);
    }
    return v;
}

void BM_SortServerOrder(benchmark::State& state) {
    const std::vector<GuildMemberEntry> vBase = Members();
    for (auto _ : state) {
        // The sort works in place, so it needs a fresh unsorted copy per iteration. Both
        // benchmarks time this copy, which keeps them comparable.
        std::vector<GuildMemberEntry> v = vBase;
        std::stable_sort(v.begin(), v.end(), CompareGuildMembers);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(vBase.size()));
}
BENCHMARK(BM_SortServerOrder);

void BM_SortSorted(benchmark::State& state) {
    std::vector<GuildMemberEntry> vBase = Members();
    // Sorted once before timing, so the loop measures a list that is already in order.
    std::stable_sort(vBase.begin(), vBase.end(), CompareGuildMembers);
    for (auto _ : state) {
        std::vector<GuildMemberEntry> v = vBase;
        std::stable_sort(v.begin(), v.end(), CompareGuildMembers);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(vBase.size()));
}
BENCHMARK(BM_SortSorted);

} // namespace

BENCHMARK_MAIN();
