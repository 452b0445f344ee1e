// The mission window: its controls after Build, its buffer, and the bag-grid hooks that reach it (doing
// nothing) and the item-mix window (taking the clicked item with its page).
#include <cstring>

#include "fieldtools/item_mix_fixture.h"
#include "render/render_device.h"
#include "ui/grid_hooks.h"

namespace {

using mixtest::Item;
using mixtest::ItemMixTest;
using mixtest::kOwnId;

// Runs the mission window inside the item-mix fixture, so both windows share one field, one set of
// bags and one global hook table. SetUp adds the panel and grids and installs the hooks; Build is
// left to the tests, which call it before they touch the mission. Most checks compare request
// bytes, sent messages and held items around a click to show that the mission side changes
// nothing, and the last test shows a bag click landing in the mix request.
class MissionWindow : public ItemMixTest {
protected:
    void SetUp() override {
        ItemMixTest::SetUp();
        // Saved before InstallItemMixGridHooks runs; the table is global, and without TearDown's
        // restore later tests would run with these hooks.
        m_savedHooks = g_GridWindowHooks;
        m_pMissionPanel = Add(new SPanel(-1, 5, 5, 230, 360, 0xE0283040, 4), kMissionPanelId);
        for (int32_t i = 0; i < kMixListEntries; ++i) {
            // The kinds 24 and 25 are non-zero on purpose, so that a kind of 0 after Build can
            // only come from Build.
            AddGrid(kMissionResultGridFirst + i, 1, 1)->m_nGridKind = 24;
        }
        for (int32_t j = 0; j < kMixMaterials; ++j) {
            AddGrid(kMissionMaterialGridFirst + j, 1, 1)->m_nGridKind = 25;
        }
        InstallItemMixGridHooks();
    }
    void TearDown() override {
        g_GridWindowHooks = m_savedHooks;
        ItemMixTest::TearDown();
    }
    CMission& Mission() { return m_pField->m_Mission; }
    GridWindowHooks m_savedHooks;
    SPanel* m_pMissionPanel = nullptr;
};

TEST_F(MissionWindow, BuildPlacesAndHidesThePanelAndWritesTheBuffer) {
    m_pMissionPanel->SetVisible(1);
    // Filling the request with 0x5A makes any byte that Build leaves unwritten show up in the
    // comparison below.
    std::memset(&Mission().m_Request, 0x5A, sizeof(MissionRequest));
    Mission().Build(m_pField->m_pControlContainer.get(), kOwnId);
    EXPECT_EQ(m_pMissionPanel->IsVisible(), 0);
    EXPECT_FLOAT_EQ(m_pMissionPanel->GetPosition().x, 423.0f * g_fRenderScaleX);
    EXPECT_FLOAT_EQ(m_pMissionPanel->GetPosition().y, 35.0f * g_fRenderScaleY);
    for (int32_t i = 0; i < kMixListEntries; ++i) {
        EXPECT_EQ(Grid(kMissionResultGridFirst + i)->m_nGridKind, 0);
    }
    for (int32_t j = 0; j < kMixMaterials; ++j) {
        EXPECT_EQ(Grid(kMissionMaterialGridFirst + j)->m_nGridKind, 0);
    }
    // The expected image is zero except for the own id in bytes 6 and 7, low byte first (0x1234
    // would give 0x34, 0x12), and 255 in the last eight bytes, 80 to 87.
    uint8_t abyExpected[88] = {};
    abyExpected[6] = kOwnId & 0xFF;
    abyExpected[7] = kOwnId >> 8;
    std::memset(abyExpected + 80, 255, 8);
    EXPECT_EQ(std::memcmp(&Mission().m_Request, abyExpected, 88), 0);
}

TEST_F(MissionWindow, ItsHooksChangeNothingAndSendNothing) {
    Mission().Build(m_pField->m_pControlContainer.get(), kOwnId);
    const MissionRequest before = Mission().m_Request;
    SGridControl* pBag = Bags()[2];
    pBag->m_nGridKind = 13;
    SGridControlItem* p = Bag(2, Item(55), 1, 1);
    // Sent() hands over what was sent since its previous call, so this one discards the setup's
    // messages and the later check sees only those of the clicks.
    Sent();
    EXPECT_EQ(pBag->OnItemClick(1, 1), 2);
    Mission().SelectItem(55);
    Mission().SelectItem(Bags());
    EXPECT_EQ(Mission().OnConfirm(m_pPanel, Bags(), 2, 3, 4), 0);
    Mission().Reset();
    EXPECT_FALSE(Held(p));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pPanel->IsVisible(), 0);
    EXPECT_EQ(std::memcmp(&before, &Mission().m_Request, sizeof(MissionRequest)), 0);
}

TEST_F(MissionWindow, ReleaseOverAMissionIconReachesOnlyTheMission) {
    // The item-mix window is open on a picked recipe with its material held: a mission pick leaves it be.
    MixRecipe& r = Recipe(1, 7, 0, 0, 1234);
    Material(r, 0, 0, 55);
    SGridControlItem* pHeld = Bag(0, Item(55), 0, 0);
    Pick(7, 0, 0, 1234);
    ASSERT_TRUE(Held(pHeld));
    const MixRequest mixBefore = Mix().m_Request;
    Mission().Build(m_pField->m_pControlContainer.get(), kOwnId);
    const MissionRequest before = Mission().m_Request;
    g_pObjectManager->m_OwnCharacter.m_nHp = 100; // a dead character's grids take no mouse
    // Without this hook the release would reach nothing and the unchanged state below would prove
    // nothing.
    ASSERT_NE(g_GridWindowHooks.pfnMissionSelectItem, nullptr);
    SGridControl* pGrid = Grid(kMissionResultGridFirst);
    pGrid->m_nGridKind = 26;
    const ItemSlot s = Item(4321);
    ASSERT_EQ(pGrid->AddItem(&s, 0, 0), 1);
    // The hovered item is a global pointer, set by hand for the release and cleared right after it
    // so that it does not outlive the grid's item.
    g_pHoveredGridItem = pGrid->PickItemAt(0, 0);
    Sent();
    // 0x202 is the Windows message for releasing the left mouse button.
    pGrid->OnMouseEvent(0x202, 0, 17, 17);
    g_pHoveredGridItem = nullptr;
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(std::memcmp(&before, &Mission().m_Request, sizeof(MissionRequest)), 0);
    EXPECT_EQ(Mix().m_nSelected, 1);
    EXPECT_EQ(Shown(kItemMixMaterialGridFirst), 55);
    EXPECT_TRUE(Held(pHeld));
    EXPECT_EQ(std::memcmp(&mixBefore, &Mix().m_Request, sizeof(MixRequest)), 0);
}

TEST_F(MissionWindow, TheItemMixBagKindHandsTheClickedItemAndItsPageToTheMix) {
    MixRecipe& r = Recipe(1, 7, 0, 0, 1234);
    Material(r, 0, 1, 9);
    Mix().m_aGroups[9] = mixtest::Needing(1);
    Mix().ShowRecipeList(7, 0, 0);
    Mix().SelectRecipe(1234);
    SGridControl* pBag = Bags()[3];
    ASSERT_EQ(pBag->m_nGridKind, 16);
    SGridControlItem* p = Bag(3, Item(55), 2, 4);
    EXPECT_EQ(pBag->OnItemClick(2, 4), 2);
    EXPECT_TRUE(Held(p));
    // The slot number counts 30 cells per bag page and 5 per row: page 3, column 2, row 4 gives 90
    // + 20 + 2 = 112.
    EXPECT_EQ(Mix().m_Request.m_abyBagSlot[0], 3 * 30 + 4 * 5 + 2);
}

} // namespace
