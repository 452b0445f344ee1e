// ShellOpen over posix_spawn of xdg-open: the target is one argument, never parsed by a shell.
#include "platform/win/shell_open.h"

#include "platform/win/process.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <unistd.h>

namespace plat {
namespace {

std::mutex g_openerMutex;
std::string g_strOpener = "xdg-open";

// posix_spawn needs a path: the first executable match along PATH.
std::string FindOnPath(const std::string& strProgram) {
    if (strProgram.find('/') != std::string::npos) {
        return strProgram;
    }
    const char* szPath = std::getenv("PATH");
    std::string strPath = szPath != nullptr ? szPath : "/usr/local/bin:/usr/bin:/bin";
    size_t uStart = 0;
    while (uStart <= strPath.size()) {
        size_t uEnd = strPath.find(':', uStart);
        std::string strFolder = strPath.substr(uStart, uEnd == std::string::npos ? std::string::npos : uEnd - uStart);
        if (!strFolder.empty()) {
            std::string strCandidate = strFolder + "/" + strProgram;
            if (access(strCandidate.c_str(), X_OK) == 0) {
                return strCandidate;
            }
        }
        if (uEnd == std::string::npos) {
            break;
        }
        uStart = uEnd + 1;
    }
    return std::string();
}

} // namespace

int ShellOpen(const char* szTarget) {
    // A target that looks like an option would be read as one by the opener.
    if (szTarget == nullptr || szTarget[0] == '\0' || szTarget[0] == '-') {
        return -1;
    }
    std::string strOpener;
    {
        std::lock_guard<std::mutex> lock(g_openerMutex);
        strOpener = g_strOpener;
    }
    ProcessStart start;
    start.strProgram = FindOnPath(strOpener);
    start.vArgs = {szTarget};
    start.bHidden = true;
    return start.strProgram.empty() ? -1 : StartProcess(start);
}

void SetShellOpenProgram(const char* szProgram) {
    std::lock_guard<std::mutex> lock(g_openerMutex);
    g_strOpener = szProgram != nullptr && szProgram[0] != '\0' ? szProgram : "xdg-open";
}

} // namespace plat
