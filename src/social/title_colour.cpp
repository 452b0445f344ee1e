#include "social/title_colour.h"

uint32_t GetAnimatedTitleColour(uint32_t dwColour, int32_t nKind, uint32_t* pdwGlow) {
    (void)nKind;
    if (pdwGlow != nullptr) {
        *pdwGlow = kDefaultTitleGlow;
    }
    return dwColour | 0xFF000000u;
}
