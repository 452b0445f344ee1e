// The message box: default answers by style, the headless back end, installing another.
#include "platform/win/message_box.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the answer computed from a style word against a table, then sends MessageBoxA through two
// back ends, the headless one and one that counts its calls. The installed back end is shared by
// the whole process: SetMessageBoxBackend takes the new one and hands the previous one back. Both
// tests that swap it keep the old one and reinstall it before they end.
struct AnswerCase {
    unsigned uType;
    int nAnswer;
};

class DefaultAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(DefaultAnswer, IsTheStylesDefaultButton) {
    EXPECT_EQ(plat::DefaultMessageBoxAnswer(GetParam().uType), GetParam().nAnswer);
}

// The low hex digit picks the button set and the DEFBUTTON bits pick the position in it: kMB_YESNO
// with kMB_DEFBUTTON2 is 0x104, whose second button is No. A position past the last button falls
// back to the first, so Yes/No with kMB_DEFBUTTON4 answers kIDYES. Icon, topmost and foreground
// bits leave the answer alone.
const AnswerCase kAnswers[] = {
    {plat::kMB_OK, plat::kIDOK},
    {plat::kMB_OK | plat::kMB_DEFBUTTON2, plat::kIDOK}, // no second button: the first
    {plat::kMB_OKCANCEL, plat::kIDOK},
    {plat::kMB_OKCANCEL | plat::kMB_DEFBUTTON2, plat::kIDCANCEL},
    {plat::kMB_YESNO | plat::kMB_ICONQUESTION, plat::kIDYES},
    {plat::kMB_YESNO | plat::kMB_DEFBUTTON2, plat::kIDNO},
    {plat::kMB_YESNOCANCEL | plat::kMB_DEFBUTTON3, plat::kIDCANCEL},
    {plat::kMB_ABORTRETRYIGNORE | plat::kMB_DEFBUTTON2, plat::kIDRETRY},
    {plat::kMB_RETRYCANCEL | plat::kMB_TOPMOST | plat::kMB_SETFOREGROUND, plat::kIDRETRY},
    {plat::kMB_CANCELTRYCONTINUE | plat::kMB_DEFBUTTON3, plat::kIDCONTINUE},
    {plat::kMB_YESNO | plat::kMB_DEFBUTTON4, plat::kIDYES},
    {0x0000000Fu, plat::kIDOK}, // not a button set
};

INSTANTIATE_TEST_SUITE_P(MessageBox, DefaultAnswer, testing::ValuesIn(kAnswers));

// Win32's numbers, which callers and data may carry.
static_assert(plat::kMB_OKCANCEL == 1 && plat::kMB_YESNO == 4 && plat::kMB_ICONHAND == 0x10);
static_assert(plat::kMB_DEFBUTTON2 == 0x100 && plat::kMB_SYSTEMMODAL == 0x1000 && plat::kMB_SETFOREGROUND == 0x10000);
static_assert(plat::kMB_TOPMOST == 0x40000 && plat::kIDOK == 1 && plat::kIDCANCEL == 2 && plat::kIDYES == 6);

TEST(MessageBox, HeadlessPrintsCaptionAndTextAndAnswersAtOnce) {
    auto pOld = plat::SetMessageBoxBackend(plat::CreateHeadlessMessageBox());
    testing::internal::CaptureStdout();
    int nAnswer = plat::MessageBoxA(nullptr, "Lang\\en.pak : 3 files\n", "QEL Language Pack", plat::kMB_OK);
    int nSecond = plat::MessageBoxA(nullptr, "no line end", nullptr, plat::kMB_YESNO | plat::kMB_DEFBUTTON2);
    // The capture ends before the first EXPECT, so a failure report reaches the real output and
    // not strOut.
    std::string strOut = testing::internal::GetCapturedStdout();
    plat::SetMessageBoxBackend(std::move(pOld));
    EXPECT_EQ(nAnswer, plat::kIDOK);
    EXPECT_EQ(nSecond, plat::kIDNO);
    // A line end is added only when the text has none: the first text keeps its own, the second
    // gets one. A null caption prints as empty brackets.
    EXPECT_EQ(strOut, "[QEL Language Pack]\nLang\\en.pak : 3 files\n[]\nno line end\n");
}

class CountingBox : public plat::MessageBoxBackend {
public:
    // The counter belongs to the test and is only referred to here, so it must outlive the box.
    explicit CountingBox(int& nCalls) : m_nCalls(nCalls) {}
    int Show(void* hWnd, const char* szText, const char* szCaption, unsigned uType) override {
        ++m_nCalls;
        // Building a std::string from null is undefined, so this relies on MessageBoxA passing
        // empty strings for a null caption or text.
        m_strLast = std::string(szCaption) + "|" + szText;
        return plat::kIDCANCEL;
    }
    std::string m_strLast;

private:
    int& m_nCalls;
};

TEST(MessageBox, InstalledBackEndTakesEveryCallUntilReplaced) {
    int nCalls = 0;
    auto pBox = std::make_unique<CountingBox>(nCalls);
    // Ownership moves away in the next call; this pointer stays good because the box lives on in
    // the installed slot and then in pMine.
    CountingBox* pRaw = pBox.get();
    auto pOld = plat::SetMessageBoxBackend(std::move(pBox));
    EXPECT_EQ(plat::MessageBoxA(reinterpret_cast<void*>(0x1234), "text", "cap", plat::kMB_OK), plat::kIDCANCEL);
    EXPECT_EQ(pRaw->m_strLast, "cap|text");
    EXPECT_EQ(plat::MessageBoxA(nullptr, nullptr, nullptr, plat::kMB_OK), plat::kIDCANCEL);
    EXPECT_EQ(pRaw->m_strLast, "|");
    auto pMine = plat::SetMessageBoxBackend(std::move(pOld));
    EXPECT_EQ(nCalls, 2);
    // The handed-back back end still works.
    EXPECT_EQ(pMine->Show(nullptr, "x", "y", 0), plat::kIDCANCEL);
    EXPECT_EQ(nCalls, 3);
}

} // namespace
