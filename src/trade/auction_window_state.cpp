// The auction window's one state and its reset.
#include "trade/auction_window_state.h"

AuctionWindowState g_AuctionWindowState;

void ResetAuctionWindowState() {
    g_AuctionWindowState = AuctionWindowState{};
}
