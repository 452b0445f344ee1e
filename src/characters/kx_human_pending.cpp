// Least forms of the character operations that the equipment, appearance, mount, motion, placement and
// initialisation code defines. They are weak: the full definitions replace them at link time, and this
// file goes once those are in.
#include "characters/kx_human.h"

#include "core/game_clock.h"

// Gives the character operations link-time defaults: some bodies do nothing, the device, position
// and angle methods hand over to KXObject, and the rest store or return a plain value. Being weak,
// a definition here yields to an ordinary one of the same signature without a duplicate-symbol
// error. PlayMotion goes through SetMotion, so it picks up whichever SetMotion is linked.
#define QEL_PENDING [[gnu::weak]]

QEL_PENDING void KXHuman::UpdateAffectFlags() {}
QEL_PENDING void KXHuman::SetWeaponMeshes(int32_t, int32_t) {}
QEL_PENDING void KXHuman::SpawnSkillFire(TreeNode*, int32_t) {}
QEL_PENDING void KXHuman::ApplyCharacterAppearance(const AppearanceRecord&) {}
QEL_PENDING void KXHuman::ApplyCharacterRecord(CharacterRecord&) {}
QEL_PENDING void KXHuman::SetPartTextures(const uint8_t*) {}
QEL_PENDING void KXHuman::SetModelKind(int32_t) {}
QEL_PENDING void KXHuman::SetAnimationSpeed(float) {}
QEL_PENDING int32_t KXHuman::ApplyHeadCostume() {
    return 0;
}
QEL_PENDING void KXHuman::RestoreDeviceObjects() {
    KXObject::RestoreDeviceObjects();
}
QEL_PENDING void KXHuman::SetWeaponGlowLevel(int32_t nLevel) {
    m_nWeaponGlowLevel = nLevel;
}
QEL_PENDING int32_t KXHuman::GetBackPieceVariantTexture(int32_t nBaseTexture) {
    return nBaseTexture;
}
QEL_PENDING void KXHuman::SetMountByNumber(uint32_t) {}
QEL_PENDING void KXHuman::RefreshPartMeshes() {}

QEL_PENDING int32_t KXHuman::InitObject() {
    return 1;
}
QEL_PENDING void KXHuman::SetPosition(float fX, float fHeight, float fZ) {
    // The KXObject:: qualifier selects the base version; without it the method would call itself
    // without end.
    KXObject::SetPosition(fX, fHeight, fZ);
}
QEL_PENDING void KXHuman::SetAngle(float fPitch, float fYaw, float fRoll) {
    KXObject::SetAngle(fPitch, fYaw, fRoll);
}
QEL_PENDING void KXHuman::ApplyPosition(float fX, float fHeight, float fZ) {
    KXObject::ApplyPosition(fX, fHeight, fZ);
}
QEL_PENDING void KXHuman::ApplyAngle(float fPitch, float fYaw, float fRoll) {
    KXObject::ApplyAngle(fPitch, fYaw, fRoll);
}
QEL_PENDING void KXHuman::InvalidateDeviceObjects() {
    KXObject::InvalidateDeviceObjects();
}
QEL_PENDING void KXHuman::ReloadWingModel() {}
QEL_PENDING void KXHuman::SetFootstepKind() {}
// Restarts the motion clock even when nMotion is already the current motion; the second argument
// is ignored.
QEL_PENDING void KXHuman::SetMotion(int32_t nMotion, int32_t) {
    m_nMotion = nMotion;
    m_dwMotionStart = GetGameTimeNow();
}
QEL_PENDING void KXHuman::PlayMotion(int32_t nMotion) {
    SetMotion(nMotion, 0);
}
QEL_PENDING void KXHuman::SetMotionSet(int32_t nSet) {
    // A removed character keeps its old motion set.
    if (!IsRemoved()) {
        m_nMotionSet = nSet;
    }
}
QEL_PENDING void KXHuman::UpdateMoveSpeed(int32_t) {}
QEL_PENDING void KXHuman::StartTurn(float) {}
QEL_PENDING void KXHuman::SetStepEffectFlag(int32_t) {}
QEL_PENDING bool KXHuman::IsOnTile(float fX, float fZ, int32_t nTileX, int32_t nTileZ) const {
    // A tile is 128 units wide: fX = 300 gives 2.34, so tile 2. The cast truncates toward zero, so
    // -5 also lands in tile 0.
    return int32_t(fX / 128.0f) == nTileX && int32_t(fZ / 128.0f) == nTileZ;
}

// Reads a slot's two extra item code bits, packed four slots to a byte. Slots outside the mapping
// and a null array give 0; pairs run up to 11, so pHighBits needs three readable bytes.
QEL_PENDING int32_t GetItemCodeHighBits(const uint8_t* pHighBits, int32_t nSlot) {
    int32_t nPair = -1;
    if (nSlot >= 0 && nSlot <= 7) {
        nPair = nSlot;
    } else if (nSlot == 15) {
        nPair = 8;
    } else if (nSlot == 14) {
        nPair = 9;
    } else if (nSlot == 18) {
        nPair = 10;
    } else if (nSlot == 19) {
        nPair = 11;
    }
    if (pHighBits == nullptr || nPair < 0 || nPair / 4 >= 4) {
        return 0;
    }
    // Slot 14 is pair 9: byte 2, shifted right by 2, so bits 2 and 3 of that byte.
    return (pHighBits[nPair / 4] >> ((nPair % 4) * 2)) & 3;
}
