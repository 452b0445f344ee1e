// The shared list window: SplitPortalLine and TrimSpaces, the column layout (and its design units), the
// portal position file, the server teleport list with its level, cost and colour columns, and the
// teleport request with its bytes.
#include <string>
#include <vector>

#include "field/field_teleport_list.h"
#include "field/field_text_tables.h"
#include "field_windows_fixture.h"
#include "render/render_device.h"
#include "sampledata/sample_field_windows.h"

namespace {

using fieldtest::FieldWindowsTest;
using sampledata::BuildTeleportListMessage;
using sampledata::SampleTeleportDestination;

// One line and its three expected parts. szName turns into the test's suffix, so it has to be
// unique and made of letters, digits or underscores.
struct SplitCase {
    const char* szName;
    const char* szLine;
    const char* szTag;
    const char* szPlace;
    const char* szPosition;
};
class PortalLines : public ::testing::TestWithParam<SplitCase> {};
TEST_P(PortalLines, SplitIntoTagNameAndPosition) {
    char szText[128];
    std::snprintf(szText, sizeof(szText), "%s", GetParam().szLine);
    // The outputs start as "x", so one that the call leaves untouched fails in the cases that
    // expect an empty string.
    char szTag[128] = "x", szName[128] = "x", szPosition[128] = "x";
    // One size stands for all three outputs, so the three arrays must be equally long.
    SplitPortalLine(szText, szTag, szName, szPosition, sizeof(szTag));
    EXPECT_STREQ(szTag, GetParam().szTag);
    EXPECT_STREQ(szName, GetParam().szPlace);
    EXPECT_STREQ(szPosition, GetParam().szPosition);
}
// The last two words are split off as a position only when both consist of digits; otherwise they
// stay in the text, as in "North Gate 20x8 2050". A line with neither a tag nor a position goes
// whole into the tag output, so "Harbour" ends up there and not in the name. A bracket that is
// never closed makes no tag: "[Town North 1 2" gives the name "[Town North".
const SplitCase kSplits[] = {
    {"TagNameAndNumbers", "[Town] North Gate 2048 2050", "[Town]", "North Gate", "2048 2050"},
    {"SpacesAround", " \t[Town]   North Gate   2048 2050 \r", "[Town]", "North Gate", "2048 2050"},
    {"NoTag", "North Gate 2048 2050", "", "North Gate", "2048 2050"},
    {"OnlyNumbersAfterTheTag", "[Town] 2048 2050", "[Town]", "", "2048 2050"},
    {"OnlyNumbers", "2048 2050", "", "", "2048 2050"},
    {"NotBothNumbersAfterATag", "[Town] North Gate 20x8 2050", "[Town]", "North Gate 20x8 2050", ""},
    {"NotBothNumbersWithoutATag", "North Gate 2048 east", "North Gate 2048 east", "", ""},
    {"NegativeIsNoNumber", "-5 10", "-5 10", "", ""},
    {"OneWord", "Harbour", "Harbour", "", ""},
    {"UnclosedTag", "[Town North 1 2", "", "[Town North", "1 2"},
    {"UnclosedTagWithoutNumbers", "[Town North", "[Town North", "", ""},
    {"TagOnly", "[A]", "[A]", "", ""},
    {"Empty", "", "", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Lines, PortalLines, ::testing::ValuesIn(kSplits),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(PortalLineOutputs, AreCutToTheirSize) {
    char szText[] = "[Town] North Gate 2048 2050";
    // Four bytes hold three characters and the terminator, so "[Town]" comes back as "[To".
    char szTag[4], szName[4], szPosition[4];
    SplitPortalLine(szText, szTag, szName, szPosition, sizeof(szTag));
    EXPECT_STREQ(szTag, "[To");
    EXPECT_STREQ(szName, "Nor");
    EXPECT_STREQ(szPosition, "204");
    // The split must leave its source line as it was.
    EXPECT_STREQ(szText, "[Town] North Gate 2048 2050");
    // A null line still has to clear the outputs; the tag held "[To" from the call before.
    SplitPortalLine(nullptr, szTag, szName, szPosition, sizeof(szTag));
    EXPECT_STREQ(szTag, "");
}

struct TrimCase {
    const char* szIn;
    const char* szOut;
};
class Trims : public ::testing::TestWithParam<TrimCase> {};
TEST_P(Trims, TakeBlanksOffBothEnds) {
    // TrimSpaces works in place, so each case needs a writable copy of its literal.
    char sz[64];
    std::snprintf(sz, sizeof(sz), "%s", GetParam().szIn);
    TrimSpaces(sz);
    EXPECT_STREQ(sz, GetParam().szOut);
}
// A carriage return counts as a blank at the end but not at the start: "\t\ta\r" becomes "a",
// while "\ra" stays. A line feed is no blank, so in "a\r\n" the trimming stops at once and the
// carriage return before it survives too.
const TrimCase kTrims[] = {{"  a b  ", "a b"}, {"\t\ta\r", "a"}, {"a\r\n", "a\r\n"},      {"   ", ""},
                           {"", ""},           {"\ra", "\ra"},   {"  %d gold", "%d gold"}};
INSTANTIATE_TEST_SUITE_P(Texts, Trims, ::testing::ValuesIn(kTrims));

class TeleportWindow : public FieldWindowsTest {
protected:
    void SetUp() override {
        FieldWindowsTest::SetUp();
        // The render scale is global and one of the tests changes it, so both factors are saved
        // here and put back in TearDown for the tests that follow.
        m_fSavedScaleX = g_fRenderScaleX;
        m_fSavedScaleY = g_fRenderScaleY;
        Build();
    }
    void TearDown() override {
        g_fRenderScaleX = m_fSavedScaleX;
        g_fRenderScaleY = m_fSavedScaleY;
        FieldWindowsTest::TearDown();
    }
    // Builds the window hidden and gives the headers an old text, so that a test can tell whether
    // a list really opened the one and blanked the other.
    void Build() {
        m_pWindow = Add(new SPanel(-1, 0, 0, 400, 300, 0xFF202020, 4), kTeleportWindowId);
        m_pWindow->SetVisible(0);
        m_pList = AddList(kTeleportListId);
        m_pTitle = AddText(kTeleportTitleId);
        for (int i = 0; i < 3; ++i) {
            m_apHeaders[i] = AddText(kTeleportHeaderIds[i]);
            m_apHeaders[i]->SetText("old header", 0);
        }
    }
    // The count goes into the message separately from the destinations, so a test can send a count
    // that doesn't match the vector. The message is a temporary that lives until the handler has
    // returned.
    int32_t List(int32_t nValue, int32_t nCount, const std::string& strTitle,
                 const std::vector<SampleTeleportDestination>& v) {
        return m_pScene->OnReceiveTeleportList(BuildTeleportListMessage(nValue, nCount, strTitle, v).data());
    }
    // Gives null for a row that isn't a column row, which Columns turns into an empty vector so
    // that the comparison fails instead of reading through null.
    SListBoxColItem* Row(int i) { return dynamic_cast<SListBoxColItem*>(m_pList->GetItem(i)); }
    std::vector<std::string> Columns(int i) {
        SListBoxColItem* p = Row(i);
        if (p == nullptr) {
            return {};
        }
        return {Text(p->m_apColumns[0]), Text(p->m_apColumns[1]), Text(p->m_apColumns[2])};
    }

    SPanel* m_pWindow = nullptr;
    SListBox* m_pList = nullptr;
    SText* m_pTitle = nullptr;
    SText* m_apHeaders[3] = {};
    float m_fSavedScaleX = 1.0f;
    float m_fSavedScaleY = 1.0f;
};

// Each entry is a name, a cost, a lowest level and a highest level, with 0 for no bound. Together
// they cover no bound, one bound, both bounds, and costs that are positive, zero and negative.
const std::vector<SampleTeleportDestination> kDestinations = {
    {"Town", 0, 0, 0},
    {"Forest", 1500, 5, 0},
    {"Desert", -10, 0, 30},
    {"Castle", 200, 10, 40},
    {"<PK Arena>", 0, 1, 1},
    {"PK zone", 0, 0, 0},
    {"\xA1\xEF"
     "Star",
     0, 0, 0},
};

TEST_F(TeleportWindow, AListFillsLevelAndCostColumnsAndOpensTheWindow) {
    // Marks the pending use-item message, so the check below can show that an arriving list clears
    // it.
    m_pScene->m_PendingUseItemMsg[3] = 9;
    EXPECT_EQ(List(77, int32_t(kDestinations.size()), "Gates", kDestinations), 1);
    ASSERT_EQ(m_pList->GetItemCount(), int32_t(kDestinations.size()));
    EXPECT_EQ(Columns(0), (std::vector<std::string>{"Town", "", ""}));
    // A lowest level without a highest one reads "Lv.5+". With only a highest level the range
    // starts at 1, so 0 and 30 give "Lv.1~30" in the next row, where the cost of -10 also leaves
    // the cost column empty.
    EXPECT_EQ(Columns(1), (std::vector<std::string>{"Forest", "Lv.5+", "1500 gold"}));
    EXPECT_EQ(Columns(2), (std::vector<std::string>{"Desert", "Lv.1~30", ""}));
    EXPECT_EQ(Columns(3), (std::vector<std::string>{"Castle", "Lv.10~40", "200 gold"}));
    EXPECT_EQ(Columns(4), (std::vector<std::string>{"<PK Arena>", "Lv.1~1", ""}));
    EXPECT_EQ(Text(m_pTitle), "Gates");
    EXPECT_EQ(m_pTitle->m_aLabels[0].m_dwTextColor, 0xFFFFFFFFu);
    for (SText* p : m_apHeaders) {
        EXPECT_EQ(Text(p), "");
    }
    EXPECT_TRUE(m_pWindow->IsVisible());
    EXPECT_EQ(m_pScene->m_nTeleportListValue, 77);
    EXPECT_EQ(m_pScene->m_nTeleportListCount, 7);
    EXPECT_EQ(m_pScene->IsTeleportWindowOpen(), 1);
    EXPECT_EQ(m_pScene->m_PendingUseItemMsg[3], 0);
    // The row itself keeps an empty text; its columns are left, centred, centred.
    EXPECT_STREQ(Row(1)->GetText(), "");
    EXPECT_EQ(Row(1)->m_apColumns[0]->m_nAlignment, 0);
    EXPECT_EQ(Row(1)->m_apColumns[1]->m_nAlignment, 1);
    EXPECT_EQ(Row(1)->m_apColumns[2]->m_nAlignment, 1);
    EXPECT_EQ(Row(1)->m_apColumns[2]->m_aLabels[0].m_dwTextColor, 0xFFFFE678u);
    EXPECT_EQ(Row(1)->m_apColumns[1]->m_aLabels[0].m_dwTextColor, 0xFFFFFFFFu);
}

struct ColourCase {
    const char* szName;
    uint32_t dwColour;
};
// Takes the window set-up from TeleportWindow and adds a parameter, so every name is tried on a
// freshly built list.
class TeleportNameColours : public TeleportWindow, public ::testing::WithParamInterface<ColourCase> {};
TEST_P(TeleportNameColours, StarOrAngleFirstThenPk) {
    List(1, 1, "", {{GetParam().szName, 0, 0, 0}});
    ASSERT_NE(Row(0), nullptr);
    EXPECT_EQ(Row(0)->m_apColumns[0]->m_aLabels[0].m_dwTextColor, GetParam().dwColour);
}
// The leading sign is tested before the letters: "<PK Arena>" contains PK but keeps the colour of
// the angle bracket. PK counts anywhere in the name, as "Old PK" shows, and in capitals only. The
// two-byte sign needs both of its bytes, so the first one alone leaves the name white.
const ColourCase kColours[] = {
    {"<PK Arena>", 0xFF96DCFF},
    {"\xA1\xEF"
     "PK",
     0xFF96DCFF},
    {"PK zone", 0xFFFF8C8C},
    {"Old PK", 0xFFFF8C8C},
    {"Town", 0xFFFFFFFF},
    {"pk lower", 0xFFFFFFFF},
    {"\xA1"
     "x",
     0xFFFFFFFF},
};
INSTANTIATE_TEST_SUITE_P(Names, TeleportNameColours, ::testing::ValuesIn(kColours));

TEST_F(TeleportWindow, AnEmptyTitleTakesTheTextTablesAndLongFieldsAreCut) {
    // A name of 32 characters is shown with 31, and the title further down is cut in the same way.
    // The empty title is replaced by a text table entry.
    List(1, 1, "", {{std::string(32, 'n'), 0, 0, 0}});
    EXPECT_EQ(Text(m_pTitle), "Teleport");
    EXPECT_EQ(Columns(0)[0], std::string(31, 'n'));
    List(1, 1, std::string(32, 't'), {{"A", 0, 0, 0}});
    EXPECT_EQ(Text(m_pTitle), std::string(31, 't'));
}

TEST_F(TeleportWindow, ACostFormatTakingOtherArgumentsFallsBackToTheDefault) {
    // The cost is passed as a number, so a format that asks for a string must not reach the
    // formatting call. The small "gold" in the result tells the built-in format from the table's
    // "Gold".
    SetText(2621, "%s Gold");
    List(1, 1, "", {{"A", 50, 0, 0}});
    EXPECT_EQ(Columns(0)[2], "50 gold");
    // A format that fits is used, with its outer blanks removed: "   %d Gold  " and 50 give "50
    // Gold".
    SetText(2621, "   %d Gold  ");
    List(1, 1, "", {{"A", 50, 0, 0}});
    EXPECT_EQ(Columns(0)[2], "50 Gold");
}

class TeleportBadCounts : public TeleportWindow, public ::testing::WithParamInterface<int32_t> {};
TEST_P(TeleportBadCounts, ChangeNothing) {
    // This row would be gone if the handler emptied the list before it checked the count.
    m_pList->AddItem(new SListBoxItem("kept", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0));
    // The handler returns 1 for a refused list as well, so the result can't be used to tell
    // whether the list was taken.
    EXPECT_EQ(List(5, GetParam(), "X", kDestinations), 1);
    EXPECT_FALSE(m_pWindow->IsVisible());
    EXPECT_EQ(m_pScene->m_nTeleportListValue, 0);
    EXPECT_EQ(Rows(m_pList), std::vector<std::string>{"kept"});
    EXPECT_EQ(Text(m_apHeaders[0]), "old header");
}
// 0 and 11 are the nearest values outside the accepted range of 1 to 10.
INSTANTIATE_TEST_SUITE_P(Counts, TeleportBadCounts, ::testing::Values(0, 11, -1, 1000));

TEST_F(TeleportWindow, TenDestinationsAreTheMost) {
    std::vector<SampleTeleportDestination> v;
    for (int i = 0; i < 10; ++i) {
        v.push_back({"D" + std::to_string(i), i, 0, 0});
    }
    List(3, 10, "", v);
    EXPECT_EQ(m_pList->GetItemCount(), 10);
    EXPECT_EQ(Columns(9)[0], "D9");
}

TEST_F(TeleportWindow, ShortListsAreDroppedWithALogLine) {
    for (uint16_t wSize : fieldtest::ShortSizes(kTeleportListSize)) {
        SCOPED_TRACE(wSize);
        // Apart from its size the message is valid, with two destinations and a value, so the size
        // alone can cause the drop. The untouched value and the hidden window show that the size
        // is checked before anything is stored.
        const auto v = Shortened(BuildTeleportListMessage(5, 2, "X", kDestinations), wSize);
        EXPECT_EQ(m_pScene->OnReceiveTeleportList(v.data()), 1);
        EXPECT_FALSE(m_pWindow->IsVisible());
        EXPECT_EQ(m_pScene->m_nTeleportListValue, 0);
    }
    EXPECT_NE(Log().find("Short message 3986"), std::string::npos) << Log();
}

TEST_F(TeleportWindow, AListClosesTheWindowsSharingTheScreenAndTheQuestSubjects) {
    SPanel* pSkill = Add(new SPanel(-1, 0, 0, 10, 10, 0, 4), 65567);
    SPanel* pInventory = Add(new SPanel(-1, 0, 0, 10, 10, 0, 4), 589832);
    SPanel* pShop = Add(new SPanel(-1, 0, 0, 10, 10, 0, 4), 65692);
    SPanel* pCharacter = Add(new SPanel(-1, 0, 0, 10, 10, 0, 4), 65696);
    // The shared windows have to be closed, not toggled: a toggle would open this one, which is
    // hidden already.
    pCharacter->SetVisible(0);
    m_pScene->m_bQuestSubjectListShown = 1;
    List(9, 1, "", {{"A", 0, 0, 0}});
    EXPECT_FALSE(pSkill->IsVisible());
    EXPECT_FALSE(pInventory->IsVisible());
    EXPECT_FALSE(pShop->IsVisible());
    EXPECT_FALSE(pCharacter->IsVisible()) << "a hidden window is not toggled open";
    EXPECT_EQ(m_pScene->m_bQuestSubjectListShown, 0);
    // Giving up the quest subjects can end teleport mode, as LoadQuestSubjects(0) does in a later
    // test, so the new value has to be in place after that step.
    EXPECT_EQ(m_pScene->m_nTeleportListValue, 9) << "the list value is kept after the subjects give way";
}

TEST_F(TeleportWindow, TheRequestSendsTheValueAndTheSelectedRowAndClosesTheWindow) {
    // The value has four different bytes, so the check of the message body also proves their
    // order.
    List(0x01020304, 3, "", kDestinations);
    m_pList->m_nSelectedIndex = 2;
    EXPECT_EQ(RequestTeleport(m_pScene), 1);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    const std::vector<uint8_t>& m = vSent[0];
    ASSERT_EQ(m.size(), kTeleportRequestSize);
    EXPECT_EQ(GetMsgSize(m.data()), 20);
    EXPECT_EQ(GetMsgType(m.data()), 3987);
    EXPECT_EQ(GetMsgId(m.data()), kOwnClientId);
    // The body follows a header of 12 bytes: the list value and then the selected row, each in
    // four bytes with the lowest first. That makes 12 + 4 + 4 = 20 bytes.
    EXPECT_EQ(std::vector<uint8_t>(m.begin() + 12, m.end()),
              (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01, 2, 0, 0, 0}));
    // Sending ends teleport mode: the value is cleared and the window hidden, so a second request
    // finds no list to answer.
    EXPECT_EQ(m_pScene->m_nTeleportListValue, 0);
    EXPECT_FALSE(m_pWindow->IsVisible());
    EXPECT_EQ(m_pScene->IsTeleportWindowOpen(), 0);
}

class TeleportRequestRefused : public TeleportWindow, public ::testing::WithParamInterface<int32_t> {};
TEST_P(TeleportRequestRefused, WithoutAValidSelectionSendsNothingAndKeepsTheWindow) {
    List(5, 3, "", kDestinations);
    m_pList->m_nSelectedIndex = GetParam();
    EXPECT_EQ(RequestTeleport(m_pScene), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_pWindow->IsVisible());
    EXPECT_EQ(m_pScene->m_nTeleportListValue, 5);
}
// The list has three rows, so 3 is the first index past its end; -1 is a list without a selection.
INSTANTIATE_TEST_SUITE_P(Selections, TeleportRequestRefused, ::testing::Values(-1, 3, 100));

TEST_F(TeleportWindow, TheWindowIsInTeleportModeOnlyWithAValueAndShown) {
    List(5, 1, "", kDestinations);
    ASSERT_EQ(m_pScene->IsTeleportWindowOpen(), 1);
    // Teleport mode needs both a value and a visible window. Each is taken away in turn while the
    // other stays.
    m_pWindow->SetVisible(0);
    EXPECT_EQ(m_pScene->IsTeleportWindowOpen(), 0);
    m_pWindow->SetVisible(1);
    m_pScene->ClearTeleportListValue();
    EXPECT_EQ(m_pScene->IsTeleportWindowOpen(), 0);
    m_pScene->m_nTeleportListValue = 5;
    // Loading the quest subjects ends teleport mode although the window was shown and had a value.
    m_pScene->LoadQuestSubjects(0);
    EXPECT_EQ(m_pScene->IsTeleportWindowOpen(), 0);
}

TEST_F(TeleportWindow, TheLayoutSplitsTheRowByTheFractionsAndLogsIt) {
    float afX[3], afW[3], fRowX = 0, fRowW = 0;
    LayoutListWindowColumns(m_pWindow, m_pList, kTeleportColumnFractions, afX, afW, &fRowX, &fRowW);
    // For a window 400 wide the row is 304 wide and starts at 5.6. The columns start at 9.6,
    // 145.44 and 218.4, and the last one ends at 309.6, which is the row's right edge. The first
    // column gives up 4 of its width for its inset, so the other two are not shifted.
    const float r = 400 * 0.76f;
    const float m = 400 * 0.014f;
    EXPECT_FLOAT_EQ(fRowW, r);
    EXPECT_FLOAT_EQ(fRowX, m);
    EXPECT_FLOAT_EQ(afX[0], m + 4);
    EXPECT_FLOAT_EQ(afW[0], 0.46f * r - 4);
    EXPECT_FLOAT_EQ(afX[1], 0.46f * r + m);
    EXPECT_FLOAT_EQ(afW[1], (0.70f - 0.46f) * r);
    EXPECT_FLOAT_EQ(afX[2], 0.70f * r + m);
    EXPECT_FLOAT_EQ(afW[2], 0.30f * r);
    EXPECT_NE(Log().find("v284 portal window: screen"), std::string::npos) << Log();
    // Without a panel the list's width counts; a narrow one still gets a row of 100.
    SListBox narrow(-1, 10, 2, 0, 0, 50, 32, 0, 4, 1, 0, 0);
    // 76 percent of 50 would be 38, so the row is raised to 100, and the columns are shares of
    // that 100. The margin still comes from the real width of 50. The log shows -1.0 for each
    // panel value when there is no panel.
    LayoutListWindowColumns(nullptr, &narrow, kPortalColumnFractions, afX, afW, &fRowX, &fRowW);
    EXPECT_FLOAT_EQ(fRowW, 100);
    EXPECT_FLOAT_EQ(fRowX, 50 * 0.014f);
    EXPECT_FLOAT_EQ(afW[1], 45);
    EXPECT_NE(Log().find("panel pos -1.0,-1.0 size -1.0 x -1.0"), std::string::npos) << Log();
}

TEST_F(TeleportWindow, ColumnsAreNotScaledTwiceOnAnotherRenderSize) {
    g_fRenderScaleX = 2.0f;
    g_fRenderScaleY = 2.0f;
    // The panel takes the scale when it is built, so the scale has to be set first. It never joins
    // the scene, which is why the test deletes it.
    SPanel* pWide = new SPanel(-1, 0, 0, 400, 300, 0xFF202020, 4); // 800 render pixels wide
    float afX[3], afW[3], fRowX = 0, fRowW = 0;
    LayoutListWindowColumns(pWide, m_pList, kTeleportColumnFractions, afX, afW, &fRowX, &fRowW);
    delete pWide;
    // A fresh window of the same design size takes the list.
    m_pWindow->SetSize(800, 600);
    List(1, 1, "", {{"A", 0, 0, 0}});
    ASSERT_NE(Row(0), nullptr);
    EXPECT_FLOAT_EQ(Row(0)->m_fWidth, fRowW);
    EXPECT_FLOAT_EQ(Row(0)->m_apColumns[1]->m_fX, afX[1]);
    EXPECT_FLOAT_EQ(Row(0)->m_apColumns[2]->m_fWidth, afW[2]);
}

TEST_F(TeleportWindow, ThePortalFileFillsColouredRowsAndSkipsBadLines) {
    ASSERT_TRUE(sampledata::WriteFieldWindowsFiles(m_folder.Path()));
    m_pScene->LoadPortalPositions(0, 559);
    ASSERT_EQ(m_pList->GetItemCount(), 5) << "the short line and the one without its blank are skipped";
    EXPECT_EQ(Columns(0), (std::vector<std::string>{"[Town]", "North Gate", "2048 2050"}));
    EXPECT_EQ(Row(0)->m_apColumns[0]->m_aLabels[0].m_dwTextColor, 0xFFFF0000u);
    EXPECT_EQ(Row(0)->m_apColumns[1]->m_aLabels[0].m_dwTextColor, 0xFFFF0000u);
    EXPECT_EQ(Columns(1), (std::vector<std::string>{"[Field]", "Old Mill", "1900 2100"}));
    // A line without a tag or position stands in the first column, as SplitPortalLine leaves it.
    EXPECT_EQ(Columns(2), (std::vector<std::string>{"Harbour Road", "", ""}));
    EXPECT_EQ(Columns(3), (std::vector<std::string>{"[Dungeon]", "Deep Cave entrance", ""}));
    EXPECT_EQ(Columns(4), (std::vector<std::string>{"", "Market", "300 400"}));
    EXPECT_EQ(Row(4)->m_apColumns[1]->m_aLabels[0].m_dwTextColor, 0xFFC0C0C0u);
}

TEST_F(TeleportWindow, ThePortalFileRangeCountsEveryLine) {
    ASSERT_TRUE(sampledata::WriteFieldWindowsFiles(m_folder.Path()));
    // Line numbers start at 0, so the range leaves out "[Town]". Skipped lines use up numbers as
    // well, which is why 1 to 5 gives just three rows.
    m_pScene->LoadPortalPositions(1, 5);
    ASSERT_EQ(m_pList->GetItemCount(), 3);
    EXPECT_EQ(Columns(0)[0], "[Field]");
    EXPECT_EQ(Columns(2)[0], "[Dungeon]");
}

TEST_F(TeleportWindow, WithoutThePortalFileTheListIsEmptied) {
    m_pList->AddItem(new SListBoxItem("old", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0));
    // A missing portal file still empties the list, unlike a missing description file, which
    // leaves its list alone.
    m_pScene->LoadPortalPositions(0, 559);
    EXPECT_EQ(m_pList->GetItemCount(), 0);
}

// Uses the base fixture, which lacks the teleport window and list. Each operation has to cope with
// that, and the list value must stay 0, or the scene would hold a list that nobody can see.
TEST_F(FieldWindowsTest, TeleportOperationsWithoutTheWindowDoNothing) {
    EXPECT_EQ(m_pScene->OnReceiveTeleportList(BuildTeleportListMessage(5, 1, "", {{"A", 0, 0, 0}}).data()), 1);
    EXPECT_EQ(m_pScene->m_nTeleportListValue, 0);
    m_pScene->LoadPortalPositions(0, 10);
    EXPECT_EQ(RequestTeleport(m_pScene), 1);
    EXPECT_EQ(RequestTeleport(nullptr), 1);
    EXPECT_TRUE(Sent().empty());
}

} // namespace
