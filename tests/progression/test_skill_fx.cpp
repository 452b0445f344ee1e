// The skill window's Effects page: the item numbering, what the attack effects read, stones, the page switch and
// its hidden controls, 4024, the 4025 requests with their 350 ms gap, the cost, state and result lines.
#include "progression/skill_fx_fixture.h"

namespace {

using sampledata::SampleSkillFxState;
using skillfxtest::SkillFxTest;

// These ids are how the tests name a control: Press takes one, and OnSkillFxControl is called
// below with one directly. The two slot ids select a stone slot and move its pending stone on; the
// two button ids send requests for whatever is selected.
constexpr int32_t kSkillsButton = 62200;
constexpr int32_t kEffectsButton = 62201;
constexpr int32_t kPutIn = 62202;
constexpr int32_t kTakeOut = 62203;
constexpr int32_t kSlashSlot = 62204;
constexpr int32_t kElementSlot = 62205;

// ---- the item numbering ----

struct IndexCase {
    int32_t nSkill;
    // -1 stands for a skill that has no effect item, and for a skill number outside 0..95.
    int32_t nIndex;
};

// A plain parameter test without the skill window fixture: the numbering is a pure lookup, so no
// scene and no delivered state is needed.
class SkillFxIndexTest : public testing::TestWithParam<IndexCase> {};

TEST_P(SkillFxIndexTest, SkillsWithoutAnItemAreSkippedInTheNumbering) {
    EXPECT_EQ(GetSkillFxItemIndex(GetParam().nSkill), GetParam().nIndex);
}

// An item's index is the skill number less the skills without an item below it. Skills 9, 14 and
// 15 have none, so skill 16 gets 16 - 3 = 13 and skill 64 still gets 61; 65 is skipped as well, so
// 66 gets 62. By skill 95 fourteen have been skipped: 95 - 14 = 81. The last two rows lie just
// outside the range at either end.
INSTANTIATE_TEST_SUITE_P(Table, SkillFxIndexTest,
                         testing::Values(IndexCase{0, 0}, IndexCase{8, 8}, IndexCase{9, -1}, IndexCase{10, 9},
                                         IndexCase{14, -1}, IndexCase{15, -1}, IndexCase{16, 13}, IndexCase{64, 61},
                                         IndexCase{65, -1}, IndexCase{66, 62}, IndexCase{94, -1}, IndexCase{95, 81},
                                         IndexCase{96, -1}, IndexCase{-1, -1}));

// The table above samples the numbering; this walks through all 96 skills, so a gap, a repeat or a
// swapped pair anywhere fails at the skill where it starts. The closing count catches items lost
// at the end: 96 skills less 14 without an item leave 82.
TEST(SkillFxIndex, EightyTwoItemsNumberedInSkillOrder) {
    int32_t nNext = 0;
    for (int32_t n = 0; n < 96; ++n) {
        const int32_t i = GetSkillFxItemIndex(n);
        if (i >= 0) {
            EXPECT_EQ(i, nNext) << n;
            ++nNext;
        }
    }
    EXPECT_EQ(nNext, 82);
}

// ---- what the attack effects read ----

struct ActiveCase {
    const char* szName;
    int32_t nFeatureOn;
    int32_t nClass;
    // One bit for each of the shown class's 24 skills, counted by the skill's place in its class
    // and not by the item numbering. Skill 30 = 1 x 24 + 6 is bit 6 of class 1, although its item
    // index is 27.
    uint32_t dwInMask;
    int32_t nSkill;
    bool bActive;
};

class SkillFxActiveTest : public SkillFxTest, public testing::WithParamInterface<ActiveCase> {};

// A skill is active only if the feature is on, the shown class is the skill's own and its bit is
// set. The rows below break one of these at a time.
TEST_P(SkillFxActiveTest, OnlyTheShownClassWithItsItemIn) {
    const ActiveCase& c = GetParam();
    SampleSkillFxState s = Closed();
    s.nFeatureOn = c.nFeatureOn;
    s.nClass = c.nClass;
    s.dwInMask = c.dwInMask;
    DeliverState(s);
    EXPECT_EQ(IsSkillFxActiveForSkill(c.nSkill), c.bActive);
}

// Class 5 acts as class 1, since only its low two bits count (5 & 3 = 1). Skill 95 = 3 x 24 + 23
// is the last valid one. Skill 96 and skill -1 get a full mask, so only the range check can turn
// them down; without it, class 4 would wrap to class 0 and a bit would be found.
INSTANTIATE_TEST_SUITE_P(Table, SkillFxActiveTest,
                         testing::Values(ActiveCase{"Class1Bit6", 1, 1, 1u << 6, 30, true},
                                         ActiveCase{"Class0Bit6", 1, 0, 1u << 6, 30, false},
                                         ActiveCase{"Class1Bit5", 1, 1, 1u << 5, 30, false},
                                         ActiveCase{"FeatureOff", 0, 1, 1u << 6, 30, false},
                                         ActiveCase{"HighClassBitsIgnored", 1, 5, 1u << 6, 30, true},
                                         ActiveCase{"Skill95", 1, 3, 1u << 23, 95, true},
                                         ActiveCase{"Skill96", 1, 4, 0xffffffu, 96, false},
                                         ActiveCase{"Negative", 1, 0, 0xffffffu, -1, false}),
                         [](const testing::TestParamInfo<ActiveCase>& i) { return std::string(i.param.szName); });

// No state is delivered here: code that asks about effects before the server has sent anything
// must get "none" and not leftovers.
TEST_F(SkillFxTest, NothingIsActiveBeforeTheFirstState) {
    EXPECT_FALSE(IsSkillFxActiveForSkill(0));
    EXPECT_EQ(GetSkillFxSelectionBits(), 0u);
}

struct BitsCase {
    const char* szName;
    int32_t nFeatureOn;
    int32_t nSlotsOpen;
    // The slash stone's number is in bits 0 and 1 and the element stone's in bits 2 to 4; 0 in
    // either field means that slot is empty.
    uint32_t dwCurrent;
    uint32_t dwBits;
};

class SkillFxBitsTest : public SkillFxTest, public testing::WithParamInterface<BitsCase> {};

TEST_P(SkillFxBitsTest, TheCurrentStonesInBits6To10) {
    const BitsCase& c = GetParam();
    SampleSkillFxState s = Closed();
    s.nFeatureOn = c.nFeatureOn;
    s.nSlotsOpen = c.nSlotsOpen;
    s.dwCurrentStones = c.dwCurrent;
    DeliverState(s);
    EXPECT_EQ(GetSkillFxSelectionBits(), c.dwBits);
}

// The selection bits are the low five bits moved up by 6. 0b10110 is slash 2 and element 5: 22 x
// 64 = 1408. Higher input bits must be cut off, or they would spill into bits 11 and up of the
// result. Element 7 goes through as it is; the number is not checked against the stones that
// exist.
INSTANTIATE_TEST_SUITE_P(Table, SkillFxBitsTest,
                         testing::Values(BitsCase{"SlotsOpen", 1, 1, 0b10110, 1408},
                                         BitsCase{"SlotsClosed", 1, 0, 0b10110, 0},
                                         BitsCase{"FeatureOff", 0, 1, 0b10110, 0},
                                         BitsCase{"HighBitsIgnored", 1, 1, 0xffffffe0u | 0b00011, 3u << 6},
                                         BitsCase{"ElementSeven", 1, 1, 7u << 2, 7u << 8}),
                         [](const testing::TestParamInfo<BitsCase>& i) { return std::string(i.param.szName); });

// ---- stones ----

TEST_F(SkillFxTest, StoneOwnershipAndItemCodesFollowTheSlotOffset) {
    // Both slots share one mask and one run of item codes: slash stones 1 to 3 come first, element
    // stones start at offset 3. Element 3 is therefore bit 3 + 2 = 5, and element 1 has the first
    // stone's code plus 3. Stone 0 means "no stone": it is never owned and has item code 0.
    SampleSkillFxState s = Closed();
    s.dwOwnedStones = 0b0100101; // slash 1 and 3, element 3
    DeliverState(s);
    EXPECT_TRUE(IsSkillFxStoneOwned(0, 1));
    EXPECT_FALSE(IsSkillFxStoneOwned(0, 2));
    EXPECT_TRUE(IsSkillFxStoneOwned(0, 3));
    EXPECT_FALSE(IsSkillFxStoneOwned(0, 4));
    EXPECT_FALSE(IsSkillFxStoneOwned(0, 0));
    EXPECT_TRUE(IsSkillFxStoneOwned(1, 3));
    EXPECT_FALSE(IsSkillFxStoneOwned(1, 1));
    EXPECT_EQ(GetSkillFxStoneItem(0, 2), sampledata::kSampleSkillFxFirstStone + 1);
    EXPECT_EQ(GetSkillFxStoneItem(1, 1), sampledata::kSampleSkillFxFirstStone + 3);
    EXPECT_EQ(GetSkillFxStoneItem(1, 0), 0);
    // Element stone 6 is past the last coloured one and gives 0 instead of a read beyond the
    // colours.
    EXPECT_EQ(GetSkillFxStoneColour(1, 6), 0u);
    EXPECT_EQ(GetSkillFxStoneColour(0, 3), 0xffff3040u);
}

TEST_F(SkillFxTest, SlashStonesCycleOverOwnedOnesOtherThanTheCurrent) {
    SampleSkillFxState s;
    s.dwOwnedStones = 0b101; // slash 1 and 3
    s.dwCurrentStones = 1;   // slash 1 current, no element stone
    DeliverState(s);
    Frame();
    // Selecting the slot already proposes a stone. Stone 1 is skipped because it is in the slot
    // and stone 2 because it is not owned, which leaves 3.
    Press(kSlashSlot);
    EXPECT_EQ(W().m_nSelection, kSkillFxSlashSlot);
    EXPECT_EQ(W().m_anPendingStone[0], 3);
    EXPECT_EQ(Line(1), "In: Gold Slash Stone  Next: Red Slash Stone");
    // With 3 as the only candidate the cycle wraps round to it again; it must not fall back to the
    // current stone or to 0.
    Press(kSlashSlot);
    EXPECT_EQ(W().m_anPendingStone[0], 3);
    EXPECT_EQ(GetNextSkillFxStone(0, 0), 3);
    EXPECT_EQ(GetNextSkillFxStone(0, 3), 3);
}

// With nothing owned and nothing in the slot, the pending stone stays 0 and both buttons are
// disabled. The press on "Put in" then shows that no request leaves even if the control event
// arrives all the same.
TEST_F(SkillFxTest, ASlotWithoutAnOwnedStoneCannotPutIn) {
    SampleSkillFxState s;
    s.dwOwnedStones = 0;
    s.dwCurrentStones = 0;
    DeliverState(s);
    Frame();
    Press(kElementSlot);
    EXPECT_EQ(W().m_anPendingStone[1], 0);
    EXPECT_EQ(Line(1), "Empty (no stone for this slot in your bag)");
    EXPECT_FALSE(Enabled(W().m_pPutIn));
    EXPECT_FALSE(Enabled(W().m_pTakeOut));
    PressLater(kPutIn);
    EXPECT_TRUE(Requests().empty());
}

// Two stones other than the current one are owned, so the result line offers another click. The
// clicks go 2, 3, 2: the wrap passes over stone 1, which is in the slot.
TEST_F(SkillFxTest, ManyOtherStonesAskForAnotherClickOnTheResultLine) {
    SampleSkillFxState s;
    s.dwOwnedStones = 0b00111u << 3; // element 1..3
    s.dwCurrentStones = 1u << 2;     // element 1 current
    DeliverState(s);
    Frame();
    Press(kElementSlot);
    EXPECT_EQ(W().m_anPendingStone[1], 2);
    EXPECT_EQ(Line(3), "Click the slot again to choose another stone.");
    Press(kElementSlot);
    EXPECT_EQ(W().m_anPendingStone[1], 3);
    Press(kElementSlot);
    EXPECT_EQ(W().m_anPendingStone[1], 2);
}

// ---- the page ----

TEST_F(SkillFxTest, ControlsWaitForTheSkillWindowsSizeAndScaleToIt) {
    // The page takes its scale from the skill window's size, so a build at size 0 would place
    // every control at 0 with no extent. Building has to wait for a frame in which the size is
    // known.
    m_pSkill->SetSize(0, 0);
    Frame();
    EXPECT_FALSE(W().m_bBuilt);
    // Twice the design size of 227 x 421, which gives a scale of exactly 2 on both axes; the
    // expected positions below are design units times 2.
    m_pSkill->SetSize(454, 842);
    Frame();
    ASSERT_TRUE(W().m_bBuilt);
    EXPECT_FLOAT_EQ(W().m_fScaleX, 2.0f);
    EXPECT_FLOAT_EQ(W().m_fScaleY, 2.0f);
    // Cell 7 is the second cell of the second row of the first group: (30 + 29, 61 + 32) plus 2.
    EXPECT_FLOAT_EQ(W().m_apIcons[7]->m_fX, 2.0f * 61);
    EXPECT_FLOAT_EQ(W().m_apIcons[7]->m_fY, 2.0f * 95);
    EXPECT_FLOAT_EQ(W().m_apIcons[7]->m_fWidth, 42.0f);
    // Cell 8 opens the second group.
    EXPECT_FLOAT_EQ(W().m_apIcons[8]->m_fY, 2.0f * 153);
    EXPECT_EQ(W().m_apPageButtons[1]->GetParent(), m_pSkill);
    // After the skill window's own controls: the first of the page's controls follows the last of them.
    TreeNode* pOwn = m_pSkill->GetFirstChild();
    // Starts at 1 because pOwn is already on the first child; after count - 1 steps it stands on
    // the last of the skill window's own controls.
    for (int32_t i = 1; i < kSkillFxHiddenControlCount; ++i) {
        pOwn = pOwn->GetNextSibling();
    }
    EXPECT_EQ(pOwn->GetNextSibling(), W().m_apPageButtons[0]);
    EXPECT_FLOAT_EQ(W().m_apPageButtons[1]->m_fX, 2.0f * 171);
    EXPECT_FLOAT_EQ(W().m_apSlotInnerDots[1]->m_fX, 2.0f * 185.5f);
    for (SControl* p : {static_cast<SControl*>(W().m_apPageButtons[0]), static_cast<SControl*>(W().m_pPutIn),
                        static_cast<SControl*>(W().m_pInfoArea), static_cast<SControl*>(W().m_apIcons[0])}) {
        // No state has been delivered, so the controls exist but none may show, not even the page
        // buttons.
        EXPECT_FALSE(Shown(p));
    }
}

// A state that opens the page does everything by itself: it shows the hidden skill window, builds
// the controls and switches to the Effects page, with no extra frame or click.
TEST_F(SkillFxTest, OpeningStateShowsTheSkillWindowOnTheEffectsPage) {
    DeliverState(SampleSkillFxState{});
    EXPECT_TRUE(Shown(m_pSkill));
    ASSERT_TRUE(W().m_bBuilt);
    EXPECT_EQ(W().m_nPage, 1);
    EXPECT_TRUE(g_bFx3DPreviewMode);
    EXPECT_TRUE(Shown(W().m_apPageButtons[0]));
    EXPECT_TRUE(W().m_apPageButtons[1]->m_bSelected);
    EXPECT_FALSE(W().m_apPageButtons[0]->m_bSelected);
    EXPECT_TRUE(Shown(W().m_pInfoArea));
    EXPECT_TRUE(Shown(W().m_pAttackFrame));
    for (int32_t i = 0; i < kSkillFxHiddenControlCount; ++i) {
        EXPECT_FALSE(Shown(Hidden(i))) << i;
    }
    EXPECT_EQ(Line(0), "Click a skill to see its effect.");
    EXPECT_TRUE(LineColour(0, 0xffa89f92));
    EXPECT_TRUE(Shown(W().m_pPutIn));
    // "Put in" is visible because the player is at the NPC, yet disabled because nothing is
    // selected.
    EXPECT_FALSE(Enabled(W().m_pPutIn));
}

TEST_F(SkillFxTest, HidingTheSkillWindowReturnsToTheSkillsPageAndRestoresItsControls) {
    DeliverState(SampleSkillFxState{});
    ASSERT_EQ(W().m_nPage, 1);
    ClickCell(1);
    // Only the skill window is hidden here; the page notices it on the next frame and then drops
    // the selection and the visit and goes back to the Skills page.
    m_pSkill->SetVisible(0);
    Frame();
    EXPECT_EQ(W().m_nPage, 0);
    EXPECT_EQ(W().m_nSelection, -1);
    EXPECT_FALSE(IsSkillFxAtNpc());
    for (int32_t i = 0; i < kSkillFxHiddenControlCount; ++i) {
        // The even controls were visible before the page opened and the odd ones hidden. Each must
        // get its own saved state back; showing them all would reveal controls that the skill
        // window had hidden.
        EXPECT_EQ(Hidden(i)->IsVisible(), i % 2 == 0 ? 1 : 0) << i;
    }
    EXPECT_FALSE(Shown(W().m_pInfoArea));
    EXPECT_FALSE(Shown(W().m_apIcons[0]));
    // The page buttons stay: the Skills page is the skill window's own view.
    EXPECT_TRUE(Shown(W().m_apPageButtons[0]));
    EXPECT_TRUE(W().m_apPageButtons[0]->m_bSelected);
}

TEST_F(SkillFxTest, PageButtonsSwitchAndTheSamePageChangesNothing) {
    // Closed() delivers a state that does not open the page, so the skill window is shown by hand
    // and starts on the Skills page.
    DeliverState(Closed());
    Frame();
    m_pSkill->SetVisible(1);
    // Already on the Skills page, so nothing may be restored: no visibility has been saved yet.
    Press(kSkillsButton);
    EXPECT_EQ(Hidden(0)->IsVisible(), 1);
    Press(kEffectsButton);
    EXPECT_EQ(W().m_nPage, 1);
    EXPECT_EQ(Hidden(0)->IsVisible(), 0);
    Press(kEffectsButton); // a second save would keep the hidden state
    Press(kSkillsButton);
    EXPECT_EQ(Hidden(0)->IsVisible(), 1);
    EXPECT_EQ(Hidden(1)->IsVisible(), 0);
}

// The second state still carries the sample's visit value, but with the feature off it does not
// count. The page buttons go too, unlike when the window is merely hidden, and the skill window's
// own controls come back.
TEST_F(SkillFxTest, FeatureOffClosesThePageAndForgetsTheVisit) {
    DeliverState(SampleSkillFxState{});
    SampleSkillFxState s;
    s.nFeatureOn = 0;
    DeliverState(s);
    EXPECT_EQ(W().m_nPage, 0);
    EXPECT_FALSE(IsSkillFxAtNpc());
    EXPECT_FALSE(g_bFx3DPreviewMode);
    EXPECT_FALSE(Shown(W().m_apPageButtons[0]));
    EXPECT_EQ(Hidden(0)->IsVisible(), 1);
}

TEST_F(SkillFxTest, WithoutTheSkillWindowThePageNeverOpens) {
    // The page finds its host by control id, so a changed id is the same as having no skill
    // window. The state is still stored, only the page has nowhere to go.
    m_pSkill->SetControlId(1);
    DeliverState(SampleSkillFxState{});
    Frame();
    EXPECT_FALSE(W().m_bBuilt);
    EXPECT_EQ(W().m_nPage, 0);
    EXPECT_TRUE(g_SkillFxState.m_bReceived);
}

TEST_F(SkillFxTest, StatesOfOtherSizesAreDropped) {
    // One byte short and one byte long. The size field is rewritten to match the buffer, so the
    // message is consistent in itself and is dropped for its length alone.
    for (size_t uSize : {size_t(91), size_t(93)}) {
        sampledata::Bytes v = sampledata::BuildSkillFxStateMessage(SampleSkillFxState{});
        v.resize(uSize, 0);
        SetMsgU16(v.data(), 0, uint16_t(uSize));
        Deliver(v);
    }
    EXPECT_FALSE(g_SkillFxState.m_bReceived);
    EXPECT_EQ(W().m_nPage, 0);
}

TEST_F(SkillFxTest, ANewFieldSceneKeepsTheStateButNotTheVisit) {
    DeliverState(Closed());
    ASSERT_TRUE(IsSkillFxAtNpc());
    // Building the window again stands for entering a new field: the page record and the visit
    // start afresh, while the received state outlives the scene.
    m_pField->BuildSkillFxWindow();
    EXPECT_TRUE(g_SkillFxState.m_bReceived);
    EXPECT_TRUE(IsSkillFxFeatureOn());
    EXPECT_FALSE(IsSkillFxAtNpc());
    EXPECT_FALSE(W().m_bBuilt);
}

TEST_F(SkillFxTest, GridClicksAreTakenOnlyOnTheEffectsPage) {
    DeliverState(Closed());
    Frame();
    // On the Skills page the click is refused, so that the skill window can handle it itself.
    EXPECT_FALSE(OnSkillFxGridClick(kSkillFxCellFirst, 0x202, 1));
    Press(kEffectsButton);
    // 0x201 is the left button going down and 0x202 its release. The press is taken, so that it
    // does not reach the skill window underneath, but only the release selects.
    EXPECT_TRUE(OnSkillFxGridClick(kSkillFxCellFirst + 1, 0x201, 1));
    EXPECT_EQ(W().m_nSelection, -1);
    EXPECT_TRUE(OnSkillFxGridClick(kSkillFxCellFirst + 1, 0x202, 1));
    EXPECT_EQ(W().m_nSelection, 1);
    EXPECT_EQ(Line(0), "Skill One");
    EXPECT_TRUE(LineColour(0, 0xfff0c878));
}

// ---- skill cells ----

TEST_F(SkillFxTest, CellDotsShowInAndBaggedItemsWhileLit) {
    g_aFx3Defs[128 + 1].m_bUsable = true; // skill 1 has a look; skill 3 has neither look nor item in
    DeliverState(SampleSkillFxState{});
    EXPECT_TRUE(Shown(W().m_apOuterDots[0]));
    // Light gold and orange mean the item is in; the darker pair on cell 1 means it is not in, but
    // the skill has a look and its item is in the bag.
    EXPECT_EQ(W().m_apOuterDots[0]->m_Sprite.m_dwColor, 0xffffe0a0u);
    EXPECT_EQ(W().m_apInnerDots[0]->m_Sprite.m_dwColor, 0xffff8a30u);
    EXPECT_TRUE(Shown(W().m_apOuterDots[1]));
    EXPECT_EQ(W().m_apOuterDots[1]->m_Sprite.m_dwColor, 0xff7a5e36u);
    EXPECT_EQ(W().m_apInnerDots[1]->m_Sprite.m_dwColor, 0xff6a5030u);
    EXPECT_FALSE(Shown(W().m_apOuterDots[3]));
    EXPECT_TRUE(Shown(W().m_apIcons[3]));
    // Alpha 0x59 is 89 / 255, about 35 %: a skill with neither a look nor an item in is dimmed,
    // while cell 0 keeps full white.
    EXPECT_EQ(W().m_apIcons[3]->m_Sprite.m_dwColor, 0x59ffffffu);
    EXPECT_EQ(W().m_apIcons[0]->m_Sprite.m_dwColor, 0xffffffffu);
    EXPECT_EQ(W().m_apIcons[0]->m_Sprite.m_nPicture, 199);
    EXPECT_EQ(W().m_apIcons[0]->m_Sprite.m_nFrame, GetItemDef(5000).m_nTextureNumber);
}

struct CellCase {
    const char* szName;
    int32_t nCell;
    // The visit value from the state; 0 means the player is not at the NPC.
    int32_t nVisit;
    bool bLook;
    const char* szState;
    uint32_t dwStateColour;
    const char* szCost;
    bool bPutIn;
    bool bTakeOut;
};

class SkillFxCellTest : public SkillFxTest, public testing::WithParamInterface<CellCase> {};

TEST_P(SkillFxCellTest, StateCostAndButtons) {
    const CellCase& c = GetParam();
    g_aFx3Defs[128 + c.nCell].m_bUsable = c.bLook;
    SampleSkillFxState s;
    s.nVisit = c.nVisit;
    s.dwInMask = 0b01;  // cell 0 in
    s.dwBagMask = 0b10; // cell 1's item bagged
    s.nTakeGold = 1234567;
    DeliverState(s);
    ClickCell(c.nCell);
    EXPECT_EQ(Line(1), c.szState);
    EXPECT_TRUE(LineColour(1, c.dwStateColour));
    EXPECT_EQ(Line(2), c.szCost);
    // Away from the NPC the buttons are hidden altogether, and the cost line says where to go
    // instead.
    EXPECT_EQ(Shown(W().m_pPutIn), c.nVisit != 0);
    EXPECT_EQ(Enabled(W().m_pPutIn), c.bPutIn);
    EXPECT_EQ(Enabled(W().m_pTakeOut), c.bTakeOut);
}

// An item that is in decides the state line even if the skill has no look, as the first row shows.
// A missing look changes only the text: "Put in" stays enabled in the NoLook row because the item
// is in the bag.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillFxCellTest,
    testing::Values(CellCase{"In", 0, 7, false, "In: Orb A", 0xff8cd46a, "Take out: 1,234,567 gold", false, true},
                    CellCase{"Bagged", 1, 7, true, "Empty (needs Orb B) (in your bag)", 0xfff2eee6,
                             "Put in: 5,000 gold + Effect Dust x2", true, false},
                    CellCase{"NoLook", 1, 7, false, "This skill has no effect yet.", 0xffa89f92,
                             "Put in: 5,000 gold + Effect Dust x2", true, false},
                    CellCase{"AwayFromTheNpc", 0, 0, false, "In: Orb A", 0xff8cd46a,
                             "Go to the skill effect NPC to put it in or take it out.", false, false}),
    [](const testing::TestParamInfo<CellCase>& i) { return std::string(i.param.szName); });

// ---- requests ----

TEST_F(SkillFxTest, PutInOfACellSendsItsIndexWithTheVisitValue) {
    DeliverState(SampleSkillFxState{});
    ClickCell(1);
    PressLater(kPutIn);
    // Picks the first effect request out of everything sent. Without one it returns an empty
    // vector, so the size check below stops the test before any field is read.
    const std::vector<uint8_t> v = [&] {
        for (const std::vector<uint8_t>& m : Sent()) {
            if (GetMsgType(m.data()) == MSG_SkillEffectRequest) {
                return m;
            }
        }
        return std::vector<uint8_t>{};
    }();
    ASSERT_EQ(v.size(), 28u);
    // The total size stands at offset 0 and the client id at 6. Offsets 12 and 16 both read 1, for
    // the put-in operation and for cell 1; then come the visit value, sent back as received, and
    // the stone, which is 0 for a cell.
    EXPECT_EQ(GetMsgU16(v.data(), 0), 28);
    EXPECT_EQ(GetMsgU16(v.data(), 6), 0x0107);
    EXPECT_EQ(GetMsgU32(v.data(), 12), 1u);
    EXPECT_EQ(GetMsgU32(v.data(), 16), 1u);
    EXPECT_EQ(GetMsgU32(v.data(), 20), 0x2411u);
    EXPECT_EQ(GetMsgU32(v.data(), 24), 0u);
    EXPECT_EQ(W().m_dwLastRequestTime, g_nGameTime);
}

// Target 24 is the slash slot, the first number after the 24 cells. Putting in names the pending
// stone, 3; taking out sends 0, since the slot itself says which stone leaves. Both go out only
// because PressLater keeps clear of the minimum gap.
TEST_F(SkillFxTest, SlotRequestsCarryThePendingStoneOnlyWhenPuttingIn) {
    SampleSkillFxState s;
    s.dwOwnedStones = 0b101;
    s.dwCurrentStones = 1;
    DeliverState(s);
    Press(kSlashSlot);
    PressLater(kPutIn);
    PressLater(kTakeOut);
    const std::vector<skillfxtest::Request> v = Requests();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].nOperation, 1);
    EXPECT_EQ(v[0].nTarget, 24);
    EXPECT_EQ(v[0].nStone, 3);
    EXPECT_EQ(v[1].nOperation, 2);
    EXPECT_EQ(v[1].nTarget, 24);
    EXPECT_EQ(v[1].nStone, 0);
}

// The first press has no selection and sends nothing. After a request, 349 ms is still too early
// and 350 ms is enough. The dropped press must not restart the gap, or the last one, 1 ms after
// it, would be dropped too.
TEST_F(SkillFxTest, RequestsWithin350MsOrWithoutASelectionAreDropped) {
    DeliverState(SampleSkillFxState{});
    PressLater(kPutIn);
    EXPECT_TRUE(Requests().empty());
    ClickCell(0);
    Press(kTakeOut);
    ASSERT_EQ(Requests().size(), 1u);
    g_nGameTime += 349;
    Press(kTakeOut);
    EXPECT_TRUE(Requests().empty());
    g_nGameTime += 1;
    Press(kTakeOut);
    EXPECT_EQ(Requests().size(), 1u);
}

// The clock is 0x100 = 256 ms short of wrapping. At 0x40 the gap is 256 + 64 = 320 ms, too short;
// at 0x5e it is 256 + 94 = 350 ms. This works only with an unsigned difference; comparing against
// last time + 350 would go wrong at the wrap.
TEST_F(SkillFxTest, TheGapHoldsAcrossTheClockWrapping) {
    g_nGameTime = 0xffffff00u;
    DeliverState(SampleSkillFxState{});
    ClickCell(0);
    Press(kTakeOut);
    ASSERT_EQ(Requests().size(), 1u);
    g_nGameTime = 0x40; // 0x140 ms later
    Press(kTakeOut);
    EXPECT_TRUE(Requests().empty());
    g_nGameTime = 0x5e; // 350 ms later
    Press(kTakeOut);
    EXPECT_EQ(Requests().size(), 1u);
}

// The page's ids count as handled (1) even before there is a page, among them 62249, which none of
// the constants above uses; no request results.
TEST_F(SkillFxTest, ControlsBeforeTheBuildAreTakenWithoutEffect) {
    EXPECT_EQ(m_pField->OnSkillFxControl(kPutIn), 1);
    EXPECT_EQ(m_pField->OnSkillFxControl(62249), 1);
    EXPECT_TRUE(Requests().empty());
}

// ---- texts ----

struct CostCase {
    const char* szName;
    int32_t nGold;
    int32_t nItem;
    int32_t nCount;
    const char* szText;
};

class SkillFxCostTest : public SkillFxTest, public testing::WithParamInterface<CostCase> {};

TEST_P(SkillFxCostTest, GoldThenItemElseFree) {
    const CostCase& c = GetParam();
    char sz[128];
    FormatSkillFxCost(sz, sizeof(sz), c.nGold, c.nItem, c.nCount);
    EXPECT_STREQ(sz, c.szText);
}

// A part appears only if it costs something: gold above 0, and an item that has both a code and a
// count. An item with count 0, or a count of 2 without an item, adds nothing, and if no part is
// left the text is "Free".
INSTANTIATE_TEST_SUITE_P(
    Table, SkillFxCostTest,
    testing::Values(CostCase{"Free", 0, 0, 0, "Free"},
                    CostCase{"GoldAndItem", 5000, sampledata::kSampleSkillFxFeeItem, 2, "5,000 gold + Effect Dust x2"},
                    CostCase{"ItemOnly", 0, sampledata::kSampleSkillFxFeeItem, 3, "Effect Dust x3"},
                    CostCase{"ItemWithoutCount", 0, sampledata::kSampleSkillFxFeeItem, 0, "Free"},
                    CostCase{"NegativeGold", -5, 0, 0, "Free"}, CostCase{"GoldOnly", 1234567, 0, 2, "1,234,567 gold"}),
    [](const testing::TestParamInfo<CostCase>& i) { return std::string(i.param.szName); });

TEST_F(SkillFxTest, PutInCostLineOfAFreeCell) {
    SampleSkillFxState s;
    s.nPutGold = 0;
    s.nPutItem = 0;
    s.nPutCount = 0;
    DeliverState(s);
    ClickCell(1);
    EXPECT_EQ(Line(2), "Put in: Free");
    EXPECT_TRUE(LineColour(2, 0xffe0e0e0));
}

struct ResultCase {
    int32_t nCode;
    const char* szText;
};

class SkillFxResultTest : public testing::TestWithParam<ResultCase> {};

TEST_P(SkillFxResultTest, CodesToTexts) {
    char sz[256];
    GetSkillFxResultText(GetParam().nCode, sz, sizeof(sz));
    EXPECT_STREQ(sz, GetParam().szText);
}

// Positive codes report success and negative ones a refusal. 0 means there is nothing to report;
// it and the codes just past either end, 3 and -9, give an empty string rather than a stale
// buffer.
INSTANTIATE_TEST_SUITE_P(Table, SkillFxResultTest,
                         testing::Values(ResultCase{1, "Put in. The effect is shown when you use this skill."},
                                         ResultCase{2, "Taken out. The effect item is back in your bag."},
                                         ResultCase{-1, "The effect item of this skill is not in your bag."},
                                         ResultCase{-4, "Your bag is full."}, ResultCase{-5, "It is already so."},
                                         ResultCase{-8, "Skill effect items are not open yet."}, ResultCase{0, ""},
                                         ResultCase{3, ""}, ResultCase{-9, ""}));

// A refusal is shown in red and a success in green, each new state replacing the last. Selecting a
// cell clears the line, so that an old result is not read as belonging to the new selection.
TEST_F(SkillFxTest, ResultShowsUntilTheNextSelection) {
    DeliverState(SampleSkillFxState{});
    SampleSkillFxState s = Closed();
    s.nResult = -2;
    DeliverState(s);
    EXPECT_EQ(W().m_nShownResult, -2);
    EXPECT_EQ(Line(3), "Not enough gold.");
    EXPECT_TRUE(LineColour(3, 0xffff8a7a));
    s.nResult = 1;
    DeliverState(s);
    EXPECT_TRUE(LineColour(3, 0xff8cd46a));
    ClickCell(2);
    EXPECT_EQ(Line(3), "");
}

TEST_F(SkillFxTest, ATableTextWithOtherConversionsFallsBackToItsDefault) {
    // These texts serve as format strings, so one whose conversions differ from the arguments
    // passed would make the formatter read the wrong ones: %d for a string, or a second %s with
    // nothing behind it. Such a text is passed over for the built-in default.
    SetText(2944, "Needs %d");
    SetText(2946, "Costs %s %s");
    SetText(2949, "%d coins");
    SetText(2024, "%s");
    SetText(2947, "Fee %s");
    g_aFx3Defs[128 + 1].m_bUsable = true;
    SampleSkillFxState s;
    s.dwOwnedStones = 0b101;
    s.dwCurrentStones = 1;
    DeliverState(s);
    ClickCell(1);
    EXPECT_EQ(Line(1), "Empty (needs Orb B) (in your bag)");
    EXPECT_EQ(Line(2), "Put in: 5,000 gold + Effect Dust x2");
    ClickCell(0);
    // Text 2947 has the single %s that is expected and is therefore used, which shows that the
    // check turns down only mismatched texts and not every changed one.
    EXPECT_EQ(Line(2), "Fee Free");
    Press(kSlashSlot);
    EXPECT_EQ(Line(1), "In: Gold Slash Stone  Next: Red Slash Stone");
}

// A later field scene that has not built the page (its controls went with the scene that did) starts from an
// empty page record: nothing of the old scene's tree is touched, and its own skill window gets the page.
TEST_F(SkillFxTest, ALaterFieldSceneDoesNotTouchTheControlsOfTheOneThatBuiltThePage) {
    DeliverState(SampleSkillFxState{});
    Frame();
    ASSERT_TRUE(g_SkillFxWindow.m_bBuilt);
    // The page record is global and still describes the first scene's page at this point; the
    // state, frame and press that follow all run against the new scene.
    m_pField = &Enter(std::make_unique<KXFieldScene>());
    DeliverState(SampleSkillFxState{});
    Frame();
    Press(kSkillFxHiddenControls[0]);
    EXPECT_FALSE(g_SkillFxWindow.m_bBuilt) << "the new scene has no skill window yet";
    // The record names the container it belongs to, which ties it to the new scene even before a
    // page is built there.
    EXPECT_EQ(g_SkillFxWindow.m_pContainer, m_pField->m_pControlContainer.get());

    // Once a panel with the skill window's id and a real size is in the new container, a single
    // frame is enough to build the page.
    auto* pSkill = new SPanel(-2, 20, 40, 227, 421, 0xff101010, 4);
    pSkill->SetControlId(skillfxtest::kSkillWindowId);
    m_pField->m_pControlContainer->AddControl(pSkill);
    Frame();
    EXPECT_TRUE(g_SkillFxWindow.m_bBuilt);
}

} // namespace
