// The camera of a preview slot's render pass: the look, framed and fixed set-ups, the bone bounds, the
// framing from the rendered image, and the turn and zoom steps of the preview windows.
#pragma once
#include <cstdint>

#include "platform/gfx/d3dx9.h"
#include "trade/preview_slots.h"

class KXHuman;
class SkeletonFrame;
class SkinnedModel;

// What a set-up is computed from: the character, its centre model and the slot's target.
struct PreviewCameraInput {
    bool bFramedSlot = false;
    // Look mode (the slot plays a look effect): the effect's extent and placement code.
    bool bLook = false;
    float fLookRadius = 3.0f;
    float fLookHeight = 3.0f;
    int32_t nLookPlacement = 0;
    // Size entries of the character's model class and, when the centre model is the mount, of the mount's.
    float fSizeRadius = 0.0f;
    float fSizeHeight = 0.0f;
    bool bCentreIsMount = false;
    float fMountRadius = 0.0f;
    float fMountHeight = 0.0f;
    float fScale = 1.0f; // already 1.0 when the character's is 0.1 or less
    bool bHasWing = false;
    float fFacing = 0.0f; // radians
    float fCentreX = 0.0f;
    float fCentreZ = 0.0f;
    float fAnchorHeight = 0.0f;
    float fAspect = 1.0f;
};

struct PreviewCameraSetup {
    float fDistance = 0.0f;
    float fLift = 0.0f;
    float fExtraTurn = 0.0f;
    float fHorizontal = 1.0f;
    float fEyeLift = 0.0f;
    float fShift = 0.0f;
    float fBase = 0.0f; // look mode: where the effect stands beside the character (0 or -2.4)
    float fNear = 0.1f;
    float fFar = 50.0f;
    plat::D3DXVECTOR3 vEye{};
    plat::D3DXVECTOR3 vTarget{};
};

// The pure set-up from the slot's framing fields.
PreviewCameraSetup ComputePreviewCamera(const PreviewSlot& rSlot, const PreviewCameraInput& rInput);
// Gathers the input from the character, computes the set-up and puts view and projection into the render
// device, onto the device and (projection, transposed) into vertex-shader constants 2..5.
PreviewCameraSetup SetUpPreviewCamera(PreviewSlotId eSlot, KXHuman& rHuman, const SkinnedModel* pCentreModel,
                                      float fAnchorX, float fAnchorHeight, float fAnchorZ);
// Writes view and projection into the render device and onto the device, the projection transposed into
// constants 2..5.
void ApplyPreviewTransforms(const plat::D3DXMATRIX& rView, const plat::D3DXMATRIX& rProjection);

// Grows the slot's bone bounds over the sibling chain from pFrame and the subtrees below it.
void MeasurePreviewBounds(PreviewSlotId eSlot, const SkeletonFrame* pFrame, float fCentreX, float fBaseHeight,
                          float fCentreZ, int32_t nDepth);
// One framing pass: reads the target back and corrects the zoom and the look offset.
void FitPreviewToImage(PreviewSlotId eSlot, float fDistance);
// The framing step on pixels already read back (X8R8G8B8 rows, pitch in bytes).
void FitPreviewToPixels(PreviewSlot& rSlot, const uint8_t* pBits, uint32_t uPitch, uint32_t uWidth, uint32_t uHeight,
                        float fDistance);

// The turn and zoom rules shared by the windows' entry points.
void TurnPreviewSlot(PreviewSlot& rSlot, int32_t nDirection);
void StepPreviewZoom(PreviewSlot& rSlot, int32_t nDirection);
// True when the wheel movement at (x, y) is over the slot's panel, drawn within the idle time.
bool IsWheelOverPreview(const PreviewSlot& rSlot, float fX, float fY, int32_t nDelta);

void RotateShopPreview(int32_t nDirection);
void RotateDropListPreview(int32_t nDirection);
void RotateInspectionPreview(int32_t nDirection);
void ZoomDropListPreview(int32_t nDirection);
// True when the wheel was used on the panel (the mouse poll then drops it).
bool OnDropListPreviewWheel(float fX, float fY, int32_t nDelta);
bool OnInspectPreviewWheel(float fX, float fY, int32_t nDelta);
