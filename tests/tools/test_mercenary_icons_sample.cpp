// The companion window's sample icons in the whole data set, read through the game's own list readers:
// set 526 reaches icon 3155, its rows 3014..3154 point at the two generated pictures (row r in cell
// r % 100), the rows of the sample items stay on the item icon picture, and both pictures are listed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/scoped_game_folder.h"
#include "render/texture_lists.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_grids.h"
#include "sampledata/sample_mercenary_icons.h"

namespace {

// Writes the complete sample data set into a temporary game folder before each fixture test and
// reads it back with the list readers the game itself uses. One test follows icon numbers through
// a set's rows to a picture and a cell in it, and the other looks the pictures' numbers up in the
// texture list. The last test needs no folder, because it runs the text step that grows the icon
// set on strings held in memory.
class MercenaryIconSample : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path())); }
    qeltest::ScopedGameFolder m_folder;
};

TEST_F(MercenaryIconSample, SetFiveHundredTwentySixReachesTheCompanionIcons) {
    auto pSets = std::make_unique<UITextureSet[]>(kUITextureSetCount);
    ASSERT_TRUE(ReadUITextureSetList(pSets.get()));
    const UITextureSet& r = pSets[526];
    // The highest row read below is kMercenaryIconLast - 1, so a count equal to that constant is
    // enough. A shorter set ends the test here, before a row past its end is read.
    ASSERT_GE(r.m_nRowCount, sampledata::kMercenaryIconLast);
    const struct {
        int nIcon;
        int nTexture;
    } aCases[] = {{1, sampledata::kGridIconTexture},
                  {sampledata::kMercenaryIconFirst, sampledata::kMercenaryIconTextureA},
                  {3100, sampledata::kMercenaryIconTextureA},
                  {3101, sampledata::kMercenaryIconTextureB},
                  {sampledata::kMercenaryIconLast, sampledata::kMercenaryIconTextureB}};
    for (const auto& c : aCases) {
        // Icons count from 1 and rows from 0. Icon 3100 is row 3099, cell 99, at 900,900 in
        // picture A. Icon 3101 is row 3100, cell 0, at 0,0 in picture B.
        const UITextureSetRow& row = r.m_pRows[c.nIcon - 1];
        const int k = (c.nIcon - 1) % 100;
        EXPECT_EQ(row.m_nTexture, c.nTexture) << c.nIcon;
        EXPECT_EQ(row.m_nSrcX, k % 10 * 100) << c.nIcon;
        EXPECT_EQ(row.m_nSrcY, k / 10 * 100) << c.nIcon;
        EXPECT_EQ(row.m_nWidth, 100) << c.nIcon;
    }
}

TEST_F(MercenaryIconSample, BothPicturesAreListed) {
    auto pTable = std::make_unique<TextureEntry[]>(1000);
    ASSERT_TRUE(ReadTextureListFile("UI\\UITextureListN.bin", pTable.get(), 1000));
    EXPECT_EQ(std::string(pTable[sampledata::kMercenaryIconTextureA].m_szPath), "UI\\mercenary_icons_a.qet");
    EXPECT_EQ(std::string(pTable[sampledata::kMercenaryIconTextureB].m_szPath), "UI\\mercenary_icons_b.qet");
    EXPECT_EQ(std::string(pTable[sampledata::kGridIconTexture].m_szPath), "UI\\itemicons_grid.qet");
}

TEST(MercenaryIconSet, GrowingTheSetKeepsTheOtherSetsAndTheSampleRows) {
    // The grown set stands between two others, so a change to the text before or after it would
    // show.
    const std::string strBefore =
        "first\r\nSetIndex: 3\r\nItemCount: 1\r\n1,2,3,4,5,0,0\r\n"
        "icon_grid\r\nSetIndex: 526\r\nItemCount: 2\r\n5,0,0,100,100,0,0\r\n9,0,0,100,100,0,0\r\n"
        "last\r\nSetIndex: 4\r\nItemCount: 1\r\n6,7,8,9,10,0,0\r\n";
    const std::string strAfter = sampledata::ExtendIconSetText(strBefore);
    // Searching backwards from position 0 can match only at the start of the text, which makes
    // this a prefix check. The count rises from 2 to 3155 while the two existing rows stay first.
    EXPECT_EQ(
        strAfter.rfind(
            "first\r\nSetIndex: 3\r\nItemCount: 1\r\n1,2,3,4,5,0,0\r\nicon_grid\r\nSetIndex: 526\r\nItemCount: 3155\r\n"
            "5,0,0,100,100,0,0\r\n9,0,0,100,100,0,0\r\n",
            0),
        0u);
    // The leading line break proves that the next set still begins on a line of its own after the
    // added rows.
    EXPECT_NE(strAfter.find("\r\nlast\r\nSetIndex: 4\r\nItemCount: 1\r\n6,7,8,9,10,0,0\r\n"), std::string::npos);
    // Growing it twice changes nothing more.
    EXPECT_EQ(sampledata::ExtendIconSetText(strAfter), strAfter);
    // Empty input has no set 526 to grow, so the block is created with the full count.
    EXPECT_NE(sampledata::ExtendIconSetText("").find("icon_grid\r\nSetIndex: 526\r\nItemCount: 3155\r\n"),
              std::string::npos);
}

} // namespace
