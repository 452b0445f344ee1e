// KXObjectContainer: the scene node of one terrain tile's placed objects. It reads the tile's map object
// list (fixed 28- or 36-byte records), makes one object or effect group per record by its type code,
// places it on the tile under its 32-unit cell key, stamps its footprint into the tile's height grid, and
// keeps the tile's lights.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/tree_node.h"

class KXGround;
class KXLight;
class KXObject;

constexpr int kContainerMaxObjects = 4096;
constexpr int kContainerMaxLights = 6;
constexpr int kTileMaxSeas = 10;
constexpr size_t kObjectListShortRecord = 28;
constexpr size_t kObjectListLongRecord = 36;

// One record of a map object list; s1 and s2 are 0 in short records.
struct ObjectListRecord {
    uint32_t dwType = 0;
    float fX = 0.0f; // within the tile
    float fZ = 0.0f;
    float fHeight = 0.0f;
    float fYaw = 0.0f;
    int32_t nParam1 = 0;
    int32_t nParam2 = 0;
    float fSize1 = 0.0f;
    float fSize2 = 0.0f;
};

// 36 for types 501..506, 511..518 and 520..599; 28 for every other type.
size_t GetObjectListRecordSize(uint32_t dwType);
// Reads the record at the start of the bytes; false when they do not hold the whole record.
bool DecodeObjectListRecord(const uint8_t* pData, size_t uSize, ObjectListRecord* pOut);

class KXObjectContainer : public TreeNode {
public:
    // The tile may be null (the select scenes' lists).
    explicit KXObjectContainer(KXGround* pGround);
    // Deletes the lights; the tree deletes the objects, the seas and the effects.
    ~KXObjectContainer() override;

    // Updates the lights; always 1.
    int FrameUpdate(uint32_t uTime) override;

    // 1 when the file could be opened, whatever it held; 0 when not.
    int32_t LoadObjectList(const char* szFileName);
    // The records of a list already read; szFileName names it in log lines.
    void LoadObjectRecords(const uint8_t* pData, size_t uSize, const char* szFileName);

    KXGround* m_pGround = nullptr;
    int32_t m_nLightCount = 0;
    KXLight* m_apLights[kContainerMaxLights] = {};
    TreeNode* m_pEffectGroup = nullptr;
    int32_t m_nObjectCount = 0;
    KXObject* m_apObjects[kContainerMaxObjects] = {};

private:
    // The record in world coordinates, with its cell key and the list's name for log lines.
    struct Placement {
        const ObjectListRecord* pRecord;
        float fX; // world
        float fZ;
        int32_t nKey;
        const char* szFileName;
    };
    void HandleRecord(const Placement& rPlace);
    // Places, stamps and groups an object made for the record.
    void AddListObject(KXObject* pObject, const Placement& rPlace);
    void AddEffect(TreeNode* pEffect, int32_t nKey);
    void AddSea(const Placement& rPlace);
    void AddLight(const Placement& rPlace);
    void AddLeaf(const Placement& rPlace);
    void AddButterflies(const Placement& rPlace);
    void AddFish(const Placement& rPlace);
    void AddBillboards(const Placement& rPlace);
    void AddGroundTint(const Placement& rPlace);
    void AddGlowingPatch(const Placement& rPlace);
    void AddBeacon(const Placement& rPlace);
    void AddWaterWheel(const Placement& rPlace);
    void AddLampRing(const Placement& rPlace);
    // An effect mesh of the list: mesh, colour, yaw - 90 with draw mode 0, the scales, additive, at a point.
    TreeNode* MakeEffectMesh(int32_t nMesh, uint32_t dwColor, float fYaw, float fScaleH, float fScaleV, float fX,
                             float fHeight, float fZ);

    float m_fOriginX = 0.0f;
    float m_fOriginZ = 0.0f;
};
