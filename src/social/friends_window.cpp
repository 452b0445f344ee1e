// The Friends window: built once hidden, refreshed from the kept list, its buttons, the add prompt in the
// shared text-entry box, the server's list and the one request it sends.
#include "social/friends_window.h"

#include <cstdio>
#include <cstring>

#include "casino/casino_format.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_window_family.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_flat_window.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"
#include "ui/ui_messages.h"

// Shows the friend list the server last sent, ten rows to a page, and turns button presses into
// requests. The shared record holds the raw bytes of that list, the page, the time of the last
// request and pointers to the controls. OnReceiveFriendList is the one place that stores a list;
// RefreshFriendsWindow then redraws from it. Adding and removing do not touch the kept list, so a
// change appears only when the server sends a new one. The add prompt borrows a text-entry box
// used by other features too, and m_nPendingInputCode tells whose text it is collecting.
FriendsWindowState g_FriendsWindowState;

namespace {

// Row buttons are numbered from their first id: whisper takes 61910 to 61919 and remove 61920 to
// 61929. The two ranges touch, so more than ten rows would need new ids.
constexpr int32_t kWindowId = 61900, kCloseId = 61901, kAddId = 61902, kRefreshId = 61903, kPreviousId = 61904,
                  kNextId = 61905, kFirstWhisperId = 61910, kFirstRemoveId = 61920;
constexpr int32_t kPromptTextId = 65888, kPromptEditId = 65889, kPromptRaisedId = 574, kChatSideId = 90113;
constexpr int32_t kWindowAnchorId = 6000011;
constexpr uint32_t kBody = 0xFF1E1A16, kTitleGold = 0xFFF0C878, kLight = 0xFFF2EEE6, kPale = 0xFFE0E0E0,
                   kGrey = 0xFFA89F92, kGreen = 0xFF8CD46A, kOddRow = 0xFF2A241D, kEvenRow = 0xFF25201A;

// The window's record points into the window: it is cleared when the window goes with its scene.
class FriendsWindowFrame : public SFlatWindow {
public:
    using SFlatWindow::SFlatWindow;
    ~FriendsWindowFrame() override {
        // Only the recorded window may clear the record; a frame destroyed after its successor was
        // built leaves the new pointers alone.
        if (g_FriendsWindowState.pWindow == this) {
            g_FriendsWindowState = FriendsWindowState{};
        }
    }
};

SText* NewText(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlignment = 0) {
    auto* p = new SText(-2, "", dwColour, fX, fY, fWidth, 16, 0, 0x77777777, 1, nAlignment);
    pParent->AddChild(p);
    return p;
}

SFlatButton* NewButton(KXFieldScene& r, SControl* pParent, int32_t nId, float fX, float fY, float fWidth, float fHeight,
                       const char* szCaption) {
    auto* p = new SFlatButton(fX, fY, fWidth, fHeight, szCaption, 0);
    p->SetControlId(nId);
    p->SetEventListener(r.m_pControlContainer.get());
    pParent->AddChild(p);
    return p;
}

void Show(SControl* p, bool bShow) {
    // Takes null, so callers can pass the result of a control lookup or a record field without
    // testing it first.
    if (p != nullptr) {
        p->SetVisible(bShow ? 1 : 0);
    }
}

void SetLine(SText* p, const char* szText, uint32_t dwColour) {
    if (p == nullptr) {
        return;
    }
    // Colour 0 means keep the present colour; the count and page lines and emptied rows use it.
    if (dwColour != 0) {
        p->SetTextColor(dwColour);
    }
    p->SetText(szText != nullptr ? szText : "", 0);
}

bool IsWindowVisible() {
    return g_FriendsWindowState.pWindow != nullptr && g_FriendsWindowState.pWindow->IsVisible() != 0;
}

int32_t KeptCount() {
    // Before the first list arrives there are no friends. Afterwards the count is within 0 to 30,
    // because OnReceiveFriendList refuses other values, and RowEntry relies on that for its index.
    return g_FriendsWindowState.hasList ? KeptFriendList().m_nCount : 0;
}

// The entry of row r on the shown page, null when the row shows nobody.
const FriendEntry* RowEntry(int32_t nRow) {
    // Page 1, row 3 gives index 13; with 12 friends kept the row is empty. The returned pointer
    // leads into the kept bytes, which the next accepted list overwrites, so it must not be
    // stored.
    const int32_t i = g_FriendsWindowState.page * kFriendRows + nRow;
    if (nRow < 0 || nRow >= kFriendRows || i < 0 || i >= KeptCount()) {
        return nullptr;
    }
    return &KeptFriendList().m_aFriends[i];
}

void RefreshRow(int32_t r, const MsgFriendList& rList) {
    FriendsWindowState& st = g_FriendsWindowState;
    const FriendEntry* pEntry = RowEntry(r);
    Show(st.apRowBackgrounds[r], pEntry != nullptr);
    Show(st.apRemove[r], pEntry != nullptr);
    // Hidden first and shown again only at the very end, so the early returns for an empty row and
    // an offline friend leave no stale Whisper button.
    Show(st.apWhisper[r], false);
    if (pEntry == nullptr) {
        SetLine(st.apNames[r], "", 0);
        SetLine(st.apStatus[r], "", 0);
        return;
    }
    char szName[17];
    FriendName(*pEntry, szName);
    const bool bOnline = pEntry->m_nChannel > 0;
    SetLine(st.apNames[r], szName, bOnline ? kLight : kGrey);
    if (!bOnline) {
        SetLine(st.apStatus[r], GetStringById(2646, "Offline"), kGrey);
        return;
    }
    char szClass[64];
    GetListItem(GetStringById(2649, "WR|CS|CJ|RG"), pEntry->m_byClass, szClass, sizeof(szClass));
    char szStatus[256];
    static constexpr const char* kOnline = "Online CH%d  Lv %d  %s";
    // The arguments must keep the order and types of kOnline: channel, level, then the class text.
    FormatDataText(szStatus, sizeof(szStatus), GetStringById(2645, kOnline), kOnline, pEntry->m_nChannel,
                   int(pEntry->m_nLevel), szClass);
    // The own channel comes with the list itself. With own channel 2, a friend on channel 2 is
    // green and gets the Whisper button, while one on channel 3 is gold and gets none.
    const bool bSameChannel = pEntry->m_nChannel == rList.m_nOwnChannel;
    SetLine(st.apStatus[r], szStatus, bSameChannel ? kGreen : kTitleGold);
    Show(st.apWhisper[r], bSameChannel);
}

// The shared text-entry box asks for the name of the friend to add, drawn over the Friends window.
void OpenAddPrompt(KXFieldScene& r) {
    SControlContainer* pControls = r.m_pControlContainer.get();
    if (pControls == nullptr) {
        return;
    }
    auto* pPrompt = dynamic_cast<SText*>(pControls->FindControl(kPromptTextId));
    auto* pEdit = dynamic_cast<SEditableText*>(pControls->FindControl(kPromptEditId));
    SControl* pBox = pControls->FindControl(windowfamily::kTextEntryPanelId);
    // All three controls must be there before anything is changed; otherwise the pending code
    // would be set with no box to answer it.
    if (pPrompt == nullptr || pEdit == nullptr || pBox == nullptr) {
        return;
    }
    // Marks the box's next text as a friend name; OnFriendsTextInput ignores text entered under
    // any other code.
    r.m_nPendingInputCode = kFriendInputCode;
    pPrompt->SetText(GetStringById(2647, "Name of the character to add"), 0);
    // The box is shared, so text left by its last user is wiped before it opens.
    std::memset(pEdit->m_szInput, 0, sizeof(pEdit->m_szInput));
    pEdit->SetInputText("");
    // Fifteen bytes is what fits the request's 16-byte name field with its terminator.
    pEdit->m_nMaxLength = 15;
    pControls->SetFocus(pEdit);
    SControl* pWindow = g_FriendsWindowState.pWindow;
    // Builds the order window, raised control, box. If the raised control is missing or has
    // another parent, the box goes directly after the window. Nodes are moved only among children
    // of the same parent.
    TreeNode* pReference = pWindow;
    SControl* pRaised = pControls->FindControl(kPromptRaisedId);
    if (pRaised != nullptr && pWindow != nullptr && pRaised->GetParent() == pWindow->GetParent()) {
        MoveNodeAfter(pRaised, pWindow);
        pReference = pRaised;
    }
    if (pReference != nullptr && pBox->GetParent() == pReference->GetParent()) {
        MoveNodeAfter(pBox, pReference);
    }
    pBox->SetVisible(1);
    Show(pRaised, true);
    Show(pControls->FindControl(kChatSideId), false);
}

void StartWhisper(KXFieldScene& r, int32_t nRow) {
    const FriendEntry* pEntry = RowEntry(nRow);
    // The row is looked up again at the press, since the list may have changed after it was drawn.
    if (pEntry == nullptr || pEntry->m_nChannel <= 0 || r.m_pChatEditBox == nullptr) {
        return;
    }
    char szName[17];
    FriendName(*pEntry, szName);
    char szLine[32];
    // Sends nothing: it only puts the start of a whisper into the chat line for the player to
    // finish. The longest result is a slash, 16 name bytes, a space and the terminator, 19 bytes
    // of the 32.
    std::snprintf(szLine, sizeof(szLine), "/%s ", szName);
    r.m_pChatEditBox->SetInputText(szLine);
    if (r.m_pControlContainer != nullptr) {
        r.m_pControlContainer->SetFocus(r.m_pChatEditBox);
    }
}

SControl* TextEntryBox(KXFieldScene& r) {
    return r.m_pControlContainer != nullptr ? r.m_pControlContainer->FindControl(windowfamily::kTextEntryPanelId)
                                            : nullptr;
}

} // namespace

const MsgFriendList& KeptFriendList() {
    // The message struct is packed to one byte, so the plain byte array can hold it at any
    // address. Until a list has arrived the bytes are zero and the count reads as 0.
    return *reinterpret_cast<const MsgFriendList*>(g_FriendsWindowState.list);
}

void FriendName(const FriendEntry& rEntry, char (&szOut)[17]) {
    std::memcpy(szOut, rEntry.m_acName, sizeof(rEntry.m_acName));
    szOut[16] = '\0';
}

void SendFriendRequest(int32_t nOperation, const char* szName) {
    MsgFriendRequest msg;
    // Zeroes the whole message first, so a request without a name, and the rest of a short one,
    // carry no leftover stack bytes.
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = uint16_t(sizeof(msg));
    msg.m_header.m_wType = MSG_FriendRequest;
    msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    msg.m_nOperation = nOperation;
    CopyFixedText(msg.m_szName, sizeof(msg.m_szName), szName, int(sizeof(msg.m_szName)) - 1);
    // Starts the gap that OnFriendsControl tests. The gap is not tested here, so a name entered in
    // the prompt goes out at once.
    g_FriendsWindowState.lastRequestTime = GetGameTimeNow();
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

void RefreshFriendsWindow() {
    FriendsWindowState& st = g_FriendsWindowState;
    if (st.pWindow == nullptr) {
        return;
    }
    const int32_t nCount = KeptCount();
    // Rounds up: 20 friends make 2 pages, 21 make (21 + 9) / 10 = 3, and an empty list still
    // counts as one page.
    const int32_t nPages = nCount < 1 ? 1 : (nCount + kFriendRows - 1) / kFriendRows;
    // The page is brought into range here for every caller: the page buttons step past either end
    // freely, and a list that shrank from 21 to 20 friends moves a viewer of the third page to the
    // second.
    if (st.page > nPages - 1) {
        st.page = nPages - 1;
    }
    if (st.page < 0) {
        st.page = 0;
    }
    char sz[256];
    FormatDataText(sz, sizeof(sz), GetStringById(2648, "Friends: %d / %d"), "Friends: %d / %d", nCount,
                   kFriendListMaximum);
    SetLine(st.pCountLine, sz, 0);
    FormatDataText(sz, sizeof(sz), GetStringById(2555, "Page %d / %d"), "Page %d / %d", st.page + 1, nPages);
    SetLine(st.pPageLine, sz, 0);
    for (int32_t r = 0; r < kFriendRows; ++r) {
        RefreshRow(r, KeptFriendList());
    }
}

void CloseFriendsWindow(KXFieldScene& rScene) {
    Show(g_FriendsWindowState.pWindow, false);
    SControl* pBox = TextEntryBox(rScene);
    // The box is closed only while it is collecting a friend name; under another code it belongs
    // to someone else and stays open. A box that was found also proves that the control container
    // exists.
    if (rScene.m_nPendingInputCode == kFriendInputCode && pBox != nullptr && pBox->IsVisible() != 0) {
        pBox->SetVisible(0);
        rScene.m_pControlContainer->SetFocus(nullptr);
        rScene.m_nPendingInputCode = 0;
    }
}

void KXFieldScene::BuildFriendsWindow() {
    FriendsWindowState& st = g_FriendsWindowState;
    // Starts from an empty record, so the kept list and request time of an earlier scene are gone
    // even if the build stops at the next test.
    st = FriendsWindowState{};
    if (m_pControlContainer == nullptr) {
        return;
    }
    auto* pWindow = new FriendsWindowFrame(0, 0, 440, 330, 30, kBody);
    pWindow->SetControlId(kWindowId);
    pWindow->m_bDraggable = 1;
    RegisterTopWindow(pWindow);
    m_pControlContainer->AddControl(pWindow);
    pWindow->SetPosition(GetRenderWidth() * 0.25f, GetRenderHeight() * 0.2f);
    st.pWindow = pWindow;
    st.pTitle = NewText(pWindow, 10, 8, 200, kTitleGold);
    st.pTitle->SetText(GetStringById(2640, "Friends"), 0);
    NewButton(*this, pWindow, kCloseId, 406, 6, 26, 22, "X");
    st.pCountLine = NewText(pWindow, 10, 34, 300, kPale);
    NewButton(*this, pWindow, kAddId, 250, 32, 86, 22, GetStringById(2641, "Add friend"));
    NewButton(*this, pWindow, kRefreshId, 342, 32, 86, 22, GetStringById(2604, "Refresh"));
    for (int32_t r = 0; r < kFriendRows; ++r) {
        // Rows are 24 apart: the last one starts at 278 and its 22 high background ends at 300,
        // where the page buttons begin.
        const float fY = 62 + 24.0f * float(r);
        st.apNames[r] = NewText(pWindow, 12, fY + 3, 120, kLight);
        st.apStatus[r] = NewText(pWindow, 136, fY + 3, 160, kGrey);
        st.apWhisper[r] =
            NewButton(*this, pWindow, kFirstWhisperId + r, 304, fY + 1, 62, 20, GetStringById(2643, "Whisper"));
        st.apRemove[r] =
            NewButton(*this, pWindow, kFirstRemoveId + r, 370, fY + 1, 62, 20, GetStringById(2644, "Remove"));
    }
    NewButton(*this, pWindow, kPreviousId, 10, 300, 60, 22, "<");
    st.pPageLine = NewText(pWindow, 74, 303, 110, kLight, 1);
    NewButton(*this, pWindow, kNextId, 188, 300, 60, 22, ">");
    // Added last, so they lie behind the rows' texts and buttons.
    for (int32_t r = 0; r < kFriendRows; ++r) {
        auto* p = new SPanel(-2, 6, 62 + 24.0f * float(r), 428, 22, r % 2 == 1 ? kOddRow : kEvenRow, 4);
        p->m_bTakesMouse = 0;
        pWindow->AddChild(p);
        st.apRowBackgrounds[r] = p;
    }
    pWindow->SetVisible(0);
    if (SControl* pAnchor = m_pControlContainer->FindControl(kWindowAnchorId)) {
        MoveNodeAfter(pWindow, pAnchor);
    }
}

void KXFieldScene::OpenFriendsWindow() {
    if (g_FriendsWindowState.pWindow == nullptr) {
        return;
    }
    g_FriendsWindowState.pWindow->SetVisible(1);
    RefreshFriendsWindow();
}

int32_t KXFieldScene::OnFriendsControl(int32_t nId) {
    FriendsWindowState& st = g_FriendsWindowState;
    // Handled before the request gap, so the window can be closed at any moment.
    if (nId == kCloseId) {
        CloseFriendsWindow(*this);
        return 1;
    }
    // The literal sum: the first requests of a run wait until the clock passes the gap.
    if (GetGameTimeNow() < st.lastRequestTime + kFriendRequestGapMs) {
        return 1;
    }
    if (nId == kAddId) {
        OpenAddPrompt(*this);
    } else if (nId == kRefreshId) {
        SendFriendRequest(kFriendSendList, nullptr);
    } else if (nId == kPreviousId || nId == kNextId) {
        // May leave the range for a moment; the refresh right after corrects it.
        st.page += nId == kNextId ? 1 : -1;
        RefreshFriendsWindow();
    } else if (nId >= kFirstWhisperId && nId < kFirstWhisperId + kFriendRows) {
        StartWhisper(*this, nId - kFirstWhisperId);
    } else if (nId >= kFirstRemoveId && nId < kFirstRemoveId + kFriendRows) {
        // The name is sent, not the row number, so the server does not depend on the order shown
        // here. The row stays until a new list arrives.
        if (const FriendEntry* pEntry = RowEntry(nId - kFirstRemoveId)) {
            char szName[17];
            FriendName(*pEntry, szName);
            SendFriendRequest(kFriendRemove, szName);
        }
    }
    return 1;
}

bool KXFieldScene::OnFriendsTextInput(const char* szText) {
    // False leaves the text to other users of the box; true means it was taken, even when it was
    // empty and nothing was sent.
    if (m_nPendingInputCode != kFriendInputCode) {
        return false;
    }
    m_nPendingInputCode = 0;
    if (m_pControlContainer != nullptr) {
        m_pControlContainer->SetFocus(nullptr);
    }
    Show(TextEntryBox(*this), false);
    // A name confirmed after the window was hidden is dropped.
    if (IsWindowVisible() && szText != nullptr && szText[0] != '\0') {
        SendFriendRequest(kFriendAdd, szText);
    }
    return true;
}

int32_t KXFieldScene::OnReceiveFriendList(const uint8_t* pMessage) {
    FriendsWindowState& st = g_FriendsWindowState;
    if (st.pWindow == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgFriendList msg;
    // Works on a copy so that the count is checked before the kept bytes are replaced; a refused
    // list leaves the old one in use.
    std::memcpy(&msg, pMessage, sizeof(msg));
    if (msg.m_nCount < 0 || msg.m_nCount > kFriendListMaximum) {
        return 1;
    }
    std::memcpy(st.list, pMessage, sizeof(st.list));
    st.hasList = true;
    // A list marked to open brings the window up on its first page. Any other list keeps the page
    // and redraws only a visible window; a hidden one loses nothing, since opening it refreshes
    // from the kept list.
    if (msg.m_nOpen != 0) {
        st.page = 0;
        OpenFriendsWindow();
    } else if (IsWindowVisible()) {
        RefreshFriendsWindow();
    }
    return 1;
}
