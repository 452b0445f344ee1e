// The crash reporter over the platform's fault handlers. Everything from the fault on runs in the
// signal handler: texts are built with the signal-safe formatter into fixed buffers, and the stack
// walk, the symbol names and the message box run in child processes the report does not depend on.
#include "packs/crash_reporter.h"

#include "packs/language.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/crash/minidump.h"
#include "platform/crash/safe_text.h"
#include "platform/crash/stack_walk.h"
#include "platform/win/message_box.h"

#include <atomic>
#include <cstring>
#include <string>

namespace {

constexpr size_t kPathCapacity = 4096;
// The report is a text stream, whose line ends are CR LF as in every text the client writes.
constexpr const char* kLineEnd = "\r\n";
constexpr int kMaxFrames = 32;

char g_szReportPath[kPathCapacity];
char g_szDumpPath[kPathCapacity];
char g_szOwnFileName[256];
std::atomic<bool> g_bReportTaken{false};
CrashReportTimeouts g_timeouts;

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(const char* a, const char* b) {
    while (*a != '\0' && LowerAscii(*a) == LowerAscii(*b)) {
        ++a;
        ++b;
    }
    return *a == '\0' && *b == '\0';
}

bool StartsWithNoCase(const char* szText, const char* szPrefix) {
    while (*szPrefix != '\0') {
        if (LowerAscii(*szText++) != LowerAscii(*szPrefix++)) {
            return false;
        }
    }
    return true;
}

void FormatFrameLine(plat::SafeText& rLine, int nIndex, const char* szSymbol, const char* szFile, unsigned long uLine,
                     uint64_t uAddress) {
    rLine.Str("  ").Dec(nIndex, 2).Str("  ").Str(szSymbol != nullptr ? szSymbol : "?");
    if (szFile != nullptr) {
        rLine.Str("  (").Str(szFile).Char(':').UDec(uLine).Char(')').Str(kLineEnd);
    } else {
        rLine.Str("  [").Hex(uAddress, 8).Char(']').Str(kLineEnd);
    }
}

void WriteReportText(const plat::FaultRecord& rRecord) {
    int nFd = plat::SafeOpenAppend(g_szReportPath);
    if (nFd < 0) {
        return;
    }
    plat::SafeCalendarTime now{};
    plat::GetSafeLocalTime(&now);
    char aHead[512];
    const size_t uHead = FormatCrashReportHead(rRecord, now, aHead, sizeof(aHead));
    plat::SafeWriteAll(nFd, aHead, uHead);
    uint64_t aFrames[kMaxFrames];
    int nFrames = plat::WalkFaultStack(rRecord, aFrames, kMaxFrames, g_timeouts.dwStackWalkMs);
    plat::WriteFrameLines(nFd, aFrames, nFrames, FormatFrameLine, g_timeouts.dwSymbolsMs);
    plat::SafeClose(nFd);
}

void ShowCrashMessage(void* pArgument) {
    CrashMessageThread(pArgument);
}

// A write to address 0 in our own code; the sanitizers are kept out so the fault itself happens.
__attribute__((noinline, no_sanitize("address", "undefined"))) void CrashTestFault() {
    volatile int* volatile pTarget = nullptr;
    *pTarget = 0;
}

} // namespace

size_t FormatCrashReportHead(const plat::FaultRecord& rRecord, const plat::SafeCalendarTime& rTime, char* pOut,
                             size_t uCapacity) {
    plat::SafeText head(pOut, uCapacity);
    head.Str(kLineEnd).Str("===== ").Dec(rTime.nYear, 4, '0').Char('-').Dec(rTime.nMonth, 2, '0').Char('-');
    head.Dec(rTime.nDay, 2, '0').Char(' ').Dec(rTime.nHour, 2, '0').Char(':').Dec(rTime.nMinute, 2, '0').Char(':');
    head.Dec(rTime.nSecond, 2, '0').Str("  code 0x").Hex(rRecord.dwExceptionCode, 8).Str("  address ");
    head.Ptr(rRecord.uExceptionAddress).Str(" =====").Str(kLineEnd);
    if (rRecord.dwExceptionCode == plat::kEXCEPTION_ACCESS_VIOLATION && rRecord.dwParameterCount >= 2) {
        // Two words only: an instruction fetch from memory that may not run (Windows' kind 8) reads as a
        // write, as any kind but 0 does.
        const char* szKind = rRecord.auParameters[0] != plat::kAccessRead ? "write" : "read";
        head.Str("access violation: ").Str(szKind).Str(" address ").Ptr(rRecord.auParameters[1]).Str(kLineEnd);
    }
    return head.size();
}

// "libc.so" and "libc-" keep libcurl, libcrypto and the like out.
bool IsCrashReporterModule(const char* szFileName) {
    return (g_szOwnFileName[0] != '\0' && EqualsNoCase(szFileName, g_szOwnFileName)) ||
           StartsWithNoCase(szFileName, "libc.so") || StartsWithNoCase(szFileName, "libc-") ||
           StartsWithNoCase(szFileName, "libstdc++");
}

void InstallCrashHandler() {
    plat::InstallFaultHandlers(CrashFirstChanceHandler, nullptr);
    // The report goes next to the executable: its path cut after the last '/'.
    std::string strExecutable = plat::ToNativePath(plat::GetExecutablePath());
    size_t uSlash = strExecutable.rfind('/');
    std::string strFolder = uSlash == std::string::npos ? std::string() : strExecutable.substr(0, uSlash + 1);
    std::string strName = uSlash == std::string::npos ? strExecutable : strExecutable.substr(uSlash + 1);
    plat::SafeStrCopy(g_szReportPath, sizeof(g_szReportPath), (strFolder + "QEL_crash.txt").c_str());
    plat::SafeStrCopy(g_szDumpPath, sizeof(g_szDumpPath), (strFolder + "QEL_crash.dmp").c_str());
    plat::SafeStrCopy(g_szOwnFileName, sizeof(g_szOwnFileName), strName.c_str());
    plat::InstallFaultHandlers(CrashFirstChanceHandler, WriteCrashReport);
    if (CommandLineHasOption("-crashtest")) {
        CrashTestFault();
    }
}

plat::FaultAction CrashFirstChanceHandler(const plat::FaultRecord& rRecord) {
    bool bOverflow = rRecord.dwExceptionCode == plat::kEXCEPTION_STACK_OVERFLOW;
    if (rRecord.dwExceptionCode != plat::kEXCEPTION_ACCESS_VIOLATION && !bOverflow) {
        return plat::FaultAction::ContinueSearch;
    }
    // Faults inside other modules go to their own handlers first; stack overflows are taken anywhere.
    if (!bOverflow && !IsCrashReporterModule(plat::FaultModuleFileName(rRecord))) {
        return plat::FaultAction::ContinueSearch;
    }
    if (g_bReportTaken.exchange(true)) {
        return plat::FaultAction::ContinueSearch;
    }
    WriteCrashReport(rRecord);
    plat::ExitProcessNow(1);
}

plat::FaultAction WriteCrashReport(const plat::FaultRecord& rRecord) {
    g_bReportTaken = true;
    // Each step stands alone: a report that cannot be written still leaves the dump and the message.
    WriteReportText(rRecord);
    plat::WriteMinidump(g_szDumpPath, rRecord);
    plat::RunInChild(ShowCrashMessage, nullptr, g_timeouts.dwMessageMs);
    return plat::FaultAction::ExecuteHandler;
}

uint32_t CrashMessageThread(void*) {
    plat::MessageBoxA(nullptr, "The game crashed. Details were saved to QEL_crash.txt.", "Q.E.L",
                      plat::kMB_ICONERROR | plat::kMB_TOPMOST);
    return 0;
}

void SetCrashReportFolder(const char* szFolder) {
    plat::SafeStrCopy(g_szReportPath, sizeof(g_szReportPath), (std::string(szFolder) + "QEL_crash.txt").c_str());
    plat::SafeStrCopy(g_szDumpPath, sizeof(g_szDumpPath), (std::string(szFolder) + "QEL_crash.dmp").c_str());
}

void SetCrashReportTimeouts(const CrashReportTimeouts& rTimeouts) {
    g_timeouts = rTimeouts;
}
