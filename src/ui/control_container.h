// SControlContainer: a scene's control tree, cursor and the 30 render lists of SpriteDesc records.
#pragma once
#include "ui/control.h"
#include "ui/cursor.h"

#include <cstdint>

struct SpriteDesc;

constexpr int kRenderListCount = 30;

// Records chain through their next link from the head; the tail is the list's second word.
struct SpriteRenderList {
    SpriteDesc* m_pHead = nullptr;
    SpriteDesc* m_pTail = nullptr;
};

class SControlContainer {
public:
    SControlContainer();
    virtual ~SControlContainer();
    SControlContainer(const SControlContainer&) = delete;
    SControlContainer& operator=(const SControlContainer&) = delete;

    // TreeNode::AddChild under the root control.
    void AddControl(SControl* pControl);

    SControl* m_pRootControl = nullptr; // owned
    SCursor* m_pCursor = nullptr;       // owned
    SpriteRenderList m_aRenderLists[kRenderListCount];
    SControl* m_pFocus = nullptr;
};
