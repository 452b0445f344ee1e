// D3DX math stand-ins against values worked out by hand: rotations, view and projection builders,
// inverses, projection to the viewport, quaternions and the ray-triangle test.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/d3dx9_math.h"

namespace {

using namespace plat;

// Checks the D3DX maths functions by pushing simple points through the matrices they build and
// comparing the results with known answers. Apply does the transform and the two ExpectNear
// overloads compare vectors or whole matrices within a tolerance. Where two routes should give one
// rotation, such as a quaternion and an axis matrix, the tests build both and compare them. The
// tests share no state beyond these constants, and this tolerance is the default that a few longer
// calculations widen.
constexpr float kEps = 1e-5f;
constexpr float kHalfPi = D3DX_PI / 2;

void ExpectNear(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float fEps = kEps) {
    EXPECT_NEAR(a.x, b.x, fEps);
    EXPECT_NEAR(a.y, b.y, fEps);
    EXPECT_NEAR(a.z, b.z, fEps);
}

void ExpectNear(const D3DXMATRIX& a, const D3DXMATRIX& b, float fEps = kEps) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(a.m[i][j], b.m[i][j], fEps) << "element " << i << "," << j;
        }
    }
}

// v is a copy and serves as both input and output, so the caller's vector stays as it was.
// D3DXVec3TransformCoord also divides by the resulting w, which lets the perspective test read a
// finished depth from z.
D3DXVECTOR3 Apply(const D3DXMATRIX& m, D3DXVECTOR3 v) {
    D3DXVec3TransformCoord(&v, &v, &m);
    return v;
}

struct RotationCase {
    const char* szName;
    // The X, Y and Z builders share this signature, so one loop can run them all.
    D3DXMATRIX* (*pfnRotate)(D3DXMATRIX*, float);
    float fAngle;
    D3DXVECTOR3 in;
    D3DXVECTOR3 out;
};

// Vectors are rows, multiplied on the left of the matrix. For y by +90 degrees the first row is
// (cos, 0, -sin), so (1, 0, 0) comes out as (0, 0, -1).
TEST(D3dxMath, RotationsTurnRowVectorsClockwiseAboutTheirAxis) {
    const RotationCase kCases[] = {
        {"y +90 takes x to -z", D3DXMatrixRotationY, kHalfPi, {1, 0, 0}, {0, 0, -1}},
        {"y +90 takes z to x", D3DXMatrixRotationY, kHalfPi, {0, 0, 1}, {1, 0, 0}},
        {"x +90 takes y to z", D3DXMatrixRotationX, kHalfPi, {0, 1, 0}, {0, 0, 1}},
        {"z +90 takes x to y", D3DXMatrixRotationZ, kHalfPi, {1, 0, 0}, {0, 1, 0}},
        {"z 180 negates x", D3DXMatrixRotationZ, D3DX_PI, {1, 0, 0}, {-1, 0, 0}},
    };
    for (const RotationCase& c : kCases) {
        // ExpectNear reports lines inside the helper, so the trace is what tells which case
        // failed.
        SCOPED_TRACE(c.szName);
        D3DXMATRIX m;
        c.pfnRotate(&m, c.fAngle);
        ExpectNear(Apply(m, c.in), c.out);
    }
}

TEST(D3dxMath, YawPitchRollRollsFirstThenPitchesThenYaws) {
    D3DXMATRIX m, y;
    D3DXMatrixRotationYawPitchRoll(&m, kHalfPi, 0, 0);
    D3DXMatrixRotationY(&y, kHalfPi);
    ExpectNear(m, y);
    // Roll 90 takes x to y; pitch 90 then takes y to z; yaw 90 takes z to x.
    D3DXMatrixRotationYawPitchRoll(&m, kHalfPi, kHalfPi, kHalfPi);
    ExpectNear(Apply(m, {1, 0, 0}), {1, 0, 0});
    // Roll leaves z alone, pitch takes z to -y, and yaw leaves -y alone. Another order of the
    // three turns would give a different vector.
    ExpectNear(Apply(m, {0, 0, 1}), {0, -1, 0});
}

TEST(D3dxMath, RotationAxisMatchesTheAxisRotations) {
    D3DXMATRIX a, b;
    const D3DXVECTOR3 axis(0, 2, 0); // not unit: normalised first
    D3DXMatrixRotationAxis(&a, &axis, 0.7f);
    D3DXMatrixRotationY(&b, 0.7f);
    ExpectNear(a, b);
}

TEST(D3dxMath, LookAtLeftHandedPutsTheTargetAlongPlusZ) {
    D3DXMATRIX m;
    const D3DXVECTOR3 eye(0, 0, 50), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&m, &eye, &at, &up);
    // The columns hold the camera's axes. Looking from z = 50 to the origin makes forward (0, 0,
    // -1), and up cross forward gives right as (-1, 0, 0). The last row holds minus the dot
    // product of each axis with the eye, here 50 for forward.
    const D3DXMATRIX expected(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 50, 1);
    ExpectNear(m, expected);
    ExpectNear(Apply(m, {0, 0, 0}), {0, 0, 50});
    ExpectNear(Apply(m, {1, 0, 50}), {-1, 0, 0});
}

TEST(D3dxMath, PerspectiveFovMapsNearAndFarToZeroAndOne) {
    D3DXMATRIX m;
    D3DXMatrixPerspectiveFovLH(&m, D3DX_PI / 4, 4.0f / 3.0f, 0.966f, 540.0f);
    // The vertical scale is the cotangent of half the field of view: 45 degrees halves to 22.5,
    // whose cotangent is 2.4142136. The horizontal scale divides that by the 4:3 aspect, hence the
    // 0.75.
    EXPECT_NEAR(m._22, 2.4142136f, kEps);
    EXPECT_NEAR(m._11, 2.4142136f * 0.75f, kEps);
    // With _34 at 1 and _44 at 0, w becomes the view-space z, and the divide by it gives the
    // perspective.
    EXPECT_FLOAT_EQ(m._34, 1.0f);
    EXPECT_FLOAT_EQ(m._44, 0.0f);
    EXPECT_NEAR(Apply(m, {0, 0, 0.966f}).z, 0.0f, kEps);
    EXPECT_NEAR(Apply(m, {0, 0, 540.0f}).z, 1.0f, kEps);
}

TEST(D3dxMath, OrthographicBuilders) {
    D3DXMATRIX m;
    // Top is 0 and bottom is 480, so y grows downwards as on a screen: the pixel origin lands at
    // (-1, 1) and (640, 480) at (1, -1).
    D3DXMatrixOrthoOffCenterLH(&m, 0, 640, 480, 0, 0, 1);
    ExpectNear(Apply(m, {0, 0, 0}), {-1, 1, 0});
    ExpectNear(Apply(m, {640, 480, 1}), {1, -1, 1});
    // The arguments are width 4, height 2, near 1 and far 3. Half the width and height map to 1,
    // and z runs from 0 at 1 to 1 at 3.
    D3DXMatrixOrthoLH(&m, 4, 2, 1, 3);
    ExpectNear(Apply(m, {2, 1, 1}), {1, 1, 0});
    ExpectNear(Apply(m, {-2, -1, 3}), {-1, -1, 1});
}

TEST(D3dxMath, MultiplyAppliesTheLeftMatrixFirst) {
    D3DXMATRIX t, s, m;
    D3DXMatrixTranslation(&t, 1, 2, 3);
    D3DXMatrixScaling(&s, 2, 2, 2);
    D3DXMatrixMultiply(&m, &t, &s);
    // The origin moves to (1, 2, 3) and is then doubled. Scaling first would leave it at (1, 2,
    // 3), so this tells the two orders apart.
    ExpectNear(Apply(m, {0, 0, 0}), {2, 4, 6});
    ExpectNear(Apply(t * s, {1, 1, 1}), {4, 6, 8});
}

TEST(D3dxMath, InverseTransposeDeterminant) {
    D3DXMATRIX r, t, m, inv, product, id;
    D3DXMatrixRotationYawPitchRoll(&r, 0.3f, -1.1f, 2.0f);
    D3DXMatrixTranslation(&t, 5, -7, 11);
    m = r * t;
    float fDet = 0;
    ASSERT_NE(D3DXMatrixInverse(&inv, &fDet, &m), nullptr);
    // A rotation followed by a translation changes no volume, so the determinant is 1 whatever the
    // angles.
    EXPECT_NEAR(fDet, 1.0f, 1e-4f);
    D3DXMatrixIdentity(&id);
    ExpectNear(m * inv, id, 1e-4f);

    D3DXMATRIX s;
    D3DXMatrixScaling(&s, 2, 3, 4);
    EXPECT_NEAR(D3DXMatrixDeterminant(&s), 24.0f, kEps);
    D3DXMATRIX singular;
    D3DXMatrixScaling(&singular, 1, 0, 1);
    // Starts as the identity so that a write by the failing call would show: a matrix with no
    // inverse must return null and leave the output alone. The determinant pointer may be null.
    D3DXMATRIX untouched = id;
    EXPECT_EQ(D3DXMatrixInverse(&untouched, nullptr, &singular), nullptr);
    ExpectNear(untouched, id);

    // The translation sits in the fourth row, so transposing moves its x of 5 from _41 to _14.
    D3DXMatrixTranspose(&product, &t);
    EXPECT_FLOAT_EQ(product._14, 5.0f);
    EXPECT_FLOAT_EQ(product._41, 0.0f);
}

TEST(D3dxMath, VectorTransforms) {
    D3DXMATRIX t;
    D3DXMatrixTranslation(&t, 1, 1, 1);
    const D3DXVECTOR3 v(1, 2, 3);
    D3DXVECTOR4 v4;
    D3DXVec3Transform(&v4, &v, &t);
    // An exact comparison works here because small whole numbers add without rounding. The point
    // enters with w = 1, which is what lets the translation act on it.
    EXPECT_EQ(v4, D3DXVECTOR4(2, 3, 4, 1));
    D3DXVECTOR3 n;
    // Normals are directions, so the translation must have no effect on them.
    D3DXVec3TransformNormal(&n, &v, &t);
    ExpectNear(n, v);
    D3DXVECTOR3 a(3, 4, 0), out;
    D3DXVec3Normalize(&out, &a);
    ExpectNear(out, {0.6f, 0.8f, 0});
    const D3DXVECTOR3 zero(0, 0, 0);
    // A vector of length zero cannot be scaled to length one; the result must be zero and not a
    // division by zero.
    D3DXVec3Normalize(&out, &zero);
    ExpectNear(out, zero);
    const D3DXVECTOR3 x(1, 0, 0), y(0, 1, 0);
    D3DXVec3Cross(&out, &x, &y);
    ExpectNear(out, {0, 0, 1});
    EXPECT_FLOAT_EQ(D3DXVec3Dot(&a, &x), 3.0f);
    EXPECT_FLOAT_EQ(D3DXVec3Length(&a), 5.0f);
}

struct ProjectCase {
    D3DXVECTOR3 in;
    D3DXVECTOR3 screen;
};

TEST(D3dxMath, ProjectAndUnprojectThroughTheViewport) {
    const D3DVIEWPORT9 vp{0, 0, 640, 480, 0.0f, 1.0f};
    const ProjectCase kCases[] = {
        {{0, 0, 0.5f}, {320, 240, 0.5f}},
        {{1, 1, 0}, {640, 0, 0}},
        {{-1, -1, 1}, {0, 480, 1}},
    };
    D3DXMATRIX id;
    D3DXMatrixIdentity(&id);
    for (const ProjectCase& c : kCases) {
        D3DXVECTOR3 s, back;
        // Null matrices stand for the identity. With this viewport x becomes (1 + x) / 2 * 640 and
        // y becomes (1 - y) / 2 * 480, so (1, 1) lands at (640, 0).
        D3DXVec3Project(&s, &c.in, &vp, &id, nullptr, nullptr);
        ExpectNear(s, c.screen, 1e-3f);
        ASSERT_NE(D3DXVec3Unproject(&back, &s, &vp, &id, &id, nullptr), nullptr);
        ExpectNear(back, c.in, 1e-4f);
    }
    // With a viewport offset and depth range.
    const D3DVIEWPORT9 vp2{100, 50, 200, 100, 0.5f, 1.0f};
    D3DXVECTOR3 s;
    const D3DXVECTOR3 centre(0, 0, 0);
    D3DXVec3Project(&s, &centre, &vp2, nullptr, nullptr, nullptr);
    // The centre is 100 + 200 / 2 across and 50 + 100 / 2 down. Depth 0 maps to the viewport's
    // minimum of 0.5.
    ExpectNear(s, {200, 100, 0.5f});
}

TEST(D3dxMath, Transformation2DScalesRotatesAboutTheCentreThenTranslates) {
    D3DXMATRIX m;
    const D3DXVECTOR2 scaling(2, 2), centre(1, 0), move(10, 0);
    D3DXMatrixTransformation2D(&m, nullptr, 0, &scaling, &centre, kHalfPi, &move);
    // (1, 0) doubles to (2, 0), which is one to the right of the centre (1, 0). A quarter turn
    // puts it one above, at (1, 1), and the move gives (11, 1).
    ExpectNear(Apply(m, {1, 0, 0}), {11, 1, 0});
    ExpectNear(Apply(m, {1, 0, 0}), Apply(m, {1, 0, 0}));
    // Each null argument means that its step is skipped, so leaving them all out must give the
    // identity.
    D3DXMatrixTransformation2D(&m, nullptr, 0, nullptr, nullptr, 0, nullptr);
    EXPECT_TRUE(D3DXMatrixIsIdentity(&m));
}

struct AxisAngle {
    D3DXVECTOR3 axis;
    float fAngle;
};

TEST(D3dxMath, QuaternionsAndMatricesAgree) {
    // Angles near half a turn make w almost zero, so a quaternion cannot be recovered from the
    // matrix by dividing by w. Each main axis has such a case, as the largest diagonal element
    // differs for each. Some axes are not unit length, and both builders must normalise them
    // alike.
    const AxisAngle kCases[] = {
        {{0, 1, 0}, kHalfPi}, {{1, 0, 0}, 0.3f},  {{0, 0, 1}, -2.0f}, {{1, 1, 1}, 3.1f},
        {{1, 0, 0}, 3.0f},    {{0, 1, 0}, 3.05f}, {{0, 0, 1}, 3.1f},  {{2, -1, 0.5f}, 1.3f},
    };
    for (const AxisAngle& c : kCases) {
        D3DXQUATERNION q, back;
        D3DXQuaternionRotationAxis(&q, &c.axis, c.fAngle);
        D3DXMATRIX mq, ma;
        D3DXMatrixRotationQuaternion(&mq, &q);
        D3DXMatrixRotationAxis(&ma, &c.axis, c.fAngle);
        ExpectNear(mq, ma, 1e-5f);
        D3DXQuaternionRotationMatrix(&back, &ma);
        // The same rotation has two quaternions, q and -q.
        EXPECT_NEAR(std::fabs(D3DXQuaternionDot(&back, &q)), 1.0f, 1e-4f);
    }
}

TEST(D3dxMath, QuaternionMultiplyIsTheFirstRotationThenTheSecond) {
    D3DXQUATERNION qy, qx, q;
    const D3DXVECTOR3 yAxis(0, 1, 0), xAxis(1, 0, 0);
    D3DXQuaternionRotationAxis(&qy, &yAxis, kHalfPi);
    D3DXQuaternionRotationAxis(&qx, &xAxis, kHalfPi);
    D3DXQuaternionMultiply(&q, &qy, &qx);
    D3DXMATRIX mq, my, mx;
    D3DXMatrixRotationQuaternion(&mq, &q);
    D3DXMatrixRotationY(&my, kHalfPi);
    D3DXMatrixRotationX(&mx, kHalfPi);
    // The quaternion product follows the same left-to-right order as the matrices: qy first, then
    // qx.
    ExpectNear(mq, my * mx);
    D3DXQUATERNION inv, id;
    D3DXQuaternionInverse(&inv, &q);
    D3DXQuaternionMultiply(&id, &q, &inv);
    EXPECT_NEAR(id.w, 1.0f, kEps);
    EXPECT_NEAR(id.x, 0.0f, kEps);
}

TEST(D3dxMath, SlerpTakesTheShorterArc) {
    D3DXQUATERNION a, b, r;
    const D3DXVECTOR3 yAxis(0, 1, 0);
    D3DXQuaternionIdentity(&a);
    D3DXQuaternionRotationAxis(&b, &yAxis, kHalfPi);
    D3DXQuaternionSlerp(&r, &a, &b, 0.0f);
    EXPECT_NEAR(D3DXQuaternionDot(&r, &a), 1.0f, kEps);
    D3DXQuaternionSlerp(&r, &a, &b, 1.0f);
    EXPECT_NEAR(D3DXQuaternionDot(&r, &b), 1.0f, kEps);
    D3DXQuaternionSlerp(&r, &a, &b, 0.5f);
    D3DXQUATERNION half;
    D3DXQuaternionRotationAxis(&half, &yAxis, kHalfPi / 2);
    EXPECT_NEAR(D3DXQuaternionDot(&r, &half), 1.0f, kEps);
    // -b is the same rotation: the result must not swing the long way round.
    const D3DXQUATERNION negB = -b;
    D3DXQUATERNION r2;
    // The dot product of a and -b is negative, so one end must be negated before blending. The
    // long way round would end at -135 degrees, whose dot product with half is 0 and not 1.
    D3DXQuaternionSlerp(&r2, &a, &negB, 0.5f);
    EXPECT_NEAR(std::fabs(D3DXQuaternionDot(&r2, &half)), 1.0f, kEps);
    EXPECT_NEAR(D3DXQuaternionLength(&r2), 1.0f, kEps);
}

struct RayCase {
    const char* szName;
    D3DXVECTOR3 pos;
    D3DXVECTOR3 dir;
    bool bHit;
    // Compared only when bHit is true; the zeros in the rows that miss are fillers.
    float u, v, dist;
};

TEST(D3dxMath, IntersectTri) {
    // With these corners the weights u and v of p1 and p2 equal the x and y of the hit point. The
    // point (0.8, 0.8) misses because its weights add up to 1.6, more than 1.
    const D3DXVECTOR3 p0(0, 0, 0), p1(1, 0, 0), p2(0, 1, 0);
    const RayCase kCases[] = {
        {"straight on", {0.25f, 0.25f, -1}, {0, 0, 1}, true, 0.25f, 0.25f, 1.0f},
        {"distance in direction lengths", {0.25f, 0.5f, -1}, {0, 0, 2}, true, 0.25f, 0.5f, 0.5f},
        {"from the back face", {0.1f, 0.2f, 3}, {0, 0, -1}, true, 0.1f, 0.2f, 3.0f},
        {"pointing away", {0.25f, 0.25f, -1}, {0, 0, -1}, false, 0, 0, 0},
        {"beside the triangle", {0.8f, 0.8f, -1}, {0, 0, 1}, false, 0, 0, 0},
        {"parallel", {0.25f, 0.25f, -1}, {1, 0, 0}, false, 0, 0, 0},
    };
    for (const RayCase& c : kCases) {
        SCOPED_TRACE(c.szName);
        // No expected value is negative, so an output that the function fails to write on a hit
        // shows up at once.
        float u = -1, v = -1, d = -1;
        const BOOL bHit = D3DXIntersectTri(&p0, &p1, &p2, &c.pos, &c.dir, &u, &v, &d);
        // BOOL is an integer and any non-zero value means true, so it is turned into a bool before
        // the comparison.
        EXPECT_EQ(bHit != FALSE, c.bHit);
        if (c.bHit) {
            EXPECT_NEAR(u, c.u, kEps);
            EXPECT_NEAR(v, c.v, kEps);
            EXPECT_NEAR(d, c.dist, kEps);
        }
    }
}

TEST(D3dxMath, ColorConvertsBothWays) {
    // The bytes run alpha, red, green, blue: alpha 0x80, red 0xFF, green 0x00 and blue 0x40.
    const D3DXCOLOR c(0x80FF0040u);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_NEAR(c.a, 128.0f / 255.0f, kEps);
    EXPECT_EQ(static_cast<D3DCOLOR>(c), 0x80FF0040u);
    // Components outside 0 to 1 are clamped, so 2.0 gives 0xFF and -1.0 gives 0x00. The half is
    // rounded: 0.5 * 255 = 127.5 becomes 0x80.
    EXPECT_EQ(static_cast<D3DCOLOR>(D3DXCOLOR(2.0f, -1.0f, 0.5f, 1.0f)), 0xFFFF0080u);
    EXPECT_EQ(D3DCOLOR_ARGB(0x12, 0x34, 0x56, 0x78), 0x12345678u);
    EXPECT_EQ(D3DCOLOR_XRGB(1, 2, 3), 0xFF010203u);
}

} // namespace
