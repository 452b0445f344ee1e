// The per-frame update's steps that do nothing yet; each moves to its own file when it is filled.
#include "field/field_scene.h"

// minimap and position display

// flight travel

// automatic hunting
