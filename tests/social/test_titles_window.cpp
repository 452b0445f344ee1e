// The Titles window: rows of message 3923, the shown title, its short and oversized forms, and the choice
// sent as 3924.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "field/field_scene.h"
#include "guild_fixture.h"
#include "social/titles_window.h"
#include "ui/s_button.h"
#include "ui/s_flat_window.h"
#include "ui/s_text.h"

namespace {

using guildtest::Message;

// Builds title list messages byte by byte, hands them to the scene and reads the result back from
// the global g_TitlesWindow. The fixture builds the window hidden; a received list fills the rows
// and shows it, and clicks enter as control numbers through OnTitlesControl. A choice is checked
// by the title id in the message sent out, so traffic from before a click is taken away with
// Sent() first. The window record is global and is reset after each test.
struct Row {
    int32_t nId;
    uint32_t dwColour;
    const char* szName;
    const char* szDescription;
};

// With uSize 0 the size field gives the full length, so three rows make 20 + 3 * 84 = 272 bytes.
// With a smaller uSize the rows beyond it are still in the buffer, so a reader that trusts the
// count and not the size would show real row data and fail the test visibly.
Message TitleList(int32_t nCount, int32_t nShown, const std::vector<Row>& vRows, size_t uSize = 0) {
    const size_t uFull = 20 + 84 * vRows.size();
    const size_t uBytes = uSize != 0 ? uSize : uFull;
    // The buffer holds the whole message; the size field may say less.
    Message m(MSG_TitleList, std::max(uBytes, uFull));
    // The size is stored low byte first: 272 is 0x110, written as 0x10, 0x01.
    m.Bytes()[0] = uint8_t(uBytes);
    m.Bytes()[1] = uint8_t(uBytes >> 8);
    m.I32(12, nCount).I32(16, nShown);
    for (size_t i = 0; i < vRows.size(); ++i) {
        const size_t u = 20 + 84 * i;
        m.I32(u, vRows[i].nId).I32(u + 4, int32_t(vRows[i].dwColour));
        // The name takes 28 bytes from offset 8 and the description 48 from offset 36, which ends
        // the row at 84. A text that fills its field leaves no terminating zero inside it.
        std::memcpy(m.Bytes().data() + u + 8, vRows[i].szName, std::min<size_t>(std::strlen(vRows[i].szName), 28));
        std::memcpy(m.Bytes().data() + u + 36, vRows[i].szDescription,
                    std::min<size_t>(std::strlen(vRows[i].szDescription), 48));
    }
    return m;
}

// The ids differ from the row numbers, so sending a row index in place of a title id would be
// noticed.
const std::vector<Row> kThree = {
    {11, 0x00FF00, "Dragon Slayer", "Slew the red dragon"},
    {22, 0x0000FF, "Sea Farer", "Crossed the sea"},
    {33, 0xFF0000, "Gold Hand", "Earned a fortune"},
};

class TitlesTest : public guildtest::GuildTest {
protected:
    void SetUp() override {
        GuildTest::SetUp();
        m_pField->BuildTitlesWindow();
        Sent();
    }
    void TearDown() override {
        g_TitlesWindow = TitlesWindowState{};
        GuildTest::TearDown();
    }
    static bool Visible(SControl* p) { return p != nullptr && p->IsVisible() != 0; }
    // Reads the first line sprite only, so the expected texts have to fit on one line.
    static std::string TextOf(SText* p) { return p->m_aLineSprites[0].m_szText; }
    std::vector<int32_t> SentTitleIds() {
        std::vector<int32_t> v;
        for (const std::vector<uint8_t>& m : SentOf(MSG_TitleSelect)) {
            EXPECT_EQ(m.size(), 16u);
            EXPECT_EQ(GetMsgId(m.data()), guildtest::kOwnId);
            int32_t n = 0;
            // The title id follows the 12-byte header, which makes the 16 bytes checked above.
            std::memcpy(&n, m.data() + 12, 4);
            v.push_back(n);
        }
        return v;
    }
};

TEST_F(TitlesTest, BuiltHiddenWithItsRangeOfControls) {
    ASSERT_NE(g_TitlesWindow.root, nullptr);
    EXPECT_FALSE(Visible(g_TitlesWindow.root));
    EXPECT_EQ(g_TitlesWindow.root->m_nControlId, 61200);
    // Row buttons are numbered from 61201, so row 9 is 61210. The window's range is 61200 up to
    // and including 61249, whether or not a control uses the number.
    EXPECT_EQ(g_TitlesWindow.rowButtons[9]->m_nControlId, 61210);
    for (const auto& [n, b] :
         std::vector<std::pair<int32_t, bool>>{{61199, false}, {61200, true}, {61249, true}, {61250, false}}) {
        EXPECT_EQ(KXFieldScene::IsTitlesControl(n), b) << n;
    }
}

TEST_F(TitlesTest, ThreeRowsWithTheSecondShown) {
    // 22 is a title id, not a row: it matches the second entry of kThree, which is therefore
    // selected and gets the " (showing)" suffix.
    m_pField->OnReceiveTitleList(TitleList(3, 22, kThree).Data());
    EXPECT_TRUE(Visible(g_TitlesWindow.root));
    for (int i = 0; i < kTitlesRows; ++i) {
        EXPECT_EQ(Visible(g_TitlesWindow.rowButtons[i]), i < 3) << i;
        EXPECT_EQ(Visible(g_TitlesWindow.rowTexts[i]), i < 3) << i;
    }
    EXPECT_EQ(g_TitlesWindow.rowButtons[0]->m_bSelected, 0);
    EXPECT_EQ(g_TitlesWindow.rowButtons[1]->m_bSelected, 1);
    EXPECT_STREQ(g_TitlesWindow.captions[1], "Sea Farer");
    EXPECT_EQ(TextOf(g_TitlesWindow.rowTexts[1]), "Crossed the sea (showing)");
    EXPECT_EQ(TextOf(g_TitlesWindow.rowTexts[0]), "Slew the red dragon");
    EXPECT_EQ(g_TitlesWindow.rowTexts[1]->m_aLineSprites[0].m_dwColor, 0xFF0000FFu) << "opaque";
    EXPECT_TRUE(Visible(g_TitlesWindow.hideButton));
}

TEST_F(TitlesTest, NothingShownHidesHideTitle) {
    m_pField->OnReceiveTitleList(TitleList(3, 0, kThree).Data());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g_TitlesWindow.rowButtons[i]->m_bSelected, 0);
    }
    EXPECT_FALSE(Visible(g_TitlesWindow.hideButton));
}

// nVisible counts only where bOpens is set; a dropped message is checked by its log line instead.
// In the partial row case the size is 20 + 168 + 83 = 271, and the 251 bytes after the header hold
// two whole rows, one byte short of a third.
struct CountCase {
    const char* szName;
    int32_t nCount;
    size_t uSize; // 0: 20 + 84 per row given
    int nRows;    // rows given
    int nVisible;
    bool bOpens;
};

// Counts out of range, and messages that hold fewer rows than they count (or no header at all).
const CountCase kCountCases[] = {
    {"negative", -4, 0, 3, 0, true},
    {"above_ten", 70, 0, 10, 10, true},
    {"count_beyond_the_message", 3, 20 + 84 * 2, 3, 2, true},
    {"partial_row_is_not_read", 3, 20 + 84 * 2 + 83, 3, 2, true},
    {"header_only", 5, 20, 0, 0, true},
    {"short_is_dropped", 3, 19, 0, 0, false},
};

class TitlesCount : public TitlesTest, public testing::WithParamInterface<CountCase> {};

TEST_P(TitlesCount, ShowsOnlyRowsTheMessageHolds) {
    const CountCase& c = GetParam();
    std::vector<Row> vRows;
    for (int i = 0; i < c.nRows; ++i) {
        vRows.push_back({100 + i, 0xFFFFFF, "Name", "Text"});
    }
    Message m = TitleList(c.nCount, 0, vRows, c.uSize);
    m_pField->OnReceiveTitleList(m.Data());
    EXPECT_EQ(Visible(g_TitlesWindow.root), c.bOpens);
    int nVisible = 0;
    for (SFlatButton* p : g_TitlesWindow.rowButtons) {
        nVisible += Visible(p) ? 1 : 0;
    }
    if (c.bOpens) {
        EXPECT_EQ(nVisible, c.nVisible);
    } else {
        EXPECT_NE(Log().find("Title list too short: 19 bytes"), std::string::npos) << Log();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TitlesCount, testing::ValuesIn(kCountCases),
                         [](const testing::TestParamInfo<CountCase>& i) { return std::string(i.param.szName); });

TEST_F(TitlesTest, FullFieldsAreCutInsideThem) {
    const std::string strName(28, 'N');
    const std::string strDescription(48, 'D');
    // Both fields are filled to the last byte, so the text is cut to 27 and 47 characters to leave
    // room for the terminator. The shown id is 0, so no suffix is added to the description.
    m_pField->OnReceiveTitleList(TitleList(1, 0, {{5, 0, strName.c_str(), strDescription.c_str()}}).Data());
    EXPECT_EQ(std::string(g_TitlesWindow.captions[0]), std::string(27, 'N'));
    EXPECT_EQ(TextOf(g_TitlesWindow.rowTexts[0]), std::string(47, 'D'));
}

struct ClickCase {
    const char* szName;
    int32_t nControl;
    std::vector<int32_t> vSent;
    bool bCloses;
};

// With row buttons from 61201, control 61202 is row 1 (title 22), 61204 is row 3 (the id 0 row the
// test adds) and 61209 is row 8, which the four-row list leaves empty.
const ClickCase kClickCases[] = {
    {"row_sends_its_title", 61202, {22}, true},
    {"shown_row_sends_again", 61202, {22}, true},
    {"empty_row_only_closes", 61209, {}, true},
    {"id_0_row_only_closes", 61204, {}, true},
    {"hide_sends_0", 61221, {0}, true},
    {"close_sends_nothing", 61222, {}, true},
    {"other_control_of_the_range", 61230, {}, false},
};

class TitlesClick : public TitlesTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(TitlesClick, SendsAndCloses) {
    std::vector<Row> vRows = kThree;
    // Id 0 is what hiding the title sends, so a click on a row with this id must not send it.
    vRows.push_back({0, 0xFFFFFF, "Nothing", "A row without a title"});
    m_pField->OnReceiveTitleList(TitleList(4, 22, vRows).Data());
    Sent();
    // The result is 1 even for a number in the range that has no action; only the sent messages
    // and the window's visibility tell the cases apart.
    EXPECT_EQ(m_pField->OnTitlesControl(GetParam().nControl), 1);
    EXPECT_EQ(SentTitleIds(), GetParam().vSent);
    EXPECT_EQ(Visible(g_TitlesWindow.root), !GetParam().bCloses);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitlesClick, testing::ValuesIn(kClickCases),
                         [](const testing::TestParamInfo<ClickCase>& i) { return std::string(i.param.szName); });

TEST_F(TitlesTest, AnotherFieldSceneNeverTouchesTheWindowOfTheFirst) {
    // The record outlives the scene that built it; a second scene has not built its own.
    KXFieldScene other;
    // Both calls still return 1: the message and the click count as handled although the second
    // scene changes nothing.
    EXPECT_EQ(other.OnReceiveTitleList(TitleList(3, 22, kThree).Data()), 1);
    EXPECT_EQ(other.OnTitlesControl(61221), 1);
    EXPECT_TRUE(SentTitleIds().empty());
    EXPECT_FALSE(Visible(g_TitlesWindow.root)) << "the first scene's window stays as it was";
}

TEST_F(TitlesTest, BeforeTheWindowIsBuiltNothingHappens) {
    // An empty record has a null root, as before BuildTitlesWindow, so both handlers have to test
    // for it before they touch a control.
    g_TitlesWindow = TitlesWindowState{};
    EXPECT_EQ(m_pField->OnReceiveTitleList(TitleList(3, 22, kThree).Data()), 1);
    EXPECT_EQ(m_pField->OnTitlesControl(61221), 1);
    EXPECT_TRUE(SentTitleIds().empty());
}

} // namespace
