// The fixed field objects: the record an entry makes, one object per entry however often it is asked
// for, gates with their height and footprint (the neighbouring tile loaded first when the gate stands
// on it), cannons by their definition's mesh, plain items, and the proximity pass's two ranges.
#include <memory>
#include <string>
#include <vector>

#include "characters/human_fx_recorder.h"
#include "characters/kx_human.h"
#include "field/field_objects.h"
#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "scenes/scene_tiles_support.h"
#include "world/kx_cannon.h"
#include "world/kx_gate.h"

namespace {

// SetUp blanks the item definitions at these three codes and TearDown puts them back, so the tests
// decide what each code makes.
constexpr int16_t kGateCode = 3201;
constexpr int16_t kCannonCode = 3202;
constexpr int16_t kPlainCode = 3203;
// Tile (17, 16) starts at world (2176, 2048); (18, 16) at (2304, 2048).
constexpr float kOriginX = 2176.0f;
// A tile is 128 cells wide, so the origins are 17 * 128 = 2176 and 16 * 128 = 2048.
constexpr float kOriginZ = 2048.0f;

// Each test gets an empty object table and three known item definitions, both of them globals that
// are saved in SetUp and restored in TearDown. A test calls StartField first, then fills entries
// with SetEntry and places them.
class FieldObjects : public scenetest::TileSceneTest {
protected:
    void SetUp() override {
        TileSceneTest::SetUp();
        // Three tiles in a row give tile (17, 16) a neighbour on both its west and east sides; the
        // neighbouring-tile test needs (18, 16) to be loadable.
        for (auto [x, y] : {std::pair{16, 16}, {17, 16}, {18, 16}}) {
            WriteFakeTile(x, y);
        }
        std::memcpy(m_aSavedTable, FieldObjectTable, sizeof(m_aSavedTable));
        // An all-zero entry counts as empty, so only the entries a test sets itself can produce
        // objects in the proximity pass.
        std::memset(FieldObjectTable, 0, sizeof(FieldObjectTable));
        for (int16_t nCode : {kGateCode, kCannonCode, kPlainCode}) {
            // The definitions are pushed in the order of this list, and TearDown reads them back
            // by position, so both loops must name the codes in the same order.
            m_vSavedDefs.push_back(g_aItemDefs[nCode]);
            g_aItemDefs[nCode] = ItemDef{};
        }
        // This effect is all that sets the gate's definition apart, as the mesh number is for the
        // cannon. kPlainCode keeps its default definition and therefore falls through to a plain
        // item.
        g_aItemDefs[kGateCode].m_aEffects[0] = ItemDefEffect{34, 1};
        g_aItemDefs[kCannonCode].m_nMeshNumber = kCannonType;
    }
    void TearDown() override {
        // The scene holds only the raw pointer to a character that m_pHuman owns, so the link is
        // cut before the scene is left. The check covers a test that never called StartField.
        if (m_pField != nullptr) {
            m_pField->m_pMyHuman = nullptr;
        }
        LeaveScene();
        std::memcpy(FieldObjectTable, m_aSavedTable, sizeof(m_aSavedTable));
        int i = 0;
        for (int16_t nCode : {kGateCode, kCannonCode, kPlainCode}) {
            g_aItemDefs[nCode] = m_vSavedDefs[size_t(i++)];
        }
        TileSceneTest::TearDown();
    }
    // A field scene with the own character at the world point, started on tile (17, 16).
    KXFieldScene& StartField(float fX, float fZ) {
        // Enter takes over the scene, so m_pField is a borrowed pointer and must not be deleted
        // here.
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pField->m_pItemGroup = new TreeNode(0);
        m_pHuman = std::make_unique<KXHuman>();
        m_pField->m_pMyHuman = m_pHuman.get();
        // The character is put in position before the start tile is loaded, so the field starts
        // with the character already standing where the test wants it.
        MoveTo(fX, fZ);
        // A fatal assertion needs a void function, so a failed load is only recorded here and the
        // test carries on.
        EXPECT_EQ(m_pField->LoadStartTile("env\\Field1716.trn", "env\\Field1716.dat"), 0);
        return *m_pField;
    }
    // Writes straight into the global table, replacing whatever the entry held. The code is
    // converted because the entry stores it unsigned; codes above 32767 don't fit this parameter
    // and have to be written to the table directly.
    static void SetEntry(int i, uint16_t x, uint16_t y, int16_t nCode, uint8_t byDirection = 0) {
        FieldObjectTable[i] = FieldObjectEntry{x, y, uint16_t(nCode), byDirection, 0};
    }
    // Placed objects are children of the scene's item group, so walking its sibling chain shows
    // what really joined the scene, whatever PlaceFieldObject returned.
    std::vector<TreeNode*> Items() const {
        std::vector<TreeNode*> v;
        for (TreeNode* p = m_pField->m_pItemGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            v.push_back(p);
        }
        return v;
    }
    // The scene's cell-height grid at a world cell.
    int8_t Cell(int x, int y) const {
        // The grid is read as one flat row-major array whose first cell is the world cell
        // (g_nCellGridOriginX, g_nCellGridOriginY). A cell 3 right of and 2 below that origin has
        // index 2 * g_nCellGridWidth + 3. The index isn't checked, so the cell must lie inside the
        // grid.
        return (
            &m_pField->m_aCellHeights[0][0])[(y - g_nCellGridOriginY) * g_nCellGridWidth + (x - g_nCellGridOriginX)];
    }

    KXFieldScene* m_pField = nullptr;

private:
    FieldObjectEntry m_aSavedTable[kFieldObjectCount] = {};
    std::vector<ItemDef> m_vSavedDefs;
};

// Needs no scene: the record is built from the index and the entry alone. Index 7 gives the object
// id 15001 + 7 = 15008.
TEST(FieldObjectRecord, BytesOfAnEntrysRecord) {
    const FieldObjectRecord r = BuildFieldObjectRecord(7, FieldObjectEntry{0x1234, 0x0567, 3201, 3, 0xEE});
    // Reads the low byte first, so the code 3201 (0x0C81) is stored as 0x81 at offset 18 and 0x0C
    // at offset 19.
    auto U16 = [&](size_t o) { return uint16_t(r.m_aby[o] | (r.m_aby[o + 1] << 8)); };
    EXPECT_EQ(U16(12), 0x1234);
    EXPECT_EQ(U16(14), 0x0567);
    EXPECT_EQ(U16(16), 15008);
    EXPECT_EQ(U16(18), 3201);
    for (size_t o = 20; o < 26; ++o) {
        EXPECT_EQ(r.m_aby[o], 0) << o; // no effects
    }
    EXPECT_EQ(r.m_aby[26], 3);
    EXPECT_EQ(r.m_aby[27], 2);
    EXPECT_EQ(r.m_aby[28], 16);
    // Spot checks that the other bytes stay zero; the entry's last byte is 0xEE so that it would
    // show up if it were copied to one of these offsets.
    for (size_t o : {0u, 11u, 29u, 31u}) {
        EXPECT_EQ(r.m_aby[o], 0) << o;
    }
}

TEST_F(FieldObjects, AnEntryIsCreatedOnceHoweverOftenItIsAskedFor) {
    // The character stands at (2240, 2112), 10 and 2 cells from the entry. That is within range,
    // so the proximity pass does reach the entry and has to pass over it because it already
    // exists.
    KXFieldScene& r = StartField(kOriginX + 64, kOriginZ + 64);
    SetEntry(4, 2250, 2110, kPlainCode);
    EXPECT_NE(r.PlaceFieldObject(4, 1), nullptr);
    EXPECT_EQ(r.PlaceFieldObject(4, 0), nullptr);
    r.UpdateNearbyFieldObjects();
    const std::vector<TreeNode*> v = Items();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->m_nValue, 15005);
}

TEST_F(FieldObjects, EmptyEntriesAndIndicesOutsideTheTableMakeNothing) {
    KXFieldScene& r = StartField(kOriginX + 1, kOriginZ + 1);
    r.UpdateNearbyFieldObjects(); // every entry is zero
    // Both ends are tried: -1 is just below the first index and kFieldObjectCount is just past the
    // last.
    EXPECT_EQ(r.PlaceFieldObject(-1, 0), nullptr);
    EXPECT_EQ(r.PlaceFieldObject(kFieldObjectCount, 0), nullptr);
    EXPECT_TRUE(Items().empty());
}

struct GateCase {
    const char* szName;
    uint8_t byDirection;
    std::vector<std::pair<int, int>> vBlocked; // offsets from the gate's cell
    std::vector<std::pair<int, int>> vFree;
};

// The footprint is three cells in a line through the gate's own cell. Direction 0 lays it along x,
// so a gate at (2240, 2110) blocks x 2239 to 2241; directions 1 and 3 lay it along y. The free
// cells lie just past the ends and beside the line.
const GateCase kGateCases[] = {
    {"FacingNorth", 0, {{-1, 0}, {0, 0}, {1, 0}}, {{-2, 0}, {2, 0}, {0, -1}, {0, 1}}},
    {"QuarterTurn", 1, {{0, -1}, {0, 0}, {0, 1}}, {{-1, 0}, {1, 0}, {0, -2}, {0, 2}}},
    {"ThreeQuarterTurn", 3, {{0, -1}, {0, 0}, {0, 1}}, {{-1, 0}, {1, 0}}},
};

class GateFootprint : public FieldObjects, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateFootprint, TheGatesCellsGetTheBlockingHeight) {
    const GateCase& c = GetParam();
    KXFieldScene& r = StartField(kOriginX + 64, kOriginZ + 64);
    constexpr int x = 2240;
    constexpr int y = 2110;
    SetEntry(0, x, y, kGateCode, c.byDirection);
    // Taken before the gate is placed, and five cells away on both axes where no footprint
    // reaches. The free cells can be compared with it because the fake tile has one cell height
    // throughout.
    const int8_t cGround = Cell(x + 5, y + 5);
    KXItem* pItem = r.PlaceFieldObject(0, 0);
    auto* pGate = dynamic_cast<KXGate*>(pItem);
    ASSERT_NE(pGate, nullptr);
    EXPECT_EQ(pGate->m_nValue, 15001);
    EXPECT_EQ(pGate->m_nState, kGateClosed);
    EXPECT_EQ(pGate->m_Item.m_nItemCode, kGateCode);
    EXPECT_FLOAT_EQ(pGate->m_fX, x + 0.5f);
    EXPECT_FLOAT_EQ(pGate->m_fZ, y + 0.5f);
    // A gate takes its height from the ground at the centre of its cell, unlike cannons, which use
    // the cell-height grid.
    EXPECT_FLOAT_EQ(pGate->m_fHeight, r.m_pCurrentGround->GetHeight(x + 0.5f, y + 0.5f));
    for (auto [dx, dy] : c.vBlocked) {
        EXPECT_EQ(Cell(x + dx, y + dy), 16) << dx << "," << dy;
    }
    for (auto [dx, dy] : c.vFree) {
        EXPECT_EQ(Cell(x + dx, y + dy), cGround) << dx << "," << dy;
    }
    EXPECT_EQ(pGate->GetParent(), r.m_pItemGroup);
}

INSTANTIATE_TEST_SUITE_P(Objects, GateFootprint, ::testing::ValuesIn(kGateCases),
                         [](const ::testing::TestParamInfo<GateCase>& i) { return std::string(i.param.szName); });

TEST_F(FieldObjects, AGateOnTheNeighbouringTileLoadsThatTileBeforeTakingItsHeight) {
    // In the east band of (17, 16): one base update streams (18, 16) in.
    KXFieldScene& r = StartField(kOriginX + 120, kOriginZ + 64);
    // The entry's x of 2310 is past the border at 2304, so it belongs to (18, 16). With no second
    // tile loaded yet, the placement itself must bring it in.
    ASSERT_EQ(OtherTile(r), nullptr);
    SetEntry(2, 2310, 2110, kGateCode);
    auto* pGate = dynamic_cast<KXGate*>(r.PlaceFieldObject(2, 0));
    ASSERT_NE(pGate, nullptr);
    KXGround* pOther = OtherTile(r);
    ASSERT_TRUE(IsTile(pOther, 18, 16));
    EXPECT_TRUE(IsTile(r.m_pCurrentGround, 17, 16)) << "the current tile stays";
    EXPECT_GT(pGate->m_fHeight, -500.0f);
    EXPECT_FLOAT_EQ(pGate->m_fHeight, pOther->GetHeight(2310.5f, 2110.5f));
    // A second gate there finds the tile loaded.
    SetEntry(3, 2320, 2110, kGateCode);
    auto* pSecond = dynamic_cast<KXGate*>(r.PlaceFieldObject(3, 0));
    ASSERT_NE(pSecond, nullptr);
    // The same pointer as before shows that the second placement kept the loaded tile and didn't
    // replace it.
    EXPECT_EQ(OtherTile(r), pOther);
    EXPECT_FLOAT_EQ(pSecond->m_fHeight, pOther->GetHeight(2320.5f, 2110.5f));
}

TEST_F(FieldObjects, CannonsByTheirMeshAndPlainItemsStandOnTheCellHeight) {
    KXFieldScene& r = StartField(kOriginX + 64, kOriginZ + 64);
    SetEntry(10, 2230, 2100, kCannonCode, 2);
    SetEntry(11, 2235, 2100, kPlainCode, 1);
    auto* pCannon = dynamic_cast<KXCannon*>(r.PlaceFieldObject(10, 0));
    ASSERT_NE(pCannon, nullptr);
    EXPECT_EQ(pCannon->m_nTypeCode, kCannonType);
    EXPECT_EQ(pCannon->m_nValue, 15011);
    EXPECT_FLOAT_EQ(pCannon->m_fHeight, float(r.GetCellHeight(2230.5f, 2100.5f)) * 0.1f + 0.1f);
    // The line above ties the height to the scene's own lookup; this one ties it to the height
    // written into the tile. A cell height of 20 would give 20 * 0.1 + 0.1 = 2.1.
    EXPECT_FLOAT_EQ(pCannon->m_fHeight, float(scenetest::FakeTileHeight(17, 16)) * 0.1f + 0.1f);
    KXItem* pItem = r.PlaceFieldObject(11, 0);
    ASSERT_NE(pItem, nullptr);
    // Compares the exact class, since gates and cannons are items too and a cast to KXItem would
    // accept them.
    EXPECT_EQ(humanfx::ClassOf(pItem), "KXItem");
    EXPECT_EQ(pItem->m_nValue, 15012);
    EXPECT_FLOAT_EQ(pItem->m_fX, 2235.5f);
    EXPECT_FLOAT_EQ(pItem->m_fZ, 2100.5f);
}

TEST_F(FieldObjects, ACodeOutsideTheTableReadsTheEmptyDefinitionAndIsAPlainItem) {
    KXFieldScene& r = StartField(kOriginX + 64, kOriginZ + 64);
    g_aItemDefs[kCannonCode].m_nMeshNumber = 0;
    // Written directly because 40000 doesn't fit SetEntry's signed code. Read as 16 signed bits it
    // becomes 40000 - 65536 = -25536, which must not be used as an index into the definitions.
    FieldObjectTable[12] = FieldObjectEntry{2230, 2100, 40000, 0, 0}; // -25536 as the slot's code
    KXItem* pItem = r.PlaceFieldObject(12, 0);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(dynamic_cast<KXCannon*>(pItem), nullptr);
    EXPECT_EQ(dynamic_cast<KXGate*>(pItem), nullptr);
}

// fDx and fDy are the character's offset from the entry, not the entry's from the character.
struct RangeCase {
    const char* szName;
    int nIndex;
    float fDx;
    float fDy;
    bool bPlaced;
};

// Entry 52 still has the range of 32 and entry 53 already has the range of 19; both limits are
// exclusive. Each axis is tested by itself: offsets of -31.9 and 31.9 are about 45 apart in a
// straight line, yet the entry is placed.
const RangeCase kRangeCases[] = {
    {"NearEntryAt31", 0, 31.0f, 0.0f, true},      {"NearEntryAtJustUnder32", 52, -31.9f, 31.9f, true},
    {"NearEntryAt32", 52, 32.0f, 0.0f, false},    {"NearEntryFarOnY", 10, 0.0f, -32.0f, false},
    {"FarEntryAt18", 53, 18.0f, 18.0f, true},     {"FarEntryAt19", 53, 19.0f, 0.0f, false},
    {"LastEntryAt19OnY", 99, 0.0f, 19.0f, false},
};

class ProximityPass : public FieldObjects, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ProximityPass, PlacedOnlyWithinTheRange) {
    const RangeCase& c = GetParam();
    constexpr uint16_t x = 2240;
    constexpr uint16_t y = 2110;
    // The offset is added to the entry's whole coordinates, not to its cell centre. At 2240 + 32 =
    // 2272 the distance is exactly 32 and nothing is placed; measured from the centre it would be
    // 31.5 and in range.
    KXFieldScene& r = StartField(float(x) + c.fDx, float(y) + c.fDy);
    SetEntry(c.nIndex, x, y, kPlainCode);
    r.UpdateNearbyFieldObjects();
    const std::vector<TreeNode*> v = Items();
    EXPECT_EQ(v.size(), c.bPlaced ? 1u : 0u);
    // The size check above doesn't stop the test, so the first element is read only if there is
    // one.
    if (!v.empty()) {
        EXPECT_EQ(v[0]->m_nValue, 15001 + c.nIndex);
    }
}

INSTANTIATE_TEST_SUITE_P(Objects, ProximityPass, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& i) { return std::string(i.param.szName); });

} // namespace
