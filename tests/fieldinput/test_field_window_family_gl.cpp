// The NPC shop window opened beside the inventory, drawn by the render device on the GL back end (Mesa,
// offscreen): both windows at their places times the design factors, with items in the shop grid and in
// the bag, against the expected picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "platform/gfx/image_codec.h"
#include "render/render_fixture.h"
#include "render/sprite_drawing.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/small_rules.h"
#include "sampledata/sample_grids.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"

namespace {

using namespace plat;

constexpr uint32_t kWindowColour = 0x00000000; // the windows draw nothing of their own
constexpr float kGridOffsetX = 8.0f;
constexpr float kGridOffsetY = 20.0f;

class ShopWindowGolden : public qeltest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(sampledata::WriteGridFiles(m_folder.Path()));
        m_fDesignWidth = g_fDesignWidth;
        m_fDesignHeight = g_fDesignHeight;
        for (int n : {101, 102, 103}) {
            m_aSavedDefs.push_back(g_aItemDefs[n]);
            m_aSavedIcons.push_back(g_aItemIcons[n]);
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            g_aItemDefs[101 + i] = m_aSavedDefs[size_t(i)];
            g_aItemIcons[101 + i] = m_aSavedIcons[size_t(i)];
        }
        g_fDesignWidth = m_fDesignWidth;
        g_fDesignHeight = m_fDesignHeight;
        RenderTest::TearDown();
    }
    static void Define(int nCode, int nFootprint, int32_t nIcon) {
        ItemDef& r = g_aItemDefs[nCode];
        r = ItemDef{};
        r.m_aEffects[0] = ItemDefEffect{33, int16_t(nFootprint)};
        g_aItemIcons[nCode] = nIcon;
    }
    static void Add(SGridControl& rGrid, int nCode, int nAmount, int nColumn, int nRow) {
        ItemSlot s{};
        s.m_nItemCode = int16_t(nCode);
        if (nAmount > 0) {
            s.m_aEffects[0] = ItemEffectPair{61, uint8_t(nAmount)};
        }
        ASSERT_EQ(rGrid.AddItem(&s, nColumn, nRow), 1);
    }
    float m_fDesignWidth = 0.0f;
    float m_fDesignHeight = 0.0f;
    std::vector<ItemDef> m_aSavedDefs;
    std::vector<int32_t> m_aSavedIcons;
};

void Flush(RenderDevice& rDevice, SpriteRenderList (&aLists)[kRenderListCount]) {
    for (SpriteRenderList& rList : aLists) {
        for (SpriteDesc* p = rList.m_pHead; p != nullptr;) {
            SpriteDesc* pNext = p->m_pNext;
            DrawSpriteDesc(rDevice, p);
            p->m_nListIndex = -1;
            p->m_pNext = nullptr;
            p = pNext;
        }
        rList = SpriteRenderList{};
    }
}

TEST_F(ShopWindowGolden, ShopWindowBesideTheInventoryWithItems) {
    gltest::HiddenWindow window(640, 480);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
    m_pDevice = std::make_unique<RenderDevice>(640, 480, 32, 0);
    ASSERT_EQ(m_pDevice->Init(window.Handle()), 1) << Log();
    // The 1024 x 768 design on a 640 x 480 screen: both factors 0.625.
    g_fDesignWidth = 1024.0f;
    g_fDesignHeight = 768.0f;
    g_fRenderScaleX = 1.0f;
    g_fRenderScaleY = 1.0f;

    Define(101, 0, 2);  // a 1 x 1 potion (green icon)
    Define(102, 5, 3);  // a 2 x 2 weapon (blue icon)
    Define(103, 2, 12); // a 1 x 3 staff (yellow icon)
    auto pManager = std::make_unique<ObjectManager>();
    {
        auto pField = std::make_unique<KXFieldScene>();
        SControlContainer& rControls = *pField->m_pControlContainer;
        auto* pShop = new SPanel(-1, 0.0f, 0.0f, 140.0f, 200.0f, kWindowColour, 0);
        pShop->m_nControlId = 65692;
        rControls.AddControl(pShop);
        auto* pInventory = new SPanel(-1, 0.0f, 0.0f, 190.0f, 240.0f, kWindowColour, 0);
        pInventory->m_nControlId = 589832;
        rControls.AddControl(pInventory);
        pShop->SetVisible(0);
        pInventory->SetVisible(0);

        // The shop's wares (a 4 x 5 grid of 30-pixel cells) and two bag items.
        SGridControl shopGrid(-1, 5, 4, kGridOffsetX, kGridOffsetY, 120.0f, 150.0f, 0);
        shopGrid.m_nFrameMode = 1;
        Add(shopGrid, 101, 0, 0, 0);
        Add(shopGrid, 102, 0, 1, 0);
        Add(shopGrid, 103, 0, 3, 0);
        Add(shopGrid, 101, 0, 0, 3);
        SGridControl bagGrid(-1, 6, 5, kGridOffsetX, kGridOffsetY, 175.0f, 210.0f, 0);
        bagGrid.m_nControlId = kBagPageGridFirst;
        bagGrid.m_nFrameMode = 1;
        Add(bagGrid, 101, 12, 0, 0);
        Add(bagGrid, 102, 0, 2, 2);
        pField->m_apBagGrids[0] = &bagGrid;

        pField->ShowNpcShopWindow(1);
        ASSERT_TRUE(pShop->IsVisible());
        ASSERT_TRUE(pInventory->IsVisible());
        EXPECT_EQ(bagGrid.m_nGridKind, 3);

        SpriteRenderList aLists[kRenderListCount];
        ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
        pShop->Render(aLists, 0.0f, 0.0f, 2, 0);
        pInventory->Render(aLists, 0.0f, 0.0f, 2, 0);
        Flush(*m_pDevice, aLists);
        shopGrid.Render(aLists, pShop->m_fX, pShop->m_fY, 3, 0);
        bagGrid.Render(aLists, pInventory->m_fX, pInventory->m_fY, 3, 0);
        Flush(*m_pDevice, aLists);
        ASSERT_EQ(m_pDevice->EndFrame(1), 1);
        m_pDevice->CaptureScreen();
        pField->m_apBagGrids[0] = nullptr;
        pField.reset();
    }
    pManager.reset();
    FILE* pFile = std::fopen("ScreenShot/Capture0000.bmp", "rb");
    ASSERT_NE(pFile, nullptr) << Log();
    std::vector<uint8_t> v(1 << 21);
    v.resize(std::fread(v.data(), 1, v.size(), pFile));
    std::fclose(pFile);
    DecodedImage bmp;
    ASSERT_EQ(DecodeBmp(v.data(), v.size(), false, bmp), S_OK);
    gltest::Picture p{bmp.vLevels[0].uWidth, bmp.vLevels[0].uHeight, bmp.vLevels[0].vTexels};
    ASSERT_EQ(p.uWidth, 640u);
    // The windows draw no picture of their own; their grids' frame lines show where they went. A grid
    // 8 design units into its window (5 pixels) draws its 2-pixel left line from 1 pixel inside its edge,
    // covering the pixels whose centres (x + 0.5) lie inside. The shop window at 287 x 0.625 = 179.375:
    // the line spans 185.375 .. 187.375, so columns 185 and 186.
    constexpr uint32_t kFrame = 0xC8A060;
    EXPECT_EQ(p.At(184, 80) & 0xFFFFFF, 0u);
    EXPECT_EQ(p.At(185, 80) & 0xFFFFFF, kFrame);
    EXPECT_EQ(p.At(186, 80) & 0xFFFFFF, kFrame);
    EXPECT_EQ(p.At(187, 80) & 0xFFFFFF, 0u);
    // The inventory at 514 x 0.625 = 321.25: its grid's line spans 327.25 .. 329.25 (columns 327, 328);
    // at y 0 its top line spans rows 13.5 .. 15.5 (rows 13, 14).
    EXPECT_EQ(p.At(326, 100) & 0xFFFFFF, 0u);
    EXPECT_EQ(p.At(327, 100) & 0xFFFFFF, kFrame);
    EXPECT_EQ(p.At(328, 100) & 0xFFFFFF, kFrame);
    EXPECT_EQ(p.At(329, 100) & 0xFFFFFF, 0u);
    EXPECT_EQ(p.At(400, 12) & 0xFFFFFF, 0u);
    EXPECT_EQ(p.At(400, 13) & 0xFFFFFF, kFrame);
    EXPECT_EQ(p.At(400, 14) & 0xFFFFFF, kFrame);
    EXPECT_TRUE(gltest::MatchesExpected("field_shop_beside_inventory", p, 24, 60));
    m_pDevice.reset();
}

} // namespace
