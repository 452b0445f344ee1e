// The field start's sample text files: the notice window's text ("notice.txt") and the description of the
// three-slot combine window ("UI\mix4desc.txt"), both coloured description lines ("RRGGBB text").
#pragma once
#include <filesystem>
#include <string>

namespace sampledata {

std::string BuildNoticeText();
std::string BuildMix4DescText();
bool WriteFieldStartFiles(const std::filesystem::path& folder);

} // namespace sampledata
