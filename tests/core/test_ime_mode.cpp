// EventTranslator's input method context: the window's own context and the conversion mode switches.
#include <gtest/gtest.h>

#include <memory>

#include "core/event_translator.h"
#include "platform/input/ime_context.h"
#include "platform/input/input_feed.h"
#include "platform/win/message_queue.h"

namespace {

using namespace plat;

// Checks how EventTranslator gives a window an input method context of its own and switches that
// context's conversion mode. The tests set modes through the Imm functions on whatever context the
// window has, call the translator, and read the result back the same way. InitIme has to run
// first, as it attaches the own context; ReleaseIme or the destructor restores the earlier one.
// Input feed and message queue outlive a single test, so the fixture resets both before and after.
HWND GameWindow() {
    return reinterpret_cast<HWND>(0x4242);
}

class ImeModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInputFeed();
        ResetMessageQueue();
        m_pTranslator = std::make_unique<EventTranslator>();
        m_pTranslator->m_hWnd = GameWindow();
    }
    void TearDown() override {
        // The translator goes first, because its destructor still gives the context back; the
        // resets then clear whatever that leaves.
        m_pTranslator.reset();
        ResetInputFeed();
        ResetMessageQueue();
    }
    static HIMC WindowContext() { return ImmGetContext(GameWindow()); }
    std::unique_ptr<EventTranslator> m_pTranslator;
};

TEST_F(ImeModeTest, OwnContextAndBackToThePreviousOne) {
    const HIMC hBefore = WindowContext();
    ASSERT_EQ(m_pTranslator->InitIme(), 1);
    const HIMC hOwn = WindowContext();
    EXPECT_NE(hOwn, hBefore);
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_IME_SETCONTEXT);
    EXPECT_EQ(msg.wParam, 0u);
    // Bit 31 is set, so the value is cut to 32 bits before comparing; a sign-extended wider lParam
    // would not match.
    EXPECT_EQ(static_cast<uint32_t>(msg.lParam), 0x8000000Eu);
    m_pTranslator->ReleaseIme();
    EXPECT_EQ(WindowContext(), hBefore);
    // A failed state query on the old handle tells destruction apart from mere detaching.
    ImeContextState state;
    EXPECT_FALSE(GetImeContextState(hOwn, &state)) << "the game's context is destroyed";
}

TEST_F(ImeModeTest, DestructorGivesTheContextBack) {
    const HIMC hBefore = WindowContext();
    m_pTranslator->InitIme();
    m_pTranslator.reset();
    EXPECT_EQ(WindowContext(), hBefore);
}

struct AlphanumericCase {
    bool bOpen;
    uint32_t dwBefore;
    uint32_t dwAfter;
};

class SetAlphanumeric : public ImeModeTest, public ::testing::WithParamInterface<AlphanumericCase> {};

TEST_P(SetAlphanumeric, OnlyAnOpenNativeOrKatakanaModeChanges) {
    m_pTranslator->InitIme();
    ImmSetOpenStatus(WindowContext(), GetParam().bOpen);
    // The sentence mode is nonzero so that a switch writing 0 over it would be noticed.
    ImmSetConversionStatus(WindowContext(), GetParam().dwBefore, 0x0008);
    m_pTranslator->SetImeAlphanumeric();
    uint32_t dwConversion = 0;
    uint32_t dwSentence = 0;
    ASSERT_TRUE(ImmGetConversionStatus(WindowContext(), &dwConversion, &dwSentence));
    EXPECT_EQ(dwConversion, GetParam().dwAfter);
    EXPECT_EQ(dwSentence, 0x0008u) << "the sentence mode is kept";
    EXPECT_EQ(m_pTranslator->IsImeNativeMode(), (GetParam().dwAfter & IME_CMODE_NATIVE) != 0);
}

// A closed context keeps its mode, while native or katakana in an open one clears the whole word,
// the extra 0x0008 bit included. That bit alone is neither, so the last row stays as it is.
INSTANTIATE_TEST_SUITE_P(Modes, SetAlphanumeric,
                         ::testing::Values(AlphanumericCase{false, IME_CMODE_NATIVE, IME_CMODE_NATIVE},
                                           AlphanumericCase{true, IME_CMODE_NATIVE, 0},
                                           AlphanumericCase{true, IME_CMODE_NATIVE | 0x0008, 0},
                                           AlphanumericCase{true, IME_CMODE_KATAKANA, 0},
                                           AlphanumericCase{true, 0x0008, 0x0008}));

TEST_F(ImeModeTest, NativeModeLeavesTheOpenStateAlone) {
    m_pTranslator->InitIme();
    ImmSetConversionStatus(WindowContext(), 0, 0x0004);
    ImmSetOpenStatus(WindowContext(), false);
    m_pTranslator->SetImeNative();
    EXPECT_TRUE(m_pTranslator->IsImeNativeMode());
    EXPECT_FALSE(m_pTranslator->IsImeOpen());
    uint32_t dwSentence = 0;
    ImmGetConversionStatus(WindowContext(), nullptr, &dwSentence);
    EXPECT_EQ(dwSentence, 0x0004u);
    ImmSetOpenStatus(WindowContext(), true);
    EXPECT_TRUE(m_pTranslator->IsImeOpen());
}

TEST_F(ImeModeTest, WithoutAContextNothingAnswersAndNothingSwitches) {
    m_pTranslator->InitIme();
    ImmSetConversionStatus(WindowContext(), IME_CMODE_NATIVE, 0);
    // The handle is taken while contexts are enabled, so that the same context can be read once
    // they are on again.
    const HIMC hOwn = WindowContext();
    SetImeContextEnabled(false);
    EXPECT_FALSE(m_pTranslator->IsImeOpen());
    EXPECT_FALSE(m_pTranslator->IsImeNativeMode());
    m_pTranslator->SetImeAlphanumeric();
    SetImeContextEnabled(true);
    uint32_t dwConversion = 0;
    ImmGetConversionStatus(hOwn, &dwConversion, nullptr);
    EXPECT_EQ(dwConversion, IME_CMODE_NATIVE);
}

TEST_F(ImeModeTest, CompositionHookDoesNothing) {
    m_pTranslator->InitIme();
    // InitIme posts a message of its own, and the text feed may do so too. Emptying the queue
    // after each leaves only what OnImeComposition might post.
    ResetMessageQueue();
    FeedTextEditing(GameWindow(), "ni", 2);
    ResetMessageQueue();
    m_pTranslator->OnImeComposition(0, static_cast<intptr_t>(GCS_COMPSTR));
    MSG msg{};
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    ImeContextState state;
    ASSERT_TRUE(GetImeContextState(WindowContext(), &state));
    EXPECT_EQ(state.strComposition, u"ni");
}

} // namespace
