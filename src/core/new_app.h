// NewApp: the application object. It owns the game window and every manager, reads the start-up files
// (Config.bin, the resolution and layout files, sn.bin, Music.txt, itemhelp.dat, Mixhelp.dat), starts
// the managers in their fixed order, runs the main loop and the window procedure, and takes it all down.
#pragma once
#include "core/core_messages.h"
#include "packs/settings.h"
#include "platform/win/accelerator.h"
#include "platform/win/message_queue.h"
#include "platform/win/resources.h"

#include <cstdint>
#include <memory>
#include <vector>

class RenderDevice;
class SoundManager;
class MusicPlayer;
class EventTranslator;
class TimerManager;
class ObjectManager;
class GameSocket;
class JBlur;
class KXFont2;
class SceneInterface;

constexpr int kWindowTitleSize = 64;
constexpr int kServerHostSize = 128;
constexpr int kServerGroupCount = 11;
constexpr int kServerGroupNameSize = 16;
constexpr int kItemHelpRecords = 10000;
constexpr int kItemHelpLines = 9;
constexpr int kHelpTextSize = 128;
constexpr int kMixHelpRecords = 11500;
constexpr int kMixHelpBlocks = 1500;

// Resource ids of the program's own resources.
constexpr int kAcceleratorTableId = 109;
constexpr int kGameIconId = 107;
constexpr int kOwnerDrawBitmapId = 171;
constexpr int kCursorNormalId = 129;
constexpr int kCursorActionId = 130;

// A second close within this much game time after the leave request is ignored.
constexpr uint32_t kLeaveWaitMs = 3000;

// Window states of the main loop.
constexpr int kWindowStateNormal = 0;
constexpr int kWindowStateBackground = 1;
constexpr int kWindowStateMinimised = 2;
constexpr int kWindowStatePowerSave = 3;

// The resolution file's record of the chosen type.
struct ResolutionRecord {
    uint8_t m_bFound = 0;
    int32_t m_nType = 0;
    int32_t m_nDesignWidth = 0;
    int32_t m_nDesignHeight = 0;
    float m_fScaleX = 0.0f;
    float m_fScaleY = 0.0f;
    int32_t m_nFontHeight = 0;
};

// One line of a layout file: two keys naming a control of a scene layout, then its rectangle.
struct LayoutRecord {
    int32_t m_anKeys[2];
    int32_t m_nX;
    int32_t m_nY;
    int32_t m_nWidth;
    int32_t m_nHeight;
};
static_assert(sizeof(LayoutRecord) == 24);

// "itemhelp.dat": nine colours and nine description lines per item code.
struct ItemHelpRecord {
    uint32_t m_adwColors[kItemHelpLines];
    char m_aszTexts[kItemHelpLines][kHelpTextSize];
};
static_assert(sizeof(ItemHelpRecord) == 1188);

// "Mixhelp.dat": nine 16-bit colours, a value, nine lines and a name per record.
struct MixHelpRecord {
    uint16_t m_awColors[kItemHelpLines];
    uint16_t m_wValue;
    char m_aszTexts[kItemHelpLines][kHelpTextSize];
    char m_szName[kHelpTextSize];
};
static_assert(sizeof(MixHelpRecord) == 1300);

extern ItemHelpRecord g_aItemHelp[kItemHelpRecords];
extern MixHelpRecord g_aMixHelp[kMixHelpRecords];
// "sn.bin": the server groups in list order.
extern int32_t g_anServerGroupNumbers[kServerGroupCount];
extern char g_aszServerGroupNames[kServerGroupCount][kServerGroupNameSize];
// 0..2, 1 by default (the skinned-model animation reads it).
extern int32_t g_nQualityLevel;
// 1 when Config.bin word 11 is 0 or below (the texture loaders read it).
extern int32_t g_nTextureLoadSwitch;

// The window procedure's program-wide state.
extern uint32_t g_nLeaveRequestTime;
extern int32_t g_bWindowClosing;
extern uint32_t g_dwLastPacketStamp;
extern uint32_t g_dwLastTimeSyncCheck;

// The intro-video window: opening always fails, so no video is ever shown.
class KXVideoWnd {
public:
    explicit KXVideoWnd(int32_t nFullscreen);
    virtual ~KXVideoWnd();
    int Open(const char* szFileName);
};

// The steps of NewApp::InitSystems that can fail outside the data; tests replace them to make a step fail.
struct AppStartupSteps {
    bool (*pfnInitDirectInput)(EventTranslator* pTranslator, plat::HWND hWnd);
    int (*pfnInitIme)(EventTranslator* pTranslator);
    bool (*pfnStartupWinsock)(GameSocket* pSocket);
};
AppStartupSteps& GetAppStartupSteps();
// Back to the real steps.
// test seam: tests go back to the program's start state
void ResetAppStartupSteps();

class NewApp {
public:
    // Current folder: the caller made it the game folder (the entry point does so first thing).
    NewApp();
    virtual ~NewApp();
    NewApp(const NewApp&) = delete;
    NewApp& operator=(const NewApp&) = delete;

    // 1 when the game can run, 0 when start-up failed (shown and logged).
    virtual int Create(void* hInstance, int32_t nFullscreen);
    virtual int Shutdown();
    // The main loop; the WM_QUIT code.
    virtual int Run();
    virtual void OnCreate(plat::HWND hWnd, plat::WPARAM wParam, plat::LPARAM lParam);
    virtual int RenderFrame();
    virtual void SetObjectManager(ObjectManager* pManager);
    virtual EventTranslator* GetEventTranslator();

    int InitSystems();
    plat::HWND GetWindowHandle() const { return m_hWnd; }
    void ReservedHook(int32_t) {}
    bool IsDisplayModeAvailable(uint32_t uWidth, uint32_t uHeight, uint32_t uBits);
    int32_t LoadResolutionConfig(int32_t nType);
    void LoadResolutionLayout(int32_t nType);
    void LoadServerGroupNames();
    void LoadMusicList();
    void LoadMixHelp();
    // "itemhelp.dat"; false when it cannot be opened.
    bool LoadItemHelp();

    // Main loop parts.
    int GetWindowState();
    // The frame interval of a window state, 0 for no pacing.
    static uint32_t GetFrameInterval(int nState);
    // One pass of the loop without a message: pacing, then a frame. False when it only waited.
    bool RunFrame();
    void DrawPowerSaveScreen();

    // The window procedure's body.
    plat::LRESULT WndProc(plat::HWND hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
    void OnSocketNotification(GameSocket* pSocket, plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnClose(plat::HWND hWnd);
    void OnActivate(plat::HWND hWnd, plat::WPARAM wParam, plat::LPARAM lParam);
    // True when the key was taken (clipboard keys of an edit box).
    bool OnKeyDownMessage(int nKey, SceneInterface* pScene);
    void OnMouseMessage(plat::HWND hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
    void OnInputLanguageChange(plat::HWND hWnd);
    void ShowImeCandidateList(plat::HWND hWnd);
    void PlaceImeWindows(plat::HWND hWnd);

    plat::HWND m_hWnd = nullptr;
    int32_t m_nActive = 0;
    uint32_t m_dwWindowStyle = 0;
    uint32_t m_uRenderWidth = 800;
    uint32_t m_uRenderHeight = 600;
    uint32_t m_uColorDepth = 16;
    int32_t m_nFullscreen = 0;
    char m_szWindowTitle[kWindowTitleSize] = {};
    char m_szServerHost[kServerHostSize] = {};
    int32_t m_nServerPort = 0;
    // The managers; each is deleted by Shutdown (the second socket and the blur object at the end).
    RenderDevice* m_pRenderDevice = nullptr;
    SoundManager* m_pSoundManager = nullptr;
    KXVideoWnd* m_pVideoWnd = nullptr;
    MusicPlayer* m_pMusicPlayer = nullptr;
    EventTranslator* m_pEventTranslator = nullptr;
    TimerManager* m_pTimerManager = nullptr;
    ObjectManager* m_pObjectManager = nullptr;
    GameSocket* m_pMainSocket = nullptr;
    int32_t m_nSoundVolume = 0;
    int32_t m_nMusicVolume = 0;
    int32_t m_nWindowActive = 1;
    plat::HRSRCBITMAP m_hOwnerDrawBitmap = nullptr;
    uint8_t m_bySceneHandlerByte = 0;
    int32_t m_nSceneHandlerWord = -1;
    std::unique_ptr<JBlur> m_pBlur;
    ResolutionRecord m_Resolution;
    std::vector<LayoutRecord> m_vLayout;
    int32_t m_nPowerSave = 0;
    int32_t m_nWaitMouseRelease = 0;
    uint32_t m_dwLastFrameTick = 0;

    // Kept from the display record for the server-select scene (word 7).
    int32_t m_nServerSelectValue = 0;
    void* m_hInstance = nullptr;
    DisplayRecord m_DisplayRecord{};
    plat::HACCEL m_hAccel = nullptr;
    plat::HCURSOR m_ahCursors[2] = {};
    // The power-save screen's two lines, made on first use.
    std::unique_ptr<KXFont2> m_apPowerSaveText[2];
    std::unique_ptr<GameSocket> m_pSecondSocket;

private:
    void CreateGameWindow();
    void ReleaseManagers();
};

extern NewApp* g_pApp;

// MulDiv: a x b / c rounded to the nearest, -1 when c is 0.
int32_t MulDiv(int32_t nA, int32_t nB, int32_t nC);
