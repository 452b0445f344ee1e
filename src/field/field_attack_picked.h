// Attacking the picked character with a left click: the refusal rules, the plain attack message (925 or,
// with a second target, 926), the move report 715 sent first while walking, and the walk into reach.
#pragma once
#include <cstdint>

constexpr uint16_t MSG_FieldRequest715 = 715;
constexpr uint16_t kFieldRequest715Size = 36;
constexpr uint32_t kPickedAttackPaceMs = 1000;
// The walk into reach gives up after this many steps.
constexpr int kApproachMaxSteps = 500;

// 0..2: each click that passes the rules advances it; the attack motion is 4 + it.
extern int32_t g_nAttackCycle;
// The own cell lies on one of the four battle tiles (x / 128 of 8 or 9, z / 128 of 15 or 16).
bool IsOnBattleCells(int32_t nCellX, int32_t nCellZ);
// The sub value of a left-hand weapon of ability 103 by its mesh number (-1: none of the listed meshes).
int32_t ThrowerSubValue(int32_t nMesh);
