// The slash lines: the word cut to 14 bytes on a character boundary, the whisper history, the word table
// with its guild refusals and walking refusals, "tab", the deferred relocate and kingdom commands, the
// echo with its 55-byte split; the channel menu and the chat-word buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field/field_start.h"
#include "field_chat_line_fixture.h"

namespace chatlinetest {
namespace {

// A whisper is the slash, a word up to the first blank, and the rest. The one typed line is
// followed into every place it must reach: the message, the chat list, the remembered target, the
// history and the chat clock.
TEST_F(ChatLineTest, AWhisperGoesAs820WithTheTargetAndTheRestAndKeepsTheInput) {
    EXPECT_EQ(Enter("/Bob are you there"), 0);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    const std::vector<uint8_t>& v = vSent[0];
    // This is an ASSERT because the reads below go as far as byte 285, which a shorter vector
    // would not hold.
    ASSERT_EQ(v.size(), size_t(kChatCommandSize));
    EXPECT_EQ(GetMsgType(v.data()), kMsgChatCommand);
    EXPECT_EQ(GetMsgId(v.data()), enteringtest::kOwnClientId);
    EXPECT_EQ(Field(v, kChatCommandWord, 16), "Bob");
    EXPECT_EQ(Field(v, kChatCommandRest, 260), "are you there");
    // The two bytes at 284 are no part of the typed text here and have to go out as zero.
    EXPECT_EQ(GetMsgU16(v.data(), 284), 0);
    const auto vRows = Rows(m_pChat);
    ASSERT_EQ(vRows.size(), 1u);
    // The row is written by the client itself while sending: own name in brackets, then the typed
    // word, then the rest. No message has come in at this point.
    EXPECT_EQ(vRows[0].strText, "[Hero] : Bob> are you there");
    EXPECT_EQ(vRows[0].dwColour, kSlashColour);
    EXPECT_EQ(vRows[0].fWidth, 300.0f);
    EXPECT_EQ(Input(), "/Bob are you there");
    EXPECT_STREQ(m_pField->m_szWhisperTarget, "Bob");
    // A first whisper fills all five places of the history, not just the newest one. A history
    // walk therefore finds a usable name in every place from the start.
    for (const auto& szEntry : m_pField->m_szWhisperHistory) {
        EXPECT_STREQ(szEntry, "Bob");
    }
    EXPECT_EQ(m_pField->m_nLastChatTime, kStart);
    // The own character's bubble stays empty: a whisper is shown in the chat list and not over the
    // speaker's head.
    EXPECT_EQ(m_pOwn->m_pChatBubble.Get()->GetText(), std::string(""));
}

// The word at +12: a word of 16 bytes or more keeps 14, or 13 when byte 13 begins a double-byte character.
struct WordCutCase {
    const char* szName;
    std::string strWord;
    // The cut word expected in the message, in the whisper target and in the newest history entry
    // alike.
    std::string strSent;
};

// Adds the case parameter to the chat line fixture, so every length runs against a freshly set up
// scene.
class WordCutTest : public ChatLineTest, public ::testing::WithParamInterface<WordCutCase> {};

// One typed line is checked in three stores. They have to agree: a target cut differently from the
// sent word would address the next whisper to another name.
TEST_P(WordCutTest, CutsTheWordForTheCommandFieldAndTheTarget) {
    const WordCutCase& c = GetParam();
    Enter(("/" + c.strWord + " hi").c_str());
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(Field(vSent[0], kChatCommandWord, 16), c.strSent);
    EXPECT_EQ(Field(vSent[0], kChatCommandRest, 260), "hi");
    EXPECT_EQ(std::string(m_pField->m_szWhisperTarget), c.strSent);
    EXPECT_EQ(std::string(m_pField->m_szWhisperHistory[0]), c.strSent);
}

// Fifteen bytes and a terminator just fill the 16-byte field, so they stay whole, while sixteen
// drop straight to 14, not 15. With 13 k's before it, byte 13 is the lead byte B0; keeping 14
// would leave half a character, so 13 remain. With 12 k's, B0 is byte 12 and A1 is byte 13, so 14
// bytes end on a whole character.
INSTANTIATE_TEST_SUITE_P(
    Lengths, WordCutTest,
    ::testing::Values(WordCutCase{"fifteen_kept", std::string(15, 'w'), std::string(15, 'w')},
                      WordCutCase{"sixteen_to_14", std::string(16, 'w'), std::string(14, 'w')},
                      WordCutCase{"seventeen_to_14", "Abcdefghijklmnopq", "Abcdefghijklmn"},
                      WordCutCase{"lead_byte_at_13", std::string(13, 'k') + "\xB0\xA1\xB0\xA1", std::string(13, 'k')},
                      WordCutCase{"trail_byte_at_13", std::string(12, 'k') + "\xB0\xA1\xB0\xA1\xB0\xA1",
                                  std::string(12, 'k') + "\xB0\xA1"}),
    [](const auto& info) { return std::string(info.param.szName); });

// The first Ann fills all five places. The second Ann equals the newest entry and moves nothing.
// Cid and Dee each push the list down by one, which leaves Dee, Cid, Ann, Ann, Ann.
TEST_F(ChatLineTest, TheWhisperHistoryMovesDownOnlyForADifferentTarget) {
    const char* const kLines[] = {"/Ann a", "/Ann b", "/Cid c", "/Dee d"};
    for (int i = 0; i < 4; ++i) {
        SetClock(kStart + uint32_t(i) * 5000);
        Enter(kLines[i]);
    }
    const char* const kExpected[] = {"Dee", "Cid", "Ann", "Ann", "Ann"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(m_pField->m_szWhisperHistory[i], kExpected[i]) << i;
    }
    // The first Down gives the newest name, entry 0, and the next one entry 1. The blank after the
    // name lets the player type the text at once.
    Event(kChatInputId, kInputDown);
    EXPECT_EQ(Input(), "/Dee ");
    Event(kChatInputId, kInputDown);
    EXPECT_EQ(Input(), "/Cid ");
}

// For the reply words the echo shows the name being answered in its own bracket, without the colon
// of an ordinary whisper. The message still carries the word as typed, as the second line shows
// with "re".
TEST_F(ChatLineTest, AReplyWordShowsTheReplyName) {
    Enter("/r thanks");
    EXPECT_EQ(Texts(m_pChat), std::vector<std::string>{"[Hero] [Reply]> thanks"});
    SetClock(kStart + 5000);
    Enter("/re again");
    EXPECT_EQ(Texts(m_pChat).back(), "[Hero] [Reply]> again");
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 2u);
    EXPECT_EQ(Field(vSent[1], kChatCommandWord, 16), "re");
}

// The slash echo's split: line and name over 55 bytes cut the rest after 55 (54 before a lead byte).
struct SlashSplitCase {
    const char* szName;
    std::string strRest;
    // The rows expected in the chat list, in order: one entry when nothing is left after the cut,
    // two otherwise.
    std::vector<std::string> vRows;
    // Tells which path was taken: 300 for a line within the limit, 280 once the limit is passed,
    // even if only one row results.
    float fWidth;
};

class SlashSplitTest : public ChatLineTest, public ::testing::WithParamInterface<SlashSplitCase> {};

// The row count is asserted first because the loop indexes the expected rows with the actual
// count.
TEST_P(SlashSplitTest, CutsTheRestWithoutSplittingACharacter) {
    const SlashSplitCase& c = GetParam();
    Enter(("/Bob " + c.strRest).c_str());
    const auto vRows = Rows(m_pChat);
    ASSERT_EQ(vRows.size(), c.vRows.size());
    for (size_t i = 0; i < vRows.size(); ++i) {
        EXPECT_EQ(vRows[i].strText, c.vRows[i]) << i;
        EXPECT_EQ(vRows[i].fWidth, c.fWidth);
    }
}

// "[Hero] : Bob> " is 14 bytes and the name 4: a rest of 37 bytes fits, 38 does not.
const std::string k37(37, 'r');
// Fills bytes 0 to 53, so whatever follows starts at byte 54, the last byte a cut at 55 would
// keep. The 53-byte string below moves a double-byte character one place forward.
const std::string k54(54, 's');
const std::string k53(53, 't');
// At the limit, 14 + 37 + 4 is 55 and passes. One more byte makes 56 and takes the narrow path,
// but a rest of 38 bytes is shorter than the cut, so no second row follows. For 54 s's and "xyz"
// the cut at 55 keeps the x and leaves "yz". A lead byte at 54 moves the cut back to 54; a trail
// byte at 54 completes its character and stays.
INSTANTIATE_TEST_SUITE_P(
    Lengths, SlashSplitTest,
    ::testing::Values(
        SlashSplitCase{"fits", "short", {"[Hero] : Bob> short"}, 300.0f},
        SlashSplitCase{"at_the_limit", k37, {"[Hero] : Bob> " + k37}, 300.0f},
        SlashSplitCase{"over_no_rest", k37 + "r", {"[Hero] : Bob> " + k37 + "r"}, 280.0f},
        SlashSplitCase{"ascii_cut_at_55", k54 + "xyz", {"[Hero] : Bob> " + k54 + "x", "yz"}, 280.0f},
        SlashSplitCase{"lead_byte_at_54", k54 + "\xB0\xA1" + "q", {"[Hero] : Bob> " + k54, "\xB0\xA1q"}, 280.0f},
        SlashSplitCase{"trail_byte_at_54", k53 + "\xB0\xA1" + "q", {"[Hero] : Bob> " + k53 + "\xB0\xA1", "q"}, 280.0f}),
    [](const auto& info) { return std::string(info.param.szName); });

// The word table: the word sent instead, or a refusal (result 1, nothing sent, a notice or none).
struct WordCase {
    const char* szName;
    const char* szLine;
    // Rank of the own character before the line is entered; the creation and handover words depend
    // on it. Rank 0 stands for having no guild.
    int16_t nGuildRank;
    const char* szSent; // null: nothing sent
    // An empty string means that no notice may appear; it is compared in the sent and in the
    // refused cases.
    const char* szNotice;
};

class WordTableTest : public ChatLineTest, public ::testing::WithParamInterface<WordCase> {};

// The rank has to be set before Enter, since the decision is made while the line is handled.
TEST_P(WordTableTest, SendsTheTablesWordOrRefuses) {
    const WordCase& c = GetParam();
    m_pOwn->m_nGuildRank = c.nGuildRank;
    const int32_t nResult = Enter(c.szLine);
    const auto vSent = Sent();
    // A refusal leaves no trace except its notice: nothing is sent or echoed, and the whole line
    // stays in the input, where the player can correct it.
    if (c.szSent == nullptr) {
        EXPECT_EQ(nResult, 1);
        EXPECT_TRUE(vSent.empty());
        EXPECT_TRUE(Texts(m_pChat).empty());
        EXPECT_EQ(Input(), c.szLine);
    } else {
        EXPECT_EQ(nResult, 0);
        ASSERT_EQ(vSent.size(), 1u);
        EXPECT_EQ(Field(vSent[0], kChatCommandWord, 16), c.szSent);
    }
    EXPECT_EQ(Notice(), c.szNotice);
}

// Only a whole word is replaced: "/speak" goes out as "spk", but "/speaker" goes out as typed.
// Creation is refused inside a guild and for a name with a blank or an underscore. Handover passes
// for ranks 3, 8 and 9 and is refused for 2 and 0. The srv507 word is refused without a notice.
INSTANTIATE_TEST_SUITE_P(
    Words, WordTableTest,
    ::testing::Values(WordCase{"speaker", "/speak hello all", 0, "spk", ""},
                      WordCase{"get_out", "/gout Rat", 5, "getout", ""}, WordCase{"war", "/gwar Foes", 5, "war", ""},
                      WordCase{"item_lock", "/lock", 0, "item_lock", ""},
                      WordCase{"item_unlock", "/unlock", 0, "item_unlock", ""},
                      WordCase{"srv507_does_nothing", "/srv507 x", 0, nullptr, ""},
                      WordCase{"create_without_guild", "/gnew Knights", 0, "create", ""},
                      WordCase{"create_in_a_guild", "/gnew Knights", 1, nullptr, "No guild for you"},
                      WordCase{"create_with_a_blank", "/gnew Red Knights", 0, nullptr, "No guild for you"},
                      WordCase{"create_with_an_underscore", "/gnew Red_Knights", 0, nullptr, "No guild for you"},
                      WordCase{"handover_rank_9", "/ghand Ann", 9, "handover", ""},
                      WordCase{"handover_rank_3", "/ghand Ann", 3, "handover", ""},
                      WordCase{"handover_rank_8", "/ghand Ann", 8, "handover", ""},
                      WordCase{"handover_rank_2", "/ghand Ann", 2, nullptr, "Not yours"},
                      WordCase{"handover_rank_0", "/ghand Ann", 0, nullptr, "Not yours"},
                      WordCase{"numbered_words_whole", "/speaker hi", 0, "speaker", ""}),
    [](const auto& info) { return std::string(info.param.szName); });

// The replacement touches only the word in the message. Target and echo keep "speak", so repeating
// the target types the player's own word again and not "spk".
TEST_F(ChatLineTest, TheSpeakerWordKeepsItsOwnTextAsTheTarget) {
    Enter("/speak hello");
    EXPECT_STREQ(m_pField->m_szWhisperTarget, "speak");
    EXPECT_EQ(Texts(m_pChat), std::vector<std::string>{"[Hero] : speak> hello"});
}

// Walking (step progress above 0 and below 0.9) refuses the summon, kingdom and tab words.
struct WalkCase {
    const char* szName;
    const char* szLine;
    float fProgress;
    // At most one of the two flags is set in a case. With both false the line is refused and Enter
    // gives 1.
    bool bSentNow;
    bool bDeferred;
};

class WalkingTest : public ChatLineTest, public ::testing::WithParamInterface<WalkCase> {};

// Three outcomes are told apart: sent at once, kept in the scene for later, or refused. The first
// two give result 0.
TEST_P(WalkingTest, RefusesWhileBetweenTwoRoutePoints) {
    const WalkCase& c = GetParam();
    m_pOwn->m_fStepProgress = c.fProgress;
    const int32_t nResult = Enter(c.szLine);
    const auto vSent = Sent();
    EXPECT_EQ(vSent.size(), c.bSentNow ? 1u : 0u);
    EXPECT_EQ(m_pField->m_bKingdomCommandPending, c.bDeferred ? 1 : 0);
    EXPECT_EQ(nResult, c.bSentNow || c.bDeferred ? 0 : 1);
    if (c.bDeferred) {
        EXPECT_EQ(m_pField->m_nKingdomCommandTime, kStart);
        // The kept bytes are a complete 288-byte message with size, type and client id already
        // filled in, not just the typed text.
        const std::vector<uint8_t> vKept(m_pField->m_KingdomCommandMessage, m_pField->m_KingdomCommandMessage + 288);
        EXPECT_EQ(GetMsgU16(vKept.data(), 0), 288);
        EXPECT_EQ(GetMsgType(vKept.data()), kMsgChatCommand);
        EXPECT_EQ(GetMsgId(vKept.data()), enteringtest::kOwnClientId);
        // The expected word is taken from the typed line: in "/king north" the blank is at 5, so
        // four bytes from position 1 give "king". "Reino" keeps its capital the same way.
        EXPECT_EQ(Field(vKept, kChatCommandWord, 16),
                  std::string(c.szLine).substr(1, std::string(c.szLine).find(' ') - 1));
        EXPECT_EQ(Field(vKept, kChatCommandRest, 260), "north");
    } else {
        // A line that is sent or refused must not start the timer of the deferred command.
        EXPECT_EQ(m_pField->m_nKingdomCommandTime, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, WalkingTest,
                         ::testing::Values(WalkCase{"king_standing", "/king north", 0.0f, false, true},
                                           WalkCase{"king_walking", "/king north", 0.5f, false, false},
                                           WalkCase{"king_at_0_95", "/king north", 0.95f, false, true},
                                           WalkCase{"king_at_0_9", "/king north", 0.9f, false, true},
                                           WalkCase{"reino", "/Reino north", 0.0f, false, true},
                                           WalkCase{"kingdom_walking", "/Kingdom north", 0.3f, false, false},
                                           WalkCase{"summon_standing", "/summonguild north", 0.0f, true, false},
                                           WalkCase{"summon_walking", "/summonguild north", 0.5f, false, false},
                                           WalkCase{"tab_walking", "/tab north", 0.1f, false, false},
                                           WalkCase{"whisper_walking", "/Bob north", 0.5f, true, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The refused line must leave the stored text alone, so the same test first enters the own guild
// name and then another text.
TEST_F(ChatLineTest, TabKeepsItsTextAndTheOwnNameUnlessTheTextIsTheOwnSecondName) {
    // Both buffers are globals that outlive the scene, so text from an earlier test would spoil
    // the check for an empty one.
    std::memset(g_szTabText, 0, sizeof(g_szTabText));
    std::memset(g_szTabOwnerName, 0, sizeof(g_szTabOwnerName));
    std::strcpy(m_pOwn->m_szGuildName, "Knights");
    EXPECT_EQ(Enter("/tab Knights"), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_STREQ(g_szTabText, "");

    SetClock(kStart + 5000);
    EXPECT_EQ(Enter("/tab Traders"), 0);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(Field(vSent[0], kChatCommandWord, 16), "tab");
    EXPECT_EQ(Field(vSent[0], kChatCommandRest, 260), "Traders");
    EXPECT_STREQ(g_szTabText, "Traders");
    EXPECT_STREQ(g_szTabOwnerName, "Hero");
}

// The relocate words are kept for the timed commands; nothing is sent now.
struct RelocateCase {
    const char* szName;
    std::string strLine;
    std::string strTarget;
};

class RelocateTest : public ChatLineTest, public ::testing::WithParamInterface<RelocateCase> {};

// The result is 1 although the command was accepted, so acceptance shows only in the relocate
// state, the stored target and the time.
TEST_P(RelocateTest, KeepsTheTargetAndHidesTheInput) {
    const RelocateCase& c = GetParam();
    // The line is shown first so that finding it hidden afterwards proves the command hid it.
    m_pLine->SetVisible(1);
    EXPECT_EQ(Enter(c.strLine.c_str()), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pField->m_nRelocateState, 2);
    EXPECT_EQ(std::string(m_pField->m_szRelocateTarget), c.strTarget);
    EXPECT_EQ(m_pField->m_nRelocateTime, kStart);
    EXPECT_EQ(Input(), "");
    EXPECT_FALSE(Focused());
    EXPECT_EQ(m_pFrame->IsVisible(), 0);
    EXPECT_EQ(m_pLine->IsVisible(), 0);
    EXPECT_TRUE(Texts(m_pChat).empty());
}

// Five words lead to the same state. The 120-byte target comes through whole, because the cut to
// 14 bytes applies to the word and not to the rest of the line.
INSTANTIATE_TEST_SUITE_P(
    Words, RelocateTest,
    ::testing::Values(RelocateCase{"relo", "/relo Harbour", "Harbour"},
                      RelocateCase{"numbered", "/move Harbour", "Harbour"},
                      RelocateCase{"capital", "/Relocate Harbour", "Harbour"},
                      RelocateCase{"lower", "/relocate Harbour", "Harbour"}, RelocateCase{"no_target", "/relo", ""},
                      RelocateCase{"long_target", "/relo " + std::string(120, 'h'), std::string(120, 'h')}),
    [](const auto& info) { return std::string(info.param.szName); });

// The second line has to empty the stored target, or the deferred command would still carry
// "Harbour".
TEST_F(ChatLineTest, AnEarlierRelocateTargetDoesNotSurviveALineWithout) {
    Enter("/relo Harbour");
    SetClock(kStart + 5000);
    Enter("/relo");
    EXPECT_STREQ(m_pField->m_szRelocateTarget, "");
}

// The channel menu: the button shows or hides the panel; each item sets the prefix and the caption.
struct MenuCase {
    int32_t nItem;
    const char* szPrefix;
    const char* szCaption;
};

class ChannelMenuTest : public ChatLineTest, public ::testing::WithParamInterface<MenuCase> {};

// The target is set beforehand because the whisper item builds its prefix from it. Choosing an
// item also closes the panel and puts the prefix into the input, but sends nothing.
TEST_P(ChannelMenuTest, SetsThePrefixTheCaptionAndTheInput) {
    const MenuCase& c = GetParam();
    std::strcpy(m_pField->m_szWhisperTarget, "Bob");
    m_pMenu->SetVisible(1);
    EXPECT_EQ(Event(c.nItem, 0), 1);
    EXPECT_STREQ(m_pField->m_szChatPrefix, c.szPrefix);
    EXPECT_STREQ(m_pField->m_szChatChannelLabel, c.szCaption);
    EXPECT_STREQ(m_pMenuButton->m_Sprite.m_szText, c.szCaption);
    EXPECT_EQ(m_pMenu->IsVisible(), 0);
    EXPECT_EQ(Input(), c.szPrefix);
    EXPECT_TRUE(Sent().empty());
}

INSTANTIATE_TEST_SUITE_P(Items, ChannelMenuTest,
                         ::testing::Values(MenuCase{90129, "", "Normal"}, MenuCase{90130, "/Bob ", "Whisper"},
                                           MenuCase{90131, "=", "Party"}, MenuCase{90132, "-", "Dash"},
                                           MenuCase{90133, "--", "Dashes"}, MenuCase{90134, "@@", "Ats"},
                                           MenuCase{90135, "@", "At"}, MenuCase{90136, "/speak ", "Speak"}));

// The panel starts hidden, so two presses show it and hide it again.
TEST_F(ChatLineTest, TheMenuButtonFlipsThePanel) {
    EXPECT_EQ(Event(kChannelMenuButtonId, 0), 1);
    EXPECT_EQ(m_pMenu->IsVisible(), 1);
    EXPECT_EQ(Event(kChannelMenuButtonId, 0), 1);
    EXPECT_EQ(m_pMenu->IsVisible(), 0);
}

// The target is filled to its last byte without a terminator, and the speaker word is 100 bytes
// long. Both are limited to 15 bytes, so each prefix is a slash, 15 letters and a blank: 17
// characters.
TEST_F(ChatLineTest, TheWhisperPrefixFitsItsBufferWithTheLongestTarget) {
    std::memset(m_pField->m_szWhisperTarget, 'W', sizeof(m_pField->m_szWhisperTarget));
    SetStringTableEntry(389, std::string(100, 'S').c_str());
    Event(90130, 0);
    EXPECT_EQ(std::string(m_pField->m_szChatPrefix), "/" + std::string(15, 'W') + " ");
    Event(90136, 0);
    EXPECT_EQ(std::string(m_pField->m_szChatPrefix), "/" + std::string(15, 'S') + " ");
}

// The chat-word buttons: one fixed word each.
struct ChatWordCase {
    int32_t nControlId;
    uint16_t wType;
    const char* szWord;
    // Compared only for the command message; the say message has a single text field, so its cases
    // leave this empty.
    const char* szRest;
    int32_t nResult;
};

class ChatWordTest : public ChatLineTest, public ::testing::WithParamInterface<ChatWordCase> {};

// The message type decides which layout is read. No row is added to the chat list for any of these
// buttons.
TEST_P(ChatWordTest, SendsItsWord) {
    const ChatWordCase& c = GetParam();
    EXPECT_EQ(Event(c.nControlId, 0), c.nResult);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(GetMsgType(vSent[0].data()), c.wType);
    if (c.wType == kMsgChatSay) {
        EXPECT_EQ(vSent[0].size(), size_t(kChatSaySize));
        EXPECT_EQ(Field(vSent[0], kChatSayText, 128), c.szWord);
    } else {
        EXPECT_EQ(vSent[0].size(), size_t(kChatCommandSize));
        EXPECT_EQ(Field(vSent[0], kChatCommandWord, 16), c.szWord);
        EXPECT_EQ(Field(vSent[0], kChatCommandRest, 260), c.szRest);
    }
    EXPECT_TRUE(Texts(m_pChat).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ChatWordTest,
    ::testing::Values(ChatWordCase{65678, 819, "partychat", "", 1}, ChatWordCase{65679, 819, "whisper", "", 1},
                      ChatWordCase{65680, 819, "guildchat", "", 1}, ChatWordCase{131074, 819, "kingdomchat", "", 1},
                      ChatWordCase{1617, 820, "_RPS_", "rock", 0}, ChatWordCase{1618, 820, "_RPS_", "paper", 0},
                      ChatWordCase{1619, 820, "_RPS_", "scissor", 0}, ChatWordCase{866819, 820, "evoc", "", 0},
                      ChatWordCase{1657897, 820, "attrank", "", 1}, ChatWordCase{177566, 820, "attpass", "", 1}));

// One press does two things: it sends the word checked above and flips this window, which starts
// hidden.
TEST_F(ChatLineTest, TheAttendancePassFlipsTheQuestNoticeWindow) {
    SPanel* pWindow = Panel(kQuestNoticeWindowId, 0);
    Event(177566, 0);
    EXPECT_EQ(pWindow->IsVisible(), 1);
    Event(177566, 0);
    EXPECT_EQ(pWindow->IsVisible(), 0);
}

TEST_F(ChatLineTest, TheGuildWordFollowsItsButtonOrItsOwnSwitch) {
    // Without the button the scene's switch flips: on, then off.
    Event(299, 0);
    Event(299, 0);
    // From here on the button exists, and the word follows its pressed state instead of the
    // scene's switch. The test sets that state by hand before each event.
    SButton* pButton = Button(299, "G");
    pButton->m_bPressed = 1;
    Event(299, 0);
    pButton->m_bPressed = 0;
    Event(299, 0);
    // The words are gathered in sending order from the say text field, so one comparison covers
    // both halves of the test.
    std::vector<std::string> vWords;
    for (const auto& v : Sent()) {
        vWords.push_back(Field(v, kChatSayText, 128));
    }
    EXPECT_EQ(vWords, (std::vector<std::string>{"guildon", "guildoff", "guildon", "guildoff"}));
}

} // namespace
} // namespace chatlinetest
