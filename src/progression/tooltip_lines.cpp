// The least of the wing tooltip lines: the wing block does not exist yet, so it writes no line.
#include "progression/tooltip_lines.h"

bool GetWingTooltipLine(int, int, char* szText, size_t uSize, uint32_t*) {
    if (szText != nullptr && uSize > 0) {
        szText[0] = '\0';
    }
    return false;
}
