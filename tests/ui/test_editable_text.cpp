// Edit boxes: typing and deleting CP936 text without ever splitting a double-byte character, caret moves,
// the full box and its refused character, the password mask, the reports to the listener, Escape, the
// caret drawing and the clipboard (the window layer's headless clipboard stands in for the system's).
#include <cstring>

#include "core/new_app.h"
#include "platform/base/scoped_game_folder.h"
#include "platform/win/clipboard.h"
#include "platform/win/keyboard.h"
#include "rules/client_log.h"
#include "ui/s_editable_text.h"
#include "ui_test_support.h"

namespace {

using uitest::UiTest;

// "测" and "试" in code page 936.
constexpr const char* kCe = "\xB2\xE2";
constexpr const char* kShi = "\xCA\xD4";

// Keeps each report as a pair of control id and value, in order of arrival. m_nResult is what the
// box gets as the answer, and the box returns it from its own key handler, so a test can set it to
// 0 to see that answer passed through.
class Listener : public IEventListener {
public:
    int32_t OnControlEvent(int32_t nControlId, int32_t nValue) override {
        m_vEvents.emplace_back(nControlId, nValue);
        return m_nResult;
    }
    std::vector<std::pair<int32_t, int32_t>> m_vEvents;
    int32_t m_nResult = 1;
};

class EditBox : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice();
        MakeScene();
    }
    // Makes a box covering 10..210 by 10..30 that is ready for keys. The focus flag is set
    // directly, because an unfocused box ignores keys; the container's m_pFocus is not touched, so
    // a test that checks it must call SetFocus itself. Refresh comes last, since some tests read
    // the label and line sprite before any frame is drawn.
    SEditableText* Add(const char* szText, int32_t nMaxLength = 40, int32_t bPassword = 0) {
        auto* p = new SEditableText(-1, szText, nMaxLength, bPassword, 0xFFFFFFFF, 10, 10, 200, 20, 0, 0, 0, 0);
        Container().AddControl(p);
        p->m_nControlId = 321;
        p->SetEventListener(&m_listener);
        p->m_bFocused = 1;
        p->Refresh();
        return p;
    }
    // Sends the text one byte at a time, so a double-byte character arrives as two events. The
    // cast keeps bytes above 0x7F positive where char is signed.
    static void Type(SEditableText* p, const std::string& str) {
        for (char c : str) {
            p->OnCharEvent(uint8_t(c), 0);
        }
    }
    Listener m_listener;
};

// The clipboard keys act only while the application object exists; it is made in a folder of its own.
class ClipboardBox : public EditBox {
protected:
    // The folder must exist before the application object is made in it.
    void SetUp() override {
        EditBox::SetUp();
        m_pFolder = std::make_unique<qeltest::ScopedGameFolder>();
        m_pApp = std::make_unique<NewApp>();
    }
    // Takes things down in the reverse order: the application first, then the log, so that it is
    // closed before the folder goes. A test may already have reset m_pApp; a second reset does
    // nothing.
    void TearDown() override {
        m_pApp.reset();
        CloseClientLog();
        m_pFolder.reset();
        EditBox::TearDown();
    }
    std::unique_ptr<qeltest::ScopedGameFolder> m_pFolder;
    std::unique_ptr<NewApp> m_pApp;
};

// At the end of the text a lead byte is appended at once, but inside it is held in m_byPendingLead
// until its pair comes. With the caret at 1, CA changes nothing; D4 then inserts both bytes,
// giving a, CA, D4, B2, E2 and caret 3.
TEST_F(EditBox, DoubleByteCharactersArriveWholeAtTheEndAndInside) {
    SEditableText* p = Add(nullptr);
    Type(p, std::string("a") + kCe);
    EXPECT_STREQ(p->GetText(), (std::string("a") + kCe).c_str());
    EXPECT_EQ(p->m_nCaret, 3);
    p->m_nCaret = 1;
    EXPECT_EQ(p->OnCharEvent(0xCA, 0), 1);
    EXPECT_STREQ(p->GetText(), (std::string("a") + kCe).c_str()) << "a lead byte inside waits for its pair";
    EXPECT_EQ(p->m_byPendingLead, 0xCA);
    p->OnCharEvent(0xD4, 0);
    EXPECT_STREQ(p->GetText(), (std::string("a") + kShi + kCe).c_str());
    EXPECT_EQ(p->m_nCaret, 3);
    p->OnCharEvent('z', 0);
    EXPECT_STREQ(p->GetText(), (std::string("a") + kShi + "z" + kCe).c_str());
    EXPECT_STREQ(p->m_aLineSprites[0].m_szText, p->GetText()) << "the display follows the input";
}

// Carets are byte offsets: the text is 1 + 2 + 1 + 2 = 6 bytes. Backspace at 6 takes two bytes and
// leaves the caret at 4; at 3 it takes B2 E2 and leaves it at 1. At either edge the key still
// counts as handled and returns 1.
TEST_F(EditBox, DeletionRemovesWholeCharacters) {
    SEditableText* p = Add((std::string("a") + kCe + "b" + kShi).c_str());
    EXPECT_EQ(p->m_nCaret, 6);
    p->OnCharEvent(8, 0);
    EXPECT_STREQ(p->GetText(), (std::string("a") + kCe + "b").c_str());
    EXPECT_EQ(p->m_nCaret, 4);
    p->m_nCaret = 3;
    p->OnCharEvent(8, 0);
    EXPECT_STREQ(p->GetText(), "ab");
    EXPECT_EQ(p->m_nCaret, 1);
    p->SetInputText((std::string("a") + kCe + "b").c_str());
    p->m_nCaret = 1;
    EXPECT_EQ(p->OnKeyDownEvent(plat::VK_DELETE), 1);
    EXPECT_STREQ(p->GetText(), "ab") << "Delete takes both bytes after the caret";
    p->m_nCaret = 0;
    EXPECT_EQ(p->OnCharEvent(8, 0), 1) << "Backspace at the start does nothing";
    EXPECT_STREQ(p->GetText(), "ab");
    p->m_nCaret = 2;
    EXPECT_EQ(p->OnKeyDownEvent(plat::VK_DELETE), 1);
    EXPECT_STREQ(p->GetText(), "ab") << "Delete at the end does nothing";
}

// One key press: the caret's byte offset before it, the key, and the offset expected after it.
struct CaretCase {
    int32_t nFrom;
    int nKey;
    int32_t nTo;
};

TEST_F(EditBox, CaretMovesByWholeCharacters) {
    // a 测 b: bytes a, B2, E2, b.
    SEditableText* p = Add((std::string("a") + kCe + "b").c_str());
    // Offset 2 lies between the two bytes of the character, and Home still works from there.
    // Carets out of range are first brought into the text: 90 becomes 4 and Left goes to 3, -4
    // becomes 0 and Right goes to 1.
    const CaretCase aCases[] = {{4, plat::VK_LEFT, 3},  {3, plat::VK_LEFT, 1},  {1, plat::VK_LEFT, 0},
                                {0, plat::VK_LEFT, 0},  {0, plat::VK_RIGHT, 1}, {1, plat::VK_RIGHT, 3},
                                {3, plat::VK_RIGHT, 4}, {4, plat::VK_RIGHT, 4}, {2, plat::VK_HOME, 0},
                                {1, plat::VK_END, 4},   {90, plat::VK_LEFT, 3}, {-4, plat::VK_RIGHT, 1}};
    for (const CaretCase& c : aCases) {
        p->m_nCaret = c.nFrom;
        // A stale lead byte and blink count are planted before each key, so the checks show that
        // both are reset even when the caret cannot move, as with Left at 0. A lead byte left over
        // would pair with a byte typed at the new place.
        p->m_byPendingLead = 0xB2;
        p->m_nBlink = 0;
        EXPECT_EQ(p->OnKeyDownEvent(c.nKey), 1);
        EXPECT_EQ(p->m_nCaret, c.nTo) << c.nFrom << " key " << c.nKey;
        EXPECT_EQ(p->m_byPendingLead, 0);
        // The bar appears when the count reaches 10, so 9 makes the very next frame show it.
        EXPECT_EQ(p->m_nBlink, 9) << "the caret shows at the next frame";
    }
    // Letter keys are left alone here; their text comes through OnCharEvent.
    EXPECT_EQ(p->OnKeyDownEvent('A'), 0);
}

// The reported values are 0 Enter, 1 Tab, 2 Page Up, 3 Up, 4 Page Down, 5 Down and 7 for Backspace
// with nothing to delete. The key's return value is the listener's answer, or 0 when there is no
// listener.
TEST_F(EditBox, NavigationKeysAndEnterTabBackspaceReport) {
    SEditableText* p = Add(nullptr);
    const std::pair<int, int32_t> aKeys[] = {
        {plat::VK_PRIOR, 2}, {plat::VK_UP, 3}, {plat::VK_NEXT, 4}, {plat::VK_DOWN, 5}};
    for (const auto& [nKey, nValue] : aKeys) {
        EXPECT_EQ(p->OnKeyDownEvent(nKey), 1);
        EXPECT_EQ(m_listener.m_vEvents.back(), (std::pair<int32_t, int32_t>{321, nValue}));
    }
    EXPECT_EQ(p->OnCharEvent(13, 0), 1);
    EXPECT_EQ(m_listener.m_vEvents.back().second, 0);
    EXPECT_EQ(p->OnCharEvent(9, 0), 1);
    EXPECT_EQ(m_listener.m_vEvents.back().second, 1);
    EXPECT_EQ(p->OnCharEvent(8, 0), 1);
    EXPECT_EQ(m_listener.m_vEvents.back().second, 7) << "Backspace on an empty line";
    m_listener.m_nResult = 0;
    EXPECT_EQ(p->OnCharEvent(13, 0), 0) << "the listener's answer";
    p->SetEventListener(nullptr);
    EXPECT_EQ(p->OnCharEvent(13, 0), 0);
    EXPECT_EQ(p->OnKeyDownEvent(plat::VK_UP), 0);
    // Only an enabled, focused box takes keys.
    p->m_bFocused = 0;
    EXPECT_EQ(p->OnCharEvent('a', 0), 0);
    EXPECT_EQ(p->OnKeyDownEvent(plat::VK_HOME), 0);
    EXPECT_EQ(p->OnKeyUpEvent(plat::VK_HOME), 0);
    p->m_bFocused = 1;
    // A focused, enabled box also takes the key's release, though it does nothing to the text.
    EXPECT_EQ(p->OnKeyUpEvent(plat::VK_HOME), 1);
    p->m_bEnabled = 0;
    EXPECT_EQ(p->OnCharEvent('a', 0), 0);
    EXPECT_STREQ(p->GetText(), "");
}

// The limit is 10 bytes. With 9 in place B2 is appended and fills the box, so E2 finds no room; B2
// is then removed again rather than left as half a character, E2 is recorded as refused, and the
// caret returns to 9.
TEST_F(EditBox, AFullBoxRefusesTheCharacterAndDropsALoneLeadByte) {
    SEditableText* p = Add("0123456789", 10);
    EXPECT_EQ(p->OnCharEvent('a', 0), 1);
    EXPECT_STREQ(p->GetText(), "0123456789");
    EXPECT_EQ(p->m_byRefusedChar, 'a');
    // The last byte a lead byte without its second byte: it goes first.
    p->SetInputText("012345678");
    p->OnCharEvent(0xB2, 0);
    EXPECT_EQ(p->GetInputLength(), 10);
    EXPECT_EQ(p->OnCharEvent(0xE2, 0), 1);
    EXPECT_STREQ(p->GetText(), "012345678");
    EXPECT_EQ(p->m_byRefusedChar, 0xE2);
    EXPECT_EQ(p->m_nCaret, 9);
    p->OnCharEvent('x', 0);
    EXPECT_STREQ(p->GetText(), "012345678x");
    EXPECT_EQ(p->m_byRefusedChar, 0) << "an appended character clears it";
    // Inside a full text a character is dropped, nothing recorded.
    p->m_nCaret = 2;
    p->OnCharEvent('y', 0);
    EXPECT_STREQ(p->GetText(), "012345678x");
    EXPECT_EQ(p->m_byRefusedChar, 0);
    // A double-byte character needs two bytes of room inside the text.
    p->SetInputText("01234567");
    // With 8 bytes there is room for exactly one pair inside, which brings the text to 10. The
    // next pair is dropped whole.
    p->m_nCaret = 2;
    p->OnCharEvent(0xB2, 0);
    p->OnCharEvent(0xE2, 0);
    EXPECT_STREQ(p->GetText(), (std::string("01") + kCe + "234567").c_str());
    p->m_nCaret = 2;
    p->OnCharEvent(0xCA, 0);
    p->OnCharEvent(0xD4, 0);
    EXPECT_EQ(p->GetInputLength(), 10) << "no room for two more bytes";
}

// An asked limit of 1000 is lowered to 255, and typing and SetInputText both hold to it.
TEST_F(EditBox, MaximumLengthIsHeldWithinTheBuffer) {
    SEditableText* p = Add(nullptr, 1000);
    EXPECT_EQ(p->m_nMaxLength, 255);
    Type(p, std::string(300, 'q'));
    EXPECT_EQ(p->GetInputLength(), 255);
    p->SetInputText(std::string(400, 'r').c_str());
    EXPECT_EQ(p->GetInputLength(), 255);
    // A starting text is cut to the maximum on a character boundary.
    SEditableText* pCut = Add((std::string("ab") + kCe + "cd").c_str(), 3);
    EXPECT_STREQ(pCut->GetText(), "ab");
    EXPECT_EQ(pCut->m_nCaret, 2);
    SEditableText* pNone = Add(" ");
    EXPECT_STREQ(pNone->GetText(), "") << "one space counts as no text";
    // Underscores in a starting text turn into spaces.
    SEditableText* pUnderscore = Add("a_b");
    EXPECT_STREQ(pUnderscore->GetText(), "a b");
}

TEST_F(EditBox, PercentIsNeverTypedEscapeClearsUnlessLocked) {
    SEditableText* p = Add("ab");
    EXPECT_EQ(p->OnCharEvent('%', 0), 0);
    EXPECT_STREQ(p->GetText(), "ab");
    // Add sets only the box's own flag. Without this call m_pFocus would not point at the box, and
    // the check that Escape clears it would prove nothing.
    Container().SetFocus(p);
    // While the lock is set Escape is still handled (it returns 1), but text and focus stay.
    g_nChatLineLock = 1;
    EXPECT_EQ(p->OnCharEvent(27, 0), 1);
    EXPECT_STREQ(p->GetText(), "ab");
    EXPECT_EQ(Container().m_pFocus, p);
    g_nChatLineLock = 0;
    EXPECT_EQ(p->OnCharEvent(27, 0), 1);
    EXPECT_STREQ(p->GetText(), "");
    EXPECT_EQ(p->m_bFocused, 0);
    EXPECT_EQ(Container().m_pFocus, nullptr);
}

// The mask has one star per byte and touches only the display; GetText keeps the real input. A
// refused copy still returns 1, so the clipboard is filled with a known text first, and finding it
// unchanged is the proof.
TEST_F(ClipboardBox, PasswordShowsStarsAndRefusesCopying) {
    SEditableText* p = Add("abc", 40, 1);
    EXPECT_STREQ(p->m_aLineSprites[0].m_szText, "***");
    EXPECT_STREQ(p->m_aLabels[0].GetText(), "***");
    EXPECT_STREQ(p->GetText(), "abc");
    ASSERT_TRUE(plat::SetClipboardTextCp936("before"));
    EXPECT_EQ(p->CopyToClipboard(1), 1);
    std::string str;
    ASSERT_TRUE(plat::GetClipboardTextCp936(&str));
    EXPECT_EQ(str, "before");
    EXPECT_STREQ(p->GetText(), "abc") << "no cut either";
}

// The argument is 0 for copy and 1 for cut. Without the focus, or without the application object,
// copy and paste return 0 and leave the text alone.
TEST_F(ClipboardBox, CopyAndCutPutTheInputOnTheClipboard) {
    SEditableText* p = Add((std::string("x") + kCe).c_str());
    EXPECT_EQ(p->CopyToClipboard(0), 1);
    std::string str;
    ASSERT_TRUE(plat::GetClipboardTextCp936(&str));
    EXPECT_EQ(str, std::string("x") + kCe);
    EXPECT_STREQ(p->GetText(), (std::string("x") + kCe).c_str());
    EXPECT_EQ(p->CopyToClipboard(1), 1);
    EXPECT_STREQ(p->GetText(), "");
    p->m_bFocused = 0;
    EXPECT_EQ(p->CopyToClipboard(0), 0);
    EXPECT_EQ(p->PasteFromClipboard(), 0);
    p->m_bFocused = 1;
    m_pApp.reset();
    p->SetInputText("kept");
    ASSERT_TRUE(plat::SetClipboardTextCp936("other"));
    EXPECT_EQ(p->CopyToClipboard(1), 0) << "no application object";
    EXPECT_EQ(p->PasteFromClipboard(), 0);
    EXPECT_STREQ(p->GetText(), "kept");
}

// A pasted text and what the filter should leave of it.
struct FilterCase {
    std::string strIn;
    std::string strOut;
};

TEST(PasteFilter, ControlCharactersPercentAndLineBreaks) {
    // A run of line breaks becomes one space, and none is added after a space or at the start: "a,
    // break, break, b" gives "a b". A tab also becomes a space, spaces at the end go, and percent
    // and other control characters vanish without a space.
    const FilterCase aCases[] = {
        {"a\r\n\r\nb  ", "a b"},
        {"\r\n\tab", "ab"},
        {"a \r\nb", "a b"},
        {"a\tb\tc", "a b c"},
        {"50%\x01\x7F!", "50!"},
        {std::string("\xB2\xE2\r\n\xCA\xD4"), std::string("\xB2\xE2 \xCA\xD4")},
        {"   ", ""},
        {"", ""},
    };
    for (const FilterCase& c : aCases) {
        EXPECT_EQ(FilterPastedText(c.strIn), c.strOut) << c.strIn;
    }
    EXPECT_EQ(FilterPastedText(std::string(2000, 'k')).size(), 511u) << "at most 511 characters";
}

// Two of the 5 bytes are used, so 3 are free. The filter removes the percent and the break,
// leaving two characters of 2 bytes; the first fits and the second would need 2 bytes where 1 is
// left. The caret moves from 1 to 3. Of "zz" only one byte then fits.
TEST_F(ClipboardBox, PasteInsertsWholeCharactersThatFitAtTheCaret) {
    SEditableText* p = Add("ab", 5);
    p->m_nCaret = 1;
    ASSERT_TRUE(plat::SetClipboardTextCp936(std::string("%\r\n") + kCe + kShi));
    EXPECT_EQ(p->PasteFromClipboard(), 1);
    EXPECT_STREQ(p->GetText(), (std::string("a") + kCe + "b").c_str()) << "room for 3 bytes: one character";
    EXPECT_EQ(p->m_nCaret, 3);
    EXPECT_EQ(p->m_nBlink, 9);
    ASSERT_TRUE(plat::SetClipboardTextCp936("zz"));
    p->PasteFromClipboard();
    EXPECT_STREQ(p->GetText(), (std::string("a") + kCe + "zb").c_str());
    p->PasteFromClipboard();
    EXPECT_EQ(p->GetInputLength(), 5) << "a full box takes nothing more";
}

TEST_F(EditBox, CaretBlinksAtTheEndAndStaysInsideTheText) {
    SEditableText* p = Add("ab");
    // Starting the count at 0 makes the frame numbers predictable; vShown[i] is frame i + 1.
    p->m_nBlink = 0;
    std::vector<std::string> vShown;
    for (int i = 0; i < 20; ++i) {
        Frame();
        vShown.push_back(p->m_aLabels[0].GetText());
    }
    // Frames 1..9 keep the text; frame 10 adds the bar; frame 20 (counter 0) takes it away.
    EXPECT_EQ(vShown[8], "ab");
    EXPECT_EQ(vShown[9], "ab|");
    EXPECT_EQ(vShown[18], "ab|");
    EXPECT_EQ(vShown[19], "ab");
    // The count has just wrapped to 0, when a bar at the end would stay hidden for nine more
    // frames. Inside the text the bar shows at once.
    p->m_nCaret = 1;
    Frame();
    EXPECT_STREQ(p->m_aLabels[0].GetText(), "a|b");
    EXPECT_STREQ(p->m_aLineSprites[0].m_szText, "ab") << "the bar inside is not part of the display text";
    EXPECT_EQ(p->m_nDrawnCaret, 1);
    // Losing the focus takes the bar away.
    p->m_bFocused = 0;
    Frame();
    EXPECT_STREQ(p->m_aLabels[0].GetText(), "ab");
    // -1 stands for no caret drawn.
    EXPECT_EQ(p->m_nDrawnCaret, -1);
}

// (5, 5) is outside the box and (20, 20) inside. Moving over it sets only the hover flag and
// returns 0; the press gives the focus and is taken. With m_bTakesMouse off the same press is
// passed on.
TEST_F(EditBox, APressInsideTakesTheFocus) {
    SEditableText* p = Add("ab");
    p->m_bFocused = 0;
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftDown, 0, 5, 5), 0);
    EXPECT_EQ(p->m_bFocused, 0);
    EXPECT_EQ(p->OnMouseEvent(kMouseMove, 0, 20, 20), 0);
    EXPECT_EQ(p->m_bHovered, 1);
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftDown, 0, 20, 20), 1);
    EXPECT_EQ(p->m_bFocused, 1);
    p->m_bTakesMouse = 0;
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftDown, 0, 20, 20), 0);
}

} // namespace
