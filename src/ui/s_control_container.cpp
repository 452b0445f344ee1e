// SControlContainer: construction, the pre-order control walks (mouse, key, search, frame) and the focus.
#include "ui/s_control_container.h"

#include <algorithm>
#include <cfloat>
#include <type_traits>
#include <typeinfo>

#include "core/event_translator.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "core/tree_walk_order.h"
#include "rules/float_rules.h"
#include "ui/grid_hooks.h"

namespace {

// Chat bar controls of the field scene that follow the focus.
constexpr int32_t kChatInputPanelId = 65670;
constexpr int32_t kChatClosedBarId = 65672;
constexpr int32_t kChatModePanelId = 90113;
constexpr int32_t kChatModeListId = 90128;

enum class Step { Skip, Descend, Stop };

// Never destroyed: containers may go after the static objects at exit.
std::vector<SControlContainer*>& LiveContainers() {
    static auto* pContainers = new std::vector<SControlContainer*>();
    return *pContainers;
}

// Pre-order walk over the control tree from pStart. A visit answers whether to descend into the node's
// children (or to stop). Descending adds the node's x and y to the offset (for an integer T each is cut
// toward zero), climbing subtracts the parent's. With bGoOnAfterStart the walk continues after the start's
// subtree with its following siblings and those of its ancestors; otherwise it ends when it climbs back to
// the start.
// A control file's positions can be anywhere in their type: the offset is summed in a double (exact for
// integers, so climbing undoes descending) and an integer offset reaches the visit within
// +-kMaxIntOffset, so that a point minus it stays an int32.
constexpr double kMaxIntOffset = 1073741824.0;

template <typename T> double OffsetStep(float f) {
    if constexpr (std::is_integral_v<T>) {
        return TruncToInt(f);
    } else {
        return f;
    }
}

template <typename T> T OffsetValue(double d) {
    if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(std::clamp(d, -kMaxIntOffset, kMaxIntOffset));
    } else {
        return static_cast<T>(std::clamp(d, double(-FLT_MAX), double(FLT_MAX)));
    }
}

// The node as a control, as dynamic_cast answers it, but decided once per dynamic type: the frame walks every
// control (thousands with a crowd's labels), and a cast through the control kinds' bases costs far more than
// a look in this small table of the types met.
SControl* AsControl(TreeNode* pNode) {
    if (pNode == nullptr) {
        return nullptr;
    }
    struct Kind {
        const std::type_info* pType = nullptr;
        bool bControl = false;
    };
    constexpr size_t kKinds = 256;
    static Kind s_aKinds[kKinds];
    const std::type_info& rType = typeid(*pNode);
    Kind& rKind = s_aKinds[(reinterpret_cast<uintptr_t>(&rType) >> 4) % kKinds];
    if (rKind.pType != &rType) {
        rKind.pType = &rType;
        rKind.bControl = dynamic_cast<SControl*>(pNode) != nullptr;
    }
    return rKind.bControl ? static_cast<SControl*>(pNode) : nullptr;
}

// pOrder, when given, is the pre-order of every node under pStart as last linked (ControlWalkOrder). It is
// only ever a hint: the walk follows the links, keeps its place in the order while the two agree and reads
// ahead in it, and stops reading ahead when they part (a visit that relinks controls).
template <typename T, typename Visit>
void WalkControls(SControl* pStart, bool bGoOnAfterStart, T tStartX, T tStartY, Visit visit,
                  const ControlWalkOrder* pOrder = nullptr) {
    double dX = tStartX;
    double dY = tStartY;
    TreeNode* pNode = pStart;
    // Sizes are read afresh at each step: a visit may have the order rebuilt under the walk.
    auto size = [&]() { return pOrder != nullptr ? pOrder->vNodes.size() : 0; };
    size_t nAt = 0;
    bool bAhead = size() != 0 && pOrder->vNodes[0] == pStart;
    while (pNode != nullptr) {
        if (bAhead) {
            bAhead = nAt < size() && pOrder->vNodes[nAt] == pNode;
            if (bAhead && nAt + kTreeReadAhead < size()) {
                PrefetchTreeNode(pOrder->vNodes[nAt + kTreeReadAhead]);
            }
        }
        SControl* pControl = AsControl(pNode);
        const Step eStep = pControl != nullptr ? visit(pControl, OffsetValue<T>(dX), OffsetValue<T>(dY)) : Step::Skip;
        if (eStep == Step::Stop) {
            return;
        }
        if (eStep == Step::Descend && pNode->GetFirstChild() != nullptr) {
            dX += OffsetStep<T>(pControl->m_fX);
            dY += OffsetStep<T>(pControl->m_fY);
            pNode = pNode->GetFirstChild();
            ++nAt;
            continue;
        }
        // In pre-order the node after a subtree left behind is the one past its end, sibling or not.
        if (bAhead) {
            nAt = nAt < pOrder->vEnds.size() ? pOrder->vEnds[nAt] : size();
        }
        for (;;) {
            if (pNode == pStart && !bGoOnAfterStart) {
                return;
            }
            if (pNode->GetNextSibling() != nullptr) {
                pNode = pNode->GetNextSibling();
                break;
            }
            TreeNode* pParent = pNode->GetParent();
            if (pParent == nullptr) {
                return;
            }
            if (SControl* pParentControl = AsControl(pParent)) {
                dX -= OffsetStep<T>(pParentControl->m_fX);
                dY -= OffsetStep<T>(pParentControl->m_fY);
            }
            pNode = pParent;
        }
    }
}

} // namespace

const std::vector<SControlContainer*>& GetLiveContainers() {
    return LiveContainers();
}

void RaiseControl(SControl* pControl) {
    if (pControl == nullptr || pControl->GetParent() == nullptr || pControl->GetNextSibling() == nullptr) {
        return;
    }
    TreeNode* pLast = pControl->GetNextSibling();
    while (pLast->GetNextSibling() != nullptr) {
        pLast = pLast->GetNextSibling();
    }
    pControl->Unlink();
    pLast->InsertAfter(pControl);
}

SControlContainer::SControlContainer(SceneInterface* pScene) : TreeNode(0), m_pScene(pScene) {
    LiveContainers().push_back(this);
    // The first mouse event moves the cursor; it starts at the centre of the render area.
    m_pCursor = new SCursor(0, GetRenderWidth() * 0.5f, GetRenderHeight() * 0.5f, 32, 32);
    m_pRootControl = new SControl(0, 0, 0, 0);
}

SControlContainer::~SControlContainer() {
    delete m_pRootControl;
    m_pRootControl = nullptr;
    m_pFocus = nullptr;
    delete m_pCursor;
    m_pCursor = nullptr;
    std::vector<SControlContainer*>& rLive = LiveContainers();
    rLive.erase(std::remove(rLive.begin(), rLive.end(), this), rLive.end());
}

int SControlContainer::OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) {
    if (m_pCursor != nullptr && m_pCursor->m_bVisible != 0) {
        m_pCursor->OnMouseEvent(uMessage, uButtons, nX, nY);
    }
    if (m_pRootControl == nullptr) {
        return 1;
    }
    SControl* pStart = m_pRootControl;
    int32_t nOffsetX = 0;
    int32_t nOffsetY = 0;
    for (SControl* pModal : m_apModalControls) {
        if (pModal != nullptr && pModal->m_bVisible == 1 && pModal->m_bModal == 1) {
            pStart = pModal;
            break;
        }
    }
    if (pStart == m_pRootControl) {
        if (SControl* pWindow = FindTopWindowAt(nX, nY, &nOffsetX, &nOffsetY)) {
            pStart = pWindow;
            HideCurrentTooltipPanel();
        }
    }
    int nConsumed = 0;
    WalkControls<int32_t>(
        pStart, pStart != m_pRootControl, nOffsetX, nOffsetY, [&](SControl* pControl, int32_t nOffX, int32_t nOffY) {
            if (pControl->IsDead() || pControl->m_bVisible == 0) {
                return Step::Skip;
            }
            const int32_t bWasFocused = pControl->m_bFocused;
            const int nResult = pControl->OnMouseEvent(uMessage, uButtons, nX - nOffX, nY - nOffY);
            if (nResult == 1) {
                nConsumed = 1;
                if (pControl->m_bFocused != 0 && bWasFocused == 0 && pControl->m_nKind == kControlKindEditableText) {
                    SetFocus(pControl);
                }
            }
            return Step::Descend;
        });
    if (nConsumed == 0) {
        HideCurrentTooltipPanel();
    }
    return nConsumed;
}

int SControlContainer::OnKeyDownEvent(int32_t nKey) {
    int nTaken = 0;
    WalkControls<int32_t>(m_pRootControl, false, 0, 0, [&](SControl* pControl, int32_t, int32_t) {
        if (pControl->IsDead() || pControl->m_bVisible != 1) {
            return Step::Skip;
        }
        if (pControl->OnKeyDownEvent(nKey) != 0) {
            nTaken = 1;
            return Step::Stop;
        }
        return Step::Descend;
    });
    return nTaken;
}

int SControlContainer::OnKeyUpEvent(int32_t) {
    return 0;
}

int SControlContainer::OnCharEvent(int32_t nChar, uint32_t uFlags) {
    return m_pFocus != nullptr ? m_pFocus->OnCharEvent(nChar & 0xFF, uFlags) : 0;
}

int SControlContainer::FrameUpdate(uint32_t) {
    if (m_pRootControl == nullptr) {
        return 1;
    }
    int32_t nDescents = 0;
    RefreshWalkOrder();
    WalkControls<float>(
        m_pRootControl, false, 0.0f, 0.0f,
        [&](SControl* pControl, float fOffX, float fOffY) {
            if (pControl->IsDead() || pControl->m_bVisible != 1) {
                return Step::Skip;
            }
            pControl->Render(m_aRenderLists, fOffX, fOffY, nDescents, 0);
            if (pControl->GetFirstChild() != nullptr) {
                ++nDescents;
            }
            return Step::Descend;
        },
        &m_WalkOrder);
    if (m_pCursor != nullptr && m_pCursor->m_bVisible != 0) {
        m_pCursor->Render(m_aRenderLists, 0.0f, 0.0f, kCursorList, 0);
    }
    return 1;
}

int32_t SControlContainer::WantsAlphanumericInput() {
    return m_pFocus != nullptr ? m_pFocus->WantsAlphanumericInput() : 0;
}

int32_t SControlContainer::NotifyFocusedControl(int32_t nValue) {
    return m_pFocus != nullptr ? m_pFocus->OnNotify(nValue) : 0;
}

void SControlContainer::SetFocus(SControl* pControl) {
    const bool bEditBox = pControl != nullptr && pControl->m_nKind == kControlKindEditableText;
    if (g_nChatFocusMode == 1 && !bEditBox) {
        return;
    }
    if (m_pFocus != nullptr) {
        m_pFocus->SetFocused(0);
    }
    m_pFocus = pControl;
    if (pControl != nullptr) {
        pControl->SetFocused(1);
    }
    if (g_pCurrentScene == nullptr) {
        return;
    }
    const bool bField = g_pCurrentScene->GetSceneId() == kSceneKindField;
    if (bField) {
        SControl* pChatPanel = FindControl(kChatInputPanelId);
        SControl* pModePanel = FindControl(kChatModePanelId);
        if (bEditBox) {
            if (pChatPanel != nullptr && pChatPanel->m_bVisible != 0 && pModePanel != nullptr) {
                pModePanel->SetVisible(1);
            }
        } else {
            // The chat line folds to its closed bar without the panel's own SetVisible.
            if (pChatPanel != nullptr && pChatPanel->m_bVisible != 0) {
                pChatPanel->m_bVisible = 0;
                if (SControl* pClosedBar = FindControl(kChatClosedBarId)) {
                    pClosedBar->m_bVisible = 1;
                }
            }
            if (pModePanel != nullptr) {
                pModePanel->SetVisible(0);
            }
            if (SControl* pModeList = FindControl(kChatModeListId)) {
                pModeList->SetVisible(0);
            }
        }
    }
    if (g_pEventTranslator != nullptr) {
        if (pControl != nullptr && pControl->WantsNativeIme() != 0) {
            g_pEventTranslator->SetImeNative();
        } else {
            g_pEventTranslator->SetImeAlphanumeric();
        }
    }
}

void SControlContainer::AddControl(SControl* pControl) {
    if (m_pRootControl != nullptr && pControl != nullptr) {
        m_pRootControl->AddChild(pControl);
    }
}

void SControlContainer::RefreshIdIndex() {
    const uint64_t uGeneration = GetTreeGeneration();
    if (m_bIndexBuilt && uGeneration == m_uIndexGeneration && m_pIndexedRoot == m_pRootControl) {
        return;
    }
    m_mControlsById.clear();
    if (m_pRootControl != nullptr) {
        // Dead controls and their subtrees are indexed too: a mark can be taken back without a link change.
        WalkControls<int32_t>(m_pRootControl, false, 0, 0, [&](SControl* pControl, int32_t, int32_t) {
            m_mControlsById[pControl->GetControlId()].push_back(pControl);
            return Step::Descend;
        });
    }
    m_uIndexGeneration = uGeneration;
    m_pIndexedRoot = m_pRootControl;
    m_bIndexBuilt = true;
}

void SControlContainer::RefreshWalkOrder() {
    const uint64_t uGeneration = GetTreeGeneration();
    if (m_bOrderBuilt && uGeneration == m_uOrderGeneration && m_pOrderRoot == m_pRootControl) {
        return;
    }
    if (m_pOrderRoot != m_pRootControl) {
        m_WalkOrder.vNodes.clear();
    }
    RebuildTreeWalkOrder(m_pRootControl, m_WalkOrder.vNodes, m_WalkOrder.vEnds);
    m_uOrderGeneration = uGeneration;
    m_pOrderRoot = m_pRootControl;
    m_bOrderBuilt = true;
}

SControl* SControlContainer::FindControl(int32_t nControlId) {
    RefreshIdIndex();
    const auto it = m_mControlsById.find(nControlId);
    if (it == m_mControlsById.end()) {
        return nullptr;
    }
    // The walk skips a dead control with its subtree: the first candidate with no dead mark on its way up
    // to the root (the root included) is the one it would stop at.
    for (SControl* pCandidate : it->second) {
        bool bReached = true;
        for (const TreeNode* pNode = pCandidate; pNode != nullptr; pNode = pNode->GetParent()) {
            if (pNode->IsDead()) {
                bReached = false;
                break;
            }
            if (pNode == m_pRootControl) {
                break;
            }
        }
        if (bReached) {
            return pCandidate;
        }
    }
    return nullptr;
}

int32_t SControlContainer::OnControlEvent(int32_t nControlId, int32_t nValue) {
    return m_pScene != nullptr ? m_pScene->OnControlEvent(nControlId, nValue) : 0;
}
