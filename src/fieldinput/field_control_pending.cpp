// Least bodies of the scene's own control groups: none takes an id until its own work fills it.
#include "field/field_scene.h"

int32_t KXFieldScene::CloseTopWindow() {
    return 0;
}
