// KXEffectSkinMesh: an animated copy of a skinned model shown as a passing effect (after-images and ghosts
// of a character, a familiar flying to its target or circling a point, a companion behind a character's
// back), with an optional rider model on a mount; the shared ghost recipe of the character copies; and
// the action-to-motion lookup over the animation table.
#pragma once
#include <cstdint>

#include "models/vector3.h"
#include "world/kx_object.h"

class KXHuman;
class SkinnedModel;

constexpr int32_t kSkinMeshTypeCode = 331;
// No creator keeps a timed copy longer than this, whatever duration it asked for.
constexpr uint32_t kSkinMeshMaxLifeMs = 10000;

// The motion number the animation table gives for an action (0..55) of a model kind (0..255); -1 outside.
int32_t GetActionMotion(int32_t nModelKind, int32_t nAction);

// Four colour channels; a is handed to the material but never faded.
struct SkinMeshColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 0.0f;
};

class KXEffectSkinMesh : public KXObject {
public:
    KXEffectSkinMesh(int32_t nModelKind, Vector3 vStart, Vector3 vEnd, int32_t nKind, KXObject* pOwner);
    // Deletes the rider model and leaves the follow-up of the kind (a circling copy, a fire, or nothing).
    ~KXEffectSkinMesh() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    void RestoreDeviceObjects() override;
    void InvalidateDeviceObjects() override;
    // Stores the anchor point, then places the object (and its model) there.
    void SetPosition(float fX, float fHeight, float fZ) override;
    // Makes the missing models; nStyleFlag goes to the copied character's own model (the rider's when
    // there is one). Always 1.
    virtual int32_t BuildModels(int32_t nStyleFlag);

    // The progress of the life so far (the fade, the flights); 1.0 for an endless copy.
    float Progress(uint32_t uElapsed) const;

    int16_t m_aParts[16] = {};
    uint8_t m_aTint[16] = {};
    uint32_t m_dwStartTime = 0;
    uint32_t m_dwDuration = 0;
    int32_t m_nDrawMode = 0;
    int32_t m_nMotion = 0;
    float m_fBaseAngle = 0.0f;
    SkinMeshColor m_vColorFrom{};
    SkinMeshColor m_vColorTo{};
    SkinMeshColor m_vColor{1.0f, 1.0f, 1.0f, 0.0f};
    int32_t m_nFadeMode = 0;
    Vector3 m_vStart{};
    Vector3 m_vEnd{};
    int32_t m_nKind = 0;
    // The heading handed to the models each frame (the object's own yaw follows it).
    float m_fYaw = 0.0f;
    int16_t m_aRiderParts[16] = {};
    SkinnedModel* m_pRiderModel = nullptr; // owned
    int32_t m_nRiderModelKind = -1;
    float m_fRiderScale = 1.0f;

private:
    KXObject* Owner() const;
    void ApplyFade(float p);
    void ApplyPattern(uint32_t uNow, uint32_t uElapsed, float p);
    void Heading();
    void Lerp(float p);
    void ModelStep(int32_t nFrameTime, int32_t nAction);
    void Puff(uint32_t dwColor);
    void Companion(uint32_t uElapsed);
    void FollowOwnerSwelling(float p);
    void FollowOwner();
    void SparkleFlight();
};

// The ghost recipe of the character copies: a copy of the character (the mount with the character as its
// rider while it rides) in its stand and ride actions, half-bright, fading out, additive, lifted above the
// character. The caller sets the duration and the pattern and adds it to the effect group; null when it
// cannot be made.
KXEffectSkinMesh* MakeCharacterGhost(const KXHuman& rCharacter, float fLift);
// A ghost as above with its duration and movement pattern, added to the current scene's effect group.
KXEffectSkinMesh* SpawnCharacterGhost(const KXHuman& rCharacter, float fLift, uint32_t dwDuration, int32_t nMotion);
