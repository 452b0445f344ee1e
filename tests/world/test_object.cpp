// The placed-object base: cell keys and active cells, the attribute tests with the once-per-scene fault
// report, the battle area, the fixed height corrections, the record and the footprint stamp.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "models/object_table.h"
#include "scenes/scenes_messages.h"
#include "test_object_fixture.h"
#include "world/kx_ground.h"

namespace {

using qeltest::WorldObjectTest;

// Exercises the plain placed object one method at a time: a test sets a position, type or
// parameter, calls the method and checks its answer and side effects. Positions are cut down to
// cells of different sizes: 32 units for the cell key, 4 for the attribute map, 128 for tiles and
// 1 for the footprint grid. The active cell keys, the attribute map and the footprint shapes are
// globals, and the scene holds the flag that limits fault reports, so a test must prepare these
// before the call.
class ObjectBase : public WorldObjectTest {};

// ---- Cell keys and active cells ----

struct CellKeyCase {
    const char* szName;
    float fX, fZ;
    // The column plus 65536 times the row, both in cells of 32 units: (32, 64.5) gives column 1,
    // row 2 and the key 131073.
    int32_t nKey;
};
class CellKeys : public ObjectBase, public testing::WithParamInterface<CellKeyCase> {};

TEST_P(CellKeys, TruncateThenShiftArithmetically) {
    // Column and row are added, not joined by OR. A column of -1 in row 1 therefore gives -1 +
    // 65536 = 65535, while OR would give -1, the value that means no cell.
    EXPECT_EQ(GetObjectCellKey(GetParam().fX, GetParam().fZ), GetParam().nKey);
}

INSTANTIATE_TEST_SUITE_P(Points, CellKeys,
                         testing::Values(CellKeyCase{"Origin", 0.0f, 0.0f, 0},
                                         CellKeyCase{"InsideFirstCell", 31.9f, 31.9f, 0},
                                         CellKeyCase{"NextColumnAndRow", 32.0f, 64.5f, 1 + 2 * 65536},
                                         CellKeyCase{"FarTile", 2366.5f, 3926.5f, 73 + 122 * 65536},
                                         // trunc(-1.5) = -1, and -1 >> 5 stays -1
                                         CellKeyCase{"NegativeX", -1.5f, 40.0f, -1 + 65536}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(ObjectBase, AnObjectTakesPartOnlyWhileItsCellIsActiveUnlessItHasNoCellOrIsNotCulled) {
    KXObject object;
    // Type 3 would update outside the active cells, as the last step shows, so the test of the
    // gate needs another type.
    object.m_nType = 5;
    EXPECT_EQ(object.m_nId, -1);
    EXPECT_EQ(object.m_nValue, -1);
    EXPECT_EQ(object.IsInActiveCells(), 1) << "no cell";
    object.m_nId = 7 + 3 * 65536;
    EXPECT_EQ(object.IsInActiveCells(), 0);
    EXPECT_EQ(object.FrameUpdate(0), 0);
    // A later slot than the first, so the object is found only if the keys are searched.
    g_aActiveCellKeys[8] = 7 + 3 * 65536;
    EXPECT_EQ(object.IsInActiveCells(), 1);
    EXPECT_EQ(object.FrameUpdate(0), 1);
    // -1 marks a free slot. The object is now outside the active cells again, which leaves the
    // cull flag as the only thing that can let it through.
    g_aActiveCellKeys[8] = -1;
    object.m_bCellCulled = 0;
    EXPECT_EQ(object.IsInActiveCells(), 1) << "never culled";
    // Culling is switched back on so that the type alone explains the next result.
    object.m_bCellCulled = 1;
    object.m_nType = 3;
    EXPECT_EQ(object.FrameUpdate(0), 1) << "type 3 runs everywhere";
}

TEST_F(ObjectBase, AddingToACellGroupGivesTheKeyAndValueZero) {
    TreeNode container;
    auto* pFirst = new KXObject();
    auto* pSecond = new KXObject();
    container.AddChildToGroup(pFirst, 42);
    container.AddChildToGroup(pSecond, 42);
    EXPECT_EQ(pFirst->m_nId, 42);
    EXPECT_EQ(pFirst->m_nValue, 0);
    // The first object added under a key becomes the head of its group, and later ones hang below
    // it instead of beside it.
    EXPECT_EQ(pSecond->GetParent(), pFirst);
}

struct PlacementCase {
    int32_t nType;
    float fX, fZ;
    bool bLevelled;
};
// Runs the same update for placements that are corrected and for near misses that are not.
class HeightCorrections : public ObjectBase, public testing::WithParamInterface<PlacementCase> {};

TEST_P(HeightCorrections, FourFixedPlacementsStandAtHeightZero) {
    KXObject object;
    object.m_nType = GetParam().nType;
    object.SetPosition(GetParam().fX, 3.5f, GetParam().fZ);
    // The object has no cell, so the active-cell gate lets the update run as far as the height
    // correction.
    object.FrameUpdate(0);
    EXPECT_EQ(object.m_fHeight, GetParam().bLevelled ? 0.0f : 3.5f);
}

// Type and place must both match. Type 443 is levelled at (2540.7, 2086.2) but not at (2541.0,
// 2086.0), and 449 at its own place but not at (2540.0, 2086.0).
INSTANTIATE_TEST_SUITE_P(
    Placements, HeightCorrections,
    testing::Values(PlacementCase{443, 2540.7f, 2086.2f, true}, PlacementCase{454, 2542.0f, 2090.9f, true},
                    PlacementCase{454, 2540.5f, 2082.5f, true}, PlacementCase{449, 2540.1f, 2094.1f, true},
                    PlacementCase{443, 2541.0f, 2086.0f, false}, PlacementCase{449, 2540.0f, 2086.0f, false}));

TEST_F(ObjectBase, ThePositionAndAngleSlotsStoreWhatTheyAreGiven) {
    KXObject object;
    // Three different angles show that the middle argument is the yaw.
    object.SetAngle(0.3f, 1.25f, 0.7f);
    object.SetPosition(10.0f, 2.0f, 20.0f);
    EXPECT_EQ(object.m_fYaw, 1.25f);
    EXPECT_EQ(object.m_fX, 10.0f);
    EXPECT_EQ(object.m_fHeight, 2.0f);
    EXPECT_EQ(object.m_fZ, 20.0f);
    // The older names read the same members.
    EXPECT_EQ(object.m_afPosition[1], 2.0f);
    // Written through one name and read through the other, which works only while both share the
    // same storage.
    object.m_nTypeCode = 12;
    EXPECT_EQ(object.m_nType, 12);
}

TEST_F(ObjectBase, ADeletedObjectIsNoLongerThePreviewObject) {
    auto* pObject = new KXObject();
    auto* pOther = new KXObject();
    m_pManager->m_pPreviewModel = pObject;
    // Deleting an unrelated object must leave the preview pointer alone: the destructor clears it
    // only when it points to the object being destroyed.
    delete pOther;
    EXPECT_EQ(m_pManager->m_pPreviewModel, pObject);
    delete pObject;
    EXPECT_EQ(m_pManager->m_pPreviewModel, nullptr);
}

// ---- Attribute tests ----

enum class ZoneTest { Safe, Pvp, Indoors };
struct AttributeCase {
    const char* szName;
    ZoneTest eTest;
    float fX, fZ;
    int nCellX, nCellZ; // the cell whose byte is set, -1 none
    uint8_t byAttribute;
    int32_t nExpected;
};
class AttributeTests : public ObjectBase, public testing::WithParamInterface<AttributeCase> {};

// Turns the enumerator of a case into the member call, so one table can cover three methods.
int32_t RunZoneTest(KXObject& rObject, ZoneTest eTest) {
    switch (eTest) {
    case ZoneTest::Safe:
        return rObject.IsInSafeZone();
    case ZoneTest::Pvp:
        return rObject.IsInPvpZone();
    case ZoneTest::Indoors:
        return rObject.IsIndoors();
    }
    // Reached only by a value outside the enumerators. The cases expect 0 or 1, so -1 would fail
    // the test.
    return -1;
}

TEST_P(AttributeTests, ReadTheBitOfTheCellUnderTheObject) {
    const AttributeCase& c = GetParam();
    // The map is global, so bytes left by another test could answer for the cell under test.
    std::memset(g_aAttributeMap, 0, sizeof(g_aAttributeMap));
    if (c.nCellX >= 0) {
        // Rows run along z. A cell is 4 units wide, so (10, 22) reads column 2, row 5.
        g_aAttributeMap[c.nCellZ * kAttributeMapSide + c.nCellX] = c.byAttribute;
    }
    KXObject object;
    object.SetPosition(c.fX, 0.0f, c.fZ);
    // 0xFE sets every bit except the safe one and must give 0, and 0x88, negative as a signed
    // byte, must still give exactly 1. At the edges -4 / 4 = -1 and 4096 / 4 = 1024 fall off the
    // grid, whose last index is 1023.
    EXPECT_EQ(RunZoneTest(object, c.eTest), c.nExpected);
}

INSTANTIATE_TEST_SUITE_P(Cells, AttributeTests,
                         testing::Values(AttributeCase{"SafeBit", ZoneTest::Safe, 10.0f, 22.0f, 2, 5, 0x01, 1},
                                         AttributeCase{"SafeOtherBits", ZoneTest::Safe, 10.0f, 22.0f, 2, 5, 0xFE, 0},
                                         AttributeCase{"PvpBit", ZoneTest::Pvp, 4095.0f, 4095.0f, 1023, 1023, 0x40, 1},
                                         AttributeCase{"IndoorsBit", ZoneTest::Indoors, 7.9f, 0.0f, 1, 0, 0x08, 1},
                                         AttributeCase{"IndoorsSignedByte", ZoneTest::Indoors, 7.9f, 0.0f, 1, 0, 0x88,
                                                       1},
                                         // Division toward zero: x = -1 lies in cell 0.
                                         AttributeCase{"MinusOneIsCellZero", ZoneTest::Pvp, -1.0f, 3.0f, 0, 0, 0x40, 1},
                                         AttributeCase{"MinusFourIsOutside", ZoneTest::Pvp, -4.0f, 3.0f, 0, 0, 0x40, 0},
                                         AttributeCase{"PastTheGrid", ZoneTest::Safe, 4096.0f, 0.0f, 0, 0, 0x01, 0}),
                         [](const auto& r) { return std::string(r.param.szName); });

// Supplies the player's own character, whose position goes into the fault message.
class FaultReports : public ObjectBase {
protected:
    void SetUp() override {
        ObjectBase::SetUp();
        m_own.m_nValue = 321;
        m_own.SetPosition(1000.0f, 0.0f, 2000.0f);
        m_pScene->m_pMyHuman = &m_own;
    }
    void TearDown() override {
        // The scene holds a plain pointer to a member of this fixture, so it is cleared before the
        // base class takes the world down.
        m_pScene->m_pMyHuman = nullptr;
        m_pManager->GetCamera()->SetFocus(nullptr);
        ObjectBase::TearDown();
    }
    KXHuman m_own;
};

TEST_F(FaultReports, AnOffGridObjectIsLoggedEveryTimeAndReportedOncePerScene) {
    KXObject first;
    first.m_nType = 77;
    first.m_nValue = 9;
    first.SetPosition(-8.0f, 0.0f, 50.0f);
    KXObject second;
    second.SetPosition(5000.0f, 0.0f, 50.0f);
    // The first fault of the scene: it is logged, sent to the server and sets the scene's flag.
    // The two calls after it find the flag set and only log.
    EXPECT_EQ(first.IsInPvpZone(), 0);
    EXPECT_EQ(second.IsIndoors(), 0);
    EXPECT_EQ(first.IsInSafeZone(), 0);
    // Two entries because the same object is tested twice: -8 / 4 = -2 and 50 / 4 = 12. The other
    // object gives 5000 / 4 = 1250.
    EXPECT_EQ(CountInLog("\nWrong Position [X:-2 Y:12]\n"), 2u);
    EXPECT_EQ(CountInLog("\nWrong Position [X:1250 Y:12]\n"), 1u);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    EXPECT_EQ(GetMsgType(vSent[0].data()), MSG_ClientFault);
    // The text starts 12 bytes into the message. It carries the object's value as eight digits,
    // its type 77, the own character's x and z, then the object's x and z.
    EXPECT_STREQ(reinterpret_cast<const char*>(vSent[0].data() + 12),
                 "00000009 , Critical Data Err Cl,77,1000,2000,-8,50, 7");
    EXPECT_EQ(m_pScene->m_bCriticalDataError, 1);
    // A new scene reports again.
    UseScene(kSceneKindField)->m_pMyHuman = &m_own;
    EXPECT_EQ(second.IsIndoors(), 0);
    // One message and not two: the earlier one is no longer among those returned.
    EXPECT_EQ(Sent().size(), 1u);
}

struct SafeZoneCase {
    const char* szName;
    float fFocusX, fFocusZ; // the camera's focus; NAN: none
    // Also the value expected in the scene's flag afterwards.
    bool bReported;
};
class SafeZoneFault : public FaultReports, public testing::WithParamInterface<SafeZoneCase> {};

TEST_P(SafeZoneFault, IsNotReportedWhileTheFocusStandsInFourTiles) {
    KXObject focus;
    // NAN compares unequal even to itself, so the case without a focus needs isnan.
    if (!std::isnan(GetParam().fFocusX)) {
        focus.SetPosition(GetParam().fFocusX, 0.0f, GetParam().fFocusZ);
        m_pManager->GetCamera()->SetFocus(&focus);
    }
    // The flag starts at the opposite of its expected end value, so both outcomes show as a
    // change: 0 to 1 when the fault is reported, 1 to 0 when the focus stands in one of the four
    // tiles.
    m_pScene->m_bCriticalDataError = GetParam().bReported ? 0 : 1;
    KXObject stray;
    // -100 / 4 = -25 lies off the attribute grid, so the safe-zone test takes the fault path.
    stray.SetPosition(-100.0f, 0.0f, 0.0f);
    EXPECT_EQ(stray.IsInSafeZone(), 0);
    EXPECT_EQ(Sent().size(), GetParam().bReported ? 1u : 0u);
    // In the four tiles the flag is cleared, so a later fault elsewhere is reported.
    EXPECT_EQ(m_pScene->m_bCriticalDataError, GetParam().bReported ? 1 : 0);
    // The focus object is a local, so the camera must let go of it before it is destroyed;
    // TearDown would come too late.
    m_pManager->GetCamera()->SetFocus(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tiles, SafeZoneFault,
                         testing::Values(SafeZoneCase{"Tile13_31", 13 * 128 + 5.0f, 31 * 128 + 5.0f, false},
                                         SafeZoneCase{"Tile14_30", 14 * 128 + 127.0f, 30 * 128.0f, false},
                                         SafeZoneCase{"Tile15_31", 15 * 128 + 1.0f, 31 * 128 + 9.0f, false},
                                         SafeZoneCase{"Tile18_30", 18 * 128 + 64.0f, 30 * 128 + 64.0f, false},
                                         SafeZoneCase{"OtherTile", 16 * 128 + 5.0f, 31 * 128 + 5.0f, true},
                                         SafeZoneCase{"NoFocus", NAN, NAN, true}),
                         [](const auto& r) { return std::string(r.param.szName); });

// ---- Battle area ----

struct BattleCase {
    float fX, fZ;
    int32_t nExpected;
};
class BattleArea : public ObjectBase, public testing::WithParamInterface<BattleCase> {};

TEST_P(BattleArea, IsFiveFixedTiles) {
    KXObject object;
    object.SetPosition(GetParam().fX, 0.0f, GetParam().fZ);
    // The tile is the position divided by 128, with both lower edges belonging to it: x = 1024 is
    // column 8, and z = 1920 is row 15.
    EXPECT_EQ(object.IsInBattleArea(), GetParam().nExpected);
}

// The area is no rectangle. Tile (8, 14) lies between (8, 13) and (8, 15) and is still outside.
INSTANTIATE_TEST_SUITE_P(
    Tiles, BattleArea,
    testing::Values(BattleCase{8 * 128 + 1.0f, 13 * 128 + 1.0f, 1}, BattleCase{8 * 128 + 127.9f, 15 * 128.0f, 1},
                    BattleCase{8 * 128.0f, 16 * 128 + 64.0f, 1}, BattleCase{9 * 128 + 64.0f, 15 * 128 + 64.0f, 1},
                    BattleCase{9 * 128 + 64.0f, 16 * 128 + 64.0f, 1}, BattleCase{8 * 128 + 64.0f, 14 * 128 + 64.0f, 0},
                    BattleCase{9 * 128 + 64.0f, 13 * 128 + 64.0f, 0},
                    BattleCase{10 * 128 + 64.0f, 15 * 128 + 64.0f, 0}));

// ---- The record ----

TEST_F(ObjectBase, TheRecordIsTheListsTwentyEightBytesWithTheWorldPosition) {
    KXObject object;
    object.m_nType = 1993;
    object.m_nParam1 = -5;
    object.m_nParam2 = 44;
    object.SetAngle(0.0f, 1.5f, 0.0f);
    // 3 * 128 + 12.5 = 396.5 and 2 * 128 + 100.25 = 356.25. These fractions are exact in a float,
    // so the test can compare for equality.
    object.SetPosition(3 * 128 + 12.5f, 0.75f, 2 * 128 + 100.25f);
    FILE* pFile = std::tmpfile();
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(object.WriteRecord(pFile), 4); // the last write's count
    // Seven values of four bytes each.
    ASSERT_EQ(std::ftell(pFile), 28);
    // A stream opened for update needs a repositioning between writing and reading.
    std::rewind(pFile);
    uint8_t a[28];
    ASSERT_EQ(std::fread(a, 1, 28, pFile), 28u);
    std::fclose(pFile);
    // Copying the bytes out avoids reading the buffer through a pointer of the wrong type or
    // alignment.
    auto F = [&a](size_t u) {
        float f;
        std::memcpy(&f, a + u, 4);
        return f;
    };
    auto I = [&a](size_t u) {
        int32_t n;
        std::memcpy(&n, a + u, 4);
        return n;
    };
    EXPECT_EQ(I(0), 1993);
    EXPECT_EQ(F(4), 396.5f);
    EXPECT_EQ(F(8), 356.25f);
    // The height comes after z in the record, although SetPosition takes it between x and z.
    EXPECT_EQ(F(12), 0.75f);
    EXPECT_EQ(F(16), 1.5f);
    EXPECT_EQ(I(20), -5);
    EXPECT_EQ(I(24), 44);
}

// ---- Footprint stamp ----

class Footprints : public ObjectBase {
protected:
    void SetUp() override {
        ObjectBase::SetUp();
        // The shape table is shared by the whole test program, so its contents are kept here and
        // put back in TearDown. Without that, later tests that stamp houses would find emptied
        // shapes.
        std::memcpy(m_aSaved, g_aObjectFootprints, sizeof(m_aSaved));
        std::memset(g_aObjectFootprints, 0, sizeof(g_aObjectFootprints));
        m_pTile = std::make_unique<KXGround>();
    }
    void TearDown() override {
        std::memcpy(g_aObjectFootprints, m_aSaved, sizeof(m_aSaved));
        m_pTile.reset();
        ObjectBase::TearDown();
    }
    // The row runs along z and the column along x, the reverse of the usual argument order.
    int8_t Cell(int nRow, int nColumn) const { return m_pTile->m_aCellHeights[nRow][nColumn]; }
    int CountRaised() const {
        int n = 0;
        for (const auto& row : m_pTile->m_aCellHeights) {
            for (int8_t c : row) {
                n += c != 0 ? 1 : 0;
            }
        }
        return n;
    }
    std::unique_ptr<KXGround> m_pTile;
    uint8_t m_aSaved[kObjectFootprintCount][16][16];
};

TEST_F(Footprints, RefusesANullTileAndShapeNumbersOutsideTheTable) {
    KXObject object;
    // m_nParam2 selects the shape, so a number outside the table must be refused before it is used
    // as an index.
    object.m_nParam2 = 2048;
    EXPECT_EQ(object.StampFootprint(m_pTile.get(), 64.0f, 64.0f), 0);
    object.m_nParam2 = -1;
    EXPECT_EQ(object.StampFootprint(m_pTile.get(), 64.0f, 64.0f), 0);
    object.m_nParam2 = 0;
    // Shape 0 is valid, which leaves the null tile as the only reason to refuse.
    EXPECT_EQ(object.StampFootprint(nullptr, 64.0f, 64.0f), 0);
    // An empty shape stamps nothing and still succeeds.
    EXPECT_EQ(object.StampFootprint(m_pTile.get(), 64.0f, 64.0f), 1);
    EXPECT_EQ(CountRaised(), 0);
}

TEST_F(Footprints, AtYawZeroTheShapeIsTurnedByAHalfTurnAboutItsCentre) {
    // Every shape cell carries its own number: row x 16 + column, kept below 128 as 1 + (r * 16 + c) % 40.
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            // The values run from 1 to 40. Tripled by the stamp they reach at most 120, which fits
            // the signed cell byte without being limited.
            g_aObjectFootprints[5][r][c] = uint8_t(1 + (r * 16 + c) % 40);
        }
    }
    KXObject object;
    object.m_nParam2 = 5;
    object.SetPosition(64.9f, 0.0f, 32.2f); // height 0: m = 3 f
    ASSERT_EQ(object.StampFootprint(m_pTile.get(), 64.9f, 32.2f), 1);
    // The stamped window begins 7 cells before the object's cell, at column 57 and row 25.
    const int ox = 64 - 7, oz = 32 - 7;
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            // Row and column 15 repeat shape row and column 0: trunc(-0.5) is 0.
            const int si = i <= 14 ? 14 - i : 0;
            const int sj = j <= 14 ? 14 - j : 0;
            EXPECT_EQ(Cell(oz + i, ox + j), 3 * (1 + (si * 16 + sj) % 40)) << i << ", " << j;
        }
    }
    // Buffer cell (7, 7) lands on the object's own cell.
    EXPECT_EQ(Cell(32, 64), 3 * (1 + (7 * 16 + 7) % 40));
}

struct StampCase {
    const char* szName;
    float fX, fZ, fHeight;
    uint8_t byShape;  // every cell of the shape
    int8_t cBefore;   // every grid cell before
    int8_t cExpected; // the grid cell under the object afterwards
    int nRaised;      // cells whose byte changed
};
class FootprintStamp : public Footprints, public testing::WithParamInterface<StampCase> {};

// A stamped cell gets ten times the height plus three times the shape value, with 1 more above the
// ground, limited to the signed byte range and written only where it is higher. Height 1.5 with
// shape 2 gives 15 + 6 + 1 = 22; height 12.7 with shape 1 gives 131 and is stored as 127; height
// -5 gives -47, which still raises a cell at -100.
TEST_P(FootprintStamp, RaisesTheCellsInsideTheTileNeverLowersThem) {
    const StampCase& c = GetParam();
    // 256 bytes are the 16 by 16 cells of one shape.
    std::memset(g_aObjectFootprints[9], c.byShape, 256);
    std::memset(m_pTile->m_aCellHeights, c.cBefore, sizeof(m_pTile->m_aCellHeights));
    KXObject object;
    object.m_nParam2 = 9;
    object.SetPosition(c.fX, c.fHeight, c.fZ);
    ASSERT_EQ(object.StampFootprint(m_pTile.get(), c.fX, c.fZ), 1);
    EXPECT_EQ(Cell(int(c.fZ), int(c.fX)), c.cExpected);
    int nChanged = 0;
    for (const auto& row : m_pTile->m_aCellHeights) {
        for (int8_t v : row) {
            // Compared with the starting value and not with zero, because some cases begin with a
            // filled grid.
            nChanged += v != c.cBefore ? 1 : 0;
        }
    }
    EXPECT_EQ(nChanged, c.nRaised);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FootprintStamp,
    testing::Values(
        // 10 tenths for height 1, 3 per shape step, 1 more above the ground.
        StampCase{"RaisedObject", 64.5f, 64.5f, 1.5f, 2, 0, 15 + 6 + 1, 256},
        StampCase{"OnTheGround", 64.5f, 64.5f, 0.0f, 2, 0, 6, 256},
        StampCase{"NeverLowers", 64.5f, 64.5f, 0.0f, 2, 40, 40, 0},
        StampCase{"TallObjectsStamp127", 64.5f, 64.5f, 12.7f, 1, 0, 127, 256},
        // Low byte of an unclamped -194 would be 62 and raise the grid.
        StampCase{"SunkenObjectRaisesNothing", 64.5f, 64.5f, -19.7f, 1, 0, 0, 0},
        StampCase{"SunkenObjectBelowALowCell", 64.5f, 64.5f, -5.0f, 1, -100, -47, 256},
        // Near the edges only the cells inside the tile: columns -5..10 keep 11, rows 120..135 keep 8.
        StampCase{"WestEdge", 2.5f, 64.5f, 0.0f, 1, 0, 3, 11 * 16},
        StampCase{"SouthEastCorner", 127.5f, 127.5f, 0.0f, 1, 0, 3, 8 * 8},
        StampCase{"NorthEdge", 64.5f, 0.2f, 0.0f, 1, 0, 3, 16 * 9}),
    [](const auto& r) { return std::string(r.param.szName); });

} // namespace
