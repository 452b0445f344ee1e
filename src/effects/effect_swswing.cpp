// The swing trail: its emitters, the ribbon rebuilt from the recorded key orientations, the grade sparks
// and the aura rings.
#include "effects/effect_swswing.h"

#include <algorithm>
#include <cmath>

#include "core/core_rand.h"
#include "core/reduced_effects.h"
#include "effects/effect_mesh.h"
#include "effects/effect_spark.h"
#include "models/kx_mesh.h"
#include "models/skinned_model.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "world/kx_object.h"

namespace {

// Each update finds the hand and blade points from one world matrix, lets the equipment switches
// spawn billboards there, and, while a swing is running, turns elapsed time into a sample slot.
// That slot selects the recorded key matrices from which a 32-vertex strip is rebuilt, and it also
// gates the grade sparks. Drawing only reads what the update left behind: the vertices, the trail
// flag and the aura mode. The update must therefore come first, and the model must have written
// its matrices and set the swing start before that.
constexpr float kPi = 3.14159265358979f;
constexpr int32_t kRingCount = 3;

// One spinning mesh of the aura. The colour is the unfaded value, and the sign of the spin divisor
// sets the direction, so the second and third rings turn against each other at equal speed.
struct AuraRing {
    int32_t nMesh;
    float fSize;
    float fSpinDivisor;
    int32_t nRed, nGreen, nBlue;
    int32_t nTexture; // -1: the mesh's own
};
constexpr AuraRing kAuraRings[kRingCount] = {
    {10, 0.2f, 1000.0f, 51, 34, 68, -1},
    {19, 0.3f, 100.0f, 51, 51, 136, -1},
    {20, 0.3f, -100.0f, 0, 51, 136, 201},
};

// Grade / 16 = 5..8 picks the spark's base colour.
constexpr uint32_t kGradeColors[4] = {0x3030FF, 0x00B6B6, 0xB600B6, 0xFF1010};

int32_t Rand5() {
    return CoreRand() % 5;
}

// Returns null when there is no current effect group, so callers test the result before adjusting
// it. The billboard is already a child of the group when it is returned; callers only fill in
// extra fields and must not delete it.
KXEffectBillBoard* Emit(int32_t nTexture, int32_t nLife, float sx, float sy, float sz, float fGrowth, int32_t nFrames,
                        uint32_t dwColor, int32_t nColorMode, const Vector3& vAt, bool bLifted) {
    TreeNode* pGroup = CurrentEffectGroup();
    if (pGroup == nullptr) {
        return nullptr;
    }
    auto* pBit = new KXEffectBillBoard(nTexture, nLife, sx, sy, sz, fGrowth, nFrames, 80);
    pBit->SetColor(dwColor);
    pBit->m_nColorMode = nColorMode;
    pBit->m_nBlendMode = 1;
    pBit->m_vPosition = vAt;
    if (bLifted) {
        pBit->m_vPosition.y += 0.2f;
    }
    pGroup->AddChild(pBit);
    return pBit;
}

// A mote beside the point, rising or falling along motion 1.
void EmitMote(const Vector3& p, float s0, float fTall, float fGrowth, float fMoveY, uint32_t dwColor) {
    // One draw scales all three sizes, so a mote grows as a whole. With r = 4, s0 = 0.02 and fTall
    // = 0.05 it is 0.06 wide and 0.22 tall.
    const float r = float(Rand5());
    const float dx = float(CoreRand() % 10 - 5) * 0.02f;
    const float dz = float(CoreRand() % 10 - 5) * 0.02f;
    const Vector3 v{p.x + dx, p.y, p.z + dz};
    if (KXEffectBillBoard* pMote =
            Emit(0, 1500, 0.01f * r + s0, fTall * r + s0, 0.01f * r + s0, fGrowth, 1, dwColor, 1, v, false)) {
        // The motion starts from the same point as the first position, so the base must match it
        // or the mote would jump.
        pMote->m_vBase = v;
        pMote->m_nMotion = 1;
        pMote->m_fMoveY = fMoveY;
    }
}

void SetIdentities(plat::D3DXMATRIX* pMatrices, int nCount) {
    for (int i = 0; i < nCount; ++i) {
        plat::D3DXMatrixIdentity(&pMatrices[i]);
    }
}

} // namespace

float KXEffectSWSwing::BladeMultiplier(int32_t nMotion) {
    static constexpr int32_t kFullLength[] = {1,  2,  3,  11, 12, 13,  21,  22,  23,  31, 32,
                                              41, 51, 61, 62, 63, 101, 102, 103, 104, 105};
    if (nMotion == 33) {
        return 1.3f;
    }
    // A result of 0 puts the blade end of every ribbon pair onto the hand end, which leaves
    // triangles without area: motions outside the list show no ribbon even though it is still
    // rebuilt.
    return std::find(std::begin(kFullLength), std::end(kFullLength), nMotion) != std::end(kFullLength) ? 1.0f : 0.0f;
}

KXEffectSWSwing::KXEffectSWSwing() {
    m_nBlendMode = 1;
    for (int i = 0; i < kSwingRibbonVertices / 2; ++i) {
        // Starting values only: with 16 pairs x runs from 0 to 0.5 here, and RebuildRibbon later
        // overwrites colour and texture coordinates with its own steeper ramp.
        const float x = float(i) / 30.0f;
        const uint32_t g = uint32_t(255.0f * x);
        for (int s = 0; s < 2; ++s) {
            EffectVertex& rV = m_aVertices[2 * i + s];
            rV.m_fU = 1.0f - x;
            rV.m_fV = s == 0 ? 1.0f : 0.0f;
            rV.m_dwColor = g << 16 | g << 8 | g;
        }
    }
    SetIdentities(m_aRootMatrix, kSwingSampleCount);
    SetIdentities(m_aKeyMatrix, kSwingSampleCount);
    // The world, root and hand matrices stay zero until the model writes them.
}

KXEffectSWSwing::~KXEffectSWSwing() {
    if (m_pModel != nullptr) {
        // The model keeps plain pointers to its trails, so a slot still naming this object would
        // dangle after the destructor.
        for (KXEffectSWSwing*& rTrail : m_pModel->m_apTrails) {
            if (rTrail == this) {
                rTrail = nullptr;
            }
        }
    }
    // A glow left behind would stay lit where the hand last was for the rest of the scene.
    if (KXEffectBillBoard* pGlow = m_pHandGlow.Get()) {
        MarkEffectDead(pGlow);
    }
}

// The alpha byte is dropped. These components do not enter the ribbon's vertex colours, which
// RebuildRibbon derives from m_dwTrailColor.
void KXEffectSWSwing::SetColor(uint32_t dwArgb) {
    m_nRed = int32_t((dwArgb >> 16) & 0xFF);
    m_nGreen = int32_t((dwArgb >> 8) & 0xFF);
    m_nBlue = int32_t(dwArgb & 0xFF);
}

// The blade lies along the local Z axis of m_matWorld: 0 gives the hand, and larger values move
// towards and past the tip.
Vector3 KXEffectSWSwing::BladePoint(float fZ) const {
    const plat::D3DXVECTOR3 v(0.0f, 0.0f, fZ);
    plat::D3DXVECTOR3 w;
    plat::D3DXVec3TransformCoord(&w, &v, &m_matWorld);
    return Vector3{w.x, w.y, w.z};
}

// P is carried from block to block: it starts at the hand, and a block that moves it also moves
// what later blocks emit, so their order matters. The rate-limited blocks compare against one
// shared m_nLastSpawn, so a block that stamps it also restarts the wait of those after it. The
// unsigned subtraction keeps the gaps right when the clock wraps.
void KXEffectSWSwing::RunEmitters(uint32_t uNow) {
    const Vector3 H = BladePoint(0.0f);
    Vector3 P = H;
    // Only the value 1 silences the emitters; sparks and aura rings need the setting to be 0. The
    // hand glow below is still created and ended in either case.
    const bool bEmit = g_bReducedEffects != 1;
    // Picks one of ten evenly spaced points between a tenth of the sparkle length and its full
    // length. With a length of 2.0 and a draw of 3 the point is 2.0 - 0.6 = 1.4 from the hand.
    auto Sparkle = [&]() { return BladePoint(m_fSparkleLength - float(CoreRand() % 10) * m_fSparkleLength / 10.0f); };
    // Reads P by reference, so P has to be set to the tip before each call.
    auto TipGlow = [&]() {
        const float r = float(Rand5());
        Emit(11, 1000, 0.1f * r + 0.8f, 0.2f * r + 0.8f, 0.1f * r + 0.8f, 0.0f, 8, 0xFF0055FF, 0, P, true);
    };
    if (bEmit) {
        if (m_nGlowMode == 1) {
            if (uNow - m_nLastSpawn > 100) {
                const float r = float(Rand5());
                Emit(11, 1000, 0.3f * r + 0.1f, 0.15f * r, 0.3f * r + 0.1f, 0.0f, 8, 0xFF111105, 1, H, false);
            }
        } else if (m_nGlowMode == 4 && uNow - m_nLastSpawn > 30) {
            P = BladePoint(1.5f * m_fBladeLength);
            TipGlow();
            m_nLastSpawn = uNow;
        }
        // No time check here: one glow is emitted per call, and m_nLastSpawn is left untouched.
        if (m_bTipGlow == 1) {
            P = BladePoint(1.5f * m_fBladeLength);
            TipGlow();
        }
        if (m_bEmbers == 1 && uNow - m_nLastSpawn > 50) {
            Emit(56, 500, 0.3f, 0.3f, 0.3f, 0.002f, 1, 0xFF550000, 1, P, true);
            const float r = float(Rand5());
            if (KXEffectBillBoard* pBit = Emit(60, 500, 0.01f * r + 0.6f, 0.01f * r + 0.3f, 0.01f * r + 0.6f, 0.0005f,
                                               1, 0xFF553333, 1, P, true)) {
                // Turns the bit in steps of 60 degrees, from 0 to 240 for r = 0 to 4, so that
                // successive embers do not look alike.
                pBit->m_fAngle = kPi * r / 3.0f;
            }
            m_nLastSpawn = uNow;
        }
        if (m_bSparkle == 1 && uNow - m_nLastSpawn > 150) {
            for (int n = 0; n < 3; ++n) {
                P = Sparkle();
                const float r = float(CoreRand() % 60);
                const float s = 0.01f * r + 0.2f;
                if (KXEffectBillBoard* pBit = Emit(56, 500, s, s, s, 0.0005f, 1, 0xFF333355, 1, P, false)) {
                    pBit->m_fAngle = kPi * r / 0.1f;
                }
            }
            m_nLastSpawn = uNow;
        }
        if (m_bFlare == 1 && uNow - m_nLastSpawn > 100) {
            // Both flare bits use this one random point, so the white one sits inside the coloured
            // one.
            P = Sparkle();
            Emit(101, 500, 0.12f, 0.2f, 0.2f, 0.002f, 8, 0xFF5500FF, 1, P, true);
            const float r = float(Rand5());
            const float s = 0.009f * r + 0.1f;
            if (KXEffectBillBoard* pBit = Emit(101, 500, s, s, s, 0.0005f, 8, 0xFFFFFFFF, 1, P, true)) {
                pBit->m_fAngle = kPi * r / 3.0f;
            }
            m_nLastSpawn = uNow;
        }
    }
    if (m_bHandGlow != 0) {
        if (bEmit) {
            // Uses P as the blocks above left it, which may be a point on the blade. The next step
            // returns P to the hand, so the motes at the end of the method start there while the
            // hand glow is on.
            EmitMote(P, 0.02f, 0.05f, 0.00009f, 1.0f, 0xFF55AAFF);
        }
        P = H;
        TreeNode* pGroup = CurrentEffectGroup();
        // A glow is made only while the reference is empty, so a trail has at most one. Without a
        // group nothing is stored and the next call tries again.
        if (m_pHandGlow.Get() == nullptr && pGroup != nullptr) {
            auto* pGlow = new Tracked<KXEffectBillBoard>(56, 0, 1.0f, 1.0f, 1.0f, 0.0f, 1, 80);
            pGlow->SetColor(0xFF55AAFF);
            pGlow->m_nColorMode = 0;
            pGlow->m_nBlendMode = 1;
            pGlow->m_vPosition = Vector3{P.x, P.y + 0.2f, P.z};
            pGroup->AddChild(pGlow);
            m_pHandGlow.Set(pGlow);
        }
    } else if (KXEffectBillBoard* pGlow = m_pHandGlow.Get()) {
        // The group still holds the node, so it is marked for removal instead of deleted. Clearing
        // the reference lets a later switch-on create a new glow.
        MarkEffectDead(pGlow);
        m_pHandGlow.Reset();
    }
    if (bEmit && m_bMotes == 1) {
        EmitMote(P, 0.01f, 0.03f, 0.0001f, -1.0f, 0xFFFFFF55);
    }
}

// Requires k = t / 100 and k from 4 to 23, as FrameUpdate ensures; the keys read are k - 3 to k +
// 1, so a smaller k could index below the array. m_aRootMatrix[k] must already hold this frame's
// root.
void KXEffectSWSwing::RebuildRibbon(uint32_t t, int32_t k) {
    m_bTrailActive = 1;
    plat::D3DXQUATERNION aQ[5];
    float aT[5];
    for (int j = 0; j < 5; ++j) {
        aT[j] = float((k - 3 + j) * 100);
        // Keys stand 100 time units apart. Only their orientation is taken, because positions
        // cannot be blended by the spherical interpolation below.
        plat::D3DXQuaternionRotationMatrix(&aQ[j], &m_aKeyMatrix[k - 3 + j]);
    }
    const float L = m_fBladeLength * BladeMultiplier(m_nMotion);
    const plat::D3DXVECTOR3 vHand(0.0f, 0.0f, 0.0f);
    const plat::D3DXVECTOR3 vTip(0.0f, 0.0f, L);
    for (int i = 0; i < kSwingRibbonVertices / 2; ++i) {
        // The ribbon lags the present: pair 0 lies 250 units back and pair 15 lies 130 back. For t
        // = 650, k = 6 the keys stand at 300 to 700 and s runs from 400 to 520; the last pair
        // falls in the interval starting at 500 with f = 0.2.
        const float s = float(t) - 250.0f + 8.0f * float(i);
        int j = 0;
        while (j < 3 && s >= aT[j + 1]) {
            ++j;
        }
        const float f = (s - aT[j]) / 100.0f;
        plat::D3DXQUATERNION q;
        plat::D3DXQuaternionSlerp(&q, &aQ[j], &aQ[j + 1], f);
        plat::D3DXMATRIX R;
        plat::D3DXMatrixRotationQuaternion(&R, &q);
        // Row vectors apply the factors left to right: hand offset, then the interpolated key,
        // then the current root. One root serves all pairs, so the ribbon follows the character's
        // present facing.
        plat::D3DXMATRIX M = m_matHand * R * m_aRootMatrix[k];
        // The current hand position takes the place of the recorded one.
        M._41 = m_matWorld._41;
        // With the translation replaced, every hand vertex lands on the same point and the strip
        // becomes a fan swept by the blade around the hand.
        M._42 = m_matWorld._42;
        M._43 = m_matWorld._43;
        plat::D3DXVECTOR3 a, b;
        plat::D3DXVec3TransformCoord(&a, &vHand, &M);
        plat::D3DXVec3TransformCoord(&b, &vTip, &M);
        // Brightness rises from black at the oldest pair to 180 at the newest, which makes the
        // tail fade out under additive blending.
        const float x = std::min(float(2 * i) / 30.0f, 1.0f);
        const uint32_t uLevel = uint32_t(180.0f * x);
        uint32_t dwColor = uLevel << 16 | uLevel << 8 | uLevel;
        // Zero means no tint and leaves the ramp grey. Otherwise each channel is scaled by the
        // level: 0xFF8000 at level 180 gives 180, 90, 0.
        if (m_dwTrailColor != 0) {
            const uint32_t r = ((m_dwTrailColor >> 16) & 0xFF) * uLevel / 255;
            const uint32_t g = ((m_dwTrailColor >> 8) & 0xFF) * uLevel / 255;
            const uint32_t bl = (m_dwTrailColor & 0xFF) * uLevel / 255;
            dwColor = r << 16 | g << 8 | bl;
        }
        EffectVertex& rHand = m_aVertices[2 * i];
        EffectVertex& rBlade = m_aVertices[2 * i + 1];
        rHand.m_vPosition = Vector3{a.x, a.y, a.z};
        rBlade.m_vPosition = Vector3{b.x, b.y, b.z};
        rHand.m_fU = rBlade.m_fU = 1.0f - x;
        rHand.m_fV = 1.0f;
        rBlade.m_fV = 0.2f;
        rHand.m_dwColor = rBlade.m_dwColor = dwColor;
    }
}

// Dereferences m_pModel without a test, relying on FrameUpdate having checked it. The grade range
// keeps the table index within 0 to 3.
void KXEffectSWSwing::MakeSpark(uint32_t uNow) {
    if (m_nGrade < 80 || m_nGrade > 143 || g_bReducedEffects != 0 || uNow - m_nLastSpark <= 100) {
        return;
    }
    const uint32_t dwBase = kGradeColors[m_nGrade / 16 - 5];
    const uint32_t n = m_nGrade % 16;
    // The low four bits of the grade set the brightness. Grade 106 gives index 6 - 5 = 1 and n =
    // 10, so green and blue become 182 * 10 / 17 = 107. A remainder of 0 yields black.
    const uint32_t dwColor =
        ((dwBase >> 16) & 0xFF) * n / 17 << 16 | ((dwBase >> 8) & 0xFF) * n / 17 << 8 | (dwBase & 0xFF) * n / 17;
    TreeNode* pGroup = CurrentEffectGroup();
    if (m_pModel->m_pOwnerObject != nullptr && pGroup != nullptr) {
        const bool bBothSides = m_nAuraMode == 2 || m_nAuraMode == 4;
        auto* pSpark = new KXEffectSpark2(m_pModel->m_pOwnerObject, m_nBone, bBothSides ? m_fBladeLength : 0.0f,
                                          m_fBladeLength, dwColor, dwColor, 0.3f);
        pSpark->m_fJitter = 0.13f;
        pGroup->AddChild(pSpark);
    }
    m_nLastSpark = uNow;
}

// Works from EffectNow, not from its argument. While the owner is out of view it returns 0 before
// doing anything, yet swing time goes on, so slots passed meanwhile receive no root matrix.
int KXEffectSWSwing::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    if (m_pModel == nullptr || m_pModel->m_pOwnerObject == nullptr || m_pModel->m_pOwnerObject->m_bInView == 0) {
        return 0;
    }
    const Vector3 H = BladePoint(0.0f);
    m_aVertices[0].m_vPosition = H;
    m_vPosition = H;
    RunEmitters(uNow);
    if (m_nSwingStart == 0) {
        if (m_nGlowMode == 4) {
            m_nGlowMode = 0;
        }
        return 1;
    }
    if (m_bPaused != 0) {
        return 1;
    }
    const uint32_t uElapsed = uNow - m_nSwingStart;
    // The swing ends here at the latest, and the states tied to it, the aura and glow mode 4, end
    // with it.
    if (uElapsed > 1500) {
        m_nSwingStart = 0;
        if (m_nGlowMode == 4) {
            m_nGlowMode = 0;
        }
        m_nAuraMode = 0;
        return 1;
    }
    // Rescales real time to a nominal 30 per animation frame, so slots follow the playback speed:
    // 400 elapsed at a frame time of 20 gives t = 600 and slot 6. The fallback also prevents a
    // division by zero.
    const uint32_t uFrameTime = m_pModel->m_nFrameTime > 0 ? uint32_t(m_pModel->m_nFrameTime) : 30u;
    const uint32_t t = uElapsed * 30u / uFrameTime;
    const int32_t k = int32_t(t / 100u);
    const int32_t K = m_nKeyCount - 6;
    // A short frame time can push k far past the 48 slots (1500 at frame time 1 gives 450), so the
    // bound protects the array write.
    if (k < 47) {
        m_aRootMatrix[k] = m_matRoot;
        if (k > 3 && k < 24) {
            RebuildRibbon(t, k);
            MakeSpark(uNow);
        }
    }
    // Must follow RebuildRibbon, which raises the flag. With the default 15 keys K is 9, so the
    // ribbon shows for slots 5 to 9 only.
    if (k < 5 || k > K) {
        m_bTrailActive = 0;
    }
    // Past the last visible slot the samples are wiped, so that the next swing does not blend with
    // orientations of this one.
    if (k > K + 1) {
        SetIdentities(m_aRootMatrix, kSwingSampleCount);
        SetIdentities(m_aKeyMatrix, kSwingSampleCount);
    }
    return 1;
}

void KXEffectSWSwing::DrawAuraRings(uint32_t uNow) {
    RenderDevice* p = g_pRenderDevice;
    const float fSpan = m_nAuraMode == 2 ? 5000.0f : 3000.0f;
    // Fades linearly from the swing start: 1500 into a span of 3000 leaves half the colour. The
    // clamp keeps the channels from going negative.
    const float fFade = std::max(0.0f, 1.0f - float(uNow - m_nSwingStart) / fSpan);
    // 6280 is about 2 pi times 1000, so when the clock wraps a divisor of 1000 has made one full
    // turn and one of 100 ten turns; the spin shows no visible jump.
    const float fClock = float(uNow % 6280u);
    for (const AuraRing& rRing : kAuraRings) {
        const float r = rRing.fSize;
        plat::D3DXMATRIX S;
        switch (m_nAuraMode) {
        case 2:
            plat::D3DXMatrixScaling(&S, 0.4f * r, 0.4f * r, 1.4f * m_fBladeLength);
            break;
        case 3:
            plat::D3DXMatrixScaling(&S, r, r, 8.5f * m_fBladeLength);
            break;
        case 4:
            plat::D3DXMatrixScaling(&S, r, r, 1.5f * m_fBladeLength);
            break;
        case 5:
            plat::D3DXMatrixScaling(&S, r, r, 0.5f);
            break;
        default:
            plat::D3DXMatrixScaling(&S, 0.4f * r, 0.4f * r, 1.5f * m_fBladeLength);
            break;
        }
        plat::D3DXMATRIX M = S;
        if (m_nAuraMode == 2 || m_nAuraMode == 3 || m_nAuraMode == 5) {
            plat::D3DXMATRIX Y;
            plat::D3DXMatrixRotationY(&Y, 4.712389f);
            // A three-quarter turn about Y lays the mesh's X axis, not its Z axis, along the
            // blade.
            M = M * Y;
        } else if (m_nAuraMode == 4) {
            plat::D3DXMATRIX Y;
            plat::D3DXMatrixRotationY(&Y, fClock / -100.0f);
            M = M * Y;
        }
        M = M * m_matWorld;
        plat::D3DXMATRIX Z;
        plat::D3DXMatrixRotationZ(&Z, fClock / rRing.fSpinDivisor);
        // The spin comes first, in the mesh's own space. X and Y are scaled alike in every mode,
        // so the ring keeps its shape while turning.
        const plat::D3DXMATRIX W = Z * M;
        KXMesh* pMesh = GetEffectMesh(rRing.nMesh, 1);
        if (pMesh == nullptr) {
            continue;
        }
        // The faded colour is written into the mesh's vertices, so it has to be renewed before
        // each draw.
        PaintMeshVertices(pMesh, PackArgb(0, int32_t(float(rRing.nRed) * fFade), int32_t(float(rRing.nGreen) * fFade),
                                          int32_t(float(rRing.nBlue) * fFade)));
        if (rRing.nTexture >= 0) {
            pMesh->m_aTextureIndex[0] = rRing.nTexture;
        }
        p->m_pDevice->SetTransform(plat::D3DTS_WORLD, &W);
        pMesh->DrawSubsets(0, 0);
    }
}

int KXEffectSWSwing::Draw() {
    if (m_nSwingStart == 0 && m_nAuraMode == 0) {
        return 1;
    }
    if (m_pModel == nullptr || m_pModel->m_pOwnerObject == nullptr || m_pModel->m_pOwnerObject->m_bInView == 0) {
        return 0;
    }
    if (UpdateVisibility() != 1 || g_pRenderDevice == nullptr || g_pRenderDevice->m_pDevice == nullptr) {
        return 1;
    }
    const uint32_t uNow = EffectNow();
    RenderDevice* p = g_pRenderDevice;
    // Ribbon vertices are already in world space, so the device's own world matrix is used here in
    // place of the hand's.
    p->m_pDevice->SetTransform(plat::D3DTS_WORLD, &p->m_matWorld);
    if (m_nBlendMode == 1) {
        p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_ONE);
        p->SetTextureStageState(0, plat::D3DTSS_ALPHAOP, plat::D3DTOP_SELECTARG1);
    }
    p->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    p->SetRenderState(plat::D3DRS_FOGENABLE, 0);
    p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
    p->SetRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_ALWAYS);
    p->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 0);
    // Translucent parts must not write depth, or they would hide things drawn behind them later.
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 0);
    p->SetRenderState(plat::D3DRS_LIGHTING, 0);
    p->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_NONE);
    p->m_pDevice->SetFVF(kEffectVertexFVF);
    const int32_t nTexture = m_nTextureOverride != 0 ? m_nTextureOverride : m_nTexture;
    p->SetTexture(0, g_pTextureManager != nullptr ? g_pTextureManager->GetEffectTexture(nTexture, 5000) : nullptr);
    if (m_bTrailActive != 0) {
        // A strip of 32 vertices makes 30 triangles; a change to kSwingRibbonVertices must change
        // this count too.
        p->m_pDevice->DrawPrimitiveUP(plat::D3DPT_TRIANGLESTRIP, 30, m_aVertices, sizeof(EffectVertex));
    }
    // Drawn after the ribbon because each ring replaces the world transform.
    if (m_nAuraMode != 0 && g_bReducedEffects == 0) {
        DrawAuraRings(uNow);
    }
    // Puts back fixed values, not those found on entry, so later drawing depends on these being
    // the usual ones.
    p->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_CCW);
    p->SetRenderState(plat::D3DRS_LIGHTING, 1);
    p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_ONE);
    p->SetRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_GREATEREQUAL);
    p->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 1);
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 1);
    if (m_nBlendMode == 1) {
        p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
    }
    return 1;
}
