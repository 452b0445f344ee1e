// The title labels: the animated colours by kind, the layout above a point, the form a title takes, and
// the character-select record of message 3938.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "render/render_device.h"
#include "render/ui_font.h"
#include "social/text_font.h"
#include "social/title_labels.h"
#include "social/title_messages.h"
#include "title_test_support.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using titletest::g_uTicks;
using titletest::TitleTest;

// dwColour is the title's own colour without alpha; dwText and dwBacking are the expected words
// with alpha. Kind 1 ignores the own colour and goes round the hues in 3000 ms: tick 750 is a
// quarter turn, 0x7FFF00. Kind 2 drops to a quarter of each channel, 0x8040C0 to 0x201030. Kind 3
// at tick 0 is at 0.7 of it, 0x592C86.
struct ColourCase {
    const char* szName;
    int32_t nKind;
    uint32_t uTick;
    uint32_t dwColour;
    uint32_t dwText;
    uint32_t dwBacking;
};

// Channels are compared within 1: the waves are float sines.
const ColourCase kColourCases[] = {
    {"plain", 0, 1234, 0x8040C0, 0xFF8040C0, kDefaultTitleGlow},
    {"unknown_kind", 6, 1234, 0x8040C0, 0xFF8040C0, kDefaultTitleGlow},
    {"rainbow_750", 1, 750, 0x123456, 0xFF7FFF00, kDefaultTitleGlow},
    {"rainbow_start", 1, 3000, 0x123456, 0xFFFF0000, kDefaultTitleGlow},
    {"rainbow_2750", 1, 2750, 0x123456, 0xFFFF007F, kDefaultTitleGlow},
    {"blink_dim_1000", 2, 1000, 0x8040C0, 0xFF201030, kDefaultTitleGlow},
    {"blink_bright_1200", 2, 1200, 0x8040C0, 0xFF8040C0, kDefaultTitleGlow},
    {"pulse_0", 3, 0, 0x8040C0, 0xFF592C86, kDefaultTitleGlow},
    {"pulse_500", 3, 500, 0x8040C0, 0xFF8040C0, kDefaultTitleGlow},
    {"glow_backing_400", 4, 400, 0x8040C0, 0xFF8040C0, 0xD0583486},
    {"glow_backing_1200", 4, 1200, 0x8040C0, 0xFF8040C0, kDefaultTitleGlow},
    {"gold_0", 5, 0, 0x8040C0, 0xFF8040C0, kDefaultTitleGlow},
    {"gold_flash_600", 5, 600, 0x8040C0, 0xFFFFF6D5, 0xD05D5430},
};

class TitleColour : public testing::TestWithParam<ColourCase> {
protected:
    // The colours depend on the tick count, so the clock is replaced by the held one and put back
    // afterwards, since the source is shared by the whole program.
    void SetUp() override { m_pOld = plat::SetTickCountSource(titletest::HeldTicks); }
    void TearDown() override { plat::SetTickCountSource(m_pOld); }
    plat::MsClockSource m_pOld = nullptr;
};

// Compares the four bytes one by one. On the packed words a difference of one step in red would
// count as 65536.
void ExpectNearColour(uint32_t dwActual, uint32_t dwExpected, const char* szWhat) {
    for (int nShift : {24, 16, 8, 0}) {
        const int a = int((dwActual >> nShift) & 0xFF);
        const int e = int((dwExpected >> nShift) & 0xFF);
        EXPECT_NEAR(a, e, 1) << szWhat << " shift " << nShift << std::hex << " got 0x" << dwActual;
    }
}

TEST_P(TitleColour, AtAFixedTick) {
    const ColourCase& c = GetParam();
    g_uTicks = c.uTick;
    // Starts at 0 so that kinds without a glow of their own must also write the default backing.
    uint32_t dwBacking = 0;
    ExpectNearColour(AnimateTitleColor(c.dwColour, c.nKind, &dwBacking), c.dwText, "text");
    ExpectNearColour(dwBacking, c.dwBacking, "backing");
    // The backing pointer may be null, and the text is fully opaque for each kind in the table.
    EXPECT_EQ(AnimateTitleColor(c.dwColour, c.nKind, nullptr) >> 24, 0xFFu);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleColour, testing::ValuesIn(kColourCases),
                         [](const testing::TestParamInfo<ColourCase>& i) { return std::string(i.param.szName); });

// Adds the three controls of one title label to the title fixture. The create functions hand out
// raw pointers that the test owns.
class TitleLabelTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        m_nUIFontHeight = g_nUIFontHeight;
        // Fixes the interface font height, which the text layout depends on, whatever an earlier
        // test left behind.
        g_nUIFontHeight = 20;
        m_pText.reset(CreateTitleText());
        m_pBacking.reset(CreateTitleBacking());
        m_pPicture.reset(CreateTitlePicturePanel());
    }
    void TearDown() override {
        // The controls go before ClearFontCache because a text label only borrows its font handle
        // from the cache.
        m_pText.reset();
        m_pBacking.reset();
        m_pPicture.reset();
        ClearFontCache();
        g_nUIFontHeight = m_nUIFontHeight;
        TitleTest::TearDown();
    }
    int m_nUIFontHeight = 0;
    std::unique_ptr<SText> m_pText;
    std::unique_ptr<TitlePlatePanel> m_pBacking;
    std::unique_ptr<SPanel> m_pPicture;
};

TEST_F(TitleLabelTest, TheControlsStartHiddenWithTheirLooks) {
    EXPECT_EQ(m_pText->IsVisible(), 0);
    EXPECT_EQ(m_pText->m_fWidth, 128.0f);
    EXPECT_EQ(m_pText->m_BackgroundSprite.m_nPicture, -2);
    EXPECT_EQ(m_pBacking->IsVisible(), 0);
    EXPECT_EQ(m_pBacking->m_Sprite.m_dwColor, 0xD01D2430u);
    EXPECT_EQ(m_pBacking->m_bTakesMouse, 0);
    EXPECT_EQ(m_pPicture->m_Sprite.m_dwColor, 0xFFFFFFFFu);
    EXPECT_EQ(m_pPicture->m_bTakesMouse, 0);
    // Compares addresses: both names have to stand for one function, and a second function with
    // the same body would not do.
    EXPECT_EQ(&MakeTitlePlatePanel, &CreateTitleBacking) << "one symbol";
    EXPECT_EQ(&PlaceTitleLabels, &LayoutTitleLabel) << "one symbol";
}

TEST_F(TitleLabelTest, TheLabelIsCentredOnXWithItsBottomOnY) {
    // Without a text surface the measure is 6 a byte + 18: 17 bytes measure 120, a bare width of 102.
    RenderDevice* pDevice = g_pRenderDevice;
    plat::HDC hDC = pDevice->m_hLabelDC;
    // Taking the DC away forces the width estimate, so the expected numbers do not depend on the
    // installed fonts. It is handed back right after the layout.
    pDevice->m_hLabelDC = nullptr;
    const float fOldScaleX = g_fUIScaleX;
    const float fOldScaleY = g_fUIScaleY;
    // At scale 1 the expected values are plain pixels.
    g_fUIScaleX = 1.0f;
    g_fUIScaleY = 1.0f;
    LayoutTitleLabel(m_pText.get(), m_pBacking.get(), "Keeper of Flames!", 0x00FF00, 0, 0, 20, 400.0f, 300.0f);
    pDevice->m_hLabelDC = hDC;
    // w = 102 + 16 = 118, bh = 20 + 6.
    EXPECT_EQ(m_pBacking->m_fWidth, 118.0f);
    EXPECT_EQ(m_pBacking->m_fHeight, 26.0f);
    // The given point is the middle of the bottom edge: x = 400 - 118 / 2 = 341 and y = 300 - 26 =
    // 274. The text box has the same width and starts one pixel below the backing's top.
    EXPECT_EQ(m_pBacking->m_fX, 341.0f);
    EXPECT_EQ(m_pBacking->m_fY, 274.0f);
    EXPECT_EQ(m_pText->m_fWidth, 118.0f);
    EXPECT_EQ(m_pText->m_fHeight, 16.0f);
    EXPECT_EQ(m_pText->m_fY, 275.0f);
    // The colour is passed without alpha and comes out opaque.
    EXPECT_EQ(m_pText->m_aLineSprites[0].m_dwColor, 0xFF00FF00u);
    EXPECT_EQ(m_pText->m_byBackground, 0);
    EXPECT_EQ(m_pBacking->m_Sprite.m_dwColor, kDefaultTitleGlow);
    g_fUIScaleX = fOldScaleX;
    g_fUIScaleY = fOldScaleY;
}

TEST_F(TitleLabelTest, AGlowingKindColoursTheBacking) {
    // At tick 400 kind 4 has a backing colour of its own. At 1200 it is back at the default and
    // the check below would say nothing.
    g_uTicks = 400;
    LayoutTitleLabel(m_pText.get(), m_pBacking.get(), "Hero", 0x8040C0, 4, 0, 20, 100.0f, 100.0f);
    EXPECT_EQ(m_pText->m_aLineSprites[0].m_dwColor, 0xFF8040C0u) << "kind 4 keeps the text";
    EXPECT_NE(m_pBacking->m_Sprite.m_dwColor, kDefaultTitleGlow);
}

// Describes what is available for title 7 and which one of the forms must appear.
struct FormCase {
    const char* szName;
    bool bPlate;         // the title has plate pictures
    bool bPicture;       // the title has a title picture file
    uint8_t byFrameTime; // the label's frame time
    const char* szText;
    bool bVisible;
    int nShown; // 0 none, 1 text, 2 plate, 3 picture
};

// An empty text or a hidden label shows nothing, even with pictures present. After that a plate
// comes first, then a title picture, then plain text. A picture also needs a frame time above 0,
// while a plate does not: with frame time 0 the same picture file leaves the text.
const FormCase kFormCases[] = {
    {"plate_wins_over_picture", true, true, 5, "Hero", true, 2},
    {"picture_wins_over_text", false, true, 5, "Hero", true, 3},
    {"frame_time_0_never_a_picture", false, true, 0, "Hero", true, 1},
    {"plate_without_frame_time", true, false, 0, "Hero", true, 2},
    {"text_only", false, false, 5, "Hero", true, 1},
    {"no_text_nothing", true, true, 5, "", true, 0},
    {"not_visible_nothing", true, true, 5, "Hero", false, 0},
};

class TitleForm : public TitleLabelTest, public testing::WithParamInterface<FormCase> {};

TEST_P(TitleForm, ShowsExactlyOneForm) {
    const FormCase& c = GetParam();
    if (c.bPlate) {
        AddLayer(1, "glow", 120, 10, 96);
        LoadTitle(7, 1, 180);
    }
    if (c.bPicture) {
        m_files.Add("7", 60, 30);
    }
    TitleLabel label;
    std::strcpy(label.text, c.szText);
    label.titleIndex = 7;
    label.frameTime = c.byFrameTime;
    label.fontHeight = 20;
    const float fOldScaleX = g_fUIScaleX;
    // Only the horizontal scale is changed, so a height that doubles as well shows that it is used
    // for both directions.
    g_fUIScaleX = 2.0f;
    UpdateTitleLabel(m_pText.get(), m_pBacking.get(), m_pPicture.get(), &label, 500.0f, 200.0f, c.bVisible);
    g_fUIScaleX = fOldScaleX;
    // The text and its backing appear and vanish together; the plate and the title picture share
    // the third control.
    EXPECT_EQ(m_pText->IsVisible(), c.nShown == 1 ? 1 : 0);
    EXPECT_EQ(m_pBacking->IsVisible(), c.nShown == 1 ? 1 : 0);
    EXPECT_EQ(m_pPicture->IsVisible(), c.nShown >= 2 ? 1 : 0);
    if (c.nShown == 2) {
        // The panel is the same for both picture forms, so the picture number is what tells a
        // plate from the title picture checked below.
        EXPECT_EQ(m_pPicture->m_Sprite.m_nPicture, -31007);
        EXPECT_EQ(m_pPicture->m_fWidth, 408.0f) << "204 x the horizontal scale";
        EXPECT_EQ(m_pPicture->m_fHeight, 80.0f) << "40 x the horizontal scale too";
        EXPECT_EQ(m_pPicture->m_fX, 500.0f - 204.0f);
        // The bottom edge lies 32 below the given y: the top is at 152, and 152 + 80 = 232.
        EXPECT_EQ(m_pPicture->m_fY, 200.0f + 32.0f - 80.0f);
    } else if (c.nShown == 3) {
        EXPECT_EQ(m_pPicture->m_Sprite.m_nPicture, -30207);
        // The file is 60 wide, doubled by the scale.
        EXPECT_EQ(m_pPicture->m_fWidth, 120.0f);
        EXPECT_EQ(g_aTitlePictures[7].frameMs, 50) << "10 ms units";
    } else if (c.nShown == 1) {
        EXPECT_STREQ(m_pText->m_aLineSprites[0].m_szText, "Hero");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleForm, testing::ValuesIn(kFormCases),
                         [](const testing::TestParamInfo<FormCase>& i) { return std::string(i.param.szName); });

TEST_F(TitleLabelTest, NoLabelHidesAll) {
    // The controls start hidden, so they are shown first; otherwise the checks would pass without
    // any work done. The null label counts for more than the visible argument, which is true.
    m_pText->SetVisible(1);
    m_pBacking->SetVisible(1);
    m_pPicture->SetVisible(1);
    UpdateTitleLabel(m_pText.get(), m_pBacking.get(), m_pPicture.get(), nullptr, 0, 0, true);
    EXPECT_EQ(m_pText->IsVisible(), 0);
    EXPECT_EQ(m_pBacking->IsVisible(), 0);
    EXPECT_EQ(m_pPicture->IsVisible(), 0);
}

// Message 3938.
std::vector<uint8_t> Plates(size_t uSize, uint32_t uFlags) {
    // The buffer always holds the full 16 + 4 x 56 = 240 bytes, whatever length is announced. A
    // record announced as 239 can therefore only be refused by its length field, and the filling
    // below stays in bounds.
    std::vector<uint8_t> v(std::max<size_t>(uSize, 240), 0);
    // The length is stored low byte first at offset 0 and the message type at offset 4.
    v[0] = uint8_t(uSize);
    v[1] = uint8_t(uSize >> 8);
    v[4] = uint8_t(3938 & 0xFF);
    v[5] = uint8_t(3938 >> 8);
    std::memcpy(v.data() + 12, &uFlags, 4);
    for (int i = 0; i < 4; ++i) {
        // An entry is 56 bytes: 16 of name at 0, 28 of text at 20 and the title index at 48. Both
        // texts are filled to their last byte, so nothing in the message ends them.
        std::memset(v.data() + 16 + 56 * i, 'N', 16);
        std::memset(v.data() + 16 + 56 * i + 20, 'T', 28);
        v[16 + 56 * i + 48] = uint8_t(10 + i);
    }
    return v;
}

TEST(TitlePlatesMessage, KeepsTheRecordWithItsTextsTerminated) {
    g_CharacterSelectTitles = CharacterSelectTitles{};
    // 260 bytes is more than the record needs and is accepted. The temporary buffer is gone after
    // this statement, so the checks below also show that the handler copied the data.
    OnReceiveTitlePlates(Plates(260, 3).data());
    EXPECT_EQ(uint32_t(g_CharacterSelectTitles.flags), 3u);
    for (int i = 0; i < 4; ++i) {
        // The last byte of each field becomes the terminator: 16 bytes leave 15 characters and 28
        // leave 27.
        EXPECT_EQ(std::strlen(g_CharacterSelectTitles.entries[i].name), 15u);
        EXPECT_EQ(std::strlen(g_CharacterSelectTitles.entries[i].text), 27u);
        EXPECT_EQ(int(g_CharacterSelectTitles.entries[i].titleIndex), 10 + i);
    }
    // Carries flags 0, so the 3 still found afterwards shows that nothing was copied.
    OnReceiveTitlePlates(Plates(239, 0).data());
    EXPECT_EQ(uint32_t(g_CharacterSelectTitles.flags), 3u) << "a short message is ignored";
    // The record is a global; it is left empty for the tests that follow.
    g_CharacterSelectTitles = CharacterSelectTitles{};
}

} // namespace
