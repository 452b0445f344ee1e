// The field scene's routines that the item grids call: the uses from the bag (883, 1139) byte for byte
// with their 200 ms throttle and stack counts, the naming prompt (972), the equipment grids' kind and the
// confirm branch 740 (the grids the field start binds, with 890 and the drop that asks 740, are shown on
// the started field).
#include <gtest/gtest.h>

#include "characters/kx_human.h"
#include "core/event_translator.h"
#include "field/field_scene.h"
#include "progression/progression_grid_clicks.h"
#include "progression/skill_fx_state.h"
#include "ui/grid_click_support.h"
#include "ui/s_editable_text.h"

namespace {

using gridtest::Bytes;
using gridtest::g_uClickClock;
using gridtest::g_vClickSent;

// The tests put items into grids of a field scene and call the scene's item routines directly,
// with sent messages caught in g_vClickSent and the time taken from g_uClickClock. A use is judged
// by the whole message, compared with one built by hand, and by what is left in the grid. The base
// fixture has a scene of its own, so the field scene takes its place as g_pCurrentScene during a
// test and hands it back afterwards. UseItem, UseItemStack and the installed hooks share one
// program-wide throttle, so SetUp resets it. The skill effect tests need none of this and work on
// the global g_SkillFxWindow.
class FieldGridTest : public gridtest::GridClickTest {
protected:
    void SetUp() override {
        GridClickTest::SetUp();
        // The item-use throttle is program-wide: an earlier test's use must not hold this one back.
        ResetFieldItemState();
        m_pField = std::make_unique<KXFieldScene>();
        m_pField->m_pControlContainer->m_pScene = m_pField.get();
        g_pCurrentScene = m_pField.get();
        g_pCursor = &m_Cursor; // the scene's container made a cursor of its own
        // The fraction .6 shows that the message cuts the position and does not round it: 517.6
        // must go out as 517, not 518.
        m_Human.m_afPosition[0] = 517.6f;
        m_Human.m_afPosition[2] = 300.2f;
        m_pField->m_pMyHuman = &m_Human;
    }
    // m_Human is a member of the fixture, so the scene must let go of it before it is destroyed.
    // The current scene goes back to the base's one first, so the global never points at a freed
    // scene.
    void TearDown() override {
        m_pField->m_pMyHuman = nullptr;
        g_pCurrentScene = m_pScene.get();
        m_pField.reset();
        GridClickTest::TearDown();
    }
    // The default of 6 rows by 5 columns gives the 30 cells of a bag page, the same 30 that the
    // expected slot numbers multiply by. The id is set before the control is added.
    SGridControl* FieldGrid(int32_t nId, int32_t nKind, int nRows = 6, int nColumns = 5, uint32_t uMask = 0) {
        auto* p =
            new SGridControl(-1, nRows, nColumns, 0.0f, 0.0f, 35.0f * float(nColumns), 35.0f * float(nRows), uMask);
        p->m_nControlId = nId;
        p->m_nGridKind = nKind;
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    // The amount travels as effect 61 in the item's first effect, in one byte, so a stack here can
    // hold at most 255. An amount of 0 still writes the effect.
    static ItemSlot Stack(int nCode, int nAmount) {
        ItemSlot s = Slot(nCode);
        s.m_aEffects[0] = {61, uint8_t(nAmount)};
        return s;
    }

    std::unique_ptr<KXFieldScene> m_pField;
    KXHuman m_Human;
};

// One row gives the item, its grid and the last use before the call, then the expected outcome.
// The target fields are compared with the message, so they play no part in rows whose nResult is
// 0.
struct UseCase {
    const char* szName;
    int nCode;
    int nAmount;
    int32_t nUseKind;
    int32_t nGridId;
    uint32_t uLastUse; // m_nLastItemUseTime before; the clock is 5000
    int32_t nResult;
    int nLeft; // stack left, -1 removed
    int32_t nTargetPlace;
    int32_t nTargetSlot;
};

class FieldUseItemTest : public FieldGridTest, public testing::WithParamInterface<UseCase> {};

TEST_P(FieldUseItemTest, UseFromTheBag) {
    const UseCase& c = GetParam();
    DefineItem(c.nCode, 0);
    SGridControl* pGrid = FieldGrid(c.nGridId, c.nGridId >= kCargoPageGridFirst ? 2 : 0);
    SGridControlItem* pItem = Put(pGrid, Stack(c.nCode, c.nAmount), 3, 2);
    // The hover points at the item so that the test can see it cleared when the last one is used
    // up; left as it was, it would point at a removed item.
    g_pHoveredGridItem = pItem;
    m_pField->m_nLastItemUseTime = c.uLastUse;
    // The translator is not passed to the scene, yet the use must mark its right press as
    // consumed. It therefore has to exist before UseItem is called.
    EventTranslator translator;

    EXPECT_EQ(m_pField->UseItem(pItem, c.nUseKind, c.nCode, 3, 2), c.nResult);

    // A refused use must leave no trace: nothing sent, the old time kept, the right press still
    // free for others and the item in its cell.
    if (c.nResult == 0) {
        EXPECT_TRUE(g_vClickSent.empty());
        EXPECT_EQ(m_pField->m_nLastItemUseTime, c.uLastUse);
        EXPECT_EQ(translator.m_nRightPressConsumed, 0);
        EXPECT_EQ(pGrid->m_nItemCount, 1);
        return;
    }
    ASSERT_EQ(g_vClickSent.size(), 1u);
    Bytes v = Header(36, 883);
    // Zeros fill what Header leaves out. No line below sets bytes 32 to 35, so they must go out as
    // zero.
    v.resize(36, 0);
    PutI32(v, 12, 1);
    // The slot runs on through the pages: page * 30 + column + row * 5. Column 3, row 2 is 13 on
    // grid 67072, 43 on 67073 and 103 on 67075.
    PutI32(v, 16, (c.nGridId - kBagPageGridFirst) * 30 + 3 + 10);
    PutI32(v, 20, c.nTargetPlace);
    PutI32(v, 24, c.nTargetSlot);
    // Both coordinates are 16 bits, low byte first: 517 is 0x0205, sent as 5, 2, and 300 is
    // 0x012C, sent as 44, 1.
    v[28] = uint8_t(517 & 0xFF);
    v[29] = uint8_t(517 >> 8);
    v[30] = uint8_t(300 & 0xFF);
    v[31] = uint8_t(300 >> 8);
    EXPECT_EQ(g_vClickSent[0], v);
    EXPECT_EQ(m_pField->m_nLastItemUseTime, 5000u);
    EXPECT_EQ(translator.m_nRightPressConsumed, 1);
    if (c.nLeft < 0) {
        EXPECT_EQ(pGrid->m_nItemCount, 0);
        EXPECT_EQ(pGrid->GetCell(3, 2), 0);
        EXPECT_EQ(g_pHoveredGridItem, nullptr);
    } else {
        ASSERT_EQ(pGrid->m_nItemCount, 1);
        EXPECT_EQ(GetItemAmount(*pItem->GetItem()), c.nLeft);
        char szLabel[8];
        // The width of 2 pads a single digit with a space: 4 left reads " 4", 15 left reads "15".
        std::snprintf(szLabel, sizeof(szLabel), "%2d", c.nLeft);
        EXPECT_STREQ(pItem->m_Sprite.m_szText, szLabel);
    }
}

// The clock stands at 5000, so a last use at 4801 is 199 ms ago and refused, while 4800 is exactly
// 200 ms ago and passes. Item 4049 goes ten at a time: 25 leaves 15, and 10 leaves nothing. An
// amount of 0 is treated like a single item and removed. The cargo row has a last use of 0, so it
// is the grid that refuses it and not the throttle.
INSTANTIATE_TEST_SUITE_P(Table, FieldUseItemTest,
                         testing::Values(UseCase{"stack_of_five", 400, 5, 1, 67072, 0, 1, 4, 0, 0},
                                         UseCase{"last_one_removed", 400, 1, 1, 67073, 0, 1, -1, 0, 0},
                                         UseCase{"no_amount_removed", 400, 0, 1, 67075, 0, 1, -1, 0, 0},
                                         UseCase{"mount_potion_kind_15", 3315, 3, 15, 67072, 0, 1, 2, 0, 14},
                                         UseCase{"item_4049_takes_ten", 4049, 25, 1, 67072, 0, 1, 15, 0, 0},
                                         UseCase{"item_4049_last_ten", 4049, 10, 1, 67072, 0, 1, -1, 0, 0},
                                         UseCase{"within_200_ms", 400, 5, 1, 67072, 4801, 0, 5, 0, 0},
                                         UseCase{"at_200_ms", 400, 5, 1, 67072, 4800, 1, 4, 0, 0},
                                         UseCase{"cargo_item_refused", 400, 5, 1, 67328, 0, 0, 5, 0, 0}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldGridTest, UseItemStackSendsTheBagSlotAndTheAmount) {
    DefineItem(400, 0);
    SGridControl* pGrid = FieldGrid(67074, 0);
    SGridControlItem* pItem = Put(pGrid, Stack(400, 7), 4, 5);
    EXPECT_EQ(m_pField->UseItemStack(pItem, 1, 400, 4, 5), 1);
    ASSERT_EQ(g_vClickSent.size(), 1u);
    Bytes v = Header(20, 1139);
    v.resize(20, 0);
    // Grid 67074 is the third bag page: 2 * 30 + column 4 + row 5 * 5 = 89. The whole stack of 7
    // follows in one message.
    PutI32(v, 12, 60 + 4 + 25);
    PutI32(v, 16, 7);
    EXPECT_EQ(g_vClickSent[0], v);
    // The shared throttle: a second use at once is refused.
    g_uClickClock += 199;
    // 199 ms after the first use is one short of the limit, so the refusal comes from the time
    // stored by the first call.
    EXPECT_EQ(m_pField->UseItemStack(pItem, 1, 400, 4, 5), 0);
    EXPECT_EQ(g_vClickSent.size(), 1u);
}

TEST_F(FieldGridTest, TheGridsTextPromptKeepsTheNamingRequestAndOpensTheTextEntry) {
    DefineItem(400, 0);
    auto* pPanel = new SPanel(-1, 0, 0, 100, 100, 0, 4);
    // The panel starts hidden, and the edit starts with the text "old" and a limit of 64, so each
    // value asserted at the end must have been set by the prompt.
    pPanel->m_nControlId = 65885;
    pPanel->m_bVisible = 0;
    m_pField->m_pControlContainer->AddControl(pPanel);
    auto* pEdit = new SEditableText(-1, "old", 64, 0, 0xffffffff, 0, 0, 100, 20, 0, 0, 0, 0);
    pEdit->m_nControlId = 65889;
    m_pField->m_pControlContainer->AddControl(pEdit);
    SGridControl* pGrid = FieldGrid(67073, 0);
    SGridControlItem* pItem = Put(pGrid, Slot(400), 1, 4);
    // An earlier request's bytes (a typed name among them) do not survive into this one.
    std::memset(m_pField->m_PetRenameMessage, 0xAA, sizeof(m_pField->m_PetRenameMessage));
    m_pField->m_pCurrentBagGrid = pGrid;
    // The hook table is program-wide. Emptying it first makes the null check prove that the
    // install filled it; emptying it again after the call keeps the hooks out of later tests.
    g_FieldItemHooks = FieldItemHooks{};
    InstallFieldGridHooks();
    ASSERT_NE(g_FieldItemHooks.PromptItemText, nullptr);
    g_FieldItemHooks.PromptItemText(pItem, 1, 4);
    g_FieldItemHooks = FieldItemHooks{};
    m_pField->m_pCurrentBagGrid = nullptr;
    Bytes v = Header(52, 972);
    v.resize(52, 0);
    PutI32(v, 12, 1);
    // Grid 67073 is the second page: 30 + column 1 + row 4 * 5 = 51. The same cell also goes out
    // by itself, column at byte 28 and row at byte 30.
    PutI32(v, 16, 30 + 1 + 20);
    v[28] = 1;
    v[30] = 4;
    Bytes got(52);
    std::memcpy(got.data(), m_pField->m_PetRenameMessage, 52); // the request SendPetRename sends
    EXPECT_EQ(got, v);
    EXPECT_TRUE(g_vClickSent.empty()); // kept until the name is typed
    EXPECT_EQ(m_pField->m_nPendingInputCode, 6);
    EXPECT_EQ(pEdit->m_nMaxLength, 16);
    EXPECT_STREQ(pEdit->m_szInput, "");
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, pEdit);
    EXPECT_EQ(pPanel->m_bVisible, 1);
}

// The argument 1 gives the grids kind 0 and the argument 0 gives them kind 8, except the one with
// mask bit 15, which must be 8 even then. The bag starts with kind 7, which is neither value, so
// any write to it would show.
TEST_F(FieldGridTest, EquipmentGridsTakeKindZeroOrEightAndSlotFifteenAlwaysEight) {
    SGridControl* pHead = FieldGrid(65555, 8, 1, 1, 2);
    SGridControl* pFifteen = FieldGrid(65547, 0, 1, 1, 1u << 15);
    SGridControl* pWing = FieldGrid(61400, 8, 1, 1, 1u << 19);
    SGridControl* pBag = FieldGrid(67072, 7);
    m_pField->SetEquipmentGridKind(1);
    EXPECT_EQ(pHead->m_nGridKind, 0);
    EXPECT_EQ(pFifteen->m_nGridKind, 8);
    EXPECT_EQ(pWing->m_nGridKind, 0);
    EXPECT_EQ(pBag->m_nGridKind, 7);
    m_pField->SetEquipmentGridKind(0);
    EXPECT_EQ(pHead->m_nGridKind, 8);
    EXPECT_EQ(pWing->m_nGridKind, 8);
}

// Both answers go to the same question. The pending item has to survive the cancel, because the OK
// after it must still send the message and empty the cell.
TEST_F(FieldGridTest, TheConfirmBoxsOkReachesTheConfirmRoutineAndCancelDoesNot) {
    DefineItem(101, 0);
    SGridControl* pBag = FieldGrid(67072, 0);
    g_pPendingGridItem = Put(pBag, Slot(101), 0, 0);
    SMessageBox& rBox = *m_pField->m_pConfirmBox;
    rBox.Ask("Sure?", 740, nullptr);
    m_pField->OnControlEvent(rBox.GetControlId(), kMessageBoxAnswerCancel);
    EXPECT_TRUE(g_vClickSent.empty());
    EXPECT_EQ(pBag->m_nItemCount, 1);
    EXPECT_EQ(m_pField->OnControlEvent(rBox.GetControlId(), kMessageBoxAnswerOk), 1);
    ASSERT_EQ(g_vClickSent.size(), 1u);
    EXPECT_EQ(pBag->m_nItemCount, 0);
}

// The cargo item is neither sent nor removed, yet the pending pointer is dropped, so a later
// confirmation cannot act on it. A code without a row is still answered with 1 and remembered.
TEST_F(FieldGridTest, Confirm740LeavesAnItemOutsideTheBagsAndOtherCodesAreKept) {
    DefineItem(101, 0);
    SGridControl* pCargo = FieldGrid(67329, 2, 8);
    g_pPendingGridItem = Put(pCargo, Slot(101), 0, 0);
    EXPECT_EQ(m_pField->OnClick(740), 1);
    EXPECT_TRUE(g_vClickSent.empty());
    EXPECT_EQ(pCargo->m_nItemCount, 1);
    EXPECT_EQ(g_pPendingGridItem, nullptr);
    EXPECT_EQ(m_pField->OnClick(5), 1); // a code no row lists
    EXPECT_EQ(m_pField->m_nLastConfirmCode, 5);
    EXPECT_TRUE(g_vClickSent.empty());
}

// uMessage is a Windows mouse message: 0x201 is the left button going down, 0x202 coming up. An
// nSelection of -1 means that no cell was chosen.
struct SkillFxCase {
    const char* szName;
    int32_t nPage;
    int32_t nControlId;
    uint32_t uMessage;
    int32_t bInside;
    bool bTaken;
    int32_t nSelection;
};

class SkillFxGridClickTest : public testing::TestWithParam<SkillFxCase> {};

TEST_P(SkillFxGridClickTest, OnlyTheSkillCellsOnTheEffectsPage) {
    const SkillFxCase& c = GetParam();
    // The window state is global, so it is reset before the case and again after it; a selection
    // left by one row would otherwise reach the next.
    ResetSkillFxState();
    g_SkillFxWindow.m_nPage = c.nPage;
    EXPECT_EQ(OnSkillFxGridClick(c.nControlId, c.uMessage, c.bInside), c.bTaken);
    EXPECT_EQ(g_SkillFxWindow.m_nSelection, c.nSelection);
    ResetSkillFxState();
}

// The cells are ids 65574 to 65597 and the selection is the id less 65574, so 65597 gives 23. The
// ids on either side, 65573 and 65598, are refused. A press inside is taken but selects nothing;
// the release does that.
INSTANTIATE_TEST_SUITE_P(Table, SkillFxGridClickTest,
                         testing::Values(SkillFxCase{"skills_page", 0, 65574, 0x202, 1, false, -1},
                                         SkillFxCase{"press_inside", 1, 65574, 0x201, 1, true, -1},
                                         SkillFxCase{"release_selects", 1, 65597, 0x202, 1, true, 23},
                                         SkillFxCase{"outside", 1, 65580, 0x202, 0, false, -1},
                                         SkillFxCase{"below_the_cells", 1, 65573, 0x202, 1, false, -1},
                                         SkillFxCase{"above_the_cells", 1, 65598, 0x202, 1, false, -1}),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace

namespace {

TEST_F(FieldGridTest, TheItemActionsReachTheScenesItemUseAndShareItsThrottle) {
    // A stack of five leaves the item in its cell after the first use, so pItem can be used again
    // below.
    DefineItem(400, 0);
    SGridControl* pGrid = FieldGrid(67072, 0);
    SGridControlItem* pItem = Put(pGrid, Stack(400, 5), 3, 2);
    g_FieldItemHooks = FieldItemHooks{};
    InstallFieldGridHooks();
    ASSERT_NE(g_FieldItemHooks.UseItem, nullptr);
    ASSERT_NE(g_FieldItemHooks.UseItemStack, nullptr);
    ASSERT_NE(g_FieldItemHooks.PromptItemText, nullptr);

    g_FieldItemHooks.UseItem(pItem, 1, 400, 3, 2);
    ASSERT_EQ(g_vClickSent.size(), 1u);
    EXPECT_EQ(g_FieldItemState.m_nLastItemUseTime, g_uClickClock) << "one clock for the scene and the actions";

    // A use the item actions stamp a moment ago holds back the scene's own use.
    g_uClickClock += 1000;
    // The clock has moved on 1000 ms, so the first use no longer blocks anything. Only this stamp
    // of 50 ms ago can cause the refusal.
    g_FieldItemState.m_nLastItemUseTime = g_uClickClock - 50;
    EXPECT_EQ(m_pField->UseItem(pItem, 1, 400, 3, 2), 0);
    EXPECT_EQ(g_vClickSent.size(), 1u);
    g_FieldItemHooks = FieldItemHooks{};
}

} // namespace
