// The crash reporter: from InstallCrashHandler on, a fatal fault leaves "QEL_crash.txt" (one block
// appended per crash) and "QEL_crash.dmp" (replaced) next to the executable, tells the player and
// ends the process. "-crashtest" on the command line faults at once to show it works.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/crash/fault.h"
#include "platform/crash/safe_text.h"

void InstallCrashHandler();
// First chance: access violations in our own binary, libc or libstdc++, and stack overflows
// anywhere; the first such fault writes the report and ends the process with exit code 1.
plat::FaultAction CrashFirstChanceHandler(const plat::FaultRecord& rRecord);
// Whether a module file name is ours: the program's own file, libc or libstdc++ (the stand-ins of
// QEL.exe, ucrtbase and vcruntime), letter case ignored.
bool IsCrashReporterModule(const char* szFileName);
// Last chance for every fault nobody else took: writes the report; the process then ends.
plat::FaultAction WriteCrashReport(const plat::FaultRecord& rRecord);
// Shows the crash message (run in a child process of its own; the argument is not read).
uint32_t CrashMessageThread(void* pArgument);

// The first lines of a report block for a fault at a local time: the heading and, for an access
// violation with its two parameters, the access line ("write" for every kind but read). CR LF line
// ends. Signal-safe; returns the length written (cut to the capacity, always terminated).
size_t FormatCrashReportHead(const plat::FaultRecord& rRecord, const plat::SafeCalendarTime& rTime, char* pOut,
                             size_t uCapacity);

// Puts the two reports into another folder (tests; szFolder ends with '/').
// test seam: tests put their own in place
void SetCrashReportFolder(const char* szFolder);

// Time limits of the report's helpers, for tests (the defaults suit players).
struct CrashReportTimeouts {
    uint32_t dwStackWalkMs = 5000;
    uint32_t dwSymbolsMs = 10000;
    uint32_t dwMessageMs = 600000;
};
// test seam: tests put their own in place
void SetCrashReportTimeouts(const CrashReportTimeouts& rTimeouts);
