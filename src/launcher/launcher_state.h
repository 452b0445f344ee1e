// The launcher window's state record, its one instance and the functions of its window, painting and
// geometry that work on it.
#pragma once
#include "launcher/launcher_layout.h"
#include "platform/draw2d/gdiplus.h"
#include "platform/win/window_ex.h"

#include <cstdint>
#include <memory>
#include <string>

// Timers of the launcher window.
constexpr uintptr_t kLauncherCloseTimer = 1;     // 400 ms after a self-update: close
constexpr uintptr_t kLauncherCountdownTimer = 2; // 1000 ms: one tick of the auto start
constexpr uint32_t kLauncherCloseDelayMs = 400;
constexpr uint32_t kLauncherCountdownTickMs = 1000;
// How long Start (and a close during the update) waits for the worker.
constexpr uint32_t kLauncherWorkerWaitMs = 5000;

struct LauncherState {
    plat::HWND hWindow = nullptr;
    int nWidth = kLauncherDefaultWidth;
    int nHeight = kLauncherDefaultHeight;
    std::unique_ptr<plat::Gdiplus::Bitmap> pBackground;
    std::unique_ptr<plat::Gdiplus::Bitmap> pScaledBackground;
    std::u16string strTitle;
    std::u16string strNotice;
    std::u16string strStatus;
    std::u16string strLinkText;
    std::u16string strLinkAddress; // empty: no link button
    uint32_t dwAccentColour = MakeArgb(255, 176, 124, 44);
    uint32_t dwTextColour = MakeArgb(255, 255, 255, 255);
    int nProgress = 0; // per mille
    bool bReady = false;
    int nCountdown = 0; // seconds; 0: no countdown
    bool bStarting = false;
    uintptr_t uGdiplusToken = 0;
    int nResult = 0; // 0 end the program, 1 start the game
    int nHover = -1;
    int nPressed = -1;
    int nNoticeScroll = 0;
    int nNoticeTextHeight = 0;
    plat::RECT aButtons[kLauncherButtonCount] = {};
    plat::RECT rcNoticeHit = {};
    plat::RECT rcNoticeArea = {};
};

// Set while the launcher runs (RunLauncher to CloseLauncherWindow); main thread only.
extern LauncherState* g_pLauncher;
// The one state, made on first use and kept to the end of the program.
LauncherState& GetLauncherState();

// RunLauncher in its three steps: the window with its worker (false: none could be made, nothing is
// left open), the message loop until Start or a close, and the end (1: the game goes on and the window
// stays open).
bool OpenLauncherWindow();
void RunLauncherMessageLoop();
int FinishLauncherRun();

plat::LRESULT LauncherWindowProc(plat::HWND hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
void OnLauncherButton(LauncherState& rState, int nIndex);
void StartLauncherGame(LauncherState& rState);
void CancelAutoStart(LauncherState& rState);

// Picture, title, link and colours from the settings and the language pack.
void LoadLauncherBackground(LauncherState& rState);
// Size from the picture and the work area, layout, scaled picture, and the window's place.
void FitLauncherWindow(LauncherState& rState);
void LayoutLauncher(LauncherState& rState);
int HitTestLauncherButton(const LauncherState& rState, int nX, int nY);
// Paints the whole client area into the context (a window's paint context or any memory context).
void PaintLauncher(LauncherState& rState, plat::HDC hDC);
// The same into a picture of the state's size (tests, and PaintLauncher itself).
void PaintLauncherInto(LauncherState& rState, plat::Gdiplus::Graphics& rGraphics);
void DrawLauncherButton(plat::Gdiplus::Graphics& rGraphics, const LauncherState& rState, int nIndex,
                        const std::u16string& strCaption, float fSize, bool bEnabled);
void DrawShadowText(plat::Gdiplus::Graphics& rGraphics, const std::u16string& strText, const plat::Gdiplus::Font& rFont,
                    const plat::Gdiplus::RectF& rect, const plat::Gdiplus::StringFormat* pFormat, uint32_t dwColour);
void AddRoundedRect(plat::Gdiplus::GraphicsPath& rPath, float x, float y, float w, float h, float r);
// The work area the window is placed in.
plat::RECT GetLauncherWorkArea();
