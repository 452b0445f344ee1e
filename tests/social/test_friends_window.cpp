// The Friends window against the server's list: pages, rows, channels, the request gap, the add prompt
// and the names of full 16-byte fields.
#include <gtest/gtest.h>

#include "social_windows_fixture.h"

namespace {

using namespace socialtest;

class FriendsWindow : public SocialWindowTest {
protected:
    FriendsWindowState& St() { return g_FriendsWindowState; }
    // Calls the receiver directly. It returns 1 for a list that is ignored too, so the tests have
    // to look at the state to see whether a list was taken.
    void Receive(const Message& m) { EXPECT_EQ(m_pField->OnReceiveFriendList(m.Data()), 1); }
    int32_t Control(int32_t nId) { return m_pField->OnFriendsControl(nId); }
    // Counts a row as shown by its background. Old text left in a hidden row would not appear
    // here, which is why the page test checks the hidden rows separately.
    std::vector<std::string> ShownNames() {
        std::vector<std::string> v;
        for (int32_t r = 0; r < kFriendRows; ++r) {
            if (Visible(St().apRowBackgrounds[r])) {
                v.push_back(TextOf(St().apNames[r]));
            }
        }
        return v;
    }
    // Moves the game clock by hand, so the request gap can be tested to the millisecond without
    // sleeping.
    void Later(uint32_t uMs) { g_nGameTime += uMs; }
};

TEST_F(FriendsWindow, IsBuiltHiddenBehindNothingAndOpensOnlyForAListWithTheOpenFlag) {
    ASSERT_NE(St().pWindow, nullptr);
    EXPECT_FALSE(Visible(St().pWindow));
    // The second argument is the open flag. With 0 the list is kept, as hasList shows, but a
    // hidden window stays hidden.
    Receive(FriendList(Friends(2), 0));
    EXPECT_FALSE(Visible(St().pWindow)) << "a list without the open flag only updates";
    EXPECT_TRUE(St().hasList);
    Receive(FriendList(Friends(2), 1));
    EXPECT_TRUE(Visible(St().pWindow));
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"F00", "F01"}));
}

struct PageCase {
    const char* szName;
    int32_t nCount;
    int32_t nNextClicks;
    const char* szPageLine;
    const char* szCountLine;
    std::vector<std::string> vNames;
};

class FriendsPages : public FriendsWindow, public testing::WithParamInterface<PageCase> {};

TEST_P(FriendsPages, ShowTheRowsOfTheirPage) {
    Receive(FriendList(Friends(GetParam().nCount)));
    for (int i = 0; i < GetParam().nNextClicks; ++i) {
        // Paging obeys the request gap, so each click needs a full gap before it or it would be
        // ignored.
        Later(kFriendRequestGapMs);
        Control(61905);
    }
    EXPECT_EQ(TextOf(St().pPageLine), GetParam().szPageLine);
    EXPECT_EQ(TextOf(St().pCountLine), GetParam().szCountLine);
    EXPECT_EQ(ShownNames(), GetParam().vNames);
    // The rows after the last friend must be empty as well as hidden. With 11 friends on page 2
    // just row 0 is used, so rows 1 to 9 may keep nothing of F01 to F09 from page 1.
    for (int32_t r = int32_t(GetParam().vNames.size()); r < kFriendRows; ++r) {
        EXPECT_FALSE(Visible(St().apRemove[r])) << r;
        EXPECT_EQ(TextOf(St().apNames[r]), "") << r;
        EXPECT_EQ(TextOf(St().apStatus[r]), "") << r;
    }
}

// A page holds ten friends: 30 make three pages and 11 make two. An empty list still counts as one
// page, and further clicks on Next stay on the last page.
const PageCase kPageCases[] = {
    {.szName = "NoFriendsIsOnePage",
     .nCount = 0,
     .nNextClicks = 1,
     .szPageLine = "Page 1 / 1",
     .szCountLine = "Friends: 0 / 30",
     .vNames = {}},
    {.szName = "ThirtyOnTheThirdPage",
     .nCount = 30,
     .nNextClicks = 2,
     .szPageLine = "Page 3 / 3",
     .szCountLine = "Friends: 30 / 30",
     .vNames = {"F20", "F21", "F22", "F23", "F24", "F25", "F26", "F27", "F28", "F29"}},
    {.szName = "NextStopsAtTheLastPage",
     .nCount = 11,
     .nNextClicks = 3,
     .szPageLine = "Page 2 / 2",
     .szCountLine = "Friends: 11 / 30",
     .vNames = {"F10"}},
};
INSTANTIATE_TEST_SUITE_P(Counts, FriendsPages, testing::ValuesIn(kPageCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FriendsWindow, AShorterListWhileTheThirdPageIsShownMovesToItsLastPage) {
    Receive(FriendList(Friends(30)));
    Later(kFriendRequestGapMs);
    Control(61905);
    Later(kFriendRequestGapMs);
    Control(61905);
    ASSERT_EQ(St().page, 2);
    // The page index starts at 0, so index 2 is the third page. Eleven friends have just the
    // indexes 0 and 1, and the page must fall back to 1 or the window would show no rows.
    Receive(FriendList(Friends(11), 0));
    EXPECT_EQ(St().page, 1);
    EXPECT_EQ(TextOf(St().pPageLine), "Page 2 / 2");
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"F10"});
}

TEST_F(FriendsWindow, ACountOutsideTheListIsIgnoredWhole) {
    Receive(FriendList(Friends(3)));
    // The message carries 30 real entries each time, so a receiver that cut 31 down to 30 would
    // show new names. The old three must stay in the kept list and on screen.
    for (int32_t nCount : {31, -1, 1000, INT32_MIN + 1}) {
        Receive(FriendList(Friends(30), 1, 1, nCount));
        // The braces make a plain int32_t copy, so EXPECT_EQ binds its reference to that and not
        // to the field inside the message.
        EXPECT_EQ(int32_t{KeptFriendList().m_nCount}, 3) << nCount;
        EXPECT_EQ(ShownNames(), (std::vector<std::string>{"F00", "F01", "F02"})) << nCount;
    }
}

struct ChannelCase {
    const char* szName;
    int32_t nChannel;
    uint8_t byClass;
    const char* szStatus;
    uint32_t dwNameColour;
    uint32_t dwStatusColour;
    bool bWhisper;
};

class FriendsChannels : public FriendsWindow, public testing::WithParamInterface<ChannelCase> {};

TEST_P(FriendsChannels, ShowTheFriendsStateAndOfferAWhisperOnlyOnTheOwnChannel) {
    const ChannelCase& c = GetParam();
    // The last argument is the own channel, 3. Each case changes the friend's channel against it.
    Receive(FriendList({Friend{"Ash", c.nChannel, 42, c.byClass}}, 1, 3));
    EXPECT_EQ(TextOf(St().apStatus[0]), c.szStatus);
    EXPECT_EQ(ColourOf(St().apNames[0]), c.dwNameColour);
    EXPECT_EQ(ColourOf(St().apStatus[0]), c.dwStatusColour);
    EXPECT_EQ(Visible(St().apWhisper[0]), c.bWhisper);
    // Remove is offered in every case, offline friends included, while Whisper needs the same
    // channel.
    EXPECT_TRUE(Visible(St().apRemove[0]));
}

// A channel of zero or less is offline: no level or class is shown and both texts are grey. Online
// names share one colour, and the status is green on the own channel and gold on another. Class
// 200 has no abbreviation, so its status ends with the two spaces that would come before it.
const ChannelCase kChannelCases[] = {
    {"SameChannel", 3, 1, "Online CH3  Lv 42  CS", 0xFFF2EEE6, 0xFF8CD46A, true},
    {"OtherChannel", 5, 3, "Online CH5  Lv 42  RG", 0xFFF2EEE6, 0xFFF0C878, false},
    {"ChannelZeroIsOffline", 0, 0, "Offline", 0xFFA89F92, 0xFFA89F92, false},
    {"NegativeChannelIsOffline", -4, 0, "Offline", 0xFFA89F92, 0xFFA89F92, false},
    {"AClassWithoutAnAbbreviationIsEmpty", 3, 200, "Online CH3  Lv 42  ", 0xFFF2EEE6, 0xFF8CD46A, true},
};
INSTANTIATE_TEST_SUITE_P(Channels, FriendsChannels, testing::ValuesIn(kChannelCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FriendsWindow, WhisperStartsAChatLineOnlyForAnOnlineFriendOnTheShownPage) {
    Receive(FriendList({Friend{"Ash", 1}, Friend{"Birch", 0}}, 1, 1));
    Later(kFriendRequestGapMs);
    // The whisper ids are 61910 plus the row: 61911 is Birch in row 1, who is offline, and 61913
    // is row 3, past the end of this list of two.
    Control(61911);
    EXPECT_STREQ(m_pChat->m_szInput, "") << "an offline friend's row";
    Control(61913);
    EXPECT_STREQ(m_pChat->m_szInput, "") << "a row without a friend";
    Control(61910);
    // The line ends with a space and the chat gets the focus, so the player can type the message
    // at once.
    EXPECT_STREQ(m_pChat->m_szInput, "/Ash ");
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, m_pChat);
}

TEST_F(FriendsWindow, RefreshTwiceWithinTheGapSendsOneRequest) {
    Later(kFriendRequestGapMs);
    EXPECT_EQ(Control(61903), 1);
    // One millisecond short of the gap. The press is reported as handled although no request goes
    // out.
    Later(kFriendRequestGapMs - 1);
    EXPECT_EQ(Control(61903), 1);
    auto v = SentOf(MSG_FriendRequest);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].size(), sizeof(MsgFriendRequest));
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), kOwnId);
    EXPECT_EQ(int32_t(GetMsgU32(v[0].data(), 12)), kFriendSendList);
    // The message is 32 bytes: the action stands at offset 12 and the name fills bytes 16 to 31. A
    // list request leaves the name all zero.
    EXPECT_EQ(std::vector<uint8_t>(v[0].begin() + 16, v[0].end()), std::vector<uint8_t>(16, 0)) << "no name";
    Later(1);
    Control(61903);
    // The earlier request was already taken out by SentOf, so the one found here is new. The gap
    // has ended at exactly 399 + 1 = 400 ms.
    EXPECT_EQ(SentOf(MSG_FriendRequest).size(), 1u) << "400 ms after the first";
}

TEST_F(FriendsWindow, PagingWithinTheGapOfARequestDoesNothing) {
    Receive(FriendList(Friends(30)));
    Later(kFriendRequestGapMs);
    Control(61903);
    // Refresh and paging share one gap. At 100 ms after the refresh Next is ignored, and at 500 ms
    // it works.
    Later(100);
    Control(61905);
    EXPECT_EQ(St().page, 0);
    Later(kFriendRequestGapMs);
    Control(61905);
    EXPECT_EQ(St().page, 1);
}

TEST_F(FriendsWindow, CloseAlwaysActsAndDropsAHalfTypedName) {
    Receive(FriendList(Friends(1)));
    Later(kFriendRequestGapMs);
    Control(61902);
    // The text prompt is shared with other windows, and this code tells whose input is pending.
    // Closing has to clear it, or a later text would still be taken as a friend's name.
    ASSERT_EQ(m_pField->m_nPendingInputCode, kFriendInputCode);
    EXPECT_TRUE(Visible(Find(65885)));
    EXPECT_TRUE(Visible(Find(574)));
    EXPECT_FALSE(Visible(Find(90113)));
    EXPECT_EQ(TextOf(m_pPrompt), "Name of the character to add");
    // Fifteen characters and a terminator fill the 16-byte name field of the request.
    EXPECT_EQ(m_pEdit->m_nMaxLength, 15);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, m_pEdit);
    m_pEdit->SetInputText("Hal");
    // The clock has not moved since the Add button was pressed, so this also shows that Close does
    // not wait for the gap.
    Control(61901);
    EXPECT_FALSE(Visible(St().pWindow));
    EXPECT_FALSE(Visible(Find(65885)));
    EXPECT_EQ(m_pField->m_nPendingInputCode, 0);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, nullptr);
    EXPECT_FALSE(m_pField->OnFriendsTextInput("Hal")) << "the prompt is gone";
    EXPECT_TRUE(SentOf(MSG_FriendRequest).empty());
}

TEST_F(FriendsWindow, TheConfirmedNameIsAddedWithoutWaitingForTheGap) {
    Receive(FriendList(Friends(1)));
    Later(kFriendRequestGapMs);
    Control(61902);
    // Sent at the same clock time as the press that opened the prompt. Holding it back would lose
    // the name the player has just confirmed.
    EXPECT_TRUE(m_pField->OnFriendsTextInput("Hal"));
    EXPECT_EQ(m_pField->m_nPendingInputCode, 0);
    EXPECT_FALSE(Visible(Find(65885)));
    auto v = SentOf(MSG_FriendRequest);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(int32_t(GetMsgU32(v[0].data(), 12)), kFriendAdd);
    EXPECT_EQ(Field(v[0], 16, 16), "Hal");
    // The confirmed name has cleared the code, so it is set again by hand. An empty name then
    // counts as handled but sends nothing.
    m_pField->m_nPendingInputCode = kFriendInputCode;
    EXPECT_TRUE(m_pField->OnFriendsTextInput(""));
    EXPECT_TRUE(SentOf(MSG_FriendRequest).empty()) << "an empty name";
    m_pField->m_nPendingInputCode = 7500;
    EXPECT_FALSE(m_pField->OnFriendsTextInput("Hal")) << "another window's input";
    // The code must stay, because the window that owns it still waits for its text.
    EXPECT_EQ(m_pField->m_nPendingInputCode, 7500);
}

TEST_F(FriendsWindow, AFullSixteenByteNameIsShownWholeAndRemovedCutToFifteen) {
    Receive(FriendList({Friend{"ABCDEFGHIJKLMNOP", 1}}));
    EXPECT_EQ(TextOf(St().apNames[0]), "ABCDEFGHIJKLMNOP");
    Later(kFriendRequestGapMs);
    // The remove ids are 61920 plus the row, so 61921 below is row 1, which has no friend in this
    // list.
    Control(61920);
    auto v = SentOf(MSG_FriendRequest);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(int32_t(GetMsgU32(v[0].data(), 12)), kFriendRemove);
    EXPECT_EQ(Field(v[0], 16, 16), "ABCDEFGHIJKLMNO");
    // Byte 31 is the last of the name field and has to stay zero as the terminator. That is why 16
    // letters are cut to 15 here, although the window shows all of them.
    EXPECT_EQ(v[0][31], 0);
    Later(kFriendRequestGapMs);
    Control(61921);
    EXPECT_TRUE(SentOf(MSG_FriendRequest).empty()) << "a row without a friend";
}

TEST_F(FriendsWindow, ACutNameNeverSplitsADoubleByteCharacter) {
    // Fourteen single bytes, then a double-byte character over bytes 14 and 15.
    Receive(FriendList({Friend{"ABCDEFGHIJKLMN\xB0\xA1", 1}}));
    Later(kFriendRequestGapMs);
    Control(61920);
    auto v = SentOf(MSG_FriendRequest);
    ASSERT_EQ(v.size(), 1u);
    // A plain cut at 15 bytes would keep 0xB0 without its second byte. The whole character is
    // dropped instead, which leaves 14 letters.
    EXPECT_EQ(Field(v[0], 16, 16), "ABCDEFGHIJKLMN");
}

TEST_F(FriendsWindow, TheCountAndPageLinesTakeOnlyFormatsThatFitTheirArguments) {
    // The count is a number, and %s would read it as a pointer. The window must refuse this text
    // and use its built-in one, while the next text, with its two %d, fits and is used.
    SetText(2648, "%s friends");
    SetText(2555, "Seite %d von %d");
    Receive(FriendList(Friends(4)));
    EXPECT_EQ(TextOf(St().pCountLine), "Friends: 4 / 30");
    EXPECT_EQ(TextOf(St().pPageLine), "Seite 1 von 1");
}

TEST_F(FriendsWindow, NothingIsOpenedOrKeptWithoutAWindow) {
    g_FriendsWindowState = FriendsWindowState{};
    Receive(FriendList(Friends(2)));
    // Without a window the list is not even kept, so hasList cannot claim data that no window has
    // shown.
    EXPECT_FALSE(St().hasList);
    m_pField->OpenFriendsWindow();
    RefreshFriendsWindow();
    EXPECT_EQ(St().pWindow, nullptr);
    EXPECT_EQ(Control(61901), 1);
}

} // namespace

namespace {

using namespace socialtest;

class FriendsWindowLife : public SocialWindowTest {};

TEST_F(FriendsWindowLife, ANewFieldSceneWithoutTheWindowTakesNothingOfTheOldOne) {
    m_pField->OnReceiveFriendList(FriendList(Friends(3)).Data());
    ASSERT_TRUE(g_FriendsWindowState.hasList);
    // The old scene and its controls go; the new one has not built its window.
    m_pField = &Enter(std::make_unique<KXFieldScene>());
    // The state is global and outlives the scene. If leaving the old scene did not reset it, this
    // pointer would still name a control that is gone.
    EXPECT_EQ(g_FriendsWindowState.pWindow, nullptr);
    EXPECT_FALSE(g_FriendsWindowState.hasList);
    EXPECT_EQ(m_pField->OnReceiveFriendList(FriendList(Friends(3)).Data()), 1);
    m_pField->OpenFriendsWindow();
    EXPECT_EQ(m_pField->OnFriendsControl(61901), 1);
    EXPECT_FALSE(m_pField->IsCharacterLookupWindowOpen());
    // With no window to fill, the lookup reports false, while the message receivers still return
    // 1.
    EXPECT_FALSE(ShowCharacterLookup(*m_pField, InspectReply("Ash").Data()));
    EXPECT_EQ(m_pField->OnReceiveCharacterLookup(LookupAnswer("Ash", 1).Data()), 1);
}

} // namespace
