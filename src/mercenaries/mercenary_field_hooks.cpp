// The field start's build hook of the mercenary window: a least form until the window is built.
#include "field/field_scene.h"

void KXFieldScene::BuildMercenaryWindow() {}
