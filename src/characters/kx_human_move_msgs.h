// The movement messages' limits: the route text, the resync distance, the far tile rows and the teleport
// jump's cost and after-image. What they change outside the character lives on the field scene.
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
