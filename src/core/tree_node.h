// TreeNode: the scene-graph node every scene, object, effect, camera and control derives from.
#pragma once
#include <cstdint>

// Counts the link changes (adds, inserts, unlinks, deletions) of nodes that count them, and whatever
// else such a tree's indexes depend on (a control's id): an index built at one count is current while the
// count stays.
uint64_t GetTreeGeneration();
void BumpTreeGeneration();

class TreeNode {
public:
    explicit TreeNode(int32_t nValue = 0);
    // Deletes the whole subtree, then unlinks this node from its parent and siblings.
    virtual ~TreeNode();

    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    // Event handlers return 1 when they consumed the event, which ends the walk that delivered it.
    virtual int OnPacketEvent(int32_t nType, const uint8_t* pMessage);
    virtual int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY);
    virtual int OnKeyDownEvent(int32_t nKey);
    virtual int OnKeyUpEvent(int32_t nKey);
    virtual int OnCharEvent(int32_t nChar, uint32_t uFlags);
    virtual int OnExtraEvent(int32_t nA, int32_t nB);
    virtual int OnExtraEvent2(int32_t nA, int32_t nB);
    // 0 keeps the walk out of this node's children for this frame.
    virtual int FrameUpdate(uint32_t uTime);
    virtual int Draw();
    virtual void RestoreDeviceObjects();
    virtual void InvalidateDeviceObjects();
    // Kept so that every derived class keeps the slot order above; nothing delivers them.
    virtual void ReservedSlot12(int32_t nA, int32_t nB);
    virtual void ReservedSlot13();

    // Makes the (fresh) node the first child of this node.
    void AddChild(TreeNode* pNode);
    void AddChildWithId(TreeNode* pNode, int32_t nValue, int32_t nId);
    // Adds the node under the direct child carrying the id, or under this node when none does.
    void AddChildToGroup(TreeNode* pNode, int32_t nId);
    TreeNode* FindChildById(int32_t nId) const;
    // Clears the link of every direct child pointing at the node; null clears every direct child's link.
    void ClearLinksTo(const TreeNode* pNode);
    void MarkDeadWithFirstChildren();
    void InsertAfter(TreeNode* pNode);
    void InsertBefore(TreeNode* pNode);
    // Takes the node (with its subtree) out of its parent's child list, leaving it fresh for one of the
    // inserts above; its neighbours are joined and the parent's first-child link moves on when needed.
    void Unlink();

    TreeNode* GetParent() const { return m_pParent; }
    TreeNode* GetPrevSibling() const { return m_pPrevSibling; }
    TreeNode* GetNextSibling() const { return m_pNextSibling; }
    TreeNode* GetFirstChild() const { return m_pFirstChild; }
    bool IsDead() const { return m_byDead != 0; }

protected:
    // Set by the kinds of node whose trees are indexed (controls): their link changes bump the count.
    bool m_bCountsLinkChanges = false;

private:
    TreeNode* m_pParent = nullptr;
    TreeNode* m_pPrevSibling = nullptr;
    TreeNode* m_pNextSibling = nullptr;
    TreeNode* m_pFirstChild = nullptr;

public:
    // 1 = marked for deletion after the frame; walks skip the node with its subtree.
    int8_t m_byDead = 0;
    // Group id looked up by FindChildById; -1 when none.
    int32_t m_nId = -1;
    // A node this one refers to (never owning).
    TreeNode* m_pLink = nullptr;
    // Owner's key: server object id of characters, objects and effects; 0 means none.
    int32_t m_nValue = 0;
};
