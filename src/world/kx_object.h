// KXObject: the base of the placed world objects (the part the camera reads: the world position).
#pragma once
#include <cstdint>

#include "core/tree_node.h"
#include "models/vector3.h"

class SkinnedModel;

class KXObject : public TreeNode {
public:
    explicit KXObject(int32_t nValue = 0);
    ~KXObject() override;

    // World x, height and z; (x, z) is the ground position.
    float m_afPosition[3] = {};

    // What an owned skinned model reads and writes: the scale, the anchor points its frame pass
    // publishes (hands, head, mouth...), the three values after them, the trail values of the two hands
    // (part 7's hand first) and the model itself.
    float m_fScale = 1.0f;
    Vector3 m_aAnchors[11];
    float m_fAnchorValue = 0.0f;
    int32_t m_nAnchorX = 0;
    int32_t m_nAnchorZ = 0;
    uint32_t m_adwTrailValues[2] = {};
    SkinnedModel* m_pSkinnedModel = nullptr;
};
