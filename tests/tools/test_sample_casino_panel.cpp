// The slot machine's left panel in the whole sample set as the game reads it: set 319 names one row that
// covers the panel, its record names the picture (kept at full size), and the picture restores and
// decodes to the machine's face with the reel window, the Spin plate and clear texels outside the panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/scoped_game_folder.h"
#include "platform/gfx/image_codec.h"
#include "render/texture_lists.h"
#include "sampledata/sample_casino_panel.h"
#include "sampledata/sample_data.h"

namespace {

class CasinoPanelSample : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path())); }
    qeltest::ScopedGameFolder m_folder;
};

TEST_F(CasinoPanelSample, PictureSet319IsTheSlotMachinesPanel) {
    auto pSets = std::make_unique<UITextureSet[]>(kUITextureSetCount);
    ASSERT_TRUE(ReadUITextureSetList(pSets.get()));
    const UITextureSet& rSet = pSets[sampledata::kSlotPanelSet];
    ASSERT_EQ(rSet.m_nRowCount, 1);
    const UITextureSetRow& r = rSet.m_pRows[0];
    EXPECT_EQ(r.m_nTexture, sampledata::kSlotPanelTexture);
    EXPECT_EQ(r.m_nSrcX, 0);
    EXPECT_EQ(r.m_nSrcY, 0);
    EXPECT_EQ(r.m_nWidth, 227);
    EXPECT_EQ(r.m_nHeight, 421);
    EXPECT_EQ(r.m_nOffsetX, 0);
    EXPECT_EQ(r.m_nOffsetY, 0);
    // The sets other writers made are still there.
    EXPECT_GT(pSets[526].m_nRowCount, 0);

    auto pEntries = std::make_unique<TextureEntry[]>(kUITextureCount);
    ClearTextureEntries(pEntries.get(), kUITextureCount);
    ASSERT_TRUE(LoadUITextureList(pEntries.get()));
    const TextureEntry& rEntry = pEntries[r.m_nTexture];
    EXPECT_STREQ(rEntry.m_szPath, "UI\\slot_machine_panel.qet");
    EXPECT_EQ(rEntry.m_cFormat, 'N');
    EXPECT_STREQ(pEntries[4].m_szPath, "UI\\minimap.qet");

    PictureImage image;
    ASSERT_EQ(ReadPictureFile(rEntry.m_szPath, GetPictureKind(rEntry.m_szPath), image), PictureReadResult::Ok);
    plat::DecodedImage decoded;
    ASSERT_EQ(plat::DecodeTga(image.pBytes.get(), image.uSize, false, decoded), plat::S_OK);
    ASSERT_FALSE(decoded.vLevels.empty());
    const plat::ArgbImage& level = decoded.vLevels[0];
    ASSERT_EQ(level.uWidth, 256u);
    ASSERT_EQ(level.uHeight, 512u);
    auto At = [&](uint32_t x, uint32_t y) { return level.vTexels[size_t(y) * level.uWidth + x]; };
    struct Texel {
        uint32_t x, y, dwArgb;
    };
    const Texel kTexels[] = {
        {0, 0, sampledata::kSlotPanelGold},          // the frame
        {226, 420, sampledata::kSlotPanelGold},      // the frame's last corner
        {51, 165, sampledata::kSlotPanelReelWindow}, // behind the first reel (21..81, 135..195)
        {15, 129, sampledata::kSlotPanelGold},       // the reel window's edge
        {113, 323, sampledata::kSlotPanelSpinPlate}, // behind the Spin button (68..158, 311..335)
        {227, 0, 0x00000000},                        // right of the panel
        {0, 421, 0x00000000},                        // below it
        {255, 511, 0x00000000},
    };
    for (const Texel& t : kTexels) {
        EXPECT_EQ(At(t.x, t.y), t.dwArgb) << t.x << ", " << t.y;
    }
}

TEST_F(CasinoPanelSample, WritingAgainKeepsOneSetAndAnotherWritersRecord) {
    ASSERT_TRUE(sampledata::WriteCasinoPanelFiles(m_folder.Path()));
    const std::string strSets = qeltest::ScopedGameFolder::Read("UI/UITextureSetList.txt");
    EXPECT_EQ(strSets.find("SetIndex: 319\r\n"), strSets.rfind("SetIndex: 319\r\n"));
    // A record some other writer filled first stays as it was.
    std::string strList = qeltest::ScopedGameFolder::Read("UI/UITextureListN.bin");
    ASSERT_EQ(strList.size(), 528u * 1000u);
    std::string strOther = "UI\\other.qet";
    strOther.resize(255, '\0');
    strList.replace(528 * 319, 255, strOther);
    qeltest::ScopedGameFolder::Write("UI/UITextureListN.bin", std::vector<uint8_t>(strList.begin(), strList.end()));
    ASSERT_TRUE(sampledata::WriteCasinoPanelFiles(m_folder.Path()));
    EXPECT_EQ(std::string(qeltest::ScopedGameFolder::Read("UI/UITextureListN.bin").c_str() + 528 * 319),
              "UI\\other.qet");
}

} // namespace
