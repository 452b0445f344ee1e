// What the world objects and environment offer the other subsystems.
#pragma once
#include "world/kx_font2.h"
#include "world/sky.h"
#include "world/terrain_zone.h"
#include "world/kx_object.h"
#include "world/kx_ground.h"
#include "world/kx_sea.h"
