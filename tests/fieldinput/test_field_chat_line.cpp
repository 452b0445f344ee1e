// The chat input's Enter: the flood check, the histories, every local word, the channels by first characters
// with their colours and channel values, the plain line's bytes, its 40-byte split on character boundaries
// and bubble times, and the recall keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field/field_bindings.h"
#include "field/field_weather.h"
#include "field_chat_line_fixture.h"
#include "fieldinput/display_switches.h"

namespace chatlinetest {
namespace {

// Four send times are kept. At 3999 the oldest is 0, less than 4000 ms ago, so the fifth line is
// refused, but its time pushes the 0 out. The sixth then meets 1000, only 2999 ms old, and pushes
// that out in turn.
TEST_F(ChatLineTest, TheFifthLineWithinFourSecondsIsRefusedAndStillCountsSoTheSixthIsToo) {
    for (int i = 0; i < 4; ++i) {
        SetClock(kStart + uint32_t(i) * 1000);
        EXPECT_EQ(Enter(("line " + std::to_string(i)).c_str()), 0);
    }
    // Sent empties its record when read, so the later checks for an empty result speak only of the
    // lines entered after this one.
    EXPECT_EQ(Sent().size(), 4u);
    EXPECT_EQ(Notice(), "");

    SetClock(kStart + 3999); // the oldest of the four is 3999 ms old
    EXPECT_EQ(Enter("fifth"), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Notice(), "Too fast");
    EXPECT_EQ(m_pNotice->m_dwDuration, kNoticeMs);
    // A refused line is not kept for another try: the box is emptied and loses the focus.
    EXPECT_EQ(Input(), "");
    EXPECT_FALSE(Focused());

    // The refused line took a place: the oldest kept time is now 1000 ms old.
    EXPECT_EQ(Enter("sixth"), 1);
    EXPECT_TRUE(Sent().empty());

    // The oldest kept time is then the third line's (2000): four seconds after it the line goes.
    SetClock(kStart + 3999 + 4000);
    // At 7999 the oldest kept time is 2000, which is 5999 ms ago, so the line passes.
    EXPECT_EQ(Enter("later"), 0);
    EXPECT_EQ(Sent().size(), 1u);
}

// The first line fills all five entries, so walking back never meets a blank one. After that each
// new line goes in at the front and pushes the last one out, except when it equals the newest.
TEST_F(ChatLineTest, TheFirstLineFillsEveryHistoryEntryAndARepeatLeavesItAlone) {
    Enter("alpha");
    for (const auto& szEntry : m_pField->m_szChatHistory) {
        EXPECT_STREQ(szEntry, "alpha");
    }
    // The clock moves five seconds before each further line, so the flood check cannot interfere
    // with what is tested here.
    SetClock(kStart + 5000);
    Enter("alpha");
    for (const auto& szEntry : m_pField->m_szChatHistory) {
        EXPECT_STREQ(szEntry, "alpha");
    }
    SetClock(kStart + 10000);
    Enter("beta");
    SetClock(kStart + 15000);
    Enter("gamma");
    const char* const kExpected[] = {"gamma", "beta", "alpha", "alpha", "alpha"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(m_pField->m_szChatHistory[i], kExpected[i]) << i;
    }
    EXPECT_EQ(m_pField->m_nChatHistoryCursor, 0);
}

// Each press shows the entry at the cursor and then moves the cursor on. Six presses over five
// entries show the first one twice and leave the cursor at 1. The whisper targets have a cursor of
// their own, which the upward keys do not move.
TEST_F(ChatLineTest, UpAndPageUpWalkTheChatHistoryAndDownThePastWhisperTargets) {
    const char* const kLines[] = {"e", "d", "c", "b", "a"};
    for (int i = 0; i < 5; ++i) {
        std::strcpy(m_pField->m_szChatHistory[i], kLines[i]);
    }
    std::strcpy(m_pField->m_szWhisperHistory[0], "Bob");
    std::strcpy(m_pField->m_szWhisperHistory[1], "AbcdefghijklmnO");
    const std::vector<std::string> vUp = {"e", "d", "c", "b", "a", "e"};
    for (size_t i = 0; i < vUp.size(); ++i) {
        // Up and Page Up alternate, which shows that both keys move the same cursor.
        EXPECT_EQ(Event(kChatInputId, i % 2 == 0 ? kInputUp : kInputPageUp), 1);
        EXPECT_EQ(Input(), vUp[i]) << i;
    }
    EXPECT_EQ(m_pField->m_nChatHistoryCursor, 1);
    Event(kChatInputId, kInputDown);
    EXPECT_EQ(Input(), "/Bob ");
    Event(kChatInputId, kInputPageDown);
    EXPECT_EQ(Input(), "/AbcdefghijklmnO ");
    // The third target was never set, so only the slash and the space around the name remain. The
    // cursor moves on past it like any other, to 3.
    Event(kChatInputId, kInputDown);
    EXPECT_EQ(Input(), "/ ");
    EXPECT_EQ(m_pField->m_nWhisperHistoryCursor, 3);
    Event(kChatInputId, kInputClear);
    EXPECT_EQ(Input(), "");
}

TEST_F(ChatLineTest, AnEmptyLineClosesTheInputUnlessItStaysOpen) {
    EXPECT_EQ(Enter(""), 1);
    EXPECT_EQ(m_pFrame->IsVisible(), 0);
    EXPECT_EQ(m_pLine->IsVisible(), 1);
    EXPECT_FALSE(Focused());

    // The first Enter closed the input, so it is opened again by hand. With the switch on, neither
    // the frame nor the line may then change.
    m_pFrame->SetVisible(1);
    m_pLine->SetVisible(0);
    g_bChatAlwaysOpen = 1;
    EXPECT_EQ(Enter(""), 1);
    EXPECT_EQ(m_pFrame->IsVisible(), 1);
    EXPECT_EQ(m_pLine->IsVisible(), 0);
    EXPECT_TRUE(Focused());
    EXPECT_TRUE(Sent().empty());
}

// The text goes into the history before it is compared with the placeholder, so it can be recalled
// although it is never sent.
TEST_F(ChatLineTest, ThePlaceholderTextIsDroppedAfterEnteringTheHistory) {
    EXPECT_EQ(Enter("Type here"), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Input(), "");
    EXPECT_FALSE(Focused());
    EXPECT_STREQ(m_pField->m_szChatHistory[0], "Type here");
}

// The local words: each switches its state, sends nothing and empties the input.
struct LocalWordCase {
    const char* szName;
    const char* szWord;
    bool bKeepsFocus;
    const char* szSystemLine; // null: none
};

class LocalWordTest : public ChatLineTest, public ::testing::WithParamInterface<LocalWordCase> {
protected:
    void SetUp() override {
        ChatLineTest::SetUp();
        // This switch is restored to the value found, because it is a global that the words
        // change.
        m_nSavedEffects = g_bEffectsOff;
        m_pHelp = Panel(kHelpWindowId, 0);
        m_pHelpButton = Button(kHelpButtonId, "?");
    }
    // The words write globals and flags on the field, so they are set back here even when a check
    // fails halfway through a test.
    void TearDown() override {
        g_bEffectsOff = m_nSavedEffects;
        g_bCharacterEffectsOff = 0;
        g_bExtraEffectsOff = 0;
        m_pField->m_bShowKillLog = 0;
        ChatLineTest::TearDown();
    }
    int32_t m_nSavedEffects = 0;
    SPanel* m_pHelp = nullptr;
    SButton* m_pHelpButton = nullptr;
};

TEST_P(LocalWordTest, SwitchesItsStateTwiceAndSendsNothing) {
    const LocalWordCase& c = GetParam();
    RenderDevice& rDevice = *g_pRenderDevice;
    SText* pFrag = m_pOwn->m_pFragLabel.Get();
    ASSERT_NE(pFrag, nullptr);
    // The word "frag" can only hide the label, so it must be visible first or there would be no
    // change to see.
    pFrag->SetVisible(1);
    const std::string strWord = c.szWord;
    // Gathers every state the words can touch. The positions matter, because the expected values
    // below are set by index: 0 to 2 are the effect switches, 3 the frame rate, 7 and 8 the help
    // window and its button.
    auto State = [&]() -> std::vector<int32_t> {
        return {g_bEffectsOff,
                g_bCharacterEffectsOff,
                g_bExtraEffectsOff,
                rDevice.m_bShowFps,
                pFrag->IsVisible(),
                m_pField->m_bHideExpLines,
                m_pField->m_bShowKillLog,
                m_pHelp->IsVisible(),
                m_pHelpButton->m_bPressed};
    };
    const std::vector<int32_t> vBefore = State();
    EXPECT_EQ(Enter(c.szWord), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Input(), "");
    EXPECT_EQ(Focused(), c.bKeepsFocus);
    EXPECT_TRUE(Texts(m_pChat).empty());
    const std::vector<int32_t> vAfter = State();
    std::vector<int32_t> vExpected = vBefore;
    if (strWord == "effects") {
        // "effects" moves all three effect switches together, while "effectold" moves only the one
        // at index 1.
        vExpected[0] = vExpected[1] = vExpected[2] = 1;
    } else if (strWord == "fps") {
        // The frame rate display is expected as the opposite of what it was, since the fixture
        // here does not fix its starting value.
        vExpected[3] = vBefore[3] != 0 ? 0 : 1;
    } else if (strWord == "frag") {
        vExpected[4] = 0;
    } else if (strWord == "effectold") {
        vExpected[1] = 1;
    } else if (strWord == "exp") {
        // The flag says that the lines are hidden, so it becomes 1 while the system line reports
        // OFF. The kill log's flag runs the other way: 1 goes with ON.
        vExpected[5] = 1;
    } else if (strWord == "hidekill") {
        vExpected[6] = 1;
    } else if (strWord == "/help") {
        vExpected[7] = vExpected[8] = 1;
    }
    // The whole vector is compared, so a word that also moved another word's switch would fail
    // here.
    EXPECT_EQ(vAfter, vExpected);
    if (c.szSystemLine != nullptr) {
        EXPECT_EQ(Texts(m_pSystem), std::vector<std::string>{c.szSystemLine});
    } else {
        EXPECT_TRUE(Texts(m_pSystem).empty());
    }

    // The second time switches back (the frag label stays hidden: the word only hides it).
    SetClock(kStart + 5000);
    Enter(c.szWord);
    std::vector<int32_t> vBack = vBefore;
    if (strWord == "frag") {
        vBack[4] = 0;
    }
    EXPECT_EQ(State(), vBack);
}

INSTANTIATE_TEST_SUITE_P(Words, LocalWordTest,
                         ::testing::Values(LocalWordCase{"help", "/help", true, nullptr},
                                           LocalWordCase{"effects", "effects", false, nullptr},
                                           LocalWordCase{"fps", "fps", false, nullptr},
                                           LocalWordCase{"frag", "frag", false, nullptr},
                                           LocalWordCase{"effectold", "effectold", false, nullptr},
                                           LocalWordCase{"exp", "exp", false, "Show Exp : OFF"},
                                           LocalWordCase{"hidekill", "hidekill", false, "Show KILL : ON"}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ChatLineTest, TheLocalWordsAreComparedWholeAndCaseSensitively) {
    // Each text differs from a local word by case or by one extra character, so each goes out as a
    // message and switches nothing.
    for (const char* szText : {"Effects", "fps ", "hidekill!", "/Help"}) {
        SetClock(GetGameTimeNow() + 5000);
        Enter(szText);
    }
    EXPECT_EQ(Sent().size(), 4u);
    EXPECT_EQ(g_bEffectsOff, 0);
}

// "effects2": the mode chosen once from the adapter switches (graphics family, Matrox, old NVIDIA, simple
// rendering), then the chosen switch flipped.
struct PostCase {
    const char* szName;
    int32_t anSwitches[4];
    int32_t nMode; // before
    int32_t nModeAfter;
    int32_t anSwitchesAfter[4];
    int32_t bSwitchedOff;
};

class PostSwitchTest : public ChatLineTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P(PostSwitchTest, FlipsTheSwitchOfTheChosenMode) {
    const PostCase& c = GetParam();
    RenderDevice& r = *g_pRenderDevice;
    // Position i belongs to mode i + 1, and the cases' arrays rely on this order.
    int32_t* apSwitch[] = {&r.m_nGraphicsFamily, &r.m_nMatroxAdapter, &r.m_nOldNvidiaAdapter, &r.m_bSimpleRendering};
    int32_t anSaved[4] = {};
    for (int i = 0; i < 4; ++i) {
        anSaved[i] = *apSwitch[i];
        *apSwitch[i] = c.anSwitches[i];
    }
    r.m_nPostMode = c.nMode;
    // The command writes 0 or 1 here, so -7 left in place shows that it switched nothing.
    r.m_bPostSwitchedOff = -7;
    r.m_bEffectPass = 1;
    EXPECT_EQ(Enter("effects2"), 1);
    EXPECT_EQ(r.m_nPostMode, c.nModeAfter);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(*apSwitch[i], c.anSwitchesAfter[i]) << "switch " << i + 1;
    }
    EXPECT_EQ(r.m_bPostSwitchedOff, c.bSwitchedOff);
    // The effect pass is cleared in each case, even when no mode is chosen or the mode is unknown.
    EXPECT_EQ(r.m_bEffectPass, 0);
    EXPECT_TRUE(Sent().empty());
    r.m_nPostMode = -1;
    for (int i = 0; i < 4; ++i) {
        *apSwitch[i] = anSaved[i];
    }
}

// A nonzero switch counts as on, which is why -1 selects mode 1. With {2, 1, 0, 0} both of the
// first two are on and the later one wins: mode 2, whose switch goes to 0 while the first keeps
// its 2. Turning mode 1 back on writes 2, the other modes write 1. A mode chosen earlier is not
// chosen again: mode 2 stays although switch 4 is on too.
INSTANTIATE_TEST_SUITE_P(
    Modes, PostSwitchTest,
    ::testing::Values(PostCase{"none_on", {0, 0, 0, 0}, -1, -1, {0, 0, 0, 0}, -7},
                      // An adapter that is none of the named families keeps -1.
                      PostCase{"unknown_family", {-1, 0, 0, 0}, -1, 1, {0, 0, 0, 0}, 1},
                      PostCase{"first_on", {2, 0, 0, 0}, -1, 1, {0, 0, 0, 0}, 1},
                      PostCase{"later_switch_wins", {2, 1, 0, 0}, -1, 2, {2, 0, 0, 0}, 1},
                      PostCase{"switch_3_is_mode_3", {0, 0, 1, 0}, -1, 3, {0, 0, 0, 0}, 1},
                      PostCase{"switch_4_is_mode_4", {0, 0, 0, 1}, -1, 4, {0, 0, 0, 0}, 1},
                      PostCase{"mode_1_turns_on_to_2", {0, 0, 0, 0}, 1, 1, {2, 0, 0, 0}, 0},
                      PostCase{"mode_3_turns_on", {0, 0, 0, 0}, 3, 3, {0, 0, 1, 0}, 0},
                      PostCase{"mode_4_turns_simple_rendering_on", {0, 0, 0, 0}, 4, 4, {0, 0, 0, 1}, 0},
                      PostCase{"mode_kept_once_chosen", {0, 1, 0, 1}, 2, 2, {0, 0, 0, 1}, 1},
                      PostCase{"unknown_mode_changes_nothing", {1, 1, 1, 1}, 7, 7, {1, 1, 1, 1}, -7}),
    [](const auto& info) { return std::string(info.param.szName); });

// The channels by the line's first characters: the 820 with the channel value, the echo without the
// prefix in the channel's colour, no bubble.
struct ChannelCase {
    const char* szName;
    const char* szText;
    uint16_t wChannelValue;
    uint32_t dwColour;
    const char* szEcho;
};

class ChatChannelTest : public ChatLineTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChatChannelTest, SendsTheLineWithItsChannelValueAndEchoesItInItsColour) {
    const ChannelCase& c = GetParam();
    // A party line goes out only if the party list has a member. The other channels do not need
    // the row, but the test body is shared.
    m_pParty->AddItem(new SListBoxItem("Mate", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 0, 0));
    EXPECT_EQ(Enter(c.szText), 0);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(GetMsgType(vSent[0].data()), kMsgChatCommand);
    EXPECT_EQ(vSent[0].size(), size_t(kChatCommandSize));
    // The message carries the line with its prefix, while the echo checked below has lost it.
    EXPECT_EQ(Field(vSent[0], kChatCommandRest, 256), c.szText);
    EXPECT_EQ(GetMsgU16(vSent[0].data(), 284), c.wChannelValue);
    const auto vRows = Rows(m_pChat);
    ASSERT_EQ(vRows.size(), 1u);
    EXPECT_EQ(vRows[0].strText, c.szEcho);
    EXPECT_EQ(vRows[0].dwColour, c.dwColour);
    EXPECT_EQ(Input(), "");
    EXPECT_EQ(m_pField->m_nLastChatTime, kStart);
    EXPECT_EQ(m_pOwn->m_pChatBubble.Get()->GetText(), std::string(""));
}

// The double prefixes must be tried before the single ones. Otherwise "--all" would match the dash
// and be echoed as "-all" in the wrong colour. Only the party line carries the channel value 1,
// the others carry 3.
INSTANTIATE_TEST_SUITE_P(Prefixes, ChatChannelTest,
                         ::testing::Values(ChannelCase{"double_dash", "--all", 3, 0xFF00FFFF, "[Hero]> all"},
                                           ChannelCase{"dash", "-near", 3, 0xFFAAFFFF, "[Hero]> near"},
                                           ChannelCase{"party", "=team", 1, 0xFFFF99FF, "[Hero]> team"},
                                           ChannelCase{"double_at", "@@realm", 3, 0xF0F60AFF, "[Hero]> realm"},
                                           ChannelCase{"at", "@guild", 3, 0xFF00AAFF, "[Hero]> guild"}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ChatLineTest, APartyLineWithoutAPartySendsNothingAndEmptiesTheInput) {
    // The result is 0 as for a line that was sent, so a caller cannot tell from it whether
    // anything went out.
    EXPECT_EQ(Enter("=anyone"), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Input(), "");
    EXPECT_TRUE(Texts(m_pChat).empty());
}

TEST_F(ChatLineTest, APlainLineIsSentAs819AndEchoedWithTheOwnNameAndBubble) {
    EXPECT_EQ(Enter("hello there"), 0);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    const std::vector<uint8_t>& v = vSent[0];
    ASSERT_EQ(v.size(), size_t(kChatSaySize));
    EXPECT_EQ(GetMsgType(v.data()), kMsgChatSay);
    EXPECT_EQ(GetMsgId(v.data()), enteringtest::kOwnClientId);
    EXPECT_EQ(GetMsgU32(v.data(), 12), 0u);
    EXPECT_EQ(Field(v, kChatSayText, 128), "hello there");
    // The text is 11 bytes long, and everything after it up to the end of the message must be
    // zero, the terminator included.
    for (size_t i = kChatSayText + 11; i < v.size(); ++i) {
        ASSERT_EQ(v[i], 0) << i;
    }
    const auto vRows = Rows(m_pChat);
    ASSERT_EQ(vRows.size(), 1u);
    EXPECT_EQ(vRows[0].strText, "[Hero]> hello there");
    EXPECT_EQ(vRows[0].dwColour, kPlainColour);
    // An echo that is not split gets the width 300, where a long one gets 280.
    EXPECT_EQ(vRows[0].fWidth, 300.0f);
    EXPECT_EQ(Input(), "");
    EXPECT_TRUE(Focused());
    EXPECT_EQ(m_pOwn->m_pChatBubble.Get()->GetText(), std::string("hello there"));
    EXPECT_EQ(m_pOwn->m_dwChatDuration, kBubbleMs);
    EXPECT_EQ(m_pField->m_nLastChatTime, kStart);
    EXPECT_EQ(g_dwLastChatTime, kStart);
}

TEST_F(ChatLineTest, AStarredLineIsSentWithTheStarAndItsBubbleShowsTenSecondsWithout) {
    Enter("*waves*");
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(Field(vSent[0], kChatSayText, 128), "*waves*");
    // Only the leading star is dropped from the bubble, so the closing one remains.
    EXPECT_EQ(m_pOwn->m_pChatBubble.Get()->GetText(), std::string("waves*"));
    EXPECT_EQ(m_pOwn->m_dwChatDuration, kLongBubbleMs);
}

TEST_F(ChatLineTest, ASetLineIsSentAsChatWithoutABubble) {
    // The bubble holds an older text beforehand, so its still being there shows that the line did
    // not touch it.
    m_pOwn->m_pChatBubble.Get()->SetText("old", 0);
    Enter("+set 5");
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(m_pOwn->m_pChatBubble.Get()->GetText(), std::string("old"));
    EXPECT_EQ(Texts(m_pChat), std::vector<std::string>{"[Hero]> +set 5"});
}

// The line is 126 + 2 = 128 bytes long. A plain cut at 127 would leave the first byte of the last
// character without its second, so the whole character goes and 126 bytes are sent.
TEST_F(ChatLineTest, TheChatTextIsCutTo127BytesOnACharacterBoundary) {
    // 126 ASCII bytes and a double-byte character: the last one would cross the 127th byte.
    std::string strLong(126, 'x');
    strLong += "\xB0\xA1";
    Enter(strLong.c_str());
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(Field(vSent[0], kChatSayText, 128), std::string(126, 'x'));
}

// The plain echo's split: name and text over 40 bytes cut the text after 40 (39 before a double-byte
// character's first byte); both rows in width 280.
struct SplitCase {
    const char* szName;
    std::string strText;
    std::vector<std::string> vRows;
    float fWidth;
};

class PlainSplitTest : public ChatLineTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(PlainSplitTest, CutsTheEchoWithoutSplittingACharacter) {
    const SplitCase& c = GetParam();
    Enter(c.strText.c_str());
    const auto vRows = Rows(m_pChat);
    ASSERT_EQ(vRows.size(), c.vRows.size());
    for (size_t i = 0; i < vRows.size(); ++i) {
        EXPECT_EQ(vRows[i].strText, c.vRows[i]) << i;
        EXPECT_EQ(vRows[i].fWidth, c.fWidth);
        EXPECT_EQ(vRows[i].dwColour, kPlainColour);
    }
    // The bubble and the message keep the whole text.
    EXPECT_EQ(Field(Sent().at(0), kChatSayText, 128), c.strText);
    // The continuation mark must be set exactly when a second row was made, so that the two rows
    // can be treated as one line.
    EXPECT_EQ(TakeChatLinkContinuation() != 0, c.vRows.size() == 2);
}

// The lengths count the bytes of the text alone. The own name "Hero" adds four, so 36 is the
// longest text that still fits the limit of 40.
const std::string k36(36, 'a');
const std::string k39(39, 'b');
const std::string k38(38, 'c');
// With 37 bytes the sum is 41, so the narrower width applies, but the text is shorter than 40 and
// leaves nothing for a second row. With 39 letters and a double-byte character the cut moves back
// to 39, so the character opens the second row. With 38 letters the character ends exactly at 40
// and stays in the first.
INSTANTIATE_TEST_SUITE_P(
    Lengths, PlainSplitTest,
    ::testing::Values(SplitCase{"fits_with_the_name", k36, {"[Hero]> " + k36}, 300.0f},
                      SplitCase{"over_by_one_no_rest", k36 + "a", {"[Hero]> " + k36 + "a"}, 280.0f},
                      SplitCase{"ascii_cut_at_40", k39 + "de" + "tail", {"[Hero]> " + k39 + "d", "etail"}, 280.0f},
                      SplitCase{"lead_byte_at_39", k39 + "\xB0\xA1" + "z", {"[Hero]> " + k39, "\xB0\xA1z"}, 280.0f},
                      SplitCase{
                          "trail_byte_at_39", k38 + "\xB0\xA1" + "z", {"[Hero]> " + k38 + "\xB0\xA1", "z"}, 280.0f}),
    [](const auto& info) { return std::string(info.param.szName); });

// Each name is written once and read through the other, so both must refer to the same storage. A
// copy kept in step in one direction only would fail one of the two checks.
TEST_F(ChatLineTest, TheSceneClockOfTheChatAndTheCharactersChatClockAreOne) {
    g_dwLastChatTime = 1234;
    EXPECT_EQ(m_pField->m_nLastChatTime, 1234u);
    m_pField->m_nLastChatTime = 99;
    EXPECT_EQ(g_dwLastChatTime, 99u);
}

TEST_F(ChatLineTest, TheRoutingHandsTheInputsEventsHereAndIgnoresEventEight) {
    m_pInput->SetInputText("routed");
    // Event 8 counts as handled but must leave the text alone, since the Enter that follows still
    // has to send it.
    EXPECT_EQ(m_pField->OnControlEvent(kChatInputId, 8), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pField->OnControlEvent(kChatInputId, kInputEnter), 0);
    EXPECT_EQ(Sent().size(), 1u);
    // For events and controls that are not the chat's, the handler must return false and leave the
    // result unwritten. The -1 shows that it did.
    int32_t nResult = -1;
    EXPECT_FALSE(m_pField->OnChatControl(kChatInputId, 1, &nResult));
    EXPECT_FALSE(m_pField->OnChatControl(kChatInputId, 7, &nResult));
    EXPECT_FALSE(m_pField->OnChatControl(65672, 0, &nResult));
    EXPECT_EQ(nResult, -1);
}

} // namespace
} // namespace chatlinetest
