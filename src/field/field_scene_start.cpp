// KXFieldScene: the camera's start in the world and the field's part of the tile loading (the overlay
// switch, the sounds, the sky by area kind and the world map panel).
#include <numbers>

#include "core/camera.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "effects/effect.h"
#include "field/field_item_state.h"
#include "field/field_scene.h"
#include "render/render_device.h"
#include "render/sprite_desc.h"
#include "scenes/scene_tiles.h"
#include "scenes/sky_state.h"
#include "world/terrain_zone.h"
#include "world/kx_weather.h"

namespace {

// Pi / 4 radians is 45 degrees. Both camera resets use it as the yaw, and the start also uses it
// negated as the pitch.
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 4.0f;
constexpr float kStartCameraFactor = 0.33f;
constexpr int kWorldLoopSound = 6;
constexpr uint32_t kWorldMapPanelColor = 0x80FFFFFF;

// Kinds 0, 3 and 4 keep the sky state when a tile settles. Any other value, negative ones
// included, switches the sky off.
bool IsOpenSkyKind(int32_t nKind) {
    return nKind == 0 || nKind == 3 || nKind == 4;
}

void HideEffect(KXEffect* pEffect) {
    SetWeatherShown(pEffect, 0);
}

} // namespace

void KXFieldScene::StartFieldCamera() {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    if (pCamera != nullptr) {
        pCamera->m_nFollowMode = 0;
        pCamera->m_fYaw = kQuarterTurn;
        pCamera->m_fPitch = -kQuarterTurn;
        // Both distances get the maximum, so the view starts fully zoomed out with no gap between
        // the two values.
        pCamera->m_fDistance = pCamera->m_fMaxDistance;
        pCamera->m_fZoomDistance = pCamera->m_fMaxDistance;
        pCamera->m_fHeightOffset = kStartCameraFactor;
    }
    if (g_pRenderDevice != nullptr) {
        g_pRenderDevice->m_nFogEnable = 1;
    }
    // Cleared with or without a camera. The sweep starts only after the angles and distances above
    // are in place.
    m_bMapStartPending = 0;
    if (pCamera != nullptr) {
        pCamera->StartMotion(kCameraMotionSweep);
    }
}

void KXFieldScene::OnFieldTileLoaded(const char*) {
    m_bMapStartPending = 0;
}

void KXFieldScene::ResetMapOverlayControl() {
    SControl* pOverlay =
        m_pControlContainer != nullptr ? m_pControlContainer->FindControl(kFieldMapOverlayControlId) : nullptr;
    if (pOverlay != nullptr) {
        pOverlay->SetOverlay(0);
    }
}

void KXFieldScene::OnFieldTileSettled() {
    if (g_pSoundManager != nullptr) {
        CSound* pSound = g_pSoundManager->GetSound(kWorldLoopSound);
        if (pSound != nullptr && pSound->IsPlaying()) {
            pSound->Stop();
        }
    }
    // One copy serves both tests below, so the branch and the snow rule work on the same kind.
    const int32_t nKind = g_nTerrainZone;
    if (!IsOpenSkyKind(nKind)) {
        // The cleared state outlasts this tile: the open-sky branch hands the same global to
        // SetSkyState on a later settle.
        g_nSkyState = 0;
        HideEffect(m_pRain);
        HideEffect(m_pSnow);
        HideEffect(m_pSnow2);
        m_bSkyOff = 1;
        if (g_FieldItemHooks.RefreshStatusPanel != nullptr) {
            g_FieldItemHooks.RefreshStatusPanel(0);
        }
    } else {
        // Kind 0 leaves both snow effects as they are, while kinds 3 and 4 hide them. Rain is not
        // hidden here in either case.
        if (nKind != 0) {
            HideEffect(m_pSnow);
            HideEffect(m_pSnow2);
        }
        SetSkyState(g_nSkyState);
        KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
        if (pCamera != nullptr) {
            // Only the yaw returns to 45 degrees here. Pitch and distance keep their values,
            // unlike in StartFieldCamera.
            pCamera->m_fYaw = kQuarterTurn;
        }
    }
    SControl* pMapPanel =
        m_pControlContainer != nullptr ? m_pControlContainer->FindControl(kFieldWorldMapPanelId) : nullptr;
    SpriteDesc* pSprite = pMapPanel != nullptr ? pMapPanel->GetSpriteDesc() : nullptr;
    if (pSprite != nullptr) {
        pSprite->m_dwColor = kWorldMapPanelColor;
    }
}
