// The field start's build hooks of the field tools: the drop list (a least form until it is built).
#include "field/field_scene.h"

void KXFieldScene::BuildDropListWindow() {}
