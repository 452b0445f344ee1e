// KXCannon: the rest position and firing direction, the recoil, and the shot with its flash, scorch,
// sound and smoke, which waits for the time since the last shot that the cannon's place asks for.
#include "world/kx_cannon.h"

#include <cmath>

#include "core/core_rand.h"
#include "core/new_app.h"
#include "core/reduced_effects.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/shade.h"
#include "render/render_device.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Used both as the length of the recoil and as the unit of the wait in FrameUpdate, so a change
// here moves both.
constexpr uint32_t kRecoilMs = 500;
constexpr float kRecoilLength = 0.3f;

TreeNode* EffectGroup() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
}

// Takes ownership: without an effect group the node is deleted at once, so callers finish setting
// it up before this call and don't touch it afterwards.
void AddEffect(TreeNode* pEffect) {
    if (TreeNode* pGroup = EffectGroup()) {
        pGroup->AddChild(pEffect);
    } else {
        delete pEffect;
    }
}

// Casting a float outside the int32_t range is undefined, so such values saturate first. The test
// is negated so that NaN fails it too and gives INT32_MIN.
int32_t Trunc(float f) {
    if (!(f > -2147483520.0f && f < 2147483520.0f)) {
        return f > 0.0f ? INT32_MAX : INT32_MIN;
    }
    return static_cast<int32_t>(f);
}

} // namespace

void KXCannon::ApplyPosition(float fX, float fHeight, float fZ) {
    if (m_nType == kCannonType) {
        m_fMuzzleHeight = 1.0f;
        m_fMuzzleForward = 1.2f;
    }
    KXObject::ApplyPosition(fX, fHeight, fZ);
    // The recoil in FrameUpdate is measured from this point and writes m_fX and m_fZ directly, so
    // the rest position doesn't creep from shot to shot.
    m_vRestPosition[0] = fX;
    m_vRestPosition[1] = fZ;
}

void KXCannon::ApplyAngle(float fPitch, float fYaw, float fRoll) {
    KXObject::ApplyAngle(fPitch, fYaw, fRoll);
    // Forward on the ground is (m_fDirCos, -m_fDirSin): a yaw of 0 gives sine -1 and cosine 0,
    // which points along +z.
    m_fDirSin = std::sin(m_fYaw - kPi / 2.0f);
    m_fDirCos = std::cos(m_fYaw - kPi / 2.0f);
}

Vector3 KXCannon::GetMuzzle() const {
    return Vector3{m_fX + m_fDirCos * m_fMuzzleForward, m_fHeight + m_fMuzzleHeight,
                   m_fZ - m_fDirSin * m_fMuzzleForward};
}

int KXCannon::FrameUpdate(uint32_t uTime) {
    KXItem::FrameUpdate(uTime);
    UpdateVisibility();
    const uint32_t uNow = EffectNow();
    const uint32_t uDt = uNow - m_nLastShot;
    // C's remainder: a negative rest z gives 0 or -1, and only remainder 1 waits.
    const int32_t nAlt = (Trunc(m_vRestPosition[1]) % 3) % 2;
    // Half a sine wave backwards from the rest position: at 250 ms the cannon is the full 0.3
    // back, and near 0 and 500 ms it is almost home.
    if (uDt < kRecoilMs) {
        const float r = std::sin(float(uDt) / float(kRecoilMs) * kPi) * kRecoilLength;
        m_fX = m_vRestPosition[0] - m_fDirCos * r;
        m_fZ = m_vRestPosition[1] + m_fDirSin * r;
    }
    if (m_bFireRequest == 0) {
        return 1;
    }
    // A rest z of 10.7 gives nAlt 1, so more than 500 ms must have passed; 11 gives 0 and -4.2
    // gives -1. The comparison is in signed 64 bits because -500 as an unsigned number would be
    // huge.
    if (int64_t(uDt) > int64_t(nAlt) * int64_t(kRecoilMs)) {
        Fire(uNow);
    }
    // Cleared even when the wait refused the shot, so an early request is dropped, not queued.
    m_bFireRequest = 0;
    return 1;
}

void KXCannon::Fire(uint32_t uNow) {
    const Vector3 vMuzzle = GetMuzzle();
    auto* pFlash = new KXEffectBillBoard(56, 100, 1.0f, 1.0f, 1.0f, 0.0f, 1, 80);
    pFlash->m_vPosition = vMuzzle;
    pFlash->m_nBlendMode = 1;
    pFlash->SetColor(0xFFFFEE55u);
    AddEffect(pFlash);

    if (m_bInView != 0 && g_pApp != nullptr && g_pApp->m_nSoundVolume > 0) {
        PlaySoundById(307, 0, 0);
    }

    auto* pScorch = new KXShade(4, 7, 1.0f);
    pScorch->SetColor(0x33443300u);
    pScorch->m_nBlendMode = 1;
    pScorch->SetPosition(m_fX, m_fZ);
    pScorch->m_nLifeTime = 1000;
    AddEffect(pScorch);

    if (g_bReducedEffects == 0) {
        const bool bSavaga = g_pRenderDevice != nullptr && g_pRenderDevice->m_nSavagaAdapter != 0;
        for (int i = 0; i < 4; ++i) {
            // One draw sets both size and offset: k from 0 to 4 gives sizes 0.2 to 1.4, and larger
            // puffs start further from the muzzle.
            const int32_t k = CoreRand() % 5;
            const float fSize = 0.2f + 0.3f * float(k);
            auto* pSmoke = new KXEffectBillBoard(0, 2000 - 400 * i, fSize, fSize, fSize, 0.001f, 1, 80);
            pSmoke->m_vPosition =
                Vector3{vMuzzle.x + 0.1f * float(k), vMuzzle.y + 0.01f * float(k), vMuzzle.z + 0.1f * float(k)};
            pSmoke->m_vBase = pSmoke->m_vPosition;
            pSmoke->m_nBlendMode = 1;
            pSmoke->m_fMoveY = 0.01f;
            pSmoke->m_fMoveX = 1.1f;
            pSmoke->m_nMotion = 11;
            pSmoke->SetColor(0xFFFFEE55u);
            AddEffect(pSmoke);
            // The last pass adds a single spark that reuses that pass's size and k.
            if (i == 3) {
                auto* pSpark = new KXEffectBillBoard(59, 800, fSize, fSize, fSize, 0.001f, 1, 80);
                pSpark->m_vPosition = Vector3{vMuzzle.x - 0.01f, vMuzzle.y + 0.01f * float(k), vMuzzle.z - 0.01f};
                pSpark->m_vBase = pSpark->m_vPosition;
                pSpark->m_fMoveY = 0.01f;
                pSpark->m_fMoveX = 1.1f;
                pSpark->m_nMotion = 11;
                pSpark->m_nBlendMode = bSavaga ? 1 : 0;
                pSpark->SetColor(0xFFFFFFFFu);
                AddEffect(pSpark);
            }
        }
    }
    // Starts the recoil, which shows from the next FrameUpdate, and the wait for the next shot.
    m_nLastShot = uNow;
}
