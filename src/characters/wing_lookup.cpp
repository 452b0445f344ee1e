// Until the character drawing builds them, no wing mesh has a skeleton and no glow code an entry.
#include "characters/wing_lookup.h"

int32_t FindWingModelType(int32_t) {
    return -1;
}

bool LoadWingGlow(int32_t, int32_t*, int32_t*) {
    return false;
}
