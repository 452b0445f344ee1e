// A kind-4 shield flash at its brightest drawn by the GL back end on Mesa: the two tilted shells of the
// sample meshes in effect texture 202, added onto the clear colour.
#include <cmath>
#include <memory>
#include <numbers>

#include "characters/kx_human.h"
#include "effects/effect_fixture.h"
#include "effects/skill_aura.h"
#include "models/mesh_manager.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "render/texture_manager.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_skill_meshes.h"

namespace {

using namespace plat;

constexpr int kSide = 256;

class ShieldGlTest : public qeltest::EffectTest {
protected:
    void MakeEffectDevice() override {
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kSide, kSide);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kSide, kSide, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
    }
    void SetUp() override {
        EffectTest::SetUp();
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
        EffectTest::TearDown();
        m_pWindow.reset();
    }
    void Project(const D3DXVECTOR3& v, int* pnX, int* pnY) const {
        const D3DXMATRIX m = m_pDevice->m_matView * m_pDevice->m_matProjection;
        D3DXVECTOR3 p;
        D3DXVec3TransformCoord(&p, &v, &m);
        *pnX = int((p.x + 1.0f) * kSide / 2.0f);
        *pnY = int((1.0f - p.y) * kSide / 2.0f);
    }

    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
    std::unique_ptr<MeshManager> m_pMeshes;
};

int Channel(uint32_t c, int nShift) {
    return int((c >> nShift) & 0xFF);
}

TEST_F(ShieldGlTest, KindFourFlashAtItsBrightest) {
    KXHuman owner;
    owner.m_nTypeCode = 3;
    owner.m_afPosition[0] = 0.0f;
    owner.m_afPosition[1] = 0.0f;
    owner.m_afPosition[2] = 0.0f;
    auto* pShield = new KXSkillMagicShield(&owner, 4);
    Effects()->AddChild(pShield);
    SetClock(10000);
    pShield->Restart(0);

    m_pDevice->m_pDevice->EndScene(); // the fixture opened one; the frame below opens its own
    SetClock(10500);                  // half way: |sin(pi/2)| = 1, halved for the shells
    m_pDevice->m_dwClearColor = 0xFF102030;
    ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
    m_pDevice->SetCameraView(0.0f, 0.6f, -4.0f, 0.0f, 0.6f, 0.0f);
    m_pDevice->SetProjection();
    m_pDevice->SetRenderState(D3DRS_ZENABLE, 0);
    RunFrame(true);
    gltest::Picture picture;
    ASSERT_TRUE(gltest::ReadBackBuffer(m_pDevice->m_pDevice, picture));
    ASSERT_EQ(m_pDevice->EndFrame(0), 1);

    // Away from the shells: the clear colour.
    EXPECT_EQ(picture.At(2, 2) & 0xFFFFFF, 0x102030u);
    // The shells are drawn with source alpha and destination one; stage 0 modulates the texel by the
    // painted diffuse (127 in every channel at half strength) and takes its alpha from the opaque texel,
    // so each surface adds texel x 127 / 255. At (50, 130) only the left shell lies, its near and far
    // walls: two surfaces. Red 0x10 + 2 x 0xB2 x 127 / 255 = 193.3, green 0x20 + 2 x 0x8E x 127 / 255 =
    // 173.4, blue saturates.
    const uint32_t dwTexel = sampledata::SampleSkillTextureColor(202);
    ASSERT_EQ(dwTexel & 0xFFFFFF, 0xB28EFEu);
    const uint32_t dwSingle = picture.At(50, 130);
    EXPECT_NEAR(Channel(dwSingle, 16), 0x10 + 2.0 * 0xB2 * 127 / 255, 1.5) << std::hex << dwSingle;
    EXPECT_NEAR(Channel(dwSingle, 8), 0x20 + 2.0 * 0x8E * 127 / 255, 1.5) << std::hex << dwSingle;
    EXPECT_EQ(Channel(dwSingle, 0), 255) << std::hex << dwSingle;
    // Where the two shells overlap (about the owner's point, 0.6 up) four surfaces saturate to white.
    int nX = 0;
    int nY = 0;
    Project(D3DXVECTOR3{-0.25f, 0.6f, 0.0f}, &nX, &nY);
    EXPECT_EQ(picture.At(nX, nY) & 0xFFFFFF, 0xFFFFFFu) << nX << "," << nY;
    EXPECT_TRUE(gltest::MatchesExpected("skill_shield_flash", picture, 8, 40));
}

} // namespace
