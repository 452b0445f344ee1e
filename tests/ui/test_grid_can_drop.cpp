// Whether a carried item may be dropped on a grid: skill items never, bag and cargo grids always,
// equipment grids by the equipment rules, and the off-hand case of the hand grid.
#include <gtest/gtest.h>

#include <vector>

#include "core/object_manager.h"
#include "grid_test_support.h"
#include "ui/grid_messages.h"

namespace {

using gridtest::GridTest;

// Requests caught by the sink. It stands at namespace scope because the sink is a plain function
// pointer, and a lambda that captures cannot convert to one.
std::vector<std::vector<uint8_t>> g_vSent;

struct DropCase {
    const char* szName;
    int nCode;
    int32_t nSlotMask; // of the item's definition
    int32_t nGridId;
    int32_t nGridKind;
    uint32_t uGridMask;
    int32_t nExpected;
};

class GridCanDropTest : public GridTest, public testing::WithParamInterface<DropCase> {
protected:
    void SetUp() override {
        GridTest::SetUp();
        MakeDevice();
        MakeScene();
        m_pManager = std::make_unique<ObjectManager>();
        g_vSent.clear();
        // Copies the bytes of each request, so they can be inspected after the call, and keeps the
        // previous sink for TearDown to put back.
        m_pfnOldSink = SetGridRequestSink([](const uint8_t* p, int n) { g_vSent.emplace_back(p, p + n); });
    }
    void TearDown() override {
        // The old sink goes back first, then the manager is released, and the base fixture is torn
        // down last, in reverse of SetUp.
        SetGridRequestSink(m_pfnOldSink);
        m_pManager.reset();
        GridTest::TearDown();
    }
    std::unique_ptr<ObjectManager> m_pManager;
    GridRequestSink m_pfnOldSink = nullptr;
};

TEST_P(GridCanDropTest, Verdict) {
    const DropCase& c = GetParam();
    DefineItem(c.nCode, 0, c.nSlotMask);
    SGridControl source(-1, 6, 5, 0.0f, 0.0f, 175.0f, 210.0f, 0);
    source.m_nControlId = kBagPageGridFirst;
    const ItemSlot s = Slot(c.nCode);
    // The carried item is taken from a real source grid, so it has an owner when the target judges
    // it.
    ASSERT_EQ(source.AddItem(&s, 1, 1), 1);
    SGridControl target(-1, 1, 1, 0.0f, 0.0f, 35.0f, 35.0f, c.uGridMask);
    target.m_nControlId = c.nGridId;
    target.m_nGridKind = c.nGridKind;
    EXPECT_EQ(target.CanDropItem(source.m_apItems[0], 1), c.nExpected);
    // Asking for a verdict must have no side effect: no request may leave, whether the drop is
    // allowed or not.
    EXPECT_TRUE(g_vSent.empty());
}

// Both equipment rows have an item mask that shares no bit with the grid's: 4 against 2, and 64
// against 32. The bag and cargo rows have a grid mask of 0 and accept an item whose own mask is 0.
INSTANTIATE_TEST_SUITE_P(Table, GridCanDropTest,
                         testing::Values(DropCase{"skill_item_on_a_bag", 5010, 0, kBagPageGridFirst, 0, 0, 0},
                                         DropCase{"bag", 101, 0, kBagPageGridFirst + 1, 0, 0, 1},
                                         DropCase{"cargo", 101, 0, kCargoPageGridFirst, 2, 0, 1},
                                         DropCase{"shop_kind_bag_place", 101, 0, 65694, 1, 0, 1},
                                         DropCase{"equipment_wrong_slot", 300, 4, 65550, 0, 2, 0},
                                         DropCase{"hand_grid_off_hand_test_only", 301, 64, 65556, 0, 32, 0}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Mask 192 is 64 + 128, bits 6 and 7. The item is worn in equipment slot 6 and carried from the
// grid with mask 64, while the hand grid's mask is 32, a bit the item lacks, so the drop is
// refused.
TEST_F(GridCanDropTest, OffHandItemFromTheOffHandSlotStays) {
    DefineItem(301, 0, 192);
    m_pManager->m_OwnCharacter.m_aEquipment[6] = Slot(301);
    SGridControl offHand(-1, 1, 1, 0.0f, 0.0f, 35.0f, 35.0f, 64);
    const ItemSlot s = Slot(301);
    ASSERT_EQ(offHand.AddItem(&s, 0, 0), 1);
    SGridControl hand(-1, 1, 1, 0.0f, 0.0f, 35.0f, 35.0f, 32);
    hand.m_nControlId = 65556;
    EXPECT_EQ(hand.CanDropItem(offHand.m_apItems[0], 0), 0);
    EXPECT_TRUE(g_vSent.empty());
}

} // namespace
