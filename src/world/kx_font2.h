// KXFont2: the text label. A short CP936 text rendered once on the render device's text surface into a
// 512 x 128 A4R4G4B4 texture of its own (made at the label's first draw), then drawn every frame as tinted
// screen quads.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/gfx/d3d9.h"
#include "platform/text/text_surface.h"

class KXFont2 {
public:
    KXFont2();
    virtual ~KXFont2();
    KXFont2(const KXFont2&) = delete;
    KXFont2& operator=(const KXFont2&) = delete;

    // 1 on success; 0 for a text of 120 bytes or more (the label then has no lines) or when the texture
    // cannot be made. A non-zero nSlashedZeros draws a '/' over every '0'.
    int SetText(const char* szText, uint32_t dwColor, int nSlashedZeros);
    // 1 when it drew; 0 for an empty text.
    int Draw(int nX, int nY, int nWithShadow);
    const char* GetText() const { return m_szText; }

    int32_t m_nBoxMode = 0; // 0 none, 1 dark box, 2 colour-cycling box
    uint32_t m_dwShadowColor = 0xFF000000;
    uint32_t m_dwTextColor = 0xFFFFFFFF; // after dimming
    int32_t m_nLayout = 0;               // 1 stacked lines, else side by side
    float m_fScale = 1.0f;               // side-by-side quad size factor
    int32_t m_nLineCount = 0;            // 0..2
    char m_szText[256] = {};
    char m_aszLines[2][44] = {};
    int16_t m_anLineWidths[2] = {};
    plat::IDirect3DTexture9* m_pTexture = nullptr; // owned
    int32_t m_nFixedX = -1;
    int32_t m_nFixedY = -1;
    plat::HFONT m_hFont = nullptr; // not owned; null: the shared UI font
    int32_t m_nFontHeight = 0;

private:
    int32_t m_nSlashedZeros = 0; // of the last SetText, for the texture its first draw makes
    int GetLineHeight() const;
    bool RenderLines(int nLineHeight, int nSlashedZeros);
    bool CanCreateLabelTexture();
    // rbTemplateRows: the template's texels are still to be written (with the text, in one lock).
    bool CreateLabelTexture(bool& rbTemplateRows);
    void RenderIntoNewTexture();
    void CopySurfaceToTexture(int nLineHeight, bool bTemplateRows);
};

// The line cut of a label text of at most 82 bytes: the byte count of the first line (the whole text
// up to 42 bytes; else 42, or 41 when byte 41 starts a double-byte character).
int GetLabelFirstLineLength(const char* szText, int nLength);
// The colour after the text dimming rule (level above 58 lowers red, green and blue by level - 40).
uint32_t DimLabelColor(uint32_t dwColor, int nDimLevel);
// The colour of the colour-cycling box at step n.
uint32_t GetLabelBoxColor(int nStep);

// The step of the colour-cycling box.
extern int32_t g_nLabelBoxCounter;
// "UI\minimap.qet" as a restored Targa image (size + 18 bytes), loaded on first need.
extern std::unique_ptr<uint8_t[]> g_pLabelTemplate;
extern int32_t g_nLabelTemplateSize;
// Frees the template picture; the next label texture loads it again.
void FreeLabelTemplate();
