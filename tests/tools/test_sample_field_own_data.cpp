// The own character's sample texts: the patched text table still loads, keeps the other writers' texts
// and gains the status panel's, whose CP line the safe formatter takes with its 64-bit percentage.
#include <gtest/gtest.h>

#include "platform/base/scoped_game_folder.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "sampledata/sample_field_own_data.h"
#include "sampledata/sample_field_texts.h"

namespace {

class SampleFieldOwnData : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path())); }
    void TearDown() override {
        for (int i = 1; i < kStrdefBinEntryCount; ++i) {
            g_aStringTable[i][0] = '\0';
        }
    }
    qeltest::ScopedGameFolder m_folder;
};

TEST_F(SampleFieldOwnData, TextsLoadBesideTheOthers) {
    ASSERT_EQ(LoadStringTable(), 1);
    EXPECT_STREQ(GetStringById(1835, ""), "Monster");
    EXPECT_STREQ(GetStringById(1944, ""), "Registro aberto.");
    EXPECT_STREQ(GetStringById(121, ""), "Knight");
    EXPECT_STREQ(GetStringById(304, ""), sampledata::kSampleCpText);
    for (const sampledata::SampleNumberedText& r : sampledata::SampleFieldTexts()) {
        EXPECT_STREQ(GetStringById(r.m_nId, ""), r.m_szText) << "the field text " << r.m_nId << " stays";
    }
    char sz[64];
    FormatStringById(sz, sizeof(sz), 304, "CP %d (%lld%%)", 12, static_cast<long long>(6000000000LL));
    EXPECT_STREQ(sz, "CP 12 (6000000000%)");
}

TEST(SampleFieldOwnDataMessages, OneOfEachTypeAtItsSize) {
    const auto v = sampledata::BuildOwnDataMessages();
    ASSERT_FALSE(v.empty());
    for (const sampledata::SampleOwnDataMessage& r : v) {
        ASSERT_GE(r.vBytes.size(), 12u) << r.strName;
        EXPECT_EQ(size_t(r.vBytes[0] | (r.vBytes[1] << 8)), r.vBytes.size()) << r.strName;
    }
}

} // namespace
