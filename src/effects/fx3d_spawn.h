// The road from game events to text-defined effects: whose effects are held back, skill and look effects
// with their placement, effects at a point, look values and look auras, monster effects and their motion
// shakes, and the look preview.
#pragma once
#include <cstdint>
#include <map>

class KXHuman;
class KXObject;
class SceneInterface;
class KXEffectFx3D;
class KXEffectPersist;
class KXEffectMobFx;

struct LookAuraRow {
    int32_t nLookIndex;
    int32_t nAffectType;
};
constexpr int kLookAuraRows = 25;
extern const LookAuraRow g_aLookAuraTable[kLookAuraRows];

struct LookValueRecord {
    uint32_t uValue = 0;
    uint32_t uTime = 0;
};
extern std::map<int32_t, LookValueRecord> g_mapFx3DLookValues;
extern std::map<int64_t, KXEffectPersist*> g_mapPersistFx;
extern std::map<int32_t, KXEffectMobFx*> g_mapMonsterFx;
extern bool g_bFx3DPreviewMode;
extern int32_t g_nFx3DSkipCounter;

// 0 never held back, 1 ally, 2 stranger.
int ClassifyFx3DOwner(const KXObject* pObject);
bool IsObjectFx3DSkipped(const KXObject* pObject);

bool HasSkillFx(int nSkillId);
void SpawnSkillFx3D(int nSkillId, KXHuman* pCaster, KXHuman* const* ppTargets, int nCount, float x, float z);
void SpawnFx3DForTargets(int nRecord, KXHuman* pCaster, KXHuman* const* ppTargets, int nCount, float x, float z,
                         bool bAura);
KXEffectFx3D* SpawnFx3DNode(int nRecord, KXHuman* pCharacter, float x, float z, float fHeight, bool bAura);
void SpawnFx3DAt(int nSkillId, float x, float z, float fScale, uint32_t uDuration);

bool HasItemFx3D(int nLookIndex);
bool LookValueHasLook(uint32_t uValue, int nLookIndex);
bool IsLookValueFresh(const LookValueRecord* pRecord);
const LookValueRecord* FindLookValue(int32_t nServerId);
bool HasLookAura(int nLookIndex, const KXObject* pObject);
void SpawnItemFx3D(int nLookIndex, KXHuman* pAttacker, KXHuman* const* ppTargets, int nCount, float x, float z,
                   bool bForced);
void SetFx3DPreviewMode(bool bFlag);
void SetObjectFxLook(int32_t nServerId, uint32_t uValue);

void AttachPersistFx(KXHuman* pCharacter, bool bShow);
int GetMonsterFx3DId(int nModelKind);
void AttachMonsterFx(KXHuman* pCharacter, bool bShow);
void UpdateMonsterMotionShakes(KXHuman* pCharacter);

bool GetLookFx3DExtent(int nLookIndex, float* pfRadius, float* pfHeight, int* pnPlacement);
// 0 nothing new, 1 a preview just started, 2 the preview finished (and was deleted).
int ShowPreviewFx3D(int nLookIndex, float fCasterX, float fHeight, float fCasterZ, float fTargetX, float fTargetZ);
void DrawPreviewFx3D();
void ClosePreviewFx3D();
// The preview node, or null.
// test seam: tests look at what it holds
KXEffectFx3D* GetPreviewFx3D();

// The server id of an object (its value word).
int32_t Fx3DServerId(const KXObject* pObject);
// Back to the start-of-run state (tests).
// test seam: tests go back to the program's start state
void ResetFx3DSpawnState();
