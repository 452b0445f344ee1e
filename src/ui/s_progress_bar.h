// SProgressBar: a value against a maximum shown as a bar inside a panel, growing to the right or upward;
// cropping bars show only the part of their picture that matches their value, each from a private copy
// of the picture's texture set.
#pragma once
#include <cstdint>

#include "render/sprite_desc.h"
#include "ui/progress_bar_maths.h"
#include "ui/s_panel.h"

struct UITextureSetRow;

class SProgressBar : public SPanel {
public:
    // x, y, width, height in design units; colours packed ARGB; direction 1, 2 or vertical (any other).
    SProgressBar(int32_t nPicture, int32_t nValue, int32_t nMaximum, float fX, float fY, float fWidth, float fHeight,
                 uint32_t dwBarColor, uint32_t dwPanelColor, int32_t nDirection);
    // Gives the picture entry its saved rectangle back and takes the bar record out of the render lists.
    ~SProgressBar() override;

    // Nothing when equal to the current value; a negative value is stored as 0.
    virtual void SetValue(int32_t nValue);
    // Nothing when equal to the current maximum.
    virtual void SetMaximum(int32_t nMaximum);
    virtual int32_t GetValue();
    virtual int32_t GetMaximum();
    // The picture entry's rectangle as it was when the bar was built (cropping bars only).
    virtual void RestorePictureEntry();

    // The maximum is raised to at least 1 first, then the value is kept in 0..maximum; then the filled
    // length.
    void Refresh() override;
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    // The bar picture's texture-set entry selected by the bar record's frame, or null.
    UITextureSetRow* FindPictureEntry() const;
    bool IsCropping() const { return m_nDirection != kProgressHorizontal; }

    int32_t m_nDirection = kProgressHorizontal;
    int32_t m_nValue = 0;
    int32_t m_nMaximum = 1;
    float m_fBarWidth = 0.0f;
    float m_fBarHeight = 0.0f;
    SpriteDesc m_BarSprite;
    // The picture entry's rectangle at construction (all 0 without an entry).
    PictureRect m_SavedRect;
    // The part of the picture this bar shows, worked out at its last render.
    PictureRect m_CropRect;
    // The texture set whose entry the bar crops: its private copy, or the picture's own set when it has none.
    int32_t m_nCropSet = -1;
    // The slot of the private copy (released with the bar), -1 when none.
    int32_t m_nPrivateSet = -1;
};
