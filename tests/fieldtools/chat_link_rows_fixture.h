// The fixture of the chat link tests: a field scene made current (on the effect fixture's null device and
// fake clock) with a chat list, a tooltip panel and a cursor; items with names of known lengths; link
// codes built as the senders write them; the link state emptied around every test.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "effects/effect_fixture.h"
#include "field/field_scene.h"
#include "fieldtools/chat_link_join.h"
#include "fieldtools/chat_link_preview.h"
#include "fieldtools/chat_link_rows.h"
#include "fieldtools/chat_link_state.h"
#include "rules/item_defs.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/sprite_queue.h"

namespace chatlinkrowstest {

// Items whose labels have known lengths: "[Sword]" 7 bytes, "[Shield_of_Dawn]" shown as "[Shield of Dawn]".
constexpr int32_t kSword = 100;
constexpr int32_t kShield = 101;
constexpr int32_t kLongName = 102; // a 60-byte name, a 62-byte label
constexpr int32_t kTwelve = 103;   // a 12-byte name, a 14-byte label
constexpr uint32_t kRowColour = 0xFFDDDDDD;

// The 12-byte code of a link as the senders write it.
inline std::string Code(int32_t nLinkId, int32_t nItemCode) {
    char sz[16];
    std::snprintf(sz, sizeof(sz), "%cL%06X%04X", 27, unsigned(nLinkId) & 0xFFFFFFu, unsigned(nItemCode) & 0xFFFFu);
    return sz;
}

// What the chat list holds: a link row's full text, or a plain row's text.
struct Shown {
    std::string strText;
    std::vector<int32_t> vLinkStarts; // empty for a plain row
    bool operator==(const Shown&) const = default;
};

class ChatLinkRowsTest : public qeltest::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        DropScene();
        m_pField = new KXFieldScene();
        g_pCurrentScene = m_pField;
        m_pChat = new SListBox(-1, 200, 5, 20, 600, 300, 80, 0xffffffff, 2, 0, 0, 0);
        m_pField->m_pControlContainer->AddControl(m_pChat);
        m_pField->m_pChatList = m_pChat;
        m_pPanel = new SPanel(-1, 0, 0, 200, 120, 0xffffffff, 2);
        m_pPanel->SetVisible(0);
        m_pField->m_pControlContainer->AddControl(m_pPanel);
        m_pField->m_pTooltipPanel = m_pPanel;
        m_pCursor = new SCursor(-1, 400, 300, 32, 32);
        for (const auto& [nCode, szName] :
             std::vector<std::pair<int32_t, std::string>>{{kSword, "Sword"},
                                                          {kShield, "Shield_of_Dawn"},
                                                          {kLongName, std::string(60, 'N')},
                                                          {kTwelve, "TwelveLetter"}}) {
            std::memcpy(m_aSavedNames[nCode - kSword], g_aItemDefs[nCode].m_szName, kItemNameSize);
            std::snprintf(g_aItemDefs[nCode].m_szName, kItemNameSize, "%s", szName.c_str());
        }
        ResetLinks();
        // Each test starts far after the last one's presses, which the press cache keeps.
        static uint32_t s_uStart = 0;
        s_uStart += 1000000;
        m_uStart = s_uStart;
        SetClock(m_uStart);
    }
    void TearDown() override {
        ResetLinks();
        for (int32_t i = 0; i < 4; ++i) {
            std::memcpy(g_aItemDefs[kSword + i].m_szName, m_aSavedNames[i], kItemNameSize);
        }
        delete m_pCursor;
        m_pField->m_pChatList = nullptr;
        m_pField->m_pTooltipPanel = nullptr;
        g_pCurrentScene = nullptr;
        delete m_pField;
        m_pField = nullptr;
        EffectTest::TearDown();
    }
    static void ResetLinks() {
        ForgetPendingChatLinkText();
        ForgetChatLinkPreview();
        ResetChatLinkState();
    }

    static std::vector<Shown> Rows(SListBox* pList) {
        std::vector<Shown> v;
        for (int32_t i = 0; i < pList->GetItemCount(); ++i) {
            SListBoxItem* p = pList->GetItem(i);
            if (auto* pLine = dynamic_cast<SChatLinkLine*>(p)) {
                Shown s{pLine->m_strFullText, {}};
                for (int32_t h = 0; h < pLine->m_nLinkCount; ++h) {
                    s.vLinkStarts.push_back(pLine->m_aLinks[h].start);
                }
                v.push_back(s);
            } else {
                v.push_back({p->GetText(), {}});
            }
        }
        return v;
    }
    // A chat row as the senders add it.
    void AddChatRow(const std::string& strText, SListBox* pList = nullptr) {
        (pList != nullptr ? pList : m_pChat)
            ->AddItem(new SListBoxItem(strText.c_str(), kRowColour, 0, 0, 280, 16, 0, 0x77777777, 1, 0));
    }
    // Lays the chat list's rows out on the screen as a frame does.
    void RenderChat() { m_pChat->Render(m_aLists, 0.0f, 0.0f, 5, 0); }

    KXFieldScene* m_pField = nullptr;
    SListBox* m_pChat = nullptr;
    SPanel* m_pPanel = nullptr;
    SCursor* m_pCursor = nullptr;
    SpriteRenderList m_aLists[kRenderListCount] = {};
    char m_aSavedNames[4][kItemNameSize] = {};
    uint32_t m_uStart = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Shown& s) {
    os << '"' << s.strText << "\" links at";
    for (int32_t n : s.vLinkStarts) {
        os << ' ' << n;
    }
    return os;
}

} // namespace chatlinkrowstest
