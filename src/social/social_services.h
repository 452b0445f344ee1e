// What social, rankings and events offer the other subsystems.
#pragma once
#include "social/title_pictures.h"
#include "social/title_messages.h"
#include "social/text_font.h"
#include "social/quick_menu.h"
