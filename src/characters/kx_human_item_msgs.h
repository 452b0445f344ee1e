// The item and trade messages of the own character (one slot, the whole bag, the trade offer, its end and
// the own confirmation tick) and the field-scene windows they reach. The field start installs the window
// table; an empty entry (a character outside a started field) does nothing.
#pragma once
#include <cstddef>
#include <cstdint>

class KXFieldScene;
class KXHuman;
struct CharacterRecord;

// The places of the item-slot message and the slots each has.
constexpr int32_t kSlotPlaceEquipment = 0;
constexpr int32_t kSlotPlaceBag = 1;
constexpr int32_t kSlotPlaceStorage = 2;
constexpr int32_t kBagSlotsAll = 124;
constexpr int32_t kBagSlotsShown = 120;
constexpr int32_t kStorageSlotsShown = 160;
constexpr int32_t kStoragePageSlots = 40;
// The bag part of the full inventory message and its size.
constexpr size_t kFullInventoryBagOffset = 12;
constexpr size_t kFullInventoryGoldOffset = 1004;
constexpr size_t kFullInventoryMinSize = 1008;
// Bag items of these codes are the face items: kept in the record, never shown in a grid.
constexpr int32_t kLastFaceItemCode = 40;

// The trade record (899 and the own buffer).
constexpr size_t kTradeOfferItemsOffset = 12;
constexpr int32_t kTradeOfferItems = 15;
constexpr size_t kTradeGoldOffset = 148;
constexpr size_t kTradeConfirmedOffset = 152;
constexpr size_t kTradePartnerOffset = 154;
constexpr size_t kTradeRecordSize = 156;

// The trade window's controls.
constexpr int32_t kTradeWindowId = 576;
constexpr int32_t kTradePartnerTickId = 601;
constexpr int32_t kTradePartnerNameId = 602;
constexpr int32_t kTradePartnerGoldId = 603;
constexpr int32_t kTradeOwnTickId = 617;
constexpr int32_t kTradeOwnNameId = 618;
constexpr int32_t kTradeOfferGridFirst = 8192; // .. 8206
// The question box's request codes and texts of the invitation.
constexpr int32_t kTradeInviteRequest = 601;
constexpr int32_t kTradeInviteText = 64;
constexpr int32_t kTradeInviteSecondText = 28;
// The status panel's mount bar and its value text, and the control that must exist beside the bar.
constexpr int32_t kMountBarId = 65625;
constexpr int32_t kMountBarPartnerId = 65626;
constexpr int32_t kMountValueTextId = 65618;

// The field-scene windows the character messages open, close and refresh: the field input's window family
// and the scene's own state, installed by the field start (InstallFieldGridHooks). An empty entry does
// nothing (and the hell store answers 0, none open).
struct HumanFieldWindowHooks {
    // KXFieldScene::ShowTradeWindow: the trade window (control 576) shown or hidden.
    void (*pfnShowTradeWindow)(KXFieldScene& rField, int32_t bShow) = nullptr;
    // KXFieldScene::ToggleInventory.
    void (*pfnToggleInventory)(KXFieldScene& rField) = nullptr;
    // KXFieldScene::RefreshBagExtensionTabs.
    void (*pfnRefreshBagExtensionTabs)(KXFieldScene& rField) = nullptr;
    // The hell store's NPC id (KXFieldScene::m_nHellStoreValueA, 0 none).
    int32_t (*pfnGetHellStoreNpc)(KXFieldScene& rField) = nullptr;
    // KXFieldScene::ShowHellStoreWindow: the hell store window (control 6185) shown or hidden.
    void (*pfnShowHellStoreWindow)(KXFieldScene& rField, int32_t bShow) = nullptr;
};
extern HumanFieldWindowHooks g_HumanFieldWindowHooks;

// The table's routines as the character messages call them.
void ShowFieldTradeWindow(KXFieldScene& rField, int32_t bShow);
void ToggleFieldInventory(KXFieldScene& rField);
void RefreshFieldBagExtensionTabs(KXFieldScene& rField);
int32_t GetFieldHellStoreNpc(KXFieldScene& rField);
void ShowFieldHellStoreWindow(KXFieldScene& rField, int32_t bShow);
// The status panel's refresh of the item actions' table (nothing while it is empty).
void RefreshFieldStatusPanel(int32_t nFlag);

// The current scene when it is the field scene, else null.
KXFieldScene* CurrentFieldScene();
// The record's carried gold (record offset 24).
int32_t GetRecordGold(const CharacterRecord& rRecord);
void SetRecordGold(CharacterRecord& rRecord, int32_t nGold);
// A mounted character's bar from the own record's mount item (equipment slot 14, effect 80): its extra
// bar, and in the field scene the status panel's mount bar and value text.
void ShowOwnMountValue(KXHuman& rHuman);
// "[name]:bytes": the name cut at its field's end, then its length in bytes.
void FormatTradeCaption(char* szOut, size_t uCapacity, const char* pName, size_t uNameField);
