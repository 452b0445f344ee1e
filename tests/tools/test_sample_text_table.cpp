// The sample writers' shared text-table helper: each writer fills only empty entries, and an id the binary
// table cannot hold fails the write instead of reaching past the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "e2e/client_process.h"
#include "packs/interop_constants.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_text_table.h"

namespace {

using sampledata::Bytes;

// Exercises the text helper on a bare table file in a temporary folder, without the rest of the
// sample set. The file is plain bytes XORed with one constant, so the tests decode entries
// themselves and do not go through the game's loader. File rereads the disk on each call through
// m_path, which has to follow the file when a test moves it.
class SampleTextTable : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = std::filesystem::path(m_folder.Path()) / "strdef.bin";
        // An empty table: every entry's first byte decodes to 0, and four check bytes.
        Bytes v(kStrdefBinTextBytes + 4, interop::kDataFileXorByte);
        ASSERT_TRUE(sampledata::WriteFileBytes(m_path, v));
    }
    Bytes File() {
        Bytes v;
        EXPECT_TRUE(sampledata::ReadFileBytes(m_path, v));
        return v;
    }
    // Decodes one fixed-size entry up to its first zero byte, or to the entry's full length if
    // there is none.
    std::string Entry(const Bytes& v, int nId) {
        std::string str;
        for (int i = 0; i < kStringTableEntrySize; ++i) {
            const char c = char(v[size_t(nId) * kStringTableEntrySize + size_t(i)] ^ interop::kDataFileXorByte);
            if (c == 0) {
                break;
            }
            str += c;
        }
        return str;
    }

    e2e::TempFolder m_folder;
    std::filesystem::path m_path;
};

// Entry 5 is offered twice and keeps "Five", while 6 was still empty and takes "Six". Id 1999 is
// the last one that the binary table holds.
TEST_F(SampleTextTable, FillsEmptyEntriesOnlyAndKeepsTheFirstWritersText) {
    const std::vector<std::pair<int, const char*>> vFirst = {{5, "Five"}, {1999, "Last"}};
    ASSERT_TRUE(sampledata::AddMissingStrdefBinTexts(m_path, vFirst));
    const std::vector<std::pair<int, const char*>> vSecond = {{5, "Other"}, {6, "Six"}};
    ASSERT_TRUE(sampledata::AddMissingStrdefBinTexts(m_path, vSecond));
    const Bytes v = File();
    ASSERT_EQ(v.size(), kStrdefBinTextBytes + 4);
    EXPECT_EQ(Entry(v, 5), "Five");
    EXPECT_EQ(Entry(v, 6), "Six");
    EXPECT_EQ(Entry(v, 1999), "Last");
}

TEST_F(SampleTextTable, AnIdOutsideTheBinaryTableFailsAndLeavesTheFileAsItWas) {
    const Bytes vBefore = File();
    // Just past the end, far past it, and negative. The valid id 7 comes first in each list, so an
    // unchanged file shows that nothing is written when a later id fails.
    for (const int nId : {2000, 2897, -1}) {
        const std::vector<std::pair<int, const char*>> v = {{7, "Seven"}, {nId, "Far"}};
        EXPECT_FALSE(sampledata::AddMissingStrdefBinTexts(m_path, v)) << nId;
        EXPECT_EQ(File(), vBefore) << nId;
    }
}

TEST_F(SampleTextTable, TheGameFolderHelperPutsEachIdInTheTableThatHoldsIt) {
    const std::filesystem::path ui = std::filesystem::path(m_folder.Path()) / "UI";
    std::filesystem::create_directories(ui);
    // The game-folder helper looks for the table under "UI", so the file moves there and m_path
    // with it.
    std::filesystem::rename(m_path, ui / "strdef.bin");
    m_path = ui / "strdef.bin";
    const std::vector<std::pair<int, const char*>> v = {{1999, "Bin"}, {2000, "Txt"}};
    ASSERT_TRUE(sampledata::AddMissingStrdefTexts(m_folder.Path(), v));
    EXPECT_EQ(Entry(File(), 1999), "Bin");
    sampledata::Bytes vTxt;
    ASSERT_TRUE(sampledata::ReadFileBytes(ui / "strdef.txt", vTxt));
    // Position 0 means that the new text file starts with this line: the id, a tab, then the text.
    EXPECT_EQ(std::string(vTxt.begin(), vTxt.end()).find("2000\tTxt"), 0u);
}

} // namespace
