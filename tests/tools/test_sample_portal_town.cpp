// The town's portal in the sample data set: the marker meshes in the mesh list with their files, the
// portal texts in "UI\strdef.bin" as the game's string table reads them, the start on the town's own tile
// and the two login backgrounds that stand on that tile moved onto it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/base/scoped_game_folder.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_demo.h"
#include "sampledata/sample_map.h"
#include "sampledata/sample_portal_town.h"
#include "sampledata/sample_scenes.h"

namespace {

class SamplePortalTown : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path())); }
    qeltest::ScopedGameFolder m_folder;
};

TEST_F(SamplePortalTown, TheMarkerMeshesAreListedOnceWithTheirFiles) {
    const std::string strList = qeltest::ScopedGameFolder::Read("Mesh/MeshList.txt");
    for (int n : {sampledata::kSampleMarkerRingMesh, sampledata::kSampleMarkerRing2Mesh}) {
        const std::string strLine = std::to_string(n) + " Effect\\\\marker" + std::to_string(n) + ".kxm";
        const size_t uAt = strList.find(strLine);
        ASSERT_NE(uAt, std::string::npos) << n;
        EXPECT_EQ(strList.find(strLine, uAt + 1), std::string::npos) << n << " listed twice";
        EXPECT_EQ(uAt == 0 || strList[uAt - 1] == '\n', true) << n << " not at a line start";
        EXPECT_GT(std::filesystem::file_size("Effect/marker" + std::to_string(n) + ".kxm"), 0u) << n;
    }
}

TEST_F(SamplePortalTown, ThePortalTextsReadBack) {
    ASSERT_EQ(LoadStringTable(), 1);
    EXPECT_STREQ(GetStringById(125, ""), sampledata::kSampleTownGateName);
    for (int n : {160, 258}) {
        EXPECT_STRNE(GetStringById(n, ""), "") << n;
    }
    // The two format texts take the arguments the portal question gives them.
    EXPECT_TRUE(IsFormatCompatible(GetStringById(208, ""), "%s"));
    EXPECT_TRUE(IsFormatCompatible(GetStringById(207, ""), "%d"));
}

// The tile coordinates a terrain file names (after its length-prefixed name).
std::pair<int, int> TerrainTile(const std::string& strFile) {
    const std::string str = qeltest::ScopedGameFolder::Read(strFile);
    if (str.empty() || str.size() < size_t(uint8_t(str[0])) + 3) {
        return {-1, -1};
    }
    const size_t uAt = size_t(uint8_t(str[0])) + 1;
    return {uint8_t(str[uAt]), uint8_t(str[uAt + 1])};
}

TEST_F(SamplePortalTown, TheStartStandsOnTheTownTileWithItsNeighbours) {
    EXPECT_EQ(sampledata::kSampleStartCellX, 1040);
    EXPECT_EQ(sampledata::kSampleStartCellY, 1724);
    for (int x = 7; x <= 10; ++x) {
        for (int y = 12; y <= 14; ++y) {
            char szName[32];
            std::snprintf(szName, sizeof(szName), "Env/Field%02d%02d", x, y);
            EXPECT_EQ(TerrainTile(std::string(szName) + ".trn"), std::make_pair(x, y)) << szName;
            EXPECT_TRUE(std::filesystem::exists(std::string(szName) + ".dat")) << szName;
        }
    }
}

TEST_F(SamplePortalTown, TheTownBackgroundsAreMovedOntoTheTownTile) {
    const std::string strPath = qeltest::ScopedGameFolder::Read("UI/DemoCamAction3.bin");
    const sampledata::Bytes vTown =
        sampledata::ShiftDemoCameraPath(sampledata::BuildDemoCameraPath(), -1024.0f, -384.0f);
    EXPECT_EQ(strPath, std::string(vTown.begin(), vTown.end()));
    EXPECT_EQ(qeltest::ScopedGameFolder::Read("UI/DemoCamAction4.bin"), strPath);
    // The first key's point lies on the tile (8, 13): x 1024..1151, z 1664..1791.
    float fX = 0.0f;
    float fZ = 0.0f;
    ASSERT_GE(strPath.size(), 4u + 28u);
    std::memcpy(&fX, strPath.data() + 4 + 8, 4);
    std::memcpy(&fZ, strPath.data() + 4 + 16, 4);
    EXPECT_EQ(int(fX) / 128, 8);
    EXPECT_EQ(int(fZ) / 128, 13);
    // The characters of kinds 2 and 3 too (x and z at +32 and +36 of each 60-byte record).
    const std::string strDemo = qeltest::ScopedGameFolder::Read("UI/demo3.bin");
    ASSERT_EQ(strDemo.size() % 60, 0u);
    ASSERT_GT(strDemo.size(), 0u);
    for (size_t r = 0; r < strDemo.size(); r += 60) {
        std::memcpy(&fX, strDemo.data() + r + 32, 4);
        std::memcpy(&fZ, strDemo.data() + r + 36, 4);
        EXPECT_EQ(int(fX) / 128, 8) << r;
        EXPECT_EQ(int(fZ) / 128, 13) << r;
    }
    EXPECT_EQ(qeltest::ScopedGameFolder::Read("UI/demo4.bin"), strDemo);
    // The other backgrounds keep theirs.
    const sampledata::Bytes vPath = sampledata::BuildDemoCameraPath();
    EXPECT_EQ(qeltest::ScopedGameFolder::Read("UI/DemoCamAction2.bin"), std::string(vPath.begin(), vPath.end()));
}

} // namespace
