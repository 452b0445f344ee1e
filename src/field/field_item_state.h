// The field scene's state that the item actions and the item tooltip read and write (the NPC shop, skill
// casting and item-use times, the drop filter, the item sets, the server clock, the player-shop list), and
// the field scene routines they call through a table the field scene fills (an empty entry does nothing).
#pragma once
#include <cstdint>

struct ItemSlot;
class SGridControlItem;

constexpr int kItemSetCount = 16;
constexpr int kItemSetMembers = 12;
constexpr int kItemSetNameBytes = 16;
constexpr int kItemSetBonusCount = 64;
constexpr int kItemSetBonusTextBytes = 38;
constexpr int kPagedShopEntries = 10;
constexpr int kSkillTimeCount = 248;

#pragma pack(push, 1)
// One set as the server's set message lists it: the name is not NUL-terminated when it fills its field.
struct ItemSetRecord {
    char m_szName[kItemSetNameBytes];
    int16_t m_anMembers[kItemSetMembers];
    int32_t m_nMemberCount;
};
struct ItemSetBonus {
    uint8_t m_bySetIndex;
    uint8_t m_byRequired;
    char m_szText[kItemSetBonusTextBytes];
};
#pragma pack(pop)
static_assert(sizeof(ItemSetRecord) == 44);
static_assert(sizeof(ItemSetBonus) == 40);

struct FieldItemState {
    // NPC shop.
    uint16_t m_wMerchantId = 0;
    int32_t m_nShopMode = 0;
    int32_t m_bTokenShop = 0;
    int32_t m_bPagedShop = 0;
    int16_t m_aPagedShopEntries[kPagedShopEntries] = {}; // item codes
    uint32_t m_nLastShopRequestTime = 0;
    uint8_t m_abyStoredPurchase[24] = {};
    uint8_t m_abySpecialPurchase[36] = {};
    // The shared text-entry box.
    int32_t m_nPendingInputCode = 0;
    int32_t m_nPendingInputValue = 0;
    // Skill casting and item use (game clock ms), shared with the field scene's own casts and uses; the
    // refine level of equipment slot 4 that shortens cooldowns; the use request that waits for a portal
    // destination (its +6 word non-zero while it waits, +32 the chosen row + 1).
    uint32_t m_anSkillUseTimes[kSkillTimeCount] = {};
    uint32_t m_nLastSkillUseTime = 0;
    uint32_t m_nLastItemUseTime = 0;
    int32_t m_nCooldownRefineLevel = 0;
    uint8_t m_abyPortalUse[36] = {};
    int16_t m_nSkillTargetPlace = 0;
    int16_t m_nSkillTargetSlot = 0;
    // The cell of the item that opened window 8705.
    int32_t m_nListWindowColumn = 0;
    int32_t m_nListWindowRow = 0;
    // Item sets from the server's set messages.
    ItemSetRecord m_aItemSets[kItemSetCount] = {};
    int32_t m_nItemSetCount = 0;
    ItemSetBonus m_aItemSetBonuses[kItemSetBonusCount] = {};
    int32_t m_nItemSetBonusCount = 0;
    // The tooltip's last countdown or dated line (game clock ms).
    uint32_t m_nTooltipTickTime = 0;
    // The server clock notice: game clock of its arrival (0 none) and its time of day.
    uint32_t m_nServerClockTime = 0;
    int32_t m_nServerClockHour = 0;
    int32_t m_nServerClockMinute = 0;
    int32_t m_nServerClockSecond = 0;
};

extern FieldItemState g_FieldItemState;
// The item codes kept for the drop-filter confirmation.
extern int32_t g_nDropFilterAddCode;
extern int32_t g_nDropFilterRemoveCode;
// Set when a party slot record arrives; nothing clears it.
extern bool g_bPartySlotsChanged;

void ResetFieldItemState();

// The item-mix window's recipe help for the codes 11500..11599, laid out as the mix help records.
struct MixHelpRecord;
constexpr int kRecipeHelpCount = 100;
extern MixHelpRecord g_aRecipeHelp[kRecipeHelpCount];

// The field scene's routines the item actions call.
struct FieldItemHooks {
    void (*UseItem)(SGridControlItem* pItem, int32_t nUse, int32_t nCode, int32_t nColumn, int32_t nRow) = nullptr;
    void (*UseItemStack)(SGridControlItem* pItem, int32_t nUse, int32_t nCode, int32_t nColumn, int32_t nRow) = nullptr;
    void (*PromptItemText)(SGridControlItem* pItem, int32_t nColumn, int32_t nRow) = nullptr;
    void (*ShowCargoWindow)(int32_t bShow) = nullptr;
    bool (*IsNpcShopWindowShown)() = nullptr;
    void (*ShowNpcShopWindow)(int32_t bShow) = nullptr;
    void (*RefreshStatusPanel)(int32_t nFlag) = nullptr;
    void (*ShowPortalListWindow)(int32_t bShow, int32_t nIndex) = nullptr;
    int (*OnPacketEvent)(int32_t nType, const uint8_t* pMessage) = nullptr;
    int32_t (*OnControlEvent)(int32_t nControlId, int32_t nValue) = nullptr;
    // A line of the chat list (m_pChatList).
    void (*AddChatLine)(const char* szText, uint32_t dwColor) = nullptr;
    // Window 8705 shown with its 100 list controls refreshed.
    void (*ShowListWindow)() = nullptr;
    // A scroll cast from a bag: the scene's deferred item use starts at uNow with this 36-byte use request
    // (its timed commands send it 5000 ms later).
    void (*StartDeferredItemUse)(const uint8_t* pUseRequest, uint32_t uNow) = nullptr;
    // A skill cast from a skill list ends the automatic attack.
    void (*ClearAttackTarget)() = nullptr;
};

extern FieldItemHooks g_FieldItemHooks;
