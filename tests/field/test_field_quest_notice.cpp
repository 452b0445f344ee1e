// The quest notice and quest texts: the two lists with their header and monster rows, the name, the two
// reward rows, the amounts in an injected locale's grouping, the stored copy, the unterminated fields,
// the text-table format and short messages.
#include <cstdlib>
#include <locale>
#include <string>
#include <vector>

#include "field/field_quest_notice.h"
#include "field_windows_fixture.h"
#include "sampledata/sample_field_windows.h"
#include "ui/grid_item.h"
#include "ui/s_grid_control.h"

namespace {

using fieldtest::FieldWindowsTest;
using sampledata::BuildQuestNoticeMessage;
using sampledata::BuildQuestTextMessage;
using sampledata::SampleQuestNotice;

// Groups of three with commas, as an English locale writes them.
class CommaGroups : public std::numpunct<char> {
protected:
    // The facet only supplies the separator and the group sizes. Where commas fall is decided by
    // the standard number formatting of the locale that carries it.
    char do_thousands_sep() const override { return ','; }
    // "\3" is one character of value 3, not the digit '3', because numpunct reads each char as a
    // group size. The last size repeats, so 9876543210 becomes 9,876,543,210.
    std::string do_grouping() const override { return "\3"; }
};

// One notice that covers the special rows: a monster entry with nothing in it, one with a number
// but no name, a reward without an amount, and a 64-bit amount.
SampleQuestNotice Sample() {
    SampleQuestNotice n;
    n.byAccepted = 1;
    n.strName = "Wolves of the North";
    // A row prints the last number first, so {"Wolf", 3, 10} reads "10/03 Wolf". The entry with no
    // name and two zeros gives no row, while {"", 2, 0} still gives "00/02 ".
    n.vMonsters = {{"Wolf", 3, 10}, {"", 0, 0}, {"", 2, 0}, {"Bear", 0, 1}};
    // The index in the row is the cell in the grid, so the gaps matter: code 13 at index 5 belongs
    // in column 1, row 2. A code of 0 leaves its cell empty.
    n.vRewards[0] = {{11, 5}, {0, 0}, {12, 0}, {0, 0}, {0, 0}, {13, 2}};
    n.vRewards[1] = {{14, 1}};
    n.nAmount32 = 1234567;
    // Too large for 32 bits, so a handler that narrowed it would show other digits.
    n.nAmount64 = 9876543210LL;
    return n;
}

class QuestNotice : public FieldWindowsTest {
protected:
    // The base SetUp has to run first, since the controls and m_pScene used below come from it.
    void SetUp() override {
        FieldWindowsTest::SetUp();
        m_pName = AddText(kQuestNameTextId);
        m_pWindowList = AddList(kQuestWindowListId);
        m_pTracker = AddList(kQuestTrackerListId);
        for (int r = 0; r < 2; ++r) {
            m_apGrids[r] = Add(new SGridControl(-1, 3, 2, 0, 0, 70, 105, 0), kQuestRewardGridIds[r]);
        }
        m_apAmounts[0] = AddText(177555);
        m_apAmounts[1] = AddText(177554);
        // The scene reaches the amounts through these two pointers. Index 0 shows the 64-bit
        // amount and index 1 the 32-bit one.
        m_pScene->m_apQuestNoticeAmountTexts[0] = m_apAmounts[0];
        m_pScene->m_apQuestNoticeAmountTexts[1] = m_apAmounts[1];
        // The classic locale has no grouping, so the amounts are plain digits whatever the
        // environment of the machine says.
        const std::locale classic = std::locale::classic();
        SetQuestAmountLocale(&classic);
    }
    // The message is a temporary that is gone when this returns. What the tests check afterwards
    // must therefore sit in the controls or in g_QuestNoticeCopy.
    int32_t Notice(const SampleQuestNotice& n) {
        return m_pScene->OnReceiveQuestNotice(BuildQuestNoticeMessage(n).data());
    }

    SText* m_pName = nullptr;
    SListBox* m_pWindowList = nullptr;
    SListBox* m_pTracker = nullptr;
    SGridControl* m_apGrids[2] = {};
    SText* m_apAmounts[2] = {};
};

// The header as it reads while both quest texts are empty, which explains the two spaces before
// the bar and the one at the end.
const std::string kHeader = "Missao aceita:  | Missao encerrar: ";

TEST_F(QuestNotice, FillsBothListsWithTheHeaderAndTheMonsterRows) {
    EXPECT_EQ(Notice(Sample()), 0) << "the notice goes on through the scene graph";
    // Four entries went in and three monster rows come out, after the header.
    const std::vector<std::string> vExpected = {kHeader, "10/03 Wolf", "00/02 ", "01/00 Bear"};
    for (SListBox* pList : {m_pWindowList, m_pTracker}) {
        EXPECT_EQ(Rows(pList), vExpected);
        EXPECT_EQ(pList->GetSelectedIndex(), 0);
        EXPECT_EQ(pList->GetItem(0)->m_aLabels[0].m_dwTextColor, 0xFFAAFFAAu);
        EXPECT_EQ(pList->GetItem(1)->m_aLabels[0].m_dwTextColor, 0xFFFFFFFFu);
        EXPECT_EQ(pList->GetItem(1)->m_BackgroundSprite.m_dwColor, 0x77777777u);
    }
    // The two lists get the same rows but differ in two ways: the window list takes no mouse, and
    // only the tracker's header has a fully transparent background.
    EXPECT_EQ(m_pWindowList->m_bTakesMouse, 0);
    EXPECT_EQ(m_pTracker->m_bTakesMouse, 1);
    EXPECT_EQ(m_pWindowList->GetItem(0)->m_BackgroundSprite.m_dwColor, 0x77777777u);
    EXPECT_EQ(m_pTracker->GetItem(0)->m_BackgroundSprite.m_dwColor, 0x00000000u);
    EXPECT_EQ(Text(m_pName), "Wolves of the North");
    // Byte 12 is the first one after the 12-byte header and carries byAccepted.
    EXPECT_EQ(g_QuestNoticeCopy[12], 1);
    EXPECT_EQ(GetMsgType(g_QuestNoticeCopy), 839);
}

// The header row does not depend on the monsters, so index 0 can be selected even here. With
// byAccepted at 0, byte 12 of the copy must follow.
TEST_F(QuestNotice, AllEmptyMonstersLeaveOnlyTheSelectedHeader) {
    SampleQuestNotice n = Sample();
    n.vMonsters.clear();
    n.byAccepted = 0;
    Notice(n);
    EXPECT_EQ(Rows(m_pWindowList), std::vector<std::string>{kHeader});
    EXPECT_EQ(m_pWindowList->GetSelectedIndex(), 0);
    EXPECT_EQ(g_QuestNoticeCopy[12], 0);
}

TEST_F(QuestNotice, TheNextNoticeReplacesTheRows) {
    Notice(Sample());
    SampleQuestNotice n = Sample();
    n.vMonsters = {{"Rat", 1, 1}};
    Notice(n);
    // Two rows and not six: the lists are emptied before they are filled.
    EXPECT_EQ(Rows(m_pTracker), (std::vector<std::string>{kHeader, "01/01 Rat"}));
}

TEST_F(QuestNotice, QuestTextsAppearOnlyWithTheNextNotice) {
    Notice(Sample());
    // The text message only stores its two strings and returns 1. The rows on screen change when a
    // notice rebuilds them, which is why row 0 is still the old header on the next line.
    EXPECT_EQ(m_pScene->OnReceiveQuestText(BuildQuestTextMessage("Talk to Mira", "Return to Mira").data()), 1);
    EXPECT_EQ(Rows(m_pWindowList)[0], kHeader);
    EXPECT_STREQ(g_szQuestAcceptText, "Talk to Mira");
    EXPECT_STREQ(g_szQuestFinishText, "Return to Mira");
    Notice(Sample());
    EXPECT_EQ(Rows(m_pWindowList)[0], "Missao aceita: Talk to Mira | Missao encerrar: Return to Mira");
}

TEST_F(QuestNotice, QuestTextsOfAFullFieldKeep255Characters) {
    // 256 characters fill the field and leave no room for a terminator, so the stored text gives
    // up its last character for one.
    const std::string strLong(256, 'q');
    m_pScene->OnReceiveQuestText(BuildQuestTextMessage(strLong, strLong).data());
    EXPECT_EQ(std::string(g_szQuestAcceptText), std::string(255, 'q'));
    EXPECT_EQ(std::string(g_szQuestFinishText), std::string(255, 'q'));
}

TEST_F(QuestNotice, UnterminatedNamesStayInsideTheirFields) {
    SampleQuestNotice n = Sample();
    // Both names fill their fields without a terminator. Reading them as plain C strings would run
    // on into the bytes that follow, so the whole name must appear and nothing after it.
    n.strName = std::string(35, 'N');
    n.vMonsters = {{std::string(16, 'M'), 7, 8}};
    std::vector<uint8_t> v = BuildQuestNoticeMessage(n);
    Notice(n);
    EXPECT_EQ(Text(m_pName), std::string(35, 'N'));
    EXPECT_EQ(Rows(m_pWindowList)[1], "08/07 " + std::string(16, 'M'));
}

TEST_F(QuestNotice, AHeaderFormatTakingOtherArgumentsFallsBackToTheDefault) {
    // "%d" does not fit the two strings the header passes, and using it would be undefined in a
    // printf-style call. The default wording is used, and a fitting "%s / %s" is taken up again by
    // the next notice.
    SetText(1954, "Aceita %d");
    m_pScene->OnReceiveQuestText(BuildQuestTextMessage("A", "B").data());
    Notice(Sample());
    EXPECT_EQ(Rows(m_pWindowList)[0], "Missao aceita: A | Missao encerrar: B");
    SetText(1954, "%s / %s");
    Notice(Sample());
    EXPECT_EQ(Rows(m_pWindowList)[0], "A / B");
}

TEST_F(QuestNotice, RewardsKeepTheirOwnCellsAndAmounts) {
    Notice(Sample());
    SGridControl& rFirst = *m_apGrids[0];
    EXPECT_EQ(rFirst.m_nItemCount, 3);
    EXPECT_EQ(rFirst.m_nGridKind, 5);
    struct Cell {
        int k;
        int16_t nCode;
        const char* szAmount;
    };
    // Cell k stands in column k % 2 and row k / 2. The amount text has a leading space, and an
    // amount of 0 gives an empty text although the item is placed.
    for (const Cell& c : {Cell{0, 11, " 5"}, Cell{2, 12, ""}, Cell{5, 13, " 2"}}) {
        SCOPED_TRACE(c.k);
        SGridControlItem* p = rFirst.PickItemWithOrigin(c.k % 2, c.k / 2);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetItemCode(), c.nCode);
        EXPECT_STREQ(p->m_Sprite.m_szText, c.szAmount);
    }
    EXPECT_EQ(rFirst.PickItemWithOrigin(1, 0), nullptr) << "item 1 had code 0";
    EXPECT_EQ(m_apGrids[1]->m_nItemCount, 1);
    // The next notice empties the grids first.
    SampleQuestNotice n = Sample();
    n.vRewards[0].clear();
    Notice(n);
    EXPECT_EQ(rFirst.m_nItemCount, 0);
}

TEST_F(QuestNotice, AmountsUseTheLocaleGrouping) {
    // The locale owns the facet and deletes it with its last copy, so the new needs no delete
    // here.
    const std::locale commas(std::locale::classic(), new CommaGroups);
    SetQuestAmountLocale(&commas);
    SampleQuestNotice n = Sample();
    Notice(n);
    EXPECT_EQ(Text(m_apAmounts[0]), "9,876,543,210");
    EXPECT_EQ(Text(m_apAmounts[1]), "1,234,567");
    n.nAmount32 = -1000;
    // INT64_MIN has no positive counterpart. Formatting it by negating first would overflow.
    n.nAmount64 = INT64_MIN;
    Notice(n);
    EXPECT_EQ(Text(m_apAmounts[1]), "-1,000");
    EXPECT_EQ(Text(m_apAmounts[0]), "-9,223,372,036,854,775,808");
    const std::locale classic = std::locale::classic();
    // Going back shows that the grouping follows the locale set last: 1,234,567 loses its commas.
    SetQuestAmountLocale(&classic);
    Notice(Sample());
    EXPECT_EQ(Text(m_apAmounts[1]), "1234567");
}

TEST(QuestNoticeLocale, AnUninstalledUserLocaleFallsBackToTheClassicOne) {
    const char* szSaved = std::getenv("LC_ALL");
    // The value is copied because setenv may invalidate the pointer from getenv. After that
    // szSaved only tells an unset variable from an empty one.
    const std::string strSaved = szSaved != nullptr ? szSaved : "";
    // Constructing std::locale from a name the system lacks throws, so GetUserLocale has to end in
    // a usable locale all the same.
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    const std::locale locale = GetUserLocale();
    EXPECT_EQ(FormatLocaleAmount(1234567, locale), "1234567");
    if (szSaved != nullptr) {
        setenv("LC_ALL", strSaved.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

// Runs on the plain fixture, which gives the scene just the window list here. The list must still
// get its header and three monster rows, and the copy must still be stored.
TEST_F(FieldWindowsTest, QuestNoticeControlsTheLayoutLacksAreSkipped) {
    SListBox* pList = AddList(kQuestWindowListId);
    std::vector<uint8_t> v = BuildQuestNoticeMessage(Sample());
    EXPECT_EQ(m_pScene->OnReceiveQuestNotice(v.data()), 0);
    EXPECT_EQ(Rows(pList).size(), 4u);
    EXPECT_EQ(g_QuestNoticeCopy[12], 1);
}

struct ShortCase {
    const char* szName;
    bool bNotice;
};
// The fixture already derives from a test class, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class QuestShortMessages : public QuestNotice, public ::testing::WithParamInterface<ShortCase> {};
TEST_P(QuestShortMessages, AreDroppedWithALogLine) {
    const bool bNotice = GetParam().bNotice;
    const std::vector<uint8_t> v =
        bNotice ? BuildQuestNoticeMessage(Sample()) : BuildQuestTextMessage("Talk to Mira", "Return");
    // The sizes are derived from the full size of the message kind under test.
    for (uint16_t wSize : fieldtest::ShortSizes(uint16_t(bNotice ? kQuestNoticeSize : kQuestTextSize))) {
        SCOPED_TRACE(wSize);
        const std::vector<uint8_t> vShort = Shortened(v, wSize);
        EXPECT_EQ(bNotice ? m_pScene->OnReceiveQuestNotice(vShort.data()) : m_pScene->OnReceiveQuestText(vShort.data()),
                  1);
    }
    // A short message must be refused before anything is written, so the controls, the stored copy
    // and the accept text are all still empty after the whole loop.
    EXPECT_EQ(m_pWindowList->GetItemCount(), 0);
    EXPECT_EQ(Text(m_pName), "");
    EXPECT_EQ(g_QuestNoticeCopy[12], 0);
    EXPECT_STREQ(g_szQuestAcceptText, "");
    EXPECT_NE(Log().find(bNotice ? "Short message 839" : "Short message 53040"), std::string::npos) << Log();
}
const ShortCase kShort[] = {{"Notice", true}, {"Text", false}};
INSTANTIATE_TEST_SUITE_P(Kinds, QuestShortMessages, ::testing::ValuesIn(kShort),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
