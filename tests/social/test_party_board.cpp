// The party board against the server's pages, availability and applications: its three modes, the
// post form's levels, the own post, the party list's joins and passwords, the prompts and out-of-range
// values from the server.
#include <gtest/gtest.h>

#include <cstdint>

#include "fieldinput/party_list_request.h"
#include "social/party_board.h"
#include "social_windows_fixture.h"
#include "ui/s_button.h"
#include "ui/ui_messages.h"

namespace {

using namespace socialtest;

// Defaults describe an ordinary post, so a test names only the fields it checks. The poster field
// is 16 bytes on the wire, and a sixteen-letter name fills it with no terminator.
struct Post {
    const char* szPoster = "Poster";
    int32_t nId = 1;
    int32_t nActivity = 1;
    int32_t nClassMask = 0;
    int32_t nMinLevel = 10;
    int32_t nMaxLevel = 40;
    int32_t nMembers = 2;
    int32_t nSize = 6;
};

// The player's own post travels in the page's header, apart from the rows. It therefore has no
// name, id or member counts, and its values may differ from those of the row that shows the same
// post.
struct OwnPost {
    int32_t nActivity = 0;
    int32_t nClassMask = 0;
    int32_t nMinLevel = 0;
    int32_t nMaxLevel = 0;
};

// Builds one page reply. nCount is the number of posts on all pages, while the value at offset 20
// is the number of rows on this page. That second one follows v.size() unless nPagePosts overrides
// it, which lets a test announce 11 or -1 rows. INT32_MIN marks "not given", so it cannot itself
// be sent as a row count.
Message Page(const std::vector<Post>& v, int32_t nCount, int32_t nPageIndex = 0, const OwnPost* pOwn = nullptr,
             int32_t nReference = 50, int32_t nPagePosts = INT32_MIN) {
    Message m(MSG_PartyBoardPage, sizeof(MsgPartyBoardPage));
    m.I32(12, nCount).I32(16, nPageIndex).I32(20, nPagePosts == INT32_MIN ? int32_t(v.size()) : nPagePosts);
    // The flag at 24 tells the client that an own post exists. It is written only together with
    // the four values after it, so a null pOwn means there is no own post.
    if (pOwn != nullptr) {
        m.I32(24, 1).I32(28, pOwn->nActivity).I32(32, pOwn->nClassMask).I32(36, pOwn->nMinLevel);
        m.I32(40, pOwn->nMaxLevel);
    }
    m.I32(44, nReference);
    // Rows are 48 bytes long from offset 52, and a page has room for ten: row 1 starts at 100 and
    // row 9 at 484. The bound keeps a longer vector from writing past the message.
    for (size_t i = 0; i < v.size() && i < 10; ++i) {
        const size_t u = 52 + 48 * i;
        m.Text(u, v[i].szPoster).I32(u + 16, v[i].nId).I32(u + 20, v[i].nActivity).I32(u + 24, v[i].nClassMask);
        m.I32(u + 28, v[i].nMinLevel).I32(u + 32, v[i].nMaxLevel).I32(u + 36, v[i].nMembers);
        m.I32(u + 40, v[i].nSize);
    }
    return m;
}

// Sub-code 3 is the availability switch, and any other sub-code must leave the board as it is. The
// same message type carries the client's own posts, with sub-code 1 to post and 2 to remove.
Message Enabled(int32_t nValue, int32_t nSubCode = 3) {
    Message m(MSG_PartyBoardPost, sizeof(MsgPartyBoardPost));
    m.I32(12, nSubCode).I32(16, nValue);
    return m;
}

// Sub-code 1 brings a new application. The client answers in the same layout with sub-code 2 or 3,
// so the name at offset 16 is what ties an answer to its applicant.
Message Application(const char* szName, int32_t nClass = 1, int32_t nLevel = 33, int32_t nActivity = 2,
                    int32_t nSubCode = 1) {
    Message m(MSG_PartyBoardApplication, sizeof(MsgPartyBoardApplication));
    m.I32(12, nSubCode).Text(16, szName).I32(32, nClass).I32(36, nLevel).I32(40, nActivity);
    return m;
}

// One row of the party list. Only nOpen 1 makes a party free to join; the tests send both 0 and 2
// as private.
struct Party {
    const char* szLeader;
    const char* szPassword; // the list's 16-byte field, of which 6 bytes are read
    int32_t nOpen;
    int32_t nMembers = 3;
};

// Rows are 40 bytes long from offset 16, so ten of them end at 416, just before the page total at
// 420. There is no bound here as there is in Page, so callers must pass ten rows or fewer.
Message PartyList(const std::vector<Party>& v, int32_t nTotalPages = 1) {
    Message m(MSG_ListaGrupo, sizeof(MsgListaGrupoReply));
    m.I32(12, int32_t(v.size()));
    for (size_t i = 0; i < v.size(); ++i) {
        const size_t u = 16 + 40 * i;
        m.Text(u, v[i].szLeader).Text(u + 16, v[i].szPassword).I32(u + 32, v[i].nOpen).I32(u + 36, v[i].nMembers);
    }
    m.I32(420, nTotalPages);
    return m;
}

// Drives the board through its public entry points: control ids in, server messages in, then a
// look at the global state, the shown texts and the sent packets. Looking at sent packets also
// takes them away, so each check covers only what was sent since the one before.
class PartyBoard : public SocialWindowTest {
protected:
    void SetUp() override {
        // The base must run first because it provides m_pField. The pending input code and the
        // list reply are cleared before the build, so no test starts with another one's prompt or
        // parties.
        SocialWindowTest::SetUp();
        m_pField->m_nPendingInputCode = 0;
        g_ListaGrupoReply = {};
        m_pField->BuildPartyBoardWindow();
    }
    void TearDown() override {
        SocialWindowTest::TearDown();
        // The board state is global and holds pointers to this test's windows. Without the reset
        // the next test would start with stale pointers, mode, filters and applications.
        g_PartyBoardState = PartyBoardState{};
        g_ListaGrupoReply = {};
    }
    PartyBoardState& St() { return g_PartyBoardState; }
    int32_t Control(int32_t nId) { return m_pField->OnPartyBoardControl(nId); }
    // Picks the handler by message type and expects 1 from it even for content that the board
    // ignores, such as an unknown sub-code. Any type not named here goes to the party list
    // handler, so a new message needs its own branch.
    void Receive(const Message& m) {
        const uint16_t wType = GetMsgType(m.Data());
        if (wType == MSG_PartyBoardPage) {
            EXPECT_EQ(m_pField->OnReceivePartyBoardPage(m.Data()), 1);
        } else if (wType == MSG_PartyBoardPost) {
            EXPECT_EQ(m_pField->OnReceivePartyBoardEnabled(m.Data()), 1);
        } else if (wType == MSG_PartyBoardApplication) {
            EXPECT_EQ(m_pField->OnReceivePartyBoardApplication(m.Data()), 1);
        } else {
            EXPECT_EQ(m_pField->ReceiveListaGrupo(m.Data()), 1);
        }
    }
    // The board switched on and opened; the first page request is consumed.
    void OpenBoard() {
        // Availability must come first, since opening does nothing while the board is off. A
        // failed ASSERT leaves only this helper, not the test that called it.
        Receive(Enabled(1));
        m_pField->OpenPartyBoardWindow();
        ASSERT_TRUE(Visible(St().pWindow));
        Sent();
    }
    static std::string CaptionOf(SFlatButton* p) {
        return p != nullptr && p->m_pCaption != nullptr ? std::string(p->m_pCaption->GetText()) : "<none>";
    }
    // A hidden cell reads "-", which keeps it apart from a visible cell with an empty text.
    std::vector<std::string> ShownRow(int32_t r) {
        std::vector<std::string> v;
        for (SText* p : St().apCells[r]) {
            v.push_back(Visible(p) ? TextOf(p) : "-");
        }
        return v;
    }
    // Rows are counted by their background panels, which gives the same measure for posts and
    // parties whatever cells they show.
    int32_t ShownRows() {
        int32_t n = 0;
        for (SPanel* p : St().apRowBackgrounds) {
            n += Visible(p) ? 1 : 0;
        }
        return n;
    }
    // The one page request sent since the last look: activity, flags and page.
    std::vector<int32_t> PageRequest() {
        std::vector<std::vector<uint8_t>> v = SentOf(MSG_PartyBoardPage);
        if (v.size() != 1) {
            // ADD_FAILURE is used because the ASSERT macros cannot leave a function that returns a
            // value. The empty vector then also fails the caller's comparison.
            ADD_FAILURE() << v.size() << " page requests";
            return {};
        }
        EXPECT_EQ(v[0].size(), sizeof(MsgPartyBoardPageRequest));
        EXPECT_EQ(GetMsgU16(v[0].data(), 6), kOwnId);
        // The casts back to signed matter: the activity for "All" is -1 and travels as 0xFFFFFFFF.
        return {int32_t(GetMsgU32(v[0].data(), 12)), int32_t(GetMsgU32(v[0].data(), 16)),
                int32_t(GetMsgU32(v[0].data(), 20))};
    }
    // The texts of the join commands sent since the last look.
    std::vector<std::string> Joins() {
        std::vector<std::string> vOut;
        // A join is an ordinary chat command, with the command word in 16 bytes at offset 12 and
        // its arguments in 128 bytes at offset 28. Leader and password share the arguments,
        // separated by a space.
        for (const std::vector<uint8_t>& v : SentOf(MSG_ChatCommand)) {
            EXPECT_EQ(Field(v, 12, 16), "join");
            vOut.push_back(Field(v, 28, 128));
        }
        return vOut;
    }
};

TEST_F(PartyBoard, IsBuiltHiddenAndOpensOnlyWhileTheServerOffersIt) {
    ASSERT_NE(St().pWindow, nullptr);
    ASSERT_NE(St().pApplicationWindow, nullptr);
    EXPECT_FALSE(Visible(St().pWindow));
    EXPECT_FALSE(Visible(St().pApplicationWindow));
    EXPECT_FALSE(m_pField->m_bPartyBoardAvailable) << "one flag, off at build";
    m_pField->OpenPartyBoardWindow();
    EXPECT_FALSE(Visible(St().pWindow));
    EXPECT_TRUE(Sent().empty());
    // Receive still expects the message to be consumed. Only its effect on the flag is missing.
    Receive(Enabled(1, 4));
    EXPECT_FALSE(St().available) << "only sub-code 3 switches it";
    // Any value other than zero switches the board on, not just 1. The state's flag and the
    // field's flag must change together.
    Receive(Enabled(7));
    EXPECT_TRUE(St().available);
    EXPECT_TRUE(m_pField->m_bPartyBoardAvailable);
    // A mode left over from an earlier visit must not survive. Opening returns to the list and
    // asks for page 0 of all activities with both filter bits set, hence -1, 3, 0.
    St().mode = 2;
    m_pField->OpenPartyBoardWindow();
    EXPECT_TRUE(Visible(St().pWindow));
    EXPECT_EQ(St().mode, 0);
    EXPECT_EQ(PageRequest(), (std::vector<int32_t>{-1, 3, 0}));
    // 1024 x 768: x = 512 - 320, y = 8 % of 768.
    EXPECT_FLOAT_EQ(St().pWindow->m_fX, 192.0f);
    EXPECT_FLOAT_EQ(St().pWindow->m_fY, 61.44f);
}

TEST_F(PartyBoard, TheJKeyOpensTheBoardWhileItIsOffered) {
    Receive(Enabled(1));
    // The key handler belongs to the party list. While the board is offered, the key opens the
    // board instead and sends the same first request as opening it directly.
    EXPECT_EQ(m_pField->OnListaGrupoKey('j'), 1);
    EXPECT_TRUE(Visible(St().pWindow));
    EXPECT_EQ(PageRequest(), (std::vector<int32_t>{-1, 3, 0}));
}

// The three flags name groups of controls. The checks combine them, because some controls serve
// two modes: refresh, page text and headers are shown everywhere except on the form.
struct ModeCase {
    const char* szName;
    int32_t nControl; // clicked on the open board: 0 none
    int32_t nMode;
    bool bListControls, bFormControls, bPartyControls;
};

class PartyBoardModes : public PartyBoard, public testing::WithParamInterface<ModeCase> {};

TEST_P(PartyBoardModes, ShowTheControlsOfTheirMode) {
    OpenBoard();
    // One post is delivered first so that the row count can tell the modes apart. The list shows
    // it, the form hides it, and the party list shows nothing because no parties have arrived.
    Receive(Page({Post{}}, 1));
    if (GetParam().nControl != 0) {
        Control(GetParam().nControl);
    }
    const ModeCase& c = GetParam();
    EXPECT_EQ(St().mode, c.nMode);
    // Entry 0 is the "All" filter, which has a meaning only for the list. Entries 1 and up are
    // real activities and stay for the form as well.
    EXPECT_EQ(Visible(St().apActivity[0]), c.bListControls);
    EXPECT_EQ(Visible(St().pLacksClass), c.bListControls);
    EXPECT_EQ(Visible(St().pPost), c.bListControls);
    EXPECT_EQ(Visible(St().pParties), c.bListControls);
    EXPECT_EQ(Visible(St().apActivity[1]), !c.bPartyControls) << "the six activities serve both board modes";
    EXPECT_EQ(Visible(St().pRefresh), !c.bFormControls);
    EXPECT_EQ(Visible(St().pPageText), !c.bFormControls);
    EXPECT_EQ(Visible(St().apHeaders[0]), !c.bFormControls);
    EXPECT_EQ(Visible(St().apClasses[0]), c.bFormControls);
    EXPECT_EQ(Visible(St().apLevelValues[1]), c.bFormControls);
    EXPECT_EQ(Visible(St().pRangeSign), c.bFormControls);
    EXPECT_EQ(Visible(St().pPostIt), c.bFormControls);
    EXPECT_EQ(Visible(St().pBackToBoard), c.bPartyControls);
    EXPECT_EQ(Visible(St().apPartyCommands[3]), c.bPartyControls);
    EXPECT_EQ(ShownRows(), c.bListControls ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(All, PartyBoardModes,
                         testing::Values(ModeCase{.szName = "List",
                                                  .nControl = 0,
                                                  .nMode = 0,
                                                  .bListControls = true,
                                                  .bFormControls = false,
                                                  .bPartyControls = false},
                                         ModeCase{.szName = "PostForm",
                                                  .nControl = 62625,
                                                  .nMode = 1,
                                                  .bListControls = false,
                                                  .bFormControls = true,
                                                  .bPartyControls = false},
                                         ModeCase{.szName = "PartyList",
                                                  .nControl = 62782,
                                                  .nMode = 2,
                                                  .bListControls = false,
                                                  .bFormControls = false,
                                                  .bPartyControls = true},
                                         ModeCase{.szName = "BackFromTheForm",
                                                  .nControl = 62646,
                                                  .nMode = 0,
                                                  .bListControls = true,
                                                  .bFormControls = false,
                                                  .bPartyControls = false}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PartyBoard, WithoutAPageNoRowsNoEmptyTextAndThePageButtonsSendNothing) {
    OpenBoard();
    // Before the first page arrives the board does not know whether there are posts, so it must
    // not claim that there are none. The pager counts zero posts as one page, which leaves
    // Previous and Next nowhere to go.
    EXPECT_EQ(ShownRows(), 0);
    EXPECT_FALSE(Visible(St().pEmptyText));
    EXPECT_FALSE(Visible(St().pRemoveMine));
    Control(62624);
    Control(62623);
    EXPECT_TRUE(SentOf(MSG_PartyBoardPage).empty());
    EXPECT_EQ(TextOf(St().pPageText), "0 posts   page 1/1");
}

TEST_F(PartyBoard, AnEmptyPageSaysSoAndTwentyThreePostsMakeThreePages) {
    OpenBoard();
    Receive(Page({}, 0));
    EXPECT_TRUE(Visible(St().pEmptyText));
    EXPECT_EQ(TextOf(St().pEmptyText), "No posts yet.");
    // Ten posts make a page, so 23 posts need three and index 2 is the last. The text counts from
    // one and reads 3/3, while requests count from zero, so Previous asks for 1.
    Receive(Page({Post{}, Post{}, Post{}}, 23, 2));
    EXPECT_FALSE(Visible(St().pEmptyText));
    EXPECT_EQ(St().page, 2);
    EXPECT_EQ(TextOf(St().pPageText), "23 posts   page 3/3");
    EXPECT_EQ(ShownRows(), 3);
    Control(62624);
    EXPECT_TRUE(SentOf(MSG_PartyBoardPage).empty()) << "Next on the last page";
    Control(62623);
    EXPECT_EQ(PageRequest(), (std::vector<int32_t>{-1, 3, 1}));
}

// The post count and the page index are the server's: the page text and Previous and Next stay sound at
// the ends of their type and never ask for a page outside the ones there are.
TEST_F(PartyBoard, ThePagerTakesAnyPageTheServerSends) {
    struct Case {
        int32_t nCount, nPage;
        const char* szText;
        std::vector<int32_t> vPrevious, vNext;
    };
    // INT32_MAX posts make 214748365 pages, rounded up without overflowing. The shown number is
    // the index plus one: INT32_MIN gives -2147483647, and INT32_MAX stays as it is because it
    // cannot be raised. From -1, Next reaches page 0, which exists, while Previous would reach -2
    // and sends nothing.
    const Case aCases[] = {
        {INT32_MAX, INT32_MAX, "2147483647 posts   page 2147483647/214748365", {}, {}},
        {23, INT32_MIN, "23 posts   page -2147483647/3", {}, {}},
        {23, -1, "23 posts   page 0/3", {}, {0}},
        {INT32_MAX, 214748364, "2147483647 posts   page 214748365/214748365", {214748363}, {}},
    };
    OpenBoard();
    for (const Case& c : aCases) {
        for (const int32_t nControl : {62623, 62624}) {
            // The page is delivered again before each click, so both buttons start from the same
            // state whatever the other one did. The packet goes through the manager here, which
            // also covers the route to the handler.
            const Message m = Page({}, c.nCount, c.nPage);
            m_pManager->DispatchPacket(MSG_PartyBoardPage, m.Data());
            EXPECT_EQ(TextOf(St().pPageText), c.szText);
            Control(nControl);
            std::vector<int32_t> vAsked;
            for (const std::vector<uint8_t>& v : SentOf(MSG_PartyBoardPage)) {
                vAsked.push_back(int32_t(GetMsgU32(v.data(), 20)));
            }
            EXPECT_EQ(vAsked, nControl == 62623 ? c.vPrevious : c.vNext) << c.szText;
        }
    }
}

TEST_F(PartyBoard, FiltersAndActivitiesAskForTheirFirstPage) {
    OpenBoard();
    // Starting on index 2 proves the point of the test: a changed filter can shorten the list, so
    // every request below must fall back to page 0.
    Receive(Page({Post{}}, 30, 2));
    Control(62616); // activity 2
    EXPECT_EQ(PageRequest(), (std::vector<int32_t>{2, 3, 0}));
    // Activity ids start one entry later in the buttons, because entry 0 is "All". Activity 2 is
    // therefore button 3, with control id 62613 + 3.
    EXPECT_EQ(St().apActivity[3]->m_bSelected, 1);
    EXPECT_EQ(St().apActivity[0]->m_bSelected, 0);
    // This filter is bit 0 of the flags, so switching it off turns 3 into 2. The chosen activity
    // stays, and in the same way choosing "All" below leaves the flags at 2.
    Control(62620);
    EXPECT_EQ(PageRequest(), (std::vector<int32_t>{2, 2, 0}));
    EXPECT_EQ(St().pLacksClass->m_bSelected, 0);
    Control(62613);
    EXPECT_EQ(PageRequest(), (std::vector<int32_t>{-1, 2, 0}));
}

TEST_F(PartyBoard, RowsShowThePostsAndApplySendsThePostsIdAndName) {
    OpenBoard();
    Receive(Page({Post{.szPoster = "Ana",
                       .nId = 77,
                       .nActivity = 2,
                       .nClassMask = 0x15,
                       .nMinLevel = 20,
                       .nMaxLevel = 60,
                       .nMembers = 4,
                       .nSize = 8},
                  Post{.szPoster = "Bo", .nId = 78, .nActivity = 0, .nClassMask = 0}},
                 2));
    // Mask 0x15 is bits 0, 2 and 4. Bits 0 and 2 name WR and CJ, and bit 4 is no class but the
    // automatic acceptance, shown as [Auto].
    EXPECT_EQ(ShownRow(0), (std::vector<std::string>{"Ana", "Dungeon", "20-60", "4/8", "WR CJ [Auto]"}));
    EXPECT_EQ(ShownRow(1)[1], "Practice");
    EXPECT_EQ(ShownRow(1)[4], "Any class");
    EXPECT_EQ(ColourOf(St().apCells[0][0]), 0xFFF2EEE6u);
    EXPECT_EQ(ColourOf(St().apCells[0][4]), 0xFF8CD46Au);
    EXPECT_EQ(CaptionOf(St().apRowButtons[0]), "Apply");
    EXPECT_TRUE(Visible(St().apRowButtons[0]));
    // Row buttons run from 62627, so this is row 1. The request carries that post's id 78 and its
    // poster, not the row number.
    Control(62628);
    const std::vector<std::vector<uint8_t>> v = SentOf(MSG_PartyBoardApplyToPost);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].size(), 32u);
    EXPECT_EQ(int32_t(GetMsgU32(v[0].data(), 12)), 78);
    EXPECT_EQ(Field(v[0], 16, 16), "Bo");
    // Row 2 has no post behind it on this page, so the click must send nothing although the
    // control id is valid.
    Control(62629);
    EXPECT_TRUE(SentOf(MSG_PartyBoardApplyToPost).empty()) << "below the page's posts only";
}

TEST_F(PartyBoard, TheOwnPostIsDrawnInItsColourWithoutApplyAndCanBeRemoved) {
    OpenBoard();
    // These values differ on purpose from the row named "Me", which keeps the default activity 1
    // and levels 10 to 40. The form checks below can then tell which of the two sources was used.
    const OwnPost own{.nActivity = 4, .nClassMask = 0x12, .nMinLevel = 70, .nMaxLevel = 90};
    Receive(Page({Post{.szPoster = "Other"}, Post{.szPoster = "Me", .nClassMask = 0x2}}, 2, 0, &own));
    EXPECT_TRUE(Visible(St().pRemoveMine));
    EXPECT_TRUE(Visible(St().apRowButtons[0]));
    EXPECT_FALSE(Visible(St().apRowButtons[1]));
    for (int32_t k = 0; k < kPartyBoardColumns; ++k) {
        EXPECT_EQ(ColourOf(St().apCells[1][k]), 0xFF5CE1FFu) << k;
    }
    // Removing sends sub-code 2 and changes nothing locally. The own post stays known until a page
    // arrives without it, which is why the form can still start from it.
    Control(62626);
    const std::vector<std::vector<uint8_t>> v = SentOf(MSG_PartyBoardPost);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 2u);
    // The form starts from the own post.
    Control(62625);
    EXPECT_EQ(St().postActivity, 4);
    // The stored mask 0x12 is split on the way into the form: bit 1 stays as the class and 0x10
    // becomes the automatic acceptance flag.
    EXPECT_EQ(St().postClassMask, 0x2);
    EXPECT_TRUE(St().postAutoAccept);
    EXPECT_EQ(St().postMinLevel, 70);
    EXPECT_EQ(St().postMaxLevel, 90);
    EXPECT_EQ(CaptionOf(St().pAutoAccept), "[v] Accept automatically");
    // A page without the own flag arrives while the form is showing. The remove button must be
    // gone once the list is back.
    Receive(Page({Post{.szPoster = "Other"}}, 1));
    Control(62646);
    EXPECT_FALSE(Visible(St().pRemoveMine)) << "only while the last page says so";
}

struct FormStartCase {
    int32_t nReference;
    int32_t nMin, nMax;
};

class PartyBoardFormStart : public PartyBoard, public testing::WithParamInterface<FormStartCase> {};

// The reference is limited to 1 to 500 before the thirty levels are taken off and added, so
// INT32_MAX cannot overflow and gives 470 to 530. The lower end then stops at 1: 30 - 30 is 0 and
// becomes 1, and -5 counts as 1 and gives 1 to 31.
TEST_P(PartyBoardFormStart, ANewPostSpansThirtyLevelsAroundTheReference) {
    OpenBoard();
    Receive(Page({}, 0, 0, nullptr, GetParam().nReference));
    Control(62625);
    EXPECT_EQ(St().postMinLevel, GetParam().nMin);
    EXPECT_EQ(St().postMaxLevel, GetParam().nMax);
    EXPECT_EQ(CaptionOf(St().apLevelValues[0]), std::to_string(GetParam().nMin));
    EXPECT_EQ(CaptionOf(St().pAutoAccept), "[  ] Accept automatically");
}

INSTANTIATE_TEST_SUITE_P(All, PartyBoardFormStart,
                         testing::Values(FormStartCase{.nReference = 100, .nMin = 70, .nMax = 130},
                                         FormStartCase{.nReference = 30, .nMin = 1, .nMax = 60},
                                         FormStartCase{.nReference = -5, .nMin = 1, .nMax = 31},
                                         FormStartCase{.nReference = INT32_MAX, .nMin = 470, .nMax = 530}));

TEST_F(PartyBoard, PostItSendsTheFormWithTheAutoBitAndReturnsToTheListWithoutAPageRequest) {
    OpenBoard();
    Control(62625);
    Control(62618); // activity 4
    Control(62637); // WR
    Control(62640); // RG
    Control(62699); // accept automatically
    // On the form the "All" control must be ignored. Otherwise the post would go out with activity
    // -1.
    Control(62613); // "All" is no activity of a post
    EXPECT_EQ(St().postActivity, 4);
    Control(62645);
    const std::vector<std::vector<uint8_t>> v = SentOf(MSG_PartyBoardPost);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].size(), 32u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), 4u);
    // WR is 0x1, RG is 0x8 and automatic acceptance is 0x10, together 0x19. The levels 1 and 31
    // that follow are the form's start values, as no page has brought a reference.
    EXPECT_EQ(GetMsgU32(v[0].data(), 20), 0x19u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 24), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 28), 31u);
    EXPECT_EQ(St().mode, 0);
    EXPECT_EQ(St().page, 0);
    EXPECT_TRUE(SentOf(MSG_PartyBoardPage).empty());
}

struct LevelEntryCase {
    const char* szName;
    int32_t nInput; // 7300 lowest, 7301 highest
    const char* szText;
    int32_t nMinBefore, nMaxBefore;
    int32_t nMin, nMax;
};

class PartyBoardLevelEntries : public PartyBoard, public testing::WithParamInterface<LevelEntryCase> {};

TEST_P(PartyBoardLevelEntries, AreLimitedAndNeverCross) {
    OpenBoard();
    Control(62625);
    // Set after the form is opened, because opening it fills in both levels itself.
    St().postMinLevel = GetParam().nMinBefore;
    St().postMaxLevel = GetParam().nMaxBefore;
    Control(GetParam().nInput == 7300 ? 62780 : 62781);
    EXPECT_EQ(m_pField->m_nPendingInputCode, GetParam().nInput);
    EXPECT_EQ(m_pEdit->m_nMaxLength, 3);
    // The edit box starts with the current level, and its three characters are enough for the
    // highest one, 500.
    EXPECT_EQ(std::string(m_pEdit->m_szInput),
              std::to_string(GetParam().nInput == 7300 ? GetParam().nMinBefore : GetParam().nMaxBefore));
    // Typed levels are first limited to 1 to 500, and then the other end is moved if they cross.
    // Lowest 120 against highest 80 gives 120 to 120, and highest 15 against lowest 20 gives 15 to
    // 15. Text without a number counts as 0 and so becomes 1.
    EXPECT_TRUE(m_pField->OnPartyBoardTextInput(GetParam().szText));
    EXPECT_EQ(m_pField->m_nPendingInputCode, 0);
    EXPECT_FALSE(Visible(Find(65885)));
    EXPECT_EQ(St().postMinLevel, GetParam().nMin);
    EXPECT_EQ(St().postMaxLevel, GetParam().nMax);
    EXPECT_EQ(CaptionOf(St().apLevelValues[0]), std::to_string(GetParam().nMin));
    EXPECT_EQ(CaptionOf(St().apLevelValues[1]), std::to_string(GetParam().nMax));
}

const LevelEntryCase kLevelEntryCases[] = {
    {.szName = "ZeroGivesOne",
     .nInput = 7300,
     .szText = "0",
     .nMinBefore = 20,
     .nMaxBefore = 80,
     .nMin = 1,
     .nMax = 80},
    {.szName = "LettersGiveOne",
     .nInput = 7300,
     .szText = "abc",
     .nMinBefore = 20,
     .nMaxBefore = 80,
     .nMin = 1,
     .nMax = 80},
    {.szName = "SixHundredGivesFiveHundredAndRaisesTheHighest",
     .nInput = 7300,
     .szText = "600",
     .nMinBefore = 20,
     .nMaxBefore = 80,
     .nMin = 500,
     .nMax = 500},
    {.szName = "LowestAboveTheHighestRaisesIt",
     .nInput = 7300,
     .szText = "120",
     .nMinBefore = 20,
     .nMaxBefore = 80,
     .nMin = 120,
     .nMax = 120},
    {.szName = "HighestBelowTheLowestLowersIt",
     .nInput = 7301,
     .szText = "15",
     .nMinBefore = 20,
     .nMaxBefore = 80,
     .nMin = 15,
     .nMax = 15},
    {.szName = "HighestSixHundred",
     .nInput = 7301,
     .szText = "600",
     .nMinBefore = 20,
     .nMaxBefore = 80,
     .nMin = 20,
     .nMax = 500},
    {.szName = "HighestNegative",
     .nInput = 7301,
     .szText = "-7",
     .nMinBefore = 20,
     .nMaxBefore = 80,
     .nMin = 1,
     .nMax = 1},
};
INSTANTIATE_TEST_SUITE_P(All, PartyBoardLevelEntries, testing::ValuesIn(kLevelEntryCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PartyBoard, AnEmptyLevelEntryOrAHiddenBoardChangesNothing) {
    OpenBoard();
    Control(62625);
    St().postMinLevel = 20;
    St().postMaxLevel = 80;
    Control(62780);
    // True means that the input belonged to the board, not that it changed anything. An empty text
    // ends the entry and keeps the old level.
    EXPECT_TRUE(m_pField->OnPartyBoardTextInput(""));
    EXPECT_EQ(St().postMinLevel, 20);
    Control(62781);
    // The window is hidden directly because the X would cancel the entry. This leaves a pending
    // input without a visible board, which must be consumed and dropped.
    St().pWindow->SetVisible(0);
    EXPECT_TRUE(m_pField->OnPartyBoardTextInput("99"));
    EXPECT_EQ(St().postMaxLevel, 80);
    EXPECT_FALSE(m_pField->OnPartyBoardTextInput("99")) << "no pending board input";
}

TEST_F(PartyBoard, TheLevelStepsNeverLeaveTheRangeNorCross) {
    OpenBoard();
    Control(62625);
    St().postMinLevel = 5;
    St().postMaxLevel = 495;
    // Steps are ten levels wide and stop at the limits: 5 - 10 becomes 1, and 495 + 10 becomes
    // 500.
    Control(62641);
    EXPECT_EQ(St().postMinLevel, 1);
    Control(62644);
    EXPECT_EQ(St().postMaxLevel, 500);
    Control(62644);
    EXPECT_EQ(St().postMaxLevel, 500);
    St().postMinLevel = 95;
    St().postMaxLevel = 100;
    // Unlike a typed level, a step does not push the other end but stops at it. 95 + 10 gives 100,
    // and the highest then cannot go below that. Once the lowest has stepped down to 90, the
    // highest can follow.
    Control(62642);
    EXPECT_EQ(St().postMinLevel, 100);
    Control(62643);
    EXPECT_EQ(St().postMaxLevel, 100);
    Control(62641);
    EXPECT_EQ(St().postMinLevel, 90);
    Control(62643);
    EXPECT_EQ(St().postMaxLevel, 90);
}

TEST_F(PartyBoard, TheXCancelsAPendingLevelOrPasswordEntry) {
    OpenBoard();
    Control(62625);
    Control(62780);
    ASSERT_TRUE(Visible(Find(65885)));
    Control(62612);
    EXPECT_FALSE(Visible(St().pWindow));
    EXPECT_FALSE(Visible(Find(65885)));
    EXPECT_EQ(m_pField->m_nPendingInputCode, 0);
    // Another window's entry stays.
    m_pField->OpenPartyBoardWindow();
    // The prompt is shared between windows, and the pending code tells whose entry it is. Closing
    // the board may cancel only its own codes, so 7400 and the visible prompt must remain.
    m_pField->m_nPendingInputCode = 7400;
    Find(65885)->SetVisible(1);
    Control(62612);
    EXPECT_EQ(m_pField->m_nPendingInputCode, 7400);
    EXPECT_TRUE(Visible(Find(65885)));
}

TEST_F(PartyBoard, ThePartyListShowsOpenAndPrivatePartiesAndPagesThroughTheList) {
    OpenBoard();
    Control(62782);
    // The party list counts its pages from one, unlike the board's posts. Entering the mode asks
    // for the first page at once.
    EXPECT_EQ(g_nListaGrupoCurrentPage, 1);
    EXPECT_EQ(SentOf(MSG_ListaGrupo).size(), 1u);
    EXPECT_TRUE(Visible(St().pEmptyText));
    EXPECT_EQ(TextOf(St().pEmptyText), "No parties yet.");
    Receive(PartyList({Party{"Lead1", "pw1", 1, 5}, Party{"Lead2", "secret", 0, 11}}, 2));
    EXPECT_FALSE(Visible(St().pEmptyText));
    // The reply carries the member count but no size, so the 12 comes from the client. Levels and
    // classes are unknown for a party, and those two cells are hidden.
    EXPECT_EQ(ShownRow(0), (std::vector<std::string>{"Lead1", "Free", "-", "5/12", "-"}));
    EXPECT_EQ(ShownRow(1), (std::vector<std::string>{"Lead2", "Private", "-", "11/12", "-"}));
    EXPECT_EQ(ColourOf(St().apCells[0][1]), 0xFF8CD46Au);
    EXPECT_EQ(ColourOf(St().apCells[1][1]), 0xFFF0C878u);
    EXPECT_EQ(CaptionOf(St().apRowButtons[1]), "Join");
    EXPECT_EQ(TextOf(St().apHeaders[0]), "Leader");
    EXPECT_EQ(TextOf(St().apHeaders[2]), "");
    EXPECT_EQ(TextOf(St().pPageText), "Page 1/2");
    Control(62624);
    EXPECT_EQ(g_nListaGrupoCurrentPage, 2);
    EXPECT_EQ(SentOf(MSG_ListaGrupo).size(), 1u);
    Control(62786);
    const std::vector<std::vector<uint8_t>> v = SentOf(MSG_ChatCommand);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(Field(v[0], 12, 16), "partysummon");
    // Leaving the party list asks for the posts again from page 0, so the list does not show a
    // page from before the visit.
    Control(62783);
    EXPECT_EQ(St().mode, 0);
    EXPECT_EQ(PageRequest(), (std::vector<int32_t>{-1, 3, 0}));
}

TEST_F(PartyBoard, AnOpenPartyIsJoinedAtOnceWithTheListsPasswordCutToFiveBytes) {
    OpenBoard();
    Control(62782);
    Receive(PartyList({Party{"Lead1", "abcdefgh", 1}}));
    // Drops the list request, so that only what the click sends remains to be looked at.
    Sent();
    Control(62627);
    // An open party needs no prompt, since the list already carries its password. Five bytes are
    // used: "abcdefgh" goes out as "abcde".
    EXPECT_EQ(Joins(), (std::vector<std::string>{"Lead1 abcde"}));
    EXPECT_EQ(m_pField->m_nPendingInputCode, 0);
    EXPECT_EQ(Log().find("abcde"), std::string::npos) << "the password is never logged";
    Control(62628);
    EXPECT_TRUE(Joins().empty()) << "below the list's count only";
}

TEST_F(PartyBoard, APrivatePartyAsksForThePasswordAndNeverUsesTheCarriedOne) {
    OpenBoard();
    Control(62782);
    // Lead2 has the open value 2, which must count as private just like 0. The carried "secret" is
    // there to show that it is neither sent nor displayed.
    Receive(PartyList({Party{"Lead1", "pw1", 1}, Party{"Lead2", "secret", 2}}));
    Sent();
    Control(62628);
    EXPECT_TRUE(Joins().empty());
    EXPECT_EQ(m_pField->m_nPendingInputCode, kPartyBoardPasswordInput);
    EXPECT_EQ(TextOf(m_pPrompt), "Enter the party password (Lead2)");
    EXPECT_EQ(m_pEdit->m_nMaxLength, 5);
    EXPECT_EQ(std::string(m_pEdit->m_szInput), "");
    EXPECT_EQ(m_pEdit->m_bPassword, 1) << "typed masked";
    // The leader is remembered when the prompt opens, because the typed text brings only the
    // password. The join below is put together from both.
    EXPECT_STREQ(St().pendingLeader, "Lead2");
    EXPECT_TRUE(Visible(Find(65885)));
    EXPECT_TRUE(m_pField->OnPartyBoardTextInput("12345"));
    EXPECT_EQ(Joins(), (std::vector<std::string>{"Lead2 12345"}));
    EXPECT_FALSE(Visible(Find(65885)));
    // Neither the carried password nor the typed one may appear in the prompt's text or in the
    // log.
    for (const char* sz : {"secret", "12345"}) {
        EXPECT_EQ(TextOf(m_pPrompt).find(sz), std::string::npos);
        EXPECT_EQ(Log().find(sz), std::string::npos);
    }
}

TEST_F(PartyBoard, AnEmptyPasswordOrAHiddenBoardJoinsNothing) {
    OpenBoard();
    Control(62782);
    Receive(PartyList({Party{"Lead2", "", 0}}));
    Control(62627);
    // The empty text ends the first entry, so the row has to be clicked again to open a second one
    // for the hidden window.
    EXPECT_TRUE(m_pField->OnPartyBoardTextInput(""));
    Control(62627);
    St().pWindow->SetVisible(0);
    EXPECT_TRUE(m_pField->OnPartyBoardTextInput("12345"));
    EXPECT_TRUE(Joins().empty());
}

TEST_F(PartyBoard, AJoinCarriesAtMostSixteenLeaderBytesAndFiveOfThePassword) {
    // The list keeps names to 15 bytes; the join's own bound holds for a full field too.
    SendPartyJoinCommand("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1234567890");
    EXPECT_EQ(Joins(), (std::vector<std::string>{"ABCDEFGHIJKLMNOP 12345"}));
}

TEST_F(PartyBoard, ApplicationsQueueOldestFirstUpToEightAndAreAnswered) {
    OpenBoard();
    for (int i = 0; i < 9; ++i) {
        // The remainders keep class and activity within their tables, and the level tells the
        // applications apart. App0 thus has class 0, level 30 and activity 0, the values in the
        // text checked below.
        Receive(Application(("App" + std::to_string(i)).c_str(), i % 4, 30 + i, i % 6));
    }
    EXPECT_EQ(St().applications.size(), 8u) << "the ninth is dropped";
    EXPECT_TRUE(Visible(St().pApplicationWindow));
    EXPECT_EQ(TextOf(St().pApplicantName), "App0");
    EXPECT_EQ(TextOf(St().pApplicantText), "WR  Lv.30  wants to join: Practice");
    // 1024 x 768: x = 1024 - 350, y = 120.
    EXPECT_FLOAT_EQ(St().pApplicationWindow->m_fX, 674.0f);
    EXPECT_FLOAT_EQ(St().pApplicationWindow->m_fY, 120.0f);
    // 62648 answers with sub-code 2 and 62649 with sub-code 3. Each answer goes to the oldest
    // application and removes it, so the second click already concerns App1 and App2 is shown
    // next.
    Control(62648);
    Control(62649);
    std::vector<std::vector<uint8_t>> v = SentOf(MSG_PartyBoardApplication);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].size(), 44u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 2u);
    EXPECT_EQ(Field(v[0], 16, 16), "App0");
    EXPECT_EQ(GetMsgU32(v[1].data(), 12), 3u);
    EXPECT_EQ(Field(v[1], 16, 16), "App1");
    EXPECT_EQ(TextOf(St().pApplicantName), "App2");
    Receive(Application("Other", 0, 1, 0, 2));
    EXPECT_EQ(St().applications.size(), 6u) << "other sub-codes are consumed";
}

TEST_F(PartyBoard, AvailabilitySwitchedOffHidesBothWindowsAndForgetsTheApplications) {
    OpenBoard();
    Receive(Application("App0"));
    Receive(Application("App1"));
    Receive(Enabled(0));
    EXPECT_FALSE(St().available);
    EXPECT_FALSE(Visible(St().pWindow));
    EXPECT_FALSE(Visible(St().pApplicationWindow));
    EXPECT_TRUE(St().applications.empty());
    // An application that arrives while the board is off is consumed but not queued, so it cannot
    // turn up when the board is switched on again.
    Receive(Application("App2"));
    EXPECT_TRUE(St().applications.empty()) << "dropped while the board is off";
    m_pField->OpenPartyBoardWindow();
    EXPECT_FALSE(Visible(St().pWindow));
    // With the queue empty there is no name to answer, and the click must send nothing.
    Control(62648);
    EXPECT_TRUE(SentOf(MSG_PartyBoardApplication).empty());
}

// nPagePosts is the row count the message claims, whatever it really holds. Cases that expect no
// rows leave the two texts empty, since they are not compared.
struct OutOfRangeCase {
    const char* szName;
    int32_t nActivity;
    int32_t nClassMask;
    int32_t nPagePosts;
    const char* szActivity = "";
    const char* szNeeds = "";
    int32_t nRows = 0;
};

class PartyBoardOutOfRange : public PartyBoard, public testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(PartyBoardOutOfRange, PostValuesFromTheServerStayInTheirTables) {
    OpenBoard();
    const OutOfRangeCase& c = GetParam();
    Receive(Page({Post{.nActivity = c.nActivity, .nClassMask = c.nClassMask}}, 1, 0, nullptr, 50, c.nPagePosts));
    EXPECT_EQ(ShownRows(), c.nRows);
    // Works in both directions: a page with an impossible row count must be logged, and a page
    // that is shown must not be.
    EXPECT_EQ(Log().find("PartyBoard: page with") != std::string::npos, c.nRows == 0) << Log();
    if (c.nRows > 0) {
        EXPECT_EQ(TextOf(St().apCells[0][1]), c.szActivity);
        EXPECT_EQ(TextOf(St().apCells[0][4]), c.szNeeds);
    }
}

// An activity outside the table reads "Other" at either end. 0xFFFFFFE0 has every bit set except
// the low five, so neither a class nor [Auto] may appear. Row counts of 11 and -1 reject the whole
// page instead of being cut to fit.
const OutOfRangeCase kOutOfRangeCases[] = {
    {.szName = "NegativeActivity",
     .nActivity = -1,
     .nClassMask = 1,
     .nPagePosts = 1,
     .szActivity = "Other",
     .szNeeds = "WR",
     .nRows = 1},
    {.szName = "HugeActivity",
     .nActivity = INT32_MAX,
     .nClassMask = 8,
     .nPagePosts = 1,
     .szActivity = "Other",
     .szNeeds = "RG",
     .nRows = 1},
    {.szName = "HighClassBitsAreIgnored",
     .nActivity = 5,
     .nClassMask = int32_t(0xFFFFFFE0),
     .nPagePosts = 1,
     .szActivity = "Other",
     .szNeeds = "Any class",
     .nRows = 1},
    {.szName = "ElevenPostsShowNone", .nActivity = 0, .nClassMask = 0, .nPagePosts = 11, .nRows = 0},
    {.szName = "NegativePostsShowNone", .nActivity = 0, .nClassMask = 0, .nPagePosts = -1, .nRows = 0},
};
INSTANTIATE_TEST_SUITE_P(All, PartyBoardOutOfRange, testing::ValuesIn(kOutOfRangeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PartyBoard, ApplicationValuesOutOfTheirTablesShowTheFallbacks) {
    OpenBoard();
    Receive(Application("Far", -3, 9, 99));
    EXPECT_EQ(TextOf(St().pApplicantText), "WR  Lv.9  wants to join: Other");
    // Switching the board off and on empties the queue. Otherwise "Far" would remain the oldest
    // application and the text of "Far2" would never be shown.
    Receive(Enabled(0));
    Receive(Enabled(1));
    // Class 4 is the first value past the table of four and -1 the last one before the activities,
    // so this tests the edges where the first application was far outside.
    Receive(Application("Far2", 4, 9, -1));
    EXPECT_EQ(TextOf(St().pApplicantText), "WR  Lv.9  wants to join: Other");
}

TEST_F(PartyBoard, AFullNameFieldIsShownWholeAndAnApplicantsSixteenthByteIsDropped) {
    OpenBoard();
    // Sixteen letters leave no room for a terminator, so the reader must stop at the field's end
    // and not run on into the post id. The applicant's name is kept to 15 bytes and loses the P.
    Receive(Page({Post{.szPoster = "ABCDEFGHIJKLMNOP"}}, 1));
    EXPECT_EQ(TextOf(St().apCells[0][0]), "ABCDEFGHIJKLMNOP");
    Receive(Application("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(TextOf(St().pApplicantName), "ABCDEFGHIJKLMNO");
}

TEST_F(PartyBoard, DataTextsThatDoNotFitTheirArgumentsFallBackToTheDefaults) {
    // Both formats ask for arguments other than the ones supplied: %s would read a number as a
    // pointer. Such a text is replaced by the default as a whole.
    SetText(2878, "%s posts|Nothing here");
    SetText(2876, "%d %d %d");
    // This text is well formed and must be taken, as its last entry "Anyone" replaces "Any class".
    // It is set after SetUp has built the window, so the board has to read it later than that.
    SetText(2873, "Lacks my class|Level fits me|Refresh|Prev|Next|Post|Remove mine|Apply|Back|Post it|Anyone");
    OpenBoard();
    Receive(Page({Post{}}, 1));
    EXPECT_EQ(TextOf(St().pPageText), "1 posts   page 1/1");
    EXPECT_EQ(ShownRow(0)[4], "Anyone");
    Receive(Application("App0", 2, 12, 3));
    EXPECT_EQ(TextOf(St().pApplicantText), "CJ  Lv.12  wants to join: Quest");
}

TEST(PartyBoardText, FormatPartyNeedsNamesTheMissingClassesInBitOrder) {
    struct Case {
        int32_t nMask;
        const char* szNeeds;
    };
    // Mask 0x10 holds only the automatic acceptance bit, which names no class, so the result is
    // the same as for 0. The [Auto] mark seen in the rows is not added by this function.
    for (const Case& c :
         {Case{0, "Any class"}, Case{0xF, "WR CS CJ RG"}, Case{0x6, "CS CJ"}, Case{0x10, "Any class"}}) {
        char sz[48];
        FormatPartyNeeds(c.nMask, sz, sizeof(sz));
        EXPECT_STREQ(sz, c.szNeeds) << c.nMask;
    }
    // Six bytes hold five characters and the terminator, so the result ends after the second class
    // and is still a proper string.
    char szSmall[6];
    FormatPartyNeeds(0xF, szSmall, sizeof(szSmall));
    EXPECT_STREQ(szSmall, "WR CS");
}

} // namespace
