// The effect base, its visibility rule and the shared draw states.
#include "effects/effect.h"

#include <algorithm>
#include <cmath>

#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "render/render_device.h"
#include "render/texture_manager.h"

// Supplies the defaults and shared helpers that the effect classes build on. The base update and
// draw do no work and return 1, so a derived class overrides what it needs and calls
// UpdateVisibility to refresh m_bInView. A draw brackets its primitives with EnterEffectDrawStates
// and LeaveEffectDrawStates, both of which write through g_pRenderDevice without a null test, so
// callers check the device first.
KXEffect::KXEffect() : TreeNode(0) {}

KXEffect::~KXEffect() = default;

int KXEffect::FrameUpdate(uint32_t) {
    return 1;
}

int KXEffect::Draw() {
    return 1;
}

int KXEffect::UpdateVisibility() {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        m_bInView = 1;
        return 1;
    }
    m_bInView = m_bEnabled != 0 ? 1 : 0;
    return m_bInView;
}

uint32_t EffectNow() {
    return GetGameTimeNow();
}

float Vector3Distance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool HasEffectTextureFile(int32_t nTexture) {
    return g_pTextureManager != nullptr && nTexture >= 0 && nTexture < kEffectTextureCount &&
           g_pTextureManager->m_aEffectEntries[nTexture].m_szPath[0] != '\0';
}

bool IsInFirstActiveCells(int32_t nId) {
    if (nId == -1) {
        return true;
    }
    for (int k = 0; k < 4; ++k) {
        if (g_aActiveCellKeys[k] == nId) {
            return true;
        }
    }
    return false;
}

// The node is only flagged here, not freed, so an effect may call this on itself in the middle of
// its own update.
void MarkEffectDead(TreeNode* pNode) {
    if (pNode == nullptr) {
        return;
    }
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->MarkDead(pNode);
    } else {
        pNode->m_byDead = 1;
    }
}

TreeNode* CurrentEffectGroup() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
}

void EnterEffectDrawStates(bool bAdditive) {
    RenderDevice* p = g_pRenderDevice;
    p->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    p->SetRenderState(plat::D3DRS_FOGENABLE, 0);
    p->SetRenderState(plat::D3DRS_LIGHTING, 0);
    p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
    p->SetRenderState(plat::D3DRS_DESTBLEND, bAdditive ? plat::D3DBLEND_ONE : plat::D3DBLEND_INVSRCALPHA);
    p->SetRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_ALWAYS);
    p->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 0);
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 0);
    p->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_NONE);
}

// Writes fixed values rather than the ones found on entry. The destination blend is not among
// them, so an additive caller has to put it back itself.
void LeaveEffectDrawStates() {
    RenderDevice* p = g_pRenderDevice;
    p->SetRenderState(plat::D3DRS_LIGHTING, 1);
    p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_ONE);
    p->SetRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_GREATEREQUAL);
    p->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 1);
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 1);
    p->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_CCW);
}

void SetEffectColorOp(int32_t nOp) {
    g_pRenderDevice->SetTextureStageState(0, plat::D3DTSS_COLOROP, nOp);
}

// Clamping comes before the shifts, so an out-of-range channel cannot spill into its neighbour:
// (300, -5, 128, 0) gives 0xFF008000.
uint32_t PackArgb(int32_t nAlpha, int32_t nRed, int32_t nGreen, int32_t nBlue) {
    auto C = [](int32_t n) { return uint32_t(std::clamp(n, 0, 255)); };
    return C(nAlpha) << 24 | C(nRed) << 16 | C(nGreen) << 8 | C(nBlue);
}
