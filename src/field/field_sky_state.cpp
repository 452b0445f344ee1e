#include "field/field_sky_state.h"

#include "field/field_frame_values.h"
#include "field/field_scene.h"

int32_t g_nSkyState = 0;

// The render device reads the one request; the scene member names the same flag.
int32_t& KXFieldScene::LightBlackoutRequest() { return g_nDarkLightRequest; }
