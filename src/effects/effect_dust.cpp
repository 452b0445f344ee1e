// The dust cloud and the falling rocks with their bursts, splashes and sounds.
#include "effects/effect_dust.h"

#include <cmath>

#include "core/camera.h"
#include "core/core_rand.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "models/kx_mesh.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "scenes/scene.h"
#include "world/kx_object.h"
#include "world/terrain_zone.h"

namespace {

// Runs a dust effect from one clock: the constructor either spawns falling billboards at once or
// places rocks in the air, and FrameUpdate derives everything else from the elapsed share of the
// lifetime. Billboards go into the current effect group and live on independently of this node,
// while the rocks are moved and drawn by the node itself. A rock that reaches the ground goes
// through BurstRock once, which picks land or water looks and sound. At the end of its life the
// node marks itself dead, and kinds other than 1 leave a last set of billboards behind.
constexpr int kRocks = 4;
constexpr int32_t kFirstRockMesh = 40;

// Takes ownership. Without a current group the effect is deleted here, so callers finish setting
// it up first and don't touch the pointer after this call.
void AddToEffects(KXEffect* pEffect) {
    if (TreeNode* pGroup = CurrentEffectGroup()) {
        pGroup->AddChild(pEffect);
    } else {
        delete pEffect;
    }
}

// The sound plays only while the player's character is within 5 units of the point.
void PlayNearFocus(int32_t nSound, const Vector3& vAt) {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    const auto* pFocus = pCamera != nullptr ? dynamic_cast<const KXObject*>(pCamera->GetFocus()) : nullptr;
    if (pFocus == nullptr || g_pSoundManager == nullptr) {
        return;
    }
    // Only the horizontal distance counts; height is ignored. Offsets of 3 and 4 give exactly 5,
    // which is already too far to hear.
    const float dx = pFocus->m_afPosition[0] - vAt.x;
    const float dz = pFocus->m_afPosition[2] - vAt.z;
    if (std::sqrt(dx * dx + dz * dz) >= 5.0f) {
        return;
    }
    if (CSound* pSound = g_pSoundManager->GetSound(nSound)) {
        pSound->Play(0, 0, 0, -1, 0);
    }
}

} // namespace

KXEffectDust::KXEffectDust(float fX, float fHeight, float fZ, float fSize, int32_t nKind)
    : m_nKind(nKind), m_nStartTime(EffectNow()) {
    m_vPosition = Vector3{fX, fHeight, fZ};
    // Gives 0 to 1.4 in steps of 0.2. The value serves as the base size of the billboards here and
    // again of those spawned when the life ends.
    m_fRadius = float(CoreRand() % 8) * 0.2f;
    const float fBase = m_fRadius;
    if (nKind == 0) {
        for (int i = 0; i < 4; ++i) {
            const float r = float(CoreRand() % 5);
            auto* pBit = new KXEffectBillBoard(119, 1000 + 100 * i, r * 0.1f + fBase, r * 0.3f + fSize,
                                               r * 0.1f + fBase, 0.0001f, 1, 80);
            pBit->m_vPosition = Vector3{fX + (r - 3.0f) * 0.05f, fHeight + 6.0f, fZ - float(i + 3) * 0.02f};
            pBit->m_vBase = pBit->m_vPosition;
            pBit->m_nMotion = 1;
            // The start height is 6 units up and the movement is -6.0 for the first billboard,
            // then -5.9, -5.8 and -5.7, so the four don't move in step.
            pBit->m_fMoveY = float(i) * 0.1f - 6.0f;
            AddToEffects(pBit);
        }
    } else if (nKind == 1) {
        m_nLifeTime = 2700;
        for (int j = 0; j < kRocks; ++j) {
            m_abLanded[j] = 0;
            m_apRockMesh[j] = GetEffectMesh(kFirstRockMesh + j, 0);
            if (m_apRockMesh[j] != nullptr) {
                m_apRockMesh[j]->m_fScaleXZ = 1.5f;
                m_apRockMesh[j]->m_fScaleY = 2.3f;
            }
            // The scatter drifts with the index: a draw of 0 to 2 puts rock 0 at -1.0 to 0.0 and
            // rock 3 at 0.5 to 1.5 from the centre.
            const float fx = float(j + CoreRand() % 3 - 2) * 0.5f;
            const float fz = float(j + CoreRand() % 3 - 2) * 0.5f;
            m_avRock[j] = Vector3{fX + fx, fHeight + 6.0f + 5.0f * float(j), fZ + fz};
        }
    }
}

// Called by FrameUpdate while m_abLanded is still 0. Setting the flag first thing is what keeps
// the burst from repeating on each later frame, since the rock stays at ground height.
void KXEffectDust::BurstRock(int j) {
    m_abLanded[j] = 1;
    const Vector3 vRock = m_avRock[j];
    int32_t nTexture = 119;
    float fSpacing = 0.15f;
    float fRise = 0.0f;
    float fGrowth = 0.0001f;
    KXScene* pScene = GetCurrentKXScene();
    float fWater = 0.0f;
    if (pScene != nullptr && pScene->GetWaterHeightAtCell(vRock.x, vRock.z, &fWater) == 1) {
        nTexture = 151;
        fSpacing = 0.1f;
        fGrowth = 0.0002f;
        fRise = 0.2f;
        auto* pRipple = new KXEffectBillBoard2(150, 1000, 0.01f, 0.01f, 0.01f, 0.0015f, 0);
        pRipple->m_nBlendMode = 1;
        pRipple->SetColor(0xAAAAAAAA);
        const int32_t nCell = pScene->GetCellHeight(vRock.x, vRock.z);
        // A cell height of 127 counts as 0. A cell height of 10 gives 10.25, and the ripple then
        // lies at 10.25 * 0.1 + 0.25 = 1.275.
        const float v = nCell == 127 ? 0.0f : float(nCell) + 0.25f;
        pRipple->m_vPosition = Vector3{vRock.x, v * 0.1f + 0.25f, vRock.z};
        AddToEffects(pRipple);
        PlayNearFocus(kDustWaterSound, vRock);
    } else {
        PlayNearFocus(kDustLandSound, vRock);
    }
    for (int k = 0; k < 3; ++k) {
        auto* pBit = new KXEffectBillBoard(nTexture, 3000, 0.5f, 1.8f, 0.5f, fGrowth, 1, 80);
        pBit->m_nColorMode = 3;
        // The three billboards stand on a diagonal at minus one, zero and plus one spacing. The
        // height starts from the node's ground level, not from the rock, which may already have
        // sunk below it in this frame. In water, rock 2 bursts 2 * 0.2 = 0.4 higher; on land the
        // rise is 0.
        pBit->m_vPosition = Vector3{vRock.x + float(k - 1) * fSpacing, m_vPosition.y + float(j) * fRise,
                                    vRock.z + float(k - 1) * fSpacing};
        pBit->m_vBase = pBit->m_vPosition;
        AddToEffects(pBit);
    }
}

int KXEffectDust::FrameUpdate(uint32_t) {
    if (!IsInFirstActiveCells(m_nId)) {
        return 0;
    }
    const uint32_t uNow = EffectNow();
    UpdateVisibility();
    // The unsigned difference stays right when the tick counter wraps. Time also runs on while the
    // cell is inactive, so a node that becomes active again continues at the current progress or
    // ends at once.
    const float fProgress = float(uNow - m_nStartTime) / float(m_nLifeTime);
    if (fProgress > 1.0f) {
        if (m_nKind != 1) {
            const float fBase = m_fRadius;
            for (int i = 0; i < 3; ++i) {
                const float r = float(CoreRand() % 5);
                auto* pBit = new KXEffectBillBoard(119, 3000 + 100 * i, r * 0.1f + fBase, r * 0.3f + fBase,
                                                   r * 0.1f + fBase, 0.0001f, 1, 80);
                pBit->m_vPosition = Vector3{m_vPosition.x, m_vPosition.y - 0.4f, m_vPosition.z};
                pBit->m_vBase = pBit->m_vPosition;
                pBit->m_bLiftHalfHeight = 1;
                AddToEffects(pBit);
            }
        }
        MarkEffectDead(this);
        return 1;
    }
    if (m_nKind == 1) {
        for (int j = 0; j < kRocks; ++j) {
            // The height is computed from progress and not accumulated, so the fall doesn't depend
            // on the frame rate. Rock 0 starts 6 units up and reaches the ground at 6/21 of the
            // life, about 771 of 2700 ms; rock 1 needs 11/21, about 1414 ms.
            m_avRock[j].y = m_vPosition.y + 6.0f + 5.0f * float(j) - fProgress * 21.0f;
            if (m_vPosition.y > m_avRock[j].y) {
                if (m_abLanded[j] == 0) {
                    BurstRock(j);
                }
                m_avRock[j].y = m_vPosition.y;
            }
        }
    }
    return 1;
}

// Draws just the rocks of kind 1; the billboards are nodes of their own in the effect group and
// aren't drawn from here.
int KXEffectDust::Draw() {
    if (g_bReducedEffects == 1) {
        return 1;
    }
    if (!IsInFirstActiveCells(m_nId)) {
        return 0;
    }
    if (m_nKind != 1 || UpdateVisibility() == 0) {
        return 1;
    }
    if (g_pRenderDevice == nullptr || g_pRenderDevice->m_pDevice == nullptr) {
        return 1;
    }
    RenderDevice* p = g_pRenderDevice;
    plat::D3DMATERIAL9 mat{};
    if (g_nTerrainZone == 0 || g_nTerrainZone == 3 || g_nTerrainZone == 4) {
        mat.Diffuse = plat::D3DCOLORVALUE{0.7f, 0.7f, 0.7f, 0.0f};
        mat.Specular = plat::D3DCOLORVALUE{0.7f, 0.7f, 0.7f, 0.0f};
        mat.Emissive = plat::D3DCOLORVALUE{0.3f, 0.3f, 0.3f, 0.0f};
    } else {
        KXScene* pScene = GetCurrentKXScene();
        const plat::D3DXCOLOR g = pScene != nullptr ? pScene->GetGroundColor(m_vPosition.x, m_vPosition.z)
                                                    : plat::D3DXCOLOR{1.0f, 1.0f, 1.0f, 1.0f};
        const plat::D3DCOLORVALUE& L = p->m_LightColor0;
        const plat::D3DCOLORVALUE& A = p->m_SceneAmbient;
        // Ground colour and light share the result equally: ground red 0.6 and light red 1.0 give
        // 0.8. With scene ambient red 0.5 the emissive red becomes 0.15 + 0.32 = 0.47.
        const float r = 0.5f * g.r + 0.5f * L.r;
        mat.Diffuse = plat::D3DCOLORVALUE{r, 0.5f * g.g + 0.5f * L.g, 0.5f * g.b + 0.5f * L.b, 1.0f};
        mat.Specular = plat::D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
        // Every emissive channel takes the mixed red, as the world objects do.
        mat.Emissive = plat::D3DCOLORVALUE{0.3f * A.r + 0.4f * r, 0.3f * A.g + 0.4f * r, 0.3f * A.b + 0.4f * r, 1.0f};
    }
    p->SetRenderState(plat::D3DRS_FOGENABLE, p->m_nFogEnable);
    // Stage 1 multiplies a second texture over the rocks using coordinate set 0. The stage is
    // switched off and its index set back to 1 after the loop, or later draws would inherit the
    // extra texture.
    p->SetTextureStageState(1, plat::D3DTSS_TEXCOORDINDEX, 0);
    p->SetTexture(1, g_pTextureManager != nullptr ? g_pTextureManager->GetEffectTexture(6, 5000) : nullptr);
    p->SetTextureStageState(1, plat::D3DTSS_COLOROP, plat::D3DTOP_MODULATE);
    p->m_pDevice->SetMaterial(&mat);
    // Depth writes let the rocks hide one another correctly; they are turned off again after the
    // loop.
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 1);
    for (int j = 0; j < kRocks; ++j) {
        if (m_apRockMesh[j] == nullptr) {
            continue;
        }
        // The cached mesh may have been purged since construction: look it up again.
        if (KXMesh* pMesh = GetEffectMesh(kFirstRockMesh + j, 0)) {
            m_apRockMesh[j] = pMesh;
            pMesh->RenderAt(m_avRock[j].x, m_avRock[j].y, m_avRock[j].z, 0.0f, 0.0f, 0.0f, 0, 0);
        }
    }
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 0);
    p->SetTextureStageState(1, plat::D3DTSS_COLOROP, plat::D3DTOP_DISABLE);
    p->SetTextureStageState(1, plat::D3DTSS_TEXCOORDINDEX, 1);
    return 1;
}
