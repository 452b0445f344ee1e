// The auction house's messages: the two 80-byte requests and the eight fixed-size replies, their codes,
// records and the kinds of the requests; and the 16-byte names of the replies as terminated texts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/msg_header.h"
#include "rules/item_slot.h"

constexpr uint16_t MSG_AuctionRequest = 3968;
constexpr uint16_t MSG_AuctionList = 3969;
constexpr uint16_t MSG_AuctionReply3970 = 3970;
constexpr uint16_t MSG_AuctionReply3971 = 3971;
constexpr uint16_t MSG_AuctionRequest3972 = 3972;
constexpr uint16_t MSG_AuctionReply3973 = 3973;
constexpr uint16_t MSG_AuctionReply3974 = 3974;
constexpr uint16_t MSG_AuctionReply3975 = 3975;
constexpr uint16_t MSG_AuctionReply3976 = 3976;
// MSG_AuctionRequest while the window is in system-mailbox mode.
constexpr uint16_t MSG_AuctionRequestAlt = 3994;
constexpr uint16_t MSG_AuctionOpen = 3995;

// Kinds of MSG_AuctionRequest (1-9) and of MSG_AuctionRequest3972 (30-42).
enum AuctionRequestKind : int32_t {
    kAuctionBrowse = 1,
    kAuctionMyListings = 2,
    kAuctionCollectionBox = 3,
    kAuctionPostListing = 4,
    kAuctionBid = 5,
    kAuctionBuyNow = 6,
    kAuctionRemoveListing = 7,
    kAuctionCollect = 8,
    kAuctionListingItems = 9,
    kAuctionBoardAll = 30,
    kAuctionBoardOwn = 31,
    kAuctionPostItemRequest = 32,
    kAuctionSellToRequest = 33,
    kAuctionCancelRequest = 34,
    kAuctionPriceHistory = 35,
    kAuctionAskableTables = 36,
    kAuctionPostGearRequest = 37,
    kAuctionOfferToGearRequest = 38,
    kAuctionGearOffers = 39,
    kAuctionAgreeOffer = 40,
    kAuctionRefuseOffer = 41,
    kAuctionWithdrawOffer = 42,
};

constexpr int32_t kAuctionCurrencyCount = 3; // 0 Gold, 1 Cash, 2 Honor
constexpr int32_t kAuctionRowsPerPage = 8;
constexpr int32_t kAuctionMostListingItems = 10;
constexpr int32_t kAuctionMostGearOffers = 5;
constexpr int32_t kAuctionSearchTextBytes = 24; // at most 23 characters and the NUL
constexpr int32_t kAuctionNameBytes = 16;       // names travel without a terminator
constexpr int32_t kAuctionAskableTableBytes = 1252;
constexpr int32_t kAuctionAskableTableBits = kAuctionAskableTableBytes * 8; // 10,016

// AuctionListFlags (the list page's +64).
constexpr uint32_t kAuctionListCurrencyBits = 0x7u;     // bit n: currency n allowed; none set means all
constexpr uint32_t kAuctionListRequestsOpen = 1u << 20; // buy requests are open
// Bit (code + 8) closes category code code (1-7).
constexpr uint32_t AuctionCategoryClosedBit(int32_t nCode) {
    return 1u << (nCode + 8);
}
// AuctionBoardFlags (the board page's +60).
constexpr uint32_t kAuctionBoardCurrencyBits = 0x7u; // none set means Cash only
constexpr uint32_t kAuctionBoardGearOpen = 1u << 8;
// Bit 30 of the askable table's count word picks the gear table; the other bits count the bits sent.
constexpr uint32_t kAuctionAskableGearBit = 1u << 30;

// Flags of a browse or my-listings row (AuctionListing::m_dwFlags).
constexpr uint32_t kAuctionListingOwn = 1u << 0;
constexpr uint32_t kAuctionListingTopBid = 1u << 1;
constexpr uint32_t kAuctionListingSameComputer = 1u << 2;
// Flags of a buy request (AuctionBuyRequest::m_dwFlags).
constexpr uint32_t kAuctionRequestOwn = 1u << 0;
constexpr uint32_t kAuctionRequestSameComputer = 1u << 1;
constexpr uint32_t kAuctionRequestGear = 1u << 2;

#pragma pack(push, 1)

// MSG_AuctionRequest / MSG_AuctionRequestAlt, client to server.
struct MsgAuctionRequest {
    MsgHeader m_header;
    int32_t m_nKind;
    int32_t m_nArgA;      // kind 1: category code
    int32_t m_nArgB;      // kind 1: currency filter
    int32_t m_nArgC;      // kind 1: sort order
    int32_t m_nPage;      // kinds 0-3 only
    int32_t m_nClassMask; // kind 1 only
    uint8_t m_abyZero[4];
    int64_t m_nArgD;
    int64_t m_nArgE;
    // Kind 1: the search text; kind 4: the picked bag slots, each plus 1.
    uint8_t m_abyText[kAuctionSearchTextBytes];
};
static_assert(sizeof(MsgAuctionRequest) == 80);
static_assert(offsetof(MsgAuctionRequest, m_nArgD) == 40);
static_assert(offsetof(MsgAuctionRequest, m_abyText) == 56);

// MSG_AuctionRequest3972, client to server: the buy-request board, offers and price history.
struct MsgAuctionRequest3972 {
    MsgHeader m_header;
    int32_t m_nKind;
    int32_t m_nArgA;
    int32_t m_nArgB;
    int32_t m_nArgC;
    int32_t m_nArgD;
    uint8_t m_abyZero[8];
    int64_t m_nArgE;
    uint8_t m_abyZero2[8];
    char m_szText[kAuctionSearchTextBytes]; // kinds 30 and 31 only
};
static_assert(sizeof(MsgAuctionRequest3972) == 80);
static_assert(offsetof(MsgAuctionRequest3972, m_nArgE) == 40);
static_assert(offsetof(MsgAuctionRequest3972, m_szText) == 56);

// One row of a list page. In a collection-box page: m_nListingId is the box entry id, m_nCurrency 0 for an
// item and currency + 1 for money, m_nPrice the amount, m_nBids the status code 0-10, m_nSecondsLeft the
// seconds since the entry arrived and m_szSellerName the note shown after the status.
struct AuctionListing {
    int32_t m_nListingId;
    int32_t m_nCurrency;
    ItemSlot m_Item;
    int64_t m_nPrice; // top bid, or the start price while unbid
    int64_t m_nBuyNowPrice;
    int64_t m_nLowestBid;
    int32_t m_nBids;
    int32_t m_nSecondsLeft;
    // Bits 0-2 (kAuctionListing*), 8-11 items, 16-27 quantity, 28-31 class mask.
    uint32_t m_dwFlags;
    uint8_t m_abyUnread[4];
    char m_szSellerName[kAuctionNameBytes];
};
static_assert(sizeof(AuctionListing) == 72);
static_assert(offsetof(AuctionListing, m_nPrice) == 16);
static_assert(offsetof(AuctionListing, m_szSellerName) == 56);

// MSG_AuctionList, server to client: one page of kind 1, 2 or 3.
struct MsgAuctionList {
    MsgHeader m_header;
    int32_t m_nKind;
    int32_t m_nPage;
    int32_t m_nPageCount;
    uint8_t m_abyUnread[4];
    int32_t m_nRows;
    int32_t m_nOwnListings;
    int32_t m_nBoxEntries;
    int32_t m_nFeePercent;
    int32_t m_nTaxPercent;
    int32_t m_anDurationHours[3];
    int32_t m_nMostListings;
    uint32_t m_dwFlags; // AuctionListFlags
    uint8_t m_abyUnread2[4];
    int32_t m_bCanPost;
    int32_t m_nLowestStartPrice;
    int64_t m_anBalance[kAuctionCurrencyCount];
    AuctionListing m_aRows[kAuctionRowsPerPage];
};
static_assert(sizeof(MsgAuctionList) == 680);
static_assert(offsetof(MsgAuctionList, m_dwFlags) == 64);
static_assert(offsetof(MsgAuctionList, m_anBalance) == 80);
static_assert(offsetof(MsgAuctionList, m_aRows) == 104);

// MSG_AuctionReply3970, server to client: the result of an action.
struct MsgAuctionReply3970 {
    MsgHeader m_header;
    int32_t m_nKind;   // 0: only refresh
    int32_t m_nResult; // 0 success, else an error code
    uint8_t m_abyUnread[36];
};
static_assert(sizeof(MsgAuctionReply3970) == 56);

// MSG_AuctionReply3971, server to client: the items of one listing.
struct MsgAuctionReply3971 {
    MsgHeader m_header;
    int32_t m_nListingId; // 0: the listing is gone
    int32_t m_nCount;     // valid 1-10
    ItemSlot m_aItems[kAuctionMostListingItems];
};
static_assert(sizeof(MsgAuctionReply3971) == 100);

// One row of the buy-request board.
struct AuctionBuyRequest {
    int32_t m_nRequestId;
    int32_t m_nItemCode;
    int32_t m_nCurrency;
    int32_t m_nQuantity;     // gear request: least refine
    int32_t m_nQuantityLeft; // gear request: offers received
    uint32_t m_dwFlags;      // kAuctionRequest*
    int32_t m_nSecondsLeft;
    uint8_t m_abyUnread[4];
    int64_t m_nUnitPrice; // gear request: the most the buyer pays
    char m_szBuyerName[kAuctionNameBytes];
};
static_assert(sizeof(AuctionBuyRequest) == 56);
static_assert(offsetof(AuctionBuyRequest, m_nUnitPrice) == 32);

// MSG_AuctionReply3973, server to client: one page of the buy-request board (kind 30 or 31).
struct MsgAuctionReply3973 {
    MsgHeader m_header;
    int32_t m_nKind;
    int32_t m_nPage;
    int32_t m_nPageCount;
    uint8_t m_abyUnread[4];
    int32_t m_nRows;
    int32_t m_nOwnRequests;
    int32_t m_nFeePercent;
    int32_t m_nTaxPercent;
    int32_t m_anDurationHours[3];
    int32_t m_nMostRequests;
    uint32_t m_dwFlags; // AuctionBoardFlags
    int32_t m_nLowestUnitPrice;
    int32_t m_bCanServe;
    int32_t m_nMostMoneyInRequests;
    int32_t m_nLargestQuantity;
    int64_t m_anBalance[kAuctionCurrencyCount];
    AuctionBuyRequest m_aRows[kAuctionRowsPerPage];
};
static_assert(sizeof(MsgAuctionReply3973) == 552);
static_assert(offsetof(MsgAuctionReply3973, m_dwFlags) == 60);
static_assert(offsetof(MsgAuctionReply3973, m_anBalance) == 80);
static_assert(offsetof(MsgAuctionReply3973, m_aRows) == 104);

// Price figures of one item in one currency; an average of 0 or less means no sales that day.
struct AuctionPriceStats {
    int64_t m_anDayAverage[7]; // 0 today, 6 six days ago
    int64_t m_nWeekAverage;
    int64_t m_nLowest;
    int64_t m_nHighest;
    int64_t m_nCheapestListing; // 0 or less: none
    int64_t m_nBestRequest;     // 0 or less: none
    int32_t m_nSales;
    int32_t m_nUnitsSold;
    int32_t m_nUnitsSoldToRequests;
    uint8_t m_abyUnread[36];
};
static_assert(sizeof(AuctionPriceStats) == 144);
static_assert(offsetof(AuctionPriceStats, m_nSales) == 96);

// MSG_AuctionReply3974, server to client: price history of one item.
struct MsgAuctionReply3974 {
    MsgHeader m_header;
    int32_t m_nItemCode;
    uint8_t m_abyUnread[8];
    AuctionPriceStats m_aStats[kAuctionCurrencyCount];
};
static_assert(sizeof(MsgAuctionReply3974) == 456);

// MSG_AuctionReply3975, server to client: one askable-item table, least significant bit first.
struct MsgAuctionReply3975 {
    MsgHeader m_header;
    uint32_t m_dwCount; // kAuctionAskableGearBit, and the number of bits that follow
    uint8_t m_abyBits[kAuctionAskableTableBytes];
};
static_assert(sizeof(MsgAuctionReply3975) == 1268);

// One offer to a gear request.
struct AuctionGearOffer {
    int32_t m_nOfferId;
    uint8_t m_abyUnread[4];
    int32_t m_nSecondsLeft;
    uint8_t m_abyUnread2[4];
    int64_t m_nPrice;
    ItemSlot m_Item;
    char m_szSellerName[kAuctionNameBytes];
};
static_assert(sizeof(AuctionGearOffer) == 48);
static_assert(offsetof(AuctionGearOffer, m_Item) == 24);

// MSG_AuctionReply3976, server to client: a gear request with its offers.
struct MsgAuctionReply3976 {
    MsgHeader m_header;
    int32_t m_nRequestId; // 0 or less: the request is gone
    int32_t m_nItemCode;
    int32_t m_nLeastRefine;
    int32_t m_nOffers; // valid 0-5
    int32_t m_nCurrency;
    uint32_t m_dwFlags; // bit 0: the player is the buyer
    uint8_t m_abyUnread[4];
    int64_t m_nMostPrice;
    int64_t m_nBalance;
    uint8_t m_abyUnread2[24];
    AuctionGearOffer m_aOffers[kAuctionMostGearOffers];
};
static_assert(sizeof(MsgAuctionReply3976) == 320);
static_assert(offsetof(MsgAuctionReply3976, m_nMostPrice) == 40);
static_assert(offsetof(MsgAuctionReply3976, m_aOffers) == 80);

// MSG_AuctionOpen, server to client: opens the window in system-mailbox mode; no body field is read.
struct MsgAuctionOpen {
    MsgHeader m_header;
    uint8_t m_abyUnread[4];
};
static_assert(sizeof(MsgAuctionOpen) == 16);

#pragma pack(pop)

// A 16-byte name of a reply with its terminator: what every "%s" of a seller, buyer or note uses, since a
// name of full width carries none.
struct AuctionName {
    char m_sz[kAuctionNameBytes + 1];
};
inline AuctionName ReadAuctionName(const char (&aField)[kAuctionNameBytes]) {
    AuctionName name{};
    std::memcpy(name.m_sz, aField, sizeof(aField));
    return name;
}
