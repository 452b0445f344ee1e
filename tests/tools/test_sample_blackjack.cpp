// The blackjack table's sample files as the game reads them: 53 card pictures the Targa decoder takes at
// the card's size (the suits' ink and the back told apart), and the table's texts in the text table, each
// fit to stand in for its program default as a format.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "packs/translation_text.h"
#include "platform/base/scoped_game_folder.h"
#include "platform/gfx/image_codec.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "sampledata/sample_blackjack.h"
#include "sampledata/sample_data.h"

namespace {

// Writes the sample data into a temporary game folder for each test and reads back the blackjack
// pictures and texts. The picture test decodes each card and tells faces, back and red suits apart
// by counting texels of exact colours. The text test loads the global string table, compares some
// entries word for word and checks others only for use as formats. Because that table outlives a
// test, the fixture empties it afterwards.
class BlackjackSample : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path())); }
    void TearDown() override {
        // Without this, loaded texts would stay visible to later tests in the same process. Entry
        // 0 is left alone.
        for (int i = 1; i < kStringTableCount; ++i) {
            g_aStringTable[i][0] = '\0';
        }
    }
    qeltest::ScopedGameFolder m_folder;
};

// Texels of one colour in a decoded picture.
size_t CountTexels(const plat::ArgbImage& image, uint32_t dwArgb) {
    size_t u = 0;
    // All 32 bits must be equal, alpha included, so a slightly different shade isn't counted.
    for (uint32_t c : image.vTexels) {
        u += c == dwArgb ? 1 : 0;
    }
    return u;
}

TEST_F(BlackjackSample, EveryCardDecodesAtTheCardsSize) {
    size_t uRedCards = 0;
    // Numbers 0 to 51 are the faces, read from card_00 to card_51, and 52 stands for the back.
    for (int nCard = 0; nCard <= 52; ++nCard) {
        char szName[64];
        if (nCard < 52) {
            std::snprintf(szName, sizeof(szName), "UI\\Blackjack\\card_%02d.tga", nCard);
        } else {
            std::snprintf(szName, sizeof(szName), "UI\\Blackjack\\card_back.tga");
        }
        sampledata::Bytes v;
        ASSERT_TRUE(sampledata::ReadFileBytes(sampledata::GameFilePath(m_folder.Path(), szName), v)) << szName;
        plat::DecodedImage image;
        ASSERT_EQ(plat::DecodeTga(v.data(), v.size(), false, image), plat::S_OK) << szName;
        ASSERT_FALSE(image.vLevels.empty());
        EXPECT_EQ(image.info.Width, sampledata::kBlackjackCardWidth) << szName;
        EXPECT_EQ(image.info.Height, sampledata::kBlackjackCardHeight) << szName;
        const size_t uFace = CountTexels(image.vLevels[0], sampledata::kBlackjackCardFace);
        const size_t uBack = CountTexels(image.vLevels[0], sampledata::kBlackjackCardBack);
        // The back must hold no face colour and a face no back colour, so a swapped file fails on
        // both counts. The minimums leave room for the ink and pattern drawn over the ground
        // colour.
        if (nCard == 52) {
            EXPECT_EQ(uFace, 0u);
            EXPECT_GT(uBack, 2000u);
        } else {
            EXPECT_GT(uFace, 4000u) << szName;
            EXPECT_EQ(uBack, 0u) << szName;
            // A card adds at most 1, however many red texels it has. Two suits of 13 cards give
            // the 26 expected below.
            uRedCards += CountTexels(image.vLevels[0], 0xFFC8202C) > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(uRedCards, 26u) << "hearts and diamonds";
}

TEST_F(BlackjackSample, TheTextTableHoldsTheTablesTexts) {
    LoadStringTable();
    LoadStringDefText();
    // The fallback is empty, so a missing entry can't pass as the expected text.
    EXPECT_STREQ(GetStringById(2291, ""), "Deal");
    EXPECT_STREQ(GetStringById(2306, ""), "Time ran out - the hand was stood automatically");
    EXPECT_STREQ(GetStringById(2308, ""), "Finish the current hand first");
    // Each text is paired with the program's default for the same id. The wording may differ, but
    // the placeholders must suit the arguments passed for the default: 2122, for example, receives
    // three integers, and a %s there would make printf-style code read a number as a pointer.
    const std::pair<int, const char*> kFormats[] = {
        {2122, "Bet: %d   (min %d, max %d)"},     {2302, "Blackjack pays %s   dealer %s soft 17   return %d.%d%%"},
        {2305, "   Auto stand in %d s"},          {2538, "Blackjack! Paid %s (net %s)"},
        {2297, "Push - your bet %d is returned"},
    };
    for (const auto& [nId, szDefault] : kFormats) {
        EXPECT_TRUE(IsFormatCompatible(GetStringById(nId, ""), szDefault)) << nId;
    }
}

} // namespace
