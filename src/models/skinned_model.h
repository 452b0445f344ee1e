// SkinnedModel: the animated model of characters, mounts, monsters, skinned-mesh effects and previews,
// built from the skeleton table and per-part meshes and pictures, posed from the game clock and drawn
// through its frame tree.
#pragma once
#include <cstdint>

#include "models/skeleton_frame.h"
#include "models/vector3.h"
#include "platform/gfx/d3dx9.h"

class KXObject;
class KXEffectSWSwing;
class KXEffectWeaponFx;

constexpr int kModelFrameSlots = 200;
constexpr int kModelPartCount = 8;
constexpr int kMaxModelMotion = 185;
// Name buffers of a part: room for a 127-character base name with the part numbers and extension.
constexpr size_t kPartNameSize = 160;
// The longest name a shared skin-mesh entry keeps.
constexpr size_t kMaxSkinMeshKeyLength = 63;

struct ModelPart {
    uint16_t m_wMesh;
    uint16_t m_wPicture; // low 12 bits: the picture offset; entry 0's is also the mount colour
};
static_assert(sizeof(ModelPart) == 4);

class SkinnedModel {
public:
    SkinnedModel(const void* pParts, const void* pGlow, int32_t nModelType, int32_t nVariant, const void* pGlowOverride,
                 int16_t nMirror, int16_t nCostumeType, int32_t bUseAltGlowSet);
    ~SkinnedModel();
    SkinnedModel(const SkinnedModel&) = delete;
    SkinnedModel& operator=(const SkinnedModel&) = delete;

    // S_OK or E_FAIL.
    int32_t Build();
    int32_t ReleaseMeshes();
    void SetPosition(float x, float y, float z);
    void SetAngles(float x, float y, float z);
    void SetAngles(const Vector3& v);

    // 1 when the motion changed.
    int32_t SetMotion(int32_t nMotion);
    void UpdateAnimation();
    // 1 when drawn. In fixed display orientation b scales, c offsets x and a offsets y.
    int32_t Render(float a, float b, float c);
    void SetFixedOrientation(int32_t nMode, int32_t nKind);
    void SetMaterial(const plat::D3DMATERIAL9& rMaterial);

    // The costume and mount lookups: they edit the two names of a part in place (each kPartNameSize).
    void GetCostumeFiles(int32_t nCostumeType, char* szPicture, char* szMesh);
    void GetNumberedCostumeFiles(int32_t nNumber, char* szPicture, char* szMesh);
    void GetMountFiles(char* szPicture, char* szMesh);

    bool SharesFirstPicture(int32_t nPart) const;
    // The mesh and picture names of part nPart (buffers of kPartNameSize): the numbering, the fixed
    // substitutions, the costume and mount lookups (which advance the costume part) and the fallback.
    enum class PartNames { Formed, Skipped, TooLong };
    PartNames FormPartNames(int32_t nPart, char* szPicture, char* szMesh);

    int32_t m_nModelType = 0;
    int32_t m_bPoseReady = 0;
    int32_t m_nVariant = 0;
    Vector3 m_vPosition;
    Vector3 m_vAngles;
    Vector3 m_vScale{1.0f, 1.0f, 1.0f};
    int32_t m_nOrientationMode = 0;
    plat::D3DXMATRIX m_matBase;
    plat::D3DXMATRIX m_matAttach;
    SkeletonFrame* m_pRoot = nullptr;
    SkeletonFrame* m_apFrames[kModelFrameSlots] = {};
    ModelPart m_aParts[kModelPartCount] = {};
    uint8_t m_aGlow[16] = {};
    uint8_t m_aGlowOverride[16] = {};
    plat::D3DMATERIAL9 m_Material{};
    int32_t m_nMotionFirstFrame = 0;
    int32_t m_nMotion = 0;
    int32_t m_nBlendFrom = 0;
    int32_t m_nBlendBase = 0;
    int32_t m_nTimeOffset = 0;
    int32_t m_nKeyFrame = 0;
    int32_t m_nFrameTime = 30;
    int32_t m_nMotionStart = 0;
    KXObject* m_pOwnerObject = nullptr;
    KXEffectSWSwing* m_apTrails[2] = {};
    KXEffectWeaponFx* m_apWeaponFx[2] = {};
    // Id of the weapon part attached to each hand (0 none); a new weapon changes it.
    int32_t m_anHandPartId[2] = {};
    float m_fGripOffset = 0.1f;
    uint8_t m_abReverseGrip[2] = {};
    uint8_t m_bGlowEnabled = 1;
    uint8_t m_bGlowBlend = 1;
    plat::D3DXMATRIX m_matFixed{};
    int32_t m_nPulseStart = 0;
    int16_t m_nMirror = 0;
    int16_t m_nCostumeType = 0;
    int32_t m_bUseAltGlowSet = 0;
    int32_t m_bSparkle = 0;
    uint8_t m_bAltGlowActive = 0;
    int32_t m_nCostumePart = 1;

private:
    void DeleteFrames();
    void SampleTrailPaths();
    void SpawnSparks();
    bool BuildPart(int32_t nPart, const uint8_t* pGlow);
};

// Only membership counts.
bool IsListedModelType(int32_t nModelType);
bool IsExtraMountModel(int32_t nModelType);
// "mesh\mt0101" + 170..193 or 195..200 + ".qet".
bool IsSharedMountPicture(const char* szPicture);
