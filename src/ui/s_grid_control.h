// SGridControl: the item grid control, a panel divided into rows x columns cells (the part the control files
// build: its cells, its slot mask and its kind; the items, their drawing and the drag and drop come with the
// item grids).
#pragma once
#include <cstdint>
#include <vector>

#include "ui/s_panel.h"

constexpr int32_t kControlKindGrid = 16;
// The largest number of rows and of columns a grid takes; a layout asking for more gets this many.
constexpr int32_t kGridMaxSide = 64;

class SGridControl : public SPanel {
public:
    // x, y, width, height in design units; colour 0xffffffff and picture kind 4. Rows and columns are kept
    // within 0..kGridMaxSide.
    SGridControl(int32_t nPicture, int32_t nRows, int32_t nColumns, float fX, float fY, float fWidth, float fHeight,
                 uint32_t nSlotMask);
    ~SGridControl() override;

    // Frees every cell and forgets the grid's items.
    void Clear();
    // 0 equipment (a slot mask), 2 cargo (kind 2), else 1 bag.
    static int32_t GetSourceKind(uint32_t nSlotMask, int32_t nGridKind);

    uint32_t m_nSlotMask = 0;
    int32_t m_nRows = 0;
    int32_t m_nColumns = 0;
    // 1 = covered by an item; cell (column c, row r) is entry c + r x columns.
    std::vector<int32_t> m_vCellMap;
    int32_t m_nItemCount = 0;
    int32_t m_nGridKind = 0;
    int32_t m_nOwnerValue = 0;
};
