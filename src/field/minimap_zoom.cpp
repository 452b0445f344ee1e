// The minimap zoom.
#include "field/minimap_zoom.h"

float g_fMiniMapZoom = 0.6f;
