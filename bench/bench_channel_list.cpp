// The server-select scene's channel list: the per-frame refresh when nothing changed (a shared lock, a
// throttled download check and a comparison), a rebuild of a ten-channel list, and the reading of a
// status text and of a 1 KB channel list.
#include "core/new_app.h"
#include "packs/settings.h"
#include "rules/data_files.h"
#include "scenes/channel_list.h"
#include "scenes/channel_list_and_status.h"
#include "scenes/server_status.h"
#include "ui/s_list_box.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

namespace {

// A clock that stands still: no time passes between iterations, so throttles that compare ticks
// see the same moment in each one.
uint32_t FixedTicks() {
    return 500000;
}

// Stands in for the download, so no request leaves the process. It ends the buffer as an empty
// text and returns 0; the size is ignored, so the buffer must hold at least one byte.
int NoFetch(const char*, char* pBuffer, int) {
    pBuffer[0] = '\0';
    return 0;
}

// One server with ten channels, a known channel mask and status text, and a channel list already shown.
struct ShownChannelList {
    // The tick source and fetch hooks go in first, before any list call below could use them.
    ShownChannelList() {
        SetChannelTickSource(&FixedTicks);
        SetChannelUrlFetch(&NoFetch);
        std::snprintf(GetSettings().m_szUpdateURL, sizeof(GetSettings().m_szUpdateURL), "http://127.0.0.1/");
        std::memset(g_aServerList, 0, sizeof(g_aServerList));
        std::snprintf(g_aServerList[0][0], kServerEntrySize, "status");
        // Entry 0 of the server's row holds the status name, so channels start at entry 1: channel
        // 1 is port 9001 and channel 10 is port 9010.
        for (int b = 1; b <= 10; ++b) {
            std::snprintf(g_aServerList[0][b], kServerEntrySize, "127.0.0.1:%d", 9000 + b);
        }
        g_anServerGroupNumbers[0] = 1;
        std::snprintf(g_aszServerGroupNames[0], kServerGroupNameSize, "Northlands");
        {
            // The block releases the exclusive lock before the list calls below; a
            // std::shared_mutex must not be locked again by the thread that holds it.
            std::unique_lock<std::shared_mutex> lock(g_ChannelListLock);
            // Bits 1 to 10 are set and bit 0 is clear, one bit for each channel entry filled
            // above.
            g_nChannelMask = 0x7FE;
            // The | 1 keeps a stamp from being zero whatever the clock reads; here 500000 becomes
            // 500001.
            g_nChannelMaskTime = FixedTicks() | 1;
            g_nChannelListRequestTime = FixedTicks() | 1;
        }
        {
            std::unique_lock<std::shared_mutex> lock(g_ServerStatusLock);
            std::snprintf(g_aServerStatusText[0], kServerStatusTextSize, "%s", R"(0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n)");
            g_aServerStatusTime[0] = FixedTicks() | 1;
        }
        g_nCastleDay = 3;
        g_nCastleChannelMask = 0;
        m_pServers = std::make_unique<SListBox>(-1, 20, 10, 0, 0, 63, 160, 0xff000000, 4, 1, 0, 0);
        m_pChannels = std::make_unique<SListBox>(-1, 20, 10, 0, 0, 133, 160, 0xff000000, 4, 1, 0, 0);
        m_lists.FillServerList(m_pServers.get());
        m_lists.OnServerRowClicked(m_pChannels.get(), nullptr, 0);
    }
    ~ShownChannelList() {
        // Workers are joined while the hooks and list boxes still exist; the members are destroyed
        // only after this body ends.
        JoinChannelListWorkers();
        SetChannelTickSource(nullptr);
        SetChannelUrlFetch(nullptr);
    }
    ChannelListAndServerStatus m_lists;
    std::unique_ptr<SListBox> m_pServers;
    std::unique_ptr<SListBox> m_pChannels;
};

void BM_RefreshUnchanged(benchmark::State& state) {
    ShownChannelList shown;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shown.m_lists.RefreshChannelList(shown.m_pChannels.get(), nullptr));
    }
}
BENCHMARK(BM_RefreshUnchanged);

void BM_RebuildTenChannels(benchmark::State& state) {
    ShownChannelList shown;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shown.m_lists.OnServerRowClicked(shown.m_pChannels.get(), nullptr, 0));
    }
}
BENCHMARK(BM_RebuildTenChannels);

void BM_ParseStatusText(benchmark::State& state) {
    // In a raw string each \n is a backslash and the letter n, two characters and not a line
    // break.
    const char* szText = R"(0\n120\n601\n600\n5\n6\n7\n8\n9\n10\n1\n8\n)";
    int anNumbers[kServerStatusNumbers];
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseServerStatusText(szText, anNumbers));
    }
}
BENCHMARK(BM_ParseStatusText);

void BM_ParseChannelList1K(benchmark::State& state) {
    std::string strText = "QELCH\n";
    // Each line's number comes from the length so far: 6 header bytes give "6 1", then 10 gives
    // "10 1", then 15 gives "3 1". The last line may pass the limit, so the text ends at 1000 to
    // 1004 bytes.
    while (strText.size() < 1000) {
        strText += std::to_string(strText.size() % 12) + " 1\n";
    }
    uint32_t uMask = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseChannelListText(strText.c_str(), &uMask));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(strText.size()));
}
BENCHMARK(BM_ParseChannelList1K);

} // namespace

BENCHMARK_MAIN();
