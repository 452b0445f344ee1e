// The field scene's per-frame values for the render device. No ping is measured yet, so there is none.
#include "field/field_frame_values.h"

int32_t g_nDarkLightRequest = 0;

int32_t GetPingMs() {
    return -1;
}
