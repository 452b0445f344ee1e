// What the resource packs, settings and updater offer the other subsystems.
#pragma once
#include "packs/game_file.h"
#include "packs/language.h"
#include "packs/pack_builder.h"
// Settings, language choice and text helpers, translation texts, scrambled short texts.
#include "packs/scrambled_text.h"
#include "packs/settings.h"
#include "packs/translation_text.h"
// Item name translations over the item table.
#include "packs/item_name_text.h"
// Updater, crash reporter, server address and start-up services.
#include "packs/crash_reporter.h"
#include "packs/server_address.h"
#include "packs/updater.h"
