// The scene's terrain tiles on fake tiles: the start tile, the edge bands that stream a neighbour in, the
// switch to a loaded neighbour, a corner crossed in one frame, the loads by coordinates, the failed
// terrain and object lists with their fault reports, and the ground queries at cell and grid edges.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "rules/map_attribute.h"
#include "scene_tiles_support.h"
#include "scenes/scenes_messages.h"

namespace {

using scenetest::FakeTileHeight;
using scenetest::TileSceneTest;

// A tile covers 128 by 128 world units and tile (x, y) starts at (128x, 128y), so (17, 16) starts
// at 2176, 2048.
constexpr float kOriginX1716 = 17 * 128.0f;
constexpr float kOriginZ1716 = 16 * 128.0f;

// Writes five small tiles to disk before each test. The tests then start a scene on one of them,
// move the character, run frames and look at the two ground slots, the links between tiles, the
// cell grid and the fault messages.
class SceneTiles : public TileSceneTest {
protected:
    void SetUp() override {
        TileSceneTest::SetUp();
        // (17, 16) joins west and east; (18, 16) also north; (16, 16) also south.
        for (auto [x, y] : {std::pair{16, 16}, {17, 16}, {18, 16}, {18, 17}, {16, 15}}) {
            // (18, 16) joins east, but no (19, 16) is written here. Tests either write it
            // themselves or rely on its absence.
            WriteFakeTile(x, y);
        }
    }
    // The fault codes of the MSG_ClientFault messages sent since the last call (the number that ends the
    // text; 10 for the tile map text).
    std::vector<int> SentFaults() {
        std::vector<int> vCodes;
        for (const std::vector<uint8_t>& v : Sent()) {
            if (GetMsgType(v.data()) != MSG_ClientFault) {
                continue;
            }
            // The text begins at byte 12 of the message.
            const std::string strText(reinterpret_cast<const char*>(v.data() + 12));
            if (strText.find("Load Tile Map Fail") != std::string::npos) {
                vCodes.push_back(10);
            } else {
                // Takes the number after the last blank, so a text ending in " 12" gives 12.
                // Without a blank, rfind returns npos, npos + 1 wraps to 0 and the whole text is
                // parsed.
                vCodes.push_back(std::atoi(strText.c_str() + strText.rfind(' ') + 1));
            }
        }
        return vCodes;
    }
};

TEST_F(SceneTiles, TheStartTileIsCurrentWithItsRowsInTheGridAndBothNodesInTheTileGroup) {
    // The middle of the tile, 64 units from every side, lies outside all edge bands, so no
    // neighbour gets involved.
    PlainScene& rScene = StartOn(17, 16, kOriginX1716 + 64, kOriginZ1716 + 64);
    KXGround* pGround = rScene.m_pCurrentGround;
    ASSERT_TRUE(IsTile(pGround, 17, 16));
    EXPECT_EQ(rScene.m_apGroundSlots[0], pGround);
    EXPECT_EQ(rScene.m_apGroundSlots[1], nullptr);
    EXPECT_EQ(rScene.m_nCurrentSlot, 0);
    EXPECT_TRUE(IsChildOf(pGround, rScene.m_pTileGroup));
    EXPECT_TRUE(IsChildOf(rScene.m_apObjectSlots[0], rScene.m_pTileGroup));
    EXPECT_EQ(g_nCellGridOriginX, 2176);
    EXPECT_EQ(g_nCellGridOriginY, 2048);
    // The grid starts at the tile's own corner, so the tile's row 64 fills columns 0 to 127 of
    // grid row 64. A cell is one byte, hence 128 bytes for the row.
    EXPECT_EQ(std::memcmp(&rScene.m_aCellHeights[64][0], pGround->m_aCellHeights[64], 128), 0);
    EXPECT_EQ(std::memcmp(rScene.m_aBaseCellHeights, rScene.m_aCellHeights, sizeof(rScene.m_aCellHeights)), 0);
    EXPECT_EQ(rScene.m_nTileLoadTime, 777u);
    EXPECT_EQ(rScene.m_bMapLoaded, 0);
}

TEST_F(SceneTiles, StartTileFailuresAreReturnedAndTheTileStaysCurrent) {
    PlainScene& rScene = Enter(std::make_unique<PlainScene>());
    // The result is a set of bits: with neither file on disk both failures are reported together.
    EXPECT_EQ(rScene.LoadStartTile("env\\Field3030.trn", "env\\Field3030.dat"), kStartTileNoTerrain | kStartTileNoObjects);
    ASSERT_NE(rScene.m_pCurrentGround, nullptr) << "the unloaded tile goes on as the current tile";
    EXPECT_TRUE(IsChildOf(rScene.m_pCurrentGround, rScene.m_pTileGroup));
    EXPECT_NE(Log().find("DataFile Not Found : env\\Field3030.dat"), std::string::npos);
    WriteFakeTile(19, 16, false);
    // Here the terrain exists and only the object list is missing, so a single bit comes back. The
    // second load takes slot 0 again and leaves slot 1 empty.
    EXPECT_EQ(rScene.LoadStartTile("env\\Field1916.trn", "env\\Field1916.dat"), kStartTileNoObjects);
    EXPECT_TRUE(IsTile(rScene.m_pCurrentGround, 19, 16));
    EXPECT_EQ(rScene.m_apGroundSlots[1], nullptr);
}

// One frame with the character at (dx, dz) from the start tile's origin.
struct EdgeCase {
    const char* szName;
    float dx;
    float dz;
    int nLoadedX; // -1: nothing loaded
    int nLoadedY;
    // The grid starts at the lower of the two loaded tiles. Loading (16, 16) moves it from 2176 to
    // 2048, while loading (18, 16) leaves it where it was.
    int nGridOriginX;
};

class TileEdges : public SceneTiles, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(TileEdges, OneFrameLoadsTheNeighbourOnlyInsideTheBand) {
    const EdgeCase& c = GetParam();
    // The start alone loads one tile; the neighbour can only come from the frame below.
    PlainScene& rScene = StartOn(17, 16, kOriginX1716 + c.dx, kOriginZ1716 + c.dz);
    KXGround* pStart = rScene.m_pCurrentGround;
    EXPECT_EQ(rScene.FrameUpdate(0), 1);
    EXPECT_EQ(rScene.m_pCurrentGround, pStart) << "a load never changes the current tile";
    KXGround* pOther = OtherTile(rScene);
    EXPECT_EQ(g_nCellGridOriginX, c.nGridOriginX);
    // (17, 16) is closed to the north and south, so the grid can't move along z in any of these
    // cases.
    EXPECT_EQ(g_nCellGridOriginY, 2048);
    if (c.nLoadedX < 0) {
        EXPECT_EQ(pOther, nullptr);
        return;
    }
    ASSERT_TRUE(IsTile(pOther, c.nLoadedX, c.nLoadedY));
    EXPECT_TRUE(IsChildOf(pOther, rScene.m_pTileGroup));
    // Each tile's heights answer from its own half of the grid.
    EXPECT_EQ(rScene.GetCellHeight(kOriginX1716 + 64, kOriginZ1716 + 64), FakeTileHeight(17, 16));
    // Asked at the middle of the neighbour, which is correct only if its rows were copied to the
    // half of the grid that matches the origin.
    EXPECT_EQ(rScene.GetCellHeight(pOther->m_fOriginX + 64, pOther->m_fOriginZ + 64), FakeTileHeight(c.nLoadedX, c.nLoadedY));
    EXPECT_EQ(std::memcmp(rScene.m_aBaseCellHeights, rScene.m_aCellHeights, sizeof(rScene.m_aCellHeights)), 0);
}

// The band is 14 wide and its inner limit is outside it: 13.9 loads the west tile and 14.0 does
// not. On the east the limit is 128 - 14 = 114, where 114.0 loads nothing and 114.5 does. The last
// two rows are inside a band too, but those sides are closed.
const EdgeCase kEdgeCases[] = {
    {.szName = "OnTheWestEdge", .dx = 0.0f, .dz = 64, .nLoadedX = 16, .nLoadedY = 16, .nGridOriginX = 2048},
    {.szName = "InsideTheWestBand", .dx = 13.9f, .dz = 64, .nLoadedX = 16, .nLoadedY = 16, .nGridOriginX = 2048},
    {.szName = "WestBandEndsAtFourteen", .dx = 14.0f, .dz = 64, .nLoadedX = -1, .nLoadedY = 0, .nGridOriginX = 2176},
    {.szName = "EastBandStartsAfter114", .dx = 114.0f, .dz = 64, .nLoadedX = -1, .nLoadedY = 0, .nGridOriginX = 2176},
    {.szName = "InsideTheEastBand", .dx = 114.5f, .dz = 64, .nLoadedX = 18, .nLoadedY = 16, .nGridOriginX = 2176},
    {.szName = "ClosedSouthSide", .dx = 64, .dz = 1.0f, .nLoadedX = -1, .nLoadedY = 0, .nGridOriginX = 2176},
    {.szName = "ClosedNorthSide", .dx = 64, .dz = 127.0f, .nLoadedX = -1, .nLoadedY = 0, .nGridOriginX = 2176},
};
// The names become part of the test names, so googletest needs them unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bands, TileEdges, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SceneTiles, CrossingIntoALoadedNeighbourSwitchesWithoutLoading) {
    PlainScene& rScene = StartOn(17, 16, kOriginX1716 + 2, kOriginZ1716 + 64);
    // At dx = 2 the character is in the west band, so this frame loads and links (16, 16) without
    // making it current.
    rScene.FrameUpdate(0);
    KXGround* pStart = rScene.m_pCurrentGround;
    KXGround* pWest = pStart->m_pWest;
    ASSERT_TRUE(IsTile(pWest, 16, 16));
    const int32_t nSlot = rScene.m_nCurrentSlot;
    // A copy of the full grid. The switch must leave it as it is, because both tiles already have
    // their rows in it and the origin stays at 2048.
    std::vector<int8_t> vGrid(&rScene.m_aCellHeights[0][0], &rScene.m_aCellHeights[0][0] + 256 * 256);
    MoveTo(kOriginX1716 - 1, kOriginZ1716 + 64);
    rScene.FrameUpdate(0);
    EXPECT_EQ(rScene.m_pCurrentGround, pWest);
    // The tiles keep their slots; a switch only changes which slot counts as current.
    EXPECT_EQ(rScene.m_nCurrentSlot, 1 - nSlot);
    EXPECT_EQ(OtherTile(rScene), pStart) << "nothing new was loaded";
    EXPECT_EQ(std::memcmp(vGrid.data(), rScene.m_aCellHeights, vGrid.size()), 0);
    // Back over the edge: the start tile is its east link again.
    MoveTo(kOriginX1716 + 1, kOriginZ1716 + 64);
    rScene.FrameUpdate(0);
    EXPECT_EQ(rScene.m_pCurrentGround, pStart);
}

TEST_F(SceneTiles, ACornerCrossedInOneFrameTestsZWithTheOldOffsetsAndTheNewTilesLinks) {
    PlainScene& rScene = StartOn(17, 16, kOriginX1716 + 120, kOriginZ1716 + 64);
    // dx = 120 is in the east band, so (18, 16) is already linked when the corner is crossed.
    rScene.FrameUpdate(0);
    KXGround* pEast = rScene.m_pCurrentGround->m_pEast;
    ASSERT_TRUE(IsTile(pEast, 18, 16));
    // dx = 130 switches east; dz = 120 lies in the north band. (17, 16) has no north side, (18, 16) has:
    // the north load runs from the new current tile into the slot the old one held.
    MoveTo(kOriginX1716 + 130, kOriginZ1716 + 120);
    rScene.FrameUpdate(0);
    EXPECT_EQ(rScene.m_pCurrentGround, pEast);
    KXGround* pNorth = OtherTile(rScene);
    ASSERT_TRUE(IsTile(pNorth, 18, 17));
    EXPECT_EQ(pEast->m_pNorth, pNorth);
    // The link must be cleared together with the replaced tile, or the current tile would point at
    // one that is gone.
    EXPECT_EQ(pEast->m_pWest, nullptr) << "(17, 16) was replaced";
    // The grid now starts at 18 * 128 = 2304, since (18, 16) and (18, 17) share the same column of
    // tiles.
    EXPECT_EQ(g_nCellGridOriginX, 2304);
    EXPECT_EQ(g_nCellGridOriginY, 2048);
    EXPECT_EQ(rScene.m_aCellHeights[64][64], FakeTileHeight(18, 16));
    // The first index is the row along z and the second the column along x. The north tile sits
    // 128 rows up, so its middle cell is at row 192, column 64.
    EXPECT_EQ(rScene.m_aCellHeights[128 + 64][64], FakeTileHeight(18, 17));
    int nTiles = 0;
    for (TreeNode* p = rScene.m_pTileGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        // The group holds object containers next to the tiles, so the cast picks out the tiles to
        // count.
        nTiles += dynamic_cast<KXGround*>(p) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(nTiles, 2) << "the replaced tile left the group";
}

TEST_F(SceneTiles, TheNorthContainerGoesBeforeTheCurrentOneAndOthersAfter) {
    // (18, 16) is used because it is open to the north. dz = 120 is in the north band and dx = 64
    // is in none.
    PlainScene& rScene = StartOn(18, 16, 2304 + 64, 2048 + 120);
    rScene.FrameUpdate(0);
    KXObjectContainer* pCurrent = rScene.m_apObjectSlots[rScene.m_nCurrentSlot];
    KXObjectContainer* pNorth = rScene.m_apObjectSlots[1 - rScene.m_nCurrentSlot];
    ASSERT_NE(pNorth, nullptr);
    // The order of siblings in the tile group matters here: a north list goes in front of the
    // current one, while the east list below goes behind it.
    EXPECT_EQ(pCurrent->GetPrevSibling(), pNorth);
    EXPECT_EQ(pNorth->GetParent(), rScene.m_pTileGroup);

    PlainScene& rOther = StartOn(18, 16, 2304 + 120, 2048 + 64);
    // Writing the file after the start is early enough, because the neighbour is read by the frame
    // that finds the character in the band.
    WriteFakeTile(19, 16);
    rOther.FrameUpdate(0);
    KXObjectContainer* pEastList = rOther.m_apObjectSlots[1 - rOther.m_nCurrentSlot];
    ASSERT_NE(pEastList, nullptr);
    EXPECT_EQ(rOther.m_apObjectSlots[rOther.m_nCurrentSlot]->GetNextSibling(), pEastList);
}

struct RefusedLoad {
    const char* szName;
    // The side to load, as LoadFieldTileMap takes it; 1 is east.
    int32_t nDirection;
};
class RefusedLoads : public SceneTiles, public ::testing::WithParamInterface<RefusedLoad> {};

TEST_P(RefusedLoads, ChangeNothingAndReportNothing) {
    PlainScene& rScene = StartOn(17, 16, kOriginX1716 + 120, kOriginZ1716 + 64);
    rScene.FrameUpdate(0); // east linked
    // Called for its side effect: it takes the messages sent so far, so that SentFaults below sees
    // only those of the refused load.
    Sent();
    KXGround* pCurrent = rScene.m_pCurrentGround;
    KXGround* pOther = OtherTile(rScene);
    // The refusals look alike to the caller: 0, with the tiles, the links and the error flag
    // untouched.
    EXPECT_EQ(rScene.LoadFieldTileMap(GetParam().nDirection), 0);
    EXPECT_EQ(rScene.m_pCurrentGround, pCurrent);
    EXPECT_EQ(OtherTile(rScene), pOther);
    EXPECT_EQ(rScene.m_bCriticalDataError, 0);
    EXPECT_TRUE(SentFaults().empty());
}

// East is refused because the frame before has linked it already, and side 2 because (17, 16)
// joins only west and east.
const RefusedLoad kRefusedLoads[] = {
    {.szName = "LinkAlreadyThere", .nDirection = 1},
    {.szName = "ClosedSide", .nDirection = 2},
    {.szName = "UnknownDirectionFindsNoTile", .nDirection = 7},
};
INSTANTIATE_TEST_SUITE_P(Neighbour, RefusedLoads, ::testing::ValuesIn(kRefusedLoads),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SceneTiles, AMissingNeighbourTerrainIsNoFault) {
    // (18, 16) joins east, but no (19, 16) was written.
    PlainScene& rScene = StartOn(18, 16, 2304 + 120, 2048 + 64);
    // Asked for directly here and through the edge band in the next line; neither way reports
    // anything. A missing object list of a neighbour whose terrain exists is a fault, as a later
    // test shows.
    EXPECT_EQ(rScene.LoadFieldTileMap(1), 0);
    rScene.FrameUpdate(0);
    EXPECT_EQ(OtherTile(rScene), nullptr);
    EXPECT_EQ(rScene.m_bCriticalDataError, 0);
    EXPECT_TRUE(SentFaults().empty());
}

// A neighbour file whose header names another tile can never link. It is read once, and the answer holds
// while the character stays in the edge band, until the tile set changes.
TEST_F(SceneTiles, ANeighbourFileNamingAnotherTileIsReadOnceUntilTheTilesChange) {
    // Writes a terrain file under the name of tile (16, 16) whose header claims the given tile, so
    // that name and content can disagree.
    const auto WriteWest = [](int nHeaderX, int nHeaderY) {
        const sampledata::Bytes v = sampledata::BuildTerrainFile(
            "fake", nHeaderX, nHeaderY, [](int, int) { return sampledata::SampleTerrainVertex{}; });
        qeltest::ScopedGameFolder::Write(scenetest::TileFile("Env", 16, 16, "trn"), std::string(v.begin(), v.end()));
    };
    WriteWest(5, 5);
    PlainScene& rScene = StartOn(17, 16, kOriginX1716 + 2, kOriginZ1716 + 64);
    KXGround* pStart = rScene.m_pCurrentGround;
    // The character stays in the west band for three frames, and each of them would ask for the
    // file again if the first answer were not kept.
    for (int i = 0; i < 3; ++i) {
        rScene.FrameUpdate(0);
    }
    EXPECT_EQ(OtherTile(rScene), nullptr);
    EXPECT_EQ(pStart->m_pWest, nullptr);
    EXPECT_EQ(rScene.m_pCurrentGround, pStart);
    const std::string strLine = "holds tile (5, 5): not linked";
    const std::string strLog = Log();
    ASSERT_NE(strLog.find(strLine), std::string::npos) << strLog;
    // The first and the last find are the same place, so the line is in the log exactly once. The
    // check above makes sure that it is there at all.
    EXPECT_EQ(strLog.find(strLine), strLog.rfind(strLine)) << "read once";
    EXPECT_EQ(rScene.m_bCriticalDataError, 0);
    EXPECT_TRUE(SentFaults().empty());

    // Mended on disk: the kept answer still holds while the tiles stay as they are.
    WriteWest(16, 16);
    // The file is correct by now, but the tile set has not changed, so it is not read again.
    rScene.FrameUpdate(0);
    EXPECT_EQ(OtherTile(rScene), nullptr);
    // A new tile set asks again.
    rScene.LoadFieldTile(18, 16);
    // Going away and back loads (17, 16) anew, so pStart is no longer the current tile and the
    // last check asks the scene for it.
    rScene.LoadFieldTile(17, 16);
    rScene.FrameUpdate(0);
    EXPECT_TRUE(IsTile(rScene.m_pCurrentGround->m_pWest, 16, 16));
}

TEST_F(SceneTiles, AFailedNeighbourObjectListStopsTheStreamingWithOneFault) {
    // The terrain file of (16, 16) stays, so its load gets past the terrain and fails at the
    // object list.
    std::filesystem::remove(scenetest::TileFile("Env", 16, 16, "dat"));
    PlainScene& rScene = StartOn(17, 16, kOriginX1716 + 3, kOriginZ1716 + 64);
    Sent();
    rScene.FrameUpdate(0);
    KXGround* pWest = rScene.m_pCurrentGround->m_pWest;
    // The terrain is not taken back when its object list fails: the link and the slot stay filled,
    // while the object slot is empty.
    ASSERT_TRUE(IsTile(pWest, 16, 16)) << "the tile stays loaded and linked";
    EXPECT_TRUE(IsChildOf(pWest, rScene.m_pTileGroup));
    EXPECT_EQ(rScene.m_apObjectSlots[1 - rScene.m_nCurrentSlot], nullptr);
    EXPECT_EQ(rScene.m_bCriticalDataError, 1);
    EXPECT_NE(Log().find("DataFile Not Found : Env\\Field1616.dat"), std::string::npos);
    // 12 is the code for a neighbour's object list. The same failure in LoadFieldTile reports 11
    // and a missing terrain there reports 10.
    EXPECT_EQ(SentFaults(), std::vector<int>{12});
    // Streaming has stopped: crossing over no longer switches.
    MoveTo(kOriginX1716 - 1, kOriginZ1716 + 64);
    rScene.FrameUpdate(0);
    // The error flag stops this way in as well, although the character now stands at x = 2175 on
    // tile (16, 16), which is loaded.
    rScene.LoadPlayerTile();
    EXPECT_TRUE(IsTile(rScene.m_pCurrentGround, 17, 16));
    EXPECT_TRUE(SentFaults().empty());
}

TEST_F(SceneTiles, LoadFieldTileWithTheCurrentOrTheNeighbourOnlySwitches) {
    PlainScene& rScene = StartOn(17, 16, kOriginX1716 + 120, kOriginZ1716 + 64);
    rScene.FrameUpdate(0);
    KXGround* pStart = rScene.m_pCurrentGround;
    KXGround* pEast = pStart->m_pEast;
    rScene.m_bMapOverlay = 1;
    // A marker value. Loading a tile sets this time, so a 5 that survives shows that neither call
    // below loaded anything.
    rScene.m_nTileLoadTime = 5;
    rScene.LoadFieldTile(17, 16);
    EXPECT_EQ(rScene.m_pCurrentGround, pStart);
    // The map overlay is closed even when the wanted tile is already current.
    EXPECT_EQ(rScene.m_bMapOverlay, 0);
    rScene.LoadFieldTile(18, 16);
    EXPECT_EQ(rScene.m_pCurrentGround, pEast);
    EXPECT_EQ(OtherTile(rScene), pStart);
    EXPECT_EQ(rScene.m_nTileLoadTime, 5u) << "nothing was loaded";
}

TEST_F(SceneTiles, LoadFieldTileElsewhereReplacesBothSlots) {
    PlainScene& rScene = StartOn(17, 16, kOriginX1716 + 120, kOriginZ1716 + 64);
    rScene.FrameUpdate(0);
    MoveTo(16 * 128 + 64, 15 * 128 + 64);
    // Finds the tile from the character's position: 2112 / 128 = 16 and 1984 / 128 = 15. It is
    // neither the current tile nor the loaded neighbour, so both slots are replaced.
    rScene.LoadPlayerTile();
    KXGround* pGround = rScene.m_pCurrentGround;
    ASSERT_TRUE(IsTile(pGround, 16, 15));
    EXPECT_EQ(rScene.m_apGroundSlots[0], pGround);
    // The new tile goes into slot 0 and slot 1 is emptied, as after a start. Its neighbours come
    // later, through the edge bands.
    EXPECT_EQ(rScene.m_apGroundSlots[1], nullptr);
    EXPECT_EQ(rScene.m_nCurrentSlot, 0);
    EXPECT_EQ(pGround->m_pEast, nullptr);
    EXPECT_EQ(g_nCellGridOriginX, 2048);
    EXPECT_EQ(g_nCellGridOriginY, 1920);
    EXPECT_EQ(rScene.GetCellHeight(16 * 128 + 64, 15 * 128 + 64), FakeTileHeight(16, 15));
    int nChildren = 0;
    for (TreeNode* p = rScene.m_pTileGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        ++nChildren;
    }
    // Both old tiles and their object lists must have left the group, or more than two children
    // would be counted.
    EXPECT_EQ(nChildren, 2) << "one tile and its list";
}

TEST_F(SceneTiles, LoadFieldTileWithoutTerrainReportsTenOnceAndKeepsTheTiles) {
    PlainScene& rScene = StartOn(17, 16, kOriginX1716 + 64, kOriginZ1716 + 64);
    KXGround* pStart = rScene.m_pCurrentGround;
    Sent();
    // No file for (25, 25) exists. The terrain has to be found before the old tiles are given up,
    // since the scene still stands on pStart afterwards.
    rScene.LoadFieldTile(25, 25);
    EXPECT_EQ(rScene.m_pCurrentGround, pStart);
    EXPECT_EQ(rScene.m_bCriticalDataError, 1);
    EXPECT_EQ(SentFaults(), std::vector<int>{10});
    rScene.LoadFieldTile(25, 25);
    EXPECT_TRUE(SentFaults().empty()) << "the flag stops every later load";
}

TEST_F(SceneTiles, ATileWhoseObjectListFailsStaysInTheGraphWithItsContainer) {
    // The false leaves out the object list, so only the terrain is on disk.
    WriteFakeTile(20, 20, false);
    PlainScene& rScene = StartOn(17, 16, kOriginX1716 + 64, kOriginZ1716 + 64);
    Sent();
    rScene.LoadFieldTile(20, 20);
    KXGround* pGround = rScene.m_pCurrentGround;
    ASSERT_TRUE(IsTile(pGround, 20, 20));
    // Unlike a missing terrain, this failure comes after the switch: the new tile is current and
    // usable, and the fault is sent on top of that.
    EXPECT_EQ(SentFaults(), std::vector<int>{11});
    // The search is case-sensitive: LoadFieldTile logs "env", while the load of a neighbour logs
    // "Env".
    EXPECT_NE(Log().find("DataFile Not Found : env\\Field2020.dat"), std::string::npos);
    EXPECT_EQ(rScene.m_bCriticalDataError, 1);
    // The tile and its container are in the tile group, so the scene deletes them (LeakSanitizer checks).
    EXPECT_TRUE(IsChildOf(pGround, rScene.m_pTileGroup));
    EXPECT_TRUE(IsChildOf(rScene.m_apObjectSlots[0], rScene.m_pTileGroup));
    EXPECT_EQ(rScene.m_apGroundSlots[0], pGround);
    // Cell heights count in tenths of a world unit, so the terrain height is the cell value times
    // 0.1.
    EXPECT_NEAR(rScene.GetTerrainHeight(20 * 128 + 64, 20 * 128 + 64), FakeTileHeight(20, 20) * 0.1f, 1e-4f);
}

// The ground queries with (17, 16) current and (18, 16) loaded east (grid origin 2176, 2048).
struct QueryCase {
    const char* szName;
    float fX;
    float fZ;
    int32_t nCellHeight;
    // The two queries differ outside the grid. GetCellHeight clamps to the nearest row and column,
    // while GetBaseCellHeight answers -10000.
    int32_t nBaseHeight;
};
class GroundQueries : public SceneTiles, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(GroundQueries, CellAndBaseGridAtTheirEdges) {
    const QueryCase& c = GetParam();
    PlainScene& rScene = StartOn(17, 16, kOriginX1716 + 120, kOriginZ1716 + 64);
    // Loads (18, 16), after which the grid holds x from 2176 up to 2432, 256 columns in all.
    rScene.FrameUpdate(0);
    ASSERT_NE(OtherTile(rScene), nullptr);
    EXPECT_EQ(rScene.GetCellHeight(c.fX, c.fZ), c.nCellHeight);
    EXPECT_EQ(rScene.GetBaseCellHeight(c.fX, c.fZ), c.nBaseHeight);
}

const int32_t kH17 = FakeTileHeight(17, 16);
const int32_t kH18 = FakeTileHeight(18, 16);
// With the origin at 2176, x = 2303.99 is column 127, the last of the first tile, and 2304 is
// column 128. For x = 9000 the column would be 6824 and is clamped to 255, still in the east tile.
// For z = 2348 the row would be 300 and is clamped to 255, in the upper half that no tile has
// filled.
const QueryCase kQueryCases[] = {
    {.szName = "FirstCell", .fX = 2176.0f, .fZ = 2112.0f, .nCellHeight = kH17, .nBaseHeight = kH17},
    // trunc(x) - origin is -1 (clamped to 0), trunc(x - origin) is 0.
    {.szName = "JustWestOfTheGrid", .fX = 2175.5f, .fZ = 2112.0f, .nCellHeight = kH17, .nBaseHeight = kH17},
    {.szName = "OneCellWestOfTheGrid", .fX = 2175.0f, .fZ = 2112.0f, .nCellHeight = kH17, .nBaseHeight = -10000},
    {.szName = "LastCellOfTheFirstTile", .fX = 2303.99f, .fZ = 2112.0f, .nCellHeight = kH17, .nBaseHeight = kH17},
    {.szName = "FirstCellOfTheEastTile", .fX = 2304.0f, .fZ = 2112.0f, .nCellHeight = kH18, .nBaseHeight = kH18},
    {.szName = "LastColumn", .fX = 2431.5f, .fZ = 2112.0f, .nCellHeight = kH18, .nBaseHeight = kH18},
    {.szName = "FarEastClampsToTheLastColumn", .fX = 9000.0f, .fZ = 2112.0f, .nCellHeight = kH18, .nBaseHeight = -10000},
    // Rows 0..14 of both tiles are blocked (closed south sides).
    {.szName = "FarSouthClampsToTheBlockedRow", .fX = 2240.0f, .fZ = -500.0f, .nCellHeight = kBlockedCell, .nBaseHeight = -10000},
    {.szName = "AboveTheGridReadsItsEmptyRows", .fX = 2240.0f, .fZ = 2048.0f + 300.0f, .nCellHeight = 0, .nBaseHeight = -10000},
};
INSTANTIATE_TEST_SUITE_P(Edges, GroundQueries, ::testing::ValuesIn(kQueryCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SceneTiles, PointsOutsideEveryTileGetTheNoneValues) {
    PlainScene& rScene = StartOn(17, 16, kOriginX1716 + 120, kOriginZ1716 + 64);
    rScene.FrameUpdate(0);
    // One point just outside each side of the two tiles: west of 2176, at 2432, south of 2048 and
    // at 2176 along z. A tile owns its lower edge but not its upper one, so 2432 and 2176 are
    // already outside.
    for (auto [x, z] : {std::pair{2175.9f, 2100.0f}, {2432.0f, 2100.0f}, {2240.0f, 2047.9f}, {2240.0f, 2176.0f}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(z));
        EXPECT_EQ(rScene.FindGroundAt(x, z), nullptr);
        // These queries look for a tile first and don't clamp, so a point a tenth of a unit
        // outside already gets the none value.
        EXPECT_FLOAT_EQ(rScene.GetTerrainHeight(x, z), -10000.0f);
        const plat::D3DXCOLOR color = rScene.GetGroundColor(x, z);
        // The sum of 4 is what opaque white gives, with 1 in each of the four parts.
        EXPECT_EQ(color.r + color.g + color.b + color.a, 4.0f);
        EXPECT_EQ(rScene.GetGroundKind(x, z), 0);
        float fSea = 0.0f;
        EXPECT_FLOAT_EQ(rScene.GetSeaSurface(x, z, &fSea), -100.0f);
        EXPECT_EQ(rScene.GetWaterHeight(x, z, 1.0f, &fSea), 0);
    }
    // The tile boundary belongs to the east tile; the last point before it to the first.
    EXPECT_TRUE(IsTile(rScene.FindGroundAt(2304.0f, 2100.0f), 18, 16));
    EXPECT_TRUE(IsTile(rScene.FindGroundAt(2303.99f, 2100.0f), 17, 16));
    EXPECT_NEAR(rScene.GetTerrainHeight(2368.0f, 2112.0f), kH18 * 0.1f, 1e-4f);
}

TEST_F(SceneTiles, WithoutATileEveryQueryAnswersNone) {
    // The scene is entered but no start tile is loaded, so there is no current ground.
    PlainScene& rScene = Enter(std::make_unique<PlainScene>());
    EXPECT_FLOAT_EQ(rScene.GetTerrainHeight(10, 10), -10000.0f);
    EXPECT_EQ(rScene.LoadFieldTileMap(1), 0);
    // The files of (17, 16) exist, so it is the lack of a current tile that makes this call do
    // nothing.
    rScene.LoadFieldTile(17, 16);
    EXPECT_EQ(rScene.m_pCurrentGround, nullptr) << "the first tile is the scene's own to load";
    const Vector3 v = rScene.PickGroundPoint();
    EXPECT_FLOAT_EQ(v.y, -10000.0f);
    // A frame without a tile has to skip the streaming and still run to its end.
    EXPECT_EQ(rScene.FrameUpdate(0), 1);
}

struct EdgeWidthCase {
    const char* szName;
    float fX;
    float fZ;
    int nTileX;
    int nTileY;
    float fWidth;
};
// Needs neither a scene nor files, because TileEdgeWidth is a free function of the position and
// the current tile.
class EdgeWidths : public ::testing::TestWithParam<EdgeWidthCase> {};

TEST_P(EdgeWidths, WiderInTheArenaTilesAndOnTile1710) {
    const EdgeWidthCase& c = GetParam();
    EXPECT_FLOAT_EQ(TileEdgeWidth(c.fX, c.fZ, c.nTileX, c.nTileY), c.fWidth);
}

// The arena starts at 27 * 128 = 3456 and 21 * 128 = 2688. Along z it ends before 25 * 128 = 3200:
// 3199.9 still gets the width of 20, and 3200 gets 14. Tile (17, 10) gets 20 outside that area.
const EdgeWidthCase kEdgeWidthCases[] = {
    {.szName = "Ordinary", .fX = 2240, .fZ = 2100, .nTileX = 17, .nTileY = 16, .fWidth = 14},
    {.szName = "Tile1710", .fX = 2200, .fZ = 1300, .nTileX = 17, .nTileY = 10, .fWidth = 20},
    {.szName = "ArenaFirstCorner", .fX = 3456, .fZ = 2688, .nTileX = 27, .nTileY = 21, .fWidth = 20},
    {.szName = "ArenaLastCorner", .fX = 3967.9f, .fZ = 3199.9f, .nTileX = 30, .nTileY = 24, .fWidth = 20},
    {.szName = "WestOfTheArena", .fX = 3455.9f, .fZ = 2700, .nTileX = 26, .nTileY = 21, .fWidth = 14},
    {.szName = "NorthOfTheArena", .fX = 3500, .fZ = 3200, .nTileX = 27, .nTileY = 25, .fWidth = 14},
    // The character's own position decides, not the current tile.
    {.szName = "ArenaPositionOnAnotherTile", .fX = 3460, .fZ = 2690, .nTileX = 26, .nTileY = 21, .fWidth = 20},
};
INSTANTIATE_TEST_SUITE_P(Widths, EdgeWidths, ::testing::ValuesIn(kEdgeWidthCases),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
