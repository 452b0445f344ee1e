// The view helpers: whether a point shows on screen through the render device's matrices, and the small
// vector helpers of the view.
#include <cmath>

#include "core/camera.h"
#include "core/object_manager.h"
#include "render/render_device.h"

namespace {

constexpr float kScreenMargin = 30.0f;

} // namespace

bool IsPointOnScreen(float fX, float fHeight, float fZ, float fRadius) {
    const KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    if (pCamera != nullptr && pCamera->m_fPitch >= -0.3926991f) {
        return true;
    }
    const RenderDevice* pDevice = g_pRenderDevice;
    if (pDevice == nullptr) {
        return true;
    }
    const float r = fRadius;
    const float afOffsets[9][2] = {{0, 0}, {-r, 0}, {r, 0}, {0, -r}, {0, r}, {-r, -r}, {-r, r}, {r, -r}, {r, r}};
    const float fWidth = float(pDevice->m_uRenderWidth) - float(pDevice->m_nViewRightMargin);
    const float fHeightPx = float(pDevice->m_uRenderHeight) - float(pDevice->m_uViewportOffsetY);
    for (const auto& rOffset : afOffsets) {
        const plat::D3DXVECTOR3 vWorld(fX + rOffset[0], fHeight, fZ + rOffset[1]);
        plat::D3DXVECTOR3 vView;
        plat::D3DXVECTOR3 vProjected;
        plat::D3DXVec3TransformCoord(&vView, &vWorld, &pDevice->m_matView);
        plat::D3DXVec3TransformCoord(&vProjected, &vView, &pDevice->m_matProjection);
        if (!(vProjected.z >= -0.01f && vProjected.z < 1.0f)) {
            continue;
        }
        // Compared as floats, so that far-off or undefined projections never reach an integer conversion.
        const float fScreenX = std::floor((vProjected.x + 1.0f) * fWidth / 2.0f);
        const float fScreenY = std::floor((1.0f - vProjected.y) * fHeightPx / 2.0f);
        if (fScreenX > -kScreenMargin && fScreenX < fWidth + kScreenMargin && fScreenY > -kScreenMargin &&
            fScreenY < fHeightPx + kScreenMargin) {
            return true;
        }
    }
    return false;
}

plat::D3DXVECTOR3 CrossProduct(const plat::D3DXVECTOR3& a, const plat::D3DXVECTOR3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

plat::D3DXVECTOR3 TriangleNormal(const plat::D3DXVECTOR3& rFirst, const plat::D3DXVECTOR3& rSecond,
                                 const plat::D3DXVECTOR3& rThird) {
    const plat::D3DXVECTOR3 vNormal = CrossProduct(rSecond - rFirst, rThird - rFirst);
    const float fLength = std::sqrt(vNormal.x * vNormal.x + vNormal.y * vNormal.y + vNormal.z * vNormal.z);
    // A degenerate triangle has no direction; its zero vector is kept rather than divided by zero.
    return fLength > 0.0f ? vNormal / fLength : vNormal;
}
