// SControl: construction with design-to-render scaling, the flag setters, layout helpers and the
// layout print of a hovered control.
#include "ui/s_control.h"

#include <cstdio>

#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "render/render_device.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

// The Ctrl state the window procedure keeps in the input translation.
bool IsCtrlKeyHeld() {
    return g_pEventTranslator != nullptr && g_pEventTranslator->m_nCtrlHeld != 0;
}

// The only ids for which CenterOnScreen moves a control.
constexpr int32_t kCenteredIds[] = {769, 4622, 65870, 4617, 5638};

// Each format must take two ints and then four doubles, in the order DebugPrintLayout passes them.
// An unknown code gives null, which prints nothing.
const char* LayoutFormat(int32_t nCode) {
    switch (nCode) {
    case 1:
        return "\n SPanel:: %d,%d,%2.f,%2.f,%2.f,%2.f";
    case 2:
        return "\n SText:: %d,%d,%2.f,%2.f,%2.f,%2.f";
    case 3:
        return "\n SEditableText:: %d,%d,%2.f,%2.f,%2.f,%2.f";
    case 4:
        return "\n SButton:: %d,%d,%2.f,%2.f,%2.f,%2.f";
    case 5:
        return "\n SScrollBar:: %d,%d,%2.f,%2.f,%2.f,%2.f";
    case 6:
        return "\n SListBox:: %d,%d,%2.f,%2.f,%2.f,%2.f";
    case 7:
        return "\n SGrid:: %d,%d,%2.f,%2.f,%2.f,%2.f";
    default:
        return nullptr;
    }
}

} // namespace

// The right and bottom edges are outside: x 10 with width 20 holds 10 to 29 but not 30, so
// controls side by side never both match. A zero width or height holds no point.
int32_t IsPointInRect(int32_t nPx, int32_t nPy, float fX, float fY, float fWidth, float fHeight) {
    const float fPx = float(nPx);
    const float fPy = float(nPy);
    return fX <= fPx && fY <= fPy && fPx < fX + fWidth && fPy < fY + fHeight ? 1 : 0;
}

// The design size as fallback makes the constructor's scale factor 1 while there is no device.
float GetRenderWidth() {
    return g_pRenderDevice != nullptr ? float(g_pRenderDevice->m_uRenderWidth) : g_fDesignWidth;
}

float GetRenderHeight() {
    return g_pRenderDevice != nullptr ? float(g_pRenderDevice->m_uRenderHeight) : g_fDesignHeight;
}

// Starts at the parent, so the control's own position is not included. Ancestors that are not
// controls add nothing, but the climb goes on past them.
Vector2 GetAncestorOffset(const SControl* pControl) {
    Vector2 v;
    for (TreeNode* pNode = pControl->GetParent(); pNode != nullptr; pNode = pNode->GetParent()) {
        if (auto* pParent = dynamic_cast<SControl*>(pNode)) {
            v.x += pParent->m_fX;
            v.y += pParent->m_fY;
        }
    }
    return v;
}

SControlContainer* GetCurrentContainer() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetControlContainer() : nullptr;
}

bool IsFieldSceneCurrent() {
    return g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindField;
}

uint32_t GetUIGameTime() {
    return GetGameTimeNow();
}

// With a design width of 800 and a render width of 1600, x 100 is stored as 200. Only the
// constructor scales like this; the position and size setters take render pixels as they are.
SControl::SControl(float fX, float fY, float fWidth, float fHeight) : TreeNode(0) {
    m_bCountsLinkChanges = true;
    const float fFactorX = GetRenderWidth() / g_fDesignWidth;
    const float fFactorY = GetRenderHeight() / g_fDesignHeight;
    // Called for its side effect of storing m_fUnitSize.
    GetUnitSize();
    m_fX = fX * fFactorX;
    m_fWidth = fWidth * fFactorX;
    m_fY = fY * fFactorY;
    m_fHeight = fHeight * fFactorY;
    m_nSerial = g_nControlSerial++;
}

// Searches all live containers, not just the current scene's. A container deletes its controls
// before it leaves that list, so its own slots are cleared as well.
SControl::~SControl() {
    ForgetTopWindow(this);
    // The focus, the modal slots and the carried object are plain references: none may outlive the control.
    for (SControlContainer* pContainer : GetLiveContainers()) {
        if (pContainer->m_pFocus == this) {
            pContainer->m_pFocus = nullptr;
        }
        // Taken by reference so that the slot itself is cleared, not a copy.
        for (SControl*& rModal : pContainer->m_apModalControls) {
            if (rModal == this) {
                rModal = nullptr;
            }
        }
    }
    if (g_pCursor != nullptr && g_pCursor->m_pCarried == this) {
        g_pCursor->m_pCarried = nullptr;
    }
}

int32_t SControl::WantsAlphanumericInput() {
    return 0;
}

int32_t SControl::OnNotify(int32_t) {
    return 0;
}

int32_t SControl::WantsNativeIme() {
    return 0;
}

// The assignment also bumps the tree generation, which makes containers rebuild their id index at
// the next FindControl.
void SControl::SetControlId(int32_t nControlId) {
    m_nControlId = nControlId;
}

int32_t SControl::GetControlId() {
    return m_nControlId;
}

int32_t SControl::GetSerial() {
    return m_nSerial;
}

void SControl::SetEventListener(IEventListener* pListener) {
    m_pListener = pListener;
}

void SControl::Refresh() {}

void SControl::Render(SpriteRenderList*, float, float, int32_t, int32_t) {}

void SControl::SetOverlay(int32_t nOverlay) {
    m_nOverlay = nOverlay;
}

void SControl::SetVisible(int32_t nVisible) {
    m_bVisible = nVisible;
}

void SControl::SetEnabled(int32_t nEnabled) {
    m_bEnabled = nEnabled;
}

void SControl::SetFocused(int32_t nFocused) {
    m_bFocused = nFocused;
}

int32_t SControl::ReservedQuery() {
    return 0;
}

// Virtual, so a subclass can act on a move; SetXY stores the same values without running such an
// override.
void SControl::SetPosition(float fX, float fY) {
    m_fX = fX;
    m_fY = fY;
}

void SControl::SetSize(float fWidth, float fHeight) {
    m_fWidth = fWidth;
    m_fHeight = fHeight;
}

int32_t SControl::ReservedValue() {
    return -1;
}

// Moves x alone, and only for the listed ids. It uses the width passed in, in render pixels, not
// m_fWidth: 300 on a 1024 screen gives x 362.
void SControl::CenterOnScreen(int32_t nControlId, float, float, float fWidth, float) {
    if (g_pRenderDevice == nullptr) {
        return;
    }
    for (int32_t nId : kCenteredIds) {
        if (nId == nControlId) {
            m_fX = GetRenderWidth() * 0.5f - fWidth * 0.5f;
            return;
        }
    }
}

SpriteDesc* SControl::GetSpriteDesc() {
    return nullptr;
}

void SControl::SetXY(float fX, float fY) {
    m_fX = fX;
    m_fY = fY;
}

void SControl::SetHeight(float fHeight) {
    m_fHeight = fHeight;
}

// Uses the current height, so set that first: height 100 on a 768 screen gives y 668. As y is
// relative to the parent, this meets the screen edge only when the ancestors' y values sum to 0.
void SControl::AlignToBottomEdge() {
    m_fY = GetRenderHeight() - m_fHeight;
}

// Expects the position to hold 800 x 600 coordinates on entry, and each call scales again: at
// render width 1600, x 400 becomes 800, and a second call would make it 1600.
void SControl::ScaleFrom800x600() {
    m_fX = m_fX / 800.0f * GetRenderWidth();
    m_fY = m_fY / 600.0f * GetRenderHeight();
}

// Stores the size as well as returning it. A mode not listed keeps the value already stored, 24 at
// the start.
float SControl::GetUnitSize() {
    switch (g_nDisplayMode) {
    case 1:
        m_fUnitSize = 24.0f;
        break;
    case 2:
        m_fUnitSize = 25.5f;
        break;
    case 3:
    case 4:
    case 5:
    case 6: // 1280 x 720 shares the cell size of modes 4 and 5
        m_fUnitSize = 26.5f;
        break;
    default:
        break;
    }
    return m_fUnitSize;
}

int32_t SControl::ContainsPoint(int32_t nPx, int32_t nPy) const {
    return IsPointInRect(nPx, nPy, m_fX, m_fY, m_fWidth, m_fHeight);
}

// Prints only for a known code, while the control is hovered and Ctrl is held. Callers must update
// m_bHovered first, as SButton does.
void SControl::DebugPrintLayout(int32_t nCode) {
    const char* szFormat = LayoutFormat(nCode);
    if (szFormat == nullptr || m_bHovered == 0 || !IsCtrlKeyHeld()) {
        return;
    }
    // Integer division cuts the scene id to its leading part: 30000 prints as 3. Without a scene
    // it prints 0.
    const int32_t nScene = g_pCurrentScene != nullptr ? g_pCurrentScene->GetSceneId() / 10000 : 0;
    std::printf(szFormat, nScene, int32_t(m_nControlId), double(m_fX), double(m_fY), double(m_fWidth),
                double(m_fHeight));
}

// A result of 0 can mean either that no listener is set or that the listener did not handle the
// event.
int32_t SControl::ReportEvent(int32_t nValue) {
    return m_pListener != nullptr ? m_pListener->OnControlEvent(m_nControlId, nValue) : 0;
}
