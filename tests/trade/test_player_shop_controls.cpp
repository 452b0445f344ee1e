// The player shop's controls: the hidden window's guard, the five tabs' list requests, the safe-zone
// refusal, opening the own shop through the shop-name prompt (919 carries the kept table), the price box's
// sale types, the search box, the HUD button and Cancel.
#include <gtest/gtest.h>

#include "player_shop_sales_fixture.h"

namespace {

using salestest::PlayerShopSalesTest;

// The return value tells whether the control was taken. With the window hidden, 6000063 is the one
// id tried here that still works, because it is also the way in. The sale type of 2 must survive
// 565811, and the price box must survive 565887, which cancels it when the window shows.
TEST_F(PlayerShopSalesTest, AHiddenWindowTakesOnlyTheAllListingsTab) {
    m_pField->m_pPlayerShopWindow->SetVisible(0);
    g_bPlayerShopOpen = 1;
    g_nPlayerShopSaleType = 2;
    for (int32_t nId :
         {6000060, 6000064, 6002211, 665811, 565811, 565886, 565887, 6010060, 6010061, 6002213, 65794, 6000163}) {
        EXPECT_EQ(Control(nId), 0) << nId;
    }
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(NoticeText(), "");
    EXPECT_EQ(g_nPlayerShopSaleType, 2);
    EXPECT_TRUE(m_pField->m_pPlayerShopPriceBox->IsVisible());
    EXPECT_EQ(Control(6000063), 1);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(U16(v[0], 4), 2801);
    // The message type is read at byte 4 and the sale type asked for at byte 12, where 0 means all
    // listings.
    EXPECT_EQ(U32(v[0], 12), 0u);
}

struct TabCase {
    int32_t nId;
    int32_t nPageBefore;
    int32_t nSaleType; // asked for
    int32_t nPage;
    int32_t nPageCount;
    // Differs from nSaleType on the last tab: it asks with -1, but the global keeps 0, so -1 does
    // not stay behind as a chosen sale type.
    int32_t nKeptSaleType; // g_nPlayerShopSaleType afterwards
    const char* szTitle;
};

// Every case starts on page 3 of 5. The first, second and fourth tabs go back to page 1 and send
// the known page count, the third stays on 3, and the last asks for page 1 of 1.
const TabCase kTabCases[] = {
    {6000060, 3, 1, 1, 5, 1, "Negociados por Donate"},
    {6000061, 3, 2, 1, 5, 2, "Negociados por Gold"},
    {6000062, 3, 3, 3, 5, 3, "Negociados por Barras(1b)"}, // the gold-bar tab keeps the page
    {6000063, 3, 0, 1, 5, 0, "Itens em negociacao"},
    {6000064, 3, -1, 1, 1, 0, "Clique sobre o item para retira-lo do leilao"},
};

class PlayerShopTabTest : public PlayerShopSalesTest, public testing::WithParamInterface<TabCase> {};

TEST_P(PlayerShopTabTest, ResetsTheListAndAsksForItsPage) {
    const TabCase& c = GetParam();
    SButton* apTabs[5];
    for (int i = 0; i < 5; ++i) {
        apTabs[i] = Button(6000060 + i);
        // Selecting all five beforehand proves that a tab click clears the other four and does not
        // merely set its own.
        apTabs[i]->SetSelected(1);
    }
    const ItemSlot slot = CountingItem();
    ASSERT_EQ(m_pField->m_pPlayerShopGrid->AddItem(&slot, 0, 0), 1);
    // A value other than the expected 29, so the check at the end shows that the tab sets the grid
    // kind itself. The item added above likewise proves that the grid is emptied before the new
    // page arrives.
    m_pField->m_pPlayerShopGrid->m_nGridKind = 30;
    g_nPlayerShopPage = c.nPageBefore;
    g_nPlayerShopPageCount = 5;
    EXPECT_EQ(Control(c.nId), 1);
    auto v = Taken();
    ASSERT_FALSE(v.empty());
    // Looks at the last message, so the test does not depend on whether something else was sent
    // before the list request.
    const auto& rAsk = v.back();
    EXPECT_EQ(U16(rAsk, 4), 2801);
    EXPECT_EQ(int32_t(U32(rAsk, 12)), c.nSaleType);
    EXPECT_EQ(int32_t(U32(rAsk, 16)), c.nPage);
    EXPECT_EQ(int32_t(U32(rAsk, 20)), c.nPageCount);
    EXPECT_EQ(g_nPlayerShopSaleType, c.nKeptSaleType);
    EXPECT_STREQ(m_pTitle->GetText(), c.szTitle);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(apTabs[i]->m_bSelected, 6000060 + i == c.nId ? 1 : 0) << i;
    }
    EXPECT_EQ(m_pField->m_pPlayerShopGrid->m_nGridKind, 29);
    EXPECT_EQ(m_pField->m_pPlayerShopGrid->PickItemAt(0, 0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(OwnTabs, PlayerShopTabTest, testing::ValuesIn(kTabCases),
                         [](const testing::TestParamInfo<TabCase>& i) { return std::to_string(i.param.nId); });

// An entry in the text table wins over the title "Negociados por Gold" that the case table expects
// for the same tab.
TEST_F(PlayerShopSalesTest, TabTitlesComeFromTheTextTable) {
    SetStringTableEntry(1856, "Ouro");
    Control(6000061);
    EXPECT_STREQ(m_pTitle->GetText(), "Ouro");
}

TEST_F(PlayerShopSalesTest, OutsideASafeZoneTheOwnShopNeitherOpensNorClosesNorHides) {
    m_Own.m_bSafe = 0;
    m_pField->m_nPendingInputCode = 0;
    const ItemSlot slot = CountingItem();
    ASSERT_EQ(m_pField->m_pPlayerShopGrid->AddItem(&slot, 0, 0), 1);
    // Opening and closing go through the same control, so the refusal has to hold for both values
    // of g_bPlayerShopOpen.
    for (int32_t bOpen : {0, 1}) {
        g_bPlayerShopOpen = bOpen;
        EXPECT_EQ(Control(6002211), 1);
        EXPECT_EQ(NoticeText(), "Somente nas cidades.");
        EXPECT_EQ(m_pNotice->m_dwDuration, 10000u);
    }
    // Clears the earlier refusal first; otherwise its text would still be there and the next check
    // could not tell silence from a repeated notice.
    m_pNotice->ShowMessage("", 0);
    EXPECT_EQ(Control(665811), 1);
    EXPECT_EQ(NoticeText(), "") << "hiding the listings is refused without a word";
    EXPECT_TRUE(Taken().empty());
    // The click on 665811 counts as taken, yet the listing is still in the grid, so a refusal
    // changes nothing on screen.
    EXPECT_NE(m_pField->m_pPlayerShopGrid->PickItemAt(0, 0), nullptr);
    EXPECT_NE(m_pField->m_nPendingInputCode, 3);
}

// Runs in two steps: the button empties the grid and opens the name prompt with code 3, then
// ConfirmTextEntry builds and sends the table. Nothing may be sent in between, since the name goes
// into the entries.
TEST_F(PlayerShopSalesTest, OpeningTheOwnShopAsksItsNameAndSendsTheKeptTable) {
    SControl* pEntryBox = Window(65885, 0);
    auto* pPrompt = Add(new SText(-1, "", 0xFFFFFFFF, 0.0f, 0.0f, 200.0f, 16.0f, 0, 0, 0, 0), 65888);
    auto* pEdit = Add(new SEditableText(-1, "", 255, 0, 0xFFFFFFFF, 0, 0, 240, 16, 0, 0, 0, 0), 65889);
    SetStringTableEntry(141, "Nome da loja");
    // Entry 3 is filled before the shop opens, to show that opening sends the existing table and
    // does not start from an empty one.
    Entry(3).m_nPrice = 777;
    Entry(3).m_nSellerId = 0x0102;
    Entry(3).m_Item = CountingItem();
    const ItemSlot slot = CountingItem();
    ASSERT_EQ(m_pField->m_pPlayerShopGrid->AddItem(&slot, 0, 0), 1);

    EXPECT_EQ(Control(6002211), 1);
    EXPECT_TRUE(Taken().empty()) << "nothing goes out before the name is given";
    EXPECT_EQ(m_pField->m_pPlayerShopGrid->PickItemAt(0, 0), nullptr);
    EXPECT_EQ(m_pField->m_nPendingInputCode, 3);
    // The box was created with a limit of 255, so 20 has to come from the prompt.
    EXPECT_EQ(pEdit->m_nMaxLength, 20);
    EXPECT_STREQ(pPrompt->GetText(), "Nome da loja");
    EXPECT_TRUE(pEntryBox->IsVisible());
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, pEdit);

    pEdit->SetInputText("Loja da Ana");
    EXPECT_EQ(m_pField->ConfirmTextEntry(), 1);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    // A 20-byte head and 48 entries of 52 bytes: 20 + 48 x 52 = 2516.
    ASSERT_EQ(v[0].size(), 2516u);
    EXPECT_EQ(U16(v[0], 4), 919);
    for (int i = 0; i < 48; ++i) {
        EXPECT_STREQ(reinterpret_cast<const char*>(v[0].data() + 20 + 52 * i), "Loja da Ana") << i;
    }
    EXPECT_EQ(U32(v[0], 20 + 28), uint32_t(confirmtest::kOwnObject)) << "entry 0 names the own character";
    // Entry 3 starts at 20 + 156 = 176, which puts its price at byte 200 and its seller at 204.
    // That seller stays 0x0102, unlike entry 0, which is given the own character.
    const size_t uEntry3 = 20 + 52 * 3;
    EXPECT_EQ(U32(v[0], uEntry3 + 24), 777u) << "the kept listing goes with it";
    EXPECT_EQ(U32(v[0], uEntry3 + 28), 0x0102u);
    EXPECT_EQ(v[0][uEntry3 + 44], 1);
    EXPECT_EQ(v[0][uEntry3 + 51], 8);
}

struct SaleTypeCase {
    int32_t nId;
    int32_t nSaleType;
    const char* szNotice;
};

const SaleTypeCase kSaleTypeCases[] = {
    {565811, 1, "Item agora disponivel para compra com donate (cash)!"},
    {565812, 2, "Item agora disponivel para compra com ouro!"},
    {565813, 3, "Item agora disponivel para compra com barras de ouro!"},
};

class PlayerShopSaleTypeTest : public PlayerShopSalesTest, public testing::WithParamInterface<SaleTypeCase> {};

TEST_P(PlayerShopSaleTypeTest, MarksTheButtonAndTheSelectedEntry) {
    const SaleTypeCase& c = GetParam();
    // The last of the 48 entries, so the upper end of the table is covered as well.
    g_nPlayerShopSelectedEntry = 47;
    EXPECT_EQ(Control(c.nId), 1);
    EXPECT_EQ(g_nPlayerShopSaleType, c.nSaleType);
    EXPECT_EQ(Entry(47).m_nSaleType, c.nSaleType);
    for (int i = 0; i < 3; ++i) {
        // The picture shows the choice: 246 on the chosen button and 280 on the other two, so an
        // earlier choice has to be set back.
        EXPECT_EQ(m_apSaleTypes[i]->m_Sprite.m_nPicture, 565811 + i == c.nId ? 246 : 280) << i;
    }
    EXPECT_EQ(NoticeText(), c.szNotice);
    EXPECT_EQ(m_pNotice->m_dwDuration, 10000u);
    // Without a selection only the choice changes.
    g_nPlayerShopSelectedEntry = -1;
    // Back to 0 so that a write to the formerly selected entry would be noticed. With -1 there is
    // no entry to write to, and the index must not be used.
    Entry(47).m_nSaleType = 0;
    EXPECT_EQ(Control(c.nId), 1);
    EXPECT_EQ(Entry(47).m_nSaleType, 0);
    EXPECT_TRUE(Taken().empty());
}

INSTANTIATE_TEST_SUITE_P(Types, PlayerShopSaleTypeTest, testing::ValuesIn(kSaleTypeCases),
                         [](const testing::TestParamInfo<SaleTypeCase>& i) { return std::to_string(i.param.nId); });

TEST_F(PlayerShopSalesTest, TheSearchBoxAsksForAllListingsAndLetsGoOfTheFocus) {
    auto* pSearch = Add(new SEditableText(-1, "", 255, 0, 0xFFFFFFFF, 0, 0, 120, 16, 0, 0, 0, 0), 6002213);
    // Another sale type is active on purpose of the check below: the search has to ask with 0 and
    // not with this 2.
    g_nPlayerShopSaleType = 2;
    EXPECT_EQ(Control(6002212), 1);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, pSearch);
    EXPECT_TRUE(Taken().empty());
    // Put to 0 so that finding kNow afterwards proves the search itself stamped the action time.
    m_pField->m_nPlayerShopActionTime = 0;
    EXPECT_EQ(Control(6002213), 1);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(U16(v[0], 4), 2812);
    EXPECT_EQ(U32(v[0], 12), 0u);
    EXPECT_EQ(v[0][24], 0);
    EXPECT_EQ(m_pField->m_nPlayerShopActionTime, confirmtest::kNow);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, nullptr);
}

// The same button is refused while the window is hidden; here it does what the all-listings tab
// does, with the same request and title.
TEST_F(PlayerShopSalesTest, TheHudButtonOpensTheAllListingsTabWhileTheWindowShows) {
    EXPECT_EQ(Control(65794), 1);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(U16(v[0], 4), 2801);
    EXPECT_EQ(U32(v[0], 12), 0u);
    EXPECT_STREQ(m_pTitle->GetText(), "Itens em negociacao");
}

TEST_F(PlayerShopSalesTest, CancelHidesThePriceBoxAndTheCloseButtonIsNotTaken) {
    EXPECT_EQ(Control(565887), 1);
    EXPECT_FALSE(m_pField->m_pPlayerShopPriceBox->IsVisible());
    // Returns 0 although the window does get hidden, so a 0 from this control does not mean that
    // nothing happened.
    EXPECT_EQ(Control(6000163), 0);
    EXPECT_FALSE(m_pField->m_pPlayerShopWindow->IsVisible());
    EXPECT_TRUE(Taken().empty());
}

} // namespace
