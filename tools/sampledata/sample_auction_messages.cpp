#include "sampledata/sample_auction_messages.h"
#include "sampledata/sample_text_table.h"

#include <cstring>
#include <string>
#include <utility>

#include "trade/auction_messages.h"

namespace sampledata {

namespace {

constexpr std::pair<int, const char*> kTexts[] = {
    {2556, "Gold|Cash|Honor"},
    {2609, "%s (%d items)"},
};

template <typename T> Bytes ToBytes(T& rRecord, uint16_t wType) {
    rRecord.m_header.m_wSize = uint16_t(sizeof(T));
    rRecord.m_header.m_wType = wType;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&rRecord);
    return Bytes(p, p + sizeof(T));
}

// Sixteen letters, no terminator: the widest name the field holds.
void FillName(char (&aName)[kAuctionNameBytes], char cFirst) {
    for (int32_t i = 0; i < kAuctionNameBytes; ++i) {
        aName[i] = char(cFirst + i % 20);
    }
}

} // namespace

Bytes BuildAuctionListMessage(int32_t nKind, int32_t nPage, int32_t nPageCount, int32_t nRows) {
    MsgAuctionList msg{};
    msg.m_nKind = nKind;
    msg.m_nPage = nPage;
    msg.m_nPageCount = nPageCount;
    msg.m_nRows = nRows;
    msg.m_nOwnListings = 2;
    msg.m_nBoxEntries = nKind == kAuctionCollectionBox ? nRows : 1;
    msg.m_nFeePercent = 5;
    msg.m_nTaxPercent = 3;
    msg.m_anDurationHours[0] = 12;
    msg.m_anDurationHours[1] = 24;
    msg.m_anDurationHours[2] = 48;
    msg.m_nMostListings = 10;
    msg.m_dwFlags = 0x3u | AuctionCategoryClosedBit(6) | kAuctionListRequestsOpen;
    msg.m_bCanPost = 1;
    msg.m_nLowestStartPrice = 100;
    msg.m_anBalance[0] = 1234567;
    msg.m_anBalance[1] = 5000;
    msg.m_anBalance[2] = 0;
    for (int32_t i = 0; i < nRows && i < kAuctionRowsPerPage; ++i) {
        AuctionListing& r = msg.m_aRows[i];
        r.m_nListingId = 1001 + i;
        r.m_nCurrency = i % kAuctionCurrencyCount;
        r.m_Item.m_nItemCode = int16_t(1 + i);
        r.m_nPrice = 1000 * (i + 1);
        r.m_nBuyNowPrice = i % 2 == 0 ? 5000 * (i + 1) : 0;
        r.m_nLowestBid = r.m_nPrice + 50;
        r.m_nBids = i;
        r.m_nSecondsLeft = 3601 * (i + 1);
        if (i == 1) {
            r.m_Item.m_aEffects[1] = {61, 5};
        }
        r.m_dwFlags = (i == 0 ? kAuctionListingOwn : 0u) | (i == 2 ? 3u << 8 : 0u) | (i == 3 ? 1u << 28 : 0u);
        FillName(r.m_szSellerName, char('A' + i));
    }
    return ToBytes(msg, MSG_AuctionList);
}

Bytes BuildAuctionResultMessage(int32_t nKind, int32_t nResult) {
    MsgAuctionReply3970 msg{};
    msg.m_nKind = nKind;
    msg.m_nResult = nResult;
    return ToBytes(msg, MSG_AuctionReply3970);
}

Bytes BuildAuctionItemsMessage(int32_t nListingId, int32_t nCount) {
    MsgAuctionReply3971 msg{};
    msg.m_nListingId = nListingId;
    msg.m_nCount = nCount;
    for (int32_t i = 0; i < nCount && i < kAuctionMostListingItems; ++i) {
        msg.m_aItems[i].m_nItemCode = int16_t(11 + i);
    }
    return ToBytes(msg, MSG_AuctionReply3971);
}

Bytes BuildAuctionBoardMessage(int32_t nKind, int32_t nPage, int32_t nRows, uint32_t dwFlags) {
    MsgAuctionReply3973 msg{};
    msg.m_nKind = nKind;
    msg.m_nPage = nPage;
    msg.m_nPageCount = 2;
    msg.m_nRows = nRows;
    msg.m_nOwnRequests = 1;
    msg.m_nFeePercent = 5;
    msg.m_nTaxPercent = 3;
    msg.m_anDurationHours[0] = 24;
    msg.m_anDurationHours[1] = 72;
    msg.m_anDurationHours[2] = 168;
    msg.m_nMostRequests = 5;
    msg.m_dwFlags = dwFlags;
    msg.m_nLowestUnitPrice = 10;
    msg.m_bCanServe = 1;
    msg.m_nMostMoneyInRequests = 1000000;
    msg.m_nLargestQuantity = 999;
    msg.m_anBalance[1] = 5000;
    for (int32_t i = 0; i < nRows && i < kAuctionRowsPerPage; ++i) {
        AuctionBuyRequest& r = msg.m_aRows[i];
        r.m_nRequestId = 2001 + i;
        r.m_nItemCode = 1 + i;
        r.m_nCurrency = 1;
        r.m_nQuantity = i == 0 ? 7 : 20;
        r.m_nQuantityLeft = i == 0 ? 2 : 15;
        r.m_dwFlags = i == 0 ? kAuctionRequestGear : 0u;
        r.m_nSecondsLeft = 7200;
        r.m_nUnitPrice = 250 * (i + 1);
        FillName(r.m_szBuyerName, char('a' + i));
    }
    return ToBytes(msg, MSG_AuctionReply3973);
}

Bytes BuildAuctionPriceHistoryMessage(int32_t nItemCode) {
    MsgAuctionReply3974 msg{};
    msg.m_nItemCode = nItemCode;
    AuctionPriceStats& cash = msg.m_aStats[1];
    for (int32_t i = 0; i < 7; ++i) {
        cash.m_anDayAverage[i] = i % 3 == 0 ? 0 : 100 + 10 * i;
    }
    cash.m_nWeekAverage = 135;
    cash.m_nLowest = 90;
    cash.m_nHighest = 180;
    cash.m_nCheapestListing = 120;
    cash.m_nBestRequest = 0;
    cash.m_nSales = 12;
    cash.m_nUnitsSold = 40;
    cash.m_nUnitsSoldToRequests = 6;
    return ToBytes(msg, MSG_AuctionReply3974);
}

Bytes BuildAuctionAskableMessage(bool bGear, uint32_t uBits, uint8_t byFill) {
    MsgAuctionReply3975 msg{};
    msg.m_dwCount = (bGear ? kAuctionAskableGearBit : 0u) | uBits;
    std::memset(msg.m_abyBits, byFill, sizeof(msg.m_abyBits));
    return ToBytes(msg, MSG_AuctionReply3975);
}

Bytes BuildAuctionOffersMessage(int32_t nRequestId, int32_t nOffers) {
    MsgAuctionReply3976 msg{};
    msg.m_nRequestId = nRequestId;
    msg.m_nItemCode = 4;
    msg.m_nLeastRefine = 7;
    msg.m_nOffers = nOffers;
    msg.m_nCurrency = 1;
    msg.m_dwFlags = 1;
    msg.m_nMostPrice = 90000;
    msg.m_nBalance = 5000;
    for (int32_t i = 0; i < nOffers && i < kAuctionMostGearOffers; ++i) {
        AuctionGearOffer& r = msg.m_aOffers[i];
        r.m_nOfferId = 3001 + i;
        r.m_nSecondsLeft = 600 * (i + 1);
        r.m_nPrice = 80000 - 1000 * i;
        r.m_Item.m_nItemCode = 4;
        r.m_Item.m_aEffects[0] = {1, uint8_t(7 + i)};
        FillName(r.m_szSellerName, char('K' + i));
    }
    return ToBytes(msg, MSG_AuctionReply3976);
}

Bytes BuildAuctionOpenMessage() {
    MsgAuctionOpen msg{};
    return ToBytes(msg, MSG_AuctionOpen);
}

// Both numbers lie above the binary table's 2000 entries.
bool WriteAuctionMessageFiles(const std::filesystem::path& folder) {
    return AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace sampledata
