// KXCamera: the orbit camera of the 3D world that trails the followed node, writes the nine active map
// cells around its view, and the view helpers IsPointOnScreen, TriangleNormal and CrossProduct.
#pragma once
#include <cstdint>

#include "core/tree_node.h"
#include "platform/gfx/d3dx9_math.h"

constexpr int kActiveCellKeyCount = 9;
// Keys (row x 65536 + column of 32-unit map cells) of the cells around the view; world objects take part
// in a frame only when their cell key is among them. Rewritten by KXCamera::UpdateView every frame.
extern int32_t g_aActiveCellKeys[kActiveCellKeyCount];

// Camera control modes read by the mouse control.
constexpr int32_t kCameraModeOrbit = 0;
constexpr int32_t kCameraModeZoomOnly = 1;
// The timed motion kind of the sweep to the playing view; any other kind is a shake of that strength.
constexpr int32_t kCameraMotionSweep = 10;

class KXCamera : public TreeNode {
public:
    KXCamera();
    ~KXCamera() override;

    // Back to the start state: mode 1, no focus, look height 3.0, zoom distance 5.5, nothing moving.
    void Reset();

    // The eye point; also ends a timed motion that ran out and rewrites the active cells.
    virtual plat::D3DXVECTOR3 UpdateView();
    // The point one unit ahead of the eye, with the distance pulled in where the ground reaches the eye.
    virtual plat::D3DXVECTOR3 GetViewTarget();
    // (cos yaw cos pitch, sin pitch, sin yaw cos pitch), also stored.
    virtual plat::D3DXVECTOR3 GetDirection();
    virtual void Rotate(float fYawChange, float fPitchChange);
    virtual void SetFocus(TreeNode* pNode);
    virtual TreeNode* GetFocus();
    // Applies the preset of a mode (0, 1, 2, 4; other modes only change the mode) and switches fog on.
    virtual void SetMode(int32_t nMode);

    // A 3000 ms sweep (kind 10) or a shake of strength kind, from the current game time.
    void StartMotion(int32_t nKind);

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
    // 0 follows the focus node, 1 freezes the eye, 2 or more uses the stored focus point.
    int32_t m_nFollowMode = 0;
    int32_t m_nWaterFlag = 0;
    int32_t m_nFacingParity = 0;
    // x from, z from, x to, z to.
    float m_afViewRect[4] = {};
    float m_afLookAhead[2] = {};
    float m_fDistanceCorrection = 0.0f;
    float m_fMaxDistance = 20.0f;
};

// The camera distance kept across scenes (the field start and the zoom key set the camera from it).
extern float g_fCameraDistance;

// Whether the point, or one of eight points around it at the radius, projects into the view with a
// 30-pixel margin; always true while the camera looks down less than 22.5 degrees.
bool IsPointOnScreen(float fX, float fHeight, float fZ, float fRadius);
// The unit normal of a triangle: (second - first) x (third - first), normalised.
plat::D3DXVECTOR3 TriangleNormal(const plat::D3DXVECTOR3& rFirst, const plat::D3DXVECTOR3& rSecond,
                                 const plat::D3DXVECTOR3& rThird);
plat::D3DXVECTOR3 CrossProduct(const plat::D3DXVECTOR3& a, const plat::D3DXVECTOR3& b);
