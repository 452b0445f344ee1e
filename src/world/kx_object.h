// KXObject: the base of the placed world objects (the part the camera reads: the world position, and the
// safe-zone test of the map attribute grid).
#pragma once
#include <cstdint>

#include "core/tree_node.h"
#include "models/vector3.h"

class SkinnedModel;

class KXObject : public TreeNode {
public:
    explicit KXObject(int32_t nValue = 0);
    ~KXObject() override;

    // 1 when the map attribute cell under (x, z) has the safe-zone bit; 0 outside the world.
    virtual int32_t IsInSafeZone();

    // World x, height and z; (x, z) is the ground position.
    float m_afPosition[3] = {};
    // Object type code (3 for characters).
    int32_t m_nTypeCode = 0;
    // Yaw in radians and the object scale.
    float m_fYaw = 0.0f;
    float m_fScale = 1.0f;
    // 0 while the object is not drawn.
    int32_t m_bInView = 0;
    // Where a character riding a mount keeps its rider (filled by the character's Draw).
    Vector3 m_vMountedPosition{};

    // What an owned skinned model reads and writes (with the scale above): the anchor points its frame pass
    // publishes (hands, head, mouth...), the three values after them, the trail values of the two hands
    // (part 7's hand first) and the model itself.
    Vector3 m_aAnchors[11];
    float m_fAnchorValue = 0.0f;
    int32_t m_nAnchorX = 0;
    int32_t m_nAnchorZ = 0;
    uint32_t m_adwTrailValues[2] = {};
    SkinnedModel* m_pSkinnedModel = nullptr;
};
