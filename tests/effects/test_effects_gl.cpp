// The billboard family drawn by the GL back end on Mesa: a camera-facing glow with its ground shade on the
// flat sample tile, and a spinning additive ground ring, compared with the expected picture; the pixels
// that D3D9's blending rules fix are asserted by hand.
#include <cmath>
#include <numbers>

#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_fixture.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "sampledata/sample_effects.h"

namespace {

using namespace plat;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSide = 256;

class EffectsGlTest : public qeltest::EffectTest {
protected:
    void MakeEffectDevice() override {
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kSide, kSide);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kSide, kSide, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
        ASSERT_NE(GetGlBackendStats(m_pDevice->m_pDevice), nullptr);
    }
    void TearDown() override {
        EffectTest::TearDown();
        m_pWindow.reset();
    }

    // The pixel a world point lands on with the device's view and projection.
    void Project(const D3DXVECTOR3& v, int* pnX, int* pnY) const {
        const D3DXMATRIX m = m_pDevice->m_matView * m_pDevice->m_matProjection;
        D3DXVECTOR3 p;
        D3DXVec3TransformCoord(&p, &v, &m);
        *pnX = int((p.x + 1.0f) * kSide / 2.0f);
        *pnY = int((1.0f - p.y) * kSide / 2.0f);
    }

    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
};

uint32_t Rgb(uint32_t c) {
    return c & 0xFFFFFF;
}

int Channel(uint32_t c, int nShift) {
    return int((c >> nShift) & 0xFF);
}

TEST_F(EffectsGlTest, GlowWithItsShadeAndASpinningRing) {
    auto pTile = LoadSampleTile(0);
    m_pScene->m_pCurrentGround = pTile.get();
    const float fX = pTile->m_fOriginX + 64.0f;
    const float fZ = pTile->m_fOriginZ + 64.0f;

    // The camera 20 units south of the glow and 20 up, looking north at it (yaw pi/2, pitch -pi/4).
    KXCamera* pCamera = m_pManager->GetCamera();
    pCamera->m_fYaw = kPi / 2.0f;
    pCamera->m_fPitch = -kPi / 4.0f;
    pCamera->m_afEye[0] = fX;
    pCamera->m_afEye[1] = 21.0f;
    pCamera->m_afEye[2] = fZ - 20.0f;

    auto* pGlow = new KXEffectBillBoard(56, 0, 3.0f, 3.0f, 3.0f, 0.0f, 1, 80);
    pGlow->m_nColorMode = 0;
    pGlow->m_nMotion = 9; // no owner: it stays, and its shade is laid under it
    pGlow->m_vPosition = Vector3{fX, 1.0f, fZ};
    Effects()->AddChild(pGlow);
    pGlow->AttachShade(0xFFFFFFFF, 4);

    auto* pRing = new KXEffectBillBoard2(93, 0, 6.0f, 6.0f, 6.0f, 0.0f, 4000);
    pRing->m_nBlendMode = 1;
    pRing->m_nColorMode = 0;
    pRing->m_vPosition = Vector3{fX + 6.0f, 1.1f, fZ - 6.0f};
    Effects()->AddChild(pRing);

    m_pDevice->m_pDevice->EndScene(); // the fixture opened one; the frame below opens its own
    SetClock(5500);                   // the ring has turned by (5500 mod 4000) / 4000 of a circle
    m_pDevice->m_dwClearColor = 0xFF102030;
    ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
    m_pDevice->SetCameraView(fX, 21.0f, fZ - 20.0f, fX, 1.0f, fZ);
    m_pDevice->SetProjection();
    m_pDevice->SetRenderState(D3DRS_ZENABLE, 0);
    m_pDevice->SetRenderState(D3DRS_FOGENABLE, 0);
    RunFrame(true);
    gltest::Picture picture;
    ASSERT_TRUE(gltest::ReadBackBuffer(m_pDevice->m_pDevice, picture));
    ASSERT_EQ(m_pDevice->EndFrame(0), 1);

    // The glow's centre is the look-at point: its opaque texel modulated by white is the texel itself.
    int nCx = 0;
    int nCy = 0;
    Project(D3DXVECTOR3{fX, 1.0f, fZ}, &nCx, &nCy);
    EXPECT_EQ(Rgb(picture.At(nCx, nCy)), 0xFFAA00u) << std::hex << picture.At(nCx, nCy);
    // A corner of the picture is the clear colour.
    EXPECT_EQ(Rgb(picture.At(2, 2)), 0x102030u);
    // On the ring (0.8 of its half size from its centre, along the diagonal the spin leaves it on) the
    // additive texel is added to the clear colour.
    int nRx = 0;
    int nRy = 0;
    Project(D3DXVECTOR3{fX + 6.0f, 1.1f, fZ - 6.0f - 0.8f * 3.0f}, &nRx, &nRy);
    const uint32_t dwRing = picture.At(nRx, nRy);
    EXPECT_NEAR(Channel(dwRing, 16), 0x10 + 0x30, 3) << std::hex << dwRing;
    EXPECT_NEAR(Channel(dwRing, 8), 0x20 + 0x60, 3) << std::hex << dwRing;
    EXPECT_EQ(Channel(dwRing, 0), 255) << std::hex << dwRing; // 0x30 + 0xF0 saturates
    // The ring's centre is empty: the clear colour.
    int nMx = 0;
    int nMy = 0;
    Project(D3DXVECTOR3{fX + 6.0f, 1.1f, fZ - 6.0f}, &nMx, &nMy);
    EXPECT_EQ(Rgb(picture.At(nMx, nMy)), 0x102030u);
    EXPECT_TRUE(gltest::MatchesExpected("effects_glow_shade_ring", picture, 8, 40));
    m_pScene->m_pCurrentGround = nullptr;
}

} // namespace
