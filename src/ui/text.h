// SText: a static text control (the part the client core relies on: its text).
#pragma once
#include "ui/control.h"

#include <string>

class SText : public SControl {
public:
    SText(const char* szText, float fX, float fY, float fWidth, float fHeight);
    ~SText() override;

    // CP936 text; the slashed-zero flag is kept for the text drawing.
    virtual void SetText(const char* szText, int nSlashedZero);
    const char* GetText() const { return m_strText.c_str(); }

private:
    std::string m_strText;
    int m_nSlashedZero = 0;
};
