// The sample map's town through the game's own loaders: the town rectangle safe with its indoor and portal
// cells, the silent field sounds in the sound list, the field pictures in the effect texture list and the
// music tracks 0..12 with their files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/scoped_game_folder.h"
#include "rules/data_files.h"
#include "rules/map_attribute.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_town.h"

namespace {

// Writes the generated sample data into a scoped game folder before each test and checks what the
// game would find there. Map cells go through the game's own LoadAttributeMap and GetMapAttribute,
// while the sound list, music list and effect texture list are read as raw files and parsed here.
// Lines and Exists serve the list tests: one splits a file into lines, the other looks up the
// paths named in it. Those paths are relative, so the lookups hold only while the game folder is
// the working directory. The attribute map is a global shared by the tests, so it is cleared after
// each one.
class SampleTown : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path())); }
    void TearDown() override { std::memset(g_aAttributeMap, 0, sizeof(g_aAttributeMap)); }
    std::vector<std::string> Lines(const std::string& strFile) const {
        std::istringstream in(qeltest::ScopedGameFolder::Read(strFile));
        std::vector<std::string> v;
        std::string str;
        while (std::getline(in, str)) {
            // getline drops only the '\n', so a file with "\r\n" endings would leave a '\r' on the
            // path and the file lookup would fail.
            while (!str.empty() && (str.back() == '\r' || str.back() == '\n')) {
                str.pop_back();
            }
            v.push_back(str);
        }
        return v;
    }
    static bool Exists(std::string strGamePath) {
        // The lists write paths with backslashes, which POSIX takes as part of a name; the
        // parameter is a copy, so the caller's text keeps its form for messages.
        for (char& c : strGamePath) {
            c = c == '\\' ? '/' : c;
        }
        return std::filesystem::exists(strGamePath);
    }
    qeltest::ScopedGameFolder m_folder;
};

struct CellCase {
    const char* szName;
    int x;
    int y;
    uint8_t byBits;
};

// The cells sit on both sides of the edges: 1047, 1727 still has the 0x10 bit while 1048, 1726 has
// lost it, and x 1031 and y 1776 lie outside the town with no bits at all.
const CellCase kCells[] = {
    {"TownStart", 1040, 1724, kAttributeSafeZone},
    {"TownTopLeft", 1036, 1700, kAttributeSafeZone},
    {"TownBottomRight", 1087, 1773, kAttributeSafeZone},
    {"PortalCell", 1045, 1726, kAttributeSafeZone | 0x10},
    {"PortalCellCorner", 1047, 1727, kAttributeSafeZone | 0x10},
    {"EastOfThePortal", 1048, 1726, kAttributeSafeZone},
    {"Indoors", sampledata::kSampleTownIndoorX, sampledata::kSampleTownIndoorY, kAttributeSafeZone | kAttributeIndoors},
    {"WestOfTheTown", 1031, 1724, 0},
    {"SouthOfTheTown", 1040, 1776, 0},
};

class SampleTownCells : public SampleTown, public testing::WithParamInterface<CellCase> {};

TEST_P(SampleTownCells, AttributeBits) {
    const CellCase& c = GetParam();
    ASSERT_EQ(LoadAttributeMap(), 1);
    // The whole value is compared, so a stray extra bit fails as surely as a missing one.
    EXPECT_EQ(GetMapAttribute(c.x, c.y), c.byBits);
}

INSTANTIATE_TEST_SUITE_P(Town, SampleTownCells, testing::ValuesIn(kCells),
                         [](const testing::TestParamInfo<CellCase>& i) { return std::string(i.param.szName); });

TEST_F(SampleTown, TheFieldSoundsAreListedOnceWithTheirFiles) {
    // A multiset keeps repeats, so an index listed twice counts 2 and fails the check for exactly
    // one.
    std::multiset<int> sListed;
    std::vector<std::string> vFiles;
    for (const std::string& str : Lines("sound/soundlist.txt")) {
        std::istringstream in(str);
        int n = 0;
        std::string strFile;
        // A line that does not begin with a number and a name, such as a blank one, is skipped.
        if (in >> n >> strFile) {
            sListed.insert(n);
            if (n == 6 || n == 107 || n == 111 || n == 114 || n == 304 || n == 341 || (n >= 367 && n <= 369)) {
                vFiles.push_back(strFile);
            }
        }
    }
    for (int n : {6, 107, 111, 114, 304, 341, 367, 368, 369}) {
        EXPECT_EQ(sListed.count(n), 1u) << n;
    }
    for (const std::string& str : vFiles) {
        EXPECT_TRUE(Exists(str)) << str;
    }
}

TEST_F(SampleTown, MusicTracksUpToTwelveNameFilesThatExist) {
    const std::vector<std::string> v = Lines("Music.txt");
    ASSERT_GE(v.size(), 13u);
    EXPECT_EQ(v[0].substr(17), "music\\login.mp3") << "the earlier tracks stay";
    for (size_t i = 0; i < 13; ++i) {
        // The path starts at column 17; a longer line has at least one character of it and keeps
        // substr from throwing.
        ASSERT_GT(v[i].size(), 17u) << i;
        EXPECT_TRUE(Exists(v[i].substr(17))) << v[i];
    }
}

TEST_F(SampleTown, TheFieldPicturesAreInTheEffectTextureListWithTheirFiles) {
    const std::string strList = qeltest::ScopedGameFolder::Read("Effect/EffectTextureList.bin");
    // 512 records of 528 bytes; with this size proven, the highest record read, 422 at byte
    // 222816, lies inside the text.
    ASSERT_EQ(strList.size(), 512u * 528u);
    for (int n : {2, 56, 60, 95, 232, 422}) {
        const char* pRecord = strList.data() + size_t(n) * 528;
        // The length stops at 260, so a path that fills its field without a terminating zero does
        // not run on into the rest of the record.
        const std::string strPath(pRecord, strnlen(pRecord, 260));
        ASSERT_FALSE(strPath.empty()) << n;
        EXPECT_TRUE(Exists(strPath)) << n << " " << strPath;
    }
}

} // namespace
