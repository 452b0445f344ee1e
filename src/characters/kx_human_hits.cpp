// KXHuman's hit display, death, removal, label hiding and mouse hover.
#include <cmath>

#include "characters/kx_human.h"
#include "characters/kx_human_route_ends.h"
#include "characters/kx_human_frame.h"
#include "characters/kx_human_lookup.h"
#include "characters/kx_human_route.h"
#include "core/camera.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/effect_particle.h"
#include "effects/effect_swswing.h"
#include "effects/shade.h"
#include "effects/effect_mesh.h"
#include "effects/skill_aura.h"
#include "effects/skill_fire.h"
#include "world/kx_creatures.h"
#include "field/field_scene.h"
#include "fieldinput/field_status_panel.h"
#include "models/skinned_model.h"
#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"

namespace {

// ShowHpChange plays this motion as a flinch. While it or the death motion runs, a new hit starts
// neither a flinch nor a flash.
constexpr int32_t kHitMotion = 10;
constexpr int32_t kSkillRaiseDead = 31;

// An empty reference is skipped, so callers need not check that the control exists. Hiding leaves
// the reference set.
template <class T> void Hide(NodeRef<T>& rRef) {
    if (T* p = rRef.Get()) {
        p->SetVisible(0);
    }
}

// The object is only handed to the object manager as dead, not deleted here. The caller's pointer
// becomes null in either case, so a second call does nothing.
template <class T> void MarkDeadAndClear(T*& rp) {
    if (rp != nullptr) {
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->MarkDead(rp);
        }
        rp = nullptr;
    }
}

// Gives null when there is no current scene or it is not the field, so callers must test the
// result before touching field state.
KXFieldScene* CurrentField() {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        return nullptr;
    }
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

bool WeakAdapter() {
    return g_pRenderDevice != nullptr && g_pRenderDevice->m_nSavagaAdapter != 0;
}

TreeNode* EffectGroup() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
}

// A model type outside the table gives 0, which shrinks the pick box to nothing instead of reading
// past the table. Index 0 is used as half-width and index 1 as height.
float SizeOf(int32_t nModelType, int32_t nIndex) {
    return nModelType >= 0 && nModelType < kModelSizeEntries ? ModelSizeTable[nModelType][nIndex] : 0.0f;
}

using plat::D3DXVECTOR3;

// The hit distance t is dropped, so callers learn only hit or miss. HitTest therefore ranks
// overlapping characters by EyeDistance.
bool RayHitsTriangle(const D3DXVECTOR3& o, const D3DXVECTOR3& d, const D3DXVECTOR3& a, const D3DXVECTOR3& b,
                     const D3DXVECTOR3& c) {
    float u = 0.0f;
    float v = 0.0f;
    float t = 0.0f;
    return plat::D3DXIntersectTri(&a, &b, &c, &o, &d, &u, &v, &t) != 0;
}

// Two triangles a b c and c b' ... given as the quad's corners in order p0 p1 p2 p3 (p0-p1-p2, p1-p3-p2).
bool RayHitsQuad(const D3DXVECTOR3& o, const D3DXVECTOR3& d, const D3DXVECTOR3& p0, const D3DXVECTOR3& p1,
                 const D3DXVECTOR3& p2, const D3DXVECTOR3& p3) {
    return RayHitsTriangle(o, d, p0, p1, p2) || RayHitsTriangle(o, d, p1, p3, p2);
}

bool RayHitsFlatSquare(const D3DXVECTOR3& o, const D3DXVECTOR3& d, float x, float y, float z, float r) {
    return RayHitsQuad(o, d, {x - r, y, z - r}, {x + r, y, z - r}, {x - r, y, z + r}, {x + r, y, z + r});
}

// Measured in the x-z plane only; a height difference between camera and character does not count.
float EyeDistance(const KXCamera* pCamera, const KXHuman* pHuman) {
    const float dx = pCamera->m_afEye[0] - pHuman->m_fX;
    const float dz = pCamera->m_afEye[2] - pHuman->m_fZ;
    return std::sqrt(dx * dx + dz * dz);
}

PickRaySource g_pfnPickRay = nullptr;

} // namespace

// Passing null puts HitTest back on the render device's ray. The former source is returned so that
// a caller can restore it later.
PickRaySource SetPickRaySource(PickRaySource pfnSource) {
    const PickRaySource pfnOld = g_pfnPickRay;
    g_pfnPickRay = pfnSource;
    return pfnOld;
}

// Tests the ray against a few quads built from the size table, not against the model's mesh.
// Position is the middle of the base, and y0 is the bottom of the box.
bool HumanRayHit(const KXHuman& rHuman, const plat::D3DXVECTOR3& o, const plat::D3DXVECTOR3& d) {
    // A mounted character is picked by the size of its mount, but still with its own scale.
    const int32_t nSizeType = rHuman.m_bMounted != 0 ? rHuman.m_nMountModelType : rHuman.m_nModelType;
    const float fScale = rHuman.m_fScale;
    const float w = SizeOf(nSizeType, 0);
    const float hgt = SizeOf(nSizeType, 1) * fScale;
    const float y0 = rHuman.m_fHeight;
    const float x = rHuman.m_fX;
    const float z = rHuman.m_fZ;
    const int16_t sLeftMesh = rHuman.m_asPart[14];
    // These two meshes replace the box with a flat square at base height. The value passed is half
    // the side, so 2888 gives 6 x 6 units and 2889 gives 8 x 8.
    if ((sLeftMesh == 2888 || sLeftMesh == 2889) && rHuman.m_pModel != nullptr) {
        return RayHitsFlatSquare(o, d, x, y0, z, sLeftMesh == 2888 ? 3.0f : 4.0f);
    }
    // The giant body first gets one upright quad across x, wider than its box by 0.3 on each side.
    // With w 0.5 and scale 2, r goes from 1.5 to 1.3, while the box below uses 1.0.
    float r = w * fScale + 0.5f;
    if (rHuman.IsGiantBody()) {
        r -= 0.2f;
        if (RayHitsQuad(o, d, {x - r, y0 + hgt, z}, {x + r, y0 + hgt, z}, {x - r, y0, z}, {x + r, y0, z})) {
            return true;
        }
    }
    r = w * fScale;
    // The first quad slants from the top edge at x - r down to the bottom edge at x + r; the other
    // four are the upright sides. There is no top face, so a ray from straight above is caught by
    // the slanted quad.
    const bool bBox =
        RayHitsQuad(o, d, {x - r, y0 + hgt, z - r}, {x - r, y0 + hgt, z + r}, {x + r, y0, z - r}, {x + r, y0, z + r}) ||
        RayHitsQuad(o, d, {x - r, y0 + hgt, z - r}, {x - r, y0 + hgt, z + r}, {x - r, y0, z - r}, {x - r, y0, z + r}) ||
        RayHitsQuad(o, d, {x - r, y0 + hgt, z - r}, {x + r, y0 + hgt, z - r}, {x - r, y0, z - r}, {x + r, y0, z - r}) ||
        RayHitsQuad(o, d, {x + r, y0 + hgt, z - r}, {x + r, y0 + hgt, z + r}, {x + r, y0, z - r}, {x + r, y0, z + r}) ||
        RayHitsQuad(o, d, {x - r, y0 + hgt, z + r}, {x + r, y0 + hgt, z + r}, {x - r, y0, z + r}, {x + r, y0, z + r});
    if (bBox) {
        return true;
    }
    return rHuman.IsGiantBody() && RayHitsFlatSquare(o, d, x, y0, z, r);
}

// Gives -1 when there is no object manager. The remainder keeps the slot inside the skill bar
// whatever the stored slot byte is.
int32_t GetSelectedOwnSkill() {
    if (g_pObjectManager == nullptr) {
        return -1;
    }
    const ObjectManager& rManager = *g_pObjectManager;
    return DecodeSkillBarByte(rManager.m_abySkillBar[rManager.m_bySkillBarSlot % kSkillBarSlots]);
}

bool KXHuman::IsGiantBody() const {
    return m_nModelClass == 56 && m_asPart[0] == 0;
}

// Reads the hit points already stored in m_Score and does not subtract nDamage itself. The bars
// are refreshed even when the motion check skips flinch and flash.
void KXHuman::ShowHpChange(int32_t nDamage, int32_t, int32_t) {
    if (IsRemoved()) {
        return;
    }
    const int32_t nHp = m_Score.m_nHp;
    if (m_nMotion != kHitMotion && m_nMotion != kDeathMotion) {
        // The share is taken of the current hit points, not the maximum. Damage 30 at 100 HP gives
        // 0.3: above 0.2, so an ordinary character flinches, but class 66 needs more than 0.8.
        // With no HP left the raw damage is used, which affects only the flash.
        const float fRatio = nHp > 0 ? float(nDamage) / float(nHp) : float(nDamage);
        const bool bTough = m_nModelClass == 66;
        const float fThreshold = bTough ? 0.8f : 0.2f;
        const int32_t nChance = bTough ? 30 : 10;
        if (nHp > 0 && (fRatio > fThreshold || (CoreRand() % nChance == 0 && int32_t(fRatio) > 0))) {
            KXFieldScene* pField = CurrentField();
            bool bFlinch = true;
            if (pField != nullptr && pField->m_pMyHuman == this) {
                const bool bAttacking = m_nMotion >= 4 && m_nMotion <= 9;
                // The player's own character flinches only if its current motion has run for more
                // than 600 ms, and during motions 4 to 9 only about one time in five, so hits
                // seldom break an attack.
                bFlinch = (!bAttacking || CoreRand() % 5 == 0) && GetGameTimeNow() - m_dwMotionStart > 600;
            }
            if (bFlinch) {
                SetMotion(kHitMotion, 0);
            }
        }
        if (fRatio > 0.1f) {
            const float s = SizeOf(m_nModelType, 1) * m_fScale + 1.01f;
            auto* pFlash = new KXEffectBillBoard(119, 500, 1.5f * s, 1.5f * s, 1.5f * s, 0.002f, 1, 80);
            pFlash->m_vPosition = Vector3{m_fX, m_fHeight + 1.0f, m_fZ};
            if (WeakAdapter() || m_nModelClass == 44 || m_nModelClass == 45) {
                pFlash->m_nBlendMode = 1;
            }
            // The group takes over the flash once it is added. Without a group nothing would own
            // it, so it is deleted at once.
            if (TreeNode* pGroup = EffectGroup()) {
                pGroup->AddChild(pFlash);
            } else {
                delete pFlash;
            }
        }
    }
    // Clamped before the bars are set, so a hit larger than the remaining HP shows an empty bar
    // and not a negative value.
    if (m_Score.m_nHp < 0) {
        m_Score.m_nHp = 0;
    }
    KXFieldScene* pField = CurrentField();
    if (pField == nullptr || pField->m_pMyHuman != this) {
        if (SProgressBar* pBar = m_pHpBar.Get()) {
            // A non-zero big maximum means the big counters hold this character's values;
            // otherwise the ordinary score is shown.
            pBar->SetValue(m_nBigHpMax != 0 ? m_nBigHp : m_Score.m_nHp);
        }
        if (SProgressBar* pBar = m_pMpBar.Get()) {
            pBar->SetValue(m_nBigMpMax != 0 ? m_nBigMp : m_Score.m_nMp);
        }
    }
}

// Clears the field's links to this character, stops its route, plays the death motion and drops
// its affects. The object stays in the scene as a body; Remove does the final detaching.
void KXHuman::Die() {
    if (IsRemoved()) {
        return;
    }
    const uint32_t uNow = GetGameTimeNow();
    KXFieldScene* pField = CurrentField();
    const bool bOwn = pField != nullptr && pField->m_pMyHuman == this;
    if (bOwn) {
        pField->m_pAttackTarget = nullptr;
    }
    if (IsGiantBody() && pField != nullptr && pField->m_pGiantBoss == this) {
        pField->m_pGiantBoss = nullptr;
    }
    if (pField != nullptr && pField->m_nAreaBossId != 0 && pField->m_nAreaBossId == m_nValue) {
        pField->m_nAreaBossId = 0;
    }
    // The field links above are cleared on every call, but the route, effects and sound below must
    // run only once per death. m_bDead is set further down.
    if (m_bDead == 1) {
        return;
    }
    // Picks the route point nearest to the character: step 3 with fraction 0.7 gives 4, with 0.4
    // it stays 3. The clamp keeps the index within m_avRoute.
    int32_t nStep = m_nRouteStep + (m_fStepFraction > 0.5f ? 1 : 0);
    nStep = nStep < 0 ? 0 : nStep > kHumanRoutePoints - 1 ? kHumanRoutePoints - 1 : nStep;
    // All later points become copies of the chosen one, so the rest of the route leads nowhere and
    // the body does not keep walking.
    for (int32_t i = nStep + 1; i < kHumanRoutePoints; ++i) {
        m_avRoute[i] = m_avRoute[nStep];
    }
    NoteRouteEnd(*this);
    SetMotion(kDeathMotion, 0);

    if (m_nModelClass == 44) {
        const Vector3 vAt{m_fX, m_fHeight + 2.0f, m_fZ};
        // Only the visuals depend on the effect group; the sound after this block plays without it
        // too.
        if (TreeNode* pGroup = EffectGroup()) {
            ParticleBurstDesc desc;
            desc.x = vAt.x;
            desc.height = vAt.y;
            desc.z = vAt.z;
            desc.kind = 4;
            desc.count = 12;
            desc.sizeStep = 0.05f;
            desc.colour = 0xFFFFAA00;
            desc.texture = 56;
            desc.spread = 1.0f;
            desc.additive = 1;
            desc.lifetime = 1000;
            pGroup->AddChild(new KXEffectParticle(desc));
            pGroup->AddChild(new KXSkillExplosion2(vAt, 0, 1.0f, 210, 0x44444444));
            auto* pCloud = new KXEffectBillBoard(59, 2500, 0.2f, 0.2f, 0.2f, 0.003f, 1, 80);
            pCloud->m_vPosition = vAt;
            if (WeakAdapter()) {
                pCloud->m_nBlendMode = 1;
            }
            pCloud->SetColor(0xFFFFFFFF);
            pGroup->AddChild(pCloud);
        }
        PlaySoundById(309, 0, 0);
    }

    for (uint8_t* p : {&m_bAffect20, &m_bAffect2, &m_bAffect13, &m_bAffect1, &m_bAffect3, &m_bAffect7, &m_bAffect11,
                       &m_bAffect32, &m_bAffect17, &m_bAffect9, &m_bAffect15, &m_bAffect22, &m_bAffect10}) {
        *p = 0;
    }
    SetAffect29Flag(0);
    Hide(m_pMinimapDot);
    if (bOwn) {
        pField->m_nDeathTime = StampNotZero(uNow);
    }
    m_bHostile = 0;
    m_bDead = 1;
    m_aAnchors[0] = Vector3{m_fX, m_fHeight + 1.5f, m_fZ};
    // The shade is marked dead while the reference still reaches it; resetting first would lose
    // the pointer.
    if (KXShade* pShade = m_pShade.Get()) {
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->MarkDead(pShade);
        }
    }
    m_pShade.Reset();
    if (IsGiantBody()) {
        PlayGiantDeath();
    }
}

// Detaches the character from everything shown here that points at it, then gives up its effects
// and hides its labels. It does not delete the object. A repeated call returns at once.
void KXHuman::Remove() {
    if (IsRemoved()) {
        return;
    }
    const uint32_t uNow = GetGameTimeNow();
    // 0 is "not removed"; a removal at time 0 still counts.
    m_dwRemoveTime = uNow != 0 ? uNow : 1;
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->ForgetObject(this, m_pScene);
    }
    if (m_pScene != nullptr && m_pScene->GetSceneId() == kSceneKindField) {
        m_sRemoved = 1;
        if (auto* pField = dynamic_cast<KXFieldScene*>(m_pScene)) {
            if (pField->m_pAttackTarget == this) {
                pField->m_pAttackTarget = nullptr;
            }
            // The own character's pending targets are released through m_pMyHuman, so this has to
            // come before that pointer is cleared below.
            if (KXHuman* pOwn = pField->m_pMyHuman) {
                if (pOwn->m_pPendingAttackTarget.Get() == this) {
                    pOwn->m_pPendingAttackTarget.Reset();
                }
                if (pOwn->m_pPendingClickTarget.Get() == this) {
                    pOwn->m_pPendingClickTarget.Reset();
                }
            }
            // Targets that remember this character as their last attacker forget it. The
            // comparison needs the real id, so it must run before m_nValue becomes -1 at the end.
            // An id of 0 is an empty entry.
            for (int16_t sId : m_asTargetId) {
                if (sId == 0) {
                    continue;
                }
                KXHuman* pTarget = FindHumanByServerId(sId);
                if (pTarget != nullptr && pTarget->m_sLastAttackerId == m_nValue) {
                    pTarget->m_sLastAttackerId = 0;
                }
            }
            if (pField->m_pMenuTarget == this) {
                pField->m_pMenuTarget = nullptr;
            }
            if (pField->m_pMyHuman == this) {
                pField->m_pMyHuman = nullptr;
            }
        }
    }
    // The current scene is checked separately because it need not be the scene this character
    // belongs to.
    if (auto* pScene = dynamic_cast<KXScene*>(g_pCurrentScene)) {
        if (pScene->m_pPickedHuman == this) {
            pScene->m_pPickedHuman = nullptr;
        }
    }
    if (g_pObjectManager != nullptr) {
        if (KXCamera* pCamera = g_pObjectManager->GetCamera(); pCamera != nullptr && pCamera->GetFocus() == this) {
            pCamera->SetFocus(nullptr);
        }
    }
    if (m_pModel != nullptr) {
        // The model must not keep a pointer back to a removed owner. Its trails are switched off
        // before they are marked dead.
        m_pModel->m_pOwnerObject = nullptr;
        for (KXEffectSWSwing*& rpTrail : m_pModel->m_apTrails) {
            if (rpTrail != nullptr) {
                rpTrail->m_bTrailActive = 0;
                MarkDeadAndClear(rpTrail);
            }
        }
    }
    MarkDeadAndClear(m_pSpareEffectD);
    MarkDeadAndClear(m_pAffect30Sign);
    MarkDeadAndClear(m_pAffect39Sign);
    MarkDeadAndClear(m_pAffect30And39Sign);
    MarkDeadAndClear(m_pAffect25Clone);
    MarkDeadAndClear(m_pCompanionClone);
    if (KXShade* pShade = m_pShade.Get()) {
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->MarkDead(pShade);
        }
        m_pShade.Reset();
    }
    MarkDeadAndClear(m_pAffect17Glow);
    MarkDeadAndClear(m_pSpareEffectB);
    MarkDeadAndClear(m_pSpareEffectC);
    MarkDeadAndClear(m_pInvisibleSign);
    MarkDeadAndClear(m_pAffect24Mesh);
    for (TreeNode*& rp : m_apAffect37Ring) {
        MarkDeadAndClear(rp);
    }
    for (int32_t i = 0; i < kHumanAuraSlots; ++i) {
        MarkDeadAndClear(m_apAuraC[i]);
        MarkDeadAndClear(m_apAuraA[i]);
        MarkDeadAndClear(m_apAuraB[i]);
    }
    for (KXButterFly*& rp : m_apAuraObject) {
        MarkDeadAndClear(rp);
    }
    for (TreeNode*& rp : m_apAffect19Ring) {
        MarkDeadAndClear(rp);
    }
    for (TreeNode*& rp : m_apAttachedExtra) {
        MarkDeadAndClear(rp);
    }
    for (KXSkillMagicShield*& rp : m_apShield) {
        MarkDeadAndClear(rp);
    }

    Hide(m_pChatBubble);
    Hide(m_pNameLabel);
    Hide(m_GroupSignPanelRef);
    Hide(m_pShopSignText);
    Hide(m_pShopSignPanel);
    Hide(m_pGuildLabel);
    ShowTitleLabels(0);
    Hide(m_pHpBar);
    Hide(m_pMpBar);
    Hide(m_pExtraBar);
    Hide(m_pMinimapDot);
    // Set last, since the last-attacker cleanup above compares against the id.
    m_nValue = -1;
    m_bPartyMember = 0;
}

// Hides the labels without removing the character. Unlike Remove it also covers the target bar,
// its name and the frag label, and it leaves the minimap dot alone.
void KXHuman::HideLabels() {
    Hide(m_pHpBar);
    Hide(m_pMpBar);
    Hide(m_pExtraBar);
    Hide(m_pNameLabel);
    Hide(m_GroupSignPanelRef);
    Hide(m_pGuildLabel);
    ShowTitleLabels(0);
    Hide(m_pShopSignText);
    Hide(m_pShopSignPanel);
    Hide(m_pChatBubble);
    Hide(m_pTargetBar);
    Hide(m_pTargetBarName);
    Hide(m_pFragLabel);
}

// Updates m_bHovered and the scene's shared m_pPickedHuman, and returns the same value it stores
// in m_bHovered. Since each character is tested against the pick left by earlier ones, the nearest
// survives.
int32_t KXHuman::HitTest() {
    if (IsRemoved()) {
        return 0;
    }
    auto* pScene = dynamic_cast<KXScene*>(g_pCurrentScene);
    KXHuman* pOwn = pScene != nullptr ? pScene->m_pMyHuman : nullptr;
    // Taken before any change, so the code below can compare with the earlier pick and put it
    // back.
    KXHuman* pPrev = pScene != nullptr ? pScene->m_pPickedHuman : nullptr;
    const int32_t nSceneId = g_pCurrentScene != nullptr ? g_pCurrentScene->GetSceneId() : 0;
    const bool bSeesInvisible = pOwn != nullptr && pOwn->m_abAffect8Flags[1] != 0;
    // An invisible character can still be picked by itself, or when the own character's second
    // affect 8 flag is set.
    if ((m_nModelType >= 200 && IsPassThroughKind(m_nModelType)) || nSceneId == kSceneKindSelectServer ||
        m_bUntargetable != 0 || (m_bInvisible != 0 && pOwn != this && !bSeesInvisible)) {
        m_bHovered = 0;
        return 0;
    }
    const bool bLooksDead = m_nMotion == kDeathMotion || m_nMotion == 12 || m_bDead != 0;
    const bool bWantsDead = nSceneId == kSceneKindField && GetSelectedOwnSkill() == kSkillRaiseDead;
    // The two must agree. With skill 31 selected in the field only the dead can be picked; in
    // every other case only the living can.
    if (bLooksDead != bWantsDead) {
        if (pScene != nullptr && pScene->m_pPickedHuman == this) {
            pScene->m_pPickedHuman = nullptr;
        }
        m_bHovered = 0;
        return 0;
    }

    D3DXVECTOR3 o{};
    D3DXVECTOR3 d{};
    if (g_pfnPickRay != nullptr) {
        g_pfnPickRay(&o, &d);
    } else if (g_pRenderDevice != nullptr) {
        g_pRenderDevice->GetPickRay(&o, &d);
    }
    // Hovering over the name label counts as a hit even when the ray misses the body.
    const bool bHit = (m_pNameLabel && m_pNameLabel->IsHovered() != 0) || HumanRayHit(*this, o, d);

    // With no own character in the scene the pick is set here, even without a camera. If there is
    // a camera, the distance test below may still give it back to the earlier pick.
    if (bHit && pScene != nullptr && pOwn == nullptr) {
        pScene->m_pPickedHuman = this;
    }
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    int32_t nResult = bHit ? 1 : 0;
    if (pScene != nullptr && pCamera != nullptr && pOwn != this) {
        if (bHit) {
            // The earlier pick stays if it is nearer or equally near: at distance 4 it beats this
            // one at 6. This character still reports a hit, so the return value alone does not
            // tell who is picked.
            if (pPrev != nullptr && pPrev != this && EyeDistance(pCamera, pPrev) <= EyeDistance(pCamera, this)) {
                pScene->m_pPickedHuman = pPrev;
            } else {
                if (pPrev != nullptr && pPrev != this) {
                    pPrev->m_bHovered = 0;
                }
                pScene->m_pPickedHuman = this;
            }
            // A character closer than 1.5 to the eye does not count as hit, so one standing right
            // at the camera does not block the pick. The earlier pick is restored, or none if it
            // was this character.
            if (EyeDistance(pCamera, this) < 1.5f) {
                nResult = 0;
                pScene->m_pPickedHuman = pPrev == this ? nullptr : pPrev;
            } else if (m_nValue < kFirstNonPlayerId && pPrev != nullptr && pPrev != this &&
                       pPrev->m_nValue > kFirstNonPlayerId && pPrev->m_bHostile == 1) {
                pPrev->m_bHovered = 0;
                pScene->m_pPickedHuman = this;
            }
        } else if (pScene->m_pPickedHuman == this) {
            pScene->m_pPickedHuman = nullptr;
        }
    }
    if (bHit && nSceneId != kSceneKindField && pScene != nullptr && pScene->m_pPickedHuman != this) {
        PlaySoundIfIdle(52, 0, 0);
    }
    m_bHovered = nResult;
    return nResult;
}
