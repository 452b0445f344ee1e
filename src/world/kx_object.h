// KXObject: the base of the placed world objects (the part the camera reads: the world position).
#pragma once
#include <cstdint>

#include "core/tree_node.h"

class KXObject : public TreeNode {
public:
    explicit KXObject(int32_t nValue = 0);
    ~KXObject() override;

    // World x, height and z; (x, z) is the ground position.
    float m_afPosition[3] = {};
};
