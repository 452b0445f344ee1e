// KXRain and KXSnow: particles, motion, splashes, sounds and draws.
#include "world/kx_weather.h"

#include <cmath>
#include <numbers>

#include "core/camera.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard2.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/float_rules.h"
#include "rules/map_attribute.h"
#include "world/kx_object.h"

using namespace plat;

namespace {

// Simulates a fixed pool of particles around a centre point and draws each as a small additive
// quad, recycling a particle when it reaches the ground. GetCentre supplies that centre, normally
// the camera's focus object, to both update and draw. Rain keeps its x and z as offsets and adds
// the centre when used, so it travels with the focus; snow adds the centre on restart and then
// stays in world space. m_bInView gates motion, sound and drawing, and m_dwLastTime carries the
// clock from one update to the next.
constexpr float kPi = std::numbers::pi_v<float>;

KXCamera* Camera() {
    return g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
}

const KXObject* FocusObject() {
    KXCamera* pCamera = Camera();
    return pCamera != nullptr ? dynamic_cast<const KXObject*>(pCamera->GetFocus()) : nullptr;
}

int32_t AttributeCell(float f) {
    const int32_t n = TruncToInt(f) / kAttributeCellUnits;
    // Coordinates off the map fall back to cell 0, which keeps the attribute map index in range.
    return n >= 0 && n < kAttributeMapSide ? n : 0;
}

// A random offset 6 - (0..23) / 2: -5.5..6 in steps of 0.5.
float DropOffset() {
    return 6.0f - float(CoreRand() % 24) / 2.0f;
}

// A random offset 4 - (0..31) / 3.
float FlakeOffset() {
    return 4.0f - float(CoreRand() % 32) / 3.0f;
}

void StopSoundIfPlaying(int nSound) {
    CSound* pSound = g_pSoundManager != nullptr ? g_pSoundManager->GetSound(nSound) : nullptr;
    if (pSound != nullptr && pSound->IsPlaying()) {
        pSound->Stop();
    }
}

// The camera's right and up vectors from the view matrix's first two columns.
void CameraAxes(Vector3* pRight, Vector3* pUp) {
    // The rotation part of a view matrix is orthonormal, so its columns already are the camera's
    // axes in world space and no inverse is needed. The caller must have checked the render
    // device.
    const D3DXMATRIX& m = g_pRenderDevice->m_matView;
    *pRight = Vector3{m._11, m._21, m._31};
    *pUp = Vector3{m._12, m._22, m._32};
}

// Additive blending gives the same picture in any particle order, so nothing is sorted, and with
// depth writes off the quads do not cut into each other. Pair it with LeaveWeatherStates, with no
// return in between.
void EnterWeatherStates(RenderDevice* p) {
    p->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    p->SetRenderState(D3DRS_FOGENABLE, 0);
    p->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    p->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    p->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    p->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    p->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    p->SetRenderState(D3DRS_LIGHTING, 0);
}

void LeaveWeatherStates(RenderDevice* p) {
    p->SetRenderState(D3DRS_LIGHTING, 1);
    p->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    p->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    p->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    p->SetRenderState(D3DRS_ZWRITEENABLE, 1);
    p->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

// One particle's quad at a world point.
void DrawQuadAt(KXEffect& rEffect, const EffectVertex* pQuad, float x, float y, float z) {
    RenderDevice* p = g_pRenderDevice;
    // The matrix holds a translation and no rotation, so the quad's corners must already be turned
    // to the camera.
    D3DXMatrixTranslation(&rEffect.m_matWorld, x, y, z);
    p->m_pDevice->SetTransform(D3DTS_WORLD, &rEffect.m_matWorld);
    p->m_pDevice->SetFVF(kEffectVertexFVF);
    p->m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, pQuad, sizeof(EffectVertex));
}

} // namespace

bool IsWeatherCellIndoors(float fX, float fZ) {
    const int32_t nColumn = AttributeCell(fX);
    const int32_t nRow = AttributeCell(fZ);
    // The map is stored row by row, with z choosing the row and x the column.
    return (g_aAttributeMap[nRow * kAttributeMapSide + nColumn] & kAttributeIndoors) != 0;
}

// ---- Rain ----

KXRain::KXRain() {
    static const float kCorners[4][2] = {{-0.008f, -0.2f}, {0.008f, -0.2f}, {0.008f, 0.2f}, {-0.008f, 0.2f}};
    static const float kUV[4][2] = {{0.002f, 0.002f}, {0.98f, 0.002f}, {0.98f, 0.98f}, {0.002f, 0.98f}};
    for (int k = 0; k < 4; ++k) {
        m_aQuad[k].m_vPosition = Vector3{kCorners[k][0], kCorners[k][1], 0.0f};
        m_aQuad[k].m_dwColor = 0x33333333;
        m_aQuad[k].m_fU = kUV[k][0];
        m_aQuad[k].m_fV = kUV[k][1];
    }
    for (int i = 0; i < kRainDropCount; ++i) {
        const float x = DropOffset();
        const float z = DropOffset();
        const float y = float(CoreRand() % 10);
        // The draw gives 0, 0.08 or 0.16, and 0 is replaced by 0.24 below so that no drop hangs
        // still.
        const float fSpeed = float(CoreRand() % 3) * 0.08f;
        m_avDrop[i] = Vector3{x, y, z};
        m_afSpeed[i] = fSpeed == 0.0f ? 0.24f : fSpeed;
    }
}

KXRain::~KXRain() = default;

// The camera's focus point stands in when there is no focus object; its second component is used
// as z.
WeatherCentre KXRain::GetCentre() {
    WeatherCentre c;
    if (const KXObject* pFocus = FocusObject()) {
        c.fX = pFocus->m_fX;
        c.fZ = pFocus->m_fZ;
        c.fGround = pFocus->m_fHeight;
        c.bFocus = true;
    } else if (KXCamera* pCamera = Camera()) {
        c.fX = pCamera->m_afFocusPoint[0] + 2.5f;
        c.fZ = pCamera->m_afFocusPoint[1] + 2.5f;
    }
    return c;
}

void KXRain::Splash(float fX, float fZ) {
    if (IsWeatherCellIndoors(fX, fZ)) {
        return;
    }
    auto* pSplash = new KXEffectBillBoard2(kRainSplashTexture, 700, 0.01f, 0.01f, 0.01f, 0.0004f, 0);
    pSplash->m_nBlendMode = 1;
    float fY = 0.25f;
    if (g_pCurrentScene != nullptr) {
        int32_t nHeight = g_pCurrentScene->GetCellHeight(fX, fZ);
        // The closed-cell value is a marker and not a height, so it is replaced before the
        // scaling.
        if (nHeight == kClosedCellHeight) {
            nHeight = 0;
        }
        // Cell heights are in tenths of a unit: 15 gives 1.5 + 0.25 = 1.75. The lift holds the
        // splash clear of the surface.
        fY = float(nHeight) * 0.1f + 0.25f;
        float fWater = 0.0f;
        if (g_pCurrentScene->GetWaterHeight(fX, fZ, -100.0f, &fWater) != 0) {
            // On the sea the splash rings lie just as high over its surface as over the ground.
            fY = fWater + 0.25f;
        }
    }
    pSplash->m_vPosition = Vector3{fX, fY, fZ};
    TreeNode* pGroup = CurrentEffectGroup();
    // The group takes over the splash; with no group to take it, it is deleted here so it does not
    // leak.
    if (pGroup != nullptr) {
        pGroup->AddChild(pSplash);
    } else {
        delete pSplash;
    }
}

int KXRain::FrameUpdate(uint32_t) {
    if (m_bInView == 0) {
        return 1;
    }
    const uint32_t uNow = GetGameTimeNow();
    // The signed cast turns a clock that stepped slightly back into a small negative step instead
    // of a huge one. 100 ticks give dt = 10, a fall of 2.4 at speed 0.24.
    const float dt = float(int32_t(uNow - m_dwLastTime)) * 0.1f;
    const WeatherCentre c = GetCentre();
    const KXObject* pFocus = FocusObject();
    for (int i = 0; i < kRainDropCount; ++i) {
        Vector3& v = m_avDrop[i];
        if (v.y > c.fGround) {
            v.y -= m_afSpeed[i] * dt;
            continue;
        }
        // About one landing in five splashes. This has to come before the new offsets are drawn,
        // as the splash belongs where the drop came down.
        if (CoreRand() % 5 == 0) {
            Splash(v.x + c.fX, v.z + c.fZ);
        }
        if (pFocus != nullptr) {
            v.y = pFocus->m_fHeight + 10.0f;
        }
        v.x = DropOffset();
        v.z = DropOffset();
    }
    m_dwLastTime = uNow;
    return 1;
}

int KXRain::Draw() {
    // Tested before the sound, so reduced effects do not start it.
    if (g_bReducedEffects == 1) {
        return 1;
    }
    if (m_bInView == 0) {
        StopSoundIfPlaying(kRainSound);
        return 1;
    }
    PlaySoundIfIdle(kRainSound, 0, 0);
    RenderDevice* p = g_pRenderDevice;
    if (p == nullptr || p->m_pDevice == nullptr) {
        return 1;
    }
    EnterWeatherStates(p);
    p->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    Vector3 R, U;
    CameraAxes(&R, &U);
    // Only x and z follow the camera: the streak stays upright, 0.4 high.
    const float aSigns[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    for (int k = 0; k < 4; ++k) {
        // The height of the corners stays as the constructor set it.
        m_aQuad[k].m_vPosition.x = 0.008f * (aSigns[k][0] * R.x + aSigns[k][1] * U.x);
        m_aQuad[k].m_vPosition.z = 0.008f * (aSigns[k][0] * R.z + aSigns[k][1] * U.z);
    }
    p->SetTexture(0, g_pTextureManager != nullptr ? g_pTextureManager->GetEffectTexture(kRainTexture, 5000) : nullptr);
    const WeatherCentre c = GetCentre();
    for (const Vector3& v : m_avDrop) {
        const float x = v.x + c.fX;
        const float z = v.z + c.fZ;
        // Testing each drop by itself lets the rain end at a building's edge while it goes on
        // outside.
        if (!IsWeatherCellIndoors(x, z)) {
            DrawQuadAt(*this, m_aQuad, x, v.y, z);
        }
    }
    p->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    LeaveWeatherStates(p);
    return 1;
}

// ---- Snow ----

KXSnow::KXSnow(float fFlakeScale) : m_fHalfSize(fFlakeScale * 0.05f) {
    const float h = m_fHalfSize;
    const float kCorners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    static const float kUV[4][2] = {{0.02f, 0.02f}, {0.98f, 0.02f}, {0.98f, 0.98f}, {0.02f, 0.98f}};
    for (int k = 0; k < 4; ++k) {
        m_aQuad[k].m_vPosition = Vector3{kCorners[k][0], kCorners[k][1], 0.0f};
        m_aQuad[k].m_dwColor = 0xAAAAAAAA;
        m_aQuad[k].m_fU = kUV[k][0];
        m_aQuad[k].m_fV = kUV[k][1];
    }
    for (int i = 0; i < kSnowFlakeCount; ++i) {
        const float x = DropOffset();
        const float z = DropOffset();
        const float y = float(CoreRand() % 10);
        // The speeds come out as 0.04, 0.08 or 0.24, with 0 replaced as for rain.
        const float fSpeed = float(CoreRand() % 3) * 0.04f;
        m_avFlake[i] = Vector3{x, y, z};
        m_afSpeed[i] = fSpeed == 0.0f ? 0.24f : fSpeed;
    }
}

KXSnow::~KXSnow() = default;

WeatherCentre KXSnow::GetCentre() {
    KXCamera* pCamera = Camera();
    // The server selection scene hangs the snow on the camera's eye, with the ground 2 units below
    // it.
    if (g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindSelectServer && pCamera != nullptr) {
        WeatherCentre c;
        c.fX = pCamera->m_afEye[0] - 0.5f;
        c.fZ = pCamera->m_afEye[2] + 4.5f;
        c.fGround = pCamera->m_afEye[1] - 2.0f;
        c.bFocus = FocusObject() != nullptr;
        return c;
    }
    return KXRain::GetCentre();
}

int KXSnow::FrameUpdate(uint32_t) {
    if (m_bInView == 0) {
        return 1;
    }
    const uint32_t uNow = GetGameTimeNow();
    // Snow time runs at a fifth of the rain's rate: 100 ticks give 2, a fall of 0.48 at speed
    // 0.24.
    const float dt = float(uNow - m_dwLastTime) * 0.02f;
    const WeatherCentre c = GetCentre();
    const KXObject* pFocus = FocusObject();
    const bool bServerSelect = g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindSelectServer;
    for (int i = 0; i < kSnowFlakeCount; ++i) {
        Vector3& v = m_avFlake[i];
        if (v.y > c.fGround) {
            // The drift depends on the flake's index and repeats every 100 flakes: flake 25 moves
            // +0.01 per update, flake 75 moves -0.01 and flake 0 not at all.
            const float w = std::sin(float(i) * 2.0f / 200.0f * 2.0f * kPi);
            v.y -= m_afSpeed[i] * dt;
            // The sideways drift is per frame, not per time.
            v.x += w * 0.01f;
            continue;
        }
        float fBase = 0.0f;
        if (pFocus != nullptr) {
            fBase = pFocus->m_fHeight;
        } else if (bServerSelect) {
            fBase = c.fGround;
        } else {
            continue; // nothing to land on: the flake stays
        }
        // Flakes restart 7 to 11.5 units above the base, in steps of 0.5, so they do not come down
        // as one sheet.
        v.y = fBase + 7.0f + float(CoreRand() % 10) * 0.5f;
        v.x = FlakeOffset() + c.fX;
        v.z = FlakeOffset() + c.fZ;
    }
    m_dwLastTime = uNow;
    return 1;
}

int KXSnow::Draw() {
    if (g_bReducedEffects == 1) {
        return 1;
    }
    if (m_bInView == 0) {
        // The small snow runs beside the big one and leaves the shared sound to it.
        if (m_fHalfSize > 0.07f) {
            StopSoundIfPlaying(kSnowSound);
        }
        return 1;
    }
    PlaySoundIfIdle(kSnowSound, 0, 0);
    RenderDevice* p = g_pRenderDevice;
    if (p == nullptr || p->m_pDevice == nullptr) {
        return 1;
    }
    EnterWeatherStates(p);
    p->SetTexture(0, g_pTextureManager != nullptr ? g_pTextureManager->GetEffectTexture(kSnowTexture, 5000) : nullptr);
    Vector3 R, U;
    CameraAxes(&R, &U);
    const float h = m_fHalfSize;
    const float aSigns[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    for (int k = 0; k < 4; ++k) {
        const float a = aSigns[k][0];
        const float b = aSigns[k][1];
        // All three coordinates follow the camera axes, so a flake faces the viewer from any
        // angle, unlike the upright rain streak.
        m_aQuad[k].m_vPosition = Vector3{h * (a * R.x + b * U.x), h * (a * R.y + b * U.y), h * (a * R.z + b * U.z)};
    }
    const float g = GetCentre().fGround;
    for (const Vector3& v : m_avFlake) {
        if (IsWeatherCellIndoors(v.x, v.z)) {
            continue;
        }
        // Flakes fade as they near the ground: 5 units up gives 120, and 7 units gives 168. Higher
        // up the product can pass 255 and wrap in the byte (11.5 * 24 = 276 becomes 20), so the
        // two tests after it must stay to set 170 above 7 units and 0 below the ground.
        uint32_t a = uint8_t(TruncToInt((v.y - g) * 24.0f));
        if (v.y > g + 7.0f) {
            a = 170;
        }
        if (g > v.y) {
            a = 0;
        }
        // The value fills all four bytes, so colour and alpha dim together: 120 becomes
        // 0x78787878.
        const uint32_t dwColor = a << 24 | a << 16 | a << 8 | a;
        for (EffectVertex& rCorner : m_aQuad) {
            rCorner.m_dwColor = dwColor;
        }
        DrawQuadAt(*this, m_aQuad, v.x, v.y, v.z);
    }
    LeaveWeatherStates(p);
    return 1;
}
