// The minimap marks, the compass and the position texts: the marks' places on the small and the large
// minimap around the followed object, the label rule, "minimap.dat" (sample, short, long and garbled
// files), the dots and labels under the minimap panel, and the server text's short name.
#include <cmath>
#include <cstring>
#include <string>

#include "core/camera.h"
#include "field/field_minimap.h"
#include "field_frame_support.h"
#include "sampledata/sample_field_layout.h"
#include "sampledata/sample_minimap.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldFrameTest;

// Drives the field scene's minimap steps against one hand-built panel and checks dots, labels and
// texts by worked numbers. The fixture stands the own character at a fixed point, lets the camera
// follow it and clears the mark table. A test then fills the table directly or through
// "minimap.dat", builds the mark controls, and only then runs the update step, which reads the
// camera's focus, the zoom and the table. Zoom, marks, server names and the chosen server are
// state outside the scene, so the fixture saves them first and puts them back at the end.
constexpr float kStandX = 1040.0f;
constexpr float kStandY = 1724.0f;

class FieldMinimapTest : public FieldFrameTest {
protected:
    // The base set-up comes first because it provides the manager, the scene and the own character
    // used here. The old values are copied before the mark table is zeroed, otherwise the
    // tear-down would restore zeros.
    void SetUp() override {
        FieldFrameTest::SetUp();
        m_fSavedZoom = g_fMinimapScale;
        std::memcpy(m_aSavedMarks, g_aMinimapMarks, sizeof(m_aSavedMarks));
        std::memcpy(m_aSavedNames, g_aServerShortNames, sizeof(m_aSavedNames));
        std::memset(g_aMinimapMarks, 0, sizeof(g_aMinimapMarks));
        m_nSavedServer = m_pManager->m_nCurrentServer;
        m_nSavedChannel = m_pManager->m_anServerChoice[1];
        m_pOwn->m_fX = kStandX;
        m_pOwn->m_fZ = kStandY;
        m_pManager->GetCamera()->SetFocus(m_pOwn.get());
        m_pPanel = new SPanel(-1, 600, 0, 400, 400, 0x80203040, 4);
        // The mark controls are built under the control with this id. A panel carrying another id
        // is not found, and then no dot or label is created.
        m_pPanel->SetControlId(kFieldWorldMapPanelId);
        m_pScene->m_pControlContainer->AddControl(m_pPanel);
    }
    void TearDown() override {
        // The camera lets go of the own character before the base tear-down runs, so it does not
        // go on following an object that belonged to this test.
        m_pManager->GetCamera()->SetFocus(nullptr);
        g_fMinimapScale = m_fSavedZoom;
        std::memcpy(g_aMinimapMarks, m_aSavedMarks, sizeof(m_aSavedMarks));
        std::memcpy(g_aServerShortNames, m_aSavedNames, sizeof(m_aSavedNames));
        m_pManager->m_nCurrentServer = m_nSavedServer;
        m_pManager->m_anServerChoice[1] = m_nSavedChannel;
        FieldFrameTest::TearDown();
    }
    // Fills one table entry with an opaque white mark named "m". Only position and label offset
    // vary between the tests, so colour and name stay fixed.
    void SetMark(int i, int32_t x, int32_t y, int32_t nLabelDx, int32_t nLabelDy) {
        g_aMinimapMarks[i] = MinimapMark{x, y, nLabelDx, nLabelDy, 0xFFFFFFFF, "m"};
    }
    SControl* Dot(int i) const { return m_pScene->m_apMinimapMarkDot[i]; }
    SControl* Label(int i) const { return m_pScene->m_apMinimapMarkLabel[i]; }
    // Writes the text as the game folder's "minimap.dat", loads it through the scene, and returns
    // how many table entries are in use afterwards.
    int LoadText(const std::string& strText) {
        qeltest::ScopedGameFolder::Write("minimap.dat", strText);
        m_pScene->LoadMinimapData();
        int n = 0;
        for (const MinimapMark& r : g_aMinimapMarks) {
            // The whole chain of || is the condition of the ?:, so an entry adds one at most. A
            // line cut off after its kind still counts through its position, while a garbled line
            // leaves position and name empty and does not count.
            n += r.m_nX != 0 || r.m_nY != 0 || r.m_szName[0] != '\0' ? 1 : 0;
        }
        return n;
    }

    SPanel* m_pPanel = nullptr;

private:
    float m_fSavedZoom = 0.0f;
    MinimapMark m_aSavedMarks[kMinimapMarkCount] = {};
    char m_aSavedNames[kServerGroupCount][kServerGroupNameSize] = {};
    int32_t m_nSavedServer = -1;
    int32_t m_nSavedChannel = 0;
};

// One mark's place: where it lies from the followed object, its label offset, the zoom, and what shows.
struct MarkCase {
    const char* szName = "";
    // Selects the minimap's size as well as its zoom: an unshifted mark lands at 78 for 0.6, at
    // 206 for 1.0 and 1.5, and at 334 for 2.0.
    float fScale = 0.0f;
    // One unit moves a dot by 0.707107 * 2 = 1.41421 pixels on both axes. Going east raises u and
    // lowers v: 39 units on the large map give 206 + 55.154 = 261.154 and 206 - 55.154 = 150.846.
    int32_t nEast = 0;  // mark x - followed x
    // Going south lowers u and v alike: 60 units on the large map give 206 - 84.853 = 121.147 for
    // both.
    int32_t nSouth = 0; // mark y - followed y
    // The label offset is added to the dot's place in pixels and is not turned or scaled with the
    // map.
    int32_t nLabelDx = 0;
    int32_t nLabelDy = 0;
    // Expected top left corner of the dot within the panel, not its centre. It is checked even
    // when the dot ends up hidden, because the position is written in that case too.
    float fU = 0.0f;
    float fV = 0.0f;
    bool bDot = false;
    bool bLabel = false;
};

// Label limits, worked from a dot at 206: an offset of 134 gives 340 and still shows, 135 gives
// 341 and hides. Downward, 185 gives 391, past the limit of 390, and upward -207 gives -1. In
// these cases the dot stays visible, so dot and label are judged separately.
const MarkCase kMarkCases[] = {
    // 39 units east: u = 0.707107 * 39 * 2 + 78 = 133.15, beyond the small map's 130.
    {.szName = "east39_small", .fScale = 0.6f, .nEast = 39, .fU = 133.154f, .fV = 22.846f, .bDot = false},
    {.szName = "east39_large",
     .fScale = 1.5f,
     .nEast = 39,
     .nLabelDx = 6,
     .nLabelDy = -4,
     .fU = 261.154f,
     .fV = 150.846f,
     .bDot = true,
     .bLabel = true},
    {.szName = "at_followed_small", .fScale = 0.6f, .nLabelDx = 6, .fU = 78, .fV = 78, .bDot = true, .bLabel = false},
    {.szName = "at_followed_large", .fScale = 1.5f, .fU = 206, .fV = 206, .bDot = true, .bLabel = true},
    {.szName = "at_followed_zoom_two", .fScale = 2.0f, .fU = 334, .fV = 334, .bDot = true, .bLabel = true},
    {.szName = "at_followed_zoom_one", .fScale = 1.0f, .fU = 206, .fV = 206, .bDot = true, .bLabel = true},
    // The label's own margins: 60 on the right, 10 at the bottom, none left or above.
    {.szName = "label_past_right_margin",
     .fScale = 1.5f,
     .nLabelDx = 135,
     .fU = 206,
     .fV = 206,
     .bDot = true,
     .bLabel = false},
    {.szName = "label_on_right_margin",
     .fScale = 1.5f,
     .nLabelDx = 134,
     .fU = 206,
     .fV = 206,
     .bDot = true,
     .bLabel = true},
    {.szName = "label_past_bottom_margin",
     .fScale = 1.5f,
     .nLabelDy = 185,
     .fU = 206,
     .fV = 206,
     .bDot = true,
     .bLabel = false},
    {.szName = "label_above_top",
     .fScale = 1.5f,
     .nLabelDy = -207,
     .fU = 206,
     .fV = 206,
     .bDot = true,
     .bLabel = false},
    // North-west of the player: both coordinates fall below 0.
    {.szName = "north_small_beyond", .fScale = 0.6f, .nSouth = -60, .fU = 162.853f, .fV = 162.853f, .bDot = false},
    {.szName = "east120_small_above", .fScale = 0.6f, .nEast = 120, .fU = 247.706f, .fV = -91.706f, .bDot = false},
    {.szName = "south_large",
     .fScale = 1.5f,
     .nSouth = 60,
     .fU = 121.147f,
     .fV = 121.147f,
     .bDot = true,
     .bLabel = true},
};

class FieldMinimapMarkPlace : public FieldMinimapTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(FieldMinimapMarkPlace, PlacesTheDotAndTheLabelAroundTheFollowedObject) {
    const MarkCase& c = GetParam();
    g_fMinimapScale = c.fScale;
    // Mark coordinates are whole numbers, so the followed position is cut to an integer before the
    // offset is added. Both stand coordinates are whole already and nothing is lost.
    SetMark(7, int32_t(kStandX) + c.nEast, int32_t(kStandY) + c.nSouth, c.nLabelDx, c.nLabelDy);
    m_pScene->BuildMinimapMarkControls();
    ASSERT_NE(Dot(7), nullptr);
    // An odd place no calculation here produces. If the label still stands at -5, -5 after the
    // update, the step did not touch it; a start at 0, 0 would prove less.
    Label(7)->SetPosition(-5, -5);
    m_pScene->UpdateMinimapMarks();
    // The expected values are rounded to three decimals, hence a tolerance of 2e-3 instead of an
    // exact comparison.
    EXPECT_NEAR(Dot(7)->m_fX, c.fU, 2e-3);
    EXPECT_NEAR(Dot(7)->m_fY, c.fV, 2e-3);
    EXPECT_EQ(Dot(7)->IsVisible(), c.bDot ? 1 : 0);
    EXPECT_EQ(Label(7)->IsVisible(), c.bLabel ? 1 : 0);
    // From zoom 1.0 upward the labels take part; below it they are neither moved nor shown. The
    // zoom-one case sits exactly on this limit and has to count as large.
    if (c.fScale >= 1.0f) {
        EXPECT_NEAR(Label(7)->m_fX, c.fU + float(c.nLabelDx), 2e-3);
        EXPECT_NEAR(Label(7)->m_fY, c.fV + float(c.nLabelDy), 2e-3);
    } else {
        // The small map moves only the dots.
        EXPECT_FLOAT_EQ(Label(7)->m_fX, -5.0f);
        EXPECT_FLOAT_EQ(Label(7)->m_fY, -5.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Marks, FieldMinimapMarkPlace, ::testing::ValuesIn(kMarkCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Empty table entries are not skipped by the update: a zeroed record is a mark at (0, 0) and gets
// a visible dot as soon as the followed object is close enough. With the character at the usual
// stand point such dots lie far outside the map.
TEST_F(FieldMinimapTest, AZeroRecordIsPlacedAtTheWorldOrigin) {
    g_fMinimapScale = 1.5f;
    m_pScene->BuildMinimapMarkControls();
    m_pOwn->m_fX = 10.0f;
    m_pOwn->m_fZ = 0.0f;
    m_pScene->UpdateMinimapMarks();
    // dx = 10, dy = 0: u = -14.14 + 206, v = 14.14 + 206, for every one of the 256 empty marks.
    for (int i : {0, 100, 255}) {
        EXPECT_NEAR(Dot(i)->m_fX, 191.858f, 2e-3) << i;
        EXPECT_NEAR(Dot(i)->m_fY, 220.142f, 2e-3) << i;
        EXPECT_EQ(Dot(i)->IsVisible(), 1) << i;
    }
}

TEST_F(FieldMinimapTest, NothingMovesWhileTheMinimapIsHiddenOrNothingIsFollowed) {
    g_fMinimapScale = 1.5f;
    SetMark(0, int32_t(kStandX), int32_t(kStandY), 0, 0);
    m_pScene->BuildMinimapMarkControls();
    // A hidden panel makes the update return before it places anything, so the dot keeps the
    // position 0 and the hidden state it was built with.
    m_pPanel->SetVisible(0);
    m_pScene->UpdateMinimapMarks();
    EXPECT_FLOAT_EQ(Dot(0)->m_fX, 0.0f);
    EXPECT_EQ(Dot(0)->IsVisible(), 0);
    m_pPanel->SetVisible(1);
    // The panel is visible again, so this second call isolates the other condition: with no
    // followed object there is no centre to measure from.
    m_pManager->GetCamera()->SetFocus(nullptr);
    m_pScene->UpdateMinimapMarks();
    EXPECT_FLOAT_EQ(Dot(0)->m_fX, 0.0f);
    EXPECT_EQ(Dot(0)->IsVisible(), 0);
    // The camera's object, not the own character, is the centre.
    KXHuman other;
    // Standing 39 units west of the mark puts the mark 39 units east of the followed object, which
    // gives the same 261.154 as the large-map case. Had the own character been the centre, the
    // result would be 206.
    other.m_fX = kStandX - 39.0f;
    other.m_fZ = kStandY;
    m_pManager->GetCamera()->SetFocus(&other);
    m_pScene->UpdateMinimapMarks();
    EXPECT_NEAR(Dot(0)->m_fX, 261.154f, 2e-3);
    // The followed object is a local variable, so the camera must drop it before the test returns.
    m_pManager->GetCamera()->SetFocus(nullptr);
}

TEST_F(FieldMinimapTest, BuildsTheDotsAndLabelsOnceUnderTheMinimapPanel) {
    qeltest::ScopedGameFolder::Write("minimap.dat", sampledata::BuildMinimapText());
    m_pScene->LoadMinimapData();
    m_pScene->BuildMinimapMarkControls();
    EXPECT_EQ(m_pScene->m_pMinimapPanel, m_pPanel);
    for (int i = 0; i < kMinimapMarkCount; ++i) {
        ASSERT_NE(Dot(i), nullptr) << i;
        ASSERT_NE(Label(i), nullptr) << i;
        EXPECT_EQ(Dot(i)->GetParent(), m_pPanel);
        EXPECT_EQ(Label(i)->GetParent(), m_pPanel);
        // Both controls start hidden, and the first update decides what shows. Until then they
        // stand at no meaningful place.
        EXPECT_EQ(Dot(i)->IsVisible() + Label(i)->IsVisible(), 0) << i;
        // Neither dots nor labels take the mouse, so 512 small controls do not get between the
        // pointer and the panel beneath them.
        EXPECT_EQ(Dot(i)->m_bTakesMouse + Label(i)->m_bTakesMouse, 0) << i;
        // The dot's colour is copied from the table when the controls are built, which is why the
        // file has to be loaded before the build.
        EXPECT_EQ(Dot(i)->GetSpriteDesc()->m_dwColor, g_aMinimapMarks[i].m_dwColor) << i;
    }
    // Names cannot hold blanks in the file: the label shows the underscore as one.
    EXPECT_STREQ(static_cast<SText*>(Label(0))->GetText(), "Town Hall");
    EXPECT_EQ(Dot(1)->GetSpriteDesc()->m_dwColor, 0xFF44AA44u);
    EXPECT_FLOAT_EQ(Dot(0)->m_fWidth, 4.0f);
    SControl* pFirst = Dot(0);
    // A second build must keep the existing controls. The same pointer shows that the first dot
    // was not replaced, and the child count of 2 x 256 = 512 shows that nothing was added beside
    // it.
    m_pScene->BuildMinimapMarkControls();
    EXPECT_EQ(Dot(0), pFirst);
    int nChildren = 0;
    for (TreeNode* p = m_pPanel->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        ++nChildren;
    }
    EXPECT_EQ(nChildren, 2 * kMinimapMarkCount);
}

TEST_F(FieldMinimapTest, WithoutTheMinimapPanelNoMarkControlIsBuilt) {
    // Any id other than the minimap's will do here; the panel itself stays in the container and is
    // simply not recognised.
    m_pPanel->SetControlId(290);
    m_pScene->BuildMinimapMarkControls();
    EXPECT_EQ(Dot(0), nullptr);
    // There is nothing to compare: the update has to return normally although the panel and all
    // dots are absent.
    m_pScene->UpdateMinimapMarks();
}

// "minimap.dat" as given, and what entry 0 and the last filled entry hold.
struct FileCase {
    const char* szName;
    std::string strText;
    // Number of entries in use after the load, counted over the whole table by LoadText.
    int nFilled;
    MinimapMark first;
};

// Builds n well-formed lines in the file's order: x, y, kind, label offset x and y, name. Line i
// holds x = i, y = 2i and the name "p" plus i, so an entry tells which line it came from.
std::string ManyLines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) {
        s += std::to_string(i) + " " + std::to_string(2 * i) + " 1 3 -3 p" + std::to_string(i) + "\n";
    }
    return s;
}

// The colour column shows how a kind becomes a colour: 1 is white, 2 is 0xFF44AA44, 3 is
// 0xFF5555FF and 4 is 0xFFAA00FF. Fields missing at the end of a line stay zero or empty, but the
// kind already read still sets the colour.
const FileCase kFileCases[] = {
    {"sample", sampledata::BuildMinimapText(), 6, {1062, 1710, 6, -4, 0xFFFFFFFF, "Town_Hall"}},
    {"kinds", "1 1 2 0 0 a\n2 2 3 0 0 b\n3 3 4 0 0 c\n4 4 5 0 0 d\n", 4, {1, 1, 0, 0, 0xFF44AA44, "a"}},
    {"partial_line", "1040 1724 2\n", 1, {1040, 1724, 0, 0, 0xFF44AA44, ""}},
    {"garbled_line_takes_its_entry", "abc\n5 6 1 0 0 after\n", 1, {0, 0, 0, 0, 0, ""}},
    {"long_name_cut", "7 8 3 1 2 " + std::string(60, 'n') + "\n", 1, {7, 8, 1, 2, 0xFF5555FF, {}}},
    {"blank_lines_skipped", "\n   \r\n9 9 1 0 0 x\r\n", 1, {9, 9, 0, 0, 0xFFFFFFFF, "x"}},
    {"no_line_end", "11 12 4 -1 -2 end", 1, {11, 12, -1, -2, 0xFFAA00FF, "end"}},
    {"three_hundred_lines", ManyLines(300), 256, {1, 2, 3, -3, 0xFFFFFFFF, "p1"}},
    {"empty", "", 0, {}},
};

class FieldMinimapFile : public FieldMinimapTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FieldMinimapFile, ReadsTheMarks) {
    const FileCase& c = GetParam();
    // The table is cleared before each load.
    SetMark(200, 5, 5, 5, 5);
    // The mark planted at entry 200 would raise the count by one if the load left it in place: the
    // sample file would then give 7 instead of 6.
    const int nFilled = LoadText(c.strText);
    EXPECT_EQ(nFilled, c.nFilled);
    const MinimapMark& r = g_aMinimapMarks[0];
    EXPECT_EQ(r.m_nX, c.first.m_nX);
    EXPECT_EQ(r.m_nY, c.first.m_nY);
    EXPECT_EQ(r.m_nLabelDx, c.first.m_nLabelDx);
    EXPECT_EQ(r.m_nLabelDy, c.first.m_nLabelDy);
    EXPECT_EQ(r.m_dwColor, c.first.m_dwColor);
    // Sixty letters are cut to 31, which leaves the last byte of the name for the terminator. This
    // case has no expected name in its row, so it is compared here.
    if (std::string(c.szName) == "long_name_cut") {
        EXPECT_EQ(std::string(r.m_szName), std::string(31, 'n'));
    } else {
        EXPECT_STREQ(r.m_szName, c.first.m_szName);
    }
    // Each name must end inside its own array, since labels and comparisons read it as a C string.
    for (const MinimapMark& m : g_aMinimapMarks) {
        ASSERT_NE(std::memchr(m.m_szName, 0, sizeof(m.m_szName)), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FieldMinimapFile, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldMinimapTest, AFileOfThreeHundredLinesFillsTheTableAndStops) {
    LoadText(ManyLines(300));
    EXPECT_EQ(g_aMinimapMarks[255].m_nX, 256);
    EXPECT_STREQ(g_aMinimapMarks[255].m_szName, "p256");
}

TEST_F(FieldMinimapTest, AGarbledLineTakesItsEntryAndTheNextLineTheNext) {
    LoadText("abc\n5 6 1 0 0 after\n");
    // "abc" uses up entry 0 although nothing was read from it, so the good line lands in entry 1.
    // Blank lines differ: they use up no entry.
    EXPECT_EQ(g_aMinimapMarks[1].m_nX, 5);
    EXPECT_STREQ(g_aMinimapMarks[1].m_szName, "after");
}

TEST_F(FieldMinimapTest, AMissingFileLeavesTheTableEmpty) {
    SetMark(3, 1, 2, 3, 4);
    // No "minimap.dat" was written in this test. The table is cleared even so, which the planted
    // entry 3 proves by losing its position and its white colour.
    m_pScene->LoadMinimapData();
    EXPECT_EQ(g_aMinimapMarks[3].m_nX, 0);
    EXPECT_EQ(g_aMinimapMarks[3].m_dwColor, 0u);
}

// The position text and the server text.
struct TextCase {
    const char* szName;
    float fX;
    // Shown as Y but stored in the character's m_fZ, the second ground axis.
    float fY;
    int32_t nServer;
    int32_t nChannel;
    const char* szCoord;
    const char* szServer;
};

const TextCase kTextCases[] = {
    {"fractions_cut", 1234.9f, 567.2f, 0, 3, "X: 1234  Y:  567", "Alpha-3"},
    {"short_numbers", 5.5f, 12.0f, 2, 1, "X:    5  Y:   12", "Gamma-1"},
    {"negative_toward_zero", -3.7f, 0.4f, 10, 7, "X:   -3  Y:    0", "Last-7"},
    // The index is -1 until a login sets it; anything outside the table shows an empty name.
    {"server_not_set", 1040.0f, 1724.0f, -1, 2, "X: 1040  Y: 1724", "-2"},
    {"server_past_table", 1040.0f, 1724.0f, kServerGroupCount, 2, "X: 1040  Y: 1724", "-2"},
    {"server_far_out", 1040.0f, 1724.0f, 100000, 4, "X: 1040  Y: 1724", "-4"},
    {"full_width_name", 1.0f, 1.0f, 1, 9, "X:    1  Y:    1", "ABCDEFGHIJKLMNOP-9"},
};

class FieldPositionText : public FieldMinimapTest, public ::testing::WithParamInterface<TextCase> {
protected:
    void SetUp() override {
        // The base saves the server names and has to run before they are overwritten below.
        FieldMinimapTest::SetUp();
        std::memset(g_aServerShortNames, 0, sizeof(g_aServerShortNames));
        std::strcpy(g_aServerShortNames[0], "Alpha");
        std::strcpy(g_aServerShortNames[2], "Gamma");
        std::strcpy(g_aServerShortNames[10], "Last");
        // All sixteen bytes used, no terminator.
        std::memcpy(g_aServerShortNames[1], "ABCDEFGHIJKLMNOP", kServerGroupNameSize);
        m_pCoord = new SText(-2, "", 0xFFFFFFFF, 0, 0, 200, 16, 0, 0, 1, 0);
        // The server text starts as "old" and the position text empty, so a test can tell a text
        // left alone from one that was written.
        m_pServer = new SText(-2, "old", 0xFFFFFFFF, 0, 20, 200, 16, 0, 0, 1, 0);
        m_pScene->m_pControlContainer->AddControl(m_pCoord);
        m_pScene->m_pControlContainer->AddControl(m_pServer);
        m_pScene->m_pCoordText = m_pCoord;
        m_pScene->m_pServerText = m_pServer;
    }
    SText* m_pCoord = nullptr;
    SText* m_pServer = nullptr;
};

// The name in row 1 has no terminator, so reading must stop after 16 bytes. Otherwise it would run
// on into row 2 and show "ABCDEFGHIJKLMNOPGamma-9".
TEST_P(FieldPositionText, ShowsThePositionAndTheServer) {
    const TextCase& c = GetParam();
    m_pOwn->m_fX = c.fX;
    m_pOwn->m_fZ = c.fY;
    m_pManager->m_nCurrentServer = c.nServer;
    m_pManager->m_anServerChoice[1] = c.nChannel;
    m_pScene->UpdatePositionText();
    EXPECT_STREQ(m_pCoord->GetText(), c.szCoord);
    EXPECT_STREQ(m_pServer->GetText(), c.szServer);
}

INSTANTIATE_TEST_SUITE_P(Texts, FieldPositionText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldPositionText, AHiddenPositionTextSkipsBothTexts) {
    // The position text's visibility governs the whole step: when it is hidden, the server text is
    // not refreshed either.
    m_pCoord->SetVisible(0);
    m_pScene->UpdatePositionText();
    EXPECT_STREQ(m_pCoord->GetText(), "");
    EXPECT_STREQ(m_pServer->GetText(), "old");
    // Without a server text the position text is still written.
    m_pCoord->SetVisible(1);
    m_pScene->m_pServerText = nullptr;
    m_pScene->UpdatePositionText();
    EXPECT_STREQ(m_pCoord->GetText(), "X: 1040  Y: 1724");
}

struct CompassCase {
    const char* szName;
    float fFacing;
    float fRotation;
};

// The needle's angle is the facing minus three quarters of pi: 0 gives -2.356, pi gives 0.785. The
// result is not brought back into a range, so a facing of -1 gives -3.356.
const CompassCase kCompassCases[] = {
    {"facing_zero", 0.0f, -2.3561945f},
    {"facing_half_turn", 3.14159265f, 0.7853982f},
    {"facing_three_quarters", 2.3561945f, 0.0f},
    {"facing_negative", -1.0f, -3.3561945f},
};

class FieldCompass : public FieldMinimapTest, public ::testing::WithParamInterface<CompassCase> {};

TEST_P(FieldCompass, TurnsTheNeedleWithTheFacing) {
    const CompassCase& c = GetParam();
    SPanel needle(29, 0, 0, 32, 32, 0xFFFFFFFF, 4);
    m_pScene->m_pCompass = &needle;
    m_pOwn->m_fYaw = c.fFacing;
    m_pScene->UpdateCompass();
    EXPECT_NEAR(needle.m_Sprite.m_fAngle, c.fRotation, 1e-5);
    m_pScene->m_pCompass = nullptr;
    // No needle, no player: nothing to do.
    m_pScene->UpdateCompass();
    m_pScene->m_pCompass = &needle;
    // The needle is back in place, so this call tests the missing player alone. The fixture's
    // character is restored afterwards, and the scene drops the needle because it is a local
    // variable.
    m_pScene->m_pMyHuman = nullptr;
    m_pScene->UpdateCompass();
    m_pScene->m_pMyHuman = m_pOwn.get();
    m_pScene->m_pCompass = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Needle, FieldCompass, ::testing::ValuesIn(kCompassCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Runs on the plain frame fixture, without the hand-made panel, so the controls found must come
// from the layout file. That fixture does not look after the mark table here, hence the clearing
// at the end.
TEST_F(FieldFrameTest, TheSampleLayoutHoldsTheMinimapControlsAndTheSampleMarksLieInTown) {
    ASSERT_TRUE(sampledata::WriteFieldLayoutFiles(m_folder.Path()));
    ASSERT_TRUE(sampledata::WriteMinimapFiles(m_folder.Path()));
    ASSERT_NE(m_pScene->LoadControlFile("UI\\FieldScene2.txt"), 0);
    SControlContainer& r = *m_pScene->m_pControlContainer;
    EXPECT_NE(dynamic_cast<SPanel*>(r.FindControl(kFieldWorldMapPanelId)), nullptr);
    EXPECT_NE(dynamic_cast<SPanel*>(r.FindControl(kFieldCompassId)), nullptr);
    EXPECT_NE(dynamic_cast<SText*>(r.FindControl(kFieldCoordTextId)), nullptr);
    EXPECT_NE(dynamic_cast<SText*>(r.FindControl(kFieldServerTextId)), nullptr);
    m_pScene->LoadMinimapData();
    const size_t uMarks = sampledata::SampleMinimapMarks().size();
    for (size_t i = 0; i < uMarks; ++i) {
        const MinimapMark& m = g_aMinimapMarks[i];
        EXPECT_TRUE(m.m_nX >= 1036 && m.m_nX <= 1088 && m.m_nY >= 1700 && m.m_nY <= 1774) << i;
        EXPECT_NE(m.m_szName[0], '\0') << i;
    }
    // The entry right behind the last sample mark must be empty, which shows that the file holds
    // no more lines than the sample list.
    EXPECT_EQ(g_aMinimapMarks[uMarks].m_szName[0], '\0');
    std::memset(g_aMinimapMarks, 0, sizeof(g_aMinimapMarks));
}

// Compares addresses, not values: each pair must be two names for one storage. If one became a
// copy, code writing through one name would no longer reach code reading the other.
TEST(FieldMinimapNames, TheSceneConstructionsNamesAreTheSameTables) {
    EXPECT_EQ(&g_aMinimapEntries[0], &g_aMinimapMarks[0]);
    EXPECT_EQ(&g_fMinimapScale, &g_fMiniMapZoom);
    EXPECT_EQ(&g_aServerShortNames[0][0], &g_aszServerGroupNames[0][0]);
}

} // namespace
