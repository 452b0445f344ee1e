// The least of the wing and pet tooltip lines: the wing block and the pet data views do not exist yet, so
// neither writes a line.
#include "progression/tooltip_lines.h"

bool GetWingTooltipLine(int, int, char* szText, size_t uSize, uint32_t*) {
    if (szText != nullptr && uSize > 0) {
        szText[0] = '\0';
    }
    return false;
}

int32_t AppendPetTooltipLines(SceneInterface*, const ItemSlot&, int32_t nLineIndex) {
    return nLineIndex;
}
