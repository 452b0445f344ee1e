// The minimap: the window glyph that follows the own character at both texture sizes, the cases that
// leave it alone, and the mosaic of nine pictures with picture 13 standing in for the missing ones.
#include "characters/kx_human.h"
#include "field/minimap_zoom.h"
#include "world/ground_draw_fixture.h"

namespace {

using qeltest::GroundDrawTest;

// Puts an own character at a known place on the tile and keeps the minimap's size and zoom, which
// are globals, so that each test can change them and the next one finds the old values.
class MiniMapTest : public GroundDrawTest {
protected:
    // The base comes first because the character is placed relative to the tile it creates.
    void SetUp() override {
        GroundDrawTest::SetUp();
        m_nOldWidth = g_nMiniMapWidth;
        m_nOldHeight = g_nMiniMapHeight;
        m_fOldZoom = g_fMiniMapZoom;
        // The window is 0.6 of one picture: 128 x 0.6 = 76.8 texels at size 512 and 64 x 0.6 =
        // 38.4 at 256.
        g_fMiniMapZoom = 0.6f;
        m_pHuman = std::make_unique<KXHuman>();
        // A picture has 128 texels for 128 world units, so 40.5 into the middle tile is texel 128
        // + 40 = 168 from the left. Rows run the other way: 70 units up from the tile's lower edge
        // at texel 256 is 186 from the top.
        m_pHuman->m_afPosition[0] = m_pGround->m_fOriginX + 40.5f;
        m_pHuman->m_afPosition[2] = m_pGround->m_fOriginZ + 70.25f;
        m_pScene->m_pMyHuman = m_pHuman.get();
    }
    // The scene's plain pointer is cleared before the character is destroyed, so it never points
    // at a dead object. The base, which owns the scene's side, goes last.
    void TearDown() override {
        m_pScene->m_pMyHuman = nullptr;
        m_pHuman.reset();
        g_nMiniMapWidth = m_nOldWidth;
        g_nMiniMapHeight = m_nOldHeight;
        g_fMiniMapZoom = m_fOldZoom;
        GroundDrawTest::TearDown();
    }
    // Returns a reference into the live set, so a test that wants the earlier values must copy the
    // row first.
    UITextureSetRow& Glyph() { return g_pTextureManager->GetUITextureSet(11)->m_pRows[0]; }
    // The texel of interface texture 4 at (x, y).
    static uint32_t MiniMapTexel(int32_t nX, int32_t nY) {
        plat::IDirect3DTexture9* p = g_pTextureManager->m_apUITextures[4];
        // A missing texture or a failed lock reads as 0, so the caller sees a wrong colour and not
        // a crash.
        if (p == nullptr) {
            return 0;
        }
        plat::D3DLOCKED_RECT locked{};
        if (plat::FAILED(p->LockRect(0, &locked, nullptr, 0))) {
            return 0;
        }
        uint32_t dw = 0;
        // Rows are Pitch bytes apart, which may be more than four times the width, so the offset
        // uses Pitch and not the texture size.
        std::memcpy(&dw, static_cast<uint8_t*>(locked.pBits) + nY * locked.Pitch + nX * 4, 4);
        p->UnlockRect(0);
        return dw;
    }

    std::unique_ptr<KXHuman> m_pHuman;
    int32_t m_nOldWidth = 0;
    int32_t m_nOldHeight = 0;
    float m_fOldZoom = 0.0f;
};

struct GlyphCase {
    int32_t nSize;
    int32_t nSrcX, nSrcY, nWidth, nHeight;
};

class MiniMapGlyphs : public MiniMapTest, public testing::WithParamInterface<GlyphCase> {};

TEST_P(MiniMapGlyphs, CentreTheWindowOnTheOwnCharacter) {
    const GlyphCase& c = GetParam();
    g_nMiniMapWidth = g_nMiniMapHeight = c.nSize;
    EXPECT_EQ(m_pGround->FrameUpdate(0), 1);
    const UITextureSetRow& g = Glyph();
    EXPECT_EQ(g.m_nSrcX, c.nSrcX);
    EXPECT_EQ(g.m_nSrcY, c.nSrcY);
    EXPECT_EQ(g.m_nWidth, c.nWidth);
    EXPECT_EQ(g.m_nHeight, c.nHeight);
}

// At 512: px = 168, pz = 326; x 168 - 38, y trunc(186 - 38.4) - 4, sizes trunc(76.8). At 256 every
// position halves first: px 84, pz 163; x 84 - 19, y trunc(93 - 19.2) - 4, sizes trunc(38.4).
const GlyphCase kGlyphs[] = {{512, 130, 143, 76, 76}, {256, 65, 69, 38, 38}};
INSTANTIATE_TEST_SUITE_P(GroundDrawTest, MiniMapGlyphs, testing::ValuesIn(kGlyphs));

// Two separate conditions: first the tile is not the scene's current one, then it is again but
// there is no own character.
TEST_F(MiniMapTest, TheGlyphIsLeftAloneWithoutTheCharacterOrOnAnotherTile) {
    // A copy by value; a reference would follow any write and the comparison would always hold.
    const UITextureSetRow before = Glyph();
    m_pScene->m_pCurrentGround = nullptr;
    m_pGround->FrameUpdate(0);
    EXPECT_EQ(Glyph().m_nSrcX, before.m_nSrcX);
    m_pScene->m_pCurrentGround = m_pGround.get();
    m_pScene->m_pMyHuman = nullptr;
    m_pGround->FrameUpdate(0);
    EXPECT_EQ(Glyph().m_nSrcX, before.m_nSrcX);
    // The clock is taken whatever happens to the glyph.
    SetClock(4321);
    m_pGround->FrameUpdate(0);
    EXPECT_EQ(m_pGround->m_nNow, 4321u);
}

// The character and the tile are in place, so the update gets as far as the glyph and has to cope
// with a set that has no row 0.
TEST_F(MiniMapTest, ASetWithoutRowsIsNotWritten) {
    UITextureSet* pSet = g_pTextureManager->GetUITextureSet(11);
    pSet->m_pRows.reset();
    pSet->m_nRowCount = 0;
    EXPECT_EQ(m_pGround->FrameUpdate(0), 1);
}

struct MosaicCase {
    const char* szName;
    int32_t nTileX, nTileY;
};

class MiniMapMosaics : public MiniMapTest, public testing::WithParamInterface<MosaicCase> {};

// Row r = 0 is the lowest tile y and lands at the bottom, at texel row 128 x (2 - r). For tile
// (17, 16) the picture of (16, 15) is therefore read at (64, 320).
TEST_P(MiniMapMosaics, CopyTheNinePicturesWithTheHigherTileAtTheTop) {
    const MosaicCase& c = GetParam();
    g_nMiniMapWidth = g_nMiniMapHeight = 512;
    m_pGround->SetTilePosition(c.nTileX, c.nTileY);
    EXPECT_EQ(m_pGround->BuildMiniMap(), 1);
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 3; ++col) {
            const int nX = c.nTileX + col - 1;
            const int nY = c.nTileY + r - 1;
            const uint32_t dwExpected = sampledata::SampleMiniMapIndex(nX, nY) >= 0
                                            ? sampledata::SampleMiniMapColor(nX, nY)
                                            : sampledata::kSampleMissingMiniMapColor;
            EXPECT_EQ(MiniMapTexel(128 * col + 64, 128 * (2 - r) + 64), dwExpected)
                << c.szName << ": tile " << nX << "," << nY;
            // A second texel, in the lower left corner of the picture, catches a copy that is
            // shifted or too small, which the middle alone would miss.
            EXPECT_EQ(MiniMapTexel(128 * col, 128 * (2 - r) + 127), dwExpected);
        }
    }
}

const MosaicCase kMosaics[] = {
    {"the sample tile", 17, 16},
    {"its neighbour", 18, 16},
    {"at the west end of the pictures", 16, 16},
    // Tile x -1 prints "-1" in place of two digits: no such picture.
    {"tile 0, 5", 0, 5},
};
INSTANTIATE_TEST_SUITE_P(GroundDrawTest, MiniMapMosaics, testing::ValuesIn(kMosaics),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(MiniMapTest, AtTwoHundredAndFiftySixTheMosaicIsHalved) {
    g_nMiniMapWidth = g_nMiniMapHeight = 256;
    // Goes through RestoreDeviceObjects and not BuildMiniMap, so it also shows that restoring the
    // device objects fills the mosaic again.
    m_pGround->RestoreDeviceObjects();
    // Each picture is now 64 texels wide: (96, 32) is the middle column of the top row, hence tile
    // (17, 17).
    EXPECT_EQ(MiniMapTexel(64 + 32, 32), sampledata::SampleMiniMapColor(17, 17));
    EXPECT_EQ(MiniMapTexel(32, 128 + 32), sampledata::SampleMiniMapColor(16, 15));
    EXPECT_EQ(MiniMapTexel(128 + 32, 64 + 32), sampledata::SampleMiniMapColor(18, 16));
}

} // namespace

namespace {

// The whole sample set: the lists other writers made keep their records and gain these.
TEST_F(MiniMapTest, TheWholeSampleSetCarriesThePicturesTexturesAndSounds) {
    ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
    const std::string strUI = qeltest::ScopedGameFolder::Read("UI/UITextureListN.bin");
    // A list is 1000 records of 528 bytes, with the path at the start of each.
    ASSERT_EQ(strUI.size(), 528u * 1000u);
    // The string is built from a bare pointer, so it ends at the first zero byte of the record.
    auto Path = [](const std::string& strList, int nIndex) { return std::string(strList.c_str() + 528 * nIndex); };
    EXPECT_EQ(Path(strUI, sampledata::SampleMiniMapIndex(17, 16)), "UI\\m1716.qet");
    EXPECT_EQ(Path(strUI, 13), "UI\\nomap.qet");
    EXPECT_EQ(Path(strUI, 4), "UI\\minimap.qet");
    const std::string strEnv = qeltest::ScopedGameFolder::Read("Env/EnvTextureList3.bin");
    EXPECT_EQ(Path(strEnv, 344), "Env\\terrain344.qet");
    EXPECT_EQ(Path(strEnv, 0), "Env\\sky.qet");
    const std::string strSounds = qeltest::ScopedGameFolder::Read("sound/soundlist.txt");
    EXPECT_NE(strSounds.find("1\tsound\\click.wav"), std::string::npos);
    EXPECT_NE(strSounds.find("155\tsound\\skill155.wav"), std::string::npos);
}

} // namespace
