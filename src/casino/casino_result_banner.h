// The casino result banner: a framed "BIG WIN!", "WIN", "PUSH" or "LOSE" text shown over a game window for
// one second, or two and a half (blinking) after a big win.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "ui/s_flat_window.h"

class SControl;
class SControlContainer;
class SText;

constexpr uint32_t kCasinoGold = 0xFFF0C878;
constexpr uint32_t kCasinoLight = 0xFFF2EEE6;
constexpr uint32_t kCasinoRed = 0xFFFF8A7A;
constexpr uint32_t kBannerBigWinMs = 2500;
constexpr uint32_t kBannerPlainMs = 1000;
constexpr uint32_t kBannerBlinkMs = 200;

// The banner frame; the container owns it, and deleting it clears the banner's reference, so a frame of
// the next field scene never reaches the controls of the last one.
class CasinoBannerWindow : public SFlatWindow, public RefTarget {
public:
    CasinoBannerWindow();
    ~CasinoBannerWindow() override;
    SText* m_pText = nullptr; // child
};

struct CasinoResultBanner {
    CasinoResultBanner() = default;
    CasinoResultBanner(const CasinoResultBanner&) = delete;
    CasinoResultBanner& operator=(const CasinoResultBanner&) = delete;
    // Forgets the controls and every field.
    void Reset();
    SFlatWindow* Window() const { return frame.Get(); }
    SText* Text() const { return frame ? frame->m_pText : nullptr; }

    NodeRef<CasinoBannerWindow> frame;
    // The game window it is shown over: a control of the same container as the frame, so it is read only
    // while the frame lives.
    SControl* anchor = nullptr;
    uint32_t shownAt = 0;
    bool big = false;
    uint32_t colour = 0;
    bool queued = false;
    int32_t queuedCurrency = 0;
    int64_t queuedStake = 0;
    int64_t queuedNet = 0;
};

extern CasinoResultBanner g_CasinoResultBanner;

// Builds the hidden banner as a top-level control of the container (forgets the old one first).
void BuildCasinoResultBanner(SControlContainer* pContainer);
// Shows one round's result over the anchor (stake and net in the currency's units) at the game clock.
void ShowCasinoResult(SControl* pAnchor, int32_t nCurrency, int64_t nStake, int64_t nNet);
void ShowCasinoResultAt(SControl* pAnchor, int32_t nCurrency, int64_t nStake, int64_t nNet, uint32_t uNow);
// Keeps one result (a newer one replaces it) for a game that plays an animation first.
void QueueCasinoResult(int32_t nCurrency, int64_t nStake, int64_t nNet);
// Shows the queued result over the anchor, if there is one.
void ShowQueuedCasinoResult(SControl* pAnchor);
