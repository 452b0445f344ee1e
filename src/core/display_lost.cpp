// The lost display's last steps: the log line, the field's leave message, the launcher's worker stopped.
#include "core/display_lost.h"

#include "core/game_clock.h"
#include "core/new_app.h"
#include "core/scene_interface.h"
#include "core/window_proc_internal.h"
#include "launcher/launcher_worker.h"
#include "packs/game_file.h"
#include "platform/base/file.h"
#include "platform/win/display.h"
#include "rules/client_log.h"

#include <cstdint>

namespace {

constexpr uint32_t kLauncherStopWaitMs = 3000;

} // namespace

void InstallDisplayLostHandler() {
    plat::SetDisplayLostHandler(&OnDisplayLost);
}

void OnDisplayLost() {
    // Before the game opened its log (the launcher shows) or after it closed it, the line goes at the end
    // of the file there is: nothing a player may need to read is removed.
    if (g_nLogFile < 0) {
        g_nLogFile = OpenGameFileFd(
            kClientLogFileName, plat::kO_WRONLY | plat::kO_APPEND | plat::kO_CREAT | plat::kO_BINARY, plat::kS_IWRITE);
    }
    WriteLogLine("Display lost (%s): the program ends\r\n", plat::DescribeDisplay().c_str());
    // The server learns at once that the character leaves; the connection needs no display.
    SceneInterface* pScene = CurrentAppScene();
    if (pScene != nullptr && pScene->GetSceneId() == kSceneKindField && g_nLeaveRequestTime == 0) {
        SendLeaveGameRequest(pScene, g_nGameTime);
    }
    // A download in flight ends at its next step; the preload only reads, and ends with the process.
    RequestLauncherWorkerStop();
    WaitForLauncherWorker(kLauncherStopWaitMs);
    CloseClientLog();
}
