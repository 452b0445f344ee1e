// SGridControl: construction, the cell map, placing, taking and picking items, and the rule functions.
#include "ui/s_grid_control.h"

#include <algorithm>

#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "render/render_device.h"
#include "rules/item_slot.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

// Keeps an item list and a cell map in step: placing an item lists it and marks its cells, taking
// it removes it and frees them. The grid owns its listed items and deletes them in Clear, while a
// taken item passes to the caller. PlaceItem does not look for overlaps, so a caller checks with
// AreCellsFree or FindFreeCell first; AutoPlaceItem does this itself. Picking goes through the
// list instead of the map and also updates the hover or highlight marks.
SGridControlItem* g_pHoveredGridItem = nullptr;
SGridControlItem* g_pHeldGridItem = nullptr;
SGridControlItem* g_pPendingGridItem = nullptr;

namespace {

constexpr uint32_t kGridColour = 0xffffffff;
constexpr int32_t kGridSpriteKind = 4;
constexpr uint32_t kModelKeepMs = 180000;
constexpr float kModelHeightPerRow = 0.3f;

// A negative side becomes 0, which matters because the constructor casts the sides to size_t; the
// largest map is 64 x 64 = 4096 cells.
int32_t ClampSide(int32_t nSide) {
    return std::clamp(nSide, 0, kGridMaxSide);
}

} // namespace

// Page 1, column 2, row 3 gives 30 + 15 + 2 = 47.
int32_t GetBagSlotIndex(int32_t nPage, int32_t nColumn, int32_t nRow) {
    return nPage * 30 + nRow * 5 + nColumn;
}

SGridControl::SGridControl(int32_t nPicture, int32_t nRows, int32_t nColumns, float fX, float fY, float fWidth,
                           float fHeight, uint32_t nSlotMask)
    : SPanel(nPicture, fX, fY, fWidth, fHeight, kGridColour, kGridSpriteKind), m_nSlotMask(nSlotMask),
      m_nRows(ClampSide(nRows)), m_nColumns(ClampSide(nColumns)) {
    m_nKind = kControlKindGrid;
    const size_t uCells = static_cast<size_t>(m_nRows) * static_cast<size_t>(m_nColumns);
    m_vCellMap.assign(uCells, 0);
    m_vCellSprites.resize(uCells);
    // A grid without columns or rows has no cells, and the test avoids a division by zero.
    const float fCellWidth = m_nColumns > 0 ? m_fWidth / float(m_nColumns) : 0.0f;
    const float fCellHeight = m_nRows > 0 ? m_fHeight / float(m_nRows) : 0.0f;
    for (size_t i = 0; i < uCells; ++i) {
        SpriteDesc& r = m_vCellSprites[i];
        r.Reset();
        r.Init(kSpriteKindStretched, kGridCellPicture, 0.0f, 0.0f, fCellWidth, fCellHeight, 0, 0xffffffff);
        r.m_nFrame = int32_t(i);
    }
    for (int i = 0; i < 5; ++i) {
        // Sprite 0 is the frame's fill, the other four its lines; their zero sizes are
        // placeholders.
        m_aFrameSprites[i].Reset();
        m_aFrameSprites[i].Init(kSpriteKindStretched, -2, 0.0f, 0.0f, 0.0f, 0.0f, 0,
                                i == 0 ? kGridFrameFillColor : kGridFrameLineColor);
    }
}

SGridControl::~SGridControl() {
    // Items go first, then the grid's own sprites leave the containers' queues, which must not
    // keep addresses of sprites that die with the grid.
    Clear();
    for (SpriteDesc& r : m_vCellSprites) {
        UnqueueFromLiveContainers(&r);
    }
    for (SpriteDesc& r : m_aFrameSprites) {
        UnqueueFromLiveContainers(&r);
    }
}

// -1 marks a cell off the grid, distinct from 0 for free and 1 for covered.
int32_t SGridControl::GetCell(int32_t nColumn, int32_t nRow) const {
    if (nColumn < 0 || nRow < 0 || nColumn >= m_nColumns || nRow >= m_nRows) {
        return -1;
    }
    return m_vCellMap[size_t(nColumn + nRow * m_nColumns)];
}

void SGridControl::SetCells(const SGridControlItem* pItem, int32_t nValue) {
    for (int32_t i = 0; i < pItem->m_nCellRows; ++i) {
        for (int32_t j = 0; j < pItem->m_nCellColumns; ++j) {
            const int32_t c = pItem->m_nColumn + j;
            const int32_t r = pItem->m_nRow + i;
            // A negative cell would index before the map; it is skipped like one past the edge.
            if (c >= 0 && r >= 0 && c < m_nColumns && r < m_nRows) {
                m_vCellMap[size_t(c + r * m_nColumns)] = nValue;
            }
        }
    }
}

int32_t SGridControl::PlaceItem(SGridControlItem* pItem, int32_t nColumn, int32_t nRow) {
    // On 0 nothing has been changed and the item still belongs to the caller.
    if (pItem == nullptr || m_nItemCount < 0 || m_nItemCount >= kGridMaxItems) {
        return 0;
    }
    pItem->SetOwnerGrid(this);
    pItem->m_nColumn = nColumn;
    pItem->m_nRow = nRow;
    // Cells past the edge are skipped, so an item hanging over it is still listed but marks only
    // the cells inside.
    SetCells(pItem, 1);
    m_apItems[m_nItemCount++] = pItem;
    // A placed model fits its cells' height.
    if (KXMesh* pMesh = GetManagedMesh(pItem->m_Sprite.m_nModel, 0, kModelKeepMs); pMesh != nullptr) {
        const float fFit = kModelHeightPerRow * float(pItem->m_nCellRows);
        // Models are only scaled down: a 2-row item may be 0.6 high, so a mesh reaching 1.5 gets a
        // scale of 0.4, while a lower one keeps its scale.
        if (pMesh->m_fMaxY > fFit) {
            pItem->m_Sprite.m_fScale = fFit / pMesh->m_fMaxY;
        }
    }
    return 1;
}

int32_t SGridControl::PlaceItemSized(SGridControlItem* pItem, int32_t nColumn, int32_t nRow) {
    if (pItem == nullptr) {
        return 0;
    }
    const float fUnit = GetUnitSize();
    m_fUnitSize = fUnit;
    pItem->m_fWidth = fUnit * g_fRenderScaleX;
    pItem->m_fHeight = fUnit * g_fRenderScaleY;
    return PlaceItem(pItem, nColumn, nRow);
}

GridCell SGridControl::AutoPlaceItem(SGridControlItem* pItem) {
    if (pItem == nullptr) {
        return {};
    }
    // Searches row by row, left to right. With 6 rows and a 3-row item the last start is row 3; an
    // item larger than the grid never enters the loop. A full list makes PlaceItem refuse, and the
    // result is (-1, -1).
    for (int32_t r = 0; r <= m_nRows - pItem->m_nCellRows; ++r) {
        for (int32_t c = 0; c <= m_nColumns - pItem->m_nCellColumns; ++c) {
            if (AreCellsFree(GetCellMap(), c, r, pItem->m_nCellColumns, pItem->m_nCellRows) != 0 &&
                PlaceItem(pItem, c, r) != 0) {
                return {c, r};
            }
        }
    }
    return {};
}

int32_t SGridControl::AddItem(const ItemSlot* pItem, int32_t nColumn, int32_t nRow) {
    if (pItem == nullptr || m_nItemCount >= kGridMaxItems) {
        return 0;
    }
    // The grid's item gets its own copy, so the caller keeps pItem.
    auto* pCopy = new ItemSlot(*pItem);
    auto* pControl = new SGridControlItem(nullptr, pCopy, 0.0f, 0.0f, 1);
    if (PlaceItem(pControl, nColumn, nRow) == 0) {
        delete pControl;
        return 0;
    }
    return 1;
}

void SGridControl::Clear() {
    std::fill(m_vCellMap.begin(), m_vCellMap.end(), 0);
    const int32_t nCount = std::clamp(m_nItemCount, 0, kGridMaxItems);
    // The count drops to 0 before the deletes, so code reached from an item's destructor finds an
    // empty list.
    m_nItemCount = 0;
    for (int32_t i = 0; i < nCount; ++i) {
        // The item's destructor frees the cursor and the shared item pointers that still name it.
        delete m_apItems[i];
        m_apItems[i] = nullptr;
    }
}

// nIndex must name a listed item whose column and row are unchanged since placing, as they tell
// which cells to free. Later entries move down to keep the order: taking index 1 of 4 moves 2 and
// 3 to 1 and 2, and clears entry 3.
SGridControlItem* SGridControl::TakeListed(int32_t nIndex) {
    SGridControlItem* pItem = m_apItems[nIndex];
    SetCells(pItem, 0);
    std::copy(m_apItems + nIndex + 1, m_apItems + m_nItemCount, m_apItems + nIndex);
    m_apItems[--m_nItemCount] = nullptr;
    return pItem;
}

SGridControlItem* SGridControl::TakeItemAt(int32_t nColumn, int32_t nRow) {
    for (int32_t i = 0; i < m_nItemCount; ++i) {
        if (m_apItems[i] != nullptr && m_apItems[i]->CoversCell(nColumn, nRow)) {
            return TakeListed(i);
        }
    }
    return nullptr;
}

SGridControlItem* SGridControl::TakeItemWithOrigin(int32_t nColumn, int32_t nRow) {
    for (int32_t i = 0; i < m_nItemCount; ++i) {
        if (m_apItems[i] != nullptr && m_apItems[i]->HasOrigin(nColumn, nRow)) {
            return TakeListed(i);
        }
    }
    return nullptr;
}

GridCell SGridControl::FindFreeCell(int32_t nWidth, int32_t nHeight) const {
    // Goes down each column before the next one, unlike AutoPlaceItem, so the two can choose
    // different cells on the same grid.
    for (int32_t c = 0; c < m_nColumns; ++c) {
        for (int32_t r = 0; r < m_nRows; ++r) {
            if (AreCellsFree(m_vCellMap.empty() ? nullptr : m_vCellMap.data(), c, r, nWidth, nHeight) != 0) {
                return {c, r};
            }
        }
    }
    return {};
}

int32_t SGridControl::AreCellsFree(const int32_t* pCellMap, int32_t nColumn, int32_t nRow, int32_t nWidth,
                                   int32_t nHeight) const {
    // These bounds keep the map index valid: with 5 columns, a 2-wide item at column 4 gives 6 > 5
    // and is refused. pCellMap must have this grid's row length.
    if (pCellMap == nullptr || nColumn < 0 || nRow < 0 || nColumn + nWidth > m_nColumns || nRow + nHeight > m_nRows) {
        return 0;
    }
    for (int32_t r = nRow; r < nRow + nHeight; ++r) {
        for (int32_t c = nColumn; c < nColumn + nWidth; ++c) {
            if (pCellMap[c + r * m_nColumns] == 1) {
                return 0;
            }
        }
    }
    return 1;
}

bool SGridControl::IsSingleSlot() const {
    if (m_nSlotMask != 0) {
        return true;
    }
    switch (m_nGridKind) {
    case 6:
    case 8:
    case 9:
    case 11:
    case 12:
    case 14:
        return true;
    default:
        return m_nGridKind >= 24 && m_nGridKind <= 28;
    }
}

// Tests each listed item and marks it hit or not, which also clears the marks of the previous
// pick. The loop does not stop at a hit for that reason; if several items match, the last listed
// one is returned.
template <typename Test> SGridControlItem* SGridControl::PickBy(Test fnTest, bool bHighlight) {
    const bool bSingle = IsSingleSlot() || (bHighlight && m_nGridKind == 29);
    auto fnMark = [bHighlight](SGridControlItem* p, int32_t bOn) {
        if (bHighlight) {
            p->SetHighlighted(bOn);
        } else {
            p->m_bHovered = bOn;
        }
    };
    // A single-slot grid answers with its first item whatever the cell, without running the test.
    // Kind 29 behaves so only when highlighting.
    if (bSingle) {
        if (m_nItemCount <= 0 || m_apItems[0] == nullptr) {
            return nullptr;
        }
        fnMark(m_apItems[0], 1);
        return m_apItems[0];
    }
    SGridControlItem* pFound = nullptr;
    for (int32_t i = 0; i < m_nItemCount; ++i) {
        SGridControlItem* p = m_apItems[i];
        if (p == nullptr) {
            continue;
        }
        const bool bHit = fnTest(p);
        fnMark(p, bHit ? 1 : 0);
        if (bHit) {
            pFound = p;
        }
    }
    return pFound;
}

SGridControlItem* SGridControl::PickItemAt(int32_t nColumn, int32_t nRow) {
    return PickBy([=](const SGridControlItem* p) { return p->CoversCell(nColumn, nRow); }, false);
}

SGridControlItem* SGridControl::PickItemWithOrigin(int32_t nColumn, int32_t nRow) {
    return PickBy([=](const SGridControlItem* p) { return p->HasOrigin(nColumn, nRow); }, false);
}

SGridControlItem* SGridControl::HighlightItemAt(int32_t nColumn, int32_t nRow) {
    return PickBy([=](const SGridControlItem* p) { return p->CoversCell(nColumn, nRow); }, true);
}

int32_t SGridControl::GetSourceKind(uint32_t nSlotMask, int32_t nGridKind) {
    if (nSlotMask != 0) {
        return kPlaceEquipment;
    }
    return nGridKind == 2 ? kPlaceCargo : kPlaceBag;
}

// The mask must be exactly one bit from 1 to 19: 0x40 gives slot 6, while 0, bit 0 alone or two
// bits together give -1.
int32_t SGridControl::EquipSlotFromMask(uint32_t nMask) {
    for (int32_t n = 1; n <= 19; ++n) {
        if (nMask == (1u << n)) {
            return n;
        }
    }
    return -1;
}

int32_t SGridControl::GetPageBaseSlot(const SGridControl* pGrid) {
    if (pGrid == nullptr) {
        return 0;
    }
    // The control id selects the page: 67073 is the second bag page and starts at 30, 67330 the
    // third cargo page and starts at 80. Other ids start at 0.
    const int32_t nId = pGrid->m_nControlId;
    if (nId >= kBagPageGridFirst && nId <= kBagPageGridFirst + 3) {
        return (nId - kBagPageGridFirst) * 30;
    }
    if (nId >= kCargoPageGridFirst && nId <= kCargoPageGridFirst + 3) {
        return (nId - kCargoPageGridFirst) * 40;
    }
    return 0;
}

int32_t SGridControl::GetSlotOfCell(int32_t nColumn, int32_t nRow) const {
    // An equipment grid has one slot for all its cells, so column and row are ignored there.
    const int32_t nEquip = EquipSlotFromMask(m_nSlotMask);
    if (nEquip != -1) {
        return nEquip;
    }
    // Cells count five to a row: column 2, row 3 on the grid with id 67073 gives 30 + 2 + 15 = 47,
    // the same number as GetBagSlotIndex for page 1.
    return GetPageBaseSlot(this) + nColumn + nRow * 5;
}
