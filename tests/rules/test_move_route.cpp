// Move routes over a small height grid, and the straight-line tests of a move target.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/map_attribute.h"

namespace {

constexpr int kTolerance = 8;
constexpr int kOrigin = 2048;

class HeightGridTest : public testing::Test {
protected:
    void SetUp() override {
        m_nOriginX = g_nCellGridOriginX;
        m_nOriginY = g_nCellGridOriginY;
        g_nCellGridOriginX = kOrigin;
        g_nCellGridOriginY = kOrigin;
        m_vGrid.assign(kCellGridCells, 0);
    }
    void TearDown() override {
        g_nCellGridOriginX = m_nOriginX;
        g_nCellGridOriginY = m_nOriginY;
    }
    void Set(int x, int y, int nHeight) {
        m_vGrid[(y - kOrigin) * kCellGridSide + (x - kOrigin)] = static_cast<int8_t>(nHeight);
    }
    // Runs a route; returns the steps and leaves the (possibly moved) target in rTx, rTy.
    std::string Route(int x, int y, int& rTx, int& rTy, int nMaxSteps = 23, int* pnResult = nullptr) {
        char szRoute[kRouteBufferSize + 8];
        std::memset(szRoute, 'Z', sizeof(szRoute));
        const int nResult = BuildMoveRoute(x, y, &rTx, &rTy, szRoute, nMaxSteps, m_vGrid.data(), kTolerance);
        if (pnResult != nullptr) {
            *pnResult = nResult;
        }
        // The buffer is exactly 24 bytes: nothing beyond it is touched.
        for (size_t i = kRouteBufferSize; i < sizeof(szRoute); ++i) {
            EXPECT_EQ(szRoute[i], 'Z');
        }
        EXPECT_EQ(szRoute[kRouteBufferSize - 1], 0);
        return std::string(szRoute, strnlen(szRoute, kRouteBufferSize));
    }

    std::vector<int8_t> m_vGrid;

private:
    int m_nOriginX = 0;
    int m_nOriginY = 0;
};

TEST_F(HeightGridTest, StraightOnFlatGround) {
    int tx = 2103, ty = 2100, nResult = 0;
    EXPECT_EQ(Route(2100, 2100, tx, ty, 23, &nResult), "666");
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(tx, 2103);
    EXPECT_EQ(ty, 2100);
}

struct DirectionCase {
    int dx;
    int dy;
    const char* szRoute;
};

class RouteDirections : public HeightGridTest, public testing::WithParamInterface<DirectionCase> {};

TEST_P(RouteDirections, EveryDirectionOnFlatGround) {
    int tx = 2100 + GetParam().dx, ty = 2100 + GetParam().dy;
    EXPECT_EQ(Route(2100, 2100, tx, ty), GetParam().szRoute);
    EXPECT_EQ(tx, 2100 + GetParam().dx);
    EXPECT_EQ(ty, 2100 + GetParam().dy);
}

const DirectionCase kDirections[] = {
    {0, 2, "88"},  {0, -2, "22"}, {2, 0, "66"},   {-2, 0, "44"}, {2, 2, "99"},
    {-2, 2, "77"}, {2, -2, "33"}, {-2, -2, "11"}, {3, 1, "966"}, {-1, -3, "122"},
};
INSTANTIATE_TEST_SUITE_P(MoveRoute, RouteDirections, testing::ValuesIn(kDirections));

TEST_F(HeightGridTest, AroundAWall) {
    Set(2101, 2100, kClosedCellHeight);
    int tx = 2103, ty = 2100;
    EXPECT_EQ(Route(2100, 2100, tx, ty), "936");
    EXPECT_EQ(tx, 2103);
    EXPECT_EQ(ty, 2100);
    // With the south-east side closed too the detour goes north.
    Set(2101, 2101, kClosedCellHeight);
    tx = 2103;
    ty = 2100;
    EXPECT_EQ(Route(2100, 2100, tx, ty), "396");
}

TEST_F(HeightGridTest, DiagonalBehindAStepUsesTheStraightFallback) {
    Set(2101, 2099, kTolerance); // the north-east cell is one tolerance higher: not passable
    int tx = 2101, ty = 2099, nResult = 0;
    EXPECT_EQ(Route(2100, 2100, tx, ty, 23, &nResult), "6");
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(tx, 2101); // the route ends next to the target, which moves there
    EXPECT_EQ(ty, 2100);
    // A step just below the tolerance is passable.
    Set(2101, 2099, kTolerance - 1);
    tx = 2101;
    ty = 2099;
    EXPECT_EQ(Route(2100, 2100, tx, ty), "3");
}

TEST_F(HeightGridTest, ClimbsAGentleSlope) {
    for (int x = 2100; x <= 2110; ++x) {
        for (int y = 2095; y <= 2105; ++y) {
            Set(x, y, (x - 2100) * 7);
        }
    }
    int tx = 2105, ty = 2100;
    EXPECT_EQ(Route(2100, 2100, tx, ty), "66666");
}

TEST_F(HeightGridTest, NoRoute) {
    for (int y = 2099; y <= 2101; ++y) {
        Set(2101, y, kClosedCellHeight);
    }
    int tx = 2104, ty = 2100, nResult = 1;
    EXPECT_EQ(Route(2100, 2100, tx, ty, 23, &nResult), "");
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(tx, 2104);
    EXPECT_EQ(ty, 2100);
    // Next to the target no detour is tried.
    Set(2101, 2099, 0);
    Set(2101, 2101, 0);
    tx = 2101;
    ty = 2100;
    EXPECT_EQ(Route(2100, 2100, tx, ty, 23, &nResult), "");
    EXPECT_EQ(nResult, 0);
}

TEST_F(HeightGridTest, RouteStopsAfter23Steps) {
    int tx = 2140, ty = 2100, nResult = 0;
    EXPECT_EQ(Route(2100, 2100, tx, ty, 40, &nResult), std::string(23, '6'));
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(tx, 2123);
    EXPECT_EQ(ty, 2100);
    tx = 2140;
    ty = 2100;
    EXPECT_EQ(Route(2100, 2100, tx, ty, 5), "66666");
    EXPECT_EQ(tx, 2105);
    tx = 2140;
    EXPECT_EQ(Route(2100, 2100, tx, ty, 0, &nResult), "");
    EXPECT_EQ(nResult, 0);
}

TEST_F(HeightGridTest, OutermostCellsAndTheGridEnd) {
    int nResult = 1;
    for (auto [x, y] : {std::pair{kOrigin, 2100},
                        {2100, kOrigin},
                        {kOrigin + 255, 2100},
                        {2100, kOrigin + 255},
                        {kOrigin - 10, 2100},
                        {0, 0}}) {
        int tx = 2150, ty = 2150;
        EXPECT_EQ(Route(x, y, tx, ty, 23, &nResult), "") << x << "," << y;
        EXPECT_EQ(nResult, 0);
        EXPECT_EQ(tx, 2150);
    }
    // A route toward a target beyond the grid ends on the outermost column.
    int tx = kOrigin + 300, ty = 2100;
    EXPECT_EQ(Route(kOrigin + 250, 2100, tx, ty, 23, &nResult), "66666");
    EXPECT_EQ(tx, kOrigin + 255);
}

// A target from a file or the server can lie at the ends of the integer range: the route heads its way
// without forming the difference to it.
TEST_F(HeightGridTest, TargetsAtTheEndsOfTheIntegerRangeGiveARoute) {
    const int kEnds[][2] = {{INT_MAX, 2100}, {INT_MIN, 2100}, {2100, INT_MIN}, {INT_MIN + 128, INT_MAX - 128}};
    for (const auto& a : kEnds) {
        int tx = a[0], ty = a[1];
        EXPECT_FALSE(Route(2100, 2100, tx, ty).empty()) << a[0] << " " << a[1];
    }
}

TEST_F(HeightGridTest, StartOnTheTargetAndMissingArguments) {
    int tx = 2100, ty = 2100, nResult = 1;
    EXPECT_EQ(Route(2100, 2100, tx, ty, 23, &nResult), "");
    EXPECT_EQ(nResult, 0);
    char szRoute[kRouteBufferSize];
    EXPECT_EQ(BuildMoveRoute(2100, 2100, nullptr, &ty, szRoute, 23, m_vGrid.data(), kTolerance), 0);
    EXPECT_EQ(BuildMoveRoute(2100, 2100, &tx, &ty, szRoute, 23, nullptr, kTolerance), 0);
    EXPECT_EQ(BuildMoveRoute(2100, 2100, &tx, &ty, nullptr, 23, m_vGrid.data(), kTolerance), 0);
}

TEST_F(HeightGridTest, DirectPathKeepsOrClearsTheTarget) {
    int tx = 2110, ty = 2105;
    CheckDirectPath(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 2110);
    EXPECT_EQ(ty, 2105);
    // Column 2104 of the line lies on row (2100 x 1000 + 4 x 500) / 1000 = 2102.
    Set(2104, 2101, 50);
    CheckDirectPath(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 2110);
    Set(2104, 2102, 9);
    CheckDirectPath(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 0);
    EXPECT_EQ(ty, 0);
    // A step of exactly the tolerance passes, and the line follows the new height.
    Set(2104, 2102, kTolerance);
    Set(2105, 2102, kTolerance);
    for (int y = 2103; y <= 2105; ++y) {
        for (int x = 2106; x <= 2110; ++x) {
            Set(x, y, 2 * kTolerance);
        }
    }
    tx = 2110;
    ty = 2105;
    CheckDirectPath(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 2110);
}

TEST_F(HeightGridTest, DirectPathAlongTheColumnAndOutOfTheGrid) {
    // Row 2104 of the line lies on column (2100 x 1000 + 4 x 333) / 1000 = 2101.
    Set(2101, 2103, 20);
    int tx = 2102, ty = 2106;
    CheckDirectPath(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 2102);
    Set(2101, 2104, 20);
    CheckDirectPath(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 0);
    tx = kOrigin + 300;
    ty = 2100;
    CheckDirectPath(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 0);
    EXPECT_EQ(ty, 0);
    // A start outside the grid is judged the same way.
    tx = 2100;
    ty = 2100;
    CheckDirectPath(-5000, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 0);
    // Zero coordinates and a start on the target are left alone.
    tx = 0;
    ty = 2105;
    Set(2100, 2103, 100);
    CheckDirectPath(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(ty, 2105);
    tx = 2100;
    ty = 2100;
    CheckDirectPath(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 2100);
}

TEST_F(HeightGridTest, ClampStopsAtTheCliff) {
    for (int x = 2105; x <= 2120; ++x) {
        Set(x, 2100, 20);
    }
    int tx = 2110, ty = 2100;
    ClampMoveTarget(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 2105);
    EXPECT_EQ(ty, 2100);
    // Walking on the plateau toward its end keeps the target.
    tx = 2115;
    ClampMoveTarget(2106, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 2115);
}

TEST_F(HeightGridTest, ClampClearsFarOrClosedTargets) {
    int tx = 2140, ty = 2100;
    ClampMoveTarget(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 0);
    EXPECT_EQ(ty, 0);
    tx = 2130; // distance 31
    ty = 2100;
    ClampMoveTarget(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 0);
    tx = 2129; // distance 30: walked
    ty = 2100;
    ClampMoveTarget(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 2129);

    Set(2101, 2100, kClosedCellHeight); // the first cell
    tx = 2105;
    ClampMoveTarget(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 0);
    Set(2101, 2100, 0);
    Set(2103, 2100, kClosedCellHeight); // a later cell
    tx = 2105;
    ty = 2100;
    ClampMoveTarget(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 0);
    // The target cell itself is not walked.
    tx = 2103;
    ty = 2100;
    ClampMoveTarget(2100, 2100, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 2103);
}

TEST_F(HeightGridTest, ClampNearTheGridEdgeNeverReadsOutside) {
    int tx = kOrigin + 10, ty = kOrigin - 20;
    ClampMoveTarget(kOrigin + 10, kOrigin + 5, &tx, &ty, m_vGrid.data(), kTolerance);
    EXPECT_EQ(tx, 0);
    EXPECT_EQ(ty, 0);
}

} // namespace
