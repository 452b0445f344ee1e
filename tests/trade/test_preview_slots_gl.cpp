// A preview slot on the GL back end (Mesa, offscreen): the sample character rendered into the shop slot's
// target in the frame's preview pass and drawn into its panel in the same frame; a turn step changes it.
#include <gtest/gtest.h>

#include <memory>

#include "gl_fixture.h"
#include "models/models_fixture.h"
#include "platform/gfx/device_gl.h"
#include "trade/preview_camera.h"
#include "trade/preview_human.h"
#include "trade/preview_slots.h"

namespace {

using namespace plat;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
// The panel: 100 x 100 at (30, 10).
constexpr float kPanelX = 30.0f;
constexpr float kPanelY = 10.0f;
constexpr float kPanelSize = 100.0f;

class PreviewSlotGl : public qeltest::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kWidth, kHeight);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kWidth, kHeight, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
        ASSERT_NE(GetGlBackendStats(m_pDevice->m_pDevice), nullptr);
        m_pDevice->m_pOverlayLabel.reset();
        m_pManager = std::make_unique<MeshManager>();
        ASSERT_EQ(m_pManager->LoadMeshList(), 1) << Log();
        g_nGameTime = 1000;
        EmptySlots();
    }
    void TearDown() override {
        EmptySlots();
        m_pDevice.reset();
        ModelTest::TearDown();
        m_pWindow.reset();
    }
    static void EmptySlots() {
        for (int32_t n = 0; n < kPreviewSlotCount; ++n) {
            ReleasePreviewTarget(static_cast<PreviewSlotId>(n));
            ReleasePreviewModel(static_cast<PreviewSlotId>(n));
            g_aPreviewSlots[n] = PreviewSlot{};
        }
    }
    // The sample character in the shop slot.
    void FillShopSlot() {
        PreviewHuman* pHuman = new PreviewHuman();
        GetPreviewSlot(PreviewSlotId::ShopSlot).m_pModel = pHuman;
        auto* pModel = new SkinnedModel(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
        pModel->m_pOwnerObject = pHuman;
        pModel->m_aParts[6].m_wMesh = uint16_t(sampledata::kSampleWeaponMesh);
        ASSERT_EQ(pModel->Build(), S_OK) << Log();
        pHuman->m_pModel = pModel;
    }
    // One frame as the game draws it: the preview pass, then the panel, then the back buffer read.
    gltest::Picture Frame() {
        gltest::Picture picture;
        EXPECT_EQ(m_pDevice->BeginFrame(1), 1);
        RenderPreviewTargets();
        m_pDevice->SetRenderMode(3);
        DrawShopPreview(kPanelX, kPanelY, kPanelSize, kPanelSize);
        Surface9* pBack = nullptr;
        if (Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBack) == D3D_OK) {
            const D3DSURFACE_DESC d = pBack->Desc();
            Surface9* pCopy = nullptr;
            if (Device()->CreateOffscreenPlainSurface(d.Width, d.Height, d.Format, D3DPOOL_SYSTEMMEM, &pCopy,
                                                      nullptr) == D3D_OK &&
                Device()->GetRenderTargetData(pBack, pCopy) == D3D_OK) {
                gltest::ReadSurface(pCopy, picture);
            }
            SafeRelease(pCopy);
            pBack->Release();
        }
        m_pDevice->EndFrame(0);
        return picture;
    }
    static size_t CountBackground(const gltest::Picture& p) {
        size_t n = 0;
        for (uint32_t y = uint32_t(kPanelY); y < uint32_t(kPanelY + kPanelSize); ++y) {
            for (uint32_t x = uint32_t(kPanelX); x < uint32_t(kPanelX + kPanelSize); ++x) {
                n += (p.At(x, y) & 0xFFFFFF) == 0x2E2820 ? 1 : 0;
            }
        }
        return n;
    }

    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
};

TEST_F(PreviewSlotGl, TheShopSlotShowsTheCharacterInItsPanel) {
    FillShopSlot();
    // The first draw asks for the target; the frame after renders into it and copies it.
    DrawShopPreview(kPanelX, kPanelY, kPanelSize, kPanelSize);
    const gltest::Picture picture = Frame();
    ASSERT_EQ(picture.uWidth, uint32_t(kWidth)) << Log();
    const PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::ShopSlot);
    ASSERT_EQ(rSlot.m_nTargetWidth, 100u);

    // The panel's corners keep the background colour 0xFF2E2820 exactly: the copy is 1:1 and opaque.
    for (const auto& [x, y] :
         {std::pair{30u, 10u}, std::pair{129u, 10u}, std::pair{30u, 109u}, std::pair{129u, 109u}}) {
        EXPECT_EQ(picture.At(x, y) & 0xFFFFFF, 0x2E2820u) << x << "," << y;
    }
    // Outside the panel the frame's own clear colour remains.
    EXPECT_NE(picture.At(10, 60) & 0xFFFFFF, 0x2E2820u);
    EXPECT_NE(picture.At(140, 60) & 0xFFFFFF, 0x2E2820u);
    // The character covers part of the panel.
    const size_t uBackground = CountBackground(picture);
    EXPECT_LT(uBackground, 9700u);
    EXPECT_GT(uBackground, 4000u);
    EXPECT_TRUE(gltest::MatchesExpected("../trade/preview_shop_slot", picture, 24, 120));

    // A quarter turn shows the character from its side: another picture, same background at the corners.
    RotateShopPreview(1);
    RotateShopPreview(1);
    DrawShopPreview(kPanelX, kPanelY, kPanelSize, kPanelSize);
    const gltest::Picture turned = Frame();
    ASSERT_EQ(turned.uWidth, uint32_t(kWidth));
    size_t uDiffering = 0;
    for (size_t i = 0; i < turned.vTexels.size(); ++i) {
        uDiffering += (turned.vTexels[i] & 0xFFFFFF) != (picture.vTexels[i] & 0xFFFFFF) ? 1 : 0;
    }
    EXPECT_GT(uDiffering, 100u);
    EXPECT_EQ(turned.At(30, 10) & 0xFFFFFF, 0x2E2820u);
}

} // namespace
