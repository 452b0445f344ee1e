// Bounded line reading for the game's text files: a line longer than the buffer is cut, and the rest
// of that line is skipped instead of being read as a line of its own.
#pragma once
#include <cstddef>
#include <cstdio>

// Reads one line (at most uCapacity - 1 bytes, the line feed kept when it fits) into szOut. Whether the
// line goes on is decided by the bytes taken from the stream, so a NUL byte inside a long line cannot
// turn its tail into a line of its own. *pbCut, when given, tells whether the line was cut.
// False at the end of the stream with nothing read.
bool ReadTextLine(FILE* pFile, char* szOut, size_t uCapacity, bool* pbCut = nullptr);
// Removes trailing CR and LF in place.
void StripLineEnd(char* szText);
