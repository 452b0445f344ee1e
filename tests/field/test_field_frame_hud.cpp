// The field frame's skill-bar cooldown fill on the grid items and the party rows' name colours.
#include <cstring>

#include "field_frame_support.h"
#include "rules/item_slot.h"
#include "ui/grid_item.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"

namespace {

using fieldtest::FieldFrameTest;

// A byte that maps past the skill table: an empty cell.
constexpr uint8_t kSkippedByte = 153;
constexpr float kUntouched = 0.25f;

struct CooldownCase {
    const char* szName;
    int32_t nSlot;      // 0..19
    // Low bytes are the skill number itself. From 105 on, 95 is added in eight bits: 105 gives
    // 200, 152 gives 247, 161 wraps to 0 and 0xFF gives 94. Byte 153 would give 248, which is past
    // the table.
    uint8_t byBar;      // the skill-bar byte
    int32_t nSkill;     // the skill the byte stands for (its cooldown and cast time)
    // The cell is refreshed only when this matches the skill's item code: 5000 + skill for the low
    // skills (94 gives 5094), 5200 + skill from 200 on (247 gives 5447).
    int32_t nItemCode;  // the code of the item in the slot's cell; 0 none
    int32_t nCooldown;  // the skill's cooldown value
    uint32_t uCastTime; // its last cast
    uint32_t uNow;
    bool bReduced;   // the own cooldown-reduction flag
    bool bTierTwo;   // the own character's evolution tier is 2
    int16_t nLevel;  // the own character's level
    float fExpected; // the item's fill after the frame; kUntouched when not refreshed
};

class FieldCooldownFill : public FieldFrameTest, public testing::WithParamInterface<CooldownCase> {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        // One grid of ten cells for each bar row: slots 0 to 9 lie in the first, 10 to 19 in the
        // second.
        m_pRow1 = std::make_unique<SGridControl>(-1, 1, 10, 0.0f, 0.0f, 350.0f, 35.0f, 0);
        m_pRow2 = std::make_unique<SGridControl>(-1, 1, 10, 0.0f, 40.0f, 350.0f, 35.0f, 0);
        m_pScene->m_pSkillBarGrid = m_pRow1.get();
        m_pScene->m_pSkillBarGrid2 = m_pRow2.get();
        // Every slot starts out skipped, so a test sees only the slots it fills. 0xFF would not do
        // as a blank, because it stands for skill 94.
        std::memset(g_pObjectManager->m_abySkillBar, kSkippedByte, sizeof(g_pObjectManager->m_abySkillBar));
        // With all casts at 0, the elapsed time equals the clock in tests that set no cast time.
        std::fill(std::begin(m_pScene->m_aSkillCastTime), std::end(m_pScene->m_aSkillCastTime), 0u);
    }
    void TearDown() override {
        // The scene borrows both grids, so its pointers are cleared before the grids are freed.
        m_pScene->m_pSkillBarGrid = nullptr;
        m_pScene->m_pSkillBarGrid2 = nullptr;
        m_pRow1.reset();
        m_pRow2.reset();
        FieldFrameTest::TearDown();
    }
    // The item of the slot's cell (code given), its fill at kUntouched.
    SGridControlItem* PutItem(int32_t nSlot, int32_t nCode) {
        // Slot 12, for example, is column 2 of the second grid.
        SGridControl* pGrid = nSlot < 10 ? m_pRow1.get() : m_pRow2.get();
        ItemSlot s{};
        s.m_nItemCode = int16_t(nCode);
        EXPECT_EQ(pGrid->AddItem(&s, nSlot % 10, 0), 1);
        SGridControlItem* p = pGrid->PickItemAt(nSlot % 10, 0);
        EXPECT_NE(p, nullptr);
        // The fatal ASSERT_ macros cannot be used in a function that returns a value, so this
        // check keeps a failed pick from being written through.
        if (p != nullptr) {
            p->m_fReadiness = kUntouched;
        }
        return p;
    }
    // Byte 5 of the first equipment slot and bit 30 of the learned mask together bring the
    // character to tier 2, and turning it off clears both. The table test confirms the tier before
    // relying on it.
    void SetTierTwo(bool bOn) {
        CharacterRecord& r = g_pObjectManager->m_OwnCharacter;
        reinterpret_cast<uint8_t*>(&r.m_aEquipment[0])[5] = bOn ? 1 : 0;
        r.m_dwLearnedMask = bOn ? (1u << 30) : 0u;
    }
    std::unique_ptr<SGridControl> m_pRow1;
    std::unique_ptr<SGridControl> m_pRow2;
};

TEST_P(FieldCooldownFill, FillsTheCellOfTheSkillsItem) {
    const CooldownCase& c = GetParam();
    g_pObjectManager->m_abySkillBar[c.nSlot] = c.byBar;
    g_aSkillDefs[c.nSkill].m_nCooldown = c.nCooldown;
    m_pScene->m_aSkillCastTime[c.nSkill] = c.uCastTime;
    m_pOwn->m_bAffect8 = c.bReduced ? 1 : 0;
    SetTierTwo(c.bTierTwo);
    // Fatal, because the cooldown cases mean nothing if the arranged tier did not take hold.
    ASSERT_EQ(m_pOwn->GetEvolutionTier() == 2, c.bTierTwo);
    g_pObjectManager->m_OwnCharacter.m_nLevel = c.nLevel;
    // With code 0 the cell stays empty, and the case only shows that the frame copes with it.
    SGridControlItem* pItem = c.nItemCode != 0 ? PutItem(c.nSlot, c.nItemCode) : nullptr;
    SetNow(c.uNow);
    Frame();
    if (pItem != nullptr) {
        EXPECT_FLOAT_EQ(pItem->m_fReadiness, c.fExpected);
    }
}

// The fill is the elapsed time over the cooldown in units of 1000 ms, capped at 1: a cast at 1000
// seen at 3000 with cooldown 4 gives 2000 / 4000 = 0.5. The reduction takes one unit off, and a
// result below one is raised to one, so cooldown 1 reduced gives 500 / 1000. At tier 2 and level
// 79, skill 102 counts as 1000 units whatever its table value: 500000 / 1000000 = 0.5, where its
// own 10 would give a full 1.
const CooldownCase kCooldownCases[] = {
    {"plain_half_way", 0, 10, 10, 5010, 4, 1000, 3000, false, false, 1, 0.5f},
    {"clamped_at_full", 3, 10, 10, 5010, 4, 1000, 90000, false, false, 1, 1.0f},
    {"second_row_cell", 12, 10, 10, 5010, 4, 1000, 3000, false, false, 1, 0.5f},
    {"empty_byte_ff_is_skill_94", 5, 0xFF, 94, 5094, 10, 0, 5000, false, false, 1, 0.5f},
    {"empty_byte_ff_empty_cell", 5, 0xFF, 94, 0, 10, 0, 5000, false, false, 1, kUntouched},
    {"byte_105_is_skill_200_code_5400", 1, 105, 200, 5400, 4, 0, 2000, false, false, 1, 0.5f},
    {"byte_152_is_skill_247_code_5447", 19, 152, 247, 5447, 2, 0, 1000, false, false, 1, 0.5f},
    {"byte_161_wraps_to_skill_0", 2, 161, 0, 5000, 2, 0, 1000, false, false, 1, 0.5f},
    {"byte_153_is_skipped", 4, 153, 247, 5448, 2, 0, 1000, false, false, 1, kUntouched},
    {"elapsed_zero_not_refreshed", 0, 10, 10, 5010, 4, 7000, 7000, false, false, 1, kUntouched},
    {"another_items_code", 0, 10, 10, 5011, 4, 1000, 3000, false, false, 1, kUntouched},
    {"reduction_takes_one_unit", 0, 10, 10, 5010, 3, 0, 1000, true, false, 1, 0.5f},
    {"reduction_below_one_raised", 0, 10, 10, 5010, 1, 0, 500, true, false, 1, 0.5f},
    {"zero_cooldown_raised_to_one", 0, 10, 10, 5010, 0, 0, 250, false, false, 1, 0.25f},
    {"tier_two_skill_102_level_79", 0, 102, 102, 5102, 10, 0, 500000, false, true, 79, 0.5f},
    {"tier_two_skill_102_level_78", 0, 102, 102, 5102, 1000, 0, 500000, false, true, 78, 0.5f},
    {"tier_two_rule_not_for_tier_one", 0, 102, 102, 5102, 10, 0, 500000, false, false, 90, 1.0f},
    {"tier_two_other_skill", 0, 101, 101, 5101, 10, 0, 5000, false, true, 90, 0.5f},
};
INSTANTIATE_TEST_SUITE_P(Table, FieldCooldownFill, testing::ValuesIn(kCooldownCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldCooldownFill, AnEmptySlotStillCountsItsColumn) {
    // Slot 2 maps past the table; slot 3 must still fill the cell of column 3 and not column 2.
    g_pObjectManager->m_abySkillBar[2] = kSkippedByte;
    g_pObjectManager->m_abySkillBar[3] = 10;
    g_aSkillDefs[10].m_nCooldown = 4;
    // Both cells hold the matching item, so a column counter that failed to advance over slot 2
    // would fill this one instead.
    SGridControlItem* pColumn2 = PutItem(2, 5010);
    SGridControlItem* pColumn3 = PutItem(3, 5010);
    SetNow(2000);
    Frame();
    EXPECT_FLOAT_EQ(pColumn2->m_fReadiness, kUntouched);
    EXPECT_FLOAT_EQ(pColumn3->m_fReadiness, 0.5f);
}

TEST_F(FieldCooldownFill, TheSecondRowHasItsOwnColumnsAndMissingGridsAreSkipped) {
    g_pObjectManager->m_abySkillBar[0] = 10;
    // Slot 10 is column 0 of the second row, not an eleventh column.
    g_pObjectManager->m_abySkillBar[10] = 11;
    g_aSkillDefs[10].m_nCooldown = 4;
    g_aSkillDefs[11].m_nCooldown = 8;
    SGridControlItem* pFirst = PutItem(0, 5010);
    SGridControlItem* pSecond = PutItem(10, 5011);
    SetNow(2000);
    Frame();
    EXPECT_FLOAT_EQ(pFirst->m_fReadiness, 0.5f);
    EXPECT_FLOAT_EQ(pSecond->m_fReadiness, 0.25f);
    // Without the first grid the second row must still be refreshed.
    m_pScene->m_pSkillBarGrid = nullptr;
    // Reset, so that the next value comes from the second frame: 4000 / 8000 = 0.5.
    pSecond->m_fReadiness = kUntouched;
    SetNow(4000);
    Frame();
    EXPECT_FLOAT_EQ(pSecond->m_fReadiness, 0.5f);
    m_pScene->m_pSkillBarGrid = m_pRow1.get();
}

// --- party colours ---

struct PartyCase {
    const char* szName;
    // Goes into the row's blink state, from which the frame picks the colour of an unmarked
    // member.
    int32_t nState;
    bool bMarked;  // the member carries affect type 32
    bool bInSight; // the member's character is in the scene
    uint32_t dwExpected;
};

// Differs from every colour the frame gives in these cases, so a row that still has it was left
// alone.
constexpr uint32_t kStartColour = 0xFF123456;

class FieldPartyColours : public FieldFrameTest, public testing::WithParamInterface<PartyCase> {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        m_pList = std::make_unique<SListBox>(-1, 13, 13, 0.0f, 0.0f, 120.0f, 260.0f, 0xFFFFFFFF, 4, 1, 2, 0);
        m_pScene->m_pPartyList = m_pList.get();
    }
    void TearDown() override {
        // Cleared before the list is freed, since the scene only borrows it.
        m_pScene->m_pPartyList = nullptr;
        m_pList.reset();
        FieldFrameTest::TearDown();
    }
    // Adds a row for the member id. The part of the name from the caret on is not shown, so the
    // row reads Member.
    SListBoxPartyItem* AddRow(int32_t nMemberId, int32_t nState) {
        auto* pRow = new SListBoxPartyItem("Member^x", kStartColour, 0, 0, 114, 20, nMemberId, 0, 0, 10, 10);
        pRow->m_nBlinkState = nState;
        m_pList->AddItem(pRow);
        return pRow;
    }
    // Puts a character into the scene's object group. Its m_nValue is what a row's member id is
    // matched against.
    KXHuman* AddMember(int32_t nId, bool bMarked) {
        auto* p = new KXHuman();
        p->m_nValue = nId;
        p->m_bAffect32 = bMarked ? 1 : 0;
        m_pScene->m_pObjectGroup->AddChild(p);
        return p;
    }
    std::unique_ptr<SListBox> m_pList;
};

TEST_P(FieldPartyColours, TheNameTakesTheColourOfTheMembersState) {
    const PartyCase& c = GetParam();
    SListBoxPartyItem* pRow = AddRow(501, c.nState);
    if (c.bInSight) {
        AddMember(501, c.bMarked);
    }
    // Marked, so a row that matched the wrong character would turn red.
    AddMember(777, true); // another character: never looked at for this row
    Frame();
    EXPECT_EQ(pRow->m_aLineSprites[0].m_dwColor, c.dwExpected);
    EXPECT_STREQ(pRow->m_aLineSprites[0].m_szText, "Member");
}

// The mark wins over the state. Without it, state 0 gives white and state 2 pale blue, and the
// other states leave the colour as it was. A member out of sight changes nothing, whatever its
// state.
const PartyCase kPartyCases[] = {
    {"state0_white", 0, false, true, 0xFFFFFFFF},
    {"state2_pale_blue", 2, false, true, 0xFFAAAAFF},
    {"marked_red_over_state2", 2, true, true, 0xFFFF0000},
    {"marked_red_over_other_state", 5, true, true, 0xFFFF0000},
    {"state1_unchanged", 1, false, true, kStartColour},
    {"other_state_unchanged", 7, false, true, kStartColour},
    {"out_of_sight_keeps_colour", 2, true, false, kStartColour},
};
INSTANTIATE_TEST_SUITE_P(Table, FieldPartyColours, testing::ValuesIn(kPartyCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldPartyColours, AMemberGoingOutOfSightKeepsItsLastColourAndEachRowFindsItsOwn) {
    SListBoxPartyItem* pA = AddRow(501, 2);
    SListBoxPartyItem* pB = AddRow(502, 0);
    KXHuman* pMemberA = AddMember(501, false);
    // Only the second member is marked, so rows that mixed up their members would show each
    // other's colours.
    AddMember(502, true);
    Frame();
    EXPECT_EQ(pA->m_aLineSprites[0].m_dwColor, 0xFFAAAAFFu);
    EXPECT_EQ(pB->m_aLineSprites[0].m_dwColor, 0xFFFF0000u);
    delete pMemberA; // unlinks itself
    // State 0 would turn the row white if its member were still found, so the kept pale blue shows
    // that the row was passed over.
    pA->m_nBlinkState = 0;
    Frame();
    EXPECT_EQ(pA->m_aLineSprites[0].m_dwColor, 0xFFAAAAFFu);
}

} // namespace
