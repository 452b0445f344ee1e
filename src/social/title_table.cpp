// The title texts: colour operations, gradients, the glow and outline texels and the text texture.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/cp936.h"
#include "platform/text/text_surface.h"
#include "render/ui_font.h"
#include "social/text_font.h"
#include "social/title_pictures.h"

// Turns a title's text into a coloured texture. RenderTitleText has GDI draw white letters on
// black, takes each pixel's brightest channel as coverage, and lets BuildTitleTexels write the
// gradient and dark outline into a locked texture. The entry receives the texture and its used
// size only at the end, so a step that gives up earlier leaves those fields alone. This table is
// the state shared with the plate drawing; the colour helpers keep none.
TitleEntry g_aTitleTable[kTitleCount];

namespace {

constexpr uint32_t kWhite = 0x00FFFFFFu;

uint32_t Channel(uint32_t dw, int nShift) {
    return (dw >> nShift) & 0xFFu;
}

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return (r << 16) | (g << 8) | b;
}

// Positions must rise within a table, because SampleGradient takes the first interval whose end
// reaches the requested position.
constexpr GradientStop kSilver[] = {{0.00f, 0xFFFFFF}, {0.45f, 0xD2DCEA}, {0.58f, 0x6E7A8C}, {1.00f, 0xD2DCEA}};
constexpr GradientStop kBronze[] = {{0.00f, 0xFFDEBA}, {0.45f, 0xD48C4C}, {0.58f, 0x6E3C1C}, {1.00f, 0xD48C4C}};
constexpr GradientStop kPearl[] = {{0.00f, 0xFFFFFF}, {1.00f, 0xDCE0E6}};
constexpr GradientStop kFlame[] = {{0.00f, 0xFFFABE}, {0.45f, 0xFFBE28}, {1.00f, 0xDC2814}};
constexpr GradientStop kIce[] = {{0.00f, 0xFFFFFF}, {0.45f, 0xA0E6FF}, {1.00f, 0x2878E6}};
constexpr GradientStop kJade[] = {{0.00f, 0xE1FFEB}, {0.50f, 0x50DC96}, {1.00f, 0x0A7850}};
constexpr GradientStop kViolet[] = {{0.00f, 0xFFE1FF}, {0.50f, 0xD278FF}, {1.00f, 0x6E1EB4}};
constexpr GradientStop kGold[] = {{0.00f, 0xFFF8C8}, {0.45f, 0xFFCE40}, {0.58f, 0x965C0A}, {1.00f, 0xFFCE40}};

template <size_t N> uint32_t Sample(const GradientStop (&aStops)[N], float f) {
    return SampleGradient(aStops, N, f);
}

// Gives 256 for 130, and 1 for anything up to 1. Growth stops at 16384, so a larger n gets a
// result smaller than itself.
int32_t PowerOfTwoAtLeast(int32_t n) {
    int32_t p = 1;
    while (p < n && p < (1 << 14)) {
        p <<= 1;
    }
    return p;
}

} // namespace

// Mixes red, green and blue and drops alpha, so the result has a zero top byte. Fractions are cut
// off: black to white at 0.45 is 114.75 and gives 114. The clamp keeps an x outside 0 to 1 from
// spilling into a neighbouring channel.
uint32_t LerpColor(uint32_t a, uint32_t b, float x) {
    uint32_t dw = 0;
    for (int nShift : {16, 8, 0}) {
        const float fA = float(Channel(a, nShift));
        const float fB = float(Channel(b, nShift));
        const float f = fA + (fB - fA) * x;
        const int32_t n = std::clamp(int32_t(f), 0, 255);
        dw |= uint32_t(n) << nShift;
    }
    return dw;
}

uint32_t SetColorAlpha(uint32_t dwColour, float x) {
    const float f = x * 255.0f;
    // Clamped before the conversion, since turning a negative or too large float into an unsigned
    // integer is undefined. An x of 0.9 gives 229.
    const uint32_t uAlpha = f < 0.0f ? 0u : (f > 255.0f ? 255u : uint32_t(f));
    return (uAlpha << 24) | (dwColour & 0x00FFFFFFu);
}

// Positions outside the stops take the nearest end colour, and an empty table gives 0. The kPearl
// table at 0.5 lies halfway between its two stops and gives 237, 239, 242.
uint32_t SampleGradient(const GradientStop* pStops, size_t uCount, float f) {
    if (pStops == nullptr || uCount == 0) {
        return 0;
    }
    if (f <= pStops[0].fPosition) {
        return pStops[0].dwColour & 0x00FFFFFFu;
    }
    for (size_t i = 0; i + 1 < uCount; ++i) {
        if (f <= pStops[i + 1].fPosition) {
            float fSpan = pStops[i + 1].fPosition - pStops[i].fPosition;
            if (!(fSpan > 0.000001f)) {
                fSpan = 0.000001f;
            }
            return LerpColor(pStops[i].dwColour, pStops[i + 1].dwColour, (f - pStops[i].fPosition) / fSpan);
        }
    }
    return pStops[uCount - 1].dwColour & 0x00FFFFFFu;
}

uint32_t HsvToRgb(float h, float s, float v) {
    // Wraps the hue, so 1.25 and -0.75 both mean 0.25. s and v are not clamped and must lie within
    // 0 to 1.
    h -= std::floor(h);
    const float f6 = h * 6.0f;
    // A tiny negative hue can round to exactly 1 after wrapping; the remainder sends the resulting
    // 6 back to sector 0. A hue of 0.5 with full s and v lands in sector 3 and gives 0x00FFFF.
    const int nSector = int(f6) % 6;
    const float f = f6 - std::floor(f6);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    float r = v;
    float g = t;
    float b = p;
    switch (nSector) {
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    case 5:
        r = v, g = p, b = q;
        break;
    default:
        break;
    }
    return Rgb(uint32_t(r * 255.0f), uint32_t(g * 255.0f), uint32_t(b * 255.0f));
}

// fInk runs from 0 at the first inked row to 1 at the last, and fColumn from 0 at the left edge
// towards 1 at the right. Gradient 6 follows the column alone, 5 shades the record's own colour
// from light to dark, and numbers without a case fall back to gold.
uint32_t SampleTitleTextColour(const TitleRecord& rRecord, float fInk, float fColumn) {
    switch (rRecord.textGradient) {
    case 6:
        return HsvToRgb(fColumn * 0.85f, 0.75f, 1.0f);
    case 5: {
        const uint32_t dwBase = rRecord.textColor & 0x00FFFFFFu;
        const uint32_t dwLight = LerpColor(dwBase, kWhite, 0.55f);
        const uint32_t dwDark = LerpColor(dwBase, 0, 0.45f);
        return fInk < 0.5f ? LerpColor(dwLight, dwBase, fInk * 2.0f) : LerpColor(dwBase, dwDark, (fInk - 0.5f) * 2.0f);
    }
    default:
        break;
    }
    const float f = std::clamp(fInk, 0.0f, 1.0f);
    switch (rRecord.textGradient) {
    case 2:
        return Sample(kSilver, f);
    case 3:
        return Sample(kBronze, f);
    case 4:
        return Sample(kPearl, f);
    case 7:
        return Sample(kFlame, f);
    case 8:
        return Sample(kIce, f);
    case 9:
        return Sample(kJade, f);
    case 10:
        return Sample(kViolet, f);
    default:
        return Sample(kGold, f);
    }
}

// nPitch counts texels, not bytes. Bad sizes or coverage without ink return false before any texel
// is written; otherwise the whole texture area is filled, including the padding beyond the text.
bool BuildTitleTexels(const uint8_t* pCoverage, int32_t nWidth, int32_t nHeight, const TitleRecord& rRecord,
                      uint32_t* pTexels, int32_t nTextureWidth, int32_t nTextureHeight, int32_t nPitch) {
    if (pCoverage == nullptr || pTexels == nullptr || nWidth <= 0 || nHeight <= 0 || nTextureWidth < nWidth ||
        nTextureHeight < nHeight || nPitch < nTextureWidth) {
        return false;
    }
    // Finding the inked rows stretches the gradient over the letters themselves instead of over
    // the empty margin too.
    int32_t nFirstInk = -1;
    int32_t nLastInk = -1;
    for (int32_t r = 0; r < nHeight; ++r) {
        for (int32_t c = 0; c < nWidth; ++c) {
            if (pCoverage[size_t(r) * size_t(nWidth) + size_t(c)] != 0) {
                if (nFirstInk < 0) {
                    nFirstInk = r;
                }
                nLastInk = r;
                break;
            }
        }
    }
    if (nFirstInk < 0) {
        return false;
    }
    // At least 1, so text with a single inked row does not divide by zero.
    const float fInkSpan = float(std::max(nLastInk - nFirstInk, 1));
    for (int32_t r = 0; r < nTextureHeight; ++r) {
        uint32_t* pRow = pTexels + size_t(r) * size_t(nPitch);
        for (int32_t c = 0; c < nTextureWidth; ++c) {
            // Cleared first because a locked texture's contents are not known to be zero, and the
            // padding gets no other value.
            pRow[c] = 0;
            if (r >= nHeight || c >= nWidth) {
                continue;
            }
            const uint8_t byCoverage = pCoverage[size_t(r) * size_t(nWidth) + size_t(c)];
            uint8_t byGlow = 0;
            for (int32_t dr = -3; dr <= 3 && byGlow < 255; ++dr) {
                for (int32_t dc = -3; dc <= 3 && byGlow < 255; ++dc) {
                    const int32_t rr = r + dr;
                    const int32_t cc = c + dc;
                    // The limit of 10 makes the neighbourhood a rough disc: an offset of 3 and 1
                    // counts, 3 and 2 does not. The strongest coverage inside it becomes the
                    // outline's strength.
                    if (dr * dr + dc * dc > 10 || rr < 0 || rr >= nHeight || cc < 0 || cc >= nWidth) {
                        continue;
                    }
                    byGlow = std::max(byGlow, pCoverage[size_t(rr) * size_t(nWidth) + size_t(cc)]);
                }
            }
            const float fC = float(byCoverage) / 255.0f;
            const float fG = float(byGlow) / 255.0f;
            // The letter lies over its outline, which shows only where the letter does not cover.
            // With fC 0.5 and fG 1, alpha is 1 and the outline's share is 0.5, so a text red of
            // 255 ends as 137.
            const float fA = (1.0f - fC) * fG + fC;
            if (fA <= 0.0f) {
                continue;
            }
            const float fInk = float(r - nFirstInk) / fInkSpan;
            const uint32_t dwText = SampleTitleTextColour(rRecord, fInk, float(c) / float(nWidth));
            const float fOutline = (1.0f - fC) * fG;
            // Dividing by fA gives a colour not yet multiplied by alpha. A pixel with outline
            // alone at 0.5 keeps the full red of 20 and carries the fade in its alpha of 127.
            const uint32_t uRed = uint32_t((float(Channel(dwText, 16)) * fC + 20.0f * fOutline) / fA);
            const uint32_t uGreen = uint32_t((float(Channel(dwText, 8)) * fC + 10.0f * fOutline) / fA);
            const uint32_t uBlue = uint32_t((float(Channel(dwText, 0)) * fC + 6.0f * fOutline) / fA);
            const uint32_t uAlpha = uint32_t(fA * 255.0f);
            pRow[c] = (std::min(uAlpha, 255u) << 24) | (std::min(uRed, 255u) << 16) | (std::min(uGreen, 255u) << 8) |
                      std::min(uBlue, 255u);
        }
    }
    return true;
}

// Releases the texture before the fields are overwritten, as the entry holds the pointer needed
// for it.
void ResetTitleEntry(TitleEntry& rEntry) {
    if (rEntry.textTexture != nullptr) {
        TitleFiles().ReleaseTexture(rEntry.textTexture);
    }
    rEntry = TitleEntry{};
}

// Replaces textTexture without releasing an earlier one, so an entry that already has a texture
// must go through ResetTitleEntry first.
void RenderTitleText(TitleEntry& rEntry) {
    // Set before any step can fail, so GetPlatePartWidths does not repeat a failed rendering on
    // each draw.
    rEntry.textTried = 1;
    char szText[kTitleTextBytes] = {};
    // Copying one byte less than the zeroed buffer guarantees a terminator even when the record's
    // field is full.
    std::memcpy(szText, rEntry.record.text, kTitleTextBytes - 1);
    RankTitleFiles* pFiles = &TitleFiles();
    if (!pFiles->HasDevice() || szText[0] == 0) {
        return;
    }
    std::u16string strWide = plat::Cp936ToUtf16(szText);
    if (strWide.empty()) {
        return;
    }
    if (strWide.size() > 63) {
        strWide.resize(63);
    }
    const int32_t h = rEntry.record.fontHeight >= 8 && rEntry.record.fontHeight <= 40 ? rEntry.record.fontHeight : 15;
    const int32_t nFace = rEntry.record.fontFace;
    std::u16string strFace;
    int32_t nWeight = plat::FW_BOLD;
    if (nFace >= 1 && nFace <= 7) {
        strFace = GetTextFontFaceName(nFace);
        nWeight = nFace == 2 ? plat::FW_BOLD : plat::FW_NORMAL;
    } else {
        strFace = plat::Cp936ToUtf16(g_szUIFontFace);
        if (strFace.empty()) {
            strFace = u"Microsoft JhengHei";
        }
    }
    // A negative height asks for character height rather than cell height. It is doubled because
    // the plate draws the text at half scale: a height of 15 requests -30.
    plat::HFONT hFont = pFiles->CreateTextFont(-2 * h, nWeight, strFace.c_str());
    if (hFont == nullptr) {
        return;
    }
    plat::HDC hDC = plat::CreateCompatibleDC(nullptr);
    plat::HGDIOBJ hOldFont = plat::SelectObject(hDC, hFont);
    plat::SIZE extent{};
    plat::HBITMAP hBitmap = nullptr;
    void* pBits = nullptr;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    if (hDC != nullptr && plat::GetTextExtentPoint32W(hDC, strWide.data(), int(strWide.size()), &extent)) {
        // Leaves 4 pixels on each side; the outline reaches 3, so it is not cut off at the edge.
        nWidth = extent.cx + 8;
        nHeight = extent.cy + 8;
        plat::BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(plat::BITMAPINFOHEADER);
        info.bmiHeader.biWidth = nWidth;
        // A negative height makes the bitmap top-down, so row 0 is the top row, as in the texture.
        info.bmiHeader.biHeight = -nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = plat::BI_RGB;
        hBitmap = plat::CreateDIBSection(hDC, &info, plat::DIB_RGB_COLORS, &pBits, nullptr, 0);
    }
    std::vector<uint8_t> vCoverage;
    if (hBitmap != nullptr && pBits != nullptr) {
        plat::HGDIOBJ hOldBitmap = plat::SelectObject(hDC, hBitmap);
        std::memset(pBits, 0, size_t(nWidth) * size_t(nHeight) * 4);
        plat::SetTextColor(hDC, plat::RGB(255, 255, 255));
        plat::SetBkMode(hDC, plat::TRANSPARENT);
        plat::TextOutW(hDC, 4, 4, strWide.data(), int(strWide.size()));
        // GDI may batch its drawing, so it has to be flushed before the bits are read directly.
        plat::GdiFlush();
        vCoverage.resize(size_t(nWidth) * size_t(nHeight));
        const uint8_t* p = static_cast<const uint8_t*>(pBits);
        for (size_t i = 0; i < vCoverage.size(); ++i) {
            vCoverage[i] = std::max({p[i * 4], p[i * 4 + 1], p[i * 4 + 2]});
        }
        // An object still selected into a device context cannot be deleted properly, so the old
        // bitmap goes back first; the font is treated the same way below.
        plat::SelectObject(hDC, hOldBitmap);
        plat::DeleteObject(hBitmap);
    }
    if (hDC != nullptr) {
        plat::SelectObject(hDC, hOldFont);
        plat::DeleteDC(hDC);
    }
    pFiles->DeleteTextFont(hFont);
    if (vCoverage.empty() || std::all_of(vCoverage.begin(), vCoverage.end(), [](uint8_t b) { return b == 0; })) {
        return;
    }
    // A text area of 130 x 38 gets a texture of 256 x 64; textWidth and textHeight keep the
    // smaller size so that drawing leaves out the padding.
    const int32_t nTextureWidth = PowerOfTwoAtLeast(nWidth);
    const int32_t nTextureHeight = PowerOfTwoAtLeast(nHeight);
    plat::IDirect3DTexture9* pTexture = pFiles->CreateTextTexture(nTextureWidth, nTextureHeight);
    if (pTexture == nullptr) {
        return;
    }
    plat::D3DLOCKED_RECT locked{};
    if (pTexture->LockRect(0, &locked, nullptr, 0) < 0 || locked.pBits == nullptr || locked.Pitch < nTextureWidth * 4) {
        pFiles->ReleaseTexture(pTexture);
        return;
    }
    BuildTitleTexels(vCoverage.data(), nWidth, nHeight, rEntry.record, static_cast<uint32_t*>(locked.pBits),
                     nTextureWidth, nTextureHeight, locked.Pitch / 4);
    pTexture->UnlockRect(0);
    rEntry.textTexture = pTexture;
    rEntry.textWidth = nWidth;
    rEntry.textHeight = nHeight;
}
