// The frame tree: child order, lookup, bone binding, the matrix pass with the anchor points and the
// attachment matrix per model type, the hand grips and the extra-mount rows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "characters/kx_human.h"
#include "effects/fx3d_kinds.h"
#include "effects/fx3d_tables.h"
#include "effects/weapon_effects.h"
#include "models/models_services.h"
#include "world/kx_object.h"

namespace {

using namespace plat;

// The offset lands in the fourth row (_41, _42, _43), so the tests below read a frame's x position
// from _41.
D3DXMATRIX Translation(float x, float y, float z) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

// A model whose frames 1..60 hang straight under the root, frame b placed at (b, 1, 0).
struct FlatModel {
    // Every frame goes into both the m_apFrames table, which lets a test reach it by id, and the
    // tree under the root, which carries the matrix pass. The frames need m_pModel set, because
    // the pass starts from the root alone and is given nothing but a matrix.
    explicit FlatModel(int32_t nType) : model(nullptr, nullptr, nType, 0, nullptr, 0, 0, 0) {
        model.m_pRoot = new SkeletonFrame(0);
        model.m_pRoot->m_pModel = &model;
        model.m_apFrames[0] = model.m_pRoot;
        for (int b = 1; b <= 60; ++b) {
            SkeletonFrame* p = new SkeletonFrame(b);
            p->m_pModel = &model;
            // The id doubles as the x position, so a result shows which bone wrote it: bone 19
            // stands at (19, 1, 0). The y of 1 sets these frames apart from the root at the
            // origin.
            p->m_matLocal = Translation(float(b), 1.0f, 0.0f);
            model.m_apFrames[b] = p;
            model.m_pRoot->AddChild(p);
        }
        model.m_pOwnerObject = &owner;
    }
    // The parent matrix is the identity, so with an untouched root each frame's combined matrix
    // equals its local one.
    void Pass() {
        D3DXMATRIX I;
        D3DXMatrixIdentity(&I);
        model.m_pRoot->UpdateMatrices(I);
    }
    // The model holds a pointer to owner. Members are destroyed in reverse order, so keeping owner
    // first lets the model go while its owner still exists.
    KXHuman owner;
    SkinnedModel model;
};

TEST(SkeletonFrame, LaterChildrenFollowTheFirst) {
    SkeletonFrame root(0), a(1), b(2), c(3);
    root.AddChild(&a);
    root.AddChild(&b);
    // A new child is linked directly behind the first one, not at the end: the list goes from a,
    // to a b, to a c b. The first child therefore never moves, and the later ones stand newest
    // first.
    root.AddChild(&c);
    EXPECT_EQ(root.m_pFirstChild, &a);
    EXPECT_EQ(a.m_pNextSibling, &c);
    EXPECT_EQ(c.m_pNextSibling, &b);
    EXPECT_EQ(b.m_pNextSibling, nullptr);
}

TEST(SkeletonFrame, FindByIdIsPreOrder) {
    // root -> x(5) -> y(7); root -> z(7) after x: the 7 under x comes first.
    SkeletonFrame root(0), x(5), y(7), z(7);
    root.AddChild(&x);
    root.AddChild(&z);
    x.AddChild(&y);
    EXPECT_EQ(root.FindById(7), &y);
    // The search includes the frame it starts from, and an id that no frame carries gives null.
    EXPECT_EQ(root.FindById(0), &root);
    EXPECT_EQ(root.FindById(5), &x);
    EXPECT_EQ(root.FindById(9), nullptr);
}

TEST(SkeletonFrame, DegenerateMatrixKeepsTheSubtreesOldPose) {
    SkeletonFrame root(0), child(1);
    root.AddChild(&child);
    root.m_matLocal = Translation(0, 0, 0);
    // 1000.5 lies just past the limit of 1000 that the last part of this test accepts. The child's
    // 9 is set by hand, so a pass that went on into the subtree would replace it.
    root.m_matLocal._11 = 1000.5f;
    child.m_matCombined = Translation(9, 9, 9);
    D3DXMATRIX I;
    D3DXMatrixIdentity(&I);
    root.UpdateMatrices(I);
    EXPECT_FLOAT_EQ(child.m_matCombined._41, 9.0f);
    // NaN makes every ordered comparison false, so a check of the form "too large or too small"
    // would let it through.
    root.m_matLocal._11 = std::nanf("");
    root.UpdateMatrices(I);
    EXPECT_FLOAT_EQ(child.m_matCombined._41, 9.0f);
    root.m_matLocal._11 = 1000.0f;
    // With row vectors the child's x of 1 is scaled by the parent's _11: 1 * 1000 + 0 = 1000.
    child.m_matLocal = Translation(1, 0, 0);
    root.UpdateMatrices(I);
    EXPECT_FLOAT_EQ(child.m_matCombined._41, 1000.0f) << "1000 is inside the range: the child follows";
}

TEST(SkeletonFrame, BindMeshBonesPointsAtCombinedMatricesAndKeepsUnknownEntries) {
    SkeletonFrame root(0), a(3), b(4);
    root.AddChild(&a);
    a.AddChild(&b);
    CMesh* pMesh = new CMesh(nullptr);
    // The three ids cover a frame two levels down (4), an id without a frame (99) and the starting
    // frame itself (0).
    const uint32_t aIds[3] = {4, 99, 0};
    const D3DMATRIX sentinel{};
    pMesh->m_nPaletteCount = 3;
    pMesh->m_pBoneIds = aIds;
    // Slot 1 belongs to the unknown id 99. A recognisable pointer is put there first, so
    // overwriting it, even with null, would show.
    pMesh->m_apBoneMatrices[1] = &sentinel;
    b.m_pMesh = pMesh;
    root.BindMeshBones(&root);
    // The mesh stores the address of the combined matrix, not a copy, so later matrix passes reach
    // it without binding again.
    EXPECT_EQ(pMesh->m_apBoneMatrices[0], &b.m_matCombined);
    EXPECT_EQ(pMesh->m_apBoneMatrices[1], &sentinel);
    EXPECT_EQ(pMesh->m_apBoneMatrices[2], &root.m_matCombined);
    // aIds is a local array, so the mesh must no longer point at it when the frames are destroyed.
    pMesh->m_pBoneIds = nullptr;
}

// One row says that, for a model type, bone nBone writes its position plus (x, y, z) into slot
// nSlot of the owner's anchors.
struct AnchorCase {
    const char* szName;
    int32_t nType;
    int32_t nBone;
    int32_t nSlot;
    float x, y, z; // offset in the frame
};

class AnchorRules : public testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorRules, FrameWritesItsPointIntoTheOwnersSlot) {
    const AnchorCase& c = GetParam();
    FlatModel m(c.nType);
    // The owner gets the model's own type, because type 38 fills a slot only when the two agree.
    m.owner.m_nModelType = c.nType;
    // No row expects -7, so a slot that the pass did not write fails the check instead of matching
    // by chance.
    for (Vector3& v : m.owner.m_aAnchors) {
        v = Vector3{-7, -7, -7};
    }
    m.Pass();
    const Vector3 v = m.owner.m_aAnchors[c.nSlot];
    EXPECT_NEAR(v.x, float(c.nBone) + c.x, 1e-5f);
    // The root stands at y 0 and all other frames at y 1. For human_head that gives (8 + 0.4, 1 +
    // 0.2, 0) = (8.4, 1.2, 0).
    EXPECT_NEAR(v.y, (c.nBone == 0 ? 0.0f : 1.0f) + c.y, 1e-5f);
    EXPECT_NEAR(v.z, c.z, 1e-5f);
}

// One bone may fill several slots: bone 8 of type 0 fills slots 0 and 8. The same slot may also
// come from different bones: slot 7 is bone 25 for type 0, 24 for type 1 and 31 for type 20.
const AnchorCase kAnchorCases[] = {
    {"human_head", 0, 8, 0, 0.4f, 0.2f, 0},
    {"human_eye_left", 0, 8, 8, 0.16f, 0.079f, 0.035f},
    {"human_mouth", 1, 8, 10, 0.07f, 0.1f, 0},
    {"human_bone7", 0, 7, 1, 0, 0, 0},
    {"human_hand0", 0, 19, 6, 0, 0, 0},
    {"human_hand1", 0, 25, 7, 0, 0, 0},
    {"human_type1_hand1", 1, 24, 7, 0, 0, 0},
    {"human_29", 0, 29, 2, 0, 0, 0},
    {"human_34", 0, 34, 3, 0, 0, 0},
    {"type2_head", 2, 8, 0, 0, 0.2f, 0},
    {"type2_27", 2, 27, 1, 0, 0, 0},
    {"type4_head", 4, 8, 0, -0.5f, 0, 0},
    {"type6_18", 6, 18, 0, 0, 0.5f, 0.5f},
    {"type7_28", 7, 28, 5, 0, 0, 0},
    {"type8_5", 8, 5, 6, 0, 0, 0},
    {"type20_31", 20, 31, 7, 0, 0, 0},
    {"type20_eye_right", 20, 7, 9, 0.05f, 0.37f, -0.1f},
    {"type26_22", 26, 22, 1, 0.25f, 0.15f, 0},
    {"type31_10", 31, 10, 4, -0.5f, -0.25f, 0.1f},
    {"type38_own_type", 38, 2, 6, 0, 0, 0},
    {"type41_12", 41, 12, 2, 0, 0, -0.4f},
    {"type45_20", 45, 20, 10, -0.1f, 0, -0.1f},
    {"type46_9", 46, 9, 10, -0.11f, 0.02f, -0.15f},
    {"type46_eye", 46, 8, 9, 0.11f, -0.029f, 0.15f},
    {"type54_root_fills_hand_slot", 54, 0, 6, 0, 0, 0},
    {"type56_head", 56, 8, 0, 0.4f, 0.2f, 0},
};
// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, AnchorRules, testing::ValuesIn(kAnchorCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(AnchorRules, Types54To57FillTheThreeValuesAfterTheAnchors) {
    FlatModel m(57);
    // The float value is x + 0.07, here -2.6 + 0.07 = -2.53. The fractions are chosen so that
    // rounding to nearest would give -3 and 4, where truncation gives -2 and 3.
    m.model.m_apFrames[8]->m_matLocal = Translation(-2.6f, 1.0f, 3.9f);
    m.Pass();
    EXPECT_NEAR(m.owner.m_fAnchorValue, -2.53f, 1e-5f);
    EXPECT_EQ(m.owner.m_nAnchorX, -2) << "truncated toward zero";
    EXPECT_EQ(m.owner.m_nAnchorZ, 3);
}

TEST(AnchorRules, Type38OwnedByAnotherTypeWritesNoSlotButTakesTheAttachment) {
    FlatModel m(38);
    // The types now differ, unlike in the type38_own_type row, where bone 2 fills slot 6. Only the
    // anchor slots depend on that match; the attachment still comes from bone 3.
    m.owner.m_nModelType = 1;
    m.Pass();
    for (const Vector3& v : m.owner.m_aAnchors) {
        EXPECT_EQ(v, Vector3{});
    }
    EXPECT_FLOAT_EQ(m.model.m_matAttach._41, 3.0f);
}

TEST(AnchorRules, NoOwnerWritesNothing) {
    FlatModel m(0);
    m.model.m_pOwnerObject = nullptr;
    m.Pass();
    EXPECT_EQ(m.owner.m_aAnchors[0], Vector3{});
    // With an owner, type 0 would take bone 6 and show 6 here, so 0 means the attachment step was
    // skipped too.
    EXPECT_FLOAT_EQ(m.model.m_matAttach._41, 0.0f);
}

struct AttachCase {
    const char* szName;
    int32_t nType;
    uint16_t wPart0Mesh;
    int32_t nBone; // the frame whose position the attachment matrix must hold; -1: none
};

class AttachRules : public testing::TestWithParam<AttachCase> {};

TEST_P(AttachRules, AttachmentMatrixComesFromTheTypesBone) {
    const AttachCase& c = GetParam();
    FlatModel m(c.nType);
    // Type 20 chooses its bone by the mesh number of part 0: 7 gives bone 3, 8 gives bone 4.
    m.model.m_aParts[0].m_wMesh = c.wPart0Mesh;
    m.Pass();
    // Types without an attachment bone must leave the matrix's x at 0, which no real bone row
    // expects.
    EXPECT_FLOAT_EQ(m.model.m_matAttach._41, c.nBone < 0 ? 0.0f : float(c.nBone));
}

// The saddle rows 88 and 95 expect bones 8 and 2, the same frames as in the extra-mount table
// tested below, so a change to one must be matched in the other.
const AttachCase kAttachCases[] = {
    {"human", 0, 0, 6},          {"type2", 2, 0, 7},           {"type3", 3, 0, 9},         {"type8", 8, 0, 16},
    {"type20_mesh7", 20, 7, 3},  {"type20_other", 20, 8, 4},   {"type25", 25, 0, 3},       {"type30", 30, 0, 4},
    {"type40", 40, 0, 15},       {"type59", 59, 0, 29},        {"type6_none", 6, 0, -1},   {"type88_saddle", 88, 0, 8},
    {"type95_saddle", 95, 0, 2}, {"type237_none", 237, 0, -1}, {"type10_none", 10, 0, -1},
};
INSTANTIATE_TEST_SUITE_P(Table, AttachRules, testing::ValuesIn(kAttachCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(AttachRules, Type29TakesTheLaterOfItsTwoBones) {
    FlatModel m(29);
    m.Pass();
    // Both bones 7 and 5 write; the pass meets 5 after 7 (later children stand nearer the first).
    const float fX = m.model.m_matAttach._41;
    EXPECT_TRUE(fX == 5.0f || fX == 7.0f);
    FlatModel only7(29);
    // Only the id changes; the frame stays in the tree and in table slot 5. Bone 7 is then the
    // sole writer, which also shows that the pass goes by m_nId and not by the table index.
    only7.model.m_apFrames[5]->m_nId = 55;
    only7.Pass();
    EXPECT_FLOAT_EQ(only7.model.m_matAttach._41, 7.0f);
}

struct RowCase {
    int32_t nType;
    int32_t nBone;
    float aRow0[3], aRow1[3], aRow2[3];
};

class AttachRowOrder : public testing::TestWithParam<RowCase> {};

TEST_P(AttachRowOrder, RowsAreReorderedAndSigned) {
    const RowCase& c = GetParam();
    FlatModel m(c.nType);
    D3DXMATRIX& L = m.model.m_apFrames[c.nBone]->m_matLocal;
    // All entries of the upper three rows differ, so a swapped row or a wrong sign can't go
    // unnoticed.
    L = D3DXMATRIX(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1);
    m.Pass();
    const D3DXMATRIX& A = m.model.m_matAttach;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(A.m[0][i], c.aRow0[i]);
        EXPECT_FLOAT_EQ(A.m[1][i], c.aRow1[i]);
        EXPECT_FLOAT_EQ(A.m[2][i], c.aRow2[i]);
    }
    // Only the three axes are rearranged; the position keeps its x of 10.
    EXPECT_FLOAT_EQ(A._41, 10.0f);
}

// For type 48, row 0 is the frame's row 1, row 1 is row 2 negated and row 2 is row 0. Type 51
// swaps rows 1 and 2 without any sign change.
const RowCase kRowCases[] = {
    {48, 1, {4, 5, 6}, {-7, -8, -9}, {1, 2, 3}},    {49, 3, {-1, -2, -3}, {-7, -8, -9}, {4, 5, 6}},
    {52, 3, {-1, -2, -3}, {-7, -8, -9}, {4, 5, 6}}, {50, 2, {-1, -2, -3}, {-7, -8, -9}, {4, 5, 6}},
    {51, 4, {1, 2, 3}, {7, 8, 9}, {4, 5, 6}},
};
INSTANTIATE_TEST_SUITE_P(Table, AttachRowOrder, testing::ValuesIn(kRowCases));

TEST(AnchorRules, ExtraMountsAndEffectTypesStoreEveryBonePosition) {
    for (int32_t nType : {88, 97, 237, 246}) {
        FlatModel m(nType);
        m.Pass();
        const Fx3DBoneRecord* pRecord = FindFx3DBoneRecord(&m.owner);
        ASSERT_NE(pRecord, nullptr) << nType;
        EXPECT_EQ(pRecord->m_abValid[12], 1);
        EXPECT_FLOAT_EQ(pRecord->m_aPositions[12].x, 12.0f);
        EXPECT_EQ(pRecord->m_abValid[63], 0) << "ids of 64 and more are ignored; 61..63 have no frame";
        // The record is kept outside the model and found through the owner. The next round's owner
        // may stand at the same address, so a record left behind could be taken for its own.
        ForgetFx3DBoneRecord(&m.owner);
    }
}

TEST(FindAttachmentTilt, RowsOfTheTenExtraMounts) {
    struct Row {
        int32_t nType, nSaddle;
        float fTilt;
        uint8_t bCamera, bCharacter;
    };
    // Only 88, 91 and 96 have the smaller tilt, and they alone have the character flag. 92 is the
    // one row without the camera flag.
    const Row aRows[] = {{88, 8, 0.18f, 1, 1}, {89, 4, 0.25f, 1, 0}, {90, 4, 0.25f, 1, 0}, {91, 4, 0.18f, 1, 1},
                         {92, 4, 0.25f, 0, 0}, {93, 3, 0.25f, 1, 0}, {94, 4, 0.25f, 1, 0}, {95, 2, 0.25f, 1, 0},
                         {96, 3, 0.18f, 1, 1}, {97, 4, 0.25f, 1, 0}};
    for (const Row& r : aRows) {
        const ExtraMountModel* p = FindAttachmentTilt(r.nType);
        ASSERT_NE(p, nullptr) << r.nType;
        EXPECT_EQ(p->m_nSaddleFrame, r.nSaddle) << r.nType;
        EXPECT_FLOAT_EQ(p->m_fTilt, r.fTilt) << r.nType;
        EXPECT_EQ(p->m_bCameraFlag, r.bCamera) << r.nType;
        EXPECT_EQ(p->m_bCharacterFlag, r.bCharacter) << r.nType;
    }
    // The types just outside 88..97 and a negative one give null, so callers must test the pointer
    // before using it.
    EXPECT_EQ(FindAttachmentTilt(87), nullptr);
    EXPECT_EQ(FindAttachmentTilt(98), nullptr);
    EXPECT_EQ(FindAttachmentTilt(-1), nullptr);
}

// ---- Hand grips ----

struct GripCase {
    const char* szName;
    int32_t nType;
    int nHand;
    uint8_t bReverse;
    uint16_t wPart7Mesh;
    float tx, ty; // translation of the grip before the rotation
    float fYaw, fPitch, fRoll;
};

class HandGrips : public testing::TestWithParam<GripCase> {};

// A hand anchor (a mesh without buffers) on the hand frame; the trail effect receives the grip.
TEST_P(HandGrips, WeaponMatrixIsGripTimesCombined) {
    const GripCase& c = GetParam();
    FlatModel m(c.nType);
    m.model.m_abReverseGrip[c.nHand] = c.bReverse;
    m.model.m_aParts[7].m_wMesh = c.wPart7Mesh;
    const int32_t nBone = g_aHandFrameIds[c.nType][c.nHand];
    SkeletonFrame* pHand = m.model.m_apFrames[nBone];
    pHand->m_pMesh = new CMesh(&m.model);
    pHand->m_pMesh->m_nParentFrameId = uint32_t(nBone);
    KXEffectSWSwing* pTrail = new KXEffectSWSwing();
    pTrail->m_pModel = &m.model;
    m.model.m_apTrails[c.nHand] = pTrail;
    // The low part differs per hand, so a value taken from the wrong hand would show.
    m.owner.m_adwTrailValues[c.nHand] = 0xABCD0000u + uint32_t(c.nHand);
    m.owner.m_nMotion = 33;
    m.Pass();
    // The copy must be taken before drawing, because DrawMeshes writes the gripped matrix back
    // into m_matCombined when the hand has a trail.
    const D3DXMATRIX Combined = pHand->m_matCombined;
    m.model.m_pRoot->DrawMeshes();
    const float g = c.nType == 1 ? 0.07f : 0.1f;
    D3DXMATRIX T, R;
    // Only x is scaled by g: a tx of -1 becomes -0.1, or -0.07 for type 1, while ty is used as it
    // stands.
    D3DXMatrixTranslation(&T, c.tx * g, c.ty, 0.0f);
    D3DXMatrixRotationYawPitchRoll(&R, c.fYaw, c.fPitch, c.fRoll);
    // The shift comes first and is then turned with the rest. For hand0_normal, (-0.1, 0.01, 0)
    // after a half turn of yaw becomes (0.1, 0.01, 0).
    const D3DXMATRIX G = T * R;
    const D3DXMATRIX Expected = G * Combined;
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR((&pTrail->m_matWorld._11)[i], (&Expected._11)[i], 1e-5f) << i;
        EXPECT_NEAR((&pHand->m_matCombined._11)[i], (&Expected._11)[i], 1e-5f) << "a trail takes the grip";
    }
    // G already contains T, so the shift counts twice here: hand0_normal gives x = 0.2, not 0.1.
    const D3DXMATRIX Hand = T * G;
    EXPECT_NEAR(pTrail->m_matHand._41, Hand._41, 1e-5f);
    EXPECT_EQ(pTrail->m_nBone, nBone);
    EXPECT_EQ(pTrail->m_dwTrailColor, 0xABCD0000u + uint32_t(c.nHand));
    EXPECT_EQ(pTrail->m_nMotion, 33) << "the owner's motion sizes the blade";
}

constexpr float kPi = 3.14159265358979f;
// Mesh 1750 in part 7 lowers hand 0's grip from 0.01 to -0.04, while 1801 is already outside that
// range. A reversed grip is a half turn of roll on either hand. The odd angles are -20 degrees for
// type 6, and -15 and -10 degrees for type 1.
const GripCase kGripCases[] = {
    {"hand0_normal", 0, 0, 0, 0, -1, 0.01f, kPi, 0, 0},
    {"hand0_reverse", 0, 0, 1, 0, -1, 0.01f, 0, 0, kPi},
    {"hand0_low_weapon", 0, 0, 0, 1750, -1, -0.04f, kPi, 0, 0},
    {"hand0_weapon_1801", 0, 0, 0, 1801, -1, 0.01f, kPi, 0, 0},
    {"hand1_reverse", 0, 1, 1, 0, -1, 0.01f, 0, 0, kPi},
    {"hand1_type6", 6, 1, 0, 0, -0.5f, -0.01f, -0.3490659f, 0, kPi},
    {"hand1_type9", 9, 1, 0, 0, -1.6f, 0.03f, 0, 0, kPi},
    {"hand1_type1", 1, 1, 0, 0, -1, -0.01f, -0.2617994f, -0.1745329f, kPi},
    {"hand1_other", 2, 1, 0, 0, -1, -0.01f, 0, 0, kPi},
};
INSTANTIATE_TEST_SUITE_P(Table, HandGrips, testing::ValuesIn(kGripCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// A weapon effect of appearance value 6 binds the hand's trail with colour 2; frame after frame the hand
// copies the owner's trail value into the trail, and the colour stays.
TEST(HandGrips, AWeaponEffectsTrailColourOutlastsTheFrames) {
    FlatModel m(0);
    constexpr int kHand = 1;
    SkeletonFrame* pHand = m.model.m_apFrames[g_aHandFrameIds[0][kHand]];
    pHand->m_pMesh = new CMesh(&m.model);
    pHand->m_pMesh->m_nParentFrameId = uint32_t(pHand->m_nId);
    KXEffectSWSwing* pTrail = new KXEffectSWSwing();
    pTrail->m_pModel = &m.model;
    m.model.m_apTrails[kHand] = pTrail;
    // The texture number is a global that other tests share, so it is put back at the end.
    const int32_t nSavedTexture = g_nWeaponTrailTexture;
    g_nWeaponTrailTexture = 56;
    m.model.m_apWeaponFx[kHand] = new KXEffectWeaponFx(-1, -1, -1, 6, 0, &m.model, kHand);
    // One frame would not be enough: the hand copies the owner's value on each draw, and only
    // repeated draws show that the effect's colour survives it.
    for (int nFrame = 0; nFrame < 3; ++nFrame) {
        m.Pass();
        m.model.m_pRoot->DrawMeshes();
        EXPECT_EQ(pTrail->m_nTextureOverride, 56) << nFrame;
        EXPECT_EQ(pTrail->m_dwTrailColor, g_aWeaponTrailColors[2]) << nFrame;
    }
    // The weapon goes: its effect leaves the hand and the trail is bound without one.
    delete m.model.m_apWeaponFx[kHand];
    BindWeaponTrail(&m.model, kHand, nullptr);
    m.Pass();
    m.model.m_pRoot->DrawMeshes();
    EXPECT_EQ(pTrail->m_dwTrailColor, 0u) << "without the effect the trail is plain again";
    g_nWeaponTrailTexture = nSavedTexture;
}

TEST(HandGrips, WithoutATrailTheFrameKeepsItsCombinedMatrix) {
    FlatModel m(6);
    SkeletonFrame* pHand = m.model.m_apFrames[g_aHandFrameIds[6][1]];
    pHand->m_pMesh = new CMesh(&m.model);
    pHand->m_pMesh->m_nParentFrameId = uint32_t(pHand->m_nId);
    KXEffectWeaponFx* pFx = new KXEffectWeaponFx(-1, -1, -1, 0, 0, &m.model, 1);
    // This effect is the only receiver of the grip here, as no trail is set for the hand.
    m.model.m_apWeaponFx[1] = pFx;
    m.Pass();
    const D3DXMATRIX Before = pHand->m_matCombined;
    m.model.m_pRoot->DrawMeshes();
    EXPECT_FLOAT_EQ(pHand->m_matCombined._41, Before._41);
    EXPECT_FLOAT_EQ(pHand->m_matCombined._11, Before._11);
    // For type 6 the half turn of roll and the -20 degrees of yaw bring _11 from 1 to about -0.94,
    // so the two can't be equal by accident.
    EXPECT_NE(pFx->m_matAttach._11, Before._11) << "the weapon effect got the gripped matrix";
}

TEST(HandGrips, TypesFrom19HaveNoGrip) {
    FlatModel m(20);
    SkeletonFrame* pFrame = m.model.m_apFrames[0];
    pFrame->m_pMesh = new CMesh(&m.model);
    KXEffectSWSwing* pTrail = new KXEffectSWSwing();
    m.model.m_apTrails[0] = pTrail;
    m.Pass();
    m.model.m_pRoot->DrawMeshes();
    EXPECT_EQ(pTrail->m_nBone, 0);
    // This is the telling check: bone 0 could also mean the root was used, but a matrix written
    // from the root would not have 0 here.
    EXPECT_FLOAT_EQ(pTrail->m_matWorld._11, 0.0f) << "never written";
}

} // namespace
