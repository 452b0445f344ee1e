// The area attacks of bosses (skills 110, 111, 113 to 116) and the push-back of the own character.
#pragma once
#include <cstdint>

class KXFieldScene;
class KXHuman;

// The push-back arena (cells) and its pivot band, where a push has no direction.
constexpr int kPushArenaMinX = 2341;
constexpr int kPushArenaMaxX = 2391;
constexpr int kPushArenaMinZ = 3907;
constexpr int kPushArenaMaxZ = 3952;
constexpr int kPushPivotMinX = 2363;
constexpr int kPushPivotMaxX = 2369;
constexpr int kPushPivotMinZ = 3928;
constexpr int kPushPivotMaxZ = 3934;
constexpr int kPushMoveBytes = 52;

// True when the handler must stop and return 1 (skill 110's push-back found an empty route).
bool PlayBossAreaAttack(KXFieldScene* pScene, const uint8_t* pMessage, KXHuman* pAttacker);

// The push-back's target cell from the own cell, before the route: a step away from the pivot band on each
// axis, kept inside the arena.
void PushBackTarget(int nCellX, int nCellZ, int nStep, int* pnTargetX, int* pnTargetZ);

// Skill 110's push-back of the own character away from the boss at (fBossX, fBossZ); bOwnHit: a record of
// the message hit the own character. True when the route came out empty (the handler stops).
bool PushOwnCharacterBack(KXFieldScene* pScene, float fBossX, float fBossZ, bool bOwnHit);
