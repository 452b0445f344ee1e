// The Guild Panel's window: building it and the emblem preview once, placing, opening with 'L', closing,
// the per-frame poll of the emblem picker, the community window's button, the controls and the prompt.
#include <cstring>

#include "field/field_scene.h"
#include "fieldinput/field_window_family.h"
#include "rules/string_table.h"
#include "social/guild_panel_state.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_flat_window.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

// Builds the guild panel as a hidden tree of controls, which later calls show, hide and place
// without rebuilding it. Building first resets the shared g_GuildPanelState, then fills it and the
// scene's members with control pointers. The 'L' key closes the panel locally, but to open it only
// sends a request. Prompts borrow the shared text-entry box, and m_nPendingInputCode records whose
// input it is collecting, so closing the panel can take back a guild prompt and leave another's
// alone. The emblem picker reports through g_nGuildEmblemPickState, which the per-frame update
// consumes.
void BuildGuildEmblemPreview(KXFieldScene& rScene);

namespace {

constexpr int32_t kRootId = 61300;
constexpr float kRootWidth = 560, kRootHeight = 520;
constexpr uint32_t kBackground = 0xFF1E1A16;
constexpr int32_t kWindowAnchorId = 6000011;
constexpr int32_t kPromptTextId = 65888, kPromptEditId = 65889, kPromptRaisedId = 574, kChatSideId = 90113;
constexpr int32_t kChatInputId = 65671;
constexpr int32_t kCommunityWindowId = 640, kCommunityGuildPlaceholderId = 817, kGuildPanelButtonId = 61330;
constexpr uint32_t kMessageMs = 3000;
constexpr uint32_t kTitleGold = 0xFFF0C878, kPale = 0xFFE0E0E0, kBlue = 0xFF9CD8FF, kGreen = 0xFF8CD46A,
                   kLight = 0xFFF2EEE6, kNote = 0xFFBFB5A5;
// Headers and row cells share these columns. Each column stops 4 short of the next, for example 12
// + 134 = 146 before 150, so a changed width needs the later starts moved too.
constexpr float kColumnX[5] = {12, 150, 266, 312, 404};
constexpr float kColumnWidth[5] = {134, 112, 42, 88, 100};

// Relies on the guild input codes being one unbroken range from kGuildInputInvite to
// kGuildInputDonateFame. CloseGuildWindow would leave the prompt of a code outside it open.
bool IsGuildInputCode(int32_t n) {
    return n >= kGuildInputInvite && n <= kGuildInputDonateFame;
}

SFlatButton* Flat(KXFieldScene& r, SControl* pParent, int32_t nId, float fX, float fY, float fW, float fH,
                  const char* szCaption, int32_t nStyle = 0) {
    // The cast holds because bFlat is passed as true, which makes MakeGuildButton create an
    // SFlatButton; a null result passes through unchanged.
    return static_cast<SFlatButton*>(
        MakeGuildButton(pParent, r.m_pControlContainer.get(), nId, fX, fY, fW, fH, szCaption, true, nStyle));
}

// Row r covers 18 units from 178 + 20r, which leaves a gap of 2 before the next row. Its top
// matches the row buttons, while the row texts start 2 lower.
SPanel* RowPanel(SControl* pParent, int32_t r) {
    auto* p = new SPanel(-2, 6, 178 + 20.0f * float(r), 548, 18, r % 2 == 1 ? 0xFF2A241D : 0xFF25201A, 4);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

void Hide(SControl* p) {
    if (p != nullptr) {
        p->SetVisible(0);
    }
}

} // namespace

void PlaceGuildWindow(SControl* pWindow) {
    if (pWindow == nullptr) {
        return;
    }
    const float fHeight = GetRenderHeight();
    // The top sits at 12% of the screen height, but moves up to leave 70 units below the window,
    // and never goes above 0. A height of 768 gives 92.16; 600 would give 72 but is limited to 600
    // - 520 - 70 = 10; 560 gives a limit of -30 and so ends at 0.
    float fY = fHeight * 0.12f;
    if (fY > fHeight - kRootHeight - 70) {
        fY = fHeight - kRootHeight - 70;
    }
    if (fY < 0) {
        fY = 0;
    }
    // 280 is half of kRootWidth and has to change with it, or the window is no longer centred.
    pWindow->SetPosition(GetRenderWidth() * 0.5f - 280, fY);
}

// Creates nothing without a parent, so callers must expect null. nStyle reaches only the flat
// kind; the plain SButton ignores it.
SButton* MakeGuildButton(SControl* pParent, IEventListener* pListener, int32_t nId, float fX, float fY, float fWidth,
                         float fHeight, const char* szCaption, bool bFlat, int32_t nStyle) {
    if (pParent == nullptr) {
        return nullptr;
    }
    SButton* p = bFlat ? new SFlatButton(fX, fY, fWidth, fHeight, szCaption, nStyle)
                       : new SButton(-2, fX, fY, fWidth, fHeight, 0x77777777, 1, szCaption);
    p->SetControlId(nId);
    p->SetEventListener(pListener);
    pParent->AddChild(p);
    return p;
}

SText* MakeGuildText(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlignment) {
    if (pParent == nullptr) {
        return nullptr;
    }
    auto* p = new SText(-2, "", dwColour, fX, fY, fWidth, 16, 0, 0x77777777, 1, nAlignment);
    pParent->AddChild(p);
    return p;
}

// A colour of 0 keeps the present one, and a null text clears the line. Longer texts are cut to
// 255 bytes; the zeroed buffer supplies the terminator that strncpy omits when it fills its limit.
void SetGuildText(SText* pControl, const char* szText, uint32_t dwColour) {
    if (pControl == nullptr) {
        return;
    }
    char sz[256] = {};
    if (szText != nullptr) {
        std::strncpy(sz, szText, sizeof(sz) - 1);
    }
    if (dwColour != 0) {
        pControl->SetTextColor(dwColour);
    }
    pControl->SetText(sz, 0);
}

void KXFieldScene::BuildGuildWindow() {
    // The reset and the null pointers come before the container check, so a build that stops there
    // leaves no window or button pointer from an earlier build for the other methods to use.
    ResetGuildPanelState();
    GuildPanelState& st = g_GuildPanelState;
    m_nGuildPageIndex = 0;
    m_dwLastGuildPanelRequestTime = 0;
    m_pGuildWindow = nullptr;
    m_pGuildPanelButton = nullptr;
    if (m_pControlContainer == nullptr) {
        return;
    }
    auto* pRoot = new SFlatWindow(0, 0, kRootWidth, kRootHeight, 30, kBackground);
    pRoot->SetControlId(kRootId);
    MakePanelFixed(pRoot);
    RegisterTopWindow(pRoot);
    m_pControlContainer->AddControl(pRoot);
    PlaceGuildWindow(pRoot);
    // Without the anchor the window simply stays where AddControl put it.
    if (SControl* pAnchor = m_pControlContainer->FindControl(kWindowAnchorId)) {
        MoveNodeAfter(pRoot, pAnchor);
    }
    m_pGuildWindow = pRoot;
    m_pGuildTitle = MakeGuildText(pRoot, 10, 8, 500, kTitleGold, 0);
    for (int i = 0; i < 4; ++i) {
        m_apGuildInfoLines[i] = MakeGuildText(pRoot, 10, 62 + 18.0f * float(i), 540, i == 3 ? kBlue : kPale, 0);
    }
    st.pLevelLine = MakeGuildText(pRoot, 10, 134, 540, kGreen, 0);
    m_pGuildMembersLine = MakeGuildText(pRoot, 300, 80, 250, kPale, 2);
    // The array index follows the id, 62300 + index, and not the position: from left to right the
    // tabs are 0, 2, 1, 3. Code that picks a tab by index must not assume screen order.
    st.apTabs[0] = Flat(*this, pRoot, 62300, 10, 34, 98, 24, "", 1);
    st.apTabs[2] = Flat(*this, pRoot, 62302, 112, 34, 114, 24, "", 1);
    st.apTabs[1] = Flat(*this, pRoot, 62301, 230, 34, 114, 24, "", 1);
    st.apTabs[3] = Flat(*this, pRoot, 62303, 428, 34, 122, 24, "", 0);
    for (int c = 0; c < 5; ++c) {
        m_apGuildColumnHeaders[c] = MakeGuildText(pRoot, kColumnX[c], 160, kColumnWidth[c], kTitleGold, 0);
    }
    // Lies on the same line as the five column headers, just as apRowTexts and apRowNotes below
    // lie over the row cells. Whoever fills a page must blank or hide the set it does not use, or
    // the texts overlap.
    st.pSkillsHeader = MakeGuildText(pRoot, 12, 160, 536, kTitleGold, 0);
    for (int r = 0; r < kGuildRows; ++r) {
        const float fY = 180 + 20.0f * float(r);
        for (int c = 0; c < 5; ++c) {
            m_apGuildRowCells[r][c] = MakeGuildText(pRoot, kColumnX[c], fY, kColumnWidth[c], kLight, 0);
        }
        st.apRowTexts[r] = MakeGuildText(pRoot, 12, fY, 536, kLight, 0);
        st.apRowNotes[r] = MakeGuildText(pRoot, 66, fY, 480, kNote, 0);
        // The id carries the row: row 3 is 61313 here and 62313 for its approve button. 61322 is
        // the donate button, so more than 12 rows would give two controls the same id.
        m_apGuildRowActions[r] = Flat(*this, pRoot, 61310 + r, 500, fY - 2, 52, 17, GetStringById(2201, "Kick"));
        st.apApproveButtons[r] = Flat(*this, pRoot, 62310 + r, 444, fY - 2, 52, 17, GetStringById(2150, "Approve"));
    }
    m_pGuildPrevButton = Flat(*this, pRoot, 61302, 10, 424, 70, 22, "<");
    m_pGuildNextButton = Flat(*this, pRoot, 61303, 480, 424, 70, 22, ">");
    m_pGuildPageText = MakeGuildText(pRoot, 200, 427, 160, kLight, 1);
    m_pGuildCloseXButton = Flat(*this, pRoot, 61301, 526, 6, 26, 22, "X");
    m_pGuildInviteButton = Flat(*this, pRoot, 61304, 10, 458, 90, 22, GetStringById(2200, "Invite"));
    m_pGuildNoticeButton = Flat(*this, pRoot, 61305, 106, 458, 110, 22, GetStringById(2203, "Set notice"));
    st.pDonateButton = Flat(*this, pRoot, 61322, 222, 458, 90, 22, GetStringById(2903, "Donate"));
    st.pSkillsButton = Flat(*this, pRoot, 61323, 318, 458, 106, 22, GetStringById(2906, "Guild skills"));
    m_pGuildLeaveButton = Flat(*this, pRoot, 61306, 430, 458, 120, 22, GetStringById(2202, "Leave guild"));
    Flat(*this, pRoot, 61308, 430, 490, 120, 22, GetStringById(2532, "Close"));
    st.pDonateFameButton = Flat(*this, pRoot, 61324, 10, 490, 120, 22, GetStringById(2242, "Donate fame"));
    // These three buttons share one place with each other and with Invite, and at 150 wide they
    // reach x 160, over the notice button that starts at 106. They start hidden below; a page that
    // shows one has to hide the others there.
    st.pCancelAllButton = Flat(*this, pRoot, 62304, 10, 458, 150, 22, GetStringById(2152, "Cancel all"));
    st.pRejectAllButton = Flat(*this, pRoot, 62305, 10, 458, 150, 22, GetStringById(2153, "Reject all"));
    st.pOpenFolderButton = Flat(*this, pRoot, 62306, 10, 458, 150, 22, GetStringById(2163, "Open folder"));
    // The container draws a parent's later children below its earlier ones: the row backgrounds go last.
    for (int r = 0; r < kGuildRows; ++r) {
        m_apGuildRowPanels[r] = RowPanel(pRoot, r);
    }
    for (SFlatButton* p : st.apTabs) {
        Hide(p);
    }
    Hide(st.pCancelAllButton);
    Hide(st.pRejectAllButton);
    Hide(st.pOpenFolderButton);
    for (SFlatButton* p : st.apApproveButtons) {
        Hide(p);
    }
    pRoot->SetVisible(0);
    BuildGuildEmblemPreview(*this);
}

// Can be called with the panel already hidden. The emblem preview is hidden explicitly because it
// is kept as a window of its own.
void KXFieldScene::CloseGuildWindow() {
    if (m_pGuildWindow == nullptr) {
        return;
    }
    m_pGuildWindow->SetVisible(0);
    Hide(reinterpret_cast<SControl*>(g_GuildPanelState.pPreviewWindow));
    // The text-entry box is shared, so it is left alone unless the pending code is a guild one.
    if (!IsGuildInputCode(m_nPendingInputCode) || m_pControlContainer == nullptr) {
        return;
    }
    SControl* pBox = m_pControlContainer->FindControl(windowfamily::kTextEntryPanelId);
    if (pBox != nullptr && pBox->IsVisible() != 0) {
        pBox->SetVisible(0);
        // Focus has to leave the hidden edit field: it goes to the chat input when the chat line
        // is locked open (g_nChatLineLock is 1), otherwise to no control.
        m_pControlContainer->SetFocus(g_nChatLineLock == 1 ? m_pControlContainer->FindControl(kChatInputId) : nullptr);
        m_nPendingInputCode = 0;
    }
}

// States 2 and 3 are results and any other value is left for a later frame. Only 2 leads to a
// preview; both go back to 0, so a result is handled once even if the panel is hidden.
void KXFieldScene::UpdateGuildWindow() {
    int32_t nState = g_nGuildEmblemPickState.load();
    if (nState != 2 && nState != 3) {
        return;
    }
    g_nGuildEmblemPickState.store(0);
    // A picked file is dropped when the panel is hidden.
    if (nState == 2 && m_pGuildWindow != nullptr && m_pGuildWindow->IsVisible() != 0) {
        PreviewGuildEmblem(g_szGuildEmblemPickedPath);
    }
}

// Returns true for either case of the letter, whether it closed the panel or asked for it. Opening
// goes through the request gap, so a press within 800 ms of the last panel request shows no
// effect, while closing works at once.
bool KXFieldScene::OnGuildKey(int32_t nChar, int32_t) {
    if (nChar != 'l' && nChar != 'L') {
        return false;
    }
    if (m_pGuildWindow != nullptr && m_pGuildWindow->IsVisible() != 0) {
        CloseGuildWindow();
    } else {
        SendGuildPanelRequest(0, nullptr, nullptr);
    }
    return true;
}

// The button is made on the first show that finds both the community window and the placeholder.
// If either is absent the pointer stays null and the next show tries again; hiding before then
// does nothing.
void KXFieldScene::ShowGuildPanelPage(int32_t bShow) {
    if (m_pGuildPanelButton == nullptr && bShow != 0 && m_pControlContainer != nullptr) {
        SControl* pCommunity = m_pControlContainer->FindControl(kCommunityWindowId);
        SControl* pPlace = m_pControlContainer->FindControl(kCommunityGuildPlaceholderId);
        if (pCommunity != nullptr && pPlace != nullptr) {
            // The position and size given here are placeholders, overwritten just below.
            SButton* p = MakeGuildButton(pCommunity, m_pControlContainer.get(), kGuildPanelButtonId, 0, 0, 1, 1,
                                         GetStringById(2190, "Guild Panel"), false);
            if (p != nullptr) {
                // The placeholder's own place and size, already in render pixels.
                p->m_fX = pPlace->m_fX;
                p->m_fY = pPlace->m_fY;
                p->m_fWidth = pPlace->m_fWidth;
                p->m_fHeight = pPlace->m_fHeight;
            }
            m_pGuildPanelButton = p;
        }
    }
    if (m_pGuildPanelButton != nullptr) {
        m_pGuildPanelButton->SetVisible(bShow != 0 ? 1 : 0);
    }
}

void KXFieldScene::ShowGuildMessage(const char* szText) {
    SMessagePanel* pPanel = GetMessagePanel();
    if (pPanel == nullptr) {
        return;
    }
    char sz[256] = {};
    if (szText != nullptr) {
        std::strncpy(sz, szText, sizeof(sz) - 1);
    }
    pPanel->ShowMessage(sz, kMessageMs);
    pPanel->Show(1, 1);
}

void KXFieldScene::OpenGuildPrompt(int32_t nInputCode, const char* szPrompt, int32_t nMaximum, const char* szStart) {
    if (m_pControlContainer == nullptr) {
        return;
    }
    auto* pPrompt = dynamic_cast<SText*>(m_pControlContainer->FindControl(kPromptTextId));
    auto* pEdit = dynamic_cast<SEditableText*>(m_pControlContainer->FindControl(kPromptEditId));
    SControl* pBox = m_pControlContainer->FindControl(windowfamily::kTextEntryPanelId);
    // The three controls are checked before anything changes, so a prompt that cannot open leaves
    // the pending code, the texts and the focus as they were.
    if (pPrompt == nullptr || pEdit == nullptr || pBox == nullptr) {
        return;
    }
    m_nPendingInputCode = nInputCode;
    pPrompt->SetText(szPrompt != nullptr ? szPrompt : "", 0);
    pEdit->SetInputText("");
    pEdit->SetInputText(szStart != nullptr ? szStart : "");
    pEdit->m_nMaxLength = nMaximum;
    m_pControlContainer->SetFocus(pEdit);
    TreeNode* pAnchor = m_pGuildWindow;
    SControl* pRaised = m_pControlContainer->FindControl(kPromptRaisedId);
    // MoveNodeAfter reorders siblings, hence the parent checks. With both moves done the order is
    // guild window, raised control, text-entry box; without the raised control the box follows the
    // guild window directly.
    if (pRaised != nullptr && m_pGuildWindow != nullptr && pRaised->GetParent() == m_pGuildWindow->GetParent()) {
        MoveNodeAfter(pRaised, m_pGuildWindow);
        pAnchor = pRaised;
    }
    if (pAnchor != nullptr && pBox->GetParent() == pAnchor->GetParent()) {
        MoveNodeAfter(pBox, pAnchor);
    }
    pBox->SetVisible(1);
    if (pRaised != nullptr) {
        pRaised->SetVisible(1);
    }
    if (SControl* pSide = m_pControlContainer->FindControl(kChatSideId)) {
        pSide->SetVisible(0);
    }
}
