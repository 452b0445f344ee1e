// Least form until the skill-effect item looks are built: nothing is created.
#include "effects/physical_hit_fx.h"

void SpawnPhysicalHitFx(KXHuman*, KXHuman*, int32_t, int32_t, int8_t, int32_t) {}
