// CItemMix and CMission: the item-mix and mission windows embedded in the field scene. Each keeps its
// request whose header the reset writes; the windows' recipes and pages join them later.
#pragma once
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t kItemMixRequestType = 960;

class CItemMix {
public:
    CItemMix();
    ~CItemMix();
    // Writes the request header (type 960, the player's id).
    void Reset(uint16_t wPlayerId);

    MsgHeader m_Request{};
};

class CMission {
public:
    CMission();
    ~CMission();
    void Reset(uint16_t wPlayerId);

    MsgHeader m_Request{};
};
