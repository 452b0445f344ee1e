// The OX quiz window: built hidden at the field start, shown and refilled by every question, hidden by a
// message whose first field is 0.
#include "field/field_ox_quiz.h"

#include <cstring>

#include "core/message_check.h"
#include "field/field_scene.h"
#include "render/ui_font.h"
#include "rules/safe_format.h"
#include "social/text_font.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_text.h"

namespace {

// Shows a quiz question of up to three lines in one window. BuildOxQuizWindow creates the window,
// title and lines hidden, and OnReceiveOxQuiz fills them from each message, so building has to
// come first: without a window the handler drops the message. CountWholeCharacters decides where
// each line breaks.
constexpr uint32_t kNoBackground = 0x77777777;
constexpr uint32_t kWindowColour = 0xD01E1A16;
constexpr uint32_t kTitleColour = 0xFFF0C878;
constexpr uint32_t kLineColour = 0xFFF2EEE6;
constexpr size_t kTitleBytes = 96;
constexpr int32_t kLineLimit = 40;
// Two bytes above the 40-byte line limit, so the zero-filled line buffer stays terminated after a
// full line.
constexpr size_t kLineBytes = 42;
constexpr size_t kQuestionOffset = 28;
constexpr size_t kQuestionBytes = 128;

SText* MakeQuizText(uint32_t dwColour, float fY) {
    auto* pText = new SText(-2, "", dwColour, 0, fY, kOxQuizWindowWidth, 18, 0, kNoBackground, 1, 1);
    SetTextFont(pText, 0, g_nUIFontHeight + 2);
    return pText;
}

} // namespace

int32_t CountWholeCharacters(const char* szText, int32_t nLimit) {
    if (szText == nullptr) {
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(szText);
    int32_t n = 0;
    while (p[n] != 0) {
        // A lead byte right before the terminator counts as one byte, so the scan never steps over
        // the zero. With 39 single bytes, then a two-byte character and a limit of 40, 39 + 2
        // passes the limit and the result is 39.
        const int32_t nStep = p[n] >= 0x81 && p[n + 1] != 0 ? 2 : 1;
        if (n + nStep > nLimit) {
            break;
        }
        n += nStep;
    }
    return n;
}

void KXFieldScene::PlaceOxQuizWindow() {
    if (m_pOxQuizWindow != nullptr) {
        m_pOxQuizWindow->SetPosition(GetRenderWidth() * 0.5f - 260.0f, GetRenderHeight() * 0.085f);
    }
}

void KXFieldScene::BuildOxQuizWindow() {
    // Cleared before the container check, so an early return leaves null pointers, which the other
    // methods test for.
    m_pOxQuizWindow = nullptr;
    m_pOxQuizTitle = nullptr;
    for (SText*& pLine : m_apOxQuizLines) {
        pLine = nullptr;
    }
    m_fOxQuizRowHeight = float(g_nUIFontHeight + 8);
    if (m_pControlContainer == nullptr) {
        return;
    }
    const float h = m_fOxQuizRowHeight;
    // Room for the title and three rows: with a font height of 12 a row is 20, the lines start at
    // 30, 50 and 70, and the window is 98 high.
    m_pOxQuizWindow = new SFlatWindow(0, 0, kOxQuizWindowWidth, 4.0f * h + 18.0f, 0, kWindowColour);
    m_pOxQuizWindow->SetControlId(kOxQuizWindowId);
    m_pOxQuizWindow->m_bTakesMouse = 0;
    m_pControlContainer->AddControl(m_pOxQuizWindow);
    PlaceOxQuizWindow();
    m_pOxQuizTitle = MakeQuizText(kTitleColour, 8);
    m_pOxQuizTitle->SetControlId(kOxQuizTitleId);
    m_pOxQuizWindow->AddChild(m_pOxQuizTitle);
    for (int i = 0; i < kOxQuizLines; ++i) {
        SText* pLine = MakeQuizText(kLineColour, float(i + 1) * h + 10.0f);
        pLine->SetControlId(kOxQuizFirstLineId + i);
        m_pOxQuizWindow->AddChild(pLine);
        m_apOxQuizLines[i] = pLine;
    }
    m_pOxQuizWindow->SetVisible(0);
}

int32_t KXFieldScene::OnReceiveOxQuiz(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kOxQuizSize) || m_pOxQuizWindow == nullptr) {
        return 1;
    }
    if (int32_t(GetMsgU32(pMessage, 12)) == 0) {
        m_pOxQuizWindow->SetVisible(0);
        return 1;
    }
    PlaceOxQuizWindow();
    // The question is read from a terminated copy; the message itself stays as the server sent it.
    char szQuestion[kQuestionBytes] = {};
    // 127 bytes from offset 28 end at byte 154, inside the 156-byte message, and the last byte of
    // the buffer stays 0.
    std::memcpy(szQuestion, pMessage + kQuestionOffset, kQuestionBytes - 1);
    char szTitle[kTitleBytes];
    FormatStringById(szTitle, sizeof(szTitle), 2670, "OX quiz  Q%d / %d   %d s left", int32_t(GetMsgU32(pMessage, 16)),
                     int32_t(GetMsgU32(pMessage, 20)), int32_t(GetMsgU32(pMessage, 24)));
    if (m_pOxQuizTitle != nullptr) {
        m_pOxQuizTitle->SetText(szTitle, 0);
    }
    const char* pRest = szQuestion;
    for (SText* pLine : m_apOxQuizLines) {
        char szLine[kLineBytes] = {};
        const int32_t n = CountWholeCharacters(pRest, kLineLimit);
        std::memcpy(szLine, pRest, size_t(n));
        pRest += n;
        // Spaces at the break are dropped so that the next line does not start with a gap. Once
        // the text runs out n is 0 and the remaining lines are set to empty, which removes the
        // previous question.
        while (*pRest == ' ') {
            ++pRest;
        }
        if (pLine != nullptr) {
            pLine->SetText(szLine, 0);
        }
    }
    m_pOxQuizWindow->SetVisible(1);
    return 1;
}
