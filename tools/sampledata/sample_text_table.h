// Texts a writer adds to the sample's text tables: the binary "UI\strdef.bin" and the loose "UI\strdef.txt".
#pragma once

#include <filesystem>
#include <span>
#include <utility>

namespace sampledata {

// Writes each text into its entry unless another writer has filled it already, then renews the table's
// check value; false (the file untouched) when the table is missing or short or an id is outside 0..1999.
bool AddMissingStrdefBinTexts(const std::filesystem::path& path, std::span<const std::pair<int, const char*>> texts);

// Appends a line "id<TAB>text" for each text no line of the loose table names yet (ids above the binary
// table's entries live only there); the file is made when missing.
bool AddMissingStrdefTxtTexts(const std::filesystem::path& path, std::span<const std::pair<int, const char*>> texts);

// Each text into the table that holds its id in the game folder: ids 0..1999 into "UI\strdef.bin", larger ones
// into "UI\strdef.txt".
bool AddMissingStrdefTexts(const std::filesystem::path& folder, std::span<const std::pair<int, const char*>> texts);

} // namespace sampledata
