// The scene base: what construction builds (groups, controls, modal slots, IME labels, grids), input offered
// to the controls first and only while current, the container queries, the camera path at chosen clock
// values and from hostile files, the fault report, the scene ranks and the demo scene that never becomes
// current.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/core_messages.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "rules/map_attribute.h"
#include "scenes/scene.h"
#include "scenes/scenes_messages.h"
#include "scenes_test_support.h"
#include "ui/s_text.h"

namespace {

using scenetest::SceneTest;

// EnterPlain hands ownership of the new scene to the fixture and returns a reference to it as the
// current scene. Tests that need the scene not to be current clear g_pCurrentScene afterwards, and
// entering another scene replaces the one before.
class SceneBase : public SceneTest {
protected:
    PlainScene& EnterPlain(int32_t nSceneId = kSceneKindSelectServer) {
        return Enter(std::make_unique<PlainScene>(nSceneId));
    }
};

// The children are collected by walking the sibling links, so a missing, extra or misplaced group
// fails the one comparison.
TEST_F(SceneBase, ConstructionBuildsTheGroupsInReverseWalkOrder) {
    PlainScene& rScene = EnterPlain();
    std::vector<TreeNode*> vChildren;
    for (TreeNode* p = rScene.GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        vChildren.push_back(p);
    }
    const std::vector<TreeNode*> vExpected = {rScene.m_pObjectGroup, rScene.m_pTileGroup, rScene.m_pGroundEffectGroup,
                                              rScene.m_pEffectGroup, rScene.m_pTextGroup};
    EXPECT_EQ(vChildren, vExpected) << "objects, tiles, ground effects, effects, texts";
    // Construction leaves the item group null, so code that uses it has to allow for that. The
    // leak test below fills the member by hand.
    EXPECT_EQ(rScene.m_pItemGroup, nullptr);
    EXPECT_EQ(rScene.GetObjectGroup(), rScene.m_pObjectGroup);
    EXPECT_EQ(rScene.m_nCameraPathMode, -1);
    EXPECT_EQ(rScene.m_nSceneId, kSceneKindSelectServer);
    EXPECT_FLOAT_EQ(g_fFarClipDistance, 70.0f);
}

TEST_F(SceneBase, ConstructionPutsTheBoxesInModalSlotsZeroAndFourAndHidesEverything) {
    PlainScene& rScene = EnterPlain();
    SControlContainer* pContainer = rScene.GetControlContainer();
    ASSERT_NE(pContainer, nullptr);
    EXPECT_EQ(pContainer->m_apModalControls[0], rScene.m_pConfirmBox);
    EXPECT_EQ(pContainer->m_apModalControls[4], rScene.m_pNoticeBox);
    // With slots 0 and 4 checked above, these six complete the eight modal slots, so a box
    // registered in a second slot would be noticed.
    for (int i : {1, 2, 3, 5, 6, 7}) {
        EXPECT_EQ(pContainer->m_apModalControls[i], nullptr) << i;
    }
    EXPECT_EQ(rScene.m_pConfirmBox->m_bModal, 1);
    EXPECT_EQ(rScene.m_pNoticeBox->m_bModal, 1);
    EXPECT_EQ(rScene.m_pConfirmBox->m_byLayout, kMessageBoxOkCancel);
    EXPECT_EQ(rScene.m_pNoticeBox->m_byLayout, kMessageBoxOkOnly);
    EXPECT_EQ(rScene.m_pConfirmBox->m_pListener, pContainer);
    EXPECT_EQ(rScene.m_pMessagePanel->m_bTakesMouse, 0);
    EXPECT_EQ(rScene.m_pReconnectPanel->m_bTakesMouse, 0);
    // Only the direct children of the root are looked at. Collecting the visible ones, instead of
    // failing at the first, lets the message give their number.
    std::vector<SControl*> vShown;
    for (TreeNode* p = pContainer->m_pRootControl->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        if (static_cast<SControl*>(p)->IsVisible() != 0) {
            vShown.push_back(static_cast<SControl*>(p));
        }
    }
    EXPECT_TRUE(vShown.empty()) << vShown.size() << " controls start visible";
    EXPECT_STREQ(rScene.m_pCenterText->GetText(), "oo");
    EXPECT_STREQ(rScene.m_pImeDescText->GetText(), "IME Desc");
}

TEST_F(SceneBase, TheControlsSitWhereTheLayoutPutsThemAt1024x768) {
    PlainScene& rScene = EnterPlain();
    // The notice panel is centred and 10.5% down the free height: (1024 - 480) / 2 and (768 - 24) x 0.105.
    EXPECT_FLOAT_EQ(rScene.m_pMessagePanel->m_fX, 272.0f);
    // 744 x 0.105 is 78.12, which a float can't hold exactly, hence a tolerance here where the
    // whole-number positions are compared directly.
    EXPECT_NEAR(rScene.m_pMessagePanel->m_fY, 78.12f, 1e-3f);
    // Info line k at (1024 - 180, 768 - 161 + 16k); status texts at (0, 768 - 36).
    EXPECT_FLOAT_EQ(rScene.m_apInfoLines[0]->m_fX, 844.0f);
    EXPECT_FLOAT_EQ(rScene.m_apInfoLines[9]->m_fY, 607.0f + 144.0f);
    EXPECT_FLOAT_EQ(rScene.m_apStatusTexts[3]->m_fY, 732.0f);
    EXPECT_FLOAT_EQ(rScene.m_pImeModeText->m_fY, 748.0f);
    EXPECT_EQ(rScene.m_apStatusTexts[0]->m_byBackground, 1);
    EXPECT_EQ(rScene.m_apStatusTexts[1]->m_byBackground, 0);
    // The candidate and composition texts the window procedure uses are the info lines and status texts.
    EXPECT_EQ(rScene.GetImeCandidateText(9), rScene.m_apInfoLines[9]);
    // Index 10 is one past the last info line. The getters have to answer null outside their
    // range, below zero as well, because the caller's index isn't checked elsewhere in these
    // tests.
    EXPECT_EQ(rScene.GetImeCandidateText(10), nullptr);
    EXPECT_EQ(rScene.GetImeCompositionText(1), rScene.m_apStatusTexts[1]);
    EXPECT_EQ(rScene.GetImeCompositionText(2), nullptr);
    EXPECT_EQ(rScene.GetImeCompositionText(-1), nullptr);
}

TEST_F(SceneBase, TheCellGridMarksTheClosedCellsOfTheAttributeMap) {
    // The origin and the attribute map are globals that outlive the test, so both are put back at
    // the end. Otherwise later scenes would be built with a moved grid or a closed cell.
    const int nSavedX = g_nCellGridOriginX;
    const int nSavedY = g_nCellGridOriginY;
    g_nCellGridOriginX = 0;
    g_nCellGridOriginY = 0;
    // The mark has to be in the map before the scene is entered, since the grid is filled during
    // construction. With the origin at (0, 0), map entry 0 is grid cell [0][0].
    g_aAttributeMap[0] = kAttributeNoWalk;
    PlainScene& rScene = EnterPlain();
    EXPECT_EQ(rScene.m_aCellHeights[0][0], kClosedCellHeight);
    EXPECT_EQ(rScene.m_aCellHeights[100][100], 0);
    // The closing mark goes into the working heights only; the base heights keep 0 for the same
    // cell.
    EXPECT_EQ(rScene.m_aBaseCellHeights[0][0], 0);
    g_aAttributeMap[0] = 0;
    g_nCellGridOriginX = nSavedX;
    g_nCellGridOriginY = nSavedY;
}

TEST_F(SceneBase, ManyScenesComeAndGoWithoutLeaks) {
    // Under the sanitizers a leaked control, group or container would fail the run.
    for (int i = 0; i < 5; ++i) {
        PlainScene& rScene = EnterPlain(i % 2 == 0 ? kSceneKindField : kSceneKindSelectChar);
        // The scene takes over what is hung into it: a node in a group it made, an item group set
        // straight into the member, and a control added to its container. Each has a different way
        // out at destruction, so all three are tried.
        rScene.m_pEffectGroup->AddChild(new TreeNode(0));
        rScene.m_pItemGroup = new TreeNode(0);
        rScene.m_pControlContainer->AddControl(new SText(-2, "x", 0, 0, 0, 10, 10, 0, 0, 1, 0));
    }
    LeaveScene();
    EXPECT_EQ(g_pCurrentScene, nullptr);
}

TEST_F(SceneBase, DestructionForgetsTheSceneAsTheHeldPreviousOne) {
    auto* pOld = new PlainScene(kSceneKindSelectServer);
    m_pManager->SetCurrentScene(pOld);
    auto* pNew = new PlainScene(kSceneKindSelectChar);
    // Making the second scene current does not delete the first; the manager keeps it as the held
    // previous scene until the dead nodes are deleted.
    m_pManager->SetCurrentScene(pNew);
    ASSERT_EQ(m_pManager->GetHeldPreviousScene(), pOld);
    // Deleting the held scene directly means its destructor has to clear the manager's pointer. If
    // it stayed, DeleteDeadNodes below would delete the same scene again.
    delete pOld;
    EXPECT_EQ(m_pManager->GetHeldPreviousScene(), nullptr);
    m_pManager->DeleteDeadNodes(); // nothing is deleted twice
    g_pCurrentScene = nullptr;
    delete pNew;
}

// A node whose destructor asks for the current scene, as the skills that leave a follow-up do.
struct SceneAskingNode : TreeNode {
    // The result is written through a pointer to the test's own variable, because the node itself
    // no longer exists when the test looks.
    SceneAskingNode(SceneInterface** ppSeen) : TreeNode(0), m_ppSeen(ppSeen) {}
    ~SceneAskingNode() override { *m_ppSeen = g_pCurrentScene; }
    SceneInterface** m_ppSeen;
};

TEST_F(SceneBase, ACurrentSceneBeingDeletedIsNoLongerCurrentForItsNodes) {
    auto* pScene = new PlainScene(kSceneKindField);
    // pSeen starts as the scene, not as null, so the check passes only if the node's destructor
    // really ran and found no current scene. A node that was never deleted would leave the old
    // value.
    SceneInterface* pSeen = pScene;
    pScene->m_pEffectGroup->AddChild(new SceneAskingNode(&pSeen));
    g_pCurrentScene = pScene;
    delete pScene;
    EXPECT_EQ(pSeen, nullptr) << "a node going with the scene saw the half-deleted scene as current";
    EXPECT_EQ(g_pCurrentScene, nullptr);
}

// A control that records what reaches it and takes it when told to.
class TakingControl : public SControl {
public:
    TakingControl() : SControl(0, 0, 1024, 768) {}
    int OnMouseEvent(uint32_t, uint32_t, int32_t, int32_t) override { return Note("mouse"); }
    int OnKeyDownEvent(int32_t) override { return Note("key"); }
    int OnCharEvent(int32_t nChar, uint32_t) override {
        m_nLastChar = nChar;
        return Note("char");
    }
    int32_t WantsAlphanumericInput() override { return 1; }
    int32_t OnNotify(int32_t nValue) override {
        m_nNotified = nValue;
        return 1;
    }
    int Note(const char* szWhat) {
        m_vSeen.emplace_back(szWhat);
        return m_nResult;
    }
    std::vector<std::string> m_vSeen;
    int m_nResult = 1;
    int32_t m_nLastChar = 0;
    int32_t m_nNotified = 0;
};

// uSeen counts the events that reach the control: mouse, key press and character make 3. The key
// release is sent too but never adds to it.
struct InputCase {
    const char* szName;
    bool bCurrent;
    int nControlResult;
    int nExpected;
    size_t uSeen;
};

class SceneInput : public SceneBase, public testing::WithParamInterface<InputCase> {};

TEST_P(SceneInput, ControlsGetTheEventFirstAndOnlyWhileTheSceneIsCurrent) {
    const InputCase& r = GetParam();
    PlainScene& rScene = EnterPlain();
    auto* pControl = new TakingControl();
    pControl->m_nResult = r.nControlResult;
    rScene.m_pControlContainer->AddControl(pControl);
    // Focus gives the keyboard events a control to go to; without it the expected count of 3 could
    // not be told from a routing failure.
    rScene.m_pControlContainer->SetFocus(pControl);
    if (!r.bCurrent) {
        // The container and its focused control stay in place, so the zeros expected in this case
        // can come only from the scene not being current.
        g_pCurrentScene = nullptr;
    }
    EXPECT_EQ(rScene.OnMouseEvent(kMouseLeftDown, 0, 10, 10), r.nExpected);
    EXPECT_EQ(rScene.OnKeyDownEvent(65), r.nExpected);
    // 0x1241 has a high byte that must be dropped: 0x1241 & 0xFF = 0x41.
    EXPECT_EQ(rScene.OnCharEvent(0x1241, 0), r.nExpected);
    EXPECT_EQ(rScene.OnKeyUpEvent(65), 0) << "key releases never reach the controls";
    EXPECT_EQ(pControl->m_vSeen.size(), r.uSeen);
    if (r.uSeen != 0) {
        EXPECT_EQ(pControl->m_nLastChar, 0x41) << "the character arrives as its low byte";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneInput,
                         testing::Values(InputCase{"CurrentTaken", true, 1, 1, 3},
                                         InputCase{"CurrentNotTaken", true, 0, 0, 3},
                                         InputCase{"NotCurrent", false, 1, 0, 0}),
                         [](const auto& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(SceneBase, TheContainerAnswersTheInputModeQueriesAndWithoutOneTheyAreZero) {
    PlainScene& rScene = EnterPlain();
    auto* pControl = new TakingControl();
    rScene.m_pControlContainer->AddControl(pControl);
    EXPECT_EQ(rScene.WantsAlphanumericInput(), 0) << "nothing focused";
    rScene.m_pControlContainer->SetFocus(pControl);
    EXPECT_EQ(rScene.WantsAlphanumericInput(), 1);
    EXPECT_EQ(rScene.NotifyFocusedControl(7), 1);
    EXPECT_EQ(pControl->m_nNotified, 7);
    g_pCurrentScene = nullptr;
    EXPECT_EQ(rScene.NotifyFocusedControl(8), 0) << "not current";
    // The scene is made current again before its container is taken away. Otherwise the zeros
    // below would be explained by the earlier not-current rule and would say nothing about a
    // missing container.
    g_pCurrentScene = &rScene;
    rScene.m_pControlContainer.reset();
    EXPECT_EQ(rScene.WantsAlphanumericInput(), 0);
    EXPECT_EQ(rScene.NotifyFocusedControl(9), 0);
    EXPECT_EQ(rScene.OnMouseEvent(kMouseLeftDown, 0, 1, 1), 0);
}

TEST_F(SceneBase, ReinitializeDeletesTheControlsAndBuildsTheSceneAgain) {
    PlainScene& rScene = EnterPlain();
    // Kept for its address alone. Reinitializing deletes this container, so pOld must not be
    // followed afterwards.
    SControlContainer* pOld = rScene.GetControlContainer();
    EXPECT_EQ(rScene.ReinitializeScene(), 1);
    // The controls every scene has come back in the new container, so the scene's panels and boxes never
    // point into the deleted one.
    ASSERT_NE(rScene.GetControlContainer(), nullptr);
    EXPECT_NE(rScene.GetControlContainer(), pOld);
    ASSERT_NE(rScene.GetMessagePanel(), nullptr);
    EXPECT_NE(rScene.GetMessagePanel()->GetParent(), nullptr) << "the panel sits in the new container";
    EXPECT_EQ(rScene.m_pControlContainer->m_apModalControls[kConfirmBoxModalSlot], rScene.GetConfirmBox());
    EXPECT_EQ(rScene.m_pControlContainer->m_apModalControls[kNoticeBoxModalSlot], rScene.GetNoticeBox());
    EXPECT_EQ(rScene.OnCommand(40027), 1);
    EXPECT_EQ(rScene.ReservedSlot16(1, 2, 3), 0);
}

// Scene kinds without a rank of their own, 0 among them, get 0. The rank is also the first number
// in a layout entry's key, which decides whose entries apply to a scene's controls.
TEST(SceneRank, ByScene) {
    EXPECT_EQ(KXScene::GetSceneKindRank(30000), 3);
    EXPECT_EQ(KXScene::GetSceneKindRank(30001), 2);
    EXPECT_EQ(KXScene::GetSceneKindRank(30004), 1);
    EXPECT_EQ(KXScene::GetSceneKindRank(30002), 0);
    EXPECT_EQ(KXScene::GetSceneKindRank(0), 0);
}

// Camera paths.
std::vector<uint8_t> PathFile(int32_t nCount, const std::vector<CameraPathKey>& vKeys) {
    std::vector<uint8_t> v(4);
    std::memcpy(v.data(), &nCount, 4);
    const auto* p = reinterpret_cast<const uint8_t*>(vKeys.data());
    v.insert(v.end(), p, p + vKeys.size() * sizeof(CameraPathKey));
    return v;
}

// Each test starts with the three-key path loaded and its start time set, then moves the game
// clock with At and reads the camera.
class CameraPath : public SceneBase {
protected:
    void SetUp() override {
        SceneBase::SetUp();
        m_pScene = &EnterPlain();
        m_pCamera = m_pManager->GetCamera();
        // Three keys: 0 ms at (10, 1, 20) yaw 0 pitch 0; 1000 ms at (20, 3, 40) yaw 1 pitch -1; 3000 ms
        // relative (1, 1, 1) yaw 2 pitch -2.
        m_vKeys = {{0, 0, 0, 10, 1, 20, 0, 0}, {1000, 0, 0, 20, 3, 40, 1, -1}, {3000, 1, 0, 1, 1, 1, 2, -2}};
        qeltest::ScopedGameFolder::Write("UI/Path.bin", PathFile(3, m_vKeys));
        // The path is named without its extension and with a backslash; the loader finds
        // UI/Path.bin from that, and the log later prints the name as given here.
        m_pScene->LoadCameraPath("UI\\Path");
        // The start must not be 0, which means that no path is running. Loading another path does
        // not reset it: the log test below loads again and plays on without setting it.
        m_pScene->m_nCameraPathStart = 50000;
    }
    void At(uint32_t uElapsed) {
        // The path runs 100 ms ahead of the clock.
        g_nGameTime = 50000 + uElapsed - 100;
        m_pScene->PlayCameraPath();
    }
    PlainScene* m_pScene = nullptr;
    KXCamera* m_pCamera = nullptr;
    std::vector<CameraPathKey> m_vKeys;
};

TEST_F(CameraPath, BetweenTwoKeysTheCameraIsInterpolated) {
    // 250 of 1000 ms is a quarter of the way: x = 10 + 0.25 x 10 = 12.5, height = 1 + 0.25 x 2 =
    // 1.5, z = 20 + 0.25 x 20 = 25. The focus point holds x and z; the key's y goes into the look
    // height.
    At(250);
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 11.0f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fYaw, 0.25f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fPitch, -0.25f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fBaseYaw, 0.25f) << "the kept angles follow";
    EXPECT_FLOAT_EQ(m_pCamera->m_fBasePitch, -0.25f);
    EXPECT_FLOAT_EQ(m_pCamera->m_afFocusPoint[0], 12.5f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fLookHeight, 1.5f);
    EXPECT_FLOAT_EQ(m_pCamera->m_afFocusPoint[1], 25.0f);
}

TEST_F(CameraPath, AtAKeyTimeExactlyTheCameraStays) {
    // No key has a yaw of 9, so finding it unchanged shows that nothing was written. Interpolation
    // needs a time strictly between two keys, and 1000 is exactly the second key's time.
    m_pCamera->m_fYaw = 9.0f;
    At(1000);
    EXPECT_FLOAT_EQ(m_pCamera->m_fYaw, 9.0f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 11.0f) << "the distance is set all the same";
}

TEST_F(CameraPath, RelativeKeysFollowTheOwnCharacterAndTheOriginWithoutOne) {
    At(2000); // halfway between key 1 and the relative key 2
    EXPECT_FLOAT_EQ(m_pCamera->m_afFocusPoint[0], 10.5f) << "(20 + 1) / 2 without an own character";
    KXHuman human;
    human.m_afPosition[0] = 100.0f;
    human.m_afPosition[1] = 4.0f;
    human.m_afPosition[2] = 200.0f;
    m_pScene->m_pMyHuman = &human;
    // The relative key now stands at (101, 5, 201), so halfway gives (20 + 101) / 2 = 60.5, (3 +
    // 5) / 2 = 4 and (40 + 201) / 2 = 120.5. The character is added to the relative key only, not
    // to the absolute one before it.
    At(2000);
    EXPECT_FLOAT_EQ(m_pCamera->m_afFocusPoint[0], 60.5f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fLookHeight, 4.0f);
    EXPECT_FLOAT_EQ(m_pCamera->m_afFocusPoint[1], 120.5f);
    // The character lives on this test's stack and is gone before the fixture tears the scene
    // down, so the scene must let go of it here.
    m_pScene->m_pMyHuman = nullptr;
}

TEST_F(CameraPath, AfterTheLastKeyTheCameraStaysThereButTheKeptAnglesDoNot) {
    // This frame sets both yaw and kept yaw to (1 + 2) / 2 = 1.5. The frame at 5000 moves only the
    // yaw on to the last key's 2, which is why the two differ afterwards.
    At(2000);
    At(5000);
    EXPECT_FLOAT_EQ(m_pCamera->m_fYaw, 2.0f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fPitch, -2.0f);
    EXPECT_FLOAT_EQ(m_pCamera->m_fBaseYaw, 1.5f) << "left at the last interpolated frame";
    EXPECT_FLOAT_EQ(m_pCamera->m_afFocusPoint[0], 1.0f);
}

TEST_F(CameraPath, WithoutAStartTimeNothingMoves) {
    m_pScene->m_nCameraPathStart = 0;
    // Playing a path sets the distance to 11 even when the angles stay, so a distance still at 3
    // shows that the whole step was skipped.
    m_pCamera->m_fDistance = 3.0f;
    At(250);
    EXPECT_FLOAT_EQ(m_pCamera->m_fDistance, 3.0f);
}

// The log sink below captures nothing, so the text it gathers has to live outside the test.
std::string g_strPathLog;

TEST_F(CameraPath, ThePathsEndIsLoggedOnceByNameAndANewPathLogsAgain) {
    g_strPathLog.clear();
    SetClientLogLineSink([](const char* pText, size_t uLength) { g_strPathLog.append(pText, uLength); });
    At(2000);
    At(3000);
    EXPECT_TRUE(g_strPathLog.empty()) << "at the last key's time the path has not ended: " << g_strPathLog;
    // One millisecond past the last key is the first moment that counts as the end. The two later
    // frames must add nothing, or the line would be logged every frame.
    At(3001);
    At(3500);
    At(9000);
    EXPECT_EQ(g_strPathLog, "Camera: the path UI\\Path ends\r\n");
    m_pScene->LoadCameraPath("UI\\Path");
    At(9000);
    // Naming a path allows its end to be logged again, as loading does, and changes the name that
    // is printed, even though the keys are the same.
    m_pScene->NameCameraPath("made by code");
    At(9000);
    At(9500);
    // An empty path never reaches a last key.
    qeltest::ScopedGameFolder::Write("UI/Empty.bin", PathFile(0, {}));
    m_pScene->LoadCameraPath("UI\\Empty");
    At(9000);
    SetClientLogLineSink(nullptr);
    EXPECT_EQ(g_strPathLog, "Camera: the path UI\\Path ends\r\nCamera: the path UI\\Path ends\r\n"
                            "Camera: the path made by code ends\r\n");
}

// nCount is what the file claims, uKeysWritten is what it holds, and nExpected is the count the
// scene keeps.
struct PathFileCase {
    const char* szName;
    int32_t nCount;
    size_t uKeysWritten;
    int32_t nExpected;
};

class CameraPathFile : public SceneBase, public testing::WithParamInterface<PathFileCase> {};

TEST_P(CameraPathFile, CountsAreClampedAndShortFilesLeaveTheRestCleared) {
    const PathFileCase& r = GetParam();
    PlainScene& rScene = EnterPlain();
    std::vector<CameraPathKey> vKeys(r.uKeysWritten, CameraPathKey{7, 0, 0, 1, 2, 3, 4, 5});
    qeltest::ScopedGameFolder::Write("cam.bin", PathFile(r.nCount, vKeys));
    // A leftover in the very last slot proves that loading clears the whole array, not just the
    // part the new path fills.
    rScene.m_aCameraKeys[999].m_uTime = 123;
    rScene.LoadCameraPath("cam");
    EXPECT_EQ(rScene.m_nCameraKeyCount, r.nExpected);
    // Keys past either limit must read 0: those the file doesn't hold and those the kept count
    // leaves out. Each written key has time 7, so the two kinds can't be confused.
    const size_t uRead = std::min<size_t>(r.uKeysWritten, static_cast<size_t>(r.nExpected));
    for (size_t i = 0; i < kCameraPathMaxKeys; ++i) {
        ASSERT_EQ(rScene.m_aCameraKeys[i].m_uTime, i < uRead ? 7u : 0u) << i;
    }
}

// A short file keeps its claimed count: with 10 claimed and 4 written, the count is 10 and keys 4
// to 9 are zero. A claim of -4 becomes 0, and the two keys that follow it are not read.
INSTANTIATE_TEST_SUITE_P(Files, CameraPathFile,
                         testing::Values(PathFileCase{"Good", 3, 3, 3}, PathFileCase{"Above1000", 5000, 1200, 1000},
                                         PathFileCase{"Negative", -4, 2, 0}, PathFileCase{"Short", 10, 4, 10},
                                         PathFileCase{"Empty", 0, 0, 0}),
                         [](const auto& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(SceneBase, AMissingOrTinyPathFileLeavesAnEmptyPath) {
    PlainScene& rScene = EnterPlain();
    // A count left from an earlier path must be reset even when there is no file to read.
    rScene.m_nCameraKeyCount = 5;
    rScene.LoadCameraPath("nothing");
    EXPECT_EQ(rScene.m_nCameraKeyCount, 0);
    // The length is given because the text contains a zero byte. Two bytes are less than the four
    // of the count, so the leading 1 must not be taken as a count of one key.
    qeltest::ScopedGameFolder::Write("tiny.bin", std::string("\x01\x00", 2));
    rScene.LoadCameraPath("tiny");
    EXPECT_EQ(rScene.m_nCameraKeyCount, 0);
}

// The fault report.
struct FaultCase {
    const char* szName;
    int32_t nCode;
    const char* szText;
};

class FaultReport : public SceneBase, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultReport, TheTextNamesTheValuesAndTheOwnPosition) {
    PlainScene& rScene = EnterPlain(kSceneKindField);
    KXHuman human;
    human.m_nValue = 617;
    // The position is cut to whole numbers, not rounded: 1234.9 is reported as 1234.
    human.m_afPosition[0] = 1234.9f;
    human.m_afPosition[2] = 567.2f;
    rScene.m_pMyHuman = &human;
    rScene.ReportClientFault(GetParam().nCode, 11, 22, 33, 44);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    ASSERT_EQ(vSent[0].size(), 140u);
    EXPECT_EQ(GetMsgType(vSent[0].data()), MSG_ClientFault);
    EXPECT_EQ(GetMsgId(vSent[0].data()), 617);
    // The text starts at byte 12 of the 140 and must end with a zero byte inside the message.
    EXPECT_STREQ(reinterpret_cast<const char*>(vSent[0].data() + 12), GetParam().szText);
    rScene.m_pMyHuman = nullptr;
}

// Arguments 11, 22, 33 and 44 show the order: the first in eight decimal digits, the second, the
// own x and z, the third and fourth, then the code. Code 10 has a fixed text and uses none of
// them.
INSTANTIATE_TEST_SUITE_P(
    Codes, FaultReport,
    testing::Values(FaultCase{"TileMap", 10, "00000000 , Load Tile Map Fail"},
                    FaultCase{"ObjectOutside", 6, "00000011 , Critical Data Err Cl,22,1234,567,33,44, 6"},
                    FaultCase{"Terrain", 14, "00000011 , Critical Data Err Cl,22,1234,567,33,44, 14"}),
    [](const auto& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(SceneBase, WithoutAnOwnCharacterNoFaultIsReported) {
    PlainScene& rScene = EnterPlain(kSceneKindField);
    rScene.ReportClientFault(10, 0, 0, 0, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SceneBase, TheDemoSceneNeverBecomesCurrent) {
    // Initialization returns 0, so the manager shows one message box and leaves no scene current.
    m_pManager->SwitchScene(kSceneCodeDemo);
    EXPECT_EQ(g_pCurrentScene, nullptr);
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0], "Initialize Scene Fail.");
    KXDemoScene demo;
    // The demo scene is made current by hand so that the zeros below are its own answers, not the
    // result of being refused as not current.
    g_pCurrentScene = &demo;
    EXPECT_EQ(demo.InitializeScene(), 0);
    EXPECT_EQ(demo.OnMouseEvent(kMouseLeftDown, 0, 0, 0), 0);
    EXPECT_EQ(demo.OnCharEvent('a', 0), 0);
    EXPECT_EQ(demo.FrameUpdate(0), 0);
    EXPECT_EQ(demo.OnControlEvent(1, 0), 0);
    EXPECT_EQ(demo.OnPacketEvent(0, nullptr), 0) << "not even the lost connection";
    g_pCurrentScene = nullptr;
}

TEST_F(SceneBase, TheFrameUpdateDrawsTheControlsAndClearsThePicks) {
    PlainScene& rScene = EnterPlain();
    // The scene's own address serves as a pointer that isn't null; there is no character behind
    // it, so it may be compared but never followed.
    rScene.m_pPickedHuman = reinterpret_cast<KXHuman*>(&rScene);
    // The panel starts hidden, so it is given a text and shown; otherwise nothing of it would be
    // queued for drawing.
    rScene.m_pMessagePanel->ShowMessage("hello", 0);
    rScene.m_pMessagePanel->Show(1, 0);
    EXPECT_EQ(rScene.FrameUpdate(0), 1);
    EXPECT_EQ(rScene.m_pPickedHuman, nullptr);
    bool bQueued = false;
    // Any list with an entry will do, as the test doesn't depend on which layer the panel is drawn
    // in.
    for (SpriteRenderList& rList : rScene.m_pControlContainer->m_aRenderLists) {
        bQueued = bQueued || rList.m_pHead != nullptr;
    }
    EXPECT_TRUE(bQueued) << "the notice panel was queued";
    // With the flag set, the frame update must return before it clears the picks, so the pointer
    // planted next survives. It is taken out again at the end, before teardown could come across
    // it.
    rScene.m_bCriticalDataError = 1;
    rScene.m_pPickedHuman = reinterpret_cast<KXHuman*>(&rScene);
    rScene.FrameUpdate(0);
    EXPECT_NE(rScene.m_pPickedHuman, nullptr) << "after a data error the scene stops its work";
    rScene.m_pPickedHuman = nullptr;
}

} // namespace
