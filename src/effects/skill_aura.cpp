// Shields and portals: the |sin| pulse painted into the shared meshes, the shield's five ring passes or
// two tilted shells, and the portal's rising glows.
#include "effects/skill_aura.h"

#include <cmath>
#include <new>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/reduced_effects.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "models/kx_mesh.h"
#include "platform/gfx/d3d9.h"
#include "render/render_device.h"

// Turns elapsed time into a progress value and uses it to colour, scale and turn meshes that are
// fetched by number and shared between effects. FrameUpdate must run before Draw: it paints the
// pulse into the mesh vertices and stores the progress, spin and height that Draw reads. The
// shield is reusable, going idle when its second is over and waking on Restart, while the portal
// marks itself dead. Because the meshes are shared, scale and paint are state left in them until
// the next user overwrites it.
const uint32_t g_aTownPortalColors[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0x000055FF, 0x00FF5500};

namespace {

constexpr float kPi = 3.14159265f;
constexpr int32_t kRingMesh = 704;
constexpr int32_t kRingMesh2 = 705;
constexpr int32_t kShellMesh = 501;
constexpr int32_t kShellMesh2 = 502;
constexpr int32_t kPortalMesh = 703;
constexpr int32_t kCharacterTypeCode = 3;

// Writes the pulsed colour into every vertex; the texture of the first part stays as it is.
void PaintPulse(KXMesh* pMesh, int32_t a, int32_t r, int32_t g, int32_t b) {
    if (pMesh == nullptr) {
        return;
    }
    const int32_t nTexture = pMesh->m_aTextureIndex[0];
    PaintSkillMesh(pMesh, PackArgb(a, r, g, b), nTexture);
}

// A null owner, or one that is not a KXHuman, makes the cast yield null and counts as not riding.
bool IsRidingCharacter(const TreeNode* pOwner) {
    const auto* pHuman = dynamic_cast<const KXHuman*>(pOwner);
    return pHuman != nullptr && pHuman->m_nTypeCode == kCharacterTypeCode && pHuman->m_bMounted != 0;
}

// The unsigned subtraction survives a wrap of the millisecond clock: from 0xFFFFFF00 to 0x00000100
// is 512 ms, or 0.512 of a 1000 ms duration. Read as signed, a start still ahead gives a negative
// progress instead of a huge one. The duration must not be 0.
float SignedProgress(uint32_t uNow, uint32_t uStart, uint32_t uDuration) {
    return float(int32_t(uNow - uStart)) / float(uDuration);
}

} // namespace

// ---- shield ----

KXSkillMagicShield::KXSkillMagicShield(KXHuman* pOwner, int32_t nKind) {
    m_nKind = nKind;
    m_dwDuration = 1000;
    m_pLink = pOwner;
    SetColor(0xFFFFFFFF);
}

// Keeps the channels apart so that FrameUpdate can scale each one without bits spilling into its
// neighbour. 0xFF2255AA becomes 255, 34, 85 and 170.
void KXSkillMagicShield::SetColor(uint32_t dwArgb) {
    m_nAlpha = int32_t(dwArgb >> 24);
    m_nRed = int32_t((dwArgb >> 16) & 0xFF);
    m_nGreen = int32_t((dwArgb >> 8) & 0xFF);
    m_nBlue = int32_t(dwArgb & 0xFF);
}

void KXSkillMagicShield::Restart(uint32_t) {
    m_dwStartTime = StampNotZero(EffectNow());
    m_bActive = 1;
}

int KXSkillMagicShield::UpdateVisibility() {
    return UpdateMeshVisibility(kRingMesh);
}

// An idle shield returns at once. A running one measures from the start stamp rather than adding
// up frames, so skipped frames do not lengthen the flash.
int KXSkillMagicShield::FrameUpdate(uint32_t) {
    if (m_bActive == 0) {
        return 1;
    }
    if (UpdateVisibility() == 0) {
        return 0;
    }
    m_fProgress = SignedProgress(EffectNow(), m_dwStartTime, m_dwDuration);
    if (m_fProgress > 1.0f) {
        m_bActive = 0;
        // Restart sets only the stamp and the active flag, so m_fProgress is still above 1 until
        // the next update. Clearing the view flag here keeps Draw from using that old value.
        m_bInView = 0;
        return 1;
    }
    if (m_pLink != nullptr) {
        GetOwnerPosition(m_pLink, &m_vPosition);
    }
    // The test above used the position of an earlier frame; the owner may have moved, so
    // visibility is worked out again from the new one.
    UpdateVisibility();
    // Rises from 0 at the start to 1 at half time and back to 0 at the end.
    float s = std::fabs(std::sin(m_fProgress * kPi));
    if (m_nKind == 2) {
        m_vPosition.y -= 0.3f;
    } else if (m_nKind == 3) {
        // The shift is added to the position just copied from the owner, so with an owner it does
        // not build up from frame to frame.
        m_vPosition.y += s;
    }
    const bool bShell = m_nKind == 4;
    if (bShell) {
        // Halves the shell's peak: a channel of 255 reaches 127 at half time.
        s *= 0.5f;
    }
    // Meshes that cannot be had are not painted; the flash keeps its clock.
    for (int32_t nMesh : {bShell ? kShellMesh : kRingMesh, bShell ? kShellMesh2 : kRingMesh2}) {
        // The rings are painted with alpha 0, so their pulse lies in the colour alone; the shell
        // fades its alpha as well.
        const int32_t a = bShell ? int32_t(float(m_nAlpha) * s) : 0;
        PaintPulse(GetSkillMesh(nMesh), a, int32_t(float(m_nRed) * s), int32_t(float(m_nGreen) * s),
                   int32_t(float(m_nBlue) * s));
    }
    // One full turn per flash: a progress of 0.25 gives a quarter turn.
    m_fSpin = m_fProgress * 2.0f * kPi;
    return 1;
}

int KXSkillMagicShield::Draw() {
    if (g_bReducedEffects == 1 || m_fProgress < 0.05f || m_bActive == 0 || m_bInView == 0) {
        return 1;
    }
    const bool bShell = m_nKind == 4;
    KXMesh* pFirst = GetSkillMesh(bShell ? kShellMesh : kRingMesh);
    KXMesh* pSecond = GetSkillMesh(bShell ? kShellMesh2 : kRingMesh2);
    RenderDevice* pDevice = g_pRenderDevice;
    if (pFirst == nullptr || pSecond == nullptr || pDevice == nullptr) {
        return 0;
    }
    // -1 leaves the texture in place for kinds 0 and 1. PaintPulse hands the current texture back
    // when it paints, so the choice made here lasts through later frames.
    const int32_t nTexture = m_nKind == 4 ? 202 : m_nKind >= 2 ? 99 : -1;
    if (nTexture >= 0) {
        pFirst->m_aTextureIndex[0] = nTexture;
        pSecond->m_aTextureIndex[0] = nTexture;
    }
    // The early returns all lie above this line, so the fog and mesh states changed from here on
    // are put back on the way out.
    pDevice->SetRenderState(plat::D3DRS_FOGENABLE, 0);
    EnterSkillMeshStates();
    const bool bRiding = IsRidingCharacter(m_pLink);
    const Vector3& v = m_vPosition;
    if (bShell) {
        // A mounted character gets the plain shell size whatever m_fSizeFactor says. The factor
        // scales the height offset too, so a larger shell also sits higher.
        const float f = bRiding ? 1.0f : m_fSizeFactor;
        pFirst->m_fScaleXZ = pSecond->m_fScaleXZ = 1.3f * f;
        const float fY = v.y + (m_fHeightOffset + 0.6f) * f;
        const float fYaw = kPi - m_fSpin;
        pFirst->RenderAt(v.x - 0.5f, fY, v.z, fYaw, -kPi / 6.0f, -kPi / 6.0f, 0, 0);
        pSecond->RenderAt(v.x, fY, v.z, fYaw, -kPi / 6.0f, -kPi / 6.0f, 0, 0);
    } else {
        const float f = bRiding ? 1.5f : 1.0f;
        struct Pass {
            float fWidth, fDy, fYaw;
        };
        // Each pass draws both ring meshes, ten draws in all. The width is multiplied by the
        // riding factor, so the third pass is 2.0 wide on foot and 3.0 when mounted.
        const Pass kPasses[5] = {
            {1.0f, 0.0f, 0.0f},         {1.5f, -0.1f, kPi / 4.0f},  {2.0f, -0.2f, kPi / 2.0f},
            {2.0f, -0.1f, -kPi / 4.0f}, {1.5f, -0.2f, -kPi / 2.0f},
        };
        for (const Pass& rPass : kPasses) {
            pFirst->m_fScaleXZ = pSecond->m_fScaleXZ = rPass.fWidth * f;
            const float fY = v.y + rPass.fDy + m_fHeightOffset * f;
            const float fYaw = rPass.fYaw - m_fSpin;
            pFirst->RenderAt(v.x, fY, v.z, fYaw, 0.0f, kPi / 2.0f, 0, 0);
            pSecond->RenderAt(v.x, fY, v.z, fYaw, 0.0f, kPi / 2.0f, 0, 0);
        }
    }
    // Restores the device's own fog setting instead of plain 1, so a scene without fog stays
    // without it.
    pDevice->SetRenderState(plat::D3DRS_FOGENABLE, pDevice->m_nFogEnable);
    LeaveSkillMeshStates();
    return 1;
}

// ---- portal ----

KXSkillTownPortal::KXSkillTownPortal(float fX, float fY, float fZ, int32_t nKind) {
    m_vPosition = Vector3{fX, fY, fZ};
    m_nKind = nKind;
    m_dwDuration = 1000;
    // A kind outside 0 to 3 takes the first colour, which keeps the index inside the table.
    SetColor(g_aTownPortalColors[nKind >= 0 && nKind < 4 ? nKind : 0]);
    PlaySkillSound(159);
}

void KXSkillTownPortal::SetColor(uint32_t dwArgb) {
    m_dwColor = dwArgb;
    m_nAlpha = int32_t(dwArgb >> 24);
    m_nRed = int32_t((dwArgb >> 16) & 0xFF);
    m_nGreen = int32_t((dwArgb >> 8) & 0xFF);
    m_nBlue = int32_t(dwArgb & 0xFF);
}

int KXSkillTownPortal::UpdateVisibility() {
    return UpdateMeshVisibility(kPortalMesh);
}

int KXSkillTownPortal::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    // A zero result leaves before the progress is computed, so the end of the portal is noticed
    // only on a frame that passes this test.
    if (UpdateVisibility() == 0) {
        return 0;
    }
    m_fProgress = SignedProgress(uNow, m_dwStartTime, m_dwDuration);
    if (m_fProgress > 1.0f) {
        MarkEffectDead(this);
        return 1;
    }
    const float p = m_fProgress;
    const float s = std::fabs(std::sin(p * kPi));
    // Without the column mesh the glows still rise and the portal ends on time.
    KXMesh* pMesh = GetSkillMesh(kPortalMesh);
    if (pMesh != nullptr) {
        PaintSkillMesh(
            pMesh, PackArgb(0, int32_t(float(m_nRed) * s), int32_t(float(m_nGreen) * s), int32_t(float(m_nBlue) * s)),
            58);
    }
    // 0 is "none yet": the first glow comes at once wherever the clock stands (a signed difference from 0
    // would hold it back from 2^31 on), and a clock set back holds the next one.
    if (m_dwLastSpawnTime == 0 || int32_t(uNow - m_dwLastSpawnTime) > 100) {
        auto* pGlow = new (std::nothrow) KXEffectBillBoard2(94, 700, 1.5f, 1.5f, 1.5f, 0.0f, 0);
        if (pGlow != nullptr) {
            pGlow->m_nBlendMode = 1;
            pGlow->SetColor(m_dwColor);
            // Later glows start higher: at half time a glow begins 1.0 above the foot of the
            // portal.
            pGlow->m_vPosition = Vector3{m_vPosition.x, m_vPosition.y + 2.0f * p, m_vPosition.z};
            AddToEffectGroup(pGlow);
        }
        // Stamped even when the allocation failed, so the next try also waits more than 100 ms.
        m_dwLastSpawnTime = StampNotZero(uNow);
    }
    if (pMesh != nullptr) {
        // Kind 1 widens steadily from 0.2 to 0.9; the others swell from 0.5 to 1.0 at half time
        // and shrink back.
        const float fWidth = m_nKind == 1 ? 0.2f + 0.7f * p : 0.5f + 0.5f * s;
        pMesh->m_fScaleXZ = fWidth;
        pMesh->m_fScaleY = fWidth;
    }
    m_fHeightScale = p * kPi;
    return 1;
}

int KXSkillTownPortal::Draw() {
    if (m_fProgress < 0.05f || m_bInView != 1) {
        return 1;
    }
    KXMesh* pMesh = GetSkillMesh(kPortalMesh);
    if (pMesh == nullptr || g_pRenderDevice == nullptr) {
        return 0;
    }
    EnterSkillMeshStates();
    // Replaces the Y scale that FrameUpdate left in the mesh, so the column grows with progress
    // towards pi while its width follows the kind's own curve.
    pMesh->m_fScaleY = m_fHeightScale;
    pMesh->RenderAt(m_vPosition.x, m_vPosition.y, m_vPosition.z, 0.0f, 0.0f, kPi / 2.0f, 0, 0);
    LeaveSkillMeshStates();
    return 1;
}
