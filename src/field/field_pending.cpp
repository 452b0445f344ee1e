// Services of the field scene that are not built yet; each moves to its own file when it is built.
#include "field/field_layout_helpers.h"
#include "field/field_rules.h"
#include "field/field_scene.h"

// small field rules
bool IsFoodForMount(uint16_t, uint16_t) {
    return false;
}

