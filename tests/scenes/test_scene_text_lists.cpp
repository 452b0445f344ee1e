// The quest and text list readers: marks by level, the quest list with its greyed rows, the quest message of
// a level, a page of a coloured file and the coloured list; missing files, null lists, long and odd lines.
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "sampledata/sample_scenes.h"
#include "scenes_test_support.h"
#include "ui/s_list_box.h"
#include "ui/s_scroll_bar.h"

namespace {

using sampledata::QuestLine;
using scenetest::SceneTest;

// Gives each test an entered field scene and an empty list box in that scene's control container.
// A test writes a small file into the test's game folder, hands its name to one reader of
// m_pScene, then checks the return value and the rows that ended up in m_pList.
class TextLists : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pScene = &Enter(std::make_unique<PlainScene>(kSceneKindField));
        m_pList = new SListBox(-1, 200, 10, 0, 0, 300, 160, 0, 4, 1, 2, 0);
        m_pScene->m_pControlContainer->AddControl(m_pList);
    }
    void TearDown() override {
        // Tests here set equipment bytes and the learned mask in the shared own-character record.
        // It is zeroed so that the next test starts at evolution tier 0, and this happens before
        // the base class tears down because the record is reached through g_pObjectManager.
        std::memset(&GetOwnCharacterRecordForTest(), 0, sizeof(CharacterRecord));
        SceneTest::TearDown();
    }
    static CharacterRecord& GetOwnCharacterRecordForTest() { return g_pObjectManager->m_OwnCharacter; }
    static void Write(const char* szFile, const std::string& strText) {
        qeltest::ScopedGameFolder::Write(szFile, strText);
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> v;
        for (int i = 0; i < m_pList->GetItemCount(); ++i) {
            v.emplace_back(m_pList->GetItem(i)->GetText());
        }
        return v;
    }
    // Reads the first line sprite only. The files give RRGGBB and a row stores 0xAARRGGBB with
    // full alpha, so 00FF00 in a file is expected as 0xFF00FF00.
    uint32_t RowColour(int i) { return m_pList->GetItem(i)->m_aLineSprites[0].m_dwColor; }

    PlainScene* m_pScene = nullptr;
    SListBox* m_pList = nullptr;
};

TEST_F(TextLists, QuestLevelsOutsideOneTo500MarkNothing) {
    Write("q.txt", QuestLine(0, 0xFFFFFF, "zero") + QuestLine(1, 0xFFFFFF, "one") + QuestLine(500, 0, "max") +
                       QuestLine(501, 0, "over") + "junk line\n");
    // Level n is marked at index n - 1, so 500 levels need 500 bytes. The extra byte at index 500
    // is there to show a write for level 501.
    std::vector<char> vMarks(501, '.');
    // The return value tells that the file was read and is no count: it is 1 here although two
    // levels get marked.
    EXPECT_EQ(m_pScene->MarkQuestLevels(vMarks.data(), "q.txt", 'Q'), 1);
    EXPECT_EQ(vMarks[0], 'Q');
    EXPECT_EQ(vMarks[499], 'Q');
    EXPECT_EQ(vMarks[500], '.') << "level 501 is not marked";
    EXPECT_EQ(std::count(vMarks.begin(), vMarks.end(), 'Q'), 2);
    EXPECT_EQ(m_pScene->MarkQuestLevels(vMarks.data(), "missing.txt", 'Q'), 0);
}

TEST_F(TextLists, QuestListGreysTheQuestsOutOfReach) {
    Write("q.txt", QuestLine(5, 0x00FF00, "near") + QuestLine(20, 0x00FF00, "far") +
                       QuestLine(360, 0x00FF00, "second road") + "xx bad\n" + QuestLine(3, 0x0000FF, "blue"));
    // A row from before the call, which has to be gone afterwards.
    m_pList->AddItem(new SListBoxItem("old", 0, 0, 0, 10, 10, 0, 0, 1, 0));
    // The player is level 10 at stage 5, so level 5 keeps its colour and level 20 turns grey. The
    // "xx bad" line makes no row, which puts the blue quest of the fifth line at row 3.
    ASSERT_EQ(m_pScene->FillQuestList(m_pList, "q.txt", 10, 5), 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{" near", " far", " second road", " blue"})) << "cleared first";
    EXPECT_EQ(RowColour(0), 0xFF00FF00u);
    EXPECT_EQ(RowColour(1), 0xFF777777u) << "above the player's level";
    EXPECT_EQ(RowColour(2), 0xFF777777u) << "above 350 before stage 6";
    EXPECT_EQ(RowColour(3), 0xFF0000FFu);
    EXPECT_EQ(m_pList->m_pScrollBar->m_nPosition, 0);
}

TEST_F(TextLists, QuestListIsAllGreyForTheSecondEvolutionTier) {
    Write("q.txt", QuestLine(1, 0x00FF00, "first"));
    KXHuman own;
    m_pScene->m_pMyHuman = &own;
    auto* pFace = reinterpret_cast<uint8_t*>(&g_pObjectManager->m_OwnCharacter.m_aEquipment[0]);
    pFace[5] = 1;
    // Tier 2 needs both the equipment byte set above and bit 30 of the learned mask. The end of
    // the test takes them away one at a time and gets tier 1, then tier 0.
    g_pObjectManager->m_OwnCharacter.m_dwLearnedMask = 1u << 30;
    ASSERT_EQ(own.GetEvolutionTier(), 2);
    // Level 100 at stage 9 is far beyond a level 1 quest, so the grey can only come from the
    // evolution tier.
    m_pScene->FillQuestList(m_pList, "q.txt", 100, 9);
    EXPECT_EQ(RowColour(0), 0xFF777777u);
    g_pObjectManager->m_OwnCharacter.m_dwLearnedMask = 0;
    EXPECT_EQ(own.GetEvolutionTier(), 1);
    pFace[5] = 0;
    EXPECT_EQ(own.GetEvolutionTier(), 0);
    // own lives on this test's stack, so the scene must drop the pointer before the function
    // returns.
    m_pScene->m_pMyHuman = nullptr;
}

TEST_F(TextLists, QuestListWithoutAFileOrAListChangesNothing) {
    m_pList->AddItem(new SListBoxItem("kept", 0, 0, 0, 10, 10, 0, 0, 1, 0));
    EXPECT_EQ(m_pScene->FillQuestList(m_pList, "missing.txt", 1, 1), 0);
    // The old row survives, so a file that can't be opened has to be noticed before the list is
    // cleared.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"kept"}));
    Write("q.txt", QuestLine(1, 0, "x"));
    EXPECT_EQ(m_pScene->FillQuestList(nullptr, "q.txt", 1, 1), 0);
}

TEST_F(TextLists, QuestMessageTakesTheFirstLineOfTheLevel) {
    Write("m.txt", QuestLine(4, 0x123456, "first of four") + QuestLine(4, 0x654321, "second of four") +
                       QuestLine(7, 0xFFAAAA, "rose text") + QuestLine(400, 0x00FF00, "late"));
    char szOut[64] = "unchanged";
    // Two lines carry level 4 and the first one wins. The result is the line's colour with alpha
    // FF added.
    EXPECT_EQ(m_pScene->GetQuestMessage(szOut, sizeof(szOut), "m.txt", 4, 1), 0xFF123456u);
    EXPECT_STREQ(szOut, " first of four");
    std::strcpy(szOut, "unchanged");
    // A blanked message returns opaque black and leaves the caller's buffer alone, so the text
    // must not be used without looking at the colour.
    EXPECT_EQ(m_pScene->GetQuestMessage(szOut, sizeof(szOut), "m.txt", 7, 6), 0xFF000000u) << "blanked from stage 6";
    EXPECT_STREQ(szOut, "unchanged");
    EXPECT_EQ(m_pScene->GetQuestMessage(szOut, sizeof(szOut), "m.txt", 7, 2), 0xFFFFAAAAu);
    EXPECT_STREQ(szOut, " rose text");
    std::strcpy(szOut, "unchanged");
    EXPECT_EQ(m_pScene->GetQuestMessage(szOut, sizeof(szOut), "m.txt", 400, 3), 0xFF000000u);
    EXPECT_STREQ(szOut, "unchanged");
    EXPECT_EQ(m_pScene->GetQuestMessage(szOut, sizeof(szOut), "m.txt", 99, 3), 0xFF00FF00u)
        << "no match: the last line's colour";
    char szSmall[6] = {};
    m_pScene->GetQuestMessage(szSmall, sizeof(szSmall), "m.txt", 4, 1);
    // Six bytes hold five characters and the terminating zero.
    EXPECT_STREQ(szSmall, " firs") << "cut to the caller's size";
    // A missing file gives 0 with no alpha, which differs from the opaque black of a blanked
    // message.
    EXPECT_EQ(m_pScene->GetQuestMessage(szOut, sizeof(szOut), "missing.txt", 4, 1), 0u);
}

TEST_F(TextLists, TextPageShowsTheNumberedLinesThatHaveTheirBlank) {
    Write("p.txt", "FF0000 zero\nFF0000 one\n00FF00 two\n0000FFthree-no-blank\nFFFFFF four\n777777 five\n");
    ASSERT_EQ(m_pScene->FillTextPage(m_pList, "p.txt", 2, 4), 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{" two", " four"}));
    EXPECT_EQ(RowColour(0), 0xFF00FF00u);
}

TEST_F(TextLists, TextPageKeepsAtMost101RowsAndCountsPiecesOfLongLines) {
    std::string str;
    for (int i = 0; i < 150; ++i) {
        str += "FFFFFF row " + std::to_string(i) + "\n";
    }
    Write("p.txt", str);
    // Raised well above 150 so that the list's own capacity is not what stops the rows at 101.
    m_pList->m_nCapacity = 1000;
    ASSERT_EQ(m_pScene->FillTextPage(m_pList, "p.txt", 0, 559), 1);
    EXPECT_EQ(m_pList->GetItemCount(), 101);
    // A line of 300 characters is two pieces; the second piece is line 1.
    Write("long.txt", "FFFFFF " + std::string(293, 'a') + "FFFFFF tail\n");
    ASSERT_EQ(m_pScene->FillTextPage(m_pList, "long.txt", 1, 1), 1);
    EXPECT_EQ(m_pList->GetItemCount(), 0) << "the 45-character piece has no blank at index 6";
    // 7 + 248 characters fill the first piece of 255 exactly. The second piece therefore starts at
    // "FFFFFF tail", has its blank at index 6 and becomes a row.
    Write("long2.txt", "FFFFFF " + std::string(248, 'a') + "FFFFFF tail\n");
    ASSERT_EQ(m_pScene->FillTextPage(m_pList, "long2.txt", 1, 1), 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{" tail"}));
}

TEST_F(TextLists, ColouredListAppendsWithoutClearing) {
    Write("c.txt", "FF8000 orange\nnothing here\n008000 green\n");
    ASSERT_EQ(m_pScene->FillColouredList(m_pList, "c.txt"), 1);
    ASSERT_EQ(m_pScene->FillColouredList(m_pList, "c.txt"), 1);
    // The blank after the colour stays part of the row text. "nothing here" has a 'g' at index 6
    // and is skipped in both passes.
    EXPECT_EQ(Rows(), (std::vector<std::string>{" orange", " green", " orange", " green"}));
    EXPECT_EQ(RowColour(1), 0xFF008000u);
    EXPECT_EQ(m_pScene->FillColouredList(m_pList, "missing.txt"), 0);
    EXPECT_EQ(m_pScene->FillColouredList(nullptr, "c.txt"), 0);
}

TEST_F(TextLists, HostileLinesMakeNoRowsAndReadNothingPastTheirEnd) {
    // The length 9 is given because the first line starts with six zero bytes, and a plain C
    // string would end at the first of them. The other lines have too many digits, too few, or
    // nothing after the colour.
    Write("h.txt", std::string("\0\0\0\0\0\0 x\n", 9) + "FFFFFFFFFFFFFFFFFFFF overflow\n" + "-\n" + "FFFFFF\n" + "\n");
    ASSERT_EQ(m_pScene->FillColouredList(m_pList, "h.txt"), 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{}));
    // The first level doesn't fit an int and the second is the smallest 32-bit int; neither may
    // turn into an index. The last line has a level alone, which is enough for a mark.
    Write("hq.txt", std::string("99999999999999999999 x\n") + "-2147483648 FFFFFFFF x\n" + "1\n");
    std::vector<char> vMarks(500, '.');
    EXPECT_EQ(m_pScene->MarkQuestLevels(vMarks.data(), "hq.txt", 'Q'), 1);
    EXPECT_EQ(std::count(vMarks.begin(), vMarks.end(), 'Q'), 1) << "only the line of level 1";
}

} // namespace
