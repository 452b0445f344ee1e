// The previews' sample data in the whole data set: the manifest's two looks read through the game's own
// reader, the sheet of look 0 a 1568 x 1008 JPEG whose cells carry their colours, and the items the shop
// try-on shows loaded from the item list.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/scoped_game_folder.h"
#include "platform/gfx/image_codec.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_previews.h"
#include "trade/preview_tryon.h"
#include "trade/skill_fx_preview.h"

namespace {

class PreviewSample : public testing::Test {
protected:
    void SetUp() override {
        m_vSavedDefs.assign(g_aItemDefs, g_aItemDefs + kItemDefCount);
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
    }
    void TearDown() override {
        ResetSkillFxPreviews();
        std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs);
    }
    qeltest::ScopedGameFolder m_folder;
    std::vector<ItemDef> m_vSavedDefs;
};

TEST_F(PreviewSample, TheManifestGivesTwoLooks) {
    EXPECT_EQ(GetSkillFxPictureDuration(0), sampledata::kSampleSkillFxLook0Ms);
    EXPECT_EQ(GetSkillFxPictureDuration(1), sampledata::kSampleSkillFxLook1Ms);
    EXPECT_EQ(GetSkillFxPictureDuration(2), 0u);
    EXPECT_EQ(GetSkillFxLookOfItem(sampledata::kSampleSkillFxItem), 0);
}

TEST_F(PreviewSample, TheSheetIsAJpegOfSevenBySixNumberedCells) {
    sampledata::Bytes v;
    ASSERT_TRUE(sampledata::ReadFileBytes(sampledata::GameFilePath(m_folder.Path(), "UI\\SkillFxPrev\\skill_00.jpg"), v));
    plat::DecodedImage image;
    ASSERT_EQ(plat::DecodeJpeg(v.data(), v.size(), false, image), plat::D3D_OK);
    const plat::ArgbImage& rSheet = image.vLevels.at(0);
    ASSERT_EQ(rSheet.uWidth, 1568u);
    ASSERT_EQ(rSheet.uHeight, 1008u);
    for (int nCell : {0, 20, 40, 41}) {
        // the cell's lower right, away from its number
        const uint32_t x = uint32_t(nCell % 7 * 224 + 200);
        const uint32_t y = uint32_t(nCell / 7 * 168 + 150);
        const uint32_t c = rSheet.vTexels[size_t(y) * 1568 + x];
        const uint32_t e = sampledata::SkillFxCellColour(nCell);
        for (int s = 0; s < 24; s += 8) {
            EXPECT_LE(std::abs(int((c >> s) & 0xFF) - int((e >> s) & 0xFF)), 8) << nCell;
        }
        // the first digit's top bar is white
        const uint32_t w = rSheet.vTexels[size_t(nCell / 7 * 168 + 20) * 1568 + size_t(nCell % 7 * 224 + 20)];
        EXPECT_GE(w & 0xFF, 0xE0u) << nCell;
    }
}

TEST_F(PreviewSample, TheTryOnItemsAreInTheItemList) {
    ASSERT_EQ(LoadItemList(), 1);
    EXPECT_TRUE(IsWingPreviewItem(sampledata::kSamplePreviewWingItem));
    EXPECT_TRUE(IsCostumePreviewItem(sampledata::kSamplePreviewCostumeItem));
    EXPECT_TRUE(IsMercenaryPreviewItem(sampledata::kSampleMercenaryCard));
    EXPECT_EQ(GetMercenaryModelCode(GetMercenaryCardIndex(sampledata::kSampleMercenaryCard)),
              sampledata::kSampleMercenaryModel);
    EXPECT_EQ(GetItemDef(sampledata::kSampleMercenaryModel).m_aEffects[0].m_nCode, kEffectClassMask);
    EXPECT_STREQ(GetItemDef(sampledata::kSampleSkillFxItem).m_szName, "Skill Look Stone");
}

} // namespace
