// The item grid's mouse hub and keys: the cell under the pointer, the order in which the window hooks and
// the item actions are offered, the press throttle on a fake clock, refused kinds, hover, drag and drop
// between grids, the stack-split prompt, the skill-bar shortcuts and the skill-bar request bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_translator.h"
#include "grid_test_support.h"
#include "ui/s_skill_bar_message.h"

namespace {

using gridtest::GridTest;

// Feeds mouse and key events to a grid and compares the exact sequence of calls that follows. The
// item actions of LoggingGrid and the window hooks set by InstallLoggingHooks append to one shared
// log, so a single comparison proves what ran, what did not, and in which order. Time comes from a
// fake clock that moves when a test writes to it. The fixture clears the log, installs that clock
// and makes its own cursor the global one before each test. The last tests need no grid: they
// check how skill-bar entries are converted and laid out in the request.
std::vector<std::string> g_vLog;
uint32_t g_uClock = 0;
uint32_t FakeClock() {
    return g_uClock;
}

// Grid whose item actions log their calls (and answer what the test sets).
class LoggingGrid : public SGridControl {
public:
    // The same 35-pixel cells at (10, 20) that X and Y of the fixture assume; change them
    // together.
    LoggingGrid() : SGridControl(-1, 6, 5, 10.0f, 20.0f, 175.0f, 210.0f, 0) {}
    // The last argument of Note is the answer given to the hub. For hover and drop, 2 lets the hub
    // carry on and 1 becomes its own result, which is why those two can be set by a test.
    int32_t OnItemPress(int32_t c, int32_t r) override { return Note("press", c, r, 2); }
    int32_t OnItemRightPress(int32_t c, int32_t r, int32_t) override { return Note("rightpress", c, r, 2); }
    int32_t OnCtrlRightRelease(int32_t c, int32_t r) override { return Note("rightrelease", c, r, 0); }
    int32_t OnHoverCell(int32_t c, int32_t r, int32_t) override { return Note("hover", c, r, m_nHoverResult); }
    int32_t QuickMoveItem(int32_t c, int32_t r) override { return Note("quickmove", c, r, 0); }
    int32_t DropCarriedItem(int32_t c, int32_t r, uint32_t, uint32_t) override {
        // Plays the part of a drop that accepts the item: once g_pHeldGridItem is set, the hub
        // goes on to MoveHeldItem. Left null, the drop changes nothing and is merely logged.
        if (m_pAccept != nullptr) {
            g_pHeldGridItem = m_pAccept;
        }
        return Note("drop", c, r, m_nDropResult);
    }
    int32_t MoveHeldItem(int32_t c, int32_t r) override { return Note("moveheld", c, r, 0); }
    int32_t OnItemClick(int32_t c, int32_t r) override { return Note("click", c, r, m_nClickResult); }

    int32_t m_nHoverResult = 2;
    int32_t m_nDropResult = 2;
    int32_t m_nClickResult = 2;
    SGridControlItem* m_pAccept = nullptr;

private:
    int32_t Note(const char* sz, int32_t c, int32_t r, int32_t nResult) {
        g_vLog.push_back(std::string(sz) + "(" + std::to_string(c) + "," + std::to_string(r) + ")");
        return nResult;
    }
};

// The hooks capture nothing, so the flag is a static local, which a lambda may read without a
// capture. It is rewritten on each call and also governs hooks installed earlier. Of all the
// hooks, the auction list and enchant ones alone answer with it. Hooks not assigned here, such as
// the cargo window and page lock queries, keep the value they had.
void InstallLoggingHooks(bool bTakeAll = false) {
    static bool s_bTake;
    s_bTake = bTakeAll;
    GridWindowHooks& h = g_GridWindowHooks;
    // push_back returns nothing, so the comma operator logs first and then yields the hook's
    // answer in one expression.
    h.pfnOnSkillFxGridClick = [](int32_t, uint32_t, int32_t) { return g_vLog.push_back("skillfx"), false; };
    h.pfnOnChatLinkGridClick = [](SGridControl*, uint32_t, int32_t, int32_t) {
        return g_vLog.push_back("chatlink"), 0;
    };
    // Logs the third argument alone, which is the index of the item being offered; the hub makes
    // this call once per item in the grid.
    h.pfnSlotMoveOnGridEvent = [](int32_t, int32_t, int32_t i) { g_vLog.push_back("slotmove" + std::to_string(i)); };
    h.pfnOnPointShopGridClick = [](int32_t) { return g_vLog.push_back("pointshop"), false; };
    h.pfnOnWingWorkshopGridClick = [](int32_t, int32_t, int32_t) { return g_vLog.push_back("wing"), false; };
    h.pfnOnMercenaryGearGridClick = [](int32_t) { return g_vLog.push_back("gear"), false; };
    h.pfnOnAuctionListGridClick = [](int32_t, int32_t, int32_t) { return g_vLog.push_back("auctionlist"), s_bTake; };
    h.pfnOnAuctionGridClick = [](int32_t, SGridControl*, int32_t, int32_t) {
        return g_vLog.push_back("auction"), false;
    };
    h.pfnOnEnchantGridClick = [](int32_t, SGridControl*, int32_t, int32_t) {
        return g_vLog.push_back("enchant"), s_bTake;
    };
    h.pfnOnMercenaryBagGridClick = [](int32_t, SGridControl*, int32_t, int32_t) {
        return g_vLog.push_back("mercbag"), false;
    };
    h.pfnOnSkillBarKey = [](int32_t nChar, int32_t) { g_vLog.push_back(std::string("skillkey:") + char(nChar)); };
    h.pfnFitTooltipFrame = [] { g_vLog.push_back("fittooltip"); };
    h.pfnPromptItemText = [](int32_t nCode, int32_t nValue, const char*) {
        g_vLog.push_back("prompt" + std::to_string(nCode) + "," + std::to_string(nValue));
    };
    h.pfnRefreshSkillBars = [] { g_vLog.push_back("refreshbars"); };
}

using Log = std::vector<std::string>;

class GridMouseTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        MakeDevice();
        MakeScene();
        DefineItem(101, 0);
        g_vLog.clear();
        // Well above 500, because a new grid has a last press time of 0 and its first press would
        // otherwise fall inside the throttle window.
        g_uClock = 100000;
        // SetGridClock returns the clock it replaces; TearDown puts that one back, so later tests
        // don't run on the fake time.
        m_pfnOldClock = SetGridClock(FakeClock);
        g_pCursor = &m_Cursor;
    }
    void TearDown() override {
        SetGridClock(m_pfnOldClock);
        g_vLog.clear();
        GridTest::TearDown();
    }
    // Pointer at the centre of a cell (the grid sits at 10, 20 with 35-pixel cells).
    static int32_t X(int32_t c) { return 10 + c * 35 + 17; }
    // Cell (2, 3), for example, gives x = 10 + 70 + 17 = 97 and y = 20 + 105 + 17 = 142.
    static int32_t Y(int32_t r) { return 20 + r * 35 + 17; }

    SCursor m_Cursor{-1, 0.0f, 0.0f, 32.0f, 32.0f};
    GridClock m_pfnOldClock = nullptr;
};

// The released cell (2, 3) is empty, yet the slot-move hook still runs for both items, since it
// goes through the grid's items and not the cell. The click comes last, after each hook has
// declined.
TEST_F(GridMouseTest, ReleaseInsideOffersTheHooksThenTheClickInOrder) {
    LoggingGrid grid;
    const ItemSlot s = Slot(101);
    ASSERT_EQ(grid.AddItem(&s, 0, 0), 1);
    ASSERT_EQ(grid.AddItem(&s, 1, 0), 1);
    InstallLoggingHooks();
    EXPECT_EQ(grid.OnMouseEvent(kMouseLeftUp, 0, X(2), Y(3)), 0);
    EXPECT_EQ(g_vLog,
              (Log{"skillfx", "chatlink", "slotmove0", "slotmove1", "auction", "enchant", "mercbag", "click(2,3)"}));
}

// The auction hook declines and the enchant hook takes the release, so neither the mercenary bag
// hook nor the click is reached, and the hub answers 1. No slot-move entry appears because the
// grid holds no items.
TEST_F(GridMouseTest, AHookThatTakesTheReleaseEndsTheRouting) {
    LoggingGrid grid;
    InstallLoggingHooks(true);
    EXPECT_EQ(grid.OnMouseEvent(kMouseLeftUp, 0, X(0), Y(0)), 1);
    EXPECT_EQ(g_vLog, (Log{"skillfx", "chatlink", "auction", "enchant"}));
}

// Kind 55 answers 1 to both press and release inside the grid, even though each hook declines, and
// never reaches the press or click actions. The point (0, 0) lies outside the grid, which starts
// at (10, 20), so that release gets as far as the skill effect hook and answers 0.
TEST_F(GridMouseTest, WindowHookGridsTakeThePressAndOfferTheReleaseToTheirHooks) {
    LoggingGrid grid;
    grid.m_nGridKind = 55;
    InstallLoggingHooks();
    EXPECT_EQ(grid.OnMouseEvent(kMouseLeftDown, 0, X(0), Y(0)), 1);
    EXPECT_EQ(g_vLog, (Log{"skillfx", "chatlink"}));
    g_vLog.clear();
    EXPECT_EQ(grid.OnMouseEvent(kMouseLeftUp, 0, X(0), Y(0)), 1);
    EXPECT_EQ(g_vLog, (Log{"skillfx", "chatlink", "pointshop", "wing", "gear", "auctionlist"}));
    g_vLog.clear();
    EXPECT_EQ(grid.OnMouseEvent(kMouseLeftUp, 0, 0, 0), 0);
    EXPECT_EQ(g_vLog, (Log{"skillfx"}));
}

TEST_F(GridMouseTest, MoveFitsTheTooltipThenHovers) {
    LoggingGrid grid;
    InstallLoggingHooks();
    EXPECT_EQ(grid.OnMouseEvent(kMouseMove, 0, X(4), Y(5)), 0);
    EXPECT_EQ(g_vLog, (Log{"fittooltip", "hover(4,5)"}));
    // An answer of 1 from the hover action is passed on as the hub's result, where 2 above turned
    // into 0.
    grid.m_nHoverResult = 1;
    EXPECT_EQ(grid.OnMouseEvent(kMouseMove, 0, X(4), Y(5)), 1);
}

TEST_F(GridMouseTest, MovingOffTheGridClearsEveryHoverFlag) {
    LoggingGrid grid;
    const ItemSlot s = Slot(101);
    ASSERT_EQ(grid.AddItem(&s, 0, 0), 1);
    ASSERT_EQ(grid.AddItem(&s, 1, 0), 1);
    grid.m_apItems[0]->m_bHovered = 1;
    grid.m_apItems[1]->m_bHovered = 1;
    // The logging hover action leaves the flags alone, so this move shows that the hub itself does
    // not clear them while the pointer is inside. The next move, to (500, 500), does.
    grid.OnMouseEvent(kMouseMove, 0, X(0), Y(0));
    EXPECT_EQ(grid.m_apItems[0]->m_bHovered, 1);
    grid.OnMouseEvent(kMouseMove, 0, 500, 500);
    EXPECT_EQ(grid.m_apItems[0]->m_bHovered, 0);
    EXPECT_EQ(grid.m_apItems[1]->m_bHovered, 0);
}

struct CellCase {
    int32_t nX;
    int32_t nY;
    const char* szExpected;
};

class GridCellUnderPointerTest : public GridMouseTest, public testing::WithParamInterface<CellCase> {};

// A right press is a handy probe, since with no hooks installed it logs one entry holding the cell
// that was worked out.
TEST_P(GridCellUnderPointerTest, PointerToCell) {
    LoggingGrid grid;
    grid.OnMouseEvent(kMouseRightDown, 0, GetParam().nX, GetParam().nY);
    EXPECT_EQ(g_vLog, (Log{GetParam().szExpected}));
}

// The cell is the offset from the grid's corner divided by 35, rounded down: x = 44 gives 34 / 35
// = 0 and x = 45 gives 1. The right and bottom edges still count as inside, so (185, 230) yields
// column 5 and row 6, one past the last of each. An action must be ready for such a cell.
INSTANTIATE_TEST_SUITE_P(Table, GridCellUnderPointerTest,
                         testing::Values(CellCase{10, 20, "rightpress(0,0)"}, CellCase{44, 54, "rightpress(0,0)"},
                                         CellCase{45, 55, "rightpress(1,1)"}, CellCase{184, 229, "rightpress(4,5)"},
                                         CellCase{185, 230, "rightpress(5,6)"}));

// At 100499 the gap is 499 and the press is dropped; at 100500 it is 500 and passes. The dropped
// press must not renew the stored time, or the third one would be just 1 ms after it and be
// refused too. The time is kept per grid, so the other grid's press goes through at 100499.
TEST_F(GridMouseTest, PressThrottleRefusesWithin500MsOnTheSameGrid) {
    LoggingGrid grid;
    LoggingGrid other;
    EXPECT_EQ(grid.OnMouseEvent(kMouseLeftDown, 0, X(0), Y(0)), 0);
    EXPECT_EQ(grid.m_nLastPressTime, 100000u);
    g_uClock = 100499;
    grid.OnMouseEvent(kMouseLeftDown, 0, X(0), Y(0));
    other.OnMouseEvent(kMouseLeftDown, 0, X(1), Y(0)); // another grid is not throttled
    g_uClock = 100500;
    grid.OnMouseEvent(kMouseLeftDown, 0, X(2), Y(0));
    EXPECT_EQ(g_vLog, (Log{"press(0,0)", "press(1,0)", "press(2,0)"}));
    EXPECT_EQ(grid.m_nLastPressTime, 100500u);
}

class GridRefusedPressTest : public GridMouseTest, public testing::WithParamInterface<int32_t> {};

TEST_P(GridRefusedPressTest, PressOnARefusedKindReachesNoAction) {
    LoggingGrid grid;
    grid.m_nGridKind = GetParam();
    EXPECT_EQ(grid.OnMouseEvent(kMouseLeftDown, 0, X(0), Y(0)), 0);
    EXPECT_TRUE(g_vLog.empty());
    // A refused kind is turned away before the press time is stored, so it does not start the
    // throttle.
    EXPECT_EQ(grid.m_nLastPressTime, 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GridRefusedPressTest, testing::Values(6, 7, 8, 9, 10, 13));

class GridConsumedReleaseTest : public GridMouseTest, public testing::WithParamInterface<int32_t> {};

// These kinds answer 1 with no click logged, so the caller sees the release as handled although no
// item action ran. Kinds 8 and 9 refuse the press as well.
TEST_P(GridConsumedReleaseTest, ReleaseIsConsumedWithoutAClick) {
    LoggingGrid grid;
    grid.m_nGridKind = GetParam();
    EXPECT_EQ(grid.OnMouseEvent(kMouseLeftUp, 0, X(0), Y(0)), 1);
    EXPECT_TRUE(g_vLog.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, GridConsumedReleaseTest, testing::Values(8, 9, 32, 33));

struct SkillKeyCase {
    int32_t nControlId;
    int32_t nColumn;
    const char* szKey; // "" none
};

class GridSkillBarReleaseTest : public GridMouseTest, public testing::WithParamInterface<SkillKeyCase> {};

// Columns 0 to 8 act as the keys 1 to 9 and column 9 as 0; column 10 has no key. Kind 5 is not
// enough by itself: the control with id 3000012 has that kind too and sends none. The release is
// answered with 1 in each case.
TEST_P(GridSkillBarReleaseTest, ReleaseActsAsTheColumnsKeyOnlyOnSkillBars) {
    const SkillKeyCase& c = GetParam();
    // Twelve columns of 24 pixels, so that column 10, past the last key, can be pressed as well.
    SGridControl grid(-1, 1, 12, 0.0f, 0.0f, 12 * 24.0f, 24.0f, 0);
    grid.m_nGridKind = 5;
    grid.m_nControlId = c.nControlId;
    InstallLoggingHooks();
    // Cleared so that the log holds the key alone; the hub passes over a hook that is null.
    g_GridWindowHooks.pfnOnSkillFxGridClick = nullptr;
    g_GridWindowHooks.pfnOnChatLinkGridClick = nullptr;
    g_GridWindowHooks.pfnOnAuctionGridClick = nullptr;
    g_GridWindowHooks.pfnOnEnchantGridClick = nullptr;
    g_GridWindowHooks.pfnOnMercenaryBagGridClick = nullptr;
    EXPECT_EQ(grid.OnMouseEvent(kMouseLeftUp, 0, c.nColumn * 24 + 5, 5), 1);
    EXPECT_EQ(g_vLog, *c.szKey != 0 ? Log{std::string("skillkey:") + c.szKey} : Log{});
}

INSTANTIATE_TEST_SUITE_P(Table, GridSkillBarReleaseTest,
                         testing::Values(SkillKeyCase{65644, 0, "1"}, SkillKeyCase{65644, 8, "9"},
                                         SkillKeyCase{65645, 9, "0"}, SkillKeyCase{65644, 10, ""},
                                         SkillKeyCase{3000012, 2, ""}));

// While an item is carried, a release takes the drop path and no click is logged. Once the drop
// has accepted the item, the move is called for the same cell.
TEST_F(GridMouseTest, ReleaseWhileCarryingDropsThenMovesTheHeldItem) {
    LoggingGrid source;
    LoggingGrid target;
    const ItemSlot s = Slot(101);
    ASSERT_EQ(source.AddItem(&s, 0, 0), 1);
    SGridControlItem* pItem = source.m_apItems[0];
    ASSERT_EQ(m_Cursor.BeginDrag(pItem), 1);
    target.m_pAccept = pItem;
    EXPECT_EQ(target.OnMouseEvent(kMouseLeftUp, 0, X(3), Y(4)), 0);
    EXPECT_EQ(g_vLog, (Log{"drop(3,4)", "moveheld(3,4)"}));
    EXPECT_EQ(g_pHeldGridItem, pItem);
}

// A drop that answers 1 ends the routing with that result. One that accepts the item and answers 2
// would lead on to the move, but with the bag page locked the hub stops there, answers 0 and
// leaves the item on the cursor.
TEST_F(GridMouseTest, ARefusingDropAnswersForTheHubAndALockedPageStopsTheMove) {
    LoggingGrid source;
    LoggingGrid target;
    const ItemSlot s = Slot(101);
    ASSERT_EQ(source.AddItem(&s, 0, 0), 1);
    ASSERT_EQ(m_Cursor.BeginDrag(source.m_apItems[0]), 1);
    target.m_nDropResult = 1;
    EXPECT_EQ(target.OnMouseEvent(kMouseLeftUp, 0, X(1), Y(1)), 1);
    EXPECT_EQ(g_vLog, (Log{"drop(1,1)"}));
    g_vLog.clear();
    target.m_nDropResult = 2;
    target.m_pAccept = source.m_apItems[0];
    g_GridWindowHooks.pfnIsCurrentBagPageLocked = [] { return true; };
    EXPECT_EQ(target.OnMouseEvent(kMouseLeftUp, 0, X(1), Y(1)), 0);
    EXPECT_EQ(g_vLog, (Log{"drop(1,1)"}));
    EXPECT_EQ(m_Cursor.m_pCarried, source.m_apItems[0]);
}

// Without the cargo window a Ctrl release does nothing; with it, the cell goes to the quick move.
// Both answer 0, so the return value does not tell the two apart.
TEST_F(GridMouseTest, CtrlReleaseOnlyQuickMovesWithTheCargoWindowAndNeverClicks) {
    LoggingGrid grid;
    // The translator is not passed to the grid, which still sees its Ctrl state, so it has to stay
    // alive while the events are sent.
    EventTranslator translator;
    translator.m_nCtrlHeld = 1;
    EXPECT_EQ(grid.OnMouseEvent(kMouseLeftUp, 0, X(1), Y(2)), 0);
    EXPECT_TRUE(g_vLog.empty());
    g_GridWindowHooks.pfnIsCargoWindowShown = [] { return true; };
    EXPECT_EQ(grid.OnMouseEvent(kMouseLeftUp, 0, X(1), Y(2)), 0);
    EXPECT_EQ(g_vLog, (Log{"quickmove(1,2)"}));
}

// A release over a recipe icon: the item-mix list (kind 24) picks the recipe and gathers its materials,
// the mission list (kind 26) hands the code to the mission window; each within its own code limit.
struct RecipeReleaseCase {
    const char* szName;
    int32_t nKind;
    int nCode; // 0: nothing under the pointer
    std::vector<std::string> vExpected;
};

class GridRecipeReleaseTest : public GridMouseTest, public testing::WithParamInterface<RecipeReleaseCase> {};

TEST_P(GridRecipeReleaseTest, ReleaseOverARecipeIconReachesItsWindow) {
    const RecipeReleaseCase& c = GetParam();
    // A single cell at the same corner and size as the bag's first one, so X(0) and Y(0) point at
    // it.
    SGridControl grid(-1, 1, 1, 10.0f, 20.0f, 35.0f, 35.0f, 0);
    grid.m_nGridKind = c.nKind;
    if (c.nCode != 0) {
        if (c.nCode < 10000) { // codes past the definition table have no definition, as in the game
            DefineItem(c.nCode, 0);
        }
        const ItemSlot s = Slot(c.nCode);
        ASSERT_EQ(grid.AddItem(&s, 0, 0), 1);
        // The release acts on the hovered item, which a mouse move would normally have set. With
        // code 0 it is left unset, and no hook should run.
        g_pHoveredGridItem = grid.m_apItems[0];
    }
    GridWindowHooks& h = g_GridWindowHooks;
    h.pfnSelectRecipe = [](int32_t n) { g_vLog.push_back("recipe" + std::to_string(n)); };
    h.pfnGatherMaterials = [] { g_vLog.push_back("gather"); };
    h.pfnMissionSelectItem = [](int32_t n) { g_vLog.push_back("mission" + std::to_string(n)); };
    EXPECT_EQ(grid.OnMouseEvent(kMouseLeftUp, 0, X(0), Y(0)), 0);
    EXPECT_EQ(g_vLog, c.vExpected);
    // The item goes away with the local grid, so the global pointer must not outlive it.
    g_pHoveredGridItem = nullptr;
}

// Each limit is tested on both sides: 11499 against 11500 for kind 24, and 11599 against 11600 for
// kind 26. Code 11500 is refused by the first and accepted by the second. Kind 25 ignores the
// release even over a valid item.
INSTANTIATE_TEST_SUITE_P(Table, GridRecipeReleaseTest,
                         testing::Values(RecipeReleaseCase{"mix_lowest", 24, 1, {"recipe1", "gather"}},
                                         RecipeReleaseCase{"mix_highest", 24, 11499, {"recipe11499", "gather"}},
                                         RecipeReleaseCase{"mix_past_its_limit", 24, 11500, {}},
                                         RecipeReleaseCase{"mission_lowest", 26, 1, {"mission1"}},
                                         RecipeReleaseCase{"mission_past_the_mix_limit", 26, 11500, {"mission11500"}},
                                         RecipeReleaseCase{"mission_highest", 26, 11599, {"mission11599"}},
                                         RecipeReleaseCase{"mission_past_its_limit", 26, 11600, {}},
                                         RecipeReleaseCase{"mission_empty_cell", 26, 0, {}},
                                         RecipeReleaseCase{"material_grid", 25, 101, {}}),
                         [](const auto& info) { return std::string(info.param.szName); });

struct SplitCase {
    const char* szName;
    int32_t nKind;
    int nAmount;
    bool bPrompt;
};

class GridSplitTest : public GridMouseTest, public testing::WithParamInterface<SplitCase> {};

// A prompt needs a stack of more than one and a kind that allows splitting: an amount of 5 prompts
// in kind 0 but not in kind 1, and an amount of 1 does not prompt. When it does, the item is
// remembered as pending and tinted.
TEST_P(GridSplitTest, ShiftPressPromptsForTheSplitOfAStack) {
    const SplitCase& c = GetParam();
    LoggingGrid grid;
    grid.m_nGridKind = c.nKind;
    ItemSlot s = Slot(101);
    s.m_aEffects[0] = ItemEffectPair{61, uint8_t(c.nAmount)};
    ASSERT_EQ(grid.AddItem(&s, 2, 2), 1);
    InstallLoggingHooks();
    // These would add entries of their own around the press and hide the order being checked.
    g_GridWindowHooks.pfnOnSkillFxGridClick = nullptr;
    g_GridWindowHooks.pfnOnChatLinkGridClick = nullptr;
    g_GridWindowHooks.pfnSlotMoveOnGridEvent = nullptr;
    EventTranslator translator;
    translator.m_nShiftHeld = 1;
    EXPECT_EQ(grid.OnMouseEvent(kMouseLeftDown, 0, X(2), Y(2)), 0);
    // The press action runs first on every kind; the prompt follows it.
    Log vExpected{"press(2,2)"};
    if (c.bPrompt) {
        vExpected.push_back("prompt12,-1");
    }
    EXPECT_EQ(g_vLog, vExpected);
    EXPECT_EQ(g_pPendingGridItem, c.bPrompt ? grid.m_apItems[0] : nullptr);
    EXPECT_EQ(grid.m_apItems[0]->m_Sprite.m_dwColor == kGridSplitTint, c.bPrompt);
}

INSTANTIATE_TEST_SUITE_P(Table, GridSplitTest,
                         testing::Values(SplitCase{"stack", 0, 5, true}, SplitCase{"single", 0, 1, false},
                                         SplitCase{"npc_shop", 1, 5, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The hovered item is the one removed, not the first in the row. It is also being carried, so both
// the hover pointer and the cursor must let go of it, or they would point at an item no longer in
// the grid.
TEST_F(GridMouseTest, DeleteKeyTakesTheChosenSkillBarItemAndRefreshes) {
    SGridControl grid(-1, 1, 10, 0.0f, 0.0f, 240.0f, 24.0f, 0);
    grid.m_nGridKind = 5;
    grid.m_nControlId = kSkillBarGridFirst;
    const ItemSlot s = Slot(101);
    ASSERT_EQ(grid.AddItem(&s, 0, 0), 1);
    ASSERT_EQ(grid.AddItem(&s, 4, 0), 1);
    grid.m_apItems[1]->m_Sprite.m_nPicture = 200;
    g_pHoveredGridItem = grid.m_apItems[1];
    ASSERT_EQ(m_Cursor.BeginDrag(grid.m_apItems[1]), 1);
    InstallLoggingHooks();
    // 0x2E is the Windows virtual key code of Delete. The key handler answers 0 even when it has
    // removed an item.
    EXPECT_EQ(grid.OnKeyDownEvent(0x2E), 0);
    EXPECT_EQ(grid.m_nItemCount, 1);
    EXPECT_EQ(grid.GetCell(4, 0), 0);
    EXPECT_EQ(g_pHoveredGridItem, nullptr);
    EXPECT_EQ(m_Cursor.m_pCarried, nullptr);
    EXPECT_EQ(g_vLog, (Log{"refreshbars"}));
}

struct DeleteCase {
    const char* szName;
    int32_t nKind;
    int32_t nControlId;
    int32_t nKey;
    bool bActs;
};

class GridDeleteKeyTest : public GridMouseTest, public testing::WithParamInterface<DeleteCase> {};

// Both the kind and the control id must match, as the last two rows each break one of them. An
// empty bar still refreshes, so the refresh does not depend on an item having been removed. 0x2D
// is the Insert key.
TEST_P(GridDeleteKeyTest, OnlySkillBarRowsTakeDelete) {
    const DeleteCase& c = GetParam();
    SGridControl grid(-1, 1, 10, 0.0f, 0.0f, 240.0f, 24.0f, 0);
    grid.m_nGridKind = c.nKind;
    grid.m_nControlId = c.nControlId;
    InstallLoggingHooks();
    EXPECT_EQ(grid.OnKeyDownEvent(c.nKey), 0);
    EXPECT_EQ(g_vLog, c.bActs ? Log{"refreshbars"} : Log{});
}

INSTANTIATE_TEST_SUITE_P(Table, GridDeleteKeyTest,
                         testing::Values(DeleteCase{"empty_slot_still_refreshes", 5, 65645, 0x2E, true},
                                         DeleteCase{"other_key", 5, 65644, 0x2D, false},
                                         DeleteCase{"not_kind5", 0, 65644, 0x2E, false},
                                         DeleteCase{"other_kind5_grid", 5, 3000012, 0x2E, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

struct EntryCase {
    uint8_t byEntry;
    int32_t nClass;
    uint8_t bySent;
};

class SkillBarEntryTest : public testing::TestWithParam<EntryCase> {};

// The rows fit two shifted ranges. Up to 95, 24 per class is taken off: 95 in class 3 gives 95 -
// 72 = 23. From 105 to 152 it is 12 per class: 152 in class 3 gives 152 - 36 = 116. The entries
// 96, 104 and 153, just outside those ranges, pass unchanged, and so does 0xFF.
TEST_P(SkillBarEntryTest, ClassRelativeForm) {
    EXPECT_EQ(ToClassRelativeSkillEntry(GetParam().byEntry, GetParam().nClass), GetParam().bySent);
}

INSTANTIATE_TEST_SUITE_P(Table, SkillBarEntryTest,
                         testing::Values(EntryCase{0xFF, 3, 0xFF}, EntryCase{130, 2, 106}, EntryCase{50, 1, 26},
                                         EntryCase{95, 3, 23}, EntryCase{96, 3, 96}, EntryCase{104, 2, 104},
                                         EntryCase{105, 1, 93}, EntryCase{152, 3, 116}, EntryCase{153, 3, 153}));

TEST(SkillBarMessage, BytesOf888) {
    uint8_t aby[20];
    for (int i = 0; i < 20; ++i) {
        // 0xFF comes through the conversion unchanged, so the two entries set below, at either end
        // of the row, stand out.
        aby[i] = 0xFF;
    }
    aby[0] = 50;
    aby[19] = 130;
    const MsgSkillBarUpdate msg = BuildSkillBarUpdate(aby, 0x1234, 1);
    // Reading the struct as raw bytes pins the layout itself: a reordered field or added padding
    // would fail here even if the field values were right.
    const auto* p = reinterpret_cast<const uint8_t*>(&msg);
    // The leading 32 is the whole length, 12 bytes ahead of the entries plus 20 entries. 888 is
    // 0x378, sent low byte first as 0x78, 0x03.
    const uint8_t abyHeader[6] = {32, 0, 0, 0, 888 & 0xFF, 888 >> 8};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p[i], abyHeader[i]) << i;
    }
    EXPECT_EQ(p[6], 0x34);
    EXPECT_EQ(p[7], 0x12);
    // The entries start at byte 12 and are sent in converted form for class 1: 50 - 24 = 26 here,
    // and 130 - 12 = 118 in the last one, at byte 31.
    EXPECT_EQ(p[12], 26);
    EXPECT_EQ(p[13], 0xFF);
    EXPECT_EQ(p[31], 118);
}

} // namespace
