// The fixture of the HUD button tests: the window family's field scene with a chat list, a chat input, an
// own character and the game clock held by the test.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/startup_globals.h"
#include "field/field_bindings.h"
#include "field_window_fixture.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_text.h"
#include "world/kx_font2.h"

namespace hudtest {

// Adds to the window family's scene what the HUD buttons work with: a character at a known place,
// a chat list and input, and a fixed game time. A test calls Press with a control id, then reads
// the outcome through Picture, LastChatLine or LastChatColour. SetUp saves the timer, time and
// chat globals before it overwrites them, and TearDown puts them back before the base fixture
// destroys the scene.
class HudButtonTest : public windowtest::WindowFamilyTest {
protected:
    void SetUp() override {
        WindowFamilyTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        m_uSavedTime = g_nGameTime;
        g_nGameTime = 50000;
        m_nSavedChatOpen = g_bChatAlwaysOpen;
        g_bChatAlwaysOpen = 0;
        // The fractions show how a position is turned into whole numbers: 517.6 is cut to 517 but
        // rounds to 518, while 300.2 gives 300 both ways.
        m_Human.m_fX = 517.6f;
        m_Human.m_fZ = 300.2f;
        m_Human.m_nValue = 0x0305;
        m_pField->m_pMyHuman = &m_Human;
        m_pChatList = new SListBox(-1, 50, 8, 4, 4, 300, 150, 0xC0000000, 4, 0, 0, 0);
        m_pChatList->m_nControlId = kFieldChatListId;
        m_pField->m_pControlContainer->AddControl(m_pChatList);
        m_pField->m_pChatList = m_pChatList;
        m_pChatInput = new SEditableText(-1, "", 40, 0, 0xFFFFFFFF, 0.0f, 0.0f, 100.0f, 12.0f, 0, 0, 0, 0);
        m_pChatInput->m_nControlId = 65671;
        m_pField->m_pControlContainer->AddControl(m_pChatInput);
    }
    void TearDown() override {
        // The character belongs to the fixture, so the scene drops its pointer before the base
        // class destroys the scene.
        m_pField->m_pMyHuman = nullptr;
        g_bChatAlwaysOpen = m_nSavedChatOpen;
        g_nGameTime = m_uSavedTime;
        g_pTimerManager = m_pSavedTimer;
        WindowFamilyTest::TearDown();
    }
    // The routing's call for the group: whether it took the id, with its result.
    bool Press(int32_t nId, int32_t nValue = 0, int32_t* pResult = nullptr) {
        // An unlikely start value: a test that gets -12345 back knows the handler wrote no result.
        int32_t nResult = -12345;
        const bool bTaken = m_pField->OnHudButtonControl(nId, nValue, &nResult);
        if (pResult != nullptr) {
            *pResult = nResult;
        }
        return bTaken;
    }
    SText* Label(int32_t nId) {
        auto* p = new SText(-1, "", 0xFFFFFFFF, 0.0f, 0.0f, 40.0f, 12.0f, 0, 0, 1, 0);
        p->m_nControlId = nId;
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    // Gives -100 when the id has no control or the control is not a panel.
    int32_t Picture(int32_t nId) {
        auto* p = dynamic_cast<SPanel*>(Find(nId));
        return p != nullptr ? p->m_Sprite.m_nPicture : -100;
    }
    std::string LastChatLine() {
        const int32_t n = m_pChatList->GetItemCount();
        return n > 0 ? std::string(m_pChatList->GetItem(n - 1)->GetText()) : std::string();
    }
    // Reads the first line's sprite of the newest entry; 0 means the list is empty.
    uint32_t LastChatColour() {
        const int32_t n = m_pChatList->GetItemCount();
        return n > 0 ? m_pChatList->GetItem(n - 1)->m_aLineSprites[0].m_dwColor : 0;
    }
    static uint32_t DimmedColour(uint32_t dwColour) { return DimLabelColor(dwColour, g_nBrightness); }

    KXHuman m_Human;
    SListBox* m_pChatList = nullptr;
    SEditableText* m_pChatInput = nullptr;

private:
    TimerManager* m_pSavedTimer = nullptr;
    uint32_t m_uSavedTime = 0;
    int32_t m_nSavedChatOpen = 0;
};

} // namespace hudtest
