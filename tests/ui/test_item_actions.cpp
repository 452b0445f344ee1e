// The press and Ctrl/Shift right-release actions of the item grid: putting on and taking off (886), the
// sale box (890), the NPC shop's slot maths, purchases and page requests (889, 635, 1000), the amount prompt,
// the special purchase, the drop-filter prompts and the kind-4 confirm. Requests are compared byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "fieldtools/drop_list_state.h"
#include "test_item_actions_support.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"

namespace {

using itemtest::Bytes;
using itemtest::g_vCalls;
using itemtest::g_vSent;
using itemtest::ItemActionTest;

constexpr int kClassMaskEffect = 18;

// Shared helpers for the press and right-release tests: wearable items, expected move requests,
// and held modifier keys.
class ItemActions : public ItemActionTest {
protected:
    // A wearable item (class mask for every class) with a slot mask and a name.
    void Wearable(int nCode, int32_t nMask, const char* szName = "Item") {
        ItemDef& r = DefineItem(nCode, 0, nMask);
        r.m_aEffects[1] = ItemDefEffect{kClassMaskEffect, 255};
        std::snprintf(r.m_szName, sizeof(r.m_szName), "%s", szName);
    }
    // The four bytes from 12 on name the destination first: target place, target slot, source
    // place, source slot. Putting on reads (0, slot, 1 or 2, source), and taking off turns it
    // round, as in (1, 30, 0, 6).
    static Bytes Move(int a, int b, int c, int d) {
        return Request(886, 20, {{12, {uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d)}}});
    }
    // Sets the held state directly, without a key event. It stays set until changed, so one call
    // covers all later actions of a test.
    void Ctrl(bool b) { m_Translator.m_nCtrlHeld = b ? 1 : 0; }
    void Shift(bool b) { m_Translator.m_nShiftHeld = b ? 1 : 0; }
};

struct PutOnCase {
    const char* szName;
    bool bCargo;
    int nPage;
    int nColumn;
    int nRow;
    int32_t nMask;
    int32_t nWorn6; // slot masks of the items the character holds (0 none)
    int32_t nWorn7;
    int nExpectedSlot; // -1: nothing is sent
    // The source slot is page * 30 + row * 5 + column for the bag and page * 40 + row * 5 + column
    // for the cargo: cargo page 1, row 2, column 3 gives 40 + 10 + 3 = 53.
    int nExpectedSource;
};

// Each case wears up to two items, in slots 6 and 7, and releases with Ctrl on a third. Their slot
// masks decide the destination.
class PutOn : public ItemActions, public testing::WithParamInterface<PutOnCase> {};

TEST_P(PutOn, SendsOneMoveToTheSlotTheRulesChoose) {
    const PutOnCase& c = GetParam();
    Wearable(600, c.nMask);
    Wearable(601, c.nWorn6);
    Wearable(602, c.nWorn7);
    // A mask of 0 in the case means an empty hand, so the worn code must be 0 too and not that of
    // an item with no slots.
    m_Human.m_anWornItemCodes[6] = c.nWorn6 != 0 ? 601 : 0;
    m_Human.m_anWornItemCodes[7] = c.nWorn7 != 0 ? 602 : 0;
    SGridControl& rGrid = c.bCargo ? *m_apCargo[c.nPage] : *m_apBags[c.nPage];
    Put(rGrid, 600, c.nColumn, c.nRow);
    Ctrl(true);
    // The release returns 0 whether or not a move is sent, so only the recorded requests tell the
    // two apart.
    EXPECT_EQ(rGrid.OnCtrlRightRelease(c.nColumn, c.nRow), 0);
    if (c.nExpectedSlot < 0) {
        EXPECT_TRUE(g_vSent.empty());
        return;
    }
    ASSERT_EQ(g_vSent.size(), 1u);
    EXPECT_EQ(g_vSent[0], Move(0, c.nExpectedSlot, c.bCargo ? 2 : 1, c.nExpectedSource));
    EXPECT_EQ(g_vCalls, std::vector<std::string>{"clearpicked"});
}

// Bit n of a mask stands for slot n: 64 is slot 6, 128 slot 7, and 192 both. A free ring goes to
// 10, the higher of its slots 9 and 10. With 192 worn in both hands, mask 64 is refused, while 128
// and 192 go to slot 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, PutOn,
    testing::Values(PutOnCase{"RingFromBagSlot37", false, 1, 2, 1, (1 << 9) | (1 << 10), 0, 0, 10, 37},
                    PutOnCase{"FromCargoPage1Row2Column3", true, 1, 3, 2, 1 << 4, 0, 0, 4, 53},
                    PutOnCase{"OneHandBesideWeaponAndShield", false, 0, 0, 0, 64, 64, 128, 6, 0},
                    PutOnCase{"TwoHandsWhileSlot6HoldsOneHand", false, 0, 1, 0, 192, 64, 0, 6, 1},
                    PutOnCase{"ShieldWhileSlot7HoldsAShield", false, 0, 0, 1, 128, 0, 128, 6, 5},
                    PutOnCase{"BothHandsTwoHandedRefuseOneHand", false, 0, 0, 0, 64, 192, 192, -1, 0},
                    PutOnCase{"BothHandsTwoHandedTakeAShield", false, 0, 0, 0, 128, 192, 192, 7, 0},
                    PutOnCase{"BothHandsTwoHandedTakeTwoHands", false, 0, 0, 0, 192, 192, 192, 7, 0},
                    PutOnCase{"MaskOneCannotBeWorn", false, 0, 0, 0, 1, 0, 0, -1, 0},
                    PutOnCase{"LockedPageSendsNothing", false, 2, 0, 0, 1 << 4, 0, 0, -1, 0}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ItemActions, TakingOffGoesToTheNextPageWithRoom) {
    Wearable(600, 64);
    Wearable(500, 0);
    Fill(*m_apBags[0], 500);
    // The equipment slot in the request matches the bit of the grid's mask, here bit 6.
    SGridControl* pHand = AddGrid(65556, 0, 1, 1, 1u << 6);
    Put(*pHand, 600, 0, 0);
    Ctrl(true);
    EXPECT_EQ(pHand->OnCtrlRightRelease(0, 0), 0);
    ASSERT_EQ(g_vSent.size(), 1u);
    // Page 0 is full, so the item goes to the first cell of page 1, which is bag slot 30.
    EXPECT_EQ(g_vSent[0], Move(1, 30, 0, 6));
}

TEST_F(ItemActions, TakingOffWithEveryOpenPageFullSendsNothing) {
    Wearable(600, 64);
    Wearable(500, 0);
    Fill(*m_apBags[0], 500);
    Fill(*m_apBags[1], 500);
    // Pages 2 and 3 are free but locked without the bag extensions.
    SGridControl* pHand = AddGrid(65556, 0, 1, 1, 1u << 6);
    Put(*pHand, 600, 0, 0);
    Ctrl(true);
    EXPECT_EQ(pHand->OnCtrlRightRelease(0, 0), 0);
    EXPECT_TRUE(g_vSent.empty());
}

TEST_F(ItemActions, AnItemInUseElsewhereIsNotMoved) {
    Wearable(600, 1 << 4);
    SGridControlItem* p = Put(*m_apBags[0], 600, 0, 0);
    // The colour is the only obstacle here: with Ctrl held, an item with this slot mask in its
    // normal colour is sent to slot 4.
    p->m_Sprite.m_dwColor = 0xFFFF0000;
    Ctrl(true);
    EXPECT_EQ(m_apBags[0]->OnCtrlRightRelease(0, 0), 0);
    EXPECT_TRUE(g_vSent.empty());
}

TEST_F(ItemActions, WithoutCtrlNothingMoves) {
    Wearable(600, 1 << 4);
    Put(*m_apBags[0], 600, 0, 0);
    EXPECT_EQ(m_apBags[0]->OnCtrlRightRelease(0, 0), 0);
    EXPECT_TRUE(g_vSent.empty());
}

TEST_F(ItemActions, TheRightReleaseOfTheMouseHubReachesTheAction) {
    Wearable(600, 1 << 4);
    Put(*m_apBags[0], 600, 2, 1);
    Ctrl(true);
    // 0x205 is the right button's release. The point (75, 40) lies in column 2, row 1 with
    // 35-pixel cells, which is bag slot 5 + 2 = 7.
    EXPECT_EQ(m_apBags[0]->OnMouseEvent(0x205, 0, 2 * 35 + 5, 35 + 5), 0);
    ASSERT_EQ(g_vSent.size(), 1u);
    EXPECT_EQ(g_vSent[0], Move(0, 4, 1, 7));
}

TEST_F(ItemActions, ShiftWithTheMerchantBadgeOpensTheSaleBox) {
    Wearable(600, 1 << 4, "Sword");
    SGridControl* pShop = AddGrid(65694, 1);
    // Starts at a value other than 0 so that the reset made when the sale box opens can be seen.
    pShop->m_nOwnerValue = 99;
    SGridControlItem* pItem = Put(*m_apBags[0], 600, 1, 1);
    m_Human.m_anWornItemCodes[13] = 3914;
    Shift(true);
    // Opening the box returns 1, unlike the Ctrl moves, and sends nothing yet: the item is only
    // remembered as pending while the box is shown.
    EXPECT_EQ(m_apBags[0]->OnCtrlRightRelease(1, 1), 1);
    EXPECT_EQ(Box().m_nRequestCode, 890);
    EXPECT_EQ(BoxLine(0), "Sword");
    EXPECT_EQ(Box().m_bVisible, 1);
    EXPECT_EQ(g_pPendingGridItem, pItem);
    EXPECT_EQ(pShop->m_nOwnerValue, 0);
    EXPECT_TRUE(g_vSent.empty());
}

TEST_F(ItemActions, ShiftOnAnEquipmentItemOpensNoSaleBox) {
    Wearable(600, 1 << 4);
    SGridControl* pSlot = AddGrid(65560, 0, 1, 1, 1u << 4);
    Put(*pSlot, 600, 0, 0);
    m_Human.m_anWornItemCodes[13] = 3915;
    Shift(true);
    EXPECT_EQ(pSlot->OnCtrlRightRelease(0, 0), 0);
    // A request code of -1 means that no box was opened.
    EXPECT_EQ(Box().m_nRequestCode, -1);
    EXPECT_EQ(g_pPendingGridItem, nullptr);
}

TEST_F(ItemActions, ShiftWithoutTheBadgeIsNoSale) {
    Wearable(600, 1 << 4);
    Put(*m_apBags[0], 600, 0, 0);
    Shift(true);
    EXPECT_EQ(m_apBags[0]->OnCtrlRightRelease(0, 0), 0);
    EXPECT_EQ(Box().m_nRequestCode, -1);
}

// NPC shop purchases.
struct ShopSlotCase {
    int nColumn;
    int nRow;
    // With i = row * 5 + column, the shop slot is i / 9 * 27 + i % 9: nine cells follow each
    // other, then the number jumps to the next 27. Column 1, row 2 is i = 11 and gives 27 + 2 =
    // 29; column 4, row 1 is i = 9 and gives 27.
    int nShopSlot;
};

class ShopSlot : public ItemActions, public testing::WithParamInterface<ShopSlotCase> {};

TEST_P(ShopSlot, TheRequestNamesTheShopSlotAndAFreeBagCell) {
    const ShopSlotCase& c = GetParam();
    Wearable(700, 0);
    SGridControl* pShop = AddGrid(65694, 1);
    pShop->m_nOwnerValue = 321;
    Put(*pShop, 700, c.nColumn, c.nRow);
    // The current page is searched first; its first free cell lies below the taken one.
    m_nCurrentBag = 2;
    Put(*m_apBags[2], 700, 0, 0);
    pShop->OnItemPress(c.nColumn, c.nRow);
    ASSERT_EQ(g_vSent.size(), 1u);
    // Three 16-bit fields follow the header: the shop's owner value, the shop slot and the free
    // bag cell. Cell 65 is row 1, column 0 of page 2, so the search tries the cell below before
    // the one beside it.
    EXPECT_EQ(g_vSent[0], Request(889, 24, {{12, U16(321)}, {14, U16(c.nShopSlot)}, {16, U16(60 + 5)}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopSlot,
                         testing::Values(ShopSlotCase{1, 2, 29}, ShopSlotCase{3, 1, 8}, ShopSlotCase{4, 1, 27},
                                         ShopSlotCase{0, 0, 0}, ShopSlotCase{2, 7, 1 + 4 * 27}));

// Column 4, row 7 is the last cell of the shop grid. Item 4998 there turns the press into a page
// request carrying the merchant id, and the owner value stays untouched.
TEST_F(ItemActions, TheNextPageCellAsksForThePageOnly) {
    Wearable(4998, 0);
    SGridControl* pShop = AddGrid(65694, 1);
    g_FieldItemState.m_wMerchantId = 0x1234;
    Put(*pShop, 4998, 4, 7);
    pShop->OnItemPress(4, 7);
    ASSERT_EQ(g_vSent.size(), 1u);
    EXPECT_EQ(g_vSent[0], Request(1000, 176, {{12, U32(0x1234)}}));
    EXPECT_EQ(pShop->m_nOwnerValue, 0);
}

TEST_F(ItemActions, AnyOtherItemOnThatCellAsksForTheShopListAgain) {
    Wearable(4999, 0);
    SGridControl* pShop = AddGrid(65694, 1);
    g_FieldItemState.m_wMerchantId = 0x1234;
    // A recognisable clock value, so that the stored time of the shop list request can be checked.
    itemtest::g_uClock = 123456;
    Put(*pShop, 4999, 4, 7);
    pShop->OnItemPress(4, 7);
    ASSERT_EQ(g_vSent.size(), 1u);
    EXPECT_EQ(g_vSent[0], Request(635, 40, {{12, U16(0x1234)}}));
    // Unlike the page request, asking for the list again also makes the merchant id the shop
    // grid's owner value.
    EXPECT_EQ(pShop->m_nOwnerValue, 0x1234);
    EXPECT_EQ(g_FieldItemState.m_nLastShopRequestTime, 123456u);
}

TEST_F(ItemActions, WithEveryBagPageFullAPurchaseIsRefusedInTheChat) {
    Wearable(700, 0);
    SGridControl* pShop = AddGrid(65694, 1);
    Put(*pShop, 700, 0, 0);
    // Every page is filled, so neither the current page nor a later one can offer a cell and the
    // purchase has nowhere to go.
    for (SGridControl* p : m_apBags) {
        Fill(*p, 700);
    }
    pShop->OnItemPress(0, 0);
    EXPECT_TRUE(g_vSent.empty());
    EXPECT_EQ(g_vCalls, std::vector<std::string>{"chat::FFFFAAAA"});
}

TEST_F(ItemActions, APagedShopBuysInTheOwnNameEvenWithShift) {
    Wearable(700, 0);
    SGridControl* pShop = AddGrid(65694, 1);
    pShop->m_nOwnerValue = 321;
    Put(*pShop, 700, 0, 0);
    g_FieldItemState.m_bPagedShop = 1;
    Shift(true);
    pShop->OnItemPress(0, 0);
    ASSERT_EQ(g_vSent.size(), 1u);
    // In a paged shop the first field holds the own id in place of the owner value 321, and Shift
    // does not open the amount prompt.
    EXPECT_EQ(g_vSent[0], Request(889, 24, {{12, U16(itemtest::kOwnId)}, {14, U16(0)}, {16, U16(0)}}));
}

// With Shift the finished 24-byte purchase is stored instead of sent, then the prompt is filled,
// shown, raised and given the focus so that the amount can be typed.
TEST_F(ItemActions, ShiftAsksForTheAmountAndKeepsThePurchase) {
    Wearable(700, 0);
    SGridControl* pShop = AddGrid(65694, 1);
    pShop->m_nOwnerValue = 321;
    Put(*pShop, 700, 0, 0);
    auto* pPanel = new SPanel(-1, 0, 0, 100, 50, 0xFFFFFFFF, 4);
    pPanel->m_nControlId = 65885;
    // Starts hidden, so the later visibility check proves that the press opened the panel.
    pPanel->m_bVisible = 0;
    Container().AddControl(pPanel);
    auto* pPrompt = new SText(-1, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 0, 0);
    pPrompt->m_nControlId = 65888;
    pPanel->AddChild(pPrompt);
    auto* pField = new SEditableText(-1, "", 16, 0, 0xFFFFFFFF, 0, 20, 100, 16, 0, 0, 0, 0);
    pField->m_nControlId = 65889;
    pPanel->AddChild(pField);
    Shift(true);
    pShop->OnItemPress(0, 0);
    EXPECT_TRUE(g_vSent.empty());
    const Bytes vExpected = Request(889, 24, {{12, U16(321)}, {14, U16(0)}, {16, U16(0)}});
    EXPECT_EQ(Bytes(g_FieldItemState.m_abyStoredPurchase, g_FieldItemState.m_abyStoredPurchase + 24), vExpected);
    // Tells the input handling which prompt the typed text belongs to, so it has to be set along
    // with the stored purchase.
    EXPECT_EQ(g_FieldItemState.m_nPendingInputCode, 13);
    EXPECT_STREQ(pPrompt->GetText(), "Amount to buy (1~255):");
    EXPECT_EQ(pPanel->m_bVisible, 1);
    EXPECT_EQ(Container().m_pFocus, pField);
    EXPECT_EQ(pPanel->GetNextSibling(), nullptr) << "the panel is raised in front of its siblings";
}

// Item 4147 is not bought at once: its request is prepared in a separate 36-byte buffer under code
// 974 and its window opens for input.
TEST_F(ItemActions, TheSpecialItemWaitsForItsWindow) {
    Wearable(4147, 0);
    SGridControl* pShop = AddGrid(65694, 1);
    pShop->m_nOwnerValue = 321;
    Put(*pShop, 4147, 1, 0);
    auto* pWindow = new SPanel(-1, 0, 0, 100, 50, 0xFFFFFFFF, 4);
    pWindow->m_nControlId = 8961;
    pWindow->m_bVisible = 0;
    Container().AddControl(pWindow);
    SEditableText* apFields[3];
    int i = 0;
    for (int nId : {8963, 8973, 8974}) {
        apFields[i] = new SEditableText(-1, "", 16, 0, 0xFFFFFFFF, 0, float(20 * i), 100, 16, 0, 0, 0, 0);
        apFields[i]->m_nControlId = nId;
        // Old text in the fields shows that opening the window clears what an earlier purchase
        // left behind.
        apFields[i]->SetInputText("old");
        pWindow->AddChild(apFields[i++]);
    }
    pShop->OnItemPress(1, 0);
    EXPECT_TRUE(g_vSent.empty());
    Bytes vExpected = Request(974, 36, {{12, U16(321)}, {14, U16(1)}, {16, U16(0)}});
    vExpected[0] = 24; // the purchase's own size stays
    EXPECT_EQ(Bytes(g_FieldItemState.m_abySpecialPurchase, g_FieldItemState.m_abySpecialPurchase + 36), vExpected);
    EXPECT_EQ(pWindow->m_bVisible, 1);
    for (SEditableText* p : apFields) {
        EXPECT_STREQ(p->GetText(), "");
    }
    // The focus goes to the first of the three fields, id 8963.
    EXPECT_EQ(Container().m_pFocus, apFields[0]);
}

// Drop-filter prompts.
TEST_F(ItemActions, OnTheDropPageTheFilterGridSwitchesTheListThenAsksAboutTheDropItem) {
    Wearable(810, 0, "Gem");
    SGridControl* pDrop = AddGrid(478473, 33);
    // The pressed grid stays empty. The item is found in the drop grid at the same column and row,
    // so both must be addressed with the same cell.
    SGridControl* pFilter = AddGrid(9002, 33);
    Put(*pDrop, 810, 2, 3);
    // Records the control event with its value, so the test can see that the list was switched
    // exactly once.
    g_FieldItemHooks.OnControlEvent = [](int32_t nId, int32_t nValue) {
        g_vCalls.push_back("event:" + std::to_string(nId) + "," + std::to_string(nValue));
        return int32_t(0);
    };
    pFilter->OnItemPress(2, 3);
    EXPECT_EQ(g_vCalls, std::vector<std::string>{"event:478477,0"});
    EXPECT_EQ(Box().m_nRequestCode, 20589);
    EXPECT_EQ(BoxLine(0), "Adicionar o item Gem, ");
    EXPECT_EQ(BoxLine(1), "no filtro de drop?");
    // The code is kept apart from the box, ready for the answer to the question.
    EXPECT_EQ(g_nDropFilterAddCode, 810);
}

TEST_F(ItemActions, OnTheFilterPageThePressAsksToRemove) {
    Wearable(811, 0, "Ore");
    SGridControl* pFilter = AddGrid(9002, 33);
    Put(*pFilter, 811, 0, 0);
    // In mode 2 the item comes from the pressed grid itself, so no drop grid is needed here.
    g_nDropListMode = 2;
    pFilter->OnItemPress(0, 0);
    EXPECT_EQ(Box().m_nRequestCode, 20590);
    EXPECT_EQ(BoxLine(0), "Deseja remove o Ore, ");
    EXPECT_EQ(BoxLine(1), "do filtro de drop?");
    EXPECT_EQ(g_nDropFilterRemoveCode, 811);
    EXPECT_EQ(g_nDropFilterAddCode, 0);
    // The mode is a global, so it goes back to 0 to keep later tests out of the filter page.
    g_nDropListMode = 0;
}

TEST_F(ItemActions, AnEmptyDropCellAsksNothing) {
    AddGrid(478473, 33);
    SGridControl* pFilter = AddGrid(9002, 33);
    pFilter->OnItemPress(0, 0);
    EXPECT_EQ(Box().m_nRequestCode, -1);
}

TEST_F(ItemActions, TheSkillRequirementGridConfirmsWithCodeAndOwner) {
    Wearable(820, 0, "Book");
    SGridControl* pGrid = AddGrid(65607, 4);
    pGrid->m_nOwnerValue = 0x55;
    Put(*pGrid, 820, 0, 0);
    pGrid->OnItemPress(0, 0);
    EXPECT_EQ(Box().m_nRequestCode, 4);
    EXPECT_EQ(BoxLine(0), "Book");
    // The item code goes in the upper 16 bits and the owner value in the lower ones: 820 is 0x334,
    // so the argument is 0x03340055.
    EXPECT_EQ(Box().m_nRequestArgument, (820 << 16) | 0x55);
}

} // namespace

namespace {

// 0x201 is the left button's press. The press at 499 ms is dropped and the one at 500 ms passes,
// so the interval counts from the last accepted press and a dropped one does not extend it.
TEST_F(ItemActions, TheMouseHubsPressReachesTheShopOnceEvery500Ms) {
    Wearable(700, 0);
    SGridControl* pShop = AddGrid(65694, 1);
    Put(*pShop, 700, 1, 0);
    EXPECT_EQ(pShop->OnMouseEvent(0x201, 0, 35 + 5, 5), 0);
    itemtest::g_uClock += 499;
    pShop->OnMouseEvent(0x201, 0, 35 + 5, 5);
    EXPECT_EQ(g_vSent.size(), 1u);
    itemtest::g_uClock += 1;
    pShop->OnMouseEvent(0x201, 0, 35 + 5, 5);
    EXPECT_EQ(g_vSent.size(), 2u);
}

// 0x204 is the right button's press, and the point (40, 40) is column 1, row 1, bag slot 5 + 1 =
// 6.
TEST_F(ItemActions, TheMouseHubsRightPressUsesTheBagItem) {
    ItemDef& r = DefineItem(3468, 0);
    r.m_aEffects[1] = ItemDefEffect{38, 0};
    Put(*m_apBags[0], 3468, 1, 1, {{61, 2}});
    EXPECT_EQ(m_apBags[0]->OnMouseEvent(0x204, 0, 35 + 5, 35 + 5), 0);
    ASSERT_EQ(g_vSent.size(), 1u);
    EXPECT_EQ(g_vSent[0][4], 883 & 0xFF);
    // Byte 16 starts the second 32-bit value of the use request, the source slot.
    EXPECT_EQ(g_vSent[0][16], 6);
}

} // namespace
