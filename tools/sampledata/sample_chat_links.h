// The chat item links' sample texts: the refusals and notices of the links (2230..2234, 4692) in
// "UI\strdef.txt" (w12-links).
#pragma once
#include <filesystem>

namespace sampledata {

// Appends the texts another writer has not written yet.
bool WriteChatLinkFiles(const std::filesystem::path& folder);

} // namespace sampledata
