// The channel-list download and cache, the castle channels, and the workers' shared pieces (tick source,
// fetch, the worker slots that are joined at shut-down).
#include "scenes/channel_list.h"

#include "packs/game_file.h"
#include "packs/settings.h"
#include "platform/base/clock.h"
#include "rules/client_log.h"
#include "rules/small_rules.h"
#include "scenes/server_status.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <strings.h>
#include <system_error>
#include <thread>

// Keeps a channel mask refreshed by a background download, and decides castle channels from a
// local file read once. GetChannelMask answers from the cache and asks FetchChannelList for a
// refresh; that starts ChannelListThread in worker slot 0, which downloads, parses and stores the
// new mask. This lock guards the mask, its time, the request time, the busy flag and the address.
// The worker mutex is separate and must not be taken while this lock is held.
std::shared_mutex g_ChannelListLock;
// Bit n stands for channel n, so bit 0 stays unused.
uint32_t g_nChannelMask = 0;
// Tick of the last good download; 0 means there has been none, which is why stored ticks are made
// odd.
uint32_t g_nChannelMaskTime = 0;
uint32_t g_nChannelListRequestTime = 0;
// True from the accepted request until the worker ends or fails to start, so one download runs at
// a time.
bool g_bChannelListBusy = false;
char g_szChannelListUrl[kChannelListUrlSize] = {};

// -2: the castle file has not been looked at; -1: it gave nothing usable; 0..6: the castle's day
// of the week.
int32_t g_nCastleDay = -2;
int32_t g_nCastleChannelMask = -1;

namespace {

constexpr const char* kChannelListHeader = "QELCH";
constexpr const char* kCastleFile = "UI\\castle.txt";
constexpr int kCastleLineSize = 128;
// Slot 0 is the channel list's; kServerStatusGroups more remain.
constexpr int kWorkerSlots = 1 + kServerStatusGroups;

// Null selects the built-in clock or fetch. Both pointers are atomic because worker threads read
// them too.
std::atomic<ChannelTickSource> g_pTickSource{nullptr};
std::atomic<ChannelUrlFetch> g_pUrlFetch{nullptr};

// The worker slots: at most one thread each. Started and joined on the main thread; the mutex only keeps
// the exit-time join safe.
std::mutex g_workerMutex;
std::thread g_aWorkers[kWorkerSlots];
bool g_bJoinAtExitRegistered = false;

bool IsWebAddress(const char* szUrl) {
    return strncasecmp(szUrl, "http://", 7) == 0 || strncasecmp(szUrl, "https://", 8) == 0;
}

// "%d" as the C library reads it, without its undefined overflow: leading blanks, a sign, digits
// (clamped to the int range). False when no digit follows; the position moves past what was read.
bool ReadInt(const char*& rp, int& rValue) {
    const char* p = rp;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
        ++p;
    }
    errno = 0;
    char* pEnd = nullptr;
    long nValue = std::strtol(p, &pEnd, 10);
    if (pEnd == p) {
        return false;
    }
    // Where long is wider than int, a value such as 3000000000 becomes INT_MAX instead of being
    // truncated.
    rValue = static_cast<int>(nValue < INT_MIN ? INT_MIN : (nValue > INT_MAX ? INT_MAX : nValue));
    rp = pEnd;
    return true;
}

void ChannelListWork(void*) {
    ChannelListThread();
}

} // namespace

// Returns the previous source so that the caller can put it back.
ChannelTickSource SetChannelTickSource(ChannelTickSource pSource) {
    return g_pTickSource.exchange(pSource);
}

uint32_t GetChannelTickCount() {
    ChannelTickSource pSource = g_pTickSource.load();
    return pSource != nullptr ? pSource() : plat::timeGetTime();
}

// Stamps are stored with the lowest bit set and may be one tick ahead: now 100 and stamp 101 would
// wrap to UINT32_MAX, which counts as 0. Other differences stay right across a wrap of the tick
// counter.
uint32_t ChannelTicksSince(uint32_t uNow, uint32_t uStamp) {
    const uint32_t uElapsed = uNow - uStamp;
    return uElapsed == UINT32_MAX ? 0 : uElapsed;
}

ChannelUrlFetch SetChannelUrlFetch(ChannelUrlFetch pFetch) {
    return g_pUrlFetch.exchange(pFetch);
}

int FetchChannelUrl(const char* szUrl, char* pBuffer, int nSize) {
    ChannelUrlFetch pFetch = g_pUrlFetch.load();
    return pFetch != nullptr ? pFetch(szUrl, pBuffer, nSize) : FetchUrlToBuffer(szUrl, pBuffer, nSize);
}

// Waits for the running workers with the mutex held, so a worker must not call this or
// StartChannelWorker: it would wait for its own end.
void JoinChannelListWorkers() {
    std::lock_guard<std::mutex> lock(g_workerMutex);
    for (std::thread& rWorker : g_aWorkers) {
        if (rWorker.joinable()) {
            rWorker.join();
        }
    }
}

// Waits for the slot's previous thread, so a call can block while that one still works. What
// pContext points to must outlive the new thread's use of it.
bool StartChannelWorker(int nSlot, void (*pfnWork)(void*), void* pContext) {
    if (nSlot < 0 || nSlot >= kWorkerSlots || pfnWork == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> lock(g_workerMutex);
    if (!g_bJoinAtExitRegistered) {
        // Registered after the caches and locks were made, so it runs before any of them is destroyed.
        g_bJoinAtExitRegistered = std::atexit(&JoinChannelListWorkers) == 0;
    }
    std::thread& rWorker = g_aWorkers[nSlot];
    // Assigning to a std::thread that is still joinable ends the program, so even a finished
    // thread must be joined first.
    if (rWorker.joinable()) {
        rWorker.join();
    }
    try {
        rWorker = std::thread(pfnWork, pContext);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

// The text "QELCH", then lines "1 1", "2 0" and "5 1", gives bits 1 and 5, mask 34. Without the
// header, as with a web server's error page, the result is false and *puMask keeps its value.
bool ParseChannelListText(const char* szText, uint32_t* puMask) {
    if (szText == nullptr || std::strncmp(szText, kChannelListHeader, std::strlen(kChannelListHeader)) != 0) {
        return false;
    }
    uint32_t uMask = 0;
    // Starting behind the first line feed skips the header line.
    for (const char* p = std::strchr(szText, '\n'); p != nullptr; p = std::strchr(p + 1, '\n')) {
        const char* q = p + 1;
        int nChannel = 0;
        int nState = 0;
        if (ReadInt(q, nChannel) && ReadInt(q, nState) && nChannel >= 1 && nChannel <= kMaxChannel && nState == 1) {
            uMask |= 1u << nChannel;
        }
    }
    if (puMask != nullptr) {
        *puMask = uMask;
    }
    return true;
}

void FetchChannelList() {
    const char* szBase = GetSettings().m_szUpdateURL;
    if (!IsWebAddress(szBase)) {
        return;
    }
    {
        // The test and the setting of the busy flag share one exclusive lock, so two callers
        // cannot both start a download.
        std::unique_lock<std::shared_mutex> lock(g_ChannelListLock);
        const uint32_t uNow = GetChannelTickCount();
        if (g_bChannelListBusy || (g_nChannelListRequestTime != 0 &&
                                   ChannelTicksSince(uNow, g_nChannelListRequestTime) < kChannelListRetryMs)) {
            return;
        }
        const size_t uLength = std::strlen(szBase);
        const char* szSlash = uLength > 0 && szBase[uLength - 1] == '/' ? "" : "/";
        const int nWritten =
            std::snprintf(g_szChannelListUrl, sizeof(g_szChannelListUrl), "%s%schannels.txt", szBase, szSlash);
        // An address that does not fit is given up rather than requested in cut form.
        if (nWritten < 0 || nWritten >= static_cast<int>(sizeof(g_szChannelListUrl))) {
            g_szChannelListUrl[0] = '\0';
            return;
        }
        g_bChannelListBusy = true;
        // The lowest bit keeps the stamp from being 0, which means no request yet. It also stands
        // after a failed start, so the retry delay applies there too.
        g_nChannelListRequestTime = uNow | 1;
    }
    // Called with the lock released: joining the previous worker could otherwise wait forever, as
    // that worker needs the lock for its last step.
    if (!StartChannelWorker(0, &ChannelListWork, nullptr)) {
        std::unique_lock<std::shared_mutex> lock(g_ChannelListLock);
        g_bChannelListBusy = false;
    }
}

void ChannelListThread() {
    char szUrl[kChannelListUrlSize];
    {
        std::shared_lock<std::shared_mutex> lock(g_ChannelListLock);
        // A private copy lets the download run without holding the lock.
        std::memcpy(szUrl, g_szChannelListUrl, sizeof(szUrl));
    }
    szUrl[sizeof(szUrl) - 1] = '\0';
    char szText[kChannelListBytes] = {};
    // The return value is not needed: a failed fetch leaves no header in the zeroed buffer.
    FetchChannelUrl(szUrl, szText, sizeof(szText));
    szText[sizeof(szText) - 1] = '\0';
    uint32_t uMask = 0;
    const bool bHeader = ParseChannelListText(szText, &uMask);
    std::unique_lock<std::shared_mutex> lock(g_ChannelListLock);
    // A failed download leaves the old mask and its time, so the mask stays usable until it grows
    // too old.
    if (bHeader) {
        g_nChannelMask = uMask;
        g_nChannelMaskTime = GetChannelTickCount() | 1;
    }
    g_bChannelListBusy = false;
}

// Answers from the state before the refresh it requests, so the first call returns 0 and a later
// one sees the download. On 0, *pnOut is untouched.
int GetChannelMask(int* pnOut) {
    uint32_t uMask = 0;
    uint32_t uTime = 0;
    {
        // This lock must end before FetchChannelList, which takes the same lock exclusively on
        // this thread.
        std::shared_lock<std::shared_mutex> lock(g_ChannelListLock);
        uMask = g_nChannelMask;
        uTime = g_nChannelMaskTime;
    }
    FetchChannelList();
    if (uTime == 0 || ChannelTicksSince(GetChannelTickCount(), uTime) > kChannelMaskMaxAgeMs || uMask == 0) {
        return 0;
    }
    if (pnOut != nullptr) {
        *pnOut = static_cast<int>(uMask);
    }
    return 1;
}

// Finds DAY and CHANNELS lines in any order, and the last valid one of each wins. Both are
// required; otherwise both outputs become -1. The output pointers must not be null.
bool ParseCastleText(const char* szText, int32_t* pnDay, int32_t* pnMask) {
    int nDay = -1;
    int nMask = -1;
    bool bDay = false;
    bool bMask = false;
    for (const char* p = szText; p != nullptr && *p != '\0';) {
        const char* pEnd = std::strchr(p, '\n');
        char szLine[kCastleLineSize + 1] = {};
        const size_t uLength = pEnd != nullptr ? static_cast<size_t>(pEnd - p) : std::strlen(p);
        // Only the first 128 bytes of a line are looked at; the extra zeroed byte of szLine ends
        // the text.
        std::memcpy(szLine, p, uLength < kCastleLineSize ? uLength : kCastleLineSize);
        int nValue = 0;
        const char* q = szLine;
        while (*q == ' ' || *q == '\t') {
            ++q;
        }
        if (std::strncmp(q, "DAY", 3) == 0 && (q += 3, ReadInt(q, nValue))) {
            nDay = nValue;
            bDay = true;
        } else if (std::strncmp(q, "CHANNELS", 8) == 0 && (q += 8, ReadInt(q, nValue))) {
            nMask = nValue;
            bMask = true;
        }
        p = pEnd != nullptr ? pEnd + 1 : nullptr;
    }
    const bool bOk = bDay && bMask && nDay >= 0 && nDay <= 6 && nMask >= 0;
    *pnDay = bOk ? nDay : -1;
    *pnMask = bOk ? nMask : -1;
    return bOk;
}

int IsCastleChannelOn(int nChannelIndex, int nCastleDay, int32_t nCastleMask, int nDayNumber, int nWeekDay) {
    if (nCastleDay < 0) {
        return (nDayNumber % 7 == 0 && ((nDayNumber / 7) & 2) != nChannelIndex % 2) ? 1 : 0;
    }
    // Mask 5 turns on indexes 0 and 2. The index is checked before the shift, which would be
    // undefined for a negative count.
    return (nWeekDay == nCastleDay && nChannelIndex >= 0 && nChannelIndex < 30 &&
            (nCastleMask & (1 << nChannelIndex)) != 0)
               ? 1
               : 0;
}

// The first call reads the file and later ones use the cached pair. That pair has no lock, so
// calls belong on one thread.
int IsCastleChannel(int nChannelIndex) {
    if (g_nCastleDay == -2) {
        FILE* pFile = nullptr;
        std::string strText;
        if (OpenGameFileS(&pFile, kCastleFile, "r") == 0 && pFile != nullptr) {
            char szLine[kCastleLineSize + 2];
            // Lines longer than the game's line buffer are read as several lines, as fgets would.
            while (std::fgets(szLine, kCastleLineSize, pFile) != nullptr) {
                strText += szLine;
                if (strText.back() != '\n') {
                    strText += '\n';
                }
            }
            std::fclose(pFile);
        }
        int32_t nDay = -1;
        int32_t nMask = -1;
        // A missing or empty file is not logged; only text without a usable day and mask is.
        if (!strText.empty() && !ParseCastleText(strText.c_str(), &nDay, &nMask)) {
            WriteLogLine("%s gives no castle day and channels; the weekly rule applies\r\n", kCastleFile);
        }
        // Set to -1 even without a file, so the file is not tried again on each call.
        g_nCastleDay = nDay;
        g_nCastleChannelMask = nMask;
    }
    plat::SystemTime now{};
    plat::GetLocalTime(&now);
    return IsCastleChannelOn(nChannelIndex, g_nCastleDay, g_nCastleChannelMask, GetDayNumber(), now.wDayOfWeek);
}
