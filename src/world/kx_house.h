// KXHouse: the placed buildings of a tile by house kind: roofs hidden while the player is indoors and
// see-through while near, turning sails and wheels, blended overlays with sparkle and spray bursts (and the
// spray's looping sound), rising flames, scrolling texture meshes, and a building drawn see-through near.
#pragma once
#include <cstdint>

#include "models/vector2.h"
#include "world/kx_object.h"

class KXHouse : public KXObject {
public:
    // Houses are never culled by cell.
    explicit KXHouse(int32_t nKind);
    ~KXHouse() override;

    // The spin, the indoor flag and the bursts of the kind; the clock is read here, the argument ignored.
    int FrameUpdate(uint32_t uTime) override;
    // 0 when a mesh it needs is missing.
    int Draw() override;
    int32_t InitObject() override;
    void SetAngle(float fPitch, float fYaw, float fRoll) override;
    int32_t UpdateVisibility() override;

    uint8_t m_bPlayerIndoors = 0;
    int8_t m_cKind = 0;
    int16_t m_sOverlayMesh = 0;
    float m_fSpin = 0.0f;
    uint32_t m_dwLastEffectTime = 0;
    Vector2 m_vWheelOffset1{};
    Vector2 m_vWheelOffset2{};

private:
    void SpawnSparkles(uint32_t uNow);
    void SpawnSpray(uint32_t uNow);
    void SpawnFlames(uint32_t uNow);
    int DrawOverlay();
};

// The house kind the object list loader gives a map object type: 0..9 or 11; -1 for other types.
int32_t GetHouseKind(int32_t nType);
// The overlay mesh of kinds 2 and 3: the type + 1 for most overlay types, mesh 280 otherwise.
int16_t GetHouseOverlayMesh(int32_t nType);
