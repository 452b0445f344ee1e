// Small shared rules: name and text checks over CP936 text, a temporary format buffer, a bit setter,
// day number and event hours, a one-shot web fetch and the start-up hooks.
#pragma once
#include <cstdint>

// Event schedule from the server's event timer message.
extern bool g_bEventScheduleKnown;
extern int g_nEventPeriod;       // 900 when the message gave nothing positive
extern int g_nEventHourMask;     // bit h: hour h is an event hour
extern int g_nEventMinuteOffset; // server time of day minus local time of day, minutes
// The design width of layouts (1024 at start).
extern float g_fDesignWidth;

bool IsValidCharacterName(const char* szText);
bool IsValidNameText(const char* szText, bool bBlanksAllowed);
const char* FilterText(const char* szText);
void UnderscoresToSpaces(char* szText);
int IsCharBoundary(const char* szText, int nPosition);
int CanCutTextAt(const char* szText, int nPosition);

void SetBitInArray(uint8_t* pBytes, int nBit);

int GetDayNumber();
// 1 or -1 by the schedule; without it 2, 1 or -1 by the local hour.
int GetEventHourState();
int GetEventHourStateAt(int nHour, int nMinute);
int ScaleToNineSteps(int nValue);

// One read of at most nSize - 1 bytes of the address into pBuffer, NUL-terminated. 1 when the address
// opened (an empty text when the read failed), 0 without a buffer or when it could not be opened.
int FetchUrlToBuffer(const char* szUrl, char* pBuffer, int nSize);

// The start's check of the system files the game needs: they all come with this platform, so it passes.
bool CheckSystemFiles();
void EmptyHook();
