// The field scene's frame: the flag that asks for the player's model rebuild, the numbers a frame trace
// sees, the HUD placement by resolution type and the skill bar's byte mapping.
#pragma once
#include <cstdint>

// 1 asks the next frame for KXFieldScene::RebuildPlayerModel (set by the scene's start); cleared after it.
extern int32_t g_bRebuildPlayerModel;

// What a frame trace is told after each part of the frame: the step numbers 1..45, the window hooks as
// kFrameHookStepBase + their row (1..26; row 27 is step 7), the casino banner between rows 10 and 11.
constexpr int32_t kFrameHookStepBase = 100;
constexpr int32_t kFrameStepCasinoBanner = 150;
constexpr int32_t kFrameStepTimedCommands = 7;
constexpr int32_t kFrameStepCriticalError = 22;
constexpr int32_t kFrameStepPortals = 41;
constexpr int32_t kFrameLastStep = 45;

// The two HUD controls placed with the prize countdown.
constexpr int32_t kHudControlA = 177566;
constexpr int32_t kHudControlB = 22200;

// Design positions of one resolution type: the prize countdown and the two HUD controls.
struct HudPlacement {
    int32_t nType;
    float fPrizeX, fPrizeY;
    float fAX, fAY;
    float fBX, fBY;
};
// Null for a type outside 1..5.
const HudPlacement* FindHudPlacement(int32_t nType);

// The skill number a skill-bar byte stands for: values from 105 on are the skill + 95 (mod 256); -1 for
// a byte that maps past the skill table (an empty cell).
int32_t MapSkillBarByte(uint8_t bySlot);
// The grid item code of a skill's cell: 5000 + skill below 200, 5200 + skill from 200 on.
int32_t SkillBarItemCode(int32_t nSkill);
