// The physical hit looks of the skill-effect items on a struck target.
#pragma once
#include <cstdint>

class KXHuman;

// Slash look 0..3, element look 0..7, the attack motion as a signed byte, the strong flag.
void SpawnPhysicalHitFx(KXHuman* pAttacker, KXHuman* pTarget, int32_t nSlashLook, int32_t nElementLook, int8_t cMotion,
                        int32_t bStrong);
