// The small windows' controls: the quest notice's requests and its cancel question (the box's own place kept
// once), the hell store's pages and buy, the field object panel's amount steps at their bounds and the
// exchange (a full bag page, busy reels, the 702 bytes), the channel rows, the arena's 820 bytes, the picker
// and the close buttons; the teleport list's rows, OK (942, then the kept 883) and cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_quest_notice.h"
#include "field/field_teleport_list.h"
#include "field/field_text_tables.h"
#include "field_window_fixture.h"
#include "fieldinput/field_window_controls.h"
#include "fieldinput/field_window_family.h"
#include "platform/base/scoped_game_folder.h"
#include "rules/item_slot.h"
#include "sampledata/sample_quest_windows.h"
#include "ui/grid_item.h"
#include "ui/s_flat_window.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

namespace {

using namespace windowcontrols;
using windowtest::WindowFamilyTest;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t kClientId = 0x0102;
// Fits in one byte, so the expected messages built by hand set byte 6 and leave byte 7 at zero.
constexpr uint16_t kOwnHumanId = 0x0033;
constexpr uint32_t kNow = 200000;

// Sends control ids to OnFieldWindowControl as a click would, with just the windows and labels a
// test creates. What follows is read from the sent messages, the field's members and the controls.
// The confirm box is there from the start, but hidden.
class SmallWindowsTest : public WindowFamilyTest {
protected:
    void SetUp() override {
        WindowFamilyTest::SetUp();
        g_pTimerManager = nullptr;
        // The clock stands still during a test, so stamps can be compared with kNow exactly.
        g_nGameTime = kNow;
        // The place kept for the box and the notice's copy are globals: without this reset a
        // cancel question from one test would count as the second one in the next.
        g_bRestoreConfirmBoxPos = 0;
        g_vConfirmBoxPos[0] = g_vConfirmBoxPos[1] = 0.0f;
        std::memset(g_QuestNoticeCopy, 0, sizeof(g_QuestNoticeCopy));
        m_pBox = new SMessageBox("", kMessageBoxOkCancel, 0.0f, 0.0f);
        m_pField->m_pControlContainer->AddControl(m_pBox);
        m_pBox->SetVisible(0);
        m_pField->m_pConfirmBox = m_pBox;
    }
    void TearDown() override {
        // The field's own pointers are cleared before the base fixture takes the scene down.
        m_pField->m_pConfirmBox = nullptr;
        m_pField->m_pMyHuman = nullptr;
        g_bRestoreConfirmBoxPos = 0;
        std::memset(g_QuestNoticeCopy, 0, sizeof(g_QuestNoticeCopy));
        WindowFamilyTest::TearDown();
    }
    // Checks the handler's contract on each call: a taken id sets the result to 0, one that is not
    // taken leaves it as it was. The -1 put in beforehand makes an untouched result visible.
    bool Take(int32_t nId, int32_t nValue = 0) {
        int32_t nResult = -1;
        const bool bTaken = m_pField->OnFieldWindowControl(nId, nValue, &nResult);
        EXPECT_EQ(nResult, bTaken ? 0 : -1) << nId;
        return bTaken;
    }
    // Adds an empty text control that the handlers can find by its id. The text stays "" until one
    // of them writes to it, which lets a test prove that nothing was written.
    SText* Label(int32_t nId) {
        auto* p = new SText(-1, "", 0xFFFFFFFF, 0.0f, 0.0f, 80.0f, 12.0f, 0, 0, 0, 0);
        p->m_nControlId = nId;
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    SListBox* List(int32_t nId) {
        auto* p = new SListBox(-1, 200, 20, 0.0f, 0.0f, 300.0f, 320.0f, 0, 4, 1, kListNoScrollBar, 0);
        p->m_nControlId = nId;
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    // Gives the field an own human with an id and a place. Messages that carry the human's id or
    // position need it, so such tests call this before the click.
    void Own() {
        m_pHuman = new KXHuman(m_pField.get());
        m_pHuman->m_nValue = kOwnHumanId;
        m_pHuman->m_fX = 2112.0f;
        m_pHuman->m_fZ = 1714.0f;
        m_pField->m_pObjectGroup->AddChild(m_pHuman);
        m_pField->m_pMyHuman = m_pHuman;
    }
    void SetGold(int32_t nGold) { SetRecordGold(m_pManager->m_OwnCharacter, nGold); }
    int32_t Gold() { return GetRecordGold(m_pManager->m_OwnCharacter); }
    // The socket's own header bytes (key index and check at +2, the time at +8) left out.
    static Bytes Body(Bytes v) {
        // Works on its own copy and skips positions past the end, so a message that is too short
        // shows up as a failed comparison and not as a write outside the vector.
        for (size_t i : {2u, 3u, 8u, 9u, 10u, 11u}) {
            if (i < v.size()) {
                v[i] = 0;
            }
        }
        return v;
    }
    static const char* FirstLine(SMessageBox* p) {
        // A box without a first line gives "", so a text comparison fails in the normal way
        // instead of reading through null.
        return p->m_pFirstLine != nullptr ? p->m_pFirstLine->GetText() : "";
    }

    SMessageBox* m_pBox = nullptr;
    KXHuman* m_pHuman = nullptr;
};

// --- quest notice ---

struct NoticeRequestCase {
    const char* szName;
    int32_t nId;
    // Goes to byte 12 of the notice's copy, where the handler looks up whether the mission was
    // already accepted.
    uint8_t byAccepted;
    uint16_t wType;
    uint32_t dwValue;
};

class QuestNoticeRequestTest : public SmallWindowsTest, public testing::WithParamInterface<NoticeRequestCase> {};

TEST_P(QuestNoticeRequestTest, SendsItsSixteenBytes) {
    const NoticeRequestCase& c = GetParam();
    g_QuestNoticeCopy[12] = c.byAccepted;
    ASSERT_TRUE(Take(c.nId));
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    // The expected message is the header stretched with zeros to its full 16 bytes, with the value
    // at byte 12.
    Bytes vExpected = Header(16, c.wType);
    vExpected.resize(16, 0);
    PutI32(vExpected, 12, int32_t(c.dwValue));
    EXPECT_EQ(Body(v[0]), vExpected);
    // These requests go out directly, without the confirm question.
    EXPECT_FALSE(m_pBox->IsVisible());
}

// Type 841 carries 1 for accepting and 0 for giving up. Accepting sends 1 whether or not the
// mission was accepted before. Giving up is sent at once only while the notice's byte is 0; with 1
// the next test expects a question.
INSTANTIATE_TEST_SUITE_P(Requests, QuestNoticeRequestTest,
                         testing::Values(NoticeRequestCase{"mission_request", 177561, 0, 840, 0},
                                         NoticeRequestCase{"accept", 177562, 0, 841, 1},
                                         NoticeRequestCase{"accept_while_accepted", 177562, 1, 841, 1},
                                         NoticeRequestCase{"cancel_not_yet_accepted", 177563, 0, 841, 0}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SmallWindowsTest, CancellingAnAcceptedMissionAsksOverTheWindowAndKeepsTheFirstPlace) {
    g_QuestNoticeCopy[12] = 1;
    SControl* pWindow = Window(177551, 1);
    pWindow->SetPosition(100.0f, 50.0f);
    pWindow->SetSize(400.0f, 300.0f);
    m_pField->m_pQuestNoticeWindow = pWindow;
    m_pBox->SetPosition(7.0f, 9.0f);
    // The box's size is read, not written down as a number, so the centring below holds for
    // whatever size the box has.
    const float fBoxWidth = m_pBox->m_fWidth;
    const float fBoxHeight = m_pBox->m_fHeight;

    ASSERT_TRUE(Take(177563));
    // Nothing is sent yet: at this point the click has just put the question up.
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_pBox->IsVisible());
    EXPECT_EQ(m_pBox->GetRequestCode(), 62420);
    EXPECT_EQ(g_bRestoreConfirmBoxPos, 1);
    EXPECT_FLOAT_EQ(g_vConfirmBoxPos[0], 7.0f);
    EXPECT_FLOAT_EQ(g_vConfirmBoxPos[1], 9.0f);
    // The box is centred over the notice window: a box 200 wide would stand at 100 + (400 - 200) /
    // 2 = 200.
    EXPECT_FLOAT_EQ(m_pBox->m_fX, 100.0f + (400.0f - fBoxWidth) / 2.0f);
    EXPECT_FLOAT_EQ(m_pBox->m_fY, 50.0f + (300.0f - fBoxHeight) / 2.0f);

    // Asked again before the box was hidden: the box's own place stays the first one.
    ASSERT_TRUE(Take(177563));
    // By now the box stands over the window. Keeping that place would overwrite 7, 9, and the box
    // would later go back to the notice window instead of its own place.
    EXPECT_FLOAT_EQ(g_vConfirmBoxPos[0], 7.0f);
    EXPECT_FLOAT_EQ(g_vConfirmBoxPos[1], 9.0f);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SmallWindowsTest, ACancelQuestionWithoutAWindowWidthLeavesTheBoxWhereItIs) {
    g_QuestNoticeCopy[12] = 1;
    m_pField->m_pQuestNoticeWindow = Window(177551, 1);
    // Without a width there is nothing to centre over. The question is still shown, but no place
    // is kept, so the flag stays 0 and nothing is put back later.
    m_pField->m_pQuestNoticeWindow->SetSize(0.0f, 300.0f);
    m_pBox->SetPosition(7.0f, 9.0f);
    ASSERT_TRUE(Take(177563));
    EXPECT_TRUE(m_pBox->IsVisible());
    EXPECT_EQ(g_bRestoreConfirmBoxPos, 0);
    EXPECT_FLOAT_EQ(m_pBox->m_fX, 7.0f);
}

TEST_F(SmallWindowsTest, WithoutTheConfirmBoxTheCancelIsSentAtOnce) {
    g_QuestNoticeCopy[12] = 1;
    // With no box to ask through, the click counts as confirmed and the request goes out with
    // value 0, although the mission was accepted.
    m_pField->m_pConfirmBox = nullptr;
    ASSERT_TRUE(Take(177563));
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), 841);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 0u);
}

TEST_F(SmallWindowsTest, TheTrackerFlipsTheWindowAndTheOtherButtonsHideOrFlip) {
    SControl* pWindow = Window(177551, 0);
    SControl* pExtra = Window(277551, 0);
    // 177565 flips the notice window, 177569 just hides it and 177570 flips the second window. The
    // flips are pressed twice to see both directions.
    ASSERT_TRUE(Take(177565));
    EXPECT_TRUE(pWindow->IsVisible());
    ASSERT_TRUE(Take(177565));
    EXPECT_FALSE(pWindow->IsVisible());
    // Shown again first, since hiding a hidden window would prove nothing.
    pWindow->SetVisible(1);
    ASSERT_TRUE(Take(177569));
    EXPECT_FALSE(pWindow->IsVisible());
    ASSERT_TRUE(Take(177570));
    EXPECT_TRUE(pExtra->IsVisible());
    ASSERT_TRUE(Take(177570));
    EXPECT_FALSE(pExtra->IsVisible());
}

// --- hell store ---

TEST_F(SmallWindowsTest, AHellStoreButtonShowsItsTwentyLinesAndPressesOnlyItself) {
    // The page's lines are read from files in the game folder, so a folder with sample files takes
    // its place for the length of this test.
    qeltest::ScopedGameFolder folder;
    ASSERT_TRUE(sampledata::WriteQuestContentFiles(folder.Path()));
    Window(windowfamily::kHellStoreWindowId, 1);
    SListBox* pList = List(windowfamily::kHellStoreListId);
    SButton* apButtons[4];
    for (int i = 0; i < 4; ++i) {
        apButtons[i] = Button(6193 + i);
        // All four buttons start pressed, so releasing the other three can be seen.
        apButtons[i]->SetSelected(1);
    }
    ASSERT_TRUE(Take(6195));
    ASSERT_EQ(pList->GetItemCount(), 20);
    EXPECT_STREQ(pList->GetItem(0)->GetText(), " Hell ring") << "line 61 opens the third page";
    EXPECT_STREQ(pList->GetItem(19)->GetText(), " Hell ring: line 20 of its page.");
    // The pressed button's id is kept in the field; buying later uses it as the request code.
    EXPECT_EQ(m_pField->m_nHellStoreValueB, 6195);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(apButtons[i]->m_bSelected, i == 2 ? 1 : 0) << i;
    }
    // With the store hidden every button is released.
    Find(windowfamily::kHellStoreWindowId)->SetVisible(0);
    // The page is still filled while the store is hidden, but even the button just pressed, 6196,
    // ends up released.
    ASSERT_TRUE(Take(6196));
    EXPECT_STREQ(pList->GetItem(0)->GetText(), " Hell wings");
    for (SButton* p : apButtons) {
        EXPECT_EQ(p->m_bSelected, 0);
    }
}

TEST_F(SmallWindowsTest, BuyAsksWithTheChosenGoodAndTheStoreKeeperUnlessTheBoxIsUp) {
    // ValueA becomes the box's argument and ValueB, the id of the page's button, its request code.
    m_pField->m_nHellStoreValueA = 4321;
    m_pField->m_nHellStoreValueB = 6194;
    ASSERT_TRUE(Take(6192));
    EXPECT_TRUE(m_pBox->IsVisible());
    EXPECT_EQ(m_pBox->GetRequestCode(), 6194);
    EXPECT_EQ(m_pBox->m_nRequestArgument, 4321);
    // The value changes while the box is up. If the second click asked again, the code would turn
    // to 6196 and the answer would belong to another question than the one on screen.
    m_pField->m_nHellStoreValueB = 6196;
    ASSERT_TRUE(Take(6192));
    EXPECT_EQ(m_pBox->GetRequestCode(), 6194) << "a shown box is not asked again";
}

// --- field object panel ---

struct AmountCase {
    const char* szName;
    int32_t nId;
    int32_t nAmount;
    int32_t nGold;
    int32_t nAfter;
    bool bLabels; // the labels were written
};

class AmountStepTest : public SmallWindowsTest, public testing::WithParamInterface<AmountCase> {};

// Each case presses one step button once. The amount stays between 1000 and 100000, and a step up
// also needs the gold to cover it. The two labels tell a step that was cut at a bound from one
// that was refused.
TEST_P(AmountStepTest, StaysWithinItsBounds) {
    const AmountCase& c = GetParam();
    SText* pAmount = Label(6416);
    SText* pRemaining = Label(6408);
    m_pField->m_nFieldObjectAmount = c.nAmount;
    SetGold(c.nGold);
    ASSERT_TRUE(Take(c.nId));
    EXPECT_EQ(m_pField->m_nFieldObjectAmount, c.nAfter);
    if (c.bLabels) {
        char sz[32];
        std::snprintf(sz, sizeof(sz), "%6d", c.nAfter);
        EXPECT_STREQ(pAmount->GetText(), sz);
        // Shows the gold left after the amount. A step down does not look at the gold: with 0 gold
        // and 15000 chosen, the label reads -15000 padded to ten characters.
        std::snprintf(sz, sizeof(sz), "%10d", c.nGold - c.nAfter);
        EXPECT_STREQ(pRemaining->GetText(), sz);
    } else {
        // A refused step writes neither label, so both still hold the empty text they were created
        // with.
        EXPECT_STREQ(pAmount->GetText(), "");
        EXPECT_STREQ(pRemaining->GetText(), "");
    }
    EXPECT_TRUE(Sent().empty());
}

// Going down, 5000 - 10000 is raised to 1000. Going up, the gold beyond the current amount must
// reach the full step: 15000 - 5000 = 10000 is enough, 1999 - 1000 = 999 is not. 95000 + 10000 is
// cut to 100000. A step that starts at a bound still rewrites the labels.
INSTANTIATE_TEST_SUITE_P(
    Steps, AmountStepTest,
    testing::Values(AmountCase{"down_ten_thousand", 6402, 25000, 0, 15000, true},
                    AmountCase{"down_ten_thousand_stops_at_minimum", 6402, 5000, 0, 1000, true},
                    AmountCase{"down_thousand_at_minimum", 6403, 1000, 0, 1000, true},
                    AmountCase{"down_thousand", 6403, 3000, 0, 2000, true},
                    // 9999 left over does not cover a step of 10000: nothing at all happens.
                    AmountCase{"up_ten_thousand_short_by_one", 6404, 5000, 5000 + 9999, 5000, false},
                    AmountCase{"up_ten_thousand_exactly_covered", 6404, 5000, 15000, 15000, true},
                    AmountCase{"up_ten_thousand_stops_at_maximum", 6404, 95000, 1000000, 100000, true},
                    AmountCase{"up_thousand_at_maximum", 6405, 100000, 1000000, 100000, true},
                    AmountCase{"up_thousand_short", 6405, 1000, 1999, 1000, false}),
    [](const auto& info) { return std::string(info.param.szName); });

// Sets the panel up so that the exchange can go through: an empty bag page, two idle reels and an
// amount of 30000. Each test then takes away one of these or sets the gold.
class ExchangeTest : public SmallWindowsTest {
protected:
    void SetUp() override {
        SmallWindowsTest::SetUp();
        // The second page is the one shown, so a check that looked at the first page by mistake
        // would give another answer.
        m_pField->m_pCurrentBagGrid = m_pField->m_apBagGrids[1];
        m_pChat = List(65667);
        m_pField->m_pChatList = m_pChat;
        // Loops by reference, because the new panels must be stored in the field's own array.
        for (SReelPanel*& p : m_pField->m_apReelPanels) {
            p = new SReelPanel(0, 0.0f, 0.0f);
            m_pField->m_pControlContainer->AddControl(p);
        }
        m_pField->m_nFieldObjectAmount = 30000;
        DefineItem(500, 0);
    }
    void TearDown() override {
        m_pField->m_pChatList = nullptr;
        // The reels and the chat list also hang in the control container, so the field's pointers
        // to them are cleared before the base class takes it down.
        for (SReelPanel*& p : m_pField->m_apReelPanels) {
            p = nullptr;
        }
        SmallWindowsTest::TearDown();
    }
    // Puts one item into each of the page's 6 x 5 = 30 cells, so there is no room left for even a
    // 1 x 1 item.
    void FillCurrentPage() {
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 5; ++c) {
                Put(m_pField->m_pCurrentBagGrid, Slot(500), c, r);
            }
        }
    }
    SListBox* m_pChat = nullptr;
};

TEST_F(ExchangeTest, SendsTheAmountSpinsBothReelsAndTakesTheGoldAtOnce) {
    SetGold(50000);
    ASSERT_TRUE(Take(6401));
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    Bytes vExpected = Header(20, 702);
    vExpected.resize(20, 0);
    PutI32(vExpected, 12, 1);
    // The chosen amount follows the fixed 1 at byte 12.
    PutI32(vExpected, 16, 30000);
    EXPECT_EQ(Body(v[0]), vExpected);
    // 50000 - 30000. The own record is reduced with the click, before any answer could have
    // arrived.
    EXPECT_EQ(Gold(), 20000);
    for (SReelPanel* p : m_pField->m_apReelPanels) {
        EXPECT_EQ(p->m_nSpinValue, 30000);
    }
    EXPECT_EQ(m_pChat->GetItemCount(), 0);
}

TEST_F(ExchangeTest, AFullBagPageShowsTheNoRoomLineAndSendsNothingEvenWithGold) {
    // Far more gold than needed, so the full page is the only thing that can stop the exchange.
    SetGold(1000000);
    FillCurrentPage();
    ASSERT_TRUE(Take(6401));
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(m_pChat->GetItemCount(), 1);
    EXPECT_EQ(m_pChat->GetItem(0)->m_aLineSprites[0].m_dwColor, 0xFFFFAAAAu);
    EXPECT_EQ(Gold(), 1000000);
    // Another page with room does not count: only the page shown is asked.
    EXPECT_GE(m_pField->m_apBagGrids[0]->FindFreeCell(1, 1).nColumn, 0);
}

TEST_F(ExchangeTest, NothingWhileAReelIsBusyOrTheGoldIsShort) {
    // One short of the amount of 30000.
    SetGold(29999);
    ASSERT_TRUE(Take(6401));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Gold(), 29999);
    SetGold(50000);
    // Now the gold is enough and the reels are the obstacle, one at a time: the second by its busy
    // byte, then the first by its spin state. The byte goes back to 0 in between, so each
    // condition has to stop the exchange by itself.
    m_pField->m_apReelPanels[1]->m_byBusy = 1;
    ASSERT_TRUE(Take(6401));
    m_pField->m_apReelPanels[1]->m_byBusy = 0;
    m_pField->m_apReelPanels[0]->m_nSpinState = 2;
    ASSERT_TRUE(Take(6401));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Gold(), 50000);
    // Unlike the full bag page, these refusals add no line to the chat.
    EXPECT_EQ(m_pChat->GetItemCount(), 0);
}

TEST_F(SmallWindowsTest, ThePanelsOtherButtons) {
    SControl* pPanel = Window(windowfamily::kFieldObjectPanelId, 1);
    SControl* p15715 = Window(15715, 1);
    ASSERT_TRUE(Take(6421));
    EXPECT_FALSE(pPanel->IsVisible());
    ASSERT_TRUE(Take(15733));
    EXPECT_FALSE(p15715->IsVisible());
    // The next message carries the own human's id, so the human must exist before the click.
    Own();
    ASSERT_TRUE(Take(15716));
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    // Built byte by byte: 248 fits in the low length byte, 1650 is 0x0672 and gives 0x72 and 0x06,
    // and the rest of the message stays zero.
    Bytes vExpected(248, 0);
    vExpected[0] = 248;
    vExpected[4] = uint8_t(1650 & 0xFF);
    vExpected[5] = uint8_t(1650 >> 8);
    vExpected[6] = uint8_t(kOwnHumanId);
    EXPECT_EQ(Body(v[0]), vExpected);
}

// --- channel list ---

struct ChannelCase {
    const char* szName;
    int32_t nRow;
    bool bAsks;
    // The channel expected to wait for the answer; -5 means the click changed nothing.
    int32_t nPending;
};

class ChannelRowTest : public SmallWindowsTest, public testing::WithParamInterface<ChannelCase> {};

// Rows 0 to 2 hold the channels 1 to 3, and channel 2 is the current one. A question is expected
// for rows 0 and 2 alone, and a refused row must not touch the pending channel.
TEST_P(ChannelRowTest, AsksOnlyForAnotherListedChannel) {
    const ChannelCase& c = GetParam();
    m_pField->m_nChannelListRowCount = 3;
    for (int i = 0; i < 3; ++i) {
        m_pField->m_anChannelListNumber[i] = i + 1;
        std::snprintf(m_pField->m_aszChannelListName[i], sizeof(m_pField->m_aszChannelListName[i]), "Sample-%d", i + 1);
    }
    // A number that is filled in but not listed: checking the row against the table's size instead
    // of the row count would offer channel 9.
    m_pField->m_anChannelListNumber[3] = 9; // past the row count
    m_pManager->m_anServerChoice[1] = 2;
    // No row holds -5, so the value still being there proves that nothing was written.
    m_pField->m_nPendingChannel = -5;
    ASSERT_TRUE(Take(12289, c.nRow));
    EXPECT_EQ(m_pBox->IsVisible(), c.bAsks ? 1 : 0);
    EXPECT_EQ(m_pField->m_nPendingChannel, c.nPending);
    if (c.bAsks) {
        EXPECT_EQ(m_pBox->GetRequestCode(), 7100);
        char sz[32];
        // The sample names end in their channel's number, so the expected channel also gives the
        // expected text.
        std::snprintf(sz, sizeof(sz), "Switch to Sample-%d?", c.nPending);
        EXPECT_STREQ(FirstLine(m_pBox), sz);
    }
    EXPECT_TRUE(Sent().empty());
}

// The row comes from the control as a plain number. -1 and 4000 would index outside the table, so
// they must be turned away before the table is read.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChannelRowTest,
    testing::Values(ChannelCase{"another_channel", 0, true, 1}, ChannelCase{"the_last_row", 2, true, 3},
                    ChannelCase{"the_current_channel", 1, false, -5}, ChannelCase{"past_the_rows", 3, false, -5},
                    ChannelCase{"no_row", -1, false, -5}, ChannelCase{"far_past_the_table", 4000, false, -5}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SmallWindowsTest, AChannelNameFillingItsFieldIsCutAtItsEnd) {
    m_pField->m_nChannelListRowCount = 1;
    m_pField->m_anChannelListNumber[0] = 4;
    // Fills the field with no closing zero, and the next row's field with another letter. A copy
    // that ran on to the next zero would pick up an X.
    std::memset(m_pField->m_aszChannelListName[0], 'N', sizeof(m_pField->m_aszChannelListName[0]));
    std::memset(m_pField->m_aszChannelListName[1], 'X', sizeof(m_pField->m_aszChannelListName[1]));
    m_pManager->m_anServerChoice[1] = 1;
    m_pBox->m_byLayout = kMessageBoxOkCancel;
    ASSERT_TRUE(Take(12289, 0));
    EXPECT_EQ(m_pField->m_nPendingChannel, 4);
    // A long question may be split over the box's two lines, so both are joined before comparing.
    const std::string strQuestion =
        std::string(FirstLine(m_pBox)) + (m_pBox->m_pSecondLine != nullptr ? m_pBox->m_pSecondLine->GetText() : "");
    EXPECT_EQ(strQuestion.find('X'), std::string::npos);
    EXPECT_EQ(strQuestion, "Switch to " + std::string(47, 'N') + "?");
}

TEST_F(SmallWindowsTest, TheChannelListCloses) {
    SControl* pWindow = Window(12288, 1);
    ASSERT_TRUE(Take(12291));
    EXPECT_FALSE(pWindow->IsVisible());
}

// --- arena ---

TEST_F(SmallWindowsTest, RegisteringForTheArenaSendsTheCommandOnceTheNoticeExists) {
    // Registering takes two clicks: 90633 opens the panel with the question, then 90521 says yes.
    // The yes sends the command and hides both the panel and the notice.
    SControl* pPanel = Window(90520, 0);
    SText* pText = Label(90524);
    SControl* pNotice = Window(90631, 1);
    ASSERT_TRUE(Take(90633));
    EXPECT_TRUE(pPanel->IsVisible());
    EXPECT_STREQ(pText->GetText(), "Deseja se registrar na arena?");
    ASSERT_TRUE(Take(90521));
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    Bytes vExpected = Header(124, 820);
    vExpected.resize(124, 0);
    // Fourteen letters and the closing zero, placed at byte 12. This 820 message is 124 bytes
    // long, while the timed commands send the same type with 288.
    std::memcpy(vExpected.data() + 12, "registerbattle", 15);
    EXPECT_EQ(Body(v[0]), vExpected);
    EXPECT_FALSE(pNotice->IsVisible());
    EXPECT_FALSE(pPanel->IsVisible());
}

// The notice window 90631 is missing at first, and that alone keeps the yes from sending. Buttons
// 90522 and 90634 close the panel and the notice without a command.
TEST_F(SmallWindowsTest, WithoutTheArenaNoticeYesOnlyHidesThePanel) {
    SControl* pPanel = Window(90520, 1);
    ASSERT_TRUE(Take(90521));
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(pPanel->IsVisible());
    pPanel->SetVisible(1);
    ASSERT_TRUE(Take(90522));
    EXPECT_FALSE(pPanel->IsVisible());
    SControl* pNotice = Window(90631, 1);
    ASSERT_TRUE(Take(90634));
    EXPECT_FALSE(pNotice->IsVisible());
}

// --- picker and close buttons ---

TEST_F(SmallWindowsTest, PickerButtonsFlipClearAndClose) {
    SControl* pPicker = Window(8705, 1);
    m_pField->m_pPickerPanel = pPicker;
    for (int i = 0; i < KXFieldScene::kPickerButtons; ++i) {
        // The handler reaches the buttons through this array, by the control id minus 8706.
        m_pField->m_apPickerButtons[i] = Button(8706 + i);
    }
    // Ids 8706 to 8805 stand for the indexes 0 to 99; the fifth and the last are tried, and 8706 +
    // 100 = 8806 is the first one past them.
    ASSERT_TRUE(Take(8706 + 5));
    EXPECT_EQ(m_pField->m_apPickerButtons[5]->m_bSelected, 1);
    ASSERT_TRUE(Take(8706 + 99));
    EXPECT_EQ(m_pField->m_apPickerButtons[99]->m_bSelected, 1);
    ASSERT_TRUE(Take(8806)) << "index 100 is taken without effect";
    ASSERT_TRUE(Take(8813));
    ASSERT_TRUE(Take(8810));
    for (SButton* p : m_pField->m_apPickerButtons) {
        EXPECT_EQ(p->m_bSelected, 0);
    }
    // A chosen cell is put in first, so the reset to -1, -1 on closing can be seen. Leaving it
    // would tie the next opening to an old cell.
    m_pField->m_nPickerCellX = 3;
    m_pField->m_nPickerCellY = 4;
    ASSERT_TRUE(Take(8807));
    EXPECT_FALSE(pPicker->IsVisible());
    EXPECT_EQ(m_pField->m_nPickerCellX, -1);
    EXPECT_EQ(m_pField->m_nPickerCellY, -1);
    pPicker->SetVisible(1);
    ASSERT_TRUE(Take(8809));
    EXPECT_FALSE(pPicker->IsVisible());
    EXPECT_TRUE(Sent().empty()) << "no item waits for the picker";
    EXPECT_FALSE(Take(8808));
    // The array and the panel pointer were filled by this test, not by the fixture, so they are
    // emptied here as well.
    std::fill(std::begin(m_pField->m_apPickerButtons), std::end(m_pField->m_apPickerButtons), nullptr);
    m_pField->m_pPickerPanel = nullptr;
}

TEST_F(SmallWindowsTest, CloseButtonsHideTheirPanels) {
    SControl* pShopSecond = Window(6000111, 1);
    auto* pClose = new SButton(-1, 0.0f, 0.0f, 20.0f, 20.0f, 0xFFFFFFFF, 0, " ");
    pClose->m_nControlId = 565887;
    // Here the close button really exists and hangs in the window it closes; for the other two
    // panels the id alone is enough.
    pShopSecond->AddChild(pClose);
    SControl* p3000080 = Window(3000080, 1);
    SControl* p4000011 = Window(4000011, 1);
    ASSERT_TRUE(Take(565887));
    EXPECT_FALSE(pShopSecond->IsVisible());
    ASSERT_TRUE(Take(3000082));
    EXPECT_FALSE(p3000080->IsVisible());
    ASSERT_TRUE(Take(4000163));
    EXPECT_FALSE(p4000011->IsVisible());
}

// --- teleport list ---

class TeleportListTest : public SmallWindowsTest {
protected:
    // Opens the list window with five rows and defines the item that the tests use from the bag.
    void SetUp() override {
        SmallWindowsTest::SetUp();
        m_pWindow = Window(kTeleportWindowId, 1);
        m_pList = List(kTeleportListId);
        for (int i = 0; i < 5; ++i) {
            m_pList->AddItem(new SListBoxItem(" place", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0));
        }
        DefineItem(3200, 0);
    }
    // A waiting item use from bag slot nSlot (source kind 1).
    void Wait(int32_t nSlot, uint16_t wRow = 0) {
        // Writes the waiting use directly into the field: length 36, type 883, the source kind at
        // 12, the slot at 16 and the chosen row at 32. Rows count from 1 there, so wRow 0 means
        // that none has been chosen yet.
        uint8_t* p = m_pField->m_PendingUseItemMsg;
        std::memset(p, 0, 36);
        SetMsgU16(p, 0, 36);
        SetMsgU16(p, 4, 883);
        SetMsgU16(p, 6, 1);
        SetMsgU32(p, 12, 1);
        SetMsgU32(p, 16, uint32_t(nSlot));
        SetMsgU16(p, 32, wRow);
    }
    // Puts the stack in both places where the game keeps it, the character's record and the bag
    // grid, since using a piece has to change the two together. Slot 43, for example, is page 1,
    // column 3, row 2.
    SGridControlItem* PutStack(int32_t nSlot, int nAmount) {
        ItemSlot s = Slot(3200);
        SetItemAmount(s, nAmount);
        m_pManager->m_OwnCharacter.m_aInventory[nSlot] = s;
        return Put(m_pField->m_apBagGrids[GetBagSlotPage(nSlot)], s, GetBagSlotColumn(nSlot), GetBagSlotRow(nSlot));
    }
    SControl* m_pWindow = nullptr;
    SListBox* m_pList = nullptr;
};

TEST_F(TeleportListTest, ARowIsTheWaitingUsesDestination) {
    Wait(43);
    ASSERT_TRUE(Take(12545, 3));
    // Row 3 is stored as 4. Counting from 1 keeps 0 free for "nothing chosen", which OK relies on
    // when it falls back to the selected row.
    EXPECT_EQ(GetMsgU16(m_pField->m_PendingUseItemMsg, 32), 4);
    EXPECT_TRUE(m_pWindow->IsVisible());
}

TEST_F(TeleportListTest, ARowWithoutAWaitingUseClosesTheWindowUnlessAListOwnsIt) {
    // The window serves three purposes, tried here in turn: the quest subjects, a server's
    // teleport list and a waiting item use. While one of the first two is active, a click on a row
    // neither closes the window nor writes into the waiting use.
    m_pField->m_bQuestSubjectListShown = 1;
    ASSERT_TRUE(Take(12545, 2));
    EXPECT_TRUE(m_pWindow->IsVisible()) << "the quest subjects own the window";
    m_pField->m_bQuestSubjectListShown = 0;
    m_pField->m_nTeleportListValue = 77;
    Wait(43);
    ASSERT_TRUE(Take(12545, 2));
    EXPECT_EQ(GetMsgU16(m_pField->m_PendingUseItemMsg, 32), 0) << "a server teleport list owns the window";
    m_pField->m_nTeleportListValue = 0;
    // A zeroed message means that no use is waiting. With no owner left, the click closes the
    // window.
    std::memset(m_pField->m_PendingUseItemMsg, 0, 36);
    ASSERT_TRUE(Take(12545, 2));
    EXPECT_FALSE(m_pWindow->IsVisible());
}

TEST_F(TeleportListTest, OkLeavesTheGameAndKeepsTheItemUseForLater) {
    Own();
    const int32_t nSlot = 30 + 2 * 5 + 3; // page 1, row 2, column 3
    SGridControlItem* pItem = PutStack(nSlot, 3);
    // Row 5 was already chosen, so OK must keep it and not look at the list's selection.
    Wait(nSlot, 5);
    ASSERT_TRUE(Take(12546));

    auto v = Sent();
    ASSERT_EQ(v.size(), 1u) << "only the leave request goes now";
    Bytes vLeave(16, 0);
    vLeave[0] = 16;
    vLeave[4] = uint8_t(942 & 0xFF);
    vLeave[5] = uint8_t(942 >> 8);
    vLeave[6] = uint8_t(kOwnHumanId);
    // The request to leave is 16 bytes with 1 at byte 12.
    vLeave[12] = 1;
    EXPECT_EQ(Body(v[0]), vLeave);

    Bytes vUse = Header(36, 883);
    vUse.resize(36, 0);
    PutI32(vUse, 12, 1);
    PutI32(vUse, 16, nSlot);
    // Wait left the position at zero, so these bytes show that OK fills in where the human stands:
    // 2112 is 0x0840 and 1714 is 0x06B2, low byte first.
    vUse[28] = uint8_t(2112 & 0xFF);
    vUse[29] = uint8_t(2112 >> 8);
    vUse[30] = uint8_t(1714 & 0xFF);
    vUse[31] = uint8_t(1714 >> 8);
    vUse[32] = 5;
    EXPECT_EQ(Bytes(m_pField->m_DeferredUseItemMsg, m_pField->m_DeferredUseItemMsg + 36), vUse);
    // The flag and the start time hand the message to the timed commands, which send it once more
    // than 5000 ms have passed.
    EXPECT_EQ(m_pField->m_bDeferredUseItem, 1);
    EXPECT_EQ(m_pField->m_nDeferredUseItemTime, kNow);
    EXPECT_EQ(m_pField->m_nLastUseItemTime, kNow);
    // The waiting use is cleared once it has been copied, so a second OK would find nothing to
    // send.
    EXPECT_EQ(Bytes(m_pField->m_PendingUseItemMsg, m_pField->m_PendingUseItemMsg + 36), Bytes(36, 0));
    // One piece of the three is taken off at the click, before the use is sent, and the number
    // drawn on the item follows.
    EXPECT_EQ(GetItemAmount(*pItem->GetItem()), 2);
    EXPECT_STREQ(pItem->m_Sprite.m_szText, " 2");
    EXPECT_FALSE(m_pWindow->IsVisible());
}

TEST_F(TeleportListTest, TheLastPieceLeavesItsGridAndItsSlot) {
    // Slot 119 is page 3, and 29 = 5 * 5 + 4 gives row 5, column 4, the cell asked for below.
    const int32_t nSlot = 90 + 29; // the last cell of the last page
    PutStack(nSlot, 1);
    Wait(nSlot);
    // Index 2 is stored as row 3, the same counting from 1 as a click on a row.
    m_pList->m_nSelectedIndex = 2; // no row chosen yet: the selected one
    ASSERT_TRUE(Take(12546));
    EXPECT_EQ(m_pField->m_apBagGrids[3]->PickItemAt(4, 5), nullptr);
    // Item code 0 is an empty slot. Clearing the grid alone would leave the record with a piece
    // that is no longer shown.
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_aInventory[nSlot].m_nItemCode, 0);
    EXPECT_EQ(GetMsgU16(m_pField->m_DeferredUseItemMsg, 32), 3);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(TeleportListTest, ABagSlotOutsideTheBagsTouchesNoItem) {
    PutStack(5, 2);
    // Four pages of 30 cells give the slots 0 to 119, so 120 is the first one outside. No stack is
    // reduced, but the message is still kept with the slot it came with.
    Wait(120);
    ASSERT_TRUE(Take(12546));
    EXPECT_EQ(GetItemAmount(m_pManager->m_OwnCharacter.m_aInventory[5]), 2);
    EXPECT_EQ(GetMsgU32(m_pField->m_DeferredUseItemMsg, 16), 120u);
}

TEST_F(TeleportListTest, OkWithoutAWaitingUseOnlyClosesTheWindow) {
    // A row is selected, yet a selection alone is not enough to start a leave: a use has to be
    // waiting.
    m_pList->m_nSelectedIndex = 1;
    ASSERT_TRUE(Take(12546));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pField->m_bDeferredUseItem, 0);
    EXPECT_FALSE(m_pWindow->IsVisible());
}

TEST_F(TeleportListTest, OkWithAServerListAsksForTheSelectedDestination) {
    m_pField->m_nTeleportListValue = 77;
    m_pField->m_nTeleportListCount = 5;
    m_pList->m_nSelectedIndex = 4;
    // A waiting use is present too, to show that the server's list goes first and the use is not
    // kept for later.
    Wait(43);
    ASSERT_TRUE(Take(12546));
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), kMsgTeleportRequest);
    // The selected index is sent as it is, counted from 0, while the item use stores its row
    // counted from 1.
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), 4u);
    EXPECT_EQ(m_pField->m_bDeferredUseItem, 0);
}

TEST_F(TeleportListTest, OkWithTheQuestSubjectsGivesTheListUp) {
    m_pField->m_bQuestSubjectListShown = 1;
    m_pList->m_nSelectedIndex = 1;
    // Again a waiting use is present: with the quest subjects shown, OK gives up the list and
    // sends or defers nothing.
    Wait(43);
    ASSERT_TRUE(Take(12546));
    EXPECT_EQ(m_pField->m_bQuestSubjectListShown, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pField->m_bDeferredUseItem, 0);
}

TEST_F(TeleportListTest, CancelForgetsTheWaitingUseAndTheLists) {
    // All three purposes of the window are active at once, and a single cancel has to end them
    // all, or the next opening would still belong to an old list.
    m_pField->m_bQuestSubjectListShown = 1;
    m_pField->m_nTeleportListValue = 77;
    Wait(43, 2);
    ASSERT_TRUE(Take(12547));
    EXPECT_EQ(m_pField->m_bQuestSubjectListShown, 0);
    EXPECT_EQ(m_pField->m_nTeleportListValue, 0);
    EXPECT_EQ(Bytes(m_pField->m_PendingUseItemMsg, m_pField->m_PendingUseItemMsg + 36), Bytes(36, 0));
    EXPECT_FALSE(m_pWindow->IsVisible());
    m_pWindow->SetVisible(1);
    // 12549 closes the window as well, tried here with nothing left to forget.
    ASSERT_TRUE(Take(12549));
    EXPECT_FALSE(m_pWindow->IsVisible());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SmallWindowsTest, IdsOfOtherWindowsAreNotTaken) {
    // Many of these ids sit right beside taken ones: 6191 and 6197 enclose 6192 to 6196, 6400 and
    // 6406 enclose 6401 to 6405, and 12548 lies between two that are taken. Take also checks that
    // the result stayed untouched, so other handlers can still have the id.
    for (int32_t nId : {177564, 177566, 6191, 6197, 6400, 6406, 12290, 12548, 90523, 8705, 8816, 12345}) {
        EXPECT_FALSE(Take(nId)) << nId;
    }
}

} // namespace
