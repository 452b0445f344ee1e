// The auction house's texts: fields of "|"-separated lists, currency names, the case-blind search match,
// a listing's name, and its notices in the scene's message panel.
#pragma once
#include <cstddef>
#include <cstdint>

#include "trade/auction_amounts.h"

// Field nIndex (from 0) of a "|"-separated text into szOut, cut to uSize - 1 characters; empty when the
// text has fewer fields or is null.
void PickTextField(const char* szText, int32_t nIndex, char* szOut, size_t uSize);
// The name of currency 0-2 (text 2556); each currency has its own buffer, an index outside 0-2 uses the
// first one (a negative index reads the first name, one above 2 the empty text).
const char* GetAuctionCurrencyName(int32_t nIndex);
// Bytes compared after lower-casing both; an empty needle is always found.
bool ContainsTextNoCase(const char* szHaystack, const char* szNeedle);
// "Page %d / %d" (text 2555) with the page + 1 and the page count (at least 1). The page is the server's:
// the number shown stays within its type at either end.
void FormatAuctionPageText(char* szOut, size_t uSize, int32_t nPage, int32_t nPageCount);
// The item's name, with its item count when the listing holds more than one (text 2609).
AuctionText FormatListingName(const AuctionListing& rListing);
