// CItemMix and CMission: the request headers of the two embedded windows.
#include "fieldtools/item_mix.h"

namespace {

void WriteRequestHeader(MsgHeader& rHeader, uint16_t wPlayerId) {
    rHeader.m_wType = kItemMixRequestType;
    rHeader.m_wId = wPlayerId;
}

} // namespace

CItemMix::CItemMix() = default;
CItemMix::~CItemMix() = default;

void CItemMix::Reset(uint16_t wPlayerId) {
    WriteRequestHeader(m_Request, wPlayerId);
}

CMission::CMission() = default;
CMission::~CMission() = default;

void CMission::Reset(uint16_t wPlayerId) {
    WriteRequestHeader(m_Request, wPlayerId);
}
