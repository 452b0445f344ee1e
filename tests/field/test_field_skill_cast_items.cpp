// The skill-bar rotation after a cast and the two ground-item actions: the item under the mouse and the
// pick-up that asks the four bag grids for room first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "field_hunt_fixture.h"
#include "rules/item_slot.h"
#include "ui/grid_item.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "world/kx_item.h"

namespace fieldtest {
namespace {

// ---- skill-bar rotation ----

struct RotationCase {
    const char* szName;
    // 1 turns the rotation on. With 0 the call must leave the selected slot alone, even when later
    // slots are filled.
    int32_t bAuto;
    // Chooses the bar that rotates: page 0 covers slots 0 to 9, page 1 covers slots 10 to 19.
    int32_t nPage;
    // Counted back from the end of the bar. With 3 on page 0 the rotation runs over slots 7, 8 and
    // 9; with 2 on page 1 it runs over 18 and 19.
    int32_t nSlots;
    // Slot numbers counted through both bars, so 18 means column 8 of the second bar.
    std::vector<int32_t> vFilled;
    int32_t nFrom;
    // Equals nFrom in the cases where no other filled rotation slot can be found.
    int32_t nExpected;
};

class SkillBarRotation : public HuntTest, public ::testing::WithParamInterface<RotationCase> {
protected:
    void SetUp() override {
        HuntTest::SetUp();
        // One row of ten columns, 320 wide, which gives cells of 32 by 32. The bag grids further
        // down use the same cell size.
        m_pBar1 = std::make_unique<SGridControl>(-1, 1, 10, 0, 0, 320, 32, 0);
        m_pBar2 = std::make_unique<SGridControl>(-1, 1, 10, 0, 40, 320, 32, 0);
        m_pScene->m_pSkillBarGrid = m_pBar1.get();
        m_pScene->m_pSkillBarGrid2 = m_pBar2.get();
    }
    void TearDown() override {
        // The scene holds plain pointers to grids that the fixture owns. They are cleared before
        // the grids are freed, so the base TearDown never meets a dangling pointer.
        m_pScene->m_pSkillBarGrid = nullptr;
        m_pScene->m_pSkillBarGrid2 = nullptr;
        m_pBar1.reset();
        m_pBar2.reset();
        HuntTest::TearDown();
    }
    std::unique_ptr<SGridControl> m_pBar1;
    std::unique_ptr<SGridControl> m_pBar2;
    ItemSlot m_skill{1001, {}};
};

// Fills the listed slots, selects nFrom and advances once. The new selection is read from the
// manager, while the switches that steer the rotation sit on the scene.
TEST_P(SkillBarRotation, TheSelectedSlotMovesToTheNextFilledRotationSlot) {
    const RotationCase& c = GetParam();
    for (int32_t n : c.vFilled) {
        SGridControl* pGrid = n < 10 ? m_pBar1.get() : m_pBar2.get();
        ASSERT_EQ(pGrid->AddItem(&m_skill, n % 10, 0), 1);
    }
    m_pScene->m_bSkillBarAuto = c.bAuto;
    m_pScene->m_nSkillBarPage = c.nPage;
    m_pScene->m_nSkillBarRotationSlots = c.nSlots;
    m_pManager->m_bySkillBarSlot = uint8_t(c.nFrom);
    m_pScene->AdvanceSkillBarSlot();
    EXPECT_EQ(m_pManager->m_bySkillBarSlot, c.nExpected);
    // The highlight is checked only when the rotation is on and the expected slot holds an item.
    // In the all-empty case there is no item that could carry it.
    if (c.bAuto == 1 && std::find(c.vFilled.begin(), c.vFilled.end(), c.nExpected) != c.vFilled.end()) {
        SGridControl* pGrid = c.nExpected < 10 ? m_pBar1.get() : m_pBar2.get();
        for (int i = 0; i < pGrid->m_nItemCount; ++i) {
            const SGridControlItem* p = pGrid->m_apItems[i];
            // Compares every item of the bar, so a highlight left on the old slot fails as well.
            // For an expected slot 19 the item in column 9 must have 1 and the one in column 8
            // must have 0.
            EXPECT_EQ(p->m_bHighlighted, p->m_nColumn == c.nExpected % 10 ? 1 : 0) << p->m_nColumn;
        }
    }
}

// With slots 7 to 9 in rotation and only 7 and 9 filled, a start at 2 lies before the range and
// goes to 7, a start at 7 passes the empty 8 and reaches 9, and a start at 9 wraps to 7.
const RotationCase kRotations[] = {
    {"OffStaysPut", 0, 0, 3, {7, 8, 9}, 7, 7},
    {"BelowTheFirstGoesToTheFirst", 1, 0, 3, {7, 9}, 2, 7},
    {"AnEmptyNextSlotIsPassed", 1, 0, 3, {7, 9}, 7, 9},
    {"TheEndWrapsToTheFirst", 1, 0, 3, {7, 9}, 9, 7},
    {"NoneFilledAfterKeepsTheOld", 1, 0, 3, {7}, 7, 7},
    {"AllEmptyKeepsTheOld", 1, 0, 3, {}, 8, 8},
    {"TheSecondBarRotatesItsOwnSlots", 1, 1, 2, {18, 19}, 18, 19},
    {"TheSecondBarWraps", 1, 1, 2, {18, 19}, 19, 18},
};
// szName becomes part of the test name, so it must be unique in the table and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Field, SkillBarRotation, ::testing::ValuesIn(kRotations),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- the ground item under the mouse ----

struct GroundItemCase {
    const char* szName;
    int32_t nSkill;
    int16_t nCode;
    ItemEffectPair effect;
    int32_t bHovered;
    // Milliseconds between the last item action and the call. The wait is strict: 1000 is still
    // refused, 1001 goes through.
    uint32_t uSinceLastAction;
    // 0 means the call left the item alone. 1 means it dealt with the item, which does not imply
    // that a message was sent.
    int32_t nExpected;
    uint16_t wSentType; // 0 none
};

class GroundItemUnderMouse : public HuntTest, public ::testing::WithParamInterface<GroundItemCase> {};

TEST_P(GroundItemUnderMouse, TheItemIsUsedOpenedOrLeft) {
    const GroundItemCase& c = GetParam();
    SelectSkill(c.nSkill);
    KXItem item;
    item.m_nValue = 4321;
    item.m_bHovered = c.bHovered;
    item.m_Item.m_nItemCode = c.nCode;
    item.m_Item.m_aEffects[0] = c.effect;
    item.m_fX = kOwnX + 0.5f;
    item.m_fZ = kOwnY + 0.5f;
    m_pScene->m_pPickedGroundItem = &item;
    // The same Now() is passed to the call below, so the elapsed time is exactly uSinceLastAction.
    m_pScene->m_nLastItemActionTime = Now() - c.uSinceLastAction;
    EXPECT_EQ(m_pScene->UseGroundItemUnderMouse(Now()), c.nExpected);
    std::vector<uint16_t> vTypes;
    for (const auto& m : Sent()) {
        vTypes.push_back(GetMsgType(m.data()));
    }
    // The item lives on this function's stack and is gone before TearDown runs, so both scene
    // pointers to it are dropped here.
    m_pScene->m_pPickedGroundItem = nullptr;
    m_pScene->m_pPickUpItem = nullptr;
    if (c.wSentType == 0) {
        EXPECT_TRUE(vTypes.empty());
    } else {
        // Compares the whole list, so a second message fails the case just as a wrong type does.
        EXPECT_EQ(vTypes, std::vector<uint16_t>{c.wSentType});
    }
}

// The first three rows are refused with 0. Codes 1735 and 3149 return 1 without a message although
// they carry the same effect as the item that is used. For the field object the row checks the
// result and that nothing is sent.
const GroundItemCase kGroundItems[] = {
    {"SkillThirtyOneLeavesIt", 31, 500, {34, 5}, 1, 5000, 0, 0},
    {"NotHovered", 4, 500, {34, 5}, 0, 5000, 0, 0},
    {"WithinASecondOfTheLastAction", 4, 500, {34, 5}, 1, 1000, 0, 0},
    {"JustPastASecond", 4, 500, {34, 5}, 1, 1001, 1, 884},
    {"AnEffectItemIsUsed", 4, 500, {34, 5}, 1, 5000, 1, 884},
    {"TheMarkedCodesDoNothing", 4, 1735, {34, 5}, 1, 5000, 1, 0},
    {"TheOtherMarkedCodesDoNothing", 4, 3149, {34, 5}, 1, 5000, 1, 0},
    // No effect 34: the pick-up, which finds no bag here.
    {"WithoutEffectItGoesToThePickUp", 4, 500, {0, 0}, 1, 5000, 1, 0},
    {"AFieldObjectOpensThePanel", 4, 4102, {34, 10}, 1, 5000, 1, 0},
};
INSTANTIATE_TEST_SUITE_P(Field, GroundItemUnderMouse, ::testing::ValuesIn(kGroundItems),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(HuntTest, NoItemUnderTheMouseDoesNothing) {
    m_pScene->m_pPickedGroundItem = nullptr;
    EXPECT_EQ(m_pScene->UseGroundItemUnderMouse(Now()), 0);
    EXPECT_TRUE(Sent().empty());
}

// ---- the pick-up that asks for room ----

class PickUpIfRoom : public HuntTest {
protected:
    void SetUp() override {
        HuntTest::SetUp();
        for (int i = 0; i < kFieldBagPages; ++i) {
            // Six rows of five columns, so a page has 30 cells.
            m_apBags[i] = std::make_unique<SGridControl>(-1, 6, 5, 0, 0, 160, 192, 0);
            m_pScene->m_apBagGrids[i] = m_apBags[i].get();
        }
        m_item.m_nValue = 4321;
        m_item.m_Item.m_nItemCode = 500;
        m_item.m_fX = kOwnX + 5.5f;
        m_item.m_fZ = kOwnY + 0.5f;
    }
    void TearDown() override {
        // The scene may still point at m_item and at the grids, so these pointers are cleared
        // before the grids are freed and the base TearDown runs.
        m_pScene->m_pPickUpItem = nullptr;
        for (int i = 0; i < kFieldBagPages; ++i) {
            m_pScene->m_apBagGrids[i] = nullptr;
            m_apBags[i].reset();
        }
        HuntTest::TearDown();
    }
    // Puts a one-cell item into all 30 cells of a page. AddItem takes the column before the row.
    void Fill(int nPage) {
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 5; ++c) {
                ASSERT_EQ(m_apBags[nPage]->AddItem(&m_filler, c, r), 1);
            }
        }
    }
    std::unique_ptr<SGridControl> m_apBags[kFieldBagPages];
    ItemSlot m_filler{600, {}};
    KXItem m_item;
};

// Only the last page is left empty, so the search has to go on past three full pages.
TEST_F(PickUpIfRoom, TheLastBagWithRoomIsEnough) {
    Fill(0);
    Fill(1);
    Fill(2);
    EXPECT_EQ(m_pScene->PickUpGroundItemIfRoom(&m_item), 1);
    EXPECT_EQ(m_pScene->m_pPickUpItem, &m_item);
}

TEST_F(PickUpIfRoom, FullBagsWriteTextOneAndRefuse) {
    SetText(1, "The bag is full");
    for (int i = 0; i < kFieldBagPages; ++i) {
        Fill(i);
    }
    EXPECT_EQ(m_pScene->PickUpGroundItemIfRoom(&m_item), 0);
    EXPECT_EQ(m_pScene->m_pPickUpItem, nullptr);
    ASSERT_EQ(m_pChat->GetItemCount(), 1);
    EXPECT_STREQ(m_pChat->GetItem(0)->GetText(), "The bag is full");
    EXPECT_EQ(m_pChat->GetItem(0)->m_aLabels[0].m_dwTextColor, 0xffffaaaau);
    // A refusal also stamps the action time, the same field from which UseGroundItemUnderMouse
    // measures its one-second wait.
    EXPECT_EQ(m_pScene->m_nLastItemActionTime, Now());
}

// The bags hold nothing but code 600 and the item is code 500, so there is no matching stack in
// them. Effect 38 alone lets the item past the question of room.
TEST_F(PickUpIfRoom, AStackingItemIsTakenIntoFullBags) {
    for (int i = 0; i < kFieldBagPages; ++i) {
        Fill(i);
    }
    m_item.m_Item.m_aEffects[0] = {38, 2};
    EXPECT_EQ(m_pScene->PickUpGroundItemIfRoom(&m_item), 1);
    EXPECT_EQ(m_pScene->m_pPickUpItem, &m_item);
}

TEST_F(PickUpIfRoom, ATallItemNeedsATallGap) {
    // Every bag has single free cells only: a 1 x 2 item (size code 1) finds no room.
    for (int i = 0; i < kFieldBagPages; ++i) {
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 5; ++c) {
                // Even rows are full and odd rows leave column 2 open. The free cells are (2,1),
                // (2,3) and (2,5), and no two of them touch.
                if ((r % 2) == 0 || c != 2) {
                    ASSERT_EQ(m_apBags[i]->AddItem(&m_filler, c, r), 1);
                }
            }
        }
    }
    m_item.m_Item.m_aEffects[0] = {33, 1};
    EXPECT_EQ(m_pScene->PickUpGroundItemIfRoom(&m_item), 0);
    // The bags have not changed since the refusal, so the size code alone turns the answer from 0
    // to 1.
    m_item.m_Item.m_aEffects[0] = {33, 0};
    EXPECT_EQ(m_pScene->PickUpGroundItemIfRoom(&m_item), 1);
}

} // namespace
} // namespace fieldtest
