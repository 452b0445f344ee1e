// The price-history window: the delayed request for one item, the reply that may switch to a currency
// with sales, and the drawing of the week's figures and seven daily bars.
#include "trade/auction_price_history.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "core/game_clock.h"
#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "trade/auction_amounts.h"
#include "trade/auction_texts.h"
#include "trade/auction_window.h"
#include "trade/auction_window_replies.h"
#include "trade/auction_window_state.h"
#include "ui/s_button.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

// Shows a week of sales figures for one item, in one currency at a time. Opening the window
// records the item, marks the last reply as stale and sets a pending item with a due time; a reply
// for that same item is then stored and may change the currency. Opening, switching currency and
// receiving a reply all end in ShowAuctionPriceHistory, which redraws everything from
// g_AuctionWindowState into the controls kept here. Those controls must be built first, once the
// window itself exists.
AuctionPriceHistoryControls g_AuctionPriceHistoryControls;

namespace {

constexpr uint32_t kBarColour = 0xFFF0C878;

AuctionWindowState& State() {
    return g_AuctionWindowState;
}

// Currencies offered for the history: those of the last list and board pages, and any with sales.
uint32_t OfferedMask() {
    uint32_t uMask = 0;
    for (int32_t n = 0; n < kAuctionCurrencyCount; ++n) {
        if (IsPriceHistoryCurrency(n)) {
            uMask |= 1u << n;
        }
    }
    return uMask;
}

} // namespace

void BuildAuctionPriceHistoryControls(KXFieldScene& rScene) {
    AuctionPriceHistoryControls& c = g_AuctionPriceHistoryControls;
    // The old pointers are dropped before the window is looked up, so a missing window leaves none
    // from an earlier build.
    c = AuctionPriceHistoryControls{};
    AuctionWindow* w = g_AuctionWindowControls.priceHistory.Get();
    if (w == nullptr) {
        return;
    }
    IEventListener* pListener = rScene.m_pControlContainer.get();
    c.pTitle = NewAuctionText(w, 10, 8, 290, kAuctionTitleColour, kTextAlignLeft);
    NewAuctionButton(w, pListener, kAuctionHistoryCloseId, 306, 6, 26, 22, "X");
    c.pCurrency = NewAuctionButton(w, pListener, kAuctionHistoryCurrencyId, 10, 38, 120, 22, "");
    const uint32_t adwLine[4] = {kAuctionPlainColour, kAuctionLabelColour, kAuctionSecondaryColour,
                                 kAuctionSecondaryColour};
    for (int i = 0; i < 4; ++i) {
        c.apLines[i] = NewAuctionText(w, 10, 68.0f + 18.0f * float(i), 320, adwLine[i], kTextAlignLeft);
    }
    for (int n = 0; n < 7; ++n) {
        // Columns are 44 apart, from 18 for n = 0 to 282 for n = 6. The redraw puts day 6 - n in
        // column n, so texts and bars must keep the same order.
        const float x = 18.0f + 44.0f * float(n);
        c.apValues[n] = NewAuctionText(w, x - 4, 262, 44, kAuctionLabelColour, kTextAlignCentre);
        c.apDays[n] = NewAuctionText(w, x - 4, 278, 44, kAuctionSecondaryColour, kTextAlignCentre);
    }
    // The bars come last: the texts above are met first.
    for (int n = 0; n < 7; ++n) {
        auto* pBar = new SPanel(-2, 18.0f + 44.0f * float(n), kAuctionHistoryBarBase, 34, 2, kBarColour, 4);
        pBar->m_bTakesMouse = 0;
        w->AddChild(pBar);
        c.apBars[n] = pBar;
    }
}

bool IsPriceHistoryCurrency(int32_t nCurrency) {
    // The range check must come first: it guards both the shift and the index into m_aStats.
    if (nCurrency < 0 || nCurrency >= kAuctionCurrencyCount) {
        return false;
    }
    const AuctionWindowState& st = State();
    const uint32_t uBit = 1u << nCurrency;
    // The list's mask counts only once a list page has arrived; until then the board's mask and
    // the stored history decide.
    const uint32_t uList = st.m_bLastListValid != 0 ? GetListCurrencyMask() : 0u;
    const uint32_t uBoard = GetBoardCurrencyMask();
    if (((uList | uBoard) & uBit) != 0) {
        return true;
    }
    // Sales make a currency selectable even when neither page allows it. Opening another item
    // clears the valid flag, so the previous item's sales stop counting at once.
    return st.m_bLastHistoryValid != 0 && st.m_LastHistory.m_aStats[nCurrency].m_nSales > 0;
}

// Height is the percent of the week's largest average, before screen scaling: 50 of 200 gives 25.
// A tiny share such as 1 of 200 rounds down to 0 and is raised to 3, so a day with sales stays
// taller than the 2 of an empty day.
float AuctionHistoryBarHeight(int64_t nValue, int64_t nLargest) {
    if (nValue <= 0 || nLargest <= 0) {
        return 2.0f;
    }
    // Wide product: a server's average near the top of the 64-bit range must not overflow the percent.
    const int64_t nPercent = int64_t(static_cast<__int128>(nValue) * 100 / nLargest);
    return float(std::max<int64_t>(3, nPercent));
}

void OpenAuctionPriceHistory(KXFieldScene& rScene, int32_t nItemCode) {
    AuctionWindowState& st = State();
    if (!g_AuctionWindowControls.priceHistory || nItemCode <= 0) {
        return;
    }
    st.m_nHistoryItem = nItemCode;
    st.m_bLastHistoryValid = 0;
    st.m_nHistoryCurrency = GetDefaultBoardCurrency();
    // Opening again overwrites the pending item and restarts the delay, so after several quick
    // picks only the last item is left pending.
    st.m_nHistoryPendingItem = nItemCode;
    st.m_dwHistoryDue = GetGameTimeNow() + kAuctionHistoryDelayMs;
    ShowAuctionPriceHistory(rScene);
}

void ShowAuctionPriceHistory(KXFieldScene&) {
    AuctionWindowState& st = State();
    AuctionPriceHistoryControls& c = g_AuctionPriceHistoryControls;
    AuctionWindow* w = g_AuctionWindowControls.priceHistory.Get();
    if (w == nullptr) {
        return;
    }
    char sz[192];
    FormatStringById(sz, sizeof(sz), 3029, "Price history, 7 days: %s", GetItemDef(st.m_nHistoryItem).m_szName);
    SetAuctionText(c.pTitle, sz, 0);
    SetAuctionButtonText(c.pCurrency, GetAuctionCurrencyName(st.m_nHistoryCurrency));
    if (c.pCurrency != nullptr) {
        // With fewer than two currencies on offer there is nothing to switch to, so the button is
        // hidden.
        c.pCurrency->SetVisible(std::popcount(OfferedMask()) >= 2 ? 1 : 0);
    }
    // The clamp guards the array index only; the stored currency is left as it is.
    const int32_t nCurrency = std::clamp(st.m_nHistoryCurrency, 0, kAuctionCurrencyCount - 1);
    // Until a reply is valid a zeroed entry stands in, so the code below draws empty lines, dashes
    // and flat bars without a case of its own.
    const AuctionPriceStats entry =
        st.m_bLastHistoryValid != 0 ? st.m_LastHistory.m_aStats[nCurrency] : AuctionPriceStats{};
    // This test must precede the sales test: the zeroed entry also has no sales and would be
    // reported as such while still loading.
    if (st.m_bLastHistoryValid == 0) {
        SetAuctionText(c.apLines[0], GetStringById(3059, "Loading..."), kAuctionSecondaryColour);
        SetAuctionText(c.apLines[1], "", 0);
    } else if (entry.m_nSales < 1) {
        SetAuctionText(c.apLines[0], GetStringById(3034, "No sales in the last 7 days"), kAuctionSecondaryColour);
        SetAuctionText(c.apLines[1], "", 0);
    } else {
        FormatStringById(sz, sizeof(sz), 3030, "Average %s   Lowest %s   Highest %s",
                         FormatAuctionAmount(entry.m_nWeekAverage).m_sz, FormatAuctionAmount(entry.m_nLowest).m_sz,
                         FormatAuctionAmount(entry.m_nHighest).m_sz);
        SetAuctionText(c.apLines[0], sz, kAuctionPlainColour);
        FormatStringById(sz, sizeof(sz), 3031, "%d sales, %d units (%d to buy requests)", entry.m_nSales,
                         entry.m_nUnitsSold, entry.m_nUnitsSoldToRequests);
        SetAuctionText(c.apLines[1], sz, 0);
    }
    // The buffer still holds earlier text, so it is emptied to leave the line blank when there is
    // no listing; the same is done for the best request.
    sz[0] = '\0';
    if (entry.m_nCheapestListing > 0) {
        FormatStringById(sz, sizeof(sz), 3032, "Cheapest listing now: %s",
                         FormatAuctionAmount(entry.m_nCheapestListing).m_sz);
    }
    SetAuctionText(c.apLines[2], sz, 0);
    sz[0] = '\0';
    if (entry.m_nBestRequest > 0) {
        FormatStringById(sz, sizeof(sz), 3033, "Best buy request now: %s",
                         FormatAuctionAmount(entry.m_nBestRequest).m_sz);
    }
    SetAuctionText(c.apLines[3], sz, 0);
    // Starting from 0 ignores negative averages; if no day had sales it stays 0 and each bar gets
    // height 2.
    int64_t nLargest = 0;
    for (int64_t nValue : entry.m_anDayAverage) {
        nLargest = std::max(nLargest, nValue);
    }
    for (int n = 0; n < 7; ++n) {
        const int d = 6 - n;
        const int64_t nValue = entry.m_anDayAverage[d];
        const float fHeight = AuctionHistoryBarHeight(nValue, nLargest);
        if (SPanel* pBar = c.apBars[n]) {
            // The top moves up by the height, so the foot stays on the base line. m_fX is the
            // bar's own current position and is passed back without scaling it again.
            pBar->SetPosition(pBar->m_fX, ScaleAuctionY(kAuctionHistoryBarBase - fHeight));
            pBar->SetSize(ScaleAuctionX(34), ScaleAuctionY(fHeight));
        }
        SetAuctionText(c.apValues[n], nValue <= 0 ? "-" : FormatAuctionAmount(nValue).m_sz, 0);
        if (d == 0) {
            std::snprintf(sz, sizeof(sz), "%s", GetStringById(3060, "Today"));
        } else {
            FormatStringById(sz, sizeof(sz), 3035, "%dd ago", d);
        }
        SetAuctionText(c.apDays[n], sz, 0);
    }
    // Placed beside the main window only when it was hidden, so a redraw does not move a window
    // already on screen.
    if (w->IsVisible() == 0) {
        if (AuctionWindow* pMain = g_AuctionWindowControls.main.Get()) {
            w->SetPosition(pMain->m_fX + ScaleAuctionX(110), pMain->m_fY + ScaleAuctionY(40));
        }
    }
    w->SetVisible(1);
}

// The result tells whether the id belongs to this window, not whether anything changed.
bool OnAuctionPriceHistoryControl(KXFieldScene& rScene, int32_t nId) {
    AuctionWindowState& st = State();
    if (nId == kAuctionHistoryCloseId) {
        if (AuctionWindow* w = g_AuctionWindowControls.priceHistory.Get()) {
            w->SetVisible(0);
        }
        return true;
    }
    if (nId != kAuctionHistoryCurrencyId) {
        return false;
    }
    // Steps to the next offered currency, wrapping round: from 2 with 0 and 2 offered it goes to
    // 0. The last of the three steps comes back to the start, so a sole offered currency stays
    // selected.
    int32_t nCurrency = std::clamp(st.m_nHistoryCurrency, 0, kAuctionCurrencyCount - 1);
    for (int32_t n = 0; n < kAuctionCurrencyCount; ++n) {
        nCurrency = (nCurrency + 1) % kAuctionCurrencyCount;
        if (IsPriceHistoryCurrency(nCurrency)) {
            st.m_nHistoryCurrency = nCurrency;
            break;
        }
    }
    ShowAuctionPriceHistory(rScene);
    return true;
}

void OnAuctionPriceHistoryReply(KXFieldScene& rScene, const MsgAuctionReply3974& rPage) {
    AuctionWindowState& st = State();
    // A reply for an item opened earlier is dropped, so it can't fill the window of the item now
    // shown.
    if (!g_AuctionWindowControls.priceHistory || rPage.m_nItemCode != st.m_nHistoryItem) {
        return;
    }
    // Stored before the currency is checked, because IsPriceHistoryCurrency reads the stored page
    // and its valid flag.
    st.m_LastHistory = rPage;
    st.m_bLastHistoryValid = 1;
    const int32_t nShown = st.m_nHistoryCurrency;
    const bool bShownOk = nShown >= 0 && nShown < kAuctionCurrencyCount && IsPriceHistoryCurrency(nShown) &&
                          rPage.m_aStats[nShown].m_nSales > 0;
    // A shown currency with sales is kept. Otherwise the lowest-numbered one with sales is taken:
    // with 1 shown and sales only in 2, it becomes 2. With no sales at all the choice stays, and
    // the window says so.
    if (!bShownOk) {
        for (int32_t n = 0; n < kAuctionCurrencyCount; ++n) {
            if (rPage.m_aStats[n].m_nSales > 0) {
                st.m_nHistoryCurrency = n;
                break;
            }
        }
    }
    ShowAuctionPriceHistory(rScene);
}
