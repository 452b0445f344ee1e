// Amounts, times, listing fields, the last pages' switches and scaling of the auction house.
#include "trade/auction_amounts.h"

#include <bit>
#include <cstdio>

#include "casino/casino_format.h"
#include "render/render_device.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "trade/auction_window_state.h"

namespace {

// Converts between the numbers the auction house works with and the text it shows, and unpacks the
// small bit fields of a listing's flags. The currency, category and askable-item questions are
// answered from the last pages and tables kept in g_AuctionWindowState, which is only read here.
// An answer can therefore change whenever a new page is stored. Until a valid page is there, fixed
// fallbacks apply.
constexpr int32_t kEffectStackAmount = 61;
constexpr int32_t kMostAmountDigits = 10;

int32_t DefaultCurrencyOf(uint32_t uMask) {
    if ((uMask & 1u) != 0) {
        return 0;
    }
    if ((uMask & 2u) != 0) {
        return 1;
    }
    return (uMask & 4u) != 0 ? 2 : 0;
}

// One bit per item code, lowest bit first: code 10 is bit 2 of byte 1. Until the table is loaded
// every code reads as not set, and the range check keeps the index inside the table.
bool IsTableBitSet(const uint8_t* pTable, int32_t bLoaded, int32_t nCode) {
    if (bLoaded == 0 || nCode <= 0 || nCode >= kAuctionAskableTableBits) {
        return false;
    }
    return ((pTable[nCode / 8] >> (nCode % 8)) & 1) != 0;
}

} // namespace

int64_t ParseAuctionAmount(const char* szText, bool& rbOk) {
    rbOk = false;
    if (szText == nullptr) {
        return 0;
    }
    int64_t nValue = 0;
    int32_t nDigits = 0;
    for (const char* p = szText; *p != '\0'; ++p) {
        if (*p == ',' || *p == ' ') {
            continue;
        }
        // Leading zeros count as digits too. Ten digits reach at most 9,999,999,999, which needs
        // more than 32 bits but cannot overflow nValue.
        if (*p < '0' || *p > '9' || nDigits == kMostAmountDigits) {
            return 0;
        }
        nValue = nValue * 10 + (*p - '0');
        ++nDigits;
    }
    // Text made only of commas and blanks gets here with no digit and is refused.
    rbOk = nDigits > 0;
    return rbOk ? nValue : 0;
}

AuctionText FormatAuctionAmount(int64_t nAmount) {
    AuctionText text{};
    FormatGroupedNumber(text.m_sz, 48, nAmount);
    return text;
}

AuctionText FormatAuctionUnitPrice(int64_t nAmount, int64_t nQuantity) {
    if (nQuantity <= 1) {
        return FormatAuctionAmount(nAmount);
    }
    // The amount is the server's: the product is taken in 128 bits, and a negative price carries its sign
    // once, before the whole part.
    const __int128 nCents = static_cast<__int128>(nAmount) * 100 / nQuantity;
    const __int128 nMagnitude = nCents < 0 ? -nCents : nCents;
    char szWhole[48];
    FormatGroupedNumber(szWhole, sizeof(szWhole), static_cast<int64_t>(nMagnitude / 100));
    AuctionText text{};
    // The sign is printed apart because the whole part can be zero: -1 over 2 is -50 hundredths,
    // and "-0.50" would otherwise lose its minus.
    std::snprintf(text.m_sz, sizeof(text.m_sz), "%s%s.%02d", nCents < 0 ? "-" : "", szWhole,
                  static_cast<int>(nMagnitude % 100));
    return text;
}

AuctionText FormatAuctionTimeLeft(int32_t nSeconds) {
    // Widened before the addition so a count near the 32-bit limit cannot overflow. 61 seconds
    // become 120 / 60 = 2 minutes, "0:02"; 3600 stay 60 minutes, "1:00".
    const int64_t nMinutes = (int64_t(nSeconds) + 59) / 60;
    AuctionText text{};
    std::snprintf(text.m_sz, sizeof(text.m_sz), "%d:%02d", int32_t(nMinutes / 60), int32_t(nMinutes % 60));
    return text;
}

int32_t GetListingItemCount(const AuctionListing& rListing) {
    // Bits 8 to 11 hold the count; an empty field means one item.
    const int32_t n = int32_t((rListing.m_dwFlags >> 8) & 0xFu);
    return n == 0 ? 1 : n;
}

int32_t GetListingClassMask(const AuctionListing& rListing) {
    return int32_t(rListing.m_dwFlags >> 28);
}

int32_t GetListingQuantity(const AuctionListing& rListing) {
    // Bits 16 to 27 hold up to 4095; zero leaves the quantity to the item's own stack effect.
    const int32_t n = int32_t((rListing.m_dwFlags >> 16) & 0xFFFu);
    return n != 0 ? n : GetSlotStackAmount(rListing.m_Item);
}

int32_t GetSlotStackAmount(const ItemSlot& rSlot) {
    for (const ItemEffectPair& pair : rSlot.m_aEffects) {
        if (pair.m_byCode == kEffectStackAmount && pair.m_byValue != 0) {
            return pair.m_byValue;
        }
    }
    return 1;
}

uint32_t GetListCurrencyMask() {
    const AuctionWindowState& st = g_AuctionWindowState;
    const uint32_t uMask = st.m_LastList.m_dwFlags & kAuctionListCurrencyBits;
    return st.m_bLastListValid != 0 && uMask != 0 ? uMask : kAuctionListCurrencyBits;
}

int32_t GetDefaultListCurrency() {
    return DefaultCurrencyOf(GetListCurrencyMask());
}

bool HasSingleListCurrency() {
    return std::popcount(GetListCurrencyMask()) == 1;
}

uint32_t GetBoardCurrencyMask() {
    const AuctionWindowState& st = g_AuctionWindowState;
    const uint32_t uMask = st.m_LastBoard.m_dwFlags & kAuctionBoardCurrencyBits;
    // Without a valid page, or with no currency bit set, the board falls back to currency 1 alone,
    // whereas the list falls back to all its currencies.
    return st.m_bLastBoardValid != 0 && uMask != 0 ? uMask : 2u;
}

int32_t GetDefaultBoardCurrency() {
    const uint32_t uMask = GetBoardCurrencyMask();
    if ((uMask & 1u) != 0) {
        return 0;
    }
    return (uMask & 2u) != 0 ? 1 : 2;
}

bool HasSingleBoardCurrency() {
    return std::popcount(GetBoardCurrencyMask()) <= 1;
}

bool IsAuctionCategoryOpen(int32_t nCode) {
    const AuctionWindowState& st = g_AuctionWindowState;
    // Codes beyond the flag word have no bit that could close them.
    if (nCode == 0 || st.m_bLastListValid == 0 || nCode < -8 || nCode > 23) {
        return true;
    }
    return (st.m_LastList.m_dwFlags & AuctionCategoryClosedBit(nCode)) == 0;
}

bool IsAskableItem(int32_t nCode) {
    return IsTableBitSet(g_AuctionWindowState.m_abyItemTable, g_AuctionWindowState.m_bItemTableLoaded, nCode);
}

bool IsAskableGearItem(int32_t nCode) {
    return IsTableBitSet(g_AuctionWindowState.m_abyGearTable, g_AuctionWindowState.m_bGearTableLoaded, nCode);
}

float ScaleAuctionX(float fLength) {
    if (g_pRenderDevice == nullptr) {
        return fLength;
    }
    // With a design width of 800 and a render width of 1600, a length of 10 becomes 20. Without a
    // device the length is returned unscaled.
    return float(g_pRenderDevice->m_uRenderWidth) * fLength / g_fDesignWidth;
}

float ScaleAuctionY(float fLength) {
    if (g_pRenderDevice == nullptr) {
        return fLength;
    }
    return float(g_pRenderDevice->m_uRenderHeight) * fLength / g_fDesignHeight;
}
