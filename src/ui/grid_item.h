// SGridControlItem: one item shown in an item grid: its footprint of cells, its icon, its stack or refine
// label and its cooldown readiness. Its grid lists, draws and deletes it.
#pragma once
#include <cstdint>

#include "render/sprite_desc.h"
#include "ui/s_3d_obj.h"
#include "world/kx_font2.h"

struct ItemSlot;
class SGridControl;

constexpr int32_t kGridItemSkillPicture = 199;
constexpr int32_t kGridItemIconPicture = 526;
constexpr int32_t kGridItemMaxCode = 11600;
constexpr float kGridItemDesignSize = 35.0f;
constexpr uint32_t kRefineLabelColor = 0xffffffff;
constexpr uint32_t kHighRefineLabelColor = 0xffffff55;

class SGridControlItem : public S3DObj {
public:
    // pItem is not copied; with bOwnsItem the control deletes it.
    SGridControlItem(SGridControl* pOwnerGrid, ItemSlot* pItem, float fX, float fY, int32_t bOwnsItem);
    ~SGridControlItem() override;

    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    virtual void SetHighlighted(int32_t bHighlighted) { m_bHighlighted = bHighlighted; }
    virtual int32_t IsHighlighted() { return m_bHighlighted; }
    virtual SGridControl* GetOwnerGrid() { return m_pOwnerGrid; }
    virtual void SetOwnerGrid(SGridControl* pGrid) { m_pOwnerGrid = pGrid; }
    virtual ItemSlot* GetItem() { return m_pItem; }

    bool CoversCell(int32_t nColumn, int32_t nRow) const;
    bool HasOrigin(int32_t nColumn, int32_t nRow) const { return nColumn == m_nColumn && nRow == m_nRow; }
    // The item code, or -1 without an item.
    int32_t GetItemCode() const;
    // Codes outside 0..11600 are listed but never drawn.
    bool IsDrawable() const;

    int32_t m_bOwnsItem = 0;
    int32_t m_nColumn = 0;
    int32_t m_nRow = 0;
    int32_t m_nCellColumns = 1;
    int32_t m_nCellRows = 1;
    int32_t m_bHighlighted = 0;
    SGridControl* m_pOwnerGrid = nullptr; // not owned
    SpriteDesc m_OverlaySprite;
    KXFont2 m_Font;
    ItemSlot* m_pItem = nullptr;
    float m_fReadiness = 1.0f;
    // What the icon shows next to its picture: the glow level and, for items with a slot mask, the refine
    // level (0..9).
    int32_t m_nGlowLevel = 0;
    int32_t m_nRefineLevel = 0;
};

// Footprint (columns, rows) of ability-33 value v; values outside 0..7 count as 0.
void GetItemFootprint(int32_t nValue, int32_t* pnColumns, int32_t* pnRows);
// The icon index of an item code in the icon set (picture 526).
int32_t GetGridItemIconIndex(const ItemSlot& rItem);
// Codes whose icon is the skill picture: 5000..5104 and 5400..5447.
bool IsGridSkillPictureCode(int32_t nCode);
