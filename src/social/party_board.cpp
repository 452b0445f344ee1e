// The party board's record, texts, requests and the refresh of its three modes and of the application
// window.
#include "social/party_board.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "casino/casino_format.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/party_list_request.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/ui_messages.h"

// One global record, g_PartyBoardState, holds the control pointers, the player's filters and form
// values, the last page from the server and the waiting applications. The refresh functions read
// that record and redraw from it without sending anything, while the request functions send
// without redrawing, so a change to the record becomes visible with the next refresh. A single set
// of rows and headers serves the board and the party list, which is why rows are hidden before
// they are filled. Captions are picked by position from texts separated by bars, so the order
// inside those texts is part of the code's contract.
PartyBoardState g_PartyBoardState;

// Returns a reference into the record, so the caller can both read and set the flag through it.
bool& KXFieldScene::PartyBoardAvailableStore() {
    return g_PartyBoardState.available;
}

namespace {

// Part 0, "All", exists for the filter; activity n is part n + 1, so activity 0 reads "Practice".
constexpr const char* kActivities = "All|Practice|World Boss|Dungeon|Quest|PK / Battle|Other";
constexpr const char* kClasses = "WR|CS|CJ|RG";
// Used by part number from 0: here 7 is "Apply", 10 "Any class", 12 "Accept automatically" and 13
// "Auto". Inserting a caption in the middle would shift those after it.
constexpr const char* kCaptions = "Lacks my class|Level fits me|Refresh|Prev|Next|Post|Remove mine|Apply|Back|Post "
                                  "it|Any class|Party Board|Accept automatically|Auto";
// Parts 0 to 2 are column headings, 3 and 4 the state of a party, 5 the empty-list line and 6 the
// page format.
constexpr const char* kPartyWords = "Leader|Status|Members|Free|Private|No parties yet.|Page %d/%d|Enter the party "
                                    "password";
constexpr const char* kHeaders = "Poster|Activity|Level|Members|Needs";
constexpr const char* kPageTexts = "%d posts   page %d/%d|No posts yet.";
constexpr const char* kFormTexts = "Activity|Classes missing (none = any)|Level range";
// The placeholders fix the order of the arguments in RefreshPartyApplicationWindow: class, level,
// activity.
constexpr const char* kApplicationText = "%s  Lv.%d  wants to join: %s";
constexpr uint32_t kLight = 0xFFF2EEE6, kGrey = 0xFFA89F92, kGreen = 0xFF8CD46A, kTitleGold = 0xFFF0C878,
                   kOwnPost = 0xFF5CE1FF;

// Missing controls are passed over, as in the helpers below, so the refreshes need no checks of
// their own for each control.
void Show(SControl* p, bool bShow) {
    if (p != nullptr) {
        p->SetVisible(bShow ? 1 : 0);
    }
}

// A colour of 0 keeps the one the line already has, and a null text clears the line.
void SetLine(SText* p, const char* szText, uint32_t dwColour) {
    if (p == nullptr) {
        return;
    }
    if (dwColour != 0) {
        p->SetTextColor(dwColour);
    }
    p->SetText(szText != nullptr ? szText : "", 0);
}

void Caption(SFlatButton* p, const char* szText) {
    if (p != nullptr) {
        p->SetText(szText);
    }
}

void Select(SFlatButton* p, bool bSelected) {
    if (p != nullptr) {
        p->SetSelected(bSelected ? 1 : 0);
    }
}

uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

// A 16-byte name field as text, whole characters only.
void CopyName16(const char* acField, char (&szOut)[17]) {
    char szField[17] = {};
    std::memcpy(szField, acField, 16);
    CopyFixedText(szOut, sizeof(szOut), szField, 16);
}

// The page must say that the player has a post at all; then the poster's name is compared over at
// most 16 bytes, the size of the field. Without an object manager no post counts as own.
bool IsOwnPost(const MsgPartyBoardPage& rPage, const PartyBoardPost& rPost) {
    if (rPage.m_nHasOwnPost == 0 || g_pObjectManager == nullptr) {
        return false;
    }
    return std::strncmp(rPost.m_acPoster, g_pObjectManager->m_OwnCharacter.m_szName, 16) == 0;
}

// The data text's part used as a format, against the same part of its default.
void FormatPart(char* szOut, size_t uSize, int nId, const char* szDefault, int32_t nPart, ...) {
    char szCandidate[256];
    char szReference[256];
    GetListItem(GetStringById(nId, szDefault), nPart, szCandidate, sizeof(szCandidate));
    GetListItem(szDefault, nPart, szReference, sizeof(szReference));
    va_list args;
    va_start(args, nPart);
    VFormatDataText(szOut, uSize, szCandidate, szReference, args);
    va_end(args);
}

void TextPart(char* szOut, size_t uSize, int nId, const char* szDefault, int32_t nPart) {
    GetListItem(GetStringById(nId, szDefault), nPart, szOut, uSize);
}

// Hides the whole row, including cells the next mode may not use. The party list fills only cells
// 0, 1 and 3, so posts would otherwise still show through in 2 and 4.
void HideRow(PartyBoardState& st, int32_t r) {
    Show(st.apRowBackgrounds[r], false);
    Show(st.apRowButtons[r], false);
    for (SText* p : st.apCells[r]) {
        Show(p, false);
    }
}

// Draws mode 2, the party list. It hides the controls of the other two modes itself, because
// RefreshPartyBoard returns straight after calling it.
void RefreshPartyList(PartyBoardState& st) {
    for (SControl* p :
         {static_cast<SControl*>(st.pLacksClass), static_cast<SControl*>(st.pLevelFits),
          static_cast<SControl*>(st.pPost), static_cast<SControl*>(st.pRemoveMine), static_cast<SControl*>(st.pParties),
          static_cast<SControl*>(st.pRangeSign), static_cast<SControl*>(st.pAutoAccept),
          static_cast<SControl*>(st.pPostIt), static_cast<SControl*>(st.pBack)}) {
        Show(p, false);
    }
    for (SFlatButton* p : st.apActivity) {
        Show(p, false);
    }
    for (SText* p : st.apFormLabels) {
        Show(p, false);
    }
    for (SFlatButton* p : st.apClasses) {
        Show(p, false);
    }
    for (SFlatButton* p : st.apLevelSteps) {
        Show(p, false);
    }
    for (SFlatButton* p : st.apLevelValues) {
        Show(p, false);
    }
    Show(st.pRefresh, true);
    Show(st.pPrevious, true);
    Show(st.pNext, true);
    Show(st.pPageText, true);
    Show(st.pBackToBoard, true);
    for (SFlatButton* p : st.apPartyCommands) {
        Show(p, true);
    }
    char sz[128];
    // The list word for each column, with -1 for a blank heading: columns 0, 1 and 3 show Leader,
    // Status and Members, matching the cells filled below.
    const int32_t aHeaderParts[kPartyBoardColumns] = {0, 1, -1, 2, -1};
    for (int32_t k = 0; k < kPartyBoardColumns; ++k) {
        sz[0] = '\0';
        if (aHeaderParts[k] >= 0) {
            TextPart(sz, sizeof(sz), 2808, kPartyWords, aHeaderParts[k]);
        }
        Show(st.apHeaders[k], true);
        SetLine(st.apHeaders[k], sz, 0);
    }
    // The count comes from the reply, so it is limited to the number of rows before it is used as
    // a bound.
    const int32_t n = std::clamp(g_ListaGrupoReply.m_nCount, 0, int32_t(kPartyBoardRows));
    char szJoin[64];
    // Part 6 is "Join", the caption of the row buttons in this mode; RefreshPostRow sets the same
    // buttons to "Apply".
    TextPart(szJoin, sizeof(szJoin), 2807, "Parties|Back to board|Private (password)|Open to all|Summon|Follow|Join",
             6);
    for (int32_t r = 0; r < kPartyBoardRows; ++r) {
        HideRow(st, r);
        if (r >= n) {
            continue;
        }
        const ListaGrupoEntry& rEntry = g_ListaGrupoReply.m_aEntries[r];
        Show(st.apRowBackgrounds[r], true);
        Show(st.apRowButtons[r], true);
        Caption(st.apRowButtons[r], szJoin);
        char szLeader[17];
        CopyName16(rEntry.m_szLeader, szLeader);
        Show(st.apCells[r][0], true);
        SetLine(st.apCells[r][0], szLeader, kLight);
        // Just the value 1 means free to join; other values are shown as private.
        const bool bOpen = rEntry.m_nOpen == 1;
        TextPart(sz, sizeof(sz), 2808, kPartyWords, bOpen ? 3 : 4);
        Show(st.apCells[r][1], true);
        SetLine(st.apCells[r][1], sz, bOpen ? kGreen : kTitleGold);
        std::snprintf(sz, sizeof(sz), "%d/12", rEntry.m_nMembers);
        Show(st.apCells[r][3], true);
        SetLine(st.apCells[r][3], sz, kLight);
    }
    TextPart(sz, sizeof(sz), 2808, kPartyWords, 5);
    Show(st.pEmptyText, n == 0);
    SetLine(st.pEmptyText, sz, 0);
    // With no pages reported, the total is shown as 1, so the line does not read "/0".
    const int32_t nTotal = g_nListaGrupoTotalPages > 0 ? g_nListaGrupoTotalPages : 1;
    FormatPart(sz, sizeof(sz), 2808, kPartyWords, 6, g_nListaGrupoCurrentPage, nTotal);
    SetLine(st.pPageText, sz, kGrey);
}

// Fills a row that the caller has just hidden. The index must be below both the number of rows and
// the number of posts on the page, which RefreshPartyBoard ensures.
void RefreshPostRow(PartyBoardState& st, const MsgPartyBoardPage& rPage, int32_t r) {
    const PartyBoardPost& rPost = rPage.m_aPosts[r];
    const bool bMine = IsOwnPost(rPage, rPost);
    const uint32_t c = bMine ? kOwnPost : kLight;
    Show(st.apRowBackgrounds[r], true);
    for (int32_t k = 0; k < kPartyBoardColumns; ++k) {
        Show(st.apCells[r][k], true);
    }
    char szName[17];
    CopyName16(rPost.m_acPoster, szName);
    SetLine(st.apCells[r][0], szName, c);
    char sz[128];
    GetPartyBoardActivityName(rPost.m_nActivity, sz, sizeof(sz));
    SetLine(st.apCells[r][1], sz, c);
    std::snprintf(sz, sizeof(sz), "%d-%d", rPost.m_nMinLevel, rPost.m_nMaxLevel);
    SetLine(st.apCells[r][2], sz, c);
    std::snprintf(sz, sizeof(sz), "%d/%d", rPost.m_nMembers, rPost.m_nPartySize);
    SetLine(st.apCells[r][3], sz, c);
    char szNeeds[48];
    FormatPartyNeeds(rPost.m_nClassMask, szNeeds, sizeof(szNeeds));
    // The auto-accept mark travels in the same integer as the class bits. FormatPartyNeeds looks
    // just at the class bits, so the mark is tested here and added as text, as in "WR CJ [Auto]".
    if ((rPost.m_nClassMask & kPartyBoardAutoAcceptBit) != 0) {
        char szAuto[64];
        TextPart(szAuto, sizeof(szAuto), 2873, kCaptions, 13);
        std::snprintf(sz, sizeof(sz), "%s [%s]", szNeeds, szAuto);
    } else {
        std::snprintf(sz, sizeof(sz), "%s", szNeeds);
    }
    SetLine(st.apCells[r][4], sz, bMine ? c : kGreen);
    char szApply[64];
    TextPart(szApply, sizeof(szApply), 2873, kCaptions, 7);
    Caption(st.apRowButtons[r], szApply);
    // The player's own post gets no Apply button.
    Show(st.apRowButtons[r], !bMine);
}

} // namespace

// Views the kept bytes as a page without copying them, so the reference shows new contents once
// another page is stored. Check pageReceived before relying on its posts.
const MsgPartyBoardPage& KeptPartyBoardPage() {
    return *reinterpret_cast<const MsgPartyBoardPage*>(g_PartyBoardState.lastPage);
}

int32_t PartyBoardPages() {
    // Ten posts make a page, rounded up: 20 posts give 2 pages and 21 give 3. An empty board still
    // has one page.
    const int32_t nCount = KeptPartyBoardPage().m_nPostCount;
    // The count is the server's: kept in a wide type so a huge one cannot overflow the rounding.
    return nCount < 1 ? 1 : int32_t((int64_t(nCount) + 9) / 10);
}

void GetPartyBoardActivityName(int32_t nActivity, char* szOut, size_t uSize) {
    // An unknown activity is shown as the last one, "Other" in the default text, so a strange
    // number from the server still gets a name.
    if (nActivity < 0 || nActivity >= kPartyBoardActivities) {
        nActivity = kPartyBoardActivities - 1;
    }
    GetListItem(GetStringById(2872, kActivities), nActivity + 1, szOut, uSize);
}

void GetPartyBoardClassName(int32_t nClass, char* szOut, size_t uSize) {
    // An unknown class falls back to class 0, which is "WR" in the default text.
    if (nClass < 0 || nClass >= kPartyBoardClasses) {
        nClass = 0;
    }
    GetListItem(GetStringById(2875, kClasses), nClass, szOut, uSize);
}

// Turns the class bits into names separated by spaces: a mask of 5 has bits 0 and 2 set and gives
// "WR CJ". Bits above the classes are ignored, and a mask without class bits gives "Any class".
void FormatPartyNeeds(int32_t nClassMask, char* szOut, size_t uSize) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    char szAll[256] = {};
    size_t uUsed = 0;
    for (int32_t i = 0; i < kPartyBoardClasses; ++i) {
        if ((nClassMask & (1 << i)) == 0) {
            continue;
        }
        char szName[32];
        GetPartyBoardClassName(i, szName, sizeof(szName));
        const int n = std::snprintf(szAll + uUsed, sizeof(szAll) - uUsed, "%s%s", uUsed > 0 ? " " : "", szName);
        // snprintf returns the length it wanted, which can exceed the space left. The limit keeps
        // uUsed at 255 or below, so the size passed next time stays at least 1 and cannot wrap
        // round.
        uUsed = std::min(sizeof(szAll) - 1, uUsed + size_t(std::max(n, 0)));
    }
    if (uUsed == 0) {
        TextPart(szAll, sizeof(szAll), 2873, kCaptions, 10);
    }
    CopyFixedText(szOut, uSize, szAll, int(uSize) - 1);
}

// Null or text without a number reads as 0 and is then brought into the permitted range.
// Characters after the digits are ignored, and a number too large for long ends at the maximum.
int32_t ParsePartyBoardLevel(const char* szText) {
    const long n = szText != nullptr ? std::strtol(szText, nullptr, 10) : 0;
    return int32_t(std::clamp<long>(n, kPartyBoardLevelMin, kPartyBoardLevelMax));
}

// Asks for a page with the filters and page number currently in the record, so these must be set
// before the call. The answer is not awaited here.
void RequestPartyBoardPage() {
    const PartyBoardState& st = g_PartyBoardState;
    MsgPartyBoardPageRequest msg;
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = uint16_t(sizeof(msg));
    msg.m_header.m_wType = MSG_PartyBoardPage;
    msg.m_header.m_wId = OwnClientId();
    msg.m_nActivityFilter = st.activityFilter;
    msg.m_nFilterFlags = st.filterFlags;
    msg.m_nPage = st.page;
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

// Sends the "join" chat command with the leader's name and the password as its text, separated by
// a space. Name and password are each cut to their limit first, so a long name cannot push the
// password out.
void SendPartyJoinCommand(const char* szLeader, const char* szPassword) {
    MsgChatCommand msg = EncodeChatCommand(OwnClientId(), "join", nullptr, nullptr);
    char szName[17];
    CopyFixedText(szName, sizeof(szName), szLeader, 16);
    char szWord[kPartyPasswordMax + 1];
    CopyFixedText(szWord, sizeof(szWord), szPassword, kPartyPasswordMax);
    char szText[sizeof(msg.m_szText)];
    std::snprintf(szText, sizeof(szText), "%s %s", szName, szWord);
    CopyFixedText(msg.m_szText, sizeof(msg.m_szText), szText, int(sizeof(msg.m_szText)) - 1);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
    // The password lives no longer than the message that carries it.
    std::memset(szWord, 0, sizeof(szWord));
    std::memset(szText, 0, sizeof(szText));
}

// For commands that consist of the word alone, without a target or text.
void SendPartyChatCommand(const char* szWord) {
    MsgChatCommand msg = EncodeChatCommand(OwnClientId(), szWord, nullptr, nullptr);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

void RefreshPartyBoard() {
    PartyBoardState& st = g_PartyBoardState;
    if (st.pWindow == nullptr) {
        return;
    }
    // The party list has its own drawing and its own server reply, so nothing below applies to it;
    // modes 0 and 1, the post list and the form, share the rest.
    if (st.mode == 2) {
        RefreshPartyList(st);
        return;
    }
    const bool bList = st.mode == 0;
    const bool bForm = st.mode == 1;
    const MsgPartyBoardPage& rPage = KeptPartyBoardPage();
    // Until a page has arrived the post count is taken as 0, so no rows are filled from an unset
    // page.
    const int32_t nPagePosts = st.pageReceived ? rPage.m_nPagePosts : 0;
    // "All" makes sense as a filter but not as the activity of a post, so the form hides it.
    Show(st.apActivity[0], bList);
    for (int32_t i = 1; i <= kPartyBoardActivities; ++i) {
        Show(st.apActivity[i], true);
    }
    for (SControl* p : {static_cast<SControl*>(st.pLacksClass), static_cast<SControl*>(st.pLevelFits),
                        static_cast<SControl*>(st.pRefresh), static_cast<SControl*>(st.pPrevious),
                        static_cast<SControl*>(st.pNext), static_cast<SControl*>(st.pPost),
                        static_cast<SControl*>(st.pParties), static_cast<SControl*>(st.pPageText)}) {
        Show(p, bList);
    }
    for (SText* p : st.apHeaders) {
        Show(p, bList);
    }
    Show(st.pRemoveMine, bList && st.pageReceived && rPage.m_nHasOwnPost != 0);
    // Waits for a received page, so the board does not claim to be empty while the first answer is
    // still on its way.
    Show(st.pEmptyText, bList && st.pageReceived && nPagePosts == 0);
    for (SText* p : st.apFormLabels) {
        Show(p, bForm);
    }
    for (SFlatButton* p : st.apClasses) {
        Show(p, bForm);
    }
    for (SFlatButton* p : st.apLevelSteps) {
        Show(p, bForm);
    }
    for (SFlatButton* p : st.apLevelValues) {
        Show(p, bForm);
    }
    Show(st.pRangeSign, bForm);
    Show(st.pAutoAccept, bForm);
    Show(st.pPostIt, bForm);
    Show(st.pBack, bForm);
    Show(st.pBackToBoard, false);
    for (SFlatButton* p : st.apPartyCommands) {
        Show(p, false);
    }

    // Button 0 is "All", so both values are shifted by one: a filter of -1 selects "All", and a
    // posted activity of 0 selects button 1.
    const int32_t nSelectedActivity = bList ? st.activityFilter + 1 : st.postActivity + 1;
    for (int32_t i = 0; i <= kPartyBoardActivities; ++i) {
        Select(st.apActivity[i], i == nSelectedActivity);
    }
    for (int32_t i = 0; i < kPartyBoardClasses; ++i) {
        Select(st.apClasses[i], (st.postClassMask & (1 << i)) != 0);
    }
    char sz[256];
    char szPart[128];
    TextPart(szPart, sizeof(szPart), 2873, kCaptions, 12);
    std::snprintf(sz, sizeof(sz), "%s %s", st.postAutoAccept ? "[v]" : "[  ]", szPart);
    Caption(st.pAutoAccept, sz);
    Select(st.pAutoAccept, st.postAutoAccept);
    for (int32_t k = 0; k < kPartyBoardColumns; ++k) {
        TextPart(szPart, sizeof(szPart), 2874, kHeaders, k);
        SetLine(st.apHeaders[k], szPart, 0);
    }

    if (bForm) {
        for (int32_t k = 0; k < 3; ++k) {
            TextPart(szPart, sizeof(szPart), 2879, kFormTexts, k);
            SetLine(st.apFormLabels[k], szPart, 0);
        }
        std::snprintf(sz, sizeof(sz), "%d", st.postMinLevel);
        Caption(st.apLevelValues[0], sz);
        std::snprintf(sz, sizeof(sz), "%d", st.postMaxLevel);
        Caption(st.apLevelValues[1], sz);
        // The form takes the place of the rows, so posts drawn in list mode have to be hidden.
        for (int32_t r = 0; r < kPartyBoardRows; ++r) {
            HideRow(st, r);
        }
        return;
    }

    // Bit 0 of the filter flags stands for the class filter and bit 1 for the level filter;
    // RequestPartyBoardPage sends the same bits to the server.
    Select(st.pLacksClass, (st.filterFlags & 1) != 0);
    Select(st.pLevelFits, (st.filterFlags & 2) != 0);
    // The page index is the server's: the number shown stays within its type.
    const int32_t nShownPage = rPage.m_nPageIndex < INT32_MAX ? rPage.m_nPageIndex + 1 : INT32_MAX;
    // With 21 posts and page index 0 this reads "21 posts   page 1/3"; the index counts from 0,
    // the shown number from 1.
    FormatPart(sz, sizeof(sz), 2878, kPageTexts, 0, rPage.m_nPostCount, nShownPage, PartyBoardPages());
    SetLine(st.pPageText, sz, 0);
    TextPart(szPart, sizeof(szPart), 2878, kPageTexts, 1);
    SetLine(st.pEmptyText, szPart, 0);
    // The loop is bound by the rows of the window and not by the server's count, so a larger count
    // cannot reach past the row arrays.
    for (int32_t r = 0; r < kPartyBoardRows; ++r) {
        HideRow(st, r);
        if (st.pageReceived && r < nPagePosts) {
            RefreshPostRow(st, rPage, r);
        }
    }
}

// Shows one application at a time, the oldest first. Once the front entry is removed, calling this
// again shows the next one, or hides the window if none is left.
void RefreshPartyApplicationWindow() {
    PartyBoardState& st = g_PartyBoardState;
    if (st.pApplicationWindow == nullptr) {
        return;
    }
    if (st.applications.empty()) {
        Show(st.pApplicationWindow, false);
        return;
    }
    const PartyBoardApplication& rOldest = st.applications.front();
    char szName[17];
    CopyName16(rOldest.name, szName);
    SetLine(st.pApplicantName, szName, 0);
    char szClass[32];
    GetPartyBoardClassName(rOldest.classIndex, szClass, sizeof(szClass));
    char szActivity[64];
    GetPartyBoardActivityName(rOldest.activity, szActivity, sizeof(szActivity));
    char sz[256];
    // The default text is passed as well, as the pattern for the placeholders. With class 0, level
    // 50 and activity 2 it yields "WR  Lv.50  wants to join: Dungeon".
    FormatDataText(sz, sizeof(sz), GetStringById(2876, kApplicationText), kApplicationText, szClass, rOldest.level,
                   szActivity);
    SetLine(st.pApplicantText, sz, 0);
    Show(st.pApplicationWindow, true);
}
