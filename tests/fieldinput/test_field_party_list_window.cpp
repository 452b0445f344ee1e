// The party list window: the key, paging, refresh and the four party commands on the wire, the leader
// filter, the reply's parsing with short and hostile contents, and joining from a row click.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/fake_socket_backend.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/message_framing.h"
#include "core/protocol_profile.h"
#include "field_own_data_support.h"
#include "fieldinput/field_dispatch_pending.h"
#include "fieldinput/field_party_list_window.h"
#include "fieldinput/fieldinput_messages.h"
#include "fieldinput/party_list_request.h"
#include "fieldinput/party_list_search.h"
#include "rules/string_table.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One entry of a page before it is packed. Page cuts both texts at 16 bytes, so a text of 16 or
// more bytes fills its field and leaves no terminator, which is what the name cutting test relies
// on.
struct Leader {
    std::string strName;
    std::string strPassword;
    // Exactly 1 marks an open party. The reply test also passes 7 and expects the row to read
    // Privado, so this must not be treated as a plain true or false.
    int32_t nOpen;
    int32_t nMembers;
};

// A server page: the count as claimed, the entries written (at most ten), the update flag and the total.
Bytes Page(int32_t nCount, const std::vector<Leader>& vLeaders, int32_t nTotal, uint8_t byUpdate = 0,
           size_t uSize = sizeof(MsgListaGrupoReply)) {
    // The buffer has the full size of the struct whatever uSize says, because uSize goes into the
    // header alone. That lets a case declare 423 bytes while the memory behind the pointer still
    // holds the complete struct.
    Bytes v(sizeof(MsgListaGrupoReply), 0);
    MsgListaGrupoReply r{};
    r.m_header.m_wSize = uint16_t(uSize);
    r.m_header.m_wType = MSG_ListaGrupo;
    // The count is written as claimed and may differ from the number of leaders given. Entries
    // beyond the given ones stay zero.
    r.m_nCount = nCount;
    // Ten is the capacity of m_aEntries, so a longer list of leaders is cut here instead of being
    // written past the array.
    for (size_t i = 0; i < vLeaders.size() && i < 10; ++i) {
        // The copy adds no terminator. Shorter names end properly because the struct was zeroed
        // above.
        std::memcpy(r.m_aEntries[i].m_szLeader, vLeaders[i].strName.data(),
                    std::min<size_t>(16, vLeaders[i].strName.size()));
        std::memcpy(r.m_aEntries[i].m_szPassword, vLeaders[i].strPassword.data(),
                    std::min<size_t>(16, vLeaders[i].strPassword.size()));
        r.m_aEntries[i].m_nOpen = vLeaders[i].nOpen;
        r.m_aEntries[i].m_nMembers = vLeaders[i].nMembers;
    }
    r.m_byUpdate = byUpdate;
    r.m_nTotalPages = nTotal;
    std::memcpy(v.data(), &r, sizeof(r));
    return v;
}

// Fixture that builds the window's controls in a test field and puts a socket with a recording
// backend in place of the main one. Tests act through the field's handlers, then read the outcome
// from the controls, the globals and the recorded bytes.
class PartyListWindow : public owndata::OwnDataTest {
protected:
    void SetUp() override {
        OwnDataTest::SetUp();
        ASSERT_NE(m_socket.Connect("127.0.0.1", 4000, 0, plat::WM_USER + 100), 0u);
        m_pOldSocket = g_pMainSocket;
        g_pMainSocket = &m_socket;
        // Skips whatever connecting has already put into the record, so that Sent begins at the
        // first message of the test itself.
        m_uRead = m_backend.m_vSent.size();
        g_nLastSentType = 0;
        // The reply, the page numbers and the chosen leader are globals that outlive the field.
        // Without this reset a test would start from the page and password of the one before it.
        g_ListaGrupoReply = {};
        g_nListaGrupoCurrentPage = 1;
        g_nListaGrupoTotalPages = 1;
        std::memset(g_szListaGrupoLeader, 0, sizeof(g_szListaGrupoLeader));
        std::memset(g_szListaGrupoPassword, 0, sizeof(g_szListaGrupoPassword));
        m_pWindow = FieldControl(new SPanel(-1, 0, 0, 300, 300, 0xffffffff, 4), kListaGrupoWindowId);
        m_pLeaders = FieldControl(NewList(), kListaGrupoLeaderListId);
        m_pStatus = FieldControl(NewList(), kListaGrupoStatusListId);
        m_pMembers = FieldControl(NewList(), kListaGrupoMembersListId);
        // The question mark is a start value that no page number can equal, so a test can tell
        // that a reply has written the text.
        m_pPageText = FieldText(kListaGrupoPageTextId, "?");
        m_pEntryPanel = FieldControl(new SPanel(-1, 0, 0, 200, 60, 0xffffffff, 4), 65885);
        // Hidden at the start, so that finding the panel visible later proves that a row click
        // opened it.
        m_pEntryPanel->SetVisible(0);
        m_pPrompt = FieldText(65888);
        m_pEntryLine =
            FieldControl(new SEditableText(-1, "", 20, 0, 0xffffffff, 0, 20, 100, 16, 0, 0, 0, 0), 65889);
        // Some text has to be in the line beforehand, otherwise the check that a row click empties
        // it would pass by itself.
        m_pEntryLine->SetInputText("typed");
        // This comes last because the field takes up controls that already exist: the first test
        // expects its window pointers to equal the panel created above.
        m_pField->InitPartyListWindow();
    }
    // The old socket goes back first, since the global points at a member of this fixture and
    // would dangle once the fixture is destroyed.
    void TearDown() override {
        g_pMainSocket = m_pOldSocket;
        g_ListaGrupoReply = {};
        g_nListaGrupoCurrentPage = 1;
        g_nListaGrupoTotalPages = 1;
        OwnDataTest::TearDown();
    }
    static SListBox* NewList() { return new SListBox(-1, 20, 10, 0, 0, 300, 160, 0, 4, 1, 0, 0); }
    // Splits the recorded bytes into messages by the size word at the start of each frame and
    // returns them unscrambled. The read position moves past what was returned, so a second call
    // yields just the messages sent since, and an empty result means that nothing new went out.
    std::vector<Bytes> Sent() {
        std::vector<Bytes> v;
        const Bytes& rBytes = m_backend.m_vSent;
        // The size may be read only when a whole header is there. A shorter tail ends the loop and
        // stays unread for the next call.
        for (size_t u = m_uRead; u + kMsgHeaderSize <= rBytes.size();) {
            const uint16_t wSize = GetMsgU16(rBytes.data() + u, 0);
            // A size below the header, such as 0, would keep the loop from advancing, and one
            // beyond the record would make the copy below read past its end.
            if (wSize < kMsgHeaderSize || u + wSize > rBytes.size()) {
                ADD_FAILURE() << "a broken frame at " << u;
                break;
            }
            Bytes vMessage(rBytes.begin() + long(u), rBytes.begin() + long(u + wSize));
            // Works on the copy, so the backend's record keeps the bytes as they were sent. Byte 2
            // of the message supplies the key argument.
            UnscrambleMessageBytes(GetProtocolProfile(), vMessage.data(), vMessage.size(), vMessage[2]);
            v.push_back(vMessage);
            u += wSize;
            m_uRead = u;
        }
        return v;
    }
    // The one page request sent since the last look, checked byte for byte; its page.
    int32_t SentPage() {
        const auto v = Sent();
        EXPECT_EQ(v.size(), 1u);
        // EXPECT_EQ does not leave the function, so this test keeps v[0] from being read on an
        // empty list. The value -1 matches none of the pages the tests expect.
        if (v.size() != 1) {
            return -1;
        }
        return PageOf(v[0]);
    }
    // A page request is the 12-byte header followed by the page as a 32-bit value, 16 bytes in
    // all. The page is turned back into a signed number so that it compares directly with the
    // field's own.
    static int32_t PageOf(const Bytes& v) {
        EXPECT_EQ(v.size(), 16u);
        EXPECT_EQ(GetMsgType(v.data()), MSG_ListaGrupo);
        EXPECT_EQ(GetMsgU16(v.data(), 6), 0x0102) << "the own client id";
        return int32_t(GetMsgU32(v.data(), 12));
    }
    static std::vector<std::string> Rows(SListBox* p) {
        std::vector<std::string> v;
        for (int32_t i = 0; i < p->GetItemCount(); ++i) {
            v.emplace_back(p->GetItem(i)->GetText());
        }
        return v;
    }
    // The receiver is handed a pointer without a length, so the size word in the header is all it
    // has to judge the message by.
    int32_t Receive(const Bytes& v) { return m_pField->ReceiveListaGrupo(v.data()); }
    // The shared page of most tests. Anna's password has eight characters, more than the five that
    // are kept, and Ann and Bob give a private and a second open party. It returns nothing because
    // ASSERT_EQ can be used only in a void function.
    void ReceiveThree() {
        ASSERT_EQ(Receive(Page(3,
                               {{"Anna", "pw123456", 1, 4}, {"Ann", "zzz", 0, 2}, {"Bob", "secret", 1, 12}},
                               4)),
                  1);
    }

    FakeSocketBackend m_backend;
    GameSocket m_socket;
    GameSocket* m_pOldSocket = nullptr;
    // Offset in the backend's record of the first byte that Sent has not yet returned.
    size_t m_uRead = 0;
    SPanel* m_pWindow = nullptr;
    SListBox* m_pLeaders = nullptr;
    SListBox* m_pStatus = nullptr;
    SListBox* m_pMembers = nullptr;
    SText* m_pPageText = nullptr;
    SPanel* m_pEntryPanel = nullptr;
    SText* m_pPrompt = nullptr;
    SEditableText* m_pEntryLine = nullptr;
};

TEST_F(PartyListWindow, StartsHiddenOnPageOneWithNoLeaderOrPassword) {
    EXPECT_EQ(m_pField->m_pListaGrupoWindow, m_pWindow);
    EXPECT_EQ(m_pField->m_pPartyListWindow, m_pWindow) << "one window under both names";
    EXPECT_EQ(m_pWindow->IsVisible(), 0);
    EXPECT_EQ(m_pField->m_nListaGrupoCurrentPage, 1);
    // Addresses are compared, not values: both names must stand for the same storage, so that a
    // write through one is seen through the other.
    EXPECT_EQ(&m_pField->m_nListaGrupoCurrentPage, &g_nListaGrupoCurrentPage);
    EXPECT_EQ(&g_szPartyJoinPassword[0], &g_szListaGrupoPassword[0]);
    EXPECT_EQ(&g_nPartyLeaderCount, &g_ListaGrupoReply.m_nCount);
}

// Both key handlers lead to the same window, and the letter counts in either case. Showing resets
// the page, empties the lists and asks the server, while hiding just drops the password.
TEST_F(PartyListWindow, TheKeyTogglesTheWindowAndAsksForPageOne) {
    ReceiveThree();
    // Any page but 1 would do here. It makes the request for page 1 below prove that opening
    // resets the page.
    m_pField->m_nListaGrupoCurrentPage = 3;
    EXPECT_EQ(m_pField->OnListaGrupoKey('x'), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pField->OnPartyListKey('j'), 1);
    EXPECT_EQ(m_pWindow->IsVisible(), 1);
    EXPECT_EQ(SentPage(), 1);
    EXPECT_EQ(m_pLeaders->GetItemCount(), 0) << "cleared";
    EXPECT_EQ(m_pStatus->GetItemCount(), 0);
    EXPECT_EQ(g_ListaGrupoReply.m_nCount, 0);
    std::strcpy(g_szListaGrupoPassword, "abc");
    EXPECT_EQ(m_pField->OnListaGrupoKey('J'), 1);
    EXPECT_EQ(m_pWindow->IsVisible(), 0);
    EXPECT_TRUE(Sent().empty()) << "hiding asks for nothing";
    EXPECT_STREQ(g_szListaGrupoPassword, "") << "the password goes with the window";
}

// The key counts as handled, with result 1, even when it has no effect, so it does not travel on
// to other handlers.
TEST_F(PartyListWindow, TheKeyWithoutAWindowOrWithThePartyBoardSendsNothing) {
    m_pField->m_bPartyBoardAvailable = 1;
    EXPECT_EQ(m_pField->OnListaGrupoKey('j'), 1);
    EXPECT_EQ(m_pWindow->IsVisible(), 0);
    m_pField->m_bPartyBoardAvailable = 0;
    m_pField->m_pListaGrupoWindow = nullptr;
    EXPECT_EQ(m_pField->OnListaGrupoKey('j'), 1);
    EXPECT_TRUE(Sent().empty());
}

// The page and total before the click, the button, and the page that must be both stored and
// requested afterwards.
struct PagingCase {
    int32_t nPage;
    int32_t nTotal;
    int32_t nControl;
    int32_t nAsked;
};
// Next advances only below the total: 3 of 4 becomes 4, 4 of 4 stays, and 5 of 4 stays 5 instead
// of being pulled back. Totals of 0 or -7 leave page 1. Previous never goes below 1, so -3 becomes
// 1, yet 9 of 4 simply becomes 8. Refresh goes from 7 to 1.
const PagingCase kPagingCases[] = {
    {1, 4, kListaGrupoNextId, 2},     {3, 4, kListaGrupoNextId, 4},     {4, 4, kListaGrupoNextId, 4},
    {5, 4, kListaGrupoNextId, 5},     {1, 0, kListaGrupoNextId, 1},     {1, -7, kListaGrupoNextId, 1},
    {2, 4, kListaGrupoPreviousId, 1}, {1, 4, kListaGrupoPreviousId, 1}, {-3, 4, kListaGrupoPreviousId, 1},
    {9, 4, kListaGrupoPreviousId, 8}, {7, 9, kListaGrupoRefreshId, 1},
};

class PartyListPaging : public PartyListWindow, public testing::WithParamInterface<PagingCase> {};

TEST_P(PartyListPaging, EachButtonAsksForItsPage) {
    const PagingCase& c = GetParam();
    m_pField->m_nListaGrupoCurrentPage = c.nPage;
    m_pField->m_nListaGrupoTotalPages = c.nTotal;
    testing::internal::CaptureStdout();
    EXPECT_EQ(m_pField->OnListaGrupoControl(c.nControl, 0), 1);
    const std::string strOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(m_pField->m_nListaGrupoCurrentPage, c.nAsked);
    EXPECT_EQ(SentPage(), c.nAsked) << "asked also when the page stayed";
    if (c.nControl == kListaGrupoNextId) {
        // The line is printed after the page has changed, so for page 3 of 4 it ends in 4.
        EXPECT_EQ(strOut, "[ListaGrupoNextPage] m_nListaGrupoCurrentPage " + std::to_string(c.nAsked) + "\n");
    } else if (c.nControl == kListaGrupoPreviousId) {
        EXPECT_EQ(strOut, "[ListaGrupoPreviousPage] m_nListaGrupoCurrentPage " + std::to_string(c.nAsked) + "\n");
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, PartyListPaging, testing::ValuesIn(kPagingCases));

TEST_F(PartyListWindow, RefreshClearsTheListAndTheFocus) {
    ReceiveThree();
    // Focus is set by hand so that the null focus below can be credited to the refresh.
    Controls().SetFocus(m_pEntryLine);
    EXPECT_EQ(m_pField->OnListaGrupoControl(kListaGrupoRefreshId, 0), 1);
    EXPECT_EQ(Controls().m_pFocus, nullptr);
    EXPECT_EQ(m_pLeaders->GetItemCount(), 0);
    EXPECT_EQ(m_pMembers->GetItemCount(), 0);
    EXPECT_EQ(g_ListaGrupoReply.m_nCount, 0);
    EXPECT_EQ(SentPage(), 1);
}

struct CommandCase {
    int32_t nControl;
    const char* szCommand;
};
const CommandCase kCommandCases[] = {{kListaGrupoPassId, "partypass"},
                                     {kListaGrupoSummonId, "partysummon"},
                                     {kListaGrupoOpenId, "partyopen"},
                                     {kListaGrupoFollowId, "partyfollow"}};

class PartyListCommands : public PartyListWindow, public testing::WithParamInterface<CommandCase> {};

// The order on the wire matters here: the command goes first and the page request follows it, for
// the page in view and not for page 1.
TEST_P(PartyListCommands, ACommandButtonSendsItsCommandThenTheCurrentPage) {
    ReceiveThree();
    m_pField->m_nListaGrupoCurrentPage = 3;
    EXPECT_EQ(m_pField->OnListaGrupoControl(GetParam().nControl, 0), 1);
    const auto v = Sent();
    ASSERT_EQ(v.size(), 2u);
    ASSERT_EQ(v[0].size(), 288u);
    EXPECT_EQ(GetMsgType(v[0].data()), 820);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), 0x0102);
    // One byte longer than the 16 copied, so the text ends in a zero even if the field were full.
    char szCommand[17] = {};
    std::memcpy(szCommand, v[0].data() + 12, 16);
    EXPECT_STREQ(szCommand, GetParam().szCommand);
    // Checks the whole rest of the message. For partypass, nine characters long, that is bytes 21
    // to 287.
    for (size_t u = 12 + std::strlen(szCommand); u < 288; ++u) {
        ASSERT_EQ(v[0][u], 0) << "zero-filled at " << u;
    }
    EXPECT_EQ(PageOf(v[1]), 3);
    EXPECT_EQ(m_pLeaders->GetItemCount(), 3) << "the list is not cleared";
}
INSTANTIATE_TEST_SUITE_P(Cases, PartyListCommands, testing::ValuesIn(kCommandCases));

TEST_F(PartyListWindow, OtherControlsAreNotTaken) {
    // Ids the handler must leave alone. The result 0 says the click was not taken.
    for (int32_t nId : {19930, 19932, 19936, 19943, 19948, 19951, 0, -1}) {
        EXPECT_EQ(m_pField->OnListaGrupoControl(nId, 0), 0) << nId;
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PartyListWindow, TheSearchClearsTheListAndSendsTheCutName) {
    ReceiveThree();
    m_pField->m_nListaGrupoCurrentPage = 2;
    // The name has 25 characters and its field 16 bytes, from 16 to 31. Fifteen characters are
    // kept and byte 31 stays zero as the terminator.
    EXPECT_EQ(SendListaGrupoSearch("AVeryLongLeaderNameIndeed"), 1);
    EXPECT_EQ(m_pLeaders->GetItemCount(), 0);
    EXPECT_EQ(g_ListaGrupoReply.m_nCount, 0);
    const auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), sizeof(MsgListaGrupoAction));
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_ListaGrupoAction);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), 0x0102);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[0].data() + 16)), "AVeryLongLeader");
    EXPECT_EQ(v[0][31], 0);
}

// The page text shows the field's own page number, set to 2 here, because the reply brings just
// the total. The member count is always written against 12.
TEST_F(PartyListWindow, AReplyFillsTheThreeListsAndThePage) {
    m_pField->m_nListaGrupoCurrentPage = 2;
    testing::internal::CaptureStdout();
    ASSERT_EQ(Receive(Page(3, {{"Anna", "pw", 1, 4}, {"Ann", "", 0, 2}, {"Bob", "", 7, 12}}, 4, 1)), 1);
    const std::string strOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Rows(m_pLeaders), (std::vector<std::string>{"Anna", "Ann", "Bob"}));
    EXPECT_EQ(Rows(m_pStatus), (std::vector<std::string>{"Livre", "Privado", "Privado"})) << "only 1 is open";
    EXPECT_EQ(Rows(m_pMembers), (std::vector<std::string>{"4/12", "2/12", "12/12"}));
    EXPECT_STREQ(m_pPageText->GetText(), "2");
    EXPECT_EQ(m_pField->m_nListaGrupoTotalPages, 4);
    // Rows in the leader list take the mouse and those in the other two do not, so a click on a
    // party comes in under the leader list's id.
    EXPECT_EQ(m_pLeaders->GetItem(0)->m_bTakesMouse, 1);
    EXPECT_EQ(m_pStatus->GetItem(0)->m_bTakesMouse, 0);
    EXPECT_EQ(m_pMembers->GetItem(2)->m_bTakesMouse, 0);
    EXPECT_EQ(m_pLeaders->GetSelectedIndex(), 0);
    EXPECT_EQ(m_pStatus->GetSelectedIndex(), 0);
    EXPECT_EQ(m_pLeaders->GetItem(1)->m_nAlignment, 3);
    EXPECT_EQ(strOut, "[OnReceiveListaGrupo] Numero de lideres recebidos: 3\n"
                      "[OnReceiveListaGrupo] m_nListaGrupoTotalPages recebidos: 4\n"
                      "[OnReceiveListaGrupo] Atualizando a interface dos grupos...\n");
    EXPECT_EQ(strOut.find("pw"), std::string::npos) << "no password is written";
    // A second page replaces the rows.
    ASSERT_EQ(Receive(Page(1, {{"Cid", "", 1, 1}}, 4)), 1);
    EXPECT_EQ(Rows(m_pLeaders), (std::vector<std::string>{"Cid"}));
    EXPECT_EQ(Rows(m_pMembers), (std::vector<std::string>{"1/12"}));
}

// A count and a declared size as the server might send them, with the count that must be stored
// and the number of rows that must show.
struct HostileCase {
    const char* szWhat;
    int32_t nCount;
    size_t uSize;
    int32_t nKeptCount; // -99: the reply is dropped
    size_t uRows;
};
// Counts above ten, whether 12 or 0x7fffffff, are cut to ten. A negative count is stored as it
// came but gives no rows. A declared size one byte short of 424 drops the reply, while 600 is
// accepted because extra bytes do no harm.
const HostileCase kHostileCases[] = {
    {"twelve claimed", 12, 424, 10, 10},
    {"huge count", 0x7fffffff, 424, 10, 10},
    {"zero", 0, 424, 0, 0},
    {"negative", -5, 424, -5, 0},
    {"short by one", 3, 423, -99, 0},
    {"header only", 3, 12, -99, 0},
    {"longer than needed", 2, 600, 2, 2},
};

class PartyListHostile : public PartyListWindow, public testing::WithParamInterface<HostileCase> {};

TEST_P(PartyListHostile, CountsAndSizesFromTheServerAreChecked) {
    const HostileCase& c = GetParam();
    std::vector<Leader> v;
    // All ten entries are filled, so a count cut to ten still finds a leader for each row.
    for (int i = 0; i < 10; ++i) {
        v.push_back({"L" + std::to_string(i), "", 1, i});
    }
    // The earlier rows stay when a page is dropped or empty.
    ASSERT_EQ(Receive(Page(1, {{"Old", "", 1, 3}}, 2)), 1);
    m_pPageText->SetText("kept", 0);
    Bytes vPage = Page(c.nCount, v, 5, 0, c.uSize);
    // A declared 600 bytes must really be there, so the buffer grows with a filler that is not
    // zero. The short sizes need no change, since the buffer is already larger.
    if (c.uSize > vPage.size()) {
        vPage.resize(c.uSize, 0xEE);
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(Receive(vPage), 1) << c.szWhat;
    const std::string strOut = testing::internal::GetCapturedStdout();
    if (c.nKeptCount == -99) {
        // The count 1 belongs to the page received before. A dropped reply still returns 1, so the
        // untouched state and the single log line are what tell it apart from an accepted one.
        EXPECT_EQ(g_ListaGrupoReply.m_nCount, 1) << "the kept page is untouched";
        EXPECT_EQ(Rows(m_pLeaders), (std::vector<std::string>{"Old"}));
        EXPECT_EQ(CountLines(Log()), 1) << Log();
        return;
    }
    EXPECT_EQ(g_ListaGrupoReply.m_nCount, c.nKeptCount);
    // For 0 and -5 the new count is stored, yet the rows and the page text of the earlier page
    // stay on screen. The list boxes can therefore hold more rows than the stored count says.
    if (c.uRows == 0) {
        EXPECT_EQ(Rows(m_pLeaders), (std::vector<std::string>{"Old"})) << "an empty page shows nothing new";
        EXPECT_STREQ(m_pPageText->GetText(), "kept");
        EXPECT_NE(strOut.find("[OnReceiveListaGrupo] Nenhum lider recebido."), std::string::npos);
        return;
    }
    EXPECT_EQ(size_t(m_pLeaders->GetItemCount()), c.uRows);
    EXPECT_EQ(size_t(m_pStatus->GetItemCount()), c.uRows);
    EXPECT_EQ(size_t(m_pMembers->GetItemCount()), c.uRows);
}
INSTANTIATE_TEST_SUITE_P(Cases, PartyListHostile, testing::ValuesIn(kHostileCases));

TEST_F(PartyListWindow, NamesEndAtByte15AndNeverInsideACharacter) {
    // Sixteen bytes with no terminator; then 14 ASCII bytes and a double-byte character across byte 15.
    ASSERT_EQ(Receive(Page(2, {{"ABCDEFGHIJKLMNOP", "", 1, 1}, {"abcdefghijklmn\xB2\xE2", "", 1, 1}}, 1)), 1);
    EXPECT_EQ(Rows(m_pLeaders), (std::vector<std::string>{"ABCDEFGHIJKLMNO", "abcdefghijklmn"}));
    EXPECT_EQ(g_aPartyLeaderNames[0].m_szLeader[15], 0);
}

TEST_F(PartyListWindow, NoMessageIsRefused) {
    testing::internal::CaptureStdout();
    // A null message gives 0, unlike a reply of the wrong size, which gives 1.
    EXPECT_EQ(m_pField->ReceiveListaGrupo(nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[OnReceivingGrupo] Falha ao interpretar a mensagem de grupo.\n");
    EXPECT_EQ(OnReceiveListaGrupo(nullptr), 0) << "the dispatcher's receiver";
    const Bytes v = Page(1, {{"Via", "", 1, 1}}, 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(OnReceiveListaGrupo(v.data()), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Rows(m_pLeaders), (std::vector<std::string>{"Via"})) << "it reaches the current field scene";
}

// The click only prepares the join: it stores the leader and the password and shows the box. The
// list's id serves as request code, so whoever handles the answer can tell what was asked.
TEST_F(PartyListWindow, AnOpenPartysRowAsksToJoinWithItsPassword) {
    ReceiveThree();
    EXPECT_EQ(m_pField->OnListaGrupoControl(kListaGrupoLeaderListId, 2), 0) << "the routing goes on";
    EXPECT_STREQ(g_szListaGrupoLeader, "Bob");
    EXPECT_STREQ(g_szListaGrupoPassword, "secre") << "five characters";
    EXPECT_STREQ(m_pEntryLine->GetText(), "") << "the entry line is emptied";
    ASSERT_NE(m_pField->m_pConfirmBox, nullptr);
    EXPECT_EQ(m_pField->m_pConfirmBox->IsVisible(), 1);
    EXPECT_EQ(m_pField->m_pConfirmBox->GetRequestCode(), kListaGrupoLeaderListId);
    EXPECT_TRUE(Sent().empty()) << "the join is the confirm routing's";
}

TEST_F(PartyListWindow, APrivatePartysRowAsksForThePassword) {
    ReceiveThree();
    std::strcpy(g_szListaGrupoPassword, "old");
    m_pField->m_nPendingInputCode = 0;
    EXPECT_EQ(m_pField->OnListaGrupoControl(kListaGrupoLeaderListId, 1), 0);
    // "Ann" also begins "Anna", the earlier entry: the earlier, open one takes the click.
    EXPECT_STREQ(g_szListaGrupoLeader, "Ann");
    EXPECT_STREQ(g_szListaGrupoPassword, "pw123") << "Anna's password and open flag";
    EXPECT_EQ(m_pField->m_pConfirmBox->IsVisible(), 1);
    EXPECT_EQ(m_pEntryPanel->IsVisible(), 0);
}

TEST_F(PartyListWindow, APrivatePartyOpensTheTextEntry) {
    // The private entry carries a password on purpose, to show that it is not copied into the join
    // password. The click has to leave that field empty for the user to fill.
    ASSERT_EQ(Receive(Page(2, {{"Zed", "visible", 0, 3}, {"Amy", "x", 1, 2}}, 1)), 1);
    std::strcpy(g_szListaGrupoPassword, "old");
    EXPECT_EQ(m_pField->OnListaGrupoControl(kListaGrupoLeaderListId, 0), 0);
    EXPECT_STREQ(g_szListaGrupoLeader, "Zed");
    EXPECT_STREQ(g_szListaGrupoPassword, "") << "a private party's field is never taken";
    EXPECT_EQ(m_pEntryPanel->IsVisible(), 1);
    // The pending code is the list's id again, which links the text typed later to this question.
    EXPECT_EQ(m_pField->m_nPendingInputCode, kListaGrupoLeaderListId);
    EXPECT_STREQ(m_pPrompt->GetText(), "insira a senha do grupo Zed");
    EXPECT_EQ(Controls().m_pFocus, m_pEntryLine);
    EXPECT_EQ(m_pField->m_pConfirmBox->IsVisible(), 0);
}

TEST_F(PartyListWindow, APrivatePartysPasswordIsTypedMaskedInAnEmptyField) {
    ASSERT_EQ(Receive(Page(1, {{"Zed", "x", 0, 3}}, 1)), 1);
    EXPECT_EQ(m_pField->OnListaGrupoControl(kListaGrupoLeaderListId, 0), 0);
    EXPECT_EQ(m_pEntryLine->m_bPassword, 1);
    EXPECT_STREQ(m_pEntryLine->GetText(), "");
    // Any other prompt of the box shows its text again.
    m_pField->PromptInput8();
    EXPECT_EQ(m_pEntryLine->m_bPassword, 0);
}

TEST_F(PartyListWindow, ClicksOutsideTheRowsOrEntriesDoNothing) {
    ReceiveThree();
    EXPECT_EQ(m_pField->OnListaGrupoControl(kListaGrupoLeaderListId, 7), 0);
    EXPECT_EQ(m_pField->OnListaGrupoControl(kListaGrupoLeaderListId, -1), 0);
    EXPECT_STREQ(g_szListaGrupoLeader, "");
    // A row whose name the reply no longer holds.
    g_ListaGrupoReply.m_nCount = 0;
    // The list box still shows Bob although the reply now has no entries. The name is taken from
    // the row, but the search for its entry finds nothing, so neither box opens.
    EXPECT_EQ(m_pField->OnListaGrupoControl(kListaGrupoLeaderListId, 2), 0);
    EXPECT_STREQ(g_szListaGrupoLeader, "Bob");
    EXPECT_EQ(m_pField->m_pConfirmBox->IsVisible(), 0);
    EXPECT_EQ(m_pEntryPanel->IsVisible(), 0);
}

TEST_F(PartyListWindow, TheListedLeaderTestUsesTheChosenName) {
    ReceiveThree();
    std::strcpy(g_szListaGrupoLeader, "Bo");
    EXPECT_TRUE(m_pField->IsListedPartyLeader());
    std::strcpy(g_szListaGrupoLeader, "Carl");
    EXPECT_FALSE(m_pField->IsListedPartyLeader());
    // The receiver stores a negative count as it came, so the search has to treat one as no
    // entries.
    g_ListaGrupoReply.m_nCount = -4;
    std::strcpy(g_szListaGrupoLeader, "");
    EXPECT_FALSE(m_pField->IsListedPartyLeader());
}

} // namespace
