// The lost display's last steps: the log line, the field's leave message, the launcher's threads stopped.
#include "core/display_lost.h"

#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/new_app.h"
#include "core/scene_interface.h"
#include "core/window_proc_internal.h"
#include "launcher/launcher_worker.h"
#include "platform/base/clock.h"
#include "platform/win/display.h"
#include "rules/client_log.h"

#include <chrono>
#include <cstdint>

namespace {

// The leave message goes out on a non-blocking socket; this long it may wait for room to be sent.
constexpr std::chrono::milliseconds kLeaveFlushTime{500};
constexpr uint32_t kLeaveFlushStepMs = 10;

// One short bounded flush, so the end of the process does not drop what is still queued. Timed on the
// steady clock: the game's own clocks may be scripted or stopped.
void FlushLeaveMessage(GameSocket& rSocket) {
    const auto tBy = std::chrono::steady_clock::now() + kLeaveFlushTime;
    while (rSocket.GetQueueLength() > 0 && std::chrono::steady_clock::now() < tBy) {
        plat::Sleep(kLeaveFlushStepMs);
        rSocket.FlushSendQueue();
    }
}

} // namespace

void InstallDisplayLostHandler() {
    plat::SetDisplayLostHandler(&OnDisplayLost);
}

void OnDisplayLost(bool bOnMainThread) {
    // Before the game opened its log (the launcher shows) or after it closed it, the line goes at the end
    // of the file there is: nothing a player may need to read is removed.
    OpenClientLogToAppend(kClientLogFileName);
    WriteLogLine("Display lost (%s): the program ends\r\n", plat::DescribeDisplay().c_str());
    // The game's state belongs to the main thread, which may be anywhere in a frame meanwhile.
    if (!bOnMainThread) {
        return;
    }
    // The server learns at once that the character leaves; the connection needs no display.
    SceneInterface* pScene = CurrentAppScene();
    if (pScene != nullptr && pScene->GetSceneId() == kSceneKindField && g_nLeaveRequestTime == 0) {
        SendLeaveGameRequest(pScene, g_nGameTime);
        if (g_pMainSocket != nullptr) {
            FlushLeaveMessage(*g_pMainSocket);
        }
    }
    // A download in flight ends at its next step, the preload after the files in hand; what cannot end
    // at once is let go.
    JoinLauncherThreads();
    CloseClientLog();
}
