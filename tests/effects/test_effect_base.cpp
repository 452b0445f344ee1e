// The effect base: the visibility rule in and out of the field scene, and the lifecycle every effect
// follows (its end, deferred deletion, a removed owner, marking dead during the frame walk).
#include "effects/effect_billboard.h"
#include "effects/effect_fixture.h"
#include "world/kx_object.h"

namespace {

using qeltest::EffectTest;

struct VisibilityCase {
    const char* szName;
    int32_t nSceneId;
    int32_t bEnabled;
    int nAnswer;
};

const VisibilityCase kVisibility[] = {
    {"field_enabled", kSceneKindField, 1, 1},
    {"field_disabled", kSceneKindField, 0, 0},
    {"select_char_disabled", kSceneKindSelectChar, 0, 1},
    {"select_server_disabled", kSceneKindSelectServer, 0, 1},
};

class VisibilityTest : public EffectTest, public testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityTest, OnlyTheFieldSceneLooksAtTheEnabledFlag) {
    const VisibilityCase& c = GetParam();
    UseScene(c.nSceneId);
    KXEffect effect;
    effect.m_bEnabled = c.bEnabled;
    effect.m_bInView = 1 - c.nAnswer;
    // Far from everything: the base applies no distance test.
    effect.m_vPosition = Vector3{5000.0f, 0.0f, 5000.0f};
    EXPECT_EQ(effect.UpdateVisibility(), c.nAnswer);
    EXPECT_EQ(effect.m_bInView, c.nAnswer);
    effect.m_bEnabled = 1;
    EXPECT_EQ(effect.UpdateVisibility(), 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, VisibilityTest, testing::ValuesIn(kVisibility),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(EffectTest, EffectDefaultsAndNoSceneAtAll) {
    KXEffect effect;
    EXPECT_EQ(effect.m_nValue, 0);
    EXPECT_EQ(effect.m_nId, -1);
    EXPECT_EQ(effect.m_fRadius, 1.0f);
    EXPECT_EQ(effect.m_nBlendMode, 0);
    EXPECT_EQ(effect.FrameUpdate(123), 1);
    EXPECT_EQ(effect.Draw(), 1);
    DropScene();
    effect.m_bEnabled = 0;
    EXPECT_EQ(effect.UpdateVisibility(), 1);
}

// A billboard that counts its updates and its deletion.
class CountingBillboard : public KXEffectBillBoard {
public:
    CountingBillboard(int32_t nLifeTime, int* pnUpdates, int* pnDeleted)
        : KXEffectBillBoard(56, nLifeTime, 1, 1, 1, 0, 1, 80), m_pnUpdates(pnUpdates), m_pnDeleted(pnDeleted) {}
    ~CountingBillboard() override { ++*m_pnDeleted; }
    int FrameUpdate(uint32_t uTime) override {
        ++*m_pnUpdates;
        if (m_pVictim != nullptr) {
            MarkEffectDead(m_pVictim);
            m_pVictim = nullptr;
        }
        return KXEffectBillBoard::FrameUpdate(uTime);
    }
    TreeNode* m_pVictim = nullptr;

private:
    int* m_pnUpdates;
    int* m_pnDeleted;
};

TEST_F(EffectTest, AnEndedEffectIsDeletedAfterTheFrame) {
    int nUpdates = 0;
    int nDeleted = 0;
    auto* pBillboard = new CountingBillboard(300, &nUpdates, &nDeleted);
    Effects()->AddChild(pBillboard);
    SetClock(1000);
    RunFrame();
    SetClock(1299);
    RunFrame();
    EXPECT_EQ(nDeleted, 0);
    SetClock(1300);
    m_pManager->FrameUpdate(1300);
    // Marked and out of view, but still in the tree until the deletion round.
    EXPECT_TRUE(pBillboard->IsDead());
    EXPECT_EQ(pBillboard->m_bInView, 0);
    EXPECT_EQ(Effects()->GetFirstChild(), pBillboard);
    EXPECT_EQ(nDeleted, 0);
    m_pManager->DeleteDeadNodes();
    EXPECT_EQ(nDeleted, 1);
    EXPECT_EQ(Effects()->GetFirstChild(), nullptr);
    EXPECT_EQ(nUpdates, 3);
}

TEST_F(EffectTest, MarkedDeadDuringTheWalkIsNotUpdatedOrDrawnAgain) {
    int nUpdates = 0;
    int nDeleted = 0;
    auto* pLater = new CountingBillboard(0, &nUpdates, &nDeleted);
    Effects()->AddChild(pLater);
    int nFirstUpdates = 0;
    auto* pFirst = new CountingBillboard(0, &nFirstUpdates, &nDeleted);
    Effects()->AddChild(pFirst); // walked first
    pFirst->m_pVictim = pLater;
    SetClock(1000);
    m_pManager->FrameUpdate(1000);
    EXPECT_EQ(nFirstUpdates, 1);
    EXPECT_EQ(nUpdates, 0);
    EXPECT_TRUE(pLater->IsDead());
    Backend()->ClearLog();
    m_pManager->Draw();
    // The first billboard draws; the dead one is skipped.
    EXPECT_EQ(Backend()->Draws().size(), 1u);
    m_pManager->DeleteDeadNodes();
    EXPECT_EQ(nDeleted, 1);
}

TEST_F(EffectTest, ARemovedOwnerLeavesTheBillboardWhereItWas) {
    auto* pOwner = new KXObject();
    pOwner->m_afPosition[0] = 3.0f;
    pOwner->m_afPosition[1] = 1.0f;
    pOwner->m_afPosition[2] = 4.0f;
    m_pScene->m_pObjectGroup->AddChild(pOwner);
    auto* pBillboard = new KXEffectBillBoard(56, 0, 1, 2, 1, 0, 1, 80);
    pBillboard->m_pLink = pOwner;
    Effects()->AddChild(pBillboard);
    SetClock(1000);
    RunFrame();
    EXPECT_EQ(pBillboard->m_vPosition, (Vector3{3.0f, 2.0f, 4.0f})); // height + half the size
    // Its destructor clears the links: any later read of it is caught by the address checker.
    delete pOwner;
    EXPECT_EQ(pBillboard->m_pLink, nullptr);
    SetClock(1100);
    RunFrame();
    EXPECT_EQ(pBillboard->m_vPosition, (Vector3{3.0f, 2.0f, 4.0f}));
}

} // namespace
