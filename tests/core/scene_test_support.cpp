// Fake scene factory and the object manager fixture.
#include "scene_test_support.h"

#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"

// Scene codes index an options table that decides what CreateFakeScene builds; a code outside 0 to
// 15 or with a negative kind gives no scene. The fixture resets the table and counters, installs
// the factory and a message box that answers OK by itself, and only then creates the manager.
FakeSceneOptions g_aFakeSceneOptions[16];
int g_nFakeScenesAlive = 0;
int g_nFakeScenesCreated = 0;

SceneInterface* CreateFakeScene(int32_t nCode) {
    if (nCode < 0 || nCode >= 16 || g_aFakeSceneOptions[nCode].nKind < 0) {
        return nullptr;
    }
    return new FakeScene(nCode);
}

namespace {

class SilentMessageBox : public plat::MessageBoxBackend {
public:
    int Show(void*, const char*, const char*, unsigned) override { return plat::kIDOK; }
};

} // namespace

void ObjectManagerTest::SetUp() {
    for (FakeSceneOptions& rOptions : g_aFakeSceneOptions) {
        rOptions = FakeSceneOptions{};
    }
    g_aFakeSceneOptions[3].nKind = -1; // no scene for code 3
    g_aFakeSceneOptions[0].nKind = 30000;
    g_aFakeSceneOptions[5].nKind = 30001;
    g_aFakeSceneOptions[7].nKind = 30004;
    g_nFakeScenesAlive = 0;
    g_nFakeScenesCreated = 0;
    plat::SetMessageBoxBackend(std::make_unique<SilentMessageBox>());
    plat::ResetMessageQueue();
    m_pOldFactory = SetSceneFactory(CreateFakeScene);
    m_pManager = std::make_unique<ObjectManager>();
}

void ObjectManagerTest::TearDown() {
    // The manager goes first, so that scenes it still holds are deleted before the count is
    // checked.
    m_pManager.reset();
    EXPECT_EQ(g_nFakeScenesAlive, 0) << "every scene is deleted by the end";
    SetSceneFactory(m_pOldFactory);
    plat::SetMessageBoxBackend(nullptr);
    plat::ResetMessageQueue();
}

FakeScene* ObjectManagerTest::EnterScene(int32_t nKind) {
    // Set before the switch, because the FakeScene constructor copies the kind from the table.
    g_aFakeSceneOptions[5].nKind = nKind;
    m_pManager->SwitchScene(5);
    return Current();
}
