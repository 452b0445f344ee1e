// Start-up values of the application object that the renderer reads (set when the application starts).
#pragma once

// Text dimming level 0..100 (57 without Config.bin); text colours darken above 58. The render device's
// release sets it back to 50.
extern int g_nBrightness;
// The same level under the name the world objects use.
extern int& g_nTextDimLevel;
// Texture detail level: selects mipmapped creation per texture table (30 at start).
extern int g_nTextureDetail;
// Requested antialiasing level: the Antialias setting minus 1 when above 1, else 0.
extern int g_nAntialiasLevel;
