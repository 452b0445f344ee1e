// The end-to-end helpers: folders, the sample data, and processes over posix_spawn.
#include "e2e/client_process.h"

#include "sampledata/sample_data.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Gives the end-to-end tests a temporary game folder, a client process running in it and ways to
// read what that process wrote. A folder is created and filled first, then a ClientProcess is
// spawned with its output going to two files, and the tests poll those files or wait for the exit.
// The process id and the ended flag are shared by all the process methods: once the exit status
// has been collected, it is kept and the id is not used again. Both classes clean up in their
// destructors.
extern char** environ;

namespace e2e {

TempFolder::TempFolder() {
    const char* szTmp = std::getenv("TMPDIR");
    std::string strTemplate = std::string(szTmp != nullptr && *szTmp != '\0' ? szTmp : "/tmp") + "/qele2e_XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy. If
    // it fails, the path stays empty and the destructor removes nothing.
    std::vector<char> vName(strTemplate.begin(), strTemplate.end());
    vName.push_back('\0');
    if (mkdtemp(vName.data()) != nullptr) {
        m_strPath = vName.data();
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // QEL_E2E_KEEP_FOLDERS=1 keeps every run's game folder, logs and screenshots to look at; "failed" keeps
    // those of the runs that failed.
    const char* szKeep = std::getenv("QEL_E2E_KEEP_FOLDERS");
    const bool bKeep =
        szKeep != nullptr && (std::string(szKeep) == "1" || (m_bFailed && std::string(szKeep) == "failed"));
    if (!m_strPath.empty() && !bKeep) {
        // The overload with an error code reports a failed removal there instead of throwing a
        // filesystem error out of a destructor.
        std::filesystem::remove_all(m_strPath, ec);
    }
}

bool PrepareGameFolder(const std::string& strFolder) {
    if (!sampledata::WriteSampleData(strFolder)) {
        return false;
    }
    std::error_code ec;
    // Overwriting allows the same folder to be prepared more than once.
    std::filesystem::copy_file(std::string(QEL_BINARY_DIR) + "/qel", strFolder + "/qel",
                               std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

ClientProcess::ClientProcess(const std::string& strProgram, const std::vector<std::string>& vArgs,
                             const std::string& strWorkingFolder, const std::map<std::string, std::string>& mapEnv,
                             const std::string& strOutputFolder, const std::string& strName)
    : m_strStdout(strOutputFolder + "/" + strName + ".out"), m_strStderr(strOutputFolder + "/" + strName + ".err") {
    std::map<std::string, std::string> mapAll;
    for (char** p = environ; *p != nullptr; ++p) {
        const char* szEqual = std::strchr(*p, '=');
        // Entries without an equals sign are left out of the child's environment.
        if (szEqual != nullptr) {
            mapAll[std::string(*p, static_cast<size_t>(szEqual - *p))] = szEqual + 1;
        }
    }
    for (const auto& [strKey, strValue] : mapEnv) {
        // An empty value removes an inherited variable, so a variable cannot be passed on as set
        // but empty.
        if (strValue.empty()) {
            mapAll.erase(strKey);
        } else {
            mapAll[strKey] = strValue;
        }
    }
    std::vector<std::string> vEnv;
    for (const auto& [strKey, strValue] : mapAll) {
        vEnv.push_back(strKey + "=" + strValue);
    }
    // These pointers refer into the strings of vEnv, which must not change or go away until
    // posix_spawn has returned. The same holds for vArgp and vArgv.
    std::vector<char*> vEnvp;
    for (std::string& str : vEnv) {
        vEnvp.push_back(str.data());
    }
    vEnvp.push_back(nullptr);
    std::vector<std::string> vArgv = {strProgram};
    vArgv.insert(vArgv.end(), vArgs.begin(), vArgs.end());
    std::vector<char*> vArgp;
    for (std::string& str : vArgv) {
        vArgp.push_back(str.data());
    }
    vArgp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, m_strStdout.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, m_strStderr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added. The output files are opened before the folder
    // changes, so relative output paths count from the parent's folder, while a relative program
    // path is resolved from the new one.
    posix_spawn_file_actions_addchdir_np(&actions, strWorkingFolder.c_str());
    pid_t nPid = -1;
    // The program is not searched for in PATH. If spawning fails, m_nPid is not assigned here.
    if (posix_spawn(&nPid, strProgram.c_str(), &actions, nullptr, vArgp.data(), vEnvp.data()) == 0) {
        m_nPid = nPid;
    }
    posix_spawn_file_actions_destroy(&actions);
}

ClientProcess::~ClientProcess() {
    // After the exit has been collected, the system may give the id to another process, so an
    // ended one must not be signalled. The waitpid after the kill keeps a zombie from staying
    // behind.
    if (m_nPid > 0 && !m_bEnded) {
        kill(m_nPid, SIGKILL);
        int nStatus = 0;
        waitpid(m_nPid, &nStatus, 0);
    }
}

bool ClientProcess::IsRunning() {
    if (m_nPid <= 0 || m_bEnded) {
        return false;
    }
    int nStatus = 0;
    const pid_t nDone = waitpid(m_nPid, &nStatus, WNOHANG);
    if (nDone == m_nPid) {
        m_bEnded = true;
        // Uses the shell's convention for a death by signal: SIGKILL, which is 9, gives 137. The
        // status can be collected only once, so it is stored for a later Wait.
        m_nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
        return false;
    }
    return nDone == 0;
}

bool ClientProcess::Signal(int nSignal) {
    // True means that the signal was accepted, not that the process still runs: one that has
    // exited but has not been waited for accepts it too.
    return m_nPid > 0 && !m_bEnded && kill(m_nPid, nSignal) == 0;
}

// Writes the exit code only when it returns true. A timeout leaves the process running, so the
// caller can wait again.
bool ClientProcess::Wait(int nTimeoutMs, int* pnExitCode) {
    if (m_nPid <= 0) {
        return false;
    }
    if (m_bEnded) {
        *pnExitCode = m_nExitCode;
        return true;
    }
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    while (std::chrono::steady_clock::now() < tEnd) {
        int nStatus = 0;
        pid_t nDone = waitpid(m_nPid, &nStatus, WNOHANG);
        if (nDone == m_nPid) {
            m_bEnded = true;
            m_nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
            *pnExitCode = m_nExitCode;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string ClientProcess::Stdout() const {
    return ReadFile(m_strStdout);
}

std::string ClientProcess::Stderr() const {
    return ReadFile(m_strStderr);
}

std::string ReadFile(const std::string& strPath) {
    // A file that cannot be opened reads as an empty string, so polling may start before the file
    // exists.
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WaitForText(const std::string& strPath, const std::string& strText, int nTimeoutMs) {
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    while (std::chrono::steady_clock::now() < tEnd) {
        // Reads the whole file again each round, so text that arrives in two separate writes is
        // still found.
        if (ReadFile(strPath).find(strText) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::vector<std::string> LogLines(const std::string& strLog) {
    std::vector<std::string> v;
    std::istringstream in(strLog);
    std::string strLine;
    while (std::getline(in, strLine)) {
        if (!strLine.empty() && strLine.back() == '\r') {
            strLine.pop_back();
        }
        // "12/19 01:04:09 - text"
        if (strLine.size() > 17 && strLine[2] == '/' && strLine[14] == ' ' && strLine[15] == '-') {
            // The prefix is 17 characters: the date at 0 to 4, the time at 6 to 13, the dash at 15
            // and a space at 16. Lines without it are kept whole.
            strLine = strLine.substr(17);
        }
        v.push_back(strLine);
    }
    return v;
}

bool HasSanitizerReport(const std::string& strStderr) {
    return strStderr.find("ERROR: AddressSanitizer") != std::string::npos ||
           strStderr.find("ERROR: LeakSanitizer") != std::string::npos ||
           strStderr.find("runtime error:") != std::string::npos;
}

size_t CountOf(const std::string& strText, const std::string& strWhat) {
    size_t uCount = 0;
    // Moves on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
    for (size_t u = strText.find(strWhat); u != std::string::npos; u = strText.find(strWhat, u + 1)) {
        ++uCount;
    }
    return uCount;
}

} // namespace e2e
