// The intrusive list of references kept by each target.
#include "core/node_ref.h"

// Attach(nullptr, nullptr) unlinks the reference it is called on, so m_pFirstRef moves on with
// each pass and the loop ends when the list is empty.
RefTarget::~RefTarget() {
    while (m_pFirstRef != nullptr) {
        m_pFirstRef->Attach(nullptr, nullptr);
    }
}

void NodeRefBase::Attach(RefTarget* pTarget, void* pObject) {
    if (m_pTarget != nullptr) {
        if (m_pPrev != nullptr) {
            m_pPrev->m_pNext = m_pNext;
        } else {
            m_pTarget->m_pFirstRef = m_pNext;
        }
        if (m_pNext != nullptr) {
            m_pNext->m_pPrev = m_pPrev;
        }
    }
    m_pTarget = pTarget;
    m_pObject = pTarget != nullptr ? pObject : nullptr;
    m_pPrev = nullptr;
    m_pNext = nullptr;
    if (pTarget != nullptr) {
        // New references go in at the head. Setting the same target again works too, because the
        // old links were undone first.
        m_pNext = pTarget->m_pFirstRef;
        if (m_pNext != nullptr) {
            m_pNext->m_pPrev = this;
        }
        pTarget->m_pFirstRef = this;
    }
}
