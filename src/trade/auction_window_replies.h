// What each auction reply does to the window: the receivers hand over the reply as its record once its
// size was found exact.
#pragma once
#include "trade/auction_messages.h"

class KXFieldScene;

void OnAuctionListReply(KXFieldScene& rScene, const MsgAuctionList& rPage);
void OnAuctionActionReply(KXFieldScene& rScene, const MsgAuctionReply3970& rReply);
void OnAuctionItemsReply(KXFieldScene& rScene, const MsgAuctionReply3971& rReply);
void OnAuctionBoardReply(KXFieldScene& rScene, const MsgAuctionReply3973& rPage);
void OnAuctionPriceHistoryReply(KXFieldScene& rScene, const MsgAuctionReply3974& rPage);
void OnAuctionOffersReply(KXFieldScene& rScene, const MsgAuctionReply3976& rPage);
