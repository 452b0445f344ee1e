// KXFont3: the glyph row, the visible windows, fade, drift and growth, the burst with its shake and
// streaks, and the drawing through the render device's screen quads.
#include "world/kx_font3.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "packs/settings.h"
#include "render/render_device.h"
#include "render/sprite_drawing.h"
#include "render/texture_manager.h"

using namespace plat;

namespace {

// Shows a short-lived floating text, either as a plain label or as a row of glyph pictures from a
// UI texture set. The constructor fixes the start time, start position and glyph row; SetHitStyle
// may then switch on the burst. From the game clock, FrameUpdate derives visibility, fade,
// position, size and shake, and finally marks the object dead. Draw computes no motion itself: it
// relies on the values of the last FrameUpdate and picks the label, the row or the burst.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint32_t kGlyphKeepMs = 2000;
constexpr int kStreakCount = 46;

// The set's glyph entry of a number, or null: numbers at or beyond the row count are gaps.
const UITextureSetRow* GlyphEntry(const UITextureSet* pSet, int32_t nGlyph) {
    // A negative number counts as a gap too, so the -1 from GlyphOfByte can be passed in directly.
    if (pSet == nullptr || pSet->m_pRows == nullptr || nGlyph < 0 || nGlyph >= pSet->m_nRowCount) {
        return nullptr;
    }
    return &pSet->m_pRows[nGlyph];
}

const UITextureSet* LookUpSet(int32_t nSet) {
    if (g_pTextureManager == nullptr || nSet < 0) {
        return nullptr;
    }
    const UITextureSet* pSet = g_pTextureManager->GetUITextureSet(nSet);
    // A set without rows is treated like a missing one, so a non-null result has at least one
    // entry.
    return pSet != nullptr && pSet->m_pRows != nullptr && pSet->m_nRowCount > 0 ? pSet : nullptr;
}

// Digits map to their own value. Number 11 is not produced here, because BuildRow uses it for a
// word picture; any other byte becomes a gap.
int32_t GlyphOfByte(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    switch (c) {
    case '+':
        return 10;
    case '-':
        return 12;
    case ':':
        return 13;
    default:
        return -1;
    }
}

// The unscaled width a glyph takes in the row (a gap or a missing entry takes the gap's width).
int32_t GlyphWidth(const UITextureSet* pSet, int32_t nGlyph) {
    const UITextureSetRow* pEntry = GlyphEntry(pSet, nGlyph);
    return pEntry != nullptr ? pEntry->m_nWidth : kHitGapWidth;
}

uint32_t WhiteWithAlpha(int32_t nAlpha) {
    // The clamp matters at the end of life: at t = 1.05 an ordinary text has a fade of about 1.36,
    // which gives an alpha of -91 and must become 0.
    const uint32_t uAlpha = nAlpha < 0 ? 0u : nAlpha > 255 ? 255u : uint32_t(nAlpha);
    return uAlpha << 24 | 0x00FFFFFFu;
}

} // namespace

int32_t HitGlyphSetOf(int32_t nStyle) {
    // Styles 5 and 6 share set 141. Style 0 has no set and is drawn as a label.
    static const int32_t kSets[9] = {-1, 137, 138, 139, 140, 141, 141, 143, 144};
    return nStyle >= 0 && nStyle <= 8 ? kSets[nStyle] : -1;
}

// For styles 5 and 6 this value shapes the spacing in BuildRow; FrameUpdate then replaces the
// scale as the text runs.
float HitGlyphScaleOf(int32_t nStyle) {
    switch (nStyle) {
    case 1:
        return 0.6f;
    case 5:
    case 8:
        return 1.1f;
    case 6:
        return 0.8f;
    default:
        return 0.7f;
    }
}

int32_t HitQuestionGlyphOf(int32_t nGlyphSet) {
    switch (nGlyphSet) {
    case 137:
        return 14;
    case 140:
        return 12;
    case 142:
        // BuildRow finds no entry for -1 and stores a gap, so nothing is drawn.
        return -1;
    default:
        return 11;
    }
}

// Size over the burst's progress, in three pieces that meet without a jump. It shoots from 0.4 to
// 2.6 by e = 0.07, falls to about 1.09 near 0.2, swings back to 1.25 at 0.3 and then shrinks
// slowly to 1.18 at e = 1.
float BurstSizeCurve(float e) {
    if (e < 0.07f) {
        return 0.4f + 2.2f * e / 0.07f;
    }
    if (e < 0.3f) {
        const float u = (e - 0.07f) / 0.23f - 1.0f;
        return 2.6f - 1.35f * (2.9f * u * u * u + 1.9f * u * u + 1.0f);
    }
    return 1.25f - (e - 0.3f) * 0.1f;
}

uint32_t LcgNext(uint32_t& rState) {
    // Unsigned overflow is the intended modulus of 2^32. The lowest 8 bits are dropped because
    // they repeat after short periods in such a generator.
    rState = rState * 1664525u + 1013904223u;
    return rState >> 8;
}

// Yields 0 to 1, both ends included. From state 0 the next output is 3960563, whose low 16 bits
// are 28403, so the result is about 0.433.
float LcgUnit(uint32_t& rState) {
    return float(LcgNext(rState) & 0xFFFFu) / 65535.0f;
}

KXFont3::KXFont3(const char* szText, int32_t nX, int32_t nY, uint32_t dwColor, float fLabelScale, int32_t nDelayMs,
                 int16_t nDirection, uint32_t uDurationMs, int32_t bLate, int32_t nStyle)
    : TreeNode(0), m_nStyle(nStyle), m_nDirection(nDirection), m_nX(nX), m_nY(nY), m_nStartX(nX), m_nStartY(nY),
      m_dwStartTime(GetGameTimeNow() + uint32_t(nDelayMs)), m_dwDuration(uDurationMs), m_bLate(bLate) {
    const char* szSafe = szText != nullptr ? szText : "";
    m_Label.SetText(szSafe, dwColor, 0);
    m_Label.m_fScale = fLabelScale;
    // Set and scale must be known before BuildRow, which multiplies them into the glyph offsets.
    if (nStyle >= 1 && nStyle <= 8) {
        m_nGlyphSet = HitGlyphSetOf(nStyle);
        m_fGlyphScale = HitGlyphScaleOf(nStyle);
    }
    // The row is built here once; neither FrameUpdate nor Draw builds it later.
    if (nStyle > 0 && LookUpSet(m_nGlyphSet) != nullptr) {
        BuildRow(szSafe);
    }
    // Whole units of 700 ms: a duration of 1500 gives 2, and anything below 700 gives 0, so such a
    // text does not drift.
    m_nRise = uDurationMs / 700u;
}

KXFont3::~KXFont3() = default;

// Translates the text into glyph numbers with running x offsets. A leading letter can stand for a
// word picture, alone or in front of a number.
void KXFont3::BuildRow(const char* szText) {
    const UITextureSet* pSet = LookUpSet(m_nGlyphSet);
    for (HitGlyph& rGlyph : m_aGlyphs) {
        rGlyph = HitGlyph{};
    }
    const int32_t nLength = int32_t(strnlen(szText, 128));
    // Limited before the prefix is subtracted, so byte i + nSkip stays inside the text.
    m_nGlyphCount = nLength < kHitGlyphMax ? nLength : kHitGlyphMax;
    const float sx = g_fUIScaleX;
    // Glyph i of the row takes the text's byte i + nSkip; the first glyph may be a word picture.
    int nFirst = 0;
    int nSkip = 0;
    int32_t nRunning = 0;
    switch (szText[0]) {
    case 'm':
    case '?': {
        const int32_t nWord = szText[0] == 'm' ? 11 : HitQuestionGlyphOf(m_nGlyphSet);
        // One picture replaces the whole text, whatever follows the first byte.
        m_nGlyphCount = 1;
        m_aGlyphs[0].nGlyph = GlyphEntry(pSet, nWord) != nullptr ? nWord : -1;
        return;
    }
    case 'E':
    case 'C': {
        const bool bExp = szText[0] == 'E';
        // The word takes the place of three bytes for 'E' and two for 'C'. "EXP150" has 6 bytes
        // and gives 4 glyphs: the word, then bytes 3 to 5 as 1, 5 and 0.
        m_nGlyphCount -= bExp ? 2 : 1;
        if (m_nGlyphCount <= 0) {
            m_nGlyphCount = 0;
            return;
        }
        const int32_t nWord = bExp ? 11 : 15;
        m_aGlyphs[0].nGlyph = GlyphEntry(pSet, nWord) != nullptr ? nWord : -1;
        nFirst = 1;
        nSkip = bExp ? 2 : 1;
        // Pictures advance by their scaled width, while gaps ignore the glyph scale.
        nRunning = m_aGlyphs[0].nGlyph >= 0 ? int32_t(float(GlyphWidth(pSet, nWord)) * sx * m_fGlyphScale)
                                            : int32_t(float(kHitGapWidth) * sx);
        break;
    }
    default:
        break;
    }
    for (int i = nFirst; i < m_nGlyphCount; ++i) {
        int32_t nGlyph = GlyphOfByte(szText[i + nSkip]);
        // An unknown byte keeps its slot as a gap, so the glyphs after it hold their index and
        // place.
        if (GlyphEntry(pSet, nGlyph) == nullptr) {
            nGlyph = -1;
        }
        m_aGlyphs[i].nGlyph = nGlyph;
        m_aGlyphs[i].nX = nRunning;
        m_aGlyphs[i].nY = 0;
        nRunning += nGlyph < 0 ? int32_t(float(kHitGapWidth) * sx)
                               : int32_t(float(GlyphWidth(pSet, nGlyph)) * sx * m_fGlyphScale);
    }
}

// Setting 1 leaves the hit style untouched, even with bForceBurst. Style 1 bursts without streaks,
// style 2 with them.
void KXFont3::SetHitStyle(int32_t bForceBurst) {
    const int v = GetSettings().m_nCritFx;
    if (v == 1) {
        return;
    }
    m_nHitStyle = (v == 3 || bForceBurst != 0) ? 2 : 1;
    // The seed varies the shake and the streaks between texts shown at the same time.
    m_dwSeed = uint32_t(CoreRand()) * 2654435761u + m_dwStartTime;
}

// The argument is ignored: all timing comes from the game clock, the same source that set the
// start time.
int KXFont3::FrameUpdate(uint32_t) {
    const uint32_t uNow = GetGameTimeNow();
    if (m_dwStartTime > uNow) {
        m_bVisible = 0;
        return 1;
    }
    // Leaves before the division by the duration.
    if (m_dwDuration == 0) {
        return 1;
    }
    const float t = float(uNow - m_dwStartTime) / float(m_dwDuration);
    float f = 0.0f;
    // A late text shows strictly between 40 and 70 percent of its duration, an ordinary one from
    // 30 percent on. Both map their window to f from 0 to 1; before the window f is negative.
    if (m_bLate != 0) {
        m_bVisible = t > 0.4f && t < 0.7f ? 1 : 0;
        f = (t - 0.4f) / 0.3f;
    } else {
        m_bVisible = t >= 0.3f ? 1 : 0;
        f = (t - 0.3f) / 0.7f;
    }
    // The last fifth of the window fades out, which begins at t = 0.86 for an ordinary text and t
    // = 0.64 for a late one.
    m_fFade = f >= 0.8f ? (f - 0.8f) / 0.2f : 0.0f;
    // The scale stays at 1.5 for style 5 (1.1 for style 6) until the fade starts, then drops to
    // 1.0 (0.6) when the fade reaches 0.25.
    if (m_nStyle == 5) {
        m_fGlyphScale = m_fFade >= 0.25f ? 1.0f : (0.25f - m_fFade) * 2.0f + 1.0f;
    } else if (m_nStyle == 6) {
        m_fGlyphScale = m_fFade >= 0.25f ? 0.6f : (0.25f - m_fFade) * 2.0f + 0.6f;
    }
    // A late text vanishes at 70 percent but the object lives on until its full duration is over.
    if (t >= 1.0f) {
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->MarkDead(this);
        } else {
            m_byDead = 1;
        }
        return 1;
    }
    const float sy = g_fUIScaleY;
    const bool bPop = m_nStyle == 5 || m_nStyle == 6;
    if (bPop) {
        // Computed from the start position and not added up per frame, so the frame rate does not
        // matter. With m_nRise 2 and a UI scale of 1, the text is 120 pixels up at t = 0.5. The
        // direction is ignored here.
        m_nY = int32_t(float(m_nStartY) - float(m_nRise) * t * 120.0f * sy);
    } else {
        const float d = float(m_nRise) * t * 100.0f * sy;
        // Two switches, one per axis, combine into diagonals: 5 is up and left, 6 down and right,
        // 7 up and right, 8 down and left. Direction 9 rises from a column 50 pixels left of the
        // start; other values stay put.
        switch (m_nDirection) {
        case 1:
        case 5:
        case 7:
            m_nY = int32_t(float(m_nStartY) - d);
            break;
        case 2:
        case 6:
        case 8:
            m_nY = int32_t(float(m_nStartY) + d);
            break;
        default:
            break;
        }
        switch (m_nDirection) {
        case 3:
        case 5:
        case 8:
            m_nX = int32_t(float(m_nStartX) - d);
            break;
        case 4:
        case 6:
        case 7:
            m_nX = int32_t(float(m_nStartX) + d);
            break;
        case 9:
            m_nX = m_nStartX - 50;
            m_nY = int32_t(float(m_nStartY) - d);
            break;
        default:
            break;
        }
    }
    // Styles 5 and 6 swell to full size at half time and shrink back to nothing; the others grow
    // steadily from 0.2 to 1.2 times the scale.
    m_fSizeFactor = bPop ? std::sin(t * kPi) * m_fGlyphScale : (t + 0.2f) * m_fGlyphScale;

    if (m_nHitStyle != 0 && m_nStyle == 5) {
        float e = m_bLate != 0 ? (t - 0.4f) / 0.3f : (t - 0.3f) / 0.7f;
        if (e < 0.0f) {
            // A negative value tells Draw that the burst has not begun.
            m_fBurst = -1.0f;
        } else {
            e = e < 1.0f ? e : 1.0f;
            m_fBurst = e;
            // Overrides the sine size computed above.
            m_fSizeFactor = BurstSizeCurve(e);
            // Reset on each update, so no offset remains once the shake is over.
            m_nShakeX = 0;
            m_nShakeY = 0;
            if (e < 0.18f) {
                // The amplitude falls from 5 scaled pixels to 0: at e = 0.09 it is 2.5.
                const float a = (1.0f - e / 0.18f) * 5.0f * sy;
                // The remainders keep the number small enough for a float to hold whole
                // milliseconds exactly.
                const float p = float((uNow % 100000u) + (m_dwSeed % 1000u));
                m_nShakeX = int32_t(std::sin(0.21f * p) * a);
                m_nShakeY = int32_t(std::cos(0.27f * p) * a);
            }
        }
    }
    return 1;
}

int KXFont3::Draw() {
    if (m_bVisible != 1 || g_pRenderDevice == nullptr) {
        return 1;
    }
    RenderDevice& rDevice = *g_pRenderDevice;
    if (m_nStyle == 0) {
        rDevice.SetRenderMode(2);
        m_Label.Draw(m_nX, m_nY, 1);
        rDevice.SetRenderMode(1);
        return 1;
    }
    // Looked up again for each draw; if the set is not available, nothing is drawn.
    const UITextureSet* pSet = LookUpSet(m_nGlyphSet);
    if (pSet == nullptr) {
        return 1;
    }
    const int32_t nAlpha = int32_t((1.0f - m_fFade) * 255.0f);
    rDevice.SetRenderState(D3DRS_FOGENABLE, 0);
    rDevice.SetRenderState(D3DRS_ZENABLE, 0);
    if (m_nHitStyle != 0 && m_nStyle == 5 && m_fBurst >= 0.0f) {
        DrawBurst(*pSet, nAlpha);
    } else {
        DrawRow(*pSet, nAlpha);
    }
    rDevice.SetRenderState(D3DRS_ZENABLE, 1);
    return 1;
}

void KXFont3::DrawRow(const UITextureSet& rSet, int32_t nAlpha) {
    RenderDevice& rDevice = *g_pRenderDevice;
    const float sx = g_fUIScaleX;
    const float sy = g_fUIScaleY;
    // The row index from which the spread is measured. Two glyphs give 0, which the test below
    // keeps out of the division.
    const float fHalf = float(m_nGlyphCount) * 0.5f - 1.0f;
    const bool bPop = m_nStyle == 5 || m_nStyle == 6;
    const float k = bPop ? 1.0f : 0.3f;
    const float m = bPop ? 1.3f : 0.55f;
    const char* szText = m_Label.GetText();
    const size_t uTextLength = strnlen(szText, 256);
    for (int i = 0; i < m_nGlyphCount; ++i) {
        const HitGlyph& rGlyph = m_aGlyphs[i];
        const UITextureSetRow* pEntry = GlyphEntry(&rSet, rGlyph.nGlyph);
        if (pEntry == nullptr) {
            continue;
        }
        IDirect3DTexture9* pTexture = g_pTextureManager->GetUITexture(pEntry->m_nTexture, kGlyphKeepMs);
        if (pTexture == nullptr) {
            continue;
        }
        const float w = float(pEntry->m_nWidth);
        const float h = float(pEntry->m_nHeight);
        const float s = fHalf == 0.0f ? 0.0f : (float(i) - fHalf) / fHalf;
        // While the size is below m, glyphs are pulled towards the pivot index; above it they are
        // pushed apart. In style 5 with 4 glyphs, a 20-pixel glyph at index 3 and size 0.8 moves
        // by -2 * 20 * (1.3 - 0.8) = -20 pixels.
        float fCentreX = float(rGlyph.nX + pEntry->m_nOffsetX) - s * w * fHalf * k * (m - m_fSizeFactor) + float(m_nX);
        const float fCentreY = float(rGlyph.nY + pEntry->m_nOffsetY) + float(m_nY);
        // The narrow digit sits closer to its neighbours.
        if (!bPop && size_t(i) < uTextLength && szText[i] == '1') {
            fCentreX -= 3.0f * sy;
        }
        DrawTexturedQuad(rDevice, float(pEntry->m_nSrcX), float(pEntry->m_nSrcY), w, h, fCentreX, fCentreY, w, h,
                         pTexture, WhiteWithAlpha(nAlpha), 1, 0.0f, sx * m_fSizeFactor);
    }
}

// Ignores the x offsets from BuildRow and lays the glyphs out again around a centre, so the row
// grows evenly to both sides.
void KXFont3::DrawBurst(const UITextureSet& rSet, int32_t nAlpha) {
    RenderDevice& rDevice = *g_pRenderDevice;
    const float sx = g_fUIScaleX;
    int32_t nTotal = 0;
    for (int i = 0; i < m_nGlyphCount; ++i) {
        nTotal += GlyphWidth(&rSet, m_aGlyphs[i].nGlyph);
    }
    // The factor 1.1 equals the scale BuildRow used for style 5, so the centre is the middle of
    // the row as laid out. A total width of 100 at UI scale 1 puts it 55 pixels right of m_nX.
    const float fCentreX = float(m_nX) + float(nTotal) * sx * 1.1f * 0.5f + float(m_nShakeX);
    const float fCentreY = float(m_nY) + float(m_nShakeY);
    // Drawn before the glyphs, so the digits lie on top.
    if (m_nHitStyle == 2) {
        DrawBurstStreaks(fCentreX, fCentreY);
    }
    const float fScale = sx * m_fSizeFactor;
    float r = 0.0f;
    for (int i = 0; i < m_nGlyphCount; ++i) {
        const HitGlyph& rGlyph = m_aGlyphs[i];
        const UITextureSetRow* pEntry = GlyphEntry(&rSet, rGlyph.nGlyph);
        if (pEntry == nullptr) {
            // Gaps must advance by the same width that nTotal counted, or the row would sit off
            // centre.
            r += float(kHitGapWidth);
            continue;
        }
        const float w = float(pEntry->m_nWidth);
        const float h = float(pEntry->m_nHeight);
        IDirect3DTexture9* pTexture = g_pTextureManager->GetUITexture(pEntry->m_nTexture, kGlyphKeepMs);
        if (pTexture != nullptr) {
            // Two 20-pixel glyphs at scale 2 have their centres 20 pixels left and right of the
            // middle.
            const float x = (w * 0.5f + r - float(nTotal) * 0.5f) * fScale + fCentreX;
            const float y = float(rGlyph.nY + pEntry->m_nOffsetY) + fCentreY;
            DrawTexturedQuad(rDevice, float(pEntry->m_nSrcX), float(pEntry->m_nSrcY), w, h, x, y, w, h, pTexture,
                             WhiteWithAlpha(nAlpha), 1, 0.0f, fScale);
        }
        // Also advances when the texture is missing, which keeps the other glyphs in place.
        r += w;
    }
}

void KXFont3::DrawBurstStreaks(float fCentreX, float fCentreY) {
    if (m_fBurst >= 0.45f) {
        return;
    }
    RenderDevice& rDevice = *g_pRenderDevice;
    const float sy = g_fUIScaleY;
    // Falls from 1 to 0 as the burst reaches 0.45, so the inner alpha starts at 140 and fades out.
    const float k = 1.0f - m_fBurst / 0.45f;
    const uint32_t dwInner = WhiteWithAlpha(int32_t(0.55f * k * 255.0f));
    // In corner order: inner, outer, outer, inner. The outer ends are white with alpha 0, so the
    // blend towards them loses opacity without turning dark.
    const uint32_t adwColors[4] = {dwInner, 0x00FFFFFFu, 0x00FFFFFFu, dwInner};
    // The pattern changes every 50 ms.
    uint32_t uState = GetGameTimeNow() / 50u + m_dwSeed;
    for (int n = 0; n < kStreakCount; ++n) {
        // Four numbers are drawn per streak in a fixed order. Changing that order or adding a draw
        // would change the whole pattern.
        const float fAngle = LcgUnit(uState) * 2.0f * kPi;
        const float fInner = (LcgUnit(uState) * 40.0f + 40.0f) * sy;
        const float fOuter = (LcgUnit(uState) * 260.0f + 90.0f) * sy + fInner;
        const float fWidth = (LcgUnit(uState) * 3.5f + 1.0f) * sy;
        const float dx = std::cos(fAngle);
        // Flattens the circle of streaks into an ellipse. The direction's length is then at least
        // 0.75, so the division for the normal cannot hit zero.
        const float dy = 0.75f * std::sin(fAngle);
        const float fLength = std::sqrt(dx * dx + dy * dy);
        const float nx = -dy / fLength;
        const float ny = dx / fLength;
        const float ix = fCentreX + dx * fInner;
        const float iy = fCentreY + dy * fInner;
        const float ox = fCentreX + dx * fOuter;
        const float oy = fCentreY + dy * fOuter;
        // The corners run around the streak, which narrows outwards to 30 percent: a width of 4 at
        // the inner end becomes 1.2 at the outer.
        const float afCorners[4][2] = {{ix - nx * fWidth * 0.5f, iy - ny * fWidth * 0.5f},
                                       {ox - nx * fWidth * 0.15f, oy - ny * fWidth * 0.15f},
                                       {ox + nx * fWidth * 0.15f, oy + ny * fWidth * 0.15f},
                                       {ix + nx * fWidth * 0.5f, iy + ny * fWidth * 0.5f}};
        DrawGradientQuad(rDevice, afCorners, adwColors, 1);
    }
}
