// The client log: three banner lines, then time-stamped entries, each committed to disk at once.
#include "rules/client_log.h"

#include "packs/game_file.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

constexpr size_t kLogBufferSize = 1024;

std::atomic<ClientLogLineSink> g_pLineSink{nullptr};

// Formats into a 1024-byte buffer; the text is cut to 1023 bytes. Returns the length kept.
size_t FormatCut(char (&aBuffer)[kLogBufferSize], const char* szFormat, va_list args) {
    int n = vsnprintf(aBuffer, sizeof(aBuffer), szFormat, args);
    if (n < 0) {
        aBuffer[0] = '\0';
        return 0;
    }
    return static_cast<size_t>(n) < sizeof(aBuffer) ? static_cast<size_t>(n) : sizeof(aBuffer) - 1;
}

int WriteCut(const char* pText, size_t uLength) {
    if (g_nLogFile < 0) {
        return static_cast<int>(uLength);
    }
    // One write per entry; only a complete write is committed, a short one is left as it is.
    if (plat::WriteFd(g_nLogFile, pText, static_cast<unsigned>(uLength)) == static_cast<int>(uLength)) {
        plat::CommitFd(g_nLogFile);
    }
    return static_cast<int>(uLength);
}

} // namespace

int OpenClientLog(const char* szName) {
    if (szName == nullptr || *szName == '\0') {
        return 0;
    }
    // The previous run's log is removed by its full path in the current folder. The folder is
    // taken whole: a cut folder name could name some other file.
    std::string strFull = plat::GetCurrentDirectory() + "\\" + szName;
    if (FILE* pOld = OpenGameFile(strFull.c_str(), "rb")) {
        fclose(pOld);
        plat::DeleteFile(strFull.c_str());
    }
    plat::Sleep(100);

    g_nLogFile =
        OpenGameFileFd(szName, plat::kO_WRONLY | plat::kO_APPEND | plat::kO_CREAT | plat::kO_BINARY | plat::kO_RANDOM,
                       plat::kS_IWRITE);
    if (g_nLogFile < 0) {
        g_nLogFile = -1;
        return 0;
    }
    WriteLogRaw("------------------------------------------\r\n");
    WriteLogRaw(">>> Logging system turn on.\r\n");
    WriteLogRaw(">> mark \r\n");
    return 1;
}

int OpenClientLogToAppend(const char* szName) {
    if (g_nLogFile >= 0) {
        return 1;
    }
    if (szName == nullptr || *szName == '\0') {
        return 0;
    }
    g_nLogFile =
        OpenGameFileFd(szName, plat::kO_WRONLY | plat::kO_APPEND | plat::kO_CREAT | plat::kO_BINARY, plat::kS_IWRITE);
    if (g_nLogFile < 0) {
        g_nLogFile = -1;
        return 0;
    }
    return 1;
}

int WriteLogRaw(const char* szFormat, ...) {
    char aBuffer[kLogBufferSize];
    va_list args;
    va_start(args, szFormat);
    size_t uLength = FormatCut(aBuffer, szFormat, args);
    va_end(args);
    return WriteCut(aBuffer, uLength);
}

int WriteLogLine(const char* szFormat, ...) {
    char aText[kLogBufferSize];
    va_list args;
    va_start(args, szFormat);
    const size_t uLength = FormatCut(aText, szFormat, args);
    va_end(args);
    if (ClientLogLineSink pSink = g_pLineSink.load()) {
        pSink(aText, uLength);
    }

    plat::SystemTime now{};
    plat::GetLocalTime(&now);
    return WriteLogRaw("%02d/%02d %02d:%02d:%02d - %s", now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                       aText);
}

void LogErrorCode(uint32_t dwCode) {
    WriteLogLine("Error : 0x%x\r\n", static_cast<unsigned>(dwCode));
}

void SetClientLogLineSink(ClientLogLineSink pSink) {
    g_pLineSink.store(pSink);
}

void CloseClientLog() {
    if (g_nLogFile < 0) {
        return;
    }
    plat::CommitFd(g_nLogFile);
    plat::CloseFd(g_nLogFile);
    g_nLogFile = -1;
}
