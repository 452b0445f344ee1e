// Checks of the settings record that hold whatever a settings file held.
#pragma once

namespace qelfuzz {

// Traps unless every text field of the settings is terminated within its field.
void CheckSettingsTexts();

} // namespace qelfuzz
