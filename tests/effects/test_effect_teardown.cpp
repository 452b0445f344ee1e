// A billboard's shade lives in the effect group beside it: scene teardown in either order, the billboard's
// own end, and AttachShade called from inside the frame walk never delete a node twice or follow a
// deleted one (the address checker watches these tests).
#include "effects/effect_billboard.h"
#include "effects/effect_fixture.h"

namespace {

using qeltest::EffectTest;

TEST_F(EffectTest, TeardownWithTheShadeAttachedAfterTheBillboardWasAdded) {
    auto* pBillboard = new KXEffectBillBoard(56, 0, 1, 1, 1, 0, 1, 80);
    Effects()->AddChild(pBillboard);
    pBillboard->AttachShade(0xFF00FF00, 3);
    // The shade went in front of the billboard: the group deletes it first, which clears the reference.
    ASSERT_EQ(Effects()->GetFirstChild(), pBillboard->GetShade());
    DropScene();
}

TEST_F(EffectTest, TeardownWithTheShadeAttachedBeforeTheBillboardWasAdded) {
    auto* pBillboard = new KXEffectBillBoard(56, 0, 1, 1, 1, 0, 1, 80);
    pBillboard->AttachShade(0xFF00FF00, 3);
    Effects()->AddChild(pBillboard);
    // The billboard is deleted first; its shade, the next node the group deletes, must still be there.
    ASSERT_EQ(Effects()->GetFirstChild()->GetNextSibling(), pBillboard->GetShade());
    DropScene();
}

TEST_F(EffectTest, ADeletedShadeIsForgottenAndTheBillboardsEndEndsItsShade) {
    auto* pBillboard = new KXEffectBillBoard(56, 300, 1, 1, 1, 0, 1, 80);
    Effects()->AddChild(pBillboard);
    pBillboard->AttachShade(0xFF00FF00, 2);
    KXShade* pShade = pBillboard->GetShade();
    delete pShade; // as a scene would
    EXPECT_EQ(pBillboard->GetShade(), nullptr);
    pBillboard->AttachShade(0xFF0000FF, 2);
    SetClock(1000);
    RunFrame();
    SetClock(1300);
    RunFrame(); // the billboard ends; its shade is marked dead and deleted by a deletion round
    RunFrame();
    EXPECT_EQ(Effects()->GetFirstChild(), nullptr);
}

// Calls AttachShade on a billboard during the frame walk.
class ShadeSwitcher : public TreeNode {
public:
    explicit ShadeSwitcher(KXEffectBillBoard* pBillboard) : m_pBillboard(pBillboard) {}
    int FrameUpdate(uint32_t) override {
        m_pBillboard->AttachShade(0xFFFF0000, 2);
        return 1;
    }
    KXEffectBillBoard* m_pBillboard;
};

TEST_F(EffectTest, AttachShadeInsideTheFrameWalk) {
    auto* pBillboard = new KXEffectBillBoard(56, 0, 1, 1, 1, 0, 1, 80);
    Effects()->AddChild(pBillboard);
    pBillboard->AttachShade(0xFF00FF00, 2);
    KXShade* pOld = pBillboard->GetShade();
    auto* pSwitcher = new ShadeSwitcher(pBillboard);
    Effects()->AddChild(pSwitcher);
    // Walk order: switcher, old shade, billboard. The old shade is the very next node of the walk.
    ASSERT_EQ(pSwitcher->GetNextSibling(), pOld);
    SetClock(1000);
    m_pManager->FrameUpdate(1000);
    EXPECT_TRUE(pOld->IsDead());
    KXShade* pNew = pBillboard->GetShade();
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pNew, pOld);
    EXPECT_EQ(pNew->m_pVertices[0].m_dwColor, 0xFFFF0000u);
    m_pManager->DeleteDeadNodes();
    int nShades = 0;
    for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        nShades += dynamic_cast<KXShade*>(p) != nullptr ? 1 : 0;
    }
    // The old shade is gone after the frame; only the new one is left.
    EXPECT_EQ(nShades, 1);
    EXPECT_EQ(pBillboard->GetShade(), pNew);
    DropScene();
}

} // namespace
