// The sample set's skill meshes, stone picture, effect textures and sounds load through the game's own
// managers, and a stone blade wears the stone picture.
#include <memory>

#include "effects/skill_blade.h"
#include "effects/skill_fire.h"
#include "effects/skill_fixture.h"
#include "effects/skill_flight.h"
#include "effects/skill_meteor.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "render/texture_manager.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_skill_meshes.h"

namespace {

class SkillSampleTest : public qeltest::SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        ASSERT_TRUE(sampledata::WriteModelFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteSkillMeshFiles(m_folder.Path()));
        ASSERT_TRUE(g_pTextureManager->LoadModelTextureList());
        ASSERT_TRUE(g_pTextureManager->LoadEffectTextureList());
        m_pMeshes = std::make_unique<MeshManager>();
        ASSERT_EQ(m_pMeshes->LoadMeshList(), 1) << Log();
    }
    void TearDown() override {
        DropScene();
        m_pMeshes.reset();
        SkillTest::TearDown();
    }
    std::unique_ptr<MeshManager> m_pMeshes;
};

TEST_F(SkillSampleTest, EveryMeshLoadsInThePaintableFormat) {
    for (int n : sampledata::SampleSkillMeshNumbers()) {
        KXMesh* pMesh = GetManagedMesh(n, 1, 1000);
        ASSERT_NE(pMesh, nullptr) << n;
        ASSERT_EQ(pMesh->m_dwFVF, 0x142u) << n << Log();
        EXPECT_EQ(pMesh->m_bLoadFailed, 0) << n;
        EXPECT_EQ(pMesh->m_dwFVF, 0x142u) << n;
        EXPECT_GT(pMesh->m_uVertexCount, 0u) << n;
        EXPECT_TRUE(PaintSkillMesh(pMesh, 0x80402010, 19)) << n;
    }
    // The meshes the models' writer made are still listed.
    EXPECT_NE(GetManagedMesh(sampledata::kSampleWeaponMesh, 0, 1000), nullptr);
}

TEST_F(SkillSampleTest, TexturesAndSoundsAreListed) {
    EXPECT_EQ(g_pTextureManager->FindModelTexture("mesh\\stone01.qes"), sampledata::kSampleStoneTexture);
    for (int n : sampledata::SampleSkillEffectTextures()) {
        EXPECT_TRUE(HasEffectTextureFile(n)) << n;
    }
    // The effect writer's entries stay.
    EXPECT_TRUE(HasEffectTextureFile(7));
    EXPECT_TRUE(HasEffectTextureFile(56));
}

TEST_F(SkillSampleTest, StoneBladeWearsTheStonePicture) {
    auto* pBlade = new KXSkillFreezeBlade(Vector3{0, 0, 0}, 3, 0, 0);
    Effects()->AddChild(pBlade);
    SetClock(qeltest::kSkillClockStart + 100);
    ASSERT_EQ(pBlade->FrameUpdate(0), 1);
    KXMesh* pMesh = GetManagedMesh(713, 0, 1000);
    ASSERT_NE(pMesh, nullptr);
    EXPECT_EQ(pMesh->m_aTextureIndex[0], sampledata::kSampleStoneTexture);
    EXPECT_EQ(pBlade->Draw(), 1);
}

} // namespace

namespace {

// Effects deleted with their scene leave their follow-ups in the scene that is current by then.
TEST_F(SkillSampleTest, FollowUpsOfADeletedSceneGoToTheCurrentOne) {
    const SkillFlight flight{Vector3{0, 1, 0}, Vector3{5, 1, 5}, 0, nullptr};
    for (int32_t nKind : {0, 2}) {
        Effects()->AddChild(new KXSkillMeteorStorm(SkillFlight{flight.vFrom, flight.vTo, nKind, nullptr}));
    }
    Effects()->AddChild(new KXSkillDoubleSwing(SkillFlight{flight.vFrom, flight.vTo, 4, nullptr}));
    Effects()->AddChild(new KXSkillMagicArrow(SkillFlight{flight.vFrom, flight.vTo, 1, nullptr}));
    Effects()->AddChild(new KXSkillIceSpear(flight));
    KXScene* pOld = m_pScene;
    m_pScene = new qeltest::EffectTestScene(kSceneKindField);
    g_pCurrentScene = m_pScene;
    delete pOld;
    // Two meteor impacts and the swing's fire, bolt's explosion and the spear's blade.
    EXPECT_EQ(Count<KXSkillFire>(), 1u);
    EXPECT_EQ(Count<KXSkillExplosion2>(), 6u); // the bolt's and the cannon ball's five
    EXPECT_EQ(Count<KXSkillFreezeBlade>(), 1u);
    EXPECT_EQ(Count<KXSkillMeteorStorm>(), 0u);
}

} // namespace
