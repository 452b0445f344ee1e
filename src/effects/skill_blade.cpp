// Ice and stone blades: the rise and fall, the ice fade, the sparks shared by all blades and the row.
#include "effects/skill_blade.h"

#include <cmath>
#include <new>

#include "core/core_rand.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "scenes/scene.h"

// Runs blades that live for a fixed time, reshaping a mesh from their progress and setting them on
// the terrain each frame. FrameUpdate does the work in order: wait for the start, test visibility,
// advance the clock, shape the mesh, shed a spark, raise the next blade of the row. Draw only
// renders what was shaped. Blades share the spark clock below, and blades with the same mesh
// number share its scale and paint.
uint32_t g_dwLastFreezeBladeSparkTime = 0;

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint32_t kBladeMeshKeepMs = 180000;
constexpr uint32_t kIceColor = 0x55113366;

} // namespace

KXSkillFreezeBlade::KXSkillFreezeBlade(Vector3 vPosition, int32_t nKind, int32_t nMode, int32_t bSpin)
    : m_nMode(nMode), m_bSpin(bSpin) {
    m_nKind = nKind;
    m_vPosition = vPosition;
    m_dwDuration = 2000;
    m_nMesh = nKind == 0 ? 706 : 707;
    if (nMode == 1) {
        m_nMesh = 2818;
        // Moves the start up to 499 ms ahead, so crystals created together do not pop together;
        // FrameUpdate idles until then.
        m_dwStartTime += uint32_t(CoreRand() % 500);
        // Marked as chained from the start, so a crystal never raises a follower, whatever its
        // kind.
        m_bChained = 1;
    } else if (nKind >= 2 && nKind <= 8) {
        // Each stone of a row has a mesh of its own, kind 2 using 712 and kind 8 using 718, so
        // neighbours can stand at different heights at the same time.
        m_nMesh = 710 + nKind;
        m_dwDuration = 1500;
    } else {
        auto* pGlow = new (std::nothrow) KXEffectBillBoard2(2, 2000, 2.0f, 2.0f, 2.0f, 0.002f, 0);
        if (pGlow != nullptr) {
            pGlow->m_nBlendMode = 1;
            pGlow->m_vPosition = Vector3{vPosition.x, vPosition.y + 0.3f, vPosition.z};
            pGlow->SetColor(0xFF2255AA);
            AddToEffectGroup(pGlow);
        }
    }
    if (nMode != 1) {
        PlaySkillSound(160);
    }
}

namespace {

// The mesh is asked for again at each use and no pointer is kept in the blade. Callers must cope
// with null.
KXMesh* BladeMesh(const KXSkillFreezeBlade& rBlade) {
    return GetManagedMesh(rBlade.m_nMesh, rBlade.IsStone() ? 0 : 1, kBladeMeshKeepMs);
}

// Full colour up to 0.6, then a quarter cosine down to 0 at progress 1. At 0.8 the factor is about
// 0.707, which takes alpha from 85 to 60 and blue from 102 to 72. Progress must stay below 1, or
// the factor turns negative.
uint32_t FadedIce(float p) {
    if (p < 0.6f) {
        return kIceColor;
    }
    const float f = std::cos((p - 0.6f) * 1.25f * kPi);
    auto Scale = [f](uint32_t c) { return int32_t(float(c) * f); };
    return PackArgb(Scale(kIceColor >> 24), Scale((kIceColor >> 16) & 0xFF), Scale((kIceColor >> 8) & 0xFF),
                    Scale(kIceColor & 0xFF));
}

} // namespace

// Without a mesh the radius keeps its last value and the base test still runs.
int KXSkillFreezeBlade::UpdateVisibility() {
    if (const KXMesh* pMesh = BladeMesh(*this)) {
        m_fRadius = pMesh->m_fRadius;
    }
    return KXEffect::UpdateVisibility();
}

int KXSkillFreezeBlade::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    if (float(uNow) < float(m_dwStartTime)) {
        return 1;
    }
    // Without its mesh the blade is neither shaped nor drawn, but keeps its clock and its row.
    KXMesh* pMesh = BladeMesh(*this);
    if (UpdateVisibility() == 0) {
        return 0;
    }
    m_fProgress = SkillProgress(uNow, m_dwStartTime, m_dwDuration);
    // Ending at exactly 1 as well keeps FadedIce inside its range.
    if (m_fProgress >= 1.0f) {
        MarkEffectDead(this);
        return 1;
    }
    KXScene* pScene = GetCurrentKXScene();
    if (pScene == nullptr) {
        return 0;
    }
    // The cell height counts in tenths of a unit, so 25 becomes 2.5. This replaces the height
    // given to the constructor.
    m_vPosition.y = float(pScene->GetCellHeight(m_vPosition.x, m_vPosition.z)) * 0.1f;
    const float p = m_fProgress;
    if (pMesh != nullptr) {
        if (m_nMode != 1) {
            if (IsStone()) {
                if (g_pTextureManager != nullptr) {
                    pMesh->m_aTextureIndex[0] = g_pTextureManager->FindModelTexture("mesh\\stone01.qes");
                }
            } else {
                PaintSkillMesh(pMesh, FadedIce(p), 19);
            }
        }
        if (m_bSpin != 0) {
            pMesh->m_fScaleY = 3.0f * p;
            pMesh->m_fScaleXZ = 2.0f * p;
        } else if (IsStone()) {
            // Grows from 0.1 to 1.2 in the first tenth and mirrors that in the last; in between
            // the mesh keeps its scale. Progress 0.05 gives 0.65.
            if (p < 0.1f) {
                pMesh->m_fScaleY = 11.0f * p + 0.1f;
            } else if (p > 0.9f) {
                pMesh->m_fScaleY = 1.2f - 11.0f * (p - 0.9f);
            }
        } else if (p < 0.1f) {
            // Ice grows from 0.2 towards 1.7 and has no sinking branch, since FadedIce makes it
            // vanish instead.
            pMesh->m_fScaleY = 15.0f * p + 0.2f;
        }
    }
    if (uNow - g_dwLastFreezeBladeSparkTime > 100) {
        const int32_t r = CoreRand() % 5;
        // Five sizes, from 0.5 to 1.7 in steps of 0.3.
        const float s = 0.3f * float(r) + 0.5f;
        auto* pSpark = new (std::nothrow) KXEffectBillBoard(0, 1500, s, s, s, 0.001f, 1, 80);
        if (pSpark != nullptr) {
            const float fX = m_vPosition.x + float(CoreRand() % 10 - 5) * 0.2f;
            const float fZ = m_vPosition.z + float(CoreRand() % 10 - 5) * 0.2f;
            pSpark->m_vPosition = Vector3{fX, m_vPosition.y, fZ};
            pSpark->m_nBlendMode = IsStone() ? 0 : 1;
            pSpark->SetColor(IsStone() ? 0xFFAAAAAA : 0xFFAAEEFF);
            pSpark->m_bLiftHalfHeight = 1;
            AddToEffectGroup(pSpark);
        }
        g_dwLastFreezeBladeSparkTime = uNow;
    }
    // Kinds 2 to 7 each raise one follower, and kind 8 ends the row. With a duration of 1500 ms
    // this happens after about 300 ms. The creator must have set m_vStep by then, since a zero
    // step puts the next blade on the same spot.
    if (m_bChained == 0 && m_nKind >= 2 && m_nKind <= 7 && p > 0.2f) {
        // The step is a ground offset, so its y component goes to z.
        const Vector3 vNext{m_vPosition.x + m_vStep.x, m_vPosition.y, m_vPosition.z + m_vStep.y};
        auto* pNext = new (std::nothrow) KXSkillFreezeBlade(vNext, m_nKind + 1, m_nMode, 0);
        if (pNext != nullptr) {
            pNext->m_vStep = m_vStep;
            AddToEffectGroup(pNext);
        }
        m_bChained = 1;
    }
    return 1;
}

int KXSkillFreezeBlade::Draw() {
    if (m_fProgress < 0.05f) {
        return 1;
    }
    KXMesh* pMesh = BladeMesh(*this);
    if (pMesh == nullptr || g_pRenderDevice == nullptr) {
        return 0;
    }
    RenderDevice* pDevice = g_pRenderDevice;
    pDevice->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    // Stone is drawn with the states that ice returns to afterwards, so both kinds leave the
    // device alike.
    if (IsStone()) {
        LeaveSkillMeshStates();
    } else {
        EnterSkillMeshStates();
    }
    const float a = m_bSpin != 0 ? 5.0f * m_fProgress + kPi / 2.0f : kPi / 2.0f;
    pMesh->RenderAt(m_vPosition.x, m_vPosition.y, m_vPosition.z, a, 0.0f, a, 0, 0);
    if (!IsStone()) {
        LeaveSkillMeshStates();
    }
    return 1;
}
