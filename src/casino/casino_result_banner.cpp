// The result banner: its text, size and place over the game window, its time and the big win's blink.
#include "casino/casino_result_banner.h"

#include "casino/casino_format.h"
#include "casino/casino_frame_hooks.h"
#include "render/ui_font.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "social/text_font.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_text.h"

// Shows the outcome of a casino round in one reusable banner and hides it again after a set time.
// BuildCasinoResultBanner has to run first; without its frame, showing and updating do nothing.
// ShowCasinoResultAt chooses the text, fits the frame over the anchor and records the start time,
// which UpdateCasinoResultBanner then uses to blink or hide it. A result may instead wait in the
// queue fields until ShowQueuedCasinoResult sends it down the same path.
CasinoResultBanner g_CasinoResultBanner;

namespace {

constexpr uint32_t kBannerFillColour = 0xF01E1A16;
constexpr uint32_t kNoBackground = 0x77777777;

// The fallback keeps the scale in ShowCasinoResultAt from dividing by zero while no design size is
// set.
float DesignWidth() {
    return g_fDesignWidth > 0.0f ? g_fDesignWidth : 1024.0f;
}

float DesignHeight() {
    return g_fDesignHeight > 0.0f ? g_fDesignHeight : 768.0f;
}

} // namespace

CasinoBannerWindow::CasinoBannerWindow() : SFlatWindow(0, 0, 300, 60, 0, kBannerFillColour) {}

CasinoBannerWindow::~CasinoBannerWindow() = default;

void CasinoResultBanner::Reset() {
    // Drops only the reference; the window itself belongs to its container.
    frame.Reset();
    anchor = nullptr;
    shownAt = 0;
    big = false;
    colour = 0;
    queued = false;
    queuedCurrency = 0;
    queuedStake = 0;
    queuedNet = 0;
}

void BuildCasinoResultBanner(SControlContainer* pContainer) {
    g_CasinoResultBanner.Reset();
    if (pContainer == nullptr) {
        return;
    }
    auto* pWindow = new CasinoBannerWindow();
    pWindow->m_bTakesMouse = 0;
    pContainer->AddControl(pWindow);
    auto* pText = new SText(-2, "", kCasinoGold, 0, 0, 280, 30, 0, kNoBackground, 1, 0);
    pText->m_bTakesMouse = 0;
    pWindow->AddChild(pText);
    pWindow->m_pText = pText;
    pWindow->SetVisible(0);
    g_CasinoResultBanner.frame.Set(pWindow);
}

void ShowCasinoResultAt(SControl* pAnchor, int32_t nCurrency, int64_t nStake, int64_t nNet, uint32_t uNow) {
    CasinoResultBanner& b = g_CasinoResultBanner;
    // Cleared before the early return, so a queued result is used up even when the anchor is
    // hidden, and showing any result directly discards a waiting one.
    b.queued = false;
    SFlatWindow* pWindow = b.Window();
    SText* pText = b.Text();
    if (pWindow == nullptr || pText == nullptr || pAnchor == nullptr || pAnchor->IsVisible() == 0) {
        return;
    }
    char szAmount[32];
    // The magnitude, taken by the grouping itself so the smallest value keeps all its digits.
    FormatGroupedNumber(szAmount, sizeof(szAmount), nNet);
    // The message texts carry their own sign, so a net of -5 is passed on as "5".
    const char* szMagnitude = szAmount[0] == '-' ? szAmount + 1 : szAmount;
    char szCurrency[32];
    GetCurrencyName(nCurrency, szCurrency, sizeof(szCurrency));
    // Written so it cannot overflow: net >= 10 x stake with stake > 0 means net / 10 >= stake.
    const bool bBig = nNet > 0 && nStake > 0 && nNet / 10 >= nStake;
    char szMessage[96];
    uint32_t dwColour = kCasinoGold;
    if (nNet > 0 && bBig) {
        FormatDataText(szMessage, sizeof(szMessage), GetStringById(2537, "BIG WIN! +%s %s"), "BIG WIN! +%s %s",
                       szMagnitude, szCurrency);
    } else if (nNet > 0) {
        FormatDataText(szMessage, sizeof(szMessage), GetStringById(2534, "WIN +%s %s"), "WIN +%s %s", szMagnitude,
                       szCurrency);
    } else if (nNet == 0) {
        FormatDataText(szMessage, sizeof(szMessage), GetStringById(2536, "PUSH - stake returned"),
                       "PUSH - stake returned");
        dwColour = kCasinoLight;
    } else {
        FormatDataText(szMessage, sizeof(szMessage), GetStringById(2535, "LOSE -%s %s"), "LOSE -%s %s", szMagnitude,
                       szCurrency);
        dwColour = kCasinoRed;
    }
    pText->SetTextColor(dwColour);
    pText->SetText(szMessage, 0);
    const int32_t h = 2 * g_nUIFontHeight;
    SetTextFont(pText, 0, h);
    // Measured with the same font and height the control was just given, since the frame's width
    // is built from it.
    const float tw = MeasureTextWidth(szMessage, 0, h) - 18.0f;

    // The anchor's position is relative to its parents, while the banner is a top-level control,
    // so the ancestors' offset is added.
    const Vector2 vOffset = GetAncestorOffset(pAnchor);
    const float ax = pAnchor->m_fX + vOffset.x;
    const float ay = pAnchor->m_fY + vOffset.y;
    const float sx = GetRenderWidth() / DesignWidth();
    const float sy = GetRenderHeight() / DesignHeight();
    float W = 60.0f * sx + tw;
    // The frame spans at least 60 percent of the anchor: over a window 500 wide it is never
    // narrower than 300.
    if (W < 0.6f * pAnchor->m_fWidth) {
        W = 0.6f * pAnchor->m_fWidth;
    }
    const float H = float(h) + 28.0f * sy;
    pWindow->SetSize(W, H);
    // Centred across the anchor, with the middle of the frame 42 percent of the way down. For an
    // anchor 400 high and a frame 60 high, the top lies 168 - 30 = 138 below the anchor's top.
    pWindow->SetPosition(ax + (pAnchor->m_fWidth - W) * 0.5f, ay + pAnchor->m_fHeight * 0.42f - H * 0.5f);
    pText->SetSize(16.0f * sx + tw, float(h + 4));
    // The text box is 16 scaled units wider than the text, so moving it left by 8 keeps it
    // centred.
    pText->SetPosition((W - tw) * 0.5f - 8.0f * sx, (H - float(h)) * 0.5f);

    b.anchor = pAnchor;
    b.shownAt = uNow;
    b.big = bBig;
    b.colour = dwColour;
    pWindow->SetVisible(1);
}

void ShowCasinoResult(SControl* pAnchor, int32_t nCurrency, int64_t nStake, int64_t nNet) {
    ShowCasinoResultAt(pAnchor, nCurrency, nStake, nNet, GetUIGameTime());
}

void QueueCasinoResult(int32_t nCurrency, int64_t nStake, int64_t nNet) {
    CasinoResultBanner& b = g_CasinoResultBanner;
    b.queued = true;
    b.queuedCurrency = nCurrency;
    b.queuedStake = nStake;
    b.queuedNet = nNet;
}

void ShowQueuedCasinoResult(SControl* pAnchor) {
    const CasinoResultBanner& b = g_CasinoResultBanner;
    if (!b.queued) {
        return;
    }
    // The queued flag is cleared inside ShowCasinoResultAt, so a second call shows nothing until
    // another result is queued.
    ShowCasinoResult(pAnchor, b.queuedCurrency, b.queuedStake, b.queuedNet);
}

void UpdateCasinoResultBanner(uint32_t uNow) {
    CasinoResultBanner& b = g_CasinoResultBanner;
    SFlatWindow* pWindow = b.Window();
    if (pWindow == nullptr || pWindow->IsVisible() == 0) {
        return;
    }
    const uint32_t uDuration = b.big ? kBannerBigWinMs : kBannerPlainMs;
    // The start time is compared before the subtraction because the times are unsigned: a clock
    // that went back would wrap to a huge age. Such a banner is hidden, as is one whose anchor was
    // closed.
    const bool bStays =
        b.anchor != nullptr && b.anchor->IsVisible() != 0 && b.shownAt <= uNow && uNow - b.shownAt <= uDuration;
    if (!bStays) {
        pWindow->SetVisible(0);
        return;
    }
    if (b.big && b.Text() != nullptr) {
        // A big win is gold for the first 200 ms, light until 400 ms, then gold again, up to the
        // end of its time.
        b.Text()->SetTextColor(((uNow - b.shownAt) / kBannerBlinkMs) % 2 != 0 ? kCasinoLight : kCasinoGold);
    }
}
