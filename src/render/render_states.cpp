// RenderDevice: the cached state setters, the four render modes, the viewport and the transforms.
#include <cmath>
#include <cstring>

#include "core/camera.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "field/field_frame_values.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "ui/cursor.h"
#include "world/terrain_zone.h"

using namespace plat;

namespace {

// Filters state changes through caches and builds render modes, camera matrices and the pick ray
// on top of them. The setters compare each value with the cached one and call the device when it
// differs or is not known, so state set directly on the device escapes them until ResetStateCaches
// forgets what they hold. SetRenderMode issues whole groups of states through these setters, and
// its world mode also loads lights, fog and a shader constant. SetProjection and SetCameraView
// store their matrices as well as sending them, and GetPickRay works backwards from the stored
// pair, so both must be current before a pick.
int32_t FloatBits(float f) {
    int32_t n = 0;
    std::memcpy(&n, &f, sizeof(n));
    return n;
}

} // namespace

// Indices outside 0 to 255 are dropped silently. A state written straight to m_pDevice leaves the
// cache stale, and a later call here with the old value would then be swallowed.
void RenderDevice::SetRenderState(int32_t nState, int32_t nValue) {
    if (nState < 0 || nState >= kRenderStateCacheSize) {
        return;
    }
    // The flag is tested as well as the value: after a reset the entry holds -1 but is unknown, so
    // setting 0xFFFFFFFF, which is also -1, still reaches the device.
    if (m_abRenderStateKnown[nState] && m_anRenderStateCache[nState] == nValue) {
        return;
    }
    m_anRenderStateCache[nState] = nValue;
    m_abRenderStateKnown[nState] = true;
    m_pDevice->SetRenderState(D3DRENDERSTATETYPE(nState), DWORD(nValue));
}

// Each stage has its own row in the cache. The accepted states end at 28, D3DTSS_RESULTARG;
// D3DTSS_CONSTANT, which is 32, would be dropped.
void RenderDevice::SetTextureStageState(int32_t nStage, int32_t nState, int32_t nValue) {
    if (nStage < 0 || nStage >= kTextureCacheStages || nState < 0 || nState >= kTextureStageStateCacheSize) {
        return;
    }
    if (m_abTextureStageKnown[nStage][nState] && m_anTextureStageCache[nStage][nState] == nValue) {
        return;
    }
    m_anTextureStageCache[nStage][nState] = nValue;
    m_abTextureStageKnown[nStage][nState] = true;
    m_pDevice->SetTextureStageState(DWORD(nStage), D3DTEXTURESTAGESTATETYPE(nState), DWORD(nValue));
}

// Samplers 0 to 7 are covered; higher ones, including the vertex texture samplers, are ignored
// here and need a direct device call.
void RenderDevice::SetSamplerState(int32_t nSampler, int32_t nState, int32_t nValue) {
    if (nSampler < 0 || nSampler >= kTextureCacheStages || nState < 0 || nState >= kSamplerStateCacheSize) {
        return;
    }
    if (m_abSamplerKnown[nSampler][nState] && m_anSamplerCache[nSampler][nState] == nValue) {
        return;
    }
    m_anSamplerCache[nSampler][nState] = nValue;
    m_abSamplerKnown[nSampler][nState] = true;
    m_pDevice->SetSamplerState(DWORD(nSampler), D3DSAMPLERSTATETYPE(nState), DWORD(nValue));
}

// The pointer itself is the cache key, with null for an empty stage, so no separate flag is
// needed. The cache takes no reference of its own, and ResetStateCaches does not clear it: code
// that unbinds textures without this method must also null the entries.
void RenderDevice::SetTexture(int32_t nStage, IDirect3DBaseTexture9* pTexture) {
    if (nStage < 0 || nStage >= kTextureCacheStages || m_apTextureCache[nStage] == pTexture) {
        return;
    }
    m_apTextureCache[nStage] = pTexture;
    m_pDevice->SetTexture(DWORD(nStage), pTexture);
}

// A device reset returns the states to their defaults, so the cached values no longer describe the
// device. Clearing the flags makes the next call for each state go through; the states themselves
// are not sent here, while the world transform is set to identity at once.
int32_t RenderDevice::ResetStateCaches() {
    D3DXMatrixIdentity(&m_matWorld);
    m_pDevice->SetTransform(D3DTS_WORLD, &m_matWorld);
    std::fill(std::begin(m_anRenderStateCache), std::end(m_anRenderStateCache), -1);
    // The size in bytes divided by 4 is the number of 32-bit entries: 8 stages by 29 states make
    // 232.
    std::fill(&m_anTextureStageCache[0][0], &m_anTextureStageCache[0][0] + sizeof(m_anTextureStageCache) / 4, -1);
    std::fill(&m_anSamplerCache[0][0], &m_anSamplerCache[0][0] + sizeof(m_anSamplerCache) / 4, -1);
    std::memset(m_abRenderStateKnown, 0, sizeof(m_abRenderStateKnown));
    std::memset(m_abTextureStageKnown, 0, sizeof(m_abTextureStageKnown));
    std::memset(m_abSamplerKnown, 0, sizeof(m_abSamplerKnown));
    return 1;
}

// The result is that of the projection; a refused viewport is logged and the projection is still
// set. SetProjection takes its aspect from the render size and the two margins, not from the size
// given here, so the margins must be up to date before this call.
HRESULT RenderDevice::SetViewport(uint32_t uX, uint32_t uY, uint32_t uWidth, uint32_t uHeight) {
    m_Viewport = D3DVIEWPORT9{uX, uY, uWidth, uHeight, 0.0f, 1.0f};
    if (FAILED(m_pDevice->SetViewport(&m_Viewport))) {
        LogErrorCode(kViewportErrorCode);
    }
    return SetProjection();
}

HRESULT RenderDevice::SetProjection() {
    const float fWidth = float(m_uRenderWidth) - float(m_nViewRightMargin);
    const float fHeight = float(m_uRenderHeight) - float(m_uViewportOffsetY);
    // 0.25 * pi * 0.5 is 22.5 degrees, half of a 45 degree vertical field of view, which makes the
    // cotangent about 2.414.
    const float fHalfAngle = kFieldOfViewFactor * D3DX_PI * 0.5f;
    const float fCot = std::cos(fHalfAngle) / std::sin(fHalfAngle);
    const float fNear = kNearClipBase * 1.4f;
    const float fFar = g_fFarClipDistance;
    m_matProjection = D3DXMATRIX();
    // The aspect uses the width left beside the side windows, so the picture is not stretched. For
    // 1024 x 768 without margins _11 is 2.414 / 1.333, about 1.81; a right margin of 256 makes the
    // view square and _11 2.414.
    m_matProjection._11 = fCot / (fWidth / fHeight);
    m_matProjection._22 = fCot;
    // Together with _43 this maps the near distance, 0.69 * 1.4 = 0.966, to depth 0 and the far
    // distance to 1. g_fFarClipDistance must therefore stay above 0.966.
    m_matProjection._33 = fFar / (fFar - fNear);
    m_matProjection._34 = 1.0f;
    m_matProjection._43 = -fNear * fFar / (fFar - fNear);
    HRESULT hr = m_pDevice->SetTransform(D3DTS_PROJECTION, &m_matProjection);
    D3DXMATRIX matTransposed;
    // D3DX matrices multiply row vectors. Transposed, each register holds one column, so a shader
    // can get each output component with one dot product. The matrix fills registers 2 to 5, just
    // after the light vector that SetWorldRenderMode puts in register 1.
    D3DXMatrixTranspose(&matTransposed, &m_matProjection);
    m_pDevice->SetVertexShaderConstantF(2, &matTransposed._11, 4);
    return hr;
}

// Eye and target must differ, and the line between them must not be vertical: with up fixed to the
// y axis the look-at matrix would have no side axis.
int32_t RenderDevice::SetCameraView(float fEyeX, float fEyeY, float fEyeZ, float fTargetX, float fTargetY,
                                    float fTargetZ) {
    m_vEye = D3DXVECTOR3(fEyeX, fEyeY, fEyeZ);
    m_vTarget = D3DXVECTOR3(fTargetX, fTargetY, fTargetZ);
    const D3DXVECTOR3 vUp(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&m_matView, &m_vEye, &m_vTarget, &vUp);
    return SUCCEEDED(m_pDevice->SetTransform(D3DTS_VIEW, &m_matView)) ? 1 : 0;
}

int32_t RenderDevice::SetOverlayCamera() {
    // Only the device gets the interface camera: the stored matrices stay the world camera's, which
    // projection, visibility and picking read between frames.
    const float fAspect = float(m_BackBufferDesc.Width) / float(m_BackBufferDesc.Height) * 0.94f;
    D3DXMATRIX matProjection;
    // The field of view is 0.1 radians, about 5.7 degrees. From 50 units away it shows about 5
    // units of height at z = 0, with little perspective distortion. The clip planes admit z from
    // 40 down to -50.
    D3DXMatrixPerspectiveFovLH(&matProjection, 0.1f, fAspect, 10.0f, 100.0f);
    m_pDevice->SetTransform(D3DTS_PROJECTION, &matProjection);
    // The eye stands on the positive z side and looks back along it, so in this left-handed view
    // positive x runs to the left of the screen.
    const D3DXVECTOR3 vEye(0.0f, 0.0f, 50.0f);
    const D3DXVECTOR3 vTarget(0.0f, 0.0f, 0.0f);
    const D3DXVECTOR3 vUp(0.0f, 1.0f, 0.0f);
    D3DXMATRIX matView;
    D3DXMatrixLookAtLH(&matView, &vEye, &vTarget, &vUp);
    m_pDevice->SetTransform(D3DTS_VIEW, &matView);
    return 1;
}

// The cursor is turned into a view-space point at depth 1 and then rotated into the world. Without
// a cursor the ray goes through the top left corner. Either output may be null.
void RenderDevice::GetPickRay(D3DXVECTOR3* pOrigin, D3DXVECTOR3* pDirection) {
    const float fCursorX = g_pCursor != nullptr ? g_pCursor->m_fX : 0.0f;
    const float fCursorY = g_pCursor != nullptr ? g_pCursor->m_fY : 0.0f;
    const float fWidth = float(m_uRenderWidth) - float(m_nViewRightMargin);
    const float fHeight = float(m_uRenderHeight) - float(m_uViewportOffsetY);
    // This undoes SetProjection, so both must use the same width and height. With a width of 1024,
    // cursor x 512 gives 0, the middle, and x 0 gives -1 / _11, the left edge; y is negated
    // because screen rows count downwards.
    const D3DXVECTOR3 v((2.0f * fCursorX / fWidth - 1.0f) / m_matProjection._11,
                        -(2.0f * fCursorY / fHeight - 1.0f) / m_matProjection._22, 1.0f);
    D3DXMATRIX m;
    // In the inverted view matrix the first three rows are the camera's axes and the fourth is the
    // eye position. The direction leaves out the fourth row, and the origin is exactly that row.
    D3DXMatrixInverse(&m, nullptr, &m_matView);
    // The direction is not normalized. Its view-space z is 1, so a distance along the ray measured
    // in multiples of it is the view depth, not the length.
    if (pDirection != nullptr) {
        *pDirection = D3DXVECTOR3(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                                  v.x * m._13 + v.y * m._23 + v.z * m._33);
    }
    if (pOrigin != nullptr) {
        *pOrigin = D3DXVECTOR3(m._41, m._42, m._43);
    }
}

// A mode sets the states it names and the rest carry over from before: alpha testing, which modes
// 1, 2 and 3 turn on, stays on when mode 0 follows. An unknown mode changes nothing and returns 1;
// 0 can come from mode 1 alone.
int32_t RenderDevice::SetRenderMode(int32_t nMode) {
    switch (nMode) {
    case 0:
        SetRenderState(D3DRS_ZENABLE, 1);
        SetRenderState(D3DRS_FOGENABLE, 0);
        SetRenderState(D3DRS_LIGHTING, 0);
        SetRenderState(D3DRS_SPECULARENABLE, 1);
        SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
        SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
        SetRenderState(D3DRS_AMBIENT, 0x00AAAAAA);
        SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        SetRenderState(D3DRS_DESTBLEND, D3DBLEND_DESTALPHA);
        SetRenderState(D3DRS_COLORVERTEX, 1);
        SetRenderState(D3DRS_DITHERENABLE, 1);
        // Blending is off here, so the two factors above take effect when later code turns it on
        // without choosing its own.
        SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        // The texture is taken unmodified, so the diffuse colour in the vertices does not tint it
        // in this mode.
        SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
        SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
        SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
        SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
        // The vertex format is not cached. The other modes leave it to the drawing code.
        m_pDevice->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        return 1;
    case 1:
        return SetWorldRenderMode();
    case 2:
    case 3:
        SetRenderState(D3DRS_ZENABLE, 0);
        // Mode 2 blends and samples single texels, which keeps unscaled pictures sharp; mode 3
        // writes opaque pixels with linear filtering. The rest of their setup is the same.
        SetRenderState(D3DRS_ALPHABLENDENABLE, nMode == 2 ? 1 : 0);
        SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        SetRenderState(D3DRS_ALPHATESTENABLE, 1);
        // The tested alpha is texture times vertex alpha: 128 with a vertex alpha of 10 gives
        // about 5, under 8, so the pixel is dropped.
        SetRenderState(D3DRS_ALPHAREF, 8);
        SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
        SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
        SetRenderState(D3DRS_STENCILENABLE, 0);
        SetRenderState(D3DRS_CLIPPING, 1);
        SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, 0);
        SetRenderState(D3DRS_ANTIALIASEDLINEENABLE, 0);
        SetRenderState(D3DRS_VERTEXBLEND, 0);
        SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, 0);
        SetRenderState(D3DRS_FOGENABLE, 0);
        SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        SetSamplerState(0, D3DSAMP_MINFILTER, nMode == 2 ? D3DTEXF_POINT : D3DTEXF_LINEAR);
        SetSamplerState(0, D3DSAMP_MAGFILTER, nMode == 2 ? D3DTEXF_POINT : D3DTEXF_LINEAR);
        SetSamplerState(0, D3DSAMP_MIPFILTER, nMode == 2 ? D3DTEXF_POINT : D3DTEXF_LINEAR);
        SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
        SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, 0);
        // A disabled stage ends the texture cascade, so whatever was set up for stage 1 and above
        // has no effect.
        SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        return 1;
    default:
        return 1;
    }
}

// The lights come first, and a failure there returns 0 before the shader constant and the render
// states are touched. m_LightColor0, m_LightColor1, the fog values and the camera are read at the
// time of the call, so a change to them shows after the mode is set again.
int32_t RenderDevice::SetWorldRenderMode() {
    m_aLights[0].Diffuse = m_LightColor0;
    m_aLights[0].Specular = m_LightColor0;
    m_aLights[1].Diffuse = m_LightColor1;
    m_aLights[1].Specular = m_LightColor1;
    if (g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindField) {
        // The request darkens light 0 for one call in the field scene and is then used up; light 1
        // keeps its colour. In other scenes the request stays pending.
        if (g_nDarkLightRequest != 0) {
            m_aLights[0].Diffuse = D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 0.0f};
            m_aLights[0].Specular = D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 0.0f};
        }
        g_nDarkLightRequest = 0;
    }
    m_aLights[0].Direction = D3DVECTOR{1.0f, -1.0f, -1.0f};
    m_aLights[1].Direction = D3DVECTOR{0.0f, 0.0f, 1.0f};
    for (DWORD i = 0; i < 2; ++i) {
        if (FAILED(m_pDevice->SetLight(i, &m_aLights[i])) || FAILED(m_pDevice->LightEnable(i, TRUE))) {
            return 0;
        }
    }
    const KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    const D3DVECTOR& rLight = m_aLights[0].Direction;
    float afConstant[4] = {-rLight.x, 0.5f, rLight.z, 0.0f};
    // In zones 0 and 4 the vector is fixed at (-1, 0.5, -1). Elsewhere it turns with the camera: a
    // direction of (0, 0, 1) gives (-1, 0.5, -0.3). Without a camera the direction counts as zero
    // and z becomes -1.3.
    if (g_nTerrainZone != 0 && g_nTerrainZone != 4) {
        const float fDirX = pCamera != nullptr ? pCamera->m_afDirection[0] : 0.0f;
        const float fDirZ = pCamera != nullptr ? pCamera->m_afDirection[2] : 0.0f;
        afConstant[0] = fDirX - rLight.x;
        afConstant[2] = fDirZ + rLight.z - 0.3f;
    }
    m_pDevice->SetVertexShaderConstantF(1, afConstant, 1);

    // Stage 0 passes the texture's alpha alone, so this threshold cuts by texel: an alpha of 100
    // is dropped at 32 bits and kept at other depths.
    SetRenderState(D3DRS_ALPHAREF, m_uColorDepth == 32 ? 221 : 13);
    SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    SetRenderState(D3DRS_AMBIENT, 0x33FFFFFF);
    SetRenderState(D3DRS_ZENABLE, 1);
    SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    SetRenderState(D3DRS_ZWRITEENABLE, 1);
    SetRenderState(D3DRS_LIGHTING, 1);
    SetRenderState(D3DRS_SPECULARENABLE, 0);
    SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    SetRenderState(D3DRS_COLORVERTEX, 1);
    SetRenderState(D3DRS_NORMALIZENORMALS, 1);
    SetRenderState(D3DRS_DITHERENABLE, 1);
    // The source colour is added in full and the target is weakened by the source alpha. At 32
    // bits the alpha test lets 221 and up through, so at most 34 / 255 of the target, about 13
    // percent, remains.
    SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    SetRenderState(D3DRS_FOGENABLE, m_nFogEnable);
    SetRenderState(D3DRS_RANGEFOGENABLE, 0);
    // Modes 2 and 3 switch multisampling off, so a multisampled device needs it switched on again
    // here.
    if (m_nMultisampleType != 0) {
        SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, 1);
    }

    m_dwClearColor = m_dwFogColor;
    const float fZoom = pCamera != nullptr ? pCamera->m_fZoomDistance : 0.0f;
    SetRenderState(D3DRS_FOGCOLOR, int32_t(m_dwFogColor));
    SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    // The fog distances are floats passed through an integer parameter, so their bits are copied;
    // a numeric cast would arrive as a tiny number. The zoom moves the fog away with the camera:
    // with the default bases and a zoom of 20, it starts at 72 and ends at 161.
    SetRenderState(D3DRS_FOGSTART, FloatBits(m_fFogStartBase + fZoom - 8.0f));
    SetRenderState(D3DRS_FOGEND, FloatBits(m_fFogEndBase + fZoom - 15.0f));
    SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2);
    SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR1);

    // Anisotropic filtering needs a degree of at least 2; with 0 or 1 the filter stays linear and
    // the maximum is not touched.
    const int32_t nMinFilter = m_nAnisotropy >= 2 ? D3DTEXF_ANISOTROPIC : D3DTEXF_LINEAR;
    SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    SetSamplerState(0, D3DSAMP_MINFILTER, nMinFilter);
    SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
    if (m_nAnisotropy >= 2) {
        SetSamplerState(0, D3DSAMP_MAXANISOTROPY, m_nAnisotropy);
        SetSamplerState(1, D3DSAMP_MAXANISOTROPY, m_nAnisotropy);
    }
    SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);

    // Stage 1 is prepared but off. Drawing code that wants a second texture switches on its colour
    // operation and gets the second set of coordinates; without mip filtering it samples the top
    // level.
    SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    SetSamplerState(1, D3DSAMP_MINFILTER, nMinFilter);
    SetSamplerState(1, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    SetSamplerState(1, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    // This ends the cascade after stage 1 once that stage is switched on.
    SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
    return 1;
}
