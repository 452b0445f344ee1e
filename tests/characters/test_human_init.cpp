// Character initialisation: the body model built for a table of bodies, part tables, costumes and
// suits (its parts, flags and scale, on the sample character's files), the team cloak, the shadow and
// footstep kind by model type, the shields of a player body, a character created dead, and what the
// placing slots and the device release do.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "effects/shade.h"
#include "effects/skill_aura.h"
#include "render/render_device.h"
#include "test_human_init_fixture.h"

namespace {

using namespace qeltest;

using PartTable = std::array<int16_t, 16>;
using LightTable = std::array<uint8_t, 16>; // refine bytes 0..7, glow bytes 8..15

// One row of the body table: inputs first, expected model state after them. The rows use
// designated initialisers, which must follow declaration order, so a new field has to go where the
// rows can still name it in sequence. Fields a row leaves out keep their defaults, so an omitted
// aModelParts means that all sixteen numbers are expected to be 0.
struct BodyCase {
    const char* szName;
    int32_t nClass;
    int32_t nType;
    // Pairs of mesh and picture: part i has its mesh at index 2 * i and its picture at 2 * i + 1.
    // The 100 at index 12 in many rows is therefore the mesh of part 6.
    PartTable aParts{};
    int16_t nFace = 0;
    // This code decides whether a full suit is worn, and nFace then picks its mesh. With nFace 7,
    // code 3504 expects mesh 95 on parts 2 to 5, while 3502 leaves the parts as they were; nFace
    // 37 with 3506 expects mesh 78.
    int16_t nFace2 = 0;
    int16_t nHeadItem = 0;
    int16_t nCostumeItem = 0;
    uint8_t bInvisible = 0;
    uint8_t nRefine = 0; // given to every part before the build
    uint8_t nGlow = 0;
    // Expected.
    PartTable aModelParts{};
    // Compared with m_nVariant. The rows of classes 4, 40, 60 and 63 expect 1; the class 61 row
    // shares type 60 with some of them and still expects 0, so the class matters and not only the
    // type.
    int32_t nBodyFlag = 0;
    int16_t nCostume = 0;
    int32_t bLastFlag = 0;
    // Lights are compared only when this is set. A row that leaves it false says nothing about
    // them, and its all-zero aLights is not an expectation.
    bool bCheckLights = false;
    // These are the values after the body's own rules, not the bytes put in. With refine 5 and
    // glow 3 on every part, the type 45 row expects 8 at index 2 and 2 at index 10, both for part
    // 2, and 0 elsewhere; the type 56 row expects 13 at indexes 0 to 4 and no glow.
    LightTable aLights{};
};

class BodyModel : public HumanInitTest, public testing::WithParamInterface<BodyCase> {};

// Fills a fresh character with the row's state, builds it once and compares the finished model.
// The inputs have to be written before InitObject, because the model is checked straight after
// that single build.
TEST_P(BodyModel, IsBuiltFromTheRuledPartTable) {
    const BodyCase& c = GetParam();
    // Registered for every row, but only the row whose nCostumeItem is 7634 wears it. The 33 and 2
    // given here are the mesh and picture that row expects on part 0.
    SetItem(7634, 33, 2);
    KXHuman* p = MakeHuman(c.nClass, c.nType);
    // The byte count comes from the destination, so m_asPart must not be larger than the sixteen
    // entries of PartTable, or the copy would read past the row.
    std::memcpy(p->m_asPart, c.aParts.data(), sizeof(p->m_asPart));
    std::memset(p->m_acPartRefine, c.nRefine, sizeof(p->m_acPartRefine));
    std::memset(p->m_acPartGlow, c.nGlow, sizeof(p->m_acPartGlow));
    p->m_sFaceCode = c.nFace;
    p->m_sFaceCode2 = c.nFace2;
    p->m_sHeadItem = c.nHeadItem;
    p->m_sCostumeItem = c.nCostumeItem;
    p->m_bInvisible = c.bInvisible;
    p->InitObject();

    // An ASSERT rather than an EXPECT, since the next line dereferences the pointer and a null
    // model must end the test here.
    ASSERT_NE(p->m_pModel, nullptr);
    const SkinnedModel& m = *p->m_pModel;
    for (int i = 0; i < 8; ++i) {
        // The row's numbers are signed 16-bit values, so they are cast to compare as the unsigned
        // values the model is checked for.
        EXPECT_EQ(m.m_aParts[i].m_wMesh, uint16_t(c.aModelParts[2 * i])) << "mesh of part " << i;
        EXPECT_EQ(m.m_aParts[i].m_wPicture, uint16_t(c.aModelParts[2 * i + 1])) << "picture of part " << i;
    }
    EXPECT_EQ(m.m_nVariant, c.nBodyFlag);
    EXPECT_EQ(m.m_nCostumeType, c.nCostume);
    EXPECT_EQ(m.m_bUseAltGlowSet, c.bLastFlag);
    EXPECT_EQ(m.m_nMirror, 1);
    EXPECT_EQ(m.m_pOwnerObject, p);
    EXPECT_EQ(m.m_nFrameTime, 40);
    if (c.bCheckLights) {
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(m.m_aGlow[i], c.aLights[i]) << "light byte " << i;
        }
    }
}

// Each filled part has its own mesh and only the face has picture 1, so a part that was
// overwritten by the face shows up as the pair 9, 1. For type 2 only the helmet pair changes, from
// 3, 0 to 9, 1, and the other parts prove they were left alone.
constexpr PartTable kFace9 = {9, 1, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 100, 0, 0, 0};

// The two rows with face meshes 40 and 80 show the filling rule. Parts 2, 4 and 5 have mesh 0 and
// receive mesh 40 with picture 0, while part 3 keeps its 7, 1. The helmet is replaced although it
// had mesh 3, by 40 in the first row and by 80 in the second. The suit rows differ in the helmet
// too: faces 7 and 37 empty it, and face 23 copies the face pair 9, 1 into it as into parts 2 to
// 5.
const BodyCase kBodyCases[] = {
    {.szName = "player_on_the_sample_files",
     .nClass = 1,
     .nType = 0,
     .aParts = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0},
     .aModelParts = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0}},
    {.szName = "class_4_has_the_body_flag", .nClass = 4, .nType = 0, .nBodyFlag = 1},
    {.szName = "class_60_has_the_body_flag", .nClass = 60, .nType = 60, .nBodyFlag = 1},
    {.szName = "type_2_helmet_takes_the_face",
     .nClass = 2,
     .nType = 2,
     .aParts = kFace9,
     .aModelParts = {9, 1, 9, 1, 4, 0, 5, 0, 6, 0, 7, 0, 100, 0, 0, 0}},
    {.szName = "type_26_helmet_and_body_take_the_face",
     .nClass = 26,
     .nType = 26,
     .aParts = kFace9,
     .aModelParts = {9, 1, 9, 1, 9, 1, 5, 0, 6, 0, 7, 0, 100, 0, 0, 0},
     .bLastFlag = 1},
    {.szName = "type_11_parts_1_to_4_take_the_face",
     .nClass = 11,
     .nType = 11,
     .aParts = kFace9,
     .aModelParts = {9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 7, 0, 100, 0, 0, 0}},
    {.szName = "class_63_parts_1_to_5_take_the_face",
     .nClass = 63,
     .nType = 60,
     .aParts = kFace9,
     .aModelParts = {9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 100, 0, 0, 0},
     .nBodyFlag = 1,
     .bLastFlag = 1},
    {.szName = "class_40_has_no_hands",
     .nClass = 40,
     .nType = 60,
     .aParts = {9, 1, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 100, 0, 101, 0},
     .aModelParts = {9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 0, 0, 0, 0},
     .nBodyFlag = 1,
     .bLastFlag = 1},
    {.szName = "class_33_last_flag",
     .nClass = 33,
     .nType = 60,
     .aParts = kFace9,
     .aModelParts = kFace9,
     .bLastFlag = 1},
    {.szName = "class_62_face_mesh_2_refines_face_and_helmet",
     .nClass = 62,
     .nType = 60,
     .aParts = {2, 0, 3, 0},
     .aModelParts = {2, 0, 3, 0},
     .bCheckLights = true,
     .aLights = {4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {.szName = "type_45_lights_only_the_body",
     .nClass = 45,
     .nType = 45,
     .aParts = kFace9,
     .nRefine = 5,
     .nGlow = 3,
     .aModelParts = {9, 1, 9, 1, 4, 0, 5, 0, 6, 0, 7, 0, 100, 0, 0, 0},
     .bCheckLights = true,
     .aLights = {0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0}},
    {.szName = "type_56_refines_parts_0_to_4",
     .nClass = 56,
     .nType = 56,
     .aParts = kFace9,
     .nRefine = 5,
     .nGlow = 3,
     .aModelParts = {9, 1, 9, 1, 4, 0, 5, 0, 6, 0, 7, 0, 100, 0, 0, 0},
     .bCheckLights = true,
     .aLights = {13, 13, 13, 13, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {.szName = "face_mesh_40_fills_the_empty_parts",
     .nClass = 60,
     .nType = 60,
     .aParts = {40, 2, 3, 0, 0, 0, 7, 1, 0, 0, 0, 0},
     .aModelParts = {40, 2, 40, 0, 40, 0, 7, 1, 40, 0, 40, 0},
     .nBodyFlag = 1},
    {.szName = "face_mesh_80_gives_the_helmet_its_mesh",
     .nClass = 61,
     .nType = 60,
     .aParts = {80, 2, 3, 0, 0, 0, 7, 1, 0, 0, 0, 0},
     .aModelParts = {80, 2, 80, 0, 40, 0, 7, 1, 40, 0, 40, 0}},
    {.szName = "full_suit_of_face_7",
     .nClass = 1,
     .nType = 0,
     .aParts = {9, 1, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 100, 0, 0, 0},
     .nFace = 7,
     .nFace2 = 3504,
     .nRefine = 5,
     .nGlow = 3,
     .aModelParts = {9, 1, 0, 0, 95, 0, 95, 0, 95, 0, 95, 0, 100, 0, 0, 0},
     .nCostume = 100,
     .bCheckLights = true,
     .aLights = {}},
    {.szName = "full_suit_of_face_37",
     .nClass = 1,
     .nType = 0,
     .aParts = kFace9,
     .nFace = 37,
     .nFace2 = 3506,
     .aModelParts = {9, 1, 0, 0, 78, 0, 78, 0, 78, 0, 78, 0, 100, 0, 0, 0},
     .nCostume = 100},
    {.szName = "full_suit_of_face_23_copies_the_face",
     .nClass = 1,
     .nType = 0,
     .aParts = kFace9,
     .nFace = 23,
     .nFace2 = 3503,
     .nRefine = 5,
     .aModelParts = {9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 100, 0, 0, 0},
     .nCostume = 100,
     .bCheckLights = true,
     .aLights = {5, 5, 5, 5, 5, 5, 5, 5}},
    {.szName = "look_3502_is_no_suit",
     .nClass = 1,
     .nType = 0,
     .aParts = kFace9,
     .nFace = 7,
     .nFace2 = 3502,
     .aModelParts = kFace9},
    {.szName = "costume_item_replaces_the_body",
     .nClass = 1,
     .nType = 0,
     .aParts = kFace9,
     .nCostumeItem = 7634,
     .aModelParts = {33, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0}},
    {.szName = "invisible_body_has_no_lights",
     .nClass = 1,
     .nType = 0,
     .aParts = kFace9,
     .bInvisible = 1,
     .nRefine = 7,
     .nGlow = 2,
     .aModelParts = kFace9,
     .bCheckLights = true,
     .aLights = {}},
    {.szName = "class_29_ignores_the_head_range",
     .nClass = 29,
     .nType = 60,
     .aParts = kFace9,
     .nHeadItem = 4160,
     .aModelParts = kFace9},
};

// The row's szName becomes the test name. GoogleTest accepts only letters, digits and underscores
// there and requires the names within a suite to be unique, so two rows must not share one.
INSTANTIATE_TEST_SUITE_P(Cases, BodyModel, testing::ValuesIn(kBodyCases),
                         [](const testing::TestParamInfo<BodyCase>& i) { return std::string(i.param.szName); });

// A type 0 body takes the character's scale evenly on all three axes, which is the plain case to
// set against type 31 further down. The part table is left as MakeHuman gives it.
TEST_F(HumanInitTest, ThePlayerBodyIsBuiltFromTheSampleFiles) {
    KXHuman* p = MakeHuman(1, 0);
    p->m_fScale = 1.2f;
    p->InitObject();
    ASSERT_NE(p->m_pModel, nullptr);
    // The fixture's log text is added to the message only when this check fails, to help tell why
    // no skeleton was loaded.
    EXPECT_NE(p->m_pModel->m_pRoot, nullptr) << Log();
    EXPECT_FLOAT_EQ(p->m_pModel->m_vScale.x, 1.2f);
    EXPECT_FLOAT_EQ(p->m_pModel->m_vScale.y, 1.2f);
    EXPECT_FLOAT_EQ(p->m_pModel->m_vScale.z, 1.2f);
    EXPECT_EQ(p->m_nMotion, 1);
    EXPECT_EQ(p->m_nFootstepKind, 1);
}

// The checks read m_asPart of the character and not the model, because the build writes the
// costume's mesh and picture back into the character's own table. A later rebuild therefore starts
// from the dressed parts.
TEST_F(HumanInitTest, AHeadCostumeDressesTheBodyPartsInItsMesh) {
    SetItem(4160, 12, 3);
    SetItem(4084, 14, 4);
    KXHuman* p = MakeHuman(1, 0);
    std::memcpy(p->m_asPart, kFace9.data(), sizeof(p->m_asPart));
    p->m_sHeadItem = 4160;
    p->InitObject();
    // Covers parts 2 to 5, which are indexes 4 to 11 of the table. The face, the helmet and the
    // parts from 6 on are not checked here.
    for (int nPart = 2; nPart <= 5; ++nPart) {
        EXPECT_EQ(p->m_asPart[2 * nPart], 12) << nPart;
        EXPECT_EQ(p->m_asPart[2 * nPart + 1], 3) << nPart;
    }
    // The wing-motion items dress even the body that ignores the head range.
    KXHuman* pWinged = MakeHuman(29, 60);
    std::memcpy(pWinged->m_asPart, kFace9.data(), sizeof(pWinged->m_asPart));
    // Class 29 keeps its parts with head item 4160 in the body table, so this item has to reach
    // the parts by another rule than the range.
    pWinged->m_sHeadItem = 4084;
    pWinged->InitObject();
    // Index 4 is the mesh of part 2 and index 11 the picture of part 5, so these two checks touch
    // both ends of the dressed range.
    EXPECT_EQ(pWinged->m_asPart[4], 14);
    EXPECT_EQ(pWinged->m_asPart[11], 4);
}

TEST_F(HumanInitTest, Type31BelowFullSizeIsDrawnFlatter) {
    KXHuman* p = MakeHuman(31, 31);
    p->m_fScale = 0.5f;
    p->InitObject();
    ASSERT_NE(p->m_pModel, nullptr);
    EXPECT_FLOAT_EQ(p->m_pModel->m_vScale.x, 0.5f);
    // Only the height is divided by 1.5: a scale of 0.5 gives about 0.333 on y, while x and z stay
    // at 0.5.
    EXPECT_FLOAT_EQ(p->m_pModel->m_vScale.y, 0.5f / 1.5f);
    EXPECT_FLOAT_EQ(p->m_pModel->m_vScale.z, 0.5f);
}

// The order of the two builds matters. ModelSizeTable is global and the type 55 build writes into
// it, so the check that its entry is still untouched has to come after the type 53 build and
// before the type 55 one.
TEST_F(HumanInitTest, Type53IsDoubleSizeAndType55ShrinksTheSharedSizeTable) {
    KXHuman* p = MakeHuman(53, 53);
    p->InitObject();
    // The doubled size is stored in the character itself as well as in the model, so code that
    // reads m_fScale after the build sees 2.0.
    EXPECT_FLOAT_EQ(p->m_fScale, 2.0f);
    EXPECT_FLOAT_EQ(p->m_pModel->m_vScale.y, 2.0f);
    EXPECT_FLOAT_EQ(ModelSizeTable[55][0], m_aSizesAtStart[55][0]);
    KXHuman* pSmall = MakeHuman(55, 55);
    pSmall->InitObject();
    EXPECT_FLOAT_EQ(ModelSizeTable[55][0], 0.449f);
    EXPECT_FLOAT_EQ(ModelSizeTable[55][1], 0.449f);
}

// ---- The team cloak ----

struct CloakCase {
    const char* szName;
    int32_t nType;
    uint8_t nTeam;
    int16_t nFace2 = 0;
    // The default of 7 lets a row put on a suit by setting nFace2 alone; with nFace2 at 0 the same
    // face counts as no suit.
    int16_t nFace = 7;
    int16_t nCloakItem = 0;
    int16_t nPartyId = 0;
    // Expected.
    bool bCloak = false;
    // Without a suit this is the character's own m_sCloakTexture, 5 in this test. With a suit it
    // follows the cloak item: 546 gives 1, 573 gives 2, and 999 falls back to 0.
    uint16_t wPicture = 0;
    // Without a suit the character's m_cCloakRefine of 6 is passed on. With suit cloak 546 the low
    // byte of the party id takes its place, so 0x1234 gives 0x34; the other suit rows expect 0.
    uint8_t nRefine = 0;
    int16_t nCostume = 0;
};

class TeamCloak : public HumanInitTest, public testing::WithParamInterface<CloakCase> {};

// Gives every row the same cloak texture, refine and glow, so that a differing picture or refine
// in the result can only come from the row's team, suit, cloak item or party.
TEST_P(TeamCloak, IsBuiltForTeamsOfTheCapedBodies) {
    const CloakCase& c = GetParam();
    KXHuman* p = MakeHuman(1, c.nType);
    p->m_cTeam = c.nTeam;
    p->m_sFaceCode = c.nFace;
    p->m_sFaceCode2 = c.nFace2;
    p->m_sCloakItem = c.nCloakItem;
    p->m_sCloakTexture = 5;
    p->m_cCloakRefine = 6;
    p->m_cCloakGlow = 2;
    p->m_sPartyId = c.nPartyId;
    p->m_nMountModelType = 60;
    p->InitObject();
    // Rows without a cloak end here, since the remaining expected fields have no model to be
    // compared with.
    if (!c.bCloak) {
        EXPECT_EQ(p->m_pCloakModel, nullptr);
        return;
    }
    ASSERT_NE(p->m_pCloakModel, nullptr);
    const SkinnedModel& m = *p->m_pCloakModel;
    EXPECT_EQ(m.m_nModelType, 85);
    EXPECT_EQ(m.m_aParts[0].m_wMesh, 0);
    EXPECT_EQ(m.m_aParts[0].m_wPicture, c.wPicture);
    EXPECT_EQ(m.m_aGlow[0], c.nRefine);
    // Index 8 is the glow byte of part 0. It stays at the character's m_cCloakGlow in every row
    // that has a cloak, with a suit or without.
    EXPECT_EQ(m.m_aGlow[8], 2);
    EXPECT_EQ(m.m_nCostumeType, c.nCostume);
    // Unlike the body model, which points back at its character, the cloak model has no owner
    // object.
    EXPECT_EQ(m.m_pOwnerObject, nullptr);
    EXPECT_EQ(m.m_nOrientationMode, 1);
    EXPECT_EQ(m.m_nFrameTime, 40);
}

const CloakCase kCloakCases[] = {
    {.szName = "team_1", .nType = 0, .nTeam = 1, .bCloak = true, .wPicture = 5, .nRefine = 6},
    {.szName = "type_8", .nType = 8, .nTeam = 2, .bCloak = true, .wPicture = 5, .nRefine = 6},
    {.szName = "no_team", .nType = 0, .nTeam = 0},
    {.szName = "type_5_wears_none", .nType = 5, .nTeam = 1},
    {.szName = "suit_cloak_546",
     .nType = 0,
     .nTeam = 1,
     .nFace2 = 3503,
     .nCloakItem = 546,
     .nPartyId = 0x1234,
     .bCloak = true,
     .wPicture = 1,
     .nRefine = 0x34,
     .nCostume = 100},
    {.szName = "suit_cloak_573",
     .nType = 0,
     .nTeam = 1,
     .nFace2 = 3505,
     .nCloakItem = 573,
     .bCloak = true,
     .wPicture = 2,
     .nCostume = 100},
    {.szName = "suit_other_cloak",
     .nType = 0,
     .nTeam = 1,
     .nFace2 = 3503,
     .nCloakItem = 999,
     .bCloak = true,
     .wPicture = 0,
     .nCostume = 100},
};

INSTANTIATE_TEST_SUITE_P(Cases, TeamCloak, testing::ValuesIn(kCloakCases),
                         [](const testing::TestParamInfo<CloakCase>& i) { return std::string(i.param.szName); });

// ---- Shadow and footsteps by model type ----

struct KindCase {
    int32_t nType;
    bool bMounted = false;
    int32_t nMountType = 0;
    int16_t nHelmetMesh = 0;
    int16_t nMountMesh = 0;
    // Expected.
    int32_t nCells = 0; // 0: no shadow
    int32_t nTexture = 4;
    // The defaults of texture 4 and footstep kind 1 are real expectations: a row that names only
    // its type still checks the footstep kind, and one with cells also checks the texture.
    int32_t nFootstep = 1;
};

class ShadowAndSteps : public HumanInitTest, public testing::WithParamInterface<KindCase> {};

// The class is 70 in every row, so the differences come from the model type, the helmet mesh and
// the mount.
TEST_P(ShadowAndSteps, FollowTheModelType) {
    const KindCase& c = GetParam();
    KXHuman* p = MakeHuman(70, c.nType);
    // Type 20 wears its face part as the helmet.
    p->m_asPart[0] = c.nHelmetMesh;
    p->m_asPart[2] = c.nHelmetMesh;
    p->m_bMounted = c.bMounted ? 1 : 0;
    p->m_nMountModelType = c.nMountType;
    p->m_asMountPart[0] = c.nMountMesh;
    p->InitObject();
    EXPECT_EQ(p->m_nFootstepKind, c.nFootstep);
    if (c.nCells == 0) {
        EXPECT_EQ(p->m_pShade.Get(), nullptr);
        // Besides the empty slot, no shade may be left in the scene, which would reveal one that
        // was created and then dropped from the character.
        EXPECT_EQ(CountLive<KXShade>(Shades()), 0);
        return;
    }
    ASSERT_NE(p->m_pShade.Get(), nullptr);
    EXPECT_EQ(p->m_pShade->m_nCells, c.nCells);
    EXPECT_EQ(p->m_pShade->m_nTexture, c.nTexture);
    EXPECT_EQ(p->m_pShade->GetParent(), Shades());
}

// Meshes can change the outcome for one type: type 20 loses its shadow of 6 cells with helmet mesh
// 3, and mount type 5 gives footstep kind 1 with mount mesh 1 but 0 with mesh 2. No name function
// is passed, so the tests are numbered by position and a row inserted in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Types, ShadowAndSteps,
    testing::Values(
        KindCase{.nType = 0, .nCells = 3},
        KindCase{.nType = 3, .bMounted = true, .nMountType = 30, .nCells = 5, .nFootstep = 2},
        KindCase{.nType = 7, .nCells = 4, .nFootstep = 2}, KindCase{.nType = 11, .nCells = 6, .nFootstep = 4},
        KindCase{.nType = 12, .nCells = 2, .nFootstep = 0}, KindCase{.nType = 20, .nCells = 6, .nFootstep = 0},
        KindCase{.nType = 20, .nHelmetMesh = 3, .nFootstep = 0}, KindCase{.nType = 34, .nCells = 8, .nFootstep = 3},
        KindCase{.nType = 35, .nCells = 6, .nFootstep = 5}, KindCase{.nType = 37, .nCells = 2, .nTexture = 203},
        KindCase{.nType = 38, .nCells = 5, .nFootstep = 2}, KindCase{.nType = 16, .nCells = 3}, KindCase{.nType = 45},
        KindCase{.nType = 90}, KindCase{.nType = 0, .bMounted = true, .nMountType = 5, .nMountMesh = 1, .nCells = 5},
        KindCase{.nType = 0, .bMounted = true, .nMountType = 5, .nMountMesh = 2, .nCells = 5, .nFootstep = 0}));

// One character is built three times with a single condition changed at a time. Each global is put
// back before the next build, so a missing shadow has one cause, and the last build shows that the
// earlier refusals leave nothing behind that blocks it.
TEST_F(HumanInitTest, NoShadowWhileEffectsAreOffOrOnAWeakAdapter) {
    g_bReducedEffects = 1;
    KXHuman* p = MakeHuman(1, 0);
    p->InitObject();
    EXPECT_EQ(p->m_pShade.Get(), nullptr);
    g_bReducedEffects = 0;
    g_pRenderDevice->m_nSavagaAdapter = 1;
    p->InitObject();
    EXPECT_EQ(p->m_pShade.Get(), nullptr);
    g_pRenderDevice->m_nSavagaAdapter = 0;
    p->InitObject();
    EXPECT_NE(p->m_pShade.Get(), nullptr);
}

// ---- Shields, life state and rebuilding ----

TEST_F(HumanInitTest, APlayerBodyKeepsFiveShieldsThroughRebuilds) {
    KXHuman* p = MakeHuman(8, 0);
    for (int nRun = 0; nRun < 3; ++nRun) {
        p->InitObject();
        RunFrame();
        EXPECT_EQ(CountFilled(p->m_apShield), 5);
        // The count over the scene catches shields that the slots no longer hold. If a rebuild
        // added new ones without giving up the old, this would be 10 in run 1 and 15 in run 2,
        // while the slots still held 5.
        EXPECT_EQ(CountLive<KXSkillMagicShield>(Effects()), 5) << "run " << nRun;
        EXPECT_EQ(CountLive<KXShade>(Shades()), 1) << "run " << nRun;
    }
    // The slots hold kinds 2, 3, 1, 0, 4.
    const int anKinds[5] = {2, 3, 1, 0, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p->m_apShield[i]->m_nKind, anKinds[i]) << i;
    }
}

TEST_F(HumanInitTest, AMonsterBodyHasNoShields) {
    KXHuman* p = MakeHuman(9, 60);
    p->InitObject();
    EXPECT_EQ(CountFilled(p->m_apShield), 0);
    EXPECT_EQ(CountLive<KXSkillMagicShield>(Effects()), 0);
}

TEST_F(HumanInitTest, ACharacterWithoutHpIsCreatedLyingDead) {
    KXHuman* p = MakeHuman(1, 0);
    // The HP has to be zero before InitObject, because the life state and the first motion are
    // chosen during the build.
    SetScoreHp(p, 0);
    p->InitObject();
    EXPECT_EQ(p->m_nLifeState, 4);
    EXPECT_EQ(p->m_nMotion, 12);
    KXHuman* pAlive = MakeHuman(1, 0);
    pAlive->InitObject();
    // The living character is the control case: it differs only in its HP and starts in motion 1
    // instead of 12.
    EXPECT_NE(pAlive->m_nLifeState, 4);
    EXPECT_EQ(pAlive->m_nMotion, 1);
}

TEST_F(HumanInitTest, ARebuildReplacesTheModels) {
    KXHuman* p = MakeHuman(1, 0);
    // The team gives the character a cloak, so the second build has two models to replace and not
    // just the body.
    p->m_cTeam = 1;
    p->InitObject();
    const SkinnedModel* pFirstBody = p->m_pModel;
    p->m_asPart[0] = 0;
    p->InitObject();
    ASSERT_NE(p->m_pModel, nullptr);
    ASSERT_NE(p->m_pCloakModel, nullptr);
    // ASan reports the old models if they were leaked; the new body belongs to the character.
    EXPECT_EQ(p->m_pModel->m_pOwnerObject, p);
    (void)pFirstBody;
}

TEST_F(HumanInitTest, ARemovedCharacterIsNotBuilt) {
    KXHuman* p = MakeHuman(1, 0);
    // A nonzero remove time alone stops the build, before the body or the shields are made.
    p->m_dwRemoveTime = 1;
    p->InitObject();
    EXPECT_EQ(p->m_pModel, nullptr);
    EXPECT_EQ(CountFilled(p->m_apShield), 0);
}

TEST_F(HumanInitTest, InvalidateReleasesTheBodyMeshes) {
    KXHuman* p = MakeHuman(1, 0);
    p->InitObject();
    // Reads p->m_pModel anew at each call, so the same lambda serves before and after the release.
    // Empty frame slots and frames without a mesh are skipped.
    const auto CountMeshes = [&]() {
        int n = 0;
        for (const SkeletonFrame* pFrame : p->m_pModel->m_apFrames) {
            n += pFrame != nullptr && pFrame->m_pMesh != nullptr ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(CountMeshes(), 0) << Log();
    p->InvalidateDeviceObjects();
    // The release drops the meshes but keeps the model and its frames; the count below would
    // dereference a null model otherwise.
    ASSERT_NE(p->m_pModel, nullptr);
    EXPECT_EQ(CountMeshes(), 0);
}

// The item is registered and worn, but no wing model type is set on the character, and the item
// alone is not enough to create the model.
TEST_F(HumanInitTest, AWingWithoutAModelTypeBuildsNoWing) {
    SetItem(7001, 3, 1);
    KXHuman* p = MakeHuman(1, 0);
    p->m_sWingItem = 7001;
    p->InitObject();
    EXPECT_EQ(p->m_pWingModel, nullptr);
}

} // namespace
