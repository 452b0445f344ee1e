// CapeLeilaoStore: the player shop's 48 listing rows (a name, a price, a currency icon and a row panel
// for each entry index), created once and laid out for the local page each frame.
#include <cstring>

#include "core/game_clock.h"
#include "packs/language.h"
#include "render/render_device.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "trade/player_shop_state.h"
#include "ui/s_control_container.h"
#include "ui/s_text.h"
#include "ui/ui_sound.h"

namespace {

// Draws and lays out the player shop's listing rows. The constructor builds the controls for all
// 48 entries once; the row setters then fill them by entry index, and Render places the eight rows
// of the local page inside the shop window. Placement follows the window's current position and
// width, so a moved or resized window carries its rows along. Positions and sizes are worked out
// in design units and turned into render pixels by ScaleX and ScaleY. Row visibility is left to
// SetSlotVisible; Render moves rows but does not show or hide them.
constexpr int32_t kPanelPicture = -45;
constexpr uint32_t kPanelColour = 0xaa0000ff;
constexpr int32_t kPanelSpriteKind = 4;
constexpr int32_t kPanelControlKind = 9;
constexpr int32_t kPanelLayoutPicture = 759;
constexpr float kCellSize = 35.0f;
constexpr float kCellGap = 20.0f;
constexpr float kRowPitch = 34.0f;
constexpr int32_t kShowSound = 51;
// Controls of the layout that the shown panel keeps hidden (they would lie over its rows).
constexpr int32_t kCoveredControlId = 65798;
constexpr int32_t kCoveredFirstId = 90400;
constexpr int32_t kCoveredLastId = 90463;

SControlContainer* Container() {
    return GetCurrentContainer();
}

SControl* Find(int32_t nId) {
    SControlContainer* p = Container();
    return p != nullptr ? p->FindControl(nId) : nullptr;
}

// Render pixels per design unit, as the control constructors scale.
float ScaleX() {
    return GetRenderWidth() / g_fDesignWidth;
}
float ScaleY() {
    return GetRenderHeight() / g_fDesignHeight;
}

// Width in pixels of the text as the label device context measures it. Empty text, no device, no
// label context or a failed measurement gives 0, and Render then starts the price exactly at its
// right-hand limit.
float MeasureText(const char* szText) {
    const size_t uLength = strnlen(szText, kSpriteTextBytes);
    const RenderDevice* pDevice = g_pRenderDevice;
    plat::SIZE size{};
    if (uLength == 0 || pDevice == nullptr || pDevice->m_hLabelDC == nullptr ||
        GetTextExtent(pDevice->m_hLabelDC, szText, int(uLength), &size) == 0) {
        return 0.0f;
    }
    return float(size.cx);
}

bool IsRow(int32_t nIndex) {
    return nIndex >= 0 && nIndex < kPlayerShopEntryCount;
}

} // namespace

CapeLeilaoStore::CapeLeilaoStore(const char* szText, float fX, float fY, float fWidth, float fHeight)
    : SPanel(kPanelPicture, fX, fY, fWidth, fHeight, kPanelColour, kPanelSpriteKind) {
    m_nKind = kPanelControlKind;
    // Set after the base constructor has run with picture -45, so 759 is the number the sprite
    // keeps.
    m_Sprite.m_nPicture = kPanelLayoutPicture;
    m_nControlId = kPlayerShopPanelId;
    // The display mode is copied once; a later change of the global does not reach this panel's
    // copy.
    m_nDisplayMode = g_nDisplayMode;
    const float fRowHeight = m_nDisplayMode == 3 ? 44.0f : (m_nDisplayMode == 4 ? 42.0f : 40.0f);
    const char* szCaption = szText != nullptr ? szText : "";
    for (int32_t i = 0; i < kPlayerShopEntryCount; ++i) {
        // Starting grid only: column i % 8, row i / 8, 55 apart. Entry 10 starts at column 2, row
        // 1, so at fX + 110, fY + 55. Render later replaces the place of a row once its page is
        // shown.
        const float fCellX = float(i % kPlayerShopEntriesPerPage) * (kCellSize + kCellGap) + fX;
        const float fCellY = float(i / kPlayerShopEntriesPerPage) * (kCellSize + kCellGap) + fY;
        m_apPriceTexts[i] = new SText(-2, szCaption, 0xffffffff, 0, 0, 33, 33, 1, 0, 1, 1);
        m_apNameTexts[i] = new SText(-2, "", 0xffffffff, 0, 0, 33, 33, 1, 0, 1, 1);
        // Render sets no size for the icon, so it keeps this one until SetSlotIconSize is called.
        m_apIcons[i] = new SPanel(-2, fCellX, fCellY, kCellSize, kCellSize, 0, kPanelSpriteKind);
        m_apRowPanels[i] = new SPanel(-2, fCellX, fCellY, 65.0f, fRowHeight, 0, kPanelSpriteKind);
        AddChild(m_apPriceTexts[i]);
        AddChild(m_apNameTexts[i]);
        AddChild(m_apIcons[i]);
        AddChild(m_apRowPanels[i]);
    }
}

// Runs before the SPanel destructor, so the texts are already gone when the base part is torn
// down. The icons and row panels are not deleted here.
CapeLeilaoStore::~CapeLeilaoStore() {
    for (int32_t i = 0; i < kPlayerShopEntryCount; ++i) {
        delete m_apPriceTexts[i];
        m_apPriceTexts[i] = nullptr;
        delete m_apNameTexts[i];
        m_apNameTexts[i] = nullptr;
    }
}

// Hiding takes the shop window down with the panel, but showing does not bring the window up. The
// sound needs both arguments to be exactly 1; another nonzero nShow is passed on to SetVisible
// silently.
void CapeLeilaoStore::Show(int32_t nShow, int32_t bWithSound) {
    if (nShow == 0) {
        if (SControl* pWindow = Find(kPlayerShopWindowControlId); pWindow != nullptr && pWindow->IsVisible() != 0) {
            pWindow->SetVisible(0);
        }
    }
    SetVisible(nShow);
    if (nShow == 1 && bWithSound == 1) {
        PlayUISound(kShowSound);
    }
}

void CapeLeilaoStore::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                             int32_t nExtra) {
    SPanel::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    // Repeated every frame while the panel is visible, so a covered control shown elsewhere is
    // hidden again. The whole range, both ends included, is skipped when control 65798 is missing;
    // missing ids inside the range are passed over.
    if (m_bVisible != 0 && Find(kCoveredControlId) != nullptr) {
        Find(kCoveredControlId)->SetVisible(0);
        for (int32_t nId = kCoveredFirstId; nId <= kCoveredLastId; ++nId) {
            if (SControl* p = Find(nId); p != nullptr) {
                p->SetVisible(0);
            }
        }
    }
    SControl* pWindow = Find(kPlayerShopWindowControlId);
    // Without the window there is nothing to take position and width from. The return also skips
    // the FrameUpdate calls below.
    if (pWindow == nullptr || Find(kPlayerShopGridId) == nullptr) {
        return;
    }
    const float fSx = ScaleX();
    const float fSy = ScaleY();
    // Inner width in design units, 12 left free on each side. A window 424 pixels wide at scale 1
    // gives 400, which puts the right end of prices at 388 and the icons at 254.
    const float fW = pWindow->m_fWidth / fSx - 24.0f;
    SetPosition(pWindow->m_fX + 12.0f * fSx, pWindow->m_fY + 70.0f * fSy);
    const uint32_t dwNow = GetGameTimeNow();
    for (int32_t i = 0; i < kPlayerShopEntryCount; ++i) {
        // Place of the entry on the local page: on page 2, entries 16..23 give 0..7. Entries
        // outside that range keep their last position.
        const int32_t r = i - kPlayerShopEntriesPerPage * g_nPlayerShopLocalPage;
        if (r >= 0 && r < kPlayerShopEntriesPerPage) {
            const float t = kRowPitch * float(r);
            if (SPanel* p = m_apRowPanels[i]; p != nullptr) {
                // 32 high within a pitch of 34 and moved down by 1, which leaves a gap of 2 units
                // between neighbouring row panels.
                p->SetSize(fW * fSx, 32.0f * fSy);
                p->SetPosition(0.0f, (t + 1.0f) * fSy);
            }
            if (SText* p = m_apNameTexts[i]; p != nullptr) {
                p->SetSize(240.0f * fSx, kRowPitch * fSy);
                p->SetPosition(44.0f * fSx, t * fSy);
            }
            if (SText* p = m_apPriceTexts[i]; p != nullptr) {
                p->SetSize(150.0f * fSx, kRowPitch * fSy);
                // Right-aligned by hand: the measured width is already in pixels, so it is
                // subtracted after scaling and must not be scaled again.
                p->SetPosition((fW - 12.0f) * fSx - MeasureText(p->m_aLineSprites[0].m_szText), t * fSy);
            }
            if (SPanel* p = m_apIcons[i]; p != nullptr) {
                // Centres the icon by its present height: at scale 1 a 16-pixel icon sits 9 pixels
                // below the row's top.
                p->SetPosition((fW - 146.0f) * fSx, t * fSy + (kRowPitch * fSy - p->m_fHeight) * 0.5f);
            }
        }
        // Icons and row panels of the other local pages are updated too, not just the eight on
        // show.
        if (m_apIcons[i] != nullptr) {
            m_apIcons[i]->FrameUpdate(dwNow);
        }
        if (m_apRowPanels[i] != nullptr) {
            m_apRowPanels[i]->FrameUpdate(dwNow);
        }
    }
}

void CapeLeilaoStore::SetSlotMark(int32_t nIndex, uint32_t dwColor) {
    if (IsRow(nIndex) && m_apRowPanels[nIndex] != nullptr) {
        m_apRowPanels[nIndex]->m_Sprite.m_dwColor = dwColor;
    }
}

void CapeLeilaoStore::SetSlotName(int32_t nIndex, const char* szText) {
    if (IsRow(nIndex) && m_apNameTexts[nIndex] != nullptr) {
        m_apNameTexts[nIndex]->SetText(szText, 0);
    }
}

void CapeLeilaoStore::SetSlotNameColor(int32_t nIndex, uint32_t dwColor) {
    if (IsRow(nIndex) && m_apNameTexts[nIndex] != nullptr) {
        m_apNameTexts[nIndex]->SetTextColor(dwColor);
    }
}

void CapeLeilaoStore::SetSlotPrice(int32_t nIndex, const char* szText) {
    if (IsRow(nIndex) && m_apPriceTexts[nIndex] != nullptr) {
        m_apPriceTexts[nIndex]->SetText(szText, 0);
    }
}

void CapeLeilaoStore::SetSlotPriceColor(int32_t nIndex, uint32_t dwColor) {
    if (IsRow(nIndex) && m_apPriceTexts[nIndex] != nullptr) {
        m_apPriceTexts[nIndex]->SetTextColor(dwColor);
    }
}

void CapeLeilaoStore::SetSlotIcon(int32_t nIndex, int32_t nPicture) {
    if (IsRow(nIndex) && m_apIcons[nIndex] != nullptr) {
        m_apIcons[nIndex]->SetPicture(nPicture);
    }
}

// Takes design units, unlike the pixel sizes the controls hold. Only the size changes here; Render
// centres the icon again by its new height.
void CapeLeilaoStore::SetSlotIconSize(int32_t nIndex, float fWidth, float fHeight) {
    if (IsRow(nIndex) && m_apIcons[nIndex] != nullptr) {
        m_apIcons[nIndex]->SetSize(fWidth * ScaleX(), fHeight * ScaleY());
    }
}

void CapeLeilaoStore::SetSlotVisible(int32_t nIndex, int32_t bVisible) {
    if (!IsRow(nIndex)) {
        return;
    }
    SControl* apRow[] = {m_apIcons[nIndex], m_apPriceTexts[nIndex], m_apNameTexts[nIndex], m_apRowPanels[nIndex]};
    for (SControl* p : apRow) {
        if (p != nullptr) {
            p->SetVisible(bVisible);
        }
    }
}

// Hides and empties the row, but colours, icon size and alignment stay as they were. Reusing the
// row therefore takes SetSlotVisible and, where they differ, the colours as well.
void CapeLeilaoStore::ClearSlot(int32_t nIndex) {
    if (!IsRow(nIndex)) {
        return;
    }
    SetSlotVisible(nIndex, 0);
    SetSlotName(nIndex, "");
    SetSlotPrice(nIndex, "");
    SetSlotIcon(nIndex, -1);
}

void CapeLeilaoStore::SetSlotAlignment(int32_t nIndex, int32_t nAlignment) {
    if (!IsRow(nIndex)) {
        return;
    }
    if (m_apNameTexts[nIndex] != nullptr) {
        m_apNameTexts[nIndex]->m_nAlignment = nAlignment;
    }
    if (m_apPriceTexts[nIndex] != nullptr) {
        m_apPriceTexts[nIndex]->m_nAlignment = nAlignment;
    }
}
