// The skill bars: the twenty slot bytes become icons of the two rows (104, 105, 248, 255 and the
// selected slot's picture), and a dropped skill icon binds a slot and sends the class-relative bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "field_own_data_support.h"
#include "rules/item_defs.h"
#include "rules/skill_rules.h"
#include "ui/grid_item.h"

// Checks the skill bar both ways: stored slot bytes becoming icons in two grids of ten cells, and
// a dropped skill icon becoming a slot byte and a sent message. The fixture empties the twenty
// bytes held by the object manager; a test then seeds some of them, calls the field and reads back
// grids, bytes and captured messages. Slot n lies in row n / 10 at cell n % 10. The stored bytes
// are absolute, while the sent ones are relative to the character's class.
int32_t SkillBarItemCode(uint8_t bySlot);

namespace {

using owndata::Bytes;

class FieldSkillBarTest : public owndata::OwnDataTest {
protected:
    // The base fixture runs first because the grids, the manager and the field used here depend on
    // it. Filling the bar with 255 empties each slot, so the item counts show just what a test
    // seeds; 255 as the selected slot matches none of the twenty.
    void SetUp() override {
        OwnDataTest::SetUp();
        m_apRows[0] = FieldGrid(65644, 1, 10);
        m_apRows[1] = FieldGrid(65645, 1, 10);
        std::memset(m_pManager->m_abySkillBar, 255, sizeof(m_pManager->m_abySkillBar));
        m_pManager->m_bySkillBarSlot = 255;
        m_SavedSkill = g_aSkillDefs[7];
    }
    // The skill table is global and outlives the fixture, so entry 7, which one test marks as
    // unbindable, must be put back.
    void TearDown() override {
        g_aSkillDefs[7] = m_SavedSkill;
        OwnDataTest::TearDown();
    }
    // Returns 0 for an empty cell. The slot must be 0..19, since 20 would index past the two rows.
    int CodeAt(int nSlot) {
        SGridControlItem* p = m_apRows[nSlot / 10]->PickItemWithOrigin(nSlot % 10, 0);
        return p != nullptr ? p->GetItemCode() : 0;
    }
    SGridControl* m_apRows[2] = {};
    SkillDef m_SavedSkill{};
};

struct SlotByteCase {
    uint8_t bySlot;
    int nCode; // 0: empty
};

// Two runs of codes: up to 104 the code is the byte plus 5000, from 105 it is the byte plus 5295,
// so 247 gives 5542.
const SlotByteCase kSlotByteCases[] = {
    {0, 5000}, {103, 5103}, {104, 5104}, {105, 5400}, {152, 5447}, {247, 5542}, {248, 0}, {255, 0},
};

TEST(FieldSkillBarItemCode, BySlotByte) {
    for (const SlotByteCase& c : kSlotByteCases) {
        EXPECT_EQ(SkillBarItemCode(c.bySlot), c.nCode) << int(c.bySlot);
    }
}

// Byte 0 is a real skill, not an empty slot. Slots left at 255 add no icon, which makes the counts
// exact: 104, 105 and 3 give three icons in the first row, 0 and 152 two in the second.
TEST_F(FieldSkillBarTest, RefreshShowsEveryRowAndTheSelectedPicture) {
    uint8_t* pBar = m_pManager->m_abySkillBar;
    pBar[0] = 104;
    pBar[1] = 105;
    pBar[2] = 248;
    pBar[3] = 255;
    pBar[9] = 3;
    pBar[10] = 0;
    pBar[19] = 152;
    m_pManager->m_bySkillBarSlot = 19;
    m_pField->RefreshSkillBars();
    EXPECT_EQ(CodeAt(0), 5104);
    EXPECT_EQ(CodeAt(1), 5400);
    EXPECT_EQ(m_apRows[0]->GetCell(2, 0), 0);
    EXPECT_EQ(m_apRows[0]->GetCell(3, 0), 0);
    EXPECT_EQ(CodeAt(9), 5003);
    EXPECT_EQ(CodeAt(10), 5000);
    EXPECT_EQ(CodeAt(19), 5447);
    EXPECT_EQ(m_apRows[0]->m_nItemCount, 3);
    EXPECT_EQ(m_apRows[1]->m_nItemCount, 2);
    EXPECT_EQ(m_apRows[1]->PickItemWithOrigin(9, 0)->m_Sprite.m_nPicture, 200);
    EXPECT_NE(m_apRows[1]->PickItemWithOrigin(0, 0)->m_Sprite.m_nPicture, 200);
    EXPECT_EQ(m_pField->m_pSkillBarGrid, m_apRows[0]);
    EXPECT_EQ(m_pField->m_pSkillBarGrid2, m_apRows[1]);
}

// The cursor holds a plain pointer to an icon that the second refresh replaces, so the refresh has
// to clear it or it would point at a removed item.
TEST_F(FieldSkillBarTest, RefreshReplacesOldIconsAndLetsTheCursorGo) {
    m_pManager->m_abySkillBar[4] = 10;
    m_pField->RefreshSkillBars();
    g_pCursor->m_pCarried = m_apRows[0]->PickItemWithOrigin(4, 0);
    m_pManager->m_abySkillBar[4] = 255;
    m_pManager->m_abySkillBar[5] = 11;
    m_pField->RefreshSkillBars();
    EXPECT_EQ(g_pCursor->m_pCarried, nullptr);
    EXPECT_EQ(m_apRows[0]->GetCell(4, 0), 0);
    EXPECT_EQ(CodeAt(5), 5011);
    EXPECT_EQ(m_apRows[0]->m_nItemCount, 1);
}

struct AssignCase {
    const char* szName;
    int8_t nClass;
    int32_t nSlot;
    int16_t nTexture; // the dropped skill's skill-bar value
    bool bSent;
};

class FieldSkillAssignTest : public FieldSkillBarTest, public testing::WithParamInterface<AssignCase> {};

TEST_P(FieldSkillAssignTest, BindsTheSlotAndSendsClassRelativeBytes) {
    const AssignCase& c = GetParam();
    Record().m_nClass = c.nClass;
    uint8_t* pBar = m_pManager->m_abySkillBar;
    // For class 2 the four seeds are 53, 129, 100 and 153, and they must go out as 5, 105, 100 and
    // 153.
    pBar[0] = uint8_t(c.nClass * 24 + 5);  // 0..95 less class x 24
    pBar[1] = uint8_t(105 + c.nClass * 12); // 105..152 less class x 12
    pBar[2] = 100;                          // 96..104 unchanged
    pBar[3] = 153;                          // beyond the second series: unchanged
    ItemDef& rDef = DefineItem(5020, 0);
    rDef.m_nTextureNumber = c.nTexture;
    SGridControl* pSkills = FieldGrid(777, 1, 1);
    SGridControlItem* pIcon = Put(pSkills, Slot(5020), 0, 0);
    m_pManager->m_bySkillBarSlot = uint8_t(c.nSlot);

    m_pField->AssignSkillBarSlot(c.nSlot, pIcon);

    if (!c.bSent) {
        EXPECT_TRUE(gridtest::g_vClickSent.empty());
        return;
    }
    // The new icon keeps the dropped item's code instead of one derived from the stored byte: byte
    // 68 would map to 5068, yet the cell holds 5020.
    EXPECT_EQ(CodeAt(c.nSlot), 5020);
    EXPECT_EQ(m_apRows[c.nSlot / 10]->PickItemWithOrigin(c.nSlot % 10, 0)->m_Sprite.m_nPicture, 200);
    EXPECT_EQ(pSkills->m_nItemCount, 1); // the dropped icon stays where it came from
    // Just the low byte is kept: 0x177 is stored as 0x77, or 119, which class 3 sends as 119 - 36
    // = 83.
    EXPECT_EQ(pBar[c.nSlot], uint8_t(c.nTexture & 0xFF));
    ASSERT_EQ(gridtest::g_vClickSent.size(), 1u);
    Bytes v = Header(32, 888);
    v.resize(32, 0);
    for (int i = 0; i < 20; ++i) {
        const uint8_t b = pBar[i];
        v[12 + size_t(i)] = b < 96 ? uint8_t(b - c.nClass * 24) : b >= 105 && b < 153 ? uint8_t(b - c.nClass * 12) : b;
    }
    EXPECT_EQ(gridtest::g_vClickSent[0], v);
    // Literal values check the conversion apart from the formula above. They hold only if the
    // bound slot did not overwrite one of the four seeds.
    if (c.nSlot > 3) {
        EXPECT_EQ(gridtest::g_vClickSent[0][12], 5);
        EXPECT_EQ(gridtest::g_vClickSent[0][13], 105);
        EXPECT_EQ(gridtest::g_vClickSent[0][14], 100);
        EXPECT_EQ(gridtest::g_vClickSent[0][15], 153);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FieldSkillAssignTest,
                         testing::Values(AssignCase{"class_0_slot_4", 0, 4, 20, true},
                                         AssignCase{"class_2_slot_12", 2, 12, 68, true},
                                         AssignCase{"class_3_last_slot", 3, 19, 0x177, true},
                                         AssignCase{"slot_below_the_bar", 1, -1, 20, false},
                                         AssignCase{"slot_beyond_the_bar", 1, 20, 20, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Item 5007 is the icon of skill 7, so the flag on that table entry decides whether it may be
// bound.
TEST_F(FieldSkillBarTest, UnbindableSkillOrNoIconChangesNothing) {
    g_aSkillDefs[7].m_nNoSkillBar = 1;
    DefineItem(5007, 0);
    SGridControl* pSkills = FieldGrid(777, 1, 1);
    SGridControlItem* pIcon = Put(pSkills, Slot(5007), 0, 0);
    m_pField->AssignSkillBarSlot(0, pIcon);
    m_pField->AssignSkillBarSlot(1, nullptr);
    EXPECT_TRUE(gridtest::g_vClickSent.empty());
    EXPECT_EQ(m_apRows[0]->m_nItemCount, 0);
    EXPECT_EQ(m_pManager->m_abySkillBar[0], 255);
}

// Byte 9 first puts icon 5009 into slot 3; a count of 1 afterwards shows that it was replaced, not
// joined by a second icon.
TEST_F(FieldSkillBarTest, AssignReplacesTheSlotsOldIcon) {
    m_pManager->m_abySkillBar[3] = 9;
    m_pField->RefreshSkillBars();
    DefineItem(5020, 0).m_nTextureNumber = 20;
    SGridControl* pSkills = FieldGrid(777, 1, 1);
    SGridControlItem* pIcon = Put(pSkills, Slot(5020), 0, 0);
    g_pCursor->m_pCarried = pIcon;
    m_pField->AssignSkillBarSlot(3, pIcon);
    EXPECT_EQ(CodeAt(3), 5020);
    EXPECT_EQ(m_apRows[0]->m_nItemCount, 1);
    EXPECT_EQ(g_pCursor->m_pCarried, nullptr); // the drag ended
    EXPECT_EQ(m_pManager->m_abySkillBar[3], 20);
}

} // namespace
