// The help desk window against the server's ticket lists: opening while the service is open, the draft
// in the shared text-entry box, the status line, the rows and message view, the acknowledgements, and
// its code page 936 copy and wrap.
#include <gtest/gtest.h>

#include "social/help_desk.h"
#include "social_windows_fixture.h"
#include "ui/s_button.h"
#include "ui/s_message_box.h"

namespace {

using namespace socialtest;

// The defaults make a waiting ticket without a reply, so a test names just the fields it is about.
struct Ticket {
    int32_t nId = 1;
    int32_t nCategory = 1;
    int32_t nState = 0;
    int32_t nNewReply = 0;
    std::string sMessage = "Hello";
    std::string sReply{};
};

// With kCountOfEntries the count field tells the truth. Another nCount is written as it is while
// the entries still come from v, which gives a list whose count and content disagree.
Message TicketList(const std::vector<Ticket>& v, int32_t nResult = 0, int32_t nOpen = 1,
                   int32_t nCount = kCountOfEntries) {
    Message m(MSG_HelpDeskMessages, sizeof(MsgHelpDeskMessages));
    m.I32(12, nOpen).I32(16, nResult).I32(24, nCount == kCountOfEntries ? int32_t(v.size()) : nCount);
    for (size_t i = 0; i < v.size() && i < 5; ++i) {
        // The entries follow a head of 28 bytes and take 340 each: 20 for the numbers, 80 for the
        // message and 240 for the reply. The third ticket therefore starts at 28 + 340 * 2 = 708.
        const size_t u = 28 + 340 * i;
        m.I32(u, v[i].nId).I32(u + 4, v[i].nCategory).I32(u + 8, v[i].nState).I32(u + 12, v[i].nNewReply);
        // A text of 80 bytes or more fills its field without a terminating NUL, and the same goes
        // for a reply of 240. The test of unterminated texts depends on this.
        std::memcpy(m.Bytes().data() + u + 20, v[i].sMessage.data(), std::min<size_t>(v[i].sMessage.size(), 80));
        std::memcpy(m.Bytes().data() + u + 100, v[i].sReply.data(), std::min<size_t>(v[i].sReply.size(), 240));
    }
    return m;
}

// Tests press controls by id, hand over ticket lists as the server would send them, and then read
// the window's texts and the requests that went out. The window's state is one global object,
// reached through St().
class HelpDesk : public SocialWindowTest {
protected:
    void SetUp() override {
        SocialWindowTest::SetUp();
        // No text prompt may be pending at the start, because the entry box is shared and its code
        // decides who receives the text.
        m_pField->m_nPendingInputCode = 0;
        m_pField->BuildHelpDeskWindow();
    }
    void TearDown() override {
        SocialWindowTest::TearDown();
        // The global state outlives the test and holds pointers to its controls as well as the
        // draft and the selection, so it is reset before the next test builds a window.
        g_HelpDeskWindowState = HelpDeskWindowState{};
    }
    HelpDeskWindowState& St() { return g_HelpDeskWindowState; }
    int32_t Control(int32_t nId) { return m_pField->OnHelpDeskControl(nId); }
    void Receive(const Message& m) { EXPECT_EQ(m_pField->OnReceiveHelpDeskMessages(m.Data()), 1); }
    // The service opened by a first list and the window opened by the HUD button; requests consumed.
    void OpenDesk() {
        // The list has to come before the click, since the HUD button opens nothing until a list
        // has said that the service is open.
        Receive(TicketList({}));
        Control(62945);
        ASSERT_TRUE(Visible(St().pWindow));
        // Opening the window sends a list request; taking it out here keeps it from appearing in
        // the Requests() of each test.
        Sent();
    }
    // The operations seen in these tests are 1 when the window opens, 2 for sending the draft and
    // 3 for acknowledging a new reply. The defaulted comparison lets whole vectors of requests be
    // compared.
    struct Request {
        int32_t nOperation, nCategory, nTicketId;
        std::string sText;
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> Requests() {
        std::vector<Request> vOut;
        // Reading takes the requests away, so a second call returns just what was sent in between.
        // Tests use this to show that a step sent nothing.
        for (const std::vector<uint8_t>& v : SentOf(MSG_HelpDeskRequest)) {
            EXPECT_EQ(v.size(), sizeof(MsgHelpDeskRequest));
            EXPECT_EQ(GetMsgU16(v.data(), 6), kOwnId);
            vOut.push_back(Request{int32_t(GetMsgU32(v.data(), 12)), int32_t(GetMsgU32(v.data(), 16)),
                                   int32_t(GetMsgU32(v.data(), 20)), Field(v, 24, 200)});
        }
        return vOut;
    }
    std::vector<std::string> ViewLines() {
        std::vector<std::string> v;
        // Empty lines are left out, so an index into the result counts lines with text and not
        // positions in apViewLines.
        for (SText* p : St().apViewLines) {
            if (!TextOf(p).empty()) {
                v.push_back(TextOf(p));
            }
        }
        return v;
    }
    int32_t ShownRows() {
        int32_t n = 0;
        // Each row has its own View button, so the visible buttons give the number of rows shown.
        for (SFlatButton* p : St().apView) {
            n += Visible(p) ? 1 : 0;
        }
        return n;
    }
    static std::string CaptionOf(SFlatButton* p) {
        // The marker keeps a button without a caption apart from one whose caption is empty.
        return p != nullptr && p->m_pCaption != nullptr ? std::string(p->m_pCaption->GetText()) : "<none>";
    }
};

TEST_F(HelpDesk, TheHudButtonOnlySaysTheServiceIsClosedUntilAnOpenListArrives) {
    ASSERT_NE(St().pWindow, nullptr);
    EXPECT_FALSE(Visible(St().pWindow));
    ASSERT_NE(m_pField->m_pMessagePanel, nullptr);
    // Before a list has arrived the click gives the player a message but sends no request and
    // leaves the window hidden.
    Control(62945);
    EXPECT_FALSE(Visible(St().pWindow));
    EXPECT_STREQ(m_pField->m_pMessagePanel->m_pTextLine->GetText(), "The service is closed.");
    EXPECT_TRUE(Sent().empty());
    Receive(TicketList({}, 0, 1));
    EXPECT_FALSE(Visible(St().pWindow)) << "a list never opens the window";
    Control(62945);
    EXPECT_TRUE(Visible(St().pWindow));
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 0, 0, ""}}));
    // 1024 x 768: x = 512 - 270, y = 6 % of 768.
    EXPECT_FLOAT_EQ(St().pWindow->m_fX, 242.0f);
    EXPECT_FLOAT_EQ(St().pWindow->m_fY, 46.08f);
    Control(62945);
    EXPECT_FALSE(Visible(St().pWindow)) << "the button toggles";
}

TEST_F(HelpDesk, AListSayingTheServiceIsClosedHidesTheWindowAndKeepsTheTickets) {
    OpenDesk();
    Receive(TicketList({Ticket{.nId = 5}}));
    // This list has no tickets and says closed. If it were stored like any other, ticket 5 would
    // be gone, so the closed flag must be acted on without replacing the kept list.
    Receive(TicketList({}, 0, 0));
    EXPECT_FALSE(Visible(St().pWindow));
    EXPECT_FALSE(St().serviceAvailable);
    EXPECT_EQ(KeptHelpDeskMessages().m_nCount, 1);
    EXPECT_EQ(KeptHelpDeskMessages().m_aTickets[0].m_nId, 5);
}

// A colour of 0 means that the colour is not checked, for the result that leaves the status line
// alone.
struct StatusCase {
    const char* szName;
    int32_t nResult;
    const char* szStatus;
    uint32_t dwColour;
};

class HelpDeskStatus : public HelpDesk, public testing::WithParamInterface<StatusCase> {};

TEST_P(HelpDeskStatus, TheResultCodeSetsTheStatusLine) {
    OpenDesk();
    // The text set beforehand tells a line that was not touched from one that was emptied: result
    // 0 keeps "before", result 7 clears it.
    St().pStatus->SetText("before", 0);
    std::strcpy(St().draft, "draft");
    Receive(TicketList({Ticket{}}, GetParam().nResult));
    EXPECT_EQ(TextOf(St().pStatus), GetParam().szStatus);
    if (GetParam().dwColour != 0) {
        EXPECT_EQ(ColourOf(St().pStatus), GetParam().dwColour);
    }
    // Result 1 alone empties the draft. After any other result the player's text stays, so it can
    // be sent again without retyping.
    EXPECT_EQ(std::string(St().draft), GetParam().nResult == 1 ? "" : "draft");
}

// Codes outside 0 to 6 give an empty text in the same colour as the refusals. The negative and the
// largest value make sure that the code is checked at both ends before a text is chosen by it.
INSTANTIATE_TEST_SUITE_P(
    All, HelpDeskStatus,
    testing::Values(StatusCase{"NothingToReport", 0, "before", 0},
                    StatusCase{"Sent", 1, "Sent. Solmar Support will reply here.", 0xFF8CD46A},
                    StatusCase{"Wait", 2, "Please wait a moment before sending again.", 0xFFFF8A7A},
                    StatusCase{"DailyLimit", 3, "Daily limit reached, try again tomorrow.", 0xFFFF8A7A},
                    StatusCase{"TooShort", 4, "Your message is too short.", 0xFFFF8A7A},
                    StatusCase{"Closed", 5, "The service is closed.", 0xFFFF8A7A},
                    StatusCase{"CouldNotSend", 6, "Could not send, try again later.", 0xFFFF8A7A},
                    StatusCase{"SevenIsEmpty", 7, "", 0xFFFF8A7A}, StatusCase{"NegativeIsEmpty", -1, "", 0xFFFF8A7A},
                    StatusCase{"HugeIsEmpty", INT32_MAX, "", 0xFFFF8A7A}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(HelpDesk, ASentMessageWhileClosedEmptiesTheDraftAndTheNextOpeningClearsTheStatus) {
    OpenDesk();
    std::strcpy(St().draft, "kept");
    Control(62931);
    // The answer can arrive after the player has closed the window. The draft must still be
    // emptied, or the next opening would offer a message that was already sent.
    Receive(TicketList({Ticket{}}, 1));
    EXPECT_EQ(std::string(St().draft), "");
    EXPECT_EQ(TextOf(St().pStatus), "Sent. Solmar Support will reply here.");
    EXPECT_TRUE(Requests().empty());
    Control(62945);
    EXPECT_EQ(TextOf(St().pStatus), "");
}

TEST_F(HelpDesk, RowsShowTheTicketsAndTheirStateWords) {
    OpenDesk();
    // The tickets cover a known category, one too high, one too low and an unknown state. Numbers
    // from the server that have no word of their own fall back to "Other" or "Waiting".
    Receive(TicketList({Ticket{.nId = 11, .nCategory = 2, .nState = 0, .sMessage = "Line one\nline two"},
                        Ticket{.nId = 12, .nCategory = 9, .nState = 1}, Ticket{.nId = 13, .nCategory = 0, .nState = 2},
                        Ticket{.nId = 14, .nCategory = 4, .nState = 7, .nNewReply = 1}}));
    EXPECT_EQ(ShownRows(), 4);
    EXPECT_FALSE(Visible(St().pEmptyLine));
    EXPECT_EQ(TextOf(St().apRowTexts[0][0]), "#11");
    EXPECT_EQ(TextOf(St().apRowTexts[0][1]), "Account / top-up");
    EXPECT_EQ(TextOf(St().apRowTexts[0][2]), "Waiting");
    EXPECT_EQ(ColourOf(St().apRowTexts[0][2]), 0xFFA89F92u);
    // A row has room for one line, so the line break in the message is shown as a space.
    EXPECT_EQ(TextOf(St().apRowTexts[0][3]), "Line one line two");
    EXPECT_EQ(TextOf(St().apRowTexts[1][1]), "Other") << "category 9";
    EXPECT_EQ(TextOf(St().apRowTexts[1][2]), "Replied");
    EXPECT_EQ(ColourOf(St().apRowTexts[1][2]), 0xFF8CD46Au);
    EXPECT_EQ(TextOf(St().apRowTexts[2][1]), "Other") << "category 0";
    EXPECT_EQ(TextOf(St().apRowTexts[2][2]), "Closed");
    EXPECT_EQ(TextOf(St().apRowTexts[3][2]), "Waiting  NEW") << "state 7 reads as waiting";
    // The colour of a new reply wins over the colour of the state: without it this waiting ticket
    // would have the grey of row 0.
    EXPECT_EQ(ColourOf(St().apRowTexts[3][2]), 0xFFFF8A7Au);
    // Row 0, whose ticket the view shows until another is picked, has a background of its own, and
    // the rows after it differ from one another.
    EXPECT_EQ(St().apRowBackgrounds[0]->m_Sprite.m_dwColor, 0xFF3A2F20u);
    EXPECT_EQ(St().apRowBackgrounds[1]->m_Sprite.m_dwColor, 0xFF2A241Du);
    EXPECT_EQ(St().apRowBackgrounds[2]->m_Sprite.m_dwColor, 0xFF25201Au);
    EXPECT_EQ(CaptionOf(St().apView[3]), "View");
}

TEST_F(HelpDesk, ACountOutsideTheListShowsAnEmptyList) {
    OpenDesk();
    // A list holds five entries, so 6 is the first count that is too high. Two entries really are
    // in the message, so the empty list comes from the count alone: it is neither cut down to five
    // nor taken from the entries.
    for (int32_t nCount : {6, -1, INT32_MIN + 1}) {
        Receive(TicketList({Ticket{}, Ticket{}}, 0, 1, nCount));
        EXPECT_EQ(ShownRows(), 0) << nCount;
        EXPECT_TRUE(Visible(St().pEmptyLine));
        EXPECT_EQ(TextOf(St().pEmptyLine), "No messages yet.");
        EXPECT_TRUE(ViewLines().empty());
        EXPECT_NE(Log().find("HelpDesk: list of " + std::to_string(nCount) + " tickets shown empty"),
                  std::string::npos);
    }
}

TEST_F(HelpDesk, SelectingRowThreeThenAListOfTwoShowsRowZero) {
    OpenDesk();
    Receive(TicketList({Ticket{.nId = 1, .sMessage = "A"}, Ticket{.nId = 2, .sMessage = "B"},
                        Ticket{.nId = 3, .sMessage = "C"}, Ticket{.nId = 4, .sMessage = "D"}}));
    // The View buttons have consecutive ids: 62940 is row 1, so 62942 is row 3, ticket D.
    Control(62942);
    EXPECT_EQ(ViewLines(), (std::vector<std::string>{"Your message:", "D"}));
    Receive(TicketList({Ticket{.nId = 1, .sMessage = "A"}, Ticket{.nId = 2, .sMessage = "B"}}));
    // Row 3 does not exist in a list of two, so the selection returns to the first row, not to the
    // last one left.
    EXPECT_EQ(St().selectedRow, 0);
    EXPECT_EQ(ViewLines(), (std::vector<std::string>{"Your message:", "A"}));
}

TEST_F(HelpDesk, TheViewShowsTwoMessageLinesAndAsManyReplyLinesAsFit) {
    OpenDesk();
    // Of the 83 bytes "mmm...more" the field takes 80, and the last of them gives way to the NUL.
    // The 79 that remain wrap into lines of 40 and 39.
    const std::string sLong(79, 'm');
    std::string sReply;
    // Ten reply lines are more than the view can hold in either case, so the place where they stop
    // shows how much room the message left.
    for (int i = 0; i < 10; ++i) {
        sReply += "reply line " + std::to_string(i) + "\n";
    }
    Receive(TicketList(
        {Ticket{.sMessage = sLong + "more", .sReply = sReply}, Ticket{.sMessage = "short", .sReply = sReply}}));
    std::vector<std::string> v = ViewLines();
    ASSERT_EQ(v.size(), 11u) << "1 + 2 + 1 + 7";
    EXPECT_EQ(v[0], "Your message:");
    EXPECT_EQ(v[1], std::string(40, 'm'));
    EXPECT_EQ(v[2], std::string(39, 'm'));
    EXPECT_EQ(v[3], "Solmar Support replied:");
    EXPECT_EQ(v[10], "reply line 6");
    EXPECT_EQ(ColourOf(St().apViewLines[0]), 0xFFF0C878u);
    EXPECT_EQ(ColourOf(St().apViewLines[1]), 0xFFE0E0E0u);
    EXPECT_EQ(ColourOf(St().apViewLines[3]), 0xFF8CD46Au);
    EXPECT_EQ(ColourOf(St().apViewLines[4]), 0xFFF2EEE6u);
    Control(62940);
    v = ViewLines();
    ASSERT_EQ(v.size(), 11u) << "1 + 1 + 1 + 8";
    EXPECT_EQ(v[1], "short");
    EXPECT_EQ(v[10], "reply line 7");
}

TEST_F(HelpDesk, UnterminatedServerTextsEndInsideTheirFields) {
    OpenDesk();
    Receive(TicketList({Ticket{.sMessage = std::string(80, 'x'), .sReply = std::string(240, 'y')}}));
    // The last byte of each field is given up for the NUL, so 80 bytes become 79 and 240 become
    // 239. Without it, reading the message would not stop at the end of its field.
    EXPECT_EQ(std::string(KeptHelpDeskMessages().m_aTickets[0].m_szMessage), std::string(79, 'x'));
    EXPECT_EQ(std::string(KeptHelpDeskMessages().m_aTickets[0].m_szReply), std::string(239, 'y'));
    const std::vector<std::string> v = ViewLines();
    ASSERT_EQ(v.size(), 10u) << "1 + 2 + 1 + 6";
    EXPECT_EQ(v[2], std::string(39, 'x'));
    // 239 bytes make five lines of 40 and a last one of 39, which is the tenth line of the view.
    EXPECT_EQ(v[9], std::string(39, 'y'));
}

TEST_F(HelpDesk, ANewReplyIsAcknowledgedOncePerOpening) {
    OpenDesk();
    const Message m = TicketList(
        {Ticket{.nId = 40, .nState = 1, .nNewReply = 1, .sReply = "Done"}, Ticket{.nId = 41, .nNewReply = 0}});
    Receive(m);
    // The same list again must not send a second acknowledgement, although its new-reply flag is
    // still set.
    Receive(m);
    EXPECT_EQ(Requests(), (std::vector<Request>{{3, 0, 40, ""}}));
    Control(62931);
    Receive(m);
    EXPECT_TRUE(Requests().empty()) << "nothing while hidden";
    Control(62945);
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 0, 0, ""}}));
    // Opening the window forgets which replies were acknowledged, so a flag that the server still
    // reports is answered once more.
    Receive(m);
    EXPECT_EQ(Requests(), (std::vector<Request>{{3, 0, 40, ""}}));
}

TEST_F(HelpDesk, WriteOpensTheBoxWithTheKeptDraftAndConfirmingStoresIt) {
    OpenDesk();
    std::strcpy(St().draft, "earlier");
    Control(62937);
    // The entry box is shared with other prompts; this code is what marks the next confirmed text
    // as belonging to the help desk.
    EXPECT_EQ(m_pField->m_nPendingInputCode, kHelpDeskInputCode);
    EXPECT_EQ(TextOf(m_pPrompt), "Type your message (no passwords)");
    EXPECT_EQ(std::string(m_pEdit->m_szInput), "earlier");
    EXPECT_EQ(m_pEdit->m_nMaxLength, 190);
    EXPECT_TRUE(Visible(Find(65885)));
    EXPECT_TRUE(Visible(Find(574)));
    EXPECT_FALSE(Visible(Find(90113)));
    // The return value says whether the text was taken. Confirming clears the pending code, so the
    // next text finds no prompt and is left to others.
    EXPECT_TRUE(m_pField->OnHelpDeskTextInput("line one\nline two\nline three"));
    EXPECT_EQ(m_pField->m_nPendingInputCode, 0);
    EXPECT_FALSE(Visible(Find(65885)));
    // Only the caption is put on one line; the draft keeps its line breaks, as the request below
    // shows.
    EXPECT_EQ(CaptionOf(St().pWrite), "line one line two line three");
    EXPECT_FALSE(m_pField->OnHelpDeskTextInput("again")) << "nothing pending";
    // The third category button is index 2 in apCategories but goes out as category 3, since the
    // request counts from 1.
    Control(62934);
    Control(62938);
    EXPECT_EQ(Requests(), (std::vector<Request>{{2, 3, 0, "line one\nline two\nline three"}}));
    EXPECT_EQ(St().apCategories[2]->m_bSelected, 1);
    EXPECT_EQ(St().apCategories[4]->m_bSelected, 0);
}

TEST_F(HelpDesk, AnEmptyDraftIsRefusedLocallyAndAnEmptyEntryEmptiesTheDraft) {
    OpenDesk();
    std::strcpy(St().draft, "x");
    Control(62937);
    // An empty text counts as an entry and not as a cancelled prompt, so it replaces the old
    // draft.
    EXPECT_TRUE(m_pField->OnHelpDeskTextInput(""));
    EXPECT_EQ(std::string(St().draft), "");
    EXPECT_EQ(CaptionOf(St().pWrite), "Click here to type your message");
    Control(62938);
    EXPECT_TRUE(Requests().empty());
    // The local refusal uses the same words and colour as the server's result 4.
    EXPECT_EQ(TextOf(St().pStatus), "Your message is too short.");
    EXPECT_EQ(ColourOf(St().pStatus), 0xFFFF8A7Au);
}

TEST_F(HelpDesk, ALongDraftIsCutTo198BytesAndTheButtonShowsSixty) {
    OpenDesk();
    // 197 plain bytes then a double-byte character that would end at byte 199.
    std::string sText(197, 'a');
    sText += "\xD6\xD0";
    sText += "tail";
    Control(62937);
    EXPECT_TRUE(m_pField->OnHelpDeskTextInput(sText.c_str()));
    // The character would need bytes 198 and 199, so it is dropped whole. The copy ends there: the
    // free byte is not filled with the "t" that follows.
    EXPECT_EQ(std::string(St().draft), std::string(197, 'a'));
    EXPECT_EQ(CaptionOf(St().pWrite), std::string(60, 'a'));
}

TEST_F(HelpDesk, CloseDropsAPendingMessagePromptOnly) {
    OpenDesk();
    Control(62937);
    Control(62931);
    EXPECT_FALSE(Visible(St().pWindow));
    EXPECT_FALSE(Visible(Find(65885)));
    EXPECT_EQ(m_pField->m_nPendingInputCode, 0);
    Control(62945);
    // 7300 stands for a prompt of another window in the same box. Closing the help desk must leave
    // it open, or that window would lose its input.
    m_pField->m_nPendingInputCode = 7300;
    Find(65885)->SetVisible(1);
    Control(62931);
    EXPECT_EQ(m_pField->m_nPendingInputCode, 7300);
    EXPECT_TRUE(Visible(Find(65885)));
}

TEST_F(HelpDesk, AConfirmedTextWhileTheWindowIsHiddenIsDropped) {
    OpenDesk();
    Control(62937);
    // Hiding the window directly, without the close control, leaves the prompt pending. The text
    // is then still taken, so that nobody else receives it, but it is not stored.
    St().pWindow->SetVisible(0);
    EXPECT_TRUE(m_pField->OnHelpDeskTextInput("lost"));
    EXPECT_EQ(std::string(St().draft), "");
}

// uSize is the whole target buffer with its NUL, uLimit the most text bytes to copy; the tighter
// of the two applies. With size 4 there is room for three bytes, so "abcdef" gives "abc".
struct CopyCase {
    const char* szName;
    std::string sSource;
    size_t uSize;
    size_t uLimit;
    std::string sOut;
};

class HelpDeskCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(HelpDeskCopy, CopiesWholeCharactersOnly) {
    char sz[64];
    // The filled buffer contains no zero byte, so the comparison can hold only if the copy wrote
    // the terminator itself.
    std::memset(sz, 'Z', sizeof(sz));
    // For "a" and two characters of two bytes with a limit of 4, the second character would end at
    // byte 5. It is left out whole and the result is 3 bytes long.
    const size_t n = CopyDbcsText(sz, GetParam().uSize, GetParam().sSource.c_str(), GetParam().uLimit);
    EXPECT_EQ(std::string(sz), GetParam().sOut);
    EXPECT_EQ(n, GetParam().sOut.size());
}

// "\xD6\xD0\xCE\xC4" is two CP936 characters.
INSTANTIATE_TEST_SUITE_P(All, HelpDeskCopy,
                         testing::Values(CopyCase{"FitsWhole", "ab\xD6\xD0\xCE\xC4", 64, 10, "ab\xD6\xD0\xCE\xC4"},
                                         CopyCase{"LimitInsideACharacter", "a\xD6\xD0\xCE\xC4", 64, 4, "a\xD6\xD0"},
                                         CopyCase{"SizeInsideACharacter", "a\xD6\xD0\xCE\xC4", 4, 64, "a\xD6\xD0"},
                                         CopyCase{"SizeLeavesRoomForTheNul", "abcdef", 4, 64, "abc"},
                                         CopyCase{"ALeadByteBeforeTheEndIsOneCharacter", "ab\xD6", 64, 3, "ab\xD6"},
                                         CopyCase{"ZeroLimit", "abc", 64, 0, ""},
                                         CopyCase{"SizeOne", "abc", 1, 64, ""}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(HelpDeskCopyText, ANullSourceGivesAnEmptyText) {
    // The old content shows that the target is really emptied and not just left alone.
    char sz[4] = "xyz";
    EXPECT_EQ(CopyDbcsText(sz, sizeof(sz), nullptr, 3), 0u);
    EXPECT_STREQ(sz, "");
}

struct WrapCase {
    const char* szName;
    std::string sText;
    int32_t nMax;
    std::vector<std::string> vLines;
};

class HelpDeskWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(HelpDeskWrap, CutsFortyByteLines) {
    // Each line has one byte more than its text for the NUL. The array has twelve lines, so a case
    // may not ask for a higher maximum.
    char aszLines[12][kHelpDeskLineBytes + 1];
    const int32_t n = WrapHelpDeskText(GetParam().sText.c_str(), aszLines, GetParam().nMax);
    std::vector<std::string> v(aszLines, aszLines + std::max(n, 0));
    EXPECT_EQ(v, GetParam().vLines);
}

// The result has two bytes per character, so nCharacters of 20 fills a line of 40 exactly.
std::string Chinese(int nCharacters) {
    std::string s;
    for (int i = 0; i < nCharacters; ++i) {
        s += "\xD6\xD0";
    }
    return s;
}

// In the case with the single "a", 19 characters bring the line to 39 bytes; the last byte stays
// unused because half a character would not be readable. A break at the very end of the text adds
// no empty line, whereas one between two breaks does.
INSTANTIATE_TEST_SUITE_P(
    All, HelpDeskWrap,
    testing::Values(
        WrapCase{"Empty", "", 5, {}}, WrapCase{"ExactlyForty", std::string(40, 'a'), 5, {std::string(40, 'a')}},
        WrapCase{"FortyOne", std::string(41, 'a'), 5, {std::string(40, 'a'), "a"}},
        // 'a' then 20 two-byte characters: the 20th would end at byte 41.
        WrapCase{"NeverSplitsACharacter", "a" + Chinese(20), 5, {"a" + Chinese(19), Chinese(1)}},
        WrapCase{"BreaksEndLinesAndEmptyOnesCount", "one\n\ntwo\n", 5, {"one", "", "two"}},
        WrapCase{"StopsAtTheMaximum", std::string(200, 'b'), 2, {std::string(40, 'b'), std::string(40, 'b')}},
        WrapCase{"NoRoomForTheLastLine", "one\ntwo\nthree", 2, {"one", "two"}}, WrapCase{"ZeroMaximum", "one", 0, {}}),
    [](const auto& info) { return std::string(info.param.szName); });

// The request has its own limit, one byte above that of the draft: 200 bytes less the NUL. In the
// second call the character would end at byte 200, so 198 bytes remain.
TEST_F(HelpDesk, ARequestsTextIsCutTo199BytesWithoutSplittingACharacter) {
    SendHelpDeskRequest(2, 5, 0, (std::string(300, 'a')).c_str());
    SendHelpDeskRequest(2, 5, 0, (std::string(198, 'a') + "\xD6\xD0").c_str());
    EXPECT_EQ(Requests(), (std::vector<Request>{{2, 5, 0, std::string(199, 'a')}, {2, 5, 0, std::string(198, 'a')}}));
}

} // namespace
