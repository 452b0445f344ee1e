// Starting programs with an argument vector (never a shell command line), waiting for them, and
// splitting a Windows-style command line into arguments.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct ProcessStart {
    std::string strProgram;         // native path of the program file
    std::vector<std::string> vArgs; // the arguments after the program name
    std::string strWorkingFolder;   // empty: the current folder
    bool bHidden = false;           // standard input, output and error go to /dev/null
    // Set: the child's standard output goes into a new pipe whose read end (close-on-exec) is stored
    // here; the caller reads and closes it. -1 is stored when the start fails.
    int* pnOutputPipe = nullptr;
};

// Starts the program; its descriptors above 2 are closed, so it inherits no files or sockets.
// The process id, or -1 when it could not be started (missing, not executable, bad folder).
int StartProcess(const ProcessStart& rStart);

// Waits for a started process to end, at most dwTimeoutMs (UINT32_MAX: no limit). True with its
// exit code (128 + the signal number when a signal ended it) once it has ended.
bool WaitProcess(int nPid, uint32_t dwTimeoutMs, int* pnExitCode);

// Reads a descriptor to its end, keeping at most uMaximum bytes (the rest is read and dropped).
std::string ReadAllFrom(int nFd, size_t uMaximum);

// Splits a command line by the Windows rules: blanks and tabs separate arguments outside double
// quotes; 2n backslashes before a quote give n backslashes and the quote toggles quoting, 2n+1
// give n backslashes and a literal quote; "" inside quotes is a literal quote; other backslashes
// stay as they are.
std::vector<std::string> SplitCommandLine(const char* szCommandLine);

} // namespace plat
