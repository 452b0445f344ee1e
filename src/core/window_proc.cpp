// NewApp::WndProc: the Pause and power-save filters, keyboard and mouse into the EventTranslator,
// commands, activation, the owner-drawn bitmap and the two-step close with the leave message.
#include "core/new_app.h"

#include "characters/kx_human.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/music_player.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "core/window_proc_internal.h"
#include "field/exit_countdown.h"
#include "packs/language.h"
#include "platform/input/ime_context.h"
#include "platform/win/keyboard.h"
#include "platform/win/window.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "rules/small_rules.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_editable_text.h"

using namespace plat;

// 0 means no leave request is pending: OnClose then sends one, and otherwise measures its wait
// from this stamp.
uint32_t g_nLeaveRequestTime = 0;
// Set just before DestroyWindow, so that the deactivation this causes does not make OnActivate
// show a fullscreen window again.
int32_t g_bWindowClosing = 0;

namespace {

// The input-method show flags the game sets: composition and candidate windows 1 to 3 shown; candidate
// window 0 (drawn by the game) and the guideline hidden.
constexpr LPARAM kImeShowFlags = static_cast<LPARAM>(static_cast<int32_t>(0x8000000Eu));

// GetKeyState sets the top bit of its 16-bit result for a key that is down, which makes the value
// negative. It reports the state as of the message being handled, not of the hardware at this
// instant.
bool IsHeld(int nVirtKey) {
    return GetKeyState(nVirtKey) < 0;
}

// The scene's shortcut command of a key held with Ctrl, 0 for other keys.
int CtrlShortcutCommand(int nKey) {
    switch (nKey) {
    // The main keyboard's key and the keypad's key share one command, here and for plus.
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
        return 40048;
    case VK_OEM_PLUS:
    case VK_ADD:
        return 40047;
    // On a US layout this and the next two keys are the brackets and the apostrophe.
    case VK_OEM_4:
        return 40027;
    case VK_OEM_6:
        return 40028;
    case VK_OEM_7:
        return 40029;
    default:
        return 0;
    }
}

// The input messages dropped while m_nPowerSave is set. Socket, activation and close messages are
// not among them, so the connection and the window keep being served.
bool IsPowerSaveSwallowed(uint32_t uMsg) {
    switch (uMsg) {
    case WM_MOUSEMOVE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}

} // namespace

SceneInterface* CurrentAppScene() {
    return g_pObjectManager != nullptr ? g_pObjectManager->GetCurrentScene() : nullptr;
}

// Needs a scene, and an object manager when the scene has no own character. The stamp is set even
// without a socket, so a later close can still get past the wait in OnClose.
void SendLeaveGameRequest(SceneInterface* pScene, uint32_t uNow) {
    g_nLeaveRequestTime = StampNotZero(uNow);
    uint8_t abyMessage[kLeaveGameSize] = {};
    SetMsgType(abyMessage, MSG_LeaveGame);
    const TreeNode* pOwn = pScene->GetOwnCharacter();
    const int32_t nOwnId = pOwn != nullptr ? pOwn->m_nValue : g_pObjectManager->m_nOwnClientId;
    // The message's id field takes 16 bits, so an id of 0x12345 goes out as 0x2345.
    SetMsgId(abyMessage, static_cast<uint16_t>(nOwnId & 0xFFFF));
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(abyMessage, kLeaveGameSize);
    }
    WriteLogLine("Leave game requested\r\n");
}

SEditableText* FocusedEditBox(SceneInterface* pScene) {
    if (pScene == nullptr) {
        return nullptr;
    }
    SControlContainer* pContainer = pScene->GetControlContainer();
    if (pContainer == nullptr || pContainer->m_pFocus == nullptr ||
        pContainer->m_pFocus->m_nKind != kControlKindEditableText) {
        return nullptr;
    }
    return dynamic_cast<SEditableText*>(pContainer->m_pFocus);
}

// Returning 0 ends a message here; a case that breaks also hands it to DefWindowProc afterwards.
// The two filters at the top come before the switch, and Pause comes before the power-save test.
LRESULT NewApp::WndProc(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    SceneInterface* pScene = CurrentAppScene();
    if ((uMsg == WM_KEYDOWN || uMsg == WM_KEYUP) && wParam == static_cast<WPARAM>(VK_PAUSE) && pScene != nullptr &&
        m_pRenderDevice != nullptr && m_pRenderDevice->m_pMeshManager) {
        // The previous-state bit is set on auto-repeated key-downs, so holding Pause toggles the
        // mode once. The repeats and the release are still consumed by the return below.
        if (uMsg == WM_KEYDOWN && (static_cast<uint32_t>(lParam) & kKeyPreviousStateBit) == 0) {
            m_nPowerSave = m_nPowerSave != 0 ? 0 : 1;
            m_nWaitMouseRelease = 1;
        }
        return 0;
    }
    if (m_nPowerSave != 0 && IsPowerSaveSwallowed(uMsg)) {
        return 0;
    }

    EventTranslator* pTranslator = m_pEventTranslator;
    switch (uMsg) {
    case kMainSocketMessage:
        // The socket pointer may be null here, since OnSocketNotification returns at once for
        // null.
        OnSocketNotification(g_pMainSocket, wParam, lParam);
        return 0;
    case kSecondSocketMessage:
        OnSocketNotification(g_pSecondSocket, wParam, lParam);
        return 0;
    case kMusicEventMessage:
        if (m_pMusicPlayer != nullptr) {
            m_pMusicPlayer->OnGraphEvent();
        }
        return 0;
    case WM_CREATE:
        OnCreate(hWnd, wParam, lParam);
        break;
    case WM_ACTIVATE:
        OnActivate(hWnd, wParam, lParam);
        break;
    case WM_CLOSE:
        // Returned directly because DefWindowProc answers WM_CLOSE by destroying the window, which
        // would skip the leave request and the wait.
        return OnClose(hWnd);
    case WM_SETCURSOR:
        // Keeping this from DefWindowProc stops it from putting the window class's cursor back;
        // OnMouseMessage picks the cursor instead.
        return 0;
    case WM_DRAWITEM:
        if (const auto* pItem = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) {
            StretchBitmapToCanvas(static_cast<PixelCanvas*>(pItem->hDC), pItem->rcItem, m_hOwnerDrawBitmap, 0, 0, 86,
                                  21);
        }
        break;
    case WM_INPUTLANGCHANGE:
        OnInputLanguageChange(hWnd);
        break;
    case WM_KEYDOWN:
        if (pTranslator != nullptr && OnKeyDownMessage(static_cast<int>(wParam & 0xFF), pScene)) {
            return 0;
        }
        break;
    case WM_KEYUP:
        if (pTranslator != nullptr) {
            // Windows delivers no WM_KEYDOWN for Print Screen, so the capture hangs on the key's
            // release.
            if (wParam == static_cast<WPARAM>(VK_SNAPSHOT) && m_pRenderDevice != nullptr) {
                m_pRenderDevice->CaptureScreen();
            }
            // Both modifier states are read afresh before the key is passed on, so the translator
            // handles the release with current values.
            pTranslator->m_nCtrlHeld = IsHeld(VK_CONTROL) ? 1 : 0;
            pTranslator->m_nShiftHeld = IsHeld(VK_SHIFT) ? 1 : 0;
            pTranslator->OnKeyUp(static_cast<int32_t>(wParam & 0xFF));
        }
        break;
    case WM_CHAR:
        // With Ctrl held, Windows turns letters into control codes (Ctrl+V arrives as 0x16); these
        // must not reach the translator as typed characters.
        if (pTranslator != nullptr && !IsHeld(VK_CONTROL)) {
            pTranslator->OnChar(static_cast<int32_t>(wParam), static_cast<uint32_t>(lParam & 0xFF));
        }
        break;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        if (pTranslator != nullptr) {
            const bool bDown = uMsg == WM_SYSKEYDOWN;
            // While g_nChatLineLock is not 0, pressing or releasing Alt leaves m_nAltHeld as it
            // was.
            if (wParam == static_cast<WPARAM>(VK_MENU) && g_nChatLineLock == 0) {
                pTranslator->m_nAltHeld = bDown ? 1 : 0;
            } else if (wParam == static_cast<WPARAM>(VK_F10) && bDown) {
                // Windows sends F10 as a system key, so it never comes through WM_KEYDOWN and is
                // forwarded from here.
                pTranslator->OnKeyDown(VK_F10);
            } else if (wParam == static_cast<WPARAM>(VK_F10)) {
                pTranslator->OnKeyUp(VK_F10);
            }
        }
        break;
    case WM_IME_SETCONTEXT:
        // The incoming lParam is replaced by the game's own flags, so the places that send this
        // message with an lParam of 0 still get the intended display.
        return DefWindowProc(hWnd, uMsg, wParam, kImeShowFlags);
    case WM_IME_STARTCOMPOSITION:
        PlaceImeWindows(hWnd);
        break;
    case WM_IME_NOTIFY:
        if (wParam == IMN_OPENCANDIDATE || wParam == IMN_CHANGECANDIDATE) {
            ShowImeCandidateList(hWnd);
        } else if (wParam == IMN_CLOSECANDIDATE) {
            HideImeCandidateList();
        }
        break;
    case WM_IME_COMPOSITION:
        if (pTranslator != nullptr) {
            // Committed text goes to the translator byte by byte, so a double-byte character makes
            // two OnChar calls. Returning 0 afterwards matters: DefWindowProc would turn the same
            // result into character messages and the text would be entered twice.
            if ((static_cast<uint32_t>(lParam) & GCS_RESULTSTR) != 0) {
                char acResult[512];
                const int nBytes = GetImeResultString(hWnd, acResult, 511);
                if (!IsHeld(VK_CONTROL)) {
                    for (int i = 0; i < nBytes; ++i) {
                        pTranslator->OnChar(static_cast<uint8_t>(acResult[i]), 0);
                    }
                }
                return 0;
            }
            // Reached for text still being composed; the message then goes on to DefWindowProc as
            // well.
            pTranslator->OnImeComposition(wParam, lParam);
        }
        break;
    case WM_IME_ENDCOMPOSITION:
        if (pTranslator != nullptr) {
            HideImeCandidateList();
            HideCompositionTexts(pScene);
            pTranslator->OnImeComposition(wParam, lParam);
        }
        break;
    case WM_COMMAND: {
        const int nId = LOWORD(wParam);
        // Command 999 never reaches the scene.
        if (nId == 999) {
            break;
        }
        HWND hFocus = GetFocus();
        // Another window with the focus gets its clipboard message; the scene still gets the command.
        if (hFocus != nullptr && hFocus != m_hWnd && (nId == 40086 || nId == 40100 || nId == 40102)) {
            PostMessage(hFocus, nId == 40086 ? WM_COPY : (nId == 40100 ? WM_PASTE : WM_CUT), 0, 0);
        }
        if (pScene != nullptr) {
            pScene->OnCommand(nId);
        }
        break;
    }
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of a system command itself, so they are masked off before
        // the comparison: 0xF103 still counts as SC_KEYMENU, 0xF100.
        if ((wParam & 0xFFF0) == SC_KEYMENU) {
            // The keyboard never opens the system menu: Alt alone becomes a key of the game.
            SendMessage(hWnd, WM_KEYDOWN, static_cast<WPARAM>(VK_LMENU), 0);
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        OnMouseMessage(hWnd, uMsg, wParam, lParam);
        break;
    default:
        break;
    }
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

// Returns true only when the focused edit box handled a clipboard key, which ends the message.
// False lets DefWindowProc see the key too, even when a shortcut command was issued. The caller
// makes sure that m_pEventTranslator is not null.
bool NewApp::OnKeyDownMessage(int nKey, SceneInterface* pScene) {
    EventTranslator* pTranslator = m_pEventTranslator;
    const bool bCtrl = IsHeld(VK_CONTROL);
    const bool bShift = IsHeld(VK_SHIFT);
    pTranslator->m_nCtrlHeld = bCtrl ? 1 : 0;
    pTranslator->m_nShiftHeld = bShift ? 1 : 0;
    if (SEditableText* pEdit = FocusedEditBox(pScene)) {
        int32_t nHandled = 0;
        if ((bCtrl && nKey == 'V') || (bShift && nKey == VK_INSERT)) {
            nHandled = pEdit->PasteFromClipboard();
        } else if (bCtrl && (nKey == 'C' || nKey == 'X')) {
            nHandled = pEdit->CopyToClipboard(nKey == 'X' ? 1 : 0);
        }
        // A clipboard call that returns 0 falls through, so the key still gets its chance as a
        // shortcut or an ordinary key.
        if (nHandled != 0) {
            return true;
        }
    }
    // A shortcut replaces the ordinary key-down: Ctrl with minus gives the scene 40048 and the
    // translator no OnKeyDown. Ctrl+A has no command, so it reaches the translator with
    // m_nCtrlHeld set to 1.
    if (nKey != VK_CONTROL && pScene != nullptr && bCtrl) {
        const int nCommand = CtrlShortcutCommand(nKey);
        if (nCommand != 0) {
            pScene->OnCommand(nCommand);
            return false;
        }
    }
    pTranslator->OnKeyDown(nKey);
    return false;
}

void NewApp::OnMouseMessage(HWND hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    // Mode 0 hides the system cursor, and mode 2 follows the game cursor's frame for frames 0 and
    // 1. Other modes and frames leave the cursor as it was last set.
    if (g_nSystemCursorMode == 0) {
        SetCursor(nullptr);
    } else if (g_nSystemCursorMode == 2) {
        const int nFrame = g_pCursor != nullptr ? g_pCursor->m_Sprite.m_nFrame : 0;
        if (nFrame == 0 || nFrame == 1) {
            SetCursor(m_ahCursors[nFrame]);
        }
    }
    if (m_pEventTranslator == nullptr) {
        return;
    }
    // These macros keep the sign, which matters when the mouse is captured and moves left of or
    // above the client area.
    int32_t nX = GET_X_LPARAM(lParam);
    int32_t nY = GET_Y_LPARAM(lParam);
    RECT rcClient{};
    if (m_pRenderDevice != nullptr && GetClientRect(hWnd, &rcClient) && rcClient.right > 0 && rcClient.bottom > 0) {
        // Scales from the client area's pixels to render coordinates: at a render width of 1024 in
        // a client area 800 wide, x 400 becomes 512. The size check above keeps a minimized
        // window's empty client area from being a divisor.
        nX = MulDiv(nX, static_cast<int32_t>(m_uRenderWidth), rcClient.right);
        nY = MulDiv(nY, static_cast<int32_t>(m_uRenderHeight), rcClient.bottom);
    }
    m_pEventTranslator->OnMouse(uMsg, static_cast<uint32_t>(wParam), nX, nY);
}

void NewApp::OnActivate(HWND hWnd, WPARAM wParam, LPARAM) {
    if (CurrentAppScene() != nullptr) {
        // Enters WndProc again, which puts in the game's display flags for the zero lParam.
        SendMessage(hWnd, WM_IME_SETCONTEXT, 0, 0);
    }
    if (LOWORD(wParam) != WA_INACTIVE) {
        if (m_pEventTranslator != nullptr) {
            // When the player leaves with Alt+Tab, the release of Alt goes to another window.
            // Without this reset, here and on deactivation, Alt would seem held after the return.
            m_pEventTranslator->m_nAltHeld = 0;
        }
        if (m_pMusicPlayer != nullptr) {
            m_pMusicPlayer->SetVolume(0, m_pMusicPlayer->m_nVolume);
        }
        m_nWindowActive = 1;
        return;
    }
    // A fullscreen window that loses activation is shown maximized again, and the early return
    // skips the muting and leaves m_nWindowActive unchanged.
    if (g_bWindowClosing == 0 && m_pRenderDevice != nullptr && m_nFullscreen != 0) {
        ShowWindow(hWnd, SW_SHOWMAXIMIZED);
        return;
    }
    if (m_pEventTranslator != nullptr) {
        m_pEventTranslator->m_nAltHeld = 0;
    }
    if (m_pMusicPlayer != nullptr) {
        m_pMusicPlayer->SetVolume(0, kMusicSilent);
    }
    m_nWindowActive = 0;
}

// Outside the field, or once g_nExitConfirmed is set, the window closes at once. In the field, a
// close ends early while ToggleExitCountdown returns nonzero; otherwise the first one sends the
// leave request, and a later one closes the window when kLeaveWaitMs have passed.
LRESULT NewApp::OnClose(HWND hWnd) {
    SceneInterface* pScene = CurrentAppScene();
    if (pScene != nullptr && pScene->GetSceneId() == kSceneKindField && g_nExitConfirmed == 0) {
        if (ToggleExitCountdown() != 0) {
            return 0;
        }
        const uint32_t uNow = m_pTimerManager != nullptr ? m_pTimerManager->GetServerTime() : g_nGameTime;
        if (g_nLeaveRequestTime == 0) {
            // A close from kLeaveWaitMs after this on closes the window.
            SendLeaveGameRequest(pScene, uNow);
            return 0;
        }
        // Unsigned subtraction stays right when the clock wraps: a stamp of 0xFFFFFF00 and a time
        // of 0x100 give 0x200, or 512 ms.
        if (uNow - g_nLeaveRequestTime < kLeaveWaitMs) {
            return 0;
        }
    }
    EmptyHook();
    Shutdown();
    CloseClientLog();
    g_bWindowClosing = 1;
    DestroyWindow(hWnd);
    // DestroyWindow sends its last messages synchronously through WndProc, so the handles are
    // cleared only after it returns.
    if (m_hWnd == hWnd) {
        m_hWnd = nullptr;
        g_hwnd = nullptr;
    }
    // WndProc has no case for WM_DESTROY, so the quit message that ends the message loop is posted
    // here.
    PostQuitMessage(0);
    g_nLeaveRequestTime = 0;
    return 0;
}
