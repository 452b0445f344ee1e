// The item tooltip's price line (line 13) by grid kind: buying and selling prices in the NPC shop, the
// skill requirement of grid 65607, player-shop prices and list prices; and the number formatting.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/object_manager.h"
#include "field/field_item_state.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/skill_rules.h"
#include "trade/player_shop_state.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/item_tooltip_internal.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

std::string FormatWithThousandsCommas(int64_t nValue) {
    const std::string strDigits = std::to_string(nValue);
    // The sign is no digit: commas go between digit groups only.
    const size_t uFirst = !strDigits.empty() && strDigits[0] == '-' ? 1 : 0;
    std::string strOut = strDigits.substr(0, uFirst);
    const size_t n = strDigits.size() - uFirst;
    for (size_t i = 0; i < n; ++i) {
        // A comma goes before a digit when the digits left are a multiple of three: 1234567 gets
        // one at i = 1 (six left) and at i = 4 (three left). The i > 0 test prevents a leading
        // comma in 123456.
        if (i > 0 && (n - i) % 3 == 0) {
            strOut += ',';
        }
        strOut += strDigits[uFirst + i];
    }
    return strOut;
}

using tooltip::Printf;

// Returns false with szOut untouched for other grid kinds or an unusable buffer. True does not
// promise text: a zero price gives an empty string.
bool SGridControl::FormatPlayerShopPrice(char* szOut, size_t uSize) const {
    if ((m_nGridKind != 9 && m_nGridKind != 11) || szOut == nullptr || uSize == 0) {
        return false;
    }
    const int64_t v = m_nPrice;
    // Splits the price into groups of four digits: 123456789 becomes 6789 units, 2345 tens and 1
    // hundreds.
    const int64_t nUnits = v % 10000;
    const int64_t nTens = v / 10000 % 10000;
    const int64_t nHundreds = v / 100000000;
    char U[128];
    char W[128];
    char Y[128];
    Printf(U, sizeof(U), "%d", int32_t(nUnits));
    FormatStringById(W, sizeof(W), 283, "%d", int32_t(nTens));
    FormatStringById(Y, sizeof(Y), 282, "%d", int32_t(nHundreds));
    const char* T = GetStringById(284, "");
    const size_t uCap = uSize < 128 ? uSize : 128;
    // Zero groups are left out of the text, so 100000000 shows just the Y part and the closing
    // text 284.
    const bool bU = nUnits > 0;
    const bool bW = nTens > 0;
    const bool bY = nHundreds > 0;
    if (bU && bW && bY) {
        Printf(szOut, uCap, "%s %s %s %s", Y, W, U, T);
    } else if (bU && bW) {
        Printf(szOut, uCap, "%s %s%s", W, U, T);
    } else if (bU && bY) {
        Printf(szOut, uCap, "%s %s %s ", Y, U, T);
    } else if (bU) {
        Printf(szOut, uCap, "%s %s", U, T);
    } else if (bW && bY) {
        Printf(szOut, uCap, "%s %s %s", Y, W, T);
    } else if (bW) {
        Printf(szOut, uCap, "%s %s", W, T);
    } else if (bY) {
        Printf(szOut, uCap, "%s %s", Y, T);
    } else {
        szOut[0] = '\0';
    }
    return true;
}

namespace tooltip {

namespace {

constexpr size_t kRowBytes = 128;

// Codes outside 1..9999 cost 0 and never reach GetItemDef.
int32_t PriceOf(int32_t nCode) {
    return nCode >= 1 && nCode <= 9999 ? GetItemDef(nCode).m_nPrice : 0;
}

// The shop state is tested in a fixed order: mode 2, mode 1, paged shop, then the token flag. The
// first match decides the text, so moving a test changes the price shown when several flags are
// set.
void BuyingPrice(Build& b, char (&sz)[kRowBytes]) {
    const FieldItemState& st = g_FieldItemState;
    const int32_t P = PriceOf(b.nCode);
    const int32_t nRate = ShopPriceRate();
    if (st.m_nShopMode == 2) {
        FormatStringById(sz, sizeof(sz), 487, "%d", P);
    } else if (st.m_nShopMode == 1) {
        FormatStringById(sz, sizeof(sz), 385, "%d", P);
    } else if (st.m_bPagedShop != 0) {
        bool bListed = false;
        for (int16_t nEntry : st.m_aPagedShopEntries) {
            bListed = bListed || nEntry == b.nCode;
        }
        // An item the paged shop does not list leaves sz empty, and PriceLine then writes nothing.
        if (bListed) {
            FormatStringById(sz, sizeof(sz), 486, "%d", P);
        }
    } else if (st.m_bTokenShop == 0) {
        const int32_t g = GetItemAbility(b.rSlot, 91);
        const int32_t c = GetItemAbility(b.rSlot, 92);
        const int32_t h = GetItemAbility(b.rSlot, 93);
        const int32_t a = GetItemAbility(b.rSlot, 94);
        const int32_t l = GetItemAbility(b.rSlot, 95);
        const int32_t p = GetItemAbility(b.rSlot, 96);
        // The combined text needs all five values. Otherwise the first positive one wins, with
        // effect 91 ahead of 92 to 96, and the others are not shown.
        if (c >= 1 && h >= 1 && a >= 1 && l >= 1 && p >= 1) {
            FormatStringById(sz, sizeof(sz), 1927, "Cash: %d, Honra: %d, Cupom Arena: %d,Frag Lan: %d,Frag Pet: %d", c,
                             h, a, l, p);
        } else if (g >= 1) {
            FormatStringById(sz, sizeof(sz), 2620, "Gold: %d", g * 10000);
        } else if (c >= 1) {
            FormatStringById(sz, sizeof(sz), 1928, "Cash: %d", c);
        } else if (h >= 1) {
            FormatStringById(sz, sizeof(sz), 1929, "Honra: %d", h);
        } else if (a >= 1) {
            FormatStringById(sz, sizeof(sz), 1930, "Cupom Arena: %d", a);
        } else if (l >= 1) {
            FormatStringById(sz, sizeof(sz), 1931, "Frag Lan: %d", l);
        } else if (p >= 1) {
            FormatStringById(sz, sizeof(sz), 1932, "Frag Pet: %d", p);
        } else {
            // The rate is a surcharge, floored before P is added: P = 130 at 5 percent gives 6.5,
            // then 6, then 136. Multiplying as double avoids a 32-bit overflow.
            const double F = double(P) * nRate / 100.0;
            char szPrice[kRowBytes];
            FormatStringById(szPrice, sizeof(szPrice), 57, "%d", int32_t(std::floor(F)) + P);
            AppendRate(sz, sizeof(sz), szPrice, nRate);
        }
    } else {
        int32_t nCount = 0;
        switch (b.nCode) {
        case 3477:
            nCount = 10;
            break;
        case 3431:
            nCount = 5;
            break;
        case 2397:
            nCount = 1;
            break;
        case 4028:
            nCount = 100;
            break;
        case 4127:
            nCount = 50;
            break;
        default:
            break;
        }
        // The name of item 4906 serves as the currency label; codes not in the switch show a count
        // of 0.
        Printf(sz, sizeof(sz), "%s: %d", GetItemDef(4906).m_szName, nCount);
    }
}

void SellingPrice(Build& b, char (&sz)[kRowBytes]) {
    const int32_t P = PriceOf(b.nCode);
    const int32_t nRate = ShopPriceRate();
    // These two codes show text 340 when they have no price, without a rate behind it.
    if ((b.nCode == 412 || b.nCode == 413) && GetItemDef(b.nCode).m_nPrice == 0) {
        Printf(sz, sizeof(sz), "%s", GetStringById(340, ""));
        return;
    }
    int64_t S = 0;
    if (b.nCode == 412) {
        S = P;
    } else if (b.nCode == 413) {
        S = P >> 3;
    } else {
        // A quarter of the price, reduced again in bands: up to 5000 it stays, 5001..10000 keeps
        // two thirds, above that half. A price of 40000 gives 10000, then 6666; 80000 gives 20000,
        // then 10000.
        S = int64_t(std::floor(double(P) * 0.25));
        if (S >= 5001 && S <= 10000) {
            S = S * 2 / 3;
        } else if (S >= 10001) {
            S = S / 2;
        }
    }
    char szPrice[kRowBytes];
    // The rate is added on top: 6666 at 5 percent adds 333 and shows 6999. S is 64-bit, so the
    // product cannot overflow before the division.
    FormatStringById(szPrice, sizeof(szPrice), 58, "%d", int32_t(S * nRate / 100 + S));
    AppendRate(sz, sizeof(sz), szPrice, nRate);
}

// The item's m_nTextureNumber is the skill index here. The colour is set directly on the line
// because PriceLine later passes SetLineText a text without a colour.
void SkillRequirement(Build& b, char (&sz)[kRowBytes]) {
    const int32_t s = GetItemDef(b.nCode).m_nTextureNumber;
    const int32_t v = GetSkillDef(s).m_nWord0;
    if (g_pObjectManager != nullptr) {
        uint16_t w = 0;
        // Reads two bytes at a fixed offset, so a layout change in the character record changes
        // what is compared. memcpy avoids alignment and aliasing trouble.
        std::memcpy(&w, reinterpret_cast<const uint8_t*>(&g_pObjectManager->m_OwnCharacter) + 1304, sizeof(w));
        if (int32_t(w) < v) {
            if (SText* p = Line(kTooltipPriceLine)) {
                p->SetTextColor(kTipRed);
            }
        }
    }
    FormatStringById(sz, sizeof(sz), 59, "%d", v);
}

// false: line 13 keeps its text.
bool ListPrice(Build& b, char (&sz)[kRowBytes]) {
    // The listing rows show the shop table's current local page, as the shop grid's marks do.
    PlayerShopEntry entry{};
    if (!GetPlayerShopEntry(b.rItem.m_nRow + g_nPlayerShopLocalPage * kPlayerShopEntriesPerPage, &entry)) {
        return false;
    }
    const int32_t nPrice = entry.m_nPrice;
    const int32_t nCurrency = entry.m_nSaleType;
    const int16_t nCode = entry.m_Item.m_nItemCode;
    if (nCode == 0 || nCurrency == 0) {
        return false;
    }
    const char* szCurrency = nCurrency == 1   ? GetStringById(1996, "Donate")
                             : nCurrency == 2 ? GetStringById(1997, "Gold")
                             : nCurrency == 3 ? GetStringById(1998, "Bis")
                                              : nullptr;
    if (szCurrency == nullptr) {
        sz[0] = '\0';
        return true;
    }
    // The temporary string lives until the end of this statement, so its c_str() stays valid
    // during the call.
    Printf(sz, sizeof(sz), "%s %s", FormatWithThousandsCommas(nPrice).c_str(), szCurrency);
    return true;
}

} // namespace

void PriceLine(Build& b) {
    char sz[kRowBytes] = "";
    switch (b.rGrid.m_nGridKind) {
    case 1:
        BuyingPrice(b, sz);
        break;
    case 3:
        SellingPrice(b, sz);
        break;
    case 4:
        SkillRequirement(b, sz);
        break;
    case 9:
    case 11:
        b.rGrid.FormatPlayerShopPrice(sz, sizeof(sz));
        break;
    case 29:
    case 30:
        if (!ListPrice(b, sz)) {
            return;
        }
        break;
    default:
        // In other grids codes 666..671 map to skills 96..101 and show that skill's requirement,
        // without the red colouring of SkillRequirement.
        if (b.nCode >= 666 && b.nCode <= 671) {
            FormatStringById(sz, sizeof(sz), 59, "%d", GetSkillDef(b.nCode - 570).m_nWord0);
        }
        break;
    }
    // The general build emptied line 13 already; an empty price leaves a set bonus written there.
    if (sz[0] != '\0') {
        SetLineText(kTooltipPriceLine, sz);
    }
}

} // namespace tooltip
