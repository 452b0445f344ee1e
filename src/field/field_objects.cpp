// The fixed field objects: the table, their records and their placement near the player.
#include "field/field_objects.h"

#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

#include "characters/kx_human.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/map_attribute.h"
#include "scenes/scene_tiles.h"
#include "world/kx_cannon.h"
#include "world/kx_gate.h"
#include "world/kx_ground.h"

// Creates the world objects listed in a fixed table once the player comes near them. A pass over
// the table picks entries by distance, and each placement builds a record, reads the item back
// from it and makes a gate, a cannon or a plain item. An object's id is derived from its table
// index, and that id keeps repeated passes from placing it twice. Gates also stamp their footprint
// using the scene's cell heights.
FieldObjectEntry FieldObjectTable[kFieldObjectCount] = {};

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;
constexpr int kGateAbility = 34;
constexpr int8_t kGateFootprintHeight = 16;
constexpr float kNoGroundBelow = -500.0f;
constexpr int kMaxItemCode = 9999;

// Copies bytes, so the target needs no alignment.
void PutU16(uint8_t* p, uint16_t w) {
    std::memcpy(p, &w, 2);
}

} // namespace

FieldObjectRecord BuildFieldObjectRecord(int nIndex, const FieldObjectEntry& rEntry) {
    FieldObjectRecord r{};
    PutU16(r.m_aby + 12, rEntry.m_wCellX);
    PutU16(r.m_aby + 14, rEntry.m_wCellY);
    PutU16(r.m_aby + 16, static_cast<uint16_t>(kFieldObjectFirstId + nIndex));
    ItemSlot slot{};
    slot.m_nItemCode = static_cast<int16_t>(rEntry.m_wItemCode);
    // The item must fit the 8 bytes from 18 to 25, as the direction follows at 26.
    std::memcpy(r.m_aby + 18, &slot, sizeof(slot));
    r.m_aby[26] = rEntry.m_byDirection;
    r.m_aby[27] = kGateClosed;
    r.m_aby[28] = 16;
    return r;
}

ItemSlot FieldObjectRecordItem(const FieldObjectRecord& rRecord) {
    ItemSlot slot{};
    std::memcpy(&slot, rRecord.m_aby + 18, sizeof(slot));
    return slot;
}

float KXFieldScene::GetFieldObjectGroundHeight(float fX, float fZ) {
    // Without a current ground the height starts at -501, just under the limit, so the
    // neighbouring tile is tried.
    float fHeight = m_pCurrentGround != nullptr ? m_pCurrentGround->GetHeight(fX, fZ) : kNoGroundBelow - 1.0f;
    if (fHeight >= kNoGroundBelow) {
        return fHeight;
    }
    const int nOther = (m_nCurrentSlot + 1) % kSceneTileSlots;
    // The neighbouring tile the player stands near is loaded as the base update would load it; the rest of
    // that update (the interface walk among it) has already run in this frame and must not run twice.
    if (m_apGroundSlots[nOther] == nullptr && IsCurrentScene() && m_bCriticalDataError != 1) {
        LoadFieldTilesNearEdges(*this);
    }
    // The slot is worked out again because the load above is handed the whole scene. With no
    // neighbour the low height is returned as it is.
    KXGround* pOther = m_apGroundSlots[(m_nCurrentSlot + 1) % kSceneTileSlots];
    return pOther != nullptr ? pOther->GetHeight(fX, fZ) : fHeight;
}

KXItem* KXFieldScene::PlaceFieldObject(int nIndex, int) {
    if (nIndex < 0 || nIndex >= kFieldObjectCount || m_pItemGroup == nullptr) {
        return nullptr;
    }
    const FieldObjectEntry& rEntry = FieldObjectTable[nIndex];
    // An empty entry names no item.
    if (rEntry.m_wItemCode == 0) {
        return nullptr;
    }
    const int32_t nId = kFieldObjectFirstId + nIndex;
    // An object already standing under this id is not placed again; the caller gets null, just as
    // for a bad index or an empty entry.
    if (g_pObjectManager != nullptr && g_pObjectManager->FindEffectByValue(nId) != nullptr) {
        return nullptr;
    }
    const FieldObjectRecord record = BuildFieldObjectRecord(nIndex, rEntry);
    const ItemSlot slot = FieldObjectRecordItem(record);
    const float fYaw = float(rEntry.m_byDirection) * kQuarterTurn;
    // The middle of the cell: cell 2100 gives 2100.5.
    const float fX = float(rEntry.m_wCellX) + 0.5f;
    const float fZ = float(rEntry.m_wCellY) + 0.5f;
    const int32_t nGateKind = GetItemAbility(slot, kGateAbility);
    if (nGateKind > 0) {
        // The code passed through a signed 16-bit cast, so 40000 arrives here as -25536 and is
        // refused.
        if (slot.m_nItemCode < 0 || slot.m_nItemCode > kMaxItemCode) {
            return nullptr;
        }
        auto* pGate = new (std::nothrow) KXGate();
        if (pGate == nullptr) {
            return nullptr;
        }
        pGate->SetItem(slot);
        pGate->SetGate(slot);
        pGate->m_nValue = nId;
        pGate->m_nParam1 = 0;
        pGate->InitObject();
        pGate->SetAngle(0.0f, fYaw, 0.0f);
        pGate->SetPosition(fX, GetFieldObjectGroundHeight(fX, fZ), fZ);
        // Rounded, not cut: the yaw of direction 3 divided by a quarter turn may come out just
        // under 3, and truncation would make it 2.
        const int nDirection = static_cast<int>(std::lround(pGate->m_fYaw / kQuarterTurn));
        StampGateFootprint(nGateKind, rEntry.m_wCellX, rEntry.m_wCellY, &m_aCellHeights[0][0], nDirection,
                           kGateFootprintHeight);
        pGate->SetGateState(kGateClosed);
        // Joins the group last, when item, place and state are all set.
        m_pItemGroup->AddChild(pGate);
        return pGate;
    }
    KXItem* pItem = nullptr;
    // Cannons are told apart by the mesh number of their item definition, not by an ability as
    // gates are.
    if (GetItemDef(slot.m_nItemCode).m_nMeshNumber == kCannonType) {
        auto* pCannon = new (std::nothrow) KXCannon();
        if (pCannon != nullptr) {
            pCannon->m_nTypeCode = kCannonType;
        }
        pItem = pCannon;
    } else {
        pItem = new (std::nothrow) KXItem();
    }
    if (pItem == nullptr) {
        return nullptr;
    }
    pItem->SetItem(slot);
    pItem->m_nValue = nId;
    pItem->m_nParam1 = 0;
    pItem->InitObject();
    pItem->SetAngle(0.0f, fYaw, 0.0f);
    // Unlike a gate, it stands on the cell height, counted in tenths, plus 0.1: a cell height of
    // 20 gives 2.1.
    pItem->SetPosition(fX, float(GetCellHeight(fX, fZ)) * 0.1f + 0.1f, fZ);
    m_pItemGroup->AddChild(pItem);
    return pItem;
}

void KXFieldScene::UpdateNearbyFieldObjects() {
    // Returning here leaves the first-pass flag set, so it waits until the character exists.
    if (m_pMyHuman == nullptr) {
        return;
    }
    const float fX = m_pMyHuman->m_fX;
    const float fY = m_pMyHuman->m_fZ;
    for (int i = 0; i < kFieldObjectCount; ++i) {
        const FieldObjectEntry& rEntry = FieldObjectTable[i];
        if (rEntry.m_wItemCode == 0) {
            continue;
        }
        const float fRange = i < kFieldObjectNearSplit ? 33.0f : 20.0f;
        // Each axis is tested alone, so the area is a square, and the bound is strict: entries
        // below the split are placed under 32 units away, the others under 19. Nothing is removed
        // here when the player leaves.
        if (std::fabs(float(rEntry.m_wCellX) - fX) < fRange - 1.0f &&
            std::fabs(float(rEntry.m_wCellY) - fY) < fRange - 1.0f) {
            PlaceFieldObject(i, m_bFirstFramePending);
        }
    }
    // Only the scene's first pass over the table places with the flag set.
    m_bFirstFramePending = 0;
}
