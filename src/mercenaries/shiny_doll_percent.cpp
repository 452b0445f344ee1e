// Least form until the mercenary list is kept: no multiplier was received, so the default holds.
#include "mercenaries/mercenaries_services.h"

int32_t GetShinyDollPercent() {
    return 120;
}
