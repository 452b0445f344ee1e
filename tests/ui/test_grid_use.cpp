// Dropping the carried item on an item as a use (883): the use cases by item type, place and verdict
// colour, the request bytes, the 200 ms interval, stacks, the last item and the game state's slot.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/object_manager.h"
#include "grid_test_support.h"
#include "ui/grid_messages.h"

namespace {

using gridtest::GridTest;
using Bytes = std::vector<uint8_t>;

// What the hooks record. These live at namespace scope because the lambdas installed in SetUp
// capture nothing; SetUp empties them before each test.
std::vector<Bytes> g_vSent;
std::vector<std::string> g_vNotices;
uint32_t g_uClock = 0;
uint32_t g_uLastUse = 0;

// Puts a fake clock, a recording request sink and a notice hook in place of the real ones, so that
// a drop can be judged by the bytes it sends and the time it stores.
class GridUseTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        MakeDevice();
        MakeScene();
        m_pManager = std::make_unique<ObjectManager>();
        // This id comes back in byte 6 of each expected request built by Use.
        m_pManager->m_nOwnClientId = 7;
        g_vSent.clear();
        g_vNotices.clear();
        m_pfnOldSink = SetGridRequestSink([](const uint8_t* p, int n) { g_vSent.emplace_back(p, p + n); });
        g_uClock = 50000;
        // With the clock at 50000 and the last use at 0, the first use of a test is far outside
        // the 200 ms interval.
        g_uLastUse = 0;
        m_pfnOldClock = SetGridClock([] { return g_uClock; });
        // The hook hands out the address of the variable, so the grid code can both read the last
        // use and store a new one.
        g_GridWindowHooks.pfnLastItemUseTime = [] { return &g_uLastUse; };
        g_GridWindowHooks.pfnShowNotice = [](const char* sz, uint32_t) { g_vNotices.emplace_back(sz); };
        g_pCursor = &m_Cursor;
    }
    void TearDown() override {
        // The sink and the clock are swapped through global setters, so the previous ones go back
        // in to keep this test's hooks out of later tests.
        SetGridRequestSink(m_pfnOldSink);
        SetGridClock(m_pfnOldClock);
        m_pManager.reset();
        GridTest::TearDown();
    }
    // An item of the code with item type k (ability 38).
    void DefineTyped(int nCode, int k, int32_t nSlotMask = 0) {
        ItemDef& r = DefineItem(nCode, 0, nSlotMask);
        r.m_aEffects[2] = ItemDefEffect{38, int16_t(k)};
    }
    // A grid of 5 columns and 8 rows with 35-pixel cells (175 / 5 and 280 / 8). The returned
    // pointer owns it, so it must outlive a drag of one of its items.
    static std::unique_ptr<SGridControl> Grid(int32_t nId, int32_t nKind = 0, uint32_t uMask = 0) {
        auto p = std::make_unique<SGridControl>(-1, 8, 5, 0.0f, 0.0f, 175.0f, 280.0f, uMask);
        p->m_nControlId = nId;
        p->m_nGridKind = nKind;
        return p;
    }
    // Puts an item into the source grid and onto the cursor.
    SGridControlItem* Carry(SGridControl& rSource, int nCode, int nColumn, int nRow, int nAmount = 0) {
        ItemSlot s = Slot(nCode);
        // An amount of 0 writes no effect 61, which gives a single item instead of a stack; its
        // use removes it from the grid.
        if (nAmount > 0) {
            s.m_aEffects[0] = ItemEffectPair{61, uint8_t(nAmount)};
        }
        EXPECT_EQ(rSource.AddItem(&s, nColumn, nRow), 1);
        // AddItem puts the new item at the end of the list, so the last index finds it even when
        // the grid already holds a target.
        SGridControlItem* p = rSource.m_apItems[rSource.m_nItemCount - 1];
        EXPECT_EQ(m_Cursor.BeginDrag(p), 1);
        return p;
    }
    // The expected 36-byte request: size in byte 0, code in bytes 4 and 5 (883 is 0x373, so 0x73
    // then 0x03), and from byte 12 four 32-bit values: source place, source slot, target place,
    // target slot. Place 0 is equipment, 1 the bag, 2 the cargo.
    static Bytes Use(int32_t a, int32_t b, int32_t c, int32_t d) {
        Bytes v(36, 0);
        v[0] = 36;
        v[4] = 883 & 0xFF;
        v[5] = 883 >> 8;
        v[6] = 7;
        const int32_t an[4] = {a, b, c, d};
        std::memcpy(v.data() + 12, an, sizeof(an));
        return v;
    }

    std::unique_ptr<ObjectManager> m_pManager;
    GridRequestSink m_pfnOldSink = nullptr;
    GridClock m_pfnOldClock = nullptr;
    SCursor m_Cursor{-1, 0.0f, 0.0f, 32.0f, 32.0f};
};

TEST_F(GridUseTest, ScrollOnACargoItemNamesTheCargoSlot) {
    DefineTyped(3465, 0);
    DefineTyped(500, 0);
    auto pBag = Grid(kBagPageGridFirst + 1);
    auto pCargo = Grid(kCargoPageGridFirst + 2, 2);
    const ItemSlot t = Slot(500);
    ASSERT_EQ(pCargo->AddItem(&t, 1, 3), 1);
    Carry(*pBag, 3465, 2, 1, 5);
    EXPECT_EQ(pCargo->DropCarriedItem(1, 3, 0x202, 0), 2);
    ASSERT_EQ(g_vSent.size(), 1u);
    // Source: bag page 1, row 1, column 2 is 30 + 5 + 2 = 37. Target: cargo pages hold 40 cells,
    // so page 2, row 3, column 1 is 80 + 15 + 1 = 96.
    EXPECT_EQ(g_vSent[0], Use(1, 30 + 7, 2, 96));
    EXPECT_EQ(g_uLastUse, 50000u);
    // The stack lost one: its label says so.
    ASSERT_EQ(pBag->m_nItemCount, 1);
    EXPECT_STREQ(pBag->m_apItems[0]->m_Sprite.m_szText, " 4");
    EXPECT_EQ(GetItemAmount(*pBag->m_apItems[0]->GetItem()), 4);
    EXPECT_EQ(m_Cursor.m_pCarried, nullptr);
}

// The same two items as in the test above with the places swapped: a source in the cargo gives 0
// and no request.
TEST_F(GridUseTest, AUseFromTheCargoIsNotSent) {
    DefineTyped(3465, 0);
    DefineTyped(500, 0);
    auto pCargo = Grid(kCargoPageGridFirst, 2);
    auto pBag = Grid(kBagPageGridFirst);
    const ItemSlot t = Slot(500);
    ASSERT_EQ(pBag->AddItem(&t, 0, 0), 1);
    Carry(*pCargo, 3465, 0, 0);
    EXPECT_EQ(pBag->DropCarriedItem(0, 0, 0x202, 0), 0);
    EXPECT_TRUE(g_vSent.empty());
}

TEST_F(GridUseTest, TheLastItemGoesAndItsGameStateSlotIsCleared) {
    DefineTyped(3465, 0);
    DefineTyped(500, 0);
    auto pBag = Grid(kBagPageGridFirst + 3);
    const ItemSlot t = Slot(500);
    ASSERT_EQ(pBag->AddItem(&t, 4, 4), 1);
    m_pManager->m_OwnCharacter.m_aBagExtension[0] = Slot(3467); // bag page 3 open
    m_pManager->m_OwnCharacter.m_aBagExtension[1] = Slot(3467);
    // Page 3, row 5, column 1: 90 + 25 + 1 = 116. The game state keeps the item under this index,
    // apart from the grid's own copy.
    const int nSlot = 90 + 1 + 5 * 5;
    m_pManager->m_OwnCharacter.m_aInventory[nSlot] = Slot(3465);
    SGridControlItem* pUsed = Carry(*pBag, 3465, 1, 5);
    // The hover pointer refers to the item about to be used up. It has to be cleared along with
    // the item, or it would be left pointing at a removed one.
    g_pHoveredGridItem = pUsed;
    EXPECT_EQ(pBag->DropCarriedItem(4, 4, 0x202, 0), 2);
    ASSERT_EQ(g_vSent.size(), 1u);
    EXPECT_EQ(g_vSent[0], Use(1, nSlot, 1, 90 + 24));
    EXPECT_EQ(pBag->m_nItemCount, 1);
    EXPECT_EQ(g_pHoveredGridItem, nullptr);
    EXPECT_EQ(m_Cursor.m_pCarried, nullptr);
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_aInventory[nSlot].m_nItemCode, 0);
}

TEST_F(GridUseTest, UsesWithin200MsAreRefused) {
    DefineTyped(3465, 0);
    DefineTyped(500, 0);
    auto pBag = Grid(kBagPageGridFirst);
    const ItemSlot t = Slot(500);
    ASSERT_EQ(pBag->AddItem(&t, 4, 0), 1);
    Carry(*pBag, 3465, 0, 0, 9);
    ASSERT_EQ(pBag->DropCarriedItem(4, 0, 0x202, 0), 2);
    // A use that was sent takes the stack off the cursor, so it must be picked up again. The
    // target was added first, which leaves the stack at index 1.
    ASSERT_EQ(m_Cursor.BeginDrag(pBag->m_apItems[1]), 1);
    g_uClock += 150;
    // 50150 is 150 ms after the first use: result 1 and no request. The stack stays on the cursor,
    // so the next drop needs no new drag.
    EXPECT_EQ(pBag->DropCarriedItem(4, 0, 0x202, 0), 1);
    EXPECT_EQ(g_vSent.size(), 1u);
    g_uClock += 50;
    // At 50200 exactly 200 ms have passed, which is enough. The refused drop did not restart the
    // interval.
    EXPECT_EQ(pBag->DropCarriedItem(4, 0, 0x202, 0), 2);
    EXPECT_EQ(g_vSent.size(), 2u);
}

// One drop of an item of type nType on an item of type nTargetType. Result 2 is shared by a use, a
// move and a refusal with a notice, so bSent and bNotice are needed to tell them apart.
struct UseCase {
    const char* szName;
    int nType;       // K
    int nTargetType; // TK
    bool bEquipment; // the target grid is an equipment grid (place 0)
    uint32_t uVerdict;
    int32_t nResult;
    bool bSent;
    bool bNotice;
};

class GridUseCaseTest : public GridUseTest, public testing::WithParamInterface<UseCase> {};

TEST_P(GridUseCaseTest, UseOrMove) {
    const UseCase& c = GetParam();
    DefineTyped(600, c.nType);
    // Slot mask 2 matches the mask of the equipment grid below, which lets the target item be
    // placed there.
    DefineTyped(601, c.nTargetType, c.bEquipment ? 2 : 0);
    auto pBag = Grid(kBagPageGridFirst);
    auto pTarget = c.bEquipment ? Grid(65550, 0, 2) : Grid(65600);
    const ItemSlot t = Slot(601);
    ASSERT_EQ(pTarget->AddItem(&t, 0, 0), 1);
    Carry(*pBag, 600, 2, 2);
    // The verdict colour is set by hand before the drop, so the case does not depend on how
    // hovering would have computed it.
    pTarget->m_nDropColor = c.uVerdict;
    EXPECT_EQ(pTarget->DropCarriedItem(0, 0, 0x202, 0), c.nResult);
    EXPECT_EQ(g_vSent.size(), c.bSent ? 1u : 0u);
    EXPECT_EQ(g_vNotices.size(), c.bNotice ? 1u : 0u);
    if (c.bSent) {
        // Source slot 12 is row 2, column 2 of bag page 0. A worn target is named by place 0 and
        // slot 1, the bit set in its mask; the other grid is named by place 1 and slot 0.
        EXPECT_EQ(g_vSent[0], Use(1, 12, c.bEquipment ? 0 : 1, c.bEquipment ? 1 : 0));
    } else if (c.nResult == 2 && !c.bNotice) {
        EXPECT_NE(g_pHeldGridItem, nullptr) << "a move is handed on";
    }
}

// The same type can use or move depending on its target. Type 190 sends on blue but gives a notice
// when refused, while type 5 on type 7 sends on green and becomes a move on blue.
INSTANTIATE_TEST_SUITE_P(
    Table, GridUseCaseTest,
    testing::Values(UseCase{"u1_gem_on_worn_item", 4, 0, true, 0, 2, true, false},
                    UseCase{"type_of_the_set_on_a_bag_item_is_a_move", 92, 0, false, 0, 2, false, false},
                    UseCase{"u2_blue", 190, 0, false, kDropColorAllowedBlue, 2, true, false},
                    UseCase{"u2_refused", 190, 0, false, kDropColorRefused, 2, false, true},
                    UseCase{"u3", 241, 16, false, 0, 2, true, false},
                    UseCase{"u4_green", 5, 7, false, kDropColorAllowedGreen, 2, true, false},
                    UseCase{"u4_blue_is_a_move", 5, 7, false, kDropColorAllowedBlue, 2, false, false}),
    [](const auto& info) { return std::string(info.param.szName); });

} // namespace
