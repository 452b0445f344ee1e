// The interface font and the 512 x 512 top-down 32-bit text surface of the render device.
#include "render/ui_font.h"

#include <cstdlib>
#include <cstring>

#include "packs/game_file.h"
#include "packs/language.h"
#include "packs/settings.h"
#include "render/render_device.h"
#include "rules/text_lines.h"

using namespace plat;

// Settles the face and weight of the interface font and builds the GDI bitmap on which texts are
// drawn. CreateTextSurface has ResolveUIFont fill the global face and weight, with ReadFontFile
// applying the lines of an opened "font.txt", and then creates the font from them.
// DeleteTextSurface must run before the surface is created again, because CreateTextSurface
// overwrites the handles without releasing them.
void ReadFontFile(FILE* pFile, char* szFace, size_t uFaceSize, int& nWeight) {
    // A first line longer than the buffer is cut; its tail is never read as the weight line.
    char szLine[256];
    if (ReadTextLine(pFile, szLine, sizeof(szLine))) {
        size_t uLength = std::strcspn(szLine, "\r\n");
        if (uLength > 127) {
            uLength = 127;
        }
        if (uLength >= uFaceSize) {
            uLength = uFaceSize - 1;
        }
        if (uLength > 0) {
            std::memcpy(szFace, szLine, uLength);
            szFace[uLength] = '\0';
        }
        if (ReadTextLine(pFile, szLine, sizeof(szLine))) {
            char* pEnd = nullptr;
            long nValue = std::strtol(szLine, &pEnd, 10);
            // An unmoved pEnd means no number was found. "700 bold" gives 700.
            if (pEnd != szLine) {
                nWeight = int(nValue);
            }
        }
    }
    // Also corrects a weight the caller passed in, even when the file is empty.
    if (nWeight < 1) {
        nWeight = 500;
    }
}

// Later sources override earlier ones. The face always restarts from the language, but the weight
// keeps the caller's value unless the file or the settings change it.
void ResolveUIFont(char* szFace, size_t uFaceSize, int& nWeight) {
    std::snprintf(szFace, uFaceSize, "%s", GetLanguageFontFace());
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, "font.txt", "rt") == 0 && pFile != nullptr) {
        ReadFontFile(pFile, szFace, uFaceSize, nWeight);
        std::fclose(pFile);
    }
    const ClientSettings& rSettings = GetSettings();
    if (rSettings.m_szFont[0] != '\0') {
        std::snprintf(szFace, uFaceSize, "%s", rSettings.m_szFont);
    }
    if (rSettings.m_nFontWeight > 0) {
        nWeight = rSettings.m_nFontWeight;
    }
}

void RenderDevice::CreateTextSurface() {
    std::memset(&m_LabelBitmapInfo, 0, sizeof(m_LabelBitmapInfo));
    BITMAPINFOHEADER& rHeader = m_LabelBitmapInfo.bmiHeader;
    rHeader.biSize = sizeof(BITMAPINFOHEADER);
    rHeader.biWidth = g_nTextSurfaceWidth;
    // A negative height makes the rows run top-down, so m_pLabelBits starts at the top row; the
    // width serves as height because the surface is square.
    rHeader.biHeight = -g_nTextSurfaceWidth;
    rHeader.biPlanes = 1;
    rHeader.biBitCount = 32;
    rHeader.biCompression = BI_RGB;
    m_hLabelDC = CreateCompatibleDC(nullptr);
    // The pixel memory belongs to the bitmap, so m_pLabelBits is valid only as long as the bitmap
    // exists.
    m_hLabelBitmap = CreateDIBSection(m_hLabelDC, &m_LabelBitmapInfo, DIB_RGB_COLORS, &m_pLabelBits, nullptr, 0);

    ResolveUIFont(g_szUIFontFace, sizeof(g_szUIFontFace), g_nUIFontWeight);
    m_hUIFont = CreateFontA(g_nUIFontHeight, 0, 0, 0, g_nUIFontWeight, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS,
                            CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, g_szUIFontFace);
    SelectObject(m_hLabelDC, m_hLabelBitmap);
    SelectObject(m_hLabelDC, m_hUIFont);
    SetTextColor(m_hLabelDC, RGB(255, 255, 255));
    SetBkColor(m_hLabelDC, RGB(0, 0, 0));
    // Opaque mode paints the black background behind each glyph, replacing older pixels there.
    // With white text on black, a pixel's brightness is the glyph's coverage.
    SetBkMode(m_hLabelDC, OPAQUE);
}

void RenderDevice::DeleteTextSurface() {
    if (m_hLabelBitmap != nullptr) {
        DeleteObject(m_hLabelBitmap);
    }
    if (m_hLabelDC != nullptr) {
        DeleteDC(m_hLabelDC);
    }
    if (m_hUIFont != nullptr) {
        DeleteObject(m_hUIFont);
    }
    // Cleared handles make a second call harmless.
    m_hLabelBitmap = nullptr;
    m_hLabelDC = nullptr;
    m_hUIFont = nullptr;
    m_pLabelBits = nullptr;
}
