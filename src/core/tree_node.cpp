// TreeNode linking, lookups and the subtree-deleting destructor.
#include "core/tree_node.h"

#include <atomic>

namespace {
// Links nodes into trees: a parent points to its first child, and the children form a doubly
// linked list. A parent owns its children, so deleting a node deletes its whole subtree, while
// Unlink takes a node out alive. Linking, unlinking and deleting raise one global counter when a
// node involved has m_bCountsLinkChanges set, so two equal readings of GetTreeGeneration mean no
// such change came between them. The event, update and draw methods here do nothing but return
// fixed values.
std::atomic<uint64_t> g_uTreeGeneration{0};
} // namespace

uint64_t GetTreeGeneration() {
    return g_uTreeGeneration.load(std::memory_order_relaxed);
}

void BumpTreeGeneration() {
    g_uTreeGeneration.fetch_add(1, std::memory_order_relaxed);
}

TreeNode::TreeNode(int32_t nValue) : m_nValue(nValue) {}

TreeNode::~TreeNode() {
    // Each child unlinks itself while it is deleted, which moves our first-child link on.
    TreeNode* pChild = m_pFirstChild;
    while (pChild != nullptr) {
        // The next sibling is read first because the child's memory is gone after the delete.
        TreeNode* pNext = pChild->m_pNextSibling;
        delete pChild;
        pChild = pNext;
    }
    if (m_pPrevSibling != nullptr) {
        m_pPrevSibling->m_pNextSibling = m_pNextSibling;
    }
    if (m_pNextSibling != nullptr) {
        m_pNextSibling->m_pPrevSibling = m_pPrevSibling;
    }
    // With children A, B and C, deleting B joins A to C, and deleting A makes B the first child.
    if (m_pParent != nullptr && m_pParent->m_pFirstChild == this) {
        m_pParent->m_pFirstChild = m_pNextSibling;
        if (m_pNextSibling != nullptr) {
            m_pNextSibling->m_pParent = m_pParent;
        }
    }
    m_pParent = nullptr;
    if (m_bCountsLinkChanges) {
        BumpTreeGeneration();
    }
}

int TreeNode::OnPacketEvent(int32_t, const uint8_t*) {
    return 0;
}
int TreeNode::OnMouseEvent(uint32_t, uint32_t, int32_t, int32_t) {
    return 0;
}
int TreeNode::OnKeyDownEvent(int32_t) {
    return 0;
}
int TreeNode::OnKeyUpEvent(int32_t) {
    return 0;
}
int TreeNode::OnCharEvent(int32_t, uint32_t) {
    return 0;
}
int TreeNode::OnExtraEvent(int32_t, int32_t) {
    return 0;
}
int TreeNode::OnExtraEvent2(int32_t, int32_t) {
    return 0;
}
int TreeNode::FrameUpdate(uint32_t) {
    return 1;
}
int TreeNode::Draw() {
    return 1;
}
void TreeNode::RestoreDeviceObjects() {}
void TreeNode::InvalidateDeviceObjects() {}
void TreeNode::ReservedSlot12(int32_t, int32_t) {}
void TreeNode::ReservedSlot13() {}

// New children go to the front, so adding A, B and C gives the order C, B, A. The node must not be
// in another list: its old neighbours and its own previous link are not touched here.
void TreeNode::AddChild(TreeNode* pNode) {
    if (m_bCountsLinkChanges || pNode->m_bCountsLinkChanges) {
        BumpTreeGeneration();
    }
    pNode->m_pParent = this;
    pNode->m_pNextSibling = m_pFirstChild;
    TreeNode* pOldHead = m_pFirstChild;
    m_pFirstChild = pNode;
    if (pOldHead != nullptr) {
        pOldHead->m_pPrevSibling = pNode;
    }
}

void TreeNode::AddChildWithId(TreeNode* pNode, int32_t nValue, int32_t nId) {
    AddChild(pNode);
    pNode->m_nValue = nValue;
    pNode->m_nId = nId;
}

// The first node added with an id becomes the group for later ones. On an empty parent, A with id
// 7 becomes a direct child; B and then C with id 7 find A and go below it, C ahead of B.
void TreeNode::AddChildToGroup(TreeNode* pNode, int32_t nId) {
    TreeNode* pGroup = FindChildById(nId);
    if (pGroup != nullptr) {
        pGroup->AddChildWithId(pNode, 0, nId);
    } else {
        AddChildWithId(pNode, 0, nId);
    }
}

// Searches direct children only; among equal ids the one nearest the front wins.
TreeNode* TreeNode::FindChildById(int32_t nId) const {
    for (TreeNode* pChild = m_pFirstChild; pChild != nullptr; pChild = pChild->m_pNextSibling) {
        if (pChild->m_nId == nId) {
            return pChild;
        }
    }
    return nullptr;
}

void TreeNode::ClearLinksTo(const TreeNode* pNode) {
    for (TreeNode* pChild = m_pFirstChild; pChild != nullptr; pChild = pChild->m_pNextSibling) {
        // A null pNode clears the link of each direct child, whatever it points to.
        if (pNode == nullptr || pChild->m_pLink == pNode) {
            pChild->m_pLink = nullptr;
        }
    }
}

void TreeNode::MarkDeadWithFirstChildren() {
    // Follows only the chain of first children; their siblings are not marked, and nothing is
    // deleted.
    for (TreeNode* pNode = this; pNode != nullptr; pNode = pNode->m_pFirstChild) {
        pNode->m_byDead = 1;
    }
}

void TreeNode::InsertAfter(TreeNode* pNode) {
    if (m_bCountsLinkChanges || pNode->m_bCountsLinkChanges) {
        BumpTreeGeneration();
    }
    pNode->m_pParent = m_pParent;
    pNode->m_pPrevSibling = this;
    // The old next link must be passed on before it is overwritten below. The parent's first child
    // cannot change, as this node stays ahead of the new one.
    pNode->m_pNextSibling = m_pNextSibling;
    if (m_pNextSibling != nullptr) {
        m_pNextSibling->m_pPrevSibling = pNode;
    }
    m_pNextSibling = pNode;
}

void TreeNode::InsertBefore(TreeNode* pNode) {
    if (m_bCountsLinkChanges || pNode->m_bCountsLinkChanges) {
        BumpTreeGeneration();
    }
    pNode->m_pParent = m_pParent;
    pNode->m_pNextSibling = this;
    if (m_pPrevSibling != nullptr) {
        m_pPrevSibling->m_pNextSibling = pNode;
    }
    pNode->m_pPrevSibling = m_pPrevSibling;
    m_pPrevSibling = pNode;
    // When this node was the first child, the parent must now start at the new one, or the new
    // node would never be reached from it.
    if (m_pParent != nullptr && m_pParent->m_pFirstChild == this) {
        m_pParent->m_pFirstChild = pNode;
    }
}

// The node keeps its own children and is not deleted, so the caller must link it again or delete
// it. Clearing all three links makes it ready for AddChild.
void TreeNode::Unlink() {
    if (m_bCountsLinkChanges) {
        BumpTreeGeneration();
    }
    if (m_pParent != nullptr && m_pParent->m_pFirstChild == this) {
        m_pParent->m_pFirstChild = m_pNextSibling;
    }
    if (m_pPrevSibling != nullptr) {
        m_pPrevSibling->m_pNextSibling = m_pNextSibling;
    }
    if (m_pNextSibling != nullptr) {
        m_pNextSibling->m_pPrevSibling = m_pPrevSibling;
    }
    m_pParent = nullptr;
    m_pPrevSibling = nullptr;
    m_pNextSibling = nullptr;
}
