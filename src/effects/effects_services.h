// What the effects offer the other subsystems.
#pragma once
#include "effects/effect_billboard2.h"
#include "effects/effect_firework.h"
