// Helpers of the channel-list and server-status tests: a fake web fetch (answers by address, records the
// addresses asked, can hold a fetch until released), a fake tick source, and a fixture that resets the
// caches and the server tables and restores them afterwards, waiting for every worker first.
#pragma once
#include "core/new_app.h"
#include "packs/settings.h"
#include "rules/data_files.h"
#include "scenes/channel_list.h"
#include "scenes/server_status.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace channeltest {

// Lets a test steer the code that fetches channel lists and server status on worker threads. The
// fixture installs FakeFetch and FakeTicks in place of the real functions; workers then run
// through FakeFetch while the test sets replies and reads the record, both sides under the one
// mutex in Web(). To catch a fetch midway, a test calls Hold, starts the work, uses
// WaitForRunning, and then Release. Caches and server tables are globals, so they are saved and
// cleared before a test and put back only after the workers have been joined.
struct FakeWeb {
    std::mutex mutex;
    std::condition_variable cv;
    std::map<std::string, std::string> mapReplies; // address -> text; a missing address fails (0, "")
    std::vector<std::string> vAsked;
    bool bHold = false; // fetches wait while set
    // Counts fetches that have entered and not yet got past the hold. It is not reset in SetUp; it
    // falls back to 0 as the fetches go on.
    int nRunning = 0;
};

inline FakeWeb& Web() {
    // A static inside an inline function is one object for the whole program, however many test
    // files include this header, and its first use is thread-safe.
    static FakeWeb s_web;
    return s_web;
}

// Returns 1 with the reply's text, or 0 with an empty text for an unknown address. The buffer must
// hold at least one byte, because nSize - 1 is converted to an unsigned size.
inline int FakeFetch(const char* szUrl, char* pBuffer, int nSize) {
    FakeWeb& rWeb = Web();
    std::unique_lock<std::mutex> lock(rWeb.mutex);
    // Recorded before the wait, so Asked already shows a fetch that is still held.
    rWeb.vAsked.emplace_back(szUrl);
    ++rWeb.nRunning;
    // Wakes WaitForRunning. Held fetches share this condition variable, so each waiter checks its
    // own condition again.
    rWeb.cv.notify_all();
    // The wait gives up the mutex, so further fetches can enter and the test can still change the
    // replies; the lookup comes afterwards and sees those changes.
    rWeb.cv.wait(lock, [&] { return !rWeb.bHold; });
    --rWeb.nRunning;
    pBuffer[0] = '\0';
    auto it = rWeb.mapReplies.find(szUrl);
    if (it == rWeb.mapReplies.end()) {
        return 0;
    }
    // With nSize 4, a reply "abcdef" is stored as "abc" and the terminator.
    const size_t uCount = std::min(it->second.size(), static_cast<size_t>(nSize - 1));
    std::memcpy(pBuffer, it->second.data(), uCount);
    pBuffer[uCount] = '\0';
    return 1;
}

inline std::atomic<uint32_t>& Ticks() {
    // Atomic because a test may move the clock while a worker reads it.
    static std::atomic<uint32_t> s_uTicks{0};
    return s_uTicks;
}

inline uint32_t FakeTicks() {
    return Ticks().load();
}

class ChannelCacheTest : public testing::Test {
protected:
    void SetUp() override {
        std::memcpy(m_aSavedServerList, g_aServerList, sizeof(g_aServerList));
        std::memcpy(m_anSavedNumbers, g_anServerGroupNumbers, sizeof(g_anServerGroupNumbers));
        std::memcpy(m_aSavedNames, g_aszServerGroupNames, sizeof(g_aszServerGroupNames));
        std::memcpy(m_szSavedUpdateUrl, GetSettings().m_szUpdateURL, sizeof(m_szSavedUpdateUrl));
        std::memset(g_aServerList, 0, sizeof(g_aServerList));
        std::memset(g_anServerGroupNumbers, 0, sizeof(g_anServerGroupNumbers));
        std::memset(g_aszServerGroupNames, 0, sizeof(g_aszServerGroupNames));
        std::memset(GetSettings().m_szUpdateURL, 0, sizeof(GetSettings().m_szUpdateURL));
        {
            std::lock_guard<std::mutex> lock(Web().mutex);
            Web().mapReplies.clear();
            Web().vAsked.clear();
            Web().bHold = false;
        }
        Ticks() = 100000;
        // Each setter hands back the function it replaces, which TearDown needs to restore it.
        m_pPreviousTicks = SetChannelTickSource(&FakeTicks);
        m_pPreviousFetch = SetChannelUrlFetch(&FakeFetch);
        ResetCaches();
    }
    void TearDown() override {
        // The order matters: a held worker would never end, so joining before the release would
        // hang. Joining before the restores keeps late workers from calling the real fetch or
        // writing into tables already put back.
        Release();
        JoinChannelListWorkers();
        SetChannelTickSource(m_pPreviousTicks);
        SetChannelUrlFetch(m_pPreviousFetch);
        ResetCaches();
        std::memcpy(g_aServerList, m_aSavedServerList, sizeof(g_aServerList));
        std::memcpy(g_anServerGroupNumbers, m_anSavedNumbers, sizeof(g_anServerGroupNumbers));
        std::memcpy(g_aszServerGroupNames, m_aSavedNames, sizeof(g_aszServerGroupNames));
        std::memcpy(GetSettings().m_szUpdateURL, m_szSavedUpdateUrl, sizeof(m_szSavedUpdateUrl));
    }

    // Each cache is cleared under its own lock, and the first lock is released before the second
    // is taken, so the two are never held together.
    static void ResetCaches() {
        {
            std::unique_lock<std::shared_mutex> lock(g_ChannelListLock);
            g_nChannelMask = 0;
            g_nChannelMaskTime = 0;
            g_nChannelListRequestTime = 0;
            g_bChannelListBusy = false;
            g_szChannelListUrl[0] = '\0';
        }
        {
            std::unique_lock<std::shared_mutex> lock(g_ServerStatusLock);
            std::memset(g_aServerStatusText, 0, sizeof(g_aServerStatusText));
            std::memset(g_aServerStatusTime, 0, sizeof(g_aServerStatusTime));
            std::memset(g_aServerStatusBusy, 0, sizeof(g_aServerStatusBusy));
        }
        g_nCastleDay = -2;
        g_nCastleChannelMask = -1;
    }
    static void SetUpdateUrl(const char* szUrl) {
        std::snprintf(GetSettings().m_szUpdateURL, sizeof(GetSettings().m_szUpdateURL), "%s", szUrl);
    }
    static void SetReply(const std::string& strUrl, const std::string& strText) {
        std::lock_guard<std::mutex> lock(Web().mutex);
        // The address must match the fetched one exactly; a second reply for it replaces the
        // first.
        Web().mapReplies[strUrl] = strText;
    }
    static void ClearReplies() {
        std::lock_guard<std::mutex> lock(Web().mutex);
        Web().mapReplies.clear();
    }
    static int Running() {
        std::lock_guard<std::mutex> lock(Web().mutex);
        return Web().nRunning;
    }
    static std::vector<std::string> Asked() {
        std::lock_guard<std::mutex> lock(Web().mutex);
        // Returns a copy made under the lock, so the test can look through it while workers add
        // more.
        return Web().vAsked;
    }
    static void Hold() {
        std::lock_guard<std::mutex> lock(Web().mutex);
        Web().bHold = true;
    }
    static void Release() {
        {
            std::lock_guard<std::mutex> lock(Web().mutex);
            Web().bHold = false;
        }
        // Several fetches may be held, so all are woken; the mutex is already free when they try
        // to take it.
        Web().cv.notify_all();
    }
    // Waits until n fetches are held at once.
    static bool WaitForRunning(int n) {
        // Gives false after five seconds instead of hanging. Call Hold first, or a fetch may come
        // and go before its count is seen.
        std::unique_lock<std::mutex> lock(Web().mutex);
        return Web().cv.wait_for(lock, std::chrono::seconds(5), [&] { return Web().nRunning >= n; });
    }
    static void SetEntry(int nGroup, int nEntry, const char* szText) {
        // Longer texts are cut to fit the entry; the indexes are not checked.
        std::snprintf(g_aServerList[nGroup][nEntry], kServerEntrySize, "%s", szText);
    }
    static void SetServerLine(int nLine, int nNumber, const char* szName) {
        g_anServerGroupNumbers[nLine] = nNumber;
        std::snprintf(g_aszServerGroupNames[nLine], kServerGroupNameSize, "%s", szName);
    }

private:
    char m_aSavedServerList[kServerGroups][kServerEntriesPerGroup][kServerEntrySize];
    int32_t m_anSavedNumbers[kServerGroupCount];
    char m_aSavedNames[kServerGroupCount][kServerGroupNameSize];
    // Takes its size from the setting itself, so the copies in SetUp and TearDown still fit if
    // that field is resized.
    char m_szSavedUpdateUrl[sizeof(ClientSettings::m_szUpdateURL)];
    ChannelTickSource m_pPreviousTicks = nullptr;
    ChannelUrlFetch m_pPreviousFetch = nullptr;
};

} // namespace channeltest
