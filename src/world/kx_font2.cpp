// KXFont2: wrapping, rendering on the render device's text surface, the 4-bit-alpha copy and the quads.
#include "world/kx_font2.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/startup_globals.h"
#include "packs/language.h"
#include "platform/gfx/d3dx9.h"
#include "render/render_device.h"
#include "render/texture_lists.h"
#include "render/ui_font.h"
#include "rules/small_rules.h"

// Turns a short text into one or two lines of white texels with 4-bit alpha and draws them as
// quads tinted in the label's colour. SetText stores, cuts and measures the text on a surface that
// all labels share, so the pixels must be copied out before another label renders. A label without
// a texture gets one in Draw, which renders the stored lines again. Surface rows, texture rows and
// the source rectangles of the quads must agree on one stride per line: the line height plus one.
int32_t g_nLabelBoxCounter = 0;
std::unique_ptr<uint8_t[]> g_pLabelTemplate;
int32_t g_nLabelTemplateSize = 0;

namespace {

// The template's texels as the first label decoded them (rows of 512 A4R4G4B4 texels). Every label starts
// from the same picture, so it is decoded once: a decode per label cost each damage number milliseconds.
std::vector<uint16_t> g_vLabelTemplateTexels;

constexpr int kLabelTextureWidth = 512;
constexpr int kLabelTextureHeight = 128;
constexpr int kMaxTextLength = 120; // refused from here on
constexpr int kStoredLength = 82;   // stored and wrapped
constexpr int kOneLineLength = 42;

} // namespace

// Expects at most 82 bytes. The longest text then splits as 42 + 40 or 41 + 41, and either half
// fits a 44-byte line buffer with its terminator.
int GetLabelFirstLineLength(const char* szText, int nLength) {
    if (nLength <= kOneLineLength) {
        return nLength;
    }
    return CanCutTextAt(szText, kOneLineLength - 1) == 0 ? kOneLineLength - 1 : kOneLineLength;
}

// Alpha passes through unchanged. The rule starts with a step: level 58 changes nothing, while
// level 59 already takes 19 off each colour channel.
uint32_t DimLabelColor(uint32_t dwColor, int nDimLevel) {
    if (nDimLevel <= 58) {
        return dwColor;
    }
    int nLower = nDimLevel - 40;
    uint32_t dwResult = dwColor & 0xFF000000u;
    for (int nShift = 0; nShift <= 16; nShift += 8) {
        // The signed difference lets a dark channel stop at 0 instead of wrapping. At level 60,
        // 0xFFFF8010 loses 20 per channel: 255 becomes 235, 128 becomes 108 and 16 becomes 0,
        // giving 0xFFEB6C00.
        int nChannel = int((dwColor >> nShift) & 0xFF) - nLower;
        dwResult |= uint32_t(nChannel < 0 ? 0 : nChannel) << nShift;
    }
    return dwResult;
}

uint32_t GetLabelBoxColor(int nStep) {
    double n = nStep;
    // The sums stay positive but run past 255, so the mask wraps them and a channel can jump from
    // bright to dark. At step 0 the alpha sum is 298, kept as 0x2A, and the whole colour is
    // 0x2AA2B9F0.
    uint32_t dwAlpha = uint32_t(int(std::sin(0.5 * n) * 127 + 128 + 170)) & 0xFF;
    uint32_t dwRed = uint32_t(int(std::sin(0.02 * (n + 85)) * 127 + 128 + 165)) & 0xFF;
    uint32_t dwGreen = uint32_t(int(std::sin(0.02 * (n + 170)) * 127 + 128 + 90)) & 0xFF;
    return dwAlpha << 24 | dwRed << 16 | dwGreen << 8 | 0xF0;
}

// Drops the picture bytes and the decoded texels together: as long as texels remain,
// CreateLabelTexture uses them and does not load the picture. Textures already made keep their own
// copy.
void FreeLabelTemplate() {
    g_pLabelTemplate.reset();
    g_nLabelTemplateSize = 0;
    g_vLabelTemplateTexels.clear();
    g_vLabelTemplateTexels.shrink_to_fit();
}

namespace {

// Keeps level 0 of a 512 x 128 A4R4G4B4 texture as the template texels.
void KeepTemplateTexels(plat::IDirect3DTexture9* pTexture) {
    plat::D3DLOCKED_RECT locked{};
    // After a failed lock the cache stays empty, and the next label decodes the picture again.
    if (plat::FAILED(pTexture->LockRect(0, &locked, nullptr, plat::D3DLOCK_READONLY))) {
        return;
    }
    g_vLabelTemplateTexels.resize(size_t(kLabelTextureWidth) * kLabelTextureHeight);
    const size_t uRowBytes = size_t(kLabelTextureWidth) * sizeof(uint16_t);
    // Goes row by row because the locked pitch may be wider than the 1024 bytes of 512 texels.
    for (int k = 0; k < kLabelTextureHeight; ++k) {
        std::memcpy(g_vLabelTemplateTexels.data() + size_t(k) * kLabelTextureWidth,
                    static_cast<const uint8_t*>(locked.pBits) + k * locked.Pitch, uRowBytes);
    }
    pTexture->UnlockRect(0);
}

// D3DX may adjust a requested size or format to what the device supports. The template row copies
// rely on 512 x 128 texels of two bytes, so this is tested before texels enter the cache or are
// written from it.
bool IsLabelSized(plat::IDirect3DTexture9* pTexture) {
    plat::D3DSURFACE_DESC desc{};
    return plat::SUCCEEDED(pTexture->GetLevelDesc(0, &desc)) && desc.Format == plat::D3DFMT_A4R4G4B4 &&
           desc.Width == uint32_t(kLabelTextureWidth) && desc.Height == uint32_t(kLabelTextureHeight);
}

// The template picture's bytes, read on first need.
bool LoadLabelTemplate() {
    if (g_pLabelTemplate) {
        return true;
    }
    PictureImage image;
    // A failed read leaves both globals as they were, so a later call tries again.
    if (ReadPictureFile("UI\\minimap.qet", PictureKind::Qet, image) != PictureReadResult::Ok) {
        return false;
    }
    // The stored size is 18 less than the buffer's length; CreateLabelTexture adds the 18 back
    // when it passes the bytes to D3DX.
    g_nLabelTemplateSize = int32_t(image.uSize - 18);
    g_pLabelTemplate = std::move(image.pBytes);
    return true;
}

} // namespace

KXFont2::KXFont2() = default;

KXFont2::~KXFont2() {
    if (m_pTexture != nullptr) {
        m_pTexture->Release();
        m_pTexture = nullptr;
    }
}

// A label's own height counts only together with its own font; a font with height 0 falls back to
// the shared line height.
int KXFont2::GetLineHeight() const {
    return m_hFont != nullptr && m_nFontHeight > 0 ? m_nFontHeight : g_nTextLineHeight;
}

// Renders at once even without a texture, because that is what measures the widths. An existing
// texture is updated in place.
int KXFont2::SetText(const char* szText, uint32_t dwColor, int nSlashedZeros) {
    int nLineHeight = GetLineHeight();
    m_nLineCount = 0;
    if (szText == nullptr) {
        szText = "";
    }
    // Looks at 120 bytes at most: 119 bytes pass and are cut to 82 below, 120 are refused.
    int nLength = int(strnlen(szText, kMaxTextLength));
    if (nLength >= kMaxTextLength) {
        return 0;
    }
    m_dwTextColor = DimLabelColor(dwColor, g_nTextDimLevel);
    // The text may be our own buffer (a redraw after a lost texture), so copy through a scratch buffer.
    char szCopy[kMaxTextLength] = {};
    std::memcpy(szCopy, szText, size_t(nLength));
    std::memset(m_szText, 0, sizeof(m_szText));
    nLength = nLength > kStoredLength ? kStoredLength : nLength;
    std::memcpy(m_szText, szCopy, size_t(nLength));

    // Zeroing both buffers supplies the terminators, as the copies below move bare bytes.
    std::memset(m_aszLines, 0, sizeof(m_aszLines));
    int nFirst = GetLabelFirstLineLength(m_szText, nLength);
    std::memcpy(m_aszLines[0], m_szText, size_t(nFirst));
    m_nLineCount = 1;
    // With the cut at 42, a 50-byte text gives lines of 42 and 8 bytes.
    if (nFirst < nLength) {
        std::memcpy(m_aszLines[1], m_szText + nFirst, size_t(nLength - nFirst));
        m_nLineCount = 2;
    }

    // Kept so that RenderIntoNewTexture can repeat the same render later.
    m_nSlashedZeros = nSlashedZeros;
    // On failure RenderLines has set the line count to 0, which makes a later Draw of a label
    // without a texture call SetText again.
    if (!RenderLines(nLineHeight, nSlashedZeros)) {
        return 0;
    }
    // The texture waits for the label's first draw: the field builds hundreds of captions for windows that
    // may never open (and empty texts draw nothing), each texture 128 KB in the driver. The lines are
    // measured now, as the owners place them by their widths.
    if (m_pTexture == nullptr) {
        // A 1 here means that the device and the template are at hand. Creating the texture can
        // still fail in Draw, which then shows no lines.
        return m_szText[0] == '\0' || CanCreateLabelTexture() ? 1 : 0;
    }
    // The texture already holds its template rows, so just the text rows are rewritten. Rows left
    // from a longer text stay, but Draw samples no more than the current lines.
    CopySurfaceToTexture(nLineHeight, false);
    return 1;
}

void KXFont2::RenderIntoNewTexture() {
    const int nLineHeight = GetLineHeight();
    bool bTemplateRows = false;
    if (!CreateLabelTexture(bTemplateRows)) {
        return;
    }
    // The shared surface holds whatever was rendered last: render the stored lines again. The widths stay
    // those SetText measured, which the owners have placed the label by.
    const int16_t anWidths[2] = {m_anLineWidths[0], m_anLineWidths[1]};
    const bool bRendered = RenderLines(nLineHeight, m_nSlashedZeros);
    m_anLineWidths[0] = anWidths[0];
    m_anLineWidths[1] = anWidths[1];
    // A texture made from cached texels has no defined content yet, so its template rows must be
    // written even when rendering failed. The line count is then 0 and no surface row is read.
    if (bRendered || bTemplateRows) {
        CopySurfaceToTexture(nLineHeight, bTemplateRows);
    }
}

// Renders the stored lines into the shared device context and records their pixel widths. It does
// not touch the texture.
bool KXFont2::RenderLines(int nLineHeight, int nSlashedZeros) {
    RenderDevice* pDevice = g_pRenderDevice;
    if (pDevice == nullptr || pDevice->m_hLabelDC == nullptr || pDevice->m_pLabelBits == nullptr) {
        // No text surface yet (before the first device restore): nothing to render from.
        m_nLineCount = 0;
        return false;
    }
    plat::HDC hDC = pDevice->m_hLabelDC;
    plat::HGDIOBJ hPrevious = nullptr;
    if (m_hFont != nullptr) {
        hPrevious = plat::SelectObject(hDC, m_hFont);
    }
    static const char kBlanks[] = "                                             "; // 45 blanks
    m_anLineWidths[0] = 0;
    m_anLineWidths[1] = 0;
    for (int i = 0; i < m_nLineCount; ++i) {
        // One spare pixel row separates the lines: with a line height of 12 the second line starts
        // at row 13.
        int nTop = (nLineHeight + 1) * i;
        // Blanks wipe what an earlier label left in this row, which works because the background
        // mode is opaque. A line with its trailing blank takes at most 43 bytes.
        TextOutMultiByte(hDC, 0, nTop, kBlanks, 45);
        char szLine[48];
        int nFormatted = std::snprintf(szLine, sizeof(szLine), "%s ", m_aszLines[i]);
        if (nFormatted > 0) {
            TextOutMultiByte(hDC, 0, nTop, szLine, nFormatted);
        }
        if (nSlashedZeros != 0 && nFormatted > 0) {
            char szSlashes[48] = {};
            bool bAny = false;
            // Builds a second string of the same length: "105 " gives a slash at index 1 and
            // blanks elsewhere. In CP936 a trail byte is 0x40 or above, so a byte '0' is a real
            // digit.
            for (int k = 0; k < nFormatted; ++k) {
                bAny |= szLine[k] == '0';
                szSlashes[k] = szLine[k] == '0' ? '/' : ' ';
            }
            if (bAny) {
                // Transparent mode keeps the blanks of the slash string from erasing the digits.
                // Opaque mode must return afterwards, or the next label's blanks would wipe
                // nothing.
                plat::SetBkMode(hDC, plat::TRANSPARENT);
                TextOutMultiByte(hDC, 0, nTop, szSlashes, nFormatted);
                plat::SetBkMode(hDC, plat::OPAQUE);
            }
        }
        // Measured without the trailing blank, so neighbouring quads and the box fit the text
        // itself.
        plat::SIZE size{};
        GetTextExtent(hDC, m_aszLines[i], int(std::strlen(m_aszLines[i])), &size);
        m_anLineWidths[i] = int16_t(size.cx);
    }
    // The device context is shared, so the previous font goes back for the next user.
    if (hPrevious != nullptr) {
        plat::SelectObject(hDC, hPrevious);
    }
    return true;
}

bool KXFont2::CanCreateLabelTexture() {
    RenderDevice* pDevice = g_pRenderDevice;
    if (pDevice == nullptr || pDevice->m_pDevice == nullptr) {
        return false;
    }
    // The order matters for cost: the picture file is read only when neither the adapter flag nor
    // cached texels make it unnecessary.
    return pDevice->m_nSavagaAdapter != 0 || !g_vLabelTemplateTexels.empty() || LoadLabelTemplate();
}

// Takes one of three ways: a plain texture for the flagged adapter, a plain texture to be filled
// from cached texels, or a decode of the picture that also fills the cache. m_pTexture is set on
// success alone.
bool KXFont2::CreateLabelTexture(bool& rbTemplateRows) {
    rbTemplateRows = false;
    RenderDevice* pDevice = g_pRenderDevice;
    if (pDevice == nullptr || pDevice->m_pDevice == nullptr) {
        return false;
    }
    plat::IDirect3DTexture9* pTexture = nullptr;
    if (pDevice->m_nSavagaAdapter != 0) {
        if (plat::FAILED(plat::D3DXCreateTexture(pDevice->m_pDevice, kLabelTextureWidth, kLabelTextureHeight, 1, 0,
                                                 plat::D3DFMT_A4R4G4B4, plat::D3DPOOL_MANAGED, &pTexture))) {
            return false;
        }
        m_pTexture = pTexture;
        return true;
    }
    if (!g_vLabelTemplateTexels.empty()) {
        if (plat::FAILED(plat::D3DXCreateTexture(pDevice->m_pDevice, kLabelTextureWidth, kLabelTextureHeight, 1, 0,
                                                 plat::D3DFMT_A4R4G4B4, plat::D3DPOOL_MANAGED, &pTexture))) {
            return false;
        }
        if (!IsLabelSized(pTexture)) {
            pTexture->Release();
            return false;
        }
        m_pTexture = pTexture;
        rbTemplateRows = true;
        return true;
    }
    if (!LoadLabelTemplate()) {
        return false;
    }
    // The colour key 0xFF000000 makes opaque black texels of the picture transparent. The managed
    // pool lets Direct3D restore the texture after a device reset.
    if (plat::FAILED(plat::D3DXCreateTextureFromFileInMemoryEx(
            pDevice->m_pDevice, g_pLabelTemplate.get(), uint32_t(g_nLabelTemplateSize) + 18, kLabelTextureWidth,
            kLabelTextureHeight, 1, 0, plat::D3DFMT_A4R4G4B4, plat::D3DPOOL_MANAGED, plat::D3DX_FILTER_NONE,
            plat::D3DX_FILTER_NONE, 0xFF000000, nullptr, nullptr, &pTexture))) {
        return false;
    }
    // A texture of another size or format is still used for this label, but its texels are not
    // cached, so the next label decodes again.
    if (IsLabelSized(pTexture)) {
        KeepTemplateTexels(pTexture);
    }
    m_pTexture = pTexture;
    return true;
}

void KXFont2::CopySurfaceToTexture(int nLineHeight, bool bTemplateRows) {
    const uint8_t* pBits = static_cast<const uint8_t*>(g_pRenderDevice->m_pLabelBits);
    plat::D3DLOCKED_RECT locked{};
    if (plat::FAILED(m_pTexture->LockRect(0, &locked, nullptr, 0))) {
        return;
    }
    if (bTemplateRows) {
        const size_t uRowBytes = size_t(kLabelTextureWidth) * sizeof(uint16_t);
        for (int k = 0; k < kLabelTextureHeight; ++k) {
            std::memcpy(static_cast<uint8_t*>(locked.pBits) + k * locked.Pitch,
                        g_vLabelTemplateTexels.data() + size_t(k) * kLabelTextureWidth, uRowBytes);
        }
    }
    int nRows = (nLineHeight + 1) * m_nLineCount;
    const int nSurface = g_nTextSurfaceWidth;
    // Two lines of height 12 need 26 rows. The limits keep the loop inside both the texture and
    // the surface.
    for (int k = 0; k < nRows && k < kLabelTextureHeight && k < nSurface; ++k) {
        uint16_t* pRow = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(locked.pBits) + k * locked.Pitch);
        const uint8_t* pSource = pBits + size_t(k) * size_t(nSurface) * 4;
        for (int c = 0; c < kLabelTextureWidth && c < nSurface; ++c) {
            // The first byte of a 32-bit surface pixel serves as coverage, reduced to 4 bits: 200
            // becomes 12 and the texel 0xCFFF, while values below 16 become 0. White texels let
            // the quad's colour tint the text.
            uint16_t v = uint16_t(pSource[c * 4] >> 4);
            pRow[c] = v > 0 ? uint16_t(v << 12 | 0x0FFF) : 0;
        }
    }
    m_pTexture->UnlockRect(0);
}

int KXFont2::Draw(int nX, int nY, int nWithShadow) {
    int nLineHeight = GetLineHeight();
    // A fixed coordinate other than -1 overrides the caller's, each axis on its own.
    if (m_nFixedX != -1) {
        nX = m_nFixedX;
    }
    if (m_nFixedY != -1) {
        nY = m_nFixedY;
    }
    nY += 1;
    // Leaves before the texture step, so an empty label never creates one.
    if (m_szText[0] == '\0' || strnlen(m_szText, sizeof(m_szText)) >= sizeof(m_szText)) {
        return 0;
    }
    if (m_pTexture == nullptr) {
        // No lines: the last SetText found no text surface.
        if (m_nLineCount == 0) {
            SetText(m_szText, m_dwTextColor, 0);
        }
        if (m_nLineCount > 0 && m_pTexture == nullptr) {
            RenderIntoNewTexture();
        }
    }
    RenderDevice* pDevice = g_pRenderDevice;
    if (pDevice == nullptr) {
        return 0;
    }
    pDevice->SetRenderMode(2);

    if (m_nBoxMode != 0) {
        // Both widths are added: lines of 60 and 20 pixels in mode 1 give a box 84 wide, starting
        // 2 pixels left of the text. It is drawn first so that the text lies on top.
        int nWidth = m_anLineWidths[0] + m_anLineWidths[1];
        int nMargin = 2;
        uint32_t dwColor = 0;
        if (m_nBoxMode == 1) {
            dwColor = 0x5A000000;
        } else if (m_nBoxMode == 2) {
            nMargin = 1;
            dwColor = GetLabelBoxColor(g_nLabelBoxCounter);
            // The counter is shared by all labels, so two such boxes on screen move the colour on
            // by two steps per frame.
            ++g_nLabelBoxCounter;
        } else {
            nWidth = 0;
        }
        pDevice->DrawLabelQuad(0, 0, float(nWidth + 2 * nMargin), float(nLineHeight * m_nLineCount),
                               float(nX - nMargin), float(nY), nullptr, dwColor, 1.0f, 1.0f);
    }

    // Without a texture the quads would be solid blocks of the text colour: draw no lines then.
    if (m_pTexture == nullptr) {
        return 1;
    }
    int nOffset = 0;
    for (int i = 0; i < m_nLineCount; ++i) {
        float fWidth = float(m_anLineWidths[i]);
        float fSrcY = float(i * (nLineHeight + 1));
        if (m_nLayout == 1) {
            // The shadow goes first, one pixel right and down, so the text covers it.
            if (nWithShadow != 0) {
                pDevice->DrawLabelQuad(0, fSrcY, fWidth, float(nLineHeight), float(nX + 1),
                                       float(nY + 1 + i * nLineHeight), m_pTexture, m_dwShadowColor, 1.0f, 1.0f);
            }
            pDevice->DrawLabelQuad(0, fSrcY, fWidth, float(nLineHeight), float(nX), float(nY + i * nLineHeight),
                                   m_pTexture, m_dwTextColor, 1.0f, 1.0f);
        } else {
            if (nWithShadow != 0) {
                pDevice->DrawLabelQuad(0, fSrcY, fWidth, float(nLineHeight), float(nX + nOffset + 1), float(nY + 1),
                                       m_pTexture, m_dwShadowColor, m_fScale, m_fScale);
            }
            pDevice->DrawLabelQuad(0, fSrcY, fWidth, float(nLineHeight), float(nX + nOffset), float(nY), m_pTexture,
                                   m_dwTextColor, m_fScale, m_fScale);
            // The second line continues on the same row: after a first width of 252 it starts at
            // nX + 252.
            nOffset += m_anLineWidths[i];
        }
    }
    return 1;
}
