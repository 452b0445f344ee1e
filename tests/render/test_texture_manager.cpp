// The texture manager over the sample data on the null back end: load on first use, keep times and the
// sweep, release on reset, path searches, low memory, guild marks and the loaders' format choices.
#include <cstring>
#include <filesystem>

#include "render/render_fixture.h"
#include "sampledata/sample_pictures.h"

namespace {

using namespace plat;
using qeltest::g_uRenderTestTime;
using qeltest::RenderTest;
using qeltest::ScopedGameFolder;

// A 24-bit 16 x 12 bitmap padded to the 632 bytes of a guild mark image.
std::vector<uint8_t> MakeGuildMarkImage() {
    std::vector<uint8_t> v(kGuildMarkImageSize, 0);
    // Copies byte by byte with memcpy because offsets such as 2 and 10 are not aligned for a
    // 32-bit store.
    auto Put32 = [&](size_t uAt, uint32_t dw) { std::memcpy(v.data() + uAt, &dw, 4); };
    v[0] = 'B';
    v[1] = 'M';
    // 630 is the size of the bitmap itself: 54 header bytes plus 16 * 12 * 3 = 576 pixel bytes. A
    // row has 48 bytes, a multiple of 4, so rows need no padding. The last two of the 632 bytes
    // stay zero.
    Put32(2, 630);
    Put32(10, 54);
    Put32(14, 40);
    Put32(18, 16);
    Put32(22, 12);
    v[26] = 1;
    v[28] = 24;
    for (size_t i = 54; i < 630; ++i) {
        v[i] = uint8_t(i);
    }
    return v;
}

// Fixture with a working device on the sample data. Making the device also creates the global
// manager, which m_pManager merely points to.
class Textures : public RenderTest {
protected:
    // Some tests check the back end's record for calls that must not happen.
    plat::ScopedNullRecording m_Recording;

    void SetUp() override {
        RenderTest::SetUp();
        MakeDevice();
        m_pManager = g_pTextureManager;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // m_pManager without checking it again.
        ASSERT_NE(m_pManager, nullptr);
    }
    D3DSURFACE_DESC Desc(IDirect3DTexture9* pTexture) {
        D3DSURFACE_DESC desc{};
        // Functions that return a value cannot use ASSERT. On failure the zeroed description goes
        // back, and the caller's comparison fails as well.
        EXPECT_EQ(pTexture->GetLevelDesc(0, &desc), D3D_OK);
        return desc;
    }
    TextureManager* m_pManager = nullptr;
};

TEST_F(Textures, LoadedOnFirstUseAndStampedByEveryRequest) {
    EXPECT_EQ(m_pManager->m_apUITextures[0], nullptr);
    IDirect3DTexture9* pTexture = m_pManager->GetUITexture(0, 2000);
    ASSERT_NE(pTexture, nullptr);
    EXPECT_EQ(m_pManager->m_aUIEntries[0].m_dwLastUse, g_uRenderTestTime);
    EXPECT_EQ(m_pManager->m_aUIEntries[0].m_dwKeepTime, 2000u);
    // Moves the test clock, so the second request must leave a new stamp. It also replaces the
    // keep time: 2000 becomes 300, not the larger of the two.
    g_uRenderTestTime += 50;
    EXPECT_EQ(m_pManager->GetUITexture(0, 300), pTexture) << "no second load";
    EXPECT_EQ(m_pManager->m_aUIEntries[0].m_dwLastUse, g_uRenderTestTime);
    EXPECT_EQ(m_pManager->m_aUIEntries[0].m_dwKeepTime, 300u);
    EXPECT_NE(m_pManager->GetEffectTexture(1, 5000), nullptr);
    EXPECT_NE(m_pManager->GetModelTexture(13, 10000), nullptr);
    EXPECT_NE(m_pManager->GetEnvTexture(1, 5000), nullptr);
    EXPECT_TRUE(m_pManager->HasModelTexture(13));
    // Model 12 is in the sample list but has not been asked for here, so the answer is about
    // loaded textures and not about list entries. 3200 lies just past the table and must give
    // false.
    EXPECT_FALSE(m_pManager->HasModelTexture(12));
    EXPECT_FALSE(m_pManager->HasModelTexture(3200));
}

TEST_F(Textures, IndicesOutsideTheTablesLoadNothing) {
    // Making the device has already filled the record; it is cleared so that the final check sees
    // just the requests below.
    Backend()->ClearLog();
    EXPECT_EQ(m_pManager->GetUITexture(-1, 2000), nullptr);
    // 1000, 512 and 3200 are the table sizes and so the first indices outside. The empty record at
    // the end shows that nothing reached the back end.
    EXPECT_EQ(m_pManager->GetUITexture(1000, 2000), nullptr);
    EXPECT_EQ(m_pManager->GetEffectTexture(512, 2000), nullptr);
    EXPECT_EQ(m_pManager->GetEnvTexture(512, 2000), nullptr);
    EXPECT_EQ(m_pManager->GetModelTexture(3200, 2000), nullptr);
    EXPECT_EQ(m_pManager->GetUITextureSet(1000), nullptr);
    EXPECT_EQ(m_pManager->GetUITextureSet(-1), nullptr);
    EXPECT_TRUE(Backend()->Log().empty());
}

TEST_F(Textures, EmptyOrMissingPicturesGiveNullWithoutALogLine) {
    // Compares the whole log before and after, so a new line of whatever wording would be noticed.
    const std::string strBefore = Log();
    EXPECT_EQ(m_pManager->GetUITexture(5, 2000), nullptr) << "an entry without a path";
    std::filesystem::remove("UI/panel.qet");
    EXPECT_EQ(m_pManager->GetUITexture(0, 2000), nullptr);
    EXPECT_EQ(Log(), strBefore);
}

// With a keep time of 1000, the sweep at t + 500 runs and keeps the texture. At t + 1001 the time
// is over, but only 501 ms have passed since that sweep, so nothing happens. At t + 1400 exactly
// 900 ms have passed and the texture goes. A texture can thus outlive its keep time by almost one
// interval.
TEST_F(Textures, ReleasedByTheFirstSweepAfterTheKeepTime) {
    const uint32_t t = g_uRenderTestTime;
    ASSERT_NE(m_pManager->GetUITexture(0, 1000), nullptr);
    g_uRenderTestTime = t + 500;
    m_pManager->FreeUnusedTextures();
    EXPECT_NE(m_pManager->m_apUITextures[0], nullptr);
    g_uRenderTestTime = t + 1001;
    m_pManager->FreeUnusedTextures();
    EXPECT_NE(m_pManager->m_apUITextures[0], nullptr) << "sweeps run at most every 900 ms";
    g_uRenderTestTime = t + 1400;
    m_pManager->FreeUnusedTextures();
    EXPECT_EQ(m_pManager->m_apUITextures[0], nullptr);
    EXPECT_NE(m_pManager->GetUITexture(0, 1000), nullptr) << "and loads again on the next request";
}

TEST_F(Textures, KeepTimeZeroLastsUntilASweepOneMillisecondLater) {
    const uint32_t t = g_uRenderTestTime;
    ASSERT_NE(m_pManager->GetEffectTexture(0, 0), nullptr);
    // Swept in the same millisecond as the request, the age 0 is not above the keep time 0, so a
    // texture stays usable in the frame that asked for it.
    m_pManager->FreeUnusedTextures();
    EXPECT_NE(m_pManager->m_apEffectTextures[0], nullptr);
    g_uRenderTestTime = t + 900;
    m_pManager->FreeUnusedTextures();
    EXPECT_EQ(m_pManager->m_apEffectTextures[0], nullptr);
}

TEST_F(Textures, TheLaterRequestsKeepTimeWins) {
    const uint32_t t = g_uRenderTestTime;
    ASSERT_NE(m_pManager->GetModelTexture(13, 10000), nullptr);
    g_uRenderTestTime = t + 500;
    // This shorter request replaces the 10000 of the first. At t + 550 the age is 50 and below
    // 100; at t + 1450 it is 950 and the texture goes, long before the first keep time would have
    // ended.
    m_pManager->GetModelTexture(13, 100);
    g_uRenderTestTime = t + 550;
    m_pManager->FreeUnusedTextures();
    EXPECT_NE(m_pManager->m_apModelTextures[13], nullptr);
    g_uRenderTestTime = t + 1450;
    m_pManager->FreeUnusedTextures();
    EXPECT_EQ(m_pManager->m_apModelTextures[13], nullptr);
}

TEST_F(Textures, ReleaseAllLeavesTheGuildMarks) {
    ASSERT_NE(m_pManager->GetUITexture(0, 2000), nullptr);
    ASSERT_NE(m_pManager->GetEnvTexture(0, 5000), nullptr);
    const std::vector<uint8_t> vMark = MakeGuildMarkImage();
    ASSERT_TRUE(m_pManager->CreateGuildMarkTexture(3, vMark.data()));
    m_pManager->ReleaseAllTextures();
    EXPECT_EQ(m_pManager->m_apUITextures[0], nullptr);
    // The tables are emptied, while guild marks have their own release call. Code that frees
    // everything has to call both.
    EXPECT_EQ(m_pManager->m_apEnvTextures[0], nullptr);
    EXPECT_NE(m_pManager->m_aGuildMarks[3].m_pTexture, nullptr);
}

TEST_F(Textures, GuildMarkSlotsTakeOneMarkEach) {
    const std::vector<uint8_t> vMark = MakeGuildMarkImage();
    // Slots run from 0 to 63; one step outside on either side and a null image are refused.
    EXPECT_FALSE(m_pManager->CreateGuildMarkTexture(-1, vMark.data()));
    EXPECT_FALSE(m_pManager->CreateGuildMarkTexture(64, vMark.data()));
    EXPECT_FALSE(m_pManager->CreateGuildMarkTexture(0, nullptr));
    ASSERT_TRUE(m_pManager->CreateGuildMarkTexture(0, vMark.data()));
    IDirect3DTexture9* pFirst = m_pManager->m_aGuildMarks[0].m_pTexture;
    EXPECT_EQ(Desc(pFirst).Width, 16u);
    EXPECT_EQ(Desc(pFirst).Height, 12u);
    // A filled slot is not replaced: the call fails and the old texture stays. To change a mark,
    // the slots must be released first.
    EXPECT_FALSE(m_pManager->CreateGuildMarkTexture(0, vMark.data()));
    EXPECT_EQ(m_pManager->m_aGuildMarks[0].m_pTexture, pFirst);
    // Puts in a key other than -1, so that the -1 below must have been written by the release.
    m_pManager->m_aGuildMarks[0].m_nKey = 77;
    m_pManager->ReleaseGuildMarkTextures();
    EXPECT_EQ(m_pManager->m_aGuildMarks[0].m_pTexture, nullptr);
    EXPECT_EQ(m_pManager->m_aGuildMarks[0].m_nKey, -1);
}

TEST_F(Textures, SearchIgnoresTheExtension) {
    // The two entries differ only in their extension, so a search for either name fits both and
    // the index decides.
    std::strcpy(m_pManager->m_aUIEntries[20].m_szPath, "UI\\pic.qet");
    std::strcpy(m_pManager->m_aUIEntries[21].m_szPath, "UI\\pic.qes");
    EXPECT_EQ(m_pManager->FindUITexture("UI\\pic.qes"), 20) << "the first entry in index order wins";
    EXPECT_EQ(m_pManager->FindUITexture("UI\\pic.dds"), 20);
    EXPECT_EQ(m_pManager->FindUITexture("ui\\pic.qet"), -1) << "the rest is compared exactly";
    // With its last four characters removed this name still ends in a dot, so it does not match
    // "UI\pic". "ab" is shorter than an extension and has to be caught before anything is cut off.
    EXPECT_EQ(m_pManager->FindUITexture("UI\\pic.qett"), -1);
    EXPECT_EQ(m_pManager->FindUITexture("ab"), -1);
    EXPECT_EQ(m_pManager->FindUITexture(nullptr), -1);
    EXPECT_EQ(m_pManager->FindEffectTexture("Effect\\glow.xyz"), 1);
    EXPECT_EQ(m_pManager->FindModelTexture("Mesh\\armor.qet"), 12);
    // 600 characters are more than an entry's path can hold. The search must answer -1 without
    // running over a buffer.
    std::string strLong(600, 'a');
    EXPECT_EQ(m_pManager->FindModelTexture(strLong.c_str()), -1);
}

TEST_F(Textures, TextureSetsFromTheSampleFile) {
    UITextureSet* pSet = m_pManager->GetUITextureSet(0);
    ASSERT_NE(pSet, nullptr);
    ASSERT_EQ(pSet->m_nRowCount, 2);
    // Set 0 is the cursor's arrow: both rows a 32 x 32 cut of interface picture 609.
    EXPECT_EQ(pSet->m_pRows[1].m_nTexture, 609);
    EXPECT_EQ(pSet->m_pRows[1].m_nWidth, 32);
    EXPECT_EQ(pSet->m_pRows[1].m_nHeight, 32);
    // In grid set 526 row 2 is the third cell of the first line, so X = 2 * 100. Set 1 has no
    // rows, yet its pointer is valid, so callers must look at the count and not just at null.
    EXPECT_EQ(m_pManager->GetUITextureSet(526)->m_pRows[2].m_nSrcX, 200);
    EXPECT_EQ(m_pManager->GetUITextureSet(1)->m_nRowCount, 0);
}

TEST_F(Textures, ASecondManagerIsRefused) {
    // A refused second Create returns null and must leave the global pointer on the first manager.
    EXPECT_EQ(TextureManager::Create(), nullptr);
    EXPECT_EQ(CountInLog("TextureManager already initialized\r\n"), 1u);
    EXPECT_EQ(g_pTextureManager, m_pManager);
}

// Texture 0 was last used at t and texture 1 at t + 1500, both with a keep time of a minute. When
// memory runs short the limit is one second without use, so only texture 0 goes.
TEST_F(Textures, LowMemoryFreesTexturesUnusedForASecondAndRetries) {
    const uint32_t t = g_uRenderTestTime;
    ASSERT_NE(m_pManager->GetUITexture(0, 60000), nullptr);
    g_uRenderTestTime = t + 1500;
    ASSERT_NE(m_pManager->GetUITexture(1, 60000), nullptr);
    EXPECT_FALSE(FreeTexturesOnLowMemory(m_pManager, "UI\\x.qet")) << "only after a low-memory failure";
    g_bTextureLowMemory = true;
    EXPECT_TRUE(FreeTexturesOnLowMemory(m_pManager, "UI\\x.qet"));
    // The call clears the flag, which is why the test sets it again before each further call. A
    // true result tells the loader that another try is worthwhile.
    EXPECT_FALSE(g_bTextureLowMemory);
    EXPECT_EQ(m_pManager->m_apUITextures[0], nullptr) << "unused for 1500 ms, whatever its keep time";
    EXPECT_NE(m_pManager->m_apUITextures[1], nullptr);
    EXPECT_EQ(CountInLog("Out of memory loading UI\\x.qet, freed unused textures\r\n"), 1u);
    g_bTextureLowMemory = true;
    // The first line was written at t + 1500. At t + 5000 just 3500 ms have passed, so no new line
    // appears; at t + 11600 it is 10100 ms and the second one is written.
    g_uRenderTestTime = t + 5000;
    FreeTexturesOnLowMemory(m_pManager, "UI\\y.qet");
    EXPECT_EQ(CountInLog("Out of memory loading"), 1u) << "at most one line every 10 s";
    g_bTextureLowMemory = true;
    g_uRenderTestTime = t + 11600;
    FreeTexturesOnLowMemory(m_pManager, "UI\\z.qet");
    EXPECT_EQ(CountInLog("Out of memory loading"), 2u);
}

TEST_F(Textures, ShortPictureFilesFailPlainlyInEveryTable) {
    // The files overwrite the sample pictures behind effect 1, interface 1 and environment 0. Two
    // are empty and one has three bytes, below the minimum for their kinds.
    ScopedGameFolder::Write("Effect/glow.qes", std::string());
    ScopedGameFolder::Write("UI/button.qes", std::string());
    ScopedGameFolder::Write("Env/sky.qet", std::string("abc"));
    EXPECT_EQ(m_pManager->GetEffectTexture(1, 5000), nullptr);
    EXPECT_EQ(m_pManager->GetUITexture(1, 2000), nullptr);
    EXPECT_EQ(m_pManager->GetEnvTexture(0, 5000), nullptr);
    EXPECT_FALSE(g_bTextureLowMemory);
    EXPECT_EQ(CountInLog("Out of memory"), 0u);
}

TEST_F(Textures, QetColourKeyMakesOpaqueBlackTransparent) {
    // One opaque black and one opaque white texel. The colour key must turn only the black one
    // into 0, alpha included.
    ScopedGameFolder::Write("UI/panel.qet",
                            sampledata::MakeQet(sampledata::BuildTga32(2, 1, {0xFF000000, 0xFFFFFFFF})));
    IDirect3DTexture9* pPanel = m_pManager->GetUITexture(0, 2000);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(Desc(pPanel).Format, D3DFMT_A8R8G8B8) << "'A' keeps the picture's own format on 32 bits";
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(pPanel->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    uint32_t adwTexels[2] = {};
    // Both texels are in a single row, so the copy can ignore the pitch of the locked surface.
    std::memcpy(adwTexels, locked.pBits, sizeof(adwTexels));
    pPanel->UnlockRect(0);
    EXPECT_EQ(adwTexels[0], 0x00000000u);
    EXPECT_EQ(adwTexels[1], 0xFFFFFFFFu);
}

TEST_F(Textures, ItemIconTwinIsLoadedWhenItExists) {
    IDirect3DTexture9* pIcon = m_pManager->GetUITexture(2, 2000);
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(Desc(pIcon).Width, 16u) << "the 16 x 16 '.qes' twin, not the 32 x 32 '.qet'";
    // The loaded twin would otherwise be handed out again without a look at the files, and
    // deleting it would change nothing.
    m_pManager->ReleaseAllTextures();
    std::filesystem::remove("UI/itemicon_v01.qes");
    pIcon = m_pManager->GetUITexture(2, 2000);
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(Desc(pIcon).Width, 32u);
}

TEST_F(Textures, LargeCompleteModelPictureStaysCompressedWithItsLevels) {
    IDirect3DTexture9* pArmor = m_pManager->GetModelTexture(12, 10000);
    ASSERT_NE(pArmor, nullptr);
    EXPECT_EQ(Desc(pArmor).Format, D3DFMT_DXT1);
    // Ten levels lead from 512 down to 1. The model is kept as DXT1, while the 64 x 64 one below
    // is unpacked and gets a single level.
    EXPECT_EQ(pArmor->GetLevelCount(), 10u);
    EXPECT_EQ(CountInLog("TexDxt: card DXT1/DXT3 1\r\n"), 1u);
    IDirect3DTexture9* pBody = m_pManager->GetModelTexture(0, 10000);
    ASSERT_NE(pBody, nullptr);
    EXPECT_EQ(Desc(pBody).Format, D3DFMT_X8R8G8B8) << "64 x 64 is below the 512 x 512 minimum";
    EXPECT_EQ(pBody->GetLevelCount(), 1u);
}

TEST_F(Textures, CompressionSwitchedOffDecompressesModelPictures) {
    // The setting is changed after the device was made, so it must be read when a picture is
    // loaded and not once at start-up.
    GetSettings().m_nTexDxt = 1;
    IDirect3DTexture9* pArmor = m_pManager->GetModelTexture(12, 10000);
    ASSERT_NE(pArmor, nullptr);
    EXPECT_EQ(Desc(pArmor).Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(pArmor->GetLevelCount(), 10u) << "mipmapped at detail 30, full chain";
}

TEST_F(Textures, OpaqueLetterRefusesTransparentDxt1Texels) {
    // Three-colour blocks (first colour not above the second) with index 3: transparent texels.
    const sampledata::Bytes vTransparent = sampledata::BuildDxtDds(512, 512, 1, false, 0x001F, 0xF800, 0xFFFFFFFF);
    // The same colours swapped: with the first above the second a DXT1 block has four opaque
    // colours, and index 3 is no longer transparent.
    const sampledata::Bytes vOpaque = sampledata::BuildDxtDds(512, 512, 1, false, 0xF800, 0x001F, 0xFFFFFFFF);
    // 262144 is 512 * 512, the smallest number of pixels that may stay compressed. The 256 x 256
    // picture below has 65536 and is refused for its size alone.
    EXPECT_FALSE(CanKeepDxt(vTransparent.data(), uint32_t(vTransparent.size()), 'N', 262144));
    EXPECT_TRUE(CanKeepDxt(vTransparent.data(), uint32_t(vTransparent.size()), 'A', 262144));
    EXPECT_TRUE(CanKeepDxt(vOpaque.data(), uint32_t(vOpaque.size()), 'N', 262144));
    const sampledata::Bytes vDxt3 = sampledata::BuildDxtDds(512, 512, 1, true, 0xF800, 0x001F, 0);
    // DXT3 stores its own alpha, so 'N' refuses it although the colours are in opaque order; 'C'
    // accepts it.
    EXPECT_FALSE(CanKeepDxt(vDxt3.data(), uint32_t(vDxt3.size()), 'N', 262144));
    EXPECT_TRUE(CanKeepDxt(vDxt3.data(), uint32_t(vDxt3.size()), 'C', 262144));
    const sampledata::Bytes vSmall = sampledata::BuildDxtDds(256, 256, 1, false, 0xF800, 0x001F, 0);
    EXPECT_FALSE(CanKeepDxt(vSmall.data(), uint32_t(vSmall.size()), 'A', 262144));
    EXPECT_FALSE(CanKeepDxt(vOpaque.data(), uint32_t(vOpaque.size()) - 1, 'A', 262144)) << "blocks missing";
    // The minimum is passed as 0 here, so that only the height of 510 can be the reason for the
    // refusal.
    sampledata::Bytes vOdd = sampledata::BuildDxtDds(512, 510, 1, false, 0xF800, 0x001F, 0);
    EXPECT_FALSE(CanKeepDxt(vOdd.data(), uint32_t(vOdd.size()), 'A', 0)) << "sizes must be multiples of 4";
}

TEST_F(Textures, SixteenBitDisplayPicksTheTableFormats) {
    // The depth is changed on the finished device, before the first request, because the format is
    // chosen when a picture is loaded.
    m_pDevice->m_uColorDepth = 16;
    m_pManager->m_aUIEntries[1].m_cFormat = 'a';
    IDirect3DTexture9* pEffect = m_pManager->GetEffectTexture(1, 5000);
    IDirect3DTexture9* pInterface = m_pManager->GetUITexture(1, 2000);
    ASSERT_NE(pEffect, nullptr);
    ASSERT_NE(pInterface, nullptr);
    // On 16 bits the effect gets one alpha bit and the interface picture four, although the latter
    // is marked 'a'.
    EXPECT_EQ(Desc(pEffect).Format, D3DFMT_A1R5G5B5);
    EXPECT_EQ(Desc(pInterface).Format, D3DFMT_A4R4G4B4);
}

TEST_F(Textures, LevelsFollowTheDetailAndTheFullMipmapSetting) {
    // 10 is the lowest detail at which effects have levels; the last step of the test goes to 9,
    // where one level is left.
    g_nTextureDetail = 10;
    IDirect3DTexture9* pSpark = m_pManager->GetEffectTexture(0, 5000);
    ASSERT_NE(pSpark, nullptr);
    EXPECT_EQ(pSpark->GetLevelCount(), 6u) << "32 x 32, the full chain";
    // Levels are fixed when a texture is created, so each change of a setting needs a release and
    // a new load to show.
    m_pManager->ReleaseAllTextures();
    GetSettings().m_nFullMipmap = 1;
    pSpark = m_pManager->GetEffectTexture(0, 5000);
    ASSERT_NE(pSpark, nullptr);
    // With the setting at 1 the chain stops at 4 x 4: 32, 16, 8, 4. With the default above it goes
    // on to 1 x 1, which makes six.
    EXPECT_EQ(pSpark->GetLevelCount(), 4u);
    g_nTextureDetail = 9;
    m_pManager->ReleaseAllTextures();
    EXPECT_EQ(m_pManager->GetEffectTexture(0, 5000)->GetLevelCount(), 1u);
}

} // namespace
