// The window procedure's socket notifications: every whole received message is dispatched in order,
// the game clock is nudged towards the server's, and a lost connection is reported exactly once.
#include "core/new_app.h"

#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "core/window_proc_internal.h"
#include "platform/input/scripted_input.h"
#include "platform/net/socket.h"
#include "rules/client_log.h"

using namespace plat;

uint32_t g_dwLastPacketStamp = 0;
uint32_t g_dwLastTimeSyncCheck = 0;

namespace {

constexpr uint32_t kTimeSyncPeriodMs = 10000;
constexpr int32_t kTimeSyncToleranceMs = 500;
constexpr uint32_t kTimeSyncStepMs = 85;

void ReportLostConnection() {
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->DispatchPacket(0, nullptr);
    }
}

// At most once per 10 s of game time, and only once the field's tile map is ready: a server clock more
// than 500 ms away pulls the game clock 85 ms its way.
void SyncClock(uint32_t uNow, uint32_t uStamp) {
    if (uNow - g_dwLastTimeSyncCheck <= kTimeSyncPeriodMs) {
        return;
    }
    uint32_t uCheck = uNow;
    SceneInterface* pScene = CurrentAppScene();
    if (pScene != nullptr && pScene->IsMapLoaded() != 0 && g_pTimerManager != nullptr) {
        const auto nAhead = static_cast<int32_t>(uStamp - uNow);
        if (nAhead > kTimeSyncToleranceMs) {
            uCheck = uNow + kTimeSyncStepMs;
        } else if (nAhead < -kTimeSyncToleranceMs) {
            uCheck = uNow - kTimeSyncStepMs;
        }
        if (uCheck != uNow) {
            g_pTimerManager->SetServerTime(uCheck);
        }
    }
    // The check is stamped with the clock as the nudge left it: stamped before a step back, the clock
    // would read as already past the next check (the difference wraps) and a burst of late messages would
    // pull it back 85 ms each.
    g_dwLastTimeSyncCheck = uCheck;
}

} // namespace

void NewApp::OnSocketNotification(GameSocket* pSocket, WPARAM wParam, LPARAM lParam) {
    if (pSocket == nullptr) {
        return;
    }
    // A notice queued before its socket was closed (or replaced) belongs to no connection any more.
    const SOCKET hSocket = pSocket->GetSocketHandle();
    if (hSocket == 0 || (wParam != 0 && wParam != hSocket)) {
        return;
    }
    if (lParam != FD_READ) {
        pSocket->Close();
        ReportLostConnection();
        return;
    }
    if (pSocket->Receive() == 0) {
        // A failed read ends the connection like the server's close, so reconnection can start.
        pSocket->Close();
        ReportLostConnection();
        return;
    }
    for (;;) {
        int nError = kReadMessageOk;
        int nDetail = 0;
        uint8_t* pMessage = pSocket->ReadMessage(&nError, &nDetail);
        if (nError == kReadMessageBadCheck) {
            // The message was taken out of the buffer; the ones behind it are whole and still read.
            WriteLogLine("Dropped a received message with a wrong check byte (%d bytes)\r\n", nDetail);
            continue;
        }
        if (nError == kReadMessageBadSize) {
            WriteLogLine("Received a message with the size %d; the received data was dropped\r\n", nDetail);
            break;
        }
        if (pMessage == nullptr || nError != kReadMessageOk) {
            break;
        }
        const uint32_t uNow = g_pTimerManager != nullptr ? g_pTimerManager->GetServerTime() : g_nGameTime;
        g_dwLastPacketStamp = GetMsgTime(pMessage);
        SyncClock(uNow, g_dwLastPacketStamp);
        if (g_pObjectManager != nullptr) {
            const uint16_t wType = GetMsgType(pMessage);
            g_pObjectManager->DispatchPacket(wType, pMessage);
            plat::NoteScriptedInputMessage(wType);
        }
        // A handler may have closed the connection (a server move, a kick).
        if (pSocket->GetSocketHandle() == 0) {
            break;
        }
    }
}
