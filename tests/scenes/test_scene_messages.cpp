// The messages common to all scenes: every handler with a good message and with each short size, the
// notices and their texts, the server date and time, the chat rows and chat-mode confirmations, the lost
// connection with the automatic reconnection rule, and the messages every scene swallows.
#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "effects/effect_firework.h"
#include "field/field_item_state.h"
#include "field/field_ping.h"
#include "field/field_scene.h"
#include "platform/base/clock.h"
#include "rules/map_attribute.h"
#include "scenes/scenes_messages.h"
#include "scenes_test_support.h"
#include "social/title_messages.h"
#include "social/title_pictures.h"
#include "ui/s_list_box.h"

namespace {

using scenetest::MakeMessage;
using scenetest::NoticeText;
using scenetest::SceneTest;

// Lays out the fixed text form: 12 header bytes, then 128 text bytes, 140 in all. A longer text is
// cut at 128 bytes, and then no terminator follows it inside the message.
std::vector<uint8_t> TextMessage(uint16_t wType, const std::string& strText, uint16_t wId = 0) {
    std::vector<uint8_t> v = MakeMessage(wType, wId, 140);
    std::memcpy(v.data() + 12, strText.data(), strText.size() < 128 ? strText.size() : 128);
    return v;
}

// The number is signed but travels as 16 unsigned bits at offset 18, so -535 is sent as 65001. A
// nonzero bySilent at offset 16 asks for no notice.
std::vector<uint8_t> TextIdMessage(int16_t nId, uint8_t bySilent = 0) {
    std::vector<uint8_t> v = MakeMessage(MSG_ServerTextId, 0, 20);
    v[16] = bySilent;
    SetMsgU16(v.data(), 18, static_cast<uint16_t>(nId));
    return v;
}

// The buffer is 144 bytes whatever uSize says; only the size field in the header changes. A test
// can thus claim 24 bytes while argument bytes go on behind them, and a handler reading past the
// claimed size is caught. The argument starts at offset 20, which leaves 124 bytes for it.
std::vector<uint8_t> FormatMessage(int16_t nId, const std::string& strArgument, size_t uSize = 144) {
    std::vector<uint8_t> v = MakeMessage(MSG_ServerTextFormat, 0, 144);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
    SetMsgU16(v.data(), 18, static_cast<uint16_t>(nId));
    std::memcpy(v.data() + 20, strArgument.data(), strArgument.size() < 124 ? strArgument.size() : 124);
    return v;
}

// Base of the fixtures below. A test enters a scene, may give it a chat list, pushes a message
// through Deliver, then looks at the notice, the chat rows or the globals.
class CommonMessages : public SceneTest {
protected:
    // A PlainScene is made with the wanted scene id. Any other scene type is default-constructed
    // and nSceneId is ignored. The branch not taken is discarded at compile time, so its scene
    // type need not fit the returned T&.
    template <typename T = PlainScene> T& EnterScene(int32_t nSceneId = kSceneKindSelectServer) {
        if constexpr (std::is_same_v<T, PlainScene>) {
            return Enter(std::make_unique<PlainScene>(nSceneId));
        } else {
            return Enter(std::make_unique<T>());
        }
    }
    // The chat list a field window would have (control 65667).
    SListBox* AddChatList(KXScene& rScene) {
        auto* pList = new SListBox(-1, 100, 10, 0, 0, 280, 160, 0, 4, 1, 0, 0);
        pList->SetControlId(kFieldChatListId);
        rScene.m_pControlContainer->AddControl(pList);
        return pList;
    }
    // Copies the row texts in list order, so that one comparison covers count, order and content;
    // an unexpected extra row fails it too.
    static std::vector<std::string> Rows(SListBox* pList) {
        std::vector<std::string> v;
        for (int i = 0; i < pList->GetItemCount(); ++i) {
            v.emplace_back(pList->GetItem(i)->GetText());
        }
        return v;
    }
    // The type is taken from the message's own header. A result of 1 means the message was
    // consumed, 0 that it goes on to other handling.
    int Deliver(KXScene& rScene, const std::vector<uint8_t>& v) {
        return rScene.OnPacketEvent(GetMsgType(v.data()), v.data());
    }
};

// Each handler: a message of its smallest size acts, every shorter size is logged and changes nothing.
struct SizeCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* szName;
    uint16_t wType;
    // The smallest size field with which the handler acts; one byte less must already be refused.
    size_t uMinSize;
    // kSceneKindField makes the test enter a real KXFieldScene; other values go to a PlainScene
    // with that id.
    int32_t nSceneId;
};

// Good and Acted both switch on the message type and must be kept in step. A new SizeCase without
// its own branches falls into the defaults, which fit the start-time message only.
class ShortMessages : public CommonMessages, public testing::WithParamInterface<SizeCase> {
protected:
    // Builds a message with complete content. The test lowers only the size field afterwards, so
    // the bytes behind a short size are still good, and nothing but the handler's size check can
    // stop it from acting.
    std::vector<uint8_t> Good() {
        const SizeCase& r = GetParam();
        switch (r.wType) {
        case MSG_ServerText:
            return TextMessage(MSG_ServerText, "server says hi");
        case MSG_ServerTextId:
            return TextIdMessage(5);
        case MSG_ServerTextFormat:
            return FormatMessage(6, "word", 20);
        case MSG_ChatListText: {
            std::vector<uint8_t> v = TextMessage(MSG_ChatListText, "row text", 1);
            // TextMessage gives 140 bytes, but this type needs 144: four more for the 32-bit value
            // at offset 140. The size field has to be rewritten because it still says 140.
            v.resize(144);
            SetMsgU16(v.data(), 0, 144);
            SetMsgU32(v.data(), 140, 0xFF00FF00);
            return v;
        }
        // Used by the start-time case. The 150 at offset 12 is what leads to the "2" in the log
        // line Acted looks for.
        default: {
            std::vector<uint8_t> v = MakeMessage(r.wType, 1, r.uMinSize);
            SetMsgU32(v.data(), 12, 150);
            return v;
        }
        }
    }
    // Whether the handler's effect is there.
    bool Acted(KXScene& rScene, SListBox* pChat) {
        switch (GetParam().wType) {
        case MSG_ServerText:
            return rScene.m_pMessagePanel->IsVisible() == 1 && NoticeText(rScene) == "server says hi";
        case MSG_ServerTextId:
        case MSG_ServerTextFormat:
            return rScene.m_pMessagePanel->IsVisible() == 1;
        case MSG_ChatListText:
            return pChat->GetItemCount() == 1;
        default:
            return Log().find("get start Time : 2 ") != std::string::npos;
        }
    }
};

TEST_P(ShortMessages, EveryShortSizeIsLoggedAndIgnored) {
    const SizeCase& r = GetParam();
    // A received number n stands for text entry n + 1000, so the numbers 5 and 6 sent by Good need
    // the entries 1005 and 1006.
    SetText(1005, "numbered five");
    SetText(1006, "format %s");
    // The sizes run upwards with the good one last, since a log line from a successful round would
    // make later short rounds look as if they had acted. Each round enters a new scene, so a
    // notice or chat row cannot carry over either.
    for (size_t uSize = 0; uSize <= r.uMinSize; ++uSize) {
        // Both branches are cast to KXScene& because the conditional operator needs one common
        // type.
        KXScene& rScene = r.nSceneId == kSceneKindField ? static_cast<KXScene&>(EnterScene<KXFieldScene>())
                                                        : static_cast<KXScene&>(EnterScene(r.nSceneId));
        SListBox* pChat = AddChatList(rScene);
        if (auto* pField = dynamic_cast<KXFieldScene*>(&rScene)) {
            // AddChatList only puts the control into the scene's container. The field scene also
            // has its own pointer to the list, which is set here by hand.
            pField->m_pChatList = pChat;
        }
        std::vector<uint8_t> v = Good();
        SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
        // A short message still counts as consumed, so it is not passed on to another handler that
        // might misread it.
        EXPECT_EQ(Deliver(rScene, v), 1) << uSize;
        if (uSize < r.uMinSize) {
            EXPECT_FALSE(Acted(rScene, pChat)) << "size " << uSize;
        } else {
            EXPECT_TRUE(Acted(rScene, pChat)) << "size " << uSize;
        }
    }
    // The log is checked for the size just below the limit, the hardest one to refuse: for a text
    // message the line ends in "139 bytes, needs 140".
    EXPECT_NE(Log().find("Short message " + std::to_string(r.wType) + ": " + std::to_string(r.uMinSize - 1) +
                         " bytes, needs " + std::to_string(r.uMinSize)),
              std::string::npos)
        << Log();
}

INSTANTIATE_TEST_SUITE_P(Handlers, ShortMessages,
                         testing::Values(SizeCase{"ServerText", MSG_ServerText, 140, kSceneKindSelectServer},
                                         SizeCase{"ServerTextId", MSG_ServerTextId, 20, kSceneKindSelectServer},
                                         SizeCase{"ServerTextFormat", MSG_ServerTextFormat, 20, kSceneKindSelectServer},
                                         SizeCase{"ChatListText", MSG_ChatListText, 144, kSceneKindField},
                                         SizeCase{"StartTime", MSG_StartTime, 16, kSceneKindSelectServer}),
                         [](const auto& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(CommonMessages, AMessageForASceneNoLongerCurrentIsNotConsumed) {
    PlainScene& rScene = EnterScene();
    // The scene object still exists but is no longer the current one. Neither a text nor a lost
    // connection, which arrives as type 0 with no data, may act on it.
    g_pCurrentScene = nullptr;
    EXPECT_EQ(Deliver(rScene, TextMessage(MSG_ServerText, "late")), 0);
    EXPECT_EQ(rScene.OnPacketEvent(0, nullptr), 0);
    EXPECT_EQ(rScene.m_pMessagePanel->IsVisible(), 0);
}

TEST_F(CommonMessages, TheSwallowedTypesAndTheGachaSizeRule) {
    PlainScene& rScene = EnterScene(kSceneKindField);
    // These types are taken whatever they hold; a bare 12-byte header is enough, and the header id
    // 5 does not matter.
    for (uint16_t wType : {MSG_DisguisedType, MSG_Retyped5053, MSG_Retyped1982}) {
        EXPECT_EQ(Deliver(rScene, MakeMessage(wType, 5, 12)), 1) << wType;
    }
    EXPECT_EQ(Deliver(rScene, MakeMessage(MSG_GachaResult, 5, 79)), 1);
    EXPECT_EQ(Deliver(rScene, MakeMessage(MSG_GachaResult, 5, 80)), 0) << "goes on to the field scene";
    EXPECT_EQ(Deliver(rScene, MakeMessage(MSG_ServerText, 5, 140)), 0) << "a notice needs header id 0";
    EXPECT_EQ(Deliver(rScene, MakeMessage(MSG_ServerText258, 0, 12)), 1);
    EXPECT_EQ(Deliver(rScene, MakeMessage(MSG_ServerText260, 0, 12)), 1);
    // A type without a common handler is left unconsumed, so the scene's own handling can still
    // see it.
    EXPECT_EQ(Deliver(rScene, MakeMessage(900, 0, 12)), 0);
}

// (w17-sicbo) A gacha result of another size than 80 is swallowed by the scene base in every scene.
class GachaResultSize : public CommonMessages, public ::testing::WithParamInterface<int32_t> {};

TEST_P(GachaResultSize, OnlyEightyBytesGoOnToTheScene) {
    PlainScene& rScene = EnterScene(GetParam());
    // Sizes on both sides of 80 are tried, so a check for "at least 80" would fail at 81 and 340.
    for (size_t uSize : {size_t(12), size_t(79), size_t(81), size_t(340)}) {
        EXPECT_EQ(Deliver(rScene, MakeMessage(MSG_GachaResult, 5, uSize)), 1) << uSize;
    }
    EXPECT_EQ(Deliver(rScene, MakeMessage(MSG_GachaResult, 5, kGachaResultSize)), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, GachaResultSize,
                         ::testing::Values(kSceneKindField, kSceneKindSelectChar, kSceneKindSelectServer));

TEST_F(CommonMessages, TheSessionFlagOpensTheConfirmBox) {
    PlainScene& rScene = EnterScene();
    EXPECT_EQ(Deliver(rScene, MakeMessage(MSG_SessionFlag404, 0, 12)), 1);
    EXPECT_EQ(m_pManager->m_nSessionFlag, 1);
    EXPECT_EQ(rScene.m_pConfirmBox->IsVisible(), 1);
}

TEST_F(CommonMessages, PingRepliesAndTitleDataAreTaken) {
    PlainScene& rScene = EnterScene();
    // Pretends a ping was sent 40 ticks ago. The reply must carry this same stamp at offset 12 and
    // the letters PING at offset 16.
    g_PingState.m_uPendingStamp = plat::timeGetTime() - 40;
    std::vector<uint8_t> vPing = MakeMessage(MSG_Ping, 0, 20);
    SetMsgU32(vPing.data(), 12, g_PingState.m_uPendingStamp);
    std::memcpy(vPing.data() + 16, "PING", 4);
    EXPECT_EQ(Deliver(rScene, vPing), 1);
    // At least 40, not exactly 40, because the clock may move on between setting the stamp and
    // handling the reply.
    EXPECT_GE(g_PingState.m_nMeasured, 40);
    EXPECT_EQ(g_PingState.m_uPendingStamp, 0u);
    EXPECT_EQ(Deliver(rScene, MakeMessage(MSG_Ping, 0, 24)), 0) << "not a reply: it goes on";
    // The ping state is global and would otherwise reach into later tests; the title data below is
    // put back for the same reason.
    ResetPingState();
    // 240 bytes are 16 bytes of head and four records of 56. The byte set below is byte 50 of the
    // last record: 16 + 3 * 56 + 50 = 234.
    std::vector<uint8_t> vPlates = MakeMessage(MSG_TitlePlates, 0, 240);
    vPlates[12] = 0x03;
    vPlates[16 + 3 * 56 + 50] = 0x5A;
    EXPECT_EQ(Deliver(rScene, vPlates), 1);
    EXPECT_EQ(uint32_t(g_CharacterSelectTitles.flags), 3u);
    EXPECT_EQ(g_CharacterSelectTitles.entries[3].colourKind, 0x5A);
    g_CharacterSelectTitles = CharacterSelectTitles{};
    // A table of one record, title 9 with plate style 1.
    std::vector<uint8_t> vTable = MakeMessage(MSG_TitleTable, 0, 2832);
    vTable[12] = 1;
    vTable[16] = 9;
    vTable[18] = 1;
    std::vector<uint8_t> vShort = vTable;
    // The content is complete and only the size field is one byte too small. The short message
    // goes first, because after the good one the entry would be loaded and the check would prove
    // nothing.
    SetMsgU16(vShort.data(), 0, 2831);
    EXPECT_EQ(Deliver(rScene, vShort), 1);
    EXPECT_EQ(g_aTitleTable[9].loaded, 0) << "a short title table is not kept";
    EXPECT_EQ(Deliver(rScene, vTable), 1);
    EXPECT_EQ(g_aTitleTable[9].loaded, 1);
    ResetTitleEntry(g_aTitleTable[9]);
}

TEST_F(CommonMessages, ANumberedTextShowsItsEntryOrItsNumber) {
    PlainScene& rScene = EnterScene();
    // The number -535 leads to entry -535 + 1000 = 465.
    SetText(465, "long notice");
    EXPECT_EQ(Deliver(rScene, TextIdMessage(-535)), 1);
    EXPECT_EQ(NoticeText(rScene), "long notice");
    EXPECT_EQ(rScene.m_pMessagePanel->m_dwDuration, 600000u);
    // An empty entry counts as no text, and the number itself is shown. For 4000 the index would
    // be 5000, outside the table, with the same result.
    SetText(465, "");
    Deliver(rScene, TextIdMessage(-535));
    EXPECT_EQ(NoticeText(rScene), "-535");
    Deliver(rScene, TextIdMessage(4000));
    EXPECT_EQ(NoticeText(rScene), "4000") << "outside the table";
    EXPECT_EQ(rScene.m_pMessagePanel->m_dwDuration, 4000u);
    // Puts a known text on the panel first, so that a silent message which still showed something
    // would be noticed.
    rScene.m_pMessagePanel->ShowMessage("before", 1);
    Deliver(rScene, TextIdMessage(5, 1));
    EXPECT_EQ(NoticeText(rScene), "before") << "silent";
}

struct FormatCase {
    const char* szName;
    const char* szTemplate;
    // The words to fill in, separated by a comma or a blank.
    const char* szArgument;
    const char* szShown;
};

class FormatNotices : public CommonMessages, public testing::WithParamInterface<FormatCase> {};

TEST_P(FormatNotices, TheWordsReplaceTheConversionsInOrder) {
    PlainScene& rScene = EnterScene();
    // The test sends number 10, hence entry 10 + 1000.
    SetText(1010, GetParam().szTemplate);
    Deliver(rScene, FormatMessage(10, GetParam().szArgument));
    EXPECT_EQ(NoticeText(rScene), GetParam().szShown);
}

// A conversion only marks the place of the next word; its flags, width and letter do not format
// anything. "[%-08.3ls] [%+5d]" with "a b" gives "[a] [b]", and "%n%p" just takes two words. Six
// words are used at most, so a seventh conversion becomes empty. A lone percent sign at the end
// stays, while a conversion that is cut off, as in "a%-5", disappears.
INSTANTIATE_TEST_SUITE_P(
    Templates, FormatNotices,
    testing::Values(FormatCase{"StringAndInteger", "%s got %d gold", "Bob,250", "Bob got 250 gold"},
                    FormatCase{"DoubledPercent", "%d%% done", "40", "40% done"},
                    FormatCase{"FlagsAndWidths", "[%-08.3ls] [%+5d]", "a b", "[a] [b]"},
                    FormatCase{"SeventhConversionEmpty", "%s%s%s%s%s%s%s!", "1 2 3 4 5 6 7", "123456!"},
                    FormatCase{"TrailingPercent", "100%", "", "100%"},
                    FormatCase{"EndsInsideAConversion", "a%-5", "x", "a"},
                    FormatCase{"NoConversionLeftForTheNumber", "plain", "x", "plain"},
                    FormatCase{"PointerConversionIsOnlyAWord", "%n%p", "x y", "xy"}),
    [](const auto& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(CommonMessages, AFormatArgumentIsReadOnlyWithinTheMessage) {
    PlainScene& rScene = EnterScene();
    SetText(1011, "<%s>");
    // A 24-byte message: the 4 argument bytes it holds, not the rest of the buffer.
    Deliver(rScene, FormatMessage(11, "abcdefgh", 24));
    EXPECT_EQ(NoticeText(rScene), "<abcd>");
    SetText(1011, "");
    Deliver(rScene, FormatMessage(11, "x"));
    EXPECT_EQ(NoticeText(rScene), "11") << "an empty result shows the number";
    // 124 argument bytes without a terminator.
    SetText(1011, "%s");
    // Fills the argument field to its last byte, so reading has to stop at the end of the message
    // and not wait for a zero byte.
    Deliver(rScene, FormatMessage(11, std::string(124, 'w')));
    EXPECT_EQ(NoticeText(rScene).size(), 124u);
}

TEST_F(CommonMessages, ServerTextsByTheirFirstCharacters) {
    PlainScene& rScene = EnterScene(kSceneKindSelectServer);
    SListBox* pChat = AddChatList(rScene);
    // The caret is removed from the notice but stays in the chat row, and the notice lasts 7000
    // instead of the usual 4000.
    Deliver(rScene, TextMessage(MSG_ServerText, "^Maintenance soon"));
    EXPECT_EQ(NoticeText(rScene), "Maintenance soon");
    EXPECT_EQ(rScene.m_pMessagePanel->m_dwDuration, 7000u);
    Deliver(rScene, TextMessage(MSG_ServerText, "plain words"));
    EXPECT_EQ(rScene.m_pMessagePanel->m_dwDuration, 4000u);
    // For the next text the current server's number is appended to the notice, while the chat row
    // keeps the text as received.
    m_pManager->m_nCurrentServer = 3;
    Deliver(rScene, TextMessage(MSG_ServerText, "2001 event"));
    EXPECT_EQ(NoticeText(rScene), "2001 event 3");
    EXPECT_EQ(Rows(pChat), (std::vector<std::string>{"^Maintenance soon", "plain words", "2001 event"}));
}

// In this scene a caret text goes to the notice box, not the message panel. As elsewhere, only the
// shown text loses the caret and the chat row keeps it.
TEST_F(CommonMessages, InCharacterSelectACaretTextOpensTheNoticeBox) {
    PlainScene& rScene = EnterScene(kSceneKindSelectChar);
    SListBox* pChat = AddChatList(rScene);
    Deliver(rScene, TextMessage(MSG_ServerText, "^Read this"));
    EXPECT_EQ(rScene.m_pNoticeBox->IsVisible(), 1);
    EXPECT_STREQ(rScene.m_pNoticeBox->m_pFirstLine->GetText(), "Read this");
    EXPECT_EQ(Rows(pChat), (std::vector<std::string>{"^Read this"}));
}

TEST_F(CommonMessages, TheServerDateAndTimeGoToTheFieldSceneOnly) {
    KXFieldScene& rField = EnterScene<KXFieldScene>();
    SListBox* pChat = AddChatList(rField);
    // After "!#" come two digits for the year and three for the day. "2412" gives year 24 and day
    // 1 * 100 + 2 * 10 + 0 = 120.
    Deliver(rField, TextMessage(MSG_ServerText, "!#2412"));
    EXPECT_EQ(rField.m_nServerYear, 24);
    EXPECT_EQ(rField.m_nServerDayOfYear, 120) << "the missing seventh character counts as 0";
    // The time of day is the clock the item tooltip's countdowns read.
    const FieldItemState& rClock = g_FieldItemState;
    Deliver(rField, TextMessage(MSG_ServerText, "!!123456"));
    EXPECT_EQ(rClock.m_nServerClockHour, 12);
    EXPECT_EQ(rClock.m_nServerClockMinute, 34);
    EXPECT_EQ(rClock.m_nServerClockSecond, 56);
    EXPECT_EQ(rClock.m_nServerClockTime, g_nGameTime);
    // Anything that is not a digit counts as 0, and so does a missing character: "1x" is hour 10,
    // "3" and nothing is minute 30, and the seconds are 0.
    Deliver(rField, TextMessage(MSG_ServerText, "!!1x3"));
    EXPECT_EQ(rClock.m_nServerClockHour, 10);
    EXPECT_EQ(rClock.m_nServerClockMinute, 30);
    EXPECT_EQ(rClock.m_nServerClockSecond, 0);
    EXPECT_TRUE(Rows(pChat).empty()) << "no chat rows for the clock";
    EXPECT_EQ(rField.m_pMessagePanel->IsVisible(), 0);

    // Outside the field scene the time text is handled like any other and makes a row, but the
    // date text makes none, so the row count stays at 1 after both.
    PlainScene& rSelect = EnterScene(kSceneKindSelectChar);
    SListBox* pSelectChat = AddChatList(rSelect);
    Deliver(rSelect, TextMessage(MSG_ServerText, "!!123456"));
    EXPECT_EQ(Rows(pSelectChat), (std::vector<std::string>{"!!123456"}));
    EXPECT_EQ(rClock.m_nServerClockHour, 10) << "another scene's notice leaves the clock";
    Deliver(rSelect, TextMessage(MSG_ServerText, "!#2412"));
    EXPECT_EQ(Rows(pSelectChat).size(), 1u) << "the date never makes a row";
    g_FieldItemState = FieldItemState{};
}

TEST_F(CommonMessages, LongTextsAreCutIntoTwoRowsAtACharacterBoundary) {
    PlainScene& rScene = EnterScene(kSceneKindSelectServer);
    SListBox* pChat = AddChatList(rScene);
    const std::string strAscii = std::string(50, 'a') + "tail";
    // 54 bytes: a row takes up to 50, and the remaining 4 go into the second row.
    Deliver(rScene, TextMessage(MSG_ServerText, strAscii));
    EXPECT_EQ(Rows(pChat), (std::vector<std::string>{std::string(50, 'a'), "tail"}));
    pChat->ClearItems();
    // Byte 49 starts a double-byte character: the first row keeps 49 bytes.
    const std::string strWide = std::string(49, 'b') + "\xD6\xD0" + "end";
    Deliver(rScene, TextMessage(MSG_ServerText, strWide));
    EXPECT_EQ(Rows(pChat), (std::vector<std::string>{std::string(49, 'b'), "\xD6\xD0"
                                                                           "end"}));
}

struct ChatModeCase {
    const char* szReceived;
    const char* szRow;
    // A pointer to the mode member lets one test body serve all four chat modes.
    int32_t KXFieldScene::*pMode;
    int32_t bOn;
};

class ChatModes : public CommonMessages, public testing::WithParamInterface<ChatModeCase> {};

TEST_P(ChatModes, ConfirmationsBecomeTheirTextsAndSetTheMode) {
    // The row is put together from two entries, the mode's name and the state. "Whisper : Off"
    // becomes entry 448 followed by entry 447, "Whisper off".
    SetText(446, " on");
    SetText(447, " off");
    SetText(448, "Whisper");
    SetText(449, "Citizen chat");
    SetText(450, "Guild chat");
    SetText(451, "Kingdom chat");
    KXFieldScene& rField = EnterScene<KXFieldScene>();
    SListBox* pChat = AddChatList(rField);
    // Starts the mode at the opposite value, so a handler that leaves it alone cannot pass.
    rField.*(GetParam().pMode) = 1 - GetParam().bOn;
    std::vector<uint8_t> v = TextMessage(MSG_ServerText, GetParam().szReceived);
    // The row is built from other texts than the received one, so the copy shows whether that was
    // done in the message buffer itself.
    const std::vector<uint8_t> vCopy = v;
    Deliver(rField, v);
    EXPECT_EQ(Rows(pChat), (std::vector<std::string>{GetParam().szRow}));
    EXPECT_EQ(rField.*(GetParam().pMode), GetParam().bOn);
    EXPECT_EQ(v, vCopy) << "the received message is never written";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ChatModes,
    testing::Values(ChatModeCase{"Whisper : Off", "Whisper off", &KXFieldScene::m_bWhisperMode, 0},
                    ChatModeCase{"Whisper : On", "Whisper on", &KXFieldScene::m_bWhisperMode, 1},
                    ChatModeCase{"Citizen Chatting : Off", "Citizen chat off", &KXFieldScene::m_bCitizenChatMode, 0},
                    ChatModeCase{"Citizen Chatting : On", "Citizen chat on", &KXFieldScene::m_bCitizenChatMode, 1},
                    ChatModeCase{"Guild Chatting : Off", "Guild chat off", &KXFieldScene::m_bGuildChatMode, 0},
                    ChatModeCase{"Guild Chatting : On", "Guild chat on", &KXFieldScene::m_bGuildChatMode, 1},
                    ChatModeCase{"Kingdom Chatting : On", "Kingdom chat on", &KXFieldScene::m_bKingdomChatMode, 1},
                    ChatModeCase{"Kingdom Chatting : Off", "Kingdom chat off", &KXFieldScene::m_bKingdomChatMode, 0}));

TEST_F(CommonMessages, AChatModeConfirmationIsCutToItsFieldAtACharacterBoundary) {
    // 45 bytes of name and 6 bytes of state make 51, one more than the 50 that fit. Cutting at 50
    // would leave half a character, so the row ends after 45 + 4 = 49 bytes.
    SetText(448, std::string(45, 'w').c_str());
    SetText(446, "\xD6\xD0\xD6\xD0\xD6\xD0");
    KXFieldScene& rField = EnterScene<KXFieldScene>();
    SListBox* pChat = AddChatList(rField);
    Deliver(rField, TextMessage(MSG_ServerText, "Whisper : On"));
    ASSERT_EQ(pChat->GetItemCount(), 1);
    EXPECT_EQ(std::string(pChat->GetItem(0)->GetText()), std::string(45, 'w') + "\xD6\xD0\xD6\xD0")
        << "50 bytes would split the third character";
}

TEST_F(CommonMessages, CelebrationsLightFireworksOnTheirTile) {
    KXFieldScene& rField = EnterScene<KXFieldScene>();
    KXHuman own;
    own.m_nValue = 5;
    // Tiles are 128 units wide, so both coordinates lie a few units inside tile 31.
    own.m_afPosition[0] = 31 * 128 + 5;
    own.m_afPosition[2] = 31 * 128 + 9;
    rField.m_pMyHuman = &own;
    Deliver(rField, TextMessage(MSG_ServerText, "!!!! Happy day"));
    int nFireworks = 0;
    // The fireworks are direct children of the field scene, so walking its child list once finds
    // them all.
    for (TreeNode* p = rField.GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        nFireworks += dynamic_cast<KXEffectFireWork*>(p) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(nFireworks, 25);
    EXPECT_EQ(rField.m_pMessagePanel->IsVisible(), 0) << "on the tile and outside a safe zone: no notice";
    // The attribute map has one cell per 4 units and 1024 cells per row. With integer division,
    // 3977 / 4 = 994 is the row and 3973 / 4 = 993 the column, giving cell 994 * 1024 + 993 =
    // 1018849.
    const uint32_t uCell = (31 * 128 + 9) / 4 * 1024 + (31 * 128 + 5) / 4;
    g_aAttributeMap[uCell] = kAttributeSafeZone;
    // Same character, same tile: only the safe-zone attribute differs, and now the text appears as
    // a notice.
    Deliver(rField, TextMessage(MSG_ServerText, "!!!! Happy day"));
    EXPECT_EQ(NoticeText(rField), "!!!! Happy day");
    // The attribute map is global, so the cell is cleared for later tests. The own character lives
    // on this function's stack, so the scene's pointer to it must be dropped before the function
    // returns.
    g_aAttributeMap[uCell] = 0;
    rField.m_pMyHuman = nullptr;
}

TEST_F(CommonMessages, TheAreaBossNoticeKillsTheBoss) {
    KXFieldScene& rField = EnterScene<KXFieldScene>();
    SListBox* pChat = AddChatList(rField);
    auto* pBoss = new KXHuman();
    pBoss->m_nValue = 4321;
    pBoss->m_Score.m_nHp = 900;
    rField.m_pObjectGroup->AddChild(pBoss);
    // The notice names no character; the boss is the one in the object group whose m_nValue equals
    // this id. The id is 0 again once the boss is dead.
    rField.m_nAreaBossId = 4321;
    Deliver(rField, TextMessage(MSG_ServerText, "!!!#Ethe boss fell"));
    EXPECT_EQ(pBoss->m_Score.m_nHp, 0);
    EXPECT_EQ(pBoss->m_bDead, 1);
    // A character without a body model starts no motion; its death shows in the dead flag.
    EXPECT_EQ(rField.m_nAreaBossId, 0);
    // The first five characters became underscores, which a text shows as blanks.
    EXPECT_EQ(Rows(pChat), (std::vector<std::string>{"     the boss fell"}));
}

// In these tests a lost connection is delivered as OnPacketEvent with type 0 and no data.
class LostConnection : public CommonMessages {
protected:
    // The scene only borrows pOwn, which the tests keep on their stack. Each caller sets
    // m_pMyHuman back to null before that object goes out of scope.
    KXFieldScene& EnterField(KXHuman* pOwn) {
        KXFieldScene& rField = EnterScene<KXFieldScene>();
        rField.m_pMyHuman = pOwn;
        return rField;
    }
};

TEST_F(LostConnection, WithoutAnOwnCharacterTheServerSelectSceneShowsText13AndStays) {
    SetText(13, "connection lost");
    PlainScene& rScene = EnterScene(kSceneKindSelectServer);
    // Any nonzero value will do: it shows that a lost connection cancels a pending timed command.
    rScene.m_nTimedCommandTime = 55;
    EXPECT_EQ(rScene.OnPacketEvent(0, nullptr), 1);
    EXPECT_EQ(NoticeText(rScene), "connection lost");
    EXPECT_EQ(rScene.m_pMessagePanel->m_dwDuration, 4000u);
    EXPECT_EQ(g_pCurrentScene, &rScene);
    EXPECT_EQ(rScene.m_nTimedCommandTime, 0u);
    rScene.m_pMessagePanel->ShowMessage("already up", 0);
    rScene.OnPacketEvent(0, nullptr);
    EXPECT_EQ(NoticeText(rScene), "already up") << "a notice already showing stays";
}

TEST_F(LostConnection, TheThirdQuickDropSwitchesAutomaticReconnectionOff) {
    SetText(1901, "reconnection off");
    KXHuman own;
    own.m_nValue = 7;
    own.m_afPosition[0] = 1000.7f;
    own.m_afPosition[2] = 2000.2f;
    g_bAutoReconnect = 1;
    // A drop 1000 after entering the field counts as quick; the next test uses 120000, which does
    // not.
    g_nFieldEnterTime = g_nGameTime - 1000;
    // The drop count is a global and outlives the scenes and managers of each round. It goes 1, 2,
    // and the third drop sets it back to 0 while switching reconnection off.
    for (int nDrop = 1; nDrop <= 3; ++nDrop) {
        m_pManager->m_anServerChoice[0] = 2;
        m_pManager->m_anServerChoice[1] = 3;
        KXFieldScene& rField = EnterField(&own);
        rField.OnPacketEvent(0, nullptr);
        rField.m_pMyHuman = nullptr;
        EXPECT_EQ(m_pManager->GetCurrentSceneCode(), kSceneCodeSelectServer) << nDrop;
        if (nDrop < 3) {
            EXPECT_EQ(g_bAutoReconnect, 1) << nDrop;
            EXPECT_EQ(g_nQuickDropCount, nDrop);
            EXPECT_EQ(g_nReconnectServer, 2) << "the field scene kept its reconnect state";
        } else {
            EXPECT_EQ(g_bAutoReconnect, 0);
            EXPECT_EQ(g_nQuickDropCount, 0);
            EXPECT_EQ(g_nReconnectStartTime, 0u);
            // Reads the panel of the field scene that has just been switched away from, so this
            // has to come before LeaveScene.
            EXPECT_EQ(NoticeText(rField), "reconnection off");
            EXPECT_EQ(rField.m_pMessagePanel->m_dwDuration, 8000u);
        }
        // The kept position drops the fraction: 1000.7 becomes 1000 and 2000.2 becomes 2000.
        EXPECT_EQ(g_sLastPosX, 1000);
        EXPECT_EQ(g_sLastPosY, 2000);
        // The scene switch made a new server-select scene current; put ours back for the next round.
        LeaveScene();
        // Destroys the old manager before the new one is built. Assigning directly would construct
        // the second while the first still exists.
        m_pManager.reset();
        m_pManager = std::make_unique<ObjectManager>();
    }
}

TEST_F(LostConnection, ADropLongAfterTheFieldStartResetsTheCount) {
    KXHuman own;
    own.m_nValue = 7;
    g_bAutoReconnect = 1;
    // Two quick drops are already counted, so one more would switch reconnection off. The long
    // time in the field must clear the count instead.
    g_nQuickDropCount = 2;
    g_nFieldEnterTime = g_nGameTime - 120000;
    KXFieldScene& rField = EnterField(&own);
    rField.OnPacketEvent(0, nullptr);
    rField.m_pMyHuman = nullptr;
    EXPECT_EQ(g_nQuickDropCount, 0);
    EXPECT_EQ(g_bAutoReconnect, 1);
    EXPECT_EQ(g_nReconnectStartTime, g_nGameTime) << "the first lost connection starts the reconnection";
}

TEST_F(LostConnection, CharacterSelectGoesBackToServerSelectOnlyWithAutomaticReconnection) {
    PlainScene& rScene = EnterScene(kSceneKindSelectChar);
    rScene.OnPacketEvent(0, nullptr);
    // Code -1 shows that the manager was not asked for any scene change. The same scene then
    // receives the same event with the flag set, so the flag alone makes the difference.
    EXPECT_EQ(m_pManager->GetCurrentSceneCode(), -1) << "stays without automatic reconnection";
    g_bAutoReconnect = 1;
    rScene.OnPacketEvent(0, nullptr);
    EXPECT_EQ(m_pManager->GetCurrentSceneCode(), kSceneCodeSelectServer);
    LeaveScene();
}

TEST_F(LostConnection, TheKeptPositionShowsInTheReconnectPanel) {
    KXHuman own;
    own.m_nValue = 7;
    own.m_afPosition[0] = 300.0f;
    own.m_afPosition[2] = 400.0f;
    // A kept coordinate of 0 counts as not kept, each axis for itself. X shows the kept 12, while
    // Y falls back to the present 400. The panel text is made before the present position
    // overwrites the kept one, or X would show 300.
    g_sLastPosX = 12;
    g_sLastPosY = 0;
    KXFieldScene& rField = EnterField(&own);
    rField.OnPacketEvent(0, nullptr);
    rField.m_pMyHuman = nullptr;
    EXPECT_STREQ(rField.m_pReconnectPanel->m_pPositionText->GetText(), "X: 12 - Y:400");
    EXPECT_EQ(g_sLastPosX, 300) << "then the present position is kept";
    LeaveScene();
}

} // namespace
