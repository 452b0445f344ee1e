// The auction house's amounts (typed, grouped, per unit), times left, the fields packed into a listing's
// flags, the switches of the last pages received and the screen scaling of its window positions.
#pragma once
#include <cstdint>

#include "trade/auction_messages.h"

// A formatted text of the auction, NUL-terminated.
struct AuctionText {
    char m_sz[128];
};

// Digits with commas and blanks anywhere; any other character or an 11th digit refuses the text (0, false).
// False also for a null text or one without a digit.
int64_t ParseAuctionAmount(const char* szText, bool& rbOk);
// "-1,234,567".
AuctionText FormatAuctionAmount(int64_t nAmount);
// The amount over quantity with two decimals ("333.33"), truncated; a quantity of 1 or less: the amount.
AuctionText FormatAuctionUnitPrice(int64_t nAmount, int64_t nQuantity);
// Whole minutes rounded up, as "h:mm".
AuctionText FormatAuctionTimeLeft(int32_t nSeconds);

// Fields of a listing's flags.
int32_t GetListingItemCount(const AuctionListing& rListing);
int32_t GetListingClassMask(const AuctionListing& rListing);
int32_t GetListingQuantity(const AuctionListing& rListing);
// The first non-zero value of effect 61 among the slot's three pairs, else 1.
int32_t GetSlotStackAmount(const ItemSlot& rSlot);

// Switches of the last list page and board page received (the window's state).
uint32_t GetListCurrencyMask();
int32_t GetDefaultListCurrency();
bool HasSingleListCurrency();
uint32_t GetBoardCurrencyMask();
int32_t GetDefaultBoardCurrency();
bool HasSingleBoardCurrency();
bool IsAuctionCategoryOpen(int32_t nCode);
bool IsAskableItem(int32_t nCode);
bool IsAskableGearItem(int32_t nCode);

// Design units to render pixels.
float ScaleAuctionX(float fLength);
float ScaleAuctionY(float fLength);
