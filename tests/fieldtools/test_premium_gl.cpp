// The scroll macro window with a family switched on and the premium box reel come to rest (t = 1), drawn by
// the field's control walk on the GL back end (Mesa, offscreen) and compared with the expected pictures.
#include <cstring>
#include <memory>
#include <vector>

#include "../field/field_gl_support.h"
#include "core/core_rand.h"
#include "field/field_scene.h"
#include "fieldtools/item_roll_state.h"
#include "fieldtools/scroll_macro.h"
#include "fieldtools/scroll_macro_window.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "sampledata/sample_grids.h"
#include "sampledata/sample_premium_box.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldGlTest;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

int32_t RandZero() {
    return 0;
}

class PremiumGl : public FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_vSavedDefs.assign(g_aItemDefs, g_aItemDefs + kItemDefCount);
        m_vSavedIcons.assign(g_aItemIcons, g_aItemIcons + kItemIconCount);
        std::memset(g_abScrollMacroOn, 0, sizeof(g_abScrollMacroOn));
        g_bScrollMacroRunning = 0;
        m_pOldRand = SetRandSource(&RandZero);
    }
    void TearDown() override {
        std::memset(g_abScrollMacroOn, 0, sizeof(g_abScrollMacroOn));
        g_bScrollMacroRunning = 0;
        SetRandSource(m_pOldRand);
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs);
        std::copy(m_vSavedIcons.begin(), m_vSavedIcons.end(), g_aItemIcons);
        FieldGlTest::TearDown();
    }
    KXFieldScene& Scene() {
        m_pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = m_pScene.get();
        return *m_pScene;
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    std::vector<ItemDef> m_vSavedDefs;
    std::vector<int32_t> m_vSavedIcons;
    RandSource m_pOldRand = nullptr;
};

TEST_F(PremiumGl, TheMacroWindowWithTheSecondFamilyOn) {
    ASSERT_TRUE(sampledata::WriteGridFiles(m_folder.Path()));
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    const char* const kNames[3] = {"Agua N I", "Agua M I", "Agua A I"};
    for (int k = 0; k < 3; ++k) {
        g_aItemDefs[ScrollMacroItems[k]] = ItemDef{};
        std::strcpy(g_aItemDefs[ScrollMacroItems[k]].m_szName, kNames[k]);
        g_aItemIcons[ScrollMacroItems[k]] = 2 + 3 * k;
    }
    KXFieldScene& rScene = Scene();
    CharacterRecord& rOwn = m_manager.m_OwnCharacter;
    std::memset(&rOwn, 0, sizeof(rOwn));
    rOwn.m_aEquipment[kScrollMacroNeededSlot].m_nItemCode = kScrollMacroNeededItem;
    rOwn.m_aInventory[3].m_nItemCode = 777;
    rOwn.m_aInventory[3].m_aEffects[0] = {uint8_t(kEffectAmount), 25};
    rScene.BuildScrollMacroWindow();
    rScene.ToggleScrollMacroWindow();
    rScene.OnScrollMacroControl(kScrollMacroFirstButtonId + 1);
    ASSERT_EQ(g_abScrollMacroOn[1], 1);

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*rScene.m_pControlContainer, picture)) << Log();
    ASSERT_EQ(picture.uWidth, uint32_t(kWidth));
    // The window: 300 x 164 centred across (x 250) at a fifth of the height (y 120).
    ScrollMacroWindow* pWindow = g_pScrollMacroWindow.Get();
    ASSERT_FLOAT_EQ(pWindow->m_fX, 250.0f);
    ASSERT_FLOAT_EQ(pWindow->m_fY, 120.0f);
    // Its fill between the hint and the first stripe; the stripes of rows 0 and 1 left of the icons (x 10..13
    // of the window); the top edge.
    EXPECT_TRUE(Near(picture.At(250 + 150, 120 + 61), 0xFF1E1A16, 2)) << std::hex << picture.At(400, 181);
    EXPECT_TRUE(Near(picture.At(250 + 12, 120 + 66 + 14), 0xFF25201A, 2)) << std::hex << picture.At(262, 200);
    EXPECT_TRUE(Near(picture.At(250 + 12, 120 + 96 + 14), 0xFF2A241D, 2)) << std::hex << picture.At(262, 230);
    EXPECT_TRUE(Near(picture.At(250 + 150, 120), kFlatWindowEdgeColor, 3)) << std::hex << picture.At(400, 120);
    // The count of row 1 ("x25") and its name are drawn.
    EXPECT_GT(CountBright(picture, 250 + 180, 120 + 96 + 6, 250 + 220, 120 + 96 + 22, 0xB0), 5);
    EXPECT_GT(CountBright(picture, 250 + 48, 120 + 96 + 6, 250 + 178, 120 + 96 + 22, 0xB0), 10);
    EXPECT_TRUE(gltest::MatchesExpected("scroll_macro_family_on", picture, 24, 200));
}

TEST_F(PremiumGl, TheReelAtRestWithTheWinnerInCell8) {
    ASSERT_TRUE(sampledata::WriteGridFiles(m_folder.Path()));
    ASSERT_TRUE(sampledata::WritePremiumFramePictures(m_folder.Path()));
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    for (int i = 0; i < kItemRollReelPrizes; ++i) {
        g_aItemIcons[300 + i] = 1 + i; // 0-based icon i: sample grid cell i
    }
    KXFieldScene& rScene = Scene();
    SControlContainer& rControls = *rScene.m_pControlContainer;
    constexpr float kX = float(sampledata::kSamplePremiumWindowX);
    constexpr float kY = float(sampledata::kSamplePremiumWindowY);
    constexpr float a = float(sampledata::kSampleReelCellSide);
    auto* pWindow = new SPanel(-1, kX, kY, 440, 330, 0xFF1A1620, 4);
    pWindow->SetControlId(kItemRollWindowId);
    rControls.AddControl(pWindow);
    for (int i = 0; i < kItemRollReelCells; ++i) {
        auto* pCell = new SPanel(-1, a * float(i < 10 ? i : -1), float(sampledata::kSampleReelY), a, a, 0xFF2C2838, 4);
        pCell->SetControlId(kItemRollReelCellFirst + i);
        pCell->m_bTakesMouse = 0;
        // The icon is added first, so it is drawn over the frame added after it.
        auto* pIcon = new SPanel(sampledata::kSampleItemIconSet, 6, 6, a - 12, a - 12, 0xFFFFFFFF, 4);
        pIcon->SetControlId(kItemRollCellIconFirst + i);
        pCell->AddChild(pIcon);
        auto* pFrame = new SPanel(sampledata::kSampleGradeFrameSet, 0, 0, a, a, 0xFFFFFFFF, 4);
        pFrame->SetControlId(kItemRollCellFrameFirst + i);
        pCell->AddChild(pFrame);
        pWindow->AddChild(pCell);
    }
    rScene.m_ItemRollWindow.Build(&rControls);
    pWindow->SetVisible(1);
    std::vector<uint8_t> v = sampledata::BuildSampleItemRoll3846(1, 7, 50);
    for (int i = 0; i < kItemRollReelPrizes; ++i) {
        SetMsgU16(v.data(), 18 + 8 * size_t(i), uint16_t(300 + i));
    }
    ASSERT_TRUE(rScene.m_ItemRollWindow.Receive3846(v.data(), v.size()));
    // The reel runs in frames of 10 ms up to t = 1.
    for (int n = 0; n <= 800; ++n) {
        rScene.m_ItemRollWindow.StepReel(float(n) / 800.0f);
    }
    ASSERT_FLOAT_EQ(rScene.m_ItemRollWindow.m_apReelCells[8]->m_fX, 5 * a);
    ASSERT_EQ(rScene.m_ItemRollWindow.m_apCellIcons[8]->m_Sprite.m_nFrame, 7);
    ASSERT_EQ(rScene.m_ItemRollWindow.m_apCellFrames[8]->m_Sprite.m_nFrame, 2); // winner 7: grade 3

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(rControls, picture)) << Log();
    // Cell 8 at 5a: its grade 3 frame's rim (orange) 1 pixel inside its left edge; cell 3 at 0 and cell 2 at
    // -a (left of the window, its right rim 2 pixels left of it) with prize 0's grade 1 frame (white).
    const uint32_t x8 = uint32_t(kX + 5 * a);
    const uint32_t yMid = uint32_t(kY + sampledata::kSampleReelY + a / 2);
    EXPECT_TRUE(Near(picture.At(x8 + 1, yMid), sampledata::GradeFrameColour(2), 8))
        << std::hex << picture.At(x8 + 1, yMid);
    EXPECT_TRUE(Near(picture.At(uint32_t(kX) + 1, yMid), sampledata::GradeFrameColour(0), 8))
        << std::hex << picture.At(uint32_t(kX) + 1, yMid);
    EXPECT_TRUE(Near(picture.At(uint32_t(kX) - 2, yMid), sampledata::GradeFrameColour(0), 8))
        << std::hex << picture.At(uint32_t(kX) - 2, yMid);
    // The winner's icon (sample grid cell 7, grey) over it, away from the cell's light diagonal.
    EXPECT_TRUE(Near(picture.At(x8 + 12, yMid + 8), 0xFF808080, 8)) << std::hex << picture.At(x8 + 12, yMid + 8);
    EXPECT_TRUE(gltest::MatchesExpected("premium_reel_at_rest", picture, 24, 200));
}

} // namespace
