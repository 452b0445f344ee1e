// The kinds of text-defined effect: the aptitude circle with its definition builder, the monster effect,
// the look aura, the weapon glow in the frame of its hand, and the sprite-sheet billboard.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <utility>

#include "effects/effect_billboard.h"
#include "effects/fx3d_node.h"

class KXHuman;
class KXObject;
class SkinnedModel;

class KXEffectAptCircle : public KXEffectFx3D {
public:
    KXEffectAptCircle(KXHuman* pOwner, unsigned uValue, uint8_t byDimmed, float fOffsetX, float fOffsetZ);
    ~KXEffectAptCircle() override;
    void Rebuild(unsigned uValue, uint8_t byDimmed, float fOffsetX, float fOffsetZ);
    int FrameUpdate(uint32_t uTime) override;

    int32_t m_nRegistryId = 0;
    uint32_t m_dwKeepAlive = 0;
};

class KXEffectMobFx : public KXEffectFx3D {
public:
    KXEffectMobFx(KXObject* pObject, Fx3DefPtr pDef, int nKey, float fScale);
    ~KXEffectMobFx() override;
    int FrameUpdate(uint32_t uTime) override;

    int32_t m_nFxKey = 0;
    int32_t m_nRegistryId = 0;
    uint32_t m_dwKeepAlive = 0;
};

class KXEffectPersist : public KXEffectFx3D {
public:
    KXEffectPersist(KXObject* pObject, int nLookIndex, Fx3DefPtr pDef);
    ~KXEffectPersist() override;
    int FrameUpdate(uint32_t uTime) override;

    int32_t m_nRegistryId = 0;
    int32_t m_nLookIndex = 0;
    uint32_t m_dwKeepAlive = 0;
};

class KXEffectWeaponFx : public KXEffectFx3D {
public:
    KXEffectWeaponFx(int nAuraFx0, int nAuraFx1, int nBurstFx, int nColorSet, int nOwnerId, SkinnedModel* pModel,
                     int nHand);
    // Clears the model's hand slot that still names this effect.
    ~KXEffectWeaponFx() override;
    void SetAttachMatrix(const plat::D3DMATRIX& rMatrix);
    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;

    int32_t m_nAuraFx[2] = {-1, -1};
    int32_t m_nBurstFx = -1;
    // The model that holds the weapon; its destructor clears this before it lets the effect go.
    SkinnedModel* m_pModel = nullptr;
    int32_t m_nHand = 0;
    int32_t m_nPartId = 0;
    uint32_t m_dwBurstStart = 0;
    uint32_t m_dwMatrixTime = 0;
    bool m_bOwnCharacter = false;
};

class KXEffectSprite : public KXEffectBillBoard {
public:
    KXEffectSprite(int nTexture, int nLifeTime, float fSize, int nFrames, int nColumns);
    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;

    int32_t m_nSheetFrames = 1;
    int32_t m_nSheetColumns = 1;
    float m_fLift = 0.0f;
};

struct AptitudeCircleEntry {
    KXEffectAptCircle* pNode = nullptr;
    unsigned uValue = 0;
    uint8_t byDimmed = 0;
};
extern std::map<int32_t, AptitudeCircleEntry> g_mapAptitudeCircles;
extern uint32_t g_dwWeaponFxFrameTime;
extern int32_t g_nWeaponFxDrawCount;

void AttachAptitudeCircle(KXHuman* pOwner, unsigned uValue, bool bShow, uint8_t byDimmed, float fOffsetX,
                          float fOffsetZ);
void BuildAptitudeCircleDef(unsigned uValue, uint8_t byDimmed, float fOffsetX, float fOffsetZ, Fx3Def* pDef);
void AddFx3DLayer(Fx3Def* pDef, int nKind, const char* szCell, unsigned uArgb,
                  std::initializer_list<std::pair<int, float>> params);
unsigned MakeFx3DColor(unsigned uRgb, int nAlpha);
bool GetGradeFx3D(int nGradeValue, int* pnId, int* pnSizePercent, int* pnHue);
// Sets the keep-alive time of a persistent kind to the game time.
void TouchPersistentFx3D(KXEffectFx3D* pNode);
// The hand's attached weapon part id of a model (0 none).
int32_t GetWeaponPartId(const SkinnedModel* pModel, int nHand);
