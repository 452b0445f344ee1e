// The help desk window: built once hidden, opened by the HUD button while the service is open, its
// buttons, the message prompt in the shared text-entry box and the server's ticket list.
#include <algorithm>
#include <cstring>

#include "casino/casino_format.h"
#include "field/field_scene.h"
#include "fieldinput/field_window_family.h"
#include "rules/client_log.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "social/help_desk.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_flat_window.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"
#include "ui/ui_messages.h"

namespace {

// The handlers here share one global record, g_HelpDeskWindowState: the build stores the control
// pointers in it, and opening, clicks, typed text and server messages then work through those
// pointers. A message travels from the shared text-entry box into the kept draft, from there to
// the server with the Send button, and the draft is emptied once a reply carries result 1. Lists
// from the server are copied into the same record before the window is refreshed. The window has
// to be built before it can open, and it opens only while serviceAvailable is set, which server
// messages update.
constexpr int32_t kWindowId = 62930, kCloseId = 62931, kFirstCategoryId = 62932, kWriteId = 62937, kSendId = 62938,
                  kFirstViewId = 62939, kRefreshId = 62944, kToggleId = 62945;
// These controls belong to the field's shared layout, not to this window, so each is looked up by
// id when needed and may be absent.
constexpr int32_t kPromptTextId = 65888, kPromptEditId = 65889, kPromptRaisedId = 574, kChatSideId = 90113;
constexpr int32_t kWindowAnchorId = 6000011;
constexpr float kWidth = 540, kHeight = 480;
constexpr uint32_t kBody = 0xFF1E1A16, kTitleGold = 0xFFF0C878, kPale = 0xFFE0E0E0, kLight = 0xFFF2EEE6,
                   kGrey = 0xFFA89F92, kGreen = 0xFF8CD46A, kLoss = 0xFFFF8A7A, kOddRow = 0xFF2A241D,
                   kEvenRow = 0xFF25201A;
constexpr uint32_t kClosedNoticeMs = 2000;
constexpr const char* kCategories = "Bug report|Account / top-up|Report a player|Suggestion|Other";

struct StatusText {
    const char* szDefault;
    uint32_t dwColour;
};
// Indexed by result code minus one, so the order must follow the codes: code 4 takes entry 3,
// "Your message is too short."
constexpr StatusText kStatusTexts[6] = {{"Sent. Solmar Support will reply here.", kGreen},
                                        {"Please wait a moment before sending again.", kLoss},
                                        {"Daily limit reached, try again tomorrow.", kLoss},
                                        {"Your message is too short.", kLoss},
                                        {"The service is closed.", kLoss},
                                        {"Could not send, try again later.", kLoss}};

// The status text of a request's result code 1..6; any other code gives an empty text.
const char* StatusOf(int32_t nCode) {
    if (nCode < 1 || nCode > 6) {
        return "";
    }
    // The string ids run in step with the codes: code 1 reads 3203 and code 6 reads 3208, with the
    // table entry as the default.
    return GetStringById(3202 + nCode, kStatusTexts[nCode - 1].szDefault);
}

// The record points into the window: it is cleared when the window goes with its scene.
class HelpDeskFrame : public SFlatWindow {
public:
    using SFlatWindow::SFlatWindow;
    ~HelpDeskFrame() override {
        // The comparison matters when a newer window has already been recorded: destroying the
        // older one must not wipe the pointers of its successor.
        if (g_HelpDeskWindowState.pWindow == this) {
            g_HelpDeskWindowState = HelpDeskWindowState{};
        }
    }
};

SText* NewText(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlignment = 0) {
    auto* p = new SText(-2, "", dwColour, fX, fY, fWidth, 16, 0, 0x77777777, 1, nAlignment);
    pParent->AddChild(p);
    return p;
}

// The scene's control container is set as the listener, and the id is what OnHelpDeskControl later
// tells the buttons apart by. The container must exist before this is called.
SFlatButton* NewButton(KXFieldScene& r, SControl* pParent, int32_t nId, float fX, float fY, float fWidth, float fHeight,
                       const char* szCaption, int32_t nStyle) {
    auto* p = new SFlatButton(fX, fY, fWidth, fHeight, szCaption, nStyle);
    p->SetControlId(nId);
    p->SetEventListener(r.m_pControlContainer.get());
    pParent->AddChild(p);
    return p;
}

bool IsWindowVisible() {
    return g_HelpDeskWindowState.pWindow != nullptr && g_HelpDeskWindowState.pWindow->IsVisible() != 0;
}

SControl* TextEntryBox(KXFieldScene& r) {
    return r.m_pControlContainer != nullptr ? r.m_pControlContainer->FindControl(windowfamily::kTextEntryPanelId)
                                            : nullptr;
}

// A colour of 0 keeps the present colour. Before the window is built there is no status line, and
// the call does nothing.
void SetStatus(const char* szText, uint32_t dwColour) {
    if (SText* p = g_HelpDeskWindowState.pStatus) {
        if (dwColour != 0) {
            p->SetTextColor(dwColour);
        }
        p->SetText(szText, 0);
    }
}

// The shared text-entry box holds the kept draft for editing, drawn over the window.
void OpenMessagePrompt(KXFieldScene& r) {
    SControlContainer* pControls = r.m_pControlContainer.get();
    if (pControls == nullptr) {
        return;
    }
    auto* pPrompt = dynamic_cast<SText*>(pControls->FindControl(kPromptTextId));
    auto* pEdit = dynamic_cast<SEditableText*>(pControls->FindControl(kPromptEditId));
    SControl* pBox = pControls->FindControl(windowfamily::kTextEntryPanelId);
    // The three controls are checked before anything is changed, so an incomplete layout leaves
    // the pending input code and the focus as they were.
    if (pPrompt == nullptr || pEdit == nullptr || pBox == nullptr) {
        return;
    }
    // This code marks the shared box as ours: OnHelpDeskTextInput takes the entered text only
    // while it is set, and CloseHelpDeskWindow closes the box only then.
    r.m_nPendingInputCode = kHelpDeskInputCode;
    char szPrompt[65];
    CopyFixedText(szPrompt, sizeof(szPrompt), GetStringById(3210, "Type your message (no passwords)"), 64);
    pPrompt->SetText(szPrompt, 0);
    // The box is shared, so the previous user's text is wiped before the draft goes in; the length
    // limit and the password flag are set anew for the same reason.
    std::memset(pEdit->m_szInput, 0, sizeof(pEdit->m_szInput));
    pEdit->SetInputText(g_HelpDeskWindowState.draft);
    pEdit->m_nMaxLength = kHelpDeskInputMax;
    pEdit->m_bPassword = 0;
    pControls->SetFocus(pEdit);
    SControl* pWindow = g_HelpDeskWindowState.pWindow;
    // pReference is the node the box has to follow. It starts as the window and moves on to the
    // raised control if that one could be placed, giving the order window, raised control, text
    // box.
    TreeNode* pReference = pWindow;
    SControl* pRaised = pControls->FindControl(kPromptRaisedId);
    // Nodes are moved only among siblings. With another parent the raised control stays where it
    // is, and the box is placed directly after the window.
    if (pRaised != nullptr && pWindow != nullptr && pRaised->GetParent() == pWindow->GetParent()) {
        MoveNodeAfter(pRaised, pWindow);
        pReference = pRaised;
    }
    if (pReference != nullptr && pBox->GetParent() == pReference->GetParent()) {
        MoveNodeAfter(pBox, pReference);
    }
    pBox->SetVisible(1);
    if (pRaised != nullptr) {
        pRaised->SetVisible(1);
    }
    if (SControl* pSide = pControls->FindControl(kChatSideId)) {
        pSide->SetVisible(0);
    }
}

} // namespace

// Hides the window without destroying it, so the draft, the chosen category and the last list are
// still there at the next opening.
void CloseHelpDeskWindow(KXFieldScene& rScene) {
    if (g_HelpDeskWindowState.pWindow != nullptr) {
        g_HelpDeskWindowState.pWindow->SetVisible(0);
    }
    SControl* pBox = TextEntryBox(rScene);
    // The text box may be in use for another input, so it is closed only when the pending code is
    // the help desk's and the box is showing.
    if (rScene.m_nPendingInputCode == kHelpDeskInputCode && pBox != nullptr && pBox->IsVisible() != 0) {
        pBox->SetVisible(0);
        rScene.m_pControlContainer->SetFocus(nullptr);
        rScene.m_nPendingInputCode = 0;
    }
}

void KXFieldScene::BuildHelpDeskWindow() {
    HelpDeskWindowState& st = g_HelpDeskWindowState;
    // The record is cleared before the container check, so without a container the pointers are
    // left in their start state and not aimed at an earlier scene's controls.
    st = HelpDeskWindowState{};
    if (m_pControlContainer == nullptr) {
        return;
    }
    auto* pWindow = new HelpDeskFrame(0, 0, kWidth, kHeight, 30, kBody);
    pWindow->SetControlId(kWindowId);
    pWindow->m_bDraggable = 1;
    RegisterTopWindow(pWindow);
    m_pControlContainer->AddControl(pWindow);
    st.pWindow = pWindow;
    st.pTitle = NewText(pWindow, 10, 8, 300, kTitleGold);
    st.pHint = NewText(pWindow, 14, 38, 512, kGrey);
    st.pStatus = NewText(pWindow, 14, 124, 512, kGreen);
    st.pListHeading = NewText(pWindow, 18, 148, 300, kTitleGold);
    st.pEmptyLine = NewText(pWindow, 14, 216, 512, kGrey, 1);
    // Left edges of the four text columns in a ticket row. The first three are 104 wide and the
    // last 150, which ends at 432, just short of the View button at 440.
    const float afColumnX[4] = {20, 68, 172, 282};
    for (int32_t r = 0; r < kHelpDeskTickets; ++r) {
        for (int32_t k = 0; k < 4; ++k) {
            // Rows are 24 apart and their parts share that step: for r = 2 the background starts
            // at 214, the View button at 216 and the text at 218.
            st.apRowTexts[r][k] = NewText(pWindow, afColumnX[k], 170 + 24.0f * float(r), k < 3 ? 104 : 150, kLight);
        }
    }
    for (int32_t n = 0; n < kHelpDeskViewLines; ++n) {
        st.apViewLines[n] = NewText(pWindow, 20, 300 + 17.0f * float(n), 500, kPale);
    }
    char szName[64];
    for (int32_t k = 1; k <= kHelpDeskCategories; ++k) {
        // Categories count from 1 but list parts from 0, hence k - 1. The ids from 62932 up to the
        // Write button's 62937 leave room for five categories; a sixth would collide with it.
        GetListItem(GetStringById(3201, kCategories), k - 1, szName, sizeof(szName));
        st.apCategories[k - 1] =
            NewButton(*this, pWindow, kFirstCategoryId + k - 1, 14 + 102.0f * float(k - 1), 60, 98, 24, szName, 1);
    }
    st.pWrite = NewButton(*this, pWindow, kWriteId, 14, 92, 400, 26, "", 1);
    st.pSend = NewButton(*this, pWindow, kSendId, 424, 92, 100, 26, HelpDeskWord(2).c_str(), 0);
    st.pRefresh = NewButton(*this, pWindow, kRefreshId, 440, 144, 86, 20, HelpDeskWord(3).c_str(), 0);
    for (int32_t r = 0; r < kHelpDeskTickets; ++r) {
        // The row number is carried in the id, which OnHelpDeskControl subtracts back out. Ids
        // 62939 to 62943 are free for this, so more than five rows would run into Refresh at
        // 62944.
        st.apView[r] = NewButton(*this, pWindow, kFirstViewId + r, 440, 168 + 24.0f * float(r), 86, 20,
                                 HelpDeskWord(12).c_str(), 0);
    }
    NewButton(*this, pWindow, kCloseId, 504, 5, 28, 22, "X", 0);
    for (int32_t r = 0; r < kHelpDeskTickets; ++r) {
        auto* p = new SPanel(-2, 14, 166 + 24.0f * float(r), 512, 24, r % 2 == 1 ? kOddRow : kEvenRow, 4);
        // The strip spans the same area as the row's View button, so it must not take the mouse.
        p->m_bTakesMouse = 0;
        pWindow->AddChild(p);
        st.apRowBackgrounds[r] = p;
    }
    pWindow->SetVisible(0);
    // Sets the window's place among its siblings relative to a fixed anchor control; without the
    // anchor it stays where AddControl put it.
    if (SControl* pAnchor = m_pControlContainer->FindControl(kWindowAnchorId)) {
        MoveNodeAfter(pWindow, pAnchor);
    }
}

void KXFieldScene::OpenHelpDeskWindow() {
    HelpDeskWindowState& st = g_HelpDeskWindowState;
    if (st.pWindow == nullptr || !st.serviceAvailable) {
        return;
    }
    const float fRenderHeight = GetRenderHeight();
    // The window's height on screen follows the ratio of render to design height; with no design
    // height known, the plain 480 is used.
    const float fHeight = g_fDesignHeight > 0.0f ? kHeight * fRenderHeight / g_fDesignHeight : kHeight;
    const float fX = GetRenderWidth() / 2.0f - ScaleToScreenWidth(kWidth) / 2.0f;
    // The top sits 6% down, but leaves 40 below the window where possible, and does not go above
    // the screen. With render and design height both 600 the choice is between 36 and 80, giving
    // 36; a render height of 500 unscaled gives -20, raised to 0.
    const float fY = std::max(std::min(fRenderHeight * 0.06f, fRenderHeight - fHeight - 40.0f), 0.0f);
    st.pWindow->SetPosition(fX, fY);
    // The set is emptied for each opening, so a reply the server still marks as new is
    // acknowledged again.
    st.acknowledged.clear();
    SetStatus("", 0);
    st.pWindow->SetVisible(1);
    RefreshHelpDeskWindow();
    // The kept list is shown at once, and the fresh one replaces it when the answer arrives. The
    // window is made visible first because the receiver skips its refresh and acknowledgements
    // while it is hidden.
    SendHelpDeskRequest(kHelpDeskSendList, 0, 0, nullptr);
}

// Routes a press by its id and returns 1 whatever the id was, so the caller has to pass in only
// ids that belong to the help desk.
int32_t KXFieldScene::OnHelpDeskControl(int32_t nId) {
    HelpDeskWindowState& st = g_HelpDeskWindowState;
    if (nId == kToggleId) {
        if (IsWindowVisible()) {
            CloseHelpDeskWindow(*this);
        } else if (st.serviceAvailable) {
            OpenHelpDeskWindow();
        } else if (m_pMessagePanel != nullptr) {
            // With the service closed, the HUD button still answers: the text of code 5 appears in
            // the message panel for two seconds.
            m_pMessagePanel->ShowMessage(StatusOf(5), kClosedNoticeMs);
            m_pMessagePanel->Show(1, 1);
        }
    } else if (nId == kCloseId) {
        CloseHelpDeskWindow(*this);
    } else if (nId >= kFirstCategoryId && nId < kFirstCategoryId + kHelpDeskCategories) {
        // Subtracting the Close id, which lies one below the first category, gives a number from
        // 1: 62932 - 62931 = 1.
        st.category = nId - kCloseId;
        RefreshHelpDeskWindow();
    } else if (nId == kWriteId) {
        OpenMessagePrompt(*this);
    } else if (nId == kSendId) {
        if (st.draft[0] != '\0') {
            // The draft is kept after sending. It is emptied only when result 1 comes back, so a
            // refused message can be sent again without retyping.
            SendHelpDeskRequest(kHelpDeskSendMessage, st.category, 0, st.draft);
        } else {
            SetStatus(StatusOf(4), kLoss);
        }
    } else if (nId >= kFirstViewId && nId < kFirstViewId + kHelpDeskTickets) {
        st.selectedRow = nId - kFirstViewId;
        RefreshHelpDeskWindow();
    } else if (nId == kRefreshId) {
        SendHelpDeskRequest(kHelpDeskSendList, 0, 0, nullptr);
    }
    return 1;
}

// Returns false when the entered text was meant for another user of the box, so the caller can
// offer it elsewhere. True means it was consumed, even if the window had been hidden meanwhile and
// the text was dropped.
bool KXFieldScene::OnHelpDeskTextInput(const char* szText) {
    if (m_nPendingInputCode != kHelpDeskInputCode) {
        return false;
    }
    m_nPendingInputCode = 0;
    if (m_pControlContainer != nullptr) {
        m_pControlContainer->SetFocus(nullptr);
    }
    if (SControl* pBox = TextEntryBox(*this)) {
        pBox->SetVisible(0);
    }
    if (IsWindowVisible()) {
        HelpDeskWindowState& st = g_HelpDeskWindowState;
        CopyDbcsText(st.draft, sizeof(st.draft), szText, kHelpDeskDraftMax);
        RefreshHelpDeskWindow();
    }
    return true;
}

int32_t KXFieldScene::OnReceiveHelpDeskMessages(const uint8_t* pMessage) {
    HelpDeskWindowState& st = g_HelpDeskWindowState;
    if (st.pWindow == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgHelpDeskMessages msg;
    std::memcpy(&msg, pMessage, sizeof(msg));
    // The open flag is taken before anything else, since it also decides whether the HUD button
    // may open the window. A closed service hides the window and leaves the kept list and draft
    // untouched.
    st.serviceAvailable = msg.m_nOpen != 0;
    if (!st.serviceAvailable) {
        st.pWindow->SetVisible(0);
        return 1;
    }
    // A count outside the array is turned into 0, which also bounds the acknowledgement loop
    // below.
    if (msg.m_nCount < 0 || msg.m_nCount > kHelpDeskTickets) {
        WriteLogLine("HelpDesk: list of %d tickets shown empty\n", msg.m_nCount);
        msg.m_nCount = 0;
    }
    // The server's texts end inside their fields.
    for (HelpDeskTicket& t : msg.m_aTickets) {
        t.m_szMessage[sizeof(t.m_szMessage) - 1] = '\0';
        t.m_szReply[sizeof(t.m_szReply) - 1] = '\0';
    }
    // Copied from the start of the message, after the count and the text ends have been corrected,
    // so the kept copy holds the corrected values too.
    std::memcpy(st.tickets, &msg, sizeof(st.tickets));
    st.hasList = true;
    if (msg.m_nResult == 1) {
        st.draft[0] = '\0';
        st.selectedRow = 0;
        SetStatus(StatusOf(1), kGreen);
    } else if (msg.m_nResult != 0) {
        SetStatus(StatusOf(msg.m_nResult), kLoss);
    }
    if (!IsWindowVisible()) {
        return 1;
    }
    for (int32_t i = 0; i < msg.m_nCount; ++i) {
        const HelpDeskTicket& t = msg.m_aTickets[i];
        // insert reports true only for an id not yet in the set. If ticket 7 is still marked new
        // in a second list, it is not acknowledged twice during the same opening.
        if (t.m_nNewReply != 0 && st.acknowledged.insert(t.m_nId).second) {
            SendHelpDeskRequest(kHelpDeskAcknowledge, 0, t.m_nId, nullptr);
        }
    }
    RefreshHelpDeskWindow();
    return 1;
}
