// Skinned scenery: leaves (KXLeaf), trees (KXTree) and ships (KXShip), placed objects drawn as an animated
// model built from a small part table. All three are updated and drawn only while their cell is one of the
// four active cells in front of the camera; they release their model's meshes on device loss and build
// them again on restore.
#pragma once
#include <cstdint>

#include "world/kx_object.h"

class SkinnedModel;

constexpr int32_t kLeafModelType = 61;
constexpr int32_t kShipModelType = 60;
constexpr int32_t kSceneryFrameTime = 80;
// Squared distances on the ground from the camera eye: leaves fade beyond 20 units and are cut at 30.
constexpr float kLeafOpaqueDistance2 = 400.0f;
constexpr float kLeafCutDistance2 = 900.0f;
constexpr float kLeafFadeSpan2 = 384.0f;
constexpr uint32_t kTreeSparkIntervalMs = 1000;

// The part and tint tables of a scenery model and the model handling the three classes share.
class KXSceneryObject : public KXObject {
public:
    void InvalidateDeviceObjects() override;

    // Eight (mesh, texture) pairs handed to the model.
    int16_t m_asPart[16] = {};
    uint8_t m_acPartTint[16] = {};

protected:
    // A new model from the part table, the tint table and m_nModelType (not built).
    SkinnedModel* CreateModel();
};

class KXLeaf : public KXSceneryObject {
public:
    explicit KXLeaf(int32_t nType);

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    void RestoreDeviceObjects() override;
    int32_t InitObject() override;

    // The fade alpha for a squared ground distance from the eye (1 within 20 units, 0 at 28, below 0 after).
    static float FadeAlpha(float fDistance2);
};

class KXTree : public KXSceneryObject {
public:
    explicit KXTree(int32_t nType);

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    void RestoreDeviceObjects() override;
    int32_t InitObject() override;
    // The base placement, then the terrain vertex at (x + 2, z - 2) is darkened to colour 0.
    void SetPosition(float fX, float fHeight, float fZ) override;
    virtual void SetMotion(int32_t nMotion);

    // Type code, model type and part table of a tree type; does not create the model.
    void SetTreeType(int32_t nType);
    // The type a tree of type 354, 377 or 378 wears in the field scene for a field state code.
    static int32_t FieldStateTreeType(int8_t cFieldStateCode);

    uint32_t m_dwLastSparkTime = 0;

private:
    void SpawnSpark(uint32_t uNow);
};

class KXShip : public KXSceneryObject {
public:
    explicit KXShip(int32_t nType);

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    void RestoreDeviceObjects() override;
    int32_t InitObject() override;
    // The model turns a quarter turn further than the static mesh.
    void SetAngle(float fPitch, float fYaw, float fRoll) override;
};

// The model type of a tree type (331..342 and 351..400); -1 for other types.
int32_t GetTreeModelType(int32_t nType);
