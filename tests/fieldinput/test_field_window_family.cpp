// The window family as a visibility state machine: which windows each operation leaves shown from a given
// start, the bag and equipment grid kinds, the two places, the map's three states, the trade window's 900
// sent once and the NPC shop window's 43761 on closing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/object_manager.h"
#include "field/field_minimap.h"
#include "field_window_fixture.h"
#include "fieldinput/field_window_family.h"
#include "render/render_device.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "platform/base/scoped_game_folder.h"
#include "sampledata/sample_window_family.h"
#include "ui/s_list_box.h"
#include "ui/s_text.h"

namespace {

using namespace windowfamily;
using windowtest::WindowFamilyTest;

// Each value stands for one fixed scene call, so the tables below can hold an operation as plain
// data; Apply turns it into the call with its arguments.
enum class Op {
    CargoOpen,
    CargoClose,
    MissionOpen,
    ShopOpen,
    ShopClose,
    ToggleInventory,
    SkillShop,
    SkillClose,
    ObjectPanelOpen,
    TradeOpen,
    HellStoreOpen,
    ItemMixClose,
    ToggleCharacter,
};

// Every window the table looks at; each case names the shown ones before and after.
constexpr int32_t kWatched[] = {kCargoWindowId,     kNpcShopWindowId,   kSkillWindowId,          kInventoryWindowId,
                                kCharacterWindowId, kFieldObjectPanelId, kMissionWindowId,       kTradeWindowId,
                                kHellStoreWindowId, kSkillSellerPanelId, kItemMixWindowId};

// Both sets are complete with respect to kWatched: a watched window left out of before starts
// hidden, and one left out of after must end hidden. An id that kWatched lacks would be ignored in
// before and could never match in after, so a new window has to be added to kWatched first.
struct VisibilityCase {
    const char* szName;
    std::set<int32_t> before;
    Op op;
    std::set<int32_t> after;
};

// There is no default branch and no result, so a new Op value without its own case would do
// nothing here and its table row would compare the untouched start state. Add the enum value and
// the case together.
void Apply(KXFieldScene& rScene, Op op) {
    switch (op) {
    case Op::CargoOpen: rScene.ShowCargoWindow(1); break;
    case Op::CargoClose: rScene.ShowCargoWindow(0); break;
    case Op::MissionOpen: rScene.ShowMissionWindow(1); break;
    case Op::ShopOpen: rScene.ShowNpcShopWindow(1); break;
    case Op::ShopClose: rScene.ShowNpcShopWindow(0); break;
    case Op::ToggleInventory: rScene.ToggleInventory(); break;
    case Op::SkillShop: rScene.ShowSkillShopWindow(); break;
    case Op::SkillClose: rScene.ShowSkillWindow(0); break;
    case Op::ObjectPanelOpen: rScene.ShowFieldObjectPanel(1, 1); break;
    case Op::TradeOpen: rScene.ShowTradeWindow(1); break;
    case Op::HellStoreOpen: rScene.ShowHellStoreWindow(1); break;
    case Op::ItemMixClose: rScene.ShowItemMixWindow(0); break;
    case Op::ToggleCharacter: rScene.ToggleCharacterWindow(); break;
    }
}

class WindowControlsTest : public WindowFamilyTest {
protected:
    // The base set-up runs first because the helpers work on the scene it prepares. Every watched
    // window is then created, since the visibility test dereferences Find(nId) for each of them
    // without a null check.
    void SetUp() override {
        WindowFamilyTest::SetUp();
        for (int32_t nId : kWatched) {
            Window(nId);
        }
        // The trade window needs its buttons and gold texts.
        Button(65790);
        Button(65791);
        AddText(619);
        AddText(603);
    }
    // The text is built with id -1 and gets its real id before it is added, so that the scene can
    // look it up by that id. The pointer goes to the container and is not kept here.
    void AddText(int32_t nId) {
        auto* p = new SText(-1, "", 0xFFFFFFFF, 0.0f, 0.0f, 50.0f, 12.0f, 0, 0, 0, 0);
        p->m_nControlId = nId;
        m_pField->m_pControlContainer->AddControl(p);
    }
};

class WindowVisibilityTest : public WindowControlsTest, public testing::WithParamInterface<VisibilityCase> {};

// For cargo_opens_beside_inventory the start shows the skill and shop windows; after
// ShowCargoWindow(1) the collected set must hold exactly the cargo and inventory windows. An extra
// window left open fails the case just as a missing one does.
TEST_P(WindowVisibilityTest, LeavesTheseWindowsShown) {
    const VisibilityCase& c = GetParam();
    // Visibility is written for shown and hidden windows alike, so the result does not depend on
    // the state in which the fixture creates them.
    for (int32_t nId : kWatched) {
        Find(nId)->SetVisible(c.before.count(nId) != 0 ? 1 : 0);
    }
    Apply(*m_pField, c.op);
    std::set<int32_t> shown;
    for (int32_t nId : kWatched) {
        if (Shown(nId)) {
            shown.insert(nId);
        }
    }
    EXPECT_EQ(shown, c.after);
}

// Some operations appear twice because their outcome depends on the start. Opening the mission
// window keeps an open cargo window, yet also brings up the inventory when it was hidden. Toggling
// the inventory while it and the object panel are both shown leaves the inventory open and closes
// the panel, whereas without the panel the same toggle closes the inventory and its side windows.
// The skill shop hides the skill window if the seller panel is already up and shows both
// otherwise.
const VisibilityCase kVisibilityCases[] = {
    {"cargo_opens_beside_inventory", {kSkillWindowId, kNpcShopWindowId}, Op::CargoOpen,
     {kCargoWindowId, kInventoryWindowId}},
    // A cargo request while the field-object panel is open counts as a close.
    {"cargo_refused_while_object_panel", {kFieldObjectPanelId}, Op::CargoOpen,
     {kFieldObjectPanelId, kSkillWindowId, kNpcShopWindowId}},
    {"cargo_close_gives_skill_and_shop", {kCargoWindowId, kInventoryWindowId}, Op::CargoClose,
     {kSkillWindowId, kNpcShopWindowId}},
    {"mission_keeps_cargo_open", {kCargoWindowId, kInventoryWindowId}, Op::MissionOpen,
     {kCargoWindowId, kInventoryWindowId, kMissionWindowId}},
    {"mission_opens_the_inventory", {kSkillWindowId, kCharacterWindowId}, Op::MissionOpen,
     {kInventoryWindowId, kMissionWindowId}},
    {"shop_closes_its_place", {kCharacterWindowId, kCargoWindowId, kSkillWindowId, kTradeWindowId}, Op::ShopOpen,
     {kNpcShopWindowId, kInventoryWindowId}},
    {"shop_close_takes_the_inventory", {kNpcShopWindowId, kInventoryWindowId}, Op::ShopClose, {}},
    {"inventory_opens_over_object_panel", {kFieldObjectPanelId, kInventoryWindowId, kCharacterWindowId},
     Op::ToggleInventory, {kInventoryWindowId}},
    {"inventory_close_closes_the_side", {kInventoryWindowId, kCargoWindowId, kNpcShopWindowId, kMissionWindowId,
                                         kHellStoreWindowId, kItemMixWindowId, kTradeWindowId},
     Op::ToggleInventory, {}},
    {"skill_shop_when_seller_shown", {kSkillSellerPanelId, kSkillWindowId, kInventoryWindowId}, Op::SkillShop,
     {kSkillSellerPanelId, kInventoryWindowId}},
    {"skill_shop_opens", {kInventoryWindowId, kCharacterWindowId, kNpcShopWindowId, kCargoWindowId,
                          kHellStoreWindowId, kFieldObjectPanelId},
     Op::SkillShop, {kSkillSellerPanelId, kSkillWindowId}},
    {"skill_close_takes_its_place", {kSkillWindowId, kNpcShopWindowId, kCargoWindowId, kHellStoreWindowId,
                                     kFieldObjectPanelId, kSkillSellerPanelId, kInventoryWindowId},
     Op::SkillClose, {kInventoryWindowId}},
    {"object_panel_closes_inventory", {kInventoryWindowId, kNpcShopWindowId, kSkillWindowId}, Op::ObjectPanelOpen,
     {kFieldObjectPanelId}},
    {"trade_opens_with_inventory", {kNpcShopWindowId, kSkillWindowId, kCargoWindowId, kCharacterWindowId,
                                    kHellStoreWindowId, kFieldObjectPanelId, kSkillSellerPanelId},
     Op::TradeOpen, {kTradeWindowId, kInventoryWindowId}},
    {"hell_store_opens_with_inventory", {}, Op::HellStoreOpen, {kHellStoreWindowId, kInventoryWindowId}},
    {"item_mix_close_takes_inventory", {kItemMixWindowId, kInventoryWindowId}, Op::ItemMixClose, {}},
    {"character_window_flips", {kInventoryWindowId}, Op::ToggleCharacter, {kInventoryWindowId, kCharacterWindowId}},
};

// The lambda makes szName the suffix of the test name, so a failure names its row instead of an
// index. GoogleTest needs these suffixes to be unique and free of spaces and punctuation, hence
// the underscore style.
INSTANTIATE_TEST_SUITE_P(Table, WindowVisibilityTest, testing::ValuesIn(kVisibilityCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// One operation and the grid kinds it must leave behind. nBagKind is expected of every grid in
// m_apBagGrids, not just the first.
struct GridKindCase {
    const char* szName;
    Op op;
    int32_t nBagKind;
    int32_t nEquipmentKind; // slot 2's grid; slot 15's is always 8 once the kinds are set
};
// A marker that no operation in the table is expected to write. The test puts it into the grids
// beforehand as the literal 99, so the two must stay equal for "left alone" to be told apart from
// a real kind.
constexpr int32_t kUntouched = 99;

class GridKindTest : public WindowControlsTest, public testing::WithParamInterface<GridKindCase> {
protected:
    const GridKindCase& Case() { return GetParam(); }
};

// Filling the grids with 99 first matters most for shop_close, which expects 0: without it, a grid
// that already held 0 would pass even if the operation never wrote to it.
TEST_P(GridKindTest, BagAndEquipmentKinds) {
    const GridKindCase& c = Case();
    for (SGridControl* p : m_pField->m_apBagGrids) {
        p->m_nGridKind = 99;
    }
    // Slots 2 and 15 are sampled because they can end with different kinds after the same
    // operation. The cast relies on the fixture having grid controls under both ids.
    for (int32_t nSlot : {2, 15}) {
        static_cast<SGridControl*>(Find(GetEquipmentGridId(nSlot)))->m_nGridKind = 99;
    }
    Apply(*m_pField, c.op);
    for (SGridControl* p : m_pField->m_apBagGrids) {
        EXPECT_EQ(p->m_nGridKind, c.nBagKind);
    }
    EXPECT_EQ(static_cast<SGridControl*>(Find(GetEquipmentGridId(2)))->m_nGridKind, c.nEquipmentKind);
    // Slot 15 does not follow slot 2's value. For shop_close slot 2 expects 0 while slot 15
    // expects 8; for shop_open slot 2 expects 99, so slot 15 must still be 99 too.
    EXPECT_EQ(static_cast<SGridControl*>(Find(GetEquipmentGridId(15)))->m_nGridKind,
              c.nEquipmentKind == kUntouched ? kUntouched : 8);
}

// Shop and hell store both give the bags kind 3, but only the hell store row also sets the
// equipment grids, to 8. Closing the shop does reach the equipment grids although opening it does
// not.
INSTANTIATE_TEST_SUITE_P(Table, GridKindTest,
                         testing::Values(GridKindCase{"shop_open", Op::ShopOpen, 3, kUntouched},
                                         GridKindCase{"shop_close", Op::ShopClose, 0, 0},
                                         GridKindCase{"trade_open", Op::TradeOpen, 7, 8},
                                         GridKindCase{"mission_open", Op::MissionOpen, 13, 8},
                                         GridKindCase{"hell_store_open", Op::HellStoreOpen, 3, 8},
                                         GridKindCase{"cargo_leaves_kinds", Op::CargoOpen, kUntouched, kUntouched}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The three-slot window is created here because kWatched does not include it. Different bags are
// read for the two windows, index 0 for kind 15 and index 3 for kind 16.
TEST_F(WindowControlsTest, SideWindowKindsAndTheObjectPanelGrid) {
    Window(kThreeSlotCombineWindowId);
    m_pField->ShowThreeSlotCombineWindow(1);
    EXPECT_EQ(m_pField->m_apBagGrids[0]->m_nGridKind, 15);
    m_pField->ShowThreeSlotCombineWindow(0);
    EXPECT_EQ(m_pField->m_apBagGrids[0]->m_nGridKind, 0);
    m_pField->ShowItemMixWindow(1);
    EXPECT_EQ(m_pField->m_apBagGrids[3]->m_nGridKind, 16);
    m_pField->ShowItemMixWindow(0);
    // The object panel sets the one grid 65555 and leaves the bags as they are.
    m_pField->m_apBagGrids[1]->m_nGridKind = 5;
    // Bag 1 was just given 5, which differs from the 8 the panel writes to its own grid, so a
    // stray write of that kind to the bags would show.
    m_pField->ShowFieldObjectPanel(1, 2);
    EXPECT_EQ(static_cast<SGridControl*>(Find(65555))->m_nGridKind, 8);
    EXPECT_EQ(m_pField->m_apBagGrids[1]->m_nGridKind, 5);
}

// On the 1280 x 960 device both factors are 1.25, so the shop belongs at 358.75, 43.75 and the
// inventory at 642.5, 0. The skill window then takes the same x as the shop, which is why the shop
// is closed before it is opened.
TEST_F(WindowControlsTest, ShopAndInventoryTakeTheirPlacesTimesTheDesignFactors) {
    const float fSx = GetRenderWidth() / g_fDesignWidth;
    const float fSy = GetRenderHeight() / g_fDesignHeight;
    // With a factor of 1 a position that was never scaled would pass every check below, so the
    // test stops here rather than prove nothing.
    ASSERT_NE(fSx, 1.0f); // the device is 1280 x 960 over the 1024 x 768 design
    m_pField->ShowNpcShopWindow(1);
    EXPECT_FLOAT_EQ(Find(kNpcShopWindowId)->m_fX, 287.0f * fSx);
    EXPECT_FLOAT_EQ(Find(kNpcShopWindowId)->m_fY, 35.0f * fSy);
    EXPECT_FLOAT_EQ(Find(kInventoryWindowId)->m_fX, 514.0f * fSx);
    EXPECT_FLOAT_EQ(Find(kInventoryWindowId)->m_fY, 0.0f);
    m_pField->ShowNpcShopWindow(0);
    m_pField->ShowSkillWindow(1);
    EXPECT_FLOAT_EQ(Find(kSkillWindowId)->m_fX, 287.0f * fSx);
}

TEST_F(WindowControlsTest, SideWindowsClearTheViewMarginAndTheTooltip) {
    ASSERT_NE(g_pRenderDevice, nullptr);
    // Both globals start at values other than their cleared ones, 0 and -1, so the checks see an
    // actual reset.
    g_pRenderDevice->m_nViewRightMargin = 200;
    g_nTooltipItemCode = 400;
    m_pField->ShowMissionWindow(1);
    EXPECT_EQ(g_pRenderDevice->m_nViewRightMargin, 0);
    EXPECT_EQ(g_nTooltipItemCode, -1);
    // The party window leaves the tooltip alone.
    g_nTooltipItemCode = 400;
    Window(kPartyWindowId);
    m_pField->TogglePartyWindow();
    EXPECT_TRUE(Shown(kPartyWindowId));
    EXPECT_EQ(g_nTooltipItemCode, 400);
    // The tooltip code is a global that outlives the test; it goes back to -1 so that later tests
    // start without a tooltip.
    g_nTooltipItemCode = -1;
}

// The close resets the kept 7 to 0 along with the two shop flags, and the second close finds
// nothing left to report. Sent() hands over the messages gathered so far and empties the record,
// so each call covers only what happened since the last one.
TEST_F(WindowControlsTest, ShopClosingSendsTheKeptValueBackOnce) {
    m_pManager->m_bNpcShopActive = 1;
    m_pField->m_bShopPriceTooltips = 1;
    m_pField->m_nFieldValue43761 = 7;
    m_pField->ShowNpcShopWindow(1);
    EXPECT_TRUE(Sent().empty());
    m_pField->ShowNpcShopWindow(0);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 16u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), 43761);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), 0x0102);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 0u);
    EXPECT_EQ(m_pField->m_nFieldValue43761, 0);
    EXPECT_EQ(m_pManager->m_bNpcShopActive, 0);
    EXPECT_EQ(m_pField->m_bShopPriceTooltips, 0);
    m_pField->ShowNpcShopWindow(0);
    EXPECT_TRUE(Sent().empty());
}

// The 900 needs both an open trade window and a non-zero 16-bit value at offset 154 of the trade
// state message, which marks the partner. Closing also undoes the offer: the item's tint returns
// to white and the bag slot entries are reset.
TEST_F(WindowControlsTest, TradeClosingWithPartnerSends900Once) {
    DefineItem(400, 0);
    SGridControlItem* pOffered = Put(m_pField->m_apBagGrids[2], Slot(400), 1, 1);
    // The item gets a colour other than white so that the reset to 0xffffffff on closing can be
    // observed.
    pOffered->m_Sprite.m_dwColor = 0xffff0000;
    m_pField->ShowTradeWindow(1);
    EXPECT_EQ(m_pManager->m_TradeStateMsg.m_header.m_wType, 899);
    // The partner value is written after opening, once the message has been set up with type 899,
    // and stands in for a trade under way.
    SetMsgU16(reinterpret_cast<uint8_t*>(&m_pManager->m_TradeStateMsg), 154, 33);
    // Drops whatever opening may have sent, so the count of one below covers the close alone.
    Sent();
    m_pField->ShowTradeWindow(0);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 12u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), 900);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), 0x0102);
    EXPECT_EQ(pOffered->m_Sprite.m_dwColor, 0xffffffffu);
    for (int8_t by : m_pManager->m_TradeStateMsg.m_abyBagSlot) {
        // The entries are signed bytes, so a stored 255 reads back as -1; the cast to uint8_t is
        // needed for the comparison to hold.
        EXPECT_EQ(uint8_t(by), 255);
    }
    EXPECT_FALSE(Shown(kTradeWindowId));
    // Closed again (no partner left): nothing more goes out.
    m_pField->ShowTradeWindow(0);
    EXPECT_TRUE(Sent().empty());
}

// The partner value is the same 33 as in the test above, but the window was never shown. The close
// stays silent yet still clears the value to 0, so a later close cannot report this partner.
TEST_F(WindowControlsTest, TradeClosingWithoutTheWindowOpenSendsNothing) {
    SetMsgU16(reinterpret_cast<uint8_t*>(&m_pManager->m_TradeStateMsg), 154, 33);
    m_pField->ShowTradeWindow(0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(GetMsgU16(reinterpret_cast<uint8_t*>(&m_pManager->m_TradeStateMsg), 154), 0);
}

// This uses the base fixture on purpose, since WindowControlsTest would add the trade buttons and
// texts. Both windows exist, so only the absent controls can stop the opening, and they must stop
// it before the inventory is shown.
TEST_F(WindowFamilyTest, TradeWithoutItsControlsDoesNothing) {
    Window(kTradeWindowId);
    Window(kInventoryWindowId);
    m_pField->ShowTradeWindow(1);
    EXPECT_FALSE(Shown(kInventoryWindowId));
    EXPECT_FALSE(Shown(kTradeWindowId));
}

// The button's selected state is the inverse of the flag: the first toggle takes the flag from 1
// to 0 and selects the button, the second reverses both.
TEST_F(WindowControlsTest, Option307FlipsAndTheButtonShowsTheOpposite) {
    SButton* pButton = Button(kOption307ButtonId);
    EXPECT_EQ(m_pField->m_bOption307, 1) << "names shown from the scene's construction";
    m_pField->ToggleOption307();
    EXPECT_EQ(m_pField->m_bOption307, 0);
    EXPECT_EQ(pButton->m_bSelected, 1);
    m_pField->ToggleOption307();
    EXPECT_EQ(m_pField->m_bOption307, 1);
    EXPECT_EQ(pButton->m_bSelected, 0);
}

// Provides the controls that ToggleWorldMap switches along with the map. The minimap scale is a
// global which the toggle overwrites, so it is saved in SetUp and put back in TearDown to keep
// other tests unaffected.
class WorldMapTest : public WindowFamilyTest {
protected:
    void SetUp() override {
        WindowFamilyTest::SetUp();
        m_pMap = Window(kMapWindowId);
        for (int32_t nId : {12841, 6136, 5715, 5714, 291, 771}) {
            // 5715 and 5714 have to be real buttons, as the test casts 5714 to SButton and reads
            // its selected flag; the remaining ids only need visibility.
            nId == 5715 || nId == 5714 ? static_cast<SControl*>(Button(nId)) : Window(nId);
        }
        m_pHudButton = Button(296);
        m_fOldScale = g_fMinimapScale;
    }
    void TearDown() override {
        g_fMinimapScale = m_fOldScale;
        WindowFamilyTest::TearDown();
    }
    SControl* m_pMap = nullptr;
    SButton* m_pHudButton = nullptr;
    float m_fOldScale = 0.0f;
};

// The toggles build on each other, so their order is part of the test: each one starts from the
// state the previous one left.
TEST_F(WorldMapTest, ThreeStatesHiddenSmallLargeHidden) {
    const float fWidth = GetRenderWidth();
    const float fHeight = GetRenderHeight();
    m_pField->ToggleWorldMap();
    EXPECT_TRUE(m_pMap->IsVisible());
    EXPECT_FLOAT_EQ(g_fMinimapScale, 0.6f);
    EXPECT_FLOAT_EQ(m_pMap->m_fWidth, ScaleToScreenWidth(137.0f));
    // The small map sits against the right side with a gap of 2 pixels. That gap and the y of 33
    // are plain screen pixels, not scaled like the width.
    EXPECT_FLOAT_EQ(m_pMap->m_fX, fWidth - m_pMap->m_fWidth - 2.0f);
    EXPECT_FLOAT_EQ(m_pMap->m_fY, 33.0f);
    EXPECT_TRUE(Shown(12841));
    EXPECT_FALSE(Shown(5715));
    EXPECT_EQ(m_pHudButton->m_bSelected, 1);

    m_pField->ToggleWorldMap();
    EXPECT_TRUE(m_pMap->IsVisible());
    EXPECT_FLOAT_EQ(g_fMinimapScale, 1.5f);
    // The large map is centred using its width on both axes, then raised by 15 pixels. If s were
    // 500 on a 1280 x 960 screen, x would be 640 - 250 = 390 and y 480 - 250 - 15 = 215.
    const float s = ScaleToScreenWidth(400.0f);
    EXPECT_FLOAT_EQ(m_pMap->m_fWidth, s);
    EXPECT_FLOAT_EQ(m_pMap->m_fX, fWidth / 2.0f - s / 2.0f);
    EXPECT_FLOAT_EQ(m_pMap->m_fY, fHeight / 2.0f - s / 2.0f - 15.0f);
    EXPECT_FALSE(Shown(12841));
    EXPECT_TRUE(Shown(5715));
    EXPECT_EQ(static_cast<SButton*>(Find(5714))->m_bSelected, 1);

    m_pField->ToggleWorldMap();
    EXPECT_FALSE(m_pMap->IsVisible());
    // Hiding still moves the map: its right edge now meets the screen edge exactly, without the
    // 2-pixel gap of the small state.
    EXPECT_FLOAT_EQ(m_pMap->m_fX, fWidth - m_pMap->m_fWidth);
    EXPECT_EQ(m_pHudButton->m_bSelected, 0);
    EXPECT_FALSE(Shown(771));
}

// The sample files must be in place before the window opens, because opening is what fills the
// list, here with 3 entries. The list control is added by this test alone; the table cases open
// the same window without it.
TEST_F(WindowControlsTest, HellStoreFillsItsListAndClosingClearsItsValues) {
    qeltest::ScopedGameFolder folder;
    ASSERT_TRUE(sampledata::WriteWindowFamilyFiles(folder.Path()));
    auto* pList = new SListBox(-1, 100, 8, 0.0f, 0.0f, 200.0f, 128.0f, 0, 0, 1, 2, 0);
    pList->m_nControlId = kHellStoreListId;
    m_pField->m_pControlContainer->AddControl(pList);
    SButton* pFirst = Button(kHellStoreButtonFirst);
    // Only the two ends of the button range get a control. Closing has to deselect both, with no
    // control added here for the two ids between them.
    SButton* pLast = Button(kHellStoreButtonFirst + 3);
    m_pField->ShowHellStoreWindow(1);
    EXPECT_EQ(pList->GetItemCount(), 3);
    pFirst->SetSelected(1);
    pLast->SetSelected(1);
    m_pField->m_nHellStoreValueA = 5;
    m_pField->m_nHellStoreValueB = 6;
    m_pField->ShowHellStoreWindow(0);
    EXPECT_FALSE(Shown(kHellStoreWindowId));
    EXPECT_FALSE(Shown(kInventoryWindowId));
    EXPECT_EQ(m_pField->m_nHellStoreValueA, 0);
    EXPECT_EQ(m_pField->m_nHellStoreValueB, 0);
    EXPECT_EQ(pFirst->m_bSelected, 0);
    EXPECT_EQ(pLast->m_bSelected, 0);
    EXPECT_EQ(m_pField->m_apBagGrids[0]->m_nGridKind, 0);
}

// The selection survives a second open call and is cleared only by closing. It is set after the
// first open, so the check for 4 shows that reopening does not wipe it.
TEST_F(WindowControlsTest, TeleportListClosesTheMainWindowsAndClearsTheSelection) {
    Window(kTeleportListWindowId);
    m_pField->ShowTeleportListWindow(1, 2);
    EXPECT_TRUE(Shown(kTeleportListWindowId));
    m_pField->m_aTeleportSelection[8] = 4;
    // The three windows are shown by hand between the two open calls, so hiding them must be the
    // work of the second call, even though the list is already up.
    Find(kInventoryWindowId)->SetVisible(1);
    Find(kSkillWindowId)->SetVisible(1);
    Find(kCharacterWindowId)->SetVisible(1);
    m_pField->ShowTeleportListWindow(1, 0);
    EXPECT_FALSE(Shown(kInventoryWindowId));
    EXPECT_FALSE(Shown(kSkillWindowId));
    EXPECT_FALSE(Shown(kCharacterWindowId));
    EXPECT_EQ(m_pField->m_aTeleportSelection[8], 4);
    m_pField->ShowTeleportListWindow(0, 0);
    EXPECT_FALSE(Shown(kTeleportListWindowId));
    EXPECT_EQ(m_pField->m_aTeleportSelection[8], 0);
}

// Neither window is created here. The tooltip code staying at 12 shows that both calls give up
// before the tooltip is cleared, not merely before something is shown.
TEST_F(WindowFamilyTest, MissingMapOrTeleportWindowDoesNothing) {
    g_nTooltipItemCode = 12;
    m_pField->ToggleWorldMap();
    m_pField->ShowTeleportListWindow(1, 0);
    EXPECT_EQ(g_nTooltipItemCode, 12);
    g_nTooltipItemCode = -1;
}

} // namespace
