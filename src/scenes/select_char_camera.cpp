// KXSelectCharScene: the list and creation views with their camera paths, and the two-key move toward
// or away from a slot character or a class preview.
#include <cstring>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "render/render_device.h"
#include "scenes/select_char_rules.h"
#include "scenes/select_char_scene.h"

namespace {

// Time of the second key in MoveCameraToCharacter; the first key sits at 0, so a two-key move
// lasts 400 ms.
constexpr uint32_t kMoveMs = 400;
constexpr float kPathYaw = 44.76f;
// The camera follows the path's focus points rather than a node.
constexpr int32_t kCameraPathFollowMode = 2;

// A UI scale of 0 is read as 1, so positions multiplied by it do not all collapse to 0.
float ScaleX() {
    return g_fUIScaleX != 0.0f ? g_fUIScaleX : 1.0f;
}

float ScaleY() {
    return g_fUIScaleY != 0.0f ? g_fUIScaleY : 1.0f;
}

// Does nothing while there is no object manager or camera; the callers still set up their path in
// that case.
void EnterPathMode() {
    if (g_pObjectManager != nullptr && g_pObjectManager->GetCamera() != nullptr) {
        g_pObjectManager->GetCamera()->m_nFollowMode = kCameraPathFollowMode;
    }
}

} // namespace

// Plays a path from a file. The path mode is switched on last, after the start time and the keys
// have been set.
void KXSelectCharScene::StartCameraPath(const char* szName) {
    EnterPathMode();
    const uint32_t uNow = GetGameTimeNow();
    // The start time is never stored as 0: a clock reading of 0 becomes 1.
    m_nCameraPathStart = uNow != 0 ? uNow : 1;
    LoadCameraPath(szName);
    m_nCameraPathMode = 1;
}

// Builds a two-key path in m_aCameraKeys instead of loading one. The slot bound also covers the
// class index. A bad index or an empty entry returns before any camera field changes, so a running
// path goes on.
void KXSelectCharScene::MoveCameraToCharacter(int32_t nIndex, int32_t bToward, int32_t bIsSlot) {
    if (nIndex < 0 || nIndex >= kSelectSceneSlots) {
        return;
    }
    KXHuman* pHuman = bIsSlot != 0 ? m_apSlotHumans[nIndex] : m_apClassHumans[nIndex];
    if (pHuman == nullptr) {
        return;
    }
    // The same two points serve both directions, only their order changes. Toward: key 0 is the
    // fixed eye point and key 1 the spot by the character. Away: nFrom is 1 and nTo 0, so the move
    // starts at the character and ends at the eye point.
    const int nFrom = bToward != 0 ? 0 : 1;
    const int nTo = 1 - nFrom;
    const float afEye[3] = {bIsSlot != 0 ? 2044.0f : 2072.0f, bIsSlot != 0 ? 2.0f : 5.5f,
                            bIsSlot != 0 ? 2044.0f : 2072.0f};
    const float fHeight = bIsSlot != 0 ? 1.3f : 5.19f;
    EnterPathMode();
    const uint32_t uNow = GetGameTimeNow();
    m_nCameraPathStart = uNow != 0 ? uNow : 1;
    NameCameraPath(bToward != 0 ? "to a character" : "from a character");
    // Clears whatever a longer path left in the keys; with the count at 2 only the two keys filled
    // below belong to this move.
    std::memset(m_aCameraKeys, 0, sizeof(m_aCameraKeys));
    m_nCameraKeyCount = 2;
    m_aCameraKeys[0].m_uTime = 0;
    m_aCameraKeys[1].m_uTime = kMoveMs;
    for (int i = 0; i < 2; ++i) {
        m_aCameraKeys[i].m_nRelative = 0;
        m_aCameraKeys[i].m_fYaw = kPathYaw;
        m_aCameraKeys[i].m_fPitch = 0.0f;
    }
    m_aCameraKeys[nFrom].m_fX = afEye[0];
    m_aCameraKeys[nFrom].m_fHeight = afEye[1];
    m_aCameraKeys[nFrom].m_fZ = afEye[2];
    // Only x and z are taken, as the height comes from fHeight. Without a camera the direction
    // stays zero and the 4 unit step back below drops out.
    float afDirection[3] = {};
    if (g_pObjectManager != nullptr && g_pObjectManager->GetCamera() != nullptr) {
        const plat::D3DXVECTOR3 vDirection = g_pObjectManager->GetCamera()->GetDirection();
        afDirection[0] = vDirection.x;
        afDirection[2] = vDirection.z;
    }
    float fRightX = 0.0f;
    float fRightZ = 0.0f;
    if (g_pRenderDevice != nullptr) {
        // The first column of a Direct3D view matrix is the camera's right axis in world space, so
        // rows 0 and 2 give its x and z.
        fRightX = g_pRenderDevice->m_matView(0, 0);
        fRightZ = g_pRenderDevice->m_matView(2, 0);
    }
    // Four units back against the view direction and half a unit to the right. With the character
    // at x 10, direction x 0.7 and right x 0.7 this gives 10 - 2.8 + 0.35 = 7.55.
    m_aCameraKeys[nTo].m_fX = pHuman->m_afPosition[0] - 4.0f * afDirection[0] + 0.5f * fRightX;
    m_aCameraKeys[nTo].m_fHeight = fHeight;
    m_aCameraKeys[nTo].m_fZ = pHuman->m_afPosition[2] - 4.0f * afDirection[2] + 0.5f * fRightZ;
    m_nCameraPathMode = 1;
}

// Any mode other than kViewModeList gets the creation view. Each branch both shows its own
// controls and hides the other's, so the call works from either view.
void KXSelectCharScene::SetViewMode(int32_t nMode) {
    m_nViewMode = nMode;
    if (IsShown(kSelCharDeleteId)) {
        SetShown(kSelCharDeleteId, 0);
    }
    if (nMode == kViewModeList) {
        StartCameraPath("UI\\SelCamAction");
        SetShown(kSelCharListPanelId, 1);
        SetShown(kSelCharSideButtonIds[0], 1);
        SetShown(kSelCharSideButtonIds[1], 1);
        if (SControl* pAnchor = Find(kSelCharSideAnchorId)) {
            const float fX = pAnchor->m_fX;
            const float fY = pAnchor->m_fY;
            // Row offsets below the anchor, before scaling. An anchor at (100, 200) with scale 1
            // puts the three buttons at x 127 and y 213, 239 and 264.
            const float afRowY[3] = {13.0f, 39.0f, 64.0f};
            for (int i = 0; i < 3; ++i) {
                if (SControl* p = Find(kSelCharSideButtonIds[i])) {
                    p->SetPosition(fX + 27.0f * ScaleX(), fY + afRowY[i] * ScaleY());
                }
            }
        }
        if (SControl* pInfo = Find(kSelCharInfoPanelId)) {
            pInfo->SetPosition(514.0f * ScaleX(), 35.0f * ScaleY());
            pInfo->SetVisible(0);
        }
        // Walks the ids as one unbroken range up to the class panel, so a control given an id in
        // between is hidden with them.
        for (int32_t nId = kSelCharCreatePanelFirstId; nId <= kSelCharClassPanelId; ++nId) {
            SetShown(nId, 0);
        }
        return;
    }
    StartCameraPath("UI\\CreCamAction");
    for (int32_t nId : {kSelCharListPanelId, kSelCharInfoPanelId, kSelCharSideButtonIds[0], kSelCharSideButtonIds[1]}) {
        SetShown(nId, 0);
    }
    // Takes the place the list view gives the info panel; PickClassPreview shows it once a class
    // is picked.
    if (SControl* pClass = Find(kSelCharClassPanelId)) {
        pClass->SetPosition(514.0f * ScaleX(), 35.0f * ScaleY());
    }
    for (int32_t nId = kSelCharCreatePanelFirstId; nId <= kSelCharCreatePanelLastId; ++nId) {
        SetShown(nId, 1);
    }
    if (m_pControlContainer != nullptr) {
        m_pControlContainer->SetFocus(Find(kSelCharNameInputId));
    }
}
