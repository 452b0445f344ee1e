// The buy-request board: the fourth page of the main window, its Requests / Prices / My requests buttons,
// its rows with Cancel, Sell, Offer and Offers, the board page from the server and the board results.
#pragma once
#include <cstdint>

#include "trade/auction_messages.h"

class KXFieldScene;

constexpr uint32_t kAuctionBoardDelayMs = 300;
constexpr uint32_t kAuctionOffersDelayMs = 900;
// Confirm-box request codes of the board and its windows.
enum AuctionRequestConfirmCode : int32_t {
    kAuctionConfirmPostItems = 62840,
    kAuctionConfirmCancelRequest = 62841,
    kAuctionConfirmSellToRequest = 62842,
    kAuctionConfirmPostGear = 62843,
    kAuctionConfirmOffer = 62844,
    kAuctionConfirmAgree = 62845,
    kAuctionConfirmRefuse = 62846,
    kAuctionConfirmWithdraw = 62847,
};

// The confirm box with a text and a request code.
void AskAuctionConfirm(KXFieldScene& rScene, const char* szText, int32_t nCode);
// The board part of the main window's drawing.
void ShowAuctionBoardPage(KXFieldScene& rScene);
// Controls above 62839: the board's three buttons, then the request windows'. uNow: the game clock.
int32_t OnAuctionBoardControl(KXFieldScene& rScene, int32_t nId, uint32_t uNow);
// "Post a request" (61818 on the board).
void OnAuctionBoardPost(KXFieldScene& rScene);
// Row buttons 61800-61807 on the board.
void OnAuctionBoardRowButton(KXFieldScene& rScene, int32_t nRow);
// A click on the list grid while the board is shown.
bool OnAuctionBoardGridClick(KXFieldScene& rScene, int32_t nRow);
// The 3970 results of kinds 30-42.
void OnAuctionBoardResult(KXFieldScene& rScene, const MsgAuctionReply3970& rReply);
