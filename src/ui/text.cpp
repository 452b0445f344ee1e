// SText: keeps its CP936 text.
#include "ui/text.h"

// A null text becomes an empty string here and in SetText, so m_strText is never built or assigned
// from null.
SText::SText(const char* szText, float fX, float fY, float fWidth, float fHeight)
    : SControl(fX, fY, fWidth, fHeight), m_strText(szText != nullptr ? szText : "") {
    m_nKind = 12;
}

SText::~SText() = default;

void SText::SetText(const char* szText, int nSlashedZero) {
    m_strText = szText != nullptr ? szText : "";
    m_nSlashedZero = nSlashedZero;
}
