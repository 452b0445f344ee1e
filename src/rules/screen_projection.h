// Screen scaling and projection over the render device: design lengths to render pixels, and world
// points to screen pixels through the device's view and projection matrices.
#pragma once

// The design height of layouts (768 at start; the application replaces it from the resolution file).
extern float g_fDesignHeight;

// length x render width / g_fDesignWidth (the length itself without a render device).
float ScaleToScreenWidth(float fLength);
// 1 and the screen pixel of the world point when it lies in front of the camera, within the depth range
// and strictly inside the render area less the viewport offsets; else 0 and the outputs untouched.
int WorldToScreen(float fX, float fY, float fZ, int* pnScreenX, int* pnScreenY);
