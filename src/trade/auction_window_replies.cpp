// Least forms of the board's, price history's and offers' reply steps until those windows are built: only
// the board page is kept, so that the board's currency switch follows the server.
#include "trade/auction_window_replies.h"

#include "trade/auction_window_state.h"

void OnAuctionBoardReply(KXFieldScene&, const MsgAuctionReply3973& rPage) {
    if (rPage.m_nRows < 0 || rPage.m_nRows > kAuctionRowsPerPage) {
        return;
    }
    g_AuctionWindowState.m_LastBoard = rPage;
    g_AuctionWindowState.m_bLastBoardValid = 1;
    g_AuctionWindowState.m_bRequestsOpen = 1;
}

void OnAuctionPriceHistoryReply(KXFieldScene&, const MsgAuctionReply3974&) {}

void OnAuctionOffersReply(KXFieldScene&, const MsgAuctionReply3976&) {}
