// The wing follows the turn of the body's attach frame away from its rest pose: the twist about the
// vertical axis in full, half of the remaining swing (at most 35 degrees), eased with a 90 ms time constant.
#include <cmath>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_wing.h"
#include "core/game_clock.h"
#include "models/skeleton_defs.h"
#include "models/skinned_model.h"

using namespace plat;

namespace {

// Adds the body's movement to a finished wing matrix. ApplyWingSway compares the current attach
// frame with a rest matrix, which is computed once per model type and cached, and lets
// SplitWingSwing reduce the difference to a target turn. It then moves the turn kept in the
// character towards that target and appends it to the wing matrix. Because the kept turn and its
// time carry over between calls, the result depends on when the function last ran.
constexpr int kBindPoseClasses = 256;
constexpr int kMaxBindBones = 200;
constexpr int kMaxParentSteps = 64;
constexpr float kMaxSwing = 0.61086524f; // 35 degrees
constexpr uint32_t kSwaySnapMs = 500;
constexpr float kSwayTimeConstantMs = 90.0f;

struct BindPoseEntry {
    int32_t nIndex = -2; // -2 not computed, -1 none
    D3DXMATRIX matRest;
};
BindPoseEntry g_aBindPoses[kBindPoseClasses];

D3DXQUATERNION Identity() {
    return D3DXQUATERNION{0.0f, 0.0f, 0.0f, 1.0f};
}

// Finds the attach frame in the body's skeleton and multiplies the rest matrices from it up to the
// root.
void ComputeBindPose(const SkinnedModel& rBody, BindPoseEntry& rEntry) {
    // Set before the checks, so that each early return leaves "none" and the search is not
    // repeated for this type.
    rEntry.nIndex = -1;
    const SkeletonDef& rDef = g_aSkeletonDefs[rBody.m_nModelType];
    const int32_t nBones = int32_t(rDef.m_nBonesPerFrame);
    // The animation data must hold at least one full frame: 40 bones need 40 times 64 bytes, that
    // is 2560.
    if (!rDef.m_pMatrices || nBones < 2 || nBones > kMaxBindBones || rDef.m_aFrameCounts[0] == 0 ||
        g_aAnimationBytes[rBody.m_nModelType] < uint32_t(nBones) * sizeof(D3DMATRIX)) {
        return;
    }
    int32_t nFound = -1;
    for (int32_t i = 1; i < nBones; ++i) {
        const SkeletonFrame* pFrame = rBody.m_apFrames[i];
        // The attach matrix carries no frame number, so the frame is recognised by a bit-for-bit
        // equal matrix; the first match wins.
        if (pFrame != nullptr &&
            std::memcmp(&pFrame->m_matCombined, &rBody.m_matAttach, sizeof(D3DMATRIX)) == 0) {
            nFound = i;
            break;
        }
    }
    if (nFound < 0) {
        return;
    }
    D3DXMATRIX M;
    D3DXMatrixIdentity(&M);
    int32_t f = nFound;
    // The child's matrix stands left of its parent's, as row vectors need. Parents are given by
    // id, not by index, hence the inner search. The step limit ends a chain that loops, and an
    // unknown id ends it through -1.
    for (int nStep = 0; nStep < kMaxParentSteps && f >= 1; ++nStep) {
        M = M * D3DXMATRIX(rDef.m_pMatrices[f]);
        const int32_t p = rBody.m_apFrames[f]->m_nParentId;
        if (p <= 0) {
            break;
        }
        int32_t nNext = -1;
        for (int32_t i = 1; i < nBones; ++i) {
            if (rBody.m_apFrames[i] != nullptr && rBody.m_apFrames[i]->m_nId == p) {
                nNext = i;
                break;
            }
        }
        f = nNext;
    }
    M._41 = M._42 = M._43 = 0.0f;
    rEntry.matRest = M;
    rEntry.nIndex = nFound;
}

} // namespace

bool GetAttachBindPose(const SkinnedModel* pBody, D3DXMATRIX* pOut) {
    if (pBody == nullptr || pBody->m_nModelType < 0 || pBody->m_nModelType >= kBindPoseClasses ||
        pBody->m_pRoot == nullptr) {
        return false;
    }
    BindPoseEntry& rEntry = g_aBindPoses[pBody->m_nModelType];
    if (rEntry.nIndex == -2) {
        ComputeBindPose(*pBody, rEntry);
    }
    if (rEntry.nIndex < 0) {
        return false;
    }
    *pOut = rEntry.matRest;
    return true;
}

void ResetAttachBindPoses() {
    for (BindPoseEntry& r : g_aBindPoses) {
        r = BindPoseEntry{};
    }
}

// Keeps the direction of row 0, removes its share from row 1 and takes row 2 as their cross
// product, so scale, shear and mirroring vanish. Rows (2,0,0) and (1,3,0) become (1,0,0) and
// (0,1,0), with (0,0,1) as the third.
void OrthonormalizeRotation(D3DXMATRIX* pMatrix) {
    D3DXMATRIX& m = *pMatrix;
    D3DXVECTOR3 X{m._11, m._12, m._13};
    const D3DXVECTOR3 Row1{m._21, m._22, m._23};
    D3DXVec3Normalize(&X, &X);
    D3DXVECTOR3 Y = Row1 - X * D3DXVec3Dot(&X, &Row1);
    D3DXVec3Normalize(&Y, &Y);
    D3DXVECTOR3 Z;
    D3DXVec3Cross(&Z, &X, &Y);
    D3DXMatrixIdentity(&m);
    m._11 = X.x, m._12 = X.y, m._13 = X.z;
    m._21 = Y.x, m._22 = Y.y, m._23 = Y.z;
    m._31 = Z.x, m._32 = Z.y, m._33 = Z.z;
}

D3DXQUATERNION SplitWingSwing(const D3DXQUATERNION& rTurn) {
    D3DXQUATERNION T{0.0f, rTurn.y, 0.0f, rTurn.w};
    // With y and w both near zero there is no twist to read, and normalising would divide by
    // almost nothing.
    if (rTurn.y * rTurn.y + rTurn.w * rTurn.w < 1e-6f) {
        T = Identity();
    }
    D3DXQuaternionNormalize(&T, &T);
    D3DXQUATERNION Tinv;
    D3DXQuaternionInverse(&Tinv, &T);
    D3DXQUATERNION S;
    // D3DXQuaternionMultiply applies its first factor first, so the turn equals T followed by S.
    // The final multiplication must keep that order.
    D3DXQuaternionMultiply(&S, &Tinv, &rTurn);
    // A quaternion and its negative are the same rotation; a positive w selects the shorter way
    // round.
    if (S.w < 0.0f) {
        S = D3DXQUATERNION{-S.x, -S.y, -S.z, -S.w};
    }
    const float fAngle = 2.0f * std::acos(std::fmin(S.w, 1.0f));
    if (fAngle > 1e-4f) {
        // A swing of 40 degrees becomes 20. One of 100 would become 50 and is cut to 35, a slerp
        // factor of 0.35.
        const float h = std::fmin(fAngle * 0.5f, kMaxSwing);
        const D3DXQUATERNION I = Identity();
        D3DXQuaternionSlerp(&S, &I, &S, h / fAngle);
    }
    D3DXQUATERNION out;
    D3DXQuaternionMultiply(&out, &T, &S);
    return out;
}

void KXHuman::ApplyWingSway(D3DMATRIX* pWingOut) {
    D3DXMATRIX W(*pWingOut);
    D3DXMATRIX* pWing = &W;
    const uint32_t uNow = GetGameTimeNow();
    D3DXQUATERNION target = Identity();
    D3DXMATRIX B;
    // In these motions the target stays the identity, so the wing eases back to its tuned
    // placement. The same happens when there is no rest pose or a matrix has no inverse.
    const bool bRelaxing = m_nMotion == 11 || m_nMotion == 12 || m_nMotion == 13 || m_nMotion == 24;
    if (!bRelaxing && m_pModel != nullptr && m_pModel->m_pRoot != nullptr && GetAttachBindPose(m_pModel, &B)) {
        const D3DXMATRIX& A6 = m_pModel->m_matAttach;
        const D3DXMATRIX& R0 = m_pModel->m_pRoot->m_matCombined;
        D3DXMATRIX R0inv, Cinv;
        if (D3DXMatrixInverse(&R0inv, nullptr, &R0) != nullptr) {
            // Dividing by the root matrix takes out the root's own movement, leaving the attach
            // frame's turn within the body.
            const D3DXMATRIX A = A6 * R0inv * *pWing;
            const D3DXMATRIX C = B * *pWing;
            if (D3DXMatrixInverse(&Cinv, nullptr, &C) != nullptr) {
                D3DXMATRIX D = Cinv * A;
                OrthonormalizeRotation(&D);
                D3DXQUATERNION Q;
                D3DXQuaternionRotationMatrix(&Q, &D);
                D3DXQuaternionNormalize(&Q, &Q);
                target = SplitWingSwing(Q);
            }
        }
    }
    const uint32_t dt = uNow - m_dwSwayTime;
    m_dwSwayTime = uNow;
    D3DXQUATERNION sway{m_qRotation[0], m_qRotation[1], m_qRotation[2], m_qRotation[3]};
    // After a longer gap the old turn is stale and the target is taken at once. Otherwise 16 ms
    // cover about 16 percent of the remaining way and 90 ms about 63, whatever the frame rate.
    if (dt <= kSwaySnapMs) {
        D3DXQuaternionSlerp(&sway, &sway, &target, 1.0f - std::exp(-float(dt) / kSwayTimeConstantMs));
    } else {
        sway = target;
    }
    D3DXQuaternionNormalize(&sway, &sway);
    m_qRotation[0] = sway.x, m_qRotation[1] = sway.y, m_qRotation[2] = sway.z, m_qRotation[3] = sway.w;
    D3DXMATRIX Rot;
    D3DXMatrixRotationQuaternion(&Rot, &sway);
    *pWingOut = *pWing * Rot;
}
