// The HUD's page and tab ids: the two skill-bar pages, the bag tabs with the locked pages' pictures, the
// storage tabs and the character window's two pages.
#include <gtest/gtest.h>

#include "core/object_manager.h"
#include "fieldinput/field_hud_buttons.h"
#include "fieldinput/field_hud_buttons_internal.h"
#include "hud_buttons_fixture.h"
#include "rules/item_slot.h"

namespace {

using hudtest::HudButtonTest;

// Placed in an extension slot, this code unlocks one bag page: slot 0 the third, slot 1 the
// fourth. The first two pages need no slot.
constexpr int16_t kBagExtensionCode = 3467;

struct SkillPageCase {
    int32_t nId;
    bool bFirstShown;
    const char* szLabel;
    int32_t nPage;
};

// Panels, page number and focus all start opposite to what the case expects, so a press that
// changes nothing cannot pass.
class SkillBarPageTest : public HudButtonTest, public testing::WithParamInterface<SkillPageCase> {};

TEST_P(SkillBarPageTest, ShowsItsPanelAndLabel) {
    const SkillPageCase& c = GetParam();
    Window(65644, c.bFirstShown ? 0 : 1);
    Window(65645, c.bFirstShown ? 1 : 0);
    SText* pLabel = Label(65643);
    // The stored page counts from 0 while the label counts from 1: page 0 shows "1".
    m_pField->m_nSkillBarPage = c.nPage == 0 ? 1 : 0;
    // Focus is put on the chat input so that the null check at the end proves the press took it
    // away.
    m_pField->m_pControlContainer->SetFocus(m_pChatInput);
    ASSERT_TRUE(Press(c.nId));
    EXPECT_EQ(Shown(65644), c.bFirstShown);
    EXPECT_EQ(Shown(65645), !c.bFirstShown);
    EXPECT_STREQ(pLabel->GetText(), c.szLabel);
    EXPECT_EQ(m_pField->m_nSkillBarPage, c.nPage);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pages, SkillBarPageTest,
                         testing::Values(SkillPageCase{65646, true, "1", 0}, SkillPageCase{65647, false, "2", 1}));

struct BagTabCase {
    const char* szName;
    int32_t nTab;        // 0..3
    bool abExtension[2]; // the bag-extension slots hold item 3467
    int32_t anPictures[4];
};

// Picture 527 marks the chosen tab and 528 an open one; locked tabs use 548 when chosen and 549
// otherwise. In ThirdUnlocked, slot 0 is filled and slot 1 empty, so tab 2 gets 527, tab 3 gets
// 549 and the first two get 528.
constexpr BagTabCase kBagTabCases[] = {
    {"FirstWithExtensions", 0, {true, true}, {527, 528, 528, 528}},
    {"SecondWithoutExtensions", 1, {false, false}, {528, 527, 549, 549}},
    {"ThirdUnlocked", 2, {true, false}, {528, 528, 527, 549}},
    // A locked page can be chosen: only its picture differs.
    {"ThirdLocked", 2, {false, true}, {528, 528, 548, 528}},
    {"FourthLocked", 3, {true, false}, {528, 528, 528, 548}},
    {"FourthUnlocked", 3, {false, true}, {528, 528, 549, 527}},
};

class BagTabTest : public HudButtonTest, public testing::WithParamInterface<BagTabCase> {};

TEST_P(BagTabTest, ShowsItsGridAndSetsThePictures) {
    const BagTabCase& c = GetParam();
    for (int i = 0; i < 2; ++i) {
        m_pManager->m_OwnCharacter.m_aBagExtension[i].m_nItemCode = c.abExtension[i] ? kBagExtensionCode : 0;
    }
    for (int i = 0; i < 4; ++i) {
        Button(kBagTabFirstId + i);
        // All four grids start visible, so the press must hide three of them, not merely show its
        // own.
        m_pField->m_apBagGrids[i]->SetVisible(1);
    }
    // Starts at -1 so that the 0 checked below must have been written by the press.
    int32_t nResult = -1;
    ASSERT_TRUE(Press(kBagTabFirstId + c.nTab, 0, &nResult));
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(m_pField->m_pCurrentBagGrid, m_pField->m_apBagGrids[c.nTab]);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_pField->m_apBagGrids[i]->IsVisible(), i == c.nTab ? 1 : 0);
        EXPECT_EQ(m_pField->m_abBagPage[i], i == c.nTab ? 1 : 0);
        EXPECT_EQ(Picture(kBagTabFirstId + i), c.anPictures[i]);
    }
    // The extension tabs' own refresh reads the same choice.
    EXPECT_EQ(m_pField->m_abyBagExtensionTabCurrent[0], c.nTab == 2 ? 1 : 0);
    // Index 0 stands for tab 2 and index 1 for tab 3; with either of the first two tabs chosen,
    // both entries are 0.
    EXPECT_EQ(m_pField->m_abyBagExtensionTabCurrent[1], c.nTab == 3 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Tabs, BagTabTest, testing::ValuesIn(kBagTabCases),
                         [](const testing::TestParamInfo<BagTabCase>& i) { return std::string(i.param.szName); });

// The press is still handled when its grid is null. The current grid becomes null rather than
// staying on the previous page, so code using m_pCurrentBagGrid must allow for that.
TEST_F(HudButtonTest, BagTabWithoutItsGridHidesTheOthersAndKeepsNone) {
    for (int i = 0; i < 4; ++i) {
        m_pField->m_apBagGrids[i]->SetVisible(1);
    }
    m_pField->m_apBagGrids[1] = nullptr;
    ASSERT_TRUE(Press(kBagTabFirstId + 1));
    EXPECT_EQ(m_pField->m_pCurrentBagGrid, nullptr);
    EXPECT_EQ(m_pField->m_apBagGrids[0]->IsVisible(), 0);
}

class StorageTabTest : public HudButtonTest, public testing::WithParamInterface<int32_t> {};

// One tab switches two sets at the same index, the storage grids and the cargo grids. Visibility
// is checked for the storage grids only.
TEST_P(StorageTabTest, ShowsItsGridAndSetsThePictures) {
    const int32_t nTab = GetParam();
    // A chosen picture is one above its normal one, but the fourth pair jumps from 535 to 567, so
    // the numbers cannot be derived from the tab index.
    const int32_t anNormal[] = {531, 533, 535, 567};
    const int32_t anChosen[] = {532, 534, 536, 568};
    for (int i = 0; i < 4; ++i) {
        m_pField->m_apCargoGrids[i] = FieldGrid(kCargoPageGridFirst + i, 0, 8, 5);
        Button(kStorageTabFirstId + i);
    }
    ASSERT_TRUE(Press(kStorageTabFirstId + nTab));
    EXPECT_EQ(m_pField->m_pCurrentStorageGrid, m_pField->m_apStorageGrids[nTab]);
    EXPECT_EQ(m_pField->m_pCurrentCargoGrid, m_pField->m_apCargoGrids[nTab]);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_pField->m_apStorageGrids[i]->IsVisible(), i == nTab ? 1 : 0);
        EXPECT_EQ(Picture(kStorageTabFirstId + i), i == nTab ? anChosen[i] : anNormal[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabs, StorageTabTest, testing::Values(0, 1, 2, 3));

struct CharacterPageCase {
    int32_t nId;
    bool bMain;
};

class CharacterPageTest : public HudButtonTest, public testing::WithParamInterface<CharacterPageCase> {};

TEST_P(CharacterPageTest, ColoursTheTabsAndShowsItsPage) {
    const CharacterPageCase& c = GetParam();
    // Window returns the base control type, and the sprite whose colour is checked is reached
    // through SPanel, hence the casts.
    auto* pMainTab = dynamic_cast<SPanel*>(Window(67650, 1));
    auto* pDetailTab = dynamic_cast<SPanel*>(Window(67653, 1));
    // Each page's controls start in the state opposite to the expected one: 67658 belongs to the
    // detail page, the ids in anMain to the main page.
    Window(67658, c.bMain ? 1 : 0);
    const int32_t anMain[] = {65701, 65733, 65766, 65768, 65771};
    for (int32_t nId : anMain) {
        Window(nId, c.bMain ? 0 : 1);
    }
    // This id lies between two of the main page's ids but stays visible on both pages, so the
    // controls cannot be switched as an id range.
    Window(65767, 1);
    int32_t nResult = -1;
    // The main page's tab acts and then leaves the event to the routing's later steps.
    EXPECT_EQ(Press(c.nId, 0, &nResult), !c.bMain);
    // The two tabs swap one pair of colours: the chosen one gets 0xFF3A2F20 and the other
    // 0xFF29231D.
    EXPECT_EQ(pMainTab->m_Sprite.m_dwColor, c.bMain ? 0xFF3A2F20u : 0xFF29231Du);
    EXPECT_EQ(pDetailTab->m_Sprite.m_dwColor, c.bMain ? 0xFF29231Du : 0xFF3A2F20u);
    EXPECT_EQ(Shown(67658), !c.bMain);
    for (int32_t nId : anMain) {
        EXPECT_EQ(Shown(nId), c.bMain) << nId;
    }
    EXPECT_TRUE(Shown(65767)) << "not one of the main page's";
}

INSTANTIATE_TEST_SUITE_P(Pages, CharacterPageTest,
                         testing::Values(CharacterPageCase{67651, true}, CharacterPageCase{67654, false}));

} // namespace
