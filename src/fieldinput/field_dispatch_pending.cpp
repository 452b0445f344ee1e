// Least bodies of the field input's later message handlers: each returns its row's result and does nothing
// until its own work fills it.
#include "fieldinput/field_dispatch_pending.h"
#include "field/field_scene.h"
