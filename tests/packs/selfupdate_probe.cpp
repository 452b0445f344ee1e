// A small program for the self-update test: runs one update of its folder from the server and the
// key given as "-url=" and "-key=" and exits with RunAutoUpdate's result.
#include "packs/language.h"
#include "packs/settings.h"
#include "packs/updater.h"
#include "platform/base/file.h"

#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string strLine;
    for (int i = 0; i < argc; ++i) {
        strLine += (i > 0 ? " " : "") + std::string(argv[i]);
        if (std::strncmp(argv[i], "-url=", 5) == 0) {
            std::snprintf(GetSettings().m_szUpdateURL, sizeof(GetSettings().m_szUpdateURL), "%s", argv[i] + 5);
        } else if (std::strncmp(argv[i], "-key=", 5) == 0) {
            std::snprintf(GetSettings().m_szUpdatePublicKey, sizeof(GetSettings().m_szUpdatePublicKey), "%s",
                          argv[i] + 5);
        }
    }
    SetCommandLineText(strLine.c_str());
    SetProgramFilePath(plat::GetExecutablePath().c_str());
    UpdaterTimeouts timeouts;
    timeouts.dwConnectMs = 2000;
    timeouts.dwStallMs = 2000;
    SetUpdaterTimeouts(timeouts);
    return RunAutoUpdate(nullptr, nullptr);
}
