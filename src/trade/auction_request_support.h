// What the request windows' drawing and their controls share: the window state and controls, showing a
// window beside the main window, and the amounts (totals held at the largest amount, fee and city tax).
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

#include "field/field_scene.h"
#include "trade/auction_amounts.h"
#include "trade/auction_request.h"
#include "trade/auction_window.h"
#include "trade/auction_window_state.h"

namespace auctionrequest {

constexpr int32_t kLargestQuantityDefault = 999;

inline AuctionWindowState& State() {
    return g_AuctionWindowState;
}
inline AuctionRequestControls& Controls() {
    return g_AuctionRequestControls;
}

inline void Show(SControl* p, bool bShow) {
    if (p != nullptr) {
        p->SetVisible(bShow ? 1 : 0);
    }
}

inline void Notice(KXFieldScene& rScene, const char* szText) {
    rScene.ShowAuctionNotice(szText);
}

inline void ShowNear(AuctionWindow* w, float fDx, float fDy) {
    if (w == nullptr) {
        return;
    }
    if (w->IsVisible() == 0) {
        if (AuctionWindow* pMain = g_AuctionWindowControls.main.Get()) {
            w->SetPosition(pMain->m_fX + ScaleAuctionX(fDx), pMain->m_fY + ScaleAuctionY(fDy));
        }
    }
    w->SetVisible(1);
}

inline int64_t LowestPrice() {
    const AuctionWindowState& st = State();
    return st.m_bLastBoardValid != 0 && st.m_LastBoard.m_nLowestUnitPrice >= 2 ? st.m_LastBoard.m_nLowestUnitPrice : 1;
}

inline int32_t LargestQuantity() {
    const AuctionWindowState& st = State();
    return st.m_bLastBoardValid != 0 && st.m_LastBoard.m_nLargestQuantity >= 1 ? st.m_LastBoard.m_nLargestQuantity
                                                                               : kLargestQuantityDefault;
}

// A total of a quantity at a price, held at the largest amount instead of wrapping: a server's unit price
// near the 64-bit edge times a quantity must not turn into a small or negative total.
inline int64_t MultiplyAmount(int64_t nQuantity, int64_t nPrice) {
    const __int128 n = static_cast<__int128>(nQuantity) * nPrice;
    return int64_t(std::clamp<__int128>(n, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()));
}

struct FeeSplit {
    int64_t nFee = 0;
    int64_t nTax = 0;
};
// Fee and city tax of an amount with the board's percents; both 0 when together above the amount. The
// percents are the server's: a negative one takes nothing (a fee never adds to what the seller gets), and
// the shares are compared in 128 bits, so the amount less both never overflows.
inline FeeSplit SplitFees(int64_t nAmount) {
    const MsgAuctionReply3973& b = State().m_LastBoard;
    const __int128 nFee = static_cast<__int128>(nAmount) * std::max(0, b.m_nFeePercent) / 100;
    const __int128 nTax = static_cast<__int128>(nAmount) * std::max(0, b.m_nTaxPercent) / 100;
    if (nFee + nTax > nAmount || nFee < 0 || nTax < 0) {
        return FeeSplit{};
    }
    return FeeSplit{int64_t(nFee), int64_t(nTax)};
}

} // namespace auctionrequest
