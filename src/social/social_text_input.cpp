// The social windows' text-entry hooks (party board, help desk) and the
// party board's opener: each does nothing until its window is built.
#include "field/field_scene.h"

bool KXFieldScene::OnPartyBoardTextInput(const char*) {
    return false;
}
bool KXFieldScene::OnHelpDeskTextInput(const char*) {
    return false;
}
void KXFieldScene::OpenPartyBoardWindow() {}
