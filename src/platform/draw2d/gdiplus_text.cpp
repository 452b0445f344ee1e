// DrawString and MeasureString with Pango: one layout per call from the font, the string format and the
// layout rectangle (wrapping at words, or one line per paragraph trimmed with an ellipsis), aligned in
// the rectangle and clipped to it.
#include "platform/draw2d/draw2d_internal.h"

#include <algorithm>
#include <cmath>

namespace plat::Gdiplus {
namespace {

// Turns UTF-16 text into a positioned Pango layout, then either paints it through cairo or
// measures it. Drawing and measuring share the same path: check the arguments, convert to UTF-8,
// let Lay build the layout and its origin in a LaidOut, then use both. Because wrapping, trimming
// and alignment are decided in Lay, a measured box agrees with what is drawn for the same
// rectangle. The Pango context belongs to the graphics data and is kept between calls, while each
// layout lasts for one call.
struct LaidOut {
    PangoLayout* pLayout = nullptr;
    double dX = 0; // where the layout's origin goes
    double dY = 0;
    PangoRectangle logical{}; // pixels, relative to the layout's origin
    // Drops the layout's only owned reference on scope exit. A copied LaidOut would drop it twice,
    // which is why Lay fills the caller's object by reference.
    ~LaidOut() {
        if (pLayout != nullptr) {
            g_object_unref(pLayout);
        }
    }
};

// The share of the free space that goes before the text: 60 spare pixels give an offset of 0, 30
// or 60 for near, center and far.
double AlignFactor(StringAlignment eAlign) {
    return eAlign == StringAlignmentCenter ? 0.5 : eAlign == StringAlignmentFar ? 1.0 : 0.0;
}

bool IsEllipsis(StringTrimming e) {
    return e == StringTrimmingEllipsisCharacter || e == StringTrimmingEllipsisWord || e == StringTrimmingEllipsisPath;
}

// bUnbounded: laid out from a point, so the rectangle only places the text.
void Lay(GraphicsData& g, const std::string& strUtf8, const FontData& rFont, const RectF& rect,
         const StringFormat* pFormat, bool bUnbounded, LaidOut& out) {
    const StringFormat& format = pFormat != nullptr ? *pFormat : *StringFormat::GenericDefault();
    const INT nFlags = format.GetFormatFlags();
    const bool bNoWrap = (nFlags & StringFormatFlagsNoWrap) != 0 || bUnbounded;
    const bool bEllipsis = IsEllipsis(format.GetTrimming());

    out.pLayout = pango_layout_new(g.Pango());
    pango_layout_set_font_description(out.pLayout, rFont.pDescription);
    if (rFont.bUnderline || rFont.bStrikeout) {
        PangoAttrList* pAttrs = pango_attr_list_new();
        if (rFont.bUnderline) {
            pango_attr_list_insert(pAttrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        }
        if (rFont.bStrikeout) {
            pango_attr_list_insert(pAttrs, pango_attr_strikethrough_new(TRUE));
        }
        pango_layout_set_attributes(out.pLayout, pAttrs);
        // The layout holds its own reference to the list, so the one from creation is given up
        // here.
        pango_attr_list_unref(pAttrs);
    }
    pango_layout_set_text(out.pLayout, strUtf8.c_str(), static_cast<int>(strUtf8.size()));

    const bool bHasWidth = !bUnbounded && rect.Width > 0;
    const bool bHasHeight = !bUnbounded && rect.Height > 0;
    // Records whether Pango was given the width. If so, Pango aligns the lines inside it, and
    // shifting the origin as well would align the text twice.
    bool bPangoWidth = false;
    if (bHasWidth) {
        // Pango measures in 1/1024 pixel units, so a width of 100.5 becomes 102912.
        const int nWidth = static_cast<int>(std::lround(static_cast<double>(rect.Width) * PANGO_SCALE));
        if (!bNoWrap) {
            pango_layout_set_width(out.pLayout, nWidth);
            // Breaks between words, but splits a word that is wider than the line by itself.
            pango_layout_set_wrap(out.pLayout, PANGO_WRAP_WORD_CHAR);
            bPangoWidth = true;
            // The height is required here: ellipsizing with Pango's default height would cut each
            // paragraph to a single line instead of filling the rectangle.
            if (bEllipsis && bHasHeight) {
                pango_layout_set_height(out.pLayout,
                                        static_cast<int>(std::lround(static_cast<double>(rect.Height) * PANGO_SCALE)));
                pango_layout_set_ellipsize(out.pLayout, PANGO_ELLIPSIZE_END);
            }
        } else if (bEllipsis) {
            // Pango ellipsizes only against a set width. With the height left at its default, each
            // paragraph stays on one line.
            pango_layout_set_width(out.pLayout, nWidth);
            pango_layout_set_ellipsize(out.pLayout, format.GetTrimming() == StringTrimmingEllipsisPath
                                                        ? PANGO_ELLIPSIZE_MIDDLE
                                                        : PANGO_ELLIPSIZE_END);
            bPangoWidth = true;
        }
    }
    const StringAlignment eAlign = format.GetAlignment();
    // Without a width this still matters for text of several lines, which are then aligned against
    // the longest one.
    pango_layout_set_alignment(out.pLayout, eAlign == StringAlignmentCenter ? PANGO_ALIGN_CENTER
                                            : eAlign == StringAlignmentFar  ? PANGO_ALIGN_RIGHT
                                                                            : PANGO_ALIGN_LEFT);
    pango_layout_get_pixel_extents(out.pLayout, nullptr, &out.logical);
    out.dX = rect.X;
    out.dY = rect.Y;
    // Unwrapped, untrimmed text is aligned by moving its origin. Centered text 80 wide in a
    // rectangle 200 wide moves right by 60; at 240 wide it moves left by 20 and overhangs both
    // sides equally.
    if (bHasWidth && !bPangoWidth) {
        out.dX += (rect.Width - out.logical.width) * AlignFactor(eAlign) - out.logical.x * AlignFactor(eAlign);
    }
    if (bHasHeight) {
        out.dY += (rect.Height - out.logical.height) * AlignFactor(format.GetLineAlignment());
    }
}

} // namespace

// Creates the context on first use and reuses it afterwards. The text hint is read only at
// creation, so a later change to it shows only once pPango has been cleared.
PangoContext* GraphicsData::Pango() {
    if (pPango == nullptr) {
        pPango = pango_font_map_create_context(FontMap());
        pango_cairo_update_context(cr, pPango);
        cairo_font_options_t* pOptions = cairo_font_options_create();
        switch (eTextHint) {
        case TextRenderingHintSingleBitPerPixel:
        case TextRenderingHintSingleBitPerPixelGridFit:
            cairo_font_options_set_antialias(pOptions, CAIRO_ANTIALIAS_NONE);
            cairo_font_options_set_hint_style(pOptions, eTextHint == TextRenderingHintSingleBitPerPixel
                                                            ? CAIRO_HINT_STYLE_NONE
                                                            : CAIRO_HINT_STYLE_FULL);
            cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_ON);
            break;
        case TextRenderingHintAntiAlias:
            cairo_font_options_set_antialias(pOptions, CAIRO_ANTIALIAS_GRAY);
            cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_NONE);
            // Unrounded metrics keep fractional glyph advances, so spacing is not snapped to whole
            // pixels.
            cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_OFF);
            break;
        default:
            // Grid-fitted anti-aliased glyphs; ClearType's colour fringes have no place on these surfaces.
            cairo_font_options_set_antialias(pOptions, CAIRO_ANTIALIAS_GRAY);
            cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_SLIGHT);
            cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_ON);
            break;
        }
        pango_cairo_context_set_font_options(pPango, pOptions);
        cairo_font_options_destroy(pOptions);
    } else {
        // The cairo transformation may have changed since the last layout, and Pango must measure
        // against the current one.
        pango_cairo_update_context(cr, pPango);
    }
    return pPango;
}

Status Graphics::DrawString(const WCHAR* szText, INT nLength, const Font* pFont, const RectF& layoutRect,
                            const StringFormat* pFormat, const Brush* pBrush) {
    if (m_eStatus != Ok) {
        return m_eStatus;
    }
    if (szText == nullptr || pFont == nullptr || pBrush == nullptr) {
        return InvalidParameter;
    }
    const std::string strUtf8 = Utf16ToUtf8ForLayout(szText, nLength, nullptr);
    if (strUtf8.empty()) {
        return Ok;
    }
    LaidOut laid;
    Lay(*m_pData, strUtf8, *pFont->m_pData, layoutRect, pFormat, false, laid);
    cairo_t* cr = m_pData->cr;
    // The clip and the source set below end with the matching restore and do not reach later
    // drawing.
    cairo_save(cr);
    const INT nFlags = pFormat != nullptr ? pFormat->GetFormatFlags() : 0;
    // A rectangle without a positive width and height is not clipped to, since an empty clip would
    // hide the text altogether.
    if ((nFlags & StringFormatFlagsNoClip) == 0 && layoutRect.Width > 0 && layoutRect.Height > 0) {
        // The current path is not part of cairo's saved state, so a leftover one would otherwise
        // join the clip.
        cairo_new_path(cr);
        cairo_rectangle(cr, layoutRect.X, layoutRect.Y, layoutRect.Width, layoutRect.Height);
        cairo_clip(cr);
    }
    cairo_pattern_t* pPattern = pBrush->m_pData->MakePattern();
    cairo_set_source(cr, pPattern);
    // cairo keeps its own reference to the source pattern.
    cairo_pattern_destroy(pPattern);
    cairo_new_path(cr);
    cairo_move_to(cr, laid.dX, laid.dY);
    pango_cairo_update_layout(cr, laid.pLayout);
    pango_cairo_show_layout(cr, laid.pLayout);
    cairo_restore(cr);
    return Ok;
}

Status Graphics::DrawString(const WCHAR* szText, INT nLength, const Font* pFont, const PointF& origin,
                            const Brush* pBrush) {
    return DrawString(szText, nLength, pFont, origin, nullptr, pBrush);
}

Status Graphics::DrawString(const WCHAR* szText, INT nLength, const Font* pFont, const PointF& origin,
                            const StringFormat* pFormat, const Brush* pBrush) {
    if (m_eStatus != Ok) {
        return m_eStatus;
    }
    if (szText == nullptr || pFont == nullptr || pBrush == nullptr) {
        return InvalidParameter;
    }
    const std::string strUtf8 = Utf16ToUtf8ForLayout(szText, nLength, nullptr);
    if (strUtf8.empty()) {
        return Ok;
    }
    LaidOut laid;
    // The zero-size rectangle carries only the origin. Unbounded layout skips wrapping, trimming
    // and origin shifts, so the format's alignment acts only between lines.
    Lay(*m_pData, strUtf8, *pFont->m_pData, RectF(origin.X, origin.Y, 0, 0), pFormat, true, laid);
    cairo_t* cr = m_pData->cr;
    cairo_save(cr);
    cairo_pattern_t* pPattern = pBrush->m_pData->MakePattern();
    cairo_set_source(cr, pPattern);
    cairo_pattern_destroy(pPattern);
    cairo_new_path(cr);
    cairo_move_to(cr, laid.dX, laid.dY);
    pango_cairo_update_layout(cr, laid.pLayout);
    pango_cairo_show_layout(cr, laid.pLayout);
    cairo_restore(cr);
    return Ok;
}

Status Graphics::MeasureString(const WCHAR* szText, INT nLength, const Font* pFont, const RectF& layoutRect,
                               const StringFormat* pFormat, RectF* pBoundingBox, INT* pnCodepointsFitted,
                               INT* pnLinesFilled) const {
    if (m_eStatus != Ok) {
        return m_eStatus;
    }
    if (szText == nullptr || pFont == nullptr || pBoundingBox == nullptr) {
        return InvalidParameter;
    }
    // Maps a byte offset in the UTF-8 text back to a position in the caller's UTF-16 text.
    std::vector<int> vUnitOfByte;
    const std::string strUtf8 = Utf16ToUtf8ForLayout(szText, nLength, &vUnitOfByte);
    if (pnCodepointsFitted != nullptr) {
        *pnCodepointsFitted = 0;
    }
    if (pnLinesFilled != nullptr) {
        *pnLinesFilled = 0;
    }
    if (strUtf8.empty()) {
        *pBoundingBox = RectF(layoutRect.X, layoutRect.Y, 0, 0);
        return Ok;
    }
    LaidOut laid;
    Lay(*m_pData, strUtf8, *pFont->m_pData, layoutRect, pFormat, false, laid);
    // The lines that begin inside the rectangle's height count as filled.
    int nLines = 0;
    int nEndByte = 0;
    double dBottom = 0;
    PangoLayoutIter* pIter = pango_layout_get_iter(laid.pLayout);
    do {
        PangoRectangle line{};
        pango_layout_iter_get_line_extents(pIter, nullptr, &line);
        const double dTop = static_cast<double>(line.y) / PANGO_SCALE;
        if (layoutRect.Height > 0 && dTop >= layoutRect.Height && nLines > 0) {
            break;
        }
        PangoLayoutLine* pLine = pango_layout_iter_get_line_readonly(pIter);
        // Pango gives line positions in bytes, so this is the end of the last counted line in the
        // UTF-8 text.
        nEndByte = pLine->start_index + pLine->length;
        dBottom = static_cast<double>(line.y + line.height) / PANGO_SCALE;
        ++nLines;
    } while (pango_layout_iter_next_line(pIter));
    pango_layout_iter_free(pIter);
    double dHeight = dBottom;
    if (layoutRect.Height > 0) {
        dHeight = std::min<double>(dHeight, layoutRect.Height);
    }
    double dWidth = laid.logical.width;
    if (layoutRect.Width > 0) {
        dWidth = std::min<double>(dWidth, layoutRect.Width);
    }
    // When Pango aligned the text, its offset is in the logical rectangle and not in dX: text 80
    // wide centered in 200 adds 60 here.
    double dX = laid.dX + (laid.logical.x > 0 ? laid.logical.x : 0);
    *pBoundingBox =
        RectF(static_cast<REAL>(dX), static_cast<REAL>(laid.dY), static_cast<REAL>(dWidth), static_cast<REAL>(dHeight));
    if (pnLinesFilled != nullptr) {
        *pnLinesFilled = nLines;
    }
    if (pnCodepointsFitted != nullptr) {
        // Keeps the lookup inside the map, whose last entry stands for the end of the text.
        nEndByte = std::clamp<int>(nEndByte, 0, static_cast<int>(vUnitOfByte.size()) - 1);
        *pnCodepointsFitted = vUnitOfByte[static_cast<size_t>(nEndByte)];
    }
    return Ok;
}

Status Graphics::MeasureString(const WCHAR* szText, INT nLength, const Font* pFont, const PointF& origin,
                               const StringFormat* pFormat, RectF* pBoundingBox) const {
    // Wrapping, origin shifts and both size caps need a positive width or height, so a zero-size
    // rectangle turns them off and the full text is measured.
    return MeasureString(szText, nLength, pFont, RectF(origin.X, origin.Y, 0, 0), pFormat, pBoundingBox);
}

} // namespace plat::Gdiplus
