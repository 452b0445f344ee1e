// The tables through which other folders reach the field scene, on the real road: the whole field start on
// the sample data, with every table emptied first, installs every entry and each entry acts on the started
// scene; and the item grids, the keys and the skill bars that depend on them behave as the player sees it
// (the portal scroll opens its list, 'q' uses up a potion, a skill dropped on a bar plays its sound).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/human_fx_recorder.h"
#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "core/render_hooks.h"
#include "field/field_item_state.h"
#include "field/field_scene.h"
#include "field/field_start.h"
#include "field_started_fixture.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/skill_rules.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_map.h"
#include "scenes/scenes_test_support.h"
#include "social/quick_menu.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"

// The status messages' two routines (their header cannot share a file with the item messages' one).
bool StatusLinksInstalled();
// Carries the two routines from SetUp to TearDown. Plain function pointers let this file keep them
// without the header that declares them.
struct StatusLinksSaved {
    void (*pfnBagTabs)() = nullptr;
    void (*pfnRefine)() = nullptr;
};
StatusLinksSaved TakeStatusLinks();
void PutStatusLinks(const StatusLinksSaved& r);

namespace {

constexpr uint16_t kMsgUseItem = 883;
constexpr uint16_t kMsgSkillBarUpdate = 888;
constexpr int32_t kHpPotion = 400;
constexpr int32_t kPortalScroll = 3433; // list page 1
// The effect number under which DefineItem stores an item's kind, so kind 195 becomes the pair
// {38, 195} in the first effect.
constexpr int32_t kItemKindEffect = 38;
constexpr int32_t kTeleportListWindowId = 12544;
constexpr int32_t kSecondSkillBarId = 65645;
constexpr int32_t kRightPress = 0x204;

// The null entries of a table made only of function pointers.
template <typename T> std::vector<size_t> EmptyEntries(const T& rTable) {
    // The copy below reads the table as whole pointers, so a size that is not a multiple of one
    // must not compile. The check cannot see the members' types: a pointer-sized integer that is 0
    // would count as an empty entry.
    static_assert(sizeof(T) % sizeof(void*) == 0);
    std::vector<uintptr_t> v(sizeof(T) / sizeof(void*));
    std::memcpy(v.data(), &rTable, sizeof(T));
    std::vector<size_t> vEmpty;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == 0) {
            vEmpty.push_back(i);
        }
    }
    return vEmpty;
}

// Past the first 6000 ms of the clock, which the field's input lock keeps for itself.
constexpr uint32_t kHookRoadStartTime = 200000;

// Keeps process-wide state from leaking between tests. SetUp saves and empties the tables, a test
// fills records and definitions (DefineItem saves what it replaces), Start runs the field start,
// and TearDown puts the saved values back once the scene is gone.
class FieldHookRoad : public fieldroad::FieldRoadTest {
protected:
    FieldHookRoad() : FieldRoadTest(kHookRoadStartTime) {}
    void SetUp() override {
        FieldRoadTest::SetUp();
        ASSERT_TRUE(m_Sounds.Start());
        m_SavedGrid = g_GridWindowHooks;
        m_SavedItem = g_FieldItemHooks;
        m_SavedWindows = g_HumanFieldWindowHooks;
        m_SavedLinks = TakeStatusLinks();
        // Nothing is left from earlier tests: whatever is set after the start, the start set.
        g_GridWindowHooks = GridWindowHooks{};
        g_FieldItemHooks = FieldItemHooks{};
        g_HumanFieldWindowHooks = HumanFieldWindowHooks{};
    }
    void TearDown() override {
        // The scene goes first, while the hooks its start installed are still in the tables. Tests
        // that already left the scene come through here again, so LeaveScene has to stand a second
        // call.
        LeaveScene();
        g_GridWindowHooks = m_SavedGrid;
        g_FieldItemHooks = m_SavedItem;
        g_HumanFieldWindowHooks = m_SavedWindows;
        PutStatusLinks(m_SavedLinks);
        for (const auto& [nCode, rDef] : m_SavedDefs) {
            g_aItemDefs[nCode] = rDef;
        }
        m_Sounds.Stop();
        FieldRoadTest::TearDown();
    }
    // An item of the given kind (effect 38), one cell.
    void DefineItem(int32_t nCode, int32_t nKind) {
        // Saves on the first call for a code alone; on a second call the table already holds the
        // test's own definition, which must not become the one restored.
        if (m_SavedDefs.count(nCode) == 0) {
            m_SavedDefs.emplace(nCode, g_aItemDefs[nCode]);
        }
        ItemDef& r = g_aItemDefs[nCode];
        // Clears the whole definition, so fields set by hand, such as m_nTextureNumber, have to be
        // written after this call.
        r = ItemDef{};
        r.m_aEffects[0] = ItemDefEffect{int16_t(kItemKindEffect), int16_t(nKind)};
    }
    static ItemSlot Stack(int32_t nCode, int nAmount) {
        ItemSlot s{};
        s.m_nItemCode = int16_t(nCode);
        SetItemAmount(s, nAmount);
        return s;
    }
    // Inventory records, item definitions and skill-bar entries are filled before this call, since
    // the start builds the bag and bar items from them.
    KXFieldScene& Start() {
        StartField();
        if (g_pCursor == nullptr) {
            g_pCursor = &m_Cursor;
        }
        // Drops the sounds the start played, so a later Take holds just what the tested action
        // caused.
        m_Sounds.Take();
        return *m_pScene;
    }
    SGridControl& Bag(int nPage) {
        SGridControl* p = m_pScene->m_apBagGrids[nPage];
        EXPECT_NE(p, nullptr) << "the sample layout has bag page " << nPage;
        return *p;
    }
    // A right press on a bag cell, as the control walk hands it to the grid.
    void RightPress(SGridControl& rGrid, int nColumn, int nRow) {
        // The cell size is cut to whole pixels before it is multiplied. A width of 179 over 5
        // columns gives 35.8, cut to 35; column 2 then starts 70 pixels in, and the point pressed
        // lies 71 pixels in.
        const float fCellW = float(int(rGrid.m_fWidth / float(rGrid.m_nColumns)));
        const float fCellH = float(int(rGrid.m_fHeight / float(rGrid.m_nRows)));
        // The extra pixel moves the point off the cell's border, so that cutting it to an integer
        // cannot land it in the cell before.
        rGrid.OnMouseEvent(kRightPress, 0, int(rGrid.m_fX + fCellW * float(nColumn) + 1.0f),
                           int(rGrid.m_fY + fCellH * float(nRow) + 1.0f));
    }

    humanfx::SoundRecorder m_Sounds;
    SCursor m_Cursor{-1, 0.0f, 0.0f, 32.0f, 32.0f}; // only when the start leaves no cursor

private:
    GridWindowHooks m_SavedGrid;
    FieldItemHooks m_SavedItem;
    HumanFieldWindowHooks m_SavedWindows;
    StatusLinksSaved m_SavedLinks;
    std::map<int32_t, ItemDef> m_SavedDefs;
};

// SetUp emptied the three hook tables after the base fixture was set up, so a non-null entry in
// them here was put there by the start.
TEST_F(FieldHookRoad, TheFieldStartInstallsEveryEntryOfEveryTable) {
    Start();
    EXPECT_EQ(EmptyEntries(g_GridWindowHooks), std::vector<size_t>{}) << "entries of GridWindowHooks";
    EXPECT_EQ(EmptyEntries(g_FieldItemHooks), std::vector<size_t>{}) << "entries of FieldItemHooks";
    EXPECT_EQ(EmptyEntries(g_HumanFieldWindowHooks), std::vector<size_t>{}) << "entries of HumanFieldWindowHooks";
    EXPECT_TRUE(StatusLinksInstalled()) << "both routines of HumanStatusLinks";
    // The render device of the game (the fixture's) installs its own table when it is made.
    EXPECT_EQ(EmptyEntries(g_SceneRenderHooks), std::vector<size_t>{}) << "entries of SceneRenderHooks";
}

// Calls the hooks as another folder would and checks the scene's own state afterwards. h and f are
// references to the global tables, not copies, so the calls after LeaveScene go through whatever
// the tables hold then.
TEST_F(FieldHookRoad, TheInstalledEntriesActOnTheStartedScene) {
    KXFieldScene& r = Start();
    const GridWindowHooks& h = g_GridWindowHooks;
    const FieldItemHooks& f = g_FieldItemHooks;
    SControl* pSecondBar = Find(kSecondSkillBarId);
    ASSERT_NE(pSecondBar, nullptr);
    pSecondBar->SetVisible(1);
    EXPECT_TRUE(h.pfnIsSecondSkillBarShown());
    pSecondBar->SetVisible(0);
    EXPECT_FALSE(h.pfnIsSecondSkillBarShown());
    r.m_pControlContainer->SetFocus(pSecondBar);
    EXPECT_TRUE(h.pfnHasFieldFocus());
    r.m_pControlContainer->SetFocus(nullptr);
    EXPECT_FALSE(h.pfnHasFieldFocus());
    KXHuman picked;
    r.m_pPickedHuman = &picked;
    h.pfnClearPickedCharacter();
    EXPECT_EQ(r.m_pPickedHuman, nullptr);
    ASSERT_NE(r.m_pChatList, nullptr);
    const int32_t nRows = r.m_pChatList->GetItemCount();
    f.AddChatLine("bag full", 0xFFFFAAAA);
    EXPECT_EQ(r.m_pChatList->GetItemCount(), nRows + 1);
    f.ShowCargoWindow(1);
    ASSERT_NE(r.m_pCargoWindow, nullptr);
    EXPECT_EQ(r.m_pCargoWindow->IsVisible(), 1);
    EXPECT_TRUE(h.pfnIsCargoWindowShown());
    f.ShowNpcShopWindow(0);
    EXPECT_FALSE(f.IsNpcShopWindowShown());
    f.ShowListWindow();
    ASSERT_NE(Find(8705), nullptr);
    EXPECT_EQ(Find(8705)->IsVisible(), 1);
    // Gone with the scene: every entry answers "not mine".
    LeaveScene();
    EXPECT_FALSE(h.pfnIsSecondSkillBarShown());
    EXPECT_FALSE(h.pfnHasFieldFocus());
    EXPECT_FALSE(h.pfnIsTooltipBlockingWindowShown());
    EXPECT_FALSE(f.IsNpcShopWindowShown());
    EXPECT_EQ(f.OnPacketEvent(0, nullptr), 0);
    // These three calls return nothing to compare; the check is that they come back with no scene
    // to act on.
    h.pfnClearPickedCharacter();
    h.pfnRefreshSkillBars();
    f.AddChatLine("nobody", 0);
}

// The grids the start's control groups bind are the ones the grid hooks hand to the other folders.
TEST_F(FieldHookRoad, TheHooksHandOutTheGridsTheStartBound) {
    KXFieldScene& r = Start();
    const GridWindowHooks& h = g_GridWindowHooks;
    // Each grid is found by its control id and again through the hook, and both must give the same
    // object; a matching kind alone would not show that.
    for (int32_t i = 0; i < kFieldQuickUseGrids; ++i) {
        auto* pQuick = dynamic_cast<SGridControl*>(Find(kFieldQuickUseGridFirst + i));
        ASSERT_NE(pQuick, nullptr) << "the sample layout has quick-use grid " << i;
        EXPECT_EQ(pQuick->m_nGridKind, 18 + i);
        EXPECT_EQ(h.pfnGetQuickUseGrid(i), pQuick);
    }
    // One past the last index and a negative one must both answer null instead of reading outside
    // the array.
    EXPECT_EQ(h.pfnGetQuickUseGrid(kFieldQuickUseGrids), nullptr);
    EXPECT_EQ(h.pfnGetQuickUseGrid(-1), nullptr);
    auto* pCargo = dynamic_cast<SGridControl*>(Find(kCargoPageGridFirst + 2));
    ASSERT_NE(pCargo, nullptr);
    EXPECT_EQ(pCargo->m_nGridKind, 2);
    EXPECT_EQ(h.pfnGetCargoGrid(2), pCargo);
    EXPECT_EQ(h.pfnGetCargoGrid(kFieldBagPages), nullptr);
    EXPECT_EQ(h.pfnGetCurrentBagGrid(), Find(kBagPageGridFirst));
    ASSERT_NE(r.m_pCargoWindow, nullptr);
    r.m_pCargoWindow->SetVisible(0);
    EXPECT_FALSE(h.pfnIsCargoWindowShown());
    r.m_pCargoWindow->SetVisible(1);
    EXPECT_TRUE(h.pfnIsCargoWindowShown());
    h.pfnSetPendingInputCode(4);
    EXPECT_EQ(r.m_nPendingInputCode, 4);
    *h.pfnTradeOfferTime() = 77;
    // The hook hands out the address of the scene's own field, so the write shows in the scene.
    // Such a pointer must not be kept past LeaveScene.
    EXPECT_EQ(r.m_nTradeOfferTime, 77u);
    // Gone with the scene: every grid hook answers "not mine".
    LeaveScene();
    EXPECT_FALSE(h.pfnIsCargoWindowShown());
    EXPECT_EQ(h.pfnGetCurrentBagGrid(), nullptr);
    EXPECT_EQ(h.pfnGetQuickUseGrid(0), nullptr);
    EXPECT_EQ(h.pfnLastItemUseTime(), nullptr);
}

// The sale asked about a bag item goes to the shop grid the start bound, with that shop's owner.
TEST_F(FieldHookRoad, ConfirmingTheSaleSendsThePendingItemToTheBoundShop) {
    constexpr int32_t kItem = 101;
    // The record is one flat array with 30 slots a page in rows of 5: page * 30 + row * 5 +
    // column, here 2 * 30 + 2 * 5 + 1 = 71.
    constexpr int32_t kBagSlot = 71; // page 2, column 1, row 2
    DefineItem(kItem, 0);
    m_pManager->m_OwnCharacter.m_aInventory[kBagSlot] = Stack(kItem, 1);
    KXFieldScene& r = Start();
    auto* pShop = dynamic_cast<SGridControl*>(Find(kFieldNpcShopGridId));
    ASSERT_NE(pShop, nullptr);
    EXPECT_EQ(r.m_pNpcShopGrid, pShop);
    EXPECT_EQ(pShop->m_nGridKind, 1);
    pShop->m_nOwnerValue = 0x3344;
    // Set by hand in place of the sale question, which would leave the item here until the player
    // answers.
    g_pPendingGridItem = Bag(2).PickItemWithOrigin(1, 2);
    ASSERT_NE(g_pPendingGridItem, nullptr) << "the start puts the record's item in the bag";
    EXPECT_EQ(r.OnClick(890), 1);
    std::vector<std::vector<uint8_t>> v = SentOfType(890);
    ASSERT_EQ(v.size(), 1u);
    // The fields start at byte 12: two bytes for the shop's owner, two for the source and four for
    // the bag slot, 20 in all.
    ASSERT_EQ(v[0].size(), 20u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 12), 0x3344);
    EXPECT_EQ(GetMsgU16(v[0].data(), 14), 1) << "from the bag";
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), uint32_t(kBagSlot));
    // Clearing the pending item is what keeps a second OK from selling it again, as the second
    // click below shows.
    EXPECT_EQ(g_pPendingGridItem, nullptr);
    EXPECT_NE(Bag(2).PickItemWithOrigin(1, 2), nullptr) << "the server's answer removes it";
    // Nothing pending: nothing sent.
    EXPECT_EQ(r.OnClick(890), 1);
    // This also rests on SentOfType removing what it returns: the first sale was taken out by the
    // earlier read.
    EXPECT_TRUE(SentOfType(890).empty());
}

// A bag item dropped on the kind-23 grid the start bound asks 740; the OK sends it and deletes the item.
TEST_F(FieldHookRoad, ABagItemDroppedOnTheKindTwentyThreeGridIsSentOnTheOk) {
    constexpr int32_t kItem = 101;
    constexpr int32_t kBagSlot = 47; // page 1, column 2, row 3
    DefineItem(kItem, 0);
    m_pManager->m_OwnCharacter.m_aInventory[kBagSlot] = Stack(kItem, 1);
    KXFieldScene& r = Start();
    auto* pGrid = dynamic_cast<SGridControl*>(Find(kFieldKindTwentyThreeGridId));
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->m_nGridKind, 23);
    SGridControlItem* pItem = Bag(1).PickItemWithOrigin(2, 3);
    ASSERT_NE(pItem, nullptr);
    ASSERT_EQ(g_pCursor->BeginDrag(pItem), 1);
    // The hovered item is set too, so that the last checks show the OK clearing this pointer
    // rather than finding it null from the start.
    g_pHoveredGridItem = pItem;
    // 0x202 is the left button release that ends a drag. The drop only asks: the item becomes
    // pending and the box gets code 740, the same code the OK hands to OnClick.
    EXPECT_EQ(pGrid->DropCarriedItem(0, 0, 0x202, 0), 2);
    SMessageBox* pConfirm = r.GetConfirmBox();
    ASSERT_NE(pConfirm, nullptr);
    EXPECT_EQ(pConfirm->GetRequestCode(), 740);
    EXPECT_EQ(pConfirm->IsVisible(), 1);
    EXPECT_EQ(g_pPendingGridItem, pItem);
    EXPECT_TRUE(SentOfType(740).empty()) << "nothing goes out before the OK";

    EXPECT_EQ(r.OnClick(740), 1);
    std::vector<std::vector<uint8_t>> v = SentOfType(740);
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 20u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), uint32_t(kBagSlot));
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), uint32_t(kItem));
    // With the item deleted, its cell has to be free and the pending, hovered and carried pointers
    // null; one that was left would point to freed memory.
    EXPECT_EQ(Bag(1).PickItemWithOrigin(2, 3), nullptr);
    EXPECT_EQ(Bag(1).GetCell(2, 3), 0);
    EXPECT_EQ(g_pPendingGridItem, nullptr);
    EXPECT_EQ(g_pHoveredGridItem, nullptr);
    EXPECT_EQ(g_pCursor->m_pCarried, nullptr);
}

TEST_F(FieldHookRoad, ThePortalScrollOpensTheListOfItsDestinations) {
    DefineItem(kPortalScroll, 195);
    m_pManager->m_OwnCharacter.m_aInventory[2] = Stack(kPortalScroll, 1);
    Start();
    SControl* pList = Find(kTeleportListWindowId);
    ASSERT_NE(pList, nullptr);
    // The window must start hidden, or the visible check after the press would prove nothing.
    ASSERT_EQ(pList->IsVisible(), 0);
    RightPress(Bag(0), 2, 0);
    EXPECT_EQ(pList->IsVisible(), 1) << "the portal choice waits in the list window";
    EXPECT_TRUE(SentOfType(kMsgUseItem).empty()) << "the use goes out with the chosen destination";
}

// One key press runs the whole path: find the first potion stack, send message 883, lower the
// amount in the bag and, once the last potion is used, take the item out of the grid and the
// record.
TEST_F(FieldHookRoad, QUsesUpTheFirstHpPotionStackThenItsLastOne) {
    DefineItem(kHpPotion, 1);
    m_pManager->m_OwnCharacter.m_aInventory[3] = Stack(kHpPotion, 2);
    KXFieldScene& r = Start();
    SGridControl& rBag = Bag(0);
    ASSERT_NE(rBag.PickItemWithOrigin(3, 0), nullptr) << "the start puts the record's potion in the bag";
    EXPECT_EQ(r.OnCharEvent('q', 0), 1);
    std::vector<std::vector<uint8_t>> v = SentOfType(kMsgUseItem);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), 3u);
    EXPECT_EQ(GetItemAmount(*rBag.PickItemWithOrigin(3, 0)->GetItem()), 1) << "the stack is lowered at once";
    const std::vector<int32_t> vSounds = m_Sounds.Take();
    EXPECT_NE(std::find(vSounds.begin(), vSounds.end(), 41), vSounds.end());
    // Within 200 ms of the last use nothing goes out.
    r.OnCharEvent('q', 0);
    EXPECT_TRUE(SentOfType(kMsgUseItem).empty());
    EXPECT_EQ(GetItemAmount(*rBag.PickItemWithOrigin(3, 0)->GetItem()), 1);
    // The clock of this fixture starts at 200000 ms, so a last use at 0 lies far outside the 200
    // ms limit.
    r.m_nLastItemUseTime = 0; // long ago
    EXPECT_EQ(r.OnCharEvent('Q', 0), 1);
    EXPECT_EQ(SentOfType(kMsgUseItem).size(), 1u);
    EXPECT_EQ(rBag.PickItemWithOrigin(3, 0), nullptr) << "the last potion leaves the bag";
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_aInventory[3].m_nItemCode, 0) << "and the record";
}

// The two outcomes differ: affect 32 stops the use with 0, while a potion whose kind is not 1
// gives 1 with no message and the stack still at 2. A return of 1 therefore does not mean that a
// potion was used.
TEST_F(FieldHookRoad, QIsRefusedUnderAffect32AndAPotionOfAnotherKindSendsNothing) {
    DefineItem(kHpPotion, 7);
    m_pManager->m_OwnCharacter.m_aInventory[0] = Stack(kHpPotion, 2);
    KXFieldScene& r = Start();
    ASSERT_NE(r.m_pMyHuman, nullptr);
    r.m_pMyHuman->m_bAffect32 = 1;
    EXPECT_EQ(r.UseFirstHpPotion(), 0);
    r.m_pMyHuman->m_bAffect32 = 0;
    EXPECT_EQ(r.UseFirstHpPotion(), 1) << "not of kind 1: the refresh runs, nothing is sent";
    EXPECT_TRUE(SentOfType(kMsgUseItem).empty());
    EXPECT_EQ(GetItemAmount(*Bag(0).PickItemWithOrigin(0, 0)->GetItem()), 2);
    EXPECT_EQ(r.UseFirstMpPotion(), 0) << "no MP potion in the bags";
}

// Using up the last potion by key ends a drag of that potion only: whatever else the player carries on the
// cursor stays there, whether 'q' went to the potion search or to quick slot Q holding the potion.
struct PotionDragCase {
    const char* szName;
    // Puts the potion on quick slot 0 as well, which makes 'q' use that slot instead of searching
    // the bags.
    bool bQuickSlot;
    // Chooses the item on the cursor: the potion about to be used up, or the sword, which must
    // stay there.
    bool bDragPotion;
};
class FieldPotionDrag : public FieldHookRoad, public testing::WithParamInterface<PotionDragCase> {
protected:
    // A press and a release on a cell, as the control walk hands them to the grid.
    static void Click(SGridControl& rGrid, int nColumn, int nRow) {
        const float fCellW = float(int(rGrid.m_fWidth / float(rGrid.m_nColumns)));
        const float fCellH = float(int(rGrid.m_fHeight / float(rGrid.m_nRows)));
        const int nX = int(rGrid.m_fX + fCellW * float(nColumn) + 1.0f);
        const int nY = int(rGrid.m_fY + fCellH * float(nRow) + 1.0f);
        rGrid.OnMouseEvent(kLeftPress, 0, nX, nY);
        rGrid.OnMouseEvent(kLeftRelease, 0, nX, nY);
    }
    static constexpr uint32_t kLeftPress = 0x201;
    static constexpr uint32_t kLeftRelease = 0x202;
};

// A stack of one makes a single key press delete the potion, so a drag of it must end in the same
// step or the cursor would hold a deleted item. The sword's slot 7 is row 1, column 2 of page 0 (1
// * 5 + 2).
TEST_P(FieldPotionDrag, TheLastPotionEndsOnlyADragOfItself) {
    const PotionDragCase& c = GetParam();
    constexpr int32_t kSword = 1201;
    DefineItem(kHpPotion, 1);
    DefineItem(kSword, 0);
    m_pManager->m_OwnCharacter.m_aInventory[3] = Stack(kHpPotion, 1);
    m_pManager->m_OwnCharacter.m_aInventory[7] = Stack(kSword, 1);
    KXFieldScene& r = Start();
    ASSERT_NE(g_pCursor, nullptr);
    SGridControl& rBag = Bag(0);
    SGridControlItem* pPotion = rBag.PickItemWithOrigin(3, 0);
    SGridControlItem* pSword = rBag.PickItemWithOrigin(2, 1);
    ASSERT_NE(pPotion, nullptr);
    ASSERT_NE(pSword, nullptr);
    if (c.bQuickSlot) {
        SGridControl* pQuick = r.m_apQuickUseGrids[0];
        ASSERT_NE(pQuick, nullptr);
        ASSERT_EQ(pQuick->AddItem(pPotion->GetItem(), 0, 0), 1);
    }
    SGridControlItem* pDragged = c.bDragPotion ? pPotion : pSword;
    Click(rBag, pDragged->m_nColumn, pDragged->m_nRow);
    ASSERT_EQ(g_pCursor->m_pCarried, pDragged) << "a click on a bag item picks it up";
    // Puts the 200 ms limit out of play, as a refused use would leave the potion in the bag and on
    // the cursor.
    r.m_nLastItemUseTime = 0;
    m_Sounds.Take();
    EXPECT_EQ(r.OnCharEvent('q', 0), 1);
    EXPECT_EQ(SentOfType(kMsgUseItem).size(), 1u);
    EXPECT_EQ(rBag.PickItemWithOrigin(3, 0), nullptr) << "the last potion leaves the bag";
    if (c.bQuickSlot) {
        EXPECT_EQ(r.m_apQuickUseGrids[0]->PickItemAt(0, 0), nullptr) << "and its quick slot";
    }
    if (c.bDragPotion) {
        EXPECT_EQ(g_pCursor->m_pCarried, nullptr);
        EXPECT_EQ(g_pCursor->m_nMode, kCursorModeFree);
    } else {
        EXPECT_EQ(g_pCursor->m_pCarried, pSword) << "the sword stays on the cursor";
        EXPECT_EQ(g_pCursor->m_nMode, kCursorModeCarrying);
        // Picking an item up does not take it out of the bag, so the grid still finds the carried
        // sword at its origin.
        EXPECT_EQ(rBag.PickItemWithOrigin(2, 1), pSword);
    }
}

// Covers the four combinations of the two flags. GoogleTest builds the test names from szName, so
// each must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Keys, FieldPotionDrag,
                         testing::Values(PotionDragCase{"PotionKeyWhileCarryingASword", false, false},
                                         PotionDragCase{"PotionKeyWhileCarryingThePotion", false, true},
                                         PotionDragCase{"QuickSlotWhileCarryingASword", true, false},
                                         PotionDragCase{"QuickSlotWhileCarryingThePotion", true, true}),
                         [](const auto& info) { return std::string(info.param.szName); });

// A drop shows in three places: the entry in m_abySkillBar changes, message 888 goes out, and the
// scene builds the bar's items again from the entries. The last check reads the rebuilt item, not
// the one that was dropped.
TEST_F(FieldHookRoad, ASkillDroppedOnABarPlaysItsSoundAndShowsOnTheRebuiltBar) {
    constexpr int32_t kSkillItem = 5010;
    DefineItem(kSkillItem, 0);
    g_aItemDefs[kSkillItem].m_nTextureNumber = 10;
    KXFieldScene& r = Start();
    SGridControl* pBar = dynamic_cast<SGridControl*>(Find(65644));
    ASSERT_NE(pBar, nullptr);
    // A one-cell grid outside the scene serves as the source of the drag, so no skill window is
    // needed.
    SGridControl carrier(-1, 1, 1, 0.0f, 0.0f, 35.0f, 35.0f, 0);
    ItemSlot s{};
    s.m_nItemCode = int16_t(kSkillItem);
    ASSERT_EQ(carrier.AddItem(&s, 0, 0), 1);
    ASSERT_EQ(g_pCursor->BeginDrag(carrier.m_apItems[0]), 1);
    EXPECT_EQ(pBar->DropCarriedItem(4, 0, 0x202, 0), 2);
    EXPECT_EQ(m_pManager->m_abySkillBar[4], 10);
    EXPECT_EQ(SentOfType(kMsgSkillBarUpdate).size(), 1u);
    const std::vector<int32_t> vSounds = m_Sounds.Take();
    EXPECT_NE(std::find(vSounds.begin(), vSounds.end(), 31), vSounds.end());
    ASSERT_NE(pBar->PickItemAt(4, 0), nullptr);
    EXPECT_EQ(pBar->PickItemAt(4, 0)->GetItemCode(), kSkillItem) << "rebuilt by the scene from entry 4";
    (void)r;
}

// The Delete key through the game's key walk, with the second skill-bar row shown by its button: the chosen
// entry of that row (column + 10) is cleared and goes out so in the 888 message; the first row is kept.
struct SecondRowDeleteCase {
    const char* szName;
    // The digit keys run from '1' to '0' across the row, so '4' is column 3 and '0' is column 9.
    char cKey;
    int32_t nColumn;
};
class FieldHookRoadDelete : public FieldHookRoad, public testing::WithParamInterface<SecondRowDeleteCase> {};
// Delete acts on the slot chosen last. The digit key stores it in m_bySkillBarSlot with the shown
// row counted in, so '4' gives 13 here; without the 10 added for the second row, Delete would
// clear entry 3 of the hidden one.
TEST_P(FieldHookRoadDelete, DeleteClearsTheChosenEntryOfTheShownSecondRow) {
    constexpr int32_t kShowSecondRowButton = 65647;
    constexpr int32_t kKeyDelete = 0x2E;
    const SecondRowDeleteCase& c = GetParam();
    uint8_t* pbyBar = m_pManager->m_abySkillBar;
    for (int32_t i = 0; i < 10; ++i) {
        // The 20 entries all differ, so a clear in the wrong row or a shifted message shows up:
        // column 3 holds 23 in the first row and 43 in the second.
        pbyBar[i] = uint8_t(20 + i);
        pbyBar[10 + i] = uint8_t(40 + i);
    }
    KXFieldScene& r = Start();
    // The rows have to be swapped before the digit key is pressed, since the slot it chooses
    // depends on the row shown.
    r.OnControlEvent(kShowSecondRowButton, 0);
    auto* pSecond = dynamic_cast<SGridControl*>(Find(kSecondSkillBarId));
    ASSERT_NE(pSecond, nullptr);
    ASSERT_EQ(pSecond->IsVisible(), 1);
    ASSERT_EQ(Find(65644)->IsVisible(), 0);
    r.OnCharEvent(c.cKey, 0);
    ASSERT_EQ(m_pManager->m_bySkillBarSlot, 10 + c.nColumn);
    ASSERT_NE(pSecond->PickItemAt(c.nColumn, 0), nullptr) << "the row holds all ten slots";
    EXPECT_EQ(pSecond->PickItemAt(c.nColumn, 0)->m_Sprite.m_nPicture, 200);
    // Empties the recorded messages, so the single 888 found later must come from the Delete key.
    Sent();
    m_pManager->DispatchKeyDown(kKeyDelete);
    EXPECT_EQ(pbyBar[10 + c.nColumn], kEmptySkillBarSlot);
    EXPECT_EQ(pbyBar[c.nColumn], uint8_t(20 + c.nColumn)) << "the hidden first row keeps its entry";
    EXPECT_EQ(pSecond->PickItemAt(c.nColumn, 0), nullptr);
    const std::vector<std::vector<uint8_t>> v = SentOfType(kMsgSkillBarUpdate);
    ASSERT_EQ(v.size(), 1u);
    // Twelve bytes in front and one byte for each of the 20 entries of both rows make 32.
    ASSERT_EQ(v[0].size(), 32u);
    for (int32_t i = 0; i < 20; ++i) {
        const uint8_t byExpected = i == 10 + c.nColumn ? kEmptySkillBarSlot : pbyBar[i];
        EXPECT_EQ(v[0][size_t(12 + i)], byExpected) << "entry " << i;
    }
}
const SecondRowDeleteCase kSecondRowDeleteCases[] = {
    {.szName = "Column3", .cKey = '4', .nColumn = 3},
    {.szName = "Column7", .cKey = '8', .nColumn = 7},
    {.szName = "Column9", .cKey = '0', .nColumn = 9},
};
INSTANTIATE_TEST_SUITE_P(Columns, FieldHookRoadDelete, testing::ValuesIn(kSecondRowDeleteCases),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
