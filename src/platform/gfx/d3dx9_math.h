// D3DX math stand-ins: vectors, row-vector matrices (v' = v M, translation in _41.._43), quaternions,
// left-handed view and projection builders, projection to the viewport and the ray-triangle test.
// Functions take and return pointers as D3DX does and return their output pointer.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9_types.h"

namespace plat {

// Value types for points, transforms, rotations and colours, with the function set that works on
// them. The small component-wise operators are inline and return new values, so an expression
// never changes its operands, while the compound forms assign the result back. Longer work is
// declared here as functions that take operands by pointer and write through pOut. Matrices and
// quaternions both compose left to right, the left operand acting first, so a chain reads world,
// view, projection.
constexpr float D3DX_PI = 3.141592654f;
// The factor in brackets is a compile-time constant, so a call costs one multiplication: 90
// degrees gives about 1.5708.
constexpr float D3DXToRadian(float fDegree) {
    return fDegree * (D3DX_PI / 180.0f);
}
constexpr float D3DXToDegree(float fRadian) {
    return fRadian * (180.0f / D3DX_PI);
}

struct D3DXVECTOR2 {
    float x = 0.0f;
    float y = 0.0f;
    D3DXVECTOR2() = default;
    constexpr D3DXVECTOR2(float fx, float fy) : x(fx), y(fy) {}
    D3DXVECTOR2 operator+(const D3DXVECTOR2& v) const { return {x + v.x, y + v.y}; }
    D3DXVECTOR2 operator-(const D3DXVECTOR2& v) const { return {x - v.x, y - v.y}; }
    D3DXVECTOR2 operator*(float f) const { return {x * f, y * f}; }
    // There is no test for zero: dividing by 0 gives infinities, or NaN for a component that is
    // itself 0.
    D3DXVECTOR2 operator/(float f) const { return {x / f, y / f}; }
    D3DXVECTOR2 operator-() const { return {-x, -y}; }
    // The sum is built as a temporary before the assignment, so v may be this same object: v += v
    // doubles it.
    D3DXVECTOR2& operator+=(const D3DXVECTOR2& v) { return *this = *this + v; }
    D3DXVECTOR2& operator-=(const D3DXVECTOR2& v) { return *this = *this - v; }
    D3DXVECTOR2& operator*=(float f) { return *this = *this * f; }
    // Exact comparison without tolerance: results that differ in the last bit are unequal, and a
    // NaN component is unequal even to itself.
    bool operator==(const D3DXVECTOR2& v) const { return x == v.x && y == v.y; }
};

// Adds constructors and operators but no fields, so it keeps the layout of D3DVECTOR and its
// pointer can be passed where a D3DVECTOR pointer is expected.
struct D3DXVECTOR3 : D3DVECTOR {
    D3DXVECTOR3() : D3DVECTOR{0.0f, 0.0f, 0.0f} {}
    D3DXVECTOR3(const D3DVECTOR& v) : D3DVECTOR(v) {}
    D3DXVECTOR3(float fx, float fy, float fz) : D3DVECTOR{fx, fy, fz} {}
    D3DXVECTOR3 operator+(const D3DXVECTOR3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    D3DXVECTOR3 operator-(const D3DXVECTOR3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    D3DXVECTOR3 operator*(float f) const { return {x * f, y * f, z * f}; }
    D3DXVECTOR3 operator/(float f) const { return {x / f, y / f, z / f}; }
    D3DXVECTOR3 operator-() const { return {-x, -y, -z}; }
    D3DXVECTOR3& operator+=(const D3DXVECTOR3& v) { return *this = *this + v; }
    D3DXVECTOR3& operator-=(const D3DXVECTOR3& v) { return *this = *this - v; }
    D3DXVECTOR3& operator*=(float f) { return *this = *this * f; }
    D3DXVECTOR3& operator/=(float f) { return *this = *this / f; }
    bool operator==(const D3DXVECTOR3& v) const { return x == v.x && y == v.y && z == v.z; }
};
// A free function because the left operand is a float; it forwards to the member so both orders
// give the same result.
inline D3DXVECTOR3 operator*(float f, const D3DXVECTOR3& v) {
    return v * f;
}

struct D3DXVECTOR4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    D3DXVECTOR4() = default;
    constexpr D3DXVECTOR4(float fx, float fy, float fz, float fw) : x(fx), y(fy), z(fz), w(fw) {}
    D3DXVECTOR4 operator+(const D3DXVECTOR4& v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    D3DXVECTOR4 operator-(const D3DXVECTOR4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    D3DXVECTOR4 operator*(float f) const { return {x * f, y * f, z * f, w * f}; }
    bool operator==(const D3DXVECTOR4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    // Callers index the result as an array of four, which relies on x, y, z and w staying adjacent
    // and in this order.
    operator const float*() const { return &x; }
};

struct D3DXMATRIX : D3DMATRIX {
    // Value-initialising the base gives a matrix of zeros, not the identity. Use
    // D3DXMatrixIdentity for a neutral starting value.
    D3DXMATRIX() : D3DMATRIX{} {}
    D3DXMATRIX(const D3DMATRIX& m) : D3DMATRIX(m) {}
    // Explicit because the matrix also converts to a float pointer; with silent conversions both
    // ways, mixed expressions could become ambiguous.
    explicit D3DXMATRIX(const float* pf);
    D3DXMATRIX(float f11, float f12, float f13, float f14, float f21, float f22, float f23, float f24, float f31,
               float f32, float f33, float f34, float f41, float f42, float f43, float f44);
    // Indices count from zero and are not checked, so both must be 0 to 3. Element (3, 0) is _41,
    // the x translation.
    float& operator()(UINT uRow, UINT uCol) { return m[uRow][uCol]; }
    float operator()(UINT uRow, UINT uCol) const { return m[uRow][uCol]; }
    // Exposes the elements row by row from _11, so index 12 is _41. Writes through this pointer
    // change the matrix.
    operator float*() { return &_11; }
    operator const float*() const { return &_11; }
    // With row vectors v (A B) = (v A) B, so the left matrix acts first: scaling * translation
    // leaves the translation unscaled.
    D3DXMATRIX operator*(const D3DXMATRIX& mat) const;
    D3DXMATRIX& operator*=(const D3DXMATRIX& mat);
    D3DXMATRIX operator+(const D3DXMATRIX& mat) const;
    D3DXMATRIX operator-(const D3DXMATRIX& mat) const;
    D3DXMATRIX operator*(float f) const;
    bool operator==(const D3DXMATRIX& mat) const;
};

// The default value is all zeros, which is no rotation at all; the identity is (0, 0, 0, 1), as
// D3DXQuaternionIdentity sets it.
struct D3DXQUATERNION {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    D3DXQUATERNION() = default;
    constexpr D3DXQUATERNION(float fx, float fy, float fz, float fw) : x(fx), y(fy), z(fz), w(fw) {}
    D3DXQUATERNION operator+(const D3DXQUATERNION& q) const { return {x + q.x, y + q.y, z + q.z, w + q.w}; }
    D3DXQUATERNION operator-(const D3DXQUATERNION& q) const { return {x - q.x, y - q.y, z - q.z, w - q.w}; }
    D3DXQUATERNION operator*(float f) const { return {x * f, y * f, z * f, w * f}; }
    // A unit quaternion and its negation describe the same rotation, yet operator== reports them
    // as different.
    D3DXQUATERNION operator-() const { return {-x, -y, -z, -w}; }
    // q1 * q2 is the rotation q1 followed by q2, as D3DXQuaternionMultiply.
    D3DXQUATERNION operator*(const D3DXQUATERNION& q) const;
    bool operator==(const D3DXQUATERNION& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
};

// Coefficients of the plane equation a x + b y + c z + d = 0, with (a, b, c) as the normal. The
// default, all zeros, describes no plane.
struct D3DXPLANE {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
};

// A colour as four floats (r, g, b, a in 0..1); converts to and from a packed D3DCOLOR.
struct D3DXCOLOR {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    D3DXCOLOR() = default;
    constexpr D3DXCOLOR(float fr, float fg, float fb, float fa) : r(fr), g(fg), b(fb), a(fa) {}
    // Not explicit, so a packed colour can be passed where a D3DXCOLOR is expected: 0xFF0000FF
    // becomes opaque blue, (0, 0, 1, 1).
    D3DXCOLOR(D3DCOLOR dw);
    D3DXCOLOR(const D3DCOLORVALUE& c) : r(c.r), g(c.g), b(c.b), a(c.a) {}
    operator D3DCOLOR() const;
    operator D3DCOLORVALUE() const { return {r, g, b, a}; }
    // Sums are not clamped: 0.75 + 0.5 stays 1.25. Alpha takes part like the other channels, here
    // and in scaling.
    D3DXCOLOR operator+(const D3DXCOLOR& c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    D3DXCOLOR operator-(const D3DXCOLOR& c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    D3DXCOLOR operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    bool operator==(const D3DXCOLOR& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
};

// ---- Vectors -------------------------------------------------------------------------------------

float D3DXVec2Length(const D3DXVECTOR2* pV);
float D3DXVec2Dot(const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2);
D3DXVECTOR2* D3DXVec2Normalize(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV);

float D3DXVec3Length(const D3DXVECTOR3* pV);
// Saves the square root; enough for comparing distances, provided the limit is squared too.
float D3DXVec3LengthSq(const D3DXVECTOR3* pV);
float D3DXVec3Dot(const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2);
// The order matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping the operands negates
// the result.
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2);
D3DXVECTOR3* D3DXVec3Add(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2);
D3DXVECTOR3* D3DXVec3Subtract(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2);
D3DXVECTOR3* D3DXVec3Scale(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, float s);
// V1 + s (V2 - V1): s = 0 gives V1 and s = 1 gives V2.
D3DXVECTOR3* D3DXVec3Lerp(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2, float s);
// A zero vector normalises to zero.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV);
// (x, y, z, 1) M.
D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM);
// (x, y, z, 1) M divided by its w.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM);
// (x, y, z, 0) M.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM);
// World, view and projection to viewport pixels and depth; a null matrix counts as identity.
D3DXVECTOR3* D3DXVec3Project(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DVIEWPORT9* pViewport,
                             const D3DXMATRIX* pProjection, const D3DXMATRIX* pView, const D3DXMATRIX* pWorld);
// The reverse of D3DXVec3Project: x and y are viewport pixels and z is the depth. Two calls for
// one pixel, at the near and far depths, give a picking ray.
D3DXVECTOR3* D3DXVec3Unproject(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DVIEWPORT9* pViewport,
                               const D3DXMATRIX* pProjection, const D3DXMATRIX* pView, const D3DXMATRIX* pWorld);
// Uses the vector's own w, where D3DXVec3Transform assumes 1, and does not divide by the resulting
// w.
D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV, const D3DXMATRIX* pM);

// ---- Matrices ------------------------------------------------------------------------------------

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* pOut);
bool D3DXMatrixIsIdentity(const D3DXMATRIX* pM);
// The result applies M1 first, then M2.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* pOut, const D3DXMATRIX* pM1, const D3DXMATRIX* pM2);
D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* pOut, const D3DXMATRIX* pM);
float D3DXMatrixDeterminant(const D3DXMATRIX* pM);
// Null (and pOut untouched) when the matrix cannot be inverted.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* pOut, float* pDeterminant, const D3DXMATRIX* pM);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* pOut, float x, float y, float z);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* pOut, float sx, float sy, float sz);
// Angles are in radians. In the row-vector form a quarter turn about z takes (1, 0, 0) to (0, 1,
// 0).
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* pOut, float fAngle);
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* pOut, float fAngle);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* pOut, float fAngle);
// Roll about z first, then pitch about x, then yaw about y.
D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* pOut, float fYaw, float fPitch, float fRoll);
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* pOut, const D3DXVECTOR3* pAxis, float fAngle);
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* pOut, const D3DXQUATERNION* pQ);
// Eye and target must differ, and the up vector must not be parallel to the view direction, or the
// cross products that build the axes vanish.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* pOut, const D3DXVECTOR3* pEye, const D3DXVECTOR3* pAt,
                               const D3DXVECTOR3* pUp);
// fFovY is the full vertical angle in radians and fAspect is width over height. Depth maps near to
// 0 and far to 1: with planes at 1 and 101, z = 1 gives (1.01 - 1.01) / 1 = 0 and z = 101 gives
// (102.01 - 1.01) / 101 = 1.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* pOut, float fFovY, float fAspect, float fZNear, float fZFar);
// Width and height are those of the view volume at the near plane, not of the screen.
D3DXMATRIX* D3DXMatrixPerspectiveLH(D3DXMATRIX* pOut, float fWidth, float fHeight, float fZNear, float fZFar);
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* pOut, float fWidth, float fHeight, float fZNear, float fZFar);
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* pOut, float fLeft, float fRight, float fBottom, float fTop,
                                       float fZNear, float fZFar);
// Scaling, then rotation about the centre, then translation (2D, in the xy plane); null arguments
// mean no scaling, centre (0, 0) and no translation.
D3DXMATRIX* D3DXMatrixTransformation2D(D3DXMATRIX* pOut, const D3DXVECTOR2* pScalingCenter, float fScalingRotation,
                                       const D3DXVECTOR2* pScaling, const D3DXVECTOR2* pRotationCenter, float fRotation,
                                       const D3DXVECTOR2* pTranslation);

// ---- Quaternions ---------------------------------------------------------------------------------

D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* pOut);
// For unit quaternions a negative result means the two lie on opposite halves, so one must be
// negated to interpolate along the shorter arc.
float D3DXQuaternionDot(const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2);
float D3DXQuaternionLength(const D3DXQUATERNION* pQ);
D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ);
// Negates x, y and z; for a unit quaternion this already is the inverse.
D3DXQUATERNION* D3DXQuaternionConjugate(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ);
D3DXQUATERNION* D3DXQuaternionInverse(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ);
// The rotation q1 followed by q2.
D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2);
D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* pOut, const D3DXVECTOR3* pAxis, float fAngle);
// Expects a pure rotation; scaling in the matrix has to be removed first.
D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* pOut, const D3DXMATRIX* pM);
// Angles combine in the same order as in D3DXMatrixRotationYawPitchRoll.
D3DXQUATERNION* D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* pOut, float fYaw, float fPitch, float fRoll);
// Spherical interpolation along the shorter arc.
D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2,
                                    float t);

// ---- Intersection --------------------------------------------------------------------------------

// Ray (position, direction) against triangle p0 p1 p2, both faces. On a hit the barycentric U, V
// (hit = p0 + U (p1 - p0) + V (p2 - p0)) and the distance in units of the direction's length.
BOOL D3DXIntersectTri(const D3DXVECTOR3* p0, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2, const D3DXVECTOR3* pRayPos,
                      const D3DXVECTOR3* pRayDir, float* pU, float* pV, float* pDist);

} // namespace plat
