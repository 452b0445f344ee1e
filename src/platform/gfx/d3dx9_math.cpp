// D3DX math stand-ins: row-vector matrices, vectors, quaternions, view and projection builders,
// viewport projection and the ray-triangle test.
#include "platform/gfx/d3dx9_math.h"

#include <cmath>
#include <cstring>

namespace plat {

// ---- Types ----

D3DXMATRIX::D3DXMATRIX(const float* pf) : D3DMATRIX{} {
    // pf must point to 16 readable floats, stored row by row.
    std::memcpy(m, pf, sizeof(m));
}

D3DXMATRIX::D3DXMATRIX(float f11, float f12, float f13, float f14, float f21, float f22, float f23, float f24,
                       float f31, float f32, float f33, float f34, float f41, float f42, float f43, float f44)
    : D3DMATRIX{} {
    const float a[16] = {f11, f12, f13, f14, f21, f22, f23, f24, f31, f32, f33, f34, f41, f42, f43, f44};
    std::memcpy(m, a, sizeof(m));
}

// With row vectors the left matrix acts first: v * (A * B) equals (v * A) * B.
D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& mat) const {
    D3DXMATRIX r;
    D3DXMatrixMultiply(&r, this, &mat);
    return r;
}

D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& mat) {
    // Output and left input are the same matrix here, which works because D3DXMatrixMultiply
    // builds its result in a local.
    D3DXMatrixMultiply(this, this, &mat);
    return *this;
}

D3DXMATRIX D3DXMATRIX::operator+(const D3DXMATRIX& mat) const {
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = m[i][j] + mat.m[i][j];
        }
    }
    return r;
}

D3DXMATRIX D3DXMATRIX::operator-(const D3DXMATRIX& mat) const {
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = m[i][j] - mat.m[i][j];
        }
    }
    return r;
}

D3DXMATRIX D3DXMATRIX::operator*(float f) const {
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = m[i][j] * f;
        }
    }
    return r;
}

// Compares bits, not values: 0.0 and -0.0 count as different, and a NaN equals a NaN with the same
// bits. There is no tolerance for rounding.
bool D3DXMATRIX::operator==(const D3DXMATRIX& mat) const {
    return std::memcmp(m, mat.m, sizeof(m)) == 0;
}

// The left rotation is applied first, in step with the matrix product.
D3DXQUATERNION D3DXQUATERNION::operator*(const D3DXQUATERNION& q) const {
    D3DXQUATERNION r;
    D3DXQuaternionMultiply(&r, this, &q);
    return r;
}

namespace {

uint32_t ToByte(float f) {
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0 and
    // never reaches the integer conversion.
    if (!(f > 0.0f)) {
        return 0;
    }
    if (f >= 1.0f) {
        return 255;
    }
    // Adding 0.5 rounds to nearest, so 0.5 gives 127.5 + 0.5 = 128. It also lets a byte divided by
    // 255 in the D3DXCOLOR constructor come back unchanged.
    return static_cast<uint32_t>(f * 255.0f + 0.5f);
}

} // namespace

// Unpacks alpha, red, green and blue from the high byte down: 0x80FF0000 becomes r = 1, g = b = 0
// and a = 128 / 255, about 0.502.
D3DXCOLOR::D3DXCOLOR(D3DCOLOR dw)
    : r(static_cast<float>((dw >> 16) & 0xFF) / 255.0f), g(static_cast<float>((dw >> 8) & 0xFF) / 255.0f),
      b(static_cast<float>(dw & 0xFF) / 255.0f), a(static_cast<float>(dw >> 24) / 255.0f) {}

// Channels outside 0 to 1 are clamped by ToByte, so overbright or negative colours do not spill
// into neighbouring bytes.
D3DXCOLOR::operator D3DCOLOR() const {
    return D3DCOLOR_ARGB(ToByte(a), ToByte(r), ToByte(g), ToByte(b));
}

// ---- Vectors ----

float D3DXVec2Length(const D3DXVECTOR2* pV) {
    return std::sqrt(pV->x * pV->x + pV->y * pV->y);
}

float D3DXVec2Dot(const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2) {
    return pV1->x * pV2->x + pV1->y * pV2->y;
}

D3DXVECTOR2* D3DXVec2Normalize(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV) {
    // A zero vector has no direction and comes back as zero rather than as the NaN of 0 / 0.
    // D3DXVec3Normalize follows the same rule, and the axis and look-at builders inherit it.
    const float fLen = D3DXVec2Length(pV);
    *pOut = fLen > 0.0f ? D3DXVECTOR2(pV->x / fLen, pV->y / fLen) : D3DXVECTOR2(0.0f, 0.0f);
    return pOut;
}

float D3DXVec3Length(const D3DXVECTOR3* pV) {
    return std::sqrt(D3DXVec3LengthSq(pV));
}

float D3DXVec3LengthSq(const D3DXVECTOR3* pV) {
    return pV->x * pV->x + pV->y * pV->y + pV->z * pV->z;
}

float D3DXVec3Dot(const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2) {
    return pV1->x * pV2->x + pV1->y * pV2->y + pV1->z * pV2->z;
}

// The result is built in a local before it is stored, so pOut may be one of the inputs. The cross
// product is not commutative: swapping pV1 and pV2 flips the sign, while X cross Y gives Z.
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2) {
    const D3DXVECTOR3 r(pV1->y * pV2->z - pV1->z * pV2->y, pV1->z * pV2->x - pV1->x * pV2->z,
                        pV1->x * pV2->y - pV1->y * pV2->x);
    *pOut = r;
    return pOut;
}

D3DXVECTOR3* D3DXVec3Add(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2) {
    *pOut = *pV1 + *pV2;
    return pOut;
}

D3DXVECTOR3* D3DXVec3Subtract(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2) {
    *pOut = *pV1 - *pV2;
    return pOut;
}

D3DXVECTOR3* D3DXVec3Scale(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, float s) {
    *pOut = *pV * s;
    return pOut;
}

D3DXVECTOR3* D3DXVec3Lerp(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2, float s) {
    *pOut = *pV1 + (*pV2 - *pV1) * s;
    return pOut;
}

// The length is taken before the output is written, which allows the in-place calls in
// D3DXMatrixLookAtLH.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV) {
    const float fLen = D3DXVec3Length(pV);
    *pOut = fLen > 0.0f ? *pV / fLen : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    return pOut;
}

// Treats the input as a point with w = 1, so the matrix's fourth row, the translation, is added in
// full. The resulting w is returned without dividing by it.
D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM) {
    const D3DXVECTOR3 v = *pV;
    *pOut = D3DXVECTOR4(v.x * pM->_11 + v.y * pM->_21 + v.z * pM->_31 + pM->_41,
                        v.x * pM->_12 + v.y * pM->_22 + v.z * pM->_32 + pM->_42,
                        v.x * pM->_13 + v.y * pM->_23 + v.z * pM->_33 + pM->_43,
                        v.x * pM->_14 + v.y * pM->_24 + v.z * pM->_34 + pM->_44);
    return pOut;
}

// Transforms as a point and divides by w, which is what turns a perspective matrix's output into
// normalised coordinates. With an affine matrix w is 1 and the division changes nothing. The
// caller must avoid points that land on w = 0, such as those in the camera plane of a perspective
// view.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM) {
    D3DXVECTOR4 r;
    D3DXVec3Transform(&r, pV, pM);
    *pOut = D3DXVECTOR3(r.x / r.w, r.y / r.w, r.z / r.w);
    return pOut;
}

// Leaves out the fourth row, so directions turn and scale but do not move. The result is not
// renormalised. Under non-uniform scaling, a surface normal stays perpendicular only if pM is the
// inverse transpose of the matrix used for the points.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM) {
    const D3DXVECTOR3 v = *pV;
    *pOut = D3DXVECTOR3(v.x * pM->_11 + v.y * pM->_21 + v.z * pM->_31, v.x * pM->_12 + v.y * pM->_22 + v.z * pM->_32,
                        v.x * pM->_13 + v.y * pM->_23 + v.z * pM->_33);
    return pOut;
}

// Unlike the three-component version, the translation row is weighted by the input's own w: w = 0
// gives a direction, w = 1 a point.
D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV, const D3DXMATRIX* pM) {
    const D3DXVECTOR4 v = *pV;
    *pOut = D3DXVECTOR4(v.x * pM->_11 + v.y * pM->_21 + v.z * pM->_31 + v.w * pM->_41,
                        v.x * pM->_12 + v.y * pM->_22 + v.z * pM->_32 + v.w * pM->_42,
                        v.x * pM->_13 + v.y * pM->_23 + v.z * pM->_33 + v.w * pM->_43,
                        v.x * pM->_14 + v.y * pM->_24 + v.z * pM->_34 + v.w * pM->_44);
    return pOut;
}

namespace {

// Builds world, then view, then projection, the order in which a row vector meets them. A null
// matrix counts as identity, so callers can leave out a stage.
D3DXMATRIX Combined(const D3DXMATRIX* pProjection, const D3DXMATRIX* pView, const D3DXMATRIX* pWorld) {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    if (pWorld != nullptr) {
        m = *pWorld;
    }
    if (pView != nullptr) {
        m *= *pView;
    }
    if (pProjection != nullptr) {
        m *= *pProjection;
    }
    return m;
}

} // namespace

D3DXVECTOR3* D3DXVec3Project(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DVIEWPORT9* pViewport,
                             const D3DXMATRIX* pProjection, const D3DXMATRIX* pView, const D3DXMATRIX* pWorld) {
    const D3DXMATRIX m = Combined(pProjection, pView, pWorld);
    D3DXVECTOR3 v;
    D3DXVec3TransformCoord(&v, pV, &m);
    // Maps -1..1 to pixels and flips y, since clip space points up and the screen points down. In
    // an 800x600 viewport at the origin, (0.5, 0.5) becomes x = 1.5 * 800 * 0.5 = 600 and y = 0.5
    // * 600 * 0.5 = 150. Without a viewport, the normalised coordinates are returned.
    if (pViewport != nullptr) {
        v.x = static_cast<float>(pViewport->X) + (1.0f + v.x) * static_cast<float>(pViewport->Width) * 0.5f;
        v.y = static_cast<float>(pViewport->Y) + (1.0f - v.y) * static_cast<float>(pViewport->Height) * 0.5f;
        v.z = pViewport->MinZ + v.z * (pViewport->MaxZ - pViewport->MinZ);
    }
    *pOut = v;
    return pOut;
}

D3DXVECTOR3* D3DXVec3Unproject(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DVIEWPORT9* pViewport,
                               const D3DXMATRIX* pProjection, const D3DXMATRIX* pView, const D3DXMATRIX* pWorld) {
    D3DXMATRIX m = Combined(pProjection, pView, pWorld);
    D3DXMATRIX inv;
    // If the combined matrix cannot be inverted, null is returned and pOut is left untouched, so
    // callers need to test the result.
    if (D3DXMatrixInverse(&inv, nullptr, &m) == nullptr) {
        return nullptr;
    }
    D3DXVECTOR3 v = *pV;
    // Undoes the viewport mapping of D3DXVec3Project: in the same 800x600 viewport, (600, 150)
    // returns to (0.5, 0.5). Width, height and the depth range MaxZ - MinZ must be non-zero, as
    // each is a divisor.
    if (pViewport != nullptr) {
        v.x = 2.0f * (v.x - static_cast<float>(pViewport->X)) / static_cast<float>(pViewport->Width) - 1.0f;
        v.y = 1.0f - 2.0f * (v.y - static_cast<float>(pViewport->Y)) / static_cast<float>(pViewport->Height);
        v.z = (v.z - pViewport->MinZ) / (pViewport->MaxZ - pViewport->MinZ);
    }
    D3DXVec3TransformCoord(pOut, &v, &inv);
    return pOut;
}

// ---- Matrices ----

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* pOut) {
    *pOut = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return pOut;
}

// An exact test through operator==, so a matrix that is identity only up to rounding, or that
// holds a -0.0, is reported as not identity.
bool D3DXMatrixIsIdentity(const D3DXMATRIX* pM) {
    D3DXMATRIX id;
    D3DXMatrixIdentity(&id);
    return *pM == id;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* pOut, const D3DXMATRIX* pM1, const D3DXMATRIX* pM2) {
    // Each result element reads a whole row and column of the inputs, so writing straight into
    // pOut would spoil later elements whenever pOut is also pM1 or pM2.
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = pM1->m[i][0] * pM2->m[0][j] + pM1->m[i][1] * pM2->m[1][j] + pM1->m[i][2] * pM2->m[2][j] +
                        pM1->m[i][3] * pM2->m[3][j];
        }
    }
    *pOut = r;
    return pOut;
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* pOut, const D3DXMATRIX* pM) {
    // The local allows an in-place transpose, where direct writes would overwrite elements not yet
    // read.
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = pM->m[j][i];
        }
    }
    *pOut = r;
    return pOut;
}

namespace {

// Cofactor expansion in doubles; returns the determinant and fills the adjugate.
double Adjugate(const D3DXMATRIX& a, double adj[4][4]) {
    double m[4][4];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            m[i][j] = a.m[i][j];
        }
    }
    // s0 to s5 are the 2x2 determinants of the top two rows, and c0 to c5 those of the bottom two.
    // The digit names the column pair in both sets: 0 is (0,1), 1 is (0,2), 2 is (0,3), 3 is
    // (1,2), 4 is (1,3) and 5 is (2,3). Sharing them avoids computing sixteen separate 3x3
    // determinants.
    const double s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    const double s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    const double s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    const double s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    const double s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    const double s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    const double c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    const double c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    const double c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    const double c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    const double c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    const double c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    // The entries are already transposed: adj[i][j] is the signed cofactor of element (j, i), so
    // the inverse is adj / det with no further swap.
    adj[0][0] = m[1][1] * c5 - m[1][2] * c4 + m[1][3] * c3;
    adj[0][1] = -m[0][1] * c5 + m[0][2] * c4 - m[0][3] * c3;
    adj[0][2] = m[3][1] * s5 - m[3][2] * s4 + m[3][3] * s3;
    adj[0][3] = -m[2][1] * s5 + m[2][2] * s4 - m[2][3] * s3;
    adj[1][0] = -m[1][0] * c5 + m[1][2] * c2 - m[1][3] * c1;
    adj[1][1] = m[0][0] * c5 - m[0][2] * c2 + m[0][3] * c1;
    adj[1][2] = -m[3][0] * s5 + m[3][2] * s2 - m[3][3] * s1;
    adj[1][3] = m[2][0] * s5 - m[2][2] * s2 + m[2][3] * s1;
    adj[2][0] = m[1][0] * c4 - m[1][1] * c2 + m[1][3] * c0;
    adj[2][1] = -m[0][0] * c4 + m[0][1] * c2 - m[0][3] * c0;
    adj[2][2] = m[3][0] * s4 - m[3][1] * s2 + m[3][3] * s0;
    adj[2][3] = -m[2][0] * s4 + m[2][1] * s2 - m[2][3] * s0;
    adj[3][0] = -m[1][0] * c3 + m[1][1] * c1 - m[1][2] * c0;
    adj[3][1] = m[0][0] * c3 - m[0][1] * c1 + m[0][2] * c0;
    adj[3][2] = -m[3][0] * s3 + m[3][1] * s1 - m[3][2] * s0;
    adj[3][3] = m[2][0] * s3 - m[2][1] * s1 + m[2][2] * s0;
    // Pairs each top minor with the bottom minor of the two remaining columns. For a diagonal of
    // 2, 3, 4, 1 only s0 * c5 = 6 * 4 = 24 is non-zero.
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

} // namespace

float D3DXMatrixDeterminant(const D3DXMATRIX* pM) {
    double adj[4][4];
    return static_cast<float>(Adjugate(*pM, adj));
}

D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* pOut, float* pDeterminant, const D3DXMATRIX* pM) {
    double adj[4][4];
    const double det = Adjugate(*pM, adj);
    // The determinant is reported before the singularity test, so the caller gets it even when the
    // function returns null.
    if (pDeterminant != nullptr) {
        *pDeterminant = static_cast<float>(det);
    }
    // Only an exact zero or a non-finite determinant is refused; a nearly singular matrix is still
    // inverted, with large elements. No fixed threshold is used, so a uniformly tiny but valid
    // scaling is not mistaken for a singular matrix. On refusal pOut keeps its old contents.
    if (det == 0.0 || !std::isfinite(det)) {
        return nullptr;
    }
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // For a uniform scaling by 2, adj[0][0] is 4 and det is 8, giving 0.5. The division is
            // done in doubles and narrowed to float last.
            r.m[i][j] = static_cast<float>(adj[i][j] / det);
        }
    }
    *pOut = r;
    return pOut;
}

// The offset sits in the fourth row, as row vectors require; in the fourth column it would alter w
// instead.
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* pOut, float x, float y, float z) {
    *pOut = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
    return pOut;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* pOut, float sx, float sy, float sz) {
    *pOut = D3DXMATRIX(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
    return pOut;
}

// A positive angle in radians turns +Y towards +Z: at a quarter turn the second row becomes (0, 0,
// 1).
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* pOut, float a) {
    const float c = std::cos(a), s = std::sin(a);
    *pOut = D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
    return pOut;
}

// A positive angle turns +Z towards +X, which is why the minus sign sits in the first row here and
// in a later row for the X and Z rotations.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* pOut, float a) {
    const float c = std::cos(a), s = std::sin(a);
    *pOut = D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
    return pOut;
}

// A positive angle turns +X towards +Y. In screen space, where y grows downwards, that looks
// clockwise; D3DXMatrixTransformation2D relies on this for sprites.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* pOut, float a) {
    const float c = std::cos(a), s = std::sin(a);
    *pOut = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return pOut;
}

// Applies roll about Z first, then pitch about X, then yaw about Y. Rotations do not commute, so
// another product order gives a different orientation.
D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* pOut, float fYaw, float fPitch, float fRoll) {
    D3DXMATRIX z, x, y;
    D3DXMatrixRotationZ(&z, fRoll);
    D3DXMatrixRotationX(&x, fPitch);
    D3DXMatrixRotationY(&y, fYaw);
    *pOut = z * x * y;
    return pOut;
}

D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* pOut, const D3DXVECTOR3* pAxis, float fAngle) {
    D3DXVECTOR3 v;
    // The axis may have any non-zero length. A zero axis stays zero, and the result is then
    // cos(fAngle) on the diagonal, which is not a rotation in general.
    D3DXVec3Normalize(&v, pAxis);
    const float c = std::cos(fAngle), s = std::sin(fAngle), t = 1.0f - c;
    *pOut = D3DXMATRIX(t * v.x * v.x + c, t * v.x * v.y + s * v.z, t * v.x * v.z - s * v.y, 0, t * v.x * v.y - s * v.z,
                       t * v.y * v.y + c, t * v.y * v.z + s * v.x, 0, t * v.x * v.z + s * v.y, t * v.y * v.z - s * v.x,
                       t * v.z * v.z + c, 0, 0, 0, 0, 1);
    return pOut;
}

// Expects a unit quaternion, as nothing is normalised here. For z = w = 0.7071 the first row is (1
// - 2 * 0.5, 2 * 0.5, 0) = (0, 1, 0), the quarter turn from +X to +Y that D3DXMatrixRotationZ also
// gives.
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* pOut, const D3DXQUATERNION* pQ) {
    const float x = pQ->x, y = pQ->y, z = pQ->z, w = pQ->w;
    *pOut = D3DXMATRIX(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0, 2 * (x * y - z * w),
                       1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0, 2 * (x * z + y * w), 2 * (y * z - x * w),
                       1 - 2 * (x * x + y * y), 0, 0, 0, 0, 1);
    return pOut;
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* pOut, const D3DXVECTOR3* pEye, const D3DXVECTOR3* pAt,
                               const D3DXVECTOR3* pUp) {
    // The view direction becomes +Z, as a left-handed view requires. pEye and pAt must differ, or
    // this axis and the two derived from it are all zero.
    D3DXVECTOR3 zaxis = *pAt - *pEye;
    D3DXVec3Normalize(&zaxis, &zaxis);
    D3DXVECTOR3 xaxis;
    // Up cross forward gives the right-hand axis. pUp need not be perpendicular to the view or of
    // unit length, but it must not be parallel to the view: the cross product is then zero and the
    // matrix loses two of its axes.
    D3DXVec3Cross(&xaxis, pUp, &zaxis);
    D3DXVec3Normalize(&xaxis, &xaxis);
    D3DXVECTOR3 yaxis;
    // No normalising is needed, because zaxis and xaxis are already perpendicular unit vectors.
    // The axes fill the columns of the matrix, and the negated dot products in the last row move
    // the eye to the origin.
    D3DXVec3Cross(&yaxis, &zaxis, &xaxis);
    *pOut = D3DXMATRIX(xaxis.x, yaxis.x, zaxis.x, 0, xaxis.y, yaxis.y, zaxis.y, 0, xaxis.z, yaxis.z, zaxis.z, 0,
                       -D3DXVec3Dot(&xaxis, pEye), -D3DXVec3Dot(&yaxis, pEye), -D3DXVec3Dot(&zaxis, pEye), 1);
    return pOut;
}

// The vertical angle sets yScale and the aspect ratio, width over height, narrows x: 90 degrees
// and an aspect of 2 give 1 and 0.5. Output w is the view-space z, and depth runs from 0 at zn to
// 1 at zf. With zn = 1 and zf = 101 the terms are 1.01 and -1.01, so z = 1 gives 0 and z = 101
// gives 102.01 - 1.01 = 101, divided by w = 101. zn and zf must differ.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* pOut, float fFovY, float fAspect, float zn, float zf) {
    const float yScale = 1.0f / std::tan(fFovY * 0.5f);
    const float xScale = yScale / fAspect;
    *pOut = D3DXMATRIX(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, zf / (zf - zn), 1, 0, 0, -zn * zf / (zf - zn), 0);
    return pOut;
}

// Here w and h are the size of the view volume at the near plane: a point at x = w / 2, z = zn
// comes out as zn, and dividing by w = zn gives 1.
D3DXMATRIX* D3DXMatrixPerspectiveLH(D3DXMATRIX* pOut, float w, float h, float zn, float zf) {
    *pOut = D3DXMATRIX(2 * zn / w, 0, 0, 0, 0, 2 * zn / h, 0, 0, 0, 0, zf / (zf - zn), 1, 0, 0, zn * zf / (zn - zf), 0);
    return pOut;
}

// Output w stays 1, so size does not shrink with distance and depth is linear: zn maps to 0 and zf
// to 1.
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* pOut, float w, float h, float zn, float zf) {
    *pOut = D3DXMATRIX(2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1 / (zf - zn), 0, 0, 0, zn / (zn - zf), 1);
    return pOut;
}

// Maps l to -1 and r to 1, and likewise b and t. With l = 0 and r = 800, x becomes x / 400 - 1.
// Passing b = 600 and t = 0 makes y grow downwards, with y = 0 at the top edge. Opposite edges
// must differ, since their differences are divisors.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* pOut, float l, float r, float b, float t, float zn, float zf) {
    *pOut = D3DXMATRIX(2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, 1 / (zf - zn), 0, (l + r) / (l - r),
                       (t + b) / (b - t), zn / (zn - zf), 1);
    return pOut;
}

D3DXMATRIX* D3DXMatrixTransformation2D(D3DXMATRIX* pOut, const D3DXVECTOR2* pScalingCenter, float fScalingRotation,
                                       const D3DXVECTOR2* pScaling, const D3DXVECTOR2* pRotationCenter, float fRotation,
                                       const D3DXVECTOR2* pTranslation) {
    // Null arguments become neutral values: centres and translation of zero, scaling of one.
    const D3DXVECTOR2 sc = pScalingCenter != nullptr ? *pScalingCenter : D3DXVECTOR2(0, 0);
    const D3DXVECTOR2 s = pScaling != nullptr ? *pScaling : D3DXVECTOR2(1, 1);
    const D3DXVECTOR2 rc = pRotationCenter != nullptr ? *pRotationCenter : D3DXVECTOR2(0, 0);
    const D3DXVECTOR2 t = pTranslation != nullptr ? *pTranslation : D3DXVECTOR2(0, 0);
    D3DXMATRIX m, tmp;
    // Scaling about the scaling centre along axes turned by the scaling rotation.
    D3DXMatrixTranslation(&m, -sc.x, -sc.y, 0);
    // Turns the scaling axes onto x and y, so that a plain scaling can be applied before the
    // opposite turn puts them back. At a scaling rotation of zero both turns are identities.
    D3DXMatrixRotationZ(&tmp, -fScalingRotation);
    m *= tmp;
    D3DXMatrixScaling(&tmp, s.x, s.y, 1);
    m *= tmp;
    D3DXMatrixRotationZ(&tmp, fScalingRotation);
    m *= tmp;
    // Joins two moves in one: back from the scaling centre, then to the rotation centre as origin.
    D3DXMatrixTranslation(&tmp, sc.x - rc.x, sc.y - rc.y, 0);
    m *= tmp;
    // Rotation about the rotation centre, then the translation.
    D3DXMatrixRotationZ(&tmp, fRotation);
    m *= tmp;
    // Undoes the shift to the rotation centre and adds the translation. With scaling (2, 2),
    // rotation centre (10, 0), a quarter turn and translation (100, 50), the point (10, 0) scales
    // to (20, 0), shifts to (10, 0), turns to (0, 10) and ends at (110, 60).
    D3DXMatrixTranslation(&tmp, rc.x + t.x, rc.y + t.y, 0);
    m *= tmp;
    *pOut = m;
    return pOut;
}

// ---- Quaternions ----

D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* pOut) {
    *pOut = D3DXQUATERNION(0, 0, 0, 1);
    return pOut;
}

float D3DXQuaternionDot(const D3DXQUATERNION* a, const D3DXQUATERNION* b) {
    return a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
}

float D3DXQuaternionLength(const D3DXQUATERNION* pQ) {
    return std::sqrt(D3DXQuaternionDot(pQ, pQ));
}

// A zero quaternion stays all zero and does not become the identity (0, 0, 0, 1).
D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ) {
    const float fLen = D3DXQuaternionLength(pQ);
    *pOut = fLen > 0.0f ? *pQ * (1.0f / fLen) : D3DXQUATERNION(0, 0, 0, 0);
    return pOut;
}

// Negating the vector part reverses the rotation; for a unit quaternion this is already the
// inverse.
D3DXQUATERNION* D3DXQuaternionConjugate(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ) {
    *pOut = D3DXQUATERNION(-pQ->x, -pQ->y, -pQ->z, pQ->w);
    return pOut;
}

D3DXQUATERNION* D3DXQuaternionInverse(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ) {
    // This is the squared length, which is the divisor an inverse needs: (0, 0, 0, 2) gives 2 * (1
    // / 4) = 0.5 for w. A zero quaternion falls through to its conjugate, so nothing is divided by
    // zero.
    const float fNorm = D3DXQuaternionDot(pQ, pQ);
    D3DXQUATERNION c;
    D3DXQuaternionConjugate(&c, pQ);
    *pOut = fNorm > 0.0f ? c * (1.0f / fNorm) : c;
    return pOut;
}

// Both inputs are copied before the output is written, so pOut may be either of them. The argument
// order matches D3DXMatrixMultiply, so a chain of quaternions and the same chain of matrices
// describe one rotation.
D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2) {
    // Out = Q2 Q1 in Hamilton's product: first Q1, then Q2.
    const D3DXQUATERNION a = *pQ2, b = *pQ1;
    *pOut =
        D3DXQUATERNION(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                       a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
    return pOut;
}

D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* pOut, const D3DXVECTOR3* pAxis, float fAngle) {
    D3DXVECTOR3 v;
    D3DXVec3Normalize(&v, pAxis);
    // A quaternion stores half the angle: a quarter turn about Z gives z = w = 0.7071. The axis is
    // normalised first, so its length does not affect the result.
    const float s = std::sin(fAngle * 0.5f);
    *pOut = D3DXQUATERNION(v.x * s, v.y * s, v.z * s, std::cos(fAngle * 0.5f));
    return pOut;
}

// Expects a pure rotation; scaling in the upper 3x3 part distorts the result. The branches derive
// a different component from the diagonal first and divide by four times its size, choosing one
// that is not close to zero so the division stays accurate.
D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* pOut, const D3DXMATRIX* pM) {
    const D3DXMATRIX& m = *pM;
    const float fTrace = m._11 + m._22 + m._33;
    D3DXQUATERNION q;
    if (fTrace > 0.0f) {
        // Here s is 4w. The identity has trace 3, so s = sqrt(4) * 2 = 4 and w = 0.25 * 4 = 1.
        const float s = std::sqrt(fTrace + 1.0f) * 2.0f;
        q = D3DXQUATERNION((m._23 - m._32) / s, (m._31 - m._13) / s, (m._12 - m._21) / s, 0.25f * s);
    } else if (m._11 > m._22 && m._11 > m._33) {
        // Here s is 4x. A half turn about X has the diagonal 1, -1, -1 and w = 0, so dividing by w
        // is impossible, while s = sqrt(4) * 2 = 4 gives x = 1.
        const float s = std::sqrt(1.0f + m._11 - m._22 - m._33) * 2.0f;
        q = D3DXQUATERNION(0.25f * s, (m._12 + m._21) / s, (m._31 + m._13) / s, (m._23 - m._32) / s);
    } else if (m._22 > m._33) {
        const float s = std::sqrt(1.0f + m._22 - m._11 - m._33) * 2.0f;
        q = D3DXQUATERNION((m._12 + m._21) / s, 0.25f * s, (m._23 + m._32) / s, (m._31 - m._13) / s);
    } else {
        // Here s is 4z. This last branch also takes ties between the second and third diagonal
        // elements.
        const float s = std::sqrt(1.0f + m._33 - m._11 - m._22) * 2.0f;
        q = D3DXQUATERNION((m._31 + m._13) / s, (m._23 + m._32) / s, 0.25f * s, (m._12 - m._21) / s);
    }
    *pOut = q;
    return pOut;
}

// Goes through the matrix, so the roll, pitch, yaw order is the same as in
// D3DXMatrixRotationYawPitchRoll by construction. The sign of the result depends on the branch
// taken in the conversion; q and -q stand for the same rotation.
D3DXQUATERNION* D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* pOut, float fYaw, float fPitch, float fRoll) {
    D3DXMATRIX m;
    D3DXMatrixRotationYawPitchRoll(&m, fYaw, fPitch, fRoll);
    return D3DXQuaternionRotationMatrix(pOut, &m);
}

// Both inputs should be unit quaternions, as the dot product is used as the cosine of the angle
// between them.
D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2,
                                    float t) {
    float fDot = D3DXQuaternionDot(pQ1, pQ2);
    float fSign = 1.0f;
    // q and -q are the same rotation, so a negative dot product means that the negated second
    // quaternion is nearer. Flipping its weight avoids turning the long way round.
    if (fDot < 0.0f) {
        fSign = -1.0f; // the other end of the shorter arc
        fDot = -fDot;
    }
    float w1 = 1.0f - t;
    float w2 = t;
    // Below about 2.6 degrees of arc the sine in the divisor nears zero, so the linear weights set
    // above are kept. This also keeps acos away from a dot product that rounding has pushed above
    // 1. Otherwise the weights follow the arc: for a 90 degree arc at t = 0.5 both are 0.7071.
    if (1.0f - fDot > 0.001f) {
        const float fTheta = std::acos(fDot);
        const float fSin = std::sin(fTheta);
        w1 = std::sin(fTheta * (1.0f - t)) / fSin;
        w2 = std::sin(fTheta * t) / fSin;
    }
    *pOut = *pQ1 * w1 + *pQ2 * (w2 * fSign);
    return pOut;
}

// ---- Intersection ----

BOOL D3DXIntersectTri(const D3DXVECTOR3* p0, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2, const D3DXVECTOR3* pRayPos,
                      const D3DXVECTOR3* pRayDir, float* pU, float* pV, float* pDist) {
    // Solves for the hit directly in terms of the two edges from p0, without first computing the
    // triangle's plane. The hit point is p0 + u * e1 + v * e2.
    const D3DXVECTOR3 e1 = *p1 - *p0;
    const D3DXVECTOR3 e2 = *p2 - *p0;
    D3DXVECTOR3 p;
    D3DXVec3Cross(&p, pRayDir, &e2);
    // The sign tells which side the ray comes from. Testing the absolute value accepts both, so
    // back faces are hit too. The cutoff is absolute, so it also depends on the lengths of the
    // edges and of the ray direction.
    const float fDet = D3DXVec3Dot(&e1, &p);
    if (std::fabs(fDet) < 1e-12f) {
        return FALSE; // the ray runs parallel to the triangle
    }
    const float fInv = 1.0f / fDet;
    const D3DXVECTOR3 tv = *pRayPos - *p0;
    const float u = D3DXVec3Dot(&tv, &p) * fInv;
    if (u < 0.0f || u > 1.0f) {
        return FALSE;
    }
    D3DXVECTOR3 q;
    D3DXVec3Cross(&q, &tv, &e1);
    const float v = D3DXVec3Dot(pRayDir, &q) * fInv;
    // u and v are each at least 0 and together at most 1 inside the triangle; a sum above 1 lies
    // beyond the edge from p1 to p2.
    if (v < 0.0f || u + v > 1.0f) {
        return FALSE;
    }
    // Measured in multiples of pRayDir's length, so it is a true distance only for a unit
    // direction. For the triangle (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25, 0.25, -1) along
    // +Z, fDet is -1, u and v are 0.25 and fDist is 1.
    const float fDist = D3DXVec3Dot(&e2, &q) * fInv;
    if (fDist < 0.0f) {
        return FALSE; // behind the ray's start
    }
    // The outputs are optional and are written only on a hit; after a miss they keep their
    // previous values.
    if (pU != nullptr) {
        *pU = u;
    }
    if (pV != nullptr) {
        *pV = v;
    }
    if (pDist != nullptr) {
        *pDist = fDist;
    }
    return TRUE;
}

} // namespace plat
