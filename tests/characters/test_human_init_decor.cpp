// The decorations of an initialisation: which bodies carry glowing billboards (slots, pictures, colours,
// sizes and anchors), rotating meshes and butterflies, and that a rebuild replaces them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "effects/effect_billboard.h"
#include "effects/effect_mesh.h"
#include "effects/shade.h"
#include "test_human_init_fixture.h"
#include "world/kx_creatures.h"
#include "world/terrain_zone.h"

namespace {

using namespace qeltest;

constexpr float kPi = 3.1415927f;

// One body and the decorations expected on it. Most rows differ in class and a few part meshes;
// the look of the first billboard stands for the others, whose presence is checked only through
// the slot masks. The initialisers must follow the order of declaration.
struct DecorCase {
    const char* szName;
    int32_t nClass;
    int16_t nFaceMesh = 0;
    int16_t nFaceTexture = 0;
    int16_t nHelmetMesh = 0;
    int16_t nLeftHandMesh = 0;
    uint8_t nTeam = 0;
    int32_t nZone = 0;
    // The only row that sets it gives class 16 the value 4, which removes the two glows that class
    // has with face texture 1.
    uint8_t nCostumeByte = 0;
    // Expected: slots of m_apAuraA filled (bit per slot), of m_apAuraB, rotating meshes and butterflies.
    uint32_t uSlotsA = 0;
    uint32_t uSlotsB = 0;
    int nRings = 0;
    int nButterflies = 0;
    // The first filled billboard.
    int32_t nTexture = -1;
    uint32_t dwColour = 0;
    int32_t nAnimMode = 0;
    float fWidth = 0.0f; // at scale 2
    // Index of the anchor where the first billboard must sit. The -1 is never compared, because a
    // row without billboards returns before that check.
    int nAnchor = -1;
    // Here -1 means that the flag is not checked, so only rows that name 0 or 1 say something
    // about it.
    int nAffect26 = -1;
};

class Decorations : public HumanInitTest, public testing::WithParamInterface<DecorCase> {};

TEST_P(Decorations, AreBuiltForTheirBodies) {
    const DecorCase& c = GetParam();
    // The zone is global and read during the build. It is set just before and put back to 0 right
    // after InitObject, ahead of every check, so no early return can carry it into the next test.
    g_nTerrainZone = c.nZone;
    KXHuman* p = MakeHuman(c.nClass, 60);
    p->m_fScale = 2.0f;
    p->m_asPart[0] = c.nFaceMesh;
    p->m_asPart[1] = c.nFaceTexture;
    p->m_asPart[2] = c.nHelmetMesh;
    p->m_asPart[14] = c.nLeftHandMesh;
    p->m_cTeam = c.nTeam;
    p->m_cCostumeByte = c.nCostumeByte;
    // Starts at 1 so that a build which clears the flag can be told from one that leaves it: class
    // 23 expects 0, classes 21 and 34 expect 1.
    p->m_bAffect26 = 1;
    for (int i = 0; i < 11; ++i) {
        // Gives every anchor its own coordinates, so the billboard's position tells which one was
        // used. Anchor 8 is at 8, 18, 28.
        p->m_aAnchors[i] = Vector3{float(i), float(10 + i), float(20 + i)};
    }
    p->InitObject();
    g_nTerrainZone = 0;

    uint32_t uSlotsA = 0, uSlotsB = 0;
    const KXEffectBillBoard* pFirst = nullptr;
    // Bit i of the mask stands for slot i, so a mask of 0x7B means slots 0, 1, 3, 4, 5 and 6 with
    // slot 2 empty. The lowest filled slot becomes pFirst, and the B slots are considered only if
    // all A slots are empty.
    for (int i = 0; i < 7; ++i) {
        if (p->m_apAuraA[i] != nullptr) {
            uSlotsA |= 1u << i;
            pFirst = pFirst != nullptr ? pFirst : p->m_apAuraA[i];
        }
    }
    for (int i = 0; i < 7; ++i) {
        if (p->m_apAuraB[i] != nullptr) {
            uSlotsB |= 1u << i;
            // The cast is needed because the B slots are not declared as billboards. An object of
            // another kind would set the slot's bit but leave pFirst null.
            pFirst = pFirst != nullptr ? pFirst : dynamic_cast<const KXEffectBillBoard*>(p->m_apAuraB[i]);
        }
    }
    EXPECT_EQ(uSlotsA, c.uSlotsA);
    EXPECT_EQ(uSlotsB, c.uSlotsB);
    EXPECT_EQ(CountFilled(p->m_apAuraC), c.nRings);
    EXPECT_EQ(CountFilled(p->m_apAuraObject), c.nButterflies);
    // The scene must hold exactly as many billboards as slots are filled. The union of the masks
    // gives that number because no row fills both arrays; a row using the same slot number in both
    // would be counted one short.
    EXPECT_EQ(CountLive<KXEffectBillBoard>(Effects()), __builtin_popcount(c.uSlotsA | c.uSlotsB));
    EXPECT_EQ(CountLive<KXEffectMeshRotate>(Effects()), c.nRings);
    EXPECT_EQ(CountLive<KXButterFly>(Effects()), c.nButterflies);
    if (c.nAffect26 >= 0) {
        EXPECT_EQ(p->m_bAffect26, c.nAffect26);
    }
    if (pFirst == nullptr) {
        return;
    }
    EXPECT_EQ(pFirst->m_nTexture, c.nTexture);
    // Packs the four channels as alpha, red, green, blue from the top byte down, so 0xff885500
    // means alpha 255, red 0x88, green 0x55 and blue 0.
    EXPECT_EQ(uint32_t(pFirst->m_nAlpha) << 24 | uint32_t(pFirst->m_nRed) << 16 | uint32_t(pFirst->m_nGreen) << 8 |
                  uint32_t(pFirst->m_nBlue),
              c.dwColour);
    EXPECT_EQ(pFirst->m_nColorMode, c.nAnimMode);
    EXPECT_FLOAT_EQ(pFirst->m_vSize.x, c.fWidth);
    EXPECT_FLOAT_EQ(pFirst->m_vSize.z, c.fWidth);
    EXPECT_EQ(pFirst->m_nBlendMode, 1);
    EXPECT_EQ(pFirst->m_bAutoUpdate, 0);
    EXPECT_EQ(pFirst->m_nLifeTime, 0);
    EXPECT_EQ(pFirst->m_nFrameTime, 80);
    EXPECT_FLOAT_EQ(pFirst->m_vPosition.x, float(c.nAnchor));
    EXPECT_FLOAT_EQ(pFirst->m_vPosition.y, float(10 + c.nAnchor));
}

// Several rows come in pairs that differ in one input. Left hand mesh 930 takes the seven rings
// from class 36 with helmet 10 but leaves its glows, and class 38 keeps its glows with that mesh.
// Class 38 starts at slot 1, so its first billboard is that of slot 1, at anchor 9. Class 25 has
// butterflies with face mesh 3 only for texture 8 and not for 7, while face mesh 12 has them with
// texture 0.
const DecorCase kDecorCases[] = {
    {.szName = "class_36",
     .nClass = 36,
     .uSlotsA = 0x1F,
     .nTexture = 101,
     .dwColour = 0xff005555,
     .fWidth = 0.4f,
     .nAnchor = 8},
    {.szName = "class_37",
     .nClass = 37,
     .uSlotsA = 0x1F,
     .nTexture = 101,
     .dwColour = 0xff005500,
     .fWidth = 0.4f,
     .nAnchor = 8},
    {.szName = "class_37_helmet_11_skips_slot_2",
     .nClass = 37,
     .nHelmetMesh = 11,
     .uSlotsA = 0x1B,
     .nTexture = 101,
     .dwColour = 0xff885500,
     .fWidth = 0.4f,
     .nAnchor = 8},
    {.szName = "class_36_helmet_10_rings_and_seven_glows",
     .nClass = 36,
     .nHelmetMesh = 10,
     .uSlotsA = 0x7B,
     .nRings = 7,
     .nTexture = 101,
     .dwColour = 0xff550000,
     .fWidth = 0.4f,
     .nAnchor = 8},
    {.szName = "class_36_helmet_10_left_hand_930_no_rings",
     .nClass = 36,
     .nHelmetMesh = 10,
     .nLeftHandMesh = 930,
     .uSlotsA = 0x7B,
     .nTexture = 101,
     .dwColour = 0xff550000,
     .fWidth = 0.4f,
     .nAnchor = 8},
    {.szName = "class_34",
     .nClass = 34,
     .uSlotsA = 0x1,
     .nTexture = 71,
     .dwColour = 0xffffaaff,
     .fWidth = 1.0f,
     .nAnchor = 0,
     .nAffect26 = 1},
    {.szName = "class_23_two_glows",
     .nClass = 23,
     .uSlotsA = 0x3,
     .nTexture = 71,
     .dwColour = 0xff33ff66,
     .fWidth = 1.0f,
     .nAnchor = 0,
     .nAffect26 = 0},
    {.szName = "class_21_face_mesh_10_with_butterflies",
     .nClass = 21,
     .nFaceMesh = 10,
     .uSlotsA = 0x1,
     .nButterflies = 4,
     .nTexture = 60,
     .dwColour = 0xffee8800,
     .fWidth = 1.0f,
     .nAnchor = 0,
     .nAffect26 = 1},
    {.szName = "class_21_other_face", .nClass = 21, .nFaceMesh = 3, .nAffect26 = 1},
    {.szName = "class_29_face_mesh_1",
     .nClass = 29,
     .nFaceMesh = 1,
     .uSlotsA = 0x1,
     .nTexture = 71,
     .dwColour = 0xffff00ff,
     .fWidth = 1.0f,
     .nAnchor = 0},
    {.szName = "class_32_face_mesh_2",
     .nClass = 32,
     .nFaceMesh = 2,
     .uSlotsA = 0x3F,
     .nTexture = 11,
     .dwColour = 0xffaa8800,
     .fWidth = 2.4f,
     .nAnchor = 0},
    {.szName = "class_32_face_mesh_1", .nClass = 32, .nFaceMesh = 1},
    {.szName = "class_16_face_texture_1",
     .nClass = 16,
     .nFaceTexture = 1,
     .uSlotsB = 0x6,
     .nTexture = 101,
     .dwColour = 0xff88ffaa,
     .fWidth = 0.8f,
     .nAnchor = 8},
    {.szName = "class_16_costume_byte_4", .nClass = 16, .nFaceTexture = 1, .nCostumeByte = 4},
    {.szName = "class_39",
     .nClass = 39,
     .uSlotsA = 0xF,
     .nTexture = 56,
     .dwColour = 0xffff5500,
     .fWidth = 2.0f,
     .nAnchor = 0},
    {.szName = "class_38_team",
     .nClass = 38,
     .nTeam = 1,
     .uSlotsA = 0x7E,
     .nTexture = 123,
     .dwColour = 0xff005588,
     .nAnimMode = 2,
     .fWidth = 0.4f,
     .nAnchor = 9},
    {.szName = "class_38_team_left_hand_930",
     .nClass = 38,
     .nLeftHandMesh = 930,
     .nTeam = 2,
     .uSlotsA = 0x7E,
     .nTexture = 123,
     .dwColour = 0xff008855,
     .nAnimMode = 2,
     .fWidth = 0.4f,
     .nAnchor = 9},
    {.szName = "class_38_without_team", .nClass = 38},
    {.szName = "class_33_in_zone_2",
     .nClass = 33,
     .nFaceMesh = 1,
     .nZone = 2,
     .uSlotsA = 0x7F,
     .nTexture = 101,
     .dwColour = 0xffff5500,
     .nAnimMode = 2,
     .fWidth = 4.0f,
     .nAnchor = 0},
    {.szName = "class_33_elsewhere", .nClass = 33, .nFaceMesh = 1, .nZone = 0},
    {.szName = "class_28_face_mesh_2", .nClass = 28, .nFaceMesh = 2, .nButterflies = 4},
    {.szName = "class_25_face_3_texture_8", .nClass = 25, .nFaceMesh = 3, .nFaceTexture = 8, .nButterflies = 4},
    {.szName = "class_25_face_3_texture_7", .nClass = 25, .nFaceMesh = 3, .nFaceTexture = 7},
    {.szName = "class_25_face_12", .nClass = 25, .nFaceMesh = 12, .nButterflies = 4},
    {.szName = "plain_monster", .nClass = 70},
};

INSTANTIATE_TEST_SUITE_P(Cases, Decorations, testing::ValuesIn(kDecorCases),
                         [](const testing::TestParamInfo<DecorCase>& i) { return std::string(i.param.szName); });

TEST_F(HumanInitTest, ARebuildReplacesTheDecorations) {
    KXHuman* p = MakeHuman(36, 60);
    p->m_asPart[2] = 10;
    p->m_asPart[0] = 10;
    for (int nRun = 0; nRun < 3; ++nRun) {
        // The class is written again before each build, so every run starts from class 36 whatever
        // the build before it left there.
        p->m_nModelClass = 36;
        p->InitObject();
        RunFrame();
        // Six is the number of slots in the mask 0x7B. Nodes left over from the previous build
        // would raise this to 12 in run 1, and the rings to 14.
        EXPECT_EQ(CountLive<KXEffectBillBoard>(Effects()), 6) << "run " << nRun;
        EXPECT_EQ(CountLive<KXEffectMeshRotate>(Effects()), 7) << "run " << nRun;
    }
    // A body without decorations gives every node back.
    p->m_nModelClass = 70;
    p->InitObject();
    // The frame runs before the counts, so that nodes given up by the rebuild have had their turn
    // to leave the scene.
    RunFrame();
    EXPECT_EQ(CountLive<KXEffectBillBoard>(Effects()), 0);
    EXPECT_EQ(CountLive<KXEffectMeshRotate>(Effects()), 0);
}

TEST_F(HumanInitTest, RingsStackAboveTheCharacterAndFollowIt) {
    KXHuman* p = MakeHuman(36, 60);
    p->m_asPart[2] = 10;
    p->m_fX = 5.0f;
    p->m_fHeight = 1.0f;
    p->m_fZ = 7.0f;
    // A fixed clock makes the rings' start times repeatable. The checks compare them only with
    // that of ring 0, so the value itself does not matter.
    SetClock(2000);
    p->InitObject();
    for (int i = 0; i < 7; ++i) {
        const KXEffectMeshRotate* pRing = p->m_apAuraC[i];
        ASSERT_NE(pRing, nullptr) << i;
        EXPECT_FLOAT_EQ(pRing->m_vCenter.x, 5.0f);
        // The lowest ring is 0.8 above the character's height and each further one 0.2 higher, so
        // ring 6 is at 1.0 + 0.8 + 1.2 = 3.0.
        EXPECT_FLOAT_EQ(pRing->m_vCenter.y, 1.0f + 0.8f + 0.2f * float(i)) << i;
        EXPECT_FLOAT_EQ(pRing->m_vCenter.z, 7.0f);
        EXPECT_EQ(pRing->m_pLink, p);
        // Each ring starts 150 after the one below it, which puts ring 6 at 900 after ring 0.
        EXPECT_EQ(pRing->m_nStartTime - p->m_apAuraC[0]->m_nStartTime, uint32_t(i) * 150u) << i;
    }
}

TEST_F(HumanInitTest, ButterfliesCircleTheCharacter) {
    KXHuman* p = MakeHuman(28, 60);
    p->m_asPart[0] = 2;
    p->m_fX = 5.0f;
    p->m_fHeight = 1.0f;
    p->m_fZ = 7.0f;
    p->InitObject();
    // Every butterfly is offset by its index, so no two share a place, direction or speed. For k =
    // 3 the yaw is half pi, the position 5.6, 3.1, 7.6 and the speed 11.
    for (int k = 0; k < 4; ++k) {
        const KXButterFly* pFly = p->m_apAuraObject[k];
        ASSERT_NE(pFly, nullptr) << k;
        EXPECT_EQ(pFly->m_pLink, p);
        EXPECT_EQ(pFly->m_nType, 6);
        EXPECT_EQ(pFly->m_nKind, 3);
        EXPECT_NEAR(pFly->m_fYaw, float(k) * kPi / 6.0f, 1e-6f);
        EXPECT_FLOAT_EQ(pFly->m_fX, 5.0f + 0.2f * float(k));
        EXPECT_FLOAT_EQ(pFly->m_fHeight, 2.5f + 0.2f * float(k));
        EXPECT_FLOAT_EQ(pFly->m_fZ, 7.0f + 0.2f * float(k));
        EXPECT_FLOAT_EQ(pFly->m_fSpeed, 8.0f + float(k));
        EXPECT_NE(pFly->m_pModel, nullptr);
    }
}

} // namespace

namespace {

using namespace qeltest;

// The two bodies together cover shields, shade, billboards and butterflies. The slots must be
// empty straight after the release, but the nodes may stay in the scene until frames have run.
TEST_F(HumanInitTest, ReleasedEffectsGoAndFollowNoCharacter) {
    KXHuman* pPlayer = MakeHuman(8, 0);
    KXHuman* pMonster = MakeHuman(21, 60);
    pMonster->m_asPart[0] = 10;
    pPlayer->InitObject();
    pMonster->InitObject();
    ASSERT_EQ(CountLive<KXButterFly>(Effects()), 4);
    // Taken before the release, which empties the slot. No frame runs before the link is read
    // below, so the butterfly still exists at that point.
    const KXButterFly* pFly = pMonster->m_apAuraObject[0];
    pPlayer->ReleaseInitEffects();
    pMonster->ReleaseInitEffects();
    EXPECT_EQ(CountFilled(pPlayer->m_apShield), 0);
    EXPECT_EQ(CountFilled(pMonster->m_apAuraA), 0);
    EXPECT_EQ(CountFilled(pMonster->m_apAuraObject), 0);
    EXPECT_EQ(pPlayer->m_pShade.Get(), nullptr);
    // The link is cleared by the release itself and not by a later frame, so the butterfly holds
    // no pointer to the character when that is destroyed.
    EXPECT_EQ(pFly->m_pLink, nullptr);
    // The characters go first; the next frames must not reach them through their old effects.
    m_vHumans.clear();
    RunFrame();
    RunFrame();
    EXPECT_EQ(CountLive<KXButterFly>(Effects()), 0);
    EXPECT_EQ(CountLive<KXEffectBillBoard>(Effects()), 0);
    EXPECT_EQ(CountLive<KXShade>(Shades()), 0);
}

} // namespace
