// SEditableText drawing: the blinking caret at the end, the steady caret inside the text, the field
// scene's text-settled notices, then the text itself.
#include <cstring>
#include <string>

#include "ui/s_editable_text.h"

namespace {

constexpr int32_t kBlinkPeriod = 20;
constexpr int32_t kBlinkShow = 10;
constexpr char kCaretBar = '|';

} // namespace

void SEditableText::UpdateCaretDrawing() {
    SpriteDesc& rLine = m_aLineSprites[0];
    char* szDisplay = rLine.m_szText;
    const int32_t nLength = GetInputLength();
    const uint32_t dwColor = rLine.m_dwColor;
    if (m_bFocused != 0) {
        m_nBlink = (m_nBlink + 1) % kBlinkPeriod;
        if (m_nCaret < nLength) {
            szDisplay[nLength] = '\0';
            if (m_nCaret != m_nDrawnCaret || m_nBlink == 0) {
                // The bar inside the text goes to the label only; the display text stays the input's.
                std::string strShown(szDisplay, size_t(nLength));
                strShown.insert(size_t(m_nCaret), 1, kCaretBar);
                m_aLabels[0].SetText(strShown.c_str(), dwColor, 0);
                m_nDrawnCaret = m_nCaret;
            }
        } else if (m_nBlink == kBlinkShow) {
            if (nLength + 1 < kEditTextCapacity) {
                szDisplay[nLength] = kCaretBar;
                szDisplay[nLength + 1] = '\0';
            }
            m_aLabels[0].SetText(szDisplay, dwColor, 0);
            m_nDrawnCaret = -1;
        } else if (m_nBlink == 0) {
            szDisplay[nLength] = '\0';
            m_aLabels[0].SetText(szDisplay, dwColor, 0);
            m_nDrawnCaret = -1;
        }
        return;
    }
    if (szDisplay[nLength] == kCaretBar || m_nDrawnCaret != -1) {
        szDisplay[nLength] = '\0';
        m_aLabels[0].SetText(szDisplay, dwColor, 0);
        m_nDrawnCaret = -1;
    }
}

void SEditableText::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                           int32_t nExtra) {
    UpdateCaretDrawing();
    if (IsFieldSceneCurrent()) {
        RunSettleNotices();
    }
    SText::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
}
