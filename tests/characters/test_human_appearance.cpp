// A character's look from its appearance record and from a character record: the part table and its byte
// tables for sets of equipment, costumes, back pieces and wings; the part textures, the size, the model
// class, the head costume and the models built again after a device reset.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/kx_human.h"
#include "characters/test_human_equipment_fixture.h"
#include "core/core_services.h"
#include "models/skeleton_defs.h"
#include "rules/character_record.h"
#include "rules/item_slot.h"
#include "rules/model_kinds.h"

namespace humantest {
namespace {

// Items of the tests: mesh = code / 10 + 1, texture = code % 10, glow grade = code % 7.
constexpr int kFace = 31, kHelmet = 1200, kBody = 1300, kLegs = 1400, kGloves = 1500, kBoots = 1600;
// The wing code 7001 is larger than 4095, so it does not fit the 12 code bits of an appearance
// word and needs an extension from m_acItemCodeHigh. The other codes fit as they are.
constexpr int kLeftWeapon = 1700, kRightWeapon = 1800, kBackPiece = 2500, kWing = 7001;

// Mesh, texture and glow grade are computed from the item code, so a test can tell from the
// numbers in a part which item reached it. Item 1200 has mesh 121, texture 0 and glow grade 3.
class AppearanceTest : public EquipmentTest {
protected:
    void SetUp() override {
        EquipmentTest::SetUp();
        for (int n :
             {kFace, kHelmet, kBody, kLegs, kGloves, kBoots, kLeftWeapon, kRightWeapon, 3500, 3503, 4600, 4609}) {
            SetItem(n, n / 10 + 1, n % 10, n % 7);
        }
        SetItem(kBackPiece, 9, 24, 3); // back-piece texture 24: kind 1
        SetItem(kWing, 77, 1, 0);
    }
    // A record whose slots hold the given codes with refine tier r in the high bits.
    static AppearanceRecord Record(std::initializer_list<std::pair<int, int>> slots) {
        // Slots that are not listed stay 0, which means no item. A slot listed twice keeps its
        // last word, and the slot number is not checked, so it must lie inside m_awItems.
        AppearanceRecord r{};
        for (const auto& [nSlot, wWord] : slots) {
            r.m_awItems[nSlot] = uint16_t(wWord);
        }
        return r;
    }
    // The low 12 bits carry the code and the top 4 the refine tier from 0 to 15. W(1300, 3) is
    // 0x0514 | 0x3000 = 0x3514. A code above 4095 loses its upper bits here without notice.
    static uint16_t W(int nCode, int nRefine = 0) { return uint16_t((nCode & 0xFFF) | (nRefine << 12)); }
};

TEST_F(AppearanceTest, EquipmentSetFillsThePartTable) {
    KXHuman* p = AddHuman(2000);
    const AppearanceRecord r = Record({{0, W(kFace, 1)},
                                       {1, W(kHelmet, 2)},
                                       {2, W(kBody, 3)},
                                       {3, W(kLegs)},
                                       {4, W(kGloves)},
                                       {5, W(kBoots, 15)},
                                       {6, W(kLeftWeapon, 6)},
                                       {7, W(kRightWeapon, 7)}});
    p->ApplyCharacterAppearance(r);
    EXPECT_EQ(p->m_sFaceCode, kFace);
    EXPECT_EQ(p->m_sFaceCode2, kHelmet);
    // This list is in part order, not slot order, and the two differ for the hands: slot 6, the
    // left weapon, fills part 7, and slot 7 fills part 6. The refine list below ends in 7, 6 for
    // the same reason.
    const int anPartCode[8] = {kFace, kHelmet, kBody, kLegs, kGloves, kBoots, kRightWeapon, kLeftWeapon};
    const int anRefine[8] = {1, 2, 3, 0, 0, 15, 7, 6};
    for (int part = 0; part < 8; ++part) {
        EXPECT_EQ(p->m_asPart[part * 2], anPartCode[part] / 10 + 1) << part;
        EXPECT_EQ(p->m_asPart[part * 2 + 1], anPartCode[part] % 10) << part;
        EXPECT_EQ(p->m_acPartRefine[part], anRefine[part]) << part;
        EXPECT_EQ(p->m_acPartGlow[part], anPartCode[part] % 7) << part;
    }
    // The copies taken at the end of the apply.
    EXPECT_EQ(0, std::memcmp(p->m_acPartPrev, p->m_acPartRefine, 8));
    EXPECT_EQ(0, std::memcmp(p->m_acPartPrev + 8, p->m_acPartGlow, 8));
}

// The extension bits are read during the apply, so they are set before it. Item 1400 exists with
// mesh 141, so the zeros in part 3 show that its extended code 13688 was used and rejected, not
// that the item was unknown.
TEST_F(AppearanceTest, HighBitsExtendTheCodeAndPast9999IsEmpty) {
    KXHuman* p = AddHuman(2000);
    SetItem(4096 + 1300, 42, 5, 0);   // 5396: slot 2 with extension 1
    p->m_acItemCodeHigh[0] = 1 << 4;  // pair 2 = slot 2: +4096
    p->m_acItemCodeHigh[0] |= 3 << 6; // pair 3 = slot 3: +3 x 4096 -> 13688 + ... past 9999
    p->ApplyCharacterAppearance(Record({{2, W(1300)}, {3, W(1400)}}));
    EXPECT_EQ(p->m_asPart[4], 42);
    EXPECT_EQ(p->m_asPart[5], 5);
    EXPECT_EQ(p->m_asPart[6], 0);
    EXPECT_EQ(p->m_asPart[7], 0);
}

// One character goes through three applies, and the order carries the test. The appearance path
// must leave the 55 and 6 in place so that the record path has something to clear, and helmet 3503
// then fills the part with mesh 351.
TEST_F(AppearanceTest, FaceHelmetKeepsOrClearsTheHelmetPart) {
    // The appearance path leaves part 1 as it was.
    KXHuman* p = AddHuman(2000);
    p->m_asPart[2] = 55;
    p->m_asPart[3] = 6;
    p->ApplyCharacterAppearance(Record({{0, W(kFace)}, {1, W(3500)}}));
    EXPECT_EQ(p->m_asPart[2], 55);
    EXPECT_EQ(p->m_asPart[3], 6);
    // The record path clears it.
    CharacterRecord rec{};
    rec.m_aEquipment[0].m_nItemCode = kFace;
    rec.m_aEquipment[1].m_nItemCode = 3500;
    p->ApplyCharacterRecord(rec);
    EXPECT_EQ(p->m_asPart[2], 0);
    EXPECT_EQ(p->m_asPart[3], 0);
    // Any other helmet shows its own part.
    p->ApplyCharacterAppearance(Record({{0, W(kFace)}, {1, W(3503)}}));
    EXPECT_EQ(p->m_asPart[2], 3503 / 10 + 1);
}

// A word for slot 12 and the head item it must give, where 0 stands for no costume.
struct CostumeWordCase {
    const char* szName;
    uint16_t wWord;
    int nHeadItem;
};

const CostumeWordCase kCostumeWords[] = {
    {"TransformCostumeByItsLowBits", uint16_t(4085 | (3 << 12)), 4085},
    {"BelowTheCostumes", 4149, 0},
    {"FirstCostume", 4150, 4150},
    {"GapBetweenTheRanges", 4250, 0},
    {"SecondRange", 4300, 4300},
    {"LastCostume", 4496, 4496},
    {"PastTheCostumes", 4497, 0},
    {"RefinedCostumeIsNone", uint16_t(4150 | (2 << 12)), 0},
};

class CostumeWordTest : public AppearanceTest, public ::testing::WithParamInterface<CostumeWordCase> {};

// Costume codes from 4150 up need more than 12 bits, so they are matched as whole words. Adding
// refine bits to 4150 (0x1036) gives 0x3036 = 12342, which is in no range and yields 0. Code 4085
// (0xFFF5 without its upper tier bits would be 0xFF5) is matched by its low 12 bits, so tier 3
// does not hide it.
TEST_P(CostumeWordTest, ChoosesTheHeadItem) {
    KXHuman* p = AddHuman(2000);
    p->ApplyCharacterAppearance(Record({{12, GetParam().wWord}}));
    EXPECT_EQ(p->m_sHeadItem, GetParam().nHeadItem);
}

INSTANTIATE_TEST_SUITE_P(Words, CostumeWordTest, ::testing::ValuesIn(kCostumeWords),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(AppearanceTest, BackPieceWingAndSlot13) {
    KXHuman* p = AddHuman(2000);
    p->m_sFragCount = 450;           // 450 x 9 / 900: step 4
    // The wing word holds 7001 - 4096 = 2905, and this pair adds the 4096 back. The tier 15 in the
    // same word comes out as m_cWingGlowCode.
    p->m_acItemCodeHigh[2] = 1 << 6; // slot 19's pair: the wing code is 4096 + its low bits
    p->ApplyCharacterAppearance(
        Record({{15, W(kBackPiece)}, {19, W(kWing - 4096, 15)}, {13, W(769, 2)}, {11, W(786, 3)}}));
    EXPECT_EQ(p->m_sCloakItem, kBackPiece);
    EXPECT_EQ(p->m_sCloakTexture, 24);
    EXPECT_EQ(p->m_cTeam, 1);
    EXPECT_EQ(p->m_cCloakGlow, 3);
    EXPECT_EQ(p->m_cCloakRefine, 4);
    EXPECT_EQ(p->m_sWingItem, kWing);
    EXPECT_EQ(p->m_cWingGlowCode, 15);
    EXPECT_EQ(p->m_sBackCode, 769);
    EXPECT_EQ(p->m_sBackStage, 3);
    // Two levels share this byte: 1 in the low four bits and 3 in the high four, 49 in all.
    EXPECT_EQ(p->m_cSpecialLevel, 1 + 3 * 16);
    // No back piece: only the kind goes.
    p->ApplyCharacterAppearance(Record({}));
    // An empty record resets m_cTeam but leaves the old item code behind. Whether a back piece is
    // worn must therefore be read from m_cTeam and not from m_sCloakItem.
    EXPECT_EQ(p->m_cTeam, 0);
    EXPECT_EQ(p->m_sCloakItem, kBackPiece);
}

// On this path refine level and refine code come from the effects of the equipment slots, not from
// bits in a word. Effect pair {43, 12} gives part 2 the code 43.
TEST_F(AppearanceTest, RecordPathTakesRefineFromTheSlots) {
    KXHuman* p = AddHuman(2000);
    CharacterRecord rec{};
    rec.m_aEquipment[0].m_nItemCode = kFace;
    rec.m_aEquipment[0].m_aEffects[2] = {7, 4}; // back-piece variant 4
    rec.m_aEquipment[2].m_nItemCode = kBody;
    rec.m_aEquipment[2].m_aEffects[0] = {43, 12}; // refine code 43, level 12
    rec.m_aEquipment[6].m_nItemCode = kLeftWeapon;
    rec.m_aEquipment[7].m_nItemCode = kRightWeapon;
    rec.m_aEquipment[9].m_nItemCode = 12000; // outside the table: cleared in the record
    rec.m_aEquipment[12].m_nItemCode = 4500; // no filter on this path
    p->ApplyCharacterRecord(rec);
    // The apply writes to the record it is given: a code outside the item table is set to 0 in the
    // caller's copy. Pass a copy if the original is still needed.
    EXPECT_EQ(rec.m_aEquipment[9].m_nItemCode, 0);
    EXPECT_EQ(p->m_cCostumeByte, 4);
    // The appearance path turns words past 4496 into 0, but the record path takes 4500 as it is.
    EXPECT_EQ(p->m_sHeadItem, 4500);
    EXPECT_EQ(p->m_asPart[12], kRightWeapon / 10 + 1);
    EXPECT_EQ(p->m_asPart[14], kLeftWeapon / 10 + 1);
    EXPECT_EQ(p->m_acPartRefine[2], GetItemRefineLevel(rec.m_aEquipment[2]));
    EXPECT_EQ(p->m_acPartExtra[2], 43);
    EXPECT_EQ(p->GetBackPieceVariantTexture(24), 123);
}

// One byte for a slot, with the refine tier and glow grade the part has beforehand. At a low tier
// the whole byte is the refine code. At a high tier the low four bits give the code and the high
// four a signed step for the glow.
struct PartTextureCase {
    const char* szName;
    int nSlot;
    uint8_t byByte;
    uint8_t byRefine;
    uint8_t byGlow;
    uint8_t byExtra;   // expected refine code
    uint8_t byGlowOut; // expected glow grade
};

// For high tiers the code is the low nibble + 115, or 0 for a zero nibble, and the glow is 8 +
// step. Byte 0xF2 gives 2 + 115 = 117, and F counts as -1, so the glow is 8 - 1 = 7. A zero step
// leaves a body part's glow alone but gives a hand 8, and a glow that is already 5 stays.
const PartTextureCase kPartTextureCases[] = {
    {"LowRefineTakesTheByte", 2, 0x35, 3, 1, 0x35, 1},
    {"HighRefineTakesTheLowNibblePlus115", 2, 0x35, 12, 1, 120, 11},
    {"HighRefineZeroNibble", 2, 0x30, 12, 1, 0, 11},
    {"HighNibbleZeroLeavesABodyPart", 2, 0x05, 12, 2, 120, 2},
    {"NegativeStep", 3, 0xF2, 12, 0, 117, 7},
    {"BrightGlowStays", 2, 0x35, 12, 5, 120, 5},
    {"HandTakesTheStepEvenAtZero", 6, 0x05, 12, 2, 120, 8},
    {"HandsSwap", 7, 0x21, 10, 0, 116, 10},
};

class PartTextureTest : public AppearanceTest, public ::testing::WithParamInterface<PartTextureCase> {};

// The byte is indexed by slot but the results by part, so slots 6 and 7 are swapped here as in the
// apply. Tier and glow must be set before the call, because SetPartTextures chooses its rule from
// them.
TEST_P(PartTextureTest, RefineCodeAndGlow) {
    const PartTextureCase& c = GetParam();
    KXHuman* p = AddHuman(2000);
    const int nPart = c.nSlot == 6 ? 7 : c.nSlot == 7 ? 6 : c.nSlot;
    p->m_acPartRefine[nPart] = c.byRefine;
    p->m_acPartGlow[nPart] = c.byGlow;
    uint8_t ab[16] = {};
    ab[c.nSlot] = c.byByte;
    p->SetPartTextures(ab);
    EXPECT_EQ(p->m_acPartExtra[nPart], c.byExtra);
    EXPECT_EQ(p->m_acPartGlow[nPart], c.byGlowOut);
}

INSTANTIATE_TEST_SUITE_P(Bytes, PartTextureTest, ::testing::ValuesIn(kPartTextureCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// A size and the conditions that change the scale made from it. A cap setting of 0 means the
// built-in cap of 500 applies, and a scene of 0 keeps the fixture's scene.
struct SizeCase {
    const char* szName;
    int nId;
    int nScene; // 0: the field scene
    float fSize;
    int nLevel;
    int nCapSetting;
    int nScaleOff;
    int nCostumeItem;
    float fScale;
};

// For a player the scale is (size / 4000 + 1) x 0.9. Size 1000 gives 1.125 without a cap; a cap of
// 500 brings it to 1.0125 and a cap of 800 to 1.08. With scaling switched off just the 0.9 is
// left.
const SizeCase kSizeCases[] = {
    {"MonsterOnTheField", 2000, 0, 1000.0f, 0, 0, 0, 0, 1.35f},
    {"PlayerIsCapped", 5, 0, 1000.0f, 10, 0, 0, 0, (500.0f / 4000.0f + 1.0f) * 0.9f},
    {"HighLevelPlayerIsNotCapped", 5, 0, 1000.0f, 500, 0, 0, 0, 1.125f},
    {"CapFromTheSettings", 5, 0, 1000.0f, 10, 800, 0, 0, 1.08f},
    {"ScalingSwitchedOff", 5, 0, 1000.0f, 10, 0, 1, 0, 0.9f},
    {"MonsterInTheSelectScene", 2000, kSceneKindSelectChar, 400.0f, 0, 0, 0, 0, 0.99f},
    {"SmallCostume", 2000, 0, 0.0f, 0, 0, 0, 7634, 0.9f * 1.35f},
    {"LargeCostume", 2000, 0, 0.0f, 0, 0, 0, 7642, 0.9f},
};

class SizeTest : public AppearanceTest, public ::testing::WithParamInterface<SizeCase> {};

// Despite its name, SetAnimationSpeed is the call that computes m_fScale. Level, settings, costume
// and scene are read during it, so all of them are set first.
TEST_P(SizeTest, ScaleOfTheSize) {
    const SizeCase& c = GetParam();
    if (c.nScene != 0) {
        m_pField->m_nSceneId = c.nScene;
    }
    KXHuman* p = AddHuman(c.nId);
    p->m_Score.m_nLevel = int16_t(c.nLevel);
    GetSettings().m_nConScaleMax = c.nCapSetting;
    GetSettings().m_nConScale = c.nScaleOff;
    p->m_sCostumeItem = int16_t(c.nCostumeItem);
    p->SetAnimationSpeed(c.fSize);
    EXPECT_NEAR(p->m_fScale, c.fScale, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeTest, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The class comes from the value paired with 18 in the item's effects, and the model type follows
// from the class. Costume 7634 is resolved through item 206, so its class is 9 although 7634 has
// no entry made here.
TEST_F(AppearanceTest, ModelKindFromTheFaceItem) {
    SetItem(31, 4, 0, 0, 0, {{18, 2}});
    SetItem(206, 4, 0, 0, 0, {{18, 9}}); // the look code of costume item 7634
    SetItem(25, 4, 0, 0, 0, {{18, 1}});
    KXHuman* p = AddHuman(2000);
    p->SetModelKind(31);
    EXPECT_EQ(p->m_nModelClass, 2);
    EXPECT_EQ(p->m_nModelType, ItemClassToModelKind(2));
    p->SetModelKind(7634);
    EXPECT_EQ(p->m_nModelClass, 9);
    // Face 25 grows with the third mastery of the score.
    const int16_t sMastery = 100;
    // The mastery is written by its byte offset in the score, so moving a field ahead of it breaks
    // this line without a compile error. memcpy avoids writing an int16_t through a pointer of
    // another type.
    std::memcpy(reinterpret_cast<uint8_t*>(&p->m_Score) + 44, &sMastery, sizeof(sMastery));
    p->m_fScale = 1.0f;
    p->SetModelKind(25);
    EXPECT_NEAR(p->m_fScale, 1.3f, 1e-5f);
}

// Costume 4150 takes the body over: parts 0 to 5 lose mesh, texture, glow and both halves of their
// extra codes, while parts 6 and 7 keep theirs so the weapons stay visible. The filler values 7, 5
// and 3 make an untouched entry stand out from a cleared one.
TEST_F(AppearanceTest, HeadCostumeClearsTheBodyParts) {
    KXHuman* p = AddHuman(2000);
    for (int16_t& r : p->m_asPart) {
        r = 7;
    }
    for (uint8_t& r : p->m_acPartExtra) {
        r = 5;
    }
    std::memset(p->m_acPartGlow, 3, sizeof(p->m_acPartGlow));
    p->m_sHeadItem = 4150;
    p->m_nModelClass = 2;
    EXPECT_EQ(p->ApplyHeadCostume(), 16);
    EXPECT_EQ(p->m_nModelClass, 4);
    EXPECT_EQ(p->m_nModelType, 0);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(p->m_asPart[i], 0) << i;
    }
    EXPECT_EQ(p->m_asPart[12], 7); // the hands stay
    for (int part = 0; part < 6; ++part) {
        EXPECT_EQ(p->m_acPartRefine[part], 9);
        EXPECT_EQ(p->m_acPartGlow[part], 0);
        EXPECT_EQ(p->m_acPartExtra[part], 0);
        EXPECT_EQ(p->m_acPartExtra[8 + part], 0);
    }
    EXPECT_EQ(p->m_acPartExtra[6], 5);
    // The pair table keeps the parts and takes the second table.
    p->m_sHeadItem = 4378;
    p->m_asPart[0] = 7;
    // Costume 4378 goes the other way: the mesh in part 0 survives and the refine tier falls from
    // the 9 of the first costume to 0.
    EXPECT_EQ(p->ApplyHeadCostume(), 1172);
    EXPECT_EQ(p->m_asPart[0], 7);
    EXPECT_EQ(p->m_acPartRefine[0], 0);
}

struct RestoreCase {
    int nModelClass;
    int nModelType;
    int nBodyFlag;
};

class RestoreTest : public AppearanceTest, public ::testing::WithParamInterface<RestoreCase> {};

// The mesh of part 0 is 40, and parts whose own mesh is empty take it over, while part 3 keeps its
// 12. The body flag depends on the model class and ends up in m_nVariant.
TEST_P(RestoreTest, BodyFlagOfTheRebuiltBody) {
    const RestoreCase& c = GetParam();
    KXHuman* p = AddHuman(2000);
    p->m_nModelClass = c.nModelClass;
    p->m_nModelType = c.nModelType;
    p->m_fScale = 0.5f;
    p->m_asPart[0] = 40;
    p->m_asPart[6] = 12;
    p->RestoreDeviceObjects();
    ASSERT_NE(p->m_pModel, nullptr);
    EXPECT_EQ(p->m_pModel->m_nVariant, c.nBodyFlag);
    EXPECT_EQ(p->m_pModel->m_pOwnerObject, p);
    EXPECT_EQ(p->m_pModel->m_nFrameTime, 40);
    // Part 0 mesh 40 fills the empty body parts and the helmet with 40.
    EXPECT_EQ(p->m_pModel->m_aParts[1].m_wMesh, 40);
    EXPECT_EQ(p->m_pModel->m_aParts[2].m_wMesh, 40);
    EXPECT_EQ(p->m_pModel->m_aParts[3].m_wMesh, 12);
    EXPECT_FLOAT_EQ(p->m_pModel->m_vScale.x, 0.5f);
    // Model type 31 is flattened: its height scale is divided by 1.5, so 0.5 becomes about 0.333
    // while x stays 0.5.
    EXPECT_FLOAT_EQ(p->m_pModel->m_vScale.y, c.nModelType == 31 ? 0.5f / 1.5f : 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Classes, RestoreTest,
                         ::testing::Values(RestoreCase{4, 0, 1}, RestoreCase{8, 0, 1}, RestoreCase{36, 0, 1},
                                           RestoreCase{39, 0, 1}, RestoreCase{40, 0, 1}, RestoreCase{60, 0, 1},
                                           RestoreCase{63, 0, 0}, RestoreCase{1, 0, 0}, RestoreCase{5, 31, 0}));

// The back piece is a model of its own, with the refine step in m_aGlow[0] and the glow grade in
// m_aGlow[8]. It has no owner object, unlike the body. The second character has m_cTeam set as
// well, so its model type 20 is what keeps the piece away.
TEST_F(AppearanceTest, RestoreMakesTheBackPieceForClassBodies) {
    KXHuman* p = AddHuman(2000);
    p->m_nModelType = 1;
    p->m_cTeam = 2;
    p->m_sCloakTexture = 25;
    p->m_cCloakRefine = 4;
    p->m_cCloakGlow = 6;
    p->m_nMountModelType = 29;
    p->RestoreDeviceObjects();
    ASSERT_NE(p->m_pCloakModel, nullptr);
    EXPECT_EQ(p->m_pCloakModel->m_nModelType, 85);
    EXPECT_EQ(p->m_pCloakModel->m_aParts[0].m_wPicture, 25);
    EXPECT_EQ(p->m_pCloakModel->m_aGlow[0], 4);
    EXPECT_EQ(p->m_pCloakModel->m_aGlow[8], 6);
    EXPECT_EQ(p->m_pCloakModel->m_nOrientationMode, 1);
    EXPECT_EQ(p->m_pCloakModel->m_pOwnerObject, nullptr);
    // A monster body gets none.
    KXHuman* pMonster = AddHuman(2001);
    pMonster->m_nModelType = 20;
    pMonster->m_cTeam = 2;
    pMonster->RestoreDeviceObjects();
    EXPECT_EQ(pMonster->m_pCloakModel, nullptr);
}

struct NameCase {
    const char* szName;
    int nModelClass; // 4 gives the body flag, which numbers the parts from 21
    uint16_t awItems[8];
    const char* szPart0Mesh;
    const char* szPart0Picture;
    const char* szPart2Mesh;
    const char* szPart7Mesh; // the left hand, from slot 6
};

// Face 31: mesh 4, texture 1; body 1300: mesh 131, texture 0; weapons 1700 (left, slot 6) and 1800.
const NameCase kNameCases[] = {
    {"PlainSet",
     1,
     {31, 0, 1300, 0, 0, 0, 1700, 1800},
     "mesh\\ch0105.msh",
     "mesh\\ch0106.qet",
     "mesh\\ch03132.msh",
     "mesh\\ch08172.msh"},
    {"BodyFlagSet",
     4,
     {31, 0, 1300, 0, 0, 0, 1700, 1800},
     "mesh\\ch0125.msh",
     "mesh\\ch0126.qet",
     "mesh\\ch03152.msh",
     "mesh\\ch08192.msh"},
    {"NoWeapons",
     1,
     {31, 0, 0, 0, 0, 0, 0, 0},
     "mesh\\ch0105.msh",
     "mesh\\ch0106.qet",
     "mesh\\ch0301.msh",
     "mesh\\ch0801.msh"},
};

// File names start with the prefix in the skeleton table, so entry 0 is replaced by a fixed one
// for these tests. The table is global, and the old name has to be put back for the tests that
// follow.
class PartNameTest : public AppearanceTest, public ::testing::WithParamInterface<NameCase> {
protected:
    void SetUp() override {
        AppearanceTest::SetUp();
        // The whole buffer is copied before it is overwritten. m_szSavedName takes its size from
        // the table's own field, so the two stay equal if that field grows.
        std::memcpy(m_szSavedName, g_aSkeletonDefs[0].m_szName, sizeof(m_szSavedName));
        std::snprintf(g_aSkeletonDefs[0].m_szName, sizeof(g_aSkeletonDefs[0].m_szName), "mesh\\ch");
    }
    void TearDown() override {
        std::memcpy(g_aSkeletonDefs[0].m_szName, m_szSavedName, sizeof(m_szSavedName));
        AppearanceTest::TearDown();
    }
    char m_szSavedName[sizeof(g_aSkeletonDefs[0].m_szName)] = {};
};

// A name is the prefix, the part number from 1 and the mesh + 1. Body item 1300 has mesh 131 in
// part 2, hence ch03 and 132. The body flag adds 20 and gives 152. An empty part 2 beside face
// mesh 4 stays mesh 0 and reads ch0301.
TEST_P(PartNameTest, NamesOfTheBuiltBody) {
    const NameCase& c = GetParam();
    KXHuman* p = AddHuman(2000);
    AppearanceRecord r{};
    std::memcpy(r.m_awItems, c.awItems, sizeof(c.awItems));
    p->ApplyCharacterAppearance(r);
    // Class and type are set between the two calls: the apply has filled the parts, and
    // RestoreDeviceObjects builds the body from parts, class and type together. Type 0 leads to
    // the skeleton entry whose prefix was replaced.
    p->m_nModelClass = c.nModelClass;
    p->m_nModelType = 0;
    p->RestoreDeviceObjects();
    ASSERT_NE(p->m_pModel, nullptr);
    char szPicture[kPartNameSize] = {}, szMesh[kPartNameSize] = {};
    p->m_pModel->FormPartNames(0, szPicture, szMesh);
    EXPECT_STREQ(szMesh, c.szPart0Mesh);
    EXPECT_STREQ(szPicture, c.szPart0Picture);
    p->m_pModel->FormPartNames(2, szPicture, szMesh);
    EXPECT_STREQ(szMesh, c.szPart2Mesh);
    p->m_pModel->FormPartNames(7, szPicture, szMesh);
    EXPECT_STREQ(szMesh, c.szPart7Mesh);
}

INSTANTIATE_TEST_SUITE_P(Sets, PartNameTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
} // namespace humantest
