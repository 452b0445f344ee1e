// SMessagePanel: the notice bar with one line of text that hides itself after its duration.
#pragma once
#include "ui/panel.h"
#include "ui/text.h"

#include <cstdint>
#include <memory>

class SMessagePanel : public SPanel {
public:
    SMessagePanel(const char* szText, float fX, float fY, float fWidth, float fHeight, uint32_t dwDuration);
    ~SMessagePanel() override;

    virtual void Show(int nVisible, int nWithSound);
    void ShowMessage(const char* szText, uint32_t dwDuration);

    SText* m_pTextLine = nullptr;         // a child
    std::unique_ptr<SText> m_pSecondLine; // owned, never drawn
    uint32_t m_dwShownTime = 0;           // game clock ms
    uint32_t m_dwDuration = 0;            // ms; 0 stays until hidden
};
