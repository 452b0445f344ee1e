// The town's portal in the sample data set: the marker meshes in the mesh list with their files, and the
// portal texts in "UI\strdef.bin" as the game's string table reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/base/scoped_game_folder.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_portal_town.h"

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

} // namespace
