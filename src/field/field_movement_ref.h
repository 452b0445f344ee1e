// A checked reference that reads and assigns like the raw pointer it stands for: the field scene's
// attack target and pick-up item read as null once their node is deleted.
#pragma once
#include "core/node_ref.h"

template <class T> class FieldNodeRef : public NodeRef<T> {
public:
    FieldNodeRef() = default;
    FieldNodeRef& operator=(T* pNode) {
        this->Set(pNode);
        return *this;
    }
    FieldNodeRef& operator=(decltype(nullptr)) {
        this->Reset();
        return *this;
    }
    operator T*() const { return this->Get(); }
};
