// The guild emblem download workers: the shared result list and running count, the thread start (a seam
// for tests), the download itself and the wait for running workers at shut-down.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

#include "field/guild_emblem.h"
#include "packs/settings.h"
#include "platform/net/http.h"

namespace {

// Runs each emblem download on its own thread and passes the outcome to the main thread through a
// locked list. StartGuildEmblemWorker counts the worker and starts it, GuildEmblemDownloadThread
// fetches the picture, PushGuildEmblemResult appends the result and lowers the count, and
// TakeGuildEmblemResults empties the list and joins finished threads. A worker's done flag is set
// as its last step, after the push, so a join on a flagged thread barely waits. All of this state
// sits in one static object that joins the remaining workers when it is destroyed.
struct Worker {
    std::thread thread;
    std::atomic<bool> bDone{false};
};

// One for the run. Its destructor waits for the workers first, so none pushes into a list that is gone.
struct EmblemDownloads {
    // Guards vResults only; the running count is atomic, and the worker list stays with one
    // thread.
    std::mutex mutex;
    std::vector<GuildEmblemResult> vResults;
    std::atomic<int32_t> nActive{0};
    // Touched by the main thread only.
    std::list<Worker> workers;
    GuildEmblemThreadStarter pStarter = nullptr;

    // The settings a worker reads are made first, so they are gone only after the workers.
    EmblemDownloads() {
        static_cast<void>(GetSettingsMutex());
        static_cast<void>(GetSettings());
    }
    ~EmblemDownloads() { JoinAll(); }
    EmblemDownloads(const EmblemDownloads&) = delete;
    EmblemDownloads& operator=(const EmblemDownloads&) = delete;
    void JoinAll() {
        for (Worker& r : workers) {
            if (r.thread.joinable()) {
                r.thread.join();
            }
        }
        workers.clear();
    }
    // Joins only flagged workers, so it never waits for a download in progress.
    void JoinFinished() {
        for (auto it = workers.begin(); it != workers.end();) {
            if (it->bDone.load()) {
                it->thread.join();
                it = workers.erase(it);
            } else {
                ++it;
            }
        }
    }
};

EmblemDownloads& Downloads() {
    static EmblemDownloads s;
    return s;
}

bool StartOnThread(std::unique_ptr<GuildEmblemThreadParams>& rpBlock) {
    EmblemDownloads& rState = Downloads();
    rState.JoinFinished();
    Worker& rWorker = rState.workers.emplace_back();
    // This address stays valid while other workers come and go, because list elements do not move.
    std::atomic<bool>* pDone = &rWorker.bDone;
    // The thread gets a raw pointer so that rpBlock still owns the block if the start throws;
    // ownership passes only after success.
    GuildEmblemThreadParams* pRaw = rpBlock.get();
    try {
        rWorker.thread = std::thread([pRaw, pDone] {
            GuildEmblemDownloadThread(std::unique_ptr<GuildEmblemThreadParams>(pRaw));
            pDone->store(true);
        });
    } catch (const std::system_error&) {
        // Removes the entry added above, which never got a thread.
        rState.workers.pop_back();
        return false;
    }
    // The worker owns the block now.
    static_cast<void>(rpBlock.release());
    return true;
}

} // namespace

GuildEmblemThreadStarter SetGuildEmblemThreadStarter(GuildEmblemThreadStarter pStarter) {
    GuildEmblemThreadStarter pOld = Downloads().pStarter;
    Downloads().pStarter = pStarter;
    return pOld;
}

bool StartGuildEmblemWorker(std::unique_ptr<GuildEmblemThreadParams>& rpBlock) {
    EmblemDownloads& rState = Downloads();
    // Raised before the start, since a quick or inline worker may push its result and lower the
    // count before the starter returns.
    rState.nActive.fetch_add(1);
    const bool bStarted = rState.pStarter != nullptr ? rState.pStarter(rpBlock) : StartOnThread(rpBlock);
    if (!bStarted) {
        // A worker that never ran pushes no result, so its place is given back here.
        rState.nActive.fetch_sub(1);
    }
    return bStarted;
}

int32_t GetActiveGuildEmblemDownloads() {
    return Downloads().nActive.load();
}

void PushGuildEmblemResult(const GuildEmblemResult& rResult) {
    EmblemDownloads& rState = Downloads();
    {
        std::lock_guard<std::mutex> lock(rState.mutex);
        rState.vResults.push_back(rResult);
    }
    // Lowered after the append, so once the count reads 0 all results are already in the list.
    rState.nActive.fetch_sub(1);
}

std::vector<GuildEmblemResult> TakeGuildEmblemResults() {
    EmblemDownloads& rState = Downloads();
    std::vector<GuildEmblemResult> vTaken;
    {
        std::lock_guard<std::mutex> lock(rState.mutex);
        vTaken.swap(rState.vResults);
    }
    // A worker that has pushed but not yet set its flag is left for a later call.
    rState.JoinFinished();
    return vTaken;
}

void ClearGuildEmblemResults() {
    static_cast<void>(TakeGuildEmblemResults());
}

// Blocks until the threads end; their results stay in the list for the next
// TakeGuildEmblemResults.
void WaitForGuildEmblemDownloads() {
    Downloads().JoinAll();
}

void GuildEmblemDownloadThread(std::unique_ptr<GuildEmblemThreadParams> pBlock) {
    auto pResult = std::make_unique<GuildEmblemResult>();
    if (pBlock == nullptr) {
        // This result keeps slot -1, which ApplyGuildEmblemResults skips.
        PushGuildEmblemResult(*pResult);
        return;
    }
    pResult->m_nSlot = pBlock->m_nSlot;
    pResult->m_nKey = pBlock->m_nKey;
    pBlock->m_szFileName[kEmblemFileNameSize - 1] = '\0';
    char szGuildMarkUrl[sizeof(ClientSettings::m_szGuildMarkURL)] = {};
    char szUpdateUrl[sizeof(ClientSettings::m_szUpdateURL)] = {};
    {
        // The settings are copied so that the lock is released before the slow download. One byte
        // less than the size is copied, and the zeroed buffers keep their terminator.
        std::lock_guard<std::mutex> lock(GetSettingsMutex());
        const ClientSettings& rSettings = GetSettings();
        std::memcpy(szGuildMarkUrl, rSettings.m_szGuildMarkURL, sizeof(szGuildMarkUrl) - 1);
        std::memcpy(szUpdateUrl, rSettings.m_szUpdateURL, sizeof(szUpdateUrl) - 1);
    }
    char szUrl[kGuildEmblemUrlBytes];
    if (!BuildGuildEmblemUrl(szUrl, sizeof(szUrl), szGuildMarkUrl, szUpdateUrl, pBlock->m_szFileName)) {
        PushGuildEmblemResult(*pResult);
        return;
    }
    plat::HttpRequest request;
    request.szUrl = szUrl;
    request.szUserAgent = "QEL";
    request.dwConnectTimeoutMs = kGuildEmblemConnectTimeoutMs;
    request.dwReceiveTimeoutMs = kGuildEmblemReceiveTimeoutMs;
    request.dwTotalTimeoutMs = kGuildEmblemTotalTimeoutMs;
    request.uMaxBytes = kGuildEmblemReadBytes;
    const plat::HttpResponse response = plat::HttpGet(request);
    // Caps the copy at 632 bytes, well within the 1024-byte result buffer. A body of 629 bytes
    // leaves m_bOk at 0, and the result is still pushed.
    const size_t uReceived = std::min<size_t>(response.vBody.size(), kGuildEmblemReadBytes);
    if (uReceived >= kGuildEmblemMinBytes) {
        pResult->m_bOk = 1;
        std::memcpy(pResult->m_abyBytes, response.vBody.data(), uReceived);
    }
    PushGuildEmblemResult(*pResult);
}
