// The OX quiz window: its build, the question wrapped into three lines of whole characters, the hide
// message, short messages, the title's text-table format, and CountWholeCharacters.
#include <string>
#include <vector>

#include "field/field_ox_quiz.h"
#include "field_windows_fixture.h"
#include "render/ui_font.h"
#include "sampledata/sample_field_windows.h"
#include "ui/s_flat_window.h"

namespace {

using fieldtest::FieldWindowsTest;
using sampledata::BuildOxQuizMessage;

// Sends built quiz messages to the field scene and reads the result back from the window's
// controls. The fixture builds the window once per test, and its two readers return the row texts
// and the visibility. The question cases inherit that fixture and differ only in the text sent.
// The byte-counting rule behind the wrapping is tested apart, on plain strings without a scene.
class OxQuizWindow : public FieldWindowsTest {
protected:
    // The base runs first because m_pScene is used right after it. A failed ASSERT here keeps the
    // test body from running, so no test dereferences a missing window.
    void SetUp() override {
        FieldWindowsTest::SetUp();
        m_pScene->BuildOxQuizWindow();
        ASSERT_NE(m_pScene->m_pOxQuizWindow, nullptr);
    }
    // One entry per row, top row first, with unused rows as empty strings, so a compared vector
    // needs an entry for each row.
    std::vector<std::string> Lines() {
        std::vector<std::string> v;
        for (SText* p : m_pScene->m_apOxQuizLines) {
            v.push_back(Text(p));
        }
        return v;
    }
    bool Shown() { return m_pScene->m_pOxQuizWindow->IsVisible() != 0; }
};

TEST_F(OxQuizWindow, IsBuiltHiddenNearTheTopCentreWithRowsOfTheFontHeight) {
    SFlatWindow* pWindow = m_pScene->m_pOxQuizWindow;
    const float h = float(g_nUIFontHeight + 8);
    EXPECT_EQ(Find(kOxQuizWindowId), pWindow);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(pWindow->m_bTakesMouse, 0);
    EXPECT_EQ(pWindow->m_dwFillColor, 0xD01E1A16u);
    EXPECT_FLOAT_EQ(m_pScene->m_fOxQuizRowHeight, h);
    // Four rows are the title and three question lines. With a font height of 12, h is 20: the
    // height is 98 and the lines start at 30, 50 and 70, all before scaling.
    EXPECT_FLOAT_EQ(pWindow->m_fHeight, (4 * h + 18) * g_fRenderScaleY);
    // The offset of 260 is not scaled: at a width of 1024 the left edge is 512 - 260 = 252.
    EXPECT_FLOAT_EQ(pWindow->m_fX, GetRenderWidth() * 0.5f - 260);
    EXPECT_FLOAT_EQ(pWindow->m_fY, GetRenderHeight() * 0.085f);
    EXPECT_EQ(m_pScene->m_pOxQuizTitle->GetControlId(), kOxQuizTitleId);
    EXPECT_EQ(m_pScene->m_pOxQuizTitle->m_nAlignment, 1);
    for (int i = 0; i < kOxQuizLines; ++i) {
        SText* pLine = m_pScene->m_apOxQuizLines[i];
        EXPECT_EQ(pLine->GetControlId(), kOxQuizFirstLineId + i);
        EXPECT_FLOAT_EQ(pLine->m_fY, (float(i + 1) * h + 10) * g_fRenderScaleY);
        EXPECT_EQ(pLine->m_aLabels[0].m_nFontHeight, g_nUIFontHeight + 2);
    }
}

// Must stay above kQuestions, which copies it during static initialisation; within one file that
// runs from top to bottom.
const std::string k40(40, 'a');

struct QuizCase {
    const char* szName;
    std::string strQuestion;
    std::vector<std::string> vLines;
};
class OxQuizQuestions : public OxQuizWindow, public ::testing::WithParamInterface<QuizCase> {};

TEST_P(OxQuizQuestions, WrapIntoThreeLinesOfWholeCharacters) {
    // After the leading show flag come question number, total and seconds, in the order the title
    // prints them.
    EXPECT_EQ(m_pScene->OnReceiveOxQuiz(BuildOxQuizMessage(1, 3, 10, 25, GetParam().strQuestion).data()), 1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(m_pScene->m_pOxQuizTitle), "OX quiz  Q3 / 10   25 s left");
    EXPECT_EQ(Lines(), GetParam().vLines);
}

// A line takes at most 40 bytes. After 39 b's the two-byte character would fill bytes 40 and 41,
// so the first line ends at 39. The literal is split before "c" because c is a hex digit and would
// join the \xE3 escape.
const QuizCase kQuestions[] = {
    {.szName = "Short", .strQuestion = "Is the sea salty?", .vLines = {"Is the sea salty?", "", ""}},
    {.szName = "FortyFillTheFirstLineAndSpacesAreSkipped", .strQuestion = k40 + "   next", .vLines = {k40, "next", ""}},
    {.szName = "ADoubleByteCharacterAcrossByte40MovesWhole",
     .strQuestion = std::string(39, 'b') + "\xC4\xE3" + "c",
     .vLines = {std::string(39, 'b'),
                "\xC4\xE3"
                "c",
                ""}},
    {.szName = "TheTailBeyondThreeLinesIsLost",
     .strQuestion = k40 + std::string(40, 'b') + std::string(40, 'c') + "dddd",
     .vLines = {k40, std::string(40, 'b'), std::string(40, 'c')}},
    {.szName = "Empty", .strQuestion = "", .vLines = {"", "", ""}},
    {.szName = "AFullFieldIsCutAt127Bytes",
     .strQuestion = std::string(128, 'x'),
     .vLines = {std::string(40, 'x'), std::string(40, 'x'), std::string(40, 'x')}},
};
INSTANTIATE_TEST_SUITE_P(Questions, OxQuizQuestions, ::testing::ValuesIn(kQuestions),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(OxQuizWindow, AFirstFieldOfZeroHidesTheWindow) {
    m_pScene->OnReceiveOxQuiz(BuildOxQuizMessage(1, 1, 2, 3, "Q").data());
    ASSERT_TRUE(Shown());
    // Only the first field counts here: the other text is not written, so the old "Q" stays in the
    // hidden window.
    EXPECT_EQ(m_pScene->OnReceiveOxQuiz(BuildOxQuizMessage(0, 9, 9, 9, "other").data()), 1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Lines()[0], "Q");
}

TEST_F(OxQuizWindow, ShortMessagesAreDroppedWithALogLine) {
    for (uint16_t wSize : fieldtest::ShortSizes(kOxQuizSize)) {
        SCOPED_TRACE(wSize);
        EXPECT_EQ(m_pScene->OnReceiveOxQuiz(Shortened(BuildOxQuizMessage(1, 1, 2, 3, "Q"), wSize).data()), 1);
        EXPECT_FALSE(Shown());
    }
    EXPECT_NE(Log().find("Short message 3989"), std::string::npos) << Log();
}

TEST_F(OxQuizWindow, ATitleFormatTakingOtherArgumentsFallsBackToTheDefault) {
    // The title is given three integers; %s would read one as a pointer. The text is looked up for
    // each message, so the next format takes effect without a rebuild.
    SetText(2670, "Quiz %s");
    m_pScene->OnReceiveOxQuiz(BuildOxQuizMessage(1, 4, 5, 6, "Q").data());
    EXPECT_EQ(Text(m_pScene->m_pOxQuizTitle), "OX quiz  Q4 / 5   6 s left");
    SetText(2670, "Frage %d von %d, %d s");
    m_pScene->OnReceiveOxQuiz(BuildOxQuizMessage(1, 4, 5, 6, "Q").data());
    EXPECT_EQ(Text(m_pScene->m_pOxQuizTitle), "Frage 4 von 5, 6 s");
}

// nLimit and nCount are both bytes, not characters: "a" and one double-byte character count 3.
struct CountCase {
    const char* szText;
    int32_t nLimit;
    int32_t nCount;
};
class WholeCharacters : public ::testing::TestWithParam<CountCase> {};
TEST_P(WholeCharacters, NeverSplitADoubleByteCharacter) {
    EXPECT_EQ(CountWholeCharacters(GetParam().szText, GetParam().nLimit), GetParam().nCount);
}
// Four bytes of two pairs under a limit of 3 give 2, since the second pair would be cut. A lone
// \x81 at the end counts 1, and \x80 counts as a single byte.
const CountCase kCounts[] = {
    {"abc", 40, 3},  {"abcdef", 4, 4},   {"a\xC4\xE3", 2, 1}, {"a\xC4\xE3", 3, 3}, {"\xC4\xE3\xC4\xE3", 3, 2},
    {"\x81", 40, 1}, {"\x80\x80", 1, 1}, {"", 40, 0},         {"abc", 0, 0},       {"\xFE\xFEz", 3, 3},
};
INSTANTIATE_TEST_SUITE_P(Texts, WholeCharacters, ::testing::ValuesIn(kCounts));

TEST(WholeCharactersNull, CountsNothing) {
    EXPECT_EQ(CountWholeCharacters(nullptr, 40), 0);
}

} // namespace
