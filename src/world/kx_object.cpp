// KXObject: construction, the slots that only store, the cell and attribute tests, the battle area and the
// map object record. The camera and screen operations are in kx_object_view.cpp.
#include "world/kx_object.h"

#include <cstring>

#include "core/camera.h"
#include "core/object_links.h"
#include "core/object_manager.h"
#include "effects/weapon_effects.h"
#include "models/skinned_model.h"
#include "rules/client_log.h"
#include "rules/map_attribute.h"
#include "scenes/scene.h"

namespace {

int32_t Trunc(float f) {
    // Saturates instead of overflowing on a position far outside the world (or NaN).
    if (!(f > -2147483520.0f && f < 2147483520.0f)) {
        return f > 0.0f ? INT32_MAX : INT32_MIN;
    }
    return static_cast<int32_t>(f);
}

void PutU32(uint8_t* p, uint32_t u) {
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
    p[3] = uint8_t(u >> 24);
}

void PutF32(uint8_t* p, float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof(u));
    PutU32(p, u);
}

} // namespace

int32_t GetObjectCellKey(float fX, float fZ) {
    // Wraps as 32-bit arithmetic does for a point far outside the world.
    return static_cast<int32_t>(static_cast<uint32_t>(Trunc(fX) >> 5) + static_cast<uint32_t>(Trunc(fZ) >> 5) * 65536u);
}

KXObject::KXObject(int32_t nValue) : TreeNode(nValue) {
    m_byDead = 0;
    m_nId = -1;
    m_nValue = nValue;
}

KXObject::~KXObject() {
    // Whatever road ends the object, nothing the manager or the scene keeps may point here afterwards.
    ForgetDeletedObject(this);
    delete m_pModel;
    m_pModel = nullptr;
    // The bone positions its models stored go with it: a later object at the same address starts clean.
    ForgetFx3DBoneRecord(this);
}

int KXObject::FrameUpdate(uint32_t) {
    if (IsInActiveCells() == 0 && m_nType != 3) {
        return 0;
    }
    // Four placements whose list height is wrong for the ground they stand on.
    const int32_t nX = Trunc(m_fX);
    const int32_t nZ = Trunc(m_fZ);
    if ((m_nType == 443 && nX == 2540 && nZ == 2086) || (m_nType == 454 && nX == 2542 && nZ == 2090) ||
        (m_nType == 454 && nX == 2540 && nZ == 2082) || (m_nType == 449 && nX == 2540 && nZ == 2094)) {
        m_fHeight = 0.0f;
    }
    return 1;
}

int32_t KXObject::InitObject() {
    return 1;
}

void KXObject::SetPosition(float fX, float fHeight, float fZ) {
    ApplyPosition(fX, fHeight, fZ);
}

void KXObject::SetAngle(float fPitch, float fYaw, float fRoll) {
    ApplyAngle(fPitch, fYaw, fRoll);
}

void KXObject::ApplyPosition(float fX, float fHeight, float fZ) {
    m_fX = fX;
    m_fZ = fZ;
    m_fHeight = fHeight;
    if (m_pModel != nullptr) {
        m_pModel->SetPosition(fX, fHeight, fZ);
    }
}

void KXObject::ApplyAngle(float fPitch, float fYaw, float fRoll) {
    m_fYaw = fYaw;
    if (m_pModel != nullptr) {
        m_pModel->SetAngles(fPitch, fYaw, fRoll);
    }
}

int32_t KXObject::TestAttributeBit(uint8_t byBit, int32_t nFaultCode) {
    // Division toward zero: x = -1 still lies in cell 0.
    const int32_t nCellX = Trunc(m_fX) / kAttributeCellUnits;
    const int32_t nCellZ = Trunc(m_fZ) / kAttributeCellUnits;
    if (nCellX >= 0 && nCellX < kAttributeMapSide && nCellZ >= 0 && nCellZ < kAttributeMapSide) {
        const auto cAttribute = static_cast<int8_t>(g_aAttributeMap[nCellZ * kAttributeMapSide + nCellX]);
        return (cAttribute & byBit) != 0 ? 1 : 0;
    }
    WriteLogLine("\nWrong Position [X:%d Y:%d]\n", nCellX, nCellZ);
    KXScene* pScene = GetCurrentKXScene();
    if (pScene == nullptr) {
        return 0;
    }
    if (nFaultCode == 6) {
        // The safe-zone test is asked while the player crosses these tiles; a stray object there is no fault.
        const KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
        const auto* pFocus = pCamera != nullptr ? dynamic_cast<const KXObject*>(pCamera->m_pFocusNode) : nullptr;
        if (pFocus != nullptr) {
            const int32_t nTileX = Trunc(pFocus->m_fX) / 128;
            const int32_t nTileZ = Trunc(pFocus->m_fZ) / 128;
            if ((nTileX == 13 && nTileZ == 31) || (nTileX == 14 && nTileZ == 30) || (nTileX == 15 && nTileZ == 31) ||
                (nTileX == 18 && nTileZ == 30)) {
                pScene->m_bCriticalDataError = 0;
                return 0;
            }
        }
    }
    if (pScene->m_bCriticalDataError == 0) {
        pScene->ReportClientFault(nFaultCode, m_nValue, m_nType, Trunc(m_fX), Trunc(m_fZ));
    }
    pScene->m_bCriticalDataError = 1;
    return 0;
}

int32_t KXObject::IsInSafeZone() {
    return TestAttributeBit(kAttributeSafeZone, 6);
}

int32_t KXObject::IsInPvpZone() {
    return TestAttributeBit(kAttributePvp, 7);
}

int32_t KXObject::IsIndoors() {
    return TestAttributeBit(kAttributeIndoors, 9);
}

int32_t KXObject::ReservedSlot22() {
    return 0;
}

int32_t KXObject::ReservedSlot24(int32_t, int32_t) {
    return 0;
}

int32_t KXObject::IsInBattleArea() {
    const int32_t nTileX = Trunc(m_fX) >> 7;
    const int32_t nTileZ = Trunc(m_fZ) >> 7;
    return ((nTileX == 8 && (nTileZ == 13 || nTileZ == 15 || nTileZ == 16)) ||
            (nTileX == 9 && (nTileZ == 15 || nTileZ == 16)))
               ? 1
               : 0;
}

int32_t KXObject::IsInActiveCells() {
    if (m_bCellCulled != 1 || m_nId == -1) {
        return 1;
    }
    for (const int32_t nKey : g_aActiveCellKeys) {
        if (nKey == m_nId) {
            return 1;
        }
    }
    return 0;
}

int32_t KXObject::HitTest() {
    return 0;
}

void KXObject::EncodeRecord(uint8_t aOut[kObjectRecordBytes]) const {
    PutU32(aOut + 0, static_cast<uint32_t>(m_nType));
    PutF32(aOut + 4, m_fX);
    PutF32(aOut + 8, m_fZ);
    PutF32(aOut + 12, m_fHeight);
    PutF32(aOut + 16, m_fYaw);
    PutU32(aOut + 20, static_cast<uint32_t>(m_nParam1));
    PutU32(aOut + 24, static_cast<uint32_t>(m_nParam2));
}

int32_t KXObject::WriteRecord(FILE* pFile) {
    if (pFile == nullptr) {
        return 0;
    }
    uint8_t aRecord[kObjectRecordBytes];
    EncodeRecord(aRecord);
    // One write per field, as the list's readers expect them in order; the last write's count is the answer.
    static constexpr size_t kFieldSizes[] = {4, 8, 4, 4, 4, 4};
    size_t uOffset = 0;
    size_t uLast = 0;
    for (const size_t uSize : kFieldSizes) {
        uLast = std::fwrite(aRecord + uOffset, 1, uSize, pFile);
        uOffset += uSize;
    }
    return static_cast<int32_t>(uLast);
}
