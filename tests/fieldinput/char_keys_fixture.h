// The fixture of the character-key tests: the window family's field scene with an own character, the
// hotkey mode, a clock well past the input lock, and the chain's probe recording every row a walk reaches.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "field/field_bindings.h"
#include "field/field_request_state.h"
#include "field_window_fixture.h"
#include "fieldinput/field_char_keys.h"
#include "ui/grid_item.h"

namespace charkeystest {

constexpr uint32_t kNow = 100000;

inline std::vector<std::string> g_vWalk;

inline uint16_t U16(const std::vector<uint8_t>& v, size_t i) {
    return uint16_t(v[i] | (v[i + 1] << 8));
}
inline uint32_t U32(const std::vector<uint8_t>& v, size_t i) {
    return U16(v, i) | (uint32_t(U16(v, i + 2)) << 16);
}

class CharKeysTest : public windowtest::WindowFamilyTest {
protected:
    void SetUp() override {
        WindowFamilyTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        m_nSavedGameTime = g_nGameTime;
        g_nGameTime = kNow;
        m_uSavedLeave = g_dwLeaveRequestTime;
        g_dwLeaveRequestTime = 0;
        m_nSavedChatOpen = g_bChatAlwaysOpen;
        g_bChatAlwaysOpen = 0;
        m_Human.m_nValue = 0x0155;
        m_Human.m_fX = 517.6f;
        m_Human.m_fZ = 300.2f;
        m_pField->m_pMyHuman = &m_Human;
        // The item use pacing lives beyond the scene; an earlier test's use must not pace this one's.
        m_pField->m_nLastItemUseTime = 0;
        g_vWalk.clear();
        m_pfnOldProbe = charkeys::SetCharKeyProbe([](const char* sz, int32_t) { g_vWalk.emplace_back(sz); });
    }
    void TearDown() override {
        charkeys::SetCharKeyProbe(m_pfnOldProbe);
        m_pField->m_pMyHuman = nullptr;
        g_bChatAlwaysOpen = m_nSavedChatOpen;
        g_dwLeaveRequestTime = m_uSavedLeave;
        g_nGameTime = m_nSavedGameTime;
        g_pTimerManager = m_pSavedTimer;
        WindowFamilyTest::TearDown();
    }
    // The row that took the character: the last one the walk reached.
    std::string Taker() const { return g_vWalk.empty() ? std::string() : g_vWalk.back(); }
    int Type(int32_t nChar) {
        g_vWalk.clear();
        return m_pField->OnCharEvent(nChar, 0);
    }
    SGridControlItem* PutBagItem(int32_t nPage, int nColumn, int nRow, int nCode) {
        ItemSlot s{};
        s.m_nItemCode = int16_t(nCode);
        SGridControl* pGrid = m_pField->m_apBagGrids[nPage];
        EXPECT_EQ(pGrid->AddItem(&s, nColumn, nRow), 1);
        return pGrid->m_apItems[pGrid->m_nItemCount - 1];
    }
    // Quick slot 0..4 (Q, W, E, R, T) showing an item of the code.
    void FillQuickSlot(int32_t nIndex, int nCode) {
        SGridControl* pGrid = FieldGrid(kFieldQuickUseGridFirst + nIndex, 18 + nIndex, 1, 1);
        m_pField->m_apQuickUseGrids[nIndex] = pGrid;
        ItemSlot s{};
        s.m_nItemCode = int16_t(nCode);
        EXPECT_EQ(pGrid->AddItem(&s, 0, 0), 1);
    }

    KXHuman m_Human;

private:
    charkeys::CharKeyProbe m_pfnOldProbe = nullptr;
    TimerManager* m_pSavedTimer = nullptr;
    uint32_t m_nSavedGameTime = 0;
    uint32_t m_uSavedLeave = 0;
    int32_t m_nSavedChatOpen = 0;
};

} // namespace charkeystest
