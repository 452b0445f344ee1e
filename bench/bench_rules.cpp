// Route finding over a scene's 256 x 256 height grid, and the start-up loaders on full-size generated files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/path.h"
#include "rules/data_files.h"
#include "rules/map_attribute.h"
#include "sampledata/sample_data.h"

namespace {

// Measures route finding that cannot succeed, and loaders reading sample files. The route
// benchmarks share MakeRingGrid: once the closed ring lies around the target, once around the
// start. They set the global grid origin first, since positions are passed as world cells while
// the grid is indexed from 0. The loader benchmarks share one temporary folder, which is made the
// current directory on first use and stays so until the program ends.
constexpr int kOrigin = 2048;
constexpr int kTolerance = 8;

// A grid whose target cell sits inside a closed ring, so no route reaches it and every call walks the full
// 23 steps toward it.
std::vector<int8_t> MakeRingGrid(int nTargetX, int nTargetY) {
    std::vector<int8_t> vGrid(kCellGridCells, 0);
    for (int y = 0; y < kCellGridSide; ++y) {
        for (int x = 0; x < kCellGridSide; ++x) {
            // Heights run from 0 to 6, so two cells never differ by more than 6, which stays below
            // kTolerance; only the ring is meant to stop a route.
            vGrid[y * kCellGridSide + x] = static_cast<int8_t>((x * 3 + y * 5) % 7); // gentle bumps
        }
    }
    // Closes the border of a 5 x 5 square, 16 cells with the corners written twice. For the target
    // 200, 180 these are columns 198 and 202 and rows 178 and 182. The centre must lie at least
    // two cells inside the grid, or the indices leave it.
    for (int d = -2; d <= 2; ++d) {
        for (int e : {-2, 2}) {
            vGrid[(nTargetY + e) * kCellGridSide + (nTargetX + d)] = kClosedCellHeight;
            vGrid[(nTargetY + d) * kCellGridSide + (nTargetX + e)] = kClosedCellHeight;
        }
    }
    return vGrid;
}

void BM_BuildMoveRoute_UnreachableTarget(benchmark::State& state) {
    g_nCellGridOriginX = kOrigin;
    g_nCellGridOriginY = kOrigin;
    const int nTx = 200, nTy = 180;
    const std::vector<int8_t> vGrid = MakeRingGrid(nTx, nTy);
    char szRoute[kRouteBufferSize];
    for (auto _ : state) {
        // The target is passed by address and may be changed by the call, so it is set again on
        // each pass.
        int tx = kOrigin + nTx;
        int ty = kOrigin + nTy;
        const int nResult = BuildMoveRoute(kOrigin + 20, kOrigin + 30, &tx, &ty, szRoute, 40, vGrid.data(), kTolerance);
        benchmark::DoNotOptimize(nResult);
        benchmark::DoNotOptimize(szRoute);
    }
    // Counts the characters of the last route; the bound keeps the count inside the buffer even
    // without a terminator.
    state.counters["steps"] = static_cast<double>(strnlen(szRoute, kRouteBufferSize));
}
BENCHMARK(BM_BuildMoveRoute_UnreachableTarget);

void BM_BuildMoveRoute_WalledIn(benchmark::State& state) {
    g_nCellGridOriginX = kOrigin;
    g_nCellGridOriginY = kOrigin;
    // Here the ring surrounds the start at 128, 128, while the target at 250, 250 lies outside it.
    const std::vector<int8_t> vGrid = MakeRingGrid(128, 128);
    char szRoute[kRouteBufferSize];
    for (auto _ : state) {
        int tx = kOrigin + 250;
        int ty = kOrigin + 250;
        const int nResult =
            BuildMoveRoute(kOrigin + 128, kOrigin + 128, &tx, &ty, szRoute, 40, vGrid.data(), kTolerance);
        benchmark::DoNotOptimize(nResult);
    }
}
BENCHMARK(BM_BuildMoveRoute_WalledIn);

// The sample data in a temporary game folder made current for the loader benchmarks.
class SampleFolder {
public:
    SampleFolder() {
        // The process id keeps two runs at the same time from sharing a folder.
        m_path = std::filesystem::temp_directory_path() / ("qel_bench_rules_" + std::to_string(::getpid()));
        sampledata::WriteSampleData(m_path);
        // The old directory is noted before the change so that the destructor can go back. The
        // path cache is cleared after it, as its entries may belong to the old directory.
        m_strPrevious = plat::GetCurrentDirectory();
        plat::SetCurrentDirectory(m_path.string().c_str());
        plat::ClearPathCache();
    }
    ~SampleFolder() {
        // Leaves the folder before deleting it. The error_code overload does not throw, so a
        // failed removal is ignored.
        plat::SetCurrentDirectory(m_strPrevious.c_str());
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }

private:
    std::filesystem::path m_path;
    std::string m_strPrevious;
};

SampleFolder& Folder() {
    // Built on the first call only, so the sample files are written once for all loaders.
    static SampleFolder s_folder;
    return s_folder;
}

void BM_Loader(benchmark::State& state, int (*pfnLoad)(), int64_t nBytes) {
    // Called before the loop to keep the writing of the files out of the measured time.
    Folder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pfnLoad());
    }
    state.SetBytesProcessed(state.iterations() * nBytes);
}

// Gives LoadItemNames the int() signature that BM_Loader's function pointer requires.
int LoadItemNamesResult() {
    LoadItemNames();
    return 1;
}

// The last argument is the number of bytes counted per load. It affects only the reported
// throughput and has to be kept in step with the sample file by hand.
BENCHMARK_CAPTURE(BM_Loader, ItemList, LoadItemList, 1560000);
BENCHMARK_CAPTURE(BM_Loader, SkillData, LoadSkillData, 23812);
BENCHMARK_CAPTURE(BM_Loader, ServerList, LoadServerList, 7040);
BENCHMARK_CAPTURE(BM_Loader, AttributeMap, LoadAttributeMap, 1048576);
BENCHMARK_CAPTURE(BM_Loader, ItemIcons, LoadItemIcons, 40000);
BENCHMARK_CAPTURE(BM_Loader, ItemNames, LoadItemNamesResult, 340);

} // namespace

BENCHMARK_MAIN();
