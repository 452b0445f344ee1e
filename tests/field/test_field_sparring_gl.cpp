// The sparring, OX quiz and teleport windows drawn together by the GL back end (Mesa, offscreen): the
// sparring report at the right edge, the quiz near the top centre, the teleport list with its coloured
// name, level and cost columns.
#include <memory>
#include <vector>

#include "field/field_ox_quiz.h"
#include "field/field_scene.h"
#include "field/field_sparring.h"
#include "field/field_teleport_list.h"
#include "field/field_text_tables.h"
#include "field_gl_support.h"
#include "render/ui_font.h"
#include "sampledata/sample_field_windows.h"
#include "ui/s_flat_window.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldGlTest;

constexpr uint32_t kBackground = 0xFF283848;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

class FieldWindowsGl : public FieldGlTest {
protected:
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        FieldGlTest::TearDown();
    }
    std::unique_ptr<KXFieldScene> m_pScene;
};

// The fill of a flat window of alpha a over the background, channel by channel.
uint32_t Blend(uint32_t dwFill, uint32_t dwBackground) {
    const uint32_t a = dwFill >> 24;
    uint32_t dwOut = 0xFF000000;
    for (int nShift : {0, 8, 16}) {
        const uint32_t s = dwFill >> nShift & 0xFF;
        const uint32_t d = dwBackground >> nShift & 0xFF;
        dwOut |= ((s * a + d * (255 - a) + 127) / 255) << nShift;
    }
    return dwOut;
}

TEST_F(FieldWindowsGl, SparringQuizAndTeleportWindowsTogether) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    SControlContainer& rControls = *m_pScene->m_pControlContainer;

    m_pScene->BuildSparringWindow();
    m_pScene->BuildOxQuizWindow();
    auto* pTeleport = new SPanel(-1, 20, 300, 380, 240, 0xFF303030, 4);
    pTeleport->SetControlId(kTeleportWindowId);
    pTeleport->SetVisible(0);
    rControls.AddControl(pTeleport);
    auto* pList = new SListBox(-1, 20, 8, 30, 330, 360, 160, 0, 4, 1, 0, 0);
    pList->SetControlId(kTeleportListId);
    rControls.AddControl(pList);
    auto* pTitle = new SText(-2, "", 0xFFFFFFFF, 30, 306, 200, 18, 0, 0x77777777, 1, 0);
    pTitle->SetControlId(kTeleportTitleId);
    rControls.AddControl(pTitle);

    ASSERT_EQ(
        m_pScene->OnReceiveSparringResult(
            sampledata::BuildSparringResultMessage({1, 42, 12000, 285, 310, 60, 7, 950, 800, 12, 3500, 10000}).data()),
        1);
    ASSERT_EQ(m_pScene->OnReceiveOxQuiz(
                  sampledata::BuildOxQuizMessage(1, 3, 10, 25,
                                                 "Is the northern sea saltier than the southern one in the winter "
                                                 "months of the year?")
                      .data()),
              1);
    ASSERT_EQ(m_pScene->OnReceiveTeleportList(
                  sampledata::BuildTeleportListMessage(
                      7, 4, "Gates",
                      {{"Town", 0, 0, 0}, {"<Arena>", 0, 10, 0}, {"PK Valley", 1500, 20, 60}, {"Forest", 200, 0, 30}})
                      .data()),
              1);
    ASSERT_TRUE(pTeleport->IsVisible());

    SPanel background(-1, 0, 0, kWidth, kHeight, kBackground, 4);
    std::vector<Placed> vDraw = {{&background, 0, 0}, {pTeleport, 0, 0}, {pTitle, 0, 0}, {pList, 0, 0}};
    SFlatWindow* pSparring = m_pScene->m_pSparringWindow;
    vDraw.push_back({pSparring, 0, 0});
    vDraw.push_back({m_pScene->m_pSparringTitle, pSparring->m_fX, pSparring->m_fY});
    for (SText* p : m_pScene->m_apSparringLines) {
        vDraw.push_back({p, pSparring->m_fX, pSparring->m_fY});
    }
    SFlatWindow* pQuiz = m_pScene->m_pOxQuizWindow;
    vDraw.push_back({pQuiz, 0, 0});
    vDraw.push_back({m_pScene->m_pOxQuizTitle, pQuiz->m_fX, pQuiz->m_fY});
    for (SText* p : m_pScene->m_apOxQuizLines) {
        vDraw.push_back({p, pQuiz->m_fX, pQuiz->m_fY});
    }
    gltest::Picture picture;
    ASSERT_TRUE(DrawFrame(vDraw, picture)) << Log();
    ASSERT_EQ(picture.uWidth, uint32_t(kWidth));

    // The sparring window: 230 x 172 at (800 - 242, 300 - 86); its fill of alpha 0xC0 over the background
    // below the last line, its top edge.
    EXPECT_FLOAT_EQ(pSparring->m_fX, 558);
    EXPECT_FLOAT_EQ(pSparring->m_fY, 214);
    EXPECT_TRUE(Near(picture.At(558 + 220, 214 + 166), Blend(0xC01E1A16, kBackground), 3))
        << std::hex << picture.At(778, 380);
    EXPECT_TRUE(Near(picture.At(558 + 100, 214), kFlatWindowEdgeColor, 3)) << std::hex << picture.At(658, 214);
    EXPECT_TRUE(Near(picture.At(556, 300), kBackground, 2));
    // Its title in 0xFFF0C878 and the eight lines in light grey.
    EXPECT_GT(CountBright(picture, 568, 221, 700, 239, 0x70), 5);
    EXPECT_GT(CountBright(picture, 568, 214 + 28 + 7 * 17, 760, 214 + 28 + 7 * 17 + 16, 0xC0), 5);
    // The quiz window: 520 wide at (400 - 260, 600 x 0.085); its fill of alpha 0xD0 at the right end of the
    // last row.
    const float h = float(g_nUIFontHeight + 8);
    EXPECT_FLOAT_EQ(pQuiz->m_fX, 140);
    EXPECT_FLOAT_EQ(pQuiz->m_fY, 51);
    EXPECT_TRUE(Near(picture.At(140 + 515, 51 + uint32_t(4 * h + 18) - 4), Blend(0xD01E1A16, kBackground), 3))
        << std::hex << picture.At(655, 51 + uint32_t(4 * h + 18) - 4);
    EXPECT_GT(CountBright(picture, 140, 51 + uint32_t(h) + 10, 660, 51 + uint32_t(2 * h) + 10, 0xC0), 20);
    // The teleport panel's own colour beside its list; the list's rows of text.
    EXPECT_TRUE(Near(picture.At(24, 530), 0xFF303030, 2)) << std::hex << picture.At(24, 530);
    EXPECT_GT(CountBright(picture, 30, 330, 390, 394, 0xC0), 20);
    EXPECT_EQ(CountInLog("not available"), 0u) << Log();
    EXPECT_TRUE(gltest::MatchesExpected("../field/small_windows", picture, 24, 200));
}

} // namespace
