// The scene switch by scene code with fake scenes: same-code no-op, code 9, unknown codes, a failing
// InitializeScene, the retired scene's deletion after the frame and the message panel carried over.
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "effects/effect_billboard2.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "platform/base/scoped_game_folder.h"
#include "sampledata/sample_select_char.h"
#include "scene_test_support.h"
#include "ui/cursor.h"
#include "ui/s_message_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Drives the manager's scene switch by numeric code and checks what each switch leaves behind. The
// fixture puts a recorder in place of the message box backend, so every box a switch raises lands
// as text in m_vBoxes, while close requests are counted from the message queue. The tests look at
// the same state from several sides: the current scene and its code, the held previous scene, the
// camera and the fake scene counters. A replaced scene is only marked dead by the switch, and
// DeleteDeadNodes has to run before it is really gone.
class BoxRecorder : public plat::MessageBoxBackend {
public:
    explicit BoxRecorder(std::vector<std::string>* pTexts) : m_pTexts(pTexts) {}
    int Show(void*, const char* szText, const char* szCaption, unsigned uType) override {
        // Builds one line per box as caption, colon, text and an optional suffix, for example
        // "Error: Create Scene Fail. (system modal)". The tests compare whole lines, so a change
        // to this format breaks them.
        m_pTexts->push_back(std::string(szCaption) + ": " + szText +
                            ((uType & plat::kMB_SYSTEMMODAL) != 0 ? " (system modal)" : ""));
        // Answers at once, so a switch that raises a box does not wait for a user.
        return plat::kIDOK;
    }

private:
    std::vector<std::string>* m_pTexts;
};

class SceneSwitchTest : public ObjectManagerTest {
protected:
    void SetUp() override {
        ObjectManagerTest::SetUp();
        plat::SetMessageBoxBackend(std::make_unique<BoxRecorder>(&m_vBoxes));
    }
    // Empties the queue while counting: messages of other kinds are removed too, so a test can
    // count only one kind per batch of messages.
    int CountQueued(uint32_t uMessage) {
        int nCount = 0;
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
            nCount += msg.message == uMessage ? 1 : 0;
        }
        return nCount;
    }

    std::vector<std::string> m_vBoxes;
};

TEST_F(SceneSwitchTest, ConstructionStateAndFirstScene) {
    EXPECT_EQ(g_pObjectManager, m_pManager.get());
    EXPECT_EQ(m_pManager->GetCurrentScene(), nullptr);
    // -1 differs from the scene codes used here, so the first switch is not taken for a repeat of
    // the current code.
    EXPECT_EQ(m_pManager->GetCurrentSceneCode(), -1);
    EXPECT_EQ(m_pManager->m_bySelectedCharacter, 255);
    EXPECT_EQ(m_pManager->m_abySkillBar[19], 255);
    ASSERT_NE(m_pManager->GetCamera(), nullptr);
    EXPECT_EQ(m_pManager->GetCamera()->GetParent(), m_pManager->GetRootNode());

    m_pManager->SwitchScene(7);
    FakeScene* pScene = Current();
    ASSERT_NE(pScene, nullptr);
    EXPECT_EQ(pScene->GetSceneId(), 30004);
    EXPECT_EQ(pScene->m_nInitializeCalls, 1);
    EXPECT_EQ(pScene->GetParent(), m_pManager->GetRootNode());
    // The server-select scene gets its background billboard in the effect group.
    auto* pBillboard = dynamic_cast<KXEffectBillBoard2*>(pScene->m_pEffectGroup->GetFirstChild());
    ASSERT_NE(pBillboard, nullptr);
    EXPECT_EQ(pBillboard->m_bEnabled, 1);
    EXPECT_EQ(pBillboard->m_nTexture, 93);
    EXPECT_EQ(pBillboard->m_nLifeTime, 20000);
    EXPECT_FLOAT_EQ(pBillboard->m_vPosition.y, 10.1f);
}

TEST_F(SceneSwitchTest, SameCodeDoesNothingAtAll) {
    m_pManager->SwitchScene(5);
    FakeScene* pFirst = Current();
    // 42 is a marker. A switch that goes through puts the mode back to 1, so a surviving 42 shows
    // that the camera was not touched.
    m_pManager->GetCamera()->m_nControlMode = 42;
    m_pManager->SwitchScene(5);
    EXPECT_EQ(Current(), pFirst);
    // The pointer check alone would miss a second scene that was built and thrown away.
    EXPECT_EQ(g_nFakeScenesCreated, 1);
    EXPECT_EQ(m_pManager->GetCamera()->m_nControlMode, 42);
}

TEST_F(SceneSwitchTest, CodeNineRebuildsTheFieldScene) {
    m_pManager->SwitchScene(0);
    FakeScene* pOld = Current();
    m_pManager->GetCamera()->m_nControlMode = 42;
    // Code 9 ends up as code 0 but is not stopped by the same-code check, which makes it the way
    // to rebuild scene 0 while it is current.
    m_pManager->SwitchScene(9);
    FakeScene* pNew = Current();
    EXPECT_NE(pNew, pOld);
    EXPECT_EQ(pNew->m_nCode, 0);
    EXPECT_EQ(m_pManager->GetCurrentSceneCode(), 0);
    EXPECT_EQ(m_pManager->GetCamera()->m_nControlMode, 1); // the camera was reset
    // The old scene is retired: dead, held, and deleted by the next deletion round.
    EXPECT_TRUE(pOld->IsDead());
    EXPECT_EQ(m_pManager->GetHeldPreviousScene(), pOld);
    EXPECT_TRUE(m_pManager->IsDeletionPending());
    EXPECT_EQ(g_nFakeScenesAlive, 2);
    // Frees pOld, so from here on the pointer must not be dereferenced.
    m_pManager->DeleteDeadNodes();
    EXPECT_EQ(g_nFakeScenesAlive, 1);
    EXPECT_EQ(m_pManager->GetHeldPreviousScene(), nullptr);
}

TEST_F(SceneSwitchTest, UnknownCodeKeepsTheOldSceneAndCloses) {
    m_pManager->SwitchScene(5);
    FakeScene* pOld = Current();
    m_pManager->SwitchScene(3);
    EXPECT_EQ(Current(), pOld);
    EXPECT_FALSE(pOld->IsDead());
    // The code moves on although the scene does not: the manager now reports 3 while the scene
    // built for 5 stays current.
    EXPECT_EQ(m_pManager->GetCurrentSceneCode(), 3);
    EXPECT_EQ(m_vBoxes, (std::vector<std::string>{"Error: Create Scene Fail. (system modal)"}));
    EXPECT_EQ(CountQueued(plat::WM_CLOSE), 1);
}

TEST_F(SceneSwitchTest, FailingInitializeSceneDeletesTheSceneAndCloses) {
    m_pManager->SwitchScene(5);
    FakeScene* pOld = Current();
    // The options are indexed by scene code, and a result of 0 makes InitializeScene count as
    // failed.
    g_aFakeSceneOptions[0].nInitializeResult = 0;
    m_pManager->SwitchScene(0);
    EXPECT_EQ(m_vBoxes, (std::vector<std::string>{"Error: Initialize Scene Fail. (system modal)"}));
    EXPECT_EQ(CountQueued(plat::WM_CLOSE), 1);
    // The failed scene is gone at once and nothing points at it; the old scene is retired.
    EXPECT_EQ(g_nFakeScenesAlive, 1);
    EXPECT_EQ(m_pManager->GetCurrentScene(), nullptr);
    EXPECT_TRUE(pOld->IsDead());
    // The frames until the window closes run their walks on no scene (ASan would catch a stale one).
    m_pManager->FrameUpdate(100);
    m_pManager->Draw();
    m_pManager->DispatchPacket(0, nullptr);
    m_pManager->DeleteDeadNodes();
    m_pManager->DrawRenderBuckets();
}

TEST_F(SceneSwitchTest, TheDemoSceneNeverInitialises) {
    // The character-select scene starts on its set.
    qeltest::ScopedGameFolder folder;
    ASSERT_TRUE(sampledata::WriteSelectCharFiles(folder.Path()));
    SetSceneFactory(nullptr); // the real scenes
    m_pManager->SwitchScene(8);
    EXPECT_EQ(m_pManager->GetCurrentScene(), nullptr);
    EXPECT_EQ(m_vBoxes, (std::vector<std::string>{"Error: Initialize Scene Fail. (system modal)"}));
    // A failed switch leaves the manager usable: the next codes still build their scenes.
    m_pManager->SwitchScene(5);
    ASSERT_NE(m_pManager->GetCurrentScene(), nullptr);
    EXPECT_EQ(m_pManager->GetCurrentScene()->GetSceneId(), 30001);
    m_pManager->SwitchScene(0);
    EXPECT_EQ(m_pManager->GetCurrentScene()->GetSceneId(), 30000);
    SetSceneFactory(CreateFakeScene);
}

TEST_F(SceneSwitchTest, CursorModeIsResetForTheNewScene) {
    m_pManager->SwitchScene(5);
    Current()->GetControlContainer()->m_pCursor->SetMode(2);
    m_pManager->SwitchScene(7);
    EXPECT_EQ(Current()->GetControlContainer()->m_pCursor->GetMode(), 0);
}

TEST_F(SceneSwitchTest, MessageOnScreenStaysUpSixSecondsLonger) {
    m_pManager->SwitchScene(5);
    SMessagePanel* pOld = Current()->m_pMessagePanel;
    pOld->ShowMessage("Saved", 4000);
    // A fixed time, set after ShowMessage, keeps the comparison below independent of the clock.
    pOld->m_dwShownTime = 1000;
    pOld->Show(1, 0);
    m_pManager->SwitchScene(7);
    SMessagePanel* pNew = Current()->m_pMessagePanel;
    EXPECT_STREQ(pNew->m_pTextLine->GetText(), "Saved");
    EXPECT_EQ(pNew->IsVisible(), 1);
    EXPECT_EQ(pNew->m_dwShownTime, 1000u);
    // The shown time is carried over unchanged and the duration grows: 4000 + 6000 = 10000.
    EXPECT_EQ(pNew->m_dwDuration, 10000u);
}

} // namespace
