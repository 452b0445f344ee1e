// The point shop's home page: three featured banners, the hot list and the sale cards, all from the home
// data the server last sent.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "casino/casino_format.h"
#include "core/new_app.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "trade/auction_texts.h"
#include "trade/point_shop_state.h"
#include "trade/point_shop_texts.h"
#include "ui/s_button.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

constexpr uint32_t kGold = 0xFFF0C878;
constexpr uint32_t kWhite = 0xFFF2EEE6;
constexpr uint32_t kGrey = 0xFFA89F92;
constexpr uint32_t kGreen = 0xFF8CD46A;
constexpr uint32_t kDescription = 0xFFBFB5A5;
constexpr size_t kTextSize = 256;

// Until the home data has arrived no entry counts as used, so the banners and cards that test this
// stay hidden instead of showing a zeroed record.
bool InUse(const PointShopEntry& rEntry) {
    return GetPointShopState().homeLoaded && IsValidPointShopEntry(rEntry);
}

const char* EntryName(const PointShopEntry& rEntry) {
    return GetItemDef(rEntry.m_Item.m_nItemCode).m_szName;
}

void ShowAll(std::initializer_list<SControl*> controls, bool bFlag) {
    for (SControl* p : controls) {
        SetPointShopVisible(p, bFlag);
    }
}

// A help line worth a description line: not empty, not a "[" heading and not only blanks.
bool IsDescriptionLine(const char* sz) {
    if (sz[0] == 0 || sz[0] == '[') {
        return false;
    }
    for (; *sz != 0; ++sz) {
        if (*sz != ' ') {
            return true;
        }
    }
    return false;
}

// Banner 0's two description lines: its own description split in two, else the first two help lines
// worth showing.
void BannerDescription(const PointShopEntry& rEntry, char* szLine1, char* szLine2, size_t uSize) {
    // Both lines are emptied first because a return further down can leave them unwritten, and the
    // caller shows them either way.
    szLine1[0] = 0;
    szLine2[0] = 0;
    // The field may fill all 64 bytes with no terminator. Copying 63 of them into a zeroed buffer
    // guarantees one for the string calls that follow.
    char szDescription[sizeof(rEntry.m_szDescription)] = {};
    std::memcpy(szDescription, rEntry.m_szDescription, sizeof(szDescription) - 1);
    if (szDescription[0] != 0) {
        // At most 63 bytes go over two lines of 40, so the text is not cut; a "(" can still move
        // the break to the bracket.
        SplitItemName(szDescription, 40, szLine1, szLine2, uSize);
        return;
    }
    const int32_t nCode = rEntry.m_Item.m_nItemCode;
    // The code is an index into g_aItemHelp, so both ends are checked; a code outside the table
    // leaves both lines empty.
    if (nCode < 1 || nCode >= kItemHelpRecords) {
        return;
    }
    const ItemHelpRecord& r = g_aItemHelp[nCode];
    int nKept = 0;
    for (int i = 0; i < kItemHelpLines && nKept < 2; ++i) {
        char szLine[kHelpTextSize + 1] = {};
        std::memcpy(szLine, r.m_aszTexts[i], kHelpTextSize);
        if (!IsDescriptionLine(szLine)) {
            continue;
        }
        std::snprintf(nKept == 0 ? szLine1 : szLine2, uSize, "%s", szLine);
        ++nKept;
    }
}

// Visibility is set before any content, so an unused entry only hides its controls and leaves
// their old contents in place. Banner 0 is the large one: it alone drives the buy button and the
// two description lines, and has the bigger icon.
void ShowBanner(PointShopControls& c, int b, const PointShopEntry& rEntry) {
    PointShopBanner& r = c.aBanners[b];
    const bool bUse = InUse(rEntry);
    ShowAll({r.pBackground, r.pArea, r.pIcon, r.pLabel, r.pName, r.pPrice}, bUse);
    if (b == 0) {
        ShowAll({c.pBuyNow, c.apBannerLines[0], c.apBannerLines[1]}, bUse);
    }
    if (!bUse) {
        return;
    }
    SetPointShopIcon(r.pIcon, &rEntry.m_Item, b == 0 ? 96 : 52);
    char szLabel[kTextSize] = {};
    // The same bounded copy as for the description. An empty label falls back to a field of text
    // 2323: the first for banner 0, the second for the others.
    std::memcpy(szLabel, rEntry.m_szLabel, sizeof(rEntry.m_szLabel) - 1);
    if (szLabel[0] == 0) {
        PickTextField(GetStringById(2323, "Week's pick|Featured"), b == 0 ? 0 : 1, szLabel, 25);
    }
    SetPointShopText(r.pLabel, szLabel, kGold);
    SetPointShopText(r.pName, EntryName(rEntry), kWhite);
    char szAmount[64];
    char szPrice[kTextSize];
    if (rEntry.m_nSalePrice > 0) {
        FormatPointAmount(szAmount, sizeof(szAmount), rEntry.m_nSalePrice);
        std::snprintf(szPrice, sizeof(szPrice), "%s  (%s)", szAmount, GetStringById(2328, "Sale"));
    } else {
        FormatPointAmount(szAmount, sizeof(szAmount), rEntry.m_nPrice);
        std::snprintf(szPrice, sizeof(szPrice), "%s", szAmount);
    }
    SetPointShopText(r.pPrice, szPrice, kGold);
    if (b == 0) {
        char szLine1[kTextSize];
        char szLine2[kTextSize];
        BannerDescription(rEntry, szLine1, szLine2, sizeof(szLine1));
        SetPointShopText(c.apBannerLines[0], szLine1, kDescription);
        SetPointShopText(c.apBannerLines[1], szLine2, kDescription);
    }
}

// The rank is the entry's position in the list, i + 1, not a count of used cards: when entry 1 is
// unused, cards 0 and 2 still show 1 and 3.
void ShowHotCard(PointShopControls& c, int i, const PointShopEntry& rEntry, bool bRanking) {
    PointShopHotCard& r = c.aHot[i];
    const bool bUse = InUse(rEntry);
    ShowAll({r.pBackground, r.pArea, r.pIcon, r.pName1, r.pName2, r.pPrice}, bUse);
    SetPointShopVisible(r.pRank, bUse && bRanking);
    if (!bUse) {
        return;
    }
    SetPointShopIcon(r.pIcon, &rEntry.m_Item, 40);
    char szText[kTextSize];
    std::snprintf(szText, sizeof(szText), "%d", i + 1);
    SetPointShopText(r.pRank, szText, kGold);
    char szLine2[kTextSize];
    // With 12 bytes a line, "Red Potion(50)" is 14 long and breaks at the bracket into "Red
    // Potion" and "(50)".
    SplitItemName(EntryName(rEntry), 12, szText, szLine2, sizeof(szText));
    SetPointShopText(r.pName1, szText, kWhite);
    SetPointShopText(r.pName2, szLine2, kWhite);
    FormatPointAmount(szText, sizeof(szText), GetPointShopEntryPrice(rEntry));
    SetPointShopText(r.pPrice, szText, rEntry.m_nSalePrice > 0 ? kGreen : kGold);
}

void ShowSaleCard(PointShopControls& c, int j, const PointShopEntry& rEntry) {
    PointShopSaleCard& r = c.aSale[j];
    // Stricter than InUse alone: the price line and the discount below are both built from the
    // sale price, so an entry without one gets no card.
    const bool bUse = InUse(rEntry) && rEntry.m_nSalePrice > 0;
    ShowAll({r.pBackground, r.pArea, r.pIcon, r.pName, r.pPriceLine, r.pEndLine, r.pBadge, r.pDiscount}, bUse);
    if (!bUse) {
        return;
    }
    SetPointShopIcon(r.pIcon, &rEntry.m_Item, 40);
    char szText[kTextSize];
    char szLine2[kTextSize];
    SplitItemName(EntryName(rEntry), 16, szText, szLine2, sizeof(szText));
    SetPointShopText(r.pName, szText, kWhite);
    char szNormal[48];
    FormatGroupedNumber(szNormal, sizeof(szNormal), rEntry.m_nPrice);
    char szSale[64];
    FormatPointAmount(szSale, sizeof(szSale), rEntry.m_nSalePrice);
    FormatStringById(szText, sizeof(szText), 2326, "Was %s  Now %s", szNormal, szSale);
    SetPointShopText(r.pPriceLine, szText, kGold);
    // szText still holds the price line, so it is emptied for a sale without an end. A sale end of
    // 12312359 is shown as 12/31 23:59.
    szText[0] = 0;
    if (rEntry.m_nSaleEnd != 0) {
        char szEnd[32];
        FormatSaleEndTime(szEnd, sizeof(szEnd), rEntry.m_nSaleEnd);
        FormatStringById(szText, sizeof(szText), 2325, "until %s", szEnd);
    }
    SetPointShopText(r.pEndLine, szText, kGrey);
    // A price of 300 and a sale price of 200 give 100 - 67 = 33, shown as "-33%": the share still
    // paid is rounded up, so the discount is never overstated.
    std::snprintf(szText, sizeof(szText), "-%lld%%",
                  static_cast<long long>(GetPointShopDiscount(rEntry.m_nPrice, rEntry.m_nSalePrice)));
    SetPointShopText(r.pDiscount, szText, kWhite);
}

} // namespace

// Redraws the whole home page from the state and keeps nothing of its own, so calling it again
// after the state changes is enough to update the page.
void ShowPointShopHome() {
    SetPointShopPageVisible(false);
    PointShopControls& c = GetPointShopControls();
    const PointShopState& s = GetPointShopState();
    SetPointShopText(c.pStatus, s.homeLoaded ? "" : GetStringById(2321, "Loading..."), kGrey);
    SetPointShopVisible(c.pStatus, !s.homeLoaded);
    for (int b = 0; b < kPointShopFeatured; ++b) {
        ShowBanner(c, b, s.home.m_aFeatured[b]);
    }

    // Bit 0 of the flags tells a ranking from a picked list: it chooses title fields 0 and 1 or 2
    // and 3, and whether the cards show their rank.
    const bool bRanking = (s.home.m_nFlags & 1) != 0;
    int nHot = 0;
    for (const PointShopEntry& r : s.home.m_aHot) {
        nHot += InUse(r) ? 1 : 0;
    }
    ShowAll({c.pHotTitle, c.pHotSubtitle}, nHot > 0);
    if (nHot > 0) {
        const char* szTitles = GetStringById(2318, "Hot items|Most bought lately|Picks|Chosen for you");
        char szText[96];
        PickTextField(szTitles, bRanking ? 0 : 2, szText, sizeof(szText));
        SetPointShopText(c.pHotTitle, szText, kGold);
        PickTextField(szTitles, bRanking ? 1 : 3, szText, sizeof(szText));
        SetPointShopText(c.pHotSubtitle, szText, kGrey);
    }
    for (int i = 0; i < kPointShopHot; ++i) {
        ShowHotCard(c, i, s.home.m_aHot[i], bRanking);
    }

    int nSale = 0;
    for (const PointShopEntry& r : s.home.m_aSale) {
        nSale += InUse(r) ? 1 : 0;
    }
    ShowAll({c.pSaleTitle, c.pSaleSubtitle}, nSale > 0);
    if (nSale > 0) {
        const char* szTitles = GetStringById(2319, "On sale|Ending soon first");
        char szText[96];
        PickTextField(szTitles, 0, szText, sizeof(szText));
        SetPointShopText(c.pSaleTitle, szText, kGold);
        PickTextField(szTitles, 1, szText, sizeof(szText));
        SetPointShopText(c.pSaleSubtitle, szText, kGrey);
    }
    // The home data carries eight sale entries but there are only four cards, so entries 4 to 7
    // are not drawn; a larger bound would run past c.aSale.
    for (int j = 0; j < kPointShopSaleShown; ++j) {
        ShowSaleCard(c, j, s.home.m_aSale[j]);
    }
}
