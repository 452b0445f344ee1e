// The casino shell's sample files as the game reads them: the track list switches the music on with three
// tracks that exist and one refused value, and the banner and button texts come from the text table.
#include <gtest/gtest.h>

#include <filesystem>

#include "casino/casino_music.h"
#include "packs/translation_text.h"
#include "platform/base/scoped_game_folder.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"

namespace {

class CasinoShellSample : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
        g_CasinoMusicState = CasinoMusicState{};
    }
    void TearDown() override {
        g_CasinoMusicState = CasinoMusicState{};
        for (int i = 1; i < kStringTableCount; ++i) {
            g_aStringTable[i][0] = '\0';
        }
    }
    qeltest::ScopedGameFolder m_folder;
};

TEST_F(CasinoShellSample, TheTrackListNamesTracksThatExist) {
    LoadCasinoMusicList();
    const CasinoMusicState& s = g_CasinoMusicState;
    EXPECT_TRUE(s.loaded);
    EXPECT_TRUE(s.enabled);
    EXPECT_STREQ(s.paths[0], "music\\casino_ttz.mp3");
    EXPECT_STREQ(s.paths[1], "music\\casino_slot.mp3");
    EXPECT_STREQ(s.paths[4], "music\\casino_blackjack.mp3");
    // (w17-bacc) the refused Hi-Lo value after the track keeps the track.
    EXPECT_STREQ(s.paths[5], "music\\casino_baccarat.mp3");
    EXPECT_STREQ(s.paths[6], "music\\casino_hilo.mp3");
    for (int i : {0, 1, 4, 5, 6}) {
        EXPECT_TRUE(CasinoMusicBackend().FileExists(s.paths[i])) << s.paths[i];
    }
}

TEST_F(CasinoShellSample, TheTextTableHoldsTheBannerTexts) {
    LoadStringTable();
    LoadStringDefText();
    EXPECT_STREQ(GetStringById(2537, ""), "BIG WIN! +%s %s");
    EXPECT_STREQ(GetStringById(2536, ""), "PUSH - stake returned");
    EXPECT_STREQ(GetStringById(2421, ""), "Rules");
    EXPECT_STREQ(GetStringById(2771, ""), "Sic Bo|Roulette|Blackjack|Baccarat|Hi-Lo|Horse Race|Slots|Tui Tong Zi");
}

} // namespace
