// What the casino and mini-games offer the other subsystems.
#pragma once
#include "casino/casino_frame_hooks.h"
#include "casino/casino_pictures.h"
