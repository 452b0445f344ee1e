// KXHuman initialisation: the body, cloak and wing models built from the part table and costume, the weapon
// effects, the ground shadow and the five shields; the placing slots and the footstep kind.
#include "characters/kx_human.h"
#include "characters/kx_human_route_ends.h"

#include <cstring>

#include "characters/kx_human_init_rules.h"
#include "characters/kx_human_tables.h"
#include "characters/wing_lookup.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "core/scene_interface.h"
#include "effects/effect_billboard.h"
#include "effects/effect_mesh.h"
#include "effects/fx3d_kinds.h"
#include "effects/fx3d_tables.h"
#include "effects/shade.h"
#include "effects/skill_aura.h"
#include "models/skinned_model.h"
#include "render/render_device.h"
#include "rules/float_rules.h"
#include "rules/item_defs.h"
#include "scenes/scene.h"
#include "world/kx_creatures.h"
#include "world/terrain_zone.h"

namespace {

// Builds what is drawn for one character from its part table, where part p has its mesh at index
// 2p and its texture at 2p+1, with refine, glow and extra levels in arrays beside it. InitObject
// drives it: the costume rewrites the table first, the class and type rules follow, and then the
// body, cloak and wing models are made from the result, with the effects last. Models are owned
// here and deleted directly, while effect nodes hang in scene groups, so they go to the object
// manager and only their slots are cleared. Once m_dwRemoveTime is set, InitObject and the placing
// methods do nothing.
constexpr float kPi = 3.1415927f;
constexpr int kPartPairs = 8;

// A slot that an effect node filled: the node goes to the deferred deletion and the slot is cleared.
template <typename T> void ReleaseSlot(T*& rpNode) {
    if (rpNode == nullptr) {
        return;
    }
    // A released node follows nothing, whatever becomes of the character.
    rpNode->m_pLink = nullptr;
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->MarkDead(rpNode);
    } else {
        // With no manager the node is only flagged and not freed here, because it may still be the
        // child of a scene group.
        rpNode->m_byDead = 1;
    }
    rpNode = nullptr;
}

// The pointer is read before the reset, since an emptied reference could no longer hand the node
// over to the overload above.
template <typename T> void ReleaseSlot(NodeRef<T>& rRef) {
    T* pNode = rRef.Get();
    rRef.Reset();
    ReleaseSlot(pNode);
}

template <typename T, size_t N> void ReleaseSlots(T* (&apNodes)[N]) {
    for (T*& rp : apNodes) {
        ReleaseSlot(rp);
    }
}

// False means the tree did not take the node, so the caller still owns it and has to delete it, as
// BuildShade and BuildShields do.
bool AddToGroup(TreeNode* pGroup, TreeNode* pNode) {
    if (pGroup == nullptr) {
        return false;
    }
    pGroup->AddChild(pNode);
    return true;
}

TreeNode* EffectGroup() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
}

// Shadows and decals lie in the scene's ground effect group.
TreeNode* ShadeGroup() {
    // The cast of a null scene is null as well, so one test covers both a missing scene and one of
    // another kind.
    auto* pScene = dynamic_cast<KXScene*>(g_pCurrentScene);
    return pScene != nullptr ? pScene->m_pGroundEffectGroup : nullptr;
}

bool IsWeakAdapter() {
    return g_pRenderDevice != nullptr && g_pRenderDevice->m_nSavagaAdapter != 0;
}

// The weapon effect nodes of an old body model: switched off and handed to the deferred deletion.
void ReleaseWeaponEffects(SkinnedModel* pModel) {
    for (KXEffectWeaponFx*& rpFx : pModel->m_apWeaponFx) {
        if (rpFx == nullptr) {
            continue;
        }
        KXEffectWeaponFx* pFx = rpFx;
        rpFx = nullptr;
        // The effect's pointer to the model is cut here because InitObject deletes the model soon
        // afterwards, while the node may still wait for its own deletion.
        pFx->m_pModel = nullptr;
        // A node without a parent is in no tree, so nothing else can reach it through one and it
        // can be deleted at once.
        if (pFx->GetParent() == nullptr) {
            delete pFx;
        } else if (g_pObjectManager != nullptr) {
            g_pObjectManager->MarkDead(pFx);
        }
    }
}

} // namespace

// Gives a part the whole look of part 0: mesh, texture, refine, glow and extra level. For nPart 2
// the mesh goes to index 4 and the texture to index 5.
void KXHuman::CopyFacePart(int nPart) {
    m_asPart[2 * nPart] = m_asPart[0];
    m_asPart[2 * nPart + 1] = m_asPart[1];
    m_acPartRefine[nPart] = m_acPartRefine[0];
    m_acPartGlow[nPart] = m_acPartGlow[0];
    m_acPartExtra[nPart] = m_acPartExtra[0];
}

// Only refine and glow are zeroed; the extra levels stay as they are.
void KXHuman::ClearPartLights() {
    std::memset(m_acPartRefine, 0, sizeof(m_acPartRefine));
    std::memset(m_acPartGlow, 0, sizeof(m_acPartGlow));
}

// Returns the costume code: that of ApplyHeadCostume for a head item in range, kFullSuitCostume
// for a second face code of 3503 to 3506, otherwise 0. It edits m_asPart in place, so it has to
// run before ApplyBodyPartRules and BuildBodyModel read the table. pbWingHead is written before
// the first return and is valid on each path.
int32_t KXHuman::ApplyBodyCostume(bool* pbWingHead) {
    const int32_t nHead = m_sHeadItem;
    const bool bHeadRange =
        m_nModelClass != 29 && ((nHead >= 4150 && nHead <= 4199) || (nHead >= 4300 && nHead <= 4496));
    *pbWingHead = FindWingMotionEntry(nHead) != nullptr;
    if (bHeadRange || *pbWingHead) {
        // The costume switch clears the body parts, so the head item's mesh is laid on after it: setting
        // it first would leave nothing of it.
        const int32_t nCostume = ApplyHeadCostume();
        const ItemDef& rHead = GetItemDef(nHead);
        for (int p = 2; p <= 5; ++p) {
            m_asPart[2 * p] = rHead.m_nMeshNumber;
            m_asPart[2 * p + 1] = rHead.m_nTextureNumber;
        }
        return nCostume;
    }
    if (m_sFaceCode2 < 3503 || m_sFaceCode2 > 3506) {
        return 0;
    }
    m_asPart[2] = 0;
    m_asPart[3] = 0;
    const int32_t f = m_sFaceCode;
    // -1 means that no suit mesh was found: parts 2 to 5 then keep their meshes and lose only
    // their textures. A face code of 17 gives mesh 97 to the four parts, a face code of 12 leaves
    // their meshes alone.
    int32_t nSuitMesh = -1;
    if (f >= 6 && f <= 9) {
        nSuitMesh = 95;
    } else if (f >= 16 && f <= 19) {
        nSuitMesh = 97;
    } else if (f >= 26 && f <= 29) {
        nSuitMesh = 76;
    } else if (f >= 36 && f <= 39) {
        nSuitMesh = 78;
    }
    for (int p = 2; p <= 5; ++p) {
        m_asPart[2 * p + 1] = 0;
        if (nSuitMesh >= 0) {
            m_asPart[2 * p] = static_cast<int16_t>(nSuitMesh);
        }
    }
    // This has to come after the loop, as the copy overwrites what the loop wrote. With face code
    // 23, parts 1 to 5 end up with the mesh, texture and lights of part 0; in the other branch the
    // suit is left without refine and glow.
    if ((f >= 22 && f <= 25) || m_nModelClass == 63) {
        for (int p = 1; p <= 5; ++p) {
            CopyFacePart(p);
        }
    } else {
        ClearPartLights();
    }
    return kFullSuitCostume;
}

// Runs only when no costume is worn. The face part is copied before the lights are cleared, so
// types such as 45 keep the copied mesh and texture but not the copied lights.
void KXHuman::ApplyModelTypePartRules() {
    const int32_t nType = m_nModelType;
    if (HeadTakesFacePart(nType)) {
        CopyFacePart(1);
    }
    if (nType == 45 || nType == 46 || nType == 53 || nType == 55 || nType == 56 || nType == 57) {
        ClearPartLights();
        if (nType == 45) {
            m_acPartRefine[2] = 8;
            m_acPartGlow[2] = 2;
        } else if (nType == 46) {
            m_acPartRefine[2] = 13;
            m_acPartGlow[2] = 2;
        } else if (nType == 53) {
            m_acPartRefine[0] = m_acPartRefine[1] = m_acPartRefine[2] = 13;
            // BuildBodyModel reads the scale later, as do the cloak, the shadow and the
            // decorations, so they all follow this size.
            m_fScale = 2.0f;
        } else if (nType == 55) {
            m_acPartRefine[0] = m_acPartRefine[1] = 13;
            // This writes the table entry of type 55 itself, not a value kept in this character.
            ModelSizeTable[55][0] = 0.449f;
            ModelSizeTable[55][1] = 0.449f;
        } else {
            // Types 56 and 57 come here: parts 0 to 4 are lit, and the later parts stay at the
            // zero set above.
            for (int p = 0; p <= 4; ++p) {
                m_acPartRefine[p] = 13;
            }
        }
    }
}

// Returns the body flag for the model and finishes the part table. The order counts: the type
// rules see the character's own model type, which a costume may replace with 0 further down, and
// the invisible case clears the lights last.
int32_t KXHuman::ApplyBodyPartRules(int32_t nCostume) {
    if (nCostume == 0) {
        ApplyModelTypePartRules();
    }
    const int32_t nClass = m_nModelClass;
    const int32_t nType = m_nModelType;
    if (nClass == 40) {
        // Only the meshes of parts 6 and 7 are emptied; their textures stay in the table.
        m_asPart[12] = 0;
        m_asPart[14] = 0;
    }
    if (nType == 26 || nType == 35) {
        CopyFacePart(1);
        CopyFacePart(2);
    } else if (nType == 11 || nType == 37 || nType == 44) {
        for (int p = 1; p <= 4; ++p) {
            CopyFacePart(p);
        }
    }
    // This comes after the type rules, so for these three classes parts 1 to 5 show part 0
    // whatever was set before.
    if (nClass == 39 || nClass == 40 || nClass == 63) {
        for (int p = 1; p <= 5; ++p) {
            CopyFacePart(p);
        }
    } else if (nClass == 62 && m_asPart[0] == 2) {
        m_acPartRefine[0] = m_acPartRefine[1] = 4;
    }
    int32_t bBodyFlag = IsBodyFlagClass(nClass) ? 1 : 0;
    const int16_t nFaceMesh = m_asPart[0];
    // These face meshes fill the gaps in the body with mesh 40 and put themselves on part 1. With
    // face mesh 80 and parts 2 to 5 at 0, 7, 0, 0 the result is 40, 7, 40, 40, and part 1 gets 80.
    if (nFaceMesh == 40 || nFaceMesh == 80 || nFaceMesh == 64) {
        for (int p = 2; p <= 5; ++p) {
            if (m_asPart[2 * p] == 0) {
                m_asPart[2 * p] = 40;
            }
        }
        m_asPart[2] = nFaceMesh;
    }
    // Any class other than 1, 2, 4 and 8 in a costume that is not the full suit is drawn as model
    // type 0. The change is kept in the member, so the cloak, wings, shadow and footsteps built
    // later also see type 0.
    if (nClass != 1 && nClass != 2 && nClass != 4 && nClass != 8 && nCostume != 0 && nCostume != kFullSuitCostume) {
        bBodyFlag = 1;
        m_nModelType = 0;
    }
    // Done after the other rules, since several of them set or copy light levels and would
    // otherwise bring them back.
    if (m_bInvisible != 0) {
        ClearPartLights();
        std::memset(m_acMountPartGlow, 0, sizeof(m_acMountPartGlow));
    }
    return bBodyFlag;
}

void KXHuman::BuildBodyModel(int32_t nCostume, int32_t bBodyFlag) {
    int16_t asParts[2 * kPartPairs];
    // GetCostumePart works on this copy, so what it writes there reaches the new model but not the
    // character's own part table.
    std::memcpy(asParts, m_asPart, sizeof(asParts));
    GetCostumePart(asParts);
    // One array carries both levels: refine at 0 to 7 and glow at 8 to 15, so the glow of part 2
    // is at index 10.
    uint8_t acLights[2 * kPartPairs];
    std::memcpy(acLights, m_acPartRefine, kPartPairs);
    std::memcpy(acLights + kPartPairs, m_acPartGlow, kPartPairs);
    const int32_t nClass = m_nModelClass;
    const int32_t bLastFlag = nClass == 26 || nClass == 33 || nClass == 40 || nClass == 63 ? 1 : 0;
    m_pModel = new SkinnedModel(asParts, acLights, m_nModelType, bBodyFlag, m_acPartExtra, 1,
                                static_cast<int16_t>(nCostume), bLastFlag);
    m_pModel->m_pOwnerObject = this;
    m_pModel->Build();
    m_pModel->m_nFrameTime = kCharacterFrameMs;
    float fHeightScale = m_fScale;
    // A type 31 body below full size is squashed in height: a scale of 0.5 gives 0.5 / 1.5, about
    // 0.33. At 1.0 the formula also gives 1.0, so there is no jump at the limit.
    if (m_nModelType == 31 && m_fScale < 1.0f) {
        fHeightScale = m_fScale / (2.0f - m_fScale);
    }
    m_pModel->m_vScale = Vector3{m_fScale, fHeightScale, m_fScale};
}

// The old cloak goes first, so each early return leaves the character without one. A cloak needs a
// team and a caped model type, and the type tested is the one ApplyBodyPartRules may have set to
// 0.
void KXHuman::BuildCloakModel(int32_t nCostume, bool bWingHead) {
    delete m_pCloakModel;
    m_pCloakModel = nullptr;
    if (m_cTeam == 0 || !IsCapedModelType(m_nModelType)) {
        return;
    }
    int16_t asParts[2 * kPartPairs] = {};
    uint8_t acLights[2 * kPartPairs] = {};
    int16_t nCostumeOfCloak = 0;
    // A wing head item gives a costume code but still wears the normal cloak. The full suit takes
    // one of three cloak pictures, and any other costume has no cloak.
    if (nCostume == 0 || bWingHead) {
        asParts[1] = static_cast<int16_t>(m_sCloakTexture);
        acLights[0] = m_cCloakRefine;
    } else if (nCostume == kFullSuitCostume) {
        asParts[1] = static_cast<int16_t>(SuitCloakTexture(m_sCloakItem));
        // Only the low byte of the party id fits the light entry: 0x0123 becomes 0x23.
        acLights[0] = static_cast<uint8_t>(m_sPartyId & 0xFF);
        nCostumeOfCloak = kFullSuitCostume;
    } else {
        return;
    }
    acLights[kPartPairs] = m_cCloakGlow;
    m_pCloakModel = new SkinnedModel(asParts, acLights, kCloakModelType, 0, nullptr, 1, nCostumeOfCloak, 0);
    m_pCloakModel->Build();
    m_pCloakModel->m_nFrameTime = kCharacterFrameMs;
    m_pCloakModel->m_vScale = Vector3{m_fScale, m_fScale, m_fScale};
    m_pCloakModel->SetFixedOrientation(1, m_nMountModelType);
}

void KXHuman::BuildShade() {
    // Released before the tests, so a character that no longer qualifies for a shadow loses the
    // one it had.
    ReleaseSlot(m_pShade);
    if (g_bReducedEffects != 0 || IsWeakAdapter()) {
        return;
    }
    const ShadeLook rLook = ShadeLookOfModelType(m_nModelType, m_bMounted > 0, m_asPart[2]);
    if (rLook.nCells == 0) {
        return;
    }
    auto* pShade = new KXShade(rLook.nCells, rLook.nTexture, m_fScale);
    pShade->SetPosition(0.0f, 0.0f);
    TreeNode* pGroup = ShadeGroup();
    if (pGroup == nullptr) {
        // A scene with no ground effect group gets the shadow in its general effect group instead.
        pGroup = EffectGroup();
    }
    if (!AddToGroup(pGroup, pShade)) {
        delete pShade;
        return;
    }
    m_pShade.Set(pShade);
}

// Shields exist for model classes up to 8; for higher classes the old ones are released and the
// slots stay null. They are all created first and then put in the group, so a failure there has to
// undo the whole set.
void KXHuman::BuildShields() {
    ReleaseSlots(m_apShield);
    if (m_nModelClass > 8) {
        return;
    }
    KXSkillMagicShield* apByKind[5];
    for (int k = 0; k < 5; ++k) {
        apByKind[k] = new KXSkillMagicShield(this, k);
    }
    // The slot index is not the kind: slot 0 holds kind 2, slot 1 kind 3, slot 2 kind 1, slot 3
    // kind 0 and slot 4 kind 4.
    const int anSlotKinds[5] = {2, 3, 1, 0, 4};
    for (int i = 0; i < 5; ++i) {
        m_apShield[i] = apByKind[anSlotKinds[i]];
    }
    TreeNode* pGroup = EffectGroup();
    // The order in the group differs from the slot order and is given here by kind.
    for (int nKind : {1, 0, 4, 2, 3}) {
        if (!AddToGroup(pGroup, apByKind[nKind])) {
            // Without an effect group nothing would ever delete them.
            for (int i = 0; i < 5; ++i) {
                m_apShield[i] = nullptr;
            }
            for (KXSkillMagicShield* p : apByKind) {
                // Only shields that no tree has taken are deleted here; one with a parent belongs
                // to its group.
                if (p->GetParent() == nullptr) {
                    delete p;
                }
            }
            return;
        }
    }
}

void KXHuman::ReleaseInitEffects() {
    ReleaseSlots(m_apShield);
    ReleaseSlots(m_apAuraA);
    ReleaseSlots(m_apAuraB);
    ReleaseSlots(m_apAuraC);
    ReleaseSlots(m_apAuraObject);
    ReleaseSlot(m_pShade);
}

// Returns 0 and changes nothing for a character under removal, otherwise 1. It may run again on a
// living character, as the item messages do after a change of equipment, so each step drops its
// old model or nodes before making new ones.
int32_t KXHuman::InitObject() {
    if (m_dwRemoveTime != 0) {
        return 0;
    }
    DrawNamePlate(0);
    if (m_pModel != nullptr) {
        // The effects and the owner link are cut while the old model still exists, because the
        // list of effects is read from it.
        m_pModel->m_pOwnerObject = nullptr;
        ReleaseWeaponEffects(m_pModel);
    }
    bool bWingHead = false;
    const int32_t nCostume = ApplyBodyCostume(&bWingHead);
    delete m_pModel;
    m_pModel = nullptr;
    const int32_t bBodyFlag = ApplyBodyPartRules(nCostume);
    BuildBodyModel(nCostume, bBodyFlag);
    SetWeaponGlowLevel(m_nWeaponGlowLevel);
    // With left weapon class 41 both hands take their effect from the left weapon's code.
    AttachWeaponFx(this, 0, m_nLeftWeaponClass == 41 ? m_sLeftWeaponCode : m_sRightWeaponCode);
    AttachWeaponFx(this, 1, m_sLeftWeaponCode);
    BuildCloakModel(nCostume, bWingHead);
    ReloadWingModel();
    RefreshPartMeshes();
    // A character with no hit points left starts in life state 4 with motion 12 instead of motion
    // 1.
    if (m_Score.m_nHp < 1) {
        m_nLifeState = 4;
        SetMotion(12, 1);
    } else {
        SetMotion(1, 1);
    }
    // The aura slots must be empty before BuildDecorations: for classes 33 and 38 it builds only
    // when the slot is null, and the rings of classes 36 and 37 are stored without releasing what
    // was there.
    ReleaseSlots(m_apAuraA);
    ReleaseSlots(m_apAuraB);
    ReleaseSlots(m_apAuraC);
    BuildDecorations();
    BuildShade();
    SetFootstepKind();
    BuildShields();
    return 1;
}

// Class 44 ignores the yaw it is given and always faces pi. Both ends of the turn are set to the
// resulting yaw, so no earlier turn goes on.
void KXHuman::SetAngle(float fPitch, float fYaw, float fRoll) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    KXObject::SetAngle(fPitch, m_nModelClass == 44 ? kPi : fYaw, fRoll);
    m_fTargetYaw = m_fYaw;
    m_fTurnFromYaw = m_fYaw;
}

void KXHuman::SetPosition(float fX, float fHeight, float fZ) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    ApplyPosition(fX, fHeight, fZ);
    m_fTargetHeight = fHeight;
    // The members are used instead of the arguments, so the route starts from the position that
    // ApplyPosition really left. Both segment ends and every route point get this one spot and the
    // vector is zero, so nothing of an old walk remains.
    m_vSegmentTarget = HumanPoint2{m_fX, m_fZ};
    m_vSegmentStart = HumanPoint2{m_fX, m_fZ};
    m_Cell = HumanCell{TruncToInt(m_fX), TruncToInt(m_fZ)};
    m_vSegmentVector = HumanPoint2{0.0f, 0.0f};
    for (auto& rPoint : m_avRoute) {
        rPoint = HumanPoint2{m_fX, m_fZ};
    }
    NoteRouteEnd(*this);
    m_LastSentTarget = m_Cell;
}

void KXHuman::InvalidateDeviceObjects() {
    if (m_dwRemoveTime != 0) {
        return;
    }
    if (m_pModel != nullptr) {
        m_pModel->ReleaseMeshes();
    }
}

void KXHuman::ReloadWingModel() {
    if (m_dwRemoveTime != 0) {
        return;
    }
    delete m_pWingModel;
    // The wing is gone from here on; an item outside 7000 to 7499, an uncaped type or a mesh
    // without a wing type leaves none.
    m_pWingModel = nullptr;
    if (m_sWingItem < 7000 || m_sWingItem > 7499 || !IsCapedModelType(m_nModelType)) {
        return;
    }
    const ItemDef& rWing = GetItemDef(m_sWingItem);
    const int32_t nWingType = FindWingModelType(rWing.m_nMeshNumber);
    if (nWingType < 0) {
        return;
    }
    const WingLook rLook = WingLookOfItem(rWing, m_cWingGlowCode);
    m_cWingSparkRate = rLook.nSparkRate;
    m_cWingSparkColour = rLook.nSparkColour;
    int16_t asParts[2 * kPartPairs] = {};
    asParts[0] = rWing.m_nMeshNumber;
    asParts[1] = rWing.m_nTextureNumber;
    uint8_t acLights[2 * kPartPairs] = {};
    // The glow level fills the eight refine entries; the second half of the array stays zero.
    std::memset(acLights, rLook.nGlowLevel, kPartPairs);
    m_pWingModel = new SkinnedModel(asParts, acLights, nWingType, 0, nullptr, 1, 0, 0);
    m_pWingModel->m_nOrientationMode = 1; // placed by the drawing at the body's attach frame
    m_pWingModel->Build();
    m_pWingModel->m_nFrameTime = kCharacterFrameMs;
}

void KXHuman::SetFootstepKind() {
    if (m_dwRemoveTime != 0) {
        return;
    }
    const int32_t nKind = m_bMounted == 1 ? m_nMountModelType : m_nModelType;
    // The current kind goes in as the fallback, so a type missing from the table keeps the kind it
    // had.
    m_nFootstepKind = FootstepKindOf(nKind, m_asMountPart[0], m_nFootstepKind);
}
