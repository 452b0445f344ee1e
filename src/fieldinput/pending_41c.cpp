// Least bodies until characters, monsters and ground objects enter view from the server's messages.
#include "field/field_scene.h"

int32_t KXFieldScene::OnReceiveCreateHuman(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveCreateGroundObject(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveObjectEffect884(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveRemoveObject(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveAreaEffect(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveHighlightObjects(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveObjectMove(const uint8_t*) { return 1; }
