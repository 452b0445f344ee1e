// Least bodies until the skill effects are built: nothing is created.
#include "fieldinput/field_attack_effects.h"

void PlayCasterSkillEffects(KXFieldScene*, const uint8_t*, KXHuman*, KXHuman*) {}

void PlayGroundSkillEffects(KXFieldScene*, const uint8_t*, KXHuman*, KXHuman*) {}
