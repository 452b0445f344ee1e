// The valued Doll page drawn by the GL back end (Mesa, offscreen): the slot grid with the out and shiny
// stars, the material stack and the chosen doll's detail with its value hexagon, against the expected
// picture and texels worked out from the chart's layering.
#include <gtest/gtest.h>

#include <memory>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/valued_test_support.h"
#include "sampledata/sample_grids.h"
#include "sampledata/sample_mercenaries.h"
#include "sampledata/sample_mercenary_icons.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr uint32_t kX0 = 162;
constexpr uint32_t kY0 = 69;

class ValuedDollPageGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        ASSERT_TRUE(sampledata::WriteGridFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteMercenaryIconFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteMercenaryFiles(m_folder.Path()));
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        ResetMercenaryKit();
        g_MercenaryWindowControls.Reset();
        ResetMercenaryStores();
        g_MercenaryWindow = MercenaryWindowState{};
        g_bMercenaryWindowBuilt = false;
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }

    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
};

TEST_F(ValuedDollPageGl, TheChosenDollWithItsHexagonOverTheRings) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    KXFieldScene& r = *m_pScene;
    if (r.m_pControlContainer->m_pCursor != nullptr) {
        r.m_pControlContainer->m_pCursor->SetVisible(0);
    }
    r.BuildMercenaryWindow();
    r.OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart | kMercenaryFlagSecondGeneration);
    r.OnReceiveMercenaryUpdate4088(sampledata::BuildMercenarySettingsMessage(kMercenaryOptionRecycling, 500).data());

    MercenaryListMessage m{};
    m.m_header.m_wType = MSG_MercenaryList;
    m.m_header.m_wSize = kMercenaryListBytes;
    m.m_nOpenFlag = 1;
    m.m_dwServerSeconds = 100000;
    m.m_anDollBonus[0] = 15;
    // Slot 0, out: tier 5 with its bonuses on HP, Attack, Regen and HP and the highest base rolls of those
    // three; Defense, Critical and Life steal stay at their lowest tier-1 rolls, below 0.06 of their maxima.
    ValuedDollRecord d = valuedtest::Record(5, 2, 0, 255, 200, false, 0x21);
    d.m_abyPick[1] = 1;
    d.m_abyPick[2] = 5;
    d.m_abyBaseRoll[1] = 255;
    d.m_abyBaseRoll[5] = 255;
    m.m_block.m_aValuedDolls[0] = d;
    m.m_block.m_aValuedDolls[1] = valuedtest::Record(5, 4, 0, 100, 100, true);
    m.m_block.m_aValuedDolls[2] = valuedtest::Record(3, 1);
    m.m_block.m_aValuedDolls[7] = valuedtest::Record(1, 5);
    m.m_block.m_byValuedDollOut = 1;
    m.m_block.m_awDollCounts[0] = 4;
    m.m_block.m_awDollCounts[22] = 1;
    m.m_block.m_awDollCounts[41] = 2;
    r.OnReceiveMercenaryList(reinterpret_cast<const uint8_t*>(&m));
    ASSERT_TRUE(IsMercenaryWindowShown());
    g_MercenaryWindow.m_nPage = 4;
    GetMercenaryWindowPanel()->SetPosition(float(kX0), float(kY0));
    RedrawMercenaryWindow();
    ASSERT_EQ(g_MercenaryWindow.m_nChosenValuedSlot, 0);

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The hexagon at (448, 206), radius 52. Near the centre the value shape (0xC84A9BE0, alpha 200) lies
    // over the inner ring 0xFF3A322A: 74 x 200/255 + 58 x 55/255 = 71, 155 -> 132, 224 -> 185.
    EXPECT_TRUE(Near(picture.At(kX0 + 448, kY0 + 200), 0xFF4784B9, 3)) << std::hex << picture.At(kX0 + 448, kY0 + 200);
    // Straight down, Critical sits at 0.06: at half the radius the middle ring shows, at 0.85 the outer.
    EXPECT_TRUE(Near(picture.At(kX0 + 448, kY0 + 232), 0xFF2A241E, 2)) << std::hex << picture.At(kX0 + 448, kY0 + 232);
    EXPECT_TRUE(Near(picture.At(kX0 + 448, kY0 + 250), 0xFF38302A, 2)) << std::hex << picture.At(kX0 + 448, kY0 + 250);
    // Left of the lower-left side (x 434 at y 250): the right panel's fill.
    EXPECT_TRUE(Near(picture.At(kX0 + 400, kY0 + 250), 0xFF25201A, 2)) << std::hex << picture.At(kX0 + 400, kY0 + 250);
    // HP 175 + 304 + 772 = 1251 of 2500 puts the top vertex at 0.5: 20 units up the shape lies over the
    // middle ring (74 x 200/255 + 42 x 55/255 = 67, 155 -> 129, 224 -> 182), 31 units up only the ring.
    EXPECT_TRUE(Near(picture.At(kX0 + 448, kY0 + 186), 0xFF4381B6, 3)) << std::hex << picture.At(kX0 + 448, kY0 + 186);
    EXPECT_TRUE(Near(picture.At(kX0 + 448, kY0 + 175), 0xFF2A241E, 2)) << std::hex << picture.At(kX0 + 448, kY0 + 175);
    // The tier pips at (424 + 12 d, 98): all five in tier 5's colour.
    EXPECT_TRUE(Near(picture.At(kX0 + 424 + 48 + 4, kY0 + 101), 0xFFFFC446, 2))
        << std::hex << picture.At(kX0 + 476, kY0 + 101);
    // The empty slot 3 of the grid (14 + 54 x 3, 90): one rectangle of 0xFF1C1814.
    EXPECT_TRUE(Near(picture.At(kX0 + 176 + 25, kY0 + 90 + 20), 0xFF1C1814, 2))
        << std::hex << picture.At(kX0 + 201, kY0 + 110);
    EXPECT_TRUE(gltest::MatchesExpected("../mercenaries/valued_doll_page", picture, 24, 200));
}

} // namespace
