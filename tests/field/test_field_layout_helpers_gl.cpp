// The character window's details page of the sample field layout drawn by the GL back end (Mesa,
// offscreen): the two tables with their headers, row stripes, grid lines and frames. Hand-worked pixels
// (a stripe of each colour, the header line, a grid line, the divider, the frame, the header background)
// are checked besides the expected picture.
#include <string>

#include "field/field_layout_helpers.h"
#include "field/field_scene.h"
#include "field_gl_support.h"
#include "render/ui_font.h"
#include "sampledata/sample_details_page.h"
#include "sampledata/sample_field_layout.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldGlTest;

constexpr uint32_t kWindowColour = 0xFF000000;

TEST_F(FieldGlTest, TheDetailsPageWithItsStripesAndLines) {
    ASSERT_TRUE(OpenDevice(260, 420));
    ASSERT_TRUE(sampledata::WriteFieldLayoutFiles(m_folder.Path()));
    const int nSavedFont = g_nUIFontHeight;
    g_nUIFontHeight = 12;
    {
        KXFieldScene scene;
        ASSERT_NE(scene.LoadControlFile("UI\\FieldScene2.txt"), 0) << Log();
        SControlContainer& rContainer = *scene.m_pControlContainer;
        SControl* pWindow = rContainer.FindControl(sampledata::kFieldCharacterWindowId);
        ASSERT_NE(pWindow, nullptr);
        // Only the character window and its page: the rest of the layout is not this picture's.
        for (TreeNode* p = rContainer.m_pRootControl->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (auto* pControl = dynamic_cast<SControl*>(p); pControl != nullptr && pControl != pWindow) {
                pControl->SetVisible(0);
            }
        }
        SControl* pPage = rContainer.FindControl(kDetailsPageId);
        ASSERT_NE(pPage, nullptr);
        ASSERT_EQ(pPage->GetParent(), pWindow);
        for (TreeNode* p = pWindow->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (auto* pControl = dynamic_cast<SControl*>(p); pControl != nullptr && pControl != pPage) {
                pControl->SetVisible(0);
            }
        }
        pWindow->SetPosition(0, 0);
        pWindow->SetSize(260, 420);
        dynamic_cast<SPanel*>(pWindow)->m_Sprite.m_dwColor = kWindowColour;
        rContainer.m_pCursor->m_bVisible = 0;
        for (int s = 0; s < kDetailsSections; ++s) {
            for (int k = 0; k < kDetailsRows; ++k) {
                dynamic_cast<SText*>(rContainer.FindControl(kDetailsLabelFirstIds[s] + k))
                    ->SetText(sampledata::SampleDetailsRowLabel(s, k).c_str(), 0);
                dynamic_cast<SText*>(rContainer.FindControl(kDetailsValueFirstIds[s] + k))
                    ->SetText(sampledata::SampleDetailsRowValue(s, k).c_str(), 0);
            }
        }

        LayoutCharacterDetailsPage(&rContainer);
        // The page of 227 x 398 at (20, 0) moves by (6, 29).
        ASSERT_NEAR(pPage->m_fX, 26.0f, 0.01f);
        ASSERT_NEAR(pPage->m_fY, 29.0f, 0.01f);

        gltest::Picture picture;
        ASSERT_TRUE(DrawContainer(rContainer, picture)) << Log();
        ASSERT_EQ(picture.uWidth, 260u);
        // Section 0's header starts at y = 29 + 27 = 56; rows step 18.33 from 74.33; the table spans
        // x = 26 + 4 = 30 to 26 + 211 = 237; the divider is column 26 + 112 = 138. As in D3D9, a pixel is
        // covered when its centre (whole coordinates) lies in the rectangle: the one-pixel line at 74.33
        // is row 75, the one at 92.67 row 93.
        EXPECT_TRUE(Near(Rgb(picture.At(105, 84)), 0x25201A, 1)) << std::hex << picture.At(105, 84) << " row 0";
        EXPECT_TRUE(Near(Rgb(picture.At(105, 102)), 0x2A241D, 1)) << std::hex << picture.At(105, 102) << " row 1";
        EXPECT_TRUE(Near(Rgb(picture.At(105, 75)), 0x7A5E36, 1)) << std::hex << picture.At(105, 75) << " header line";
        EXPECT_TRUE(Near(Rgb(picture.At(105, 93)), 0x3A322A, 1)) << std::hex << picture.At(105, 93) << " grid line";
        EXPECT_TRUE(Near(Rgb(picture.At(138, 84)), 0x3A322A, 1)) << std::hex << picture.At(138, 84) << " divider";
        EXPECT_TRUE(Near(Rgb(picture.At(236, 84)), 0x4A3B28, 1)) << std::hex << picture.At(236, 84) << " frame";
        EXPECT_TRUE(Near(Rgb(picture.At(200, 65)), 0x28221B, 1)) << std::hex << picture.At(200, 65) << " header";
        // Section 1 starts at 56 + 9 x 18.33 + 8 = 229; its row 0 is even again.
        EXPECT_TRUE(Near(Rgb(picture.At(105, 256)), 0x25201A, 1)) << std::hex << picture.At(105, 256);
        EXPECT_TRUE(Near(Rgb(picture.At(105, 275)), 0x2A241D, 1)) << std::hex << picture.At(105, 275);
        // Between the sections and left of the table the page's own colour shows; left of the page the window.
        EXPECT_TRUE(Near(Rgb(picture.At(105, 225)), 0x1A1612, 1)) << std::hex << picture.At(105, 225);
        EXPECT_TRUE(Near(Rgb(picture.At(28, 91)), 0x1A1612, 1)) << std::hex << picture.At(28, 91);
        EXPECT_EQ(Rgb(picture.At(10, 84)), Rgb(kWindowColour));
        // The header texts and the row texts are drawn over their backgrounds.
        EXPECT_GT(CountBright(picture, 28, 56, 100, 74, 0x70), 10) << "Basic";
        EXPECT_GT(CountBright(picture, 140, 74, 236, 92, 0xC0), 3) << "a value";
        EXPECT_EQ(CountInLog("not available"), 0u) << Log();
        EXPECT_TRUE(gltest::MatchesExpected("../field/details_page", picture, 24, 60));
    }
    g_nUIFontHeight = nSavedFont;
}

} // namespace
