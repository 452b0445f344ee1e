// The numbered text table (`g_aStringTable`, "UI\strdef.bin" with "UI\strdef.txt" overrides) and the
// short interface words (`g_aUIStrings`, "UI\UIString.txt").
#pragma once
#include <cstdint>

constexpr int kStringTableCount = 4900;
constexpr int kStringTableEntrySize = 128;
constexpr int kStrdefBinEntryCount = 2000;
constexpr uint32_t kStrdefBinTextBytes = kStrdefBinEntryCount * kStringTableEntrySize; // 256,000
constexpr int kUIStringCount = 1000;
constexpr int kUIStringEntrySize = 64;

// Entry n holds the NUL-terminated CP936 text of number n; entry 0 is never returned.
extern char g_aStringTable[kStringTableCount][kStringTableEntrySize];
extern char g_aUIStrings[kUIStringCount][kUIStringEntrySize];

// The text of the number when it is 1..4899 and not empty, else szDefault (which may be null). Never copied.
const char* GetStringById(int nId, const char* szDefault);
// 1 when "UI\strdef.bin" was read and its check value matched; otherwise 0 and entries 0..1999 are empty.
int LoadStringTable();
// The table is loaded before the log opens: a failed load keeps its log line until this writes it to the
// open log (once).
void WriteStringTableNote();
void LoadUIStrings();
// Sets entry 1..4899 from a text (cut to 127 bytes); other numbers change nothing.
void SetStringTableEntry(int nId, const char* szText);
