// The zone music's view of the timed HUD text. The text and its timer belong to the field's timers; until
// the scene keeps that control, no timed text counts as shown.
#include "field/field_scene.h"

bool KXFieldScene::IsTimedNoticeShown() const {
    return false;
}
