// Leaves, trees and ships: the four-cell gate, the leaf's distance fade and adapter switch, the tree's model
// types, field-state swap and falling sparks, the ship's turned model and material, and the release and
// rebuild of their models on device reset.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "effects/effect_billboard.h"
#include "models/skinned_model.h"
#include "render/render_device.h"
#include "sampledata/sample_terrain.h"
#include "sampledata/sample_world_list.h"
#include "test_object_fixture.h"
#include "world/kx_ground.h"
#include "world/kx_scenery.h"

namespace {

using qeltest::g_vScriptedRand;
using qeltest::WorldObjectTest;

constexpr float kPi = std::numbers::pi_v<float>;
// The key holds 5 in its low 16 bits and 7 in its high 16 bits, 458757 in all. It must differ from
// -1, the value these tests use for an empty slot and for an object without a cell.
constexpr int32_t kCell = 5 + 7 * 65536;

// Shared fixture: it starts each test with leaves enabled and one open cell, so a test that needs
// a closed gate or another adapter changes just that. The graphics family is saved and put back
// because the tests overwrite it on the device.
class SceneryTest : public WorldObjectTest {
protected:
    void SetUp() override {
        WorldObjectTest::SetUp();
        m_nSavedFamily = m_pDevice->m_nGraphicsFamily;
        // Family -1 with simple rendering off is a combination in which leaves still update and
        // draw, as the "unknown" adapter case below checks.
        m_pDevice->m_nGraphicsFamily = -1;
        m_pDevice->m_bSimpleRendering = 0;
        // The eye stands over (0, 0); the object's cell is active in the front block.
        for (int32_t& rKey : g_aActiveCellKeys) {
            // Every slot is emptied first, so that a key left by earlier code cannot open the gate
            // by accident.
            rKey = -1;
        }
        g_aActiveCellKeys[0] = kCell;
    }
    void TearDown() override {
        m_pDevice->m_nGraphicsFamily = m_nSavedFamily;
        WorldObjectTest::TearDown();
    }
    // InitObject runs before SetAngle and SetPosition because it creates the model; the angle set
    // afterwards can then be passed on to it. The default place (1, 1) is about 1.4 from an eye
    // over (0, 0), well inside the distance at which a leaf has full alpha.
    template <class T> std::unique_ptr<T> Make(int32_t nType, float fX = 1.0f, float fZ = 1.0f) {
        auto p = std::make_unique<T>(nType);
        p->m_nType = nType;
        p->InitObject();
        p->SetAngle(0.0f, 0.3f, 0.0f);
        p->SetPosition(fX, 1.0f, fZ);
        p->m_nId = kCell;
        return p;
    }
    // Writes the eye's x and z straight into the camera. Its height and the view matrix are left
    // as they were, which is enough for a fade measured along the ground.
    void EyeAt(float x, float z) {
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_afEye[0] = x;
        pCamera->m_afEye[2] = z;
    }
    // Collects the billboards among the direct children of the effects node; children of other
    // classes are passed over by the cast. The effects tree keeps the nodes, so the returned
    // pointers must not be deleted.
    std::vector<KXEffectBillBoard*> Sparks() const {
        std::vector<KXEffectBillBoard*> v;
        for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (auto* b = dynamic_cast<KXEffectBillBoard*>(p)) {
                v.push_back(b);
            }
        }
        return v;
    }
    int32_t m_nSavedFamily = -1;
};

// ---- the cell gate ----

struct GateCase {
    const char* szName;
    int nSlot;  // index of g_aActiveCellKeys holding the object's key, -1 none
    // The object gets the id -1 in place of its key, and is expected to pass although no slot
    // names it.
    bool bNoCell;
    bool bPasses;
};

class SceneryGate : public SceneryTest, public testing::WithParamInterface<GateCase> {};

TEST_P(SceneryGate, OnlyTheFirstFourActiveCells) {
    const GateCase& k = GetParam();
    // SetUp put the key in slot 0. It is taken out so that the slot of the case is the one place
    // where the key can be found.
    g_aActiveCellKeys[0] = -1;
    if (k.nSlot >= 0) {
        g_aActiveCellKeys[k.nSlot] = kCell;
    }
    std::vector<std::unique_ptr<KXObject>> v;
    v.push_back(Make<KXLeaf>(311));
    v.push_back(Make<KXTree>(331));
    v.push_back(Make<KXShip>(487));
    for (auto& p : v) {
        p->m_nId = k.bNoCell ? -1 : kCell;
        const int nExpected = k.bPasses ? 1 : 0;
        // A return of 1 means the gate was passed, not that something was drawn: the tree and the
        // ship have no static mesh here, yet both calls still return 1 for them.
        EXPECT_EQ(p->FrameUpdate(0), nExpected) << p->m_nType;
        EXPECT_EQ(p->Draw(), nExpected) << p->m_nType;
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, SceneryGate,
                         testing::Values(GateCase{"first", 0, false, true}, GateCase{"fourth", 3, false, true},
                                         GateCase{"fifth", 4, false, false}, GateCase{"ninth", 8, false, false},
                                         GateCase{"none", -1, false, false}, GateCase{"noCell", -1, true, true}),
                         [](const testing::TestParamInfo<GateCase>& i) { return std::string(i.param.szName); });

// ---- leaves ----

struct FadeCase {
    float fDistance;
    bool bDrawn;
    // Compared just when the leaf is drawn; the test returns before reading it otherwise.
    float fAlpha;
};

class LeafFade : public SceneryTest, public testing::WithParamInterface<FadeCase> {};

TEST_P(LeafFade, ByTheGroundDistanceFromTheEye) {
    const FadeCase& k = GetParam();
    auto pLeaf = Make<KXLeaf>(311);
    // The leaf stands at (1, 1), so moving the eye along x alone makes the ground distance exactly
    // fDistance.
    EyeAt(1.0f + k.fDistance, 1.0f);
    // No fade gives -7, so finding it unchanged later proves that FrameUpdate left the material of
    // a leaf out of range alone.
    pLeaf->m_pModel->m_Material.Diffuse.a = -7.0f;
    EXPECT_EQ(pLeaf->FrameUpdate(0), 1);
    EXPECT_EQ(pLeaf->m_bInView, k.bDrawn ? 1 : 0);
    Backend()->ClearLog();
    EXPECT_EQ(pLeaf->Draw(), 1);
    if (!k.bDrawn) {
        EXPECT_FLOAT_EQ(pLeaf->m_pModel->m_Material.Diffuse.a, -7.0f);
        EXPECT_TRUE(qeltest::RenderStateCalls(Backend()).empty());
        return;
    }
    EXPECT_NEAR(pLeaf->m_pModel->m_Material.Diffuse.a, k.fAlpha, 1e-4f);
    EXPECT_FLOAT_EQ(pLeaf->m_pModel->m_Material.Diffuse.r, 0.0f);
    // Lit only by its emissive colour: 0.8 of the light outside the southern tiles.
    EXPECT_FLOAT_EQ(pLeaf->m_pModel->m_Material.Emissive.g, 0.8f * m_pDevice->m_LightColor0.g);
    // FadeAlpha takes the squared distance, which saves a square root. At 24 units: 576 - 400 =
    // 176, and 1 - 176 / 384 is about 0.54.
    EXPECT_FLOAT_EQ(KXLeaf::FadeAlpha(k.fDistance * k.fDistance), k.fAlpha);
}

// The alpha is 1 up to 20 units (400 squared) and reaches 0 at 28 (784 squared). It is not clamped
// there: at 29 the leaf still counts as in view with an alpha of about -0.15. At 31 it is out of
// view.
INSTANTIATE_TEST_SUITE_P(Distances, LeafFade,
                         testing::Values(FadeCase{10.0f, true, 1.0f}, FadeCase{20.0f, true, 1.0f},
                                         FadeCase{24.0f, true, 1.0f - 176.0f / 384.0f}, FadeCase{28.0f, true, 0.0f},
                                         FadeCase{29.0f, true, 1.0f - (841.0f - 400.0f) / 384.0f},
                                         FadeCase{31.0f, false, 0.0f}));

TEST_F(SceneryTest, AFadingLeafModulatesTheAlphaAndRestoresTheStage) {
    auto pLeaf = Make<KXLeaf>(311);
    // The leaf at x 1 is 24 units away, so it is partly faded. The checks read the device's state
    // caches after Draw, which shows what the next object to be drawn will inherit.
    EyeAt(25.0f, 1.0f);
    pLeaf->FrameUpdate(0);
    pLeaf->Draw();
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[0][plat::D3DTSS_ALPHAOP], int32_t(plat::D3DTOP_SELECTARG1));
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[0][plat::D3DTSS_ALPHAARG2], int32_t(plat::D3DTA_CURRENT));
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[plat::D3DRS_SRCBLEND], int32_t(plat::D3DBLEND_ONE));
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[plat::D3DRS_ZWRITEENABLE], 1);
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[plat::D3DRS_ALPHAFUNC], int32_t(plat::D3DCMP_GREATEREQUAL));
}

struct AdapterCase {
    const char* szName;
    int32_t nFamily;
    int32_t bSimple;
    bool bLeavesOff;
};

class LeafAdapter : public SceneryTest, public testing::WithParamInterface<AdapterCase> {};

TEST_P(LeafAdapter, SwitchesLeavesOffButNotTreesOrShips) {
    const AdapterCase& k = GetParam();
    auto pLeaf = Make<KXLeaf>(311);
    auto pTree = Make<KXTree>(331);
    auto pShip = Make<KXShip>(487);
    // The adapter is changed after the objects are built, so the test covers the check made on
    // each FrameUpdate and Draw, not one made at creation.
    m_pDevice->m_nGraphicsFamily = k.nFamily;
    m_pDevice->m_bSimpleRendering = k.bSimple;
    EXPECT_EQ(pLeaf->FrameUpdate(0), k.bLeavesOff ? 0 : 1);
    EXPECT_EQ(pLeaf->Draw(), k.bLeavesOff ? 0 : 1);
    EXPECT_EQ(pTree->FrameUpdate(0), 1);
    EXPECT_EQ(pTree->Draw(), 1);
    EXPECT_EQ(pShip->FrameUpdate(0), 1);
    EXPECT_EQ(pShip->Draw(), 1);
}

// Family 0 switches leaves off by itself. The "simple" case uses family 2, which allows leaves, so
// there the flag alone is the cause.
INSTANTIATE_TEST_SUITE_P(Adapters, LeafAdapter,
                         testing::Values(AdapterCase{"unknown", -1, 0, false}, AdapterCase{"radeon", 2, 0, false},
                                         AdapterCase{"kindZero", 0, 0, true}, AdapterCase{"simple", 2, 1, true}),
                         [](const testing::TestParamInfo<AdapterCase>& i) { return std::string(i.param.szName); });

TEST_F(SceneryTest, TheOneLeafOfItsTilePassesTheUpdateGateOnly) {
    // With no active cell the normal gate is shut, and whatever passes does so through the
    // exception. It needs type 312: a leaf of type 311 on the same spot is refused. Draw has no
    // such exception and returns 0 for both kinds of caller state, even with m_bInView set.
    g_aActiveCellKeys[0] = -1;
    auto pLeaf = Make<KXLeaf>(312, 3632.5f, 3106.5f);
    auto pOther = Make<KXLeaf>(311, 3632.5f, 3106.5f);
    // The eye is about 0.7 units from the leaves, so distance cannot be what keeps either of them
    // out.
    EyeAt(3632.0f, 3106.0f);
    EXPECT_EQ(pLeaf->FrameUpdate(0), 1);
    EXPECT_EQ(pLeaf->m_bInView, 1);
    EXPECT_EQ(pLeaf->Draw(), 0);
    EXPECT_EQ(pOther->FrameUpdate(0), 0);
}

TEST_F(SceneryTest, LeafFramesOnlyWithAModel) {
    // Built without Make, so InitObject has not run and there is no model yet. FrameUpdate and
    // Draw must both cope with the null pointer and still return 1.
    KXLeaf leaf(311);
    leaf.m_nId = kCell;
    EXPECT_EQ(leaf.FrameUpdate(0), 1);
    EXPECT_EQ(leaf.m_bInView, 0);
    EXPECT_EQ(leaf.Draw(), 1);
    EXPECT_EQ(leaf.InitObject(), 1);
    ASSERT_NE(leaf.m_pModel, nullptr);
    EXPECT_EQ(leaf.m_pModel->m_nModelType, kLeafModelType);
    EXPECT_EQ(leaf.m_pModel->m_nFrameTime, 80);
    SkinnedModel* pModel = leaf.m_pModel;
    // A second InitObject must keep the existing model; building another would lose the first or
    // leave pointers to it dangling.
    EXPECT_EQ(leaf.InitObject(), 1);
    EXPECT_EQ(leaf.m_pModel, pModel);
}

// ---- trees ----

struct TreeTypeCase {
    int32_t nType;
    int32_t nModelType;
    int16_t nMesh;
    int16_t nTexture;
};

// No device fixture is needed: the constructor works out the model type and parts from the type
// number and creates no model.
class TreeTypes : public testing::TestWithParam<TreeTypeCase> {};

TEST_P(TreeTypes, ModelTypeAndPart) {
    const TreeTypeCase& k = GetParam();
    KXTree tree(k.nType);
    EXPECT_EQ(tree.m_nType, k.nType);
    EXPECT_EQ(tree.m_nModelType, k.nModelType);
    EXPECT_EQ(tree.m_asPart[0], k.nMesh);
    EXPECT_EQ(tree.m_asPart[1], k.nTexture);
    EXPECT_EQ(tree.m_pModel, nullptr);
}

// Neighbouring types share a model type and differ in their parts: 361 and 362 are both 76, the
// first with texture 1 and the second with mesh 1.
INSTANTIATE_TEST_SUITE_P(Types, TreeTypes,
                         testing::Values(TreeTypeCase{331, 63, 0, 0}, TreeTypeCase{332, 63, 0, 0},
                                         TreeTypeCase{342, 68, 1, 0}, TreeTypeCase{351, 71, 0, 0},
                                         TreeTypeCase{354, 72, 0, 1}, TreeTypeCase{362, 76, 1, 0},
                                         TreeTypeCase{361, 76, 0, 1}, TreeTypeCase{377, 84, 0, 1},
                                         TreeTypeCase{378, 84, 0, 0}, TreeTypeCase{400, 95, 0, 0}));

TEST(TreeTypeTable, OutsideTheRangesKeepsTheOldModelType) {
    KXTree tree(331);
    // Values other than 0, so that the resets done by SetTreeType can be seen.
    tree.m_asPart[5] = 7;
    tree.m_dwLastSparkTime = 99;
    tree.SetTreeType(500);
    EXPECT_EQ(tree.m_nType, 500);
    // Still the 63 derived from type 331. The type number, parts and spark time change all the
    // same, so m_nType and m_nModelType need not match afterwards.
    EXPECT_EQ(tree.m_nModelType, 63);
    EXPECT_EQ(tree.m_asPart[5], 0);
    EXPECT_EQ(tree.m_dwLastSparkTime, 0u);
    EXPECT_EQ(GetTreeModelType(341), 68);
    EXPECT_EQ(GetTreeModelType(350), -1);
}

struct SwapCase {
    const char* szName;
    int32_t nSceneId;
    int32_t nType;
    int8_t cState;
    int32_t nExpected;
};

class TreeSwap : public SceneryTest, public testing::WithParamInterface<SwapCase> {};

TEST_P(TreeSwap, FollowsTheFieldStateAtItsDraw) {
    const SwapCase& k = GetParam();
    UseScene(k.nSceneId);
    auto pGround = LoadSampleTile(0);
    // The scene borrows this pointer while pGround owns the tile, so it has to be cleared before
    // pGround goes out of scope.
    m_pScene->m_pCurrentGround = pGround.get();
    m_pScene->m_cFieldStateCode = k.cState;
    const float fX = pGround->m_fOriginX + 20.0f;
    const float fZ = pGround->m_fOriginZ + 30.0f;
    auto pTree = Make<KXTree>(k.nType, fX, fZ);
    // Differs from the 0.3 set by Make, so the checks below show that the tree's own angle is
    // carried over to the new model.
    pTree->SetAngle(0.0f, 1.25f, 0.0f);
    pTree->m_dwLastSparkTime = 5;
    SkinnedModel* pOld = pTree->m_pModel;
    // The vertex beside it lit again to see the darkening of the new placement.
    pGround->SetVertexColor(fX + 2.0f, fZ - 2.0f, 0x00FFFFFF);
    // Set by hand because this test calls Draw without a FrameUpdate before it.
    pTree->m_bInView = 1;
    EXPECT_EQ(pTree->Draw(), 1);
    EXPECT_EQ(pTree->m_nType, k.nExpected);
    if (k.nExpected == k.nType) {
        // The same pointer means that no rebuild took place, and the spark time of 5 survives with
        // it.
        EXPECT_EQ(pTree->m_pModel, pOld);
        EXPECT_EQ(pTree->m_dwLastSparkTime, 5u);
    } else {
        ASSERT_NE(pTree->m_pModel, nullptr);
        EXPECT_EQ(pTree->m_pModel->m_nModelType, GetTreeModelType(k.nExpected));
        EXPECT_EQ(pTree->m_pModel->m_nFrameTime, 80);
        EXPECT_FLOAT_EQ(pTree->m_fYaw, 1.25f);
        EXPECT_FLOAT_EQ(pTree->m_pModel->m_vAngles.y, 1.25f);
        EXPECT_FLOAT_EQ(pTree->m_pModel->m_vPosition.x, fX);
        EXPECT_FLOAT_EQ(pTree->m_fZ, fZ);
        EXPECT_EQ(pTree->m_dwLastSparkTime, 0u);
        // Vertices are 2 units apart, so the offset (22, 28) from the tile's origin is vertex (11,
        // 14).
        const TerrainVertex& v = pGround->Vertex(int32_t((20.0f + 2.0f) / 2.0f), int32_t((30.0f - 2.0f) / 2.0f));
        EXPECT_EQ(v.m_dwColor, 0u);
    }
    m_pScene->m_pCurrentGround = nullptr;
}

// State 7 asks for 378, 8 for 377 and 0 for 354, and the swap works in both directions. A tree
// that already has the right type, a type outside this group and a scene other than the field are
// left alone.
INSTANTIATE_TEST_SUITE_P(
    States, TreeSwap,
    testing::Values(SwapCase{"plainToSeven", kSceneKindField, 354, 7, 378},
                    SwapCase{"plainToEight", kSceneKindField, 354, 8, 377},
                    SwapCase{"eightBackToPlain", kSceneKindField, 377, 0, 354},
                    SwapCase{"sevenStays", kSceneKindField, 378, 7, 378},
                    SwapCase{"otherTreeStays", kSceneKindField, 331, 7, 331},
                    SwapCase{"notTheField", kSceneKindSelectChar, 354, 7, 354}),
    [](const testing::TestParamInfo<SwapCase>& i) { return std::string(i.param.szName); });

TEST_F(SceneryTest, TreesDarkenTheTerrainVertexBesideThem) {
    auto pGround = LoadSampleTile(0);
    m_pScene->m_pCurrentGround = pGround.get();
    const float fX = pGround->m_fOriginX + 40.0f;
    const float fZ = pGround->m_fOriginZ + 40.0f;
    pGround->SetVertexColor(fX + 2.0f, fZ - 2.0f, 0x00808080);
    KXTree tree(331);
    tree.SetPosition(fX, 1.0f, fZ);
    // SetPosition alone darkens the vertex, with no model built: (40 + 2) / 2 = 21 and (40 - 2) /
    // 2 = 19.
    EXPECT_EQ(pGround->Vertex(21, 19).m_dwColor, 0u);
    m_pScene->m_pCurrentGround = nullptr;
}

struct SparkCase {
    const char* szName;
    int32_t nType;
    int32_t nKey;
    size_t uSparks;
};

class TreeSparks : public SceneryTest, public testing::WithParamInterface<SparkCase> {};

TEST_P(TreeSparks, DuringKeyFramesSevenToEleven) {
    const SparkCase& k = GetParam();
    // The tree needs a static mesh under its own type to count as in view, and a tree out of view
    // gives off no sparks.
    AddMesh(k.nType, -5.0f, -5.0f, -5.0f, 5.0f, 5.0f, 5.0f, 50.0f);
    auto pTree = Make<KXTree>(k.nType);
    // More than a second after the initial spark time of 0, so the rate limit does not hold the
    // first spark back.
    SetClock(5000);
    g_vScriptedRand = {3, 8}; // r1 = -2, r2 = 3
    pTree->m_pModel->m_nKeyFrame = k.nKey;
    EXPECT_EQ(pTree->FrameUpdate(0), 1);
    const std::vector<KXEffectBillBoard*> v = Sparks();
    ASSERT_EQ(v.size(), k.uSparks);
    if (k.uSparks == 0) {
        return;
    }
    const KXEffectBillBoard& b = *v[0];
    // Types go in pairs by integer division: 363 and 364 give 0, 365 and 366 give 1, 367 gives 2.
    // Type 366 therefore sparks at 1.0 + 1.4 = 2.4 with colour 0x884400.
    const int32_t i = (k.nType - 363) / 2;
    const float aHeights[3] = {1.6f, 1.4f, 1.4f};
    const uint32_t aColours[3] = {0x00008822, 0x00884400, 0x00770000};
    EXPECT_EQ(b.m_nTexture, 0);
    EXPECT_EQ(b.m_nLifeTime, 1500);
    EXPECT_FLOAT_EQ(b.m_vSize.y, 0.1f);
    EXPECT_FLOAT_EQ(b.m_vGrowth.x, 0.001f);
    EXPECT_EQ(b.m_nMotion, 1);
    EXPECT_FLOAT_EQ(b.m_fMoveY, 2.0f);
    EXPECT_EQ(b.m_nBlendMode, 1);
    // Each scripted number has 5 taken off and is scaled by 0.05. The second number, 8, moves x to
    // 1.15; the first, 3, moves z to 0.9. Swapping the two random calls would break both checks.
    EXPECT_FLOAT_EQ(b.m_vPosition.x, 1.0f + 3.0f * 0.05f);
    EXPECT_FLOAT_EQ(b.m_vPosition.z, 1.0f - 2.0f * 0.05f);
    EXPECT_FLOAT_EQ(b.m_vPosition.y, 1.0f + aHeights[i]);
    EXPECT_FLOAT_EQ(b.m_vBase.y, b.m_vPosition.y);
    EXPECT_EQ(uint32_t(b.m_nRed << 16 | b.m_nGreen << 8 | b.m_nBlue), aColours[i] & 0xFFFFFF);
    EXPECT_EQ(pTree->m_dwLastSparkTime, 5000u);
}

INSTANTIATE_TEST_SUITE_P(Keys, TreeSparks,
                         testing::Values(SparkCase{"key6", 363, 6, 0}, SparkCase{"key7", 363, 7, 1},
                                         SparkCase{"key11", 364, 11, 1}, SparkCase{"key12", 365, 12, 0},
                                         SparkCase{"middleTree", 366, 9, 1}, SparkCase{"lastTree", 367, 8, 1},
                                         SparkCase{"notASparkTree", 362, 8, 0}),
                         [](const testing::TestParamInfo<SparkCase>& i) { return std::string(i.param.szName); });

TEST_F(SceneryTest, AtMostOneSparkPerSecond) {
    AddMesh(363, -5.0f, -5.0f, -5.0f, 5.0f, 5.0f, 5.0f, 50.0f);
    auto pTree = Make<KXTree>(363);
    pTree->m_pModel->m_nKeyFrame = 8;
    SetClock(3000);
    pTree->FrameUpdate(0);
    // Exactly 1000 ms after the last spark is still too early; the gap has to be greater, which
    // 4001 is.
    SetClock(4000);
    pTree->FrameUpdate(0);
    EXPECT_EQ(Sparks().size(), 1u);
    SetClock(4001);
    pTree->FrameUpdate(0);
    EXPECT_EQ(Sparks().size(), 2u);
}

TEST_F(SceneryTest, TreesOutOfViewNeitherAnimateNorDraw) {
    auto pTree = Make<KXTree>(363); // no static mesh: never in view
    // Key frame 8 would give a spark if the tree were in view, so the empty list below is due to
    // visibility alone.
    pTree->m_pModel->m_nKeyFrame = 8;
    pTree->m_pModel->m_Material.Diffuse.r = -3.0f;
    SetClock(3000);
    EXPECT_EQ(pTree->FrameUpdate(0), 1);
    EXPECT_TRUE(Sparks().empty());
    EXPECT_FLOAT_EQ(pTree->m_pModel->m_Material.Diffuse.r, -3.0f);
    EXPECT_EQ(pTree->m_bInView, 0);
    Backend()->ClearLog();
    EXPECT_EQ(pTree->Draw(), 1);
    EXPECT_TRUE(qeltest::RenderStateCalls(Backend()).empty());
}

TEST_F(SceneryTest, TheTreeMaterialMixesGroundLightAndAmbient) {
    AddMesh(331, -5.0f, -5.0f, -5.0f, 5.0f, 5.0f, 5.0f, 50.0f);
    auto pTree = Make<KXTree>(331);
    m_pDevice->m_LightColor0 = {0.5f, 0.6f, 0.7f, 1.0f};
    m_pDevice->m_SceneAmbient = {0.2f, 0.3f, 0.4f, 1.0f};
    EXPECT_EQ(pTree->FrameUpdate(0), 1);
    // No tile: the ground colour is white.
    const plat::D3DMATERIAL9& m = pTree->m_pModel->m_Material;
    // Ground colour times 0.4 plus light times 0.6: red is 0.4 + 0.3 = 0.7 and blue 0.4 + 0.42 =
    // 0.82.
    EXPECT_FLOAT_EQ(m.Diffuse.r, 0.4f + 0.5f * 0.6f);
    EXPECT_FLOAT_EQ(m.Diffuse.b, 0.4f + 0.7f * 0.6f);
    EXPECT_FLOAT_EQ(m.Ambient.g, 0.0f);
    EXPECT_FLOAT_EQ(m.Specular.r, 1.0f);
    // The emissive part builds on the finished diffuse colour: 0.2 * 0.4 + 0.7 * 0.4 = 0.36.
    EXPECT_FLOAT_EQ(m.Emissive.r, 0.2f * 0.4f + (0.4f + 0.5f * 0.6f) * 0.4f);
}

// ---- ships ----

TEST_F(SceneryTest, TheShipModelTurnsAQuarterFurther) {
    auto pShip = Make<KXShip>(488);
    EXPECT_EQ(pShip->m_asPart[0], 1);
    pShip->SetAngle(0.1f, 0.7f, 0.2f);
    EXPECT_FLOAT_EQ(pShip->m_fYaw, 0.7f);
    // The quarter turn is added on the model alone. The object keeps the yaw it was given, so code
    // reading m_fYaw does not see the offset, and the pitch passes through unchanged.
    EXPECT_FLOAT_EQ(pShip->m_pModel->m_vAngles.y, 0.7f + kPi / 2.0f);
    EXPECT_FLOAT_EQ(pShip->m_pModel->m_vAngles.x, 0.1f);
    EXPECT_EQ(pShip->m_pModel->m_nModelType, kShipModelType);
    EXPECT_EQ(pShip->m_pModel->m_nFrameTime, 30);
}

TEST_F(SceneryTest, TheShipInViewGetsItsMaterialAndDrawsTheModelUnblended) {
    AddMesh(487, -5.0f, -5.0f, -5.0f, 5.0f, 5.0f, 5.0f, 50.0f);
    auto pShip = Make<KXShip>(487);
    // A leftover value that must be gone after FrameUpdate, which shows that Power is written
    // along with the colours.
    pShip->m_pModel->m_Material.Power = 9.0f;
    EXPECT_EQ(pShip->FrameUpdate(0), 1);
    const plat::D3DMATERIAL9& m = pShip->m_pModel->m_Material;
    EXPECT_FLOAT_EQ(m.Diffuse.g, 0.7f);
    EXPECT_FLOAT_EQ(m.Diffuse.a, 0.0f);
    EXPECT_FLOAT_EQ(m.Specular.b, 0.7f);
    EXPECT_FLOAT_EQ(m.Emissive.r, 0.3f);
    EXPECT_FLOAT_EQ(m.Ambient.r, 0.0f);
    EXPECT_FLOAT_EQ(m.Power, 0.0f);
    EXPECT_EQ(pShip->Draw(), 1);
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[plat::D3DRS_ALPHABLENDENABLE], 1);
    bool bOff = false;
    // The cache holds just the final value, which is on again after Draw. That blending was off in
    // between can be seen only in the call log.
    for (const auto& c : qeltest::RenderStateCalls(Backend())) {
        bOff = bOff || (c.first == plat::D3DRS_ALPHABLENDENABLE && c.second == 0);
    }
    EXPECT_TRUE(bOff);
}

// ---- device reset ----

struct ResetCase {
    const char* szName;
    int nClass; // 0 leaf, 1 tree, 2 ship
    int32_t nType;
    // A rebuilt leaf gets 30 here, not the 80 that InitObject gives it, while a tree gets 80 both
    // ways.
    int32_t nRestoredFrameTime;
};

class SceneryReset : public SceneryTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(SceneryReset, ReleasesTheMeshesAndRebuildsAMissingModel) {
    const ResetCase& k = GetParam();
    std::unique_ptr<KXObject> p;
    if (k.nClass == 0) {
        p = Make<KXLeaf>(k.nType);
    } else if (k.nClass == 1) {
        p = Make<KXTree>(k.nType);
    } else {
        p = Make<KXShip>(k.nType);
    }
    SkinnedModel* pModel = p->m_pModel;
    ASSERT_NE(pModel, nullptr);
    // With the model still present, a reset must keep the same model object.
    p->InvalidateDeviceObjects();
    p->RestoreDeviceObjects();
    EXPECT_EQ(p->m_pModel, pModel);
    delete p->m_pModel;
    // Cleared because the calls below read the pointer: null is what tells RestoreDeviceObjects to
    // build a new model, and a stale address would be used after its deletion.
    p->m_pModel = nullptr;
    p->InvalidateDeviceObjects();
    p->RestoreDeviceObjects();
    ASSERT_NE(p->m_pModel, nullptr);
    EXPECT_EQ(p->m_pModel->m_nModelType, p->m_nModelType);
    EXPECT_EQ(p->m_pModel->m_nFrameTime, k.nRestoredFrameTime);
    EXPECT_EQ(p->m_pModel->m_pOwnerObject, p.get());
}

INSTANTIATE_TEST_SUITE_P(Classes, SceneryReset,
                         testing::Values(ResetCase{"leaf", 0, 317, 30}, ResetCase{"tree", 1, 355, 80},
                                         ResetCase{"ship", 2, 489, 30}),
                         [](const testing::TestParamInfo<ResetCase>& i) { return std::string(i.param.szName); });

} // namespace
