// The quest window opened by its HUD button with a subject row's content page shown, and the notice window
// opened by its button, drawn by the GL back end (Mesa, offscreen) and compared with tests/fixtures/fieldinput.
#include <memory>
#include <string>

#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "field/field_text_tables.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_field_start.h"
#include "sampledata/sample_quest_windows.h"
#include "sampledata/sample_scenes.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"

namespace {

using fieldtest::FieldGlTest;

// Each test writes its sample texts, builds a bare field scene with plain panels and lists under
// the ids the scene looks for, and passes ids to OnQuestWindowControl as if the controls had been
// clicked. Visibility, row counts and place are asserted before anything is drawn, which tells a
// wrong handler from a wrong picture. DrawFrame then gets the controls in paint order, backdrop
// first, and single pixels are probed before the whole picture is compared.
constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr uint32_t kScreen = 0xFF000000;
constexpr uint32_t kQuestWindowColour = 0xFF203040;
constexpr uint32_t kNoticeWindowColour = 0xFF302018;
// The lists' fill: the 2D mode draws pictures with the alpha test and without blending, so a fill whose
// alpha (0xC0) passes the test lands unblended, in its own colour.
constexpr uint32_t kListColour = 0xC0000000;
// 0xC0000000 & 0xFFFFFF is 0, plain black. The backdrop is black too, so a probe for this value
// tells list fill from window colour, not from the backdrop.
constexpr uint32_t kListFillDrawn = kListColour & 0xFFFFFF;

class QuestWindowsGl : public FieldGlTest {
protected:
    // The global is cleared before the scene is freed, so nothing that runs later finds a dangling
    // pointer. Without the reset the scene would live until the fixture object is destroyed, after
    // the base's teardown.
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        FieldGlTest::TearDown();
    }
    // Needs m_pScene, so a test must build the scene first. The returned pointer is for use only
    // while that scene lives; no test deletes it.
    SControl* Panel(int32_t nId, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) {
        auto* p = new SPanel(-1, fX, fY, fWidth, fHeight, dwColour, 4);
        p->SetControlId(nId);
        m_pScene->m_pControlContainer->AddControl(p);
        return p;
    }
    // The list becomes a child of the window, so fX and fY count from the window's corner, not
    // from the screen's.
    SListBox* List(SControl* pWindow, int32_t nId, float fX, float fY, float fWidth, float fHeight, int nRows) {
        auto* p = new SListBox(-1, 100, nRows, fX, fY, fWidth, fHeight, kListColour, 4, 1, kListNoScrollBar, 0);
        p->SetControlId(nId);
        pWindow->AddChild(p);
        return p;
    }
    // The handler's own return value is what counts here; nResult only gives it somewhere to
    // write.
    bool Take(int32_t nId, int32_t nValue) {
        int32_t nResult = -1;
        return m_pScene->OnQuestWindowControl(nId, nValue, &nResult);
    }
    std::unique_ptr<KXFieldScene> m_pScene;
};

TEST_F(QuestWindowsGl, TheQuestWindowWithASubjectsContentPage) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    // Index 0 of kQuestFiles goes with index 0 of the subject and detail list ids below. All three
    // lines must become rows, the one built with 40 as well.
    const std::string strSubjects = sampledata::QuestLine(1, 0xFFFFFF, "Meet the guard at the gate") +
                                    sampledata::QuestLine(1, 0xAAFFAA, "Clear the fields of slimes") +
                                    sampledata::QuestLine(40, 0xFFAAAA, "The tower of the north");
    ASSERT_TRUE(
        sampledata::WriteFileText(sampledata::GameFilePath(m_folder.Path(), kQuestFiles[0].szFileName), strSubjects));
    ASSERT_TRUE(sampledata::WriteQuestContentFiles(m_folder.Path()));
    m_manager.m_OwnCharacter.m_nLevel = 4;
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    SControl* pWindow = Panel(kQuestWindowId, 0, 0, kWidth, kHeight, kQuestWindowColour);
    // Hidden first, so that the visible window below proves the handler opened it.
    pWindow->SetVisible(0);
    SListBox* pSubjects = List(pWindow, kQuestSubjectListIds[0], 8, 8, 150, 304, 19);
    SListBox* pContents = List(pWindow, kQuestDetailListIds[0], 166, 8, 306, 304, 19);

    ASSERT_TRUE(Take(65793, 0));
    ASSERT_TRUE(pWindow->IsVisible());
    ASSERT_EQ(pSubjects->GetItemCount(), 3);
    ASSERT_TRUE(Take(kQuestSubjectListIds[0], 1));
    // The list was built with an nRows of 19 and still has to hold 20 items, so that number does
    // not cap the count.
    ASSERT_EQ(pContents->GetItemCount(), 20);

    SPanel screen(-1, 0, 0, kWidth, kHeight, kScreen, 4);
    gltest::Picture picture;
    ASSERT_TRUE(DrawFrame({{&screen, 0, 0}, {pWindow, 0, 0}, {pSubjects, 0, 0}, {pContents, 0, 0}}, picture)) << Log();
    ASSERT_EQ(picture.uWidth, uint32_t(kWidth));
    // The window's own fill between and around its lists.
    EXPECT_TRUE(Near(picture.At(2, 2), kQuestWindowColour, 2)) << std::hex << picture.At(2, 2);
    // The subject list covers x 8 to 157 and the content list starts at 166, so 162 lies in the
    // gap between them.
    EXPECT_TRUE(Near(picture.At(162, 200), kQuestWindowColour, 2)) << std::hex << picture.At(162, 200);
    // Below the subject list's three rows, the list's fill.
    EXPECT_TRUE(Near(picture.At(80, 300), kListFillDrawn, 2)) << std::hex << picture.At(80, 300);
    EXPECT_TRUE(gltest::MatchesExpected("../fieldinput/quest_window_content_page", picture, 24, 120));
}

TEST_F(QuestWindowsGl, TheNoticeWindowCentredWithItsFile) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    ASSERT_TRUE(sampledata::WriteFileText(sampledata::GameFilePath(m_folder.Path(), "notice.txt"),
                                          sampledata::BuildNoticeText()));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    // Built at (0, 0), so the place asserted below can only come from the handler.
    SControl* pWindow = Panel(669, 0, 0, 400, 100, kNoticeWindowColour);
    pWindow->SetVisible(0);
    SListBox* pList = List(pWindow, 670, 8, 8, 384, 84, 5);
    pList->SetVisible(0);
    Panel(kQuestHudButtonId, 0, 0, 10, 10, 0xFFFFFFFF);

    ASSERT_TRUE(Take(kQuestHudButtonId, 0));
    ASSERT_TRUE(pWindow->IsVisible());
    ASSERT_EQ(pList->GetItemCount(), 4);
    // x = (480 - 400) * 0.5 = 40, y = (320 - 100) * 0.3 = 66.
    ASSERT_FLOAT_EQ(pWindow->m_fX, 40.0f);
    ASSERT_FLOAT_EQ(pWindow->m_fY, 66.0f);

    SPanel screen(-1, 0, 0, kWidth, kHeight, kScreen, 4);
    gltest::Picture picture;
    // The list keeps its place inside the window, so the window's new corner is passed as its
    // offset: it lands at (40 + 8, 66 + 8) = (48, 74).
    ASSERT_TRUE(DrawFrame({{&screen, 0, 0}, {pWindow, 0, 0}, {pList, pWindow->m_fX, pWindow->m_fY}}, picture)) << Log();
    // Outside the window the screen; its corners inside at (40, 66) and (439, 165); the list's fill below
    // its last row.
    EXPECT_TRUE(Near(picture.At(39, 100), 0, 2)) << std::hex << picture.At(39, 100);
    EXPECT_TRUE(Near(picture.At(40, 66), kNoticeWindowColour, 2)) << std::hex << picture.At(40, 66);
    EXPECT_TRUE(Near(picture.At(439, 165), kNoticeWindowColour, 2)) << std::hex << picture.At(439, 165);
    EXPECT_TRUE(Near(picture.At(440, 165), 0, 2)) << std::hex << picture.At(440, 165);
    // The list is 84 high from y = 74, so its last line is 157 and the probe at 156 is just inside
    // it.
    EXPECT_TRUE(Near(picture.At(60, 66 + 8 + 82), kListFillDrawn, 2)) << std::hex << picture.At(60, 156);
    EXPECT_TRUE(gltest::MatchesExpected("../fieldinput/notice_window_centred", picture, 24, 120));
}

} // namespace
