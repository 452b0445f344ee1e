// Edit boxes in the field scene: the chat-mode rules of the chat line, the text-settled notice (500 ms,
// once, one pending box in the program), and the search and shop requests it leads to.
#include <cstring>
#include <ostream>

#include "core/fake_socket_backend.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/message_framing.h"
#include "field/chat_prefix.h"
#include "fieldinput/fieldinput_messages.h"
#include "fieldinput/party_list_search.h"
#include "fieldtools/drop_list_search.h"
#include "fieldtools/drop_list_state.h"
#include "rules/string_table.h"
#include "trade/player_shop_state.h"
#include "trade/trade_messages.h"
#include "ui/s_button.h"
#include "ui/s_editable_text.h"
#include "ui_test_support.h"

namespace {

using uitest::UiTest;

// The scene number under which typing changes the chat mode; another number, such as 30004, leaves
// the prefix alone.
constexpr int32_t kFieldScene = 30000;

// The chat prefix, the drop list search text and string 389 are global and outlive a test. SetUp
// therefore clears the first two and keeps a copy of the string, and TearDown puts the string back
// before the base class takes the scene down.
class FieldEditBox : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice();
        MakeScene(kFieldScene);
        SetChatPrefix("");
        g_strDropListSearch.clear();
        m_strSavedCommand = GetStringById(389, "");
    }
    void TearDown() override {
        SetStringTableEntry(389, m_strSavedCommand.c_str());
        SetChatPrefix("");
        UiTest::TearDown();
    }
    // The box holds up to 60 bytes, has the focus and has no listener. Its id decides which
    // notices and Backspace hooks apply to it, so tests pick the id for the behaviour they want.
    SEditableText* AddBox(int32_t nId) {
        auto* p = new SEditableText(-1, nullptr, 60, 0, 0xFFFFFFFF, 10, 10, 200, 20, 0, 0, 0, 0);
        p->m_nControlId = nId;
        p->m_bFocused = 1;
        Container().AddControl(p);
        return p;
    }
    // The chat bar: the mode label 90114 and mode buttons 90129..90136 captioned with their ids.
    void AddChatBar() {
        // Since each caption is the button's own id, the text that ends up on the label tells
        // which button's mode was chosen.
        for (int32_t nId = 90129; nId <= 90136; ++nId) {
            auto* pButton = new SButton(-2, 0, 0, 10, 10, 0xFFFFFFFF, 0, std::to_string(nId).c_str());
            pButton->m_nControlId = nId;
            Container().AddControl(pButton);
        }
        m_pLabel = new SButton(-2, 0, 0, 10, 10, 0xFFFFFFFF, 0, "label");
        m_pLabel->m_nControlId = 90114;
        Container().AddControl(m_pLabel);
    }
    // Lets one string mix typing and deleting: a '\b' in it is sent as Backspace.
    static void Type(SEditableText* p, const std::string& str) {
        for (char c : str) {
            p->OnCharEvent(c == '\b' ? 8 : uint8_t(c), 0);
        }
    }
    // Draws one box at a chosen tick, because the settling wait is counted from render to render.
    // The queue is emptied afterwards so that records do not pile up over repeated calls. This
    // clock is separate from g_nGameTime, which the Backspace hooks use.
    void Render(SEditableText* p, uint32_t uAt) {
        uitest::g_uTestTicks = uAt;
        p->Render(Container().m_aRenderLists, 0, 0, 1, 0);
        uitest::TakeQueued(Container().m_aRenderLists);
    }

    SButton* m_pLabel = nullptr;
    std::string m_strSavedCommand;
};

// The keys to type, and the box text, label caption and chat prefix expected after them.
struct ChatCase {
    const char* szTyped; // '\b' is Backspace
    const char* szInput;
    const char* szLabel;
    const char* szPrefix;
};

// Used by the test library to print a case; Backspace is shown as '<' to keep the output readable.
std::ostream& operator<<(std::ostream& rOut, const ChatCase& c) {
    std::string str = c.szTyped;
    for (char& ch : str) {
        ch = ch == '\b' ? '<' : ch;
    }
    return rOut << "typed \"" << str << "\"";
}

class ChatModes : public FieldEditBox, public testing::WithParamInterface<ChatCase> {};

// The prefix "?" and the caption "label" are markers that no mode sets, so an untouched value can
// be told from a cleared one. String 389 is set to "w" before typing, which makes "/w" the slash
// command: "/wa" picks 90136, while "/x" picks 90130.
TEST_P(ChatModes, FirstCharactersChooseTheMode) {
    const ChatCase& c = GetParam();
    SetStringTableEntry(389, "w");
    AddChatBar();
    SEditableText* p = AddBox(65671);
    SetChatPrefix("?");
    Type(p, c.szTyped);
    EXPECT_STREQ(p->GetText(), c.szInput);
    EXPECT_STREQ(m_pLabel->m_Sprite.m_szText, c.szLabel);
    EXPECT_STREQ(GetChatPrefix(), c.szPrefix);
}

// In the case of '-' and one Backspace the box is empty, but label and prefix still say 90132 and
// "-". Only the second Backspace, pressed on the already empty line, goes back to 90129 and no
// prefix.
INSTANTIATE_TEST_SUITE_P(
    ChatLine, ChatModes,
    testing::Values(
        ChatCase{"-", "-", "90132", "-"}, ChatCase{"=", "=", "90131", "="}, ChatCase{"@", "@", "90135", "@"},
        // A second '-' changes the mode and keeps the prefix; a second '@' doubles it.
        ChatCase{"--", "--", "90133", "-"}, ChatCase{"@@", "@@", "90134", "@@"},
        // "/" alone picks nothing; the next character decides between the slash command and
        // any other command.
        ChatCase{"/", "/", "label", "?"}, ChatCase{"/x", "/x", "90130", ""}, ChatCase{"/wa", "/wa", "90136", ""},
        // Backspace back to a prefix text selects its mode again; on an empty line, normal chat.
        ChatCase{"--\b", "-", "90132", "-"}, ChatCase{"@@\b", "@", "90135", "@"}, ChatCase{"-x\b", "-", "90132", "-"},
        ChatCase{"-\b", "", "90132", "-"}, ChatCase{"-\b\b", "", "90129", ""}, ChatCase{"ab", "ab", "label", "?"}));

TEST_F(FieldEditBox, ChatModesNeedTheFieldSceneTheLabelNeedsBothControls) {
    SEditableText* p = AddBox(1);
    Type(p, "-");
    EXPECT_STREQ(GetChatPrefix(), "-") << "the prefix is set without the chat bar";
    MakeScene(30004);
    // The new scene needs a box of its own, as AddBox puts boxes into the current container.
    SEditableText* pOther = AddBox(1);
    SetChatPrefix("");
    Type(pOther, "@");
    EXPECT_STREQ(GetChatPrefix(), "") << "outside the field scene";
    EXPECT_STREQ(pOther->GetText(), "@");
}

// The wait starts at the first render that sees the changed text, not at the key. "ab" is first
// seen at 1000, so 1499 is 1 ms short and 1500 reports it.
TEST_F(FieldEditBox, ASettledTextIsReportedOnceAfter500Ms) {
    SEditableText* p = AddBox(478491);
    Type(p, "ab");
    Render(p, 1000);
    Render(p, 1499);
    EXPECT_EQ(g_strDropListSearch, "");
    Render(p, 1500);
    EXPECT_EQ(g_strDropListSearch, "ab");
    // Cleared by hand so that a repeated report would show.
    g_strDropListSearch.clear();
    Render(p, 3000);
    Render(p, 9000);
    EXPECT_EQ(g_strDropListSearch, "") << "not again until the text changes";
    // A change restarts the wait from the last key.
    Type(p, "c");
    Render(p, 9100);
    Type(p, "\b");
    // The Backspace restarts the wait at 9400, so it ends at 9900. By then the text is "ab" again,
    // equal to the last one reported.
    Render(p, 9400);
    Render(p, 9899);
    EXPECT_EQ(g_strDropListSearch, "");
    Render(p, 9900);
    EXPECT_EQ(g_strDropListSearch, "") << "back to the settled text: nothing to report";
    // Clearing the box is reported too, and the same text typed again is reported again.
    p->SetInputText("");
    Render(p, 10000);
    // The expected report is itself an empty text, so a marker is needed to see that it arrived.
    g_strDropListSearch = "marker";
    Render(p, 10500);
    EXPECT_EQ(g_strDropListSearch, "") << "emptying the box is reported";
    // The last reported text is now the empty one, which makes "ab" a change again.
    Type(p, "ab");
    Render(p, 11000);
    Render(p, 11500);
    EXPECT_EQ(g_strDropListSearch, "ab");
}

TEST_F(FieldEditBox, OnlyOneBoxCanBePending) {
    SEditableText* pFirst = AddBox(478491);
    SEditableText* pSecond = AddBox(478491);
    Type(pFirst, "one");
    Type(pSecond, "two");
    // The boxes take turns for 2000 ms, four times the wait, yet neither settles, because each
    // render of one restarts the other's wait. Once the first is drawn alone, at 3100 and 3600, it
    // reports.
    for (uint32_t t = 1000; t <= 3000; t += 100) {
        Render(pFirst, t);
        Render(pSecond, t);
    }
    EXPECT_EQ(g_strDropListSearch, "") << "each box takes the pending place from the other";
    Render(pFirst, 3100);
    Render(pFirst, 3600);
    EXPECT_EQ(g_strDropListSearch, "one");
    // An unfocused box reports nothing, and a box that goes away leaves no pending reference behind.
    pSecond->m_bFocused = 0;
    Render(pSecond, 5000);
    Render(pSecond, 6000);
    EXPECT_EQ(g_strDropListSearch, "one");
    Render(pFirst, 6100);
    Type(pFirst, "!");
    Render(pFirst, 6200);
    EXPECT_EQ(g_TextSettle.m_pBox, pFirst);
    // The global still points at this box, so its destructor must clear the pointer; otherwise the
    // next render of some box would compare against freed memory.
    delete pFirst;
    EXPECT_EQ(g_TextSettle.m_pBox, nullptr);
}

// A connected main socket whose sent frames can be read back in plain form.
class FieldRequests : public FieldEditBox {
protected:
    void SetUp() override {
        FieldEditBox::SetUp();
        ASSERT_NE(m_socket.Connect("127.0.0.1", 4000, 0, plat::WM_USER + 100), 0u);
        m_pOldSocket = g_pMainSocket;
        g_pMainSocket = &m_socket;
        // What the connection itself sent (its hello) is not a request.
        m_uRead = m_backend.m_vSent.size();
        g_nLastSentType = 0;
        // With a last send time of 0, the first Backspace request is not held back by an earlier
        // test's.
        GetPlayerShopActionTime() = 0;
        g_nPlayerShopSelectedEntry = 0;
        g_nPlayerShopSaleType = -1;
    }
    // The global pointer is put back first, as m_socket is destroyed with the fixture.
    void TearDown() override {
        g_pMainSocket = m_pOldSocket;
        FieldEditBox::TearDown();
    }
    // Returns the whole messages sent since the last call, so a second call with nothing new gives
    // an empty list. Each frame starts with its size as 16 bits, readable as sent; the rest is
    // unscrambled in a copy, using byte 2 of the frame.
    std::vector<std::vector<uint8_t>> Sent() {
        std::vector<std::vector<uint8_t>> v;
        const std::vector<uint8_t>& rBytes = m_backend.m_vSent;
        for (size_t u = m_uRead; u + kMsgHeaderSize <= rBytes.size();) {
            const uint16_t wSize = GetMsgU16(rBytes.data() + u, 0);
            // A size below the header is refused because a size of 0 would never move the loop on,
            // and one beyond the end would read past the recorded bytes.
            if (wSize < kMsgHeaderSize || u + wSize > rBytes.size()) {
                ADD_FAILURE() << "a broken frame at " << u;
                break;
            }
            std::vector<uint8_t> vMessage(rBytes.begin() + long(u), rBytes.begin() + long(u + wSize));
            UnscrambleMessageBytes(GetProtocolProfile(), vMessage.data(), vMessage.size(), vMessage[2]);
            v.push_back(vMessage);
            u += wSize;
            m_uRead = u;
        }
        return v;
    }
    // Declared before the socket, so it is built first and destroyed last.
    FakeSocketBackend m_backend;
    GameSocket m_socket;
    GameSocket* m_pOldSocket = nullptr;
    size_t m_uRead = 0;
};

// The party box reports only when controls 6002213 and 6200011 are also in the scene, so the first
// 600 ms bring nothing. Once they are added, the Backspace changes the text and starts a new wait.
// The message holds the page at byte 12 and the name at byte 16, cut from 26 bytes to 15.
TEST_F(FieldRequests, ThePartySearchBoxSearchesWithItsSettledText) {
    g_nListaGrupoCurrentPage = 3;
    SEditableText* p = AddBox(19932);
    // Without the shop box and grid in the scene the party box has no notice.
    Type(p, "LeaderNameLongerThanFifteen");
    Render(p, 1000);
    Render(p, 1600);
    EXPECT_TRUE(Sent().empty());
    auto* pShopBox = new SControl(0, 0, 1, 1);
    pShopBox->m_nControlId = 6002213;
    auto* pGrid = new SControl(0, 0, 1, 1);
    pGrid->m_nControlId = 6200011;
    Container().AddControl(pShopBox);
    Container().AddControl(pGrid);
    Type(p, "\b");
    Render(p, 2000);
    Render(p, 2500);
    const auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), sizeof(MsgListaGrupoAction));
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_ListaGrupoAction);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[0].data() + 16)), "LeaderNameLonge") << "15 bytes";
}

TEST_F(FieldRequests, SearchTextsNeverSplitADoubleByteCharacter) {
    // 14 ASCII bytes then a double-byte character: byte 15 would be its first half.
    SearchPartyList((std::string(14, 'n') + "\xB2\xE2").c_str());
    // The same rule for the shop text: the pair after 22 letters does not fit whole, so both its
    // bytes are left out.
    SendPlayerShopSearchRequest(2, (std::string(22, 's') + "\xB2\xE2").c_str());
    const auto v = Sent();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[0].data() + 16)), std::string(14, 'n'));
    ASSERT_EQ(v[1].size(), sizeof(MsgShopRequest2812));
    EXPECT_EQ(GetMsgType(v[1].data()), MSG_ShopRequest2812);
    EXPECT_EQ(GetMsgU32(v[1].data(), 12), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[1].data() + 24)), std::string(22, 's'));
}

// Two settled texts give two different messages: "gem" sends a search with page 4 at byte 16 and
// page count 9 at byte 20, and the emptied box sends a list request with sale type 2 at byte 12.
TEST_F(FieldRequests, TheShopBoxSearchesWhileTheShopWindowIsShown) {
    auto* pWindow = new SControl(0, 0, 1, 1);
    pWindow->m_nControlId = 6000011;
    auto* pGrid = new SControl(0, 0, 1, 1);
    pGrid->m_nControlId = 6200011;
    Container().AddControl(pWindow);
    Container().AddControl(pGrid);
    SEditableText* p = AddBox(6002213);
    g_nPlayerShopSaleType = 2;
    g_nPlayerShopPage = 4;
    g_nPlayerShopPageCount = 9;
    Type(p, "gem");
    Render(p, 1000);
    Render(p, 1500);
    // Emptied directly rather than with Backspace, which can send a request of its own from this
    // box.
    p->SetInputText("");
    Render(p, 2000);
    Render(p, 2500);
    const auto v = Sent();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_ShopRequest2812);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[0].data() + 24)), "gem");
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), 4u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 20), 9u);
    ASSERT_EQ(v[1].size(), sizeof(MsgShopPage2801)) << "an emptied box asks for the list";
    EXPECT_EQ(GetMsgType(v[1].data()), MSG_ShopPage2801);
    EXPECT_EQ(GetMsgU32(v[1].data(), 12), 2u);
    // The shop window hidden: no notice.
    pWindow->m_bVisible = 0;
    Type(p, "x");
    Render(p, 3000);
    Render(p, 3600);
    EXPECT_TRUE(Sent().empty());
}

// The hooks send at the key press, without waiting for the text to settle, and go by g_nGameTime.
// The key at 5000 sends; the one at 5999 comes 999 ms later and only edits.
TEST_F(FieldRequests, BackspaceHooksWaitASecondBetweenRequests) {
    auto* pWindow = new SControl(0, 0, 1, 1);
    pWindow->m_nControlId = 6000011;
    Container().AddControl(pWindow);
    SEditableText* pShop = AddBox(6002213);
    SEditableText* pParty = AddBox(19932);
    g_nPlayerShopSelectedEntry = 1;
    // Writes sale type 3 into the table's entry 1, the selected one, at byte 36 of the entry.
    SetMsgU32(reinterpret_cast<uint8_t*>(&GetPlayerShopTable()),
              size_t(kPlayerShopEntriesOffset + kPlayerShopEntryBytes + 36), 3);
    Type(pShop, "ab");
    g_nGameTime = 5000;
    Type(pShop, "\b");
    g_nGameTime = 5999;
    Type(pShop, "\b");
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u) << "the second Backspace came within 1000 ms";
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_ShopRequest2812);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 3u) << "the selected entry's sale type";
    EXPECT_EQ(v[0][24], 0) << "an empty text";
    EXPECT_STREQ(pShop->GetText(), "") << "the key still edits the text";
    // The party box asks for page 1 when at most one byte is left, sharing the same send time.
    Type(pParty, "xy");
    // 1500 ms have passed since the request at 5000, so it is not the wait that stops this one:
    // the text still held two bytes when the key came. At 7000 it holds one, and the request goes
    // out.
    g_nGameTime = 6500;
    Type(pParty, "\b");
    EXPECT_TRUE(Sent().empty()) << "two bytes are shown";
    g_nGameTime = 7000;
    Type(pParty, "\b");
    v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_ListaGrupo);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 1u);
    // The table is shared by later tests. The value 3 fills only the lowest byte, which is stored
    // first, so clearing that byte makes the whole number 0.
    reinterpret_cast<uint8_t*>(&GetPlayerShopTable())[kPlayerShopEntriesOffset + kPlayerShopEntryBytes + 36] = 0;
}

} // namespace
