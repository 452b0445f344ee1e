// Resetting the trade and combine request buffers.
#include "core/item_request_buffers.h"

#include <cstring>

// Zeroes the whole request first, then fills its bag slot bytes with 0xFF, since slot byte 0 would
// not read as kNoBagSlot.
void ResetTradeState(TradeStateMsg& rMsg) {
    std::memset(&rMsg, 0, sizeof(rMsg));
    std::memset(rMsg.m_abyBagSlot, 0xFF, sizeof(rMsg.m_abyBagSlot));
}

void ResetItemCombine(ItemCombineMsg& rMsg) {
    std::memset(&rMsg, 0, sizeof(rMsg));
    std::memset(rMsg.m_abyBagSlot, 0xFF, sizeof(rMsg.m_abyBagSlot));
}
