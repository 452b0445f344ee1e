// Readers of the plain-text translation files: number-tab-text tables ("ItemName.txt", "UI\strdef.txt")
// through the game file access, so a language pack or folder copy wins.
#pragma once
#include <functional>

// Called with (number, text) for each line "number<TAB>text"; the text has no trailing CR or LF.
using IdTextHandler = std::function<void(int nNumber, const char* szText)>;

// Lines of up to 511 bytes; "#" and ";" lines are comments; a line without a tab is skipped; the number is
// the decimal value of the part before the first tab. Nothing happens when the file is missing.
void ReadIdTextLines(const char* szPath, const IdTextHandler& handler);

// "UI\strdef.txt" over the numbered text table: numbers 1..4899, an empty text empties the entry.
void LoadStringDefText();
