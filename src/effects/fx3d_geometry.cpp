// Layer geometry of the text-defined effects: the quantities every layer shares, discs, sprites,
// cylinders and spheres, and the quad emitter that maps picture cells into the atlases.
#include <algorithm>
#include <cmath>

#include "core/game_clock.h"
#include "effects/fx3d_bones.h"
#include "effects/fx3d_math.h"
#include "effects/fx3d_node.h"
#include "rules/client_log.h"

using namespace fx3d;

// Turns one layer of a text-defined effect into textured quads for the current frame. BuildLayer
// checks the layer's time window, derives fade, growth and bone offset, then builds the shape here
// or hands it to a Build method for the other kinds. Discs, sprites, cylinders and spheres end in
// AddQuad, which scales and places the corners, picks the atlas cell and appends six vertices to a
// list. Cells 0 to 79 lie in five atlases of 4 by 4, and cells from 80 on in atlases of 8 by 8
// that start at slot 5.
int GetFx3DCellAtlas(int nCell) {
    return nCell < 80 ? nCell / 16 : (nCell - 80) / 64 + 5;
}

int GetFx3DCellIndex(int nCell) {
    return nCell < 80 ? nCell % 16 : (nCell - 80) % 64;
}

int GetFx3DAtlasGrid(int nSlot) {
    return nSlot <= 4 ? 4 : 8;
}

// Fast start and slow end: x = 0.5 already gives 1 - 0.125 = 0.875. Input outside 0 to 1 is
// clamped, so growth stops at its end value.
float EaseOutCubic(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    const float a = 1.0f - x;
    return 1.0f - a * a * a;
}

// Ramps up over the first fi and down over the last fo of the life u; the smaller ramp wins where
// they overlap. With the defaults, u = 0.05 gives 0.33 and u = 0.85 gives 0.5. A zero length
// switches its ramp off and avoids the division.
float GetFx3DLayerFade(const Fx3Layer& rLayer, float u) {
    float a = 1.0f;
    const float fi = rLayer.GetParam(kFxFi, 0.15f);
    const float fo = rLayer.GetParam(kFxFo, 0.3f);
    if (fi > 0.0f && u < fi) {
        a = u / fi;
    }
    if (fo > 0.0f && u > 1.0f - fo) {
        a = std::min(a, (1.0f - u) / fo);
    }
    return a < 0.0f ? 0.0f : a;
}

// Moves from y to the end height with a slow start, arriving when u reaches kFxMove. With the
// default 0.3, u = 0.15 gives c = 0.5 and so a quarter of the way.
float GetFx3DLayerHeight(const Fx3Layer& rLayer, float u) {
    const float y = rLayer.GetParam(kFxY, 0.0f);
    if (!rLayer.Has(kFxY1)) {
        return y;
    }
    const float c = std::clamp(u / std::max(0.01f, rLayer.GetParam(kFxMove, 0.3f)), 0.0f, 1.0f);
    return y + (rLayer.m_fParam[kFxY1] - y) * c * c;
}

Vector3 GetFx3DOrbitOffset(const Fx3Layer& rLayer, float fSeconds) {
    const float a = (rLayer.GetParam(kFxOrbPh, 0.0f) + rLayer.GetParam(kFxOrbSpd, 0.0f) * fSeconds) * kDegToRad;
    const float r = rLayer.GetParam(kFxOrb, 0.0f);
    return Vector3{rLayer.GetParam(kFxOx, 0.0f) + r * std::cos(a), 0.0f,
                   rLayer.GetParam(kFxOz, 0.0f) + r * std::sin(a)};
}

int Fx3DIntParam(const Fx3Layer& rLayer, int nIndex, float fDefault, int nLow, int nHigh) {
    float f = rLayer.GetParam(nIndex, fDefault);
    // std::clamp would let a NaN through, because its comparisons with NaN are false.
    if (std::isnan(f)) {
        f = fDefault;
    }
    // Clamped before the conversion: an out-of-range float turned into an int is undefined.
    return int(std::clamp(double(f), double(nLow), double(nHigh)));
}

void KXEffectFx3D::BuildLayer(const Fx3Layer& rLayer, float fScale) {
    const float t0 = rLayer.GetParam(kFxT, 0.0f);
    const float d = rLayer.GetParam(kFxD, 1000.0f);
    const float u = (m_fTime - t0) / d;
    // The test is negated so that a NaN also leaves here, as 0 / 0 gives when the duration is
    // zero.
    if (!(u >= 0.0f && u <= 1.0f)) {
        return;
    }
    // Only the presence of kFxPulse counts, not its value. The factor swings between 0.44 and 1.0
    // at 0.9 cycles per second.
    const float P =
        rLayer.Has(kFxPulse) ? 0.72f + 0.28f * std::sin(((m_fTime - t0) / 1000.0f) * 6.2831855f * 0.9f) : 1.0f;
    const float A = GetFx3DLayerFade(rLayer, u) * P;
    const float S = (m_fTime - t0) / 1000.0f;
    // Reset for each layer, since AddQuad adds this member to world-space corners and would
    // otherwise reuse the previous layer's bone.
    m_vBoneOffset = Vector3{};
    if (rLayer.Has(kFxBone)) {
        const Fx3DBoneRecord* pRecord = m_pOwnerObject != nullptr ? FindFx3DBoneRecord(m_pOwnerObject) : nullptr;
        const float fBone = rLayer.m_fParam[kFxBone];
        // The range is checked before the conversion, so the slot ends up in 0 to 63 and a NaN is
        // refused.
        if (pRecord == nullptr || !(fBone > -1.0f && fBone < 64.0f)) {
            return;
        }
        const int nSlot = int(fBone);
        // A layer bound to a bone is left out for this frame when its slot is invalid or the
        // record is more than 500 ms old.
        if (pRecord->m_abValid[nSlot] == 0 || GetGameTimeNow() - pRecord->m_dwTime > 500u) {
            return;
        }
        // Stored relative to the node, because AddQuad adds m_vPosition again; the sum is the
        // bone's position.
        m_vBoneOffset = Sub(pRecord->m_aPositions[nSlot], m_vPosition);
    }
    // Growth completes when u reaches kFxGrow; the lower bound of 0.01 prevents a division by
    // zero.
    const float G = EaseOutCubic(u / std::max(0.01f, rLayer.GetParam(kFxGrow, 0.35f)));
    const float r0 = rLayer.GetParam(kFxR0, 0.0f);
    const float r1 = rLayer.GetParam(kFxR1, r0);
    const float h0 = rLayer.GetParam(kFxH0, 0.0f);
    const float h1 = rLayer.GetParam(kFxH1, h0);
    const Vector3 rawRf{m_vCamRight.x, 0.0f, m_vCamRight.z};
    // The camera's right vector flattened to the ground plane; the tiny addend keeps the division
    // finite if that vector has no horizontal part.
    const Vector3 Rf = Mul(rawRf, 1.0f / (Length(rawRf) + 0.000000001f));
    switch (rLayer.m_nKind) {
    case kFx3DDisc:
    case kFx3DSprite: {
        const float r = r0 + (r1 - r0) * G;
        const float sw = rLayer.GetParam(kFxSwing, 0.0f) != 0.0f ? m_fSwingAngle : 0.0f;
        const float a = (rLayer.GetParam(kFxSpin, 0.0f) * S + rLayer.GetParam(kFxRot, 0.0f) + sw) * kDegToRad;
        const float H = GetFx3DLayerHeight(rLayer, u);
        const float C = r * std::cos(a);
        const float Sn = r * std::sin(a);
        const Vector3 O = GetFx3DOrbitOffset(rLayer, S);
        if (rLayer.m_nKind == kFx3DDisc) {
            // The corners of a flat square turned by a, where r is half the edge. For a = 0 and r
            // = 1 they are (-1,-1), (1,-1), (1,1) and (-1,1) in x and z.
            Vector3 c[4] = {{Sn - C, H, -Sn - C}, {C + Sn, H, Sn - C}, {C - Sn, H, Sn + C}, {-C - Sn, H, C - Sn}};
            const bool bTilt = rLayer.Has(kFxPitch) || rLayer.Has(kFxRoll);
            if (bTilt) {
                const float p = rLayer.GetParam(kFxPitch, 0.0f) * kDegToRad;
                const float q = rLayer.GetParam(kFxRoll, 0.0f) * kDegToRad;
                const float w = rLayer.GetParam(kFxPrec, 0.0f) * S * kDegToRad;
                // Turns about x, then z, then the vertical axis, around the disc's own centre: H
                // is taken off first and put back last. The orbit offset follows afterwards, so
                // tilting does not swing the disc off its orbit.
                for (Vector3& v : c) {
                    const float y0 = v.y - H;
                    const float y1 = y0 * std::cos(p) - v.z * std::sin(p);
                    const float z1 = y0 * std::sin(p) + v.z * std::cos(p);
                    const float x2 = v.x * std::cos(q) - y1 * std::sin(q);
                    const float y2 = v.x * std::sin(q) + y1 * std::cos(q);
                    const float x3 = x2 * std::cos(w) + z1 * std::sin(w);
                    const float z3 = -x2 * std::sin(w) + z1 * std::cos(w);
                    v = Vector3{x3, y2 + H, z3};
                }
            }
            for (Vector3& v : c) {
                v.x += O.x;
                v.z += O.z;
            }
            // Only an untilted disc below height 0.3 is passed as lying on the ground.
            AddQuad(c, 0.0f, 1.0f, 1.0f, 0.0f, A, rLayer, fScale, H < 0.3f && !bTilt);
        } else {
            // Sprites read kFxX and kFxZ on top of the orbit offset, whereas discs are placed by
            // the orbit offset alone.
            const Vector3 M{rLayer.GetParam(kFxX, 0.0f) + O.x, H, rLayer.GetParam(kFxZ, 0.0f) + O.z};
            const Vector3 A1 = Add(Mul(m_vCamRight, C), Mul(m_vCamUp, Sn));
            const Vector3 B1 = Sub(Mul(m_vCamUp, C), Mul(m_vCamRight, Sn));
            const Vector3 c[4] = {Sub(Sub(M, A1), B1), Sub(Add(M, A1), B1), Add(Add(M, A1), B1), Add(Sub(M, A1), B1)};
            AddQuad(c, 0.0f, 1.0f, 1.0f, 0.0f, A, rLayer, fScale, false);
        }
        return;
    }
    case kFx3DCyl: {
        const float r = r0 + (r1 - r0) * G;
        const float h = h0 + (h1 - h0) * G;
        const float top = rLayer.GetParam(kFxTop, 1.0f);
        const float yb = rLayer.GetParam(kFxY, 0.0f);
        const int seg = Fx3DIntParam(rLayer, kFxSeg, 24.0f, 3, kFx3DMaxSegments);
        const int rep = Fx3DIntParam(rLayer, kFxRep, 3.0f, 1, kFx3DMaxSegments);
        // Segments per copy of the picture: 24 segments with 3 repeats give 8. The minimum of 1
        // covers more repeats than segments, where i % k would divide by zero.
        const int k = std::max(1, seg / rep);
        const float b = rLayer.GetParam(kFxSpin, 0.0f) * S * kDegToRad;
        for (int i = 0; i < seg && !BuildSpent(); ++i) {
            const float a0 = float(i) / float(seg) * kTwoPi + b;
            const float a1 = float(i + 1) / float(seg) * kTwoPi + b;
            const float u0 = float(i % k) / float(k);
            // Adding 1 after the remainder lets the last segment of a copy end at 1 instead of
            // wrapping to 0: i = 7 with k = 8 runs from 0.875 to 1.
            const float u1 = float(i % k + 1) / float(k);
            const Vector3 c[4] = {{r * std::cos(a0), yb, r * std::sin(a0)},
                                  {r * std::cos(a1), yb, r * std::sin(a1)},
                                  {r * top * std::cos(a1), yb + h, r * top * std::sin(a1)},
                                  {r * top * std::cos(a0), yb + h, r * top * std::sin(a0)}};
            AddQuad(c, u0, 1.0f, u1, 0.0f, A, rLayer, fScale, false);
        }
        return;
    }
    case kFx3DSphere: {
        const float r = r0 + (r1 - r0) * G;
        const float yc = rLayer.GetParam(kFxY, 0.0f);
        const bool bHalf = rLayer.GetParam(kFxHalf, 0.0f) != 0.0f;
        const int rep = Fx3DIntParam(rLayer, kFxRep, 2.0f, 1, 20);
        const int k = std::max(1, 20 / rep);
        const float b = rLayer.GetParam(kFxSpin, 0.0f) * S * kDegToRad;
        // A half sphere starts at the equator, a full one at the lower pole; both spread their ten
        // bands up to the upper pole.
        const float L0 = bHalf ? 0.0f : -1.5707962f;
        auto P3 = [&](float lon, float lat) {
            return Vector3{r * std::cos(lon) * std::cos(lat), r * std::sin(lat) + yc,
                           r * std::sin(lon) * std::cos(lat)};
        };
        for (int j = 0; j < 10; ++j) {
            const float latA = (1.5707962f - L0) * float(j) / 10.0f + L0;
            const float latB = (1.5707962f - L0) * float(j + 1) / 10.0f + L0;
            for (int c = 0; c < 20 && !BuildSpent(); ++c) {
                const float lonA = float(c) / 20.0f * kTwoPi + b;
                const float lonB = float(c + 1) / 20.0f * kTwoPi + b;
                const float u0 = float(c % k) / float(k);
                const float u1 = float(c % k + 1) / float(k);
                const Vector3 q[4] = {P3(lonA, latA), P3(lonB, latA), P3(lonB, latB), P3(lonA, latB)};
                AddQuad(q, u0, 1.0f - float(j) / 10.0f, u1, 1.0f - float(j + 1) / 10.0f, A, rLayer, fScale, false);
            }
        }
        return;
    }
    case kFx3DCross:
        BuildCross(rLayer, fScale, A);
        return;
    case kFx3DBeam:
        BuildBeam(rLayer, fScale, A, S, G, h0, h1, Rf);
        return;
    case kFx3DHelix:
        BuildHelix(rLayer, fScale, A, S, G);
        return;
    case kFx3DPart:
        BuildPart(rLayer, fScale, A, Rf);
        return;
    case kFx3DStreak:
        BuildStreak(rLayer, fScale, A, G, h0, h1);
        return;
    default:
        return;
    }
}

void KXEffectFx3D::AddQuad(const Vector3 aCorners[4], float ua, float va, float ub, float vb, float fAlpha,
                           const Fx3Layer& rLayer, float fScale, bool bGround) {
    // TakeBuildStep comes first, so a quad too faint to draw still takes a step. The negated
    // comparison also drops a NaN alpha.
    if (!TakeBuildStep() || !(fAlpha > 0.004f)) {
        return;
    }
    // Quads are added whole or not at all. The first one over the limit is logged and pushes the
    // counter past the maximum, which keeps later quads from logging again while it stays there.
    if (m_uBuiltVertices + 6 > size_t(kFx3DMaxNodeVertices)) {
        if (m_uBuiltVertices <= size_t(kFx3DMaxNodeVertices)) {
            WriteLogLine("Effect %d: more than %d vertices in one frame, the rest is not drawn\r\n", m_nDefId,
                         kFx3DMaxNodeVertices);
            m_uBuiltVertices = size_t(kFx3DMaxNodeVertices) + 1;
        }
        return;
    }
    uint32_t dwColor = rLayer.m_dwColor;
    // Colour sets 5 to 8 select the alternate colours 0 to 3, in local space only; a layer without
    // that alternate keeps its main colour.
    if (m_bLocalSpace && m_nColorSet >= 5 && m_nColorSet <= 8 && rLayer.m_bHasColorN[m_nColorSet - 5]) {
        dwColor = rLayer.m_dwColorN[m_nColorSet - 5];
    }
    const float fA = std::min(1.0f, fAlpha * m_fAlphaScale);
    // Scales the layer's own alpha byte: 128 at fA = 0.5 becomes 64. A negative factor is caught
    // first, since converting a negative float to unsigned is undefined.
    const uint32_t uAlpha = fA > 0.0f ? uint32_t(float(dwColor >> 24) * fA) : 0u;
    const uint32_t dwVertexColor = (dwColor & 0x00FFFFFFu) | std::min(255u, uAlpha) << 24;
    const bool bGroundCounts = bGround && !m_bLocalSpace;
    const int nCell = rLayer.m_nCell;
    const int nSlot = std::clamp(GetFx3DCellAtlas(nCell), 0, 6);
    const int nIndex = GetFx3DCellIndex(nCell);
    const int m = GetFx3DAtlasGrid(nSlot);
    // Pulls the picture in by 1/1024 or 1/2048 of the atlas on each side, so filtering at a quad's
    // edge does not pick up the neighbouring cell.
    const float fInset = m == 4 ? 0.0009765625f : 0.00048828125f;
    const float fCell = 1.0f / float(m);
    // Cell 37 is index 5 of atlas 2, so column 1 and row 1 of a 4 by 4 grid, starting at 0.25,
    // 0.25.
    const float fU0 = float(nIndex % m) / float(m);
    const float fV0 = float(nIndex / m) / float(m);
    auto MapU = [&](float t) { return fU0 + fInset + (fCell - 2.0f * fInset) * t; };
    auto MapV = [&](float t) { return fV0 + fInset + (fCell - 2.0f * fInset) * t; };
    const float aU[4] = {MapU(ua), MapU(ub), MapU(ub), MapU(ua)};
    const float aV[4] = {MapV(va), MapV(va), MapV(vb), MapV(vb)};
    // Raises ground quads off the surface they would otherwise share. It is added after scaling,
    // so fScale does not change it.
    const float fLift = bGroundCounts ? (m_bGroundDepthTest ? 0.1f : 0.05f) : 0.0f;
    EffectVertex aV4[4];
    for (int i = 0; i < 4; ++i) {
        const Vector3& c = aCorners[i];
        if (m_bLocalSpace) {
            // y and z change places here: the height of the layer runs along the third axis of the
            // attach matrix.
            const plat::D3DXVECTOR3 in{c.x * fScale, c.z * fScale, c.y * fScale};
            plat::D3DXVECTOR3 out;
            plat::D3DXVec3TransformCoord(&out, &in, &m_matAttach);
            aV4[i].m_vPosition = Vector3{out.x, out.y, out.z};
        } else {
            aV4[i].m_vPosition = Vector3{c.x * fScale + m_vPosition.x + m_vBoneOffset.x,
                                         c.y * fScale + m_vPosition.y + fLift + m_vBoneOffset.y,
                                         c.z * fScale + m_vPosition.z + m_vBoneOffset.z};
        }
        aV4[i].m_dwColor = dwVertexColor;
        aV4[i].m_fU = aU[i];
        aV4[i].m_fV = aV[i];
    }
    // Lists 0 to 6 hold the ordinary quads by atlas slot, lists 7 to 13 the ground quads of the
    // same slots.
    std::vector<EffectVertex>& rList = m_aVertexLists[nSlot + (bGroundCounts ? 7 : 0)];
    for (int i : {0, 1, 2, 0, 2, 3}) {
        rList.push_back(aV4[i]);
    }
    m_uBuiltVertices += 6;
}
