// SGridControl: construction and the cell map.
#include "ui/s_grid_control.h"

#include <algorithm>

namespace {

constexpr uint32_t kGridColour = 0xffffffff;
constexpr int32_t kGridSpriteKind = 4;

int32_t ClampSide(int32_t nSide) {
    return std::clamp(nSide, 0, kGridMaxSide);
}

} // namespace

SGridControl::SGridControl(int32_t nPicture, int32_t nRows, int32_t nColumns, float fX, float fY, float fWidth,
                           float fHeight, uint32_t nSlotMask)
    : SPanel(nPicture, fX, fY, fWidth, fHeight, kGridColour, kGridSpriteKind), m_nSlotMask(nSlotMask),
      m_nRows(ClampSide(nRows)), m_nColumns(ClampSide(nColumns)) {
    m_nKind = kControlKindGrid;
    m_vCellMap.assign(static_cast<size_t>(m_nRows) * static_cast<size_t>(m_nColumns), 0);
}

SGridControl::~SGridControl() {
    Clear();
}

void SGridControl::Clear() {
    std::fill(m_vCellMap.begin(), m_vCellMap.end(), 0);
    m_nItemCount = 0;
}

int32_t SGridControl::GetSourceKind(uint32_t nSlotMask, int32_t nGridKind) {
    if (nSlotMask != 0) {
        return 0;
    }
    return nGridKind == 2 ? 2 : 1;
}
