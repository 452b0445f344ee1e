// KXSky: the sky dome around the camera with its stars and moon, and the per-frame source of the scene's
// environment: fog colour, switch and range, the two light colours, the far clip, the sun's fade and the
// tile lights, by zone kind, tile, scene and sky type (0..3 steady, 10..13 a fade toward type - 10).
#pragma once
#include <cstdint>

#include "effects/effect_billboard.h"
#include "world/kx_object.h"

class KXMesh;
class KXObjectContainer;

constexpr int kSkyStarCount = 20;
constexpr int kSkyMoonSprites = 2;
constexpr int kSkyTypeRows = 4;
// The dome is static mesh 1 with pictures from the effect table; the sky pictures are 67 + type.
constexpr int32_t kSkyDomeMesh = 1;
constexpr int32_t kSkyFirstTexture = 67;
constexpr uint32_t kSkyFadeMs = 2000;
// The dome's vertices: position, ARGB colour at byte 12, one texture pair.
constexpr uint32_t kSkyDomeFVF = 322;
constexpr uint32_t kSkyDomeVertexSize = 24;

// A star, the moon or its glow: a billboard of the default arguments.
class KXSkySprite : public KXEffectBillBoard {
public:
    KXSkySprite();
};

class KXSky : public KXObject {
public:
    KXSky();
    // The moon sprites go first, then the stars, then the object part (member order).
    ~KXSky() override;

    // The environment of this frame; 0 when the dome mesh or its vertex buffer is missing.
    int FrameUpdate(uint32_t uTime) override;
    // Dome, stars and moon; 0 when nothing is drawn.
    int Draw() override;
    void RestoreDeviceObjects() override;
    // 0..3 shows that type at once; 10..13 starts a fade from the current picture toward type - 10.
    void SetSkyType(int32_t nType);

    // The dome mesh (kept three minutes at every use), or null.
    KXMesh* GetDomeMesh() const;

    int32_t m_nTargetTexture = 0;
    int32_t m_nSkyType = 0;
    uint32_t m_dwTypeTime = 0;
    uint32_t m_dwFadeDuration = kSkyFadeMs;
    KXSkySprite m_aStars[kSkyStarCount];
    // The moon (0) and its glow (1).
    KXSkySprite m_aMoon[kSkyMoonSprites];
    int32_t m_anFogRed[kSkyTypeRows] = {28, 51, 98, 19};
    int32_t m_anFogGreen[kSkyTypeRows] = {120, 54, 47, 46};
    int32_t m_anFogBlue[kSkyTypeRows] = {189, 42, 4, 51};

private:
    // Writes the colour into every dome vertex; a dome of another vertex layout stays uncoloured.
    void ColourDome(KXMesh* pMesh, uint32_t dwColor);
    int32_t m_bDomeLayoutLogged = 0;
};

// The light colour (r, g, b, a) of a steady sky type.
extern const float g_aSkyLightColors[kSkyTypeRows][4];

// Switches the first m_nLightCount lights of a tile's object container on or off (null: nothing).
void SetTileLightsEnabled(KXObjectContainer* pContainer, int32_t bEnabled);
