// The numbered text table: lookups, "UI\strdef.bin" with its check value, and the interface words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "packs/game_file.h"
#include "packs/interop_constants.h"
#include "platform/base/bytes.h"
#include "platform/base/scoped_game_folder.h"
#include "rules/string_table.h"

namespace {

using qeltest::ScopedGameFolder;

// 2000 entries of 128 bytes XOR the data file byte, then the check value over the stored bytes.
std::vector<uint8_t> MakeStrdefBin(const std::vector<std::pair<int, std::string>>& vEntries) {
    // Zero fill makes every entry that is not listed an empty text once the XOR is undone.
    std::vector<uint8_t> vPlain(kStrdefBinTextBytes, 0);
    for (const auto& [nId, strText] : vEntries) {
        // Copies no terminator, so a text of 128 bytes fills its field to the brim, which the
        // full-field test needs. The id is not checked and must lie within the file's 2000
        // entries.
        std::memcpy(vPlain.data() + nId * kStringTableEntrySize, strText.data(),
                    std::min<size_t>(strText.size(), kStringTableEntrySize));
    }
    // The padding is XORed too, and this has to come before the check value, which is computed
    // over the stored bytes.
    for (uint8_t& by : vPlain) {
        by ^= interop::kDataFileXorByte;
    }
    plat::ByteWriter writer;
    writer.WriteBytes(vPlain.data(), vPlain.size());
    writer.WriteI32(interop::StrdefCheckValue(vPlain.data(), kStrdefBinTextBytes));
    return writer.Take();
}

class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        DropPackIndex();
        // Both tables are program-wide, so they are cleared before the test against leftovers and
        // again afterwards for whoever runs next.
        std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
        std::memset(g_aUIStrings, 0, sizeof(g_aUIStrings));
    }
    void TearDown() override {
        DropPackIndex();
        std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
        std::memset(g_aUIStrings, 0, sizeof(g_aUIStrings));
    }
    // Being a member, the folder exists before SetUp runs and until after TearDown.
    ScopedGameFolder m_folder;
};

TEST_F(StringTableTest, LookupRangeAndDefaults) {
    SetStringTableEntry(1, "first");
    SetStringTableEntry(4899, "last");
    // Written straight into the array because the setter ignores id 0; the lookup must refuse the
    // id even though a text is there.
    std::strcpy(g_aStringTable[0], "never");
    const char* szDefault = "default";
    struct Case {
        int nId;
        const char* szExpected;
    };
    // Ids 1 to 4899 are valid, with 0 and 4900 just outside. 1903 is in range but empty, and an
    // empty entry counts as missing.
    for (const Case& c : {Case{0, szDefault}, Case{4900, szDefault}, Case{-7, szDefault}, Case{1903, szDefault},
                          Case{1, "first"}, Case{4899, "last"}}) {
        EXPECT_STREQ(GetStringById(c.nId, szDefault), c.szExpected) << c.nId;
    }
    // With a null default, null comes back, so a caller can tell a missing text from a present
    // one.
    EXPECT_EQ(GetStringById(1903, nullptr), nullptr);
    EXPECT_EQ(GetStringById(4899, nullptr), g_aStringTable[4899]) << "the table's own storage";
    EXPECT_EQ(GetStringById(5, szDefault), szDefault) << "the caller's text itself";

    // The two ids out of range are dropped silently. The text of 300 bytes is cut to 127, leaving
    // one byte of the 128 for the terminator.
    SetStringTableEntry(0, "x");
    SetStringTableEntry(4900, "x");
    SetStringTableEntry(7, std::string(300, 'q').c_str());
    EXPECT_STREQ(g_aStringTable[0], "never");
    EXPECT_EQ(std::string(GetStringById(7, "")), std::string(127, 'q'));
}

TEST_F(StringTableTest, LoadsAWholeFile) {
    // 1999 is the last entry the file can hold, although the table itself goes on to 4899.
    ScopedGameFolder::Write("UI/strdef.bin",
                            MakeStrdefBin({{1, "Hello"}, {1999, "\xD6\xD0\xCE\xC4"}, {500, "%d gold"}}));
    EXPECT_EQ(LoadStringTable(), 1);
    EXPECT_STREQ(GetStringById(1, nullptr), "Hello");
    EXPECT_STREQ(GetStringById(1999, nullptr), "\xD6\xD0\xCE\xC4");
    EXPECT_STREQ(GetStringById(500, nullptr), "%d gold");
    EXPECT_EQ(GetStringById(2, nullptr), nullptr);
}

TEST_F(StringTableTest, FullFieldsAreTerminatedInside) {
    // Entry 3 has no NUL of its own. Unless the loader gives up its last byte for one, reading it
    // would run on into "ok" of entry 4.
    ScopedGameFolder::Write("UI/strdef.bin", MakeStrdefBin({{3, std::string(128, 'A')}, {4, "ok"}}));
    EXPECT_EQ(LoadStringTable(), 1);
    EXPECT_EQ(std::string(GetStringById(3, nullptr)), std::string(127, 'A'));
    EXPECT_STREQ(GetStringById(4, nullptr), "ok");
}

TEST_F(StringTableTest, DamagedFilesLeaveNoScrambledTexts) {
    std::vector<uint8_t> vGood = MakeStrdefBin({{1, "Hello"}, {2, "World"}});
    std::vector<std::vector<uint8_t>> vBad;
    vBad.push_back(vGood);
    // Entry 1 begins at byte 128, so 130 is the first l of "Hello".
    vBad.back()[130] ^= 0x01; // one changed text byte
    vBad.push_back(vGood);
    // The check value follows directly after the texts, so this offset is its first byte.
    vBad.back()[kStrdefBinTextBytes] ^= 0x80;                             // a changed check value
    vBad.push_back(std::vector<uint8_t>(vGood.begin(), vGood.end() - 1)); // no whole check value
    vBad.push_back(std::vector<uint8_t>(vGood.begin(), vGood.begin() + 1000));
    vBad.push_back({});
    for (size_t i = 0; i < vBad.size(); ++i) {
        // Entry 2500 lies beyond the 2000 the file covers, so finding it empty proves that a
        // failed load clears the whole table and not just the file's part.
        SetStringTableEntry(2500, "kept? no: the table is cleared");
        ScopedGameFolder::Write("UI/strdef.bin", vBad[i]);
        EXPECT_EQ(LoadStringTable(), 0) << i;
        for (int n = 0; n < kStringTableCount; ++n) {
            // ASSERT ends the test at the first leftover instead of reporting thousands of
            // entries.
            ASSERT_EQ(g_aStringTable[n][0], '\0') << "case " << i << " entry " << n;
        }
    }
    std::filesystem::remove("UI/strdef.bin");
    EXPECT_EQ(LoadStringTable(), 0) << "missing";
}

TEST_F(StringTableTest, InterfaceWords) {
    ScopedGameFolder::Write("UI/UIString.txt", "12 two words\n"
                                               "1000 beyond\n"
                                               "-1 negative\n"
                                               "text without number\n"
                                               "13\n"
                                               "0 zero\n"
                                               "999 " +
                                                   std::string(100, 'w') +
                                                   "\n"
                                                   "14 " +
                                                   std::string(200, 'v') +
                                                   " 15 tail\n"
                                                   "16 after\n");
    LoadUIStrings();
    EXPECT_STREQ(g_aUIStrings[12], "two");
    EXPECT_STREQ(g_aUIStrings[0], "zero");
    EXPECT_STREQ(g_aUIStrings[13], "");
    // A slot keeps 63 bytes and the terminator, so the 100 letters are cut; this is also the last
    // slot of the table.
    EXPECT_EQ(std::string(g_aUIStrings[999]), std::string(63, 'w'));
    EXPECT_EQ(std::string(g_aUIStrings[14]), std::string(63, 'v'));
    EXPECT_STREQ(g_aUIStrings[15], "") << "the tail of a long line is no line";
    EXPECT_STREQ(g_aUIStrings[16], "after");
}

} // namespace
