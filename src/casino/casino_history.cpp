// The history window: built hidden with the rules window, opened by a game's History button, paged and
// filtered by its own buttons; each 3965 reply redraws the cells, the net line and the page line.
#include "casino/casino_history.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/casino_result_banner.h"
#include "casino/casino_rules_messages.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

// Holds the one history window's controls together with the game, filter and page being viewed. A
// click changes game, filter or page in OnCasinoHistoryControl, SendCasinoHistoryRequest sends
// those values and blanks the cells, and ShowCasinoHistoryReply fills them again from the answer.
// BuildCasinoHistory has to run first; it sets root last, and the request, reply and click paths
// test root before using the other controls, which they do not check one by one. Filter 0 is this
// game, 1 all games and 2 recent races, and race rows have a layout of their own.
CasinoHistoryState g_CasinoHistoryState;

namespace {

constexpr float kHistoryWidth = 620.0f;
constexpr float kHistoryHeight = 422.0f;
// The last column ends at 504 + 104 = 608, which leaves the 620-wide window the same margin of 12
// as on the left.
constexpr float kColumnX[kCasinoHistoryColumns] = {12, 106, 200, 322, 504};
constexpr float kColumnWidth[kCasinoHistoryColumns] = {92, 92, 120, 180, 104};
// Indexed by the game number of the buttons and gives the history index used in messages and
// names: game 0 is history 7 (Tui Tong Zi), game 2 is history 0 (Sic Bo).
constexpr int32_t kHistoryIndexOfGame[kCasinoGameCount] = {7, 6, 0, 1, 2, 3, 4, 5};
constexpr const char* kTabDefaults[kCasinoHistoryTabs] = {"This game", "All games", "Recent races"};

// Reads the row's n-th 32-bit detail, counted from 0; what a detail means depends on the row's
// game.
int32_t Detail(const uint8_t* pRow, int n) {
    return ReadCasinoI32(pRow, kHistoryRowDetails + 4 * size_t(n));
}

// One more than the value, without overflowing.
int32_t Next(int32_t n) {
    // The sum is done unsigned because signed overflow is undefined, and the value comes straight
    // from a message.
    return static_cast<int32_t>(static_cast<uint32_t>(n) + 1u);
}

// A value in half points as its two "%d.%d" parts.
int32_t HalfWhole(int32_t n) {
    // With HalfFive this prints half points without floating point: 17 gives 8 and 5, shown as
    // 8.5, and 16 gives 8 and 0, shown as 8.0.
    return n / 2;
}
int32_t HalfFive(int32_t n) {
    return n % 2 != 0 ? 5 : 0;
}

// Neither index is checked here, so callers must stay within kCasinoHistoryLines and
// kCasinoHistoryColumns.
void SetCell(int r, int c, const char* szText, uint32_t dwColour) {
    SetLabelText(g_CasinoHistoryState.cells[r][c], szText, dwColour);
}

void ClearCells() {
    for (int r = 0; r < kCasinoHistoryLines; ++r) {
        for (int c = 0; c < kCasinoHistoryColumns; ++c) {
            SetCell(r, c, "", kCasinoLight);
        }
    }
}

// Works from the stored filter and game alone, so it can run both when a request goes out and when
// its reply arrives.
void RefreshHeadersAndTabs() {
    CasinoHistoryState& s = g_CasinoHistoryState;
    const char* szHeaders = s.filter == 2 ? GetStringById(2526, "Race|Time|Finish (1st 2nd 3rd)|Gold pool|Gold pays")
                                          : GetStringById(2522, "Time|Game|Bet|Result|Net");
    for (int c = 0; c < kCasinoHistoryColumns; ++c) {
        char szHeader[64];
        GetListItem(szHeaders, c, szHeader, sizeof(szHeader));
        SetLabelText(s.headers[c], szHeader, kCasinoGold);
    }
    for (int t = 0; t < kCasinoHistoryTabs; ++t) {
        // The third tab, recent races, is shown only when the window was opened for the horse
        // race; the first two are shown for any game.
        s.tabs[t]->SetVisible(t < 2 || s.game == kHorseRaceHistoryIndex ? 1 : 0);
        s.tabs[t]->SetSelected(t == s.filter ? 1 : 0);
    }
}

void ShowRaceRow(int r, const uint8_t* pRow) {
    char sz[64];
    FormatStringById(sz, sizeof(sz), 2525, "Race %d", ReadCasinoI32(pRow, kRaceRowNumber));
    SetCell(r, 0, sz, kCasinoGold);
    FormatRecordTime(GetMsgU32(pRow, kRaceRowTime), sz, sizeof(sz));
    SetCell(r, 1, sz, kCasinoValue);
    // The placed horses are three 32-bit numbers counted from 0, and players see them counted from
    // 1.
    FormatStringById(sz, sizeof(sz), 2527, "%d  %d  %d", Next(ReadCasinoI32(pRow, kRaceRowPlaced)),
                     Next(ReadCasinoI32(pRow, kRaceRowPlaced + 4)), Next(ReadCasinoI32(pRow, kRaceRowPlaced + 8)));
    SetCell(r, 2, sz, kCasinoLight);
    const int32_t nPool = ReadCasinoI32(pRow, kRaceRowPool);
    FormatGroupedNumber(sz, sizeof(sz), nPool);
    SetCell(r, 3, sz, kCasinoValue);
    const int32_t nPays = ReadCasinoI32(pRow, kRaceRowPays);
    if (nPays > 0) {
        // The payout is in thousandths and is cut, not rounded, to hundredths: 2345 prints x2.34.
        // With no payout, an empty pool shows a dash and a pool with money in it shows as
        // refunded.
        std::snprintf(sz, sizeof(sz), "x%d.%02d", nPays / 1000, nPays % 1000 / 10);
    } else if (nPool <= 0) {
        std::snprintf(sz, sizeof(sz), "-");
    } else {
        std::snprintf(sz, sizeof(sz), "%s", GetStringById(2528, "Refunded"));
    }
    SetCell(r, 4, sz, kCasinoGreen);
}

void ShowRoundRow(int r, const uint8_t* pRow) {
    char sz[64];
    FormatRecordTime(GetMsgU32(pRow, kHistoryRowTime), sz, sizeof(sz));
    SetCell(r, 0, sz, kCasinoValue);
    GetCasinoGameName(ReadCasinoI32(pRow, kHistoryRowGame), sz, sizeof(sz));
    SetCell(r, 1, sz, kCasinoGameNameColour);
    char szAmount[48];
    FormatGroupedNumber(szAmount, sizeof(szAmount), ReadCasinoI32(pRow, kHistoryRowBet));
    std::snprintf(sz, sizeof(sz), "%s %s", szAmount, GetCurrencyText(ReadCasinoI32(pRow, kHistoryRowCurrency)));
    SetCell(r, 2, sz, kCasinoLight);
    FormatCasinoHistoryResult(pRow, sz, sizeof(sz));
    SetCell(r, 3, sz, kCasinoLight);
    const int32_t nNet = ReadCasinoI32(pRow, kHistoryRowNet);
    FormatGroupedNumber(szAmount, sizeof(szAmount), nNet);
    // Only the plus sign is added here, since FormatGroupedNumber already writes the minus. Zero
    // gets no sign and the grey colour.
    std::snprintf(sz, sizeof(sz), nNet > 0 ? "+%s" : "%s", szAmount);
    SetCell(r, 4, sz, nNet > 0 ? kCasinoGold : nNet < 0 ? kCasinoRed : kCasinoGrey);
}

void ShowNetLine(const uint8_t* pMessage, bool bRaces) {
    CasinoHistoryState& s = g_CasinoHistoryState;
    // Race rows show general results, not the player's own bets, so the net line is blanked.
    if (bRaces) {
        SetLabelText(s.net, "", kCasinoValue);
        return;
    }
    char szJoined[160] = "";
    size_t uUsed = 0;
    for (int c = 0; c < kCasinoCurrencyCount; ++c) {
        const int32_t nNet = ReadCasinoI32(pMessage, kCasinoHistoryNetToday + 4 * size_t(c));
        // Currencies with no change today are left out. Nets of 1500, 0 and -20 give "Gold +1,500
        // Honor -20" with the default names, and if all are zero the line shows a plain 0.
        if (nNet == 0) {
            continue;
        }
        char szAmount[48];
        FormatGroupedNumber(szAmount, sizeof(szAmount), nNet);
        const int n = std::snprintf(szJoined + uUsed, sizeof(szJoined) - uUsed, nNet > 0 ? "%s +%s   " : "%s %s   ",
                                    GetCurrencyText(c), szAmount);
        // snprintf returns the length it wanted, not what it wrote. Capping the total at 159 keeps
        // the next write inside the buffer, with room for the terminator, even after a cut.
        uUsed = n > 0 ? std::min(sizeof(szJoined) - 1, uUsed + size_t(n)) : uUsed;
    }
    char szLine[192];
    FormatStringById(szLine, sizeof(szLine), 2523, "Today's net: %s", uUsed > 0 ? szJoined : "0");
    SetLabelText(s.net, szLine, kCasinoValue);
}

} // namespace

// Returns -1 for a game number outside the table, so the array is never read out of bounds.
int32_t GetCasinoHistoryIndex(int32_t nGame) {
    return nGame >= 0 && nGame < kCasinoGameCount ? kHistoryIndexOfGame[nGame] : -1;
}

// Chooses the wording by history index, because the details are laid out differently for each
// game. The text is emptied first, so an unknown game gives an empty cell.
void FormatCasinoHistoryResult(const uint8_t* pRow, char* szOut, size_t uSize) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    szOut[0] = '\0';
    switch (ReadCasinoI32(pRow, kHistoryRowGame)) {
    case 0:
        FormatStringById(szOut, uSize, 2511, "Dice %d-%d-%d", Detail(pRow, 2), Detail(pRow, 3), Detail(pRow, 4));
        break;
    case 1:
        FormatStringById(szOut, uSize, 2512, "No. %d (%d spots)", Detail(pRow, 0), Detail(pRow, 1));
        break;
    case 2:
        FormatStringById(szOut, uSize, 2513, "You %d : Dealer %d", Detail(pRow, 0), Detail(pRow, 1));
        break;
    case 3:
        FormatStringById(szOut, uSize, 2514, "Player %d : Banker %d", Detail(pRow, 1), Detail(pRow, 2));
        break;
    case 4:
        // Detail 0 tells how the round ended: 2 is a wrong guess, and anything else is shown as
        // collected. Detail 1 is the number of right guesses either way.
        if (Detail(pRow, 0) == 2) {
            FormatStringById(szOut, uSize, 2516, "Wrong after %d right", Detail(pRow, 1));
        } else {
            FormatStringById(szOut, uSize, 2515, "Collected after %d right", Detail(pRow, 1));
        }
        break;
    case 5:
        // A nonzero detail 3 marks a refund, so no winner is named. The horse numbers count from 0
        // and are shown from 1.
        if (Detail(pRow, 3) != 0) {
            FormatStringById(szOut, uSize, 2518, "Horse %d, refunded", Next(Detail(pRow, 0)));
        } else {
            FormatStringById(szOut, uSize, 2517, "Horse %d, winner %d", Next(Detail(pRow, 0)), Next(Detail(pRow, 1)));
        }
        break;
    case 6:
        std::snprintf(szOut, uSize, "%s %s %s", GetCasinoSymbolText(Detail(pRow, 0)),
                      GetCasinoSymbolText(Detail(pRow, 1)), GetCasinoSymbolText(Detail(pRow, 2)));
        break;
    case 7: {
        // Both totals are in half points: 17 and 10 print as 8.5 and 5.0.
        const int32_t p = Detail(pRow, 4);
        const int32_t b = Detail(pRow, 5);
        FormatStringById(szOut, uSize, 2520, "Player %d.%d : Banker %d.%d", HalfWhole(p), HalfFive(p), HalfWhole(b),
                         HalfFive(b));
        break;
    }
    default:
        break;
    }
}

void BuildCasinoHistory(SControlContainer* pContainer) {
    CasinoHistoryState& s = g_CasinoHistoryState;
    s.Reset();
    CasinoSharedWindow* pWindow =
        NewCasinoSharedWindow(pContainer, kCasinoHistoryWindowId, kHistoryWidth, kHistoryHeight,
                              (GetRenderWidth() - kHistoryWidth) / 2.0f, GetRenderHeight() * 0.1f);
    // Returns before root is set, so there is no window for requests, replies or clicks to act on.
    if (pWindow == nullptr) {
        return;
    }
    s.title = NewCasinoText(pWindow, 12, 8, 460, 18, kCasinoGold, kTextAlignLeft);
    const char* szTabs = GetStringById(2521, "This game|All games|Recent races");
    for (int t = 0; t < kCasinoHistoryTabs; ++t) {
        char szCaption[64];
        GetListItem(szTabs, t, szCaption, sizeof(szCaption));
        // The tab number is the id's offset from the first tab id, and OnCasinoHistoryControl
        // turns it back into the filter. An item missing from the text list falls back to its own
        // default caption.
        s.tabs[t] = AddCasinoFlatButton(pWindow, pContainer, kCasinoHistoryFirstTabId + t, 12.0f + 124.0f * float(t),
                                        38, 118, 24, szCaption[0] != '\0' ? szCaption : kTabDefaults[t], 1);
    }
    for (int c = 0; c < kCasinoHistoryColumns; ++c) {
        // Only the last column, which holds signed amounts or payouts, is aligned right; header
        // and cells share the setting so that they line up.
        const int32_t nAlign = c == 4 ? kTextAlignRight : kTextAlignLeft;
        s.headers[c] = NewCasinoText(pWindow, kColumnX[c], 68, kColumnWidth[c], 16, kCasinoGold, nAlign);
        for (int r = 0; r < kCasinoHistoryLines; ++r) {
            // Rows are 26 apart and the text starts 5 below the top of its stripe, which begins at
            // 92. Changing the spacing here means changing it for the stripes too.
            s.cells[r][c] = NewCasinoText(pWindow, kColumnX[c], 97.0f + 26.0f * float(r), kColumnWidth[c], 16,
                                          kCasinoLight, nAlign);
        }
    }
    // Overlaps the first row of cells, so a request clears the cells before writing here, and a
    // reply with records blanks this text.
    s.status = NewCasinoText(pWindow, 12, 100, 596, 16, kCasinoGrey, kTextAlignLeft);
    s.net = NewCasinoText(pWindow, 12, 360, 596, 16, kCasinoValue, kTextAlignLeft);
    s.pageLabel = NewCasinoText(pWindow, 230, 392, 160, 16, kCasinoLight, kTextAlignCentre);
    s.prevButton = AddCasinoFlatButton(pWindow, pContainer, kCasinoHistoryPrevId, 150, 388, 70, 24, "<", 0);
    s.nextButton = AddCasinoFlatButton(pWindow, pContainer, kCasinoHistoryNextId, 400, 388, 70, 24, ">", 0);
    AddCasinoFlatButton(pWindow, pContainer, kCasinoHistoryCloseId, 586, 4, 28, 22, "X", 0);
    // Added last: a window walks its children from the newest, so the stripes are drawn beneath the cells.
    for (int r = 0; r < kCasinoHistoryLines; ++r) {
        auto* pStripe =
            new SPanel(-2, 6, 92.0f + 26.0f * float(r), 608, 24, r % 2 != 0 ? kCasinoRowOdd : kCasinoRowEven, 4);
        // Keeps the stripes from taking the mouse, as they are only background.
        pStripe->m_bTakesMouse = 0;
        pWindow->AddChild(pStripe);
        s.rowBackgrounds[r] = pStripe;
    }
    // Set only once all the controls exist, because a set root is the sign for the other functions
    // that they can be used.
    s.root.Set(pWindow);
}

void ShowCasinoHistoryReply(const uint8_t* pMessage) {
    CasinoHistoryState& s = g_CasinoHistoryState;
    // A reply that arrives after the window was closed is dropped; opening it again sends a fresh
    // request.
    if (pMessage == nullptr || !s.root || s.root->IsVisible() == 0) {
        return;
    }
    const bool bRaces = ReadCasinoI32(pMessage, kCasinoHistoryKind) == 1;
    // Drops a reply of the other kind, for example rounds arriving after the player switched to
    // the races tab. Its rows would otherwise be read with the wrong layout.
    if (bRaces != (s.filter == 2)) {
        return;
    }
    const int32_t nTotal = ReadCasinoI32(pMessage, kCasinoHistoryTotal);
    // Rounds up to pages of ten: 23 records give 32 / 10 = 3 pages. The sum is 64-bit so that a
    // total near the 32-bit limit cannot overflow.
    const int64_t nPages = (int64_t(nTotal) + 9) / 10;
    // Even an empty history has one page, which also keeps the upper bound of the clamp below from
    // falling under 0.
    s.pageCount = nPages < 1 ? 1 : static_cast<int32_t>(nPages);
    // Kept inside the pages there are, so the page buttons never step past either end.
    s.page = std::clamp(ReadCasinoI32(pMessage, kCasinoHistoryPage), 0, s.pageCount - 1);
    ClearCells();
    if (nTotal > 0) {
        SetLabelText(s.status, "", kCasinoGrey);
    } else {
        SetLabelText(s.status, GetStringById(2524, "No records yet."), kCasinoGrey);
    }
    // The row count comes from the message, so it is limited to the lines that exist before it
    // indexes the cells.
    const int nRows = std::clamp(ReadCasinoI32(pMessage, kCasinoHistoryRows), 0, kCasinoHistoryLines);
    for (int r = 0; r < nRows; ++r) {
        const uint8_t* pRow = pMessage + kCasinoHistoryFirstRow + kCasinoHistoryRowBytes * size_t(r);
        if (bRaces) {
            ShowRaceRow(r, pRow);
        } else {
            ShowRoundRow(r, pRow);
        }
    }
    ShowNetLine(pMessage, bRaces);
    char szPage[64];
    FormatStringById(szPage, sizeof(szPage), 2792, "Page %d / %d", s.page + 1, s.pageCount);
    SetLabelText(s.pageLabel, szPage, kCasinoLight);
    // Pages count from 0 inside and from 1 in the label. These two conditions match the tests in
    // OnCasinoHistoryControl.
    s.prevButton->SetEnabled(s.page >= 1 ? 1 : 0);
    s.nextButton->SetEnabled(s.page + 1 < s.pageCount ? 1 : 0);
    RefreshHeadersAndTabs();
}

void KXFieldScene::SendCasinoHistoryRequest() {
    CasinoHistoryState& s = g_CasinoHistoryState;
    if (!s.root) {
        return;
    }
    MsgCasinoHistoryRequest msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_CasinoHistoryRequest;
    // Falls back to id 0 when there is no object manager.
    msg.m_header.m_wId = g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0;
    // Kind 1 asks for races and 0 for rounds, the same split ShowCasinoHistoryReply checks. Only
    // filter 0 names a game; the others send -1.
    msg.m_nKind = s.filter == 2 ? 1 : 0;
    msg.m_nGame = s.filter == 0 ? s.game : -1;
    msg.m_nPage = s.page;
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
    // The old rows go at once, so records of the previous page or filter do not stand under the
    // new headers while the reply is on its way.
    ClearCells();
    SetLabelText(s.status, GetStringById(2793, "Loading..."), kCasinoGrey);
    SetLabelText(s.net, "", kCasinoValue);
    RefreshHeadersAndTabs();
}

int32_t KXFieldScene::OnReceiveCasinoHistory(const uint8_t* pMessage) {
    ShowCasinoHistoryReply(pMessage);
    return 1;
}

// Handles the History buttons on the tables as well as the window's own controls, and returns 1
// whether or not the id led to anything.
int32_t KXFieldScene::OnCasinoHistoryControl(int32_t nControlId) {
    CasinoHistoryState& s = g_CasinoHistoryState;
    if (!s.root) {
        return 1;
    }
    if (nControlId == kCasinoHistoryCloseId) {
        s.root->SetVisible(0);
    } else if (nControlId >= kCasinoHistoryButtonFirstId &&
               nControlId < kCasinoHistoryButtonFirstId + kCasinoGameCount) {
        // Button 61572 is game 2, which becomes history index 0. Filter and page start over so
        // that nothing carries over from the game viewed before.
        s.game = GetCasinoHistoryIndex(nControlId - kCasinoHistoryButtonFirstId);
        s.filter = 0;
        s.page = 0;
        char szName[64];
        GetCasinoGameName(s.game, szName, sizeof(szName));
        char szTitle[96];
        FormatStringById(szTitle, sizeof(szTitle), 2510, "%s - History", szName);
        SetLabelText(s.title, szTitle, kCasinoGold);
        // Shown before the request is sent, because a reply that finds the window hidden is
        // ignored.
        s.root->SetVisible(1);
        SendCasinoHistoryRequest();
    } else if (nControlId >= kCasinoHistoryFirstTabId && nControlId < kCasinoHistoryFirstTabId + kCasinoHistoryTabs) {
        s.filter = nControlId - kCasinoHistoryFirstTabId;
        // Another filter has its own number of pages, so the old page number may not exist there.
        s.page = 0;
        SendCasinoHistoryRequest();
    } else if (nControlId == kCasinoHistoryPrevId) {
        // The page moves before the reply comes, so the request asks for the new one; the reply
        // then sets it again, within the page count.
        if (s.page > 0) {
            --s.page;
            SendCasinoHistoryRequest();
        }
    } else if (nControlId == kCasinoHistoryNextId) {
        // Uses the page count from the latest accepted reply, so on the last page nothing is sent.
        if (s.page + 1 < s.pageCount) {
            ++s.page;
            SendCasinoHistoryRequest();
        }
    }
    return 1;
}
