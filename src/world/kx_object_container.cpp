// The map object list: the record format, the read loop, the standard placement of a list object, and the
// seas, lights and leaves that the tile keeps track of.
#include "world/kx_object_container.h"

#include <cstring>
#include <vector>

#include "core/scene_interface.h"
#include "effects/effect_refs.h"
#include "packs/game_file.h"
#include "platform/base/bytes.h"
#include "platform/base/file.h"
#include "rules/client_log.h"
#include "rules/float_rules.h"
#include "scenes/scene.h"
#include "world/kx_ground.h"
#include "world/kx_object.h"
#include "world/kx_scenery.h"
#include "world/kx_sea.h"
#include "world/placed_lights.h"

using namespace plat;

namespace {

// Without a current scene the id is 0. AddSea and AddLight compare it with a scene kind, so the
// lists behave differently by scene.
int32_t SceneId() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetSceneId() : 0;
}

// World tiles x 27..30, z 21..24 (tile = trunc(coordinate) >> 7).
bool IsInTiles27To30(float fX, float fZ) {
    // The shift by 7 divides by 128, so the area is x from 3456 to just under 3968 and z from 2688
    // to just under 3200.
    const int32_t nTileX = TruncToInt(fX) >> 7;
    const int32_t nTileZ = TruncToInt(fZ) >> 7;
    return nTileX >= 27 && nTileX <= 30 && nTileZ >= 21 && nTileZ <= 24;
}

// A leaf-grid index from a record coordinate: any float, also a negative or corrupt one, lands in 0..127.
int32_t LeafCell(float f) {
    // The C++ remainder keeps the sign of the dividend, so one modulo could give a negative array
    // index. With a side of 128, -1 gives -1, then 127 after the addition; 130 gives 2, then 130,
    // and 2 again after the second modulo.
    return ((TruncToInt(f) % kTerrainCellsPerSide) + kTerrainCellsPerSide) % kTerrainCellsPerSide;
}

// The ranges have deliberate holes: 1876, 1889 and 1890, for example, are not matched and keep the
// member default 0 of m_bOcclusionTest.
bool NeedsOcclusionTest(uint32_t t) {
    return (t >= 1870 && t <= 1875) || (t >= 1877 && t <= 1888) || (t >= 1891 && t <= 1895) || t == 1901 ||
           (t >= 1909 && t <= 1913) || (t >= 1916 && t <= 1919) || t == 1931 || t == 1935 || t == 1936;
}

// Appends to vOut until a read returns 0. On a failed read the bytes gathered so far stay in vOut,
// and LoadObjectList relies on that to use the part it got.
bool ReadWholeFd(int nFd, std::vector<uint8_t>& vOut) {
    uint8_t abyChunk[8192];
    for (;;) {
        const int nGot = ReadFd(nFd, abyChunk, sizeof(abyChunk));
        if (nGot < 0) {
            return false;
        }
        if (nGot == 0) {
            return true;
        }
        vOut.insert(vOut.end(), abyChunk, abyChunk + nGot);
    }
}

} // namespace

// The size is the only thing that leads from one record to the next, so a wrong answer for one
// type shifts every record after it. Codes 507 to 510 and 519 lie in the holes and are short.
size_t GetObjectListRecordSize(uint32_t dwType) {
    const bool bLong = (dwType >= 501 && dwType <= 506) || (dwType >= 511 && dwType <= 518) ||
                       (dwType >= 520 && dwType <= 599);
    return bLong ? kObjectListLongRecord : kObjectListShortRecord;
}

bool DecodeObjectListRecord(const uint8_t* pData, size_t uSize, ObjectListRecord* pOut) {
    ByteReader reader(pData, uSize);
    ObjectListRecord r;
    // The type has to be read first because the record's length depends on it. Once the length is
    // checked, the reads below stay inside the data, and on failure *pOut is left untouched.
    if (!reader.ReadU32(r.dwType) || uSize < GetObjectListRecordSize(r.dwType)) {
        return false;
    }
    reader.ReadF32(r.fX);
    reader.ReadF32(r.fZ);
    reader.ReadF32(r.fHeight);
    reader.ReadF32(r.fYaw);
    reader.ReadI32(r.nParam1);
    reader.ReadI32(r.nParam2);
    if (GetObjectListRecordSize(r.dwType) == kObjectListLongRecord) {
        reader.ReadF32(r.fSize1);
        reader.ReadF32(r.fSize2);
    }
    *pOut = r;
    return true;
}

// The effect group is a child of this node, so the tree owns it and m_pEffectGroup is only a
// shortcut to it.
KXObjectContainer::KXObjectContainer(KXGround* pGround) : m_pGround(pGround) {
    m_pEffectGroup = new TreeNode(0);
    AddChild(m_pEffectGroup);
}

KXObjectContainer::~KXObjectContainer() {
    // AddLight never puts its lights in the tree, so they have to be freed here, just as
    // FrameUpdate has to update them by hand.
    for (KXLight*& rLight : m_apLights) {
        delete rLight;
        rLight = nullptr;
    }
}

int KXObjectContainer::FrameUpdate(uint32_t uTime) {
    for (int32_t i = 0; i < m_nLightCount && i < kContainerMaxLights; ++i) {
        if (m_apLights[i] != nullptr) {
            m_apLights[i]->FrameUpdate(uTime);
        }
    }
    return 1;
}

int32_t KXObjectContainer::LoadObjectList(const char* szFileName) {
    if (szFileName == nullptr) {
        return 0;
    }
    const int nFd = OpenGameFileFd(szFileName, kO_RDONLY | kO_BINARY, 0);
    if (nFd < 0) {
        return 0;
    }
    std::vector<uint8_t> vBytes;
    const bool bRead = ReadWholeFd(nFd, vBytes);
    CloseFd(nFd);
    if (!bRead) {
        // The file opened: what could be read is taken, like a list cut short.
        WriteLogLine("%s: read error, list cut at %u bytes\r\n", szFileName, unsigned(vBytes.size()));
    }
    // After a read error the records that are complete still get placed. An empty file passes size
    // 0, which the loop there accepts.
    LoadObjectRecords(vBytes.data(), vBytes.size(), szFileName);
    return 1;
}

void KXObjectContainer::LoadObjectRecords(const uint8_t* pData, size_t uSize, const char* szFileName) {
    // Record coordinates are relative to the tile, and the tile's second index runs along z.
    // Without a ground the origin is 0, so the list's coordinates are used as world coordinates.
    m_fOriginX = m_pGround != nullptr ? float(kTerrainTileUnits * m_pGround->m_nTileX) : 0.0f;
    m_fOriginZ = m_pGround != nullptr ? float(kTerrainTileUnits * m_pGround->m_nTileY) : 0.0f;
    const char* szName = szFileName != nullptr ? szFileName : "";
    m_nObjectCount = 0;
    size_t uPos = 0;
    // The count limit also protects m_apObjects, because AddListObject uses the count as its
    // index.
    while (m_nObjectCount < kContainerMaxObjects && pData != nullptr && uPos < uSize) {
        ObjectListRecord record;
        // An incomplete tail ends the list quietly. In 60 bytes with two short records, the third
        // decode sees 4 bytes, fewer than 28, and stops.
        if (!DecodeObjectListRecord(pData + uPos, uSize - uPos, &record)) {
            break;
        }
        uPos += GetObjectListRecordSize(record.dwType);
        const float fX = record.fX + m_fOriginX;
        const float fZ = record.fZ + m_fOriginZ;
        HandleRecord(Placement{&record, fX, fZ, GetObjectCellKey(fX, fZ), szName});
        // Raised for each record, whatever it made, and only after HandleRecord has used it as the
        // slot. Records that make a sea, light or leaf do not write their slot, so readers of
        // m_apObjects must expect null entries.
        ++m_nObjectCount;
    }
}

// Effects are grouped by cell key below m_pEffectGroup, apart from the list objects, which are
// grouped by the same key below the container itself.
void KXObjectContainer::AddEffect(TreeNode* pEffect, int32_t nKey) {
    m_pEffectGroup->AddChildToGroup(pEffect, nKey);
}

void KXObjectContainer::AddListObject(KXObject* pObject, const Placement& rPlace) {
    const ObjectListRecord& r = *rPlace.pRecord;
    m_apObjects[m_nObjectCount] = pObject;
    // These two types are still placed, stamped and grouped like the others; only the flag
    // differs.
    if (r.dwType == 657 || r.dwType == 658) {
        pObject->m_bHidden = 1;
    }
    pObject->m_nType = int32_t(r.dwType);
    pObject->m_nParam1 = r.nParam1;
    pObject->m_nParam2 = r.nParam2;
    if (NeedsOcclusionTest(r.dwType)) {
        pObject->m_bOcclusionTest = 1;
    }
    // Type and parameters are set first so that an overriding InitObject can use them.
    pObject->InitObject();
    pObject->SetAngle(0.0f, r.fYaw, 0.0f);
    pObject->SetPosition(rPlace.fX, r.fHeight, rPlace.fZ);
    // Comes after SetAngle because the footprint is turned by the yaw. It takes the coordinates
    // within the tile, not the world ones.
    pObject->StampFootprint(m_pGround, r.fX, r.fZ);
    AddChildToGroup(pObject, rPlace.nKey);
}

void KXObjectContainer::AddSea(const Placement& rPlace) {
    if (m_pGround == nullptr) {
        return;
    }
    const ObjectListRecord& r = *rPlace.pRecord;
    const int32_t nCount = m_pGround->m_nSeaCount;
    // Checked before the sea is created, so a full tile allocates nothing.
    if (nCount < 0 || nCount >= kTileMaxSeas) {
        WriteLogLine("%s: too many sea objects (max 10), sea skipped\r\n", rPlace.szFileName);
        return;
    }
    auto* pSea = new KXSea();
    m_pGround->m_apSea[nCount] = pSea;
    if (SceneId() == kSceneKindField && IsInTiles27To30(rPlace.fX, rPlace.fZ)) {
        pSea->m_bAlphaBlend = 0;
    }
    pSea->m_nParam1 = r.nParam1;
    pSea->m_nType = int32_t(r.dwType);
    pSea->m_nParam2 = r.nParam2;
    pSea->InitObject();
    pSea->SetAngle(0.0f, r.fYaw, 0.0f);
    pSea->SetPosition(rPlace.fX, r.fHeight, rPlace.fZ);
    // The ground's array holds a plain pointer; the tree owns the sea. It hangs directly on the
    // container, not in a cell group.
    AddChild(pSea);
    m_pGround->m_nSeaCount = nCount + 1;
}

void KXObjectContainer::AddLight(const Placement& rPlace) {
    const ObjectListRecord& r = *rPlace.pRecord;
    if (m_nLightCount < 0 || m_nLightCount >= kContainerMaxLights) {
        WriteLogLine("%s: too many lights (max %d), light skipped\r\n", rPlace.szFileName, kContainerMaxLights);
        return;
    }
    float afColour[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    const bool bSelect = SceneId() == kSceneKindSelectChar;
    if (bSelect) {
        // The index is global and advances only in the character selection scene, so colours
        // follow the order of lights across lists: 0 and 1 green, 2 and 3 red, 4 and 5 green,
        // later ones the default yellow.
        const int32_t n = g_nNextLightIndex;
        if (n == 2 || n == 3) {
            afColour[0] = 1.0f, afColour[1] = 0.0f, afColour[2] = 0.0f;
        } else if (n < 2 || n == 4 || n == 5) {
            afColour[0] = 0.0f, afColour[1] = 0.6f, afColour[2] = 0.0f;
        }
    }
    auto* pLight = new KXLight(afColour[0], afColour[1], afColour[2], afColour[3], 1);
    m_apLights[m_nLightCount] = pLight;
    pLight->SetPosition(rPlace.fX, r.fHeight, rPlace.fZ);
    if (bSelect) {
        ++g_nNextLightIndex;
    }
    ++m_nLightCount;
}

void KXObjectContainer::AddLeaf(const Placement& rPlace) {
    const ObjectListRecord& r = *rPlace.pRecord;
    const auto nType = int32_t(r.dwType);
    auto* pLeaf = new KXLeaf(nType);
    // Types 311 to 316 give second parts 0 to 5, or 9 inside the special tiles; 317 to 322 give 4
    // to 9.
    if (nType <= 316) {
        pLeaf->m_asPart[0] = 0;
        pLeaf->m_asPart[1] = int16_t(IsInTiles27To30(rPlace.fX, rPlace.fZ) ? 9 : nType - 311);
    } else {
        pLeaf->m_asPart[0] = 2;
        pLeaf->m_asPart[1] = int16_t(nType - 313);
    }
    if (m_pGround != nullptr) {
        // Marks the leaf's cell and its neighbours one unit further in x and z, four cells in all,
        // for example 10 and 11 on each axis for a leaf at 10.5, 10.5.
        const int32_t x0 = LeafCell(r.fX);
        const int32_t x1 = LeafCell(r.fX + 1.0f);
        const int32_t z0 = LeafCell(r.fZ);
        const int32_t z1 = LeafCell(r.fZ + 1.0f);
        m_pGround->m_aLeafCells[z0][x0] = 1;
        m_pGround->m_aLeafCells[z1][x0] = 1;
        m_pGround->m_aLeafCells[z0][x1] = 1;
        m_pGround->m_aLeafCells[z1][x1] = 1;
    }
    pLeaf->m_nType = nType;
    pLeaf->m_nParam1 = r.nParam1;
    pLeaf->m_nParam2 = r.nParam2;
    pLeaf->InitObject();
    pLeaf->SetAngle(0.0f, r.fYaw, 0.0f);
    pLeaf->SetPosition(rPlace.fX, r.fHeight, rPlace.fZ);
    const int32_t nTileX = TruncToInt(rPlace.fX) >> 7;
    const int32_t nTileZ = TruncToInt(rPlace.fZ) >> 7;
    // A leaf of this type in this one tile hangs directly on the effect group, outside the cell
    // groups.
    if (nType == 312 && nTileX == 28 && nTileZ == 24) {
        m_pEffectGroup->AddChild(pLeaf);
    } else {
        AddEffect(pLeaf, rPlace.nKey);
    }
}
