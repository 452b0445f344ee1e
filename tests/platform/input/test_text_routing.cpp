// Typed text from the window layer: plain characters as WM_CHAR bytes, compositions and their results
// through the input context, control keys, candidate lists, and each character reaching the game once.
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/cp936.h"
#include "platform/input/ime_context.h"
#include "platform/input/input_feed.h"
#include "platform/input/input_sdl.h"
#include "platform/win/message_queue.h"

namespace {

using namespace plat;

// An opaque non-null handle that this code passes along and compares but does not dereference, so
// no real window is needed.
HWND TestWindow() {
    return reinterpret_cast<HWND>(0x7A7A);
}

// Takes messages off in queue order, with no window or number filter. Draining after a step also
// empties the queue, so the next check sees only what later events posted.
std::vector<MSG> DrainQueue() {
    std::vector<MSG> vMessages;
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        vMessages.push_back(msg);
    }
    return vMessages;
}

// What the game's window procedure does with the input messages: WM_CHAR bytes as they come, a result
// string read once per WM_IME_COMPOSITION that carries one (length, then the string).
std::string DeliverAsTheWindowProcedure(const std::vector<MSG>& vMessages) {
    std::string strGame;
    for (const MSG& rMsg : vMessages) {
        if (rMsg.message == WM_CHAR) {
            strGame.push_back(static_cast<char>(rMsg.wParam));
        } else if (rMsg.message == WM_IME_COMPOSITION && (rMsg.lParam & GCS_RESULTSTR) != 0) {
            // The message carries only flags, so the text is fetched from the window's context at
            // delivery time. With several commits queued, each of these messages has to find its
            // own result there.
            HIMC hContext = ImmGetContext(rMsg.hwnd);
            // A null buffer asks for the length in bytes, not characters: "中" gives 2, hence a
            // string of one UTF-16 unit.
            const int32_t nBytes = ImmGetCompositionStringW(hContext, GCS_RESULTSTR, nullptr, 0);
            std::u16string str(static_cast<size_t>(nBytes) / 2, u'\0');
            ImmGetCompositionStringW(hContext, GCS_RESULTSTR, str.data(), static_cast<uint32_t>(nBytes));
            ImmReleaseContext(rMsg.hwnd, hContext);
            strGame += Utf16ToCp936(str);
        }
    }
    return strGame;
}

std::vector<uint32_t> MessageNumbers(const std::vector<MSG>& vMessages) {
    std::vector<uint32_t> v;
    for (const MSG& rMsg : vMessages) {
        v.push_back(rMsg.message);
    }
    return v;
}

SDL_Event TextInput(const char* szUtf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is not written, so the text stays terminated even
    // when a long string is cut.
    std::strncpy(event.text.text, szUtf8, sizeof(event.text.text) - 1);
    return event;
}

// nStart is the cursor, counted in whole characters rather than UTF-8 bytes or UTF-16 units.
SDL_Event TextEditing(const char* szUtf8, int nStart) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING;
    std::strncpy(event.edit.text, szUtf8, sizeof(event.edit.text) - 1);
    event.edit.start = nStart;
    event.edit.length = 0;
    return event;
}

SDL_Event KeyDown(SDL_Keycode key, uint16_t wMod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = wMod;
    return event;
}

class TextRoutingTest : public ::testing::Test {
protected:
    // The input feed and message queue outlive a single test, so both are reset on each side of
    // it. A leftover composition or message would otherwise change the counts in the next test.
    void SetUp() override {
        ResetInputFeed();
        ResetMessageQueue();
    }
    void TearDown() override {
        ResetInputFeed();
        ResetMessageQueue();
    }
    static void Feed(const SDL_Event& rEvent) { FeedSdlInputEvent(TestWindow(), rEvent); }
    static std::u16string Composition() {
        HIMC hContext = ImmGetContext(TestWindow());
        std::u16string str(64, u'\0');
        // The size passed is in bytes: 64 units of two bytes are 128. The returned byte count is
        // halved to trim the string, and an empty composition leaves it empty.
        const int32_t nBytes = ImmGetCompositionStringW(hContext, GCS_COMPSTR, str.data(), 128);
        str.resize(static_cast<size_t>(nBytes) / 2);
        return str;
    }
};

struct PlainCase {
    const char* szUtf8;
    std::vector<uint8_t> vBytes;
};

class PlainTyping : public TextRoutingTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainTyping, EveryCodePageByteIsOneWmChar) {
    // Text arriving with no composition open must give the same bytes whatever the conversion
    // mode. The queue is drained in each round, so the second mode starts with none of the first
    // one's messages.
    for (uint32_t dwMode : {IME_CMODE_NATIVE, IME_CMODE_ALPHANUMERIC}) {
        ImmSetConversionStatus(ImmGetContext(TestWindow()), dwMode, 0);
        Feed(TextInput(GetParam().szUtf8));
        std::vector<uint8_t> vBytes;
        for (const MSG& rMsg : DrainQueue()) {
            ASSERT_EQ(rMsg.message, WM_CHAR);
            // For WM_CHAR the low word of lParam is the repeat count, so each byte stands for one
            // keystroke.
            EXPECT_EQ(rMsg.lParam, 1);
            EXPECT_EQ(rMsg.hwnd, TestWindow());
            vBytes.push_back(static_cast<uint8_t>(rMsg.wParam));
        }
        EXPECT_EQ(vBytes, GetParam().vBytes) << GetParam().szUtf8 << " in mode " << dwMode;
    }
}

// A double-byte character arrives as two messages, lead byte first: "中" is 0xD6 then 0xD0. The
// last case is a single character outside the code page, a surrogate pair in UTF-16, and must
// become one '?' rather than one for each half.
INSTANTIATE_TEST_SUITE_P(Texts, PlainTyping,
                         ::testing::Values(PlainCase{"a", {'a'}}, PlainCase{"Ab1", {'A', 'b', '1'}},
                                           PlainCase{"中", {0xD6, 0xD0}}, PlainCase{"x中y", {'x', 0xD6, 0xD0, 'y'}},
                                           PlainCase{"\xF0\x9F\x98\x80", {'?'}}));

TEST_F(TextRoutingTest, CompositionShowsThenCommitsAsItsResult) {
    Feed(TextEditing("zhong", 5));
    EXPECT_EQ(MessageNumbers(DrainQueue()), (std::vector<uint32_t>{WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION}));
    EXPECT_EQ(Composition(), u"zhong");
    EXPECT_EQ(ImmGetCompositionStringW(ImmGetContext(TestWindow()), GCS_CURSORPOS, nullptr, 0), 5);

    Feed(TextEditing("zhong", 5));
    EXPECT_TRUE(DrainQueue().empty()) << "an unchanged composition posts nothing";
    // Moving only the cursor posts one composition message and no second start, because the
    // composition is already open.
    Feed(TextEditing("zhong", 2));
    const std::vector<MSG> vMoved = DrainQueue();
    ASSERT_EQ(vMoved.size(), 1u);
    EXPECT_EQ(vMoved[0].lParam, static_cast<LPARAM>(GCS_COMPSTR | GCS_CURSORPOS));

    // With a composition open, committed text becomes its result instead of WM_CHAR bytes. The
    // message with the result comes before the one that ends the composition.
    Feed(TextInput("中"));
    const std::vector<MSG> vCommit = DrainQueue();
    EXPECT_EQ(MessageNumbers(vCommit), (std::vector<uint32_t>{WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION}));
    EXPECT_EQ(vCommit[0].lParam, static_cast<LPARAM>(GCS_RESULTSTR));
    EXPECT_EQ(DeliverAsTheWindowProcedure(vCommit), Utf8ToCp936("中"));
    EXPECT_EQ(Composition(), u"");
}

TEST_F(TextRoutingTest, CancelledCompositionTypesNothing) {
    Feed(TextEditing("ni", 2));
    // An empty editing text closes the composition. Neither composition flag for a result nor any
    // WM_CHAR may appear, so the delivered string is empty.
    Feed(TextEditing("", 0));
    const std::vector<MSG> vMessages = DrainQueue();
    EXPECT_EQ(MessageNumbers(vMessages),
              (std::vector<uint32_t>{WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION}));
    EXPECT_EQ(DeliverAsTheWindowProcedure(vMessages), "");
    Feed(TextInput("x"));
    EXPECT_EQ(DeliverAsTheWindowProcedure(DrainQueue()), "x") << "after the cancel, keys type plainly";
}

TEST_F(TextRoutingTest, EachCharacterReachesTheGameOnceAndInOrder) {
    // Everything arrives before the window procedure runs, as in one pump of the event loop.
    Feed(TextInput("a"));
    // Three results wait in the queue at once, with plain "b" between the first two. If each read
    // returned just the newest result, the game would get "a吗b吗吗!" instead of "a你b好吗!".
    Feed(TextEditing("ni", 2));
    Feed(TextInput("你"));
    Feed(TextInput("b"));
    Feed(TextEditing("hao", 3));
    Feed(TextInput("好"));
    Feed(TextEditing("ma", 2));
    Feed(TextInput("吗"));
    Feed(TextEditing("", 0)); // some platforms clear the composition after the commit
    Feed(TextInput("!"));
    EXPECT_EQ(DeliverAsTheWindowProcedure(DrainQueue()), Utf8ToCp936("a你b好吗!"));
}

TEST_F(TextRoutingTest, RereadingAResultDoesNotRepeatTheNextOne) {
    Feed(TextEditing("ni", 2));
    Feed(TextInput("你"));
    HIMC hContext = ImmGetContext(TestWindow());
    char16_t aBuffer[8] = {};
    // Asking for the length must not use up the result, since the window procedure asks first and
    // reads second. One character in the basic plane is 2 bytes.
    ASSERT_EQ(ImmGetCompositionStringW(hContext, GCS_RESULTSTR, nullptr, 0), 2);
    ASSERT_EQ(ImmGetCompositionStringW(hContext, GCS_RESULTSTR, aBuffer, sizeof(aBuffer)), 2);
    EXPECT_EQ(aBuffer[0], u'你');
    EXPECT_EQ(ImmGetCompositionStringW(hContext, GCS_RESULTSTR, nullptr, 0), 2) << "the last result stays readable";
    // The first result has been read and queried again by now; those extra reads must not make the
    // next commit return the old text.
    Feed(TextEditing("hao", 3));
    Feed(TextInput("好"));
    ASSERT_EQ(ImmGetCompositionStringW(hContext, GCS_RESULTSTR, nullptr, 0), 2);
    ASSERT_EQ(ImmGetCompositionStringW(hContext, GCS_RESULTSTR, aBuffer, sizeof(aBuffer)), 2);
    EXPECT_EQ(aBuffer[0], u'好');
}

TEST_F(TextRoutingTest, ControlKeysTypeTheirCharacters) {
    struct {
        SDL_Keycode key;
        uint16_t wMod;
        int nChar; // -1: nothing
    } aCases[] = {{SDLK_BACKSPACE, KMOD_NONE, 8}, {SDLK_TAB, KMOD_NONE, 9},     {SDLK_RETURN, KMOD_NONE, 13},
                  {SDLK_KP_ENTER, KMOD_NONE, 13}, {SDLK_ESCAPE, KMOD_NONE, 27}, {SDLK_a, KMOD_NONE, -1},
                  {SDLK_RETURN, KMOD_LALT, -1},   {SDLK_LEFT, KMOD_NONE, -1}};
    for (const auto& rCase : aCases) {
        Feed(KeyDown(rCase.key, rCase.wMod));
        const std::vector<MSG> vMessages = DrainQueue();
        if (rCase.nChar < 0) {
            EXPECT_TRUE(vMessages.empty()) << "key " << rCase.key;
        } else {
            ASSERT_EQ(vMessages.size(), 1u) << "key " << rCase.key;
            EXPECT_EQ(vMessages[0].message, WM_CHAR);
            EXPECT_EQ(vMessages[0].wParam, static_cast<WPARAM>(rCase.nChar));
        }
    }
}

TEST_F(TextRoutingTest, CursorCountsUtf16Units) {
    // The literal is split because a hex escape takes in every following hex digit, and "a" is
    // one. The cursor stands after one character, which is a surrogate pair, so the expected
    // position is 2.
    Feed(TextEditing("\xF0\x9F\x98\x80"
                     "a",
                     1));
    EXPECT_EQ(ImmGetCompositionStringW(ImmGetContext(TestWindow()), GCS_CURSORPOS, nullptr, 0), 2);
    Feed(TextEditing("ab", 9));
    EXPECT_EQ(ImmGetCompositionStringW(ImmGetContext(TestWindow()), GCS_CURSORPOS, nullptr, 0), 2)
        << "a cursor past the end stops at the end";
}

TEST_F(TextRoutingTest, CandidateListWhenThePlatformGivesOne) {
    HIMC hContext = ImmGetContext(TestWindow());
    EXPECT_EQ(ImmGetCandidateListW(hContext, 0, nullptr, 0), 0u) << "no candidates from SDL";

    FeedImeCandidates(TestWindow(), {"你", "尼"}, 1);
    std::vector<MSG> vMessages = DrainQueue();
    ASSERT_EQ(vMessages.size(), 1u);
    EXPECT_EQ(vMessages[0].message, WM_IME_NOTIFY);
    EXPECT_EQ(vMessages[0].wParam, IMN_OPENCANDIDATE);
    const uint32_t uSize = ImmGetCandidateListW(hContext, 0, nullptr, 0);
    // Six 32-bit header fields make 24 bytes, then come two 4-byte offsets and two strings of one
    // character plus terminator, 4 bytes each: 40 in all.
    ASSERT_EQ(uSize, 24u + 2 * 4 + 2 * 4);
    std::vector<uint8_t> vList(uSize);
    EXPECT_EQ(ImmGetCandidateListW(hContext, 0, vList.data(), uSize - 1), 0u) << "too small a buffer";
    ASSERT_EQ(ImmGetCandidateListW(hContext, 0, vList.data(), uSize), uSize);
    CANDIDATELIST header{};
    // Just the fixed fields are copied, because the offset array that follows varies in length
    // with the number of candidates. It is read separately from byte 24.
    std::memcpy(&header, vList.data(), 24);
    EXPECT_EQ(header.dwCount, 2u);
    EXPECT_EQ(header.dwSelection, 1u);
    uint32_t adwOffsets[2] = {};
    std::memcpy(adwOffsets, vList.data() + 24, sizeof(adwOffsets));
    char16_t c0 = 0, c1 = 0;
    // Offsets count from the start of the whole list, not from the end of the header.
    std::memcpy(&c0, vList.data() + adwOffsets[0], 2);
    std::memcpy(&c1, vList.data() + adwOffsets[1], 2);
    EXPECT_EQ(c0, u'你');
    EXPECT_EQ(c1, u'尼');

    // A list that replaces an open one is announced as a change, and an empty list as a close.
    // After the close the size query returns 0 again.
    FeedImeCandidates(TestWindow(), {"呢"}, 0);
    FeedImeCandidates(TestWindow(), {}, 0);
    vMessages = DrainQueue();
    ASSERT_EQ(vMessages.size(), 2u);
    EXPECT_EQ(vMessages[0].wParam, IMN_CHANGECANDIDATE);
    EXPECT_EQ(vMessages[1].wParam, IMN_CLOSECANDIDATE);
    EXPECT_EQ(ImmGetCandidateListW(hContext, 0, nullptr, 0), 0u);
}

TEST_F(TextRoutingTest, AssociatedContextTakesTheWindowsText) {
    HIMC hDefault = ImmGetContext(TestWindow());
    HIMC hOwn = ImmCreateContext();
    // Associating returns the context it replaces, which is what allows the default to be put back
    // later.
    EXPECT_EQ(ImmAssociateContext(TestWindow(), hOwn), hDefault);
    EXPECT_EQ(ImmGetContext(TestWindow()), hOwn);
    Feed(TextEditing("wo", 2));
    ImeContextState own;
    ImeContextState other;
    ASSERT_TRUE(GetImeContextState(hOwn, &own));
    ASSERT_TRUE(GetImeContextState(hDefault, &other));
    // Text goes to the context associated when the event is fed; the replaced one must stay
    // untouched.
    EXPECT_EQ(own.strComposition, u"wo");
    EXPECT_EQ(other.strComposition, u"");
    // The default context is put back before the other is destroyed, so the window is not left
    // pointing at a dead handle.
    EXPECT_EQ(ImmAssociateContext(TestWindow(), hDefault), hOwn);
    EXPECT_TRUE(ImmDestroyContext(hOwn));
    EXPECT_FALSE(ImmGetOpenStatus(hOwn)) << "a destroyed context answers nothing";
    EXPECT_FALSE(ImmDestroyContext(hDefault)) << "the default context stays";
    EXPECT_EQ(ImmGetContext(TestWindow()), hDefault);
}

TEST_F(TextRoutingTest, WithoutContextsTextStillTypes) {
    SetImeContextEnabled(false);
    Feed(TextEditing("ni", 2));
    Feed(TextInput("你"));
    // The helper joins WM_CHAR bytes and composition results alike, so this fixes the text and
    // that it arrives once, not the route it takes.
    EXPECT_EQ(DeliverAsTheWindowProcedure(DrainQueue()), Utf8ToCp936("你"));
}

} // namespace
