// Least bodies until the auto reconnect button, sort buttons, exit countdown and dolls are built.
#include "field/field_scene.h"

