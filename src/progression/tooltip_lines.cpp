// The least of the pet tooltip lines: the pet data views do not exist yet, so it writes no line.
#include "progression/tooltip_lines.h"

int32_t AppendPetTooltipLines(SceneInterface*, const ItemSlot&, int32_t nLineIndex) {
    return nLineIndex;
}
