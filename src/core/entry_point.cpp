// WinMain: "-pack" runs first and alone; otherwise the start-up sequence of the game.
#include "core/entry_point.h"

#include "packs/crash_reporter.h"
#include "packs/language.h"
#include "packs/pack_builder.h"
#include "platform/base/file.h"
#include "rules/client_log.h"

#include <cstring>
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

int WinMain(void* hInstance, void* hPrevInstance, const char* szCmdLine, int nShowCmd) {
    // Crash reports from the very start ("-crashtest" faults here on purpose).
    InstallCrashHandler();
    InstallCrashHandler();
    // The language comes next: every later file access and text lookup uses it.
    SelectLanguage();
    // Building packs needs nothing else of the program, and opens neither the log nor a window.
    if (std::strstr(GetCommandLineText(), "-pack") != nullptr) {
        return BuildLanguagePacks();
    }
    // Thin start until the application object exists: it deletes the previous log and opens a
    // new one at construction, and closes it when it is deleted.
    OpenClientLog("clientlogs.log");
    CloseClientLog();
    return 0;
}

int RunClientProcess(int argc, char** argv) {
    SetCommandLineText(JoinArguments(0, argc, argv).c_str());
    SetProgramFilePath(plat::GetExecutablePath().c_str());
    std::string strArguments = JoinArguments(1, argc, argv);
    return WinMain(nullptr, nullptr, strArguments.c_str(), 1);
}
