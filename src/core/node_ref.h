// A checked reference to a scene-graph node that lives elsewhere in the tree (a billboard's shade, a
// beam's target): the node clears every reference to it when it is deleted, so a holder never follows
// a pointer into a deleted node. The referenced class derives from RefTarget as well as from TreeNode.
#pragma once

class NodeRefBase;

class RefTarget {
public:
    RefTarget() = default;
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;
    // Clears every reference still pointing here.
    ~RefTarget();

private:
    friend class NodeRefBase;
    NodeRefBase* m_pFirstRef = nullptr;
};

class NodeRefBase {
public:
    NodeRefBase() = default;
    NodeRefBase(const NodeRefBase&) = delete;
    NodeRefBase& operator=(const NodeRefBase&) = delete;
    ~NodeRefBase() { Attach(nullptr, nullptr); }

protected:
    // Points the reference at a target (null detaches); pObject is the holder's typed pointer.
    void Attach(RefTarget* pTarget, void* pObject);
    void* Object() const { return m_pObject; }

private:
    friend class RefTarget;
    RefTarget* m_pTarget = nullptr;
    void* m_pObject = nullptr;
    NodeRefBase* m_pPrev = nullptr;
    NodeRefBase* m_pNext = nullptr;
};

template <class T> class NodeRef : public NodeRefBase {
public:
    NodeRef() = default;
    T* Get() const { return static_cast<T*>(Object()); }
    void Set(T* pNode) { Attach(pNode, pNode); }
    void Reset() { Attach(nullptr, nullptr); }
    explicit operator bool() const { return Object() != nullptr; }
    T* operator->() const { return Get(); }
};
