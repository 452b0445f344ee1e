// Ground items, gates, cannons, removals, area explosions, party highlights and the request for an object a
// move names: the codes and the one request the field scene sends for them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

// The least size each handler reads.
constexpr size_t kCreateGroundObjectMinSize = 30;
constexpr size_t kObjectEffect884MinSize = 19;
constexpr size_t kRemoveObjectMinSize = 16;
constexpr size_t kAreaEffectMinSize = 22;
constexpr size_t kHighlightObjectsMinSize = 86;
constexpr size_t kObjectMoveMinSize = 12;

// The item ability that makes a ground object a gate (its value is the footprint kind), and the mesh
// number of the cannon.
constexpr int kGateFootprintAbility = 34;
constexpr int32_t kCannonMeshNumber = 1607;
// An area effect wider or taller than this many cells is refused.
constexpr int32_t kAreaEffectMaxCells = 64;
constexpr int kHighlightIdCount = 36;

constexpr uint16_t MSG_RequestObject = 873;

#pragma pack(push, 1)
// Asks the server for an object that a move named and the client does not have (header id: own id).
struct MsgRequestObject {
    MsgHeader m_header;
    uint16_t m_wObjectId;
    uint16_t m_wPad;
};
#pragma pack(pop)
static_assert(sizeof(MsgRequestObject) == 16);

// The drop sound of an item code (gold by its ability 38 = 2).
int32_t GroundDropSound(int32_t nItemCode);
