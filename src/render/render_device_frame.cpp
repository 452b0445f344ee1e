// RenderDevice: the start and end of a frame (lost-device recovery, clear colour, frame-rate and ping
// line, present), the label quad and the object manager's hooks into the device.
#include <cstdio>
#include <cstring>

#include "core/object_manager.h"
#include "core/render_hooks.h"
#include "core/scene_interface.h"
#include "core/startup_globals.h"
#include "field/field_frame_values.h"
#include "render/render_clock.h"
#include "render/render_device.h"
#include "render/sprite_desc.h"
#include "render/ui_font.h"
#include "rules/client_log.h"
#include "world/kx_font2.h"
#include "world/kx_object.h"
#include "world/sky.h"
#include "world/terrain_zone.h"

using namespace plat;

namespace {

// Opens and closes a frame, draws text quads and gives the object manager its way into the device.
// BeginFrame first recovers a lost device, then clears the target and opens the scene; when it
// returns 0 no scene is open, so drawing and EndFrame do not belong to that frame. EndFrame adds
// the frame-rate line, closes the scene and presents. A loss reported by the present is just noted
// in m_bDeviceLost, which the next BeginFrame acts on. The hooks are plain functions that look up
// g_pRenderDevice on each call, so they do nothing while there is no device.
constexpr uint32_t kFrameRateLineColor = 0xFF33F36F;

void BeginOverlayHook() {
    if (g_pRenderDevice == nullptr) {
        return;
    }
    // This replaces the device's projection and view, and EndOverlayHook restores depth testing
    // alone; world drawing after an overlay needs its camera set again.
    g_pRenderDevice->SetOverlayCamera();
    // Unbinding goes through the cached setter, so the next bind of the same texture differs from
    // the cache and reaches the device.
    for (int nStage = 0; nStage < 3; ++nStage) {
        g_pRenderDevice->SetTexture(nStage, nullptr);
    }
    g_pRenderDevice->SetRenderState(D3DRS_ZENABLE, 0);
}

void EndOverlayHook() {
    if (g_pRenderDevice != nullptr) {
        g_pRenderDevice->SetRenderState(D3DRS_ZENABLE, 1);
    }
}

bool IsStatisticsOnHook() {
    return g_pRenderDevice != nullptr && g_pRenderDevice->m_nStatistics != 0;
}

// The preview model on a cleared target from its own look-at camera; the stored view matrix is put back
// (the device transform is set again by the next camera update).
void DrawPreviewModelHook(TreeNode* pModel, float fDistance) {
    RenderDevice* pDevice = g_pRenderDevice;
    if (pDevice == nullptr || pModel == nullptr || pDevice->m_pDevice == nullptr) {
        return;
    }
    // With no rectangles given, the clear covers the whole viewport, so whatever the current
    // target held there is gone before the preview is drawn.
    if (FAILED(pDevice->m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0))) {
        return;
    }
    float afEye[3] = {};
    float afTarget[3] = {};
    // A model that is not a KXObject has no position or yaw to read and is viewed as if it stood
    // at the origin with yaw 0.
    if (const auto* pObject = dynamic_cast<const KXObject*>(pModel)) {
        ComputePreviewView(pObject->m_fX, pObject->m_fZ, pObject->m_fHeight, pObject->m_fYaw, fDistance, afEye,
                           afTarget);
    } else {
        ComputePreviewView(0.0f, 0.0f, 0.0f, 0.0f, fDistance, afEye, afTarget);
    }
    const D3DXMATRIX matSaved = pDevice->m_matView;
    const D3DXVECTOR3 vEye{afEye[0], afEye[1], afEye[2]};
    const D3DXVECTOR3 vTarget{afTarget[0], afTarget[1], afTarget[2]};
    const D3DXVECTOR3 vUp{0.0f, 1.0f, 0.0f};
    // The stored matrix and the device transform change together, so code that reads m_matView
    // while the model draws sees the preview camera. m_vEye and m_vTarget keep the world camera's
    // values.
    D3DXMatrixLookAtLH(&pDevice->m_matView, &vEye, &vTarget, &vUp);
    pDevice->m_pDevice->SetTransform(D3DTS_VIEW, &pDevice->m_matView);
    pModel->Draw();
    pDevice->m_matView = matSaved;
}

} // namespace

void InstallRenderDeviceHooks(bool bInstall) {
    g_SceneRenderHooks.pfnBeginOverlay = bInstall ? BeginOverlayHook : nullptr;
    g_SceneRenderHooks.pfnEndOverlay = bInstall ? EndOverlayHook : nullptr;
    g_SceneRenderHooks.pfnIsStatisticsOn = bInstall ? IsStatisticsOnHook : nullptr;
    g_SceneRenderHooks.pfnDrawPreviewModel = bInstall ? DrawPreviewModelHook : nullptr;
    // The interface's render lists are drawn record by record through the picture drawing.
    InstallSpriteDescHooks(bInstall);
}

// Without a scene or a sky, or with a sky type outside 0 to 3, the previous colour stays, which
// may be the fog colour from SetWorldRenderMode. The zone is tested before the sky type: zone 3
// with sky type 1 gives 0xFF333333, while zone 1 gives 0 under any sky.
void RenderDevice::ChooseClearColor() {
    if (g_pCurrentScene == nullptr) {
        return;
    }
    const KXSky* pSky = g_pCurrentScene->GetSky();
    if (pSky == nullptr) {
        return;
    }
    if (g_nTerrainZone != 0 && g_nTerrainZone != 3 && g_nTerrainZone != 4) {
        m_dwClearColor = 0;
        return;
    }
    switch (pSky->m_nSkyType) {
    case 0:
        m_dwClearColor = 0xFF335599;
        break;
    case 1:
        m_dwClearColor = 0xFF333333;
        break;
    case 2:
        m_dwClearColor = 0xFF441100;
        break;
    case 3:
        m_dwClearColor = 0xFF222222;
        break;
    default:
        break;
    }
}

int32_t RenderDevice::BeginFrame(int32_t nClear) {
    if (m_bDeviceLost) {
        HRESULT hr = m_pDevice->TestCooperativeLevel();
        if (SUCCEEDED(hr)) {
            m_bDeviceLost = false;
        } else if (hr != D3DERR_DEVICENOTRESET) {
            // The device is still lost and cannot be reset yet, so the frame is skipped and the
            // test repeats on the next call.
            return 0;
        } else {
            // A windowed back buffer follows the desktop's format, which may have changed while
            // the device was lost, so it is read again before the reset.
            if (m_bWindowed) {
                D3DDISPLAYMODE mode{};
                if (SUCCEEDED(m_pD3D->GetAdapterDisplayMode(m_Settings.GetAdapterOrdinal(), &mode))) {
                    m_DesktopMode = mode;
                    m_PresentParams.BackBufferFormat = mode.Format;
                }
            }
            hr = ResetDevice();
            const int32_t nFailures = g_nDeviceResetFailures;
            if (FAILED(hr)) {
                g_nDeviceResetFailures = nFailures + 1;
                // The count before this failure is tested, so a device that keeps failing logs its
                // failures 1, 101, 201 and so on instead of one line per frame.
                if (nFailures % 100 == 0) {
                    WriteLogLine("Device reset failed %08X (%d times)\r\n", uint32_t(hr), nFailures + 1);
                }
            } else if (nFailures != 0) {
                WriteLogLine("Device reset OK after %d failures\r\n", nFailures);
                g_nDeviceResetFailures = 0;
            }
            // The frame of a reset is never drawn; the next one finds the device well.
            return 0;
        }
    }
    if (nClear != 0) {
        ChooseClearColor();
        // A failed clear returns before BeginScene, so no scene is left open. Depth 1.0 is the far
        // end, which lets the first geometry pass the less-or-equal test.
        if (FAILED(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, m_dwClearColor, 1.0f, 0))) {
            return 0;
        }
    }
    return SUCCEEDED(m_pDevice->BeginScene()) ? 1 : 0;
}

int32_t RenderDevice::EndFrame(int32_t nPresent) {
    if (nPresent == 1 && m_pOverlayLabel) {
        ++m_uFpsFrames;
        const double dNow = double(GetRenderTime()) * 0.001;
        // The rate is an average over a span of more than two seconds: 150 frames in 2.5 seconds
        // give 60. Frames that are not presented are not counted, and the text drops the fraction,
        // so 59.9 reads 59.
        if (dNow - m_dFpsTime > 2.0) {
            m_fFrameRate = float(double(m_uFpsFrames) / (dNow - m_dFpsTime));
            m_uFpsFrames = 0;
            m_dFpsTime = dNow;
            std::snprintf(m_szFpsText, sizeof(m_szFpsText), "FPS: %d", int(m_fFrameRate));
        }
        m_nStatistics = 1;
        char szLine[64];
        const int32_t nPing = GetPingMs();
        if (nPing < 0) {
            std::snprintf(szLine, sizeof(szLine), "%s", m_szFpsText);
        } else {
            std::snprintf(szLine, sizeof(szLine), "%s   PING: %d ms", m_szFpsText, nPing);
        }
        if (m_bShowFps != 0) {
            // The line changes every two seconds at most: rendering it again each frame would lay out the
            // text and upload the label's texture, which waits for the frame the rasterizer is drawing.
            KXFont2& rLabel = *m_pOverlayLabel;
            // The colour is compared in its dimmed form, so a new g_nTextDimLevel renders the line
            // again even when its text is unchanged.
            if (rLabel.m_pTexture == nullptr || std::strcmp(rLabel.GetText(), szLine) != 0 ||
                rLabel.m_dwTextColor != DimLabelColor(kFrameRateLineColor, g_nTextDimLevel)) {
                rLabel.SetText(szLine, kFrameRateLineColor, 0);
            }
            m_pOverlayLabel->Draw(10, int(m_uRenderHeight) - 15, 0);
        }
    }
    m_bEffectPass = 1;
    if (FAILED(m_pDevice->EndScene())) {
        return 0;
    }
    // The loss does not change the result of this frame; recovery waits for the next BeginFrame.
    if (nPresent == 1 && m_pDevice->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST) {
        m_bDeviceLost = true;
    }
    return 1;
}

// The scale factors change the size on screen and leave the texture coordinates alone. The right
// and bottom edges reach half a texel past the source: with a texture 512 wide, a source at 0 that
// is 100 wide ends at 100.5 / 512, about 0.196.
void RenderDevice::DrawLabelQuad(float fSrcX, float fSrcY, float fSrcWidth, float fSrcHeight, float fX, float fY,
                                 IDirect3DTexture9* pTexture, uint32_t dwColor, float fScaleX, float fScaleY) {
    const float fW = float(g_nTextSurfaceWidth);
    const float fH = float(g_nLabelTextureHeight);
    const float fRight = fX + fSrcWidth * fScaleX;
    const float fBottom = fY + fSrcHeight * fScaleY;
    const float fU0 = fSrcX / fW;
    const float fU1 = (fSrcX + fSrcWidth + 0.5f) / fW;
    const float fV0 = fSrcY / fH;
    const float fVTop = (fSrcY + 0.5f) / fH;
    const float fV1 = (fSrcY + fSrcHeight + 0.5f) / fH;
    ScreenVertex aQuad[4] = {
        {fX, fY, 0.01f, 1.0f, dwColor, fU0, fV0},
        {fRight, fY, 0.01f, 1.0f, dwColor, fU1, fVTop},
        {fRight, fBottom, 0.01f, 1.0f, dwColor, fU1, fV1},
        {fX, fBottom, 0.01f, 1.0f, dwColor, fU0, fV1},
    };
    SetTexture(0, pTexture);
    // XYZRHW vertices skip the transforms, so the quad lands on the same pixels under the world
    // and the overlay camera. The format must match the field order of ScreenVertex.
    m_pDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    // Direct3D clears stream 0 after a DrawPrimitiveUP, so code that draws from a vertex buffer
    // next has to set its stream again.
    m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, aQuad, sizeof(ScreenVertex));
}
