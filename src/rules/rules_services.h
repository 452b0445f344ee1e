// What the game rules and data tables offer the other subsystems.
#pragma once
#include "rules/client_log.h"
// Items, skills, pets, maps, models and the data file loaders.
#include "rules/character_record.h"
#include "rules/data_files.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/map_attribute.h"
#include "rules/model_kinds.h"
#include "rules/pet_bits.h"
#include "rules/skill_rules.h"
// Numbered text table, the checked formatter for data texts, small shared rules.
#include "rules/safe_format.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "rules/text_lines.h"
