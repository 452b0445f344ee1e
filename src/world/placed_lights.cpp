// KXLight: the device light it keeps, the terrain tint and the view-area test.
#include "world/placed_lights.h"

#include <cstring>

#include "core/camera.h"
#include "core/object_manager.h"
#include "render/render_device.h"
#include "scenes/scene.h"

using namespace plat;

// Mirrors each placed light into one numbered light slot of the Direct3D device and colours the
// ground below it. The constructor takes its slot from this counter without advancing it, so two
// lights share a slot unless the creator raises it in between. SetPosition must run before the
// view test means anything, as it stores the ground point UpdateVisibility reads. FrameUpdate runs
// that test first and touches the device just for a visible light.
int32_t g_nNextLightIndex = 2;

namespace {

constexpr float kShallowPitch = -0.3926991f; // -pi / 8
constexpr float kRootTwo = 1.414f;           // the area's constant, not quite the square root of 2

Device9* LightDevice() {
    return g_pRenderDevice != nullptr ? g_pRenderDevice->m_pDevice : nullptr;
}

} // namespace

// The terms z - x and z + x turn the axes by 45 degrees, so the rectangle becomes two range
// checks. At a steep pitch and distance 10, L is 16: u must lie between about -11.3 and 11.3, w
// between 0 and 22.6. At a shallow pitch the distance is ignored and fixed sizes apply.
bool IsInLightViewArea(float fPx, float fPz, float fEyeX, float fEyeZ, float fPitch, float fDistance) {
    float k1 = 1.0f, k2 = 1.0f, L = 1.6f * fDistance, A = fEyeZ - fEyeX, B = fEyeZ + fEyeX;
    if (fPitch >= kShallowPitch) {
        k1 = 1.6f;
        k2 = 1.4f;
        L = 7.2f;
        A = fEyeZ - fEyeX - 2.0f;
        B = fEyeZ + fEyeX + 2.0f;
    }
    const float u = fPz - fPx - A;
    const float w = fPz + fPx - B;
    return u < k1 * L / kRootTwo && u > L / kRootTwo - kRootTwo * L && w > 0.0f && w < kRootTwo * k1 * k2 * L;
}

KXLight::KXLight(float fRed, float fGreen, float fBlue, float fAlpha, int32_t bEnabled) : TreeNode(0) {
    m_bEnabled = bEnabled;
    m_bVisible = 1;
    m_nLightIndex = g_nNextLightIndex;
    std::memset(&m_Light, 0, sizeof(m_Light));
    m_Light.Type = D3DLIGHT_POINT;
    m_Light.Diffuse = D3DCOLORVALUE{fRed, fGreen, fBlue, fAlpha};
    m_Light.Specular = m_Light.Diffuse;
    m_Light.Ambient = m_Light.Diffuse;
    m_Light.Attenuation0 = 0.001f;
    m_Light.Attenuation1 = 0.001f;
    m_Light.Attenuation2 = 0.001f;
    const bool bSelect = g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindSelectChar;
    m_Light.Range = (bSelect && m_nLightIndex == 6) ? 5.0f : 4.0f;
}

KXLight::~KXLight() {
    if (Device9* pDevice = LightDevice()) {
        pDevice->LightEnable(DWORD(m_nLightIndex), FALSE);
    }
}

int KXLight::FrameUpdate(uint32_t) {
    if (UpdateVisibility() != 1) {
        return 1;
    }
    Device9* pDevice = LightDevice();
    if (pDevice == nullptr) {
        return 1;
    }
    if (m_bEnabled == 1) {
        // Zeroed so that a failed GetLight still compares unequal to m_Light, whose type the
        // constructor sets, and SetLight runs.
        D3DLIGHT9 current{};
        pDevice->GetLight(DWORD(m_nLightIndex), &current);
        if (std::memcmp(&current, &m_Light, sizeof(m_Light)) != 0) {
            pDevice->SetLight(DWORD(m_nLightIndex), &m_Light);
        }
        pDevice->LightEnable(DWORD(m_nLightIndex), TRUE);
    } else {
        pDevice->LightEnable(DWORD(m_nLightIndex), FALSE);
    }
    return 1;
}

void KXLight::SetPosition(float fX, float fY, float fZ) {
    m_Light.Position = D3DVECTOR{fX, fY, fZ};
    m_vGroundPos = Vector2{fX, fZ};
    const D3DCOLORVALUE& c = m_Light.Ambient;
    // The casts truncate, so 0.5 becomes 127. Channels must stay within 0 to 1, since a larger one
    // would spill into the next byte.
    const uint32_t dwColor = (uint32_t(int32_t(c.a * 255.0f)) << 24) | (uint32_t(int32_t(c.r * 255.0f)) << 16) |
                             (uint32_t(int32_t(c.g * 255.0f)) << 8) | uint32_t(int32_t(c.b * 255.0f));
    KXScene* pScene = GetCurrentKXScene();
    if (pScene == nullptr) {
        return;
    }
    for (int i = 0; i < 5; ++i) {
        pScene->SetGroundVertexColor(fX - 1.0f + float(i), fZ - 3.0f + float(i), dwColor);
    }
}

int32_t KXLight::UpdateVisibility() {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField || pCamera == nullptr) {
        m_bVisible = 1;
        return 1;
    }
    const float ex = pCamera->m_afEye[0];
    const float ez = pCamera->m_afEye[2];
    const float d = pCamera->m_fDistance < 5.0f ? 5.0f : pCamera->m_fDistance;
    const float r = m_Light.Range;
    const float lx = m_vGroundPos.x;
    const float lz = m_vGroundPos.y;
    const float p = pCamera->m_fPitch;
    bool bVisible = IsInLightViewArea(lx, lz, ex, ez, p, d);
    // A light whose centre lies outside may still reach in, so the test is repeated with the point
    // moved by its range along z: both ways at a steep pitch, toward smaller z alone at a shallow
    // one.
    if (!bVisible) {
        if (p < kShallowPitch) {
            bVisible = IsInLightViewArea(lx, lz + r, ex, ez, p, d) || IsInLightViewArea(lx, lz - r, ex, ez, p, d);
        } else {
            bVisible = IsInLightViewArea(lx, lz - r, ex, ez, p, d);
        }
    }
    m_bVisible = bVisible ? 1 : 0;
    return m_bVisible;
}
