// A character's effects drawn by the GL back end on Mesa (offscreen): the affect-17 ground glow lying under
// the character and the affect-30 sign over its head, alone and with the text-defined aura of its mount,
// compared with their pictures; the clear colour and the additive glow's middle, worked out from D3D9's
// blend rules, are asserted.
#include <algorithm>
#include <cmath>
#include <functional>

#include "characters/human_gl_fixture.h"
#include "characters/kx_human.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_fixture.h"
#include "effects/fx3d_def.h"
#include "effects/fx3d_spawn.h"
#include "models/skinned_model.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "sampledata/sample_fx3d.h"

namespace {

using namespace plat;

constexpr int kWidth = 256;
constexpr int kHeight = 192;

class HumanFxGlTest : public qeltest::EffectTest {
protected:
    void MakeEffectDevice() override {
        humangl::OpenGlDevice(m_pWindow, m_pDevice, kWidth, kHeight, [this] { return Log(); });
    }
    void SetUp() override {
        EffectTest::SetUp();
        m_afSavedSize[0] = ModelSizeTable[0][0];
        m_afSavedSize[1] = ModelSizeTable[0][1];
    }
    void TearDown() override {
        ModelSizeTable[0][0] = m_afSavedSize[0];
        ModelSizeTable[0][1] = m_afSavedSize[1];
        DropScene(); // its characters and effects go while the GL context lives
        ResetFx3DSpawnState();
        ResetFx3DDefinitions();
        EffectTest::TearDown();
        m_pWindow.reset();
    }

    void LookAt(float ex, float ey, float ez, float tx, float ty, float tz) {
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_afEye[0] = ex, pCamera->m_afEye[1] = ey, pCamera->m_afEye[2] = ez;
        float dx = tx - ex, dy = ty - ey, dz = tz - ez;
        const float f = std::sqrt(dx * dx + dy * dy + dz * dz);
        pCamera->m_afDirection[0] = dx / f, pCamera->m_afDirection[1] = dy / f, pCamera->m_afDirection[2] = dz / f;
        pCamera->m_fPitch = std::asin(dy / f);
        pCamera->m_fYaw = std::atan2(dz, dx);
        m_Eye = {ex, ey, ez};
        m_Target = {tx, ty, tz};
    }

    // One frame of the world render mode; stage 0 starts from D3D9's defaults (texture times diffuse,
    // the texture's alpha).
    bool Frame(const std::function<void()>& fnDraw, gltest::Picture& rPicture) {
        m_pDevice->m_pDevice->EndScene();
        m_pDevice->m_dwClearColor = 0xFF203040;
        if (m_pDevice->BeginFrame(1) != 1) {
            return false;
        }
        m_pDevice->SetCameraView(m_Eye.x, m_Eye.y, m_Eye.z, m_Target.x, m_Target.y, m_Target.z);
        m_pDevice->SetProjection();
        m_pDevice->SetRenderMode(1);
        m_pDevice->SetRenderState(D3DRS_FOGENABLE, 0);
        m_pDevice->m_nFogEnable = 0;
        m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        fnDraw();
        const bool bOk = gltest::ReadBackBuffer(m_pDevice->m_pDevice, rPicture);
        m_pDevice->EndFrame(0);
        m_pDevice->m_pDevice->BeginScene();
        return bOk;
    }

    void Project(float x, float y, float z, int* pnX, int* pnY) const {
        const D3DXMATRIX m = m_pDevice->m_matView * m_pDevice->m_matProjection;
        D3DXVECTOR3 v{x, y, z}, p;
        D3DXVec3TransformCoord(&p, &v, &m);
        *pnX = int((p.x + 1.0f) * kWidth / 2.0f);
        *pnY = int((1.0f - p.y) * kHeight / 2.0f);
    }

    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
    D3DXVECTOR3 m_Eye, m_Target;
    float m_afSavedSize[2] = {};
};

int Channel(uint32_t c, int nShift) {
    return int((c >> nShift) & 0xFF);
}

// A character at (10.5, 0, 10.5) with the ground glow and the sign of its status flags.
KXHuman* StatusCharacter(SceneInterface* pScene, TreeNode* pObjects) {
    ModelSizeTable[0][1] = 1.8f;
    auto* pHuman = new KXHuman(pScene);
    pHuman->m_nValue = 10;
    pHuman->m_bInView = 1;
    pHuman->m_fX = 10.5f;
    pHuman->m_fHeight = 0.0f;
    pHuman->m_fZ = 10.5f;
    pHuman->m_bAffect17 = 1;
    pHuman->m_bAffect30 = 1;
    pObjects->AddChild(pHuman);
    return pHuman;
}

TEST_F(HumanFxGlTest, GroundGlowUnderACharacterAndTheSignOverItsHead) {
    KXHuman* pHuman = StatusCharacter(m_pScene, m_pScene->m_pObjectGroup);
    constexpr uint32_t kNow = 1250;
    SetClock(kNow);
    pHuman->SpawnSkillEffects(kNow);
    auto* pGlow = dynamic_cast<KXEffectBillBoard2*>(pHuman->m_pAffect17Glow);
    auto* pSign = dynamic_cast<KXEffectBillBoard*>(pHuman->m_pAffect30Sign);
    ASSERT_NE(pGlow, nullptr);
    ASSERT_NE(pSign, nullptr);
    LookAt(10.5f, 3.5f, 6.0f, 10.5f, 0.8f, 10.5f);

    gltest::Picture picture;
    ASSERT_TRUE(Frame(
        [&] {
            for (KXEffect* p : {static_cast<KXEffect*>(pGlow), static_cast<KXEffect*>(pSign)}) {
                p->FrameUpdate(kNow);
                EXPECT_EQ(p->m_bInView, 1);
                EXPECT_EQ(p->Draw(), 1);
            }
        },
        picture))
        << Log();

    // The glow's middle: the opaque white texel times the pulsing diffuse colour, added to the clear colour
    // (source alpha from the texture, 1; destination blend one).
    const uint32_t dwDiffuse = pGlow->m_aVertices[0].m_dwColor;
    EXPECT_NEAR(Channel(dwDiffuse, 16), 0x33 * 0.9, 0x33 * 0.1 + 1) << std::hex << dwDiffuse;
    int x = 0, y = 0;
    Project(10.5f, 0.3f, 10.5f, &x, &y);
    const uint32_t dwMiddle = picture.At(x, y);
    EXPECT_NEAR(Channel(dwMiddle, 16), std::min(255, 0x20 + Channel(dwDiffuse, 16)), 3) << std::hex << dwMiddle;
    EXPECT_NEAR(Channel(dwMiddle, 8), std::min(255, 0x30 + Channel(dwDiffuse, 8)), 3) << std::hex << dwMiddle;
    EXPECT_NEAR(Channel(dwMiddle, 0), std::min(255, 0x40 + Channel(dwDiffuse, 0)), 3) << std::hex << dwMiddle;
    // Far from both the clear colour stays.
    EXPECT_EQ(picture.At(2, 2) & 0xFFFFFF, 0x203040u);
    EXPECT_TRUE(gltest::MatchesExpected("characters_status_glow_and_sign", picture, 8, 60));
}


TEST_F(HumanFxGlTest, MountAuraAroundACharacterWithItsGroundGlowAndSign) {
    ASSERT_TRUE(sampledata::WriteFx3DSampleFiles(m_folder.Path()));
    ResetFx3DDefinitions();
    ASSERT_TRUE(HasFx3DDef(sampledata::kSampleFx3DPictureSkill)) << Log();
    KXHuman* pHuman = StatusCharacter(m_pScene, m_pScene->m_pObjectGroup);
    // A riding character whose mount carries the sample aura: the frame effects start it.
    pHuman->m_bMounted = 1;
    pHuman->m_pMountModel = new SkinnedModel(nullptr, nullptr, 20, 0, nullptr, 0, 0, 0);
    pHuman->m_vecModelPoint = Vector3{10.5f, 0.0f, 10.5f};
    pHuman->m_sAuraFx = int16_t(sampledata::kSampleFx3DPictureSkill);
    constexpr uint32_t kStart = 1250;
    SetClock(kStart);
    pHuman->UpdateFrameEffects(kStart);
    pHuman->SpawnSkillEffects(kStart);
    std::vector<TreeNode*> vEffects;
    for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        vEffects.push_back(p);
    }
    ASSERT_EQ(vEffects.size(), 3u); // the aura, the glow and the sign
    for (TreeNode* p : vEffects) {
        p->FrameUpdate(kStart);
    }
    constexpr uint32_t kNow = kStart + 1000; // half of the aura's play time
    SetClock(kNow);
    LookAt(10.5f, 9.0f, -1.5f, 10.5f, 0.8f, 10.5f);

    gltest::Picture picture;
    ASSERT_TRUE(Frame(
        [&] {
            for (TreeNode* p : vEffects) {
                p->FrameUpdate(kNow);
            }
            for (TreeNode* p : vEffects) {
                p->Draw();
            }
        },
        picture))
        << Log();
    EXPECT_EQ(picture.At(1, 1) & 0xFFFFFF, 0x203040u);
    EXPECT_TRUE(gltest::MatchesExpected("characters_mount_aura_glow_and_sign", picture, 8, 60));
}

} // namespace
