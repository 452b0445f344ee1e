// KXFieldScene: scene kind 30000.
#include "field/field_scene.h"

KXFieldScene::KXFieldScene() {
    m_nSceneKind = kSceneKindField;
}
KXFieldScene::~KXFieldScene() = default;
