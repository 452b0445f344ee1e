// The font cache behind SetTextFont: one font per height, created on first use and kept for the run.
#include "social/text_font.h"

#include <array>
#include <cstring>
#include <string>

#include "packs/language.h"
#include "platform/text/text_surface.h"
#include "render/render_device.h"
#include "render/ui_font.h"
#include "ui/s_text.h"

namespace {

class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache() {
        for (plat::HFONT& h : m_ahFonts) {
            if (h != nullptr) {
                plat::DeleteObject(h);
                h = nullptr;
            }
        }
    }
    plat::HFONT Get(int32_t nHeight) {
        plat::HFONT& h = m_ahFonts[size_t(nHeight - kTextFontMinHeight)];
        if (h == nullptr) {
            h = plat::CreateFontA(nHeight, 0, 0, 0, g_nUIFontWeight > 0 ? g_nUIFontWeight : 500, 0, 0, 0,
                                  plat::DEFAULT_CHARSET, plat::OUT_TT_PRECIS, plat::CLIP_DEFAULT_PRECIS,
                                  plat::ANTIALIASED_QUALITY, plat::VARIABLE_PITCH, g_szUIFontFace);
        }
        return h;
    }

private:
    std::array<plat::HFONT, kTextFontMaxHeight - kTextFontMinHeight + 1> m_ahFonts{};
};

FontCache& Cache() {
    static FontCache s_cache;
    return s_cache;
}

} // namespace

int32_t ResolveTextFontHeight(int32_t nHeight) {
    if (nHeight >= kTextFontMinHeight && nHeight <= kTextFontMaxHeight) {
        return nHeight;
    }
    return g_nUIFontHeight;
}

int32_t SetTextFont(SText* pText, int32_t, int32_t nHeight) {
    if (pText == nullptr) {
        return 0;
    }
    const int32_t nUsed = ResolveTextFontHeight(nHeight);
    plat::HFONT hFont = nUsed >= kTextFontMinHeight && nUsed <= kTextFontMaxHeight ? Cache().Get(nUsed) : nullptr;
    // Each label draws its own text again in the new font; SText::SetText would skip an unchanged text.
    for (int i = 0; i < kTextLineCount; ++i) {
        KXFont2& rLabel = pText->m_aLabels[i];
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
    return nUsed;
}

float MeasureTextWidth(const char* szText, int32_t, int32_t nHeight) {
    const int32_t nUsed = ResolveTextFontHeight(nHeight);
    plat::HFONT hFont = nUsed >= kTextFontMinHeight && nUsed <= kTextFontMaxHeight ? Cache().Get(nUsed) : nullptr;
    const size_t uBytes = szText != nullptr ? std::strlen(szText) : 0;
    float fResult = float(uBytes) * 6.0f + 18.0f;
    if (uBytes == 0 || g_pRenderDevice == nullptr || g_pRenderDevice->m_hLabelDC == nullptr) {
        return fResult;
    }
    plat::HDC hDC = g_pRenderDevice->m_hLabelDC;
    plat::HGDIOBJ hPrevious = hFont != nullptr ? plat::SelectObject(hDC, hFont) : nullptr;
    plat::SIZE size{};
    if (GetTextExtent(hDC, szText, int(uBytes), &size) != 0 && float(size.cx) + 18.0f > fResult) {
        fResult = float(size.cx) + 18.0f;
    }
    if (hFont != nullptr) {
        plat::SelectObject(hDC, hPrevious);
    }
    return fResult;
}
