// EventTranslator: keeps the requested input method mode.
#include "core/event_translator.h"

EventTranslator::EventTranslator() {
    if (g_pEventTranslator == nullptr) {
        g_pEventTranslator = this;
    }
}

EventTranslator::~EventTranslator() {
    if (g_pEventTranslator == this) {
        g_pEventTranslator = nullptr;
    }
}

void EventTranslator::SetImeAlphanumeric() {
    m_nImeMode = 0;
}

void EventTranslator::SetImeNative() {
    m_nImeMode = 1;
}
