/*
 * Builds auction messages filled with fixed sample values, as raw bytes, and adds the auction
 * captions to the text string table. Each builder starts from a zeroed message struct, sets its
 * leading fields, fills rows from the loop index where the message has rows, and hands it to
 * ToBytes, which stamps size and type and copies the struct out. A row count passed by the caller
 * is stored unchanged while the filling loop stops at the array's capacity, so a message can
 * announce more rows than it carries. The builders share no state and can be called in any order.
 */
#include "sampledata/sample_auction_messages.h"
#include "sampledata/sample_text_table.h"

#include <cstring>
#include <string>
#include <utility>

#include "trade/auction_messages.h"

namespace sampledata {

namespace {

// The captions are format strings: "%%" prints one percent sign, and the number, order and types
// of the placeholders have to match the arguments of the code that formats them. Text 2556 packs
// three names into one string, separated by '|'. The numbers are not in ascending order, as 2609
// comes before 2554.
constexpr std::pair<int, const char*> kTexts[] = {
    {2556, "Gold|Cash|Honor"},
    {2609, "%s (%d items)"},
    // (w16-auctionreq) the sell window, the buy-request board, its windows and the price history
    {2554, "Sell an item"},
    {2555, "Page %d / %d"},
    {2566, " (same computer)"},
    {2569, "Put an item up for auction"},
    {2570, "Click an item in your bag"},
    {2571, "Currency"},
    {2572, "Start price"},
    {2573, "Buy-now price (0 = none)"},
    {2574, "Duration: %d hours"},
    {2575, "fee %d%% + city tax %d%%"},
    {2577, "Close"},
    {2587, "Only in a town"},
    {2590, "Wrong price"},
    {2592, "Not enough money"},
    {2594, "It is gone"},
    {2607, "Start price at least %s %s"},
    {2611, "Selected %d / %d"},
    {2612, "Click again to remove"},
    {2615, "Can pay: %s %s"},
    {2616, "An item was moved: pick it again"},
    {2617, "At most %d items"},
    {3000, "Requests"},
    {3001, "Prices"},
    {3002, "My requests"},
    {3003, "All requests"},
    {3004, "Post a request"},
    {3005, "Post a buy request"},
    {3006, "Choose item"},
    {3007, "Type the item name"},
    {3008, "No item that can be asked for matches"},
    {3009, "Pick the item"},
    {3010, "Quantity"},
    {3011, "Unit price"},
    {3013, "Held until used: %s %s"},
    {3014, "Seller pays %d%% fee + %d%% city tax"},
    {3015, "Post"},
    {3016, "Post: %d x %s at %s %s each, %s %s held?"},
    {3017, "Request posted"},
    {3018, "Sold - the money is in your collection box"},
    {3019, "Cancelled - the money is in your collection box"},
    {3020, "Cancel this request? The money goes back to your box."},
    {3021, "Sell to %s"},
    {3023, "Sell"},
    {3024, "Cancel"},
    {3025, "Sell %d x %s for %s %s? You get %s %s after fees."},
    {3026, "Wants %d / %d"},
    {3027, "Buyer: %s"},
    {3028, "Requests %d / %d"},
    {3029, "Price history, 7 days: %s"},
    {3030, "Average %s Lowest %s Highest %s"},
    {3031, "%d sales, %d units (%d to buy requests)"},
    {3032, "Cheapest listing now: %s"},
    {3033, "Best buy request now: %s"},
    {3034, "No sales in the last 7 days"},
    {3035, "%dd ago"},
    {3037, "Buy requests are closed"},
    {3038, "At most %d requests"},
    {3039, "Unit price at least %s"},
    {3040, "Too much held: at most %s in open requests"},
    {3041, "Quantity 1 to %d"},
    {3042, "This item cannot be asked for or sold to a request"},
    {3053, "How many to sell (1 to %d)?"},
    {3054, "Your request"},
    {3055, "No requests"},
    {3057, "Choose an item first"},
    {3058, "That is not the wanted item"},
    {3059, "Loading..."},
    {3060, "Today"},
    {3061, "Wants %d at %s %s each"},
    {3062, "Your stack: %d"},
    {3063, "Total %s %s"},
    {3064, "You get %s (fee %d%% + city tax %d%%)"},
    {3065, "%d more match: type more of the name"},
    {3066, "Least refine"},
    {3067, "Most you pay"},
    {3068, "Nothing is held: you pay when you agree to an offer"},
    {3069, "Post: %s, refine +%d or more, up to %s %s? You pay only when you agree to an offer."},
    {3070, "Cancel this gear request? Every offer goes back to its seller."},
    {3071, "Gear request posted"},
    {3072, "Offer made - the item is held until the buyer decides"},
    {3073, "Agreed - the item is in your collection box"},
    {3074, "Offer refused - the item went back to the seller"},
    {3075, "Offer withdrawn - the item is in your collection box"},
    {3076, "The refine of that item is too low for this request"},
    {3077, "The price is above what the buyer pays at most"},
    {3078, "This request has enough offers already"},
    {3079, "This item cannot be offered (not tradable, or a pet with no data)"},
    {3080, "Refuse"},
    {3081, "Withdraw"},
    {3082, "No offers yet"},
    {3083, "Agree: %s from %s for %s %s? You pay now."},
    {3084, "Refuse this offer? The item goes back to the seller."},
    {3085, "Offer"},
    {3086, "Agree"},
    {3087, "Cancel request"},
    {3088, "Gear request"},
    {3089, "Type: gear"},
    {3090, "Type: items"},
    {3091, "Gear +%d"},
    {3092, "Gear +%d: %d"},
    {3093, "Offers"},
    {3094, "Offer to %s"},
    {3095, "Refine +%d or more, up to %s %s"},
    {3096, "Your item: refine +%d"},
    {3097, "Your price"},
    {3098, "The item is held until the buyer decides (3 days at most)"},
    {3099, "Offers: %s"},
    {3100, "Make this offer: %s for %s %s? It is held until the buyer decides."},
    {3101, "Take the offer back? The item comes back through your box."},
    {3103, "Price 1 to %s"},
    {3104, "Refine 0 to %d"},
};

// T needs an m_header with m_wSize and m_wType, has to be plain data that can be copied byte by
// byte, and has to be small enough for its size to fit 16 bits. The header is set before the copy,
// since the returned bytes no longer follow the struct. The length is always sizeof(T), however
// few rows are in use.
template <typename T> Bytes ToBytes(T& rRecord, uint16_t wType) {
    rRecord.m_header.m_wSize = uint16_t(sizeof(T));
    rRecord.m_header.m_wType = wType;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&rRecord);
    return Bytes(p, p + sizeof(T));
}

// Sixteen letters, no terminator: the widest name the field holds.
void FillName(char (&aName)[kAuctionNameBytes], char cFirst) {
    // Row 1 of the auction list starts at 'B' and gets "BCDEFGHIJKLMNOPQ". As the field has no
    // zero byte, a reader has to stop at the field's length.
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
    // For the collection box the entry count follows the rows of the message; the other kinds
    // report a fixed single entry.
    msg.m_nBoxEntries = nKind == kAuctionCollectionBox ? nRows : 1;
    msg.m_nFeePercent = 5;
    msg.m_nTaxPercent = 3;
    msg.m_anDurationHours[0] = 12;
    msg.m_anDurationHours[1] = 24;
    msg.m_anDurationHours[2] = 48;
    msg.m_nMostListings = 10;
    // Sets the two lowest bits, marks category 6 as closed and the request board as open, so one
    // message holds both open and closed states.
    msg.m_dwFlags = 0x3u | AuctionCategoryClosedBit(6) | kAuctionListRequestsOpen;
    msg.m_bCanPost = 1;
    msg.m_nLowestStartPrice = 100;
    msg.m_anBalance[0] = 1234567;
    msg.m_anBalance[1] = 5000;
    msg.m_anBalance[2] = 0;
    // The second bound protects the fixed row array when nRows is larger than a page; m_nRows
    // still holds the caller's number.
    for (int32_t i = 0; i < nRows && i < kAuctionRowsPerPage; ++i) {
        AuctionListing& r = msg.m_aRows[i];
        r.m_nListingId = 1001 + i;
        r.m_nCurrency = i % kAuctionCurrencyCount;
        r.m_Item.m_nItemCode = int16_t(1 + i);
        r.m_nPrice = 1000 * (i + 1);
        // Even rows have a buy-now price and odd rows have 0, which stands for none. Row 0 is
        // priced 1000 with buy-now 5000 and lowest bid 1050; row 1 is 2000, 0 and 2050.
        r.m_nBuyNowPrice = i % 2 == 0 ? 5000 * (i + 1) : 0;
        r.m_nLowestBid = r.m_nPrice + 50;
        r.m_nBids = i;
        // One second past the full hour in row 0, so hours, minutes and seconds are 1, 0 and 1;
        // row 1 gets 7202.
        r.m_nSecondsLeft = 3601 * (i + 1);
        if (i == 1) {
            // The second effect slot is filled while the first stays zero, so a reader that stops
            // at the first empty slot would miss it.
            r.m_Item.m_aEffects[1] = {61, 5};
        }
        // Row 0 is the own listing, row 2 carries the value 3 from bit 8 up and row 3 has bit 28
        // set. A message needs at least four rows to show each of these cases.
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
    // Item codes count up from 11, so three items are 11, 12 and 13. Slots past nCount stay zero.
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
    // Balance 1 is the one that is filled, matching the currency 1 of the rows below; the other
    // balances stay 0.
    msg.m_anBalance[1] = 5000;
    for (int32_t i = 0; i < nRows && i < kAuctionRowsPerPage; ++i) {
        AuctionBuyRequest& r = msg.m_aRows[i];
        r.m_nRequestId = 2001 + i;
        r.m_nItemCode = 1 + i;
        r.m_nCurrency = 1;
        // Row 0 is the gear request and has its own pair of quantities; later rows are ordinary
        // requests with 15 of 20 left. With nRows of 2 or more, both kinds appear.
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
    // Currency 1 alone gets figures; the statistics of the other currencies stay zero.
    AuctionPriceStats& cash = msg.m_aStats[1];
    for (int32_t i = 0; i < 7; ++i) {
        // Days 0, 3 and 6 are 0, leaving gaps at both ends and in the middle. The others are 110,
        // 120, 140 and 150.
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
    // The gear flag shares the field with uBits, so uBits has to leave that bit clear for bGear =
    // false to take effect.
    msg.m_dwCount = (bGear ? kAuctionAskableGearBit : 0u) | uBits;
    // byFill repeats in each byte of the bit field: 0xFF sets every bit, 0x01 the lowest bit of
    // each byte.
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
        // Offers get cheaper by 1000 each: 80000, 79000 and so on, under the limit of 90000 set
        // above. The balance of 5000 does not cover the first offer.
        r.m_nPrice = 80000 - 1000 * i;
        r.m_Item.m_nItemCode = 4;
        // The value starts at 7, the same number as m_nLeastRefine, and rises by one with each
        // offer.
        r.m_Item.m_aEffects[0] = {1, uint8_t(7 + i)};
        FillName(r.m_szSellerName, char('K' + i));
    }
    return ToBytes(msg, MSG_AuctionReply3976);
}

Bytes BuildAuctionOpenMessage() {
    // Apart from the header that ToBytes fills in, this message is all zeros.
    MsgAuctionOpen msg{};
    return ToBytes(msg, MSG_AuctionOpen);
}

// Every number lies above the binary table's 2000 entries.
bool WriteAuctionMessageFiles(const std::filesystem::path& folder) {
    // PatchStrdef in the affect icon writer skips numbers outside the binary table, so these texts
    // go to the text file instead.
    return AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace sampledata
