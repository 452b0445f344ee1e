// The "linkdoll" and "linkmerc" chat commands through the chat input's Enter, and the companion link
// request: the closed feature, the two-label limit, the 500 ms pacing and the kinds it takes.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fieldinput/field_chat_line_fixture.h"
#include "fieldtools/chat_link_state_internal.h"
#include "fieldtools/companion_link.h"

namespace {

using chatlinetest::ChatLineTest;
using chatlinetest::kStart;

// Types chat lines through Enter, then checks the messages sent, the notice shown and the state of
// the input. The fixture opens the link feature for each test, and Requests() drains the sent
// messages, splitting link requests from other traffic. A table of cases drives the command
// parsing; the later tests change the shared chat link state, the clock or the input text, and
// call RequestCompanionLink directly where the rule lies below the parser. The link state is
// global, so it is reset before and after each test.
const char* const kUsage = "linkdoll [0-49|s40-s49]   linkmerc [0-5]";
const char* const kClosed = "Cannot link: you do not have it, it is not out, or the companion system is closed.";

// nKind is 3 for a doll and 4 for a mercenary; nValue is -1 when the command named no number.
struct LinkRequest {
    int32_t nKind;
    int32_t nValue;
};

class CompanionCommand : public ChatLineTest {
protected:
    void SetUp() override {
        ChatLineTest::SetUp();
        m_pField->m_pChatEditBox = m_pInput;
        ResetChatLinkState();
        // Set after the reset so that it holds: at 0 a well-formed command ends in kClosed and
        // nothing is sent.
        MutableChatLinkState().linksEnabled = 1;
    }
    void TearDown() override {
        ResetChatLinkState();
        m_pField->m_pChatEditBox = nullptr;
        ChatLineTest::TearDown();
    }
    // The link requests sent since the last call; every other message is counted in m_nOtherSent.
    std::vector<LinkRequest> Requests() {
        std::vector<LinkRequest> v;
        for (const std::vector<uint8_t>& m : Sent()) {
            if (GetMsgType(m.data()) != 4044) {
                ++m_nOtherSent;
                continue;
            }
            // A request is 28 bytes with the mode at offset 12, the kind at 16, the value at 20
            // and a zero word at 24. ASSERT_EQ cannot be used here, since its bare return does not
            // compile in a function that returns a value.
            EXPECT_EQ(m.size(), 28u);
            EXPECT_EQ(GetMsgId(m.data()), enteringtest::kOwnClientId);
            EXPECT_EQ(GetMsgU32(m.data(), 12), 1u); // mode 1: create
            EXPECT_EQ(GetMsgU32(m.data(), 24), 0u);
            v.push_back({int32_t(GetMsgU32(m.data(), 16)), int32_t(GetMsgU32(m.data(), 20))});
        }
        return v;
    }
    // Grows only inside Requests(), so call that before reading it. It adds up over calls and is
    // not cleared by them.
    int m_nOtherSent = 0;
};

struct CommandCase {
    const char* szLine;
    // This kUsage belongs to CommandCase; in the test bodies plain kUsage is still the usage text.
    enum { kRequest, kUsage, kChat } eOutcome;
    int32_t nKind = 0;
    int32_t nValue = 0;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its typed line
// instead of dumping the struct's bytes.
void PrintTo(const CommandCase& c, std::ostream* pOut) {
    *pOut << '"' << c.szLine << '"';
}

class CompanionCommandLine : public CompanionCommand, public testing::WithParamInterface<CommandCase> {};

TEST_P(CompanionCommandLine, RequestsShowsTheUsageOrLeavesTheLineToTheChat) {
    const CommandCase& c = GetParam();
    const int32_t nAnswer = Enter(c.szLine);
    const std::vector<LinkRequest> v = Requests();
    if (c.eOutcome == CommandCase::kChat) {
        EXPECT_TRUE(v.empty());
        EXPECT_NE(Notice(), kUsage);
        return;
    }
    EXPECT_EQ(nAnswer, 1);
    EXPECT_EQ(Input(), "");
    EXPECT_FALSE(Focused());
    EXPECT_EQ(m_nOtherSent, 0) << "a link command is never sent as chat";
    if (c.eOutcome == CommandCase::kUsage) {
        EXPECT_TRUE(v.empty());
        EXPECT_EQ(Notice(), kUsage);
        return;
    }
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nKind, c.nKind);
    EXPECT_EQ(v[0].nValue, c.nValue);
    EXPECT_EQ(Notice(), "");
}

// An s adds 50 to the number: s45 gives 50 + 45 = 95, while s39 and s50 fall outside s40-s49 and
// get the usage. No number gives -1. Case is ignored and one leading slash is dropped, but a
// second slash, a leading blank or a longer word makes the line chat. The 20-digit number does not
// fit in 64 bits, so it must be refused rather than wrap into the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompanionCommandLine,
    testing::Values(CommandCase{"/LinkDoll s45", CommandCase::kRequest, 3, 95},
                    CommandCase{"linkdoll S40", CommandCase::kRequest, 3, 90},
                    CommandCase{"linkdoll 49", CommandCase::kRequest, 3, 49},
                    CommandCase{"linkdoll 0", CommandCase::kRequest, 3, 0},
                    CommandCase{"linkdoll", CommandCase::kRequest, 3, -1},
                    CommandCase{"LINKDOLL   ", CommandCase::kRequest, 3, -1},
                    CommandCase{"linkmerc 5", CommandCase::kRequest, 4, 5},
                    CommandCase{"/linkmerc  05", CommandCase::kRequest, 4, 5},
                    CommandCase{"linkmerc", CommandCase::kRequest, 4, -1},
                    CommandCase{"linkdoll s39", CommandCase::kUsage},
                    CommandCase{"linkdoll 49 ", CommandCase::kUsage}, // a blank after the number
                    CommandCase{"linkdoll 50", CommandCase::kUsage}, CommandCase{"linkdoll -1", CommandCase::kUsage},
                    CommandCase{"linkdoll s", CommandCase::kUsage}, CommandCase{"linkdoll s50", CommandCase::kUsage},
                    CommandCase{"linkdoll 4 5", CommandCase::kUsage}, CommandCase{"linkdoll 3x", CommandCase::kUsage},
                    CommandCase{"linkdoll 99999999999999999999", CommandCase::kUsage},
                    CommandCase{"linkmerc 6", CommandCase::kUsage},
                    CommandCase{"linkmerc s5", CommandCase::kUsage}, // only dolls have a second set
                    CommandCase{"linkmercs", CommandCase::kChat}, CommandCase{"linkdoll5", CommandCase::kChat},
                    CommandCase{"link doll 5", CommandCase::kChat}, CommandCase{"//linkdoll 5", CommandCase::kChat},
                    CommandCase{" linkdoll 5", CommandCase::kChat}));

TEST_F(CompanionCommand, ALinkmercsLineGoesOutAsChat) {
    EXPECT_EQ(Enter("linkmercs"), 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(m_nOtherSent, 1);
}

TEST_F(CompanionCommand, TheUsageComesFromTheTextTable) {
    SetStringTableEntry(4693, "Uso: linkdoll 0-49");
    Enter("linkdoll 77");
    EXPECT_EQ(Notice(), "Uso: linkdoll 0-49");
}

TEST_F(CompanionCommand, WhileTheLinksAreClosedTheCommandIsTakenAndExplained) {
    MutableChatLinkState().linksEnabled = 0;
    EXPECT_EQ(Enter("linkdoll 3"), 1);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(m_nOtherSent, 0);
    EXPECT_EQ(Notice(), kClosed);
    EXPECT_EQ(Input(), "");
}

TEST_F(CompanionCommand, OnlyDollsAndMercenariesAreRequested) {
    MutableChatLinkState().linksEnabled = 0;
    for (int32_t nKind : {0, 1, 2, 5, -1}) {
        RequestCompanionLink(nKind, 1);
    }
    // A supported kind would show kClosed at this point, so the empty notice proves that the kind
    // is checked first.
    EXPECT_EQ(Notice(), "") << "other kinds are refused before the feature is asked";
    MutableChatLinkState().linksEnabled = 1;
    for (int32_t nKind : {0, 2, 5}) {
        RequestCompanionLink(nKind, 1);
    }
    EXPECT_TRUE(Requests().empty());
    // It goes out although the clock has not moved, so refused kinds do not start the 500 ms wait.
    // 250 also shows that the number ranges belong to the command parser, not to this function.
    RequestCompanionLink(3, 250); // the mercenary window's own values pass unchanged
    const std::vector<LinkRequest> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nKind, 3);
    EXPECT_EQ(v[0].nValue, 250);
}

TEST_F(CompanionCommand, CreateRequestsGoOutAtLeast500MsApart) {
    RequestCompanionLink(4, 1);
    SetClock(kStart + 499);
    RequestCompanionLink(4, 2);
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Notice(), "") << "a request too soon is dropped silently";
    // Only 1 ms after the dropped request: the wait runs from the last request sent, at kStart,
    // and not from the last attempt.
    SetClock(kStart + 500);
    RequestCompanionLink(4, 3);
    const std::vector<LinkRequest> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nValue, 3);
}

TEST_F(CompanionCommand, TwoLabelsInTheChatInputLeaveNoRoom) {
    ChatLinkState& s = MutableChatLinkState();
    std::strcpy(s.labels[0].label, "[Sword]");
    s.labels[0].nLinkId = 5;
    std::strcpy(s.labels[1].label, "[Phoenix]");
    s.labels[1].nLinkId = 0x200006;
    s.labelCount = 2;
    m_pInput->SetInputText("look [Sword] and [Phoenix]");
    RequestCompanionLink(3, 42);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Notice(), "Up to 2 item links in one message.");
    EXPECT_EQ(s.labelCount, 2);

    // A label the player erased no longer counts.
    m_pInput->SetInputText("look [Phoenix]");
    // Labels are matched against the input text: [Sword] is gone, so its entry is removed and
    // [Phoenix] moves from index 1 to 0. The clock is the same as for the refused try, which
    // therefore did not start the wait either.
    RequestCompanionLink(3, 42);
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(s.labelCount, 1);
    EXPECT_EQ(s.labels[0].nLinkId, 0x200006);
}

} // namespace
