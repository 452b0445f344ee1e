// The NPC shop's messages: the wares list (cells, empty slots, the page item, amount labels, the shop
// list value, the window opening), the skill seller's books with the class captions and the moved
// book, the price page, the closing messages, the sold item of the field shop and the buy request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "field_own_data_support.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/s_panel.h"

namespace {

using owndata::Bytes;

// Handlers look controls up by these numbers, so a test that needs a grid registers one under the
// matching id first, and one that leaves it out exercises the path for a missing control.
constexpr int32_t kShopGrid = 65694;
constexpr int32_t kShopWindow = 65692;
constexpr int32_t kSkillBookGrid = 65607;
constexpr int32_t kFieldShopGrid = 3200011;

// Base for the parameterised fixtures below too. The window and the wares grid are made afresh in
// SetUp; a test that needs the book grid or the field shop grid adds it itself.
class FieldShopListTest : public owndata::OwnDataTest {
protected:
    void SetUp() override {
        OwnDataTest::SetUp();
        m_pWindow = FieldControl(new SPanel(-1, 0, 0, 100, 100, 0xffffffff, 0), kShopWindow);
        // Hidden at the start, so a visible window later shows that a handler opened it.
        m_pWindow->SetVisible(0);
        // Rows come first, then columns: 8 rows of 5 make column 4, row 7 the last cell, where the
        // page item is expected.
        m_pGrid = FieldGrid(kShopGrid, 8, 5);
    }
    // Builds a slot whose amount travels as effect 61 in the first effect pair. With an amount of
    // 0 the effects stay zeroed. The amount is narrowed to one byte, so values above 255 would
    // wrap.
    static ItemSlot Ware(int nCode, int nAmount = 0) {
        ItemSlot s{};
        s.m_nItemCode = int16_t(nCode);
        if (nAmount > 0) {
            s.m_aEffects[0] = {61, uint8_t(nAmount)};
        }
        return s;
    }
    // Lays out a list message of 236 bytes: the kind at 12, 27 slots of 8 bytes from 16, and the
    // value at 232, which is 16 + 27 * 8. Slots not given stay empty, and those past the 27th are
    // dropped so they cannot overwrite the value.
    static Bytes ShopList(uint16_t wType, int32_t nKind, const std::vector<ItemSlot>& vSlots, int32_t nValue = 0) {
        Bytes v = Message(wType, 236);
        PutI32(v, 12, nKind);
        for (size_t i = 0; i < vSlots.size() && i < 27; ++i) {
            PutSlot(v, 16 + 8 * i, vSlots[i]);
        }
        PutI32(v, 232, nValue);
        return v;
    }
    // Returns 0 when no item has its origin in the cell, so a missing item fails as a plain
    // mismatch instead of a null dereference.
    int CodeAt(SGridControl* pGrid, int nColumn, int nRow) {
        SGridControlItem* p = pGrid->PickItemWithOrigin(nColumn, nRow);
        return p != nullptr ? p->GetItemCode() : 0;
    }
    SPanel* m_pWindow = nullptr;
    SGridControl* m_pGrid = nullptr;
};

// Slot i lands in column i % 5, row i / 5, and an empty slot still uses up its place. Index 5
// (403) therefore starts the second row, and index 4 (404) stays in column 4 although slot 3 is
// empty.
TEST_F(FieldShopListTest, WaresFillTheCellsSkippingEmptySlots) {
    for (int c : {400, 401, 402, 403, 404}) {
        DefineItem(c, 0);
    }
    std::vector<ItemSlot> v = {Ware(400), Ware(401), Ware(402), Ware(0), Ware(404), Ware(403), Ware(-3)};
    EXPECT_EQ(m_pField->OnReceiveNpcShopList(ShopList(380, 1, v, 77).data()), 1);
    EXPECT_EQ(CodeAt(m_pGrid, 0, 0), 400);
    EXPECT_EQ(CodeAt(m_pGrid, 2, 0), 402);
    EXPECT_EQ(m_pGrid->GetCell(3, 0), 0); // slot 3 empty
    EXPECT_EQ(CodeAt(m_pGrid, 4, 0), 404);
    EXPECT_EQ(CodeAt(m_pGrid, 0, 1), 403);
    EXPECT_EQ(m_pGrid->GetCell(1, 1), 0); // a negative code is no item
    EXPECT_EQ(CodeAt(m_pGrid, 4, 7), 4998);
    // Five wares plus the page item 4998; the zero and the negative code add nothing.
    EXPECT_EQ(m_pGrid->m_nItemCount, 6);
    EXPECT_EQ(m_pManager->m_nShopValue, 77);
    EXPECT_EQ(m_pWindow->IsVisible(), 1);
}

TEST_F(FieldShopListTest, LaterListReplacesTheEarlierOne) {
    DefineItem(400, 0);
    DefineItem(401, 0);
    m_pField->OnReceiveNpcShopList(ShopList(380, 1, {Ware(400), Ware(400), Ware(400)}).data());
    m_pField->OnReceiveNpcShopList(ShopList(464, 1, {Ware(401)}).data());
    // One ware and the page item. If the first list's three wares were not cleared, the count
    // would be higher. The second list uses type 464 and goes through the same handler.
    EXPECT_EQ(m_pGrid->m_nItemCount, 2);
    EXPECT_EQ(CodeAt(m_pGrid, 0, 0), 401);
}

struct AmountCase {
    int nCode;
    int nAmount;
    const char* szLabel;
};

// Labels are padded to two characters, so 5 reads " 5" and 12 reads "12". The neighbours 2330/2331
// and 2389/2390 mark both ends of a code range whose wares show no amount even when the slot
// carries one. A ware without an amount gets an empty label.
const AmountCase kAmountCases[] = {
    {2350, 5, ""}, {2330, 5, " 5"}, {2331, 9, ""}, {2389, 9, ""}, {2390, 12, "12"}, {400, 0, ""}, {400, 7, " 7"},
};

TEST_F(FieldShopListTest, AmountLabelsByTheShopRule) {
    for (const AmountCase& c : kAmountCases) {
        DefineItem(c.nCode, 0);
        m_pField->OnReceiveNpcShopList(ShopList(380, 1, {Ware(c.nCode, c.nAmount)}).data());
        SGridControlItem* p = m_pGrid->PickItemWithOrigin(0, 0);
        // Must be an assertion, since the next line dereferences the item.
        ASSERT_NE(p, nullptr) << c.nCode;
        EXPECT_STREQ(p->m_Sprite.m_szText, c.szLabel) << c.nCode << " x" << c.nAmount;
    }
}

// Kind 1 fills the wares and kind 3 the books. The lists here carry the value 5, so a stored value
// of 0 shows that the handler left before reading it into the manager.
TEST_F(FieldShopListTest, OtherListKindsDoNothing) {
    DefineItem(400, 0);
    m_pField->OnReceiveNpcShopList(ShopList(380, 2, {Ware(400)}, 5).data());
    m_pField->OnReceiveNpcShopList(ShopList(380, 0, {Ware(400)}, 5).data());
    EXPECT_EQ(m_pGrid->m_nItemCount, 0);
    EXPECT_EQ(m_pWindow->IsVisible(), 0);
    EXPECT_EQ(m_pManager->m_nShopValue, 0);
}

TEST_F(FieldShopListTest, List6095KeepsTheMerchantAndTheSpecialShopFlag) {
    DefineItem(400, 0);
    m_pField->m_bSpecialMerchantClicked = 1;
    // This message has the merchant's number at offset 12, where the other lists have the kind.
    // 4321 is neither 1 nor 3, yet the wares are placed and the number is kept as the grid's owner
    // value.
    Bytes v = ShopList(6095, 4321, {Ware(400)}, 9);
    EXPECT_EQ(m_pField->OnReceiveNpcShopList6095(v.data()), 1);
    EXPECT_EQ(m_pGrid->m_nOwnerValue, 4321);
    // The click flag is used up: it is cleared as the flag for the open special shop is set.
    EXPECT_EQ(m_pField->m_bSpecialMerchantClicked, 0);
    EXPECT_EQ(m_pField->m_bSpecialShopOpen, 1);
    EXPECT_EQ(CodeAt(m_pGrid, 0, 0), 400);
    EXPECT_EQ(CodeAt(m_pGrid, 4, 7), 4998);
    EXPECT_EQ(m_pWindow->IsVisible(), 1);
}

TEST_F(FieldShopListTest, WithoutTheGridTheWindowStillOpens) {
    m_pField->m_pControlContainer->FindControl(kShopGrid)->m_nControlId = 1; // the layout lacks the grid
    m_pField->OnReceiveNpcShopList(ShopList(380, 1, {Ware(400)}, 3).data());
    EXPECT_EQ(m_pWindow->IsVisible(), 1);
    EXPECT_EQ(m_pManager->m_nShopValue, 3);
}

struct CaptionCase {
    int nFirstCode;
    // Indexes into g_aStringTable, one for each caption control from left to right in apCaptions.
    int nTexts[3]; // 0: the caption stays
};

// The rows agree with a class index of (code - 5000) / 24 that truncates toward zero. 5023 gives
// 0, 5030 gives 1, 5048 gives 2 and 5072 gives 3. 4990 also gives 0, because -10 / 24 truncates to
// 0, while 4970 gives -1 and 5100 gives 4, which have no captions.
const CaptionCase kCaptionCases[] = {
    {5000, {107, 108, 109}}, {5023, {107, 108, 109}}, {5030, {110, 111, 112}}, {5048, {113, 114, 115}},
    {5072, {133, 134, 135}}, {5100, {0, 0, 0}},       {4990, {107, 108, 109}}, {4970, {0, 0, 0}},
};

TEST_F(FieldShopListTest, SkillSellerCaptionsByClass) {
    // Gives each table entry a text that names its own index, so a failure shows which entry was
    // used.
    for (int id : {107, 108, 109, 110, 111, 112, 113, 114, 115, 133, 134, 135}) {
        std::snprintf(g_aStringTable[id], kStringTableEntrySize, "t%d", id);
    }
    FieldGrid(kSkillBookGrid, 9, 4);
    SText* apCaptions[3] = {FieldText(685), FieldText(686), FieldText(687)};
    for (const CaptionCase& c : kCaptionCases) {
        for (SText* p : apCaptions) {
            // Reset for each case; otherwise the texts of the case before could pass for new ones.
            p->SetText("kept", 0);
        }
        DefineItem(c.nFirstCode, 0);
        m_pField->OnReceiveNpcShopList(ShopList(380, 3, {Ware(c.nFirstCode)}).data());
        for (int k = 0; k < 3; ++k) {
            const std::string strWant = c.nTexts[k] == 0 ? "kept" : "t" + std::to_string(c.nTexts[k]);
            EXPECT_EQ(apCaptions[k]->GetText(), strWant) << c.nFirstCode << " caption " << k;
        }
    }
    EXPECT_EQ(m_pGrid->m_nItemCount, 0); // the wares grid is not touched
}

TEST_F(FieldShopListTest, SkillBooksPlacesAndTheMovedBook) {
    SGridControl* pBooks = FieldGrid(kSkillBookGrid, 9, 4);
    std::vector<ItemSlot> v;
    for (int i = 0; i < 27; ++i) {
        DefineItem(5000 + i, 0);
        v.push_back(Ware(5000 + i));
    }
    // 5027 at index 3 ends at index 5; 5004 and 5005 move one place up.
    DefineItem(5027, 0);
    v[3] = Ware(5027);
    m_pField->OnReceiveNpcShopList(ShopList(464, 3, v).data());
    EXPECT_EQ(m_pManager->m_bNpcShopActive, 0); // the dispatcher's row sets it, not the handler
    // Mirrors the expected layout in four columns: every nine books take three rows of 4, 4 and 1,
    // and the next nine start on a new row. Index 8 gives column 0, row 2; index 9 gives column 0,
    // row 3; index 26 gives column 0, row 8, the last row of the grid.
    auto Cell = [](int i) { return std::pair<int, int>{(i % 9) % 4, i / 9 + (i - i / 9) / 4}; };
    std::vector<int> vWant;
    for (const ItemSlot& s : v) {
        vWant.push_back(s.m_nItemCode);
    }
    // Two neighbouring swaps carry 5027 from index 3 to 5 and keep the order of the others: 5027,
    // 5004, 5005 becomes 5004, 5005, 5027.
    std::swap(vWant[3], vWant[4]);
    std::swap(vWant[4], vWant[5]);
    int nPlaced = 0;
    for (int i = 0; i < 27; ++i) {
        auto [c, r] = Cell(i);
        if (SGridControlItem* p = pBooks->PickItemWithOrigin(c, r); p != nullptr && p->GetItemCode() == vWant[i]) {
            ++nPlaced;
        }
    }
    EXPECT_EQ(CodeAt(pBooks, Cell(5).first, Cell(5).second), 5027);
    EXPECT_EQ(CodeAt(pBooks, Cell(3).first, Cell(3).second), 5004);
    EXPECT_EQ(nPlaced, 27);
    // Equal to the number of books, so no page item or leftover is added to this grid.
    EXPECT_EQ(pBooks->m_nItemCount, 27);
}

TEST_F(FieldShopListTest, MovedBookSearchStopsAtTwentyFive) {
    SGridControl* pBooks = FieldGrid(kSkillBookGrid, 9, 4);
    std::vector<ItemSlot> v(27, Ware(0));
    DefineItem(5027, 0);
    DefineItem(5001, 0);
    v[0] = Ware(5001);
    // Two places further would be index 27, one past the last slot of the list. Index 25 is column
    // 3, row 7.
    v[25] = Ware(5027); // beyond the search: stays
    m_pField->OnReceiveNpcShopList(ShopList(380, 3, v).data());
    auto Cell = [](int i) { return std::pair<int, int>{(i % 9) % 4, i / 9 + (i - i / 9) / 4}; };
    EXPECT_EQ(CodeAt(pBooks, Cell(25).first, Cell(25).second), 5027);
}

TEST_F(FieldShopListTest, PricePageWithThreeEntries) {
    DefineItem(400, 0);
    DefineItem(401, 0);
    DefineItem(402, 0);
    g_FieldItemState.m_aPagedShopEntries[9] = 999; // an earlier page's entry goes
    // Ten entries of 16 bytes follow the first 16 bytes. Each has a value at +0, the item slot at
    // +4 and a second value at +12.
    Bytes v = Message(1000, 176);
    // Gaps between the entries show that the index decides the cell: 4 goes to column 4, row 0 and
    // 6 to column 1, row 1.
    const int aIndex[3] = {0, 4, 6};
    for (int k = 0; k < 3; ++k) {
        const size_t uAt = 16 + 16 * size_t(aIndex[k]);
        PutI32(v, uAt, 100 + k);
        PutSlot(v, uAt + 4, Ware(400 + k, 3));
        PutI32(v, uAt + 12, 200 + k);
    }
    EXPECT_EQ(m_pField->OnReceiveNpcShopPage(v.data()), 1);
    EXPECT_EQ(g_FieldItemState.m_bPagedShop, 1);
    // Three entries and the page item, which is 4999 here and 4998 on the merchant's list.
    EXPECT_EQ(m_pGrid->m_nItemCount, 4);
    EXPECT_EQ(CodeAt(m_pGrid, 0, 0), 400);
    EXPECT_EQ(CodeAt(m_pGrid, 4, 0), 401);
    EXPECT_EQ(CodeAt(m_pGrid, 1, 1), 402);
    EXPECT_EQ(CodeAt(m_pGrid, 4, 7), 4999);
    EXPECT_STREQ(m_pGrid->PickItemWithOrigin(0, 0)->m_Sprite.m_szText, " 3");
    // The page keeps each entry's item code at the entry's place, whatever its values A and B.
    const int16_t anKept[10] = {400, 0, 0, 0, 401, 0, 402, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(anKept), std::end(anKept), std::begin(g_FieldItemState.m_aPagedShopEntries)));
    EXPECT_EQ(m_pWindow->IsVisible(), 1);
}

// The price page marks the shop as paged (the tooltips and purchases read it) until the player asks for the
// merchant's list again with the page item.
TEST_F(FieldShopListTest, APricePageKeepsThePagedShopUntilTheListIsAskedForAgain) {
    DefineItem(400, 0);
    m_pGrid->m_nGridKind = 1;
    Bytes v = Message(1000, 176);
    PutI32(v, 16 + 16 * 2, 55);
    PutSlot(v, 16 + 16 * 2 + 4, Ware(400));
    // Goes through the dispatcher, so the routing of type 1000 to the page handler is covered as
    // well.
    m_pManager->DispatchPacket(GetMsgType(v.data()), v.data());
    ASSERT_EQ(g_FieldItemState.m_bPagedShop, 1);
    EXPECT_EQ(g_FieldItemState.m_aPagedShopEntries[2], 400);
    ASSERT_EQ(CodeAt(m_pGrid, 4, 7), 4999);
    m_pGrid->OnItemPress(4, 7);
    // Checked as an assertion because the next line reads the first sent message.
    ASSERT_EQ(gridtest::g_vClickSent.size(), 1u);
    EXPECT_EQ(GetMsgType(gridtest::g_vClickSent[0].data()), 635) << "the merchant's list is asked for";
    EXPECT_EQ(g_FieldItemState.m_bPagedShop, 0);
    EXPECT_EQ(g_FieldItemState.m_aPagedShopEntries[2], 0) << "the entries go with the flag";
}

TEST_F(FieldShopListTest, ClosingMessages) {
    auto* pCargo = FieldControl(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 0), 65686);
    m_pWindow->SetVisible(1);
    pCargo->SetVisible(1);
    EXPECT_EQ(m_pField->OnReceiveNpcShopClose(Message(406, 12).data()), 1);
    EXPECT_EQ(m_pWindow->IsVisible(), 0);
    // Each closing message hides its own window: 406 leaves the cargo panel open until 412
    // arrives.
    EXPECT_EQ(pCargo->IsVisible(), 1);
    EXPECT_EQ(m_pField->OnReceiveCargoClose(Message(412, 12).data()), 1);
    EXPECT_EQ(pCargo->IsVisible(), 0);
    // No craft window is created in this test, so the handler has to accept their absence.
    EXPECT_EQ(m_pField->OnReceiveCloseCraftWindows(Message(935, 12).data()), 1);
}

struct SoldCase {
    const char* szName;
    int32_t nShop;
    int32_t nSlot;
    bool bTaken;
};

class FieldShopSoldTest : public FieldShopListTest, public testing::WithParamInterface<SoldCase> {};

// The item is removed when both the shop number and the slot match. The second item at slot 0
// makes the count 1 after a removal and 2 otherwise.
TEST_P(FieldShopSoldTest, SoldItemLeavesOnlyItsOwnShop) {
    const SoldCase& c = GetParam();
    DefineItem(400, 0);
    SGridControl* pShop = FieldGrid(kFieldShopGrid, 5, 8);
    // This grid has 8 columns, so column 3, row 1 is slot 1 * 8 + 3 = 11.
    SGridControlItem* pSold = Put(pShop, Ware(400), 3, 1); // slot 11
    Put(pShop, Ware(400), 0, 0);
    // The cursor points at the item lying in the grid. Removing the item must also clear this
    // pointer, or the cursor would keep an item that has left the shop.
    g_pCursor->m_pCarried = pSold;
    m_pField->m_wOpenShopId = 0x0203;
    Bytes v = Message(923, 20);
    PutI32(v, 12, c.nShop);
    PutI32(v, 16, c.nSlot);
    EXPECT_EQ(m_pField->OnReceiveShopItemSold(v.data()), 1);
    EXPECT_EQ(pShop->m_nItemCount, c.bTaken ? 1 : 2);
    EXPECT_EQ(pShop->GetCell(3, 1) == 0, c.bTaken);
    EXPECT_EQ(g_pCursor->m_pCarried == nullptr, c.bTaken);
    // The cases that take nothing leave the pointer set, and the cursor is a global rather than
    // part of the fixture.
    g_pCursor->m_pCarried = nullptr;
}

// The grid has 40 cells, so -1 and 4000 cover both sides of the valid slots. The names become part
// of the test names, so they must be unique and use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, FieldShopSoldTest,
                         testing::Values(SoldCase{"own_shop", 0x0203, 11, true},
                                         SoldCase{"another_shop", 0x0204, 11, false},
                                         SoldCase{"another_slot", 0x0203, 12, false},
                                         SoldCase{"negative_slot", 0x0203, -1, false},
                                         SoldCase{"slot_beyond_the_grid", 0x0203, 4000, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldShopListTest, SoldWithoutTheFieldShopGridChangesNothing) {
    // Matches the shop number in the message, so the missing grid is what the handler meets, not a
    // mismatch of shops.
    m_pField->m_wOpenShopId = 7;
    Bytes v = Message(923, 20);
    PutI32(v, 12, 7);
    PutI32(v, 16, 0);
    EXPECT_EQ(m_pField->OnReceiveShopItemSold(v.data()), 1);
}

struct BuyCase {
    const char* szName;
    int32_t nControl;
    int32_t nSlot; // -1: nothing sent
};

class FieldShopBuyTest : public FieldShopListTest, public testing::WithParamInterface<BuyCase> {};

TEST_P(FieldShopBuyTest, BuyRequestBytes) {
    const BuyCase& c = GetParam();
    // Two different bytes with the top bit set reveal a wrong byte order or a sign extension; the
    // -2 below does the same for a signed value.
    m_pField->m_wOpenShopId = 0xBEEF;
    m_pField->m_nOpenShopValue = -2;
    // Every slot gets its own price and item code, so a request built from the wrong slot differs
    // in several fields.
    for (int i = 0; i < KXFieldScene::kFieldShopSlots; ++i) {
        m_pField->m_anFieldShopPrices[i] = 1000 + i;
        const ItemSlot s = Ware(400 + i, 2);
        std::memcpy(m_pField->m_aabyFieldShopItems[i], &s, 8);
    }
    // The slot is the control number minus 653, so control 660 asks for slot 7. Numbers outside
    // the slot range send nothing.
    m_pField->SendShopBuy(c.nControl);
    if (c.nSlot < 0) {
        EXPECT_TRUE(gridtest::g_vClickSent.empty());
        return;
    }
    ASSERT_EQ(gridtest::g_vClickSent.size(), 1u);
    // Expected request of 36 bytes: slot at 12, shop number low byte first at 16, price at 20,
    // shop value at 24 and the 8 item bytes at 28. The resize zeroes the rest, so bytes 18 and 19
    // must be sent as 0.
    Bytes v = Header(36, 920);
    v.resize(36, 0);
    PutI32(v, 12, c.nSlot);
    v[16] = 0xEF;
    v[17] = 0xBE;
    PutI32(v, 20, 1000 + c.nSlot);
    PutI32(v, 24, -2);
    PutSlot(v, 28, Ware(400 + c.nSlot, 2));
    EXPECT_EQ(gridtest::g_vClickSent[0], v);
}

// Takes the first and last slot and the control number just outside each end, with the upper end
// following kFieldShopSlots.
INSTANTIATE_TEST_SUITE_P(Table, FieldShopBuyTest,
                         testing::Values(BuyCase{"first_slot", 653, 0}, BuyCase{"slot_7", 660, 7},
                                         BuyCase{"last_slot", 653 + KXFieldScene::kFieldShopSlots - 1,
                                                 KXFieldScene::kFieldShopSlots - 1},
                                         BuyCase{"below_the_slots", 652, -1},
                                         BuyCase{"beyond_the_slots", 653 + KXFieldScene::kFieldShopSlots, -1}),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
