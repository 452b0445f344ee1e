// KXCamera construction and reset.
#include "core/camera.h"

KXCamera::KXCamera() : TreeNode(0) {
    Reset();
    m_fMaxDistance = 20.0f;
}

KXCamera::~KXCamera() = default;

void KXCamera::Reset() {
    m_nControlMode = 1;
    m_pFocusNode = nullptr;
    m_fLookHeight = 3.0f;
    m_afEye[0] = m_afEye[1] = m_afEye[2] = 0.0f;
    m_dwMotionStartTime = 0;
    m_nMotionKind = 0;
    m_nFollowMode = 0;
    m_afFocusPoint[0] = m_afFocusPoint[1] = 0.0f;
    m_fZoomDistance = 5.5f;
    m_fBaseYaw = 0.0f;
    m_fBasePitch = 0.0f;
    m_nWaterFlag = 0;
    m_fDistanceCorrection = 0.0f;
}
