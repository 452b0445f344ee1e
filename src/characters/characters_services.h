// What the characters offer the other subsystems.
#pragma once
#include "characters/kx_human.h"
#include "characters/character_values.h"
