// SpriteDesc: the record's start values, colour packing, routing by kind and picture code, the quads'
// vertex values, the model glow's pulse, on the null back end.
#include <climits>
#include <cmath>
#include <string>

#include "casino/casino_pictures.h"
#include "core/render_hooks.h"
#include "models/models_services.h"
#include "render/sprite_desc.h"
#include "sprite_test_support.h"
#include "trade/preview_slots.h"
#include "world/kx_font2.h"

namespace {

using namespace plat;
using qeltest::DrawVertices;
using qeltest::SpriteDrawTest;

// The fields are filled with non-default values first, so that a field Init forgets to clear shows
// up. Init and Reset differ on the guild list: Init leaves its id, mark number and mark name
// alone, while Reset sets the id back to 0. Code that reuses a record through Init therefore
// carries the old guild-list values along.
TEST(SpriteDescRecord, ResetAndInitStartValues) {
    SpriteDesc record;
    record.m_nGuildListId = 177305;
    record.m_nGuildListMark = 7;
    std::strcpy(record.m_szMarkName, "mark");
    record.m_nVisible = 0;
    record.m_nFrame = 4;
    record.m_dwHighlightColor = 0x12345678;
    std::strcpy(record.m_szText, "abc");
    record.Init(4, 77, 1.0f, 2.0f, 3.0f, 4.0f, 99, 0xFF112233);
    EXPECT_EQ(record.m_nKind, 4);
    EXPECT_EQ(record.m_nPicture, 77);
    EXPECT_EQ(record.m_dwColor, 0xFF112233u);
    EXPECT_EQ(record.m_nVisible, 1);
    EXPECT_EQ(record.m_nFrame, 0);
    EXPECT_EQ(record.m_dwHighlightColor, 0u);
    EXPECT_EQ(record.m_szText[0], 0);
    // With -1 no guild mark is chosen, and style 3 is the one that draws no frame; a freshly
    // initialised record with picture -1 thus comes out as a plain rectangle.
    EXPECT_EQ(record.m_nGuildMark, -1);
    EXPECT_EQ(record.m_nMarkFrameStyle, 3);
    EXPECT_EQ(record.m_nGuildListId, 177305) << "Init keeps the guild-list fields";
    EXPECT_EQ(record.m_nGuildListMark, 7);
    EXPECT_STREQ(record.m_szMarkName, "mark");
    record.Reset();
    // Kind 2 with picture -1 is the opaque rectangle route, so a reset record describes a grey
    // rectangle and names no texture set.
    EXPECT_EQ(record.m_nKind, 2);
    EXPECT_EQ(record.m_nPicture, -1);
    EXPECT_EQ(record.m_dwColor, 0xFFAAAAAAu);
    EXPECT_EQ(record.m_fScale, 1.0f);
    EXPECT_EQ(record.m_nListIndex, -1);
    EXPECT_EQ(record.m_nGuildListId, 0) << "Reset clears the guild-list id";
}

// The channels are signed 32-bit values and not bytes, because the cases feed in numbers beyond
// 255 and below 0.
struct PackCase {
    int32_t nRed, nGreen, nBlue, nAlpha;
    uint32_t dwPacked;
};

class ColorPacking : public ::testing::TestWithParam<PackCase> {};

TEST_P(ColorPacking, PacksLikeTheRecordColours) {
    const PackCase& rCase = GetParam();
    EXPECT_EQ(PackColorArgb(rCase.nRed, rCase.nGreen, rCase.nBlue, rCase.nAlpha), rCase.dwPacked);
}

// In the third row 0x1FF packs as 0xFF, 0x180 as 0x80 and 0x7F as itself: colour channels wrap to
// their low byte and do not saturate. Alpha follows another rule. The rows 0x01000000 and
// 0x01000001 differ by one, yet give alpha 1 and alpha 255, and -1 gives 255 as well.
INSTANTIATE_TEST_SUITE_P(Packing, ColorPacking,
                         ::testing::Values(PackCase{1, 2, 3, 4, 0x04010203}, PackCase{255, 255, 255, 255, 0xFFFFFFFF},
                                           PackCase{0x1FF, 0x180, 0x7F, 0, 0x00FF807F}, // channels keep their low byte
                                           PackCase{0, 0, 0, 256, 0xFF000000},          // alpha 256 or more: 255
                                           PackCase{0, 0, 0, 0x01000000, 0x01000000},   // ... or its top byte
                                           PackCase{0, 0, 0, 0x01000001, 0xFF000000},
                                           PackCase{0, 0, 0, -1, 0xFF000000}));

// The four bytes differ from each other, so two accessors that swapped their channels would fail
// here.
TEST(ColorBytes, SplitAPackedColour) {
    EXPECT_EQ(ColorAlpha(0x80FF4020), 0x80u);
    EXPECT_EQ(ColorRed(0x80FF4020), 0xFFu);
    EXPECT_EQ(ColorGreen(0x80FF4020), 0x40u);
    EXPECT_EQ(ColorBlue(0x80FF4020), 0x20u);
}

// What nIndex holds depends on the route: an offset into the range for pictures and plates, the
// negated code for a stretched set, and the code itself for texture sets and for -1 and -2.
struct RouteCase {
    int32_t nPicture;
    PictureRoute eRoute;
    int32_t nIndex;
};

class PictureCodes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(PictureCodes, SelectWhatIsDrawn) {
    // The picture code is streamed into each failure message, since the parameter struct itself
    // would not print readably.
    const PictureChoice choice = ClassifyPictureCode(GetParam().nPicture);
    EXPECT_EQ(choice.eRoute, GetParam().eRoute) << GetParam().nPicture;
    EXPECT_EQ(choice.nIndex, GetParam().nIndex) << GetParam().nPicture;
}

// Both ends of the ranges are probed. An offset counts from the end nearest zero: -31099 gives
// 31099 - 31000 = 99, and -30909 gives 30909 - 30310 = 599. Codes in the gaps, such as -30300 to
// -30309 and -30910 to -30999, fall through to the stretched set with their negated value.
// INT32_MIN has no positive counterpart in 32 bits, so its index is expected to be INT32_MAX.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PictureCodes,
    ::testing::Values(
        RouteCase{-31100, PictureRoute::ShopPreview, 0}, RouteCase{-31101, PictureRoute::DropListPreview, 0},
        RouteCase{-31102, PictureRoute::InspectPreview, 0}, RouteCase{-31103, PictureRoute::StretchedSet, 31103},
        RouteCase{-31000, PictureRoute::TitlePlate, 0}, RouteCase{-31099, PictureRoute::TitlePlate, 99},
        RouteCase{-30200, PictureRoute::TitlePicture, 0}, RouteCase{-30299, PictureRoute::TitlePicture, 99},
        RouteCase{-30310, PictureRoute::ExtraPicture, 0}, RouteCase{-30909, PictureRoute::ExtraPicture, 599},
        RouteCase{-30300, PictureRoute::StretchedSet, 30300}, RouteCase{-30309, PictureRoute::StretchedSet, 30309},
        RouteCase{-30910, PictureRoute::StretchedSet, 30910}, RouteCase{-30999, PictureRoute::StretchedSet, 30999},
        RouteCase{-30100, PictureRoute::SlotMachine, 0}, RouteCase{-30199, PictureRoute::SlotMachine, 99},
        RouteCase{-30000, PictureRoute::TuiTongZi, 0}, RouteCase{-30099, PictureRoute::TuiTongZi, 99},
        RouteCase{-29999, PictureRoute::StretchedSet, 29999}, RouteCase{-3, PictureRoute::StretchedSet, 3},
        RouteCase{-2, PictureRoute::ColorOrGuildMark, -2}, RouteCase{-1, PictureRoute::ColorOrGuildMark, -1},
        RouteCase{0, PictureRoute::TextureSet, 0}, RouteCase{526, PictureRoute::TextureSet, 526},
        RouteCase{INT32_MIN, PictureRoute::StretchedSet, INT32_MAX}));

// fX and fY are the cell's top left corner in texels; they count only where bCell is true.
struct OverlayCase {
    int32_t nCode;
    bool bCell;
    float fX, fY;
};

class OverlayCells : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(OverlayCells, CellOfUITexture338) {
    // The start value -1 is no valid cell corner, so the cases that expect (0, 0) pass only if the
    // function really wrote its outputs.
    float fX = -1.0f;
    float fY = -1.0f;
    EXPECT_EQ(OverlayCellOf(GetParam().nCode, &fX, &fY), GetParam().bCell) << GetParam().nCode;
    if (GetParam().bCell) {
        EXPECT_EQ(fX, GetParam().fX) << GetParam().nCode;
        EXPECT_EQ(fY, GetParam().fY) << GetParam().nCode;
    }
}

// Cells lie 35 texels apart. Codes 5 to 8 take columns 9 to 12 of the top row (9 x 35 = 315, 12 x
// 35 = 420), and 9 to 12 repeat the same four cells. From 116 on the second row is used: 125 is 9
// columns further, at (315, 35). Code 126 is back at (0, 0), which 2 and 4 share.
INSTANTIATE_TEST_SUITE_P(
    OverlayCodes, OverlayCells,
    ::testing::Values(OverlayCase{0, false, 0, 0}, OverlayCase{1, false, 0, 0}, OverlayCase{2, true, 0, 0},
                      OverlayCase{3, false, 0, 0}, OverlayCase{4, true, 0, 0}, OverlayCase{5, true, 315, 0},
                      OverlayCase{9, true, 315, 0}, OverlayCase{6, true, 350, 0}, OverlayCase{10, true, 350, 0},
                      OverlayCase{7, true, 385, 0}, OverlayCase{11, true, 385, 0}, OverlayCase{8, true, 420, 0},
                      OverlayCase{12, true, 420, 0}, OverlayCase{13, false, 0, 0}, OverlayCase{115, false, 0, 0},
                      OverlayCase{116, true, 0, 35}, OverlayCase{125, true, 315, 35}, OverlayCase{126, true, 0, 0}));

// The factor swings by 0.34 around the middle value 0.64. It falls first, reaching 0.30 after 500
// ms and 0.98 after 1500 ms, and the value at 2500 ms equals that at 500 ms because the period has
// started again.
TEST(GlowPulse, PeriodOf2000MsBetween030And098) {
    const struct {
        uint32_t uTime;
        float fFactor;
    } aCases[] = {{0, 0.64f}, {500, 0.30f}, {1000, 0.64f}, {1500, 0.98f}, {2000, 0.64f}, {2500, 0.30f}};
    for (const auto& rCase : aCases) {
        EXPECT_NEAR(GlowPulseFactor(rCase.uTime), rCase.fFactor, 1e-5f) << rCase.uTime;
    }
    // A step of 7 ms also visits times between the listed ones, to show that the curve does not
    // leave its range there. The 1e-6 allows for float rounding at the extremes.
    for (uint32_t t = 0; t < 2000; t += 7) {
        EXPECT_GE(GlowPulseFactor(t), 0.30f - 1e-6f);
        EXPECT_LE(GlowPulseFactor(t), 0.98f + 1e-6f);
    }
    EXPECT_EQ(PulseGlowColor(0xFFFFFFFF, 0.5f), 0x7F7F7F7Fu);
    EXPECT_EQ(PulseGlowColor(0xC8640A00, 0.3f), 0x3C1E0300u) << "each byte scaled and truncated";
}

// White has a texture of its own, which goes with its special treatment in the model drawing; the
// other colours tested share 56 and 122 in pairs, and green gets 123.
TEST(GlowPulse, TextureByHighlightColour) {
    EXPECT_EQ(GlowTextureOf(0xFFFFFFFF), 273);
    EXPECT_EQ(GlowTextureOf(0xFFFFFFAA), 56);
    EXPECT_EQ(GlowTextureOf(0xFFFF0000), 56);
    EXPECT_EQ(GlowTextureOf(0xFF8800BB), 122);
    EXPECT_EQ(GlowTextureOf(0xFF444488), 122);
    EXPECT_EQ(GlowTextureOf(0xFF00FF00), 123);
}

TEST_F(SpriteDrawTest, OnlyVisibleOneIsDrawn) {
    SpriteDesc record;
    record.Init(2, -1, 10, 10, 20, 20, 0, 0xFF00FF00);
    // The flag is compared with exactly 1: other non-zero values such as 2 and -1 hide the record
    // just as 0 does.
    for (int32_t nVisible : {0, 2, -1}) {
        record.m_nVisible = nVisible;
        DrawSpriteDesc(*m_pRender, &record);
    }
    // A null record is accepted and draws nothing, so a caller may pass one without a check of its
    // own.
    DrawSpriteDesc(*m_pRender, nullptr);
    EXPECT_TRUE(Draws().empty());
    // The same record now draws, which shows that the empty log above came from the flag and not
    // from its other fields.
    record.m_nVisible = 1;
    DrawSpriteDesc(*m_pRender, &record);
    EXPECT_EQ(Draws().size(), 1u);
}

TEST_F(SpriteDrawTest, PlainColourRectangles) {
    SpriteDesc record;
    record.Init(2, -1, 10, 20, 30, 40, 0, 0x80FF0000);
    DrawSpriteDesc(*m_pRender, &record);
    // Nothing but the picture code changes between the two draws, so the differing render states
    // below come from the code alone.
    record.m_nPicture = -2;
    DrawSpriteDesc(*m_pRender, &record);
    // ASSERT ends the test here if a draw is missing, before the log is indexed; the other tests
    // guard their indexing in the same way.
    ASSERT_EQ(Draws().size(), 2u);
    const NullDrawRecord& rOpaque = Draws()[0];
    const NullDrawRecord& rBlended = Draws()[1];
    EXPECT_EQ(rOpaque.aRender[D3DRS_ALPHABLENDENABLE], 0u) << "-1 is opaque";
    EXPECT_EQ(rBlended.aRender[D3DRS_ALPHABLENDENABLE], 1u) << "-2 is alpha-blended";
    EXPECT_EQ(rBlended.aRender[D3DRS_SRCBLEND], uint32_t(D3DBLEND_SRCALPHA));
    EXPECT_EQ(rBlended.aRender[D3DRS_DESTBLEND], uint32_t(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(rBlended.aRender[D3DRS_ALPHATESTENABLE], 0u);
    EXPECT_EQ(rBlended.aRender[D3DRS_ZWRITEENABLE], 0u);
    EXPECT_EQ(rBlended.aRender[D3DRS_ALPHAREF], 221u);
    EXPECT_EQ(rBlended.aStage[0][D3DTSS_ALPHAOP], uint32_t(D3DTOP_MODULATE));
    EXPECT_EQ(rOpaque.aTexture[0], 0u) << "no texture";
    EXPECT_EQ(rOpaque.dwFVF, 0x144u);
    EXPECT_EQ(rOpaque.call.eType, D3DPT_TRIANGLEFAN);
    const std::vector<ScreenVertex> v = DrawVertices(rOpaque);
    ASSERT_EQ(v.size(), 4u);
    // Corners run clockwise from the top left, the order the triangle fan needs. The right edge is
    // 10 + 30 = 40 and the bottom edge 20 + 40 = 60.
    const float afExpected[4][2] = {{10, 20}, {40, 20}, {40, 60}, {10, 60}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, afExpected[i][0]);
        EXPECT_EQ(v[i].y, afExpected[i][1]);
        EXPECT_EQ(v[i].z, 0.01f);
        EXPECT_EQ(v[i].rhw, 1.0f);
        // The opaque draw still carries alpha 0x80 in its vertices. What makes it opaque is the
        // disabled blending, not a changed colour.
        EXPECT_EQ(v[i].dwColor, 0x80FF0000u);
    }
}

TEST_F(SpriteDrawTest, TextureRectVertexValues) {
    IDirect3DTexture9* pTexture = MakeTexture(256, 128);
    // The source rectangle comes first (16, 8, 64 x 32), then the target (100, 50, 80 x 40). The
    // three calls differ in their last two arguments, the angle in radians and the scale.
    DrawTextureRect(*m_pRender, 16, 8, 64, 32, 100, 50, 80, 40, pTexture, 0xFF123456, 1, 0.0f, 1.0f);
    DrawTextureRect(*m_pRender, 16, 8, 64, 32, 100, 50, 80, 40, pTexture, 0xFF123456, 1, 0.05f, 2.0f);
    DrawTextureRect(*m_pRender, 16, 8, 64, 32, 100, 50, 80, 40, pTexture, 0xFF123456, 1, 1.5707964f, 1.0f);
    ASSERT_EQ(Draws().size(), 3u);
    const std::vector<ScreenVertex> v = DrawVertices(Draws()[0]);
    ASSERT_EQ(v.size(), 4u);
    const float afCorners[4][2] = {{100, 50}, {180, 50}, {180, 90}, {100, 90}};
    const float fU0 = 16.0f / 256, fV0 = 8.0f / 128;
    // The right and bottom edges are pulled in by half a texel, giving 79.5 / 256 and 39.5 / 128,
    // while the left and top edges stay exact. This keeps filtering from reaching into the
    // neighbouring picture of a shared texture.
    const float fU1 = 80.0f / 256 - 0.5f / 256, fV1 = 40.0f / 128 - 0.5f / 128;
    const float afUv[4][2] = {{fU0, fV0}, {fU1, fV0}, {fU1, fV1}, {fU0, fV1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, afCorners[i][0]) << i;
        EXPECT_EQ(v[i].y, afCorners[i][1]) << i;
        EXPECT_FLOAT_EQ(v[i].u, afUv[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].v, afUv[i][1]) << i;
        EXPECT_EQ(v[i].dwColor, 0xFF123456u);
    }
    EXPECT_EQ(Draws()[0].aTexture[0], HandleOf(pTexture));
    const std::vector<ScreenVertex> vScaled = DrawVertices(Draws()[1]);
    // The scaled rectangle grows away from its top left corner: 100 + 80 x 2 = 260 and 50 + 40 x 2
    // = 130.
    EXPECT_EQ(vScaled[2].x, 260.0f) << "an angle of 0.1 or less is no rotation; the scale grows the rectangle";
    EXPECT_EQ(vScaled[2].y, 130.0f);
    const std::vector<ScreenVertex> vTurned = DrawVertices(Draws()[2]);
    // The top left corner lies (-40, -20) from the centre. A quarter turn makes that (20, -40),
    // which is (160, 30) on the screen; the opposite corner goes from (40, 20) to (-20, 40), or
    // (120, 110). The tolerance is there because the angle is a rounded half pi.
    EXPECT_NEAR(vTurned[0].x, 160.0f, 1e-3f) << "a quarter turn about the centre (140, 70)";
    EXPECT_NEAR(vTurned[0].y, 30.0f, 1e-3f);
    EXPECT_NEAR(vTurned[2].x, 120.0f, 1e-3f);
    EXPECT_NEAR(vTurned[2].y, 110.0f, 1e-3f);
}

// Unlike DrawTextureRect, this function takes (100, 100) as the centre. At scale 2 the half sizes
// 10 and 5 become 20 and 10, so the quad spans 80 to 120 across and starts at 90 down.
TEST_F(SpriteDrawTest, CentredQuadSamplesEdgeMiddlesWhenTurned) {
    IDirect3DTexture9* pTexture = MakeTexture(64, 64);
    DrawTexturedQuad(*m_pRender, 0, 0, 32, 16, 100, 100, 20, 10, pTexture, 0xFFFFFFFF, 1, 0.0f, 2.0f);
    DrawTexturedQuad(*m_pRender, 0, 0, 32, 16, 100, 100, 20, 10, pTexture, 0xFFFFFFFF, 1, 0.785f, 1.0f);
    ASSERT_EQ(Draws().size(), 2u);
    const std::vector<ScreenVertex> vStraight = DrawVertices(Draws()[0]);
    EXPECT_EQ(vStraight[0].x, 80.0f);
    EXPECT_EQ(vStraight[0].y, 90.0f);
    EXPECT_EQ(vStraight[2].x, 120.0f);
    // The source edges are used as they are, without a half-texel inset: 32 / 64 and 16 / 64.
    EXPECT_EQ(vStraight[2].u, 0.5f);
    EXPECT_EQ(vStraight[2].v, 0.25f);
    const std::vector<ScreenVertex> vDiamond = DrawVertices(Draws()[1]);
    // Once turned, each vertex samples the middle of a source edge and not a corner. The first
    // takes the middle of the top edge, (16 / 64, 0), and the second the middle of the right edge,
    // (32 / 64, 8 / 64).
    const float afUv[4][2] = {{0.25f, 0.0f}, {0.5f, 0.125f}, {0.25f, 0.25f}, {0.0f, 0.125f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vDiamond[i].u, afUv[i][0]) << i;
        EXPECT_EQ(vDiamond[i].v, afUv[i][1]) << i;
    }
    // The cache shows the state left behind for later draws, whereas a draw record shows the state
    // at the moment of its draw.
    EXPECT_EQ(m_pRender->m_anRenderStateCache[D3DRS_ALPHAREF], 170) << "after the draw";
}

TEST_F(SpriteDrawTest, GradientQuadRestoresTheBlendAfterAdditive) {
    const float afCorners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Four different colours, so that a corner given its neighbour's colour is noticed.
    const uint32_t adwColors[4] = {1, 2, 3, 4};
    DrawGradientQuad(*m_pRender, afCorners, adwColors, 1);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].aRender[D3DRS_DESTBLEND], uint32_t(D3DBLEND_ONE));
    // The last argument 1 selects additive blending for the draw itself. The destination blend
    // must be put back afterwards, or later alpha-blended sprites would add to the picture and
    // brighten it.
    EXPECT_EQ(m_pRender->m_anRenderStateCache[D3DRS_DESTBLEND], int32_t(D3DBLEND_INVSRCALPHA));
    const std::vector<ScreenVertex> v = DrawVertices(Draws()[0]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].dwColor, adwColors[i]);
    }
}

TEST_F(SpriteDrawTest, TiledSetRepeatsTheTexture) {
    IDirect3DTexture9* pTexture = PutUITexture(40, 64, 64);
    // The row gives a 32 x 16 source at (0, 0) and an offset of (5, 6), which is added to the
    // record's position.
    PutTextureSet(40, UITextureSetRow{40, 0, 0, 32, 16, 5, 6});
    SpriteDesc record;
    record.Init(3, 40, 100, 100, 96, 64, 0, 0xFFFFFFFF);
    DrawSpriteDesc(*m_pRender, &record);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].aTexture[0], HandleOf(pTexture));
    const std::vector<ScreenVertex> v = DrawVertices(Draws()[0]);
    EXPECT_EQ(v[0].x, 105.0f) << "x + offset x";
    EXPECT_EQ(v[0].y, 106.0f);
    // 100 + 5 + 96: the offset moves the quad without changing its width.
    EXPECT_EQ(v[2].x, 201.0f);
    // The repeat count divides by the row's source size and not by the texture's: 96 / 32 = 3,
    // where 96 / 64 would give 1.5. Likewise 64 / 16 = 4 downwards.
    EXPECT_EQ(v[2].u, 3.0f) << "width / source width repeats";
    EXPECT_EQ(v[2].v, 4.0f);
}

TEST_F(SpriteDrawTest, MissingSetsFramesAndTexturesDrawNothing) {
    PutTextureSet(41, UITextureSetRow{41, 0, 0, 32, 16, 0, 0}); // its texture slot stays empty
    SpriteDesc record;
    // Each of the three kinds has to cope with both failures by itself: a set whose texture is
    // absent, and a number without a set.
    for (int32_t nKind : {2, 3, 4}) {
        record.Init(nKind, 41, 0, 0, 10, 10, 0, 0xFFFFFFFF);
        DrawSpriteDesc(*m_pRender, &record);
        record.m_nPicture = 999; // an empty set
        DrawSpriteDesc(*m_pRender, &record);
    }
    // Set 42 is complete, with texture and row, so a draw that stays out below can be put down to
    // the frame number or the kind.
    PutUITexture(42, 64, 64);
    PutTextureSet(42, UITextureSetRow{42, 0, 0, 32, 16, 0, 0});
    record.Init(2, 42, 0, 0, 10, 10, 0, 0xFFFFFFFF);
    // Frames count from 0, so 1 is the first index past a set with a single row.
    record.m_nFrame = 1; // the set has one row
    DrawSpriteDesc(*m_pRender, &record);
    record.Init(6, 42, 0, 0, 10, 10, 0, 0xFFFFFFFF); // kind 6 draws nothing for codes 0 and above
    DrawSpriteDesc(*m_pRender, &record);
    EXPECT_TRUE(Draws().empty());
}

TEST_F(SpriteDrawTest, StretchedPictureDrawsItsOverlaysUnderIt) {
    IDirect3DTexture9* pOverlay = PutUITexture(338, 512, 128);
    IDirect3DTexture9* pPicture = PutUITexture(43, 64, 64);
    PutTextureSet(43, UITextureSetRow{43, 0, 0, 32, 32, 0, 0});
    const struct {
        int16_t nOverlayCode;
        int16_t nOverlayNumber;
        size_t uDraws;
    } aCases[] = {{2, 0, 2}, {3, 0, 1}, {0, 2, 2}, {5, 1, 3}};
    for (const auto& rCase : aCases) {
        // The log keeps growing until it is cleared, and the counts below are meant per case.
        Backend()->ClearLog();
        SpriteDesc record;
        record.Init(4, 43, 10, 10, 64, 64, 0, 0xFFFFFFFF);
        record.m_nOverlayCode = rCase.nOverlayCode;
        record.m_nOverlayNumber = rCase.nOverlayNumber;
        DrawSpriteDesc(*m_pRender, &record);
        ASSERT_EQ(Draws().size(), rCase.uDraws) << "overlay code " << rCase.nOverlayCode;
        // Visits every draw but the last. Writing i + 1 on the left avoids size() - 1, which would
        // wrap around for an empty log.
        for (size_t i = 0; i + 1 < Draws().size(); ++i) {
            EXPECT_EQ(Draws()[i].aTexture[0], HandleOf(pOverlay));
        }
        EXPECT_EQ(Draws().back().aTexture[0], HandleOf(pPicture)) << "the picture comes last";
    }
    // Overlay code 2 takes cell (0, 0): its source rectangle covers 35 of the 512 texels across.
    Backend()->ClearLog();
    SpriteDesc record;
    record.Init(4, 43, 10, 10, 32, 32, 0, 0xFFFFFFFF);
    record.m_nOverlayCode = 2;
    DrawSpriteDesc(*m_pRender, &record);
    // Draw 0 is the overlay, since overlays go down before the picture.
    const std::vector<ScreenVertex> vCell = DrawVertices(Draws()[0]);
    EXPECT_FLOAT_EQ(vCell[1].u, 35.0f / 512.0f);
    EXPECT_FLOAT_EQ(vCell[2].v, 35.0f / 128.0f);
}

TEST_F(SpriteDrawTest, BandDrawsOnlyTheBand) {
    IDirect3DTexture9* pPicture = PutUITexture(44, 64, 64);
    PutTextureSet(44, UITextureSetRow{44, 0, 0, 64, 64, 0, 0});
    // The overlay texture is loaded on purpose: the missing overlay is then due to the band flag
    // and not to an empty slot.
    PutUITexture(338, 512, 128);
    SpriteDesc record;
    record.Init(4, 44, 10, 10, 64, 64, 0, 0xFFFFFFFF);
    record.m_nOverlayCode = 2;
    record.m_nBandFlag = 1;
    record.m_fBandTop = 16;
    record.m_fBandBottom = 48;
    DrawSpriteDesc(*m_pRender, &record);
    ASSERT_EQ(Draws().size(), 1u) << "no overlays with the band";
    EXPECT_EQ(Draws()[0].aTexture[0], HandleOf(pPicture));
    const std::vector<ScreenVertex> v = DrawVertices(Draws()[0]);
    // Here source and target are both 64 high, so band rows 16 and 48 map directly to v = 0.25 at
    // the top and v = 0.75 at the bottom.
    EXPECT_FLOAT_EQ(v[0].v, 16.0f / 64.0f);
    EXPECT_FLOAT_EQ(v[3].v, 48.0f / 64.0f);
}

TEST_F(SpriteDrawTest, ExtraPicturesUseTheFeaturePictureRule) {
    IDirect3DTexture9* pTexture = MakeTexture(64, 32);
    // Code -30909 leads to index 30909 - 30310 = 599, the last one of the extra pictures' range.
    g_aExtraPictures[599] = CasinoPicture{pTexture, 64, 32};
    SpriteDesc record;
    record.Init(2, -30909, 20, 30, 128, 16, 0, 0xFFFFFFFF);
    DrawSpriteDesc(*m_pRender, &record);
    record.m_nPicture = -30310; // extra picture 0 is not loaded
    DrawSpriteDesc(*m_pRender, &record);
    // The scale is a division by the picture's own width, so a width of 0 must be turned away
    // before it is used.
    g_aExtraPictures[599] = CasinoPicture{pTexture, 0, 32};
    record.m_nPicture = -30909; // a picture without a size draws nothing
    DrawSpriteDesc(*m_pRender, &record);
    // The table is global. It is emptied before the first ASSERT, because a failing ASSERT leaves
    // the function at once and later tests would find a pointer to this test's texture.
    g_aExtraPictures[599] = CasinoPicture{};
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].aTexture[0], HandleOf(pTexture));
    const std::vector<ScreenVertex> v = DrawVertices(Draws()[0]);
    // Both directions scale on their own: 64 to 128 is a factor of 2 across, 32 to 16 a factor of
    // 0.5 down.
    EXPECT_FLOAT_EQ(v[2].x - v[0].x, 128.0f) << "scaled by width / w";
    EXPECT_FLOAT_EQ(v[2].y - v[0].y, 16.0f);
    EXPECT_EQ(m_pRender->m_anRenderStateCache[D3DRS_ALPHABLENDENABLE], 0);
}

TEST_F(SpriteDrawTest, CasinoTablesByCode) {
    IDirect3DTexture9* pSymbol = MakeTexture(32, 32);
    IDirect3DTexture9* pTile = MakeTexture(16, 16);
    g_aSlotMachinePictures[6] = CasinoPicture{pSymbol, 32, 32};
    g_aTuiTongZiPictures[11] = CasinoPicture{pTile, 16, 16};
    SpriteDesc record;
    record.Init(2, -30106, 0, 0, 32, 32, 0, 0xFFFFFFFF);
    DrawSpriteDesc(*m_pRender, &record);
    // Classification accepts slot machine codes up to index 99, so the bound on the seven symbols,
    // 0 to 6, has to be checked again when the picture is drawn.
    record.m_nPicture = -30107; // symbol 7 lies outside the seven symbols
    DrawSpriteDesc(*m_pRender, &record);
    record.m_nPicture = -30011;
    DrawSpriteDesc(*m_pRender, &record);
    // Cleared before the ASSERT below, so that an early exit cannot leave these pointers in the
    // global tables.
    g_aSlotMachinePictures[6] = CasinoPicture{};
    g_aTuiTongZiPictures[11] = CasinoPicture{};
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].aTexture[0], HandleOf(pSymbol));
    EXPECT_EQ(Draws()[1].aTexture[0], HandleOf(pTile));
}

TEST_F(SpriteDrawTest, PreviewCodesDrawTheirSlots) {
    // The slots are global and may hold draw times from elsewhere; they must start at zero for
    // m_dwLastDraw to show which slot this test used.
    for (PreviewSlot& rSlot : g_aPreviewSlots) {
        rSlot = PreviewSlot{};
    }
    SpriteDesc record;
    record.Init(4, -31100, 5, 6.7f, 100, 120, 0, 0xFFFFFFFF);
    DrawSpriteDesc(*m_pRender, &record);
    const PreviewSlot& rShop = GetPreviewSlot(PreviewSlotId::ShopSlot);
    EXPECT_NE(rShop.m_dwLastDraw, 0u);
    EXPECT_FLOAT_EQ(rShop.m_fDrawY, 6.7f) << "the try-on preview keeps y as a float";
    // The drop list's code, -31101, has not been drawn, so its slot must stay untouched by the
    // neighbouring codes.
    EXPECT_EQ(GetPreviewSlot(PreviewSlotId::DropListSlot).m_dwLastDraw, 0u);
    record.m_nPicture = -31102;
    DrawSpriteDesc(*m_pRender, &record);
    EXPECT_NE(GetPreviewSlot(PreviewSlotId::InspectSlot).m_dwLastDraw, 0u);
    for (PreviewSlot& rSlot : g_aPreviewSlots) {
        rSlot = PreviewSlot{};
    }
}

TEST_F(SpriteDrawTest, GuildMarkWithItsFrame) {
    // With a render scale of 1 the frame's edges can be checked as whole pixels.
    g_fRenderScaleX = 1.0f;
    g_fRenderScaleY = 1.0f;
    IDirect3DTexture9* pMark = MakeTexture(16, 16);
    // The guild mark slot becomes a second holder of the texture, so it gets a COM reference of
    // its own; a release through the slot then leaves the first reference standing.
    pMark->AddRef();
    Manager().m_aGuildMarks[5].m_pTexture = pMark;
    SpriteDesc record;
    record.Init(2, -1, 50, 60, 16, 12, 0, 0xFFFFFFFF);
    record.m_nGuildMark = 5;
    record.m_nMarkFrameStyle = 1;
    DrawSpriteDesc(*m_pRender, &record);
    // The frame is a draw of its own and goes first, so that the mark lies on top of it.
    ASSERT_EQ(Draws().size(), 2u);
    const std::vector<ScreenVertex> vFrame = DrawVertices(Draws()[0]);
    EXPECT_EQ(vFrame[0].dwColor, 0xFFFFD700u) << "gold";
    // The frame reaches 2 pixels beyond the 16 x 12 mark on each side: from 50 - 2 = 48 to 50 + 16
    // + 2 = 68 across, and down to 60 + 12 + 2 = 74.
    EXPECT_EQ(vFrame[0].x, 48.0f);
    EXPECT_EQ(vFrame[2].x, 68.0f) << "20 x 16";
    EXPECT_EQ(vFrame[2].y, 74.0f);
    EXPECT_EQ(Draws()[1].aTexture[0], HandleOf(pMark));
    EXPECT_NE(Manager().m_aGuildMarks[5].m_dwLastDrawn, 0u);
    record.m_nMarkFrameStyle = 3;
    Backend()->ClearLog();
    DrawSpriteDesc(*m_pRender, &record);
    EXPECT_EQ(Draws().size(), 1u) << "no frame";
}

TEST_F(SpriteDrawTest, GuildListMarkNamesTheNoGuildPicture) {
    SpriteDesc record;
    record.Init(2, 0, 0, 0, 16, 12, 0, 0xFFFFFFFF);
    record.m_nGuildListId = 177301;
    record.m_nGuildListMark = 3;
    DrawSpriteDesc(*m_pRender, &record);
    // Drawing writes to the record: the mark's file name is stored in it even though picture 0 has
    // no texture set here and nothing reaches the screen.
    EXPECT_STREQ(record.m_szMarkName, "noguild.bmp");
    EXPECT_TRUE(Draws().empty());
}

TEST_F(SpriteDrawTest, RecordTextIsPlacedByPictureCode) {
    KXFont2 label;
    ASSERT_EQ(label.SetText("ab", 0xFFFFFFFF, 0), 1);
    ASSERT_EQ(label.m_nLineCount, 1);
    // The width is read before any draw and enters the expected left edge of the picture 0 case,
    // which centres by the label's measured line instead of by a byte count.
    const int32_t nLineWidth = label.m_anLineWidths[0];
    ASSERT_GE(nLineWidth, 1);
    const struct {
        int32_t nPicture;
        const char* szText;
        int32_t nLeft, nTop;
    } aCases[] = {
        {526, "abc", 100 + 200 - 21, 30 - 12 + 50},                                           // right-aligned
        {0, "abc", int32_t((200.0f - nLineWidth) / 2 + 100), int32_t((30.0f - 12) / 2 + 50)}, // one measured line
        {-1, "abc", int32_t(100 + (200.0f - 18) / 2), int32_t((30.0f - 12) / 2 + 50)},     // 6 pixels a byte
    };
    for (const auto& rCase : aCases) {
        Backend()->ClearLog();
        SpriteDesc record;
        record.Init(2, rCase.nPicture, 100, 50, 200, 30, 0, 0xFFFFFFFF);
        std::strcpy(record.m_szText, rCase.szText);
        record.m_pLabel = &label;
        DrawSpriteDesc(*m_pRender, &record);
        ASSERT_FALSE(Draws().empty()) << rCase.nPicture;
        // The text is the last draw, on top of whatever the picture code has drawn.
        const std::vector<ScreenVertex> v = DrawVertices(Draws().back());
        EXPECT_EQ(v[0].x, float(rCase.nLeft)) << "picture " << rCase.nPicture;
        EXPECT_EQ(v[0].y, float(rCase.nTop + 1)) << "picture " << rCase.nPicture << " (the label draws a row lower)";
    }
    // 64 bytes or more: the picture only.
    Backend()->ClearLog();
    SpriteDesc record;
    record.Init(2, -1, 100, 50, 200, 30, 0, 0xFFFFFFFF);
    // Fills bytes 0 to 63 without a terminator among them, which makes the text at least 64 bytes
    // long, the first length that is refused.
    std::memset(record.m_szText, 'x', 64);
    record.m_pLabel = &label;
    DrawSpriteDesc(*m_pRender, &record);
    EXPECT_EQ(Draws().size(), 1u);
    // A terminator in byte 63 cuts the text to 63 bytes, the longest that is still drawn.
    record.m_szText[63] = 0;
    Backend()->ClearLog();
    DrawSpriteDesc(*m_pRender, &record);
    EXPECT_GT(Draws().size(), 1u) << "63 bytes are drawn";
}

// A mesh that records how it was asked to draw.
class ScreenMesh : public KXMesh {
public:
    // Nothing is sent to the device from here, so whatever the model tests find in the draw log
    // comes from the glow. The fields keep the values of the latest call, while the counter adds
    // up.
    int32_t RenderAtScreen(int32_t nX, int32_t nY, float fAngle, float fScale, uint32_t dwColor, int32_t nFrame,
                           int32_t nPicture, int16_t nOverlayCode) override {
        ++m_nCalls;
        m_nX = nX;
        m_nY = nY;
        m_fScale = fScale;
        m_dwColor = dwColor;
        return 1;
    }
    int m_nCalls = 0;
    int32_t m_nX = 0, m_nY = 0;
    float m_fScale = 0.0f;
    uint32_t m_dwColor = 0;
};

// The lookup is a plain function pointer and cannot carry a fixture along, so the mesh to return
// and the mode asked for go through globals.
ScreenMesh* g_pTestMesh = nullptr;
int32_t g_nAskedMode = -1;

// The model number is ignored: each model gets the same mesh, and a null g_pTestMesh plays the
// part of a mesh that cannot be found.
KXMesh* TestMeshLookup(int32_t, int32_t nMode, uint32_t) {
    g_nAskedMode = nMode;
    return g_pTestMesh;
}

class SpriteModelTest : public SpriteDrawTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the renderer is needed a few lines further down.
        SpriteDrawTest::SetUp();
        m_pOldLookup = SetMeshLookup(TestMeshLookup);
        g_pTestMesh = &m_mesh;
        // Zero means that the glow clock has not started; the first glow drawn then sets its start
        // time, which keeps the pulse independent of earlier tests.
        m_pRender->m_dwGlowClockStart = 0;
    }
    // Undone in reverse order. The mesh is a member and dies with the fixture, so the global
    // pointer to it has to be cleared and the former lookup put back.
    void TearDown() override {
        g_pTestMesh = nullptr;
        SetMeshLookup(m_pOldLookup);
        SpriteDrawTest::TearDown();
    }
    ScreenMesh m_mesh;
    MeshLookup m_pOldLookup = nullptr;
};

TEST_F(SpriteModelTest, WhiteHighlightShrinksTheModelAndDoublesTheGlow) {
    const float fRenderScale = g_fRenderScaleX;
    SpriteDesc record;
    record.Init(5, 0, 200.7f, 100.2f, 0, 0, 0, 0xFF808080);
    record.m_nModel = 12;
    record.m_fGlowWidth = 40;
    record.m_fGlowHeight = 20;
    DrawSpriteDesc(*m_pRender, &record); // no highlight: no glow
    EXPECT_TRUE(Draws().empty());
    const float fPlain = m_mesh.m_fScale;
    // An ordinary model is drawn at 0.9 of the size that cancels the render scale; this plain
    // scale is the yardstick for the highlighted draw below.
    EXPECT_FLOAT_EQ(fPlain, ScaleToScreenWidth(1.0f / fRenderScale * 0.9f));
    // The model's position is cut to whole pixels, 200.7 to 200, while the glow further down keeps
    // the fraction.
    EXPECT_EQ(m_mesh.m_nX, 200);
    EXPECT_EQ(m_mesh.m_nY, 100);
    EXPECT_EQ(g_nAskedMode, 0);

    record.m_dwHighlightColor = 0xFFFFFFFF;
    g_nGameTime = 1000; // the glow clock starts here: pulse factor 0.64
    DrawSpriteDesc(*m_pRender, &record);
    // The white highlight takes another factor of 0.8, while the glow around the model is doubled
    // in size.
    EXPECT_FLOAT_EQ(m_mesh.m_fScale, fPlain * 0.8f);
    ASSERT_EQ(Draws().size(), 1u);
    const NullDrawRecord& rGlow = Draws()[0];
    EXPECT_EQ(rGlow.call.eType, D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(rGlow.aRender[D3DRS_DESTBLEND], uint32_t(D3DBLEND_ONE));
    const std::vector<ScreenVertex> v = DrawVertices(rGlow);
    EXPECT_FLOAT_EQ(v[0].x, 200.7f - 40.0f) << "half width 20, doubled";
    // Half of height 20 is 10, doubled to 20, measured from the record's y as the centre.
    EXPECT_FLOAT_EQ(v[3].y, 100.2f + 20.0f);
    EXPECT_EQ(v[0].z, 0.1f);
    EXPECT_EQ(v[0].dwColor, PackColorArgb(163, 163, 163, 163)) << "255 x 0.64";
    EXPECT_EQ(v[1].u, 1.0f);
    EXPECT_EQ(v[2].v, 1.0f);
    EXPECT_EQ(m_pRender->m_anRenderStateCache[D3DRS_ALPHABLENDENABLE], 0);

    // The clock keeps the start it got at the first glow, so 1500 - 1000 = 500 ms have passed. The
    // factor is 0.30, and 255 x 0.30 = 76.5 is truncated to 76.
    g_nGameTime = 1500; // 500 ms into the pulse: its low point
    Backend()->ClearLog();
    DrawSpriteDesc(*m_pRender, &record);
    EXPECT_EQ(DrawVertices(Draws()[0])[0].dwColor, PackColorArgb(76, 76, 76, 76));
}

TEST_F(SpriteModelTest, MissingMeshStillGetsItsGlow) {
    // The lookup now returns null. The glow must not depend on the mesh, and the depth comparison
    // has to end up as LESSEQUAL on this path too.
    g_pTestMesh = nullptr;
    SpriteDesc record;
    record.Init(5, 0, 100, 100, 0, 0, 0, 0xFFFFFFFF);
    record.m_nModel = 938;
    record.m_dwHighlightColor = 0xFF8800BB;
    record.m_fGlowWidth = 10;
    record.m_fGlowHeight = 10;
    DrawSpriteDesc(*m_pRender, &record);
    EXPECT_EQ(Draws().size(), 1u);
    EXPECT_EQ(m_pRender->m_anRenderStateCache[D3DRS_ZFUNC], int32_t(D3DCMP_LESSEQUAL)) << "after the model";
}

TEST_F(SpriteModelTest, SmallModelsUseHalfSize) {
    SpriteDesc record;
    record.Init(5, 0, 100, 100, 0, 0, 0, 0xFFFFFFFF);
    for (int32_t nModel : {937, 946, 300, 303}) {
        record.m_nModel = nModel;
        DrawSpriteDesc(*m_pRender, &record);
        // These models use 0.5 directly, without the 0.9 and without dividing by the render scale.
        EXPECT_FLOAT_EQ(m_mesh.m_fScale, ScaleToScreenWidth(0.5f)) << nModel;
    }
}

TEST_F(SpriteModelTest, GlowingModelsTakeTheirOwnColour) {
    IDirect3DVertexBuffer9* pBuffer = nullptr;
    ASSERT_EQ(
        m_pRender->m_pDevice->CreateVertexBuffer(3 * sizeof(MeshVertex), 0, 0, D3DPOOL_MANAGED, &pBuffer, nullptr),
        D3D_OK);
    m_mesh.m_pVertexBuffer = pBuffer;
    m_mesh.m_dwFVF = kFvfColoredMesh;
    m_mesh.m_dwVertexSize = sizeof(MeshVertex);
    const struct {
        int32_t nModel;
        uint32_t dwColor;
    } aCases[] = {{737, 0xFFFFF74D}, {738, 0xFFFFF74E}, {739, 0xFFFFF74F}};
    // The three cases share one vertex buffer, so each draw has to overwrite the colours of the
    // model before it.
    for (const auto& rCase : aCases) {
        SpriteDesc record;
        record.Init(5, 0, 100, 100, 0, 0, 0, 0xFFFFFFFF);
        record.m_nModel = rCase.nModel;
        record.m_dwHighlightColor = 0xFFFFFFFF;
        DrawSpriteDesc(*m_pRender, &record);
        // Glowing models ask the lookup for mode 1, where the ordinary model above asked for 0.
        EXPECT_EQ(g_nAskedMode, 1);
        EXPECT_EQ(m_mesh.m_aTextureIndex[0], 204);
        // Neither the 0.9 nor the 0.8 applies, although the highlight is white.
        EXPECT_FLOAT_EQ(m_mesh.m_fScale, 1.0f / g_fRenderScaleX);
        const std::vector<uint8_t>& rBytes = pBuffer->Bytes();
        for (size_t i = 0; i < 3; ++i) {
            MeshVertex vertex{};
            // The buffer is a run of raw bytes; copying each vertex out avoids reading it through
            // a pointer of another type.
            std::memcpy(&vertex, rBytes.data() + i * sizeof(MeshVertex), sizeof(vertex));
            EXPECT_EQ(vertex.dwColor, rCase.dwColor) << rCase.nModel;
        }
    }
    EXPECT_TRUE(Draws().empty()) << "no glow for the glowing models";
    // The mesh was merely lent the buffer. Its pointer is cleared before the release, so that the
    // fixture's mesh does not end up pointing to a freed buffer.
    m_mesh.m_pVertexBuffer = nullptr;
    pBuffer->Release();
}

// The colour sits at byte 12 of a 24-byte vertex only in format 322: another mesh keeps its bytes, and the
// model says so once.
TEST_F(SpriteModelTest, GlowingModelsLeaveOtherFormatsUntouched) {
    IDirect3DVertexBuffer9* pBuffer = nullptr;
    ASSERT_EQ(m_pRender->m_pDevice->CreateVertexBuffer(3 * 40, 0, 0, D3DPOOL_MANAGED, &pBuffer, nullptr), D3D_OK);
    void* pData = nullptr;
    ASSERT_EQ(pBuffer->Lock(0, 0, &pData, 0), D3D_OK);
    // A fixed pattern makes any write to the buffer visible, whichever byte it hits.
    std::memset(pData, 0x5A, 3 * 40);
    pBuffer->Unlock();
    m_mesh.m_pVertexBuffer = pBuffer;
    m_mesh.m_dwFVF = kFvfScrollingMesh;
    m_mesh.m_dwVertexSize = 40;
    SpriteDesc record;
    record.Init(5, 0, 100, 100, 0, 0, 0, 0xFFFFFFFF);
    record.m_nModel = 739;
    DrawSpriteDesc(*m_pRender, &record);
    // The second draw is needed to tell a message given once from one given at each draw; the call
    // count of 2 shows that the model was drawn both times.
    DrawSpriteDesc(*m_pRender, &record);
    for (uint8_t by : pBuffer->Bytes()) {
        ASSERT_EQ(by, 0x5A);
    }
    EXPECT_EQ(CountInLog("Glowing model 739: mesh format 530"), 1u);
    EXPECT_EQ(m_mesh.m_nCalls, 2) << "it is drawn all the same";
    m_mesh.m_pVertexBuffer = nullptr;
    pBuffer->Release();
}

TEST_F(SpriteDrawTest, HooksDrawWithFogOffAndUnlinkTheRecords) {
    InstallSpriteDescHooks(true);
    SpriteDesc first;
    SpriteDesc second;
    first.Init(2, -1, 0, 0, 4, 4, 0, 0xFFFFFFFF);
    // The link also shows that the draw hook handles one record at a time: second is linked but
    // adds no draw.
    first.m_pNext = &second;
    // Fog is switched on beforehand, so that the 0 found in the draw record proves the hook turned
    // it off.
    m_pRender->SetRenderState(D3DRS_FOGENABLE, 1);
    g_SceneRenderHooks.pfnDrawSpriteDesc(&first);
    EXPECT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].aRender[D3DRS_FOGENABLE], 0u);
    // Taking the link returns the next record and clears the field in one step. Whoever walks the
    // list must keep the returned pointer, since the record no longer holds it.
    EXPECT_EQ(g_SceneRenderHooks.pfnTakeNextLink(&first), &second);
    EXPECT_EQ(first.m_pNext, nullptr);
    // The hooks are global function pointers; removing them sets the draw hook back to null, so
    // later tests do not draw through it.
    InstallSpriteDescHooks(false);
    EXPECT_EQ(g_SceneRenderHooks.pfnDrawSpriteDesc, nullptr);
}

} // namespace
