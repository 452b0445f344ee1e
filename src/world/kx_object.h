// KXObject: the base of everything placed in the world (map objects, ground items, houses, characters): a
// ground position with a height, a yaw and a scale, a type code, an owned skinned model, culling by the
// camera's nine active cells, the map attribute tests, the visibility decision, the default static-mesh
// draw with the occlusion fade, the footprint stamp and the 28-byte record.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/tree_node.h"
#include "models/vector3.h"

class KXGround;
class KXMesh;
class SkinnedModel;

// A cell key: (trunc(x) >> 5) + (trunc(z) >> 5) x 65536 of a 32-unit culling cell.
int32_t GetObjectCellKey(float fX, float fZ);

// Keep time of every static mesh an object asks for.
constexpr uint32_t kObjectMeshKeepMs = 180000;
// The map object record KXObject::WriteRecord writes.
constexpr size_t kObjectRecordBytes = 28;

class KXObject : public TreeNode {
public:
    // The value word is the server id (-1 none); a cell group sets it to 0.
    explicit KXObject(int32_t nValue = -1);
    ~KXObject() override;

    // 0 keeps the object and its children out of the frame while its cell is not active (type 3 excepted).
    int FrameUpdate(uint32_t uTime) override;
    // The static mesh of m_nType, lit from the ground colour, faded while it hides the player.
    int Draw() override;

    virtual int32_t InitObject();
    virtual void SetPosition(float fX, float fHeight, float fZ);
    virtual void SetAngle(float fPitch, float fYaw, float fRoll);
    virtual void ApplyPosition(float fX, float fHeight, float fZ);
    virtual void ApplyAngle(float fPitch, float fYaw, float fRoll);
    virtual int32_t UpdateVisibility();
    // Attribute bits of the map grid under the object; off the grid: 0, a log line and one report a scene.
    virtual int32_t IsInSafeZone();
    virtual int32_t IsInPvpZone();
    virtual int32_t ReservedSlot22();
    virtual int32_t IsInBattleArea();
    virtual int32_t ReservedSlot24(int32_t nA, int32_t nB);
    virtual int32_t IsIndoors();
    virtual int32_t IsOnScreen();
    // Writes the footprint shape m_nParam2, turned by the yaw, into the tile's height grid; 1 when stamped.
    virtual int32_t StampFootprint(KXGround* pTile, float fX, float fZ);
    virtual int32_t WriteRecord(FILE* pFile);
    virtual int32_t HitTest();
    virtual int32_t IsInActiveCells();
    // 0 none, 1 the object stands between the camera and the player, 2 the same with the eye over a high cell.
    virtual int32_t IsOccluding();

    // The 28 bytes WriteRecord writes.
    void EncodeRecord(uint8_t aOut[kObjectRecordBytes]) const;
    // The static mesh of m_nType (kept 180000 ms), or null.
    KXMesh* GetTypeMesh() const;

    int32_t m_nType = -1;
    // The world position (x, height, z); m_fX, m_fHeight and m_fZ name its parts.
    float m_afPosition[3] = {};
    float& m_fX = m_afPosition[0];
    float& m_fHeight = m_afPosition[1];
    float& m_fZ = m_afPosition[2];
    float m_fYaw = 0.0f;
    float m_fScale = 1.0f;
    int32_t m_nParam1 = -1;
    int32_t m_nParam2 = -1;
    int32_t m_bCellCulled = 1;
    int32_t m_bInView = 0;
    int32_t m_bHidden = 0;
    // A world point of the drawn model (a riding character's rider); billboards that follow it use it.
    Vector3 m_vecModelPoint{};
    int32_t m_nModelType = 0;
    SkinnedModel* m_pModel = nullptr; // owned

    // Spare points; an owned skinned model publishes its anchors here (hands, head, mouth...), then the
    // three values after them and the trail values of the two hands (part 7's hand first).
    Vector3 m_aAnchors[11];
    float m_fAnchorValue = 0.0f;
    int32_t m_nAnchorX = 0;
    int32_t m_nAnchorZ = 0;
    // The swing trail colour of each hand, set where the weapon effect binds the trail.
    uint32_t m_adwTrailValues[2] = {};

    float m_fFadeAlpha = 0.0f;
    int32_t m_nOcclusion = 0;
    int32_t m_bOcclusionTest = 0;

    // Older names of the members above, kept for their callers.
    int32_t& m_nTypeCode = m_nType;
    Vector3& m_vMountedPosition = m_vecModelPoint;
    SkinnedModel*& m_pSkinnedModel = m_pModel;

protected:
    // The box corners 1..8 of IsOnScreen and IsOccluding from the mesh bounds (not turned, not scaled).
    void GetBoxCorners(const KXMesh& rMesh, Vector3 aCorners[8]) const;
    // Shared tail of the three attribute tests.
    int32_t TestAttributeBit(uint8_t byBit, int32_t nFaultCode);
};
