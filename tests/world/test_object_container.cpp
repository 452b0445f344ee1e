// The map object list: record sizes, typed objects with their cell keys and world positions, the groups
// they hang in, the sea and light limits, the leaf cells, the ground tint, the beacon, short, corrupt and
// hostile lists, and the sample map's own list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "effects/effect_billboard.h"
#include "effects/effect_mesh.h"
#include "effects/effect_small.h"
#include "effects/shade.h"
#include "sampledata/sample_terrain.h"
#include "sampledata/sample_world_list.h"
#include "test_object_fixture.h"
#include "world/kx_bike.h"
#include "world/kx_creatures.h"
#include "world/kx_dust_source.h"
#include "world/kx_ground.h"
#include "world/kx_house.h"
#include "world/kx_object_container.h"
#include "world/kx_scenery.h"
#include "world/kx_sea.h"
#include "world/placed_lights.h"

namespace {

using sampledata::SampleObjectRecord;
using qeltest::g_vScriptedRand;
using qeltest::WorldObjectTest;

// Builds object list files in memory, loads them through a container bound to a terrain tile, and
// checks what each record turned into. A record can fill the slot of its number in the object
// table, hang effects in the effect group, add a light, or enter a sea or leaf cells in the tile.
// Load writes the records to bytes and LoadBytes hands them to a new container, so malformed input
// can enter at the second step. The tile must outlive its container, and the light index, the
// scene kind and the tile position must be set before loading.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Takes the yaw last because few records need it, then moves it to the fifth place, where the
// record expects it.
SampleObjectRecord Rec(uint32_t t, float x, float z, float h = 0.0f, int32_t p1 = 0, int32_t p2 = 0, float s1 = 0.0f,
                       float s2 = 0.0f, float fYaw = 0.0f) {
    return SampleObjectRecord{t, x, z, h, fYaw, p1, p2, s1, s2};
}

// Every node below a group, depth first.
template <class T> std::vector<T*> Below(const TreeNode* pGroup) {
    // The group node itself is not included, and a group without children gives an empty list.
    std::vector<T*> v;
    for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        if (auto* t = dynamic_cast<T*>(p)) {
            v.push_back(t);
        }
        // Descends below nodes of other classes too, since objects of the same cell hang under the
        // first node of that cell whatever its class.
        const std::vector<T*> vChildren = Below<T>(p);
        v.insert(v.end(), vChildren.begin(), vChildren.end());
    }
    return v;
}

// Holds one tile and one container at a time; the origins below turn tile coordinates into the
// world coordinates that the loader should produce.
class ObjectListTest : public WorldObjectTest {
protected:
    void SetUp() override {
        WorldObjectTest::SetUp();
        // Loading lights can advance this global, so it starts at the same number for each test.
        g_nNextLightIndex = 2;
        m_pGround = std::make_unique<KXGround>();
        m_pGround->SetTilePosition(sampledata::kSampleTileX, sampledata::kSampleTileY);
    }
    void TearDown() override {
        // The container works on the tile through a plain pointer and goes first.
        m_pContainer.reset();
        m_pGround.reset();
        WorldObjectTest::TearDown();
    }
    KXObjectContainer& Load(const std::vector<SampleObjectRecord>& v, bool bWithTile = true) {
        const sampledata::Bytes vBytes = sampledata::BuildObjectListFile(v);
        return LoadBytes(vBytes, bWithTile);
    }
    KXObjectContainer& LoadBytes(const sampledata::Bytes& vBytes, bool bWithTile = true) {
        // The reference returned by an earlier load ends here, because assigning the new container
        // destroys the old one.
        m_pContainer = std::make_unique<KXObjectContainer>(bWithTile ? m_pGround.get() : nullptr);
        // The name is not opened; it appears in the log lines that the limit tests look for.
        m_pContainer->LoadObjectRecords(vBytes.data(), vBytes.size(), "env\\Test.dat");
        return *m_pContainer;
    }
    float OriginX() const { return 128.0f * sampledata::kSampleTileX; }
    float OriginZ() const { return 128.0f * sampledata::kSampleTileY; }

    std::unique_ptr<KXGround> m_pGround;
    // Declared after the tile, so it is also destroyed before it when TearDown does not run.
    std::unique_ptr<KXObjectContainer> m_pContainer;
};

// ---- record sizes ----

struct SizeCase {
    uint32_t dwType;
    size_t uBytes;
};

class RecordSizes : public testing::TestWithParam<SizeCase> {};

// The loader and the sample writer each have their own size rule. They must agree, or the files
// built here would be read out of step after the first record of a disputed type.
TEST_P(RecordSizes, LongOnlyForTheSizedTypes) {
    EXPECT_EQ(GetObjectListRecordSize(GetParam().dwType), GetParam().uBytes);
    EXPECT_EQ(sampledata::SampleObjectRecordSize(GetParam().dwType), GetParam().uBytes);
}

// The cases stand on both sides of the range ends: 36 bytes for 501 to 506, 511 to 518 and 520 to
// 599, otherwise 28. The type is unsigned, so 0xFFFFFFFF is a large number and not -1.
INSTANTIATE_TEST_SUITE_P(Types, RecordSizes,
                         testing::Values(SizeCase{500, 28}, SizeCase{501, 36}, SizeCase{506, 36}, SizeCase{507, 28},
                                         SizeCase{510, 28}, SizeCase{511, 36}, SizeCase{518, 36}, SizeCase{519, 28},
                                         SizeCase{520, 36}, SizeCase{599, 36}, SizeCase{600, 28}, SizeCase{2, 28},
                                         SizeCase{0xFFFFFFFFu, 28}));

// ---- typed objects ----

TEST_F(ObjectListTest, ListObjectsAreTypedPlacedAndGroupedByCell) {
    // The slots follow the order of the records, so the indices below refer to this list.
    KXObjectContainer& c = Load({Rec(251, 40.0f, 40.0f, 1.0f, 7, 0), Rec(331, 10.5f, 20.25f, 1.0f),
                                 Rec(487, 100.0f, 104.0f, 1.1f), Rec(3, 5.0f, 5.0f), Rec(1549, 70.0f, 8.0f),
                                 Rec(8, 12.0f, 12.0f), Rec(600, 41.0f, 41.0f), Rec(1528, 90.0f, 90.0f)});
    ASSERT_EQ(c.m_nObjectCount, 8);
    EXPECT_NE(dynamic_cast<KXHouse*>(c.m_apObjects[0]), nullptr);
    EXPECT_NE(dynamic_cast<KXTree*>(c.m_apObjects[1]), nullptr);
    EXPECT_NE(dynamic_cast<KXShip*>(c.m_apObjects[2]), nullptr);
    EXPECT_NE(dynamic_cast<KXFloat*>(c.m_apObjects[3]), nullptr);
    EXPECT_NE(dynamic_cast<KXBike*>(c.m_apObjects[4]), nullptr);
    EXPECT_NE(dynamic_cast<KXDust*>(c.m_apObjects[5]), nullptr);
    ASSERT_NE(c.m_apObjects[6], nullptr);
    // The exact type is compared because a dynamic_cast to the base class would also accept a
    // house or a tree.
    EXPECT_EQ(typeid(*c.m_apObjects[6]), typeid(KXObject));
    ASSERT_NE(c.m_apObjects[7], nullptr);
    EXPECT_EQ(typeid(*c.m_apObjects[7]), typeid(KXObject));

    const KXObject& rHouse = *c.m_apObjects[0];
    EXPECT_EQ(rHouse.m_nType, 251);
    EXPECT_EQ(rHouse.m_nParam1, 7);
    EXPECT_FLOAT_EQ(rHouse.m_fX, OriginX() + 40.0f);
    EXPECT_FLOAT_EQ(rHouse.m_fZ, OriginZ() + 40.0f);
    EXPECT_FLOAT_EQ(rHouse.m_fHeight, 1.0f);
    // The key is taken from the world position. Keys made from tile coordinates would be the same
    // for every tile.
    const int32_t nKey = GetObjectCellKey(OriginX() + 40.0f, OriginZ() + 40.0f);
    EXPECT_EQ(rHouse.m_nId, nKey);
    EXPECT_EQ(rHouse.m_nValue, 0);
    // The plain object at (41, 41) shares the house's cell: it hangs below the house, the cell's first node.
    EXPECT_EQ(c.m_apObjects[6]->GetParent(), &rHouse);
    EXPECT_EQ(rHouse.GetParent(), &c);
    EXPECT_EQ(c.m_apObjects[1]->m_nId, GetObjectCellKey(OriginX() + 10.5f, OriginZ() + 20.25f));
    // The effect mesh of 1528 lies in the effect group under the same cell key as its object.
    const std::vector<KXEffectMesh*> vMeshes = Below<KXEffectMesh>(c.m_pEffectGroup);
    ASSERT_EQ(vMeshes.size(), 1u);
    EXPECT_EQ(vMeshes[0]->m_nMesh, 1555);
    // The equal key lets the effect be culled together with its object, although the two hang in
    // different groups.
    EXPECT_EQ(vMeshes[0]->m_nId, c.m_apObjects[7]->m_nId);
}

TEST_F(ObjectListTest, WithoutATileThePositionsStayInTileCoordinatesAndNoSeaIsMade) {
    KXObjectContainer& c = Load({Rec(600, 40.0f, 50.0f), Rec(2, 10.0f, 10.0f, 0.0f, 4, 4)}, false);
    ASSERT_EQ(c.m_nObjectCount, 2);
    // Without a tile there is no origin to add.
    EXPECT_FLOAT_EQ(c.m_apObjects[0]->m_fX, 40.0f);
    EXPECT_FLOAT_EQ(c.m_apObjects[0]->m_fZ, 50.0f);
    // Seas are entered in a table that belongs to the tile, so a container without one makes none.
    EXPECT_EQ(Below<KXSea>(&c).size(), 0u);
}

struct HouseCase {
    uint32_t dwType;
    int8_t cKind;
};

class ListHouses : public ObjectListTest, public testing::WithParamInterface<HouseCase> {};

TEST_P(ListHouses, GetTheirHouseKind) {
    KXObjectContainer& c = Load({Rec(GetParam().dwType, 4.0f, 4.0f)});
    // A null slot also gives null here, so one assertion covers both a missing object and a wrong
    // class.
    auto* pHouse = dynamic_cast<KXHouse*>(c.m_apObjects[0]);
    ASSERT_NE(pHouse, nullptr);
    EXPECT_EQ(pHouse->m_cKind, GetParam().cKind);
}

INSTANTIATE_TEST_SUITE_P(Types, ListHouses,
                         testing::Values(HouseCase{251, 0}, HouseCase{1696, 0}, HouseCase{474, 1}, HouseCase{195, 2},
                                         HouseCase{2005, 3}, HouseCase{607, 4}, HouseCase{1855, 11}));

TEST_F(ObjectListTest, HiddenAndOcclusionTypes) {
    KXObjectContainer& c =
        Load({Rec(657, 1.0f, 1.0f), Rec(658, 1.0f, 1.0f), Rec(1870, 1.0f, 1.0f), Rec(1876, 1.0f, 1.0f)});
    EXPECT_EQ(c.m_apObjects[0]->m_bHidden, 1);
    EXPECT_EQ(c.m_apObjects[1]->m_bHidden, 1);
    EXPECT_EQ(c.m_apObjects[2]->m_bHidden, 0);
    // An occlusion-tested type is not hidden; the two flags are set independently.
    EXPECT_EQ(c.m_apObjects[2]->m_bOcclusionTest, 1);
    EXPECT_EQ(c.m_apObjects[3]->m_bOcclusionTest, 0);
}

// ---- the edge cases of the format ----

TEST_F(ObjectListTest, EmptyListMakesNothing) {
    KXObjectContainer& c = LoadBytes({});
    EXPECT_EQ(c.m_nObjectCount, 0);
    // The effect group exists even for an empty list and is then the container's only child.
    EXPECT_EQ(c.GetFirstChild(), c.m_pEffectGroup);
    EXPECT_EQ(c.m_pEffectGroup->GetNextSibling(), nullptr);
}

TEST_F(ObjectListTest, AShortRecordOfALongTypeIsIncomplete) {
    sampledata::Bytes v;
    sampledata::AppendObjectRecord(v, Rec(600, 1.0f, 1.0f));
    // The first two bytes hold the low half of the type in little-endian order, so F5 01 reads as
    // 0x01F5 = 501. That type needs 36 bytes and only 28 are there.
    v[0] = 0xF5, v[1] = 0x01; // type 501 in 28 bytes
    KXObjectContainer& c = LoadBytes(v);
    EXPECT_EQ(c.m_nObjectCount, 0);
    EXPECT_EQ(c.m_pEffectGroup->GetFirstChild(), nullptr);
}

TEST_F(ObjectListTest, ASkippedRecordStillTakesItsNumber) {
    KXObjectContainer& c = Load({Rec(600, 1.0f, 1.0f), Rec(121, 1.0f, 1.0f), Rec(600, 2.0f, 2.0f)});
    // The count covers records and not objects, so code that walks the table must expect null
    // entries.
    EXPECT_EQ(c.m_nObjectCount, 3);
    EXPECT_NE(c.m_apObjects[0], nullptr);
    EXPECT_EQ(c.m_apObjects[1], nullptr);
    ASSERT_NE(c.m_apObjects[2], nullptr);
    EXPECT_FLOAT_EQ(c.m_apObjects[2]->m_fX, OriginX() + 2.0f);
}

TEST_F(ObjectListTest, ACutLastRecordIsIgnored) {
    const sampledata::Bytes v = sampledata::BuildObjectListFile({Rec(600, 1.0f, 1.0f), Rec(600, 2.0f, 2.0f)});
    ASSERT_EQ(v.size(), 56u);
    // 55 bytes leave 27 for the second record, one too few.
    const sampledata::Bytes vCut(v.begin(), v.begin() + 55);
    KXObjectContainer& c = LoadBytes(vCut);
    EXPECT_EQ(c.m_nObjectCount, 1);
}

TEST_F(ObjectListTest, RecordsAfterTheLimitAreIgnored) {
    // Type 121 makes nothing but uses up a number, so the table fills without building objects.
    std::vector<SampleObjectRecord> v(kContainerMaxObjects + 3, Rec(121, 1.0f, 1.0f));
    // The last record would make a visible node if it were read past the limit.
    v.back() = Rec(600, 3.0f, 3.0f);
    KXObjectContainer& c = Load(v);
    EXPECT_EQ(c.m_nObjectCount, kContainerMaxObjects);
    EXPECT_EQ(c.GetFirstChild(), c.m_pEffectGroup);
}

TEST_F(ObjectListTest, TheSeventhLightIsLoggedAndSkipped) {
    std::vector<SampleObjectRecord> v;
    for (int i = 0; i < 7; ++i) {
        v.push_back(Rec(511 + uint32_t(i), 10.0f + float(i), 10.0f, 2.0f));
    }
    KXObjectContainer& c = Load(v);
    // A skipped light still counts as a record, as other skipped types do.
    EXPECT_EQ(c.m_nObjectCount, 7);
    EXPECT_EQ(c.m_nLightCount, 6);
    EXPECT_EQ(CountInLog("env\\Test.dat: too many lights (max 6), light skipped\r\n"), 1u);
    // In the field scene every light keeps the default colour; lights are no nodes of the tree.
    EXPECT_FLOAT_EQ(c.m_apLights[0]->m_Light.Diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(c.m_apLights[0]->m_Light.Diffuse.b, 0.0f);
    EXPECT_EQ(c.m_apLights[0]->GetParent(), nullptr);
    // In the field scene the counter does not move, so all six lights share device light 2.
    EXPECT_EQ(g_nNextLightIndex, 2);
}

TEST_F(ObjectListTest, SelectSceneLightsAreRedThenGreenThenDefault) {
    UseScene(kSceneKindSelectChar);
    // Set after the scene change and directly before the load, because the colour follows the
    // index.
    g_nNextLightIndex = 2;
    std::vector<SampleObjectRecord> v(6, Rec(511, 10.0f, 10.0f, 2.0f));
    KXObjectContainer& c = Load(v);
    ASSERT_EQ(c.m_nLightCount, 6);
    // Indices 2 and 3 are red, 4 and 5 green, 6 and 7 the default yellow.
    const float aExpected[6][3] = {{1, 0, 0}, {1, 0, 0}, {0, 0.6f, 0}, {0, 0.6f, 0}, {1, 1, 0}, {1, 1, 0}};
    for (int i = 0; i < 6; ++i) {
        const plat::D3DCOLORVALUE& d = c.m_apLights[i]->m_Light.Diffuse;
        EXPECT_FLOAT_EQ(d.r, aExpected[i][0]) << i;
        EXPECT_FLOAT_EQ(d.g, aExpected[i][1]) << i;
        EXPECT_FLOAT_EQ(d.b, aExpected[i][2]) << i;
    }
    // Outside the field each light takes its own index: 2 + 6 = 8.
    EXPECT_EQ(g_nNextLightIndex, 8);
}

TEST_F(ObjectListTest, TheEleventhSeaOfATileIsSkippedAcrossLists) {
    Load(std::vector<SampleObjectRecord>(6, Rec(2, 60.0f, 60.0f, 1.0f, 4, 4)));
    EXPECT_EQ(m_pGround->m_nSeaCount, 6);
    // The first container is moved aside and kept alive, because Load would otherwise destroy it
    // together with its six seas.
    auto pFirst = std::move(m_pContainer);
    KXObjectContainer& c = Load(std::vector<SampleObjectRecord>(5, Rec(2, 60.0f, 60.0f, 1.0f, 4, 4)));
    // The limit belongs to the tile and not to the list: 6 are there, 4 of the 5 new ones fit, and
    // the last is skipped.
    EXPECT_EQ(m_pGround->m_nSeaCount, 10);
    EXPECT_EQ(Below<KXSea>(&c).size(), 4u);
    EXPECT_EQ(CountInLog("env\\Test.dat: too many sea objects (max 10), sea skipped\r\n"), 1u);
    for (int i = 0; i < kTileMaxSeas; ++i) {
        EXPECT_NE(m_pGround->m_apSea[i], nullptr) << i;
    }
    m_pContainer.reset();
    pFirst.reset();
    // The seas went with their containers, so the table is emptied and cannot be left pointing to
    // one when the tile is destroyed.
    std::fill(std::begin(m_pGround->m_apSea), std::end(m_pGround->m_apSea), nullptr);
}

TEST_F(ObjectListTest, ACorruptSeaCountMakesNoSea) {
    // A negative count used as an index would write in front of the table. The loader makes no sea
    // and leaves the count as it found it.
    m_pGround->m_nSeaCount = -3;
    KXObjectContainer& c = Load({Rec(2, 60.0f, 60.0f, 1.0f, 4, 4)});
    EXPECT_EQ(Below<KXSea>(&c).size(), 0u);
    EXPECT_EQ(m_pGround->m_nSeaCount, -3);
}

TEST_F(ObjectListTest, TheSeaTakesItsRecordAndHangsWithoutACell) {
    KXObjectContainer& c = Load({Rec(2, 96.0f, 100.0f, 1.1f, 40, 20)});
    ASSERT_EQ(m_pGround->m_nSeaCount, 1);
    KXSea* pSea = m_pGround->m_apSea[0];
    ASSERT_NE(pSea, nullptr);
    EXPECT_EQ(pSea->GetParent(), &c);
    // Without a cell key the sea is never culled, which suits an area that can span several cells.
    EXPECT_EQ(pSea->m_nId, -1);
    EXPECT_EQ(pSea->m_nCellsX, 10);
    EXPECT_EQ(pSea->m_nCellsZ, 20);
    // StampFootprint reads this field as a shape number; the sea holds 0 here and not the 20 of
    // its record.
    EXPECT_EQ(pSea->m_nParam2, 0);
    EXPECT_EQ(pSea->m_bAlphaBlend, 1);
    // The left edge is 96 - 10 = 86 and the bottom edge 100 + 20 = 120, both moved by the tile
    // origin.
    EXPECT_EQ(pSea->m_rcArea.left, int32_t(OriginX()) + 86);
    EXPECT_EQ(pSea->m_rcArea.bottom, int32_t(OriginZ()) + 120);
    // The sea is reached through the tile's table or the tree, never through this slot.
    EXPECT_EQ(c.m_apObjects[0], nullptr);
}

TEST_F(ObjectListTest, ASeaWithAFailedGridStaysInTheTable) {
    KXObjectContainer& c = Load({Rec(2, 60.0f, 60.0f, 1.0f, 1, 1)});
    EXPECT_EQ(m_pGround->m_nSeaCount, 1);
    ASSERT_NE(m_pGround->m_apSea[0], nullptr);
    // The sea stays registered without a mesh, so code that goes through the table must check the
    // mesh for null.
    EXPECT_EQ(m_pGround->m_apSea[0]->m_pMesh, nullptr);
    EXPECT_EQ(Below<KXSea>(&c).size(), 1u);
}

TEST_F(ObjectListTest, SeasOfTheSouthernTilesAreDrawnWithoutBlendingInTheField) {
    // The tile decides the blending while the list is loaded, so the position has to be set first.
    m_pGround->SetTilePosition(28, 22);
    Load({Rec(2, 60.0f, 60.0f, 1.0f, 4, 4)});
    EXPECT_EQ(m_pGround->m_apSea[0]->m_bAlphaBlend, 0);
}

// ---- leaves ----

struct LeafCase {
    const char* szName;
    float fX, fZ;
    // The two columns and two rows whose crossings must be marked; equal values mean that both
    // fall in the same cell.
    int32_t nCellX0, nCellX1, nCellZ0, nCellZ1;
};

class LeafCells : public ObjectListTest, public testing::WithParamInterface<LeafCase> {};

TEST_P(LeafCells, FourCellsEachReducedIntoTheGrid) {
    const LeafCase& k = GetParam();
    Load({Rec(311, k.fX, k.fZ, 1.0f)});
    int nSet = 0;
    for (int z = 0; z < kTerrainCellsPerSide; ++z) {
        for (int x = 0; x < kTerrainCellsPerSide; ++x) {
            // The cells hold 0 or 1, so the sum is the number of marked cells.
            nSet += m_pGround->m_aLeafCells[z][x];
        }
    }
    // Cells that coincide count once: two columns and two rows give 4 cells, one of each gives 1.
    const int nDistinct = (k.nCellX0 == k.nCellX1 ? 1 : 2) * (k.nCellZ0 == k.nCellZ1 ? 1 : 2);
    EXPECT_EQ(nSet, nDistinct);
    EXPECT_EQ(m_pGround->m_aLeafCells[k.nCellZ0][k.nCellX0], 1);
    EXPECT_EQ(m_pGround->m_aLeafCells[k.nCellZ1][k.nCellX1], 1);
    EXPECT_EQ(m_pGround->m_aLeafCells[k.nCellZ0][k.nCellX1], 1);
    EXPECT_EQ(m_pGround->m_aLeafCells[k.nCellZ1][k.nCellX0], 1);
}

INSTANTIATE_TEST_SUITE_P(Coordinates, LeafCells,
                         testing::Values(LeafCase{"inside", 10.5f, 20.5f, 10, 11, 20, 21},
                                         LeafCase{"lastCell", 127.5f, 127.5f, 127, 0, 127, 0},
                                         LeafCase{"negative", -3.5f, -0.5f, 125, 126, 0, 0},
                                         LeafCase{"far", 1000.0f, 300.0f, 104, 105, 44, 45},
                                         LeafCase{"nan", kNaN, kNaN, 0, 0, 0, 0},
                                         LeafCase{"huge", 1e30f, -1e30f, 0, 0, 0, 0}),
                         [](const testing::TestParamInfo<LeafCase>& i) { return std::string(i.param.szName); });

struct LeafPartCase {
    uint32_t dwType;
    int32_t nTileX, nTileZ;
    int16_t nMesh, nTexture;
};

class LeafParts : public ObjectListTest, public testing::WithParamInterface<LeafPartCase> {};

TEST_P(LeafParts, MeshAndTextureByTypeAndTile) {
    const LeafPartCase& k = GetParam();
    // The texture depends on the tile as well as on the type, so the position is set before
    // loading.
    m_pGround->SetTilePosition(k.nTileX, k.nTileZ);
    KXObjectContainer& c = Load({Rec(k.dwType, 64.0f, 64.0f, 1.0f)});
    const std::vector<KXLeaf*> v = Below<KXLeaf>(c.m_pEffectGroup);
    ASSERT_EQ(v.size(), 1u);
    // The type decides the mesh: 0 for 311, 313 and 316, 2 for 317 and 322. Both types placed in
    // tile (28, 22) get texture 9.
    EXPECT_EQ(v[0]->m_asPart[0], k.nMesh);
    EXPECT_EQ(v[0]->m_asPart[1], k.nTexture);
    EXPECT_EQ(v[0]->m_nModelType, kLeafModelType);
    EXPECT_EQ(c.m_apObjects[0], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Types, LeafParts,
                         testing::Values(LeafPartCase{311, 17, 16, 0, 0}, LeafPartCase{316, 17, 16, 0, 5},
                                         LeafPartCase{313, 28, 22, 0, 9}, LeafPartCase{317, 17, 16, 2, 4},
                                         LeafPartCase{322, 28, 22, 2, 9}));

TEST_F(ObjectListTest, TheLeafOfTile28By24IsNeverCulledByCell) {
    m_pGround->SetTilePosition(28, 24);
    // Two leaves at the same place, so only the type can explain their different keys.
    KXObjectContainer& c = Load({Rec(312, 48.0f, 34.0f, 1.0f), Rec(311, 48.0f, 34.0f, 1.0f)});
    const std::vector<KXLeaf*> v = Below<KXLeaf>(c.m_pEffectGroup);
    ASSERT_EQ(v.size(), 2u);
    for (KXLeaf* p : v) {
        // The place is (28 * 128 + 48, 24 * 128 + 34) = (3632, 3106).
        EXPECT_EQ(p->m_nId, p->m_nType == 312 ? -1 : GetObjectCellKey(3632.0f, 3106.0f));
    }
}

// ---- creatures ----

TEST_F(ObjectListTest, FiveButterfliesWithScriptedOffsets) {
    // Per butterfly: the constructor's draws (2 for kind 0), the angle, then r1, r2, r3.
    g_vScriptedRand = {0, 0, 2, 3, 4, 6};
    KXObjectContainer& c = Load({Rec(343, 10.0f, 20.0f, 1.0f)});
    const std::vector<KXButterFly*> v = Below<KXButterFly>(&c);
    ASSERT_EQ(v.size(), 5u);
    for (KXButterFly* p : v) {
        EXPECT_NEAR(p->m_fYaw, 2.0f * 3.14159265f / 12.0f, 1e-5f);
        // x and z include the tile origin, which leaves a float fewer digits for the fraction, so
        // they get a wider tolerance than the height.
        EXPECT_NEAR(p->m_vAnchor.x, OriginX() + 10.0f + 0.1f * 1.0f, 1e-3f);
        EXPECT_NEAR(p->m_vAnchor.y, 1.0f + 0.2f * 4.0f, 1e-5f);
        EXPECT_NEAR(p->m_vAnchor.z, OriginZ() + 20.0f + 0.1f * 3.0f, 1e-3f);
        EXPECT_EQ(p->m_nId, GetObjectCellKey(OriginX() + 10.0f, OriginZ() + 20.0f));
    }
    EXPECT_EQ(c.m_apObjects[0], nullptr);
}

TEST_F(ObjectListTest, ButterfliesOfType7FlyWideWithStaggeredStarts) {
    KXObjectContainer& c = Load({Rec(7, 10.0f, 20.0f, 1.0f)});
    std::vector<KXButterFly*> v = Below<KXButterFly>(&c);
    ASSERT_EQ(v.size(), 5u);
    // The tree need not list them in the order they were made, so they are sorted by start time
    // before the index is used.
    std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->m_dwAnchorTime < b->m_dwAnchorTime; });
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(v[i]->m_dwAnchorTime, 200u * i);
        EXPECT_FLOAT_EQ(v[i]->m_fOrbitRadius, 5.0f);
        // Speed and start time rise together: the butterfly that starts at 400 flies at 10.
        EXPECT_FLOAT_EQ(v[i]->m_fSpeed, 8.0f + float(i));
        EXPECT_NEAR(v[i]->m_fYaw, -3.14159265f / 2.0f, 1e-6f);
    }
}

TEST_F(ObjectListTest, FiveFishPerRecord) {
    KXObjectContainer& c = Load({Rec(344, 10.0f, 20.0f, 1.0f), Rec(12, 30.0f, 20.0f, 1.0f)});
    const std::vector<KXFish*> v = Below<KXFish>(&c);
    ASSERT_EQ(v.size(), 10u);
    int nKind3 = 0;
    for (KXFish* p : v) {
        // Both record types make fish, but only one of them gives kind 3.
        nKind3 += p->m_nKind == 3 ? 1 : 0;
    }
    EXPECT_EQ(nKind3, 5);
}

// ---- billboards, tints, decals ----

TEST_F(ObjectListTest, BillboardTypesMakeTheirGlowsAndTheGroundTint) {
    // The tint is written through the scene's current ground, so it is set before loading and
    // cleared before the tile goes.
    m_pScene->m_pCurrentGround = m_pGround.get();
    KXObjectContainer& c = Load({Rec(503, 10.0f, 20.0f, 2.0f, 0, 0, 1.0f, 2.0f)});
    const std::vector<KXEffectBillBoard*> v = Below<KXEffectBillBoard>(c.m_pEffectGroup);
    ASSERT_EQ(v.size(), 3u);
    int nInner = 0, nGlow = 0, nMain = 0;
    for (KXEffectBillBoard* p : v) {
        EXPECT_EQ(p->m_nBlendMode, 1);
        EXPECT_EQ(p->m_nLifeTime, 0);
        // The texture is checked first, then the width, and what remains must be the animated main
        // billboard; this way the test does not depend on the order in the tree.
        if (p->m_nTexture == 2) {
            ++nGlow;
            EXPECT_FLOAT_EQ(p->m_vSize.y, 5.6f);
        } else if (p->m_vSize.x == 0.5f) {
            ++nInner;
            EXPECT_FLOAT_EQ(p->m_vPosition.y, 2.0f - 0.4f);
        } else {
            ++nMain;
            EXPECT_EQ(p->m_nTexture, 101);
            EXPECT_EQ(p->m_nFrameCount, 8);
        }
    }
    EXPECT_EQ(nInner + nGlow + nMain, 3);
    EXPECT_EQ(nGlow, 1);
    const std::vector<KXShade*> vDecals = Below<KXShade>(c.m_pEffectGroup);
    ASSERT_EQ(vDecals.size(), 1u);
    EXPECT_EQ(vDecals[0]->m_nTexture, 7);
    EXPECT_EQ(vDecals[0]->m_nCells, 5);
    m_pScene->m_pCurrentGround = nullptr;
}

TEST_F(ObjectListTest, TheGroundTintAveragesTheGroundColourWithTheTint) {
    m_pScene->m_pCurrentGround = m_pGround.get();
    // Vertex (5, 10) of the tile, under (10, 20): colour 0x204060 with no alpha.
    m_pGround->Vertex(5, 10).m_dwColor = 0x00204060;
    // Read before the load, because the load overwrites the colour that the average starts from.
    const plat::D3DXCOLOR g = m_pScene->GetGroundColor(OriginX() + 10.0f, OriginZ() + 20.0f);
    Load({Rec(501, 10.0f, 20.0f, 2.0f, 0, 0, 1.0f, 1.0f)});
    // Scales by 256 and keeps the low byte: 0.5 gives 128, but a full 1.0 gives 256 and wraps to
    // 0.
    auto Byte = [](float f) { return uint32_t(int32_t(f * 256.0f)) & 0xFF; };
    // Each channel is the halved sum of the tint FFAA00 and the ground. A red ground byte of 0x20
    // gives (255 + 32) >> 1 = 143. The tint adds nothing to alpha.
    const uint32_t dwExpected = ((0 + Byte(g.a)) >> 1) << 24 | ((0xFF + Byte(g.r)) >> 1) << 16 |
                                ((0xAA + Byte(g.g)) >> 1) << 8 | ((0x00 + Byte(g.b)) >> 1);
    EXPECT_EQ(m_pGround->Vertex(5, 10).m_dwColor, dwExpected);
    m_pScene->m_pCurrentGround = nullptr;
}

TEST_F(ObjectListTest, TheBeaconAtItsPointIsKeptByTheScene) {
    // World (2366.5, 3926.5) lies in tile (18, 30) at (62.5, 86.5).
    m_pGround->SetTilePosition(18, 30);
    // The second record has the same type at another place, so keeping the first shows that the
    // place is checked too.
    KXObjectContainer& c = Load({Rec(2035, 62.5f, 86.5f, 1.0f), Rec(2035, 10.0f, 10.0f, 1.0f)});
    ASSERT_TRUE(m_pScene->m_pBeaconObject);
    EXPECT_EQ(static_cast<KXObject*>(m_pScene->m_pBeaconObject.Get()), c.m_apObjects[0]);
    ASSERT_TRUE(m_pScene->m_pBeaconBillboardA);
    EXPECT_EQ(m_pScene->m_pBeaconBillboardA->m_nTexture, 423);
    EXPECT_FLOAT_EQ(m_pScene->m_pBeaconBillboardA->m_vPosition.y, 4.57f);
    EXPECT_EQ(m_pScene->m_pBeaconBillboardB->m_nTexture, 424);
    EXPECT_EQ(m_pScene->m_pBeaconBillboardB->m_nPulse, 1);
    // Both records get their two billboards; only those of the first are kept by the scene.
    EXPECT_EQ(Below<KXEffectBillBoard>(c.m_pEffectGroup).size(), 4u);
    // The tile goes: the scene's references clear themselves.
    m_pContainer.reset();
    EXPECT_FALSE(m_pScene->m_pBeaconObject);
    EXPECT_FALSE(m_pScene->m_pBeaconBillboardA);
}

struct EffectCountCase {
    const char* szName;
    SampleObjectRecord record;
    size_t uMeshes;
    size_t uBillboards;
    size_t uShades;
    size_t uDrops;
    // Whether the record also leaves an object in its slot, besides its effects.
    bool bObject;
};

class EffectTypes : public ObjectListTest, public testing::WithParamInterface<EffectCountCase> {};

TEST_P(EffectTypes, MakeTheirEffects) {
    const EffectCountCase& k = GetParam();
    KXObjectContainer& c = Load({k.record});
    EXPECT_EQ(Below<KXEffectMesh>(c.m_pEffectGroup).size(), k.uMeshes);
    EXPECT_EQ(Below<KXEffectBillBoard>(c.m_pEffectGroup).size(), k.uBillboards);
    EXPECT_EQ(Below<KXShade>(c.m_pEffectGroup).size(), k.uShades);
    EXPECT_EQ(Below<KXDrop>(c.m_pEffectGroup).size(), k.uDrops);
    // Effects and objects are independent: 1597 makes a mesh and an object, 520 only a mesh, and
    // the unknown 9999 only an object.
    EXPECT_EQ(c.m_apObjects[0] != nullptr, k.bObject);
}

// A sibling pair marks where a rule ends: 532 still makes a mesh, while 533 becomes a plain
// object.
INSTANTIATE_TEST_SUITE_P(
    Types, EffectTypes,
    testing::Values(EffectCountCase{"b501", Rec(501, 4, 4, 1, 0, 0, 1, 1), 0, 2, 1, 0, false},
                    EffectCountCase{"b504", Rec(504, 4, 4, 1, 0, 0, 1, 1), 0, 1, 0, 0, false},
                    EffectCountCase{"b505", Rec(505, 4, 4, 1, 0, 0, 1, 1), 0, 1, 0, 0, false},
                    EffectCountCase{"patch506", Rec(506, 4, 4, 1, 0, 0, 1, 1), 1, 0, 1, 0, false},
                    EffectCountCase{"mesh520", Rec(520, 4, 4, 1, 0, 0, 1, 1), 1, 0, 0, 0, false},
                    EffectCountCase{"mesh532", Rec(532, 4, 4, 1, 0, 0, 1, 1), 1, 0, 0, 0, false},
                    EffectCountCase{"plain533", Rec(533, 4, 4, 1, 0, 0, 1, 1), 0, 0, 0, 0, true},
                    EffectCountCase{"dust531", Rec(531, 4, 4, 1, 0, 0, 1, 2), 0, 0, 0, 0, true},
                    EffectCountCase{"drop10", Rec(10, 4, 4, 1), 0, 0, 0, 1, false},
                    EffectCountCase{"wheel1980", Rec(1980, 4, 4, 1), 3, 0, 0, 0, false},
                    EffectCountCase{"ring1846", Rec(1846, 4, 4, 1), 1, 32, 0, 0, false},
                    EffectCountCase{"mesh1597", Rec(1597, 4, 4, 1), 1, 0, 0, 0, true},
                    EffectCountCase{"skip121", Rec(121, 4, 4, 1), 0, 0, 0, 0, false},
                    EffectCountCase{"unknown9999", Rec(9999, 4, 4, 1), 0, 0, 0, 0, true}),
    [](const testing::TestParamInfo<EffectCountCase>& i) { return std::string(i.param.szName); });

TEST_F(ObjectListTest, TheGlowingPatchOfTheSelectSceneIsNeverCulled) {
    // The scene kind is read while the list is loaded, so it is changed first.
    UseScene(kSceneKindSelectChar);
    KXObjectContainer& c = Load({Rec(506, 4, 4, 1, 0, 0, 1, 1)});
    const std::vector<KXEffectMesh*> v = Below<KXEffectMesh>(c.m_pEffectGroup);
    ASSERT_EQ(v.size(), 1u);
    // Without a cell key the patch is drawn wherever the camera is.
    EXPECT_EQ(v[0]->m_nId, -1);
    EXPECT_EQ(v[0]->m_nPeriod, 10000u);
    EXPECT_EQ(v[0]->m_dwColor, 0xFF887777u);
    EXPECT_EQ(Below<KXShade>(c.m_pEffectGroup)[0]->m_nCells, 5);
}

// ---- hostile input ----

TEST_F(ObjectListTest, NaNAndNegativeCoordinatesPlaceSafely) {
    // Converting a NaN or a value beyond the integer range to an integer is undefined in C++, so
    // each kind of record that derives cells, areas or vertices from its position has to handle
    // these values first.
    KXObjectContainer& c = Load({Rec(600, kNaN, kNaN, kNaN), Rec(600, -500.0f, -1.0f), Rec(331, kNaN, 1.0f),
                                 Rec(2, kNaN, kNaN, kNaN, 8, 8), Rec(511, kNaN, -1e30f, kNaN, 0, 0, kNaN, kNaN),
                                 Rec(501, -1e30f, kNaN, 0.0f, 0, 0, kNaN, 1e30f)});
    EXPECT_EQ(c.m_nObjectCount, 6);
    // Negative coordinates are ordinary input: the object gets the key of a place outside its
    // tile.
    EXPECT_EQ(c.m_apObjects[1]->m_nId, GetObjectCellKey(OriginX() - 500.0f, OriginZ() - 1.0f));
    EXPECT_EQ(m_pGround->m_nSeaCount, 1);
}

TEST_F(ObjectListTest, RandomBytesNeverOverrunTheBuffer) {
    // A fixed seed and a generator of its own give the same bytes on each run, so a failure can be
    // repeated.
    uint32_t uState = 12345;
    for (int nRound = 0; nRound < 20; ++nRound) {
        // The sizes run from 5 to 252 bytes, and nearly all of them end inside a record.
        sampledata::Bytes v(size_t(nRound) * 13 + 5);
        for (uint8_t& b : v) {
            uState = uState * 1103515245u + 12345u;
            // The middle bits are used because the low bits of such a generator repeat after a
            // short period.
            b = uint8_t(uState >> 16);
        }
        // Type words that the table knows, so most records reach a handler.
        for (size_t i = 0; i + 4 <= v.size(); i += 28) {
            const uint32_t aTypes[] = {2, 311, 331, 487, 501, 506, 511, 1846, 2035, 343};
            const uint32_t t = aTypes[(uState >> 8) % 10];
            std::memcpy(v.data() + i, &t, 4);
            uState = uState * 1103515245u + 12345u;
        }
        // The tile is reused from round to round. Without the reset the seas of earlier rounds
        // would use up the limit, and later rounds would not reach the sea code.
        m_pGround->m_nSeaCount = 0;
        std::fill(std::begin(m_pGround->m_apSea), std::end(m_pGround->m_apSea), nullptr);
        KXObjectContainer& c = LoadBytes(v);
        // The shortest record has 28 bytes, so a higher count would mean reading past the end.
        EXPECT_LE(c.m_nObjectCount, int32_t(v.size() / 28));
        m_pContainer.reset();
    }
}

TEST_F(ObjectListTest, AMissingFileAnswersZero) {
    KXObjectContainer c(m_pGround.get());
    EXPECT_EQ(c.LoadObjectList("env\\Field9999.dat"), 0);
    // A null name is answered like a missing file.
    EXPECT_EQ(c.LoadObjectList(nullptr), 0);
    EXPECT_EQ(c.m_nObjectCount, 0);
}

TEST_F(ObjectListTest, FrameUpdateRunsTheLights) {
    // Lights are no nodes of the tree, so a walk over the children would not reach this one.
    KXObjectContainer& c = Load({Rec(511, 1.0f, 1.0f, 2.0f)});
    EXPECT_EQ(c.FrameUpdate(0), 1);
}

// ---- the sample map ----

TEST_F(ObjectListTest, TheSampleMapListLoadsIntoTypedObjects) {
    // The files must be on disk before the tile and its list are loaded from them.
    ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
    auto pGround = LoadSampleTile(0);
    // Declared after the tile, so it is destroyed before it.
    KXObjectContainer c(pGround.get());
    ASSERT_EQ(c.LoadObjectList(sampledata::SampleObjectListName().c_str()), 1) << Log();
    const auto& vRecords = sampledata::SampleObjectListRecords();
    EXPECT_EQ(c.m_nObjectCount, int32_t(vRecords.size()));
    EXPECT_EQ(Below<KXHouse>(&c).size(), 4u);
    EXPECT_EQ(Below<KXTree>(&c).size(), 3u);
    EXPECT_EQ(Below<KXShip>(&c).size(), 1u);
    EXPECT_EQ(Below<KXLeaf>(c.m_pEffectGroup).size(), 2u);
    EXPECT_EQ(Below<KXButterFly>(&c).size(), 5u);
    EXPECT_EQ(Below<KXFish>(&c).size(), 5u);
    EXPECT_EQ(c.m_nLightCount, 2);
    ASSERT_EQ(pGround->m_nSeaCount, 1);
    KXSea* pSea = pGround->m_apSea[0];
    ASSERT_NE(pSea, nullptr);
    EXPECT_NE(pSea->m_pMesh, nullptr);
    EXPECT_EQ(pSea->m_nCellsX, 24);
    EXPECT_EQ(pSea->m_nCellsZ, 20);
    // Every list object stands in the tile with the cell key of its place.
    for (int i = 0; i < c.m_nObjectCount; ++i) {
        const KXObject* p = c.m_apObjects[i];
        // Records that became seas, leaves, creatures or lights leave their slot empty.
        if (p == nullptr) {
            continue;
        }
        EXPECT_TRUE(pGround->Holds(p->m_fX, p->m_fZ)) << i;
        EXPECT_EQ(p->m_nId, GetObjectCellKey(p->m_fX, p->m_fZ)) << i;
    }
    // The houses' footprints are stamped into the tile's height grid.
    EXPECT_GT(pGround->m_aCellHeights[40 + 1][40 + 1], 10);
    // The container and its seas are destroyed before the tile, so the tile's table is emptied
    // while its entries are still valid.
    std::fill(std::begin(pGround->m_apSea), std::end(pGround->m_apSea), nullptr);
}

} // namespace
