// The launcher's own texts in three languages (it runs before the game's text table is loaded), its
// font face by language, the UTF-8 conversions of the settings it reads and writes, and the filling
// of its format texts into UTF-16.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

constexpr int kLauncherTextCount = 61;

// Text ids used by name.
enum LauncherTextId : int {
    kLT_Checking = 0,
    kLT_NoServer = 1,
    kLT_UpToDate = 2,
    kLT_Downloading = 3,
    kLT_UpdateComplete = 4,
    kLT_SelfUpdated = 5,
    kLT_SomeFailed = 6,
    kLT_Start = 7,
    kLT_Settings = 8,
    kLT_Notice = 9,
    kLT_SettingsTitle = 10,
    kLT_Off = 30,
    kLT_CannotSave = 31,
    kLT_Countdown = 33,
    kLT_Loading = 34,
    kLT_GraphicsButton = 35,
    kLT_GraphicsTitle = 36,
    kLT_Retrying = 60,
};

// The text of id 0..60 in the selected language (read on every call; outside 0..2 it is traditional
// Chinese). Ids outside 0..60 give an empty text.
const char16_t* GetLauncherText(int nId);
// The same for an explicit language number (the worker thread uses the one it copied).
const char16_t* GetLauncherTextIn(int nLanguage, int nId);
// "Segoe UI" for language 0, "Microsoft YaHei" for 2, "Microsoft JhengHei" for any other number.
const char16_t* GetLauncherFontFace();
const char16_t* GetLauncherFontFaceIn(int nLanguage);

// Null or empty gives an empty text; bytes that are not UTF-8 become U+FFFD.
std::u16string Utf8ToWide(const char* szText);
// Unpaired surrogates become U+FFFD.
std::string WideToUtf8(std::u16string_view strText);

// One argument of a launcher format text: a decimal number for "%d", a narrow code page 936 text for
// "%hs" (shown as the game's file names are).
struct LauncherFormatArg {
    LauncherFormatArg(int nValue) : nNumber(nValue) {}
    LauncherFormatArg(const char* szValue) : szNarrow(szValue != nullptr ? szValue : ""), bText(true) {}
    int nNumber = 0;
    const char* szNarrow = nullptr;
    bool bText = false;
};
// Fills "%d", "%+d" and "%hs" in order ("%%" is one '%'); a conversion without a matching argument is
// kept as written. The result holds at most nMaxUnits - 1 units (the size of the caller's buffer).
std::u16string FormatLauncherText(std::u16string_view strFormat, std::initializer_list<LauncherFormatArg> args,
                                  size_t nMaxUnits = 512);
