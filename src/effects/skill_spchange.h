// The transformation ghosts: KXSkillSpChange (kind 0 leaves three after-images of the character that
// appear one after another and fade, over a shade turning from blue to red, and a particle burst; kind 1
// lays a dim shade and sends out turning sparks every frame) and KXSkillSpChangeWing (sets up one
// unfaded ghost that follows the character, then does nothing). The character routines that make them.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "effects/effect.h"
#include "effects/effect_particle.h"
#include "effects/effect_refs.h"
#include "effects/skill_effect.h"

class KXObject;
class KXShade;

// A particle burst a transformation holds on to (only to make its kind-0 burst once).
using SpChangeParticle = Tracked<KXEffectParticle>;

class KXSkillSpChange : public KXSkillEffect {
public:
    KXSkillSpChange(float fX, float fY, float fZ, int32_t nKind, KXObject* pOwner);
    // Ends the shade.
    ~KXSkillSpChange() override;

    int FrameUpdate(uint32_t uTime) override;

    KXShade* GetShade() const { return m_pShade.Get(); }                // test seam
    SpChangeParticle* GetParticle() const { return m_pParticle.Get(); } // test seam

    float m_fYaw = 0.0f;
    // Lives in the effect group until this effect ends; the reference clears when it goes first.
    NodeRef<KXShade> m_pShade;
    NodeRef<SpChangeParticle> m_pParticle;
};

class KXSkillSpChangeWing : public KXEffect {
public:
    KXSkillSpChangeWing(float fX, float fY, float fZ, int32_t nKind, KXObject* pOwner);
    ~KXSkillSpChangeWing() override;

    uint32_t m_dwStartTime = 0;
    uint32_t m_dwDuration = 0;
    float m_fYaw = 0.0f;
    int32_t m_nKind = 0;
    KXShade* m_pShade = nullptr;             // always null
    KXEffectParticle* m_pParticle = nullptr; // always null
};

// The character's drawing routine's part: more than 980 ms (unsigned difference) after *pdwLastWing a wing
// ghost of the character is left in the effect group; the time is noted whenever one is due. True when
// one was due.
bool LeaveWingGhostWhenDue(KXObject* pCharacter, uint32_t* pdwLastWing);
// The character routine's three kind-1 changes at heights 0, 0.7 and 1.4 above the character, living
// 700, 1000 and 1300 ms; stops at the first that cannot be made. The number added.
int SpawnSpChangeRings(KXObject* pCharacter);
