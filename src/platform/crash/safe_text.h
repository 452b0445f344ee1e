// Text building and file output that are safe inside a signal handler: fixed buffers, no heap, no
// stdio, no locale; plain system calls for files.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

// Appends to a caller's buffer and always keeps it terminated; what does not fit is dropped.
class SafeText {
public:
    SafeText(char* pBuffer, size_t uCapacity);

    SafeText& Str(const char* sz);
    SafeText& Char(char c);
    // Signed decimal, right-aligned in nWidth with cPad ("%2d": Dec(n, 2); "%04d": Dec(n, 4, '0')).
    SafeText& Dec(int64_t nValue, int nWidth = 0, char cPad = ' ');
    SafeText& UDec(uint64_t uValue, int nWidth = 0, char cPad = ' ');
    // Hexadecimal zero-padded to nWidth ("%08lX": Hex(v, 8)).
    SafeText& Hex(uint64_t uValue, int nWidth = 0, bool bUpper = true);
    // As the C library prints "%p": "(nil)" for 0, else "0x" and lowercase digits.
    SafeText& Ptr(uint64_t uValue);

    const char* c_str() const { return m_pBuffer; }
    size_t size() const { return m_uLength; }
    void Clear();

private:
    char* m_pBuffer;
    size_t m_uCapacity;
    size_t m_uLength = 0;
};

size_t SafeStrLen(const char* sz);
// Copies at most uCapacity - 1 bytes and terminates.
void SafeStrCopy(char* szOut, size_t uCapacity, const char* szIn);

// Descriptors over plain system calls; -1 on failure.
int SafeOpenAppend(const char* szPath);
int SafeCreateReplace(const char* szPath);
// Writes everything (retrying short writes and interruptions); false on failure.
bool SafeWriteAll(int nFd, const void* pData, size_t uSize);
void SafeClose(int nFd);

// Local calendar time from the real-time clock and the time-zone offset taken when the fault
// handlers were installed (the C library's local time functions may lock).
struct SafeCalendarTime {
    int nYear, nMonth, nDay, nHour, nMinute, nSecond;
};
void GetSafeLocalTime(SafeCalendarTime* pTime);
// Takes the current offset from UTC; called at installation.
void CaptureLocalTimeOffset();

// Ends the process at once with the exit code, running nothing else.
[[noreturn]] void ExitProcessNow(int nCode);

} // namespace plat
