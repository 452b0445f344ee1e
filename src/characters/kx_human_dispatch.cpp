// KXHuman::OnPacketEvent: a character takes the messages whose header id is its server id, checks each
// against the size table and hands its handler a copy (the moves by their kind); OnCharEvent and the
// pass-on handler of the texts that go on to other nodes.
#include "characters/kx_human_dispatch.h"

#include <vector>

#include "characters/kx_human.h"
#include "core/message_check.h"
#include "rules/client_log.h"

namespace {

// A destination beyond this is logged (and still carried out).
constexpr int kMaxSaneCell = 5000;

} // namespace

const HumanMessageRow g_aHumanMessageRows[kHumanMessageTypes] = {
    {MSG_MoveStep, kMoveMessageSize, nullptr},
    {MSG_MoveClick, kMoveMessageSize, nullptr},
    {MSG_Move, kMoveMessageSize, nullptr},
    {MSG_ServerTextId, kMsgHeaderSize, &KXHuman::OnReceivePassOn},
    {MSG_ServerTextFormat, kMsgHeaderSize, &KXHuman::OnReceivePassOn},
    {MSG_PassOn970, kMsgHeaderSize, &KXHuman::OnReceivePassOn},
    {MSG_RemoveObject, 16, &KXHuman::OnReceiveRemove},
    {MSG_ObjectBarsUpdate, 28, &KXHuman::OnReceiveBars},
    {MSG_ItemSlotUpdate, 24, &KXHuman::OnReceiveItemSlot},
    {MSG_FullInventoryUpdate, 1008, &KXHuman::OnReceiveFullInventory},
    {MSG_ObjectValueGain, 18, &KXHuman::OnReceiveValueGain},
    {MSG_ObjectState403, 16, &KXHuman::OnReceiveHostileFlag},
    {MSG_ObjectValue463, 16, &KXHuman::OnReceiveAmount},
    {MSG_ChatSay, 144, &KXHuman::OnReceiveChat},
    {MSG_ChatCommand, 288, &KXHuman::OnReceiveChatCommand},
    {MSG_ObjectInfo822, 149, &KXHuman::OnReceiveStatus},
    {MSG_ObjectValue823, 44, &KXHuman::OnReceiveProgress},
    {MSG_ObjectEmote, 20, &KXHuman::OnReceiveEmote},
    {MSG_ObjectAppearance, 68, &KXHuman::OnReceiveAppearance},
    {MSG_TradeState, 156, &KXHuman::OnReceiveTradeOffer},
    {MSG_ObjectRequest900, 12, &KXHuman::OnReceiveTradeCancel},
    {MSG_ObjectFlag902, 12, &KXHuman::OnReceiveTradeConfirm},
    {MSG_TargetRequest, 20, &KXHuman::OnReceiveChallenge},
    {MSG_ObjectEffect941, 16, &KXHuman::OnReceiveSpecialEffect},
    {MSG_ObjectValue943, 16, &KXHuman::OnReceiveGold},
    {MSG_ObjectTime953, 268, &KXHuman::OnReceiveOwnAffects},
};

const HumanMessageRow* FindHumanMessageRow(uint16_t wType) {
    for (const HumanMessageRow& rRow : g_aHumanMessageRows) {
        if (rRow.m_wType == wType) {
            return &rRow;
        }
    }
    return nullptr;
}

int KXHuman::OnPacketEvent(int32_t, const uint8_t* pMessage) {
    if (IsRemoved() || pMessage == nullptr || GetMsgId(pMessage) != static_cast<uint16_t>(m_nValue) || m_nValue < 0 ||
        m_nValue > 0xFFFF) {
        return 0;
    }
    const uint16_t wType = GetMsgType(pMessage);
    const HumanMessageRow* pRow = FindHumanMessageRow(wType);
    if (pRow == nullptr) {
        return 0;
    }
    // The size field is what the socket matched against the received bytes: nothing past it is read.
    if (!CheckMessageSize(pMessage, pRow->m_uMinSize)) {
        return 1;
    }
    // Handlers work on their own copy, so none of them can change the bytes the walk offers the next node.
    const std::vector<uint8_t> vCopy(pMessage, pMessage + GetMsgSize(pMessage));
    const uint8_t* pCopy = vCopy.data();
    if (pRow->m_pfnHandler != nullptr) {
        return (this->*pRow->m_pfnHandler)(pCopy);
    }
    const int nX = GetMsgU16(pCopy, 48);
    const int nY = GetMsgU16(pCopy, 50);
    if (nX > kMaxSaneCell || nY > kMaxSaneCell) {
        WriteLogLine("\nError Position [X:%d Y:%d] MSG Type : 0x%X\n", nX, nY, static_cast<unsigned>(wType));
    }
    const int32_t nKind = static_cast<int32_t>(GetMsgU32(pCopy, 16));
    if (nKind == 0 || nKind == 2) {
        return OnReceiveMove(pCopy);
    }
    if (nKind == 7) {
        return OnReceiveSlide(pCopy);
    }
    if (nKind >= 1) {
        return OnReceiveJump(pCopy);
    }
    return 1;
}

int KXHuman::OnCharEvent(int32_t nChar, uint32_t uFlags) {
    if (IsRemoved()) {
        return 0;
    }
    return KXObject::OnCharEvent(nChar & 0xFF, uFlags);
}

int KXHuman::OnReceivePassOn(const uint8_t*) {
    return 0;
}
