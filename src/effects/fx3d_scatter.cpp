// Scattered and ribbon layers of the text-defined effects: crossed blades, beams, helices, particles and
// streaks.
#include <algorithm>
#include <climits>
#include <cmath>

#include "effects/fx3d_math.h"
#include "effects/fx3d_node.h"

using namespace fx3d;

// Turns the parameters of five layer kinds into quads for AddQuad, with shapes computed from the
// current time and no state kept between builds. Crossed blades and particles restart their
// generator from the layer's seed on each build, so an element gets the same numbers every frame
// and moves smoothly. That makes the number and order of Next calls part of an effect's look.
// Counts are clamped, and the loops stop early once the node's build budget is spent.
void KXEffectFx3D::BuildCross(const Fx3Layer& rLayer, float fScale, float A) {
    Fx3DRandom rng;
    rng.Seed(Fx3DIntParam(rLayer, kFxSeed, 1.0f, INT32_MIN, INT32_MAX));
    const int n = Fx3DIntParam(rLayer, kFxN, 1.0f, 0, kFx3DMaxElements);
    // At least one sheet, because the angle between sheets is divided by k.
    const int k = Fx3DIntParam(rLayer, kFxK, 2.0f, 1, kFx3DMaxSheets);
    const float R = rLayer.GetParam(kFxBigR, 0.0f);
    const float w = rLayer.GetParam(kFxW, 1.0f);
    const float t0 = rLayer.GetParam(kFxT, 0.0f);
    const float d = rLayer.GetParam(kFxD, 1000.0f);
    const float h0 = rLayer.GetParam(kFxH0, 0.0f);
    // Without its own end height a blade keeps its start height.
    const float h1 = rLayer.GetParam(kFxH1, h0);
    // The floor keeps the division by fGrow below away from zero.
    const float fGrow = std::max(0.01f, rLayer.GetParam(kFxGrow, 0.35f));
    for (int i = 0; i < n && TakeBuildStep(); ++i) {
        const float theta = rng.Next() * kTwoPi;
        // The square root spreads blades evenly over the disc's area: a draw of 0.25 lands at half
        // of R, which encloses a quarter of the area. With R at zero no number is drawn, so giving
        // a layer a radius reshuffles its blades.
        const float rho = R > 0.0f ? std::sqrt(rng.Next()) * R : 0.0f;
        const float q = rng.Next() * rLayer.GetParam(kFxStagger, 0.0f);
        const float f = rng.Next();
        // A signed lean, from minus half to just under half the tilt value, later multiplied by
        // the blade's height.
        const float l = (rng.Next() - 0.5f) * rLayer.GetParam(kFxTilt, 0.0f);
        const float phi = rng.Next() * 3.1415927f;
        const float px = rho * std::cos(theta);
        const float pz = rho * std::sin(theta);
        const float ui = (m_fTime - t0 - q) / d;
        // Skips a blade whose staggered start has not come. The negated test also rejects NaN,
        // which 0 / 0 gives when d is zero. The blade's random numbers are already drawn, so the
        // following blades are unaffected.
        if (!(ui >= 0.0f)) {
            continue;
        }
        // With d 1000 and the default grow of 0.35, the ratio reaches one 350 ms after the blade's
        // start.
        const float Gi = EaseOutCubic(ui / fGrow);
        // The random factor runs from 0.7 to just under 1.3, so blades differ in height.
        const float hb = (h0 + (h1 - h0) * Gi) * (f * 0.6f + 0.7f);
        const float yb = GetFx3DLayerHeight(rLayer, std::min(1.0f, ui));
        const float fAlpha = GetFx3DLayerFade(rLayer, std::min(1.0f, ui)) * A;
        for (int j = 0; j < k && !BuildSpent(); ++j) {
            // Sheets share out half a turn, since a sheet extends to both sides of its axis: two
            // sheets stand 90 degrees apart.
            const float beta = float(j) * 3.1415927f / float(k) + phi;
            const float wx = std::cos(beta) * w / 2.0f;
            const float wz = std::sin(beta) * w / 2.0f;
            // Only the two top corners get this shift, which leans the blade along its own
            // direction from the center.
            const float tx = std::cos(theta) * l * hb;
            const float tz = std::sin(theta) * l * hb;
            const Vector3 c[4] = {{px - wx, yb, pz - wz},
                                  {px + wx, yb, pz + wz},
                                  {px + wx + tx, yb + hb, pz + wz + tz},
                                  {px - wx + tx, yb + hb, pz - wz + tz}};
            AddQuad(c, 0.0f, 1.0f, 1.0f, 0.0f, fAlpha, rLayer, fScale, false);
        }
    }
}

// Sets n upright quads evenly on a circle of radius R, with their width along Rf and their height
// moving from h0 to h1 as G goes from 0 to 1.
void KXEffectFx3D::BuildBeam(const Fx3Layer& rLayer, float fScale, float A, float S, float G, float h0, float h1,
                             const Vector3& Rf) {
    const int n = Fx3DIntParam(rLayer, kFxN, 1.0f, 0, kFx3DMaxElements);
    const float R = rLayer.GetParam(kFxBigR, 0.0f);
    const float w = rLayer.GetParam(kFxW, 1.0f);
    const float h = h0 + (h1 - h0) * G;
    const float yb = rLayer.GetParam(kFxY, 0.0f);
    // Spin is in degrees per second: 90 with S at 2 turns the ring by half a circle.
    const float b = rLayer.GetParam(kFxSpin, 0.0f) * S * kDegToRad;
    const Vector3 O = GetFx3DOrbitOffset(rLayer, S);
    const Vector3 V = Mul(Rf, w / 2.0f);
    const Vector3 U{0.0f, h, 0.0f};
    for (int i = 0; i < n && !BuildSpent(); ++i) {
        const float a = float(i) / float(n) * kTwoPi + b;
        // Only x and z of the orbit offset are used; the height comes from the layer's y value.
        const Vector3 F{R * std::cos(a) + O.x, yb, R * std::sin(a) + O.z};
        const Vector3 c[4] = {Sub(F, V), Add(F, V), Add(Add(F, V), U), Add(Sub(F, V), U)};
        AddQuad(c, 0.0f, 1.0f, 1.0f, 0.0f, A, rLayer, fScale, false);
    }
}

// Winds upright ribbon strips around the vertical axis. The end of one segment is computed like
// the start of the next, so a strand has no gaps.
void KXEffectFx3D::BuildHelix(const Fx3Layer& rLayer, float fScale, float A, float S, float G) {
    const float rr = rLayer.GetParam(kFxR, 1.0f);
    const float hh = rLayer.GetParam(kFxH, 3.0f) * G;
    const float turns = rLayer.GetParam(kFxTurns, 2.0f);
    const float w = rLayer.GetParam(kFxW, 0.4f);
    const int seg = Fx3DIntParam(rLayer, kFxSeg, 48.0f, 4, kFx3DMaxSegments);
    const int strands = Fx3DIntParam(rLayer, kFxStrands, 1.0f, 1, kFx3DMaxStrands);
    const float b = rLayer.GetParam(kFxSpin, 0.0f) * S * kDegToRad;
    const float yb = rLayer.GetParam(kFxY, 0.0f);
    const float shrink = rLayer.GetParam(kFxShrink, 0.0f);
    for (int s = 0; s < strands && !BuildSpent(); ++s) {
        const float fBase = float(s) * kTwoPi / float(strands) + b;
        for (int m = 0; m < seg && !BuildSpent(); ++m) {
            const float f0 = float(m) / float(seg);
            const float f1 = float(m + 1) / float(seg);
            // With the default 2 turns and 48 segments, a segment covers 15 degrees.
            const float a0 = fBase + f0 * turns * kTwoPi;
            const float a1 = fBase + f1 * turns * kTwoPi;
            // Shrink narrows the radius towards the top: rr 2 with shrink 0.5 ends at radius 1,
            // and shrink 1 ends in a point.
            const float q0 = (1.0f - f0 * shrink) * rr;
            const float q1 = (1.0f - f1 * shrink) * rr;
            // Half the width is taken off so that the ribbon is centered on its path.
            const float e0 = f0 * hh + yb - w / 2.0f;
            const float e1 = f1 * hh + yb - w / 2.0f;
            const Vector3 c[4] = {{q0 * std::cos(a0), e0, q0 * std::sin(a0)},
                                  {q1 * std::cos(a1), e1, q1 * std::sin(a1)},
                                  {q1 * std::cos(a1), e1 + w, q1 * std::sin(a1)},
                                  {q0 * std::cos(a0), e0 + w, q0 * std::sin(a0)}};
            // The texture runs once along the strand, and the last third fades out: at f0 0.9 the
            // alpha is 0.3 of A.
            AddQuad(c, f0, 1.0f, f1, 0.0f, A * std::min(1.0f, (1.0f - f0) * 3.0f), rLayer, fScale, false);
        }
    }
}

// Computes each particle's place directly from its age, so a build at any m_fTime needs no earlier
// frames.
void KXEffectFx3D::BuildPart(const Fx3Layer& rLayer, float fScale, float A, const Vector3& Rf) {
    Fx3DRandom rng;
    rng.Seed(Fx3DIntParam(rLayer, kFxSeed, 1.0f, INT32_MIN, INT32_MAX));
    const int n = Fx3DIntParam(rLayer, kFxN, 10.0f, 0, kFx3DMaxElements);
    const float R = rLayer.GetParam(kFxBigR, 0.0f);
    // At least 1 ms, because ages are divided by the lifetime.
    const float life = std::max(1.0f, rLayer.GetParam(kFxLife, 800.0f));
    const float spread = rLayer.GetParam(kFxSpread, 0.0f);
    const float s0 = rLayer.GetParam(kFxS0, 0.3f);
    const float s1 = rLayer.GetParam(kFxS1, s0);
    const float stretch = rLayer.GetParam(kFxStretch, 1.0f);
    const float t0 = rLayer.GetParam(kFxT, 0.0f);
    const float fVo = rLayer.GetParam(kFxVo, 0.0f);
    const float fVy = rLayer.GetParam(kFxVy, 0.0f);
    const float fG = rLayer.GetParam(kFxG, 0.0f);
    const float fY = rLayer.GetParam(kFxY, 0.0f);
    const float fYr = rLayer.GetParam(kFxYr, 0.0f);
    for (int i = 0; i < n && TakeBuildStep(); ++i) {
        const float e = rng.Next() * spread;
        const float theta = rng.Next() * kTwoPi;
        // A disc layer draws one more number per particle; otherwise particles start on the circle
        // of radius R.
        const float rho = rLayer.m_bDiscShape ? std::sqrt(rng.Next()) : 1.0f;
        const float fv = rng.Next();
        float pt = (m_fTime - t0 - e) / life;
        if (m_bLoopParticles) {
            // A looping particle repeats every spread plus life. With spread 200 and life 800, a
            // time of -50 wraps to 950, an age of 1.19, so the particle is hidden until its next
            // birth.
            const float L = spread + life;
            float m = std::fmod(m_fTime - t0 - e, L);
            if (m < 0.0f) {
                m += L;
            }
            pt = m / life;
        }
        // Drawn before the age test, so that a hidden particle uses up as many numbers as a
        // visible one.
        const float fy = rng.Next();
        const float fh = rng.Next();
        if (!(pt >= 0.0f && pt <= 1.0f)) {
            continue;
        }
        const float T = pt * life / 1000.0f;
        const float vo = fVo * (0.6f * fv + 0.7f);
        const float vy = fVy * (0.6f * fy + 0.7f);
        const float D = vo * T + R * rho;
        const float fFall = fG * 0.5f * T * T;
        Vector3 p{D * std::cos(theta), fY + fYr * fh + vy * T - fFall, D * std::sin(theta)};
        // In local space, down may not be along y, so the fall is taken back from y and applied
        // along m_vLocalDown, which Draw works out.
        if (m_bLocalSpace) {
            p.y += fFall;
            p = Add(Add(p, Vector3{rLayer.GetParam(kFxX, 0.0f), 0.0f, rLayer.GetParam(kFxZ, 0.0f)}),
                    Mul(m_vLocalDown, fFall));
        }
        const float z = (s0 + (s1 - s0) * pt) / 2.0f;
        Vector3 c[4];
        // A stretch of exactly 1 gives a square centered on p that faces the camera. Other values
        // give an upright quad standing on p: size 0.4 with stretch 3 is 1.2 tall.
        if (stretch == 1.0f) {
            const Vector3 a = Mul(m_vCamRight, z);
            const Vector3 b = Mul(m_vCamUp, z);
            c[0] = Sub(Sub(p, a), b);
            c[1] = Sub(Add(p, a), b);
            c[2] = Add(Add(p, a), b);
            c[3] = Add(Sub(p, a), b);
        } else {
            const Vector3 a = Mul(Rf, z);
            const Vector3 b{0.0f, 2.0f * z * stretch, 0.0f};
            c[0] = Sub(p, a);
            c[1] = Add(p, a);
            c[2] = Add(Add(p, a), b);
            c[3] = Add(Sub(p, a), b);
        }
        // Fades in over the first 15 percent of life and out over the last 30: ages 0.075 and 0.85
        // both give half of A.
        const float fAlpha = std::min(1.0f, pt / 0.15f) * std::min(1.0f, (1.0f - pt) / 0.3f) * A;
        AddQuad(c, 0.0f, 1.0f, 1.0f, 0.0f, fAlpha, rLayer, fScale, false);
    }
}

// Lays one quad along m_vStreakDirection, widened at right angles to both that direction and the
// camera's forward axis so that it faces the viewer.
void KXEffectFx3D::BuildStreak(const Fx3Layer& rLayer, float fScale, float A, float G, float h0, float h1) {
    const float yb = rLayer.GetParam(kFxY, 0.0f);
    const float w = rLayer.GetParam(kFxW, 0.3f);
    float lt = h0;
    float lh = h1 * G;
    if (rLayer.Has(kFxTrail)) {
        // A trail takes its length from the node and ends at the base point, with the scale
        // divided out; a scale of zero or less divides by one.
        lt = m_fTrailLength * rLayer.m_fParam[kFxTrail] / (fScale > 0.0f ? fScale : 1.0f);
        lh = 0.0f;
    }
    const Vector3 B{0.0f, yb, 0.0f};
    const Vector3& D = m_vStreakDirection;
    const Vector3& F = m_vCamForward;
    Vector3 side{D.y * F.z - D.z * F.y, D.z * F.x - D.x * F.z, D.x * F.y - D.y * F.x};
    const float fLen = Length(side);
    // Seen end-on, the cross product is almost zero and has no usable direction, so nothing is
    // drawn. NaN is rejected as well.
    if (!(fLen >= 0.00001f)) {
        return;
    }
    // Dividing by fLen makes the width independent of the direction's length, while head and tail
    // distances still scale with it.
    side = Mul(side, w / 2.0f / fLen);
    const Vector3 head = Add(B, Mul(D, lh));
    const Vector3 tail = Sub(B, Mul(D, lt));
    const Vector3 c[4] = {Add(head, side), Sub(head, side), Sub(tail, side), Add(tail, side)};
    AddQuad(c, 0.0f, 0.0f, 1.0f, 1.0f, A, rLayer, fScale, false);
}
