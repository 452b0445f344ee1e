// Texture list files, the interface texture set file, picture kinds, ".qet"/".qes" restoration (and the
// refusal of short files), the DXT checks and the format and level tables of the picture loaders.
#include <cstdio>
#include <cstring>
#include <string>

#include "render/render_fixture.h"
#include "sampledata/sample_pictures.h"

namespace {

using namespace plat;
using qeltest::RenderTest;
using qeltest::ScopedGameFolder;
using sampledata::Bytes;

// Fixture for tests that write their own files. The parser tests share m_aSets, which Parse fills
// and TearDown empties.
class TextureLists : public RenderTest {
protected:
    // Without sample data the game folder lacks the list files. The tests for a missing interface
    // list and a missing set file depend on this.
    bool WantsSampleData() const override { return false; }
    void TearDown() override {
        // The sets are members and would otherwise keep their rows until the fixture is destroyed,
        // which is after the base TearDown has run.
        ClearSets();
        RenderTest::TearDown();
    }
    void Parse(const std::string& strText) {
        // Wraps the text in a FILE so the parser can be fed without a file on disk. The stream is
        // opened for reading only, so the const_cast does not lead to a write into the string.
        FILE* pFile = fmemopen(const_cast<char*>(strText.data()), strText.size(), "r");
        // A failed ASSERT leaves just this helper, not the calling test, which then goes on to its
        // own checks.
        ASSERT_NE(pFile, nullptr);
        ParseUITextureSetList(pFile, m_aSets);
        std::fclose(pFile);
    }
    void ClearSets() {
        for (UITextureSet& rSet : m_aSets) {
            // Rows and count are cleared together, since a count above zero beside a null pointer
            // would send readers through null.
            rSet.m_pRows.reset();
            rSet.m_nRowCount = 0;
        }
    }
    UITextureSet m_aSets[kUITextureSetCount];
};

TEST_F(TextureLists, ShortListFileLeavesTheRestAsConstructed) {
    ScopedGameFolder::Write(
        "Effect/EffectTextureList.bin",
        sampledata::BuildTextureListFile({{0, "Effect\\a.qet", 'A'}, {1, "Effect\\b.qes", 'C'}}, 2));
    std::vector<TextureEntry> vTable(kEffectTextureCount);
    for (TextureEntry& rEntry : vTable) {
        // Fills the table with a value no fresh entry has. Entries past the end of the file can
        // then pass only if the reader resets them itself, and not because the memory happened to
        // be zero.
        std::memset(&rEntry, 0x55, sizeof(rEntry));
    }
    // The file was written with a forward slash and is read with the backslash that the game's
    // paths use; both must reach the same file.
    ASSERT_TRUE(ReadTextureListFile("Effect\\EffectTextureList.bin", vTable.data(), kEffectTextureCount));
    EXPECT_STREQ(vTable[0].m_szPath, "Effect\\a.qet");
    EXPECT_EQ(vTable[1].m_cFormat, 'C');
    EXPECT_STREQ(vTable[2].m_szPath, "");
    // Entry 511 is the last one of the effect table, so the reset has to cover the table to its
    // end.
    EXPECT_EQ(vTable[511].m_cFormat, 'N');
    EXPECT_EQ(vTable[1].m_dwKeepTime, 0u);
    EXPECT_FALSE(ReadTextureListFile("Effect\\Missing.bin", vTable.data(), kEffectTextureCount));
}

TEST_F(TextureLists, InterfaceListGetsItsFixedEntries) {
    // Gives 393 a different path and 41 the letter 'N' on purpose. The checks below can then pass
    // only if the loader overrides what the file says.
    Bytes vFile = sampledata::BuildTextureListFile({{393, "UI\\other.qet", 'N'}, {41, "UI\\x.qet", 'N'}}, 1000);
    // Entry 7 starts at byte 7 * 528 = 3696. All 255 bytes are set, so the path arrives without a
    // terminating zero.
    std::memset(vFile.data() + 7 * 528, 'x', 255); // an entry whose path fills all 255 bytes
    ScopedGameFolder::Write("UI/UITextureListN.bin", vFile);
    std::vector<TextureEntry> vTable(kUITextureCount);
    ASSERT_TRUE(LoadUITextureList(vTable.data()));
    // 347 is missing from this run on purpose: its neighbours 346 and 348 are forced to 'A', while
    // it keeps 'N', as checked below.
    for (int nIndex : {41, 45, 46, 342, 343, 344, 345, 346, 348, 363, 364}) {
        EXPECT_EQ(vTable[nIndex].m_cFormat, 'A') << nIndex;
    }
    EXPECT_EQ(vTable[347].m_cFormat, 'N');
    EXPECT_STREQ(vTable[393].m_szPath, "UI\\Timer.qet");
    EXPECT_STREQ(vTable[394].m_szPath, "UI\\mascots.qet");
    EXPECT_STREQ(vTable[395].m_szPath, "UI\\mascoticon01.qet");
    EXPECT_STREQ(vTable[396].m_szPath, "UI\\select06.qet");
    EXPECT_EQ(vTable[396].m_cFormat, 'A');
    // 254 characters remain of 255, because the last byte has to become the terminator. Without it
    // strlen would run on into the following fields.
    EXPECT_EQ(std::strlen(vTable[7].m_szPath), 254u);
}

TEST_F(TextureLists, MissingInterfaceListLogsItsLine) {
    std::vector<TextureEntry> vTable(kUITextureCount);
    // The folder has no such file. The count of exactly 1 also catches a line that is logged twice
    // on the way out.
    EXPECT_FALSE(LoadUITextureList(vTable.data()));
    EXPECT_EQ(CountInLog("Cannot init UI Texture List\n"), 1u);
}

TEST_F(TextureLists, SetFileRowsAndHeaders) {
    // The first block uses CR LF line ends, the second plain LF and extra blanks. The first number
    // of a row is the texture and the last two are the offsets, so 8,9,10,11,12,-13,14 gives
    // texture 8 and offsets -13 and 14.
    Parse("frame\r\nSetIndex: 3\r\nItemCount: 2\r\n1,2,3,4,5,6,7\r\n8,9,10,11,12,-13,14\r\n"
          "next\nSetIndex:   4\nItemCount: 1\n 5, 6,7,8,9,10,11\n");
    // Asserted, not just expected, because the next line binds a reference to row 1.
    ASSERT_EQ(m_aSets[3].m_nRowCount, 2);
    const UITextureSetRow& r = m_aSets[3].m_pRows[1];
    EXPECT_EQ(r.m_nTexture, 8);
    EXPECT_EQ(r.m_nOffsetX, -13);
    EXPECT_EQ(r.m_nOffsetY, 14);
    ASSERT_EQ(m_aSets[4].m_nRowCount, 1) << "line ends and blanks are read like formatted input";
    EXPECT_EQ(m_aSets[4].m_pRows[0].m_nOffsetY, 11);
    EXPECT_EQ(CountInLog("UI TextureSetList"), 0u);
}

TEST_F(TextureLists, BadHeadersAreLoggedAndTheirRowsDropped) {
    // Three headers are bad: an index of 1000, an index of -1 and a count of 100001. The two rows
    // under "big" must be passed over, and "many" promises rows that do not follow. The parser
    // still has to find "good" afterwards, so a refused header must not swallow the next block.
    Parse("big\r\nSetIndex: 1000\r\nItemCount: 2\r\n1,1,1,1,1,1,1\r\n2,2,2,2,2,2,2\r\n"
          "neg\r\nSetIndex: -1\r\nItemCount: 0\r\n"
          "many\r\nSetIndex: 5\r\nItemCount: 100001\r\n"
          "good\r\nSetIndex: 6\r\nItemCount: 1\r\n3,3,3,3,3,3,3\r\n");
    // The name in brackets is the title line above the header, which lets somebody find the block
    // in the file.
    EXPECT_EQ(CountInLog("Cannot read [big] in UI TextureSetList\r\n"), 1u);
    EXPECT_EQ(CountInLog("Cannot read [neg] in UI TextureSetList\r\n"), 1u);
    EXPECT_EQ(CountInLog("Cannot read [many] in UI TextureSetList\r\n"), 1u);
    EXPECT_EQ(m_aSets[5].m_nRowCount, 0);
    ASSERT_EQ(m_aSets[6].m_nRowCount, 1);
    EXPECT_EQ(m_aSets[6].m_pRows[0].m_nTexture, 3);
}

TEST_F(TextureLists, DuplicateSetIndexReplacesTheRows) {
    // Set 9 is given first with two rows, then with one. The later block wins entirely: one row
    // with texture 2, not three rows and not a mixture.
    Parse("a\r\nSetIndex: 9\r\nItemCount: 2\r\n1,1,1,1,1,1,1\r\n1,1,1,1,1,1,1\r\n"
          "b\r\nSetIndex: 9\r\nItemCount: 1\r\n2,2,2,2,2,2,2\r\n");
    // The message names the second block, "b", which is the one that did the replacing.
    EXPECT_EQ(CountInLog("Duplicate SetIndex 9 [b] in UI TextureSetList\r\n"), 1u);
    ASSERT_EQ(m_aSets[9].m_nRowCount, 1);
    EXPECT_EQ(m_aSets[9].m_pRows[0].m_nTexture, 2);
}

TEST_F(TextureLists, SetFiveHundredTwentySixIsAGridRestartingAfterOneHundredRows) {
    std::string strText = "grid\r\nSetIndex: 526\r\nItemCount: 150\r\n";
    for (int i = 0; i < 150; ++i) {
        // The 7s stand in the columns for source position and size. None may survive in set 526,
        // where these values are worked out from the row number.
        strText += std::to_string(i) + ",7,7,7,7,1,2\r\n";
    }
    Parse(strText);
    ASSERT_EQ(m_aSets[526].m_nRowCount, 150);
    // The picked rows are the edges of the grid: first cell, end of the first line, start of the
    // second, last cell, restart, and last row.
    for (int i : {0, 9, 10, 99, 100, 149}) {
        const UITextureSetRow& r = m_aSets[526].m_pRows[i];
        // The grid is ten cells wide with cells of 100 by 100. Row 149 gives k = 49, so X = 900
        // and Y = 400; row 100 gives k = 0 and is back at the corner. Texture and offsets still
        // come from the file.
        const int k = i % 100;
        EXPECT_EQ(r.m_nTexture, i);
        EXPECT_EQ(r.m_nSrcX, (k % 10) * 100) << i;
        EXPECT_EQ(r.m_nSrcY, (k / 10) * 100) << i;
        EXPECT_EQ(r.m_nWidth, 100);
        EXPECT_EQ(r.m_nHeight, 100);
        EXPECT_EQ(r.m_nOffsetX, 1);
        EXPECT_EQ(r.m_nOffsetY, 2);
    }
}

TEST_F(TextureLists, PartialHeaderAndShortRowsNeitherCrashNorLoop) {
    // The first block promises four rows and has three numbers of one row; the second ends before
    // its ItemCount. Both run into the end of the text.
    Parse("cut\r\nSetIndex: 3\r\nItemCount: 4\r\n1,2,3\r\n"
          "half\r\nSetIndex: 7\r\n");
    // The count stays at the four rows that were declared. Row 0 has texture 0, not 1, so numbers
    // from a half-read row are not kept.
    EXPECT_EQ(m_aSets[3].m_nRowCount, 4);
    EXPECT_EQ(m_aSets[3].m_pRows[0].m_nTexture, 0) << "an unreadable row stays empty";
    EXPECT_GE(CountInLog("UI TextureSetList"), 1u);
}

TEST_F(TextureLists, MissingSetFileFails) {
    EXPECT_FALSE(ReadUITextureSetList(m_aSets));
}

struct KindCase {
    const char* szPath;
    PictureKind eKind;
};

// Needs no game folder, because the kind is decided from the text of the path alone; none of the
// named files exist.
class PictureKinds : public testing::TestWithParam<KindCase> {};

TEST_P(PictureKinds, OnlyAnExactLowerCaseQesExtension) {
    EXPECT_EQ(GetPictureKind(GetParam().szPath), GetParam().eKind) << GetParam().szPath;
}

// Qet is the answer for whatever does not end in exactly ".qes": upper case, longer endings,
// another type, no extension and the empty path.
INSTANTIATE_TEST_SUITE_P(
    Paths, PictureKinds,
    testing::Values(KindCase{"UI\\a.qes", PictureKind::Qes}, KindCase{"UI\\a.QES", PictureKind::Qet},
                    KindCase{"UI\\a.qes.bak", PictureKind::Qet}, KindCase{"UI\\a.qesx", PictureKind::Qet},
                    KindCase{"UI\\a.qet", PictureKind::Qet}, KindCase{"UI\\a.dds", PictureKind::Qet},
                    KindCase{"UI\\noext", PictureKind::Qet}, KindCase{"", PictureKind::Qet}));

TEST(ItemIconTwin, OnlyInterfaceItemIconQetPaths) {
    std::string strOut;
    ASSERT_TRUE(GetItemIconQesPath("UI\\itemicon_v12.qet", strOut));
    EXPECT_EQ(strOut, "UI\\itemicon_v12.qes");
    ASSERT_TRUE(GetItemIconQesPath("ui\\ITEMICON_V3.QET", strOut));
    // Matching ignores case, but just the last letter is replaced, by a lower-case 's'. "V3.QET"
    // therefore becomes "V3.QEs" and the rest keeps its spelling.
    EXPECT_EQ(strOut, "ui\\ITEMICON_V3.QEs");
    // The refusals in turn: already a ".qes", no "_v" after the name, a folder other than the
    // interface's, and a path too short to hold the name at all.
    EXPECT_FALSE(GetItemIconQesPath("UI\\itemicon_v12.qes", strOut));
    EXPECT_FALSE(GetItemIconQesPath("UI\\itemicon12.qet", strOut));
    EXPECT_FALSE(GetItemIconQesPath("Effect\\itemicon_v1.qet", strOut));
    EXPECT_FALSE(GetItemIconQesPath(".qet", strOut));
}

TEST_F(TextureLists, QetDropsFourBytesAndGetsItsFooterBack) {
    const Bytes vTga = sampledata::BuildSolidTga32(2, 2, 0xFF112233);
    const Bytes vQet = sampledata::MakeQet(vTga);
    ScopedGameFolder::Write("UI/a.qet", vQet);
    PictureImage image;
    ASSERT_EQ(ReadPictureFile("UI\\a.qet", PictureKind::Qet, image), PictureReadResult::Ok);
    // The result is 14 bytes longer than the file: four bytes are dropped and 18 are put back. The
    // comparison below shows that this gives the original TGA byte for byte.
    ASSERT_EQ(image.uSize, vQet.size() + 14);
    EXPECT_EQ(Bytes(image.pBytes.get(), image.pBytes.get() + image.uSize), vTga);
}

TEST_F(TextureLists, QesMarkerSelectsTheCode) {
    for (bool bDxt3 : {false, true}) {
        const Bytes vDds = sampledata::BuildDxtDds(8, 8, 1, bDxt3, 0xF800, 0x001F, 0);
        Bytes vQes = sampledata::MakeQes(vDds);
        ScopedGameFolder::Write("UI/a.qes", vQes);
        PictureImage image;
        ASSERT_EQ(ReadPictureFile("UI\\a.qes", PictureKind::Qes, image), PictureReadResult::Ok);
        // The stored file is one byte longer than the DDS picture. Reading takes out the marker
        // and rebuilds the format code, for DXT1 and DXT3 alike.
        ASSERT_EQ(image.uSize, vQes.size() - 1);
        EXPECT_EQ(Bytes(image.pBytes.get(), image.pBytes.get() + image.uSize), vDds) << bDxt3;
    }
    // Any marker but '2' means DXT3.
    Bytes vQes = sampledata::MakeQes(sampledata::BuildDxtDds(8, 8, 1, false, 0xF800, 0x001F, 0));
    // The picture was built as DXT1 and its marker sits at byte 85. Overwriting it shows that the
    // marker alone decides the code, not the blocks.
    vQes[85] = 'x';
    ScopedGameFolder::Write("UI/b.qes", vQes);
    PictureImage image;
    ASSERT_EQ(ReadPictureFile("UI\\b.qes", PictureKind::Qes, image), PictureReadResult::Ok);
    // Byte 84 is where a DDS file keeps its four-character format code.
    EXPECT_EQ(std::memcmp(image.pBytes.get() + 84, "DXT3", 4), 0);
}

struct ShortCase {
    PictureKind eKind;
    size_t uSize;
    PictureReadResult eResult;
};

// Takes over the empty game folder of TextureLists and adds a size and a kind for each run.
class ShortPictures : public TextureLists, public testing::WithParamInterface<ShortCase> {};

TEST_P(ShortPictures, RefusedAsPlainFailuresWithoutTheLowMemoryState) {
    // The content is the same filler for each case, so only the length can make the difference
    // between Ok and Failed.
    const Bytes vBytes(GetParam().uSize, 0x20);
    PictureImage image;
    ScopedGameFolder::Write("UI/short.bin", vBytes);
    EXPECT_EQ(ReadPictureFile("UI\\short.bin", GetParam().eKind, image), GetParam().eResult);
    // This flag is what lets FreeTexturesOnLowMemory throw textures out. A damaged file must not
    // set it, or one bad picture would cost other textures.
    EXPECT_FALSE(g_bTextureLowMemory);
    if (GetParam().eResult != PictureReadResult::Ok) {
        EXPECT_FALSE(image.pBytes);
    }
}

// The sizes sit on both sides of each limit. A ".qet" needs the four bytes that are dropped; a
// ".qes" needs the 128 bytes of a DDS start plus its one marker byte, so 128 fails and 129 passes.
INSTANTIATE_TEST_SUITE_P(Sizes, ShortPictures,
                         testing::Values(ShortCase{PictureKind::Qet, 0, PictureReadResult::Failed},
                                         ShortCase{PictureKind::Qet, 3, PictureReadResult::Failed},
                                         ShortCase{PictureKind::Qet, 4, PictureReadResult::Ok},
                                         ShortCase{PictureKind::Qes, 0, PictureReadResult::Failed},
                                         ShortCase{PictureKind::Qes, 1, PictureReadResult::Failed},
                                         ShortCase{PictureKind::Qes, 128, PictureReadResult::Failed},
                                         ShortCase{PictureKind::Qes, 129, PictureReadResult::Ok}));

TEST_F(TextureLists, MissingPictureFileFailsSilently) {
    PictureImage image;
    EXPECT_EQ(ReadPictureFile("UI\\none.qet", PictureKind::Qet, image), PictureReadResult::Failed);
    // Looks for the separator " - " and not for one message, so the check does not hang on the
    // wording of a line.
    EXPECT_EQ(Log().find(" - "), std::string::npos) << Log();
}

// uLevels is what the header claims and uExpected is what CountDxtLevels may report after nCut
// bytes are gone.
struct LevelCase {
    const char* szName;
    uint32_t uWidth, uHeight, uLevels;
    bool bDxt3;
    int nCut; // bytes removed from the end
    uint32_t uExpected;
};

class DxtLevels : public testing::TestWithParam<LevelCase> {};

TEST_P(DxtLevels, LevelsTheImageReallyHolds) {
    const LevelCase& c = GetParam();
    Bytes v = sampledata::BuildDxtDds(c.uWidth, c.uHeight, c.uLevels, c.bDxt3, 0xF800, 0x001F, 0);
    // The header still claims all levels after the cut; only the size passed below tells the
    // truth.
    v.resize(v.size() - size_t(c.nCut));
    EXPECT_EQ(CountDxtLevels(v.data(), uint32_t(v.size())), c.uExpected);
}

// A 64 x 64 picture has seven levels: 64, 32, 16, 8, 4, 2, 1. One byte short of the full chain
// gives 1, not 6, so the answer is the claimed count or a single level. A claim of 14 and a width
// of 3 also fall back to 1, while an honest claim of 3 stays 3.
INSTANTIATE_TEST_SUITE_P(
    Images, DxtLevels,
    testing::Values(LevelCase{"FullChain", 64, 64, 7, false, 0, 7}, LevelCase{"FullChainDxt3", 64, 32, 7, true, 0, 7},
                    LevelCase{"CutChain", 64, 64, 7, false, 1, 1}, LevelCase{"OneLevel", 64, 64, 1, false, 0, 1},
                    LevelCase{"TooManyLevels", 64, 64, 14, false, 0, 1}, LevelCase{"Narrow", 3, 64, 2, false, 0, 1},
                    LevelCase{"PartialChain", 64, 64, 3, false, 0, 3}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST(DxtLevels, ShortImagesAndOtherCodesHoldOneLevel) {
    Bytes v = sampledata::BuildDxtDds(64, 64, 7, false, 0xF800, 0x001F, 0);
    // 127 is one byte less than the 128 that come before the blocks. The buffer is longer, but the
    // function must go by the size it is given.
    EXPECT_EQ(CountDxtLevels(v.data(), 127), 1u);
    std::memcpy(v.data() + 84, "DXT5", 4);
    // Only the format code was changed, so the seven complete levels no longer count once the code
    // is neither DXT1 nor DXT3.
    EXPECT_EQ(CountDxtLevels(v.data(), uint32_t(v.size())), 1u);
    EXPECT_EQ(CountDxtLevels(nullptr, 1000), 1u);
}

struct FormatCase {
    PictureKind eKind;
    char cLetter;
    TextureTable eTable;
    bool b16Bit;
    D3DFORMAT eExpected;
};

class PictureFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormats, ByKindLetterTableAndDepth) {
    const FormatCase& c = GetParam();
    // The last argument is the format handed back when a letter asks for nothing special, such as
    // 'N' or 'C' in a ".qet" or the unknown 'z' in a ".qes".
    EXPECT_EQ(ChoosePictureFormat(c.eKind, c.cLetter, c.eTable, c.b16Bit, D3DFMT_R5G6B5), c.eExpected)
        << int(c.eKind) << " " << c.cLetter << " " << int(c.eTable) << " " << c.b16Bit;
}

constexpr auto kQet = PictureKind::Qet;
constexpr auto kQes = PictureKind::Qes;
constexpr auto kUI = TextureTable::UI;
constexpr auto kFx = TextureTable::Effect;
constexpr auto kModel = TextureTable::Model;
constexpr auto kEnv = TextureTable::Env;

// The table shows that case matters: on 16 bits 'A' gives four alpha bits, while 'a' gives one,
// except in the interface table, where a ".qes" gets four again. On 32 bits a ".qet" with either
// letter yields D3DFMT_UNKNOWN, and a ".qes" an explicit 8-bit format.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureFormats,
    testing::Values(
        FormatCase{kQet, 'A', kUI, true, D3DFMT_A4R4G4B4}, FormatCase{kQet, 'A', kFx, false, D3DFMT_UNKNOWN},
        FormatCase{kQet, 'a', kModel, true, D3DFMT_A1R5G5B5}, FormatCase{kQet, 'a', kUI, false, D3DFMT_UNKNOWN},
        FormatCase{kQet, 'N', kEnv, true, D3DFMT_R5G6B5}, FormatCase{kQet, 'C', kUI, false, D3DFMT_R5G6B5},
        FormatCase{kQes, 'A', kUI, true, D3DFMT_A4R4G4B4}, FormatCase{kQes, 'C', kModel, false, D3DFMT_A8R8G8B8},
        FormatCase{kQes, 'a', kUI, true, D3DFMT_A4R4G4B4}, FormatCase{kQes, 'a', kFx, true, D3DFMT_A1R5G5B5},
        FormatCase{kQes, 'a', kEnv, false, D3DFMT_A8R8G8B8}, FormatCase{kQes, 'N', kUI, true, D3DFMT_X1R5G5B5},
        FormatCase{kQes, 'N', kModel, false, D3DFMT_X8R8G8B8}, FormatCase{kQes, 'z', kFx, false, D3DFMT_R5G6B5}));

struct MipCase {
    TextureTable eTable;
    int nDetail;
    int nIndex;
    bool bMipmapped;
};

class MipmapTable : public testing::TestWithParam<MipCase> {};

TEST_P(MipmapTable, ByTableDetailAndIndex) {
    const MipCase& c = GetParam();
    EXPECT_EQ(IsMipmappedEntry(c.eTable, c.nDetail, c.nIndex), c.bMipmapped)
        << int(c.eTable) << " " << c.nDetail << " " << c.nIndex;
}

// The pairs sit on the limits. Interface pictures have no levels even at detail 100; effects start
// at 10 and environment at 20. Models have them at 50 even for index 0; from 30 to 49 only indices
// 12 to 399 do, and at 29 index 200 no longer does.
INSTANTIATE_TEST_SUITE_P(Table, MipmapTable,
                         testing::Values(MipCase{kUI, 100, 5, false}, MipCase{kFx, 9, 0, false},
                                         MipCase{kFx, 10, 0, true}, MipCase{kEnv, 19, 0, false},
                                         MipCase{kEnv, 20, 0, true}, MipCase{kModel, 50, 0, true},
                                         MipCase{kModel, 49, 11, false}, MipCase{kModel, 40, 12, true},
                                         MipCase{kModel, 39, 11, false}, MipCase{kModel, 30, 12, true},
                                         MipCase{kModel, 30, 399, true}, MipCase{kModel, 30, 400, false},
                                         MipCase{kModel, 29, 200, false}));

} // namespace
