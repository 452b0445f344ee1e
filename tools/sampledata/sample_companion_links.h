// The usage text of the doll and mercenary link commands ("UI\strdef.txt").
#pragma once
#include <filesystem>

namespace sampledata {

// Adds text 4693 unless another writer's line names it.
bool WriteCompanionLinkFiles(const std::filesystem::path& folder);

} // namespace sampledata
