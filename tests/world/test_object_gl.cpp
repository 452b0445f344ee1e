// Placed objects drawn by the GL back end on Mesa (offscreen) from the sample meshes: a house with its roof
// beside a glass building with its overlay, a ground item lit by its material with its glow, and houses
// under a placed point light. Each is compared with its picture; where D3D9's lighting rules give a pixel
// (emissive and global ambient without lights, a saturated point light, the clear colour) it is asserted.
#include <algorithm>
#include <cmath>
#include <functional>

#include "effects/effect_billboard2.h"
#include "effects/effect_fixture.h"
#include "models/mesh_manager.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "rules/item_defs.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_world_objects.h"
#include "ui/s_cursor.h"
#include "world/kx_house.h"
#include "world/kx_item.h"
#include "world/placed_lights.h"

namespace {

using namespace plat;

constexpr int kWidth = 256;
constexpr int kHeight = 192;

class ObjectsGlTest : public qeltest::EffectTest {
protected:
    void MakeEffectDevice() override {
        ASSERT_TRUE(sampledata::WriteModelFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteWorldObjectFiles(m_folder.Path()));
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kWidth, kHeight);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kWidth, kHeight, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
        ASSERT_NE(GetGlBackendStats(m_pDevice->m_pDevice), nullptr);
        m_pMeshes = std::make_unique<MeshManager>();
        m_pMeshes->ReadMeshListText(sampledata::BuildMeshListText() + sampledata::BuildWorldObjectMeshListText());
    }
    void SetUp() override {
        EffectTest::SetUp();
        m_SavedDef = g_aItemDefs[kItemCode];
    }
    void TearDown() override {
        g_aItemDefs[kItemCode] = m_SavedDef;
        DropScene(); // its objects and effects go while the GL context lives
        m_pMeshes.reset();
        EffectTest::TearDown();
        m_pWindow.reset();
    }

    // The camera node and the device look from the eye at the target.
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

    // One frame: the world render mode with no sky lights and the global ambient given, then the draws.
    bool Frame(uint32_t dwAmbient, const std::function<void()>& fnDraw, gltest::Picture& rPicture) {
        m_pDevice->m_pDevice->EndScene(); // the fixture opened one; the frame opens its own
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
        m_pDevice->SetRenderState(D3DRS_AMBIENT, int32_t(dwAmbient));
        m_pDevice->m_pDevice->LightEnable(0, FALSE);
        m_pDevice->m_pDevice->LightEnable(1, FALSE);
        m_pDevice->m_nFogEnable = 0;
        fnDraw();
        Surface9* pBack = nullptr;
        bool bOk = m_pDevice->m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBack) == D3D_OK;
        Surface9* pCopy = nullptr;
        bOk = bOk && m_pDevice->m_pDevice->CreateOffscreenPlainSurface(kWidth, kHeight, pBack->Desc().Format,
                                                                       D3DPOOL_SYSTEMMEM, &pCopy, nullptr) == D3D_OK;
        bOk = bOk && m_pDevice->m_pDevice->GetRenderTargetData(pBack, pCopy) == D3D_OK;
        bOk = bOk && gltest::ReadSurface(pCopy, rPicture);
        SafeRelease(pCopy);
        SafeRelease(pBack);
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

    static constexpr int kItemCode = 950;
    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
    std::unique_ptr<MeshManager> m_pMeshes;
    D3DXVECTOR3 m_Eye, m_Target;
    ItemDef m_SavedDef{};
};

int Channel(uint32_t c, int nShift) {
    return int((c >> nShift) & 0xFF);
}

// texel x factor, as the fixed-function stage rounds it.
int Scaled(int nTexel, float fFactor) {
    return int(std::lround(float(nTexel) * fFactor));
}

void ExpectNearRgb(uint32_t dwActual, int r, int g, int b, int nTolerance, const char* szWhere) {
    EXPECT_NEAR(Channel(dwActual, 16), r, nTolerance) << szWhere << std::hex << " " << dwActual;
    EXPECT_NEAR(Channel(dwActual, 8), g, nTolerance) << szWhere << std::hex << " " << dwActual;
    EXPECT_NEAR(Channel(dwActual, 0), b, nTolerance) << szWhere << std::hex << " " << dwActual;
}

TEST_F(ObjectsGlTest, AHouseWithItsRoofBesideAGlassBuildingWithItsOverlay) {
    KXHouse roofHouse(GetHouseKind(sampledata::kSampleRoofHouse));
    roofHouse.m_nType = sampledata::kSampleRoofHouse;
    roofHouse.InitObject();
    roofHouse.SetAngle(0.0f, 0.3f, 0.0f);
    roofHouse.SetPosition(10.0f, 0.0f, 10.0f);
    KXHouse glass(GetHouseKind(sampledata::kSampleGlassHouse));
    glass.m_nType = sampledata::kSampleGlassHouse;
    glass.InitObject();
    glass.SetAngle(0.0f, 0.0f, 0.0f);
    glass.SetPosition(16.0f, 0.0f, 8.0f);
    KXObject player; // the camera's focus, far from both: opaque roofs, not indoors
    player.SetPosition(40.0f, 0.0f, 40.0f);
    m_pManager->GetCamera()->SetFocus(&player);
    LookAt(13.0f, 9.0f, -4.0f, 13.0f, 1.5f, 9.0f);

    gltest::Picture picture;
    // A white global ambient: the house materials have no ambient part, the overlay's is 0.5.
    ASSERT_TRUE(Frame(
        0xFFFFFFFF,
        [&] {
            for (KXHouse* p : {&roofHouse, &glass}) {
                p->FrameUpdate(0);
                EXPECT_EQ(p->m_bInView, 1);
                EXPECT_EQ(p->Draw(), 1);
            }
        },
        picture))
        << Log();
    m_pManager->GetCamera()->SetFocus(nullptr);

    // Without lights the open-sky material gives emissive 0.3: wall and roof texels times 0.3.
    int x = 0, y = 0;
    Project(10.0f, 0.6f, 7.95f, &x, &y); // on the south wall
    ExpectNearRgb(picture.At(x, y), Scaled(0xC0, 0.3f), Scaled(0xA0, 0.3f), Scaled(0x80, 0.3f), 3, "wall ");
    Project(10.0f, 4.3f, 10.0f, &x, &y);
    ExpectNearRgb(picture.At(x, y), Scaled(0xA0, 0.3f), Scaled(0x30, 0.3f), Scaled(0x20, 0.3f), 3, "roof ");
    // The glass: texel (0x60, 0xC0, 0xFF) x the overlay's ambient 0.5, times the stage-1 glass texel twice,
    // then blended as source x source colour + destination (the wall behind) x destination alpha 1.
    Project(16.0f, 1.2f, 6.39f, &x, &y);
    {
        const float t[3] = {0x60 / 255.0f, 0xC0 / 255.0f, 1.0f};
        const int aWall[3] = {Scaled(0xC0, 0.3f), Scaled(0xA0, 0.3f), Scaled(0x80, 0.3f)};
        int aExpected[3];
        for (int k = 0; k < 3; ++k) {
            const float fSource = std::min(1.0f, 2.0f * t[k] * (t[k] * 0.5f));
            aExpected[k] = std::min(255, Scaled(255, fSource * fSource) + aWall[k]);
        }
        ExpectNearRgb(picture.At(x, y), aExpected[0], aExpected[1], aExpected[2], 6, "glass ");
    }
    EXPECT_EQ(picture.At(2, 2) & 0xFFFFFF, 0x203040u);
    EXPECT_TRUE(gltest::MatchesExpected("world_house_roof_and_overlay", picture, 8, 60));
}

TEST_F(ObjectsGlTest, AGroundItemLitByItsMaterialWithItsGlow) {
    ItemDef& rDef = g_aItemDefs[kItemCode];
    rDef = ItemDef{};
    std::snprintf(rDef.m_szName, sizeof(rDef.m_szName), "Sack");
    rDef.m_nMeshNumber = sampledata::kSampleItemSack;
    rDef.m_aEffects[0] = ItemDefEffect{38, 1}; // kind 1: a blue glow, emissive 0.2 c + 0.7
    ItemSlot slot{};
    slot.m_nItemCode = kItemCode;
    auto* pItem = new KXItem();
    pItem->SetItem(slot);
    pItem->m_nParam2 = 0;
    pItem->InitObject();
    pItem->SetAngle(0.0f, 0.0f, 0.0f);
    pItem->SetPosition(10.5f, 0.1f, 10.5f);
    m_pScene->m_pObjectGroup->AddChild(pItem);
    KXItemGlow* pGlow = pItem->GetGlow();
    ASSERT_NE(pGlow, nullptr);
    LookAt(10.5f, 1.8f, 8.7f, 10.5f, 0.2f, 10.5f);

    // The mouse over the picture's corner, off the item: it is not hovered.
    SCursor cursor(-1, 0.0f, 0.0f, 32.0f, 32.0f);
    cursor.m_fX = 250.0f;
    cursor.m_fY = 4.0f;
    SCursor* pSavedCursor = g_pCursor;
    g_pCursor = &cursor;
    gltest::Picture picture;
    SetClock(2500); // the glow's pulse at its height: the colour at full strength
    auto Draw = [&] {
        pItem->FrameUpdate(0);
        pItem->Draw();
        pGlow->FrameUpdate(0);
        m_pDevice->SetRenderState(D3DRS_ZENABLE, 1);
        pGlow->Draw();
    };
    // The first frame finds the item in view; the second draws it with the material that follows.
    ASSERT_TRUE(Frame(0xFF000000, Draw, picture)) << Log();
    ASSERT_TRUE(Frame(0xFF000000, Draw, picture)) << Log();
    g_pCursor = pSavedCursor;
    EXPECT_FLOAT_EQ(pItem->m_Material.Emissive.r, 0.9f);

    // The sack's top: emissive 0.9 (kind 1 on a white ground) x the sack texel, nothing else lights it.
    int x = 0, y = 0;
    Project(10.5f, 0.5f, 10.5f, &x, &y);
    ExpectNearRgb(picture.At(x, y), Scaled(0x80, 0.9f), Scaled(0x60, 0.9f), Scaled(0x40, 0.9f), 3, "sack ");
    // The glow before the sack adds its blue to the clear colour.
    Project(10.5f, 0.2f, 10.5f - 0.4f, &x, &y); // before the sack, inside the glow's diamond
    const uint32_t dwGlow = picture.At(x, y);
    EXPECT_GT(Channel(dwGlow, 0), 0x40) << std::hex << dwGlow;
    EXPECT_NEAR(Channel(dwGlow, 16), 0x20, 2) << std::hex << dwGlow;
    EXPECT_EQ(picture.At(2, 2) & 0xFFFFFF, 0x203040u);
    EXPECT_TRUE(gltest::MatchesExpected("world_item_glow", picture, 8, 60));
}

TEST_F(ObjectsGlTest, HousesUnderAPlacedPointLight) {
    UseScene(kSceneKindSelectChar); // every light counts as visible
    KXObject lit;
    lit.m_nType = sampledata::kSampleRoofHouse;
    lit.SetPosition(8.0f, 0.0f, 10.0f);
    KXObject dark;
    dark.m_nType = sampledata::kSampleRoofHouse;
    dark.SetPosition(18.0f, 0.0f, 10.0f);
    g_nNextLightIndex = 2;
    KXLight light(1.0f, 1.0f, 0.0f, 1.0f, 1);
    light.SetPosition(8.0f, 4.0f, 10.0f);
    LookAt(13.0f, 14.0f, -2.0f, 13.0f, 1.0f, 10.0f);

    gltest::Picture picture;
    ASSERT_TRUE(Frame(
        0xFF000000,
        [&] {
            light.FrameUpdate(0);
            EXPECT_EQ(lit.Draw(), 1);
            EXPECT_EQ(dark.Draw(), 1);
        },
        picture))
        << Log();

    // The lit roof top: one unit under the light, attenuation 1 / 0.003 saturates red and green, blue
    // keeps the emissive 0.3 (the light has none). The other house, 10 units off, is beyond the range 4.
    int x = 0, y = 0;
    Project(8.0f, 2.999f, 10.0f - 1.0f, &x, &y);
    ExpectNearRgb(picture.At(x, y), 0xC0, 0xA0, Scaled(0x80, 0.3f), 3, "lit top ");
    Project(18.0f, 2.999f, 10.0f - 1.0f, &x, &y);
    ExpectNearRgb(picture.At(x, y), Scaled(0xC0, 0.3f), Scaled(0xA0, 0.3f), Scaled(0x80, 0.3f), 3, "dark top ");
    EXPECT_EQ(picture.At(2, 2) & 0xFFFFFF, 0x203040u);
    EXPECT_TRUE(gltest::MatchesExpected("world_point_light", picture, 8, 60));
}

} // namespace
