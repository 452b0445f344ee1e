// KXSlotMove: the highlight over the hovered item of the drop list window's item grid (grid 478473 in
// window 478471). The grid offers each of its items to the field scene's one instance while the mouse
// moves over it.
#pragma once
#include <cstdint>

#include "ui/s_panel.h"

constexpr int32_t kSlotMoveGridId = 478473;
constexpr int32_t kSlotMoveWindowId = 478471;

class KXSlotMove : public SPanel {
public:
    // x, y, width and height in design units.
    KXSlotMove(float fX, float fY, float fWidth, float fHeight);
    ~KXSlotMove() override;

    // From the item grid: the grid's id, the pointer-inside flag and the index of one of its items.
    void OnGridEvent(int32_t nControlId, int32_t bShow, int32_t nItemIndex);
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;
    void SetVisible(int32_t nVisible) override;

    // The inner highlight panel (a child, owned through it).
    SPanel* m_pHighlight = nullptr;
    // The code of the last hovered item.
    int32_t m_nItemCode = 0;
};
