// The judgement light: two or three rings held for its 300 ms and an independent column or glow mesh.
#include "effects/skill_judgement.h"

#include <new>

#include "effects/effect_mesh.h"
#include "effects/skill_held.h"

// Puts two spinning ground rings into the effect group and, for some kinds, a mesh as well. The
// constructor picks a table row, spawns the pieces and keeps checked references to the rings
// alone. The destructor marks dead the rings that those references still reach, while the mesh is
// not held and runs out its own lifetime.
const JudgementKind g_aJudgementKinds[9] = {
    {0x88333355, 0x88555555, 3000, 124, 1.0f, 5000}, {0x88335533, 0x88555555, 0, 124, 0.5f, 5000},
    {0x883333FF, 0x885555FF, 1500, 416, 0.7f, 0},    {0x883333FF, 0xFFAAAAAA, 3000, 418, 0.7f, 600},
    {0x88227777, 0xFF77FFFF, 3000, 421, 0.3f, 0},    {0x66995533, 0x88555555, 10000, 124, 8.0f, 8000},
    {0x4433FF33, 0xFFAAFFAA, 3000, 418, 0.5f, 1000}, {0xFFAAAAAA, 0xFFAAAAAA, 1500, 418, 0.7f, 600},
    {0x88227777, 0xFF77FFFF, 1500, 421, 0.3f, 500},
};

namespace {

constexpr int32_t kJudgementMesh = 10;

// Null when the allocation fails or the group does not take the ring, so the caller's reference
// stays empty and the destructor passes over it.
KXHeldBillBoard2* AddRing(int32_t nTexture, int32_t nLife, float fSize, int32_t nSpin, const Vector3& v, float fLift,
                          uint32_t dwColor) {
    auto* p = new (std::nothrow) KXHeldBillBoard2(nTexture, nLife, fSize, fSize, fSize, 0.0f, nSpin);
    if (p == nullptr) {
        return nullptr;
    }
    p->m_nColorMode = 1;
    p->m_nBlendMode = 1;
    p->m_vPosition = Vector3{v.x, v.y + fLift, v.z};
    p->SetColor(dwColor);
    return AddToEffectGroup(p) ? p : nullptr;
}

void AddMesh(const Vector3& v, uint32_t dwColor, int32_t nKind, float fScaleX, float fScaleY, int32_t nLife,
             uint32_t uPeriod) {
    auto* p = new (std::nothrow) KXEffectMesh(kJudgementMesh, dwColor, 0.0f, nKind);
    if (p == nullptr) {
        return;
    }
    p->m_fScaleX = fScaleX;
    p->m_fScaleY = fScaleY;
    p->m_vPosition = v;
    p->m_nLifeTime = uint32_t(nLife);
    p->m_nPeriod = uPeriod;
    AddToEffectGroup(p);
}

} // namespace

KXSkillJudgement::KXSkillJudgement(Vector3 vPosition, int32_t nKind, float fScale) {
    m_nKind = nKind;
    m_vPosition = vPosition;
    m_dwDuration = 300;
    // Kinds outside the table are drawn as kind 0 throughout.
    const int32_t k = nKind >= 1 && nKind <= 8 ? nKind : 0;
    const JudgementKind& r = g_aJudgementKinds[k];
    const Vector3& v = vPosition;
    if (k == 6) {
        m_pRing.Set(AddRing(418, r.nLifeTime, 4.0f, 1000, v, 0.51f, r.dwColorA));
        m_pRing2.Set(AddRing(418, r.nLifeTime, 6.4f, -2000, v, 0.61f, r.dwColorB));
        return;
    }
    const bool bScaled = k == 7 || k == 8;
    // Kind 7 with a scale argument of 2 gives s = 0.7 * 2 = 1.4 and a first ring of size 8 * 1.4 =
    // 11.2.
    const float s = bScaled ? r.fScale * fScale : r.fScale;
    const int32_t P = r.nSpinPeriod;
    m_pRing.Set(AddRing(r.nRingTexture, r.nLifeTime, 8.0f * s, P, v, 0.31f, r.dwColorA));
    int32_t nSpin2 = -P;
    if (k == 3) {
        nSpin2 = int32_t(1.5f * float(P));
    } else if (bScaled) {
        nSpin2 = int32_t(1.5f * fScale * float(P));
    }
    m_pRing2.Set(AddRing(r.nRingTexture, r.nLifeTime, 8.0f * s, nSpin2, v, 0.3f, r.dwColorB));
    if (k == 3 || bScaled) {
        // Kind 3 gets size 8 * 0.35 = 2.8 and spin -900, against the 900 of the ring whose place
        // it takes in m_pRing2.
        const float fSize = k == 3 ? 8.0f * (s / 2.0f) : 5.0f * s;
        const uint32_t dwColor = k == 3 ? r.dwColorB : r.dwColorA;
        // The displaced second ring lives its whole lifetime.
        m_pRing2.Set(AddRing(419, r.nLifeTime, fSize, -nSpin2, v, 0.3f, dwColor));
    }
    if (k == 2 || k == 4) {
        AddMesh(v, r.dwColorA, 0, 5.0f * s, 5.0f * s, r.nLifeTime, uint32_t(r.nLifeTime));
    } else if (k != 3 && !bScaled) {
        // Kinds 0, 1 and 5 get here, as kind 6 has already returned. Kind 5 is 4 * 8 = 32 in X and
        // 32 + 5 = 37 in Y.
        AddMesh(v, r.dwColorA, k + 2, 4.0f * s, 4.0f * s + float(k), r.nLifeTime, 3000);
    }
    // Tests k and not nKind, so a kind outside the table also plays the sound.
    if (k == 0) {
        PlaySkillSound(38);
    }
}

KXSkillJudgement::~KXSkillJudgement() {
    if (KXHeldBillBoard2* p = m_pRing.Get()) {
        MarkEffectDead(p);
    }
    if (KXHeldBillBoard2* p = m_pRing2.Get()) {
        MarkEffectDead(p);
    }
}
