// What the launcher offers the other subsystems.
#pragma once
#include "launcher/launcher.h"
