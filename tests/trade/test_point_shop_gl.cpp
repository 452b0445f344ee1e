// The point shop window drawn by the GL back end (Mesa, offscreen) at 1024 x 768: the home page with its
// banners, ranked hot cards and sale cards, and a category page with the selected cell, the detail panel
// and the try-on preview of a skill-effect stone (the sample sheet's picture in the preview panel).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_point_shop_list.h"
#include "field/field_scene.h"
#include "platform/gfx/image_codec.h"
#include "rules/item_defs.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_point_shop_window.h"
#include "sampledata/sample_previews.h"
#include "trade/point_shop_state.h"
#include "trade/preview_slots.h"
#include "trade/preview_tryon.h"
#include "trade/skill_fx_preview.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The window is centred: x = 512 - 380, y = 768 x 0.08 (61.44, drawn from row 61).
constexpr uint32_t kRootX = 132;
constexpr uint32_t kRootY = 62;

class PointShopGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        m_SavedList = g_PointShopList;
        g_PointShopList.m_nPointBalance = 12500;
        std::memcpy(m_aSavedDefs, g_aItemDefs, sizeof(m_aSavedDefs));
        const std::pair<int, const char*> names[] = {
            {412, "Potion (10)"},    {752, "Lantern"},           {1101, "Leather Cap"}, {1102, "Leather Vest"},
            {1201, "Silver Ring"},   {1001, "Bronze Blade"},     {1301, "Jade Blade"},  {4151, "Preview Costume"},
            {7003, "Preview Wings"}, {7201, "Skill Look Stone"},
        };
        for (const auto& [nCode, szName] : names) {
            std::strcpy(GetItemDef(nCode).m_szName, szName);
        }
        const std::filesystem::path folder = m_folder.Path();
        ASSERT_TRUE(sampledata::WriteFileText(folder / "UI/SkillFxPrev/manifest.txt", "0 3000\n"));
        ASSERT_TRUE(sampledata::WriteFileBytes(folder / "UI/SkillFxPrev/skill_00.jpg",
                                               plat::EncodeJpeg(sampledata::BuildSkillFxSheet(), 92)));
        for (PreviewSlot& r : g_aPreviewSlots) {
            r = PreviewSlot{};
        }
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        ResetPointShopWindowState();
        ResetSkillFxPreviews();
        for (PreviewSlot& r : g_aPreviewSlots) {
            r = PreviewSlot{};
        }
        std::memcpy(g_aItemDefs, m_aSavedDefs, sizeof(m_aSavedDefs));
        g_PointShopList = m_SavedList;
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    KXFieldScene& Open() {
        m_pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = m_pScene.get();
        if (m_pScene->m_pControlContainer->m_pCursor != nullptr) {
            m_pScene->m_pControlContainer->m_pCursor->SetVisible(0);
        }
        m_pScene->BuildPointShopWindow();
        m_pScene->OpenPointShopWindow();
        return *m_pScene;
    }
    static void Deliver(KXFieldScene& r, const sampledata::Bytes& v) { ASSERT_EQ(r.OnPacketEvent(0, v.data()), 1); }
    // Texels of the rectangle whose red channel is above 150 (gold and white text; no fill of the window is).
    static int CountRed(const gltest::Picture& p, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
        int n = 0;
        for (uint32_t y = y0; y < y1; ++y) {
            for (uint32_t x = x0; x < x1; ++x) {
                n += (p.At(x, y) >> 16 & 0xFF) > 150 ? 1 : 0;
            }
        }
        return n;
    }
    static uint32_t At(const gltest::Picture& p, uint32_t x, uint32_t y) { return p.At(kRootX + x, kRootY + y); }

    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
    PointShopListState m_SavedList;
    uint8_t m_aSavedDefs[sizeof(ItemDef) * 8000] = {};
};

TEST_F(PointShopGl, HomePage) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = Open();
    Deliver(r, sampledata::BuildPointShopHomeMessage(true));
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The plain fills (sprite kind 4, opaque): the root's margin, banner 0 and 1 backgrounds below their
    // texts, a hot card's foot, and the first sale card's discount badge left of its text.
    EXPECT_TRUE(Near(At(picture, 4, 300), 0xFF1E1A16, 3)) << std::hex << At(picture, 4, 300);
    EXPECT_TRUE(Near(At(picture, 14, 210), 0xFF1B2633, 3)) << std::hex << At(picture, 14, 210);
    EXPECT_TRUE(Near(At(picture, 490, 134), 0xFF2E2414, 3)) << std::hex << At(picture, 490, 134);
    EXPECT_TRUE(Near(At(picture, 12, 347), 0xFF25201A, 3)) << std::hex << At(picture, 12, 347);
    EXPECT_TRUE(Near(At(picture, 11, 394), 0xFFA8432E, 3)) << std::hex << At(picture, 11, 394);
    // The gap between hot cards 0 and 1 (x 97..102) shows the root.
    EXPECT_TRUE(Near(At(picture, 100, 300), 0xFF1E1A16, 3)) << std::hex << At(picture, 100, 300);
    // The rank of hot card 0 ("1" in FFF0C878) has gold texels at the card's top left; card 3's rank box
    // (an entry in use) too, while the space right of the rank stays the card's fill.
    EXPECT_GT(CountRed(picture, kRootX + 14, kRootY + 249, kRootX + 40, kRootY + 268), 0);
    EXPECT_GT(CountRed(picture, kRootX + 293, kRootY + 249, kRootX + 319, kRootY + 268), 0);
    EXPECT_EQ(CountRed(picture, kRootX + 50, kRootY + 249, kRootX + 90, kRootY + 268), 0);
    EXPECT_TRUE(gltest::MatchesExpected("../trade/point_shop_home", picture, 24, 400));
}

TEST_F(PointShopGl, CategoryPageWithDetailAndTryOn) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = Open();
    r.OnPointShopControl(kPointShopTabFirstId + 1 + sampledata::kSampleShopCostumes);
    Deliver(r, sampledata::BuildPointShopCategoryPageMessage(sampledata::kSampleShopCostumes, 0));
    // The skill-effect stone (cell 2) shows its picture in the preview panel, 1500 ms into its run.
    r.OnPointShopControl(kPointShopFirstCellAreaId + 2);
    ASSERT_TRUE(GetPointShopControls().pPreviewPanel->IsVisible()) << Log();
    GetPreviewSlot(PreviewSlotId::ShopSlot).m_dwPictureStart = g_nGameTime - 1500;
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // Cell 1 (not selected): its background below the price; cell 2 (selected): the lighter background and
    // the gold frame 2 units outside it.
    EXPECT_TRUE(Near(At(picture, 136, 180), 0xFF25201A, 3)) << std::hex << At(picture, 136, 180);
    EXPECT_TRUE(Near(At(picture, 257, 180), 0xFF3A2F20, 3)) << std::hex << At(picture, 257, 180);
    EXPECT_TRUE(Near(At(picture, 251, 120), 0xFFF0C878, 3)) << std::hex << At(picture, 251, 120);
    // The detail background under Buy, and the preview's sheet cell 20 filling the preview panel.
    EXPECT_TRUE(Near(At(picture, 500, 466), 0xFF25201A, 3)) << std::hex << At(picture, 500, 466);
    const uint32_t dwCell = sampledata::SkillFxCellColour(20);
    EXPECT_TRUE(Near(At(picture, 700, 240), dwCell, 10)) << std::hex << At(picture, 700, 240);
    EXPECT_TRUE(gltest::MatchesExpected("../trade/point_shop_category", picture, 24, 400));

    // "Details" gives the panel back to the icon and help lines; "Try on" starts the picture again; the
    // home page stops it.
    PointShopControls& c = GetPointShopControls();
    EXPECT_EQ(std::string(c.pTryOn->m_pCaption->GetText()), "Details");
    EXPECT_FALSE(c.pTurnLeft->IsVisible()) << "a picture has no turn buttons";
    r.OnPointShopControl(kPointShopTryOnId);
    EXPECT_FALSE(c.pPreviewPanel->IsVisible());
    EXPECT_TRUE(c.pDetailIcon->IsVisible());
    EXPECT_EQ(IsTryOnPreviewShown(), 0);
    EXPECT_TRUE(c.pTryOn->IsVisible());
    EXPECT_EQ(std::string(c.pTryOn->m_pCaption->GetText()), "Try on");
    r.OnPointShopControl(kPointShopTryOnId);
    EXPECT_TRUE(c.pPreviewPanel->IsVisible());
    EXPECT_EQ(IsTryOnPreviewShown(), sampledata::kSampleSkillFxItem);
    r.OnPointShopControl(kPointShopTabFirstId);
    EXPECT_FALSE(c.pPreviewPanel->IsVisible());
    EXPECT_EQ(IsTryOnPreviewShown(), 0);
}

} // namespace
