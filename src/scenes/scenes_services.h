// What the scenes offer the other subsystems.
#pragma once
#include "scenes/login_scenes.h"
#include "scenes/scene.h"
#include "scenes/scene_view_fields.h"
#include "scenes/scene_reconnect_fields.h"
