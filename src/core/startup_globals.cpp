// Start-up values of the application object read by the renderer (the application object sets them).
#include "core/startup_globals.h"

int g_nBrightness = 57;
int& g_nTextDimLevel = g_nBrightness;
int g_nTextureDetail = 30;
int g_nAntialiasLevel = 0;
