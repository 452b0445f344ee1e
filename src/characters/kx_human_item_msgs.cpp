// The item and trade messages: one item slot (386), the whole bag with the gold (389), the partner's trade
// offer or an invitation (899), the end of a trade (900) and the own confirmation tick (902).
#include "characters/kx_human_item_msgs.h"

#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_dispatch.h"
#include "characters/kx_human_lookup.h"
#include "core/game_clock.h"
#include "core/message_check.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "field/field_item_state.h"
#include "field/field_scene.h"
#include "field/model_face_code.h"
#include "fieldinput/equipment_grid_ids.h"
#include "rules/character_record.h"
#include "rules/client_log.h"
#include "rules/item_ability.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "scenes/select_char_messages.h"
#include "ui/grid_item.h"
#include "ui/picked_item_code.h"
#include "ui/s_check_box.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_grid_control_actions.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

// Applies item and trade messages to the own character's record, the storage and the controls of
// the field scene. A slot message is stored first, then shown in its grid, and then the character
// is dressed again from the record. Grids hold their own copies of items, so record and grid have
// to be changed together. A running trade is known by the partner id in the object manager's trade
// message, where 0 means none. Each OnReceive method returns 1, also for input it ignores, and
// window work goes through a table of hooks that may be unset.
HumanFieldWindowHooks g_HumanFieldWindowHooks;

namespace {

constexpr int32_t kEquipmentSlotFace = 0;
constexpr int32_t kEquipmentSlotLeft = 6;
constexpr int32_t kEquipmentSlotRight = 7;
constexpr int32_t kEquipmentSlotMount = 14;
constexpr int32_t kBothHandsClass = 41;
constexpr int kEffectMountValue = 80;
constexpr size_t kRecordGoldOffset = 24;
constexpr size_t kRecordBagOffset = offsetof(CharacterRecord, m_aInventory);

// Returns null when there is no container; the callers cast the result, and a cast of null is
// null, so a missing control is simply skipped.
SControl* FindFieldControl(KXFieldScene& rField, int32_t nId) {
    return rField.m_pControlContainer != nullptr ? rField.m_pControlContainer->FindControl(nId) : nullptr;
}

// Id 0 stands for no grid and is not looked up.
SGridControl* FindGrid(KXFieldScene& rField, int32_t nId) {
    return nId != 0 ? dynamic_cast<SGridControl*>(FindFieldControl(rField, nId)) : nullptr;
}

// The scene's stored pointer is preferred; otherwise the grid is searched by id, the first page's
// id plus the page. A page out of range gives null.
SGridControl* BagGrid(KXFieldScene& rField, int32_t nPage) {
    if (nPage < 0 || nPage >= kFieldBagPages) {
        return nullptr;
    }
    return rField.m_apBagGrids[nPage] != nullptr ? rField.m_apBagGrids[nPage]
                                                 : FindGrid(rField, kBagPageGridFirst + nPage);
}

SGridControl* StorageGrid(KXFieldScene& rField, int32_t nPage) {
    if (nPage < 0 || nPage >= kFieldBagPages) {
        return nullptr;
    }
    return rField.m_apCargoGrids[nPage] != nullptr ? rField.m_apCargoGrids[nPage]
                                                   : FindGrid(rField, kCargoPageGridFirst + nPage);
}

// Any nonzero value counts as ticked and is stored as 1.
void SetTick(KXFieldScene& rField, int32_t nId, int32_t bChecked) {
    if (auto* pBox = dynamic_cast<SCheckBox*>(FindFieldControl(rField, nId))) {
        pBox->m_bChecked = bChecked != 0 ? 1 : 0;
        pBox->Refresh();
    }
}

void SetFieldText(KXFieldScene& rField, int32_t nId, const char* szText) {
    if (auto* pText = dynamic_cast<SText*>(FindFieldControl(rField, nId))) {
        pText->SetText(szText, 0);
    }
}

bool IsFieldControlVisible(KXFieldScene& rField, int32_t nId) {
    const SControl* p = FindFieldControl(rField, nId);
    return p != nullptr && p->IsVisible() != 0;
}

// A copy of the item, owned by its new control, in the cell.
void PlaceNewItem(SGridControl* pGrid, int32_t nColumn, int32_t nRow, const ItemSlot& rItem) {
    auto* pCopy = new ItemSlot(rItem);
    auto* pControl = new SGridControlItem(nullptr, pCopy, 0.0f, 0.0f, 1);
    // A result of 0 means the grid did not take the control, so it is still owned here and is
    // deleted together with its copy of the item.
    if (pGrid->PlaceItem(pControl, nColumn, nRow) == 0) {
        delete pControl;
    }
}

// Takes the item of a cell out and deletes it (its destructor lets go of the cursor); then a copy of the
// new item goes into the cell when it names one.
void ReplaceGridItem(SGridControl* pGrid, int32_t nColumn, int32_t nRow, const ItemSlot& rItem) {
    if (pGrid == nullptr) {
        return;
    }
    delete pGrid->TakeItemAt(nColumn, nRow);
    if (rItem.m_nItemCode > 0) {
        PlaceNewItem(pGrid, nColumn, nRow, rItem);
    }
}

// The stored trade state has the layout of the incoming message, so the same offsets serve for
// both.
uint8_t* TradeBytes(TradeStateMsg& rMsg) {
    return reinterpret_cast<uint8_t*>(&rMsg);
}

// The caller must have checked the object manager. 0 means that no trade is running.
uint16_t OwnTradePartner() {
    return GetMsgU16(TradeBytes(g_pObjectManager->m_TradeStateMsg), kTradePartnerOffset);
}

// Only the partner id and the confirmation are cleared; the items and gold in the buffer stay.
void EndOwnTrade() {
    uint8_t* pOwn = TradeBytes(g_pObjectManager->m_TradeStateMsg);
    SetMsgU16(pOwn, kTradePartnerOffset, 0);
    pOwn[kTradeConfirmedOffset] = 0;
}

// Copied bytewise, because a slot inside a message need not be aligned for the structure.
ItemSlot SlotAt(const uint8_t* pBytes) {
    ItemSlot s{};
    std::memcpy(&s, pBytes, sizeof(s));
    return s;
}

bool IsOwn(const KXHuman* pHuman) {
    return pHuman != nullptr && GetCurrentOwnCharacter() == pHuman;
}

// The own character's record slot of a place, written through the record's bytes (bag slots 120..123 lie
// past the 120 bag slots: the two bag-extension slots and the two after them).
void StoreOwnSlot(int32_t nPlace, int32_t nSlot, const ItemSlot& rItem) {
    CharacterRecord& rRecord = g_pObjectManager->m_OwnCharacter;
    if (nPlace == kSlotPlaceEquipment) {
        // Nothing is checked here: the caller has to hold nSlot below SlotLimit for the place.
        rRecord.m_aEquipment[nSlot] = rItem;
        const uint8_t bySelected = g_pObjectManager->m_bySelectedCharacter;
        // Equipment is kept a second time in the character list, in the entry of the selected
        // character. The face slot is left out, and so is a selected number beyond the list, which
        // would write past it.
        if (nSlot != kEquipmentSlotFace && bySelected < kCharacterSlotRecords) {
            std::memcpy(g_pObjectManager->m_abyCharacterList + kCharListItemsOffset +
                            bySelected * kCharListItemsPerSlot * kCharListItemBytes +
                            size_t(nSlot) * kCharListItemBytes,
                        &rItem, sizeof(rItem));
        }
    } else if (nPlace == kSlotPlaceBag) {
        // The copy runs past the declared bag array on purpose, so this proves at build time that
        // the last slot still ends inside the record.
        static_assert(kRecordBagOffset + kBagSlotsAll * sizeof(ItemSlot) <= sizeof(CharacterRecord));
        std::memcpy(reinterpret_cast<uint8_t*>(&rRecord) + kRecordBagOffset + size_t(nSlot) * sizeof(ItemSlot), &rItem,
                    sizeof(rItem));
    } else {
        g_pObjectManager->m_aStorage[nSlot] = rItem;
    }
}

void ShowSlotInField(KXHuman& rHuman, KXFieldScene& rField, int32_t nPlace, int32_t nSlot, const ItemSlot& rItem) {
    CharacterRecord& rRecord = g_pObjectManager->m_OwnCharacter;
    if (nPlace == kSlotPlaceEquipment) {
        // This has to look at the old left item before the store below replaces it. If that was a
        // class 41 weapon, part 6 still shows its mesh and texture and is emptied.
        if (nSlot == kEquipmentSlotLeft &&
            GetItemAbility(rRecord.m_aEquipment[kEquipmentSlotLeft], kEffectHandRule) == kBothHandsClass) {
            rHuman.m_asPart[12] = 0;
            rHuman.m_asPart[13] = 0;
        }
        StoreOwnSlot(nPlace, nSlot, rItem);
        if (SGridControl* pGrid = FindGrid(rField, GetEquipmentGridId(nSlot))) {
            delete pGrid->TakeItemAt(0, 0);
            if (rItem.m_nItemCode > 0) {
                pGrid->Clear();
                PlaceNewItem(pGrid, 0, 0, rItem);
            }
        }
    } else if (nPlace == kSlotPlaceBag) {
        StoreOwnSlot(nPlace, nSlot, rItem);
        // Slots beyond the shown ones are stored but have no cell.
        if (nSlot < kBagSlotsShown) {
            // Pages are five cells wide: cell 13 of a page is column 3, row 2.
            const int32_t nCell = nSlot % kBagPageSlots;
            ReplaceGridItem(BagGrid(rField, GetBagSlotPage(nSlot)), nCell % 5, nCell / 5, rItem);
        }
    } else {
        StoreOwnSlot(nPlace, nSlot, rItem);
        if (nSlot < kStorageSlotsShown) {
            const int32_t nCell = nSlot % kStoragePageSlots;
            ReplaceGridItem(StorageGrid(rField, nSlot / kStoragePageSlots), nCell % 5, nCell / 5, rItem);
        }
    }
}

// An unknown place has limit 0, so OnReceiveItemSlot rejects every slot number for it.
int32_t SlotLimit(int32_t nPlace) {
    switch (nPlace) {
    case kSlotPlaceEquipment:
        return kEquipmentSlots;
    case kSlotPlaceBag:
        return kBagSlotsAll;
    case kSlotPlaceStorage:
        return kStorageSlots;
    default:
        return 0;
    }
}

int32_t RecordCode(const CharacterRecord& rRecord, int32_t nSlot) {
    return rRecord.m_aEquipment[nSlot].m_nItemCode;
}

// The character dressed again from the own record, its weapons and its mount bar.
void RebuildFromOwnRecord(KXHuman& rHuman) {
    // The steps build on each other: the record fills the character, the model kind follows, and
    // the weapon parts are settled before InitObject makes the models from them. The record must
    // be up to date before this is called.
    CharacterRecord& rRecord = g_pObjectManager->m_OwnCharacter;
    rHuman.ApplyCharacterRecord(rRecord);
    rHuman.SetAnimationSpeed(float(rHuman.m_Score.m_nSize));
    rHuman.SetModelKind(GetModelFaceCode(rRecord));
    // For a class 41 left weapon, part 6 takes over the mesh, texture and lights of part 7. It has
    // to happen before InitObject, which reads these arrays when building the body.
    if (rHuman.m_nLeftWeaponClass == kBothHandsClass) {
        rHuman.m_asPart[12] = rHuman.m_asPart[14];
        rHuman.m_asPart[13] = rHuman.m_asPart[15];
        rHuman.m_acPartRefine[6] = rHuman.m_acPartRefine[7];
        rHuman.m_acPartGlow[6] = rHuman.m_acPartGlow[7];
    }
    rHuman.InitObject();
    rHuman.SetWeaponMeshes(RecordCode(rRecord, kEquipmentSlotLeft), RecordCode(rRecord, kEquipmentSlotRight));
    // The yaw stays as it is, but SetAngle also sets both ends of the turn to it and so stops a
    // turn in progress.
    rHuman.SetAngle(0.0f, rHuman.m_fYaw, 0.0f);
    if (rHuman.m_bMounted == 1) {
        ShowOwnMountValue(rHuman);
    }
}

} // namespace

// This and the wrappers below do nothing while their hook is unset, so the messages can be handled
// before the windows are connected.
void ShowFieldTradeWindow(KXFieldScene& rField, int32_t bShow) {
    if (g_HumanFieldWindowHooks.pfnShowTradeWindow != nullptr) {
        g_HumanFieldWindowHooks.pfnShowTradeWindow(rField, bShow);
    }
}

void ToggleFieldInventory(KXFieldScene& rField) {
    if (g_HumanFieldWindowHooks.pfnToggleInventory != nullptr) {
        g_HumanFieldWindowHooks.pfnToggleInventory(rField);
    }
}

void RefreshFieldBagExtensionTabs(KXFieldScene& rField) {
    if (g_HumanFieldWindowHooks.pfnRefreshBagExtensionTabs != nullptr) {
        g_HumanFieldWindowHooks.pfnRefreshBagExtensionTabs(rField);
    }
}

// Without a hook the answer is 0.
int32_t GetFieldHellStoreNpc(KXFieldScene& rField) {
    return g_HumanFieldWindowHooks.pfnGetHellStoreNpc != nullptr ? g_HumanFieldWindowHooks.pfnGetHellStoreNpc(rField)
                                                                 : 0;
}

void ShowFieldHellStoreWindow(KXFieldScene& rField, int32_t bShow) {
    if (g_HumanFieldWindowHooks.pfnShowHellStoreWindow != nullptr) {
        g_HumanFieldWindowHooks.pfnShowHellStoreWindow(rField, bShow);
    }
}

void RefreshFieldStatusPanel(int32_t nFlag) {
    if (g_FieldItemHooks.RefreshStatusPanel != nullptr) {
        g_FieldItemHooks.RefreshStatusPanel(nFlag);
    }
}

// Null outside the field, which callers must expect. The scene id is tested first and the cast
// then confirms the type.
KXFieldScene* CurrentFieldScene() {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        return nullptr;
    }
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

// The gold is read from byte 24 of the record through a copy; SetRecordGold writes the same four
// bytes.
int32_t GetRecordGold(const CharacterRecord& rRecord) {
    int32_t nGold = 0;
    std::memcpy(&nGold, reinterpret_cast<const uint8_t*>(&rRecord) + kRecordGoldOffset, sizeof(nGold));
    return nGold;
}

void SetRecordGold(CharacterRecord& rRecord, int32_t nGold) {
    std::memcpy(reinterpret_cast<uint8_t*>(&rRecord) + kRecordGoldOffset, &nGold, sizeof(nGold));
}

// Reads the value from the mount item in equipment slot 14 and shows it in up to three places. The
// character's own bar is set outside the field too; the field's bar and text need the field scene.
void ShowOwnMountValue(KXHuman& rHuman) {
    if (g_pObjectManager == nullptr) {
        return;
    }
    const int32_t nValue =
        GetItemAbility(g_pObjectManager->m_OwnCharacter.m_aEquipment[kEquipmentSlotMount], kEffectMountValue);
    if (SProgressBar* pBar = rHuman.m_pExtraBar.Get()) {
        pBar->SetValue(nValue);
    }
    KXFieldScene* pField = CurrentFieldScene();
    if (pField == nullptr) {
        return;
    }
    // The field's bar is changed only when its partner control exists as well.
    if (FindFieldControl(*pField, kMountBarPartnerId) != nullptr) {
        if (auto* pBar = dynamic_cast<SProgressBar*>(FindFieldControl(*pField, kMountBarId))) {
            pBar->SetValue(nValue);
        }
    }
    char szValue[16];
    std::snprintf(szValue, sizeof(szValue), "%d", nValue);
    SetFieldText(*pField, kMountValueTextId, szValue);
}

// Writes the name in brackets and its length, so Anna becomes [Anna]:4. The name is read up to the
// smaller of its field size and kHumanNameSize, so it needs no closing zero, and a long caption is
// cut to uCapacity.
void FormatTradeCaption(char* szOut, size_t uCapacity, const char* pName, size_t uNameField) {
    char szName[kHumanNameSize + 1] = {};
    const size_t uLength = strnlen(pName, uNameField < kHumanNameSize ? uNameField : kHumanNameSize);
    std::memcpy(szName, pName, uLength);
    std::snprintf(szOut, uCapacity, "[%s]:%d", szName, int(uLength));
}

int KXHuman::OnReceiveItemSlot(const uint8_t* pMessage) {
    // Both numbers are read as signed 16-bit values, so 0xFFFF becomes -1 and is refused below.
    const int32_t nPlace = int16_t(GetMsgU16(pMessage, 12));
    const int32_t nSlot = int16_t(GetMsgU16(pMessage, 14));
    // This is the range check that StoreOwnSlot relies on, so it has to stay ahead of any use of
    // the slot.
    if (nSlot < 0 || nSlot >= SlotLimit(nPlace) || g_pObjectManager == nullptr) {
        return 1;
    }
    const ItemSlot item = SlotAt(pMessage + 16);
    KXFieldScene* pField = CurrentFieldScene();
    const bool bOwn = IsOwn(this);
    if (bOwn && pField != nullptr) {
        ShowSlotInField(*this, *pField, nPlace, nSlot, item);
    }
    // Storage slots that are not shown end here: they change neither the windows nor the look.
    if (nPlace == kSlotPlaceStorage && nSlot >= kStorageSlotsShown) {
        return 1;
    }
    if (pField != nullptr) {
        RefreshFieldBagExtensionTabs(*pField);
    }
    // The own record dresses the own character only: another character's slot says nothing about its look.
    if (bOwn) {
        RebuildFromOwnRecord(*this);
    }
    if (pField != nullptr) {
        RefreshFieldStatusPanel(0);
    }
    g_sPickedItemCode = -1;
    return 1;
}

// Replaces the whole bag and the gold of the own character and ends a running trade. Grids are
// emptied first, then the record is overwritten, and then the grids are filled again from the
// record, so both show the same items.
int KXHuman::OnReceiveFullInventory(const uint8_t* pMessage) {
    const size_t uSize = GetMsgSize(pMessage);
    // The length is tested before the bag and gold are read, because a shorter message would not
    // contain them.
    if (uSize < kFullInventoryMinSize) {
        WriteLogLine("0x185 too short (%d < %d): server / client version mismatch\r\n", int(uSize),
                     int(kFullInventoryMinSize));
        return 1;
    }
    if (!IsOwn(this) || g_pObjectManager == nullptr) {
        return 1;
    }
    KXFieldScene* pField = CurrentFieldScene();
    if (pField != nullptr) {
        for (int32_t nPage = 0; nPage < kFieldBagPages; ++nPage) {
            if (SGridControl* pGrid = BagGrid(*pField, nPage)) {
                for (int32_t nCell = 0; nCell < kBagPageSlots; ++nCell) {
                    delete pGrid->TakeItemAt(nCell % 5, nCell / 5);
                }
                pGrid->Clear();
            }
        }
    }
    CharacterRecord& rRecord = g_pObjectManager->m_OwnCharacter;
    // Copies all bag slots, including those past the shown pages, which get no cell below.
    std::memcpy(reinterpret_cast<uint8_t*>(&rRecord) + kRecordBagOffset, pMessage + kFullInventoryBagOffset,
                kBagSlotsAll * sizeof(ItemSlot));
    if (pField != nullptr) {
        for (int32_t nSlot = 0; nSlot < kBagSlotsShown; ++nSlot) {
            const ItemSlot& rItem = rRecord.m_aInventory[nSlot];
            // Codes up to kLastFaceItemCode, empty slots among them, stay in the record but are
            // not drawn in the bag.
            if (rItem.m_nItemCode <= kLastFaceItemCode) {
                continue;
            }
            const int32_t nCell = nSlot % kBagPageSlots;
            if (SGridControl* pGrid = BagGrid(*pField, GetBagSlotPage(nSlot))) {
                PlaceNewItem(pGrid, nCell % 5, nCell / 5, rItem);
            }
        }
    }
    SetRecordGold(rRecord, int32_t(GetMsgU32(pMessage, kFullInventoryGoldOffset)));
    if (pField != nullptr) {
        RefreshFieldBagExtensionTabs(*pField);
    }
    // The partner id is cleared before the window is closed, so no trade counts as running from
    // here on.
    EndOwnTrade();
    if (pField != nullptr) {
        ShowFieldTradeWindow(*pField, 0);
        ToggleFieldInventory(*pField);
        RefreshFieldStatusPanel(0);
    }
    return 1;
}

// Serves two cases. With a trade running, or with partner 0 in the message, it updates the offer
// shown; otherwise it is an invitation. With no trade of one's own and partner 1042 a question
// appears, while with 1042 already stored the same message refreshes the grids.
int KXHuman::OnReceiveTradeOffer(const uint8_t* pMessage) {
    KXFieldScene* pField = CurrentFieldScene();
    if (!IsOwn(this) || pField == nullptr || g_pObjectManager == nullptr) {
        return 1;
    }
    KXFieldScene& rField = *pField;
    const uint16_t wPartner = GetMsgU16(pMessage, kTradePartnerOffset);
    const uint16_t wOwnPartner = OwnTradePartner();
    uint8_t* pOwn = TradeBytes(g_pObjectManager->m_TradeStateMsg);
    // Shows the partner's confirmation as sent; if the offer turns out to be changed, it is taken
    // back below.
    SetTick(rField, kTradePartnerTickId, pMessage[kTradeConfirmedOffset]);
    if (wOwnPartner != 0 || wPartner == 0) {
        bool bChanged = false;
        for (int32_t i = 0; i < kTradeOfferItems; ++i) {
            const uint8_t* pOffered = pMessage + kTradeOfferItemsOffset + size_t(i) * sizeof(ItemSlot);
            const ItemSlot offered = SlotAt(pOffered);
            SGridControl* pGrid = FindGrid(rField, kTradeOfferGridFirst + i);
            // The old item is taken out but deleted only after the comparison, which still reads
            // it. The whole slot is compared bytewise, so a change in the item's details counts
            // just like another code.
            SGridControlItem* pOld = pGrid != nullptr ? pGrid->TakeItemAt(0, 0) : nullptr;
            if (pOld != nullptr) {
                const ItemSlot* pOldItem = pOld->GetItem();
                bChanged = bChanged || pOldItem == nullptr || std::memcmp(pOldItem, pOffered, sizeof(ItemSlot)) != 0;
            } else if (offered.m_nItemCode > 0) {
                bChanged = true;
            }
            delete pOld;
            if (pGrid != nullptr && offered.m_nItemCode > 0) {
                PlaceNewItem(pGrid, 0, 0, offered);
            }
        }
        char szGold[24];
        // Padded to ten characters, so 2500 gets six spaces in front. The same text is written to
        // the control later, which lets the next message compare strings to see whether the gold
        // changed.
        std::snprintf(szGold, sizeof(szGold), "%10d", int32_t(GetMsgU32(pMessage, kTradeGoldOffset)));
        auto* pGoldText = dynamic_cast<SText*>(FindFieldControl(rField, kTradePartnerGoldId));
        const bool bSameGold = pGoldText != nullptr && std::strcmp(pGoldText->GetText(), szGold) == 0;
        if (bChanged || !bSameGold) {
            // Any change to the offer withdraws both confirmations.
            SetTick(rField, kTradeOwnTickId, 0);
            SetTick(rField, kTradePartnerTickId, 0);
            rField.m_nTradeOfferTime = GetGameTimeNow();
            pOwn[kTradeConfirmedOffset] = 0;
        }
        SetFieldText(rField, kTradePartnerGoldId, szGold);
        // Names are filled in and the window opened only while it is hidden, and only if the
        // partner is found by id.
        if (!IsFieldControlVisible(rField, kTradeWindowId)) {
            if (KXHuman* pPartner = FindHumanByServerId(wPartner)) {
                char szCaption[48];
                FormatTradeCaption(szCaption, sizeof(szCaption), m_szName, sizeof(m_szName));
                SetFieldText(rField, kTradeOwnNameId, szCaption);
                FormatTradeCaption(szCaption, sizeof(szCaption), pPartner->m_szName, sizeof(pPartner->m_szName));
                SetFieldText(rField, kTradePartnerNameId, szCaption);
                ShowFieldTradeWindow(rField, 1);
            }
        }
        return 1;
    }
    // An invitation: the question keeps the partner's id; the buffer waits for the answer.
    KXHuman* pPartner = FindHumanByServerId(wPartner);
    if (pPartner == nullptr) {
        return 1;
    }
    char szName[kHumanNameSize + 1] = {};
    // The buffer is one byte longer than the name and starts zeroed, so a name of full length is
    // still terminated.
    std::memcpy(szName, pPartner->m_szName, strnlen(pPartner->m_szName, kHumanNameSize));
    char szQuestion[128];
    // The level is stored from 0 and shown from 1, so a stored 9 reads as 10.
    FormatStringById(szQuestion, sizeof(szQuestion), kTradeInviteText, "%s (Lv %d) asks you to trade.", szName,
                     int(pPartner->m_Score.m_nLevel) + 1);
    gridactions::AskConfirm(szQuestion, kTradeInviteRequest, GetStringById(kTradeInviteSecondText, ""), true, wPartner);
    if (g_pCursor != nullptr) {
        g_pCursor->EndDrag();
    }
    // The message is kept with partner and gold set to 0, so no trade counts as running until the
    // question is answered, and another invitation is still treated as one.
    std::memcpy(pOwn, pMessage, kTradeRecordSize);
    SetMsgU16(pOwn, kTradePartnerOffset, 0);
    SetMsgU32(pOwn, kTradeGoldOffset, 0);
    return 1;
}

int KXHuman::OnReceiveTradeCancel(const uint8_t*) {
    if (!IsOwn(this) || g_pObjectManager == nullptr) {
        return 1;
    }
    // The state is cleared even outside the field; only the window needs the scene, and it is
    // closed only if visible.
    EndOwnTrade();
    g_sPickedItemCode = -1;
    if (KXFieldScene* pField = CurrentFieldScene();
        pField != nullptr && IsFieldControlVisible(*pField, kTradeWindowId)) {
        ShowFieldTradeWindow(*pField, 0);
    }
    return 1;
}

// Only shows the own tick, in whichever scene has that control; the stored confirmation byte is
// not touched here.
int KXHuman::OnReceiveTradeConfirm(const uint8_t*) {
    SControlContainer* pControls = g_pCurrentScene != nullptr ? g_pCurrentScene->GetControlContainer() : nullptr;
    if (pControls == nullptr) {
        return 1;
    }
    if (auto* pBox = dynamic_cast<SCheckBox*>(pControls->FindControl(kTradeOwnTickId))) {
        pBox->m_bChecked = 1;
        pBox->Refresh();
    }
    return 1;
}
