// The skill effect base: clock, progress, the standard update, frame-rate tables, owner following,
// sounds and the shared-mesh routines.
#include "effects/skill_effect.h"

#include <limits>

#include "core/game_clock.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/shade.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "platform/gfx/d3d9.h"
#include "render/render_device.h"

namespace {

// Gives timed effects one life cycle and a common way to colour and draw meshes that several
// effects use. The constructor stamps the start, and a frame update turns the clock into
// m_fProgress, which the end test and the owner release read afterwards. Mesh users fetch a mesh
// by number, paint it, then draw it between EnterSkillMeshStates and LeaveSkillMeshStates. New
// pieces are handed to the current scene's effect group.
constexpr uint32_t kSkillMeshKeepMs = 180000;
constexpr uint32_t kColouredVertexFormat = 0x142;
constexpr uint32_t kColourOffset = 12;

} // namespace

// At 22 frames per second a middle of 20 gives nBelow30, while a middle of 25 gives nBelowMiddle.
int32_t PickByFrameRate(const FrameRateTable& rTable) {
    if (g_pRenderDevice == nullptr) {
        return rTable.nOtherwise;
    }
    const float fRate = g_pRenderDevice->m_fFrameRate;
    if (fRate < 10.0f) {
        return rTable.nBelow10;
    }
    if (fRate < rTable.fMiddle) {
        return rTable.nBelowMiddle;
    }
    if (fRate < 30.0f) {
        return rTable.nBelow30;
    }
    return rTable.nOtherwise;
}

float SkillProgress(uint32_t uNow, uint32_t uStart, uint32_t uDuration) {
    const uint32_t uElapsed = uNow - uStart;
    // Dividing 0 by 0 would give NaN, which never compares above 1.0, so a zero duration is
    // answered here. Otherwise a start of 1000, a duration of 800 and a clock of 1400 give 0.5.
    if (uDuration == 0) {
        return uElapsed == 0 ? 0.0f : std::numeric_limits<float>::max();
    }
    return float(uElapsed) / float(uDuration);
}

KXSkillEffect::KXSkillEffect() {
    m_dwStartTime = StampNotZero(EffectNow());
}

KXSkillEffect::~KXSkillEffect() = default;

int KXSkillEffect::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    // The clock runs on while the effect is hidden, so one whose time ran out unseen is marked
    // dead on its next visible frame.
    if (UpdateVisibility() == 0) {
        return 0;
    }
    m_fProgress = SkillProgress(uNow, m_dwStartTime, m_dwDuration);
    if (m_fProgress > 1.0f) {
        MarkEffectDead(this);
        return 1;
    }
    // m_dwLastSpawnTime begins at 0, so the first emission is due as soon as the clock itself
    // exceeds the interval.
    if (HasEmission() && uNow - m_dwLastSpawnTime > EmissionInterval() && Emit(uNow)) {
        m_dwLastSpawnTime = uNow;
    }
    return 1;
}

bool KXSkillEffect::Emit(uint32_t) {
    return true;
}

bool KXSkillEffect::FollowOwner(KXShade* pShade) {
    if (m_pLink == nullptr) {
        return false;
    }
    Vector3 v;
    if (!GetOwnerPosition(m_pLink, &v)) {
        return false;
    }
    m_vPosition = v;
    if (pShade != nullptr) {
        pShade->SetPosition(v.x, v.z);
    }
    return true;
}

void KXSkillEffect::ReleaseOwnerAfter(float fLimit) {
    // Reads m_fProgress, so call it after this frame's progress has been set.
    if (m_fProgress > fLimit) {
        m_pLink = nullptr;
    }
}

int KXSkillEffect::UpdateMeshVisibility(int32_t nMesh) {
    const KXMesh* pMesh = GetSkillMesh(nMesh);
    m_fRadius = pMesh != nullptr ? pMesh->m_fRadius : 1.0f;
    return KXEffect::UpdateVisibility();
}

bool KXSkillEffect::DrawSkillMesh(KXMesh* pMesh, float fYaw, float fPitch, float fRoll, KXShade* pShade) {
    if (pMesh == nullptr || g_pRenderDevice == nullptr) {
        return false;
    }
    EnterSkillMeshStates();
    pMesh->RenderAt(m_vPosition.x, m_vPosition.y, m_vPosition.z, fYaw, fPitch, fRoll, 0, 0);
    if (pShade != nullptr) {
        pShade->DrawMesh();
    }
    LeaveSkillMeshStates();
    return true;
}

bool AddToEffectGroup(TreeNode* pNode) {
    if (pNode == nullptr) {
        return false;
    }
    TreeNode* pGroup = CurrentEffectGroup();
    if (pGroup == nullptr) {
        // The node is gone after a false return, so a caller may keep its pointer only after true.
        delete pNode;
        return false;
    }
    pGroup->AddChild(pNode);
    return true;
}

void PlaySkillSound(int32_t nSound) {
    if (g_pSoundManager == nullptr) {
        return;
    }
    PlaySoundById(nSound, 0, 0);
}

KXMesh* GetSkillMesh(int32_t nMesh) {
    return GetManagedMesh(nMesh, 1, kSkillMeshKeepMs);
}

bool PaintSkillMesh(KXMesh* pMesh, uint32_t dwArgb, int32_t nTexture) {
    if (pMesh == nullptr) {
        return false;
    }
    // The texture is set before the format test, so it changes even when the colours cannot be
    // written.
    pMesh->m_aTextureIndex[0] = nTexture;
    // Other formats are widened by the loader: their colour word is elsewhere or absent.
    const uint32_t uStride = pMesh->m_dwVertexSize;
    if (pMesh->m_dwFVF != kColouredVertexFormat || uStride < kColourOffset + 4 || pMesh->m_pVertexBuffer == nullptr) {
        return false;
    }
    plat::D3DVERTEXBUFFER_DESC desc{};
    if (plat::FAILED(pMesh->m_pVertexBuffer->GetDesc(&desc))) {
        return false;
    }
    void* pData = nullptr;
    if (plat::FAILED(pMesh->m_pVertexBuffer->Lock(0, 0, &pData, 0)) || pData == nullptr) {
        return false;
    }
    auto* pBytes = static_cast<uint8_t*>(pData);
    const uint32_t uCount = desc.Size / uStride;
    for (uint32_t u = 0; u < uCount; ++u) {
        uint8_t* p = pBytes + size_t(u) * uStride + kColourOffset;
        // The bytes go in little-endian ARGB order: 0xFF4422AA is stored as AA, 22, 44, FF.
        p[0] = uint8_t(dwArgb);
        p[1] = uint8_t(dwArgb >> 8);
        p[2] = uint8_t(dwArgb >> 16);
        p[3] = uint8_t(dwArgb >> 24);
    }
    pMesh->m_pVertexBuffer->Unlock();
    return true;
}

void EnterSkillMeshStates() {
    // There is no device test here, so callers check g_pRenderDevice first. Depth writes go off so
    // that overlapping glowing surfaces do not hide one another.
    RenderDevice* p = g_pRenderDevice;
    p->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
    p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_ONE);
    p->SetRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_ALWAYS);
    p->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 0);
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 0);
    p->SetRenderState(plat::D3DRS_LIGHTING, 0);
    p->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_NONE);
}

void LeaveSkillMeshStates() {
    // Sets fixed values, not those found on entry, so the pair cannot be nested; alpha blending
    // stays enabled.
    RenderDevice* p = g_pRenderDevice;
    p->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_CCW);
    p->SetRenderState(plat::D3DRS_LIGHTING, 1);
    p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_ONE);
    p->SetRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_GREATEREQUAL);
    p->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 1);
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 1);
    p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
}
