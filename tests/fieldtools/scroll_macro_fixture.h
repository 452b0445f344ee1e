// A field scene with the scroll macro window built, the own character's bag and equipment cleared, and the
// macro's globals put back after each test.
#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldtools/scroll_macro.h"
#include "fieldtools/scroll_macro_window.h"
#include "rules/item_defs.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_button.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

namespace macrotest {

// Prepares a field scene for scroll macro tests and gives short access to the state the macro
// uses. SetUp resets the macro's globals and the own character before the scene is entered and the
// window built; TearDown resets the globals again. The helpers write the character record or those
// globals directly and read captions, counts and the notice from the built controls.
constexpr uint16_t kOwnId = 2345;

inline void ResetMacroGlobals() {
    std::memset(g_abScrollMacroOn, 0, sizeof(g_abScrollMacroOn));
    g_bScrollMacroRunning = 0;
    g_nScrollMacroX = 0;
    g_nScrollMacroZ = 0;
    g_nScrollMacroNextStep = 0;
    g_nFieldValue944 = 0;
}

class ScrollMacroTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ResetMacroGlobals();
        g_pObjectManager->m_nOwnClientId = kOwnId;
        std::memset(&g_pObjectManager->m_OwnCharacter, 0, sizeof(CharacterRecord));
        // The item table is global, so the full name buffer is saved before a fixed name replaces
        // it. Tests can then compare texts with a known name.
        std::memcpy(m_szSavedName, GetItemDef(kScrollMacroNeededItem).m_szName, sizeof(m_szSavedName));
        std::strcpy(GetItemDef(kScrollMacroNeededItem).m_szName, "Anel Elemental");
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pField->m_pMessagePanel->Show(0, 0);
        m_pField->BuildScrollMacroWindow();
    }
    void TearDown() override {
        ResetMacroGlobals();
        std::memcpy(GetItemDef(kScrollMacroNeededItem).m_szName, m_szSavedName, sizeof(m_szSavedName));
        SceneTest::TearDown();
    }

    static CharacterRecord& Own() { return g_pObjectManager->m_OwnCharacter; }
    // Replaces the whole slot, so no old effects remain. An amount of 0 writes no effect; the
    // amount is stored in one byte, so it must not exceed 255.
    static void Bag(int nSlot, int16_t nCode, int nAmount = 0) {
        ItemSlot& r = Own().m_aInventory[nSlot];
        r = ItemSlot{};
        r.m_nItemCode = nCode;
        if (nAmount > 0) {
            r.m_aEffects[0] = {uint8_t(kEffectAmount), uint8_t(nAmount)};
        }
    }
    static void WearNeededItem() { Own().m_aEquipment[kScrollMacroNeededSlot].m_nItemCode = kScrollMacroNeededItem; }
    // Sets the macro's own position globals; the character record is not touched.
    static void StandAt(int32_t nX, int32_t nZ) {
        g_nScrollMacroX = nX;
        g_nScrollMacroZ = nZ;
    }
    static std::string Caption(int k) { return g_apScrollMacroButton[k]->m_Sprite.m_szText; }
    static std::string Count(int k) { return g_apScrollMacroCountText[k]->GetText(); }
    std::string Notice() { return m_pField->m_pMessagePanel->m_pTextLine->GetText(); }

    KXFieldScene* m_pField = nullptr;
    char m_szSavedName[kItemNameSize] = {};
};

} // namespace macrotest
