// NewApp::Run: the message pump, frame pacing by window state, the frame (clock, mouse and camera, scene
// update, render, the first showing of the window, start-up completion, deferred deletion);
// NewApp::RenderFrame and the power-save screen.
#include "core/new_app.h"

#include "core/camera.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "launcher/launcher.h"
#include "models/mesh_manager.h"
#include "packs/settings.h"
#include "platform/base/clock.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"
#include "render/post_processing.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/client_log.h"
#include "rules/string_table.h"
#include "trade/preview_slots.h"
#include "world/kx_font2.h"

#include <cstring>

using namespace plat;

namespace {

// Drives the game while it runs: Run empties the message queue, then RunFrame decides from the
// window state whether to wait or to do one pass. A pass reads the mouse, updates the scene and
// then draws it, draws the power-save screen or draws nothing. The first passes also finish the
// start-up by creating the mesh manager, switching to the first scene and showing the window.
// Nodes marked for deletion are freed at the end of a pass.
bool g_bTimePeriodSet = false;
// Starts at 0, the success code, so a device that is fine from the beginning logs nothing.
HRESULT g_hrLastLoggedDeviceState = 0;

// The device's cooperative level; a failure marks the render device lost.
HRESULT CheckDevice(RenderDevice* pDevice) {
    // Reporting a missing device as lost lets callers that test for D3DERR_DEVICELOST go on to use
    // m_pDevice without a null check.
    if (pDevice->m_pDevice == nullptr) {
        return D3DERR_DEVICELOST;
    }
    HRESULT hr = pDevice->m_pDevice->TestCooperativeLevel();
    if (FAILED(hr)) {
        pDevice->m_bDeviceLost = true;
    }
    return hr;
}

} // namespace

uint32_t NewApp::GetFrameInterval(int nState) {
    const ClientSettings& rSettings = GetSettings();
    switch (nState) {
    case kWindowStateNormal:
        // Whole milliseconds: 60 FPS gives 16. A setting of 0 or less turns pacing off.
        return rSettings.m_nMaxFPS > 0 ? 1000u / static_cast<uint32_t>(rSettings.m_nMaxFPS) : 0u;
    case kWindowStateBackground:
        // A background setting below 1 falls back to 33 ms, so it does not switch pacing off as
        // the normal setting does.
        return rSettings.m_nBackgroundFPS >= 1 ? 1000u / static_cast<uint32_t>(rSettings.m_nBackgroundFPS)
                                               : 1000u / 30u;
    default:
        // Minimised and power-save windows get at most 20 passes a second.
        return 50;
    }
}

int NewApp::GetWindowState() {
    SceneInterface* pScene = m_pObjectManager != nullptr ? m_pObjectManager->GetCurrentScene() : nullptr;
    // During start-up the window is still hidden or has no scene. It counts as normal then, so the
    // remaining start-up steps are not slowed down or skipped.
    if (pScene == nullptr || m_pRenderDevice == nullptr || !m_pRenderDevice->m_pMeshManager ||
        !IsWindowVisible(m_hWnd)) {
        return kWindowStateNormal;
    }
    if (IsIconic(m_hWnd)) {
        return kWindowStateMinimised;
    }
    if (m_nPowerSave != 0) {
        return kWindowStatePowerSave;
    }
    if (GetForegroundWindow() != m_hWnd) {
        // A full-screen window that lost the foreground is treated as minimised and not drawn; a
        // windowed one may still be visible and goes on drawing.
        return m_pRenderDevice->m_bWindowed ? kWindowStateBackground : kWindowStateMinimised;
    }
    return kWindowStateNormal;
}

bool NewApp::RunFrame() {
    if (m_pObjectManager == nullptr || m_pTimerManager == nullptr) {
        return false;
    }
    const int nState = GetWindowState();
    const uint32_t uInterval = GetFrameInterval(nState);
    if (uInterval != 0) {
        if (!g_bTimePeriodSet) {
            // Asks for 1 ms timer resolution, since the coarser system default would make short
            // waits overshoot. If the call fails the flag stays false and the next paced pass
            // tries again.
            g_bTimePeriodSet = timeBeginPeriod(1) == TIMERR_NOERROR;
        }
        // Unsigned subtraction stays correct when the tick counter wraps to 0.
        const uint32_t uElapsed = timeGetTime() - m_dwLastFrameTick;
        if (uElapsed < uInterval) {
            // The wait also ends when input or a message arrives. Returning false sends Run back
            // to its queue, so messages are handled at once, and the remaining time is worked out
            // again on the next pass.
            MsgWaitForMultipleObjects(0, nullptr, false, uInterval - uElapsed, QS_ALLINPUT);
            return false;
        }
        // The next interval counts from now, so a late frame is not made up for by a burst of
        // quick ones.
        m_dwLastFrameTick = timeGetTime();
    }
    const uint32_t uTime = m_pTimerManager->GetServerTime();

    if (nState == kWindowStateNormal || nState == kWindowStateBackground) {
        if (m_pEventTranslator != nullptr) {
            // After a minimised or power-save pass the mouse is ignored until its buttons are up,
            // so the click that brought the window back does not act in the game. Normal polling
            // resumes on the pass after the release.
            if (m_nWaitMouseRelease != 0) {
                if (!m_pEventTranslator->PollMouseButtons()) {
                    m_nWaitMouseRelease = 0;
                }
            } else {
                m_pEventTranslator->PollMouse();
                m_pEventTranslator->UpdateCamera();
            }
        }
    } else {
        m_nWaitMouseRelease = 1;
    }

    // Runs in all window states, so the scene goes on while nothing is drawn.
    m_pObjectManager->FrameUpdate(uTime);

    if (m_pRenderDevice != nullptr) {
        if (nState == kWindowStatePowerSave) {
            DrawPowerSaveScreen();
        } else if (nState == kWindowStateMinimised) {
            // The buckets are drawn in RenderFrame, which is skipped here, so they are emptied
            // instead of piling up. The device is still checked to keep its lost flag current.
            m_pObjectManager->ClearRenderBuckets();
            CheckDevice(m_pRenderDevice);
        } else {
            RenderFrame();
        }
    }

    // The window stays hidden until there is a scene to show; the launcher closes after the game
    // window has taken the foreground.
    if (m_pObjectManager->GetCurrentScene() != nullptr && !IsWindowVisible(m_hWnd)) {
        ShowWindow(m_hWnd, SW_SHOW);
        SetForegroundWindow(m_hWnd);
        CloseLauncherWindow();
    }

    if (m_pRenderDevice != nullptr && !m_pRenderDevice->m_pMeshManager) {
        if (!m_pRenderDevice->InitMeshManager()) {
            MessageBoxA(m_hWnd, "Game data crashed. Install game again.", "Error", kMB_OK | kMB_SYSTEMMODAL);
            // Posted, not sent: the close is handled when Run next reads the queue, after this
            // pass has finished.
            PostMessage(m_hWnd, WM_CLOSE, 0, 0);
        }
        m_pObjectManager->SwitchScene(kSceneCodeSelectServer);
    }

    // Done last, when the update and the drawing no longer walk the nodes.
    if (m_pObjectManager->IsDeletionPending()) {
        m_pObjectManager->DeleteDeadNodes();
    }
    return true;
}

int NewApp::Run() {
    m_hAccel = LoadAccelerators(kAcceleratorTableId);
    MSG msg{};
    // Looks without removing, so the loop condition has a defined message to test; with an empty
    // queue msg stays zeroed.
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    while (msg.message != WM_QUIT) {
        bool bTaken = false;
        // An active application must not block, or frames would stop between messages. An inactive
        // one sleeps in GetMessage.
        if (m_nActive != 0) {
            bTaken = PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
        } else {
            GetMessage(&msg, nullptr, 0, 0);
            bTaken = true;
        }
        if (bTaken) {
            if (msg.message == WM_QUIT) {
                break;
            }
            if (m_hAccel != nullptr && m_hWnd != nullptr && TranslateAccelerator(m_hWnd, m_hAccel, &msg)) {
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            // Goes back for the next message, so a frame starts once the queue is empty.
            continue;
        }
        if (m_nActive != 1) {
            continue;
        }
        RunFrame();
    }
    DestroyAcceleratorTable(m_hAccel);
    m_hAccel = nullptr;
    // For WM_QUIT, wParam holds the exit code given to PostQuitMessage.
    return static_cast<int>(msg.wParam);
}

int NewApp::RenderFrame() {
    if (m_pRenderDevice == nullptr || m_pObjectManager == nullptr) {
        return 1;
    }
    const HRESULT hrState = CheckDevice(m_pRenderDevice);
    // Logged on a change of state, not per frame, so a long device loss does not flood the log.
    if (hrState != g_hrLastLoggedDeviceState) {
        WriteLogLine("Device state %08X -> %08X\r\n", static_cast<unsigned>(g_hrLastLoggedDeviceState),
                     static_cast<unsigned>(hrState));
        g_hrLastLoggedDeviceState = hrState;
    }
    // Other failures, such as a device waiting for its reset, go on to BeginFrame, whose result
    // decides whether the frame is drawn.
    if (hrState == D3DERR_DEVICELOST) {
        m_pObjectManager->ClearRenderBuckets();
        return 1;
    }
    m_pRenderDevice->SetViewport(0, 0, m_uRenderWidth, m_uRenderHeight);
    if (m_pRenderDevice->BeginFrame(1) != 1) {
        m_pObjectManager->ClearRenderBuckets();
        return 1;
    }
    if (KXCamera* pCamera = m_pObjectManager->GetCamera()) {
        const D3DXVECTOR3 vTarget = pCamera->GetViewTarget();
        m_pRenderDevice->SetCameraView(pCamera->m_afEye[0], pCamera->m_afEye[1], pCamera->m_afEye[2], vTarget.x,
                                       vTarget.y, vTarget.z);
    }
    m_pRenderDevice->SetRenderMode(1);
    m_pObjectManager->Draw();
    // The order sets what covers what: post-processing works on the drawn scene, and the render
    // buckets come after it, so it does not alter them.
    ApplyPostProcessing();
    RenderPreviewTargets();
    m_pRenderDevice->SetRenderMode(3);
    m_pObjectManager->DrawRenderBuckets();
    m_pRenderDevice->EndFrame(1);
    // Unused textures and meshes are released after EndFrame, when this frame's drawing calls are
    // done.
    if (m_pRenderDevice->m_pTextureManager) {
        m_pRenderDevice->m_pTextureManager->FreeUnusedTextures();
    }
    if (m_pRenderDevice->m_pMeshManager) {
        m_pRenderDevice->m_pMeshManager->PurgeUnused();
    }
    return 1;
}

void NewApp::DrawPowerSaveScreen() {
    m_pObjectManager->ClearRenderBuckets();
    // Also covers a missing device, so m_pDevice can be used below.
    if (CheckDevice(m_pRenderDevice) == D3DERR_DEVICELOST) {
        return;
    }
    m_pRenderDevice->SetViewport(0, 0, m_uRenderWidth, m_uRenderHeight);
    m_pRenderDevice->BeginFrame(0);
    m_pRenderDevice->m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    m_pRenderDevice->SetRenderMode(3);
    static constexpr struct {
        int nTextId;
        const char* szDefault;
        uint32_t dwColor;
    } kLines[2] = {
        {2340, "Power save mode - press Pause to return", 0xFFFFFFFF},
        {2341, "Auto hunt and the connection keep running", 0xFF999999},
    };
    for (int i = 0; i < 2; ++i) {
        if (!m_apPowerSaveText[i]) {
            m_apPowerSaveText[i] = std::make_unique<KXFont2>();
        }
        KXFont2& rText = *m_apPowerSaveText[i];
        const char* szText = GetStringById(kLines[i].nTextId, kLines[i].szDefault);
        // The text is set again when it differs from the one shown, which spares the work on the
        // other frames.
        if (std::strcmp(rText.GetText(), szText) != 0) {
            rText.SetText(szText, kLines[i].dwColor, 0);
        }
        const int nWidth = rText.m_nLineCount > 0 ? rText.m_anLineWidths[0] : 0;
        // Centred by the width of the first line: at 800 pixels a 300-pixel text starts at 250. At
        // a height of 600 the two lines stand at 276 and 304.
        rText.Draw((static_cast<int>(m_uRenderWidth) - nWidth) / 2, static_cast<int>(m_uRenderHeight) / 2 + 28 * i - 24,
                   0);
    }
    m_pRenderDevice->EndFrame(1);
}
