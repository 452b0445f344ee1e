// Helpers of the item grid tests: item definitions with a chosen footprint, slot mask or icon, made and
// restored per test, and grid items built from them.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui_test_support.h"

namespace gridtest {

constexpr int kFootprintEffect = 33;

class GridTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_OldHooks = g_GridWindowHooks;
        g_GridWindowHooks = GridWindowHooks{};
        m_pOldCursor = g_pCursor;
        g_pHoveredGridItem = nullptr;
        g_pHeldGridItem = nullptr;
        g_pPendingGridItem = nullptr;
    }
    void TearDown() override {
        for (auto& [nCode, rDef] : m_SavedDefs) {
            g_aItemDefs[nCode] = rDef;
        }
        for (auto& [nCode, nIcon] : m_SavedIcons) {
            g_aItemIcons[nCode] = nIcon;
        }
        g_GridWindowHooks = m_OldHooks;
        g_pCursor = m_pOldCursor;
        g_pHoveredGridItem = nullptr;
        g_pHeldGridItem = nullptr;
        g_pPendingGridItem = nullptr;
        UiTest::TearDown();
    }

    // An item definition of the code with footprint value v (ability 33) and, when given, a slot mask
    // and an icon number.
    ItemDef& DefineItem(int nCode, int nFootprint, int32_t nSlotMask = 0, int32_t nIcon = 0) {
        if (m_SavedDefs.count(nCode) == 0) {
            m_SavedDefs[nCode] = g_aItemDefs[nCode];
            m_SavedIcons[nCode] = g_aItemIcons[nCode];
        }
        ItemDef& r = g_aItemDefs[nCode];
        r = ItemDef{};
        r.m_aEffects[0] = ItemDefEffect{kFootprintEffect, int16_t(nFootprint)};
        r.m_nSlotMask = nSlotMask; // ability 17
        g_aItemIcons[nCode] = nIcon;
        return r;
    }

    static ItemSlot Slot(int nCode) {
        ItemSlot s{};
        s.m_nItemCode = int16_t(nCode);
        return s;
    }

    // A grid item that owns a copy of the slot.
    static SGridControlItem* MakeItem(const ItemSlot& rSlot) {
        return new SGridControlItem(nullptr, new ItemSlot(rSlot), 0.0f, 0.0f, 1);
    }

    std::map<int, ItemDef> m_SavedDefs;
    std::map<int, int32_t> m_SavedIcons;
    GridWindowHooks m_OldHooks;
    SCursor* m_pOldCursor = nullptr;
};

} // namespace gridtest
