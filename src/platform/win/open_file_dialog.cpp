// The open-file dialog's back ends: a desktop chooser started as a process, or a test's answer.
#include "platform/win/open_file_dialog.h"

#include <cstdlib>
#include <mutex>
#include <unistd.h>

#include "platform/win/process.h"

namespace plat {

namespace {

// Answers an open-file request either with a stored string or by running a chooser program and
// taking its output as the path. GetOpenFileName copies the back-end choice and the stored answer
// under one mutex, then works on the copies. On the desktop path the argument vector is built per
// chooser, the child's output is read to its end, the child is waited for, and a single line is
// accepted as the result. The output string is written only on success.
std::mutex g_mutex;
OpenFileDialogKind g_eKind = OpenFileDialogKind::Desktop;
std::string g_strHeadlessResult;

constexpr size_t kMostPathBytes = 4096;

// The chooser's full path on the search path, or empty.
std::string FindOnPath(const char* szName) {
    // With PATH "/a:/b" the turns start at 0 and 3; the last one sets uStart to 6, past the size
    // of 5, which ends the loop. Empty entries are skipped, so the current folder is not searched
    // through them.
    const char* szPath = std::getenv("PATH");
    std::string strAll = szPath != nullptr ? szPath : "/usr/bin:/bin";
    size_t uStart = 0;
    while (uStart <= strAll.size()) {
        size_t uEnd = strAll.find(':', uStart);
        if (uEnd == std::string::npos) {
            uEnd = strAll.size();
        }
        std::string strDir = strAll.substr(uStart, uEnd - uStart);
        if (!strDir.empty()) {
            std::string strFull = strDir + "/" + szName;
            if (access(strFull.c_str(), X_OK) == 0) {
                return strFull;
            }
        }
        uStart = uEnd + 1;
    }
    return {};
}

// Gives "*.png *.jpg" for two patterns, the blank going only between them.
std::string JoinPatterns(const OpenFileRequest& r) {
    std::string str;
    for (const std::string& s : r.vPatterns) {
        str += (str.empty() ? "" : " ") + s;
    }
    return str;
}

bool RunDesktopChooser(const OpenFileRequest& rRequest, std::string& strPath) {
    for (const char* szChooser : {"zenity", "kdialog"}) {
        const std::string strProgram = FindOnPath(szChooser);
        // A chooser that is not installed or does not start leads to the next one. Once one has
        // started, its result is final, so a cancelled dialog does not open a second one.
        if (strProgram.empty()) {
            continue;
        }
        ProcessStart start;
        start.strProgram = strProgram;
        start.vArgs = BuildChooserArguments(szChooser, rRequest);
        int nPipe = -1;
        start.pnOutputPipe = &nPipe;
        const int nPid = StartProcess(start);
        if (nPid < 0) {
            continue;
        }
        // Read before waiting: a child that fills the pipe blocks until someone reads, and waiting
        // first could then hang both sides.
        std::string strOut = ReadAllFrom(nPipe, kMostPathBytes);
        close(nPipe);
        int nExit = -1;
        if (!WaitProcess(nPid, UINT32_MAX, &nExit) || nExit != 0) {
            return false;
        }
        while (!strOut.empty() && (strOut.back() == '\n' || strOut.back() == '\r')) {
            strOut.pop_back();
        }
        // One path, nothing else: a chooser that printed several lines is not trusted.
        if (strOut.empty() || strOut.find('\n') != std::string::npos) {
            return false;
        }
        strPath = strOut;
        return true;
    }
    return false;
}

} // namespace

void SelectOpenFileDialog(OpenFileDialogKind eKind) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_eKind = eKind;
}

void SetHeadlessOpenFileResult(const char* szNativePath) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_strHeadlessResult = szNativePath != nullptr ? szNativePath : "";
}

std::vector<std::string> BuildChooserArguments(const std::string& strChooser, const OpenFileRequest& r) {
    std::string strStart = r.strStartFolder;
    // The closing slash marks the value as a folder to open, not as a file name to preselect.
    if (!strStart.empty() && strStart.back() != '/') {
        strStart += '/';
    }
    if (strChooser == "zenity") {
        std::vector<std::string> v = {"--file-selection", "--title=" + r.strTitle};
        if (!strStart.empty()) {
            v.push_back("--filename=" + strStart);
        }
        v.push_back("--file-filter=" + r.strFilterName + " | " + JoinPatterns(r));
        return v;
    }
    if (strChooser == "kdialog") {
        return {"--title", r.strTitle, "--getopenfilename", strStart.empty() ? "." : strStart,
                r.strFilterName + " (" + JoinPatterns(r) + ")"};
    }
    return {};
}

bool GetOpenFileName(const OpenFileRequest& rRequest, std::string& strPath) {
    OpenFileDialogKind eKind;
    std::string strHeadless;
    {
        // The lock ends before the chooser runs, so the setters do not block for as long as a
        // dialog stays open.
        std::lock_guard<std::mutex> lock(g_mutex);
        eKind = g_eKind;
        strHeadless = g_strHeadlessResult;
    }
    if (eKind == OpenFileDialogKind::Headless) {
        if (strHeadless.empty()) {
            return false;
        }
        strPath = strHeadless;
        return true;
    }
    return RunDesktopChooser(rRequest, strPath);
}

} // namespace plat
