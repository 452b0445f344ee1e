// The item tooltip: its placement at the screen edges, the rebuild cache, the drop-target colours, the
// title forms and colours, the ability, option, item-kind and set rows, the frame sizing, and the
// container hiding the tooltip.
#include <gtest/gtest.h>

#include <cstring>

#include "rules/item_ability.h"
#include "test_item_tooltip_support.h"
#include "ui/s_control_container.h"

namespace {

using itemtest::TooltipTest;

// Placement.
struct PlaceCase {
    const char* szName;
    // The first pair is the cursor, the second the expected top left corner of the panel. The
    // panel is centred on the cursor, x - 100, and held at 1024 - 200 = 824 on the right; on the
    // left it may go negative.
    float fCursorX;
    float fCursorY;
    float fX;
    float fY;
};

class TooltipPlacement : public TooltipTest, public testing::WithParamInterface<PlaceCase> {};

// The panel sits 30 below the cursor until that point reaches 384, half the screen height. From
// there it goes above, 300 + 10 higher than the cursor: y 353 gives 383, but y 354 gives 44.
TEST_P(TooltipPlacement, FollowsTheCursorAndKeepsToTheRightAndBottomEdges) {
    const PlaceCase& c = GetParam();
    Named(600, "Axe");
    Put(*m_apBags[0], 600, 0, 0);
    // A hover over an item answers 1, over an empty cell 2, and outside the grid 0.
    EXPECT_EQ(Hover(*m_apBags[0], 0, 0, c.fCursorX, c.fCursorY), 1);
    EXPECT_EQ(m_pPanel->m_bVisible, 1);
    EXPECT_FLOAT_EQ(m_pPanel->m_fX, c.fX);
    EXPECT_FLOAT_EQ(m_pPanel->m_fY, c.fY);
}

// A 200 x 300 panel on a 1024 x 768 screen.
INSTANTIATE_TEST_SUITE_P(Cases, TooltipPlacement,
                         testing::Values(PlaceCase{"NearTheLeftEdgeGoesNegative", 50, 100, -50, 130},
                                         PlaceCase{"AtTheRightEdge", 1000, 500, 824, 190},
                                         PlaceCase{"JustInsideTheRightEdge", 923, 353, 823, 383},
                                         PlaceCase{"LowerHalfStartsAbove", 500, 354, 400, 44},
                                         PlaceCase{"NearTheTopGoesBelow", 500, 0, 400, 30}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(TooltipTest, NoItemHidesTheFrameAndIsNotTheGridsAnswer) {
    // The frame is made visible by hand, so the check below proves that the hover hid it.
    m_pPanel->m_bVisible = 1;
    EXPECT_EQ(Hover(*m_apBags[0], 1, 1), 2);
    EXPECT_EQ(m_pPanel->m_bVisible, 0);
}

TEST_F(TooltipTest, OutsideTheGridTheAnswerIsZero) {
    // The grid has 6 rows and 5 columns, so cell (9, 9) is beyond both.
    EXPECT_EQ(m_apBags[0]->OnHoverCell(9, 9, 0), 0);
}

TEST_F(TooltipTest, TheShopPageButtonsShowNoTooltip) {
    Named(4998, "Next");
    Put(*m_apBags[0], 4998, 0, 0);
    // The answer is the same as for any item with a tooltip; just the frame stays hidden.
    EXPECT_EQ(Hover(*m_apBags[0], 0, 0), 1);
    EXPECT_EQ(m_pPanel->m_bVisible, 0);
}

// The cache.
TEST_F(TooltipTest, HoveringTheSameItemAgainKeepsTheTexts) {
    Named(600, "Axe");
    Put(*m_apBags[0], 600, 0, 0);
    Hover(*m_apBags[0], 0, 0);
    // Changing the name behind the tooltip's back reveals whether a hover rebuilt the texts: the
    // old name means they were kept.
    std::snprintf(g_aItemDefs[600].m_szName, 64, "Renamed");
    EXPECT_EQ(Hover(*m_apBags[0], 0, 0, 10, 10), 1);
    EXPECT_EQ(Title(), "Axe");
    // The cursor is at x 10, and half the panel's width to the left of it is -90.
    EXPECT_FLOAT_EQ(m_pPanel->m_fX, -90) << "a kept tooltip still moves";
    g_bPartySlotsChanged = true;
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(Title(), "Renamed") << "once a party record arrived every hover rebuilds";
}

TEST_F(TooltipTest, TheCountdownItemsRebuildOnceASecond) {
    Named(3324, "Event");
    Put(*m_apBags[0], 3324, 0, 0);
    // Tying the server time to the present clock value makes the elapsed time zero, so the first
    // hover shows the countdown for exactly 10:05.
    g_FieldItemState.m_nServerClockTime = itemtest::g_uClock;
    g_FieldItemState.m_nServerClockHour = 10;
    g_FieldItemState.m_nServerClockMinute = 5;
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(LineText(0), "15 : 00");
    // At 999 ms the old text is kept, and that hover must not restart the second: one more
    // millisecond makes 1000 since the first build, and the line drops to 14 : 59.
    itemtest::g_uClock += 999;
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(LineText(0), "15 : 00");
    itemtest::g_uClock += 1;
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(LineText(0), "14 : 59");
}

// Titles.
struct TitleCase {
    const char* szName;
    int nCode;
    int32_t nMask;
    // Slot effects belong to the single item, definition effects to its code; some title notes can
    // come from either.
    std::vector<ItemEffectPair> vSlotEffects;
    std::vector<ItemDefEffect> vDefEffects;
    const char* szTitle;
    uint32_t dwColor; // 0: the item's name colour
};

class TooltipTitle : public TooltipTest, public testing::WithParamInterface<TitleCase> {};

// Hovers an item built from the row and compares the title text and its colour.
TEST_P(TooltipTitle, FormsTheTitleAndItsColour) {
    const TitleCase& c = GetParam();
    ItemDef& r = Named(c.nCode, "Axe", c.nMask);
    // The row's effects start at entry 1 of the definition; entry 0 is left as Named made it.
    int i = 1;
    for (const ItemDefEffect& e : c.vDefEffects) {
        r.m_aEffects[i++] = e;
    }
    SGridControlItem* p = Put(*m_apBags[0], c.nCode, 0, 0);
    for (size_t k = 0; k < c.vSlotEffects.size(); ++k) {
        // Written straight into the placed item before the first hover, since texts already built
        // would be kept.
        p->GetItem()->m_aEffects[k] = c.vSlotEffects[k];
    }
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(Title(), c.szTitle);
    // Where the row gives no colour, the expected one is computed from the same item, effects
    // included.
    EXPECT_EQ(TitleColor(), c.dwColor != 0 ? c.dwColor : GetItemNameColor(p->GetItem()));
}

// Effect 87 adds a letter, 1 to 3 giving A to C. Effect 43 holds the refine step and a tier: 3
// reads +3, 23 reads +3 (+8%). With a letter the title has a space after the plus sign. Equip mask
// 0 shows no refine step and turns the title yellow, and definition effect 56 drops the
// percentage. Effect 200 adds the trade note from the definition as well as from the item.
INSTANTIATE_TEST_SUITE_P(
    Cases, TooltipTitle,
    testing::Values(TitleCase{"Plain", 600, 0, {}, {}, "Axe", 0},
                    TitleCase{"WithALetter", 600, 0, {}, {{87, 2}}, "Axe [B]", 0},
                    TitleCase{"HelpEntryCodes", 405, 0, {}, {}, "Axe", kTipPaleBlue},
                    TitleCase{"Gems", 412, 0, {}, {}, "Axe", kTipPaleYellow},
                    TitleCase{"RefinedWithoutSlot", 600, 0, {{43, 3}}, {}, "Axe", kTipPaleYellow},
                    TitleCase{"RefinedWithTier", 600, 16, {{43, 23}}, {}, "Axe +3 (+8%)", 0},
                    TitleCase{"RefinedWithoutTier", 600, 16, {{43, 3}}, {}, "Axe +3", 0},
                    TitleCase{"RefinedWithLetter", 600, 16, {{43, 23}}, {{87, 1}}, "Axe + 3 (+8%) [A]", 0},
                    TitleCase{"EveryEffectAnOption", 600, 16, {{2, 5}, {3, 5}, {4, 5}}, {{87, 3}}, "Axe [C]", 0},
                    TitleCase{"RefinedMountTakesTheMountForm", 2395, 16, {{43, 3}}, {}, "Axe (clique direito)", 0},
                    TitleCase{"NoTrade", 600, 0, {}, {{200, 1}}, "Axe (No trade)", 0},
                    TitleCase{"NoTradeBySlotEffect", 600, 0, {{200, 1}}, {}, "Axe (No trade)", 0},
                    TitleCase{"Effect56KeepsTheRefineStep", 600, 16, {{43, 23}}, {{56, 12}}, "Axe +3", 0},
                    TitleCase{"NamedYellowItems", 753, 0, {}, {}, "Axe", kTipPaleYellow}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(TooltipTest, TheTitleNamesTheSetAfterTheNoTradeNote) {
    Named(600, "Axe", 16, {{200, 1}});
    Named(601, "Helm", 2);
    Put(*m_apBags[0], 600, 0, 0);
    FieldItemState& s = g_FieldItemState;
    s.m_nItemSetCount = 1;
    // A name that fills its field carries no NUL; the members' worn count follows it.
    std::memcpy(s.m_aItemSets[0].m_szName, "DragonScaleArmor", 16);
    s.m_aItemSets[0].m_anMembers[0] = 601;
    s.m_aItemSets[0].m_anMembers[1] = 600;
    s.m_aItemSets[0].m_anMembers[2] = 602;
    // Three members count. Of these 601 is worn, 602 is not, and the hovered 600 lies in the bag,
    // so the title says 1/3.
    s.m_aItemSets[0].m_nMemberCount = 3;
    s.m_aItemSets[0].m_anMembers[3] = 0x5858; // beyond the count: not a member
    m_pManager->m_OwnCharacter.m_aEquipment[1] = Slot(601);
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(Title(), "Axe (No trade) [Set: DragonScaleArmor 1/3]");
}

// Rows.
TEST_F(TooltipTest, ATwoHandedWeaponShowsItsRaisedRequirements) {
    Text(74, "Level");
    Text(75, "Str");
    // Text 56 is the format of the raised value in brackets, so it must hold one %d.
    Text(56, "(%d)");
    ItemDef& r = Named(600, "Blade", 192, {{21, 2}});
    // The requirement is stored one below the level shown: 19 appears as 20. The colour check uses
    // the stored number.
    r.m_nLevelRequirement = 19;
    // The strength of 50 is followed by the raised 65. The character's strength is left unset,
    // which makes this row red.
    r.m_anStatRequirement[0] = 50;
    Put(*m_apBags[0], 600, 0, 0);
    m_pManager->m_OwnCharacter.m_nLevel = 30;
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(LineText(0), "Level : 20 (25)");
    EXPECT_EQ(LineText(1), "Str : 50 (65)");
    EXPECT_EQ(LineColor(0), kTipWhite) << "level 30 meets 19";
    EXPECT_EQ(LineColor(1), kTipRed) << "no strength";
}

TEST_F(TooltipTest, TheClassRowNamesEveryClassOfTheMask) {
    Text(73, "Class");
    Text(121, "War");
    Text(122, "Mage");
    Text(123, "Rogue");
    // The class mask 5 has bits 0 and 2 set. Bit 0 takes text 121 and bit 2 text 123, and the
    // names follow each other without a separator.
    Named(600, "Robe", 8, {{18, 5}});
    Put(*m_apBags[0], 600, 0, 0);
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(LineText(0), "Class : WarRogue");
    EXPECT_EQ(LineColor(0), kTipWhite) << "class 0 may wear it";
}

struct OptionCase {
    const char* szName;
    ItemEffectPair option;
    // Becomes the item's second effect, with code 43, beside the option under test.
    int refineValue; // 0: unrefined
    int32_t nMask;
    const char* szLine;
};

class OptionRow : public TooltipTest, public testing::WithParamInterface<OptionCase> {};

// The colour is graded by the plain option value, even where the line also shows a refined one.
// Effect 69 is graded as effect 45.
TEST_P(OptionRow, ShowsThePlainAndTheRefinedValue) {
    const OptionCase& c = GetParam();
    Text(82, "Defence");
    Text(83, "Evasion");
    Text(86, "Crit");
    Named(600, "Shield", c.nMask);
    SGridControlItem* p = Put(*m_apBags[0], 600, 0, 0, {c.option});
    if (c.refineValue != 0) {
        p->GetItem()->m_aEffects[1] = ItemEffectPair{43, uint8_t(c.refineValue)};
    }
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(LineText(0), c.szLine);
    EXPECT_EQ(LineColor(0),
              GetAbilityGradeColor(c.nMask, c.option.m_byCode == 69 ? 45 : c.option.m_byCode, c.option.m_byValue));
}

// At refine value 5 a defence of 10 shows 15 in brackets. Effect 42 counts in tenths, so 15 reads
// 1.5%.
INSTANTIATE_TEST_SUITE_P(Cases, OptionRow,
                         testing::Values(OptionCase{"Unrefined", {5, 10}, 0, 128, "Defence : 10"},
                                         OptionCase{"RefinedShowsBoth", {5, 10}, 5, 128, "Defence : 10 (15)"},
                                         OptionCase{"Effect45LooksUp69AsAPercentage", {69, 7}, 0, 128, "Evasion : 7%"},
                                         OptionCase{"Effect42InTenths", {42, 15}, 0, 128, "Crit : 1.5%"}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(TooltipTest, AHighRefineAddsTheItemKindBonus) {
    Text(198, "Bonus");
    Named(600, "Ring", 1 << 9);
    Put(*m_apBags[0], 600, 0, 0, {{43, 233}});
    // The level is read back from the item, so the test does not repeat how the value 233 is
    // decoded.
    const int L = GetItemRefineLevel(*m_apBags[0]->m_apItems[0]->GetItem());
    Hover(*m_apBags[0], 0, 0);
    const std::vector<std::string> v = Lines();
    ASSERT_FALSE(v.empty());
    // The bonus is 40 for each level above 9, so level 11 would give 80. It has to be the last
    // row.
    EXPECT_EQ(v.back(), "Bonus : " + std::to_string((L - 9) * 40));
    EXPECT_EQ(LineColor(int(v.size()) - 1), kTipLavender);
}

TEST_F(TooltipTest, SetBonusesShareLinesWhenRoomIsShortAndKeepLineThirteen) {
    Text(79, "Atk");
    ItemDef& r = Named(600, "Axe", 64);
    for (int i = 0; i < 11; ++i) {
        r.m_aEffects[1 + i] = ItemDefEffect{int16_t(i < 4 ? 2 : 0), 0};
    }
    Put(*m_apBags[0], 600, 0, 0);
    // Eleven rows of text before the bonuses: effect rows from the definition.
    for (int i = 0; i < 11; ++i) {
        ItemDef& rDef = g_aItemDefs[600];
        rDef.m_aEffects[1 + i] =
            ItemDefEffect{int16_t(std::vector<int>{2, 3, 4, 5, 7, 8, 9, 10, 44, 47, 48}[size_t(i)]), 5};
    }
    FieldItemState& s = g_FieldItemState;
    s.m_nItemSetCount = 1;
    std::memcpy(s.m_aItemSets[0].m_szName, "Wolf", 5);
    s.m_aItemSets[0].m_anMembers[0] = 600;
    s.m_aItemSets[0].m_nMemberCount = 1;
    // One member is worn. That meets the bonuses that need one, which turn green, and leaves the
    // bonus that needs two grey.
    m_pManager->m_OwnCharacter.m_aEquipment[6] = Slot(600);
    s.m_nItemSetBonusCount = 4;
    const char* aszTexts[4] = {"A", "B", "C", "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD"}; // the last fills 38 bytes
    const uint8_t abyRequired[4] = {1, 2, 1, 1};
    for (int i = 0; i < 4; ++i) {
        // The third bonus belongs to set 5, so its text C must not appear among the lines of set
        // 0.
        s.m_aItemSetBonuses[i].m_bySetIndex = i == 2 ? 5 : 0;
        s.m_aItemSetBonuses[i].m_byRequired = abyRequired[i];
        // Copies the characters without a terminator. The long text fills its field completely, so
        // the tooltip must stop at the field's length.
        std::memcpy(s.m_aItemSetBonuses[i].m_szText, aszTexts[i], std::strlen(aszTexts[i]));
    }
    Hover(*m_apBags[0], 0, 0);
    const std::vector<std::string> v = Lines();
    ASSERT_EQ(v.size(), 14u);
    // Lines 0..10 hold rows, so 11..13 are free: three entries of set 0 fit one a line.
    EXPECT_EQ(v[11], "(1) A");
    EXPECT_EQ(v[12], "(2) B");
    EXPECT_EQ(v[13], "(1) DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD");
    EXPECT_EQ(LineColor(11), kTipPaleGreen);
    EXPECT_EQ(LineColor(12), kTipGrey) << "one member worn of two needed";
}

TEST_F(TooltipTest, WithTooFewFreeLinesTwoBonusesShareALine) {
    ItemDef& r = Named(600, "Axe", 64);
    const int an[] = {2, 3, 4, 5, 7, 8, 9, 10, 44, 47, 48};
    for (int i = 0; i < 11; ++i) {
        r.m_aEffects[1 + i] = ItemDefEffect{int16_t(an[i]), 5};
    }
    r.m_nLevelRequirement = 1; // a twelfth row
    Put(*m_apBags[0], 600, 0, 0);
    FieldItemState& s = g_FieldItemState;
    s.m_nItemSetCount = 1;
    s.m_aItemSets[0].m_anMembers[0] = 600;
    s.m_aItemSets[0].m_nMemberCount = 1;
    s.m_nItemSetBonusCount = 3;
    for (int i = 0; i < 3; ++i) {
        s.m_aItemSetBonuses[i].m_byRequired = 1;
        s.m_aItemSetBonuses[i].m_szText[0] = char('A' + i);
    }
    Hover(*m_apBags[0], 0, 0);
    const std::vector<std::string> v = Lines();
    ASSERT_EQ(v.size(), 14u);
    // Pairs are joined by two spaces and filled from the top; the odd one stands alone on the last
    // line.
    EXPECT_EQ(v[12], "(1) A  (1) B");
    EXPECT_EQ(v[13], "(1) C");
}

TEST_F(TooltipTest, TheFrameEndsBelowItsLastLine) {
    Text(74, "Level");
    ItemDef& r = Named(600, "Axe");
    r.m_nLevelRequirement = 9;
    r.m_anStatRequirement[1] = 3;
    Put(*m_apBags[0], 600, 0, 0);
    Hover(*m_apBags[0], 0, 0);
    // The index counts from 0, so the level row and the one stat row end at 1.
    ASSERT_EQ(GetLastTooltipLine(), 1);
    // Called after the hover, because the height depends on the rows the hover built.
    FitTooltipFrame();
    // Two lines of 16 with 20 and 25 around them give a height of 77.
    EXPECT_FLOAT_EQ(m_pPanel->m_fHeight, 20 + 16 + 16 + 25);
}

// Drop-target colours.
TEST_F(TooltipTest, AFootprintWiderThanSixteenLeavesTheColour) {
    Named(600, "Axe");
    SGridControlItem* p = Put(*m_apBags[1], 600, 0, 0);
    // Widened after it was placed, so the one-cell placement in the bag is not affected.
    p->m_nCellColumns = 17;
    ASSERT_EQ(m_Cursor.BeginDrag(p), 1);
    // An arbitrary colour set beforehand shows that the hover left the field untouched rather than
    // writing a default.
    m_apBags[0]->m_nDropColor = 0x12345678;
    EXPECT_EQ(m_apBags[0]->OnHoverCell(1, 1, 1), 2);
    EXPECT_EQ(m_apBags[0]->m_nDropColor, 0x12345678u);
}

// The same two-column item is held over the last column of a bag page and of a plain grid with the
// same 6 x 5 cells.
struct ClipCase {
    bool bBagPage;
    int32_t nExpectedColumns;
};

class DropClip : public TooltipTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(DropClip, BagPagesClipTheRectangle) {
    Named(600, "Axe");
    SGridControlItem* p = Put(*m_apBags[1], 600, 0, 0);
    p->m_nCellColumns = 2;
    ASSERT_EQ(m_Cursor.BeginDrag(p), 1);
    // Id 5000 is not a bag page id, so the grid differs from the bag page in its id alone.
    SGridControl* pTarget = GetParam().bBagPage ? m_apBags[0] : AddGrid(5000, 0, 6, 5);
    // Column 4 is the last of five. A bag page cuts the rectangle to the one column left, the
    // other grid keeps both.
    EXPECT_EQ(pTarget->OnHoverCell(4, 0, 1), 2);
    EXPECT_EQ(pTarget->m_nDropColumns, GetParam().nExpectedColumns);
    EXPECT_EQ(pTarget->m_nDropColor, kDropColorAllowedBlue);
    // While an item is carried the grid shows the drop colour and no tooltip.
    EXPECT_EQ(m_pPanel->m_bVisible, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DropClip, testing::Values(ClipCase{true, 1}, ClipCase{false, 2}));

TEST_F(TooltipTest, AJewelOverAnEquippedItemIsGreen) {
    ItemDef& rJewel = Named(700, "Jewel");
    // This effect 38 with value 5 is what makes the carried item a jewel for the colour check.
    rJewel.m_aEffects[1] = ItemDefEffect{38, 5};
    Named(600, "Helm", 2);
    SGridControl* pHead = AddGrid(65540, 0, 1, 1, 2);
    // The target cell must be occupied: the jewel is meant for the helm lying there, not for the
    // slot.
    Put(*pHead, 600, 0, 0);
    SGridControlItem* p = Put(*m_apBags[0], 700, 0, 0);
    ASSERT_EQ(m_Cursor.BeginDrag(p), 1);
    pHead->OnHoverCell(0, 0, 1);
    EXPECT_EQ(pHead->m_nDropColor, kDropColorAllowedGreen);
    // The head grid has a single cell, so column 1 is outside and the colour set by the hover
    // before is cleared.
    pHead->OnHoverCell(1, 0, 1);
    EXPECT_EQ(pHead->m_nDropColor, 0u) << "outside the grid";
}

// The container.
TEST_F(TooltipTest, TheContainerHidesTheTooltipWhenNothingTakesTheEvent) {
    m_pPanel->m_bVisible = 1;
    // 0x200 is the Windows mouse move message. The point is far from the grids, so nothing takes
    // the event and the container itself hides the tooltip.
    Container().OnMouseEvent(0x200, 0, 900, 700);
    EXPECT_EQ(m_pPanel->m_bVisible, 0);
}

TEST_F(TooltipTest, AModalControlThatTakesTheEventKeepsTheTooltip) {
    std::vector<std::string> vLog;
    // Away from the grids, whose own hover would hide a tooltip with nothing under the pointer.
    auto* pModal = new uitest::ProbeControl("modal", &vLog, 600, 600, 100, 100);
    // The probe answers 1, which means it has taken the event.
    pModal->m_nMouseResult = 1;
    pModal->m_bModal = 1;
    Container().AddControl(pModal);
    // The control is entered in the modal list by hand as well as added to the container.
    Container().m_apModalControls[4] = pModal;
    m_pPanel->m_bVisible = 1;
    EXPECT_EQ(Container().OnMouseEvent(0x200, 0, 650, 650), 1);
    EXPECT_EQ(m_pPanel->m_bVisible, 1);
}

TEST_F(TooltipTest, AWindowUnderThePointerHidesTheTooltipBeforeItsWalk) {
    std::vector<std::string> vLog;
    auto* pWindow = new uitest::ProbeControl("window", &vLog, 600, 600, 100, 100);
    pWindow->m_nMouseResult = 1;
    Container().AddControl(pWindow);
    // Registering the probe as a top window is what sets this case apart from the modal one: the
    // event is taken in both, but here the tooltip goes first.
    RegisterTopWindow(pWindow);
    m_pPanel->m_bVisible = 1;
    EXPECT_EQ(Container().OnMouseEvent(0x200, 0, 650, 650), 1);
    EXPECT_EQ(m_pPanel->m_bVisible, 0);
}

} // namespace
