// KXRain and KXSnow: weather effects around the player, switched by the scene through the effect's
// in-view flag. Rain: 50 falling streaks that splash where they land, with sound 101. Snow: 200
// drifting flakes that fade out near the ground, with sound 113.
#pragma once
#include <cstdint>

#include "effects/effect.h"
#include "models/vector3.h"

constexpr int kRainDropCount = 50;
constexpr int kSnowFlakeCount = 200;
constexpr int kRainSound = 101;
constexpr int kSnowSound = 113;
constexpr int32_t kRainTexture = 9;
constexpr int32_t kRainSplashTexture = 10;
constexpr int32_t kSnowTexture = 2;

// Shows or hides a weather layer. The layers move and draw by their in-view flag, which nothing
// recomputes for them; the field's enabled flag is kept beside it for the scene's own tests.
inline void SetWeatherShown(KXEffect* pLayer, int32_t bShown) {
    if (pLayer != nullptr) {
        pLayer->m_bEnabled = bShown;
        pLayer->m_bInView = bShown;
    }
}

// The ground point the weather stays around and the ground height under it.
struct WeatherCentre {
    float fX = 0.0f;
    float fZ = 0.0f;
    float fGround = 0.0f;
    bool bFocus = false; // a focus object gave them
};

// Whether the attribute cell under a world point is indoors (cells outside the grid read cell 0).
bool IsWeatherCellIndoors(float fX, float fZ);

class KXRain : public KXEffect {
public:
    KXRain();
    ~KXRain() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;

    // The camera's focus object, else its target point plus 2.5 on x and z.
    static WeatherCentre GetCentre();

    uint32_t m_dwLastTime = 0;
    float m_afSpeed[kRainDropCount] = {};
    // x and z relative to the centre, y a world height.
    Vector3 m_avDrop[kRainDropCount];
    EffectVertex m_aQuad[4];

private:
    void Splash(float fX, float fZ);
};

class KXSnow : public KXEffect {
public:
    explicit KXSnow(float fFlakeScale);
    ~KXSnow() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;

    // As the rain's, but around the camera eye in the server-select scene.
    static WeatherCentre GetCentre();

    uint32_t m_dwLastTime = 0;
    float m_afSpeed[kSnowFlakeCount] = {};
    // World positions once a flake has landed the first time.
    Vector3 m_avFlake[kSnowFlakeCount];
    EffectVertex m_aQuad[4];
    float m_fHalfSize = 0.05f;
};
