// The doll collection ranking window: built hidden with the field scene, one request per press of the
// mercenary window's button, and shown (placed anew) with the reply to that request.
#include "social/doll_ranking_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "mercenaries/mercenary_window.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/string_table.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

// Shows the server's ranking of up to twenty doll collectors together with the player's own place.
// The scene builds the frame and its texts once and keeps pointers to them in this record, which
// the functions here share. A press of the button either hides the window or sends a request and
// raises awaitingReply. The reply handler takes a message only while that flag is up, rewrites the
// texts, places the window and makes it visible last. Until the window is built its pointer is
// null, and the toggle and the reply handler do nothing.
DollRankingWindowState g_DollRankingWindowState;

namespace {

constexpr float kWidth = 380, kHeight = 470;
constexpr uint32_t kBody = 0xFF1E1A16, kGold = 0xFFF0C878, kGrey = 0xFFA89F92, kCell = 0xFFE0E0E0, kGreen = 0xFF8CD46A,
                   kLight = 0xFFF2EEE6;
constexpr int32_t kWindowAnchorId = 6000011;
// Left edges and widths go together: each column ends a few pixels before the next begins (12 + 30
// = 42, next at 48), and the last ends at 360, inside the 380 wide window.
constexpr float kColumnX[kDollRankingColumns] = {12, 48, 186, 242, 298};
constexpr float kColumnWidth[kDollRankingColumns] = {30, 134, 52, 52, 62};
constexpr int32_t kColumnAlignment[kDollRankingColumns] = {kTextAlignCentre, kTextAlignLeft, kTextAlignCentre,
                                                           kTextAlignCentre, kTextAlignCentre};
constexpr int kDollTextBytes = 96;

// The window's record points into the window: it is forgotten when the window goes with its scene.
class DollRankingFrame : public SFlatWindow {
public:
    using SFlatWindow::SFlatWindow;
    ~DollRankingFrame() override {
        // The test matters when a new window was recorded before the old one is destroyed: the old
        // frame must not wipe the new one's record.
        if (g_DollRankingWindowState.window == this) {
            g_DollRankingWindowState = DollRankingWindowState{};
        }
    }
};

SText* NewText(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlignment) {
    auto* p = new SText(-2, "", dwColour, fX, fY, fWidth, 16, 0, 0x77777777, 1, nAlignment);
    // Texts let the mouse through, so a press on a caption or cell is not taken by the text
    // itself.
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

// Every text of the window: at most 95 bytes (null as empty), the colour, then the text.
void SetDollText(SText* pText, const char* szText, uint32_t dwColour) {
    if (pText == nullptr) {
        return;
    }
    char sz[kDollTextBytes] = {};
    if (szText != nullptr) {
        // The text goes through "%s" and is never used as a format itself, so a percent sign in a
        // player's name is printed as it is.
        std::snprintf(sz, sizeof(sz), "%s", szText);
    }
    pText->SetTextColor(dwColour);
    pText->SetText(sz, 0);
}

void SetNumber(SText* pText, int32_t n, uint32_t dwColour) {
    char sz[kDollTextBytes];
    std::snprintf(sz, sizeof(sz), "%d", n);
    SetDollText(pText, sz, dwColour);
}

void EmptyRow(int r) {
    // Blanks the cells instead of hiding them, so FillEntry can use the same row for the next
    // reply without showing anything again.
    for (SText* p : g_DollRankingWindowState.cells[r]) {
        SetDollText(p, "", kCell);
    }
}

// Row r stands for place r + 1; the entry carries no place of its own that is read here. The
// player's own row is green even on a medal place, so an own first place is green and not gold.
void FillEntry(int r, const uint8_t* pEntry, bool bOwn) {
    SText* const* aCells = g_DollRankingWindowState.cells[r];
    const uint32_t c = bOwn ? kGreen : GetDollRankColour(r + 1);
    // The name ends inside its 16-byte field.
    char szName[kDollRankingNameBytes + 1] = {};
    // A name that fills all 16 bytes has no terminator; the extra zeroed byte in szName supplies
    // it.
    std::memcpy(szName, pEntry, strnlen(reinterpret_cast<const char*>(pEntry), kDollRankingNameBytes));
    // The three numbers are single bytes right behind the name, so each lies in 0 to 255.
    const int32_t nScore = pEntry[16], nShiny = pEntry[17], nLines = pEntry[18];
    SetNumber(aCells[0], r + 1, c);
    SetDollText(aCells[1], szName, bOwn ? kGreen : kLight);
    SetNumber(aCells[2], nScore, c);
    SetNumber(aCells[3], nShiny, nShiny != 0 ? kGold : kGrey);
    char sz[kDollTextBytes];
    std::snprintf(sz, sizeof(sz), "%d/10", nLines);
    // Gold marks only the full ten lines: 10/10 is gold, 7/10 keeps the plain cell colour.
    SetDollText(aCells[4], sz, nLines == 10 ? kGold : kCell);
}

} // namespace

uint32_t GetDollRankColour(int32_t nPlace) {
    switch (nPlace) {
    case 1:
        return 0xFFF5C84A;
    case 2:
        return 0xFFD0D6E0;
    case 3:
        return 0xFFD49060;
    default:
        return kCell;
    }
}

const char* GetRankingLabel() {
    return GetStringById(4771, "Ranking");
}

void SendDollRankingRequest() {
    uint8_t aby[kDollRankingRequestBytes] = {};
    SetMsgU16(aby, 0, kDollRankingRequestBytes);
    SetMsgType(aby, MSG_DollRanking);
    SetMsgId(aby, uint16_t(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0));
    SendGameMessage(aby, kDollRankingRequestBytes);
    // Without this flag OnReceiveDollRanking drops the answer. It is one flag and not a counter:
    // two presses before the first answer send two requests, the first reply shows the window and
    // the second is ignored, so it cannot reopen a window hidden meanwhile.
    g_DollRankingWindowState.awaitingReply = true;
}

void ToggleDollRankingWindow() {
    DollRankingWindowState& st = g_DollRankingWindowState;
    if (st.window == nullptr) {
        return;
    }
    if (st.window->IsVisible() != 0) {
        st.window->SetVisible(0);
    } else {
        SendDollRankingRequest();
    }
}

void KXFieldScene::BuildDollRankingWindow() {
    DollRankingWindowState& st = g_DollRankingWindowState;
    // Clears the record before the container test, so a build that stops early leaves a null
    // window and no pointers from an earlier scene.
    st = DollRankingWindowState{};
    if (m_pControlContainer == nullptr) {
        return;
    }
    auto* w = new DollRankingFrame(0, 0, kWidth, kHeight, 30, kBody);
    w->SetControlId(kDollRankingWindowId);
    MakePanelFixed(w);
    RegisterTopWindow(w);
    m_pControlContainer->AddControl(w);
    w->SetVisible(0);
    st.window = w;
    st.title = NewText(w, 10, 8, 300, kGold, kTextAlignLeft);
    SetDollText(st.title, GetStringById(4770, "Doll Collection Ranking"), kGold);
    auto* pClose = new SFlatButton(338, 3, 36, 28, "X", 0);
    pClose->SetControlId(kDollRankingCloseId);
    pClose->SetEventListener(m_pControlContainer.get());
    w->AddChild(pClose);
    st.closeButton = pClose;
    // Id 0 marks a header with fixed text, which is not looked up in the string table.
    static constexpr struct {
        int32_t nId;
        const char* szDefault;
    } kHeaders[kDollRankingColumns] = {
        {0, "#"}, {4772, "Character"}, {4773, "Collection"}, {4774, "Shiny"}, {4775, "Lines"}};
    for (int k = 0; k < kDollRankingColumns; ++k) {
        st.headers[k] = NewText(w, kColumnX[k], 40, kColumnWidth[k], kGrey, kColumnAlignment[k]);
        SetDollText(st.headers[k], kHeaders[k].nId != 0 ? GetStringById(kHeaders[k].nId, kHeaders[k].szDefault) : "#",
                    kGrey);
    }
    for (int r = 0; r < kDollRankingRows; ++r) {
        for (int k = 0; k < kDollRankingColumns; ++k) {
            // Rows are 18 apart: row 0 lies at 58 and row 19 at 400, and its 16 high text ends at
            // 416, just above the own line at 426.
            st.cells[r][k] =
                NewText(w, kColumnX[k], 58 + 18.0f * float(r), kColumnWidth[k], kCell, kColumnAlignment[k]);
        }
    }
    st.ownLine = NewText(w, 12, 426, 356, kGreen, kTextAlignLeft);
    st.noteLine = NewText(w, 12, 446, 356, kGrey, kTextAlignLeft);
    SetDollText(st.noteLine,
                GetStringById(4779, "Score = kinds owned once + shiny versions. Same score: who got there first is "
                                    "ahead."),
                kGrey);
    if (SControl* pAnchor = m_pControlContainer->FindControl(kWindowAnchorId)) {
        MoveNodeAfter(w, pAnchor);
    }
}

int32_t KXFieldScene::OnDollRankingControl(int32_t nControlId) {
    if (nControlId == kDollRankingCloseId && g_DollRankingWindowState.window != nullptr) {
        g_DollRankingWindowState.window->SetVisible(0);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveDollRanking(const uint8_t* pMessage) {
    DollRankingWindowState& st = g_DollRankingWindowState;
    // The exact size of 444 is 44 bytes before the entries plus 20 entries of 20 bytes, so every
    // offset read below lies inside the message.
    if (st.window == nullptr || pMessage == nullptr || GetMsgSize(pMessage) != kDollRankingReplyBytes ||
        !st.awaitingReply) {
        return 1;
    }
    st.awaitingReply = false;
    SetDollText(st.title, GetStringById(4770, "Doll Collection Ranking"), kGold);
    const int32_t nOwnPlace = int32_t(GetMsgU32(pMessage, kDollRankingOwnPlace));
    // Bit 0 of the flags says that the ranking is open. When it is clear the rows are emptied, so
    // entries of an earlier reply do not stay on screen.
    if ((GetMsgU32(pMessage, kDollRankingFlags) & 1) == 0) {
        for (int r = 0; r < kDollRankingRows; ++r) {
            EmptyRow(r);
        }
        SetDollText(st.ownLine, GetStringById(4778, "The collection ranking is closed."), kGrey);
    } else {
        const int32_t nEntries = int32_t(GetMsgU32(pMessage, kDollRankingEntryCount));
        // The loop runs over the window's rows and not over the received count: a count above 20
        // reads no further than the last entry, and a negative one empties each row.
        for (int r = 0; r < kDollRankingRows; ++r) {
            if (r < nEntries) {
                FillEntry(r, pMessage + kDollRankingEntries + kDollRankingEntryBytes * size_t(r), nOwnPlace == r + 1);
            } else {
                EmptyRow(r);
            }
        }
        char sz[kDollTextBytes];
        // Place 0 means not ranked. A place beyond the table, such as 25, colours no row but is
        // still told in the own line.
        if (nOwnPlace < 1) {
            SetDollText(st.ownLine,
                        GetStringById(4777, "You are not ranked yet (the book needs a doll; GM characters are not "
                                            "listed)."),
                        kGrey);
        } else {
            FormatStringById(
                sz, sizeof(sz), 4776, "Your place: %d / %d    Collection %d    Shiny %d    Lines %d", nOwnPlace,
                int32_t(GetMsgU32(pMessage, kDollRankingRanked)), int32_t(GetMsgU32(pMessage, kDollRankingOwnScore)),
                int32_t(GetMsgU32(pMessage, kDollRankingOwnShiny)), int32_t(GetMsgU32(pMessage, kDollRankingOwnLines)));
            SetDollText(st.ownLine, sz, kGreen);
        }
    }
    // Centred across and 30 percent down the free height: on 800 by 600 this gives 210 and 39. On
    // a screen smaller than the window the result would be negative, so it stops at 0 and the
    // title stays reachable.
    const float fX = std::max(0.0f, (GetRenderWidth() - st.window->m_fWidth) / 2);
    const float fY = std::max(0.0f, (GetRenderHeight() - st.window->m_fHeight) * 0.3f);
    st.window->SetPosition(fX, fY);
    if (SControl* pMercenary = GetMercenaryWindowPanel()) {
        MoveNodeAfter(st.window, pMercenary);
    }
    st.window->SetVisible(1);
    return 1;
}
