// The party board's two windows: built once hidden, opened while the server offers the board, their
// buttons, the level and password prompts in the shared text-entry box, and the server's pages,
// availability and applications.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "casino/casino_format.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_window_family.h"
#include "fieldinput/party_list_request.h"
#include "rules/client_log.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "social/party_board.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_flat_window.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"
#include "ui/ui_messages.h"

namespace {

// Turns button ids and server messages into changes of one shared record, g_PartyBoardState, which
// RefreshPartyBoard and RefreshPartyApplicationWindow then put on screen. BuildPartyBoardWindow
// has to run first, since it resets the record and fills in the control pointers. Opening the
// board also waits for an availability message. After that OnPartyBoardControl handles the
// presses: it edits the record, requests a page or sends a message, and the reply comes back
// through the OnReceive methods. Typed levels and passwords take a detour: ShowPartyBoardPrompt
// leaves an input code in m_nPendingInputCode, and OnPartyBoardTextInput later uses that code to
// tell what the text was for.
constexpr int32_t kBoardId = 62611, kCloseId = 62612, kFirstActivityId = 62613, kLastActivityId = 62619,
                  kLacksClassId = 62620, kLevelFitsId = 62621, kRefreshId = 62622, kPreviousId = 62623, kNextId = 62624,
                  kPostId = 62625, kRemoveMineId = 62626, kFirstRowId = 62627, kFirstClassId = 62637,
                  kFirstStepId = 62641, kPostItId = 62645, kBackId = 62646, kApplicationWindowId = 62647,
                  kAcceptId = 62648, kDeclineId = 62649, kAutoAcceptId = 62699, kMinValueId = 62780,
                  kMaxValueId = 62781, kPartiesId = 62782, kBackToBoardId = 62783, kFirstPartyCommandId = 62784;
constexpr int32_t kPromptTextId = 65888, kPromptEditId = 65889, kPromptRaisedId = 574, kChatSideId = 90113;
constexpr int32_t kWindowAnchorId = 6000011;
constexpr float kBoardWidth = 640, kBoardHeight = 404, kApplicationWidth = 340, kApplicationHeight = 96;
constexpr uint32_t kBody = 0xFF1E1A16, kTitleGold = 0xFFF0C878, kLight = 0xFFF2EEE6, kGrey = 0xFFA89F92,
                   kOddRow = 0xFF2A241D, kEvenRow = 0xFF25201A;
// These lists are the defaults for the string table, and Part picks their items by position, so a
// replacement string needs the same items in the same order. Item 0 here is the filter for all
// posts; item i + 1 names activity i, so Practice is activity 0 and Other is activity 5.
constexpr const char* kActivities = "All|Practice|World Boss|Dungeon|Quest|PK / Battle|Other";
constexpr const char* kCaptions = "Lacks my class|Level fits me|Refresh|Prev|Next|Post|Remove mine|Apply|Back|Post "
                                  "it|Any class|Party Board|Accept automatically|Auto";
constexpr const char* kPartyButtons = "Parties|Back to board|Private (password)|Open to all|Summon|Follow|Join";
constexpr const char* kPartyWords = "Leader|Status|Members|Free|Private|No parties yet.|Page %d/%d|Enter the party "
                                    "password";
constexpr const char* kFormPrompts =
    "Activity|Classes missing (none = any)|Level range|Lowest level (1-500)|Highest level (1-500)";
constexpr const char* kApplicationButtons = "Accept and invite|Decline|Party application";
// In the order of items 2 to 5 of kPartyButtons: the same offset picks the caption when the button
// is built and the word when it is pressed, so the two lists must change together.
constexpr const char* kPartyCommandWords[4] = {"partypass", "partyopen", "partysummon", "partyfollow"};

// The record points into both windows: each clears its own pointers when it goes with its scene.
class PartyBoardFrame : public SFlatWindow {
public:
    using SFlatWindow::SFlatWindow;
    // Resets the whole record, queue and availability included, but carries the three application
    // pointers over, because that window is a separate control and may still exist. The comparison
    // with this matters when another board has been built meanwhile: the record then points to the
    // newer window and must be left alone.
    ~PartyBoardFrame() override {
        PartyBoardState& st = g_PartyBoardState;
        if (st.pWindow == this) {
            SControl* pApplication = st.pApplicationWindow;
            SText* pName = st.pApplicantName;
            SText* pText = st.pApplicantText;
            st = PartyBoardState{};
            st.pApplicationWindow = pApplication;
            st.pApplicantName = pName;
            st.pApplicantText = pText;
        }
    }
};
class PartyApplicationFrame : public SFlatWindow {
public:
    using SFlatWindow::SFlatWindow;
    // Drops just its own three pointers, and just while the record still points to this window.
    // The queue and the board's part of the record stay as they are, so the two windows can be
    // destroyed in either order.
    ~PartyApplicationFrame() override {
        PartyBoardState& st = g_PartyBoardState;
        if (st.pApplicationWindow == this) {
            st.pApplicationWindow = nullptr;
            st.pApplicantName = nullptr;
            st.pApplicantText = nullptr;
        }
    }
};

// Takes item n of the '|' list stored under nId, with szDefault as the fallback list. The item
// passes through a 128-byte buffer, which bounds the length of a caption.
std::string Part(int nId, const char* szDefault, int32_t n) {
    char sz[128];
    GetListItem(GetStringById(nId, szDefault), n, sz, sizeof(sz));
    return sz;
}

SText* NewText(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour, const char* szText = "",
               int32_t nAlignment = 0) {
    auto* p = new SText(-2, szText, dwColour, fX, fY, fWidth, 16, 0, 0x77777777, 1, nAlignment);
    pParent->AddChild(p);
    return p;
}

// Presses reach the scene through the control container, which is set as the listener here, so the
// container must exist before a button is made. BuildPartyBoardWindow returns early without one.
SFlatButton* NewButton(KXFieldScene& r, SControl* pParent, int32_t nId, float fX, float fY, float fWidth, float fHeight,
                       const std::string& sCaption, int32_t nStyle = 0) {
    auto* p = new SFlatButton(fX, fY, fWidth, fHeight, sCaption.c_str(), nStyle);
    p->SetControlId(nId);
    p->SetEventListener(r.m_pControlContainer.get());
    pParent->AddChild(p);
    return p;
}

// Takes null, so callers can pass the result of FindControl or a record pointer that was never
// filled.
void Show(SControl* p, bool bShow) {
    if (p != nullptr) {
        p->SetVisible(bShow ? 1 : 0);
    }
}

bool IsBoardVisible() {
    return g_PartyBoardState.pWindow != nullptr && g_PartyBoardState.pWindow->IsVisible() != 0;
}

// The text-entry box is shared with other features of the scene. These three codes mark an entry
// as the board's, and both the close button and the text handler test them before touching the
// box.
bool IsBoardInput(int32_t nCode) {
    return nCode == kPartyBoardMinLevelInput || nCode == kPartyBoardMaxLevelInput || nCode == kPartyBoardPasswordInput;
}

// Converts a design length to screen pixels: with a design height of 600 and a render height of
// 1200, the board's 404 becomes 808. Without a design height the length is returned unscaled,
// which also avoids dividing by zero.
float ScaleHeight(float fLength) {
    return g_fDesignHeight > 0.0f ? fLength * GetRenderHeight() / g_fDesignHeight : fLength;
}

SControl* TextEntryBox(KXFieldScene& r) {
    return r.m_pControlContainer != nullptr ? r.m_pControlContainer->FindControl(windowfamily::kTextEntryPanelId)
                                            : nullptr;
}

// Creates the controls of all three modes at once, and several share the same place: the party
// commands start at (14, 70), just like the class filter button, and the button back to the board
// covers the one for all activities. They therefore depend on RefreshPartyBoard to show the set
// that belongs to the current mode.
void BuildBoard(KXFieldScene& r, SControl* pWindow) {
    PartyBoardState& st = g_PartyBoardState;
    st.pTitle = NewText(pWindow, 10, 8, 300, kTitleGold, GetStringById(2871, "Party Board"));
    const float afColumnX[kPartyBoardColumns] = {20, 130, 226, 322, 388};
    for (int32_t k = 0; k < kPartyBoardColumns; ++k) {
        st.apHeaders[k] = NewText(pWindow, afColumnX[k], 100, 120, kTitleGold);
        for (int32_t row = 0; row < kPartyBoardRows; ++row) {
            st.apCells[row][k] = NewText(pWindow, afColumnX[k], 124 + 24.0f * float(row),
                                         k == kPartyBoardColumns - 1 ? 140 : 90, kLight);
        }
    }
    st.pPageText = NewText(pWindow, 150, 376, 240, kGrey);
    st.pEmptyText = NewText(pWindow, 14, 230, 612, kGrey, "", 1);
    const float afLabel[3][2] = {{18, 43}, {14, 82}, {14, 152}};
    for (int32_t k = 0; k < 3; ++k) {
        st.apFormLabels[k] = NewText(pWindow, afLabel[k][0], afLabel[k][1], 300, kTitleGold);
    }
    st.pRangeSign = NewText(pWindow, 204, 180, 26, kGrey, "~", 1);
    // Runs to 6 inclusive, giving seven buttons: the one for all posts and six activities. The
    // last starts at 14 + 88 * 6 = 542 and ends at 626, which leaves the same 14 units of margin
    // as on the left.
    for (int32_t i = 0; i <= kPartyBoardActivities; ++i) {
        st.apActivity[i] = NewButton(r, pWindow, kFirstActivityId + i, 14 + 88.0f * float(i), 38, 84, 24,
                                     Part(2872, kActivities, i), 1);
    }
    st.pLacksClass = NewButton(r, pWindow, kLacksClassId, 14, 70, 150, 22, Part(2873, kCaptions, 0), 1);
    st.pLevelFits = NewButton(r, pWindow, kLevelFitsId, 170, 70, 150, 22, Part(2873, kCaptions, 1), 1);
    st.pRefresh = NewButton(r, pWindow, kRefreshId, 540, 70, 86, 22, Part(2873, kCaptions, 2));
    st.pPrevious = NewButton(r, pWindow, kPreviousId, 14, 372, 60, 24, Part(2873, kCaptions, 3));
    st.pNext = NewButton(r, pWindow, kNextId, 80, 372, 60, 24, Part(2873, kCaptions, 4));
    st.pPost = NewButton(r, pWindow, kPostId, 426, 372, 96, 24, Part(2873, kCaptions, 5));
    st.pRemoveMine = NewButton(r, pWindow, kRemoveMineId, 528, 372, 98, 24, Part(2873, kCaptions, 6));
    for (int32_t row = 0; row < kPartyBoardRows; ++row) {
        st.apRowButtons[row] =
            NewButton(r, pWindow, kFirstRowId + row, 540, 122 + 24.0f * float(row), 86, 20, Part(2873, kCaptions, 7));
    }
    static constexpr const char* kClassCaptions[kPartyBoardClasses] = {"WR", "CS", "CJ", "RG"};
    for (int32_t i = 0; i < kPartyBoardClasses; ++i) {
        st.apClasses[i] =
            NewButton(r, pWindow, kFirstClassId + i, 14 + 90.0f * float(i), 104, 84, 26, kClassCaptions[i], 1);
    }
    // The order of these four is the order of the cases in OnPartyBoardControl: lowest level down
    // and up, then highest level down and up. The value buttons fit between them, for example 54
    // to 160 between the steps that end at 50 and start at 164.
    const float afStepX[4] = {14, 164, 230, 380};
    static constexpr const char* kStepCaptions[4] = {"-10", "+10", "-10", "+10"};
    for (int32_t i = 0; i < 4; ++i) {
        st.apLevelSteps[i] = NewButton(r, pWindow, kFirstStepId + i, afStepX[i], 176, 36, 24, kStepCaptions[i]);
    }
    st.apLevelValues[0] = NewButton(r, pWindow, kMinValueId, 54, 176, 106, 24, "1", 1);
    st.apLevelValues[1] = NewButton(r, pWindow, kMaxValueId, 270, 176, 106, 24, "400", 1);
    st.pParties = NewButton(r, pWindow, kPartiesId, 326, 70, 110, 22, Part(2807, kPartyButtons, 0));
    st.pBackToBoard = NewButton(r, pWindow, kBackToBoardId, 14, 38, 130, 24, Part(2807, kPartyButtons, 1));
    for (int32_t i = 0; i < 4; ++i) {
        st.apPartyCommands[i] = NewButton(r, pWindow, kFirstPartyCommandId + i, 14 + 104.0f * float(i), 70, 100, 22,
                                          Part(2807, kPartyButtons, 2 + i));
    }
    st.pAutoAccept = NewButton(r, pWindow, kAutoAcceptId, 14, 222, 220, 28, Part(2873, kCaptions, 12), 1);
    st.pPostIt = NewButton(r, pWindow, kPostItId, 14, 280, 120, 28, Part(2873, kCaptions, 9));
    st.pBack = NewButton(r, pWindow, kBackId, 144, 280, 100, 28, Part(2873, kCaptions, 8));
    NewButton(r, pWindow, kCloseId, 604, 5, 28, 22, "X");
    // Added last, so they lie behind all other controls.
    for (int32_t row = 0; row < kPartyBoardRows; ++row) {
        auto* p = new SPanel(-2, 14, 120 + 24.0f * float(row), 612, 24, row % 2 == 0 ? kEvenRow : kOddRow, 4);
        p->m_bTakesMouse = 0;
        pWindow->AddChild(p);
        st.apRowBackgrounds[row] = p;
    }
}

// Both texts start empty, since the window has nothing to say until an application is queued;
// RefreshPartyApplicationWindow deals with the oldest one.
void BuildApplicationWindow(KXFieldScene& r, SControl* pWindow) {
    PartyBoardState& st = g_PartyBoardState;
    st.pApplicantName = NewText(pWindow, 12, 38, 316, kTitleGold);
    st.pApplicantText = NewText(pWindow, 12, 58, 316, kLight);
    NewButton(r, pWindow, kAcceptId, 12, 0, 150, 24, Part(2877, kApplicationButtons, 0));
    NewButton(r, pWindow, kDeclineId, 170, 0, 100, 24, Part(2877, kApplicationButtons, 1));
}

// Needs a control container, which the caller has checked. The id is set before the window joins
// the container, so it can be found by id from then on.
SControl* NewTopWindow(KXFieldScene& r, SFlatWindow* pWindow, int32_t nId) {
    pWindow->SetControlId(nId);
    pWindow->m_bDraggable = 1;
    RegisterTopWindow(pWindow);
    r.m_pControlContainer->AddControl(pWindow);
    return pWindow;
}

// The form's fields go out just with sub-code 1; for a removal they stay zero from the memset. The
// automatic acceptance flag is kept apart in the record and joins the mask here: classes 0 and 2
// missing with automatic acceptance give 0x5 | 0x10 = 0x15.
void SendPost(int32_t nSubCode) {
    const PartyBoardState& st = g_PartyBoardState;
    MsgPartyBoardPost msg;
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = uint16_t(sizeof(msg));
    msg.m_header.m_wType = MSG_PartyBoardPost;
    msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    msg.m_nSubCode = nSubCode;
    if (nSubCode == kPartyBoardPostIt) {
        msg.m_nActivity = st.postActivity;
        msg.m_nClassMask = st.postClassMask | (st.postAutoAccept ? kPartyBoardAutoAcceptBit : 0);
        msg.m_nMinLevel = st.postMinLevel;
        msg.m_nMaxLevel = st.postMaxLevel;
    }
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

// nRow comes from a row button's id, so it is already 0 to 9. The test against m_nPagePosts
// rejects rows below the last post, and it relies on OnReceivePartyBoardPage having limited that
// count to the ten entries of the array.
void ApplyToPost(int32_t nRow) {
    const PartyBoardState& st = g_PartyBoardState;
    const MsgPartyBoardPage& rPage = KeptPartyBoardPage();
    if (!st.pageReceived || nRow >= rPage.m_nPagePosts) {
        return;
    }
    const PartyBoardPost& rPost = rPage.m_aPosts[nRow];
    MsgPartyBoardApplyToPost msg;
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = uint16_t(sizeof(msg));
    msg.m_header.m_wType = MSG_PartyBoardApplyToPost;
    msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    msg.m_nPostId = rPost.m_nPostId;
    // The name goes back as the post gave it, all 16 bytes.
    std::memcpy(msg.m_szPoster, rPost.m_acPoster, sizeof(msg.m_szPoster));
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

void AnswerApplication(int32_t nAnswer) {
    PartyBoardState& st = g_PartyBoardState;
    if (!st.applications.empty()) {
        // A copy, not a reference: pop_front destroys the element, and its name is still needed
        // for the message.
        const PartyBoardApplication oldest = st.applications.front();
        st.applications.pop_front();
        MsgPartyBoardApplication msg;
        std::memset(&msg, 0, sizeof(msg));
        msg.m_header.m_wSize = uint16_t(sizeof(msg));
        msg.m_header.m_wType = MSG_PartyBoardApplication;
        msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
        msg.m_nSubCode = nAnswer;
        std::memcpy(msg.m_acName, oldest.name, sizeof(msg.m_acName));
        SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
    }
    // Runs for an empty queue too, so a press with nothing waiting just hides the window.
    // Otherwise it brings up the next application.
    RefreshPartyApplicationWindow();
}

void OpenPostForm() {
    PartyBoardState& st = g_PartyBoardState;
    const MsgPartyBoardPage& rPage = KeptPartyBoardPage();
    // With a post of the player's on the board, the form starts from its values so that it can be
    // edited. The mask is split again, the reverse of SendPost: 0x15 gives class bits 0x5 and
    // automatic acceptance on.
    if (st.pageReceived && rPage.m_nHasOwnPost != 0) {
        st.postActivity = rPage.m_nOwnActivity;
        st.postClassMask = rPage.m_nOwnClassMask & 0xF;
        st.postAutoAccept = (rPage.m_nOwnClassMask & kPartyBoardAutoAcceptBit) != 0;
        st.postMinLevel = rPage.m_nOwnMinLevel;
        st.postMaxLevel = rPage.m_nOwnMaxLevel;
    } else {
        st.postActivity = 0;
        st.postClassMask = 0;
        st.postAutoAccept = false;
        // A reference above the highest level would only overflow the range.
        const int32_t v = std::clamp(rPage.m_nReferenceLevel, kPartyBoardLevelMin, kPartyBoardLevelMax);
        // The suggested range is 30 levels either way, with the lower end kept at 1 or more:
        // reference 100 gives 70 to 130, and 20 gives 1 to 50. Before any page has arrived the
        // reference reads as 0 and is clamped to 1, giving 1 to 31.
        st.postMinLevel = v > 30 ? v - 30 : 1;
        st.postMaxLevel = v + 30;
    }
    st.mode = 1;
    RefreshPartyBoard();
}

// Joins party row r of the party list: an open one at once, a private one after its password.
void JoinListedParty(KXFieldScene& rScene, int32_t nRow) {
    PartyBoardState& st = g_PartyBoardState;
    // The list can be shorter than the ten row buttons, and a new reply may have replaced it since
    // it was drawn, so the row is checked against the current count.
    if (nRow < 0 || nRow >= kPartyBoardRows || nRow >= g_ListaGrupoReply.m_nCount) {
        return;
    }
    const ListaGrupoEntry& rEntry = g_ListaGrupoReply.m_aEntries[nRow];
    // One byte longer than the field and zeroed, so a name that fills all 16 bytes still ends in
    // NUL.
    char szLeader[17] = {};
    std::memcpy(szLeader, rEntry.m_szLeader, 16);
    if (rEntry.m_nOpen == 1) {
        // An open party's password is the list's own, used only for this join.
        char szPassword[kPartyPasswordMax + 1];
        char szField[sizeof(rEntry.m_szPassword) + 1] = {};
        std::memcpy(szField, rEntry.m_szPassword, kListaGrupoPasswordBytes);
        CopyFixedText(szPassword, sizeof(szPassword), szField, kPartyPasswordMax);
        SendPartyJoinCommand(szLeader, szPassword);
        std::memset(szPassword, 0, sizeof(szPassword));
        std::memset(szField, 0, sizeof(szField));
        return;
    }
    // The password arrives later through OnPartyBoardTextInput, which receives the text alone.
    // Keeping the name rather than the row means that a list refreshed in the meantime cannot
    // redirect the join to another party.
    std::memcpy(st.pendingLeader, szLeader, sizeof(st.pendingLeader));
    char szPrompt[128];
    std::snprintf(szPrompt, sizeof(szPrompt), "%s (%s)", Part(2808, kPartyWords, 7).c_str(), szLeader);
    rScene.ShowPartyBoardPrompt(kPartyBoardPasswordInput, szPrompt, "", kPartyPasswordMax);
}

} // namespace

void KXFieldScene::BuildPartyBoardWindow() {
    PartyBoardState& st = g_PartyBoardState;
    // Starts from a blank record even when no window can be built, so no pointer from an earlier
    // scene remains. It also sets availability to false, so the server's availability message has
    // to come after this call for the board to open.
    st = PartyBoardState{};
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControl* pBoard = NewTopWindow(*this, new PartyBoardFrame(0, 0, kBoardWidth, kBoardHeight, 30, kBody), kBoardId);
    st.pWindow = pBoard;
    BuildBoard(*this, pBoard);
    pBoard->SetVisible(0);
    SControl* pApplication = NewTopWindow(
        *this, new PartyApplicationFrame(0, 0, kApplicationWidth, kApplicationHeight, 30, kBody), kApplicationWindowId);
    st.pApplicationWindow = pApplication;
    BuildApplicationWindow(*this, pApplication);
    pApplication->SetVisible(0);
    // Both windows are placed relative to this control in the container's order. If it is absent,
    // they keep the position that AddControl gave them.
    if (SControl* pAnchor = m_pControlContainer->FindControl(kWindowAnchorId)) {
        MoveNodeAfter(pBoard, pAnchor);
        MoveNodeAfter(pApplication, pAnchor);
    }
}

// Does nothing until the server has announced the board. Filters and page number survive from the
// last visit; just the mode goes back to the list. The refresh shows what is already kept, and the
// request then brings the current page.
void KXFieldScene::OpenPartyBoardWindow() {
    PartyBoardState& st = g_PartyBoardState;
    if (st.pWindow == nullptr || !st.available) {
        return;
    }
    st.mode = 0;
    const float fHeight = GetRenderHeight();
    // Aims for 8 percent from the top, but moves up if fewer than 40 pixels would remain below the
    // board. With render and design height both 600 that is min(48, 156) = 48. On a screen too low
    // for the board the result turns negative, and the next line raises it to 0 so that the title
    // bar and close button stay reachable.
    float fY = std::min(fHeight * 0.08f, fHeight - ScaleHeight(kBoardHeight) - 40.0f);
    fY = std::max(fY, 0.0f);
    const float fX = GetRenderWidth() / 2.0f - ScaleToScreenWidth(kBoardWidth) / 2.0f;
    st.pWindow->SetPosition(fX, fY);
    st.pWindow->SetVisible(1);
    RefreshPartyBoard();
    RequestPartyBoardPage();
}

void KXFieldScene::ShowPartyBoardPrompt(int32_t nInputCode, const char* szPrompt, const char* szInitial,
                                        int32_t nMaxLength) {
    SControlContainer* pControls = m_pControlContainer.get();
    if (pControls == nullptr) {
        return;
    }
    auto* pPrompt = dynamic_cast<SText*>(pControls->FindControl(kPromptTextId));
    auto* pEdit = dynamic_cast<SEditableText*>(pControls->FindControl(kPromptEditId));
    SControl* pBox = pControls->FindControl(windowfamily::kTextEntryPanelId);
    // Checked before anything is changed, so a missing control leaves no input code pending for a
    // box that was never shown.
    if (pPrompt == nullptr || pEdit == nullptr || pBox == nullptr) {
        return;
    }
    m_nPendingInputCode = nInputCode;
    char szLine[128];
    CopyFixedText(szLine, sizeof(szLine), szPrompt, int(sizeof(szLine)) - 1);
    pPrompt->SetText(szLine, 0);
    std::memset(pEdit->m_szInput, 0, sizeof(pEdit->m_szInput));
    pEdit->SetInputText(szInitial != nullptr ? szInitial : "");
    pEdit->m_nMaxLength = nMaxLength;
    // A party password is typed masked.
    pEdit->m_bPassword = nInputCode == kPartyBoardPasswordInput ? 1 : 0;
    pControls->SetFocus(pEdit);
    SControl* pBoard = g_PartyBoardState.pWindow;
    TreeNode* pReference = pBoard;
    SControl* pRaised = pControls->FindControl(kPromptRaisedId);
    // Nodes are reordered just among siblings, hence the parent checks. When both moves apply, the
    // sequence becomes board, raised control, box; without the raised control the box follows the
    // board directly.
    if (pRaised != nullptr && pBoard != nullptr && pRaised->GetParent() == pBoard->GetParent()) {
        MoveNodeAfter(pRaised, pBoard);
        pReference = pRaised;
    }
    if (pReference != nullptr && pBox->GetParent() == pReference->GetParent()) {
        MoveNodeAfter(pBox, pReference);
    }
    pBox->SetVisible(1);
    Show(pRaised, true);
    Show(pControls->FindControl(kChatSideId), false);
}

// The party list is also kept while the board shows posts or the form. A reply matters to the
// board just in mode 2, so other modes are not redrawn.
void KXFieldScene::OnPartyListReceived() {
    if (IsBoardVisible() && g_PartyBoardState.mode == 2) {
        RefreshPartyBoard();
    }
}

// Id ranges stand for arrays of buttons, and the offset from the first id is the index. The result
// is 1 for any id, known or not, so a caller cannot tell from it whether something happened.
int32_t KXFieldScene::OnPartyBoardControl(int32_t nId) {
    PartyBoardState& st = g_PartyBoardState;
    if (nId == kCloseId) {
        Show(st.pWindow, false);
        SControl* pBox = TextEntryBox(*this);
        // Closing the board also cancels a level or password prompt of its own. A prompt that
        // another feature opened in the shared box is left open, with its code intact.
        if (IsBoardInput(m_nPendingInputCode) && pBox != nullptr && pBox->IsVisible() != 0) {
            pBox->SetVisible(0);
            m_pControlContainer->SetFocus(nullptr);
            m_nPendingInputCode = 0;
        }
    } else if (nId >= kFirstActivityId && nId <= kLastActivityId) {
        // Shifted by one so that the first button gives -1, the filter value for all activities,
        // and the other six give 0 to 5. In the post form -1 is ignored, because a post needs one
        // definite activity.
        const int32_t i = nId - (kFirstActivityId + 1);
        if (st.mode == 0) {
            st.activityFilter = i;
            st.page = 0;
            RequestPartyBoardPage();
        } else if (i >= 0) {
            st.postActivity = i;
        }
        RefreshPartyBoard();
    } else if (nId == kLacksClassId || nId == kLevelFitsId) {
        // Flips one filter bit: from the default 3, pressing the class filter leaves 2. The page
        // returns to 0 because the filtered result may have fewer pages than the one being viewed.
        st.filterFlags ^= nId == kLacksClassId ? 1 : 2;
        st.page = 0;
        RequestPartyBoardPage();
        RefreshPartyBoard();
    } else if (nId == kRefreshId) {
        if (st.mode == 2) {
            RequestListaGrupoPage();
        } else {
            RequestPartyBoardPage();
        }
    } else if (nId == kPreviousId || nId == kNextId) {
        if (st.mode == 2) {
            if (nId == kPreviousId) {
                ListaGrupoPreviousPage();
            } else {
                ListaGrupoNextPage();
            }
        } else {
            // Wide: the page is the server's and may lie at either end of its type.
            const int64_t nNew = int64_t(st.page) + (nId == kNextId ? 1 : -1);
            // Pages count from 0, so 23 matching posts make three pages, 0 to 2, and Next on page
            // 2 does nothing. The record is changed before the request because
            // RequestPartyBoardPage reads the page from it.
            if (nNew >= 0 && nNew < PartyBoardPages()) {
                st.page = int32_t(nNew);
                RequestPartyBoardPage();
            }
        }
    } else if (nId == kPostId) {
        OpenPostForm();
    } else if (nId == kRemoveMineId) {
        SendPost(kPartyBoardRemovePost);
    } else if (nId >= kFirstRowId && nId < kFirstRowId + kPartyBoardRows) {
        const int32_t nRow = nId - kFirstRowId;
        if (st.mode == 2) {
            JoinListedParty(*this, nRow);
        } else {
            ApplyToPost(nRow);
        }
    } else if (nId >= kFirstClassId && nId < kFirstClassId + kPartyBoardClasses) {
        st.postClassMask ^= 1 << (nId - kFirstClassId);
        RefreshPartyBoard();
    } else if (nId >= kFirstStepId && nId < kFirstStepId + 4) {
        // The steps keep the range in order and inside its limits: a lowest level of 8 steps down
        // to 1, and 95 steps up to 100 when the highest is 100. The highest level likewise stops
        // at the lowest going down and at 500 going up.
        switch (nId - kFirstStepId) {
        case 0:
            st.postMinLevel = st.postMinLevel > 10 ? st.postMinLevel - 10 : 1;
            break;
        case 1:
            st.postMinLevel = std::min(st.postMinLevel + 10, st.postMaxLevel);
            break;
        case 2:
            st.postMaxLevel = std::max(st.postMaxLevel - 10, st.postMinLevel);
            break;
        default:
            st.postMaxLevel = std::min(st.postMaxLevel + 10, kPartyBoardLevelMax);
            break;
        }
        RefreshPartyBoard();
    } else if (nId == kPostItId) {
        // Sent before the mode changes. No page is requested here, so the list keeps showing the
        // last page received until another arrives; page 0 applies to the next request.
        SendPost(kPartyBoardPostIt);
        st.mode = 0;
        st.page = 0;
        RefreshPartyBoard();
    } else if (nId == kBackId) {
        st.mode = 0;
        RefreshPartyBoard();
    } else if (nId == kAcceptId || nId == kDeclineId) {
        AnswerApplication(nId == kAcceptId ? kPartyBoardAcceptInvite : kPartyBoardDecline);
    } else if (nId == kAutoAcceptId) {
        st.postAutoAccept = !st.postAutoAccept;
        RefreshPartyBoard();
    } else if (nId == kMinValueId || nId == kMaxValueId) {
        const bool bMin = nId == kMinValueId;
        char szInitial[16];
        std::snprintf(szInitial, sizeof(szInitial), "%d", bMin ? st.postMinLevel : st.postMaxLevel);
        // Three characters are enough for the highest level, 500. The typed value is not applied
        // here but in OnPartyBoardTextInput, which recognises it by the input code.
        ShowPartyBoardPrompt(bMin ? kPartyBoardMinLevelInput : kPartyBoardMaxLevelInput,
                             Part(2879, kFormPrompts, bMin ? 3 : 4).c_str(), szInitial, 3);
    } else if (nId == kPartiesId) {
        // Emptied before the mode changes, so the refresh does not show rows from an earlier visit
        // while the reply is on its way. Party list pages count from 1, unlike the board's own,
        // which count from 0.
        ClearListaGrupoList();
        m_nListaGrupoCurrentPage = 1;
        st.mode = 2;
        RefreshPartyBoard();
        RequestListaGrupoPage();
    } else if (nId == kBackToBoardId) {
        st.mode = 0;
        RefreshPartyBoard();
        RequestPartyBoardPage();
    } else if (nId >= kFirstPartyCommandId && nId < kFirstPartyCommandId + 4) {
        SendPartyChatCommand(kPartyCommandWords[nId - kFirstPartyCommandId]);
        // Asks for the list again after the command, since opening or closing the party to others
        // can change what it shows.
        RequestListaGrupoPage();
    }
    return 1;
}

bool KXFieldScene::OnPartyBoardTextInput(const char* szText) {
    PartyBoardState& st = g_PartyBoardState;
    const int32_t nCode = m_nPendingInputCode;
    if (!IsBoardInput(nCode)) {
        // False leaves the text to the other users of the shared box. Once the code is the
        // board's, the result is true even if the entry is dropped, so nobody else interprets it.
        return false;
    }
    // Cleared before the text is used, so one prompt yields at most one entry.
    m_nPendingInputCode = 0;
    if (m_pControlContainer != nullptr) {
        m_pControlContainer->SetFocus(nullptr);
    }
    Show(TextEntryBox(*this), false);
    const bool bText = szText != nullptr && szText[0] != '\0';
    if (nCode == kPartyBoardPasswordInput) {
        // An empty password counts as a cancel, and so does an entry that arrives after the board
        // was hidden: no join is sent.
        if (IsBoardVisible() && bText && st.pendingLeader[0] != '\0') {
            SendPartyJoinCommand(st.pendingLeader, szText);
        }
        return true;
    }
    if (!IsBoardVisible() || !bText) {
        return true;
    }
    const int32_t v = ParsePartyBoardLevel(szText);
    if (nCode == kPartyBoardMinLevelInput) {
        st.postMinLevel = v;
        // A typed level wins over the other end of the range, which is moved along if needed: with
        // 50 to 80, typing 90 as the lowest level gives 90 to 90. The step buttons do the opposite
        // and stop at the other end.
        st.postMaxLevel = std::max(st.postMaxLevel, v);
    } else {
        st.postMaxLevel = v;
        st.postMinLevel = std::min(st.postMinLevel, v);
    }
    RefreshPartyBoard();
    return true;
}

int32_t KXFieldScene::OnReceivePartyBoardPage(const uint8_t* pMessage) {
    PartyBoardState& st = g_PartyBoardState;
    if (st.pWindow == nullptr || pMessage == nullptr) {
        return 1;
    }
    std::memcpy(st.lastPage, pMessage, sizeof(st.lastPage));
    auto& rPage = *reinterpret_cast<MsgPartyBoardPage*>(st.lastPage);
    // The count later serves as the bound for indexing the ten posts, so a value outside 0 to 10
    // is replaced by 0 in the kept copy. The other fields, such as the player's own post, remain
    // usable.
    if (rPage.m_nPagePosts < 0 || rPage.m_nPagePosts > kPartyBoardRows) {
        WriteLogLine("PartyBoard: page with %d posts shown empty\n", rPage.m_nPagePosts);
        rPage.m_nPagePosts = 0;
    }
    st.pageReceived = true;
    // The server has the last word on the page number: if it answers with another page than the
    // one requested, Prev and Next continue from there.
    st.page = rPage.m_nPageIndex;
    if (IsBoardVisible()) {
        RefreshPartyBoard();
    }
    return 1;
}

int32_t KXFieldScene::OnReceivePartyBoardEnabled(const uint8_t* pMessage) {
    PartyBoardState& st = g_PartyBoardState;
    if (pMessage == nullptr) {
        return 1;
    }
    MsgPartyBoardPost msg;
    std::memcpy(&msg, pMessage, sizeof(msg));
    if (msg.m_nSubCode != kPartyBoardEnabled) {
        return 1;
    }
    // Becoming available just allows the board to be opened; it does not open it. When the board
    // is withdrawn, the queue is emptied first, so that the refresh finds nothing waiting and
    // hides the application window.
    st.available = msg.m_nActivity != 0;
    if (!st.available) {
        Show(st.pWindow, false);
        st.applications.clear();
        RefreshPartyApplicationWindow();
    }
    return 1;
}

int32_t KXFieldScene::OnReceivePartyBoardApplication(const uint8_t* pMessage) {
    PartyBoardState& st = g_PartyBoardState;
    if (pMessage == nullptr || st.pApplicationWindow == nullptr) {
        return 1;
    }
    MsgPartyBoardApplication msg;
    std::memcpy(&msg, pMessage, sizeof(msg));
    // At most eight applications wait at a time; a ninth is dropped without an answer to the
    // server. Applications are also ignored while the board is unavailable, as the queue was
    // cleared then.
    if (msg.m_nSubCode != 1 || !st.available || int32_t(st.applications.size()) >= kPartyBoardApplicationsMax) {
        return 1;
    }
    PartyBoardApplication application{};
    std::memcpy(application.name, msg.m_acName, sizeof(application.name));
    application.name[15] = '\0';
    application.classIndex = msg.m_nClass;
    application.level = msg.m_nLevel;
    application.activity = msg.m_nActivity;
    st.applications.push_back(application);
    // The offset of 350 leaves 10 design units between the 340-wide window and the right edge. The
    // position is set for each arrival, so a window the player has dragged returns here. The new
    // application joins the end of the queue, and the oldest remains the one to be answered.
    st.pApplicationWindow->SetPosition(GetRenderWidth() - ScaleToScreenWidth(350), ScaleHeight(120));
    st.pApplicationWindow->SetVisible(1);
    RefreshPartyApplicationWindow();
    return 1;
}
