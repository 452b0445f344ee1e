// The language choice (settings, lang.ini, "-lang:") and the code page 936 text helpers: walking,
// conversions, extents and drawing, the window title and the input method's result string.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "packs/game_file.h"
#include "packs/language.h"
#include "packs/pack_image.h"
#include "packs/settings.h"
#include "platform/base/cp936.h"
#include "platform/input/ime_context.h"
#include "platform/win/window_title.h"

namespace {

using qeltest::ScopedGameFolder;

// A game folder of its own, zh-TW selected (the start value), default settings, no command line.
class LanguageTest : public ::testing::Test {
protected:
    // The language, settings, command line, program path and pack index are global and outlive a
    // test. The index is dropped as well, since one loaded for an earlier test's folder would
    // otherwise answer for this one.
    void SetUp() override {
        g_nSelectedLanguage = 1;
        GetSettings() = ClientSettings{};
        SetCommandLineText("");
        SetProgramFilePath("");
        DropPackIndex();
    }
    void TearDown() override {
        GetSettings() = ClientSettings{};
        SetCommandLineText("");
        SetProgramFilePath("");
        DropPackIndex();
        g_nSelectedLanguage = m_nSavedLanguage;
    }
    // Writes Lang/<code>.pak for a language index.
    static void WritePack(int nLanguage, const std::vector<uint8_t>& vImage) {
        ScopedGameFolder::Write(std::string("Lang/") + GetLanguageCode(nLanguage) + ".pak", vImage);
    }

    ScopedGameFolder m_folder;
    // Initialised when the fixture is constructed, before SetUp overwrites the global. Saving it
    // in SetUp after the assignment would lose the value that TearDown has to put back.
    int m_nSavedLanguage = g_nSelectedLanguage;
};

// Codes and aliases are compared whole and without regard to letter case: "tw" and "zh-Hant" both
// give 1, but "zh" and "en-US" are no match although they begin like known codes. Unknown, empty
// and null codes give -1.
TEST(FindLanguageTest, CodeTable) {
    struct Case {
        const char* szCode;
        int nExpected;
    };
    const Case aCases[] = {{"en", 0},      {"EN", 0},    {"zh-TW", 1},   {"zh-tw", 1}, {"tw", 1},
                           {"zh-Hant", 1}, {"zh-CN", 2}, {"ZH-hans", 2}, {"cn", 2},    {"jp", -1},
                           {"", -1},       {"zh", -1},   {"en-US", -1},  {nullptr, -1}};
    for (const Case& c : aCases) {
        EXPECT_EQ(FindLanguage(c.szCode), c.nExpected) << (c.szCode ? c.szCode : "null");
    }
}

struct SelectCase {
    const char* szName;
    const char* szSetting; // Language= line of the user settings file, null for none
    const char* szLangIni; // content of Lang\lang.ini, null for none
    const char* szCommandLine;
    const char* szExpected; // language code chosen
};

// The order of strength is command line, user settings, lang.ini, start value, and an unknown code
// falls through to the next source. Within lang.ini the last known value wins: en, then zh-CN,
// then the unknown xx, then a line starting with # gives zh-CN.
const SelectCase kSelectCases[] = {
    {"settings", "en", nullptr, "qel.exe", "en"},
    {"settings alias", "ZH-hans", nullptr, "qel.exe", "zh-CN"},
    {"settings beat lang.ini", "en", "lang = zh-CN\n", "qel.exe", "en"},
    {"unknown setting consults lang.ini", "jp", "lang = zh-CN\n", "qel.exe", "zh-CN"},
    {"lang.ini without blanks", nullptr, "lang=en\n", "qel.exe", "en"},
    {"lang.ini blanks and tabs", nullptr, "  \tlang\t=  cn\r\n", "qel.exe", "zh-CN"},
    {"lang.ini last known line wins", nullptr, "lang=en\nlang = zh-CN\nlang = xx\n# lang=en\n", "", "zh-CN"},
    {"lang.ini unknown only", nullptr, "lang=fr\nlanguage=en\n", "", "zh-TW"},
    {"command line", "en", nullptr, "qel.exe -lang:zh-TW", "zh-TW"},
    {"command line overrides both", "zh-CN", "lang=zh-CN\n", "qel.exe -nolauncher -lang:en", "en"},
    {"unknown command line ignored", "en", nullptr, "qel.exe -lang:klingon", "en"},
    {"nothing keeps the start value", nullptr, nullptr, "qel.exe", "zh-TW"},
    {"program path is no option", "en", nullptr, "/games/-lang:zh-CN/qel", "en"},
    {"quoted program path is no option", "en", nullptr, "\"/my games/-lang:zh-CN/qel\" -lang:zh-TW", "zh-TW"},
};

class SelectLanguageTest : public LanguageTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectLanguageTest, ChoosesAndReadsThatLanguagesPack) {
    const SelectCase& c = GetParam();
    // All three packs exist with different server names. The ServerIP check below therefore proves
    // that gm.ini came from the chosen language's pack, not merely that the index was set.
    for (const char* szCode : {"en", "zh-TW", "zh-CN"}) {
        WritePack(FindLanguage(szCode),
                  qelpacktest::MakePack({{"gm.ini", std::string("ServerIP=") + szCode + "-server\n"}}));
    }
    if (c.szSetting != nullptr) {
        ScopedGameFolder::Write(kUserSettingsFileName, std::string("Language=") + c.szSetting + "\r\n");
    }
    if (c.szLangIni != nullptr) {
        ScopedGameFolder::Write("Lang/lang.ini", c.szLangIni);
    }
    SetCommandLineText(c.szCommandLine);
    // The settings file, lang.ini and the command line must be in place before this call, which
    // reads them. It also loads gm.ini from the chosen pack, since nothing else here fills
    // m_szServerIP.
    SelectLanguage();
    EXPECT_STREQ(GetSelectedLanguageCode(), c.szExpected);
    EXPECT_EQ(std::string(GetSettings().m_szServerIP), std::string(c.szExpected) + "-server");
}

INSTANTIATE_TEST_SUITE_P(Sources, SelectLanguageTest, ::testing::ValuesIn(kSelectCases),
                         [](const ::testing::TestParamInfo<SelectCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "settings beat lang.ini" becomes
                             // "settings_beat_lang_ini". Names in the table must still differ
                             // after this replacement.
                             std::string str = info.param.szName;
                             for (char& ch : str) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values other than EOF, which a plain char can hold.
                                 if (!isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return str;
                         });

struct OptionCase {
    const char* szFull;
    const char* szArguments; // null: taken from the full line
    const char* szExpectedArguments;
    bool bPack;
    bool bCrashTest;
};

class CommandLineOptions : public LanguageTest, public ::testing::WithParamInterface<OptionCase> {};

// With no separate arguments given, the program name is split off first: up to the first blank or
// tab, or up to the closing quote if it starts with one. For "qel\t -crashtest -pack" the
// arguments start at -crashtest. An unclosed quote leaves no arguments, so option text inside the
// path is not matched.
TEST_P(CommandLineOptions, AreLookedForAfterTheProgramName) {
    const OptionCase& c = GetParam();
    SetCommandLineText(c.szFull, c.szArguments);
    EXPECT_STREQ(GetCommandLineText(), c.szFull != nullptr ? c.szFull : "");
    EXPECT_STREQ(GetCommandLineArguments(), c.szExpectedArguments);
    EXPECT_EQ(CommandLineHasOption("-pack"), c.bPack);
    EXPECT_EQ(CommandLineHasOption("-crashtest"), c.bCrashTest);
    // An empty or null option is reported as absent, even though an empty string could be said to
    // occur in any text.
    EXPECT_FALSE(CommandLineHasOption(""));
    EXPECT_FALSE(CommandLineHasOption(nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineOptions,
    ::testing::Values(OptionCase{"qel -pack", nullptr, "-pack", true, false},
                      OptionCase{"qel\t -crashtest -pack", nullptr, "-crashtest -pack", true, true},
                      OptionCase{"/games/x-pack-crashtest/qel", nullptr, "", false, false},
                      OptionCase{"/games/x-pack/qel -crashtest", nullptr, "-crashtest", false, true},
                      OptionCase{"\"/my games/-pack/qel\" -crashtest", nullptr, "-crashtest", false, true},
                      OptionCase{"\"/my games/-pack/qel", nullptr, "", false, false}, // the quote never closes
                      // Given apart, the arguments stand whatever the path holds.
                      OptionCase{"\"/a\"b -pack/qel\" -crashtest", "-crashtest", "-crashtest", false, true},
                      OptionCase{nullptr, nullptr, "", false, false}));

TEST_F(LanguageTest, SelectLanguageRemovesTheOldProgramFile) {
    ScopedGameFolder::Write("qel.old", "old program");
    ScopedGameFolder::Write("qel", "program");
    // The old file's name is the program path with ".old" added, so the path has to be set before
    // SelectLanguage. The program file itself must survive.
    SetProgramFilePath("qel");
    SelectLanguage();
    EXPECT_FALSE(plat::FileExists("qel.old"));
    EXPECT_TRUE(plat::FileExists("qel"));
}

TEST(TextWalk, NextAndPrevChar) {
    // Offsets: 0 is "a", 1 and 2 are one double-byte character, 3 is "b", 4 is a lone lead byte
    // and 5 the terminator. The literal is split because "b" is a hex digit and would be read as
    // part of the escape before it.
    const char* sz = "a\xD6\xD0"
                     "b\xB0";
    EXPECT_EQ(NextChar(sz), sz + 1);
    EXPECT_EQ(NextChar(sz + 1), sz + 3);
    EXPECT_EQ(NextChar(sz + 4), sz + 5) << "a lead byte before the terminator is one byte";
    // At the terminator the pointer stays put, so a loop that ignores the end spins in place but
    // does not leave the string.
    EXPECT_EQ(NextChar(sz + 5), sz + 5);
    EXPECT_EQ(NextChar(nullptr), nullptr);

    // At the start of the text there is nothing before, so the start itself is returned.
    EXPECT_EQ(PrevChar(sz, sz), sz);
    EXPECT_EQ(PrevChar(sz, sz + 1), sz);
    EXPECT_EQ(PrevChar(sz, sz + 2), sz + 1) << "inside a character: its start";
    EXPECT_EQ(PrevChar(sz, sz + 3), sz + 1);
    EXPECT_EQ(PrevChar(sz, sz + 4), sz + 3);
    EXPECT_EQ(PrevChar(sz, sz + 5), sz + 4);
    EXPECT_EQ(PrevChar(sz, sz + 9), sz + 4) << "past the end: the last character";
    EXPECT_EQ(PrevChar(nullptr, sz), nullptr);

    for (int i = 0; i < 256; ++i) {
        // Lead bytes run from 0x81 to 0xFE; 0x80 and 0xFF stand for no double-byte character.
        EXPECT_EQ(IsLeadByte(static_cast<uint8_t>(i)), i >= 129 && i <= 254) << i;
    }
}

TEST(TextConvert, Cp936ToWide) {
    char16_t aOut[8] = {};
    // The length goes in as bytes and comes back as UTF-16 units: one byte for A and two for the
    // Chinese character make 2 units.
    EXPECT_EQ(Cp936ToWide("A\xD6\xD0", 3, aOut, 8), 2);
    EXPECT_EQ(aOut[0], u'A');
    EXPECT_EQ(aOut[1], u'\u4e2d');
    EXPECT_EQ(Cp936ToWide("A\xD6\xD0", 0, aOut, 8), 0);
    EXPECT_EQ(Cp936ToWide("A\xD6\xD0", -1, aOut, 8), 0);
    EXPECT_EQ(Cp936ToWide(nullptr, 3, aOut, 8), 0);
    EXPECT_EQ(Cp936ToWide("ABCD", 4, aOut, 3), 0) << "too small a buffer fails";

    // A cut lead byte at the end of a buffer without terminator is never read past.
    auto pCut = std::make_unique<char[]>(2);
    // The heap block is exactly two bytes long, so a memory checker would report a read of the
    // missing trail byte.
    pCut[0] = 'A';
    pCut[1] = '\xD6';
    int n = Cp936ToWide(pCut.get(), 2, aOut, 8);
    // What the cut lead byte turns into is left open, so the count may be 1 or more; only the A
    // before it is fixed.
    EXPECT_GE(n, 1);
    EXPECT_EQ(aOut[0], u'A');
}

TEST(TextConvert, Utf8ToCp936) {
    char szOut[8];
    // Two characters of two bytes each plus the terminator need 5 of the 8 bytes. When the text
    // does not fit, the result is the empty string and not a shortened one.
    Utf8ToCp936("中文", szOut, sizeof(szOut));
    EXPECT_STREQ(szOut, "\xD6\xD0\xCE\xC4");
    Utf8ToCp936("中文中文", szOut, sizeof(szOut)); // 8 bytes do not fit before the terminator
    EXPECT_STREQ(szOut, "");
    Utf8ToCp936(nullptr, szOut, sizeof(szOut));
    EXPECT_STREQ(szOut, "");
    std::string strLong(512, 'a');
    // Filled with x so that the check of the last byte means something: the text ends at index
    // 511, yet index 2047 must be zero, so the unused rest of the buffer is cleared too.
    std::vector<char> vBig(2048, 'x');
    Utf8ToCp936(strLong.c_str(), vBig.data(), vBig.size());
    EXPECT_STREQ(vBig.data(), "") << "more than 511 UTF-16 units";
    Utf8ToCp936(strLong.substr(0, 511).c_str(), vBig.data(), vBig.size());
    EXPECT_EQ(std::string(vBig.data()), strLong.substr(0, 511));
    EXPECT_EQ(vBig.back(), '\0');
    Utf8ToCp936("abc", szOut, 0); // no room: nothing written
}

class TextSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_hFont = plat::CreateFontUtf8(20, plat::FW_NORMAL, "Microsoft YaHei");
        m_hDC = plat::CreateCompatibleDC(nullptr);
        plat::BITMAPINFO info{};
        // The negative height makes the bitmap top-down, with row 0 first in memory. At 32 bits a
        // pixel takes 4 bytes and rows need no padding, which Ink relies on.
        info.bmiHeader = {sizeof(plat::BITMAPINFOHEADER), 256, -64, 1, 32, plat::BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        m_hBitmap = plat::CreateDIBSection(m_hDC, &info, plat::DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_pBits = static_cast<uint8_t*>(pBits);
        plat::SelectObject(m_hDC, m_hBitmap);
        plat::SelectObject(m_hDC, m_hFont);
        plat::SetTextColor(m_hDC, plat::RGB(255, 255, 255));
        plat::SetBkColor(m_hDC, 0);
    }
    void TearDown() override {
        plat::DeleteObject(m_hBitmap);
        plat::DeleteDC(m_hDC);
        plat::DeleteObject(m_hFont);
    }
    int Ink() const {
        int n = 0;
        for (int i = 0; i < 256 * 64; ++i) {
            // Byte 2 of a pixel is red, as the order is blue, green, red, unused. White text on
            // black sets it, so the sum counts the pixels touched by glyphs, including their
            // softened edges.
            n += m_pBits[i * 4 + 2] != 0;
        }
        return n;
    }
    plat::HFONT m_hFont = nullptr;
    plat::HDC m_hDC = nullptr;
    plat::HBITMAP m_hBitmap = nullptr;
    uint8_t* m_pBits = nullptr;
};

TEST_F(TextSurfaceTest, ExtentsArePositiveAndGrowByCharacter) {
    for (const std::string& strText : {std::string("Hello world"), plat::Utf8ToCp936("你好世界，遊戲")}) {
        int nPrevious = 0;
        for (const char* p = strText.c_str(); *p != '\0';) {
            // Moves on by a whole character, so the measured prefixes end on character boundaries.
            // A blank may leave the width unchanged, while any other character must widen it.
            p = NextChar(p);
            plat::SIZE size{};
            ASSERT_EQ(GetTextExtent(m_hDC, strText.c_str(), static_cast<int>(p - strText.c_str()), &size), 1);
            EXPECT_GE(size.cx, nPrevious);
            // In a double-byte character p[-1] is the trail byte. Trail bytes start at 0x40, so
            // one cannot be mistaken for a blank.
            if (p[-1] != ' ') {
                EXPECT_GT(size.cx, nPrevious);
            }
            // The height equals the 20 asked for in CreateFontUtf8, whatever the text.
            EXPECT_EQ(size.cy, 20);
            nPrevious = size.cx;
        }
    }
    plat::SIZE size{};
    EXPECT_EQ(GetTextExtent(nullptr, "A", 1, &size), 0);
    EXPECT_EQ(GetTextExtent(m_hDC, "A", 1, nullptr), 0);
}

TEST_F(TextSurfaceTest, CutLeadByteIsNeverReadPast) {
    std::string strText = plat::Utf8ToCp936("中文");
    auto pCut = std::make_unique<char[]>(3); // "中" and the lead byte of "文", no terminator
    // The three bytes fill the block exactly. Measuring and drawing must both succeed on the whole
    // first character without fetching the trail byte that is not there.
    std::memcpy(pCut.get(), strText.data(), 3);
    plat::SIZE size{};
    ASSERT_EQ(GetTextExtent(m_hDC, pCut.get(), 3, &size), 1);
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(TextOutMultiByte(m_hDC, 0, 0, pCut.get(), 3), 1);
}

TEST_F(TextSurfaceTest, TextOutDrawsAndEmptyTextDrawsNothing) {
    EXPECT_EQ(TextOutMultiByte(m_hDC, 0, 0, "", 0), 0);
    EXPECT_EQ(TextOutMultiByte(m_hDC, 0, 0, nullptr, 4), 0);
    // Has to come before the real drawing below, because nothing clears the surface in between.
    EXPECT_EQ(Ink(), 0);
    std::string strText = plat::Utf8ToCp936("中A");
    EXPECT_EQ(TextOutMultiByte(m_hDC, 4, 4, strText.c_str(), static_cast<int>(strText.size())), 1);
    // A lower bound and not an exact count, since the number of pixels depends on the font that
    // was found.
    EXPECT_GT(Ink(), 20);
}

TEST(WindowTitle, SetInCp936ShownInUnicode) {
    // A made-up value with no window behind it, so it serves only as a key for the title and must
    // not be followed as a pointer.
    plat::HWND hWnd = reinterpret_cast<plat::HWND>(0x1234);
    SetWindowTextCp936(hWnd, plat::Utf8ToCp936("遊戲 Q.E.L").c_str());
    EXPECT_EQ(plat::GetWindowTitleUtf8(hWnd), "遊戲 Q.E.L");
    SetWindowTextCp936(hWnd, nullptr);
    EXPECT_EQ(plat::GetWindowTitleUtf8(hWnd), "");
    SetWindowTextCp936(hWnd, std::string(600, 'x').c_str());
    EXPECT_EQ(plat::GetWindowTitleUtf8(hWnd), "") << "over 511 units";
}

TEST(ImeResult, ConvertsTheFinishedComposition) {
    plat::HWND hWnd = reinterpret_cast<plat::HWND>(0x1234);
    char aOut[600];
    // The result string is global state. It is cleared here and again at the end so that neither
    // an earlier nor a later test sees a leftover composition.
    plat::SetImeResultStringUtf8(nullptr);
    EXPECT_EQ(GetImeResultString(hWnd, aOut, sizeof(aOut)), 0);

    plat::SetImeResultStringUtf8("中文abc");
    // Two characters of two bytes and three letters make 7 bytes. The return value is the length,
    // which is why the text below is built from pointer and count.
    ASSERT_EQ(GetImeResultString(hWnd, aOut, sizeof(aOut)), 7);
    EXPECT_EQ(std::string(aOut, 7), plat::Utf8ToCp936("中文abc"));
    // With room for 3 bytes the first character would fit, but the call gives 0 and no partial
    // text.
    EXPECT_EQ(GetImeResultString(hWnd, aOut, 3), 0) << "does not fit";

    // At most 255 UTF-16 units are taken.
    std::string strLong;
    for (int i = 0; i < 300; ++i) {
        strLong += "字";
    }
    plat::SetImeResultStringUtf8(strLong.c_str());
    // Of the 300 characters 255 are taken, and at two bytes each that makes 510, which fits the
    // 600-byte buffer. Here the limit shortens the text, unlike a buffer that is too small, which
    // gives 0.
    EXPECT_EQ(GetImeResultString(hWnd, aOut, sizeof(aOut)), 510);

    // The long string is still set, so the 0 below comes from the disabled context alone. It is
    // enabled again afterwards because this switch is global too.
    plat::SetImeContextEnabled(false);
    EXPECT_EQ(GetImeResultString(hWnd, aOut, sizeof(aOut)), 0);
    plat::SetImeContextEnabled(true);
    plat::SetImeResultStringUtf8(nullptr);
}

} // namespace
