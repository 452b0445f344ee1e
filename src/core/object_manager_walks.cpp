// The ObjectManager's walks over the current scene's tree: event delivery, frame update, drawing, device
// reset notices, searches by value, dead marking, deferred deletion and the interface's render lists.
#include "core/object_manager.h"

#include "core/camera.h"
#include "core/core_messages.h"
#include "core/event_translator.h"
#include "core/message_check.h"
#include "core/object_links.h"
#include "core/render_hooks.h"
#include "core/scene_interface.h"
#include "core/tree_walk_order.h"
#include "ui/control_container.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

enum class WalkStep {
    Descend, // handled; go into the children
    Skip,    // not handled or not to be descended into: go on with the next sibling
    Stop,    // a handler consumed the event
};

// The frame walks' order of the current scene's tree (see tree_walk_order.h): a walk keeps its place while
// the order and the links agree and marks it stale when they part, and the next frame walk builds it again.
struct SceneWalkOrder {
    const TreeNode* pStart = nullptr;
    std::vector<TreeNode*> vNodes;
    std::vector<size_t> vEnds;
    bool bStale = true;
};

SceneWalkOrder& FrameWalkOrder() {
    static SceneWalkOrder s_order;
    return s_order;
}

// The order of the subtree of pStart, dead nodes included, when the last one is stale or of another tree.
SceneWalkOrder* RefreshFrameWalkOrder(TreeNode* pStart) {
    SceneWalkOrder& rOrder = FrameWalkOrder();
    if (pStart == nullptr) {
        return nullptr;
    }
    if (!rOrder.bStale && rOrder.pStart == pStart) {
        return &rOrder;
    }
    if (rOrder.pStart != pStart) {
        rOrder.vNodes.clear();
    }
    RebuildTreeWalkOrder(pStart, rOrder.vNodes, rOrder.vEnds);
    rOrder.pStart = pStart;
    rOrder.bStale = false;
    return &rOrder;
}

// Pre-order walk of the subtree of pStart: a node before its children, children in list order, then the
// following siblings; never leaves the subtree. True when the visitor stopped it. pOrder, when given, is
// that subtree's order to read ahead in (see SceneWalkOrder); the walk itself only follows the links.
template <typename Visitor>
bool WalkSubtree(TreeNode* pStart, Visitor&& visit, SceneWalkOrder* pOrder = nullptr, size_t nFirst = 0) {
    if (pStart == nullptr) {
        return false;
    }
    // Sizes are read afresh at each step: a visit may have the order rebuilt under the walk.
    auto size = [&]() { return pOrder != nullptr ? pOrder->vNodes.size() : 0; };
    size_t nAt = nFirst;
    bool bAhead = nFirst < size() && pOrder->vNodes[nFirst] == pStart;
    const size_t nEnd = bAhead && nFirst < pOrder->vEnds.size() ? pOrder->vEnds[nFirst] : 0;
    auto leave = [&](bool bStopped) {
        // Back at the start, a current order has been read to the end of the start's subtree.
        if (pOrder != nullptr && !bStopped && (!bAhead || nAt != nEnd)) {
            pOrder->bStale = true;
        }
        return bStopped;
    };
    TreeNode* pNode = pStart;
    for (;;) {
        if (bAhead) {
            bAhead = nAt < size() && pOrder->vNodes[nAt] == pNode;
            if (bAhead && nAt + kTreeReadAhead < size()) {
                PrefetchTreeNode(pOrder->vNodes[nAt + kTreeReadAhead]);
            }
        }
        WalkStep eStep = visit(pNode);
        if (eStep == WalkStep::Stop) {
            return leave(true);
        }
        if (eStep == WalkStep::Descend && pNode->GetFirstChild() != nullptr) {
            pNode = pNode->GetFirstChild();
            ++nAt;
            continue;
        }
        // In pre-order the node after a subtree left behind is the one past its end, sibling or not.
        if (bAhead) {
            nAt = nAt < pOrder->vEnds.size() ? pOrder->vEnds[nAt] : size();
        }
        for (;;) {
            if (pNode == pStart) {
                return leave(false);
            }
            if (pNode->GetNextSibling() != nullptr) {
                pNode = pNode->GetNextSibling();
                break;
            }
            pNode = pNode->GetParent();
            if (pNode == nullptr || pNode == pStart) {
                return leave(false);
            }
        }
    }
}

// An event walk: live nodes are offered the event until one returns 1.
template <typename Handler> int DeliverEvent(TreeNode* pStart, Handler&& handle) {
    bool bStopped = WalkSubtree(pStart, [&](TreeNode* pNode) {
        if (pNode->IsDead()) {
            return WalkStep::Skip;
        }
        return handle(pNode) == 1 ? WalkStep::Stop : WalkStep::Descend;
    });
    return bStopped ? 1 : 0;
}

TreeNode* FindByValue(TreeNode* pStart, int32_t nValue) {
    if (nValue == 0) {
        return nullptr;
    }
    TreeNode* pFound = nullptr;
    WalkSubtree(pStart, [&](TreeNode* pNode) {
        if (pNode->IsDead()) {
            return WalkStep::Skip;
        }
        if (pNode->m_nValue == nValue) {
            pFound = pNode;
            return WalkStep::Stop;
        }
        return WalkStep::Descend;
    });
    return pFound;
}

} // namespace

int ObjectManager::DispatchPacket(int32_t nType, const uint8_t* pMessage) {
    SceneInterface* pScene = g_pCurrentScene;
    if (pScene == nullptr) {
        return 0;
    }
    // The character-select scene keeps storage updates to itself: they fill the storage table directly.
    if (pScene->GetSceneId() == kSceneKindSelectChar && pMessage != nullptr &&
        GetMsgType(pMessage) == MSG_ItemSlotUpdate) {
        MsgItemSlotUpdate update;
        if (ReadMessageRecord(pMessage, update) && update.m_wPlace == kItemPlaceStorage && update.m_nSlot >= 0 &&
            update.m_nSlot < kStorageSlots) {
            m_aStorage[update.m_nSlot] = update.m_slot;
        }
        return 0;
    }
    return DeliverEvent(pScene, [&](TreeNode* pNode) { return pNode->OnPacketEvent(nType, pMessage); });
}

int ObjectManager::DispatchMouse(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) {
    return DeliverEvent(g_pCurrentScene,
                        [&](TreeNode* pNode) { return pNode->OnMouseEvent(uMessage, uButtons, nX, nY); });
}

int ObjectManager::DispatchKeyDown(int32_t nKey) {
    return DeliverEvent(g_pCurrentScene, [&](TreeNode* pNode) { return pNode->OnKeyDownEvent(nKey); });
}

int ObjectManager::DispatchKeyUp(int32_t nKey) {
    return DeliverEvent(g_pCurrentScene, [&](TreeNode* pNode) { return pNode->OnKeyUpEvent(nKey); });
}

int ObjectManager::DispatchChar(int32_t nChar, uint32_t uFlags) {
    int32_t nLowByte = nChar & 0xFF;
    return DeliverEvent(g_pCurrentScene, [&](TreeNode* pNode) { return pNode->OnCharEvent(nLowByte, uFlags); });
}

int ObjectManager::DispatchExtraEvent(int32_t nA, int32_t nB) {
    return DeliverEvent(g_pCurrentScene, [&](TreeNode* pNode) { return pNode->OnExtraEvent(nA, nB); });
}

void ObjectManager::CheckImeMode() {
    if (g_pCurrentScene != nullptr && g_pCurrentScene->WantsAlphanumericInput() != 0 && g_pEventTranslator != nullptr) {
        g_pEventTranslator->SetImeAlphanumeric();
    }
}

void ObjectManager::NotifyScene(int32_t nValue) {
    if (g_pCurrentScene != nullptr) {
        g_pCurrentScene->NotifyFocusedControl(nValue);
    }
}

void ObjectManager::FrameUpdate(uint32_t uTime) {
    SceneInterface* pScene = g_pCurrentScene;
    if (pScene == nullptr) {
        return;
    }
    WalkSubtree(
        pScene,
        [&](TreeNode* pNode) {
            if (pNode->IsDead()) {
                m_nPendingDeletion = 1;
                return WalkStep::Skip;
            }
            return pNode->FrameUpdate(uTime) != 0 ? WalkStep::Descend : WalkStep::Skip;
        },
        RefreshFrameWalkOrder(pScene));
    if (g_SceneRenderHooks.pfnIsStatisticsOn != nullptr && g_SceneRenderHooks.pfnIsStatisticsOn() &&
        g_pCurrentScene != nullptr) {
        CountNodes(g_pCurrentScene->GetEffectGroup(), uTime);
    }
}

void ObjectManager::CountNodes(TreeNode* pStart, uint32_t uTime) {
    (void)uTime;
    g_nStatLiveNodes = 0;
    g_nStatVisitedNodes = 0;
    // The effect group's subtree is a stretch of the frame walks' order when that one is current.
    SceneWalkOrder& rOrder = FrameWalkOrder();
    SceneWalkOrder* pOrder = nullptr;
    size_t nFirst = 0;
    if (!rOrder.bStale && pStart != nullptr && rOrder.pStart == g_pCurrentScene) {
        const auto it = std::find(rOrder.vNodes.begin(), rOrder.vNodes.end(), pStart);
        if (it != rOrder.vNodes.end()) {
            pOrder = &rOrder;
            nFirst = size_t(it - rOrder.vNodes.begin());
        }
    }
    WalkSubtree(
        pStart,
        [&](TreeNode* pNode) {
            ++g_nStatVisitedNodes;
            if (pNode->IsDead()) {
                return WalkStep::Skip;
            }
            ++g_nStatLiveNodes;
            return WalkStep::Descend;
        },
        pOrder, nFirst);
}

void ObjectManager::Draw() {
    WalkSubtree(
        g_pCurrentScene,
        [](TreeNode* pNode) {
            if (pNode->IsDead()) {
                return WalkStep::Skip;
            }
            return pNode->Draw() != 0 ? WalkStep::Descend : WalkStep::Skip;
        },
        RefreshFrameWalkOrder(g_pCurrentScene));
}

void ObjectManager::RestoreDeviceObjects() {
    WalkSubtree(g_pCurrentScene, [](TreeNode* pNode) {
        pNode->RestoreDeviceObjects();
        return WalkStep::Descend;
    });
}

void ObjectManager::InvalidateDeviceObjects() {
    WalkSubtree(g_pCurrentScene, [](TreeNode* pNode) {
        pNode->InvalidateDeviceObjects();
        return WalkStep::Descend;
    });
}

TreeNode* ObjectManager::FindNodeByValue(int32_t nValue) {
    return FindByValue(g_pCurrentScene, nValue);
}

TreeNode* ObjectManager::FindObjectByValue(int32_t nValue) {
    return g_pCurrentScene != nullptr ? FindByValue(g_pCurrentScene->GetObjectGroup(), nValue) : nullptr;
}

TreeNode* ObjectManager::FindEffectByValue(int32_t nValue) {
    return g_pCurrentScene != nullptr ? FindByValue(g_pCurrentScene->GetItemGroup(), nValue) : nullptr;
}

void ObjectManager::MarkDead(TreeNode* pNode) {
    if (pNode == nullptr) {
        return;
    }
    pNode->m_byDead = 1;
    m_nPendingDeletion = 1;
    if (g_pCurrentScene != nullptr) {
        g_pCurrentScene->ClearLinksTo(pNode);
    }
}

void ObjectManager::MarkDeadByValue(int32_t nValue) {
    TreeNode* pNode = FindNodeByValue(nValue);
    if (pNode != nullptr) {
        pNode->m_byDead = 1;
        m_nPendingDeletion = 1;
    }
}

void ObjectManager::ForgetObject(TreeNode* pObject, SceneInterface* pOwningScene) {
    if (pObject == nullptr || pOwningScene == nullptr || pOwningScene->GetSceneId() != kSceneKindField ||
        pOwningScene->GetEffectGroup() == nullptr) {
        return;
    }
    ClearLinksInSubtree(pOwningScene->GetEffectGroup(), pObject);
}

void ForgetDeletedObject(const TreeNode* pObject) {
    if (pObject == nullptr) {
        return;
    }
    if (ObjectManager* pManager = g_pObjectManager) {
        if (pManager->m_pPreviewModel == pObject) {
            pManager->m_pPreviewModel = nullptr;
        }
        KXCamera* pCamera = pManager->GetCamera();
        if (pCamera != nullptr && pCamera->GetFocus() == pObject) {
            pCamera->SetFocus(nullptr);
        }
    }
    // A scene being deleted has left g_pCurrentScene already, so its half-deleted tree is never walked.
    SceneInterface* pScene = g_pCurrentScene;
    if (pScene != nullptr && pScene != pObject) {
        pScene->ClearLinksTo(pObject);
        ClearLinksInSubtree(pScene->GetEffectGroup(), pObject);
    }
}

void ClearLinksInSubtree(TreeNode* pStart, const TreeNode* pObject) {
    WalkSubtree(pStart, [&](TreeNode* pNode) {
        if (pNode->m_pLink == pObject) {
            pNode->m_pLink = nullptr;
        }
        return WalkStep::Descend;
    });
}

void ObjectManager::DeleteDeadNodes() {
    SceneInterface* pScene = g_pCurrentScene;
    // The walk order names nodes of the current scene only; another scene's (one going away) is let go.
    SceneWalkOrder& rOrder = FrameWalkOrder();
    if (rOrder.pStart != nullptr && rOrder.pStart != pScene) {
        rOrder = SceneWalkOrder{};
    }
    if (pScene == nullptr) {
        return;
    }
    // A dead node is deleted where the walk meets it; the walk then resumes at its parent's (new) first child.
    // Deleting a dead child of the scene itself ends the round.
    TreeNode* pNode = pScene;
    bool bDone = false;
    while (!bDone) {
        if (pNode != pScene && pNode->IsDead()) {
            TreeNode* pParent = pNode->GetParent();
            rOrder.bStale = true;
            delete pNode;
            if (pParent == pScene || pParent == nullptr) {
                break;
            }
            pNode = pParent;
        }
        if (pNode->GetFirstChild() != nullptr) {
            pNode = pNode->GetFirstChild();
            continue;
        }
        for (;;) {
            if (pNode == pScene) {
                bDone = true;
                break;
            }
            if (pNode->GetNextSibling() != nullptr) {
                pNode = pNode->GetNextSibling();
                break;
            }
            pNode = pNode->GetParent();
            if (pNode == nullptr || pNode == pScene) {
                bDone = true;
                break;
            }
        }
    }
    if (m_pHeldPreviousScene != nullptr) {
        delete m_pHeldPreviousScene;
        m_pHeldPreviousScene = nullptr;
    }
    m_nPendingDeletion = 0;
}

void ObjectManager::DrawRenderBuckets() {
    SControlContainer* pContainer = g_pCurrentScene != nullptr ? g_pCurrentScene->GetControlContainer() : nullptr;
    if (pContainer == nullptr) {
        return;
    }
    const SceneRenderHooks& rHooks = g_SceneRenderHooks;
    if (rHooks.pfnBeginOverlay == nullptr || rHooks.pfnDrawSpriteDesc == nullptr || rHooks.pfnTakeNextLink == nullptr) {
        ClearRenderBuckets();
        return;
    }
    rHooks.pfnBeginOverlay();
    for (SpriteRenderList& rList : pContainer->m_aRenderLists) {
        for (SpriteDesc* pSprite = rList.m_pHead; pSprite != nullptr;) {
            rHooks.pfnDrawSpriteDesc(pSprite);
            pSprite = rHooks.pfnTakeNextLink(pSprite);
        }
        rList.m_pHead = nullptr;
        rList.m_pTail = nullptr;
    }
    if (rHooks.pfnEndOverlay != nullptr) {
        rHooks.pfnEndOverlay();
    }
}

void ObjectManager::ClearRenderBuckets() {
    SControlContainer* pContainer = g_pCurrentScene != nullptr ? g_pCurrentScene->GetControlContainer() : nullptr;
    if (pContainer == nullptr) {
        return;
    }
    for (SpriteRenderList& rList : pContainer->m_aRenderLists) {
        if (g_SceneRenderHooks.pfnTakeNextLink != nullptr) {
            for (SpriteDesc* pSprite = rList.m_pHead; pSprite != nullptr;) {
                pSprite = g_SceneRenderHooks.pfnTakeNextLink(pSprite);
            }
        }
        rList.m_pHead = nullptr;
        rList.m_pTail = nullptr;
    }
}
