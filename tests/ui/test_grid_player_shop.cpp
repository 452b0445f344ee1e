// The player shop's clicks: preparing a listing from a cargo item (kind 10), the listing index of a
// shop grid row, the visit, removal and purchase boxes (kinds 29 and 30), and the rows' marks.
#include <gtest/gtest.h>

#include "grid_click_support.h"
#include "ui/s_editable_text.h"
#include "ui/s_text.h"

namespace {

using gridtest::g_nPendingInput;
using gridtest::g_vConfirms;
using gridtest::g_vNotices;
using gridtest::GridClickTest;

// Control id the tests use for the listing box. GridListingTest adds the panel hidden; among the
// shop grid tests only the one about an open box adds it.
constexpr int32_t kListingBox = 565885;

// Builds by hand the controls that preparing a listing reads or writes, and gives them starting
// values that differ from the ones a successful click leaves. A changed value therefore shows that
// the click did it, and an unchanged one that it was refused.
class GridListingTest : public GridClickTest {
protected:
    void SetUp() override {
        GridClickTest::SetUp();
        DefineItem(101, 0);
        std::strcpy(g_aItemDefs[101].m_szName, "Lance");
        // The cargo pages are kind 10 with eight rows. With five columns a page holds 40 slots,
        // which is where the 40 in the storage slot arithmetic comes from.
        for (int i = 0; i < 4; ++i) {
            gridtest::g_apCargoPages[i] = AddGrid(kCargoPageGridFirst + i, 10, 8);
        }
        m_pPreview = AddGrid(565225, 0, 1, 1);
        m_pShopWindow = AddControl(new SPanel(-1, 0, 0, 100, 100, 0, 4), 6000011);
        m_pBox = AddControl(new SPanel(-1, 0, 0, 100, 100, 0, 4), kListingBox);
        m_pBox->m_bVisible = 0;
        for (int i = 0; i < 3; ++i) {
            // Built with 246 so that the picture 280 expected after a prepared listing can only
            // come from the click.
            m_apSaleTypes[i] = AddControl(new SPanel(246, 0, 0, 10, 10, 0, 4), 565811 + i);
        }
        m_pPrompt = AddControl(new SText(-1, "", 0xffffffff, 0, 0, 100, 20, 0, 0, 0, 0), 565888);
        m_pName = AddControl(new SText(-1, "", 0xffffffff, 0, 0, 100, 20, 0, 0, 0, 0), 565819);
        m_pPrice = AddControl(new SEditableText(-1, "", 16, 0, 0xffffffff, 0, 0, 100, 20, 0, 0, 0, 0), 565889);
        // A price left over from an earlier listing; preparing a new one has to empty the field.
        m_pPrice->SetInputText("123");
        m_pChatMode = AddControl(new SPanel(-1, 0, 0, 10, 10, 0, 4), 90113);
        g_bPlayerShopOpen = 1;
        // Slot 0 and sale type 2 are leftovers too: a prepared listing replaces them with the
        // clicked slot and -1, while a refused click must leave the slot at 0.
        g_nPlayerShopStorageSlot = 0;
        g_nPlayerShopSaleType = 2;
    }

    SGridControl* m_pPreview = nullptr;
    SPanel* m_pShopWindow = nullptr;
    SPanel* m_pBox = nullptr;
    SPanel* m_apSaleTypes[3] = {};
    SText* m_pPrompt = nullptr;
    SText* m_pName = nullptr;
    SEditableText* m_pPrice = nullptr;
    SPanel* m_pChatMode = nullptr;
};

// One click on a cargo item. The first group of fields sets the scene, the rest is the expected
// outcome; uNoticeMs is compared only when szNotice is not empty, and bPrepared selects between
// the checks for a refused and a prepared listing.
struct ListingCase {
    const char* szName;
    int nCode;
    int nEffect111;
    bool bBoxShown;
    bool bRed;
    bool bShopOpen;
    int32_t nResult;
    const char* szNotice; // "" none
    uint32_t uNoticeMs;
    bool bPrepared;
};

class GridListingCaseTest : public GridListingTest, public testing::WithParamInterface<ListingCase> {};

// Clicks an item at column 3, row 1 of cargo page 2 and checks the return value, the notice and
// then either the untouched state or the whole prepared box. The return value is 1 in every row of
// the table, so it does not tell a refusal from a success.
TEST_P(GridListingCaseTest, CargoItemClickedWhileTheShopIsShown) {
    const ListingCase& c = GetParam();
    SetStringTableEntry(309, "Not for sale");
    ItemDef& rDef = DefineItem(c.nCode, 0);
    std::strcpy(rDef.m_szName, "Lance");
    if (c.nEffect111 != 0) {
        // The effect goes into the second entry, so a check that looked at the first entry alone
        // would miss it.
        rDef.m_aEffects[1] = ItemDefEffect{111, int16_t(c.nEffect111)};
    }
    g_bPlayerShopOpen = c.bShopOpen ? 1 : 0;
    m_pBox->m_bVisible = c.bBoxShown ? 1 : 0;
    SGridControl* pPage = gridtest::g_apCargoPages[2];
    SGridControlItem* pItem = Put(pPage, Slot(c.nCode), 3, 1);
    if (c.bRed) {
        pItem->m_Sprite.m_dwColor = kGridFlaggedColor;
    }

    EXPECT_EQ(pPage->OnItemClick(3, 1), c.nResult);

    // The fatal size check comes first because the lines after it index the list.
    if (c.szNotice[0] != '\0') {
        ASSERT_EQ(g_vNotices.size(), 1u);
        EXPECT_EQ(g_vNotices[0].strText, c.szNotice);
        EXPECT_EQ(g_vNotices[0].uMs, c.uNoticeMs);
    } else {
        EXPECT_TRUE(g_vNotices.empty());
    }
    // A refused click must leave no trace: no pending input, the old slot, an empty preview, and
    // the box as visible or hidden as it was before.
    if (!c.bPrepared) {
        EXPECT_EQ(g_nPendingInput, 0);
        EXPECT_EQ(g_nPlayerShopStorageSlot, 0);
        EXPECT_EQ(m_pPreview->m_nItemCount, 0);
        EXPECT_EQ(m_pBox->m_bVisible, c.bBoxShown ? 1 : 0);
        return;
    }
    EXPECT_EQ(g_nPendingInput, 4);
    EXPECT_EQ(g_nPlayerShopStorageSlot, 88); // 40 x 2 + 3 + 5 x 1
    // No sale type is chosen yet: the old 2 is dropped and the three type panels go back to the
    // same picture.
    EXPECT_EQ(g_nPlayerShopSaleType, -1);
    for (SPanel* p : m_apSaleTypes) {
        EXPECT_EQ(p->m_Sprite.m_nPicture, 280);
    }
    ASSERT_EQ(m_pPreview->m_nItemCount, 1);
    EXPECT_EQ(m_pPreview->m_apItems[0]->GetItemCode(), c.nCode);
    // The preview holds its own copy of the item, so emptying the preview later cannot take the
    // cargo item with it.
    EXPECT_NE(m_pPreview->m_apItems[0]->GetItem(), pItem->GetItem());
    // The preview grid was added as kind 0; the click itself turns it into kind 29.
    EXPECT_EQ(m_pPreview->m_nGridKind, 29);
    EXPECT_STREQ(m_pName->GetText(), "Lance");
    EXPECT_STREQ(m_pPrice->m_szInput, "");
    // Focus is kept in two places, the field's own state and the container's focus pointer, and
    // both have to agree for typed digits to reach the price.
    EXPECT_EQ(m_pPrice->IsFocused(), 1);
    EXPECT_EQ(Container().m_pFocus, m_pPrice);
    EXPECT_EQ(m_pBox->m_bVisible, 1);
    EXPECT_EQ(m_pChatMode->m_bVisible, 0);
    EXPECT_EQ(pItem->m_Sprite.m_dwColor, kGridItemNormalColor); // red only once the listing is sent
}

// The rows also fix the order of the checks. Item 747 gets its notice although the box is open,
// whereas item 101 with the box open is turned away silently, so the test for unsellable items has
// to run before the one for the open box.
INSTANTIATE_TEST_SUITE_P(
    Table, GridListingCaseTest,
    testing::Values(ListingCase{"prepared", 101, 0, false, false, true, 1, "", 0, true},
                    ListingCase{"effect_111", 101, 1, false, false, true, 1, "Not for sale", 2000, false},
                    ListingCase{"item_747_even_with_the_box_open", 747, 0, true, false, true, 1, "Not for sale", 2000,
                                false},
                    ListingCase{"item_530", 530, 0, false, false, true, 1, "Not for sale", 2000, false},
                    ListingCase{"box_open", 101, 0, true, false, true, 1, "", 0, false},
                    ListingCase{"already_on_sale", 101, 0, false, true, true, 1, "", 0, false},
                    ListingCase{"no_shop", 101, 0, false, false, false, 1,
                                "Voce precisa criar uma lojinha para anunciar itens!", 5000, false}),
    [](const auto& info) { return std::string(info.param.szName); });

// The bag grid is given kind 10 as well, yet its click returns 0 and prepares nothing: the kind
// alone does not make a grid a cargo page.
TEST_F(GridListingTest, BagPagesAndOtherScenesPrepareNothing) {
    SGridControl* pBag = AddGrid(67072, 10);
    Put(pBag, Slot(101), 0, 0);
    Put(gridtest::g_apCargoPages[0], Slot(101), 0, 0);
    EXPECT_EQ(pBag->OnItemClick(0, 0), 0);
    EXPECT_EQ(m_pPreview->m_nItemCount, 0);
    // The scene changes only after the bag click, so that first refusal is due to the grid and not
    // to the scene.
    m_pScene->m_nSceneId = kSceneKindSelectServer;
    EXPECT_EQ(gridtest::g_apCargoPages[0]->OnItemClick(0, 0), 1);
    EXPECT_EQ(m_pPreview->m_nItemCount, 0);
    EXPECT_EQ(g_nPendingInput, 0);
}

// Changing a control's id to 1 makes a lookup by id fail without deleting the control. The shop
// window gets its id back before the preview loses its own, so each click lacks exactly one of the
// two.
TEST_F(GridListingTest, WithoutThePreviewGridOrThePanelNothingIsPrepared) {
    Put(gridtest::g_apCargoPages[1], Slot(101), 0, 0);
    m_pShopWindow->m_nControlId = 1;
    EXPECT_EQ(gridtest::g_apCargoPages[1]->OnItemClick(0, 0), 1);
    m_pShopWindow->m_nControlId = 6000011;
    m_pPreview->m_nControlId = 1;
    EXPECT_EQ(gridtest::g_apCargoPages[1]->OnItemClick(0, 0), 1);
    EXPECT_EQ(g_nPendingInput, 0);
    EXPECT_EQ(m_pBox->m_bVisible, 0);
}

// Listings of the shop table and the shop grid (8 rows, one listing a row).
class GridShopTest : public GridClickTest {
protected:
    // Adds the shop grid alone, as kind 29 with eight rows of one column. Listings, shown items
    // and the listing box are left to the tests, which need them in different combinations.
    void SetUp() override {
        GridClickTest::SetUp();
        DefineItem(101, 0);
        std::strcpy(g_aItemDefs[101].m_szName, "Lance");
        m_pShop = AddGrid(kPlayerShopGridId, 29, 8, 1);
    }
    // Listing i: its shop name, seller, sale type and item.
    static void SetListing(int i, const char* szShop, int32_t nSeller, int32_t nSaleType, int nCode = 101) {
        // The entry starts zeroed and the copy stops at the field size. A short name thus ends in
        // a NUL, while one that fills the field has none, which the test of the long shop name
        // relies on.
        PlayerShopEntry e{};
        std::memcpy(e.m_szShopName, szShop, std::min<size_t>(std::strlen(szShop), sizeof(e.m_szShopName)));
        e.m_nSellerId = nSeller;
        e.m_nSaleType = nSaleType;
        e.m_nPrice = 700;
        e.m_Item.m_nItemCode = int16_t(nCode);
        // Writes straight into the table's bytes with no range check, so i must stay within 0..47.
        std::memcpy(reinterpret_cast<uint8_t*>(&GetPlayerShopTable()) + kPlayerShopEntriesOffset +
                        i * kPlayerShopEntryBytes,
                    &e, sizeof(e));
    }
    // The shown item of a row; red for an own listing.
    SGridControlItem* Show(int nRow, bool bOwn) {
        // The shown item has code 101 whatever code the listing was stored with; it is the
        // caller's job to keep the row, the page and the listing in step.
        SGridControlItem* p = Put(m_pShop, Slot(101), 0, nRow);
        if (bOwn) {
            p->m_Sprite.m_dwColor = kGridFlaggedColor;
        }
        return p;
    }
    SGridControl* m_pShop = nullptr;
};

// One click on a shop row. nSaleType does double duty: it is stored in the listing and is also the
// value expected in g_nPlayerShopSaleType once the listing is selected.
struct ShopCase {
    const char* szName;
    int32_t nKind;
    int nPage;
    int nRow;
    bool bOwn;
    bool bCargoShown;
    int32_t nSaleType;    // of the listing; 0 empty
    int32_t nConfirmCode; // 0 none
    const char* szText;   // the box's text or the notice's
    int32_t nKindAfter;
    int32_t nSelected; // g_nPlayerShopSelectedEntry after the click
};

class GridShopCaseTest : public GridShopTest, public testing::WithParamInterface<ShopCase> {};

TEST_P(GridShopCaseTest, ClickOnAListing) {
    const ShopCase& c = GetParam();
    g_nPlayerShopLocalPage = c.nPage;
    // Entry 3 and sale type 9 are markers for a click that selects nothing. This works because no
    // row of the table points at listing 3.
    g_nPlayerShopSelectedEntry = 3;
    g_nPlayerShopSaleType = 9;
    // Listing 3 has a different shop name from the clicked one, so the purchase text shows which
    // of the two entries it was taken from.
    SetListing(3, "Visited", 77, 1);
    // Row 2 on page 3 is listing 2 + 8 x 3 = 26, and row 6 on page 5 is 46. Row 0 on page 6 would
    // be 48, one past the last entry, so nothing is stored for it.
    const int nIndex = c.nRow + 8 * c.nPage;
    if (nIndex < 48) {
        SetListing(nIndex, "Shop", c.bOwn ? 0x0102 : 77, c.nSaleType);
    }
    m_pShop->m_nGridKind = c.nKind;
    gridtest::g_bCargoShown = c.bCargoShown;
    Show(c.nRow, c.bOwn);

    EXPECT_EQ(m_pShop->OnItemClick(0, c.nRow), 1);

    EXPECT_EQ(m_pShop->m_nGridKind, c.nKindAfter);
    EXPECT_EQ(g_nPlayerShopSelectedEntry, c.nSelected);
    // Selection and sale type move together: either both take the listing's values or both keep
    // their markers.
    EXPECT_EQ(g_nPlayerShopSaleType, c.nSelected == 3 ? 9 : c.nSaleType);
    // A click may open a box or show a notice, never both, so each branch also checks that the
    // other list is empty.
    if (c.nConfirmCode != 0) {
        ASSERT_EQ(g_vConfirms.size(), 1u);
        EXPECT_EQ(g_vConfirms[0].nCode, c.nConfirmCode);
        EXPECT_EQ(g_vConfirms[0].strText, c.szText);
        EXPECT_EQ(g_vConfirms[0].strSecond, "(none)");
        EXPECT_TRUE(g_vNotices.empty());
    } else if (c.szText[0] != '\0') {
        EXPECT_TRUE(g_vConfirms.empty());
        ASSERT_EQ(g_vNotices.size(), 1u);
        EXPECT_EQ(g_vNotices[0].strText, c.szText);
        EXPECT_EQ(g_vNotices[0].uMs, 5000u);
    } else {
        EXPECT_TRUE(g_vConfirms.empty());
        EXPECT_TRUE(g_vNotices.empty());
    }
}

// The kind records the step reached: a visit turns 29 into 30, a removal turns 29 into 31, and a
// purchase stays at 30. A removal needs the cargo window; without it the same click gives only a
// notice and the grid stays at 29. In the empty listing an item is shown in the row, but sale type
// 0 still stops the click.
INSTANTIATE_TEST_SUITE_P(
    Table, GridShopCaseTest,
    testing::Values(
        ShopCase{"visit_another_players_listing", 29, 3, 2, false, false, 2, 6200011, "Please confirm!", 30, 26},
        ShopCase{"listing_46_on_page_5", 29, 5, 6, false, false, 1, 6200011, "Please confirm!", 30, 46},
        ShopCase{"page_6_is_past_the_table", 29, 6, 0, false, false, 1, 0, "", 29, 3},
        ShopCase{"empty_listing", 29, 0, 1, false, false, 0, 0, "", 29, 3},
        ShopCase{"own_listing_without_the_cargo_window", 29, 0, 1, true, false, 2, 0,
                 "Mude para categoria 'Meus itens' para remover este item", 29, 3},
        ShopCase{"own_listing_removal", 29, 0, 1, true, true, 2, 6400011, "Deseja remover item: Lance ? ", 31, 1},
        ShopCase{"buy_from_the_visited_shop", 30, 0, 5, false, false, 3, 6200012, "Confirmar compra em Visited", 30, 5},
        ShopCase{"buy_own_listing", 30, 0, 5, true, false, 3, 0, "Este item e seu nao e possivel", 30, 3}),
    [](const auto& info) { return std::string(info.param.szName); });

// Eight rows make a page, so row 2 on page 3 is 2 + 8 x 3 = 26, and on page 0 the slot equals the
// row.
TEST_F(GridShopTest, PlayerShopSlotIsTheRowOnTheListingPage) {
    g_nPlayerShopLocalPage = 3;
    EXPECT_EQ(GetPlayerShopSlot(2), 26);
    g_nPlayerShopLocalPage = 0;
    EXPECT_EQ(GetPlayerShopSlot(7), 7);
}

TEST_F(GridShopTest, TheBuyBoxNamesAtMost23BytesOfTheShopName) {
    // A name that fills its field with no NUL: the text ends inside the field, at 23 bytes.
    SetListing(3, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 77, 1);
    // Row 4 is the listing being bought. Its own name, Shop, must not appear, because the box
    // names the entry selected before the click.
    SetListing(4, "Shop", 77, 2);
    g_nPlayerShopSelectedEntry = 3;
    m_pShop->m_nGridKind = 30;
    Show(4, false);
    EXPECT_EQ(m_pShop->OnItemClick(0, 4), 1);
    ASSERT_EQ(g_vConfirms.size(), 1u);
    EXPECT_EQ(g_vConfirms[0].strText, "Confirmar compra em ABCDEFGHIJKLMNOPQRSTUVW");
}

// With -1 there is no entry to take a name from, and using it as an index would read in front of
// the table. The purchase still goes on with an empty name, and the clicked listing becomes the
// selected one.
TEST_F(GridShopTest, TheBuyBoxOfAnUnselectedListingNamesNoShop) {
    SetListing(4, "Shop", 77, 2);
    g_nPlayerShopSelectedEntry = -1;
    m_pShop->m_nGridKind = 30;
    Show(4, false);
    EXPECT_EQ(m_pShop->OnItemClick(0, 4), 1);
    ASSERT_EQ(g_vConfirms.size(), 1u);
    EXPECT_EQ(g_vConfirms[0].strText, "Confirmar compra em ");
    EXPECT_EQ(g_nPlayerShopSelectedEntry, 4);
}

// The text from the string table is used as a format with the item name as its one argument. A
// text with %d%n expects an integer and a pointer to write through, so it must be dropped in
// favour of the built-in wording.
TEST_F(GridShopTest, DataTextsAreFormatsOnlyWhenTheyTakeTheSameArguments) {
    SetListing(1, "Shop", 0x0102, 2);
    gridtest::g_bCargoShown = true;
    Show(1, true);
    SetStringTableEntry(1915, "Remove %s now?");
    EXPECT_EQ(m_pShop->OnItemClick(0, 1), 1);
    SetStringTableEntry(1915, "Remove %d%n?");
    // The first click moved the grid on to kind 31, so it is set back for the second removal.
    m_pShop->m_nGridKind = 29;
    EXPECT_EQ(m_pShop->OnItemClick(0, 1), 1);
    ASSERT_EQ(g_vConfirms.size(), 2u);
    EXPECT_EQ(g_vConfirms[0].strText, "Remove Lance now?");
    EXPECT_EQ(g_vConfirms[1].strText, "Deseja remover item: Lance ? ");
}

// The obstacles are taken away one by one: first the open box, then the wrong scene. The last
// click succeeds with the same listing, which shows that nothing else held back the earlier ones.
// All three return 1, so the confirm list is what counts.
TEST_F(GridShopTest, AnOpenListingBoxOrAnotherSceneTakesNoClick) {
    SetListing(0, "Shop", 77, 2);
    Show(0, false);
    auto* pBox = AddControl(new SPanel(-1, 0, 0, 100, 100, 0, 4), kListingBox);
    EXPECT_EQ(m_pShop->OnItemClick(0, 0), 1);
    EXPECT_TRUE(g_vConfirms.empty());
    pBox->m_bVisible = 0;
    m_pScene->m_nSceneId = kSceneKindSelectChar;
    EXPECT_EQ(m_pShop->OnItemClick(0, 0), 1);
    EXPECT_TRUE(g_vConfirms.empty());
    m_pScene->m_nSceneId = kSceneKindField;
    EXPECT_EQ(m_pShop->OnItemClick(0, 0), 1);
    EXPECT_EQ(g_vConfirms.size(), 1u);
}

// On page 1 rows 0 and 1 stand for listings 8 and 9, and the panel's marks are indexed by listing,
// not by row. Rendering the grid sets them: the own listing is red with alpha 0xa5 while hovered
// and 0x55 otherwise, the other one yellow with alpha 0x25.
TEST_F(GridShopTest, RowsAreMarkedRedForOwnListingsAndYellowForOthers) {
    auto* pPanel = new CapeLeilaoStore("", 0, 0, 200, 300);
    Container().AddControl(pPanel);
    g_nPlayerShopLocalPage = 1;
    SetListing(8, "Mine", 0x0102, 1);
    SetListing(9, "Other", 77, 1);
    SGridControlItem* pOwn = Show(0, true);
    Show(1, false);
    pOwn->m_bHovered = 1;
    SpriteRenderList aLists[kRenderListCount] = {};
    m_pShop->Render(aLists, 0.0f, 0.0f, 3, 0);
    uitest::TakeQueued(aLists);
    EXPECT_EQ(pPanel->m_apRowPanels[8]->m_Sprite.m_dwColor, 0xa5ff0000u);
    EXPECT_EQ(pPanel->m_apRowPanels[9]->m_Sprite.m_dwColor, 0x25ffff00u);
    pOwn->m_bHovered = 0;
    m_pShop->Render(aLists, 0.0f, 0.0f, 3, 0);
    uitest::TakeQueued(aLists);
    EXPECT_EQ(pPanel->m_apRowPanels[8]->m_Sprite.m_dwColor, 0x55ff0000u);
    // Rows outside 0..47 are ignored.
    pPanel->SetSlotMark(48, 1);
    // Nothing is compared after these calls; 48 and -1 are the nearest values beyond either end of
    // the range.
    pPanel->SetSlotMark(-1, 1);
}

} // namespace
