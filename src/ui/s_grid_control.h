// SGridControl: the item grid, a panel divided into rows x columns cells whose items (SGridControlItem)
// it lists, places, takes, picks and draws itself, with the mouse hub that routes presses, releases and
// drops to the feature windows and the item actions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/sprite_desc.h"
#include "ui/s_panel.h"

struct ItemSlot;
class SGridControlItem;

constexpr int32_t kControlKindGrid = 16;
// The largest number of rows and of columns a grid takes; a layout asking for more gets this many.
constexpr int32_t kGridMaxSide = 64;
constexpr int32_t kGridMaxItems = 128;
constexpr int32_t kGridCellPicture = -489;
constexpr uint32_t kGridFrameFillColor = 0x90000000;
constexpr uint32_t kGridFrameLineColor = 0xffc8a060;
constexpr uint32_t kGridFlaggedColor = 0xffff0000;
constexpr uint32_t kGridSplitTint = 0xffff00ff;
constexpr uint32_t kGridShadeColor = 0xaa000000;
constexpr uint32_t kGridPressThrottleMs = 500;
// Drop verdict colours of the cells under a carried item.
constexpr uint32_t kDropColorAllowedBlue = 0x330000ff;
constexpr uint32_t kDropColorAllowedGreen = 0x3300ff00;
constexpr uint32_t kDropColorRefused = 0x33ff0000;

// Where an item sits in a request: equipment slot, bag slot or cargo slot.
enum PlaceKind : int32_t { kPlaceEquipment = 0, kPlaceBag = 1, kPlaceCargo = 2 };

// The control ids the grid code decides by.
constexpr int32_t kBagPageGridFirst = 67072;   // .. 67075, 30 slots each
constexpr int32_t kCargoPageGridFirst = 67328; // .. 67331, 40 slots each
constexpr int32_t kSkillBarGridFirst = 65644;
constexpr int32_t kSkillBarGridSecond = 65645;
constexpr int32_t kSkillBarColumns = 10;

// (column, row); (-1, -1) for none.
struct GridCell {
    int32_t nColumn = -1;
    int32_t nRow = -1;
    bool operator==(const GridCell&) const = default;
};

class SGridControl : public SPanel {
public:
    // x, y, width, height in design units; colour 0xffffffff and picture kind 4. Rows and columns are kept
    // within 0..kGridMaxSide.
    SGridControl(int32_t nPicture, int32_t nRows, int32_t nColumns, float fX, float fY, float fWidth, float fHeight,
                 uint32_t nSlotMask);
    ~SGridControl() override;

    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    int OnKeyDownEvent(int32_t nKey) override;
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    // Contents.
    int32_t PlaceItem(SGridControlItem* pItem, int32_t nColumn, int32_t nRow);
    int32_t PlaceItemSized(SGridControlItem* pItem, int32_t nColumn, int32_t nRow);
    GridCell AutoPlaceItem(SGridControlItem* pItem);
    int32_t AddItem(const ItemSlot* pItem, int32_t nColumn, int32_t nRow);
    // Zeroes the cells and deletes every listed item (the cursor and the shared item pointers let go first).
    void Clear();
    SGridControlItem* TakeItemAt(int32_t nColumn, int32_t nRow);
    SGridControlItem* TakeItemWithOrigin(int32_t nColumn, int32_t nRow);

    // Queries.
    GridCell FindFreeCell(int32_t nWidth, int32_t nHeight) const;
    int32_t AreCellsFree(const int32_t* pCellMap, int32_t nColumn, int32_t nRow, int32_t nWidth, int32_t nHeight) const;
    SGridControlItem* PickItemAt(int32_t nColumn, int32_t nRow);
    SGridControlItem* PickItemWithOrigin(int32_t nColumn, int32_t nRow);
    SGridControlItem* HighlightItemAt(int32_t nColumn, int32_t nRow);
    // True for grids that hold one item in effect (an equipment grid, or kinds 6, 8, 9, 11, 12, 14, 24..28).
    bool IsSingleSlot() const;
    int32_t GetCell(int32_t nColumn, int32_t nRow) const;
    int32_t* GetCellMap() { return m_vCellMap.empty() ? nullptr : m_vCellMap.data(); }

    // Rules.
    static int32_t GetSourceKind(uint32_t nSlotMask, int32_t nGridKind);
    static int32_t EquipSlotFromMask(uint32_t nMask);
    static int32_t GetPageBaseSlot(const SGridControl* pGrid);
    static int32_t IsUsableItem(int32_t nType, int32_t nCode);
    // 1 when the item may be dropped on this grid; on the hand grid a one-hand item for slot 6 may be
    // sent there at once (886) and 0 answered. bTestOnly asks without sending.
    int32_t CanDropItem(SGridControlItem* pItem, int32_t bTestOnly);
    // The slot number of a cell of this grid in a request (the equipment slot, or page base + cell).
    int32_t GetSlotOfCell(int32_t nColumn, int32_t nRow) const;

    // Item actions the mouse hub calls (s_grid_control_actions.cpp; the hover with its tooltip in
    // item_tooltip.cpp).
    virtual int32_t OnItemPress(int32_t nColumn, int32_t nRow);
    virtual int32_t OnItemRightPress(int32_t nColumn, int32_t nRow, int32_t bInside);
    virtual int32_t OnCtrlRightRelease(int32_t nColumn, int32_t nRow);
    virtual int32_t OnHoverCell(int32_t nColumn, int32_t nRow, int32_t bInside);
    virtual int32_t QuickMoveItem(int32_t nColumn, int32_t nRow);
    virtual int32_t DropCarriedItem(int32_t nColumn, int32_t nRow, uint32_t uMessage, uint32_t uButtons);
    virtual int32_t MoveHeldItem(int32_t nColumn, int32_t nRow);
    virtual int32_t OnItemClick(int32_t nColumn, int32_t nRow);
    // The drop of the carried item on the item under the pointer as a use (883): 2 or another answer when
    // the drop was a use (or its refusal), -1 when it is a move.
    int32_t UseCarriedOnItem(SGridControlItem* pItem, int32_t nColumn, int32_t nRow);
    // A drop on a quick-use slot (kinds 18..22): the slot shows a copy of an allowed potion or scroll.
    int32_t DropOnQuickUseSlot(SGridControlItem* pItem, int32_t nColumn, int32_t nRow);
    // Finishes placing the carried item once the text-entry box gave its text (the field scene's placing
    // text); 1 when placed. Until the placing prompt comes it places nothing.
    int32_t DropCursorItem();
    // The Shift + left press prompt for a split amount.
    int32_t PromptStackSplit(int32_t nColumn, int32_t nRow);
    // The price text of a player-shop grid (kinds 9 and 11) from m_nPrice; false and no text otherwise.
    bool FormatPlayerShopPrice(char* szOut, size_t uSize) const;
    // The title and lines 0..9 of the item tooltip from party slot 0..11, once party records have arrived.
    void ShowPartySlotTooltip(int32_t nSlot);

    uint32_t m_nSlotMask = 0;
    int32_t m_nRows = 0;
    int32_t m_nColumns = 0;
    // 1 = covered by an item; cell (column c, row r) is entry c + r x columns.
    std::vector<int32_t> m_vCellMap;
    std::vector<SpriteDesc> m_vCellSprites;
    int32_t m_bShowEmptyCells = 0;
    int32_t m_nItemCount = 0;
    SGridControlItem* m_apItems[kGridMaxItems] = {};
    int32_t m_nGridKind = 0;
    int32_t m_nOwnerValue = 0;
    uint32_t m_nLastPressTime = 0;
    uint32_t m_nDropColor = 0;
    int32_t m_nFrameMode = 0;
    SpriteDesc m_aFrameSprites[5];
    int32_t m_nDropColumn = 0;
    int32_t m_nDropRow = 0;
    int32_t m_nDropColumns = 0;
    int32_t m_nDropRows = 0;
    int32_t m_nPrice = 0;

private:
    SGridControlItem* TakeListed(int32_t nIndex);
    void SetCells(const SGridControlItem* pItem, int32_t nValue);
    template <typename Test> SGridControlItem* PickBy(Test fnTest, bool bHighlight);
};

// The grid item under the pointer, the carried item a target grid accepted, and the item awaiting a
// confirm box or an amount entry. Not owned; a destroyed grid item clears itself from all three.
extern SGridControlItem* g_pHoveredGridItem;
extern SGridControlItem* g_pHeldGridItem;
extern SGridControlItem* g_pPendingGridItem;

// Bit 30 of the own character's learned class-skill mask (the extra condition of class-stage rule 3).
int32_t GetStageRuleFlag();
// page x 30 + row x 5 + column.
int32_t GetBagSlotIndex(int32_t nPage, int32_t nColumn, int32_t nRow);
// The listing index of a player shop grid row: row + 8 x the listing page on show.
int32_t GetPlayerShopSlot(int32_t nRow);
