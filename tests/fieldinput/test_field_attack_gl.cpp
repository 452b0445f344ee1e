// Damage and heal numbers of attack messages drawn by the GL back end on Mesa (offscreen): a second player's
// plain hit, a critical double hit and a heal on a monster, made by the attack handler on a field scene and
// drawn as the frame draws the screen texts. A flat projection puts the monster's number point at a known
// pixel; the monster itself has no model here, so only the numbers show. The glyph centres, whose texels
// are opaque, and an untouched corner are asserted by hand beside the golden.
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
#include "world/kx_font3.h"

namespace {

using namespace plat;

constexpr int kWidth = 512;
constexpr int kHeight = 384;
constexpr uint16_t kPlayer = 5;
constexpr uint16_t kMonster = 2001;
constexpr int16_t kHealSkill = 20;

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
            p->m_fX = wId == kMonster ? 0.0f : 3.0f;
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
    // x / 128 and y / 64 at depth 0.5: the point (0, 1, z) lands on (256, 189).
    void FlatProjection() {
        D3DXMatrixIdentity(&m_pDevice->m_matView);
        m_pDevice->m_matProjection = D3DXMATRIX();
        m_pDevice->m_matProjection._11 = 1.0f / 128.0f;
        m_pDevice->m_matProjection._22 = 1.0f / 64.0f;
        m_pDevice->m_matProjection._43 = 0.5f;
        m_pDevice->m_matProjection._44 = 1.0f;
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

TEST_F(AttackNumbersGl, DamageAndHealNumbersOverAMonster) {
    ASSERT_FLOAT_EQ(g_fUIScaleY, 0.5f);
    GetSettings().m_nCritFx = 0;
    qeltest::g_vScriptedRand = {0};
    SetClock(0);
    FlatProjection();
    int nX = 0;
    int nY = 0;
    ASSERT_EQ(WorldToScreen(0.0f, 1.0f, 0.0f, &nX, &nY), 1);
    ASSERT_EQ(nX, 256);
    ASSERT_EQ(nY, 189);
    EXPECT_EQ(HandleAttackMessage(*m_pField, Attack(-1, 0, 128).data()), 1);
    EXPECT_EQ(HandleAttackMessage(*m_pField, Attack(-1, attackmsg::kFlagCritical | attackmsg::kFlagDouble, 700).data()),
              1);
    EXPECT_EQ(HandleAttackMessage(*m_pField, Attack(kHealSkill, 0, -64).data()), 1);
    std::vector<KXFont3*> vTexts;
    for (TreeNode* p = m_pField->m_pTextGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        if (auto* pText = dynamic_cast<KXFont3*>(p)) {
            vTexts.push_back(pText);
        }
    }
    ASSERT_EQ(vTexts.size(), 4u);
    EXPECT_STREQ(vTexts[0]->m_Label.GetText(), "128");
    EXPECT_STREQ(vTexts[1]->m_Label.GetText(), "350");
    EXPECT_STREQ(vTexts[2]->m_Label.GetText(), "350");
    EXPECT_STREQ(vTexts[3]->m_Label.GetText(), "+ 64");
    // The plain number at y = int(40 s) + int(189 - 10 s); the critical ones lower, the heal lowest.
    EXPECT_EQ(vTexts[0]->m_nStartY, 20 + 184);
    EXPECT_EQ(vTexts[1]->m_nStartY, 40 + 179);
    EXPECT_EQ(vTexts[3]->m_nStartY, 189 + 40);

    m_pDevice->m_pDevice->EndScene(); // the fixture opened one; the frame below opens its own
    SetClock(150);
    m_pDevice->m_dwClearColor = 0xFF000000;
    ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
    for (KXFont3* p : vTexts) {
        p->FrameUpdate(150);
        p->Draw();
    }
    gltest::Picture picture;
    ASSERT_TRUE(gltest::ReadBackBuffer(m_pDevice->m_pDevice, picture));
    ASSERT_EQ(m_pDevice->EndFrame(0), 1);
    m_pDevice->m_pDevice->BeginScene();

    // Far from the numbers the clear colour stays.
    EXPECT_EQ(Rgb(picture.At(kWidth - 3, 2)), 0u);
    EXPECT_EQ(Rgb(picture.At(2, kHeight - 3)), 0u);
    size_t uLit = 0;
    for (uint32_t t : picture.vTexels) {
        uLit += Rgb(t) != 0 ? 1 : 0;
    }
    EXPECT_GT(uLit, 100u) << "the numbers drew nothing";
    EXPECT_TRUE(gltest::MatchesExpected("field_attack_numbers", picture, 8, 60));
}

} // namespace
