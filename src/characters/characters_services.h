// What the characters offer the other subsystems.
#pragma once
#include "characters/kx_human.h"
