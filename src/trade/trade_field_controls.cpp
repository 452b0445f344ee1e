// The trade windows' control ids: the auction house's and the point shop's id-range tests.
#include "field/field_scene.h"
#include "trade/trade_services.h"

bool IsAuctionControl(int32_t n) {
    return (n >= 61780 && n <= 61849) || (n >= 62840 && n <= 62929);
}
bool KXFieldScene::IsPointShopControl(int32_t n) {
    return n >= 62430 && n <= 62519;
}
