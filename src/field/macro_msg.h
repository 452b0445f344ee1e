// MacroMsg: the receiver the field scene hands the values of message 1877 to (the scroll macro routes
// them); one object for the whole run.
#pragma once
#include <cstdint>

#include "field/singleton.h"

class MacroMsg : public Singleton<MacroMsg> {
public:
    ~MacroMsg() override = default;

    int32_t m_nValue = -1;

private:
    friend class Singleton<MacroMsg>;
    MacroMsg() = default;
};
