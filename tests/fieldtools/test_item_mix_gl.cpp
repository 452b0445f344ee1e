// The item-mix window drawn by the render device on the GL back end (Mesa, offscreen): a category listed,
// a recipe picked and its materials gathered from the bag, against the expected picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <tuple>
#include <vector>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldtools/item_mix.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "render/render_fixture.h"
#include "render/sprite_drawing.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "sampledata/sample_grids.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"

namespace {

using namespace plat;

// Item codes chosen for this picture; each indexes both the definition table and the icon table.
constexpr int kResult = 101, kTool = 102, kOre = 103, kSecondResult = 104;

// Draws a small item-mix window through the render device and compares the captured screen with a
// stored picture. The test defines four items, builds a scene with a panel, grids and one bag
// page, then lists, selects and gathers as the window would. The grids queue their sprites into
// render lists, Flush draws them, and the capture file is read back. The design size and the item
// tables are globals, so they are saved before the test and restored after it.
class ItemMixGolden : public qeltest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(sampledata::WriteGridFiles(m_folder.Path()));
        m_fDesignWidth = g_fDesignWidth;
        m_fDesignHeight = g_fDesignHeight;
        m_vSavedDefs.assign(g_aItemDefs, g_aItemDefs + kItemDefCount);
        m_vSavedIcons.assign(g_aItemIcons, g_aItemIcons + kItemIconCount);
    }
    void TearDown() override {
        std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs);
        std::copy(m_vSavedIcons.begin(), m_vSavedIcons.end(), g_aItemIcons);
        g_fDesignWidth = m_fDesignWidth;
        g_fDesignHeight = m_fDesignHeight;
        RenderTest::TearDown();
    }
    static void Define(int nCode, int32_t nIcon) {
        g_aItemDefs[nCode] = ItemDef{};
        g_aItemIcons[nCode] = nIcon;
    }
    float m_fDesignWidth = 0.0f;
    float m_fDesignHeight = 0.0f;
    std::vector<ItemDef> m_vSavedDefs;
    std::vector<int32_t> m_vSavedIcons;
};

// Draws the queued sprites list by list, in index order, and leaves both lists and sprites
// unlinked, so nothing stays queued for another frame.
void Flush(RenderDevice& rDevice, SpriteRenderList (&aLists)[kRenderListCount]) {
    for (SpriteRenderList& rList : aLists) {
        for (SpriteDesc* p = rList.m_pHead; p != nullptr;) {
            // The link is stored in the sprite itself and cleared below, so the next one has to be
            // fetched first.
            SpriteDesc* pNext = p->m_pNext;
            DrawSpriteDesc(rDevice, p);
            p->m_nListIndex = -1;
            p->m_pNext = nullptr;
            p = pNext;
        }
        rList = SpriteRenderList{};
    }
}

// Cells are 35 design units square. Rows come before columns in the arguments, while the width
// follows from the columns: the 6 by 5 bag is 175 wide and 210 high.
SGridControl* AddGrid(SControlContainer& rControls, int32_t nId, int nRows, int nColumns, float fX, float fY) {
    auto* p = new SGridControl(-1, nRows, nColumns, fX, fY, 35.0f * float(nColumns), 35.0f * float(nRows), 0);
    p->SetControlId(nId);
    p->m_nFrameMode = 1;
    rControls.AddControl(p);
    return p;
}

TEST_F(ItemMixGolden, ARecipePickedWithItsMaterialsGathered) {
    gltest::HiddenWindow window(640, 480);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    // The back end is chosen before the device is created, since the device is to work on it.
    ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
    m_pDevice = std::make_unique<RenderDevice>(640, 480, 32, 0);
    ASSERT_EQ(m_pDevice->Init(window.Handle()), 1) << Log();
    // The 1024 x 768 design on a 640 x 480 screen: both factors 0.625.
    g_fDesignWidth = 1024.0f;
    g_fDesignHeight = 768.0f;
    g_fRenderScaleX = 1.0f;
    g_fRenderScaleY = 1.0f;
    Define(kResult, 2);        // green
    Define(kSecondResult, 12); // yellow
    Define(kTool, 3);          // blue
    Define(kOre, 12);          // yellow
    // Created before the scene and released after it, so the manager exists for the scene's whole
    // life.
    auto pManager = std::make_unique<ObjectManager>();
    {
        auto pField = std::make_unique<KXFieldScene>();
        SControlContainer& rControls = *pField->m_pControlContainer;
        auto* pPanel = new SPanel(-1, 0.0f, 0.0f, 230.0f, 360.0f, 0x00000000, 0);
        pPanel->SetControlId(kItemMixPanelId);
        rControls.AddControl(pPanel);
        std::vector<SGridControl*> vGrids;
        for (int i = 0; i < kMixListEntries; ++i) {
            // Four rows of six: grid 12 has column 0 and row 2, so it stands at x 10 and y 30 + 2
            // x 35 = 100, which the pixel checks at the end rely on.
            vGrids.push_back(AddGrid(rControls, kItemMixResultGridFirst + i, 1, 1, 10.0f + float(i % 6) * 35.0f,
                                     30.0f + float(i / 6) * 35.0f));
        }
        for (int j = 0; j < kMixMaterials; ++j) {
            // Two rows of four: grid 5 has column 1 and row 1, which places it at 65, 250.
            vGrids.push_back(AddGrid(rControls, kItemMixMaterialGridFirst + j, 1, 1, 10.0f + float(j % 4) * 55.0f,
                                     180.0f + float(j / 4) * 70.0f));
        }
        // Kept out of vGrids, so the bag takes part in the gathering but is not drawn.
        SGridControl* pBag = AddGrid(rControls, kBagPageGridFirst, 6, 5, 0.0f, 0.0f);
        for (int p = 0; p < 4; ++p) {
            pField->m_apBagGrids[p] = pBag; // one page shown; the others are the same grid
        }
        ItemSlot s{};
        s.m_nItemCode = kTool;
        ASSERT_EQ(pBag->AddItem(&s, 0, 0), 1);
        s.m_nItemCode = kOre;
        // Column before row: the ores lie in rows 1, 3 and 5, and the expectations below have the
        // first two taken.
        ASSERT_EQ(pBag->AddItem(&s, 2, 1), 1);
        ASSERT_EQ(pBag->AddItem(&s, 4, 3), 1);
        ASSERT_EQ(pBag->AddItem(&s, 1, 5), 1); // the third ore stays free

        CItemMix& rMix = pField->m_ItemMix;
        // Build receives the container, so the panel and the grids are added before this call.
        rMix.Build(&rControls, 77);
        MixRecipe& r1 = rMix.m_aRecipes[1];
        r1.m_anKeys[0] = 67;
        r1.m_anKeys[1] = 25;
        r1.m_anKeys[2] = 13;
        r1.m_nResultCode = kResult;
        r1.m_aMaterials[0] = {0, kTool};
        // Kind 1 points to group 5, which asks for two ores, while kind 0 above names the tool
        // itself.
        r1.m_aMaterials[1] = {1, 5};
        // Copying the record keeps the three keys, so both recipes fall into the same category and
        // differ only in their result.
        rMix.m_aRecipes[2] = r1;
        rMix.m_aRecipes[2].m_nResultCode = kSecondResult;
        rMix.m_aGroups[5].m_uNeededCount = 2;
        rMix.m_aGroups[5].m_Pattern.m_nItemCode = kOre;
        rMix.ShowRecipeList(67, 25, 13);
        // The recipe is selected by its result code, not by its record number, so the two results
        // must differ.
        rMix.SelectRecipe(kResult);
        rMix.GatherMaterials(pField->m_apBagGrids);
        pPanel->SetVisible(1);
        for (auto [c, r, bHeld] : {std::tuple{0, 0, true}, {2, 1, true}, {4, 3, true}, {1, 5, false}}) {
            // Gathering marks a used bag item by colouring its sprite red. The third ore keeps its
            // colour because the group needs just two.
            EXPECT_EQ(pBag->PickItemAt(c, r)->m_Sprite.m_dwColor == 0xFFFF0000u, bHeld) << c << "," << r;
        }
        EXPECT_EQ(rMix.m_aMaterials[1].m_uCount, 2u);
        // The panel was created at 0, 0, so this place has been set since; the pixel positions
        // checked below are worked out from it.
        ASSERT_EQ(pPanel->m_fX, 160.0f);
        ASSERT_EQ(pPanel->m_fY, 35.0f);

        SpriteRenderList aLists[kRenderListCount];
        ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
        for (SGridControl* pGrid : vGrids) {
            pGrid->Render(aLists, pPanel->m_fX, pPanel->m_fY, 3, 0);
        }
        // The grids only queue their sprites, so the drawing itself has to happen here, before the
        // frame ends.
        Flush(*m_pDevice, aLists);
        ASSERT_EQ(m_pDevice->EndFrame(1), 1);
        m_pDevice->CaptureScreen();
        // All four entries name the one grid that the container also holds, so they are cleared
        // before the scene is destroyed.
        for (int p = 0; p < 4; ++p) {
            pField->m_apBagGrids[p] = nullptr;
        }
        pField.reset();
    }
    pManager.reset();
    FILE* pFile = std::fopen("ScreenShot/Capture0000.bmp", "rb");
    ASSERT_NE(pFile, nullptr) << Log();
    // 2097152 bytes, more than the 1228800 that 640 x 480 pixels take at four bytes each; the
    // vector is then cut to the number of bytes read.
    std::vector<uint8_t> v(1 << 21);
    v.resize(std::fread(v.data(), 1, v.size(), pFile));
    std::fclose(pFile);
    DecodedImage bmp;
    ASSERT_EQ(DecodeBmp(v.data(), v.size(), false, bmp), S_OK);
    gltest::Picture p{bmp.vLevels[0].uWidth, bmp.vLevels[0].uHeight, bmp.vLevels[0].vTexels};
    ASSERT_EQ(p.uWidth, 640u);
    // Only records 1 and 2 are listed (grids 0 and 1), so result grid 12 (column 0, row 2) is empty. The
    // panel stands at 160 pixels (its design place times the render scale 1) and the grid 10 design units
    // into it (6.25 pixels): edge 166.25, and its 2-pixel left frame line from 1 pixel inside, 167.25 ..
    // 169.25, covers the pixel columns whose centres lie inside, 167 and 168. Its cell spans rows 97.5 ..
    // 119.375 (35 + 100 x 0.625).
    constexpr uint32_t kFrame = 0xC8A060;
    // The top byte is masked off, so only the colour is compared. Pixels 166 and 169 must stay
    // black, which fixes the line's width as well as its place.
    EXPECT_EQ(p.At(166, 105) & 0xFFFFFF, 0u);
    EXPECT_EQ(p.At(167, 105) & 0xFFFFFF, kFrame);
    EXPECT_EQ(p.At(168, 105) & 0xFFFFFF, kFrame);
    EXPECT_EQ(p.At(169, 105) & 0xFFFFFF, 0u);
    EXPECT_TRUE(gltest::MatchesExpected("item_mix_recipe_gathered", p, 24, 60));
    // The window is local to this test while the device is a member, so the device is released
    // here, before its window closes.
    m_pDevice.reset();
}

} // namespace
