// SGridControlItem: picture, footprint and label rules, and letting go of a destroyed item everywhere.
#include "ui/grid_item.h"

#include <cstdio>

#include "core/new_app.h"
#include "render/render_device.h"
#include "rules/data_files.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/screen_projection.h"
#include "rules/skill_rules.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/sprite_queue.h"

namespace {

// Turns an item record into a sprite for a grid cell. The constructor picks picture and frame from
// the item code, then sets label, glow and refine level in steps where a later one overrides an
// earlier one. Render only positions and queues that sprite, so a changed amount or refine level
// does not reach the label through it. The destructor withdraws the item from the render lists,
// the cursor and the shared grid pointers before its memory goes away.
constexpr int32_t kFootprintAbility = 33;
constexpr int32_t kOverlayColor = 0x33ff0000;
constexpr int32_t kMixHelpFirstCode = 10000;
constexpr int32_t kMixHelpLastCode = 11499;
constexpr int32_t kSpecialIconFirst = 11500;
constexpr int32_t kUnstackedFirst = 2330;
constexpr int32_t kUnstackedLast = 2389;
constexpr int32_t kEffectCharmIcon = 99;
constexpr int32_t kCharmIcons[8] = {919, 913, 914, 915, 916, 917, 918, 920};

bool IsValidDefCode(int32_t nCode) {
    return nCode >= 0 && nCode <= 9999;
}

bool IsUnstacked(int32_t nCode) {
    return nCode >= kUnstackedFirst && nCode <= kUnstackedLast;
}

} // namespace

// Values 0 to 3 are one column wide and 4 to 7 two, and the remainder gives the height: 6 gives 2
// columns and 6 % 4 + 1 = 3 rows.
void GetItemFootprint(int32_t nValue, int32_t* pnColumns, int32_t* pnRows) {
    if (nValue < 0 || nValue > 7) {
        nValue = 0;
    }
    *pnColumns = nValue < 4 ? 1 : 2;
    *pnRows = nValue % 4 + 1;
}

bool IsGridSkillPictureCode(int32_t nCode) {
    // The skill items that the drop check refuses are the ones that show the skill picture.
    return IsSkillItemCode(nCode);
}

int32_t GetGridItemIconIndex(const ItemSlot& rItem) {
    const int32_t nCode = rItem.m_nItemCode;
    // The icon table counts from one, hence the subtraction; a code outside 0..9999 starts from
    // frame 0 instead of reading past the table.
    int32_t nIndex = IsValidDefCode(nCode) ? g_aItemIcons[nCode] - 1 : 0;
    if (nCode >= 6100 && nCode <= 6107 && rItem.m_aEffects[0].m_byCode == kEffectCharmIcon) {
        nIndex = kCharmIcons[nCode - 6100] - 1;
    } else if (nCode >= kMixHelpFirstCode && nCode <= kMixHelpLastCode) {
        nIndex = int32_t(g_aMixHelp[nCode].m_wValue) - 1;
    } else if (nCode >= kSpecialIconFirst && nCode <= kGridItemMaxCode) {
        // Codes 11500 to 11549 map to frames 900 to 949 (11500 - 10600 = 900); from 11550 up to
        // the code limit they share frame 13.
        nIndex = nCode - kSpecialIconFirst >= 50 ? 13 : nCode - 10600;
    }
    return nIndex;
}

SGridControlItem::SGridControlItem(SGridControl* pOwnerGrid, ItemSlot* pItem, float fX, float fY, int32_t bOwnsItem)
    : S3DObj(0, fX, fY, kGridItemDesignSize, kGridItemDesignSize), m_bOwnsItem(bOwnsItem), m_pItem(pItem) {
    m_OverlaySprite.Reset();
    m_OverlaySprite.Init(kSpriteKindStretched, -2, 0.0f, 0.0f, 0.0f, 0.0f, 0, kOverlayColor);
    const float fUnit = GetUnitSize();
    m_pOwnerGrid = pOwnerGrid;
    if (pItem == nullptr) {
        return;
    }
    const int32_t nCode = pItem->m_nItemCode;
    if (nCode > kGridItemMaxCode || nCode < 0) {
        // Leaves the default one-cell footprint and no picture; IsDrawable applies the same range,
        // so Render never queues such an item.
        return;
    }
    const ItemDef& rDef = GetItemDef(nCode);
    m_Sprite.m_nModel = IsValidDefCode(nCode) ? rDef.m_nMeshNumber : 0;
    m_Sprite.m_pLabel = &m_Font;

    GetItemFootprint(GetItemAbility(*pItem, kFootprintAbility), &m_nCellColumns, &m_nCellRows);
    m_fWidth = ScaleToScreenWidth(kGridItemDesignSize);
    m_fHeight = ScaleToScreenWidth(kGridItemDesignSize);

    m_Sprite.m_nKind = kSpriteKindStretched;
    if (IsGridSkillPictureCode(nCode)) {
        m_Sprite.m_nPicture = kGridItemSkillPicture;
        m_Sprite.m_nFrame = rDef.m_nTextureNumber;
        m_fWidth = float(m_nCellColumns) * fUnit * g_fRenderScaleX;
        m_fHeight = float(m_nCellRows) * fUnit * g_fRenderScaleY;
        m_Sprite.m_fWidth = m_fWidth;
        m_Sprite.m_fHeight = m_fHeight;
        // Skill pictures fill their whole footprint and stop here, so they get no amount or refine
        // label and keep glow and refine level at 0.
        return;
    }
    m_Sprite.m_nPicture = kGridItemIconPicture;
    m_Sprite.m_nFrame = GetGridItemIconIndex(*pItem);
    m_fWidth = kGridItemDesignSize * g_fRenderScaleX;
    m_fHeight = kGridItemDesignSize * g_fRenderScaleY;
    m_Sprite.m_fWidth = m_fWidth;
    m_Sprite.m_fHeight = m_fHeight;

    const int32_t nAmount = IsUnstacked(nCode) ? 0 : GetItemAmount(*pItem);
    if (nAmount > 0) {
        std::snprintf(m_Sprite.m_szText, sizeof(m_Sprite.m_szText), "%2d", nAmount);
        m_Font.SetText(m_Sprite.m_szText, m_Sprite.m_dwColor, 0);
    }

    int32_t nRefine = GetItemRefineLevel(*pItem);
    m_nGlowLevel = IsValidDefCode(nCode) ? rDef.m_nAppearance : 0;
    const bool bHasSlotMask = GetItemAbility(*pItem, kEffectSlotMask) > 0;
    // Uses the same text buffer as the amount, so a refined item with a slot mask shows its refine
    // level even when it also has an amount.
    if (nRefine > 0 && bHasSlotMask) {
        std::snprintf(m_Sprite.m_szText, sizeof(m_Sprite.m_szText), "+%d", nRefine);
        m_Font.SetText(m_Sprite.m_szText, nRefine <= 9 ? kRefineLabelColor : kHighRefineLabelColor, 0);
    }
    nRefine = nRefine > 12 ? 12 : nRefine;
    // Tests the level before it is cut to 9 below. With refine 11 and a table glow of 2, the glow
    // becomes the variant plus 4, while the stored refine level ends at 9.
    if ((rDef.m_nItemClass == 51 || m_nGlowLevel != 0) && m_nGlowLevel <= 4 && nRefine > 9) {
        m_nGlowLevel = GetHighRefineVariant(*pItem) + 4;
    }
    nRefine = nRefine > 9 ? 9 : nRefine;
    if (bHasSlotMask) {
        m_nRefineLevel = nRefine;
    }
    const int32_t nRefineCode = GetItemRefineCode(*pItem);
    if (nRefineCode >= 116 && nRefineCode <= 125) {
        m_nGlowLevel = nRefineCode;
    }
    // Must stay after the other glow rules, since it cancels whatever they chose for these codes.
    if (IsUnstacked(nCode)) {
        m_nGlowLevel = 0;
    }
}

SGridControlItem::~SGridControlItem() {
    // Nothing may keep reaching a deleted item: the render lists, the cursor and the shared pointers.
    UnqueueFromLiveContainers(&m_Sprite);
    UnqueueFromLiveContainers(&m_OverlaySprite);
    if (g_pCursor != nullptr && g_pCursor->m_pCarried == this) {
        g_pCursor->m_pCarried = nullptr;
        // The mode is released together with the pointer; otherwise the cursor would stay in its
        // carrying mode with nothing carried.
        g_pCursor->m_nMode = kCursorModeFree;
    }
    if (g_pHoveredGridItem == this) {
        g_pHoveredGridItem = nullptr;
    }
    if (g_pHeldGridItem == this) {
        g_pHeldGridItem = nullptr;
    }
    if (g_pPendingGridItem == this) {
        g_pPendingGridItem = nullptr;
    }
    if (m_bOwnsItem != 0) {
        delete m_pItem;
    }
    m_pItem = nullptr;
}

int32_t SGridControlItem::GetItemCode() const {
    return m_pItem != nullptr ? m_pItem->m_nItemCode : -1;
}

bool SGridControlItem::IsDrawable() const {
    const int32_t nCode = GetItemCode();
    return nCode >= 0 && nCode <= kGridItemMaxCode;
}

// The far edges are exclusive: an item at column 2 that is 2 wide covers columns 2 and 3, not 4.
bool SGridControlItem::CoversCell(int32_t nColumn, int32_t nRow) const {
    return nColumn >= m_nColumn && nColumn < m_nColumn + m_nCellColumns && nRow >= m_nRow &&
           nRow < m_nRow + m_nCellRows;
}

void SGridControlItem::Render(SpriteRenderList* pLists, float fX, float fY, int32_t nListIndex, int32_t) {
    if (!IsDrawable()) {
        return;
    }
    // m_fX and m_fY stay relative to the parent; the sum is written only to the sprite, so
    // repeated draws do not accumulate the offset.
    m_Sprite.m_fX = fX + m_fX;
    m_Sprite.m_fY = fY + m_fY;
    m_Sprite.m_fWidth = m_fWidth;
    m_Sprite.m_fHeight = m_fHeight;
    m_Sprite.m_nListIndex = nListIndex;
    QueueSpriteDesc(pLists, &m_Sprite, nListIndex);
}
