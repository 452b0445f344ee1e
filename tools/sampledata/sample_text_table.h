// Texts a writer adds to the sample's binary text table ("UI\strdef.bin").
#pragma once

#include <filesystem>
#include <span>
#include <utility>

namespace sampledata {

// Writes each text into its entry unless another writer has filled it already, then renews the table's
// check value; false when the table is missing or short.
bool AddMissingStrdefBinTexts(const std::filesystem::path& path, std::span<const std::pair<int, const char*>> texts);

} // namespace sampledata
