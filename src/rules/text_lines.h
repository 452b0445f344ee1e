// Bounded line reading for the game's text files: a line longer than the buffer is cut, and the rest
// of that line is skipped instead of being read as a line of its own.
#pragma once
#include <cstddef>
#include <cstdio>

// Reads one line (at most uCapacity - 1 bytes, the line feed kept when it fits) into szOut.
// False at the end of the stream with nothing read.
bool ReadTextLine(FILE* pFile, char* szOut, size_t uCapacity);
// Removes trailing CR and LF in place.
void StripLineEnd(char* szText);
