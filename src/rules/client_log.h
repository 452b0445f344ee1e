// The client log "clientlogs.log": banner, time-stamped lines, committed at once.
#pragma once
#include <cstddef>
#include <cstdint>

// The log's file in the game folder.
constexpr const char* kClientLogFileName = "clientlogs.log";

// Low-level descriptor of the log; -1 while the log is closed.
extern int g_nLogFile;

// Starts the log afresh: the previous run's file is removed, then the banner.
int OpenClientLog(const char* szName);
// Opens the log to add lines at the end of the file there is (made when missing), without a banner: for
// the last words of a run that never started the game's log or has closed it. 1 when open.
int OpenClientLogToAppend(const char* szName);
int WriteLogRaw(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
int WriteLogLine(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
void LogErrorCode(uint32_t dwCode);
void CloseClientLog();

// Gets the text of every WriteLogLine entry (without its time stamp), on the writing thread; null: none.
using ClientLogLineSink = void (*)(const char* pText, size_t uLength);
void SetClientLogLineSink(ClientLogLineSink pSink);
