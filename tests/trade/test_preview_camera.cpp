// The preview camera: the three set-ups, turn and zoom steps, the wheel test, the image framing on
// synthetic pictures and the bone bounds of a synthetic frame tree.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "models/skeleton_frame.h"
#include "trade/preview_slot_fixture.h"

using namespace plat;
using previewtest::PreviewSlotTest;

namespace {

constexpr float kTan15 = 0.26794919f;

struct CameraCase {
    const char* szName;
    PreviewCameraInput input;
    int32_t nZoomStep;
    float fDistance;
    D3DXVECTOR3 vTarget;
    D3DXVECTOR3 vEye;
    float fNear;
    float fFar;
};

// Worked by hand for a character of radius 0.5 and height 1.8 facing 0 at (10, 2, 20); a facing of 0 puts
// the eye on the -x side (yaw pi).
PreviewCameraInput Standing(bool bFramed) {
    PreviewCameraInput in;
    in.bFramedSlot = bFramed;
    in.fSizeRadius = 0.5f;
    in.fSizeHeight = 1.8f;
    in.fCentreX = 10.0f;
    in.fCentreZ = 20.0f;
    in.fAnchorHeight = 2.0f;
    in.fAspect = 1.0f;
    return in;
}

PreviewCameraInput WithWing(float fScale) {
    PreviewCameraInput in = Standing(false);
    in.bHasWing = true;
    in.fScale = fScale;
    return in;
}

PreviewCameraInput FailedLook() {
    PreviewCameraInput in = Standing(false);
    in.bLook = true; // extent defaults: radius 3, height 3, placement 0
    return in;
}

const CameraCase kCameraCases[] = {
    {"fixed", Standing(false), 0, 4.9f, {10.0f, 2.85f, 20.0f}, {5.1f, 3.2f, 20.0f}, 0.1f, 50.0f},
    {"fixed_wing_scaled", WithWing(2.0f), 0, 13.6f, {10.0f, 4.3f, 20.0f}, {-3.6f, 5.0f, 20.0f}, 0.1f, 50.0f},
    // H 1.8, W 0.6: d = 1.8 x 1.3 / (2t) = 4.36650, lift 0.9, eye lift 0.12 d.
    {"framed", Standing(true), 0, 4.36650f, {10.0f, 2.9f, 20.0f}, {5.6335f, 3.42398f, 20.0f}, 0.218325f, 154.3665f},
    // Eight steps in: 1.15^-8 of the framed distance.
    {"framed_zoomed_in",
     Standing(true),
     8,
     1.42741f,
     {10.0f, 2.9f, 20.0f},
     {8.57259f, 3.07129f, 20.0f},
     0.1f,
     151.42741f},
    // Radius and height 3, base -2.4: shift -2.3, d = 7.065 / (2t) = 13.18337, lift 1.05, eye lift 0.64 d, the
    // extra quarter turn puts the eye on the -z side at 0.77 d.
    {"look_without_extent",
     FailedLook(),
     0,
     13.18347f,
     {7.7f, 3.05f, 20.0f},
     {7.7f, 11.48742f, 9.848729f},
     0.1f,
     50.0f},
};

class PreviewCameraSetups : public testing::TestWithParam<CameraCase> {};

TEST_P(PreviewCameraSetups, EyeTargetAndClipPlanes) {
    const CameraCase& c = GetParam();
    PreviewSlot slot;
    slot.m_nZoomStep = c.nZoomStep;
    const PreviewCameraSetup s = ComputePreviewCamera(slot, c.input);
    EXPECT_NEAR(s.fDistance, c.fDistance, 1e-3f);
    EXPECT_NEAR(s.vTarget.x, c.vTarget.x, 1e-3f);
    EXPECT_NEAR(s.vTarget.y, c.vTarget.y, 1e-3f);
    EXPECT_NEAR(s.vTarget.z, c.vTarget.z, 1e-3f);
    EXPECT_NEAR(s.vEye.x, c.vEye.x, 1e-3f);
    EXPECT_NEAR(s.vEye.y, c.vEye.y, 1e-3f);
    EXPECT_NEAR(s.vEye.z, c.vEye.z, 1e-3f);
    EXPECT_NEAR(s.fNear, c.fNear, 1e-4f);
    EXPECT_NEAR(s.fFar, c.fFar, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Modes, PreviewCameraSetups, testing::ValuesIn(kCameraCases),
                         [](const testing::TestParamInfo<CameraCase>& i) { return std::string(i.param.szName); });

TEST(PreviewCamera, MeasuredBonesWidenTheFramedDistanceAndCentreTheTarget) {
    PreviewSlot slot;
    slot.m_bBoundsValid = true;
    slot.m_fBoundsMinY = -0.5f;
    slot.m_fBoundsMaxY = 4.0f;
    slot.m_fBoundsRadius = 1.0f;
    slot.m_fLookOffsetY = 0.25f;
    const PreviewCameraSetup s = ComputePreviewCamera(slot, Standing(true));
    // lo -0.65, hi 4.95, rr 1.5: dd = 0.9 + 6.16 / (2t) = 12.39480; lift (lo + hi) / 2 + offset.
    EXPECT_NEAR(s.fDistance, 12.39472f, 1e-3f);
    EXPECT_NEAR(s.vTarget.y, 2.0f + 2.15f + 0.25f, 1e-4f);
    // Smaller bones than the size entry leave the entry's distance.
    slot.m_fBoundsMaxY = 0.5f;
    slot.m_fBoundsMinY = 0.0f;
    slot.m_fBoundsRadius = 0.1f;
    EXPECT_NEAR(ComputePreviewCamera(slot, Standing(true)).fDistance, 4.36650f, 1e-3f);
}

TEST(PreviewCamera, ARiddenMountFramesTheRiderOnTop) {
    PreviewCameraInput in = Standing(true);
    in.bCentreIsMount = true;
    in.fMountHeight = 2.0f;
    in.fMountRadius = 2.5f;
    // H = 1.8 x 0.7 + 2 = 3.26, W = 2.5: m = 4.5; d = max(3.26 x 1.3, 4.5) / (2t) = 8.39714.
    EXPECT_NEAR(ComputePreviewCamera(PreviewSlot{}, in).fDistance, 8.39714f, 1e-3f);
}

TEST(PreviewCamera, TurnsGoRoundInEightSteps) {
    PreviewSlot slot;
    TurnPreviewSlot(slot, -1);
    EXPECT_EQ(slot.m_nYawStep, 7);
    slot.m_nFitPasses = 30;
    TurnPreviewSlot(slot, 0);
    EXPECT_EQ(slot.m_nYawStep, 0) << "0 turns forward";
    EXPECT_EQ(slot.m_nFitPasses, 0) << "a turn restarts the framing";
    for (int i = 0; i < 8; ++i) {
        TurnPreviewSlot(slot, 1);
    }
    EXPECT_EQ(slot.m_nYawStep, 0);
    // Each step turns the eye by 45 degrees about the target.
    PreviewSlot turned;
    turned.m_nYawStep = 2;
    const PreviewCameraSetup s = ComputePreviewCamera(turned, Standing(false));
    EXPECT_NEAR(s.vEye.x, 10.0f, 1e-3f);
    EXPECT_NEAR(s.vEye.z, 20.0f - 4.9f, 1e-3f);
}

struct ZoomCase {
    int32_t nFrom;
    int32_t nDirection;
    int32_t nTo;
    bool bRestartsGrowOnly;
};

class PreviewZoomSteps : public testing::TestWithParam<ZoomCase> {};

TEST_P(PreviewZoomSteps, StepsStopAtTheEndsAndZeroRestartsTheFraming) {
    const ZoomCase& c = GetParam();
    PreviewSlot slot;
    slot.m_nZoomStep = c.nFrom;
    slot.m_nFitPasses = 12;
    StepPreviewZoom(slot, c.nDirection);
    EXPECT_EQ(slot.m_nZoomStep, c.nTo);
    EXPECT_EQ(slot.m_bFitGrowOnly, c.bRestartsGrowOnly);
    EXPECT_EQ(slot.m_nFitPasses, c.bRestartsGrowOnly ? 0 : 12);
}

INSTANTIATE_TEST_SUITE_P(Steps, PreviewZoomSteps,
                         testing::Values(ZoomCase{0, 1, 1, false}, ZoomCase{8, 3, 8, false},
                                         ZoomCase{-5, -1, -5, false}, ZoomCase{0, -2, -1, false},
                                         ZoomCase{1, -1, 0, true}, ZoomCase{-1, 1, 0, true}));

TEST_F(PreviewSlotTest, RotateButtonsTurnTheirSlots) {
    RotateShopPreview(1);
    EXPECT_EQ(GetPreviewSlot(PreviewSlotId::ShopSlot).m_nYawStep, 1);
    Fill(PreviewSlotId::MercenarySlot);
    RotateShopPreview(-1);
    EXPECT_EQ(GetPreviewSlot(PreviewSlotId::MercenarySlot).m_nYawStep, 7);
    EXPECT_EQ(GetPreviewSlot(PreviewSlotId::ShopSlot).m_nYawStep, 1);
    EXPECT_FALSE(GetPreviewSlot(PreviewSlotId::MercenarySlot).m_bFitGrowOnly);
    RotateDropListPreview(1);
    EXPECT_TRUE(GetPreviewSlot(PreviewSlotId::DropListSlot).m_bFitGrowOnly);
    RotateInspectionPreview(-1);
    EXPECT_EQ(GetPreviewSlot(PreviewSlotId::InspectSlot).m_nYawStep, 7);
    EXPECT_TRUE(GetPreviewSlot(PreviewSlotId::InspectSlot).m_bFitGrowOnly);
    ZoomDropListPreview(1);
    EXPECT_EQ(GetPreviewSlot(PreviewSlotId::DropListSlot).m_nZoomStep, 1);
}

struct WheelCase {
    const char* szName;
    bool bModel;
    uint32_t dwAge;
    float fX;
    float fY;
    int32_t nDelta;
    bool bTaken;
    int32_t nZoomStep;
};

const WheelCase kWheelCases[] = {
    {"inside_in", true, 0, 350.0f, 250.0f, 120, true, 1},
    {"inside_out", true, 500, 300.0f, 200.0f, -120, true, -1},
    {"right_edge_is_outside", true, 0, 400.0f, 250.0f, 120, false, 0},
    {"bottom_edge_is_outside", true, 0, 350.0f, 300.0f, 120, false, 0},
    {"drawn_600_ms_ago", true, 600, 350.0f, 250.0f, 120, false, 0},
    {"no_model", false, 0, 350.0f, 250.0f, 120, false, 0},
    {"no_movement", true, 0, 350.0f, 250.0f, 0, false, 0},
};

class PreviewWheel : public PreviewSlotTest, public testing::WithParamInterface<WheelCase> {};

TEST_P(PreviewWheel, TheWheelZoomsOnlyOverARecentlyDrawnPanel) {
    const WheelCase& c = GetParam();
    for (PreviewSlotId eSlot : {PreviewSlotId::DropListSlot, PreviewSlotId::InspectSlot}) {
        if (c.bModel) {
            Fill(eSlot);
        }
        SetNow(30000);
        DrawPreviewSlot(eSlot, 300.0f, 200.0f, 100.0f, 100.0f);
        SetNow(30000 + c.dwAge);
        const bool bTaken = eSlot == PreviewSlotId::DropListSlot ? OnDropListPreviewWheel(c.fX, c.fY, c.nDelta)
                                                                 : OnInspectPreviewWheel(c.fX, c.fY, c.nDelta);
        EXPECT_EQ(bTaken, c.bTaken);
        EXPECT_EQ(GetPreviewSlot(eSlot).m_nZoomStep, c.nZoomStep);
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, PreviewWheel, testing::ValuesIn(kWheelCases),
                         [](const testing::TestParamInfo<WheelCase>& i) { return std::string(i.param.szName); });

// A picture in the background colour with a rectangle of figure pixels (X8R8G8B8 rows, pitch width x 4).
struct Picture {
    uint32_t uWidth;
    uint32_t uHeight;
    std::vector<uint8_t> vBits;

    Picture(uint32_t w, uint32_t h) : uWidth(w), uHeight(h), vBits(size_t(w) * h * 4) {
        for (size_t i = 0; i < vBits.size(); i += 4) {
            vBits[i] = 0x20;
            vBits[i + 1] = 0x28;
            vBits[i + 2] = 0x2E;
            vBits[i + 3] = 0xFF;
        }
    }
    void Fill(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
        for (uint32_t y = y0; y <= y1; ++y) {
            for (uint32_t x = x0; x <= x1; ++x) {
                vBits[(size_t(y) * uWidth + x) * 4] = 0x90;
            }
        }
    }
};

struct FitCase {
    const char* szName;
    uint32_t x0, y0, x1, y1; // the figure, inclusive; x1 < x0 for none
    float fZoomBefore;
    bool bGrowOnly;
    float fZoomAfter;
    float fOffsetAfter;
};

// Pictures of 100 x 100 framed at distance 10 (view height 2 x 10 x tan 15 = 5.35898).
const FitCase kFitCases[] = {
    // 60 %: 0.6 / 0.82 is below the floor, so x 0.75; centred at 49.5 lifts the target by 0.5 / 100 x vh / 2.
    {"fills_60_percent", 20, 20, 79, 79, 1.0f, false, 0.75f, 0.0133975f},
    // 85 % lies in the band: the zoom stays; the figure sits high (centre 45), so the target rises.
    {"fills_85_percent", 7, 3, 91, 87, 1.0f, false, 1.0f, 0.133975f},
    {"fills_94_percent", 3, 3, 96, 96, 1.0f, false, 0.94f / 0.82f, 0.0133975f},
    {"fills_40_percent_floor", 30, 30, 69, 69, 1.0f, false, 0.75f, 0.0133975f},
    // Touching the left border moves away by 1.2, never beyond 4.
    {"touches_left_border", 0, 40, 50, 59, 1.0f, false, 1.2f, 0.0133975f},
    {"border_caps_at_four", 0, 40, 50, 59, 3.5f, false, 4.0f, 0.0133975f},
    // Top and bottom both touched: no recentring.
    {"touches_top_and_bottom", 40, 0, 59, 99, 1.0f, false, 1.2f, 0.0f},
    {"touches_bottom_only", 40, 60, 59, 97, 1.0f, false, 1.2f, -0.7636552f},
    {"grow_only_at_border", 40, 60, 59, 97, 1.0f, true, 1.1f, 0.0f},
    {"grow_only_inside", 20, 20, 59, 59, 1.0f, true, 1.0f, 0.0f},
    {"grow_only_caps_at_four", 0, 0, 99, 99, 3.9f, true, 4.0f, 0.0f},
    {"empty_picture", 1, 0, 0, 0, 1.0f, false, 1.0f, 0.0f},
    {"zoom_floor", 45, 45, 54, 54, 0.3f, false, 0.25f, 0.0133975f},
};

class PreviewFit : public testing::TestWithParam<FitCase> {};

TEST_P(PreviewFit, OnePassCorrectsZoomAndOffset) {
    const FitCase& c = GetParam();
    Picture picture(100, 100);
    if (c.x1 >= c.x0) {
        picture.Fill(c.x0, c.y0, c.x1, c.y1);
    }
    PreviewSlot slot;
    slot.m_fZoom = c.fZoomBefore;
    slot.m_bFitGrowOnly = c.bGrowOnly;
    FitPreviewToPixels(slot, picture.vBits.data(), picture.uWidth * 4, picture.uWidth, picture.uHeight, 10.0f);
    EXPECT_NEAR(slot.m_fZoom, c.fZoomAfter, 1e-5f);
    EXPECT_NEAR(slot.m_fLookOffsetY, c.fOffsetAfter, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PreviewFit, testing::ValuesIn(kFitCases),
                         [](const testing::TestParamInfo<FitCase>& i) { return std::string(i.param.szName); });

TEST(PreviewCamera, OnlyTheColourTellsTheFigureFromTheBackground) {
    // Alpha differs, colour is the background: no figure. Rows are read by their pitch, not their width.
    const uint32_t uPitch = 40 * 4 + 16;
    std::vector<uint8_t> vBits(size_t(uPitch) * 40, 0);
    for (uint32_t y = 0; y < 40; ++y) {
        for (uint32_t x = 0; x < 40; ++x) {
            uint8_t* p = &vBits[size_t(y) * uPitch + x * 4];
            p[0] = 0x20;
            p[1] = 0x28;
            p[2] = 0x2E;
            p[3] = uint8_t(x);
        }
    }
    PreviewSlot slot;
    FitPreviewToPixels(slot, vBits.data(), uPitch, 40, 40, 10.0f);
    EXPECT_FLOAT_EQ(slot.m_fZoom, 1.0f);
    EXPECT_FLOAT_EQ(slot.m_fLookOffsetY, 0.0f);
}

D3DXMATRIX At(float x, float y, float z) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

TEST_F(PreviewSlotTest, BoneBoundsCoverSiblingsAndChildrenAndSkipWildFrames) {
    // root -> (hip -> (knee, foot)), head; a stray frame far away and one with NaN are left out.
    SkeletonFrame root(0), hip(1), knee(2), foot(3), head(4), stray(5), broken(6);
    root.m_matCombined = At(10.0f, 2.0f, 20.0f);
    hip.m_matCombined = At(10.5f, 3.0f, 20.0f);
    knee.m_matCombined = At(10.0f, 2.5f, 21.5f);
    foot.m_matCombined = At(10.0f, 1.75f, 20.0f);
    head.m_matCombined = At(10.0f, 5.2f, 20.0f);
    stray.m_matCombined = At(300.0f, 2.0f, 20.0f);
    broken.m_matCombined = At(std::numeric_limits<float>::quiet_NaN(), 2.0f, 20.0f);
    root.m_pFirstChild = &hip;
    hip.m_pNextSibling = &head;
    head.m_pNextSibling = &stray;
    stray.m_pNextSibling = &broken;
    hip.m_pFirstChild = &knee;
    knee.m_pNextSibling = &foot;

    MeasurePreviewBounds(PreviewSlotId::DropListSlot, &root, 10.0f, 2.0f, 20.0f, 0);
    const PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::DropListSlot);
    ASSERT_TRUE(rSlot.m_bBoundsValid);
    EXPECT_FLOAT_EQ(rSlot.m_fBoundsMinY, -0.25f);
    EXPECT_FLOAT_EQ(rSlot.m_fBoundsMaxY, 3.2f);
    EXPECT_FLOAT_EQ(rSlot.m_fBoundsRadius, 1.5f);

    // Bounds only grow: a second, smaller measurement changes nothing.
    SkeletonFrame small(7);
    small.m_matCombined = At(10.0f, 2.5f, 20.0f);
    MeasurePreviewBounds(PreviewSlotId::DropListSlot, &small, 10.0f, 2.0f, 20.0f, 0);
    EXPECT_FLOAT_EQ(rSlot.m_fBoundsMinY, -0.25f);
    EXPECT_FLOAT_EQ(rSlot.m_fBoundsMaxY, 3.2f);

    // The depth limit stops a walk that starts at 256.
    PreviewSlot& rOther = GetPreviewSlot(PreviewSlotId::InspectSlot);
    MeasurePreviewBounds(PreviewSlotId::InspectSlot, &root, 10.0f, 2.0f, 20.0f, 256);
    EXPECT_FALSE(rOther.m_bBoundsValid);
    // Leave no frame pointing at another: the frames' destructors only delete meshes, but stay tidy.
    root.m_pFirstChild = hip.m_pFirstChild = nullptr;
    hip.m_pNextSibling = head.m_pNextSibling = stray.m_pNextSibling = knee.m_pNextSibling = nullptr;
}

TEST_F(PreviewSlotTest, TheFramedPassReadsBackEverySecondFrameUpToThirtyTimes) {
    Fill(PreviewSlotId::DropListSlot);
    PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::DropListSlot);
    rSlot.m_bBoundsValid = true;
    rSlot.m_fBoundsMaxY = 1.8f;
    rSlot.m_fBoundsRadius = 0.5f;
    for (int nFrame = 1; nFrame <= 70; ++nFrame) {
        DrawDropListPreview(0.0f, 0.0f, 32.0f, 32.0f);
        RenderPreviewTargets();
        if (nFrame == 1) {
            EXPECT_EQ(rSlot.m_pReadback, nullptr) << "the first frame counts, the second reads";
        }
        if (nFrame == 2) {
            ASSERT_NE(rSlot.m_pReadback, nullptr);
            D3DSURFACE_DESC desc{};
            rSlot.m_pReadback->GetDesc(&desc);
            EXPECT_EQ(desc.Pool, D3DPOOL_SYSTEMMEM);
            EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
            EXPECT_EQ(desc.Width, 32u);
        }
    }
    EXPECT_EQ(rSlot.m_nFitPasses, 30);
    EXPECT_EQ(rSlot.m_nFitFrames, 60);
    // The null device draws no figure, so the empty picture leaves the framing alone.
    EXPECT_FLOAT_EQ(rSlot.m_fZoom, 1.0f);
    // A zoom step away from 0 pauses the framing.
    rSlot.m_nFitPasses = 0;
    rSlot.m_nZoomStep = 2;
    DrawDropListPreview(0.0f, 0.0f, 32.0f, 32.0f);
    RenderPreviewTargets();
    RenderPreviewTargets();
    EXPECT_EQ(rSlot.m_nFitPasses, 0);
}

TEST_F(PreviewSlotTest, TheShopSlotIsNeverFramed) {
    Fill(PreviewSlotId::ShopSlot);
    PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::ShopSlot);
    rSlot.m_bBoundsValid = true;
    for (int nFrame = 0; nFrame < 4; ++nFrame) {
        DrawShopPreview(0.0f, 0.0f, 32.0f, 32.0f);
        RenderPreviewTargets();
    }
    EXPECT_EQ(rSlot.m_nFitPasses, 0);
    EXPECT_EQ(rSlot.m_pReadback, nullptr);
    EXPECT_FALSE(IsFramedPreviewSlot(PreviewSlotId::ShopSlot));
    for (PreviewSlotId e : {PreviewSlotId::DropListSlot, PreviewSlotId::MercenarySlot, PreviewSlotId::InspectSlot,
                            PreviewSlotId::DropListNextSlot}) {
        EXPECT_TRUE(IsFramedPreviewSlot(e));
    }
}

TEST_F(PreviewSlotTest, ALookWithoutAnExtentUsesThreeAndTheSideBase) {
    PreviewHuman* pHuman = Fill(PreviewSlotId::ShopSlot);
    pHuman->m_fX = 10.0f;
    pHuman->m_fZ = 20.0f;
    pHuman->m_fHeight = 2.0f;
    PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::ShopSlot);
    rSlot.m_nLook = 95;
    rSlot.m_nTargetWidth = 64;
    rSlot.m_nTargetHeight = 64;
    const PreviewCameraSetup s = SetUpPreviewCamera(PreviewSlotId::ShopSlot, *pHuman, nullptr, 10.0f, 2.0f, 20.0f);
    EXPECT_FLOAT_EQ(s.fBase, -2.4f);
    EXPECT_NEAR(s.fDistance, 13.18347f, 1e-3f);
    // View and projection reached the render device and the constants.
    D3DMATRIX m{};
    m_pRender->m_pDevice->GetTransform(D3DTS_VIEW, &m);
    EXPECT_EQ(std::memcmp(&m, &m_pRender->m_matView, sizeof(m)), 0);
    float afConstants[16] = {};
    m_pRender->m_pDevice->GetVertexShaderConstantF(2, afConstants, 4);
    EXPECT_FLOAT_EQ(afConstants[1 * 4 + 1], m_pRender->m_matProjection._22);
    EXPECT_FLOAT_EQ(afConstants[3 * 4 + 2], m_pRender->m_matProjection._34) << "transposed";
    EXPECT_NEAR(m_pRender->m_matProjection._22, 1.0f / kTan15, 1e-4f);
}

} // namespace
