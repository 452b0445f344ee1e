// The start-up factory of the platform's back ends.
#include "core/startup_backends.h"

#include "platform/audio/audio_output.h"
#include "platform/gfx/d3d9.h"
#include "platform/win/display.h"
#include "platform/win/message_box.h"
#include "platform/win/message_box_sdl.h"
#include "platform/win/open_file_dialog.h"
#include "platform/win/window.h"
#include "rules/client_log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

bool IsHeadlessStartRequested() {
    const char* szValue = std::getenv("QEL_HEADLESS");
    return szValue != nullptr && std::strcmp(szValue, "1") == 0;
}

void ChooseMessageBoxBackend(bool bHeadless) {
    plat::SetMessageBoxBackend(bHeadless ? plat::CreateHeadlessMessageBox() : plat::CreateSdlMessageBox());
}

DisplayChoice ChooseDisplayBackends(bool bHeadless) {
    if (!bHeadless && !plat::SelectWindowBackend(plat::WindowBackendKind::Sdl)) {
        // Over a remote shell a window nobody sees and a program that never ends help no one: only a run
        // that asked for SDL's windowless drivers goes on without a window.
        if (!plat::IsWindowlessDriverRequested()) {
            return DisplayChoice::NoDisplay;
        }
        std::fprintf(stderr, "qel: no display, starting headless\n");
        bHeadless = true;
    }
    if (bHeadless) {
        plat::SelectWindowBackend(plat::WindowBackendKind::Headless);
        plat::SetMessageBoxBackend(plat::CreateHeadlessMessageBox());
    }
    // Headless, or when an end-to-end run names the file it picks, the open-file dialog answers with that
    // file (none: cancel) instead of running a desktop chooser.
    const char* szPicked = std::getenv("QEL_HEADLESS_OPEN_FILE");
    if (bHeadless || (szPicked != nullptr && szPicked[0] != 0)) {
        plat::SelectOpenFileDialog(plat::OpenFileDialogKind::Headless);
        plat::SetHeadlessOpenFileResult(szPicked);
    }
    // A real window draws with OpenGL; without one (or when GL cannot be had) the null device keeps
    // the game running without a picture.
    bool bOpenGL = false;
    if (!bHeadless) {
        plat::SetWindowsForOpenGL(true);
        bOpenGL = plat::SelectGfxBackend(plat::GfxBackendKind::OpenGL);
        if (!bOpenGL) {
            plat::SetWindowsForOpenGL(false);
            std::fprintf(stderr, "qel: OpenGL not available, drawing nothing\n");
        }
    }
    if (!bOpenGL) {
        plat::SelectGfxBackend(plat::GfxBackendKind::Null);
    }
    plat::SelectAudioDriver(bHeadless ? plat::AudioDriverKind::Dummy : plat::AudioDriverKind::System);
    return bHeadless ? DisplayChoice::Headless : DisplayChoice::Desktop;
}

void ReportNoDisplay() {
    const std::string strDisplay = plat::DescribeDisplay();
    std::fprintf(stderr, "qel: no display could be opened (%s); QEL_HEADLESS=1 runs without a window\n",
                 strDisplay.c_str());
    // At the end of the log there is, so the reason is found where a player looks and the last run's log
    // (a lost display's line, say) is kept.
    OpenClientLogToAppend(kClientLogFileName);
    WriteLogLine("No display could be opened (%s)\r\n", strDisplay.c_str());
    CloseClientLog();
}
