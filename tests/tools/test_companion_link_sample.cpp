// The sample data's usage text of the doll and mercenary link commands: read back through the text
// overrides, and kept when another line already names it.
#include <gtest/gtest.h>

#include <string>

#include "packs/translation_text.h"
#include "platform/base/scoped_game_folder.h"
#include "rules/string_table.h"
#include "sampledata/sample_companion_links.h"
#include "sampledata/sample_data.h"

namespace {

class CompanionLinkSample : public testing::Test {
protected:
    void TearDown() override { SetStringTableEntry(4693, ""); }
    qeltest::ScopedGameFolder m_folder;
};

TEST_F(CompanionLinkSample, TheUsageTextLoadsFromTheTextOverrides) {
    ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
    LoadStringDefText();
    EXPECT_STREQ(GetStringById(4693, ""), "linkdoll [0-49|s40-s49]   linkmerc [0-5]");
}

TEST_F(CompanionLinkSample, AnotherWritersLineIsKept) {
    const std::filesystem::path path = sampledata::GameFilePath(m_folder.Path(), "UI\\strdef.txt");
    const std::string strOwn = "4693\tUso: linkdoll";
    ASSERT_TRUE(sampledata::WriteFileBytes(path, sampledata::Bytes(strOwn.begin(), strOwn.end())));
    ASSERT_TRUE(sampledata::WriteCompanionLinkFiles(m_folder.Path()));
    sampledata::Bytes v;
    ASSERT_TRUE(sampledata::ReadFileBytes(path, v));
    EXPECT_EQ(std::string(v.begin(), v.end()), strOwn);
}

} // namespace
