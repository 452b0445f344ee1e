// The casino result banner: a framed "BIG WIN!", "WIN", "PUSH" or "LOSE" text shown over a game window for
// one second, or two and a half (blinking) after a big win.
#pragma once
#include <cstdint>

class SControl;
class SControlContainer;
class SFlatWindow;
class SText;

constexpr uint32_t kCasinoGold = 0xFFF0C878;
constexpr uint32_t kCasinoLight = 0xFFF2EEE6;
constexpr uint32_t kCasinoRed = 0xFFFF8A7A;
constexpr uint32_t kBannerBigWinMs = 2500;
constexpr uint32_t kBannerPlainMs = 1000;
constexpr uint32_t kBannerBlinkMs = 200;

struct CasinoResultBanner {
    SFlatWindow* window = nullptr; // owned by the control container
    SText* text = nullptr;         // child of the window
    // The game window it is shown over. Game windows live as long as the field scene, and the banner is
    // built again with each field scene, so the pointer never outlives its window.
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
