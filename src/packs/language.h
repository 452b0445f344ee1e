// The selected language (0 "en", 1 "zh-TW", 2 "zh-CN") and the code page 936 text helpers.
#pragma once

// Index into the language table; 1 (zh-TW) at program start.
extern int g_nSelectedLanguage;

constexpr int kLanguageCount = 3;

// 0..2, or -1 for an unknown code.
int FindLanguage(const char* szCode);
// "en", "zh-TW" or "zh-CN" for an index 0..2; the selected language's code for any other index.
const char* GetLanguageCode(int nIndex);
const char* GetSelectedLanguageCode();
const char* GetLanguageFontFace();
