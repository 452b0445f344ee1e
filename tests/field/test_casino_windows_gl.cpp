// The casino rules and history windows drawn by the GL back end (Mesa, offscreen): the Sic Bo rules with
// their table settings, and a page of past rounds (in UTC) with the striped rows, the coloured nets and
// today's net.
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "casino/casino_history.h"
#include "casino/casino_rules.h"
#include "field/field_scene.h"
#include "field_gl_support.h"
#include "sampledata/sample_casino_rules.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldGlTest;

constexpr uint32_t kBackground = 0xFF283848;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

class CasinoWindowsGl : public FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        // The time column is local time: the picture is the same in every zone.
        const char* szZone = std::getenv("TZ");
        m_strZone = szZone != nullptr ? szZone : "";
        m_bHadZone = szZone != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (m_bHadZone) {
            setenv("TZ", m_strZone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        FieldGlTest::TearDown();
    }
    // A field scene with the casino windows built.
    void Build() {
        m_pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = m_pScene.get();
        m_pScene->BuildCasinoRulesWindow();
    }
    // The backdrop, the window, then its controls in the order the container walks them (the newest first).
    bool DrawWindow(SControl* pWindow, gltest::Picture& out) {
        std::vector<Placed> vDraw = {{&m_background, 0, 0}, {pWindow, 0, 0}};
        for (TreeNode* p = pWindow->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            vDraw.push_back({static_cast<SControl*>(p), pWindow->m_fX, pWindow->m_fY});
        }
        return DrawFrame(vDraw, out);
    }
    SPanel m_background{-1, 0, 0, kWidth, kHeight, kBackground, 4};
    std::unique_ptr<KXFieldScene> m_pScene;
    std::string m_strZone;
    bool m_bHadZone = false;
};

TEST_F(CasinoWindowsGl, SicBoRules) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    Build();
    SicBoWindowState& s = m_pScene->m_SicBoWindowState;
    const int32_t aPays[6] = {200, 200, 300, 400, 18100, 3100};
    for (int i = 0; i < 6; ++i) {
        s.pays[i] = aPays[i];
    }
    for (int t = 4; t <= 17; ++t) {
        s.pays[t + 2] = 100 * t + 150;
    }
    s.returns[0] = 972;
    s.returns[1] = 921;
    s.returns[3] = 861;
    s.tripleLoses = 1;
    s.enabled[0] = 1;
    s.minBet[0] = 100;
    s.maxBet[0] = 1000000;
    s.roundsLeft = 20;
    m_pScene->OnCasinoRulesControl(61762 + 2);
    ASSERT_EQ(g_CasinoRulesState.root->IsVisible(), 1);
    gltest::Picture picture;
    ASSERT_TRUE(DrawWindow(g_CasinoRulesState.root.Get(), picture)) << Log();

    // 560 x 396 at ((800 - 560) / 2, 600 x 0.12): the opaque body under the last line, the title bar, the
    // top edge, the backdrop just left of the window.
    const uint32_t x0 = 120;
    const uint32_t y0 = 72;
    EXPECT_FLOAT_EQ(g_CasinoRulesState.root->m_fX, float(x0));
    EXPECT_FLOAT_EQ(g_CasinoRulesState.root->m_fY, float(y0));
    EXPECT_TRUE(Near(picture.At(x0 + 20, y0 + 390), kCasinoBody, 0)) << std::hex << picture.At(x0 + 20, y0 + 390);
    EXPECT_TRUE(Near(picture.At(x0 + 500, y0 + 20), kFlatWindowTitleFillColor, 0))
        << std::hex << picture.At(x0 + 500, y0 + 20);
    EXPECT_TRUE(Near(picture.At(x0 + 280, y0), kFlatWindowEdgeColor, 3)) << std::hex << picture.At(x0 + 280, y0);
    EXPECT_TRUE(Near(picture.At(x0 - 3, y0 + 200), kBackground, 0));
    // The gold title, the first and the fifteenth line (the closing one), the Close button's caption.
    EXPECT_GT(CountBright(picture, x0 + 12, y0 + 9, x0 + 300, y0 + 27, 0x70), 10);
    EXPECT_GT(CountBright(picture, x0 + 14, y0 + 36, x0 + 540, y0 + 52, 0xC0), 40);
    EXPECT_GT(CountBright(picture, x0 + 14, y0 + 36 + 14 * 20, x0 + 400, y0 + 52 + 14 * 20, 0xC0), 20);
    EXPECT_EQ(CountBright(picture, x0 + 14, y0 + 36 + 15 * 20 + 2, x0 + 440, y0 + 50 + 15 * 20, 0x70), 0);
    EXPECT_TRUE(gltest::MatchesExpected("../field/casino_rules", picture, 24, 200));
}

TEST_F(CasinoWindowsGl, HistoryPage) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    Build();
    m_pScene->OnCasinoHistoryControl(61570 + 4);
    sampledata::SampleCasinoHistory h;
    h.nTotal = 14;
    h.aNetToday = {1500, 0, -300};
    h.vRounds = {{1700000000u, 2, 0, 1000, 1500, {21, 19}},
                 {1700000300u, 2, 2, 300, -300, {18, 20}},
                 {1700000600u, 2, 1, 500, 0, {20, 20}},
                 {1700000900u, 7, 0, 2000, 1900, {0, 0, 0, 0, 15, 8}},
                 {1700001200u, 6, 0, 100, -100, {5, 0, 4}}};
    ASSERT_EQ(m_pScene->OnReceiveCasinoHistory(sampledata::BuildCasinoHistoryMessage(h).data()), 1);
    gltest::Picture picture;
    ASSERT_TRUE(DrawWindow(g_CasinoHistoryState.root.Get(), picture)) << Log();

    // 620 x 422 at ((800 - 620) / 2, 600 x 0.1). Row r's stripe lies at y 92 + 26 r, 24 high, the cells'
    // text from y 97: the stripe's own colour just above the text, even rows 0xFF25201A, odd 0xFF2A241D.
    const uint32_t x0 = 90;
    const uint32_t y0 = 60;
    EXPECT_FLOAT_EQ(g_CasinoHistoryState.root->m_fX, float(x0));
    EXPECT_FLOAT_EQ(g_CasinoHistoryState.root->m_fY, float(y0));
    EXPECT_TRUE(Near(picture.At(x0 + 300, y0 + 93), kCasinoRowEven, 0)) << std::hex << picture.At(x0 + 300, y0 + 93);
    EXPECT_TRUE(Near(picture.At(x0 + 300, y0 + 119), kCasinoRowOdd, 0)) << std::hex << picture.At(x0 + 300, y0 + 119);
    EXPECT_TRUE(Near(picture.At(x0 + 300, y0 + 92 + 26 * 9 + 1), kCasinoRowOdd, 0));
    // Between two stripes the body shows through.
    EXPECT_TRUE(Near(picture.At(x0 + 300, y0 + 117), kCasinoBody, 0)) << std::hex << picture.At(x0 + 300, y0 + 117);
    // The first row's gold "+1,500" at the right of the net column; the second row's red "-300".
    EXPECT_GT(CountBright(picture, x0 + 504, y0 + 97, x0 + 608, y0 + 113, 0x70), 3);
    EXPECT_GT(CountBright(picture, x0 + 504, y0 + 123, x0 + 608, y0 + 139, 0x70), 3);
    // The net line and the page line.
    EXPECT_GT(CountBright(picture, x0 + 12, y0 + 360, x0 + 400, y0 + 376, 0xC0), 20);
    EXPECT_GT(CountBright(picture, x0 + 230, y0 + 392, x0 + 390, y0 + 408, 0xC0), 10);
    EXPECT_TRUE(gltest::MatchesExpected("../field/casino_history", picture, 24, 200));
}

} // namespace
