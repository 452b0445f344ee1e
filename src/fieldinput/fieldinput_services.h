// What the field scene's input and message handling offers the other subsystems.
#pragma once
#include "fieldinput/move_pacing.h"
