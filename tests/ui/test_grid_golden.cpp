// A bag page drawn by the render device on the GL back end (Mesa, offscreen): its frame, items with
// stack and refine labels, a flagged item and a carried item on the cursor, against the expected picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "gl_fixture.h"
#include "platform/gfx/image_codec.h"
#include "render/render_fixture.h"
#include "render/sprite_drawing.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "sampledata/sample_grids.h"
#include "ui/grid_item.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"

namespace {

using namespace plat;

class GridGolden : public qeltest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(sampledata::WriteGridFiles(m_folder.Path()));
        m_fDesignWidth = g_fDesignWidth;
        m_fDesignHeight = g_fDesignHeight;
        for (int n : {101, 102, 103, 104}) {
            m_aSavedDefs.push_back(g_aItemDefs[n]);
            m_aSavedIcons.push_back(g_aItemIcons[n]);
        }
    }
    void TearDown() override {
        for (int i = 0; i < 4; ++i) {
            g_aItemDefs[101 + i] = m_aSavedDefs[size_t(i)];
            g_aItemIcons[101 + i] = m_aSavedIcons[size_t(i)];
        }
        g_fDesignWidth = m_fDesignWidth;
        g_fDesignHeight = m_fDesignHeight;
        RenderTest::TearDown();
    }
    static void Define(int nCode, int nFootprint, int32_t nSlotMask, int32_t nIcon) {
        ItemDef& r = g_aItemDefs[nCode];
        r = ItemDef{};
        r.m_aEffects[0] = ItemDefEffect{33, int16_t(nFootprint)};
        r.m_nSlotMask = nSlotMask;
        g_aItemIcons[nCode] = nIcon;
    }
    float m_fDesignWidth = 0.0f;
    float m_fDesignHeight = 0.0f;
    std::vector<ItemDef> m_aSavedDefs;
    std::vector<int32_t> m_aSavedIcons;
};

TEST_F(GridGolden, BagPageWithItemsLabelsAndACarriedItem) {
    gltest::HiddenWindow window(320, 240);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
    m_pDevice = std::make_unique<RenderDevice>(320, 240, 32, 0);
    ASSERT_EQ(m_pDevice->Init(window.Handle()), 1) << Log();
    g_fDesignWidth = 320.0f;
    g_fDesignHeight = 240.0f;
    g_fRenderScaleX = 1.0f;
    g_fRenderScaleY = 1.0f;

    Define(101, 0, 0, 2);  // a 1 x 1 potion (green icon)
    Define(102, 5, 2, 3);  // a 2 x 2 weapon for slot 1 (blue icon)
    Define(103, 2, 0, 12); // a 1 x 3 staff (yellow icon)
    Define(104, 0, 0, 1);  // another 1 x 1 (red icon)
    {
        SGridControl grid(-1, 6, 5, 10.0f, 10.0f, 175.0f, 210.0f, 0);
        grid.m_nControlId = kBagPageGridFirst;
        grid.m_nFrameMode = 1;
        ItemSlot s{};
        s.m_nItemCode = 101;
        s.m_aEffects[0] = ItemEffectPair{61, 12};
        ASSERT_EQ(grid.AddItem(&s, 0, 0), 1);
        s = ItemSlot{};
        s.m_nItemCode = 102;
        s.m_aEffects[0] = ItemEffectPair{43, 3};
        ASSERT_EQ(grid.AddItem(&s, 1, 1), 1);
        s = ItemSlot{};
        s.m_nItemCode = 103;
        ASSERT_EQ(grid.AddItem(&s, 4, 0), 1);
        s = ItemSlot{};
        s.m_nItemCode = 104;
        ASSERT_EQ(grid.AddItem(&s, 0, 4), 1);
        grid.m_apItems[3]->m_Sprite.m_dwColor = kGridFlaggedColor; // offered elsewhere: tinted red
        s = ItemSlot{};
        s.m_nItemCode = 101;
        s.m_aEffects[0] = ItemEffectPair{61, 3};
        ASSERT_EQ(grid.AddItem(&s, 3, 4), 1);
        SGridControlItem* pCarried = grid.TakeItemAt(3, 4);
        ASSERT_NE(pCarried, nullptr);
        SCursor cursor(-1, 230.0f, 120.0f, 32.0f, 32.0f);
        ASSERT_EQ(cursor.BeginDrag(pCarried), 1);

        SpriteRenderList aLists[kRenderListCount];
        ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
        grid.Render(aLists, 0.0f, 0.0f, 3, 0);
        cursor.Render(aLists, 0.0f, 0.0f, kCursorList, 0);
        for (SpriteRenderList& rList : aLists) {
            for (SpriteDesc* p = rList.m_pHead; p != nullptr;) {
                SpriteDesc* pNext = p->m_pNext;
                DrawSpriteDesc(*m_pDevice, p);
                p->m_nListIndex = -1;
                p->m_pNext = nullptr;
                p = pNext;
            }
            rList = SpriteRenderList{};
        }
        ASSERT_EQ(m_pDevice->EndFrame(1), 1);
        m_pDevice->CaptureScreen();
        cursor.EndDrag();
        delete pCarried;
    }
    FILE* pFile = std::fopen("ScreenShot/Capture0000.bmp", "rb");
    ASSERT_NE(pFile, nullptr) << Log();
    std::vector<uint8_t> v(1 << 20);
    v.resize(std::fread(v.data(), 1, v.size(), pFile));
    std::fclose(pFile);
    DecodedImage bmp;
    ASSERT_EQ(DecodeBmp(v.data(), v.size(), false, bmp), S_OK);
    gltest::Picture p{bmp.vLevels[0].uWidth, bmp.vLevels[0].uHeight, bmp.vLevels[0].vTexels};
    ASSERT_EQ(p.uWidth, 320u);
    // The frame's left line is opaque 0xffc8a060 where no item lies over it (row 3 of column 0).
    EXPECT_EQ(p.At(11, 130) & 0xFFFFFF, 0xC8A060u);
    // The right line likewise, at the grid's right edge - 2 (x = 10 + 175 - 2).
    EXPECT_EQ(p.At(184, 130) & 0xFFFFFF, 0xC8A060u);
    // Inside the 2 x 2 weapon's icon (cell 2 of the icon picture, away from its rim, mark and label) the
    // picture's own blue shows unchanged: a white record colour modulates nothing.
    EXPECT_EQ(p.At(50, 75) & 0xFFFFFF, 0x4060D0u);
    EXPECT_TRUE(gltest::MatchesExpected("grid_bag_page", p, 24, 60));
    m_pDevice.reset();
}

} // namespace
