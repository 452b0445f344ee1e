// What the scenes offer the other subsystems.
#pragma once
#include "scenes/login_state.h"
#include "scenes/scene.h"
#include "scenes/scene_controls.h"
#include "scenes/scenes_messages.h"
#include "scenes/select_char_scene.h"
#include "scenes/select_server_scene.h"
