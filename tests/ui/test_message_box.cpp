// Message box: the question split that never cuts a double-byte character, the layouts, answers by button
// and key, focus while shown; message panel: its parts and its timing on the game clock.
#include <string>
#include <utility>
#include <vector>

#include "rules/string_table.h"
#include "ui/message_split.h"
#include "ui/s_message_box.h"
#include "ui_test_support.h"

namespace {

using uitest::Of;
using uitest::UiTest;

using Events = std::vector<std::pair<int32_t, int32_t>>;

// n single-byte letters.
std::string Letters(size_t n) {
    std::string str;
    for (size_t i = 0; i < n; ++i) {
        // The letters run from 'a' to 'z' and start again, so neighbouring bytes differ and a
        // split that loses or repeats one shows up in a comparison.
        str += static_cast<char>('a' + i % 26);
    }
    return str;
}

// One character of two bytes; cutting between them would leave half a character on each line.
const char kDoubleByte[] = "\xb0\xa1";

// nSplit is the byte offset at which the second line begins, or -1 if the text stays on one line.
struct SplitCase {
    const char* szName;
    std::string strText;
    int nSplit;
};

TEST(QuestionSplit, SplitsLongTextsBeforeByte34AtACharacterStart) {
    // Texts of up to 34 bytes stay whole; longer ones are cut at offset 33, or at 32 if byte 33 is
    // the second half of a character. A pair at 32-33 therefore moves the cut back, a pair at
    // 33-34 starts right on it, and in a text made only of pairs each character starts at an even
    // offset, which gives 32.
    const SplitCase aCases[] = {
        {"34 bytes stay whole", Letters(34), -1},
        {"35 single bytes", Letters(35), 33},
        {"40 single bytes", Letters(40), 33},
        {"double-byte character at bytes 32-33", Letters(32) + kDoubleByte + Letters(6), 32},
        {"double-byte character at bytes 33-34", Letters(33) + kDoubleByte + Letters(5), 33},
        {"double-byte character at bytes 31-32", Letters(31) + kDoubleByte + Letters(7), 33},
        {"only double-byte characters",
         [] {
             std::string s;
             for (int i = 0; i < 20; ++i) {
                 s += kDoubleByte;
             }
             return s;
         }(),
         32},
        {"empty", "", -1},
    };
    for (const SplitCase& c : aCases) {
        EXPECT_EQ(FindQuestionSplit(c.strText.c_str()), c.nSplit) << c.szName;
    }
    EXPECT_EQ(FindQuestionSplit(nullptr), -1);
}

TEST(QuestionSplit, NeverCutsADoubleByteCharacter) {
    // Texts of 35 to 60 bytes mixing single and double-byte characters by a fixed pattern of seeds.
    for (uint32_t uSeed = 1; uSeed < 400; ++uSeed) {
        std::string str;
        // One entry per byte of the text: true where a character starts, false for a second byte.
        // The split offset can then be looked up directly.
        std::vector<bool> vStarts;
        uint32_t u = uSeed;
        const size_t uLength = 35 + uSeed % 26;
        while (str.size() < uLength) {
            // Unsigned arithmetic wraps, so a seed gives the same text on every run and a failing
            // seed can be repeated. The next test uses the higher bits to make about one character
            // in three a double-byte one.
            u = u * 1103515245u + 12345u;
            vStarts.push_back(true);
            if ((u >> 16) % 3 == 0) {
                str += kDoubleByte;
                vStarts.push_back(false);
            } else {
                str += 'x';
            }
        }
        const int nSplit = FindQuestionSplit(str.c_str());
        // A character has at most two bytes, so stepping back from 33 to its start can never go
        // below 32.
        ASSERT_GE(nSplit, 32) << uSeed;
        ASSERT_LE(nSplit, 33) << uSeed;
        EXPECT_TRUE(vStarts[static_cast<size_t>(nSplit)]) << "cut inside a character, seed " << uSeed;
    }
}

class MessageBox : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice(1024, 768);
        MakeScene();
    }
    SMessageBox* Add(uint8_t byLayout) {
        auto* p = new SMessageBox("Message Box", byLayout, 0, 100);
        Container().AddControl(p);
        // The container is the box's listener and passes its answers on to the scene, which is why
        // the tests look for them in m_pScene->m_vEvents.
        p->SetEventListener(&Container());
        return p;
    }
};

TEST_F(MessageBox, OkCancelLayout) {
    SetStringTableEntry(237, "Notice");
    SetStringTableEntry(238, "OK");
    SetStringTableEntry(239, "Cancel");
    SMessageBox* p = Add(kMessageBoxOkCancel);
    // The box copies its title and button texts while it is built. The table can be emptied right
    // away, which also keeps these texts out of the tests that follow.
    SetStringTableEntry(237, "");
    SetStringTableEntry(238, "");
    SetStringTableEntry(239, "");
    EXPECT_EQ(p->m_nKind, kControlKindMessageBox);
    EXPECT_EQ(p->GetControlId(), 4617);
    EXPECT_EQ(p->GetRequestCode(), -1);
    EXPECT_EQ(p->m_bDraggable, 1);
    EXPECT_FLOAT_EQ(p->m_fX, 384.0f); // centred: 512 - 256 / 2
    EXPECT_STREQ(p->m_pTitle->GetText(), "Notice");
    EXPECT_STREQ(p->m_pFirstLine->GetText(), "");
    ASSERT_NE(p->m_pOkButton, nullptr);
    ASSERT_NE(p->m_pCancelButton, nullptr);
    EXPECT_EQ(p->m_pOkButton->GetControlId(), 1);
    EXPECT_EQ(p->m_pCancelButton->GetControlId(), 2);
    EXPECT_STREQ(p->m_pCancelButton->m_Sprite.m_szText, "Cancel");
    EXPECT_FLOAT_EQ(p->m_pCancelButton->m_fY, 132.0f);
    EXPECT_EQ(p->m_pOkFrame, nullptr);
    // The background is added last and so comes first.
    EXPECT_EQ(p->GetFirstChild(), p->m_pBackground);
    EXPECT_EQ(p->m_pBackground->m_Sprite.m_nPicture, 501);
}

TEST_F(MessageBox, OkOnlyAndButtonlessLayouts) {
    SMessageBox* pOk = Add(kMessageBoxOkOnly);
    ASSERT_NE(pOk->m_pOkButton, nullptr);
    EXPECT_EQ(pOk->m_pCancelButton, nullptr);
    ASSERT_NE(pOk->m_pOkFrame, nullptr);
    EXPECT_EQ(pOk->m_pOkFrame->GetParent(), nullptr);
    EXPECT_FLOAT_EQ(pOk->m_pOkButton->m_fX, 70.0f);
    // A layout value that is neither of the named ones gives a box with no buttons, so both
    // pointers can be null.
    SMessageBox* pNone = Add(2);
    EXPECT_EQ(pNone->m_pOkButton, nullptr);
    EXPECT_EQ(pNone->m_pCancelButton, nullptr);
}

TEST_F(MessageBox, AskPutsTheQuestionOnOneOrTwoLines) {
    SMessageBox* p = Add(kMessageBoxOkCancel);
    const std::string str34 = Letters(34);
    p->Ask(str34.c_str(), 12, nullptr);
    EXPECT_EQ(p->GetRequestCode(), 12);
    EXPECT_EQ(p->m_pFirstLine->GetText(), str34);
    EXPECT_STREQ(p->m_pSecondLine->GetText(), "");
    const std::string str35 = Letters(35);
    // 35 bytes are split into 33 and 2. The question before it fitted on one line and left the
    // second empty, so each call sets both lines anew.
    p->Ask(str35.c_str(), 13, nullptr);
    EXPECT_EQ(p->m_pFirstLine->GetText(), str35.substr(0, 33));
    EXPECT_EQ(p->m_pSecondLine->GetText(), str35.substr(33));
    const std::string strDouble = Letters(32) + kDoubleByte + Letters(6);
    p->Ask(strDouble.c_str(), 14, nullptr);
    EXPECT_EQ(p->m_pFirstLine->GetText(), Letters(32));
    EXPECT_EQ(p->m_pSecondLine->GetText(), std::string(kDoubleByte) + Letters(6));
    // A second text given by the caller switches the splitting off: the same 35 bytes now stay
    // whole on the first line.
    p->Ask(str35.c_str(), 15, "second");
    EXPECT_EQ(p->m_pFirstLine->GetText(), str35);
    EXPECT_STREQ(p->m_pSecondLine->GetText(), "second");
    // Asking does not show the box.
    p->SetVisible(0);
    p->Ask("again", 16, nullptr);
    EXPECT_EQ(p->IsVisible(), 0);
}

TEST_F(MessageBox, ShowingTakesTheFocusAndHidingDropsIt) {
    SMessageBox* p = Add(kMessageBoxOkCancel);
    p->SetVisible(1);
    EXPECT_EQ(Container().m_pFocus, p);
    EXPECT_EQ(p->IsFocused(), 1);
    p->SetVisible(0);
    EXPECT_EQ(Container().m_pFocus, nullptr);
    // A left press inside gives it the focus back.
    p->SetVisible(1);
    // Takes the focus away while the box remains visible, so that only the press can bring it
    // back. The point (400, 150) is inside the box, which starts at (384, 100).
    Container().SetFocus(nullptr);
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftDown, 1, 400, 150), 1);
    EXPECT_EQ(Container().m_pFocus, p);
}

// nResult is what OnCharEvent returns. nAnswer is the value reported to the listener: 0 for yes or
// OK, 1 for no or cancel.
struct KeyCase {
    int32_t nChar;
    int nResult;
    int32_t nAnswer; // -1: none
};

TEST_F(MessageBox, KeysAnswerWhileTheBoxHasTheFocus) {
    const KeyCase aCases[] = {{13, 1, 0},  {'Y', 1, 0},  {'y', 1, 0}, {'N', 1, 1},
                              {'n', 1, 1}, {'x', 0, -1}, {27, 0, -1}};
    for (uint8_t byLayout : {kMessageBoxOkCancel, kMessageBoxOkOnly}) {
        SMessageBox* p = Add(byLayout);
        for (const KeyCase& c : aCases) {
            m_pScene->m_vEvents.clear();
            // Has to be repeated for each key: an answer hides the box and drops the focus, and
            // the container hands characters to the focused control only.
            p->SetVisible(1);
            EXPECT_EQ(Container().OnCharEvent(c.nChar, 0), c.nResult) << c.nChar;
            if (c.nAnswer < 0) {
                EXPECT_TRUE(m_pScene->m_vEvents.empty()) << c.nChar;
                EXPECT_EQ(p->IsVisible(), 1) << c.nChar;
            } else {
                // Both layouts give the same result, so 'N' answers 1 even in the OK-only box,
                // which has no Cancel button.
                EXPECT_EQ(m_pScene->m_vEvents, (Events{{4617, c.nAnswer}})) << c.nChar;
                EXPECT_EQ(p->IsVisible(), 0) << c.nChar;
            }
        }
        // Both boxes report under the same control id, so the first is marked dead before the next
        // one is added.
        p->m_byDead = 1;
    }
}

TEST_F(MessageBox, WithoutAListenerKeysAreNotTaken) {
    SMessageBox* p = Add(kMessageBoxOkCancel);
    p->SetEventListener(nullptr);
    p->SetVisible(1);
    // With nobody to receive the answer, Enter is not consumed and the box stays open, so the
    // question is not lost.
    EXPECT_EQ(p->OnCharEvent(13, 0), 0);
    EXPECT_EQ(p->IsVisible(), 1);
}

TEST_F(MessageBox, ButtonClicksAnswerAndHoverReportsDoNot) {
    SMessageBox* p = Add(kMessageBoxOkCancel);
    p->SetVisible(1);
    // Buttons also report pointer moves. These must return 0 and leave the box open, or passing
    // over a button would already answer.
    EXPECT_EQ(p->OnControlEvent(1, kButtonEventMove), 0);
    EXPECT_EQ(p->IsVisible(), 1);
    // A report from this id is consumed without giving an answer or closing the box.
    EXPECT_EQ(p->OnControlEvent(20589, 0), 1);
    EXPECT_TRUE(m_pScene->m_vEvents.empty());
    EXPECT_EQ(p->OnControlEvent(1, kButtonEventClick), 1);
    EXPECT_EQ(p->IsVisible(), 0);
    p->SetVisible(1);
    EXPECT_EQ(p->OnControlEvent(2, kButtonEventClick), 1);
    // Button ids and answers are offset by one: OK has id 1 and answers 0, Cancel has id 2 and
    // answers 1.
    EXPECT_EQ(m_pScene->m_vEvents, (Events{{4617, 0}, {4617, 1}}));
    // An OK-only box has no Cancel button to answer with.
    SMessageBox* pOk = Add(kMessageBoxOkOnly);
    EXPECT_EQ(pOk->OnControlEvent(2, kButtonEventClick), 0);
}

TEST_F(MessageBox, RequestCodeStaysUntilTheNextQuestion) {
    SMessageBox* p = Add(kMessageBoxOkCancel);
    p->Ask("Sell it?", 300, nullptr);
    p->m_nRequestArgument = 9;
    p->SetVisible(1);
    // Answering hides the box but keeps the request code and its argument. The event carries just
    // the control id and the answer, so a handler reads the code afterwards to learn which
    // question was meant.
    p->OnCharEvent('y', 0);
    EXPECT_EQ(p->GetRequestCode(), 300);
    EXPECT_EQ(p->m_nRequestArgument, 9);
    p->SetRequestCode(301);
    EXPECT_EQ(p->GetRequestCode(), 301);
}

TEST_F(MessageBox, DrawsOnlyItsParts) {
    SMessageBox* p = Add(kMessageBoxOkCancel);
    const auto v = Frame();
    // The box's own sprite never enters the draw queue; what is seen comes from its children, such
    // as the background.
    EXPECT_TRUE(Of(v, &p->m_Sprite).empty());
    EXPECT_EQ(Of(v, &p->m_pBackground->m_Sprite).size(), 1u);
}

class MessagePanel : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice(1024, 768);
        MakeScene();
        // The clock has to be set before the panel is built, because the constructor takes the
        // current game time as the start of its duration.
        g_nGameTime = 1000;
        m_pPanel = new SMessagePanel("Message Panel", 160, 80, 480, 24, 2000);
        Container().AddControl(m_pPanel);
    }
    // Renders a whole frame, so it is more than a query: a panel past its duration is hidden by
    // this very call.
    bool Drawn() { return !Of(Frame(), &m_pPanel->m_Sprite).empty(); }

    SMessagePanel* m_pPanel = nullptr;
};

TEST_F(MessagePanel, PartsAndLook) {
    EXPECT_EQ(m_pPanel->m_nKind, kControlKindMessagePanel);
    EXPECT_EQ(m_pPanel->GetControlId(), 5638);
    EXPECT_EQ(m_pPanel->m_Sprite.m_nPicture, -789);
    EXPECT_EQ(m_pPanel->m_Sprite.m_dwColor, 0xaa000000u);
    EXPECT_EQ(m_pPanel->m_dwShownTime, 1000u);
    EXPECT_STREQ(m_pPanel->m_pTextLine->GetText(), "Message Panel");
    EXPECT_EQ(m_pPanel->m_pTextLine->m_nAlignment, 1);
    EXPECT_FLOAT_EQ(m_pPanel->m_pTextLine->m_fWidth, 428.0f);
    EXPECT_EQ(m_pPanel->m_pSecondLine->GetParent(), nullptr);
    EXPECT_FLOAT_EQ(m_pPanel->m_pLeftCap->m_fX, -11.0f);
    // The caps sit outside the panel: the left one ends up at -11, the right one starts at the
    // panel's width of 480.
    EXPECT_FLOAT_EQ(m_pPanel->m_pRightCap->m_fX, 480.0f);
    // Added last, the text line comes first.
    EXPECT_EQ(m_pPanel->GetFirstChild(), m_pPanel->m_pTextLine);
}

TEST_F(MessagePanel, HidesAtTheFirstRenderPastItsDuration) {
    g_nGameTime = 5000;
    m_pPanel->ShowMessage("Saved", 2000);
    m_pPanel->SetVisible(0);
    m_pPanel->ShowMessage("Saved", 2000);
    EXPECT_EQ(m_pPanel->IsVisible(), 0); // ShowMessage leaves the visible flag alone
    m_pPanel->Show(1, 1);
    EXPECT_STREQ(m_pPanel->m_pTextLine->GetText(), "Saved");
    // Shown at 5000 for 2000, the panel is exactly 2000 old at 7000 and stays; at 7001 it has
    // exceeded its duration. The check comes after the drawing, so that frame still shows it and
    // the next one does not.
    g_nGameTime = 7000;
    EXPECT_TRUE(Drawn());
    EXPECT_EQ(m_pPanel->IsVisible(), 1);
    g_nGameTime = 7001;
    EXPECT_TRUE(Drawn()); // drawn in the frame that hides it
    EXPECT_EQ(m_pPanel->IsVisible(), 0);
    EXPECT_FALSE(Drawn());
}

TEST_F(MessagePanel, TheTimeRunsFromTheLastMessage) {
    g_nGameTime = 5000;
    m_pPanel->ShowMessage("first", 2000);
    m_pPanel->Show(1, 0);
    g_nGameTime = 6500;
    m_pPanel->ShowMessage("second", 2000);
    // 3000 have passed since the first message but only 1500 since the second, so the panel stays.
    // At 8501 the second is 2001 old and the panel goes.
    g_nGameTime = 8000;
    Frame();
    EXPECT_EQ(m_pPanel->IsVisible(), 1);
    g_nGameTime = 8501;
    Frame();
    EXPECT_EQ(m_pPanel->IsVisible(), 0);
}

TEST_F(MessagePanel, DurationZeroStaysUntilHidden) {
    // A duration of 0 means no time limit, not an immediate end: even at 900000 only Show(0, 0)
    // takes the panel away.
    m_pPanel->ShowMessage("Stay", 0);
    m_pPanel->Show(1, 1);
    g_nGameTime = 900000;
    EXPECT_TRUE(Drawn());
    EXPECT_EQ(m_pPanel->IsVisible(), 1);
    m_pPanel->Show(0, 0);
    EXPECT_FALSE(Drawn());
}

TEST_F(MessagePanel, ConstructionStartsTheClock) {
    // No message has been shown here. Built at 1000 with a duration of 2000, the panel lasts
    // through 3000 and is hidden by the frame at 3001.
    g_nGameTime = 3000;
    Frame();
    EXPECT_EQ(m_pPanel->IsVisible(), 1);
    g_nGameTime = 3001;
    Frame();
    EXPECT_EQ(m_pPanel->IsVisible(), 0);
}

} // namespace
