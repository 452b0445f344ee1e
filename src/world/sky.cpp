// KXSky: the sky types and fades, the per-frame environment and the dome draw.
#include "world/sky.h"

#include <cmath>
#include <numbers>

#include "core/camera.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/client_log.h"
#include "rules/float_rules.h"
#include "scenes/scene.h"
#include "world/kx_object_container.h"
#include "world/kx_sun.h"
#include "world/placed_lights.h"
#include "world/terrain_zone.h"

using namespace plat;

// Works out the scene's light, ambient, fog and far clip once a frame and draws the dome.
// FrameUpdate starts from the values the render device kept from the frame before, lets zone and
// tile rules replace them, then the sky type, then the underwater colours, and writes the result
// back; the order decides which rule wins. SetSkyType keeps the current picture in texture slot 0
// of the dome mesh and the fade target in m_nTargetTexture, and Draw reads both. Stars and moon
// are stored relative to the eye and moved there just while they update or draw.
const float g_aSkyLightColors[kSkyTypeRows][4] = {
    {0.7f, 0.7f, 0.7f, 0.1f}, {0.3f, 0.3f, 0.3f, 1.0f}, {0.5f, 0.4f, 0.2f, 1.0f}, {0.26f, 0.34f, 0.34f, 1.0f}};

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint32_t kDomeColourOffset = 12;

// A table row for a sky picture or type number; numbers outside the four rows (a mesh file's own picture
// number) read row 0 rather than past the tables.
int Row(int32_t n) {
    return n >= 0 && n < kSkyTypeRows ? n : 0;
}

uint32_t Argb(int32_t a, int32_t r, int32_t g, int32_t b) {
    return uint32_t(a & 0xFF) << 24 | uint32_t(r & 0xFF) << 16 | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF);
}

KXCamera* Camera() {
    return g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
}

// Tile coordinate of a world coordinate: int(v) >> 7.
int32_t TileOf(float f) {
    return TruncToInt(f) >> 7;
}

// The environment values one frame computes, written to the render device at the end.
struct Environment {
    float afLight[4];
    float afAmbient[3];
    uint32_t dwFogColor;
    float fFogStart;
    float fFogEnd;
};

void SetLight(Environment& e, float r, float g, float b, float a) {
    e.afLight[0] = r, e.afLight[1] = g, e.afLight[2] = b, e.afLight[3] = a;
}

void SetAmbient(Environment& e, float r, float g, float b) {
    e.afAmbient[0] = r, e.afAmbient[1] = g, e.afAmbient[2] = b;
}

void SetFog(Environment& e, float fStart, float fEnd) {
    e.fFogStart = fStart, e.fFogEnd = fEnd;
}

// Can only hide: FrameUpdate sets the flag afresh from the sky type near its start, and the zone
// rules that call this afterwards override a visible sun.
void HideSun(KXSun* pSun) {
    if (pSun != nullptr) {
        pSun->m_bHidden = 1;
    }
}

} // namespace

KXSkySprite::KXSkySprite() : KXEffectBillBoard(0, 2000, 0.5f, 0.5f, 0.5f, 0.0005f, 1, 80) {}

KXSky::KXSky() {
    m_nType = kSkyDomeMesh;
    m_fHeight = -5.0f;
    m_fYaw = kPi;
    m_fScale = 0.5f;
    static const uint32_t kStarColors[5] = {0xFFFFFFFF, 0xFF8888AA, 0xFFFF9955, 0xFFFFFFAA, 0xFFAAFFAA};
    for (int i = 0; i < kSkyStarCount; ++i) {
        KXSkySprite& rStar = m_aStars[i];
        rStar.m_nTexture = 56;
        rStar.m_nLifeTime = 0;
        rStar.m_vSize = Vector3{0.1f, 0.1f, 0.1f};
        rStar.SetColor(kStarColors[i % 5]);
        rStar.m_nColorMode = i % 2 == 0 ? 2 : 0;
        rStar.m_fMinBrightness = 0.03f;
        rStar.m_nBlendMode = 1;
        const float x = float(CoreRand() % 12000 - 6000) * 0.003f;
        const float z = float(CoreRand() % 12000 - 6000) * 0.003f;
        // The stars lie on a cone around the eye: y is 0.5 minus 0.4 times the horizontal
        // distance, so a star 10 units out sits at -3.5.
        const float y = 0.5f - std::sqrt(x * x + z * z) / 50.0f * 20.0f;
        rStar.m_vPosition = Vector3{x, y, z};
    }
    const Vector3 vMoon{-15.0f, 7.5f, 4.5f};
    KXSkySprite& rMoon = m_aMoon[0];
    rMoon.m_nTexture = 214;
    rMoon.m_nLifeTime = 0;
    rMoon.m_vSize = Vector3{5.0f, 5.0f, 5.0f};
    rMoon.SetColor(0xFFFFFFFF);
    rMoon.m_nColorMode = 0;
    rMoon.m_vPosition = vMoon;
    KXSkySprite& rGlow = m_aMoon[1];
    rGlow.m_nTexture = 2;
    rGlow.m_nLifeTime = 0;
    rGlow.m_vSize = Vector3{12.0f, 12.0f, 12.0f};
    rGlow.SetColor(Argb(0, 85, 68, 51));
    rGlow.m_nColorMode = 0;
    rGlow.m_nBlendMode = 1;
    rGlow.m_vPosition = vMoon;
}

KXSky::~KXSky() = default;

KXMesh* KXSky::GetDomeMesh() const {
    // Fetched anew at each use instead of being stored, so callers must handle null and a mesh
    // whose texture slots hold the file's own numbers.
    return GetManagedMesh(m_nType, 1, MinutesToMilliseconds(3));
}

// Without a mesh nothing changes, the stored type included. A steady type replaces the picture in
// slot 0 and the device fog colour at once and leaves the fade target alone; a fade sets up two
// pictures and leaves the blending to FrameUpdate. Going from 0 to 12 gives 67 in slot 0 and 69 as
// the target.
void KXSky::SetSkyType(int32_t nType) {
    KXMesh* pMesh = GetDomeMesh();
    if (pMesh == nullptr) {
        return;
    }
    if (nType / 10 == 0) {
        pMesh->m_aTextureIndex[0] = kSkyFirstTexture + nType;
        if (g_pRenderDevice != nullptr) {
            const int r = Row(nType);
            g_pRenderDevice->m_dwFogColor = Argb(0, m_anFogRed[r], m_anFogGreen[r], m_anFogBlue[r]);
        }
    } else if (nType / 10 == 1) {
        // Reads the old m_nSkyType, so the assignment below has to come after it. The remainder
        // also covers a call during a fade: with 13 running, a new 10 starts from picture 70, as
        // if the first fade had ended.
        pMesh->m_aTextureIndex[0] = kSkyFirstTexture + m_nSkyType % 10;
        m_nTargetTexture = kSkyFirstTexture + nType % 10;
    }
    m_nSkyType = nType;
    m_dwTypeTime = GetGameTimeNow();
}

void SetTileLightsEnabled(KXObjectContainer* pContainer, int32_t bEnabled) {
    if (pContainer == nullptr) {
        return;
    }
    const int32_t nCount = pContainer->m_nLightCount < kContainerMaxLights ? pContainer->m_nLightCount
                                                                           : kContainerMaxLights;
    for (int32_t i = 0; i < nCount; ++i) {
        if (pContainer->m_apLights[i] != nullptr) {
            pContainer->m_apLights[i]->m_bEnabled = bEnabled;
        }
    }
}

// Carries the fade to Draw: the alpha written into the vertices is the weight of the target
// picture there. The vertex buffer must exist, which FrameUpdate checks before it calls this.
void KXSky::ColourDome(KXMesh* pMesh, uint32_t dwColor) {
    if (pMesh->m_dwFVF != kSkyDomeFVF || pMesh->m_dwVertexSize != kSkyDomeVertexSize) {
        // Another layout has no colour word at byte 12: writing there would scramble positions.
        if (m_bDomeLayoutLogged == 0) {
            WriteLogLine("Sky dome mesh %d: vertex format %u, %u bytes, not coloured\r\n", m_nType,
                         unsigned(pMesh->m_dwFVF), unsigned(pMesh->m_dwVertexSize));
            m_bDomeLayoutLogged = 1;
        }
        return;
    }
    D3DVERTEXBUFFER_DESC desc{};
    if (FAILED(pMesh->m_pVertexBuffer->GetDesc(&desc))) {
        return;
    }
    void* pData = nullptr;
    if (FAILED(pMesh->m_pVertexBuffer->Lock(0, 0, &pData, 0)) || pData == nullptr) {
        return;
    }
    auto* pBytes = static_cast<uint8_t*>(pData);
    const uint32_t uCount = desc.Size / kSkyDomeVertexSize;
    for (uint32_t i = 0; i < uCount; ++i) {
        uint8_t* p = pBytes + size_t(i) * kSkyDomeVertexSize + kDomeColourOffset;
        // Low byte first gives blue, green, red, alpha, the memory order of a Direct3D colour.
        p[0] = uint8_t(dwColor);
        p[1] = uint8_t(dwColor >> 8);
        p[2] = uint8_t(dwColor >> 16);
        p[3] = uint8_t(dwColor >> 24);
    }
    pMesh->m_pVertexBuffer->Unlock();
}

int KXSky::FrameUpdate(uint32_t uTime) {
    KXMesh* pMesh = GetDomeMesh();
    if (pMesh == nullptr) {
        return 0;
    }
    KXScene* pScene = GetCurrentKXScene();
    KXSun* pSun = pScene != nullptr ? pScene->m_pSun : nullptr;
    if (pSun != nullptr) {
        // Steady types 1 to 9 hide the sun, while type 0 and the fades show it, so a fade can dim
        // or raise it. Picture 68, that of type 1, hides it even during a fade.
        pSun->m_bHidden = m_nSkyType >= 1 && m_nSkyType <= 9 ? 1 : 0;
        if (m_nTargetTexture == 68 || pMesh->m_aTextureIndex[0] == 68) {
            pSun->m_bHidden = 1;
        }
    }
    if (pMesh->m_pVertexBuffer == nullptr) {
        return 0;
    }
    RenderDevice* pRender = g_pRenderDevice;
    if (pRender == nullptr) {
        return 0;
    }
    g_fFarClipDistance = 70.0f;
    // ADDSIGNED in Draw adds this to the picture and subtracts a half, so grey 128 leaves the
    // picture almost unchanged; alpha 0 gives the fade target no weight.
    uint32_t dwDome = Argb(0, 128, 128, 128);

    // Seeded from the last stored values, so whatever a branch below does not set carries over
    // from the frame before.
    Environment env{};
    const D3DCOLORVALUE& rLight = pRender->m_LightColor0;
    SetLight(env, rLight.r, rLight.g, rLight.b, rLight.a);
    SetAmbient(env, pRender->m_LightColor1.r, pRender->m_LightColor1.g, pRender->m_LightColor1.b);
    env.dwFogColor = pRender->m_dwFogColor;
    env.fFogStart = pRender->m_fFogStartBase;
    env.fFogEnd = pRender->m_fFogEndBase;

    KXCamera* pCamera = Camera();
    const auto* pFocus = pCamera != nullptr ? dynamic_cast<const KXObject*>(pCamera->GetFocus()) : nullptr;
    const float fPx = pFocus != nullptr ? pFocus->m_fX : 0.0f;
    const float fPz = pFocus != nullptr ? pFocus->m_fZ : 0.0f;
    int32_t tx = TileOf(fPx);
    int32_t tz = TileOf(fPz);
    const int32_t nSceneId = pScene != nullptr ? pScene->GetSceneId() : 0;
    const int32_t nZone = g_nTerrainZone;
    const bool bOpenSky = nZone == 0 || nZone == 3 || nZone == 4;

    if (nZone == 1) {
        if (tx >= 17 && tx <= 19 && tz >= 30) {
            SetLight(env, 1.0f, 0.8f, 0.8f, 1.0f);
            SetAmbient(env, 0.3f, 0.0f, 0.0f);
            env.dwFogColor = Argb(0, 22, 0, 0);
            if (tx == 18 && tz == 30) {
                SetFog(env, 25.0f, 34.0f);
            } else {
                SetFog(env, 14.0f, 34.0f);
            }
        } else if (tx == 31 && tz == 31) {
            SetLight(env, 1.0f, 1.0f, 1.0f, 1.0f);
            SetAmbient(env, 0.6f, 0.6f, 0.6f);
            SetFog(env, 55.0f, 70.0f);
        } else if (tx >= 28 && tx <= 30 && tz >= 27 && tz <= 28) {
            SetLight(env, 0.89f, 0.89f, 0.89f, 1.0f);
            SetAmbient(env, 0.0f, 0.0f, 0.0f);
            env.dwFogColor = 0;
            SetFog(env, 25.0f, 34.0f);
        } else {
            SetLight(env, 1.0f, 1.0f, 1.0f, 1.0f);
            SetAmbient(env, 0.4f, 0.4f, 0.4f);
            env.dwFogColor = 0;
            SetFog(env, 14.0f, 23.0f);
        }
        HideSun(pSun);
    } else if (nZone == 2) {
        env.dwFogColor = 0;
        SetFog(env, 14.0f, 22.0f);
        HideSun(pSun);
        if ((tx == 13 || tx == 14) && tz == 28) {
            SetLight(env, 0.8f, 0.8f, 0.8f, 1.0f);
            SetAmbient(env, 0.6f, 0.6f, 0.6f);
            SetFog(env, 16.0f, 34.0f);
        } else {
            SetLight(env, 1.0f, 1.0f, 1.0f, 1.0f);
            SetAmbient(env, 0.2f, 0.3f, 0.2f);
        }
    } else if (nZone == 5) {
        SetLight(env, 1.0f, 1.0f, 1.0f, 1.0f);
        SetAmbient(env, 0.4f, 0.4f, 0.4f);
        env.dwFogColor = 0;
        SetFog(env, 14.0f, 23.0f);
    } else if (bOpenSky) {
        SetAmbient(env, 0.4f, 0.4f, 0.4f);
        if (nSceneId == kSceneKindSelectServer) {
            SetFog(env, 19.0f, 30.0f);
        } else if (nSceneId == kSceneKindSelectChar) {
            SetFog(env, 19.0f, 70.0f);
            pRender->m_nFogEnable = 0;
        } else {
            if (nSceneId != kSceneKindField) {
                // The tile rule below is meant for the field; zeroing the tile keeps a focus
                // position in another scene from matching it.
                tx = tz = 0;
            }
            if (tx >= 27 && tx <= 30 && tz >= 21 && tz <= 24) {
                SetLight(env, 1.0f, 1.0f, 1.0f, 1.0f);
                SetAmbient(env, 0.6f, 0.6f, 0.6f);
                SetFog(env, 39.0f, 70.0f);
                // Dome scale and far clip grow together on these tiles. Both fall back after
                // leaving: the other branch sets the scale to 0.5, and the far clip is reset to 70
                // at the start of the next update.
                m_fScale = 0.89f;
                g_fFarClipDistance = 90.0f;
                env.dwFogColor = 0xFFFFFFFF;
                if ((tx == 29 || tx == 30) && tz == 22) {
                    HideSun(pSun);
                }
            } else {
                SetFog(env, 16.0f, 34.0f);
                m_fScale = 0.5f;
                const float fTarget = pCamera != nullptr && pCamera->m_fPitch <= -0.5f ? 24.0f : 34.0f;
                if (float(TruncToInt(env.fFogEnd)) == fTarget) {
                    env.fFogEnd = fTarget;
                } else {
                    env.fFogEnd = fTarget - (fTarget - env.fFogEnd) * 0.89f;
                }
            }
        }
    }

    if (bOpenSky) {
        // Does not build up over frames, because each open-sky branch has just set both ends: a
        // range of 16 to 34 becomes 21 to 39.
        env.fFogStart += 5.0f;
        env.fFogEnd += 5.0f;
        // SetSkyType writes the device's fog colour; keep it in step with this frame's values.
        pRender->m_dwFogColor = env.dwFogColor;
        if (m_nSkyType / 10 == 1) {
            const uint32_t uNow = GetGameTimeNow();
            const uint32_t uElapsed = uNow - m_dwTypeTime;
            if (uElapsed >= m_dwFadeDuration) {
                // Ends the fade: slot 0 takes the target picture and the type becomes steady, so
                // the row below is read with the new type. The dome alpha stays 0 this frame,
                // which fits, as the target is now the base picture.
                SetSkyType(m_nSkyType % 10);
                const float* pRow = g_aSkyLightColors[Row(m_nSkyType)];
                SetLight(env, pRow[0], pRow[1], pRow[2], pRow[3]);
                // SetSkyType has just put the steady fog colour into the device; without reading
                // it back, the write at the end would replace it with the older value.
                env.dwFogColor = pRender->m_dwFogColor;
            } else {
                const float f = m_dwFadeDuration != 0 ? float(uElapsed) / float(m_dwFadeDuration) : 1.0f;
                // Pictures count from 67, so 69 means row 2. The old row comes from the mesh and
                // not from the sky type, which already names the target.
                const int nOld = Row(pMesh->m_aTextureIndex[0] - kSkyFirstTexture);
                const int nNew = Row(m_nTargetTexture - kSkyFirstTexture);
                // Alpha is the share of the target picture: 500 ms into a 2000 ms fade, f is 0.25
                // and alpha 63.
                dwDome = Argb(TruncToInt(f * 255.0f), 136, 136, 136);
                // A fade to 3 raises the moon's alpha, and a fade to 0 lowers it while the sun
                // returns; fades to 1 or 2 dim the sun.
                if (m_nSkyType == 13) {
                    m_aMoon[0].SetColor(Argb(TruncToInt(f * 255.0f), 255, 255, 255));
                } else if (m_nSkyType == 10) {
                    m_aMoon[0].SetColor(Argb(TruncToInt((1.0f - f) * 255.0f), 255, 255, 255));
                    if (pSun != nullptr) {
                        pSun->m_fFade = f;
                    }
                } else if ((m_nSkyType == 11 || m_nSkyType == 12) && pSun != nullptr) {
                    pSun->m_fFade = 1.0f - f;
                }
                // The old share is cut to a whole number before the new one is added and the sum
                // cut again. For blue from type 0 to 2 at f = 0.25, 189 * 0.75 is 141.75, cut to
                // 141, and 4 * 0.25 brings it to 142.
                auto Mix = [f](int32_t nOldChannel, int32_t nNewChannel) {
                    return TruncToInt(float(TruncToInt(float(nOldChannel) * (1.0f - f))) + float(nNewChannel) * f);
                };
                env.dwFogColor = Argb(0, Mix(m_anFogRed[nOld], m_anFogRed[nNew]),
                                      Mix(m_anFogGreen[nOld], m_anFogGreen[nNew]),
                                      Mix(m_anFogBlue[nOld], m_anFogBlue[nNew]));
                for (int k = 0; k < 3; ++k) {
                    env.afLight[k] = g_aSkyLightColors[nOld][k] * (1.0f - f) + g_aSkyLightColors[nNew][k] * f;
                }
            }
        } else {
            // Repeating the steady type each frame puts the right picture and fog colour back if
            // the mesh came in with its own numbers or a tile rule changed the fog.
            SetSkyType(m_nSkyType % 10);
            const float* pRow = g_aSkyLightColors[Row(m_nSkyType)];
            SetLight(env, pRow[0], pRow[1], pRow[2], pRow[3]);
            env.dwFogColor = pRender->m_dwFogColor;
        }
    }

    // Comes after the sky colours so that it wins. Zones 1 and 2 use the blue of type 0 whatever
    // the sky type; elsewhere a running fade matches no case and keeps the colour found so far,
    // under the short range.
    if (pCamera != nullptr && pCamera->m_nWaterFlag != 0) {
        SetFog(env, 1.0f, 10.0f);
        if (m_nSkyType == 0 || nZone == 1 || nZone == 2) {
            env.dwFogColor = Argb(255, 51, 85, 153);
        } else if (m_nSkyType == 1) {
            env.dwFogColor = Argb(255, 51, 51, 51);
        } else if (m_nSkyType == 2) {
            env.dwFogColor = Argb(255, 68, 17, 0);
        } else if (m_nSkyType == 3) {
            env.dwFogColor = Argb(255, 34, 34, 34);
        }
    }

    if (pScene != nullptr) {
        // Lights are off in types 0 and 2 and during the fade to 2. The fades to 1 and 3 switch
        // them on at their start, while a fade to 0 leaves them on until it ends.
        // KXLight::FrameUpdate passes the flag on to the device.
        const int32_t bLightsOn = m_nSkyType != 0 && m_nSkyType != 2 && m_nSkyType != 12 ? 1 : 0;
        for (KXObjectContainer* pContainer : pScene->m_apObjectSlots) {
            SetTileLightsEnabled(pContainer, bLightsOn);
        }
    }

    ColourDome(pMesh, dwDome);

    if (m_nSkyType == 3 || m_nSkyType == 13 || (m_nSkyType == 10 && pMesh->m_aTextureIndex[1] != 0)) {
        const D3DXVECTOR3 vEye = pCamera != nullptr ? pCamera->UpdateView() : D3DXVECTOR3{};
        auto Update = [&](KXSkySprite& r) {
            const Vector3 vRelative = r.m_vPosition;
            // The eye is added for the update and the relative position put back afterwards; left
            // shifted, the sprite would gain the eye offset again each frame and drift away.
            r.m_vPosition = Vector3{vRelative.x + vEye.x, vRelative.y + vEye.y, vRelative.z + vEye.z};
            r.FrameUpdate(uTime);
            r.m_vPosition = vRelative;
        };
        for (KXSkySprite& rStar : m_aStars) {
            Update(rStar);
        }
        Update(m_aMoon[0]);
        Update(m_aMoon[1]);
    }

    // Moves the fog end out as the camera pulls back, by 4 at distance 14. It runs after the water
    // rule, so the underwater range stretches too.
    if (pCamera != nullptr && pCamera->m_fDistance > 10.0f) {
        env.fFogEnd += pCamera->m_fDistance - 10.0f;
    }

    pRender->m_LightColor0 = D3DCOLORVALUE{env.afLight[0], env.afLight[1], env.afLight[2], env.afLight[3]};
    pRender->m_LightColor1.r = env.afAmbient[0];
    pRender->m_LightColor1.g = env.afAmbient[1];
    pRender->m_LightColor1.b = env.afAmbient[2];
    pRender->m_SceneAmbient.r = env.afAmbient[0];
    pRender->m_SceneAmbient.g = env.afAmbient[1];
    pRender->m_SceneAmbient.b = env.afAmbient[2];
    pRender->m_dwFogColor = env.dwFogColor;
    pRender->m_fFogStartBase = env.fFogStart;
    pRender->m_fFogEndBase = env.fFogEnd;
    return 1;
}

void KXSky::RestoreDeviceObjects() {}

int KXSky::Draw() {
    KXScene* pScene = GetCurrentKXScene();
    RenderDevice* pRender = g_pRenderDevice;
    if (pRender == nullptr || pRender->m_pDevice == nullptr) {
        return 0;
    }
    const int32_t nZone = g_nTerrainZone;
    // With no open sky, and in the character scene, nothing is drawn, but the stage 0 colour
    // operation and linear vertex fog are still set.
    if ((nZone != 0 && nZone != 3 && nZone != 4) ||
        (pScene != nullptr && pScene->GetSceneId() == kSceneKindSelectChar)) {
        pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        pRender->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
        return 0;
    }
    D3DMATERIAL9 material{};
    material.Diffuse = {0.69f, 0.69f, 0.69f, 0.0f};
    material.Specular = material.Diffuse;
    material.Emissive = {0.3f, 0.3f, 0.3f, 0.0f};
    pRender->m_pDevice->SetMaterial(&material);

    KXCamera* pCamera = Camera();
    const D3DXVECTOR3 vEye = pCamera != nullptr
                                 ? D3DXVECTOR3{pCamera->m_afEye[0], pCamera->m_afEye[1], pCamera->m_afEye[2]}
                                 : D3DXVECTOR3{};
    const float s = m_fScale;
    D3DXMATRIX matRotation, matScale, matTranslation;
    D3DXMatrixRotationYawPitchRoll(&matRotation, m_fYaw, -kPi / 2.0f, 0.0f);
    D3DXMatrixScaling(&matScale, s, s / 2.0f, s);
    D3DXMatrixTranslation(&matTranslation, vEye.x, m_fHeight + 1.0f, vEye.z);
    // Row vectors apply the factors from left to right. The scale follows the rotation, so halving
    // its middle factor flattens world height and not a mesh axis: 0.5 gives 0.5, 0.25, 0.5. x and
    // z follow the eye, while the height stays at m_fHeight + 1.
    const D3DXMATRIX matWorld = pRender->m_matWorld * matRotation * matScale * matTranslation;
    pRender->m_pDevice->SetTransform(D3DTS_WORLD, &matWorld);

    const bool bFading = m_nSkyType / 10 != 0;
    // Unlit drawing lets the vertex colours through as diffuse, which both the tint and the fade
    // blend below need.
    pRender->SetRenderState(D3DRS_LIGHTING, 0);
    pRender->SetRenderState(D3DRS_FOGENABLE, 0);
    pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADDSIGNED);
    // The dome's vertices hold one texture pair, so stage 1 must read set 0 as well; index 1 is
    // put back after the draw.
    pRender->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
    pRender->SetTextureStageState(1, D3DTSS_COLOROP, bFading ? D3DTOP_BLENDDIFFUSEALPHA : D3DTOP_DISABLE);
    pRender->SetTexture(1, g_pTextureManager != nullptr ? g_pTextureManager->GetEffectTexture(m_nTargetTexture, 5000)
                                                        : nullptr);
    pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);

    KXMesh* pMesh = GetDomeMesh();
    if (pMesh == nullptr) {
        return 0;
    }
    // During a fade the vertex alpha blends stage 1's target picture over stage 0's current one.
    pMesh->DrawSubsets(0, 0);

    pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    pRender->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    // Goes back to the device's own fog switch and not simply to on, so fog that was switched off
    // stays off.
    pRender->SetRenderState(D3DRS_FOGENABLE, pRender->m_nFogEnable);
    pRender->SetRenderState(D3DRS_LIGHTING, 1);

    // Picture 68, current or target, keeps stars and moon out, the same test that hides the sun in
    // FrameUpdate.
    if (m_nTargetTexture == 68 || pMesh->m_aTextureIndex[0] == 68) {
        return 1;
    }
    if (m_nTargetTexture == kSkyFirstTexture && (m_nSkyType == 3 || m_nSkyType == 13 || m_nSkyType == 10)) {
        // The sprites keep positions relative to the eye; they stand around it while they draw, so the
        // billboard's distance rule sees them where they are drawn.
        auto DrawAtEye = [&](KXSkySprite& r) {
            const Vector3 vRelative = r.m_vPosition;
            r.m_vPosition = Vector3{vRelative.x + vEye.x, vRelative.y + vEye.y, vRelative.z + vEye.z};
            r.Draw();
            r.m_vPosition = vRelative;
        };
        for (KXSkySprite& rStar : m_aStars) {
            DrawAtEye(rStar);
            DrawAtEye(m_aMoon[0]);
            DrawAtEye(m_aMoon[1]);
        }
    }
    return 1;
}
