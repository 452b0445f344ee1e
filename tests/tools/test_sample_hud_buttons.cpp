// The HUD buttons' sample texts: the patched text table still loads, its format texts take the arguments
// the buttons give, and the UI strings of the reconnect states are one word each.
#include <gtest/gtest.h>

#include "platform/base/scoped_game_folder.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_hud_buttons.h"

namespace {

class SampleHudButtons : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path())); }
    void TearDown() override {
        for (int i = 1; i < kStrdefBinEntryCount; ++i) {
            g_aStringTable[i][0] = '\0';
        }
        for (int n : {226, 227, 229, 230}) {
            g_aUIStrings[n][0] = '\0';
        }
    }
    qeltest::ScopedGameFolder m_folder;
};

TEST_F(SampleHudButtons, TextsLoadAndTakeTheButtonsArguments) {
    ASSERT_EQ(LoadStringTable(), 1);
    for (const sampledata::SampleNumberedText& r : sampledata::SampleHudButtonTexts()) {
        EXPECT_STRNE(GetStringById(r.m_nId, ""), "") << r.m_nId;
    }
    EXPECT_STREQ(GetStringById(1766, ""), "Macro CC gravado com sucesso.");
    EXPECT_TRUE(IsFormatCompatible(GetStringById(476, ""), "%d%d"));
    for (int n : {478, 480}) {
        EXPECT_TRUE(IsFormatCompatible(GetStringById(n, ""), "%d")) << n;
    }
    for (int n : {319, 452, 477, 479}) {
        EXPECT_TRUE(IsFormatCompatible(GetStringById(n, ""), "")) << n;
    }
}

TEST_F(SampleHudButtons, ReconnectStateWordsLoad) {
    LoadUIStrings();
    for (int n : {226, 227, 229, 230}) {
        EXPECT_STRNE(g_aUIStrings[n], "") << n;
    }
}

} // namespace
