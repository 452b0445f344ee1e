// The preview panels' draws and wheel handlers, now kept by the preview slots and their camera.
#pragma once
#include "trade/preview_camera.h"
#include "trade/preview_slots.h"
