// CreateSceneForCode: the scene classes by scene code.
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "scenes/scene.h"
#include "scenes/select_char_scene.h"
#include "scenes/select_server_scene.h"

// Each call allocates a new scene that the caller receives as a raw pointer. Both field codes give
// the same class, and a code without a case gives null, so callers must check the result.
SceneInterface* CreateSceneForCode(int32_t nCode) {
    switch (nCode) {
    case kSceneCodeField:
    case kSceneCodeFieldAgain:
        return new KXFieldScene();
    case kSceneCodeSelectChar:
        return new KXSelectCharScene();
    case kSceneCodeSelectServer:
        return new KXSelectServerScene();
    case kSceneCodeDemo:
        return new KXDemoScene();
    default:
        return nullptr;
    }
}
