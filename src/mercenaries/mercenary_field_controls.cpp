// The mercenary window's control ids: the window, its tabs and plates, the pooled buttons and click areas,
// the challenge windows and the Challenge tab.
#include "field/field_scene.h"

bool KXFieldScene::IsMercenaryControl(int32_t n) {
    return n >= 62950 && n <= 63110;
}
