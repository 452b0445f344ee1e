// Render-list queueing of SpriteDesc records and the top-window tables with their hit test.
#include "ui/sprite_queue.h"

#include "render/sprite_desc.h"
#include "rules/client_log.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"

namespace {

bool IsListIndexValid(int32_t nListIndex) {
    return nListIndex >= 0 && nListIndex < kRenderListCount;
}

// True when pLater follows pEarlier in their parent's child order.
bool StandsAfter(const TreeNode* pEarlier, const TreeNode* pLater) {
    for (const TreeNode* pNode = pEarlier->GetNextSibling(); pNode != nullptr; pNode = pNode->GetNextSibling()) {
        if (pNode == pLater) {
            return true;
        }
    }
    return false;
}

bool IsShownWindow(const SControl* pControl) {
    return pControl != nullptr && !pControl->IsDead() && pControl->m_bVisible != 0;
}

bool HoldsPoint(const SControl* pControl, const Vector2& rOffset, int32_t nPx, int32_t nPy) {
    return IsPointInRect(nPx, nPy, rOffset.x + pControl->m_fX, rOffset.y + pControl->m_fY, pControl->m_fWidth,
                         pControl->m_fHeight) != 0;
}

// Whether the record is linked into the list now. Only a list's tail ends its chain, so a record with no
// next link that is not the tail is in no list; one with a link may be queued or may keep a stale link
// from a list that was emptied without unlinking, and only the walk tells.
bool IsQueuedIn(const SpriteRenderList& rList, const SpriteDesc* pSprite) {
    if (rList.m_pTail == pSprite) {
        return true;
    }
    if (pSprite->m_pNext == nullptr) {
        return false;
    }
    int nSteps = 0;
    for (const SpriteDesc* pRecord = rList.m_pHead; pRecord != nullptr && nSteps < kUnqueueSearchLimit;
         pRecord = pRecord->m_pNext, ++nSteps) {
        if (pRecord == pSprite) {
            return true;
        }
    }
    return false;
}

} // namespace

int32_t QueueSpriteDesc(SpriteRenderList* pLists, SpriteDesc* pSprite, int32_t nListIndex) {
    // A null record would leave the list with a head but no tail; it is refused like a bad index.
    if (pLists == nullptr || pSprite == nullptr || !IsListIndexValid(nListIndex)) {
        return 0;
    }
    // A record queued a second time before its list was drawn (a second walk in one frame) moves to the
    // tail of its new list: linked twice it would point at itself or stay behind in a list its owner's
    // destructor does not clear.
    const int32_t nQueuedIn = pSprite->m_nListIndex;
    if (IsListIndexValid(nQueuedIn) && IsQueuedIn(pLists[nQueuedIn], pSprite)) {
        UnqueueSpriteDesc(pLists, pSprite, nQueuedIn);
    }
    SpriteRenderList& rList = pLists[nListIndex];
    pSprite->m_nListIndex = nListIndex;
    // A link left from an earlier list would make this record's list run on into records it never held.
    pSprite->m_pNext = nullptr;
    if (rList.m_pHead == nullptr) {
        rList.m_pHead = pSprite;
    } else {
        rList.m_pTail->m_pNext = pSprite;
    }
    rList.m_pTail = pSprite;
    return 1;
}

void UnqueueSpriteDesc(SpriteRenderList* pLists, SpriteDesc* pSprite, int32_t nListIndex) {
    if (pLists == nullptr || pSprite == nullptr || !IsListIndexValid(nListIndex)) {
        return;
    }
    SpriteRenderList& rList = pLists[nListIndex];
    if (rList.m_pHead == nullptr) {
        return;
    }
    if (rList.m_pHead == pSprite) {
        rList.m_pHead = pSprite->m_pNext;
        if (rList.m_pTail == pSprite) {
            rList.m_pTail = rList.m_pHead;
        }
        return;
    }
    int nSteps = 0;
    for (SpriteDesc* pRecord = rList.m_pHead; pRecord != nullptr; pRecord = pRecord->m_pNext) {
        if (++nSteps > kUnqueueSearchLimit) {
            WriteLogLine("Render list %d is damaged: a record could not be taken out.\r\n", nListIndex);
            return;
        }
        if (pRecord->m_pNext == pSprite) {
            pRecord->m_pNext = pSprite->m_pNext;
            if (rList.m_pTail == pSprite) {
                rList.m_pTail = pRecord;
            }
            return;
        }
    }
}

void UnqueueFromLiveContainers(SpriteDesc* pSprite) {
    if (pSprite == nullptr || pSprite->m_nListIndex < 0) {
        return;
    }
    for (SControlContainer* pContainer : GetLiveContainers()) {
        UnqueueSpriteDesc(pContainer->m_aRenderLists, pSprite, pSprite->m_nListIndex);
    }
}

void RegisterTopWindow(SControl* pControl) {
    for (SControl* pEntry : g_aTopWindows) {
        if (pEntry == pControl) {
            return;
        }
    }
    for (SControl*& rEntry : g_aTopWindows) {
        if (rEntry == nullptr) {
            rEntry = pControl;
            return;
        }
    }
}

void RegisterChildWindow(SControl* pOwner, SControl* pChild) {
    if (pOwner == nullptr || pChild == nullptr) {
        return;
    }
    for (const ChildWindowPair& rPair : g_aChildWindows) {
        if (rPair.m_pOwner == pOwner && rPair.m_pChild == pChild) {
            return;
        }
    }
    for (ChildWindowPair& rPair : g_aChildWindows) {
        if (rPair.m_pOwner == nullptr) {
            rPair = ChildWindowPair{pOwner, pChild};
            return;
        }
    }
}

void ForgetTopWindow(SControl* pControl) {
    for (SControl*& rEntry : g_aTopWindows) {
        if (rEntry == pControl) {
            rEntry = nullptr;
        }
    }
    for (ChildWindowPair& rPair : g_aChildWindows) {
        if (rPair.m_pOwner == pControl || rPair.m_pChild == pControl) {
            rPair = ChildWindowPair{};
        }
    }
}

SControl* FindTopWindowAt(int32_t nPx, int32_t nPy, int32_t* pnOffsetX, int32_t* pnOffsetY) {
    SControl* pResult = nullptr;
    Vector2 vResultOffset;
    for (SControl* pWindow : g_aTopWindows) {
        if (!IsShownWindow(pWindow)) {
            continue;
        }
        const Vector2 vOffset = GetAncestorOffset(pWindow);
        if (!HoldsPoint(pWindow, vOffset, nPx, nPy)) {
            continue;
        }
        // Above means later in the same parent's child order, the order in which the frame walk draws.
        if (pResult == nullptr || (pWindow->GetParent() == pResult->GetParent() && StandsAfter(pResult, pWindow))) {
            pResult = pWindow;
            vResultOffset = vOffset;
        }
    }
    if (pResult == nullptr) {
        return nullptr;
    }
    for (const ChildWindowPair& rPair : g_aChildWindows) {
        if (rPair.m_pOwner != pResult || !IsShownWindow(rPair.m_pChild)) {
            continue;
        }
        const Vector2 vOffset = GetAncestorOffset(rPair.m_pChild);
        if (HoldsPoint(rPair.m_pChild, vOffset, nPx, nPy)) {
            pResult = rPair.m_pChild;
            vResultOffset = vOffset;
            break;
        }
    }
    if (pnOffsetX != nullptr) {
        *pnOffsetX = int32_t(vResultOffset.x);
    }
    if (pnOffsetY != nullptr) {
        *pnOffsetY = int32_t(vResultOffset.y);
    }
    return pResult;
}
