// Least form of a neighbouring service the Activity Center calls: the Friends window opener (no Friends
// window exists yet).
#include "field/field_scene.h"

void KXFieldScene::OpenFriendsWindow() {}
