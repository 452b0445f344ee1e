// What the movement messages read and write outside the character: the own character's move targets and
// far-row flag, its cell attribute and special state, and the scene operations a jump calls. They stand
// here until the field scene and the scene base carry them; the hooks are null until something installs
// them (tests record through them).
#pragma once
#include <cstdint>

#include "characters/kx_human.h"

// The route text of a move message is read at most this far; index kMoveRouteTextMax is always NUL.
constexpr int kMoveRouteTextMax = 23;
// A walk whose start lies farther than this from where the character is shown starts at the message's start.
constexpr int kMoveResyncCells = 33;
// Tile row from which the camera is held closer.
constexpr int kFarTileRow = 25;
constexpr float kFarRowsCameraDistance = 20.0f;
// The teleport skill whose base mana a 872 jump costs, and how long its after-image stays.
constexpr int kTeleportSkill = 73;
constexpr uint32_t kTeleportAfterImageMs = 3000;

struct OwnMoveLinks {
    HumanCell m_LastMoveStart{};
    HumanCell m_LastMoveTarget{};
    HumanCell m_MoveTargetCell{};
    int32_t m_bFarRows = 0;
    uint8_t m_cOwnCellAttribute = 0;
    int32_t m_bOwnSpecialState = 0;
    void (*m_pfnLoadPlayerTile)() = nullptr;
    void (*m_pfnShowZoneLabel)(int32_t nLabel) = nullptr;
    void (*m_pfnEndOwnSpecialState)() = nullptr;
};
extern OwnMoveLinks g_OwnMoveLinks;
