// SPanel: picture, colour and sprite kind.
#include "ui/panel.h"

SPanel::SPanel(int32_t nPicture, float fX, float fY, float fWidth, float fHeight, uint32_t dwColor, int32_t nSpriteKind)
    : SControl(fX, fY, fWidth, fHeight), m_nPicture(nPicture), m_dwColor(dwColor), m_nSpriteKind(nSpriteKind) {
    // A derived panel overwrites this kind in its own constructor, as SMessagePanel does with 9.
    m_nKind = 1;
}

SPanel::~SPanel() = default;
