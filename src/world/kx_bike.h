// KXBike: a placed model that swings 3 units to and fro along one world axis every 20 seconds, with a
// creak when it passes the player.
#pragma once
#include <cstdint>

#include "models/vector2.h"
#include "world/kx_object.h"

// The sound a bike plays near the player.
constexpr int kBikeSound = 9;

class KXBike : public KXObject {
public:
    KXBike() = default;

    // 0 while the object's cell is not one of the four around the view.
    int FrameUpdate(uint32_t uTime) override;
    // Also the centre of the swing.
    void SetPosition(float fX, float fHeight, float fZ) override;

    // (x, z) of the centre of the swing.
    Vector2 m_vRestPosition{};
};
