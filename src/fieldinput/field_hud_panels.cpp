// CreateHudPanels and RefreshHudCaption: the compact status block of HUDStyle 2 and the window title.
#include "fieldinput/field_hud_panels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/new_app.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "packs/language.h"
#include "packs/settings.h"
#include "render/texture_manager.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace {

constexpr int32_t kHudStyleCompact = 2;
// These three sets follow the six gauge sets 990..995 and stay below 1000, the end of the range
// ReplaceUITextureSet works on.
constexpr int32_t kFrameSet = 996;
constexpr int32_t kSkillBarSet = 997;
constexpr int32_t kBarButtonSet = 998;
constexpr int32_t kPortraitPicture = 541;
constexpr int32_t kDefaultHpPicture = 538;
// Width of a full gauge in sheet pixels; the panels themselves are 200 design units wide, so the
// picture is slightly scaled.
constexpr int32_t kFillSourceWidth = 202;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kNoBackground = 0xFF000000;

constexpr int32_t kSkillBarId = 65641;
constexpr int32_t kClassicPortraitId = 69636;
constexpr int32_t kClassicHpGaugeId = 65621;
constexpr int32_t kClassicThirdGaugeId = 65625;
constexpr int32_t kAuctionNoticeId = 875;
constexpr int32_t kNoticeButtonId = 1054273;
constexpr int32_t kFirstAffectIconId = 90400;
constexpr int32_t kUnderGaugeId = 69633;
constexpr int32_t kUnderGaugeSecondId = 5749;
constexpr int32_t kLeftBarButtonId = 66570;
constexpr int32_t kRightBarButtonId = 65787;
// Includes the classic HP and third gauges, which RefreshHudCaption goes on reading after they
// have been moved away.
constexpr int32_t kClassicStatusIds[] = {65621, 65623, 65625, 469636, 569636, 65614, 65615, 65616, 65617};

// The tops and the source height are pixels on the UI sheet; fY and fHeight are the place on
// screen in design units.
struct GaugeRow {
    int32_t nFillTop;
    int32_t nBackTop;
    int32_t nSourceHeight;
    float fY;
    float fHeight;
};
// HP, MP and the third gauge, in the order of the value arrays in RefreshHudCaption. The third is
// thinner: 4 sheet rows stretched to a height of 5.
constexpr GaugeRow kGaugeRows[3] = {{250, 210, 14, 27, 15}, {267, 227, 14, 45, 15}, {284, 244, 4, 62, 5}};

constexpr UITextureSetRow Item(int32_t nLeft, int32_t nTop, int32_t nWidth, int32_t nHeight) {
    return UITextureSetRow{kHudSheetTexture, nLeft, nTop, nWidth, nHeight, 0, 0};
}

// Falls back to 1 when the design size is not set, which avoids a division by zero. A render width
// of 1600 over a design width of 800 gives 2.
float LayoutScaleX() {
    return g_fDesignWidth > 0.0f ? GetRenderWidth() / g_fDesignWidth : 1.0f;
}
float LayoutScaleY() {
    return g_fDesignHeight > 0.0f ? GetRenderHeight() / g_fDesignHeight : 1.0f;
}

// All these texts share the id -1, so they are reached through the scene's members and not by an
// id lookup.
SText* NewHudText(float fX, float fY, float fWidth, float fHeight, int32_t nAlignment) {
    return new SText(-1, "", kWhite, fX, fY, fWidth, fHeight, 0, kNoBackground, 1, nAlignment);
}

// The UI sheet counts as large only when it answers its level query with at least 545 rows.
bool IsLargeHudSheet() {
    // Without a texture manager or without the sheet the answer is false, and the skill bar keeps
    // its own picture.
    plat::IDirect3DTexture9* pSheet =
        g_pTextureManager != nullptr ? g_pTextureManager->GetUITexture(kHudSheetTexture, 2000) : nullptr;
    if (pSheet == nullptr) {
        return false;
    }
    plat::D3DSURFACE_DESC desc{};
    return pSheet->GetLevelDesc(0, &desc) == plat::D3D_OK && desc.Height >= kHudLargeSheetHeight;
}

// The name cut to at most nBytes bytes, never inside a double-byte character.
void CutName(char* szOut, size_t uCapacity, const char* szName, int nBytes) {
    // Clearing the whole buffer supplies the terminator, as at most uCapacity - 1 bytes are
    // copied. The capacity must be at least 1, or the subtraction wraps around.
    std::memset(szOut, 0, uCapacity);
    int nLength = int(strnlen(szName, std::min(size_t(nBytes), uCapacity - 1)));
    // Steps back until the cut falls between characters. If a limit of 16 would split a
    // double-byte character, 15 bytes are kept.
    while (nLength > 0 && IsCharBoundary(szName, nLength) == 0) {
        --nLength;
    }
    std::memcpy(szOut, szName, size_t(nLength));
}

} // namespace

// The rows are copied, so callers may pass locals. A count of 0 or less leaves the set empty.
void ReplaceUITextureSet(int32_t nSet, const UITextureSetRow* pRows, int32_t nCount) {
    UITextureSet* pSet = g_pTextureManager != nullptr ? g_pTextureManager->GetUITextureSet(nSet) : nullptr;
    if (pSet == nullptr) {
        return;
    }
    nCount = std::max(nCount, 0);
    // The old rows are freed before the new ones are copied, so pRows must not point into the same
    // set. Pointers from GetFirstUITextureSetItem for this set are invalid from here on.
    pSet->m_pRows.reset();
    pSet->m_nRowCount = nCount;
    if (nCount > 0) {
        pSet->m_pRows = std::make_unique<UITextureSetRow[]>(size_t(nCount));
        std::copy(pRows, pRows + nCount, pSet->m_pRows.get());
    }
}

// The pointer goes straight into the set, so a change affects whatever draws from it, and it lasts
// only until the set's rows are replaced.
UITextureSetRow* GetFirstUITextureSetItem(int32_t nSet) {
    UITextureSet* pSet = g_pTextureManager != nullptr ? g_pTextureManager->GetUITextureSet(nSet) : nullptr;
    if (pSet == nullptr || pSet->m_nRowCount <= 0 || pSet->m_pRows == nullptr) {
        return nullptr;
    }
    return &pSet->m_pRows[0];
}

SPanel* NewHudPanel(int32_t nPicture, float fX, float fY, float fWidth, float fHeight) {
    auto* pPanel = new SPanel(nPicture, fX, fY, fWidth, fHeight, kWhite, kSpriteKindStretched);
    pPanel->m_Sprite.m_nFrame = 0;
    pPanel->m_bTakesMouse = 0;
    return pPanel;
}

// Out-of-range values stay drawable: 150 of 100 gives 1 and -5 of 100 gives 0.
float HudGaugeFraction(int32_t nValue, int32_t nMaximum) {
    if (nMaximum <= 0) {
        return 0.0f;
    }
    return float(std::clamp(nValue, 0, nMaximum)) / float(nMaximum);
}

// Rounds to the nearest column: 50 of 200 is 0.25, 0.25 * 202 + 0.5 is 51, so 51 columns are used.
int32_t HudFillSourceWidth(float fFraction) {
    // A sliver of a shown fill would round to no source column at all.
    return fFraction > 0.0f ? std::max(int32_t(fFraction * float(kFillSourceWidth) + 0.5f), 1) : 1;
}

// The text is formatted into a larger buffer first, so that CutName makes the final cut and
// respects double-byte characters. The smaller of the caller's capacity and 64 bytes is cleared
// and filled.
void FormatHudTitle(char* szOut, size_t uCapacity, const char* szName, int32_t nShownLevel) {
    char szWide[128] = {};
    FormatStringById(szWide, sizeof(szWide), 1854, "Jogando com [%s : Nv %d]", szName, nShownLevel);
    CutName(szOut, std::min(uCapacity, kHudTitleBytes), szWide, int(kHudTitleBytes) - 1);
}

// Builds the block once: a set m_pHudFrame ends later calls. The texture sets are filled first,
// then the panels are created and added, the classic controls are moved off and the skill bar is
// adjusted, and finally RefreshHudCaption fills in the values.
void KXFieldScene::CreateHudPanels() {
    if (GetSettings().m_nHUDStyle != kHudStyleCompact || m_pHudFrame != nullptr || m_pControlContainer == nullptr ||
        g_pTextureManager == nullptr) {
        return;
    }
    // Sets 990..992 hold the fills and 993..995 the backs. Each gauge needs a fill set of its own
    // because RefreshHudCaption changes the source width in it.
    for (int i = 0; i < 3; ++i) {
        const UITextureSetRow fill = Item(2, kGaugeRows[i].nFillTop, kFillSourceWidth, kGaugeRows[i].nSourceHeight);
        const UITextureSetRow back = Item(2, kGaugeRows[i].nBackTop, kFillSourceWidth, kGaugeRows[i].nSourceHeight);
        ReplaceUITextureSet(kHudFirstSet + i, &fill, 1);
        ReplaceUITextureSet(kHudFirstSet + 3 + i, &back, 1);
    }
    const UITextureSetRow frame = Item(1, 328, 88, 88);
    ReplaceUITextureSet(kFrameSet, &frame, 1);

    m_pHudFrame = NewHudPanel(kFrameSet, 4, 4, 72, 72);
    // The portrait is centred in the frame: 4 + (72 - 50) / 2 = 15 on both axes.
    m_pHudPortrait = NewHudPanel(kPortraitPicture, 15, 15, 50, 50);
    // Back and fill start with the same rectangle; the back keeps the full size, from which the
    // fill is later scaled.
    for (int i = 0; i < 3; ++i) {
        m_apHudGaugeBack[i] = NewHudPanel(kHudFirstSet + 3 + i, 80, kGaugeRows[i].fY, 200, kGaugeRows[i].fHeight);
        m_apHudGaugeFill[i] = NewHudPanel(kHudFirstSet + i, 80, kGaugeRows[i].fY, 200, kGaugeRows[i].fHeight);
    }
    m_pHudLevelText = NewHudText(84, 8, 230, 16, 0);
    m_pHudHpText = NewHudText(80, 27, 200, 15, 1);
    m_pHudMpText = NewHudText(80, 45, 200, 15, 1);

    // Each addition goes to the head of the list: the last added is drawn first.
    SControlContainer& rControls = *m_pControlContainer;
    // With this order the backs are drawn first, then the fills, the frame, the portrait and the
    // texts on top. Adding the backs earlier would let them cover the fills.
    for (SControl* p : {static_cast<SControl*>(m_pHudHpText), static_cast<SControl*>(m_pHudMpText),
                        static_cast<SControl*>(m_pHudLevelText), static_cast<SControl*>(m_pHudPortrait),
                        static_cast<SControl*>(m_pHudFrame)}) {
        rControls.AddControl(p);
    }
    for (SPanel* p : m_apHudGaugeFill) {
        rControls.AddControl(p);
    }
    for (SPanel* p : m_apHudGaugeBack) {
        rControls.AddControl(p);
    }
    // The third gauge starts hidden and appears once RefreshHudCaption finds the classic one
    // visible.
    m_apHudGaugeFill[2]->SetVisible(0);
    m_apHudGaugeBack[2]->SetVisible(0);

    // The classic controls are moved far to the left and not hidden, because RefreshHudCaption
    // reads the visible flag of the classic third gauge. Hiding them here would switch off the new
    // third gauge as well.
    for (int32_t nId : kClassicStatusIds) {
        if (SControl* p = rControls.FindControl(nId)) {
            p->SetPosition(p->m_fX - kHudClassicMove, p->m_fY);
        }
    }

    const bool bLarge = IsLargeHudSheet();
    SControl* pBar = rControls.FindControl(kSkillBarId);
    if (bLarge && pBar != nullptr) {
        const UITextureSetRow bar = Item(1, 476, 614, 69);
        ReplaceUITextureSet(kSkillBarSet, &bar, 1);
        UITextureSetRow aFaces[5];
        // All five faces are the same 8 by 1 strip, so the button looks the same whichever of
        // these frames it selects.
        std::fill(std::begin(aFaces), std::end(aFaces), Item(0, 475, 8, 1));
        ReplaceUITextureSet(kBarButtonSet, aFaces, 5);
        if (SpriteDesc* pSprite = pBar->GetSpriteDesc()) {
            // The new set has a single row, so the frame must go back to 0 along with the picture.
            pSprite->m_nPicture = kSkillBarSet;
            pSprite->m_nFrame = 0;
        }
    }
    // All measures below are fractions of a bar 614 wide and 69 high, so the buttons follow the
    // bar at any size. A bar without a size would shrink them to nothing and is skipped.
    if (pBar != nullptr && pBar->m_fWidth > 0.0f && pBar->m_fHeight > 0.0f) {
        const float x = pBar->m_fX;
        const float y = pBar->m_fY;
        const float w = pBar->m_fWidth;
        const float h = pBar->m_fHeight;
        // For a bar 69 high the buttons are 42 square on the large sheet and 66 square otherwise.
        const float s = bLarge ? h * 42.0f / 69.0f : h * 66.0f / 69.0f;
        const float fAnchorY = h * 35.5f / 69.0f;
        const struct {
            int32_t nId;
            float fAnchorX;
        } aButtons[2] = {{kLeftBarButtonId, bLarge ? w * 35.5f / 614.0f : w * 37.0f / 614.0f},
                         {kRightBarButtonId, w * 559.5f / 614.0f}};
        for (const auto& b : aButtons) {
            SControl* pButton = rControls.FindControl(b.nId);
            if (pButton == nullptr) {
                continue;
            }
            pButton->SetSize(s, s);
            // The anchor is the button's centre, hence the half size. With a 614 by 69 bar at 100,
            // 500 and the large sheet, the left button lands at 100 + 35.5 - 21 = 114.5 and 500 +
            // 35.5 - 21 = 514.5.
            pButton->SetPosition(x + b.fAnchorX - s / 2.0f, y + fAnchorY - s / 2.0f);
            // Another kind of control under this id is still moved and resized but keeps its
            // picture.
            if (bLarge && pButton->m_nKind == kControlKindButton) {
                if (SpriteDesc* pSprite = pButton->GetSpriteDesc()) {
                    pSprite->m_nPicture = kBarButtonSet;
                }
            }
        }
        // The notice buttons may have other parents than the bar, so the bar's position is made
        // absolute here and each button's own ancestor offset is subtracted again below.
        const Vector2 barOffset = GetAncestorOffset(pBar);
        const float fOriginX = x + barOffset.x;
        const float fOriginY = y + barOffset.y;
        // Starts at the right edge of the right bar button and moves left, so the first id in the
        // list ends up rightmost.
        float fCursor = fOriginX + w * 559.5f / 614.0f + s / 2.0f;
        for (int32_t nId : {kAuctionNoticeId, kNoticeButtonId}) {
            SControl* pButton = rControls.FindControl(nId);
            // A button that is not found leaves no gap, because the cursor moves only after one
            // has been placed.
            if (pButton == nullptr) {
                continue;
            }
            const Vector2 own = GetAncestorOffset(pButton);
            // Right-aligned to the cursor, with its lower edge 4 scaled units above the top of the
            // bar.
            pButton->SetPosition(fCursor - pButton->m_fWidth - own.x,
                                 fOriginY - pButton->m_fHeight - 4.0f * LayoutScaleY() - own.y);
            fCursor -= pButton->m_fWidth + 4.0f * LayoutScaleX();
        }
    }
    // Looked up once and kept; either may be null, which RefreshHudCaption checks before moving
    // them.
    m_pHudControl69633 = rControls.FindControl(kUnderGaugeId);
    m_pHudControl5749 = rControls.FindControl(kUnderGaugeSecondId);
    RefreshHudCaption();
}

// The window title is updated in every HUD style; the rest runs only after CreateHudPanels has
// built the panels. The caption cache keeps texts and the HP fill source from being set again
// without a change: entries 0 and 1 are HP, 2 and 3 MP, 4 the level and 5 the HP picture.
void KXFieldScene::RefreshHudCaption() {
    CharacterRecord* pRecord = g_pObjectManager != nullptr ? &g_pObjectManager->m_OwnCharacter : nullptr;
    // One byte longer than the record's field, so a name that fills the field completely is still
    // terminated.
    char szName[sizeof(CharacterRecord::m_szName) + 1] = {};
    int32_t nShownLevel = 0;
    if (pRecord != nullptr) {
        std::memcpy(szName, pRecord->m_szName, sizeof(pRecord->m_szName));
        // The record counts levels from 0, so a stored 49 is shown as 50.
        nShownLevel = int32_t(pRecord->m_nLevel) + 1;
    }
    if (szName[0] != '\0' && g_pApp != nullptr) {
        char szTitle[kHudTitleBytes];
        FormatHudTitle(szTitle, sizeof(szTitle), szName, nShownLevel);
        static_assert(sizeof(g_pApp->m_szWindowTitle) == kHudTitleBytes);
        // The window text is set only when the title differs from the stored one, which spares a
        // window call on each refresh.
        if (std::strncmp(szTitle, g_pApp->m_szWindowTitle, kHudTitleBytes) != 0) {
            std::memcpy(g_pApp->m_szWindowTitle, szTitle, kHudTitleBytes);
            SetWindowTextCp936(g_pApp->GetWindowHandle(), szTitle);
        }
    }
    if (m_pHudFrame == nullptr || m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer& rControls = *m_pControlContainer;

    auto* pHpGauge = dynamic_cast<SProgressBar*>(rControls.FindControl(kClassicHpGaugeId));
    // The classic HP gauge stays the source of the fill's look; without it the default picture
    // number is used.
    const int32_t nHpPicture = pHpGauge != nullptr ? pHpGauge->m_BarSprite.m_nPicture : kDefaultHpPicture;
    if (nHpPicture != m_anHudCaptionCache[5]) {
        m_anHudCaptionCache[5] = nHpPicture;
        if (UITextureSetRow* pItem = GetFirstUITextureSetItem(kHudFirstSet)) {
            const UITextureSetRow* pSource = nullptr;
            // Only pictures 545 to 547 lend their source area to the new fill; any other number
            // restores the standard row in the else branch. The width is not copied, as the gauge
            // loop sets it from the current value.
            if (nHpPicture >= 545 && nHpPicture <= 547) {
                pSource = GetFirstUITextureSetItem(nHpPicture);
            }
            if (pSource != nullptr) {
                pItem->m_nTexture = pSource->m_nTexture;
                pItem->m_nSrcX = pSource->m_nSrcX;
                pItem->m_nSrcY = pSource->m_nSrcY;
                pItem->m_nHeight = pSource->m_nHeight;
            } else {
                pItem->m_nTexture = kHudSheetTexture;
                pItem->m_nSrcX = 2;
                // Must agree with the first entry of kGaugeRows, from which CreateHudPanels filled
                // this set.
                pItem->m_nSrcY = 250;
                pItem->m_nHeight = 14;
            }
        }
    }

    // Without a record the values and maximums stay 0, which gives empty gauges and no division.
    int32_t anValue[3] = {0, 0, 0};
    int32_t anMaximum[3] = {0, 0, 0};
    if (pRecord != nullptr) {
        anValue[0] = pRecord->m_nHp;
        anValue[1] = pRecord->m_nMp;
        anMaximum[0] = pRecord->m_nMaxHp;
        anMaximum[1] = pRecord->m_nMaxMp;
    }
    auto* pThird = dynamic_cast<SProgressBar*>(rControls.FindControl(kClassicThirdGaugeId));
    const bool bThird = pThird != nullptr && pThird->IsVisible() != 0;
    if (bThird) {
        // The third gauge has no field read from the record here; its value and maximum come from
        // the classic progress bar.
        anValue[2] = pThird->GetValue();
        anMaximum[2] = pThird->GetMaximum();
    }
    if (int32_t(bThird) != m_apHudGaugeFill[2]->IsVisible()) {
        m_apHudGaugeFill[2]->SetVisible(bThird ? 1 : 0);
        m_apHudGaugeBack[2]->SetVisible(bThird ? 1 : 0);
    }
    for (int i = 0; i < 3; ++i) {
        const float f = HudGaugeFraction(anValue[i], anMaximum[i]);
        SPanel* pBack = m_apHudGaugeBack[i];
        SPanel* pFill = m_apHudGaugeFill[i];
        // Taken from the back on each refresh, so the fill follows when the back is moved or
        // resized.
        pFill->SetPosition(pBack->m_fX, pBack->m_fY);
        pFill->SetSize(pBack->m_fWidth * f, pBack->m_fHeight);
        if (UITextureSetRow* pItem = GetFirstUITextureSetItem(kHudFirstSet + i)) {
            // Panel width and source width shrink by the same fraction, so the picture is cropped
            // and not squeezed: at one half, a back 200 wide gives a fill 100 wide from 101
            // columns.
            pItem->m_nWidth = HudFillSourceWidth(f);
        }
        // An empty fill is hidden because its source width never drops below 1 and would still
        // name a column to draw.
        pFill->SetVisible(f > 0.0f && (i < 2 || bThird) ? 1 : 0);
    }

    if (m_pHudControl69633 != nullptr) {
        const float u = ScaleToScreenWidth(1.0f);
        SControl* pIcon = rControls.FindControl(kFirstAffectIconId);
        // Without the first icon a width of 20 units is assumed.
        const float iw = pIcon != nullptr ? pIcon->m_fWidth : 20.0f * u;
        // The lowest gauge on show is the anchor, so the control moves down when the third gauge
        // appears.
        const SPanel* pAnchor = bThird ? m_apHudGaugeBack[2] : m_apHudGaugeBack[1];
        // With u = 1, an icon 20 wide and the backs at their design places, x is 80 + 15 - 21 = 74
        // and y is 45 + 15 + 25 = 85, or 62 + 5 + 25 = 92 with the third gauge.
        m_pHudControl69633->SetPosition(m_apHudGaugeBack[0]->m_fX + 15.0f * u - (u + iw),
                                        pAnchor->m_fY + pAnchor->m_fHeight + 5.0f * u + 20.0f * u);
        if (m_pHudControl5749 != nullptr) {
            // Placed relative to the first control, so it has to follow that move and is left
            // alone when the first control is absent.
            m_pHudControl5749->SetPosition(m_pHudControl69633->m_fX + 5.0f * u, m_pHudControl69633->m_fY - 20.0f * u);
        }
    }

    char szText[64];
    // A change of either number rewrites the text; a raised maximum alone is enough.
    if (anValue[0] != m_anHudCaptionCache[0] || anMaximum[0] != m_anHudCaptionCache[1]) {
        m_anHudCaptionCache[0] = anValue[0];
        m_anHudCaptionCache[1] = anMaximum[0];
        std::snprintf(szText, sizeof(szText), "%d / %d", anValue[0], anMaximum[0]);
        m_pHudHpText->SetText(szText, 0);
    }
    if (anValue[1] != m_anHudCaptionCache[2] || anMaximum[1] != m_anHudCaptionCache[3]) {
        m_anHudCaptionCache[2] = anValue[1];
        m_anHudCaptionCache[3] = anMaximum[1];
        std::snprintf(szText, sizeof(szText), "%d / %d", anValue[1], anMaximum[1]);
        m_pHudMpText->SetText(szText, 0);
    }
    if (nShownLevel != m_anHudCaptionCache[4]) {
        m_anHudCaptionCache[4] = nShownLevel;
        char szShort[kHudLevelNameBytes + 1];
        // The name is cut to 16 bytes at a character boundary, so the whole line fits the 64-byte
        // buffer at any level.
        CutName(szShort, sizeof(szShort), szName, kHudLevelNameBytes);
        std::snprintf(szText, sizeof(szText), "Lv %d  %s", nShownLevel, szShort);
        m_pHudLevelText->SetText(szText, 0);
    }

    if (auto* pClassic = dynamic_cast<SPanel*>(rControls.FindControl(kClassicPortraitId))) {
        // The frame number is taken over only while the classic portrait shows the same picture
        // set; for another picture the number would not apply, and the last portrait stays.
        if (pClassic->m_Sprite.m_nPicture == kPortraitPicture) {
            m_pHudPortrait->SetPicture(kPortraitPicture);
            m_pHudPortrait->m_Sprite.m_nFrame = pClassic->m_Sprite.m_nFrame;
        }
    }
}
