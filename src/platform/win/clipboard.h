// The clipboard with text: the game reads and writes code page 936 text; the system's clipboard holds
// UTF-8, converted here at the boundary.
#pragma once
#include <string>

namespace plat {

// False when the clipboard cannot be written.
bool SetClipboardTextCp936(const std::string& strCp936);
// The clipboard's text in code page 936 (characters that code page lacks become '?'); false when the
// clipboard holds no text.
bool GetClipboardTextCp936(std::string* pstrCp936);

} // namespace plat
