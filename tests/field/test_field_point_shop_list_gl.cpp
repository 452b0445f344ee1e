// A page of the older point-shop list drawn by the GL back end (Mesa, offscreen): the sample layout's panel
// with the sample page of four items on page 3 of its category, their prices, the page number and the
// point balance.
#include <memory>
#include <vector>

#include "field/field_point_shop_list.h"
#include "field/field_scene.h"
#include "field_gl_support.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "sampledata/sample_field_layout.h"
#include "sampledata/sample_grids.h"
#include "sampledata/sample_hit_text.h"
#include "sampledata/sample_point_shop.h"
#include "ui/s_panel.h"

namespace {

using fieldtest::FieldGlTest;

constexpr uint32_t kBackground = 0xFF283848;
constexpr float kPanelX = 10.0f;
constexpr float kPanelY = 10.0f;
// The sample page's items take the icons 1, 2, 3 and 4 (the palette's first four colours).
constexpr uint32_t kIconColours[4] = {0xFFD04040, 0xFF40A040, 0xFF4060D0, 0xFFD0B040};

class PointShopListGl : public FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_savedList = g_PointShopList;
        g_PointShopList = PointShopListState{};
        std::copy(std::begin(g_aItemIcons), std::end(g_aItemIcons), m_anSavedIcons.begin());
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        g_PointShopList = m_savedList;
        std::copy(m_anSavedIcons.begin(), m_anSavedIcons.end(), std::begin(g_aItemIcons));
        FieldGlTest::TearDown();
    }

    std::unique_ptr<KXFieldScene> m_pScene;

private:
    PointShopListState m_savedList;
    std::vector<int32_t> m_anSavedIcons = std::vector<int32_t>(kItemIconCount);
};

TEST_F(PointShopListGl, APageOfItemsWithPricesPageAndBalance) {
    ASSERT_TRUE(sampledata::WriteGridFiles(m_folder.Path()));
    ASSERT_TRUE(sampledata::WriteHitTextFiles(m_folder.Path()));
    ASSERT_TRUE(sampledata::WritePointShopFiles(m_folder.Path()));
    ASSERT_TRUE(sampledata::WriteFieldLayoutFiles(m_folder.Path()));
    ASSERT_TRUE(OpenDevice(440, 420));
    const std::vector<sampledata::SamplePointShopItem>& vPage = sampledata::SamplePointShopPage();
    for (size_t i = 0; i < vPage.size(); ++i) {
        g_aItemIcons[vPage[i].m_nItemCode] = int32_t(i) + 1;
    }
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    ASSERT_NE(m_pScene->LoadControlFile("UI\\FieldScene2.txt"), 0) << Log();
    SControlContainer& rContainer = *m_pScene->m_pControlContainer;
    SControl* pPanel = rContainer.FindControl(kPointShopPanelId);
    ASSERT_NE(pPanel, nullptr);
    pPanel->SetPosition(kPanelX, kPanelY);

    ASSERT_EQ(m_pScene->OnReceivePointShopListMessage(sampledata::BuildPointShopPageMessage(2, 0, vPage).data()), 1);
    ASSERT_EQ(m_pScene->OnReceivePointShopListMessage(
                  sampledata::BuildPointBalanceMessage(sampledata::kSamplePointBalance).data()),
              1);

    SPanel background(-1, 0, 0, 440, 420, kBackground, 4);
    std::vector<Placed> vDraw = {{&background, 0, 0}, {pPanel, 0, 0}};
    std::vector<int32_t> vIds;
    for (int i = 0; i < kPointShopCategories; ++i) {
        vIds.push_back(kPointShopFirstTabId + i);
    }
    for (int k = 0; k < kPointShopCells; ++k) {
        vIds.push_back(kPointShopFirstCellId + k);
        vIds.push_back(kPointShopFirstPriceTextId + k);
    }
    for (int32_t nId :
         {kPointShopPointTextId, kPointShopPrevPageId, kPointShopPageTextId, kPointShopNextPageId, kPointShopCloseId}) {
        vIds.push_back(nId);
    }
    for (int32_t nId : vIds) {
        SControl* p = rContainer.FindControl(nId);
        ASSERT_NE(p, nullptr) << nId;
        vDraw.push_back({p, kPanelX, kPanelY});
    }
    gltest::Picture picture;
    ASSERT_TRUE(DrawFrame(vDraw, picture)) << Log();
    ASSERT_EQ(picture.uWidth, 440u);
    // Picture 527 fills the panel between the cells.
    EXPECT_TRUE(Near(picture.At(15, 300), 0xFF203048, 2)) << std::hex << picture.At(15, 300);
    EXPECT_TRUE(Near(picture.At(435, 415), kBackground, 2));
    // The four items' icons in cells 0, 1, 2 and 9 (cell k at 20 + 50 (k % 8), 50 + 80 (k / 8)).
    for (size_t i = 0; i < vPage.size(); ++i) {
        SCOPED_TRACE(i);
        const int k = vPage[i].m_nCell;
        // Below the icon's light diagonal mark, inside its dark rim.
        const uint32_t x = 20 + 50 * uint32_t(k % 8) + 8;
        const uint32_t y = 50 + 80 * uint32_t(k / 8) + 25;
        EXPECT_TRUE(Near(picture.At(x, y), kIconColours[i], 12)) << std::hex << picture.At(x, y);
    }
    // An empty cell shows picture 528 only.
    EXPECT_TRUE(Near(picture.At(20 + 50 * 4 + 8, 50 + 8), 0xFF404858, 2)) << std::hex << picture.At(228, 58);
    // Every cell has its white price text; the balance and the page number are shown.
    EXPECT_GT(CountBright(picture, 20, 92, 68, 106, 0xC0), 5);
    EXPECT_GT(CountBright(picture, 20, 380, 120, 396, 0xC0), 5);
    EXPECT_GT(CountBright(picture, 205, 378, 235, 394, 0xC0), 1);
    // The page buttons (picture 464) beside the page number, the close button (463).
    EXPECT_TRUE(Near(picture.At(165, 381), 0xFF30A040, 2)) << std::hex << picture.At(165, 381);
    EXPECT_TRUE(Near(picture.At(245, 381), 0xFF30A040, 2)) << std::hex << picture.At(245, 381);
    EXPECT_TRUE(Near(picture.At(395, 381), 0xFF606060, 2)) << std::hex << picture.At(395, 381);
    EXPECT_EQ(CountInLog("not available"), 0u) << Log();
    EXPECT_TRUE(gltest::MatchesExpected("../field/point_shop_page", picture, 24, 120));
}

} // namespace
