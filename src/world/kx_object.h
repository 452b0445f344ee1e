// KXObject: the base of the placed world objects (the part the camera reads: the world position, and the
// safe-zone test of the map attribute grid).
#pragma once
#include <cstdint>

#include "core/tree_node.h"

class KXObject : public TreeNode {
public:
    explicit KXObject(int32_t nValue = 0);
    ~KXObject() override;

    // 1 when the map attribute cell under (x, z) has the safe-zone bit; 0 outside the world.
    virtual int32_t IsInSafeZone();

    // World x, height and z; (x, z) is the ground position.
    float m_afPosition[3] = {};
};
