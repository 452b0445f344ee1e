// The ranking panel's logic: showing and hiding, the tabs and paging, the page requests, the rows filled
// from the reply record, the emblem retries and the row click that looks the player up.
#include "social/cape_ranking_sexy.h"

#include <cstdio>
#include <cstring>

#include "casino/gamble_ranking.h"
#include "characters/kx_human.h"
#include "core/game_socket.h"
#include "core/msg_header.h"
#include "core/sound_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_hud_values.h"
#include "rules/client_log.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "social/character_lookup_window.h"
#include "social/social_field_receivers.h"
#include "trade/trade_services.h"
#include "ui/s_control_container.h"
#include "ui/s_text.h"

namespace {

// Drives a ranking window whose controls and per-row data sit in the global g_RankingWindowState,
// while board, filter, page and flags belong to the panel object. Tab, filter and paging clicks
// reach OnControlEvent, which changes the selection and sends a page request. OnReceiveRankingPage
// copies the page, page count, flags and filter into the panel and calls FillRows, which rebuilds
// the ten rows from g_abRankingRecord and ends with RefreshTabs. ClearRow, FillRows and
// RefreshTabs do nothing unless this panel owns the state and its root exists. FillRows also saves
// a name and evolution per row, which a later row click sends to the character lookup.
constexpr uint32_t kGold = 0xFFF0C878, kGrey = 0xFFA89F92, kLight = 0xFFF2EEE6, kNoGuild = 0xFF7E766C;
constexpr int32_t kWindowAnchorId = 6000011;
constexpr int kRankPanelTextBytes = 64;
// Above this page the positions of its rows would not fit an int32.
constexpr int32_t kRankPanelLastPage = 214748363;

// Takes the zero-based row, whereas GetRankingRowColours takes the one-based position. Row 0 of
// page 2 is position 11, so even here and odd there give the same shade, and an emptied row keeps
// its stripe.
uint32_t RowBackground(int nRow) {
    return nRow % 2 == 0 ? 0xFF25201A : 0xFF2A241D;
}

// Every text of the panel: at most 63 bytes, the colour, then the text.
void SetRankingText(SText* pText, const char* szText, uint32_t dwColour) {
    if (pText == nullptr) {
        return;
    }
    char sz[kRankPanelTextBytes] = {};
    if (szText != nullptr) {
        std::snprintf(sz, sizeof(sz), "%s", szText);
    }
    pText->SetTextColor(dwColour);
    pText->SetText(sz, 0);
}

// A text field of the reply, ended inside its field.
template <size_t N> void FieldText(const uint8_t* pField, char (&szOut)[N], size_t uField) {
    // A name that fills its whole field has no terminator, so the scan is bounded by the field and
    // by the room in szOut. A 16-byte name needs a 17-byte buffer to survive uncut.
    const size_t u = strnlen(reinterpret_cast<const char*>(pField), uField < N - 1 ? uField : N - 1);
    std::memcpy(szOut, pField, u);
    szOut[u] = '\0';
}

int32_t RecordI32(size_t uOffset) {
    return int32_t(GetMsgU32(g_abRankingRecord, uOffset));
}

// A negative entry leaves the icon as it was instead of hiding it. FillRows relies on ClearRow
// having hidden the icon just before.
void SetIcon(SPanel* pIcon, int32_t nEntry) {
    if (pIcon == nullptr || nEntry < 0) {
        return;
    }
    pIcon->m_Sprite.m_nFrame = nEntry;
    pIcon->SetVisible(1);
}

void Hide(SControl* p) {
    if (p != nullptr) {
        p->SetVisible(0);
    }
}

void SetColour(SPanel* p, uint32_t dwColour) {
    if (p != nullptr) {
        p->m_Sprite.m_dwColor = dwColour;
    }
}

// Null both without a current scene and when the scene is of another class, so one null check
// covers both cases.
KXFieldScene* CurrentField() {
    return dynamic_cast<KXFieldScene*>(GetCurrentKXScene());
}

} // namespace

int32_t GetRankingClassEntry(int32_t nClass) {
    static constexpr int32_t kEntries[4] = {3, 35, 71, 86};
    return nClass >= 0 && nClass < 4 ? kEntries[nClass] : -1;
}

int32_t GetRankingEvolutionEntry(int32_t nEvolution) {
    // Evolutions 1 to 4 map to entries 2958 to 2961; evolution 0 has no icon.
    return nEvolution >= 1 && nEvolution <= 4 ? 2957 + nEvolution : -1;
}

int32_t GetRankingCapeEntry(int32_t nEvolution, int32_t nCapeValue) {
    static constexpr int32_t kEntries[5][3] = {
        {30, 31, 32}, {30, 31, 32}, {484, 485, 486}, {490, 491, 492}, {418, 419, 492}};
    // An evolution outside 0..4 counts as 0.
    const int32_t e = nEvolution >= 0 && nEvolution <= 4 ? nEvolution : 0;
    // Only 7 and 8 pick the first two columns; any other value, 0 included, takes the third.
    // Evolution 2 with value 8 gives 485. There is no -1 result here, unlike the two functions
    // above.
    const int32_t c = nCapeValue == 7 ? 0 : nCapeValue == 8 ? 1 : 2;
    return kEntries[e][c];
}

// The first three positions take precedence over bOwn: the player's own entry at position 2 gets
// the colours of position 2, not the own-row colours.
RankingRowColours GetRankingRowColours(int32_t nPosition, bool bOwn) {
    switch (nPosition) {
    case 1:
        return {0xFF3D3118, 0xFFFFD24A, 0xFFFFD24A, 0xFF4A3B14};
    case 2:
        return {0xFF2F3338, 0xFFD5DBE3, 0xFFE4E9F0, 0xFF3A4046};
    case 3:
        return {0xFF3A2A1E, 0xFFD9965B, 0xFFE8A66B, 0xFF47301F};
    default:
        break;
    }
    if (bOwn) {
        return {0xFF3A2F20, 0xFFB08A4A, 0xFFF0C878, 0};
    }
    return {nPosition % 2 != 0 ? 0xFF25201Au : 0xFF2A241Du, 0, kLight, 0};
}

int CapeRankingSexy::OnMouseEvent(uint32_t, uint32_t, int32_t, int32_t) {
    return 0;
}

// Draws nothing itself; the call serves as a regular tick that keeps the window in place and
// restarts emblem downloads while the window is visible.
void CapeRankingSexy::Render(SpriteRenderList*, float, float, int32_t, int32_t) {
    RankingWindowState& st = g_RankingWindowState;
    if (st.owner != this || st.root == nullptr || GetCurrentKXScene() == nullptr || st.root->IsVisible() == 0) {
        return;
    }
    PlaceRankingPanel(this);
    for (RankingRow& row : st.rows) {
        // ClearRow sets emblemKey to 0, so rows without a guild are skipped. A request whose
        // m_nRequested is still 0 is started again at each call until that changes.
        if (row.emblemKey > 0 && row.emblemRequest.m_nRequested == 0) {
            StartGuildEmblemDownload(GetCurrentKXScene(), row.emblemRequest);
        }
    }
}

void CapeRankingSexy::ShowPanel(bool bShow, bool bPlaySound) {
    RankingWindowState& st = g_RankingWindowState;
    if (st.owner == this && st.root != nullptr) {
        // The window is moved behind the anchor once. If the container or the anchor is not there
        // yet, movedInTree stays 0 and the next showing tries again.
        if (bShow && st.movedInTree == 0) {
            SControlContainer* pControls = GetCurrentContainer();
            SControl* pAnchor = pControls != nullptr ? pControls->FindControl(kWindowAnchorId) : nullptr;
            if (pAnchor != nullptr) {
                MoveNodeAfter(st.root, pAnchor);
                st.movedInTree = 1;
            }
        }
        st.root->SetVisible(bShow ? 1 : 0);
        if (bShow) {
            PlaceRankingPanel(this);
        }
    }
    // The panel's own visibility is set even when it has no window, so the two can be shown and
    // hidden independently of whether the window was built.
    SetVisible(bShow ? 1 : 0);
    if (bShow && bPlaySound && g_pSoundManager != nullptr) {
        PlaySoundById(kRankPanelOpenSound, 0, 0);
    }
}

int32_t CapeRankingSexy::OnControlEvent(int32_t nControlId, int32_t nValue) {
    if (nValue != 0 || nControlId < kRankPanelWindowId || nControlId > kRankPanelLastId) {
        return 1;
    }
    if (nControlId == kRankPanelCloseId) {
        ShowPanel(false, false);
    } else if (nControlId == kRankPanelGamblingId) {
        KXFieldScene* pField = CurrentField();
        // The casino-closed flag of 4029.
        if (g_bFieldFlag4029 == 0 && pField != nullptr) {
            ShowPanel(false, false);
            pField->SendGambleRankingRequest(g_GambleRankingState.currency, g_GambleRankingState.board, 0);
        }
    } else if (nControlId >= kRankPanelFirstBoardId && nControlId < kRankPanelGamblingId) {
        // The tabs are not in board order: 62801 selects board 1 with message 1321, 62802 board 2
        // with 1328, and 62803 board 0 with 1320. Both tables must stay in step with each other
        // and with RefreshTabs.
        static constexpr int32_t kBoards[3] = {1, 2, 0};
        static constexpr int32_t kTypes[3] = {MSG_Ranking1321, MSG_Ranking1328, 1320};
        board = kBoards[nControlId - kRankPanelFirstBoardId];
        requestType = kTypes[nControlId - kRankPanelFirstBoardId];
        page = 1;
        for (int r = 0; r < kRankPanelRows; ++r) {
            // Emptying the rows at once keeps the previous board's entries from standing under the
            // new tab until the reply comes, and makes row clicks do nothing meanwhile.
            ClearRow(r);
        }
        RefreshTabs();
        SendRankingRequest(1);
    } else if (nControlId >= kRankPanelFirstFilterId && nControlId < kRankPanelFirstFilterId + 5) {
        // Id 62807 gives filter 2. requestType is left alone, so the filter applies to the board
        // already chosen.
        classFilter = nControlId - kRankPanelFirstFilterId;
        page = 1;
        for (int r = 0; r < kRankPanelRows; ++r) {
            ClearRow(r);
        }
        RefreshTabs();
        SendRankingRequest(1);
    } else if (nControlId == kRankPanelPrevId) {
        if (page >= 2) {
            --page;
            SendRankingRequest(page);
        }
    } else if (nControlId == kRankPanelNextId) {
        // The page count stops paging only when the reply flagged it as valid; otherwise just the
        // fixed last page does. On that page the last row is (214748363 - 1) * 10 + 10 =
        // 2147483630, which still fits an int32.
        if (!((flags & kRankPanelFlagPageCount) != 0 && page >= pageCount) && page < kRankPanelLastPage) {
            ++page;
            SendRankingRequest(page);
        }
    } else if (nControlId >= kRankPanelFirstRowId && nControlId < kRankPanelFirstRowId + kRankPanelRows) {
        const int r = nControlId - kRankPanelFirstRowId;
        RankingWindowState& st = g_RankingWindowState;
        // An empty saved name marks a row that FillRows left unfilled, so a click on it has nobody
        // to look up.
        if (st.rowNames[r][0] != '\0') {
            pickedValue = st.rowEvolution[r];
            std::snprintf(pickedName, sizeof(pickedName), "%s", st.rowNames[r]);
            // Rows count from 0 and pages from 1: row 4 of page 3 is position 2 * 10 + 4 + 1 = 25.
            // FillRows uses the same formula for the number it shows.
            SetCharacterLookupRanking(board, (page - 1) * 10 + r + 1);
            // The request cuts the name to 15 bytes.
            SendCharacterLookupRequest(pickedValue, st.rowNames[r]);
        }
    }
    return 1;
}

// Sends nPage with the current requestType and classFilter but does not store it, so callers set
// page and the selection first. Without a field or an own human the message id is 0, and without a
// socket nothing is sent.
void CapeRankingSexy::SendRankingRequest(int32_t nPage) {
    uint8_t aby[kRankPanelPageRequestBytes] = {};
    SetMsgU16(aby, 0, kRankPanelPageRequestBytes);
    SetMsgType(aby, uint16_t(requestType));
    KXFieldScene* pField = CurrentField();
    SetMsgId(aby, uint16_t(pField != nullptr && pField->m_pMyHuman != nullptr ? pField->m_pMyHuman->m_nValue : 0));
    SetMsgU32(aby, 12, uint32_t(nPage));
    SetMsgU32(aby, 16, uint32_t(classFilter));
    // Straight through the socket: page requests are not paced.
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(aby, kRankPanelPageRequestBytes);
    }
}

void CapeRankingSexy::ClearRow(int r) {
    RankingWindowState& st = g_RankingWindowState;
    if (st.owner != this || st.root == nullptr || r < 0 || r >= kRankPanelRows) {
        return;
    }
    RankingRow& row = st.rows[r];
    for (SText* p : {row.position, row.name, row.guild, row.value}) {
        SetRankingText(p, "", kLight);
    }
    Hide(row.classIcon);
    Hide(row.evolutionIcon);
    Hide(row.capeIcon);
    Hide(row.emblem);
    if (row.emblem != nullptr) {
        // The mark is reset as well as hidden, so that the emblem of the guild shown before cannot
        // reappear when the panel is made visible for another one.
        row.emblem->m_Sprite.m_nGuildMark = kNoGuildMark;
    }
    row.emblemKey = 0;
    SetColour(row.medal, 0);
    SetColour(row.accent, 0);
    SetColour(row.background, RowBackground(r));
    Hide(row.hit);
    st.rowEvolution[r] = 0;
    st.rowNames[r][0] = '\0';
}

// Reads page, board and flags from the panel, so these must already match the record when it is
// called.
void CapeRankingSexy::FillRows() {
    RankingWindowState& st = g_RankingWindowState;
    if (st.owner != this || st.root == nullptr) {
        return;
    }
    KXFieldScene* pField = CurrentField();
    char szOwn[kRankPanelNameBytes + 1] = {};
    if (pField != nullptr && pField->m_pMyHuman != nullptr) {
        FieldText(reinterpret_cast<const uint8_t*>(pField->m_pMyHuman->m_szName), szOwn, kRankPanelNameBytes);
    }
    for (int r = 0; r < kRankPanelRows; ++r) {
        // Clearing comes before the checks below, so a row skipped by them ends up empty instead
        // of keeping an entry of the previous page.
        ClearRow(r);
        // Rows are 88 bytes each from offset 24, so row 3 starts at 24 + 3 * 88 = 288.
        const uint8_t* pRow = g_abRankingRecord + kRankPanelReplyRows + kRankPanelReplyRowBytes * size_t(r);
        char szName[kRankPanelNameBytes + 1] = {};
        FieldText(pRow + kRankPanelRowName, szName, kRankPanelNameBytes);
        const int32_t nLevel = int32_t(GetMsgU32(pRow, kRankPanelRowLevel));
        // A missing name or a level outside 1 to 400 means no entry. Later rows keep their
        // numbers, because the position comes from r and not from a count of filled rows.
        if (szName[0] == '\0' || nLevel < 1 || nLevel > 400) {
            continue;
        }
        RankingRow& row = st.rows[r];
        const int32_t nPosition = (page - 1) * 10 + r + 1;
        const bool bOwn = szOwn[0] != '\0' && std::strncmp(szOwn, szName, kRankPanelNameBytes) == 0;
        const bool bTop3 = nPosition >= 1 && nPosition <= 3;
        const RankingRowColours c = GetRankingRowColours(nPosition, bOwn);
        SetColour(row.background, c.background);
        SetColour(row.accent, bTop3 || bOwn ? c.accent : 0);
        SetColour(row.medal, bTop3 ? c.medal : 0);
        char sz[kRankPanelTextBytes];
        std::snprintf(sz, sizeof(sz), "%d", nPosition);
        SetRankingText(row.position, sz, c.text);
        SetRankingText(row.name, szName, c.text);
        const int32_t nBonus = int32_t(GetMsgU32(pRow, kRankPanelRowLevelBonus));
        // The value column follows the board: kills, power or level. The bonus form needs both the
        // flag and a positive bonus; level 200 with bonus 15 then reads "200+15".
        if (board == 1) {
            std::snprintf(sz, sizeof(sz), "%d", int32_t(GetMsgU32(pRow, kRankPanelRowKills)));
        } else if (board == 2) {
            std::snprintf(sz, sizeof(sz), "%d", int32_t(GetMsgU32(pRow, kRankPanelRowPower)));
        } else if ((flags & kRankPanelFlagLevelBonus) != 0 && nBonus > 0) {
            std::snprintf(sz, sizeof(sz), "%d+%d", nLevel, nBonus);
        } else {
            std::snprintf(sz, sizeof(sz), "%d", nLevel);
        }
        SetRankingText(row.value, sz, c.text);
        const int32_t nEvolution = int32_t(GetMsgU32(pRow, kRankPanelRowEvolution));
        SetIcon(row.classIcon, GetRankingClassEntry(int32_t(GetMsgU32(pRow, kRankPanelRowClass))));
        SetIcon(row.evolutionIcon, GetRankingEvolutionEntry(nEvolution));
        SetIcon(row.capeIcon, GetRankingCapeEntry(nEvolution, int32_t(GetMsgU32(pRow, kRankPanelRowCape))));
        // Only the low 12 bits are the guild key: 0x1005 gives 5. A key of 0 or an empty guild
        // name shows "-" and starts no download.
        const int32_t nKey = int32_t(GetMsgU32(pRow, kRankPanelRowGuild) & 0xFFF);
        char szGuild[kRankPanelGuildNameBytes + 1];
        FieldText(pRow + kRankPanelRowGuildName, szGuild, kRankPanelGuildNameBytes);
        if (nKey != 0 && szGuild[0] != '\0') {
            SetRankingText(row.guild, szGuild, c.text);
            row.emblemKey = nKey;
            // A fresh request drops what was left from the row's previous guild. emblemKey is set
            // with it, which lets Render take over if the start below does not go through.
            row.emblemRequest = GuildEmblemRequest{};
            row.emblemRequest.m_pPanel = row.emblem;
            row.emblemRequest.m_nGuildIndex = nKey;
            row.emblemRequest.m_nSlot = -1;
            row.emblemRequest.m_nPanelKind = 1000;
            if (row.emblem != nullptr) {
                row.emblem->m_Sprite.m_nGuildMark = kNoGuildMark;
                row.emblem->SetVisible(1);
            }
            if (GetCurrentKXScene() != nullptr) {
                StartGuildEmblemDownload(GetCurrentKXScene(), row.emblemRequest);
            }
        } else {
            SetRankingText(row.guild, "-", kNoGuild);
        }
        row.hit->SetVisible(1);
        st.rowEvolution[r] = nEvolution;
        std::memcpy(st.rowNames[r], szName, sizeof(szName));
    }
    char sz[kRankPanelTextBytes] = {};
    if ((flags & kRankPanelFlagOwnLine) != 0) {
        const int32_t nOwn = RecordI32(kRankPanelReplyOwnPosition);
        // An own position below 1 means the player is not listed. Without the flag the line is set
        // to empty text, so an older one does not stay.
        if (nOwn >= 1) {
            FormatStringById(sz, sizeof(sz), 2247, "You: No. %d / %d", nOwn, RecordI32(kRankPanelReplyOwnSecond));
        } else {
            std::snprintf(sz, sizeof(sz), "%s", GetStringById(2248, "You: not on this list"));
        }
    }
    SetRankingText(st.ownLine, sz, kGold);
    RefreshTabs();
}

void CapeRankingSexy::RefreshTabs() {
    RankingWindowState& st = g_RankingWindowState;
    if (st.owner != this || st.root == nullptr) {
        return;
    }
    st.boards[0]->SetSelected(board == 1 ? 1 : 0);
    st.boards[1]->SetSelected(board == 2 ? 1 : 0);
    st.boards[2]->SetSelected(board == 0 ? 1 : 0);
    // The Gambling tab is never shown as selected, because clicking it hides this panel and asks
    // for the gamble ranking instead.
    st.boards[3]->SetSelected(0);
    const bool bFilters = (flags & kRankPanelFlagFilters) != 0;
    for (int j = 0; j < 5; ++j) {
        st.filters[j]->SetVisible(bFilters ? 1 : 0);
        st.filters[j]->SetSelected(j == classFilter ? 1 : 0);
    }
    const char* szValue = board == 1   ? GetStringById(2249, "Kills")
                          : board == 2 ? GetStringById(1893, "Power")
                                       : GetStringById(1831, "Level");
    SetRankingText(st.headers[kRankPanelHeaders - 1], szValue, kGrey);
    st.prev->SetEnabled(page >= 2 ? 1 : 0);
    // Uses the same page count test as the click handler, so the button is disabled where a click
    // would be ignored. A page count of 0 or less is displayed as 1.
    st.next->SetEnabled((flags & kRankPanelFlagPageCount) != 0 && page >= pageCount ? 0 : 1);
    char sz[kRankPanelTextBytes];
    FormatStringById(sz, sizeof(sz), 2185, "Page %d / %d", page, pageCount > 0 ? pageCount : 1);
    SetRankingText(st.pageText, sz, kGrey);
}

// Sends no request, so the rows stay empty until a reply fills them.
void CapeRankingSexy::Reset() {
    for (int r = 0; r < kRankPanelRows; ++r) {
        ClearRow(r);
    }
    board = 0;
    requestType = 1320;
    classFilter = 0;
    page = 1;
    pageCount = 1;
    pickedValue = 0;
    pickedName[0] = '\0';
    RankingWindowState& st = g_RankingWindowState;
    if (st.owner == this && st.root != nullptr) {
        SetRankingText(st.ownLine, "", kGold);
        SetRankingText(st.pageText, "", kGrey);
    }
    RefreshTabs();
}

void KXFieldScene::OnReceiveRankingPage(int32_t nPage) {
    auto* pPanel = dynamic_cast<CapeRankingSexy*>(m_pRankingPanel);
    if (pPanel == nullptr) {
        return;
    }
    if (nPage < 1 || nPage > kRankPanelLastPage) {
        WriteLogLine("ranking reply page %d out of range, shown as page 1\r\n", nPage);
        nPage = 1;
    }
    pPanel->page = nPage;
    // Offset 104 lies inside the first row's 88 bytes (24 to 111), past the last row field read
    // there, the level bonus at 100 to 103.
    pPanel->pageCount = RecordI32(kRankPanelReplyPageCount);
    pPanel->flags = g_abRankingRecord[kRankPanelReplyFlags];
    // The byte is read as signed, so 0xFF becomes -1 and falls back to filter 0, as does a reply
    // without the page count flag.
    const int32_t nFilter = int8_t(g_abRankingRecord[kRankPanelReplyFilter]);
    pPanel->classFilter = (pPanel->flags & kRankPanelFlagPageCount) != 0 && nFilter >= 0 && nFilter <= 4 ? nFilter : 0;
    pPanel->FillRows();
}
