// Services of the field scene that are not built yet; each moves to its own file when it is built.
#include "field/field_layout_helpers.h"
#include "field/field_rules.h"
#include "field/field_scene.h"

// minimap marks
void KXFieldScene::LoadMinimapData() {}
void KXFieldScene::BuildMinimapMarkControls() {}

// layout helpers
void LayoutCharacterDetailsPage(SControlContainer*) {}
SControl* AddColourRect(SControl*, float, float, float, float, uint32_t) {
    return nullptr;
}
void GetAbsolutePosition(const SControl*, float* pfX, float* pfY) {
    *pfX = 0.0f;
    *pfY = 0.0f;
}
SControl* ScaleControlChain(SControl* pFirst, float) {
    return pFirst;
}
void ScaleAroundPoint::operator()(SControl*, float, float) const {}
