// Least form until the mercenary feature flags are kept: the alternative models are off.
#include "mercenaries/mercenaries_services.h"

bool IsMercenaryAltModelSet() {
    return false;
}
