// The font cache: 32 slots filled in order, never evicted.
#include "social/text_font.h"

#include <cstring>
#include <string>

#include "packs/language.h"
#include "render/render_device.h"
#include "render/ui_font.h"
#include "ui/s_text.h"

FontCacheEntry g_aFontCache[kFontCacheSlots];

namespace {

struct FaceRow {
    const char16_t* szName;
    int32_t nWeight;
};

// The row number is the face number that callers pass, so the order of rows must not change. Faces
// 1 and 2 differ only in weight. Row 0 is a placeholder: GetCachedFont takes face 0's name and
// weight from the interface font's globals.
constexpr FaceRow kFaces[kTextFontFaceCount] = {
    {nullptr, 0},
    {u"Microsoft JhengHei", plat::FW_NORMAL},
    {u"Microsoft JhengHei", plat::FW_BOLD},
    {u"DFKai-SB", plat::FW_NORMAL},
    {u"PMingLiU", plat::FW_NORMAL},
    {u"Microsoft YaHei", plat::FW_NORMAL},
    {u"SimHei", plat::FW_NORMAL},
    {u"KaiTi", plat::FW_NORMAL},
};

plat::HFONT CreateCacheFontA(int nHeight, int nWeight, const char* szFace) {
    return plat::CreateFontA(nHeight, 0, 0, 0, nWeight, 0, 0, 0, plat::DEFAULT_CHARSET, plat::OUT_TT_PRECIS,
                             plat::CLIP_DEFAULT_PRECIS, plat::ANTIALIASED_QUALITY, plat::VARIABLE_PITCH, szFace);
}

plat::HFONT CreateCacheFontW(int nHeight, int nWeight, const char16_t* szFace) {
    return plat::CreateFontW(nHeight, 0, 0, 0, nWeight, 0, 0, 0, plat::DEFAULT_CHARSET, plat::OUT_TT_PRECIS,
                             plat::CLIP_DEFAULT_PRECIS, plat::ANTIALIASED_QUALITY, plat::VARIABLE_PITCH, szFace);
}

constexpr TextFontFactory kGdiFactory = {CreateCacheFontA, CreateCacheFontW, plat::DeleteObject};
const TextFontFactory* g_pFontFactory = &kGdiFactory;

} // namespace

const char16_t* GetTextFontFaceName(int32_t nFace) {
    return nFace >= 1 && nFace < kTextFontFaceCount ? kFaces[nFace].szName : nullptr;
}

// ClearFontCache deletes through the factory set at that moment, so clear the cache before a swap
// if its fonts must go back to the factory that made them.
const TextFontFactory* SetTextFontFactory(const TextFontFactory* pFactory) {
    const TextFontFactory* pPrevious = g_pFontFactory;
    g_pFontFactory = pFactory != nullptr ? pFactory : &kGdiFactory;
    return pPrevious;
}

void ClearFontCache() {
    for (FontCacheEntry& r : g_aFontCache) {
        if (r.font != nullptr) {
            g_pFontFactory->pfnDelete(r.font);
        }
        r = FontCacheEntry{};
    }
}

// Face and height are normalised before the search, so different requests can share a slot: face 9
// at height 20 is stored and found as face 0 at height 20.
plat::HFONT GetCachedFont(int32_t nFace, int32_t nHeight, int32_t* pnUsedHeight) {
    if (pnUsedHeight != nullptr) {
        *pnUsedHeight = 0;
    }
    // Only both values at 0 or less mean no font. Face 3 with height 0 goes on and gets the
    // interface font's height; face 0 with height 20 gets the interface face at 20.
    if (nFace <= 0 && nHeight <= 0) {
        return nullptr;
    }
    if (nHeight < kTextFontMinHeight || nHeight > kTextFontMaxHeight) {
        nHeight = g_nUIFontHeight;
    }
    if (nFace < 0 || nFace >= kTextFontFaceCount) {
        nFace = 0;
    }
    // Face and height are the whole key. A face 0 font therefore keeps the interface name and
    // weight it was created with, even if those globals change later.
    for (const FontCacheEntry& r : g_aFontCache) {
        if (r.font != nullptr && r.face == nFace && r.height == nHeight) {
            if (pnUsedHeight != nullptr) {
                *pnUsedHeight = nHeight;
            }
            return r.font;
        }
    }
    // The font is created before a free slot is looked for, so with a full cache each miss creates
    // a font and deletes it again.
    plat::HFONT hFont = nFace == 0 ? g_pFontFactory->pfnCreateA(nHeight, g_nUIFontWeight, g_szUIFontFace)
                                   : g_pFontFactory->pfnCreateW(nHeight, kFaces[nFace].nWeight, kFaces[nFace].szName);
    if (hFont == nullptr) {
        return nullptr;
    }
    for (FontCacheEntry& r : g_aFontCache) {
        if (r.font == nullptr) {
            r.face = nFace;
            r.height = nHeight;
            r.font = hFont;
            if (pnUsedHeight != nullptr) {
                *pnUsedHeight = nHeight;
            }
            return hFont;
        }
    }
    // A full cache keeps the number of fonts fixed: the caller draws with the interface font.
    g_pFontFactory->pfnDelete(hFont);
    return nullptr;
}

int32_t SetTextFont(SText* pText, int32_t nFace, int32_t nHeight) {
    int32_t nUsed = 0;
    plat::HFONT hFont = GetCachedFont(nFace, nHeight, &nUsed);
    if (pText != nullptr) {
        // Each line draws its own text again in the new font; SText::SetText would skip an unchanged text.
        for (int i = 0; i < kTextLineCount; ++i) {
            KXFont2& rLabel = pText->m_aLabels[i];
            // The cache holds one font per face and height, so an equal handle means nothing
            // changed and the line need not be drawn again.
            if (rLabel.m_hFont == hFont) {
                continue;
            }
            rLabel.m_hFont = hFont;
            rLabel.m_nFontHeight = hFont != nullptr ? nUsed : 0;
            const std::string strText = pText->m_aLineSprites[i].m_szText;
            if (!strText.empty()) {
                rLabel.SetText(strText.c_str(), pText->m_aLineSprites[i].m_dwColor, 0);
            }
        }
    }
    return nUsed > 0 ? nUsed : g_nUIFontHeight;
}

float MeasureTextWidth(const char* szText, int32_t nFace, int32_t nHeight) {
    int32_t nUsed = 0;
    plat::HFONT hFont = GetCachedFont(nFace, nHeight, &nUsed);
    // This counts bytes, not characters, so a character of several bytes adds 6 for each of them
    // to the minimum.
    const size_t uBytes = szText != nullptr ? std::strlen(szText) : 0;
    float fResult = float(uBytes) * 6.0f + 18.0f;
    // The font was already requested above, so even this early answer can fill a cache slot.
    if (uBytes == 0 || g_pRenderDevice == nullptr || g_pRenderDevice->m_hLabelDC == nullptr) {
        return fResult;
    }
    plat::HDC hDC = g_pRenderDevice->m_hLabelDC;
    // Without a cached font the text is measured in whatever font the DC has selected. The
    // previous font goes back afterwards because the DC belongs to the render device and outlives
    // this call, and GDI should not delete a font that is still selected.
    plat::HGDIOBJ hPrevious = hFont != nullptr ? plat::SelectObject(hDC, hFont) : nullptr;
    plat::SIZE size{};
    // Ten bytes start at 78: an extent of 50 gives 68 and leaves 78, while an extent of 90 raises
    // the result to 108.
    if (GetTextExtent(hDC, szText, int(uBytes), &size) != 0 && float(size.cx) + 18.0f > fResult) {
        fResult = float(size.cx) + 18.0f;
    }
    if (hFont != nullptr) {
        plat::SelectObject(hDC, hPrevious);
    }
    return fResult;
}
