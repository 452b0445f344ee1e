// EventTranslator: input translation (the part the object manager relies on: the input method mode).
#pragma once
#include <cstdint>

class EventTranslator {
public:
    EventTranslator();
    virtual ~EventTranslator();

    virtual void SetImeAlphanumeric();
    virtual void SetImeNative();

    // 0 alphanumeric, 1 native conversion.
    int32_t m_nImeMode = 0;
};

extern EventTranslator* g_pEventTranslator;
