// What the field scene core offers the other subsystems.
#pragma once
#include "field/field_scene.h"
