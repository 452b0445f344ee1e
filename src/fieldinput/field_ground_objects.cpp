// The field scene's ground objects from the server: items, gates and cannons placed or re-dressed (622),
// gate steps (884), removals (367), area explosions (930), party highlights (1002) and the request for
// an unknown mover (870, 876).
#include "fieldinput/field_ground_objects.h"

#include <cstring>
#include <new>

#include "characters/kx_human.h"
#include "characters/kx_human_lookup.h"
#include "core/game_send.h"
#include "core/message_check.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "effects/skill_fire.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/map_attribute.h"
#include "world/kx_cannon.h"
#include "world/kx_gate.h"
#include "world/kx_ground.h"
#include "world/kx_item.h"

namespace {

// Each handler here checks the message size first, then reads its fields at fixed byte offsets.
// Creation stores the server's id in the object's m_nValue and hangs new objects in the scene's
// object group, so later gate and removal messages can find them through the object manager. Gates
// also write into the scene's shared m_aCellHeights, on placement and again on each step. The
// handlers answer 1 even for short or refused messages, except the move handler, which answers 0
// when the mover is already known.
constexpr float kHalfPi = 1.5707964f;
constexpr int kGoldAbility = 38;
constexpr int32_t kGoldKind = 2;
// Heights below this count as no surface at the point; exactly -500 is still accepted as ground.
constexpr float kMissingGround = -500.0f;
constexpr uint32_t kHighlightMarker = 0xAAFFFF00;
constexpr int32_t kExplosionKind = 32;

// Copies the bytes instead of casting the pointer, because fields may lie at offsets that don't
// suit the alignment of T. T must be trivially copyable, and the caller must have checked that
// uOffset + sizeof(T) fits the message.
template <typename T> T Read(const uint8_t* p, size_t uOffset) {
    T v;
    std::memcpy(&v, p + uOffset, sizeof(T));
    return v;
}

// Gates stand on the ground tile's own surface; near a tile edge the point may lie in the other tile.
float GateHeight(KXScene& rScene, float fX, float fZ) {
    if (rScene.m_pCurrentGround == nullptr) {
        return 0.0f;
    }
    float fHeight = rScene.m_pCurrentGround->GetHeight(fX, fZ);
    if (fHeight >= kMissingGround) {
        return fHeight;
    }
    // The next slot, wrapping to 0 after the last one.
    const int32_t nOther = (rScene.m_nCurrentSlot + 1) % kSceneTileSlots;
    if (rScene.m_apGroundSlots[nOther] == nullptr) {
        rScene.FrameUpdate(0);
    }
    // The slot index is worked out again because FrameUpdate runs on the scene and may change the
    // current slot. If this slot is still empty, the first tile's below -500 result is returned as
    // it is.
    if (KXGround* pOther = rScene.m_apGroundSlots[(rScene.m_nCurrentSlot + 1) % kSceneTileSlots]) {
        fHeight = pOther->GetHeight(fX, fZ);
    }
    return fHeight;
}

} // namespace

// The ability is looked up on a zeroed slot that carries only the code, so nothing from a
// particular item plays a part. The gold test comes first and wins over the code list.
int32_t GroundDropSound(int32_t nCode) {
    ItemSlot s{};
    s.m_nItemCode = int16_t(nCode);
    if (GetItemAbility(s, kGoldAbility) == kGoldKind) {
        return 44;
    }
    switch (nCode) {
    case 412:
    case 413:
    case 419:
    case 420:
    case 4141:
        return 48;
    case 747:
        return 306;
    default:
        return 45;
    }
}

int32_t KXFieldScene::OnReceiveCreateGroundObject(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kCreateGroundObjectMinSize)) {
        return 1;
    }
    // Works on a local copy of the first 30 bytes; anything a longer message carries after them is
    // ignored.
    uint8_t p[kCreateGroundObjectMinSize];
    std::memcpy(p, pMessage, sizeof(p));
    const int32_t nCellX = Read<uint16_t>(p, 12);
    const int32_t nCellY = Read<uint16_t>(p, 14);
    const int32_t nId = Read<uint16_t>(p, 16);
    const ItemSlot item = Read<ItemSlot>(p, 18);
    int8_t cAngle = int8_t(p[26]);
    const int8_t cGateState = int8_t(p[27]);
    int8_t cFootprint = int8_t(p[28]);
    const bool bDropped = int8_t(p[29]) == 1;
    const int32_t nCode = item.m_nItemCode;
    // The code is checked before it is used for the ability and definition lookups below. Zero
    // passes this test.
    if (nCode < 0 || nCode >= 10000) {
        return 1;
    }
    TreeNode* pFound = g_pObjectManager != nullptr ? g_pObjectManager->FindObjectByValue(nId) : nullptr;
    auto* pFoundItem = dynamic_cast<KXItem*>(pFound);
    // An id already held by something that is not an item is refused, since re-dressing it would
    // treat a foreign object as a KXItem.
    if (pFound != nullptr && pFoundItem == nullptr) {
        WriteLogLine("Ground object %d: id held by an object that is not an item\r\n", int(nId));
        return 1;
    }
    TreeNode* pGroup = GetObjectGroup();
    const int32_t nFootprintKind = GetItemAbility(item, kGateFootprintAbility);
    // A positive footprint kind selects the gate path, which ends in its own return; the rest of
    // the method handles plain items and cannons.
    if (nFootprintKind > 0) {
        KXGate* pGate = nullptr;
        // A known id is re-dressed in place, so a repeated message makes no second gate. The class
        // of an existing object can't change, hence the refusal when it is a plain item.
        if (pFoundItem != nullptr) {
            pGate = dynamic_cast<KXGate*>(pFoundItem);
            if (pGate == nullptr) {
                WriteLogLine("Ground object %d: a gate message for an item that is not a gate\r\n", int(nId));
                return 1;
            }
        } else {
            pGate = new (std::nothrow) KXGate();
        }
        if (pGate == nullptr) {
            return 1;
        }
        pGate->SetItem(item);
        pGate->SetGate(item);
        pGate->m_nValue = nId;
        pGate->m_pLink = nullptr;
        pGate->InitObject();
        // The angle byte counts quarter turns: 2 gives a yaw of about 3.14.
        pGate->SetAngle(0.0f, float(cAngle) * kHalfPi, 0.0f);
        // Half a cell is added so that the gate stands in the middle of its cell: cell 120 gives
        // 120.5.
        const float fX = float(nCellX) + 0.5f;
        const float fZ = float(nCellY) + 0.5f;
        pGate->SetPosition(fX, GateHeight(*this, fX, fZ), fZ);
        pGate->m_bFootprintSet = 1;
        int32_t nKind = nFootprintKind;
        // These five codes override both the footprint byte of the message and the kind from the
        // item's ability. The change must come before the stamp, which uses both.
        if (nCode >= 3145 && nCode <= 3149) {
            cFootprint = 16;
            nKind = 8;
        }
        // Dividing the yaw by a quarter turn gives the stamp a whole number of turns, so the angle
        // has to be set first.
        StampGateFootprint(nKind, nCellX, nCellY, &m_aCellHeights[0][0], int32_t(pGate->m_fYaw / kHalfPi), cFootprint);
        pGate->SetGateState(cGateState);
        // Only a new gate needs a parent. Without an object group nobody would own it, so it is
        // deleted here.
        if (pFoundItem == nullptr) {
            if (pGroup != nullptr) {
                pGroup->AddChild(pGate);
            } else {
                delete pGate;
            }
        }
        return 1;
    }
    KXItem* pItem = pFoundItem;
    if (pItem == nullptr) {
        // The mesh number decides the class only for a new object; one found by its id keeps the
        // class it has. A new cannon ignores the angle of the message and gets one quarter turn.
        if (GetItemDef(nCode).m_nMeshNumber == kCannonMeshNumber) {
            auto* pCannon = new (std::nothrow) KXCannon();
            if (pCannon != nullptr) {
                pCannon->m_nType = kCannonType;
                cAngle = 1;
            }
            pItem = pCannon;
        } else {
            pItem = new (std::nothrow) KXItem();
        }
    }
    if (pItem == nullptr) {
        return 1;
    }
    pItem->SetItem(item);
    pItem->m_nValue = nId;
    pItem->m_pLink = nullptr;
    pItem->InitObject();
    pItem->SetAngle(0.0f, float(cAngle) * kHalfPi, 0.0f);
    const float fX = float(nCellX) + 0.5f;
    const float fZ = float(nCellY) + 0.5f;
    // Cell heights are in tenths of a world unit, and the item is lifted 0.1 above the ground: a
    // cell height of 12 gives 1.2 + 0.1 = 1.3.
    pItem->SetPosition(fX, float(GetCellHeight(fX, fZ)) * 0.1f + 0.1f, fZ);
    if (pFoundItem == nullptr) {
        if (pGroup != nullptr) {
            pGroup->AddChild(pItem);
        } else {
            delete pItem;
            return 1;
        }
    }
    if (bDropped) {
        PlaySoundById(GroundDropSound(nCode), 0, 0);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveObjectEffect884(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kObjectEffect884MinSize)) {
        return 1;
    }
    uint8_t p[kObjectEffect884MinSize];
    std::memcpy(p, pMessage, sizeof(p));
    const int32_t nId = Read<int32_t>(p, 12);
    const int16_t sState = Read<int16_t>(p, 16);
    const int8_t cFootprint = int8_t(p[18]);
    TreeNode* pFound = g_pObjectManager != nullptr ? g_pObjectManager->FindObjectByValue(nId) : nullptr;
    auto* pGate = dynamic_cast<KXGate*>(pFound);
    if (pGate != nullptr && GetItemAbility(pGate->m_Item, kGateFootprintAbility) > 0) {
        // The kind is read from a slot holding only the item code, so the other fields of the
        // gate's own item don't influence which footprint is stamped.
        ItemSlot plain{};
        plain.m_nItemCode = pGate->m_Item.m_nItemCode;
        const int32_t nKind = GetItemAbility(plain, kGateFootprintAbility);
        pGate->m_bFootprintSet = 1;
        // Truncating the position drops the half cell added at placement: 120.5 becomes cell 120
        // again.
        StampGateFootprint(nKind, int32_t(pGate->m_fX), int32_t(pGate->m_fZ), &m_aCellHeights[0][0],
                           int32_t(pGate->m_fYaw / kHalfPi), cFootprint);
        // States in this message start three below the gate's own numbering: 0 becomes 3. The
        // create message passes its state unshifted.
        pGate->SetGateState(int32_t(sState) + 3);
    }
    RefreshStatusPanel(0);
    return 1;
}

int32_t KXFieldScene::OnReceiveRemoveObject(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kRemoveObjectMinSize)) {
        return 1;
    }
    const int32_t nId = Read<int32_t>(pMessage, 12);
    // Cleared before any lookup, so the hover pointer can't outlive the object being removed. It
    // is reset even when the removal is then refused.
    m_pHoveredCharacter = nullptr;
    // The own character lives as long as the scene: deleting it would leave the scene's pointer dangling.
    if (m_pMyHuman != nullptr && nId != 0 && m_pMyHuman->m_nValue == nId) {
        WriteLogLine("Remove object %d: the own character stays\r\n", int(nId));
        return 1;
    }
    if (g_pObjectManager == nullptr) {
        return 1;
    }
    // A character leaves by the road a removal of its own takes, which ends its effects and clears the
    // scene's targets; its deletion after the frame then clears whatever still links to it.
    if (auto* pHuman = dynamic_cast<KXHuman*>(g_pObjectManager->FindNodeByValue(nId))) {
        pHuman->Remove();
        g_pObjectManager->MarkDead(pHuman);
        return 1;
    }
    g_pObjectManager->MarkDeadByValue(nId);
    return 1;
}

int32_t KXFieldScene::OnReceiveAreaEffect(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kAreaEffectMinSize)) {
        return 1;
    }
    const int32_t nFirstX = Read<int16_t>(pMessage, 12);
    const int32_t nFirstY = Read<int16_t>(pMessage, 14);
    const int32_t nLastX = Read<int16_t>(pMessage, 16);
    const int32_t nLastY = Read<int16_t>(pMessage, 18);
    const int32_t nKind = Read<int16_t>(pMessage, 20);
    // Reversed corners are refused. Equal ones pass, but the loops below then place nothing.
    if (nFirstX > nLastX || nFirstY > nLastY) {
        return 1;
    }
    // A difference of exactly 64 is still allowed. The cap bounds the work of one message: 64 by
    // 64 gives 16 columns and 22 rows, 352 explosions.
    if (nLastX - nFirstX > kAreaEffectMaxCells || nLastY - nFirstY > kAreaEffectMaxCells) {
        WriteLogLine("Area effect (%d, %d)-(%d, %d) larger than %d cells: ignored\r\n", int(nFirstX), int(nFirstY),
                     int(nLastX), int(nLastY), int(kAreaEffectMaxCells));
        return 1;
    }
    TreeNode* pEffects = GetEffectGroup();
    if (nKind != kExplosionKind || pEffects == nullptr) {
        return 1;
    }
    // Explosions stand every 4 cells in x and every 3 in y, one cell in from the first corner. For
    // (10, 20)-(20, 26), x takes 11, 15 and 19 and z takes 21 and 24, so six are made.
    for (int32_t y = nFirstY; y < nLastY; y += 3) {
        for (int32_t x = nFirstX + 1; x < nLastX; x += 4) {
            const float fHeight = float(GetCellHeight(float(x), float(y + 1))) * 0.1f;
            auto* pBlast = new (std::nothrow)
                KXSkillExplosion2(Vector3{float(x), fHeight, float(y + 1)}, 0, 1.5f, 210, 0x44444444);
            if (pBlast != nullptr) {
                pEffects->AddChild(pBlast);
            }
        }
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveHighlightObjects(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kHighlightObjectsMinSize)) {
        return 1;
    }
    const bool bOn = Read<int16_t>(pMessage, 12) != 0;
    for (int i = 0; i < kHighlightIdCount; ++i) {
        // The ids start at offset 14 and the last of the 36 is read at 84, which ends exactly at
        // the minimum size of 86. Ids without a character here are skipped.
        KXHuman* pHuman = FindHumanByServerId(Read<int16_t>(pMessage, 14 + 2 * size_t(i)));
        if (pHuman != nullptr) {
            pHuman->m_bPartyMember = bOn ? 1 : 0;
            pHuman->SetMinimapMarker(kHighlightMarker);
        }
    }
    return 1;
}

// The mover's id comes from the message header. A known character gives 0 with nothing done; an
// unknown one is asked for and gives 1.
int32_t KXFieldScene::OnReceiveObjectMove(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kObjectMoveMinSize)) {
        return 1;
    }
    const uint16_t wId = GetMsgId(pMessage);
    if (FindHumanByServerId(wId) != nullptr) {
        return 0;
    }
    // Zeroed first, so the padding word and any header field not set below go out as 0.
    MsgRequestObject request{};
    request.m_header.m_wSize = sizeof(request);
    request.m_header.m_wType = MSG_RequestObject;
    request.m_header.m_wId = uint16_t(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0);
    request.m_wObjectId = wId;
    SendGameMessage(reinterpret_cast<uint8_t*>(&request), int(sizeof(request)));
    return 1;
}
