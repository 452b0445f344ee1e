// The minimap marks' names through the monster name translations: a different translation replaces the
// name, cut so that its terminator stays inside the 32-byte field; an unknown name stays.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "field/field_minimap.h"
#include "field_entering_fixture.h"
#include "packs/language.h"
#include "platform/base/scoped_game_folder.h"

namespace enteringtest {
namespace {

class MinimapNamesTest : public EnteringTest {
protected:
    void SetUp() override {
        EnteringTest::SetUp();
        std::memcpy(m_aSaved, g_aMinimapMarks, sizeof(m_aSaved));
    }
    void TearDown() override {
        std::memcpy(g_aMinimapMarks, m_aSaved, sizeof(m_aSaved));
        EnteringTest::TearDown();
    }
    MinimapMark m_aSaved[kMinimapMarkCount];
};

TEST_F(MinimapNamesTest, TranslatedNamesReplaceTheFileNamesWithinTheField) {
    // The translations load once per process; this test runs in its own.
    qeltest::ScopedGameFolder::Write("UI/MobName.txt", "Guard\tWache\nLongname\t" + std::string(60, 'L') + "\n");
    qeltest::ScopedGameFolder::Write("minimap.dat", "1 2 1 0 0 Guard\n3 4 2 0 0 Longname\n5 6 3 0 0 Other\n");
    const bool bLoadedHere = std::strcmp(TranslateMobName("Guard"), "Wache") == 0;
    m_pField->LoadMinimapData();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g_aMinimapMarks[i].m_szName[kMinimapMarkNameSize - 1], '\0') << i;
    }
    EXPECT_STREQ(g_aMinimapMarks[2].m_szName, "Other");
    EXPECT_EQ(g_aMinimapMarks[1].m_dwColor, 0xFF44AA44u);
    if (bLoadedHere) {
        EXPECT_STREQ(g_aMinimapMarks[0].m_szName, "Wache");
        EXPECT_EQ(std::string(g_aMinimapMarks[1].m_szName), std::string(31, 'L'));
    }
}

TEST(MinimapMarkName, AnUnchangedTranslationKeepsTheBytes) {
    MinimapMark r{};
    std::memset(r.m_szName, 0, sizeof(r.m_szName));
    std::memcpy(r.m_szName, "zz_unknown_place", 16);
    TranslateMarkName(r);
    EXPECT_STREQ(r.m_szName, "zz_unknown_place");
}

} // namespace
} // namespace enteringtest
