// EventTranslator's input method context: the window's own context and the switching of its conversion
// mode between native and alphanumeric input.
#include "core/event_translator.h"
#include "platform/win/message_queue.h"

namespace {

// Composition window and candidate windows 1 to 3 shown; candidate window 0 (drawn by the game) and the
// guideline hidden.
constexpr plat::LPARAM kImeShowFlags = static_cast<plat::LPARAM>(0x8000000Eu);

} // namespace

int EventTranslator::InitIme() {
    plat::HIMC hContext = plat::ImmCreateContext();
    m_hPrevImeContext = plat::ImmAssociateContext(m_hWnd, hContext);
    m_bImeContextOwned = true;
    // The window procedure answers it by setting the input method windows the game shows. The window
    // layer has no synchronous send, so it waits in the queue like any message.
    plat::PostMessage(m_hWnd, plat::WM_IME_SETCONTEXT, 0, kImeShowFlags);
    return 1;
}

void EventTranslator::ReleaseIme() {
    if (!m_bImeContextOwned) {
        return;
    }
    plat::HIMC hOwn = plat::ImmAssociateContext(m_hWnd, m_hPrevImeContext);
    plat::ImmDestroyContext(hOwn);
    m_hPrevImeContext = nullptr;
    m_bImeContextOwned = false;
}

bool EventTranslator::IsImeOpen() {
    plat::HIMC hContext = plat::ImmGetContext(m_hWnd);
    if (hContext == nullptr) {
        return false;
    }
    const bool bOpen = plat::ImmGetOpenStatus(hContext);
    plat::ImmReleaseContext(m_hWnd, hContext);
    return bOpen;
}

bool EventTranslator::IsImeNativeMode() {
    plat::HIMC hContext = plat::ImmGetContext(m_hWnd);
    if (hContext == nullptr) {
        return false;
    }
    uint32_t dwConversion = 0;
    uint32_t dwSentence = 0;
    const bool bRead = plat::ImmGetConversionStatus(hContext, &dwConversion, &dwSentence);
    plat::ImmReleaseContext(m_hWnd, hContext);
    return bRead && (dwConversion & plat::IME_CMODE_NATIVE) != 0;
}

void EventTranslator::SetImeAlphanumeric() {
    m_nImeMode = 0;
    plat::HIMC hContext = plat::ImmGetContext(m_hWnd);
    if (hContext == nullptr) {
        return;
    }
    uint32_t dwConversion = 0;
    uint32_t dwSentence = 0;
    if (plat::ImmGetOpenStatus(hContext) && plat::ImmGetConversionStatus(hContext, &dwConversion, &dwSentence) &&
        (dwConversion & (plat::IME_CMODE_NATIVE | plat::IME_CMODE_KATAKANA)) != 0) {
        plat::ImmSetConversionStatus(hContext, plat::IME_CMODE_ALPHANUMERIC, dwSentence);
    }
    plat::ImmReleaseContext(m_hWnd, hContext);
}

void EventTranslator::SetImeNative() {
    m_nImeMode = 1;
    plat::HIMC hContext = plat::ImmGetContext(m_hWnd);
    if (hContext == nullptr) {
        return;
    }
    uint32_t dwConversion = 0;
    uint32_t dwSentence = 0;
    if (plat::ImmGetConversionStatus(hContext, &dwConversion, &dwSentence)) {
        plat::ImmSetConversionStatus(hContext, plat::IME_CMODE_NATIVE, dwSentence);
    }
    plat::ImmReleaseContext(m_hWnd, hContext);
}

void EventTranslator::OnImeComposition(uintptr_t, intptr_t) {}
