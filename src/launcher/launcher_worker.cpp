// The worker, its progress relay and the preload thread. The threads own no launcher state: they post
// messages through one locked handle and keep their own copy of the settings they read.
#include "launcher/launcher_worker.h"
#include "launcher/launcher.h"

#include "launcher/launcher_texts.h"
#include "packs/server_address.h"
#include "platform/win/message_queue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

std::mutex g_postMutex;
plat::HWND g_hPostWindow = nullptr;

std::atomic<bool> g_bStop{false};

// How long the program's end waits for its threads, once told to stop: a pause or a warm-up ends at once,
// a download at its next progress step (about once a second). A thread still running then is let go.
constexpr uint32_t kExitWaitMs = 1000;

struct LauncherThreads {
    std::mutex mutex;
    std::condition_variable cv;
    std::thread worker;
    std::thread preload;
    bool bWorkerEnded = true;
    // Preload threads not yet at their end: an earlier one may still be ending beside a new one.
    int nPreloadsRunning = 0;
    LauncherUpdaterServices services = DefaultLauncherUpdaterServices();
};

// Never destroyed: a thread let go at the program's end may still lock it while the statics go.
LauncherThreads& Threads() {
    static LauncherThreads* s_pThreads = new LauncherThreads();
    return *s_pThreads;
}

// The one stop of both roads (a request, the program's end). Under the lock, so a thread between its look
// at the flag and its wait cannot miss the wake-up.
void StopLauncherThreads() {
    LauncherThreads& rThreads = Threads();
    std::lock_guard<std::mutex> lock(rThreads.mutex);
    g_bStop = true;
    rThreads.cv.notify_all();
}

// An ended thread is joined; one still running (or the caller itself, exiting from it) is let go.
void EndThread(std::thread& rThread, bool bEnded) {
    if (!rThread.joinable()) {
        return;
    }
    if (bEnded && rThread.get_id() != std::this_thread::get_id()) {
        rThread.join();
    } else {
        rThread.detach();
    }
}

// Stops both threads and waits at most dwMs for them to end.
void EndLauncherThreads(uint32_t dwMs) {
    StopLauncherThreads();
    LauncherThreads& rThreads = Threads();
    std::thread worker;
    std::thread preload;
    bool bWorkerEnded = false;
    bool bPreloadEnded = false;
    {
        std::unique_lock<std::mutex> lock(rThreads.mutex);
        const bool bSelf = (rThreads.worker.joinable() && rThreads.worker.get_id() == std::this_thread::get_id()) ||
                           (rThreads.preload.joinable() && rThreads.preload.get_id() == std::this_thread::get_id());
        if (!bSelf) {
            rThreads.cv.wait_for(lock, std::chrono::milliseconds(dwMs),
                                 [&] { return rThreads.bWorkerEnded && rThreads.nPreloadsRunning == 0; });
        }
        // Once the worker has ended no preload thread can start after this one is taken.
        worker = std::move(rThreads.worker);
        preload = std::move(rThreads.preload);
        bWorkerEnded = rThreads.bWorkerEnded;
        bPreloadEnded = rThreads.nPreloadsRunning == 0;
    }
    EndThread(worker, bWorkerEnded);
    EndThread(preload, bPreloadEnded);
}

// Reached when the program exits without its launcher scope ending (exit() from a library, say): a
// joinable thread would end it in std::terminate, and a join here would wait while statics go.
void EndLauncherThreadsAtExit() {
    EndLauncherThreads(kExitWaitMs);
}

void WatchProgramExit() {
    static const int s_nRegistered = std::atexit(EndLauncherThreadsAtExit);
    (void)s_nRegistered;
}

void RealPreload() {
    PreloadGameFiles();
}

bool RealDownloadNotice(std::u16string& strOut, UPD_Progress* pProgress) {
    return DownloadNotice(strOut, pProgress);
}

// Waits out the pause before the retry, or less when the worker is told to stop.
void PauseUnlessStopped(uint32_t dwMs) {
    LauncherThreads& rThreads = Threads();
    std::unique_lock<std::mutex> lock(rThreads.mutex);
    rThreads.cv.wait_for(lock, std::chrono::milliseconds(dwMs), [] { return g_bStop.load(); });
}

void StartPreloadThread() {
    LauncherThreads& rThreads = Threads();
    std::thread previous;
    {
        std::lock_guard<std::mutex> lock(rThreads.mutex);
        if (g_bStop) {
            return;
        }
        previous = std::move(rThreads.preload);
        try {
            rThreads.preload = std::thread(LauncherPreloadThread, nullptr);
            ++rThreads.nPreloadsRunning;
        } catch (const std::system_error&) {
            // Not retried: the game reads its files itself.
        }
    }
    if (previous.joinable()) {
        previous.join();
    }
}

} // namespace

void SetLauncherPostWindow(plat::HWND hWnd) {
    std::lock_guard<std::mutex> lock(g_postMutex);
    g_hPostWindow = hWnd;
}

plat::HWND GetLauncherPostWindow() {
    std::lock_guard<std::mutex> lock(g_postMutex);
    return g_hPostWindow;
}

bool PostToLauncher(uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam) {
    std::lock_guard<std::mutex> lock(g_postMutex);
    return g_hPostWindow != nullptr && plat::PostMessage(g_hPostWindow, uMsg, wParam, lParam);
}

void PostLauncherText(uint32_t uMsg, std::u16string_view strText) {
    auto* pText = new std::u16string(strText);
    if (!PostToLauncher(uMsg, 0, reinterpret_cast<plat::LPARAM>(pText))) {
        delete pText;
    }
}

const std::u16string* LauncherTextOf(plat::LPARAM lParam) {
    return reinterpret_cast<const std::u16string*>(lParam);
}

void FreeLauncherText(plat::LPARAM lParam) {
    delete reinterpret_cast<std::u16string*>(lParam);
}

void LauncherProgress::Status(const char16_t* szText) {
    PostLauncherText(WM_LAUNCHER_STATUS, szText != nullptr ? szText : u"");
}

void LauncherProgress::FileStarted(int nIndex, int nCount, const char* szPath) {
    PostLauncherText(WM_LAUNCHER_STATUS,
                     FormatLauncherText(GetLauncherTextIn(m_nLanguage, kLT_Downloading), {nIndex + 1, nCount, szPath}));
}

void LauncherProgress::Bytes(uint64_t uDone, uint64_t uTotal) {
    uint64_t uPerMille = 1000;
    if (uTotal != 0 && uDone < uTotal) {
        uPerMille = uDone <= UINT64_MAX / 1000 ? uDone * 1000 / uTotal : uDone / (uTotal / 1000);
    }
    const int nPerMille = static_cast<int>(uPerMille > 1000 ? 1000 : uPerMille);
    if (nPerMille != m_nLastPosted && PostToLauncher(WM_LAUNCHER_PROGRESS, static_cast<plat::WPARAM>(nPerMille), 0)) {
        m_nLastPosted = nPerMille;
    }
}

bool LauncherProgress::StopRequested() {
    return g_bStop;
}

LauncherUpdaterServices DefaultLauncherUpdaterServices() {
    LauncherUpdaterServices services;
    services.pfnDownloadNotice = RealDownloadNotice;
    services.pfnRunAutoUpdate = RunAutoUpdate;
    services.pfnGetUpdateRetryFlag = GetUpdateRetryFlag;
    services.pfnPreloadGameFiles = RealPreload;
    services.dwRetryWaitMs = GetUpdaterTimeouts().dwRetryWaitMs;
    return services;
}

LauncherUpdaterServices SetLauncherUpdaterServices(const LauncherUpdaterServices& rServices) {
    LauncherThreads& rThreads = Threads();
    std::lock_guard<std::mutex> lock(rThreads.mutex);
    LauncherUpdaterServices previous = rThreads.services;
    rThreads.services = rServices;
    return previous;
}

bool StartLauncherWorker() {
    WatchProgramExit();
    LauncherThreads& rThreads = Threads();
    std::thread previous;
    {
        std::lock_guard<std::mutex> lock(rThreads.mutex);
        if (!rThreads.bWorkerEnded) {
            return false;
        }
        previous = std::move(rThreads.worker);
    }
    if (previous.joinable()) {
        previous.join();
    }
    std::lock_guard<std::mutex> lock(rThreads.mutex);
    g_bStop = false;
    rThreads.bWorkerEnded = false;
    try {
        rThreads.worker = std::thread(LauncherWorker, nullptr);
    } catch (const std::system_error&) {
        rThreads.bWorkerEnded = true;
        return false;
    }
    return true;
}

bool IsLauncherWorkerRunning() {
    LauncherThreads& rThreads = Threads();
    std::lock_guard<std::mutex> lock(rThreads.mutex);
    return !rThreads.bWorkerEnded;
}

void RequestLauncherWorkerStop() {
    StopLauncherThreads();
}

bool WaitForLauncherWorker(uint32_t dwMs) {
    LauncherThreads& rThreads = Threads();
    std::thread ended;
    {
        std::unique_lock<std::mutex> lock(rThreads.mutex);
        if (!rThreads.cv.wait_for(lock, std::chrono::milliseconds(dwMs), [&] { return rThreads.bWorkerEnded; })) {
            return false;
        }
        ended = std::move(rThreads.worker);
    }
    if (ended.joinable()) {
        ended.join();
    }
    return true;
}

void JoinLauncherThreads() {
    EndLauncherThreads(kExitWaitMs);
}

LauncherThreadsScope::~LauncherThreadsScope() {
    JoinLauncherThreads();
}

int LauncherWorker(void*) {
    LauncherThreads& rThreads = Threads();
    LauncherUpdaterServices services;
    {
        std::lock_guard<std::mutex> lock(rThreads.mutex);
        services = rThreads.services;
    }
    // The thread's own COM apartment has no counterpart here.
    int nLanguage = CopyUpdaterSettings().nLanguage;
    PostLauncherText(WM_LAUNCHER_STATUS, GetLauncherTextIn(nLanguage, kLT_Checking));
    LauncherProgress progress(nLanguage);
    std::u16string strNotice;
    if (services.pfnDownloadNotice != nullptr && services.pfnDownloadNotice(strNotice, &progress)) {
        PostLauncherText(WM_LAUNCHER_NOTICE, strNotice);
    }
    bool bPack = false;
    int nResult = services.pfnRunAutoUpdate != nullptr ? services.pfnRunAutoUpdate(&progress, &bPack) : 0;
    if (nResult == kUpdateFailed && !g_bStop && services.pfnGetUpdateRetryFlag != nullptr &&
        services.pfnGetUpdateRetryFlag()) {
        nLanguage = CopyUpdaterSettings().nLanguage;
        PostLauncherText(WM_LAUNCHER_STATUS, GetLauncherTextIn(nLanguage, kLT_Retrying));
        PauseUnlessStopped(services.dwRetryWaitMs);
        if (!g_bStop) {
            progress.ResetLastPosted();
            progress.SetLanguage(nLanguage);
            bool bSecondPack = false;
            nResult = services.pfnRunAutoUpdate(&progress, &bSecondPack);
            bPack = bPack || bSecondPack;
        }
    }
    if (!g_bStop) {
        PostToLauncher(WM_LAUNCHER_RESULT, static_cast<plat::WPARAM>(nResult), bPack ? 1 : 0);
    }
    // A program that is replacing itself ends soon; one that is closing reads nothing more.
    if (nResult != kUpdateMustExit && services.pfnPreloadGameFiles != nullptr) {
        StartPreloadThread();
    }
    std::lock_guard<std::mutex> lock(rThreads.mutex);
    rThreads.bWorkerEnded = true;
    rThreads.cv.notify_all();
    return 0;
}

int LauncherPreloadThread(void*) {
    void (*pfnPreload)() = nullptr;
    {
        LauncherThreads& rThreads = Threads();
        std::lock_guard<std::mutex> lock(rThreads.mutex);
        pfnPreload = rThreads.services.pfnPreloadGameFiles;
    }
    if (pfnPreload != nullptr) {
        pfnPreload();
    }
    LauncherThreads& rThreads = Threads();
    std::lock_guard<std::mutex> lock(rThreads.mutex);
    --rThreads.nPreloadsRunning;
    rThreads.cv.notify_all();
    return 0;
}

void PreloadGameFiles() {
    // Only a read-ahead: a stop ends it after the files in hand.
    StartMeshFileWarmup(&g_bStop);
    if (!g_bStop) {
        WarmUpCachedFiles(&g_bStop);
    }
}
