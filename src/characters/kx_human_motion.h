// What the motion and placement code of the characters offers besides KXHuman's members: the field-cell
// test of the map rules and the speed the own character's move messages carry.
#pragma once
#include <cstdint>

// True when trunc(x / 128) is the cell's x and trunc(z / 128) its z.
bool IsInFieldCell(float fX, float fZ, int32_t nCellX, int32_t nCellZ);

// The own character's move speed as an integer (set by KXHuman::UpdateMoveSpeed).
extern int32_t g_nOwnMoveSpeed;
