// Brushes (solid and linear gradients with their wrap modes), pens and path figures recorded for
// replaying into cairo.
#include "platform/draw2d/draw2d_internal.h"

#include <algorithm>
#include <cmath>

namespace plat::Gdiplus {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Channels from 0 to 255 become fractions, so 128 gives about 0.502. cairo takes the colour
// without alpha multiplied in, so the channels go over as they are.
void AddColorStop(cairo_pattern_t* pPattern, double dOffset, const Color& c) {
    cairo_pattern_add_color_stop_rgba(pPattern, dOffset, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0,
                                      c.GetA() / 255.0);
}

// The gradient line of a rectangle and mode: along the rectangle for the axis modes; for the diagonal
// ones the line through the rectangle's centre at 45 degrees, long enough that the corners get the end
// colours (as GDI+ lays them).
void GradientLine(const RectF& r, LinearGradientMode eMode, PointF* pStart, PointF* pEnd) {
    switch (eMode) {
    case LinearGradientModeVertical:
        *pStart = PointF(r.X, r.Y);
        *pEnd = PointF(r.X, r.Y + r.Height);
        return;
    case LinearGradientModeForwardDiagonal:
    case LinearGradientModeBackwardDiagonal: {
        const REAL cx = r.X + r.Width / 2;
        const REAL cy = r.Y + r.Height / 2;
        // A quarter of width plus height, on both axes, puts the ends level with the corners. For
        // 100 by 60 at the origin the centre is (50, 30) and half is 40, so the forward line runs
        // from (10, -10) to (90, 70). x + y is 0 at its start as at the corner (0, 0), and 160 at
        // its end as at (100, 60).
        const REAL half = (r.Width + r.Height) / 4;
        if (eMode == LinearGradientModeForwardDiagonal) {
            *pStart = PointF(cx - half, cy - half);
            *pEnd = PointF(cx + half, cy + half);
        } else {
            *pStart = PointF(cx + half, cy - half);
            *pEnd = PointF(cx - half, cy + half);
        }
        return;
    }
    default:
        *pStart = PointF(r.X, r.Y);
        *pEnd = PointF(r.X + r.Width, r.Y);
        return;
    }
}

} // namespace

// Makes a new pattern at each call, which the caller has to destroy. Later changes to the brush do
// not reach patterns already made.
cairo_pattern_t* BrushData::MakePattern() const {
    if (eKind == Kind::Solid) {
        return cairo_pattern_create_rgba(color1.GetR() / 255.0, color1.GetG() / 255.0, color1.GetB() / 255.0,
                                         color1.GetA() / 255.0);
    }
    cairo_pattern_t* pPattern = cairo_pattern_create_linear(ptStart.X, ptStart.Y, ptEnd.X, ptEnd.Y);
    AddColorStop(pPattern, 0.0, color1);
    AddColorStop(pPattern, 1.0, color2);
    // The extend mode decides the colour beyond the ends of the line. On a line from 0 to 100, the
    // place 125 gets the colour of 100 when clamped, of 25 when tiled and of 75 when mirrored; the
    // flip modes all fall under the last.
    switch (eWrap) {
    case WrapModeClamp:
        cairo_pattern_set_extend(pPattern, CAIRO_EXTEND_PAD);
        break;
    case WrapModeTile:
        cairo_pattern_set_extend(pPattern, CAIRO_EXTEND_REPEAT);
        break;
    default:
        cairo_pattern_set_extend(pPattern, CAIRO_EXTEND_REFLECT);
        break;
    }
    return pPattern;
}

Brush::Brush() : m_pData(std::make_unique<BrushData>()) {}
Brush::~Brush() = default;

SolidBrush::SolidBrush(const Color& color) {
    m_pData->eKind = BrushData::Kind::Solid;
    m_pData->color1 = color;
}

Status SolidBrush::GetColor(Color* pColor) const {
    if (pColor == nullptr) {
        return InvalidParameter;
    }
    *pColor = m_pData->color1;
    return Ok;
}

Status SolidBrush::SetColor(const Color& color) {
    m_pData->color1 = color;
    return Ok;
}

// The rectangle only serves to work out the two end points and is not kept. The brush can paint
// outside it, where the wrap mode rules.
LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2,
                                         LinearGradientMode eMode) {
    m_pData->eKind = BrushData::Kind::LinearGradient;
    m_pData->color1 = color1;
    m_pData->color2 = color2;
    GradientLine(rect, eMode, &m_pData->ptStart, &m_pData->ptEnd);
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2,
                                         LinearGradientMode eMode)
    : LinearGradientBrush(RectF(static_cast<REAL>(rect.X), static_cast<REAL>(rect.Y), static_cast<REAL>(rect.Width),
                                static_cast<REAL>(rect.Height)),
                          color1, color2, eMode) {}

LinearGradientBrush::LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1,
                                         const Color& color2) {
    m_pData->eKind = BrushData::Kind::LinearGradient;
    m_pData->color1 = color1;
    m_pData->color2 = color2;
    m_pData->ptStart = point1;
    m_pData->ptEnd = point2;
}

// The test relies on tile being the first and clamp the last of the enumerators. A refused mode
// leaves the old one in place.
Status LinearGradientBrush::SetWrapMode(WrapMode eMode) {
    if (eMode < WrapModeTile || eMode > WrapModeClamp) {
        return InvalidParameter;
    }
    m_pData->eWrap = eMode;
    return Ok;
}

WrapMode LinearGradientBrush::GetWrapMode() const {
    return m_pData->eWrap;
}

Pen::Pen(const Color& color, REAL fWidth) : m_pBrush(std::make_unique<BrushData>()), m_fWidth(fWidth) {
    m_pBrush->color1 = color;
}

// The brush data is copied, so the caller may change or delete the brush afterwards without
// touching the pen. A null brush leaves the pen with default brush data.
Pen::Pen(const Brush* pBrush, REAL fWidth) : m_pBrush(std::make_unique<BrushData>()), m_fWidth(fWidth) {
    if (pBrush != nullptr) {
        *m_pBrush = *pBrush->m_pData;
    }
}

Pen::~Pen() = default;

// Any number is stored. DrawPath is where widths that are not above zero turn into 1.
Status Pen::SetWidth(REAL fWidth) {
    m_fWidth = fWidth;
    return Ok;
}

// The whole brush data is replaced, not just the colour, so a pen made from a gradient does not
// keep its end points, second colour or wrap mode.
Status Pen::SetColor(const Color& color) {
    *m_pBrush = BrushData();
    m_pBrush->color1 = color;
    return Ok;
}

GraphicsPath::GraphicsPath(FillMode eFillMode) : m_eFillMode(eFillMode) {}
GraphicsPath::~GraphicsPath() = default;

// Records the arc as given; angles are in degrees and become radians in ReplayPath. Writing the
// size tests as negations refuses NaN too, and a refused call adds nothing to the path.
Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL fStartAngle, REAL fSweepAngle) {
    if (!(width > 0) || !(height > 0) || !std::isfinite(fStartAngle) || !std::isfinite(fSweepAngle)) {
        return InvalidParameter;
    }
    m_vOps.push_back(PathOp{PathOp::Kind::Arc, {x, y, width, height, fStartAngle, fSweepAngle}});
    return Ok;
}

Status GraphicsPath::AddArc(const RectF& rect, REAL fStartAngle, REAL fSweepAngle) {
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, fStartAngle, fSweepAngle);
}

// Both ends are stored, and whether the first is joined to the previous figure or starts a new one
// is decided when the path is replayed.
Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
    m_vOps.push_back(PathOp{PathOp::Kind::Line, {x1, y1, x2, y2, 0, 0}});
    return Ok;
}

Status GraphicsPath::AddRectangle(const RectF& rect) {
    if (rect.Width < 0 || rect.Height < 0) {
        return InvalidParameter;
    }
    m_vOps.push_back(PathOp{PathOp::Kind::Rectangle, {rect.X, rect.Y, rect.Width, rect.Height, 0, 0}});
    return Ok;
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height) {
    if (!(width > 0) || !(height > 0)) {
        return InvalidParameter;
    }
    m_vOps.push_back(PathOp{PathOp::Kind::Ellipse, {x, y, width, height, 0, 0}});
    return Ok;
}

// Leaves a mark that ends the current figure without closing it, so the next line or arc is not
// joined to it.
Status GraphicsPath::StartFigure() {
    m_vOps.push_back(PathOp{PathOp::Kind::Start, {}});
    return Ok;
}

Status GraphicsPath::CloseFigure() {
    m_vOps.push_back(PathOp{PathOp::Kind::Close, {}});
    return Ok;
}

Status GraphicsPath::CloseAllFigures() {
    // Every figure still open ends closed: the open one at the end, and those ended by StartFigure.
    for (PathOp& rOp : m_vOps) {
        // Changing the mark in place keeps the split between figures, because on replay Close ends
        // a figure just as Start does and merely adds the closing line. With no figure open, a
        // Close does nothing, so surplus ones do no harm.
        if (rOp.eKind == PathOp::Kind::Start) {
            rOp.eKind = PathOp::Kind::Close;
        }
    }
    m_vOps.push_back(PathOp{PathOp::Kind::Close, {}});
    return Ok;
}

// The fill mode goes back to alternate as well, so a winding path has to be given its mode again
// after this.
Status GraphicsPath::Reset() {
    m_vOps.clear();
    m_eFillMode = FillModeAlternate;
    return Ok;
}

Status GraphicsPath::SetFillMode(FillMode eFillMode) {
    m_eFillMode = eFillMode;
    return Ok;
}

namespace {

// A scratch context for path questions (bounds, points).
cairo_t* ScratchContext() {
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(pSurface);
    cairo_surface_destroy(pSurface);
    return cr;
}

} // namespace

Status GraphicsPath::GetBounds(RectF* pBounds) const {
    if (pBounds == nullptr) {
        return InvalidParameter;
    }
    *pBounds = RectF();
    cairo_t* cr = ScratchContext();
    ReplayPath(cr, m_vOps);
    if (cairo_has_current_point(cr) || !m_vOps.empty()) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // Measures the geometry alone: pen width and fill rule play no part. The scratch context
        // has no transform, so the result is in the path's own coordinates.
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
        *pBounds =
            RectF(static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2 - x1), static_cast<REAL>(y2 - y1));
    }
    cairo_destroy(cr);
    return Ok;
}

// Counts what cairo holds after the replay, not the calls that built the path. An arc or ellipse
// counts by the curves cairo splits it into, with three points for each curve.
INT GraphicsPath::GetPointCount() const {
    cairo_t* cr = ScratchContext();
    ReplayPath(cr, m_vOps);
    cairo_path_t* pPath = cairo_copy_path(cr);
    INT nPoints = 0;
    // An element is a header followed by its points, and header.length covers both, so this step
    // lands on the next header.
    for (int i = 0; i < pPath->num_data; i += pPath->data[i].header.length) {
        switch (pPath->data[i].header.type) {
        case CAIRO_PATH_MOVE_TO:
        case CAIRO_PATH_LINE_TO:
            nPoints += 1;
            break;
        case CAIRO_PATH_CURVE_TO:
            nPoints += 3;
            break;
        default:
            break;
        }
    }
    cairo_path_destroy(pPath);
    cairo_destroy(cr);
    return nPoints;
}

// Rebuilds the recorded figures as the current path of cr, for filling, stroking, clipping and
// measuring alike. It discards the path that was there and leaves the transform as it found it.
void ReplayPath(cairo_t* cr, const std::vector<PathOp>& vOps) {
    cairo_new_path(cr);
    // cairo's current point cannot answer this: after a closed figure or a rectangle cairo still
    // has one, and the next line or arc would be joined to it.
    bool bFigureOpen = false;
    for (const PathOp& rOp : vOps) {
        const REAL* a = rOp.a;
        switch (rOp.eKind) {
        case PathOp::Kind::Arc: {
            // A sweep beyond a full turn is cut to one, so 400 degrees draws the same as 360. The
            // sign is kept, as it gives the direction.
            const double dSweep = std::clamp<double>(a[5], -360.0, 360.0);
            const double d0 = a[4] * kPi / 180.0;
            const double d1 = (a[4] + dSweep) * kPi / 180.0;
            if (!bFigureOpen) {
                // Without this cairo_arc would draw a line from the old current point to the start
                // of the arc. In an open figure that very line is wanted, as it joins the arc to
                // what came before.
                cairo_new_sub_path(cr);
            }
            cairo_matrix_t saved;
            cairo_get_matrix(cr, &saved);
            // A circle of radius 1 is stretched to fit the box: for (10, 20, 100, 50) the centre
            // is (60, 45) and the scale 50 by 25.
            cairo_translate(cr, a[0] + a[2] / 2.0, a[1] + a[3] / 2.0);
            cairo_scale(cr, a[2] / 2.0, a[3] / 2.0);
            if (dSweep >= 0) {
                cairo_arc(cr, 0, 0, 1, d0, d1);
            } else {
                // cairo_arc would add full turns to an end angle below the start until it lies
                // above, and so draw the other part of the ellipse.
                cairo_arc_negative(cr, 0, 0, 1, d0, d1);
            }
            // The points already added keep their places. The matrix must be back before the
            // caller strokes, or the pen would be stretched along with the circle.
            cairo_set_matrix(cr, &saved);
            bFigureOpen = true;
            break;
        }
        case PathOp::Kind::Line:
            if (bFigureOpen) {
                // In an open figure this joins the last point to the start of the line; if both
                // are the same place, the piece has no length.
                cairo_line_to(cr, a[0], a[1]);
            } else {
                cairo_move_to(cr, a[0], a[1]);
            }
            cairo_line_to(cr, a[2], a[3]);
            bFigureOpen = true;
            break;
        case PathOp::Kind::Rectangle:
            cairo_rectangle(cr, a[0], a[1], a[2], a[3]);
            // cairo_rectangle closes its own figure, so what follows must begin a new one.
            bFigureOpen = false;
            break;
        case PathOp::Kind::Ellipse: {
            // Keeps an open line or arc before the ellipse from being joined to it.
            cairo_new_sub_path(cr);
            cairo_matrix_t saved;
            cairo_get_matrix(cr, &saved);
            cairo_translate(cr, a[0] + a[2] / 2.0, a[1] + a[3] / 2.0);
            cairo_scale(cr, a[2] / 2.0, a[3] / 2.0);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_set_matrix(cr, &saved);
            cairo_close_path(cr);
            bFigureOpen = false;
            break;
        }
        case PathOp::Kind::Close:
            // Without an open figure this would act on whatever figure came last, such as a
            // rectangle that is already closed.
            if (bFigureOpen) {
                cairo_close_path(cr);
            }
            bFigureOpen = false;
            break;
        case PathOp::Kind::Start:
            bFigureOpen = false;
            break;
        }
    }
}

} // namespace plat::Gdiplus
