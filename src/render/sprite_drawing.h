// The render device's drawing of interface records: one SpriteDesc by kind and picture code, its glow,
// the guild marks, and the screen-space primitives (sprite draws and the 28-byte scratch quad) that the
// pictures, the labels and other features use. Free functions over the device; nothing is drawn without
// a device (Direct3D) or, for sprite draws, without the device's ID3DXSprite.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9.h"
#include "render/sprite_desc.h"

class RenderDevice;

// RenderDevice::DrawSpriteDesc: nothing for a null record or one whose visible field is not exactly 1.
void DrawSpriteDesc(RenderDevice& rDevice, SpriteDesc* pRecord);
// RenderDevice::DrawPicture: the picture of a record by picture code.
void DrawPicture(RenderDevice& rDevice, SpriteDesc& rRecord);
// RenderDevice::DrawSpriteGlow: the pulsing glow of a kind-5 record in the colour and effect texture.
void DrawSpriteGlow(RenderDevice& rDevice, SpriteDesc& rRecord, uint32_t dwColor, int32_t nEffectTexture);
void DrawGuildListMark(RenderDevice& rDevice, SpriteDesc& rRecord);

// The ID3DXSprite draws: the source rectangle at the position, scaled; rotated by -angle about the
// centre for the second.
void DrawSprite(RenderDevice& rDevice, float fSrcX, float fSrcY, float fSrcWidth, float fSrcHeight, float fX, float fY,
                plat::IDirect3DTexture9* pTexture, float fScaleX, float fScaleY);
void DrawSpriteRotated(RenderDevice& rDevice, float fSrcX, float fSrcY, float fSrcWidth, float fSrcHeight, float fX,
                       float fY, float fCenterX, float fCenterY, float fAngle, plat::IDirect3DTexture9* pTexture,
                       float fScaleX, float fScaleY);

// Quads on the device's scratch quad (XYZRHW | DIFFUSE | TEX1, triangle fan of 2).
void DrawTextureRect(RenderDevice& rDevice, float fSrcX, float fSrcY, float fSrcWidth, float fSrcHeight, float fX,
                     float fY, float fWidth, float fHeight, plat::IDirect3DTexture9* pTexture, uint32_t dwColor,
                     int32_t nBlend, float fAngle, float fScale);
void DrawTexturedQuad(RenderDevice& rDevice, float fSrcX, float fSrcY, float fSrcWidth, float fSrcHeight,
                      float fCenterX, float fCenterY, float fWidth, float fHeight, plat::IDirect3DTexture9* pTexture,
                      uint32_t dwColor, int32_t nBlend, float fDiamondAngle, float fScale);
void DrawStretchedQuad(RenderDevice& rDevice, float fX, float fY, float fWidth, float fHeight,
                       plat::IDirect3DTexture9* pTexture, uint32_t dwColor, float fUExtent, float fVExtent);
void DrawColorQuad(RenderDevice& rDevice, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor,
                   int32_t nBlend);
// Corners in order with their colours; untextured.
void DrawGradientQuad(RenderDevice& rDevice, const float afCorners[4][2], const uint32_t adwColors[4],
                      int32_t nAdditive);

// The glow's pulse factor t ms into its 2000 ms period: between 0.30 and 0.98.
float GlowPulseFactor(uint32_t uTime);
// The highlight colour with each byte scaled by the pulse factor (truncated).
uint32_t PulseGlowColor(uint32_t dwColor, float fFactor);
// The effect texture of a highlight colour's glow.
int32_t GlowTextureOf(uint32_t dwHighlightColor);

// What a picture code selects.
enum class PictureRoute {
    ShopPreview,      // -31100
    DropListPreview,  // -31101
    InspectPreview,   // -31102
    TitlePlate,       // -31099 .. -31000: title -31000 - p
    TitlePicture,     // -30299 .. -30200: title picture -30200 - p
    ExtraPicture,     // -30909 .. -30310: extra picture -30310 - p
    SlotMachine,      // -30199 .. -30100: symbol -30100 - p
    TuiTongZi,        // -30099 .. -30000: tile -30000 - p
    StretchedSet,     // other codes below -2: texture set -p
    ColorOrGuildMark, // -1, -2
    TextureSet,       // 0 and above: texture set p
};
struct PictureChoice {
    PictureRoute eRoute;
    int32_t nIndex; // the title, picture, symbol, tile or texture set number
};
PictureChoice ClassifyPictureCode(int32_t nPicture);

// The cell of UI texture 338 an overlay code draws under a kind-4 picture; false for codes without one.
bool OverlayCellOf(int32_t nOverlayCode, float* pfCellX, float* pfCellY);
