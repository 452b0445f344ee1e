// The composed interface texture and the ground noise: the hash's wrap, smoothing, the noise range per
// terrain detail and its tiling, halving at 256, clipping at the edge, re-creation on a format change and
// the refusals that leave nothing locked.
#include <algorithm>
#include <cstring>

#include "render/generated_textures.h"
#include "sprite_test_support.h"

namespace {

using namespace plat;

// The tests check the noise functions as pure calculations, and CopyTextureRect and
// GetNoiseTexture through the texels they leave in managed textures. The fixture fills interface
// slots with a pattern that encodes each texel's own coordinates, so a copied texel tells which
// source texel it came from. The copies take their scale from the global large texture size, which
// the fixture sets to 256 and puts back afterwards. Reading a result needs a lock of its own, so
// each read also shows that the texture was unlocked.
struct HashCase {
    int32_t nX, nY, nPeriod;
    uint32_t uLow16;
};

class NoiseHashes : public ::testing::TestWithParam<HashCase> {};

// The expected value is the low 16 bits of the hash divided by 65535, which keeps results within 0
// to 1. The points -1 and 7 share the value 60310, because with period 8 a coordinate of -1 wraps
// to 7.
TEST_P(NoiseHashes, KnownValues) {
    const HashCase& rCase = GetParam();
    EXPECT_EQ(NoiseHash(rCase.nX, rCase.nY, rCase.nPeriod), float(rCase.uLow16) / 65535.0f);
}

INSTANTIATE_TEST_SUITE_P(Points, NoiseHashes,
                         ::testing::Values(HashCase{0, 0, 8, 343}, HashCase{3, 5, 16, 55816}, HashCase{-1, 0, 8, 60310},
                                           HashCase{7, 0, 8, 60310}, HashCase{127, 1, 128, 23628}));

TEST(NoiseHash, RepeatsWithThePeriod) {
    for (int32_t nPeriod : {8, 16, 32, 64, 128}) {
        for (int32_t x = -3; x < 3; ++x) {
            EXPECT_EQ(NoiseHash(x, 2, nPeriod), NoiseHash(x + nPeriod, 2, nPeriod));
            // Going back five whole periods in x and forward one in y must reach the same lattice
            // point, so the wrap has to hold over several periods and for negative coordinates.
            EXPECT_EQ(NoiseHash(x, 2, nPeriod), NoiseHash(x - 5 * nPeriod, 2 + nPeriod, nPeriod));
        }
    }
    // Wrapped into 0 to 7, INT32_MIN gives 0 because it is a multiple of 8, and INT32_MAX gives 7.
    EXPECT_EQ(NoiseHash(INT32_MIN, INT32_MAX, 8), NoiseHash(0, 7, 8)) << "no overflow at the extremes";
}

TEST(NoiseHash, SmoothNoiseMeetsTheLattice) {
    EXPECT_EQ(SmoothNoise(3.0f, 5.0f, 16), NoiseHash(3, 5, 16));
    const float fA = NoiseHash(3, 5, 16);
    const float fB = NoiseHash(4, 5, 16);
    EXPECT_FLOAT_EQ(SmoothNoise(3.5f, 5.0f, 16), (fA + fB) / 2.0f) << "the smooth step is 0.5 half way";
    // Negative zero must select lattice point 0, and -1.0 must select point -1, which wraps to 7
    // under period 8.
    EXPECT_EQ(SmoothNoise(-0.0f, 0.0f, 8), NoiseHash(0, 0, 8));
    EXPECT_EQ(SmoothNoise(-1.0f, 0.0f, 8), NoiseHash(7, 0, 8));
}

// Texel 256 lies one past the last column or row and must equal texel 0, or a seam would show
// where the texture repeats. The third argument takes the two amplitudes, 24 and 40, that the
// terrain detail test expects.
TEST(NoiseLevels, TileSeamlesslyAcrossTheEdge) {
    for (int32_t r = 0; r < 256; r += 17) {
        EXPECT_EQ(NoiseTexelLevel(256, r, 24.0f), NoiseTexelLevel(0, r, 24.0f)) << r;
        EXPECT_EQ(NoiseTexelLevel(r, 256, 40.0f), NoiseTexelLevel(r, 0, 40.0f)) << r;
    }
}

// The large texture size is global, so it is saved in SetUp and restored in TearDown; otherwise a
// test that changes it would affect the ones after it. A test may set another size after SetUp, as
// the 512 test does, without restoring it itself.
class GeneratedTextureTest : public qeltest::SpriteDrawTest {
protected:
    void SetUp() override {
        SpriteDrawTest::SetUp();
        m_nSavedWidth = g_nLargeTextureWidth;
        m_nSavedHeight = g_nLargeTextureHeight;
        g_nLargeTextureWidth = g_nLargeTextureHeight = 256;
    }
    void TearDown() override {
        g_nLargeTextureWidth = m_nSavedWidth;
        g_nLargeTextureHeight = m_nSavedHeight;
        SpriteDrawTest::TearDown();
    }
    // An interface picture whose texel (x, y) holds 0xFF000000 | y << 12 | x (as far as fits).
    void PutPattern(int nIndex, uint32_t uWidth, uint32_t uHeight, D3DFORMAT eFormat = D3DFMT_A8R8G8B8) {
        // The created reference passes to the manager's slot without a further AddRef, so a test
        // must not release the picture itself. Whatever the slot held before is released first.
        IDirect3DTexture9* pTexture = nullptr;
        ASSERT_EQ(D3DXCreateTexture(m_pRender->m_pDevice, uWidth, uHeight, 1, 0, eFormat, D3DPOOL_MANAGED, &pTexture),
                  D3D_OK);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(pTexture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        // Only the 32-bit formats are filled, since four bytes per texel would run past the rows
        // of a 16-bit picture. Those pictures serve just for the refusal test, which needs no
        // content.
        if (eFormat == D3DFMT_A8R8G8B8 || eFormat == D3DFMT_X8R8G8B8) {
            for (uint32_t y = 0; y < uHeight; ++y) {
                uint32_t* pRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
                for (uint32_t x = 0; x < uWidth; ++x) {
                    pRow[x] = Pattern(x, y);
                }
            }
        }
        pTexture->UnlockRect(0);
        SafeRelease(Manager().m_apUITextures[nIndex]);
        Manager().m_apUITextures[nIndex] = pTexture;
    }
    // The x coordinate takes the low 12 bits and y the next 12, so Pattern(2, 3) is 0xFF003002.
    // The set top byte keeps a pattern texel from being 0, which lets the tests take 0 as the sign
    // of a texel no copy has reached.
    static uint32_t Pattern(uint32_t x, uint32_t y) { return 0xFF000000u | (y << 12) | x; }
    std::vector<uint32_t> Texels(int nIndex, uint32_t* puWidth = nullptr) {
        IDirect3DTexture9* pTexture = Manager().m_apUITextures[nIndex];
        D3DSURFACE_DESC desc{};
        pTexture->GetLevelDesc(0, &desc);
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(pTexture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK) << "nothing left locked";
        std::vector<uint32_t> v(desc.Width * desc.Height);
        // Rows are copied one at a time because the pitch may be larger than the width times four.
        // The result is tightly packed, so texel (x, y) is found at y * width + x.
        for (uint32_t y = 0; y < desc.Height; ++y) {
            std::memcpy(&v[y * desc.Width], static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, desc.Width * 4);
        }
        pTexture->UnlockRect(0);
        if (puWidth != nullptr) {
            *puWidth = desc.Width;
        }
        return v;
    }

private:
    int32_t m_nSavedWidth = 256;
    int32_t m_nSavedHeight = 256;
};

TEST_F(GeneratedTextureTest, HalvedAt256) {
    PutPattern(20, 256, 256);
    // A 128 x 128 piece meant for (256, 0) becomes a 64 x 64 piece at (128, 0): every second texel of
    // every second row.
    ASSERT_TRUE(CopyTextureRect(Manager(), 4, 20, 256, 0, 0, 0, 128, 128));
    uint32_t uWidth = 0;
    const std::vector<uint32_t> v = Texels(4, &uWidth);
    ASSERT_EQ(uWidth, 256u);
    for (uint32_t r : {0u, 1u, 33u, 63u}) {
        for (uint32_t c : {0u, 1u, 40u, 63u}) {
            EXPECT_EQ(v[r * 256 + 128 + c], Pattern(2 * c, 2 * r)) << r << "," << c;
        }
    }
    EXPECT_EQ(v[64 * 256 + 128], 0u) << "row 64 is outside the piece";
    EXPECT_EQ(v[0 * 256 + 127], 0u);
    EXPECT_EQ(v[0 * 256 + 192], 0u);
}

TEST_F(GeneratedTextureTest, MinimapBlockFills192At256) {
    for (int nRow = 0; nRow < 3; ++nRow) {
        for (int nColumn = 0; nColumn < 3; ++nColumn) {
            PutPattern(30 + nRow * 3 + nColumn, 256, 256);
            // Picture row 0 goes to the bottom, as its destination y is (2 - 0) * 128 = 256. At
            // size 256 each 128-texel piece shrinks to 64, so three of them cover texels 0 to 191
            // in both directions.
            ASSERT_TRUE(CopyTextureRect(Manager(), 4, 30 + nRow * 3 + nColumn, nColumn * 128, (2 - nRow) * 128, 0, 0,
                                        128, 128));
        }
    }
    const std::vector<uint32_t> v = Texels(4);
    EXPECT_NE(v[191 * 256 + 191], 0u);
    // Texel 191 is the last of the third piece, 191 - 128 = 63 within it, and halving reads source
    // texel 2 * 63 = 126.
    EXPECT_EQ(v[191 * 256 + 191], Pattern(126, 126));
    EXPECT_EQ(v[192 * 256 + 10], 0u);
    EXPECT_EQ(v[10 * 256 + 192], 0u);
}

TEST_F(GeneratedTextureTest, PieceIsCutAtTheEdgeAt512) {
    g_nLargeTextureWidth = g_nLargeTextureHeight = 512;
    PutPattern(21, 256, 256);
    // Nothing is halved at size 512. The piece would reach 448 + 128 = 576 across and 480 + 128 =
    // 608 down, so only 64 columns and 32 rows are written, and the copy still reports success.
    ASSERT_TRUE(CopyTextureRect(Manager(), 5, 21, 448, 480, 16, 8, 128, 128));
    uint32_t uWidth = 0;
    const std::vector<uint32_t> v = Texels(5, &uWidth);
    ASSERT_EQ(uWidth, 512u);
    EXPECT_EQ(v[480 * 512 + 448], Pattern(16, 8));
    EXPECT_EQ(v[511 * 512 + 511], Pattern(16 + 63, 8 + 31)) << "64 x 32 of the piece fit";
    EXPECT_EQ(v[479 * 512 + 500], 0u);
    EXPECT_EQ(v[480 * 512 + 447], 0u);
}

TEST_F(GeneratedTextureTest, FormatChangeRecreatesTheComposedTexture) {
    PutPattern(22, 256, 256, D3DFMT_A8R8G8B8);
    PutPattern(23, 256, 256, D3DFMT_X8R8G8B8);
    ASSERT_TRUE(CopyTextureRect(Manager(), 4, 22, 0, 0, 0, 0, 128, 128));
    IDirect3DTexture9* pFirst = Manager().m_apUITextures[4];
    ASSERT_TRUE(CopyTextureRect(Manager(), 4, 22, 128, 0, 0, 0, 128, 128));
    EXPECT_EQ(Manager().m_apUITextures[4], pFirst) << "same format: the texture is kept";
    // The source is now X8R8G8B8 while the composed texture is A8R8G8B8, so the texture is made
    // anew in the source's format. Texel 0 held Pattern(0, 0), which is not 0, before this call,
    // so a 0 there afterwards proves the old content was dropped.
    ASSERT_TRUE(CopyTextureRect(Manager(), 4, 23, 256, 256, 0, 0, 128, 128));
    D3DSURFACE_DESC desc{};
    Manager().m_apUITextures[4]->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    const std::vector<uint32_t> v = Texels(4);
    EXPECT_EQ(v[0], 0u) << "the pieces copied before are gone";
    EXPECT_EQ(v[128 * 256 + 128], Pattern(0, 0));
}

TEST_F(GeneratedTextureTest, RefusedCopiesLeaveNothingBehind) {
    PutPattern(24, 64, 64);
    PutPattern(25, 64, 64, D3DFMT_R5G6B5);
    EXPECT_FALSE(CopyTextureRect(Manager(), 1000, 24, 0, 0, 0, 0, 16, 16));
    EXPECT_FALSE(CopyTextureRect(Manager(), 4, -1, 0, 0, 0, 0, 16, 16));
    EXPECT_FALSE(CopyTextureRect(Manager(), 4, 41, 0, 0, 0, 0, 16, 16)) << "a slot without a picture";
    EXPECT_FALSE(CopyTextureRect(Manager(), 4, 24, 0, 0, 0, 0, 128, 128)) << "reads past the 64 x 64 picture";
    EXPECT_FALSE(CopyTextureRect(Manager(), 4, 24, 0, 0, 56, 0, 16, 16)) << "columns 56 .. 70 at size 256";
    EXPECT_FALSE(CopyTextureRect(Manager(), 6, 25, 0, 0, 0, 0, 16, 16)) << "16-bit texels on a 32-bit display";
    EXPECT_FALSE(CopyTextureRect(Manager(), 4, 24, -64, 0, 0, 0, 16, 16)) << "a destination before the texture";
    // Four of the seven refusals write this line; the others return false without it.
    EXPECT_EQ(CountInLog("CopyTextureRect: the piece lies outside picture"), 4u);
    for (int nIndex : {4, 24, 25}) {
        D3DLOCKED_RECT locked{};
        ASSERT_NE(Manager().m_apUITextures[nIndex], nullptr);
        // Locking a level that is already locked fails, so a successful lock shows that the
        // refused copies released theirs.
        EXPECT_EQ(Manager().m_apUITextures[nIndex]->LockRect(0, &locked, nullptr, 0), D3D_OK) << nIndex;
        Manager().m_apUITextures[nIndex]->UnlockRect(0);
    }
    // Halving reads every second texel, so the last column and row read are 62, still inside the
    // 64 x 64 picture.
    EXPECT_TRUE(CopyTextureRect(Manager(), 4, 24, 0, 0, 0, 0, 64, 64)) << "the whole picture halved fits";
}

TEST_F(GeneratedTextureTest, NoiseRangeByTerrainDetail) {
    const struct {
        int nDetail;
        int nAmplitude;
    } aCases[] = {{0, 24}, {1, 24}, {2, 40}};
    for (const auto& rCase : aCases) {
        // The noise texture is kept once made, so it must be released before a new terrain detail
        // can show in its texels.
        Manager().ReleaseAllTextures();
        GetSettings().m_nTerrainDetail = rCase.nDetail;
        IDirect3DTexture9* pNoise = GetNoiseTexture(Manager());
        ASSERT_NE(pNoise, nullptr);
        EXPECT_EQ(GetNoiseTexture(Manager()), pNoise) << "made once";
        // Halving from 256 down to 1 takes eight steps, which makes nine levels.
        EXPECT_EQ(pNoise->GetLevelCount(), 9u) << "a full mipmap chain";
        D3DSURFACE_DESC desc{};
        pNoise->GetLevelDesc(0, &desc);
        EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
        ASSERT_EQ(desc.Width, 256u);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(pNoise->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        int nLow = 255;
        int nHigh = 0;
        for (uint32_t y = 0; y < 256; ++y) {
            const uint32_t* pRow =
                reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
            for (uint32_t x = 0; x < 256; ++x) {
                const uint32_t dw = pRow[x];
                const int v = int(dw & 0xFF);
                ASSERT_EQ(dw, 0xFF000000u | uint32_t(v) << 16 | uint32_t(v) << 8 | uint32_t(v)) << "opaque grey";
                nLow = std::min(nLow, v);
                nHigh = std::max(nHigh, v);
            }
        }
        pNoise->UnlockRect(0);
        // The levels lie around 128: from 104 to 152 for amplitude 24 and from 88 to 168 for
        // amplitude 40.
        EXPECT_GE(nLow, 128 - rCase.nAmplitude) << rCase.nDetail;
        EXPECT_LE(nHigh, 128 + rCase.nAmplitude) << rCase.nDetail;
        // The bounds above would also hold for the smaller amplitude, so detail 2 must have at
        // least one texel outside 104 to 152.
        if (rCase.nAmplitude == 40) {
            EXPECT_TRUE(nLow < 104 || nHigh > 152) << "detail 2 reaches beyond the smaller range";
        }
    }
    Manager().ReleaseAllTextures();
    EXPECT_EQ(Manager().m_pNoiseTexture, nullptr) << "released with the tables, made again on the next request";
    EXPECT_NE(GetNoiseTexture(Manager()), nullptr);
}

} // namespace
