// The 30 render lists of SpriteDesc records (queue and unqueue) and the program-wide top-window tables
// with FindTopWindowAt, which picks the registered window under a screen point.
#pragma once
#include <cstdint>

struct SpriteDesc;
class SControl;

constexpr int kRenderListCount = 30;
// Hover texts draw in list 28, the cursor in list 29 (the top).
constexpr int32_t kHoverTextList = 28;
constexpr int32_t kCursorList = 29;
constexpr int kTopWindowCount = 64;
constexpr int kChildWindowCount = 16;
// Unqueueing follows a list at most this many links: far more records than a frame ever queues into one
// list, so a destroyed control's record is always found, while a damaged (cyclic) list cannot hang us.
constexpr int kUnqueueSearchLimit = 1 << 16;

// Records chain through their next link from the head; the tail is the list's second word.
struct SpriteRenderList {
    SpriteDesc* m_pHead = nullptr;
    SpriteDesc* m_pTail = nullptr;
};
using RenderList = SpriteRenderList;

struct ChildWindowPair {
    SControl* m_pOwner = nullptr;
    SControl* m_pChild = nullptr;
};

extern SControl* g_aTopWindows[kTopWindowCount];
extern ChildWindowPair g_aChildWindows[kChildWindowCount];

// 1 when queued; 0 for a list index outside 0..29 or a null record.
int32_t QueueSpriteDesc(SpriteRenderList* pLists, SpriteDesc* pSprite, int32_t nListIndex);
void UnqueueSpriteDesc(SpriteRenderList* pLists, SpriteDesc* pSprite, int32_t nListIndex);
// Takes a record that is going away out of the render lists of every live control container (the current
// scene's among them) when its list index is not negative: no list can keep a destroyed control's record,
// even while the current-scene reference is being torn down with the scenes.
void UnqueueFromLiveContainers(SpriteDesc* pSprite);
// The same under its older name.
inline void UnqueueFromCurrentContainer(SpriteDesc* pSprite) {
    UnqueueFromLiveContainers(pSprite);
}

void RegisterTopWindow(SControl* pControl);
void RegisterChildWindow(SControl* pOwner, SControl* pChild);
void ForgetTopWindow(SControl* pControl);
// The registered window under the screen point with its parent's screen offset; null (outputs untouched)
// when none.
SControl* FindTopWindowAt(int32_t nPx, int32_t nPy, int32_t* pnOffsetX, int32_t* pnOffsetY);
