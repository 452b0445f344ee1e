// The client log "clientlogs.log": banner, time-stamped lines, committed at once.
#pragma once
#include <cstddef>
#include <cstdint>

// The log's file in the game folder.
constexpr const char* kClientLogFileName = "clientlogs.log";

// Low-level descriptor of the log; -1 while the log is closed.
extern int g_nLogFile;

int OpenClientLog(const char* szName);
int WriteLogRaw(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
int WriteLogLine(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
void LogErrorCode(uint32_t dwCode);
void CloseClientLog();

// Gets the text of every WriteLogLine entry (without its time stamp), on the writing thread; null: none.
using ClientLogLineSink = void (*)(const char* pText, size_t uLength);
void SetClientLogLineSink(ClientLogLineSink pSink);
