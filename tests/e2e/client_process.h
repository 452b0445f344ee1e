// Starting the real client for end-to-end tests: a game folder made with the sample data generator and
// a copy of qel in it, the process started with its own environment, its output kept in files.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace e2e {

// A fresh folder under the temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_strPath; }
    // The run failed: QEL_E2E_KEEP_FOLDERS=failed keeps the folder.
    void MarkFailed() { m_bFailed = true; }

private:
    std::string m_strPath;
    bool m_bFailed = false;
};

// The sample data and a copy of the built qel in the folder; false when either fails.
bool PrepareGameFolder(const std::string& strFolder);

class ClientProcess {
public:
    // Starts strProgram in strWorkingFolder with the environment changed by mapEnv (empty value: removed),
    // stdout and stderr into files of strOutputFolder. IsRunning tells whether it started.
    ClientProcess(const std::string& strProgram, const std::vector<std::string>& vArgs,
                  const std::string& strWorkingFolder, const std::map<std::string, std::string>& mapEnv,
                  const std::string& strOutputFolder, const std::string& strName);
    ~ClientProcess();
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    bool IsRunning();
    bool Signal(int nSignal);
    // Waits for the end; false when it did not end within the time. The exit code, or 128 + the signal.
    bool Wait(int nTimeoutMs, int* pnExitCode);
    std::string Stdout() const;
    std::string Stderr() const;
    int Pid() const { return m_nPid; }

private:
    int m_nPid = -1;
    bool m_bEnded = false;
    int m_nExitCode = -1;
    std::string m_strStdout;
    std::string m_strStderr;
};

std::string ReadFile(const std::string& strPath);
// Polls until the file holds the text; false after the time.
bool WaitForText(const std::string& strPath, const std::string& strText, int nTimeoutMs);
// The lines of the client log without their time stamps ("MM/DD hh:mm:ss - ").
std::vector<std::string> LogLines(const std::string& strLog);
bool HasSanitizerReport(const std::string& strStderr);
// How often strWhat occurs in strText (a server road's "message 4005" lines, say).
size_t CountOf(const std::string& strText, const std::string& strWhat);

} // namespace e2e
