// RenderDevice's drawing of one interface record: routing by kind, the picture by picture code (preview
// slots, title plates and pictures, casino pictures, texture sets, colour rectangles, guild marks) and
// the record's text over its picture.
#include "rules/float_rules.h"
#include <cstring>

#include "casino/casino_pictures.h"
#include "render/render_clock.h"
#include "render/render_device.h"
#include "render/sprite_drawing.h"
#include "render/texture_manager.h"
#include "render/ui_font.h"
#include "social/title_pictures.h"
#include "trade/preview_slots.h"
#include "world/kx_font2.h"

using namespace plat;

// Defined with the 3D model drawing (sprite_glow.cpp).
void DrawSpriteModel(RenderDevice& rDevice, SpriteDesc& rRecord);

namespace {

// Draws one interface record on the device. DrawSpriteDesc checks the record and device, sets the
// alpha reference and routes by kind: text goes to the label, models to DrawSpriteModel, and the
// other handled kinds to DrawPicture followed by DrawRecordText. DrawPicture first looks for a
// guild-list mark, then lets ClassifyPictureCode turn the picture number into a route and an
// index. Textures come from the device's texture manager or the global one, and a missing texture
// or row usually means that nothing is drawn.
constexpr uint32_t kUITextureKeepMs = 2000;
constexpr int32_t kOverlayTexture = 338;
constexpr float kOverlayCell = 35.0f;
constexpr int32_t kGuildMarkCount = 64;
constexpr int32_t kFirstGuildListId = 177301;
constexpr int32_t kLastGuildListId = 177310;

// The device's own manager wins over the global one. Both can be null, so callers must cope with a
// null result.
TextureManager* ManagerOf(RenderDevice& rDevice) {
    return rDevice.m_pTextureManager != nullptr ? rDevice.m_pTextureManager.get() : g_pTextureManager;
}

int32_t AlphaRefFor(const RenderDevice& rDevice) {
    return rDevice.m_uColorDepth == 32 ? 221 : 13;
}

// The selected row of a texture set, or null when the set is missing, empty or the frame is outside it.
const UITextureSetRow* SelectedRow(TextureManager* pManager, int32_t nSet, int32_t nFrame) {
    // A null manager yields a null row, so callers need to test only the row before they use the
    // manager again.
    if (pManager == nullptr) {
        return nullptr;
    }
    const UITextureSet* pSet = pManager->GetUITextureSet(nSet);
    // With 3 rows, frames 0 to 2 are valid; the index below relies on this test.
    if (pSet == nullptr || pSet->m_nRowCount <= 0 || pSet->m_pRows == nullptr || nFrame < 0 ||
        nFrame >= pSet->m_nRowCount) {
        return nullptr;
    }
    return &pSet->m_pRows[nFrame];
}

using PictureGetter = IDirect3DTexture9* (*)(int32_t, int32_t*, int32_t*);

// Title, extra, slot-machine and Tui Tong Zi pictures: the whole picture scaled to the record's size.
void DrawFeaturePicture(RenderDevice& rDevice, const SpriteDesc& rRecord, PictureGetter pfnGet, int32_t nIndex,
                        bool bBlend) {
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    IDirect3DTexture9* pTexture = pfnGet(nIndex, &nWidth, &nHeight);
    // Both sizes are divisors below, so anything under 1 must stop here.
    if (pTexture == nullptr || nWidth < 1 || nHeight < 1) {
        return;
    }
    rDevice.SetRenderMode(0);
    if (bBlend) {
        rDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    }
    // The scale stretches the full picture to the record: a 64x32 picture in a 128x32 record gets
    // factors 2 and 1.
    DrawSprite(rDevice, 0.0f, 0.0f, float(nWidth), float(nHeight), rRecord.m_fX, rRecord.m_fY, pTexture,
               rRecord.m_fWidth / float(nWidth), rRecord.m_fHeight / float(nHeight));
    if (bBlend) {
        rDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    }
}

// The mark number indexes the slot array directly, so the caller must have checked that it lies in
// 0 to 63, as DrawPicture does.
void DrawGuildMark(RenderDevice& rDevice, const SpriteDesc& rRecord) {
    TextureManager* pManager = ManagerOf(rDevice);
    if (pManager == nullptr) {
        return;
    }
    GuildMarkSlot& rSlot = pManager->m_aGuildMarks[rRecord.m_nGuildMark];
    if (rSlot.m_pTexture == nullptr) {
        return;
    }
    const float fScaleX = g_fRenderScaleX;
    const float fScaleY = g_fRenderScaleY;
    float fFrameWidth = 20.0f;
    float fFrameHeight = 16.0f;
    // At scale 1 the 20x16 frame leaves 2 pixels on each side of the 16x12 mark. At a horizontal
    // scale of 1.6 the width is 18.5 * 1.6 = 29.6.
    if (fScaleX != 1.0f) {
        fFrameWidth = 18.5f * fScaleX;
        fFrameHeight = 14.5f * fScaleY;
    }
    float fCornerX = rRecord.m_fX - 2.0f;
    float fCornerY = rRecord.m_fY - 2.0f;
    // One-pixel corrections of the frame for particular scales. The comparisons are exact, so a
    // scale close to 0.8, 1.6 or 2.0 gets no correction.
    if (fScaleY == 0.8f) {
        fCornerY += 1.0f;
    } else if (fScaleY != 1.0f && (fScaleX == 1.6f || fScaleX == 2.0f)) {
        fCornerX -= 1.0f;
    }
    // Moves the enlarged mark left and up by the amount it grew, which keeps its right and bottom
    // edges in place. At scale 1.6 it is 25.6 wide and shifted by 9.6, so it still ends at m_fX +
    // 16.
    const float fShiftX = 16.0f * fScaleX - 16.0f;
    const float fShiftY = 12.0f * fScaleY - 12.0f;
    // The frame is a filled quad and must be drawn before the mark, which then covers all but its
    // border. Other styles, including kNoMarkFrame, draw no frame.
    if (rRecord.m_nMarkFrameStyle == 1 || rRecord.m_nMarkFrameStyle == 2) {
        const uint32_t dwFrame = rRecord.m_nMarkFrameStyle == 1 ? 0xFFFFD700 : 0xFFC0C0C0;
        DrawColorQuad(rDevice, fCornerX - fShiftX, fCornerY - fShiftY, fFrameWidth, fFrameHeight, dwFrame, 1);
    }
    DrawSprite(rDevice, 0.0f, 0.0f, 16.0f, 12.0f, rRecord.m_fX - fShiftX, rRecord.m_fY - fShiftY, rSlot.m_pTexture,
               fScaleX, fScaleY);
    // Only a mark that reached the draw call gets a new time; the early returns leave the slot's
    // time as it was.
    rSlot.m_dwLastDrawn = GetRenderTime();
}

// Draws the row's source rectangle at the record's size, tinted with its colour and turned by its
// angle. The kind plays no part here, unlike in DrawTextureSet. The row's offset is added to the
// position without scaling.
void DrawStretchedSet(RenderDevice& rDevice, const SpriteDesc& rRecord, int32_t nSet) {
    TextureManager* pManager = ManagerOf(rDevice);
    const UITextureSetRow* pRow = SelectedRow(pManager, nSet, rRecord.m_nFrame);
    if (pRow == nullptr) {
        return;
    }
    IDirect3DTexture9* pTexture = pManager->GetUITexture(pRow->m_nTexture, kUITextureKeepMs);
    if (pTexture == nullptr) {
        return;
    }
    DrawTextureRect(rDevice, float(pRow->m_nSrcX), float(pRow->m_nSrcY), float(pRow->m_nWidth), float(pRow->m_nHeight),
                    rRecord.m_fX + float(pRow->m_nOffsetX), rRecord.m_fY + float(pRow->m_nOffsetY), rRecord.m_fWidth,
                    rRecord.m_fHeight, pTexture, rRecord.m_dwColor, 1, rRecord.m_fAngle, 1.0f);
}

// The kind decides how the row fills the record: source size, stretched or repeated. For
// kSpriteKindHidden the switch falls to its default and draws nothing.
void DrawTextureSet(RenderDevice& rDevice, const SpriteDesc& rRecord, int32_t nSet) {
    TextureManager* pManager = ManagerOf(rDevice);
    const UITextureSetRow* pRow = SelectedRow(pManager, nSet, rRecord.m_nFrame);
    if (pRow == nullptr) {
        return;
    }
    IDirect3DTexture9* pTexture = pManager->GetUITexture(pRow->m_nTexture, kUITextureKeepMs);
    if (pTexture == nullptr) {
        return;
    }
    const float fSrcX = float(pRow->m_nSrcX);
    const float fSrcY = float(pRow->m_nSrcY);
    const float fSrcWidth = float(pRow->m_nWidth);
    const float fSrcHeight = float(pRow->m_nHeight);
    const float fX = rRecord.m_fX + float(pRow->m_nOffsetX);
    const float fY = rRecord.m_fY + float(pRow->m_nOffsetY);
    switch (rRecord.m_nKind) {
    case kSpriteKindPicture:
        DrawSprite(rDevice, fSrcX, fSrcY, fSrcWidth, fSrcHeight, fX, fY, pTexture, 1.0f, 1.0f);
        break;
    case kSpriteKindStretched: {
        // Guards the two divisions below against an empty source rectangle.
        if (fSrcWidth <= 0.0f || fSrcHeight <= 0.0f) {
            return;
        }
        const float fScaleX = rRecord.m_fWidth / fSrcWidth;
        const float fScaleY = rRecord.m_fHeight / fSrcHeight;
        const float fCenterX = rRecord.m_fWidth / 2.0f;
        const float fCenterY = rRecord.m_fHeight / 2.0f;
        // Draws only a horizontal slice of the source: a band from 10 to 30 takes 20 rows starting
        // at fSrcY + 10 and places them 10 below the top. It returns before the overlays, so a
        // banded record shows none.
        if (rRecord.m_nBandFlag == 1) {
            DrawSpriteRotated(rDevice, fSrcX, fSrcY + rRecord.m_fBandTop, fSrcWidth,
                              rRecord.m_fBandBottom - rRecord.m_fBandTop, fX, fY + rRecord.m_fBandTop, fCenterX,
                              fCenterY, rRecord.m_fAngle, pTexture, fScaleX, fScaleY);
            return;
        }
        rDevice.SetRenderMode(0);
        // The overlay cells lie under the picture.
        IDirect3DTexture9* pOverlay = nullptr;
        // One fetch serves both overlays and is skipped when neither is set.
        if (rRecord.m_nOverlayNumber > 0 || rRecord.m_nOverlayCode > 0) {
            pOverlay = pManager->GetUITexture(kOverlayTexture, kUITextureKeepMs);
        }
        if (rRecord.m_nOverlayNumber > 0) {
            // Numbers count from 1 along the top row of cells, so number 3 starts at x = 70. The
            // cell takes the picture's scale factors, so it fills the record exactly only when the
            // source is 35x35 too.
            DrawSpriteRotated(rDevice, float(rRecord.m_nOverlayNumber - 1) * kOverlayCell, 0.0f, kOverlayCell,
                              kOverlayCell, fX, fY, fCenterX, fCenterY, rRecord.m_fAngle, pOverlay, fScaleX, fScaleY);
        }
        float fCellX = 0.0f;
        float fCellY = 0.0f;
        // Drawn after the number, so the code's cell lies above it when a record has both. The
        // picture then goes over the two.
        if (rRecord.m_nOverlayCode > 0 && OverlayCellOf(rRecord.m_nOverlayCode, &fCellX, &fCellY)) {
            DrawSpriteRotated(rDevice, fCellX, fCellY, kOverlayCell, kOverlayCell, fX, fY, fCenterX, fCenterY,
                              rRecord.m_fAngle, pOverlay, fScaleX, fScaleY);
        }
        DrawSpriteRotated(rDevice, fSrcX, fSrcY, fSrcWidth, fSrcHeight, fX, fY, fCenterX, fCenterY, rRecord.m_fAngle,
                          pTexture, fScaleX, fScaleY);
        break;
    }
    case kSpriteKindTiled:
        if (fSrcWidth <= 0.0f || fSrcHeight <= 0.0f) {
            return;
        }
        // The last two arguments say how often the source repeats: a 100-wide record with a
        // 32-wide source gives 3.125 across.
        DrawStretchedQuad(rDevice, fX, fY, rRecord.m_fWidth, rRecord.m_fHeight, pTexture, rRecord.m_dwColor,
                          rRecord.m_fWidth / fSrcWidth, rRecord.m_fHeight / fSrcHeight);
        break;
    default:
        break;
    }
}

// The record's text over its picture.
void DrawRecordText(RenderDevice& rDevice, const SpriteDesc& rRecord) {
    // The length is in bytes, so a double-byte character counts as two. strnlen stops at the end
    // of the array even without a terminator, and text over 63 bytes is not drawn.
    const size_t uLength = strnlen(rRecord.m_szText, sizeof(rRecord.m_szText));
    if (uLength < 1 || uLength > 63 || rRecord.m_pLabel == nullptr) {
        return;
    }
    KXFont2& rLabel = *rRecord.m_pLabel;
    // At a render width of 640 the text sits one pixel higher, as it does for the text kinds in
    // DrawSpriteDesc.
    const int32_t nTop0 = rDevice.m_uRenderWidth == 640 ? -1 : 0;
    const float fLength = float(uLength);
    int32_t nLeft = 0;
    int32_t nTop = 0;
    // Picture 526 has its text at the bottom right, reckoned at 7 pixels a byte. With x 100, width
    // 40 and 3 bytes, the text starts at 140 - 21 = 119.
    if (rRecord.m_nPicture == 526) {
        nLeft = TruncToInt(rRecord.m_fX + rRecord.m_fWidth - 7.0f * fLength);
        nTop = TruncToInt(rRecord.m_fHeight - 12.0f + rRecord.m_fY) + nTop0;
    } else if (rRecord.m_nPicture >= 0 && rLabel.m_nLineCount == 1 && rLabel.m_anLineWidths[0] >= 1) {
        nLeft = TruncToInt((rRecord.m_fWidth - float(rLabel.m_anLineWidths[0])) / 2.0f + rRecord.m_fX);
        nTop = TruncToInt((rRecord.m_fHeight - float(g_nUIFontHeight)) / 2.0f + rRecord.m_fY) + nTop0;
    } else {
        // Negative picture codes, labels with several lines and unmeasured labels are centred by
        // an estimate of 6 pixels a byte and a height of 12.
        nLeft = TruncToInt(rRecord.m_fX + (rRecord.m_fWidth - 6.0f * fLength) / 2.0f);
        nTop = TruncToInt((rRecord.m_fHeight - 12.0f) / 2.0f + rRecord.m_fY) + nTop0;
    }
    rLabel.Draw(nLeft, nTop, rRecord.m_nKind);
}

} // namespace

// The special ranges must be tested before the general case below -2, which would otherwise take
// them as texture sets. Within a range the index counts down from its upper end: -30205 is title
// picture 5. Codes in the gaps fall through, so -30305 selects stretched set 30305. The 64-bit
// copy lets the lowest code be negated without overflow.
PictureChoice ClassifyPictureCode(int32_t nPicture) {
    const int64_t p = nPicture;
    if (p == -31100) {
        return {PictureRoute::ShopPreview, 0};
    }
    if (p == -31101) {
        return {PictureRoute::DropListPreview, 0};
    }
    if (p == -31102) {
        return {PictureRoute::InspectPreview, 0};
    }
    if (p >= -31099 && p <= -31000) {
        return {PictureRoute::TitlePlate, int32_t(-31000 - p)};
    }
    if (p >= -30299 && p <= -30200) {
        return {PictureRoute::TitlePicture, int32_t(-30200 - p)};
    }
    if (p >= -30909 && p <= -30310) {
        return {PictureRoute::ExtraPicture, int32_t(-30310 - p)};
    }
    if (p >= -30199 && p <= -30100) {
        return {PictureRoute::SlotMachine, int32_t(-30100 - p)};
    }
    if (p >= -30099 && p <= -30000) {
        return {PictureRoute::TuiTongZi, int32_t(-30000 - p)};
    }
    if (p < -2) {
        // The lowest code has no positive counterpart; it names no set either way.
        return {PictureRoute::StretchedSet, p == INT32_MIN ? INT32_MAX : int32_t(-p)};
    }
    // Only -1 and -2 get here. The index simply repeats the code, and DrawPicture reads the
    // record's own number to tell them apart.
    if (p < 0) {
        return {PictureRoute::ColorOrGuildMark, nPicture};
    }
    return {PictureRoute::TextureSet, nPicture};
}

// Writes the outputs only when it returns true. Codes 5 to 8 and 9 to 12 share four cells of the
// top row, so 7 and 11 both give (385, 0). Codes 116 to 125 run along the second row: 118 gives
// (70, 35).
bool OverlayCellOf(int32_t nOverlayCode, float* pfCellX, float* pfCellY) {
    const int32_t c = nOverlayCode;
    float fX = 0.0f;
    float fY = 0.0f;
    if (c <= 0 || c == 1 || c == 3 || (c >= 13 && c <= 115)) {
        return false;
    }
    if (c == 5 || c == 9) {
        fX = 315.0f;
    } else if (c == 6 || c == 10) {
        fX = 350.0f;
    } else if (c == 7 || c == 11) {
        fX = 385.0f;
    } else if (c == 8 || c == 12) {
        fX = 420.0f;
    } else if (c >= 116 && c <= 125) {
        fX = float(c - 116) * kOverlayCell;
        fY = kOverlayCell;
    }
    // 2, 4 and 126 or more: the first cell.
    *pfCellX = fX;
    *pfCellY = fY;
    return true;
}

void DrawGuildListMark(RenderDevice& rDevice, SpriteDesc& rRecord) {
    // A record without a mark name only receives the placeholder in this call and draws nothing.
    // The next call finds the name set and goes on to the mark itself.
    if (rRecord.m_szMarkName[0] == 0) {
        std::strcpy(rRecord.m_szMarkName, "noguild.bmp");
        return;
    }
    TextureManager* pManager = ManagerOf(rDevice);
    const int32_t nMark = rRecord.m_nGuildListMark;
    // Mark 0 shows the no-guild picture, which no list provides.
    if (pManager == nullptr || nMark <= 0 || nMark >= kGuildMarkCount) {
        return;
    }
    // The source starts two rows down, unlike in DrawGuildMark, and the position is not shifted
    // for the scale, so the mark grows right and down from the record's corner.
    DrawSprite(rDevice, 0.0f, 2.0f, 16.0f, 12.0f, rRecord.m_fX, rRecord.m_fY, pManager->m_aGuildMarks[nMark].m_pTexture,
               g_fRenderScaleX, g_fRenderScaleY);
}

void DrawPicture(RenderDevice& rDevice, SpriteDesc& rRecord) {
    // Comes before the picture code, so a record with a list id in this range ignores its picture
    // number, size and colour. Reset's id of 0 lies outside the range.
    if (rRecord.m_nGuildListId >= kFirstGuildListId && rRecord.m_nGuildListId <= kLastGuildListId &&
        rRecord.m_nGuildListMark >= 0 && rRecord.m_nGuildListMark < kGuildMarkCount) {
        DrawGuildListMark(rDevice, rRecord);
        return;
    }
    const PictureChoice choice = ClassifyPictureCode(rRecord.m_nPicture);
    switch (choice.eRoute) {
    case PictureRoute::ShopPreview:
        DrawShopPreview(rRecord.m_fX, rRecord.m_fY, rRecord.m_fWidth, rRecord.m_fHeight);
        break;
    case PictureRoute::DropListPreview:
        DrawDropListPreview(rRecord.m_fX, rRecord.m_fY, rRecord.m_fWidth, rRecord.m_fHeight);
        break;
    case PictureRoute::InspectPreview:
        DrawInspectPreview(rRecord.m_fX, rRecord.m_fY, rRecord.m_fWidth, rRecord.m_fHeight);
        break;
    case PictureRoute::TitlePlate:
        DrawTitlePlate(choice.nIndex, rRecord.m_fX, rRecord.m_fY, rRecord.m_fWidth, rRecord.m_fHeight);
        break;
    case PictureRoute::TitlePicture:
        // Title and extra pictures are drawn with alpha blending switched on around the draw; the
        // slot-machine and tile pictures below pass false and leave the blend state alone.
        DrawFeaturePicture(rDevice, rRecord, GetTitlePicture, choice.nIndex, true);
        break;
    case PictureRoute::ExtraPicture:
        DrawFeaturePicture(rDevice, rRecord, GetExtraPicture, choice.nIndex, true);
        break;
    case PictureRoute::SlotMachine:
        DrawFeaturePicture(rDevice, rRecord, GetSlotMachinePicture, choice.nIndex, false);
        break;
    case PictureRoute::TuiTongZi:
        DrawFeaturePicture(rDevice, rRecord, GetTuiTongZiPicture, choice.nIndex, false);
        break;
    case PictureRoute::StretchedSet:
        DrawStretchedSet(rDevice, rRecord, choice.nIndex);
        break;
    case PictureRoute::ColorOrGuildMark:
        // A valid mark number replaces the colour rectangle. With kNoGuildMark the record's size
        // is filled with m_dwColor, and code -2 asks for blending where -1 does not.
        if (rRecord.m_nGuildMark >= 0 && rRecord.m_nGuildMark < kGuildMarkCount) {
            DrawGuildMark(rDevice, rRecord);
        } else {
            DrawColorQuad(rDevice, rRecord.m_fX, rRecord.m_fY, rRecord.m_fWidth, rRecord.m_fHeight, rRecord.m_dwColor,
                          rRecord.m_nPicture == -2 ? 1 : 0);
        }
        break;
    case PictureRoute::TextureSet:
        DrawTextureSet(rDevice, rRecord, choice.nIndex);
        break;
    }
}

void DrawSpriteDesc(RenderDevice& rDevice, SpriteDesc* pRecord) {
    // A rejected record returns before any device state is touched.
    if (pRecord == nullptr || pRecord->m_nVisible != 1 || rDevice.m_pDevice == nullptr) {
        return;
    }
    SpriteDesc& rRecord = *pRecord;
    rDevice.SetRenderState(D3DRS_ALPHAREF, AlphaRefFor(rDevice));
    rDevice.SetRenderMode(0);
    switch (rRecord.m_nKind) {
    case kSpriteKindText:
    case kSpriteKindShadowText:
        if (rRecord.m_pLabel != nullptr) {
            // The pixel is taken off before truncation, and the label gets whole-pixel
            // coordinates.
            const int32_t nY = TruncToInt(rDevice.m_uRenderWidth == 640 ? rRecord.m_fY - 1.0f : rRecord.m_fY);
            rRecord.m_pLabel->Draw(TruncToInt(rRecord.m_fX), nY, rRecord.m_nKind);
        }
        break;
    case kSpriteKindModel:
        DrawSpriteModel(rDevice, rRecord);
        // DrawSpriteModel leaves fog off and the depth test at ALWAYS on both of its paths.
        // Without these two lines, later drawing would inherit that.
        rDevice.SetRenderState(D3DRS_FOGENABLE, rDevice.m_nFogEnable);
        rDevice.SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
        break;
    case kSpriteKindPicture:
    case kSpriteKindTiled:
    case kSpriteKindStretched:
    // A hidden record still comes through here. Its texture set is not drawn, but its text and the
    // pictures chosen by negative codes are.
    case kSpriteKindHidden:
        DrawPicture(rDevice, rRecord);
        DrawRecordText(rDevice, rRecord);
        break;
    default:
        break;
    }
    // Set again so that the next draw starts from this alpha reference, whatever the chosen case
    // did to it.
    rDevice.SetRenderState(D3DRS_ALPHAREF, AlphaRefFor(rDevice));
}
