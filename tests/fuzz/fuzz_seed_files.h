// Writing a target's seed corpus into a folder: one file per seed, named by the seed.
#pragma once
#include <filesystem>
#include <string>

#include "fuzz/fuzz_target.h"

namespace qelfuzz {

using SeedFunction = void (*)(SeedSink&);

// Writes every seed of a target under folder (created when missing). False (with a line on stderr) when
// a seed has a bad name, two seeds share a name, or a file cannot be written.
bool WriteSeedFolder(SeedFunction pfnSeeds, const std::filesystem::path& folder, std::string& strError);

} // namespace qelfuzz
