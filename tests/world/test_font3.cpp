// The floating hit text: glyph rows by style and text, the visible windows and fade, drift by direction,
// the pop styles, the burst choice by "CritFx", the burst curve and shake, the streaks' sequence, a zero
// duration, short and missing glyph sets, and the quads the device records.
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "render/render_device.h"
#include "render/texture_manager.h"
#include "world/arrow_fixture.h"
#include "world/kx_font3.h"

namespace {

using namespace plat;

// Builds hit texts under a scripted clock and scripted random values, then checks the state they
// reach and the vertices they draw. Add hangs a text under the scene's text group, Update sets the
// clock and runs one step of that text, and Quads decodes what Draw left in the null back end's
// log. The log keeps growing, so tests clear it just before the Draw they want to read. A text
// takes its start time from the clock when it is built, so loops that build several texts set the
// clock again before the next one.
constexpr float kPi = std::numbers::pi_v<float>;
// The glyphs of a sample set lie side by side, so glyph n starts n cells from the left edge; the
// source and texture coordinate checks rest on that.
constexpr int kCell = sampledata::kHitGlyphCellWidth;

class HitTextTest : public qeltest::ArrowTest {
protected:
    void SetUp() override {
        ArrowTest::SetUp();
        // The pixel positions expected below are for an unscaled screen. A failed assert here
        // skips the test body, so a changed fixture size shows up as this one failure and not as
        // many wrong positions.
        ASSERT_FLOAT_EQ(g_fUIScaleX, 1.0f);
        ASSERT_FLOAT_EQ(g_fUIScaleY, 1.0f);
    }
    // A text under the overlay group, as the message handlers add it.
    KXFont3* Add(const char* szText, int32_t nStyle, uint32_t uDuration = 1200, int16_t nDirection = 1,
                 int32_t bLate = 0, int32_t nDelay = 0, int32_t nX = 300, int32_t nY = 200) {
        // The tests keep a plain pointer and never delete it: the text hangs in the scene's group,
        // and the scene's frame takes it out once it is dead.
        auto* p = new KXFont3(szText, nX, nY, 0xFFFFFF00, 1.0f, nDelay, nDirection, uDuration, bLate, nStyle);
        m_pScene->m_pTextGroup->AddChild(p);
        return p;
    }
    void Update(KXFont3& r, uint32_t uClock) {
        // The clock has to be set first, because the step works out the text's age from it.
        SetClock(uClock);
        r.FrameUpdate(1);
    }
    // The screen quads drawn since the log was cleared.
    std::vector<std::vector<ScreenVertex>> Quads() const {
        std::vector<std::vector<ScreenVertex>> v;
        for (const NullDrawRecord& r : Backend()->Draws()) {
            // A record holds its vertices as raw bytes, so the count is the byte size divided by
            // the vertex size. The copy into typed storage avoids reading the bytes through a cast
            // pointer.
            std::vector<ScreenVertex> vQuad(r.vVertices.size() / sizeof(ScreenVertex));
            std::memcpy(vQuad.data(), r.vVertices.data(), vQuad.size() * sizeof(ScreenVertex));
            v.push_back(vQuad);
        }
        return v;
    }
    static std::vector<int32_t> GlyphsOf(const KXFont3& r) {
        std::vector<int32_t> v;
        // Only the first m_nGlyphCount entries belong to the row. A value of -1 among them is a
        // gap: it takes up width but draws nothing.
        for (int i = 0; i < r.m_nGlyphCount; ++i) {
            v.push_back(r.m_aGlyphs[i].nGlyph);
        }
        return v;
    }
    static std::vector<int32_t> OffsetsOf(const KXFont3& r) {
        std::vector<int32_t> v;
        for (int i = 0; i < r.m_nGlyphCount; ++i) {
            v.push_back(r.m_aGlyphs[i].nX);
        }
        return v;
    }
};

struct RowCase {
    const char* szName;
    const char* szText;
    int32_t nStyle;
    // -1 stands for a style without a glyph set, which shows its label instead of a row.
    int32_t nGlyphSet;
    std::vector<int32_t> vGlyphs;
    std::vector<int32_t> vOffsets; // empty: not checked
};

class HitTextRowTest : public HitTextTest, public testing::WithParamInterface<RowCase> {};

TEST_P(HitTextRowTest, BuildsTheGlyphRowOfItsText) {
    const RowCase& c = GetParam();
    KXFont3* p = Add(c.szText, c.nStyle);
    EXPECT_EQ(p->m_nGlyphSet, c.nGlyphSet);
    EXPECT_EQ(GlyphsOf(*p), c.vGlyphs);
    if (!c.vOffsets.empty()) {
        // Offsets add up widths already cut to whole pixels. "Exp +15" in style 1 turns "Exp" into
        // one glyph at 0, the space into a gap at 9, and then '+', '1' and '5' land at 14, 23 and
        // 32, since a glyph moves on by 9 and a gap by 5.
        EXPECT_EQ(OffsetsOf(*p), c.vOffsets);
    }
    for (int i = 0; i < p->m_nGlyphCount; ++i) {
        EXPECT_EQ(p->m_aGlyphs[i].nY, 0);
    }
    // The label keeps the whole text even where the row is cut to eleven glyphs or stays empty.
    EXPECT_STREQ(p->m_Label.GetText(), c.szText);
}

// Widths: 16 x 0.6 = 9.6 -> 9 in style 1; 16 x 0.7 = 11.2 -> 11 in styles 2 to 4; a gap is 5.
const RowCase kRows[] = {
    {"MissInStyle4", "miss", 4, 140, {11}, {0}},
    {"FourteenDigitsKeepEleven",
     "12345678901234",
     2,
     138,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1},
     {0, 11, 22, 33, 44, 55, 66, 77, 88, 99, 110}},
    {"ExpInStyle1", "Exp +15", 1, 137, {11, -1, 10, 1, 5}, {0, 9, 14, 23, 32}},
    {"CpInStyle3", "Cp -40", 3, 139, {15, -1, 12, 4, 0}, {0, 11, 16, 27, 38}},
    {"HealWithColon", "+ 5:3", 2, 138, {10, -1, 5, 13, 3}, {0, 11, 16, 27, 38}},
    {"QuestionInSet137", "?", 1, 137, {14}, {}},
    {"QuestionInSet140", "?", 4, 140, {12}, {}},
    {"QuestionInSet141", "?", 5, 141, {11}, {}},
    {"QuestionInSet143", "?", 7, 143, {11}, {}},
    {"UnknownBytesAreGaps", "7x8", 8, 144, {7, -1, 8}, {}},
    {"LabelStyleHasNoRow", "1234", 0, -1, {}, {}},
    {"ShortExp", "E", 1, 137, {}, {}},
};
INSTANTIATE_TEST_SUITE_P(Rows, HitTextRowTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<RowCase>& i) { return std::string(i.param.szName); });

TEST_F(HitTextTest, TheSampleSetHasSixteenGlyphsWithPicturesInEachSet) {
    for (int32_t nSet = 137; nSet <= 144; ++nSet) {
        const UITextureSet* pSet = g_pTextureManager->GetUITextureSet(nSet);
        // This has to be an assert, since the loop below indexes sixteen rows.
        ASSERT_EQ(pSet->m_nRowCount, 16) << nSet;
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(pSet->m_pRows[i].m_nSrcX, i * kCell) << nSet;
            EXPECT_NE(g_pTextureManager->GetUITexture(pSet->m_pRows[i].m_nTexture, 2000), nullptr) << nSet;
        }
    }
}

TEST_F(HitTextTest, StylesSetTheirGlyphSetAndScale) {
    const float kScales[9] = {0.7f, 0.6f, 0.7f, 0.7f, 0.7f, 1.1f, 0.8f, 0.7f, 1.1f};
    // The set is 136 plus the style except at both ends of the rule: style 0 has no set, and style
    // 6 shares 141 with style 5, which leaves set 142 without a style.
    const int32_t kSets[9] = {-1, 137, 138, 139, 140, 141, 141, 143, 144};
    for (int32_t nStyle = 0; nStyle <= 8; ++nStyle) {
        KXFont3 text("12", 0, 0, 0xFFFFFFFF, 1.0f, 0, 1, 1200, 0, nStyle);
        EXPECT_FLOAT_EQ(text.m_fGlyphScale, kScales[nStyle]) << nStyle;
        EXPECT_EQ(text.m_nGlyphSet, kSets[nStyle]) << nStyle;
        // -1 means that no burst is running; a running burst counts from 0.
        EXPECT_FLOAT_EQ(text.m_fBurst, -1.0f);
    }
}

TEST_F(HitTextTest, AShortGlyphSetDrawsNumbersAtOrBeyondItsRowCountAsGaps) {
    UITextureSet* pSet = g_pTextureManager->GetUITextureSet(141);
    // The test ends by writing back a literal 16, so the count must be 16 to begin with.
    ASSERT_EQ(pSet->m_nRowCount, 16);
    pSet->m_nRowCount = 9; // glyphs 0..8 only
    KXFont3* p = Add("89", 5);
    EXPECT_EQ(GlyphsOf(*p), (std::vector<int32_t>{8, -1}));
    EXPECT_EQ(OffsetsOf(*p), (std::vector<int32_t>{0, 17})) << "16 x 1.1 = 17.6, then the gap";
    KXFont3* pQuestion = Add("?", 5);
    EXPECT_EQ(GlyphsOf(*pQuestion), (std::vector<int32_t>{-1}));
    Update(*p, 600);
    Backend()->ClearLog();
    p->Draw();
    // This text gets no frame step, so it is made visible by hand. A hidden text would draw
    // nothing anyway and say nothing about the gap.
    pQuestion->m_bVisible = 1;
    pQuestion->Draw();
    EXPECT_EQ(Quads().size(), 1u) << "only the 8 is drawn";
    // The set belongs to the texture manager and not to this test, so its row count is put back.
    pSet->m_nRowCount = 16;
}

TEST_F(HitTextTest, AMissingGlyphSetBuildsNoRowAndDrawsNothing) {
    UITextureSet* pSet = g_pTextureManager->GetUITextureSet(143);
    const int32_t nRows = pSet->m_nRowCount;
    pSet->m_nRowCount = 0;
    KXFont3* p = Add("123", 7);
    EXPECT_EQ(p->m_nGlyphCount, 0);
    // The rows come back before the step and the draw, so the empty result can only stem from the
    // row chosen when the text was built.
    pSet->m_nRowCount = nRows;
    Update(*p, 600);
    Backend()->ClearLog();
    p->Draw();
    EXPECT_TRUE(Quads().empty());
}

struct WindowCase {
    int32_t bLate;
    uint32_t uClock;
    int32_t nVisible;
    float fFade;
};

TEST_F(HitTextTest, ShowsInItsWindowFadesAndRemovesItself) {
    // With a life of 1200 ms, a normal text shows from 0.3 of its life (360) and fades from 0.86
    // (1032) to the end, so 1116, which is 0.93, is half faded. A late text shows only after 0.4
    // (480), fades from 0.64 (768) and is hidden again at 0.7 (840).
    const WindowCase kWindows[] = {
        {0, 359, 0, 0.0f}, {0, 360, 1, 0.0f}, {0, 1032, 1, 0.0f}, {0, 1116, 1, 0.5f}, {0, 1199, 1, 0.995f},
        {1, 480, 0, 0.0f}, {1, 481, 1, 0.0f}, {1, 768, 1, 0.0f},  {1, 804, 1, 0.5f},  {1, 840, 0, 1.0f},
    };
    for (const WindowCase& c : kWindows) {
        KXFont3* p = Add("42", 2, 1200, 1, c.bLate);
        Update(*p, c.uClock);
        EXPECT_EQ(p->m_bVisible, c.nVisible) << c.bLate << " " << c.uClock;
        EXPECT_NEAR(p->m_fFade, c.fFade, 2e-3f) << c.bLate << " " << c.uClock;
        EXPECT_FALSE(p->IsDead());
        // Without this the next text would start at the last case's clock, and its age would come
        // out wrong.
        SetClock(0);
    }
    KXFont3* p = Add("42", 2, 1200);
    Update(*p, 1200);
    EXPECT_TRUE(p->IsDead()) << "removed at the first frame at or after its end";
    RunFrame();
}

TEST_F(HitTextTest, WaitsOutItsDelayHidden) {
    SetClock(1000);
    KXFont3* p = Add("42", 2, 1000, 1, 0, 500);
    // The start time is the clock at construction plus the delay, 1000 + 500.
    EXPECT_EQ(p->m_dwStartTime, 1500u);
    // Set by hand so that the next check shows the step hiding the text, not just leaving it
    // hidden.
    p->m_bVisible = 1;
    Update(*p, 1499);
    EXPECT_EQ(p->m_bVisible, 0);
    // 300 ms after the start is 0.3 of the 1000 ms life, the first moment of the visible window.
    Update(*p, 1800);
    EXPECT_EQ(p->m_bVisible, 1);
}

// With no duration there is no fraction of life to work out, so the step leaves the text hidden,
// in place and alive. Such a text does not end by itself.
TEST_F(HitTextTest, ZeroDurationNeverAdvances) {
    KXFont3* p = Add("42", 2, 0);
    EXPECT_EQ(p->m_nRise, 0u);
    for (uint32_t uClock : {0u, 500u, 100000u}) {
        Update(*p, uClock);
        EXPECT_EQ(p->m_bVisible, 0);
        EXPECT_FALSE(p->IsDead());
        EXPECT_EQ(p->m_nY, 200);
    }
}

struct DriftCase {
    int16_t nDirection;
    int32_t nX, nY;
};

// Screen y grows downward, so direction 1 is up and 2 is down. Diagonals move the full distance on
// both axes: direction 5 ends at (200, 100), not at a shortened step. Direction 0 stands still.
TEST_F(HitTextTest, DriftsByDirection) {
    // Duration 1400: rise 2; at 700 ms d = 2 x 0.5 x 100 = 100.
    const DriftCase kDrifts[] = {
        {1, 300, 100}, {2, 300, 300}, {3, 200, 200}, {4, 400, 200}, {5, 200, 100},
        {6, 400, 300}, {7, 400, 100}, {8, 200, 300}, {9, 250, 100}, {0, 300, 200},
    };
    for (const DriftCase& c : kDrifts) {
        KXFont3* p = Add("42", 2, 1400, c.nDirection);
        EXPECT_EQ(p->m_nRise, 2u);
        Update(*p, 700);
        EXPECT_EQ(p->m_nX, c.nX) << c.nDirection;
        EXPECT_EQ(p->m_nY, c.nY) << c.nDirection;
        EXPECT_NEAR(p->m_fSizeFactor, 0.7f * 0.7f, 1e-6f) << "(t + 0.2) x 0.7";
        SetClock(0);
    }
}

TEST_F(HitTextTest, DirectionNineJumpsLeftAtOnceThenRises) {
    KXFont3* p = Add("42", 2, 1200, 9);
    Update(*p, 0);
    EXPECT_EQ(p->m_nX, 250);
    EXPECT_EQ(p->m_nY, 200);
    Update(*p, 1199);
    // Still 250: the shift of 50 is applied to the starting place on each step. Applied to the
    // last position, it would have reached 200 by now.
    EXPECT_EQ(p->m_nX, 250);
    EXPECT_EQ(p->m_nY, 100) << "200 - 99.9: about 100 in all over the life (rise 1)";
}

TEST_F(HitTextTest, PopStylesRiseWhateverTheirDirectionAndGrowWithASine) {
    struct PopCase {
        int32_t nStyle;
        uint32_t uClock;
        float fGlyphScale;
    };
    for (const PopCase& c : {PopCase{5, 600, 1.5f}, PopCase{6, 600, 1.1f}, PopCase{5, 1116, 1.0f},
                             PopCase{6, 1116, 0.6f}, PopCase{5, 1074, 1.0f + 2.0f * (0.25f - 0.25f)}}) {
        // Direction 4 would carry an ordinary text to the right, which makes the unchanged x below
        // a real check.
        KXFont3* p = Add("42", c.nStyle, 1200, 4);
        Update(*p, c.uClock);
        const float t = float(c.uClock) / 1200.0f;
        EXPECT_NEAR(p->m_fGlyphScale, c.fGlyphScale, 1e-3f) << c.nStyle << " " << c.uClock;
        EXPECT_EQ(p->m_nX, 300) << "no sideways drift";
        // The cast cuts toward zero: at 1116 ms, 200 - 111.6 = 88.4 gives 88.
        EXPECT_EQ(p->m_nY, int32_t(200.0f - t * 120.0f));
        // Halfway through the life the sine is 1, so the size equals the glyph scale, 1.5 in style
        // 5. At 0.93 of the life the sine is about 0.218 and the text has nearly shrunk away.
        EXPECT_NEAR(p->m_fSizeFactor, std::sin(t * kPi) * p->m_fGlyphScale, 1e-5f);
        SetClock(0);
    }
}

struct CritCase {
    int nCritFx;
    int32_t bForce;
    int32_t nHitStyle;
};

TEST_F(HitTextTest, CritFxChoosesTheBurst) {
    // Setting 1 turns the burst off even when forced, 3 picks hit style 2 without force, and 2
    // picks it only when forced. Setting 0 behaves like 2.
    const CritCase kCrits[] = {{1, 0, 0}, {1, 1, 0}, {2, 0, 1}, {2, 1, 2}, {3, 0, 2}, {0, 0, 1}, {0, 1, 2}};
    for (const CritCase& c : kCrits) {
        GetSettings().m_nCritFx = c.nCritFx;
        qeltest::g_vScriptedRand = {7};
        // The script is rewound so that each case draws the same 7.
        qeltest::g_uScriptedRandNext = 0;
        SetClock(100);
        KXFont3* p = Add("99", 5);
        p->SetHitStyle(c.bForce);
        EXPECT_EQ(p->m_nHitStyle, c.nHitStyle) << c.nCritFx << " " << c.bForce;
        // The product wraps at 32 bits: 7 x 2654435761 leaves 1401181143, and adding the clock of
        // 100 gives 1401181243. Without a burst the seed stays 0.
        EXPECT_EQ(p->m_dwSeed, c.nHitStyle == 0 ? 0u : uint32_t(7u * 2654435761u + 100u));
    }
}

TEST_F(HitTextTest, BurstSizeCurvePopsAndSettles) {
    // The size climbs from 0.4 to 2.6 in the first 0.07 of the burst, drops to 1.25 by 0.3 and
    // then eases to 1.18. At 0.185 it is 2.6 - 1.502 = 1.098, below the value it settles at.
    EXPECT_NEAR(BurstSizeCurve(0.0f), 0.4f, 1e-6f);
    EXPECT_NEAR(BurstSizeCurve(0.035f), 1.5f, 1e-5f);
    EXPECT_NEAR(BurstSizeCurve(0.07f), 2.6f, 1e-5f);
    EXPECT_NEAR(BurstSizeCurve(0.3f), 1.25f, 1e-5f);
    EXPECT_NEAR(BurstSizeCurve(1.0f), 1.18f, 1e-5f);
    // Halfway down (u = -0.5) it undershoots its resting size before settling at 1.25.
    EXPECT_NEAR(BurstSizeCurve(0.185f), 2.6f - 1.35f * 1.1125f, 1e-5f);
}

TEST_F(HitTextTest, BurstFollowsItsWindowWithAShakeAtFirst) {
    GetSettings().m_nCritFx = 2;
    qeltest::g_vScriptedRand = {0};
    SetClock(0);
    KXFont3* p = Add("99", 5, 1000);
    p->SetHitStyle(0);
    // A drawn 0 at clock 0 gives seed 0, so the shake and streak values below depend on the clock
    // alone.
    ASSERT_EQ(p->m_dwSeed, 0u);
    // The burst begins at 0.3 of the life and runs to its end. Its progress is (t - 0.3) / 0.7, so
    // 300 ms gives 0 and 510 ms gives 0.21 / 0.7 = 0.3.
    Update(*p, 299);
    EXPECT_FLOAT_EQ(p->m_fBurst, -1.0f);
    Update(*p, 300);
    EXPECT_NEAR(p->m_fBurst, 0.0f, 1e-6f);
    EXPECT_NEAR(p->m_fSizeFactor, 0.4f, 1e-5f);
    // p = 300 + 0: a = 5.
    EXPECT_EQ(p->m_nShakeX, int32_t(std::sin(0.21f * 300.0f) * 5.0f));
    EXPECT_EQ(p->m_nShakeY, int32_t(std::cos(0.27f * 300.0f) * 5.0f));
    Update(*p, 510); // e = 0.3
    EXPECT_NEAR(p->m_fSizeFactor, 1.25f, 1e-4f);
    EXPECT_EQ(p->m_nShakeX, 0);
    EXPECT_EQ(p->m_nShakeY, 0);
    // Style 6 never bursts.
    KXFont3* pSix = Add("99", 6, 1000);
    pSix->SetHitStyle(1);
    Update(*pSix, 510);
    EXPECT_FLOAT_EQ(pSix->m_fBurst, -1.0f);
}

TEST_F(HitTextTest, LcgSequence) {
    uint32_t uState = 0;
    // From state 0 the multiplication drops out and only the added constant is left. The state
    // keeps all 32 bits, while the caller gets it without its low 8.
    EXPECT_EQ(LcgNext(uState), 1013904223u >> 8);
    EXPECT_EQ(uState, 1013904223u);
    EXPECT_EQ(LcgNext(uState), (1013904223u * 1664525u + 1013904223u) >> 8);
    uState = 10;
    // State 10 steps to 1030549473, which shifted by 8 is 4025583. Its low 16 bits are 27887, and
    // 27887 / 65535 gives the expected value. Dividing by 65536 would already miss the tolerance.
    EXPECT_NEAR(LcgUnit(uState), 0.4255283f, 1e-6f);
    EXPECT_NEAR(LcgUnit(uState), 0.5147631f, 1e-6f);
    EXPECT_NEAR(LcgUnit(uState), 0.6538185f, 1e-6f);
    EXPECT_NEAR(LcgUnit(uState), 0.7358205f, 1e-6f);
}

TEST_F(HitTextTest, BurstWithStreaksRecordsFortySixAdditiveQuadsThenTheGlyphs) {
    GetSettings().m_nCritFx = 3;
    qeltest::g_vScriptedRand = {0};
    SetClock(0);
    KXFont3* p = Add("8", 5, 1000);
    p->SetHitStyle(0);
    Update(*p, 510);
    ASSERT_EQ(p->m_bVisible, 1);
    // Pop styles rise by 120 over their life: 200 - 0.51 x 120 = 138.8, cut to 138. The centres
    // below use this value.
    ASSERT_EQ(p->m_nY, 138);
    Backend()->ClearLog();
    p->Draw();
    const auto vQuads = Quads();
    ASSERT_EQ(vQuads.size(), 47u);
    const auto& vDraws = Backend()->Draws();
    for (size_t i = 0; i < 46; ++i) {
        ASSERT_EQ(vQuads[i].size(), 4u);
        EXPECT_EQ(vDraws[i].aRender[D3DRS_DESTBLEND], uint32_t(D3DBLEND_ONE)) << i;
        // The streaks are plain coloured quads with no texture bound. Vertices 0 and 3 form the
        // bright end near the text, and 1 and 2 the outer end that fades to nothing.
        EXPECT_EQ(vDraws[i].aTexture[0], 0u) << i;
        EXPECT_EQ(vQuads[i][0].dwColor, 0x2EFFFFFFu) << "0.55 x (1 - 0.3 / 0.45) x 255 = 46";
        EXPECT_EQ(vQuads[i][1].dwColor, 0x00FFFFFFu);
        EXPECT_EQ(vQuads[i][2].dwColor, 0x00FFFFFFu);
        EXPECT_EQ(vQuads[i][3].dwColor, 0x2EFFFFFFu);
    }
    // The first streak from the state 510 / 50 + 0 = 10, about the centre (300 + 16 x 1.1 / 2, 138).
    EXPECT_NEAR(vQuads[0][0].x, 255.356f, 2e-3f);
    EXPECT_NEAR(vQuads[0][0].y, 160.168f, 2e-3f);
    EXPECT_NEAR(vQuads[0][1].x, 22.867f, 2e-3f);
    EXPECT_NEAR(vQuads[0][1].y, 246.946f, 2e-3f);
    // The glyph: 16 x 24 scaled by 1.25, centred on (308.8, 138 + 0).
    const auto& vGlyph = vQuads[46];
    EXPECT_NEAR(vGlyph[0].x, 308.8f - 10.0f, 1e-3f);
    EXPECT_NEAR(vGlyph[2].x, 308.8f + 10.0f, 1e-3f);
    EXPECT_NEAR(vGlyph[0].y, 138.0f - 15.0f, 1e-3f);
    EXPECT_NEAR(vGlyph[0].u, 8.0f * kCell / 256.0f, 1e-6f);
    EXPECT_EQ(vGlyph[0].dwColor, 0xFFFFFFFFu);
    // The additive mode must not leak from the streaks into the glyphs, or they would glow instead
    // of covering the background.
    EXPECT_EQ(vDraws[46].aRender[D3DRS_DESTBLEND], uint32_t(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(m_pDevice->m_anRenderStateCache[D3DRS_ZENABLE], 1) << "depth test on again";

    // The same pattern within the 50 ms step, another one after it.
    auto FirstStreakAt = [&](uint32_t uClock) {
        Update(*p, uClock);
        Backend()->ClearLog();
        p->Draw();
        return Quads()[0][0].x;
    };
    // The streak state is the clock divided by 50 in whole numbers, plus the seed: 500 and 549
    // both give 10, and 550 gives 11. Only x is compared, because the text keeps rising between
    // these times.
    const float fAt500 = FirstStreakAt(500);
    EXPECT_EQ(FirstStreakAt(549), fAt500);
    EXPECT_NE(FirstStreakAt(550), fAt500);
    // No streaks from burst progress 0.45 on.
    Update(*p, 616); // e = 0.451
    Backend()->ClearLog();
    p->Draw();
    EXPECT_EQ(Quads().size(), 1u);
}

TEST_F(HitTextTest, RowDrawSpreadsGlyphsAndShiftsTheNarrowDigit) {
    KXFont3* p = Add("1 2", 2, 1000);
    Update(*p, 500); // t = 0.5: size factor 0.7 x 0.7 = 0.49, fade 0
    Backend()->ClearLog();
    p->Draw();
    const auto vQuads = Quads();
    ASSERT_EQ(vQuads.size(), 2u) << "the gap draws nothing";
    // half = 3 x 0.5 - 1 = 0.5; glyph 0: s = -1, glyph 2: s = 3; k 0.3, m 0.55.
    const float fSize = 0.49f;
    const float fHalfWidth = 0.5f * 16.0f * fSize;
    const float fShift0 = -(-1.0f) * 16.0f * 0.5f * 0.3f * (0.55f - fSize);
    const float fCentre0 = 0.0f + fShift0 + 300.0f - 3.0f; // '1' moves left by 3
    EXPECT_NEAR(vQuads[0][0].x, fCentre0 - fHalfWidth, 1e-3f);
    // The 16 here is the glyph's offset in the row, 11 for the '1' and 5 for the gap, not the cell
    // width. At size 0.49, below 0.55, the outer glyphs move slightly inward, here by 0.432; a
    // size above 0.55 would push them apart.
    const float fCentre2 = 16.0f - 3.0f * 16.0f * 0.5f * 0.3f * (0.55f - fSize) + 300.0f;
    EXPECT_NEAR(vQuads[1][0].x, fCentre2 - fHalfWidth, 1e-3f);
    EXPECT_NEAR(vQuads[1][0].y, float(p->m_nY) - 0.5f * 24.0f * fSize, 1e-3f);
    EXPECT_EQ(vQuads[0][0].dwColor, 0xFFFFFFFFu);
    // Fading: the alpha follows.
    Update(*p, 930); // f = 0.9: fade 0.5
    Backend()->ClearLog();
    p->Draw();
    // Half of 255 is 127.5, cut to 0x7F. Only the alpha changes and the colour stays white.
    EXPECT_EQ(Quads()[0][0].dwColor, 0x7FFFFFFFu);
}

TEST_F(HitTextTest, LabelStyleDrawsTheLabelInTheOverlayMode) {
    KXFont3* p = Add("1234", 0, 1000);
    Update(*p, 500);
    Backend()->ClearLog();
    p->Draw();
    // Style 0 has no glyph set, so the draw goes to the label.
    EXPECT_EQ(Quads().size(), 2u) << "shadow and text";
}

TEST_F(HitTextTest, HiddenTextDrawsNothing) {
    KXFont3* p = Add("42", 2, 1000);
    // 0.1 of the life is before the window opens at 0.3.
    Update(*p, 100);
    Backend()->ClearLog();
    p->Draw();
    EXPECT_TRUE(Quads().empty());
}

TEST_F(HitTextTest, TheSceneGraphRunsAndRemovesTexts) {
    for (int i = 0; i < 5; ++i) {
        Add("123", 1 + i, 1000);
    }
    for (uint32_t uClock = 0; uClock <= 1000; uClock += 50) {
        SetClock(uClock);
        RunFrame(true);
    }
    // The last frame runs at exactly 1000 ms, when the texts end, so the group is empty only if
    // that same frame also takes the dead texts out.
    EXPECT_EQ(m_pScene->m_pTextGroup->GetFirstChild(), nullptr);
}

} // namespace
