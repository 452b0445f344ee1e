// The launcher's picture, texts and colours from the language pack, its layout, and its painting: every
// pixel is drawn here into an off-screen picture that is copied to the window at once.
#include "launcher/launcher_state.h"
#include "launcher/launcher_texts.h"

#include "packs/game_file.h"
#include "packs/settings.h"
#include "platform/base/cp936.h"
#include "platform/draw2d/gdi_bitmap.h"

#include <algorithm>
#include <strings.h>
#include <vector>

namespace {

using namespace plat::Gdiplus;

// Loads the launcher's picture, title, link and colours into LauncherState, lays out its buttons
// and paints the window. LoadLauncherBackground has to run before LayoutLauncher, since the link
// address decides whether there is a link button. PaintLauncher then draws everything through
// PaintLauncherInto into a memory bitmap and copies it across in one go, which avoids flicker.
// Painting also writes to the state: the notice's text height, scroll position and hit rectangle
// are those of the latest paint.
constexpr const char* kBackgroundNames[] = {"Launcher\\background.jpg", "Launcher\\background.png",
                                            "Launcher\\background.bmp"};
constexpr size_t kMaxTitleLength = 255;

bool IsWebAddress(const std::u16string& strAddress) {
    const std::string strUtf8 = WideToUtf8(strAddress);
    return strncasecmp(strUtf8.c_str(), "http://", 7) == 0 || strncasecmp(strUtf8.c_str(), "https://", 8) == 0;
}

Color Argb(uint32_t dwColour) {
    return Color(static_cast<ARGB>(dwColour));
}

// RectF takes a position and a size, not two corners: {20, 56, 420, 378} becomes 20, 56, 400, 322.
RectF RectOf(const plat::RECT& rc) {
    return RectF(static_cast<REAL>(rc.left), static_cast<REAL>(rc.top), static_cast<REAL>(rc.right - rc.left),
                 static_cast<REAL>(rc.bottom - rc.top));
}

// Decodes an image held in memory into a 32-bit premultiplied copy that no longer needs the
// stream. Returns null if the stream, the decoding or the new bitmap fails.
std::unique_ptr<Bitmap> DecodeBackground(const std::vector<uint8_t>& vBytes) {
    plat::IStream* pStream = plat::SHCreateMemStream(vBytes.data(), static_cast<plat::UINT>(vBytes.size()));
    if (pStream == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Bitmap> pCopy;
    {
        // A GDI+ bitmap made from a stream needs that stream for as long as it lives. The inner
        // block ends its life before the Release below.
        Bitmap decoded(pStream);
        if (decoded.GetLastStatus() == Ok && decoded.GetWidth() != 0) {
            const plat::INT nWidth = static_cast<plat::INT>(decoded.GetWidth());
            const plat::INT nHeight = static_cast<plat::INT>(decoded.GetHeight());
            pCopy = std::make_unique<Bitmap>(nWidth, nHeight, PixelFormat32bppPARGB);
            if (pCopy->GetLastStatus() == Ok) {
                Graphics graphics(pCopy.get());
                // The size is given explicitly so that the picture is copied pixel for pixel;
                // without it GDI+ would scale by the resolution stored in the image.
                graphics.DrawImage(&decoded, 0, 0, nWidth, nHeight);
            } else {
                pCopy.reset();
            }
        }
    }
    pStream->Release();
    return pCopy;
}

// Sets up the caller's object in place and returns that same object. Text that is too long for its
// box stays on one line and ends in an ellipsis.
const StringFormat& SingleLineFormat(StringFormat& rFormat) {
    rFormat.SetFormatFlags(StringFormatFlagsNoWrap);
    rFormat.SetTrimming(StringTrimmingEllipsisCharacter);
    rFormat.SetAlignment(StringAlignmentNear);
    return rFormat;
}

// Measures the notice, fits the panel to it and draws the part of the text selected by
// nNoticeScroll. The state is not const because the measured height, the corrected scroll position
// and the hit rectangle are stored back.
void DrawNoticePanel(Graphics& g, LauncherState& rState, const StringFormat& singleLine) {
    const RectF area = RectOf(rState.rcNoticeArea);
    const Font body(GetLauncherFontFace(), 14.0f, FontStyleRegular, UnitPixel);
    RectF measured;
    // The height of 100000 is in effect no limit, so the result is the full wrapped height. The
    // width must equal that of bodyRect below, or the lines would wrap differently when drawn.
    g.MeasureString(rState.strNotice.c_str(), -1, &body, RectF(0, 0, area.Width - 24, 100000), nullptr, &measured);
    rState.nNoticeTextHeight = static_cast<int>(measured.Height);
    // Header and margins take 44 pixels and 4 more are spare. A text 100 high gives a panel of 148
    // with a body of 104; a long one is held to the height of the area and scrolls.
    const REAL ph = std::min(static_cast<REAL>(rState.nNoticeTextHeight + 48), area.Height);
    const RectF panel(area.X, area.Y, area.Width, ph);
    // Covers the panel as drawn, which for a short notice is less than the whole notice area.
    rState.rcNoticeHit = {static_cast<plat::LONG>(panel.X), static_cast<plat::LONG>(panel.Y),
                          static_cast<plat::LONG>(panel.X + panel.Width),
                          static_cast<plat::LONG>(panel.Y + panel.Height)};
    GraphicsPath shape;
    AddRoundedRect(shape, panel.X, panel.Y, panel.Width, panel.Height, 8);
    SolidBrush shade(Color(160, 0, 0, 0));
    g.FillPath(&shade, &shape);

    const Font header(GetLauncherFontFace(), 15.0f, FontStyleBold, UnitPixel);
    DrawShadowText(g, GetLauncherText(kLT_Notice), header, RectF(panel.X + 12, panel.Y + 8, panel.Width - 24, 22),
                   &singleLine, rState.dwTextColour);

    const RectF bodyRect(panel.X + 12, panel.Y + 34, panel.Width - 24, ph - 44);
    const int nLargest = std::max(rState.nNoticeTextHeight - static_cast<int>(bodyRect.Height), 0);
    // Corrects the scroll position at every paint, since text or window size may have changed.
    // With text 500 high and a body of 278 the largest offset is 222, so 300 becomes 222; text
    // that fits always gives 0.
    rState.nNoticeScroll = std::max(std::min(rState.nNoticeScroll, nLargest), 0);
    // Without the clip, scrolled lines would be drawn over the header and beyond the panel.
    g.SetClip(bodyRect);
    SolidBrush text(Argb(rState.dwTextColour));
    g.DrawString(rState.strNotice.c_str(), -1, &body,
                 RectF(bodyRect.X, bodyRect.Y - static_cast<REAL>(rState.nNoticeScroll), bodyRect.Width,
                       static_cast<REAL>(rState.nNoticeTextHeight + 20)),
                 nullptr, &text);
    g.ResetClip();
}

void DrawProgressBar(Graphics& g, const LauncherState& rState, REAL fWidth) {
    const REAL h = static_cast<REAL>(rState.nHeight);
    const RectF track(20, h - 36, fWidth, 14);
    GraphicsPath trackShape;
    AddRoundedRect(trackShape, track.X, track.Y, track.Width, track.Height, 6);
    SolidBrush trackBrush(Color(170, 0, 0, 0));
    g.FillPath(&trackBrush, &trackShape);
    if (rState.nProgress > 0) {
        // nProgress counts in thousandths, so 1000 fills the track. On a track 540 wide, 500 gives
        // a fill of 270.
        const REAL fFill = static_cast<REAL>(rState.nProgress) * track.Width / 1000.0f;
        // A narrower fill could not show its rounded ends.
        if (fFill >= 12) {
            const RectF fill(track.X, track.Y, fFill, 14);
            GraphicsPath fillShape;
            AddRoundedRect(fillShape, fill.X, fill.Y, fill.Width, fill.Height, 6);
            LinearGradientBrush gradient(fill, Argb(AdjustColor(rState.dwAccentColour, 60, 255)),
                                         Argb(AdjustColor(rState.dwAccentColour, -10, 255)),
                                         LinearGradientModeVertical);
            g.FillPath(&gradient, &fillShape);
        }
    }
    // Drawn after the fill, so the outline stays visible along the filled part.
    Pen outline(Color(120, 255, 255, 255), 1.0f);
    g.DrawPath(&outline, &trackShape);
}

void DrawWindowButtons(Graphics& g, const LauncherState& rState) {
    for (int nIndex : {kLauncherMinimiseButton, kLauncherCloseButton}) {
        const plat::RECT& rc = rState.aButtons[nIndex];
        if (rState.nHover == nIndex) {
            SolidBrush hover(nIndex == kLauncherCloseButton ? Color(200, 200, 40, 40) : Color(120, 255, 255, 255));
            g.FillRectangle(&hover, RectOf(rc));
        }
        Pen pen(Argb(rState.dwTextColour), 2.0f);
        // Dividing by 2.0f keeps a half pixel when the sum is odd. The cross and the bar are both
        // placed around this centre.
        const REAL cx = (rc.left + rc.right) / 2.0f;
        const REAL cy = (rc.top + rc.bottom) / 2.0f;
        if (nIndex == kLauncherCloseButton) {
            g.DrawLine(&pen, cx - 6, cy - 6, cx + 6, cy + 6);
            g.DrawLine(&pen, cx + 6, cy - 6, cx - 6, cy + 6);
        } else {
            g.DrawLine(&pen, cx - 6, cy + 4, cx + 6, cy + 4);
        }
    }
}

} // namespace

// Replaces the picture and rereads title, link and colours from the settings. It may be called
// again: the old picture is dropped first, so one that no longer loads does not linger.
void LoadLauncherBackground(LauncherState& rState) {
    rState.pBackground.reset();
    // The first name that can be read and decoded wins. A damaged jpg does not end the search; the
    // png is tried next, then the bmp.
    for (const char* szName : kBackgroundNames) {
        std::vector<uint8_t> vBytes;
        if (!ReadGameFileBytes(szName, vBytes) || vBytes.empty()) {
            continue;
        }
        rState.pBackground = DecodeBackground(vBytes);
        if (rState.pBackground) {
            break;
        }
    }
    const ClientSettings& rSettings = GetSettings();
    rState.strTitle = Utf8ToWide(rSettings.m_szLauncherTitle);
    // The launcher title is read as UTF-8, but the window title that stands in for it is converted
    // from code page 936. The fixed name is used when the window title is empty as well.
    if (rState.strTitle.empty()) {
        rState.strTitle =
            rSettings.m_szWindowTitle[0] != '\0' ? plat::Cp936ToUtf16(rSettings.m_szWindowTitle) : u"Q.E.L";
    }
    if (rState.strTitle.size() > kMaxTitleLength) {
        rState.strTitle.resize(kMaxTitleLength);
    }
    rState.strLinkText = Utf8ToWide(rSettings.m_szLauncherLinkText);
    rState.strLinkAddress = Utf8ToWide(rSettings.m_szLauncherLinkURL);
    // Only web pages: the address goes to the desktop's opener, which would start programs and files too.
    if (!IsWebAddress(rState.strLinkAddress)) {
        rState.strLinkAddress.clear();
    }
    // An address without a caption still needs something on its button. A caption without an
    // address is left alone, because the button depends on the address only.
    if (rState.strLinkText.empty() && !rState.strLinkAddress.empty()) {
        rState.strLinkText = u"Website";
    }
    // 0 means not set, so black cannot be chosen.
    const uint32_t dwButton = rSettings.m_dwLauncherButtonColor;
    const uint32_t dwText = rSettings.m_dwLauncherTextColor;
    // The top byte of the setting is replaced by full opacity: 0x00B07C2C becomes 0xFFB07C2C,
    // which equals the default accent of 176, 124, 44.
    rState.dwAccentColour = dwButton != 0 ? 0xFF000000u | (dwButton & 0xFFFFFF) : MakeArgb(255, 176, 124, 44);
    rState.dwTextColour = dwText != 0 ? 0xFF000000u | (dwText & 0xFFFFFF) : MakeArgb(255, 255, 255, 255);
}

// Must run again whenever nWidth, nHeight or strLinkAddress changes, as painting and hit testing
// both use the stored rectangles. The hit rectangle starts as the whole notice area until a paint
// narrows it.
void LayoutLauncher(LauncherState& rState) {
    const LauncherLayout layout = ComputeLauncherLayout(rState.nWidth, rState.nHeight, !rState.strLinkAddress.empty());
    std::copy(std::begin(layout.aButtons), std::end(layout.aButtons), std::begin(rState.aButtons));
    rState.rcNoticeArea = layout.rcNoticeArea;
    rState.rcNoticeHit = layout.rcNoticeArea;
}

int HitTestLauncherButton(const LauncherState& rState, int nX, int nY) {
    return HitTestButtons(rState.aButtons, nX, nY);
}

// Adds the four corners clockwise from the top left. GDI+ joins successive arcs with straight
// lines, which form three of the sides, and CloseFigure adds the left one. Width and height should
// be at least 2 * r, or the corners overlap.
void AddRoundedRect(GraphicsPath& rPath, float x, float y, float w, float h, float r) {
    const float d = 2 * r;
    rPath.AddArc(x, y, d, d, 180, 90);
    rPath.AddArc(x + w - d, y, d, d, 270, 90);
    rPath.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    rPath.AddArc(x, y + h - d, d, d, 90, 90);
    rPath.CloseFigure();
}

void DrawShadowText(Graphics& rGraphics, const std::u16string& strText, const Font& rFont, const RectF& rect,
                    const StringFormat* pFormat, uint32_t dwColour) {
    SolidBrush shadow(Color(200, 0, 0, 0));
    // The dark copy goes first, one pixel to the right and down, so that the text proper lies on
    // top of it.
    rGraphics.DrawString(strText.c_str(), -1, &rFont, RectF(rect.X + 1, rect.Y + 1, rect.Width, rect.Height), pFormat,
                         &shadow);
    SolidBrush brush(Argb(dwColour));
    rGraphics.DrawString(strText.c_str(), -1, &rFont, rect, pFormat, &brush);
}

void DrawLauncherButton(Graphics& rGraphics, const LauncherState& rState, int nIndex, const std::u16string& strCaption,
                        float fSize, bool bEnabled) {
    const plat::RECT& rc = rState.aButtons[nIndex];
    // Without a link the link button's rectangle is empty, and nothing is drawn for it.
    if (rc.right <= rc.left) {
        return;
    }
    uint32_t dwBase = bEnabled ? rState.dwAccentColour : MakeArgb(200, 90, 90, 90);
    // Pressed is tested before hover, because a button held under the pointer is usually both. A
    // disabled button shows neither.
    if (bEnabled && rState.nPressed == nIndex) {
        dwBase = AdjustColor(dwBase, -30, 255);
    } else if (bEnabled && rState.nHover == nIndex) {
        dwBase = AdjustColor(dwBase, 30, 255);
    }
    // Taken from the base colour so that the disabled grey keeps its alpha of 200 in both ends of
    // the gradient. A hovered red of 206 runs from 231 at the top to 181 at the bottom.
    const uint8_t byAlpha = static_cast<uint8_t>(dwBase >> 24);
    const RectF rect = RectOf(rc);
    GraphicsPath shape;
    AddRoundedRect(shape, rect.X, rect.Y, rect.Width, rect.Height, 6);
    LinearGradientBrush fill(rect, Argb(AdjustColor(dwBase, 25, byAlpha)), Argb(AdjustColor(dwBase, -25, byAlpha)),
                             LinearGradientModeVertical);
    rGraphics.FillPath(&fill, &shape);
    Pen border(Argb(AdjustColor(dwBase, 60, 220)), 1.0f);
    rGraphics.DrawPath(&border, &shape);
    const Font font(GetLauncherFontFace(), fSize, FontStyleBold, UnitPixel);
    StringFormat centred;
    centred.SetAlignment(StringAlignmentCenter);
    centred.SetLineAlignment(StringAlignmentCenter);
    SolidBrush text(bEnabled ? Argb(rState.dwTextColour) : Color(255, 170, 170, 170));
    rGraphics.DrawString(strCaption.c_str(), -1, &font, rect, &centred, &text);
}

// Draws from back to front: background, title, notice, status and progress, then the buttons.
// LayoutLauncher must have filled the rectangles beforehand.
void PaintLauncherInto(LauncherState& rState, Graphics& g) {
    const REAL w = static_cast<REAL>(rState.nWidth);
    const REAL h = static_cast<REAL>(rState.nHeight);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
    g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    if (rState.pScaledBackground) {
        g.DrawImage(rState.pScaledBackground.get(), 0, 0);
    } else {
        LinearGradientBrush gradient(RectF(0, 0, w, h), Color(255, 38, 34, 30), Color(255, 12, 12, 16),
                                     LinearGradientModeVertical);
        g.FillRectangle(&gradient, RectF(0, 0, w, h));
    }
    StringFormat singleLine;
    SingleLineFormat(singleLine);

    const Font title(GetLauncherFontFace(), 22.0f, FontStyleBold, UnitPixel);
    DrawShadowText(g, rState.strTitle, title, RectF(20, 14, w - 120, 32), &singleLine, rState.dwTextColour);

    // Cleared first, so when no notice is drawn the rectangle is empty and contains no point.
    rState.rcNoticeHit = {};
    const plat::RECT& rcArea = rState.rcNoticeArea;
    if (!rState.strNotice.empty() && rcArea.bottom - rcArea.top > 60 && rcArea.right - rcArea.left > 120) {
        DrawNoticePanel(g, rState, singleLine);
    }

    const REAL fStartLeft = static_cast<REAL>(rState.aButtons[kLauncherStartButton].left);
    // A copy, because adding the countdown to the state's own text would make it longer with every
    // paint.
    std::u16string strStatus = rState.strStatus;
    if (rState.nCountdown > 0) {
        strStatus += FormatLauncherText(GetLauncherText(kLT_Countdown), {rState.nCountdown});
    }
    const Font status(GetLauncherFontFace(), 14.0f, FontStyleRegular, UnitPixel);
    // Starting at 20 with a width of fStartLeft - 40, the text ends 20 pixels before the Start
    // button. The progress bar uses the same width.
    DrawShadowText(g, strStatus, status, RectF(20, h - 62, fStartLeft - 40, 22), &singleLine, rState.dwTextColour);
    DrawProgressBar(g, rState, fStartLeft - 40);

    DrawLauncherButton(g, rState, kLauncherStartButton, GetLauncherText(kLT_Start), 20.0f, rState.bReady);
    DrawLauncherButton(g, rState, kLauncherSettingsButton, GetLauncherText(kLT_Settings), 15.0f, true);
    if (!rState.strLinkAddress.empty()) {
        DrawLauncherButton(g, rState, kLauncherLinkButton, rState.strLinkText, 15.0f, true);
    }
    DrawWindowButtons(g, rState);
}

void PaintLauncher(LauncherState& rState, plat::HDC hDC) {
    plat::HDC hMemory = plat::CreateCompatibleDC(hDC);
    if (hMemory == nullptr) {
        return;
    }
    // Made compatible with the window's context and not with hMemory: a new memory context holds a
    // monochrome bitmap, and the result would be monochrome too.
    plat::HBITMAP hBitmap = plat::CreateCompatibleBitmap(hDC, rState.nWidth, rState.nHeight);
    if (hBitmap != nullptr) {
        plat::HGDIOBJ hOld = plat::SelectObject(hMemory, hBitmap);
        {
            // The block destroys the Graphics object before BitBlt, so that GDI+ has finished its
            // drawing into the bitmap.
            Graphics graphics(hMemory);
            if (graphics.GetLastStatus() == Ok) {
                PaintLauncherInto(rState, graphics);
            }
        }
        plat::BitBlt(hDC, 0, 0, rState.nWidth, rState.nHeight, hMemory, 0, 0, plat::SRCCOPY);
        // The old bitmap goes back first, since a bitmap still selected into a context cannot be
        // deleted.
        plat::SelectObject(hMemory, hOld);
        plat::DeleteObject(hBitmap);
    }
    plat::DeleteDC(hMemory);
}
