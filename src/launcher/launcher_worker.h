// The launcher's worker thread: the first status, the notice, the update run with its progress relay
// and one retry, the result, then the preload thread. Threads only post to the launcher window, through
// one locked window handle, so nothing reaches a window that is gone.
#pragma once
#include "packs/updater.h"
#include "platform/win/message_queue.h"

#include <cstdint>
#include <string>
#include <string_view>

// The launcher window's private messages (posted, never sent).
constexpr uint32_t WM_LAUNCHER_STATUS = plat::WM_APP + 1;   // lParam: a heap text the receiver frees
constexpr uint32_t WM_LAUNCHER_PROGRESS = plat::WM_APP + 2; // wParam: per mille 0..1000
constexpr uint32_t WM_LAUNCHER_RESULT = plat::WM_APP + 3;   // wParam: update result 0..3, lParam: 1 pack replaced
constexpr uint32_t WM_LAUNCHER_NOTICE = plat::WM_APP + 4;   // lParam: a heap text the receiver frees

// The window the threads post to; null stops every post. Set when the window exists, cleared by
// CloseLauncherWindow before it purges the queue.
void SetLauncherPostWindow(plat::HWND hWnd);
// test seam: tests look at what it holds
plat::HWND GetLauncherPostWindow();
// Posts to the window under the lock; false when there is none or the post failed.
bool PostToLauncher(uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
// A heap copy of the text posted with WM_LAUNCHER_STATUS or WM_LAUNCHER_NOTICE; freed again when the
// post fails, so nothing is lost or leaked.
void PostLauncherText(uint32_t uMsg, std::u16string_view strText);
// The text a message carries (null for none), and its release by the receiver.
const std::u16string* LauncherTextOf(plat::LPARAM lParam);
void FreeLauncherText(plat::LPARAM lParam);

// The updater's callbacks turned into window messages.
class LauncherProgress final : public UPD_Progress {
public:
    // Texts in this language (the worker's own copy, never the live setting).
    explicit LauncherProgress(int nLanguage) : m_nLanguage(nLanguage) {}
    void Status(const char16_t* szText) override;
    void FileStarted(int nIndex, int nCount, const char* szPath) override;
    void Bytes(uint64_t uDone, uint64_t uTotal) override;
    bool StopRequested() override;
    // Before a second run: its first value is posted even when it equals the first run's last.
    void ResetLastPosted() { m_nLastPosted = -1; }
    void SetLanguage(int nLanguage) { m_nLanguage = nLanguage; }
    int LastPosted() const { return m_nLastPosted; } // test seam

private:
    int m_nLastPosted = -1;
    int m_nLanguage;
};

// What the worker calls of the updater; tests put a scripted updater here.
struct LauncherUpdaterServices {
    bool (*pfnDownloadNotice)(std::u16string& strOut, UPD_Progress* pProgress) = nullptr;
    int (*pfnRunAutoUpdate)(UPD_Progress* pProgress, bool* pbPackUpdated) = nullptr;
    bool (*pfnGetUpdateRetryFlag)() = nullptr;
    void (*pfnPreloadGameFiles)() = nullptr;
    uint32_t dwRetryWaitMs = 2000;
};
LauncherUpdaterServices DefaultLauncherUpdaterServices();
// Returns the previous services.
// test seam: tests put their own in place
LauncherUpdaterServices SetLauncherUpdaterServices(const LauncherUpdaterServices& rServices);

// Starts LauncherWorker on its own thread; false when the thread cannot be made.
bool StartLauncherWorker();
// test seam: tests look at what it holds
bool IsLauncherWorkerRunning();
// The worker ends soon: the current download is cancelled, no file, retry or preload follows.
void RequestLauncherWorkerStop();
// Waits at most dwMs for the worker to end; true when it has ended (its thread is then joined).
bool WaitForLauncherWorker(uint32_t dwMs);
// At the program's end: stops the worker and the preload thread and joins them; one that has not ended
// within a second (a download between two progress steps) is let go. The same runs at exit() when the
// program ends another way.
void JoinLauncherThreads();

// The thread procedures and the preload passes; the preload ends early when the worker is told to stop.
int LauncherWorker(void* pParameter);
int LauncherPreloadThread(void* pParameter);
void PreloadGameFiles();
