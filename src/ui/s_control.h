// SControl: the base of every interface control (design-to-render scaling, kind, id, flags, listener),
// IEventListener, the control kinds and event values, and IsPointInRect.
#pragma once
#include <cstdint>

#include "core/tree_node.h"
#include "models/vector2.h"
#include "ui/sprite_queue.h"

// Receiver of (control id, event value) reports; 1 when the event was handled.
class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual int32_t OnControlEvent(int32_t nControlId, int32_t nValue) = 0;
};

// Control kinds (the concrete class; a subclass keeps its base's kind unless it sets its own).
constexpr int32_t kControlKindControl = -1;
constexpr int32_t kControlKindCursor = 0;
constexpr int32_t kControlKindPanel = 1;
constexpr int32_t kControlKindButton = 2;
constexpr int32_t kControlKindCheckBox = 3;
constexpr int32_t kControlKindListBox = 6;
constexpr int32_t kControlKindListBoxItem = 7;
constexpr int32_t kControlKindMessageBox = 8;
constexpr int32_t kControlKindMessagePanel = 9;
constexpr int32_t kControlKindProgressBar = 10;
constexpr int32_t kControlKindScrollBar = 11;
constexpr int32_t kControlKindText = 12;
constexpr int32_t kControlKindEditableText = 13;
constexpr int32_t kControlKind3DObj = 15;

// Event values reported to the listener.
constexpr int32_t kButtonEventClick = 0;
constexpr int32_t kButtonEventMove = 2;
constexpr int32_t kEditEventEnter = 0;
constexpr int32_t kEditEventTab = 1;
constexpr int32_t kEditEventPageUp = 2;
constexpr int32_t kEditEventUp = 3;
constexpr int32_t kEditEventPageDown = 4;
constexpr int32_t kEditEventDown = 5;
constexpr int32_t kEditEventBackspaceOnEmpty = 7;

// Mouse messages as the window delivers them.
constexpr uint32_t kMouseMove = 512;
constexpr uint32_t kMouseLeftDown = 513;
constexpr uint32_t kMouseLeftUp = 514;
constexpr uint32_t kMouseLeftDoubleClick = 515;
constexpr uint32_t kMouseRightDown = 516;
// Bit 0 of the button flags: the left button is held.
constexpr uint32_t kMouseFlagLeftHeld = 1;

// Running construction number of controls (0 at start).
extern int32_t g_nControlSerial;
// Display mode 1..5 chosen at start-up (6 is 1280 x 720); 1 before that.
extern int32_t g_nDisplayMode;
// Chat focus lock (0 or 1 from the client configuration): while it is 1 the keyboard focus stays on edit
// boxes and Escape in an edit box changes nothing.
extern int32_t g_nChatLineLock;

// 1 when x <= px < x + width and y <= py < y + height, compared as float32.
int32_t IsPointInRect(int32_t nPx, int32_t nPy, float fX, float fY, float fWidth, float fHeight);

// The render size (the render device's back buffer); the design size while there is no render device.
float GetRenderWidth();
float GetRenderHeight();

// A control's id. Id indexes over the control trees depend on it, so every change of it counts as a change
// of the trees; it reads and assigns as the int32_t it holds.
class ControlIdValue {
public:
    ControlIdValue() = default;
    ControlIdValue(const ControlIdValue&) = default;
    ControlIdValue& operator=(int32_t nId) {
        m_nId = nId;
        BumpTreeGeneration();
        return *this;
    }
    ControlIdValue& operator=(const ControlIdValue& other) { return *this = other.m_nId; }
    operator int32_t() const { return m_nId; }

private:
    int32_t m_nId = 0;
};

class SControl : public TreeNode {
public:
    // x, y, width and height in design units, scaled to render pixels here.
    SControl(float fX, float fY, float fWidth, float fHeight);
    ~SControl() override;

    virtual int32_t WantsAlphanumericInput();
    virtual int32_t OnNotify(int32_t nValue);
    virtual int32_t WantsNativeIme();
    virtual void SetControlId(int32_t nControlId);
    virtual int32_t GetControlId();
    virtual int32_t GetSerial();
    virtual void SetEventListener(IEventListener* pListener);
    virtual void Refresh();
    // Queues the control's records; parent x and y are the parent's screen position.
    virtual void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra);
    virtual void SetOverlay(int32_t nOverlay);
    virtual void SetVisible(int32_t nVisible);
    virtual void SetEnabled(int32_t nEnabled);
    virtual void SetFocused(int32_t nFocused);
    virtual int32_t ReservedQuery();
    virtual void SetPosition(float fX, float fY);
    virtual void SetSize(float fWidth, float fHeight);
    virtual int32_t ReservedValue();
    virtual void CenterOnScreen(int32_t nControlId, float fX, float fY, float fWidth, float fHeight);
    // The control's own picture record (panels and 3D views); null for controls without one.
    virtual SpriteDesc* GetSpriteDesc();

    int32_t IsVisible() const { return m_bVisible; }
    int32_t IsFocused() const { return m_bFocused; }
    int32_t IsHovered() const { return m_bHovered; }
    void SetXY(float fX, float fY);
    void SetHeight(float fHeight);
    Vector2 GetPosition() const { return Vector2{m_fX, m_fY}; }
    void ClearX() { m_fX = 0.0f; }
    void ClearY() { m_fY = 0.0f; }
    void AlignToBottomEdge();
    void ScaleFrom800x600();
    float GetUnitSize();
    // The point in the parent's coordinates.
    int32_t ContainsPoint(int32_t nPx, int32_t nPy) const;
    void DebugPrintLayout(int32_t nCode);

    // Reports (control id, value) to the listener: its result, 0 without one.
    int32_t ReportEvent(int32_t nValue);

    int32_t m_nOverlay = 0;
    int32_t m_bVisible = 1;
    int32_t m_bEnabled = 1;
    int32_t m_bFocused = 0;
    int32_t m_bHovered = 0;
    int32_t m_bTakesMouse = 1;
    int32_t m_nKind = kControlKindControl;
    ControlIdValue m_nControlId;
    int32_t m_nSerial = 0;
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    IEventListener* m_pListener = nullptr; // not owned
    int32_t m_bModal = 0;
    // The mode-1 cell size until GetUnitSize stores the display mode's own.
    float m_fUnitSize = 24.0f;
};

// The control's screen offset: the sum of the x and of the y of all its ancestors.
Vector2 GetAncestorOffset(const SControl* pControl);
// The control container of the current scene, or null.
class SControlContainer;
SControlContainer* GetCurrentContainer();
// True when the current scene is the field scene.
bool IsFieldSceneCurrent();
// The game clock in ms (TimerManager::GetServerTime; the last computed game time without a timer manager).
uint32_t GetUIGameTime();
