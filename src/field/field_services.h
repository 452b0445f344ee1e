// What the field scene core offers the other subsystems.
#pragma once
#include "field/field_scene.h"
#include "field/chat_prefix.h"
#include "field/field_reconnect_fields.h"
#include "field/three_state_button.h"
#include "field/field_ping.h"
