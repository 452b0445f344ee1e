// A sample static mesh on the GL back end (Mesa, offscreen): the weapon placed in the world with
// RenderAt and drawn at a screen point with RenderAtScreen under glow kind 5, compared with its picture;
// where the D3D9 rules give a pixel (the clear colour, the projected blade), it is asserted too.
#include <gtest/gtest.h>

#include <functional>

#include "gl_fixture.h"
#include "models_fixture.h"
#include "platform/gfx/d3dx9_math.h"

namespace {

using namespace plat;

constexpr uint32_t kWidth = 256;
constexpr uint32_t kHeight = 192;

class GlModels : public qeltest::ModelTest {};

// Where a world point lands on the screen with the device's world camera (row vectors, D3D viewport).
void Project(const RenderDevice& rDevice, const D3DXVECTOR3& v, float& x, float& y) {
    D3DXVECTOR3 vOut;
    const D3DXMATRIX m = rDevice.m_matView * rDevice.m_matProjection;
    D3DXVec3TransformCoord(&vOut, &v, &m);
    x = (vOut.x + 1.0f) * 0.5f * float(kWidth);
    y = (1.0f - vOut.y) * 0.5f * float(kHeight);
}

TEST_F(GlModels, TheWeaponInTheWorldAndAtAScreenPointWithItsGlow) {
    gltest::HiddenWindow window{int(kWidth), int(kHeight)};
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    // The meshes and the device go before the window that holds their GL context, whatever fails.
    struct ReleaseFirst {
        std::function<void()> fnRelease;
        ~ReleaseFirst() { fnRelease(); }
    } releaseFirst{[this] {
        m_pManager.reset();
        m_pDevice.reset();
    }};
    ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
    m_pDevice = std::make_unique<RenderDevice>(kWidth, kHeight, 32, 0);
    ASSERT_EQ(m_pDevice->Init(window.Handle()), 1) << Log();
    ASSERT_NE(GetGlBackendStats(m_pDevice->m_pDevice), nullptr);
    m_pManager = std::make_unique<MeshManager>();
    m_pManager->ReadMeshListText(sampledata::BuildMeshListText());
    // The glow picture of kind 5 at level 3: effect texture 153 + 3.
    std::snprintf(g_pTextureManager->m_aEffectEntries[156].m_szPath, 255, "Effect\\glow.qes");
    g_nGameTime = 1000; // the glow's texture pair scrolls by the clock: a quarter of its period

    ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
    ASSERT_EQ(m_pDevice->SetCameraView(0.0f, 0.45f, -2.4f, 0.0f, 0.35f, 0.0f), 1);
    m_pDevice->SetProjection();
    m_pDevice->SetRenderMode(1);
    KXMesh* pSword = m_pManager->GetMesh(sampledata::kSampleWeaponMesh, 0, 180000);
    ASSERT_NE(pSword, nullptr);
    ASSERT_NE(pSword->m_pVertexBuffer, nullptr) << Log();
    // A plain white material, as the world's objects set one.
    D3DMATERIAL9 material{};
    material.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
    material.Ambient = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
    m_pDevice->m_pDevice->SetMaterial(&material);
    // The mesh stands along z; RenderAt turns z up. Turned half a radian about the vertical.
    EXPECT_EQ(pSword->RenderAt(-0.45f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0, 0), 1);
    float fBladeX = 0.0f, fBladeY = 0.0f;
    Project(*m_pDevice, D3DXVECTOR3(-0.45f, 0.5f, 0.0f), fBladeX, fBladeY);

    m_pDevice->SetOverlayCamera();
    m_pDevice->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    EXPECT_EQ(pSword->RenderAtScreen(190, 100, 0.35f, 3.0f, 0xFFE0C0, 3, 0, 5), 1);
    m_pDevice->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);

    gltest::Picture picture;
    plat::Surface9* pBack = nullptr;
    ASSERT_EQ(m_pDevice->m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBack), D3D_OK);
    plat::Surface9* pCopy = nullptr;
    ASSERT_EQ(m_pDevice->m_pDevice->CreateOffscreenPlainSurface(kWidth, kHeight, pBack->Desc().Format,
                                                                D3DPOOL_SYSTEMMEM, &pCopy, nullptr),
              D3D_OK);
    ASSERT_EQ(m_pDevice->m_pDevice->GetRenderTargetData(pBack, pCopy), D3D_OK);
    ASSERT_TRUE(gltest::ReadSurface(pCopy, picture));
    SafeRelease(pCopy);
    pBack->Release();
    ASSERT_EQ(m_pDevice->EndFrame(0), 1);

    // The clear colour where nothing is drawn, the blade where the camera puts it.
    const uint32_t dwClear = picture.At(4, 4);
    EXPECT_EQ(dwClear & 0xFFFFFF, m_pDevice->m_dwClearColor & 0xFFFFFF);
    EXPECT_EQ(picture.At(kWidth - 4, kHeight - 4), dwClear);
    EXPECT_EQ(picture.At(kWidth / 2, 4), dwClear);
    EXPECT_NE(picture.At(uint32_t(fBladeX), uint32_t(fBladeY)), dwClear) << fBladeX << ", " << fBladeY;
    // The screen-point draw fills the neighbourhood of its point (190, 100).
    size_t uDrawn = 0;
    for (uint32_t y = 80; y < 120; ++y) {
        for (uint32_t x = 170; x < 210; ++x) {
            uDrawn += picture.At(x, y) != dwClear ? 1 : 0;
        }
    }
    EXPECT_GT(uDrawn, 40u);
    EXPECT_TRUE(gltest::MatchesExpected("model_weapon_world_and_screen", picture, 8, 40));
}

} // namespace
