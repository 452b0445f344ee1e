// The minimap zoom: 0.6 at load, changed by the field scene's world-map toggle; the terrain tile's
// minimap window reads it.
#pragma once

extern float g_fMiniMapZoom;
