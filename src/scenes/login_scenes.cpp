// Scene kinds of the server-select, character-select and demo scenes.
#include "scenes/login_scenes.h"

KXSelectServerScene::KXSelectServerScene() {
    m_nSceneKind = kSceneKindSelectServer;
}
KXSelectServerScene::~KXSelectServerScene() = default;

KXSelectCharScene::KXSelectCharScene() {
    m_nSceneKind = kSceneKindSelectChar;
}
KXSelectCharScene::~KXSelectCharScene() = default;

KXDemoScene::KXDemoScene() = default;
KXDemoScene::~KXDemoScene() = default;
int KXDemoScene::InitializeScene() {
    return 0;
}
