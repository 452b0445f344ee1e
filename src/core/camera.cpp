// KXCamera: construction and reset, the mode presets, rotation and timed motions, the eye point with the
// active map cells, and the view target with its ground correction.
#include "core/camera.h"
#include "rules/float_rules.h"

#include <cmath>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "world/kx_object.h"

// All nine entries are 0 until the first UpdateView, and 0 is also the key of row 0, column 0.
int32_t g_aActiveCellKeys[kActiveCellKeyCount] = {};

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kQuarterPi = 0.7853982f;
constexpr float kPitchLimit = 1.5707964f;
// 0.001 short of a right angle, so the cosine of a clamped pitch stays above zero and the view
// direction keeps a horizontal part.
constexpr float kPitchStop = 1.5697963f;
// One sixteenth of a turn, 22.5 degrees. UpdateView also uses it as the pitch limit for a shallow
// view.
constexpr float kSectorAngle = 0.3926991f;
constexpr uint32_t kShakeMs = 1000;
constexpr uint32_t kSweepEndMs = 5000;
// Below this |sin pitch| the ground correction is skipped rather than divided by (almost) zero.
constexpr float kLevelSine = 1e-6f;

// Row 2, column 3 gives 131075. The sum is unsigned because UpdateView can pass -1, which then
// wraps instead of overflowing: row 2, column -1 gives 131071.
int32_t CellKey(int32_t nRow, int32_t nColumn) {
    return static_cast<int32_t>(static_cast<uint32_t>(nRow) * 65536u + static_cast<uint32_t>(nColumn));
}

// Gives null for a null node and for a node that is not a KXObject, so callers need a single test
// for "nothing to follow".
const KXObject* AsObject(const TreeNode* pNode) {
    return dynamic_cast<const KXObject*>(pNode);
}

// The 128-unit block of a world coordinate: floored for the cell rule, truncated for the ground rule.
int32_t FlooredBlock(float f) {
    // Without the floor, -10 would land in block 0 together with +10; with it the result is block
    // -1.
    return TruncToInt(std::floor(f / 128.0f));
}

} // namespace

KXCamera::KXCamera() : TreeNode(0) {
    // Reset calls SetMode(1), which returns early if the mode is already 1 and copies
    // m_fMaxDistance into the distance. Both members therefore need their values before that call.
    m_nControlMode = -1;
    m_fMaxDistance = 20.0f;
    Reset();
    m_fMaxDistance = 20.0f;
}

KXCamera::~KXCamera() = default;

void KXCamera::Reset() {
    SetMode(1);
    m_pFocusNode = nullptr;
    m_fLookHeight = 3.0f;
    m_afEye[0] = m_afEye[1] = m_afEye[2] = 0.0f;
    m_dwMotionStartTime = 0;
    m_nMotionKind = 0;
    m_nFollowMode = 0;
    m_afFocusPoint[0] = m_afFocusPoint[1] = 0.0f;
    // Must follow SetMode, which stores the preset distance here as well. m_fDistance keeps the
    // preset; only the zoom distance becomes 5.5.
    m_fZoomDistance = 5.5f;
    // The base angles are the pose UpdateView restores when a timed motion runs out.
    m_fBaseYaw = 0.0f;
    m_fBasePitch = 0.0f;
    m_nWaterFlag = 0;
    m_fDistanceCorrection = 0.0f;
}

void KXCamera::SetMode(int32_t nMode) {
    // Choosing mode 0 or 1 again keeps the current angles and distances; modes 2 and 4 reapply
    // their preset each time.
    if ((nMode == 1 && m_nControlMode == 1) || (nMode == 0 && m_nControlMode == 0)) {
        return;
    }
    m_nControlMode = nMode;
    switch (nMode) {
    case 0:
        // A negative pitch looks down and lifts the eye above the focus point; this one is 18
        // degrees.
        m_fPitch = -0.31415927f;
        m_fDistance = m_fZoomDistance = 7.0f;
        m_fHeightOffset = 0.0f;
        m_fYaw = kQuarterPi;
        break;
    case 1:
        m_fPitch = -0.77f;
        m_fDistance = m_fZoomDistance = m_fMaxDistance;
        // Only a starting value: once the scene has an own character, step 9 of UpdateView
        // replaces the height offset.
        m_fHeightOffset = 0.33f;
        m_fYaw = kQuarterPi;
        break;
    case 2:
        m_fPitch = -1.0471976f;
        m_fDistance = m_fZoomDistance = m_fMaxDistance - 1.0f;
        m_fHeightOffset = 0.5f;
        m_fYaw = kQuarterPi;
        break;
    case 4:
        m_fPitch = -kQuarterPi;
        m_fDistance = m_fZoomDistance = 15.5f;
        m_fHeightOffset = 0.0f;
        m_fYaw = kQuarterPi;
        break;
    default:
        break;
    }
    if (g_pRenderDevice != nullptr) {
        g_pRenderDevice->m_nFogEnable = 1;
        // The fog flag is stored even when there is no device to receive the render state.
        if (g_pRenderDevice->m_pDevice != nullptr) {
            g_pRenderDevice->SetRenderState(plat::D3DRS_FOGENABLE, g_pRenderDevice->m_nFogEnable);
        }
    }
}

void KXCamera::StartMotion(int32_t nKind) {
    m_nMotionKind = nKind;
    // A start time of 0 means that no motion runs, so a real start must never be stored as 0.
    m_dwMotionStartTime = StampNotZero(GetGameTimeNow());
}

void KXCamera::Rotate(float fYawChange, float fPitchChange) {
    m_fYaw += fYawChange;
    m_fPitch += fPitchChange;
    // Each side wraps once, so a single change must stay below a full turn: 6.2 + 0.2 becomes
    // about 0.117. A yaw of exactly kTwoPi is left as it is.
    if (m_fYaw > kTwoPi) {
        m_fYaw -= kTwoPi;
    }
    if (m_fYaw < 0.0f) {
        m_fYaw += kTwoPi;
    }
    if (m_fPitch >= kPitchLimit) {
        m_fPitch = kPitchStop;
    }
    if (m_fPitch <= -kPitchLimit) {
        m_fPitch = -kPitchStop;
    }
}

void KXCamera::SetFocus(TreeNode* pNode) {
    // Only the pointer is kept, and UpdateView reads through it. Clear or replace the focus before
    // the node is destroyed.
    m_pFocusNode = pNode;
}

TreeNode* KXCamera::GetFocus() {
    return m_pFocusNode;
}

plat::D3DXVECTOR3 KXCamera::GetDirection() {
    const float fCosPitch = std::cos(m_fPitch);
    m_afDirection[0] = std::cos(m_fYaw) * fCosPitch;
    m_afDirection[1] = std::sin(m_fPitch);
    m_afDirection[2] = std::sin(m_fYaw) * fCosPitch;
    return {m_afDirection[0], m_afDirection[1], m_afDirection[2]};
}

plat::D3DXVECTOR3 KXCamera::UpdateView() {
    // 1. A timed motion that ran out puts the camera back at its rest position.
    if (m_dwMotionStartTime != 0) {
        // The unsigned difference stays right when the clock wraps past its 32-bit end.
        const uint32_t uElapsed = GetGameTimeNow() - m_dwMotionStartTime;
        if (uElapsed > (m_nMotionKind == kCameraMotionSweep ? kSweepEndMs : kShakeMs)) {
            if (m_nMotionKind == kCameraMotionSweep) {
                // From here on the view rests where the player plays; the log tells when.
                WriteLogLine("Camera: the opening sweep ends\r\n");
            }
            m_dwMotionStartTime = 0;
            m_nMotionKind = 0;
            m_fYaw = m_fBaseYaw;
            m_fPitch = m_fBasePitch;
        }
    }

    // 2. The eye trails the focus point.
    const KXObject* pFocus = m_nFollowMode == 0 ? AsObject(m_pFocusNode) : nullptr;
    // Mode 1 leaves m_afEye alone, but the steps below still run and rewrite the active cells
    // around the frozen eye.
    if (m_nFollowMode != 1) {
        float fNodeHeight = 0.0f;
        // Without an object to follow, the last stored focus point is used with a node height of
        // 0.
        if (pFocus != nullptr) {
            m_afFocusPoint[0] = pFocus->m_afPosition[0];
            m_afFocusPoint[1] = pFocus->m_afPosition[2];
            fNodeHeight = pFocus->m_afPosition[1];
        }
        const float fCosPitch = std::cos(m_fPitch);
        m_afEye[0] = m_afFocusPoint[0] - fCosPitch * std::cos(m_fYaw) * m_fDistance * 1.2f;
        m_afEye[2] = m_afFocusPoint[1] - fCosPitch * std::sin(m_fYaw) * m_fDistance * 1.2f;
        // With pitch -0.77, distance 20, look height 3.0, offset 0.33 and a node at height 0, the
        // eye stands about 15.25 high and 17.2 behind the focus point. The factor 1.2 stretches
        // only the horizontal part.
        m_afEye[1] = -std::sin(m_fPitch) * m_fDistance + m_fLookHeight + fNodeHeight + m_fHeightOffset - 2.0f;
    }

    // 3. The centre of the viewed area and how far the view reaches.
    float fCx = m_afEye[0];
    float fCz = m_afEye[2];
    if (pFocus != nullptr) {
        // The centre lies 60 percent of the way from the eye to the followed object: eye x 0 and
        // object x 10 give 6.
        fCx = 0.4f * m_afEye[0] + 0.6f * pFocus->m_afPosition[0];
        fCz = 0.4f * m_afEye[2] + 0.6f * pFocus->m_afPosition[2];
    }
    // A shallow view uses a fixed reach of 11, giving 8.8 near and 16.5 ahead; a steeper one at
    // distance 20 gives 16 and 30.
    const float fReach = m_fPitch > -kSectorAngle ? 11.0f : m_fDistance;
    const float fNear = 0.8f * fReach;
    const float fAhead = 1.5f * fReach;

    // 4. Sixteenths of a turn.
    const int32_t nSector = TruncToInt(m_fYaw / kSectorAngle);
    // Gives 0 for the diagonal sectors (1, 2, 5, 6, 9, 10, 13, 14) and 1 for those along an axis.
    m_nFacingParity = nSector >= 1 ? ((nSector - 1) / 2) % 2 : 1;

    // 5. The view rectangle or look-ahead point, and the edge values A, C (x) and B, D (z).
    float fA = 0.0f, fB = 0.0f, fC = 0.0f, fD = 0.0f;
    // Only diagonal sectors write the rectangle and only axis sectors the look-ahead point, so the
    // other one keeps its value from an earlier frame.
    auto SetRect = [this](float fX0, float fZ0, float fX1, float fZ1) {
        m_afViewRect[0] = fX0;
        m_afViewRect[1] = fZ0;
        m_afViewRect[2] = fX1;
        m_afViewRect[3] = fZ1;
    };
    auto SetAhead = [this](float fX, float fZ) {
        m_afLookAhead[0] = fX;
        m_afLookAhead[1] = fZ;
    };
    switch (nSector) {
    case 1:
    case 2:
        SetRect(fCx - 4.0f, fCz - 4.0f, fCx + fNear, fCz + fNear);
        // A and B are the edges the view starts from, C and D the far ones. Facing towards smaller
        // coordinates makes A greater than C, and step 6 reads the direction from that order.
        fA = fCx - 4.0f, fC = fCx + fNear, fB = fCz - 4.0f, fD = fCz + fNear;
        break;
    case 5:
    case 6:
        SetRect(fCx - fNear, fCz - 4.0f, fCx + 4.0f, fCz + fNear);
        fA = fCx + 4.0f, fC = fCx - fNear, fB = fCz - 4.0f, fD = fCz + fNear;
        break;
    case 9:
    case 10:
        SetRect(fCx - fNear, fCz - fNear, fCx, fCz + 4.0f);
        fA = fCx, fC = fCx - fNear, fB = fCz + 4.0f, fD = fCz - fNear;
        break;
    case 13:
    case 14:
        SetRect(fCx - 4.0f, fCz - fNear, fCx + fNear, fCz + 4.0f);
        fA = fCx - 4.0f, fC = fCx + fNear, fB = fCz + 4.0f, fD = fCz - fNear;
        break;
    case 0:
    case 15:
        SetAhead(fCx + fAhead, fCz);
        fA = fCx - 4.0f, fC = fCx + fNear, fB = fCz - fNear, fD = fCz + fNear;
        break;
    case 3:
    case 4:
        SetAhead(fCx, fCz + fAhead);
        fA = fCx - fNear, fC = fCx + fNear, fB = fCz - 4.0f, fD = fCz + fNear;
        break;
    case 7:
    case 8:
        SetAhead(fCx - fAhead, fCz);
        fA = fCx + 4.0f, fC = fCx - fNear, fB = fCz - fNear, fD = fCz + fNear;
        break;
    case 11:
    case 12:
        SetAhead(fCx, fCz - fAhead);
        fA = fCx - fNear, fC = fCx + fNear, fB = fCz + 4.0f, fD = fCz - fNear;
        break;
    default: // a full turn (or a yaw out of range): the rectangle of the previous frame
        fA = m_afViewRect[0], fB = m_afViewRect[1], fC = m_afViewRect[2], fD = m_afViewRect[3];
        break;
    }
    int32_t nA = TruncToInt(fA), nB = TruncToInt(fB), nC = TruncToInt(fC), nD = TruncToInt(fD);

    // 6. Cells of the edges; a view narrower than one cell still covers two columns and two rows.
    nA = nA < 0 ? 0 : nA;
    nB = nB < 0 ? 0 : nB;
    nC = nC < 0 ? 0 : nC;
    nD = nD < 0 ? 0 : nD;
    // The shift divides by the 32-unit cell size, so 70 falls in cell 2. The values were clamped
    // to 0 or more first.
    int32_t nX0 = nA >> 5, nX1 = nC >> 5, nZ0 = nB >> 5, nZ1 = nD >> 5;
    // The starting cell is remembered because step 7 may move nX0 and nZ0.
    const int32_t nXc = nX0;
    const int32_t nZc = nZ0;
    if (nX1 == nX0) {
        // The second column lies in the viewing direction: A = 70 and C = 66 both fall in cell 2,
        // so nX1 becomes 1. From cell 0 this can give -1.
        nX1 = nA <= nC ? nX0 + 1 : nX0 - 1;
    }
    if (nZ1 == nZ0) {
        nZ1 = nB <= nD ? nZ0 + 1 : nZ0 - 1;
    }

    // 7. Two map areas take the cells mirrored about the far edge.
    const KXObject* pFocusNode = AsObject(m_pFocusNode);
    // This tests the focus node itself, so it applies in every follow mode, unlike pFocus, which
    // is null outside mode 0.
    if (pFocusNode != nullptr && m_fPitch > -0.6f) {
        const int32_t nBlockX = FlooredBlock(pFocusNode->m_afPosition[0]);
        const int32_t nBlockZ = FlooredBlock(pFocusNode->m_afPosition[2]);
        if ((nBlockX == 31 && nBlockZ == 31) || (nBlockX >= 27 && nBlockX <= 30 && nBlockZ >= 21 && nBlockZ <= 24)) {
            // With nX0 = 10 and nX1 = 11 the near column becomes 12; nXc still holds 10, so
            // columns 10, 11 and 12 are all covered.
            nX0 = 2 * nX1 - nX0;
            nZ0 = 2 * nZ1 - nZ0;
        }
    }

    // 8. The nine keys.
    g_aActiveCellKeys[0] = CellKey(nZ0, nX0);
    // The keys pair three rows (nZ0, nZ1, nZc) with three columns (nX0, nX1, nXc). Without the
    // mirroring nXc equals nX0 and nZc equals nZ0, so the nine entries name just four different
    // cells.
    g_aActiveCellKeys[1] = CellKey(nZ1, nX0);
    g_aActiveCellKeys[2] = CellKey(nZ0, nX1);
    g_aActiveCellKeys[3] = CellKey(nZ1, nX1);
    g_aActiveCellKeys[4] = CellKey(nZc, nX0);
    g_aActiveCellKeys[5] = CellKey(nZc, nX1);
    g_aActiveCellKeys[6] = CellKey(nZ0, nXc);
    g_aActiveCellKeys[7] = CellKey(nZ1, nXc);
    g_aActiveCellKeys[8] = CellKey(nZc, nXc);

    // 9. The scene's water at the eye, and the height offset of the own character's state.
    if (g_pCurrentScene != nullptr) {
        float fWater = 0.0f;
        // Only the returned flag is kept; the height written to fWater is not used.
        m_nWaterFlag = g_pCurrentScene->GetWaterHeight(m_afEye[0], m_afEye[2], m_afEye[1], &fWater);
        if (const KXHuman* pHuman = g_pCurrentScene->GetOwnCharacter()) {
            if (pHuman->m_bMounted != 0) {
                // The eye was already computed in step 2, so a changed offset first shows in the
                // next UpdateView.
                m_fHeightOffset = 1.0f;
            } else {
                const int32_t nKind = pHuman->m_nModelType;
                m_fHeightOffset = (nKind == 15 || nKind == 24 || nKind == 26 || nKind == 27) ? -0.2f : 0.4f;
            }
        }
    }
    return {m_afEye[0], m_afEye[1], m_afEye[2]};
}

plat::D3DXVECTOR3 KXCamera::GetViewTarget() {
    plat::D3DXVECTOR3 vTarget = UpdateView() + GetDirection();
    float fGround = kNoTerrainHeight;
    if (g_pCurrentScene != nullptr) {
        fGround = g_pCurrentScene->GetTerrainHeight(m_afEye[0], m_afEye[2]);
        const float fSinPitch = std::sin(m_fPitch);
        // The correction starts when the eye is less than 0.27 above the ground.
        if (fGround > m_afEye[1] - 0.27f && std::fabs(fSinPitch) >= kLevelSine) {
            const float fExcess = fGround - m_afEye[1] + 0.27f;
            const float fPull = fExcess / fSinPitch;
            if (fPull < 0.0f) {
                m_fDistance -= 0.5f;
                m_fDistanceCorrection = m_fDistance - 0.5f;
            } else {
                // Looking up, a shorter distance raises the eye: an excess of 0.479 at pitch 0.5
                // gives a pull of about 1, so 5.5 becomes 4.5. The correction records -1, and the
                // subtraction below brings the distance back to 5.5.
                m_fDistance -= fPull;
                m_fDistanceCorrection -= fPull;
            }
            // The eye moved with the distance, so the eye, the active cells and the target are
            // computed again.
            vTarget = UpdateView() + GetDirection();
        }
    }
    if (m_fDistanceCorrection != 0.0f) {
        m_fDistance -= m_fDistanceCorrection;
        m_fDistanceCorrection = 0.0f;
    }
    if (g_pCurrentScene != nullptr && fGround == kNoTerrainHeight) {
        if (const KXHuman* pHuman = g_pCurrentScene->GetOwnCharacter()) {
            const int32_t nBlockX = TruncToInt(pHuman->m_afPosition[0]) / 128;
            const int32_t nBlockZ = TruncToInt(pHuman->m_afPosition[2]) / 128;
            // These blocks span x 3328 to 3967 and z 1024 to 1663.
            if (nBlockX >= 26 && nBlockX <= 30 && nBlockZ >= 8 && nBlockZ <= 12) {
                // vTarget is already computed, so this acts from the next UpdateView on. Pitches
                // below -0.2 lengthen the distance: -0.77 adds about 1.62.
                m_fDistance -= 3.0f * std::sin(m_fPitch + 0.2f);
            }
        }
    }
    return vTarget;
}
