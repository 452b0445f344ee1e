// Title plates and labels drawn by the GL back end (Mesa, offscreen) from the sample "UI\RankTitle\"
// pictures: two plates with their rendered texts, and the labels the character-select scene shows (a plate
// label and a text label on its backing).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "field/field_gl_support.h"
#include "platform/base/clock.h"
#include "sampledata/sample_titles.h"
#include "social/text_font.h"
#include "social/title_labels.h"
#include "social/title_messages.h"
#include "social/title_pictures.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 256;

uint32_t HeldTicks() {
    return 500; // t = 0.5 s: the sweep crosses the middle, two sparks are lit
}

class TitlesGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pOldTicks = plat::SetTickCountSource(HeldTicks);
    }
    void TearDown() override {
        for (TitleEntry& r : g_aTitleTable) {
            ResetTitleEntry(r);
        }
        ClearTitlePictures();
        ClearFontCache();
        plat::SetTickCountSource(m_pOldTicks);
        FieldGlTest::TearDown();
    }
    bool Prepare() {
        if (!OpenDevice(kWidth, kHeight)) {
            return false;
        }
        EXPECT_TRUE(sampledata::WriteTitleFiles(std::filesystem::current_path()));
        sampledata::Bytes v = sampledata::BuildTitleTableMessage(sampledata::SampleTitles());
        OnReceiveTitleTable(v.data());
        return g_aTitleTable[3].loaded == 1 && g_aTitleTable[5].loaded == 1;
    }
    plat::MsClockSource m_pOldTicks = nullptr;
};

TEST_F(TitlesGl, TwoPlatesWithTheirTexts) {
    ASSERT_TRUE(Prepare()) << Log();
    int32_t w3 = 0, h3 = 0, w5 = 0, h5 = 0;
    ASSERT_TRUE(GetTitlePlateSize(3, &w3, &h3)) << Log();
    ASSERT_TRUE(GetTitlePlateSize(5, &w5, &h5));
    ASSERT_NE(g_aTitleTable[3].textTexture, nullptr) << "the text was rendered";
    EXPECT_EQ(h3, 40);
    // Drawn at twice the unit size, like the pictures were authored.
    SPanel plate3(-31003, 20, 20, float(w3 * 2), float(h3 * 2), 0xFFFFFFFF, 4);
    SPanel plate5(-31005, 20, 130, float(w5 * 2), float(h5 * 2), 0xFFFFFFFF, 4);
    gltest::Picture picture;
    ASSERT_TRUE(DrawFrame({{&plate3, 0, 0}, {&plate5, 0, 0}}, picture)) << Log();
    // Nothing is drawn right of the plates: the cleared frame.
    const uint32_t dwClear = picture.At(kWidth - 4, kHeight - 4);
    EXPECT_EQ(picture.At(20 + uint32_t(w3 * 2) + 8, 60), dwClear);
    // The plate of title 3 (tint 0xC08020) at its left part's middle: plate texels are opaque grey scaled by
    // the tint, under the glow; its red channel stands above its blue.
    const uint32_t c = picture.At(20 + 30, 20 + 44);
    EXPECT_GT((c >> 16) & 0xFF, c & 0xFF) << std::hex << c;
    EXPECT_TRUE(gltest::MatchesExpected("../social/title_plates", picture, 24, 300));
}

TEST_F(TitlesGl, CharacterSelectLabelsPlateAndText) {
    ASSERT_TRUE(Prepare()) << Log();
    std::unique_ptr<SText> pText1(CreateTitleText()), pText2(CreateTitleText());
    std::unique_ptr<TitlePlatePanel> pBacking1(CreateTitleBacking()), pBacking2(CreateTitleBacking());
    std::unique_ptr<SPanel> pPicture1(CreateTitlePicturePanel()), pPicture2(CreateTitlePicturePanel());
    TitleLabel plate;
    std::strcpy(plate.text, "Sea Farer");
    plate.titleIndex = 5;
    plate.colour = 0x9CD8FF;
    TitleLabel text;
    std::strcpy(text.text, "Wanderer 10");
    text.titleIndex = 40; // no plate and no picture form
    text.colour = 0x8CD46A;
    text.fontHeight = 16;
    UpdateTitleLabel(pText1.get(), pBacking1.get(), pPicture1.get(), &plate, 140.0f, 90.0f, true);
    UpdateTitleLabel(pText2.get(), pBacking2.get(), pPicture2.get(), &text, 380.0f, 90.0f, true);
    ASSERT_EQ(pPicture1->IsVisible(), 1);
    ASSERT_EQ(pText2->IsVisible(), 1);
    gltest::Picture picture;
    ASSERT_TRUE(DrawFrame({{pBacking1.get(), 0, 0},
                           {pText1.get(), 0, 0},
                           {pPicture1.get(), 0, 0},
                           {pBacking2.get(), 0, 0},
                           {pText2.get(), 0, 0},
                           {pPicture2.get(), 0, 0}},
                          picture))
        << Log();
    // The backing's left edge column (no text there): 0xD01D2430 over the cleared frame.
    const uint32_t dwClear = picture.At(kWidth - 4, kHeight - 4);
    const uint32_t x = uint32_t(pBacking2->m_fX) + 1;
    const uint32_t y = uint32_t(pBacking2->m_fY + pBacking2->m_fHeight / 2.0f);
    auto Blend = [&](int nShift, uint32_t uTop) {
        const float a = float(0xD0) / 255.0f;
        return uint32_t(float(uTop) * a + float((dwClear >> nShift) & 0xFF) * (1.0f - a) + 0.5f);
    };
    const uint32_t dwWanted = 0xFF000000u | (Blend(16, 0x1D) << 16) | (Blend(8, 0x24) << 8) | Blend(0, 0x30);
    EXPECT_TRUE(Near(picture.At(x, y), dwWanted, 3)) << std::hex << picture.At(x, y) << " " << dwWanted;
    EXPECT_TRUE(gltest::MatchesExpected("../social/title_labels", picture, 24, 300));
}

} // namespace
