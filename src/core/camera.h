// KXCamera: the orbit camera of the 3D world (the part the object manager relies on: creation and reset).
#pragma once
#include "core/tree_node.h"

#include <cstdint>

class KXCamera : public TreeNode {
public:
    KXCamera();
    ~KXCamera() override;

    // Back to the start state: mode 1, no focus, look height 3.0, zoom distance 5.5, nothing moving.
    void Reset();

    int32_t m_nControlMode = -1;
    float m_fYaw = 0.0f;
    float m_fPitch = 0.0f;
    float m_fLookHeight = 3.0f;
    float m_fDistance = 0.0f;
    float m_fZoomDistance = 5.5f;
    float m_fHeightOffset = 0.0f;
    float m_afEye[3] = {};
    TreeNode* m_pFocusNode = nullptr;
    float m_afDirection[3] = {};
    uint32_t m_dwMotionStartTime = 0;
    int32_t m_nMotionKind = 0;
    float m_fBaseYaw = 0.0f;
    float m_fBasePitch = 0.0f;
    float m_afFocusPoint[2] = {};
    int32_t m_nFollowMode = 0;
    int32_t m_nWaterFlag = 0;
    float m_fDistanceCorrection = 0.0f;
    float m_fMaxDistance = 20.0f;
};
