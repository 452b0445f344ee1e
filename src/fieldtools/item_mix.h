// CItemMix and CMission: the item-mix (crafting) window with its recipe file ".\Mixlist.bin", and its
// twin the mission window, whose item operations do nothing. Both are embedded in the field scene.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"
#include "rules/item_slot.h"

class SControl;
class SControlContainer;
class SGridControl;
class SGridControlItem;
class SMessagePanel;

constexpr int32_t kMixRecipeCount = 100;
constexpr int32_t kMixGroupCount = 100;
constexpr int32_t kMixListEntries = 24;
constexpr int32_t kMixMaterials = 8;
constexpr int32_t kMixBagPages = 4;
constexpr uint8_t kMixNoBagSlot = 255;

// Item mix controls (design pixels).
constexpr int32_t kItemMixPanelId = 81921;
constexpr int32_t kItemMixConfirmId = 81923;
constexpr int32_t kItemMixResultGridFirst = 81924; // .. 81947
constexpr int32_t kItemMixTitleTextId = 81948;
constexpr int32_t kItemMixPriceTextId = 81949;
constexpr int32_t kItemMixCountTextFirst = 81951;    // .. 81958
constexpr int32_t kItemMixNameTextFirst = 81959;     // .. 81966
constexpr int32_t kItemMixMaterialGridFirst = 81981; // .. 81988
constexpr int32_t kItemMixResultGridKind = 24;
constexpr int32_t kItemMixMaterialGridKind = 25;

// Mission window controls.
constexpr int32_t kMissionPanelId = 86017;
constexpr int32_t kMissionConfirmId = 86019;
constexpr int32_t kMissionResultGridFirst = 86020;   // .. 86043
constexpr int32_t kMissionMaterialGridFirst = 86077; // .. 86084

#pragma pack(push, 1)
struct MixRecipeEffect {
    uint8_t m_byCode;
    uint8_t m_byValue;
    uint8_t m_abyUnread[2];
};

struct MixRecipeMaterial {
    int32_t m_nKind; // 0 item, 2 sub-recipe category, any other value a material group
    int32_t m_nCode; // item code, the sub-recipe list's key a, or the group index
};

// One record of ".\Mixlist.bin", as the file holds it.
struct MixRecipe {
    int32_t m_anKeys[3]; // face of the crafter, its map tile x and y
    int16_t m_nResultCode;
    uint8_t m_abyUnread14[2];
    MixRecipeEffect m_aResultEffects[2]; // +16, +20
    ItemEffectPair m_ResultEffect3;      // +24
    uint16_t m_wMessageType;             // the crafting request's type
    MixRecipeMaterial m_aMaterials[kMixMaterials];
    uint32_t m_uPrice;
    uint8_t m_abyUnread96[2560];
};

// The pattern a group material's items must match: a fixed code (0 = any) and three effect entries
// (43 a minimum refine level, 61 an exact amount).
struct ItemPattern {
    int16_t m_nItemCode;
    MixRecipeEffect m_aEffects[3];
};

struct MaterialGroup {
    int32_t m_nNameTextId;
    uint32_t m_uNeededCount;
    ItemPattern m_Pattern;
    uint8_t m_abyUnread22[2];
    uint32_t m_auRanges[3][2]; // item code ranges 1..3, low and high (inclusive)
    uint32_t m_uAbility112Min;
    uint32_t m_uAbility112Max;
    uint32_t m_uSlotMaskMin;
    uint32_t m_uSlotMaskMax;
};

// The crafting request; its type comes from the recipe.
struct MixRequest {
    MsgHeader m_header;
    ItemSlot m_aSlots[kMixMaterials];
    uint8_t m_abyBagSlot[kMixMaterials]; // page x 30 + row x 5 + column, 255 when empty
    int32_t m_nCraftNpcId;
};

// The mission window's buffer: only the own id (+6) and the bag-slot bytes are ever written.
struct MissionRequest {
    MsgHeader m_header;
    uint8_t m_abyUnused[68];
    uint8_t m_abyBagSlot[kMixMaterials];
};
#pragma pack(pop)
static_assert(sizeof(MixRecipe) == 2656);
static_assert(offsetof(MixRecipe, m_nResultCode) == 12);
static_assert(offsetof(MixRecipe, m_aResultEffects) == 16);
static_assert(offsetof(MixRecipe, m_ResultEffect3) == 24);
static_assert(offsetof(MixRecipe, m_wMessageType) == 26);
static_assert(offsetof(MixRecipe, m_aMaterials) == 28);
static_assert(offsetof(MixRecipe, m_uPrice) == 92);
static_assert(sizeof(ItemPattern) == 14);
static_assert(sizeof(MaterialGroup) == 64);
static_assert(offsetof(MaterialGroup, m_Pattern) == 8);
static_assert(offsetof(MaterialGroup, m_auRanges) == 24);
static_assert(offsetof(MaterialGroup, m_uAbility112Min) == 48);
static_assert(offsetof(MaterialGroup, m_uSlotMaskMin) == 56);
static_assert(sizeof(MixRequest) == 88);
static_assert(offsetof(MixRequest, m_aSlots) == 12);
static_assert(offsetof(MixRequest, m_abyBagSlot) == 76);
static_assert(offsetof(MixRequest, m_nCraftNpcId) == 84);
static_assert(sizeof(MissionRequest) == 88);
static_assert(offsetof(MissionRequest, m_abyBagSlot) == 80);

constexpr size_t kMixListRecipeBytes = sizeof(MixRecipe) * kMixRecipeCount;   // 265,600
constexpr size_t kMixListGroupBytes = sizeof(MaterialGroup) * kMixGroupCount; // 6,400
constexpr size_t kMixListFileBytes = kMixListRecipeBytes + kMixListGroupBytes;

struct MixMaterial {
    int32_t m_nCode; // item code, group index or sub-recipe key; 0 = no material
    uint32_t m_uCount;
    int32_t m_bByItem;
};

class CItemMix {
public:
    CItemMix();
    virtual ~CItemMix();

    void Build(SControlContainer* pUIRoot, int32_t nOwnId);
    void Load();
    // Fills the tables from ".\Mixlist.bin"; 0 and the message box when it cannot be opened.
    int32_t ReadMixList();
    // Fills the tables from bytes (the file's layout); a short buffer leaves the rest as it was.
    void ReadMixListBytes(const uint8_t* pBytes, size_t uSize);

    void ShowRecipeList(int32_t a, int32_t b, int32_t c);
    void Reset();
    void ClearRecipeList();
    void ClearMaterials();
    void ClearRequest();
    void SelectRecipe(int32_t nItemCode);
    void GatherMaterials(SGridControl* const* apBagGrids);
    void OnItemDropped(SGridControlItem* pItem, SGridControl* const* apBagGrids, int32_t nPage);
    void RefreshMaterialTexts();
    int32_t OnConfirm(SMessagePanel* pMessagePanel, SGridControl* const* apBagGrids, int32_t nCarriedGold);
    int32_t CheckCategoryRules(SMessagePanel* pMessagePanel, SGridControl* const* apBagGrids);

    // An all-zero group for an index outside 0..99.
    const MaterialGroup& GetMaterialGroup(int32_t nIndex) const;
    static int32_t MatchesPattern(const ItemPattern& rPattern, const ItemSlot& rSlot, int32_t n);
    static int32_t GetPatternRefineLevel(const ItemPattern& rPattern);
    int32_t FitsGroupRule(int32_t nGroupIndex, const ItemSlot& rSlot) const;

    MixRecipe m_aRecipes[kMixRecipeCount];
    MaterialGroup m_aGroups[kMixGroupCount];
    // The current category (a, b, c): the crafter's face and its map tile.
    int32_t m_nRecipeLookCode = 0;
    int32_t m_nRecipeTileX = 0;
    int32_t m_nRecipeTileY = 0;
    int32_t m_anList[kMixListEntries] = {}; // recipe indexes, 0 = empty
    MixMaterial m_aMaterials[kMixMaterials] = {};
    SControlContainer* m_pUIRoot = nullptr;
    SGridControl* m_apBagGrids[kMixBagPages] = {};
    SControl* m_pPanel = nullptr;
    SGridControl* m_apResultGrids[kMixListEntries] = {};
    SGridControl* m_apMaterialGrids[kMixMaterials] = {};
    uint16_t m_wOwnId = 0;
    MixRequest m_Request;
    int16_t m_nSelected = 0;
};

class CMission {
public:
    CMission();
    virtual ~CMission();

    void Build(SControlContainer* pUIRoot, int32_t nOwnId);
    // The hooks the item-mix window's twins call; what a mission does is not settled, so they do nothing.
    void SelectItem(int32_t nItemCode);
    void SelectItem(SGridControl* const* apBagGrids);
    void OnItemDropped(SGridControlItem* pItem, SGridControl* const* apBagGrids, int32_t nPage);
    int32_t OnConfirm(SMessagePanel* pPanel, SGridControl* const* apBagGrids, int32_t nTier, int32_t nFirst,
                      int32_t nSecond);
    void Reset();

    SControlContainer* m_pUIRoot = nullptr;
    SControl* m_pPanel = nullptr;
    SGridControl* m_apResultGrids[kMixListEntries] = {};
    SGridControl* m_apMaterialGrids[kMixMaterials] = {};
    MissionRequest m_Request;
};

// Gives the item grids' mouse hooks the current field scene's item-mix and mission windows.
void InstallItemMixGridHooks();
