// What the scenes offer the other subsystems.
#pragma once
#include "scenes/login_scenes.h"
#include "scenes/scene.h"
