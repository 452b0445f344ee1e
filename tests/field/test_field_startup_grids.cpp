// The start-up filling of the equipment, bag and storage grids from the own record and the kept storage.
#include <gtest/gtest.h>

#include "field_start_support.h"
#include "fieldinput/equipment_grid_ids.h"
#include "rules/item_ability.h"
#include "rules/item_slot.h"
#include "ui/grid_item.h"
#include "ui/s_grid_control.h"

namespace {

using fieldtest::FieldStartTest;

// The layout can leave out this grid, and the wing grid is then expected to be missing after the
// build.
constexpr int32_t kWingSourceGridId = 1048978;
constexpr int32_t kWingGridId = 61400;

// Every equipment grid (one cell each), the four bag pages (6 x 5) and the four storage pages (8 x 5).
sampledata::ControlFileWriter GridLayout(bool bWingSource) {
    // Slots 0 and 19 get no grid from this loop. The wing grid is left to BuildWingGrid, which
    // Build calls after loading.
    sampledata::ControlFileWriter w;
    for (int32_t nSlot = 1; nSlot <= 18; ++nSlot) {
        const int32_t nId = GetEquipmentGridId(nSlot);
        // Leaving out this one grid keeps the other equipment cells, so a test can tell a missing
        // wing grid from a wholly missing layout.
        if (nId == kWingSourceGridId && !bWingSource) {
            continue;
        }
        w.Grid(nId, 0, -1, 10 * nSlot, 10, 35, 35, 1, 1, 0);
    }
    for (int32_t p = 0; p < 4; ++p) {
        // The size is given as rows, then columns: a bag page has 6 rows of 5 cells (30 slots), a
        // storage page 8 rows of 5 (40 slots).
        w.Grid(kBagPageGridFirst + p, 0, -1, 400, 100, 175, 210, 6, 5, 0);
        w.Grid(kCargoPageGridFirst + p, 0, -1, 600, 100, 175, 280, 8, 5, 0);
    }
    return w;
}

// Tests call Build first, then write item codes into the own record or the manager's storage, and
// only then call FillStartupGrids, which reads them. The results are read back from the grid
// controls.
class StartupGrids : public FieldStartTest {
protected:
    void Build(bool bWingSource = true) {
        // The controls must be loaded before BuildWingGrid runs, as the wing grid depends on a
        // grid from this layout.
        Load(GridLayout(bWingSource));
        m_pScene->BuildWingGrid();
    }
    // Returns a reference, so writes land in the very record the filling reads.
    CharacterRecord& Own() { return m_pManager->m_OwnCharacter; }
    SGridControl* Grid(int32_t nId) { return FindAs<SGridControl>(nId); }
    // The code of the item at (column, row), -1 none.
    int32_t CodeAt(int32_t nGridId, int32_t nColumn, int32_t nRow) {
        SGridControl* pGrid = Grid(nGridId);
        // A missing grid gives -2, so a failed expectation can be told from an empty cell's -1.
        if (pGrid == nullptr) {
            return -2;
        }
        for (int32_t i = 0; i < pGrid->m_nItemCount; ++i) {
            SGridControlItem* p = pGrid->m_apItems[i];
            if (p != nullptr && p->m_nColumn == nColumn && p->m_nRow == nRow) {
                return p->GetItemCode();
            }
        }
        return -1;
    }
    int32_t Count(int32_t nGridId) {
        SGridControl* pGrid = Grid(nGridId);
        // A missing grid gives -1 and an empty one 0, so expecting 0 also proves that the grid
        // exists.
        return pGrid != nullptr ? pGrid->m_nItemCount : -1;
    }
};

TEST_F(StartupGrids, EquipmentSlotsGoToTheirGrids) {
    Build();
    for (int32_t nSlot = 0; nSlot < 20; ++nSlot) {
        // Each slot gets its own code (slot 7 gets 1007), so an item put into the wrong grid shows
        // up as a wrong code.
        Own().m_aEquipment[nSlot].m_nItemCode = int16_t(1000 + nSlot);
    }
    m_pScene->FillStartupGrids();
    for (int32_t nSlot = 1; nSlot < 20; ++nSlot) {
        EXPECT_EQ(CodeAt(GetEquipmentGridId(nSlot), 0, 0), 1000 + nSlot) << "slot " << nSlot;
        EXPECT_EQ(Count(GetEquipmentGridId(nSlot)), 1) << "slot " << nSlot;
    }
    // The items own copies: the record can change under them.
    Own().m_aEquipment[2].m_nItemCode = 5;
    EXPECT_EQ(CodeAt(GetEquipmentGridId(2), 0, 0), 1002);
    EXPECT_EQ(Grid(GetEquipmentGridId(2))->m_apItems[0]->m_pOwnerGrid, Grid(GetEquipmentGridId(2)));
}

struct CodeCase {
    int16_t nCode;
    bool bBagShown;
    bool bStorageShown;
};

class StartupCodes : public StartupGrids, public testing::WithParamInterface<CodeCase> {};

// Bag and equipment show codes above 40; storage any code but 0.
TEST_P(StartupCodes, WhichCodesAreShown) {
    const CodeCase& c = GetParam();
    Build();
    // One code goes to all three places. Bag slot 7 and storage slot 9 both lie on their first
    // page, so only the first pages are counted.
    Own().m_aEquipment[3].m_nItemCode = c.nCode;
    Own().m_aInventory[7].m_nItemCode = c.nCode;
    m_pManager->m_aStorage[9].m_nItemCode = c.nCode;
    m_pScene->FillStartupGrids();
    EXPECT_EQ(Count(GetEquipmentGridId(3)), c.bBagShown ? 1 : 0);
    EXPECT_EQ(Count(kBagPageGridFirst), c.bBagShown ? 1 : 0);
    EXPECT_EQ(Count(kCargoPageGridFirst), c.bStorageShown ? 1 : 0);
}

// 40 and 41 sit on either side of the bag and equipment limit. -3 shows that storage tests for
// nonzero, not for positive. Tests are named by index because a minus sign is not valid in a test
// name.
INSTANTIATE_TEST_SUITE_P(Codes, StartupCodes,
                         testing::Values(CodeCase{0, false, false}, CodeCase{35, false, true},
                                         CodeCase{40, false, true}, CodeCase{41, true, true},
                                         CodeCase{-3, false, true}),
                         [](const auto& r) { return "Code" + std::to_string(r.index); });

// The page is slot / cells per page, and the remainder splits into column (% 5) and row (/ 5). Bag
// slot 36 is page 1 with remainder 6, so column 1, row 1; storage slot 47 is page 1 with remainder
// 7, so column 2, row 1.
struct PlaceCase {
    bool bStorage;
    int32_t nSlot;
    int32_t nGrid;
    int32_t nColumn;
    int32_t nRow;
};

class StartupPlaces : public StartupGrids, public testing::WithParamInterface<PlaceCase> {};

TEST_P(StartupPlaces, SlotToPageColumnAndRow) {
    const PlaceCase& c = GetParam();
    Build();
    ItemSlot& rSlot = c.bStorage ? m_pManager->m_aStorage[c.nSlot] : Own().m_aInventory[c.nSlot];
    rSlot.m_nItemCode = 777;
    m_pScene->FillStartupGrids();
    EXPECT_EQ(CodeAt(c.nGrid, c.nColumn, c.nRow), 777);
    int nTotal = 0;
    for (int32_t p = 0; p < 4; ++p) {
        // Summing all eight pages catches a second copy on another page. A missing page would
        // count as -1 and also break the total.
        nTotal += Count(kBagPageGridFirst + p) + Count(kCargoPageGridFirst + p);
    }
    EXPECT_EQ(nTotal, 1);
}

INSTANTIATE_TEST_SUITE_P(Slots, StartupPlaces,
                         testing::Values(PlaceCase{false, 0, 67072, 0, 0}, PlaceCase{false, 29, 67072, 4, 5},
                                         PlaceCase{false, 36, 67073, 1, 1}, PlaceCase{false, 119, 67075, 4, 5},
                                         PlaceCase{true, 47, 67329, 2, 1}, PlaceCase{true, 0, 67328, 0, 0},
                                         PlaceCase{true, 159, 67331, 4, 7}, PlaceCase{true, 80, 67330, 0, 0}),
                         [](const auto& r) {
                             // The prefix keeps names unique, since bag and storage both have a
                             // case for slot 0.
                             return std::string(r.param.bStorage ? "Storage" : "Bag") + std::to_string(r.param.nSlot);
                         });

TEST_F(StartupGrids, StorageSlotsPastOneHundredSixtyStayOut) {
    Build();
    // Four pages of 40 cells show slots 0 to 159, so 160 is the first without a cell. Code 900
    // would be shown in any lower slot.
    for (int p = 160; p < kStorageSlots; ++p) {
        m_pManager->m_aStorage[p].m_nItemCode = 900;
    }
    m_pScene->FillStartupGrids();
    for (int32_t p = 0; p < 4; ++p) {
        EXPECT_EQ(Count(kCargoPageGridFirst + p), 0);
    }
}

TEST_F(StartupGrids, AFaceOfModelClassTwentyOneHidesTheHelmet) {
    Build();
    ItemSlot& rFace = Own().m_aEquipment[0];
    rFace.m_nItemCode = 100;
    rFace.m_aEffects[0] = ItemEffectPair{18, 21};
    // Makes sure the effect pair is really read as ability 18, or the hidden helmet below would
    // prove nothing.
    ASSERT_EQ(GetItemAbility(rFace, 18), 21);
    Own().m_aEquipment[1].m_nItemCode = 1001;
    Own().m_aEquipment[2].m_nItemCode = 1002;
    m_pScene->FillStartupGrids();
    EXPECT_EQ(Count(GetEquipmentGridId(1)), 0);
    // Slot 2 is the control: the face hides slot 1 alone.
    EXPECT_EQ(Count(GetEquipmentGridId(2)), 1);
    // Another model class shows it.
    rFace.m_aEffects[0] = ItemEffectPair{18, 20};
    // The first fill left an item here, and filling again does not start from empty grids.
    Grid(GetEquipmentGridId(2))->Clear();
    m_pScene->FillStartupGrids();
    EXPECT_EQ(Count(GetEquipmentGridId(1)), 1);
}

TEST_F(StartupGrids, WithoutTheWingSourceGridTheWingsAreNotShown) {
    Build(false);
    ASSERT_EQ(Find(kWingGridId), nullptr);
    Own().m_aEquipment[19].m_nItemCode = 1019;
    Own().m_aEquipment[18].m_nItemCode = 1018;
    Own().m_aEquipment[17].m_nItemCode = 1017;
    m_pScene->FillStartupGrids();
    // The fill still serves other equipment slots when the wing grid is absent.
    EXPECT_EQ(Count(GetEquipmentGridId(17)), 1);
    EXPECT_EQ(Count(kWingGridId), -1);
}

TEST_F(StartupGrids, ARefusedItemIsDeletedWithItsCopy) {
    Build();
    // A bag page already holding as many items as a grid lists refuses every further one.
    SGridControl* pPage = Grid(kBagPageGridFirst);
    for (int i = 0; i < kGridMaxItems; ++i) {
        auto* pSlot = new ItemSlot{};
        pSlot->m_nItemCode = 50;
        // Every item goes to cell (0, 0) and is accepted, so it is the item count, not an occupied
        // cell, that makes the page full.
        ASSERT_EQ(pPage->PlaceItem(new SGridControlItem(nullptr, pSlot, 0, 0, 1), 0, 0), 1);
    }
    SGridControl* pHelmet = Grid(GetEquipmentGridId(1));
    for (int i = 0; i < kGridMaxItems; ++i) {
        auto* pSlot = new ItemSlot{};
        pSlot->m_nItemCode = 50;
        ASSERT_EQ(pHelmet->PlaceItem(new SGridControlItem(nullptr, pSlot, 0, 0, 1), 0, 0), 1);
    }
    // Slots 3 and 4 map to free cells of the full page 0, so their refusal can only come from the
    // count. Slot 31 is page 1, column 1, row 0.
    Own().m_aInventory[3].m_nItemCode = 1234;
    Own().m_aInventory[4].m_nItemCode = 1235;
    Own().m_aEquipment[1].m_nItemCode = 1236;
    Own().m_aInventory[31].m_nItemCode = 1237; // page 1 still takes its item
    m_pScene->FillStartupGrids();
    EXPECT_EQ(Count(kBagPageGridFirst), kGridMaxItems);
    EXPECT_EQ(Count(GetEquipmentGridId(1)), kGridMaxItems);
    EXPECT_EQ(CodeAt(kBagPageGridFirst + 1, 1, 0), 1237);
    // LeakSanitizer at the end of the run finds any refused item left behind.
}

TEST_F(StartupGrids, MissingGridsAreSkipped) {
    sampledata::ControlFileWriter w;
    w.Grid(kBagPageGridFirst + 2, 0, -1, 400, 100, 175, 210, 6, 5, 0);
    // Loads directly instead of through Build, so bag page 2 is the only grid this layout
    // supplies.
    Load(w);
    for (int g = 0; g < kInventorySlots; ++g) {
        Own().m_aInventory[g].m_nItemCode = 60;
    }
    for (int s = 0; s < 20; ++s) {
        Own().m_aEquipment[s].m_nItemCode = 60;
    }
    m_pManager->m_aStorage[0].m_nItemCode = 60;
    m_pScene->FillStartupGrids();
    // Page 2 takes bag slots 60 to 89, which makes 30 items; the rest have no grid to go to.
    EXPECT_EQ(Count(kBagPageGridFirst + 2), 30);
}

} // namespace
