// A two-leaf gate half open, drawn by the GL back end on Mesa (offscreen) from the sample gate 121 under
// one directional light, with the second texture layer its plain pictures get. The leaves are flat boxes,
// so D3D9's vertex lighting gives each visible face one colour: emissive + diffuse x N.L, times the wall
// texel, times the layer's texel. The world states take the layer stage's alpha from its texture and
// alpha-test it at 221, so the sample's disc-shaped texture 6 leaves only the middle of each face; the
// cut, the lit colours and the clear colour are asserted beside the picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "effects/effect_fixture.h"
#include "models/mesh_manager.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "rules/item_defs.h"
#include "rules/map_attribute.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_gates.h"
#include "world/kx_gate.h"

namespace {

using namespace plat;

constexpr int kWidth = 256;
constexpr int kHeight = 192;
constexpr float kPi = 3.14159265358979f;
constexpr int16_t kGateCode = 600;
constexpr float kGateX = 20.5f, kGateZ = 20.5f;
constexpr uint32_t kClear = 0xFF203040;
// The sample texels: the wall picture of the leaves and effect texture 6, the layer (both one colour
// throughout, so filtering cannot change them).
constexpr uint32_t kWallTexel = 0xC0A080;
constexpr uint32_t kLayerTexel = 0xC2A380;

class GateGlTest : public qeltest::EffectTest {
protected:
    void MakeEffectDevice() override {
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kWidth, kHeight);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kWidth, kHeight, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
        ASSERT_NE(GetGlBackendStats(m_pDevice->m_pDevice), nullptr);
        m_pMeshes = std::make_unique<MeshManager>();
        ASSERT_EQ(m_pMeshes->LoadMeshList(), 1) << Log();
    }
    void SetUp() override {
        EffectTest::SetUp();
        m_SavedDef = g_aItemDefs[kGateCode];
        m_nSavedWidth = g_nCellGridWidth;
        m_nSavedHeight = g_nCellGridHeight;
        g_nCellGridWidth = g_nCellGridHeight = 256;
        g_nCellGridOriginX = g_nCellGridOriginY = 0;
    }
    void TearDown() override {
        // The gate's name label lives in the scene: the gate goes first.
        m_pGate.reset();
        g_aItemDefs[kGateCode] = m_SavedDef;
        g_nCellGridWidth = m_nSavedWidth;
        g_nCellGridHeight = m_nSavedHeight;
        DropScene(); // its objects and effects go while the GL context lives
        m_pMeshes.reset();
        EffectTest::TearDown();
        m_pWindow.reset();
    }

    // The gate as the ground-object message makes it.
    KXGate& MakeGate(int32_t nModel) {
        ItemDef& r = g_aItemDefs[kGateCode];
        r = ItemDef{};
        std::snprintf(r.m_szName, sizeof(r.m_szName), "Gate");
        r.m_nMeshNumber = int16_t(nModel);
        r.m_aEffects[0] = ItemDefEffect{34, 1};
        ItemSlot slot{};
        slot.m_nItemCode = kGateCode;
        m_pGate = std::make_unique<KXGate>();
        m_pGate->SetItem(slot);
        m_pGate->SetGate(slot);
        m_pGate->m_nValue = 15001;
        m_pGate->InitObject();
        m_pGate->SetAngle(0.0f, 0.0f, 0.0f);
        m_pGate->SetPosition(kGateX, 0.0f, kGateZ);
        return *m_pGate;
    }

    void LookAt(float ex, float ey, float ez, float tx, float ty, float tz) {
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_afEye[0] = ex, pCamera->m_afEye[1] = ey, pCamera->m_afEye[2] = ez;
        const float dx = tx - ex, dy = ty - ey, dz = tz - ez;
        const float f = std::sqrt(dx * dx + dy * dy + dz * dz);
        pCamera->m_afDirection[0] = dx / f, pCamera->m_afDirection[1] = dy / f, pCamera->m_afDirection[2] = dz / f;
        pCamera->m_fPitch = std::asin(dy / f);
        m_Eye = {ex, ey, ez};
        m_Target = {tx, ty, tz};
    }

    // One frame in the world render mode: no global ambient, light 0 the white directional light that
    // travels along vLight, no fog, no specular; then the gate's update and draw.
    bool Frame(const D3DXVECTOR3& vLight, gltest::Picture& rPicture) {
        m_pDevice->m_pDevice->EndScene(); // the fixture opened one; the frame opens its own
        m_pDevice->m_dwClearColor = kClear;
        if (m_pDevice->BeginFrame(1) != 1) {
            return false;
        }
        m_pDevice->SetCameraView(m_Eye.x, m_Eye.y, m_Eye.z, m_Target.x, m_Target.y, m_Target.z);
        m_pDevice->SetProjection();
        m_pDevice->SetRenderMode(1);
        m_pDevice->SetRenderState(D3DRS_LIGHTING, 1);
        m_pDevice->SetRenderState(D3DRS_FOGENABLE, 0);
        m_pDevice->SetRenderState(D3DRS_SPECULARENABLE, 0);
        m_pDevice->SetRenderState(D3DRS_AMBIENT, 0);
        m_pDevice->m_nFogEnable = 0;
        D3DLIGHT9 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        light.Direction = {vLight.x, vLight.y, vLight.z};
        m_pDevice->m_pDevice->SetLight(0, &light);
        m_pDevice->m_pDevice->LightEnable(0, TRUE);
        m_pDevice->m_pDevice->LightEnable(1, FALSE);
        m_pGate->FrameUpdate(0);
        const int nDrawn = m_pGate->Draw();
        const bool bOk = nDrawn == 1 && gltest::ReadBackBuffer(m_pDevice->m_pDevice, rPicture);
        m_pDevice->m_pDevice->LightEnable(0, FALSE);
        m_pDevice->EndFrame(0);
        m_pDevice->m_pDevice->BeginScene();
        return bOk;
    }

    void Project(const D3DXVECTOR3& v, int* pnX, int* pnY) const {
        const D3DXMATRIX m = m_pDevice->m_matView * m_pDevice->m_matProjection;
        D3DXVECTOR3 p;
        D3DXVec3TransformCoord(&p, &v, &m);
        *pnX = int((p.x + 1.0f) * kWidth / 2.0f);
        *pnY = int((1.0f - p.y) * kHeight / 2.0f);
    }

    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
    std::unique_ptr<MeshManager> m_pMeshes;
    std::unique_ptr<KXGate> m_pGate;
    D3DXVECTOR3 m_Eye, m_Target;
    ItemDef m_SavedDef{};
    int m_nSavedWidth = 0;
    int m_nSavedHeight = 0;
};

int Channel(uint32_t c, int nShift) {
    return int((c >> nShift) & 0xFF);
}

// The lit leaf colour of one channel: min(1, emissive 0.3 + diffuse 0.7 x N.L) x wall x layer.
int LeafChannel(float fNDotL, int nShift) {
    const float fLit = std::min(1.0f, 0.3f + 0.7f * std::max(0.0f, fNDotL));
    const float fWall = float(Channel(kWallTexel, nShift)) / 255.0f;
    const float fLayer = float(Channel(kLayerTexel, nShift)) / 255.0f;
    return int(std::lround(255.0f * fLit * fWall * fLayer));
}

void ExpectLeaf(uint32_t dwActual, float fNDotL, const char* szWhere) {
    for (int nShift : {16, 8, 0}) {
        EXPECT_NEAR(Channel(dwActual, nShift), LeafChannel(fNDotL, nShift), 3)
            << szWhere << " channel " << nShift << std::hex << " " << dwActual;
    }
}

TEST_F(GateGlTest, TwoLeavesHalfOpenLitWithTheirSecondLayer) {
    KXGate& gate = MakeGate(sampledata::kSampleGateLeaf);
    ASSERT_EQ(gate.m_nGateKind, 0);
    ASSERT_EQ(gate.m_nModel, sampledata::kSampleGateLeaf);
    SetClock(1000);
    gate.SetGateState(kGateOpening);
    SetClock(1500); // half way: a quarter turn of pi / 2
    LookAt(kGateX - 0.6f, 1.8f, kGateZ - 3.6f, kGateX - 0.6f, 1.0f, kGateZ);

    // Down and into the picture, a little to the right.
    D3DXVECTOR3 vLight{0.5f, -0.5f, 1.0f};
    D3DXVec3Normalize(&vLight, &vLight);
    gltest::Picture picture;
    // The first frame finds the gate in view; the second draws it with the material that follows.
    ASSERT_TRUE(Frame(vLight, picture)) << Log();
    ASSERT_TRUE(Frame(vLight, picture)) << Log();
    EXPECT_NEAR(gate.m_fOpening, kPi / 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(gate.m_Material.Emissive.r, 0.3f);
    EXPECT_FLOAT_EQ(gate.m_Material.Diffuse.r, 0.7f);

    // Each leaf swings about its hinge towards the viewer: the first from x + 1.2 along (-1, 0, -1) / sqrt 2,
    // the second from x - 2.4 along (1, 0, -1) / sqrt 2. The face towards the viewer is its board's side
    // whose normal turns with it; the middle of that face, half a board's thickness out.
    const float r = std::sqrt(0.5f);
    struct Leaf {
        const char* szName;
        D3DXVECTOR3 vHinge, vAlong, vNormal;
    } const aLeaves[] = {
        {"first leaf", {kGateX + 1.2f, 0.0f, kGateZ}, {-r, 0.0f, -r}, {r, 0.0f, -r}},
        {"second leaf", {kGateX - 2.4f, 0.0f, kGateZ}, {r, 0.0f, -r}, {-r, 0.0f, -r}},
    };
    uint32_t dwFirst = 0, dwSecond = 0;
    for (const Leaf& leaf : aLeaves) {
        const D3DXVECTOR3 vMiddle = leaf.vHinge + leaf.vAlong * 0.6f + leaf.vNormal * 0.1f + D3DXVECTOR3{0, 1.0f, 0};
        int x = 0, y = 0;
        Project(vMiddle, &x, &y);
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << leaf.szName;
        const float fNDotL = -D3DXVec3Dot(&leaf.vNormal, &vLight);
        ExpectLeaf(picture.At(x, y), fNDotL, leaf.szName);
        (leaf.vHinge.x > kGateX ? dwFirst : dwSecond) = picture.At(x, y);
    }
    // The second leaf faces the light more.
    EXPECT_GT(Channel(dwSecond, 16), Channel(dwFirst, 16) + 40);

    // Under the world's states the layer's stage also takes its alpha from its texture, and the alpha test
    // keeps only texels of 221 and more: texture 6 is a soft disc, so near a leaf's upper corner (texel
    // (2, 1), alpha 0) nothing is drawn.
    for (const Leaf& leaf : aLeaves) {
        const D3DXVECTOR3 vCorner = leaf.vHinge + leaf.vAlong * 0.15f + leaf.vNormal * 0.1f + D3DXVECTOR3{0, 1.8f, 0};
        int x = 0, y = 0;
        Project(vCorner, &x, &y);
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << leaf.szName << " corner";
        EXPECT_EQ(picture.At(x, y) & 0xFFFFFF, kClear & 0xFFFFFF) << leaf.szName << " corner";
    }
    // Nothing drawn between the leaves and in the corners: the clear colour.
    EXPECT_EQ(picture.At(2, 2) & 0xFFFFFF, kClear & 0xFFFFFF);
    EXPECT_EQ(picture.At(kWidth - 3, kHeight - 3) & 0xFFFFFF, kClear & 0xFFFFFF);
    int x = 0, y = 0;
    Project({kGateX - 0.6f, 1.0f, kGateZ}, &x, &y); // between the leaves
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
    EXPECT_EQ(picture.At(x, y) & 0xFFFFFF, kClear & 0xFFFFFF);
    EXPECT_EQ(CountInLog("not implemented"), 0u) << Log();
    EXPECT_TRUE(gltest::MatchesExpected("world_gate_half_open", picture, 8, 60));
}

} // namespace
