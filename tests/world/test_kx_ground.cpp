// KXGround: the terrain file and cdata.bin with their faults, the walk grid and its blocked edges, the
// zones, heights, colours, ground kinds, seas, the terrain pick and the neighbour links.
#include <cmath>
#include <cstring>
#include <string>

#include "effects/effect_fixture.h"
#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"
#include "world/kx_sea.h"

namespace {

using qeltest::EffectTest;
using sampledata::SampleTerrainVertex;

// Shared base for the ground tests: it puts made-up terrain files into the fixture's game folder,
// from which LoadTerrain then reads them by bare name.
class GroundTest : public EffectTest {
protected:
    // Writes a terrain file into the game folder under the name.
    void WriteTerrain(const std::string& strName, const sampledata::Bytes& vBytes) {
        // A failed ASSERT in a helper leaves only the helper, not the calling test, so the tests
        // still assert the result of LoadTerrain themselves.
        ASSERT_TRUE(sampledata::WriteFileBytes(std::filesystem::path(m_folder.Path()) / strName, vBytes));
    }
    // Gives every vertex one height in raw file units. A raw 10 reads back as 1.0 from GetHeight
    // and as 10 in the walk grid, since a flat quad has its own height as average: (10 + 10) / 2.
    static sampledata::Bytes FlatTile(int nTileX, int nTileY, int8_t cHeight = 10) {
        return sampledata::BuildTerrainFile("flat", nTileX, nTileY, [cHeight](int, int) {
            SampleTerrainVertex s;
            s.cHeight = cHeight;
            return s;
        });
    }
};

// ---- Terrain files ----

constexpr size_t kEmptyFile = size_t(-1);
// Both markers sit at the top of the size_t range, so no real cut length can clash with them. They
// are non-zero and must be tested before the plain cut, or resize would be asked for an impossible
// size.
constexpr size_t kTrailing = size_t(-2); // the file gets 300 extra bytes

// One damaged or whole file and the state expected after loading it. The file always names tile
// (17, 16); nTileX and nTileY say what the ground holds afterwards, which is 0 where the file
// ended too early.
struct TerrainFileCase {
    const char* szName;
    size_t uNameLength;
    size_t uCutAt; // 0 keeps the whole file
    int32_t nResult;
    // Length of the name in the ground after loading: 3 when the file is cut after 4 bytes, and at
    // most 127 even when the file holds 200 letters.
    size_t uNameKept;
    int32_t nTileX;
    int32_t nTileY;
    // Also switches the check of vertex (1, 0), so a file cut among its records is checked only
    // for its last vertex staying untouched.
    bool bLastVertexRead;
    // With nullptr the log is not looked at; it does not assert that the log is empty.
    const char* szLog;
};

// With an 8-letter name the header takes 11 bytes and each vertex 12. The cut at 11 + 12 * 100 + 5
// therefore leaves 100 whole vertices and 5 bytes of the next, which must not count. Damage is
// reported through the log alone: the expected result is 1 in each row, the empty file included.
const TerrainFileCase kTerrainFiles[] = {
    {.szName = "good",
     .uNameLength = 8,
     .uCutAt = 0,
     .nResult = 1,
     .uNameKept = 8,
     .nTileX = 17,
     .nTileY = 16,
     .bLastVertexRead = true,
     .szLog = nullptr},
    // The fields are read in turn: the name and tile x are there, tile y keeps the tile's value.
    {.szName = "cut_in_header",
     .uNameLength = 8,
     .uCutAt = 10,
     .nResult = 1,
     .uNameKept = 8,
     .nTileX = 17,
     .nTileY = 0,
     .bLastVertexRead = false,
     .szLog = "cut inside its header"},
    {.szName = "cut_in_name",
     .uNameLength = 8,
     .uCutAt = 4,
     .nResult = 1,
     .uNameKept = 3,
     .nTileX = 0,
     .nTileY = 0,
     .bLastVertexRead = false,
     .szLog = "cut inside its header"},
    {.szName = "empty",
     .uNameLength = 8,
     .uCutAt = kEmptyFile,
     .nResult = 1,
     .uNameKept = 0,
     .nTileX = 0,
     .nTileY = 0,
     .bLastVertexRead = false,
     .szLog = "cut inside its header (0 bytes)"},
    {.szName = "cut_in_records",
     .uNameLength = 8,
     .uCutAt = 11 + 12 * 100 + 5,
     .nResult = 1,
     .uNameKept = 8,
     .nTileX = 17,
     .nTileY = 16,
     .bLastVertexRead = false,
     .szLog = "holds 100 of 4096 vertices"},
    // A short name leaves room in the read for bytes past the last record: they must not become vertices.
    {.szName = "short_name_then_trailing_bytes",
     .uNameLength = 1,
     .uCutAt = kTrailing,
     .nResult = 1,
     .uNameKept = 1,
     .nTileX = 17,
     .nTileY = 16,
     .bLastVertexRead = true,
     .szLog = "goes on after its last vertex"},
    {.szName = "long_name",
     .uNameLength = 200,
     .uCutAt = 0,
     .nResult = 1,
     .uNameKept = 127,
     .nTileX = 17,
     .nTileY = 16,
     .bLastVertexRead = true,
     .szLog = nullptr},
};

class TerrainFileTest : public GroundTest, public testing::WithParamInterface<TerrainFileCase> {};

// Builds a whole file first and damages its bytes afterwards, so each row differs from a good file
// only by its name length and its cut.
TEST_P(TerrainFileTest, ReadsWhatTheFileHolds) {
    const TerrainFileCase& c = GetParam();
    sampledata::Bytes v = sampledata::BuildTerrainFile(std::string(c.uNameLength, 'n'), 17, 16, [](int i, int j) {
        SampleTerrainVertex s;
        s.cHeight = int8_t((i + j) % 50);
        // Numbers the vertices row by row, so each has its own colour: (1, 0) holds 1 and (63, 63)
        // holds 63 * 64 + 63 = 4095. Swapped axes would show as 64 at (1, 0).
        s.dwColor = uint32_t(j * 64 + i);
        return s;
    });
    if (c.uCutAt == kEmptyFile) {
        v.clear();
    } else if (c.uCutAt == kTrailing) {
        // 300 bytes are 25 records' worth, enough to be taken for further vertices if the reader
        // did not stop at 4096.
        v.resize(v.size() + 300, 0x7F);
    } else if (c.uCutAt != 0) {
        v.resize(c.uCutAt);
    }
    WriteTerrain("t.trn", v);
    KXGround ground;
    // Planted before the load: if the value is still there afterwards, the file did not reach the
    // last vertex and the loader did not clear or overwrite it.
    ground.Vertex(63, 63).m_dwColor = 0xDEAD;
    ASSERT_EQ(ground.LoadTerrain("t.trn"), c.nResult) << Log();
    EXPECT_EQ(std::strlen(ground.m_szName), c.uNameKept);
    EXPECT_EQ(ground.m_nTileX, c.nTileX);
    EXPECT_EQ(ground.m_nTileY, c.nTileY);
    // The origin follows the tile x that was really read, also for cut files: 17 * 128 = 2176, or
    // 0 when the file ends before tile x.
    EXPECT_FLOAT_EQ(ground.m_fOriginX, float(c.nTileX) * 128.0f);
    if (c.bLastVertexRead) {
        EXPECT_EQ(ground.Vertex(1, 0).m_dwColor, 1u);
    }
    EXPECT_EQ(ground.Vertex(63, 63).m_dwColor, c.bLastVertexRead ? 4095u : 0xDEADu);
    if (c.szLog != nullptr) {
        EXPECT_EQ(CountInLog(c.szLog), 1u) << Log();
    }
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, TerrainFileTest, testing::ValuesIn(kTerrainFiles),
                         [](const auto& info) { return std::string(info.param.szName); });

// Loads the same ground twice with the flag changed in between: the material is set by each load
// from the flag's value at that moment.
TEST_F(GroundTest, MaterialFollowsTheSimpleRenderingFlag) {
    WriteTerrain("m.trn", FlatTile(1, 1));
    KXGround ground;
    ASSERT_EQ(ground.LoadTerrain("m.trn"), 1);
    EXPECT_EQ(ground.m_Material.Emissive.r, 0.3f);
    EXPECT_EQ(ground.m_Material.Diffuse.a, 0.0f);
    m_pDevice->m_bSimpleRendering = 1;
    ASSERT_EQ(ground.LoadTerrain("m.trn"), 1);
    EXPECT_EQ(ground.m_Material.Emissive.g, 0.2f);
    m_pDevice->m_bSimpleRendering = 0;
}

// A file that cannot be found answers 0, unlike a cut or empty one, which still answers 1.
TEST_F(GroundTest, MissingTerrainFileLogsAndAnswersZero) {
    KXGround ground;
    EXPECT_EQ(ground.LoadTerrain("Env\\Field9999.trn"), 0);
    EXPECT_EQ(CountInLog("Contact Support MAPERROR: Env\\Field9999.trn"), 1u) << Log();
}

TEST_F(GroundTest, MissingUvFileIsReportedOncePerSceneAndRetriedByTheNextTile) {
    std::filesystem::remove(std::filesystem::path(m_folder.Path()) / "cdata.bin");
    g_bTerrainUvFilePending = 1;
    // A non-zero marker: a constructor that runs to its end sets the zone to 0, so a 4 that
    // survives shows that it stopped early.
    g_nTerrainZone = 4;
    {
        KXGround first;
        KXGround second;
        // The constructor stops at once: the tile is not positioned, the zone is left alone.
        EXPECT_EQ(g_nTerrainZone, 4);
    }
    // Two tiles give two log lines: the pending flag stays set after a failure, so the second
    // constructor tries the file again.
    EXPECT_EQ(CountInLog("DataFile NotFound"), 2u) << Log();
    EXPECT_EQ(m_pScene->m_bCriticalDataError, 1);
    EXPECT_EQ(g_bTerrainUvFilePending, 1);

    // Only the file is put back here. The flag is still 1 from the failed tries, and that is what
    // makes the third tile read it.
    ASSERT_TRUE(sampledata::WriteFileBytes(std::filesystem::path(m_folder.Path()) / "cdata.bin",
                                           sampledata::BuildTerrainUvFile()));
    KXGround third;
    EXPECT_EQ(g_bTerrainUvFilePending, 0);
    EXPECT_EQ(g_nTerrainZone, 0);
    // Set 41 turns the texture by one quarter (sample file), after the 40 fixed sets.
    EXPECT_FLOAT_EQ(g_aTerrainUvSets[41].m_afUV[0][0], 1.0f);
    EXPECT_FLOAT_EQ(g_aTerrainUvSets[41].m_afUV[1][1], 0.0f);
    EXPECT_FLOAT_EQ(g_aTerrainUvSets[9].m_afUV[1][0], 0.5f); // a fixed quarter set
    // The count is still two, so the successful read added no line.
    EXPECT_EQ(CountInLog("DataFile NotFound"), 2u);
}

// ---- Walk grid and edges ----

TEST_F(GroundTest, WalkGridFromAKnownHeightPattern) {
    // Tile (1, 1) has every side free, so no edge is blocked.
    WriteTerrain("p.trn", sampledata::BuildTerrainFile("p", 1, 1, [](int i, int j) {
                     SampleTerrainVertex s;
                     s.cHeight = 0;
                     // These four vertices are the corners of quad (5, 5), which covers cells 10
                     // and 11 on both axes. Each cell takes the mean of its nearest corner and the
                     // quad's average, (10 + 20 + 30 + 40) / 4 = 25.
                     if (j == 5 && (i == 5 || i == 6)) {
                         s.cHeight = int8_t(i == 5 ? 10 : 20);
                     } else if (j == 6 && (i == 5 || i == 6)) {
                         s.cHeight = int8_t(i == 5 ? 30 : 40);
                     } else if (i == 62 && j == 10) {
                         s.cHeight = 50;
                     } else if (i == 20 && j == 20) {
                         s.cHeight = -10;
                     }
                     return s;
                 }));
    KXGround ground;
    ASSERT_EQ(ground.LoadTerrain("p.trn"), 1);
    // avg 25: (10 + 25) / 2, (20 + 25) / 2, (30 + 25) / 2, (40 + 25) / 2, truncated.
    EXPECT_EQ(ground.m_aCellHeights[10][10], 17);
    // The grid is indexed [z][x]: this is the cell at x = 11, next to vertex (6, 5) with height
    // 20.
    EXPECT_EQ(ground.m_aCellHeights[10][11], 22);
    EXPECT_EQ(ground.m_aCellHeights[11][10], 27);
    EXPECT_EQ(ground.m_aCellHeights[11][11], 32);
    // Column 62 is past the bound of 62: its east corners are its own (50, 50, 0, 0; avg 25).
    EXPECT_EQ(ground.m_aCellHeights[20][124], 37);
    EXPECT_EQ(ground.m_aCellHeights[20][125], 37);
    // The upper cell of the same quad lies next to a corner of height 0: (0 + 25) / 2 = 12.5,
    // truncated to 12.
    EXPECT_EQ(ground.m_aCellHeights[21][124], 12);
    // A negative product truncates toward zero: (-10 - 2.5) / 2 = -6.25.
    EXPECT_EQ(ground.m_aCellHeights[40][40], -6);
    EXPECT_EQ(ground.m_aCellHeights[0][0], 0);
    EXPECT_EQ(ground.m_aCellHeights[127][127], 0);
}

// A tile position with the side states and the blocked cells it must produce.
struct EdgeCase {
    const char* szName;
    int nTileX;
    int nTileY;
    // In the order west, east, south, north, where east is +x and north is +z. A 0 closes the side
    // with a blocked strip and a 1 leaves it open; tile (1, 1) has 2 on each side and not even its
    // corners are blocked.
    int8_t aSides[4];
    // cells (x, z) and whether they are blocked
    struct Cell {
        int x, z;
        bool bBlocked;
    } aCells[8];
};

// Closed sides block cells 0 to 14 or 114 to 127, so 15 and 113 are the first free ones. A corner
// can be blocked between two open sides: on tile (16, 16) east and south are open, yet (113, 0)
// and (127, 15) are blocked while (112, 10) and (120, 16) are free.
const EdgeCase kEdges[] = {
    {"tile_17_16",
     17,
     16,
     {1, 1, 0, 0},
     {{50, 0, true},
      {50, 14, true},
      {50, 15, false},
      {50, 113, false},
      {50, 114, true},
      {0, 50, false},
      {127, 50, false},
      {5, 16, false}}},
    {"tile_16_16",
     16,
     16,
     {0, 1, 1, 0},
     {{14, 50, true},
      {15, 50, false},
      {50, 114, true},
      {113, 0, true},
      {127, 15, true},
      {112, 10, false},
      {120, 16, false},
      {50, 10, false}}},
    {"tile_1_1",
     1,
     1,
     {2, 2, 2, 2},
     {{0, 0, false},
      {127, 127, false},
      {5, 50, false},
      {50, 5, false},
      {0, 127, false},
      {127, 0, false},
      {120, 120, false},
      {10, 10, false}}},
    {"tile_0_0_not_listed",
     0,
     0,
     {0, 0, 0, 0},
     {{0, 50, true},
      {127, 50, true},
      {50, 0, true},
      {50, 127, true},
      {15, 15, false},
      {113, 113, false},
      {50, 50, false},
      {14, 60, true}}},
};

class EdgeTest : public GroundTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, ClosedSidesAndCornersAreBlocked) {
    const EdgeCase& c = GetParam();
    WriteTerrain("e.trn", FlatTile(c.nTileX, c.nTileY));
    KXGround ground;
    ASSERT_EQ(ground.LoadTerrain("e.trn"), 1);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(ground.m_aOpenSides[k], c.aSides[k]) << k;
    }
    for (const EdgeCase::Cell& rCell : c.aCells) {
        // Compares both ways, so a free cell that turns out blocked fails as well. The flat tile
        // gives free cells the height 10.
        EXPECT_EQ(ground.m_aCellHeights[rCell.z][rCell.x] == kBlockedCell, rCell.bBlocked) << rCell.x << "," << rCell.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Tiles, EdgeTest, testing::ValuesIn(kEdges),
                         [](const auto& info) { return std::string(info.param.szName); });

struct ZoneCase {
    int x, y, nZone;
};

// One ground is moved through all positions, so each call must work out the zone afresh, back to 0
// where none applies, and copy it to the global. Zones can lie inside each other's span: at y =
// 26, x = 8 and 16 give zone 1 but x = 9 gives zone 2.
TEST_F(GroundTest, ZonesAtTheirEdges) {
    const ZoneCase kZones[] = {{8, 11, 3},  {12, 14, 3}, {13, 14, 0}, {8, 10, 0},  {2, 4, 4},   {10, 0, 4},
                               {2, 5, 0},   {1, 4, 0},   {26, 8, 5},  {30, 12, 5}, {31, 12, 0}, {26, 13, 0},
                               {12, 25, 0}, {9, 26, 2},  {15, 30, 2}, {16, 26, 1}, {8, 26, 1}};
    KXGround ground;
    for (const ZoneCase& c : kZones) {
        ground.SetTilePosition(c.x, c.y);
        EXPECT_EQ(ground.m_nZone, c.nZone) << c.x << "," << c.y;
        EXPECT_EQ(g_nTerrainZone, c.nZone);
    }
}

// ---- Heights, colours, kinds ----

TEST_F(GroundTest, HeightMidCellLastStripBeforeTheOriginAndOffTheTile) {
    WriteTerrain("h.trn", sampledata::BuildTerrainFile("h", 1, 1, [](int i, int j) {
                     SampleTerrainVertex s;
                     // Only the last column differs, and it alternates between 30 and 31 by row,
                     // so a height read there shows both the column and the mix along z.
                     s.cHeight = i == 63 ? int8_t(30 + j % 2) : 10;
                     return s;
                 }));
    KXGround ground;
    ASSERT_EQ(ground.LoadTerrain("h.trn"), 1);
    const float fOx = ground.m_fOriginX;
    const float fOz = ground.m_fOriginZ;
    // Vertices stand 2 units apart, so (11, 11) is the middle of a cell whose corners are all 10,
    // or 1.0 in world units.
    EXPECT_NEAR(ground.GetHeight(fOx + 11.0f, fOz + 11.0f), 1.0f, 1e-4f);
    // The last strip is flat toward the edge at vertex (63, j)'s height.
    EXPECT_NEAR(ground.GetHeight(fOx + 127.0f, fOz + 20.2f), 3.01f, 1e-3f);
    // z = 21 lies halfway between rows 10 and 11 with heights 30 and 31, which gives 3.05. x =
    // 126.1 and x = 127 follow the same rule, as height does not change across this strip.
    EXPECT_NEAR(ground.GetHeight(fOx + 126.1f, fOz + 21.0f), 3.05f, 1e-3f);
    // One unit before the origin the truncation still gives cell 0, but no triangle holds the point.
    EXPECT_NEAR(ground.GetHeight(fOx - 1.0f, fOz + 11.0f), (1.0f + 40.0f) * 0.025f, 1e-4f);
    // -3 / 2 truncates to -1, which is off the tile, as is 128 / 2 = 64 on the far side. -10000 is
    // the answer for no ground.
    EXPECT_EQ(ground.GetHeight(fOx - 3.0f, fOz + 11.0f), -10000.0f);
    EXPECT_EQ(ground.GetHeight(fOx + 128.0f, fOz + 11.0f), -10000.0f);
    EXPECT_EQ(ground.GetHeight(fOx + 11.0f, fOz + 130.0f), -10000.0f);
}

// At a vertex the weights are 4 for itself, 2 for each direct neighbour and 0 for the opposite
// corner. They add up to 8 but the sum is divided by 12, hence two thirds. Red: 4 * 0.75 / 12 =
// 0.25.
TEST_F(GroundTest, ColourAtAVertexIsTwoThirdsOfAPlainMix) {
    KXGround ground;
    ground.SetTilePosition(1, 1);
    ground.Vertex(4, 4).m_dwColor = 0x00C00000; // red 192
    ground.Vertex(5, 4).m_dwColor = 0x00006000; // green 96
    ground.Vertex(4, 5).m_dwColor = 0x00000030; // blue 48
    ground.Vertex(5, 5).m_dwColor = 0x00FFFFFF; // weight 0 at the vertex
    plat::D3DXCOLOR c;
    ground.GetColor(&c, ground.m_fOriginX + 8.0f, ground.m_fOriginZ + 8.0f);
    EXPECT_NEAR(c.r, 4.0f * 192.0f / 256.0f / 12.0f, 1e-5f);
    EXPECT_NEAR(c.g, 2.0f * 96.0f / 256.0f / 12.0f, 1e-5f);
    EXPECT_NEAR(c.b, 2.0f * 48.0f / 256.0f / 12.0f, 1e-5f);
    EXPECT_EQ(c.a, 1.0f);
    ground.GetColor(&c, ground.m_fOriginX - 5.0f, ground.m_fOriginZ + 8.0f);
    EXPECT_EQ(c.r + c.g + c.b, 0.0f);
}

// The point (6.5, 7.5) belongs to vertex (3, 3) for the texture and to cell [7][6], z first, for
// the leaf flag.
TEST_F(GroundTest, GroundKinds) {
    KXGround ground;
    ground.SetTilePosition(1, 1);
    const struct {
        uint8_t byTexture;
        int32_t nKind;
    } kKinds[] = {{4, 0}, {28, 0}, {120, 0}, {170, 3}, {176, 11}, {180, 11}, {192, 8}, {220, 9}, {221, 9}, {100, 3}};
    for (const auto& k : kKinds) {
        ground.Vertex(3, 3).m_byBaseTexture = k.byTexture;
        EXPECT_EQ(ground.GetGroundKind(ground.m_fOriginX + 6.5f, ground.m_fOriginZ + 7.5f), k.nKind)
            << int(k.byTexture);
    }
    // The leaf flag wins over the texture: the last texture tried, 100, gave kind 3, and the same
    // point now gives 1.
    ground.m_aLeafCells[7][6] = 1;
    EXPECT_EQ(ground.GetGroundKind(ground.m_fOriginX + 6.5f, ground.m_fOriginZ + 7.5f), 1);
    EXPECT_EQ(ground.GetGroundKind(ground.m_fOriginX - 0.5f, ground.m_fOriginZ + 7.5f), 3);
}

// The sea rectangles are in world units, not relative to the tile. The points used lie below the
// tile's origin of 128, so the search goes by the rectangles alone.
TEST_F(GroundTest, OverlappingSeasUseTheFirstSlotThatHoldsThePoint) {
    KXGround ground;
    ground.SetTilePosition(1, 1);
    KXSea low;
    low.m_fHeight = 2.0f, low.m_rcArea = plat::RECT{100, 100, 120, 120};
    KXSea high;
    high.m_fHeight = 5.0f, high.m_rcArea = plat::RECT{90, 90, 130, 130};
    // An empty slot must be skipped and not end the search.
    ground.m_apSea[1] = &low; // slot 0 stays empty
    ground.m_apSea[2] = &high;
    float fOut = 0.0f;
    EXPECT_EQ(ground.GetWaterHeight(110.5f, 110.5f, 1.0f, &fOut), 1);
    EXPECT_EQ(fOut, 2.0f);
    // Above the first sea's surface: dry, though the second sea is higher.
    EXPECT_EQ(ground.GetWaterHeight(110.5f, 110.5f, 3.0f, &fOut), 0);
    // This point lies only in the second sea, whose surface at 5 is above the asked height of 3,
    // so it is under water.
    EXPECT_EQ(ground.GetWaterHeight(95.0f, 95.0f, 3.0f, &fOut), 1);
    EXPECT_EQ(fOut, 5.0f);
    // Right and bottom edges are outside (Win32 rules).
    EXPECT_EQ(ground.GetWaterHeight(130.0f, 95.0f, 1.0f, &fOut), 0);
    // The wave: at t = 0 and x = left the offset is -0.1.
    SetClock(12000);
    // The wave moves only in FrameUpdate, so it must run after each change of the clock and before
    // the surface is read.
    low.FrameUpdate(0);
    EXPECT_NEAR(ground.GetSeaSurface(100.0f, 110.0f, &fOut), 1.9f, 1e-5f);
    EXPECT_NEAR(fOut, 1.9f, 1e-5f);
    // A quarter wave of 1500 ms makes 6000 ms a full one, so 12000 is two whole waves with sin =
    // 0. There the surface is 2.0 - 0.1 = 1.9, and at the crest it reaches the sea's own height of
    // 2.0.
    SetClock(12000 + 1500); // a quarter wave: sin = 1
    low.FrameUpdate(0);
    EXPECT_NEAR(ground.GetSeaSurface(100.0f, 110.0f, &fOut), 2.0f, 1e-5f);
    EXPECT_EQ(ground.GetSeaSurface(10.0f, 10.0f, &fOut), -100.0f);
}

// The point picks its vertex by truncation, not rounding: 7.9 / 2 = 3.95 gives column 3 and 3.0 /
// 2 = 1.5 gives row 1. At -2.5 the column is -1 and nothing may be written, not even to the border
// vertex.
TEST_F(GroundTest, VertexColourSetByPoint) {
    KXGround ground;
    ground.SetTilePosition(1, 1);
    ground.SetVertexColor(ground.m_fOriginX + 7.9f, ground.m_fOriginZ + 3.0f, 0x123456);
    EXPECT_EQ(ground.Vertex(3, 1).m_dwColor, 0x123456u);
    ground.SetVertexColor(ground.m_fOriginX - 2.5f, ground.m_fOriginZ + 3.0f, 0x654321);
    EXPECT_EQ(ground.Vertex(0, 1).m_dwColor, 0u);
}

TEST_F(GroundTest, NormalAtTheLastColumnStaysInsideTheGrid) {
    KXGround ground;
    for (int j = 0; j < 64; ++j) {
        for (int i = 0; i < 64; ++i) {
            // Height equals the column, so the ground climbs evenly toward +x and is level along
            // z.
            ground.Vertex(i, j).m_cHeight = int8_t(i);
        }
    }
    Vector3 vEdge;
    // Vertex (63, 63) has no neighbour further along either axis, so the result must come from
    // vertices inside the grid and still be finite and point up.
    ground.ComputeNormal(&vEdge, 63, 63);
    EXPECT_TRUE(std::isfinite(vEdge.x) && std::isfinite(vEdge.y) && std::isfinite(vEdge.z));
    EXPECT_GT(vEdge.y, 0.0f);
    // Inside the grid the clamp changes nothing: the slope tilts the normal toward -x.
    Vector3 vInside;
    ground.ComputeNormal(&vInside, 30, 30);
    EXPECT_LT(vInside.x, 0.0f);
    EXPECT_NEAR(vInside.z, 0.0f, 1e-6f);
    Vector3 vBorder;
    // Column 0 answers straight up in spite of the slope.
    ground.ComputeNormal(&vBorder, 0, 30);
    EXPECT_EQ(vBorder, (Vector3{0.0f, 1.0f, 0.0f}));
}

// ---- Neighbours ----

struct LinkCase {
    const char* szName;
    int nOtherX;
    int nOtherY;
    bool bOtherCalls; // the other tile links this one
};

class LinkTest : public GroundTest, public testing::WithParamInterface<LinkCase> {};

// Tile a stays at (10, 20) and tile b is placed on one side of it. Whichever of the two makes the
// call, both must end up pointing at each other and agree in height along the seam.
TEST_P(LinkTest, LinkedTilesShareTheirSeam) {
    const LinkCase& c = GetParam();
    auto Tile = [](int x, int y, int8_t cBase) {
        return sampledata::BuildTerrainFile("l", x, y, [cBase](int i, int j) {
            SampleTerrainVertex s;
            // The bases 10 and 40 keep the tiles about 3 world units apart, so the heights can
            // only meet if linking has joined the seam. The remainder varies the height along it,
            // which would reveal a shifted row.
            s.cHeight = int8_t(cBase + (i + j) % 7);
            s.dwColor = uint32_t(cBase) << 8 | uint32_t(i);
            return s;
        });
    };
    WriteTerrain("a.trn", Tile(10, 20, 10));
    WriteTerrain("b.trn", Tile(c.nOtherX, c.nOtherY, 40));
    KXGround a;
    KXGround b;
    ASSERT_EQ(a.LoadTerrain("a.trn"), 1);
    ASSERT_EQ(b.LoadTerrain("b.trn"), 1);
    EXPECT_EQ(c.bOtherCalls ? b.LinkNeighbour(&a) : a.LinkNeighbour(&b), 1);
    // The lower tile's last strip and the upper tile's first line meet at one height.
    const bool bAlongX = c.nOtherY == 20;
    // The low tile is the one with the smaller coordinate across the seam: for "west", b at x = 9
    // is low and a is high.
    KXGround& rLow = (bAlongX ? c.nOtherX < 10 : c.nOtherY < 20) ? b : a;
    KXGround& rHigh = &rLow == &a ? b : a;
    for (float fAlong : {3.0f, 64.5f, 120.0f}) {
        // Measures 0.001 inside each tile, because GetHeight refuses a point at 128 and beyond.
        // The tolerance leaves room for the slope across that small gap.
        const float fLowX = bAlongX ? rLow.m_fOriginX + 127.999f : rLow.m_fOriginX + fAlong;
        const float fLowZ = bAlongX ? rLow.m_fOriginZ + fAlong : rLow.m_fOriginZ + 127.999f;
        const float fHighX = bAlongX ? rHigh.m_fOriginX + 0.001f : rHigh.m_fOriginX + fAlong;
        const float fHighZ = bAlongX ? rHigh.m_fOriginZ + fAlong : rHigh.m_fOriginZ + 0.001f;
        EXPECT_NEAR(rLow.GetHeight(fLowX, fLowZ), rHigh.GetHeight(fHighX, fHighZ), 2e-3f) << fAlong;
    }
    if (bAlongX) {
        EXPECT_EQ(rLow.m_pEast, &rHigh);
        EXPECT_EQ(rHigh.m_pWest, &rLow);
    } else {
        EXPECT_EQ(rLow.m_pNorth, &rHigh);
        EXPECT_EQ(rHigh.m_pSouth, &rLow);
    }
}

const LinkCase kLinks[] = {
    {"east", 11, 20, false},  {"east_called_by_other", 11, 20, true},  {"west", 9, 20, false},
    {"north", 10, 21, false}, {"north_called_by_other", 10, 21, true}, {"south", 10, 19, false},
};

INSTANTIATE_TEST_SUITE_P(Sides, LinkTest, testing::ValuesIn(kLinks),
                         [](const auto& info) { return std::string(info.param.szName); });

// Tile (5, 5) is two steps away on both axes; the refusal must also leave the neighbour pointers
// unset.
TEST_F(GroundTest, LinkRefusesNullAndDistantTiles) {
    KXGround a;
    KXGround b;
    a.SetTilePosition(3, 3);
    b.SetTilePosition(5, 5);
    EXPECT_EQ(a.LinkNeighbour(nullptr), 0);
    EXPECT_EQ(a.LinkNeighbour(&b), 0);
    EXPECT_EQ(a.m_pEast, nullptr);
}

TEST_F(GroundTest, SampleTilesLoadLinkAndAnswerThroughTheScene) {
    auto pMeadow = LoadSampleTile(0);
    auto pShore = LoadSampleTile(1);
    ASSERT_EQ(pMeadow->LinkNeighbour(pShore.get()), 1);
    // The scene starts its search at the current ground and reaches the shore tile through the
    // link alone, so the tiles must be linked before the questions below.
    m_pScene->m_pCurrentGround = pMeadow.get();
    const float fOx = pMeadow->m_fOriginX;
    const float fOz = pMeadow->m_fOriginZ;
    // The plateau, the lava and the water cells of the sample.
    EXPECT_NEAR(m_pScene->GetTerrainHeight(fOx + 43.0f, fOz + 43.0f), 4.0f, 1e-3f);
    EXPECT_EQ(m_pScene->GetGroundKind(fOx + 60.5f, fOz + 60.5f), 3);
    EXPECT_EQ(m_pScene->GetGroundKind(fOx + 80.5f, fOz + 80.5f), 0);
    // A point of the neighbour tile is answered by it through the link.
    EXPECT_EQ(m_pScene->FindGroundAt(fOx + 130.0f, fOz + 5.0f), pShore.get());
    // 17 units into the shore tile, whose own height there is 1.1.
    EXPECT_NEAR(m_pScene->GetTerrainHeight(fOx + 128.0f + 17.0f, fOz + 5.0f), 1.1f, 1e-3f);
    EXPECT_NEAR(m_pScene->GetTerrainHeight(fOx + 127.9f, fOz + 64.0f),
                m_pScene->GetTerrainHeight(fOx + 128.001f, fOz + 64.0f), 2e-3f);
    // Outside both tiles: the scene's own answers.
    EXPECT_EQ(m_pScene->GetTerrainHeight(fOx - 10.0f, fOz), -10000.0f);
    EXPECT_EQ(m_pScene->GetGroundKind(fOx - 10.0f, fOz), 0);
    EXPECT_EQ(m_pScene->GetGroundColor(fOx - 10.0f, fOz).r, 1.0f);
    EXPECT_EQ(m_pScene->GetSeaSurface(fOx - 10.0f, fOz, nullptr), -100.0f);
    // Joined sides: rows 0..14 and 114..127 are blocked on (17, 16), the west and east sides are open.
    EXPECT_EQ(pMeadow->m_aCellHeights[5][64], kBlockedCell);
    // This cell lies in the west strip, which a closed side would have blocked; it keeps its
    // terrain height instead.
    EXPECT_EQ(pMeadow->m_aCellHeights[64][2], 10);
    // Cleared before the tiles go out of scope, so that the scene is not left with a pointer to a
    // destroyed ground.
    m_pScene->m_pCurrentGround = nullptr;
}

} // namespace
