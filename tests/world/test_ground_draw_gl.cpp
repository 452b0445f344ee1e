// The sample tile drawn by the GL back end on Mesa: both layers in the open zone with and without the
// detail texture (anisotropic magnification), the lava and water of an enclosed zone, and the minimap
// texture after BuildMiniMap, each compared with its expected picture; pixels of solid textures
// modulated by the interpolated vertex colours are asserted by hand.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "effects/effect_fixture.h"
#include "packs/settings.h"
#include "platform/gfx/gfx_log.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "render/texture_manager.h"
#include "sampledata/sample_terrain_draw.h"

namespace {

using namespace plat;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSide = 256;

std::vector<std::string> g_vGfxLines;
void KeepGfxLine(const char* szLine) {
    g_vGfxLines.emplace_back(szLine);
}

class GroundGlTest : public qeltest::EffectTest {
protected:
    void MakeEffectDevice() override {
        ASSERT_TRUE(sampledata::WriteTerrainDrawFiles(m_folder.Path()));
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kSide, kSide);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kSide, kSide, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
        ASSERT_NE(GetGlBackendStats(m_pDevice->m_pDevice), nullptr);
    }
    void SetUp() override {
        EffectTest::SetUp();
        g_vGfxLines.clear();
        SetGfxLogSink(KeepGfxLine);
        m_pTile = LoadSampleTile(0);
        m_pScene->m_pCurrentGround = m_pTile.get();
    }
    void TearDown() override {
        SetGfxLogSink(nullptr);
        m_pScene->m_pCurrentGround = nullptr;
        m_pTile.reset();
        EffectTest::TearDown();
        m_pWindow.reset();
    }

    // World position of the middle of vertex cell (column, row) at the height of its vertex.
    D3DXVECTOR3 CellMiddle(int nColumn, int nRow) const {
        return D3DXVECTOR3{m_pTile->m_fOriginX + 2.0f * float(nColumn) + 1.0f,
                           float(m_pTile->Vertex(nColumn, nRow).m_cHeight) * 0.1f,
                           m_pTile->m_fOriginZ + 2.0f * float(nRow) + 1.0f};
    }
    void Project(const D3DXVECTOR3& v, int* pnX, int* pnY) const {
        const D3DXMATRIX m = m_pDevice->m_matView * m_pDevice->m_matProjection;
        D3DXVECTOR3 p;
        D3DXVec3TransformCoord(&p, &v, &m);
        *pnX = int((p.x + 1.0f) * kSide / 2.0f);
        *pnY = int((1.0f - p.y) * kSide / 2.0f);
    }

    // One frame of the tile seen from the south, 30 above, looking at cell (35, 35).
    gltest::Picture DrawTile(uint32_t uTime) {
        const float fX = m_pTile->m_fOriginX + 71.0f;
        const float fZ = m_pTile->m_fOriginZ + 71.0f;
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_fYaw = kPi / 2.0f;
        pCamera->m_fPitch = -std::atan2(30.0f, 25.0f);
        pCamera->m_fDistance = 20.0f;
        pCamera->m_afFocusPoint[0] = fX;
        pCamera->m_afFocusPoint[1] = fZ;
        m_pDevice->m_pDevice->EndScene(); // the fixture opened one; the frame below opens its own
        SetClock(uTime);
        m_pDevice->m_dwClearColor = 0xFF102030;
        gltest::Picture picture;
        EXPECT_EQ(m_pDevice->BeginFrame(1), 1);
        m_pDevice->SetCameraView(fX, 30.0f, fZ - 25.0f, fX, 0.0f, fZ);
        m_pDevice->SetProjection();
        // Unlit and opaque, so that a pixel is the textures times the vertex colour.
        m_pDevice->SetRenderState(D3DRS_LIGHTING, 0);
        m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        m_pDevice->SetRenderState(D3DRS_FOGENABLE, 0);
        m_pDevice->SetRenderState(D3DRS_ZENABLE, 1);
        m_pTile->FrameUpdate(0);
        m_pTile->Draw();
        EXPECT_TRUE(gltest::ReadBackBuffer(m_pDevice->m_pDevice, picture));
        EXPECT_EQ(m_pDevice->EndFrame(0), 1);
        m_pDevice->m_pDevice->BeginScene();
        return picture;
    }
    // The pixel of a cell's middle.
    uint32_t PixelOfCell(const gltest::Picture& picture, int nColumn, int nRow) const {
        int nX = 0;
        int nY = 0;
        Project(CellMiddle(nColumn, nRow), &nX, &nY);
        EXPECT_TRUE(nX >= 0 && nX < kSide && nY >= 0 && nY < kSide) << nX << "," << nY;
        return picture.At(uint32_t(std::clamp(nX, 0, kSide - 1)), uint32_t(std::clamp(nY, 0, kSide - 1)));
    }
    // A texel times the vertex colour of the sample meadow in the middle of cell (i, j), times a factor.
    static void ExpectModulated(uint32_t dwPixel, uint32_t dwTexel, int i, int j, float fFactor[3], const char* szWhat) {
        const float afColour[3] = {float(0x40 + i) + 0.5f, 128.0f, float(0x40 + j) + 0.5f};
        for (int c = 0; c < 3; ++c) {
            const int nShift = 16 - 8 * c;
            const float fTexel = float((dwTexel >> nShift) & 0xFF);
            const float fExpected = std::min(255.0f, fTexel * afColour[c] / 255.0f * fFactor[c]);
            EXPECT_NEAR(float((dwPixel >> nShift) & 0xFF), fExpected, 3.0f)
                << szWhat << " channel " << c << " of " << std::hex << dwPixel;
        }
    }
    static bool AnyLineHas(const char* szText) {
        for (const std::string& s : g_vGfxLines) {
            if (s.find(szText) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
    std::unique_ptr<KXGround> m_pTile;
};

TEST_F(GroundGlTest, BothLayersInTheOpenZone) {
    GetSettings().m_nTerrainDetail = 0;
    // A block of cells whose second layer takes the grey quarter of its checks (placement 8: set 16).
    for (int j = 30; j <= 33; ++j) {
        for (int i = 36; i <= 39; ++i) {
            m_pTile->Vertex(i, j).m_bySecondPlace = 8;
        }
    }
    const gltest::Picture picture = DrawTile(102500);
    // The middle of a meadow cell samples the white check of the second layer: texture 10 times the colour.
    float afOne[3] = {1.0f, 1.0f, 1.0f};
    float afGrey[3] = {128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f};
    ExpectModulated(PixelOfCell(picture, 37, 31), sampledata::SampleEnvTextureColor(10, 0, 0), 37, 31, afGrey,
                    "meadow under grey");
    ExpectModulated(PixelOfCell(picture, 32, 32), sampledata::SampleEnvTextureColor(10, 0, 0), 32, 32, afOne,
                    "meadow");
    // Lava drawn as a plain texture in the open zone, under the same white check.
    ExpectModulated(PixelOfCell(picture, 30, 30), sampledata::SampleEnvTextureColor(170, 0, 0), 30, 30, afOne,
                    "lava");
    EXPECT_TRUE(gltest::MatchesExpected("terrain_open_zone", picture, 8, 60));
}

TEST_F(GroundGlTest, TheDetailTextureWithAnisotropicMagnification) {
    GetSettings().m_nTerrainDetail = 2;
    m_pDevice->m_nAnisotropy = 4;
    const gltest::Picture picture = DrawTile(102500);
    EXPECT_FALSE(AnyLineHas("MAGFILTER")) << (g_vGfxLines.empty() ? "" : g_vGfxLines[0]);
    // Twice the noise around mid grey keeps the meadow near its plain colour.
    const uint32_t dw = PixelOfCell(picture, 32, 32);
    EXPECT_NEAR(int((dw >> 8) & 0xFF), 80, 30) << std::hex << dw;
    EXPECT_TRUE(gltest::MatchesExpected("terrain_detail", picture, 8, 60));
}

TEST_F(GroundGlTest, LavaAndWaterInAnEnclosedZone) {
    GetSettings().m_nTerrainDetail = 0;
    m_pTile->m_nZone = 2;
    const gltest::Picture picture = DrawTile(102500);
    float afOne[3] = {1.0f, 1.0f, 1.0f};
    // One stage: the scrolled solid lava times the colour.
    ExpectModulated(PixelOfCell(picture, 30, 30), sampledata::SampleEnvTextureColor(170, 0, 0), 30, 30, afOne,
                    "lava");
    // Water: texture 130 times the colour, then twice texture 344.
    const uint32_t dwFlow = sampledata::SampleEnvTextureColor(344, 0, 0);
    float afFlow[3];
    for (int c = 0; c < 3; ++c) {
        afFlow[c] = 2.0f * float((dwFlow >> (16 - 8 * c)) & 0xFF) / 255.0f;
    }
    ExpectModulated(PixelOfCell(picture, 40, 40), sampledata::SampleEnvTextureColor(130, 0, 0), 40, 40, afFlow,
                    "water");
    EXPECT_TRUE(gltest::MatchesExpected("terrain_enclosed_zone", picture, 8, 60));
}

TEST_F(GroundGlTest, TheMiniMapMosaicOfTheSampleTile) {
    g_nMiniMapWidth = g_nMiniMapHeight = 512;
    EXPECT_EQ(m_pTile->BuildMiniMap(), 1);
    IDirect3DTexture9* pTexture = g_pTextureManager->m_apUITextures[4];
    ASSERT_NE(pTexture, nullptr);
    Surface9* pSurface = nullptr;
    ASSERT_EQ(pTexture->GetSurfaceLevel(0, &pSurface), D3D_OK);
    gltest::Picture picture;
    ASSERT_TRUE(gltest::ReadSurface(pSurface, picture));
    pSurface->Release();
    ASSERT_EQ(picture.uWidth, 512u);
    // The tile in the middle, the higher tile y at the top; the 384 x 384 mosaic leaves the rest alone.
    EXPECT_EQ(picture.At(192, 192), sampledata::SampleMiniMapColor(17, 16));
    EXPECT_EQ(picture.At(64, 64), sampledata::SampleMiniMapColor(16, 17));
    EXPECT_EQ(picture.At(320, 320), sampledata::SampleMiniMapColor(18, 15));
    EXPECT_TRUE(gltest::MatchesExpected("terrain_minimap", picture, 0, 0));
}

} // namespace
