// Server address choice, the language code message and the file-cache warm-up.
#include "packs/server_address.h"

#include "core/game_socket.h"
#include "packs/language.h"
#include "packs/settings.h"
#include "packs/updater.h"
#include "platform/base/file.h"
#include "rules/data_files.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr int kDefaultPort = 8281;
constexpr int kWarmUpThreads = 8;
constexpr unsigned kWarmUpBytes = 8;

// GetServerHost copies into this one buffer when it has to drop a port, so each such call
// overwrites the host returned before it.
char g_szHostBuffer[kServerEntrySize];

// fetch_add hands every index to exactly one thread, so no file is read twice and no lock is
// needed. The counter runs past the end: with 3 paths and 8 workers it stops at 11, each worker
// leaving on its first index outside the list. A file that can't be opened is skipped, and the
// bytes read are thrown away.
void WarmUpWorker(const std::vector<std::string>& vPaths, std::atomic<size_t>& rNext, const std::atomic<bool>* pbStop) {
    while (pbStop == nullptr || !pbStop->load()) {
        size_t uIndex = rNext.fetch_add(1);
        if (uIndex >= vPaths.size()) {
            return;
        }
        int nFd = plat::OpenFd(vPaths[uIndex].c_str(), plat::kO_RDONLY | plat::kO_BINARY, 0);
        if (nFd >= 0) {
            char aBytes[kWarmUpBytes];
            plat::ReadFd(nFd, aBytes, kWarmUpBytes);
            plat::CloseFd(nFd);
        }
    }
}

// The found names are joined to "mesh\" again here, so the pattern has to search that directory.
// Matches are appended, which lets several patterns fill one list.
void AddMatches(const char* szPattern, std::vector<std::string>& vOut) {
    std::vector<plat::FindData> vFound;
    if (!plat::FindFiles(szPattern, vFound)) {
        return;
    }
    for (const plat::FindData& found : vFound) {
        if (!found.bDirectory) {
            vOut.push_back("mesh\\" + found.strName);
        }
    }
}

} // namespace

bool IsServerListEntrySet(int nGroup, int nIndex) {
    // The range tests come first: short-circuiting keeps an out-of-range group or index from ever
    // reaching the array.
    return nGroup >= 0 && nGroup < kServerGroups && nIndex >= 1 && nIndex < kServerEntriesPerGroup &&
           g_aServerList[nGroup][nIndex][0] != '\0';
}

const char* GetServerListEntry(int nGroup, int nIndex) {
    if (IsServerListEntrySet(nGroup, nIndex)) {
        return g_aServerList[nGroup][nIndex];
    }
    if (IsServerListEntrySet(0, nIndex)) {
        return g_aServerList[0][nIndex];
    }
    // The last resort goes group by group, so (0,2) is preferred to (1,1).
    for (int g = 0; g < kServerGroups; ++g) {
        for (int i = 1; i < kServerEntriesPerGroup; ++i) {
            if (IsServerListEntrySet(g, i)) {
                return g_aServerList[g][i];
            }
        }
    }
    return nullptr;
}

// The ServerIP override replaces the host only; GetServerPort still takes the port from the list
// entry.
const char* GetServerHost(int nGroup, int nIndex) {
    const ClientSettings& rSettings = GetSettings();
    if (rSettings.m_szServerIP[0] != '\0') {
        return rSettings.m_szServerIP;
    }
    const char* szEntry = GetServerListEntry(nGroup, nIndex);
    if (szEntry == nullptr) {
        return "127.0.0.1";
    }
    const char* pColon = std::strchr(szEntry, ':');
    if (pColon == nullptr) {
        return szEntry;
    }
    size_t uLength = static_cast<size_t>(pColon - szEntry);
    if (uLength > sizeof(g_szHostBuffer) - 1) {
        uLength = sizeof(g_szHostBuffer) - 1;
    }
    // The host is copied out rather than ended in place, because GetServerPort needs the colon in
    // the list entry.
    std::memcpy(g_szHostBuffer, szEntry, uLength);
    g_szHostBuffer[uLength] = '\0';
    return g_szHostBuffer;
}

int GetServerPort(int nGroup, int nIndex) {
    const char* szEntry = GetServerListEntry(nGroup, nIndex);
    const char* pColon = szEntry != nullptr ? std::strchr(szEntry, ':') : nullptr;
    if (pColon == nullptr) {
        return kDefaultPort;
    }
    // "host:9000" gives 9000; "host:70000" is out of range and "host:" parses as 0, so both give
    // the default.
    long nPort = std::strtol(pColon + 1, nullptr, 10);
    return nPort > 0 && nPort <= 65535 ? static_cast<int>(nPort) : kDefaultPort;
}

MsgLanguageCode BuildLanguageCodeMessage(int nLanguageIndex) {
    MsgLanguageCode message;
    // Zeroing the whole message first means that no byte goes out with leftover stack contents.
    std::memset(&message, 0, sizeof(message));
    message.m_header.m_wType = MSG_LanguageCode;
    message.m_header.m_wId = 0;
    // The message counts languages from 1: index 0 is sent as 1.
    message.m_nLanguage = nLanguageIndex + 1;
    return message;
}

void SendLanguageCode() {
    if (g_pMainSocket == nullptr) {
        return;
    }
    MsgLanguageCode message = BuildLanguageCodeMessage(g_nSelectedLanguage);
    // Outside the pacing of SendGameMessage: this message is sent once, when the field scene starts.
    g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&message), sizeof(message));
}

// Returns only when the workers have ended, so the calling thread waits for the whole warm-up. The
// stop flag is not looked at while the directory is being searched.
void StartMeshFileWarmup(const std::atomic<bool>* pbStop) {
    std::vector<std::string> vPaths;
    AddMatches("mesh\\*.ani", vPaths);
    AddMatches("mesh\\*.bon", vPaths);
    WarmUpFiles(vPaths, pbStop);
}

void WarmUpCachedFiles(const std::atomic<bool>* pbStop) {
    WarmUpFiles(GetHashCachePaths(), pbStop);
}

void WarmUpFiles(const std::vector<std::string>& vPaths, const std::atomic<bool>* pbStop) {
    std::atomic<size_t> next{0};
    std::thread aThreads[kWarmUpThreads];
    for (std::thread& rThread : aThreads) {
        rThread = std::thread(WarmUpWorker, std::cref(vPaths), std::ref(next), pbStop);
    }
    // The workers hold references to the path list and to the local counter, so all of them must
    // be joined before this function returns.
    for (std::thread& rThread : aThreads) {
        rThread.join();
    }
}
