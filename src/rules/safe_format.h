// The one formatter for texts from data files that are used as printf formats: a data text whose
// conversions differ from the program's default in kind or count is replaced by the default.
#pragma once
#include <cstdarg>
#include <cstddef>

// True when szCandidate's conversions take the same arguments as szReference's, one for one (the
// '*' width and precision included). "%n", positional arguments and unknown conversions never match.
bool IsFormatCompatible(const char* szCandidate, const char* szReference);

// Formats szCandidate (a data text, may be null) with the arguments when it is compatible with
// szDefault, else szDefault. Writes at most uCapacity bytes including the NUL, never splits a
// double-byte character at the cut, and returns the bytes written (without the NUL).
int VFormatDataText(char* szOut, size_t uCapacity, const char* szCandidate, const char* szDefault, va_list args);
int FormatDataText(char* szOut, size_t uCapacity, const char* szCandidate, const char* szDefault, ...)
    __attribute__((format(printf, 4, 5)));
// The same over text nId of the numbered text table (`GetStringById` (nId, szDefault)).
int FormatStringById(char* szOut, size_t uCapacity, int nId, const char* szDefault, ...)
    __attribute__((format(printf, 4, 5)));
