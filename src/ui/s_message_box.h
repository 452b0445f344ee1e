// SMessageBox: the scene's confirmation dialog (title, two lines, OK and Cancel, OK only or no buttons)
// that reports OK as (its id, 0) and Cancel as (its id, 1); SMessagePanel: the notice bar with one line
// of text that hides itself after its duration.
#pragma once
#include <cstdint>
#include <memory>

#include "ui/s_button.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

constexpr int32_t kMessageBoxControlId = 4617;
constexpr int32_t kMessagePanelControlId = 5638;
// Button layouts.
constexpr uint8_t kMessageBoxOkCancel = 0;
constexpr uint8_t kMessageBoxOkOnly = 4;
// Answers reported to the listener.
constexpr int32_t kMessageBoxAnswerOk = 0;
constexpr int32_t kMessageBoxAnswerCancel = 1;
// Ids of the box's buttons.
constexpr int32_t kMessageBoxOkId = 1;
constexpr int32_t kMessageBoxCancelId = 2;
// The sound a shown message panel plays.
constexpr int32_t kMessagePanelSound = 33;

class SMessageBox : public SPanel, public IEventListener {
public:
    // x, y in design units; the box is centred horizontally on the screen.
    SMessageBox(const char* szText, uint8_t byLayout, float fX, float fY);
    ~SMessageBox() override;

    virtual void SetRequestCode(int32_t nCode);
    // Sets the question: a text of 35 bytes or more without a second line is split over both lines, never
    // inside a double-byte character. The caller shows the box.
    virtual void Ask(const char* szText, int32_t nRequestCode, const char* szSecondLine);
    virtual int32_t GetRequestCode();

    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    // Enter, Y or y answer OK; N or n answer Cancel (also without a Cancel button).
    int OnCharEvent(int32_t nChar, uint32_t uFlags) override;
    // Draws nothing of its own; the children are drawn by the container's walk.
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;
    // Shown, the box takes the keyboard focus; hidden, the focus goes.
    void SetVisible(int32_t nVisible) override;
    // Clicks of the OK and Cancel buttons.
    int32_t OnControlEvent(int32_t nControlId, int32_t nValue) override;

    int32_t m_nRequestArgument = 0;
    int32_t m_nRequestCode = -1;
    uint8_t m_byLayout = kMessageBoxOkCancel;
    // Children (owned through the tree).
    SPanel* m_pBackground = nullptr;
    SText* m_pFirstLine = nullptr;
    SText* m_pSecondLine = nullptr;
    SText* m_pTitle = nullptr;
    SButton* m_pOkButton = nullptr;
    SButton* m_pCancelButton = nullptr;
    // Built for the OK-only layout; not a child, so never drawn.
    std::unique_ptr<SPanel> m_pOkFrame;

private:
    // Hides the box and reports the answer.
    void Answer(int32_t nAnswer);
};

class SMessagePanel : public SPanel {
public:
    // x, y, width, height in design units; a duration of 0 keeps the panel up until it is hidden.
    SMessagePanel(const char* szText, float fX, float fY, float fWidth, float fHeight, uint32_t dwDuration);
    ~SMessagePanel() override;

    // Shows or hides; shown with the sound flag, sound 33 plays.
    virtual void Show(int32_t nVisible, int32_t nWithSound);
    // New text and duration from now on; the visible flag stays as it is.
    void ShowMessage(const char* szText, uint32_t dwDuration);
    // Hides itself once the duration has passed since the last ShowMessage, drawing that last frame.
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    SText* m_pTextLine = nullptr;         // child
    std::unique_ptr<SText> m_pSecondLine; // owned, never drawn
    SPanel* m_pLeftCap = nullptr;         // child
    SPanel* m_pRightCap = nullptr;        // child
    uint32_t m_dwShownTime = 0;           // game clock ms
    uint32_t m_dwDuration = 0;            // ms; 0 stays until hidden
};
