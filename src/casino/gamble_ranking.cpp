// The gambling ranking window: built hidden once per field scene; every opener asks for a page through
// SendGambleRankingRequest (one request per 3000 ms while unanswered), and each reply redraws it all.
#include "casino/gamble_ranking.h"

#include <cstdio>
#include <cstring>

#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/casino_result_banner.h"
#include "casino/casino_rules_messages.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_code_panel.h"
#include "field/field_scene.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

// Shows pages of a win and loss ranking by currency and board, with all its state in this one
// global. A click only sends a request; the shown currency, board and page change when the reply
// arrives. OnReceiveGambleRanking stores those values first, then redraws tabs, period, rows and
// own line from them and makes the window visible. BuildGambleRanking must have succeeded before
// that, and a set root is the sign of it for the handlers.
GambleRankingState g_GambleRankingState;

namespace {

constexpr float kRankingWidth = 460.0f;
constexpr float kRankingHeight = 420.0f;
constexpr uint32_t kClosedNoticeMs = 2000;
// The index is the board number. The build uses these as first captions, and
// RefreshGambleRankingTabs uses them as defaults for the string table.
constexpr const char* kBoardDefaults[2] = {"Top Winners", "Top Losers"};

// Takes the place in the whole ranking, not the line on the page, so the first line of the second
// page, place 11, gets the ordinary colour.
uint32_t PlaceColour(int64_t nPlace) {
    switch (nPlace) {
    case 1:
        return kRankingFirstColour;
    case 2:
        return kRankingSecondColour;
    case 3:
        return kRankingThirdColour;
    default:
        return kRankingOtherColour;
    }
}

// Splits the decimal digits into four, two and two without checking them as a calendar date:
// 12345678 would print as 1234/56/78.
void FormatRankingDate(int32_t nDate, char* szOut, size_t uSize) {
    std::snprintf(szOut, uSize, "%04d/%02d/%02d", nDate / 10000, nDate / 100 % 100, nDate % 100);
}

void ShowPeriod(const uint8_t* pMessage) {
    const int32_t nKind = ReadCasinoI32(pMessage, kRankingPeriodKind);
    const int32_t nStart = ReadCasinoI32(pMessage, kRankingPeriodStart);
    char szLine[128];
    // A missing start also means all time, so an empty date is not printed as a period.
    if (nKind == 0 || nStart == 0) {
        std::snprintf(szLine, sizeof(szLine), "%s", GetStringById(2179, "Period: all time"));
    } else {
        char szStart[24];
        char szEnd[24];
        FormatRankingDate(nStart, szStart, sizeof(szStart));
        FormatRankingDate(ReadCasinoI32(pMessage, kRankingPeriodEnd), szEnd, sizeof(szEnd));
        // Kind 1 is the week; every other non-zero kind is shown as a month.
        if (nKind == 1) {
            FormatStringById(szLine, sizeof(szLine), 2180, "This week: %s - %s", szStart, szEnd);
        } else {
            FormatStringById(szLine, sizeof(szLine), 2181, "This month: %s - %s", szStart, szEnd);
        }
    }
    SetLabelText(g_GambleRankingState.periodLabel, szLine, kRankingPeriodColour);
}

void ShowRows(const uint8_t* pMessage, uint32_t dwNetColour) {
    GambleRankingState& s = g_GambleRankingState;
    const int32_t nRows = ReadCasinoI32(pMessage, kRankingRows);
    // The loop runs over the window's lines, not the row count of the message, so a larger count
    // cannot index past the labels.
    for (int r = 0; r < kGambleRankingLines; ++r) {
        SText* pRounds = s.roundsLabels[r];
        // Lines beyond the received rows are blanked, or a short last page would keep names from
        // the page before.
        if (r >= nRows) {
            SetLabelText(s.rankLabels[r], "", kRankingOtherColour);
            SetLabelText(s.nameLabels[r], "", kRankingOtherColour);
            SetLabelText(s.netLabels[r], "", dwNetColour);
            pRounds->SetText("", 0);
            continue;
        }
        // Rows lie back to back after the fixed part of the message, and the row offsets used
        // below count from this address.
        const uint8_t* pRow = pMessage + kRankingFirstRow + kRankingRowBytes * size_t(r);
        // Wide enough that no page number from the server overflows the place.
        const int64_t nPlace = int64_t(s.page) * 10 + r + 1;
        // s.page must already be the page of this reply. On page 2 the first line is place 21.
        const uint32_t dwColour = PlaceColour(nPlace);
        char sz[48];
        std::snprintf(sz, sizeof(sz), "%lld", static_cast<long long>(nPlace));
        SetLabelText(s.rankLabels[r], sz, dwColour);
        // All 16 bytes may be the name; a double-byte character is never cut in half.
        char szName[17];
        std::memcpy(szName, pRow + kRankingRowName, 16);
        // Terminated at the full length first, so the cut below works on an ended string even when
        // all 16 bytes are used.
        szName[16] = '\0';
        szName[CutCodePageText(szName, 16)] = '\0';
        SetLabelText(s.nameLabels[r], szName, dwColour);
        FormatGroupedNumber(sz, sizeof(sz), ReadCasinoI64(pRow, kRankingRowNet));
        SetLabelText(s.netLabels[r], sz, dwNetColour);
        std::snprintf(sz, sizeof(sz), "%d", ReadCasinoI32(pRow, kRankingRowRounds));
        pRounds->SetText(sz, 0);
    }
}

// Chooses between three texts: a place of 1 or more gives the full line, place 0 with 5 rounds
// gives "not on this list" with the net, and no rounds gives the last text without numbers.
void ShowOwnLine(const uint8_t* pMessage) {
    const int32_t nPlace = ReadCasinoI32(pMessage, kRankingOwnPlace);
    const int32_t nRounds = ReadCasinoI32(pMessage, kRankingOwnRounds);
    char szNet[48];
    FormatGroupedNumber(szNet, sizeof(szNet), ReadCasinoI64(pMessage, kRankingOwnNet));
    char szLine[160];
    if (nPlace >= 1) {
        FormatStringById(szLine, sizeof(szLine), 2182, "You: No. %d   net %s   %d rounds", nPlace, szNet, nRounds);
    } else if (nRounds >= 1) {
        FormatStringById(szLine, sizeof(szLine), 2183, "You: not on this list   net %s   %d rounds", szNet, nRounds);
    } else {
        std::snprintf(szLine, sizeof(szLine), "%s", GetStringById(2184, "You: no rounds played yet"));
    }
    SetLabelText(g_GambleRankingState.ownLabel, szLine, kRankingOwnColour);
}

} // namespace

void BuildGambleRanking(SControlContainer* pContainer) {
    GambleRankingState& s = g_GambleRankingState;
    // Reset before the window is created: if creation fails, root stays unset and the handlers
    // leave without touching a label.
    s.Reset();
    // 230 is half of kRankingWidth and centres the window, so the two must change together. At a
    // render width of 1024 the left edge is at 282.
    CasinoSharedWindow* pWindow =
        NewCasinoSharedWindow(pContainer, kGambleRankingWindowId, kRankingWidth, kRankingHeight,
                              GetRenderWidth() / 2.0f - 230.0f, GetRenderHeight() * 0.14f);
    if (pWindow == nullptr) {
        return;
    }
    SText* pTitle = NewCasinoText(pWindow, 10, 8, 440, 18, kCasinoGold, kTextAlignLeft);
    SetLabelText(pTitle, GetStringById(2170, "Gambling Ranking"), kCasinoGold);
    for (int c = 0; c < kCasinoCurrencyCount; ++c) {
        // Ids run on from the first one, because OnGambleRankingControl gets the currency back by
        // subtracting it.
        s.currencyButtons[c] = AddCasinoFlatButton(pWindow, pContainer, kGambleRankingFirstCurrencyId + c,
                                                   10.0f + 100.0f * float(c), 34, 92, 24, GetCurrencyText(c), 1);
    }
    for (int b = 0; b < 2; ++b) {
        s.boardButtons[b] = AddCasinoFlatButton(pWindow, pContainer, kGambleRankingFirstBoardId + b,
                                                10.0f + 140.0f * float(b), 64, 132, 24, kBoardDefaults[b], 1);
    }
    s.periodLabel = NewCasinoText(pWindow, 10, 94, 440, 16, kRankingPeriodColour, kTextAlignLeft);
    struct Column {
        float fX;
        float fWidth;
        int32_t nAlign;
        int nTextId;
        const char* szDefault;
    };
    // One entry for each column; header and row texts share its position, width and alignment,
    // which keeps the numbers right-aligned under their titles.
    constexpr Column kColumns[4] = {{12, 46, kTextAlignLeft, 2171, "Rank"},
                                    {62, 140, kTextAlignLeft, 2172, "Character"},
                                    {210, 150, kTextAlignRight, 2173, "Net"},
                                    {370, 76, kTextAlignRight, 2174, "Rounds"}};
    // Must stay in the order of kColumns, since the same index picks the layout and the label
    // array to fill.
    SText** apColumns[4] = {s.rankLabels, s.nameLabels, s.netLabels, s.roundsLabels};
    for (int c = 0; c < 4; ++c) {
        const Column& col = kColumns[c];
        SText* pHeader = NewCasinoText(pWindow, col.fX, 108, col.fWidth, 16, kCasinoGold, col.nAlign);
        SetLabelText(pHeader, GetStringById(col.nTextId, col.szDefault), kCasinoGold);
        for (int r = 0; r < kGambleRankingLines; ++r) {
            apColumns[c][r] =
                NewCasinoText(pWindow, col.fX, 128.0f + 22.0f * float(r), col.fWidth, 16, kCasinoLight, col.nAlign);
        }
    }
    s.ownLabel = NewCasinoText(pWindow, 10, 354, 440, 16, kRankingOwnColour, kTextAlignLeft);
    s.pageLabel = NewCasinoText(pWindow, 150, 386, 160, 16, kCasinoLight, kTextAlignCentre);
    s.prevButton = AddCasinoFlatButton(pWindow, pContainer, kGambleRankingPrevId, 10, 382, 90, 26, "<", 0);
    s.nextButton = AddCasinoFlatButton(pWindow, pContainer, kGambleRankingNextId, 320, 382, 90, 26, ">", 0);
    s.closeButton = AddCasinoFlatButton(pWindow, pContainer, kGambleRankingCloseId, 426, 6, 26, 22, "X", 0);
    // Added last: a window walks its children from the newest, so the stripes are drawn beneath the texts.
    for (int r = 0; r < kGambleRankingLines; ++r) {
        auto* pStripe =
            new SPanel(-2, 6, 126.0f + 22.0f * float(r), 448, 20, r % 2 != 0 ? kCasinoRowOdd : kCasinoRowEven, 4);
        // The stripes lie under the whole row, so they are kept from taking the mouse.
        pStripe->m_bTakesMouse = 0;
        pWindow->AddChild(pStripe);
        s.rowBackgrounds[r] = pStripe;
    }
    // Set last, so a set root means that every label and button exists. The redraw methods rely on
    // this when they use those pointers without a null test.
    s.root.Set(pWindow);
}

void KXFieldScene::BuildGambleRankingWindow() {
    BuildGambleRanking(m_pControlContainer.get());
}

// Asks for one page and leaves currency, board and page alone, so the window still matches the
// last reply if no answer comes. A request during the hold is dropped, not queued.
void KXFieldScene::SendGambleRankingRequest(int32_t nCurrency, int32_t nBoard, int32_t nPage) {
    GambleRankingState& s = g_GambleRankingState;
    const uint32_t uNow = GetUIGameTime();
    // Unsigned: the hold also ends across a wrap of the clock.
    if (s.pending && uNow - s.sentAt < kGambleRankingHoldMs) {
        return;
    }
    MsgGamblingRankingRequest msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_GamblingRankingRequest;
    // The id is narrowed to the 16 bits of the header field, and 0 stands in while there is no
    // object manager.
    msg.m_header.m_wId = g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0;
    msg.m_nCurrency = nCurrency;
    msg.m_nBoard = nBoard;
    msg.m_nPage = nPage;
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
    // Ended by the next reply, or passed over once the hold time is up, so a lost reply does not
    // block the window for good.
    s.pending = true;
    s.sentAt = uNow;
}

// Marks the tabs from the stored currency and board, so those must be updated before the call.
// Captions are set again each time, replacing the ones from the build.
void KXFieldScene::RefreshGambleRankingTabs() {
    GambleRankingState& s = g_GambleRankingState;
    if (!s.root) {
        return;
    }
    for (int c = 0; c < kCasinoCurrencyCount; ++c) {
        s.currencyButtons[c]->SetText(GetCurrencyText(c));
        s.currencyButtons[c]->SetSelected(c == s.currency ? 1 : 0);
    }
    s.boardButtons[0]->SetText(GetStringById(2176, kBoardDefaults[0]));
    s.boardButtons[1]->SetText(GetStringById(2177, kBoardDefaults[1]));
    for (int b = 0; b < 2; ++b) {
        s.boardButtons[b]->SetSelected(b == s.board ? 1 : 0);
    }
}

int32_t KXFieldScene::OnReceiveGambleRanking(const uint8_t* pMessage) {
    GambleRankingState& s = g_GambleRankingState;
    // Cleared before any test, so even a reply that cannot be shown lets the next request go out
    // at once.
    s.pending = false;
    if (!s.root || pMessage == nullptr) {
        return 1;
    }
    // A closed ranking hides the window and shows a notice. The stored currency, board and page
    // stay, so a later opening asks for the same list.
    if (ReadCasinoI32(pMessage, kRankingClosed) != 0) {
        s.root->SetVisible(0);
        if (m_pMessagePanel != nullptr) {
            char szText[160];
            std::snprintf(szText, sizeof(szText), "%s",
                          GetStringById(2178, "The gambling ranking is not open right now"));
            m_pMessagePanel->ShowMessage(szText, kClosedNoticeMs);
            m_pMessagePanel->Show(1, 1);
        }
        return 1;
    }
    const int32_t nCurrency = ReadCasinoI32(pMessage, kRankingCurrency);
    // Later requests send this value back, so a currency out of range becomes 0. The board is
    // likewise reduced to 0 or 1 below.
    s.currency = nCurrency >= 0 && nCurrency < kCasinoCurrencyCount ? nCurrency : 0;
    s.board = ReadCasinoI32(pMessage, kRankingBoard) == 1 ? 1 : 0;
    s.page = ReadCasinoI32(pMessage, kRankingPage);
    s.pageCount = ReadCasinoI32(pMessage, kRankingPageCount);
    // The tabs and the rows read the values stored just above, so the drawing must come after
    // them.
    RefreshGambleRankingTabs();
    ShowPeriod(pMessage);
    ShowRows(pMessage, s.board == 1 ? kRankingLosersColour : kRankingWinnersColour);
    ShowOwnLine(pMessage);
    char szPage[64];
    // Pages count from 0 inside and from 1 on screen: page 0 of 3 reads "Page 1 / 3". The addition
    // is unsigned because a signed one could overflow at the largest page number.
    if (s.pageCount >= 1) {
        FormatStringById(szPage, sizeof(szPage), 2185, "Page %d / %d",
                         static_cast<int32_t>(static_cast<uint32_t>(s.page) + 1u), s.pageCount);
    } else {
        std::snprintf(szPage, sizeof(szPage), "%s", GetStringById(2186, "Nobody on this list yet"));
    }
    SetLabelText(s.pageLabel, szPage, kCasinoLight);
    // Shown only after everything is filled in, so the contents of an earlier reply do not appear
    // first.
    s.root->SetVisible(1);
    return 1;
}

int32_t KXFieldScene::OnGambleRankingControl(int32_t nControlId) {
    GambleRankingState& s = g_GambleRankingState;
    if (!s.root) {
        return 1;
    }
    // A new currency keeps the board but starts at page 0, as the old page may not exist in the
    // other list. The 3 must match the number of currency buttons.
    if (nControlId >= kGambleRankingFirstCurrencyId && nControlId < kGambleRankingFirstCurrencyId + 3) {
        SendGambleRankingRequest(nControlId - kGambleRankingFirstCurrencyId, s.board, 0);
    } else if (nControlId == kGambleRankingFirstBoardId || nControlId == kGambleRankingFirstBoardId + 1) {
        SendGambleRankingRequest(s.currency, nControlId - kGambleRankingFirstBoardId, 0);
    } else if (nControlId == kGambleRankingPrevId) {
        // On the first page the button does nothing, so a negative page is not requested.
        if (s.page > 0) {
            SendGambleRankingRequest(s.currency, s.board, s.page - 1);
        }
    } else if (nControlId == kGambleRankingNextId) {
        // Wide: a page from the server at the top of the range must not overflow.
        if (int64_t(s.page) + 1 < int64_t(s.pageCount)) {
            // Reached only when a further page exists: on page 1 of 2 the test is 2 < 2, and
            // nothing is sent.
            SendGambleRankingRequest(s.currency, s.board, s.page + 1);
        }
    } else if (nControlId == kGambleRankingCloseId) {
        // Only hides the window; the stored choice stays for the next opening.
        s.root->SetVisible(0);
    } else if (nControlId == kGambleRankingButtonId || nControlId == kGambleRankingSecondButtonId) {
        // The two opening buttons ask for the first page of the last currency and board. The
        // window appears when the reply comes, not on the click.
        SendGambleRankingRequest(s.currency, s.board, 0);
    }
    return 1;
}
