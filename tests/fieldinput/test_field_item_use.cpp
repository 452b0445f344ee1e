// Item uses that wait for a choice: window 8705's item with the selected buttons (969) byte for byte, the
// confirmed item of grid 65554 (883), their 200 ms spacing and stack rules, and the naming item's prompt
// that keeps the 972 request for the rename.
#include <gtest/gtest.h>

#include "core/event_translator.h"
#include "field_own_data_support.h"
#include "rules/item_defs.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_editable_text.h"
#include "ui/s_panel.h"

namespace {

using owndata::Bytes;
using gridtest::g_uClickClock;
using gridtest::g_vClickSent;

// Each test builds a field with the controls and grids it needs, puts items in by cell, calls one
// use method on the scene and compares the message caught in g_vClickSent byte by byte with one
// built here. The use method finds the item, checks the time since the last use, writes the
// message and then takes one off the stack, so the tests look at the message, the grid and the own
// record in turn. A cell becomes one slot number in the message: page * 30 + row * 5 + column. The
// pending cell in g_FieldItemState is shared by all tests, so a test that depends on it sets it
// first. The quick slot fixture at the end adds the bag pages and key grids on top of the same
// helpers.
class FieldItemUseTest : public owndata::OwnDataTest {
protected:
    void SetUp() override {
        OwnDataTest::SetUp();
        // The fractions matter: messages carry 517 and 300, so a change from cutting off to
        // rounding would show as 518.
        m_Human.m_afPosition[0] = 517.6f;
        m_Human.m_afPosition[2] = 300.2f;
    }
    void TearDown() override {
        // The scene holds bare pointers to controls the tests made. They are cleared before the
        // base teardown, in the reverse order of SetUp, so that nothing there can follow them.
        for (SButton*& p : m_pField->m_apPickerButtons) {
            p = nullptr;
        }
        m_pField->m_pCurrentBagGrid = nullptr;
        OwnDataTest::TearDown();
    }
    // The kind sits in the item definition (effect 38) and is shared by every item of the code,
    // while the amount sits in the slot (effect 61). Calling this again with the same code and
    // another kind therefore changes the items already placed. An amount of 0 leaves the slot
    // without an amount effect, and the byte holds at most 255.
    ItemSlot KindItem(int nCode, int nKind, int nAmount) {
        ItemDef& r = DefineItem(nCode, 0);
        r.m_aEffects[1] = ItemDefEffect{38, int16_t(nKind)};
        ItemSlot s{};
        s.m_nItemCode = int16_t(nCode);
        if (nAmount > 0) {
            s.m_aEffects[0] = {61, uint8_t(nAmount)};
        }
        return s;
    }
    // Everything past the header starts as zero and the whole vector is compared, so a byte that a
    // test does not set must also be zero in the real message.
    static Bytes Expected(uint16_t wSize, uint16_t wType) {
        Bytes v = Header(wSize, wType);
        v.resize(wSize, 0);
        return v;
    }
    // Low byte first: 517 is 0x0205 and gives 05 02, 300 is 0x012C and gives 2C 01.
    static void PutPosition(Bytes& v) {
        v[28] = uint8_t(517 & 0xFF);
        v[29] = uint8_t(517 >> 8);
        v[30] = uint8_t(300 & 0xFF);
        v[31] = uint8_t(300 >> 8);
    }
};

// One row of the table: what is used, when the last use was, and what must be left in the bag.
struct SelectionCase {
    const char* szName;
    int nKind;
    int nAmount;
    uint32_t uLastUse; // the clock is 5000
    bool bSent;
    int nLeft; // -1 removed
};

class FieldSelectionUseTest : public FieldItemUseTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(FieldSelectionUseTest, SendsTheSelectedButtons) {
    const SelectionCase& c = GetParam();
    FieldControl(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 0), 8705);
    // The indexes hit the first byte of the mask, the second, one in the middle and the last one,
    // so a wrong byte or bit order cannot pass.
    for (int i : {0, 9, 63, 99}) {
        auto* p = FieldControl(new SButton(-1, 0, 0, 5, 5, 0xffffffff, 0, " "), 30000 + i);
        p->m_bSelected = i == 63 ? 0 : 1; // a button shown but not selected leaves its bit clear
        m_pField->m_apPickerButtons[i] = p;
    }
    SGridControl* pBag = FieldGrid(67073);
    m_pField->m_pCurrentBagGrid = pBag;
    SGridControlItem* pItem = Put(pBag, KindItem(3442, c.nKind, c.nAmount), 2, 3);
    (void)pItem;
    // The method takes no arguments. It reads the cell to use from here, so this must match the
    // cell the item was put in.
    g_FieldItemState.m_nListWindowColumn = 2;
    g_FieldItemState.m_nListWindowRow = 3;
    m_pField->m_nLastItemUseTime = c.uLastUse;

    EXPECT_EQ(m_pField->UseItemWithSelection(), c.bSent ? 1 : 0);
    if (!c.bSent) {
        EXPECT_TRUE(g_vClickSent.empty());
        // A refused use leaves the pending cell and the item as they were; only a use that is sent
        // resets the cell to -1.
        EXPECT_EQ(g_FieldItemState.m_nListWindowColumn, 2);
        EXPECT_EQ(pBag->m_nItemCount, 1);
        return;
    }
    ASSERT_EQ(g_vClickSent.size(), 1u);
    Bytes v = Expected(52, 969);
    PutI32(v, 12, 1);
    // Grid 67073 is page 1, so the slot is 30 + 15 + 2 = 47.
    PutI32(v, 16, 30 + 3 * 5 + 2);
    // Only kind 15 puts a value here, and that value is 14; for kind 1 the field stays 0.
    PutI32(v, 24, c.nKind == 15 ? 14 : 0);
    PutPosition(v);
    // Button i sets bit i % 8 of byte 34 + i / 8. Button 99 gives byte 12 and bit 3, which is
    // 0x08; button 63 would have set 0x80 in byte 7.
    v[34 + 0] = 0x01;      // button 0
    v[34 + 1] = 0x02;      // button 9
    v[34 + 12] = 0x08;     // button 99
    EXPECT_EQ(g_vClickSent[0], v);
    // A sent use stores the current clock, which starts the next 200 ms.
    EXPECT_EQ(m_pField->m_nLastItemUseTime, 5000u);
    EXPECT_EQ(g_FieldItemState.m_nListWindowColumn, -1);
    EXPECT_EQ(g_FieldItemState.m_nListWindowRow, -1);
    if (c.nLeft < 0) {
        EXPECT_EQ(pBag->m_nItemCount, 0);
    } else {
        ASSERT_EQ(pBag->m_nItemCount, 1);
        EXPECT_EQ(GetItemAmount(*pBag->m_apItems[0]->GetItem()), c.nLeft);
    }
}

// The last two rows stand on both sides of the limit: 5000 - 4801 = 199 is refused, 5000 - 4800 =
// 200 goes through.
INSTANTIATE_TEST_SUITE_P(Table, FieldSelectionUseTest,
                         testing::Values(SelectionCase{"stack_of_three", 1, 3, 0, true, 2},
                                         SelectionCase{"last_one", 1, 1, 0, true, -1},
                                         SelectionCase{"kind_15_goes_to_14", 15, 2, 0, true, 1},
                                         SelectionCase{"199_ms_after", 1, 3, 4801, false, 3},
                                         SelectionCase{"200_ms_after", 1, 3, 4800, true, 2}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The picker as the player works it: a mouse click on a button, then the use button of the window.
TEST_F(FieldItemUseTest, APickerButtonClickedWithTheMouseGoesOutWithTheItemUse) {
    m_pField->m_pPickerPanel = FieldControl(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 0), 8705);
    // Picker buttons have the control id 8706 + index, so this one is index 9 both by its id and
    // by its place in the array.
    auto* pButton = FieldControl(new SButton(-1, 0, 0, 5, 5, 0xffffffff, 0, " "), 8706 + 9);
    pButton->SetEventListener(&Controls());
    pButton->m_dwLastClickTime = GetUIGameTime() - 1000u;
    m_pField->m_apPickerButtons[9] = pButton;
    SGridControl* pBag = FieldGrid(67073);
    m_pField->m_pCurrentBagGrid = pBag;
    Put(pBag, KindItem(3442, 1, 3), 2, 3);
    g_FieldItemState.m_nListWindowColumn = 2;
    g_FieldItemState.m_nListWindowRow = 3;
    m_pField->m_nLastItemUseTime = 0;

    pButton->OnMouseEvent(kMouseLeftDown, 0, 1, 1);
    pButton->OnMouseEvent(kMouseLeftUp, 0, 1, 1);
    EXPECT_EQ(pButton->m_bSelected, 1) << "the click selects the button";
    // Event 8809 uses the item with the current selection and 8810 clears the selection. Both lie
    // above the button ids, which end at 8706 + 99 = 8805.
    m_pField->OnControlEvent(8809, 0);
    ASSERT_EQ(g_vClickSent.size(), 1u);
    // A hundred buttons need 13 mask bytes from offset 34, so the message must reach 47 bytes
    // before the mask may be read.
    ASSERT_GE(g_vClickSent[0].size(), 47u);
    EXPECT_EQ(g_vClickSent[0][34 + 1], 0x02) << "button 9's bit";
    // The panel is shown again so that the clear event meets an open picker, whatever the use did
    // to it.
    m_pField->m_pPickerPanel->SetVisible(1);
    m_pField->OnControlEvent(8810, 0);
    EXPECT_EQ(pButton->m_bSelected, 0) << "the clear button takes the selection back";
    // TearDown does not reset this pointer, so the test that set it has to.
    m_pField->m_pPickerPanel = nullptr;
}

// Each step lacks one condition while the earlier ones are met, so each refusal has its own cause.
// Cell (4, 4) is a valid cell of the grid that holds no item.
TEST_F(FieldItemUseTest, SelectionWithoutWindowOrPendingCellDoesNothing) {
    SGridControl* pBag = FieldGrid(67072);
    m_pField->m_pCurrentBagGrid = pBag;
    Put(pBag, KindItem(3442, 1, 3), 0, 0);
    g_FieldItemState.m_nListWindowColumn = 0;
    g_FieldItemState.m_nListWindowRow = 0;
    EXPECT_EQ(m_pField->UseItemWithSelection(), 0); // no window 8705
    FieldControl(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 0), 8705);
    g_FieldItemState.m_nListWindowColumn = -1;
    g_FieldItemState.m_nListWindowRow = -1;
    EXPECT_EQ(m_pField->UseItemWithSelection(), 0); // no pending cell
    g_FieldItemState.m_nListWindowColumn = 4;
    g_FieldItemState.m_nListWindowRow = 4;
    EXPECT_EQ(m_pField->UseItemWithSelection(), 0); // nothing at the pending cell
    EXPECT_TRUE(g_vClickSent.empty());
}

// Here nLeft follows the same rule as above: -1 means that the item is gone from the grid.
struct ConfirmedCase {
    const char* szName;
    int nCode;
    int nKind;
    int nAmount;
    bool bSent;
    int nLeft;
};

class FieldConfirmedUseTest : public FieldItemUseTest, public testing::WithParamInterface<ConfirmedCase> {};

// The cell comes in as arguments, and grid 65554 has no page offset: column 1, row 2 is slot 2 * 5
// + 1 = 11. The record slot is filled by hand, so that clearing it can be told from never having
// been set.
TEST_P(FieldConfirmedUseTest, SendsTheCellAlone) {
    const ConfirmedCase& c = GetParam();
    SGridControl* pGrid = FieldGrid(65554);
    Put(pGrid, KindItem(c.nCode, c.nKind, c.nAmount), 1, 2);
    Record().m_aInventory[11].m_nItemCode = int16_t(c.nCode);
    // The translator is not passed to anything, yet the use marks the right press as consumed on
    // it. It must therefore exist before the call.
    EventTranslator translator;
    EXPECT_EQ(m_pField->UseConfirmedItem(1, 2), c.bSent ? 1 : 0);
    if (!c.bSent) {
        EXPECT_TRUE(g_vClickSent.empty());
        EXPECT_EQ(pGrid->m_nItemCount, 1);
        return;
    }
    ASSERT_EQ(g_vClickSent.size(), 1u);
    Bytes v = Expected(36, 883);
    PutI32(v, 12, 1);
    PutI32(v, 16, 11);
    PutPosition(v);
    EXPECT_EQ(g_vClickSent[0], v);
    EXPECT_EQ(translator.m_nRightPressConsumed, 1);
    if (c.nLeft < 0) {
        EXPECT_EQ(pGrid->m_nItemCount, 0);
        EXPECT_EQ(Record().m_aInventory[11].m_nItemCode, 0);
    } else {
        ASSERT_EQ(pGrid->m_nItemCount, 1);
        EXPECT_EQ(GetItemAmount(*pGrid->m_apItems[0]->GetItem()), c.nLeft);
        // The amount text is padded to two characters: " 8" for 8, but "11" for 11.
        EXPECT_STREQ(pGrid->m_apItems[0]->m_Sprite.m_szText, std::to_string(c.nLeft).size() == 1
                                                                  ? (" " + std::to_string(c.nLeft)).c_str()
                                                                  : std::to_string(c.nLeft).c_str());
        EXPECT_EQ(Record().m_aInventory[11].m_nItemCode, c.nCode);
    }
}

// Codes 2330 and 2389 leave the grid whole even with nine in the stack. Code 2390 loses just one,
// which pins the exception to those exact codes. Kind 1 shows that this path refuses a kind the
// selection use accepts.
INSTANTIATE_TEST_SUITE_P(Table, FieldConfirmedUseTest,
                         testing::Values(ConfirmedCase{"kind_14_stack", 700, 14, 12, true, 11},
                                         ConfirmedCase{"kind_14_last", 700, 14, 1, true, -1},
                                         ConfirmedCase{"code_2330_always_goes", 2330, 14, 9, true, -1},
                                         ConfirmedCase{"code_2389_always_goes", 2389, 14, 9, true, -1},
                                         ConfirmedCase{"code_2390_keeps_its_stack", 2390, 14, 9, true, 8},
                                         ConfirmedCase{"other_kind_refused", 700, 1, 3, false, 3}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The last use lies 1000 ms back, so the spacing lets the prompt through. The request is built
// into the scene's own buffer and nothing is sent yet.
TEST_F(FieldItemUseTest, NamingPromptKeepsTheRequestAndOpensTheEntry) {
    std::snprintf(g_aStringTable[349], kStringTableEntrySize, "%s", "Novo nome:");
    SText* pPrompt = FieldText(65888);
    auto* pPanel = FieldControl(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 0), 65885);
    auto* pRaised = FieldControl(new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 0), 574);
    pPanel->SetVisible(0);
    pRaised->SetVisible(0);
    SGridControl* pBag = FieldGrid(67074);
    m_pField->m_pCurrentBagGrid = pBag;
    SGridControlItem* pItem = Put(pBag, KindItem(3500, 206, 0), 3, 4);
    m_pField->m_nLastItemUseTime = 4000;

    m_pField->PromptPetRename(pItem, 3, 4);

    Bytes v = Expected(52, 972);
    PutI32(v, 12, 1);
    // Grid 67074 is page 2, so the slot is 60 + 20 + 3 = 83.
    PutI32(v, 16, 60 + 4 * 5 + 3);
    // Unlike the other uses, bytes 28 and 30 hold the column and the row here, not the position of
    // the character.
    v[28] = 3;
    v[30] = 4;
    EXPECT_EQ(Bytes(m_pField->m_PetRenameMessage, m_pField->m_PetRenameMessage + 52), v);
    EXPECT_TRUE(g_vClickSent.empty());
    EXPECT_EQ(m_pField->m_nLastItemUseTime, 4000u); // the prompt does not restart the spacing
    EXPECT_EQ(m_pField->m_nPendingInputCode, 6);
    EXPECT_STREQ(pPrompt->GetText(), "Novo nome:");
    EXPECT_EQ(pPanel->IsVisible(), 1);
    EXPECT_EQ(pRaised->IsVisible(), 1);
}

// Byte 4 is the low byte of the message type. For 972 (0x03CC) it would be 0xCC, so a zero shows
// that no request was written.
TEST_F(FieldItemUseTest, NamingPromptWithinTheSpacingOrWithoutABagDoesNothing) {
    SGridControl* pBag = FieldGrid(67072);
    SGridControlItem* pItem = Put(pBag, KindItem(3500, 206, 0), 0, 0);
    m_pField->PromptPetRename(pItem, 0, 0); // no current bag page
    EXPECT_EQ(m_pField->m_PetRenameMessage[4], 0);
    m_pField->m_pCurrentBagGrid = pBag;
    m_pField->m_nLastItemUseTime = 4801;
    m_pField->PromptPetRename(pItem, 0, 0);
    EXPECT_EQ(m_pField->m_PetRenameMessage[4], 0);
    EXPECT_NE(m_pField->m_nPendingInputCode, 6);
    // With 200 ms gone the same call builds the request, so the refusal just before came from the
    // spacing alone.
    m_pField->m_nLastItemUseTime = 4800;
    m_pField->PromptPetRename(pItem, 0, 0);
    EXPECT_EQ(GetMsgType(m_pField->m_PetRenameMessage), 972);
}

} // namespace

namespace {

// Sets up four bag pages and five 1 by 1 quick grids and enters them in the scene's arrays,
// because the quick use looks there. The keys pick the quick grid by position: Q is 0, W is 1, E
// is 2 and T is 4.
class FieldQuickSlotTest : public FieldItemUseTest {
protected:
    void SetUp() override {
        FieldItemUseTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            m_apBags[i] = FieldGrid(67072 + i);
            m_pField->m_apBagGrids[i] = m_apBags[i];
        }
        for (int i = 0; i < 5; ++i) {
            m_apQuick[i] = FieldGrid(66560 + i, 1, 1);
            m_apQuick[i]->m_nGridKind = 18 + i;
            m_pField->m_apQuickUseGrids[i] = m_apQuick[i];
        }
    }
    void TearDown() override {
        for (int i = 0; i < 4; ++i) {
            m_pField->m_apBagGrids[i] = nullptr;
        }
        for (int i = 0; i < 5; ++i) {
            m_pField->m_apQuickUseGrids[i] = nullptr;
        }
        FieldItemUseTest::TearDown();
    }
    SGridControl* m_apBags[4] = {};
    SGridControl* m_apQuick[5] = {};
};

// The quick slot only names an item code; the item used is the first one with that code, going
// through the pages in order. Page 0 holds another code, so page 1 supplies it and the stack on
// page 3 stays untouched.
TEST_F(FieldQuickSlotTest, UsesTheFirstBagItemOfTheSlotsCode) {
    const ItemSlot potion = KindItem(400, 1, 4);
    Put(m_apQuick[2], potion, 0, 0);                     // E
    Put(m_apBags[0], KindItem(401, 1, 2), 0, 0);         // another code first
    SGridControlItem* pUsed = Put(m_apBags[1], potion, 2, 1);
    Put(m_apBags[3], potion, 0, 0);
    EXPECT_EQ(m_pField->UseQuickSlotItem('e'), 1);
    ASSERT_EQ(g_vClickSent.size(), 1u);
    Bytes v = Expected(36, 883);
    PutI32(v, 12, 1);
    // Page 1, column 2, row 1: 30 + 5 + 2 = 37.
    PutI32(v, 16, 30 + 5 + 2);
    PutPosition(v);
    EXPECT_EQ(g_vClickSent[0], v);
    EXPECT_EQ(GetItemAmount(*pUsed->GetItem()), 3);
    EXPECT_STREQ(pUsed->m_Sprite.m_szText, " 3");
    // The quick slot shows the amount of the stack just used, 3, and not the 7 that both stacks
    // hold together.
    EXPECT_STREQ(m_apQuick[2]->m_apItems[0]->m_Sprite.m_szText, " 3");
    // 199 ms later nothing goes; 200 ms later the next use does.
    g_uClickClock += 199;
    // The refused press must not restart the spacing, or the press one millisecond later would
    // fail too.
    EXPECT_EQ(m_pField->UseQuickSlotItem('E'), 0);
    g_uClickClock += 1;
    EXPECT_EQ(m_pField->UseQuickSlotItem('E'), 1);
    EXPECT_EQ(g_vClickSent.size(), 2u);
}

// Page 2, column 4, row 5 is slot 60 + 29 = 89. With no other item of the code in the bags, the
// bag cell, the record slot and the quick slot are all emptied.
TEST_F(FieldQuickSlotTest, TheLastItemOfItsCodeEmptiesTheQuickSlot) {
    const ItemSlot potion = KindItem(400, 1, 1);
    Put(m_apQuick[0], potion, 0, 0); // Q
    Put(m_apBags[2], potion, 4, 5);
    Record().m_aInventory[60 + 29] = potion;
    EXPECT_EQ(m_pField->UseQuickSlotItem('q'), 1);
    EXPECT_EQ(m_apBags[2]->m_nItemCount, 0);
    EXPECT_EQ(Record().m_aInventory[89].m_nItemCode, 0);
    EXPECT_EQ(m_apQuick[0]->m_nItemCount, 0);
}

// The used item leaves the bag, but a second stack with the code remains on the same page, so the
// quick slot keeps its entry.
TEST_F(FieldQuickSlotTest, AnotherStackKeepsTheQuickSlot) {
    const ItemSlot potion = KindItem(400, 1, 1);
    Put(m_apQuick[4], potion, 0, 0); // T
    Put(m_apBags[0], potion, 0, 0);
    Put(m_apBags[0], potion, 1, 0);
    EXPECT_EQ(m_pField->UseQuickSlotItem('t'), 1);
    EXPECT_EQ(m_apBags[0]->m_nItemCount, 1);
    EXPECT_EQ(m_apQuick[4]->m_nItemCount, 1);
}

TEST_F(FieldQuickSlotTest, OtherKeysEmptySlotsAndMissingItemsDoNothing) {
    Put(m_apQuick[1], KindItem(400, 1, 1), 0, 0); // W, but no bag item of the code
    // 'w' finds a quick item but no bag item, 'Q' finds an empty quick slot, 'a' and 'y' belong to
    // no slot, and 0, -5 and 300 are not letters at all.
    for (int nKey : {int('w'), int('a'), int('y'), 0, -5, 300, int('Q')}) {
        EXPECT_EQ(m_pField->UseQuickSlotItem(nKey), 0) << nKey;
    }
    EXPECT_TRUE(g_vClickSent.empty());
}

} // namespace
