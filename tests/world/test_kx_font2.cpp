// KXFont2: the cut and wrap rules, dimming, the box colours, CP936 text rendered into the 4-bit-alpha
// texture where its rows belong, and the quads Draw lays out.
#include <cstring>
#include <filesystem>

#include "render/render_fixture.h"
#include "sampledata/sample_pictures.h"

namespace {

using namespace plat;
using qeltest::RenderTest;
using qeltest::ScopedGameFolder;

// "测试" in code page 936, repeated.
std::string Cp936Text(int nCharacters) {
    // Each character adds two bytes, so n characters make 2n bytes: 21 of them fill a 42-byte line
    // exactly. Even positions take the first character and odd ones the second.
    std::string str;
    for (int i = 0; i < nCharacters; ++i) {
        str += (i % 2 == 0) ? "\xB2\xE2" : "\xCA\xD4";
    }
    return str;
}

// A line holds at most 42 bytes, and a longer text is cut at 42 unless that would split a
// double-byte character. The cut has to scan from the start of the text, because a byte's role
// depends on the bytes before it.
TEST(LabelCut, FirstLineLength) {
    EXPECT_EQ(GetLabelFirstLineLength(std::string(42, 'a').c_str(), 42), 42);
    EXPECT_EQ(GetLabelFirstLineLength(std::string(43, 'a').c_str(), 43), 42);
    // Byte 41 starts a double-byte character: the line ends before it.
    const std::string strSplit = std::string(41, 'a') + "\xB2\xE2";
    EXPECT_EQ(GetLabelFirstLineLength(strSplit.c_str(), 43), 41);
    // Byte 41 is the second byte of a character that starts at 40: the cut after 42 bytes is whole.
    const std::string strWhole = std::string(40, 'a') + "\xB2\xE2" + "b";
    EXPECT_EQ(GetLabelFirstLineLength(strWhole.c_str(), 43), 42);
}

// The expected values fit a subtraction of level minus 40 from each colour channel, stopping at 0,
// with alpha left alone. At 70 that is 30: 0x10 becomes 0, 0x40 becomes 0x22 and 0x80 becomes
// 0x62. At 59 it is 19, so 0x13 reaches 0 and 0x14 leaves 1, while 58 still changes nothing.
TEST(LabelDimming, LevelsAbove58LowerTheColourChannels) {
    EXPECT_EQ(DimLabelColor(0x80104080, 70), 0x80002262u);
    EXPECT_EQ(DimLabelColor(0x80104080, 58), 0x80104080u);
    EXPECT_EQ(DimLabelColor(0xFF131313, 59), 0xFF000000u);
    EXPECT_EQ(DimLabelColor(0xFF141414, 59), 0xFF010101u);
}

TEST(LabelBox, ColourCyclingBoxSteps) {
    EXPECT_EQ(GetLabelBoxColor(0), 0x2AA2B9F0u);
    EXPECT_EQ(GetLabelBoxColor(1) >> 24, 0x66u);
}

class Label : public RenderTest {
protected:
    // The boxes, shadows and lines are read from the back end's record of draws.
    plat::ScopedNullRecording m_Recording;

    void SetUp() override {
        RenderTest::SetUp();
        MakeDevice();
        // Draws count only inside a scene.
        ASSERT_EQ(m_pDevice->BeginFrame(0), 1);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the device may be
        // missing here. The scene is closed before the base class tears down.
        if (m_pDevice != nullptr) {
            m_pDevice->EndFrame(0);
        }
        RenderTest::TearDown();
    }
    // Texture rows after the label's first draw (which makes its texture): whether any texel of the row is
    // set, and the texel rule (alpha << 12 | 0x0FFF or 0).
    std::vector<bool> LitRows(KXFont2& rLabel) {
        std::vector<bool> vRows(128, false);
        rLabel.Draw(0, 0, 0);
        EXPECT_NE(rLabel.m_pTexture, nullptr);
        // ASSERT macros return without a value and can't be used in a function that returns one,
        // so the null case is reported by EXPECT and then left by hand.
        if (rLabel.m_pTexture == nullptr) {
            return vRows;
        }
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(rLabel.m_pTexture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        for (int y = 0; y < 128; ++y) {
            // Pitch counts bytes and may exceed 512 texels' worth, so the row is found with byte
            // arithmetic and only then read as 16-bit texels.
            const auto* pRow =
                reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch);
            for (int x = 0; x < 512; ++x) {
                EXPECT_TRUE(pRow[x] == 0 || (pRow[x] & 0x0FFF) == 0x0FFF) << x << "," << y;
                vRows[y] = vRows[y] || pRow[x] != 0;
            }
        }
        rLabel.m_pTexture->UnlockRect(0);
        return vRows;
    }
    // The first vertex and the third (opposite corner) of draw i.
    std::pair<ScreenVertex, ScreenVertex> Corners(size_t i) {
        const NullDrawRecord& rDraw = Backend()->Draws().at(i);
        EXPECT_EQ(rDraw.vVertices.size(), 4 * sizeof(ScreenVertex));
        ScreenVertex a{}, c{};
        // The record keeps vertices as raw bytes. Copying them out avoids reading a ScreenVertex
        // through a byte pointer; the opposite corner is vertex 2, two vertex sizes in.
        std::memcpy(&a, rDraw.vVertices.data(), sizeof(a));
        std::memcpy(&c, rDraw.vVertices.data() + 2 * sizeof(ScreenVertex), sizeof(c));
        return {a, c};
    }
};

// One text with what SetText should return and store. uFirst and uSecond are byte lengths, not
// character counts, so two CP936 characters count as 4.
struct WrapCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* szName;
    std::string strText;
    int nResult;
    int nLines;
    size_t uFirst, uSecond;
};

class LabelWrap : public Label, public testing::WithParamInterface<WrapCase> {};

TEST_P(LabelWrap, LinesOfTheStoredText) {
    const WrapCase& c = GetParam();
    KXFont2 label;
    EXPECT_EQ(label.SetText(c.strText.c_str(), 0xFFFFFFFF, 0), c.nResult);
    EXPECT_EQ(label.m_nLineCount, c.nLines);
    EXPECT_EQ(std::strlen(label.m_aszLines[0]), c.uFirst);
    // The second line is read even when the text has one line or was refused, so an unused line
    // must be an empty string and not leftover text.
    EXPECT_EQ(std::strlen(label.m_aszLines[1]), c.uSecond);
    if (c.nResult == 1) {
        // The stored text is cut to what the two lines can hold: 42 + 40 = 82 bytes. For 100 bytes
        // the last 18 are dropped, yet SetText still returns 1.
        EXPECT_EQ(std::string(label.GetText()), c.strText.substr(0, 82));
        EXPECT_EQ(label.m_anLineWidths[0] > 0, c.uFirst > 0);
    }
}

// The cases sit on the edges. 119 bytes are still accepted and shortened, while 120 are refused
// outright. With a lead byte at 41 the first line gives up its last byte, and both characters, 4
// bytes, move to the second. An empty text is accepted and counts as one line of length 0.
INSTANTIATE_TEST_SUITE_P(Texts, LabelWrap,
                         testing::Values(WrapCase{"FortyTwo", std::string(42, 'a'), 1, 1, 42, 0},
                                         WrapCase{"FortyThree", std::string(43, 'a'), 1, 2, 42, 1},
                                         WrapCase{"LeadByteAt41", std::string(41, 'a') + Cp936Text(2), 1, 2, 41, 4},
                                         WrapCase{"Hundred", std::string(100, 'b'), 1, 2, 42, 40},
                                         WrapCase{"HundredNineteen", std::string(119, 'b'), 1, 2, 42, 40},
                                         WrapCase{"HundredTwenty", std::string(120, 'b'), 0, 0, 0, 0},
                                         WrapCase{"Empty", "", 1, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.szName); });

// A refusal leaves the old text and colour in place but sets the line count to 0, so GetText alone
// doesn't tell whether the label has lines to draw.
TEST_F(Label, RefusedTextKeepsTheStoredOneButDrawsNoLines) {
    KXFont2 label;
    ASSERT_EQ(label.SetText("kept", 0xFF00FF00, 0), 1);
    EXPECT_EQ(label.SetText(std::string(130, 'x').c_str(), 0xFFFF0000, 0), 0);
    EXPECT_STREQ(label.GetText(), "kept");
    EXPECT_EQ(label.m_dwTextColor, 0xFF00FF00u);
    EXPECT_EQ(label.m_nLineCount, 0);
}

TEST_F(Label, StoredColourIsDimmed) {
    // Must come before SetText, which stores the colour already dimmed.
    g_nBrightness = 70;
    KXFont2 label;
    label.SetText("x", 0x80104080, 0);
    EXPECT_EQ(label.m_dwTextColor, 0x80002262u);
}

TEST_F(Label, Cp936TextRendersIntoItsRows) {
    KXFont2 label;
    const int h = g_nUIFontHeight;
    // 21 characters fill the first line's 42 bytes, leaving "AB" and four characters, 10 bytes,
    // for the second.
    ASSERT_EQ(label.SetText((Cp936Text(21) + "AB" + Cp936Text(4)).c_str(), 0xFFFFFFFF, 0), 1);
    ASSERT_EQ(label.m_nLineCount, 2);
    EXPECT_EQ(std::strlen(label.m_aszLines[0]), 42u) << "21 whole characters";
    std::vector<bool> vRows = LitRows(label);
    bool bFirst = false, bSecond = false, bBeyond = false;
    for (int y = 0; y < 128; ++y) {
        bFirst |= vRows[y] && y < h;
        bSecond |= vRows[y] && y >= h + 1 && y < 2 * h + 1;
        bBeyond |= vRows[y] && y >= 2 * (h + 1);
    }
    EXPECT_TRUE(bFirst);
    EXPECT_TRUE(bSecond);
    EXPECT_FALSE(bBeyond);
    // Twenty-one ideographs are wider than "AB" and four ideographs.
    EXPECT_GT(label.m_anLineWidths[0], label.m_anLineWidths[1]);
    EXPECT_GT(label.m_anLineWidths[1], 0);
}

TEST_F(Label, SlashedZerosOverdrawOnlyTexts) {
    // Each call uses a new label, so its flag applies to a texture of its own. Only the top 32
    // rows are compared.
    auto Texels = [&](const char* szText, int nSlashed) {
        KXFont2 label;
        EXPECT_EQ(label.SetText(szText, 0xFFFFFFFF, nSlashed), 1);
        // The flag holds for the texture the first draw makes.
        label.Draw(0, 0, 0);
        D3DLOCKED_RECT locked{};
        label.m_pTexture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
        std::vector<uint8_t> v(static_cast<const uint8_t*>(locked.pBits),
                               static_cast<const uint8_t*>(locked.pBits) + 32 * locked.Pitch);
        label.m_pTexture->UnlockRect(0);
        return v;
    };
    EXPECT_NE(Texels("100", 1), Texels("100", 0));
    EXPECT_EQ(Texels("abc", 1), Texels("abc", 0));
}

TEST_F(Label, EmptyTextDrawsNothing) {
    KXFont2 label;
    // A box is asked for, to show that the empty text suppresses the box as well as the glyphs.
    label.m_nBoxMode = 1;
    Backend()->ClearLog();
    EXPECT_EQ(label.Draw(10, 10, 1), 0);
    EXPECT_EQ(Backend()->DrawCount(), 0u);
}

TEST_F(Label, AnEmptyTextMakesNoTextureUntilItsFirstText) {
    KXFont2 label;
    EXPECT_EQ(label.SetText("", 0xFFFFFFFF, 0), 1);
    EXPECT_EQ(label.m_pTexture, nullptr);
    Backend()->ClearLog();
    EXPECT_EQ(label.Draw(10, 10, 1), 0);
    EXPECT_EQ(label.m_pTexture, nullptr) << "a draw of the empty text does not make one either";
    EXPECT_EQ(Backend()->DrawCount(), 0u);
    ASSERT_EQ(label.SetText("ab", 0xFFFFFFFF, 0), 1);
    // The width is known before any draw: SetText measures the line while the texture is still
    // absent.
    EXPECT_GT(label.m_anLineWidths[0], 0);
    EXPECT_EQ(label.Draw(10, 10, 1), 1);
    ASSERT_NE(label.m_pTexture, nullptr);
    plat::IDirect3DTexture9* pKept = label.m_pTexture;
    EXPECT_EQ(label.SetText("", 0xFFFFFFFF, 0), 1);
    EXPECT_EQ(label.m_pTexture, pKept) << "an emptied label keeps its texture";
    EXPECT_EQ(label.Draw(10, 10, 1), 0);
}

// The whole of level 0 after a draw.
std::vector<uint8_t> DrawnTexels(KXFont2& rLabel) {
    rLabel.Draw(0, 0, 0);
    std::vector<uint8_t> v;
    D3DLOCKED_RECT locked{};
    // The null test comes first, so LockRect is never reached without a texture. On failure the
    // empty vector is returned with the failure already recorded.
    if (rLabel.m_pTexture == nullptr || FAILED(rLabel.m_pTexture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) {
        ADD_FAILURE() << "no texture to read";
        return v;
    }
    v.assign(static_cast<const uint8_t*>(locked.pBits), static_cast<const uint8_t*>(locked.pBits) + 128 * locked.Pitch);
    rLabel.m_pTexture->UnlockRect(0);
    return v;
}

TEST_F(Label, ALabelNeverDrawnHasNoTextureButItsMeasuredLines) {
    KXFont2 label;
    // 50 bytes split into 42 and 8, so the first line must measure wider than the second.
    ASSERT_EQ(label.SetText(std::string(50, 'W').c_str(), 0xFFFFFFFF, 0), 1);
    EXPECT_EQ(label.m_pTexture, nullptr);
    EXPECT_EQ(label.m_nLineCount, 2);
    EXPECT_GT(label.m_anLineWidths[0], label.m_anLineWidths[1]);
    EXPECT_GT(label.m_anLineWidths[1], 0);
    ASSERT_EQ(label.SetText("second", 0xFFFFFFFF, 0), 1);
    EXPECT_EQ(label.m_pTexture, nullptr);
}

// The shared text surface holds the text of whichever label rendered last: a label's first draw renders its
// own text again, and a drawn label shows each new text at once.
TEST_F(Label, EveryDrawShowsTheLabelsLatestText) {
    // The reference texels come from two labels that each hold a single text, so nothing older can
    // have mixed into them.
    KXFont2 expectFirst, expectSecond;
    ASSERT_EQ(expectFirst.SetText("first 100", 0xFFFFFFFF, 0), 1);
    ASSERT_EQ(expectSecond.SetText("2nd", 0xFFFFFFFF, 0), 1);
    const std::vector<uint8_t> vFirst = DrawnTexels(expectFirst);
    const std::vector<uint8_t> vSecond = DrawnTexels(expectSecond);
    // If both references were equal, the comparisons below could not tell a stale text from a
    // fresh one.
    ASSERT_NE(vFirst, vSecond);

    KXFont2 label, other;
    ASSERT_EQ(label.SetText("older", 0xFFFFFFFF, 0), 1);
    ASSERT_EQ(label.SetText("first 100", 0xFFFFFFFF, 0), 1);
    // Set last, so the shared surface holds this text when the other label is drawn for the first
    // time.
    ASSERT_EQ(other.SetText("something else", 0xFFFFFFFF, 0), 1);
    EXPECT_EQ(DrawnTexels(label), vFirst) << "its own latest text, not the surface's";
    // This label already has its texture, so the new text has to replace the old texels. The text
    // is shorter than the one before, and a full match also shows that no glyphs of the longer one
    // remain.
    ASSERT_EQ(label.SetText("2nd", 0xFFFFFFFF, 0), 1);
    EXPECT_EQ(DrawnTexels(label), vSecond);
    EXPECT_NE(DrawnTexels(other), vFirst);
}

TEST_F(Label, StackedLinesWithTheirBoxAndShadow) {
    KXFont2 label;
    label.m_nLayout = 1;
    label.m_nBoxMode = 1;
    ASSERT_EQ(label.SetText(std::string(50, 'W').c_str(), 0xFF00FF00, 0), 1);
    // The measured widths depend on the font, so they are replaced with fixed ones. This must
    // follow SetText, which measures them again.
    label.m_anLineWidths[0] = 60;
    label.m_anLineWidths[1] = 40;
    const int h = g_nUIFontHeight;
    Backend()->ClearLog();
    const size_t uFirst = Backend()->Draws().size();
    ASSERT_EQ(label.Draw(100, 50, 1), 1);
    ASSERT_EQ(Backend()->Draws().size(), uFirst + 5) << "box, then shadow and text of two lines";
    auto [boxA, boxC] = Corners(uFirst);
    EXPECT_FLOAT_EQ(boxA.x, 98.0f);
    EXPECT_FLOAT_EQ(boxA.y, 51.0f);
    // The box spans the sum of both widths even though the lines are stacked: 60 + 40 plus a
    // margin of 2 on each side gives 104.
    EXPECT_FLOAT_EQ(boxC.x - boxA.x, 104.0f);
    EXPECT_FLOAT_EQ(boxC.y - boxA.y, float(2 * h));
    EXPECT_EQ(boxA.dwColor, 0x5A000000u);
    // After the box each line draws its shadow and then its text, so the text covers the shadow.
    // The shadow sits one pixel right and down: 101, 52 against 100, 51.
    auto [shadowA, shadowC] = Corners(uFirst + 1);
    EXPECT_FLOAT_EQ(shadowA.x, 101.0f);
    EXPECT_FLOAT_EQ(shadowA.y, 52.0f);
    EXPECT_EQ(shadowA.dwColor, 0xFF000000u);
    auto [textA, textC] = Corners(uFirst + 2);
    EXPECT_FLOAT_EQ(textA.x, 100.0f);
    EXPECT_FLOAT_EQ(textA.y, 51.0f);
    EXPECT_FLOAT_EQ(textC.x - textA.x, 60.0f);
    EXPECT_EQ(textA.dwColor, 0xFF00FF00u);
    // Source rows of line 0 start at v 0; texture coordinates over 512 x 128.
    EXPECT_FLOAT_EQ(textA.u, 0.0f);
    EXPECT_FLOAT_EQ(textA.v, 0.0f);
    // The far edges reach half a texel past the line's size, while the near edges start on the
    // texel boundary.
    EXPECT_FLOAT_EQ(textC.u, 60.5f / 512.0f);
    EXPECT_FLOAT_EQ(textC.v, (h + 0.5f) / 128.0f);
    auto [secondA, secondC] = Corners(uFirst + 4);
    // On screen the second line is h below the first, but in the texture it starts at row h + 1,
    // because of the empty row between lines.
    EXPECT_FLOAT_EQ(secondA.y, float(51 + h));
    EXPECT_FLOAT_EQ(secondA.v, float(h + 1) / 128.0f);
}

TEST_F(Label, SideBySideLinesAdvanceByTheirWidthsAndScale) {
    KXFont2 label;
    label.m_fScale = 2.0f;
    ASSERT_EQ(label.SetText(std::string(50, 'W').c_str(), 0xFF00FF00, 0), 1);
    label.m_anLineWidths[0] = 60;
    label.m_anLineWidths[1] = 40;
    Backend()->ClearLog();
    const size_t uFirst = Backend()->Draws().size();
    ASSERT_EQ(label.Draw(10, 20, 0), 1);
    ASSERT_EQ(Backend()->Draws().size(), uFirst + 2);
    auto [firstA, firstC] = Corners(uFirst);
    EXPECT_FLOAT_EQ(firstC.x - firstA.x, 120.0f);
    auto [secondA, secondC] = Corners(uFirst + 1);
    // 10 + 60 = 70, although the first quad is 120 wide and reaches to 130, so scaled lines
    // overlap.
    EXPECT_FLOAT_EQ(secondA.x, 70.0f) << "the offset grows by the unscaled width";
    EXPECT_FLOAT_EQ(secondA.y, 21.0f);
}

TEST_F(Label, FixedPositionWins) {
    KXFont2 label;
    // Only the vertical position is fixed: x still comes from Draw, and y is 100 plus the usual 1
    // instead of 7 plus 1.
    label.m_nFixedY = 100;
    ASSERT_EQ(label.SetText("x", 0xFFFFFFFF, 0), 1);
    Backend()->ClearLog();
    const size_t uFirst = Backend()->Draws().size();
    ASSERT_EQ(label.Draw(5, 7, 0), 1);
    auto [a, c] = Corners(uFirst);
    EXPECT_FLOAT_EQ(a.x, 5.0f);
    EXPECT_FLOAT_EQ(a.y, 101.0f);
}

TEST_F(Label, ColourCyclingBoxAdvancesTheProgramWideStep) {
    KXFont2 label;
    label.m_nBoxMode = 2;
    ASSERT_EQ(label.SetText("x", 0xFFFFFFFF, 0), 1);
    const size_t uFirst = Backend()->Draws().size();
    label.Draw(0, 0, 0);
    label.Draw(0, 0, 0);
    EXPECT_EQ(g_nLabelBoxCounter, 2);
    EXPECT_EQ(Corners(uFirst).first.dwColor, 0x2AA2B9F0u);
    // Each Draw records a box and then one text quad, so the second box is two entries after the
    // first. It uses step 1, since the counter is shared by the whole program and moves on with
    // each draw.
    EXPECT_EQ(Corners(uFirst + 2).first.dwColor >> 24, 0x66u);
    EXPECT_FLOAT_EQ(Corners(uFirst).first.x, -1.0f) << "margin 1";
}

TEST_F(Label, WithoutTheTemplatePictureTheNextDrawTriesAgain) {
    std::filesystem::rename("UI/minimap.qet", "UI/minimap.bak");
    KXFont2 label;
    // The 0 here is not a refusal: the text is stored, and the later draw renders it without
    // another SetText.
    EXPECT_EQ(label.SetText("retry", 0xFFFFFFFF, 0), 0);
    EXPECT_EQ(label.m_pTexture, nullptr);
    Backend()->ClearLog();
    // Draw returns 1 even when it has nothing to show, so the draw count is what proves that
    // nothing was drawn.
    EXPECT_EQ(label.Draw(0, 0, 0), 1);
    EXPECT_EQ(Backend()->DrawCount(), 0u) << "no solid blocks in place of the text";
    std::filesystem::rename("UI/minimap.bak", "UI/minimap.qet");
    EXPECT_EQ(label.Draw(0, 0, 0), 1);
    EXPECT_NE(label.m_pTexture, nullptr);
    EXPECT_GT(Backend()->DrawCount(), 0u);
}

TEST_F(Label, SavagaAdaptersNeedNoTemplate) {
    std::filesystem::remove("UI/minimap.qet");
    m_pDevice->m_nSavagaAdapter = 1;
    KXFont2 label;
    EXPECT_EQ(label.SetText("s3", 0xFFFFFFFF, 0), 1);
    label.Draw(0, 0, 0);
    ASSERT_NE(label.m_pTexture, nullptr);
    D3DSURFACE_DESC desc{};
    label.m_pTexture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, D3DFMT_A4R4G4B4);
    EXPECT_EQ(desc.Width, 512u);
    EXPECT_EQ(desc.Height, 128u);
}

// The rows a label never renders into keep the template's texels: 0xFF102030 in A4R4G4B4 is 0xF123, and
// the colour key 0xFF000000 leaves 0. The second label gets the same texels though the kept file bytes
// were spoilt after the first: the template is decoded once, not per label.
TEST_F(Label, EveryLabelStartsFromTheTemplateDecodedOnce) {
    std::vector<uint32_t> vPicture(512 * 128, 0xFF102030);
    vPicture[127 * 512 + 7] = 0xFF000000;
    ScopedGameFolder::Write("UI/minimap.qet", sampledata::MakeQet(sampledata::BuildTga32(512, 128, vPicture)));
    // Drops any template already loaded, so that the picture just written is the one read.
    FreeLabelTemplate();
    auto Row = [](KXFont2& rLabel, int y) {
        std::vector<uint16_t> v(512);
        rLabel.Draw(0, 0, 0);
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(rLabel.m_pTexture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        std::memcpy(v.data(), static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch, 512 * 2);
        rLabel.m_pTexture->UnlockRect(0);
        return v;
    };
    std::vector<uint16_t> vExpected(512, 0xF123);
    vExpected[7] = 0;

    KXFont2 first;
    ASSERT_EQ(first.SetText("123", 0xFFFFFFFF, 0), 1);
    EXPECT_EQ(Row(first, 127), vExpected);
    ASSERT_TRUE(g_pLabelTemplate);
    // Decoding these bytes again would no longer give the picture, so a second label that still
    // matches must have used the decoded texels.
    std::memset(g_pLabelTemplate.get(), 0xA5, size_t(g_nLabelTemplateSize) + 18);

    KXFont2 second;
    ASSERT_EQ(second.SetText("45", 0xFFFFFFFF, 0), 1);
    // Separate textures, so the match below can't come from both labels sharing one.
    ASSERT_NE(second.m_pTexture, first.m_pTexture);
    EXPECT_EQ(Row(second, 127), vExpected);
    EXPECT_NE(Row(second, 5), Row(first, 5)) << "its own text is rendered over the template";

    // Freeing the template forgets the decoded texels too: the spoilt bytes are gone, the file is read again.
    FreeLabelTemplate();
    std::filesystem::remove("UI/minimap.qet");
    KXFont2 third;
    EXPECT_EQ(third.SetText("6", 0xFFFFFFFF, 0), 0);
}

TEST_F(Label, TextSetBeforeTheSurfaceExistsIsRenderedByTheFirstDraw) {
    KXFont2 label;
    // Without the surface SetText returns 0 but keeps the text, unlike a text that is too long.
    m_pDevice->DeleteTextSurface();
    EXPECT_EQ(label.SetText("later", 0xFFFFFFFF, 0), 0);
    EXPECT_STREQ(label.GetText(), "later");
    m_pDevice->CreateTextSurface();
    EXPECT_EQ(label.Draw(0, 0, 0), 1);
    ASSERT_NE(label.m_pTexture, nullptr);
    EXPECT_GT(label.m_anLineWidths[0], 0);
}

TEST_F(Label, OwnFontAndLineHeight) {
    KXFont2 label;
    label.m_hFont = CreateFontA(24, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                                ANTIALIASED_QUALITY, VARIABLE_PITCH, "Tahoma");
    // The font and its height are set as a pair before SetText, which measures the lines with
    // them. The height also decides where the second line goes, in the texture and on screen.
    label.m_nFontHeight = 24;
    label.m_nLayout = 1;
    ASSERT_EQ(label.SetText(std::string(50, 'W').c_str(), 0xFFFFFFFF, 0), 1);
    std::vector<bool> vRows = LitRows(label);
    bool bSecondLine = false;
    for (int y = 25; y < 49; ++y) {
        bSecondLine |= vRows[y];
    }
    EXPECT_TRUE(bSecondLine) << "line 1 starts at row 25";
    // LitRows has already drawn the label once, so the count starts after those records. With no
    // box or shadow, entry 1 is the second line, at 0 + 1 + 24 = 25.
    const size_t uFirst = Backend()->Draws().size();
    label.Draw(0, 0, 0);
    EXPECT_FLOAT_EQ(Corners(uFirst + 1).first.y, 25.0f);
    DeleteObject(label.m_hFont);
}

} // namespace
