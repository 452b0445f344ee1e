// Damage and heal numbers of attack messages drawn by the GL back end on Mesa (offscreen): a second player's
// plain hit, a critical double hit, a heal and an arrow volley (skill 86) on a monster, made by the attack
// handler on a field scene with the sample meshes, and drawn as a frame draws the effects and the screen
// texts. A flat top-down projection puts the monster's number point and the arrows at known pixels; the
// characters themselves have no model here.
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fieldinput/field_attack.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "rules/skill_rules.h"
#include "world/arrow_fixture.h"
#include "world/kx_arrow.h"
#include "world/kx_font3.h"

namespace {

using namespace plat;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr uint16_t kPlayer = 5;
constexpr uint16_t kMonster = 2001;
constexpr int16_t kHealSkill = 20;
constexpr int16_t kVolleySkill = 86;
constexpr float kPlayerX = -10.0f;
constexpr uint32_t kClear = 0xFF203040;

class AttackNumbersGl : public qeltest::ArrowTest {
protected:
    void MakeEffectDevice() override {
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kWidth, kHeight);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kWidth, kHeight, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
    }
    void SetUp() override {
        ArrowTest::SetUp();
        m_SavedHeal = g_aSkillDefs[kHealSkill];
        g_aSkillDefs[kHealSkill] = SkillDef{};
        g_aSkillDefs[kHealSkill].m_nKind = 6;
        DropScene();
        m_pField = new KXFieldScene();
        g_pCurrentScene = m_pField;
        for (uint16_t wId : {kPlayer, kMonster}) {
            auto* p = new KXHuman(m_pField);
            p->m_nValue = wId;
            p->m_fX = wId == kMonster ? 0.0f : kPlayerX;
            p->m_Score.m_nHp = 500;
            p->m_Score.m_nMaxHp = 1000;
            m_pField->m_pObjectGroup->AddChild(p);
        }
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        delete m_pField;
        g_aSkillDefs[kHealSkill] = m_SavedHeal;
        ArrowTest::TearDown();
        m_pWindow.reset();
    }
    // Looking down: world x to the right, world z up the screen, height into the depth; x / 8 and z / 12,
    // so the point (x, y, z) lands on (512 + 64 x, 384 - 32 z).
    void TopDownProjection() {
        m_pDevice->m_matView = D3DXMATRIX();
        m_pDevice->m_matView._11 = 1.0f;
        m_pDevice->m_matView._32 = 1.0f;
        m_pDevice->m_matView._23 = -1.0f;
        m_pDevice->m_matView._44 = 1.0f;
        m_pDevice->m_matProjection = D3DXMATRIX();
        m_pDevice->m_matProjection._11 = 1.0f / 8.0f;
        m_pDevice->m_matProjection._22 = 1.0f / 12.0f;
        m_pDevice->m_matProjection._33 = 0.01f;
        m_pDevice->m_matProjection._43 = 0.5f;
        m_pDevice->m_matProjection._44 = 1.0f;
    }
    // One frame at a time: the effects move (and make their puffs), then the effects and the texts draw.
    void DrawFrame(uint32_t uTime, gltest::Picture* pPicture) {
        SetClock(uTime);
        std::vector<TreeNode*> vNodes;
        for (TreeNode* pGroup : {m_pField->m_pEffectGroup, m_pField->m_pTextGroup}) {
            for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
                vNodes.push_back(p);
            }
        }
        for (TreeNode* p : vNodes) {
            p->FrameUpdate(uTime);
        }
        m_pManager->DeleteDeadNodes();
        m_pDevice->m_pDevice->EndScene(); // the fixture opened one; the frame opens its own
        m_pDevice->m_dwClearColor = kClear;
        ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
        m_pDevice->m_pDevice->SetTransform(D3DTS_VIEW, &m_pDevice->m_matView);
        m_pDevice->m_pDevice->SetTransform(D3DTS_PROJECTION, &m_pDevice->m_matProjection);
        m_pDevice->SetRenderState(D3DRS_ZENABLE, 0);
        m_pDevice->SetRenderState(D3DRS_FOGENABLE, 0);
        for (TreeNode* pGroup : {m_pField->m_pEffectGroup, m_pField->m_pTextGroup}) {
            for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
                p->Draw();
            }
        }
        if (pPicture != nullptr) {
            ASSERT_TRUE(gltest::ReadBackBuffer(m_pDevice->m_pDevice, *pPicture));
        }
        ASSERT_EQ(m_pDevice->EndFrame(0), 1);
        m_pDevice->m_pDevice->BeginScene(); // the fixture closes one
    }
    std::vector<uint8_t> Attack(int16_t sSkill, uint8_t byFlags, int32_t nResult) {
        std::vector<uint8_t> v(72, 0);
        SetMsgU16(v.data(), 0, 72);
        SetMsgType(v.data(), MSG_AttackSingle);
        SetMsgU16(v.data(), attackmsg::kAttackerId, kPlayer);
        v[attackmsg::kMotion] = 4;
        v[attackmsg::kFlags] = byFlags;
        std::memcpy(v.data() + attackmsg::kSkill, &sSkill, 2);
        SetMsgU16(v.data(), attackmsg::kTargets, kMonster);
        SetMsgU32(v.data(), attackmsg::kTargets + 4, uint32_t(nResult));
        return v;
    }

    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
    KXFieldScene* m_pField = nullptr;
    SkillDef m_SavedHeal{};
};

uint32_t Rgb(uint32_t c) {
    return c & 0xFFFFFF;
}

bool NearRgb(uint32_t a, uint32_t b, int nTolerance) {
    for (int nShift = 0; nShift <= 16; nShift += 8) {
        if (std::abs(int((a >> nShift) & 0xFF) - int((b >> nShift) & 0xFF)) > nTolerance) {
            return false;
        }
    }
    return true;
}

TEST_F(AttackNumbersGl, DamageAndHealNumbersOverAMonsterWithAnArrowVolley) {
    ASSERT_FLOAT_EQ(g_fUIScaleY, 1.0f);
    // The real meshes: the arrows draw the sample's arrow mesh through the mesh list.
    SetMeshLookup(nullptr);
    ASSERT_EQ(m_pDevice->InitMeshManager(), 1) << Log();
    GetSettings().m_nCritFx = 0;
    qeltest::g_vScriptedRand = {0};
    SetClock(0);
    TopDownProjection();
    LookAt(0.0f, 0.0f);
    int nX = 0;
    int nY = 0;
    ASSERT_EQ(WorldToScreen(0.0f, 1.0f, 0.0f, &nX, &nY), 1);
    ASSERT_EQ(nX, 512);
    ASSERT_EQ(nY, 384);
    EXPECT_EQ(HandleAttackMessage(*m_pField, Attack(-1, 0, 128).data()), 1);
    EXPECT_EQ(HandleAttackMessage(*m_pField, Attack(-1, attackmsg::kFlagCritical | attackmsg::kFlagDouble, 700).data()),
              1);
    EXPECT_EQ(HandleAttackMessage(*m_pField, Attack(kHealSkill, 0, -64).data()), 1);
    EXPECT_EQ(HandleAttackMessage(*m_pField, Attack(kVolleySkill, 0, 96).data()), 1);
    // Newest first in the group.
    std::vector<KXFont3*> vTexts;
    for (TreeNode* p = m_pField->m_pTextGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        if (auto* pText = dynamic_cast<KXFont3*>(p)) {
            vTexts.insert(vTexts.begin(), pText);
        }
    }
    ASSERT_EQ(vTexts.size(), 5u);
    EXPECT_STREQ(vTexts[0]->m_Label.GetText(), "128");
    EXPECT_STREQ(vTexts[1]->m_Label.GetText(), "350");
    EXPECT_STREQ(vTexts[2]->m_Label.GetText(), "350");
    EXPECT_STREQ(vTexts[3]->m_Label.GetText(), "+ 64");
    EXPECT_STREQ(vTexts[4]->m_Label.GetText(), "96");
    // The plain number at y = int(40 s) + int(384 - 10 s); the critical ones lower, the heal lowest.
    EXPECT_EQ(vTexts[0]->m_nStartY, 40 + 374);
    EXPECT_EQ(vTexts[1]->m_nStartY, 80 + 364);
    EXPECT_EQ(vTexts[3]->m_nStartY, 384 + 80);
    // One arrow at the target and six into the fan's sectors around it.
    std::vector<KXArrow*> vArrows;
    for (TreeNode* p = m_pField->m_pEffectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        if (auto* pArrow = dynamic_cast<KXArrow*>(p)) {
            vArrows.push_back(pArrow);
        }
    }
    ASSERT_EQ(vArrows.size(), 7u);
    size_t uAtTarget = 0;
    for (KXArrow* p : vArrows) {
        EXPECT_EQ(p->m_nMesh, 863);
        EXPECT_GE(p->m_nFlightTime, 700u) << "the fan lies beyond the target";
        uAtTarget += p->m_vEnd.x == 0.0f && p->m_vEnd.z == 0.0f ? 1 : 0;
    }
    EXPECT_EQ(uAtTarget, 1u);
    EXPECT_EQ(vArrows.back()->m_nFlightTime, 700u) << "ten cells at 70 ms to the target";

    gltest::Picture picture;
    DrawFrame(450, nullptr); // the arrows' first puffs
    DrawFrame(500, &picture);
    for (KXArrow* p : vArrows) {
        EXPECT_EQ(p->m_bVisible, 1);
    }

    // Far from the fight the clear colour stays.
    EXPECT_EQ(Rgb(picture.At(kWidth - 3, 2)), Rgb(kClear));
    EXPECT_EQ(Rgb(picture.At(kWidth - 3, kHeight - 3)), Rgb(kClear));
    // The arrow flying at the target on z = 0 is 5/7 of the way at 500 ms: its centre at x = -10 + 50/7,
    // pixel 512 + 64 x = 329.1; its head, 0.4 to 0.55 ahead of the centre, covers pixels 354.7 to 364.3.
    // The head's picture is DXT1 colour 0 (0xFFFF, white) and stage 0 selects the texture: white. Ahead
    // of it the arrow has not reached yet.
    EXPECT_TRUE(NearRgb(picture.At(360, 384), 0xFFFFFF, 2)) << std::hex << picture.At(360, 384);
    EXPECT_EQ(Rgb(picture.At(372, 384)), Rgb(kClear)) << std::hex << picture.At(372, 384);
    size_t uLit = 0;
    for (int y = 340; y < 520; ++y) {
        for (int x = 480; x < 600; ++x) {
            uLit += Rgb(picture.At(x, y)) != Rgb(kClear) ? 1 : 0;
        }
    }
    EXPECT_GT(uLit, 100u) << "the numbers drew nothing";
    EXPECT_TRUE(gltest::MatchesExpected("../fieldinput/attack_numbers_arrow_volley", picture, 8, 60));
}

} // namespace
