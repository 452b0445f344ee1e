// SPanel: a picture panel (the part the client core relies on).
#pragma once
#include "ui/control.h"

#include <cstdint>

class SPanel : public SControl {
public:
    SPanel(int32_t nPicture, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor, int32_t nSpriteKind);
    ~SPanel() override;

    int32_t m_nPicture;
    uint32_t m_dwColor;
    int32_t m_nSpriteKind;
};
