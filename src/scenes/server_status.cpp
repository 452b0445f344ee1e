// The server status downloads and cache, and the reading of a status text's numbers.
#include "scenes/server_status.h"

#include "rules/data_files.h"
#include "scenes/channel_list.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <strings.h>

// Keeps the last downloaded text of each server group and reads the numbers out of such a text.
// GetServerStatusText hands out the cached copy at once and then asks FetchServerStatus for a
// newer one; if a worker starts, ServerStatusThread stores its result for a later call. The texts,
// times and busy flags are touched under g_ServerStatusLock, which is not held during a download.
// Parsing uses none of this shared state.
std::shared_mutex g_ServerStatusLock;
char g_aServerStatusText[kServerStatusGroups][kServerStatusTextSize] = {};
uint32_t g_aServerStatusTime[kServerStatusGroups] = {};
bool g_aServerStatusBusy[kServerStatusGroups] = {};

namespace {

void ServerStatusWork(void* pContext) {
    ServerStatusThread(static_cast<ServerStatusRequest*>(pContext));
}

} // namespace

int ParseServerStatusText(const char* szText, int (&anOut)[kServerStatusNumbers]) {
    for (int& rNumber : anOut) {
        rNumber = -1;
    }
    if (szText == nullptr) {
        return 0;
    }
    const char* p = szText;
    int nRead = 0;
    while (nRead < kServerStatusNumbers) {
        while (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
            ++p;
        }
        errno = 0;
        char* pEnd = nullptr;
        const long nValue = std::strtol(p, &pEnd, 10);
        if (pEnd == p) {
            break;
        }
        // long can be wider than int, so the value is limited to int's range before the cast. A
        // text with 300, the separator and 450 fills the first two entries, leaves the other ten
        // at -1 and returns 2.
        anOut[nRead++] = static_cast<int>(nValue < INT_MIN ? INT_MIN : (nValue > INT_MAX ? INT_MAX : nValue));
        p = pEnd;
        // The separator is the two characters '\' 'n', not a line break.
        if (p[0] != '\\' || p[1] != 'n') {
            break;
        }
        p += 2;
    }
    return nRead;
}

void FetchServerStatus(int nGroup) {
    if (nGroup < 0 || nGroup >= kServerStatusGroups) {
        return;
    }
    const char* szAddress = g_aServerList[nGroup][0];
    if (strncasecmp(szAddress, "http://", 7) != 0 && strncasecmp(szAddress, "https://", 8) != 0) {
        return;
    }
    {
        std::unique_lock<std::shared_mutex> lock(g_ServerStatusLock);
        const uint32_t uTime = g_aServerStatusTime[nGroup];
        if (g_aServerStatusBusy[nGroup] ||
            (uTime != 0 && ChannelTicksSince(GetChannelTickCount(), uTime) < kServerStatusRetryMs)) {
            return;
        }
        // Set under the same lock as the test above, so two callers cannot both start a worker for
        // one group.
        g_aServerStatusBusy[nGroup] = true;
    }
    auto* pRequest = new (std::nothrow) ServerStatusRequest{};
    if (pRequest != nullptr) {
        pRequest->nGroup = nGroup;
        std::strncpy(pRequest->szAddress, szAddress, sizeof(pRequest->szAddress) - 1);
        // A started worker owns the request and clears the busy flag itself. If none starts, both
        // are undone here; a flag left set would block this group for good.
        if (StartChannelWorker(1 + nGroup, &ServerStatusWork, pRequest)) {
            return;
        }
        delete pRequest;
    }
    std::unique_lock<std::shared_mutex> lock(g_ServerStatusLock);
    g_aServerStatusBusy[nGroup] = false;
}

void FetchAllServerStatus() {
    for (int nGroup = 0; nGroup < kServerStatusGroups; ++nGroup) {
        FetchServerStatus(nGroup);
    }
}

void ServerStatusThread(ServerStatusRequest* pRequest) {
    if (pRequest == nullptr) {
        return;
    }
    char szText[kServerStatusTextSize] = {};
    FetchChannelUrl(pRequest->szAddress, szText, sizeof(szText));
    szText[sizeof(szText) - 1] = '\0';
    const int nGroup = pRequest->nGroup;
    delete pRequest;
    if (nGroup < 0 || nGroup >= kServerStatusGroups) {
        return;
    }
    std::unique_lock<std::shared_mutex> lock(g_ServerStatusLock);
    std::memcpy(g_aServerStatusText[nGroup], szText, sizeof(szText));
    // The | 1 keeps a tick count of 0 from reading as "never stored": 0 becomes 1, 5000 becomes
    // 5001. The time is set whatever the download left in the buffer, so an empty result also
    // waits before the next try.
    g_aServerStatusTime[nGroup] = GetChannelTickCount() | 1;
    g_aServerStatusBusy[nGroup] = false;
}

void GetServerStatusText(int nGroup, char* szOut, int nSize) {
    if (szOut == nullptr || nSize <= 0) {
        return;
    }
    szOut[0] = '\0';
    if (nGroup < 0 || nGroup >= kServerStatusGroups) {
        return;
    }
    {
        // This scope must end before FetchServerStatus, which locks the same non-recursive mutex
        // exclusively.
        std::shared_lock<std::shared_mutex> lock(g_ServerStatusLock);
        const size_t uLength = strnlen(g_aServerStatusText[nGroup], kServerStatusTextSize - 1);
        const size_t uCount = uLength < static_cast<size_t>(nSize - 1) ? uLength : static_cast<size_t>(nSize - 1);
        std::memcpy(szOut, g_aServerStatusText[nGroup], uCount);
        szOut[uCount] = '\0';
    }
    FetchServerStatus(nGroup);
}
