// The help desk's record, its text helpers over code page 936, the request it sends and the refresh of
// its rows and message view.
#include "social/help_desk.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "casino/casino_format.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

// Fills the help desk window from one shared state: the kept server list, the draft, the category
// and the selected row go in, and control texts, colours and visibility come out.
// RefreshHelpDeskWindow works these out afresh on each call, so it is run after the state changes
// and needs no record of what changed. The text helpers advance by character rather than by byte,
// which keeps a cut caption, row or view line from ending in half a double-byte character. Sending
// a request leaves the state untouched.
HelpDeskWindowState g_HelpDeskWindowState;

namespace {

// The order is the meaning: category k is item k - 1, and HelpDeskWord finds its words by
// position. Replacement texts must keep the same order and number of items.
constexpr const char* kCategories = "Bug report|Account / top-up|Report a player|Suggestion|Other";
constexpr const char* kWordsA = "Write a message|Click here to type your message|Send|Refresh|My messages|No "
                                "messages yet.|NEW";
constexpr const char* kWordsB = "Solmar Support replied:|Your message:|Waiting|Replied|Closed|View";
constexpr uint32_t kTitleGold = 0xFFF0C878, kLight = 0xFFF2EEE6, kPale = 0xFFE0E0E0, kGrey = 0xFFA89F92,
                   kGreen = 0xFF8CD46A, kLoss = 0xFFFF8A7A, kOddRow = 0xFF2A241D, kEvenRow = 0xFF25201A,
                   kSelectedRow = 0xFF3A2F20;

// The byte length of the character at p: two for a lead byte followed by a non-zero byte.
size_t CharLength(const char* p) {
    // The check for NUL keeps a walk inside the text: 0xC4 0xE3 counts as 2, but a lone 0xC4 at
    // the end counts as 1, so the terminator is not stepped over.
    return uint8_t(p[0]) >= 0x81 && p[1] != '\0' ? 2 : 1;
}

void Show(SControl* p, bool bShow) {
    if (p != nullptr) {
        p->SetVisible(bShow ? 1 : 0);
    }
}

void SetLine(SText* p, const char* szText, uint32_t dwColour) {
    if (p == nullptr) {
        return;
    }
    if (dwColour != 0) {
        p->SetTextColor(dwColour);
    }
    p->SetText(szText != nullptr ? szText : "", 0);
}

// Going byte by byte is enough here, because the second byte of a code page 936 character is 0x40
// or higher and cannot be mistaken for a line break.
void BreaksToSpaces(char* sz) {
    for (; *sz != '\0'; ++sz) {
        if (*sz == '\n') {
            *sz = ' ';
        }
    }
}

// A category outside 1..5 is shown as the last one: 0 or 9 becomes 5, which is item 4, "Other" in
// the built-in list.
void CategoryName(int32_t nCategory, char* szOut, size_t uSize) {
    if (nCategory < 1 || nCategory > kHelpDeskCategories) {
        nCategory = kHelpDeskCategories;
    }
    GetListItem(GetStringById(3201, kCategories), nCategory - 1, szOut, uSize);
}

struct ViewLine {
    char sz[kHelpDeskLineBytes + 1];
    uint32_t dwColour;
};

} // namespace

std::string HelpDeskWord(int32_t n) {
    char sz[128];
    // Words 0..6 come from the first list and 7..12 from the second: 9 becomes item 2, "Waiting",
    // and 12 becomes item 5, "View".
    if (n < 7) {
        GetListItem(GetStringById(3202, kWordsA), n, sz, sizeof(sz));
    } else {
        GetListItem(GetStringById(3211, kWordsB), n - 7, sz, sizeof(sz));
    }
    return sz;
}

// The message is packed, so it can be read in place from the byte array. The reference points into
// the live state and sees whatever list is stored there next.
const MsgHelpDeskMessages& KeptHelpDeskMessages() {
    return *reinterpret_cast<const MsgHelpDeskMessages*>(g_HelpDeskWindowState.tickets);
}

size_t CopyDbcsText(char* szDestination, size_t uSize, const char* szSource, size_t nLimit) {
    if (szDestination == nullptr || uSize == 0) {
        return 0;
    }
    size_t uUsed = 0;
    if (szSource != nullptr) {
        while (szSource[uUsed] != '\0') {
            const size_t uChar = CharLength(szSource + uUsed);
            // nLimit may be reached exactly, but uSize must keep a byte for the NUL. With a limit
            // of 15 and 14 bytes copied, a double-byte character would make 16, so the copy ends
            // at 14.
            if (uUsed + uChar > nLimit || uUsed + uChar >= uSize) {
                break;
            }
            std::memcpy(szDestination + uUsed, szSource + uUsed, uChar);
            uUsed += uChar;
        }
    }
    szDestination[uUsed] = '\0';
    return uUsed;
}

int32_t WrapHelpDeskText(const char* szText, char (*aszLines)[kHelpDeskLineBytes + 1], int32_t nMaxLines) {
    if (szText == nullptr || aszLines == nullptr || nMaxLines <= 0) {
        return 0;
    }
    int32_t nLines = 0;
    char szCurrent[kHelpDeskLineBytes + 1] = {};
    size_t uCurrent = 0;
    // Does not check for room itself: both the loop and the last step test nLines against
    // nMaxLines before calling it.
    auto fnEndLine = [&]() {
        szCurrent[uCurrent] = '\0';
        std::memcpy(aszLines[nLines], szCurrent, uCurrent + 1);
        ++nLines;
        uCurrent = 0;
    };
    const char* p = szText;
    while (*p != '\0' && nLines < nMaxLines) {
        if (*p == '\n') {
            fnEndLine();
            ++p;
            continue;
        }
        const size_t uChar = CharLength(p);
        // The character is not consumed here; the next pass puts it on the new line. As a full
        // line is ended only when more text arrives, 40 bytes followed by a line break give one
        // line and no blank one.
        if (uCurrent + uChar > size_t(kHelpDeskLineBytes)) {
            fnEndLine();
            continue;
        }
        std::memcpy(szCurrent + uCurrent, p, uChar);
        uCurrent += uChar;
        p += uChar;
    }
    // Writes the unfinished last line. A text that ends in a line break has nothing left here and
    // gains no empty line.
    if (uCurrent > 0 && nLines < nMaxLines) {
        fnEndLine();
    }
    return nLines;
}

void SendHelpDeskRequest(int32_t nOperation, int32_t nCategory, int32_t nTicketId, const char* szText) {
    MsgHelpDeskRequest msg;
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = uint16_t(sizeof(msg));
    msg.m_header.m_wType = MSG_HelpDeskRequest;
    msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    msg.m_nOperation = nOperation;
    msg.m_nCategory = nCategory;
    msg.m_nTicketId = nTicketId;
    CopyDbcsText(msg.m_szText, sizeof(msg.m_szText), szText, sizeof(msg.m_szText) - 1);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

void RefreshHelpDeskWindow() {
    HelpDeskWindowState& st = g_HelpDeskWindowState;
    if (st.pWindow == nullptr) {
        return;
    }
    SetLine(st.pTitle, GetStringById(3200, "Solmar Support"), kTitleGold);
    SetLine(st.pHint, GetStringById(3209, "Please do not write passwords. Your message goes to the operations team."),
            kGrey);
    for (int32_t k = 1; k <= kHelpDeskCategories; ++k) {
        if (st.apCategories[k - 1] != nullptr) {
            st.apCategories[k - 1]->SetSelected(st.category == k ? 1 : 0);
        }
    }
    if (st.pWrite != nullptr) {
        if (st.draft[0] != '\0') {
            char szCaption[96];
            CopyDbcsText(szCaption, sizeof(szCaption), st.draft, 60);
            BreaksToSpaces(szCaption);
            st.pWrite->SetText(szCaption);
        } else {
            st.pWrite->SetText(HelpDeskWord(1).c_str());
        }
    }
    SetLine(st.pListHeading, HelpDeskWord(4).c_str(), kTitleGold);
    const MsgHelpDeskMessages& rList = KeptHelpDeskMessages();
    // Without a list the stored count is ignored. A count above kHelpDeskTickets must not be kept,
    // because the selected row is checked against this count alone before it indexes m_aTickets.
    const int32_t nCount = st.hasList ? rList.m_nCount : 0;
    // With an empty list the upper bound is -1, so the selection falls back to 0; the message view
    // then skips the ticket lookup.
    if (st.selectedRow < 0 || st.selectedRow > nCount - 1) {
        st.selectedRow = 0;
    }
    for (int32_t r = 0; r < kHelpDeskTickets; ++r) {
        const bool bShown = r < nCount;
        for (SText* p : st.apRowTexts[r]) {
            Show(p, bShown);
        }
        Show(st.apView[r], bShown);
        if (SPanel* pBack = st.apRowBackgrounds[r]) {
            // Unused rows keep their stripes, and an empty list highlights nothing even though
            // selectedRow is 0.
            pBack->m_Sprite.m_dwColor =
                bShown && r == st.selectedRow ? kSelectedRow : (r % 2 == 1 ? kOddRow : kEvenRow);
        }
        if (!bShown) {
            continue;
        }
        const HelpDeskTicket& t = rList.m_aTickets[r];
        char sz[128];
        std::snprintf(sz, sizeof(sz), "#%d", t.m_nId);
        SetLine(st.apRowTexts[r][0], sz, kLight);
        CategoryName(t.m_nCategory, sz, sizeof(sz));
        SetLine(st.apRowTexts[r][1], sz, kLight);
        // Any state other than 1 or 2 reads as waiting.
        const std::string sState = HelpDeskWord(t.m_nState == 2 ? 11 : t.m_nState == 1 ? 10 : 9);
        if (t.m_nNewReply != 0) {
            char szBoth[128];
            std::snprintf(szBoth, sizeof(szBoth), "%s  %s", sState.c_str(), HelpDeskWord(6).c_str());
            // The joined text is cut to 15 bytes for the column; the built-in "Replied  NEW" takes
            // 12 and fits whole.
            CopyDbcsText(sz, sizeof(sz), szBoth, 15);
            SetLine(st.apRowTexts[r][2], sz, kLoss);
        } else {
            SetLine(st.apRowTexts[r][2], sState.c_str(), t.m_nState == 1 ? kGreen : kGrey);
        }
        char szShort[64];
        CopyDbcsText(szShort, sizeof(szShort), t.m_szMessage, 22);
        BreaksToSpaces(szShort);
        SetLine(st.apRowTexts[r][3], szShort, kPale);
        if (st.apView[r] != nullptr) {
            st.apView[r]->SetText(HelpDeskWord(12).c_str());
        }
    }
    Show(st.pEmptyLine, nCount == 0);
    SetLine(st.pEmptyLine, HelpDeskWord(5).c_str(), kGrey);

    ViewLine aLines[kHelpDeskViewLines] = {};
    int32_t nLines = 0;
    if (nCount > 0) {
        const HelpDeskTicket& t = rList.m_aTickets[st.selectedRow];
        // fnAdd has no bound check, so its callers must make sure that nLines is below
        // kHelpDeskViewLines.
        auto fnAdd = [&](const std::string& s, uint32_t dwColour) {
            CopyDbcsText(aLines[nLines].sz, sizeof(aLines[nLines].sz), s.c_str(), kHelpDeskLineBytes);
            aLines[nLines].dwColour = dwColour;
            ++nLines;
        };
        auto fnWrap = [&](const char* szText, int32_t nMax, uint32_t dwColour) {
            char aszWrapped[kHelpDeskViewLines][kHelpDeskLineBytes + 1];
            const int32_t n = WrapHelpDeskText(szText, aszWrapped, nMax);
            for (int32_t i = 0; i < n && nLines < kHelpDeskViewLines; ++i) {
                fnAdd(aszWrapped[i], dwColour);
            }
        };
        fnAdd(HelpDeskWord(8), kTitleGold);
        fnWrap(t.m_szMessage, 2, kPale);
        if (t.m_szReply[0] != '\0' && nLines < kHelpDeskViewLines) {
            fnAdd(HelpDeskWord(7), kGreen);
            // The reply gets what is left of the 11 lines after its own heading is added: a
            // two-line message uses 1 + 2 + 1 = 4 and leaves 7, a one-line message leaves 8.
            fnWrap(t.m_szReply, kHelpDeskViewLines - nLines, kLight);
        }
    }
    // Unused lines are blanked, so a shorter message leaves nothing of the previous one; colour 0
    // keeps their old colour.
    for (int32_t n = 0; n < kHelpDeskViewLines; ++n) {
        SetLine(st.apViewLines[n], n < nLines ? aLines[n].sz : "", n < nLines ? aLines[n].dwColour : 0);
    }
}
