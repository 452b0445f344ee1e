// Particle bursts and the swing trail drawn by the GL back end on Mesa: a kind-0 burst over the sample
// tile, and a swing ribbon with its three aura rings from fixed matrices, compared with the expected
// pictures; the pixels that D3D9's blending rules fix are asserted by hand.
#include <cmath>
#include <numbers>

#include "effect_mesh_fixture.h"
#include "effects/effect_particle.h"
#include "effects/effect_swswing.h"
#include "platform/gfx_gl/gl_fixture.h"

namespace {

using namespace plat;
using qeltest::g_vScriptedRand;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSide = 256;
constexpr uint32_t kClear = 0xFF102030;

class EffectsMeshGlTest : public qeltest::MeshEffectTest {
protected:
    void MakeEffectDevice() override {
        ASSERT_TRUE(sampledata::WriteModelFiles(m_folder.Path()));
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kSide, kSide);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kSide, kSide, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
        ASSERT_NE(GetGlBackendStats(m_pDevice->m_pDevice), nullptr);
    }
    void TearDown() override {
        MeshEffectTest::TearDown();
        m_pWindow.reset();
    }

    // The camera at the eye looking at the target (facing billboards read its angles), then one frame of
    // the scene graph drawn and read back.
    void DrawFrame(const D3DXVECTOR3& vEye, const D3DXVECTOR3& vAt, gltest::Picture& picture) {
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_afEye[0] = vEye.x;
        pCamera->m_afEye[1] = vEye.y;
        pCamera->m_afEye[2] = vEye.z;
        const float dx = vAt.x - vEye.x, dy = vAt.y - vEye.y, dz = vAt.z - vEye.z;
        pCamera->m_fYaw = std::atan2(dz, dx);
        pCamera->m_fPitch = std::atan2(dy, std::sqrt(dx * dx + dz * dz));
        m_pDevice->m_pDevice->EndScene(); // the fixture opened one; the frame below opens its own
        m_pDevice->m_dwClearColor = kClear;
        ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
        m_pDevice->SetCameraView(vEye.x, vEye.y, vEye.z, vAt.x, vAt.y, vAt.z);
        m_pDevice->SetProjection();
        m_pDevice->SetRenderState(D3DRS_ZENABLE, 0);
        m_pDevice->SetRenderState(D3DRS_FOGENABLE, 0);
        RunFrame(true);
        ASSERT_TRUE(gltest::ReadBackBuffer(m_pDevice->m_pDevice, picture));
        ASSERT_EQ(m_pDevice->EndFrame(0), 1);
        m_pDevice->m_pDevice->BeginScene(); // the fixture closes one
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

TEST_F(EffectsMeshGlTest, AKindZeroBurstOverTheSampleTile) {
    auto pTile = LoadSampleTile(0);
    m_pScene->m_pCurrentGround = pTile.get();
    const float fX = pTile->m_fOriginX + 64.0f;
    const float fZ = pTile->m_fOriginZ + 64.0f;
    // Three billboards scattered +1, -1 and -3 steps in x; the second sways, the others rise.
    g_vScriptedRand = {4, 2, 3, 2, 2, 3, 0, 4, 3};
    ParticleBurstDesc d;
    d.x = fX;
    d.height = 1.0f;
    d.z = fZ;
    d.kind = 0;
    d.count = 3;
    d.sizeStep = 0.4f;
    d.colour = 0xFFFFFFFF;
    d.texture = 56;
    d.spread = 2.0f;
    d.additive = 1;
    d.lifetime = 5000;
    Effects()->AddChild(new KXEffectParticle(d));

    // The first frame starts the billboards' clocks (too early in their lives to be drawn).
    SetClock(5000);
    RunFrame();
    SetClock(6000); // billboard 0 half-way through its 2000 ms: fully bright, 1 unit up
    gltest::Picture picture;
    const D3DXVECTOR3 vEye{fX, 2.0f, fZ - 4.0f};
    DrawFrame(vEye, D3DXVECTOR3{fX, 2.0f, fZ}, picture);

    // Billboard 0 at (x + 0.6, 1 - 0.1 + 1, z): its centre is the glow texel added to the clear colour.
    int nX = 0, nY = 0;
    Project(D3DXVECTOR3{fX + 0.6f, 1.9f, fZ}, &nX, &nY);
    const uint32_t dwGlow = picture.At(nX, nY);
    EXPECT_EQ(Channel(dwGlow, 16), 0xFF) << std::hex << dwGlow;
    EXPECT_NEAR(Channel(dwGlow, 8), 0x20 + 0xAA, 2) << std::hex << dwGlow;
    EXPECT_NEAR(Channel(dwGlow, 0), 0x30, 2) << std::hex << dwGlow;
    EXPECT_EQ(Rgb(picture.At(2, 2)), Rgb(kClear));
    EXPECT_TRUE(gltest::MatchesExpected("effects_particle_burst", picture, 8, 40));
    m_pScene->m_pCurrentGround = nullptr;
}

TEST_F(EffectsMeshGlTest, ASwingRibbonWithItsRings) {
    KXHuman human;
    human.m_bInView = 1;
    human.m_nTypeCode = 3;
    SkinnedModel model(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    model.m_pOwnerObject = &human;
    auto* pTrail = new KXEffectSWSwing();
    pTrail->m_pModel = &model;
    model.m_apTrails[0] = pTrail;
    Effects()->AddChild(pTrail);
    // The hand at (0, 1, 0); the hand matrix stands the blade up and turns it back by 1.55 so the keys,
    // 0.5 radians about z apart, sweep it across the vertical.
    D3DXMatrixTranslation(&pTrail->m_matWorld, 0.0f, 1.0f, 0.0f);
    D3DXMATRIX up, back;
    D3DXMatrixRotationX(&up, -kPi / 2.0f);
    D3DXMatrixRotationZ(&back, -1.55f);
    pTrail->m_matHand = up * back;
    D3DXMatrixIdentity(&pTrail->m_matRoot);
    for (int j = 0; j < kSwingSampleCount; ++j) {
        D3DXMatrixRotationZ(&pTrail->m_aKeyMatrix[j], 0.5f * float(j));
    }
    pTrail->m_nKeyCount = 20;
    pTrail->m_fBladeLength = 1.5f;
    pTrail->m_nMotion = 1;
    pTrail->m_nAuraMode = 5;
    pTrail->m_nSwingStart = 62800 - 500;
    SetClock(62800); // key 5 of the swing; a multiple of 6280, so the rings do not spin

    gltest::Picture picture;
    DrawFrame(D3DXVECTOR3{0.0f, 1.5f, -4.0f}, D3DXVECTOR3{0.0f, 1.5f, 0.0f}, picture);
    ASSERT_EQ(pTrail->m_bTrailActive, 1);

    // Between the two newest pairs (0.26 and 0.30 radians from the vertical, levels 168 and 180), one unit
    // out: the white ribbon texel times the grey, added to the clear colour.
    int nX = 0, nY = 0;
    Project(D3DXVECTOR3{-std::sin(0.28f), 1.0f + std::cos(0.28f), 0.0f}, &nX, &nY);
    const uint32_t dwRibbon = picture.At(nX, nY);
    EXPECT_NEAR(Channel(dwRibbon, 16), 0x10 + 174, 8) << std::hex << dwRibbon;
    EXPECT_NEAR(Channel(dwRibbon, 8), 0x20 + 174, 8) << std::hex << dwRibbon;
    EXPECT_NEAR(Channel(dwRibbon, 0), 0x30 + 174, 8) << std::hex << dwRibbon;
    // Outside the sweep on the other side of the vertical: only the clear colour.
    Project(D3DXVECTOR3{std::sin(0.5f), 1.0f + std::cos(0.5f), 0.0f}, &nX, &nY);
    EXPECT_EQ(Rgb(picture.At(nX, nY)), Rgb(kClear));
    // The rings lie along -x from the hand (mode 5: half a unit long): they brighten the clear colour.
    Project(D3DXVECTOR3{-0.25f, 1.0f, 0.0f}, &nX, &nY);
    const uint32_t dwRing = picture.At(nX, nY);
    EXPECT_GT(Channel(dwRing, 0), 0x30) << std::hex << dwRing;
    Project(D3DXVECTOR3{-0.7f, 1.0f, 0.0f}, &nX, &nY);
    EXPECT_EQ(Rgb(picture.At(nX, nY)), Rgb(kClear)) << "past the rings' end";
    EXPECT_TRUE(gltest::MatchesExpected("effects_swing_rings", picture, 8, 40));
    DropScene();
}

} // namespace
