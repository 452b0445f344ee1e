// The window procedure's input-method side: the candidate list drawn with the scene's own texts, the
// composition and candidate window placement at the edit box's caret, and the input-language label.
#include "core/new_app.h"

#include "core/event_translator.h"
#include "core/window_proc_internal.h"
#include "packs/language.h"
#include "platform/base/cp936.h"
#include "platform/input/ime_context.h"
#include "platform/win/ime_placement.h"
#include "platform/win/keyboard.h"
#include "platform/win/window.h"
#include "render/render_device.h"
#include "core/scene_interface.h"
#include "ui/s_editable_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace plat;

namespace {

// One byte more than the 28 of a CANDIDATELIST with a single offset, so a list that passes holds
// the whole fixed header.
constexpr uint32_t kCandidateListMinBytes = 29;
constexpr uint32_t kSelectedCandidateColor = 0xFFFFFF00;
constexpr uint32_t kCandidateColor = 0xFFFFFFFF;

// The edit box's place on the screen and the width of its text up to the caret.
struct CaretPlace {
    // The position and the width are in render coordinates, the same space as the scene's texts;
    // PlaceImeWindows scales them for the system's windows.
    float fEditX;
    float fEditY;
    float fEditWidth;
    // Stays 0 when the caret is at the start or the text can't be measured, which puts the caret
    // at the box's left edge.
    int nTextWidth;
};

// Adds the box's own position to the offset of its ancestors, then measures the text before the
// caret with the label device context.
CaretPlace MeasureCaret(SEditableText* pEdit, RenderDevice* pDevice) {
    const Vector2 vOffset = GetAncestorOffset(pEdit);
    CaretPlace place{vOffset.x + pEdit->m_fX, vOffset.y + pEdit->m_fY, pEdit->m_fWidth, 0};
    const int nLength = static_cast<int>(std::strlen(pEdit->m_szInput));
    // The caret counts bytes of m_szInput and is held within the text: with 5 bytes and a caret of
    // 9, 5 bytes are measured.
    const int nUpTo = std::clamp(pEdit->m_nCaret, 0, nLength);
    SIZE size{};
    if (pDevice != nullptr && pDevice->m_hLabelDC != nullptr && nUpTo > 0 &&
        GetTextExtent(pDevice->m_hLabelDC, pEdit->m_szInput, nUpTo, &size) != 0) {
        place.nTextWidth = size.cx;
    }
    return place;
}

} // namespace

void HideImeCandidateList() {
    SceneInterface* pScene = CurrentAppScene();
    if (pScene == nullptr) {
        return;
    }
    for (int i = 0; i < kImeCandidateTexts; ++i) {
        if (SText* pText = pScene->GetImeCandidateText(i)) {
            pText->SetVisible(0);
        }
    }
}

// Null is accepted because WndProc passes its current scene unchecked.
void HideCompositionTexts(SceneInterface* pScene) {
    if (pScene == nullptr) {
        return;
    }
    for (int i = 0; i < kImeCompositionTexts; ++i) {
        if (SText* pText = pScene->GetImeCompositionText(i)) {
            pText->SetVisible(0);
        }
    }
}

// Fetches the input method's list, picks the page that holds the selection and writes it into the
// scene's candidate texts near the caret. Any early return leaves the list hidden.
void NewApp::ShowImeCandidateList(HWND hWnd) {
    // Hiding comes first, so a page of 3 candidates after one of 10 leaves no old lines below it.
    HideImeCandidateList();
    SceneInterface* pScene = CurrentAppScene();
    SText* pFirst = pScene != nullptr ? pScene->GetImeCandidateText(0) : nullptr;
    // The first text is also the template: its height is the line step, its width limits the right
    // edge, and its position is used when no edit box has the focus.
    if (pFirst == nullptr) {
        return;
    }
    HIMC hContext = ImmGetContext(hWnd);
    if (hContext == nullptr) {
        return;
    }
    // With no buffer, the call returns the size needed; the second call below fills a buffer of
    // that size.
    const uint32_t uBytes = ImmGetCandidateListW(hContext, 0, nullptr, 0);
    std::vector<uint8_t> vList(uBytes >= kCandidateListMinBytes ? uBytes : 0);
    if (vList.empty() || ImmGetCandidateListW(hContext, 0, vList.data(), uBytes) < kCandidateListMinBytes) {
        ImmReleaseContext(hWnd, hContext);
        return;
    }
    // The list is now a copy in vList, so the context can go back before the parsing and its early
    // returns.
    ImmReleaseContext(hWnd, hContext);
    CANDIDATELIST header{};
    // Copies the 24 bytes of fixed fields and leaves out the offset array, which is read entry by
    // entry below.
    std::memcpy(&header, vList.data(), sizeof(header) - sizeof(header.dwOffset));
    // The list's own counts are checked against the bytes it came in.
    const uint32_t uMaxCount = (uBytes - (sizeof(CANDIDATELIST) - sizeof(uint32_t))) / sizeof(uint32_t);
    const uint32_t uCount = std::min(header.dwCount, uMaxCount);
    if (uCount == 0) {
        return;
    }
    // A page size of 0 would divide by zero below, so it becomes 10, as does anything above 10.
    uint32_t uPageSize = header.dwPageSize == 0 || header.dwPageSize > 10 ? 10 : header.dwPageSize;
    uint32_t uPageStart = header.dwPageStart;
    if (header.dwSelection < uPageStart || header.dwSelection >= uPageStart + uPageSize) {
        // Moves to the page holding the selection: with a page size of 10, selection 23 gives 23 /
        // 10 * 10 = 20.
        uPageStart = header.dwSelection / uPageSize * uPageSize;
    }
    // Also keeps the unsigned uCount - uPageStart below from wrapping.
    if (uPageStart >= uCount) {
        uPageStart = 0;
    }
    // The last page may be short: 25 candidates from index 20 on show 5 lines.
    const uint32_t uShown = std::min(uPageSize, uCount - uPageStart);

    const float fLineHeight = pFirst->m_fHeight;
    float fX = pFirst->m_fX;
    float fY = pFirst->m_fY;
    if (SEditableText* pEdit = FocusedEditBox(pScene)) {
        const CaretPlace place = MeasureCaret(pEdit, m_pRenderDevice);
        fX = place.fEditX + static_cast<float>(place.nTextWidth);
        // The list sits above the box and ends 4 units over it: for a box at y 300 and 5 lines of
        // height 16, it starts at 216. If it would begin above the screen, it goes below the box's
        // top instead.
        fY = place.fEditY - 4.0f - static_cast<float>(uShown) * fLineHeight;
        if (fY < 0.0f) {
            fY = place.fEditY + 20.0f * g_fRenderScaleY;
        }
    }
    if (fX + pFirst->m_fWidth > static_cast<float>(m_uRenderWidth)) {
        fX = static_cast<float>(m_uRenderWidth) - pFirst->m_fWidth;
    }
    for (uint32_t i = 0; i < uShown && i < kImeCandidateTexts; ++i) {
        SText* pText = pScene->GetImeCandidateText(static_cast<int>(i));
        if (pText == nullptr) {
            continue;
        }
        const uint32_t uIndex = uPageStart + i;
        uint32_t dwOffset = 0;
        // uIndex stays below uCount, which was cut to the offsets that fit, so this entry lies
        // inside the list.
        std::memcpy(&dwOffset, vList.data() + offsetof(CANDIDATELIST, dwOffset) + uIndex * sizeof(uint32_t),
                    sizeof(uint32_t));
        // Each candidate is read up to its terminator or the end of the list, whatever its offset says.
        std::u16string strCandidate;
        for (uint32_t u = dwOffset; dwOffset >= sizeof(CANDIDATELIST) && u + 1 < uBytes; u += 2) {
            // The low byte comes first: 0x2D 0x4E makes the character 0x4E2D.
            char16_t c = static_cast<char16_t>(vList[u] | (vList[u + 1] << 8));
            if (c == 0) {
                break;
            }
            strCandidate.push_back(c);
        }
        std::string strCp936 = Utf16ToCp936(strCandidate).substr(0, 127);
        char szLine[160];
        // Lines are numbered 1 to 9 and then 0, like the digit keys. The 127 bytes allowed for the
        // text leave room in szLine for the number and the terminator.
        std::snprintf(szLine, sizeof(szLine), "%u. %s", (i + 1) % 10, strCp936.c_str());
        pText->SetText(szLine, 0);
        pText->SetTextColor(uIndex == header.dwSelection ? kSelectedCandidateColor : kCandidateColor);
        pText->SetXY(fX, fY + static_cast<float>(i) * fLineHeight);
        pText->SetVisible(1);
    }
}

// Converts the caret's place from render coordinates to client pixels, the reverse of the scaling
// in OnMouseMessage. The composition window goes at the top of the text line and the candidate
// window at its bottom.
void NewApp::PlaceImeWindows(HWND hWnd) {
    SEditableText* pEdit = FocusedEditBox(CurrentAppScene());
    if (pEdit == nullptr || m_pRenderDevice == nullptr) {
        return;
    }
    const CaretPlace place = MeasureCaret(pEdit, m_pRenderDevice);
    RECT rcClient{};
    GetClientRect(hWnd, &rcClient);
    // A client area 512 wide showing a render width of 1024 gives 0.5, so x 300 becomes 150. A
    // render size of 0 falls back to a scale of 1 and avoids the division.
    const float fScaleX =
        m_uRenderWidth > 0 ? static_cast<float>(rcClient.right) / static_cast<float>(m_uRenderWidth) : 1.0f;
    const float fScaleY =
        m_uRenderHeight > 0 ? static_cast<float>(rcClient.bottom) / static_cast<float>(m_uRenderHeight) : 1.0f;
    auto ToClientX = [&](float f) { return static_cast<LONG>(f * fScaleX); };
    auto ToClientY = [&](float f) { return static_cast<LONG>(f * fScaleY); };
    const float fCaretX = place.fEditX + static_cast<float>(place.nTextWidth);
    const float fTop = place.fEditY - 2.0f;
    const float fBottom = fTop + 20.0f * g_fRenderScaleY;
    PlaceImeCompositionWindow(hWnd, POINT{ToClientX(fCaretX), ToClientY(fTop)});
    PlaceImeCandidateWindow(
        hWnd, POINT{ToClientX(fCaretX), ToClientY(fBottom)},
        RECT{ToClientX(place.fEditX), ToClientY(fTop), ToClientX(place.fEditX + place.fEditWidth), ToClientY(fBottom)});
}

void NewApp::OnInputLanguageChange(HWND hWnd) {
    char szLayout[16] = {};
    GetKeyboardLayoutNameA(szLayout);
    SceneInterface* pScene = CurrentAppScene();
    SText* pModeLabel = pScene != nullptr ? pScene->GetImeModeText() : nullptr;
    SText* pNameLabel = pScene != nullptr ? pScene->GetImeDescText() : nullptr;
    // Shared by the plain-layout case and by an input method that is not in native mode; either
    // label may be missing.
    auto ShowPlainLayout = [&]() {
        if (pModeLabel != nullptr) {
            pModeLabel->SetText("EN", 0);
        }
        if (pNameLabel != nullptr) {
            pNameLabel->SetVisible(0);
        }
    };
    // Layout names are eight hexadecimal digits, and a plain layout such as US English, 00000409,
    // starts with four zeros. Such layouts only update the labels and return before the message at
    // the end.
    if (std::strncmp(szLayout, "0000", 4) == 0) {
        if (pScene != nullptr) {
            ShowPlainLayout();
        }
        return;
    }
    // Done before the mode is read below, so the label is chosen after the switch to native input
    // was requested.
    if (m_pEventTranslator != nullptr && FocusedEditBox(pScene) != nullptr) {
        m_pEventTranslator->SetImeNative();
    }
    if (pScene != nullptr) {
        if (m_pEventTranslator != nullptr && m_pEventTranslator->IsImeNativeMode()) {
            if (pModeLabel != nullptr) {
                pModeLabel->SetText("Ch", 0);
            }
            if (pNameLabel != nullptr) {
                char szDescription[256] = {};
                const int nLength = GetInputMethodDescription(szDescription, sizeof(szDescription));
                pNameLabel->SetText(szDescription, 0);
                // The width allows 8 units for each unit of the returned length: a length of 10
                // makes the label 80 wide.
                pNameLabel->SetSize(static_cast<float>(8 * nLength), 16.0f);
                pNameLabel->SetVisible(1);
            }
        } else {
            ShowPlainLayout();
        }
    }
    // Sent even without a scene; WndProc replaces the lParam of 0 with the game's display flags.
    SendMessage(hWnd, WM_IME_SETCONTEXT, 0, 0);
}
