// The quest window's books (subject lists refilled on each opening with the level and stage, content pages
// of 20 lines per row), the notice window with and without "notice.txt", and the help window's pages,
// guide sub-pages and the two notice windows that lead into it, through the scene's quest group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_request_state.h"
#include "field/field_text_tables.h"
#include "field_window_fixture.h"
#include "platform/base/scoped_game_folder.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_field_start.h"
#include "sampledata/sample_quest_windows.h"
#include "sampledata/sample_scenes.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"

namespace {

using windowtest::WindowFamilyTest;

// SetUp registers controls under these ids, and the tests send the same ids to the quest group. A
// wrong id here shows up as a handler that finds no control, not as a compile error.
constexpr int32_t kQuestToggle = 65793;
constexpr int32_t kQuestClose = 1054257;
// Entry k belongs to the same book as kQuestSubjectListIds[k], kQuestDetailListIds[k] and
// kQuestFiles[k], so the order matters.
constexpr int32_t kBookTabs[4] = {1054259, 1054262, 1054265, 1054268};
constexpr int32_t kNoticeWindow = 669;
constexpr int32_t kNoticeList = 670;
constexpr int32_t kHelpToggle = 65795;
// Button kHelpPageButtons[i] opens page kHelpPages[i]. The two kinds of id alternate: 867 is a
// button and 868 is its page, which is not a click target itself.
constexpr int32_t kHelpPages[4] = {868, 870, 872, 874};
constexpr int32_t kHelpPageButtons[4] = {867, 869, 871, 873};
constexpr int32_t kSubPages[3] = {6064, 6065, 6066};
// Colour a subject gets when its level is above the limit, in place of the colour written in its
// file.
constexpr uint32_t kGrey = 0xFF777777;

// Builds the controls the quest group looks up by id and keeps pointers to those the tests
// inspect. Each test gets a fresh fixture object, so visibility, list rows and selection never
// carry over from one test to the next.
class QuestWindowsTest : public WindowFamilyTest {
protected:
    void SetUp() override {
        WindowFamilyTest::SetUp();
        // These globals outlive a single test, so they get fixed values here and no result depends
        // on what ran before.
        g_pTimerManager = nullptr;
        g_nGameTime = 100000;
        g_dwLeaveRequestTime = 0;
        m_pQuest = Window(kQuestWindowId);
        m_pQuestButton = Button(kQuestToggle);
        for (int k = 0; k < 4; ++k) {
            m_apSubjects[k] = List(kQuestSubjectListIds[k]);
            m_apContents[k] = List(kQuestDetailListIds[k]);
            Button(kBookTabs[k]);
        }
        // Starts shown, so a test that finds it hidden knows the handler did it, and one that
        // finds it still shown knows the handler left it alone.
        m_pNoticeButton = Window(kQuestHudButtonId, 1);
        m_pNotice = Window(kNoticeWindow);
        // The size goes into the expected position. On an 800 by 600 screen, 400 by 200 gives x =
        // (800 - 400) * 0.5 = 200 and y = (600 - 200) * 0.3 = 120.
        m_pNotice->SetSize(400.0f, 200.0f);
        m_pNoticeList = List(kNoticeList);
        // Hidden separately from its window, because opening the notice has to show both.
        m_pNoticeList->SetVisible(0);
        m_pHelp = Window(kHelpWindowId);
        m_pHelpButton = Button(kHelpToggle);
        for (int32_t nId : kHelpPages) {
            Window(nId);
        }
        for (int32_t nId : kSubPages) {
            Window(nId);
        }
        // The field reaches this box through m_pConfirmBox, not by id, so it is wired up by hand.
        // It starts hidden so that a question being asked is visible as a change.
        m_pBox = new SMessageBox("", kMessageBoxOkCancel, 0.0f, 0.0f);
        m_pField->m_pControlContainer->AddControl(m_pBox);
        m_pBox->SetVisible(0);
        m_pField->m_pConfirmBox = m_pBox;
    }
    void TearDown() override {
        // Drop the field's pointer before the base teardown, so nothing there can reach the box
        // through it.
        m_pField->m_pConfirmBox = nullptr;
        WindowFamilyTest::TearDown();
    }
    // Creates a list and registers it under nId. The id is set before the list joins the
    // container, and the returned pointer is the registered list itself, so tests see what the
    // handler writes to it.
    SListBox* List(int32_t nId) {
        auto* p = new SListBox(-1, 200, 20, 0.0f, 0.0f, 300.0f, 320.0f, 0, 4, 1, kListNoScrollBar, 0);
        p->m_nControlId = nId;
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    // Sends one event straight to the quest group and checks its contract on every call: a taken
    // id must set the result to 0, and a refused id must leave it untouched. Starting from -1
    // makes the two distinguishable. The caller still has to check the returned flag.
    bool Take(int32_t nId, int32_t nValue = 0) {
        int32_t nResult = -1;
        const bool bTaken = m_pField->OnQuestWindowControl(nId, nValue, &nResult);
        EXPECT_EQ(nResult, bTaken ? 0 : -1) << nId;
        return bTaken;
    }
    // Copies the row texts into strings, so a whole list compares by value and a mismatch prints
    // readably.
    static std::vector<std::string> Rows(SListBox* p) {
        std::vector<std::string> v;
        for (int i = 0; i < p->GetItemCount(); ++i) {
            v.emplace_back(p->GetItem(i)->GetText());
        }
        return v;
    }
    // Gives all four books the same subjects at levels 1, 10 and 11, which puts one row exactly on
    // the limit and one just above it for a level 9 character. The return type has to stay void,
    // because ASSERT_TRUE returns without a value.
    void WriteQuestFiles() {
        const std::string strSubjects = sampledata::QuestLine(1, 0xFFFFFF, "First steps") +
                                        sampledata::QuestLine(10, 0xAAFFAA, "At the limit") +
                                        sampledata::QuestLine(11, 0xAAFFAA, "One level too high");
        for (int k = 0; k < 4; ++k) {
            ASSERT_TRUE(sampledata::WriteFileText(sampledata::GameFilePath(m_folder.Path(), kQuestFiles[k].szFileName),
                                                  strSubjects));
        }
        ASSERT_TRUE(sampledata::WriteQuestContentFiles(m_folder.Path()));
    }
    // As a member it exists before SetUp and is destroyed after TearDown, so the folder lasts for
    // the whole test.
    qeltest::ScopedGameFolder m_folder;
    SControl* m_pQuest = nullptr;
    SButton* m_pQuestButton = nullptr;
    // Indexed from 0, while the file texts and ContentCase count books from 1.
    SListBox* m_apSubjects[4] = {};
    SListBox* m_apContents[4] = {};
    SControl* m_pNoticeButton = nullptr;
    SControl* m_pNotice = nullptr;
    SListBox* m_pNoticeList = nullptr;
    SControl* m_pHelp = nullptr;
    SButton* m_pHelpButton = nullptr;
    SMessageBox* m_pBox = nullptr;
};

TEST_F(QuestWindowsTest, OpeningFillsEverySubjectListWithTheLevelLimitAndClosingLeavesThem) {
    WriteQuestFiles();
    m_pManager->m_OwnCharacter.m_nLevel = 9; // the limit is level 10
    m_pManager->m_OwnCharacter.m_aEquipment[0].m_nItemCode = 1237;
    ASSERT_TRUE(Take(kQuestToggle));
    EXPECT_TRUE(m_pQuest->IsVisible());
    EXPECT_EQ(m_pQuestButton->m_bSelected, 1);
    for (SListBox* p : m_apSubjects) {
        ASSERT_EQ(p->GetItemCount(), 3);
        // The file's 0xAAFFAA comes back with full alpha in front, as 0xFFAAFFAA. Row 2 has the
        // same colour in its file, so grey there can only come from the level check.
        EXPECT_EQ(p->GetItem(1)->m_aLineSprites[0].m_dwColor, 0xFFAAFFAAu) << "level 10 is within the limit";
        EXPECT_EQ(p->GetItem(2)->m_aLineSprites[0].m_dwColor, kGrey) << "level 11 is above it";
    }
    // Closing by the same button refills nothing.
    m_apSubjects[2]->ClearItems();
    // The list was just emptied by hand, so a reload on closing would show up as three rows
    // instead of none.
    ASSERT_TRUE(Take(kQuestToggle));
    EXPECT_FALSE(m_pQuest->IsVisible());
    EXPECT_EQ(m_pQuestButton->m_bSelected, 0);
    EXPECT_EQ(m_apSubjects[2]->GetItemCount(), 0);
    // Opening again refills, now with the new level.
    m_pManager->m_OwnCharacter.m_nLevel = 10;
    ASSERT_TRUE(Take(kQuestToggle));
    ASSERT_EQ(m_apSubjects[2]->GetItemCount(), 3);
    // Level 10 moves the limit to 11, so the row that was grey before now keeps its own colour.
    EXPECT_EQ(m_apSubjects[2]->GetItem(2)->m_aLineSprites[0].m_dwColor, 0xFFAAFFAAu);
}

TEST_F(QuestWindowsTest, TheCloseButtonHidesTheWindowAndReleasesItsButton) {
    // Window and button are put into the open state directly, so this test does not depend on the
    // toggle or on quest files.
    m_pQuest->SetVisible(1);
    m_pQuestButton->SetSelected(1);
    ASSERT_TRUE(Take(kQuestClose));
    EXPECT_FALSE(m_pQuest->IsVisible());
    EXPECT_EQ(m_pQuestButton->m_bSelected, 0);
}

class QuestBookTabTest : public QuestWindowsTest, public testing::WithParamInterface<int> {};

TEST_P(QuestBookTabTest, ShowsAndActivatesOnlyItsBook) {
    const int k = GetParam();
    ASSERT_TRUE(Take(kBookTabs[k]));
    for (int j = 0; j < 4; ++j) {
        // Subject and content list of a book switch together, and both the visible and the enabled
        // flag have to follow. A list that is only hidden would fail the second check.
        for (SListBox* p : {m_apSubjects[j], m_apContents[j]}) {
            EXPECT_EQ(p->IsVisible(), j == k ? 1 : 0) << "book " << j;
            EXPECT_EQ(p->m_bEnabled, j == k ? 1 : 0) << "book " << j;
        }
    }
    // SetUp left this button shown, so choosing a tab is what hid it.
    EXPECT_FALSE(m_pNoticeButton->IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Books, QuestBookTabTest, testing::Values(0, 1, 2, 3));

struct ContentCase {
    const char* szName;
    int nBook;
    int32_t nRow;
    int nRows;              // rows shown afterwards
    const char* szFirstRow; // null: the list kept what it had
};

class QuestContentTest : public QuestWindowsTest, public testing::WithParamInterface<ContentCase> {};

TEST_P(QuestContentTest, ARowShowsItsTwentyLines) {
    const ContentCase& c = GetParam();
    ASSERT_TRUE(sampledata::WriteQuestContentFiles(m_folder.Path()));
    SListBox* pContent = m_apContents[c.nBook - 1];
    // A row already in the list separates the outcomes: 20 rows mean it was replaced, 21 would
    // mean appended, and 1 means the list was left alone.
    pContent->AddItem(new SListBoxItem(" kept", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0));
    // The event carries the subject list's id and the chosen row as its value. The subject list
    // itself can stay empty.
    ASSERT_TRUE(Take(kQuestSubjectListIds[c.nBook - 1], c.nRow));
    EXPECT_EQ(pContent->GetItemCount(), c.nRows);
    // Indexing the first row of an empty list would be out of bounds, so the text is compared only
    // when rows are expected.
    if (c.szFirstRow != nullptr && c.nRows > 0) {
        EXPECT_EQ(Rows(pContent)[0], c.szFirstRow);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QuestContentTest,
    testing::Values(ContentCase{"first_row", 1, 0, 20, " Book 1, quest 1"},
                    ContentCase{"middle_row", 1, 3, 20, " Book 1, quest 4"},
                    // The last row of the first book has only seven lines: the list shows what exists.
                    ContentCase{"short_last_row", 1, 6, 7, " Book 1, quest 7"},
                    ContentCase{"past_the_end", 1, 7, 0, nullptr},
                    ContentCase{"second_book", 2, 1, 20, " Book 2, quest 2"},
                    ContentCase{"fourth_book", 4, 0, 20, " Book 4, quest 1"},
                    // No row chosen: the list keeps its rows.
                    ContentCase{"no_row", 1, -1, 1, " kept"}),
    [](const auto& info) { return std::string(info.param.szName); });

// No content files are written here. A missing file leaves the old rows, unlike a row past the end
// of an existing file, which empties the list.
TEST_F(QuestWindowsTest, ThePageOfAMissingContentFileKeepsTheList) {
    m_apContents[2]->AddItem(new SListBoxItem(" kept", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0));
    ASSERT_TRUE(Take(kQuestSubjectListIds[2], 0));
    EXPECT_EQ(Rows(m_apContents[2]), std::vector<std::string>{" kept"});
}

// nRows is the count after opening. Without the file the window still opens, with an empty list.
struct NoticeCase {
    const char* szName;
    bool bWithFile;
    int nRows;
};

class NoticeWindowTest : public QuestWindowsTest, public testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeWindowTest, OpensCentredAndHidesItsButton) {
    const NoticeCase& c = GetParam();
    if (c.bWithFile) {
        ASSERT_TRUE(sampledata::WriteFileText(sampledata::GameFilePath(m_folder.Path(), "notice.txt"),
                                              sampledata::BuildNoticeText()));
    }
    ASSERT_TRUE(Take(kQuestHudButtonId));
    EXPECT_TRUE(m_pNotice->IsVisible());
    EXPECT_TRUE(m_pNoticeList->IsVisible());
    EXPECT_EQ(m_pNoticeList->GetItemCount(), c.nRows);
    EXPECT_FALSE(m_pNoticeButton->IsVisible());
    // Only the horizontal position is centred; vertically, 0.3 of the free height lies above the
    // window.
    EXPECT_FLOAT_EQ(m_pNotice->m_fX, (GetRenderWidth() - m_pNotice->m_fWidth) * 0.5f);
    EXPECT_FLOAT_EQ(m_pNotice->m_fY, (GetRenderHeight() - m_pNotice->m_fHeight) * 0.3f);
    // A second opening shows the file once, not twice.
    ASSERT_TRUE(Take(kQuestHudButtonId));
    EXPECT_EQ(m_pNoticeList->GetItemCount(), c.nRows);
}

INSTANTIATE_TEST_SUITE_P(Files, NoticeWindowTest,
                         testing::Values(NoticeCase{"with_notice_txt", true, 4},
                                         NoticeCase{"without_notice_txt", false, 0}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(QuestWindowsTest, TheNoticeButtonWithoutItsWindowIsTakenAndDoesNothing) {
    // Id 0 takes the window out of the lookup while it stays in the container. The button must
    // then stay shown, since nothing was opened in its place.
    m_pNotice->SetControlId(0);
    ASSERT_TRUE(Take(kQuestHudButtonId));
    EXPECT_TRUE(m_pNoticeButton->IsVisible());
}

class HelpPageTest : public QuestWindowsTest, public testing::WithParamInterface<int> {};

TEST_P(HelpPageTest, ShowsOnlyItsPage) {
    const int nPage = GetParam();
    // Every page starts shown, so the three that must end up hidden were hidden by the handler.
    for (int32_t nId : kHelpPages) {
        Find(nId)->SetVisible(1);
    }
    // The guide starts on its third sub-page, with the index to match, so a reset to the first one
    // can be told from no change.
    Find(kSubPages[0])->SetVisible(0);
    Find(kSubPages[2])->SetVisible(1);
    m_pField->m_nHelpSubPage = 2;
    ASSERT_TRUE(Take(kHelpPageButtons[nPage]));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Shown(kHelpPages[i]), i == nPage) << i;
    }
    if (nPage == 0) {
        EXPECT_EQ(m_pField->m_nHelpSubPage, 0);
        EXPECT_TRUE(Shown(kSubPages[0]));
        EXPECT_FALSE(Shown(kSubPages[1]));
        EXPECT_FALSE(Shown(kSubPages[2]));
    } else {
        EXPECT_EQ(m_pField->m_nHelpSubPage, 2) << "only page 1 resets its guide";
        EXPECT_TRUE(Shown(kSubPages[2]));
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpPageTest, testing::Values(0, 1, 2, 3));

// 6068 steps back and 6069 steps forward. The index stays within 0 to 2 and does not wrap around
// at either end.
struct SubPageCase {
    const char* szName;
    int32_t nStart;
    int32_t nId;
    int32_t nAfter;
};

class HelpSubPageTest : public QuestWindowsTest, public testing::WithParamInterface<SubPageCase> {};

TEST_P(HelpSubPageTest, StepsWithinTheThreeSubPages) {
    const SubPageCase& c = GetParam();
    m_pField->m_nHelpSubPage = c.nStart;
    // The shown sub-page has to match m_nHelpSubPage at the start, otherwise the cases that expect
    // no change would fail.
    for (int i = 0; i < 3; ++i) {
        Find(kSubPages[i])->SetVisible(i == c.nStart ? 1 : 0);
    }
    ASSERT_TRUE(Take(c.nId));
    EXPECT_EQ(m_pField->m_nHelpSubPage, c.nAfter);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Shown(kSubPages[i]), i == c.nAfter) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, HelpSubPageTest,
                         testing::Values(SubPageCase{"back_on_first_does_nothing", 0, 6068, 0},
                                         SubPageCase{"next_on_last_does_nothing", 2, 6069, 2},
                                         SubPageCase{"next_from_first", 0, 6069, 1},
                                         SubPageCase{"next_from_second", 1, 6069, 2},
                                         SubPageCase{"back_from_last", 2, 6068, 1},
                                         SubPageCase{"back_from_second", 1, 6068, 0}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(QuestWindowsTest, CloseAndHideButtonsOfTheHelpWindow) {
    m_pHelp->SetVisible(1);
    m_pHelpButton->SetSelected(1);
    ASSERT_TRUE(Take(879));
    EXPECT_FALSE(m_pHelp->IsVisible());
    EXPECT_EQ(m_pHelpButton->m_bSelected, 1) << "879 leaves the button";
    // The first button hid the window, so it is shown again. The toggle button is still selected
    // from before, which lets the next check see 866 release it.
    m_pHelp->SetVisible(1);
    ASSERT_TRUE(Take(866));
    EXPECT_FALSE(m_pHelp->IsVisible());
    EXPECT_EQ(m_pHelpButton->m_bSelected, 0);
}

TEST_F(QuestWindowsTest, TheKillNoticeOpensTheHelpWindowOnItsFirstPage) {
    SControl* pKillNotice = Window(875, 1);
    for (int32_t nId : kHelpPages) {
        Find(nId)->SetVisible(1);
    }
    // Any start other than 0 works here; it proves that opening through the notice also resets the
    // guide.
    m_pField->m_nHelpSubPage = 1;
    // Through the routing, as the notice's click comes.
    EXPECT_EQ(m_pField->OnControlEvent(875, 0), 0);
    EXPECT_TRUE(m_pHelp->IsVisible());
    EXPECT_EQ(m_pHelpButton->m_bSelected, 1);
    EXPECT_TRUE(Shown(kHelpPages[0]));
    EXPECT_FALSE(Shown(kHelpPages[3]));
    EXPECT_EQ(m_pField->m_nHelpSubPage, 0);
    EXPECT_FALSE(pKillNotice->IsVisible());
}

TEST_F(QuestWindowsTest, TheKillNoticeWithoutTheHelpWindowOnlyHidesItself) {
    // With the help window out of the lookup, the notice must still hide itself, and the help
    // button must not look pressed for a window that never opened.
    m_pHelp->SetControlId(0);
    SControl* pKillNotice = Window(875, 1);
    ASSERT_TRUE(Take(875));
    EXPECT_FALSE(pKillNotice->IsVisible());
    EXPECT_EQ(m_pHelpButton->m_bSelected, 0);
}

TEST_F(QuestWindowsTest, TheFieldTextWindowAsksWithTheKeptText) {
    SControl* pFieldText = Window(878, 1);
    // The text has to be in place before the click, because the box shows what the field holds at
    // that moment.
    std::snprintf(m_pField->m_szFieldText946, sizeof(m_pField->m_szFieldText946), "%s", "Gate of Fire");
    ASSERT_TRUE(Take(878));
    EXPECT_TRUE(m_pBox->IsVisible());
    EXPECT_EQ(m_pBox->GetRequestCode(), 228);
    // Stops the test here if the box has no line, since the next check reads through this pointer.
    ASSERT_NE(m_pBox->m_pFirstLine, nullptr);
    EXPECT_STREQ(m_pBox->m_pFirstLine->GetText(), "Gate of Fire");
    EXPECT_FALSE(pFieldText->IsVisible());
}

TEST_F(QuestWindowsTest, IdsOfOtherWindowsAreNotTaken) {
    // Several of these sit right beside ids that are taken: 868 is a page next to its button 867,
    // 6067 lies between the last sub-page and the back button, and 1054258 lies between the close
    // button and the first tab. Take also checks that the result stays -1 for each.
    for (int32_t nId : {868, 877, 1054258, 1054270, 6067, 65794, 12345}) {
        EXPECT_FALSE(Take(nId)) << nId;
    }
}

} // namespace
