// PtInRect and IntersectRect by the Win32 rules: left and top inside, right and bottom outside.
#include <gtest/gtest.h>

#include "platform/gfx/win32_basics.h"

namespace {

using plat::POINT;
using plat::RECT;

// Checks the two rectangle helpers against tables of points and of rectangle pairs, with edges,
// empty rectangles and a null pointer among them.
struct PointCase {
    POINT pt;
    bool bInside;
};

TEST(RectRules, PointsOnEachEdge) {
    // Covers x 10 to 29 and y 20 to 39, so (29, 39) is the last point inside, while x = 30 or y =
    // 40 is already out.
    const RECT rc{10, 20, 30, 40};
    const PointCase kPoints[] = {
        {{10, 20}, true}, {{29, 39}, true},  {{30, 25}, false}, {{15, 40}, false},
        {{9, 25}, false}, {{15, 19}, false}, {{20, 30}, true},  {{-5, -5}, false},
    };
    for (const PointCase& c : kPoints) {
        EXPECT_EQ(plat::PtInRect(&rc, c.pt) != 0, c.bInside) << c.pt.x << "," << c.pt.y;
    }
    // With no width, x = 5 passes the left test but fails the right one, so even a point on the
    // edge is outside.
    const RECT rcEmpty{5, 5, 5, 9};
    EXPECT_EQ(plat::PtInRect(&rcEmpty, POINT{5, 6}), 0);
    EXPECT_EQ(plat::PtInRect(nullptr, POINT{0, 0}), 0);
}

struct OverlapCase {
    const char* szName;
    RECT a, b, out;
    int nResult;
};

const OverlapCase kOverlaps[] = {
    {"overlap", {0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, 1},
    {"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, 1},
    {"touching_edges_are_apart", {0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, 0},
    {"apart", {0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}, 0},
    {"empty_input", {3, 3, 3, 8}, {0, 0, 10, 10}, {0, 0, 0, 0}, 0},
};

TEST(RectRules, Intersections) {
    for (const OverlapCase& c : kOverlaps) {
        // Filled with 7s so that a call which finds no overlap must write the zeros itself to
        // pass.
        RECT out{7, 7, 7, 7};
        EXPECT_EQ(plat::IntersectRect(&out, &c.a, &c.b), c.nResult) << c.szName;
        EXPECT_EQ(out.left, c.out.left) << c.szName;
        EXPECT_EQ(out.top, c.out.top) << c.szName;
        EXPECT_EQ(out.right, c.out.right) << c.szName;
        EXPECT_EQ(out.bottom, c.out.bottom) << c.szName;
    }
}

} // namespace
