// SButton: caption and hover text, the looks by state, the press-and-release click rule and the render.
#include "ui/s_button.h"

#include <cstring>
#include <string>

#include "render/ui_font.h"
#include "rules/small_rules.h"
#include "ui/s_control_container.h"
#include "ui/ui_sound.h"

namespace {

constexpr uint32_t kGreyTint = 0xff7f7f7f;
constexpr uint32_t kCaptionLabelTint = 0x01010101;
constexpr uint32_t kHoverShadowColor = 0x66ffffff;
constexpr uint32_t kPlainShadowColor = 0xff000000;
constexpr uint32_t kHoverTextBackground = 0xff333333;
// A translucent blue that one button keeps whatever its look.
constexpr int32_t kFixedBlueButtonId = 4628;
constexpr uint32_t kFixedBlueColor = 0xaa000077;
// Buttons with this picture show only while the player shop window (control 6000011) is hidden.
constexpr int32_t kShopGatedPicture = 428;
constexpr int32_t kPlayerShopWindowId = 6000011;
constexpr uint32_t kBlinkPeriodMs = 750;

bool IsPlainPicture(int32_t nPicture) {
    return nPicture == -1 || nPicture == -2;
}

// Zeroing the whole buffer and copying at most its size less one keeps the text terminated
// whatever its length: a longer caption is cut, and null leaves an empty one.
void CopyCaption(SpriteDesc& rSprite, const char* szText) {
    std::memset(rSprite.m_szText, 0, sizeof(rSprite.m_szText));
    if (szText != nullptr) {
        std::strncpy(rSprite.m_szText, szText, sizeof(rSprite.m_szText) - 1);
    }
}

} // namespace

SButton::SButton(int32_t nPicture, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor,
                 int32_t bClickSound, const char* szCaption)
    : SPanel(nPicture, fX, fY, fWidth, fHeight, dwColor, kSpriteKindStretched), m_dwBaseColor(dwColor),
      m_bClickSound(bClickSound) {
    m_nKind = kControlKindButton;
    // The copy is needed because the underscores are replaced in place. The one-space test comes
    // after that, so "_" counts as no caption too.
    std::string strCaption;
    bool bCaption = szCaption != nullptr;
    if (bCaption) {
        strCaption = szCaption;
        UnderscoresToSpaces(strCaption.data());
        bCaption = strCaption != " ";
    }
    if (bCaption && IsPlainPicture(nPicture)) {
        m_pCaptionLabel = std::make_unique<KXFont2>();
        CopyCaption(m_Sprite, strCaption.c_str());
        // The sprite only borrows the label; m_pCaptionLabel owns it.
        m_Sprite.m_pLabel = m_pCaptionLabel.get();
        m_pCaptionLabel->SetText(m_Sprite.m_szText, 0xFFFFFFFF, 0);
    }
    if (bCaption) {
        // The width allows 8 per character, so "Close" asks for 40. The text starts hidden and
        // OnMouseEvent shows it.
        m_pHoverText = std::make_unique<SText>(-1, strCaption.c_str(), 0xFFFFFFFF, m_fWidth - 10.0f, 0.0f,
                                               float(strCaption.size()) * 8.0f, float(g_nUIFontHeight), 0,
                                               kHoverTextBackground, 1, 0);
        m_pHoverText->SetVisible(0);
        m_pHoverText->SetOverlay(1);
    }
    // The position is already in render pixels here. With font height 14 and five characters,
    // fGrow is 2, so the button moves 3 left and 1.2 up; at height 12 it stays put.
    if (bCaption && IsPlainPicture(nPicture)) {
        const float fGrow = float(g_nUIFontHeight - 12);
        m_fX -= fGrow * float(strCaption.size()) * 0.3f;
        m_fY -= fGrow * 0.6f;
    }
    m_bGrey = 0;
    // During construction this runs SButton's own Refresh, even when a subclass is being built.
    Refresh();
}

// The label dies with this class's members, before the SPanel part that holds the sprite, so the
// borrowed pointer is cleared first.
SButton::~SButton() {
    m_Sprite.m_pLabel = nullptr;
}

// Stores the flag only; the look follows at the next Refresh.
void SButton::SetSelected(int32_t nSelected) {
    m_bSelected = nSelected;
}

// Updates only what the constructor made: a button built without a caption gains neither hover
// text nor label here, just the text in its sprite. Underscores are not replaced by this method.
void SButton::SetText(const char* szText) {
    if (m_pHoverText != nullptr) {
        m_pHoverText->SetText(szText, 0);
    }
    CopyCaption(m_Sprite, szText);
    if (m_pCaptionLabel != nullptr) {
        m_pCaptionLabel->SetText(m_Sprite.m_szText, 0xFFFFFFFF, 0);
    }
}

// The first matching state wins: disabled, selected, hovered, normal. A disabled button that is
// also selected shows frame 4. Only the grey disabled look and the normal look write the colour;
// the others keep the one already in the sprite.
void SButton::Refresh() {
    if (m_bEnabled == 0) {
        m_Sprite.m_nFrame = kButtonFrameDisabled;
        if (m_bGrey != 0) {
            m_Sprite.m_dwColor = kGreyTint;
        }
    } else if (m_bSelected == 1) {
        m_Sprite.m_nFrame = kButtonFrameSelected;
    } else if (m_bHovered != 0) {
        m_Sprite.m_nFrame = m_bPressed == 1 ? kButtonFramePressed : kButtonFrameHovered;
    } else {
        m_Sprite.m_nFrame = kButtonFrameNormal;
        m_Sprite.m_dwColor = m_pCaptionLabel != nullptr ? kCaptionLabelTint : m_dwBaseColor;
    }
}

int SButton::OnMouseEvent(uint32_t uMessage, uint32_t, int32_t nX, int32_t nY) {
    if (m_bTakesMouse == 0) {
        return 0;
    }
    // Worked out anew for each message, so the press and release tests below use this event's own
    // position.
    m_bHovered = IsPointInRect(nX, nY, m_fX, m_fY, m_fWidth, m_fHeight);
    if (m_bHovered != 0) {
        DebugPrintLayout(4);
    }
    if (m_pHoverText != nullptr) {
        if (m_bHovered != 0) {
            if (m_pHoverText->m_bVisible == 0) {
                m_pHoverText->SetVisible(1);
                m_pHoverText->m_aLabels[0].m_nBoxMode = 1;
            }
            // Pictures -2 to 2 hide their sprite while hovered. Render draws the hover text only
            // for pictures above 0 or below -2, so of these only 1 and 2 get it.
            if (m_Sprite.m_nPicture >= -2 && m_Sprite.m_nPicture <= 2) {
                m_Sprite.m_nKind = kSpriteKindHidden;
                if (m_pCaptionLabel != nullptr) {
                    m_pCaptionLabel->m_dwShadowColor = kHoverShadowColor;
                }
            }
        } else {
            m_pHoverText->m_aLabels[0].m_nBoxMode = 0;
            m_pHoverText->SetVisible(0);
            m_Sprite.m_nKind = kSpriteKindStretched;
            if (m_pCaptionLabel != nullptr) {
                m_pCaptionLabel->m_dwShadowColor = kPlainShadowColor;
            }
        }
    }
    switch (uMessage) {
    case kMouseMove:
        // Moves are reported wherever the pointer is, not just over the button, and are not
        // consumed.
        if (m_bHoverReport == 1 && m_pListener != nullptr) {
            ReportEvent(kButtonEventMove);
        }
        break;
    case kMouseLeftDown:
        if (m_bVisible == 0) {
            return 1;
        }
        // A press only arms the button; the enabled flag is not tested until the release.
        if (m_bHovered != 0) {
            m_bPressed = 1;
            m_bFocused = 1;
            Refresh();
            return 1;
        }
        break;
    case kMouseLeftUp: {
        if (m_bVisible == 0) {
            return 1;
        }
        // A click needs the press and the release both over this button.
        if (m_bEnabled != 0 && m_bHovered != 0 && m_bPressed != 0 && m_pListener != nullptr) {
            const uint32_t dwNow = GetUIGameTime();
            // The unsigned difference stays right when the clock wraps. After a click at 1000, a
            // release at 1500 is swallowed and one at 1501 counts.
            if (dwNow - m_dwLastClickTime <= kButtonClickIntervalMs) {
                return 1;
            }
            if (m_bClickSound == 1) {
                PlayUISound(kButtonClickSound);
            }
            Refresh();
            // The listener must leave this button alive, because its members are written after the
            // report. The pressed flag is still set during the call.
            ReportEvent(kButtonEventClick);
            m_dwLastClickTime = dwNow;
            m_bPressed = 0;
            return 1;
        }
        // A release that makes no click still disarms the button, so a later release cannot count
        // without a new press.
        m_bPressed = 0;
        break;
    }
    default:
        return 0;
    }
    Refresh();
    return 0;
}

void SButton::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) {
    // Set at each render because Refresh may have put the base colour back.
    if (m_nControlId == kFixedBlueButtonId) {
        m_Sprite.m_dwColor = kFixedBlueColor;
    }
    // Without a field scene, a container or the window, the picture shows. Only the sprite's flag
    // changes; m_bVisible is left alone.
    if (m_Sprite.m_nPicture == kShopGatedPicture) {
        SControlContainer* pContainer = IsFieldSceneCurrent() ? GetCurrentContainer() : nullptr;
        SControl* pShopWindow = pContainer != nullptr ? pContainer->FindControl(kPlayerShopWindowId) : nullptr;
        m_Sprite.m_nVisible = pShopWindow != nullptr && pShopWindow->m_bVisible != 0 ? 0 : 1;
    }
    // Replaces the frame Refresh chose: 0 to 749 ms gives the normal frame, 750 to 1499 the
    // hovered one, then it repeats.
    if (m_byBlink != 0) {
        m_Sprite.m_nFrame = (GetUIGameTime() / kBlinkPeriodMs) % 2 == 1 ? kButtonFrameHovered : kButtonFrameNormal;
    }
    // The panel renders after the changes above so that they take effect in this frame.
    SPanel::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    if (m_pHoverText == nullptr || m_pHoverText->m_bVisible == 0) {
        return;
    }
    if (m_Sprite.m_nPicture > 0 || m_Sprite.m_nPicture < -2) {
        float fPosX = fParentX + m_fX;
        const float fPosY = fParentY + m_fY;
        const SText& rHover = *m_pHoverText;
        // With render width 1024, hover x 90 and width 40, a button at 950 would reach 1080. The
        // base becomes 804, so the text runs from 894 to 934.
        if (fPosX + rHover.m_fX + rHover.m_fWidth > GetRenderWidth()) {
            fPosX = GetRenderWidth() - 2.0f * rHover.m_fX - rHover.m_fWidth;
        }
        m_pHoverText->Render(pLists, fPosX, fPosY, kHoverTextList, nExtra);
    }
}

SButtonBox::SButtonBox(float fX, float fY, float fWidth, float fHeight, int32_t, int32_t, int32_t, int32_t, int32_t,
                       int32_t, int32_t)
    : SControl(fX, fY, fWidth, fHeight) {}

SButtonBox::~SButtonBox() = default;

// Drops the listener, so m_pListener stays null and ReportEvent returns 0.
void SButtonBox::SetEventListener(IEventListener*) {}
