// Screen scaling and world-to-screen projection over the render device's size, matrices and viewport.
#include "rules/screen_projection.h"

#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"
#include "rules/small_rules.h"

// Turns layout lengths and world points into pixels of the current render device, whose size and
// matrices are read afresh on each call. Without a device a length passes through unscaled and a
// projection reports 0.
float g_fDesignHeight = 768.0f;

float ScaleToScreenWidth(float fLength) {
    if (g_pRenderDevice == nullptr) {
        return fLength;
    }
    return fLength * float(g_pRenderDevice->m_uRenderWidth) / g_fDesignWidth;
}

int WorldToScreen(float fX, float fY, float fZ, int* pnScreenX, int* pnScreenY) {
    const RenderDevice* pDevice = g_pRenderDevice;
    if (pDevice == nullptr || pnScreenX == nullptr || pnScreenY == nullptr) {
        return 0;
    }
    plat::D3DXMATRIX matViewProjection;
    // View comes before projection because D3DX transforms row vectors, so the left matrix applies
    // first.
    plat::D3DXMatrixMultiply(&matViewProjection, &pDevice->m_matView, &pDevice->m_matProjection);
    const plat::D3DXVECTOR3 vWorld(fX, fY, fZ);
    plat::D3DXVECTOR3 vProjected;
    plat::D3DXVec3TransformCoord(&vProjected, &vWorld, &matViewProjection);
    // Written as a negated test so that a NaN depth, which fails both comparisons, is rejected
    // too.
    if (!(vProjected.z >= 0.0f && vProjected.z < 1.0f)) {
        return 0;
    }
    const float fWidth = float(pDevice->m_uRenderWidth) - float(pDevice->m_nViewRightMargin);
    const float fHeight = float(pDevice->m_uRenderHeight) - float(pDevice->m_uViewportOffsetY);
    // Checked before truncation, so that far-off points never reach an out-of-range conversion.
    const float fScreenX = (vProjected.x + 1.0f) * fWidth / 2.0f;
    // Screen y grows downward: projected y 1 maps to row 0 and -1 to fHeight.
    const float fScreenY = (1.0f - vProjected.y) * fHeight / 2.0f;
    if (!(fScreenX >= 1.0f && fScreenX < fWidth && fScreenY >= 1.0f && fScreenY < fHeight)) {
        return 0;
    }
    const int nX = int(fScreenX);
    const int nY = int(fScreenY);
    *pnScreenX = nX;
    *pnScreenY = nY;
    return 1;
}
