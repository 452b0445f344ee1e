// KXSun: the sun drawn as a lens flare, twelve textured screen-space squares along the line from the
// sun's projected position toward the centre of the screen. The sky hides it and sets its fade.
#pragma once
#include <cstdint>

#include "core/tree_node.h"
#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"

constexpr int kSunFlareCount = 12;
// XYZRHW | DIFFUSE | TEX1, 28 bytes.
constexpr uint32_t kSunVertexFVF = 324;

// One square of the flare: its effect texture, its place on the line (0 the sun, 1 the screen centre,
// negative beyond the sun), half its side in pixels and its colour.
struct SunFlare {
    int32_t m_nTexture = 0;
    float m_fPosition = 0.0f;
    float m_fSize = 0.0f;
    uint32_t m_dwColor = 0;
};

// Default-constructs screen vertices (position, rhw, colour and texture pair all zero).
void ConstructQuadVertices(ScreenVertex* pVertices, int nCount);

class KXSun : public TreeNode {
public:
    KXSun();
    ~KXSun() override;

    // Draws the flare unless hidden or behind the camera; always 1.
    int Draw() override;
    // The flare table (sizes by the horizontal render scale) and the quad's fixed values; 1.
    virtual int Init();
    virtual int ReservedSlot15();

    SunFlare m_aFlares[kSunFlareCount];
    // From the eye toward the sun; Draw rewrites its height from the fade.
    plat::D3DXVECTOR3 m_vDirection{-1.0f, 0.7f, 0.3f};
    ScreenVertex m_aQuad[4] = {};
    int32_t m_bHidden = 1;
    float m_fFade = 1.0f;
};
