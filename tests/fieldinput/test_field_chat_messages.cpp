// The field's chat, party, kill-log and invitation messages: channels by first characters, the long-line
// split, notices with the local time, party rows and their markers, the kill log, the guild question, the
// four texts, and every message one byte short of what its handler reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "field_entering_fixture.h"
#include "fieldinput/field_chat_messages.h"
#include "core/game_clock.h"
#include "fieldtools/chat_link_continuation.h"
#include "platform/base/clock.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace enteringtest {
namespace {

using namespace chatmsg;

// No character has this id unless a test creates one, so by default a line from it counts as
// coming from outside the view.
constexpr uint16_t kOutOfView = 300;
constexpr uint16_t kInView = 301;

// Stands in for the local clock, so rows with a time always read "[07:08:09]".
void PinnedTime(plat::SystemTime* p) {
    *p = plat::SystemTime{2026, 12, 0, 20, 7, 8, 9, 0};
}

// What the tests compare of a list row: its text and the colour of its first line sprite.
struct Row {
    std::string strText;
    uint32_t dwColour;
};

// Builds the lists and windows the handlers write to and gives them predictable surroundings. The
// string table and the time source are shared by the whole process, so both are replaced in SetUp
// and put back in TearDown.
class ChatMessagesTest : public EnteringTest {
protected:
    void SetUp() override {
        EnteringTest::SetUp();
        // The table is saved and then zeroed, so every entry is empty until a test sets it and no
        // result depends on texts loaded elsewhere.
        std::memcpy(m_aSavedTexts, g_aStringTable, sizeof(m_aSavedTexts));
        std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
        m_pSavedTime = plat::SetLocalTimeSource(PinnedTime);
        // The chat and party lists are reached through scene pointers as well as by control id, so
        // both have to be set. The system and notice lists need only their ids.
        m_pChat = List(65667);
        m_pField->m_pChatList = m_pChat;
        m_pSystem = List(kSystemListId);
        m_pNotices = List(kNoticeListId);
        m_pNoticeWindow = Panel(kNoticeWindowId);
        m_pParty = List(475138);
        m_pField->m_pPartyList = m_pParty;
        std::strcpy(m_pOwn->m_szName, "Hero");
        // Taking the flag discards whatever an earlier test left in it; the split tests read it
        // after their own line.
        TakeChatLinkContinuation();
    }
    // The shared time source and texts go back first, then the scene pointers set by the tests are
    // cleared before the base class takes the scene down.
    void TearDown() override {
        plat::SetLocalTimeSource(m_pSavedTime);
        std::memcpy(g_aStringTable, m_aSavedTexts, sizeof(m_aSavedTexts));
        m_pField->m_pChatList = nullptr;
        m_pField->m_pPartyList = nullptr;
        m_pField->m_pPartyWindow = nullptr;
        EnteringTest::TearDown();
    }
    // Gives the control its id and hands it to the scene's container, which is where handlers find
    // the buttons and windows that have no scene pointer. The typed pointer comes back for the
    // test to use; the fixture does not delete it.
    template <typename T> T* Add(T* p, int32_t nId) {
        p->m_nControlId = nId;
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    SListBox* List(int32_t nId) {
        return Add(new SListBox(-1, 200, 5, 0, 0, 300, 80, 0xffffffff, 2, 0, 0, 0), nId);
    }
    // Panels start hidden, so a visible one later proves that the handler showed it.
    SPanel* Panel(int32_t nId) {
        SPanel* p = Add(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 2), nId);
        p->SetVisible(0);
        return p;
    }
    // The pressed state matters to the handlers: a released button can silence a channel, which is
    // not the same as having no button.
    SButton* Button(int32_t nId, int32_t bPressed) {
        SButton* p = Add(new SButton(-1, 0, 0, 10, 10, 0xffffffff, 0, " "), nId);
        p->SetSelected(bPressed);
        return p;
    }
    // Puts a character into the object group under the given id. To the handlers that makes the id
    // one in view.
    KXHuman* Character(uint16_t wId, const char* szName = "Other") {
        auto* p = new KXHuman(m_pField);
        p->m_nValue = wId;
        std::strcpy(p->m_szName, szName);
        m_pField->m_pObjectGroup->AddChild(p);
        return p;
    }
    // Adds a row for the member id directly, without a party message, so a test can start from a
    // given party.
    SListBoxPartyItem* PartyMember(int32_t nId, const char* szName) {
        auto* p = new SListBoxPartyItem(szName, 0xFFFFFFFF, 0, 0, 114, 20, nId, 0, 0, 0, 0);
        m_pParty->AddItem(p);
        return p;
    }
    // Copies the rows into plain values, so the result stays usable whatever happens to the list
    // afterwards.
    static std::vector<Row> Rows(SListBox* pList) {
        std::vector<Row> v;
        for (int32_t i = 0; i < pList->GetItemCount(); ++i) {
            SListBoxItem* p = pList->GetItem(i);
            v.push_back({p->GetText(), p->m_aLineSprites[0].m_dwColor});
        }
        return v;
    }
    // Copies without a length check, so the text has to be shorter than one table entry.
    static void SetText(int nId, const char* sz) { std::strcpy(g_aStringTable[nId], sz); }
    // Builds a full 288-byte chat command. The default speaker is out of view, because a line from
    // a character in view is not added to the list.
    static std::vector<uint8_t> Command(const char* szName, const char* szText, int16_t nKind = 0,
                                        uint16_t wSpeaker = kOutOfView) {
        std::vector<uint8_t> v = Message(820, 288, wSpeaker);
        PutText(v, kCommandName, 16, szName);
        PutText(v, kCommandText, 128, szText);
        Put(v, kCommandKind, nKind);
        return v;
    }
    // The member row and the party start share this 38-byte layout, so one builder serves both.
    // Icon 3 and level 41 are the values the row test looks for again in the finished row.
    static std::vector<uint8_t> PartyRecord(uint16_t wType, uint16_t wMember, const char* szName, int8_t cBright) {
        std::vector<uint8_t> v = Message(wType, 38);
        v[kRowIcon] = 3;
        v[kRowBright] = uint8_t(cBright);
        Put(v, kRowLevel, int16_t(41));
        Put(v, kRowHpMax, int16_t(900));
        Put(v, kRowHp, int16_t(450));
        Put(v, kRowMemberId, wMember);
        PutText(v, kRowName, 16, szName);
        return v;
    }

    // Holds the whole string table between SetUp and TearDown.
    char m_aSavedTexts[kStringTableCount][kStringTableEntrySize];
    plat::LocalTimeSource m_pSavedTime = nullptr;
    SListBox* m_pChat = nullptr;
    SListBox* m_pSystem = nullptr;
    SListBox* m_pNotices = nullptr;
    SListBox* m_pParty = nullptr;
    SPanel* m_pNoticeWindow = nullptr;
};

// --- command lines by channel (820) ---

struct ChannelCase {
    const char* szName;
    const char* szText;
    int16_t nKind;
    int32_t nWhisper; // -1 no button, else its pressed state
    // Same meaning as for the whisper button: -1 creates none, 0 a released and 1 a pressed one.
    int32_t nGuild;
    // Rows put into the party list beforehand. The '=' channel works only with more than one.
    int nPartyRows;
    const char* szRow; // null: nothing added
    uint32_t dwColour;
};

// A released button drops its channel's line, while "-psst" is shown even with no button at all. A
// leading '-' wins over kind 7, which shows in the colour. With two party rows "=team" loses its
// marker; with one it is a plain yellow line and keeps the '='. "@@" gets its own colour and loses
// both signs.
const ChannelCase kChannelCases[] = {
    {"two_dashes_pressed", "--psst", 0, 1, -1, 0, "[Bob]> psst", 0xFF00FFFF},
    {"two_dashes_released", "--psst", 0, 0, -1, 0, nullptr, 0},
    {"one_dash", "-psst", 0, 1, -1, 0, "[Bob]> psst", 0xFFAAFFFF},
    {"dash_without_button", "-psst", 0, -1, -1, 0, "[Bob]> psst", 0xFFAAFFFF},
    {"kind_seven", "hello", 7, -1, -1, 0, "[Bob]> hello", 0xFF00FFFF},
    {"dash_beats_kind_seven", "-hi", 7, 1, -1, 0, "[Bob]> hi", 0xFFAAFFFF},
    {"party_with_members", "=team", 0, -1, -1, 2, "[Bob]> team", 0xFFFF99FF},
    {"party_alone_keeps_marker", "=team", 0, -1, -1, 1, "[Bob]> =team", 0xFFFFFF00},
    {"guild", "@guild", 0, -1, 1, 0, "[Bob]> guild", 0xFF00AAFF},
    {"guild_two_ats", "@@alliance", 0, -1, 1, 0, "[Bob]> alliance", 0xF0F60AFF},
    {"guild_released", "@guild", 0, -1, 0, 0, nullptr, 0},
    {"plain", "plain words", 0, 0, 0, 0, "[Bob]> plain words", 0xFFFFFF00},
    {"empty_text", "", 0, -1, -1, 0, "[Bob]> ", 0xFFFFFF00},
};

class ChannelTest : public ChatMessagesTest, public testing::WithParamInterface<ChannelCase> {};

// A dropped line still gives result 1, so the difference shows in the list and in the chat time,
// which a dropped line must not touch.
TEST_P(ChannelTest, ColoursAndSkipsByTheFirstCharacters) {
    const ChannelCase& c = GetParam();
    // A negative value creates no button at all, which the handler has to tell apart from a
    // released one.
    if (c.nWhisper >= 0) {
        Button(kWhisperButtonId, c.nWhisper);
    }
    if (c.nGuild >= 0) {
        Button(kGuildButtonId, c.nGuild);
    }
    for (int i = 0; i < c.nPartyRows; ++i) {
        PartyMember(10 + i, "m");
    }
    // The clock is moved off zero and the chat time set to zero, so a stamped time cannot be
    // confused with an untouched one.
    SetClock(4242);
    m_pField->m_nLastChatTime = 0;
    EXPECT_EQ(m_pField->OnReceiveChatCommand(Command("Bob", c.szText, c.nKind).data()), 1);
    const std::vector<Row> v = Rows(m_pChat);
    if (c.szRow == nullptr) {
        EXPECT_TRUE(v.empty());
        EXPECT_EQ(m_pField->m_nLastChatTime, 0u);
        return;
    }
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].strText, c.szRow);
    EXPECT_EQ(v[0].dwColour, c.dwColour);
    EXPECT_EQ(m_pChat->GetItem(0)->m_fWidth, 280.0f);
    EXPECT_EQ(m_pField->m_nLastChatTime, GetGameTimeNow());
    EXPECT_NE(m_pField->m_nLastChatTime, 0u);
    EXPECT_TRUE(Rows(m_pNotices).empty());
}

INSTANTIATE_TEST_SUITE_P(Channels, ChannelTest, testing::ValuesIn(kChannelCases),
                         [](const testing::TestParamInfo<ChannelCase>& info) { return info.param.szName; });

// Result 0 leaves the message to the character in view, and the field adds no row of its own. For
// a speaker out of view the same line gives 1.
TEST_F(ChatMessagesTest, ASpeakerInViewIsLeftToItsCharacter) {
    Character(kInView);
    EXPECT_EQ(m_pField->OnReceiveChatCommand(Command("Bob", "hello", 0, kInView).data()), 0);
    EXPECT_TRUE(Rows(m_pChat).empty());
}

// An object with the right id is not enough: this node is no character, so the line must still
// reach the chat list.
TEST_F(ChatMessagesTest, AnotherObjectUnderTheSpeakersIdIsNoCharacter) {
    auto* pThing = new TreeNode();
    pThing->m_nValue = kInView;
    m_pField->m_pObjectGroup->AddChild(pThing);
    EXPECT_EQ(m_pField->OnReceiveChatCommand(Command("Bob", "hello", 0, kInView).data()), 1);
    EXPECT_EQ(Rows(m_pChat).size(), 1u);
}

// Name and text together at 52 or more split the text after 43 bytes (42 before a double-byte character).
struct SplitCase {
    const char* szName;
    std::string strText;
    // One row or two, with the sender's name only on the first.
    std::vector<std::string> vRows;
    // Whether the continuation flag must be set afterwards, which happens only when a second row
    // was added.
    bool bContinuation;
};

// Name 10 and text 45 make 55, so the text splits after 43 and leaves "bc". Name 10 and text 41
// make 51 and stay whole. Totals of 52 and 58 reach the limit, but texts of 40 and 43 bytes leave
// nothing for a second row. A lead byte at 42 moves the cut to 42. The last cut counts the two
// dashes: 43 bytes show 41 w's and leave 19.
const SplitCase kSplitCases[] = {
    {"ABCDEFGHIJ", std::string(43, 'a') + "bc", {"[ABCDEFGHIJ]> " + std::string(43, 'a'), "bc"}, true},
    {"ABCDEFGHIJ", std::string(41, 'a'), {"[ABCDEFGHIJ]> " + std::string(41, 'a')}, false},
    {"ABCDEFGHIJKL", std::string(40, 'a'), {"[ABCDEFGHIJKL]> " + std::string(40, 'a')}, false},
    {"ABCDEFGHIJKLMNO", std::string(43, 'a'), {"[ABCDEFGHIJKLMNO]> " + std::string(43, 'a')}, false},
    {"ABCDEFGHIJ", std::string(42, 'a') + "\xB0\xA1" + "zz",
     {"[ABCDEFGHIJ]> " + std::string(42, 'a'), "\xB0\xA1zz"}, true},
    {"Bob", "--" + std::string(60, 'w'), {"[Bob]> " + std::string(41, 'w'), std::string(19, 'w')}, true},
};

class SplitTest : public ChatMessagesTest, public testing::WithParamInterface<SplitCase> {};

// The pressed whisper button is needed for the case that starts with two dashes; without it that
// line might not be shown.
TEST_P(SplitTest, LongLinesBecomeTwoRows) {
    const SplitCase& c = GetParam();
    Button(kWhisperButtonId, 1);
    EXPECT_EQ(m_pField->OnReceiveChatCommand(Command(c.szName, c.strText.c_str()).data()), 1);
    const std::vector<Row> v = Rows(m_pChat);
    ASSERT_EQ(v.size(), c.vRows.size());
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(v[i].strText, c.vRows[i]) << i;
        // The second row has no marker of its own, so it has to take the colour of the first.
        EXPECT_EQ(v[i].dwColour, v[0].dwColour);
    }
    EXPECT_EQ(TakeChatLinkContinuation(), c.bContinuation ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SplitTest, testing::ValuesIn(kSplitCases));

// A leading '!' sends the line to the notice list and opens its window. Three rows appear: a blank
// one, the sender with the time, and the text without its mark. The chat list stays empty.
TEST_F(ChatMessagesTest, ANoticeGoesToTheNoticeListWithTheLocalTime) {
    SetText(226, "From %s");
    std::vector<uint8_t> v = Command("Admin", "!Server restarts soon");
    EXPECT_EQ(m_pField->OnReceiveChatCommand(v.data()), 1);
    const std::vector<Row> rows = Rows(m_pNotices);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].strText.find_first_not_of(' '), std::string::npos); // the blank row
    EXPECT_EQ(rows[0].dwColour, 0xFFFFFFFFu);
    EXPECT_EQ(rows[1].strText, "From Admin [07:08:09]");
    EXPECT_EQ(rows[1].dwColour, 0xFFFFFFFFu);
    EXPECT_EQ(rows[2].strText, "Server restarts soon");
    EXPECT_EQ(rows[2].dwColour, 0xFFFFFFCCu);
    EXPECT_EQ(m_pNoticeWindow->IsVisible(), 1);
    EXPECT_TRUE(Rows(m_pChat).empty());
}

// Entry 226 is used as a format with one text argument. Printing with two number conversions in
// front would read arguments that were not passed, so the plain name is used with the time behind
// it.
TEST_F(ChatMessagesTest, ANoticeSenderTextWithTheWrongConversionsFallsBackToTheName) {
    SetText(226, "%d%d%s");
    EXPECT_EQ(m_pField->OnReceiveChatCommand(Command("Admin", "!x").data()), 1);
    ASSERT_EQ(Rows(m_pNotices).size(), 3u);
    EXPECT_EQ(Rows(m_pNotices)[1].strText, "Admin [07:08:09]");
}

// Both fields are filled to the last byte without a terminator. The handler has to end them in its
// own copy, because the message buffer must come back unchanged.
TEST_F(ChatMessagesTest, FullFieldsAreCutInACopyAndTheReceivedBytesStay) {
    std::vector<uint8_t> v = Message(820, 288, kOutOfView);
    std::memset(v.data() + kCommandName, 'N', 16);
    std::memset(v.data() + kCommandText, 't', 128);
    const std::vector<uint8_t> vBefore = v;
    EXPECT_EQ(m_pField->OnReceiveChatCommand(v.data()), 1);
    EXPECT_EQ(v, vBefore);
    const std::vector<Row> rows = Rows(m_pChat);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].strText, "[" + std::string(15, 'N') + "]> " + std::string(43, 't'));
    // A 128-byte text field gives at most 126 characters. With 43 on the first row, 83 are left
    // for the second.
    EXPECT_EQ(rows[1].strText, std::string(126 - 43, 't'));
}

// --- party chat of members out of view (261, 819) ---

TEST_F(ChatMessagesTest, ServerTextOfAMemberOutOfViewWithAnEmptyEntryShowsTheNumber) {
    // Only party members are shown for this message, so the speaker needs a row in the party list;
    // the name in the output comes from there.
    PartyMember(kOutOfView, "Ann");
    std::vector<uint8_t> v = Message(261, 20, kOutOfView);
    v[kServerTextKind] = 1;
    // SetUp has emptied the table, so there is no text for 500 and the number itself is shown.
    Put(v, kServerTextNumber, int16_t(500));
    EXPECT_EQ(m_pField->OnReceiveServerTextId(v.data()), 0);
    const std::vector<Row> rows = Rows(m_pChat);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].strText, "[Ann]> 500");
    EXPECT_EQ(rows[0].dwColour, 0xFFAAFFAAu);
    // These rows are 300 wide, while rows made from a chat command are 280.
    EXPECT_EQ(m_pChat->GetItem(0)->m_fWidth, 300.0f);
}

struct ServerTextCase {
    const char* szName;
    // Only kind 1 leads to a row here; kind 2 adds nothing.
    int8_t cKind;
    int16_t nNumber;
    const char* szExpected; // null: nothing
};

// The entry is the number plus 1000: 12 finds entry 1012 and 999 finds entry 1999. Numbers -1001
// and 1000 would give -1 and 2000, both outside the range used, so they appear as digits.
const ServerTextCase kServerTextCases[] = {
    {"entry_of_the_number", 1, 12, "[Ann]> Twelve"},
    // Entry 0 of the table never holds a text, so numbers outside it show in decimal.
    {"lowest_entry", 1, -1000, "[Ann]> -1000"},
    {"below_the_table", 1, -1001, "[Ann]> -1001"},
    {"past_the_table", 1, 1000, "[Ann]> 1000"},
    {"last_entry", 1, 999, "[Ann]> Last"},
    {"other_kind", 2, 12, nullptr},
};

class ServerTextTest : public ChatMessagesTest, public testing::WithParamInterface<ServerTextCase> {};

// Neighbouring entries hold texts too, so a slip shows by name: "Past" if 1000 were accepted,
// "Before" if 999 were looked up without the offset.
TEST_P(ServerTextTest, ResolvesTheNumberedText) {
    const ServerTextCase& c = GetParam();
    SetText(1012, "Twelve");
    SetText(0, "Zero");
    SetText(1999, "Last");
    SetText(2000, "Past");
    SetText(999, "Before");
    PartyMember(kOutOfView, "Ann");
    std::vector<uint8_t> v = Message(261, 20, kOutOfView);
    v[kServerTextKind] = uint8_t(c.cKind);
    Put(v, kServerTextNumber, c.nNumber);
    // The result is 0 whether or not a row was added.
    EXPECT_EQ(m_pField->OnReceiveServerTextId(v.data()), 0);
    const std::vector<Row> rows = Rows(m_pChat);
    if (c.szExpected == nullptr) {
        EXPECT_TRUE(rows.empty());
    } else {
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].strText, c.szExpected);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, ServerTextTest, testing::ValuesIn(kServerTextCases),
                         [](const testing::TestParamInfo<ServerTextCase>& info) { return info.param.szName; });

// A line is shown only if the speaker is in the party and has no character in view.
struct SayCase {
    const char* szName;
    bool bMember;
    bool bInView;
    bool bShown;
};

const SayCase kSayCases[] = {
    {"member_out_of_view", true, false, true},
    {"member_in_view", true, true, false},
    {"no_such_member", false, false, false},
};

class SayTest : public ChatMessagesTest, public testing::WithParamInterface<SayCase> {};

// All three cases give result 0, so the chat list alone tells whether the line was shown.
TEST_P(SayTest, PartyChatOnlyForMembersOutOfView) {
    const SayCase& c = GetParam();
    // In the case without a matching member the list still holds id 5, so the speaker is refused
    // for not being found and not because the list is empty.
    PartyMember(c.bMember ? kOutOfView : 5, "Ann");
    if (c.bInView) {
        Character(kOutOfView);
    }
    std::vector<uint8_t> v = Message(819, 144, kOutOfView);
    // The text fills all 128 bytes without a terminator. It is shown with 126 characters, and the
    // received bytes must stay as they were.
    std::memset(v.data() + kSayText, 'q', 128);
    const std::vector<uint8_t> vBefore = v;
    EXPECT_EQ(m_pField->OnReceiveChatSay(v.data()), 0);
    EXPECT_EQ(v, vBefore);
    const std::vector<Row> rows = Rows(m_pChat);
    if (!c.bShown) {
        EXPECT_TRUE(rows.empty());
        return;
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].strText, "[Ann]> " + std::string(126, 'q'));
}

INSTANTIATE_TEST_SUITE_P(Speakers, SayTest, testing::ValuesIn(kSayCases),
                         [](const testing::TestParamInfo<SayCase>& info) { return info.param.szName; });

// With no party rows at all there is no name to show, and the line is dropped without harm to the
// list.
TEST_F(ChatMessagesTest, PartyChatWithAnEmptyPartyListAddsNothing) {
    std::vector<uint8_t> v = Message(819, 144, kOutOfView);
    PutText(v, kSayText, 128, "hi");
    EXPECT_EQ(m_pField->OnReceiveChatSay(v.data()), 0);
    EXPECT_TRUE(Rows(m_pChat).empty());
}

// --- party rows (893, 895, 894) ---

TEST_F(ChatMessagesTest, AMemberRowShowsTheMemberAndMarksItsCharacter) {
    SPanel* pWindow = Panel(475136);
    m_pField->m_pPartyWindow = pWindow;
    // The member also has a character in view, so the message has two effects to check: the row in
    // the list and the mark on the character.
    KXHuman* pMember = Character(kOutOfView);
    EXPECT_EQ(m_pField->OnReceivePartyMemberRow(PartyRecord(893, kOutOfView, "Ann", 0).data()), 1);
    ASSERT_EQ(m_pParty->GetItemCount(), 1);
    auto* pRow = dynamic_cast<SListBoxPartyItem*>(m_pParty->GetItem(0));
    ASSERT_NE(pRow, nullptr);
    EXPECT_STREQ(pRow->GetText(), "Ann");
    // A brightness of 0 gives the dimmed colour; the second message below, with 1, gives white.
    EXPECT_EQ(pRow->m_aLineSprites[0].m_dwColor, 0xFFAAAAFFu);
    EXPECT_EQ(pRow->m_nStyle, 2);
    EXPECT_EQ(pRow->m_fWidth, 114.0f);
    // The row keeps the member id, by which a later message can find it again, together with the
    // icon and level from the record.
    EXPECT_EQ(pRow->m_nOwnerValue1, kOutOfView);
    EXPECT_EQ(pRow->m_nOwnerValue2, 3);
    EXPECT_EQ(pRow->m_nPosition, 41);
    EXPECT_EQ(pMember->m_bPartyMember, 1);
    // Asserted because the colour check on the next line goes through this pointer.
    ASSERT_NE(pMember->m_pMinimapDot.Get(), nullptr);
    EXPECT_EQ(pMember->m_pMinimapDot.Get()->m_Sprite.m_dwColor, 0xAAFFFF00u);
    EXPECT_EQ(pWindow->IsVisible(), 1);

    // The same member again replaces its row; a bright row is white.
    EXPECT_EQ(m_pField->OnReceivePartyMemberRow(PartyRecord(893, kOutOfView, "Ann", 1).data()), 1);
    // Still one row: a repeated record replaces the member's row and does not add a second.
    ASSERT_EQ(m_pParty->GetItemCount(), 1);
    EXPECT_EQ(m_pParty->GetItem(0)->m_aLineSprites[0].m_dwColor, 0xFFFFFFFFu);
}

// Id 0 and the non-player id 1500 are accepted with result 1 but get no row. The character flag is
// separate from the row, so the pet is still marked as a party member.
TEST_F(ChatMessagesTest, MemberRowsOfIdZeroAndOfNonPlayersAddNoRow) {
    KXHuman* pPet = Character(1500);
    EXPECT_EQ(m_pField->OnReceivePartyMemberRow(PartyRecord(893, 0, "Nobody", 1).data()), 1);
    EXPECT_EQ(m_pField->OnReceivePartyMemberRow(PartyRecord(893, 1500, "Pet", 1).data()), 1);
    EXPECT_EQ(m_pParty->GetItemCount(), 0);
    EXPECT_EQ(pPet->m_bPartyMember, 1);
}

// A name of 16 bytes has no room for a terminator in its field, so the row shows 15 and the
// message itself is not altered.
TEST_F(ChatMessagesTest, AMemberRowNameFillingItsFieldIsCutInACopy) {
    std::vector<uint8_t> v = PartyRecord(893, kOutOfView, "", 1);
    std::memset(v.data() + kRowName, 'Z', 16);
    const std::vector<uint8_t> vBefore = v;
    m_pField->OnReceivePartyMemberRow(v.data());
    EXPECT_EQ(v, vBefore);
    ASSERT_EQ(m_pParty->GetItemCount(), 1);
    EXPECT_EQ(std::string(m_pParty->GetItem(0)->GetText()), std::string(15, 'Z'));
}

struct StartCase {
    const char* szName;
    // When set, the client answers the party start with a message of its own. When clear, it shows
    // the follow line and hides the three panels.
    int32_t bJoinPending;
};

class PartyStartTest : public ChatMessagesTest, public testing::WithParamInterface<StartCase> {};

// Both ways clear the old list, show the leader's row and write the "leads" line; the pending flag
// decides the rest.
TEST_P(PartyStartTest, StartsTheListAndAnnouncesIt) {
    const StartCase& c = GetParam();
    SetText(62, "%s leads");
    SetText(63, "You follow %s");
    // Two old rows are put in first, so a count of one afterwards shows that the previous party
    // was removed.
    PartyMember(9, "Old");
    PartyMember(10, "Older");
    SPanel* pWindow = Panel(475136);
    m_pField->m_pPartyWindow = pWindow;
    SControl* apHidden[3];
    // These panels start visible, the opposite of the fixture's default, because here the handler
    // is expected to hide them.
    for (int i = 0; i < 3; ++i) {
        apHidden[i] = Panel(kPartyHideIds[i]);
        apHidden[i]->SetVisible(1);
    }
    KXHuman* pLeader = Character(kOutOfView);
    m_pField->m_bPartyJoinPending = c.bJoinPending;
    // Drops the sounds collected so far, so that sound 33 below can only come from the party
    // start.
    m_sounds.Take();
    EXPECT_EQ(m_pField->OnReceivePartyStart(PartyRecord(895, kOutOfView, "Lead", 0).data()), 1);
    ASSERT_EQ(m_pParty->GetItemCount(), 1);
    // The leader's row is 104 wide and has style 1, against 114 and style 2 for a member added by
    // its own message.
    EXPECT_EQ(m_pParty->GetItem(0)->m_fWidth, 104.0f);
    EXPECT_EQ(m_pParty->GetItem(0)->m_nStyle, 1);
    EXPECT_EQ(pWindow->IsVisible(), 1);
    EXPECT_EQ(pLeader->m_pMinimapDot.Get()->m_Sprite.m_dwColor, 0xAAFFFF00u);
    const std::vector<Row> rows = Rows(m_pChat);
    const std::vector<std::vector<uint8_t>> vSent = Sent();
    if (c.bJoinPending != 0) {
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_EQ(vSent.size(), 1u);
        const std::vector<uint8_t>& r = vSent[0];
        EXPECT_EQ(GetMsgType(r.data()), 939);
        // The answer is 32 bytes long, with the leader's id at 12 and the name right behind it at
        // 14.
        EXPECT_EQ(r.size(), 32u);
        EXPECT_EQ(GetMsgId(r.data()), kOwnClientId);
        EXPECT_EQ(GetMsgU16(r.data(), 12), kOutOfView);
        EXPECT_STREQ(reinterpret_cast<const char*>(r.data() + 14), "Lead");
        // With the join pending, the panel is left as it was.
        EXPECT_EQ(apHidden[0]->IsVisible(), 1);
    } else {
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].strText, "You follow Lead");
        EXPECT_EQ(rows[1].dwColour, 0xFFCCAAFFu);
        EXPECT_TRUE(vSent.empty());
        for (SControl* p : apHidden) {
            EXPECT_EQ(p->IsVisible(), 0);
        }
    }
    // Checked after the branches because both write this row; the assertion on the row count in
    // each branch makes the index valid.
    EXPECT_EQ(rows[0].strText, "Lead leads");
    EXPECT_EQ(rows[0].dwColour, 0xFFCCAAFFu);
    EXPECT_EQ(pLeader->m_bPartyMember, 1);
    const std::vector<int32_t> vSounds = m_sounds.Take();
    EXPECT_NE(std::find(vSounds.begin(), vSounds.end(), 33), vSounds.end());
}

const StartCase kStartCases[] = {{"joining", 1}, {"invited", 0}};
INSTANTIATE_TEST_SUITE_P(Starts, PartyStartTest, testing::ValuesIn(kStartCases),
                         [](const testing::TestParamInfo<StartCase>& info) { return info.param.szName; });

// Leaving id 0 means the whole party. Flags and minimap markers are removed from the characters in
// view and the own flag is cleared. The row without a character shows that the list is emptied
// even for members who are away.
TEST_F(ChatMessagesTest, TheWholePartyLeavingEmptiesTheListAndEveryFlag) {
    KXHuman* a = Character(20);
    KXHuman* b = Character(21);
    for (KXHuman* p : {a, b}) {
        p->m_bPartyMember = 1;
        p->SetMinimapMarker(0xAAFFFF00);
        PartyMember(p->m_nValue, "m");
    }
    PartyMember(22, "away");
    m_pOwn->m_bPartyMember = 1;
    std::vector<uint8_t> v = Message(894, 16);
    Put(v, kLeftMemberId, int32_t(0));
    EXPECT_EQ(m_pField->OnReceivePartyMemberLeft(v.data()), 1);
    EXPECT_EQ(m_pParty->GetItemCount(), 0);
    EXPECT_EQ(m_pOwn->m_bPartyMember, 0);
    for (KXHuman* p : {a, b}) {
        EXPECT_EQ(p->m_bPartyMember, 0);
        EXPECT_EQ(p->m_pMinimapDot.Get(), nullptr);
    }
}

struct LeftCase {
    const char* szName;
    int nRows;         // members in the list before
    float fX, fZ;      // the leaving member's place
    // Decides the marker colour, but only for a member who leaves inside a battle cell.
    uint8_t cTeam;
    // Zero when only one member would be left, because a party of one is dissolved.
    int nRowsAfter;
    uint32_t dwMarker; // 0: no marker
};

// Cells are 128 units wide, so 8.5 * 128 = 1088 lies in the middle of cell 8. The places in cells
// 8/15 and 9/16 give a team marker, while cell 10/16 gives none even with a team. With two rows,
// one departure would leave a single member, so the whole list is cleared.
const LeftCase kLeftCases[] = {
    {"one_of_three", 3, 0.5f, 0.5f, 1, 2, 0},
    {"last_but_one_clears_all", 2, 0.5f, 0.5f, 0, 0, 0},
    {"battle_cell_team_one", 3, 8.5f * 128.0f, 15.5f * 128.0f, 1, 2, 0xAA0000FF},
    {"battle_cell_team_two", 3, 9.5f * 128.0f, 16.5f * 128.0f, 2, 2, 0xAAFF0000},
    {"battle_cell_no_team", 3, 9.5f * 128.0f, 16.5f * 128.0f, 0, 2, 0},
    {"beside_the_battle_cells", 3, 10.5f * 128.0f, 16.5f * 128.0f, 1, 2, 0},
};

class MemberLeftTest : public ChatMessagesTest, public testing::WithParamInterface<LeftCase> {};

TEST_P(MemberLeftTest, UnmarksAndRemovesTheMember) {
    const LeftCase& c = GetParam();
    KXHuman* p = Character(30);
    p->m_fX = c.fX;
    p->m_fZ = c.fZ;
    p->m_cTeam = c.cTeam;
    p->m_bPartyMember = 1;
    // The member starts with the party marker, so finding none afterwards proves that it was
    // removed, and a new colour proves that it was replaced.
    p->SetMinimapMarker(0xAAFFFF00);
    // Ids run upwards from 30, so the first row is the member who leaves.
    for (int i = 0; i < c.nRows; ++i) {
        PartyMember(30 + i, "m");
    }
    m_pOwn->m_bPartyMember = 1;
    std::vector<uint8_t> v = Message(894, 16);
    Put(v, kLeftMemberId, int32_t(30));
    EXPECT_EQ(m_pField->OnReceivePartyMemberLeft(v.data()), 1);
    EXPECT_EQ(m_pParty->GetItemCount(), c.nRowsAfter);
    EXPECT_EQ(p->m_bPartyMember, 0);
    // The own flag lasts as long as the list has rows; it falls only when the party is dissolved.
    EXPECT_EQ(m_pOwn->m_bPartyMember, c.nRowsAfter == 0 ? 0 : 1);
    if (c.dwMarker == 0) {
        EXPECT_EQ(p->m_pMinimapDot.Get(), nullptr);
    } else {
        ASSERT_NE(p->m_pMinimapDot.Get(), nullptr);
        EXPECT_EQ(p->m_pMinimapDot.Get()->m_Sprite.m_dwColor, c.dwMarker);
    }
}

INSTANTIATE_TEST_SUITE_P(Leaving, MemberLeftTest, testing::ValuesIn(kLeftCases),
                         [](const testing::TestParamInfo<LeftCase>& info) { return info.param.szName; });

// Without a party list the handler gives 0, where it otherwise gives 1, and does not touch the
// null pointer.
TEST_F(ChatMessagesTest, MemberLeftWithoutAPartyListIsPassedOn) {
    m_pField->m_pPartyList = nullptr;
    std::vector<uint8_t> v = Message(894, 16);
    EXPECT_EQ(m_pField->OnReceivePartyMemberLeft(v.data()), 0);
}

// --- kill notice (824) ---

std::vector<uint8_t> Kill(uint16_t wVictim, uint16_t wKiller, int32_t nCp, int64_t nExperience) {
    // Builds a complete 32-byte kill notice. Each test chooses who is the own character, the
    // victim or the killer, which selects the path through the handler.
    std::vector<uint8_t> v = Message(824, 32);
    Put(v, kKillCp, nCp);
    Put(v, kKillVictim, wVictim);
    Put(v, kKillKiller, wKiller);
    Put(v, kKillExperience, nExperience);
    return v;
}

// The experience in the message is the new total and not an increase: 1000 becomes 1600, not 2600.
// The victim loses its remaining hit points, is marked dead and gets one charge effect.
TEST_F(ChatMessagesTest, AnOwnKillStoresTheGainsAndTheVictimDies) {
    KXHuman* pVictim = Character(1200, "Wolf");
    pVictim->m_Score.m_nHp = 50;
    m_pManager->m_OwnCharacter.m_nShownAmount = 1000;
    m_pManager->m_nEnterWorldValue = 70;
    EXPECT_EQ(m_pField->OnReceiveKillNotice(Kill(1200, kOwnId, 70, 1600).data()), 1);
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_nShownAmount, 1600);
    EXPECT_EQ(pVictim->m_Score.m_nHp, 0);
    EXPECT_EQ(pVictim->m_bDead, 1);
    EXPECT_EQ(m_effects.Fresh("KXEffectCharge").size(), 1u);
    EXPECT_TRUE(Rows(m_pNotices).empty());
}

// The large total of 99999 would be obvious if it were stored; only a kill by the own character
// may change the amount.
TEST_F(ChatMessagesTest, AKillByAStrangerStoresNoGains) {
    Character(1200, "Wolf");
    Character(40, "Stranger");
    m_pManager->m_OwnCharacter.m_nShownAmount = 1000;
    EXPECT_EQ(m_pField->OnReceiveKillNotice(Kill(1200, 40, 0, 99999).data()), 1);
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_nShownAmount, 1000);
}

struct KillLogCase {
    const char* szName;
    // Whether inventory slot 77 holds the item that turns the kill log on.
    bool bItem;
    bool bKillerInView;
    const char* szRow; // null: none
};

// The killer's name comes from its character, so a killer out of view is written as "?". The row
// ends with a blank, which is part of the expected text.
const KillLogCase kKillLogCases[] = {
    {"no_item_no_row", false, true, nullptr},
    {"item_and_killer_in_view", true, true, "[07:08:09] Killer[Brute] "},
    {"item_and_killer_out_of_view", true, false, "[07:08:09] Killer[?] "},
};

class KillLogTest : public ChatMessagesTest, public testing::WithParamInterface<KillLogCase> {};

TEST_P(KillLogTest, TheOwnDeathIsLoggedOnlyWithTheItem) {
    const KillLogCase& c = GetParam();
    // The slot belongs to the manager and not to this test, so it is saved here and put back
    // before the first check that can end the test early.
    ItemSlot saved = m_pManager->m_OwnCharacter.m_aInventory[77];
    m_pManager->m_OwnCharacter.m_aInventory[77].m_nItemCode = c.bItem ? kKillLogItemCode : 0;
    if (c.bKillerInView) {
        Character(41, "Brute");
    }
    // The own character is the victim here, in contrast to the two kill tests above.
    EXPECT_EQ(m_pField->OnReceiveKillNotice(Kill(kOwnId, 41, 0, 0).data()), 1);
    m_pManager->m_OwnCharacter.m_aInventory[77] = saved;
    const std::vector<Row> rows = Rows(m_pNotices);
    if (c.szRow == nullptr) {
        EXPECT_TRUE(rows.empty());
        EXPECT_EQ(m_pNoticeWindow->IsVisible(), 0);
        return;
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].strText, c.szRow);
    EXPECT_EQ(rows[0].dwColour, 0xFFFFFFFFu);
    EXPECT_EQ(m_pNoticeWindow->IsVisible(), 1);
}

INSTANTIATE_TEST_SUITE_P(Deaths, KillLogTest, testing::ValuesIn(kKillLogCases),
                         [](const testing::TestParamInfo<KillLogCase>& info) { return info.param.szName; });

// --- guild invitation, field notice and text, quiz, four texts ---

TEST_F(ChatMessagesTest, AGuildInvitationAsksWithItsRequestCode) {
    // The box lives on the stack while the scene holds a pointer to it, so the pointer has to be
    // cleared before the test ends.
    SMessageBox box("", 0, 0, 0);
    m_pField->m_pConfirmBox = &box;
    box.SetVisible(0);
    std::vector<uint8_t> v = Message(1664, 56);
    // The inviter's name fills its 16 bytes without a terminator; the question shows 15 of them.
    std::memset(v.data() + kInviteInviter, 'I', 16);
    PutText(v, kInviteGuild, 16, "Wolves");
    // A negative value shows that the request argument keeps its sign on the way through the
    // message box.
    Put(v, kInviteValue, int32_t(-77));
    const std::vector<uint8_t> vBefore = v;
    EXPECT_EQ(m_pField->OnReceiveGuildInvite(v.data()), 1);
    EXPECT_EQ(v, vBefore);
    EXPECT_EQ(box.m_nRequestCode, kGuildInviteRequestCode);
    EXPECT_EQ(box.m_nRequestArgument, -77);
    EXPECT_EQ(box.IsVisible(), 1);
    EXPECT_EQ(std::string(m_pField->m_aszGuildInviteLines[0]), std::string(15, 'I') + " invites you to a guild.");
    EXPECT_STREQ(m_pField->m_aszGuildInviteLines[1], "[Wolves] Do you want to join?");
    m_pField->m_pConfirmBox = nullptr;
}

TEST_F(ChatMessagesTest, AShortGuildInvitationAsksNothing) {
    SMessageBox box("", 0, 0, 0);
    m_pField->m_pConfirmBox = &box;
    box.SetVisible(0);
    // The size field says 51 although 52 bytes are present. The handler has to go by the size
    // field and leave the box hidden with its request code at -1.
    std::vector<uint8_t> v = Message(1664, 51);
    v.resize(52);
    EXPECT_EQ(m_pField->OnReceiveGuildInvite(v.data()), 1);
    EXPECT_EQ(box.m_nRequestCode, -1);
    EXPECT_EQ(box.IsVisible(), 0);
    m_pField->m_pConfirmBox = nullptr;
}

// The first notice opens the box with code 60. Code 5 then stands for another question that is
// still open, and the second notice must not replace it.
TEST_F(ChatMessagesTest, TheFieldNoticeAsksOnlyWhenTheBoxIsHidden) {
    SMessageBox box("", 0, 0, 0);
    m_pField->m_pConfirmBox = &box;
    box.SetVisible(0);
    EXPECT_EQ(m_pField->OnReceiveFieldNotice397(Message(397, 12).data()), 1);
    EXPECT_EQ(box.m_nRequestCode, 60);
    EXPECT_EQ(box.IsVisible(), 1);
    box.m_nRequestCode = 5;
    EXPECT_EQ(m_pField->OnReceiveFieldNotice397(Message(397, 12).data()), 1);
    EXPECT_EQ(box.m_nRequestCode, 5);
    m_pField->m_pConfirmBox = nullptr;
}

TEST_F(ChatMessagesTest, TheFieldTextWindowOpensWithItsTextAndCloses) {
    SPanel* pWindow = Panel(kFieldTextWindowId);
    std::vector<uint8_t> v = Message(946, 32);
    // All 16 bytes are filled without a terminator, so the stored text ends after 15.
    std::memset(v.data() + kFieldText, 'F', 16);
    EXPECT_EQ(m_pField->OnReceiveFieldText946(v.data()), 1);
    EXPECT_EQ(std::string(m_pField->m_szFieldText), std::string(15, 'F'));
    EXPECT_EQ(pWindow->IsVisible(), 1);
    // The closing message carries only a header; it hides the window that the text message opened.
    EXPECT_EQ(m_pField->OnReceiveWindowHide947(Message(947, 12).data()), 1);
    EXPECT_EQ(pWindow->IsVisible(), 0);
}

TEST_F(ChatMessagesTest, TheQuizQuestionFillsTheWindow) {
    // Window, question and answers are local objects reached through scene pointers. These
    // pointers are all cleared at the end of the test, before the objects go.
    SPanel window(-1, 0, 0, 10, 10, 0xffffffff, 2);
    window.SetVisible(0);
    SText question(-1, "", 0xffffffff, 0, 0, 200, 16, 0, 0, 0, 0);
    SButton answers[4] = {{-1, 0, 0, 10, 10, 0xffffffff, 0, " "},
                          {-1, 0, 0, 10, 10, 0xffffffff, 0, " "},
                          {-1, 0, 0, 10, 10, 0xffffffff, 0, " "},
                          {-1, 0, 0, 10, 10, 0xffffffff, 0, " "}};
    m_pField->m_pQuizWindow = &window;
    m_pField->m_pQuizQuestion = &question;
    for (int i = 0; i < 4; ++i) {
        m_pField->m_apQuizAnswers[i] = &answers[i];
    }
    std::vector<uint8_t> v = Message(454, 268);
    // The question fills its 128 bytes and, further down, the last answer its 32, so each loses
    // one character to the terminator: 127 and 31 remain.
    std::memset(v.data() + kQuizQuestion, 'Q', 128);
    for (int i = 0; i < 4; ++i) {
        PutText(v, kQuizAnswer + size_t(i) * 32, 32, std::string(1, char('a' + i)).c_str());
    }
    std::memset(v.data() + kQuizAnswer + 3 * 32, 'd', 32);
    const std::vector<uint8_t> vBefore = v;
    EXPECT_EQ(m_pField->OnReceiveQuizQuestion(v.data()), 1);
    EXPECT_EQ(v, vBefore);
    EXPECT_EQ(std::string(question.GetText()), std::string(127, 'Q'));
    EXPECT_STREQ(answers[0].m_Sprite.m_szText, "a");
    EXPECT_EQ(std::string(answers[3].m_Sprite.m_szText), std::string(31, 'd'));
    EXPECT_EQ(window.IsVisible(), 1);
    m_pField->m_pQuizWindow = nullptr;
    m_pField->m_pQuizQuestion = nullptr;
    for (auto& p : m_pField->m_apQuizAnswers) {
        p = nullptr;
    }
}

// Every text fills its 128 bytes with its own letter, a to d. That checks the cut to 127 and would
// also show two texts that were mixed up or run together.
std::vector<uint8_t> FourTexts(int16_t nKind) {
    std::vector<uint8_t> v = Message(1969, 528);
    Put(v, kListKind, nKind);
    for (int i = 0; i < 4; ++i) {
        std::memset(v.data() + kListTexts + size_t(i) * 128, 'a' + i, 128);
    }
    return v;
}

// Kind 10 only stores the lines for later. It clears the flag and sets the news time back from 999
// to 0, but opens no window and adds no rows.
TEST_F(ChatMessagesTest, KindTenKeepsTheFourTextsAndShowsNothing) {
    SPanel* pWindow = Panel(kFourTextWindowId);
    m_pField->m_pAnnouncePanel = pWindow;
    m_pField->m_nLastNewsTime = 999;
    m_pField->m_bNewsLinesFlag = 1;
    std::vector<uint8_t> v = FourTexts(10);
    const std::vector<uint8_t> vBefore = v;
    EXPECT_EQ(m_pField->OnReceiveFieldList1969(v.data()), 1);
    EXPECT_EQ(v, vBefore);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::string(m_pField->m_aNewsLines[i]), std::string(127, char('a' + i)));
    }
    EXPECT_EQ(m_pField->m_bNewsLinesFlag, 0);
    EXPECT_EQ(m_pField->m_nLastNewsTime, 0u);
    EXPECT_EQ(pWindow->IsVisible(), 0);
    EXPECT_TRUE(Rows(m_pSystem).empty());
    m_pField->m_pAnnouncePanel = nullptr;
}

struct FourTextCase {
    const char* szName;
    int16_t nKind;
    const char* szTitle;
};

// Kind 0 takes its title from entry 260 and kind 1 from entry 259. Any other kind here leaves the
// title as it was, which the text "before" makes visible.
const FourTextCase kFourTextCases[] = {
    {"kind_zero", 0, "News"}, {"kind_one", 1, "Event"}, {"other_kind_keeps_the_title", 4, "before"}};

class FourTextTest : public ChatMessagesTest, public testing::WithParamInterface<FourTextCase> {};

TEST_P(FourTextTest, ShowsTheWindowAndCopiesTheTexts) {
    const FourTextCase& c = GetParam();
    SetText(260, "News");
    SetText(259, "Event");
    SPanel* pWindow = Panel(kFourTextWindowId);
    m_pField->m_pAnnouncePanel = pWindow;
    SText* apRows[5];
    for (int i = 0; i < 5; ++i) {
        // The first four controls, ids 881 to 884, take the texts; the fifth, id 6108, holds the
        // title.
        apRows[i] = Add(new SText(-1, "before", 0xffffffff, 0, 0, 200, 16, 0, 0, 0, 0), i < 4 ? 881 + i : 6108);
        m_pField->m_apPanel880Controls[i] = apRows[i];
    }
    // Moves the clock off zero, so the announce time can be told apart from a field that was never
    // written.
    SetClock(77000);
    // An arbitrary earlier time that this handler has to leave alone; only kind 10 resets it.
    m_pField->m_nLastNewsTime = 1234;
    m_sounds.Take();
    EXPECT_EQ(m_pField->OnReceiveFieldList1969(FourTexts(c.nKind).data()), 1);
    EXPECT_STREQ(apRows[4]->GetText(), c.szTitle);
    const std::vector<Row> rows = Rows(m_pSystem);
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[size_t(i)].strText, std::string(127, char('a' + i)));
        EXPECT_EQ(rows[size_t(i)].dwColour, 0xFFCCAAFFu);
        EXPECT_EQ(std::string(apRows[i]->GetText()), std::string(127, char('a' + i)));
    }
    EXPECT_EQ(pWindow->IsVisible(), 1);
    EXPECT_EQ(m_pField->m_nAnnounceTime, GetGameTimeNow());
    EXPECT_NE(m_pField->m_nAnnounceTime, 0u);
    EXPECT_EQ(m_pField->m_nLastNewsTime, 1234u) << "the news repetition keeps its own beat";
    const std::vector<int32_t> vSounds = m_sounds.Take();
    EXPECT_NE(std::find(vSounds.begin(), vSounds.end(), 33), vSounds.end());
    m_pField->m_pAnnouncePanel = nullptr;
    // The scene's pointers to the text controls are cleared before the fixture takes the scene
    // down.
    for (auto& p : m_pField->m_apPanel880Controls) {
        p = nullptr;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FourTextTest, testing::ValuesIn(kFourTextCases),
                         [](const testing::TestParamInfo<FourTextCase>& info) { return info.param.szName; });

// The window pointer is the condition for everything: without it even the system list gets no
// rows, though the message still counts as handled.
TEST_F(ChatMessagesTest, FourTextsWithoutTheWindowAddNothing) {
    EXPECT_EQ(m_pField->OnReceiveFieldList1969(FourTexts(0).data()), 1);
    EXPECT_TRUE(Rows(m_pSystem).empty());
}

// --- every message one byte short ---

struct ShortCase {
    const char* szName;
    uint16_t wType;
    // The bytes the handler really reads, which can be fewer than the message usually has: 286 of
    // 288 for a chat command, 52 of 56 for the guild invitation.
    size_t uNeeded;
    // A plain function pointer; the lambdas in the table capture nothing, so they convert to it
    // and let one test call every handler.
    int32_t (*pfnHandler)(KXFieldScene&, const uint8_t*);
    // A short message gives the handler's usual result: 0 for the server text and the say message,
    // 1 for the others.
    int32_t nResult;
};

const ShortCase kShortCases[] = {
    {"server_text", 261, 20, [](KXFieldScene& r, const uint8_t* p) { return r.OnReceiveServerTextId(p); }, 0},
    {"chat_say", 819, 144, [](KXFieldScene& r, const uint8_t* p) { return r.OnReceiveChatSay(p); }, 0},
    {"chat_command", 820, 286, [](KXFieldScene& r, const uint8_t* p) { return r.OnReceiveChatCommand(p); }, 1},
    {"kill_notice", 824, 32, [](KXFieldScene& r, const uint8_t* p) { return r.OnReceiveKillNotice(p); }, 1},
    {"party_row", 893, 38, [](KXFieldScene& r, const uint8_t* p) { return r.OnReceivePartyMemberRow(p); }, 1},
    {"party_start", 895, 38, [](KXFieldScene& r, const uint8_t* p) { return r.OnReceivePartyStart(p); }, 1},
    {"member_left", 894, 16, [](KXFieldScene& r, const uint8_t* p) { return r.OnReceivePartyMemberLeft(p); }, 1},
    {"guild_invite", 1664, 52, [](KXFieldScene& r, const uint8_t* p) { return r.OnReceiveGuildInvite(p); }, 1},
    {"field_text", 946, 32, [](KXFieldScene& r, const uint8_t* p) { return r.OnReceiveFieldText946(p); }, 1},
    {"quiz", 454, 268, [](KXFieldScene& r, const uint8_t* p) { return r.OnReceiveQuizQuestion(p); }, 1},
    {"four_texts", 1969, 528, [](KXFieldScene& r, const uint8_t* p) { return r.OnReceiveFieldList1969(p); }, 1},
};

class ShortTest : public ChatMessagesTest, public testing::WithParamInterface<ShortCase> {};

// The same surroundings serve all the handlers, and afterwards everything that any of them could
// change is checked.
TEST_P(ShortTest, AMessageOneByteShortChangesNothing) {
    const ShortCase& c = GetParam();
    // Two members are in the list, so both an added and a removed row would change the count.
    PartyMember(kOutOfView, "Ann");
    PartyMember(kOutOfView + 1, "Bea");
    KXHuman* pVictim = Character(1200);
    pVictim->m_Score.m_nHp = 10;
    SPanel* pText = Panel(kFieldTextWindowId);
    SPanel* pFour = Panel(kFourTextWindowId);
    m_pField->m_pAnnouncePanel = pFour;
    // Every byte the handler would read is there and says something; only the size field is short.
    std::vector<uint8_t> v = Message(c.wType, c.uNeeded - 1, kOutOfView);
    v.resize(c.uNeeded + 8, 0);
    std::memset(v.data() + kMsgHeaderSize, 1, v.size() - kMsgHeaderSize);
    // Names an existing character as the victim at the kill notice's offset, so a handler that
    // ignored the size would take its 10 hit points. For the other types this is only more
    // filling.
    Put(v, kKillVictim, uint16_t(1200));
    EXPECT_EQ(c.pfnHandler(*m_pField, v.data()), c.nResult);
    EXPECT_TRUE(Rows(m_pChat).empty());
    EXPECT_TRUE(Rows(m_pSystem).empty());
    EXPECT_TRUE(Rows(m_pNotices).empty());
    EXPECT_EQ(m_pParty->GetItemCount(), 2);
    EXPECT_EQ(pVictim->m_Score.m_nHp, 10);
    EXPECT_EQ(pText->IsVisible(), 0);
    EXPECT_EQ(pFour->IsVisible(), 0);
    EXPECT_EQ(m_pField->m_szFieldText[0], '\0');
    // The refusal has to be logged with the message type; otherwise a dropped message could not be
    // told from one with no effect.
    EXPECT_NE(Log().find("Short message " + std::to_string(c.wType)), std::string::npos);
    m_pField->m_pAnnouncePanel = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShortTest, testing::ValuesIn(kShortCases),
                         [](const testing::TestParamInfo<ShortCase>& info) { return info.param.szName; });

} // namespace
} // namespace enteringtest
