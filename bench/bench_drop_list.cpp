// The drop list search over a 30-page drop index: receiving and committing the pages (the 4093 receiver
// with its checks), and one search change's counting, CountDropListMatches for every region button.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/msg_header.h"
#include "fieldtools/drop_list.h"
#include "fieldtools/fieldtools_field_receivers.h"
#include "rules/item_defs.h"

namespace {

constexpr int kPages = 30;
constexpr int kEntriesPerPage = 40;
constexpr int kCodesPerEntry = 40;

// Page p holds region p + 1's monsters, 40 of them with 40 drop codes each (about 3.9 KB).
std::vector<std::vector<uint8_t>> BuildPages() {
    std::vector<std::vector<uint8_t>> vPages;
    for (int p = 0; p < kPages; ++p) {
        std::vector<uint8_t> v(20, 0);
        for (int e = 0; e < kEntriesPerPage; ++e) {
            const size_t uAt = v.size();
            v.resize(uAt + 20 + 2 * kCodesPerEntry, 0);
            std::snprintf(reinterpret_cast<char*>(v.data() + uAt), 16, "Mob_%d_%d", p, e);
            SetMsgU16(v.data(), uAt + 16, uint16_t(1 + e));
            SetMsgU16(v.data(), uAt + 18, kCodesPerEntry);
            for (int k = 0; k < kCodesPerEntry; ++k) {
                SetMsgU16(v.data(), uAt + 20 + 2 * size_t(k), uint16_t(1 + (p * 131 + e * 17 + k) % 3000));
            }
        }
        SetMsgU16(v.data(), 0, uint16_t(v.size()));
        SetMsgType(v.data(), 4093);
        SetMsgU16(v.data(), 12, uint16_t(p + 1));
        SetMsgU16(v.data(), 14, uint16_t(p));
        SetMsgU16(v.data(), 16, kPages);
        SetMsgU16(v.data(), 18, kEntriesPerPage);
        vPages.push_back(std::move(v));
    }
    return vPages;
}

void NameItems() {
    for (int nCode = 1; nCode <= 3000; ++nCode) {
        std::snprintf(g_aItemDefs[nCode].m_szName, sizeof(g_aItemDefs[nCode].m_szName), "Item %d of Stone", nCode);
    }
}

void BM_CommitDropIndex(benchmark::State& state) {
    const std::vector<std::vector<uint8_t>> vPages = BuildPages();
    for (auto _ : state) {
        for (const std::vector<uint8_t>& v : vPages) {
            OnReceiveDropList4093(v.data());
        }
        benchmark::DoNotOptimize(g_DropIndex.size());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPages);
    ResetDropListState();
}
BENCHMARK(BM_CommitDropIndex)->Unit(benchmark::kMicrosecond);

// One search change counts every shown region button once: the 21 of drop mode.
void BM_CountDropListMatchesPerSearch(benchmark::State& state) {
    NameItems();
    for (const std::vector<uint8_t>& v : BuildPages()) {
        OnReceiveDropList4093(v.data());
    }
    g_strDropListSearch = state.range(0) == 0 ? "stone" : "zz";
    for (auto _ : state) {
        int32_t nTotal = 0;
        for (const DropListRegion& r : g_aDropListFixedRegions) {
            if (r.nRegionIndex != 9 && r.nRegionIndex != 10) {
                nTotal += CountDropListMatches(r.nRegionIndex);
            }
        }
        for (const DropListRegion& r : g_aDropListRegions) {
            nTotal += CountDropListMatches(r.nRegionIndex);
        }
        benchmark::DoNotOptimize(nTotal);
    }
    ResetDropListState();
}
// 0: every entry matches by its first item; 1: nothing matches, so every name and item is looked at.
BENCHMARK(BM_CountDropListMatchesPerSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
