// Ctrl + release with the cargo window shown: the item goes to the first free place on the other side
// (the current page first, then the pages in turn) with one move request (886).
#include <gtest/gtest.h>

#include <vector>

#include "core/object_manager.h"
#include "field/cargo_keeper.h"
#include "grid_test_support.h"
#include "ui/grid_messages.h"

namespace {

using gridtest::GridTest;
using Bytes = std::vector<uint8_t>;

// These live outside the fixture because the sink and the hooks are lambdas without captures,
// which cannot reach its members. SetUp gives them fresh values for each test, as the grids they
// point at belong to the fixture and die with it.
std::vector<Bytes> g_vSent;
SGridControl* g_apBags[4] = {};
SGridControl* g_apCargo[4] = {};
SGridControl* g_pCurrentBag = nullptr;
SGridControl* g_pCurrentCargo = nullptr;
int g_nPickedCleared = 0;

// Four bag pages of 30 cells and four cargo pages of 40, wired to the window hooks so that a quick
// move can find the other side. The sink collects the requests, and nothing is answered.
class GridQuickMoveTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        MakeDevice();
        MakeScene();
        g_vSent.clear();
        g_nPickedCleared = 0;
        m_pfnOldSink = SetGridRequestSink([](const uint8_t* p, int n) { g_vSent.emplace_back(p, p + n); });
        for (int i = 0; i < 4; ++i) {
            m_apBags[i] = std::make_unique<SGridControl>(-1, 6, 5, 0.0f, 0.0f, 175.0f, 210.0f, 0);
            m_apBags[i]->m_nControlId = kBagPageGridFirst + i;
            m_apCargo[i] = std::make_unique<SGridControl>(-1, 8, 5, 0.0f, 0.0f, 175.0f, 280.0f, 0);
            m_apCargo[i]->m_nControlId = kCargoPageGridFirst + i;
            m_apCargo[i]->m_nGridKind = 2;
            g_apBags[i] = m_apBags[i].get();
            g_apCargo[i] = m_apCargo[i].get();
        }
        // Neither current page is page 0, so a search that starts with the current page gives a
        // different result from one that simply counts up.
        g_pCurrentBag = g_apBags[1];
        g_pCurrentCargo = g_apCargo[3];
        GridWindowHooks& h = g_GridWindowHooks;
        h.pfnGetCurrentBagGrid = [] { return g_pCurrentBag; };
        h.pfnGetBagGrid = [](int32_t n) { return g_apBags[n]; };
        h.pfnGetCurrentCargoGrid = [] { return g_pCurrentCargo; };
        h.pfnGetCargoGrid = [](int32_t n) { return g_apCargo[n]; };
        h.pfnClearPickedCharacter = [] { ++g_nPickedCleared; };
        m_wOldKeeper = g_nCargoKeeperId;
        g_nCargoKeeperId = 0x0203;
        DefineItem(101, 0);
        DefineItem(105, 5); // 2 x 2
    }
    void TearDown() override {
        SetGridRequestSink(m_pfnOldSink);
        g_nCargoKeeperId = m_wOldKeeper;
        GridTest::TearDown();
    }
    // ASSERT_EQ leaves only this function when it fails; the calling test goes on with a partly
    // filled page.
    static void Fill(SGridControl& rGrid) {
        const ItemSlot s = Slot(101);
        for (int32_t r = 0; r < rGrid.m_nRows; ++r) {
            for (int32_t c = 0; c < rGrid.m_nColumns; ++c) {
                ASSERT_EQ(rGrid.AddItem(&s, c, r), 1);
            }
        }
    }
    // The expected request: a 12-byte header, then target place and slot, source place and slot,
    // and the cargo keeper 0x0203 with its low byte first. Place 1 is the bag and 2 the cargo.
    static Bytes Move(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        Bytes v(20, 0);
        v[0] = 20;
        v[4] = 886 & 0xFF;
        v[5] = 886 >> 8;
        v.erase(v.begin() + 12, v.end());
        v.insert(v.end(), {a, b, c, d, 0x03, 0x02, 0, 0});
        return v;
    }
    std::unique_ptr<SGridControl> m_apBags[4];
    std::unique_ptr<SGridControl> m_apCargo[4];
    GridRequestSink m_pfnOldSink = nullptr;
    uint16_t m_wOldKeeper = 0;
};

TEST_F(GridQuickMoveTest, CargoItemGoesToTheFirstBagPageWithRoom) {
    Fill(*g_apBags[1]); // the current page is full
    const ItemSlot s = Slot(105);
    ASSERT_EQ(g_apCargo[2]->AddItem(&s, 1, 2), 1);
    const ItemSlot block = Slot(101);
    // Blocks the first cell. Searching down the column finds row 1, slot 5; searching along the
    // row would have found column 1, slot 1.
    ASSERT_EQ(g_apBags[0]->AddItem(&block, 0, 0), 1);
    // Cell (2, 3) is the far corner of the 2 x 2 item placed at (1, 2). The request must still
    // name the item's own cell, slot 91, not the clicked one.
    EXPECT_EQ(g_apCargo[2]->QuickMoveItem(2, 3), 0);
    ASSERT_EQ(g_vSent.size(), 1u);
    // Column-first search on page 0 for a 2 x 2 block: (0, 1); source slot 80 + 1 + 10.
    EXPECT_EQ(g_vSent[0], Move(1, 0 + 0 + 5, 2, 91));
    EXPECT_EQ(g_nPickedCleared, 1);
}

TEST_F(GridQuickMoveTest, BagItemGoesToTheCurrentCargoPage) {
    const ItemSlot s = Slot(101);
    ASSERT_EQ(g_apBags[2]->AddItem(&s, 4, 5), 1);
    // The cell is marked as taken without an item in it, so the search goes by the cell map. The
    // next free cell is row 1, slot 120 + 5; the source is 60 + 4 + 5 x 5 = 89.
    g_apCargo[3]->m_vCellMap[0] = 1;
    EXPECT_EQ(g_apBags[2]->QuickMoveItem(4, 5), 0);
    ASSERT_EQ(g_vSent.size(), 1u);
    EXPECT_EQ(g_vSent[0], Move(2, 120 + 5, 1, 60 + 29));
}

// Page 3 can be a target when it is the current page, as in the test above. Here page 0 is
// current, so the search ends after the three full pages.
TEST_F(GridQuickMoveTest, OnlyThreeCargoPagesAreSearched) {
    for (int i = 0; i < 3; ++i) {
        Fill(*g_apCargo[i]);
    }
    g_pCurrentCargo = g_apCargo[0];
    const ItemSlot s = Slot(101);
    ASSERT_EQ(g_apBags[0]->AddItem(&s, 0, 0), 1);
    g_apBags[0]->QuickMoveItem(0, 0);
    EXPECT_TRUE(g_vSent.empty()) << "cargo page 3 has room but is not searched";
}

// The first call meets an item in the flagged colour, the second a cell with no item; neither may
// send a request.
TEST_F(GridQuickMoveTest, FlaggedItemsAndEmptyCellsStay) {
    const ItemSlot s = Slot(101);
    ASSERT_EQ(g_apBags[0]->AddItem(&s, 0, 0), 1);
    g_apBags[0]->m_apItems[0]->m_Sprite.m_dwColor = kGridFlaggedColor;
    g_apBags[0]->QuickMoveItem(0, 0);
    g_apBags[0]->QuickMoveItem(3, 3);
    EXPECT_TRUE(g_vSent.empty());
}

} // namespace
