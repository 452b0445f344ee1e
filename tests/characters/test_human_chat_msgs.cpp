// A character's chat lines (819) and the server's command lines about it (820): the cuts that keep
// double-byte characters whole, the colours of the markers, the chat toggles, the notice list and the
// names and texts that arrive without their terminators.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_chat_msgs.h"
#include "core/game_clock.h"
#include "field/field_scene.h"
#include "fieldtools/chat_link_continuation.h"
#include "human_fixture.h"
#include "platform/base/clock.h"
#include "test_human_value_builders.h"
#include "trade/auction_window.h"
#include "ui/s_button.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"

namespace {

constexpr uint16_t kSpeakerId = 5;

struct Row {
    std::string strText;
    uint32_t dwColour;
    bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << '"' << r.strText << "\" 0x" << std::hex << r.dwColour;
}

std::vector<Row> RowsOf(SListBox* pList) {
    std::vector<Row> v;
    for (int32_t i = 0; i < pList->GetItemCount(); ++i) {
        SListBoxItem* p = pList->GetItem(i);
        v.push_back({p->GetText(), p->m_aLineSprites[0].m_dwColor});
    }
    return v;
}

std::vector<uint8_t> Say(const std::string& strText, uint16_t wId = kSpeakerId) {
    return humanmsg::Say(wId, strText);
}

std::vector<uint8_t> Command(const std::string& strSender, const std::string& strText, int16_t nKind = 0) {
    return humanmsg::Command(kSpeakerId, strSender, strText, nKind);
}

// Tests make a toggle absent by giving it another id, and switch it off by clearing m_bSelected.
// The two cases differ: an absent chat toggle leaves the line untaken, while one that is off
// consumes it.
SButton* MakeToggle(int32_t nId, int32_t bOn) {
    auto* p = new SButton(-1, 0, 0, 20, 20, 0xFFFFFFFF, 0, "");
    p->SetControlId(nId);
    p->m_bSelected = bOn;
    return p;
}

SListBox* MakeList(int32_t nId) {
    auto* p = new SListBox(-1, 100, 10, 0, 0, 280, 160, 0xFFFFFFFF, 0, 0, 0, 0);
    p->SetControlId(nId);
    return p;
}

// Replaces the local clock. The one-digit hour, minute and second 7, 5, 9 make the notice test
// prove the zero padding in [07:05:09].
void PinnedTime(plat::SystemTime* p) {
    *p = plat::SystemTime{2026, 12, 6, 19, 7, 5, 9, 0};
}

class ChatMsgsTest : public humantest::HumanTest {
protected:
    // Builds the controls the two handlers use, then the speaker, and last puts the globals in a
    // known state. The base SetUp has to come first because m_pField is used right after it.
    void SetUp() override {
        HumanTest::SetUp();
        SControlContainer* pControls = m_pField->m_pControlContainer.get();
        m_pChat = MakeList(kFieldChatListId);
        pControls->AddControl(m_pChat);
        m_pField->m_pChatList = m_pChat;
        m_pToggle = MakeToggle(kChatToggleId, 1);
        pControls->AddControl(m_pToggle);
        m_pDash = MakeToggle(kDashChatToggleId, 1);
        pControls->AddControl(m_pDash);
        m_pParty = MakeList(kPartyListId);
        pControls->AddControl(m_pParty);
        m_pNotices = MakeList(kNoticeListId);
        pControls->AddControl(m_pNotices);
        m_pNoticePanel = new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 0);
        m_pNoticePanel->SetControlId(kNoticePanelId);
        m_pNoticePanel->SetVisible(0);
        pControls->AddControl(m_pNoticePanel);
        m_pHuman = AddHuman(kSpeakerId);
        SetName("Speaker");
        m_pSavedTime = plat::SetLocalTimeSource(&PinnedTime);
        g_AuctionWindowControls.Reset();
        g_dwLastChatTime = 0;
        g_nGameTime = 40000;
        // The result is thrown away: the call is made to clear a continuation left by an earlier
        // test.
        TakeChatLinkContinuation();
    }
    void TearDown() override {
        g_AuctionWindowControls.Reset();
        plat::SetLocalTimeSource(m_pSavedTime);
        TakeChatLinkContinuation();
        HumanTest::TearDown();
    }
    // Clearing the field first ends a short name with zeros. The copy is capped at the field size,
    // so a name that fills it is left without a terminator.
    void SetName(const std::string& str) {
        std::memset(m_pHuman->m_szName, 0, sizeof(m_pHuman->m_szName));
        std::memcpy(m_pHuman->m_szName, str.data(), std::min(str.size(), sizeof(m_pHuman->m_szName)));
    }
    int Deliver(const std::vector<uint8_t>& v) { return m_pHuman->OnPacketEvent(GetMsgType(v.data()), v.data()); }
    std::string Bubble() const { return m_pHuman->m_pChatBubble ? m_pHuman->m_pChatBubble->GetText() : "?"; }
    void AddPartyRows(int n) {
        for (int i = 0; i < n; ++i) {
            m_pParty->AddItem(new SListBoxItem("member", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0));
        }
    }

    SListBox* m_pChat = nullptr;
    SButton* m_pToggle = nullptr;
    SButton* m_pDash = nullptr;
    SListBox* m_pParty = nullptr;
    SListBox* m_pNotices = nullptr;
    SPanel* m_pNoticePanel = nullptr;
    KXHuman* m_pHuman = nullptr;
    plat::LocalTimeSource m_pSavedTime = nullptr;
};

// --- 819 ---

struct SayCase {
    const char* szName;
    std::string strSpeaker;
    std::string strText;
    std::vector<std::string> vRows;
    bool bBubble; // false: the bubble is left as it was
    std::string strBubble;
    uint32_t dwDuration;
};

class ChatSayTest : public ChatMsgsTest, public ::testing::WithParamInterface<SayCase> {};

const std::string k40(40, 'a');
const std::string kLead = "\xB0\xA1"; // one double-byte character

// The cut goes by the text, not by the finished row: "[TenLetters]> " is 14 bytes and 41 bytes of
// text are split, while "[FifteenLettersX]> " with 19 bytes plus 36 gives the same 55 and stays
// whole. Markers count towards the 40 bytes even when dropped, so a star and 44 letters give 39
// and 5. An unterminated text ends at 126 bytes, and its second row of 86 is not cut again.
const SayCase kSayCases[] = {
    {"Plain", "Speaker", "hello", {"[Speaker]> hello"}, true, "hello", 3000},
    {"StarKeepsTheBubbleLonger", "Speaker", "*long", {"[Speaker]> long"}, true, "long", 10000},
    {"EqualsMakesNoBubble", "Speaker", "=party", {"[Speaker]> =party"}, false, "", 3000},
    {"DashMakesNoBubble", "Speaker", "-psst", {"[Speaker]> -psst"}, false, "", 3000},
    {"AtMakesNoBubble", "Speaker", "@guild", {"[Speaker]> @guild"}, false, "", 3000},
    {"FortyOneCharactersSplitAfterForty",
     "TenLetters",
     k40 + "b",
     {"[TenLetters]> " + k40, "b"},
     true,
     k40 + "b",
     3000},
    {"LongNameShortTextIsOneRow",
     "FifteenLettersX",
     std::string(36, 'c'),
     {"[FifteenLettersX]> " + std::string(36, 'c')},
     true,
     std::string(36, 'c'),
     3000},
    {"CutBeforeADoubleByteCharacterAtByte39",
     "TenLetters",
     std::string(39, 'a') + kLead + "bc",
     {"[TenLetters]> " + std::string(39, 'a'), kLead + "bc"},
     true,
     std::string(39, 'a') + kLead + "bc",
     3000},
    {"DoubleByteCharacterEndingAtByte40CutsAt40",
     "TenLetters",
     std::string(38, 'a') + kLead + "xyz",
     {"[TenLetters]> " + std::string(38, 'a') + kLead, "xyz"},
     true,
     std::string(38, 'a') + kLead + "xyz",
     3000},
    {"StarIsSkippedInTheFirstPart",
     "TenLetters",
     "*" + std::string(44, 'd'),
     {"[TenLetters]> " + std::string(39, 'd'), std::string(5, 'd')},
     true,
     std::string(44, 'd'),
     10000},
    {"DashLongLineSplitsWithoutBubble",
     "TenLetters",
     "-" + std::string(44, 'd'),
     {"[TenLetters]> -" + std::string(39, 'd'), std::string(5, 'd')},
     false,
     "",
     3000},
    {"TextWithoutTerminatorStopsAt126",
     "Speaker",
     std::string(128, 'x'),
     {"[Speaker]> " + std::string(40, 'x'), std::string(86, 'x')},
     true,
     std::string(126, 'x'),
     3000},
};

TEST_P(ChatSayTest, RowsAndBubble) {
    const SayCase& c = GetParam();
    SetName(c.strSpeaker);
    // A value that no case expects, so 3000 or 10000 afterwards must have been written by this
    // line.
    m_pHuman->m_dwChatDuration = 1;
    if (m_pHuman->m_pChatBubble) {
        m_pHuman->m_pChatBubble->SetText("before", 0);
    }
    EXPECT_EQ(Deliver(Say(c.strText)), 1);
    std::vector<Row> vExpected;
    for (const std::string& s : c.vRows) {
        vExpected.push_back({s, 0xFFFFFFFF});
    }
    EXPECT_EQ(RowsOf(m_pChat), vExpected);
    EXPECT_EQ(m_pHuman->m_dwChatDuration, c.dwDuration);
    EXPECT_EQ(g_dwLastChatTime, 40000u);
    ASSERT_TRUE(m_pHuman->m_pChatBubble);
    if (c.bBubble) {
        EXPECT_EQ(Bubble(), c.strBubble);
        EXPECT_EQ(m_pHuman->m_dwChatStart, 40000u);
    } else {
        EXPECT_EQ(Bubble(), "before");
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, ChatSayTest, ::testing::ValuesIn(kSayCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// 44 bytes are cut after 40, so "tail" becomes the second row and leaves the continuation flag
// set. A line of one row leaves it at 0.
TEST_F(ChatMsgsTest, TheSecondPartOfASplitChatLineContinuesAChatLink) {
    SetName("TenLetters");
    Deliver(Say(k40 + "tail"));
    EXPECT_EQ(TakeChatLinkContinuation(), 1);
    Deliver(Say("short"));
    EXPECT_EQ(TakeChatLinkContinuation(), 0);
}

// Returns 1, so the line counts as handled, yet it has no effect: the duration keeps its 1 and the
// last chat time its 0.
TEST_F(ChatMsgsTest, ChatToggleOffDropsTheLineButConsumesIt) {
    m_pToggle->m_bSelected = 0;
    m_pHuman->m_dwChatDuration = 1;
    EXPECT_EQ(Deliver(Say("hello")), 1);
    EXPECT_TRUE(RowsOf(m_pChat).empty());
    EXPECT_EQ(m_pHuman->m_dwChatDuration, 1u);
    EXPECT_EQ(g_dwLastChatTime, 0u);
}

// A toggle that cannot be found differs from one that is off: the result is 0 and the message goes
// on. Another scene kind gives 0 as well, even with the toggle back in place.
TEST_F(ChatMsgsTest, WithoutTheChatToggleOrOutsideTheFieldTheLineIsNotTaken) {
    m_pToggle->SetControlId(1);
    EXPECT_EQ(Deliver(Say("hello")), 0);
    m_pToggle->SetControlId(kChatToggleId);
    m_pField->m_nSceneId = kSceneKindField + 1;
    EXPECT_EQ(Deliver(Say("hello")), 0);
    m_pField->m_nSceneId = kSceneKindField;
    EXPECT_TRUE(RowsOf(m_pChat).empty());
}

TEST_F(ChatMsgsTest, AMonsterWithoutATranslationSpeaksUnderItsOwnName) {
    KXHuman* pMob = AddHuman(1200);
    std::strcpy(pMob->m_szName, "Wolf");
    EXPECT_EQ(pMob->OnPacketEvent(819, Say("grr", 1200).data()), 1);
    EXPECT_EQ(RowsOf(m_pChat), (std::vector<Row>{{"[Wolf]> grr", 0xFFFFFFFF}}));
}

// With no zero in the field the name is read up to one byte short of its end: 15 letters here, the
// last byte being ignored.
TEST_F(ChatMsgsTest, ANameFillingItsWholeFieldIsCutInsideIt) {
    std::memset(m_pHuman->m_szName, 'N', sizeof(m_pHuman->m_szName));
    Deliver(Say("hi"));
    EXPECT_EQ(RowsOf(m_pChat), (std::vector<Row>{{"[" + std::string(15, 'N') + "]> hi", 0xFFFFFFFF}}));
}

// --- 820 ---

struct CommandCase {
    const char* szName;
    std::string strText;
    // Command kind from the message. In the table 7 turns an unmarked line, or an = line without a
    // party, grey, and an unmarked line then loses the second name.
    int16_t nKind;
    int32_t bDashOn;
    // Rows in the party list before delivery: two count as a party, one does not.
    int nPartyRows;
    std::vector<Row> vRows;
};

class ChatCommandTest : public ChatMsgsTest, public ::testing::WithParamInterface<CommandCase> {};

const std::string k60 = std::string(60, 'e');

// The split at 55 counts the prefix: "[Bob] : Speaker> " takes 17 bytes, so 38 of 60 letters stay
// in the first row and 22 move on. With a double-byte character at offsets 54 and 55 the cut moves
// back to 54. Splitting already starts at 53 bytes, where the cut lies past the end and leaves an
// empty second row; 52 bytes still make one row.
const CommandCase kCommandCases[] = {
    {"DoubleDashIsMagenta", "--secret", 0, 1, 0, {{"[Bob]> secret", 0xFF00FFFF}}},
    {"DoubleDashHiddenWithTheDashToggleOff", "--secret", 0, 0, 0, {}},
    {"DashIsLilac", "-whisper", 0, 1, 0, {{"[Bob]> whisper", 0xFFAAFFFF}}},
    {"DashHiddenWithTheDashToggleOff", "-whisper", 7, 0, 0, {}},
    {"KindSevenIsGrey", "notice", 7, 1, 0, {{"[Bob]> notice", 0xFFBBBBBB}}},
    {"EqualsIsPinkWithAParty", "=party", 0, 1, 2, {{"[Bob]> party", 0xFFFF99FF}}},
    {"EqualsWithoutAPartyKeepsItsMark", "=party", 0, 1, 1, {{"[Bob]> =party", 0xFFFFFF00}}},
    {"EqualsOnAGreyLineStaysGrey", "=party", 7, 1, 1, {{"[Bob]> =party", 0xFFBBBBBB}}},
    {"TwoAtSigns", "@@guild", 0, 1, 0, {{"[Bob]> guild", 0xF0F60AFF}}},
    {"OneAtSign", "@town", 0, 1, 0, {{"[Bob]> town", 0xFF00AAFF}}},
    {"AnyOtherNamesBothSides", "plain", 0, 1, 0, {{"[Bob] : Speaker> plain", 0xFFFFFF00}}},
    {"ALongLineIsSplitAt55",
     k60,
     0,
     1,
     0,
     {{"[Bob] : Speaker> " + std::string(38, 'e'), 0xFFFFFF00}, {std::string(22, 'e'), 0xFFFFFF00}}},
    {"TheSplitKeepsADoubleByteCharacterWhole",
     std::string(37, 'e') + kLead + "ff",
     0,
     1,
     0,
     {{"[Bob] : Speaker> " + std::string(37, 'e'), 0xFFFFFF00}, {kLead + "ff", 0xFFFFFF00}}},
    {"ALineOf53BytesAddsAnEmptySecondRow",
     std::string(36, 'e'),
     0,
     1,
     0,
     {{"[Bob] : Speaker> " + std::string(36, 'e'), 0xFFFFFF00}, {"", 0xFFFFFF00}}},
    {"ALineOf52BytesIsOneRow",
     std::string(35, 'e'),
     0,
     1,
     0,
     {{"[Bob] : Speaker> " + std::string(35, 'e'), 0xFFFFFF00}}},
};

// A marker at the front decides colour and prefix, and the doubled ones have to be recognised
// before the single ones, otherwise --secret would come out as -secret in the single dash's
// colour.
TEST_P(ChatCommandTest, RowsAndColours) {
    const CommandCase& c = GetParam();
    m_pDash->m_bSelected = c.bDashOn;
    AddPartyRows(c.nPartyRows);
    EXPECT_EQ(Deliver(Command("Bob", c.strText, c.nKind)), 1);
    EXPECT_EQ(RowsOf(m_pChat), c.vRows);
    EXPECT_TRUE(RowsOf(m_pNotices).empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, ChatCommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// A missing dash toggle counts as on, unlike a missing chat toggle, which makes 819 go untaken.
TEST_F(ChatMsgsTest, WithoutTheDashToggleDashLinesAreShown) {
    m_pDash->SetControlId(1);
    Deliver(Command("Bob", "--x"));
    EXPECT_EQ(RowsOf(m_pChat), (std::vector<Row>{{"[Bob]> x", 0xFF00FFFF}}));
}

// A notice passes both toggles and adds three rows in order: a blank one, the sender with the
// time, and the text without its exclamation mark.
TEST_F(ChatMsgsTest, ANoticeGoesToTheNoticeListWithTheLocalTimeWhateverTheToggles) {
    m_pToggle->m_bSelected = 0;
    m_pDash->m_bSelected = 0;
    const std::vector<uint8_t> v = Command("Server", "!Maintenance at noon", kChatKindAuctionNotice);
    EXPECT_EQ(Deliver(v), 1);
    // The blank row shows as a row made of one space does.
    SListBoxItem blank(" ", 0xFFFFFFFF, 0, 0, 280, 16, 0, 0x77777777, 1, 0);
    EXPECT_EQ(RowsOf(m_pNotices), (std::vector<Row>{{blank.GetText(), 0xFFFFFFFF},
                                                    {"Server [07:05:09]", 0xFFFFFFFF},
                                                    {"Maintenance at noon", 0xFFFFFFCC}}));
    EXPECT_TRUE(RowsOf(m_pChat).empty());
    EXPECT_EQ(m_pNoticePanel->IsVisible(), 1);
    EXPECT_TRUE(m_pField->IsAuctionNoticePending()) << "the auction keeps its notice";
    // Unlike the notice list, the auction keeps the text with its exclamation mark.
    EXPECT_STREQ(g_AuctionWindowControls.szNoticeText, "!Maintenance at noon");
}

TEST_F(ChatMsgsTest, ANoticeWithoutTheNoticeListStillShowsThePanelAndTellsTheAuction) {
    m_pNotices->SetControlId(1);
    Deliver(Command("Server", "!hi", kChatKindAuctionNotice));
    EXPECT_TRUE(RowsOf(m_pNotices).empty());
    EXPECT_EQ(m_pNoticePanel->IsVisible(), 1);
    EXPECT_TRUE(m_pField->IsAuctionNoticePending());
}

// The sender keeps 15 of its 16 bytes and the text 126 of its 128, which is the @ and 125 letters.
// The prefix of 19 bytes plus those 125 would make 144.
TEST_F(ChatMsgsTest, SenderAndTextWithoutTerminatorsAreCutInsideTheirFields) {
    const std::vector<uint8_t> v = Command(std::string(16, 'S'), "@" + std::string(127, 't'));
    Deliver(v);
    const std::string strLine = "[" + std::string(15, 'S') + "]> " + std::string(125, 't');
    const std::string strFirst = strLine.substr(0, 55);
    // The whole line ends at 127 bytes, so 72 bytes are left after the first 55 and the last 17
    // letters are lost.
    const std::string strRest = strLine.substr(55, 127 - 55);
    EXPECT_EQ(RowsOf(m_pChat), (std::vector<Row>{{strFirst, 0xFF00AAFF}, {strRest, 0xFF00AAFF}}));
}

// 819 returns 0 outside the field, but 820 returns 1, so the command is used up without reaching
// the notice list or the auction.
TEST_F(ChatMsgsTest, OutsideTheFieldACommandLineIsConsumedAndShowsNothing) {
    m_pField->m_nSceneId = kSceneKindField + 1;
    EXPECT_EQ(Deliver(Command("Bob", "!notice")), 1);
    m_pField->m_nSceneId = kSceneKindField;
    EXPECT_TRUE(RowsOf(m_pNotices).empty());
    EXPECT_FALSE(m_pField->IsAuctionNoticePending());
}

TEST(ChatCutPosition, KeepsDoubleByteCharactersWhole) {
    struct Case {
        std::string strText;
        int nCut;
        int nExpected;
    };
    // A text shorter than the cut gives the cut back unchanged, so 10 letters with 40 give 40 and
    // the result must not be taken as a length. In the last row both bytes of each character have
    // the high bit set, so one byte alone does not tell its place; counting characters from the
    // start, ending at 2 and then 4, shows that 3 is inside one and 2 is the cut.
    const Case kCases[] = {
        {std::string(50, 'a'), 40, 40},
        {std::string(39, 'a') + kLead + "b", 40, 39},
        {std::string(38, 'a') + kLead + "b", 40, 40},
        {std::string(10, 'a'), 40, 40},
        {kLead + kLead + kLead, 3, 2},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(ChatCutPosition(c.strText.c_str(), c.nCut), c.nExpected) << c.strText;
    }
}

} // namespace
