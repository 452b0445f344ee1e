// KXHuman's status flags from its affects, its weapon meshes and stance, and the fire of two skills.
#include <cstddef>

#include "characters/kx_human.h"
#include "characters/kx_human_equipment.h"
#include "core/scene_interface.h"
#include "effects/effect_spark.h"
#include "effects/effect_swswing.h"
#include "effects/fx3d_tables.h"
#include "field/field_item_state.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "models/skinned_model.h"
#include "rules/client_log.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "world/kx_creatures.h"

namespace {

// The byte flags each affect type sets (up to three; null ends the list). Types 5 and 40 also set the
// 32-bit m_bAffect5, types 8 and 29 are set apart.
struct AffectFlagRow {
    int nType;
    uint8_t KXHuman::*apFlags[3];
};

// Several types share a flag: 40, 44 and 45 all set m_bMoveBlocked. A flag can therefore not be
// cleared when one affect ends; UpdateAffectFlags clears them all and sets them again from the
// full list.
const AffectFlagRow kAffectFlagRows[] = {
    {1, {&KXHuman::m_bAffect1}},
    {2, {&KXHuman::m_bAffect2}},
    {3, {&KXHuman::m_bAffect3}},
    {4, {&KXHuman::m_bAffect4}},
    {6, {&KXHuman::m_bAffect6}},
    {7, {&KXHuman::m_bAffect7}},
    {9, {&KXHuman::m_bAffect9}},
    {10, {&KXHuman::m_bAffect10}},
    {11, {&KXHuman::m_bAffect11}},
    {13, {&KXHuman::m_bAffect13}},
    {15, {&KXHuman::m_bAffect15}},
    {17, {&KXHuman::m_bAffect17}},
    {18, {&KXHuman::m_bAffect18}},
    {19, {&KXHuman::m_bAffect19}},
    {20, {&KXHuman::m_bAffect20}},
    {21, {&KXHuman::m_bAffect21}},
    {22, {&KXHuman::m_bAffect22}},
    {23, {&KXHuman::m_bAffect23}},
    {24, {&KXHuman::m_bAffect24}},
    {25, {&KXHuman::m_bAffect25}},
    {26, {&KXHuman::m_bAffect26}},
    {27, {&KXHuman::m_bAffect27}},
    {28, {&KXHuman::m_bInvisible}},
    {30, {&KXHuman::m_bAffect30}},
    {31, {&KXHuman::m_bAffect31}},
    {32, {&KXHuman::m_bAffect32}},
    {37, {&KXHuman::m_bAffect37}},
    {39, {&KXHuman::m_bAffect39}},
    {40, {&KXHuman::m_bMoveBlocked, &KXHuman::m_bAttackBlocked}},
    {44, {&KXHuman::m_bMoveBlocked}},
    {45, {&KXHuman::m_bMoveBlocked, &KXHuman::m_bAttackBlocked}},
};

// Null for a type without a row, such as 5 or 12; the caller then sets nothing from the table.
const AffectFlagRow* FindAffectRow(int nType) {
    for (const AffectFlagRow& r : kAffectFlagRows) {
        if (r.nType == nType) {
            return &r;
        }
    }
    return nullptr;
}

ItemSlot SlotOf(int nCode) {
    ItemSlot s{};
    s.m_nItemCode = int16_t(nCode);
    return s;
}

// The glow byte of a hand's weapon: the item's glow kind over the refine tier of its part.
uint8_t WeaponGlowByte(int nCode, uint8_t byRefine) {
    // Kind 3 at refine 9 gives 3 * 16 + 9 = 57. A refine above 15 would spill into the kind's
    // half, and a kind above 15 is cut off by the byte.
    return uint8_t(GetItemDef(nCode).m_nAppearance * 16 + byRefine);
}

// How far the glow runs along a weapon: the blade's reach along the mesh's own z axis.
float WeaponGlowLength(const KXMesh& rMesh) {
    return rMesh.m_fMaxZ;
}

} // namespace

// Rebuilds the flags from the affect slots, then passes them on to the weapon trails, the status
// panel and the move speed. Those steps read the finished flags, so they must stay after the loop.
void KXHuman::UpdateAffectFlags() {
    if (m_dwRemoveTime != 0 || m_pModel == nullptr) {
        return;
    }
    // Those bodies set the afterimage flag themselves.
    const bool bKeep26 = m_nModelClass == 34 || (m_nModelClass == 21 && m_asPart[0] == 10);
    for (const AffectFlagRow& r : kAffectFlagRows) {
        for (uint8_t KXHuman::*p : r.apFlags) {
            if (p != nullptr && !(bKeep26 && p == &KXHuman::m_bAffect26)) {
                this->*p = 0;
            }
        }
    }
    m_bAffect5 = 0;
    SetAffect29Flag(0);
    for (size_t i = 0; i < std::size(m_asAffect); ++i) {
        // The affect type is the upper byte of the slot's value: 0x2805 gives 40. Empty slots give
        // 0 and fall to the range check.
        const int nType = m_asAffect[i] >> 8;
        if (nType < 1 || nType > 45) {
            continue;
        }
        // No continue here: type 40 goes on to the table and sets its two block flags as well.
        if (nType == 5 || nType == 40) {
            m_bAffect5 = 1;
        }
        if (nType == 8) {
            // Type 8 counts only when bit 0 is set in the time entry of the same index, so the two
            // arrays must stay in step. This method raises m_bAffect8 but does not clear it.
            if ((m_aAffectTime[i].m_wFlags & 1u) != 0) {
                m_bAffect8 = 1;
            }
            continue;
        }
        if (nType == 29) {
            SetAffect29Flag(1);
            continue;
        }
        if (const AffectFlagRow* pRow = FindAffectRow(nType)) {
            for (uint8_t KXHuman::*p : pRow->apFlags) {
                if (p != nullptr) {
                    this->*p = 1;
                }
            }
        }
    }
    KXEffectSWSwing* const* apMesh = m_pModel->m_apTrails;
    for (int h = 0; h < 2; ++h) {
        if (KXEffectSWSwing* p = apMesh[h]) {
            p->m_bMotes = m_bAffect21;
            p->m_bEmbers = m_bAffect13;
            p->m_bHandGlow = m_bAffect27;
            p->m_nGlowMode = 0;
        }
    }
    // Trail 0 is the right hand and trail 1 the left. Only the right one also obeys
    // m_bWeaponGlowOff.
    if (apMesh[0] != nullptr) {
        apMesh[0]->m_bTipGlow = m_bAffect9 != 0 && m_sRightWeaponCode != 0 && m_bWeaponGlowOff == 0 ? 1 : 0;
    }
    if (apMesh[1] != nullptr) {
        apMesh[1]->m_bTipGlow = m_bAffect9 != 0 && m_sLeftWeaponCode != 0 ? 1 : 0;
    }
    // Only the player's own character in the field scene refreshes the panel, and only when the
    // hook has been set.
    if (g_pCurrentScene != nullptr && g_pCurrentScene->GetOwnCharacter() == this &&
        g_pCurrentScene->GetSceneId() == kSceneKindField && g_FieldItemHooks.RefreshStatusPanel != nullptr) {
        g_FieldItemHooks.RefreshStatusPanel(0);
    }
    if (m_bDirectMove == 0) {
        UpdateMoveSpeed(0);
    }
}

// Stores the codes and classes, attaches the weapon effects, measures the meshes, then sets up
// trails and stance. The early returns leave the later parts as they were, so new steps belong
// before or after them according to what they need.
void KXHuman::SetWeaponMeshes(int32_t nLeftCode, int32_t nRightCode) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    m_bWeaponGlowOff = 0;
    // A code outside the item table becomes 0, which the rest of the method treats as an empty
    // hand.
    const int nLeft = IsItemTableIndex(nLeftCode) ? nLeftCode : 0;
    const int nRight = IsItemTableIndex(nRightCode) ? nRightCode : 0;
    m_sLeftWeaponCode = int16_t(nLeft);
    m_sRightWeaponCode = int16_t(nRight);
    m_nLeftWeaponClass = GetItemAbility(SlotOf(nLeft), kEffectHandRule);
    m_nRightWeaponClass = GetItemAbility(SlotOf(nRight), kEffectHandRule);
    // A left weapon of class 41 supplies the effect for both hands; the right code is then not
    // used for hand 0.
    AttachWeaponFx(this, 0, m_nLeftWeaponClass == 41 ? nLeft : nRight);
    AttachWeaponFx(this, 1, nLeft);
    const int nLeftMask = GetItemAbility(SlotOf(nLeft), kEffectSlotMask);
    const int nRightMask = GetItemAbility(SlotOf(nRight), kEffectSlotMask);
    const ItemDef& rLeftDef = GetItemDef(nLeft);
    const ItemDef& rRightDef = GetItemDef(nRight);
    // One bad mesh number stops the update for both hands. Codes, classes and effects are already
    // new by then, while glow lengths, shown flags and stance keep their old values.
    if (rLeftDef.m_nMeshNumber < 0 || rRightDef.m_nMeshNumber < 0) {
        return;
    }
    const uint32_t dwKeep = MinutesToMilliseconds(3);
    KXMesh* pLeftMesh = GetManagedMesh(rLeftDef.m_nMeshNumber, 0, dwKeep);
    KXMesh* pRightMesh = GetManagedMesh(rRightDef.m_nMeshNumber, 0, dwKeep);
    if (pLeftMesh == nullptr || pRightMesh == nullptr) {
        WriteLogLine("NULL Mesh Check Weapon : L = %d R = %d\r\n", nLeft, nRight);
        return;
    }
    m_fRightWeaponGlow = WeaponGlowLength(*pRightMesh);
    m_fLeftWeaponGlow = WeaponGlowLength(*pLeftMesh);
    // Cleared before the stance choice, so a weapon stays hidden unless a rule below shows it.
    m_bRightWeaponShown = 0;
    m_bLeftWeaponShown = 0;
    if (m_pModel == nullptr) {
        return;
    }
    KXEffectSWSwing* pRightTrail = m_pModel->m_apTrails[0];
    KXEffectSWSwing* pLeftTrail = m_pModel->m_apTrails[1];
    const uint8_t byRightGlow = WeaponGlowByte(nRight, m_acPartRefine[6]);
    const uint8_t byLeftGlow = WeaponGlowByte(nLeft, m_acPartRefine[7]);
    // These three model classes skip the stance rules: motion set 0, a weapon shown whenever its
    // code is not 0, and a fixed thin glow in place of the measured blade length.
    if (m_nModelClass == 26 || m_nModelClass == 33 || m_nModelClass == 40) {
        SetMotionSet(0);
        m_bRightWeaponShown = nRight != 0 ? 1 : 0;
        m_bLeftWeaponShown = nLeft != 0 ? 1 : 0;
        constexpr float kThinGlow = 0.029f;
        if (pRightTrail != nullptr) {
            pRightTrail->m_fBladeLength = pRightTrail->m_fSparkleLength = kThinGlow;
            m_fRightWeaponGlow = kThinGlow;
            pRightTrail->m_nGrade = byRightGlow;
        }
        if (pLeftTrail != nullptr) {
            pLeftTrail->m_fBladeLength = pLeftTrail->m_fSparkleLength = kThinGlow;
            m_fLeftWeaponGlow = kThinGlow;
            pLeftTrail->m_nGrade = byLeftGlow;
        }
        return;
    }
    if (pRightTrail != nullptr) {
        // The sparkle ends 0.1 short of the blade's reach: a reach of 0.9 gives 0.8.
        pRightTrail->m_fSparkleLength = m_fRightWeaponGlow - 0.1f;
        pRightTrail->m_nGrade = byRightGlow;
    }
    if (pLeftTrail != nullptr) {
        pLeftTrail->m_fSparkleLength = m_fLeftWeaponGlow - 0.1f;
        pLeftTrail->m_nGrade = byLeftGlow;
    }
    // Repeats the tip glow rule of UpdateAffectFlags because the codes have just changed.
    // m_bWeaponGlowOff needs no test, as it was set to 0 above.
    if (pRightTrail != nullptr) {
        pRightTrail->m_bTipGlow = m_bAffect9 != 0 && nRight != 0 ? 1 : 0;
    }
    if (pLeftTrail != nullptr) {
        pLeftTrail->m_bTipGlow = m_bAffect9 != 0 && nLeft != 0 ? 1 : 0;
    }

    WeaponStanceInput in;
    in.m_nModelClass = m_nModelClass;
    in.m_nModelType = m_nModelType;
    in.m_bMounted = m_bMounted != 0;
    in.m_nLeftClass = m_nLeftWeaponClass;
    in.m_nRightClass = m_nRightWeaponClass;
    in.m_nLeftMask = nLeftMask;
    in.m_nRightMask = nRightMask;
    in.m_nLeftCode = nLeft;
    in.m_nRightCode = nRight;
    in.m_nPart0Mesh = m_asPart[0];
    WeaponStance s;
    // The rules change only what they cover, so the current motion set and the shown flags go in
    // as starting values and are written back afterwards.
    s.m_nStance = m_nMotionSet;
    s.m_bLeftShown = m_bLeftWeaponShown;
    s.m_bRightShown = m_bRightWeaponShown;
    ChooseWeaponStance(in, s);
    SetMotionSet(s.m_nStance);
    m_bLeftWeaponShown = s.m_bLeftShown;
    m_bRightWeaponShown = s.m_bRightShown;
    // -1 means the rules have no say and the model keeps its grip; any other value is stored, with
    // index 1 for the left hand and 0 for the right.
    if (s.m_nLeftHandFlag >= 0) {
        m_pModel->m_abReverseGrip[1] = uint8_t(s.m_nLeftHandFlag);
    }
    if (s.m_nRightHandFlag >= 0) {
        m_pModel->m_abReverseGrip[0] = uint8_t(s.m_nRightHandFlag);
    }
    // Motions numbered 14 and up play on; only lower ones are restarted for the new stance.
    if (s.m_bRestartMotion && m_nMotion < 14) {
        SetMotion(1, 1);
    }
}

void KXHuman::SpawnSkillFire(TreeNode* pFollowNode, int32_t nKind) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    Vector3& rAnchor = m_aAnchors[0];
    // An anchor of exactly zero on all axes counts as not set. Since rAnchor is a reference, the
    // replacement 1.5 above the character's height is stored in m_aAnchors[0] and used by later
    // calls too.
    if (rAnchor.x == 0.0f && rAnchor.y == 0.0f && rAnchor.z == 0.0f) {
        rAnchor = Vector3{m_fX, m_fHeight + 1.5f, m_fZ};
    }
    TreeNode* pGroup = g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
    if (pGroup == nullptr) {
        return;
    }
    // Null when the node is null or not a KXObject; the effect is still created with that null.
    auto* pFollow = dynamic_cast<KXObject*>(pFollowNode);
    if (nKind == 0) {
        // Kind 0 makes fire only for model type 20 with part 2 mesh 0 or 2, or for model class 35.
        // Kind 1 has no such condition, and other kinds create nothing.
        const bool bFireBody = (m_nModelType == 20 && (m_asPart[2] == 0 || m_asPart[2] == 2)) || m_nModelClass == 35;
        if (!bFireBody) {
            return;
        }
        auto* pFire = new KXFireEffect(rAnchor.x, rAnchor.y, rAnchor.z, pFollow, 42);
        pGroup->AddChild(pFire);
        // The fire hangs in the scene's effect group; this is a second pointer to the same node,
        // replacing the one from an earlier call.
        m_apFirePart[0] = pFire;
        return;
    }
    if (nKind == 1) {
        auto* pSpark = new KXEffectSpark(rAnchor.x, rAnchor.y, rAnchor.z, pFollow, 0.0f, 0.0f, 0.0f, 0xffff3300u,
                                         0xff551100u, 1000u, 1.0f, 5, 0.0f);
        pSpark->m_fJitter = 0.5f;
        pGroup->AddChild(pSpark);
    }
}
