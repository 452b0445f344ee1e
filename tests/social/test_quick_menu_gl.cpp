// The HUD quick menu drawn by the GL back end (Mesa, offscreen) at the design size, so design units are pixels:
// the row of twelve sample pictures over the HUD menu panel, without the mercenary button (the row closes up),
// and the mailbox badge of a pending auction notice.
#include <gtest/gtest.h>

#include <memory>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "mercenaries/mercenary_state.h"
#include "rules/pet_bits.h"
#include "sampledata/sample_activity_messages.h"
#include "sampledata/sample_quick_menu.h"
#include "social/quick_menu.h"
#include "trade/auction_window.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_panel.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The HUD menu panel at (200, 640) 600 x 100; the origin at (20, 0) on its top edge; buttons 30 x 30.
constexpr uint32_t kPanelX = 200;
constexpr uint32_t kPanelY = 640;
constexpr uint32_t kOx = kPanelX + 20;
constexpr uint32_t kRowY = kPanelY - 33;

class QuickMenuGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        ASSERT_TRUE(sampledata::WriteActivityCenterFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteQuickMenuFiles(m_folder.Path()));
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        m_nSavedPetRule = g_bPetAptitudeRule;
        m_bSavedMercenaryBuilt = g_bMercenaryWindowBuilt;
        g_bPetAptitudeRule = 1;
        g_bMercenaryWindowBuilt = false;
        ResetQuickMenu();
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        ResetQuickMenu();
        g_AuctionWindowControls.bNoticePending = 0;
        g_bPetAptitudeRule = m_nSavedPetRule;
        g_bMercenaryWindowBuilt = m_bSavedMercenaryBuilt;
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
    int m_nSavedPetRule = 1;
    bool m_bSavedMercenaryBuilt = false;
};

TEST_F(QuickMenuGl, RowOverTheHudPanel) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    KXFieldScene& r = *m_pScene;
    if (r.m_pControlContainer->m_pCursor != nullptr) {
        r.m_pControlContainer->m_pCursor->SetVisible(0);
    }
    auto* pPanel = new SPanel(-2, float(kPanelX), float(kPanelY), 600, 100, 0xFF2E2822, 4);
    pPanel->SetControlId(65788);
    r.m_pControlContainer->AddControl(pPanel);
    auto* pOrigin = new SPanel(-2, 20, 0, 4, 4, 0x00000000, 4);
    pOrigin->SetControlId(44001);
    pPanel->AddChild(pOrigin);
    auto* pSize = new SPanel(-2, 0, 0, 30, 30, 0x00000000, 4);
    pSize->SetControlId(65790);
    pPanel->AddChild(pSize);
    r.BuildQuickMenuWindow();
    g_AuctionWindowControls.bNoticePending = 1;
    r.UpdateQuickMenuWindow();

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // The panel's fill below the row, and nothing above the row.
    EXPECT_TRUE(Near(picture.At(kPanelX + 300, kPanelY + 80), 0xFF2E2822, 2)) << std::hex << picture.At(500, 720);
    EXPECT_TRUE(Near(picture.At(kPanelX + 300, kRowY - 10), 0xFF000000, 2)) << std::hex << picture.At(500, 600);
    // Eleven buttons from (ox, oy - 33), 30 apart: each picture's dark frame on its left column and its face
    // inside; the twelfth place stays empty. Button 6 (pet breeding, picture 821) sits in the sixth place.
    for (uint32_t k = 0; k < 11; ++k) {
        EXPECT_TRUE(Near(picture.At(kOx + 30 * k, kRowY + 15), 0xFF3A322A, 2))
            << k << " " << std::hex << picture.At(kOx + 30 * k, kRowY + 15);
    }
    EXPECT_TRUE(Near(picture.At(kOx + 6 * 30 + 5, kRowY + 5), 0xFF64C864, 2))
        << std::hex << picture.At(kOx + 185, kRowY + 5);
    EXPECT_TRUE(Near(picture.At(kOx + 0 * 30 + 5, kRowY + 5), 0xFF4B6EC8, 2))
        << std::hex << picture.At(kOx + 5, kRowY + 5);
    EXPECT_TRUE(Near(picture.At(kOx + 11 * 30 + 15, kRowY + 15), 0xFF000000, 2))
        << std::hex << picture.At(kOx + 345, kRowY + 15);
    // The mailbox badge: side 12 at (x + 30 - 10.2, y - 3.6) of the sixth button (index 5): its red dot's middle.
    EXPECT_TRUE(Near(picture.At(kOx + 150 + 26, kRowY + 3), sampledata::kActivityBadgeRed, 8))
        << std::hex << picture.At(kOx + 176, kRowY + 3);
    EXPECT_TRUE(gltest::MatchesExpected("../social/quick_menu_row", picture, 24, 200));
}

} // namespace
