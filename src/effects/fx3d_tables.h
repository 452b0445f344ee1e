// The physical hit, weapon and skill4 effect tables beside the definition files: their settings, readers
// and the operations that create or bind the effects they describe.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/d3d9_types.h"

class KXHuman;
class KXObject;
class SkinnedModel;
class KXEffectWeaponFx;
class KXEffectFx3D;

extern bool g_bPhysFxEnabled;
extern int32_t g_nPhysFxLimit;
extern float g_fPhysFxStackAlpha;
extern int32_t g_nPhysFxDelay;
extern int32_t g_nPhysFxBowDelay;
extern float g_aPhysSwing[64];
extern float g_fPhysSwingDefault;
extern int32_t g_aPhysSlashFx[4][2];
extern int32_t g_aPhysElemFx[8];
extern bool g_bPhysFxLoaded;

struct WeaponFxRange {
    int32_t nLowest = 0;
    int32_t nHighest = 0;
    int32_t nFirstId = -1;
    int32_t nSecondId = -1;
};
extern bool g_bWeaponFxEnabled;
extern int32_t g_nWeaponFxLimit;
extern std::vector<WeaponFxRange> g_vWeaponFxItems;
extern std::vector<WeaponFxRange> g_vWeaponFxBursts;
extern int32_t g_nWeaponTrailTexture;
extern uint32_t g_aWeaponTrailColors[5];
extern bool g_bWeaponFxLoaded;

struct Skill4FxEntry {
    int32_t m_nTexture = 0;
    int32_t m_nFrameCount = 0;
    int32_t m_nGridSize = 0;
    int32_t m_nPlacement = 0;
    int32_t m_nDuration = 0;
    int32_t m_nCount = 1;
    float m_fSize = 0.0f;
    float m_fHeight = 0.0f;
    bool m_bPresent = false;
};
extern Skill4FxEntry g_aSkill4Fx[48];
extern bool g_bSkill4FxLoaded;

void LoadPhysFx();
// The table lines of "Effect\phys_fx.txt" (the definitions are read by ParseFx3DFile).
void ParsePhysFxSettings(const std::string& strText);
void SpawnPhysHitFx(KXHuman* pAttacker, KXHuman* pTarget, int nSlashKind, int nElementKind, int nMotionIndex,
                    bool bRanged);
KXEffectFx3D* SpawnPhysFx(int nId, KXHuman* pAttacker, KXHuman* pTarget, float fAlpha, float fSwing, int nDelay);

void LoadWeaponFx();
void ParseWeaponFxSettings(const std::string& strText);
void AttachWeaponFx(KXHuman* pCharacter, int nHand, int nItemCode);
void UpdateWeaponFx(SkinnedModel* pModel, int32_t nHand, const plat::D3DMATRIX& rMatrix);
const WeaponFxRange* FindWeaponFxRange(int nItemCode, const std::vector<WeaponFxRange>& vList);
void BindWeaponTrail(SkinnedModel* pModel, int nHand, const KXEffectWeaponFx* pFx);

void LoadSkill4Fx();
void ParseSkill4FxText(const std::string& strText);
// The present entry of a skill 200..247 (read on first use), or null.
const Skill4FxEntry* FindSkill4Entry(int nSkillId);
void SpawnSkill4Sprites(const Skill4FxEntry& rEntry, KXHuman* pTarget, float x, float z, float fHeight);

// Back to the defaults and unread (with the definitions' reset).
void ResetFx3DTables();
