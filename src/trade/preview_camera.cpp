// The preview camera: set-ups, bone bounds, image framing, turn and zoom.
#include "trade/preview_camera.h"

#include <algorithm>
#include <cmath>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "effects/fx3d_spawn.h"
#include "models/skeleton_frame.h"
#include "models/skinned_model.h"
#include "render/render_device.h"

using namespace plat;

namespace {

// Places the camera for the small model previews and corrects its framing from the picture that
// was drawn. SetUpPreviewCamera gathers sizes, facing and slot settings, ComputePreviewCamera
// turns them into eye, target and depth range, and the result goes to the render device.
// FitPreviewToImage then reads the drawn picture back and adjusts the slot's zoom and look offset,
// which the next set-up uses, so the framing settles over several passes. Turning and zooming
// change steps in the same PreviewSlot.
constexpr float kPi = 3.14159265358979f;
// Half the 30-degree field of view, as its tangent.
const float kHalfFovTan = std::tan(kPi / 12.0f);
constexpr int32_t kMaxFitPasses = 30;
// Keeps the three colour bytes. The fourth byte of an X8R8G8B8 pixel carries no defined value and
// must not take part in a comparison.
constexpr uint32_t kFigureMask = 0x00FFFFFFu;
// Each step changes the distance by a factor of 1.15, so -5 is about 2.01 times as far and 8 about
// 0.33 times.
constexpr int32_t kMinZoomStep = -5;
constexpr int32_t kMaxZoomStep = 8;

// The mask keeps the index inside the table for any class number, which works as long as
// kModelSizeEntries is a power of two.
float SizeRadius(int32_t nModelClass) {
    // The table keeps a width; a character's radius is half of it.
    return ModelSizeTable[nModelClass & (kModelSizeEntries - 1)][0] * 0.5f;
}

float SizeHeight(int32_t nModelClass) {
    return ModelSizeTable[nModelClass & (kModelSizeEntries - 1)][1];
}

} // namespace

PreviewCameraSetup ComputePreviewCamera(const PreviewSlot& rSlot, const PreviewCameraInput& rIn) {
    PreviewCameraSetup s;
    const float t = kHalfFovTan;
    // The aspect is a divisor below, so zero or a negative value is replaced by a square picture.
    const float a = rIn.fAspect > 0.0f ? rIn.fAspect : 1.0f;
    float d = 0.0f;
    if (rIn.bLook) {
        const float r = rIn.fLookRadius;
        s.fBase = rIn.nLookPlacement == 1 ? 0.0f : -2.4f;
        // The range across the picture covers the effect and at least 0.8 to each side of the
        // centre. With base -2.4 and radius 1 it runs from -3.4 to 0.8, so the target shifts by
        // -1.3.
        const float lo = std::min(s.fBase - r, -0.8f);
        const float hi = std::max(s.fBase + r, 0.8f);
        s.fShift = (lo + hi) / 2.0f;
        const float H = std::max(rIn.fLookHeight, 1.9f);
        // Seen from about 40 degrees above, height shrinks by 0.77 and depth on the ground by
        // 0.64. The same two factors place the eye below, and since their squares add up to about
        // 1, the eye stays about d from the target.
        const float span = (H * 0.77f + 2.0f * r * 0.64f) * 1.1f + 0.3f;
        // Takes the larger of the distances needed for height and width. With height 1.9, radius 0
        // and base 0 in a square picture these are about 3.56 and 3.22, so the lower limit of 7
        // applies.
        d = std::clamp(std::max(span / (2.0f * t), (hi - lo) * 1.08f / (2.0f * t * a)), 7.0f, 40.0f);
        s.fLift = H * 0.35f;
        s.fExtraTurn = kPi / 2.0f;
        s.fHorizontal = 0.77f;
        s.fEyeLift = 0.64f * d;
    } else if (rIn.bFramedSlot) {
        const float fs = rIn.fScale;
        float H = std::max(rIn.fSizeHeight * fs, 1.0f);
        float W = std::max(rIn.fSizeRadius * fs, 0.6f);
        if (rIn.bCentreIsMount) {
            // A mounted figure counts as the mount's height plus 70 percent of the rider's.
            H = std::max(H, (rIn.fSizeHeight * 0.7f + rIn.fMountHeight) * fs);
            W = std::max(W, rIn.fMountRadius * fs);
        }
        const float m = std::max(W * 1.8f, H * 1.1f);
        // With H = 2 and W = 0.6 the height needs 2.6 / 0.536, about 4.85, and a square picture's
        // width about 4.11, so height decides. At an aspect of 0.5 the width needs 8.21 and wins.
        d = std::max(H * 1.3f / (2.0f * t), m / (2.0f * t * a));
        float L = H * 0.5f;
        if (rSlot.m_bBoundsValid) {
            // The measured bounds are points of the skeleton, so they are padded for the body
            // around them. Taking the minimum with 0 keeps the base height in the picture.
            const float lo = std::min(rSlot.m_fBoundsMinY, 0.0f) - 0.15f;
            const float hi = rSlot.m_fBoundsMaxY * 1.15f + 0.35f;
            const float rr = rSlot.m_fBoundsRadius * 1.15f + 0.35f;
            const float span = (hi - lo) * 1.1f;
            // The 0.6 of the radius moves the camera back for parts that reach towards it.
            // Measured bounds can only increase the distance, and the look height changes only
            // when they do.
            const float dd = rr * 0.6f + std::max(span / (2.0f * t), 2.0f * rr * 1.05f / (2.0f * t * a));
            if (dd > d) {
                d = dd;
                L = (lo + hi) / 2.0f;
            }
        }
        // The limits apply before the zoom factors, so zooming may go beyond 3.5 and 110. A
        // positive zoom step brings the camera nearer, while a larger m_fZoom moves it away.
        d = std::clamp(d, 3.5f, 110.0f) * rSlot.m_fZoom * std::pow(1.15f, -float(rSlot.m_nZoomStep));
        s.fLift = L + rSlot.m_fLookOffsetY;
        s.fEyeLift = 0.12f * d;
    } else {
        const float fs = rIn.fScale;
        d = (rIn.bHasWing ? 6.8f : 4.9f) * fs;
        s.fLift = (rIn.bHasWing ? 1.15f : 0.85f) * fs;
        s.fEyeLift = 0.35f * fs;
    }
    s.fDistance = d;
    // One yaw step is 45 degrees, so eight steps make a full turn.
    const float fYaw = rIn.fFacing + kPi + float(rSlot.m_nYawStep) * kPi / 4.0f + s.fExtraTurn;
    s.vTarget = D3DXVECTOR3(rIn.fCentreX + s.fShift, rIn.fAnchorHeight + s.fLift, rIn.fCentreZ);
    s.vEye = D3DXVECTOR3(s.vTarget.x + std::cos(fYaw) * d * s.fHorizontal, rIn.fAnchorHeight + s.fLift + s.fEyeLift,
                         rIn.fCentreZ + std::sin(fYaw) * d * s.fHorizontal);
    if (rIn.bFramedSlot) {
        // The near plane grows with the distance to save depth precision: at 20 it is 1 and the
        // far plane 170.
        s.fNear = std::max(0.1f, d * 0.05f);
        s.fFar = d + 150.0f;
    } else {
        s.fNear = 0.1f;
        s.fFar = 50.0f;
    }
    return s;
}

// Sets the matrices in the render device's own copies, the fixed pipeline and the vertex shader,
// so all three agree. The previous values are overwritten and not saved here.
void ApplyPreviewTransforms(const D3DXMATRIX& rView, const D3DXMATRIX& rProjection) {
    RenderDevice* pRender = g_pRenderDevice;
    if (pRender == nullptr || pRender->m_pDevice == nullptr) {
        return;
    }
    pRender->m_matView = rView;
    pRender->m_matProjection = rProjection;
    pRender->m_pDevice->SetTransform(D3DTS_VIEW, &rView);
    pRender->m_pDevice->SetTransform(D3DTS_PROJECTION, &rProjection);
    D3DXMATRIX matTransposed;
    // Constants 2 to 5 take the projection transposed, the layout in which each register holds one
    // column of the matrix.
    D3DXMatrixTranspose(&matTransposed, &rProjection);
    pRender->m_pDevice->SetVertexShaderConstantF(2, &matTransposed._11, 4);
}

PreviewCameraSetup SetUpPreviewCamera(PreviewSlotId eSlot, KXHuman& rHuman, const SkinnedModel* pCentreModel,
                                      float fAnchorX, float fAnchorHeight, float fAnchorZ) {
    PreviewSlot& rSlot = GetPreviewSlot(eSlot);
    PreviewCameraInput in;
    in.bFramedSlot = IsFramedPreviewSlot(eSlot);
    in.bLook = rSlot.m_nLook >= 0;
    if (in.bLook) {
        float fRadius = 0.0f;
        float fHeight = 0.0f;
        int nPlacement = 0;
        if (GetLookFx3DExtent(rSlot.m_nLook, &fRadius, &fHeight, &nPlacement)) {
            in.fLookRadius = fRadius;
            in.fLookHeight = fHeight;
            in.nLookPlacement = nPlacement;
        }
    }
    in.fSizeRadius = SizeRadius(rHuman.m_nModelClass);
    in.fSizeHeight = SizeHeight(rHuman.m_nModelClass);
    // The null test matters: with no centre model and no mount the two pointers would be equal,
    // and the mount would then be read through null.
    in.bCentreIsMount = pCentreModel != nullptr && pCentreModel == rHuman.m_pMountModel;
    if (in.bCentreIsMount) {
        in.fMountRadius = SizeRadius(rHuman.m_pMountModel->m_nModelType);
        in.fMountHeight = SizeHeight(rHuman.m_pMountModel->m_nModelType);
    }
    in.fScale = rHuman.m_fScale > 0.1f ? rHuman.m_fScale : 1.0f;
    in.bHasWing = rHuman.m_pWingModel != nullptr;
    in.fFacing = rHuman.m_fYaw;
    in.fCentreX = pCentreModel != nullptr ? pCentreModel->m_vPosition.x : fAnchorX;
    in.fCentreZ = pCentreModel != nullptr ? pCentreModel->m_vPosition.z : fAnchorZ;
    in.fAnchorHeight = fAnchorHeight;
    in.fAspect = rSlot.m_nTargetHeight > 0 ? float(rSlot.m_nTargetWidth) / float(rSlot.m_nTargetHeight) : 1.0f;
    const PreviewCameraSetup setup = ComputePreviewCamera(rSlot, in);

    const D3DXVECTOR3 vUp(0.0f, 1.0f, 0.0f);
    D3DXMATRIX matView;
    D3DXMATRIX matProjection;
    D3DXMatrixLookAtLH(&matView, &setup.vEye, &setup.vTarget, &vUp);
    // The angle must stay twice the one in kHalfFovTan, because the distances above are worked out
    // from that tangent.
    D3DXMatrixPerspectiveFovLH(&matProjection, kPi / 6.0f, in.fAspect, setup.fNear, setup.fFar);
    ApplyPreviewTransforms(matView, matProjection);
    return setup;
}

// Widens the slot's bounds by the position of each frame in the tree. Siblings are walked in the
// loop and children by recursion, with a limit of 256 levels. It adds to what the slot holds, so
// m_bBoundsValid has to be cleared beforehand for a fresh measurement.
void MeasurePreviewBounds(PreviewSlotId eSlot, const SkeletonFrame* pFrame, float fCentreX, float fBaseHeight,
                          float fCentreZ, int32_t nDepth) {
    PreviewSlot& rSlot = GetPreviewSlot(eSlot);
    for (; pFrame != nullptr && nDepth < 256; pFrame = pFrame->m_pNextSibling) {
        const float fx = pFrame->m_matCombined._41;
        const float fy = pFrame->m_matCombined._42;
        const float fz = pFrame->m_matCombined._43;
        const float dy = fy - fBaseHeight;
        const float r = std::sqrt((fx - fCentreX) * (fx - fCentreX) + (fz - fCentreZ) * (fz - fCentreZ));
        // One broken or far-off matrix would spoil the whole range, so values that are not finite
        // or reach 200 are skipped; the children are still visited.
        if (std::isfinite(dy) && std::isfinite(r) && r < 200.0f && std::fabs(dy) < 200.0f) {
            if (!rSlot.m_bBoundsValid) {
                rSlot.m_fBoundsMinY = dy;
                rSlot.m_fBoundsMaxY = dy;
                rSlot.m_fBoundsRadius = r;
                rSlot.m_bBoundsValid = true;
            }
            rSlot.m_fBoundsMinY = std::min(rSlot.m_fBoundsMinY, dy);
            rSlot.m_fBoundsMaxY = std::max(rSlot.m_fBoundsMaxY, dy);
            rSlot.m_fBoundsRadius = std::max(rSlot.m_fBoundsRadius, r);
        }
        MeasurePreviewBounds(eSlot, pFrame->m_pFirstChild, fCentreX, fBaseHeight, fCentreZ, nDepth + 1);
    }
}

void FitPreviewToPixels(PreviewSlot& rSlot, const uint8_t* pBits, uint32_t uPitch, uint32_t uWidth, uint32_t uHeight,
                        float fDistance) {
    if (pBits == nullptr || uWidth == 0 || uHeight == 0) {
        return;
    }
    const int32_t nWidth = int32_t(uWidth);
    const int32_t nHeight = int32_t(uHeight);
    int32_t nMinX = nWidth;
    int32_t nMaxX = -1;
    int32_t nMinY = nHeight;
    int32_t nMaxY = -1;
    for (int32_t y = 0; y < nHeight; ++y) {
        const uint8_t* pRow = pBits + size_t(y) * uPitch;
        for (int32_t x = 0; x < nWidth; ++x) {
            const uint32_t dwPixel =
                uint32_t(pRow[x * 4]) | uint32_t(pRow[x * 4 + 1]) << 8 | uint32_t(pRow[x * 4 + 2]) << 16;
            if (dwPixel != (kPreviewClearColor & kFigureMask)) {
                nMinX = std::min(nMinX, x);
                nMaxX = std::max(nMaxX, x);
                nMinY = std::min(nMinY, y);
                nMaxY = std::max(nMaxY, y);
            }
        }
    }
    // Nothing but the clear colour was drawn, so there is no figure to fit and the slot stays
    // unchanged.
    if (nMaxX < 0) {
        return;
    }
    // Reaching one of the outer three rows or columns counts as touching, since the figure may be
    // cut off there and its true size is unknown.
    const bool bTouchesV = nMinY <= 2 || nMaxY >= nHeight - 3;
    const bool bTouchesH = nMinX <= 2 || nMaxX >= nWidth - 3;
    // In this mode the view may widen but never tighten or shift.
    if (rSlot.m_bFitGrowOnly) {
        if (bTouchesV || bTouchesH) {
            rSlot.m_fZoom = std::min(rSlot.m_fZoom * 1.1f, 4.0f);
        }
        return;
    }
    float f = 1.0f;
    if (bTouchesV || bTouchesH) {
        f = 1.2f;
    } else {
        const float fFill =
            std::max(float(nMaxX - nMinX + 1) / float(nWidth), float(nMaxY - nMinY + 1) / float(nHeight));
        // A fill between 0.72 and 0.9 is left alone, so that the zoom comes to rest. Outside it
        // the aim is 0.82: a fill of 0.41 gives 0.5, limited to 0.75 for one pass.
        if (fFill < 0.72f || fFill > 0.9f) {
            f = std::clamp(fFill / 0.82f, 0.75f, 1.25f);
        }
    }
    rSlot.m_fZoom = std::clamp(rSlot.m_fZoom * f, 0.25f, 4.0f);
    // If both top and bottom are touched, the figure's middle can't be told, so the look height is
    // left for a later pass.
    if (!(nMinY <= 2 && nMaxY >= nHeight - 3)) {
        const float fViewHeight = 2.0f * fDistance * kHalfFovTan;
        const float fCentre = float(nMinY + nMaxY) / 2.0f;
        // Moves halfway towards the centre to avoid overshooting. For rows 20 to 140 of 200 at
        // distance 10, the middle is 80, a tenth of the height too high; the view is about 5.36
        // high, so the offset grows by 0.27.
        rSlot.m_fLookOffsetY += (float(nHeight) / 2.0f - fCentre) / float(nHeight) * fViewHeight * 0.5f;
    }
}

void FitPreviewToImage(PreviewSlotId eSlot, float fDistance) {
    PreviewSlot& rSlot = GetPreviewSlot(eSlot);
    if (g_pRenderDevice == nullptr || g_pRenderDevice->m_pDevice == nullptr || rSlot.m_pTargetSurface == nullptr) {
        return;
    }
    IDirect3DDevice9* pDevice = g_pRenderDevice->m_pDevice;
    if (rSlot.m_pReadback == nullptr &&
        FAILED(pDevice->CreateOffscreenPlainSurface(rSlot.m_nTargetWidth, rSlot.m_nTargetHeight, D3DFMT_X8R8G8B8,
                                                    D3DPOOL_SYSTEMMEM, &rSlot.m_pReadback, nullptr))) {
        // Without a readback surface no fit is possible, so the pass count is set straight to its
        // limit.
        rSlot.m_pReadback = nullptr;
        rSlot.m_nFitPasses = kMaxFitPasses;
        return;
    }
    // Direct3D copies here between surfaces of equal size and format, so the kept readback surface
    // has to be released whenever the target is made anew.
    if (FAILED(pDevice->GetRenderTargetData(rSlot.m_pTargetSurface, rSlot.m_pReadback))) {
        return;
    }
    D3DLOCKED_RECT locked{};
    if (FAILED(rSlot.m_pReadback->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        return;
    }
    FitPreviewToPixels(rSlot, static_cast<const uint8_t*>(locked.pBits), uint32_t(locked.Pitch), rSlot.m_nTargetWidth,
                       rSlot.m_nTargetHeight, fDistance);
    rSlot.m_pReadback->UnlockRect();
}

void TurnPreviewSlot(PreviewSlot& rSlot, int32_t nDirection) {
    // Adding 7 modulo 8 is one step back without going negative: from 0 it gives 7. The pass count
    // restarts because the new angle has another outline.
    rSlot.m_nYawStep = (rSlot.m_nYawStep + (nDirection < 0 ? 7 : 1)) % 8;
    rSlot.m_nFitPasses = 0;
}

// Uses just the sign of the direction, so a large wheel delta is still one step. Returning to step
// 0 starts the fit again, in grow-only mode.
void StepPreviewZoom(PreviewSlot& rSlot, int32_t nDirection) {
    rSlot.m_nZoomStep = std::clamp(rSlot.m_nZoomStep + (nDirection > 0 ? 1 : -1), kMinZoomStep, kMaxZoomStep);
    if (rSlot.m_nZoomStep == 0) {
        rSlot.m_nFitPasses = 0;
        rSlot.m_bFitGrowOnly = true;
    }
}

bool IsWheelOverPreview(const PreviewSlot& rSlot, float fX, float fY, int32_t nDelta) {
    // A preview not drawn lately may still hold its old rectangle, so its age is checked before
    // the wheel is claimed.
    if (nDelta == 0 || rSlot.m_pModel == nullptr || rSlot.m_fDrawWidth <= 0.0f ||
        PreviewDrawAge(rSlot, GetGameTimeNow()) > kPreviewIdleMs) {
        return false;
    }
    return fX >= rSlot.m_fDrawX && fX < rSlot.m_fDrawX + rSlot.m_fDrawWidth && fY >= rSlot.m_fDrawY &&
           fY < rSlot.m_fDrawY + rSlot.m_fDrawHeight;
}

// The mercenary preview has priority when it holds a model; otherwise the shop preview turns.
void RotateShopPreview(int32_t nDirection) {
    PreviewSlot& rMercenary = GetPreviewSlot(PreviewSlotId::MercenarySlot);
    TurnPreviewSlot(rMercenary.m_pModel != nullptr ? rMercenary : GetPreviewSlot(PreviewSlotId::ShopSlot), nDirection);
}

void RotateDropListPreview(int32_t nDirection) {
    PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::DropListSlot);
    TurnPreviewSlot(rSlot, nDirection);
    // After a turn the figure keeps its size unless it touches the edge, so it doesn't grow and
    // shrink from angle to angle.
    rSlot.m_bFitGrowOnly = true;
}

void RotateInspectionPreview(int32_t nDirection) {
    PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::InspectSlot);
    TurnPreviewSlot(rSlot, nDirection);
    rSlot.m_bFitGrowOnly = true;
}

void ZoomDropListPreview(int32_t nDirection) {
    StepPreviewZoom(GetPreviewSlot(PreviewSlotId::DropListSlot), nDirection);
}

// Returns true when the wheel was used for the preview, so the caller can tell it from a wheel
// meant for something else.
bool OnDropListPreviewWheel(float fX, float fY, int32_t nDelta) {
    PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::DropListSlot);
    if (!IsWheelOverPreview(rSlot, fX, fY, nDelta)) {
        return false;
    }
    StepPreviewZoom(rSlot, nDelta);
    return true;
}

bool OnInspectPreviewWheel(float fX, float fY, int32_t nDelta) {
    PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::InspectSlot);
    if (!IsWheelOverPreview(rSlot, fX, fY, nDelta)) {
        return false;
    }
    StepPreviewZoom(rSlot, nDelta);
    return true;
}
