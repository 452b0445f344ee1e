// The elemental-scroll macro window: three scroll families, each with its first scroll's count and an
// ON/OFF button; the window lives in the field scene's controls and is reached through a checked reference.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "fieldtools/scroll_macro.h"
#include "ui/s_flat_window.h"

class SText;
class SFlatButton;

constexpr int32_t kScrollMacroFirstButtonId = 255721;
constexpr int32_t kScrollMacroCloseId = 255724;
constexpr int32_t kScrollMacroLayoutControlId = 258;
constexpr float kScrollMacroWindowWidth = 300.0f;
constexpr float kScrollMacroWindowHeight = 164.0f;

class ScrollMacroWindow : public SFlatWindow, public RefTarget {
public:
    ScrollMacroWindow();
    ~ScrollMacroWindow() override;
};

extern NodeRef<ScrollMacroWindow> g_pScrollMacroWindow;
// Children of the window: used only while the window lives.
extern SText* g_apScrollMacroCountText[kScrollMacroFamilies];
extern SFlatButton* g_apScrollMacroButton[kScrollMacroFamilies];
extern uint8_t g_bScrollMacroWindowPlaced;

// The counts and the buttons' captions and looks from the flags.
void RefreshScrollMacroWindow();
