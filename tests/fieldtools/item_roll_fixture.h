// A field scene holding the premium box window's controls (reel cells 20 render pixels wide), with the
// window built, scripted timeGetTime and rand, and prize icons 999 + i for the items 100 + i.
#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/core_rand.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldtools/item_roll_state.h"
#include "fieldtools/premium_texts.h"
#include "platform/base/clock.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "scenes/scenes_test_support.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace rolltest {

// Lets tests play the premium box window with a clock and a random source they set by hand. The
// window reads g_dwNow and g_nRand through the two scripted functions, so a test moves time or
// picks a roll by assigning to them. SetUp swaps these sources and the icon table entries in, adds
// the controls and builds the window; TearDown puts the globals back. Open and Result make the raw
// message bytes, while the lookup helpers and SentTypes show what the window did with them.
inline uint32_t g_dwNow = 0;
inline int32_t g_nRand = 0;
inline uint32_t ScriptedTime() {
    return g_dwNow;
}
inline int32_t ScriptedRand() {
    return g_nRand;
}

constexpr float kCellWidth = 20.0f;
constexpr int kIconItemFirst = 100;

// Prize(3) is item 103, one of the items whose icon entry SetUp replaces.
inline ItemSlot Prize(int i) {
    ItemSlot s{};
    s.m_nItemCode = int16_t(kIconItemFirst + i);
    return s;
}

class ItemRollTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        std::memset(&g_pObjectManager->m_OwnCharacter, 0, sizeof(CharacterRecord));
        // The former sources are kept, because they are global and TearDown must put them back.
        m_pOldTime = plat::SetTimeGetTimeSource(&ScriptedTime);
        m_pOldRand = SetRandSource(&ScriptedRand);
        // Both values outlive a test, so each one starts again from the same time and roll.
        g_dwNow = 100000;
        g_nRand = 0;
        for (int i = 0; i < kItemRollReelPrizes; ++i) {
            // The entry is saved before it is overwritten, as the table is shared by the whole
            // program. Item 103 gets the entry 1003.
            m_anSavedIcons[i] = g_aItemIcons[kIconItemFirst + i];
            g_aItemIcons[kIconItemFirst + i] = 1000 + i;
        }
        // A failure here leaves SetUp at once, yet TearDown still runs. The saves above are
        // already complete by then, so it restores real values.
        ASSERT_TRUE(BuildPremiumBoxTexts());
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pWindow = Add(new SPanel(-1, 100, 100, 400, 300, 0xFF202020, 4), kItemRollWindowId);
        for (int32_t nId : {kItemRollBoxGridId, kItemRollResultGridId, kItemRollKeyGridId}) {
            Add(new SGridControl(-1, 1, 1, 0, 0, 35, 35, 0), nId);
        }
        for (int32_t nId : {kItemRollBoxNameId, kItemRollStatusId, kItemRollLuckTextId}) {
            Add(new SText(-2, "", 0xFF123456, 0, 0, 200, 16, 0, 0, 1, 0), nId);
        }
        Add(new SProgressBar(-1, 0, 100, 0, 0, 200, 10, 0xFF00FF00, 0xFF000000, 1), kItemRollLuckBarId);
        for (int i = 0; i < kItemRollReelCells; ++i) {
            Add(new SGridControl(-1, 1, 1, 0, 0, 35, 35, 0), kItemRollPrizeGridFirst + i);
            SPanel* pCell =
                Add(new SPanel(-1, 0, 40, kCellWidth, kCellWidth, 0xFF303030, 4), kItemRollReelCellFirst + i);
            // Written into the field directly, so the cell is exactly 20 wide whatever the
            // constructor made of its size.
            pCell->m_fWidth = kCellWidth;
            auto* pIcon = new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 4);
            pIcon->SetControlId(kItemRollCellIconFirst + i);
            // The icon and frame hang under the cell, not directly in the container, but have ids
            // of their own; CellIcon and CellFrame find them by those ids.
            pCell->AddChild(pIcon);
            auto* pFrame = new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 4);
            pFrame->SetControlId(kItemRollCellFrameFirst + i);
            pCell->AddChild(pFrame);
        }
        m_pInventory = Add(new SPanel(-1, 0, 0, 50, 50, 0, 4), 999001);
        // The scene keeps its own pointer to the inventory window, so adding the panel to the
        // container is not enough.
        m_pField->m_pInventoryWindow = m_pInventory;
        m_pField->m_ItemRollWindow.Build(m_pField->m_pControlContainer.get());
        // Takes out whatever was sent during setup, so that SentTypes starts with the test's own
        // messages.
        Sent();
    }
    void TearDown() override {
        // The globals are restored before the base class ends the scene.
        for (int i = 0; i < kItemRollReelPrizes; ++i) {
            g_aItemIcons[kIconItemFirst + i] = m_anSavedIcons[i];
        }
        plat::SetTimeGetTimeSource(m_pOldTime);
        SetRandSource(m_pOldRand);
        SceneTest::TearDown();
    }

    template <typename T> T* Add(T* p, int32_t nId) {
        p->SetControlId(nId);
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    // Null when the id is missing or the control is not a T; most helpers below use the result
    // unchecked.
    template <typename T> T* Find(int32_t nId) {
        return dynamic_cast<T*>(m_pField->m_pControlContainer->FindControl(nId));
    }
    SText* Text(int32_t nId) { return Find<SText>(nId); }
    std::string TextOf(int32_t nId) { return Text(nId)->GetText(); }
    // The item in a one-cell grid, code -1 when empty.
    ItemSlot GridItem(int32_t nId) {
        SGridControlItem* p = Find<SGridControl>(nId)->PickItemAt(0, 0);
        ItemSlot s{};
        s.m_nItemCode = -1;
        // An item without a slot record also reads as -1. The record is copied, so the result
        // stays valid after the grid changes.
        if (p != nullptr && p->m_pItem != nullptr) {
            s = *p->m_pItem;
        }
        return s;
    }
    SPanel* Cell(int i) { return Find<SPanel>(kItemRollReelCellFirst + i); }
    int32_t CellIcon(int i) { return Find<SPanel>(kItemRollCellIconFirst + i)->m_Sprite.m_nFrame; }
    int32_t CellFrame(int i) { return Find<SPanel>(kItemRollCellFrameFirst + i)->m_Sprite.m_nFrame; }
    ItemRollWindow& Window() { return m_pField->m_ItemRollWindow; }
    ItemRollWindow& State() { return m_pField->m_ItemRollWindow; }

    // Prizes beyond nPrizes stay zeroed, and a count above kItemRollBoxPrizes is cut to it. With
    // nPrizes = 2 only the items 100 and 101 are filled in.
    static std::vector<uint8_t> Open(int16_t nLuck, uint8_t byTier, int8_t nKeyTier, int nPrizes = 11) {
        MsgItemRoll3845 msg{};
        msg.m_header.m_wSize = sizeof(msg);
        msg.m_header.m_wType = MSG_ItemRoll3845;
        msg.m_nLuck = nLuck;
        msg.m_byBoxTier = byTier;
        msg.m_nKeyTier = nKeyTier;
        for (int i = 0; i < nPrizes && i < kItemRollBoxPrizes; ++i) {
            msg.m_aPrizes[i] = Prize(i);
        }
        std::vector<uint8_t> v(sizeof(msg));
        // Copied as raw bytes into a buffer of exactly the message's size, the same length as the
        // header states.
        std::memcpy(v.data(), &msg, sizeof(msg));
        return v;
    }
    // Fills every reel prize and gives all of them the same grade. Tier, winner and luck go in
    // unchanged, so a test can also send values out of range.
    static std::vector<uint8_t> Result(int16_t nTier, int16_t nWinner, int16_t nLuck, int16_t nGrade = 3) {
        MsgItemRoll3846Result msg{};
        msg.m_header.m_wSize = sizeof(msg);
        msg.m_header.m_wType = MSG_ItemRoll3846;
        msg.m_nBoxTier = nTier;
        msg.m_nWinner = nWinner;
        msg.m_nLuck = nLuck;
        for (int i = 0; i < kItemRollReelPrizes; ++i) {
            msg.m_aPrizes[i] = Prize(i);
            msg.m_anGrades[i] = nGrade;
        }
        std::vector<uint8_t> v(sizeof(msg));
        std::memcpy(v.data(), &msg, sizeof(msg));
        return v;
    }
    // The types of the messages sent since the last call, each checked to be a bare 12-byte header with id 0.
    std::vector<uint16_t> SentTypes() {
        std::vector<uint16_t> v;
        for (const auto& m : Sent()) {
            // These checks do not stop the loop, so a test still gets the full list of types after
            // one fails.
            EXPECT_EQ(m.size(), 12u);
            EXPECT_EQ(GetMsgId(m.data()), 0);
            v.push_back(GetMsgType(m.data()));
        }
        return v;
    }

    KXFieldScene* m_pField = nullptr;
    SPanel* m_pWindow = nullptr;
    SPanel* m_pInventory = nullptr;
    plat::MsClockSource m_pOldTime = nullptr;
    RandSource m_pOldRand = nullptr;
    int32_t m_anSavedIcons[kItemRollReelPrizes] = {};
};

} // namespace rolltest
