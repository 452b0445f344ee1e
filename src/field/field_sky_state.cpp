#include "field/field_sky_state.h"

#include "field/field_frame_values.h"
#include "field/field_scene.h"

// The render device reads the one request; the scene member names the same flag.
int32_t& KXFieldScene::LightBlackoutRequest() { return g_nDarkLightRequest; }
