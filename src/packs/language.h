// The selected language (0 "en", 1 "zh-TW", 2 "zh-CN"), the start-up language choice and the
// code page 936 text helpers that walk texts by character and cross to the system's UTF-16 calls.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/text/text_surface.h"
#include "platform/win/message_queue.h"

// Index into the language table; 1 (zh-TW) at program start.
extern int g_nSelectedLanguage;

constexpr int kLanguageCount = 3;

// 0..2, or -1 for an unknown code.
int FindLanguage(const char* szCode);
// "en", "zh-TW" or "zh-CN" for an index 0..2; the selected language's code for any other index.
const char* GetLanguageCode(int nIndex);
const char* GetSelectedLanguageCode();
const char* GetLanguageFontFace();

// The process command line as the entry point received it (program name first); "" until set. Without
// szArguments the arguments are what follows the program name (after its closing quote when it is quoted).
void SetCommandLineText(const char* szCommandLine, const char* szArguments = nullptr);
const char* GetCommandLineText();
// The command line after the program name, without leading blanks.
// test seam: tests look at what it holds
const char* GetCommandLineArguments();
// Options are found anywhere in the arguments, also inside another word, but never in the program's own
// path: a game installed in a folder named "x-pack" must not start in pack mode.
bool CommandLineHasOption(const char* szOption);
// The program's own file path (a game path, as plat::GetExecutablePath gives it), for the ".old" file a
// self-update leaves; "" until set, and then no ".old" file is looked for.
void SetProgramFilePath(const char* szPath);
const char* GetProgramFilePath();

// Start-up language choice: settings, then "Lang\lang.ini", then "-lang:" on the command line; then GM.ini.
void SelectLanguage();

// Code page 936: a byte 129..254 followed by another byte is one double-byte character.
bool IsLeadByte(uint8_t byValue);
// The position after the character at szPos; the same position at the terminator or for null.
const char* NextChar(const char* szPos);
// The start of the last whole character that begins before szPos; szStart when szPos is not after it.
const char* PrevChar(const char* szStart, const char* szPos);

// UTF-16 units written (no terminator), 0 for a null text, a count not above 0 or a failed conversion.
int Cp936ToWide(const char* szText, int nByteCount, char16_t* pOut, int nCapacity);
// Zero-terminated UTF-8 to CP936 through at most 511 UTF-16 units; empty on failure; the last byte is
// always zero.
void Utf8ToCp936(const char* szUtf8, char* szOut, size_t uCapacity);

// Measures / draws CP936 text on a text surface (at most 1024 UTF-16 units). Non-zero on success.
int GetTextExtent(plat::HDC hDC, const char* szText, int nByteCount, plat::SIZE* pSize);
int TextOutMultiByte(plat::HDC hDC, int nX, int nY, const char* szText, int nByteCount);

// Sets the window title from CP936 text (at most 511 units; null gives an empty title).
void SetWindowTextCp936(plat::HWND hWindow, const char* szText);
// CP936 bytes of the input method's result string written (no terminator); 0 when nothing was composed.
int GetImeResultString(plat::HWND hWindow, char* pOut, int nCapacity);

// Monster name translation from "UI\MobName.txt", loaded on first use.
const char* TranslateMobName(const char* szName);
// The key form: '_' becomes a blank (outside double-byte characters), trailing blanks, '@' and '-' removed.
std::string NormaliseMobName(const char* szName);
