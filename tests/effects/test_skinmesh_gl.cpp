// An additive ghost of the sample character drawn by the GL back end on Mesa, over two known backgrounds.
// With the destination blend ONE the background passes through unchanged and the ghost only adds to it,
// so where nothing is drawn the picture is the background, and where the ghost covers it the same amount
// is added over either background.
#include <cmath>

#include "platform/gfx_gl/gl_fixture.h"
#include "test_effect_skinmesh_fixture.h"

namespace {

using namespace plat;

constexpr int kSide = 192;
constexpr uint32_t kDarkBlue = 0xFF102040;
constexpr uint32_t kDarkRed = 0xFF401810;

class SkinMeshGlTest : public qeltest::SkinMeshTest {
protected:
    void MakeEffectDevice() override {
        WriteCopyModelFiles();
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kSide, kSide);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kSide, kSide, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
        ASSERT_NE(GetGlBackendStats(m_pDevice->m_pDevice), nullptr);
    }
    void TearDown() override {
        SkinMeshTest::TearDown();
        m_pWindow.reset();
    }

    // One frame over the background: the camera south of the ghost and above it, looking down at it.
    void DrawFrame(uint32_t dwBackground, gltest::Picture& picture) {
        m_pDevice->m_pDevice->EndScene(); // the fixture opened one; the frame opens its own
        m_pDevice->m_dwClearColor = dwBackground;
        m_pDevice->m_nFogEnable = 0;
        ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
        m_pDevice->SetCameraView(0.0f, 2.6f, -2.0f, 0.0f, 0.0f, 0.4f);
        m_pDevice->SetProjection();
        m_pDevice->SetRenderState(D3DRS_ZENABLE, 0);
        RunFrame(true);
        ASSERT_TRUE(gltest::ReadBackBuffer(m_pDevice->m_pDevice, picture));
        ASSERT_EQ(m_pDevice->EndFrame(0), 1);
        m_pDevice->m_pDevice->BeginScene(); // the fixture closes one
    }

    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
};

int Channel(uint32_t c, int nShift) {
    return int((c >> nShift) & 0xFF);
}

TEST_F(SkinMeshGlTest, AdditiveGhostOverTwoBackgrounds) {
    SetClock(1000);
    KXEffectSkinMesh* p = MakeCopy(0, {0, 0, 0}, {0, 0, 0}, 3, nullptr, 0, 0);
    p->m_nDrawMode = 2;
    p->m_vColor = SkinMeshColor{0.3f, 0.3f, 0.3f, 1.0f};
    p->m_fYaw = -1.5707963f; // facing the camera
    gltest::Picture blue, red;
    DrawFrame(kDarkBlue, blue);
    DrawFrame(kDarkRed, red);
    ASSERT_EQ(blue.uWidth, uint32_t(kSide));

    size_t uCovered = 0;
    size_t uUnequal = 0;
    for (uint32_t y = 0; y < blue.uHeight; ++y) {
        for (uint32_t x = 0; x < blue.uWidth; ++x) {
            const uint32_t a = blue.At(x, y), b = red.At(x, y);
            if ((a & 0xFFFFFF) == (kDarkBlue & 0xFFFFFF)) {
                EXPECT_EQ(b & 0xFFFFFF, kDarkRed & 0xFFFFFF)
                    << "uncovered in one, covered in the other " << x << "," << y;
                continue;
            }
            ++uCovered;
            for (int nShift : {16, 8, 0}) {
                const int nAddedBlue = Channel(a, nShift) - Channel(kDarkBlue, nShift);
                const int nAddedRed = Channel(b, nShift) - Channel(kDarkRed, nShift);
                // Additive: never darker than the background, and the same sum over either (unless saturated).
                EXPECT_GE(nAddedBlue, 0);
                EXPECT_GE(nAddedRed, 0);
                if (Channel(a, nShift) < 255 && Channel(b, nShift) < 255 && std::abs(nAddedBlue - nAddedRed) > 1) {
                    ++uUnequal;
                }
            }
        }
    }
    EXPECT_GT(uCovered, 600u) << "the ghost shows";
    EXPECT_LT(uCovered, size_t(kSide * kSide / 2));
    EXPECT_EQ(uUnequal, 0u);
    // A corner far from the ghost is the background itself.
    EXPECT_EQ(blue.At(2, 2) & 0xFFFFFF, kDarkBlue & 0xFFFFFF);
    EXPECT_EQ(red.At(kSide - 3, kSide - 3) & 0xFFFFFF, kDarkRed & 0xFFFFFF);
    EXPECT_TRUE(gltest::MatchesExpected("skinmesh_additive_ghost", blue, 8, 40));
}

} // namespace
