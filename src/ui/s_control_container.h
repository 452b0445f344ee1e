// SControlContainer: a scene's control tree with its cursor, the 30 render lists, the keyboard focus and
// the modal slots; it routes mouse, key and character input to the controls and their events to the scene.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/tree_node.h"
#include "ui/s_control.h"
#include "ui/s_cursor.h"
#include "ui/sprite_queue.h"

class SceneInterface;
class SPanel;

constexpr int kModalSlotCount = 8;

// The chat focus lock (g_nChatLineLock) under the name the container's focus rule uses.
extern int32_t& g_nChatFocusMode;

// The pre-order of every node under a root as it was last linked, and per node the place just past its
// subtree: the frame walk reads ahead in it, because the nodes lie far apart on the heap.
struct ControlWalkOrder {
    std::vector<TreeNode*> vNodes;
    std::vector<std::size_t> vEnds;
};

class SControlContainer : public TreeNode, public IEventListener {
public:
    // The scene receives the control events; without one they are answered with 0.
    explicit SControlContainer(SceneInterface* pScene = nullptr);
    // Deletes the root control (every control of the scene), then the cursor.
    ~SControlContainer() override;

    // x and y in screen pixels; 1 when any control consumed the event.
    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    // 1 at the first live visible control that took the key.
    int OnKeyDownEvent(int32_t nKey) override;
    // Key releases are never given to controls.
    int OnKeyUpEvent(int32_t nKey) override;
    // The low byte of the character to the focused control; 0 without a focus.
    int OnCharEvent(int32_t nChar, uint32_t uFlags) override;
    // Lets every visible control queue its records, then the cursor into list 29; always 1.
    int FrameUpdate(uint32_t uTime) override;

    virtual int32_t WantsAlphanumericInput();
    virtual int32_t NotifyFocusedControl(int32_t nValue);
    virtual void SetFocus(SControl* pControl);
    // Hangs the control first under the root, so the control added last is visited first.
    virtual void AddControl(SControl* pControl);
    // The first live control in pre-order from the root (the root included) with the id.
    virtual SControl* FindControl(int32_t nControlId);

    int32_t OnControlEvent(int32_t nControlId, int32_t nValue) override;

    SControl* m_pRootControl = nullptr; // owned
    SceneInterface* m_pScene = nullptr; // not owned
    SCursor* m_pCursor = nullptr;       // owned
    SpriteRenderList m_aRenderLists[kRenderListCount];
    SControl* m_pFocus = nullptr;      // not owned
    SPanel* m_pDraggedPanel = nullptr; // not owned; the panel holding the mouse capture
    SControl* m_apModalControls[kModalSlotCount] = {};

private:
    // Every control the walk can reach if nothing is dead, per id in pre-order; rebuilt when the tree
    // count or the root moved on, so that a lookup only has to check its candidates' dead marks.
    void RefreshIdIndex();
    std::unordered_map<int32_t, std::vector<SControl*>> m_mControlsById;
    uint64_t m_uIndexGeneration = 0;
    SControl* m_pIndexedRoot = nullptr;
    bool m_bIndexBuilt = false;
    // Rebuilt on the same count as the index; a stale order only costs its reading ahead.
    void RefreshWalkOrder();
    ControlWalkOrder m_WalkOrder;
    uint64_t m_uOrderGeneration = 0;
    SControl* m_pOrderRoot = nullptr;
    bool m_bOrderBuilt = false;
};

// Moves the control to the end of its parent's child list, so it is queued after its siblings (drawn above
// them) and preferred by FindTopWindowAt. Nothing happens for null, a control without a parent or one
// that is already last.
void RaiseControl(SControl* pControl);

// The containers that exist, in construction order: controls that go away clear their references out of
// every one of them rather than only the current scene's.
const std::vector<SControlContainer*>& GetLiveContainers();
