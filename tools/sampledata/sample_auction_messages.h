// The auction house's sample replies, for the tests, the fuzz seeds and the test server's scenarios, and
// its currency and listing texts (2556, 2609) in "UI\strdef.txt" (w13-auctionmsg).
#pragma once
#include <cstdint>
#include <filesystem>

#include "sampledata/sample_data.h"

namespace sampledata {

// A list page of kind 1, 2 or 3 with nRows rows (0..8): listing ids 1001.., currencies in turn, prices,
// items 1.. with a stack of 5 on the second row, three items in the third, and seller names of the full
// 16 characters without a terminator. Its flags allow Gold and Cash and close category 6.
Bytes BuildAuctionListMessage(int32_t nKind, int32_t nPage, int32_t nPageCount, int32_t nRows);
// The result of request kind nKind.
Bytes BuildAuctionResultMessage(int32_t nKind, int32_t nResult);
// The items of a listing: nCount slots of item codes 11..
Bytes BuildAuctionItemsMessage(int32_t nListingId, int32_t nCount);
// A board page with nRows requests (the first a gear request), buyer names of 16 characters, dwFlags.
Bytes BuildAuctionBoardMessage(int32_t nKind, int32_t nPage, int32_t nRows, uint32_t dwFlags);
// A price history of the item with sales in Cash only.
Bytes BuildAuctionPriceHistoryMessage(int32_t nItemCode);
// An askable table: the gear table or the item table, uBits counted, every byte byFill.
Bytes BuildAuctionAskableMessage(bool bGear, uint32_t uBits, uint8_t byFill);
// A gear request with nOffers offers (seller names of 16 characters).
Bytes BuildAuctionOffersMessage(int32_t nRequestId, int32_t nOffers);
Bytes BuildAuctionOpenMessage();

// Appends the texts another writer has not written yet.
bool WriteAuctionMessageFiles(const std::filesystem::path& folder);

} // namespace sampledata
