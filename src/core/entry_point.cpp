// WinMain: "-pack" runs first and alone; otherwise the start-up sequence of the game: one instance per
// game folder, the launcher or the updater window, then the application object and its main loop.
#include "core/entry_point.h"

#include "core/display_lost.h"
#include "core/new_app.h"
#include "core/scripted_input_probe.h"
#include "core/startup_backends.h"
#include "launcher/launcher.h"
#include "packs/crash_reporter.h"
#include "packs/language.h"
#include "packs/pack_builder.h"
#include "packs/settings.h"
#include "packs/updater.h"
#include "platform/base/file.h"
#include "platform/input/scripted_input.h"
#include "platform/win/close_signal.h"
#include "platform/win/display.h"
#include "platform/win/instance_lock.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"
#include "rules/client_log.h"
#include "rules/data_files.h"
#include "rules/small_rules.h"
#include "scenes/channel_list.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// Joins arguments as a Windows command line: blanks between them, quotes around any that hold
// a blank.
std::string JoinArguments(int nFirst, int argc, char** argv) {
    std::string strLine;
    for (int i = nFirst; i < argc; ++i) {
        if (i > nFirst) {
            strLine += ' ';
        }
        bool bQuote = std::strpbrk(argv[i], " \t") != nullptr || argv[i][0] == '\0';
        if (bQuote) {
            strLine += '"';
        }
        strLine += argv[i];
        if (bQuote) {
            strLine += '"';
        }
    }
    return strLine;
}

} // namespace

StartupOptions ParseStartupOptions(const char* szArguments) {
    const char* szLine = szArguments != nullptr ? szArguments : "";
    StartupOptions options;
    options.bBuildPacks = std::strstr(szLine, "-pack") != nullptr;
    options.bNoLauncher = std::strstr(szLine, "-nolauncher") != nullptr;
    options.bNoUpdate = std::strstr(szLine, "-noupdate") != nullptr;
    options.nFullscreen = std::strcmp(szLine, "/w") == 0 ? 0 : 1;
    return options;
}

int WinMain(void* hInstance, void* hPrevInstance, const char* szCmdLine, int nShowCmd) {
    (void)hPrevInstance;
    (void)nShowCmd;
    // Every relative path below (the crash report, the language pack, the update files, the log) is the
    // game folder's, whatever folder the program was started from.
    SetDirectoryToExecutable();
    const bool bHeadlessAsked = IsHeadlessStartRequested();
    ChooseMessageBoxBackend(bHeadlessAsked);
    // Crash reports from the very start ("-crashtest" faults here on purpose).
    InstallCrashHandler();
    // The language comes next: every later file access and text lookup uses it.
    SelectLanguage();
    const StartupOptions options = ParseStartupOptions(szCmdLine);
    // Building packs needs nothing else of the program, and opens neither the log nor a window.
    if (options.bBuildPacks) {
        return BuildLanguagePacks();
    }
    if (!CheckSystemFiles()) {
        plat::MessageBoxA(nullptr, "Need System File", "QEL", plat::kMB_OK);
        return 0;
    }
    // One client per game folder. A client the updater restarted waits for the one that restarted it.
    plat::InstanceLock instanceLock;
    if (!instanceLock.Acquire(kInstanceLockFile, options.bNoUpdate ? kRestartLockWaitMs : 0)) {
        return 0;
    }
    if (ChooseDisplayBackends(bHeadlessAsked) == DisplayChoice::NoDisplay) {
        ReportNoDisplay();
        return plat::kNoDisplayExitCode;
    }
    InstallDisplayLostHandler();
    // A close request during start-up closes the launcher window while it shows and is otherwise kept
    // for the game window, so it never kills the program mid-way.
    plat::InstallCloseSignal(nullptr);
    // The launcher's threads end before the program does, whichever way it ends.
    LauncherThreadsScope launcherThreads;
    if (options.bNoLauncher ? RunUpdaterWindow() : RunLauncher() == 0) {
        plat::RemoveCloseSignal();
        return 0;
    }
    auto pApp = std::make_unique<NewApp>();
    if (GetSettings().m_nHiDPI != 0) {
        // Windows of this platform follow the display's scale themselves.
        WriteLogLine("HiDPI: game window DPI aware (thread)\r\n");
    }
    if (pApp->Create(hInstance, options.nFullscreen) == 0) {
        plat::RemoveCloseSignal();
        return 0;
    }
    plat::SetCloseSignalWindow(pApp->GetWindowHandle());
    // End-to-end runs drive the window from a step file (QEL_SCRIPTED_INPUT); a bad file only loses the steps.
    std::string strScriptReport;
    InstallScriptedInputProbe();
    plat::StartScriptedInputFromEnvironment(pApp->GetWindowHandle(), &strScriptReport);
    if (!strScriptReport.empty()) {
        WriteLogLine("%s\r\n", strScriptReport.c_str());
    }
    EmptyHook();
    const int nExitCode = pApp->Run();
    plat::StopScriptedInput();
    RemoveScriptedInputProbe();
    // No channel-list or server-status download may outlive the program's state (each is bounded by its
    // time-outs).
    JoinChannelListWorkers();
    plat::RemoveCloseSignal();
    pApp.reset();
    plat::ShutdownWindowBackend();
    return nExitCode;
}

int RunClientProcess(int argc, char** argv) {
    // The arguments are kept as they came: a program path holding a quote cannot shift them.
    std::string strArguments = JoinArguments(1, argc, argv);
    SetCommandLineText(JoinArguments(0, argc, argv).c_str(), strArguments.c_str());
    SetProgramFilePath(plat::GetExecutablePath().c_str());
    return WinMain(nullptr, nullptr, strArguments.c_str(), 1);
}
