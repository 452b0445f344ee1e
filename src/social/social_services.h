// What social, rankings and events offer the other subsystems.
#pragma once
#include "social/quick_menu.h"
#include "social/text_font.h"
#include "social/title_labels.h"
#include "social/title_messages.h"
#include "social/title_pictures.h"
#include "social/world_boss.h"
