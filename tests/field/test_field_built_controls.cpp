// The controls the field scene builds itself: quiz window, timer texts, zone label, chat window layout, wing
// grid, minimap set-up, character status window, reel panels, picker 8705, panel 8961 and the HUD bar fit.
#include <string>

#include <gtest/gtest.h>

#include "casino/casino_pictures.h"
#include "casino/extra_picture_load.h"
#include "field_start_support.h"
#include "render/render_device.h"
#include "ui/s_button.h"
#include "ui/s_editable_text.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_scroll_bar.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

using fieldtest::FieldStartTest;

constexpr uint32_t kWhite = 0xFFFFFFFF;

// Fixture for the tests that need a field scene. The display mode and the two render scales are
// globals that a test may change, so they are saved before each test and put back after it.
// Otherwise a HUD test that sets mode 3 would alter the start of whichever test runs next.
class BuiltControls : public FieldStartTest {
protected:
    void SetUp() override {
        // The base set-up runs before the saving, so the values put back in TearDown are the ones
        // that hold once a scene is ready.
        FieldStartTest::SetUp();
        m_nSavedMode = g_nDisplayMode;
        m_fSavedScaleX = g_fRenderScaleX;
        m_fSavedScaleY = g_fRenderScaleY;
    }
    void TearDown() override {
        g_nDisplayMode = m_nSavedMode;
        g_fRenderScaleX = m_fSavedScaleX;
        g_fRenderScaleY = m_fSavedScaleY;
        g_aExtraPictures[299] = CasinoPicture{};
        FieldStartTest::TearDown();
    }
    int32_t m_nSavedMode = 1;
    float m_fSavedScaleX = 1.0f;
    float m_fSavedScaleY = 1.0f;
};

// ---- quiz window ----

TEST_F(BuiltControls, QuizWindowWithItsQuestionAndFourAnswers) {
    m_pScene->BuildQuizWindow();
    SPanel* pQuiz = m_pScene->m_pQuizWindow;
    ASSERT_NE(pQuiz, nullptr);
    EXPECT_EQ(Find(896), pQuiz);
    // The window is built hidden and deaf to the mouse, so building it alone must not change what
    // the player sees or can click.
    EXPECT_EQ(pQuiz->m_bVisible, 0);
    EXPECT_EQ(pQuiz->m_bTakesMouse, 0);
    EXPECT_EQ(pQuiz->m_Sprite.m_nPicture, -9);
    EXPECT_EQ(pQuiz->m_Sprite.m_dwColor, 0x44FFFFFFu);
    EXPECT_FLOAT_EQ(pQuiz->m_fWidth, 525);
    // Centred across the 1024 wide screen, (1024 - 525) / 2 = 249.5, while the top is a share of
    // the height, 0.016 x 768 = 12.288.
    EXPECT_FLOAT_EQ(pQuiz->m_fX, (1024 - 525) / 2.0f);
    EXPECT_FLOAT_EQ(pQuiz->m_fY, 0.016f * 768);
    ASSERT_NE(m_pScene->m_pQuizQuestion, nullptr);
    EXPECT_EQ(m_pScene->m_pQuizQuestion->GetParent(), pQuiz);
    EXPECT_STREQ(m_pScene->m_pQuizQuestion->GetText(), "Question");
    // The answers stand 130 apart in one row, with x counted from the left edge of the quiz
    // window, their parent.
    const float afX[4] = {5, 135, 265, 395};
    for (int i = 0; i < 4; ++i) {
        SButton* pAnswer = m_pScene->m_apQuizAnswers[i];
        ASSERT_NE(pAnswer, nullptr) << i;
        EXPECT_EQ(pAnswer->m_nControlId, 897 + i);
        EXPECT_EQ(pAnswer->GetParent(), pQuiz);
        EXPECT_FLOAT_EQ(pAnswer->m_fX, afX[i]);
        EXPECT_FLOAT_EQ(pAnswer->m_fY, 128);
        // The answers report to the control container and not to the quiz window that holds them.
        EXPECT_EQ(pAnswer->m_pListener, m_pScene->m_pControlContainer.get());
        EXPECT_STREQ(pAnswer->m_Sprite.m_szText, ("Answer" + std::to_string(i + 1)).c_str());
    }
}

// ---- timer texts and zone label ----

struct TextPlaceCase {
    uint32_t uWidth;
    uint32_t uHeight;
    float fTimerX, fTimerY;
    float fCounterX, fCounterY;
    float fZoneX, fZoneY;
};

// Each case builds the three texts once on a device of its own size. The expected places are
// written out per case because the zone label follows another rule on narrow screens.
class TimerTexts : public BuiltControls, public testing::WithParamInterface<TextPlaceCase> {};

TEST_P(TimerTexts, StandWhereTheScreenSizeSays) {
    const TextPlaceCase& c = GetParam();
    // The device has to exist before the build, since the places are worked out from the screen
    // size when the texts are made.
    MakeDevice(c.uWidth, c.uHeight);
    // The counter's caption is put together during the build from this entry and a starting count,
    // giving "Kills 100", so the entry must be set first.
    SetText(230, "Kills");
    m_pScene->BuildTimerTexts();
    SText* pTimer = m_pScene->m_pEventCountdownText;
    SText* pCounter = m_pScene->m_pTimedNoticeText;
    SText* pZone = m_pScene->m_pZoneLabel;
    ASSERT_NE(pTimer, nullptr);
    ASSERT_NE(pCounter, nullptr);
    ASSERT_NE(pZone, nullptr);
    EXPECT_FLOAT_EQ(pTimer->m_fX, c.fTimerX);
    EXPECT_FLOAT_EQ(pTimer->m_fY, c.fTimerY);
    EXPECT_FLOAT_EQ(pCounter->m_fX, c.fCounterX);
    EXPECT_FLOAT_EQ(pCounter->m_fY, c.fCounterY);
    EXPECT_FLOAT_EQ(pZone->m_fX, c.fZoneX);
    EXPECT_FLOAT_EQ(pZone->m_fY, c.fZoneY);
    EXPECT_EQ(pTimer->m_bVisible, 0);
    EXPECT_EQ(pCounter->m_bVisible, 0);
    EXPECT_EQ(pZone->m_bVisible, 1);
    EXPECT_STREQ(pTimer->GetText(), "00 : 00");
    EXPECT_STREQ(pCounter->GetText(), "Kills 100");
    // A text keeps colour and scale in its line sprites, one for each line, so the checks read the
    // first of them. The top byte of a colour is its alpha, which leaves the zone label at 0xDD
    // slightly see-through.
    EXPECT_EQ(pTimer->m_aLineSprites[0].m_dwColor, 0xFF00FF00u);
    EXPECT_EQ(pCounter->m_aLineSprites[0].m_dwColor, 0xFFFFAA00u);
    EXPECT_EQ(pZone->m_aLineSprites[0].m_dwColor, 0xDDFFFF33u);
    EXPECT_FLOAT_EQ(pTimer->m_aLineSprites[0].m_fScale, 2.0f);
    EXPECT_EQ(m_pScene->m_nEventTimerEnd, 0u);
    // All three hang directly under the root control, so their coordinates are screen coordinates
    // and need no parent offset.
    for (SControl* p :
         {static_cast<SControl*>(pTimer), static_cast<SControl*>(pCounter), static_cast<SControl*>(pZone)}) {
        EXPECT_EQ(p->GetParent(), m_pScene->m_pControlContainer->m_pRootControl);
    }
}

// The timer's x is half of the width less 100: (1024 - 100) / 2 = 462 and (640 - 100) / 2 = 270.
// The counter's x is the width less 200. In the timer's y only the 3 scales and the 55 stays
// fixed, so 640 wide gives 1.875 + 55 = 56.875. The zone label at 640 has x 640 + 35 = 675, and
// from 800 up it is 276 and 525 times the scale.
INSTANTIATE_TEST_SUITE_P(Screens, TimerTexts,
                         testing::Values(TextPlaceCase{1024, 768, 462, 58, 824, 30, 276, 525},
                                         // Below 800 the zone label waits right of the screen edge.
                                         TextPlaceCase{640, 480, 270, 3 * 0.625f + 55, 440, 30 * 0.625f, 675,
                                                       5 * 0.625f},
                                         TextPlaceCase{800, 600, 350, 3 * 0.78125f + 55, 600, 30 * 0.78125f,
                                                       276 * 0.78125f, 525 * 0.78125f}),
                         [](const auto& r) { return "Width" + std::to_string(r.param.uWidth); });

// ---- chat window layout ----

// The chat list 65667 (with its scroll bar), its frame 65943, the input line 65672 at y 700, the second
// list 65944, the side controls and the normal chat mode button 90129.
sampledata::ControlFileWriter ChatLayout() {
    sampledata::ControlFileWriter w;
    w.ListBox(65667, 0, -1, 100, 6, 0, 400, 300, 120, 0x80000000, 4, 1, 1);
    w.Panel(65943, 0, -2, 0, 380, 320, 150, 0x40000000, 4, 0);
    w.Panel(65672, 0, -2, 10, 700, 300, 20, kWhite, 4, 0);
    w.ListBox(65944, 0, -1, 20, 4, 0, 200, 300, 80, 0x80000000, 4, 1, 0);
    w.Panel(90113, 0, -2, 0, 700, 10, 20, kWhite, 4, 0);
    w.Button(90128, 0, -2, 0, 720, 10, 20, kWhite, 0, 0);
    w.Button(90114, 0, -2, 0, 740, 40, 20, kWhite, 0, 0);
    w.Button(90129, 0, -2, 40, 740, 40, 20, kWhite, 0, 0);
    return w;
}

struct ChatCase {
    int32_t nStep;
    float fHeight; // design units
};

// Each case lays the same controls out at another size step. The step alone decides the list's
// height, and the frame, the scroll bar and the list's top follow from that height.
class ChatLayoutTest : public BuiltControls, public testing::WithParamInterface<ChatCase> {};

TEST_P(ChatLayoutTest, HeightFromTheStepEndingAboveTheInputLine) {
    // At 800 x 600 both axes scale by 0.78125, so a length that was left in design units fails
    // here, which it would not at 1024 x 768.
    MakeDevice(800, 600);
    Load(ChatLayout());
    // Hidden beforehand, so that finding it visible afterwards shows that the layout turned it on.
    Find(65944)->SetVisible(0);
    // The layout takes the caption of 90114 from this mode button, so the caption has to be there
    // before the call.
    if (auto* p = FindAs<SButton>(90129)) {
        p->SetText("Normal");
    }
    m_pScene->m_nChatSizeStep = GetParam().nStep;
    m_pScene->LayoutChatWindow();
    const float sy = 600.0f / 768.0f;
    const float fTen = 10.0f * 800.0f / 1024.0f;
    SControl* pChat = Find(65667);
    SControl* pFrame = Find(65943);
    SControl* pInput = Find(65672);
    EXPECT_FLOAT_EQ(pChat->m_fHeight, GetParam().fHeight * sy);
    EXPECT_FLOAT_EQ(pChat->m_fX, fTen);
    // The list grows upwards from the input line. At step 0 its height is 60 x 0.78125 = 46.875,
    // so its top lies 50.875 above the input; the gap of 4 is not scaled.
    EXPECT_FLOAT_EQ(pChat->m_fY, pInput->m_fY - pChat->m_fHeight - 4);
    EXPECT_FLOAT_EQ(pFrame->m_fX, pChat->m_fX);
    EXPECT_FLOAT_EQ(pFrame->m_fY, pChat->m_fY);
    // The frame is ten scaled units wider than the list, 7.8125 here, but shares its top left
    // corner and its height.
    EXPECT_FLOAT_EQ(pFrame->m_fWidth, pChat->m_fWidth + fTen);
    EXPECT_FLOAT_EQ(pFrame->m_fHeight, pChat->m_fHeight);
    SScrollBar* pBar = FindAs<SListBox>(65667)->m_pScrollBar;
    ASSERT_NE(pBar, nullptr);
    // The bar is a control of its own with its own height, so a layout that resized only the list
    // would leave it at the old length.
    EXPECT_FLOAT_EQ(pBar->m_fHeight, GetParam().fHeight * sy);
    ASSERT_NE(pBar->m_pTrack, nullptr);
    EXPECT_FLOAT_EQ(pBar->m_pTrack->m_fWidth, 1.0f + fTen);
    EXPECT_EQ(pBar->m_pTrack->m_bVisible, 1);
    EXPECT_EQ(Find(90113)->m_bVisible, 0);
    EXPECT_EQ(Find(90128)->m_bVisible, 0);
    EXPECT_EQ(Find(65944)->m_bVisible, 1);
    EXPECT_STREQ(FindAs<SButton>(90114)->m_Sprite.m_szText, "Normal");
}

// Each step adds 140 design units to the smallest height: 60 + 3 x 140 = 480 for the last.
INSTANTIATE_TEST_SUITE_P(Steps, ChatLayoutTest,
                         testing::Values(ChatCase{0, 60}, ChatCase{1, 200}, ChatCase{2, 340}, ChatCase{3, 480}),
                         [](const auto& r) { return "Step" + std::to_string(r.param.nStep); });

TEST_F(BuiltControls, ChatLayoutWithoutItsControlsDoesNothing) {
    // The first call finds none of the controls and must simply return. The second finds the frame
    // without the list it is placed by, and must leave the frame at its loaded y of 380.
    m_pScene->LayoutChatWindow();
    sampledata::ControlFileWriter w;
    w.Panel(65943, 0, -2, 0, 380, 320, 150, 0x40000000, 4, 0);
    Load(w);
    m_pScene->LayoutChatWindow();
    EXPECT_FLOAT_EQ(Find(65943)->m_fY, 380);
}

// ---- wing grid ----

sampledata::ControlFileWriter WingLayout(bool bInventory) {
    sampledata::ControlFileWriter w;
    // With the inventory window the source grid is its child, otherwise it is a top-level control.
    // The small panel gives the window another child, so the order of children can be checked.
    if (bInventory) {
        w.Panel(589832, 0, -2, 500, 0, 300, 400, kWhite, 4, 0);
        w.Panel(589900, 589832, -2, 0, 0, 10, 10, kWhite, 4, 0);
    }
    // The slot mask has bit 18 set (0x40000). The wing grid is expected to carry the next bit,
    // 0x80000, so the two grids never accept the same slot.
    w.Grid(1048978, bInventory ? 589832 : 0, -1, 70, 140, 35, 35, 1, 1, 0x40000);
    return w;
}

struct WingCase {
    const char* szName;
    bool bInventory;
    bool bPicture;
};

// The cases vary two independent things: where the source grid hangs, which decides the new grid's
// parent, and whether picture 299 is loaded, which decides its frame.
class WingGrid : public BuiltControls, public testing::WithParamInterface<WingCase> {};

TEST_P(WingGrid, BesideTheSlotEighteenGrid) {
    const WingCase& c = GetParam();
    Load(WingLayout(c.bInventory));
    // Being static, it outlives the table entry that points at it, and its address is not null,
    // which is what makes the picture count as loaded.
    static int s_nToken = 0; // stands for a loaded picture; the grid is not drawn here
    if (c.bPicture) {
        // This has to come before the build, because the kind of frame is chosen once, when the
        // grid is made.
        g_aExtraPictures[299] = CasinoPicture{reinterpret_cast<plat::IDirect3DTexture9*>(&s_nToken), 64, 64};
    }
    m_pScene->BuildWingGrid();
    auto* pGrid = FindAs<SGridControl>(61400);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(m_pScene->m_pWingGrid, pGrid);
    // 35 / 35 x 85 right of and 3 above the source grid, its size.
    EXPECT_FLOAT_EQ(pGrid->m_fX, 70 + 85);
    // The offsets belong to a slot of 35 and are scaled by the source grid's width over 35. That
    // factor is 1 here, so the place is 155, 137, counted within the same parent as the source
    // grid.
    EXPECT_FLOAT_EQ(pGrid->m_fY, 140 - 3);
    EXPECT_FLOAT_EQ(pGrid->m_fWidth, 35);
    EXPECT_EQ(pGrid->m_nRows, 1);
    EXPECT_EQ(pGrid->m_nColumns, 1);
    EXPECT_EQ(pGrid->m_nSlotMask, 0x80000u);
    EXPECT_EQ(pGrid->m_pListener, m_pScene->m_pControlContainer.get());
    if (c.bPicture) {
        // With the picture, the first frame sprite shows it untinted in frame mode 2. Without it
        // the grid falls back to mode 1 and plain colours, so the slot stays visible either way.
        EXPECT_EQ(pGrid->m_nFrameMode, 2);
        EXPECT_EQ(pGrid->m_aFrameSprites[0].m_nPicture, -30609);
        EXPECT_EQ(pGrid->m_aFrameSprites[0].m_dwColor, kWhite);
    } else {
        EXPECT_EQ(pGrid->m_nFrameMode, 1);
        EXPECT_EQ(pGrid->m_aFrameSprites[0].m_dwColor, 0xFF4A4442u);
        // The loop starts at 1 because sprite 0 has a darker colour of its own, checked above; the
        // other four share one.
        for (int i = 1; i < 5; ++i) {
            EXPECT_EQ(pGrid->m_aFrameSprites[i].m_dwColor, 0xFF7A6A5Eu) << i;
        }
    }
    if (c.bInventory) {
        SControl* pInventory = Find(589832);
        EXPECT_EQ(pGrid->GetParent(), pInventory);
        EXPECT_EQ(pGrid->GetNextSibling(), nullptr) << "the window's last child";
    } else {
        EXPECT_EQ(pGrid->GetParent(), m_pScene->m_pControlContainer->m_pRootControl);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WingGrid,
                         testing::Values(WingCase{"FramedWithoutPicture", true, false},
                                         WingCase{"PictureAlone", true, true},
                                         WingCase{"NoInventoryWindow", false, false}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(BuiltControls, NoWingGridWithoutTheSourceGrid) {
    // The place, size and parent all come from the source grid, so without it nothing is built and
    // the scene's pointer stays null.
    m_pScene->BuildWingGrid();
    EXPECT_EQ(m_pScene->m_pWingGrid, nullptr);
    EXPECT_EQ(Find(61400), nullptr);
}

// Runs without a scene. The indexes -1 and 600 lie outside the table, while 299 lies inside it and
// still fails because no picture can be loaded. An index in range is therefore not enough, and
// callers need the return value.
TEST(ExtraPictureLoad, OnlyTableIndexesWithAPicture) {
    EXPECT_FALSE(LoadExtraPicture(-1));
    EXPECT_FALSE(LoadExtraPicture(600));
    EXPECT_FALSE(LoadExtraPicture(299));
}

// ---- minimap set-up ----

TEST_F(BuiltControls, MinimapPanelTurnedHiddenAndTinted) {
    sampledata::ControlFileWriter w;
    w.Panel(289, 0, -2, 800, 0, 200, 200, kWhite, 4, 0);
    w.Panel(291, 289, -2, 0, 0, 200, 200, kWhite, 4, 0);
    w.Button(296, 0, -2, 800, 200, 20, 20, kWhite, 0, 0);
    Load(w);
    // Selected beforehand, so the check at the end shows that the set-up clears the state.
    FindAs<SButton>(296)->SetSelected(1);
    m_pScene->SetUpMinimapDots();
    auto* pMap = FindAs<SPanel>(289);
    // Minus a quarter of pi, a turn of 45 degrees.
    EXPECT_FLOAT_EQ(pMap->m_Sprite.m_fAngle, -0.7853982f);
    EXPECT_EQ(pMap->m_bTakesMouse, 0);
    EXPECT_EQ(pMap->m_bVisible, 0);
    // Only the alpha changes, from 0xFF to 0x80, about half; the white colour part leaves the
    // map's own colours alone.
    EXPECT_EQ(pMap->m_Sprite.m_dwColor, 0x80FFFFFFu);
    // The inner panel has a mouse flag of its own and covers the whole map, so turning off only
    // the outer one would not be enough.
    EXPECT_EQ(Find(291)->m_bTakesMouse, 0);
    EXPECT_EQ(FindAs<SButton>(296)->m_bSelected, 0);
}

// ---- character status window ----

TEST_F(BuiltControls, StatusWindowTabsAndLabels) {
    sampledata::ControlFileWriter w;
    // The window and both tab panels are loaded with picture 12, so finding -2 later proves that
    // the set-up replaces it.
    w.Panel(67658, 0, 12, 100, 100, 227, 398, kWhite, 4, 0);
    w.Panel(67650, 67658, 12, 0, 0, 100, 20, kWhite, 4, 0);
    w.Button(67651, 67658, -2, 0, 0, 100, 20, kWhite, 0, 0);
    w.Panel(67653, 67658, 12, 100, 0, 100, 20, kWhite, 4, 0);
    w.Button(67654, 67658, -2, 100, 0, 100, 20, kWhite, 0, 0);
    // Seventeen labels with consecutive ids from 67750 to 67766, in rows 16 apart.
    for (int i = 0; i < 17; ++i) {
        w.Text(67750 + i, 67658, -2, 10, 30 + 16 * i, 100, 16, kWhite, 0, 0, 1, 0, 0);
    }
    Load(w);
    // The test supplies this one entry so that a label filled from the text table can be told from
    // the labels that show built-in English words.
    SetText(2921, "Vida");
    m_pScene->SetUpCharacterStatusWindow();
    auto* pWindow = FindAs<SPanel>(67658);
    EXPECT_EQ(g_aTopWindows[7], pWindow);
    EXPECT_EQ(pWindow->m_bVisible, 0);
    EXPECT_EQ(pWindow->m_Sprite.m_nPicture, -2);
    EXPECT_EQ(pWindow->m_Sprite.m_dwColor, 0xFF1E1A16u);
    // The first tab's panel is lighter than the second's, so the window starts with the two tabs
    // told apart by colour.
    EXPECT_EQ(FindAs<SPanel>(67650)->m_Sprite.m_dwColor, 0xFF3A2F20u);
    EXPECT_EQ(FindAs<SPanel>(67653)->m_Sprite.m_dwColor, 0xFF29231Du);
    EXPECT_EQ(FindAs<SPanel>(67653)->m_Sprite.m_nPicture, -2);
    EXPECT_STREQ(FindAs<SButton>(67651)->m_Sprite.m_szText, "Equipment");
    EXPECT_STREQ(FindAs<SButton>(67654)->m_Sprite.m_szText, "Details");
    EXPECT_STREQ(FindAs<SText>(67750)->GetText(), "Vida") << "the text table's entry";
    EXPECT_STREQ(FindAs<SText>(67752)->GetText(), "Attack");
    // The ninth label, 67750 + 8, has no words. It is still coloured like the others, which the
    // loop below covers.
    EXPECT_STREQ(FindAs<SText>(67758)->GetText(), "");
    EXPECT_STREQ(FindAs<SText>(67766)->GetText(), "Life steal");
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(FindAs<SText>(67750 + i)->m_aLineSprites[0].m_dwColor, 0xFFF0C878u) << i;
    }
    // The table of top windows is global and would otherwise keep pointing at this window after
    // the test's scene is gone.
    g_aTopWindows[7] = nullptr;
}

// ---- reel panels, picker, panel 8961 ----

TEST_F(BuiltControls, ReelPanelsUnderTheFieldObjectPanel) {
    // The first call comes before panel 6400 is loaded and must leave the array empty. The later
    // call shows that such a failed attempt does not block the real build.
    m_pScene->BuildReelPanels();
    EXPECT_EQ(m_pScene->m_apReelPanels[0], nullptr) << "nothing without 6400";
    sampledata::ControlFileWriter w;
    w.Panel(6400, 0, -2, 200, 100, 400, 300, kWhite, 4, 0);
    Load(w);
    m_pScene->BuildReelPanels();
    for (SReelPanel* p : m_pScene->m_apReelPanels) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetParent(), Find(6400));
        // The place is relative to 6400, which itself stands at 200, 100. All the panels share it,
        // so they lie on top of one another.
        EXPECT_FLOAT_EQ(p->m_fX, 21);
        EXPECT_FLOAT_EQ(p->m_fY, 79);
        EXPECT_FLOAT_EQ(p->m_fWidth, 186);
        // An alpha of 1 out of 255 makes the panel itself practically invisible.
        EXPECT_EQ(p->m_Sprite.m_dwColor, 0x01010101u);
    }
}

TEST_F(BuiltControls, PickerOfAHundredButtonsModalAndCentred) {
    // Without panel 8705 no button is made, not even one without a parent.
    m_pScene->BuildPickerPanel();
    EXPECT_EQ(m_pScene->m_apPickerButtons[0], nullptr);
    sampledata::ControlFileWriter w;
    w.Panel(8705, 0, -2, 0, 0, 256, 256, kWhite, 4, 0);
    Load(w);
    m_pScene->BuildPickerPanel();
    SControl* pPicker = Find(8705);
    EXPECT_EQ(pPicker->m_bModal, 1);
    // The picker has a fixed place in the container's modal list, index 5, while panel 8961 uses
    // index 6, so neither overwrites the other.
    EXPECT_EQ(m_pScene->m_pControlContainer->m_apModalControls[5], pPicker);
    EXPECT_EQ(pPicker->m_bVisible, 0);
    EXPECT_FLOAT_EQ(pPicker->m_fX, (1024 - 256) / 2.0f);
    EXPECT_FLOAT_EQ(pPicker->m_fY, (768 - 256) / 2.0f);
    // Button 57 is in column 57 % 10 = 7 and row 57 / 10 = 5, giving x 178 and y 128. Column and
    // row differ, so swapping them would be noticed.
    SButton* p57 = m_pScene->m_apPickerButtons[57];
    ASSERT_NE(p57, nullptr);
    EXPECT_EQ(p57->m_nControlId, 8706 + 57);
    EXPECT_FLOAT_EQ(p57->m_fX, 7 * 25 + 3);
    EXPECT_FLOAT_EQ(p57->m_fY, 5 * 25 + 3);
    EXPECT_EQ(p57->GetParent(), pPicker);
    EXPECT_EQ(p57->m_Sprite.m_nPicture, 375);
    // The last id, 8706 + 99 = 8805, shows that all of the id range is used and that the buttons
    // can be found through the container.
    EXPECT_EQ(Find(8805), m_pScene->m_apPickerButtons[99]);
    // Empties the modal place before the teardown, so no pointer to the picker is left there while
    // the controls are being destroyed.
    m_pScene->m_pControlContainer->m_apModalControls[5] = nullptr;
}

TEST_F(BuiltControls, PanelEightNineSixOneEditBoxesTakeThreeCharacters) {
    sampledata::ControlFileWriter w;
    w.Panel(8961, 0, -2, 0, 0, 300, 200, kWhite, 4, 0);
    for (int32_t nId : {8964, 8978, 8966, 8968, 8971, 8972}) {
        w.Button(nId, 8961, -2, 0, 0, 20, 20, kWhite, 0, 0);
    }
    for (int32_t nId : {8963, 8973, 8974}) {
        w.EditBox(nId, 8961, -2, 0, 0, 60, 20, kWhite, 0, 0, 1, 0, 20, 0, "");
    }
    Load(w);
    // The group is bound first and the panel second, and the checks below look at the result of
    // both calls together.
    m_pScene->BindControlGroup('U');
    m_pScene->BindPanel8961();
    // The array follows its own order and not the ids: 8978 comes second and 8963 fourth. Code
    // that uses an index depends on exactly this order.
    const int32_t aIds[9] = {8964, 8978, 8966, 8963, 8968, 8971, 8972, 8973, 8974};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(m_pScene->m_apPanel8961Controls[i], Find(aIds[i])) << i;
    }
    for (int32_t nId : {8963, 8973, 8974}) {
        EXPECT_EQ(FindAs<SEditableText>(nId)->m_nMaxLength, 3) << nId;
    }
    SControl* pPanel = Find(8961);
    EXPECT_EQ(pPanel->m_bModal, 1);
    EXPECT_EQ(m_pScene->m_pControlContainer->m_apModalControls[6], pPanel);
    EXPECT_EQ(pPanel->m_bVisible, 0);
    // Centred like the picker: (1024 - 300) / 2 = 362.
    EXPECT_FLOAT_EQ(pPanel->m_fX, (1024 - 300) / 2.0f);
    m_pScene->m_pControlContainer->m_apModalControls[6] = nullptr;
}

// ---- HUD bar fitting ----

struct FitCase {
    float fHeight;
    float fBarWidth;
    float fFactor;
};

// Needs no scene, because the factor is a static function of the screen height and the bar width
// alone.
class HudFitFactor : public testing::TestWithParam<FitCase> {};

TEST_P(HudFitFactor, ShareOfTheScreenHeightOverTheBar) {
    EXPECT_NEAR(KXFieldScene::GetHudFitFactor(GetParam().fHeight, GetParam().fBarWidth), GetParam().fFactor, 1e-4);
}

// The factor is height x 0.90466666 / bar width: 768 gives 694.78, so a bar of 800 gets 0.8685 and
// one of 690 gets 1.00693. A width of 0 gives 0 instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(Bars, HudFitFactor,
                         testing::Values(FitCase{768, 800, 0.8685f}, FitCase{768, 690, 1.00693f},
                                         FitCase{600, 708, 0.76667f}, FitCase{768, 0, 0.0f}),
                         [](const auto& r) { return "Bar" + std::to_string(r.index); });

// The HUD bar (800 x 86) inside its parent at the origin, the button bar 66817, its reference button
// 66818 and the affect window 65788 as top-level controls.
sampledata::ControlFileWriter HudLayout(int32_t nBarWidth, bool bReference) {
    sampledata::ControlFileWriter w;
    w.Panel(65640, 0, -2, 0, 0, 1024, 100, kWhite, 4, 0);
    w.Panel(65641, 65640, -2, 0, 0, nBarWidth, 86, kWhite, 4, 0);
    w.Panel(66817, 0, -2, 300, 300, 400, 40, kWhite, 4, 0);
    // Leaving this button out makes the fit fall back from the button's width to the plain fit
    // factor.
    if (bReference) {
        w.Button(66818, 66817, -2, 0, 0, 40, 40, kWhite, 0, 0);
    }
    w.Panel(65788, 0, -2, 300, 400, 200, 32, kWhite, 4, 0);
    return w;
}

struct HudCase {
    const char* szName;
    int32_t nMode;
    int32_t nBarWidth;
    bool bReference;
    float fScale; // of 66817 and 65788; -1: by the reference button 66818 (40 wide)
};

class HudFit : public BuiltControls, public testing::WithParamInterface<HudCase> {};

TEST_P(HudFit, PanelsScaledAndPlacedAboveTheBar) {
    const HudCase& c = GetParam();
    // The mode decides whether anything is scaled at all, so it is set before the fit runs.
    g_nDisplayMode = c.nMode;
    Load(HudLayout(c.nBarWidth, c.bReference));
    m_pScene->FitHudBar();
    SControl* pButtons = Find(66817);
    SControl* pAffects = Find(65788);
    // The bar itself is one of the scaled children of its parent; the reference factor uses its new width.
    const float fBarWidth = Find(65641)->m_fWidth;
    // The reference button is to end up 30/708 of the bar's width. If the bar shrinks to 694.78,
    // that is 29.44, and 29.44 / 40 gives a scale of 0.736, so the 400 wide button bar becomes
    // 294.4.
    const float fScale = c.fScale < 0 ? fBarWidth * 30 / 708 / 40 : c.fScale;
    EXPECT_NEAR(pButtons->m_fWidth, 400 * fScale, 1e-3);
    EXPECT_NEAR(pButtons->m_fHeight, 40 * fScale, 1e-3);
    EXPECT_NEAR(pAffects->m_fWidth, 200 * fScale, 1e-3);
    // 86 x 27 / 86 = 27 above the bar; 112/708 and 304/708 of its width from its left.
    SControl* pBar = Find(65641);
    // The bar's place is relative to its parent, while the two panels are top-level, so the
    // parent's place has to be added before comparing.
    const float fBarX = pBar->m_fX + Find(65640)->m_fX;
    const float fAbove = pBar->m_fY + Find(65640)->m_fY - pBar->m_fHeight * 27 / 86;
    // For the unscaled bar of 690 this is 109.15 from its left edge, and the affect window comes
    // to 296.27.
    EXPECT_NEAR(pButtons->m_fX, fBarX + fBarWidth * 112 / 708, 1e-3);
    EXPECT_NEAR(pButtons->m_fY, fAbove, 1e-3);
    EXPECT_NEAR(pAffects->m_fX, fBarX + fBarWidth * 304 / 708, 1e-3);
    EXPECT_NEAR(pAffects->m_fY, fAbove, 1e-3);
    if (c.fScale == 1.0f) {
        EXPECT_NEAR(pButtons->m_fY, -27, 1e-3) << "an unscaled bar of 86 at the top";
    }
}

// Modes 1 and 2 scale, mode 3 does not, though its bar of 800 would give a factor below 1. The bar
// of 690 is left alone because its factor of 1.00693 would enlarge it. The panels are placed above
// the bar in all four cases.
INSTANTIATE_TEST_SUITE_P(Bars, HudFit,
                         testing::Values(
                             // f = 0.8685; g from the reference button: bar width x 30 / 708 / 40.
                             HudCase{"ModeOneScalesByTheReferenceButton", 1, 800, true, -1.0f},
                             HudCase{"WithoutTheReferenceByTheFitFactor", 2, 800, false, 768 * 0.90466666f / 800},
                             // f above 1: nothing is scaled.
                             HudCase{"NarrowBarIsNotScaled", 1, 690, true, 1.0f},
                             HudCase{"OtherModesOnlyPlace", 3, 800, true, 1.0f}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(BuiltControls, HudFitWithoutTheBarChangesNothing) {
    sampledata::ControlFileWriter w;
    w.Panel(66817, 0, -2, 300, 300, 400, 40, kWhite, 4, 0);
    Load(w);
    // Mode 1 would scale and place the panel, so it is the missing bar and not the mode that
    // leaves it untouched.
    g_nDisplayMode = 1;
    m_pScene->FitHudBar();
    EXPECT_FLOAT_EQ(Find(66817)->m_fX, 300);
    EXPECT_FLOAT_EQ(Find(66817)->m_fWidth, 400);
}

} // namespace
