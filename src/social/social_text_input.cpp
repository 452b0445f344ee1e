// The social windows' text-entry hooks (friends, guild, party board, help desk, character lookup) and the
// party board's opener: each does nothing until its window is built.
#include "field/field_scene.h"

bool KXFieldScene::OnFriendsTextInput(const char*) {
    return false;
}
bool KXFieldScene::OnPartyBoardTextInput(const char*) {
    return false;
}
bool KXFieldScene::OnHelpDeskTextInput(const char*) {
    return false;
}
bool KXFieldScene::OnCharacterLookupTextInput(const char*) {
    return false;
}
void KXFieldScene::OpenPartyBoardWindow() {}
