// Screen scaling and world-to-screen projection over the render device's size, matrices and viewport.
#include "render/render_fixture.h"

namespace {

using namespace plat;

class ScreenProjection : public testing::Test {
protected:
    void SetUp() override {
        m_pDevice = std::make_unique<RenderDevice>(800, 600, 32, 0);
        // Identity view; x' = x / z, y' = y / z, z' = (z - 1) / z.
        D3DXMatrixIdentity(&m_pDevice->m_matView);
        m_pDevice->m_matProjection = D3DXMATRIX();
        m_pDevice->m_matProjection._11 = 1.0f;
        m_pDevice->m_matProjection._22 = 1.0f;
        m_pDevice->m_matProjection._33 = 1.0f;
        m_pDevice->m_matProjection._34 = 1.0f;
        m_pDevice->m_matProjection._43 = -1.0f;
    }
    std::unique_ptr<RenderDevice> m_pDevice;
};

TEST_F(ScreenProjection, LengthsScaleByRenderWidthOverDesignWidth) {
    EXPECT_FLOAT_EQ(ScaleToScreenWidth(512.0f), 400.0f);
    EXPECT_FLOAT_EQ(ScaleToScreenWidth(-10.0f), -7.8125f);
}

struct ProjectCase {
    float x, y, z;
    uint32_t uOffsetX;
    int nResult, nScreenX, nScreenY;
};

class WorldToScreenCases : public ScreenProjection, public testing::WithParamInterface<ProjectCase> {};

TEST_P(WorldToScreenCases, PixelOrRefusal) {
    const ProjectCase& c = GetParam();
    m_pDevice->m_nViewRightMargin = c.uOffsetX;
    int nX = -7, nY = -7;
    EXPECT_EQ(WorldToScreen(c.x, c.y, c.z, &nX, &nY), c.nResult);
    EXPECT_EQ(nX, c.nResult != 0 ? c.nScreenX : -7);
    EXPECT_EQ(nY, c.nResult != 0 ? c.nScreenY : -7);
}

INSTANTIATE_TEST_SUITE_P(Points, WorldToScreenCases,
                         testing::Values(ProjectCase{0, 0, 10, 0, 1, 400, 300},    // the centre
                                         ProjectCase{5, 0, 10, 0, 1, 600, 300},    // x' 0.5
                                         ProjectCase{0, 2.5f, 10, 0, 1, 400, 225}, // y' 0.25 is up
                                         ProjectCase{5, 0, 10, 200, 1, 450, 300}, // the offset narrows the width to 600
                                         ProjectCase{0, 0, 1, 0, 1, 400, 300},    // depth 0 is in range
                                         ProjectCase{0, 0, 0.5f, 0, 0, 0, 0},     // in front of the near plane
                                         ProjectCase{0, 0, -10, 0, 0, 0, 0},      // behind the camera
                                         ProjectCase{-10, 0, 10, 0, 0, 0, 0},     // on the left edge (x 0)
                                         ProjectCase{9.99f, 0, 10, 0, 1, 799, 300}, // just inside the right edge
                                         ProjectCase{10, 0, 10, 0, 0, 0, 0},        // on the right edge
                                         ProjectCase{1e30f, 0, 10, 0, 0, 0, 0}));   // far outside, no overflow

TEST(ScreenProjectionWithoutDevice, NothingProjectsAndLengthsStay) {
    ASSERT_EQ(g_pRenderDevice, nullptr);
    int nX = 0, nY = 0;
    EXPECT_EQ(WorldToScreen(0, 0, 10, &nX, &nY), 0);
    EXPECT_FLOAT_EQ(ScaleToScreenWidth(33.0f), 33.0f);
}

} // namespace
