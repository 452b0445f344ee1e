// KXArrow: the projectile of ranged attacks and a few skill visuals: a static mesh flying straight from a
// start point to an end point in a time set by the distance, with an optional glow mesh, a trail beam and
// a stream of puffs; on arrival a sound and an impact (flash, ground glow, hit flash, critical burst).
#pragma once
#include <cstdint>
#include <memory>

#include "core/node_ref.h"
#include "core/tree_node.h"
#include "models/vector3.h"

class KXEffectBillBoard3;
class KXEffectMesh;

// Taken by value by the arrow's constructor, in the order creators fill it in.
struct ArrowDesc {
    Vector3 vStart{};
    Vector3 vEnd{};
    int32_t nSubKind = 0;
    int32_t nType = 0;
    int8_t bPlainImpact = 0;
    // 5 to 8; other values mean none.
    int32_t nElement = 0;
    // Server id of the target object, 0 none.
    int32_t nTargetId = 0;
};

// Type codes beside the weapon classes.
constexpr int32_t kArrowTrailOnly = 10000;
constexpr int32_t kArrowBolt = 10001;
constexpr int32_t kArrowSwirl = 10002;
constexpr int32_t kArrowSwirlWide = 10003;
constexpr uint32_t kArrowMaxFlightMs = 5000;
constexpr uint32_t kArrowMeshKeepMs = 180000;

class KXArrow : public TreeNode {
public:
    explicit KXArrow(ArrowDesc desc);
    ~KXArrow() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    virtual int UpdateVisibility();
    // The impact; called once by FrameUpdate.
    void OnArrive();

    uint32_t m_dwStartTime = 0;
    Vector3 m_vStart{};
    Vector3 m_vEnd{};
    Vector3 m_vCurrent{};
    int32_t m_nSubKind = 0;
    float m_fYaw = 0.0f;
    float m_fPitch = 0.0f;
    int32_t m_bVisible = 0;
    int32_t m_nType = 0;
    int32_t m_nMesh = 0;
    uint32_t m_nFlightTime = 1;
    // The beam lives in the effect group; the reference clears itself when the beam is deleted.
    NodeRef<KXEffectBillBoard3> m_pTrail;
    // Owned, outside the scene graph: the arrow updates and draws it.
    std::unique_ptr<KXEffectMesh> m_pGlow;
    int32_t m_nElement = 0;
    int32_t m_nTargetId = 0;
    int32_t m_nShooterId = 0;
    int8_t m_bPlainImpact = 0;
    float m_avSwirl[3][2] = {};

private:
    // The screen test of the current position with radius 1.
    int IsOnScreen() const;
    void MakePuff(uint32_t uNow);
    void MakeSpark();
    void MakeImpact(uint32_t uNow);
    void DrawMesh(uint32_t uNow);
};

// 0 for id 0, or when the id finds no character; else that character's last-hit-critical flag.
int GetCriticalFlagOf(int32_t nId);
// The flight time of a type over a distance before it is kept within 1..5000 ms.
uint32_t ArrowFlightTime(int32_t nType, int32_t nSubKind, float fDistance);
// The static mesh of a type and sub-kind (0 none).
int32_t ArrowMeshOf(int32_t nType, int32_t nSubKind);
