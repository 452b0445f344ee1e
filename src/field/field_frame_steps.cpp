// The per-frame update's steps that do nothing yet; each moves to its own file when it is filled.
#include "field/field_scene.h"

// minimap and position display

// own movement, automatic attack, portals
void KXFieldScene::UpdateDestinationMarker() {}
void KXFieldScene::UpdateOwnMovement(uint32_t) {}
void KXFieldScene::UpdateAutoAttack(uint32_t) {}
int32_t KXFieldScene::UpdatePortals(uint32_t) {
    return 0;
}

// flight travel

// automatic hunting
