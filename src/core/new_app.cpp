// NewApp: construction, NewApp::Create (display record, resolution, window, game tables, item help),
// the destructor, the intro-video window and the application object's globals.
#include "core/new_app.h"

#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/music_player.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "core/startup_globals.h"
#include "fieldtools/premium_texts.h"
#include "packs/item_name_text.h"
#include "packs/language.h"
#include "packs/translation_text.h"
#include "platform/base/file.h"
#include "platform/win/display_modes.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"
#include "render/jblur.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "rules/data_files.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "world/kx_font2.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Builds the application object, prepares settings, window and game data, and takes them down
// again. The constructor publishes g_pApp, through which the window procedure and the device's
// active hook reach the object. Create reads the display record first, because the window depends
// on it, then opens the window, loads the tables and help texts and ends in InitSystems. It
// returns 0 on failure and leaves the clean-up to the destructor, which copes with a half-finished
// start.
NewApp* g_pApp = nullptr;
int32_t g_nQualityLevel = 1;
// Create sets it to the opposite of record word 11: 1 when that word is zero or negative,
// otherwise 0.
int32_t g_nTextureLoadSwitch = 0;

namespace {

constexpr const char* kWindowClassName = "QEL";
constexpr const char* kDefaultWindowTitle = "Q.E.L";
constexpr const char* kCompanionProgram = "Change.exe";

// Messages that arrive while no application object exists get the default handling.
plat::LRESULT GameWindowProc(plat::HWND hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam) {
    if (g_pApp != nullptr) {
        return g_pApp->WndProc(hWnd, uMsg, wParam, lParam);
    }
    return plat::DefWindowProc(hWnd, uMsg, wParam, lParam);
}

int16_t Word(const DisplayRecord& rRecord, int nIndex) {
    return rRecord.m_aWords[nIndex];
}

// The render framework's pause count reaches the application's active flag here: no frame runs while the
// device is paused (a mode toggle, a failed toggle whose fatal box closes the window).
void SetAppActiveFromDevice(bool bActive) {
    if (g_pApp != nullptr) {
        g_pApp->m_nActive = bActive ? 1 : 0;
    }
}

} // namespace

// The product is formed in 64 bits, so it cannot overflow. MulDiv(7, 1, 2) adds half of 2 and
// gives 8 / 2 = 4; MulDiv(-7, 1, 2) subtracts it and gives -8 / 2 = -4. A zero divisor or a result
// beyond 32 bits gives -1, which a caller cannot tell from a true -1.
int32_t MulDiv(int32_t nA, int32_t nB, int32_t nC) {
    if (nC == 0) {
        return -1;
    }
    int64_t nProduct = static_cast<int64_t>(nA) * nB;
    int64_t nHalf = (nC < 0 ? -static_cast<int64_t>(nC) : nC) / 2;
    // Rounded half away from zero, as the system's MulDiv does.
    int64_t nResult = ((nProduct < 0) != (nC < 0)) ? (nProduct - ((nC < 0) ? -nHalf : nHalf)) / nC
                                                   : (nProduct + ((nC < 0) ? -nHalf : nHalf)) / nC;
    if (nResult > INT32_MAX || nResult < INT32_MIN) {
        return -1;
    }
    return static_cast<int32_t>(nResult);
}

KXVideoWnd::KXVideoWnd(int32_t) {}
KXVideoWnd::~KXVideoWnd() = default;
// Create takes 0 as "no video", deletes the window object and goes straight on to InitSystems.
int KXVideoWnd::Open(const char*) {
    return 0;
}

NewApp::NewApp() {
    // Set before the hook is registered, since the hook finds the object through this pointer.
    g_pApp = this;
    SetAppActiveHook(SetAppActiveFromDevice);
    // The companion program is a Windows program: it is not started here (it is deleted by Create).
    BuildSpreadTable();
    LoadStringTable();
    LoadStringDefText();
    OpenClientLog(kClientLogFileName);
    WriteStringTableNote();
    const char* szTitle = GetSettings().m_szWindowTitle;
    // At most 63 characters of the title are kept; an empty setting falls back to the default
    // title.
    std::snprintf(m_szWindowTitle, sizeof(m_szWindowTitle), "%.63s",
                  szTitle[0] != '\0' ? szTitle : kDefaultWindowTitle);
    m_nWindowActive = 1;
    m_bySceneHandlerByte = 0;
    m_nSceneHandlerWord = -1;
}

NewApp::~NewApp() {
    if (m_nFullscreen != 0) {
        if (m_pRenderDevice != nullptr) {
            m_pRenderDevice->RestoreDesktopMode();
        } else {
            // Without a render device the desktop mode is restored directly; a null mode returns
            // to the system's stored settings.
            plat::ChangeDisplaySettings(nullptr, 0);
        }
    }
    // Whatever a failed start left, and what the shut-down leaves to the end of the process.
    ReleaseManagers();
    m_pBlur.reset();
    // The global is compared and cleared while the socket still exists, so it never points to a
    // freed one. A global that names another socket is left alone.
    if (g_pSecondSocket == m_pSecondSocket.get()) {
        g_pSecondSocket = nullptr;
    }
    m_pSecondSocket.reset();
    for (plat::HCURSOR& hCursor : m_ahCursors) {
        plat::DestroyCursor(hCursor);
        hCursor = nullptr;
    }
    plat::DeleteBitmapResource(m_hOwnerDrawBitmap);
    m_hOwnerDrawBitmap = nullptr;
    // The window may already have been closed, so its handle is checked before it is destroyed.
    if (m_hWnd != nullptr && plat::IsWindow(m_hWnd)) {
        plat::DestroyWindow(m_hWnd);
    }
    if (g_hwnd == m_hWnd) {
        g_hwnd = nullptr;
    }
    CloseClientLog();
    m_vLayout.clear();
    // Cleared last, because messages sent while the window is being destroyed still go through
    // g_pApp to WndProc.
    if (g_pApp == this) {
        g_pApp = nullptr;
    }
}

// Walks the mode list until the system reports no further entry. Size and colour depth must match
// exactly; the refresh rate is not compared.
bool NewApp::IsDisplayModeAvailable(uint32_t uWidth, uint32_t uHeight, uint32_t uBits) {
    plat::DEVMODE mode;
    for (uint32_t i = 0; plat::EnumDisplaySettings(i, &mode); ++i) {
        if (mode.dmPelsWidth == uWidth && mode.dmPelsHeight == uHeight && mode.dmBitsPerPel == uBits) {
            return true;
        }
    }
    return false;
}

void NewApp::CreateGameWindow() {
    plat::WindowClass windowClass;
    windowClass.szClassName = kWindowClassName;
    windowClass.uStyle = plat::CS_DBLCLKS;
    windowClass.pfnWndProc = GameWindowProc;
    windowClass.nIconId = kGameIconId;
    plat::RegisterClass(windowClass);
    m_dwWindowStyle =
        m_nFullscreen != 0 ? plat::WS_POPUP : (plat::WS_CAPTION | plat::WS_SYSMENU | plat::WS_MINIMIZEBOX);
    plat::RECT rc{0, 0, static_cast<plat::LONG>(m_uRenderWidth), static_cast<plat::LONG>(m_uRenderHeight)};
    // Grows the rectangle by the frame and caption, so that the client area gets the full render
    // size. Its left and top can become negative, hence the differences below.
    plat::AdjustWindowRect(&rc, m_dwWindowStyle, false);
    const int nWidth = rc.right - rc.left;
    const int nHeight = rc.bottom - rc.top;
    // Centres the window on the screen: an 800 by 600 popup on a 1920 by 1080 screen starts at 960
    // - 400 = 560 and 540 - 300 = 240.
    const int nLeft = plat::GetSystemMetrics(plat::SM_CXSCREEN) / 2 - nWidth / 2;
    const int nTop = plat::GetSystemMetrics(plat::SM_CYSCREEN) / 2 - nHeight / 2;
    m_hWnd = plat::CreateWindow(kWindowClassName, m_szWindowTitle, m_dwWindowStyle, nLeft, nTop, nWidth, nHeight);
    if (m_hWnd != nullptr && m_nFullscreen != 0) {
        plat::SetWindowFullscreen(m_hWnd, true);
    }
    // The sockets and music players use this global as the target of their events, so it must be
    // set before they start.
    g_hwnd = m_hWnd;
}

int NewApp::Create(void* hInstance, int32_t nFullscreen) {
    m_uColorDepth = 16;
    m_uRenderWidth = 800;
    m_uRenderHeight = 600;
    m_nSoundVolume = 0;
    m_hInstance = hInstance;
    m_nFullscreen = nFullscreen;
    LoadEffectStrings();

    // The settings are applied to the record before any of its words is read, so the words below
    // already include them.
    ReadConfigBin(m_DisplayRecord);
    ApplySettingsToDisplay(m_DisplayRecord);
    const int32_t nType = LoadResolutionConfig(Word(m_DisplayRecord, 0));
    LoadResolutionLayout(nType);

    m_nSoundVolume = Word(m_DisplayRecord, 2);
    m_nMusicVolume = Word(m_DisplayRecord, 3);
    g_nBrightness = std::clamp<int>(Word(m_DisplayRecord, 5), 0, 100);
    // Word 6 equal to 1 selects mode 0; other values select mode 2, for which the two cursors are
    // loaded here.
    g_nSystemCursorMode = Word(m_DisplayRecord, 6) == 1 ? 0 : 2;
    if (g_nSystemCursorMode == 2) {
        m_ahCursors[0] = plat::LoadCursorResource(kCursorNormalId);
        m_ahCursors[1] = plat::LoadCursorResource(kCursorActionId);
        plat::SetCursor(m_ahCursors[0]);
    }
    m_nServerSelectValue = Word(m_DisplayRecord, 7);
    // A negative word keeps the caller's nFullscreen. Otherwise 0 means full screen and a positive
    // value means a window.
    if (Word(m_DisplayRecord, 8) >= 0) {
        m_nFullscreen = Word(m_DisplayRecord, 8) == 0 ? 1 : 0;
    }
    g_nMouseInvert = Word(m_DisplayRecord, 10) > 0 ? 1 : 0;
    g_nTextureLoadSwitch = Word(m_DisplayRecord, 11) <= 0 ? 1 : 0;
    g_nChatLineLock = Word(m_DisplayRecord, 12);
    const ClientSettings& rSettings = GetSettings();
    // Quality outside 0..2 becomes 1. Antialias settings below 2 switch it off, and higher ones
    // drop by one, so 4 gives level 3.
    g_nQualityLevel = rSettings.m_nQuality >= 0 && rSettings.m_nQuality <= 2 ? rSettings.m_nQuality : 1;
    g_nAntialiasLevel = rSettings.m_nAntialias >= 2 ? rSettings.m_nAntialias - 1 : 0;
    g_nTextureDetail = 30;

    LoadServerGroupNames();
    // An existing window is kept. A new one takes its style and size from the values set above,
    // and it has to come before the tables so that the error boxes have an owner.
    if (m_hWnd == nullptr) {
        CreateGameWindow();
    }

    if (!LoadGameTables()) {
        plat::MessageBoxA(m_hWnd, "Initialize Data Failed", "Error", plat::kMB_OK);
        WriteLogRaw("Initialize Data Failed\r\n");
        CloseClientLog();
        return 0;
    }
    BuildPremiumKeyTexts();
    ClearPremiumChestTexts();
    BuildPremiumBoxTexts();
    LoadAttributeMap();
    LoadItemIcons();
    LoadItemNames();
    LoadItemNameText();
    LoadUIStrings();
    ApplyLoginTextOverrides();
    LoadItemPrices();

    m_pVideoWnd = new KXVideoWnd(m_nFullscreen);
    const bool bVideoOpened = m_pVideoWnd->Open("QEL.avi") != 0;
    if (!bVideoOpened) {
        delete m_pVideoWnd;
        m_pVideoWnd = nullptr;
    }

    // Cleared before the help loaders run, so no text of an earlier Create remains.
    std::memset(g_aItemHelp, 0, sizeof(g_aItemHelp));
    // The companion program of the Windows version, by its full path in the program's folder.
    const std::string strCompanion = plat::GetExecutableFolder() + "/" + kCompanionProgram;
    if (plat::FileExists(strCompanion.c_str())) {
        plat::DeleteFile(strCompanion.c_str());
    }
    LoadMixHelp();
    if (!LoadItemHelp()) {
        plat::MessageBoxA(m_hWnd, "Can't open itemhelp.dat", "Error", plat::kMB_OK);
        return 0;
    }
    // With an open video Create succeeds without calling InitSystems, which then still has to be
    // run.
    if (m_pVideoWnd != nullptr) {
        return 1;
    }
    return InitSystems();
}

void NewApp::OnCreate(plat::HWND, plat::WPARAM, plat::LPARAM) {
    // The bitmap is loaded once; a repeated call keeps the handle that the destructor frees.
    if (m_hOwnerDrawBitmap == nullptr) {
        m_hOwnerDrawBitmap = plat::LoadBitmapResource(kOwnerDrawBitmapId);
    }
}

// Member and global change together, so code using either sees the same manager; null clears both.
void NewApp::SetObjectManager(ObjectManager* pManager) {
    m_pObjectManager = pManager;
    g_pObjectManager = pManager;
}

EventTranslator* NewApp::GetEventTranslator() {
    return m_pEventTranslator;
}
