// Building a skinned model from parts: the part and picture names with variants, substitutions,
// fallbacks and costumes (one table), the costume table itself, and Build on the sample humanoid with
// missing parts, hostile bone files and a rebuild after device loss.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "effects/weapon_effects.h"
#include "models_fixture.h"
#include "platform/base/file.h"
#include "world/kx_object.h"

namespace {

using namespace plat;

// One row of the name table. The part, mesh and picture values count from zero while the file
// names count from one, so part 1 with mesh 17 is expected as 02 and 18 in mesh\ch010218.msh.
// szBase is not passed to the model; the test writes it into the skeleton definition of nType.
struct NameCase {
    const char* szName;
    int32_t nType;
    const char* szBase;
    int32_t nVariant;
    int32_t nPart;
    uint16_t wMesh, wPicture;
    int16_t nCostume;
    const char* szMesh;
    const char* szPicture;
    // This member and the next have defaults, so a row that expects names can end after szPicture.
    // For any other result the two names are not compared, and such rows leave them empty.
    SkinnedModel::PartNames eResult = SkinnedModel::PartNames::Formed;
    // Mesh value of part 0, for a row that looks up another part but depends on it: part 4 with
    // mesh 0 is skipped when part 0 has mesh 90.
    uint16_t wPart0Mesh = 0;
};

class PartNames : public qeltest::ModelTest, public testing::WithParamInterface<NameCase> {};

// FormPartNames takes its input from the model: the base name from the skeleton definition of the
// type, the mesh and picture values from the part array, variant and costume from the constructor.
// So no Build is needed before the call.
TEST_P(PartNames, FormsTheNamesOfThePart) {
    const NameCase& c = GetParam();
    MakeModels();
    std::snprintf(g_aSkeletonDefs[c.nType].m_szName, kSkeletonNameSize, "%s", c.szBase);
    ModelPart aParts[8] = {};
    // Part 0 is filled first because the next line replaces the whole entry of nPart. With nPart 0
    // that would drop wPart0Mesh, so the branch below puts a nonzero one back.
    aParts[0].m_wMesh = c.wPart0Mesh;
    aParts[c.nPart] = ModelPart{c.wMesh, c.wPicture};
    if (c.nPart == 0 && c.wPart0Mesh != 0) {
        aParts[0].m_wMesh = c.wPart0Mesh;
    }
    SkinnedModel model(aParts, nullptr, c.nType, c.nVariant, nullptr, 0, c.nCostume, 0);
    // The picture buffer is passed before the mesh buffer. Both are char arrays of one size, so
    // swapped arguments would compile and show up only in the comparisons.
    char szMesh[kPartNameSize] = {}, szPicture[kPartNameSize] = {};
    EXPECT_EQ(model.FormPartNames(c.nPart, szPicture, szMesh), c.eResult);
    if (c.eResult == SkinnedModel::PartNames::Formed) {
        EXPECT_STREQ(szMesh, c.szMesh);
        EXPECT_STREQ(szPicture, c.szPicture);
    }
}

// In variant_and_picture_offset part 2 gives 03, and mesh 3 with variant 1 gives 3 + 1 + 20 = 24;
// of picture 0x1005 only the low 5 is added, giving 29. Mesh 169 becomes number 170, written with
// three digits: the picture keeps that number while the mesh is the shared 31. Rows with
// neighbouring values mark where a rule stops: mesh 193 keeps its own file 194, and 194 goes back
// to 31.
const NameCase kNameCases[] = {
    {"plain", 2, "mesh\\ch01", 0, 0, 0, 0, 0, "mesh\\ch010101.msh", "mesh\\ch010101.qet"},
    {"variant_and_picture_offset", 60, "mesh\\zz01", 1, 2, 3, 0x1005, 0, "mesh\\zz010324.msh", "mesh\\zz010329.qet"},
    {"type53_number_one", 53, "mesh\\mo53", 0, 2, 7, 3, 0, "mesh\\mo530301.msh", "mesh\\mo530301.qet"},
    {"type45_number_one", 45, "mesh\\zz45", 0, 1, 7, 3, 0, "mesh\\zz450201.msh", "mesh\\zz450201.qet"},
    {"shares_first_picture", 60, "mesh\\go01", 0, 2, 1, 2, 0, "mesh\\go010302.msh", "mesh\\go010104.qet"},
    {"dr2_shares_for_part_1", 60, "mesh\\dr02", 0, 1, 0, 0, 0, "mesh\\dr020201.msh", "mesh\\dr020101.qet"},
    {"dr2_own_for_part_2", 60, "mesh\\dr02", 0, 2, 0, 0, 0, "mesh\\dr020301.msh", "mesh\\dr020301.qet"},
    {"first_substitution", 2, "mesh\\ch01", 0, 1, 17, 1, 0, "mesh\\ch010218.msh", "mesh\\ch010214.qet"},
    {"shared_mount_picture_170", 60, "mesh\\mt01", 0, 0, 169, 0, 0, "mesh\\mt010131.msh", "mesh\\mt0101170.qet"},
    {"mount_picture_194_keeps_its_mesh", 60, "mesh\\mt01", 0, 0, 193, 0, 0, "mesh\\mt0101194.msh",
     "mesh\\mt0101194.qet"},
    {"shared_mount_picture_195", 60, "mesh\\mt01", 0, 0, 194, 0, 0, "mesh\\mt010131.msh", "mesh\\mt0101195.qet"},
    {"mount_picture_24", 60, "mesh\\mt01", 0, 0, 20, 3, 0, "mesh\\mt010124.msh", "mesh\\mt010124.qet"},
    {"mount_picture_133", 60, "mesh\\mt01", 0, 0, 132, 0, 0, "mesh\\mt010131.msh", "mesh\\mt0101133.qet"},
    {"type85_mount_files", 85, "mesh\\mt01", 0, 0, 0, 1, 100, "mesh\\newmt.msh", "mesh\\newmtR000.qes"},
    {"type85_big_picture_names_mesh", 85, "mesh\\mt01", 0, 0, 398, 2, 0, "mesh\\mt0101401.msh", "mesh\\mt0101401.qet"},
    {"second_kind_part_1", 2, "mesh\\ch02", 0, 0, 12, 0, 0, "mesh\\ch020113.msh", "mesh\\ch010130.qet"},
    {"second_kind_part_4", 2, "mesh\\ch02", 0, 3, 12, 0, 0, "mesh\\ch020413.msh", "mesh\\ch010430.qet"},
    {"second_kind_whole_name", 2, "mesh\\ch02", 0, 2, 14, 0, 0, "mesh\\ch020315.msh", "mesh\\ch020314.qet"},
    {"second_kind_prefix_tr15", 60, "mesh\\tr15", 0, 3, 4, 0, 0, "mesh\\tr150405.msh", "mesh\\tr130101.qet"},
    {"second_kind_prefix_ch010237", 2, "mesh\\ch01", 0, 1, 36, 0, 0, "mesh\\ch010237.msh", "mesh\\ch010137.qet"},
    {"fallback_to_number_01", 0, "mesh\\ch01", 0, 2, 5, 0, 0, "mesh\\ch010301.msh", "mesh\\ch010301.qet"},
    {"no_fallback_for_part_0", 0, "mesh\\ch01", 0, 0, 5, 0, 0, "mesh\\ch010106.msh", "mesh\\ch010106.qet"},
    {"no_fallback_when_costume_changed_mesh", 0, "mesh\\ch01", 0, 2, 5, 0, 6, "mesh\\ch010195.msh",
     "mesh\\ch010195.qet"},
    {"fallback_when_costume_had_no_row", 0, "mesh\\ch01", 0, 2, 5, 0, 161, "mesh\\ch010301.msh", "mesh\\ch010301.qet"},
    {"standard_costume", 60, "mesh\\zz01", 0, 3, 0, 0, 30, "mesh\\ch0101111.msh", "mesh\\ch0101111.qes"},
    {"part0_mesh_90_skips_empty_parts", 60, "mesh\\zz01", 0, 4, 0, 0, 0, "", "", SkinnedModel::PartNames::Skipped, 90},
    {"long_base_name_is_refused", 60,
     "mesh\\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "a"
     "aaaaaaaaaaaaaaa",
     0, 1, 0, 0, 0, "", "", SkinnedModel::PartNames::TooLong},
    {"base_of_58_is_one_too_long", 60, "mesh\\bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", 0, 1, 0, 0, 0, "",
     "", SkinnedModel::PartNames::TooLong},
    {"base_of_55_fits", 60, "mesh\\cccccccccccccccccccccccccccccccccccccccccccccccccc", 0, 1, 0, 0, 0,
     "mesh\\cccccccccccccccccccccccccccccccccccccccccccccccccc0201.msh",
     "mesh\\cccccccccccccccccccccccccccccccccccccccccccccccccc0201.qet"},
};
// The row's szName becomes the end of the test's name. gtest accepts only letters, digits and
// underscores there and wants each name once, so a new row needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Table, PartNames, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// One lookup in the costume table. The incoming names matter because GetCostumeFiles works on the
// buffers it is given: some costumes replace the names, some change a few characters, and some
// leave them as they came.
struct CostumeCase {
    const char* szName;
    int32_t nType;
    int32_t nPart; // the costume part counter before the lookup
    const char* szMeshIn;
    const char* szPictureIn;
    const char* szMesh;
    const char* szPicture;
    // The counter after the lookup. It goes up by one and from 6 back to 1, but stays where it was
    // for costumes 2 and 4 and for numbers without a row.
    int32_t nPartAfter;
};

// A fixture without a parameter for the tests that write their own files. They could not share the
// suite below, whose tests get their data from GetParam.
class CostumeFiles : public qeltest::ModelTest {};

class CostumeTable : public qeltest::ModelTest, public testing::WithParamInterface<CostumeCase> {};

// Setting the counter by hand lets a single call stand for any part. Otherwise a row for part 6
// would need five lookups before it, since the counter is what tells the lookup which part it is
// naming.
TEST_P(CostumeTable, NamesThePartsOfTheCostume) {
    const CostumeCase& c = GetParam();
    MakeModels();
    SkinnedModel model(nullptr, nullptr, 0, 0, nullptr, 0, int16_t(c.nType), 0);
    model.m_nCostumePart = c.nPart;
    char szMesh[kPartNameSize], szPicture[kPartNameSize];
    // The row's strings are literals, so they are copied into writable buffers for the lookup to
    // change.
    std::snprintf(szMesh, sizeof(szMesh), "%s", c.szMeshIn);
    std::snprintf(szPicture, sizeof(szPicture), "%s", c.szPictureIn);
    model.GetCostumeFiles(c.nType, szPicture, szMesh);
    EXPECT_STREQ(szMesh, c.szMesh);
    EXPECT_STREQ(szPicture, c.szPicture);
    EXPECT_EQ(model.m_nCostumePart, c.nPartAfter);
}

// These inputs carry part 05 and number 12. A costume that names whole files ignores both and
// takes the part from the counter: costume 6 at counter 2 gives ch010295. Costumes 2 and 4 keep
// the part digits of the name instead, so 05 stays 05 whatever the counter says.
const char* const kMeshIn = "mesh\\ch020512.msh";
const char* const kPicIn = "mesh\\ch020512.qet";
// Type 116 gives number 216, the type plus 100. In the shifted rows the mesh part is the counter
// plus one, held at 06, so counters 5 and 6 both give ch0106134, while the picture part stops at
// 03. Costume 2 turns ch020512 into ch010531, but uses 30 for part 01. Costume 4 uses 37, and
// there part 02 takes the picture of part 01. Type 2000 finds no mesh file: the names stay, yet
// the counter moves from 2 to 3.
const CostumeCase kCostumeCases[] = {
    {"minus_one", -1, 1, kMeshIn, kPicIn, "mesh\\ch0101115.msh", "mesh\\ch0101115.qes", 2},
    {"spider_named_picture", 3, 4, kMeshIn, kPicIn, "mesh\\ch020490.msh", "mesh\\SpiderCos.qet", 5},
    {"row6_qet", 6, 2, kMeshIn, kPicIn, "mesh\\ch010295.msh", "mesh\\ch010195.qet", 3},
    {"picture_02", 20, 1, kMeshIn, kPicIn, "mesh\\ch0101103.msh", "mesh\\ch0102103.qes", 2},
    {"picture_04", 129, 1, kMeshIn, kPicIn, "mesh\\ch0101103.msh", "mesh\\ch0104103.qes", 2},
    {"range_type_plus_100", 116, 3, kMeshIn, kPicIn, "mesh\\ch0103216.msh", "mesh\\ch0101216.qes", 4},
    {"range_ch02", 134, 6, kMeshIn, kPicIn, "mesh\\ch0206108.msh", "mesh\\ch0201108.qes", 1},
    {"named_qes", 155, 1, kMeshIn, kPicIn, "mesh\\ch0101151.msh", "mesh\\ch0101214.qes", 2},
    {"seventh_lookup_names_part_1", 160, 6, kMeshIn, kPicIn, "mesh\\ch0106116.msh", "mesh\\ch0101116.qes", 1},
    {"shifted_p1", 123, 1, kMeshIn, kPicIn, "mesh\\ch0102134.msh", "mesh\\ch0102134.qes", 2},
    {"shifted_p2", 123, 2, kMeshIn, kPicIn, "mesh\\ch0103134.msh", "mesh\\ch0103134.qes", 3},
    {"shifted_p5", 123, 5, kMeshIn, kPicIn, "mesh\\ch0106134.msh", "mesh\\ch0103134.qes", 6},
    {"shifted_p6", 123, 6, kMeshIn, kPicIn, "mesh\\ch0106134.msh", "mesh\\ch0103134.qes", 1},
    {"shifted_ch02", 159, 1, kMeshIn, kPicIn, "mesh\\ch0202107.msh", "mesh\\ch0202107.qes", 2},
    {"per_part_type1_p1", 1, 1, kMeshIn, kPicIn, "mesh\\ch020161.msh", "mesh\\ch020161.qet", 2},
    {"per_part_type1_p3", 1, 3, kMeshIn, kPicIn, "mesh\\ch020357.msh", "mesh\\ch020357.qet", 4},
    {"per_part_type5_p2", 5, 2, kMeshIn, kPicIn, "mesh\\ch020217.msh", "mesh\\ch020117.qet", 3},
    {"per_part_type7", 7, 4, kMeshIn, kPicIn, "mesh\\ch020497.msh", "mesh\\ch020497.qet", 5},
    {"editing_2", 2, 3, kMeshIn, kPicIn, "mesh\\ch010531.msh", "mesh\\ch010531.qet", 3},
    {"editing_2_part_01", 2, 3, "mesh\\ch020112.msh", "mesh\\ch020112.qet", "mesh\\ch010130.msh", "mesh\\ch010130.qet",
     3},
    {"editing_2_other_prefix", 2, 3, "mesh\\mt010112.msh", "mesh\\mt010112.qet", "mesh\\mt010112.msh",
     "mesh\\mt010112.qet", 3},
    {"editing_4_part_02", 4, 1, "mesh\\ch020212.msh", "mesh\\ch020212.qet", "mesh\\ch010237.msh", "mesh\\ch010137.qet",
     1},
    {"editing_4_part_05", 4, 1, kMeshIn, kPicIn, "mesh\\ch010537.msh", "mesh\\ch010537.qet", 1},
    {"editing_short_name_untouched", 2, 1, "mesh\\ch0", "ch", "mesh\\ch0", "ch", 1},
    {"no_row_161", 161, 4, kMeshIn, kPicIn, kMeshIn, kPicIn, 4},
    {"no_row_100", 100, 4, kMeshIn, kPicIn, kMeshIn, kPicIn, 4},
    {"no_row_minus_2", -2, 4, kMeshIn, kPicIn, kMeshIn, kPicIn, 4},
    {"numbered_missing_file", 2000, 2, kMeshIn, kPicIn, kMeshIn, kPicIn, 3},
};
INSTANTIATE_TEST_SUITE_P(Table, CostumeTable, testing::ValuesIn(kCostumeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(CostumeFiles, NumberedCostumeTakesThePartPictureWhenTheSharedOneIsNotInTheTable) {
    MakeModels();
    // Costume 1007 is number 007: the type less 1000, written with at least three digits. The mesh
    // file has to exist, or the names would stay as they came. One byte is enough, since the
    // lookup forms names without needing a readable mesh.
    qeltest::ScopedGameFolder::Write("Mesh/ch0106007.msh", std::string("x"));
    SkinnedModel model(nullptr, nullptr, 0, 0, nullptr, 0, 1007, 0);
    model.m_nCostumePart = 6;
    char szMesh[kPartNameSize] = "mesh\\ch010601.msh", szPicture[kPartNameSize] = "mesh\\ch010601.qet";
    model.GetCostumeFiles(1007, szPicture, szMesh);
    EXPECT_STREQ(szMesh, "mesh\\ch0106007.msh");
    EXPECT_STREQ(szPicture, "mesh\\ch0106007.qes");
    EXPECT_EQ(model.m_nCostumePart, 1);
    // The sample's numbered costume 005 has its shared picture in the table.
    SkinnedModel sample(nullptr, nullptr, 0, 0, nullptr, 0, 1005, 0);
    // The buffers still hold the names of the first lookup, and this one replaces both. The mesh
    // is again that of part 06, but the picture is now that of part 01, which all parts of a
    // costume can share.
    sample.m_nCostumePart = 6;
    sample.GetCostumeFiles(1005, szPicture, szMesh);
    EXPECT_STREQ(szMesh, "mesh\\ch0106005.msh");
    EXPECT_STREQ(szPicture, "mesh\\ch0101005.qes");
}

// 2000 less 1000 needs four digits, so the name grows by one character. The counter is not set
// here: part 01 in the result shows that a new model starts at 1. The inputs "m" and "p" show that
// a numbered costume takes nothing from the old names.
TEST_F(CostumeFiles, NumberedCostumeOfFourDigits) {
    MakeModels();
    qeltest::ScopedGameFolder::Write("Mesh/ch01011000.msh", std::string("x"));
    SkinnedModel model(nullptr, nullptr, 0, 0, nullptr, 0, 2000, 0);
    char szMesh[kPartNameSize] = "m", szPicture[kPartNameSize] = "p";
    model.GetCostumeFiles(2000, szPicture, szMesh);
    EXPECT_STREQ(szMesh, "mesh\\ch01011000.msh");
    EXPECT_STREQ(szPicture, "mesh\\ch01011000.qes");
}

// The colour is the picture value of part 0. 0, 1 and 2 select B, R and W, and 0xFFFF also ends at
// W, so a value beyond the known colours still yields a file name. The counter stays at 1, because
// naming the mount uses up no costume part.
TEST_F(CostumeFiles, MountLookupByColour) {
    const struct {
        uint16_t wColor;
        const char* szPicture;
    } aCases[] = {{0, "mesh\\newmtB000.qes"},
                  {1, "mesh\\newmtR000.qes"},
                  {2, "mesh\\newmtW000.qes"},
                  {0xFFFF, "mesh\\newmtW000.qes"}};
    for (const auto& c : aCases) {
        ModelPart aParts[8] = {};
        aParts[0].m_wPicture = c.wColor;
        // Costume 100 has no row in the costume table, so GetCostumeFiles would leave its names
        // alone; with type 85 they come from GetMountFiles.
        SkinnedModel model(aParts, nullptr, 85, 0, nullptr, 0, 100, 0);
        char szMesh[kPartNameSize] = "m", szPicture[kPartNameSize] = "p";
        model.GetMountFiles(szPicture, szMesh);
        EXPECT_STREQ(szMesh, "mesh\\newmt.msh");
        EXPECT_STREQ(szPicture, c.szPicture);
        EXPECT_EQ(model.m_nCostumePart, 1);
    }
}

// ---- Build ----

class SkinnedBuild : public qeltest::ModelTest {
protected:
    // A failed ASSERT in SetUp keeps gtest from running the test body, so no test goes on to Build
    // without the bone data. The log is printed with the failure to show the reason.
    void SetUp() override {
        ModelTest::SetUp();
        MakeModels();
        ASSERT_EQ(m_pManager->LoadBoneAnimations(), 1) << Log();
    }
    // Counts frames that carry a mesh, so two parts on one frame would count once. m_apFrames is
    // indexed by bone id and is null where no frame has that id. The complete sample human gives 6
    // + 2 = 8, the number the later tests subtract from.
    static int CountMeshes(const SkinnedModel& m) {
        int n = 0;
        for (const SkeletonFrame* p : m.m_apFrames) {
            n += (p != nullptr && p->m_pMesh != nullptr) ? 1 : 0;
        }
        return n;
    }
};

TEST_F(SkinnedBuild, SampleHumanGetsSixBodyPartsAndTwoHandAnchors) {
    // Declared before the model so that it is destroyed after it, as the model keeps a pointer to
    // it.
    KXObject owner;
    SkinnedModel model(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    model.m_pOwnerObject = &owner;
    ASSERT_EQ(model.Build(), S_OK) << Log();
    EXPECT_EQ(CountMeshes(model), 8);
    const CMesh* pHand = model.m_apFrames[19]->m_pMesh;
    ASSERT_NE(pHand, nullptr);
    EXPECT_EQ(pHand->m_pBuffers, nullptr) << "hand anchors read no file";
    ASSERT_NE(model.m_apTrails[0], nullptr);
    ASSERT_NE(model.m_apTrails[1], nullptr);
    // The chain of the hand: its parent ids up to the one that names no frame (the bone file's -1).
    const KXEffectSWSwing* pTrail = model.m_apTrails[0];
    ASSERT_GT(pTrail->m_nChainLength, 1);
    EXPECT_EQ(pTrail->m_aChainBones[0], model.m_apFrames[19]->m_nParentId);
    // Each entry before the last serves as an index into m_apFrames for the next one, so -1 may
    // stand only at the end of the chain.
    for (int k = 1; k < pTrail->m_nChainLength; ++k) {
        EXPECT_EQ(pTrail->m_aChainBones[k], model.m_apFrames[pTrail->m_aChainBones[k - 1]]->m_nParentId);
    }
    EXPECT_EQ(pTrail->m_aChainBones[pTrail->m_nChainLength - 1], -1);
    // Every palette entry of a body part points at a frame's combined matrix.
    for (const SkeletonFrame* p : model.m_apFrames) {
        if (p == nullptr || p->m_pMesh == nullptr || p->m_pMesh->m_pBuffers == nullptr) {
            continue;
        }
        // The palette holds pointers into the frames, not copies, so a newly combined matrix
        // reaches the mesh without another step. It also means that the frames have to stay in
        // place for as long as their meshes are used.
        for (uint32_t i = 0; i < p->m_pMesh->m_nPaletteCount; ++i) {
            EXPECT_EQ(p->m_pMesh->m_apBoneMatrices[i], &model.m_apFrames[p->m_pMesh->m_pBoneIds[i]]->m_matCombined);
        }
    }
    EXPECT_EQ(model.m_bPoseReady, 0);
}

// The files go after SetUp and before Build, which is when the meshes are read. A missing file is
// no failure: Build still returns S_OK, with 8 - 2 = 6 meshes.
TEST_F(SkinnedBuild, MissingPartsAreLeftOutAndTheRestBuilds) {
    std::filesystem::remove("Mesh/ch010301.msh");
    std::filesystem::remove("Mesh/ch010501.msh");
    SkinnedModel model(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(model.Build(), S_OK);
    EXPECT_EQ(CountMeshes(model), 6);
}

// The two refusals come at different stages. Type 256 fails before a frame is made, so the root
// stays null. 33 parts fail only after the frame tree is complete, so frame 34 exists although no
// frame has a mesh. A root that is not null therefore does not mean that Build succeeded.
TEST_F(SkinnedBuild, BadTypesAndTooManyPartsFail) {
    SkinnedModel bad(nullptr, nullptr, 256, 0, nullptr, 0, 0, 0);
    EXPECT_EQ(bad.Build(), E_FAIL);
    EXPECT_EQ(bad.m_pRoot, nullptr);
    g_aSkeletonDefs[0].m_nPartCount = 33;
    SkinnedModel many(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    EXPECT_EQ(many.Build(), E_FAIL);
    EXPECT_NE(many.m_apFrames[34], nullptr) << "the frame tree stays";
    EXPECT_EQ(CountMeshes(many), 0);
}

TEST_F(SkinnedBuild, HostileBoneRecordsAreLoggedAndLeakNothing) {
    // An id out of range, a repeated id, and a child listed before its parent.
    SkeletonDef& rDef = g_aSkeletonDefs[7];
    std::snprintf(rDef.m_szName, kSkeletonNameSize, "mesh\\zz07");
    // Each record is a parent id and then the bone's own id. Bone 1 hangs under the root, 200 is
    // dropped, and 2 goes under 1. The second 2 is refused; had it won, the parent of 2 would read
    // -1. Bone 3 names parent 4, which comes only in the next record, so it finds no place in the
    // tree.
    const BoneRecord aRecords[] = {{-1, 1}, {1, 200}, {1, 2}, {-1, 2}, {4, 3}, {-1, 4}};
    rDef.m_nBoneCount = std::size(aRecords);
    rDef.m_pBoneRecords = std::make_unique<BoneRecord[]>(rDef.m_nBoneCount);
    std::memcpy(rDef.m_pBoneRecords.get(), aRecords, sizeof(aRecords));
    SkinnedModel model(nullptr, nullptr, 7, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(model.Build(), S_OK);
    // The lines are counted before the second Build below, which goes through the same records
    // again.
    EXPECT_EQ(CountInLog("Skeleton 7: bone id 200 out of range\r\n"), 1u) << Log();
    EXPECT_EQ(CountInLog("Skeleton 7: bone id 2 repeated\r\n"), 1u) << Log();
    EXPECT_EQ(model.m_pRoot->FindById(2)->m_nParentId, 1) << "the first frame of an id stays";
    EXPECT_EQ(model.m_pRoot->FindById(3), nullptr) << "a child before its parent stays out of the tree";
    // Frame 3 is in the id array but not in the tree, so freeing the frames by walking down from
    // the root would miss it.
    EXPECT_NE(model.m_apFrames[3], nullptr);
    // A second build and the destructor free every frame (the sanitizer's leak check watches).
    ASSERT_EQ(model.Build(), S_OK);
}

TEST_F(SkinnedBuild, AFrameNamedByNoPartIsLogged) {
    // The lambda is called at once and returns the file's bytes. The string is built from
    // iterators because the binary data may contain zero bytes, at which a C string would end.
    qeltest::ScopedGameFolder::Write("Mesh/ch010301.msh", [] {
        sampledata::SkinMeshDesc meshDesc =
            sampledata::BuildSkinBoxes({{5, 0.1f, 0.1f, 0.1f, 0, 0, 0}}, sampledata::SampleHumanBones(), false);
        // The sample skeleton has no frame 150, so this part has nothing to hang on. Build logs
        // it, leaves it out and goes on with the others: 8 - 1 = 7.
        meshDesc.dwParentFrame = 150;
        const auto v = sampledata::BuildSkinMeshFile(meshDesc);
        return std::string(v.begin(), v.end());
    }());
    SkinnedModel model(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(model.Build(), S_OK);
    EXPECT_EQ(CountInLog("Can't Find Parent Node in ID : 150, MshName : mesh\\ch010301.msh\r\n"), 1u) << Log();
    EXPECT_EQ(CountMeshes(model), 7);
}

// The meshes are released before the device objects are invalidated and built again only after the
// restore. The frames live through it, but the pose does not count any more: Render returns 0
// until UpdateAnimation has run on the new meshes.
TEST_F(SkinnedBuild, ReleaseAndRebuildAfterDeviceLoss) {
    SkinnedModel model(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(model.Build(), S_OK);
    model.UpdateAnimation();
    ASSERT_EQ(model.m_bPoseReady, 1);
    EXPECT_EQ(model.ReleaseMeshes(), 0);
    EXPECT_EQ(CountMeshes(model), 0);
    EXPECT_NE(model.m_apFrames[19], nullptr) << "the frames stay";
    m_pDevice->InvalidateDeviceObjects();
    m_pDevice->RestoreDeviceObjects();
    ASSERT_EQ(model.Build(), S_OK);
    EXPECT_EQ(CountMeshes(model), 8);
    EXPECT_EQ(model.m_bPoseReady, 0) << "a rebuilt model shows nothing until it is updated";
    EXPECT_EQ(model.Render(0, 0, 0), 0);
}

// The constructor sets the offset, so no Build is needed. From type 60 to 68 the listed values
// grow by 175 ms for every two types: 1050, 1225 and so on up to 1750. The types listed outside
// that span get none.
TEST_F(SkinnedBuild, MonsterTypesGetATimeOffset) {
    const struct {
        int32_t nType, nOffset;
    } aCases[] = {{60, 1050}, {62, 1225}, {64, 1400}, {66, 1575}, {68, 1750}, {59, 0}, {88, 0}, {98, 0}, {200, 0}};
    for (const auto& c : aCases) {
        SkinnedModel model(nullptr, nullptr, c.nType, 0, nullptr, 0, 0, 0);
        EXPECT_EQ(model.m_nTimeOffset, c.nOffset) << c.nType;
    }
}

} // namespace
