// What the point shop window shows: the category page's cells, badges, status and page counter, the
// detail panel's rows and Buy, and the home page's banners, hot list and sale cards.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/new_app.h"
#include "point_shop_fixture.h"
#include "ui/s_panel.h"

namespace {

using pointshoptest::kCape;
using pointshoptest::kPotion;
using pointshoptest::PointShopTest;

// Item number whose table entry SetUp names. The bracket in "Box (x10)" is not all digits, which
// makes it the item without a number badge.
constexpr int16_t kBox = 13;

class PointShopViewTest : public PointShopTest {
protected:
    void SetUp() override {
        PointShopTest::SetUp();
        std::strcpy(GetItemDef(kBox).m_szName, "Box (x10)");
        // Some tests overwrite the cape's help record in the global table, so it is kept here and
        // put back in TearDown.
        m_SavedHelp = g_aItemHelp[kCape];
    }
    void TearDown() override {
        // The name is emptied, not restored, so this number must belong to an item that has no
        // name outside these tests.
        GetItemDef(kBox).m_szName[0] = 0;
        g_aItemHelp[kCape] = m_SavedHelp;
        PointShopTest::TearDown();
    }
    ItemHelpRecord m_SavedHelp{};
};

TEST_F(PointShopViewTest, ThirteenItemsMakeTwoPages) {
    // A page holds twelve cells, so thirteen items need a second page with a single item on it.
    OpenCategoryWith(std::vector<int16_t>(13, kCape));
    EXPECT_EQ(Text(C().pPageCounter), "1 / 2");
    EXPECT_FALSE(Enabled(C().pPageBack));
    EXPECT_TRUE(Enabled(C().pPageForward));
    m_pField->OnPointShopControl(kPointShopPageForwardId);
    EXPECT_EQ(Text(C().pPageCounter), "2 / 2");
    EXPECT_TRUE(Enabled(C().pPageBack));
    EXPECT_FALSE(Enabled(C().pPageForward));
    // Only the thirteenth item is left for this page. The unused cells must hide their click area
    // along with their icon, or an empty place could still be selected.
    EXPECT_TRUE(Shown(C().aCells[0].pIcon));
    EXPECT_FALSE(Shown(C().aCells[1].pIcon));
    EXPECT_FALSE(Shown(C().aCells[1].pArea));
    // A stored page beyond the last comes back to the last.
    m_pField->OnPointShopControl(kPointShopPageForwardId);
    // The stored page counts from 0, so 1 is the page the counter calls 2.
    EXPECT_EQ(S().page, 1);
    EXPECT_EQ(Text(C().pPageCounter), "2 / 2");
    EXPECT_FALSE(Shown(C().pStatus));
}

TEST_F(PointShopViewTest, StatusOfAnEmptyAndAnIncompleteCategory) {
    // A category that has arrived but holds nothing: it gets its own message, and the counter
    // still shows one page.
    OpenCategoryWith({});
    EXPECT_TRUE(Shown(C().pStatus));
    EXPECT_EQ(Text(C().pStatus), "No items in this category.");
    EXPECT_EQ(Text(C().pPageCounter), "1 / 1");
    // Switches to a category for which no page was delivered, so it must read as loading and not
    // as empty.
    m_pField->OnPointShopControl(kPointShopTabFirstId + 2);
    EXPECT_EQ(Text(C().pStatus), "Loading...");
    for (const PointShopCell& r : C().aCells) {
        EXPECT_FALSE(Shown(r.pIcon));
    }
    EXPECT_FALSE(Shown(C().pBuy));
}

TEST_F(PointShopViewTest, BadgesCountsAndSales) {
    // The first two cells hold the same item, so any difference between them comes from the sale
    // alone.
    OpenCategoryWith({kPotion, kPotion, kBox});
    // The last three arguments are the slot, its sale price and the end time: slot 1 costs 40 with
    // no end.
    const MsgPointShopReply sale = SaleReply(0, 0, 1, 40, 0);
    m_pField->OnReceivePointShopReply(reinterpret_cast<const uint8_t*>(&sale));
    const PointShopCell& a = C().aCells[0];
    const PointShopCell& b = C().aCells[1];
    const PointShopCell& x = C().aCells[2];
    EXPECT_TRUE(Shown(a.pBadge));
    EXPECT_EQ(Text(a.pBadgeText), "10");
    EXPECT_EQ(a.pBadge->m_Sprite.m_dwColor, 0xFF5E8E3Au);
    EXPECT_EQ(Text(a.pPrice), "\xA1\xF4 100");
    // The sale badge takes the place of the number badge, which the same item shows in the first
    // cell.
    EXPECT_EQ(Text(b.pBadgeText), "Sale");
    EXPECT_EQ(b.pBadge->m_Sprite.m_dwColor, 0xFFA8432Eu);
    EXPECT_EQ(Text(b.pPrice), "\xA1\xF4 40");
    EXPECT_TRUE(HasColour(b.pPrice, 0xFF8CD46Au));
    EXPECT_FALSE(Shown(x.pBadge));
    EXPECT_FALSE(Shown(x.pBadgeText));
    // The selected cell has its frame and the lighter background.
    EXPECT_TRUE(Shown(a.pFrame));
    EXPECT_FALSE(Shown(b.pFrame));
    EXPECT_EQ(a.pBackground->m_Sprite.m_dwColor, 0xFF3A2F20u);
    EXPECT_EQ(b.pBackground->m_Sprite.m_dwColor, 0xFF25201Au);
}

// The quantity starts at 1, so four clicks buy five for 500 and leave 0, while five clicks ask for
// 600 and exceed the balance. Having exactly enough still allows Buy.
struct RowCase {
    const char* szLabel;
    int nQuantityClicks;
    const char* szRest;
    uint32_t dwRestColour;
    bool bBuy;
};
// Balance 500, price 100.
const RowCase kRowCases[] = {
    {.szLabel = "FiveLeavesZero",
     .nQuantityClicks = 4,
     .szRest = "\xA1\xF4 0",
     .dwRestColour = 0xFF8CD46A,
     .bBuy = true},
    {.szLabel = "SixIsShort",
     .nQuantityClicks = 5,
     .szRest = "Not enough points",
     .dwRestColour = 0xFFFF8A7A,
     .bBuy = false},
};
// The parameter comes in through WithParamInterface because the fixture is already a test class;
// TestWithParam would add a second testing::Test base.
class PointShopRowTest : public PointShopViewTest, public testing::WithParamInterface<RowCase> {};
TEST_P(PointShopRowTest, PointsAfterAndBuy) {
    SetBalance(500);
    OpenCategoryWith({kCape});
    for (int i = 0; i < GetParam().nQuantityClicks; ++i) {
        m_pField->OnPointShopControl(kPointShopQuantityMoreId);
    }
    EXPECT_EQ(Text(C().apRowLabels[0]), "Price");
    EXPECT_EQ(Text(C().apRowValues[0]), "\xA1\xF4 100");
    // Row 4 is the points left after the purchase; when they do not suffice, a message in another
    // colour replaces the amount.
    EXPECT_EQ(Text(C().apRowValues[4]), GetParam().szRest);
    EXPECT_TRUE(HasColour(C().apRowValues[4], GetParam().dwRestColour));
    EXPECT_EQ(Enabled(C().pBuy), GetParam().bBuy);
}
INSTANTIATE_TEST_SUITE_P(Rows, PointShopRowTest, testing::ValuesIn(kRowCases),
                         [](const testing::TestParamInfo<RowCase>& info) { return info.param.szLabel; });

TEST_F(PointShopViewTest, SaleRowWithAndWithoutAnEnd) {
    OpenCategoryWith({kCape, kCape});
    MsgPointShopReply sale = SaleReply(0, 0, 0, 60, 12312359);
    // Only the price is set for slot 1. It has no end time, so its label below must be the plain
    // "Sale".
    sale.m_anSalePrice[1] = 70;
    m_pField->OnReceivePointShopReply(reinterpret_cast<const uint8_t*>(&sale));
    EXPECT_EQ(Text(C().apRowLabels[1]), "Sale until 12/31 23:59");
    // The row's text stops after "Now "; the sale price is not part of this control's text.
    EXPECT_EQ(Text(C().apRowValues[1]), "Was 100  Now ");
    EXPECT_EQ(Text(C().apRowValues[0]), "\xA1\xF4 60");
    m_pField->OnPointShopControl(kPointShopFirstCellAreaId + 1);
    EXPECT_EQ(Text(C().apRowLabels[1]), "Sale");
    // Row 3 is the total: a quantity of 1 at the second cell's sale price of 70.
    EXPECT_EQ(Text(C().apRowValues[3]), "\xA1\xF4 70");
}

TEST_F(PointShopViewTest, AHostileSaleFormatFallsBackToItsDefault) {
    // In a printf format %n writes through its argument and a surplus %d reads one that was never
    // passed, so a text with the wrong placeholders must not be used as a format. Only the sale
    // part of the first text is bad.
    SetText(2314, "Price|Sale %n %s|Quantity|Total|Points after");
    SetText(2312, "Points %d%d");
    OpenCategoryWith({kCape});
    MsgPointShopReply sale = SaleReply(0, 0, 0, 60, 1010101);
    m_pField->OnReceivePointShopReply(reinterpret_cast<const uint8_t*>(&sale));
    // The built-in wording appears with the real end time filled in: 1010101 is month 1, day 01,
    // 01:01.
    EXPECT_EQ(Text(C().apRowLabels[1]), "Sale until 1/01 01:01");
    EXPECT_EQ(Text(C().pBalance), "Points \xA1\xF4 100,000");
}

TEST_F(PointShopViewTest, HelpLinesSkipBlanksAndFallBackToTheNote) {
    ItemHelpRecord& r = g_aItemHelp[kCape];
    r = ItemHelpRecord{};
    std::strcpy(r.m_aszTexts[0], "   ");
    std::strcpy(r.m_aszTexts[1], "Warm");
    r.m_adwColors[1] = 0xFF112233;
    std::strcpy(r.m_aszTexts[3], "Soft");
    r.m_adwColors[3] = 0xFF445566;
    OpenCategoryWith({kCape, kBox});
    EXPECT_EQ(Text(C().apHelp[0]), "Warm");
    EXPECT_TRUE(HasColour(C().apHelp[0], 0xFF112233u));
    EXPECT_EQ(Text(C().apHelp[1]), "Soft");
    EXPECT_EQ(Text(C().apHelp[2]), "");
    m_pField->OnPointShopControl(kPointShopFirstCellAreaId + 1);
    EXPECT_EQ(Text(C().apHelp[0]), "(No description: point at the icon for its details.)");
    // The second line held "Soft" for the cape; it must be cleared when an item with less help
    // text is selected.
    EXPECT_EQ(Text(C().apHelp[1]), "");
}

TEST_F(PointShopViewTest, ANonPreviewableItemKeepsItsIconAndNoTryOn) {
    OpenCategoryWith({kCape});
    // Without a preview, the try-on button and the preview panel both stay hidden and the detail
    // icon fills in.
    EXPECT_FALSE(Shown(C().pTryOn));
    EXPECT_FALSE(Shown(C().pPreviewPanel));
    EXPECT_TRUE(Shown(C().pDetailIcon));
    EXPECT_EQ(Text(C().pDetailName), "Cape");
}

// Home page.

TEST_F(PointShopViewTest, HomeWaitsForItsDataThenShowsIt) {
    // Opened with no home data delivered yet, so the status line shows and the banners do not.
    Open();
    EXPECT_EQ(Text(C().pStatus), "Loading...");
    EXPECT_TRUE(Shown(C().pStatus));
    EXPECT_FALSE(Shown(C().aBanners[0].pBackground));
    MsgPointShopHome h = Home();
    // The arguments are category, slot, item, price and an optional sale price; the sale price
    // replaces the normal one on the banner.
    h.m_aFeatured[0] = Entry(0, 0, kCape, 1200, 900);
    h.m_aFeatured[1] = Entry(1, 0, kPotion, 50);
    std::strcpy(h.m_aFeatured[1].m_szLabel, "New");
    DeliverHome(h);
    EXPECT_FALSE(Shown(C().pStatus));
    EXPECT_TRUE(Shown(C().aBanners[0].pBackground));
    EXPECT_TRUE(Shown(C().pBuyNow));
    EXPECT_EQ(Text(C().aBanners[0].pLabel), "Week's pick");
    EXPECT_EQ(Text(C().aBanners[0].pPrice), "\xA1\xF4 900  (Sale)");
    EXPECT_EQ(Text(C().aBanners[1].pLabel), "New");
    EXPECT_EQ(Text(C().aBanners[1].pPrice), "\xA1\xF4 50");
    // An entry that was not filled in hides its banner, and lists with no entries hide their
    // titles too.
    EXPECT_FALSE(Shown(C().aBanners[2].pBackground));
    EXPECT_FALSE(Shown(C().pHotTitle));
    EXPECT_FALSE(Shown(C().pSaleTitle));
}

struct HotCase {
    const char* szLabel;
    int32_t nFlags;
    const char* szTitle;
    const char* szSubtitle;
    bool bRanks;
};
const HotCase kHotCases[] = {
    {.szLabel = "Ranking", .nFlags = 1, .szTitle = "Hot items", .szSubtitle = "Most bought lately", .bRanks = true},
    {.szLabel = "Picks", .nFlags = 0, .szTitle = "Picks", .szSubtitle = "Chosen for you", .bRanks = false},
};
class PointShopHotTest : public PointShopViewTest, public testing::WithParamInterface<HotCase> {};
TEST_P(PointShopHotTest, TitlesAndRankNumbers) {
    Open();
    MsgPointShopHome h = Home();
    // The flag alone chooses between a ranking with numbers and a plain list of picks; the entries
    // are the same in both cases.
    h.m_nFlags = GetParam().nFlags;
    for (int i = 0; i < 8; ++i) {
        h.m_aHot[i] = Entry(i % 10, i, kCape, 100 + i);
    }
    // Categories run from 0 to 9, so this entry must vanish together with its rank number.
    h.m_aHot[3] = Entry(10, 0, kCape, 1); // no such category
    DeliverHome(h);
    EXPECT_EQ(Text(C().pHotTitle), GetParam().szTitle);
    EXPECT_EQ(Text(C().pHotSubtitle), GetParam().szSubtitle);
    EXPECT_EQ(Shown(C().aHot[7].pRank), GetParam().bRanks);
    // The rank is the entry's position plus one. The hidden entry at index 3 does not move the
    // others up, so index 7 is still 8. The text is filled in even when the rank is hidden.
    EXPECT_EQ(Text(C().aHot[7].pRank), "8");
    EXPECT_FALSE(Shown(C().aHot[3].pBackground));
    EXPECT_FALSE(Shown(C().aHot[3].pRank));
    EXPECT_EQ(Text(C().aHot[0].pName1), "Cape");
}
INSTANTIATE_TEST_SUITE_P(Flags, PointShopHotTest, testing::ValuesIn(kHotCases),
                         [](const testing::TestParamInfo<HotCase>& info) { return info.param.szLabel; });

TEST_F(PointShopViewTest, SaleCardsShowTheRoundedUpDiscount) {
    Open();
    MsgPointShopHome h = Home();
    h.m_aSale[0] = Entry(0, 0, kCape, 1000, 800, 12312359);
    h.m_aSale[1] = Entry(0, 1, kCape, 999, 500);
    h.m_aSale[2] = Entry(0, 2, kCape, 100, 150);
    h.m_aSale[3] = Entry(0, 3, kCape, 100, 0);  // in use, no sale: card hidden
    h.m_aSale[4] = Entry(0, 4, kCape, 100, 50); // beyond the four shown
    DeliverHome(h);
    EXPECT_EQ(Text(C().aSale[0].pDiscount), "-20%");
    EXPECT_EQ(Text(C().aSale[0].pPriceLine), "Was 1,000  Now \xA1\xF4 800");
    EXPECT_EQ(Text(C().aSale[0].pEndLine), "until 12/31 23:59");
    EXPECT_EQ(Text(C().aSale[1].pDiscount), "-49%");
    // A sale without an end time leaves the line empty and keeps the card.
    EXPECT_EQ(Text(C().aSale[1].pEndLine), "");
    EXPECT_EQ(Text(C().aSale[2].pDiscount), "--50%");
    EXPECT_FALSE(Shown(C().aSale[3].pBackground));
    EXPECT_TRUE(Shown(C().pSaleTitle));
    EXPECT_EQ(Text(C().pSaleTitle), "On sale");
}

TEST_F(PointShopViewTest, AnUnusedSaleEntryWithoutPriceStillShowsTheTitles) {
    Open();
    MsgPointShopHome h = Home();
    // The only entry lies beyond the four cards and has a sale price of 0. The title depends on an
    // entry being present anywhere in the list, not on a card being visible.
    h.m_aSale[6] = Entry(0, 0, kCape, 100, 0);
    DeliverHome(h);
    EXPECT_TRUE(Shown(C().pSaleTitle));
    for (const PointShopSaleCard& r : C().aSale) {
        EXPECT_FALSE(Shown(r.pBackground));
    }
}

TEST_F(PointShopViewTest, BannerDescriptionFromTextOrHelpLines) {
    ItemHelpRecord& r = g_aItemHelp[kCape];
    r = ItemHelpRecord{};
    // Lines in square brackets and lines of blanks are skipped for the banner. That leaves
    // "First", "Second" and "Third", and only two lines are available.
    std::strcpy(r.m_aszTexts[0], "[Costume]");
    std::strcpy(r.m_aszTexts[1], "  ");
    std::strcpy(r.m_aszTexts[2], "First");
    std::strcpy(r.m_aszTexts[5], "Second");
    std::strcpy(r.m_aszTexts[6], "Third");
    Open();
    MsgPointShopHome h = Home();
    h.m_aFeatured[0] = Entry(0, 0, kCape, 100);
    DeliverHome(h);
    EXPECT_EQ(Text(C().apBannerLines[0]), "First");
    EXPECT_EQ(Text(C().apBannerLines[1]), "Second");
    std::strcpy(h.m_aFeatured[0].m_szDescription, "A warm cape for the long winter nights of the north");
    DeliverHome(h);
    // A description in the record takes priority over the help lines. It is cut after 40 bytes
    // without regard to words, so "of" is split between the two lines.
    EXPECT_EQ(Text(C().apBannerLines[0]), "A warm cape for the long winter nights o");
    EXPECT_EQ(Text(C().apBannerLines[1]), "f the north");
    r = ItemHelpRecord{};
    std::strcpy(r.m_aszTexts[0], "[Costume]");
    std::strcpy(r.m_aszTexts[1], "[Wear]");
    // With the description emptied, the banner goes back to the help lines. Only bracketed ones
    // are left, so both lines must be cleared of the earlier text.
    h.m_aFeatured[0].m_szDescription[0] = 0;
    DeliverHome(h);
    EXPECT_EQ(Text(C().apBannerLines[0]), "");
    EXPECT_EQ(Text(C().apBannerLines[1]), "");
}

TEST_F(PointShopViewTest, TabsMarkTheCurrentCategory) {
    Open();
    EXPECT_EQ(C().apTabs[0]->m_bSelected, 1);
    m_pField->OnPointShopControl(kPointShopTabFirstId + 5);
    // The tabs work as one group: choosing another must also take the mark off the home tab.
    EXPECT_EQ(C().apTabs[0]->m_bSelected, 0);
    EXPECT_EQ(C().apTabs[5]->m_bSelected, 1);
    EXPECT_EQ(Text(C().pTitle), "Point Shop");
}

} // namespace
