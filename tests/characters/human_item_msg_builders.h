// Builders of the item, trade, look and presence messages a character takes, shared by their tests and the
// fuzz target's seeds.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "rules/item_slot.h"
#include "test_human_dispatch_builders.h"

namespace humanitem {

using humanmsg::Message;

inline ItemSlot Item(int16_t nCode, uint8_t byEffect = 0, uint8_t byValue = 0) {
    ItemSlot s{};
    s.m_nItemCode = nCode;
    s.m_aEffects[0].m_byCode = byEffect;
    s.m_aEffects[0].m_byValue = byValue;
    return s;
}

inline void PutItem(std::vector<uint8_t>& v, size_t uOffset, const ItemSlot& rItem) {
    std::memcpy(v.data() + uOffset, &rItem, sizeof(rItem));
}

// 386: place, slot, item.
inline std::vector<uint8_t> ItemSlotMsg(uint16_t wId, int16_t nPlace, int16_t nSlot, const ItemSlot& rItem) {
    std::vector<uint8_t> v = Message(386, wId, 24);
    SetMsgU16(v.data(), 12, uint16_t(nPlace));
    SetMsgU16(v.data(), 14, uint16_t(nSlot));
    PutItem(v, 16, rItem);
    return v;
}

// 389: the 124 bag slots (missing ones empty) and the gold; uSize may be shorter than the body.
inline std::vector<uint8_t> FullInventoryMsg(uint16_t wId, const std::vector<ItemSlot>& vBag, int32_t nGold,
                                             size_t uSize = 1008) {
    std::vector<uint8_t> v = Message(389, wId, 1008);
    for (size_t i = 0; i < vBag.size() && i < 124; ++i) {
        PutItem(v, 12 + 8 * i, vBag[i]);
    }
    SetMsgU32(v.data(), 1004, uint32_t(nGold));
    SetMsgU16(v.data(), 0, uint16_t(uSize));
    return v;
}

// 899: the offered items, gold, confirmed flag and the partner's id.
inline std::vector<uint8_t> TradeMsg(uint16_t wId, const std::vector<ItemSlot>& vItems, int32_t nGold,
                                     uint8_t byConfirmed, uint16_t wPartner) {
    std::vector<uint8_t> v = Message(899, wId, 156);
    for (size_t i = 0; i < vItems.size() && i < 15; ++i) {
        PutItem(v, 12 + 8 * i, vItems[i]);
    }
    SetMsgU32(v.data(), 148, uint32_t(nGold));
    v[152] = byConfirmed;
    SetMsgU16(v.data(), 154, wPartner);
    return v;
}

// 875: the 20 item words, the 16 texture bytes and, from 76 bytes on, the four high-bit bytes.
inline std::vector<uint8_t> AppearanceMsg(uint16_t wId, const uint16_t (&awItems)[20], size_t uSize = 76,
                                          const uint8_t (&abyHigh)[4] = {0, 0, 0, 0}, int8_t cMountNumber = 0) {
    std::vector<uint8_t> v = Message(875, wId, 76);
    for (int k = 0; k < 20; ++k) {
        SetMsgU16(v.data(), 12 + 2 * size_t(k), awItems[k]);
    }
    v[66] = uint8_t(cMountNumber);
    std::memcpy(v.data() + 72, abyHigh, 4);
    SetMsgU16(v.data(), 0, uint16_t(uSize));
    v.resize(uSize < 12 ? 12 : uSize);
    return v;
}

inline std::vector<uint8_t> RemoveMsg(uint16_t wId, int32_t nReason) {
    std::vector<uint8_t> v = Message(357, wId, 16);
    SetMsgU32(v.data(), 12, uint32_t(nReason));
    return v;
}

inline std::vector<uint8_t> EmoteMsg(uint16_t wId, int16_t nMotion, int16_t nKind) {
    std::vector<uint8_t> v = Message(874, wId, 20);
    SetMsgU16(v.data(), 12, uint16_t(nMotion));
    SetMsgU16(v.data(), 14, uint16_t(nKind));
    return v;
}

inline std::vector<uint8_t> SpecialEffectMsg(uint16_t wId, int32_t nValue) {
    std::vector<uint8_t> v = Message(941, wId, 16);
    SetMsgU32(v.data(), 12, uint32_t(nValue));
    return v;
}

inline std::vector<uint8_t> ChallengeMsg(uint16_t wId, int32_t nChallenger, int32_t nMode) {
    std::vector<uint8_t> v = Message(927, wId, 20);
    SetMsgU32(v.data(), 12, uint32_t(nChallenger));
    SetMsgU32(v.data(), 16, uint32_t(nMode));
    return v;
}

} // namespace humanitem
