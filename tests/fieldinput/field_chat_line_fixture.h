// The fixture of the chat line tests: the entering fixture's field scene with the chat input and its frame,
// the chat and system lists, the party list, the channel menu with captioned items, a message panel and
// the numbered texts the line reads; the clock stands at 100000 ms.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field/field_bindings.h"
#include "field_entering_fixture.h"
#include "fieldinput/field_chat_line.h"
#include "fieldtools/chat_link_continuation.h"
#include "render/render_device.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"

namespace chatlinetest {

using namespace chatline;

constexpr uint32_t kStart = 100000;

// A copy of one list item as a test compares it: its text, the colour of its first line sprite
// only, and its width. Being a copy, it stays usable after the list changes.
struct Row {
    std::string strText;
    uint32_t dwColour;
    float fWidth;
};

class ChatLineTest : public enteringtest::EnteringTest {
protected:
    void SetUp() override {
        EnteringTest::SetUp();
        // The string table is global, so all of it is saved before it is zeroed. After that, a
        // text number not set below reads as an empty string.
        std::memcpy(m_aSavedTexts, g_aStringTable, sizeof(m_aSavedTexts));
        std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
        for (const auto& [nId, szText] : std::vector<std::pair<int, const char*>>{{33, "Too fast"},
                                                                                  {61, "Reply"},
                                                                                  {191, "Type here"},
                                                                                  {234, "move"},
                                                                                  {370, "No guild for you"},
                                                                                  {373, "Not yours"},
                                                                                  {386, "gnew"},
                                                                                  {387, "ghand"},
                                                                                  {389, "speak"},
                                                                                  {390, "gwar"},
                                                                                  {391, "gout"},
                                                                                  {496, "lock"},
                                                                                  {497, "unlock"}}) {
            SetStringTableEntry(nId, szText);
        }
        SetClock(kStart);
        m_pInput = Add(new SEditableText(-1, "", 255, 0, 0xFFFFFFFF, 0, 0, 240, 16, 0, 0, 0, 0), kChatInputId);
        m_pFrame = Panel(kChatInputFrameId, 1);
        m_pLine = Panel(kChatInputLineId, 0);
        m_pChat = List(kChatListId);
        m_pSystem = List(kSystemListId);
        // The party list is reachable both by its control id and through the scene's own pointer,
        // so both have to be set.
        m_pParty = List(475138);
        m_pField->m_pPartyList = m_pParty;
        m_pMenu = Panel(kChannelMenuPanelId, 0);
        m_pMenuButton = Button(kChannelMenuButtonId, "Normal");
        static const char* const kCaptions[] = {"Normal", "Whisper", "Party", "Dash", "Dashes", "Ats", "At", "Speak"};
        // Ids follow the array order, so "Whisper" at index 1 gets kChannelMenuFirstId + 1. The
        // bound 8 must match the number of captions. "Dash" and "Dashes", like "At" and "Ats",
        // begin alike, so a comparison that stops at the shorter caption would mix them up.
        for (int i = 0; i < 8; ++i) {
            Button(kChannelMenuFirstId + i, kCaptions[i]);
        }
        m_pNotice = new SMessagePanel("", 0.0f, 0.0f, 200.0f, 30.0f, 0);
        m_pField->m_pControlContainer->AddControl(m_pNotice);
        m_pField->m_pMessagePanel = m_pNotice;
        std::strcpy(m_pOwn->m_szName, "Hero");
        m_pOwn->m_fStepProgress = 0.0f;
        g_bChatAlwaysOpen = 0;
        TakeChatLinkContinuation();
        // Sent returns what went out since its last call; dropping that here leaves a test's first
        // Sent with only its own messages.
        Sent();
    }
    void TearDown() override {
        // Both scene pointers are cleared while the scene still exists, because the base TearDown
        // deletes it.
        m_pField->m_pMessagePanel = nullptr;
        m_pField->m_pPartyList = nullptr;
        g_bChatAlwaysOpen = 0;
        std::memcpy(g_aStringTable, m_aSavedTexts, sizeof(m_aSavedTexts));
        EnteringTest::TearDown();
    }
    // The constructors are given -1 as id; the real one is set here, before the container receives
    // the control. The fixture itself never deletes the control.
    template <typename T> T* Add(T* p, int32_t nId) {
        p->m_nControlId = nId;
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    SListBox* List(int32_t nId) { return Add(new SListBox(-1, 200, 5, 0, 0, 300, 80, 0xffffffff, 2, 0, 0, 0), nId); }
    SPanel* Panel(int32_t nId, int32_t bShown) {
        SPanel* p = Add(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 2), nId);
        p->SetVisible(bShown);
        return p;
    }
    SButton* Button(int32_t nId, const char* szCaption) {
        return Add(new SButton(-1, 0, 0, 10, 10, 0xffffffff, 0, szCaption), nId);
    }

    // Types the line and presses Enter; the handler's answer.
    int32_t Enter(const char* szText) {
        m_pInput->SetInputText(szText);
        // Enter is raised as a control event and not as a key press, so the focus is set by hand.
        // Focused() then tells whether the handler left it on the input.
        m_pField->m_pControlContainer->SetFocus(m_pInput);
        return Event(kChatInputId, kInputEnter);
    }
    int32_t Event(int32_t nId, int32_t nValue) {
        // The handler returns whether it took the event and writes its answer through the pointer.
        // An answer of -99 means that nothing was written. The expectation does not stop the test,
        // so the value is returned even when the event was refused.
        int32_t nResult = -99;
        EXPECT_TRUE(m_pField->OnChatControl(nId, nValue, &nResult)) << nId << " " << nValue;
        return nResult;
    }
    static std::vector<Row> Rows(SListBox* pList) {
        std::vector<Row> v;
        for (int32_t i = 0; i < pList->GetItemCount(); ++i) {
            SListBoxItem* p = pList->GetItem(i);
            v.push_back({p->GetText(), p->m_aLineSprites[0].m_dwColor, p->m_fWidth});
        }
        return v;
    }
    static std::vector<std::string> Texts(SListBox* pList) {
        std::vector<std::string> v;
        for (const Row& r : Rows(pList)) {
            v.push_back(r.strText);
        }
        return v;
    }
    // Reads a fixed-width text field up to its first zero byte: width 4 holding H, i, 0, x gives
    // "Hi". Without a zero, find returns npos and the whole width is kept. The caller must keep
    // uOffset + uWidth within the message, as nothing checks it here.
    static std::string Field(const std::vector<uint8_t>& v, size_t uOffset, size_t uWidth) {
        std::string str(reinterpret_cast<const char*>(v.data() + uOffset), uWidth);
        return str.substr(0, str.find('\0'));
    }
    // An empty result means either that the panel has no text line or that its line is empty.
    std::string Notice() const { return m_pNotice->m_pTextLine != nullptr ? m_pNotice->m_pTextLine->GetText() : ""; }
    bool Focused() const { return m_pField->m_pControlContainer->m_pFocus == m_pInput; }
    std::string Input() const { return m_pInput->GetText(); }

    // Must have the same size as g_aStringTable, since its own size drives the copy in both
    // directions.
    char m_aSavedTexts[kStringTableCount][kStringTableEntrySize];
    SEditableText* m_pInput = nullptr;
    SPanel* m_pFrame = nullptr;
    SPanel* m_pLine = nullptr;
    SListBox* m_pChat = nullptr;
    SListBox* m_pSystem = nullptr;
    SListBox* m_pParty = nullptr;
    SPanel* m_pMenu = nullptr;
    SButton* m_pMenuButton = nullptr;
    SMessagePanel* m_pNotice = nullptr;
};

} // namespace chatlinetest
