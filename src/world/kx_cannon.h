// KXCannon: a fixed cannon standing as a ground item; when the server reports a shot from its place it
// recoils for 500 ms and makes a muzzle flash, a scorch on the ground, a shot sound and puffs of smoke.
#pragma once
#include <cstdint>

#include "world/kx_item.h"

// The object type code (and model) of the field cannon.
constexpr int32_t kCannonType = 1607;

class KXCannon : public KXItem {
public:
    KXCannon() = default;
    ~KXCannon() override = default;

    int FrameUpdate(uint32_t uTime) override;
    void ApplyPosition(float fX, float fHeight, float fZ) override;
    void ApplyAngle(float fPitch, float fYaw, float fRoll) override;

    // The muzzle point (x, height, z).
    Vector3 GetMuzzle() const;

    float m_vRestPosition[2] = {}; // x, z
    uint32_t m_nLastShot = 0;
    float m_fDirSin = 0.0f;
    float m_fDirCos = 0.0f;
    float m_fMuzzleHeight = 1.9f;
    float m_fMuzzleForward = 1.0f;
    uint8_t m_bFireRequest = 0;

private:
    void Fire(uint32_t uNow);
};
