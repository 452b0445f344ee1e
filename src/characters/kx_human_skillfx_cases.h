// The effects of one fired skill record, one case per skill number, and the arrow volley and shots.
#pragma once
#include <cstdint>

#include "models/vector3.h"

class KXHuman;
class KXEffectBillBoard;

// Makes the effects of the skill number (a number without a case makes nothing). pTarget is the record's
// target, looked up when the record fires.
void RunSkillCase(KXHuman& rHuman, int32_t nSkill, KXHuman* pTarget, uint32_t uNow);
// Skill 79: three to six arrows in a fan, by the caster's growth value.
void RunSkillVolley(KXHuman& rHuman, KXHuman* pTarget, uint32_t uNow);
// Skills 151..153, 104 and 105: one shot; advances the record's time and shot counter.
void RunSkillShot(KXHuman& rHuman, int32_t nSkill, KXHuman* pTarget, uint32_t uNow);

// A billboard of the effect group: colour, additive blending and an alpha mode, at a place.
KXEffectBillBoard* MakeSkillBillBoard(int32_t nTexture, int32_t nLifeTime, float fSizeX, float fSizeY, float fSizeZ,
                                      float fGrowth, int32_t nFrames, int32_t nFrameTime, uint32_t dwColour,
                                      const Vector3& vAt, int32_t nAlphaMode);
// Shakes the camera when it follows the character.
void ShakeCameraIfFollowing(const KXHuman& rHuman, int32_t nStrength);
