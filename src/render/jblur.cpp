// JBlur construction; Init has nothing to prepare.
#include "render/jblur.h"

JBlur::JBlur() = default;

JBlur::~JBlur() = default;

int32_t JBlur::Init() {
    return 1;
}
