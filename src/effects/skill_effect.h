// KXSkillEffect: what every skill effect shares: its clock and progress in unsigned time, the standard
// frame update with an optional periodic emission, frame-rate scaling of counts and intervals, following
// an owner, its sound, and the routines of the classes that paint and draw a shared mesh themselves.
#pragma once
#include <cstdint>

#include "effects/effect.h"
#include "models/vector3.h"

class KXMesh;
class KXShade;

// The flight of a flying skill effect, passed by value.
struct SkillFlight {
    Vector3 vFrom{};
    Vector3 vTo{};
    int32_t nKind = 0;
    // Its position replaces vTo while the link lasts; null for none.
    TreeNode* pOwner = nullptr;
};

// Values for a frame rate below 10, below 20 (or 25), below 30, and at 30 or more.
struct FrameRateTable {
    int32_t nBelow10;
    int32_t nBelowMiddle;
    int32_t nBelow30;
    int32_t nOtherwise;
    float fMiddle = 20.0f;
};
// The entry for the render device's measured frame rate (the last entry without a device).
int32_t PickByFrameRate(const FrameRateTable& rTable);

// (now - start) / duration: the difference in unsigned arithmetic, so a clock behind the start gives a
// huge progress. A zero duration is over as soon as any time has passed.
float SkillProgress(uint32_t uNow, uint32_t uStart, uint32_t uDuration);

class KXSkillEffect : public KXEffect {
public:
    KXSkillEffect();
    ~KXSkillEffect() override;

    // The standard update: visibility first (0 skips the frame), then the end at progress above 1.0, then
    // the periodic emission when more than EmissionInterval has passed since the last one.
    int FrameUpdate(uint32_t uTime) override;

    // Whether the class emits periodically, and how often (ms).
    virtual bool HasEmission() const { return false; }
    virtual uint32_t EmissionInterval() const { return 0; }
    // Creates one emission's pieces; false leaves the spawn time as it was.
    virtual bool Emit(uint32_t uNow);

    // While the owner link is set: copies its position into m_vPosition and moves the shade under it.
    // False when there is no owner.
    bool FollowOwner(KXShade* pShade);
    // Clears the owner link once the progress is above the limit, so the effect ends where it was.
    void ReleaseOwnerAfter(float fLimit);

    // For the classes that draw a mesh themselves. The radius of the mesh (1.0 without it), then the
    // base's visibility: a missing mesh never holds the clock back.
    int UpdateMeshVisibility(int32_t nMesh);
    // The mesh at the effect's position in the additive mesh states, the shade's grid within the same
    // states, then the restore; false, with nothing drawn and no state touched, without the mesh.
    bool DrawSkillMesh(KXMesh* pMesh, float fYaw, float fPitch, float fRoll, KXShade* pShade);

    uint32_t m_dwStartTime = 0;
    uint32_t m_dwDuration = 0;
    uint32_t m_dwLastSpawnTime = 0;
    int32_t m_nKind = 0;
    float m_fProgress = 0.0f;
};

// Adds a piece to the current scene's effect group; without a group the piece is deleted. False then.
bool AddToEffectGroup(TreeNode* pNode);
// Plays a sound once; nothing without a sound manager or the sound.
void PlaySkillSound(int32_t nSound);

// The shared mesh of a number from the effect texture table, kept 180000 ms after its last use; null when
// it cannot be had. A skill effect without its mesh keeps its clock and ends on time: only the painting
// and drawing are skipped.
KXMesh* GetSkillMesh(int32_t nMesh);
// Writes the colour into every vertex of a mesh whose vertices carry the colour at byte 12 (the XYZ |
// DIFFUSE | TEX1 format), at the mesh's own stride, and sets the texture of its first part. A mesh of
// another format keeps its colours. False when nothing was painted.
bool PaintSkillMesh(KXMesh* pMesh, uint32_t dwArgb, int32_t nTexture);
// The additive states a skill draws its mesh with (fog is left alone), and the states restored after.
void EnterSkillMeshStates();
void LeaveSkillMeshStates();
