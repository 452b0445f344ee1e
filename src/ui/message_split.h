// Where the message box breaks a long question over its two lines, never inside a double-byte character.
#pragma once

// Questions this long (bytes) or longer are split when no second line is given.
constexpr int kQuestionSplitLength = 35;
// The split lies at the start of the last whole character that begins before this byte.
constexpr int kQuestionSplitLimit = 34;

// The byte where the second line starts (33 for single-byte text), or -1 when the text stays on one line.
int FindQuestionSplit(const char* szText);
