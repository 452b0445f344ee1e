// The upgrade guide under the item-mix window: which categories show it, its texts and red failure step,
// the switch between categories through the item-mix window, and following that window as it moves.
#include <memory>
#include <string>

#include "field/field_scene.h"
#include "progression/upgrade_guide.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_text.h"
#include "world/kx_font2.h"

namespace {

constexpr int32_t kItemMixId = 81921;
constexpr int32_t kInventoryId = 589832;

class UpgradeGuideTest : public scenetest::SceneTest {
protected:
    // The mix window is placed and given to m_ItemMix before the guide is built. Its rectangle, at
    // (100, 120) and 355 x 300, is what the placement numbers in the tests below are worked out
    // from.
    void SetUp() override {
        SceneTest::SetUp();
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        auto* pInventory = new SFlatWindow(600, 100, 200, 400, 30, 0xff000000);
        pInventory->SetControlId(kInventoryId);
        m_pField->m_pControlContainer->AddControl(pInventory);
        m_pMix = new SFlatWindow(100, 120, 355, 300, 30, 0xff000000);
        m_pMix->SetControlId(kItemMixId);
        m_pField->m_pControlContainer->AddControl(m_pMix);
        m_pField->m_ItemMix.m_pPanel = m_pMix;
        m_pField->BuildUpgradeGuideWindow();
    }
    // The mix panel pointer is cleared while the scene still exists, so leaving the scene does not
    // work on the window this fixture put there. The guide state comes from a free function and
    // outlives the scene, so it is reset or the next test would start with this one's controls and
    // category.
    void TearDown() override {
        m_pField->m_ItemMix.m_pPanel = nullptr;
        LeaveScene();
        GetUpgradeGuideState().Reset();
        SceneTest::TearDown();
    }
    // Sets the three keys that choose the guide's category: 54, 19, 13 gives category 0 and 56,
    // 19, 13 gives category 2. The guide itself does not change until the next Frame().
    void Category(int32_t a, int32_t b, int32_t c) {
        m_pField->m_ItemMix.m_nRecipeLookCode = a;
        m_pField->m_ItemMix.m_nRecipeTileX = b;
        m_pField->m_ItemMix.m_nRecipeTileY = c;
    }
    void Frame() { m_pField->UpdateUpgradeGuideWindow(0); }
    static UpgradeGuideState& G() { return GetUpgradeGuideState(); }
    static std::string TextOf(SText* p) { return p != nullptr && p->GetText() != nullptr ? p->GetText() : ""; }
    // A label keeps its colour after dimming by the current brightness, so the expected colour
    // goes through the same DimLabelColor before the two are compared.
    static bool HasColour(SText* p, uint32_t dwColour) {
        return p != nullptr && p->m_aLabels[0].m_dwTextColor == DimLabelColor(dwColour, g_nBrightness);
    }
    // A null control counts as not shown, so a false result does not tell a hidden control from
    // one that was not built.
    static bool Shown(const SControl* p) { return p != nullptr && p->IsVisible() != 0; }

    KXFieldScene* m_pField = nullptr;
    SFlatWindow* m_pMix = nullptr;
};

TEST_F(UpgradeGuideTest, AncientShowsTheWeaponLineWithTheFailureStepInRed) {
    Category(54, 19, 13);
    Frame();
    ASSERT_TRUE(Shown(G().Panel()));
    EXPECT_EQ(G().m_nShownCategory, 0);
    EXPECT_EQ(G().m_apButtons[0]->m_bSelected, 1);
    EXPECT_EQ(G().m_apButtons[1]->m_bSelected, 0);
    EXPECT_EQ(TextOf(G().m_pLine), "Weapon line: 1 Ancient > 2 Refine to +9 elsewhere > 3 +10");
    EXPECT_EQ(TextOf(G().m_apSteps[0]), "Weapons only. Main weapon +9 or lower.");
    EXPECT_EQ(TextOf(G().m_apSteps[3]), "Failure: the weapon and the materials are lost.");
    EXPECT_EQ(TextOf(G().m_apSteps[4]), "");
    for (int32_t j = 0; j < 3; ++j) {
        EXPECT_TRUE(HasColour(G().m_apSteps[j], 0xffe0e0e0)) << j;
    }
    // Red belongs to the last step that has text, here index 3. The empty fifth step keeps the
    // plain colour.
    EXPECT_TRUE(HasColour(G().m_apSteps[3], 0xffff8a7a));
    EXPECT_TRUE(HasColour(G().m_apSteps[4], 0xffe0e0e0));
}

// Each case breaks one condition of a state that would show the guide: one key is off, or the keys
// fit and the mix window is hidden.
struct HiddenCase {
    const char* szName;
    int32_t a, b, c;
    bool bMixShown;
};

class UpgradeGuideHiddenTest : public UpgradeGuideTest, public testing::WithParamInterface<HiddenCase> {};

TEST_P(UpgradeGuideHiddenTest, OtherCategoriesOrAHiddenMixWindowHideIt) {
    // The guide is first brought up, so the case tests the change from shown to hidden and not a
    // panel that was never visible.
    Category(54, 19, 13);
    Frame();
    ASSERT_TRUE(Shown(G().Panel()));
    const HiddenCase& h = GetParam();
    Category(h.a, h.b, h.c);
    m_pMix->SetVisible(h.bMixShown ? 1 : 0);
    Frame();
    EXPECT_FALSE(Shown(G().Panel()));
    EXPECT_EQ(G().m_nShownCategory, -1);
    // In the MixHidden case the keys still fit category 0, so -1 here means the lookup takes the
    // mix window's visibility into account as well as the keys.
    EXPECT_EQ(GetUpgradeGuideCategory(m_pField->m_ItemMix), -1);
}

// GoogleTest builds each test's name from szName, so the names must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Hidden, UpgradeGuideHiddenTest,
                         testing::Values(HiddenCase{"SecondKey20", 54, 20, 13, true},
                                         HiddenCase{"ThirdKey12", 55, 19, 12, true},
                                         HiddenCase{"FirstKey57", 57, 19, 13, true},
                                         HiddenCase{"MixHidden", 54, 19, 13, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(UpgradeGuideTest, HeroAddOnReopensTheMixWindowOnItsCategory) {
    Category(54, 19, 13);
    Frame();
    // The button rewrites the mix window's keys at once, while the guide's category, texts and
    // selected button follow in the next Frame().
    m_pField->OnUpgradeGuideControl(62793);
    EXPECT_EQ(m_pField->m_ItemMix.m_nRecipeLookCode, 56);
    EXPECT_EQ(m_pField->m_ItemMix.m_nRecipeTileX, 19);
    EXPECT_EQ(m_pField->m_ItemMix.m_nRecipeTileY, 13);
    EXPECT_TRUE(Shown(m_pMix));
    Frame();
    EXPECT_EQ(G().m_nShownCategory, 2);
    EXPECT_EQ(TextOf(G().m_pLine), "Armor line: Hero Add-on");
    EXPECT_EQ(G().m_apButtons[2]->m_bSelected, 1);
    EXPECT_EQ(G().m_apButtons[0]->m_bSelected, 0);
    EXPECT_TRUE(HasColour(G().m_apSteps[3], 0xffff8a7a));
}

TEST_F(UpgradeGuideTest, ButtonsActOnlyWhileACategoryShows) {
    Category(54, 20, 13);
    // Second key 20 belongs to no category, so the press is ignored and the first key stays 54
    // instead of becoming 56.
    m_pField->OnUpgradeGuideControl(62793);
    EXPECT_EQ(m_pField->m_ItemMix.m_nRecipeLookCode, 54);
    // The category already shown is left as it is (the window is not reopened).
    Category(55, 19, 13);
    m_pMix->SetVisible(1);
    m_pField->OnUpgradeGuideControl(62792);
    EXPECT_EQ(m_pField->m_ItemMix.m_nRecipeLookCode, 55);
    EXPECT_EQ(m_pField->OnUpgradeGuideControl(62794), 1);
}

TEST_F(UpgradeGuideTest, FollowsAMovedMixWindowInTheSameFrame) {
    Category(55, 19, 13);
    Frame();
    EXPECT_FLOAT_EQ(G().Panel()->m_fX, 100);
    // The guide sits 4 units below the mix window's bottom edge: 120 + 300 + 4 = 424, and after
    // the move 40 + 300 + 4 = 344.
    EXPECT_FLOAT_EQ(G().Panel()->m_fY, 120 + 300 + 4);
    m_pMix->SetPosition(250, 40);
    Frame();
    EXPECT_FLOAT_EQ(G().Panel()->m_fX, 250);
    EXPECT_FLOAT_EQ(G().Panel()->m_fY, 40 + 300 + 4);
}

TEST_F(UpgradeGuideTest, TextsAreSetAnewWhenTheGuideReappears) {
    Category(54, 19, 13);
    Frame();
    // The text changes while the guide is up. The next two frames hide it and show it again, and
    // that return makes it read the text anew.
    SetText(2496, "One|Two");
    Category(54, 20, 13);
    Frame();
    Category(54, 19, 13);
    Frame();
    EXPECT_EQ(TextOf(G().m_apSteps[0]), "One");
    EXPECT_EQ(TextOf(G().m_apSteps[1]), "Two");
    // The bar splits the text into steps, and the last part takes the red. With two parts that is
    // step 1, and step 2, filled by the longer text before, must be emptied.
    EXPECT_TRUE(HasColour(G().m_apSteps[1], 0xffff8a7a));
    EXPECT_TRUE(HasColour(G().m_apSteps[0], 0xffe0e0e0));
    EXPECT_EQ(TextOf(G().m_apSteps[2]), "");
}

} // namespace
