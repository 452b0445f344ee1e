// The field's key-down keys: Insert and the function keys leave the key to others, F11 uses the first
// return item once per 500 ms and keeps its 883 for later, the keypad asks for emotes by the current
// motion, PageUp/PageDown page the shown list, and every key waits out the input lock.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "field/exit_countdown.h"
#include "field/field_bindings.h"
#include "field/field_request_state.h"
#include "field_window_fixture.h"
#include "rules/item_defs.h"
#include "ui/grid_item.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_scroll_bar.h"

namespace {

// The tests press one key at a time on a field scene with a frozen clock, then read the return
// value, the messages caught by Sent() and the state the key left behind. A return of 1 means the
// key was taken, even when a guard stopped its effect, and 0 leaves it to others. Before the key
// is looked up, the input lock compares several request times with the clock; only Escape during a
// countdown gets past it. F11 and the keypad emotes share one time stamp for their 500 ms spacing.
// Tests that press twice must therefore mind both the lock and the spacing.
constexpr int32_t kInsert = 45;
constexpr int32_t kF1 = 112;
constexpr int32_t kF11 = 122;
constexpr int32_t kPad0 = 96;
// Far enough from zero that request times left at 0 count as long past. With a clock below 6000
// they would lock every key.
constexpr uint32_t kNow = 100000;

// Saves the globals the keys read, gives them known values, and puts them back in TearDown so that
// no test passes its clock or chat state on to the next.
class KeyDownTest : public windowtest::WindowFamilyTest {
protected:
    void SetUp() override {
        WindowFamilyTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        // The timer manager is put aside so that the time the keys see is the one the tests write
        // to g_nGameTime.
        g_pTimerManager = nullptr;
        m_nSavedGameTime = g_nGameTime;
        g_nGameTime = kNow;
        m_uSavedLeave = g_dwLeaveRequestTime;
        g_dwLeaveRequestTime = 0;
        m_nSavedChatOpen = g_bChatAlwaysOpen;
        g_bChatAlwaysOpen = 0;
        g_ExitCountdown = ExitCountdownState{};
        // Differs from the 0x0102 that other messages carry in their header, so a test can tell
        // which of the two ids a message was built with.
        m_Human.m_nValue = 0x0155;
        m_Human.m_fX = 517.6f;
        m_Human.m_fZ = 300.2f;
        m_Human.m_nMotion = 0;
        // The scene only borrows the fixture's human. TearDown takes the pointer back first,
        // because the human is destroyed together with the fixture.
        m_pField->m_pMyHuman = &m_Human;
    }
    void TearDown() override {
        m_pField->m_pMyHuman = nullptr;
        g_ExitCountdown = ExitCountdownState{};
        g_bChatAlwaysOpen = m_nSavedChatOpen;
        g_dwLeaveRequestTime = m_uSavedLeave;
        g_nGameTime = m_nSavedGameTime;
        g_pTimerManager = m_pSavedTimer;
        WindowFamilyTest::TearDown();
    }
    // Puts an item with the given kind (effect 38) and amount (effect 61) on a bag page. The item
    // returned is the last one in the grid's array, which relies on AddItem appending.
    SGridControlItem* PutItem(int32_t nPage, int nColumn, int nRow, int nCode, int nKind, int nAmount) {
        ItemDef& r = DefineItem(nCode, 0);
        r.m_aEffects[1] = ItemDefEffect{38, int16_t(nKind)};
        ItemSlot s{};
        s.m_nItemCode = int16_t(nCode);
        s.m_aEffects[0] = {61, uint8_t(nAmount)};
        SGridControl* pGrid = m_pField->m_apBagGrids[nPage];
        EXPECT_EQ(pGrid->AddItem(&s, nColumn, nRow), 1);
        return pGrid->m_apItems[pGrid->m_nItemCount - 1];
    }
    // Reads the low byte first: bytes 73 03 give 0x0373, which is 883.
    static uint16_t U16(const std::vector<uint8_t>& v, size_t i) { return uint16_t(v[i] | (v[i + 1] << 8)); }
    static uint32_t U32(const std::vector<uint8_t>& v, size_t i) { return U16(v, i) | (uint32_t(U16(v, i + 2)) << 16); }

    KXHuman m_Human;

private:
    TimerManager* m_pSavedTimer = nullptr;
    uint32_t m_nSavedGameTime = 0;
    uint32_t m_uSavedLeave = 0;
    int32_t m_nSavedChatOpen = 0;
};

TEST_F(KeyDownTest, InsertAsksForTheTimeAndLeavesTheKeyToOthers) {
    EXPECT_EQ(m_pField->OnKeyDownEvent(kInsert), 0);
    const auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(U16(v[0], 0), 288);
    EXPECT_EQ(U16(v[0], 4), 820);
    EXPECT_EQ(U16(v[0], 6), 0x0102);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[0].data() + 12)), "time");
    // The zero at byte 16 ends the text, and the rest of the 288 bytes must not carry leftovers.
    for (size_t i = 16; i < v[0].size(); ++i) {
        ASSERT_EQ(v[0][i], 0) << i;
    }
}

class BagPageKeyTest : public KeyDownTest, public testing::WithParamInterface<int32_t> {};

// The key code is F1 plus the page number, so page 2 is F3. Exactly one page may be shown, and its
// tab gets picture 527 while the other three get 528.
TEST_P(BagPageKeyTest, OpensTheInventoryOnThatPageAndMarksItsTab) {
    const int32_t nPage = GetParam();
    SControl* pInventory = Window(589832, 0);
    SButton* apTabs[4];
    for (int i = 0; i < 4; ++i) {
        apTabs[i] = Button(67076 + i);
    }
    EXPECT_EQ(m_pField->OnKeyDownEvent(kF1 + nPage), 0);
    EXPECT_NE(pInventory->IsVisible(), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m_pField->m_apBagGrids[i]->IsVisible() != 0, i == nPage) << i;
        EXPECT_EQ(apTabs[i]->m_Sprite.m_nPicture, i == nPage ? 527 : 528) << i;
    }
    // The current page must follow the shown one, since item uses take their slot number from it.
    EXPECT_EQ(m_pField->m_pCurrentBagGrid, m_pField->m_apBagGrids[nPage]);
    // A second press keeps the open inventory open.
    EXPECT_EQ(m_pField->OnKeyDownEvent(kF1 + nPage), 0);
    EXPECT_NE(pInventory->IsVisible(), 0);
}

INSTANTIATE_TEST_SUITE_P(F1ToF4, BagPageKeyTest, testing::Values(0, 1, 2, 3));

// The search goes by kind, not by place: the kind 5 item on page 0 is passed over for the kind 11
// item on page 1. Message 942 goes out at once, while the 883 for the item is only stored, yet the
// stack drops from 3 to 2 right away.
TEST_F(KeyDownTest, ReturnItemLeavesWithFlagOneKeepsTheUseAndTakesOneOffTheStack) {
    PutItem(0, 0, 0, 3001, 5, 1); // not a return item
    SGridControlItem* pItem = PutItem(1, 2, 3, 3002, 11, 3);
    EXPECT_EQ(m_pField->OnKeyDownEvent(kF11), 1);
    const auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(U16(v[0], 0), 16);
    EXPECT_EQ(U16(v[0], 4), 942);
    // This message carries the human's own value in its header; the stored 883 further down
    // carries 0x0102.
    EXPECT_EQ(U16(v[0], 6), 0x0155);
    EXPECT_EQ(U32(v[0], 12), 1u);
    // This time is also one of those the input lock checks, so a successful F11 locks the field
    // keys for the next six seconds.
    EXPECT_EQ(m_pField->m_nDeferredUseItemTime, kNow);
    EXPECT_EQ(m_pField->m_bDeferredUseItem, 1);
    EXPECT_EQ(m_pField->m_dwPortalRequestTime, kNow);
    const std::vector<uint8_t> use(m_pField->m_DeferredUseItemMsg, m_pField->m_DeferredUseItemMsg + 36);
    EXPECT_EQ(U16(use, 0), 36);
    EXPECT_EQ(U16(use, 4), 883);
    EXPECT_EQ(U16(use, 6), 0x0102);
    EXPECT_EQ(U32(use, 12), 1u);                       // the bag
    EXPECT_EQ(U32(use, 16), uint32_t(30 + 3 * 5 + 2)); // page 1, row 3, column 2
    EXPECT_EQ(U32(use, 20), 0u);
    EXPECT_EQ(U32(use, 24), 0u);
    EXPECT_EQ(U16(use, 28), 517);
    EXPECT_EQ(U16(use, 30), 300);
    EXPECT_EQ(U16(use, 32), 0);
    EXPECT_EQ(GetItemAmount(*pItem->GetItem()), 2);
    EXPECT_STREQ(pItem->m_Sprite.m_szText, " 2");
    // Emotes read the same time, so using the item holds them back for 500 ms as well.
    EXPECT_EQ(m_pField->m_dwKeypadEmoteTime, kNow);
}

// Page 2, row 5, column 4 is slot 60 + 25 + 4 = 89. The record is filled by hand because PutItem
// only fills the grid, and both have to be emptied together.
TEST_F(KeyDownTest, TheLastReturnItemEmptiesItsCellAndItsRecordSlot) {
    PutItem(2, 4, 5, 3002, 11, 1);
    const int nSlot = 2 * 30 + 5 * 5 + 4;
    m_pManager->m_OwnCharacter.m_aInventory[nSlot].m_nItemCode = 3002;
    EXPECT_EQ(m_pField->OnKeyDownEvent(kF11), 1);
    EXPECT_EQ(m_pField->m_apBagGrids[2]->PickItemAt(4, 5), nullptr);
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_aInventory[nSlot].m_nItemCode, 0);
}

// Each row sets at most one obstacle; the others stay at values that let the item through.
struct ReturnGuardCase {
    const char* szName;
    uint32_t uLastUse; // m_dwKeypadEmoteTime
    int32_t bTravel;
    float fStep;
    bool bUsed;
};

class ReturnGuardTest : public KeyDownTest, public testing::WithParamInterface<ReturnGuardCase> {};

// The key returns 1 in every row, so only the message and the stack tell whether the item was
// used.
TEST_P(ReturnGuardTest, UsesTheItemOnlyWhenNoGuardHolds) {
    const ReturnGuardCase& c = GetParam();
    SGridControlItem* pItem = PutItem(0, 0, 0, 3002, 11, 3);
    m_pField->m_dwKeypadEmoteTime = c.uLastUse;
    m_pField->m_bTravelInProgress = c.bTravel;
    m_Human.m_fStepProgress = c.fStep;
    EXPECT_EQ(m_pField->OnKeyDownEvent(kF11), 1);
    EXPECT_EQ(Sent().size(), c.bUsed ? 1u : 0u);
    EXPECT_EQ(GetItemAmount(*pItem->GetItem()), c.bUsed ? 2 : 3);
}

// The spacing ends at exactly 500 ms. A step progress of 0.5 blocks the use, while 0.0 and 0.9 do
// not, so being near the end of a step already counts as having arrived.
INSTANTIATE_TEST_SUITE_P(Guards, ReturnGuardTest,
                         testing::Values(ReturnGuardCase{"idle", 0, 0, 0.0f, true},
                                         ReturnGuardCase{"used_499_ms_ago", kNow - 499, 0, 0.0f, false},
                                         ReturnGuardCase{"used_500_ms_ago", kNow - 500, 0, 0.0f, true},
                                         ReturnGuardCase{"travelling", 0, 1, 0.0f, false},
                                         ReturnGuardCase{"between_route_points", 0, 0, 0.5f, false},
                                         ReturnGuardCase{"at_the_step_end", 0, 0, 0.9f, true}),
                         [](const testing::TestParamInfo<ReturnGuardCase>& i) { return std::string(i.param.szName); });

TEST_F(KeyDownTest, ReturnItemTwiceWithin500MsUsesOneAndWithoutItemDoesNothing) {
    SGridControlItem* pItem = PutItem(0, 1, 1, 3002, 11, 3);
    EXPECT_EQ(m_pField->OnKeyDownEvent(kF11), 1);
    g_nGameTime = kNow + 499;
    // The first press set this time, and the lock would take the second press, also returning 1.
    // Clearing it leaves the 500 ms spacing as the only possible cause.
    m_pField->m_nDeferredUseItemTime = 0; // only the spacing is looked at here
    EXPECT_EQ(m_pField->OnKeyDownEvent(kF11), 1);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(GetItemAmount(*pItem->GetItem()), 2);
}

// One key pressed in one motion, with the emote number expected in the message.
struct EmoteCase {
    const char* szName;
    int32_t nKey;
    int32_t nMotion;
    int32_t nSent; // -1 none
};

class KeypadEmoteTest : public KeyDownTest, public testing::WithParamInterface<EmoteCase> {};

// An emote that is sent leaves three marks: the pending emote, the skip flag and the time stamp.
// One that does not fit the motion leaves the first two untouched.
TEST_P(KeypadEmoteTest, SendsTheEmoteOfTheKeyAndMotion) {
    const EmoteCase& c = GetParam();
    m_Human.m_nMotion = c.nMotion;
    EXPECT_EQ(m_pField->OnKeyDownEvent(c.nKey), 1);
    const auto v = Sent();
    if (c.nSent < 0) {
        EXPECT_TRUE(v.empty());
        EXPECT_EQ(m_Human.m_nPendingEmote, -1);
        EXPECT_EQ(m_pField->m_bSkipNextDigit, 0);
        return;
    }
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(U16(v[0], 0), 20);
    EXPECT_EQ(U16(v[0], 4), 874);
    EXPECT_EQ(U16(v[0], 6), 0x0102);
    EXPECT_EQ(U16(v[0], 12), uint16_t(c.nSent));
    EXPECT_EQ(U32(v[0], 16), 0u);
    EXPECT_EQ(m_Human.m_nPendingEmote, c.nSent);
    EXPECT_EQ(m_pField->m_bSkipNextDigit, 1);
    EXPECT_EQ(m_pField->m_dwKeypadEmoteTime, kNow);
}

// Standing, keys 1 to 8 are shown at both ends as 15 + digit: 16 and 23. Keys 9 and 0 give 13 and
// 15 there, and each has one motion it answers differently: 9 gives 25 after 24, and 0 gives 27
// after 26. Swapping the two sends nothing, and the other motions listed refuse key 5.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeypadEmoteTest,
    testing::Values(EmoteCase{"pad1_standing", kPad0 + 1, 0, 16}, EmoteCase{"pad8_standing", kPad0 + 8, 0, 23},
                    EmoteCase{"pad9_standing", kPad0 + 9, 0, 13}, EmoteCase{"pad9_after_24", kPad0 + 9, 24, 25},
                    EmoteCase{"pad9_after_26", kPad0 + 9, 26, -1}, EmoteCase{"pad0_standing", kPad0, 0, 15},
                    EmoteCase{"pad0_after_26", kPad0, 26, 27}, EmoteCase{"pad0_after_24", kPad0, 24, -1},
                    EmoteCase{"pad5_sitting_13", kPad0 + 5, 13, -1}, EmoteCase{"pad5_in_15", kPad0 + 5, 15, -1},
                    EmoteCase{"pad5_in_25", kPad0 + 5, 25, -1}, EmoteCase{"pad5_in_27", kPad0 + 5, 27, -1}),
    [](const testing::TestParamInfo<EmoteCase>& i) { return std::string(i.param.szName); });

TEST_F(KeyDownTest, KeypadEmoteGuards) {
    const int32_t nKey = kPad0 + 3;
    struct Guard {
        const char* szName;
        // A plain function pointer is enough because the lambdas capture nothing; the scene and
        // the human are passed in.
        void (*pfnSet)(KXFieldScene&, KXHuman&);
    };
    const Guard aGuards[] = {
        {"riding", [](KXFieldScene&, KXHuman& h) { h.m_bRiding = 1; }},
        {"dead", [](KXFieldScene&, KXHuman& h) { h.m_bDead = 1; }},
        {"pending", [](KXFieldScene&, KXHuman& h) { h.m_nPendingEmote = 17; }},
        {"within_500_ms", [](KXFieldScene& f, KXHuman&) { f.m_dwKeypadEmoteTime = kNow - 499; }},
    };
    for (const Guard& g : aGuards) {
        // Everything is reset on each pass, since the same human and scene serve all guards and an
        // earlier one would hide the next.
        m_Human.m_bRiding = 0;
        m_Human.m_bDead = 0;
        m_Human.m_nPendingEmote = -1;
        m_pField->m_dwKeypadEmoteTime = 0;
        g.pfnSet(*m_pField, m_Human);
        EXPECT_EQ(m_pField->OnKeypadEmote(nKey), 1) << g.szName;
        EXPECT_TRUE(Sent().empty()) << g.szName;
    }
    // 95 and 106 lie just outside the keypad digits 96 to 105. They return 0, whereas a digit
    // stopped by a guard still returns 1.
    EXPECT_EQ(m_pField->OnKeypadEmote(kPad0 - 1), 0);
    EXPECT_EQ(m_pField->OnKeypadEmote(kPad0 + 10), 0);
}

// The same key is pressed twice with the same focus, and only the chat setting changes between
// them, so that setting alone decides whether the digit becomes an emote.
TEST_F(KeyDownTest, AKeypadDigitForTheFocusedEditBoxIsNoEmoteUnlessTheChatStaysOpen) {
    auto* pEdit = new SEditableText(-1, nullptr, 60, 0, 0xFFFFFFFF, 10, 10, 200, 20, 0, 0, 0, 0);
    pEdit->m_nControlId = 65671;
    m_pField->m_pControlContainer->AddControl(pEdit);
    m_pField->m_pControlContainer->m_pFocus = pEdit;
    EXPECT_EQ(m_pField->OnKeypadEmote(kPad0 + 2), 1);
    EXPECT_TRUE(Sent().empty());
    g_bChatAlwaysOpen = 1;
    EXPECT_EQ(m_pField->OnKeypadEmote(kPad0 + 2), 1);
    EXPECT_EQ(Sent().size(), 1u);
    // The focus points to the edit box made here and is dropped before the teardown begins.
    m_pField->m_pControlContainer->m_pFocus = nullptr;
}

// While an emote is pending no other can be asked for, so this reset is what lets the next one
// through.
TEST_F(KeyDownTest, TheOwnEmoteEchoClearsThePendingEmote) {
    m_Human.m_nPendingEmote = 20;
    // A 20 byte message whose type bytes 6A 03 read as 0x036A, or 874, the same type the request
    // uses. The emote number is at byte 12.
    uint8_t aby[20] = {20, 0, 0, 0, 0x6A, 0x03};
    aby[12] = 20;
    m_Human.OnReceiveEmote(aby);
    EXPECT_EQ(m_Human.m_nPendingEmote, -1);
}

// One request time, how long ago it was set, and whether the keys must still be locked.
struct LockCase {
    const char* szName;
    // Returns a reference so that the test can write the chosen scene field. The leave request is
    // a global and not a scene field, hence the null case.
    uint32_t& (*pTime)(KXFieldScene&); // null: the leave request time
    uint32_t uAgo;
    bool bLocked;
};

class InputLockTest : public KeyDownTest, public testing::WithParamInterface<LockCase> {};

// Insert suits this test because it returns 0 when it is handled and 1 when the lock takes it. F11
// returns 1 either way and would show nothing.
TEST_P(InputLockTest, EveryKeyWaitsOutTheSixSeconds) {
    const LockCase& c = GetParam();
    if (c.pTime == nullptr) {
        g_dwLeaveRequestTime = kNow - c.uAgo;
    } else {
        c.pTime(*m_pField) = kNow - c.uAgo;
    }
    EXPECT_EQ(m_pField->IsFieldInputLocked(kNow), c.bLocked);
    EXPECT_EQ(m_pField->OnKeyDownEvent(kInsert), c.bLocked ? 1 : 0);
    EXPECT_EQ(Sent().size(), c.bLocked ? 0u : 1u);
}

// Any one of these times is enough to lock. The rows with 6000 show that the lock ends at exactly
// that age, not one millisecond later.
INSTANTIATE_TEST_SUITE_P(
    Times, InputLockTest,
    testing::Values(
        LockCase{"leave_5999", nullptr, 5999, true}, LockCase{"leave_6000", nullptr, 6000, false},
        LockCase{"logout_5999", [](KXFieldScene& r) -> uint32_t& { return r.m_nLogoutTime; }, 5999, true},
        LockCase{"reconnect_leave_5999", [](KXFieldScene& r) -> uint32_t& { return r.m_nReconnectLeaveTime; }, 5999,
                 true},
        LockCase{"return_portal_5999", [](KXFieldScene& r) -> uint32_t& { return r.m_nReturnPortalTime; }, 5999, true},
        LockCase{"timed_skill_5999", [](KXFieldScene& r) -> uint32_t& { return r.m_nTimedSkillTime; }, 5999, true},
        LockCase{"deferred_use_5999", [](KXFieldScene& r) -> uint32_t& { return r.m_nDeferredUseItemTime; }, 5999,
                 true},
        LockCase{"relocate_5999", [](KXFieldScene& r) -> uint32_t& { return r.m_nRelocateTime; }, 5999, true},
        LockCase{"kingdom_5999", [](KXFieldScene& r) -> uint32_t& { return r.m_nKingdomCommandTime; }, 5999, true},
        LockCase{"kingdom_6000", [](KXFieldScene& r) -> uint32_t& { return r.m_nKingdomCommandTime; }, 6000, false}),
    [](const testing::TestParamInfo<LockCase>& i) { return std::string(i.param.szName); });

// The request times are still 0 here, so a clock of 5999 looks like a request made 5999 ms ago.
TEST_F(KeyDownTest, TheClocksFirstSixSecondsAreLocked) {
    EXPECT_TRUE(m_pField->IsFieldInputLocked(5999));
    EXPECT_FALSE(m_pField->IsFieldInputLocked(6000));
}

// The countdown has to be checked before the lock, otherwise the player could not cancel a leave
// while its own request time holds the keys. Both presses return 1, so only the 4034 message tells
// them apart.
TEST_F(KeyDownTest, EscapeAsksToCancelARunningCountdownEvenWhileLocked) {
    g_dwLeaveRequestTime = kNow - 10;
    EXPECT_EQ(m_pField->OnKeyDownEvent(27), 1);
    EXPECT_TRUE(Sent().empty()); // no countdown: the lock took it
    g_ExitCountdown.m_nKind = 1;
    EXPECT_EQ(m_pField->OnKeyDownEvent(27), 1);
    const auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(U16(v[0], 4), 4034);
    EXPECT_EQ(U32(v[0], 12), 0u);
}

TEST_F(KeyDownTest, PageKeysScrollTheShownChatListFiveRows) {
    auto* pList = new SListBox(-1, 200, 5, 0, 0, 300, 80, 0xffffffff, 2, 0, kListScrollBarRight, 0);
    pList->m_nControlId = 65667;
    m_pField->m_pControlContainer->AddControl(pList);
    ASSERT_NE(pList->m_pScrollBar, nullptr);
    // Position 20 of 40 leaves room on both sides, so neither 15 nor 25 is the result of hitting
    // an end.
    pList->m_pScrollBar->m_nMaximum = 40;
    pList->m_pScrollBar->m_nPosition = 20;
    EXPECT_EQ(m_pField->OnKeyDownEvent(33), 1);
    EXPECT_EQ(pList->m_pScrollBar->m_nPosition, 15);
    EXPECT_EQ(m_pField->OnKeyDownEvent(34), 1);
    EXPECT_EQ(m_pField->OnKeyDownEvent(34), 1);
    EXPECT_EQ(pList->m_pScrollBar->m_nPosition, 25);
    // With the list hidden the key is still taken, but the position stays at 25.
    pList->SetVisible(0);
    EXPECT_EQ(m_pField->OnKeyDownEvent(33), 1);
    EXPECT_EQ(pList->m_pScrollBar->m_nPosition, 25);
}

} // namespace
