// A node class made referable: the effects that steer nodes living beside them in the effect group (a glow,
// a bolt's beams) hold a NodeRef to them, which the node clears when the scene deletes it first.
#pragma once
#include "core/node_ref.h"

template <class T> class Tracked : public T, public RefTarget {
public:
    using T::T;
};
