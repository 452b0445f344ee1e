// The title table of message 4047, the text rendering rules, the plate sizes and drawing, and the title
// pictures with their frames and retry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/ui_font.h"
#include "social/title_messages.h"
#include "social/title_pictures.h"
#include "title_test_support.h"

namespace {

using titletest::FakeRankTitleFiles;
using titletest::g_uTicks;
using titletest::g_vSprites;
using titletest::MakeRecord;
using titletest::TitleTable;
using titletest::TitleTest;

TEST_F(TitleTest, ACountAbove64ReadsTheWholeTableAndTheLastRecordOfAnIndexWins) {
    // A record is 44 bytes, and six more than the minimum make room for the announced 70.
    TitleTable table(kTitleTableMinSize + 6 * 44);
    table.Count(70);
    // Puts indexes 1 to 63 into records 0 to 62, which fills each usable entry once and leaves
    // record 63 for the duplicate.
    for (int i = 0; i < 63; ++i) {
        table.Record(i, MakeRecord(int16_t(i + 1), 1, "first"));
    }
    table.Record(63, MakeRecord(5, 2, "second")); // record 64, a duplicate of index 5
    OnReceiveTitleTable(table.Data());
    for (int i = 1; i < kTitleCount; ++i) {
        EXPECT_EQ(g_aTitleTable[i].loaded, 1) << i;
    }
    EXPECT_STREQ(g_aTitleTable[5].record.text, "second");
    EXPECT_EQ(g_aTitleTable[5].record.plateStyle, 2);
    // Index 0 is not a title, so its entry stays empty even after a full table.
    EXPECT_EQ(g_aTitleTable[0].loaded, 0);
}

TEST_F(TitleTest, ANegativeCountEmptiesTheTable) {
    // Planted by hand, so that the emptying can be seen. The record for index 3 is in the message
    // too, but a count of -1 means it is not read.
    g_aTitleTable[9].loaded = 1;
    TitleTable table;
    table.Count(-1).Record(0, MakeRecord(3, 1));
    OnReceiveTitleTable(table.Data());
    for (const TitleEntry& r : g_aTitleTable) {
        EXPECT_EQ(r.loaded, 0);
    }
}

TEST_F(TitleTest, AShortTableIsIgnored) {
    g_aTitleTable[9].loaded = 1;
    // One byte short of the minimum.
    TitleTable table(kTitleTableMinSize - 1);
    table.Count(1).Record(0, MakeRecord(3, 1));
    OnReceiveTitleTable(table.Data());
    // The size is checked before anything is cleared: the old entry is still there and the new one
    // was not taken.
    EXPECT_EQ(g_aTitleTable[9].loaded, 1);
    EXPECT_EQ(g_aTitleTable[3].loaded, 0);
}

// The limits are tested from both sides: index 63 and style 8 are kept, 64 and 9 are skipped. A
// look never costs the record its place: middle 9 becomes 1 and emblem 20 becomes 0, while middle
// 6 and emblem 14 pass unchanged.
struct RecordCase {
    const char* szName;
    int16_t nIndex;
    uint8_t byStyle, byMiddle, byEmblem;
    bool bKept;
    uint8_t byMiddleKept, byEmblemKept;
};

// Indexes and styles out of range are skipped; looks out of range fold to their defaults.
const RecordCase kRecordCases[] = {
    {"index_0", 0, 1, 1, 0, false, 0, 0},
    {"index_64", 64, 1, 1, 0, false, 0, 0},
    {"index_negative", -2, 1, 1, 0, false, 0, 0},
    {"style_0", 4, 0, 1, 0, false, 0, 0},
    {"style_9", 4, 9, 1, 0, false, 0, 0},
    {"style_8_index_63", 63, 8, 6, 14, true, 6, 14},
    {"middle_9_emblem_20_fold", 4, 1, 9, 20, true, 1, 0},
    {"middle_0_folds", 4, 3, 0, 1, true, 1, 1},
};

class TitleRecords : public TitleTest, public testing::WithParamInterface<RecordCase> {};

TEST_P(TitleRecords, AreKeptOrSkipped) {
    const RecordCase& c = GetParam();
    TitleRecord r = MakeRecord(c.nIndex, c.byStyle);
    r.middleLook = c.byMiddle;
    r.emblemLook = c.byEmblem;
    std::memset(r.text, 'A', sizeof(r.text)); // no terminator on the wire
    TitleTable table;
    table.Count(1).Record(0, r);
    OnReceiveTitleTable(table.Data());
    int nLoaded = 0;
    for (const TitleEntry& e : g_aTitleTable) {
        // Adds up the whole table, so a record filed under a wrong index is noticed as well.
        nLoaded += e.loaded;
    }
    EXPECT_EQ(nLoaded, c.bKept ? 1 : 0);
    if (c.bKept) {
        // The index may be used only for a kept case; the skipped ones include -2 and 64, which
        // lie outside the table.
        const TitleEntry& e = g_aTitleTable[c.nIndex];
        EXPECT_EQ(e.record.middleLook, c.byMiddleKept);
        EXPECT_EQ(e.record.emblemLook, c.byEmblemKept);
        EXPECT_EQ(std::strlen(e.record.text), 27u) << "byte 27 is forced to NUL";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleRecords, testing::ValuesIn(kRecordCases),
                         [](const testing::TestParamInfo<RecordCase>& i) { return std::string(i.param.szName); });

TEST_F(TitleTest, ANewTableReleasesTheTextTextures) {
    LoadTitle(4, 1, 100);
    TitleTable table;
    // A count of 0 is a valid table that empties the old one, and the texture has to go with its
    // entry.
    table.Count(0);
    OnReceiveTitleTable(table.Data());
    EXPECT_EQ(m_files.nReleased, 1);
    EXPECT_EQ(g_aTitleTable[4].textTexture, nullptr);
}

// nFontHeight is negative in the way GDI takes a character height rather than a cell height. A
// record height of 20 gives -40; 50 is out of range, becomes 15 and gives -30.
struct FontCase {
    const char* szName;
    uint8_t byFace, byHeight;
    int nFontHeight, nWeight;
    const char16_t* szFace;
};

// Twice the font height as a character height; 15 for a height outside 8..40; face 2 bold, face 0 (and
// above 7) the interface face in bold.
const FontCase kFontCases[] = {
    {"height_50_is_15", 1, 50, -30, 400, u"Microsoft JhengHei"},
    {"height_7_is_15", 3, 7, -30, 400, u"DFKai-SB"},
    {"height_40", 7, 40, -80, 400, u"KaiTi"},
    {"face_2_bold", 2, 8, -16, 700, u"Microsoft JhengHei"},
    {"face_0_interface_bold", 0, 20, -40, 700, u"Tahoma"},
    {"face_9_is_face_0", 9, 20, -40, 700, u"Tahoma"},
};

class TitleTextFont : public TitleTest, public testing::WithParamInterface<FontCase> {};

TEST_P(TitleTextFont, FollowsTheRecord) {
    const FontCase& c = GetParam();
    char szOldFace[sizeof(g_szUIFontFace)];
    std::memcpy(szOldFace, g_szUIFontFace, sizeof(szOldFace));
    // Faces 0 and 9 use the interface face, so it has to be a known one here.
    std::strcpy(g_szUIFontFace, "Tahoma");
    TitleEntry e;
    e.record = MakeRecord(3, 1);
    e.record.fontFace = c.byFace;
    e.record.fontHeight = c.byHeight;
    RenderTitleText(e);
    // Put back before the checks, so that a fatal one cannot leave the changed face to later
    // tests.
    std::memcpy(g_szUIFontFace, szOldFace, sizeof(szOldFace));
    // The attempt is marked even though no texture came of it.
    EXPECT_EQ(e.textTried, 1);
    ASSERT_EQ(m_files.vFontHeights.size(), 1u);
    EXPECT_EQ(m_files.vFontHeights[0], c.nFontHeight);
    EXPECT_EQ(m_files.vFontWeights[0], c.nWeight);
    EXPECT_EQ(m_files.vFontFaces[0], c.szFace);
    EXPECT_EQ(e.textTexture, nullptr) << "no font, no texture";
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleTextFont, testing::ValuesIn(kFontCases),
                         [](const testing::TestParamInfo<FontCase>& i) { return std::string(i.param.szName); });

TEST_F(TitleTest, AnEmptyInterfaceFaceFallsBackToJhengHei) {
    char szOldFace[sizeof(g_szUIFontFace)];
    std::memcpy(szOldFace, g_szUIFontFace, sizeof(szOldFace));
    // One NUL is enough to empty the face; the whole buffer is put back below.
    g_szUIFontFace[0] = 0;
    TitleEntry e;
    e.record = MakeRecord(3, 1);
    RenderTitleText(e);
    std::memcpy(g_szUIFontFace, szOldFace, sizeof(szOldFace));
    ASSERT_EQ(m_files.vFontFaces.size(), 1u);
    EXPECT_EQ(m_files.vFontFaces[0], u"Microsoft JhengHei");
}

TEST_F(TitleTest, NoDeviceOrNoTextRendersNothing) {
    TitleEntry e;
    e.record = MakeRecord(3, 1, "");
    // Two separate reasons to stop: this entry has a device but no text, the next one a text but
    // no device.
    RenderTitleText(e);
    m_files.bDevice = false;
    TitleEntry f;
    f.record = MakeRecord(3, 1);
    RenderTitleText(f);
    // Both count as tried, and the empty list below shows that no font was even asked for.
    EXPECT_EQ(e.textTried, 1);
    EXPECT_EQ(f.textTried, 1);
    EXPECT_TRUE(m_files.vFontHeights.empty());
}

TEST_F(TitleTest, ATextOfSpacesHasNoInkAndAMiddleOf10) {
    m_files.bRealFonts = true;
    AddLayer(1, "glow", 120, 10, 96);
    g_aTitleTable[6].loaded = 1;
    // The entry is filled in by hand and has no texture yet, so asking for the widths has to
    // render the text first.
    g_aTitleTable[6].record = MakeRecord(6, 1, "     ");
    float l = 0, m = 0, r = 0;
    ASSERT_TRUE(GetPlatePartWidths(g_aTitleTable[6], &l, &m, &r));
    EXPECT_EQ(m_files.vFontHeights.size(), 1u) << "the text was rendered";
    EXPECT_TRUE(m_files.vTextTextures.empty()) << "no ink, no texture";
    EXPECT_EQ(g_aTitleTable[6].textTexture, nullptr);
    // Without ink there is no text width to add, and 10 is what remains for the middle.
    EXPECT_EQ(m, 10.0f);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(GetTitlePlateSize(6, &w, &h));
    // The end parts count at half their picture width: 120 gives 60 and 96 gives 48, with the
    // middle of 10 between them.
    EXPECT_EQ(w, 60 + 10 + 48);
    // The missing texture alone would look like a text not yet rendered; the mark set by the first
    // attempt prevents a second one.
    EXPECT_EQ(m_files.vFontHeights.size(), 1u) << "rendered at most once";
}

TEST_F(TitleTest, ARealTextGetsAPowerOfTwoTextureOfItsBitmap) {
    m_files.bRealFonts = true;
    TitleEntry e;
    e.record = MakeRecord(3, 1, "Hero of the North");
    RenderTitleText(e);
    ASSERT_EQ(m_files.vTextTextures.size(), 1u);
    const auto [tw, th] = m_files.vTextTextures[0];
    // A power of two shares no bit with the number below it: 64 & 63 is 0, 48 & 47 is not. Zero
    // would pass too, which the size checks below rule out.
    EXPECT_EQ(tw & (tw - 1), 0) << tw;
    EXPECT_EQ(th & (th - 1), 0) << th;
    EXPECT_GT(tw, 8);
    EXPECT_GE(th, 30 + 8) << "the character height is 30 and the bitmap has 8 more";
}

TEST_F(TitleTest, ThePlateIsItsGlowPartsAndHalfTheText) {
    AddLayer(2, "glow", 120, 10, 96);
    LoadTitle(12, 2, 180);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(GetTitlePlateSize(12, &w, &h));
    // 60 for the left part, 96 for the middle and 48 for the right. The middle is half of the
    // text's 180 pixels, 90, and 6 more.
    EXPECT_EQ(w, 204);
    EXPECT_EQ(h, 40);
    // The emblem selects the "L" left part, which this style does not have.
    LoadTitle(13, 2, 180, 3);
    EXPECT_FALSE(GetTitlePlateSize(13, &w, &h));
}

TEST_F(TitleTest, AMissingGlowPartMeansNoPlate) {
    // Only two of the three glow parts exist.
    m_files.Add("look_s2_N_glow", 120, 80);
    m_files.Add("look_s2_M_glow", 10, 80);
    LoadTitle(12, 2, 180);
    int32_t w = -1, h = -1;
    EXPECT_FALSE(GetTitlePlateSize(12, &w, &h));
    DrawTitlePlate(12, 0, 0, 204, 40);
    // The two parts that were found are not drawn either: a plate appears whole or not at all.
    EXPECT_TRUE(g_vSprites.empty());
    // The second request must not add to this number, or a style with a missing picture would
    // search the disk on each frame.
    const size_t uProbes = m_files.vProbed.size();
    EXPECT_FALSE(GetTitlePlateSize(12, &w, &h));
    EXPECT_EQ(m_files.vProbed.size(), uProbes) << "a missing picture is looked for only once";
}

TEST_F(TitleTest, PicturesAreProbedInExtensionOrder) {
    m_files.Add("look_spark", 8, 8, "bmp");
    int32_t w = 0, h = 0;
    EXPECT_NE(LoadRankTitleFile("look_spark", &w, &h), nullptr);
    EXPECT_EQ(w, 8);
    const std::vector<std::string> vExpected = {"UI\\RankTitle\\look_spark.png", "UI\\RankTitle\\look_spark.jpg",
                                                "UI\\RankTitle\\look_spark.jpeg", "UI\\RankTitle\\look_spark.bmp"};
    // The search stops at the first hit: three misses, then the bmp, and no extension after it.
    EXPECT_EQ(m_files.vProbed, vExpected);
}

TEST(TitleRange, TitlesOutsideOneTo63DrawAndAnswerNothing) {
    // 0 and 64 are the nearest values outside the range, -1 and 99 lie further out. Each function
    // has to check the number before it uses it as an index.
    for (int32_t n : {0, 64, -1, 99}) {
        int32_t w = 7, h = 7;
        EXPECT_FALSE(GetTitlePlateSize(n, &w, &h)) << n;
        EXPECT_FALSE(GetTitlePictureSize(n, 100, &w, &h)) << n;
        EXPECT_EQ(GetTitlePicture(n, &w, &h), nullptr) << n;
        DrawTitlePlate(n, 0, 0, 100, 40); // must not touch any table
    }
}

TEST_F(TitleTest, ThePlateDrawsItsLayersTextAndNoSweepOutsideItsWindow) {
    AddLayer(2, "glow", 120, 10, 96);
    AddLayer(2, "plate", 120, 10, 96);
    LoadTitle(12, 2, 180);
    g_aTitleTable[12].record.plateTint = 0x00FF0000;
    g_uTicks = 2000; // t = 2 s: the sweep is past its 1.2 s
    DrawTitlePlate(12, 100.0f, 50.0f, 408.0f, 80.0f);
    // Sprites are recorded in drawing order, back to front: 0 to 2 are the glow, 3 to 5 the plate
    // and 6 the text. The indexes below rely on this.
    ASSERT_EQ(g_vSprites.size(), 7u) << "3 glow, 3 plate, the text";
    // ratio 2: scale (1, 1); left at x, middle at x + 60 x 2 stretched to 96 x 2, right at x + 156 x 2.
    EXPECT_EQ(g_vSprites[0].fX, 100.0f);
    // The plate is drawn at twice its 204 x 40, while its pictures are made at double size, so the
    // end parts come out unscaled.
    EXPECT_EQ(g_vSprites[0].fScaleX, 1.0f);
    EXPECT_EQ(g_vSprites[0].fScaleY, 1.0f);
    EXPECT_EQ(g_vSprites[1].fX, 220.0f);
    // The middle picture is 10 wide and is stretched to 96 x 2 = 192.
    EXPECT_FLOAT_EQ(g_vSprites[1].fScaleX, 192.0f / 10.0f);
    EXPECT_EQ(g_vSprites[2].fX, 412.0f);
    // The glow breathes with a period of 2.2 s, and its alpha moves between 0.45 and 0.9.
    const float fPulse = std::sin(2.0f * 6.28318530718f / 2.2f) * 0.5f + 0.5f;
    EXPECT_EQ(g_vSprites[0].dwColour >> 24, uint32_t((0.45f * fPulse + 0.45f) * 255.0f));
    // Each channel goes 0.45 of the way to white: 0 becomes 114, which is 0x72, and the red at 255
    // stays.
    EXPECT_EQ(g_vSprites[0].dwColour & 0xFFFFFF, 0xFF7272u) << "the tint lightened by 0.45";
    EXPECT_EQ(g_vSprites[3].dwColour, 0xFFFF0000u) << "the plate in its tint";
    // The text centred on (x + (60 + 48) x 2, y + 22.5 x 2).
    EXPECT_EQ(g_vSprites[6].pTexture, g_aTitleTable[12].textTexture);
    // Compares the middle of the sprite, which is 180 x 38 here: x is 100 + 216 = 316 and y is 50
    // + 45 = 95.
    EXPECT_FLOAT_EQ(g_vSprites[6].fX + 180.0f / 2.0f, 100.0f + 216.0f);
    EXPECT_FLOAT_EQ(g_vSprites[6].fY + 38.0f / 2.0f, 50.0f + 45.0f);
}

TEST_F(TitleTest, TheSweepIsClippedToTheMiddle) {
    AddLayer(2, "glow", 120, 10, 96);
    m_files.Add("look_sweep", 64, 20);
    LoadTitle(12, 2, 180);
    g_uTicks = 600000; // wraps to t = 0: p = 0, the band starts half outside the middle
    DrawTitlePlate(12, 0.0f, 0.0f, 204.0f, 40.0f);
    // The sweep lies above the glow and below the text, so it is sprite 3.
    ASSERT_EQ(g_vSprites.size(), 5u) << "3 glow, the sweep, the text";
    const titletest::SpriteCall& s = g_vSprites[3];
    // half = 32 units, b = 60 - 16 = 44; clipped to [60, 76]: source x 32, width 32.
    EXPECT_EQ(s.source.left, 32);
    EXPECT_EQ(s.source.right - s.source.left, 32);
    EXPECT_EQ(s.source.bottom, 20);
    EXPECT_EQ(s.fX, 60.0f);
    EXPECT_EQ(s.fY, 11.0f);
    EXPECT_EQ(s.dwColour, 0xB3FFFFFFu);
}

TEST_F(TitleTest, SparksShowOnlyWhileTheirWaveIsAbove02) {
    AddLayer(2, "glow", 120, 10, 96);
    m_files.Add("look_spark", 16, 16);
    // A text width of 0 leaves no text sprite, so only the three glow parts and the sparks are in
    // the list.
    LoadTitle(12, 2, 0);
    g_uTicks = 0;
    DrawTitlePlate(12, 0.0f, 0.0f, 100.0f, 40.0f);
    int nSparks = 0;
    for (int k = 0; k < 5; ++k) {
        // Each spark is 0.37 of a turn behind the one before. At tick 0 the sines are about 0,
        // 0.73, -1.0, 0.64 and 0.13, so sparks 1 and 3 show and the list has five sprites.
        nSparks += std::sin(float(k) * 0.37f * 6.28318530718f) > 0.2f ? 1 : 0;
    }
    EXPECT_EQ(g_vSprites.size(), 3u + size_t(nSparks));
    // Spark 1 (0.50, 0.10) at s = sin(0.37 x 2 pi): centred on (50, 4).
    const float s = std::sin(0.37f * 6.28318530718f);
    // Spark 0 has a wave of 0 and is not drawn, so the first sprite after the glow is spark 1.
    const titletest::SpriteCall& c = g_vSprites[3];
    // The size changes with the scale, so the middle is compared and not the corner: 0.50 x 100
    // and 0.10 x 40.
    EXPECT_FLOAT_EQ(c.fX + 16.0f * c.fScaleX / 2.0f, 50.0f);
    EXPECT_FLOAT_EQ(c.fY + 16.0f * c.fScaleY / 2.0f, 4.0f);
    // The wave is also the opacity: 0.729 x 255 is cut to 185.
    EXPECT_EQ(c.dwColour >> 24, uint32_t(s * 255.0f));
}

TEST_F(TitleTest, ThreeFramesAnimateAtTheirFrameTime) {
    // Each frame has another extension, so the extensions have to be tried again for each frame.
    m_files.Add("7_0", 64, 32);
    m_files.Add("7_1", 64, 32, "jpg");
    m_files.Add("7_2", 64, 32, "tga");
    int32_t w = 0, h = 0;
    // Asking for the size is what loads the frames and sets the frame time; GetTitlePicture
    // afterwards only picks one of them.
    ASSERT_TRUE(GetTitlePictureSize(7, 150, &w, &h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
    EXPECT_EQ(g_aTitlePictures[7].frameCount, 3);
    // 1000 / 150 is 6, and 6 mod 3 is frame 0.
    g_uTicks = 1000;
    EXPECT_EQ(GetTitlePicture(7, &w, &h), m_files.TextureOf("UI\\RankTitle\\7_0.png"));
    g_uTicks = 1200; // (1200 / 150) mod 3 = 2
    EXPECT_EQ(GetTitlePicture(7, &w, &h), m_files.TextureOf("UI\\RankTitle\\7_2.tga"));
}

TEST_F(TitleTest, AStillPictureIsOneFrameWhateverTheFrameTime) {
    m_files.Add("7", 40, 20, "jpeg");
    // A first frame exists as well, but the file without a number comes first and the frames are
    // not used.
    m_files.Add("7_0", 64, 32);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(GetTitlePictureSize(7, 0, &w, &h));
    EXPECT_EQ(g_aTitlePictures[7].frameMs, 100) << "a frame time below 1 is 100";
    EXPECT_EQ(g_aTitlePictures[7].frameCount, 1);
    // With one frame any tick gives the same picture.
    g_uTicks = 12345;
    EXPECT_EQ(GetTitlePicture(7, &w, &h), m_files.TextureOf("UI\\RankTitle\\7.jpeg"));
    EXPECT_EQ(w, 40);
}

TEST_F(TitleTest, AMissingPictureIsTriedAgainAfterTenSeconds) {
    g_uTicks = 1000;
    int32_t w = 0, h = 0;
    EXPECT_EQ(GetTitlePicture(9, &w, &h), nullptr) << "the getter never loads";
    EXPECT_TRUE(m_files.vProbed.empty());
    EXPECT_FALSE(GetTitlePictureSize(9, 100, &w, &h));
    const size_t uFirst = m_files.vProbed.size();
    EXPECT_GT(uFirst, 0u);
    // 1000 + 10000 is 11000, which becomes 11001. An odd time can never be 0, not even when the
    // tick count wraps around.
    EXPECT_EQ(g_aTitlePictures[9].retryAt, 11001u) << "now + 10 s with the lowest bit set";
    m_files.Add("9", 30, 30);
    // The file is there by now, but the retry time is one tick away, so the disk is not searched.
    g_uTicks = 11000;
    EXPECT_FALSE(GetTitlePictureSize(9, 100, &w, &h));
    EXPECT_EQ(m_files.vProbed.size(), uFirst) << "not before the retry time";
    // Reaching the retry time exactly is enough.
    g_uTicks = 11001;
    EXPECT_TRUE(GetTitlePictureSize(9, 100, &w, &h));
    EXPECT_EQ(w, 30);
}

TEST_F(TitleTest, NoDeviceLoadsNoPictureButStillWaits) {
    m_files.bDevice = false;
    m_files.Add("9", 30, 30);
    int32_t w = 0, h = 0;
    EXPECT_FALSE(GetTitlePictureSize(9, 100, &w, &h));
    m_files.bDevice = true;
    // The device is back and the file exists, but the failed attempt has started the wait all the
    // same.
    EXPECT_FALSE(GetTitlePictureSize(9, 100, &w, &h));
    // Ten seconds from tick 0, with the lowest bit set.
    g_uTicks = 10001;
    EXPECT_TRUE(GetTitlePictureSize(9, 100, &w, &h));
}

// Colour words and gradients.
TEST(TitleColours, LerpAlphaAndGradients) {
    // The alpha bytes of both colours are dropped, and 127.5 is cut to 0x7F, not rounded up.
    EXPECT_EQ(LerpColor(0xFF000000u, 0x00FFFFFFu, 0.5f), 0x007F7F7Fu) << "alpha 0";
    // The alpha is held within 0 and 1, so -1 gives 0x00 and 2 gives 0xFF. The old alpha byte is
    // replaced, not multiplied.
    EXPECT_EQ(SetColorAlpha(0x12345678u, -1.0f), 0x00345678u);
    EXPECT_EQ(SetColorAlpha(0x12345678u, 2.0f), 0xFF345678u);
    EXPECT_EQ(SetColorAlpha(0x00345678u, 0.5f), 0x7F345678u);
    // Two stops at one position have no distance between them to divide by, so the position itself
    // must be settled by the first stop and anything beyond it by the last.
    const GradientStop aSame[] = {{0.5f, 0x000000}, {0.5f, 0xFFFFFF}};
    EXPECT_EQ(SampleGradient(aSame, 2, 0.5f), 0x000000u) << "on the first stop";
    EXPECT_EQ(SampleGradient(aSame, 2, 0.7f), 0xFFFFFFu) << "beyond the last";
    // With saturation 0.75 the low channels are a quarter of 255, 63.75, cut to 0x3F. A hue of 1/3
    // is pure green.
    EXPECT_EQ(HsvToRgb(0.0f, 0.75f, 1.0f), 0xFF3F3Fu);
    EXPECT_EQ(HsvToRgb(1.0f / 3.0f, 1.0f, 1.0f), 0x00FF00u);
}

struct GradientCase {
    const char* szName;
    uint8_t byGradient;
    uint32_t dwTextColour;
    // fInk is the height within the ink, 0 at its top and 1 at its bottom, and values outside are
    // held to that range. fColumn is the place across the text, which the rainbow goes by.
    float fInk, fColumn;
    uint32_t dwExpected;
};

// Gradients 0, 1 and the out-of-range 11 are all gold. Gradient 5 is built from the text colour,
// which stands unchanged in the middle. The top goes 0.55 of the way to white, so 0x20 = 32
// becomes 32 + 223 x 0.55 = 154 = 0x9A. The bottom keeps 0.55 of each channel, so 32 becomes 17 =
// 0x11.
const GradientCase kGradientCases[] = {
    {"gold_top", 0, 0, 0.0f, 0.0f, 0xFFF8C8},
    {"gold_clamped_below", 1, 0, -1.0f, 0.0f, 0xFFF8C8},
    {"gold_clamped_above", 11, 0, 2.0f, 0.0f, 0xFFCE40},
    {"silver_045", 2, 0, 0.45f, 0.0f, 0xD2DCEA},
    {"pearl_half", 4, 0, 0.5f, 0.0f, 0xEDEFF2},
    {"flame_bottom", 7, 0, 1.0f, 0.0f, 0xDC2814},
    {"jade_middle", 9, 0, 0.5f, 0.0f, 0x50DC96},
    {"own_colour_top", 5, 0x204060, 0.0f, 0.0f, 0x9AA9B7},
    {"own_colour_middle", 5, 0x204060, 0.5f, 0.0f, 0x204060},
    {"own_colour_bottom", 5, 0x204060, 1.0f, 0.0f, 0x112334},
    {"rainbow_left", 6, 0, 0.3f, 0.0f, 0xFF3F3F},
};

class TitleGradient : public testing::TestWithParam<GradientCase> {};

TEST_P(TitleGradient, GivesTheStopColour) {
    const GradientCase& c = GetParam();
    TitleRecord r = MakeRecord(1, 1);
    r.textGradient = c.byGradient;
    r.textColor = c.dwTextColour;
    EXPECT_EQ(SampleTitleTextColour(r, c.fInk, c.fColumn), c.dwExpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleGradient, testing::ValuesIn(kGradientCases),
                         [](const testing::TestParamInfo<GradientCase>& i) { return std::string(i.param.szName); });

// One ink pixel in the middle of a 9 x 9 bitmap in a 16 x 16 texture: the ink in its colour, the outline
// around it within dr^2 + dc^2 <= 10, nothing beyond or outside the bitmap.
TEST(TitleTexels, InkGlowAndOutlineFromACoverageBitmap) {
    std::vector<uint8_t> vCoverage(81, 0);
    vCoverage[4 * 9 + 4] = 255;
    // Filled with a marker so that a texel the function skips is noticed. The zeros expected
    // below, inside the bitmap and in the padding up to 16, all have to be written.
    std::vector<uint32_t> vTexels(16 * 16, 0xDEADBEEF);
    const TitleRecord r = MakeRecord(1, 1);
    ASSERT_TRUE(BuildTitleTexels(vCoverage.data(), 9, 9, r, vTexels.data(), 16, 16, 16));
    auto At = [&](int nRow, int nColumn) { return vTexels[size_t(nRow) * 16 + size_t(nColumn)]; };
    // The gradient is measured over the rows that have ink, so row 4 counts as the top although
    // the bitmap starts at row 0.
    EXPECT_EQ(At(4, 4), 0xFFFFF8C8u) << "full ink at the first ink row: the gradient's top";
    EXPECT_EQ(At(6, 4), 0xFF140A06u) << "outline (20, 10, 6), opaque";
    EXPECT_EQ(At(7, 5), 0xFF140A06u) << "3^2 + 1^2 = 10 is inside";
    EXPECT_EQ(At(7, 6), 0u) << "3^2 + 2^2 = 13 is outside";
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_EQ(At(4, 12), 0u) << "outside the bitmap";
    EXPECT_EQ(At(15, 15), 0u);
}

TEST(TitleTexels, HalfCoverageBlendsInkOverOutline) {
    // Two ink pixels: 255 at (1, 1) and 128 at (1, 2); the 128 pixel has glow 255.
    std::vector<uint8_t> vCoverage(4 * 4, 0);
    vCoverage[1 * 4 + 1] = 255;
    vCoverage[1 * 4 + 2] = 128;
    std::vector<uint32_t> vTexels(4 * 4, 0);
    TitleRecord r = MakeRecord(1, 1);
    // White ink makes the blend easy to follow, as all three channels start from 255.
    r.textGradient = 4; // white at the first ink row
    ASSERT_TRUE(BuildTitleTexels(vCoverage.data(), 4, 4, r, vTexels.data(), 4, 4, 4));
    // The ink lies over the outline with c = 0.502, and the outline supplies the remaining 0.498.
    // The sum a is 1, so red is 128 + 20 x 0.498, cut to 137. Green is 132 and blue 130 in the
    // same way.
    const float c = 128.0f / 255.0f;
    const float a = (1.0f - c) + c; // glow 1
    const uint32_t uRed = uint32_t((255.0f * c + 20.0f * (1.0f - c)) / a);
    const uint32_t uBlue = uint32_t((255.0f * c + 6.0f * (1.0f - c)) / a);
    EXPECT_EQ(vTexels[1 * 4 + 2],
              0xFF000000u | (uRed << 16) | (uint32_t((255.0f * c + 10.0f * (1.0f - c)) / a) << 8) | uBlue);
}

TEST(TitleTexels, NoInkIsNoTexture) {
    std::vector<uint8_t> vCoverage(16, 0);
    std::vector<uint32_t> vTexels(16, 0);
    // False tells the caller that there is nothing to make a texture from, which is how a text of
    // spaces ends up without one.
    EXPECT_FALSE(BuildTitleTexels(vCoverage.data(), 4, 4, MakeRecord(1, 1), vTexels.data(), 4, 4, 4));
}

} // namespace
