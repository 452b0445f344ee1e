// A character's mount: the mount model chosen from the mount item on both roads, the companion of a spent
// mount, the mount HP display, the mount skins and the mount and companion models.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_mount.h"
#include "characters/pet_slot.h"
#include "characters/test_human_equipment_fixture.h"
#include "core/core_services.h"
#include "field/field_mount_display.h"
#include "models/skinned_model.h"
#include "rules/character_record.h"
#include "rules/model_kinds.h"
#include "rules/pet_bits.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace humantest {
namespace {

// Fixture for the tests of this file: it registers the mount items and puts back the global state
// that mounts change.
class MountTest : public EquipmentTest {
protected:
    void SetUp() override {
        EquipmentTest::SetUp();
        // GetOwnCharacterRecord returns a reference to shared data that some tests write to, so a
        // copy is kept and TearDown assigns it back before the base fixture is taken down.
        m_savedRecord = GetOwnCharacterRecord();
        // The mount models' items: index i has mesh i - 300 and texture 1, model class 31.
        for (int i = 315; i <= 352; ++i) {
            // Index 320, for example, gets mesh 20 and texture 1. The expected meshes in the ride
            // cases below come from this rule.
            SetItem(i, i - 300, 1, 0, 0, {{18, 31}});
        }
    }
    void TearDown() override {
        GetOwnCharacterRecord() = m_savedRecord;
        g_FieldMountDisplay.m_bMountSpent = 0;
        EquipmentTest::TearDown();
    }
    // The status panel's mount bar (65625) and its value (65618) and maximum (65619) texts.
    void AddMountControls() {
        // The bar starts with a maximum of 100 and the texts with "untouched", so a test can tell
        // a display that was written from one that was left alone.
        m_pBar = new SProgressBar(-1, 50, 100, 0, 0, 50, 8, 0xFFFFFFFF, 0, 0);
        m_pBar->SetControlId(65625);
        m_pField->m_pControlContainer->AddControl(m_pBar);
        m_pValueText = new SText(-1, "untouched", 0xFFFFFFFF, 0, 0, 50, 16, 0, 0, 1, 0);
        m_pValueText->SetControlId(65618);
        m_pField->m_pControlContainer->AddControl(m_pValueText);
        m_pMaximumText = new SText(-1, "untouched", 0xFFFFFFFF, 0, 0, 50, 16, 0, 0, 1, 0);
        m_pMaximumText->SetControlId(65619);
        m_pField->m_pControlContainer->AddControl(m_pMaximumText);
    }
    // These stay null until AddMountControls has run. They are plain pointers for the checks; the
    // controls themselves are handed to the field's container.
    SProgressBar* m_pBar = nullptr;
    SText* m_pValueText = nullptr;
    SText* m_pMaximumText = nullptr;
    // An appearance whose slot 14 holds the code (its low 12 bits; the high bits go to the extension).
    static AppearanceRecord MountRecord(KXHuman& rHuman, int nCode, int nRefine) {
        AppearanceRecord r{};
        // The refine level takes the top four bits. Code 7580 with refine 12 gives 0xD9C | 0xC000,
        // that is 0xCD9C.
        r.m_awItems[14] = uint16_t((nCode & 0xFFF) | (nRefine << 12));
        // Bits 12 and 13 of the code go to bits 2 and 3 of this byte and its other bits are kept;
        // for 7580 that is 1 << 2. It is written to the character itself, so the record must be
        // applied to the same character.
        rHuman.m_acItemCodeHigh[2] = uint8_t((rHuman.m_acItemCodeHigh[2] & ~0x0C) | ((nCode >> 12) & 3) << 2);
        return r;
    }
    CharacterRecord m_savedRecord{};
};

// One mount code with its refine level, and what the appearance should make of it. For a row with
// bMounted 0 the model number, parts and tints are not compared.
struct RideCase {
    const char* szName;
    int nCode;
    int nRefine;
    int bMounted;
    int nModelNumber;
    // Laid out in pairs, so entry 2 * k is the mesh and 2 * k + 1 the texture of part k.
    int anParts[6]; // meshes and textures of mount parts 0..2
    int anTints[3];
};

// Code 2365 has index 320, so its mesh is 320 - 300 = 20 and its model number 320 - 315 = 5. Codes
// 2383 and 2387 share model number 21, but the first shows the item's mesh 36 and the second has
// meshes 10 and 11 of its own. The refine level appears as the tint, on parts that depend on the
// mount.
const RideCase kRideCases[] = {
    {"PlainMount", 2365, 4, 1, 5, {20, 1, 20, 1, 0, 0}, {4, 4, 0}},
    {"RowOfPart2Meshes", 2368, 3, 1, 8, {23, 1, 23, 1, 3, 0}, {0, 0, 3}},
    {"AsOwnLookWithoutIt", 2383, 2, 1, 21, {36, 1, 36, 1, 8, 0}, {2, 2, 2}},
    {"OwnLook", 2387, 2, 1, 21, {10, 1, 10, 1, 11, 0}, {0, 0, 2}},
    {"NotAMount", 1300, 2, 0, 0, {0, 0, 0, 0, 0, 0}, {0, 0, 0}},
    {"SpecialModel", 2963, 0, 1, 2, {3, 0, 3, 0, 0, 0}, {0, 0, 0}},
    {"ExtraMount", 7580, 12, 1, 20, {90, 0, 0, 0, 0, 0}, {12, 0, 0}},
    {"ExtraMountGlowCapped", 7580, 15, 1, 20, {90, 0, 0, 0, 0, 0}, {15, 0, 0}},
};

class RideTest : public MountTest, public ::testing::WithParamInterface<RideCase> {};

TEST_P(RideTest, AppearanceChoosesTheMountModel) {
    const RideCase& c = GetParam();
    KXHuman* p = AddHuman(2000);
    p->ApplyCharacterAppearance(MountRecord(*p, c.nCode, c.nRefine));
    EXPECT_EQ(p->m_bMounted, c.bMounted);
    if (c.bMounted == 0) {
        // Kind -1 marks a character without a mount; nothing else about the mount is checked then.
        EXPECT_EQ(p->m_sMountKind, -1);
        return;
    }
    EXPECT_EQ(p->m_sMountModelNumber, c.nModelNumber);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p->m_asMountPart[i], c.anParts[i]) << i;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p->m_acMountPartGlow[i], c.anTints[i]) << i;
    }
    // The comparison covers all 16 bytes, so the previous glow must match the current one beyond
    // the three parts checked above.
    EXPECT_EQ(0, std::memcmp(p->m_acMountPartGlowPrev, p->m_acMountPartGlow, 16));
}

INSTANTIATE_TEST_SUITE_P(Mounts, RideTest, ::testing::ValuesIn(kRideCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(MountTest, MountGlowSwitchedOffLeavesTheExtraMountDark) {
    // The setting works in reverse: 1 switches the glow off. The same code and refine level give a
    // tint of 12 in the ExtraMount case.
    GetSettings().m_nNewMountGlow = 1;
    KXHuman* p = AddHuman(2000);
    p->ApplyCharacterAppearance(MountRecord(*p, 7580, 12));
    EXPECT_EQ(p->m_acMountPartGlow[0], 0);
}

TEST_F(MountTest, SpentOwnMountBecomesACompanion) {
    KXHuman* p = AddHuman(5);
    // The character has to be the field's own one, because the pet data is read from the own
    // character record filled in below.
    m_pField->m_pMyHuman = p;
    // A mount whose PetBits hold aptitudes but no HP share.
    GetOwnCharacterRecord().m_aEquipment[14] = MakePetSlot({10, 10, 10, 10, 10}, 2365);
    p->ApplyCharacterAppearance(MountRecord(*p, 2365, 4));
    // m_nAptitudeCode is a packed value: bits 21 and 22 form a number, 3 for this pet, and bit 20
    // is a flag of its own.
    EXPECT_EQ((p->m_nAptitudeCode >> 21) & 3, 3);
    EXPECT_NE(p->m_nAptitudeCode & (1 << 20), 0);
    EXPECT_EQ(p->m_bHasCompanion, 1);
    EXPECT_EQ(p->m_bMounted, 0);
    // Mesh 20 is the one code 2365 would have as a ridden mount; here it goes to the companion's
    // parts, with the mount's model type.
    EXPECT_EQ(p->m_asCompanionPart[0], 20);
    EXPECT_EQ(p->m_nCompanionModelType, p->m_nMountModelType);
    // Set before the refresh, since the companion model takes its scale when it is built: 2 times
    // m_fCompanionScale.
    p->m_fScale = 2.0f;
    p->RefreshPartMeshes();
    // The refresh builds a companion in place of a mount. It runs with a frame time of 8, where a
    // ridden mount has 40.
    EXPECT_EQ(p->m_pMountModel, nullptr);
    ASSERT_NE(p->m_pCompanionModel, nullptr);
    EXPECT_EQ(p->m_pCompanionModel->m_nFrameTime, 8);
    EXPECT_EQ(p->m_pCompanionModel->m_nOrientationMode, 0);
    EXPECT_FLOAT_EQ(p->m_pCompanionModel->m_vScale.x, 2.0f * p->m_fCompanionScale);
    EXPECT_EQ(p->m_pCompanionModel->m_pOwnerObject, p);
    // The rule switched off: ridden again.
    g_bPetAptitudeRule = 0;
    p->ApplyCharacterAppearance(MountRecord(*p, 2365, 4));
    // The rule is global, so it is switched on again at once, before the checks.
    g_bPetAptitudeRule = 1;
    EXPECT_EQ(p->m_bHasCompanion, 0);
    EXPECT_EQ(p->m_bMounted, 1);
}

// On the record road the missing ride alone keeps the character on foot, and the own display is
// written with zeros and not left as it was.
TEST_F(MountTest, RecordMountWithoutRideIsNotRidden) {
    KXHuman* p = AddHuman(5);
    m_pField->m_pMyHuman = p;
    AddMountControls();
    CharacterRecord rec{};
    rec.m_aEquipment[14] = MakePetSlot({1, 1, 1, 1, 1}, 2365); // ability 80 (its ride) is 0
    p->ApplyCharacterRecord(rec);
    EXPECT_EQ(p->m_bMounted, 0);
    EXPECT_STREQ(m_pValueText->GetText(), "0");
    EXPECT_STREQ(m_pMaximumText->GetText(), "0");
    EXPECT_EQ(m_pBar->m_nValue, 0);
    EXPECT_EQ(g_FieldMountDisplay.m_bMountSpent, 1) << "no ride left";
    // The mount stays in its slot: applying the record changes the character and the display but
    // not the item code.
    EXPECT_EQ(rec.m_aEquipment[14].m_nItemCode, 2365);
}

TEST_F(MountTest, FixedMountIsRiddenAndShowsItsHp) {
    KXHuman* p = AddHuman(5);
    m_pField->m_pMyHuman = p;
    AddMountControls();
    // Set to spent beforehand, so the 0 checked below proves that the call cleared it.
    g_FieldMountDisplay.m_bMountSpent = 1;
    CharacterRecord rec{};
    rec.m_aEquipment[14].m_nItemCode = 3985;
    p->ApplyCharacterRecord(rec);
    EXPECT_EQ(p->m_bMounted, 1);
    EXPECT_EQ(p->m_bMountedPrev, 1);
    // Code 3985 has index 344, which makes the model number 29.
    EXPECT_EQ(p->m_sMountModelNumber, 344 - 315);
    // Index 29 is past the HP table: the first entry.
    EXPECT_EQ(m_pBar->m_nMaximum, MountMaxHpTable[0]);
    // The current HP is 0 and the character rides all the same, because a fixed mount does not
    // depend on HP left.
    EXPECT_EQ(m_pBar->m_nValue, 0);
    EXPECT_STREQ(m_pMaximumText->GetText(), "7000");
    EXPECT_STREQ(m_pValueText->GetText(), "0");
    EXPECT_EQ(g_FieldMountDisplay.m_bMountSpent, 0) << "a fixed ride is never spent";
    // Asserted because the next line reads through it. The extra bar must get the same maximum as
    // the status panel's bar.
    ASSERT_TRUE(p->m_pExtraBar);
    EXPECT_EQ(p->m_pExtraBar->m_nMaximum, MountMaxHpTable[0]);
}

TEST_F(MountTest, RecordMountTakesTheSkinOfItsSlot) {
    KXHuman* p = AddHuman(2000);
    AddMountControls();
    CharacterRecord rec{};
    rec.m_aEquipment[14].m_nItemCode = 2960;
    // The second number, 41, is the skin. Its row has class 31, mesh 19 and tint 255.
    rec.m_aEquipment[14].m_aEffects[2] = {1, 41};
    p->ApplyCharacterRecord(rec);
    EXPECT_EQ(p->m_bMounted, 1);
    // Class 31 would also come from the item, so the mesh is what proves the skin: index 344 has
    // mesh 44 in the item table, not 19.
    EXPECT_EQ(p->m_nMountModelType, 31);
    EXPECT_EQ(p->m_asMountPart[0], 19);
    EXPECT_EQ(p->m_acMountPartGlow[0], 255);
    // A preview's record leaves the own mount display alone.
    EXPECT_EQ(m_pBar->m_nMaximum, 100);
    EXPECT_STREQ(m_pMaximumText->GetText(), "untouched");
}

TEST_F(MountTest, SkinNumbers) {
    KXHuman* p = AddHuman(2000);
    // Values found in none of the rows used below, so each check can tell a field that was kept
    // from one that was written.
    p->m_nMountModelType = 77;
    p->m_fMountScale = 3.0f;
    p->m_asMountPart[0] = 5;
    p->m_asMountPart[6] = 9;
    // Outside the skins: nothing.
    p->SetMountByNumber(10);
    // Together with 10 this tests both sides of the range; the planted 5 must survive both calls.
    p->SetMountByNumber(201);
    EXPECT_EQ(p->m_asMountPart[0], 5);
    // Skin 54 has no row: the parts go, class and factor stay.
    p->SetMountByNumber(54);
    // Clearing does not reach entry 6, the mesh of part 3, so the 9 planted there remains. A row
    // that uses part 3 has to write it itself.
    EXPECT_EQ(p->m_asMountPart[0], 0);
    EXPECT_EQ(p->m_asMountPart[6], 9);
    EXPECT_EQ(p->m_nMountModelType, 77);
    EXPECT_FLOAT_EQ(p->m_fMountScale, 3.0f);
    // Skin 44 fills part 3 too; 19 keeps the factor.
    p->SetMountByNumber(44);
    EXPECT_EQ(p->m_nMountModelType, 59);
    EXPECT_EQ(p->m_asMountPart[4], 1);
    EXPECT_EQ(p->m_asMountPart[6], 1);
    EXPECT_FLOAT_EQ(p->m_fMountScale, 1.0f);
    // Skin 44 has just set the factor to 1.0, so 3.0 is planted again to show that skin 19 does
    // not touch it.
    p->m_fMountScale = 3.0f;
    p->SetMountByNumber(19);
    EXPECT_FLOAT_EQ(p->m_fMountScale, 3.0f);
    EXPECT_EQ(p->m_acMountPartGlowPrev[2], 13);
    p->SetMountByNumber(48);
    // Skin 48 has no fixed factor in its row; it is looked up from the row's class 31 and mesh 17.
    EXPECT_FLOAT_EQ(p->m_fMountScale, GetModelKindFactor(31, 17));
    // Bit 1 of the score flags keeps the mount as it is.
    p->m_Score.m_byFlags = 2;
    p->SetMountByNumber(41);
    // Skins 48 and 41 both have class 31, so this would hold either way. The glow below decides
    // it, because skin 41 would have set 255.
    EXPECT_EQ(p->m_nMountModelType, 31);
    EXPECT_NE(p->m_acMountPartGlow[0], 255);
}

// The class and mesh of a mount and the body class of its rider, with the orientation, scale and
// shading that the built models should have.
struct MountModelCase {
    const char* szName;
    int nClass;
    int nPart0Mesh;
    int nBodyClass;
    int nOrientation;
    float fScale; // with m_fScale 2 and m_fMountScale 1.5
    int bAltGlow;
};

// The usual scale is 2 * 1.5 = 3.0, but a body of class 40 leaves out its own 2 and gives 1.5.
// Class 20 turns the rider by mode 3, or 4 with mesh 7. The alternative glow comes on for mesh 90
// or for class 90.
const MountModelCase kMountModelCases[] = {
    {"Horse", 31, 8, 1, 2, 3.0f, 0},
    {"Class20Mesh7", 20, 7, 1, 4, 3.0f, 0},
    {"Class20", 20, 1, 1, 3, 3.0f, 0},
    {"BodyClass40KeepsTheMountScale", 31, 8, 40, 2, 1.5f, 0},
    {"ExtraMountShading", 31, 90, 1, 2, 3.0f, 1},
    {"NewMountClassShading", 90, 0, 1, 2, 3.0f, 1},
};

class MountModelTest : public MountTest, public ::testing::WithParamInterface<MountModelCase> {};

TEST_P(MountModelTest, BuildsTheRiddenModel) {
    const MountModelCase& c = GetParam();
    KXHuman* p = AddHuman(2000);
    // The mount fields are filled in directly, so the test covers the building of the model
    // without the choice of a mount from an item.
    p->m_bMounted = 1;
    p->m_nMountModelType = c.nClass;
    p->m_asMountPart[0] = int16_t(c.nPart0Mesh);
    p->m_nModelClass = c.nBodyClass;
    p->m_fScale = 2.0f;
    p->m_fMountScale = 1.5f;
    // The body model must exist before the refresh, which sets the rider's orientation mode on it.
    p->m_pModel = new SkinnedModel(p->m_asPart, p->m_acPartGlow, 0, 0, nullptr, 1, 0, 1);
    p->RefreshPartMeshes();
    ASSERT_NE(p->m_pMountModel, nullptr);
    EXPECT_EQ(p->m_pMountModel->m_nModelType, c.nClass);
    EXPECT_EQ(p->m_pMountModel->m_aParts[0].m_wMesh, c.nPart0Mesh);
    // The mount places itself; the rider takes the mount class's fixed turn on its saddle, so the
    // drawing's rider offsets apply.
    EXPECT_EQ(p->m_pMountModel->m_nOrientationMode, 0);
    EXPECT_EQ(p->m_pModel->m_nOrientationMode, c.nOrientation);
    EXPECT_FLOAT_EQ(p->m_pMountModel->m_vScale.y, c.fScale);
    EXPECT_EQ(p->m_pMountModel->m_bAltGlowActive, c.bAltGlow);
    EXPECT_EQ(p->m_pMountModel->m_nFrameTime, 40);
    EXPECT_EQ(p->m_pMountModel->m_pOwnerObject, p);
    // A ridden mount and a companion are not shown together.
    EXPECT_EQ(p->m_pCompanionModel, nullptr);
    // A rebuild replaces the model (ASan sees the old one go).
    p->RefreshPartMeshes();
    EXPECT_NE(p->m_pMountModel, nullptr);
    // Off the mount the body places itself again.
    p->m_bMounted = 0;
    p->RefreshPartMeshes();
    EXPECT_EQ(p->m_pMountModel, nullptr);
    EXPECT_EQ(p->m_pModel->m_nOrientationMode, 0);
}

INSTANTIATE_TEST_SUITE_P(Mounts, MountModelTest, ::testing::ValuesIn(kMountModelCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(MountTest, FlightRidesTheFlyingMount) {
    KXHuman* p = AddHuman(5);
    m_pField->m_pMyHuman = p;
    g_FieldMountDisplay.m_bFlying = 1;
    // A mesh left over from another mount, which the flying mount must replace with 0.
    p->m_asMountPart[0] = 12;
    p->RefreshPartMeshes();
    // RefreshPartMeshes makes the change itself: nobody set m_bMounted, yet it is 1 afterwards
    // with class 40.
    EXPECT_EQ(p->m_bMounted, 1);
    EXPECT_EQ(p->m_nMountModelType, 40);
    EXPECT_EQ(p->m_asMountPart[0], 0);
    ASSERT_NE(p->m_pMountModel, nullptr);
    EXPECT_EQ(p->m_pMountModel->m_nModelType, 40);
    // Another character is not the one flying.
    KXHuman* pOther = AddHuman(6);
    // m_bFlying is still on and is a single flag for the whole field, so it must be applied to the
    // own character alone.
    pOther->RefreshPartMeshes();
    EXPECT_EQ(pOther->m_bMounted, 0);
    EXPECT_EQ(pOther->m_pMountModel, nullptr);
}

} // namespace
} // namespace humantest
