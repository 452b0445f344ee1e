// The field scene's camera mode flag.
#include "field/field_camera_mode.h"

int32_t g_nFieldCameraMode = 0;
