// What the interface controls offer the other subsystems.
#pragma once
#include "ui/control.h"
#include "ui/control_container.h"
#include "ui/cursor.h"
#include "ui/message_panel.h"
#include "ui/panel.h"
#include "ui/text.h"
