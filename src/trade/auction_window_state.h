// The auction window's one state: list kind and page, browse filters, modes, the last pages received, the
// listing picks, the request contexts, the delayed request and the board's tables.
#pragma once
#include <cstdint>

#include "trade/auction_messages.h"

struct AuctionWindowState {
    // 1 browse, 2 my listings, 3 collection box, 30 buy-request board.
    int32_t m_nListKind = kAuctionBrowse;
    int32_t m_nPage = 0;

    // Browse filters.
    int32_t m_nCategory = 0;
    int32_t m_nCurrencyFilter = -1; // -1 any
    int32_t m_nSortOrder = 0;       // 0-5
    int32_t m_nClassMask = 0;
    char m_szSearchText[kAuctionSearchTextBytes] = {};

    // Modes.
    int32_t m_bNormalMode = 0;
    int32_t m_bOpenedInventory = 0;
    int32_t m_bMailboxMode = 0;

    MsgAuctionList m_LastList{};
    int32_t m_bLastListValid = 0;

    // Listing picks: bag slots in the order picked.
    int32_t m_nPickCount = 0;
    int32_t m_anPickSlots[kAuctionMostListingItems] = {};
    ItemSlot m_aPickItems[kAuctionMostListingItems] = {};
    int32_t m_anTintSlots[kAuctionMostListingItems] = {}; // bag slot + 1, 0 free
    int32_t m_nPickCurrency = 0;
    int32_t m_nPickDuration = 0;
    int64_t m_nPickStartPrice = 0;
    int64_t m_nPickBuyNowPrice = 0;

    // Bid context.
    int32_t m_nBidListingId = 0;
    int32_t m_nBidCurrency = 0;
    int64_t m_nBidLowest = 0;
    int64_t m_nBidBuyNowPrice = 0;
    int64_t m_nBidAmount = 0;
    char m_szBidItemName[64] = {};
    // Buy-now or remove context.
    int32_t m_nActionListingId = 0;
    int32_t m_nActionCurrency = 0;
    int64_t m_nActionPrice = 0;

    // Game time of the last auction request (both send routines).
    uint32_t m_dwLastRequestTime = 0;

    int32_t m_bCollectAll = 0;
    int32_t m_nDelayedKind = 0;
    uint32_t m_dwDelayedDue = 0;

    // Buy-request board.
    int32_t m_bRequestsOpen = 0;
    int32_t m_bOwnRequestsOnly = 0;
    int32_t m_nBoardSort = 0; // 0-3
    MsgAuctionReply3973 m_LastBoard{};
    int32_t m_bLastBoardValid = 0;
    uint8_t m_abyItemTable[kAuctionAskableTableBytes] = {};
    uint8_t m_abyGearTable[kAuctionAskableTableBytes] = {};
    int32_t m_bItemTableLoaded = 0;
    int32_t m_bGearTableLoaded = 0;
    int32_t m_nCancelRequestId = 0;

    // Request posting.
    int32_t m_bGearMode = 0;
    int32_t m_nPostItem = 0;
    int32_t m_nPostCurrency = 1;
    int32_t m_nPostDuration = 0;
    int64_t m_nPostQuantity = 1;
    int64_t m_nPostPrice = 0; // unit price, or the most paid for gear
    int64_t m_nPostLeastRefine = 0;
    // What the confirm box's OK posts: taken when the player pressed Post.
    int32_t m_nSnapItem = 0;
    int32_t m_nSnapCurrency = 0;
    int32_t m_nSnapDuration = 0;
    int64_t m_nSnapQuantity = 0; // least refine for gear
    int64_t m_nSnapPrice = 0;
    // Item pick: 0 for the post window, 1 for the price history.
    int32_t m_nPickPurpose = 0;
    int32_t m_anPickCodes[8] = {};
    int32_t m_nPickCodeCount = 0;
    int32_t m_nPickMoreCount = 0;
    // Selling to an item request.
    AuctionBuyRequest m_SellRequest{};
    int32_t m_nSellSlot = -1;
    ItemSlot m_SellItem{};
    int64_t m_nSellQuantity = 0;
    // Offering to a gear request.
    AuctionBuyRequest m_OfferRequest{};
    int32_t m_nOfferSlot = -1;
    ItemSlot m_OfferItem{};
    int64_t m_nOfferPrice = 0;
    // Offers of a gear request.
    MsgAuctionReply3976 m_LastOffers{};
    int32_t m_bLastOffersValid = 0;
    int32_t m_nAgreeOfferId = 0;
    int64_t m_nAgreePrice = 0;
    int32_t m_nAgreeCurrency = 0;
    uint32_t m_dwOffersRefreshDue = 0; // 0: none
    int32_t m_bOffersRefreshForced = 0;

    // Price history.
    MsgAuctionReply3974 m_LastHistory{};
    int32_t m_bLastHistoryValid = 0;
    int32_t m_nHistoryItem = 0;
    int32_t m_nHistoryCurrency = 1;
    int32_t m_nHistoryPendingItem = 0;
    uint32_t m_dwHistoryDue = 0;
};

extern AuctionWindowState g_AuctionWindowState;

// Every field back to its initial value (the window's build does this).
void ResetAuctionWindowState();
