// The chat link preview's tooltip of a linked shiny doll, drawn by the render device on the GL back end
// (Mesa, offscreen): its title and lines in their colours, against the expected picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "fieldtools/chat_link_preview.h"
#include "fieldtools/chat_link_state.h"
#include "gl_fixture.h"
#include "platform/gfx/image_codec.h"
#include "render/render_fixture.h"
#include "render/sprite_drawing.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "rules/string_table.h"
#include "sampledata/sample_grids.h"
#include "ui/grid_hooks.h"
#include "ui/item_tooltip.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using namespace plat;

// Draws the tooltip of a shiny doll link through the OpenGL back end and checks the pixels. The
// test builds a one-cell preview grid and the tooltip controls, lets a hover fill and place them,
// renders them into lists by depth and captures the frame to a bitmap. That bitmap is read back
// and checked row by row for colour, then as a whole against the stored picture. The hover code
// works on global item tables, texts, tooltip controls and design size, so the fixture saves or
// resets these around the test.
constexpr uint32_t kPanelColor = 0xFF202830;
constexpr int kDollCode = 7742;

class CompanionTooltipGolden : public qeltest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(sampledata::WriteGridFiles(m_folder.Path()));
        // Kept because the test sets its own design size and overwrites the doll's definition and
        // icon; TearDown puts them back for the tests that follow.
        m_fDesignWidth = g_fDesignWidth;
        m_fDesignHeight = g_fDesignHeight;
        m_SavedDef = g_aItemDefs[kDollCode];
        m_nSavedIcon = g_aItemIcons[kDollCode];
        ResetChatLinkState();
    }
    void TearDown() override {
        g_aItemDefs[kDollCode] = m_SavedDef;
        g_aItemIcons[kDollCode] = m_nSavedIcon;
        for (const auto& [nId, str] : m_SavedTexts) {
            SetStringTableEntry(nId, str.c_str());
        }
        ResetChatLinkState();
        // Also covers a test that stopped early at a failed ASSERT, when the globals could still
        // point to controls that were on its stack.
        g_ItemTooltip = ItemTooltipControls{};
        g_nHoveredItemCode = -1;
        g_pHoveredGridItem = nullptr;
        g_fDesignWidth = m_fDesignWidth;
        g_fDesignHeight = m_fDesignHeight;
        RenderTest::TearDown();
    }
    void Text(int nId, const char* sz) {
        // Only the first call for an id saves the old text; a second would otherwise store the
        // test's own text as the one to restore.
        if (m_SavedTexts.count(nId) == 0) {
            m_SavedTexts[nId] = GetStringById(nId, "");
        }
        SetStringTableEntry(nId, sz);
    }
    // Pixels of the row band whose colour is near the ARGB colour (text edges blend into the frame).
    static size_t Near(const gltest::Picture& p, uint32_t y0, uint32_t y1, uint32_t x0, uint32_t x1, uint32_t dw) {
        size_t n = 0;
        for (uint32_t y = y0; y < y1; ++y) {
            for (uint32_t x = x0; x < x1; ++x) {
                const uint32_t c = p.At(x, y);
                bool bNear = true;
                for (int nShift : {0, 8, 16}) {
                    const int d = int((c >> nShift) & 0xFF) - int((dw >> nShift) & 0xFF);
                    bNear = bNear && d > -24 && d < 24;
                }
                n += bNear ? 1 : 0;
            }
        }
        return n;
    }

    float m_fDesignWidth = 0.0f;
    float m_fDesignHeight = 0.0f;
    float m_fPanelX = 0.0f;
    float m_fPanelY = 0.0f;
    float m_fPanelHeight = 0.0f;
    ItemDef m_SavedDef{};
    int32_t m_nSavedIcon = 0;
    std::map<int, std::string> m_SavedTexts;
};

TEST_F(CompanionTooltipGolden, AShinyDollLinkInThePreview) {
    gltest::HiddenWindow window(400, 200);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
    m_pDevice = std::make_unique<RenderDevice>(400, 200, 32, 0);
    ASSERT_EQ(m_pDevice->Init(window.Handle()), 1) << Log();
    // The design size equals the device size and the scale is 1, so control positions are also
    // pixel positions, which the row checks further down depend on.
    g_fDesignWidth = 400.0f;
    g_fDesignHeight = 200.0f;
    g_fRenderScaleX = 1.0f;
    g_fRenderScaleY = 1.0f;

    Text(4242, "Phoenix");
    Text(4446, "Dragon line");
    ItemDef& rDef = g_aItemDefs[kDollCode];
    rDef = ItemDef{};
    std::snprintf(rDef.m_szName, sizeof(rDef.m_szName), "Doll token");
    g_aItemIcons[kDollCode] = 2;
    {
        SGridControl grid(-1, 1, 1, 0.0f, 0.0f, 34.0f, 34.0f, 0);
        grid.m_nGridKind = 55;
        ItemSlot item{};
        item.m_nItemCode = kDollCode;
        ASSERT_EQ(grid.AddItem(&item, 0, 0), 1);
        // Doll 42, shiny at 120%, 2 owned.
        SetChatLinkPreviewState(0x200010, item, 3, int32_t(42u | 0x80u | 2u << 8 | 120u << 24), &grid);

        SPanel panel(-1, 0, 0, 260, 100, kPanelColor, 4);
        panel.m_nControlId = kTooltipPanelId;
        auto* pTitle = new SText(-1, "", 0xFFFFFFFF, 8, 6, 244, 14, 0, 0, 0, 0);
        pTitle->m_nControlId = kTooltipTitleId;
        panel.AddChild(pTitle);
        std::vector<SText*> vLines;
        for (int i = 0; i < kTooltipLineCount; ++i) {
            auto* pLine = new SText(-1, "", 0xFFFFFFFF, 8, 24.0f + 14.0f * float(i), 244, 14, 0, 0, 0, 0);
            pLine->m_nControlId = kTooltipLineIds[i];
            panel.AddChild(pLine);
            vLines.push_back(pLine);
        }
        g_ItemTooltip.m_pTooltipPanel = &panel;
        g_ItemTooltip.m_pTooltipTitle = pTitle;
        for (int i = 0; i < kTooltipLineCount; ++i) {
            g_ItemTooltip.m_apTooltipLines[i] = vLines[size_t(i)];
        }
        SCursor cursor(-1, 140.0f, 190.0f, 32.0f, 32.0f);
        SCursor* pOldCursor = g_pCursor;
        g_pCursor = &cursor;
        // Hidden so that the cursor itself does not appear in the picture.
        cursor.m_bVisible = 0;
        // The first hover writes the lines and FitTooltipFrame then sizes the frame to them. The
        // hovered item is cleared so that the second hover counts as a new one and works with the
        // fitted frame.
        ASSERT_EQ(grid.OnHoverCell(0, 0, 1), 1);
        FitTooltipFrame();
        g_pHoveredGridItem = nullptr;
        ASSERT_EQ(grid.OnHoverCell(0, 0, 1), 1);
        g_pCursor = pOldCursor;
        EXPECT_EQ(std::string(pTitle->GetText()), "Phoenix");
        EXPECT_EQ(std::string(vLines[0]->GetText()), "Tier 5   Dragon line");
        EXPECT_EQ(std::string(vLines[1]->GetText()), "Shiny: all values x120%");
        // 120% of doll 42: HP 10.50 becomes 12.60 and attack 4.50 becomes 5.40; critical 18
        // becomes 21.6, rounded to 22.
        EXPECT_EQ(std::string(vLines[3]->GetText()), "HP +12.60%  Atk +5.40%  Def +5.40%");
        EXPECT_EQ(std::string(vLines[4]->GetText()), "Crit +22");
        EXPECT_EQ(GetLastTooltipLine(), 5);
        ASSERT_EQ(panel.m_bVisible, 1);

        SpriteRenderList aLists[kRenderListCount];
        ASSERT_EQ(m_pDevice->BeginFrame(1), 1);
        // The panel goes in at depth 5 and the texts at 6. The lists are drawn in ascending order
        // below, so the texts land on top of the frame.
        panel.Render(aLists, 0.0f, 0.0f, 5, 0);
        pTitle->Render(aLists, panel.m_fX, panel.m_fY, 6, 0);
        for (SText* pLine : vLines) {
            pLine->Render(aLists, panel.m_fX, panel.m_fY, 6, 0);
        }
        for (SpriteRenderList& rList : aLists) {
            for (SpriteDesc* p = rList.m_pHead; p != nullptr;) {
                // The next pointer is read first because the descriptor is unlinked right after
                // drawing. Unlinking matters because the lists are local to this block, and no
                // descriptor should stay marked as a member of one.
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
        // Copied to members because the panel is destroyed at the end of this block, while the
        // pixel checks still need its place and fitted height.
        m_fPanelX = panel.m_fX;
        m_fPanelY = panel.m_fY;
        m_fPanelHeight = panel.m_fHeight;
        // The tooltip controls and the preview grid live in this block, so the globals that point
        // to them are cleared before it ends.
        g_ItemTooltip = ItemTooltipControls{};
        SetChatLinkPreviewState(0, ItemSlot{}, 0, 0, nullptr);
        ForgetChatLinkPreview();
    }
    FILE* pFile = std::fopen("ScreenShot/Capture0000.bmp", "rb");
    ASSERT_NE(pFile, nullptr) << Log();
    // 1 MiB is enough for the capture: 400 x 200 pixels at 4 bytes are 320,000 bytes plus the
    // headers. The buffer is then cut to the bytes actually read.
    std::vector<uint8_t> v(1 << 20);
    v.resize(std::fread(v.data(), 1, v.size(), pFile));
    std::fclose(pFile);
    DecodedImage bmp;
    ASSERT_EQ(DecodeBmp(v.data(), v.size(), false, bmp), S_OK);
    gltest::Picture p{bmp.vLevels[0].uWidth, bmp.vLevels[0].uHeight, bmp.vLevels[0].vTexels};
    ASSERT_EQ(p.uWidth, 400u);
    // The frame is an opaque plain rectangle: its colour stands unchanged at its lower right corner.
    const uint32_t uRight = uint32_t(m_fPanelX) + 260 - 3;
    const uint32_t uBottom = uint32_t(m_fPanelY + m_fPanelHeight) - 3;
    EXPECT_EQ(p.At(uRight, uBottom) & 0xFFFFFF, kPanelColor & 0xFFFFFF);
    // Each row carries its own colour: the title and tier line gold, the shiny line pink, the owned count
    // pale green, the last line grey.
    const uint32_t x0 = uint32_t(m_fPanelX) + 8;
    const uint32_t x1 = x0 + 244;
    // Turns a height inside the panel into a picture row, since the hover decides where the panel
    // stands.
    auto fnRow = [&](float fTop) { return uint32_t(m_fPanelY + fTop); };
    EXPECT_GT(Near(p, fnRow(6), fnRow(20), x0, x1, 0xFFDD66), 10u) << "title";
    EXPECT_GT(Near(p, fnRow(24), fnRow(38), x0, x1, 0xFFDD66), 10u) << "tier";
    EXPECT_GT(Near(p, fnRow(38), fnRow(52), x0, x1, 0xFF99DD), 10u) << "shiny";
    // No gold at all in the shiny row shows that the tier line's colour does not carry over into
    // it.
    EXPECT_EQ(Near(p, fnRow(38), fnRow(52), x0, x1, 0xFFDD66), 0u) << "shiny";
    EXPECT_GT(Near(p, fnRow(52), fnRow(66), x0, x1, 0xAAFFAA), 10u) << "owned";
    EXPECT_GT(Near(p, fnRow(94), fnRow(108), x0, x1, 0x909090), 10u) << "snapshot";
    EXPECT_TRUE(gltest::MatchesExpected("companion_link_tooltip", p, 24, 80));
    // The device is a member and would outlive the local window, so it is released here while the
    // window still exists.
    m_pDevice.reset();
}

} // namespace
