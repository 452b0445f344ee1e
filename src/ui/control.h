// SControl: the base of the interface controls (the part the client core relies on).
#pragma once
#include "core/tree_node.h"

#include <cstdint>

class SControl : public TreeNode {
public:
    SControl(float fX, float fY, float fWidth, float fHeight);
    ~SControl() override;

    virtual void SetVisible(int nVisible);
    virtual int IsVisible() const;
    virtual int GetControlId() const;

    int32_t m_nKind = 0;
    int32_t m_nControlId = 0;
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    int32_t m_nVisible = 1;
};
