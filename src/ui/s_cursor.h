// SCursor: the mouse pointer drawn by the game and the carrier of dragged objects (a copy of the carried
// control's picture follows the pointer).
#pragma once
#include <cstdint>

#include "ui/s_panel.h"

constexpr int32_t kCursorModeFree = 0;
constexpr int32_t kCursorModeCarrying = 2;
// The system cursor mode that lets the platform draw the pointer and parks this one off the screen.
constexpr int32_t kSystemCursorWindows = 2;

class SCursor : public SPanel {
public:
    // x and y stay the given screen pixels; width and height are scaled as design units.
    SCursor(int32_t nPicture, float fX, float fY, float fWidth, float fHeight);
    ~SCursor() override;

    // Follows moves with the raw screen position; consumes nothing.
    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    virtual void SetPositionRaw(int32_t nX, int32_t nY);
    virtual void SetMode(int32_t nMode);
    virtual int32_t GetMode();
    // 0 when the object is null or the cursor already carries; else 1 and the cursor carries it.
    virtual int32_t BeginDrag(SControl* pObject);
    // The carried object (null when none), which the cursor lets go.
    virtual SControl* EndDrag();

    int32_t m_nMode = kCursorModeFree;
    SControl* m_pCarried = nullptr; // not owned
    SpriteDesc m_CarriedSprite;     // per-frame copy of the carried control's picture
    // 1 while the pointer is over a character it would attack (the field's mouse handler sets it).
    int32_t m_nAttackMode = 0;
};

// The most recently built cursor.
extern SCursor* g_pCursor;
// 0 draws this cursor; 2 leaves the pointer to the platform.
extern int32_t g_nSystemCursorMode;
