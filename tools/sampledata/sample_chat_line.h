// The chat line's sample controls (the chat list above the input, the system line list, the channel menu
// button with its panel of items) and the numbered texts the chat line reads.
#pragma once
#include <filesystem>

#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

// Written before the field's parked controls, so these are the ones placed on screen.
void AddChatLineControls(ControlFileWriter& w);
// Fills the empty "UI\strdef.bin" entries the chat line uses.
bool WriteChatLineFiles(const std::filesystem::path& folder);

} // namespace sampledata
