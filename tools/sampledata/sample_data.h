// Our own deterministic sample game data: every data file the client loads, small and consistent,
// written in the formats the loaders read (same layouts, same interop constants).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sampledata {

using Bytes = std::vector<uint8_t>;

// Writes the whole data set under folder (created when missing). False when a file cannot be written.
bool WriteSampleData(const std::filesystem::path& folder);

// Writes one file (parent folders created); false on failure.
bool WriteFileBytes(const std::filesystem::path& path, const Bytes& vBytes);
bool WriteFileText(const std::filesystem::path& path, const std::string& strText);
// A whole file; false when it cannot be opened.
bool ReadFileBytes(const std::filesystem::path& path, Bytes& vOut);
// Where a game path ("Mesh\\x.kxm", as the lists name files) lies below the folder.
std::filesystem::path GameFilePath(const std::filesystem::path& folder, std::string strGamePath);

// One data topic per file; each Build* returns a file's bytes exactly as written, each Write* writes its
// topic's files under the game folder.
Bytes BuildItemListFile();
Bytes BuildItemNamesFile();
Bytes BuildItemPriceFile();
Bytes BuildItemIconFile();
std::string BuildItemNameText();
bool WriteItemFiles(const std::filesystem::path& folder);

Bytes BuildSkillDataFile();
bool WriteSkillFiles(const std::filesystem::path& folder);

Bytes BuildServerListFile();
bool WriteServerListFiles(const std::filesystem::path& folder);

Bytes BuildAttributeMapFile();
bool WriteAttributeMapFiles(const std::filesystem::path& folder);

std::string BuildEffectStringText();
std::string BuildEffectSubStringText();
bool WriteEffectTextFiles(const std::filesystem::path& folder);

} // namespace sampledata
