// The texts of the field's chat, party, kill-log and invitation lines and of the floating gain texts.
#pragma once
#include <filesystem>

namespace sampledata {

// Fills the empty "UI\strdef.bin" entries these lines use.
bool WriteChatMessageFiles(const std::filesystem::path& folder);

} // namespace sampledata
