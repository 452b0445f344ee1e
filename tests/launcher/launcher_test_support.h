// The launcher tests' world: a game folder of its own, the headless back end allowed to make the
// launcher's windows, a fixed work area, English texts, and a scripted updater for the worker.
#pragma once
#include "launcher/launcher.h"
#include "launcher/launcher_state.h"
#include "launcher/launcher_worker.h"

#include "packs/game_file.h"
#include "packs/language.h"
#include "packs/settings.h"
#include "platform/base/scoped_game_folder.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_ex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace launchertest {

// Set by main from --update-expected: the picture tests write their golden pictures instead.
extern bool g_bUpdateExpected;

// What the scripted updater does on its worker thread.
struct UpdaterScript {
    std::atomic<int> nResult{0};
    std::atomic<bool> bPack{false};
    std::atomic<bool> bHoldUntilReleased{false};
    std::atomic<bool> bReleased{false};
    std::atomic<int> nRuns{0};
    std::function<void(UPD_Progress*)> fnDuring; // runs inside the update (worker thread)
};
inline UpdaterScript* g_pUpdaterScript = nullptr;

inline bool ScriptNotice(std::u16string& strOut, UPD_Progress*) {
    strOut.clear();
    return false;
}

inline int ScriptRun(UPD_Progress* pProgress, bool* pbPack) {
    UpdaterScript& rScript = *g_pUpdaterScript;
    ++rScript.nRuns;
    if (rScript.fnDuring) {
        rScript.fnDuring(pProgress);
    }
    while (rScript.bHoldUntilReleased && !rScript.bReleased && !pProgress->StopRequested()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    *pbPack = rScript.bPack;
    return rScript.nResult;
}

inline bool ScriptRetry() {
    return false;
}

inline void ScriptPreload() {}

class LauncherWorld : public testing::Test {
public:
    void SetUp() override {
        plat::ResetMessageQueue();
        plat::AllowHeadlessSurfaceWindows(true);
        const plat::RECT rcWork{0, 0, 1920, 1040};
        plat::SetHeadlessWorkArea(&rcWork);
        m_nSavedLanguage = g_nSelectedLanguage;
        g_nSelectedLanguage = 0;
        GetSettings() = ClientSettings{};
        DropPackIndex();
        g_pUpdaterScript = &m_script;
        LauncherUpdaterServices services;
        services.pfnDownloadNotice = ScriptNotice;
        services.pfnRunAutoUpdate = ScriptRun;
        services.pfnGetUpdateRetryFlag = ScriptRetry;
        services.pfnPreloadGameFiles = ScriptPreload;
        services.dwRetryWaitMs = 10;
        m_savedServices = SetLauncherUpdaterServices(services);
    }
    void TearDown() override {
        m_script.bReleased = true;
        CloseLauncherWindow();
        JoinLauncherThreads();
        SetLauncherUpdaterServices(m_savedServices);
        g_pUpdaterScript = nullptr;
        GetSettings() = ClientSettings{};
        DropPackIndex();
        g_nSelectedLanguage = m_nSavedLanguage;
        plat::SetHeadlessWorkArea(nullptr);
        plat::AllowHeadlessSurfaceWindows(false);
        plat::ResetMessageQueue();
    }
    // Dispatches what is queued; true when a quit was among it (it is taken, as a loop would).
    bool Pump() {
        bool bQuit = false;
        plat::MSG msg{};
        while (plat::PeekMessageW(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
            if (msg.message == plat::WM_QUIT) {
                bQuit = true;
                continue;
            }
            plat::TranslateMessage(&msg);
            plat::DispatchMessageW(&msg);
        }
        m_bQuit = m_bQuit || bQuit;
        return bQuit;
    }
    // Pumps until the condition holds or the time is up.
    bool PumpUntil(const std::function<bool()>& fnDone, int nTimeoutMs = 5000) {
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
        while (!fnDone()) {
            if (std::chrono::steady_clock::now() > tEnd) {
                return false;
            }
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Opens the launcher with the scripted worker and waits for its result to arrive.
    void OpenReady() {
        ASSERT_TRUE(OpenLauncherWindow());
        ASSERT_TRUE(PumpUntil([] { return GetLauncherState().bReady; })) << "the update result never arrived";
    }
    LauncherState& State() { return GetLauncherState(); }
    plat::HWND Window() { return GetLauncherState().hWindow; }
    plat::LRESULT Send(uint32_t uMsg, plat::WPARAM wParam = 0, plat::LPARAM lParam = 0) {
        return plat::SendMessageW(Window(), uMsg, wParam, lParam);
    }
    // A client point of a button's middle.
    static plat::LPARAM Centre(const plat::RECT& rc) {
        return plat::MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    void Click(plat::LPARAM lParam) {
        Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, lParam);
        Send(plat::WM_LBUTTONUP, 0, lParam);
    }

    qeltest::ScopedGameFolder m_folder;
    UpdaterScript m_script;
    LauncherUpdaterServices m_savedServices;
    int m_nSavedLanguage = 1;
    bool m_bQuit = false;
};

} // namespace launchertest
