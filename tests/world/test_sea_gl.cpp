// The sea drawn by the GL back end on Mesa (offscreen) in the open-sky look, beyond it a placed house:
// the managed grid buffer is rewritten in place every frame, so a later clock moves the scrolling water
// stripes under a fixed pixel. Pixels that D3D9's rules give are asserted: the water (texture x lit colour,
// times the second texture twice, blended source x source colour + destination x destination alpha), the
// house wall (emissive only) and the clear colour.
#include <algorithm>
#include <cmath>
#include <functional>

#include "effects/effect_fixture.h"
#include "models/mesh_manager.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_world_list.h"
#include "sampledata/sample_world_objects.h"
#include "world/kx_house.h"
#include "world/kx_sea.h"

namespace {

using namespace plat;

constexpr int kWidth = 256;
constexpr int kHeight = 192;

class SeaGlTest : public qeltest::EffectTest {
protected:
    void MakeEffectDevice() override {
        ASSERT_TRUE(sampledata::WriteModelFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteWorldObjectFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteWorldListFiles(m_folder.Path()));
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kWidth, kHeight);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kWidth, kHeight, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
        m_pMeshes = std::make_unique<MeshManager>();
        m_pMeshes->ReadMeshListText(sampledata::BuildMeshListText() + sampledata::BuildWorldObjectMeshListText());
    }
    void TearDown() override {
        m_pManager->GetCamera()->SetFocus(nullptr);
        DropScene();
        m_pSea.reset();
        m_pMeshes.reset();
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
        m_Eye = {ex, ey, ez};
        m_Target = {tx, ty, tz};
    }

    // One frame with no lights, a white global ambient and no fog, then the draws.
    bool Frame(const std::function<void()>& fnDraw, gltest::Picture& rPicture) {
        m_pDevice->m_pDevice->EndScene();
        m_pDevice->m_dwClearColor = 0xFF203040;
        if (m_pDevice->BeginFrame(1) != 1) {
            return false;
        }
        m_pDevice->SetCameraView(m_Eye.x, m_Eye.y, m_Eye.z, m_Target.x, m_Target.y, m_Target.z);
        m_pDevice->SetProjection();
        m_pDevice->SetRenderMode(1);
        m_pDevice->SetRenderState(D3DRS_LIGHTING, 1);
        m_pDevice->SetRenderState(D3DRS_FOGENABLE, 0);
        m_pDevice->SetRenderState(D3DRS_SPECULARENABLE, 0);
        m_pDevice->SetRenderState(D3DRS_AMBIENT, int32_t(0xFFFFFFFF));
        m_pDevice->m_pDevice->LightEnable(0, FALSE);
        m_pDevice->m_pDevice->LightEnable(1, FALSE);
        m_pDevice->m_nFogEnable = 0;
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
    std::unique_ptr<MeshManager> m_pMeshes;
    std::unique_ptr<KXSea> m_pSea;
    D3DXVECTOR3 m_Eye, m_Target;
};

int Channel(uint32_t c, int nShift) {
    return int((c >> nShift) & 0xFF);
}

void ExpectNearRgb(uint32_t dwActual, int r, int g, int b, int nTolerance, const char* szWhere) {
    EXPECT_NEAR(Channel(dwActual, 16), r, nTolerance) << szWhere << std::hex << " " << dwActual;
    EXPECT_NEAR(Channel(dwActual, 8), g, nTolerance) << szWhere << std::hex << " " << dwActual;
    EXPECT_NEAR(Channel(dwActual, 0), b, nTolerance) << szWhere << std::hex << " " << dwActual;
}

// The open look over the clear colour: lit colour 0.6 (emissive 0.1 + ambient 0.5 under a white global
// ambient) x the glass texel, x the water texel x 2, then source x source + destination x 1.
void ExpectWater(uint32_t dwActual, uint32_t dwWater, const char* szWhere) {
    const uint32_t dwGlass = 0x60C0FF;
    const uint32_t dwClear = 0x203040;
    int aExpected[3];
    for (int k = 0; k < 3; ++k) {
        const int nShift = 16 - 8 * k;
        const float t0 = float(Channel(dwGlass, nShift)) / 255.0f;
        const float t1 = float(Channel(dwWater, nShift)) / 255.0f;
        const float s = std::min(1.0f, 0.6f * t0 * t1 * 2.0f);
        aExpected[k] = std::min(255, int(std::lround(s * s * 255.0f)) + Channel(dwClear, nShift));
    }
    ExpectNearRgb(dwActual, aExpected[0], aExpected[1], aExpected[2], 6, szWhere);
}

TEST_F(SeaGlTest, TheOpenSeaBeforeAHouseMovesItsStripesEveryFrame) {
    g_nTerrainZone = 0;
    // A sea of 8 x 6 cells at (20, 0, 20): x 12..28, z 14..26.
    m_pSea = std::make_unique<KXSea>();
    m_pSea->m_nParam1 = 12;
    m_pSea->m_nParam2 = 16;
    ASSERT_EQ(m_pSea->InitObject(), 1) << Log();
    m_pSea->SetAngle(0.0f, 0.0f, 0.0f);
    m_pSea->SetPosition(20.0f, 0.0f, 20.0f);
    KXHouse house(GetHouseKind(sampledata::kSampleRoofHouse));
    house.m_nType = sampledata::kSampleRoofHouse;
    house.InitObject();
    house.SetAngle(0.0f, 0.0f, 0.0f);
    house.SetPosition(20.0f, 0.0f, 32.0f);
    KXObject player; // the focus beside the sea keeps it in view, far from the house's roof fade
    player.SetPosition(20.0f, 0.0f, 4.0f);
    m_pManager->GetCamera()->SetFocus(&player);
    LookAt(20.0f, 9.0f, 5.0f, 20.0f, 0.0f, 22.0f);

    auto Draw = [&] {
        house.FrameUpdate(0);
        EXPECT_EQ(house.Draw(), 1);
        m_pSea->FrameUpdate(0);
        EXPECT_EQ(m_pSea->Draw(), 1);
    };
    // The water stripes run along x: 8 texel rows each, so v = 0.125 is the middle of the first stripe.
    // v1 = (z - 14) / 6 + t / 12000 along the grid: the middle of a stripe at world z = 14.75 at time 0.
    gltest::Picture first;
    SetClock(0);
    ASSERT_TRUE(Frame(Draw, first)) << Log();
    int x = 0, y = 0;
    Project(20.0f, -0.1f, 14.75f, &x, &y);
    ExpectWater(first.At(x, y), 0x3A80C0, "first stripe at 0 ");
    const int nStripeX = x, nStripeY = y;
    // Half a stripe period later (0.25 of v, 3000 ms) the second stripe lies under the same pixel: the
    // buffer was locked and rewritten for the frame.
    gltest::Picture later;
    SetClock(3000);
    ASSERT_TRUE(Frame(Draw, later)) << Log();
    ExpectWater(later.At(nStripeX, nStripeY), 0x1E5A96, "second stripe at 3000 ");

    // The house wall facing the camera, beyond the sea: the wall texel x emissive 0.3.
    Project(20.0f, 1.5f, 29.95f, &x, &y);
    ExpectNearRgb(first.At(x, y), int(std::lround(0xC0 * 0.3f)), int(std::lround(0xA0 * 0.3f)),
                  int(std::lround(0x80 * 0.3f)), 3, "wall ");
    EXPECT_EQ(first.At(2, 2) & 0xFFFFFF, 0x203040u);
    EXPECT_TRUE(gltest::MatchesExpected("world_sea_open_and_house", first, 8, 60));
    m_pManager->GetCamera()->SetFocus(nullptr);
}

} // namespace
