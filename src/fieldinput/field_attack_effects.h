// The visual effects of the attack messages chosen by skill number: the caster's side and the ground of
// area skills. The handler passes its working copy of the message (after its skill rewrites).
#pragma once
#include <cstdint>

#include "fieldinput/field_hud_values.h"

class KXFieldScene;
class KXHuman;

// The caster's side: after the attacker's motion, turn and cast record are set; needs the attacker.
// True when the handler must stop here and return 1 (a boss push-back whose route came out empty).
bool PlayCasterSkillEffects(KXFieldScene* pScene, const uint8_t* pMessage, KXHuman* pAttacker, KXHuman* pFirstTarget);
// Area skills (targeting kinds 3 to 6), after the area damage numbers; the attacker may be null.
// bSkill104: the handler rewrote skill 104 to 39. True when the handler must stop here and return 1 (the
// screen flash's exclusions, the cannon shot).
bool PlayGroundSkillEffects(KXFieldScene* pScene, const uint8_t* pMessage, KXHuman* pAttacker, KXHuman* pFirstTarget,
                            bool bSkill104 = false);

// The boss's last ground-shake time (the character's m_nAttackStamp).
uint32_t& AttackStampOf(KXHuman& rHuman);
