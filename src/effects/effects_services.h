// What the effects offer the other subsystems.
#pragma once
#include "effects/effect.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_dust.h"
#include "effects/effect_firework.h"
#include "effects/effect_mesh.h"
#include "effects/effect_particle.h"
#include "effects/effect_spark.h"
#include "effects/effect_swswing.h"
#include "effects/shade.h"
