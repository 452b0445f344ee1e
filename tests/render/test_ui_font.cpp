// The interface font ("font.txt", the language face, the Font and FontWeight settings) and the GDI text
// surface: its layout, white text on black, and its re-creation at every device reset.
#include <cstring>
#include <filesystem>

#include "packs/language.h"
#include "render/render_fixture.h"

namespace {

using namespace plat;
using qeltest::RenderTest;
using qeltest::ScopedGameFolder;

// Runs the font file reader on in-memory files, then the whole font choice, then the GDI label
// surface of a live render device. The choice works on one face buffer and one weight, in steps
// where a later one wins: the language face, font.txt, then the settings. The device tests read
// the result from g_szUIFontFace and g_nUIFontWeight, and from the label bitmap, which is dropped
// and rebuilt together with the font.
struct FontFileCase {
    const char* szName;
    std::string strFile;
    // The weight before the file is read. It stays when the second line has no number, but a final
    // 0 turns into 500 even then, as with an empty file and a start of 0.
    int nStartWeight;
    std::string strFace;
    int nWeight;
};

class FontFile : public testing::TestWithParam<FontFileCase> {};

TEST_P(FontFile, FaceAndWeight) {
    const FontFileCase& c = GetParam();
    // The stream is opened for reading, so dropping const does not let the shared case data
    // change.
    FILE* pFile = fmemopen(const_cast<char*>(c.strFile.data()), c.strFile.size(), "r");
    ASSERT_NE(pFile, nullptr);
    // A preset face shows that an empty first line leaves the buffer alone. The 128 bytes hold 127
    // characters and the end, so a face of 200 bytes comes back as 127.
    char szFace[128] = "Tahoma";
    int nWeight = c.nStartWeight;
    ReadFontFile(pFile, szFace, sizeof(szFace), nWeight);
    std::fclose(pFile);
    EXPECT_EQ(std::string(szFace), c.strFace);
    EXPECT_EQ(nWeight, c.nWeight);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FontFile,
    testing::Values(
        FontFileCase{"ZeroWeightIs500", "Arial\r\n0\r\n", 400, "Arial", 500},
        FontFileCase{"Weight", "Arial\r\n700\r\n", 400, "Arial", 700},
        FontFileCase{"EmptyFirstLineKeepsTheFace", "\r\n600\r\n", 400, "Tahoma", 600},
        FontFileCase{"NoNumberKeepsTheWeight", "Verdana\nbold\n", 400, "Verdana", 400},
        FontFileCase{"NoSecondLine", "Verdana", 300, "Verdana", 300},
        FontFileCase{"NothingAndNoWeight", "", 0, "Tahoma", 500},
        FontFileCase{"LongFaceIsCut", std::string(200, 'F') + "\r\n400\r\n", 400, std::string(127, 'F'), 400},
        // The tail of a first line over 255 bytes is not the weight line.
        FontFileCase{"TailOfALongFirstLineIsSkipped", "Arial" + std::string(250, ' ') + "900\r\n700\r\n", 400,
                     "Arial" + std::string(122, ' '), 700},
        FontFileCase{"NulInsideALongFirstLine", std::string("Arial\0", 6) + std::string(260, 'x') + "\n" + "300\n", 400,
                     "Arial", 300},
        FontFileCase{"FirstLineOfExactly255Bytes", std::string(255, 'G') + "\n650\n", 400, std::string(127, 'G'), 650}),
    [](const auto& info) { return std::string(info.param.szName); });

class UIFont : public RenderTest {};

TEST_F(UIFont, FontFileThenTheSettings) {
    ScopedGameFolder::Write("font.txt", std::string("Arial\r\n0\r\n"));
    char szFace[128] = {};
    int nWeight = 400;
    ResolveUIFont(szFace, sizeof(szFace), nWeight);
    EXPECT_STREQ(szFace, "Arial");
    EXPECT_EQ(nWeight, 500);
    // The second call still gets Arial and 500 in its arguments, so Verdana and 700 come from the
    // settings, which win over font.txt.
    GetSettings().m_nFontWeight = 700;
    std::snprintf(GetSettings().m_szFont, sizeof(GetSettings().m_szFont), "%s", "Verdana");
    ResolveUIFont(szFace, sizeof(szFace), nWeight);
    EXPECT_STREQ(szFace, "Verdana");
    EXPECT_EQ(nWeight, 700);
}

TEST_F(UIFont, WithoutFontFileTheLanguageFaceAndTheStartWeight) {
    std::filesystem::remove("font.txt");
    char szFace[128] = {};
    int nWeight = 400;
    ResolveUIFont(szFace, sizeof(szFace), nWeight);
    EXPECT_STREQ(szFace, GetLanguageFontFace());
    EXPECT_EQ(nWeight, 400);
}

TEST_F(UIFont, TextSurfaceIsTopDownThirtyTwoBitsWithWhiteTextOnBlack) {
    RenderDevice* pDevice = MakeDevice();
    const BITMAPINFOHEADER& rHeader = pDevice->m_LabelBitmapInfo.bmiHeader;
    EXPECT_EQ(rHeader.biSize, 40u);
    EXPECT_EQ(rHeader.biWidth, 512);
    // A negative height puts the top row first in memory, so pixel (x, y) starts at byte (y * 512
    // + x) * 4 in the checks below.
    EXPECT_EQ(rHeader.biHeight, -512);
    EXPECT_EQ(rHeader.biBitCount, 32);
    EXPECT_EQ(rHeader.biPlanes, 1);
    ASSERT_NE(pDevice->m_pLabelBits, nullptr);
    EXPECT_STREQ(g_szUIFontFace, "Microsoft YaHei");
    EXPECT_EQ(g_nUIFontWeight, 400);
    auto* pBits = static_cast<uint8_t*>(pDevice->m_pLabelBits);
    // 0x7F is neither the black background nor white text, so a byte that keeps it was not drawn
    // on. It also lies below the limit of 128 and cannot count as lit.
    std::memset(pBits, 0x7F, 512 * 512 * 4);
    ASSERT_NE(TextOutMultiByte(pDevice->m_hLabelDC, 0, 0, "WWWW", 4), 0);
    int nLit = 0;
    bool bGrey = false;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            const uint8_t* p = pBits + (y * 512 + x) * 4;
            nLit += p[0] > 128 ? 1 : 0;
            bGrey |= p[0] == 0x7F;
            EXPECT_EQ(p[0], p[1]) << "grey levels only";
            EXPECT_EQ(p[1], p[2]);
        }
    }
    EXPECT_GT(nLit, 4);
    EXPECT_FALSE(bGrey) << "the opaque background fills the text cell";
    EXPECT_EQ(pBits[(300 * 512 + 300) * 4], 0x7F) << "nothing drawn outside the text";
}

TEST_F(UIFont, DeviceResetMakesTheSurfaceAndTheFontAgainFromTheSettings) {
    RenderDevice* pDevice = MakeDevice();
    EXPECT_STREQ(g_szUIFontFace, "Microsoft YaHei");
    std::snprintf(GetSettings().m_szFont, sizeof(GetSettings().m_szFont), "%s", "Arial");
    GetSettings().m_nFontWeight = 700;
    Backend()->LoseDevice();
    Backend()->AllowReset();
    // With this flag set and the backend allowing it, BeginFrame does the reset. The settings
    // changed after the device was made, so the new face and weight show that the font was
    // resolved again.
    pDevice->m_bDeviceLost = true;
    pDevice->BeginFrame(1);
    EXPECT_STREQ(g_szUIFontFace, "Arial");
    EXPECT_EQ(g_nUIFontWeight, 700);
    EXPECT_NE(pDevice->m_hLabelBitmap, nullptr);
    EXPECT_NE(pDevice->m_hUIFont, nullptr);
}

TEST_F(UIFont, InvalidationDeletesTheSurface) {
    RenderDevice* pDevice = MakeDevice();
    pDevice->InvalidateDeviceObjects();
    EXPECT_EQ(pDevice->m_hLabelBitmap, nullptr);
    EXPECT_EQ(pDevice->m_hLabelDC, nullptr);
    EXPECT_EQ(pDevice->m_hUIFont, nullptr);
    EXPECT_EQ(pDevice->m_pLabelBits, nullptr);
    EXPECT_EQ(pDevice->RestoreDeviceObjects(), S_OK);
    EXPECT_NE(pDevice->m_pLabelBits, nullptr);
}

} // namespace
