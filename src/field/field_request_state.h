// What the own character's move and attack requests read of the field's state: the leave request time,
// the last move type sent, the free-attack and war-tile settings, the auto-attack mode and the exit
// countdown.
#pragma once
#include <cstdint>

// A cell of the ground plane (x and z as the messages carry them).
struct FieldCell {
    int32_t m_nX = 0;
    int32_t m_nZ = 0;
    bool operator==(const FieldCell&) const = default;
};

// Game clock of the leave-game request, 0 when none.
extern uint32_t g_dwLeaveRequestTime;
// The type of the last move message the own character sent.
extern int32_t g_nLastMoveType;
// The mouse handler's name for it (870 after a one-cell step, 876 after a move request).
inline int32_t& g_nLastOwnMoveType = g_nLastMoveType;
// Free attack between everyone (1).
extern int32_t g_bFreeAttack;
// The characters' name for the arena-tile flag the zone step keeps (field_zones.cpp): non-zero while the
// own character's ground tile is one of the four arena tiles, where teams rather than guilds decide.
extern int32_t g_bInArenaTiles;
inline int32_t& g_nWarTiles = g_bInArenaTiles;
// The field's automatic targeting mode; 0 switches it off.
extern int32_t g_nAutoAttackMode;

// True while the exit countdown runs.
bool IsExitCountdownActive();
