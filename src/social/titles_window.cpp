// KXFieldScene::BuildTitlesWindow, OnTitlesControl and OnReceiveTitleList.
#include "social/titles_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

// Builds the titles window hidden, fills and shows it when a list arrives, and turns a click into
// a selection message. BuildTitlesWindow has to run first; OnReceiveTitleList and OnTitlesControl
// do nothing unless BuiltWindow confirms that the window belongs to this scene. All of them share
// this record, whose row ids link a clicked button to its title. A click does not change the
// marked row; that follows from the next list.
TitlesWindowState g_TitlesWindow;

namespace {

constexpr int32_t kRootId = 61200;
// Row ids count up from here and must stay below kHideId, which leaves room for 20 rows.
constexpr int32_t kFirstRowId = 61201;
constexpr int32_t kHideId = 61221;
constexpr int32_t kCloseId = 61222;

SText* AddText(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour,
               const char* szText) {
    auto* p = new SText(-2, szText, dwColour, fX, fY, fWidth, fHeight, 0, 0x77777777, 1, kTextAlignLeft);
    pParent->AddChild(p);
    return p;
}

SFlatButton* AddButton(KXFieldScene& rScene, SControl* pParent, int32_t nId, float fX, float fY, float fWidth,
                       float fHeight, const char* szCaption) {
    auto* p = new SFlatButton(fX, fY, fWidth, fHeight, szCaption, 0);
    p->SetControlId(nId);
    p->SetEventListener(rScene.m_pControlContainer.get());
    pParent->AddChild(p);
    return p;
}

// Copies a fixed field of the message, always terminated inside the field.
void CopyField(char* szOut, size_t uOut, const char* pField, size_t uField) {
    // A field filled to its last byte loses that byte, so 32 bytes without a terminator give 31
    // characters. Both sizes must be at least 1, or the subtraction wraps around.
    const size_t n = std::min(strnlen(pField, uField - 1), uOut - 1);
    std::memcpy(szOut, pField, n);
    szOut[n] = 0;
}

// The window when this scene built it and it is still among the scene's controls: the record outlives a
// field scene, whose controls go with it.
TitlesWindowState* BuiltWindow(KXFieldScene& rScene) {
    TitlesWindowState& st = g_TitlesWindow;
    // The stored root is compared and not dereferenced, so a pointer left from a scene that is
    // gone does no harm here.
    if (st.root == nullptr || st.owner != &rScene || rScene.m_pControlContainer == nullptr ||
        rScene.m_pControlContainer->FindControl(kRootId) != st.root) {
        return nullptr;
    }
    return &st;
}

} // namespace

void KXFieldScene::BuildTitlesWindow() {
    // Reset before the container check, so a failed build leaves a null root and the handlers
    // ignore the window.
    g_TitlesWindow = TitlesWindowState{};
    if (m_pControlContainer == nullptr) {
        return;
    }
    TitlesWindowState& st = g_TitlesWindow;
    st.owner = this;
    auto* pRoot = new SFlatWindow(0, 0, 420, 358, 30, 0xFF1E1A16);
    pRoot->SetControlId(kRootId);
    MakePanelFixed(pRoot);
    RegisterTopWindow(pRoot);
    m_pControlContainer->AddControl(pRoot);
    pRoot->SetPosition(GetRenderWidth() / 2.0f - 210.0f, GetRenderHeight() * 0.16f);
    st.root = pRoot;
    AddText(pRoot, 10, 8, 400, 18, 0xFFF0C878, GetStringById(2146, "Titles"));
    AddText(pRoot, 10, 30, 400, 16, 0xFFB0B0B0, GetStringById(2148, "Pick the title shown above your head"));
    // Row i starts at 54 + 26 * i; a tenth row would end at 310, above the buttons at 324.
    for (int i = 0; i < kTitlesRows; ++i) {
        st.rowButtons[i] = AddButton(*this, pRoot, kFirstRowId + i, 10, 54 + 26.0f * float(i), 170, 22, "");
        st.rowTexts[i] = AddText(pRoot, 188, 57 + 26.0f * float(i), 224, 16, 0xFFF2EEE6, "");
    }
    st.hideButton = AddButton(*this, pRoot, kHideId, 90, 324, 110, 26, GetStringById(2147, "Hide title"));
    st.closeButton = AddButton(*this, pRoot, kCloseId, 230, 324, 100, 26, GetStringById(2093, "Close"));
    pRoot->SetVisible(0);
}

int32_t KXFieldScene::OnReceiveTitleList(const uint8_t* pMessage) {
    TitlesWindowState* pWindow = BuiltWindow(*this);
    if (pWindow == nullptr || pMessage == nullptr) {
        return 1;
    }
    TitlesWindowState& st = *pWindow;
    const size_t uSize = GetMsgSize(pMessage);
    if (uSize < kTitleListHeaderBytes) {
        WriteLogLine("Title list too short: %u bytes\r\n", unsigned(uSize));
        return 1;
    }
    int32_t nCount = 0;
    int32_t nShown = 0;
    // Copied bytewise because the message buffer need not be aligned for a 32-bit read.
    std::memcpy(&nCount, pMessage + 12, 4);
    std::memcpy(&nShown, pMessage + 16, 4);
    // Only rows the message really holds are read.
    const int32_t nHeld = int32_t(std::min<size_t>((uSize - kTitleListHeaderBytes) / kTitleListRecordBytes, 10));
    // A negative count becomes 0, and a count of 8 in a message holding 5 whole records gives 5.
    const int32_t n = std::min(std::clamp(nCount, 0, kTitlesRows), nHeld);
    // Runs over every row, not just the n filled ones, so rows left from a longer list are hidden
    // and lose their ids.
    for (int i = 0; i < kTitlesRows; ++i) {
        const bool bPresent = i < n;
        TitleListRecord record{};
        if (bPresent) {
            std::memcpy(&record, pMessage + kTitleListHeaderBytes + size_t(i) * kTitleListRecordBytes, sizeof(record));
        }
        st.rowTitleIds[i] = bPresent ? record.titleId : 0;
        if (bPresent) {
            char szName[sizeof(record.name)];
            CopyField(szName, sizeof(szName), record.name, sizeof(record.name));
            std::snprintf(st.captions[i], sizeof(st.captions[i]), "%s", szName);
            st.rowButtons[i]->SetText(st.captions[i]);
            st.rowButtons[i]->SetSelected(record.titleId == nShown ? 1 : 0);
            char szDescription[sizeof(record.description)];
            CopyField(szDescription, sizeof(szDescription), record.description, sizeof(record.description));
            if (record.titleId == nShown) {
                std::snprintf(st.descriptions[i], sizeof(st.descriptions[i]), "%s %s", szDescription,
                              GetStringById(2149, "(showing)"));
            } else {
                std::snprintf(st.descriptions[i], sizeof(st.descriptions[i]), "%s", szDescription);
            }
            st.rowTexts[i]->SetText(st.descriptions[i], 0);
            // Forces full opacity whatever the top byte of the received colour holds.
            st.rowTexts[i]->SetTextColor(record.colour | 0xFF000000u);
        }
        st.rowButtons[i]->SetVisible(bPresent ? 1 : 0);
        st.rowTexts[i]->SetVisible(bPresent ? 1 : 0);
    }
    // Hiding is offered only while some title is shown.
    st.hideButton->SetVisible(nShown != 0 ? 1 : 0);
    st.root->SetVisible(1);
    return 1;
}

int32_t KXFieldScene::OnTitlesControl(int32_t nControlId) {
    TitlesWindowState* pWindow = BuiltWindow(*this);
    if (pWindow == nullptr) {
        return 1;
    }
    TitlesWindowState& st = *pWindow;
    // Stays at -1 for the close button, which therefore sends nothing and just hides the window.
    int32_t nId = -1;
    if (nControlId >= kFirstRowId && nControlId < kFirstRowId + kTitlesRows) {
        nId = st.rowTitleIds[nControlId - kFirstRowId];
    } else if (nControlId == kHideId) {
        nId = 0;
    } else if (nControlId != kCloseId) {
        return 1;
    }
    // An empty row also holds id 0, so 0 is accepted only from the hide button, where it asks for
    // no title.
    if (nId > 0 || (nId == 0 && nControlId == kHideId)) {
        MsgTitleSelect msg{};
        SetMsgU16(msg.header, 0, uint16_t(sizeof(msg)));
        SetMsgType(msg.header, MSG_TitleSelect);
        SetMsgId(msg.header, uint16_t(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0));
        msg.titleId = nId;
        SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
    }
    st.root->SetVisible(0);
    return 1;
}
