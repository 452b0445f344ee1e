// Seeds of the rules data files: the sample files, cut to a few records where the whole file is large
// (the loaders keep what a short file gives), and cut inside a record.
#pragma once
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"

namespace qelfuzz {

// Adds the file cut to uKeep bytes (all of it when shorter) and cut once more inside a record.
void AddCutFile(SeedSink& sink, const std::string& strName, const Bytes& vFile, size_t uKeep, size_t uRecord);

} // namespace qelfuzz
