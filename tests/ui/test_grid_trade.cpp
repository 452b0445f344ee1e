// Clicks on bag items while the trade window is open (kind 7): the offer into the first free offer grid,
// the trade request 899 byte for byte, the 15-offer limit; the pick-up of the remaining kinds.
#include <gtest/gtest.h>

#include "grid_click_support.h"
#include "rules/skill_rules.h"
#include "ui/s_button.h"

namespace {

using gridtest::Bytes;
using gridtest::g_uOfferTime;
using gridtest::g_vClickSent;
using gridtest::GridClickTest;

// Offer grids use consecutive control ids from here: offer i lives in grid 8448 + i, so the
// fifteen offers cover ids 8448 to 8462.
constexpr int32_t kFirstOfferGrid = 8448;

// One click on a bag item and its expected outcome. The bag slot byte is page * 30 + row * 5 +
// column, with the page taken from the grid id (67072 is page 0). Column 4, row 5 of grid 67075
// gives 90 + 25 + 4 = 119.
struct OfferCase {
    const char* szName;
    int32_t nBagId;
    int nColumn;
    int nRow;
    int nFilled;     // offer grids 0..n-1 already hold an item
    int nOfferGrids; // how many of the 15 offer grids exist
    bool bRed;       // the clicked item is already offered
    // 1 means the offer was made, 0 that no offer grid was free, and 2 that the item was already
    // offered and the click goes on.
    int32_t nResult;
    int nOffer;       // the offer index written, -1 none
    int8_t byBagSlot; // its bag slot byte
};

class GridTradeOfferTest : public GridClickTest, public testing::WithParamInterface<OfferCase> {};

// Builds a bag, up to fifteen offer grids and two selected buttons, clicks once, then checks
// either that nothing changed or that request, colours, offer grid and buttons changed together.
TEST_P(GridTradeOfferTest, OfferOfABagItem) {
    const OfferCase& c = GetParam();
    DefineItem(101, 0);
    ItemSlot s = Slot(101);
    s.m_aEffects[0] = {61, 3}; // a stack of 3: the copy keeps it
    SGridControl* pBag = AddGrid(c.nBagId, 7);
    SGridControlItem* pItem = Put(pBag, s, c.nColumn, c.nRow);
    if (c.bRed) {
        pItem->m_Sprite.m_dwColor = kGridFlaggedColor;
    }
    std::vector<SGridControl*> vOffers;
    for (int i = 0; i < c.nOfferGrids; ++i) {
        // The first ten offer grids are kind 6 and the last five kind 0, so a search by kind alone
        // would miss offers 10 to 14.
        vOffers.push_back(AddGrid(kFirstOfferGrid + i, i < 10 ? 6 : 0, 1, 1));
        if (i < c.nFilled) {
            const ItemSlot other = Slot(101);
            Put(vOffers.back(), other, 0, 0);
        }
    }
    auto* pAccept = AddControl(new SButton(-1, 0, 0, 10, 10, 0, 0, " "), 617);
    auto* pSecond = AddControl(new SButton(-1, 0, 0, 10, 10, 0, 0, " "), 601);
    // Both buttons start selected so that an offer can be seen to clear them: a changed offer
    // withdraws the selection on either button.
    pAccept->SetSelected(1);
    pSecond->SetSelected(1);
    // A copy taken before the click, so that a refused offer can be shown to leave every byte of
    // the trade message as it was.
    const TradeStateMsg before = m_pManager->m_TradeStateMsg;

    EXPECT_EQ(pBag->OnItemClick(c.nColumn, c.nRow), c.nResult);

    // A refusal must leave no trace: no request, an identical trade message, the item's colour as
    // it was before the click, and an offer time still at 0.
    if (c.nOffer < 0) {
        EXPECT_TRUE(g_vClickSent.empty());
        EXPECT_EQ(std::memcmp(&before, &m_pManager->m_TradeStateMsg, sizeof(before)), 0);
        EXPECT_EQ(pItem->m_Sprite.m_dwColor, c.bRed ? kGridFlaggedColor : kGridItemNormalColor);
        EXPECT_EQ(g_uOfferTime, 0u);
        return;
    }
    ASSERT_EQ(g_vClickSent.size(), 1u);
    // The expected 156 bytes: a 12-byte header, fifteen 8-byte item slots from 12 to 131, then
    // fifteen bag slot bytes from 132 to 146. The rest stays zero.
    Bytes v = Header(156, 899);
    v.resize(156, 0);
    for (int i = 0; i < 15; ++i) {
        // 0xFF marks an offer without a bag slot. Zero cannot do that, because 0 is the valid slot
        // of the first cell on page 0.
        v[size_t(132 + i)] = 0xFF;
    }
    // Offer n starts at 12 + 8 * n and its bag slot byte sits at 132 + n. For the fifteenth offer,
    // n = 14, these are 124 and 146.
    PutSlot(v, size_t(12 + 8 * c.nOffer), s);
    v[size_t(132 + c.nOffer)] = uint8_t(c.byBagSlot);
    EXPECT_EQ(g_vClickSent[0], v);
    // The bag item stays in its cell and turns to the flagged colour, which is what makes a second
    // click on it return 2.
    EXPECT_EQ(pItem->m_Sprite.m_dwColor, kGridFlaggedColor);
    SGridControl* pOffer = vOffers[size_t(c.nOffer)];
    ASSERT_EQ(pOffer->m_nItemCount, 1);
    EXPECT_NE(pOffer->m_apItems[0]->GetItem(), pItem->GetItem()); // a copy, owned by the offer grid
    EXPECT_EQ(pOffer->m_apItems[0]->GetItemCode(), 101);
    EXPECT_EQ(pOffer->GetCell(0, 0), 1);
    EXPECT_EQ(pAccept->m_bSelected, 0);
    EXPECT_EQ(pSecond->m_bSelected, 0);
    EXPECT_EQ(g_uOfferTime, 5000u);
}

// With 15 filled grids, or with just three existing and all three filled, the search ends without
// a free grid and the click returns 0. A flagged item returns 2 even though offer grids 1 to 14
// are free.
INSTANTIATE_TEST_SUITE_P(Table, GridTradeOfferTest,
                         testing::Values(OfferCase{"first_offer", 67072, 0, 0, 0, 15, false, 1, 0, 0},
                                         OfferCase{"second_page_cell", 67073, 2, 1, 0, 15, false, 1, 0, 37},
                                         OfferCase{"last_page_last_cell", 67075, 4, 5, 0, 15, false, 1, 0, 119},
                                         OfferCase{"after_ten_display_grids", 67072, 1, 0, 10, 15, false, 1, 10, 1},
                                         OfferCase{"fifteenth_offer", 67072, 1, 0, 14, 15, false, 1, 14, 1},
                                         OfferCase{"sixteenth_refused", 67072, 1, 0, 15, 15, false, 0, -1, 0},
                                         OfferCase{"missing_offer_grids_count_as_full", 67072, 1, 0, 3, 3, false, 0, -1,
                                                   0},
                                         OfferCase{"offered_item_again", 67072, 1, 0, 1, 15, true, 2, -1, 0}),
                         [](const auto& info) { return std::string(info.param.szName); });

// A free offer grid exists here, so the empty cell alone accounts for the missing request.
TEST_F(GridClickTest, AnEmptyCellIsNotAnOffer) {
    SGridControl* pBag = AddGrid(67072, 7);
    AddGrid(kFirstOfferGrid, 6, 1, 1);
    EXPECT_EQ(pBag->OnItemClick(3, 3), 2);
    EXPECT_TRUE(g_vClickSent.empty());
}

// Goes through all fifteen offers in one message, where the table above makes a single click per
// case, and so shows that earlier entries survive later offers.
TEST_F(GridClickTest, FifteenOffersFillTheBufferInOrderAndTheSixteenthChangesNothing) {
    SGridControl* pBag = AddGrid(67072, 7);
    for (int i = 0; i < 15; ++i) {
        AddGrid(kFirstOfferGrid + i, 6, 1, 1);
    }
    for (int i = 0; i < 16; ++i) {
        DefineItem(200 + i, 0);
        // Items fill the page row by row, so item i sits in bag slot i. Item 15 lands in column 0,
        // row 3.
        Put(pBag, Slot(200 + i), i % 5, i / 5);
    }
    for (int i = 0; i < 15; ++i) {
        // ASSERT stops at the first failing click, since the later checks index the message by the
        // number of offers made.
        ASSERT_EQ(pBag->OnItemClick(i % 5, i / 5), 1) << i;
    }
    ASSERT_EQ(g_vClickSent.size(), 15u);
    const TradeStateMsg& r = m_pManager->m_TradeStateMsg;
    for (int i = 0; i < 15; ++i) {
        // Different codes, 200 to 214, reveal a swapped or overwritten entry, which equal items
        // would hide.
        EXPECT_EQ(r.m_aOffered[i].m_nItemCode, 200 + i);
        EXPECT_EQ(r.m_abyBagSlot[i], i);
    }
    const Bytes last = g_vClickSent.back();
    EXPECT_EQ(pBag->OnItemClick(0, 3), 0);
    EXPECT_EQ(g_vClickSent.size(), 15u);
    // The refused item keeps its normal colour, so it can still be picked for an offer later.
    // Index 15 holds it because items were added in that order.
    EXPECT_EQ(pBag->m_apItems[15]->m_Sprite.m_dwColor, kGridItemNormalColor);
    EXPECT_EQ(std::memcmp(last.data(), &r, 12), 0);
}

// The pick-up of the remaining kinds: the cursor takes an item that is not red and not a refused skill.
struct PickCase {
    const char* szName;
    int32_t nKind;
    int nCode;
    bool bRed;
    // Copied into the skill's m_nNoSkillBar. It has an effect only when the code is a skill item
    // with a skill id inside the table.
    bool bUnbindable;
    // 1 says the click was consumed, whether or not the item was taken; bCarried tells a pick-up
    // from an item that stays.
    int32_t nResult;
    bool bCarried;
};

// Clicks one item in column 2, row 2 of a grid whose kind comes from the case, then reads the
// result and the cursor.
class GridPickUpTest : public GridClickTest, public testing::WithParamInterface<PickCase> {};

TEST_P(GridPickUpTest, ReleaseOnAnItem) {
    const PickCase& c = GetParam();
    DefineItem(c.nCode, 0);
    SkillDef saved{};
    const int nSkill = SkillItemToSkillId(c.nCode);
    // The range check comes before any use of nSkill as an index, so a code that is no skill item
    // never touches g_aSkillDefs.
    const bool bSkill = IsSkillItemCode(c.nCode) && nSkill >= 0 && nSkill < kSkillDefCount;
    if (bSkill) {
        // The skill table is global, so the entry is saved here and put back at the end. The
        // checks in between are EXPECTs, which do not return early, so the restore is reached even
        // when one fails.
        saved = g_aSkillDefs[nSkill];
        g_aSkillDefs[nSkill].m_nNoSkillBar = c.bUnbindable ? 1 : 0;
    }
    SGridControl* pGrid = AddGrid(67072, c.nKind);
    SGridControlItem* pItem = Put(pGrid, Slot(c.nCode), 2, 2);
    if (c.bRed) {
        pItem->m_Sprite.m_dwColor = kGridFlaggedColor;
    }
    EXPECT_EQ(pGrid->OnItemClick(2, 2), c.nResult);
    // Pointer and mode are checked together: a carried item without the carrying mode, or the
    // reverse, would leave the cursor half switched.
    EXPECT_EQ(m_Cursor.m_pCarried, c.bCarried ? pItem : nullptr);
    EXPECT_EQ(m_Cursor.GetMode(), c.bCarried ? kCursorModeCarrying : kCursorModeFree);
    if (bSkill) {
        g_aSkillDefs[nSkill] = saved;
    }
}

// Kinds 0 and 31 pick up, kinds 1, 13 and 24 return 2 and take nothing, and kind 6 returns 1 and
// takes nothing. Code 5003 is refused or taken depending only on its skill's flag.
INSTANTIATE_TEST_SUITE_P(Table, GridPickUpTest,
                         testing::Values(PickCase{"bag_item", 0, 101, false, false, 1, true},
                                         PickCase{"red_item_stays", 0, 101, true, false, 1, false},
                                         PickCase{"refused_skill_stays", 0, 5003, false, true, 1, false},
                                         PickCase{"bindable_skill", 0, 5003, false, false, 1, true},
                                         PickCase{"shop_grid_goes_on", 1, 101, false, false, 2, false},
                                         PickCase{"recipe_list_goes_on", 24, 101, false, false, 2, false},
                                         PickCase{"display_grid_consumes", 6, 101, false, false, 1, false},
                                         PickCase{"mission_goes_on", 13, 101, false, false, 2, false},
                                         PickCase{"removal_pending_picks_up", 31, 101, false, false, 1, true}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The flagged colour decides between notice and pick-up. Both clicks return 1, so the notice list
// and the cursor have to be checked to tell them apart.
TEST_F(GridClickTest, ACargoItemOnSaleShowsTheNoticeInsteadOfPickingUp) {
    DefineItem(101, 0);
    SGridControl* pCargo = AddGrid(67329, 2, 8);
    SGridControlItem* pItem = Put(pCargo, Slot(101), 1, 1);
    gridtest::g_pCurrentCargo = pCargo;
    pItem->m_Sprite.m_dwColor = kGridFlaggedColor;
    EXPECT_EQ(pCargo->OnItemClick(1, 1), 1);
    ASSERT_EQ(gridtest::g_vNotices.size(), 1u);
    EXPECT_EQ(gridtest::g_vNotices[0].strText, "Pressione 'b' para remover este item do leilao ");
    EXPECT_EQ(gridtest::g_vNotices[0].uMs, 5000u);
    EXPECT_EQ(m_Cursor.m_pCarried, nullptr);
    // Not on sale: picked up.
    pItem->m_Sprite.m_dwColor = kGridItemNormalColor;
    EXPECT_EQ(pCargo->OnItemClick(1, 1), 1);
    EXPECT_EQ(m_Cursor.m_pCarried, pItem);
}

TEST_F(GridClickTest, MissionAndItemMixWindowsGetTheItemWithItsBagPage) {
    // Static locals can be used by the lambdas below without a capture, which keeps the lambdas
    // captureless.
    static SGridControlItem* s_pGot = nullptr;
    static int32_t s_nPage = -1;
    static int s_nWindow = 0;
    g_GridWindowHooks.pfnMissionItemDropped = [](SGridControlItem* p, int32_t n) {
        s_pGot = p;
        s_nPage = n;
        s_nWindow = 13;
    };
    g_GridWindowHooks.pfnItemMixItemDropped = [](SGridControlItem* p, int32_t n) {
        s_pGot = p;
        s_nPage = n;
        s_nWindow = 16;
    };
    DefineItem(101, 0);
    SGridControl* pBag = AddGrid(67074, 16);
    SGridControlItem* pItem = Put(pBag, Slot(101), 0, 1);
    EXPECT_EQ(pBag->OnItemClick(0, 1), 2);
    EXPECT_EQ(s_pGot, pItem);
    // The page is the grid id's distance from the first bag grid: 67074 - 67072 = 2.
    EXPECT_EQ(s_nPage, 2);
    EXPECT_EQ(s_nWindow, 16);
    // The same grid and item now serve the other window, so the change of kind alone moves the
    // call from one hook to the other.
    pBag->m_nGridKind = 13;
    s_pGot = nullptr;
    EXPECT_EQ(pBag->OnItemClick(3, 3), 2); // no item: the window is not called
    EXPECT_EQ(s_pGot, nullptr);
    EXPECT_EQ(pBag->OnItemClick(0, 1), 2);
    EXPECT_EQ(s_nWindow, 13);
}

// 0x202 is the left button's release. Cells are 35 pixels wide and high, so the point (40, 5)
// falls in column 1, row 0.
TEST_F(GridClickTest, AReleaseOverTheBagReachesTheOfferThroughTheMouseHub) {
    DefineItem(101, 0);
    SGridControl* pBag = AddGrid(67072, 7);
    AddGrid(kFirstOfferGrid, 6, 1, 1);
    Put(pBag, Slot(101), 1, 0);
    EXPECT_EQ(pBag->OnMouseEvent(0x202, 0, 40, 5), 1);
    ASSERT_EQ(g_vClickSent.size(), 1u);
    // Byte 132 is the bag slot of the first offer, here slot 1. It shows that the hub turned the
    // pixel position into the right cell.
    EXPECT_EQ(g_vClickSent[0][132], 1);
    // Over the same item again: already offered, the release goes on and takes nothing.
    EXPECT_EQ(pBag->OnMouseEvent(0x202, 0, 40, 5), 0);
    EXPECT_EQ(g_vClickSent.size(), 1u);
    EXPECT_EQ(m_Cursor.m_pCarried, nullptr);
}

} // namespace
