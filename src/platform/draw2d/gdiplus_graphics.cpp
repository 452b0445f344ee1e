// Graphics: a cairo context on a picture or on the bitmap of a memory device context, with GDI+'s
// settings (smoothing, interpolation, compositing), fills, outlines, pictures, clipping and moving.
#include "platform/draw2d/draw2d_internal.h"

#include <cmath>
#include <cstdio>

namespace plat::Gdiplus {
namespace {

// Modes not named here, the default one among them, draw hard edges without antialiasing.
cairo_antialias_t AntialiasOf(SmoothingMode eMode) {
    switch (eMode) {
    case SmoothingModeHighQuality:
    case SmoothingModeAntiAlias:
    case SmoothingModeAntiAlias8x8:
        return CAIRO_ANTIALIAS_GOOD;
    default:
        return CAIRO_ANTIALIAS_NONE;
    }
}

cairo_filter_t FilterOf(InterpolationMode eMode) {
    switch (eMode) {
    case InterpolationModeNearestNeighbor:
        return CAIRO_FILTER_NEAREST;
    case InterpolationModeHighQualityBilinear:
        return CAIRO_FILTER_GOOD;
    case InterpolationModeHighQuality:
    case InterpolationModeBicubic:
    case InterpolationModeHighQualityBicubic:
        return CAIRO_FILTER_BEST;
    default:
        return CAIRO_FILTER_BILINEAR;
    }
}

// A context on nothing, for a Graphics made on something unusable: every call then fails the same way.
void MakeEmpty(GraphicsData& r) {
    r.pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    r.cr = cairo_create(r.pSurface);
}

// Needs r.cr, so both constructors call it after the context exists, on the failed path too. The
// fill rule is set because cairo starts with winding, whereas a GDI+ path fills alternately unless
// told otherwise.
void ApplyDefaults(GraphicsData& r) {
    cairo_set_antialias(r.cr, AntialiasOf(r.eSmoothing));
    cairo_set_fill_rule(r.cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_cap(r.cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(r.cr, CAIRO_LINE_JOIN_MITER);
}

// cairo_set_source takes its own reference, so the one from MakePattern is dropped at once and the
// pattern lives as long as the context uses it. Gradient points are read in the coordinates in
// force at this call, so the transform must be set before it.
void SetSource(cairo_t* cr, const BrushData& rBrush) {
    cairo_pattern_t* pPattern = rBrush.MakePattern();
    cairo_set_source(cr, pPattern);
    cairo_pattern_destroy(pPattern);
}

} // namespace

// The Pango object and the context go before the surface. The flush completes pending drawing, so
// the pixels can be read directly once the Graphics is gone.
GraphicsData::~GraphicsData() {
    if (pPango != nullptr) {
        g_object_unref(pPango);
    }
    if (cr != nullptr) {
        cairo_destroy(cr);
    }
    if (pSurface != nullptr) {
        cairo_surface_flush(pSurface);
        cairo_surface_destroy(pSurface);
    }
}

// An unusable picture does not throw: the status records the failure and the drawing calls return
// it. The context is live in either case, so m_pData->cr is not null afterwards.
Graphics::Graphics(Image* pImage) : m_pData(std::make_unique<GraphicsData>()) {
    if (pImage == nullptr || pImage->m_pData->pSurface == nullptr) {
        m_eStatus = InvalidParameter;
        MakeEmpty(*m_pData);
    } else {
        // The Graphics holds its own reference, so the surface survives the picture. Drawing goes
        // straight into the picture's pixels, with no copy back at the end.
        m_pData->pSurface = cairo_surface_reference(pImage->m_pData->pSurface);
        m_pData->cr = cairo_create(m_pData->pSurface);
    }
    ApplyDefaults(*m_pData);
}

Graphics::Graphics(HDC hDC) : m_pData(std::make_unique<GraphicsData>()) {
    // The bitmap is looked up once, here. Selecting another one into the device context later does
    // not move this Graphics to it.
    auto* pBitmap = static_cast<TextBitmap*>(GetCurrentObject(hDC, OBJ_BITMAP));
    if (pBitmap == nullptr || pBitmap->m_pPixels == nullptr || !pBitmap->m_bTopDown) {
        // Bottom-up bitmaps have no cairo layout; this layer's contexts make top-down ones.
        m_eStatus = pBitmap == nullptr ? InvalidParameter : WrongState;
        MakeEmpty(*m_pData);
    } else {
        // cairo draws into the bitmap's own memory and does not own it, so the bitmap must outlive
        // this Graphics. RGB24 takes four bytes a pixel with the top one unused, hence the row
        // length of width * 4.
        m_pData->pSurface = cairo_image_surface_create_for_data(
            pBitmap->m_pPixels.get(), CAIRO_FORMAT_RGB24, pBitmap->m_nWidth, pBitmap->m_nHeight, pBitmap->m_nWidth * 4);
        m_pData->cr = cairo_create(m_pData->pSurface);
    }
    ApplyDefaults(*m_pData);
}

Graphics::~Graphics() = default;

// The caller owns the result. It is an object even for a bad picture, so success has to be read
// from its status, not from the pointer.
Graphics* Graphics::FromImage(Image* pImage) {
    return new Graphics(pImage);
}

Graphics* Graphics::FromHDC(HDC hDC) {
    return new Graphics(hDC);
}

// The setters do not look at m_eStatus: a failed Graphics still has a context to take the value.
// The mode is kept beside cairo's setting because several modes share one cairo value and the
// getter must return the one that was given.
Status Graphics::SetSmoothingMode(SmoothingMode eMode) {
    if (eMode < SmoothingModeDefault || eMode > SmoothingModeAntiAlias8x8) {
        return InvalidParameter;
    }
    m_pData->eSmoothing = eMode;
    cairo_set_antialias(m_pData->cr, AntialiasOf(eMode));
    return Ok;
}

SmoothingMode Graphics::GetSmoothingMode() const {
    return m_pData->eSmoothing;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint eHint) {
    if (eHint < TextRenderingHintSystemDefault || eHint > TextRenderingHintClearTypeGridFit) {
        return InvalidParameter;
    }
    m_pData->eTextHint = eHint;
    // The kept Pango object belongs to the previous hint, so it is released. Clearing the pointer
    // matters as well, since the destructor would otherwise release it a second time.
    if (m_pData->pPango != nullptr) {
        g_object_unref(m_pData->pPango);
        m_pData->pPango = nullptr;
    }
    return Ok;
}

TextRenderingHint Graphics::GetTextRenderingHint() const {
    return m_pData->eTextHint;
}

Status Graphics::SetInterpolationMode(InterpolationMode eMode) {
    if (eMode < InterpolationModeDefault || eMode > InterpolationModeHighQualityBicubic) {
        return InvalidParameter;
    }
    // Nothing is passed to cairo here, because a filter belongs to a source pattern and DrawImage
    // makes a new one for each picture.
    m_pData->eInterpolation = eMode;
    return Ok;
}

InterpolationMode Graphics::GetInterpolationMode() const {
    return m_pData->eInterpolation;
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode eMode) {
    if (eMode < PixelOffsetModeDefault || eMode > PixelOffsetModeHalf) {
        return InvalidParameter;
    }
    m_pData->ePixelOffset = eMode;
    return Ok;
}

PixelOffsetMode Graphics::GetPixelOffsetMode() const {
    return m_pData->ePixelOffset;
}

Status Graphics::SetCompositingMode(CompositingMode eMode) {
    if (eMode != CompositingModeSourceOver && eMode != CompositingModeSourceCopy) {
        return InvalidParameter;
    }
    m_pData->eCompositing = eMode;
    // The operator stays on the context and applies to the fills, strokes and pictures that
    // follow. Source copy replaces the pixels, alpha included, instead of blending onto them.
    cairo_set_operator(m_pData->cr, eMode == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    return Ok;
}

CompositingMode Graphics::GetCompositingMode() const {
    return m_pData->eCompositing;
}

Status Graphics::Clear(const Color& color) {
    if (m_eStatus != Ok) {
        return m_eStatus;
    }
    cairo_t* cr = m_pData->cr;
    cairo_save(cr);
    // With the normal operator a transparent colour would change nothing; with this one, alpha 0
    // really empties the pixels. The paint stays inside the current clip, and the restore brings
    // back the operator set by SetCompositingMode.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0, color.GetA() / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
    return Ok;
}

Status Graphics::FillRectangle(const Brush* pBrush, const RectF& rect) {
    if (m_eStatus != Ok) {
        return m_eStatus;
    }
    if (pBrush == nullptr || rect.Width < 0 || rect.Height < 0) {
        return InvalidParameter;
    }
    cairo_t* cr = m_pData->cr;
    // Drops points left over in the context, which would otherwise be filled along with the
    // rectangle. The fill rule a former FillPath left behind does not matter, since a single
    // rectangle fills the same under both.
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.X, rect.Y, rect.Width, rect.Height);
    SetSource(cr, *pBrush->m_pData);
    cairo_fill(cr);
    return Ok;
}

Status Graphics::FillRectangle(const Brush* pBrush, REAL x, REAL y, REAL width, REAL height) {
    return FillRectangle(pBrush, RectF(x, y, width, height));
}

Status Graphics::FillRectangle(const Brush* pBrush, INT x, INT y, INT width, INT height) {
    return FillRectangle(
        pBrush, RectF(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height)));
}

// Goes through a path of one rectangle, so the rules for status, pen width and brush stay in
// DrawPath alone. DrawLine does the same.
Status Graphics::DrawRectangle(const Pen* pPen, const RectF& rect) {
    GraphicsPath path;
    path.AddRectangle(rect);
    return DrawPath(pPen, &path);
}

Status Graphics::DrawRectangle(const Pen* pPen, REAL x, REAL y, REAL width, REAL height) {
    return DrawRectangle(pPen, RectF(x, y, width, height));
}

Status Graphics::FillEllipse(const Brush* pBrush, REAL x, REAL y, REAL width, REAL height) {
    GraphicsPath path;
    // A width or height that is not above zero is refused here, before the state of the Graphics
    // is looked at, so this error comes first if both are wrong.
    if (path.AddEllipse(x, y, width, height) != Ok) {
        return InvalidParameter;
    }
    return FillPath(pBrush, &path);
}

Status Graphics::FillPath(const Brush* pBrush, const GraphicsPath* pPath) {
    if (m_eStatus != Ok) {
        return m_eStatus;
    }
    if (pBrush == nullptr || pPath == nullptr) {
        return InvalidParameter;
    }
    cairo_t* cr = m_pData->cr;
    // ReplayPath starts a new path itself, so no clearing is needed before it. The points pass
    // through the transform as they are added.
    ReplayPath(cr, pPath->m_vOps);
    // Set for each fill, since the context keeps the rule of the last path. For a rectangle inside
    // another, the alternate mode leaves a hole, while winding fills it because both run the same
    // way round.
    cairo_set_fill_rule(cr,
                        pPath->GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    SetSource(cr, *pBrush->m_pData);
    cairo_fill(cr);
    return Ok;
}

Status Graphics::DrawPath(const Pen* pPen, const GraphicsPath* pPath) {
    if (m_eStatus != Ok) {
        return m_eStatus;
    }
    if (pPen == nullptr || pPath == nullptr) {
        return InvalidParameter;
    }
    cairo_t* cr = m_pData->cr;
    ReplayPath(cr, pPath->m_vOps);
    // GDI+ draws a zero-width pen one pixel wide.
    cairo_set_line_width(cr, pPen->m_fWidth > 0 ? pPen->m_fWidth : 1.0);
    SetSource(cr, *pPen->m_pBrush);
    cairo_stroke(cr);
    return Ok;
}

Status Graphics::DrawLine(const Pen* pPen, REAL x1, REAL y1, REAL x2, REAL y2) {
    GraphicsPath path;
    path.AddLine(x1, y1, x2, y2);
    return DrawPath(pPen, &path);
}

Status Graphics::DrawLine(const Pen* pPen, INT x1, INT y1, INT x2, INT y2) {
    return DrawLine(pPen, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2));
}

// The size is the picture's own in pixels, so it is drawn one to one. The null test has to come
// first because the size is read from the picture.
Status Graphics::DrawImage(Image* pImage, REAL x, REAL y) {
    if (pImage == nullptr) {
        return InvalidParameter;
    }
    return DrawImage(pImage, x, y, static_cast<REAL>(pImage->GetWidth()), static_cast<REAL>(pImage->GetHeight()));
}

Status Graphics::DrawImage(Image* pImage, INT x, INT y) {
    return DrawImage(pImage, static_cast<REAL>(x), static_cast<REAL>(y));
}

Status Graphics::DrawImage(Image* pImage, REAL x, REAL y, REAL width, REAL height) {
    if (m_eStatus != Ok) {
        return m_eStatus;
    }
    if (pImage == nullptr || pImage->m_pData->pSurface == nullptr) {
        return InvalidParameter;
    }
    const double dWidth = pImage->GetWidth();
    const double dHeight = pImage->GetHeight();
    // A zero scale has no inverse and would put the cairo context into an error state that makes
    // it ignore later calls, so nothing is drawn and the call counts as done.
    if (width == 0 || height == 0) {
        return Ok;
    }
    cairo_t* cr = m_pData->cr;
    cairo_save(cr);
    cairo_new_path(cr);
    // Moving before scaling keeps x and y out of the scale. After both steps one unit is one
    // picture pixel: a 200 by 100 picture drawn at 100 by 100 gets the scale 0.5 and 1, and the
    // rectangle of 200 by 100 below covers just the target.
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / dWidth, height / dHeight);
    cairo_set_source_surface(cr, pImage->m_pData->pSurface, 0, 0);
    // The pattern belongs to the context and must not be destroyed here. It exists only once the
    // source is set, so filter and extend have to follow that call.
    cairo_pattern_t* pPattern = cairo_get_source(cr);
    // Unscaled at whole pixels, a picture is copied as it is; scaled, the interpolation mode filters it.
    const bool bExact = width == static_cast<REAL>(dWidth) && height == static_cast<REAL>(dHeight) &&
                        x == std::floor(x) && y == std::floor(y);
    cairo_pattern_set_filter(pPattern, bExact ? CAIRO_FILTER_NEAREST : FilterOf(m_pData->eInterpolation));
    // Edge pixels keep their colour instead of fading into transparency.
    cairo_pattern_set_extend(pPattern, CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, dWidth, dHeight);
    cairo_fill(cr);
    cairo_restore(cr);
    return Ok;
}

Status Graphics::DrawImage(Image* pImage, INT x, INT y, INT width, INT height) {
    return DrawImage(pImage, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                     static_cast<REAL>(height));
}

Status Graphics::DrawImage(Image* pImage, const RectF& rect) {
    return DrawImage(pImage, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::SetClip(const RectF& rect) {
    if (m_eStatus != Ok) {
        return m_eStatus;
    }
    cairo_t* cr = m_pData->cr;
    // cairo_clip can only narrow the clip, so the old one has to go first for this to replace it.
    cairo_reset_clip(cr);
    cairo_new_path(cr);
    // A negative size counts as zero, which leaves an empty clip: nothing is drawn until the clip
    // is set anew or reset.
    cairo_rectangle(cr, rect.X, rect.Y, std::max(0.0f, rect.Width), std::max(0.0f, rect.Height));
    cairo_clip(cr);
    return Ok;
}

Status Graphics::SetClip(const Rect& rect) {
    return SetClip(RectF(static_cast<REAL>(rect.X), static_cast<REAL>(rect.Y), static_cast<REAL>(rect.Width),
                         static_cast<REAL>(rect.Height)));
}

Status Graphics::SetClip(const GraphicsPath* pPath) {
    if (m_eStatus != Ok) {
        return m_eStatus;
    }
    // Tested before the old clip is dropped, so a refused call leaves the clipping as it was.
    if (pPath == nullptr) {
        return InvalidParameter;
    }
    cairo_t* cr = m_pData->cr;
    cairo_reset_clip(cr);
    ReplayPath(cr, pPath->m_vOps);
    cairo_set_fill_rule(cr,
                        pPath->GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    return Ok;
}

// Differs from SetClip by not resetting first: (0, 0, 100, 100) followed by (50, 50, 100, 100)
// leaves the square from 50 to 100 on both axes.
Status Graphics::IntersectClip(const RectF& rect) {
    if (m_eStatus != Ok) {
        return m_eStatus;
    }
    cairo_t* cr = m_pData->cr;
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.X, rect.Y, std::max(0.0f, rect.Width), std::max(0.0f, rect.Height));
    cairo_clip(cr);
    return Ok;
}

Status Graphics::ResetClip() {
    if (m_eStatus != Ok) {
        return m_eStatus;
    }
    cairo_reset_clip(m_pData->cr);
    return Ok;
}

Status Graphics::TranslateTransform(REAL dx, REAL dy) {
    if (m_eStatus != Ok) {
        return m_eStatus;
    }
    // Moves add up, so two calls with (10, 0) shift by 20. A clip set earlier stays where it is on
    // the surface; only later coordinates move.
    cairo_translate(m_pData->cr, dx, dy);
    return Ok;
}

Status Graphics::ResetTransform() {
    if (m_eStatus != Ok) {
        return m_eStatus;
    }
    cairo_identity_matrix(m_pData->cr);
    return Ok;
}

// Needed before the pixels are read other than through cairo while the Graphics still exists. It
// works without a status test, because the failed constructors make a surface too.
void Graphics::Flush() {
    cairo_surface_flush(m_pData->pSurface);
}

} // namespace plat::Gdiplus
