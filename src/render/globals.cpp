// Program-wide globals of the renderer.
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "render/ui_font.h"

// Defines the renderer's shared state; both object pointers start null, and the reference globals
// are second names for their neighbours, so a write through either name shows in both.
RenderDevice* g_pRenderDevice = nullptr;
float g_fRenderScaleX = 1.0f;
float g_fRenderScaleY = 1.0f;
float& g_fUIScaleX = g_fRenderScaleX;
float& g_fUIScaleY = g_fRenderScaleY;
float g_fFarClipDistance = 540.0f;
int32_t g_nLargeTextureWidth = 256;
int32_t g_nLargeTextureHeight = 256;
// Raising this above 256 also stops the halving in CopyTextureRect.
int32_t& g_nMiniMapWidth = g_nLargeTextureWidth;
int32_t& g_nMiniMapHeight = g_nLargeTextureHeight;
int32_t g_nDeviceResetFailures = 0;

TextureManager* g_pTextureManager = nullptr;

char g_szUIFontFace[128] = {};
int g_nUIFontWeight = 0;
int g_nUIFontHeight = 12;
int& g_nTextLineHeight = g_nUIFontHeight;
int g_nTextSurfaceWidth = 512;
int g_nLabelTextureHeight = 128;
