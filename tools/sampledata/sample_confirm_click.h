// The numbered texts the confirm box's rows and the timed commands read.
#pragma once
#include <filesystem>

namespace sampledata {

// Fills the empty "UI\strdef.bin" entries of the confirm box's rows (no room, no mana, partner gone, no
// portal here, the drop list's bad entry) and of the timed commands' counts.
bool WriteConfirmClickFiles(const std::filesystem::path& folder);

} // namespace sampledata
