// The party list window's members and its reply handler.
#include "fieldinput/field_party_list_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/game_send.h"
#include "core/message_check.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "field/field_scene.h"
#include "fieldinput/field_dispatch_pending.h"
#include "fieldinput/party_list_request.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"
#include "ui/ui_messages.h"

namespace {

// Asks the server for one page of parties at a time and shows it in three list boxes whose rows
// share an index: leader, status and members. The J key, the refresh button and the page buttons
// choose the page and send a request; the answer reaches ReceiveListaGrupo of the running field
// scene through OnReceiveListaGrupo. That method keeps a copy in g_ListaGrupoReply, and a later
// click on a leader is looked up by name in this copy. The chosen leader and password are kept in
// globals while the confirm box or the text entry panel asks the player.
constexpr int32_t kTextEntryPanelId = 65885;
constexpr int32_t kTextEntryPromptId = 65888;
constexpr int32_t kTextEntryLineId = 65889;
constexpr int kRowTextBytes = 56;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRowBackground = 0x15FFFFFF;
constexpr int32_t kRowAlignLeftMargin = 3;

// Narrows the sign-extended id back to the 16 bits a message header carries; without an object
// manager the id is 0.
uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

void SendPartyCommand(const char* szCommand) {
    MsgChatCommand msg = EncodeChatCommand(OwnClientId(), szCommand, nullptr, nullptr);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

// Falls back to 1 while the design height is not set, which also avoids a division by zero. A
// render height of 768 over a design height of 600 gives 1.28.
float VerticalScale() {
    return g_fDesignHeight > 0.0f ? GetRenderHeight() / g_fDesignHeight : 1.0f;
}
float HorizontalScale() {
    return g_fDesignWidth > 0.0f ? GetRenderWidth() / g_fDesignWidth : 1.0f;
}

// Position and size of a row's text in unscaled design units; AddRow applies the screen scale.
struct RowBox {
    float fX, fY, fWidth, fHeight;
};
constexpr RowBox kMembersRow = {73, 2, 157, 8};
constexpr RowBox kStatusRow = {115, 2, 157, 8};
constexpr RowBox kLeaderRow = {2, 2, 154, 8};

// Builds one row and hands it to the list, keeping no pointer to it. The leader column is the one
// that passes 1 for bTakesMouse, and its clicks are the ones OnListaGrupoControl handles.
void AddRow(SListBox* pList, const RowBox& rBox, const char* szText, int32_t bTakesMouse) {
    const float fV = VerticalScale();
    const float fH = HorizontalScale();
    auto* pRow = new SListBoxItem("", kWhite, rBox.fX * fV, rBox.fY * fV, rBox.fWidth * fV, rBox.fHeight * fH, 1,
                                  kRowBackground, 1, 0);
    pRow->SetText(szText, 0);
    pRow->SetTextColor(kWhite);
    pRow->m_nAlignment = kRowAlignLeftMargin;
    pRow->m_bTakesMouse = bTakesMouse;
    pList->AddItem(pRow);
}

bool IsLeadByte(char c) {
    // The cast matters where char is signed: 0x81 would be -127 there and fail the range test.
    const auto by = uint8_t(c);
    return by >= 0x81 && by <= 0xFE;
}

// A name of the reply ends at byte 15 and never with the first half of a double-byte character.
void TerminateName(char* szName) {
    // The terminator is set before the scan, so the length found next is at most
    // kListaGrupoNameBytes - 1 even if the server filled the whole field.
    szName[kListaGrupoNameBytes - 1] = '\0';
    const size_t uLength = strnlen(szName, kListaGrupoNameBytes);
    size_t i = 0;
    // Walks from the start because a trailing byte can have a value in the lead range too, so the
    // last byte alone does not tell which half it is. With a length of 15 and a lead byte at index
    // 14, 14 + 1 reaches the length and that byte is cleared.
    while (i < uLength) {
        if (IsLeadByte(szName[i])) {
            if (i + 1 >= uLength) {
                szName[i] = '\0';
                break;
            }
            i += 2;
        } else {
            ++i;
        }
    }
}

} // namespace

void CopyListaGrupoText(char* szOut, size_t uCapacity, const char* szText, int nMaxBytes) {
    // Zeroing the whole field supplies the terminator and leaves no old bytes behind a shorter
    // text.
    std::memset(szOut, 0, uCapacity);
    // The capacity test must come before the length step, where 0 - 1 would wrap to a huge limit.
    if (szText == nullptr || uCapacity == 0) {
        return;
    }
    // A negative nMaxBytes counts as 0. A 20-byte text with capacity 16 and limit 15 starts at 15,
    // and the loop drops it to 14 if byte 15 would split a character.
    int nLength = int(strnlen(szText, std::min<size_t>(size_t(std::max(nMaxBytes, 0)), uCapacity - 1)));
    while (nLength > 0 && IsCharBoundary(szText, nLength) == 0) {
        --nLength;
    }
    std::memcpy(szOut, szText, size_t(nLength));
}

// Returns the global itself by reference, so the page number does not belong to one scene object
// and a write through the reference changes it for later scenes.
int32_t& KXFieldScene::ListaGrupoPageStore() {
    return g_nListaGrupoCurrentPage;
}
int32_t& KXFieldScene::ListaGrupoTotalPagesStore() {
    return g_nListaGrupoTotalPages;
}

// Looks the window up once and keeps the pointer, which stays null when there is no control
// container or no such window; the other methods test it for that reason. The leader and password
// of an earlier session of the window are dropped as well.
void KXFieldScene::InitPartyListWindow() {
    m_pListaGrupoWindow =
        m_pControlContainer != nullptr ? m_pControlContainer->FindControl(kListaGrupoWindowId) : nullptr;
    if (m_pListaGrupoWindow != nullptr) {
        m_pListaGrupoWindow->SetVisible(0);
    }
    std::memset(g_szListaGrupoLeader, 0, sizeof(g_szListaGrupoLeader));
    WipeListaGrupoPassword();
}

void KXFieldScene::ClearListaGrupoList() {
    // The reply is reset together with the rows, and even without controls, so that
    // IsListedPartyLeader and a click cannot match an entry that is no longer shown.
    g_ListaGrupoReply = {};
    if (m_pControlContainer == nullptr) {
        return;
    }
    for (int32_t nId : {kListaGrupoLeaderListId, kListaGrupoStatusListId, kListaGrupoMembersListId}) {
        if (auto* pList = dynamic_cast<SListBox*>(m_pControlContainer->FindControl(nId))) {
            pList->ClearItems();
        }
    }
}

// Returns 0 for other characters and 1 for J, even when there is no window to toggle. The party
// board takes the key over when it is available.
int32_t KXFieldScene::OnListaGrupoKey(int32_t nChar) {
    if (nChar != 'j' && nChar != 'J') {
        return 0;
    }
    if (m_bPartyBoardAvailable != 0) {
        OpenPartyBoardWindow();
        return 1;
    }
    if (m_pListaGrupoWindow == nullptr) {
        return 1;
    }
    m_pListaGrupoWindow->SetVisible(m_pListaGrupoWindow->IsVisible() != 0 ? 0 : 1);
    // The visibility is read again after the toggle: hidden now means the player has just closed
    // the window, so the password is wiped and no request goes out.
    if (m_pListaGrupoWindow->IsVisible() == 0) {
        WipeListaGrupoPassword();
        return 1;
    }
    ClearListaGrupoList();
    m_nListaGrupoCurrentPage = 1;
    RequestListaGrupoPage();
    return 1;
}

void KXFieldScene::ListaGrupoNextPage() {
    // On the last page the number stays, but the request is still sent and reloads that page. The
    // total comes from the last reply that had entries.
    if (m_nListaGrupoCurrentPage < m_nListaGrupoTotalPages) {
        ++m_nListaGrupoCurrentPage;
    }
    std::printf("[ListaGrupoNextPage] m_nListaGrupoCurrentPage %d\n", m_nListaGrupoCurrentPage);
    RequestListaGrupoPage();
}

void KXFieldScene::ListaGrupoPreviousPage() {
    --m_nListaGrupoCurrentPage;
    // Pages count from 1, so going back from page 1 gives 0 and is set to 1 again.
    if (m_nListaGrupoCurrentPage < 1) {
        m_nListaGrupoCurrentPage = 1;
    }
    std::printf("[ListaGrupoPreviousPage] m_nListaGrupoCurrentPage %d\n", m_nListaGrupoCurrentPage);
    RequestListaGrupoPage();
}

// The buttons return 1; a click on a leader row returns 0 on each path, as do unknown controls.
// For the leader list nValue is the row index.
int32_t KXFieldScene::OnListaGrupoControl(int32_t nControlId, int32_t nValue) {
    switch (nControlId) {
    case kListaGrupoRefreshId:
        ClearListaGrupoList();
        m_nListaGrupoCurrentPage = 1;
        RequestListaGrupoPage();
        if (m_pControlContainer != nullptr) {
            m_pControlContainer->SetFocus(nullptr);
        }
        return 1;
    case kListaGrupoNextId:
        ListaGrupoNextPage();
        return 1;
    case kListaGrupoPreviousId:
        ListaGrupoPreviousPage();
        return 1;
    case kListaGrupoPassId:
    case kListaGrupoSummonId:
    case kListaGrupoOpenId:
    case kListaGrupoFollowId: {
        static const char* const s_aszCommands[] = {"partypass", "partysummon", "partyopen", "partyfollow"};
        // The four ids are consecutive and the table follows their order: 19946 - 19944 = 2 picks
        // "partyopen". A new button needs both an id in sequence and an entry here.
        SendPartyCommand(s_aszCommands[nControlId - kListaGrupoPassId]);
        // The command may change what the list shows, so the current page is requested again.
        RequestListaGrupoPage();
        return 1;
    }
    case kListaGrupoLeaderListId:
        break;
    default:
        return 0;
    }

    // A click on a leader's row: join that party (confirm an open one, ask a private one's password).
    auto* pList = m_pControlContainer != nullptr
                      ? dynamic_cast<SListBox*>(m_pControlContainer->FindControl(kListaGrupoLeaderListId))
                      : nullptr;
    SListBoxItem* pRow = pList != nullptr ? pList->GetItem(nValue) : nullptr;
    const char* szClicked = pRow != nullptr ? pRow->GetText() : nullptr;
    if (szClicked == nullptr) {
        return 0;
    }
    char szName[kListaGrupoNameBytes];
    CopyListaGrupoText(szName, sizeof(szName), szClicked, kListaGrupoNameBytes - 1);
    std::memcpy(g_szListaGrupoLeader, szName, sizeof(szName));
    // A clicked text was found through the container, so it cannot be null from here on.
    if (auto* pLine = dynamic_cast<SEditableText*>(m_pControlContainer->FindControl(kTextEntryLineId))) {
        pLine->SetInputText("");
    }
    const size_t uClicked = std::strlen(szName);
    // Bounds the loop by the array as well as by the received count.
    const int32_t nCount = std::min(g_ListaGrupoReply.m_nCount, int32_t(kListaGrupoRows));
    const ListaGrupoEntry* pEntry = nullptr;
    for (int32_t i = 0; i < nCount; ++i) {
        if (std::strncmp(g_ListaGrupoReply.m_aEntries[i].m_szLeader, szName, uClicked) == 0) {
            pEntry = &g_ListaGrupoReply.m_aEntries[i];
            break;
        }
    }
    if (pEntry == nullptr) {
        return 0;
    }
    const bool bOpen = pEntry->m_nOpen != 0;
    if (bOpen) {
        // The extra zero byte terminates a password that fills its whole field in the message,
        // where no terminator is certain.
        char szPassword[sizeof(pEntry->m_szPassword) + 1] = {};
        std::memcpy(szPassword, pEntry->m_szPassword, sizeof(pEntry->m_szPassword));
        CopyListaGrupoText(g_szListaGrupoPassword, sizeof(g_szListaGrupoPassword), szPassword,
                           kListaGrupoPasswordBytes - 1);
    } else {
        // A private party's password has to be typed, so one left from an earlier choice must not
        // remain.
        WipeListaGrupoPassword();
    }
    char szText[kRowTextBytes];
    if (bOpen) {
        // A question already on screen is left as it is instead of being replaced.
        if (m_pConfirmBox != nullptr && m_pConfirmBox->IsVisible() == 0) {
            FormatStringById(szText, sizeof(szText), 1949, "confirme para entrar no grupo %s", szName);
            m_pConfirmBox->Ask(szText, kListaGrupoLeaderListId, nullptr);
            m_pConfirmBox->SetVisible(1);
        }
        return 0;
    }
    if (SControl* pPanel = m_pControlContainer->FindControl(kTextEntryPanelId)) {
        pPanel->SetVisible(1);
    }
    if (auto* pPrompt = dynamic_cast<SText*>(m_pControlContainer->FindControl(kTextEntryPromptId))) {
        // Marks the coming text input as belonging to this list, with the same code the confirm
        // box gets for an open party.
        m_nPendingInputCode = kListaGrupoLeaderListId;
        FormatStringById(szText, sizeof(szText), 1950, "insira a senha do grupo %s", szName);
        pPrompt->SetText(szText, 0);
        if (auto* pLine = dynamic_cast<SEditableText*>(m_pControlContainer->FindControl(kTextEntryLineId))) {
            // The party password is typed masked; the box's close unmasks the field again.
            pLine->SetInputText("");
            pLine->m_bPassword = 1;
            m_pControlContainer->SetFocus(pLine);
        }
    }
    return 0;
}

// Tells whether the leader picked by the last click is in the reply held now; a page received
// since then may have replaced the one that was clicked. With a count of 0 the answer is false.
bool KXFieldScene::IsListedPartyLeader() const {
    const size_t uLength = strnlen(g_szListaGrupoLeader, sizeof(g_szListaGrupoLeader));
    const int32_t nCount = std::min(g_ListaGrupoReply.m_nCount, int32_t(kListaGrupoRows));
    for (int32_t i = 0; i < nCount; ++i) {
        if (std::strncmp(g_ListaGrupoReply.m_aEntries[i].m_szLeader, g_szListaGrupoLeader, uLength) == 0) {
            return true;
        }
    }
    return false;
}

int32_t KXFieldScene::ReceiveListaGrupo(const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        std::printf("[OnReceivingGrupo] Falha ao interpretar a mensagem de grupo.\n");
        return 0;
    }
    // A short page would have the copy read past the message.
    if (!CheckMessageSize(pMessage, sizeof(MsgListaGrupoReply))) {
        return 1;
    }
    std::memcpy(&g_ListaGrupoReply, pMessage, sizeof(g_ListaGrupoReply));
    MsgListaGrupoReply& r = g_ListaGrupoReply;
    // The received count is limited here, before the loops below use it as an index bound.
    r.m_nCount = std::min(r.m_nCount, int32_t(kListaGrupoRows));
    for (ListaGrupoEntry& rEntry : r.m_aEntries) {
        TerminateName(rEntry.m_szLeader);
    }
    std::printf("[OnReceiveListaGrupo] Numero de lideres recebidos: %d\n", r.m_nCount);
    // An empty page leaves the rows, the page text and the total as they were. The stored count is
    // now 0, so a click on a remaining row finds no entry and opens nothing.
    if (r.m_nCount <= 0) {
        std::printf("[OnReceiveListaGrupo] Nenhum lider recebido.\n");
        OnPartyListReceived();
        return 1;
    }
    m_nListaGrupoTotalPages = r.m_nTotalPages;
    SControlContainer* pControls = m_pControlContainer.get();
    char szRow[kRowTextBytes];
    if (pControls != nullptr) {
        if (auto* pPage = dynamic_cast<SText*>(pControls->FindControl(kListaGrupoPageTextId))) {
            std::snprintf(szRow, sizeof(szRow), "%d", m_nListaGrupoCurrentPage);
            pPage->SetText(szRow, 0);
        }
    }
    std::printf("[OnReceiveListaGrupo] m_nListaGrupoTotalPages recebidos: %d\n", m_nListaGrupoTotalPages);
    // Gives null for a missing control or one that is not a list box, so each column is filled
    // independently of the others.
    auto fnList = [pControls](int32_t nId) {
        return pControls != nullptr ? dynamic_cast<SListBox*>(pControls->FindControl(nId)) : nullptr;
    };
    if (SListBox* pMembers = fnList(kListaGrupoMembersListId)) {
        pMembers->ClearItems();
        for (int32_t i = 0; i < r.m_nCount; ++i) {
            // Five members show as "5/12".
            std::snprintf(szRow, sizeof(szRow), "%d/12", r.m_aEntries[i].m_nMembers);
            AddRow(pMembers, kMembersRow, szRow, 0);
        }
        if (pMembers->GetItemCount() > 0) {
            pMembers->m_nSelectedIndex = 0;
        }
    }
    if (SListBox* pStatus = fnList(kListaGrupoStatusListId)) {
        pStatus->ClearItems();
        for (int32_t i = 0; i < r.m_nCount; ++i) {
            const bool bOpen = r.m_aEntries[i].m_nOpen == 1;
            AddRow(pStatus, kStatusRow, bOpen ? GetStringById(1852, "Livre") : GetStringById(1853, "Privado"), 0);
        }
        if (pStatus->GetItemCount() > 0) {
            pStatus->m_nSelectedIndex = 0;
        }
    }
    if (SListBox* pLeaders = fnList(kListaGrupoLeaderListId)) {
        pLeaders->ClearItems();
        pLeaders->m_nSelectedIndex = 0;
        for (int32_t i = 0; i < r.m_nCount; ++i) {
            // The row text must stay the plain leader name, because a click reads it back to find
            // the entry.
            std::snprintf(szRow, sizeof(szRow), "%s", r.m_aEntries[i].m_szLeader);
            AddRow(pLeaders, kLeaderRow, szRow, 1);
        }
    }
    // The update flag affects the log alone; the lists above are rebuilt whatever its value.
    if (r.m_byUpdate != 0) {
        std::printf("[OnReceiveListaGrupo] Atualizando a interface dos grupos...\n");
    }
    OnPartyListReceived();
    return 1;
}

int32_t OnReceiveListaGrupo(const uint8_t* pMessage) {
    // The cast also yields null when no scene is running. A reply that arrives outside the field
    // scene is dropped, with 1 for a message and 0 for null.
    if (auto* pField = dynamic_cast<KXFieldScene*>(g_pCurrentScene)) {
        return pField->ReceiveListaGrupo(pMessage);
    }
    return pMessage != nullptr ? 1 : 0;
}
