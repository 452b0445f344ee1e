// SMessageBox: layout, questions, answers by button and key; SMessagePanel: notice text and its timing.
#include "ui/s_message_box.h"

#include <cstring>
#include <string>

#include "core/object_manager.h"
#include "render/render_device.h"
#include "rules/string_table.h"
#include "core/scene_interface.h"
#include "ui/message_split.h"
#include "ui/s_control_container.h"
#include "ui/ui_sound.h"

namespace {

constexpr int32_t kSwallowedControlId = 20589;
constexpr int kTitleTextId = 237;
constexpr int kOkCaptionId = 238;
constexpr int kCancelCaptionId = 239;
constexpr float kBoxWidth = 256.0f;
constexpr float kBoxHeight = 172.0f;
constexpr float kPixelsPerByte = 6.0f;

// The width is estimated from the byte count, not measured from the glyphs: 10 bytes give 60
// units, and a double-byte character counts as two bytes. Null gives 0, so strlen never sees it.
float TextWidth(const char* szText) {
    return szText != nullptr ? static_cast<float>(std::strlen(szText)) * kPixelsPerByte : 0.0f;
}

} // namespace

SMessageBox::SMessageBox(const char* szText, uint8_t byLayout, float fX, float fY)
    : SPanel(-2, fX, fY, kBoxWidth, kBoxHeight, 0x01010101, 4), m_byLayout(byLayout) {
    m_nKind = kControlKindMessageBox;
    m_nControlId = kMessageBoxControlId;
    CenterOnScreen(kMessageBoxControlId, fX, fY, kBoxWidth * g_fRenderScaleX, kBoxHeight * g_fRenderScaleX);
    m_pBackground = new SPanel(501, 0.0f, 0.0f, kBoxWidth, kBoxHeight, 0x77777777, 4);
    m_pFirstLine = new SText(-1, szText, 0xffffffff, 20.0f, 36.0f, TextWidth(szText), 52.0f, 0, 0, 0, 0);
    m_pSecondLine = new SText(-1, szText, 0xffffffff, 20.0f, 52.0f, TextWidth(szText), 52.0f, 0, 0, 0, 0);
    const char* szTitle = GetStringById(kTitleTextId, "");
    m_pTitle = new SText(-1, szTitle, 0xffffffff, 96.0f, 9.0f, TextWidth(szTitle), 22.0f, 0, 0, 0, 0);
    m_bDraggable = 1;
    AddChild(m_pTitle);
    AddChild(m_pFirstLine);
    AddChild(m_pSecondLine);
    // szText serves only to size the two lines. Both start blank, and the question appears with
    // the first Ask.
    m_pFirstLine->SetText("", 0);
    m_pSecondLine->SetText("", 0);
    // A layout value other than these two builds no button; both pointers then stay null and the
    // box can be answered by key only.
    if (byLayout == kMessageBoxOkCancel) {
        m_pOkButton = new SButton(-2, 17.0f, 132.0f, 103.0f, 21.0f, 0, 1, GetStringById(kOkCaptionId, ""));
        m_pCancelButton = new SButton(-2, 137.0f, 132.0f, 103.0f, 21.0f, 0, 1, GetStringById(kCancelCaptionId, ""));
    } else if (byLayout == kMessageBoxOkOnly) {
        m_pOkFrame = std::make_unique<SPanel>(165, 70.0f, 76.0f, 88.0f, 23.0f, 0x77777777, 4);
        m_pOkButton = new SButton(-2, 70.0f, 76.0f, 88.0f, 23.0f, 0, 1, GetStringById(kOkCaptionId, ""));
    }
    // The box listens to its own buttons, so a click first reaches OnControlEvent, which turns the
    // button id into an answer for the box's listener.
    if (m_pOkButton != nullptr) {
        m_pOkButton->SetControlId(kMessageBoxOkId);
        m_pOkButton->SetEventListener(this);
        AddChild(m_pOkButton);
    }
    if (m_pCancelButton != nullptr) {
        m_pCancelButton->SetControlId(kMessageBoxCancelId);
        m_pCancelButton->SetEventListener(this);
        AddChild(m_pCancelButton);
    }
    // Added last, so it comes first among the children and draws below them.
    AddChild(m_pBackground);
}

// Only m_pOkFrame is freed through its member. The other parts belong to the control tree, so
// deleting them here would free them twice.
SMessageBox::~SMessageBox() = default;

void SMessageBox::SetRequestCode(int32_t nCode) {
    m_nRequestCode = nCode;
}

int32_t SMessageBox::GetRequestCode() {
    return m_nRequestCode;
}

// Only a null second line allows splitting; an empty string keeps the whole text on the first
// line. The request code stays set after the answer, so a listener can still read it to tell which
// question was answered.
void SMessageBox::Ask(const char* szText, int32_t nRequestCode, const char* szSecondLine) {
    m_nRequestCode = nRequestCode;
    const int nSplit = szSecondLine == nullptr ? FindQuestionSplit(szText) : -1;
    if (nSplit >= 0) {
        // With a split at 30, bytes 0 to 29 go to the first line and everything from byte 30 to
        // the second, with nothing dropped. The first part needs a copy to get its own terminator;
        // the rest ends where szText ends.
        std::string strFirst(szText, static_cast<size_t>(nSplit));
        m_pFirstLine->SetText(strFirst.c_str(), 0);
        m_pSecondLine->SetText(szText + nSplit, 0);
        return;
    }
    m_pFirstLine->SetText(szText, 0);
    // The second line is written even when there is none, or the previous question's second line
    // would remain.
    m_pSecondLine->SetText(szSecondLine != nullptr ? szSecondLine : "", 0);
}

void SMessageBox::SetVisible(int32_t nVisible) {
    SPanel::SetVisible(nVisible);
    if (g_pCurrentScene == nullptr) {
        return;
    }
    if (SControlContainer* pContainer = g_pCurrentScene->GetControlContainer()) {
        // Only the value 1 takes the focus. Any other value clears the container's focus,
        // whichever control holds it.
        pContainer->SetFocus(nVisible == 1 ? this : nullptr);
    }
}

// Hiding comes before reporting, so a listener that asks the next question and shows the box again
// from its handler is not undone by a late hide.
void SMessageBox::Answer(int32_t nAnswer) {
    SetVisible(0);
    ReportEvent(nAnswer);
}

int32_t SMessageBox::OnControlEvent(int32_t nControlId, int32_t nValue) {
    // This id is tested before the event value and the listener, so its events count as handled in
    // every case.
    if (nControlId == kSwallowedControlId) {
        return 1;
    }
    // Without a listener a click is left unhandled and the box stays open, since nobody could
    // receive the answer.
    if (nValue != kButtonEventClick || m_pListener == nullptr) {
        return 0;
    }
    if (m_pOkButton != nullptr && nControlId == m_pOkButton->GetControlId()) {
        Answer(kMessageBoxAnswerOk);
        return 1;
    }
    if (m_pCancelButton != nullptr && nControlId == m_pCancelButton->GetControlId()) {
        Answer(kMessageBoxAnswerCancel);
        return 1;
    }
    return 0;
}

int SMessageBox::OnCharEvent(int32_t nChar, uint32_t) {
    if (m_pListener == nullptr) {
        return 0;
    }
    // 13 is the carriage return that Enter sends.
    if (nChar == 13 || nChar == 'Y' || nChar == 'y') {
        Answer(kMessageBoxAnswerOk);
        return 1;
    }
    if (nChar == 'N' || nChar == 'n') {
        Answer(kMessageBoxAnswerCancel);
        return 1;
    }
    return 0;
}

int SMessageBox::OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) {
    if (m_bTakesMouse == 0) {
        return 0;
    }
    m_bHovered = ContainsPoint(nX, nY);
    if (uMessage == kMouseLeftDown && m_bHovered != 0) {
        // Without a scene the press is consumed here and never reaches SPanel, so it cannot start
        // a drag.
        if (g_pCurrentScene == nullptr) {
            return 1;
        }
        if (SControlContainer* pContainer = g_pCurrentScene->GetControlContainer()) {
            // Taking the focus on a press brings the answer keys back to the box after another
            // control had them. The event then goes on to SPanel for title-band dragging.
            pContainer->SetFocus(this);
        }
    }
    return SPanel::OnMouseEvent(uMessage, uButtons, nX, nY);
}

// The empty override is needed: the box's own record has picture -2 and colour 0x01010101, whose
// alpha of 1 is enough for SPanel::Render to queue it.
void SMessageBox::Render(SpriteRenderList*, float, float, int32_t, int32_t) {}

SMessagePanel::SMessagePanel(const char* szText, float fX, float fY, float fWidth, float fHeight, uint32_t dwDuration)
    : SPanel(-45, fX, fY, fWidth, fHeight, 0xaaffffff, 4) {
    m_nKind = kControlKindMessagePanel;
    // These two values replace the picture and colour just passed to the SPanel constructor.
    m_Sprite.m_nPicture = -789;
    m_Sprite.m_dwColor = 0xaa000000;
    m_nControlId = kMessagePanelControlId;
    // The text starts 30 units in and is 52 narrower than the panel: at a width of 400 it spans 30
    // to 378, leaving 22 on the right.
    m_pTextLine =
        new SText(-2, szText, 0xffffffff, 30.0f, 1.0f, fWidth - 52.0f, fHeight - 2.0f, 1, 0, 1, kTextAlignCentre);
    m_pSecondLine =
        std::make_unique<SText>(-2, "", 0xffffffff, 50.0f, 24.0f, fWidth - 52.0f, 14.0f, 1, 0, 1, kTextAlignCentre);
    m_pLeftCap = new SPanel(-2, -11.0f, 0.0f, 0.0f, fHeight, 0xaa000000, 4);
    m_pRightCap = new SPanel(-2, fWidth, 0.0f, 0.0f, fHeight, 0xaa000000, 4);
    AddChild(m_pLeftCap);
    AddChild(m_pRightCap);
    AddChild(m_pTextLine);
    m_dwDuration = dwDuration;
    m_dwShownTime = GetUIGameTime();
}

SMessagePanel::~SMessagePanel() = default;

// The clock is not restarted here. To show a timed panel again after its time has run out, call
// ShowMessage as well, or the next Render hides it.
void SMessagePanel::Show(int32_t nVisible, int32_t nWithSound) {
    SPanel::SetVisible(nVisible);
    if (nVisible == 1 && nWithSound == 1) {
        PlayUISound(kMessagePanelSound);
    }
}

void SMessagePanel::ShowMessage(const char* szText, uint32_t dwDuration) {
    m_dwDuration = dwDuration;
    m_dwShownTime = GetUIGameTime();
    m_pTextLine->SetText(szText, 0);
}

void SMessagePanel::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                           int32_t nExtra) {
    // The comparison is strict: with a duration of 3000, a panel stamped at 10000 is still up at
    // 13000 and hides at 13001. SPanel::Render does not look at the visible flag, so the call
    // below still draws.
    if (m_dwDuration != 0 && GetUIGameTime() - m_dwShownTime > m_dwDuration) {
        // The sound flag has no effect here, because Show plays the sound only when the panel
        // becomes visible.
        Show(0, 1);
    }
    SPanel::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
}
