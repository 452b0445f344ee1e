// Least forms of the loadout and enchant windows' open tests and closes until the windows
// are built: none is open.
#include "field/field_scene.h"

bool KXFieldScene::IsLoadoutWindowOpen() {
    return false;
}
void KXFieldScene::CloseLoadoutWindow() {}
