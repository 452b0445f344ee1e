// The field scene's text tables: description files into lists, the quest level marks, the start-up quest
// line of a first-level character, the help and quest windows' set-up, and the fixed teleport list with its
// rows, names and close order.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "field/field_scene.h"
#include "field/field_text_tables.h"
#include "sampledata/sample_field_windows.h"
#include "sampledata/sample_scenes.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_button.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_scroll_bar.h"
#include "ui/s_text.h"

namespace {

using sampledata::QuestLine;
using scenetest::SceneTest;

// Enters a field scene and gives the tests short ways to write text files and to add controls
// under the ids that the scene looks up.
class TextTables : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Enter takes over the scene, so m_pField is a plain pointer that the fixture must not
        // delete.
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        // The record is cleared as a whole before the level is set. Level 5 keeps the start-up
        // quest line out of the tests that don't ask for it, since that line belongs to level 0.
        std::memset(&g_pObjectManager->m_OwnCharacter, 0, sizeof(CharacterRecord));
        g_pObjectManager->m_OwnCharacter.m_nLevel = 5;
    }
    static void Write(const char* szFile, const std::string& strText) {
        qeltest::ScopedGameFolder::Write(szFile, strText);
    }
    // Sets the id and hands the control to its parent, or to the scene's container when there is
    // none. The caller gets its own type back and doesn't delete the control.
    template <typename T> T* Add(T* p, int32_t nId, SControl* pParent = nullptr) {
        p->SetControlId(nId);
        if (pParent != nullptr) {
            pParent->AddChild(p);
        } else {
            m_pField->m_pControlContainer->AddControl(p);
        }
        return p;
    }
    // The width is in design units, while the width stored in a row is in render pixels. The tests
    // therefore multiply by GetRenderWidth() / g_fDesignWidth before they compare.
    SListBox* AddList(int32_t nId, float fWidth = 300.0f, uint8_t byScrollBar = kListScrollBarRight) {
        return Add(new SListBox(-1, 200, 10, 0, 0, fWidth, 160, 0, 4, 1, byScrollBar, 0), nId);
    }
    SPanel* AddWindow(int32_t nId, float fWidth = 400.0f, float fHeight = 300.0f) {
        return Add(new SPanel(-1, 10, 10, fWidth, fHeight, 0xFFFFFFFF, 0), nId);
    }
    SButton* AddButton(int32_t nId) { return Add(new SButton(5, 0, 0, 40, 40, 0xFFFFFFFF, 0, "Help"), nId); }
    static std::vector<std::string> Rows(SListBox* pList) {
        std::vector<std::string> v;
        for (int i = 0; i < pList->GetItemCount(); ++i) {
            v.emplace_back(pList->GetItem(i)->GetText());
        }
        return v;
    }
    // Reads the colour of the row's first line, which is enough here because the tests check one
    // colour per row.
    static uint32_t RowColour(SListBox* pList, int i) { return pList->GetItem(i)->m_aLineSprites[0].m_dwColor; }
    SControl* Find(int32_t nId) { return m_pField->m_pControlContainer->FindControl(nId); }

    KXFieldScene* m_pField = nullptr;
};

// ---- description files ----

struct DescriptionCase {
    const char* szName;
    std::string strFile;
    std::vector<std::string> vRows;
    // May be shorter than vRows; rows past its end are compared by text alone.
    std::vector<uint32_t> vColours;
};

// Makes n valid lines in one colour, numbered from 0, so a test can see which lines were read and
// where reading stopped.
std::string ManyLines(int n) {
    std::string str;
    for (int i = 0; i < n; ++i) {
        str += "00FF00 line " + std::to_string(i) + "\n";
    }
    return str;
}

class DescriptionText : public TextTables, public testing::WithParamInterface<DescriptionCase> {};

TEST_P(DescriptionText, RowsComeFromLinesWithABlankAtIndexSix) {
    const DescriptionCase& c = GetParam();
    Write("d.txt", c.strFile);
    SListBox* pList = AddList(1);
    EXPECT_EQ(m_pField->LoadDescriptionText(pList, "d.txt"), 1);
    const std::vector<std::string> vRows = Rows(pList);
    ASSERT_EQ(vRows.size(), c.vRows.size());
    for (size_t i = 0; i < vRows.size(); ++i) {
        EXPECT_EQ(vRows[i], c.vRows[i]) << "row " << i;
        if (i < c.vColours.size()) {
            EXPECT_EQ(RowColour(pList, int(i)), c.vColours[i]) << "row " << i;
        }
        // The row width is a fixed 400 design units, although the list itself is 300 wide.
        EXPECT_FLOAT_EQ(pList->GetItem(int(i))->m_fWidth, 400.0f * GetRenderWidth() / g_fDesignWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DescriptionText,
    testing::Values(
        DescriptionCase{"RedLineKeepsItsBlank", "FF0000 red words\n", {" red words"}, {0xFFFF0000}},
        DescriptionCase{"OtherSeventhCharacterSkipped", "FF0000xred\nFF0000\n00FF00 g\n", {" g"}, {0xFF00FF00}},
        // A line without a colour keeps the one before it; before any, black.
        DescriptionCase{"NoColourKeepsThePrevious",
                        "zzzzzz first\n0000FF blue\nzzzzzz same\n",
                        {" first", " blue", " same"},
                        {0xFF000000, 0xFF0000FF, 0xFF0000FF}},
        DescriptionCase{"ShortColourStillReads", "ff  10 x\n", {" x"}, {0xFF0000FF}},
        // Text mode reads a CR LF end as a line feed.
        DescriptionCase{"WindowsLineEnd", "FFFFFF dos\r\n", {" dos"}, {0xFFFFFFFF}},
        DescriptionCase{"EmptyFile", "", {}, {}},
        DescriptionCase{"OnlyTheFirstHundredLines",
                        ManyLines(150),
                        [] {
                            std::vector<std::string> v;
                            for (int i = 0; i < 100; ++i) {
                                v.push_back(" line " + std::to_string(i));
                            }
                            return v;
                        }(),
                        {}},
        // 300 characters: read as a piece of 255 and one of 45, each a line (the second has no colour blank).
        DescriptionCase{"LongLineInPieces",
                        "AAAAAA " + std::string(293, 'w') + "\n123456 after\n",
                        {" " + std::string(248, 'w'), " after"},
                        {0xFFAAAAAA, 0xFF123456}}),
    [](const auto& r) { return std::string(r.param.szName); });

TEST_F(TextTables, AMissingFileOrListLeavesTheListAndReportsIt) {
    SListBox* pList = AddList(1);
    pList->AddItem(new SListBoxItem("kept", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0));
    // The result is 0 and the row stays, so the list isn't cleared before the file has been
    // opened.
    EXPECT_EQ(m_pField->LoadDescriptionText(pList, "missing.txt"), 0);
    EXPECT_EQ(Rows(pList), std::vector<std::string>{"kept"});
    Write("d.txt", "FFFFFF x\n");
    // Here the file exists, so the null list alone is the reason for the 0; in the next call it is
    // the null name.
    EXPECT_EQ(m_pField->LoadDescriptionText(nullptr, "d.txt"), 0);
    EXPECT_EQ(m_pField->LoadDescriptionText(pList, nullptr), 0);
}

TEST_F(TextTables, LoadingAppendsAndScrollsBackToTheTop) {
    SListBox* pList = AddList(1);
    ASSERT_NE(pList->m_pScrollBar, nullptr);
    Write("d.txt", ManyLines(30));
    pList->AddItem(new SListBoxItem("before", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0));
    // Moves the bar off the top first, as a position of 0 afterwards would prove nothing
    // otherwise.
    pList->m_pScrollBar->SetValue(5);
    ASSERT_EQ(m_pField->LoadDescriptionText(pList, "d.txt"), 1);
    // The 30 lines follow the row that was there already, so a caller that wants fresh contents
    // has to clear the list itself.
    EXPECT_EQ(pList->GetItemCount(), 31);
    EXPECT_EQ(Rows(pList).front(), "before");
    EXPECT_EQ(pList->m_pScrollBar->m_nPosition, 0);
}

// ---- quest marks and the start-up quest line ----

TEST_F(TextTables, LaterQuestFilesMarkOverEarlierOnesAndTheMessageFileWins) {
    AddWindow(kQuestWindowId);
    // The mark of level n is kept at index n - 1. Levels 0 and 501 lie just outside the 500
    // entries and must not write anything.
    Write("UI/QuestSubjects.txt", QuestLine(1, 0, "a1") + QuestLine(2, 0, "a2") + QuestLine(3, 0, "a3") +
                                      QuestLine(0, 0, "none") + QuestLine(501, 0, "none"));
    Write("UI/QuestSubjects2.txt", QuestLine(2, 0, "b2") + QuestLine(4, 0, "b4"));
    Write("UI/QuestSubjects3.txt", QuestLine(4, 0, "c4") + QuestLine(500, 0, "c500"));
    Write("UI/QuestSubjects4.txt", QuestLine(3, 0, "e3"));
    Write("UI/QuestMessage.txt", QuestLine(3, 0, "d3") + QuestLine(5, 0, "d5"));
    m_pField->m_aQuestLevelMarks[9] = 'x'; // cleared first
    m_pField->BuildHelpAndQuestWindows();
    const char* p = m_pField->m_aQuestLevelMarks;
    // Level 2 goes from the first file to the second, level 4 from the second to the third. Level
    // 3 is in the first, the fourth and the message file, and the last of these wins. Level 6 has
    // no line, so the sixth entry stays 0.
    EXPECT_EQ(std::string(p, 6), std::string("abdcd\0", 6));
    EXPECT_EQ(p[9], 0);
    EXPECT_EQ(p[499], 'c');
    // Marks are left for levels 1 to 5 and for level 500, six in all, so the lines out of range
    // added none.
    EXPECT_EQ(std::count(p, p + kQuestLevels, 0), kQuestLevels - 6);
}

// One start-up: the character's level, the contents of the message file, and the row expected in
// the message list. Level 0 is the character's first level.
struct StartLineCase {
    const char* szName;
    int16_t nLevel;
    std::string strMessageFile;
    const char* szExpected; // null: no row
    uint32_t dwColour;
};

class StartUpQuestLine : public TextTables, public testing::WithParamInterface<StartLineCase> {};

TEST_P(StartUpQuestLine, AFirstLevelCharacterGetsTheLevelOneLineOrText307) {
    const StartLineCase& c = GetParam();
    // This text is the fallback for a message file that has no line for level 1.
    SetText(kQuestDefaultTextId, "Talk to the guard.");
    g_pObjectManager->m_OwnCharacter.m_nLevel = c.nLevel;
    g_pObjectManager->m_OwnCharacter.m_aEquipment[0].m_nItemCode = 13; // class stage 3
    AddWindow(kQuestWindowId);
    SListBox* pSubjects = AddList(kQuestSubjectListIds[0]);
    SListBox* pMessages = AddList(kHudMessageListId);
    Write("UI/QuestSubjects.txt", QuestLine(1, 0x00FF00, "first") + QuestLine(2, 0x00FF00, "second"));
    Write("UI/QuestMessage.txt", c.strMessageFile);
    m_pField->BuildHelpAndQuestWindows();
    // At any other level the set-up adds no message and leaves the subject list empty too.
    if (c.szExpected == nullptr) {
        EXPECT_EQ(pMessages->GetItemCount(), 0);
        EXPECT_EQ(pSubjects->GetItemCount(), 0) << "the lists are filled for a new character only";
        return;
    }
    ASSERT_EQ(pMessages->GetItemCount(), 1);
    EXPECT_EQ(Rows(pMessages)[0], c.szExpected);
    EXPECT_EQ(RowColour(pMessages, 0), c.dwColour);
    EXPECT_FLOAT_EQ(pMessages->GetItem(0)->m_fWidth, 300.0f * GetRenderWidth() / g_fDesignWidth);
    // The subject list is filled for level 1: the second quest is out of reach.
    EXPECT_EQ(Rows(pSubjects), (std::vector<std::string>{" first", " second"}));
    EXPECT_EQ(RowColour(pSubjects, 0), 0xFF00FF00u);
    // A quest above the character's level is still listed, but in grey instead of the green from
    // its line.
    EXPECT_EQ(RowColour(pSubjects, 1), 0xFF777777u);
}

// A line from the file keeps its leading blank and its own colour, so 33CCFF becomes 0xFF33CCFF.
// The fallback text has no such blank and a fixed colour, which shows where a row came from.
INSTANTIATE_TEST_SUITE_P(Texts, StartUpQuestLine,
                         testing::Values(StartLineCase{"LevelOneLine", 0,
                                                       QuestLine(1, 0x33CCFF, "Find the guard.") + QuestLine(2, 0, "x"),
                                                       " Find the guard.", 0xFF33CCFF},
                                         StartLineCase{"NoLevelOneLine", 0, QuestLine(2, 0x33CCFF, "later"),
                                                       "Talk to the guard.", 0xFFAAAAFF},
                                         StartLineCase{"NoMessageFileAtAll", 0, "", "Talk to the guard.", 0xFFAAAAFF},
                                         StartLineCase{"NotAFirstLevelCharacter", 1, QuestLine(1, 0, "x"), nullptr, 0}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(TextTables, ALongLevelOneLineIsCutInsideTheRow) {
    AddWindow(kQuestWindowId);
    SListBox* pMessages = AddList(kHudMessageListId);
    g_pObjectManager->m_OwnCharacter.m_nLevel = 0;
    Write("UI/QuestMessage.txt", QuestLine(1, 0xFFFFFF, std::string(200, 'q').c_str()));
    m_pField->BuildHelpAndQuestWindows();
    ASSERT_EQ(pMessages->GetItemCount(), 1);
    // The row holds kQuestLineBytes - 1 characters and the terminator. The leading blank takes one
    // of them, which leaves kQuestLineBytes - 2 for the letters.
    EXPECT_EQ(Rows(pMessages)[0], " " + std::string(kQuestLineBytes - 2, 'q'));
}

// ---- the help, quest and teleport windows' set-up ----

TEST_F(TextTables, TheHelpWindowIsFilledHiddenAndCentred) {
    SPanel* pHelp = AddWindow(kHelpWindowId, 400, 300);
    SListBox* pInterface = AddList(kHelpInterfaceListId);
    SListBox* pCommands = AddList(kHelpCommandListId);
    SListBox* pMessages = AddList(kHelpMessageListId);
    // The guide page lists count from 0 and their files from 1, so the list at index 2 is filled
    // from interface3.txt.
    SListBox* pGuide = AddList(kGuidePageFirstId + 2);
    SButton* pButton = AddButton(kHelpHudButtonId);
    SPanel* pBar = AddWindow(kHudBarId, 800, 60);
    // Puts the bar away from the left edge, so the test can tell a button placed relative to the
    // bar from one placed relative to the screen.
    pBar->SetPosition(100, 700);
    Write("UI/interface.txt", "FF0000 keys\n");
    Write("UI/command.txt", "00FF00 /who\n00FF00 /bye\n");
    Write("UI/interface3.txt", "0000FF third\n");
    // Has to be read before the set-up, which moves the hover text by 26 design units from
    // wherever it stands. Running the set-up twice would thus move it twice.
    const float fHoverX = pButton->m_pHoverText->m_fX;
    // Starts on another page to show that the set-up goes back to page 0.
    m_pField->m_nGuidePage = 2;
    m_pField->BuildHelpAndQuestWindows();
    EXPECT_EQ(Rows(pInterface), std::vector<std::string>{" keys"});
    EXPECT_EQ(pCommands->GetItemCount(), 2);
    EXPECT_EQ(Rows(pGuide), std::vector<std::string>{" third"});
    EXPECT_EQ(pHelp->IsVisible(), 0);
    EXPECT_EQ(pCommands->IsVisible(), 0);
    EXPECT_EQ(pMessages->IsVisible(), 0);
    EXPECT_EQ(pInterface->IsVisible(), 1) << "the first page stays up for when the window opens";
    EXPECT_FLOAT_EQ(pHelp->m_fX, (GetRenderWidth() - pHelp->m_fWidth) / 2.0f);
    // Sixty percent of the height lies above the middle of the screen, so the window sits a little
    // above centre: one that is 300 high starts 180 above the middle, not 150.
    EXPECT_FLOAT_EQ(pHelp->m_fY, GetRenderHeight() / 2.0f - 0.6f * pHelp->m_fHeight);
    EXPECT_EQ(pButton->m_byBlink, 1);
    EXPECT_EQ(pButton->IsVisible(), 0);
    const float fScaleX = GetRenderWidth() / g_fDesignWidth;
    EXPECT_FLOAT_EQ(pButton->m_pHoverText->m_fX, fHoverX - 26.0f * fScaleX);
    EXPECT_FLOAT_EQ(pButton->m_fX, 100.0f + 665.0f * fScaleX);
    EXPECT_EQ(m_pField->m_nGuidePage, 0);
}

TEST_F(TextTables, TheQuestAndTeleportWindowsAreHiddenAndTheirListsSized) {
    SPanel* pQuest = AddWindow(kQuestWindowId);
    // Takes a later entry of each id array and a width of 150, so the sizes below show that the
    // set-up reaches past the first list.
    SListBox* pSubject = AddList(kQuestSubjectListIds[2], 150);
    SListBox* pDetail = AddList(kQuestDetailListIds[3], 150);
    SPanel* pTeleport = AddWindow(kTeleportWindowId);
    SListBox* pTeleportList = AddList(kTeleportListId);
    SButton* pQuestButton = AddButton(kQuestHudButtonId);
    const float fHeight = pSubject->m_fHeight;
    m_pField->BuildHelpAndQuestWindows();
    EXPECT_EQ(pQuest->IsVisible(), 0);
    EXPECT_EQ(pSubject->IsVisible(), 0);
    EXPECT_EQ(pDetail->IsVisible(), 0);
    EXPECT_EQ(pTeleport->IsVisible(), 0);
    EXPECT_EQ(pQuestButton->IsVisible(), 0);
    EXPECT_EQ(pQuestButton->m_byKeepHover, 1);
    const float fScaleX = GetRenderWidth() / g_fDesignWidth;
    // Subject lists become 200 design units wide and detail lists 300. The height was noted before
    // the set-up and has to stay the same.
    EXPECT_FLOAT_EQ(pSubject->m_fWidth, 200.0f * fScaleX);
    EXPECT_FLOAT_EQ(pSubject->m_fHeight, fHeight);
    EXPECT_FLOAT_EQ(pDetail->m_fWidth, 300.0f * fScaleX);
    // The scene's container has to be the listener of these lists, since it is the one that gets
    // what they report.
    EXPECT_EQ(pSubject->m_pListener, m_pField->m_pControlContainer.get());
    EXPECT_EQ(pTeleportList->m_pListener, m_pField->m_pControlContainer.get());
}

TEST_F(TextTables, TheBoardGetsItsHeaderRowAndButtonBoxAndIsHidden) {
    for (int i = 0; i < 5; ++i) {
        SetText(176 + i, ("col " + std::to_string(i)).c_str());
    }
    SPanel* pBoard = AddWindow(kBoardWindowId);
    // The header row and the button box are hung under this inner panel and not under the board
    // itself, which the parent checks below rely on.
    SPanel* pBoardList = Add(new SPanel(-1, 0, 0, 500, 340, 0xFFFFFFFF, 0), kBoardContainerId, pBoard);
    m_pField->BuildHelpAndQuestWindows();
    EXPECT_EQ(pBoard->IsVisible(), 0);
    auto* pHeader = dynamic_cast<SListBoxBoardItem*>(Find(kBoardHeaderRowId));
    ASSERT_NE(pHeader, nullptr);
    EXPECT_EQ(pHeader->GetParent(), pBoardList);
    EXPECT_STREQ(pHeader->m_szKey, "0");
    EXPECT_STREQ(pHeader->GetText(), "col 0");
    ASSERT_NE(pHeader->m_apColumns[3], nullptr);
    // The row's own text is the first caption, text 176. The other four are in m_apColumns, so
    // index 3 shows text 180, which is "col 4".
    EXPECT_STREQ(pHeader->m_apColumns[3]->GetText(), "col 4");
    EXPECT_FLOAT_EQ(pHeader->m_fX, 4.0f);
    EXPECT_FLOAT_EQ(pHeader->m_fY, 28.0f);
    auto* pButtons = dynamic_cast<SButtonBox*>(Find(kBoardButtonBoxId));
    ASSERT_NE(pButtons, nullptr);
    EXPECT_EQ(pButtons->GetParent(), pBoardList);
}

TEST_F(TextTables, WithoutAnyOfTheWindowsNothingHappens) {
    SListBox* pMessages = AddList(kHudMessageListId);
    // Level 0 and a message list would be enough for the start-up line; the quest window is what
    // is lacking.
    g_pObjectManager->m_OwnCharacter.m_nLevel = 0;
    m_pField->BuildHelpAndQuestWindows();
    EXPECT_EQ(pMessages->GetItemCount(), 0) << "the start-up line belongs to the quest window's block";
}

// ---- the fixed teleport list ----

class FixedTeleportList : public TextTables {
protected:
    // Sets up all that the fixed list reads: the subject lists for the first three names, texts
    // 212 and 218 for the last two, and texts 378 to 381 for the captions.
    void SetUp() override {
        TextTables::SetUp();
        m_pWindow = AddWindow(kTeleportWindowId);
        m_pList = AddList(kTeleportListId, 380);
        for (int i = 0; i < 4; ++i) {
            m_apCaptions[i] = Add(new SText(-1, "", 0xFF123456, 0, 0, 80, 16, 0, 0, 1, 0), kTeleportCaptionIds[i]);
        }
        m_pSubjects = AddList(kQuestSubjectListIds[0]);
        AddList(kQuestSubjectListIds[1]);
        SetText(212, "Harbour");
        SetText(218, "The very long name of the northern watchtower");
        for (int i = 0; i < 4; ++i) {
            SetText(378 + i, ("caption " + std::to_string(378 + i)).c_str());
        }
    }
    // Row i gets level 450 - i, so the rows stay in file order and all of them lie above level
    // 400. Row 1 has a name too long for the column.
    void WriteSubjects(int nRows) {
        std::string str;
        for (int i = 0; i < nRows; ++i) {
            // The string behind c_str() is a temporary, but it lives until the whole expression
            // ends, so QuestLine can still read it.
            str += QuestLine(450 - i, 0xFFFFFF,
                             i == 1 ? "A name longer than eighteen" : ("Place" + std::to_string(i)).c_str());
        }
        Write("UI/QuestSubjects.txt", str);
    }
    // Builds the row text expected in the list, with four-digit coordinates and the name padded to
    // 18 characters. The colour digits at the front of the formatted line are gone by then.
    static std::string Row(int nX, int nY, const std::string& strName) {
        char sz[128];
        std::snprintf(sz, sizeof(sz), "    %04d %04d  %-18s               0", nX, nY, strName.c_str());
        return sz;
    }

    SPanel* m_pWindow = nullptr;
    SListBox* m_pList = nullptr;
    SText* m_apCaptions[4] = {};
    SListBox* m_pSubjects = nullptr;
};

TEST_F(FixedTeleportList, OpeningTwiceBuildsTheSameFiveRows) {
    WriteSubjects(8);
    // The first three names come from subject rows 0, 1 and 6, without the blank that those rows
    // begin with, and are cut to 18 characters: "A name longer than eighteen" loses its last word.
    // The two names from the text table are not cut to 18.
    const std::vector<std::string> vExpected = {Row(2112, 2051, "Place0"), Row(2372, 2099, "A name longer than"),
                                                Row(2220, 1714, "Place6"), Row(2365, 2279, "Harbour"),
                                                Row(1826, 1771, "The very long name of the northern watchtower")};
    // The second opening must replace the rows and not add five more, and it has to find the same
    // names again.
    for (int nTime = 0; nTime < 2; ++nTime) {
        EXPECT_EQ(m_pField->ShowFixedTeleportList(1), 1);
        EXPECT_EQ(Rows(m_pList), vExpected) << "opening " << nTime + 1;
    }
    EXPECT_EQ(RowColour(m_pList, 4), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(m_pList->GetItem(0)->m_fWidth, m_pList->m_fWidth * GetRenderWidth() / g_fDesignWidth);
    EXPECT_EQ(m_pWindow->IsVisible(), 1);
    EXPECT_EQ(m_pField->m_bFixedTeleportListOpen, 1);
    EXPECT_STREQ(m_apCaptions[0]->GetText(), "caption 378");
    // The second and third captions take their texts in swapped order, 380 before 379.
    EXPECT_STREQ(m_apCaptions[1]->GetText(), "caption 380");
    EXPECT_STREQ(m_apCaptions[2]->GetText(), "caption 379");
    EXPECT_STREQ(m_apCaptions[3]->GetText(), "caption 381");
    // Every line up to level 400 counts as reached: level 450 is greyed, 400 and below are not.
    EXPECT_EQ(RowColour(m_pSubjects, 0), 0xFF777777u);
}

TEST_F(FixedTeleportList, AShortSubjectListLeavesTheThirdNameEmpty) {
    // Two subject rows supply the first two names. The third name needs subject row 6, so it stays
    // empty while its coordinates are still listed.
    WriteSubjects(2);
    ASSERT_EQ(m_pField->ShowFixedTeleportList(1), 1);
    const std::vector<std::string> vRows = Rows(m_pList);
    ASSERT_EQ(vRows.size(), 5u);
    EXPECT_EQ(vRows[2], Row(2220, 1714, ""));
}

TEST_F(FixedTeleportList, MissingTextsAndFilesGiveEmptyNames) {
    SetText(212, "");
    SetText(218, "");
    // No subject file is written here either, so all the sources of names are empty. The five rows
    // must still appear, since their coordinates come from kFixedTeleports.
    ASSERT_EQ(m_pField->ShowFixedTeleportList(1), 1);
    const std::vector<std::string> vRows = Rows(m_pList);
    ASSERT_EQ(vRows.size(), 5u);
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(vRows[size_t(t)], Row(kFixedTeleports[t].nX, kFixedTeleports[t].nY, "")) << t;
    }
}

TEST(FixedTeleportLine, IsWrittenWithinItsBuffer) {
    char sz[20];
    // Fills the buffer with a visible character, so a missing terminator shows up in the length.
    std::memset(sz, '#', sizeof(sz));
    FormatFixedTeleportLine(sz, sizeof(sz), kFixedTeleports[0], std::string(100, 'n').c_str());
    EXPECT_EQ(std::strlen(sz), sizeof(sz) - 1);
    // Six colour digits, four blanks and "2112 2051" make 19 characters, which just fills the 20
    // bytes with the terminator. The name is lost completely.
    EXPECT_EQ(std::string(sz), "FFFFFF    2112 2051");
    char szLong[128];
    FormatFixedTeleportLine(szLong, sizeof(szLong), kFixedTeleports[1], std::string(100, 'n').c_str());
    // In a large buffer the name itself is limited, to 63 of its 100 characters, and the columns
    // after it survive.
    EXPECT_EQ(std::string(szLong), "FFFFFF    2372 2099  " + std::string(63, 'n') + "               0");
    // A null buffer must be left alone even though the size says 10.
    FormatFixedTeleportLine(nullptr, 10, kFixedTeleports[1], "x");
}

TEST_F(FixedTeleportList, MissingWindowsRefuse) {
    EXPECT_EQ(m_pField->ShowFixedTeleportList(1), 1);
    // Changing the id hides the control from the scene's search without destroying it, so
    // m_pSubjects stays valid.
    m_pSubjects->SetControlId(1); // no longer found as 1054260
    EXPECT_EQ(m_pField->ShowFixedTeleportList(1), 0) << "without subject list 1054260";
    EXPECT_EQ(m_pField->ShowFixedTeleportList(0), 1) << "closing needs no quest list";
    // The teleport list is needed for opening and for closing, so now both calls give 0.
    m_pList->SetControlId(2);
    EXPECT_EQ(m_pField->ShowFixedTeleportList(1), 0);
    EXPECT_EQ(m_pField->ShowFixedTeleportList(0), 0);
}

TEST_F(FixedTeleportList, OnlyTheLowByteOfShowCounts) {
    // The low byte of 0x101 is 1, which opens the list. The low byte of 0x100 is 0, so that call
    // closes it although the number isn't zero.
    EXPECT_EQ(m_pField->ShowFixedTeleportList(0x101), 1);
    EXPECT_EQ(m_pWindow->IsVisible(), 1);
    EXPECT_EQ(m_pField->m_bFixedTeleportListOpen, 1);
    EXPECT_EQ(m_pField->ShowFixedTeleportList(0x100), 1);
    EXPECT_EQ(m_pWindow->IsVisible(), 0);
    EXPECT_EQ(m_pField->m_bFixedTeleportListOpen, 0);
}

// The server's teleport list closes the fixed list first, with the fixed list's own closing (window 640 is
// the first of its close order); a window the fixed list did not open stays.
TEST_F(FixedTeleportList, TheServersListClosesTheFixedListOnlyWhileItIsOpen) {
    WriteSubjects(8);
    // Acts as the witness: the fixed list's closing would hide it, while the server's list by
    // itself leaves it alone.
    SPanel* pGuildRequest = AddWindow(640);
    for (const bool bFixedOpen : {true, false}) {
        // The first pass leaves state behind, so the flag is cleared and the second pass starts
        // with the fixed list closed.
        m_pField->m_bFixedTeleportListOpen = 0;
        if (bFixedOpen) {
            ASSERT_EQ(m_pField->ShowFixedTeleportList(1), 1);
        }
        // Shown after the opening, so that whatever hides it later has to be the arrival of the
        // server's list.
        pGuildRequest->SetVisible(1);
        const std::vector<uint8_t> v = sampledata::BuildTeleportListMessage(9, 1, "Gates", {{"North gate", 0, 0, 0}});
        // Sends the message by its type through the object manager, so the way from there to the
        // scene's handler is tested as well.
        g_pObjectManager->DispatchPacket(GetMsgType(v.data()), v.data());
        EXPECT_EQ(m_pField->m_bFixedTeleportListOpen, 0) << bFixedOpen;
        EXPECT_EQ(pGuildRequest->IsVisible(), bFixedOpen ? 0 : 1) << bFixedOpen;
        EXPECT_EQ(m_pWindow->IsVisible(), 1) << "the server's list shows the window";
        // One row means that the five fixed rows were replaced and not added to.
        ASSERT_EQ(m_pList->GetItemCount(), 1) << bFixedOpen;
    }
}

TEST_F(FixedTeleportList, OpeningClosesTheWindowsThatShareTheScreen) {
    const int32_t anShared[] = {65567, 65696, 65686, 589832, 65692};
    std::vector<SPanel*> vWindows;
    for (int32_t nId : anShared) {
        vWindows.push_back(AddWindow(nId));
    }
    SPanel* pHelp = AddWindow(kHelpWindowId);
    ASSERT_EQ(m_pField->ShowFixedTeleportList(1), 1);
    for (size_t i = 0; i < vWindows.size(); ++i) {
        EXPECT_EQ(vWindows[i]->IsVisible(), 0) << anShared[i];
    }
    // The help window doesn't share the place, so opening the list must leave it shown.
    EXPECT_EQ(pHelp->IsVisible(), 1);
}

// Closing hides the first window shown in the close order. The main windows' own closing opens or closes
// the windows that share their place, so each step shows that window and the later ones outside the
// family, which must stay as they are.
TEST_F(FixedTeleportList, ClosingClosesTheFirstShownWindowInItsOrder) {
    // The order is the rule under test: one call closes the first of these windows that is shown.
    // A new window has to be entered at its real place in the order.
    const int32_t anOrder[] = {6000011, 640,   1054256, 8705, 8961,  589832, 65567, 65696, 576,
                               475136,  65692, 65686,   6400, 65885, 669,    864,   12288};
    // The main windows that open or close one another. They are left out of the checks on later
    // windows, because closing one of them may change the others.
    const int32_t anFamily[] = {589832, 65567, 65696, 576, 475136, 65692, 65686, 6400, 65885};
    std::vector<SPanel*> vWindows;
    for (int32_t nId : anOrder) {
        vWindows.push_back(AddWindow(nId));
    }
    // The player shop closes only with its sale grid; its build binds both.
    Add(new SGridControl(-1, 8, 1, 0, 0, 200, 272, 0), 6200011);
    m_pField->BuildPlayerShopPanel();
    // The trade window closes only with its buttons and gold texts.
    AddButton(65790);
    AddButton(65791);
    for (int32_t nId : {619, 603}) {
        Add(new SText(-1, "", 0xFFFFFFFF, 0, 0, 50, 12, 0, 0, 0, 0), nId);
    }
    SButton* pQuestToggle = AddButton(65793);
    pQuestToggle->SetSelected(1);
    SButton* pHelpToggle = AddButton(65795);
    pHelpToggle->SetSelected(1);
    const auto InFamily = [&](int32_t nId) {
        return std::find(std::begin(anFamily), std::end(anFamily), nId) != std::end(anFamily);
    };
    for (size_t k = 0; k < vWindows.size(); ++k) {
        for (size_t i = 0; i < vWindows.size(); ++i) {
            // In step k window k is shown and all the earlier ones are hidden, so it is the first
            // candidate. Later windows outside the family are shown as well, to prove that a
            // single call doesn't go on to close them.
            vWindows[i]->SetVisible(i == k || (i > k && !InFamily(anOrder[i])) ? 1 : 0);
        }
        ASSERT_EQ(m_pField->ShowFixedTeleportList(0), 1);
        EXPECT_EQ(vWindows[k]->IsVisible(), 0) << "close " << k << ": window " << anOrder[k];
        for (size_t i = k + 1; i < vWindows.size(); ++i) {
            if (!InFamily(anOrder[i])) {
                EXPECT_EQ(vWindows[i]->IsVisible(), 1) << "close " << k << ": window " << anOrder[i];
            }
        }
        // Closing this window releases the quest button but not the help button, so each toggle
        // follows its own window.
        if (anOrder[k] == 1054256) {
            EXPECT_EQ(pQuestToggle->m_bSelected, 0);
            EXPECT_EQ(pHelpToggle->m_bSelected, 1);
        }
    }
    // Clears whatever the last steps left on the screen, since the confirm box has its turn when
    // no window of the order is shown.
    for (SPanel* p : vWindows) {
        p->SetVisible(0);
    }
    // By the end of the loop the help button has been released too, by the closing of a later
    // window.
    EXPECT_EQ(pHelpToggle->m_bSelected, 0);
    // With nothing else shown the scene's confirm box goes last.
    ASSERT_NE(m_pField->m_pConfirmBox, nullptr);
    m_pField->m_pConfirmBox->SetVisible(1);
    EXPECT_EQ(m_pField->ShowFixedTeleportList(0), 1);
    EXPECT_EQ(m_pField->m_pConfirmBox->IsVisible(), 0);
}

} // namespace
