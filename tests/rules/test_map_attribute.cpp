// Map attribute lookups, the wrong-position report, closed cells, regions, grid distances and gate footprints.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/core_services.h"
#include "platform/base/scoped_game_folder.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "rules/client_log.h"
#include "rules/map_attribute.h"

namespace {

// Saves the attribute grid and the height-grid origin, clears the grid, restores both.
class MapGrids : public testing::Test {
protected:
    // The save has to come before the memset, or TearDown would restore an empty map. With the
    // origin at 2048 the height grid covers the world positions 2048 to 2303 on both axes.
    void SetUp() override {
        m_vSaved.assign(g_aAttributeMap, g_aAttributeMap + sizeof(g_aAttributeMap));
        std::memset(g_aAttributeMap, 0, sizeof(g_aAttributeMap));
        m_nOriginX = g_nCellGridOriginX;
        m_nOriginY = g_nCellGridOriginY;
        g_nCellGridOriginX = 2048;
        g_nCellGridOriginY = 2048;
        m_vGrid.assign(kCellGridCells, 0);
    }
    void TearDown() override {
        std::memcpy(g_aAttributeMap, m_vSaved.data(), m_vSaved.size());
        g_nCellGridOriginX = m_nOriginX;
        g_nCellGridOriginY = m_nOriginY;
    }
    // Takes attribute cells, not world positions; one cell covers 4 x 4 positions.
    static void SetCell(int nCellX, int nCellY, uint8_t by) {
        g_aAttributeMap[nCellY * kAttributeMapSide + nCellX] = by;
    }
    // Takes world positions and subtracts the current origin, so the same arguments name another
    // cell after a test moves the origin. Nothing is range-checked.
    int8_t& Height(int nX, int nY) {
        return m_vGrid[(nY - g_nCellGridOriginY) * kCellGridSide + (nX - g_nCellGridOriginX)];
    }
    int CountCells(int8_t nValue) const {
        int n = 0;
        for (int8_t v : m_vGrid) {
            n += v == nValue;
        }
        return n;
    }

    // The height grid belongs to the test and is handed to the rules by pointer; only its origin
    // is global.
    std::vector<int8_t> m_vGrid;

private:
    std::vector<uint8_t> m_vSaved;
    int m_nOriginX = 0;
    int m_nOriginY = 0;
};

// A position is divided by 4 to find its cell, so 3,3 is still cell 0,0 and 4,8 is cell 1,2.
// Position 4100 gives 1025, which wraps at 1024 to cell 1.
TEST_F(MapGrids, AttributeOfAPositionAndItsWrap) {
    SetCell(0, 0, 0x41);
    SetCell(1, 2, 0x08);
    SetCell(1023, 1023, 0x80);
    EXPECT_EQ(GetMapAttribute(0, 0), 0x41);
    EXPECT_EQ(GetMapAttribute(3, 3), 0x41);
    EXPECT_EQ(GetMapAttribute(4, 8), 0x08);
    EXPECT_EQ(GetMapAttribute(4095, 4095), 0x80);
    EXPECT_EQ(GetMapAttribute(4096 + 4, 4096 + 8), 0x08); // positive positions wrap
    EXPECT_EQ(GetMapAttribute(4096, 0), 0x41);
}

// Both corner cells are filled so that a wrong conversion shows: -3 / 4 truncates to cell 0, and a
// shift with a mask turns -3 into cell 1023. Either would read 0xFF instead of 0.
TEST_F(MapGrids, NegativePositionsReadZero) {
    SetCell(0, 0, 0xFF);
    SetCell(1023, 1023, 0xFF);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {-3, -3}, {-4, 0}, {-5000, 7}, {INT32_MIN, INT32_MIN}}) {
        EXPECT_EQ(GetMapAttribute(x, y), 0) << x << "," << y;
    }
}

// Swaps the wrong-position handler for a recorder and logs into a scratch folder, so a test can
// count reports and read the log without a message box.
class WrongPosition : public MapGrids {
protected:
    void SetUp() override {
        MapGrids::SetUp();
        // The list is static and outlives each test, so reports of an earlier test have to be
        // dropped here.
        s_vReports.clear();
        m_pOld = SetWrongPositionHandler(Record);
        // If the log cannot be opened, the test body is skipped, but TearDown still runs.
        ASSERT_EQ(OpenClientLog("clientlogs.log"), 1);
    }
    void TearDown() override {
        // The log is closed before m_folder is destroyed, because members go only after TearDown.
        CloseClientLog();
        SetWrongPositionHandler(m_pOld);
        MapGrids::TearDown();
    }
    // Static, so that it can serve as a handler without an object; this is also why the list it
    // fills is static.
    static void Record(int nX, int nY) { s_vReports.emplace_back(nX, nY); }
    static std::string Log() { return qeltest::ScopedGameFolder::Read("clientlogs.log"); }

    static std::vector<std::pair<int, int>> s_vReports;
    qeltest::ScopedGameFolder m_folder;
    WrongPositionHandler m_pOld = nullptr;
};
std::vector<std::pair<int, int>> WrongPosition::s_vReports;

// Cell 10,20 covers the positions 40 to 43 by 80 to 83, so x = 44 already reads the neighbour,
// whose other bits do not block. The last position of the world, 4095, counts as inside and causes
// no report.
TEST_F(WrongPosition, BlockedIsBit7Only) {
    SetCell(10, 20, 0x80);
    SetCell(11, 20, 0x02 | 0x01 | 0x40 | 0x08);
    EXPECT_EQ(IsMapCellBlocked(40, 80), 1);
    EXPECT_EQ(IsMapCellBlocked(43, 83), 1);
    EXPECT_EQ(IsMapCellBlocked(44, 80), 0);
    EXPECT_EQ(IsMapCellBlocked(4095, 4095), 0);
    EXPECT_TRUE(s_vReports.empty());
}

TEST_F(WrongPosition, OutsideTheWorldIsReportedOnce) {
    // This cell would answer 1 if 4096 wrapped to 0 or -1 truncated to 0, so the expected 0 shows
    // that outside positions are not looked up that way.
    SetCell(0, 0, 0x80);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -3}, {4096, 0}, {0, 4096}, {-8, -8}}) {
        s_vReports.clear();
        EXPECT_EQ(IsMapCellBlocked(x, y), 0) << x << "," << y;
        ASSERT_EQ(s_vReports.size(), 1u);
        EXPECT_EQ(s_vReports[0], std::make_pair(x, y));
        // The log keeps growing through the loop. Each position occurs only once, so an earlier
        // entry cannot satisfy a later check.
        EXPECT_NE(Log().find("\nWrong Position [X:" + std::to_string(x) + " Y:" + std::to_string(y) + "]\n"),
                  std::string::npos);
    }
}

struct ShownBox {
    std::string strText;
    std::string strCaption;
    unsigned uType;
};

// The backend is handed over by unique_ptr, so the test keeps only the vector it writes to. That
// vector must outlive the installed backend.
class BoxRecorder : public plat::MessageBoxBackend {
public:
    explicit BoxRecorder(std::vector<ShownBox>* pShown) : m_pShown(pShown) {}
    int Show(void*, const char* szText, const char* szCaption, unsigned uType) override {
        m_pShown->push_back({szText, szCaption, uType});
        // Answers as if OK had been pressed, so the call returns at once.
        return plat::kIDOK;
    }

private:
    std::vector<ShownBox>* m_pShown;
};

TEST_F(MapGrids, WrongPositionTellsThePlayerAndClosesTheWindow) {
    std::vector<ShownBox> vShown;
    auto pOldBox = plat::SetMessageBoxBackend(std::make_unique<BoxRecorder>(&vShown));
    // With a null handler the built-in reaction runs: an error box followed by a close message to
    // the game window.
    auto pOldHandler = SetWrongPositionHandler(nullptr);
    // Empties the queue first, so that the message found below can only come from this call.
    plat::ResetMessageQueue();
    EXPECT_EQ(IsMapCellBlocked(-1, 5), 0);
    ASSERT_EQ(vShown.size(), 1u);
    EXPECT_EQ(vShown[0].strText, "Wrong Character Information.");
    EXPECT_EQ(vShown[0].strCaption, "Error");
    EXPECT_NE(vShown[0].uType & plat::kMB_SYSTEMMODAL, 0u);
    plat::MSG msg{};
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_CLOSE);
    EXPECT_EQ(msg.hwnd, g_hwnd);
    plat::ResetMessageQueue();
    SetWrongPositionHandler(pOldHandler);
    // Puts the old backend back before vShown goes out of scope.
    plat::SetMessageBoxBackend(std::move(pOldBox));
}

TEST_F(MapGrids, MarkBlockedCellsClosesNoWalkCells) {
    // World positions 2048..2051 share attribute cell 512.
    SetCell(512, 512, kAttributeNoWalk);
    SetCell(520, 513, kAttributeBlocked); // bit 7 alone does not close a height cell
    SetCell(575, 575, kAttributeNoWalk | kAttributeSafeZone);
    SetCell(576, 512, kAttributeNoWalk); // beyond the grid's 256 cells
    MarkBlockedCells(m_vGrid.data(), 256);
    // Two attribute cells lie inside the grid and each closes 4 x 4 height cells: 2 x 16 = 32.
    // Cell 576 starts at position 2304, one past the last column.
    EXPECT_EQ(CountCells(kClosedCellHeight), 32);
    EXPECT_EQ(Height(2048, 2048), kClosedCellHeight);
    EXPECT_EQ(Height(2051, 2051), kClosedCellHeight);
    EXPECT_EQ(Height(2052, 2048), 0);
    EXPECT_EQ(Height(2303, 2303), kClosedCellHeight);
    EXPECT_EQ(Height(2080, 2052), 0);
}

TEST_F(MapGrids, MarkBlockedCellsStaysInsideTheGrid) {
    std::memset(g_aAttributeMap, kAttributeNoWalk, sizeof(g_aAttributeMap));
    // The requested side is cut to the grid's 256, while a smaller side is taken as given: 10
    // closes 10 x 10 = 100 cells.
    MarkBlockedCells(m_vGrid.data(), 100000);
    EXPECT_EQ(CountCells(kClosedCellHeight), kCellGridCells);
    m_vGrid.assign(kCellGridCells, 0);
    MarkBlockedCells(m_vGrid.data(), 10);
    EXPECT_EQ(CountCells(kClosedCellHeight), 100);
    MarkBlockedCells(nullptr, 256);
    // An origin below zero reads attribute 0 there: nothing is closed.
    m_vGrid.assign(kCellGridCells, 0);
    // The 256 columns now run from -300 to -45, so each of them is negative.
    g_nCellGridOriginX = -300;
    MarkBlockedCells(m_vGrid.data(), 256);
    EXPECT_EQ(CountCells(kClosedCellHeight), 0);
}

// 5 is the answer for a point in no region. 2171 and 2172 on row 2163 show that the right edge of
// region 0 is still inside.
TEST(MapRegions, FirstRegionHoldingThePoint) {
    const struct {
        int x, y, nRegion;
    } kCases[] = {
        {2100, 2150, 0}, {2052, 2052, 0}, {2171, 2163, 0}, {2172, 2163, 5}, {2080, 2158, 0}, {2072, 2164, 5},
        {197, 213, 2},   {238, 230, 2},   {205, 220, 2},   {239, 220, 5},   {0, 0, 5},       {-2100, 2150, 5},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(GetRegionIndex(c.x, c.y), c.nRegion) << c.x << "," << c.y;
    }
}

// Up to a difference of 6 the distance comes from a table, where 2,3 gives 4. Beyond it the larger
// difference plus one counts: 30,1 gives 31. Signs and the order of the axes make no difference.
TEST(GridDistance, TableAndBeyond) {
    const struct {
        int dx, dy, nDistance;
    } kCases[] = {
        {0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {2, 3, 4}, {3, 2, 4},   {4, 4, 5},   {5, 5, 6},  {6, 6, 6},
        {6, 0, 6}, {7, 2, 8}, {2, 7, 8}, {7, 7, 8}, {30, 1, 31}, {-2, -3, 4}, {-7, 0, 8},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(GetGridDistance(100, 200, 100 + c.dx, 200 + c.dy), c.nDistance) << c.dx << "," << c.dy;
    }
    // The difference between these ends does not fit a 32-bit int; a plain subtraction would
    // overflow.
    EXPECT_GT(GetGridDistance(INT32_MIN, 0, INT32_MAX, 0), 0);
}

class GateFootprints : public MapGrids {
protected:
    // The stamped cells of the 6 x 6 footprint area around (x, y) as six rows of '.' and 'X'.
    std::vector<std::string> Picture(int nX, int nY) {
        std::vector<std::string> vRows;
        // The area reaches from -2 to +3, so the centre is the third character of the third row,
        // and rows run toward larger y.
        for (int y = nY - 2; y <= nY + 3; ++y) {
            std::string strRow;
            for (int x = nX - 2; x <= nX + 3; ++x) {
                strRow += Height(x, y) == kGateCellHeight ? 'X' : '.';
            }
            vRows.push_back(strRow);
        }
        return vRows;
    }
};

struct FootprintCase {
    int nKind;
    int nDirection;
    std::vector<std::string> vRows;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FootprintShapes : public GateFootprints, public testing::WithParamInterface<FootprintCase> {};

TEST_P(FootprintShapes, StampedCells) {
    const int x = 2148;
    const int y = 2148;
    // The result 1 means that kind and direction are known, not that a cell was written: kind 0
    // stamps nothing and still gives 1.
    EXPECT_EQ(StampGateFootprint(GetParam().nKind, x, y, m_vGrid.data(), GetParam().nDirection, kGateCellHeight), 1);
    EXPECT_EQ(Picture(x, y), GetParam().vRows);
}

// Has to stand before kFootprints, which copies it during static initialisation.
const std::string E = "......";
// In {1, 0} the third row ".XXX.." means x - 1 to x + 1 on row y. Kind 6 is a single cell that
// moves with the direction: x,y, then x + 1,y, then x + 1,y + 1, then x,y + 1.
const FootprintCase kFootprints[] = {
    {0, 0, {E, E, E, E, E, E}},
    {1, 0, {E, E, ".XXX..", E, E, E}},
    {1, 1, {E, "..X...", "..X...", "..X...", E, E}},
    {2, 2, {E, E, ".XXXX.", E, E, E}},
    {3, 1, {E, E, "..X...", "..X...", E, E}},
    {4, 0, {E, E, "XXXX..", E, E, E}},
    {5, 0, {E, "XXXXXX", E, E, E, "XXXXXX"}},
    {5, 2, {"XXXXXX", E, E, E, "XXXXXX", E}},
    {5, 3, {".X..X.", ".X..X.", ".X..X.", ".X..X.", ".X..X.", ".X..X."}},
    {6, 0, {E, E, "..X...", E, E, E}},
    {6, 1, {E, E, "...X..", E, E, E}},
    {6, 2, {E, E, E, "...X..", E, E}},
    {6, 3, {E, E, E, "..X...", E, E}},
    {7, 2, {E, E, "..X...", E, E, E}},
    {8, 1, {E, ".XXXX.", ".XXXX.", ".XXXX.", ".XXXX.", E}},
    {9, 0, {E, E, "XXXXX.", E, E, E}},
    {9, 3, {"..X...", "..X...", "..X...", "..X...", "..X...", E}},
};
INSTANTIATE_TEST_SUITE_P(MapRules, FootprintShapes, testing::ValuesIn(kFootprints));

TEST_F(GateFootprints, KindsOutsideTheTableStampNothing) {
    EXPECT_EQ(StampGateFootprint(10, 2148, 2148, m_vGrid.data(), 0, kGateCellHeight), 0);
    EXPECT_EQ(StampGateFootprint(-1, 2148, 2148, m_vGrid.data(), 0, kGateCellHeight), 0);
    EXPECT_EQ(StampGateFootprint(8, 2148, 2148, m_vGrid.data(), 4, kGateCellHeight), 0);
    EXPECT_EQ(StampGateFootprint(8, 2148, 2148, m_vGrid.data(), -1, kGateCellHeight), 0);
    EXPECT_EQ(CountCells(kGateCellHeight), 0);
}

TEST_F(GateFootprints, ACellOutsideTheInnerAreaEndsItsRow) {
    // At the left edge each row starts outside the inner area: nothing is stamped.
    EXPECT_EQ(StampGateFootprint(8, 2049, 2148, m_vGrid.data(), 0, kGateCellHeight), 1);
    EXPECT_EQ(CountCells(kGateCellHeight), 0);
    // At the right edge the row is stamped up to the last inner column.
    EXPECT_EQ(StampGateFootprint(8, 2048 + 253, 2148, m_vGrid.data(), 0, kGateCellHeight), 1);
    EXPECT_EQ(Picture(2048 + 253, 2148), (std::vector<std::string>{E, ".XXX..", ".XXX..", ".XXX..", ".XXX..", E}));
    // Far outside the grid nothing is written.
    EXPECT_EQ(StampGateFootprint(5, -100000, 2148, m_vGrid.data(), 0, kGateCellHeight), 1);
    EXPECT_EQ(StampGateFootprint(5, 2148, 100000, m_vGrid.data(), 0, kGateCellHeight), 1);
    // The 12 cells are the 4 rows of 3 from the right edge; the two far calls added none.
    EXPECT_EQ(CountCells(kGateCellHeight), 12);
}

} // namespace
