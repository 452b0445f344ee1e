// The wing workshop's Look and Skins pages: look paging and arrows, the change rules, the selection and
// fine-look frames, the skins in the bag with the 300 ms bag check, grid clicks and the try-on preview.
#include "progression/wing_fixture.h"
#include "ui/grid_item.h"

namespace {

using sampledata::SampleWingState;
using wingtest::WingTest;

// Returns 0 for a missing grid, an empty cell or a cell without an item, so a wrong cell fails the
// comparison instead of crashing the test.
int32_t CodeAt(SGridControl* pGrid, int32_t nColumn, int32_t nRow) {
    SGridControlItem* p = pGrid != nullptr ? pGrid->PickItemWithOrigin(nColumn, nRow) : nullptr;
    return p != nullptr && p->GetItem() != nullptr ? p->GetItem()->m_nItemCode : 0;
}

// A page is 10 columns by 4 rows, so cell (9, 3) is index 3 x 10 + 9 = 39 and holds 7139. Index 44
// is the fifth look of the second page: m_nDrawnLookPage is 1, counted from 0, and the cell is (4,
// 0).
TEST_F(WingTest, FortyFiveLooksMakeTwoPagesOfFortyAndFive) {
    DeliverState(LookState(45));
    EXPECT_EQ(TextOf(W().m_pLookHint), "Click a look, then press Change.  (1/2)");
    EXPECT_EQ(W().m_pLookGrid->m_nItemCount, 40);
    EXPECT_EQ(CodeAt(W().m_pLookGrid, 9, 3), 7139);
    Press(62109); // back from nothing selected: the first look
    EXPECT_EQ(W().m_nSelectedLook, 0);
    Press(62109); // and around to the last one, on page 2
    EXPECT_EQ(W().m_nSelectedLook, 44);
    EXPECT_EQ(W().m_nPreviewLook, 7144);
    EXPECT_EQ(TextOf(W().m_pLookHint), "Click a look, then press Change.  (2/2)");
    EXPECT_EQ(W().m_pLookGrid->m_nItemCount, 5);
    EXPECT_EQ(CodeAt(W().m_pLookGrid, 4, 0), 7144);
    EXPECT_EQ(W().m_nDrawnLookPage, 1);
}

TEST_F(WingTest, OnePageHasNoPageCount) {
    // Forty looks fill the page exactly, which is the largest list that shows no count.
    DeliverState(LookState(40));
    EXPECT_EQ(TextOf(W().m_pLookHint), "Click a look, then press Change.");
}

// In draw mode the player picks no look, so the same two buttons turn pages and the selection
// stays -1. Paging wraps both ways: from page 1 on to 0, and from 0 back to 1. Page 1 of 41 looks
// holds a single item.
TEST_F(WingTest, DrawModeArrowsTurnPagesOnlyWithMoreThanForty) {
    DeliverState(LookState(40, 1));
    EXPECT_FALSE(Shown(W().m_pPrevLook));
    EXPECT_FALSE(Shown(W().m_pNextLook));
    EXPECT_EQ(TextOf(W().m_pLookHint), "Press Change: one of these looks is drawn at random (never the one you wear).");
    DeliverState(LookState(41, 1));
    EXPECT_TRUE(Shown(W().m_pNextLook));
    Press(62113);
    EXPECT_EQ(W().m_nLookPage, 1);
    EXPECT_EQ(W().m_nSelectedLook, -1);
    EXPECT_EQ(W().m_pLookGrid->m_nItemCount, 1);
    Press(62113);
    EXPECT_EQ(W().m_nLookPage, 0);
    Press(62109);
    EXPECT_EQ(W().m_nLookPage, 1);
}

TEST_F(WingTest, ChangeLookNeedsASelectionOtherThanTheWornLook) {
    DeliverState(LookState(5)); // the wing wears 7100, the first look
    EXPECT_FALSE(Enabled(W().m_pChangeLook));
    ASSERT_TRUE(m_pField->OnWingWorkshopGridClick(62108, 0, 0));
    // Clicking the first cell does select a look, but it is the worn 7100, so the button stays
    // off.
    EXPECT_FALSE(Enabled(W().m_pChangeLook));
    ASSERT_TRUE(m_pField->OnWingWorkshopGridClick(62108, 2, 0));
    EXPECT_TRUE(Enabled(W().m_pChangeLook));
    PressLater(62106);
    const std::vector<wingtest::Request> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nOperation, 4);
    // The request carries the look's item code, 7102 for cell (2, 0), and not its index in the
    // list.
    EXPECT_EQ(v[0].nValue, 7102);
}

// The draw never gives the worn look, so a list of one leaves nothing to draw.
TEST_F(WingTest, DrawModeChangeNeedsTwoLooks) {
    DeliverState(LookState(1, 1));
    EXPECT_FALSE(Enabled(W().m_pChangeLook));
    DeliverState(LookState(2, 1));
    EXPECT_TRUE(Enabled(W().m_pChangeLook));
}

TEST_F(WingTest, LookGridClicksOutsideTheListAreHandledButChangeNothing) {
    DeliverState(LookState(5));
    // With five looks, cell (5, 0) is index 5 and (0, 1) is index 10, both past the end. True
    // means the click was on the look grid and is used up. False is for another grid's id, or for
    // the look grid once button 62102 has been pressed.
    EXPECT_TRUE(m_pField->OnWingWorkshopGridClick(62108, 5, 0));
    EXPECT_TRUE(m_pField->OnWingWorkshopGridClick(62108, 0, 1));
    EXPECT_EQ(W().m_nSelectedLook, -1);
    EXPECT_FALSE(m_pField->OnWingWorkshopGridClick(62107, 0, 0));
    Press(62102);
    EXPECT_FALSE(m_pField->OnWingWorkshopGridClick(62108, 0, 0));
}

TEST_F(WingTest, LookSelectionFrameSurroundsTheSelectedCell) {
    DeliverState(LookState(20));
    ASSERT_TRUE(m_pField->OnWingWorkshopGridClick(62108, 3, 1));
    // Column 3 of row 1 is index 1 x 10 + 3 = 13.
    EXPECT_EQ(W().m_nSelectedLook, 13);
    SGridControl* g = W().m_pLookGrid;
    const float w = g->m_fWidth / 10.0f;
    const float h = g->m_fHeight / 4.0f;
    SPanel* const* a = W().m_apLookFrame;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Shown(a[i]));
    }
    EXPECT_FLOAT_EQ(a[0]->m_fX, g->m_fX + 3 * w);
    EXPECT_FLOAT_EQ(a[0]->m_fY, g->m_fY + h);
    EXPECT_FLOAT_EQ(a[0]->m_fWidth, w);
    // The bars are 2 thick and lie inside the cell, so the bottom and right bars start 2 before
    // the far edge. Index 0 is the top bar, 1 the bottom and 3 the right.
    EXPECT_FLOAT_EQ(a[1]->m_fY, g->m_fY + 2 * h - 2);
    EXPECT_FLOAT_EQ(a[3]->m_fX, g->m_fX + 4 * w - 2);
    EXPECT_FLOAT_EQ(a[3]->m_fHeight, h);
    Press(62102);
    EXPECT_FALSE(Shown(a[0]));
}

TEST_F(WingTest, FineFramesMarkLooks7061To7099Only) {
    SampleWingState s = LookState(0);
    // The list holds both ends of the range and their outer neighbours, so a bound that is off by
    // one fails here.
    s.vLooks = {7060, 7061, 7099, 7100};
    DeliverState(s);
    const bool abFramed[4] = {false, true, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Shown(W().m_apFineFrames[i][0]), abFramed[i]) << i;
    }
    EXPECT_TRUE(Shown(W().m_pFineLegend));
    EXPECT_EQ(TextOf(W().m_pFineLegend), "Amber frame: fine looks (lower chance)");
    SGridControl* g = W().m_pLookGrid;
    const float w = g->m_fWidth / 10.0f;
    SPanel* const* a = W().m_apFineFrames[1];
    // The fine frame lies 3 units inside its cell, clear of the 2 unit selection bars on the edge,
    // so a cell can show both. Its width therefore loses 3 on each side.
    EXPECT_FLOAT_EQ(a[0]->m_fX, g->m_fX + w + 3);
    EXPECT_FLOAT_EQ(a[0]->m_fY, g->m_fY + 3);
    EXPECT_FLOAT_EQ(a[0]->m_fWidth, w - 6);

    // The second cell had a frame in the state before. The new list has no fine look, so the old
    // frame and the legend must both go.
    s.vLooks = {7060, 7100};
    DeliverState(s);
    EXPECT_FALSE(Shown(W().m_pFineLegend));
    EXPECT_FALSE(Shown(W().m_apFineFrames[1][0]));
}

TEST_F(WingTest, LookCodeAboveSixteenBitsShowsItsLowBitsAndComparesWhole) {
    SampleWingState s = LookState(0);
    s.vLooks = {0x10000 + 7061};
    DeliverState(s);
    // The item in the grid keeps 16 bits, and 0x10000 + 7061 cut to those is 7061. The fine check
    // uses the whole 72597, which is outside 7061 to 7099, so there is no frame.
    EXPECT_EQ(CodeAt(W().m_pLookGrid, 0, 0), 7061);
    EXPECT_FALSE(Shown(W().m_apFineFrames[0][0]));
}

// ---- skins ----

class WingSkinTest : public WingTest {
protected:
    // The skin data must arrive before 62117 is pressed, because without it the Skins page does
    // not open.
    void SetUp() override {
        WingTest::SetUp();
        DeliverLooks({7481, 7482});
        DeliverState(SampleWingState{});
        Press(62117);
    }
};

TEST_F(WingSkinTest, ThirtyThreeSkinsInTheBagShowTheFirstThirtyTwo) {
    CharacterRecord& r = GetOwnCharacterRecord();
    for (int i = 0; i < 33; ++i) {
        // The skins lie three bag slots apart, so a grid index and a bag slot are never the same
        // number here.
        r.m_aInventory[2 + 3 * i].m_nItemCode = int16_t(i % 2 == 0 ? 7481 : 7482);
    }
    // The bag was filled directly, so the tab is pressed again to list the skins without waiting
    // for the timed check.
    Press(62117);
    EXPECT_EQ(W().m_nShownSkinCount, 32);
    EXPECT_EQ(W().m_pSkinGrid->m_nItemCount, 32);
    EXPECT_EQ(W().m_anShownSkinSlots[31], 2 + 3 * 31);
    EXPECT_EQ(CodeAt(W().m_pSkinGrid, 15, 1), 7482);
    EXPECT_TRUE(m_pField->OnWingWorkshopGridClick(62114, 15, 1));
    // The selection keeps the bag slot and not the grid index. Cell (15, 1) of the 16 wide grid is
    // index 31, which is bag slot 2 + 3 x 31 = 95.
    EXPECT_EQ(W().m_nSelectedSkinSlot, 2 + 3 * 31);
    EXPECT_EQ(TextOf(W().m_apSkinLines[2]), "Selected: Ember Skin");
    SGridControl* g = W().m_pSkinGrid;
    EXPECT_FLOAT_EQ(W().m_apSkinFrame[0]->m_fX, g->m_fX + 15 * g->m_fWidth / 16.0f);
    EXPECT_FLOAT_EQ(W().m_apSkinFrame[0]->m_fY, g->m_fY + g->m_fHeight / 2.0f);
    EXPECT_TRUE(Shown(W().m_apSkinFrame[0]));
}

TEST_F(WingSkinTest, SkinLinesShowTheWornSkinAndBothCosts) {
    EXPECT_EQ(TextOf(W().m_apSkinLines[0]), "No skin worn.");
    EXPECT_EQ(TextOf(W().m_apSkinLines[1]), "There is no skin in your bag.");
    EXPECT_EQ(TextOf(W().m_apSkinLines[3]), "Wear: Wing Stone x1 + 20,000 gold   Take off: 5,000 gold");
    EXPECT_FALSE(Enabled(W().m_pWearSkin));
    EXPECT_FALSE(Enabled(W().m_pTakeSkinOff));
    // The second argument names the worn skin, which is what turns Take off on.
    DeliverLooks({7481, 7482}, 7481);
    Press(62117);
    EXPECT_EQ(TextOf(W().m_apSkinLines[0]), "Skin worn: Frost Skin (taking it off brings back Workshop Wings)");
    EXPECT_TRUE(Enabled(W().m_pTakeSkinOff));
}

TEST_F(WingSkinTest, BagCheckEvery300MsRefreshesWhenTheSkinsChange) {
    // This frame runs before the bag changes, so the wait counts from here: nothing is seen after
    // 299 ms, and the skin appears at 300.
    Frame(1);
    EXPECT_EQ(W().m_nShownSkinCount, 0);
    GetOwnCharacterRecord().m_aInventory[10].m_nItemCode = 7481;
    Frame(299);
    EXPECT_EQ(W().m_nShownSkinCount, 0);
    Frame(1);
    EXPECT_EQ(W().m_nShownSkinCount, 1);
    ASSERT_TRUE(m_pField->OnWingWorkshopGridClick(62114, 0, 0));
    EXPECT_TRUE(Enabled(W().m_pWearSkin));
    // A skin that leaves the bag takes the selection with it.
    GetOwnCharacterRecord().m_aInventory[10].m_nItemCode = 0;
    Frame(300);
    EXPECT_EQ(W().m_nShownSkinCount, 0);
    // The selection is a bag slot, so it has to be dropped when that slot no longer holds a skin,
    // or it would point at an empty place.
    EXPECT_EQ(W().m_nSelectedSkinSlot, -1);
    EXPECT_FALSE(Shown(W().m_apSkinFrame[0]));
}

TEST_F(WingSkinTest, BagSignatureFollowsSlotAndCode) {
    CharacterRecord& r = GetOwnCharacterRecord();
    // An empty bag gives the starting value of the 32-bit FNV-1a hash.
    EXPECT_EQ(ComputeWingBagSignature(), 0x811c9dc5u);
    r.m_aInventory[1].m_nItemCode = 7481;
    // One skin is one hash step over code + slot x 10000, with the product wrapping at 32 bits.
    // Slot 1 feeds in 17481 and slot 2 feeds in 27481, so moving a skin changes the signature as
    // much as swapping it does. Other items add no step.
    const uint32_t dwOne = (0x811c9dc5u ^ uint32_t(7481 + 10000)) * 16777619u;
    EXPECT_EQ(ComputeWingBagSignature(), dwOne);
    r.m_aInventory[1].m_nItemCode = 0;
    r.m_aInventory[2].m_nItemCode = 7481;
    EXPECT_NE(ComputeWingBagSignature(), dwOne);
    r.m_aInventory[3].m_nItemCode = 11; // not a skin
    EXPECT_EQ(ComputeWingBagSignature(), (0x811c9dc5u ^ uint32_t(7481 + 20000)) * 16777619u);
}

// Without skin data the tab is hidden, and pressing its id all the same leaves the page at 1.
TEST_F(WingTest, SkinsTabNeedsSkinData) {
    DeliverState(SampleWingState{});
    EXPECT_FALSE(Shown(W().m_apTabs[3]));
    Press(62117);
    EXPECT_EQ(W().m_nPage, 1);
}

TEST_F(WingTest, WingCostWritesGoldAlwaysAndTheItemOnlyWithACount) {
    char sz[64];
    FormatWingCost(sz, sizeof(sz), 7480, 2, 0);
    EXPECT_STREQ(sz, "Wing Stone x2 + 0");
    FormatWingCost(sz, sizeof(sz), 7480, 0, 1500);
    EXPECT_STREQ(sz, "1,500");
    // An item code of 0 leaves the item out even though the count is 3.
    FormatWingCost(sz, sizeof(sz), 0, 3, 1500);
    EXPECT_STREQ(sz, "1,500");
}

// ---- the try-on preview ----

TEST_F(WingTest, PreviewShowsTheWornWingThenTheSelectedLook) {
    DeliverState(LookState(5));
    ASSERT_EQ(m_preview.vTried.size(), 1u);
    // Nothing is selected yet, so the worn wing 7100 is the first to be tried on.
    EXPECT_EQ(m_preview.vTried[0], 7100);
    EXPECT_TRUE(W().m_bPreviewActive);
    EXPECT_TRUE(Shown(W().m_pPreviewPanel));
    EXPECT_TRUE(Shown(W().m_pTurnBack));
    EXPECT_EQ(TextOf(W().m_pPreviewHint), "Click a look to try it on");
    ASSERT_TRUE(m_pField->OnWingWorkshopGridClick(62108, 3, 0));
    EXPECT_EQ(m_preview.vTried.back(), 7103);
    // Shown already: asked again, not tried again.
    const size_t uTries = m_preview.vTried.size();
    Press(62104);
    EXPECT_EQ(m_preview.vTried.size(), uTries);
    Press(62119);
    Press(62118);
    // The presses are recorded in order: 62119 turns by 1 and 62118 by -1.
    EXPECT_EQ(m_preview.vTurns, (std::vector<int32_t>{1, -1}));
}

TEST_F(WingTest, PreviewsSwitchedOffHideThePanelAndTheTurns) {
    // This has to be set before the state is delivered, because the delivery itself opens the
    // preview.
    m_preview.bAllowed = false;
    DeliverState(LookState(5));
    EXPECT_TRUE(m_preview.vTried.empty());
    EXPECT_FALSE(W().m_bPreviewActive);
    EXPECT_FALSE(Shown(W().m_pPreviewPanel));
    EXPECT_FALSE(Shown(W().m_pPreviewCaption));
    EXPECT_FALSE(Shown(W().m_pTurnBack));
    EXPECT_FALSE(Shown(W().m_pTurnOn));
    // The button is hidden, but its id can still arrive, and it must not turn a preview that is
    // not active.
    Press(62119);
    EXPECT_TRUE(m_preview.vTurns.empty());
}

TEST_F(WingTest, FailedTryOnLeavesThePageWithoutPreview) {
    m_preview.bTryOnWorks = false;
    DeliverState(LookState(5));
    // One attempt is recorded, unlike the switched-off case, where none is made. After the failure
    // the panel and turn button stay hidden and the page goes on without them.
    EXPECT_EQ(m_preview.vTried.size(), 1u);
    EXPECT_FALSE(Shown(W().m_pPreviewPanel));
    EXPECT_FALSE(Shown(W().m_pTurnOn));
}

// A preview that can't be turned still shows its panel, so the turn buttons depend on a condition
// of their own.
TEST_F(WingTest, PictureOnlyPreviewHasNoTurnButtons) {
    m_preview.bRotatable = false;
    DeliverState(LookState(5));
    EXPECT_TRUE(Shown(W().m_pPreviewPanel));
    EXPECT_FALSE(Shown(W().m_pTurnBack));
}

TEST_F(WingTest, PreviewIsReleasedOnCloseAndOnOtherPages) {
    DeliverState(LookState(5));
    Press(62102);
    // The reset count rises by one for each release: once here, and once more after 62104 has
    // started the preview again and 62101 ends it.
    EXPECT_EQ(m_preview.nResets, 1);
    EXPECT_FALSE(W().m_bPreviewActive);
    Press(62104);
    EXPECT_TRUE(W().m_bPreviewActive);
    Press(62101);
    EXPECT_EQ(m_preview.nResets, 2);
    EXPECT_FALSE(Shown(W().m_pPreviewPanel));
}

TEST_F(WingTest, PreviewCheckRefreshesWhenAnotherWindowTookThePreview) {
    DeliverState(LookState(5));
    m_preview.nShown = 0; // the shop showed and let go of something else
    Frame(1);             // the first check is due at once
    EXPECT_EQ(m_preview.vTried.size(), 2u);
    EXPECT_TRUE(W().m_bPreviewActive);
    m_preview.nShown = 0;
    // The check at Frame(1) starts a wait of 500 ms, so 499 is too early and the next millisecond
    // tries the wing on for the third time.
    Frame(499);
    EXPECT_EQ(m_preview.vTried.size(), 2u);
    Frame(1);
    EXPECT_EQ(m_preview.vTried.size(), 3u);
}

TEST_F(WingTest, PreviewCheckReleasesWhenTheWindowWasHiddenFromOutside) {
    DeliverState(LookState(5));
    // The window is hidden directly and not through one of its buttons, so the release has to come
    // from the check in the next frame.
    W().Window()->SetVisible(0);
    Frame(1);
    EXPECT_EQ(m_preview.nResets, 1);
    EXPECT_FALSE(W().m_bPreviewActive);
}

} // namespace
