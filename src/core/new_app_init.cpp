// NewApp::InitSystems (the managers in their fixed order) and NewApp::Shutdown.
#include "core/new_app.h"

#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/music_player.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "core/startup_globals.h"
#include "models/models_services.h"
#include "platform/win/message_box.h"
#include "render/jblur.h"
#include "render/render_device.h"
#include "rules/client_log.h"

#include <algorithm>

namespace {

// Builds the managers one after another and later takes them down. The window must exist first,
// because rendering, sound and input are given its handle. Rendering, input, IME, Winsock or blur
// failure ends InitSystems with 0, while failed sound is dropped and the start goes on. Managers
// made before a failure stay in their members, where ReleaseManagers finds them. Three of the
// steps are called through a replaceable table of function pointers.
bool InitDirectInputStep(EventTranslator* pTranslator, plat::HWND hWnd) {
    return pTranslator->InitDirectInput(hWnd);
}

int InitImeStep(EventTranslator* pTranslator) {
    return pTranslator->InitIme();
}

bool StartupWinsockStep(GameSocket* pSocket) {
    return pSocket->StartupWinsock();
}

AppStartupSteps MakeRealSteps() {
    return AppStartupSteps{InitDirectInputStep, InitImeStep, StartupWinsockStep};
}

// Sound and music settings 1..100 to hundredths of a decibel.
int32_t SoundVolumeToHundredthsDb(int32_t nVolume) {
    // 100 gives 0 (full volume), 50 gives -1250 and 1 gives -2475. The clamp keeps settings above
    // 100 from going over 0.
    return std::clamp(nVolume * 25 - 2500, -2500, 0);
}

int32_t MusicVolumeToHundredthsDb(int32_t nVolume) {
    // A steeper scale than for sound: 50 gives -1500, 1 gives -2970.
    return nVolume * 30 - 3000;
}

} // namespace

AppStartupSteps& GetAppStartupSteps() {
    // Made on first use and returned by reference, so a replaced step stays in force for later
    // InitSystems calls until it is reset.
    static AppStartupSteps s_steps = MakeRealSteps();
    return s_steps;
}

void ResetAppStartupSteps() {
    GetAppStartupSteps() = MakeRealSteps();
}

int NewApp::InitSystems() {
    m_pRenderDevice = new RenderDevice(m_uRenderWidth, m_uRenderHeight, m_uColorDepth, m_nFullscreen);
    if (m_nFullscreen != 0) {
        m_pRenderDevice->ApplyDisplayMode();
    }
    if (!m_pRenderDevice->Init(m_hWnd)) {
        plat::MessageBoxA(m_hWnd, "Initialize Render Failed.", "Error", plat::kMB_OK);
        WriteLogRaw("Initialize Render Failed\r\n");
        return 0;
    }

    // A volume of 0 means no sound manager is made, so m_pSoundManager can be null in a running
    // game. The same holds for the music player below.
    if (m_nSoundVolume > 0) {
        LoadMusicList();
        m_pSoundManager = new SoundManager();
        if (m_pSoundManager->Initialize(m_hWnd, plat::DSSCL_PRIORITY, 2, 22050, 16) < 0) {
            WriteLogLine("Initialize Sound Failed\r\n");
            // Setting the pointer to null after the delete marks sound as absent and keeps
            // ReleaseManagers from deleting it again.
            delete m_pSoundManager;
            m_pSoundManager = nullptr;
        } else {
            m_pSoundManager->SetVolume(SoundVolumeToHundredthsDb(m_nSoundVolume));
        }
    }

    if (m_nMusicVolume > 0) {
        m_pMusicPlayer = new MusicPlayer(1, MusicVolumeToHundredthsDb(m_nMusicVolume));
        m_pMusicPlayer->SetVolume(0, m_pMusicPlayer->m_nVolume);
    }

    m_pEventTranslator = new EventTranslator();
    if (!GetAppStartupSteps().pfnInitDirectInput(m_pEventTranslator, m_hWnd)) {
        WriteLogLine("Initialize Interface Failed\r\n");
        return 0;
    }
    if (GetAppStartupSteps().pfnInitIme(m_pEventTranslator) == 0) {
        WriteLogLine("Initialize IME Failed\r\n");
        return 0;
    }

    m_pTimerManager = new TimerManager();

    SetObjectManager(new ObjectManager());
    m_pObjectManager->InvalidateDeviceObjects();
    m_pObjectManager->RestoreDeviceObjects();

    m_pTimerManager->Start();

    m_pMainSocket = new GameSocket();
    if (!GetAppStartupSteps().pfnStartupWinsock(m_pMainSocket)) {
        WriteLogLine("Initialize Socket Failed\r\n");
        return 0;
    }
    // The global is set once Winsock has started, so a failed start does not publish the socket.
    g_pMainSocket = m_pMainSocket;
    m_pSecondSocket = std::make_unique<GameSocket>();
    // A borrowed pointer: m_pSecondSocket keeps the ownership.
    g_pSecondSocket = m_pSecondSocket.get();

    m_pTimerManager->SetServerTime(0);
    // The device paused itself when it was made. The start-up is over, so no pause is left: otherwise a later
    // mode toggle (a pause, then its resume) would leave the frames stopped for good.
    while (D3DDevice::GetPauseCount() > 0) {
        m_pRenderDevice->Pause(false);
    }
    // Run polls for messages and draws frames from this value on; at 0 it blocks in GetMessage.
    m_nActive = 1;

    uint32_t uTextureMegabytes = 0;
    if (m_pRenderDevice->m_pDevice != nullptr) {
        uTextureMegabytes = m_pRenderDevice->m_pDevice->GetAvailableTextureMem() / (1024u * 1024u);
    }
    // Little texture memory caps the detail: 60 MB allows at most 20, 50 MB at most 10, and 48 MB
    // or less forces 0. std::min keeps a lower setting as it is. Without a device the size counts
    // as 0, so the detail becomes 0 too.
    if (uTextureMegabytes <= 64) {
        g_nTextureDetail = uTextureMegabytes > 56   ? std::min(g_nTextureDetail, 20)
                           : uTextureMegabytes > 48 ? std::min(g_nTextureDetail, 10)
                                                    : 0;
    }

    m_pBlur = std::make_unique<JBlur>();
    return m_pBlur->Init() != 0 ? 1 : 0;
}

void NewApp::ReleaseManagers() {
    // The object manager goes first, while the timer, render device and sockets still exist.
    // Deleting a null pointer does nothing, so this also works after a start that stopped halfway.
    if (m_pObjectManager != nullptr) {
        delete m_pObjectManager;
        m_pObjectManager = nullptr;
        g_pObjectManager = nullptr;
    }
    delete m_pTimerManager;
    m_pTimerManager = nullptr;
    delete m_pRenderDevice;
    m_pRenderDevice = nullptr;
    delete m_pSoundManager;
    m_pSoundManager = nullptr;
    if (m_pMainSocket != nullptr) {
        // Close needs the live object, so it comes before the delete.
        m_pMainSocket->Close();
        delete m_pMainSocket;
        m_pMainSocket = nullptr;
    }
    delete m_pMusicPlayer;
    m_pMusicPlayer = nullptr;
    delete m_pVideoWnd;
    m_pVideoWnd = nullptr;
    delete m_pEventTranslator;
    m_pEventTranslator = nullptr;
    g_pMainSocket = nullptr;
    plat::DeleteBitmapResource(m_hOwnerDrawBitmap);
    m_hOwnerDrawBitmap = nullptr;
}

int NewApp::Shutdown() {
    // The second socket and the blur object are not released here; their unique_ptr members free
    // them when NewApp is destroyed.
    FreeSkeletonDefBuffers();
    ReleaseManagers();
    return 1;
}
