// The affect row and the fade drawn by the GL back end (Mesa, offscreen): three own affects with their
// time labels and the tooltip of the hovered one; the fade panel at half its course over a known
// background. Hand-computed pixels are checked besides the expected pictures.
#include <memory>
#include <string>

#include "characters/kx_human.h"
#include "field/field_affect_icons.h"
#include "field/field_scene.h"
#include "field/field_timers.h"
#include "field_gl_support.h"
#include "rules/data_files.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldGlTest;
using sampledata::AffectIconFill;

constexpr uint32_t kStart = 500000;
constexpr uint32_t kBackground = 0xFF304860;

TEST_F(FieldGlTest, TheAffectRowWithTimeLabelsAndATooltip) {
    ASSERT_TRUE(OpenDevice(240, 120));
    ASSERT_EQ(LoadStringTable(), 1) << Log();
    std::snprintf(g_aEffectStrings[9], kEffectStringSize, "Fire");
    {
        KXFieldScene scene;
        KXHuman player;
        scene.m_pMyHuman = &player;
        scene.m_nServerYear = 26;
        scene.m_nServerDayOfYear = 100;

        SPanel background(-1, 0, 0, 240, 120, kBackground, 4);
        auto* pWindow = new SPanel(-1, 20, 40, 200, 60, 0x00000000, 4);
        scene.m_pControlContainer->AddControl(pWindow);
        scene.m_pAffectWindow = pWindow;
        auto* pTooltip = new SText(-1, "", 0xFFFFFFFF, 0, 0, 110, 16, 1, 0xC0000000, 1, 0);
        pWindow->AddChild(pTooltip);
        scene.m_pAffectTooltip = pTooltip;
        std::vector<FieldGlTest::Placed> vDraw = {{&background, 0, 0}};
        for (int i = 0; i < 3; ++i) {
            auto* pIcon = new SPanel(-1, 0, 0, 28, 28, 0xFFFFFFFF, kSpriteKindStretched);
            auto* pLabel = new SText(-1, "", 0xFFFFFFFF, 0, 0, 40, 14, 0, 0, 1, 0);
            auto* pBox = new SPanel(-1, 0, 0, 30, 14, 0xFF00FF00, 4);
            pWindow->AddChild(pIcon);
            pWindow->AddChild(pLabel);
            pWindow->AddChild(pBox);
            scene.m_apAffectIcon[i] = pIcon;
            scene.m_apAffectTimeText[i] = pLabel;
            scene.m_apAffectBox[i] = pBox;
        }
        // Slot 0: type 34 with 100 s left (black label); slot 1: type 3 with 4000 s; slot 2: dated code 5 of
        // today, hovered.
        player.m_aAffectTime[0] = HumanAffectTimer{34, 0, 0, 13};
        player.m_aAffectTime[1] = HumanAffectTimer{3, 0, 0, 500};
        player.m_aAffectTime[2] = HumanAffectTimer{9, 0, 0, 5 * 1000000 + 26 * 10000 + 100};
        for (int i = 0; i < 3; ++i) {
            scene.m_aAffectStartTime[i] = kStart;
        }
        scene.m_apAffectIcon[2]->m_bHovered = 1;
        const uint32_t now = kStart + 4000;
        scene.UpdateAffectTimers(now);
        scene.UpdateAffectIcons(now);
        EXPECT_STREQ(scene.m_apAffectTimeText[0]->GetText(), "  100");
        EXPECT_STREQ(scene.m_apAffectTimeText[1]->GetText(), "1H");
        EXPECT_STREQ(pTooltip->GetText(), "Fire : 15D");
        EXPECT_EQ(scene.m_apAffectTimeText[2]->IsVisible(), 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(scene.m_apAffectBox[i]->IsVisible(), 0);
            vDraw.push_back({scene.m_apAffectIcon[i], 20, 40});
        }
        for (int i = 0; i < 3; ++i) {
            vDraw.push_back({scene.m_apAffectTimeText[i], 20, 40});
            vDraw.push_back({scene.m_apAffectBox[i], 20, 40});
        }
        vDraw.push_back({pTooltip, 20, 40});

        gltest::Picture picture;
        ASSERT_TRUE(DrawFrame(vDraw, picture)) << Log();
        ASSERT_EQ(picture.uWidth, 240u);
        // Icons at x = 20 - 15 + 29 (k + 1), y = 40 - 20, each 28 x 28, one pixel apart, their fills inside.
        EXPECT_EQ(Rgb(picture.At(48, 34)), Rgb(AffectIconFill(GetAffectSkill(34))));
        EXPECT_EQ(Rgb(picture.At(77, 34)), Rgb(AffectIconFill(GetAffectSkill(3))));
        EXPECT_EQ(Rgb(picture.At(106, 34)), Rgb(AffectIconFill(GetAffectSkill(9))));
        EXPECT_EQ(Rgb(picture.At(62, 34)), Rgb(kBackground));
        // Left of the first icon and under the row the background is untouched.
        EXPECT_EQ(Rgb(picture.At(30, 34)), Rgb(kBackground));
        EXPECT_EQ(Rgb(picture.At(200, 110)), Rgb(kBackground));
        // The tooltip's white text right of the hovered icon's place, and the white "1H" under the second icon;
        // the first label is black (type 34 with less than 120 s), so nothing bright lies under the first icon.
        EXPECT_GT(CountBright(picture, 90, 70, 170, 86, 0xC0), 20);
        EXPECT_GT(CountBright(picture, 63, 57, 92, 71, 0xC0), 8);
        EXPECT_EQ(CountBright(picture, 20, 57, 62, 71, 0xC0), 0);
        EXPECT_EQ(CountInLog("not available"), 0u) << Log();
        EXPECT_TRUE(gltest::MatchesExpected("../field/affect_row_tooltip", picture, 24, 60));
        scene.m_pMyHuman = nullptr;
    }
    g_aEffectStrings[9][0] = '\0';
}

TEST_F(FieldGlTest, TheFadeAtHalfItsCourse) {
    ASSERT_TRUE(OpenDevice(160, 96));
    KXFieldScene scene;
    SPanel left(-1, 0, 0, 80, 96, 0xFFFFFFFF, 4);
    SPanel right(-1, 80, 0, 80, 96, 0xFF3060C0, 4);
    // A translucent colour panel (picture -2 blends its colour over what lies below).
    auto* pFade = new SPanel(-2, 0, 0, 160, 96, 0x00000000, 4);
    scene.m_pControlContainer->AddControl(pFade);
    scene.m_pFadePanel = pFade;
    scene.m_nFadeStartTime = kStart;
    scene.m_fFadeDuration = 2000.0f;
    scene.UpdateScreenFade(kStart + 1000);
    EXPECT_EQ(pFade->m_Sprite.m_dwColor, kFadePanelColor);

    gltest::Picture picture;
    ASSERT_TRUE(DrawFrame({{&left, 0, 0}, {&right, 0, 0}, {pFade, 0, 0}}, picture)) << Log();
    // Source alpha 0xDD over the background: c x (255 - 221) / 255.
    auto Faded = [](uint32_t c) {
        auto Channel = [](uint32_t v) { return (v * 34 + 127) / 255; };
        return Channel(c >> 16 & 0xFF) << 16 | Channel(c >> 8 & 0xFF) << 8 | Channel(c & 0xFF);
    };
    EXPECT_TRUE(Near(Rgb(picture.At(40, 48)), Faded(0xFFFFFF), 1)) << std::hex << picture.At(40, 48);
    EXPECT_TRUE(Near(Rgb(picture.At(120, 48)), Faded(0x3060C0), 1)) << std::hex << picture.At(120, 48);
    EXPECT_TRUE(Near(Rgb(picture.At(0, 0)), 0x222222, 1));
    EXPECT_TRUE(Near(Rgb(picture.At(159, 95)), Faded(0x3060C0), 1));
    EXPECT_EQ(CountInLog("not available"), 0u) << Log();
    EXPECT_TRUE(gltest::MatchesExpected("../field/fade_half", picture, 4, 0));

    // Nine tenths on the panel is clear again: the background shows unchanged.
    scene.UpdateScreenFade(kStart + 1800);
    ASSERT_TRUE(DrawFrame({{&left, 0, 0}, {&right, 0, 0}, {pFade, 0, 0}}, picture)) << Log();
    EXPECT_EQ(Rgb(picture.At(40, 48)), 0xFFFFFFu);
    EXPECT_EQ(Rgb(picture.At(120, 48)), 0x3060C0u);
}

} // namespace
