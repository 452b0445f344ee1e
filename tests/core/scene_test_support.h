// Fake scenes and recording nodes for the object manager tests, with a fixture that owns an ObjectManager
// and a scene factory of its own.
#pragma once
#include "core/object_manager.h"
#include "core/tree_node.h"
#include "scenes/scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Writes "name:event" into a shared log; results are set per node.
class RecordingNode : public TreeNode {
public:
    // The log and the counter are borrowed and may be null. Otherwise they must outlive the node,
    // since the destructor still writes to both.
    RecordingNode(std::string strName, std::vector<std::string>* pLog, int* pnDeleted = nullptr)
        : m_strName(std::move(strName)), m_pLog(pLog), m_pnDeleted(pnDeleted) {}
    ~RecordingNode() override {
        if (m_pnDeleted != nullptr) {
            ++*m_pnDeleted;
        }
        if (m_pLog != nullptr) {
            m_pLog->push_back(m_strName + ":deleted");
        }
    }
    int OnPacketEvent(int32_t nType, const uint8_t*) override {
        // The number becomes part of the entry: type 5 on a node named "a" logs "a:packet5".
        return Note("packet" + std::to_string(nType), m_nEventResult);
    }
    int OnMouseEvent(uint32_t uMessage, uint32_t, int32_t, int32_t) override {
        return Note("mouse" + std::to_string(uMessage), m_nEventResult);
    }
    int OnKeyDownEvent(int32_t nKey) override { return Note("keydown" + std::to_string(nKey), m_nEventResult); }
    int OnKeyUpEvent(int32_t nKey) override { return Note("keyup" + std::to_string(nKey), m_nEventResult); }
    int OnCharEvent(int32_t nChar, uint32_t) override { return Note("char" + std::to_string(nChar), m_nEventResult); }
    int FrameUpdate(uint32_t) override {
        // The callback runs before "update" is logged, so whatever it logs comes first. It must
        // not delete this node, which is still used afterwards.
        if (m_pfnOnUpdate) {
            m_pfnOnUpdate(this);
        }
        return Note("update", m_nUpdateResult);
    }
    int Draw() override { return Note("draw", m_nDrawResult); }
    void RestoreDeviceObjects() override { Note("restore", 0); }
    void InvalidateDeviceObjects() override { Note("invalidate", 0); }

    const std::string& Name() const { return m_strName; }

    int m_nEventResult = 0;
    int m_nUpdateResult = 1;
    int m_nDrawResult = 1;
    void (*m_pfnOnUpdate)(RecordingNode*) = nullptr;

private:
    int Note(const std::string& strEvent, int nResult) {
        if (m_pLog != nullptr) {
            m_pLog->push_back(m_strName + ":" + strEvent);
        }
        return nResult;
    }

    std::string m_strName;
    std::vector<std::string>* m_pLog;
    int* m_pnDeleted;
};

struct FakeSceneOptions {
    // The kind is read when the scene is constructed, the initialisation result only when
    // InitializeScene runs, so a test can still change the latter in between.
    int32_t nKind = 30004;
    int nInitializeResult = 1;
};

// The scene kinds and initialisation results the fake factory gives, by scene code.
extern FakeSceneOptions g_aFakeSceneOptions[16];
// Rises and falls with FakeScene construction and destruction, so a value above zero after the
// manager is gone means a leaked scene. The created count below only rises.
extern int g_nFakeScenesAlive;
extern int g_nFakeScenesCreated;

class FakeScene : public KXScene {
public:
    // The code indexes the table unchecked; CreateFakeScene tests its range before coming here.
    explicit FakeScene(int32_t nCode) : m_nCode(nCode) {
        m_nSceneId = g_aFakeSceneOptions[nCode].nKind;
        ++g_nFakeScenesAlive;
        ++g_nFakeScenesCreated;
    }
    ~FakeScene() override { --g_nFakeScenesAlive; }
    int InitializeScene() override {
        ++m_nInitializeCalls;
        return g_aFakeSceneOptions[m_nCode].nInitializeResult;
    }
    int OnControlEvent(int32_t, int32_t) override { return 0; }
    int WantsAlphanumericInput() override { return m_nWantsAlphanumeric; }
    int NotifyFocusedControl(int32_t nValue) override {
        // Values are kept in call order, repeats included.
        m_vNotified.push_back(nValue);
        return 1;
    }

    int32_t m_nCode;
    int m_nInitializeCalls = 0;
    int m_nWantsAlphanumeric = 0;
    std::vector<int32_t> m_vNotified;
};

SceneInterface* CreateFakeScene(int32_t nCode);

class ObjectManagerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The cast is unchecked, so it holds only while the current scene came from CreateFakeScene;
    // with no current scene it gives null.
    FakeScene* Current() { return static_cast<FakeScene*>(g_pCurrentScene); }
    // Switches to a scene of the given kind (code 5, kind chosen here) and returns it.
    FakeScene* EnterScene(int32_t nKind);

    std::unique_ptr<ObjectManager> m_pManager;
    // Members are destroyed in reverse order, so this log would go before m_pManager. TearDown
    // resets the manager earlier, which lets nodes deleted with it still write their ":deleted"
    // entries here.
    std::vector<std::string> m_vLog;

private:
    // The factory that was in place before SetUp, handed back by TearDown.
    SceneFactory m_pOldFactory = nullptr;
};
