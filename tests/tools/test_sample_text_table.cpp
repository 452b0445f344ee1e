// The loose text table the sample writers share: each id is written once however many writers name it, a
// line another writer left without its line end is not run into, and the file is made when missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/scoped_game_folder.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_text_table.h"

namespace {

struct LooseCase {
    const char* szName;
    const char* szBefore; // nullptr: no file yet
    std::vector<std::pair<int, const char*>> vTexts;
    const char* szAfter;
};

const LooseCase kLooseCases[] = {
    {"MadeWhenMissing", nullptr, {{2100, "One"}, {2101, "Two"}}, "2100\tOne\r\n2101\tTwo\r\n"},
    {"FirstLineKept", "2100\tOld\r\n", {{2100, "New"}, {2102, "Three"}}, "2100\tOld\r\n2102\tThree\r\n"},
    {"LaterLineKept", "2000\tA\r\n2100\tOld\r\n", {{2100, "New"}}, "2000\tA\r\n2100\tOld\r\n"},
    {"UnendedLastLine", "2000\tA", {{2001, "B"}}, "2000\tA\r\n2001\tB\r\n"},
    // 210 is not 2100: only a whole id before the tab names a line.
    {"IdPrefixIsAnotherId", "21000\tLong\r\n", {{2100, "Mine"}}, "21000\tLong\r\n2100\tMine\r\n"},
    {"SameIdTwiceInOneCall", "", {{2100, "First"}, {2100, "Second"}}, "2100\tFirst\r\n"},
};

class LooseTexts : public testing::TestWithParam<LooseCase> {
protected:
    qeltest::ScopedGameFolder m_folder;
};

TEST_P(LooseTexts, EachIdIsWrittenOnce) {
    const LooseCase& c = GetParam();
    const std::filesystem::path path = std::filesystem::path(m_folder.Path()) / "strdef.txt";
    if (c.szBefore != nullptr) {
        const std::string str = c.szBefore;
        ASSERT_TRUE(sampledata::WriteFileBytes(path, sampledata::Bytes(str.begin(), str.end())));
    }
    ASSERT_TRUE(sampledata::AddMissingStrdefTxtTexts(path, c.vTexts));
    sampledata::Bytes v;
    ASSERT_TRUE(sampledata::ReadFileBytes(path, v));
    EXPECT_EQ(std::string(v.begin(), v.end()), c.szAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, LooseTexts, testing::ValuesIn(kLooseCases),
                         [](const auto& i) { return std::string(i.param.szName); });

} // namespace
