// The auction house's replies fed through the field's dispatcher: byte 0 picks the reply type (3969..3976,
// 3995), bits 0-1 of byte 1 whether the size field is the type's exact size, one less, one more or the
// input's own (kept within the bytes given), its bit 2 the board page shown, bit 3 a price history open
// on the reply's item, bit 4 the offers window shown, bits 5-7 the quantity sold to the kept board's first
// request; the rest is the body. The windows are open, so the replies are drawn, and the frames after them
// run with the sell and offer windows drawn from the kept board. The dispatcher answers 1, never writes into the
// message, a refused size leaves the window's state as it was, the switches read from the kept pages stay within their
// ranges and the history's bars within 2 to 100 units.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "sampledata/sample_auction_messages.h"
#include "trade/auction_amounts.h"
#include "trade/auction_price_history.h"
#include "trade/auction_request.h"
#include "trade/auction_window.h"
#include "trade/auction_window_state.h"
#include "ui/s_panel.h"

namespace {

constexpr qelfuzz::SizedMessageType kTypes[] = {{3969, 680}, {3970, 56},   {3971, 100}, {3973, 552},
                                                {3974, 456}, {3975, 1268}, {3976, 320}, {3995, 16}};
constexpr size_t kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzField {
    FuzzField() {
        ResetState();
        pScene->m_pMyHuman = &own;
        pScene->BuildAuctionWindow();
        pScene->OpenAuctionWindowNormal();
    }
    ~FuzzField() {
        pScene->m_pMyHuman = nullptr;
        ResetState();
    }
    static void ResetState() {
        g_AuctionWindowControls.Reset();
        ResetAuctionWindowState();
    }
    qelfuzz::QuietManager manager;
    KXHuman own;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
};

std::vector<uint8_t> StateBytes() {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&g_AuctionWindowState);
    return std::vector<uint8_t>(p, p + sizeof(g_AuctionWindowState));
}

void CheckSwitches() {
    const AuctionWindowState& st = g_AuctionWindowState;
    const uint32_t uBoard = GetBoardCurrencyMask();
    const uint32_t uList = GetListCurrencyMask();
    if (uBoard == 0 || uBoard > 7 || uList == 0 || uList > 7 || GetDefaultBoardCurrency() < 0 ||
        GetDefaultBoardCurrency() > 2 || GetDefaultListCurrency() < 0 || GetDefaultListCurrency() > 2) {
        __builtin_trap();
    }
    if (IsAskableItem(0) || IsAskableItem(10016) || IsAskableGearItem(0) || IsAskableGearItem(10016)) {
        __builtin_trap();
    }
    if (st.m_nHistoryCurrency < 0 || st.m_nHistoryCurrency > 2) {
        __builtin_trap();
    }
    for (const SPanel* pBar : g_AuctionPriceHistoryControls.apBars) {
        if (pBar != nullptr && (pBar->m_fHeight < ScaleAuctionY(2) || pBar->m_fHeight > ScaleAuctionY(100))) {
            __builtin_trap();
        }
    }
    if (st.m_bLastBoardValid != 0) {
        if (st.m_LastBoard.m_nRows < 0 || st.m_LastBoard.m_nRows > kAuctionRowsPerPage) {
            __builtin_trap();
        }
        for (const AuctionBuyRequest& r : st.m_LastBoard.m_aRows) {
            if (std::strlen(ReadAuctionName(r.m_szBuyerName).m_sz) > size_t(kAuctionNameBytes)) {
                __builtin_trap();
            }
        }
    }
}

void Deliver(FuzzField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.pScene;
    if (uSize < 2) {
        return;
    }
    const qelfuzz::SizedMessageType& type = kTypes[pData[0] % kTypeCount];
    const uint8_t bySizeMode = pData[1] % 4;
    AuctionWindowState& st = g_AuctionWindowState;
    st.m_nListKind = (pData[1] & 0x04) != 0 ? 30 : 1;
    std::vector<uint8_t> v = qelfuzz::BuildSizedMessage(type, bySizeMode, pData + 2, uSize - 2);
    if ((pData[1] & 0x08) != 0 && type.wType == 3974) {
        // The item the history asks for, from a reply long enough to name one.
        int32_t nItem = 0;
        if (v.size() >= 12 + sizeof(nItem)) {
            std::memcpy(&nItem, v.data() + 12, sizeof(nItem));
        }
        OpenAuctionPriceHistory(rScene, nItem);
    }
    if (AuctionWindow* pOffers = g_AuctionWindowControls.offers.Get()) {
        pOffers->SetVisible((pData[1] & 0x10) != 0 ? 1 : 0);
    }
    const std::vector<uint8_t> vState = StateBytes();
    qelfuzz::DispatchUnchanged(rScene, v);
    if (GetMsgSize(v.data()) != type.uSize && StateBytes() != vState) {
        __builtin_trap();
    }
    CheckSwitches();
    // The frames after the reply, and the sell and offer windows drawn from the kept board: its fee and tax
    // percents and the request's unit price are the server's, at any value.
    if (st.m_bLastBoardValid != 0) {
        st.m_SellRequest = st.m_LastBoard.m_aRows[0];
        st.m_OfferRequest = st.m_LastBoard.m_aRows[0];
        st.m_nSellQuantity = 1 + int64_t(pData[1] >> 5) * 300;
        st.m_nOfferPrice = st.m_LastBoard.m_aRows[0].m_nUnitPrice;
        ShowAuctionSellToRequest(rScene);
        ShowAuctionOfferWindow(rScene);
    }
    for (uint32_t uNow : {0x7FFFFF00u, 0x80000000u, 0x80001000u}) {
        rScene.UpdateAuctionWindow(uNow);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzField fuzz;
    for (std::span<const uint8_t> part : qelfuzz::SplitParts(pData, uSize)) {
        Deliver(fuzz, part.data(), part.size());
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    const sampledata::Bytes vList = sampledata::BuildAuctionListMessage(1, 0, 3, 8);
    const sampledata::Bytes vBoard = sampledata::BuildAuctionBoardMessage(30, 1, 8, 0x7u | (1u << 8));
    const sampledata::Bytes vTable = sampledata::BuildAuctionAskableMessage(true, 16, 0xFF);
    qelfuzz::AddSizedSeeds(sink, "list", 0, vList);
    qelfuzz::AddSizedSeeds(sink, "board", 3, vBoard);
    qelfuzz::AddSizedSeeds(sink, "gear_table", 5, vTable);
    qelfuzz::AddSizedSeed(sink, "box_page", 0, 0, sampledata::BuildAuctionListMessage(3, 2, 3, 5));
    qelfuzz::AddSizedSeed(sink, "result_error", 1, 0, sampledata::BuildAuctionResultMessage(8, 22));
    qelfuzz::AddSizedSeed(sink, "items", 2, 0, sampledata::BuildAuctionItemsMessage(1003, 10));
    qelfuzz::AddSizedSeed(sink, "items_over", 2, 0, sampledata::BuildAuctionItemsMessage(1003, 11));
    qelfuzz::AddSizedSeed(sink, "board_rows_over", 3, 0, sampledata::BuildAuctionBoardMessage(31, 0, 9, 0));
    qelfuzz::AddSizedSeed(sink, "history", 4, 0, sampledata::BuildAuctionPriceHistoryMessage(1500));
    qelfuzz::AddSizedSeed(sink, "item_table_full", 5, 0,
                          sampledata::BuildAuctionAskableMessage(false, 0x3FFFFFFFu, 0xA5));
    qelfuzz::AddSizedSeed(sink, "item_table_negative", 5, 0,
                          sampledata::BuildAuctionAskableMessage(false, 0x80000000u, 0xFF));
    qelfuzz::AddSizedSeed(sink, "offers", 6, 0, sampledata::BuildAuctionOffersMessage(2001, 5));
    qelfuzz::AddSizedSeed(sink, "offers_over", 6, 0, sampledata::BuildAuctionOffersMessage(2001, 6));
    qelfuzz::AddSizedSeed(sink, "open", 7, 0, sampledata::BuildAuctionOpenMessage());
    // Drawn on the board, into an open price history and into a shown offers window.
    qelfuzz::AddSizedSeed(sink, "board_shown", 3, 0x04, vBoard);
    qelfuzz::AddSizedSeed(sink, "board_empty_shown", 3, 0x04, sampledata::BuildAuctionBoardMessage(30, 0, 0, 0));
    qelfuzz::AddSizedSeed(sink, "history_shown", 4, 0x08, sampledata::BuildAuctionPriceHistoryMessage(1500));
    qelfuzz::AddSizedSeed(sink, "offers_shown", 6, 0x10, sampledata::BuildAuctionOffersMessage(2001, 5));
    qelfuzz::AddSizedSeed(sink, "offers_gone_shown", 6, 0x10, sampledata::BuildAuctionOffersMessage(0, 0));
    qelfuzz::AddSizedSeed(sink, "board_result_closed", 1, 0x04, sampledata::BuildAuctionResultMessage(30, 1));
    qelfuzz::AddSizedSeed(sink, "offer_result_full", 1, 0x04, sampledata::BuildAuctionResultMessage(38, 11));
    qelfuzz::AddSizedSeed(sink, "post_result_quantity", 1, 0x04, sampledata::BuildAuctionResultMessage(32, 22));
    qelfuzz::AddSizedSeed(sink, "offer_made", 1, 0x04, sampledata::BuildAuctionResultMessage(38, 0));
    qelfuzz::AddSizedSeed(sink, "own_size", 0, 3, sampledata::Bytes(40, 0x41));
    // A board whose percents are negative and whose first request asks the largest unit price.
    sampledata::Bytes vHostile = vBoard;
    MsgAuctionReply3973 page;
    std::memcpy(&page, vHostile.data(), sizeof(page));
    page.m_nFeePercent = INT32_MIN;
    page.m_nTaxPercent = -50;
    page.m_aRows[0].m_nUnitPrice = INT64_MAX;
    std::memcpy(vHostile.data(), &page, sizeof(page));
    qelfuzz::AddSizedSeed(sink, "board_negative_fees", 3, 0xE4, vHostile);
}
