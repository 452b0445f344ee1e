// Scene control files: each record type builds its control with the record's fields, the file names the
// layout names map to, parents, the layout override, and short, corrupt and hostile files; the resource names.
#include <cstring>
#include <string>
#include <vector>

#include "core/new_app.h"
#include "sampledata/sample_scenes_controls.h"
#include "scenes/scene_controls.h"
#include "scenes_test_support.h"
#include "ui/s_3d_obj.h"
#include "ui/s_button.h"
#include "ui/s_check_box.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace {

using sampledata::Bytes;
using sampledata::ControlFileWriter;
using scenetest::SceneTest;

// Each test writes a binary control file, has the scene build from it, and looks the controls up
// by id in the scene's container. The scene is a server-select scene, which also settles which
// layout entries can apply to it.
class ControlFiles : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pScene = &Enter(std::make_unique<PlainScene>(kSceneKindSelectServer));
    }
    void TearDown() override {
        if (m_pApp != nullptr) {
            // The global is cleared before the application object goes, so nothing reaches a
            // destroyed object through it, and the scene is torn down last.
            g_pApp = nullptr;
            m_pApp.reset();
        }
        SceneTest::TearDown();
    }
    int Load(const Bytes& vBytes, const char* szName = "UI\\Test.bin") {
        // The bytes always go to the same file, so each call replaces the one before; controls
        // built by an earlier call stay in the container. A szName that points elsewhere would not
        // read these bytes.
        qeltest::ScopedGameFolder::Write("UI/Test.bin", vBytes);
        return m_pScene->CreateSceneControls(szName);
    }
    SControl* Find(int32_t nId) { return m_pScene->m_pControlContainer->FindControl(nId); }
    // An application object with a layout table, without its start-up.
    NewApp& App() {
        // The object is made on the first call only, so tests that never ask for it run without an
        // application and its layout table.
        if (m_pApp == nullptr) {
            // The application object opens the client log anew.
            CloseClientLog();
            m_pApp = std::make_unique<NewApp>();
            g_pApp = m_pApp.get();
        }
        return *m_pApp;
    }

    PlainScene* m_pScene = nullptr;
    std::unique_ptr<NewApp> m_pApp;
};

TEST_F(ControlFiles, EveryTypeBuildsItsControlWithTheRecordsFields) {
    // The records hold string numbers, not text, so the strings must be set before the file is
    // loaded: 5 is the button's caption and 6 the text's label.
    SetUIString(5, "Caption");
    SetUIString(6, "Label");
    ControlFileWriter w;
    // Records are handled in file order and a parent is looked up by id, so panel 100 comes before
    // the four controls that name it. Parent 0 puts a control at the top level.
    w.Panel(100, 0, 7, 10, 20, 300, 200, 0x11223344, 4, 1)
        .Button(101, 100, 8, 5, 6, 50, 20, 0xFF00FF00, 1, 5)
        .CheckBox(102, 100, 9, 1, 2, 16, 16, 0xFFFF0000)
        .ListBox(103, 100, -1, 40, 5, 0, 30, 120, 100, 0x80000000, 4, 1, 2)
        .ProgressBar(104, 100, -1, 30, 60, 0, 140, 100, 10, 0xFF00FF00, 0xFF000000, 1)
        .Text(105, 0, -2, 400, 10, 100, 16, 0xFFFFFFFF, 1, 0x80000000, 1, 2, 6)
        .EditBox(106, 0, -1, 400, 40, 100, 20, 0xFFFFFFFF, 1, 0, 1, 0, 10, 1, "secret")
        .View3D(107, 0, 55, 500, 100, 64, 64)
        .Grid(108, 0, 12, 600, 100, 160, 96, 3, 5, 0x40);
    ASSERT_EQ(Load(w.GetBytes()), 1);

    // The cast gives null both for a missing control and for one of the wrong class, so one check
    // covers the two.
    auto* pPanel = dynamic_cast<SPanel*>(Find(100));
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->m_bDraggable, 1);
    EXPECT_EQ(pPanel->m_Sprite.m_nPicture, 7);
    EXPECT_EQ(pPanel->m_Sprite.m_dwColor, 0x11223344u);
    EXPECT_FLOAT_EQ(pPanel->m_fX, 10.0f);
    EXPECT_FLOAT_EQ(pPanel->m_fHeight, 200.0f);
    EXPECT_EQ(pPanel->m_pListener, nullptr) << "panels get no listener";

    auto* pButton = dynamic_cast<SButton*>(Find(101));
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->GetParent(), pPanel);
    EXPECT_EQ(pButton->m_bClickSound, 1);
    // Controls that raise events report to the container. Panels and plain texts have no listener
    // at all, so code must not assume one is set.
    EXPECT_EQ(pButton->m_pListener, m_pScene->m_pControlContainer.get());

    auto* pCheck = dynamic_cast<SCheckBox*>(Find(102));
    ASSERT_NE(pCheck, nullptr);
    EXPECT_EQ(pCheck->m_pListener, m_pScene->m_pControlContainer.get());

    auto* pList = dynamic_cast<SListBox*>(Find(103));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->m_nCapacity, 40);
    EXPECT_EQ(pList->m_nVisibleRows, 5);
    EXPECT_FLOAT_EQ(pList->m_fY, 30.0f) << "a list's layout starts 8 bytes later";
    EXPECT_FLOAT_EQ(pList->m_fWidth, 120.0f);
    EXPECT_EQ(pList->m_byScrollBarSide, 2);
    EXPECT_EQ(pList->m_pInputLine, nullptr);

    auto* pBar = dynamic_cast<SProgressBar*>(Find(104));
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->m_nValue, 30);
    EXPECT_EQ(pBar->m_nMaximum, 60);
    EXPECT_FLOAT_EQ(pBar->m_fY, 140.0f);

    auto* pText = dynamic_cast<SText*>(Find(105));
    ASSERT_NE(pText, nullptr);
    EXPECT_STREQ(pText->GetText(), "Label");
    EXPECT_EQ(pText->m_nAlignment, 2);
    EXPECT_EQ(pText->m_pListener, nullptr);

    auto* pEdit = dynamic_cast<SEditableText*>(Find(106));
    ASSERT_NE(pEdit, nullptr);
    // The password flag doesn't alter the stored text: GetText still returns it in plain form.
    EXPECT_STREQ(pEdit->GetText(), "secret");
    EXPECT_EQ(pEdit->m_nMaxLength, 10);
    EXPECT_EQ(pEdit->m_bPassword, 1);

    EXPECT_NE(dynamic_cast<S3DObj*>(Find(107)), nullptr);

    auto* pGrid = dynamic_cast<SGridControl*>(Find(108));
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->m_nRows, 3);
    EXPECT_EQ(pGrid->m_nColumns, 5);
    EXPECT_EQ(pGrid->m_nSlotMask, 0x40u);
    // One entry for each cell: 3 rows x 5 columns = 15.
    EXPECT_EQ(pGrid->m_vCellMap.size(), 15u);
    EXPECT_EQ(pGrid->m_pListener, m_pScene->m_pControlContainer.get());
}

TEST_F(ControlFiles, AnEmptyFileCreatesNothingAndSucceeds) {
    SControl* pRoot = m_pScene->m_pControlContainer->m_pRootControl;
    // The scene's own panels and boxes already hang under the root, so the number before the load
    // is what counts, not zero.
    size_t uBefore = 0;
    for (TreeNode* p = pRoot->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        ++uBefore;
    }
    EXPECT_EQ(Load({}), 1);
    size_t uAfter = 0;
    for (TreeNode* p = pRoot->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        ++uAfter;
    }
    EXPECT_EQ(uAfter, uBefore);
    // A missing file fails with 0, while the empty one above succeeds with 1, so callers can tell
    // the two apart.
    EXPECT_EQ(m_pScene->CreateSceneControls("UI\\Missing.bin"), 0);
}

// vTail is the bad record itself, which the test places between two good panels.
struct BrokenCase {
    const char* szName;
    Bytes vTail;
    const char* szLogLine;
};

class BrokenControlFiles : public ControlFiles, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenControlFiles, TheFirstBadRecordEndsTheFileAndTheControlsBeforeItStay) {
    ControlFileWriter w;
    // The type decides how long a record's block is, so after an unknown type the start of the
    // next record can't be found. That is why panel 201 is lost although its bytes are intact,
    // while panel 200 was already built and stays.
    w.Panel(200, 0, -1, 0, 0, 10, 10, 0, 4, 0).Raw(GetParam().vTail).Panel(201, 0, -1, 0, 0, 10, 10, 0, 4, 0);
    EXPECT_EQ(Load(w.GetBytes()), 0);
    EXPECT_NE(Find(200), nullptr);
    EXPECT_EQ(Find(201), nullptr);
    EXPECT_NE(Log().find(GetParam().szLogLine), std::string::npos) << Log();
}

// The type is a four-byte word with the low byte first, so this serves values up to 255. The huge
// case spells out its bytes: FF FF FF 7F reads as 2147483647.
Bytes TypeOnly(uint32_t uType) {
    return Bytes{static_cast<uint8_t>(uType), 0, 0, 0};
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenControlFiles,
                         testing::Values(BrokenCase{"TypeZero", TypeOnly(0), "Not Support Control Type [0]"},
                                         BrokenCase{"TypeFour", TypeOnly(4), "Not Support Control Type [4]"},
                                         BrokenCase{"TypeSeventeen", TypeOnly(17), "Not Support Control Type [17]"},
                                         BrokenCase{"HugeType", Bytes{0xFF, 0xFF, 0xFF, 0x7F},
                                                    "Not Support Control Type [2147483647]"}),
                         [](const auto& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(ControlFiles, AShortBlockIsReportedWithItsTypeAndFile) {
    ControlFileWriter w;
    w.Panel(200, 0, -1, 0, 0, 10, 10, 0, 4, 0);
    Bytes v = w.GetBytes();
    Bytes vShort = ControlFileWriter().Button(201, 0, -1, 0, 0, 10, 10, 0, 0, 0).GetBytes();
    // One byte less than a full block is enough to fail; no control may be built from a partly
    // filled record. The log names type 2, the button's, and the file name as the caller gave it.
    vShort.resize(vShort.size() - 1);
    v.insert(v.end(), vShort.begin(), vShort.end());
    EXPECT_EQ(Load(v), 0);
    EXPECT_NE(Find(200), nullptr);
    EXPECT_EQ(Find(201), nullptr);
    EXPECT_NE(Log().find("Can't Read Resource Data[2] in [UI\\Test.bin]"), std::string::npos) << Log();
    // A file that stops inside a type word ends the file like its end.
    Bytes vPartialType = w.GetBytes();
    // One byte of a four-byte type word is left at the end. It counts as the end of the file, so
    // the load succeeds, unlike a block that is cut after its type.
    vPartialType.push_back(2);
    EXPECT_EQ(Load(vPartialType), 1);
}

TEST_F(ControlFiles, AControlWhoseParentIsMissingIsLoggedAndNotKept) {
    ControlFileWriter w;
    // Parent 999 is in neither the file nor the container. This costs only the one control: panel
    // 301 after it is still built and the load returns 1, so only the log shows the loss.
    w.Text(300, 999, -2, 0, 0, 10, 10, 0, 0, 0, 1, 0, 1).Panel(301, 0, -1, 0, 0, 10, 10, 0, 4, 0);
    EXPECT_EQ(Load(w.GetBytes()), 1) << "the file goes on";
    EXPECT_EQ(Find(300), nullptr);
    EXPECT_NE(Find(301), nullptr);
    EXPECT_NE(Log().find("No parent [999] for control [300]"), std::string::npos) << Log();
}

TEST_F(ControlFiles, HostileFieldsAreKeptInRange) {
    ControlFileWriter w;
    // The text fills all 128 bytes of its field and leaves no room for a terminator, so reading it
    // as a plain C string would run on past the field.
    std::string strNoTerminator(128, 'x');
    w.ListBox(400, 0, -1, 100000, 0, 0, 0, 100, 100, 0, 4, 1, 300)
        .ListBox(401, 0, -1, -5, 3, 0, 0, 100, 100, 0, 4, 1, 0)
        .Text(402, 0, -2, 0, 0, 10, 10, 0, 0, 0, 1, 0, 1000)
        .Text(403, 0, -2, 0, 0, 10, 10, 0, 0, 0, 1, 0, -1)
        .Button(404, 0, -1, 0, 0, 10, 10, 0, 0, 99999)
        .EditBox(405, 0, -1, 0, 0, 100, 20, 0, 0, 0, 1, 0, 1000, 0, strNoTerminator)
        .Grid(406, 0, -1, 0, 0, 100, 100, 0x7FFFFFFF, -3, 0)
        .ProgressBar(407, 0, INT32_MIN, 0, 0, 0, 0, 10, 10, 0, 0, 2);
    ASSERT_EQ(Load(w.GetBytes()), 1);
    // Capacity is kept within 1 and 1000: 100000 becomes 1000 and -5 becomes 1. Visible rows have
    // a lower limit of 1 as well, so the 0 in the record becomes 1.
    EXPECT_EQ(dynamic_cast<SListBox*>(Find(400))->m_nCapacity, 1000);
    EXPECT_EQ(dynamic_cast<SListBox*>(Find(400))->m_nVisibleRows, 1);
    EXPECT_EQ(dynamic_cast<SListBox*>(Find(401))->m_nCapacity, 1);
    // String numbers 1000 and -1 both give an empty text, so a bad number costs the label but not
    // the control.
    EXPECT_STREQ(dynamic_cast<SText*>(Find(402))->GetText(), "");
    EXPECT_STREQ(dynamic_cast<SText*>(Find(403))->GetText(), "");
    EXPECT_NE(Find(404), nullptr);
    const char* szInitial = dynamic_cast<SEditableText*>(Find(405))->GetText();
    EXPECT_LE(std::strlen(szInitial), 128u) << "the 128-byte text ends within its field";
    auto* pGrid = dynamic_cast<SGridControl*>(Find(406));
    EXPECT_EQ(pGrid->m_nRows, kGridMaxSide);
    // A negative side becomes 0, and a grid with no columns has no cells however many rows it
    // keeps, so the cell map must be empty.
    EXPECT_EQ(pGrid->m_nColumns, 0);
    EXPECT_TRUE(pGrid->m_vCellMap.empty());
    // INT32_MIN has no positive counterpart in 32 bits, so a picture code can't simply be negated
    // to get a texture set number.
    EXPECT_NE(Find(407), nullptr) << "the lowest picture code names no texture set";
    EXPECT_NE(Log().find("capacity 100000 kept within 1..1000"), std::string::npos);
}

// A null szFile means that the name must be refused.
struct NameCase {
    const char* szLayout;
    const char* szFile;
};

class ControlFileNames : public testing::TestWithParam<NameCase> {};

TEST_P(ControlFileNames, LayoutNamesMapToTheirBinaryFiles) {
    char szOut[128] = {};
    const bool bOk = MakeControlFileName(GetParam().szLayout, szOut, sizeof(szOut));
    if (GetParam().szFile == nullptr) {
        EXPECT_FALSE(bOk);
    } else {
        ASSERT_TRUE(bOk);
        EXPECT_STREQ(szOut, GetParam().szFile);
    }
}

// A name with an underscore loses its last seven characters, the length of "_en.txt", and gets
// ".bin"; any other loses three and gets "bin". The underscore may be in the folder:
// "UI_A\Scene2.txt" is cut to "UI_A\Sce". Names shorter than the cut, "_.txt" with five characters
// and "ab" with two, are refused, while "xyz" is just long enough and leaves "bin".
INSTANTIATE_TEST_SUITE_P(Names, ControlFileNames,
                         testing::Values(NameCase{"UI\\FieldScene2.txt", "UI\\FieldScene2.bin"},
                                         NameCase{"UI\\SelServerScene2.txt", "UI\\SelServerScene2.bin"},
                                         NameCase{"UI\\SelCharScene2_en.txt", "UI\\SelCharScene2.bin"},
                                         NameCase{"UI_A\\Scene2.txt", "UI_A\\Sce.bin"}, NameCase{"a.txt", "a.bin"},
                                         NameCase{"_.txt", nullptr}, NameCase{"ab", nullptr}, NameCase{"xyz", "bin"}));

TEST_F(ControlFiles, LongLayoutNamesAreRefused) {
    // 130 characters can't fit the 128-byte buffer, so the name is refused rather than cut short.
    // LoadControlFile passes the refusal on as 0 and gives the same answer for a null name.
    const std::string strLong(130, 'a');
    char szOut[128] = {};
    EXPECT_FALSE(MakeControlFileName(strLong.c_str(), szOut, sizeof(szOut)));
    EXPECT_EQ(m_pScene->LoadControlFile(strLong.c_str()), 0);
    EXPECT_EQ(m_pScene->LoadControlFile(nullptr), 0);
}

TEST_F(ControlFiles, LoadControlFileMakesTheContainerAndReadsTheBinaryFile) {
    // With the container gone, LoadControlFile has to make one before it can add controls. Only
    // the .bin file is written, so the .txt name serves just to derive it.
    m_pScene->m_pControlContainer.reset();
    ControlFileWriter w;
    w.Panel(500, 0, -1, 1, 2, 3, 4, 0, 4, 0);
    qeltest::ScopedGameFolder::Write("UI/Layout2.bin", w.GetBytes());
    EXPECT_EQ(m_pScene->LoadControlFile("UI\\Layout2.txt"), 1);
    ASSERT_NE(m_pScene->m_pControlContainer, nullptr);
    EXPECT_NE(Find(500), nullptr);
}

TEST_F(ControlFiles, TheFirstMatchingLayoutEntryOfTheScenesRankWins) {
    NewApp& rApp = App();
    // An entry's key is the scene's rank and the control's id, followed by x, y, width and height.
    // The table must be filled before the load, because the override is applied while the controls
    // are built.
    rApp.m_vLayout = {
        {{2, 600}, 1, 1, 1, 1}, // the character-select scene's: not this scene's
        {{1, 600}, 50, 60, 70, 80},
        {{1, 600}, 9, 9, 9, 9},   // a second entry for the same control
        {{1, 65686}, 5, 5, 5, 5}, // control 65686 with picture 238 keeps its own layout
    };
    ControlFileWriter w;
    w.Panel(600, 0, -1, 0, 0, 10, 10, 0, 4, 0).Panel(65686, 0, 238, 20, 20, 30, 30, 0, 4, 0);
    w.Panel(601, 0, -1, 7, 8, 9, 10, 0, 4, 0);
    ASSERT_EQ(Load(w.GetBytes()), 1);
    // The rank 2 entry is passed over and the first rank 1 entry is taken, so x is 50 and neither
    // the record's 0 nor the later 9. Control 601 has no entry and keeps the 7 from its record.
    EXPECT_FLOAT_EQ(Find(600)->m_fX, 50.0f);
    EXPECT_FLOAT_EQ(Find(600)->m_fHeight, 80.0f);
    EXPECT_FLOAT_EQ(Find(65686)->m_fX, 20.0f);
    EXPECT_FLOAT_EQ(Find(601)->m_fX, 7.0f);
}

TEST_F(ControlFiles, ResourceNamesAreLookedUpExactly) {
    std::strcpy(m_pManager->m_aResourceTable[3].m_szName, "IDC_LOGIN");
    m_pManager->m_aResourceTable[3].m_nId = 4242;
    // NONE is put in the table with 77 so that the 0 expected below proves the table wasn't
    // consulted for it.
    std::strcpy(m_pManager->m_aResourceTable[4].m_szName, "NONE");
    m_pManager->m_aResourceTable[4].m_nId = 77;
    EXPECT_EQ(m_pScene->GetResourceId("IDC_LOGIN"), 4242);
    EXPECT_EQ(m_pScene->GetResourceId("NONE"), 0) << "NONE is 0 without a look-up";
    // This has to come before the failing look-ups that follow, since they write the very message
    // that must not be there yet.
    EXPECT_EQ(Log().find("Cannot Match"), std::string::npos);
    // Names are compared with case and in full: "none" doesn't match NONE, and IDC_LOGIN2 doesn't
    // match the shorter IDC_LOGIN. A name that isn't found gives 0, the same value as NONE, and
    // only the log tells them apart.
    EXPECT_EQ(m_pScene->GetResourceId("none"), 0);
    EXPECT_NE(Log().find("Cannot Match Resource ID [none] in [UI\\KXResource.h]."), std::string::npos) << Log();
    EXPECT_EQ(m_pScene->GetResourceId("IDC_LOGIN2"), 0);
    const std::string strLong(60, 'I');
    EXPECT_EQ(m_pScene->GetResourceId(strLong.c_str()), 0);
}

TEST_F(ControlFiles, TheSampleServerSelectLayoutReadsWhole) {
    EXPECT_EQ(Load(sampledata::BuildSelectServerControls()), 1);
    // A result of 1 rules out unknown types and short blocks, but a control with a missing parent
    // is dropped without changing it, so each id is looked up as well.
    for (int32_t nId : {65537, 65542, 65543, 65870, 65871, 65872, 65873, 65874, 65875, 311, 312, 769}) {
        EXPECT_NE(Find(nId), nullptr) << nId;
    }
    EXPECT_EQ(Find(65871)->GetParent(), Find(65870));
}

} // namespace
