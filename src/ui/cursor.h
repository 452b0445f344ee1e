// SCursor: the mouse pointer drawn by the game (the part the client core relies on: its mode).
#pragma once
#include "ui/panel.h"

#include <cstdint>

class SCursor : public SPanel {
public:
    SCursor(int32_t nPicture, float fX, float fY, float fWidth, float fHeight);
    ~SCursor() override;

    virtual void SetMode(int32_t nMode);
    virtual int32_t GetMode();

    int32_t m_nMode = 0; // 0 free, 2 carrying an object
    SControl* m_pCarried = nullptr;
};

// The most recently built cursor.
extern SCursor* g_pCursor;
