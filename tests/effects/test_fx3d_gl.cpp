// A text-defined effect drawn by the GL back end on Mesa: the sample definition with a ground disc, a
// sprite, a wall and a particle spray at half its play time, compared with the expected picture; the
// disc's centre is worked out by hand from the additive blending rule.
#include "effects/effect_fixture.h"
#include "effects/fx3d_def.h"
#include "effects/fx3d_node.h"
#include "effects/fx3d_spawn.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "sampledata/sample_fx3d.h"

namespace {

using namespace plat;

constexpr int kSide = 256;

class Fx3DGlTest : public qeltest::EffectTest {
protected:
    void MakeEffectDevice() override {
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kSide, kSide);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kSide, kSide, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
    }
    void TearDown() override {
        DropScene();
        ResetFx3DSpawnState();
        ResetFx3DDefinitions();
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
};

TEST_F(Fx3DGlTest, DiscSpriteWallAndSpray) {
    ASSERT_TRUE(sampledata::WriteFx3DSampleFiles(m_folder.Path()));
    ResetFx3DDefinitions();
    ASSERT_TRUE(HasFx3DDef(sampledata::kSampleFx3DPictureSkill)) << Log();
    auto* pNode = new KXEffectFx3D(sampledata::kSampleFx3DPictureSkill - 200, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0);
    Effects()->AddChild(pNode);
    SetClock(1000);
    RunFrame();
    SetClock(2000); // half of the definition's 2000 ms

    m_pDevice->m_pDevice->EndScene(); // the fixture opened one; the frame below opens its own
    m_pDevice->m_dwClearColor = 0xFF102030;
    ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
    m_pDevice->SetCameraView(0.0f, 10.0f, -12.0f, 0.0f, 1.0f, 0.0f);
    m_pDevice->SetProjection();
    m_pDevice->SetRenderState(D3DRS_FOGENABLE, 0);
    RunFrame(true);
    gltest::Picture picture;
    ASSERT_TRUE(gltest::ReadBackBuffer(m_pDevice->m_pDevice, picture));
    ASSERT_EQ(m_pDevice->EndFrame(0), 1);

    // The disc's centre (lifted 0.05 over the ground, 4 units toward the camera) shows the opaque white
    // middle of its cell modulated by the layer colour 0xFF8040 at alpha 1, added to the clear colour:
    // red saturates, 0x20 + 0x80 and 0x30 + 0x40.
    int nX = 0;
    int nY = 0;
    Project(D3DXVECTOR3{0.0f, 0.05f, -4.0f}, &nX, &nY);
    EXPECT_EQ(picture.At(nX, nY) & 0xFFFFFFu, 0xFFA070u) << std::hex << picture.At(nX, nY);
    EXPECT_EQ(picture.At(1, 1) & 0xFFFFFFu, 0x102030u) << "the clear colour";
    EXPECT_TRUE(gltest::MatchesExpected("fx3d_disc_sprite_wall_spray", picture, 8, 40));
}

} // namespace
